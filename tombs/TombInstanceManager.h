#pragma once
// The player's tomb storage.

#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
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
  // A stored record: read, not owed to the store again, added.
  bool ReadData(const std::string& strText);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData); }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // Raises the storage's capacity for waiting tombs; marks the manager.
  int32_t STORAGE_LEVEL() const { return m_nStorageLevel; }
  void STORAGE_LEVEL(int32_t nLevel) {
    m_nStorageLevel = nLevel;
    MODIFIER(true);
  }
  // Free places for waiting tombs: only tombs no pillager took use one. Zero or below when full,
  // since finds that do not look at it may overfill the storage.
  int32_t GetRestCount() const;

  // The manager's file row: the user id, the preset (none chosen: 0), the storage level and the
  // open state (0); only the storage level is kept here and read back.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  void ReadManager(const std::vector<AnyValue>& listRow) override;

 private:
  int32_t m_nStorageLevel = 0;
  InstanceDictionary<TombInstanceData> m_dicTombInstanceData;
};
