#pragma once
// A guild as the community server sends it, with its notice, join rule, history, weapon chests,
// join requests, raids and artifacts, and the short guild record of lists and leaderboards. The
// client only reads these (lenient readers: a missing key reads 0, "" or false); the writer forms
// are the community server's. Tables walk their records in the order they came.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "guild/GuildArtifactInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildRecordTable.h"
#include "platform/json/Json.h"

enum class eGuildJoinCondition : int32_t { GUILD_JOIN_CONDITION_AUTO = 0, GUILD_JOIN_CONDITION_CONFIRM = 1 };

// Each name is also the string-table key of its line.
enum class eGuildHistoryType : int32_t {
  NONE = 0,
  JOIN_REQUEST = 1,
  JOIN_PERMIT = 2,
  JOIN_REJECT = 3,
  JOIN_COMPLETE = 4,
  MEMBER_FORCE_LEAVE = 5,
  MEMBER_LEAVE = 6,
  MEMBER_RANK_CHANGE = 7,
  EMBLEM_CHANGE = 8,
  JOIN_CONDITION_CHANGE = 9,
  NOTICE_CHANGE = 10,
  RANK_CHANGE = 11,
  GUILD_LEVEL_UP = 12,
  GUILD_NAME_CHANGE = 13,
  CHEST_SELECT = 14,
  CHEST_TOUCH = 15,
  GUILD_ARTIFACT_BUY = 16,
  GUILD_ARTIFACT_UPGRADE = 17,
  GUILD_RAID_START = 18,
  GUILD_RAID_FAIL = 19,
  GUILD_RAID_COMPLETE = 20,
  GUILD_LEADER_CHANGE = 21,
};

class GuildJoinCondition {
 public:
  // {"CONDITION", "REQUIRE_LEVEL"}; nothing changes without an object.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;

  eGuildJoinCondition JOIN_CONDITION() const { return m_joinCondition; }
  void JOIN_CONDITION(eGuildJoinCondition eCondition) { m_joinCondition = eCondition; }
  int32_t REQUIRE_LEVEL() const { return m_nRequireLevel; }
  void REQUIRE_LEVEL(int32_t nLevel) { m_nRequireLevel = nLevel; }

 private:
  eGuildJoinCondition m_joinCondition = eGuildJoinCondition::GUILD_JOIN_CONDITION_AUTO;
  int32_t m_nRequireLevel = 0;
};

class GuildNoticeInstanceData {
 public:
  // {"TICKS", "WRITER", "NOTICE"}; without an object the notice is empty.
  void Parse(const json::NodePtr& dicObject);
  json::NodePtr ToDictionary() const;

  int64_t NOTICE_TICKS() const { return m_lNoticeTicks; }
  int64_t WRITER_UNIQUE_ID() const { return m_lWriterUniqueID; }
  const std::string& NOTICE() const { return m_strNotice; }

 private:
  int64_t m_lNoticeTicks = 0;
  int64_t m_lWriterUniqueID = 0;
  std::string m_strNotice;
};

// The short guild record of recommend lists, search results and leaderboards.
class GuildSimpleInstanceData {
 public:
  // Null for a null node (or one that is no object).
  static std::unique_ptr<GuildSimpleInstanceData> CreateSimpleInstance(const json::NodePtr& node);
  void Parse(const json::NodePtr& node);

  int64_t UNIQUE_ID = 0;
  std::string GUILD_NAME;
  int64_t GUILD_EXP = 0;
  int64_t GUILD_POINT = 0;
  int32_t FRAME_INDEX = 0;
  int32_t SYMBOL_INDEX = 0;
  int32_t COLOR_INDEX = 0;
  int32_t MEMBER_COUNT = 0;
  int32_t MAX_MEMBER_COUNT = 0;
  std::string GUILD_MASTER_NICKNAME;
  GuildJoinCondition JOIN_CONDITION;
  GuildNoticeInstanceData NOTICE_DATA;
};

class GuildHistoryInstanceData : public BaseInstanceData {
 public:
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  json::NodePtr ToDictionary() const override;

  int64_t GUILD_UNIQUE_ID() const { return m_lGuildUniqueID; }
  eGuildHistoryType HISTORY_TYPE() const { return m_historyType; }
  void HISTORY_TYPE(eGuildHistoryType eType) {
    m_historyType = eType;
    MODIFIER(true);
  }
  const std::string& TEMP_STRING_1() const { return m_strTemp_1; }
  const std::string& TEMP_STRING_2() const { return m_strTemp_2; }
  double TEMP_DOUBLE_1() const { return m_dTemp_1; }
  double TEMP_DOUBLE_2() const { return m_dTemp_2; }
  int64_t TIME_TICKS() const { return m_TimeTicks; }

 private:
  int64_t m_lGuildUniqueID = 0;
  eGuildHistoryType m_historyType = eGuildHistoryType::NONE;
  std::string m_strTemp_1;
  std::string m_strTemp_2;
  double m_dTemp_1 = 0;
  double m_dTemp_2 = 0;
  int64_t m_TimeTicks = 0;
};

