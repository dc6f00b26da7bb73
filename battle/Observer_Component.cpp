/*
 * Links a pooled scene object to a runtime character and turns named events into skill runs, hit
 * resolution, boards and movement. InitObserver sets the side, the record, the character and the
 * AI; events then arrive through ThrowEventInt and ThrowEventObject, and ClearData undoes the
 * links before the object returns to the pool. The character and target are raw pointers owned
 * elsewhere, so code that follows them first asks CharacterManager whether they are still
 * registered. Skill runs and damage can remove the character in mid-call, which is why that
 * question is asked again after them.
 */
#include "battle/Observer_Component.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/BaseSkill.h"
#include "battle/BattleHost.h"
#include "battle/BoardManager.h"
#include "battle/CharacterEffectData.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/SkillClientData.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/CalcStatSource.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/FormulaManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace {

// Both names must match properties of the character's shader, since the flash reaches the material
// through these strings alone.
constexpr const char* kFillAlpha = "_FillAlpha";
constexpr const char* kFillColor = "_FillColor";

bool IsArenaSide(eTeamType eTeam) { return eTeam == eTeamType::ARENA_SELF || eTeam == eTeamType::ARENA_ENEMY; }

// The pet range includes both ends: 50 and 99 count, 49 and 100 do not. A missing character or
// template gives type 0 and so is no pet, which means InitObserver still gives a character without
// a template its HP board.
bool IsPet(const GameCharacter* pCharacter) {
  const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
  const int32_t nType = pTemplate ? static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) : 0;
  return nType >= 50 && nType <= 99;
}

bool IsHero(const GameCharacter* pCharacter) {
  const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
  return pTemplate && IsHeroType(pTemplate->CHARACTER_TYPE());
}

// Picks the HP board for a side. _ClearHPBoard names the kinds again for sides outside the arena,
// so a side moved from one group to the other here must move there too, or its board would stay up
// after being switched off.
eBoardType HPBoardKind(eTeamType eTeam) {
  switch (eTeam) {
    case eTeamType::TEAM_1:
    case eTeamType::ARENA_SELF:
    case eTeamType::ARENA_ENEMY:
    case eTeamType::BATTLE_SOUL_SELF:
      return eBoardType::BOARD_SELF_HP;
    default:
      return eBoardType::BOARD_ENEMY_HP;
  }
}

}  // namespace

CharacterDieEffectSet* Observer_Component::DIE_EFFECT_SET() { return CharacterDieEffectSet::Instance(); }
void Observer_Component::DIE_EFFECT_SET(CharacterDieEffectSet* pSet) { CharacterDieEffectSet::SetInstance(pSet); }

Observer_Component::~Observer_Component() = default;

void Observer_Component::Awake() { CalcBone(); }

void Observer_Component::OnDestroy() { ClearData(); }

void Observer_Component::SetCharacter(GameCharacter* pCharacter) {
  // The old character is written to only while it is still registered, because it may already have
  // been freed. Relinking the same character skips this step, so its back link is not cleared
  // needlessly.
  if (m_pCharacter && m_pCharacter != pCharacter && CharacterManager::Instance()->HasCharacter(m_pCharacter)) {
    m_pCharacter->OBSERVER_COMPONENT(nullptr);
  }
  m_pCharacter = pCharacter;
  if (pCharacter) pCharacter->OBSERVER_COMPONENT(this);
}

// A non-null pointer alone proves nothing here: the character can leave the registry while this
// hub still holds its address.
bool Observer_Component::_IsLiveCharacter() const {
  return m_pCharacter && CharacterManager::Instance()->HasCharacter(m_pCharacter);
}

GameCharacter* Observer_Component::CURRENT_TARGET() const {
  // The order matters: the registry is asked before DESTROY_CHARACTER() reads through the pointer.
  // A target already marked for destruction counts as gone even while it is still registered.
  if (!m_pTarget || !CharacterManager::Instance()->HasCharacter(m_pTarget) || m_pTarget->DESTROY_CHARACTER()) {
    return nullptr;
  }
  return m_pTarget;
}

