/*
 * Ties a character's template, growth record and skills to its stat table. SetTemplate supplies
 * the base stats, Refresh turns growth into level, enhance and rank, and InitSkills builds three
 * skill lists in which each skill holds one factor table per skill template. The Push methods
 * attach those tables, and those of the dependency skills that go with the skill, under text keys;
 * the keys are noted per skill so that the matching Pop can remove them. Requests for scene data
 * and events pass to an observer, if there is one.
 */
#include "battle/GameCharacter.h"

#include <algorithm>

#include "battle/CharacterManager.h"
#include "battle/SkillBuffManager.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "data/StatSheetTable.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"

GameCharacter::GameCharacter() { m_CharacterFactorTable.TARGET_CHARACTER(this); }

void GameCharacter::SetTemplate(const CharacterTemplateData* pTemplate) {
  m_TemplateData = pTemplate;
  // A null template clears the pointer but leaves the stat table on its previous base.
  if (!pTemplate) return;
  const std::shared_ptr<FactorTable>& pTable = pTemplate->FACTOR_TABLE();
  // The factor table belongs to the template, so characters of the same template share it. The
  // first one to arrive adds the sheet; later ones find it there and skip the set-up.
  if (!pTable->IsSheet(FactorTable::CHAR_SHEET)) {
    pTable->AddSheet(FactorTable::CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet(pTemplate->SHEET_NAME()));
    pTable->InitData();
  }
  m_CharacterFactorTable.SetCharacterFactorTable(pTable);
}

// Fills only the values whose component exists. An unset value is not 0: RefreshLevels takes it as
// the sign to use its fallback.
stCharacterGrowth GameCharacter::_ReadGrowth() const {
  stCharacterGrowth growth;
  if (!m_charInstanceData) return growth;
  // The cast relies on GetComponent returning the component class that belongs to the requested
  // type.
  if (const auto* pLevel = static_cast<const CharacterLevelComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))) {
    growth.LEVEL = pLevel->LEVEL();
  }
  if (const auto* pEnhance = static_cast<const CharacterEnhanceComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))) {
    growth.ENHANCE = pEnhance->ENHANCE();
  }
  if (const auto* pRank = static_cast<const CharacterRankComponent*>(
          m_charInstanceData->GetComponent(eInstanceComponentType::CHARACTER_RANK))) {
    growth.RANK = pRank->RANK();
  }
  return growth;
}

void GameCharacter::Refresh(int32_t nLevelAdd) {
  if (!m_charInstanceData) return;
  RefreshLevels(_ReadGrowth(), nLevelAdd);
}

// The level is taken from the first source that applies: the forced level, the level component, 0
// for a pet, the player's dark-mage level, and last the level the table already has. nLevelAdd
// counts only on top of a component: LEVEL 30 with 5 added gives 35. The forced level leaves
// enhance and rank as they are.
void GameCharacter::RefreshLevels(const stCharacterGrowth& growth, int32_t nLevelAdd) {
  const eCharacterType eType = m_TemplateData ? m_TemplateData->CHARACTER_TYPE() : eCharacterType::NONE;
  int32_t nLevel = m_CharacterFactorTable.LEVEL();
  if (m_bForceLevelOne) {
    nLevel = IsPetType(eType) ? 0 : 1;
  } else if (growth.LEVEL) {
    nLevel = *growth.LEVEL + nLevelAdd;
  } else if (IsPetType(eType)) {
    nLevel = 0;
  } else if (eType == eCharacterType::DARK_MAGE) {
    // Without a level component the dark mage fights at the player's dark-mage level; with no
    // player user yet it keeps the stat table's level, as every other kind does.
    if (UserData* pSelf = UserManager::Instance()->GetSelf()) nLevel = pSelf->GetDarkMageLevel();
  }
  const int32_t nEnhance = growth.ENHANCE.value_or(m_CharacterFactorTable.ENHANCE());
  const int32_t nRank = growth.RANK.value_or(m_CharacterFactorTable.RANK());
  m_CharacterFactorTable.SetChange(nLevel, nEnhance, nRank);
}

void GameCharacter::RefreshTeamStat() {
  // Refreshes the stats of the whole side, not just this character. The HasInstance test makes it
  // do nothing when there is no manager.
  if (CharacterManager::HasInstance()) CharacterManager::Instance()->RefreshTeamStat(m_TeamType);
}

FactorTable* GameCharacter::GetTeamStat() {
  return CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTeamStat(m_TeamType) : nullptr;
}