// A guild files its requests under the asking user's id, not the request's own id.
class GuildRequestInstanceData : public BaseInstanceData {
 public:
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  json::NodePtr ToDictionary() const override;

  int64_t GUILD_UNIQUE_ID() const { return m_lGuildUniqueID; }
  int64_t TARGET_USER_UNIQUE_ID() const { return m_lTargetUserUniqueID; }
  int64_t JOIN_REQUEST_TICKS() const { return m_lJoinRequestTicks; }

 private:
  int64_t m_lGuildUniqueID = 0;
  int64_t m_lTargetUserUniqueID = 0;
  int64_t m_lJoinRequestTicks = 0;
};

// A member's weapon chest; its owner made it and one other member may support it.
class GuildChestInstanceData : public BaseInstanceData {
 public:
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  json::NodePtr ToDictionary() const override;
  // Finished and supported: its rewards can be taken.
  bool IsRewardMode() const;
  bool IsAllRecv() const { return m_bSelfUserRecv && m_bTouchUserRecv; }

  int64_t GUILD_ID() const { return m_lGuildUniqueID; }
  int64_t USER_ID() const { return m_lUserID; }
  int64_t TOUCH_USER_ID() const { return m_lTouchUserID; }
  int64_t END_TICKS() const { return m_lEndTicks; }
  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  bool SELF_USER_RECV() const { return m_bSelfUserRecv; }
  bool TOUCH_USER_RECV() const { return m_bTouchUserRecv; }

 private:
  int64_t m_lGuildUniqueID = 0;
  int64_t m_lUserID = 0;
  int64_t m_lTouchUserID = 0;
  int64_t m_lEndTicks = 0;
  int32_t m_nSelectIndex = 0;
  bool m_bSelfUserRecv = false;
  bool m_bTouchUserRecv = false;
};

class GuildInstanceData : public BaseInstanceData {
 public:
  static constexpr int32_t HISTORY_COUNT = 30;
  // The artifact that raises the member limit by its first stat.
  static constexpr const char* kMemberArtifactKey = "GUILD_ARTIFACT_14";
  // The longest guild name, in characters: the make page's input limit and the community
  // server's rule.
  static constexpr size_t kMaxNameLength = 16;

  using MemberPtr = std::shared_ptr<GuildMemberInstanceData>;
  using RaidTable = GuildRecordTable<std::unique_ptr<GuildRaidInstanceData>>;

  GuildInstanceData() = default;
  explicit GuildInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  // Scalars overwritten, the arrays merged into what is held ("MEMBER" is the model's to read).
  bool Parse(const json::NodePtr& dicObject) override;
  using BaseInstanceData::Parse;
  json::NodePtr ToDictionary() const override;
  // ToDictionary with "MEMBER_COUNT".
  json::NodePtr ToSimpleDictionary() const;
  // With bModifierCheck only the changed records; the artifact and raid writers count them as sent.
  json::NodePtr ToArrayMember(bool bModifierCheck) const;
  json::NodePtr ToArrayChest(bool bModifierCheck) const;
  json::NodePtr ToArrayArtifact(bool bModifierCheck);
  json::NodePtr ToArrayRaid(bool bModifierCheck);

  // ---- Lookups (null when absent) ----
  GuildMemberInstanceData* GetGuildMember(int64_t lUserID) const;
  GuildArtifactInstanceData* GetArtifact(int64_t lArtifactID);
  GuildRequestInstanceData* GetRequestData(int64_t lUserID) const;
  GuildChestInstanceData* GetChestData(int64_t lChestID) const;
  GuildHistoryInstanceData* GetHistoryData(int64_t lHistoryID) const;
  // Current raids first, then ended ones.
  GuildRaidInstanceData* GetRaidInstanceData(int64_t lRaidID) const;
  int32_t GetMemberCount() const { return static_cast<int32_t>(m_dicGuildMemberInstanceData.Size()); }

  // ---- Members and raids ----
  // The level row's member count (0 below every row) plus the member artifact's first stat.
  int32_t GetMaxMember() const;
  // The first MASTER's nickname; "" without one.
  std::string GetMasterName() const;
  GuildMemberInstanceData* GetGuildMaster() const;
  void ForceAddUser(const MemberPtr& pMember);
  // Only a member of no guild or an applicant joins, with that status.
  void AddJoinUser(const MemberPtr& pMember, eGuildMemberStatus eStatus);
  void RemoveJoinuser(int64_t lUserID);
  // The guild's own member of each element's "ID" read, or a new one of its own.
  void ParseMember(const json::NodePtr& arrMember);
  GuildRaidInstanceData* GetCurrentRaid() const;
  // Among the current raids only.
  GuildRaidInstanceData* GetRaidByIndex(int32_t nRaidIndex) const;
  // One raid object into the raid of its "ID" (current, then ended) or a new one; null is ignored.
  void RefreshRaid(const json::NodePtr& dicRaid);
  // Moves every current raid whose end flag is set to the ended raids.
  void _CheckRaidPosition();

