/*
 * Provides the groundwork skills share: a registry from template names to functions, the set-up
 * and reset of a skill object, pooled effects, and the steps from a touched collider to a hit.
 * InitSkill needs skill data and template in place, and shapes the trigger box only once the
 * client data is loaded. For a hit, _CharacterOf resolves the collider, _IsHitCandidate filters
 * the character and _SendHit passes an event to the victim's observer. ClearSkill gives back the
 * kept effects and drops owner, target and data, so the object can be used again.
 */
#include "battle/BaseSkill.h"

#include <algorithm>
#include <map>
#include <utility>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/EffectLayer.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/SoundComponents.h"
#include "core/ui/UIManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

namespace {

// The map is built on first use, so registrations made during static initialisation find it ready
// whatever the order of the source files.
std::map<std::string, SkillObjectRegistry::AddComponentFunc, std::less<>>& Registry() {
  static std::map<std::string, SkillObjectRegistry::AddComponentFunc, std::less<>> s_dicRegistry;
  return s_dicRegistry;
}

// Gives the local scale that shows as vScale under a parent scaled by vBy: size 2 under a bone of
// scale 0.5 becomes 4, and 4 * 0.5 is 2 again. An axis with scale 0 is left undivided.
engine::Vector3 DivideScale(engine::Vector3 vScale, engine::Vector3 vBy) {
  auto divide = [](float f, float fBy) { return fBy == 0 ? f : f / fBy; };
  return {divide(vScale.x, vBy.x), divide(vScale.y, vBy.y), divide(vScale.z, vBy.z)};
}

// A reused effect must not draw a streak from where it was: each trail starts empty and gets its
// time back once the effect has settled in its new place.
constexpr double kTrailRestoreSeconds = 0.1;

// Holds a handle because the trail may be destroyed during the wait; then nothing is restored.
engine::Routine RestoreTrail(engine::Handle<render::TrailRenderer> trail, float fTime) {
  co_await engine::WaitSeconds{kTrailRestoreSeconds};
  if (render::TrailRenderer* pTrail = trail.Get()) pTrail->SetTime(fTime);
}

}  // namespace

// A second registration under the same name replaces the first.
void SkillObjectRegistry::Register(std::string strTemplateName, AddComponentFunc fnAdd) {
  Registry()[std::move(strTemplateName)] = std::move(fnAdd);
}

// An empty function counts as not registered. The pointer leads into the registry, so it must not
// be kept across Unregister for that name.
const SkillObjectRegistry::AddComponentFunc* SkillObjectRegistry::Find(std::string_view strTemplateName) {
  const auto it = Registry().find(strTemplateName);
  return it == Registry().end() || !it->second ? nullptr : &it->second;
}

void SkillObjectRegistry::Unregister(std::string_view strTemplateName) {
  const auto it = Registry().find(strTemplateName);
  if (it != Registry().end()) Registry().erase(it);
}

void BaseSkill::Awake() {
  if (engine::BoxCollider* pBox = BOX_COLLIDER()) {
    pBox->m_fnTriggerEnter = [this](engine::Collider* pOther) { _OnTriggerEnter(pOther); };
  }
}

void BaseSkill::OnDestroy() {
  if (SkillManager::HasInstance()) SkillManager::Instance()->_ForgetSkill(this);
}

// A missing collider is remembered as well, so one added after the first call is not found.
engine::BoxCollider* BaseSkill::BOX_COLLIDER() {
  if (!m_bGetBoxCollider) {
    m_BoxCollider = GetComponent<engine::BoxCollider>();
    m_bGetBoxCollider = true;
  }
  return m_BoxCollider;
}

