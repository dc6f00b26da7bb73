/*
 * Fills a player summary from one of two sources, the live user or a JSON object, and writes it
 * back as JSON in a short or a full form. Both Parse forms empty the stat and statistics lists
 * before filling them, so values of an earlier player do not mix in. They differ on total combat
 * power: the user form replaces it, the JSON form only raises it.
 */
#include "social/AccountData.h"

#include "battle/GameCharacter.h"
#include "core/VornaString.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"

namespace {

// The statistics a summary carries; the counters from 100 up stay private.
constexpr int32_t kInfoFirst = static_cast<int32_t>(eInfoDataType::INFO_MAX_STAGE);
// Both ends are included. Parse walks each integer between them, so a new statistic numbered
// inside this range joins the summary without further change.
constexpr int32_t kInfoLast = static_cast<int32_t>(eInfoDataType::INFO_MAX_WRAITH_TOWER);

// The object must not be null; the JSON Parse checks that before its first lookup.
const json::Node* Member(const json::NodePtr& dicObject, std::string_view strKey) { return dicObject->Find(strKey); }

std::string TextMember(const json::NodePtr& dicObject, std::string_view strKey) {
  const json::Node* pNode = Member(dicObject, strKey);
  return pNode && pNode->IsString() ? pNode->AsString() : std::string();
}

}  // namespace

// Keeps one entry per type: a repeated type overwrites its value in place, and a new one goes to
// the end, so the order of first insertion is kept.
void AccountData::_SetInfo(eInfoDataType eType, double dValue) {
  for (auto& entry : m_dicInfoDataValue) {
    if (entry.first == eType) {
      entry.second = dValue;
      return;
    }
  }
  m_dicInfoDataValue.emplace_back(eType, dValue);
}

void AccountData::Parse(UserData* pUserData, const FactorTable* pTeamFactorTable, GameCharacter* pDarkMage,
                        double dTotalCombat) {
  if (!pUserData) return;
  m_strNickName = pUserData->USER_INSTANCE().NICK_NAME();
  m_strPortrait = pUserData->USER_INSTANCE().SELECT_PORTRAIT_TKEY();
  m_nAccountLevel = pUserData->GetAccountLevel();
  m_dTotalCombat = dTotalCombat;
  m_dicInfoDataValue.clear();
  m_dicCalcStatValue.clear();
  m_dicStatValue.Clear();

  if (const auto* pInfo = pUserData->GetManager<InfoInstanceManager>()) {
    for (int32_t n = kInfoFirst; n <= kInfoLast; ++n) {
      const double dValue = pInfo->GetInstanceDataValue(static_cast<eInfoDataType>(n));
      // Zero statistics are left out, so a type absent from the list can be read as 0.
      if (dValue != 0) _SetInfo(static_cast<eInfoDataType>(n), dValue);
    }
  }
  // The mimic rate is the Dark Mage's own, team stats included; a team without one has none.
  const double dMimicRate =
      pDarkMage ? pDarkMage->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::MIMIC_ENCOUNTER_PER, true) : 0;
  for (int32_t n = TEAM_STAT_FIRST; n <= TEAM_STAT_LAST; ++n) {
    const auto eStat = static_cast<eStatType>(n);
    if (eStat == eStatType::MIMIC_ENCOUNTER_RATE_PER) {
      // Handed over even when it is 0, while the other stats are skipped at 0. The continue keeps
      // the team table's own value for this stat out of the summary.
      m_dicStatValue.Set(eStat, dMimicRate);
      continue;
    }
    const double dValue = pTeamFactorTable ? pTeamFactorTable->GetFactorData(eStat) : 0;
    if (dValue != 0) m_dicStatValue.Set(eStat, dValue);
  }
}

void AccountData::Parse(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return;
  m_strNickName = TextMember(dicObject, VornaString::NICK_NAME);
  m_strPortrait = TextMember(dicObject, VornaString::PORTRAIT);
  const json::Node* pLevel = Member(dicObject, VornaString::ACCOUNT_LEVEL);
  // A missing or non-numeric level becomes 0, not the 1 of a new or cleared summary.
  m_nAccountLevel = pLevel && pLevel->IsNumber() ? pLevel->AsInt() : 0;
  const json::Node* pCombat = Member(dicObject, VornaString::TOTAL_COMBAT);
  // With 500 held, a record of 300 leaves 500 and one of 800 raises it to 800. Reusing this object
  // for another player therefore needs Clear first.
  if (pCombat && pCombat->IsNumber() && pCombat->AsDouble() > m_dTotalCombat) m_dTotalCombat = pCombat->AsDouble();
  m_dicStatValue.Clear();
  m_dicInfoDataValue.clear();
  m_dicCalcStatValue.clear();
  if (const json::Node* pStat = Member(dicObject, VornaString::STAT); pStat && pStat->IsObject()) {
    for (const auto& [strKey, value] : pStat->Members()) {
      eStatType eStat{};
      // Names that match no known stat and values that are not numbers are skipped one by one; the
      // rest of the object is still read.
      if (value && value->IsNumber() && TryParseStatType(strKey, eStat)) m_dicStatValue.Set(eStat, value->AsDouble());
    }
  }
  if (const json::Node* pInfo = Member(dicObject, VornaString::INFO_DATA); pInfo && pInfo->IsObject()) {
    for (const auto& [strKey, value] : pInfo->Members()) {
      eInfoDataType eType{};
      if (value && value->IsNumber() && TryParseInfoDataType(strKey, eType)) _SetInfo(eType, value->AsDouble());
    }
  }
}

json::NodePtr AccountData::ToSimpleDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set(VornaString::NICK_NAME, json::Node::MakeString(m_strNickName));
  dic->Set(VornaString::PORTRAIT, json::Node::MakeString(m_strPortrait));
  dic->Set(VornaString::ACCOUNT_LEVEL, json::Node::MakeInt(m_nAccountLevel));
  dic->Set(VornaString::TOTAL_COMBAT, json::Node::MakeDouble(m_dTotalCombat));
  return dic;
}

// Adds to the short form, so the first four members are the same in both. STAT and INFO_DATA are
// written even when empty, and the calculated stats are not written at all.
json::NodePtr AccountData::ToDictionary() const {
  json::NodePtr dic = ToSimpleDictionary();
  json::NodePtr stat = json::Node::MakeObject();
  for (const auto& [eStat, dValue] : m_dicStatValue)
    stat->Set(std::string(GetStatTypeName(eStat)), json::Node::MakeDouble(dValue));
  dic->Set(VornaString::STAT, stat);
  json::NodePtr info = json::Node::MakeObject();
  for (const auto& [eType, dValue] : m_dicInfoDataValue) {
    info->Set(std::string(GetInfoDataTypeName(eType)), json::Node::MakeDouble(dValue));
  }
  dic->Set(VornaString::INFO_DATA, info);
  return dic;
}

// Returns to the state of a new object, with level 1. Setting the combat power to 0 also lets the
// next JSON Parse take a lower value than the one held before.
void AccountData::Clear() {
  m_strNickName.clear();
  m_strPortrait.clear();
  m_nAccountLevel = 1;
  m_dTotalCombat = 0;
  m_dicStatValue.Clear();
  m_dicCalcStatValue.clear();
  m_dicInfoDataValue.clear();
}
