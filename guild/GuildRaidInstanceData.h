#pragma once
// The guild raid as the community server keeps it: one raid of the guild with its members'
// contributions, the guild's clear counts per raid index and a member's raid joins. The client only
// reads these; the writer forms are the community server's.

#include <cstdint>
#include <map>
#include <string>

#include "data/BaseInstanceData.h"
#include "guild/GuildRecordTable.h"
#include "platform/json/Json.h"

enum class eGuildRaidStatus : int32_t { NONE = 0, MISSION = 1, RAID = 2, RAID_COMPLETE = 3, MISSION_COMPLETE = 4 };

// One member's contribution to one raid.
struct stRaidUserInfo {
  int64_t USER_ID = 0;
  double TOTAL_DAMAGE_PER = 0;  // of the boss's full hit points
  int32_t TOTAL_JOIN_COUNT = 0;
  double TOTAL_MISSION_VALUE = 0;

  // Fills the row in place; nothing changes without an object.
  void Parse(const json::NodePtr& dicObject);
  static stRaidUserInfo ParseToInstance(const json::NodePtr& dicObject);
  // "USER_ID" as decimal text.
  json::NodePtr ToDictionary() const;
};

class GuildRaidInstanceData : public BaseInstanceData {
 public:
  GuildRaidInstanceData() = default;
  explicit GuildRaidInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  // False without an object. Every scalar is overwritten; "RAID_USERS" replaces the rows of the
  // users it lists and keeps the others, and without it every row stays.
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  // At most three rows, in table order; "MEMBER_COUNT" counts them all.
  json::NodePtr ToDictionary() const override;
  // The same with the three rows of the highest damage, highest first.
  json::NodePtr ToSimpleDictionary() const;
  void ParseRaidUsers(const json::NodePtr& arrUsers);
  bool GetRaidUser(int64_t lUserID, stRaidUserInfo& info) const;

  eGuildRaidStatus RAID_STATUS() const { return m_RaidStatus; }
  int32_t GUILD_RAID_INDEX() const { return m_nGuildRaidIndex; }
  void GUILD_RAID_INDEX(int32_t nIndex) { m_nGuildRaidIndex = nIndex; }
  double REST_HP() const { return m_fRestHP; }
  int64_t START_TICKS() const { return m_lStartTicks; }
  int64_t END_TICKS() const { return m_lEndTicks; }
  const std::string& MISSION_DATA() const { return m_lMissionData; }
  double MISSION_VALUE() const { return m_dMissionValue; }
  int32_t TOTAL_JOIN_COUNT() const { return m_nTotalJoinCount; }
  int32_t TOTAL_MEMBER_COUNT() const { return m_nTotalMemberCount; }
  bool RAID_END() const { return m_bRaidEnd; }
  const GuildRecordTable<stRaidUserInfo>& DIC_RAID_USER_INFO() const { return m_dicRaidUserInfo; }

 private:
  json::NodePtr _ToDictionary(bool bTopDamage) const;

  eGuildRaidStatus m_RaidStatus = eGuildRaidStatus::NONE;
  int32_t m_nGuildRaidIndex = 0;
  double m_fRestHP = 0;
  int64_t m_lStartTicks = 0;
  int64_t m_lEndTicks = 0;
  std::string m_lMissionData;
  double m_dMissionValue = 0;
  int32_t m_nTotalJoinCount = 0;
  int32_t m_nTotalMemberCount = 0;
  bool m_bRaidEnd = false;
  GuildRecordTable<stRaidUserInfo> m_dicRaidUserInfo;
};

// How often the guild cleared each raid index.
class GuildRaidClearData {
 public:
  // Starts empty every time: a guild record without "C_C" has no clear counts. Keys that are not
  // whole numbers are skipped.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;
  int32_t GetClearRaid(int32_t nRaidIndex) const;
  void AddClearRaid(int32_t nRaidIndex, int32_t nCount);

 private:
  std::map<int32_t, int32_t> m_dicClearCount;
};

// A member's raid joins: the day's count belongs to the day start it carries.
class GuildMemberRaidData {
 public:
  // Nothing changes without an object.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;
  // JOIN_COUNT on its own day, 0 on any other.
  int32_t GetCurrentJoinCount(int64_t lDayStartTicks) const {
    return m_lRaidDateTicks == lDayStartTicks ? m_nJoinCount : 0;
  }
  void IncreaseJoin() {
    ++m_nJoinCount;
    ++m_nTotalJoinCount;
  }
  // The total stays.
  void Reset() {
    m_lRaidDateTicks = 0;
    m_nJoinCount = 0;
  }

  int32_t JOIN_COUNT() const { return m_nJoinCount; }
  int32_t TOTAL_JOIN_COUNT() const { return m_nTotalJoinCount; }
  int64_t RAID_DATE_TICKS() const { return m_lRaidDateTicks; }

 private:
  int32_t m_nJoinCount = 0;
  int32_t m_nTotalJoinCount = 0;
  int64_t m_lRaidDateTicks = 0;
};
