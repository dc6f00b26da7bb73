/*
 * Runs the skills that change stats for a while. InitSkill pushes the skill's factors onto the
 * owner or its whole team, UpdateSkill watches for the end condition, and ClearSkill takes back
 * what is left. The party kinds share three records: the members given stats, the effects filed
 * per member, and the members listened to for state changes. When a party buff ends, its stats
 * come off at once, while effects and listeners stay until ClearSkill. The derived kinds replace
 * the end condition, and one of them also sets the game's speed offset.
 */
#include "battle/BuffSkills.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/DotSkill.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "data/FactorTable.h"
#include "data/StatType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

double Now() { return engine::World().Time(); }

// Null counts as not dead, so a buff without an owner is not ended by this test.
bool IsDead(const GameCharacter* pCharacter) {
  return pCharacter && pCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE;
}

// Call this before dereferencing a stored member: the party lists keep raw pointers, and a member
// may have left the registry since the cast.
bool IsLive(const GameCharacter* pCharacter) {
  return pCharacter && CharacterManager::Instance()->HasCharacter(pCharacter);
}

// The record's effect applies in every combo step, or in the owner's current one.
bool AppliesToCombo(const stSkillClientData& entry, const GameCharacter* pOwner) {
  if (entry.m_nComboIndex == 0) return true;
  const GameCharacterSkillData* pSelect = pOwner ? pOwner->SELECT_SKILL() : nullptr;
  // An entry with index 2 passes only while the owner's count is 2. Without an owner or a selected
  // skill, only entries with index 0 pass.
  return pSelect && entry.m_nComboIndex == pSelect->m_nComboCount;
}

// The character must not be null. If the named bone is not found the Root child is used, and that
// lookup can itself come back null.
engine::Transform* EffectBone(const GameCharacter* pCharacter, const stSkillClientData& entry) {
  engine::Transform* pBone = pCharacter->GetChild(entry.m_AttachBoneName);
  return pBone ? pBone : pCharacter->GetChild("Root");
}

}  // namespace

void RegisterSkillKinds() {
  SkillObjectRegistry::Register<BuffSkill>(SkillManager::BUFF_SKILL);
  SkillObjectRegistry::Register<PartyBuffSkill>(SkillManager::PARTY_BUFF_SKILL);
  SkillObjectRegistry::Register<DarkMagePartyBuffSkill>(SkillManager::DARKMAGE_PARTY_BUFF_SKILL);
  SkillObjectRegistry::Register<DingaTimeBuffSkill>(SkillManager::DINGA_TIME_BUFF_SKILL);
  SkillObjectRegistry::Register<DotSkill>(SkillManager::DARK_MUMMY_SKILL);
}

// ---- the caster's own buff ----

bool BuffSkill::_IsSamuraiSkill() const {
  return m_pSkillData && m_pSkillData->SKILL_DATA && m_pSkillData->SKILL_DATA->KEY() == kSamuraiSkillKey;
}

// Every step here has its counterpart in _Remove, and both return early on the same test, so a
// change to one needs the matching change in the other.
void BuffSkill::_Apply() {
  if (!m_pOwner || !m_pSkillData) return;
  m_pOwner->PushFactor(m_pSkillData, m_pSkillTemplate ? m_pSkillTemplate->KEY() : std::string());
  if (!_IsSamuraiSkill()) return;
  // The monsters' HP cut is the team's samurai value, carried on the samurai's own table.
  auto pTable = std::make_shared<FactorTable>();
  const FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(m_pOwner);
  // The amount is read under the team's samurai stat and stored under the general monster stat. It
  // is taken at this moment, so a later change of the team value arrives only with the next
  // _Apply; without team stats it is 0.
  pTable->SetData(eStatType::MONSTER_DECREASE_HP_PER,
                  pTeam ? pTeam->GetFactorData(eStatType::DSMR_S_1_MONSTER_DECREASE_HP_PER) : 0);
  // The key comes out as DSMR_S_1_DSMR_S_1, which begins with the skill key that _Remove passes as
  // its prefix.
  m_pOwner->CHARACTER_FACTOR().AddSkillFactorTable(std::string(kSamuraiSkillKey) + "_" + kSamuraiSkillKey,
                                                   std::move(pTable));
  if (!battle_host::IsSkillActionOff()) battle_host::ShowSamuraiBackground();
}

