#pragma once
// One user's refinery lines and the equipment preset chosen for the refinery. A user opens each
// line once; every lookup by line key sees the first record of it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/EquipPresetInstanceManager.h"
#include "buildings/RefineryInstanceData.h"
#include "data/InstanceDictionary.h"

class RefineryInstanceManager : public EquipPresetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::REFINERY_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::REFINERY_DATA; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicRefineryInstanceData.template ToList<BaseInstanceData>();
  }
  std::vector<BaseInstanceData*> SelectHeld(const std::vector<BaseInstanceData*>& listData) const override {
    return m_dicRefineryInstanceData.HeldInOrder(listData);
  }
  // The client's copy (see BaseInstanceManager): answers carry the client form.
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  const InstanceDictionary<RefineryInstanceData>& DIC_REFINERY_INSTANCE_DATA() const {
    return m_dicRefineryInstanceData;
  }

  // A new idle line at level 1, not added yet.
  static std::unique_ptr<RefineryInstanceData> CreateInstanceData();
  static std::unique_ptr<RefineryInstanceData> CreateInstanceData(int64_t lUniqueID);
  // The added line; null for null or an id already held.
  RefineryInstanceData* AddInstanceData(std::unique_ptr<RefineryInstanceData> pData);
  RefineryInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicRefineryInstanceData.Find(lUniqueID); }
  // The first line of that key; null when none.
  RefineryInstanceData* GetInstanceData(std::string_view strRefineryKey) const;
  // The id is owed to the store and the client as deleted when the line was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const RefineryInstanceData* pData) {
    if (pData) RemoveInstanceData(pData->UNIQUE_ID());
  }

  // A stored line: read, not owed to the store again, added.
  RefineryInstanceData* ReadData(const std::string& strJsonData);
  RefineryInstanceData* ReadData(int64_t lUniqueID, std::string strRefineryKey, std::string strRefineKey,
                                 int32_t nLevel, eBoostMode eMode, int64_t lRunTime, double dRunCount,
                                 std::string strMaterialKey, double dMaterialCount);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A file row (column 1 the id, then the columns of the line's row).
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<RefineryInstanceData> m_dicRefineryInstanceData;
};
