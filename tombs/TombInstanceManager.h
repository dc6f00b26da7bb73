#pragma once
// The player's tomb storage.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "data/ItemTypes.h"
#include "tombs/TombInstanceData.h"

class TombTemplateData;

class TombInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::TOMB_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicTombInstanceData.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::TOMB_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<TombInstanceData>& DIC_TOMB_INSTANCE_DATA() const { return m_dicTombInstanceData; }

  // False for null or an id already held.
  bool AddInstanceData(std::unique_ptr<TombInstanceData> pTombData);
  // A new waiting tomb (fresh id) of the kind, stamped with the account level, marked and added;
  // null for a null kind.
  TombInstanceData* AddInstanceData(const TombTemplateData* pTemplate, int32_t nAccountLevel);
  TombInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicTombInstanceData.Find(lUniqueID); }
  // The tomb leaves the storage and its id is owed to the store and the client as deleted.
  bool RemoveInstanceData(int64_t lUniqueID);
  bool RemoveInstanceData(const TombInstanceData* pTombData) {
    return pTombData && RemoveInstanceData(pTombData->UNIQUE_ID());
  }
  // A stored record: read, not owed to the store again, added.
  bool ReadData(const std::string& strText);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData); }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // 1 when the automatic tomb manager is open.
  int32_t MANAGER_OPEN() const { return m_nManagerOpen; }
  void MANAGER_OPEN(int32_t nOpen) {
    m_nManagerOpen = nOpen;
    MODIFIER(true);
  }
  // The equipment preset whose team stats apply to excavations.
  eItemStorageType SELECT_EQUIP_INSTANCE_TYPE() const { return m_SelectEquipStorageType; }
  void SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType) {
    m_SelectEquipStorageType = eType;
    MODIFIER(true);
  }
  // Raises the storage's capacity for waiting tombs; marks the manager.
  int32_t STORAGE_LEVEL() const { return m_nStorageLevel; }
  void STORAGE_LEVEL(int32_t nLevel) {
    m_nStorageLevel = nLevel;
    MODIFIER(true);
  }
  // Free places for waiting tombs: only tombs no pillager took use one. Zero or below when full,
  // since finds that do not look at it may overfill the storage.
  int32_t GetRestCount() const;

  // ---- one pillager's tombs (an empty key has none) ----
  int32_t GetInstanceDataCount(std::string_view strPillager) const;
  // Those whose digging has ended.
  int32_t GetCompleteDataCount(std::string_view strPillager) const;
  // Appends the pillager's tombs in order; their number.
  int32_t GetInstanceData(std::string_view strPillager, std::vector<TombInstanceData*>& listOut) const;
  // The first of the pillager's tombs that has started; null when none.
  TombInstanceData* GetInstanceData(std::string_view strPillager) const;
  // The first of the pillager's tombs reserved to start later; null when none.
  TombInstanceData* GetReserveInstanceData(std::string_view strPillager) const;
  // The earliest-started and the latest-started of the pillager's finished tombs; null when none.
  TombInstanceData* GetCompleteInstanceDataFirst(std::string_view strPillager) const;
  TombInstanceData* GetCompleteInstanceDataSecond(std::string_view strPillager) const;

  // Every finished tomb, in order.
  std::vector<TombInstanceData*> GetCompleteList() const;
  // The waiting tombs the automatic manager may hand out: rank groups the device's choices leave
  // out are dropped, and so are tombs without a kind or with a rank group outside 1-6, which have
  // no choice to look up. Sort 0: rank up, then minutes down; any other sort both reversed.
  std::vector<TombInstanceData*> GetWaitTombInstanceDataList(int32_t nSortType) const;

  // The manager form: {"STORAGE_TYPE", "STORAGE_LEVEL", "MANAGER_OPEN"}.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  // False, changing nothing, for null or what is no object; otherwise sets all three values
  // (missing or mistyped ones read 0).
  bool Parse(const json::NodePtr& nodeData) override;

  // The manager's file row: the user id, the preset, the storage level and the open state.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  // Columns 1-3 of that row; an empty row changes nothing.
  void ReadManager(const std::vector<AnyValue>& listRow) override;

 private:
  // Those of the pillager's tombs whose digging has ended, sorted by start time.
  std::vector<TombInstanceData*> _CompleteOf(std::string_view strPillager) const;

  int32_t m_nManagerOpen = 0;
  eItemStorageType m_SelectEquipStorageType = eItemStorageType::EQUIP_1;
  int32_t m_nStorageLevel = 0;
  InstanceDictionary<TombInstanceData> m_dicTombInstanceData;
};