// Passing false keeps the backdrop up while UpdateSkill swaps levels, because _Apply follows
// immediately.
void BuffSkill::_Remove(bool bHideBackground) {
  if (!m_pOwner || !m_pSkillData) return;
  m_pOwner->PopFactor(m_pSkillData);
  if (!_IsSamuraiSkill()) return;
  m_pOwner->CHARACTER_FACTOR().RemoveSkillFactorTablePrefix(kSamuraiSkillKey);
  if (bHideBackground) battle_host::HideSamuraiBackground();
}

void BuffSkill::InitSkill() {
  BaseSkill::InitSkill();
  const SkillData* pData = m_pSkillData ? m_pSkillData->SKILL_DATA : nullptr;
  const float fBuffTime = pData ? pData->BUFF_TIME() : 0.f;
  // Cast at 25 with a BUFF_TIME of 10, the buff ends at 35. Exactly -1 is kept as the endless
  // mark, while a missing record counts as 0 and runs out as soon as the clock passes the cast
  // time.
  m_fEndTime = fBuffTime == -1 ? -1.f : static_cast<float>(Now() + fBuffTime);
  // UpdateSkill compares against this level to notice a change. Without instance data the earlier
  // value stays, which is 1 on a new object.
  if (m_pSkillData && m_pSkillData->m_SkillInstanceData) m_nApplyLevel = m_pSkillData->SKILL_LEVEL();
  _Apply();
  if (!m_pOwner || !m_SkillClientData) return;
  for (const stSkillClientData& entry : m_SkillClientData->LIST_EFFECT_DATA()) {
    if (entry.m_Type != eSkillEffectType::SKILL_EFFECT_BUFF || !AppliesToCombo(entry, m_pOwner)) continue;
    _MakeEffect(EffectBone(m_pOwner, entry), &entry, entry.m_Time, m_pOwner, true);
  }
}

void BuffSkill::UpdateSkill() {
  // A level change while the buff runs puts it on again at the new level without ending it.
  if (m_pOwner && m_pSkillData && m_pSkillData->SKILL_LEVEL() != m_nApplyLevel) {
    // The removal has to come first: it takes tables off by key prefix, so after _Apply it would
    // hit the new samurai table as well.
    _Remove(false);
    _Apply();
    m_nApplyLevel = m_pSkillData->SKILL_LEVEL();
  }
  // The -1 mark switches off only the time test; the owner's death ends an endless buff too.
  if ((m_fEndTime != -1 && Now() > m_fEndTime) || IsDead(m_pOwner)) {
    _Remove(true);
    END(true);
  }
}

void BuffSkill::ClearSkill() {
  if (m_pOwner && m_pSkillData) {
    // Runs before the base clear, while the owner and skill data are still as the skill used them.
    // A buff that ended in UpdateSkill comes through _Remove a second time here.
    _Remove(true);
    END(true);
  }
  BaseSkill::ClearSkill();
}

// ---- party buff ----

void PartyBuffSkill::_ApplyTeamList() {
  if (!m_pOwner) return;
  const ObserverManager::ObserverList* pList = ObserverManager::Instance()->GetTeamList(m_pOwner->TEAM_TYPE());
  if (!pList) return;
  // Copied: making an effect may change the team list.
  const ObserverManager::ObserverList listTeam = *pList;
  for (const auto& observer : listTeam) {
    const Observer_Component* pObserver = observer.Get();
    GameCharacter* pMember = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pMember) continue;
    _ApplyGameCharacter(pMember);
    // _RestoreTeamList walks this record and not the current team, so a member who joins after the
    // cast is neither buffed nor popped.
    m_listApplyCharacter.push_back(pMember);
  }
}

void PartyBuffSkill::_ApplyGameCharacter(GameCharacter* pCharacter) {
  if (!pCharacter) return;
  GameCharacter::PushFactor(m_pOwner, pCharacter, m_pSkillData,
                            m_pSkillTemplate ? m_pSkillTemplate->KEY() : std::string());
  const bool bSelf = pCharacter == m_pOwner;
  // The stats are already pushed at this point, so this return only skips the effects. With
  // m_bSelfEffect set, other members get the stats without any visuals.
  if ((m_bSelfEffect && !bSelf) || !m_SkillClientData) return;
  for (const stSkillClientData& entry : m_SkillClientData->LIST_EFFECT_DATA()) {
    if (entry.m_Type != eSkillEffectType::SKILL_EFFECT_BUFF || !AppliesToCombo(entry, m_pOwner)) continue;
    // SELF entries show on the owner only and TARGET entries on the others only; other target
    // types pass for both. In a team of three without m_bSelfEffect, a SELF entry is tried on one
    // member and a TARGET entry on two.
    if ((entry.m_BuffEffectTargetType == eBuffEffectTargetType::SELF && !bSelf) ||
        (entry.m_BuffEffectTargetType == eBuffEffectTargetType::TARGET && bSelf))
      continue;
    if (engine::GameObject* pEffect = _MakeEffect(EffectBone(pCharacter, entry), &entry, 0, pCharacter, false)) {
      _AddCharacterEffect(pCharacter, pEffect);
    }
  }
}

