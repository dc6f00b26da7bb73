#include "data/CharacterFactorTable.h"

#include <cmath>

#include "core/VornaGlobal.h"
#include "data/CharacterTemplateData.h"

namespace {

// Whole percentages are applied with single-precision 0.01 widened to double, as the data was tuned.
constexpr double kPercent = static_cast<double>(0.01f);

// Halves to even, at VornaGlobal::NUMBER_PLACE decimals.
double RoundPlace(double dValue) {
  constexpr double dScale = 1000.0;
  static_assert(VornaGlobal::NUMBER_PLACE == 3);
  return std::nearbyint(dValue * dScale) / dScale;
}

}  // namespace

CharacterFactorTable::CharacterFactorTable(bool bTargetCharacterUpdate)
    : m_bTargetCharacterUpdate(bTargetCharacterUpdate) {}

// ---- item and skill tables ----

void CharacterFactorTable::_Put(TableList& list, const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  for (auto& [strEntryKey, pEntry] : list) {
    if (strEntryKey == strKey) {
      pEntry = std::move(pTable);
      return;
    }
  }
  list.emplace_back(strKey, std::move(pTable));
}

bool CharacterFactorTable::_RemoveContaining(TableList& list, std::string_view strText) {
  return std::erase_if(list, [strText](const auto& entry) { return entry.first.find(strText) != std::string::npos; }) > 0;
}

void CharacterFactorTable::AddItemFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  _Put(m_listItemFactorTable, strKey, std::move(pTable));
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveItemFactorTable(std::string_view strKey) {
  std::erase_if(m_listItemFactorTable, [strKey](const auto& entry) { return entry.first == strKey; });
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveItemFactorTablePrefix(std::string_view strText) {
  if (!_RemoveContaining(m_listItemFactorTable, strText)) return;
  m_bRefreshItemFactor = true;
  m_bRefreshTeamStat = true;
}

const FactorTable* CharacterFactorTable::GetItemFactorTable(std::string_view strKey) const {
  for (const auto& [strEntryKey, pEntry] : m_listItemFactorTable) {
    if (strEntryKey == strKey) return pEntry.get();
  }
  return nullptr;
}

void CharacterFactorTable::AddSkillFactorTable(const std::string& strKey, std::shared_ptr<FactorTable> pTable) {
  _Put(m_listSkillFactorTable, strKey, std::move(pTable));
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveSkillFactorTable(std::string_view strKey) {
  if (std::erase_if(m_listSkillFactorTable, [strKey](const auto& entry) { return entry.first == strKey; }) == 0) return;
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

void CharacterFactorTable::RemoveSkillFactorTablePrefix(std::string_view strText) {
  if (!_RemoveContaining(m_listSkillFactorTable, strText)) return;
  m_bRefreshSkillFactor = true;
  m_bRefreshTeamStat = true;
}

bool CharacterFactorTable::HasSkillFactorTable(std::string_view strKey) const {
  return !strKey.empty() && GetSkillFactorTable(strKey) != nullptr;
}

FactorTable* CharacterFactorTable::GetSkillFactorTable(std::string_view strKey) const {
  for (const auto& [strEntryKey, pEntry] : m_listSkillFactorTable) {
    if (strEntryKey == strKey) return pEntry.get();
  }
  return nullptr;
}

void CharacterFactorTable::ClearFactorTable() {
  m_pCharFactorTable.reset();
  m_listItemFactorTable.clear();
  m_listSkillFactorTable.clear();
}

// ---- reads ----

double CharacterFactorTable::GetCharacterFactorData(eStatType eStat) const {
  return m_pCharFactorTable ? m_pCharFactorTable->GetSheetStatData(eStat, m_nLevel, m_nEnhance, m_nRank, 0) : 0.0;
}

double CharacterFactorTable::GetSeedFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetSeedStat(eStat) : 0.0;
}

float CharacterFactorTable::GetStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetStatPer(eStat) : 0.f;
}

float CharacterFactorTable::GetEnhanceStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetEnhanceStatPer(eStat) : 0.f;
}

float CharacterFactorTable::GetRankStatPerFactorData(eStatType eStat) const {
  const BaseStatSheet* pSheet = m_pCharFactorTable ? m_pCharFactorTable->GetSheet(FactorTable::CHAR_SHEET) : nullptr;
  return pSheet ? pSheet->GetRankStatPer(eStat) : 0.f;
}

double CharacterFactorTable::GetItemAndSkillFactorData(eStatType eStat) {
  _RefreshTotalFactor();
  return m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
}

void CharacterFactorTable::_RefreshTotalFactor() {
  if (!m_bRefreshItemFactor && !m_bRefreshSkillFactor) return;
  if (m_bRefreshItemFactor) {
    m_ItemTotalFactorTable.Clear();
    for (const auto& [strKey, pTable] : m_listItemFactorTable) {
      if (pTable) m_ItemTotalFactorTable.CopyFactorData(*pTable);
    }
    m_bRefreshItemFactor = false;
  }
  if (m_bRefreshSkillFactor) {
    m_SkillTotalFactorTable.Clear();
    for (const auto& [strKey, pTable] : m_listSkillFactorTable) {
      if (pTable) m_SkillTotalFactorTable.CopyFactorData(*pTable);
    }
    if (m_pTargetCharacter) {
      if (const std::shared_ptr<FactorTable> pBuff = m_pTargetCharacter->GetBuffFactorTable()) {
        m_SkillTotalFactorTable.CopyFactorData(*pBuff);
      }
    }
    m_bRefreshSkillFactor = false;
  }
  m_ItemAndSkillTotalFactorTable.Clear();
  m_ItemAndSkillTotalFactorTable.CopyFactorData(m_bFixedValues ? m_FixedFactorTable : m_ItemTotalFactorTable);
  m_ItemAndSkillTotalFactorTable.CopyFactorData(m_SkillTotalFactorTable);
}

