#pragma once
// The mission competitions as our community server runs them: the competitions and reward tables
// read from the packed content the game gets, the players' standings, values, paid flags and
// unacknowledged mail in one SQLite store (bound parameters only), states moved by the clock the
// caller passes in, ranks, and the rewards drawn and posted as mail when a competition closes.
// No sockets here: the server hands frames in and sends the bodies it gets back.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

namespace device {
class SqlConnection;
}

namespace community {

// One body the server must send to a user as an ECHO push.
struct stCompetitionPush {
  int64_t m_lUserId = 0;
  std::string m_strBody;
};

class CommunityCompetitions {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kDayTicks = 864'000'000'000;
  static constexpr int64_t kCalcEndTicks = 882'000'000'000;
  static constexpr size_t kRankingRows = 50;
  // eBreezeMissionState and eBreezeMissionInstanceState values.
  static constexpr int32_t kStateRunning = 1;
  static constexpr int32_t kStateCalcStart = 3;
  static constexpr int32_t kStateEnd = 4;
  static constexpr int32_t kStandingComplete = 2;
  // The answer to a ranking of a key the table does not hold.
  static constexpr int32_t kUnknownCompetitionResult = 7;

  explicit CommunityCompetitions(uint64_t uSeed = 5489);
  ~CommunityCompetitions();
  CommunityCompetitions(const CommunityCompetitions&) = delete;
  CommunityCompetitions& operator=(const CommunityCompetitions&) = delete;

  // The store's file, made when missing; an empty path keeps it in memory.
  bool Open(const std::string& strPath, std::string& strError);
  // The packed game data ({packed key: packed table text}); tables it lacks stay empty.
  bool LoadGameData(std::string_view strGameData, std::string& strError);
  // One table's text: BREEZE_MISSION_TEMPLATE, MISSION_CONDITION or ITEM_PACKAGE_TEMPLATE. False
  // for another key or text that is not a JSON object; what it could read is kept.
  bool LoadTable(std::string_view strKey, std::string_view strText);

  // The community login: a standing in every running competition, then the states and the
  // user's standings as a push body ("" while the table holds no competitions).
  std::string Login(int64_t lUserId, int64_t lNowTicks);
  // The user's unacknowledged mail as a push body, or "" when there is none.
  std::string PendingMail(int64_t lUserId);
  // The acknowledgement {"COMMUNITY_POST_LT": n}: mail up to n is forgotten.
  void Acknowledge(int64_t lUserId, const json::NodePtr& body);
  void SyncAccount(int64_t lUserId, const json::NodePtr& summary);
  // The compact JSON of the last summary, or "".
  std::string AccountSummary(int64_t lUserId);
  // The withdrawal: the user's summary is dropped; standings and mail stay with the competitions.
  void ForgetAccount(int64_t lUserId);

  // A reported event {"MISSION_CONDITION", "DATA": {"INT", "COUNT", "STRING"}}; false when the
  // frame is dropped (a count that is not a finite number above 0, an unreadable body).
  bool AddValue(int64_t lUserId, const json::NodePtr& body, int64_t lNowTicks);
  // The answer to {"TKEY"}: the top rows, or a failure without the section.
  std::string Ranking(const json::NodePtr& body);

  // Moves the competitions by the clock (posting rewards as they close) and gives the pushes due
  // to the users online: state changes to all of them, standing changes at most once a second.
  std::vector<stCompetitionPush> Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline);

  // The standing's value and rank, for tests; false without one.
  bool Standing(std::string_view strKey, int64_t lUserId, double& dValue, int64_t& lRank);

  struct stCompetition;
  struct stCondition;
  struct stPackageEntry;
  struct stRewardRow;

 private:
  int32_t _State(const stCompetition& competition, int64_t lNowTicks) const;
  json::NodePtr _StateObject(const stCompetition& competition, int32_t nState, int64_t lNowTicks);
  json::NodePtr _Standings(int64_t lUserId);
  void _EnsureStanding(const std::string& strKey, int64_t lUserId);
  void _PostRewards(const stCompetition& competition);
  std::vector<std::pair<std::string, double>> _Draw(const std::string& strPackage, int32_t nCount);
  bool _Exec(const char* pSql, const std::vector<AnyValue>& listParams);
  std::vector<std::vector<AnyValue>> _Query(const char* pSql, const std::vector<AnyValue>& listParams);

  std::unique_ptr<device::SqlConnection> m_pDb;
  std::vector<std::unique_ptr<stCompetition>> m_listCompetition;
  std::map<std::string, std::unique_ptr<stCondition>, std::less<>> m_dicCondition;
  std::map<std::string, std::vector<stPackageEntry>, std::less<>> m_dicPackage;
  std::map<std::string, std::vector<stRewardRow>, std::less<>> m_dicReward;
  // The state each competition was last announced in (absent: not yet); users whose standings
  // changed since their last push, and when each was last pushed.
  std::map<std::string, int32_t, std::less<>> m_dicAnnounced;
  std::map<int64_t, bool> m_dicDirty;
  std::map<int64_t, int64_t> m_dicLastPush;
  std::map<int64_t, bool> m_dicMailDue;
  std::mt19937_64 m_Random;
};

}  // namespace community