void PartyBuffSkill::_AddCharacterEffect(GameCharacter* pCharacter, engine::GameObject* pEffect) {
  m_dicListEffect[pCharacter].emplace_back(pEffect);
  // A member buffed while dead keeps its effect hidden until it comes back.
  if (IsDead(pCharacter)) pEffect->SetActive(false);
  // One listener per member is enough however many effects it has, since _ChangedState walks the
  // member's whole list.
  if (std::count(m_listAddStateChange.begin(), m_listAddStateChange.end(), pCharacter) > 0) return;
  pCharacter->StateChangeAction.Add(engine::MulticastDelegate<void(BaseCharacter*, eBaseObjectState)>::Item::Bind(
      this, &PartyBuffSkill::_ChangedState));
  m_listAddStateChange.push_back(pCharacter);
}

// The downcast pointer serves only as a map key. States other than normal and die leave the
// effects as they are, so an effect hidden by death stays hidden until the normal state arrives.
void PartyBuffSkill::_ChangedState(BaseCharacter* pCharacter, eBaseObjectState eState) {
  const auto it = m_dicListEffect.find(static_cast<GameCharacter*>(pCharacter));
  if (it == m_dicListEffect.end()) return;
  if (eState != eBaseObjectState::STATE_NORMAL && eState != eBaseObjectState::STATE_DIE) return;
  for (const auto& effect : it->second) {
    if (engine::GameObject* pEffect = effect.Get()) pEffect->SetActive(eState == eBaseObjectState::STATE_NORMAL);
  }
}

void PartyBuffSkill::_RestoreTeamList() {
  if (!m_pOwner) return;
  // A pushed table holds no pointer to its member, so a member that left the registry has
  // nothing to take back.
  for (GameCharacter* pMember : m_listApplyCharacter) {
    if (IsLive(pMember)) pMember->PopFactor(m_pSkillData);
  }
  // Emptying the record lets ClearSkill call this again after a timed end without popping the same
  // members twice.
  m_listApplyCharacter.clear();
}

// The delegate is bound to the same object and method as in _AddCharacterEffect so that the
// removal matches; otherwise a member could still call this skill after it was cleared.
void PartyBuffSkill::_RemoveListeners() {
  for (GameCharacter* pMember : m_listAddStateChange) {
    if (!IsLive(pMember)) continue;
    pMember->StateChangeAction.Remove(engine::MulticastDelegate<void(BaseCharacter*, eBaseObjectState)>::Item::Bind(
        this, &PartyBuffSkill::_ChangedState));
  }
  m_listAddStateChange.clear();
}

void PartyBuffSkill::_ReleaseEffects() {
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // Members are not dereferenced here, so no registry check is needed; handles whose object is
  // gone are skipped.
  for (auto& [pMember, listEffect] : m_dicListEffect) {
    for (const auto& effect : listEffect) {
      if (engine::GameObject* pEffect = effect.Get()) pPool->ForceReleasePoolData(pEffect);
    }
  }
  m_dicListEffect.clear();
}

void PartyBuffSkill::InitSkill() {
  BaseSkill::InitSkill();
  const SkillData* pData = m_pSkillData ? m_pSkillData->SKILL_DATA : nullptr;
  // A buff without a positive time lasts until it is cleared.
  const float fBuffTime = pData ? pData->BUFF_TIME() : 0.f;
  // Zero and every negative time become kUntilCleared, whereas in BuffSkill only -1 is endless and
  // 0 runs out almost at once.
  m_fEndTime = fBuffTime > 0 ? static_cast<float>(Now() + fBuffTime) : kUntilCleared;
  _ApplyTeamList();
}

// Time alone ends this buff; the owner's death does not.
void PartyBuffSkill::UpdateSkill() {
  if (m_fEndTime != kUntilCleared && Now() > m_fEndTime) {
    _RestoreTeamList();
    END(true);
  }
}

