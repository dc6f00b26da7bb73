#pragma once
// The guild rules the client knows ("GUILD_TEMPLATE"): emblem parts, the making cost, the level
// table, the weapon-chest rules, the emblem-change cost, the guild functions and the raid table.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DescendingComparer.h"
#include "core/ManagerBase.h"
#include "platform/engine/Math.h"
#include "platform/json/Json.h"

enum class eGuildFunctionType : int32_t {
  ATTEND_1 = 0,
  ATTEND_2 = 1,
  ATTEND_3 = 2,
  MAKE_WEAPON = 3,
  SUPPORT_WEAPON = 4,
  JOIN_RAID = 5,
};
enum class eGuildMakeType : int32_t { REQUIRE_LEVEL = 0, REQUIRE_TKEY_1 = 1, REQUIRE_COUNT_1 = 2 };

struct stGuildFrameIndex {
  int32_t INDEX = 0;
  std::string BACK_ICON;
};
struct stGuildSymbolIndex {
  int32_t INDEX = 0;
  std::string SYMBOL_ICON;
};
struct stGuildColorIndex {
  int32_t INDEX = 0;
  int32_t R = 0;
  int32_t G = 0;
  int32_t B = 0;
  engine::Color GetColor() const { return {R / 255.f, G / 255.f, B / 255.f, 1.f}; }
};

struct GuildMakeCondition {
  int32_t REQUIRE_LEVEL = 0;
  std::string REQUIRE_TKEY_1;
  double REQUIRE_COUNT_1 = 0;
};

// One level row.
struct GuildTemplateData {
  int32_t GUILD_LEVEL = 0;
  int32_t MAX_MEMBER_COUNT = 0;
  int32_t SUB_MASTER_COUNT = 0;
  int64_t EXP = 0;  // guild EXP at which the level begins
  int32_t ADD_DAILY_OPEN_COUNT = 0;
  int32_t ADD_DAILY_TOUCH_COUNT = 0;
  double GUILD_ANCIENT_TABLET_PER = 0;
  double CHEST_TIME_DECREASE_ADD = 0;
};

struct GuildChestPublicData {
  int32_t DAILY_OPEN_COUNT = 0;
  int32_t DAILY_TOUCH_COUNT = 0;
  int32_t DAILY_REFRESH_COUNT = 0;
  std::string FORCE_REFRESH_REQUIRE_TKEY;
  double FORCE_REFRESH_REQUIRE_COUNT = 0;
  std::string ITEM_LIST_PACKAGE_TKEY;
  double CHEST_TIME = 0;
  double REWARD_TIME = 0;
  double REFRESH_MINUTE = 0;
  double SELECT_MINUTE = 0;
  double TOUCH_MINUTE = 0;
};

struct GuildPublicData {
  std::string CHANGE_ITEM_TKEY;
  double CHANGE_ITEM_COUNT = 0;
};

struct GuildFunctionData {
  eGuildFunctionType FUNCTION_TYPE = eGuildFunctionType::ATTEND_1;
  int64_t EXP = 0;
  int64_t HONOR = 0;
  int64_t ANCIENT_TABLET = 0;
  int64_t GUILD_POINT = 0;
  int64_t START_TIME_TICKS = 0;  // time of day; 0 and 0: no window
  int64_t END_TIME_TICKS = 0;
  std::string REQUIRE_ITEM_TKEY;
  double REQUIRE_ITEM_COUNT = 0;
};

// One raid; an all-zero row stands for "no row".
struct stGuildRaidInfo {
  int32_t INDEX = 0;
  int32_t EPISODE_ID = 0;
  int32_t ACT_ID = 0;
  std::string BOSS_TEMPLATE;
  int64_t CLEAR_GXP = 0;
  std::string CONDITION_KEY;
  std::string CONDITION_DESC;
  std::string ICON;
  double SPAWN_TIME_LIMIT = 0;
  double RAID_TIME_LIMIT = 0;
  double COMPLETE_TIME_LIMIT = 0;
};

class GuildTemplateManager : public BaseManager<GuildTemplateManager> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // All-zero rows for indices without one.
  stGuildFrameIndex GetGuildFrameIndex(int32_t nIndex) const;
  stGuildSymbolIndex GetGuildSymbolIndex(int32_t nIndex) const;
  stGuildColorIndex GetGuildColorIndex(int32_t nIndex) const;
  const GuildMakeCondition& GetGuildMakeCondition() const { return m_MakeCondition; }
  // The highest level whose EXP threshold the guild has reached; null below every threshold.
  const GuildTemplateData* GetGuildTemplateData(int64_t lGuildExp) const;
  // The row of exactly that level, or null.
  const GuildTemplateData* GetGuildTemplateDataByLevel(int32_t nLevel) const;
  // The level after the current one (level 1 counted when none is reached); null at the top.
  const GuildTemplateData* NextGuildTemplateData(int64_t lGuildExp) const;
  const GuildFunctionData* GetGuildFunctionData(eGuildFunctionType eType) const;
  // False, with an all-zero row, when there is none.
  bool GetGuildRaidInfo(int32_t nRaidIndex, stGuildRaidInfo& raidInfo) const;
  bool GetGuildRaidInfo(int32_t nEpisodeID, int32_t nActID, stGuildRaidInfo& raidInfo) const;

  const std::map<int32_t, stGuildFrameIndex>& DIC_FRAME_INDEX() const { return m_dicFrameIndex; }
  const std::map<int32_t, stGuildSymbolIndex>& DIC_SYMBOL_INDEX() const { return m_dicSymbolIndex; }
  const std::map<int32_t, stGuildColorIndex>& DIC_COLOR_INDEX() const { return m_dicColorIndex; }
  const std::map<int32_t, stGuildRaidInfo>& DIC_GUILD_RAID_INFO() const { return m_dicGuildRaidInfo; }
  const std::map<int32_t, GuildTemplateData, DescendingComparer<int32_t>>& DIC_TEMPLATE_DATA() const {
    return m_dicTemplateData;
  }
  const GuildChestPublicData& CHEST_PUBLIC_DATA() const { return m_BoxPublicData; }
  const GuildPublicData& PUBLIC_DATA() const { return m_PublicData; }

 private:
  void _LoadRow(const std::string& strSheet, const json::NodePtr& row);

  std::map<int32_t, stGuildFrameIndex> m_dicFrameIndex;
  std::map<int32_t, stGuildSymbolIndex> m_dicSymbolIndex;
  std::map<int32_t, stGuildColorIndex> m_dicColorIndex;
  std::map<int32_t, stGuildRaidInfo> m_dicGuildRaidInfo;
  std::vector<int32_t> m_listRaidOrder;  // raid indices in table order
  std::map<eGuildFunctionType, GuildFunctionData> m_dicFunctionData;
  std::map<int32_t, GuildTemplateData, DescendingComparer<int32_t>> m_dicTemplateData;
  GuildMakeCondition m_MakeCondition;
  GuildChestPublicData m_BoxPublicData;
  GuildPublicData m_PublicData;
};
