#pragma once
// The guilds as our community server keeps them: guilds, members, weapon chests, history lines and
// join requests in SQLite tables of the server's store (bound parameters only), the guild rules
// read from the packed content, and one handler per guild frame. Each frame is check, apply,
// answer in one store transaction: a refusal answers its code and changes nothing. The actor is
// always the connection's community-login user; ids in bodies only name targets. No sockets here.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "local/community/CommunityGuildRules.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

namespace device {
class SqlConnection;
}

namespace community {

// eGuildMemberStatus
enum class eGuildRank : int32_t { NONE = 0, REQUEST = 1, JUNIOR = 2, SENIOR = 3, SUB_MASTER = 100, MASTER = 1000 };

class CommunityGuilds {
 public:
  // The guild frames this module answers (eCommunityPacketType).
  enum ePacket : int32_t {
    GUILD_MEMBER_LIST = 8,
    GUILD_ARTIFACT_LIST = 9,
    GUILD_MEMBER_DETAIL_INFO = 10,
    GUILD_SEARCH = 11,
    GUILD_RECOMMEND = 12,
    GUILD_MAKE = 13,
    GUILD_REQUEST_MEMBER_INFO_LIST = 19,
    GUILD_JOIN_REQUEST = 20,
    GUILD_JOIN_CANCEL_REQUEST = 21,
    GUILD_JOIN_PERMIT = 22,
    GUILD_JOIN_REJECT = 23,
    GUILD_ATTEND = 24,
    GUILD_MEMBER_LEAVE = 25,
    GUILD_MEMBER_FORCE_LEAVE = 26,
    GUILD_EMBLEM_CHANGE = 27,
    GUILD_NOTICE_CHANGE = 28,
    GUILD_CONDITION_CHANGE = 29,
    GUILD_BREAK = 30,
    GUILD_RANK_CHANGE = 31,
    GUILD_CHEST_SELECT = 34,
    GUILD_CHEST_SUPPORT = 35,
    GUILD_CHEST_OPEN = 36,
    GUILD_CHEST_REFRESH = 37,
    GUILD_RAID_START = 38,
    GUILD_RAID_JOIN = 39,
    GUILD_RAID_JOIN_END = 40,
    GUILD_RAID_REWARD = 41,
    GUILD_RAID_MISSION = 42,
    GUILD_RAID_HISTORY_LIST = 43,
    GUILD_RAID_DETAIL_HISTORY = 44,
    GUILD_RAID_RANKING = 45,
    GUILD_ARTIFACT_BUY_UPGRADE = 46,
    GUILD_RAID_REFRESH = 47,
    GUILD_RANKING_ALL = 48,
  };
  // ePacketResult codes the guild frames answer.
  enum eResult : int32_t {
    SUCCESS = 0,
    CONDITION_FAILED = 49,
    INVALID_USER = 1000,
    INVALID_GUILD_MEMBER = 1001,
    INVALID_GUILD = 1002,
    ALREADY_GUILD_MEMBER = 1003,
    ALREADY_GUILD_REQUEST = 1004,
    MASTER_MEMBER = 1005,
    NOT_REQUEST_STATUS = 1006,
    NOT_ENOUGH_RANK = 1007,
    DUPLICATE_GUILD_NAME = 1008,
    FULL_GUILD_MEMBER = 1009,
    MASTER_LEAVE_FAILED = 1010,
    INVALID_GUILD_ATTEND = 1011,
    ALREADY_GUILD_ATTEND = 1012,
    INVALID_CHEST_SELECT = 1013,
    INVALID_CHEST_SUPPORT = 1014,
    GUILD_REJOIN_TIME = 1015,
    INVALID_CHEST_OPEN = 1016,
    ALREADY_RAID_START = 1017,
    INVALID_RAID = 1018,
    ATTEND_TIME_OVER = 1028,
  };
  // The longest guild name in characters; the game's make page uses the same limit.
  static constexpr size_t kMaxNameLength = 16;
  // The longest notice in bytes.
  static constexpr size_t kMaxNoticeBytes = 1024;
  static constexpr size_t kHistoryKept = 30;
  static constexpr size_t kRecommendCount = 6;
  static constexpr size_t kChestOfferCount = 5;
  static constexpr size_t kRankingCount = 100;
  static constexpr int64_t kDayTicks = 864'000'000'000;
  static constexpr int64_t kMinuteTicks = 600'000'000;
  // The ended raids a history list holds.
  static constexpr size_t kRaidHistoryCount = 30;

