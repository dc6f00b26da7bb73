#pragma once
// One user's opened pet incubator slots, and the campaign stage counter that hatches their eggs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/PetIncubatorInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"

class PetIncubatorInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::PET_INCUBATOR_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::PET_INCUBATOR_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicPetIncubatorInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<PetIncubatorInstanceData>& DIC_PET_INCUBATOR_INSTANCE_DATA() const {
    return m_dicPetIncubatorInstanceData;
  }
  static std::unique_ptr<PetIncubatorInstanceData> CreateInstanceData();
  static std::unique_ptr<PetIncubatorInstanceData> CreateInstanceData(int64_t lUniqueID);
  // The added slot; null for null or an id already held.
  PetIncubatorInstanceData* AddInstanceData(std::unique_ptr<PetIncubatorInstanceData> pData);
  // A new record of the slot, marked and added; null for a null slot. A slot already held is
  // the caller's test.
  PetIncubatorInstanceData* AddInstanceData(const PetSlotTemplate* pSlot);
  PetIncubatorInstanceData* GetInstanceData(int64_t lUniqueID) const {
    return m_dicPetIncubatorInstanceData.Find(lUniqueID);
  }
  // The first record of the slot; null for a null slot or an empty key.
  PetIncubatorInstanceData* GetInstanceData(const PetSlotTemplate* pSlot) const;
  PetIncubatorInstanceData* GetInstanceData(std::string_view strSlotKey) const;
  // The id is owed to the store and the client as deleted when the slot was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // A stored slot: read, not owed to the store again, added.
  PetIncubatorInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A file row, read as a stored slot is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // Cleared stages for every running egg not yet complete.
  void IncreaseStageValue(int64_t lStages);
  // Every running egg not yet complete is finished at once.
  void ImmediatelyEnd();

 private:
  InstanceDictionary<PetIncubatorInstanceData> m_dicPetIncubatorInstanceData;
};
