#pragma once
// One user's guild membership as the community server sends it, with its attendance marks,
// weapon-chest counters and raid joins. Daily values carry their day (00:00 UTC of the server
// clock, in ticks) and count as unused on any other day; the client never resets them itself.

#include <cstdint>
#include <memory>
#include <vector>

#include "account/AccountData.h"
#include "data/BaseInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/json/Json.h"

enum class eGuildMemberStatus : int32_t {
  NONE = 0,
  REQUEST = 1,
  JUNIOR = 2,
  SENIOR = 3,
  SUB_MASTER = 100,
  MASTER = 1000
};

// The string-table key of a status is its name; any other value reads as NONE.
constexpr const char* GuildMemberStatusKey(eGuildMemberStatus eStatus) {
  switch (eStatus) {
    case eGuildMemberStatus::REQUEST:
      return "REQUEST";
    case eGuildMemberStatus::JUNIOR:
      return "JUNIOR";
    case eGuildMemberStatus::SENIOR:
      return "SENIOR";
    case eGuildMemberStatus::SUB_MASTER:
      return "SUB_MASTER";
    case eGuildMemberStatus::MASTER:
      return "MASTER";
    default:
      return "NONE";
  }
}

class GuildMemberAttendData {
 public:
  // Nothing changes without an object.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;
  // May the member attend this window now: inside the window of its row (both ends included; a
  // row of 0 and 0 has none) and not marked today. Only the three attendances answer; a type
  // without a row is refused.
  bool ValidAttendCheck(eGuildFunctionType eType) const;
  // Marked today.
  bool IsCompleteAttend(eGuildFunctionType eType) const;
  void Reset();

  int32_t ATTEND_1() const { return m_nAttend_1; }
  int32_t ATTEND_2() const { return m_nAttend_2; }
  int32_t ATTEND_3() const { return m_nAttend_3; }
  int64_t ATTEND_DATE_TICKS() const { return m_lLastAttendDateTicks; }

 private:
  // The mark of an attendance type; null for the other types.
  const int32_t* _Mark(eGuildFunctionType eType) const;

  int32_t m_nAttend_1 = 0;
  int32_t m_nAttend_2 = 0;
  int32_t m_nAttend_3 = 0;
  int64_t m_lLastAttendDateTicks = 0;
};

// The weapon-chest counters and cool-downs. The checks first move the counts to today: counts of
// another day start again from 0.
class GuildMemberChestData {
 public:
  // Nothing changes without an object; the offered list is refilled from "ITEM_LIST" only.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;

  bool IsValidRefresh(bool bForceTime);
  bool IsValidSupport(const GuildTemplateData* pLevel);
  bool IsValidSelect(int32_t nWeaponIndex, const GuildTemplateData* pLevel);
  bool SelectChest(int32_t nWeaponIndex, const GuildTemplateData* pLevel);
  bool TouchChest(const GuildTemplateData* pLevel);
  bool RefreshChest(bool bForceTime);
  // Five weapons drawn from the chest package, as entry indices in draw order.
  void RefreshItemList();

  int32_t DAILY_TOUCH_COUNT() const { return m_nDailyTouchCount; }
  int32_t DAILY_OPEN_COUNT() const { return m_nDailyOpenCount; }
  int32_t DAILY_REFRESH_COUNT() const { return m_nDailyRefreshCount; }
  int64_t DAILY_CHEST_DATE_TICKS() const { return m_lDailyChestDateTicks; }
  int64_t END_REFRESH_TICKS() const { return m_lEndRefreshTicks; }
  int64_t END_SELECT_TICKS() const { return m_lEndSelectTicks; }
  int64_t END_TOUCH_TICKS() const { return m_lEndTouchTicks; }
  const std::vector<int32_t>& LIST_ITEM() const { return m_listItem; }

 private:
  void _ResetDaily();

