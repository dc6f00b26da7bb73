/*
 * Throws bursts of coins at a position and fades them out, and holds two small components that run
 * from Update. A burst goes from the scene's set, which records it, to one of its emitters, which
 * takes coins from the pool, pushes each with an impulse and starts its fade. The emitter passes
 * the same two times to the pool release and to the fade, so the two must stay in step. Particles
 * advance on unscaled frame time, while lifetimes follow the tick clock of VornaTimeManager.
 */
#include "battle/CharacterDieEffectSet.h"

#include <cmath>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {

CharacterDieEffectSet* s_pInstance = nullptr;
const engine::ResetHook s_resetInstance([] { s_pInstance = nullptr; });

constexpr int64_t kTicksPerSecond = 10'000'000;

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

}  // namespace

// ---- coin emitter ----

void CoinEmitter::StartCoinEmitter(float fX, float fY, float fZ, const std::string& strTemplate, int32_t nCount) {
  if (nCount < 1) nCount = m_nCoinCount;
  if (nCount < 1) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::Prefab* pTemplate = m_prefabCoin;
  // A name found in neither the pool nor the UI templates leaves m_prefabCoin in place, so the
  // burst still happens with this emitter's own coins.
  if (!strTemplate.empty()) {
    if (engine::Prefab* pPooled = pPool->GetPrefabData(strTemplate)) {
      pTemplate = pPooled;
    } else if (engine::Prefab* pScreen = UIManager::Instance()->GetUIPrefab(strTemplate)) {
      pPool->AddPrefabData(pScreen, 1);
      pTemplate = pScreen;
    }
  }
  if (!pTemplate) return;
  const engine::Vector3 vPosition{fX, fY, fZ};
  for (int32_t i = 0; i < nCount; ++i) {
    engine::GameObject* pCoin = pPool->GetPoolData(pTemplate, true);
    if (!pCoin) continue;
    pCoin->GetTransform()->SetPosition(vPosition);
    auto* pBody = pCoin->GetComponent<engine::Rigidbody2D>();
    if (!pBody) continue;
    const float fX2 = VornaGlobal::FloatRandom(m_MinX, m_MaxX);
    const float fY2 = VornaGlobal::FloatRandom(m_MinY, m_MaxY);
    // The release delay covers the whole visible life of the coin: with the defaults, 3 s opaque
    // plus 1.5 s of fading gives 4.5 s.
    pPool->ReleasePoolData(pCoin, m_FadeTime + m_DeadTime);
    if (auto* pFade = pCoin->GetComponent<CoinFadeOut>()) pFade->StartFadeOut(m_DeadTime, m_FadeTime);
    // The X and Y ranges only set the direction: (0.7, 2.5) normalises to about (0.27, 0.96), and
    // the explosion range alone sets the strength.
    engine::Vector2 vDirection{i % 2 == 0 ? fX2 : -fX2, fY2};
    const float fLength = std::sqrt(vDirection.x * vDirection.x + vDirection.y * vDirection.y);
    if (fLength > 0) vDirection = vDirection * (1 / fLength);
    const float fStrength = VornaGlobal::FloatRandom(m_ExplosionMin, m_ExplosionMax);
    pBody->AddForce(vDirection * fStrength, engine::ForceMode2D::Impulse);
  }
}

// ---- coin fade ----

void CoinFadeOut::StartFadeOut(float fDelay, float fFadeTime) {
  m_DelayTime = fDelay;
  m_FadeTime = fFadeTime;
  m_ElapsedTime = 0;
  if (!m_Render) {
    engine::GameObject* pObject = SelfObject();
    m_Render = pObject ? pObject->GetComponentInChildren<render::SpriteRenderer>(true) : nullptr;
  }
  if (!m_Render) return;
  if (!m_PropertyBlock) {
    m_PropertyBlock = std::make_unique<render::MaterialPropertyBlock>();
    m_Render->GetPropertyBlock(*m_PropertyBlock);
  }
  // A reused coin may still carry the transparent colour of its last fade, so it is made opaque
  // before the delay begins.
  m_PropertyBlock->SetColor(COLOR_PROPERTY, engine::Color{1, 1, 1, 1});
  m_Render->SetPropertyBlock(*m_PropertyBlock);
  // A routine left from an earlier start would advance the same m_ElapsedTime and make the coin
  // fade too fast.
  if (m_fadeRoutine) StopRoutine(m_fadeRoutine);
  m_fadeRoutine = StartRoutine(_FadeOut());
}