  explicit CommunityGuilds(uint64_t uSeed = 5489);
  ~CommunityGuilds();
  CommunityGuilds(const CommunityGuilds&) = delete;
  CommunityGuilds& operator=(const CommunityGuilds&) = delete;

  // The feature's key in the store's version table, its migration steps (oldest first: step N
  // brings the guild tables from N to N + 1; a shipped step is never edited) and the content
  // tables it reads.
  static constexpr const char* kName = "guild";
  static const std::vector<std::string>& Migrations();
  static std::vector<std::string> TableKeys();

  // The store to work on: the server's one store, already migrated, which runs every frame in a
  // transaction of its own (so this module opens none, and a caller commits only when
  // LastResult() is 0). The functions have the store's Exec and Query shape.
  using fnExec = std::function<bool(const std::string&, const std::vector<AnyValue>&)>;
  using fnQuery = std::function<std::vector<std::vector<AnyValue>>(const std::string&, const std::vector<AnyValue>&)>;
  void SetStore(fnExec fnStoreExec, fnQuery fnStoreQuery);
  // A store of its own instead: the file (made when missing), or memory for an empty path;
  // migrated, and a transaction per frame and per withdrawal.
  bool Open(const std::string& strPath, std::string& strError);

  // Where the users' account summaries come from (compact JSON, "" for none): the nickname and the
  // account level the join rules and member forms use.
  void SetAccountSource(std::function<std::string(int64_t)> fnSummary) { m_fnSummary = std::move(fnSummary); }
  // The rule tables: GUILD_TEMPLATE, ITEM_TEMPLATE, STAT_SHEET, ITEM_PACKAGE_TEMPLATE.
  static bool Reads(std::string_view strKey) { return CommunityGuildRules::Reads(strKey); }
  bool LoadTable(std::string_view strKey, std::string_view strText) { return m_Rules.LoadTable(strKey, strText); }
  // The packed game data ({packed key: packed table text}); the tables above are read from it.
  bool LoadGameData(std::string_view strGameData, std::string& strError);
  const CommunityGuildRules& Rules() const { return m_Rules; }
  // The join request lapse and the rejoin wait after leaving (24 h each by default).
  void SetRequestLapseTicks(int64_t lTicks) { m_lRequestLapse = lTicks; }
  void SetRejoinTicks(int64_t lTicks) { m_lRejoinWait = lTicks; }

  // Every guild frame type, for registering a handler per type; the raid's mission report (42)
  // is not answered.
  static const std::vector<int32_t>& Packets();
  static bool Serves(int32_t nPacket);
  // One guild frame of the actor: the answer body's compact JSON, always with a PACKET_RESULT.
  std::string Handle(int32_t nPacket, int64_t lActor, const json::NodePtr& body, int64_t lNowTicks);
  // The last frame's result: a caller running the transaction commits only on 0.
  int32_t LastResult() const { return m_nLastResult; }
  // What the last frame's success changed for the other members of the guild, to be pushed to
  // them while they are online: (user id, body text). A changed weapon chest is pushed, since
  // their chest lists would otherwise wait for their next login; a join request made or
  // cancelled goes to the master and the sub masters, who decide on it.
  const std::vector<std::pair<int64_t, std::string>>& LastPushes() const { return m_listPush; }
  // The login's contribution: the actor's SELF_MEMBER and, with a guild, the whole guild as
  // GUILD_UPDATE with its "MEMBER" array, added to the login answer.
  void AddLogin(int64_t lActor, json::Node& answer, int64_t lNowTicks);
  // Every frame of a logged-in user stamps the user's LAST_REQUEST_TICKS.
  void Touch(int64_t lActor, int64_t lNowTicks);
  // The withdrawal: every row of the user goes; a master hands the guild to the member of highest
  // status, earliest joined, or the guild breaks when the master was alone. No transaction of its
  // own on the server's store, whose withdrawal runs one. False when the store failed.
  bool Withdraw(int64_t lUserId, int64_t lNowTicks);