std::shared_ptr<FactorTable> GameCharacter::GetBuffFactorTable() {
  if (!SkillBuffManager::HasInstance()) return nullptr;
  return SkillBuffManager::Instance()->GetBuffFactorTable(m_charInstanceData);
}

FactorTable* GameCharacter::GetTeamStatSimulation(eItemStorageType eStorageType, double dCacheSeconds) {
  if (!CharacterManager::HasInstance()) return nullptr;
  return CharacterManager::Instance()->GetTeamStatSimulation(m_TeamType, eStorageType, dCacheSeconds);
}

// ---- one skill ----

int32_t GameCharacterSkillData::SKILL_LEVEL() const {
  // A skill without a record counts as level 1.
  return m_SkillInstanceData ? m_SkillInstanceData->SKILL_LEVEL() : 1;
}

// Builds one table for each distinct template key in the three combo lists, in order of first
// appearance: A with T1 and T2 and B with T2 and T3 give T1, T2, T3. Apply numbers its keys by
// this order. Templates or sheets that cannot be found are skipped.
void GameCharacterSkillData::RefreshFactorTable() {
  m_dicTemplateFactorTable.clear();
  if (!SKILL_DATA) return;
  const int32_t nLevel = SKILL_LEVEL();
  const SkillManager* pSkills = SkillManager::Instance();
  for (const auto* pList : {&SKILL_DATA->LIST_COMBO_A(), &SKILL_DATA->LIST_COMBO_B(), &SKILL_DATA->LIST_COMBO_C()}) {
    for (const std::string& strTemplateKey : *pList) {
      const SkillTemplate* pTemplate = pSkills->GetSkillTemplate(strTemplateKey);
      if (!pTemplate) continue;
      // The list was emptied above, so a hit here means the same template occurs again in the
      // combos; it must not get a second table.
      if (FactorTable* pTable = GetFactorTable(strTemplateKey)) {
        pTable->SetChange(nLevel, 0, 0, 0);
        continue;
      }
      const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(pTemplate->SHEET_NAME());
      if (!pSheet) continue;
      auto pTable = std::make_shared<FactorTable>(eFactorTableType::SKILL);
      pTable->AddSheet("SKILL_TEMPLATE", pSheet);
      pTable->SetChange(nLevel, 0, 0, 0);
      m_dicTemplateFactorTable.emplace_back(strTemplateKey, std::move(pTable));
    }
  }
}

std::shared_ptr<FactorTable> GameCharacterSkillData::GetFactorTablePtr(std::string_view strTemplateKey) const {
  for (const auto& [strKey, pTable] : m_dicTemplateFactorTable) {
    if (strKey == strTemplateKey) return pTable;
  }
  return nullptr;
}

FactorTable* GameCharacterSkillData::GetFactorTable(std::string_view strTemplateKey) const {
  // The raw pointer does not keep the table alive; RefreshFactorTable drops this skill's hold on
  // it. Use GetFactorTablePtr to hold on to one.
  return GetFactorTablePtr(strTemplateKey).get();
}

bool GameCharacterSkillData::IsDependencyStartSkill() const {
  return SKILL_DATA && SKILL_DATA->START_DEPENDENCY() == 1;
}

void GameCharacterSkillData::Apply(const std::string& strPrefix, CharacterFactorTable* pTarget) const {
  if (!pTarget) return;
  int32_t k = 0;
  for (const auto& [strTemplateKey, pTable] : m_dicTemplateFactorTable) {
    // The record's level may have changed since the table was built, so it is set again each time.
    pTable->SetChange(SKILL_LEVEL(), 0, 0, 0);
    // With the prefix "P_" the tables T1 and T2 become "P_0_T1" and "P_1_T2". _ApplyDependencies
    // rebuilds the same names for later removal, so the two must change together.
    const std::string strKey = strPrefix + std::to_string(k++) + "_" + strTemplateKey;
    // Removing first makes a repeated call replace the entry under this key.
    pTarget->RemoveSkillFactorTable(strKey);
    pTarget->AddSkillFactorTable(strKey, pTable);
  }
}

void GameCharacterSkillData::UseSkill(double dNow) {
  // A new use starts its combo from the beginning and restarts the cooldown.
  m_nComboCount = 0;
  m_dLastUseTime = dNow;
}