// Without loaded client data this only starts the load and returns: m_SkillClientData and the box
// stay as they were, and the set-up needs another call once the data is there.
void BaseSkill::InitSkill() {
  const SkillData* pData = m_pSkillData ? m_pSkillData->SKILL_DATA : nullptr;
  const std::string strKey = pData ? pData->KEY() : std::string();
  SkillManager* pManager = SkillManager::Instance();
  const SkillClientData* pClientData = pManager->GetLoadedClientData(strKey);
  if (!pClientData) {
    pManager->LoadSkillClientData(strKey);
    return;
  }
  m_SkillClientData = pClientData;
  engine::BoxCollider* pBox = BOX_COLLIDER();
  if (!m_pSkillTemplate || !pBox) return;
  const bool bMissile = m_pSkillTemplate->SKILL_TYPE() == eSkillTemplateType::MISSILE_ATTACK;
  switch (m_pSkillTemplate->RANGE_TYPE()) {
    case eSkillAttackRangeType::TARGET:
      if (bMissile) {
        pBox->SetEnabled(true);
        pBox->SetIsTrigger(true);
        pBox->SetSize({1, 1, 1});
        pBox->SetCenter({0, 0, 0});
      } else {
        // A direct attack on one target has no use for touch, so its box is switched off; every
        // other case turns it on again, since the object may have been used by a different skill.
        pBox->SetEnabled(false);
      }
      break;
    case eSkillAttackRangeType::RANGE_BOX:
    case eSkillAttackRangeType::TARGET_RANGE_BOX:
      pBox->SetEnabled(true);
      pBox->SetIsTrigger(true);
      if (bMissile) {
        // A missile's box has a fixed size and ignores the template's range data.
        pBox->SetSize({5, 10, 1});
        pBox->SetCenter({0, 0, 0});
      } else {
        // Length 8 and centre 4 give a box of 8 x 6 x 3 around (4, 2, 0), reaching along local x
        // from 0 to 8.
        pBox->SetSize({m_pSkillTemplate->RANGE_DATA_LENGTH(), 6, 3});
        pBox->SetCenter({m_pSkillTemplate->RANGE_DATA_CENTER(), 2, 0});
      }
      break;
  }
}

// Only effects made with bKeepInList are given back here, and those already destroyed are skipped.
// The trigger box is not changed; the next InitSkill sets it.
void BaseSkill::ClearSkill() {
  if (!m_listEffect.empty()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    for (const engine::Handle<engine::GameObject>& effect : m_listEffect) {
      if (engine::GameObject* pEffect = effect.Get()) pPool->ForceReleasePoolData(pEffect);
    }
    m_listEffect.clear();
  }
  m_pOwner = nullptr;
  m_pTarget = nullptr;
  m_pSkillData = nullptr;
  m_pSkillTemplate = nullptr;
  m_bEnd = false;
  m_RunType = eSkillRunType::NORMAL;
  m_bRunning = true;
  m_ParentTransform.Reset();
  m_SkillClientData = nullptr;
}

// Takes an effect from the pool, restarts its animation, places it at the bone and schedules its
// return. The result is null without an entry, a prefab name or a pooled object, so callers must
// test it.
engine::GameObject* BaseSkill::_MakeEffect(engine::Transform* pBone, const stSkillClientData* pEntry, float fSeconds,
                                           int32_t nAreaType, bool bKeepInList) {
  if (!pEntry || pEntry->m_prefabObject.empty()) return nullptr;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(pEntry->m_prefabObject, true);
  if (!pEffect) return nullptr;
  engine::Transform* pTransform = pEffect->GetTransform();

  if (auto* pSkeleton = pEffect->GetComponentInChildren<anim::SkeletonAnimation>()) {
    // A pooled skeleton may still carry the speed and animation of its last use, so it starts over
    // with its first animation, played once at normal speed.
    if (anim::AnimationState* pState = pSkeleton->GetAnimationState()) {
      pState->SetTimeScale(1);
      if (const anim::Animation* pFirst = pSkeleton->GetSkeletonData()->FirstAnimation())
        pState->SetAnimation(0, pFirst->Name(), false);
    }
  }

  engine::Vector3 vScale = pEntry->m_EffectSize;
  const engine::Quaternion qLocal =
      engine::Quaternion::Euler(pEntry->m_EffectRotation.x, pEntry->m_EffectRotation.y, pEntry->m_EffectRotation.z);
  engine::Quaternion qApplied;
  engine::Vector3 vOrigin;
  if (pEntry->m_FollowBone) {
    // Under the bone: the offset is in the bone's space, the scale must undo the bone's.
    if (pBone) {
      // Parented without keeping the world placement, so the local values set below count from the
      // bone. An offset of (1, 0, 0) with a rotation of 90 about z ends up at (0, 1, 0) in the
      // bone's space.
      pTransform->SetParent(pBone, false);
      vScale = DivideScale(vScale, pBone->LossyScale());
    }
    pTransform->SetLocalRotation(qLocal);
    qApplied = qLocal;
  } else {
    if (pBone) {
      pTransform->SetPosition(pBone->Position());
      pTransform->SetRotation(pBone->Rotation());
      // Read after the move to the bone, because the offset is added to this local position; read
      // earlier, it would give the place of the last use. Without a bone the effect lands at the
      // offset from its parent.
      vOrigin = pTransform->LocalPosition();
    }
    pTransform->SetLocalRotation(qLocal);
    qApplied = pTransform->Rotation();
    if (pBone) vScale = DivideScale(vScale, pBone->LossyScale());
  }
  // A free effect stays where the bone is, moved by the offset turned with the effect.
  pTransform->SetLocalPosition(vOrigin + qApplied.Rotate(pEntry->m_EffectPositionOffset));
  pTransform->SetLocalScale(vScale);

  if (bKeepInList) m_listEffect.emplace_back(pEffect);
  spawn_area::SetEffectLayer(pTransform, nAreaType, pEntry->m_bBackOrder);

  std::vector<render::TrailRenderer*> listTrail;
  pEffect->GetComponentsInChildren(listTrail, true);
  for (render::TrailRenderer* pTrail : listTrail) {
    // The time must be read before it is set to 0, as it is the value to restore. SkillManager
    // runs the routine, so it does not depend on this skill object staying alive.
    const float fTime = pTrail->Time();
    pTrail->SetTime(0);
    pTrail->Clear();
    SkillManager::StartRoutine(RestoreTrail(pTrail, fTime));
  }

  // With fSeconds at 0 or below no return is scheduled: a kept effect goes back in ClearSkill, any
  // other is left to the caller.
  if (fSeconds > 0) pPool->ReleasePoolData(pEffect, fSeconds);
  return pEffect;
}