  // For tests: rows of the user in any guild table, and one guild's member ids by status.
  int64_t CountRowsOf(int64_t lUserId);
  std::vector<int64_t> MemberIds(int64_t lGuildId);

  struct stGuild;
  struct stMember;
  struct stContext;

 private:
  int32_t _Dispatch(stContext& context);
  void _PushChestChange(const stContext& context, const json::NodePtr& answer);
  void _PushJoinChange(const stContext& context, const json::NodePtr& answer);
  int32_t _Make(stContext& context);
  int32_t _Lists(stContext& context);
  int32_t _Join(stContext& context);
  int32_t _Officer(stContext& context);
  int32_t _Leave(stContext& context);
  int32_t _Attend(stContext& context);
  int32_t _Chest(stContext& context);
  int32_t _Artifact(stContext& context);
  // The raid frames (38-45, 47).
  int32_t _Raid(stContext& context);
  int32_t _RaidStart(stContext& context, const stGuild& guild);
  int32_t _RaidMission(stContext& context);
  int32_t _RaidJoin(stContext& context);
  int32_t _RaidJoinEnd(stContext& context, stGuild& guild);
  int32_t _RaidLists(stContext& context);

  struct stRaid;
  bool _LoadRaid(int64_t lRaidId, stRaid& raid);
  bool _SaveRaid(const stRaid& raid);
  // The guild's raid that is not over yet, of any index (0) or of one index.
  bool _CurrentRaid(int64_t lGuildId, int32_t nIndex, stRaid& raid);
  // Ends the guild's raids whose time is over, with a history line each.
  void _RaidLapse(stContext& context, int64_t lGuildId);
  json::NodePtr _RaidForm(const stRaid& raid);
  json::NodePtr _RaidUserForm(int64_t lRaidId, int64_t lUserId);
  json::NodePtr _MemberRaidForm(int64_t lUserId);
  json::NodePtr _RaidClearForm(int64_t lGuildId);

  bool _LoadGuild(int64_t lGuildId, stGuild& guild);
  bool _SaveGuild(const stGuild& guild);
  stMember _LoadMember(int64_t lUserId);
  bool _SaveMember(const stMember& member);
  json::NodePtr _GuildForm(const stGuild& guild, bool bArrays);
  json::NodePtr _SimpleForm(const stGuild& guild);
  json::NodePtr _MemberForm(const stMember& member);
  json::NodePtr _ChestForm(int64_t lChestId);
  // A history line of the guild, added to the answer's GUILD_UPDATE; lines beyond the kept ones go.
  void _History(stContext& context, int64_t lGuildId, int32_t nType, const std::string& strText1,
                const std::string& strText2 = {}, double dValue = 0);
  int32_t _MaxMember(const stGuild& guild);
  int32_t _MemberCount(int64_t lGuildId);
  std::string _Nickname(int64_t lUserId);
  int32_t _AccountLevel(int64_t lUserId);
  json::NodePtr _Summary(int64_t lUserId);
  void _Lapse(int64_t lNowTicks);
  void _DrawOffer(stMember& member);
  void _BreakGuild(int64_t lGuildId);
  void _DropMember(stMember& member, int64_t lNowTicks, bool bRejoinWait);
  void _DropRequest(stMember& member);

  bool _Exec(const std::string& strSql, const std::vector<AnyValue>& listParams);
  std::vector<std::vector<AnyValue>> _Query(const std::string& strSql, const std::vector<AnyValue>& listParams);
  int64_t _LastId();

  fnExec m_fnExec;
  fnQuery m_fnQuery;
  // Only with a store of its own.
  std::unique_ptr<device::SqlConnection> m_pOwnDb;
  bool m_bFailed = false;
  // The clock of the frame in work.
  int64_t m_lNow = 0;
  int32_t m_nLastResult = 0;
  std::vector<std::pair<int64_t, std::string>> m_listPush;
  CommunityGuildRules m_Rules;
  std::function<std::string(int64_t)> m_fnSummary;
  int64_t m_lRequestLapse = kDayTicks;
  int64_t m_lRejoinWait = kDayTicks;
  std::mt19937_64 m_Random;
};

}  // namespace community