bool GameCharacterSkillData::IsAvailable(double dNow) const {
  if (!m_bLearned || m_bBlock || !SKILL_DATA) return false;
  // A record at level 0 blocks the skill, while no record at all does not.
  if (m_SkillInstanceData && m_SkillInstanceData->SKILL_LEVEL() == 0) return false;
  // A negative last-use time means no cooldown is running. Otherwise the end is exclusive: used at
  // 10 with COOLTIME 5, the skill is still refused at 15 and allowed just after.
  return m_dLastUseTime < 0 || m_dLastUseTime + SKILL_DATA->COOLTIME() < dNow;
}

bool GameCharacterSkillData::AVAILABLE() const { return IsAvailable(engine::World().Time()); }

// ---- skill lists ----

void GameCharacter::InitSkills(const SkillInstanceManager* pSkills) {
  // The selection points into the lists cleared below and would dangle if it were kept.
  m_pSelectSkill = nullptr;
  m_listNormalAttack.clear();
  m_listActiveSkill.clear();
  m_listDependencySkill.clear();
  if (!m_TemplateData) return;
  const SkillManager* pSkillManager = SkillManager::Instance();
  const int64_t lCharacterID = m_charInstanceData ? m_charInstanceData->UNIQUE_ID() : 0;
  // Gives null without a skill manager or a character record. Normal and active skills then work
  // at level 1, while _ApplyDependencies passes over dependency skills without a record.
  auto record = [&](const std::string& strKey) -> SkillInstanceData* {
    return pSkills && m_charInstanceData ? pSkills->GetSkill(lCharacterID, strKey) : nullptr;
  };
  m_listNormalAttack.reserve(m_TemplateData->LIST_NORMAL_ATTACK().size());
  m_listActiveSkill.reserve(m_TemplateData->LIST_SKILL().size());
  m_listDependencySkill.reserve(m_TemplateData->LIST_PASSIVE().size());
  for (const std::string& strKey : m_TemplateData->LIST_NORMAL_ATTACK()) {
    // A key without skill data is left out and the following ones move up, so an index means the
    // position in the built list, not in the template.
    if (const SkillData* pData = pSkillManager->GetSkillData(strKey)) AddNormalSkill(record(strKey), pData);
  }
  for (const std::string& strKey : m_TemplateData->LIST_SKILL()) {
    if (const SkillData* pData = pSkillManager->GetSkillData(strKey)) AddSkill(record(strKey), pData);
  }
  for (const std::string& strKey : m_TemplateData->LIST_PASSIVE()) {
    const SkillData* pData = pSkillManager->GetSkillData(strKey);
    if (pData && pData->SKILL_DATA_TYPE() != eSkillDataType::NORMAL) AddDependencySkill(record(strKey), pData);
  }
}

namespace {

void AppendSkill(std::vector<GameCharacterSkillData>& list, eGameCharacterSkillDataType eType,
                 SkillInstanceData* pRecord, const SkillData* pSkillData) {
  GameCharacterSkillData skill;
  skill.m_GameCharacterSkillDataType = eType;
  // The size before the append is the position the skill will have.
  skill.m_nSkillIndex = static_cast<int32_t>(list.size());
  skill.m_SkillInstanceData = pRecord;
  skill.SKILL_DATA = pSkillData;
  // Must follow the record and the skill data, since the tables are built from both.
  skill.RefreshFactorTable();
  // Growing the vector can move its elements, so pointers from the index getters or the current
  // selection do not survive an append past the reserved size.
  list.push_back(std::move(skill));
}

template <class T>
T* At(std::vector<T>& list, int32_t nIndex) {
  return nIndex >= 0 && nIndex < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(nIndex)] : nullptr;
}

}  // namespace

void GameCharacter::AddNormalSkill(SkillInstanceData* pRecord, const SkillData* pSkillData) {
  AppendSkill(m_listNormalAttack, eGameCharacterSkillDataType::NORMAL_ATTACK, pRecord, pSkillData);
}

void GameCharacter::AddSkill(SkillInstanceData* pRecord, const SkillData* pSkillData) {
  AppendSkill(m_listActiveSkill, eGameCharacterSkillDataType::ACTIVE, pRecord, pSkillData);
}

void GameCharacter::AddDependencySkill(SkillInstanceData* pRecord, const SkillData* pSkillData) {
  AppendSkill(m_listDependencySkill, eGameCharacterSkillDataType::DEPENDENCY, pRecord, pSkillData);
}

