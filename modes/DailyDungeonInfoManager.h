#pragma once
// The daily dungeons ("DAILY_DUNGEON_INFO"): entry and reset limits, the reset price, the ad
// multiple, the act-tab names and one row per dungeon with the weekdays it opens.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

struct DailyDungeonPublicData {
  int32_t MAX_JOIN_COUNT = 0;
  int32_t MAX_INIT_COUNT = 0;
  std::string INIT_ITEM_TKEY;
  double INIT_COST_ITEM_COUNT = 0;
  double VIEW_ADS_MULTIPLE = 0;
  std::vector<std::string> LIST_GRADE_STRING;
};

struct DailyDungeonInfo {
  int32_t EPISODE = 0;  // eEpisodeType, 7000-7004
  std::string TITLE;
  std::string ITEM_TKEY;
  std::vector<int32_t> LIST_ENTER_DAY;  // 0 Sunday ... 6 Saturday
};

class DailyDungeonInfoManager : public BaseManager<DailyDungeonInfoManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  const DailyDungeonPublicData& DAILY_DUNGEON_PUBLIC() const { return m_DailyDungeonPublic; }
  const std::map<int32_t, DailyDungeonInfo>& DIC_DAILY_DUNGEON_INFO() const { return m_dicDailyDungeonInfo; }
  const DailyDungeonInfo* GetDailyDungeonInfo(int32_t nEpisode) const;
  // The episode has a dungeon row.
  bool IsDailyDungeon(int32_t nEpisode) const { return m_dicDailyDungeonInfo.contains(nEpisode); }

 private:
  void _LoadPublic(const json::NodePtr& arrRows);
  void _LoadDailyDungeonInfo(const json::NodePtr& arrRows);

  DailyDungeonPublicData m_DailyDungeonPublic;
  std::map<int32_t, DailyDungeonInfo> m_dicDailyDungeonInfo;
};