  int32_t m_nDailyTouchCount = 0;
  int32_t m_nDailyOpenCount = 0;
  int32_t m_nDailyRefreshCount = 0;
  int64_t m_lDailyChestDateTicks = 0;
  int64_t m_lEndRefreshTicks = 0;
  int64_t m_lEndSelectTicks = 0;
  int64_t m_lEndTouchTicks = 0;
  std::vector<int32_t> m_listItem;
};

// Filed under the user id.
class GuildMemberInstanceData : public BaseInstanceData {
 public:
  // Users are online while less than this has passed since their last activity (120 s).
  static constexpr int64_t kOnlineTicks = 1'200'000'000;

  GuildMemberInstanceData() = default;
  explicit GuildMemberInstanceData(int64_t lUserID) : BaseInstanceData(lUserID) {}

  // Every scalar is overwritten (a missing one reads 0, so no "STATUS" is NONE); a part whose
  // object is missing keeps its values.
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  // Without the raid part.
  json::NodePtr ToDictionary() const override;
  static std::shared_ptr<GuildMemberInstanceData> CreateInstanceData(const json::NodePtr& node);

  // A member of a guild: neither NONE nor REQUEST.
  bool HasGuild() const;
  // An open join request at GUILD_ID.
  bool HasRequest() const;
  // Points of an earlier week count as none.
  int64_t GetWeekGuildPoint() const;
  bool IsCompleteAttend(eGuildFunctionType eType) const { return m_AttendData.IsCompleteAttend(eType); }
  // Out of the guild: no guild, no marks, no joins today (the total stays).
  void ResetStatus();
  void SetGuildMember(int64_t lGuildID, eGuildMemberStatus eStatus);
  void AddJoinRequestGuild(int64_t lGuildID);

  int64_t LAST_REQUEST_TICKS() const { return m_lLastRequestTicks; }
  void LAST_REQUEST_TICKS(int64_t lTicks);
  int64_t LAST_LEAVE_TICKS() const { return m_lLastLeaveTicks; }
  void LAST_LEAVE_TICKS(int64_t lTicks);
  eGuildMemberStatus MEMBER_STATUS() const { return m_MemberStatus; }
  void MEMBER_STATUS(eGuildMemberStatus eStatus) { m_MemberStatus = eStatus; }
  int64_t GUILD_ID() const { return m_lGuildID; }
  void GUILD_ID(int64_t lGuildID) { m_lGuildID = lGuildID; }
  int64_t HONOR() const { return m_lHonor; }
  void HONOR(int64_t lHonor) { m_lHonor = lHonor; }
  int64_t WEEK_GUILD_POINT() const { return m_lWeekGuildPoint; }
  void WEEK_GUILD_POINT(int64_t lPoint);
  int32_t WEEK_GUILD_POINT_SEASON() const { return m_nWeekGuildPointSeason; }
  void WEEK_GUILD_POINT_SEASON(int32_t nSeason);
  GuildMemberChestData& CHEST_DATA() { return m_ChestData; }
  const GuildMemberChestData& CHEST_DATA() const { return m_ChestData; }
  GuildMemberAttendData& ATTEND_DATA() { return m_AttendData; }
  const GuildMemberAttendData& ATTEND_DATA() const { return m_AttendData; }
  GuildMemberRaidData& RAID_DATA() { return m_RaidData; }
  const GuildMemberRaidData& RAID_DATA() const { return m_RaidData; }
  AccountData& ACCOUNT_DATA() { return m_AccountData; }
  const AccountData& ACCOUNT_DATA() const { return m_AccountData; }

 private:
  int64_t m_lLastRequestTicks = 0;
  int64_t m_lLastLeaveTicks = 0;
  eGuildMemberStatus m_MemberStatus = eGuildMemberStatus::NONE;
  int64_t m_lGuildID = 0;
  int64_t m_lHonor = 0;
  int64_t m_lWeekGuildPoint = 0;
  int32_t m_nWeekGuildPointSeason = 0;
  GuildMemberChestData m_ChestData;
  GuildMemberAttendData m_AttendData;
  GuildMemberRaidData m_RaidData;
  AccountData m_AccountData;
};