// Takes the area type from the character and adds arena sound. In eco mode no effect is made at
// all, so null is an ordinary result.
engine::GameObject* BaseSkill::_MakeEffect(engine::Transform* pBone, const stSkillClientData* pEntry, float fSeconds,
                                           GameCharacter* pCharacter, bool bKeepInList) {
  if (battle_host::IsEcoMode()) return nullptr;
  const int32_t nAreaType = pCharacter ? pCharacter->PHASE_AREA_TYPE() : 1000;
  engine::GameObject* pEffect = _MakeEffect(pBone, pEntry, fSeconds, nAreaType, bKeepInList);
  if (!pEffect || !pCharacter) return pEffect;
  const eTeamType eTeam = pCharacter->TEAM_TYPE();
  if (eTeam != eTeamType::ARENA_SELF && eTeam != eTeamType::ARENA_ENEMY) return pEffect;
  stUIStatus status;
  // Effects of arena teams start their arena sounds only while the PvP screen is loaded; the
  // effect itself is shown either way.
  if (UIManager::HasInstance() && UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Pvp, status)) {
    std::vector<PlayEffectSound*> listSound;
    pEffect->GetComponentsInChildren(listSound, false);
    for (PlayEffectSound* pSound : listSound) pSound->StartArenaSound();
  }
  return pEffect;
}

// The collider may sit on a child node, so the observer is searched for up through the parents. A
// character no longer registered with CharacterManager gives null.
GameCharacter* BaseSkill::_CharacterOf(const engine::Collider* pOther) {
  if (!pOther) return nullptr;
  const auto* pObserver = pOther->GetComponentInParent<Observer_Component>();
  GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
  if (!pCharacter || !CharacterManager::Instance()->HasCharacter(pCharacter)) return nullptr;
  return pCharacter;
}

// Dark mages, pets, destroyed and dead characters are not hit, nor is anyone already in listHit,
// which the caller fills to limit a character to one hit. Teams are not compared here, so that is
// up to the caller. A character without a template passes the type test.
bool BaseSkill::_IsHitCandidate(const GameCharacter* pCharacter, const std::vector<GameCharacter*>& listHit) {
  if (!pCharacter) return false;
  const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
  if (pTemplate && (pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE || IsPetType(pTemplate->CHARACTER_TYPE())))
    return false;
  if (pCharacter->DESTROY_CHARACTER() || pCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE) return false;
  return std::find(listHit.begin(), listHit.end(), pCharacter) == listHit.end();
}

// Changes no HP itself; the receiver of "HIT" decides what happens. After ClearSkill the owner is
// null and nothing is sent.
void BaseSkill::_SendHit(GameCharacter* pVictim) {
  if (!pVictim || !m_pOwner || !CharacterManager::Instance()->HasCharacter(pVictim)) return;
  BaseObject* pObserver = pVictim->OBSERVER_COMPONENT();
  if (!pObserver) return;
  // The receiver reads the arguments by position: attacker, skill data, template, skill. The last
  // is stored as BaseSkill*, and since std::any matches the exact type, asking for a derived
  // skill's pointer finds nothing.
  pObserver->ThrowEventObject("HIT",
                              ObjectArgs{m_pOwner, m_pSkillData, m_pSkillTemplate, static_cast<BaseSkill*>(this)});
}
