#pragma once
// One user's daily-dungeon records and the time of their last daily reset.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/InstanceDictionary.h"
#include "modes/DailyDungeonInstanceData.h"
#include "modes/DailyResetInstanceManager.h"

enum class eEpisodeType : int32_t;

class DailyDungeonInstanceManager : public DailyResetInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::DAILY_DUNGEON_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::DAILY_DUNGEON_DATA; }

  // A new record, all counters 0, held by no manager: with a new id, or with the given one.
  static std::unique_ptr<DailyDungeonInstanceData> CreateInstanceData();
  static std::unique_ptr<DailyDungeonInstanceData> CreateInstanceData(int64_t lUniqueID);

  const InstanceDictionary<DailyDungeonInstanceData>& DIC_DAILY_DUNGEON_INSTANCE_DATA() const {
    return m_dicDailyDungeonInstanceData;
  }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicDailyDungeonInstanceData.template ToList<BaseInstanceData>();
  }

  // The added record; null for null or an id already held.
  DailyDungeonInstanceData* AddInstanceData(std::unique_ptr<DailyDungeonInstanceData> pData);
  DailyDungeonInstanceData* GetInstanceData(int64_t lUniqueID) const {
    return m_dicDailyDungeonInstanceData.Find(lUniqueID);
  }
  // The first record of the dungeon's episode.
  DailyDungeonInstanceData* GetInstanceData(int32_t nEpisode) const;
  DailyDungeonInstanceData* GetInstanceData(eEpisodeType eEpisode) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const DailyDungeonInstanceData* pData);

  // A stored record: read, not owed to the store again, added.
  DailyDungeonInstanceData* ReadData(const std::string& strJsonData);
  // A local-file row's values, filed as a stored record is.
  DailyDungeonInstanceData* ReadData(int64_t lUniqueID, int32_t nEpisode, int32_t nInitCount, int32_t nJoinCount,
                                     int32_t nLimitClearAct);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  // The daily reset: the first check after a day boundary zeroes every dungeon's entries and
  // bought-back entries (the cleared acts stay) and dates the reset at that boundary, however
  // many days went by. True when it reset.
  bool RefreshDailyDungeon();

  // The act of the player's last accepted run start, until that act completes or fails. Held
  // in memory only: the server shares the client's process, so a restart ends the run too.
  void StartRun(int32_t nEpisode, int32_t nAct) {
    m_nRunEpisode = nEpisode;
    m_nRunAct = nAct;
  }
  bool IsRunning(int32_t nEpisode, int32_t nAct) const {
    return m_nRunAct != 0 && m_nRunEpisode == nEpisode && m_nRunAct == nAct;
  }
  void EndRun(int32_t nEpisode, int32_t nAct) {
    if (IsRunning(nEpisode, nAct)) StartRun(0, 0);
  }

 private:
  void _ClearDailyDungeon();

  InstanceDictionary<DailyDungeonInstanceData> m_dicDailyDungeonInstanceData;
  int32_t m_nRunEpisode = 0;
  int32_t m_nRunAct = 0;
};
