#pragma once
// A player's public summary: nickname, portrait, account level, total combat power and the team
// stat and statistics values that describe the player to others. Built from the own user for the
// account sync and the saved teams, and read back from JSON in other players' records.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/CalcStatType.h"
#include "data/InfoTypes.h"
#include "data/StatType.h"
#include "platform/json/Json.h"

class UserData;
class FactorTable;
class GameCharacter;

class AccountData {
 public:
  AccountData() = default;

  // From a user, the team's stat table, its Dark Mage (may be null) and the total combat power;
  // nothing changes without a user.
  void Parse(UserData* pUserData, const FactorTable* pTeamFactorTable, GameCharacter* pDarkMage, double dTotalCombat);
  // From the JSON form; nothing changes without an object. Members of another type read as
  // missing, and the total combat power never goes down.
  void Parse(const json::NodePtr& dicObject);

  // {"NICK_NAME", "PORTRAIT", "ACCOUNT_LEVEL", "TOTAL_COMBAT", "STAT": {name: value},
  // "INFO_DATA": {name: value}}, stats in the order they were added.
  json::NodePtr ToDictionary() const;
  // The first four members only.
  json::NodePtr ToSimpleDictionary() const;
  void Clear();

  const std::string& NICKNAME() const { return m_strNickName; }
  const std::string& PORTRAIT() const { return m_strPortrait; }
  int32_t ACCOUNT_LEVEL() const { return m_nAccountLevel; }
  double TOTAL_COMBAT() const { return m_dTotalCombat; }
  const StatDictionary& DIC_STAT_VALUE() const { return m_dicStatValue; }
  // Cleared with the others, never filled here.
  const std::vector<std::pair<eCalcStatType, double>>& DIC_CALC_STAT_VALUE() const { return m_dicCalcStatValue; }
  const std::vector<std::pair<eInfoDataType, double>>& DIC_INFO_DATA_VALUE() const { return m_dicInfoDataValue; }

 private:
  void _SetInfo(eInfoDataType eType, double dValue);

  std::string m_strNickName;
  std::string m_strPortrait;
  int32_t m_nAccountLevel = 1;
  double m_dTotalCombat = 0;
  StatDictionary m_dicStatValue;
  std::vector<std::pair<eCalcStatType, double>> m_dicCalcStatValue;
  std::vector<std::pair<eInfoDataType, double>> m_dicInfoDataValue;
};
