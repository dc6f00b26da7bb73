#pragma once
// The player's tomb storage.

#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "tombs/TombInstanceData.h"

class TombInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::TOMB_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicTombInstanceData.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::TOMB_DATA; }

  const InstanceDictionary<TombInstanceData>& DIC_TOMB_INSTANCE_DATA() const { return m_dicTombInstanceData; }

  // False for null or an id already held.
  bool AddInstanceData(std::unique_ptr<TombInstanceData> pTombData);
  TombInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicTombInstanceData.Find(lUniqueID); }
  // The tomb leaves the storage and its id is owed to the store and the client as deleted.
  bool RemoveInstanceData(int64_t lUniqueID);
  // A stored record: read, not owed to the store again, added.
  bool ReadData(const std::string& strText);

 private:
  InstanceDictionary<TombInstanceData> m_dicTombInstanceData;
};
