#include "battle/CharacterManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/TableLog.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"

namespace {

// Halves to even; a sum out of int range (damaged data) saturates instead of overflowing.
int32_t RoundToLevel(double dValue) {
  const double dRounded = std::nearbyint(dValue);
  if (!(dRounded > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (dRounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(dRounded);
}

}  // namespace

void CharacterManager::InitData() {
  LoadDataFile(VornaString::CHARACTER_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterTemplate));
  LoadDataFile(VornaString::CHARACTER_INFO_TABLE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterInfoTable));
  LoadDataFile(VornaString::CHARACTER_SOUL_TABLE,
               DataFileLoaderFunc::Bind(this, &CharacterManager::_LoadCharacterSoulTable));
  if (!m_updateCharacter) m_updateCharacter = StartRoutine(UpdateCharacter());
}

void CharacterManager::_AddCharEffectLoad(const std::string& strName,
                                          std::shared_ptr<assets::AsyncOperation> operation) {
  if (!operation || IsCharEffectLoaded(strName) || IsCharEffectLoading(strName)) return;
  m_dicCharEffectLoad.emplace(strName, std::move(operation));
}

engine::Routine CharacterManager::UpdateCharacter() {
  while (true) {
    co_await engine::WaitRealSeconds{kCharEffectPollSeconds};
    _UpdateCharEffectLoad();
  }
}

void CharacterManager::_UpdateCharEffectLoad() {
  for (auto it = m_dicCharEffectLoad.begin(); it != m_dicCharEffectLoad.end();) {
    if (!it->second->IsDone()) {
      ++it;
      continue;
    }
    m_setLoadedCharEffect.insert(it->first);
    it = m_dicCharEffectLoad.erase(it);
  }
}

void CharacterManager::_LoadCharacterTemplate(const std::string& strText) {
  constexpr std::string_view strTable = VornaString::CHARACTER_TEMPLATE;
  const json::NodePtr root = ParseTableRoot(strText, strTable);
  if (!root) return;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet->IsObject()) {
      LogTableError(strTable, strSheet, "sheet is not an object; skipped");
      continue;
    }
    m_dicTemplateData.Reserve(m_dicTemplateData.Size() + sheet->Size());
    for (const auto& [strKey, node] : sheet->Members()) {
      if (!node->IsObject()) {
        LogTableError(strTable, strKey, "template is not an object; skipped");
        continue;
      }
      if (m_dicTemplateData.Contains(strKey)) {
        LogTableError(strTable, strKey, "listed twice; the first row is kept");
        continue;
      }
      auto pTemplate = std::make_unique<CharacterTemplateData>(strKey, node);
      if (IsHeroType(pTemplate->CHARACTER_TYPE())) m_listDarkmageDeathTemplateData.push_back(pTemplate.get());
      m_dicTemplateData.Add(strKey, std::move(pTemplate));
    }
  }
}

namespace {

// Both per-character tables are objects of character key -> array of rows.
template <class Table, class Dictionary, class Fill>
void LoadRowsByCharacter(const std::string& strText, std::string_view strTable, Dictionary& dic, Fill fnFill) {
  const json::NodePtr root = ParseTableRoot(strText, strTable);
  if (!root) return;
  for (const auto& [strKey, rows] : root->Members()) {
    if (!rows->IsArray()) {
      LogTableError(strTable, strKey, "rows are not an array; skipped");
      continue;
    }
    if (dic.Contains(strKey)) {
      LogTableError(strTable, strKey, "listed twice; the first row is kept");
      continue;
    }
    auto pTable = std::make_unique<Table>();
    fnFill(*pTable, strKey, rows);
    dic.Add(strKey, std::move(pTable));
  }
}

}  // namespace

void CharacterManager::_LoadCharacterInfoTable(const std::string& strText) {
  LoadRowsByCharacter<CharacterInfoTable>(strText, VornaString::CHARACTER_INFO_TABLE, m_dicCharacterInfoTable,
                                          [](CharacterInfoTable& table, const std::string& strKey,
                                             const json::NodePtr& rows) { table.Parse(strKey, rows); });
}

