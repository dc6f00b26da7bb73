#pragma once
// One user's item stacks: granting (stacking up to the template's stack size), spending across
// stacks, counting, equipping into presets and costumes, and the names of the presets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/RegisteredInterface.h"
#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "data/ItemDataModel.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTypes.h"

class BaseItemTemplate;

// Receives every count change of a stack (item key, change, count before); the game registers
// the one that hands them to the remote log, which keeps the premium-currency ones.
class IItemLogSink {
 public:
  virtual ~IItemLogSink() = default;
  virtual void ItemLog(const std::string& strItemTKEY, double dAddCount, double dCurrentCount) = 0;
};
using ItemLogSink = RegisteredInterface<IItemLogSink>;

class ItemInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::ITEM_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicItemInstanceData.template ToList<BaseInstanceData>();
  }
  std::vector<BaseInstanceData*> SelectHeld(const std::vector<BaseInstanceData*>& listData) const override;
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::ITEM_DATA; }
  // The client's copy: records are read in their client form, a held one joins the equipped lists
  // its placement names, and a new one is added like a grant (it may merge into a stack of its
  // key, and then null is answered).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetItem(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveItem(lUniqueID); }

  const InstanceDictionary<ItemInstanceData>& DIC_ITEM_INSTANCE_DATA() const { return m_dicItemInstanceData; }
  const std::vector<std::pair<eItemStorageType, std::string>>& DIC_STORAGE_TYPE_NAME() const {
    return m_dicStorageTypeName;
  }
  const std::vector<ItemInstanceData*>& LIST_EQUIP_ITEM() const { return m_listEquipItem; }
  const std::vector<ItemInstanceData*>& LIST_EQUIP_COSTUME() const { return m_listEquipCostume; }

  // ---- Making records ----
  // A new record of the template at its renewal version, marked; none without a template.
  static std::unique_ptr<ItemInstanceData> CreateInstanceData(const BaseItemTemplate* pTemplate);
  // A record with that id and template, unmarked.
  static std::unique_ptr<ItemInstanceData> CreateInstanceData(int64_t lUniqueID, const BaseItemTemplate* pTemplate);

  // ---- Granting ----
  // False, changing nothing, for a key, template or kind without a template and for a count that
  // is negative, NaN or infinite. A zero grant is added like any other.
  bool IncreaseItem(std::string_view strTemplateKey, double dCount);
  bool IncreaseItem(const BaseItemTemplate* pTemplate, double dCount);
  bool IncreaseItem(eItemType eType, double dCount);
  bool IncreaseGold(double dGold);
  // Keeps the record or merges it into the first stack of its key. The manager takes the record;
  // a merged or refused one is dropped. bNotAddDelete (loaders) lists a merged record's id for
  // deletion on both sides; isServerData converts its recharge instant from span units.
  bool AddItem(std::unique_ptr<ItemInstanceData> pItemData, bool bNotAddDelete, bool isServerData);

  // ---- Counting and finding ----
  // The count of the key's first stack only, not a sum over its stacks.
  double GetItemCount(std::string_view strTemplateKey) const;
  double GetItemCount(eItemType eType) const;
  // False when the count is more than the key's first stack holds, and for a count that is
  // negative, NaN or infinite.
  bool IsEnough(std::string_view strTemplateKey, double dCount) const;
  bool IsValidItemCount(eItemType eType) const;
  bool IsValidItemCount(std::string_view strTemplateKey) const;
  double GetGoldCount() const;
  double GetItemGroupCount(std::string_view strGroup) const;
  bool GetGroupCountHistory(std::string_view strGroup) const;
  ItemInstanceData* GetItem(int64_t lUniqueID) const;
  ItemInstanceData* GetItem(std::string_view strTemplateKey) const;
  ItemInstanceData* GetItem(eItemType eType) const;
  ItemInstanceData* GetItem(const BaseItemTemplate* pTemplate) const;
  bool HasItem(const ItemInstanceData* pItemData) const;

  // ---- Spending and removing ----
  // Walks the key's stacks in table order; emptied stacks stay with count 0. False, changing
  // nothing, when the key's first stack holds less, or for an amount that is negative, NaN or
  // infinite.
  bool DecreaseItemCount(std::string_view strTemplateKey, double dAmount);
  bool DecreaseItemCount(eItemType eType, double dAmount);
  // The administrator's correction: no cover check and no log; refuses only unusable amounts.
  bool AdminDecreaseItemCount(std::string_view strTemplateKey, double dAmount);
  bool RemoveItem(const ItemInstanceData* pItemData);
  // Drops the record (no deletion is listed: the client removes what it was told to). The key
  // and gold indexes move on to the next stack of the same key or kind when one remains.
  bool RemoveItem(int64_t lUniqueID);

  // ---- Equipment ----
  void EquipWeapon(int64_t lTargetUniqueID, eItemStorageType eEquipType, ItemInstanceData* pItemData);
  ItemInstanceData* GetEquipWeapon(int64_t lTargetUniqueID, eItemStorageType eStorageType) const;
  // Only records this manager holds join the lists.
  void CheckAndAddEquipItem(ItemInstanceData* pItemData);
  void AllCheckEquipItem();
  // After a load: where two records on one character share bits, the earlier keeps them.
  void EquipItemDuplicateCheck();

  // ---- Preset names ----
  std::string GetStorageTypeName(eItemStorageType eStorageType) const;
  // Nothing for an empty or unchanged name, or a placement that is not exactly one named value.
  void SetStorageTypeName(eItemStorageType eStorageType, const std::string& strName);
  // EQUIP_1 ... EQUIP_10: the stored name, or "PRESET_<n>".
  std::vector<std::string> GetItemStorageNameList() const;
  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

  // ---- Loading and the local file ----
  bool ReadManager(const std::string& strText);
  // Columns 1 to 11: the names of EQUIP_1 ... EQUIP_10 and COSTUME.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // One stored record; a raised template renewal version empties the stack.
  bool ReadData(const std::string& strText);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData); }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // The partner inventory's record, to be written to the cloud store at the next save.
  bool ReadServerData(const ItemDataModel& itemData);
  bool ReadData(const ItemDataModel& itemData);
  // A local-file row (columns 1 to 7 and 9).
  bool ReadData(int64_t lUniqueID, const std::string& strTemplateKey, int32_t nLevel, int64_t lLastChargeTicks,
                const std::string& strStorageType, int64_t lTargetUniqueID, const std::string& strCount,
                int32_t nSuperLevel);
  // The whole "ITEM_MANAGER" statement, its twelve values bound as parameters.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  static void _ReportItemLog(const std::string& strItemTKEY, double dAddCount, double dCurrentCount);
  static bool _IsUsableCount(double dCount);
  bool _ReadLoadedRecord(std::unique_ptr<ItemInstanceData> pItemData, bool bFreshData, bool isServerData);
  void _RepointIndexes(const std::vector<std::string>& listTemplateKey, bool bGold);
  template <class Match>
  bool _DecreaseWalk(double dAmount, bool bReport, bool bGuardLast, Match isMatch);

  std::vector<ItemInstanceData*> m_listEquipItem;
  std::vector<ItemInstanceData*> m_listEquipCostume;
  InstanceDictionary<ItemInstanceData> m_dicItemInstanceData;
  std::unordered_map<std::string, ItemInstanceData*> m_dicItemInstanceDataByTKey;
  std::unordered_map<eItemType, ItemInstanceData*> m_dicItemInstanceDataByType;
  std::vector<std::pair<eItemStorageType, std::string>> m_dicStorageTypeName;
};