float CoinFadeOut::ALPHA() const { return m_Render ? m_Render->AppliedPropertyBlock().GetColor(COLOR_PROPERTY).a : 1; }

engine::Routine CoinFadeOut::_FadeOut() {
  co_await engine::WaitSeconds{m_DelayTime};
  if (!m_Render || !m_PropertyBlock) co_return;
  // The first step shows in the frame the delay ends; the last may go a little below 0, which
  // draws as transparent.
  for (;;) {
    m_ElapsedTime += engine::World().SmoothDeltaTime();
    // With a fade of 1.5 s, 0.3 s elapsed gives an alpha of 0.8. A fade time of 0 or less is not
    // divided by; it gives 0 and ends at the first step.
    const float fAlpha = m_FadeTime > 0 ? 1 - m_ElapsedTime / m_FadeTime : 0;
    m_PropertyBlock->SetColor(COLOR_PROPERTY, engine::Color{1, 1, 1, fAlpha});
    m_Render->SetPropertyBlock(*m_PropertyBlock);
    if (m_FadeTime <= m_ElapsedTime) co_return;
    co_await engine::NextFrame{};
  }
}

// ---- die effect set ----

CharacterDieEffectSet::~CharacterDieEffectSet() {
  // A newer set may already have taken the pointer, and it must survive the end of the older one.
  if (s_pInstance == this) s_pInstance = nullptr;
}

CharacterDieEffectSet* CharacterDieEffectSet::Instance() { return s_pInstance; }
void CharacterDieEffectSet::SetInstance(CharacterDieEffectSet* pSet) { s_pInstance = pSet; }

void CharacterDieEffectSet::Awake() { s_pInstance = this; }

void CharacterDieEffectSet::_Start(std::string strWhat, const engine::Handle<CoinEmitter>& emitter,
                                   engine::Vector3 vPosition, const std::string& strTemplate, int32_t nCount) {
  // Recorded before the emitter is looked up, so a request without an emitter is listed too. Both
  // lists grow together, which keeps a name and its position at the same index.
  m_listStarted.push_back(std::move(strWhat));
  m_listPosition.push_back(vPosition);
  if (CoinEmitter* pEmitter = emitter.Get()) {
    pEmitter->StartCoinEmitter(vPosition.x, vPosition.y, vPosition.z, strTemplate, nCount);
  }
}

// ---- unscaled particles ----

void UnscaledParticleSystem::_Collect() {
  m_arrParticleSystem.clear();
  engine::GameObject* pObject = GetGameObject();
  if (!pObject) return;
  std::vector<render::ParticleSystem*> listFound;
  if (m_bChildInclude) {
    pObject->GetComponentsInChildren(listFound, true);
  } else {
    pObject->GetComponents(listFound);
  }
  for (render::ParticleSystem* pSystem : listFound) m_arrParticleSystem.emplace_back(pSystem);
  // Update collects again only when the flag differs from this copy; particle systems added later
  // do not trigger it by themselves.
  m_bPrevChildInclude = m_bChildInclude;
}

void UnscaledParticleSystem::Awake() { _Collect(); }

void UnscaledParticleSystem::Update() {
  if (m_bPrevChildInclude != m_bChildInclude) _Collect();
  const float fDelta = engine::World().UnscaledDeltaTime();
  for (const auto& system : m_arrParticleSystem) {
    // Each collected system once: the children are in the list when they are wanted.
    if (render::ParticleSystem* pSystem = system.Get()) pSystem->Simulate(fDelta, false, false);
  }
}

// ---- timed objects ----

void DeadTime::Awake() {
  m_lMakeTicks = NowTicks();
  if (m_DeadTime > 0) m_lEndTicks = m_lMakeTicks + static_cast<int64_t>(m_DeadTime * kTicksPerSecond);
}

void DeadTime::DEAD_TIME(float fSeconds) {
  m_DeadTime = fSeconds;
  // The lifetime counts from this call and not from Awake: 2.5 s ends 25,000,000 ticks from now.
  // For -1 the old end may stay, because Update tests for -1 first.
  if (fSeconds != -1) m_lEndTicks = NowTicks() + static_cast<int64_t>(static_cast<double>(fSeconds) * kTicksPerSecond);
}

void DeadTime::Update() {
  if (m_DeadTime == -1 || m_lEndTicks >= NowTicks()) return;
  if (engine::GameObject* pObject = SelfObject()) engine::World().Destroy(pObject);
}