void Observer_Component::EVENT_DROP(const stCharacterEventDrop* pDrop) {
  // The drop is copied, so the caller's struct need not outlive this call; null clears both the
  // flag and the old contents.
  m_bHasEventDrop = pDrop != nullptr;
  m_eventDrop = pDrop ? *pDrop : stCharacterEventDrop{};
}

void Observer_Component::SetHitFlashTarget(render::Renderer* pRenderer, render::MaterialPropertyBlock* pBlock) {
  m_pCharacterRenderer = pRenderer;
  m_pPropertyBlock = pBlock;
}

BaseAI* Observer_Component::AI() const { return m_AI.Get(); }

void Observer_Component::SKELETON(anim::SkeletonAnimation* pAnimation, anim::SkeletonGraphic* pGraphic) {
  m_skeletonAnimation = pAnimation;
  m_skeletonGraphic = pGraphic;
}

anim::SkeletonComponent* Observer_Component::SKELETON_COMPONENT() const {
  // The world skeleton wins when both are set; the screen skeleton is the fallback, and null comes
  // back when neither exists.
  if (anim::SkeletonAnimation* pAnimation = m_skeletonAnimation.Get()) return pAnimation;
  return m_skeletonGraphic.Get();
}

anim::AnimationState* Observer_Component::SKELETON_ANIMATION_STATE() const {
  anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT();
  return pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
}

const CharacterEffectDataSet* Observer_Component::CHAR_EFFECT_DATA_SET() {
  // A null answer is not kept, so a set that was not loaded yet is asked for again on the next
  // call.
  if (!m_charEffectDataSet)
    m_charEffectDataSet = CharacterManager::Instance()->GetLoadedCharEffectData(m_strTemplateKey);
  return m_charEffectDataSet;
}

// ---- life cycle ----

