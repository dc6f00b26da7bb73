#pragma once
// Every item template of the game by key and by kind, the super-upgrade costs, the weapon visuals
// of each character and the chest-finding constants; read once from "ITEM_TEMPLATE",
// "WEAPON_TABLE" and "CHEST_PUBLIC" when the manager is made, read-only afterwards.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ManagerBase.h"
#include "data/BaseItemTemplate.h"
#include "data/FactorTable.h"
#include "data/OrderedDictionary.h"
#include "data/WeaponTableData.h"

class ItemInstanceData;

// One row of the sheet "SUPER_PUBLIC": what a super upgrade of an item of this rank costs.
struct stSuperUpgradeData {
  int32_t RANK = 0;
  std::string UPGRADE_TKEY;
  double UPGRADE_COUNT = 0;
};

// The named values of "CHEST_PUBLIC".
class ChestPublicInfo {
 public:
  // False (logged) for a name already filed in the same dictionary; the first value stays.
  bool AddIntData(const std::string& strDataType, int32_t nValue);
  bool AddStringData(const std::string& strDataType, const std::string& strValue);

  // Chests can be found on clears of stages whose number is a multiple of this (1 and -1: every
  // stage; 0: none).
  int32_t MULTIPLE() const { return _GetInt("MULTIPLE"); }
  // A find happens when IntRandom(0, 100) is at most this.
  int32_t CHEST_FIND_CHANCE_PER() const { return _GetInt("CHEST_FIND_CHANCE_PER"); }
  std::string PACKAGE_NAME() const { return _GetString("PACKAGE_NAME"); }
  std::string BONE_PACKAGE_NAME() const { return _GetString("BONE_PACKAGE_NAME"); }

 private:
  int32_t _GetInt(std::string_view strName) const;
  std::string _GetString(std::string_view strName) const;

  std::map<std::string, int32_t, std::less<>> m_dicIntData;
  std::map<std::string, std::string, std::less<>> m_dicStringData;
};

class ItemTemplateManager : public BaseManager<ItemTemplateManager> {
 public:
  // The sheet of "ITEM_TEMPLATE" that holds super-upgrade rows instead of item records.
  static constexpr const char* SUPER_PUBLIC = "SUPER_PUBLIC";

  void InitData() override;

  // The first template loaded of that kind, or null.
  const BaseItemTemplate* GetItemTemplate(eItemType eType) const;
  // Null for "" and for keys not loaded.
  const BaseItemTemplate* GetItemTemplate(std::string_view strKey) const;
  // The row of that rank, or an empty row (rank 0, no item, count 0).
  stSuperUpgradeData GetSuperUpgrade(int32_t nRank) const;
  // The weapon row of a weapon item from any character's table; false when there is none.
  bool GetWeaponData(std::string_view strWeaponItemTID, stWeaponData& weaponData) const;
  // Null for "" and for a character without a table.
  const WeaponTableData* GetWeaponTableData(std::string_view strCharacterTID) const;
  // The character whose weapon table lists this item; "" for null and for unlisted items.
  std::string GetTargetTableCharKey(const BaseItemTemplate* pItemTemplate) const;
  // The stats owning this stack gives; null without a record, a template or sub sheets.
  std::unique_ptr<FactorTable> MakeHaveFactor(const ItemInstanceData* pItemInstanceData) const;
  // The stats of a guild artifact item at a level; null when the item or its sub sheets are missing.
  std::unique_ptr<FactorTable> MakeGuildArtifactFactor(std::string_view strItemTKEY, int32_t nLevel) const;
  const ChestPublicInfo& CHEST_PUBLIC_INFO() const { return m_ChestPublicInfo; }

  // The table readers. Text that is empty, not JSON or without an object root adds nothing.
  // A key, rank, weapon or chest value name filed twice is logged and skipped: the first stays
  // and the rest of the table and the tables after it still load.
  void _LoadItemTemplate(const std::string& textAsset);
  void _LoadWeaponTable(const std::string& textAsset);
  void _LoadChestPublic(const std::string& textAsset);

 private:
  void _LoadSuperPublic(const json::NodePtr& nodeData);
  WeaponTableData* _AddWeaponTable(const std::string& strCharacterTID);
  std::unique_ptr<FactorTable> _MakeSubSheetFactor(const BaseItemTemplate* pTemplate, int32_t nLevel,
                                                   int32_t nSuper) const;

  OrderedDictionary<std::unique_ptr<BaseItemTemplate>> m_dicItemTemplateByKey;
  std::unordered_map<eItemType, const BaseItemTemplate*> m_dicItemTemplateByType;
  OrderedDictionary<std::unique_ptr<WeaponTableData>> m_dicWeaponTable;
  std::unordered_map<std::string, stWeaponData> m_dicWeaponData;
  std::unordered_map<std::string, std::string> m_dicItemTargetCharTID;
  std::map<int32_t, stSuperUpgradeData> m_dicSuperUpgradeData;
  ChestPublicInfo m_ChestPublicInfo;
};