// Gives an existing skill its record and rebuilds its tables at the new level. It looks in the
// active and dependency lists.
void GameCharacter::SetSkillInstanceData(SkillInstanceData* pRecord) {
  if (!pRecord) return;
  const SkillData* pData = SkillManager::Instance()->GetSkillData(pRecord->SKILL_DATA_KEY());
  if (!pData) return;
  for (auto* pList : {&m_listActiveSkill, &m_listDependencySkill}) {
    for (GameCharacterSkillData& skill : *pList) {
      if (skill.SKILL_DATA != pData) continue;
      skill.m_SkillInstanceData = pRecord;
      skill.RefreshFactorTable();
      // Leaves only the inner loop: the first match in each of the two lists is updated.
      break;
    }
  }
}

void GameCharacter::ForgetSkillInstanceData(const SkillInstanceData* pRecord) {
  if (!pRecord) return;
  for (auto* pList : {&m_listNormalAttack, &m_listActiveSkill, &m_listDependencySkill}) {
    for (GameCharacterSkillData& skill : *pList) {
      // The record is compared by address and never read. The skill's tables stay, and its level
      // counts as 1 from now on.
      if (skill.m_SkillInstanceData == pRecord) skill.m_SkillInstanceData = nullptr;
    }
  }
}

const GameCharacterSkillData* GameCharacter::GetNormalAttack(int32_t nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int32_t>(m_listNormalAttack.size())) return nullptr;
  return &m_listNormalAttack[static_cast<size_t>(nIndex)];
}

GameCharacterSkillData* GameCharacter::GetNormalSkillByIndex(int32_t nIndex) { return At(m_listNormalAttack, nIndex); }
GameCharacterSkillData* GameCharacter::GetSkillByIndex(int32_t nIndex) { return At(m_listActiveSkill, nIndex); }
GameCharacterSkillData* GameCharacter::GetDependencySkill(int32_t nIndex) { return At(m_listDependencySkill, nIndex); }

int32_t GameCharacter::GetSkillIndex(const GameCharacterSkillData* pSkill) const {
  if (!pSkill) return -1;
  for (size_t i = 0; i < m_listActiveSkill.size(); ++i) {
    // Compares addresses, so a copy of a skill, or one from another list, gives -1.
    if (&m_listActiveSkill[i] == pSkill) return static_cast<int32_t>(i);
  }
  return -1;
}

// One number covers both lists: 2 selects the third normal attack, 1001 the second active skill. A
// value outside the list clears the selection.
void GameCharacter::SelectSkill(int32_t nValue) {
  std::vector<GameCharacterSkillData>& list = nValue < 1000 ? m_listNormalAttack : m_listActiveSkill;
  m_pSelectSkill = At(list, nValue < 1000 ? nValue : nValue - 1000);
}

// List order is the priority: the first active skill that is ready wins, whatever comes later.
GameCharacterSkillData* GameCharacter::GetAvailableSkill() {
  const double dNow = engine::World().Time();
  for (GameCharacterSkillData& skill : m_listActiveSkill) {
    if (skill.IsAvailable(dNow)) return &skill;
  }
  return nullptr;
}

bool GameCharacter::IsNftCharacter() const {
  if (!m_TemplateData) return false;
  const auto nType = static_cast<int32_t>(m_TemplateData->CHARACTER_TYPE());
  // A range test on the enum values: any type numbered between these two counts as well, so the
  // order of the enum matters here.
  return nType >= static_cast<int32_t>(eCharacterType::TOLVANE) &&
         nType <= static_cast<int32_t>(eCharacterType::VARNOK);
}

// ---- skill tables ----

namespace {

// Separate prefixes keep entries pushed during use apart from those pushed at the start, so
// popping one set leaves the other in place.
const std::string kActiveUse = "ACTIVE_USE_SKILL_";
const std::string kStart = "DEPENDENCY_START_SKILL";

}  // namespace

// Maps the first active skill to kind 1 and the second to kind 2, matching the number of a
// dependency's SKILL_DATA_TYPE. Others, normal attacks included, give 0, for which no dependency
// is applied.
int32_t GameCharacter::_TargetKind(const GameCharacterSkillData* pSkill) const {
  const int32_t nIndex = GetSkillIndex(pSkill);
  return nIndex == 0 ? 1 : nIndex == 1 ? 2 : 0;
}