void PartyBuffSkill::ClearSkill() {
  // Must precede the base clear, because it needs the owner and the skill data. The listener and
  // effect steps work from this class's own records and can follow.
  _RestoreTeamList();
  BaseSkill::ClearSkill();
  m_fEndTime = 0;
  _RemoveListeners();
  _ReleaseEffects();
}

// ---- Dinga's time buff ----

void DingaTimeBuffSkill::InitSkill() {
  // Has to be set before the shared InitSkill, which applies the team and reads this flag on the
  // way.
  m_bSelfEffect = true;
  PartyBuffSkill::InitSkill();
  const SkillData* pData = m_pSkillData ? m_pSkillData->SKILL_DATA : nullptr;
  // Replaces the end time set by the shared InitSkill. There is no endless case here: a time of
  // zero or less is over once the clock passes the cast time.
  m_fEndTime = static_cast<float>(Now() + (pData ? pData->BUFF_TIME() : 0.f));
  double dSpeedAdd = 0;
  if (m_pSkillData && m_pSkillTemplate) {
    if (const FactorTable* pOwn = m_pSkillData->GetFactorTable(m_pSkillTemplate->KEY())) {
      dSpeedAdd += pOwn->GetFactorData(eStatType::CONTENT_GAME_SPEED_ADD);
    }
  }
  if (m_pOwner) {
    for (const GameCharacterSkillData& dependency : m_pOwner->LIST_DEPENDENCY_SKILL()) {
      // Partner skills without instance data, and those flagged as dependency start skills, add
      // nothing.
      if (!dependency.m_SkillInstanceData || dependency.IsDependencyStartSkill()) continue;
      for (const auto& [strKey, pTable] : dependency.DIC_TEMPLATE_FACTOR_TABLE()) {
        if (pTable) dSpeedAdd += pTable->GetFactorData(eStatType::CONTENT_GAME_SPEED_ADD);
      }
    }
  }
  // The team share is read from TEAM_1 whichever side the owner is on.
  if (const FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)) {
    dSpeedAdd += pTeam->GetFactorData(eStatType::CONTENT_GAME_SPEED_ADD);
  }
  // The stat is in percent: 20 from the skill, 10 from a partner and 5 from the team add up to 35,
  // an offset of 0.35.
  m_fSpeedOffset = static_cast<float>(dSpeedAdd) * 0.01f;
  battle_host::SetOffsetSpeed(m_fSpeedOffset);
  // Not chosen again while it runs.
  if (m_pSkillData) m_pSkillData->m_bBlock = true;
}

// Writes fixed values instead of subtracting, so running in UpdateSkill and again in ClearSkill
// leaves the same result.
void DingaTimeBuffSkill::_EndTimeBuff() {
  m_fSpeedOffset = 0;
  battle_host::SetOffsetSpeed(0);
  if (m_pSkillData) m_pSkillData->m_bBlock = false;
}

void DingaTimeBuffSkill::UpdateSkill() {
  if (Now() > m_fEndTime || IsDead(m_pOwner)) {
    _EndTimeBuff();
    _RestoreTeamList();
    END(true);
  }
}

void DingaTimeBuffSkill::ClearSkill() {
  _EndTimeBuff();
  // The cool-down counts from the end of the buff.
  if (m_pSkillData) m_pSkillData->UseSkill(Now());
  // Comes last because the steps above still use m_pSkillData.
  PartyBuffSkill::ClearSkill();
}

// ---- the dark mage's party buff ----

void DarkMagePartyBuffSkill::InitSkill() {
  // Calls the base directly and skips the party InitSkill, so no end time is computed; the gauge's
  // status decides the end instead.
  BaseSkill::InitSkill();
  const SkillData* pData = m_pSkillData ? m_pSkillData->SKILL_DATA : nullptr;
  if (DarkSpellManager::Instance()->UseDarkSpell(pData ? pData->KEY() : std::string())) {
    _ApplyTeamList();
  } else {
    END(true);
  }
}

void DarkMagePartyBuffSkill::UpdateSkill() {
  // The END test keeps a refused or finished cast from being ended again while the gauge is in
  // CHARGE.
  if (!END() && DarkSpellManager::Instance()->DARKSPELL_STATUS() == eDarkSpellStatus::CHARGE) {
    _RestoreTeamList();
    END(true);
  }
}

void DarkMagePartyBuffSkill::ClearSkill() { PartyBuffSkill::ClearSkill(); }