void CharacterManager::_LoadCharacterSoulTable(const std::string& strText) {
  LoadRowsByCharacter<CharacterSoulTable>(strText, VornaString::CHARACTER_SOUL_TABLE, m_dicCharacterSoulTable,
                                          [](CharacterSoulTable& table, const std::string& strKey,
                                             const json::NodePtr& rows) { table.LoadData(strKey, rows); });
}

const CharacterTemplateData* CharacterManager::GetTemplate(std::string_view strTemplateKey) const {
  if (strTemplateKey.empty()) return nullptr;
  const auto* ppTemplate = m_dicTemplateData.Find(strTemplateKey);
  return ppTemplate ? ppTemplate->get() : nullptr;
}

const CharacterTemplateData* CharacterManager::GetDarkmageOrDeathTemplate(eCharacterType eType) const {
  for (const CharacterTemplateData* pTemplate : m_listDarkmageDeathTemplateData) {
    if (pTemplate->CHARACTER_TYPE() == eType) return pTemplate;
  }
  return nullptr;
}

const std::vector<const CharacterTemplateData*>* CharacterManager::GetListDeathTemplate() const {
  return m_listDarkmageDeathTemplateData.empty() ? nullptr : &m_listDarkmageDeathTemplateData;
}

std::vector<std::string> CharacterManager::listTemplateKeys() const {
  std::vector<std::string> listKeys;
  listKeys.reserve(m_dicTemplateData.Size());
  for (const auto& entry : m_dicTemplateData) listKeys.push_back(entry.first);
  return listKeys;
}

const CharacterInfoTable* CharacterManager::GetCharacterInfoTable(std::string_view strCharacterTID) const {
  if (strCharacterTID.empty()) return nullptr;
  const auto* ppInfo = m_dicCharacterInfoTable.Find(strCharacterTID);
  return ppInfo ? ppInfo->get() : nullptr;
}

const CharacterSoulTable* CharacterManager::GetCharacterSoulTable(std::string_view strCharacterTID) const {
  if (strCharacterTID.empty()) return nullptr;
  const auto* ppSoul = m_dicCharacterSoulTable.Find(strCharacterTID);
  return ppSoul ? ppSoul->get() : nullptr;
}

std::string CharacterManager::GetTargetSoulCharacterTKey(std::string_view strItemKey) const {
  for (const auto& [strKey, pSoul] : m_dicCharacterSoulTable) {
    for (const stCharacterSoulInfo& info : pSoul->LIST_INFO()) {
      if (info.IsVaild(strItemKey)) return strKey;
    }
  }
  return {};
}

// ---- registry ----

GameCharacter* CharacterManager::AddCharacter(CharacterInstanceData* pRecord, std::string_view strTemplateKey,
                                              eTeamType eTeam, double dDefaultHPPer) {
  const CharacterTemplateData* pTemplate = GetTemplate(strTemplateKey);
  if (!pTemplate) return nullptr;
  auto pCharacter = std::make_unique<GameCharacter>();
  GameCharacter* pRaw = pCharacter.get();
  pRaw->CHARACTER_INSTANCE_DATA(pRecord);
  pRaw->SetTemplate(pTemplate);
  pRaw->Refresh(0);
  pRaw->TEAM_TYPE(eTeam);
  m_listCharacter.push_back(std::move(pCharacter));
  if (eTeam == eTeamType::TEAM_1) m_listMyTeamCharacter.push_back(pRaw);
  // Monsters' stage levels, the skills and the owned-item tables join here as the stage run,
  // the skills and the items come.
  pRaw->CHARACTER_FACTOR().InitHP(dDefaultHPPer);
  RefreshTeamStat(eTeam);
  pRaw->CHARACTER_FACTOR().RefreshSkillFactor();
  return pRaw;
}