void Observer_Component::InitObserver(CharacterInstanceData* pRecord, eTeamType eTeam, eAIType eAI, bool bAddCharacter,
                                      GameCharacter* pCharacter) {
  engine::GameObject* pObject = GetGameObject();
  if (!m_pCharacterRenderer && pObject)
    m_pCharacterRenderer = pObject->GetComponentInChildren<render::MeshRenderer>(true);
  m_InstanceData = pRecord;
  m_TeamType = eTeam;
  SelfController(m_CharController);
  // A block given through SetHitFlashTarget is used as it is; otherwise the hub makes one, owns
  // it, and keeps it when the pooled object is used again.
  if (!m_pPropertyBlock) {
    m_pOwnPropertyBlock = std::make_unique<render::MaterialPropertyBlock>();
    m_pPropertyBlock = m_pOwnPropertyBlock.get();
  }
  // A pooled object may have been released in the middle of a flash, so the tint and the
  // skeleton's alpha are put back to neutral before it is shown again.
  m_pPropertyBlock->SetFloat(kFillAlpha, 0);
  if (m_pCharacterRenderer) m_pCharacterRenderer->SetPropertyBlock(*m_pPropertyBlock);
  if (anim::SkeletonComponent* pSkeleton = SKELETON_COMPONENT()) pSkeleton->SetAlpha(1);
  // Without a record, or with one that has no key, the earlier template key stays in force.
  if (pRecord && !pRecord->TEMPLATE_KEY().empty()) m_strTemplateKey = pRecord->TEMPLATE_KEY();
  // The cached effect set belongs to the previous template key, so it has to be fetched again.
  m_charEffectDataSet = nullptr;

  CharacterManager* pManager = CharacterManager::Instance();
  // A character passed in, or a hub told not to add one, leaves m_bAddCharacter false. ClearData
  // then only unlinks the character instead of removing it from the registry.
  if (pCharacter || !bAddCharacter) {
    m_bAddCharacter = false;
    pManager->LoadCharacterEffectData(m_strTemplateKey);
  } else {
    const bool bRaid = CalcStatSource::IsRaidRunning();
    // The factor stays 1 unless a raid is running and the host knows a remaining value for this
    // template.
    double dHPPer = 1;
    if (bRaid) {
      if (const std::optional<double> dRest = battle_host::GetRaidBossRestHP(m_strTemplateKey)) dHPPer = *dRest;
    }
    pCharacter = pManager->AddCharacter(pRecord, this, m_strTemplateKey, m_TeamType, dHPPer, bRaid);
    m_bAddCharacter = pCharacter != nullptr;
  }
  if (pCharacter) {
    SetCharacter(pCharacter);
    // This must come before the AI is created below, because NONE is replaced here by the
    // template's own kind. If it is still NONE afterwards, no AI is created.
    if (eAI == eAIType::NONE && pCharacter->CHARACTER_TEMPLATE()) eAI = pCharacter->CHARACTER_TEMPLATE()->AI_TYPE();
    if (!IsPet(pCharacter)) ENABLE_BOARD(true);
  }
  SetActiveAura(m_InstanceData && m_InstanceData->IS_AURA());

  BaseAI* pAI = pObject ? pObject->GetComponent<BaseAI>() : nullptr;
  // A pooled object keeps the AI it was made with.
  if (!pAI && pObject && eAI != eAIType::NONE) pAI = AI_Factory::CreateAI(*pObject, eAI);
  m_AI = pAI;
  if (pAI) {
    // END is lowered first: FixedUpdate releases the object when it finds the flag set, so a
    // reused AI that kept it would send its new character straight back to the pool. InitData
    // comes last, once the hub, skeletons, controller and character are in place.
    pAI->END(false);
    pAI->OBSERVER_COMPONENT(this);
    pAI->SKELETON_DATA(m_skeletonAnimation.Get());
    pAI->SKELETON_GRAPHIC(m_skeletonGraphic.Get());
    pAI->GRAPHICS_ROOT(m_GraphicsRoot);
    pAI->CHAR_CONTROLLER(m_CharController);
    pAI->SELF_CHARACTER(m_pCharacter);
    pAI->InitData();
  }
  // Needs m_TeamType from above, as the badge is made for TEAM_1 alone.
  CheckShadow();

  if (m_pCharacter && IsHero(m_pCharacter) && m_InstanceData && UserManager::HasInstance()) {
    UserData* pSelf = UserManager::Instance()->GetSelf();
    const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
    const auto* pCharacters = pSelf ? pSelf->GetManager<CharacterInstanceManager>() : nullptr;
    // Equal ids are not enough; the record must be the very object held by the local user's
    // manager. Another player's hero therefore does not pick up a costume from this user's items.
    // With no costume equipped, LookRefresh receives null and falls back to the rank's skin.
    if (pItems && pCharacters && pCharacters->GetCharacter(m_InstanceData->UNIQUE_ID()) == m_InstanceData) {
      LookRefresh(pItems->GetEquipWeapon(m_InstanceData->UNIQUE_ID(), eItemStorageType::COSTUME));
    }
  }
  if (m_pCharacter && ObserverManager::HasInstance()) ObserverManager::Instance()->AddObserver(this);
}

