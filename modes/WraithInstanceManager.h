#pragma once
// One user's wraith-area records and the time of their last daily reset.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/InstanceDictionary.h"
#include "modes/DailyResetInstanceManager.h"
#include "modes/WraithInstanceData.h"

enum class eEpisodeType : int32_t;

class WraithInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::WRAITH_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::WRAITH_DATA; }

  // A new record, counters 0, held by no manager: with a new id, or with the given one.
  static std::unique_ptr<WraithInstanceData> CreateInstanceData();
  static std::unique_ptr<WraithInstanceData> CreateInstanceData(int64_t lUniqueID);

  const InstanceDictionary<WraithInstanceData>& DIC_WRAITH_INSTANCE_DATA() const { return m_dicWraithInstanceData; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicWraithInstanceData.template ToList<BaseInstanceData>();
  }

  // The added record; null for null or an id already held.
  WraithInstanceData* AddInstanceData(std::unique_ptr<WraithInstanceData> pData);
  WraithInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicWraithInstanceData.Find(lUniqueID); }
  // The first record of the episode, in id order.
  WraithInstanceData* GetInstanceData(int32_t nEpisode) const;
  WraithInstanceData* GetInstanceData(eEpisodeType eEpisode) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const WraithInstanceData* pData);

  // A stored record: read (which marks it for the client), not owed to the store again, added.
  WraithInstanceData* ReadData(const std::string& strJsonData);
  // A local-file row's values, filed as a stored record is.
  WraithInstanceData* ReadData(int64_t lUniqueID, int32_t nEpisode, int32_t nInitCount, int32_t nJoinCount);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  // The daily reset: the first check after a day boundary zeroes every episode's entries and
  // resets and dates the reset at that boundary. True when it reset. Nothing calls it: the area
  // is closed, and its counters keep their stored values.
  bool RefreshWraith();

 private:
  InstanceDictionary<WraithInstanceData> m_dicWraithInstanceData;
};