void CharacterFactorTable::_RefreshTeamStat() {
  if (!m_bRefreshTeamStat) return;
  if (m_pTargetCharacter) m_pTargetCharacter->RefreshTeamStat();
  m_bRefreshTeamStat = false;
}

double CharacterFactorTable::_CalcStatHP(bool bTeamStat, CharacterFactorTable* pAdditional) {
  _RefreshTotalFactor();
  _RefreshTeamStat();
  const double dSheetHP = GetCharacterFactorData(eStatType::HP);
  double dPercent = GetItemAndSkillFactorData(eStatType::HP_PER);
  if (bTeamStat && m_pTargetCharacter) {
    if (const FactorTable* pTeam = m_pTargetCharacter->GetTeamStat()) dPercent += pTeam->GetFactorData(eStatType::TEAM_HP_PER);
  }
  if (pAdditional) dPercent += pAdditional->GetItemAndSkillFactorData(eStatType::HP_PER);
  const float fBase = 1.f + GetStatPerFactorData(eStatType::HP);
  return dSheetHP * std::pow(static_cast<double>(fBase), dPercent * kPercent);
}

// ---- HP ----

void CharacterFactorTable::InitHP(double dFraction) {
  m_dCurrentHPPer = dFraction;
  if (m_pTargetCharacter) m_pTargetCharacter->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);
  RefreshDelegate();
}

void CharacterFactorTable::IncreaseCurrentHP(double dAmount) {
  if (!m_bTargetCharacterUpdate) return;
  _ChangeHP(dAmount);
}

void CharacterFactorTable::DecreaseCurrentHP(double dAmount) { _ChangeHP(-dAmount); }

void CharacterFactorTable::_ChangeHP(double dAmount) {
  // Maximum HP first: reading it may rebuild the team table, which re-clamps this fraction.
  const double dMaxHP = _CalcStatHP(true, nullptr);
  double dHP = RoundPlace(dMaxHP * m_dCurrentHPPer) + dAmount;
  if (dHP <= 0) dHP = 0;
  if (dHP > dMaxHP) dHP = dMaxHP;
  if (dHP == 0) {
    if (m_pTargetCharacter) m_pTargetCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
    m_dCurrentHPPer = 0;
  } else {
    m_dCurrentHPPer = dMaxHP == 0 ? 0.0 : dHP / dMaxHP;
  }
  RefreshDelegate();
}

// ---- team stats ----

void CharacterFactorTable::ExportTeamStat(FactorTable& table) {
  if (m_pCharFactorTable) m_pCharFactorTable->SetChange(m_nLevel, m_nEnhance, m_nRank, 0);
  _RefreshTotalFactor();
  const CharacterTemplateData* pTemplate = m_pTargetCharacter ? m_pTargetCharacter->CHARACTER_TEMPLATE() : nullptr;
  const bool bOnlyItemAndSkill = !pTemplate || IsHeroType(pTemplate->CHARACTER_TYPE());
  for (int32_t n = TEAM_STAT_FIRST; n <= TEAM_STAT_LAST; ++n) {
    const auto eStat = static_cast<eStatType>(n);
    double dValue = m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
    if (!bOnlyItemAndSkill && m_pCharFactorTable) dValue += m_pCharFactorTable->GetFactorData(eStat);
    if (dValue != 0) table.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  }
}

void CharacterFactorTable::ExportExcludeTeamStat(FactorTable& table) {
  _RefreshTotalFactor();
  const auto Export = [&](eStatType eStat) {
    const double dValue = m_ItemAndSkillTotalFactorTable.GetFactorData(eStat);
    if (dValue != 0) table.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  };
  for (int32_t n = 0; n < TEAM_STAT_FIRST; ++n) Export(static_cast<eStatType>(n));
  Export(eStatType::PVP_ATTACK_PER);
  Export(eStatType::PVP_HP_PER);
}

void CharacterFactorTable::SetDicStat(const std::map<std::string, double>* pDicStat) {
  if (!pDicStat) return;
  m_FixedFactorTable.Clear();
  for (const auto& [strName, dValue] : *pDicStat) {
    eStatType eStat{};
    if (TryParseStatType(strName, eStat)) m_FixedFactorTable.IncreaseData(eStat, dValue, eStatFormulaType::PLUS);
  }
  m_bFixedValues = true;
}

std::unique_ptr<CharacterFactorTable> CharacterFactorTable::Clone() const {
  auto pClone = std::make_unique<CharacterFactorTable>(false);
  pClone->m_pTargetCharacter = m_pTargetCharacter;
  pClone->m_nLevel = m_nLevel;
  pClone->m_nEnhance = m_nEnhance;
  pClone->m_nRank = m_nRank;
  if (m_pCharFactorTable) pClone->m_pCharFactorTable = std::shared_ptr<FactorTable>(m_pCharFactorTable->Clone());
  pClone->m_listItemFactorTable = m_listItemFactorTable;
  pClone->m_listSkillFactorTable = m_listSkillFactorTable;
  pClone->m_bRefreshItemFactor = true;
  pClone->m_bRefreshSkillFactor = true;
  pClone->m_bRefreshTeamStat = true;
  return pClone;
}