// Adds the tables of the dependency skills of one kind to pTable. The flags are used in three
// ways: true and false take all of them, false and false leave out the start skills, true and true
// take the start skills alone. When pKeys is given it receives each key added, so the caller can
// note it.
void GameCharacter::_ApplyDependencies(int32_t nKind, const std::string& strPrefix, CharacterFactorTable* pTable,
                                       bool bStartIncluded, bool bStartOnly, std::vector<std::string>* pKeys) const {
  if (nKind == 0) return;
  for (size_t i = 0; i < m_listDependencySkill.size(); ++i) {
    const GameCharacterSkillData& dependency = m_listDependencySkill[i];
    // A dependency skill without a record has no effect, unlike an active skill, which falls back
    // to level 1.
    if (!dependency.SKILL_DATA || !dependency.m_SkillInstanceData) continue;
    if (static_cast<int32_t>(dependency.SKILL_DATA->SKILL_DATA_TYPE()) != nKind) continue;
    if (!bStartIncluded && dependency.IsDependencyStartSkill()) continue;
    if (bStartOnly && !dependency.IsDependencyStartSkill()) continue;
    // The position in the list is part of the key, so two dependencies that use the same template
    // do not overwrite each other.
    const std::string strDependencyPrefix = strPrefix + std::to_string(i) + "_";
    dependency.Apply(strDependencyPrefix, pTable);
    if (!pKeys) continue;
    int32_t k = 0;
    for (const auto& entry : dependency.DIC_TEMPLATE_FACTOR_TABLE()) {
      pKeys->push_back(strDependencyPrefix + std::to_string(k++) + "_" + entry.first);
    }
  }
}

void GameCharacter::_NoteKey(std::map<std::string, std::vector<std::string>, std::less<>>& dic,
                             const std::string& strSkill, const std::string& strKey) {
  std::vector<std::string>& list = dic[strSkill];
  // Pushing again without a pop in between must not list the same key twice.
  if (std::find(list.begin(), list.end(), strKey) == list.end()) list.push_back(strKey);
}

// Removes everything noted for the skill at once. Pushes are not counted, so a single pop undoes
// several.
void GameCharacter::_PopKeys(std::map<std::string, std::vector<std::string>, std::less<>>& dic,
                             const std::string& strSkill, CharacterFactorTable& table) {
  const auto it = dic.find(strSkill);
  if (it == dic.end()) return;
  for (const std::string& strKey : it->second) table.RemoveSkillFactorTable(strKey);
  dic.erase(it);
}

// Attaches the skill to this character's own table until PopFactor. The dependencies are added
// even if the skill has no table for the given template.
void GameCharacter::PushFactor(const GameCharacterSkillData* pSkill, std::string_view strTemplateKey) {
  if (!pSkill || !pSkill->SKILL_DATA) return;
  const std::string& strSkill = pSkill->SKILL_DATA->KEY();
  const std::string strPrefix = kActiveUse + strSkill + "_";
  if (const std::shared_ptr<FactorTable> pTable = pSkill->GetFactorTablePtr(strTemplateKey)) {
    pTable->SetChange(pSkill->SKILL_LEVEL(), 0, 0, 0);
    const std::string strKey = strPrefix + std::string(strTemplateKey);
    m_CharacterFactorTable.RemoveSkillFactorTable(strKey);
    m_CharacterFactorTable.AddSkillFactorTable(strKey, pTable);
    _NoteKey(m_dicActiveUseKey, strSkill, strKey);
  }
  std::vector<std::string> listKeys;
  _ApplyDependencies(_TargetKind(pSkill), strPrefix, &m_CharacterFactorTable, true, false, &listKeys);
  for (const std::string& strKey : listKeys) _NoteKey(m_dicActiveUseKey, strSkill, strKey);
}

// Fills a separate table, such as the one for a single hit, and leaves the owner's alone. No keys
// are noted, so PopFactor cannot undo it; the caller has to clear the table. Start skills are left
// out.
void GameCharacter::PushFactor(CharacterFactorTable* pTable, GameCharacter* pOwner,
                               const GameCharacterSkillData* pSkill, std::string_view strTemplateKey) {
  if (!pTable || !pOwner || !pSkill || !pSkill->SKILL_DATA) return;
  const std::string strPrefix = kActiveUse + pSkill->SKILL_DATA->KEY() + "_";
  if (const std::shared_ptr<FactorTable> pTemplateTable = pSkill->GetFactorTablePtr(strTemplateKey)) {
    const std::string strKey = strPrefix + std::string(strTemplateKey);
    pTable->RemoveSkillFactorTable(strKey);
    pTable->AddSkillFactorTable(strKey, pTemplateTable);
  }
  int32_t nKind = 0;
  if (pSkill->m_GameCharacterSkillDataType == eGameCharacterSkillDataType::ACTIVE) {
    // Reads the kind from the stored type and index instead of the address, so it also works for a
    // copied skill.
    nKind = pSkill->m_nSkillIndex == 0 ? 1 : pSkill->m_nSkillIndex == 1 ? 2 : 0;
  }
  pOwner->_ApplyDependencies(nKind, strPrefix, pTable, false, false, nullptr);
}

