#include "battle/Observer_Component.h"

#include <algorithm>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/VornaString.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderers.h"

namespace {

CharacterDieEffectSet* s_pDieEffectSet = nullptr;
const engine::ResetHook s_resetDieEffect([] { s_pDieEffectSet = nullptr; });

}  // namespace

CharacterDieEffectSet* Observer_Component::DIE_EFFECT_SET() { return s_pDieEffectSet; }
void Observer_Component::DIE_EFFECT_SET(CharacterDieEffectSet* pSet) { s_pDieEffectSet = pSet; }

void Observer_Component::SetCharacter(GameCharacter* pCharacter) {
  if (m_pCharacter && m_pCharacter != pCharacter) m_pCharacter->OBSERVER_COMPONENT(nullptr);
  m_pCharacter = pCharacter;
  if (pCharacter) pCharacter->OBSERVER_COMPONENT(this);
}

GameCharacter* Observer_Component::CURRENT_TARGET() const {
  if (!m_pTarget || !CharacterManager::Instance()->HasCharacter(m_pTarget) || m_pTarget->DESTROY_CHARACTER()) {
    return nullptr;
  }
  return m_pTarget;
}

void Observer_Component::EVENT_DROP(const stCharacterEventDrop* pDrop) {
  m_bHasEventDrop = pDrop != nullptr;
  m_eventDrop = pDrop ? *pDrop : stCharacterEventDrop{};
}

void Observer_Component::SetHitFlashTarget(render::Renderer* pRenderer, render::MaterialPropertyBlock* pBlock) {
  m_pCharacterRenderer = pRenderer;
  m_pPropertyBlock = pBlock;
}

std::any Observer_Component::GetData(std::string_view strKey, const ObjectArgs& /*args*/) {
  if (strKey == "TARGET") return CURRENT_TARGET();
  if (strKey == "EVENT" && m_bHasEventDrop) return static_cast<const stCharacterEventDrop*>(&m_eventDrop);
  return {};
}

void Observer_Component::ThrowEventInt(std::string_view strKey, int32_t nValue) {
  // The character may have left the registry (and been freed) before its scene character.
  if (strKey == VornaString::SELECT_SKILL && m_pCharacter && CharacterManager::Instance()->HasCharacter(m_pCharacter)) {
    m_pCharacter->SelectSkill(nValue);
  }
}

void Observer_Component::ThrowEventObject(std::string_view strKey, const ObjectArgs& args) {
  if (strKey == "SET_TARGET") m_pTarget = args.empty() ? nullptr : AnyPointer<GameCharacter>(args.front());
}

void Observer_Component::SetAuraRenderers(render::Renderer* pAura, render::Renderer* pShadow) {
  m_AuraRenderer = pAura;
  m_ShadowRenderer = pShadow;
}

void Observer_Component::SortingOrderAura(int nOrder) {
  if (render::Renderer* pAura = m_AuraRenderer.Get()) pAura->SetSortingOrder(nOrder - 1);
  if (render::Renderer* pShadow = m_ShadowRenderer.Get()) pShadow->SetSortingOrder(nOrder - 2);
}

void Observer_Component::StartHitFlash() {
  if (m_hitFlash) StopRoutine(m_hitFlash);
  m_hitFlash = StartRoutine(_HitFlash());
}

void Observer_Component::StartKnockBack(engine::Vector3 vDirection, float fDistance, float fDuration) {
  StartRoutine(_KnockBack(vDirection, fDistance, fDuration));
}

engine::Routine Observer_Component::_HitFlash() {
  if (!m_pPropertyBlock) co_return;
  m_pPropertyBlock->SetFloat("_FillAlpha", 0.5f);
  m_pPropertyBlock->SetColor("_FillColor", engine::Color{1, 1, 1, 1});
  if (m_pCharacterRenderer) m_pCharacterRenderer->SetPropertyBlock(*m_pPropertyBlock);
  for (int i = 0; i < kHitFlashFrames; ++i) co_await engine::NextFrame{};
  m_pPropertyBlock->SetFloat("_FillAlpha", 0);
  if (m_pCharacterRenderer) m_pCharacterRenderer->SetPropertyBlock(*m_pPropertyBlock);
}

engine::Routine Observer_Component::_KnockBack(engine::Vector3 vDirection, float fDistance, float fDuration) {
  engine::Transform* pTransform = SelfTransform();
  if (!pTransform) co_return;
  const engine::Vector3 vBase = pTransform->Position();
  const engine::Vector3 vGoal = vBase + vDirection * fDistance;
  float fTimer = 0;
  while (fTimer < fDuration) {
    fTimer += engine::World().DeltaTime();
    pTransform->SetPosition(vBase + (vGoal - vBase) * std::clamp(fTimer / fDuration, 0.f, 1.f));
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
  pTransform->SetPosition(vGoal);
  co_await engine::NextFrame{};
}
