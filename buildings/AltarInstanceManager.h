#pragma once
// One user's altar records and the equipment preset chosen for the altars. A user owns at most
// one altar of each kind; every lookup by kind sees the first record of it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/AltarInstanceData.h"
#include "buildings/EquipPresetInstanceManager.h"
#include "data/InstanceDictionary.h"

class AltarInstanceManager : public EquipPresetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::ALTAR_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::ALTAR_DATA; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicAltarInstanceData.template ToList<BaseInstanceData>();
  }
  std::vector<BaseInstanceData*> SelectHeld(const std::vector<BaseInstanceData*>& listData) const override {
    return m_dicAltarInstanceData.HeldInOrder(listData);
  }
  // The client's copy (see BaseInstanceManager): answers carry the client form.
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  const InstanceDictionary<AltarInstanceData>& DIC_ALTAR_INSTANCE_DATA() const { return m_dicAltarInstanceData; }

  // A new record with both levels 1 and no start, not added yet.
  static std::unique_ptr<AltarInstanceData> CreateInstanceData();
  static std::unique_ptr<AltarInstanceData> CreateInstanceData(int64_t lUniqueID);
  // The added record; null for null or an id already held.
  AltarInstanceData* AddInstanceData(std::unique_ptr<AltarInstanceData> pData);
  AltarInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicAltarInstanceData.Find(lUniqueID); }
  // The first record of that kind; null when none.
  AltarInstanceData* GetInstanceData(std::string_view strAltarKey) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const AltarInstanceData* pData) {
    if (pData) RemoveInstanceData(pData->UNIQUE_ID());
  }

  // A stored record: read, not owed to the store again, added.
  AltarInstanceData* ReadData(const std::string& strJsonData);
  AltarInstanceData* ReadData(int64_t lUniqueID, std::string strAltarKey, int32_t nStorageLevel, int32_t nMakeLevel,
                              int64_t lRunTime);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A file row (column 1 the id, then the key, both levels and the start ticks).
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<AltarInstanceData> m_dicAltarInstanceData;
};
