#pragma once
// The daily dungeons ("DAILY_DUNGEON_INFO"): entry and reset limits, the reset price, the ad
// multiple, the act-tab names and one row per dungeon with the weekdays it opens.

#include <cstdint>
#include <map>
#include <optional>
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

// What a dungeon card shows of an item.
struct DailyDungeonItemInfo {
  std::string ITEM_ICON;  // the item template's icon sprite
  std::string ITEM_NAME;  // string-table key of the item's name
};

enum class eEpisodeType : int32_t;

class DailyDungeonInfoManager : public BaseManager<DailyDungeonInfoManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  const DailyDungeonPublicData& DAILY_DUNGEON_PUBLIC() const { return m_DailyDungeonPublic; }
  const std::map<int32_t, DailyDungeonInfo>& DIC_DAILY_DUNGEON_INFO() const { return m_dicDailyDungeonInfo; }
  const DailyDungeonInfo* GetDailyDungeonInfo(int32_t nEpisode) const;
  const DailyDungeonInfo* GetDailyDungeonInfo(eEpisodeType eEpisode) const;
  // Nothing for an empty key or a key no item template has.
  std::optional<DailyDungeonItemInfo> GetDailyDungeonItemInfo(const std::string& strItemKey) const;
  // The dungeon is open on the server clock's UTC weekday; never for a null row or no weekdays.
  bool IsPossibleDungeon(const DailyDungeonInfo* pInfo) const;
  // The localised names of the entry weekdays in table order, joined by ","; a weekday without a
  // name adds nothing. "" for a null row.
  std::string GetStringPossibleDay(const DailyDungeonInfo* pInfo) const;
  // The episode has a dungeon row.
  bool IsDailyDungeon(int32_t nEpisode) const { return m_dicDailyDungeonInfo.contains(nEpisode); }

 private:
  void _LoadPublic(const json::NodePtr& arrRows);
  void _LoadDailyDungeonInfo(const json::NodePtr& arrRows);

  DailyDungeonPublicData m_DailyDungeonPublic;
  std::map<int32_t, DailyDungeonInfo> m_dicDailyDungeonInfo;
};