void Observer_Component::ClearData() {
  GameCharacter* pCharacter = m_pCharacter;
  // Taken once at the start, because the steps below remove the character from the registry and a
  // later question would give a different answer.
  const bool bLive = _IsLiveCharacter();
  if (bLive && SkillManager::HasInstance()) SkillManager::Instance()->ClearSkill(pCharacter);
  // Boards are cleared by pointer even when the character is no longer registered, so none is left
  // behind for it.
  if (pCharacter && BoardManager::HasInstance()) BoardManager::Instance()->ClearBoard(pCharacter);
  if (ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(this, false);
  if (bLive && m_bAddCharacter && CharacterManager::HasInstance()) {
    // The mark is set before removal, so a hub that targets this character already gets null from
    // CURRENT_TARGET.
    pCharacter->DESTROY_CHARACTER(true);
    CharacterManager* pManager = CharacterManager::Instance();
    if (pCharacter->CHARACTER_INSTANCE_DATA()) {
      pManager->RemoveCharacter(pCharacter->CHARACTER_INSTANCE_DATA());
    } else {
      pManager->RemoveCharacter(pCharacter);
    }
  } else if (bLive && pCharacter->OBSERVER_COMPONENT() == this) {
    // The back link is cleared only if it still points here; the character may have been given to
    // another hub since.
    pCharacter->OBSERVER_COMPONENT(nullptr);
  }
  // A pooled object's AI starts again when the object is reused, before it is given its new
  // character: it must not still hold the one just released.
  if (BaseAI* pAI = m_AI.Get(); pAI && pAI->SELF_CHARACTER() == pCharacter) pAI->SELF_CHARACTER(nullptr);
  m_bAddCharacter = false;
  // Dropped after the character is removed, since the runtime character reads this record until
  // then. A second ClearData, as when a released object is later destroyed, finds no character and
  // skips the removal.
  m_pOwnedInstanceData.reset();
  m_pCharacter = nullptr;
  m_pTarget = nullptr;
  m_selectGCSkillData = nullptr;
  m_InstanceData = nullptr;
  m_bHasEventDrop = false;
  m_eventDrop = {};
}

void Observer_Component::ReleaseObserver() {
  // Listeners of RELEASE_DATA_CB run after the links are gone, so they see a hub without
  // character, target or record. The object goes to the pool last, once nobody is still being told
  // about it.
  ClearData();
  RELEASE_DATA_CB.Invoke();
  if (engine::GameObject* pObject = GetGameObject()) GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
}

void Observer_Component::FixedUpdate() {
  BaseAI* pAI = m_AI.Get();
  // The AI ends a character's life by raising END; the release happens here on the next fixed
  // step, and waits while the object is inactive in the hierarchy.
  if (pAI && pAI->END() && GetGameObject() && GetGameObject()->ActiveInHierarchy()) ReleaseObserver();
}

// ---- boards and state ----

void Observer_Component::ENABLE_BOARD(bool bEnable) {
  m_bEnableBoard = bEnable;
  // Enabling without a character takes the clearing branch, which returns at once, but the flag
  // still remembers the request.
  if (bEnable && m_pCharacter) {
    _ShowHPBoard();
  } else {
    _ClearHPBoard();
  }
}

void Observer_Component::_ShowHPBoard() {
  if (!BoardManager::HasInstance()) return;
  BoardManager* pBoards = BoardManager::Instance();
  const eBoardType eKind = HPBoardKind(m_TeamType);
  // An existing board is reused, so enabling twice does not stack two HP boards on one character.
  BaseBoard* pBoard = pBoards->GetBoardData(m_pCharacter, eKind);
  if (!pBoard) pBoard = pBoards->AddBoard(m_pCharacter, eKind, IsArenaSide(m_TeamType));
  if (pBoard) pBoard->SetData("HP", {m_pCharacter});
  SetActiveAura(m_InstanceData && m_InstanceData->IS_AURA());
}

void Observer_Component::_ClearHPBoard() {
  if (!m_pCharacter || !BoardManager::HasInstance()) return;
  BoardManager* pBoards = BoardManager::Instance();
  if (IsArenaSide(m_TeamType)) {
    // An arena character loses its whole set of boards here, the others just the HP board of their
    // side.
    pBoards->ClearBoard(m_pCharacter);
  } else {
    const bool bSelf = m_TeamType == eTeamType::TEAM_1 || m_TeamType == eTeamType::BATTLE_SOUL_SELF;
    pBoards->ClearBoard(m_pCharacter, bSelf ? eBoardType::BOARD_SELF_HP : eBoardType::BOARD_ENEMY_HP);
  }
}

void Observer_Component::OBJECT_STATE(eBaseObjectState eState) {
  // Stored before the clean-up, so code reached from the steps below already reads the new state.
  m_objectState = eState;
  if (eState != eBaseObjectState::STATE_DIE) return;
  ENABLE_BOARD(false);
  if (engine::GameObject* pShadow = m_ShadowObject.Get()) engine::World().Destroy(pShadow);
  // CheckShadow refuses to work while this handle is set, so emptying it lets the next
  // InitObserver make a new shadow for the reused object.
  m_ShadowObject.Reset();
  SetActiveAura(false);
}

// ---- events ----

std::any Observer_Component::GetData(std::string_view strKey, const ObjectArgs& /*args*/) {
  if (strKey == "TARGET") {
    // A target once gone stays forgotten.
    if (!CURRENT_TARGET()) m_pTarget = nullptr;
    // The result holds a GameCharacter pointer even when that pointer is null, unlike the empty
    // value returned for an unknown key.
    return m_pTarget;
  }
  if (strKey == "EVENT") {
    // The cast fixes the stored type to a pointer to const, which a reader must name exactly in
    // any_cast. It points into this hub, so a later EVENT_DROP or ClearData changes what it shows.
    if (m_bHasEventDrop) return static_cast<const stCharacterEventDrop*>(&m_eventDrop);
    return {};
  }
  if (strKey == "TEAM") return m_TeamType;
  if (strKey == "CHARACTER") return m_pCharacter;
  return {};
}

void Observer_Component::ThrowEventInt(std::string_view strKey, int32_t nValue) {
  // The character may have left the registry (and been freed) before its scene character.
  if (!_IsLiveCharacter()) return;
  // nValue matters to this key alone; the others carry their meaning in the name.
  if (strKey == VornaString::SELECT_SKILL) {
    m_pCharacter->SelectSkill(nValue);
  } else if (strKey == "SKILL_START" || strKey == "SKILL_END" || strKey == "COMBO" || strKey == "COMBO_BEGIN" ||
             strKey == "COMBO_END") {
    _SkillStep(strKey);
  } else if (strKey.size() == 8 && strKey.substr(0, 7) == "EFFECT_" && strKey[7] >= '1' && strKey[7] <= '5') {
    // The digit becomes a zero-based index: "EFFECT_3" calls AnimationEffect(2). "EFFECT_6" and
    // "EFFECT_10" fail the test above and are ignored.
    AnimationEffect(strKey[7] - '1');
  }
}

void Observer_Component::_SkillStep(std::string_view strKey) {
  GameCharacterSkillData* pSkill = m_pCharacter->SELECT_SKILL();
  if (!pSkill) return;
  if (strKey == "SKILL_START") {
    pSkill->UseSkill(engine::World().Time());
    // Paired with PopStartFactor at SKILL_END; a start without its end would leave the factor
    // pushed.
    m_pCharacter->PushStartFactor(pSkill);
    _SkillEffect(eSkillEffectType::SKILL_EFFECT_START, pSkill, 0);
    return;
  }
  if (strKey == "SKILL_END") {
    // Counting begins anew for the next use, so its first combo event is step 1 again.
    pSkill->m_nComboCount = 0;
    m_pCharacter->PopStartFactor(pSkill);
    _SkillEffect(eSkillEffectType::SKILL_EFFECT_END, pSkill, 0);
    return;
  }
  // Raised before the runs and effects, so both see the current step. The three combo keys share
  // this counter.
  ++pSkill->m_nComboCount;
  if (pSkill->SKILL_DATA) {
    SkillManager* pSkills = SkillManager::Instance();
    const std::vector<std::string>* pList = pSkill->SKILL_DATA->GetComboList(eComboType::COMBO_A);
    // Copied: a run may change what the skill data lists.
    const std::vector<std::string> listKey = pList ? *pList : std::vector<std::string>{};
    for (const std::string& strTemplateKey : listKey) {
      if (strKey == "COMBO") {
        pSkills->RunSkill(m_pCharacter, pSkill, strTemplateKey);
      } else if (strKey == "COMBO_BEGIN") {
        pSkills->RunSkillBegin(m_pCharacter, pSkill, strTemplateKey);
      } else {
        pSkills->RunSkillEnd(m_pCharacter, pSkill, strTemplateKey);
      }
      // A run can end its own caster. Stopping here keeps the remaining keys and the effect below
      // from using a character that is gone.
      if (!_IsLiveCharacter()) return;
    }
  }
  _SkillEffect(eSkillEffectType::SKILL_EFFECT_COMBO, pSkill, pSkill->m_nComboCount);
}

void Observer_Component::ThrowEventObject(std::string_view strKey, const ObjectArgs& args) {
  if (strKey == "SET_TARGET") {
    // An event without arguments clears the target; SET_SKILL works the same way.
    m_pTarget = args.empty() ? nullptr : AnyPointer<GameCharacter>(args.front());
  } else if (strKey == "SET_SKILL") {
    m_selectGCSkillData = args.empty() ? nullptr : AnyPointer<GameCharacterSkillData>(args.front());
  } else if (strKey == "HIT") {
    _Hit(args);
  }
}

void Observer_Component::_Hit(const ObjectArgs& args) {
  if (!_IsLiveCharacter()) return;
  CharacterFactorTable& table = m_pCharacter->CHARACTER_FACTOR();
  // A character already at zero HP takes no further hits, so it cannot die twice.
  if (!table.CHAR_FACTOR_TABLE() || table.CURRENT_HP_PER() == 0) return;
  const eBaseObjectState eBefore = m_pCharacter->OBJECT_STATE();
  // Missing trailing arguments read as one shared empty value, so a short list makes an incomplete
  // hit instead of reading past its end.
  auto arg = [&args](size_t i) -> const std::any& {
    static const std::any s_none;
    return i < args.size() ? args[i] : s_none;
  };
  GameCharacter* pAttacker = AnyPointer<GameCharacter>(arg(0));
  // An attacker that has left the registry is treated as none, which makes the hit incomplete: no
  // damage, no hit effect and no knock-back.
  if (pAttacker && !CharacterManager::Instance()->HasCharacter(pAttacker)) pAttacker = nullptr;
  GameCharacterSkillData* pSkill = AnyPointer<GameCharacterSkillData>(arg(1));
  const SkillTemplate* pTemplate = nullptr;
  // any_cast matches the exact type, so the sender must store a const SkillTemplate pointer; a
  // non-const one would be read as missing.
  if (const auto* pp = std::any_cast<const SkillTemplate*>(&arg(2))) pTemplate = *pp;
  BaseSkill* pSkillObject = AnyPointer<BaseSkill>(arg(3));
  // A hit that does not say who struck with what deals nothing and shows nothing but its board.
  const bool bComplete = pAttacker && pSkill && pTemplate;

  if (bComplete) _SkillEffect(eSkillEffectType::SKILL_EFFECT_HIT, pSkill, 0);
  // The arena's battlefield fights beside a raid: its hits are no raid damage.
  const bool bArena = IsArenaSide(m_TeamType);
  double dDamage = 0;
  eFormulaReturnValueType eValueType = eFormulaReturnValueType::DAMAGE_NORMAL;
  stFormulaReturnValue result;
  // If the formula gives no result, the damage stays 0 and the type normal, and the hit goes on to
  // show a board with 0.
  if (bComplete && FormulaManager::Instance()->GetCalcData(result, eFormulaCalcType::COMBAT_CALC_DAMAGE, pAttacker,
                                                           nullptr, pSkill, pTemplate, m_pCharacter)) {
    dDamage = result.VALUE;
    eValueType = result.VALUE_TYPE;
    if (CalcStatSource::IsRaidRunning() && !bArena) battle_host::AddDamage(dDamage, pAttacker, IsHero(pAttacker));
  }

  BoardManager* pBoards = BoardManager::HasInstance() ? BoardManager::Instance() : nullptr;
  if (eValueType == eFormulaReturnValueType::DAMAGE_EVADE) {
    if (pBoards) pBoards->AddBoard(m_pCharacter, eBoardType::BOARD_MISS, bArena);
    // An evaded hit ends here: HP, flash and knock-back are left alone.
    return;
  }
  GameCharacter* pSelf = m_pCharacter;
  table.DecreaseCurrentHP(dDamage);
  // Comparing with the state before the hit reports the death once, on the change into STATE_DIE,
  // rather than for any hit on a dying character.
  if (eBefore != eBaseObjectState::STATE_DIE && pSelf->OBJECT_STATE() == eBaseObjectState::STATE_DIE) {
    battle_host::MonsterDieReward(pSelf);
  }
  if (!_IsLiveCharacter()) return;

  // Eco mode drops the damage board and the flash, while the knock-back further down still
  // happens.
  if (!battle_host::IsEcoMode()) {
    const bool bCritical = eValueType == eFormulaReturnValueType::DAMAGE_CRITICAL;
    const bool bSelf = m_TeamType == eTeamType::TEAM_1;
    const eBoardType eKind = bSelf ? (bCritical ? eBoardType::BOARD_SELF_CRITICAL : eBoardType::BOARD_SELF_DAMAGE)
                                   : (bCritical ? eBoardType::BOARD_ENEMY_CRITICAL : eBoardType::BOARD_ENEMY_DAMAGE);
    if (BaseBoard* pBoard = pBoards ? pBoards->AddBoard(m_pCharacter, eKind, bArena) : nullptr) {
      pBoard->CUSTOM_BONE_NAME(VornaGlobal::BOARD_BONE);
      pBoard->SetData("DAMAGE", {dDamage});
    }
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartHitFlash();
  }

  if (!bComplete || pTemplate->KNOCK_BACK_DISTANCE() <= 0) return;
  if (BaseAI* pAI = m_AI.Get()) {
    // The running action is cancelled and Idle queued, so the AI does not carry on with its attack
    // during the push.
    pAI->ClearAI();
    pAI->ATTACK(false);
    pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  }
  engine::Transform* pTransform = SelfTransform();
  engine::Transform* pAttackerTransform = pAttacker->SelfTransform();
  if (!pTransform || !pAttackerTransform) return;
  engine::Vector3 vDirection = pTransform->Position() - pAttackerTransform->Position();
  if (pSkillObject && pSkillObject->GetTransform()) {
    // With a skill object, its facing decides the side instead of the attacker's position: x is
    // taken from its forward axis. An object facing straight along z gives 0 and so no push.
    vDirection.x = pSkillObject->GetTransform()->Rotation().Rotate({0, 0, 1}).x;
  }
  vDirection.y = 0;
  vDirection.z = 0;
  // Reduces x to -1, 0 or 1: an offset of -2.5 has length 2.5 and becomes -1. The zero test avoids
  // a division by zero when both stand at the same x.
  const float fLength = std::fabs(vDirection.x);
  vDirection = fLength > 0 ? vDirection * (1 / fLength) : engine::Vector3{};
  StartKnockBack(vDirection, pTemplate->KNOCK_BACK_DISTANCE(), kKnockBackSeconds);
}

// ---- flash and push ----

void Observer_Component::StartHitFlash() {
  // Without the stop, a flash begun two frames earlier would set the alpha to 0 one frame from now
  // and cut the new one short.
  if (m_hitFlash) StopRoutine(m_hitFlash);
  m_hitFlash = StartRoutine(_HitFlash());
}

void Observer_Component::StartKnockBack(engine::Vector3 vDirection, float fDistance, float fDuration) {
  StartRoutine(_KnockBack(vDirection, fDistance, fDuration));
}

engine::Routine Observer_Component::_HitFlash() {
  if (!m_pPropertyBlock) co_return;
  m_pPropertyBlock->SetFloat(kFillAlpha, 0.5f);
  m_pPropertyBlock->SetColor(kFillColor, engine::Color{1, 1, 1, 1});
  if (m_pCharacterRenderer) m_pCharacterRenderer->SetPropertyBlock(*m_pPropertyBlock);
  // The routine gives control back between frames, so the block and renderer must outlive it; the
  // alpha returns to 0 afterwards.
  for (int i = 0; i < kHitFlashFrames; ++i) co_await engine::NextFrame{};
  m_pPropertyBlock->SetFloat(kFillAlpha, 0);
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
    // Positions are worked out from the fixed start, not from the last step, so rounding does not
    // add up. The clamp stops overshoot: with a duration of 0.2 and a timer of 0.22 the ratio 1.1
    // becomes 1.
    pTransform->SetPosition(vBase + (vGoal - vBase) * std::clamp(fTimer / fDuration, 0.f, 1.f));
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
  // Lands exactly on the goal, also when the duration is zero and the loop never runs.
  pTransform->SetPosition(vGoal);
  co_await engine::NextFrame{};
}
