#pragma once
// The static description of every character (dark mage, heroes, pets, monsters, bosses, mimics,
// pillagers) and its two side tables: display data per rank and soul-stone rows.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterTypes.h"
#include "data/FactorTable.h"
#include "platform/json/Json.h"

class CharacterTemplateData {
 public:
  // Reads every field from nodeData with the typed getters, so a missing field takes its
  // default ("DEFAULT_RANK" missing reads as 0; a new copy still starts at rank 1).
  CharacterTemplateData(std::string strKey, const json::NodePtr& nodeData);

  const std::string& KEY() const { return m_strKey; }
  const std::string& SHEET_NAME() const { return m_strSheetName; }
  const std::string& EQUIP_SHEET_NAME() const { return m_strEquipSheetName; }
  const std::string& LEVEL_BONUS_SHEET_NAME() const { return m_strLevelBonusSheetName; }
  const std::string& CONSTANT_UPGRADE_COST() const { return m_strConstantUpgradeCost; }
  const std::string& SYMBOL() const { return m_strSymbol; }
  const std::string& COLOR_SYMBOL() const { return m_strColorSymbol; }
  const std::string& NICK_NAME() const { return m_strNickName; }
  const std::string& DESC_1() const { return m_strDesc1; }
  const std::string& DESC_2() const { return m_strDesc2; }
  const std::string& NAME() const { return m_strName; }
  const std::string& GROUP() const { return m_strGroup; }
  int32_t PRIORITY() const { return m_nPriority; }
  int32_t DEFAULT_RANK() const { return m_DefaultRank; }
  eCharacterType CHARACTER_TYPE() const { return m_CharacterType; }
  eCharacterSizeType CHARACTER_SIZE() const { return m_CharacterSize; }
  eAIType AI_TYPE() const { return m_AIType; }
  const std::vector<std::string>& LIST_NORMAL_ATTACK() const { return m_listNormalAttack; }
  const std::vector<std::string>& LIST_SKILL() const { return m_listSkill; }
  const std::vector<std::string>& LIST_PASSIVE() const { return m_listPassive; }
  // Component descriptors of an owned copy: a component kind name, optionally "#" and its
  // upgrade-cost key.
  const std::vector<std::string>& LIST_COMPONENT() const { return m_listComponent; }
  // Shared by every fighting character of the template; the battle adds the character sheet to
  // it the first time one is made.
  const std::shared_ptr<FactorTable>& FACTOR_TABLE() const { return m_FactorTable; }

 private:
  std::string m_strKey;
  std::string m_strSheetName;
  std::string m_strEquipSheetName;
  std::string m_strLevelBonusSheetName;
  std::string m_strConstantUpgradeCost;
  std::string m_strSymbol;
  std::string m_strColorSymbol;
  std::string m_strNickName;
  std::string m_strDesc1;
  std::string m_strDesc2;
  std::string m_strName;
  std::string m_strGroup;
  int32_t m_nPriority = 0;
  int32_t m_DefaultRank = 1;
  eCharacterType m_CharacterType = eCharacterType::NONE;
  eCharacterSizeType m_CharacterSize = eCharacterSizeType::NONE;
  eAIType m_AIType = eAIType::NONE;
  std::vector<std::string> m_listNormalAttack;
  std::vector<std::string> m_listSkill;
  std::vector<std::string> m_listPassive;
  std::vector<std::string> m_listComponent;
  std::shared_ptr<FactorTable> m_FactorTable = std::make_shared<FactorTable>();
};

class CharacterInfoTable {
 public:
  // Rows {"RANK", "ICON", "SKIN", "PREFAB_CHARACTER_GET", "ICON_SKILL_COOL_TIME"} in index
  // order; a later row of a rank replaces an earlier one, and the last non-empty screen
  // template and skill icon win. Null rows are skipped.
  void Parse(const std::string& characterTID, const json::NodePtr& arrNodeData);

  const std::string& CHARACTER_TID() const { return m_CharacterTID; }
  // "" for a rank without a row.
  std::string GetIconName(int32_t nRank) const;
  std::string GetSkinName(int32_t nRank) const;
  const std::string& GetPrefabCharacterGet() const { return m_strPrefabCharacterGet; }
  const std::string& GetSkillIcon() const { return m_strSkillIcon; }

 private:
  std::string m_CharacterTID;
  std::string m_strPrefabCharacterGet;
  std::string m_strSkillIcon;
  std::map<int32_t, std::string> m_dicIconName;
  std::map<int32_t, std::string> m_dicSkinName;
};

struct stCharacterSoulInfo {
  std::string ITEM_TKEY;               // "ITEM_TKEY": the soul stone item
  std::string MISSION_CONDITION_TKEY;  // "MISSION_CONDITION": unlocks the row
  std::string CONSTANT_UPGRADE_COST;   // "CONSTANT_UPGRADE_COST"
  int32_t INDEX = 0;                   // position in the table's array, not read from JSON

  bool IsVaild(std::string_view strItemKey) const { return ITEM_TKEY == strItemKey; }
};

class CharacterSoulTable {
 public:
  // One row per present element; null elements are skipped and their positions not reused.
  void LoadData(const std::string& strKey, const json::NodePtr& arrNodeData);

  const std::string& CHAR_TKEY() const { return m_strCharacterTID; }
  const std::vector<stCharacterSoulInfo>& LIST_INFO() const { return m_listInfo; }
  // The first row of that INDEX; false with an empty row when there is none.
  bool GetSoulInfo(int32_t nIndex, stCharacterSoulInfo& soulInfo) const;
  // The first row of that soul item; false with an empty row for "" or when there is none.
  bool GetSoulInfo(std::string_view strItemKey, stCharacterSoulInfo& soulInfo) const;

 private:
  std::string m_strCharacterTID;
  std::vector<stCharacterSoulInfo> m_listInfo;
};