// Puts the owner's skill and dependencies on the target's table. The keys are noted on the target,
// so it is the target's PopFactor that removes them.
void GameCharacter::PushFactor(GameCharacter* pOwner, GameCharacter* pTarget, const GameCharacterSkillData* pSkill,
                               std::string_view strTemplateKey) {
  if (!pOwner || !pTarget || !pSkill || !pSkill->SKILL_DATA) return;
  const std::string& strSkill = pSkill->SKILL_DATA->KEY();
  const std::string strPrefix = kActiveUse + strSkill + "_";
  CharacterFactorTable& table = pTarget->m_CharacterFactorTable;
  if (const std::shared_ptr<FactorTable> pTemplateTable = pSkill->GetFactorTablePtr(strTemplateKey)) {
    const std::string strKey = strPrefix + std::string(strTemplateKey);
    // The key names the skill and template, not the caster, so the same skill from a second caster
    // replaces this entry.
    table.RemoveSkillFactorTable(strKey);
    table.AddSkillFactorTable(strKey, pTemplateTable);
    pTarget->_NoteKey(pTarget->m_dicActiveUseKey, strSkill, strKey);
  }
  std::vector<std::string> listKeys;
  pOwner->_ApplyDependencies(pOwner->_TargetKind(pSkill), strPrefix, &table, true, false, &listKeys);
  for (const std::string& strKey : listKeys) pTarget->_NoteKey(pTarget->m_dicActiveUseKey, strSkill, strKey);
}

void GameCharacter::PopFactor(const GameCharacterSkillData* pSkill) {
  if (!pSkill || !pSkill->SKILL_DATA) return;
  _PopKeys(m_dicActiveUseKey, pSkill->SKILL_DATA->KEY(), m_CharacterFactorTable);
}

// Attaches only the start dependencies, noted in a map of their own, so they last until
// PopStartFactor even if PopFactor runs first.
void GameCharacter::PushStartFactor(const GameCharacterSkillData* pSkill) {
  if (!pSkill || !pSkill->SKILL_DATA) return;
  const std::string& strSkill = pSkill->SKILL_DATA->KEY();
  std::vector<std::string> listKeys;
  _ApplyDependencies(_TargetKind(pSkill), kStart + strSkill + "_", &m_CharacterFactorTable, true, true, &listKeys);
  for (const std::string& strKey : listKeys) _NoteKey(m_dicStartKey, strSkill, strKey);
}

void GameCharacter::PopStartFactor(const GameCharacterSkillData* pSkill) {
  if (!pSkill || !pSkill->SKILL_DATA) return;
  _PopKeys(m_dicStartKey, pSkill->SKILL_DATA->KEY(), m_CharacterFactorTable);
}

float GameCharacter::ATTACK_SPEED() {
  return static_cast<float>(m_CharacterFactorTable.GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true));
}

float GameCharacter::MOVE_SPEED() {
  return static_cast<float>(m_CharacterFactorTable.GetCalcFactorData(eCalcStatType::MOVE_SPEED, true));
}

std::any GameCharacter::GetData(std::string_view strKey, const ObjectArgs& args) {
  // Without an observer the result is an empty std::any, so the caller must check it before
  // casting.
  return m_Observer ? m_Observer->GetData(strKey, args) : std::any();
}

void GameCharacter::ThrowEventObject(std::string_view strKey, const ObjectArgs& args) {
  if (m_Observer) m_Observer->ThrowEventObject(strKey, args);
}

void GameCharacter::ThrowEventInt(std::string_view strKey, int32_t nValue) {
  if (m_Observer) m_Observer->ThrowEventInt(strKey, nValue);
}

engine::Transform* GameCharacter::GetChild(std::string_view strName) const {
  const BaseObject* pObserver = OBSERVER_COMPONENT();
  // Null can mean either no observer or no such child; DotSkill tries "Root" in both cases.
  return pObserver ? pObserver->GetChild(strName) : nullptr;
}
