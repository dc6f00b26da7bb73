#pragma once
// One user's wraith-tower records and the time of their last daily reset.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/InstanceDictionary.h"
#include "modes/DailyResetInstanceManager.h"
#include "modes/WraithTowerInstanceData.h"

enum class eEpisodeType : int32_t;

class WraithTowerInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::WRAITH_TOWER_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::WRAITH_TOWER_DATA; }

  // A new record, count 0, held by no manager: with a new id, or with the given one.
  static std::unique_ptr<WraithTowerInstanceData> CreateInstanceData();
  static std::unique_ptr<WraithTowerInstanceData> CreateInstanceData(int64_t lUniqueID);

  const InstanceDictionary<WraithTowerInstanceData>& DIC_WRAITH_TOWER_INSTANCE_DATA() const {
    return m_dicWraithTowerInstanceData;
  }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicWraithTowerInstanceData.template ToList<BaseInstanceData>();
  }

  // The added record; null for null or an id already held.
  WraithTowerInstanceData* AddInstanceData(std::unique_ptr<WraithTowerInstanceData> pData);
  WraithTowerInstanceData* GetInstanceData(int64_t lUniqueID) const {
    return m_dicWraithTowerInstanceData.Find(lUniqueID);
  }
  // The first record of the episode.
  WraithTowerInstanceData* GetInstanceData(int32_t nEpisode) const;
  WraithTowerInstanceData* GetInstanceData(eEpisodeType eEpisode) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const WraithTowerInstanceData* pData);

  // A stored record: read, not owed to the store again, added.
  WraithTowerInstanceData* ReadData(const std::string& strJsonData);
  // A local-file row's values, filed as a stored record is.
  WraithTowerInstanceData* ReadData(int64_t lUniqueID, int32_t nEpisode, int32_t nSequentialCount);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  // The daily reset: the first check after a day boundary zeroes every sequential count and
  // dates the reset at that boundary, however many days went by. True when it reset.
  bool RefreshWraithTower();

 private:
  void _ClearWraithTowerData();

  InstanceDictionary<WraithTowerInstanceData> m_dicWraithTowerInstanceData;
};