void CharacterManager::RemoveCharacter(const GameCharacter* pCharacter) {
  if (!pCharacter) return;
  const auto it = std::find_if(m_listCharacter.begin(), m_listCharacter.end(),
                               [pCharacter](const auto& pEntry) { return pEntry.get() == pCharacter; });
  if (it == m_listCharacter.end()) return;
  const eTeamType eTeam = pCharacter->TEAM_TYPE();
  std::erase(m_listMyTeamCharacter, pCharacter);
  m_listCharacter.erase(it);
  RefreshTeamStat(eTeam);
}

bool CharacterManager::HasCharacter(const GameCharacter* pCharacter) const {
  return pCharacter && std::any_of(m_listCharacter.begin(), m_listCharacter.end(),
                                   [pCharacter](const auto& pEntry) { return pEntry.get() == pCharacter; });
}

GameCharacter* CharacterManager::GetGameCharacter(eCharacterType eType) const {
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pTemplate && pTemplate->CHARACTER_TYPE() == eType) return pCharacter.get();
  }
  return nullptr;
}

GameCharacter* CharacterManager::GetDarkMageCharacter(eTeamType eTeam) const {
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    if (pCharacter->TEAM_TYPE() == eTeam && pTemplate && pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE) {
      return pCharacter.get();
    }
  }
  return nullptr;
}

// ---- team stat tables ----

FactorTable* CharacterManager::GetTeamStat(eTeamType eTeam) {
  if (eTeam == eTeamType::TEAM_2) return nullptr;
  TeamFactorTableData& data = dicTeamFactorTable[eTeam];  // a new entry starts marked
  FactorTable& table = *data.TEAM_FACTOR_TABLE;
  if (data.REFRESH && !data.LOCK_STAT) {
    data.REFRESH = false;
    _RebuildTeamStat(eTeam, table);
  }
  return &table;
}

FactorTable* CharacterManager::GetTeamStat(const GameCharacter* pCharacter) {
  return pCharacter ? GetTeamStat(pCharacter->TEAM_TYPE()) : nullptr;
}

std::vector<GameCharacter*> CharacterManager::_GetTeamMembers(eTeamType eTeam) const {
  std::vector<GameCharacter*> listMembers;
  for (const auto& pCharacter : m_listCharacter) {
    const CharacterTemplateData* pTemplate = pCharacter->CHARACTER_TEMPLATE();
    const bool bMember = eTeam == eTeamType::OTHER
                             ? pCharacter->TEAM_TYPE() == eTeamType::OTHER ||
                                   (pTemplate && static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) > 49)
                             : pCharacter->TEAM_TYPE() == eTeam;
    if (bMember) listMembers.push_back(pCharacter.get());
  }
  return listMembers;
}

void CharacterManager::_RebuildTeamStat(eTeamType eTeam, FactorTable& table) {
  table.InitData();
  // Gathered first: healing a member below may rebuild another side's table, never this list.
  const std::vector<GameCharacter*> listMembers = _GetTeamMembers(eTeam);
  for (GameCharacter* pMember : listMembers) {
    pMember->CHARACTER_FACTOR().CompleteRefreshTeamStat();
    pMember->CHARACTER_FACTOR().ExportTeamStat(table);
  }
  const int32_t nLevelAdd = RoundToLevel(table.GetFactorData(eStatType::CONTENT_TEAM_LEVEL_ADD));
  for (GameCharacter* pMember : listMembers) {
    pMember->CHARACTER_FACTOR().IncreaseCurrentHP(0);
    pMember->Refresh(nLevelAdd);
  }
}

void CharacterManager::RefreshTeamStat(eTeamType eTeam) {
  const auto it = dicTeamFactorTable.find(eTeam);
  if (it != dicTeamFactorTable.end()) it->second.REFRESH = true;
}

void CharacterManager::RefreshAllTeamStat() {
  for (auto& [eTeam, data] : dicTeamFactorTable) data.REFRESH = true;
}