  // ---- The deletions of a guild answer ----
  bool RemoveMember(int64_t lUserID) { return m_dicGuildMemberInstanceData.Remove(lUserID); }
  // By the request's own id.
  bool RemoveRequestByRecordID(int64_t lRequestID);
  bool RemoveChest(int64_t lChestID) { return m_dicGuildChestInstanceData.Remove(lChestID); }
  bool RemoveHistory(int64_t lHistoryID);
  bool RemoveEndedRaid(int64_t lRaidID) { return m_dicGuildRaidCompleteData.Remove(lRaidID); }

  const std::string& GUILD_NAME() const { return m_strGuildName; }
  void GUILD_NAME(std::string strName);
  int64_t GUILD_EXP() const { return m_lGuildExp; }
  void GUILD_EXP(int64_t lExp);
  int64_t GUILD_MAKE_TICKS() const { return m_lGuildMakeTicks; }
  void GUILD_MAKE_TICKS(int64_t lTicks);
  int64_t GUILD_POINT() const { return m_lGuildPoint; }
  void GUILD_POINT(int64_t lPoint);
  double GUILD_ANCIENT_TABLET() const { return m_dGuildAncientTablet; }
  void GUILD_ANCIENT_TABLET(double dTablet);
  int32_t FRAME_INDEX() const { return m_nFrameIndex; }
  void FRAME_INDEX(int32_t nIndex);
  int32_t SYMBOL_INDEX() const { return m_nSymbolIndex; }
  void SYMBOL_INDEX(int32_t nIndex);
  int32_t COLOR_INDEX() const { return m_nColorIndex; }
  void COLOR_INDEX(int32_t nIndex);
  void SetEmblemChange(int32_t nFrame, int32_t nSymbol, int32_t nColor);
  GuildJoinCondition& JOIN_CONDITION() { return m_Condition; }
  const GuildJoinCondition& JOIN_CONDITION() const { return m_Condition; }
  const GuildNoticeInstanceData& NOTICE_DATA() const { return m_NoticeInstanceData; }
  const GuildRaidClearData& RAID_CLEAR_DATA() const { return m_RaidClearData; }
  const std::vector<std::unique_ptr<GuildHistoryInstanceData>>& LIST_HISTORY() const {
    return m_listHistoryInstanceData;
  }
  const GuildRecordTable<std::unique_ptr<GuildChestInstanceData>>& DIC_GUILD_CHEST() const {
    return m_dicGuildChestInstanceData;
  }
  const GuildRecordTable<MemberPtr>& DIC_GUILD_MEMBER() const { return m_dicGuildMemberInstanceData; }
  const GuildRecordTable<std::unique_ptr<GuildRequestInstanceData>>& DIC_GUILD_REQUEST() const {
    return m_dicGuildRequestInstanceData;
  }
  const RaidTable& DIC_GUILD_RAID_COMPLETE() const { return m_dicGuildRaidCompleteData; }
  const RaidTable& DIC_GUILD_RAID() const { return m_dicGuildRaidInstanceData; }
  const GuildRecordTable<GuildArtifactInstanceData>& DIC_ARTIFACT() const { return m_dicGuildArtifactInstanceData; }

 private:
  void _ParseHistory(const json::NodePtr& arrHistory);
  void _ParseChest(const json::NodePtr& arrChest);
  void _ParseRequest(const json::NodePtr& arrRequest);
  void _ParseRaid(const json::NodePtr& arrRaid);
  void _ParseArtifact(const json::NodePtr& arrArtifact);
  // Into the raid of the object's "ID" or a new one, without the position check.
  void _ParseOneRaid(const json::NodePtr& dicRaid);

  std::string m_strGuildName;
  int64_t m_lGuildExp = 0;
  int64_t m_lGuildMakeTicks = 0;
  int64_t m_lGuildPoint = 0;
  double m_dGuildAncientTablet = 0;
  int32_t m_nFrameIndex = 0;
  int32_t m_nSymbolIndex = 0;
  int32_t m_nColorIndex = 0;
  GuildJoinCondition m_Condition;
  GuildNoticeInstanceData m_NoticeInstanceData;
  GuildRaidClearData m_RaidClearData;
  std::vector<std::unique_ptr<GuildHistoryInstanceData>> m_listHistoryInstanceData;
  GuildRecordTable<std::unique_ptr<GuildChestInstanceData>> m_dicGuildChestInstanceData;
  GuildRecordTable<MemberPtr> m_dicGuildMemberInstanceData;
  GuildRecordTable<std::unique_ptr<GuildRequestInstanceData>> m_dicGuildRequestInstanceData;
  RaidTable m_dicGuildRaidCompleteData;
  RaidTable m_dicGuildRaidInstanceData;
  GuildRecordTable<GuildArtifactInstanceData> m_dicGuildArtifactInstanceData;
};
