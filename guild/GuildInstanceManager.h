#pragma once
// The client's picture of the guild world, filled only from the guild sections of answers: the
// guilds heard of, one member record per user met (the player's own among them), the recommended
// guilds and two refresh times. It is never stored. A guild's member table shares the manager's
// member records, so an update through either is seen by both.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/UserData.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRecordTable.h"
#include "platform/json/Json.h"

struct stGuildMakeData;

class GuildInstanceManager : public BaseInstanceManager, public IGuildRecords {
 public:
  using MemberPtr = std::shared_ptr<GuildMemberInstanceData>;
  // Recommend and member-info lists are asked again after this much server time (60 s).
  static constexpr int64_t kRefreshTicks = 600'000'000;

  // ---- Answer sections (a null section is ignored) ----
  // bExcludeDataDelete: the community login's answer, which rebuilds the guild from scratch;
  // every other answer merges into the cached guild.
  void ParseGuildUpdate(const json::NodePtr& dicGuild, bool bExcludeDataDelete);
  void ParseGuildDelete(const json::NodePtr& dicDelete);
  // The record of the object's "ID", made when new; null for a null section.
  GuildMemberInstanceData* ParseSelfMember(const json::NodePtr& dicMember);
  void ParseMemberInfoList(const json::NodePtr& dicList);
  // Replaces the list, emptying it also for a null section (which keeps the refresh time).
  void ParseRecommend(const json::NodePtr& dicRecommend);
  // Each object updates the manager's record of its "ID" or makes one; the guild gains those it lacks.
  void ParseMember(const json::NodePtr& arrMember, GuildInstanceData& guild);

  // ---- Lookups ----
  GuildMemberInstanceData* GetMemberData(int64_t lUserID) const;
  GuildInstanceData* GetGuildData(int64_t lGuildID) const;
  // Only guilds added through AddGuildData are known by name.
  GuildInstanceData* GetGuildData(const std::string& strName) const;
  bool IsGuildName(const std::string& strName) const { return m_dicGuildInstanceDataByName.contains(strName); }
  // The guild of the user's membership while it is a member of one; null otherwise.
  GuildInstanceData* GetMemberGuild(int64_t lUserID) const;

  // IGuildRecords
  const BaseInstanceData* FindGuildMemberData(int64_t lUserID) const override { return GetMemberData(lUserID); }
  const BaseInstanceData* FindMemberGuildData(int64_t lUserID) const override { return GetMemberGuild(lUserID); }
  int32_t FindMemberGuildLevel(int64_t lUserID) const override;

  // ---- Guilds made on the device (nothing in the game calls these) ----
  GuildInstanceData* AddGuildData(const std::string& strName);
  bool AddGuildData(std::unique_ptr<GuildInstanceData> pGuild);
  GuildInstanceData* MakeGuildData(const stGuildMakeData& makeData);
  std::vector<GuildInstanceData*> GetGuildRecommend();
  void RemoveInstanceData(int64_t lGuildID);
  void RemoveInstanceData(const std::string& strName);
  bool AddMemberData(const MemberPtr& pMember);
  MemberPtr AddMemberData(int64_t lUserID);

  const GuildRecordTable<std::unique_ptr<GuildInstanceData>>& DIC_GUILD_INSTANCE_DATA() const {
    return m_dicGuildInstanceData;
  }
  const std::map<std::string, GuildInstanceData*>& DIC_GUILD_INSTANCE_DATA_BY_NAME() const {
    return m_dicGuildInstanceDataByName;
  }
  const std::vector<std::unique_ptr<GuildSimpleInstanceData>>& LIST_RECOMMEND_INSTANCE_DATA() const {
    return m_listRecommendInstanceData;
  }
  int64_t LAST_REFRESH_RECOMMEND_TICKS() const { return m_lLastRefreshRecommendTicks; }
  void LAST_REFRESH_RECOMMEND_TICKS(int64_t lTicks) { m_lLastRefreshRecommendTicks = lTicks; }
  int64_t LAST_REFRESH_GUILD_MEMBER_REQUEST_TICKS() const { return m_lLastRefreshGuildMemberRequestTicks; }

 private:
  // The manager's record of the object's "ID", updated, or a new one filed.
  MemberPtr _ReadMember(const json::NodePtr& dicMember);

  GuildRecordTable<std::unique_ptr<GuildInstanceData>> m_dicGuildInstanceData;
  std::map<std::string, GuildInstanceData*> m_dicGuildInstanceDataByName;
  std::vector<int64_t> m_listGuildUniqueID;
  std::mutex m_GuildUniqueIDLock;
  GuildRecordTable<MemberPtr> m_dicGuildMemberInstanceData;
  std::vector<std::unique_ptr<GuildSimpleInstanceData>> m_listRecommendInstanceData;
  int64_t m_lLastRefreshRecommendTicks = 0;
  int64_t m_lLastRefreshGuildMemberRequestTicks = 0;
};