FactorTable* CharacterManager::GetTeamStatSimulation(eTeamType eTeam, eItemStorageType eStorageType,
                                                     double dCacheSeconds) {
  if (eTeam == eTeamType::TEAM_2) return nullptr;
  stSimulationTeamFactorTable& data = m_dicSimulationTeamFactorTable[{eTeam, eStorageType}];
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  const double dSpanTicks = dCacheSeconds * static_cast<double>(DateTime::kTicksPerSecond);
  // A clock set back by a server answer counts as expired, not as years of validity.
  const bool bFresh =
      data.BUILT && lNow >= data.BUILD_TICKS && static_cast<double>(lNow - data.BUILD_TICKS) < dSpanTicks;
  FactorTable& table = *data.TEAM_FACTOR_TABLE;
  if (bFresh) return &table;
  table.InitData();
  for (GameCharacter* pMember : _GetTeamMembers(eTeam)) {
    // A private copy: exporting it must not clear the member's own marks or touch its HP.
    // Swapping in the set's weapon and pet sheet needs the equipment records of the member,
    // which the characters do not carry yet; until then every set simulates the current one.
    const std::unique_ptr<CharacterFactorTable> pClone = pMember->CHARACTER_FACTOR().Clone();
    pClone->ExportTeamStat(table);
  }
  data.BUILD_TICKS = lNow;
  data.BUILT = true;
  return &table;
}

// ---- combat power ----

double CharacterManager::GetCalcTotalCombat() {
  double dTotal = 0;
  // A copy: reading a value may rebuild a team table, which refreshes the members.
  const std::vector<GameCharacter*> listTeam = m_listMyTeamCharacter;
  for (GameCharacter* pCharacter : listTeam) {
    if (pCharacter) dTotal += pCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::COMBAT, true);
  }
  return dTotal;
}

double CharacterManager::GetCalcSimulationTotalCombat(eItemStorageType eStorageType) {
  double dTotal = 0;
  const std::vector<GameCharacter*> listTeam = m_listMyTeamCharacter;
  for (GameCharacter* pCharacter : listTeam) {
    if (pCharacter) {
      dTotal += pCharacter->CHARACTER_FACTOR().GetCalcSimulationFactorData(eCalcStatType::COMBAT, eStorageType, true);
    }
  }
  return dTotal;
}

GameCharacter* CharacterManager::GetSearchEnemy(const GameCharacter* pSelf, float fRadius) const {
  return _SearchEnemy(pSelf, fRadius, false);
}

GameCharacter* CharacterManager::GetSearchEnemyRear(const GameCharacter* pSelf, float fRadius) const {
  return _SearchEnemy(pSelf, fRadius, true);
}

GameCharacter* CharacterManager::_SearchEnemy(const GameCharacter* pSelf, float fRadius, bool bRear) const {
  const engine::Transform* pSelfTransform = pSelf ? pSelf->SelfTransform() : nullptr;
  if (!pSelfTransform) return nullptr;
  const float fSelfX = pSelfTransform->Position().x;
  GameCharacter* pFound = nullptr;
  float fFoundDistance = 0;
  for (const auto& pCharacter : m_listCharacter) {
    if (pCharacter.get() == pSelf || pCharacter->TEAM_TYPE() == pSelf->TEAM_TYPE()) continue;
    if (pCharacter->DESTROY_CHARACTER() || pCharacter->OBJECT_STATE() == eBaseObjectState::STATE_DIE) continue;
    const engine::Transform* pTransform = pCharacter->SelfTransform();
    if (!pTransform) continue;
    const float fDistance = std::fabs(pTransform->Position().x - fSelfX);
    if (fDistance > fRadius) continue;
    // Ties keep the first registered.
    if (!pFound || (bRear ? fDistance > fFoundDistance : fDistance < fFoundDistance)) {
      pFound = pCharacter.get();
      fFoundDistance = fDistance;
    }
  }
  return pFound;
}
