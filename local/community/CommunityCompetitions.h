#pragma once
// The mission competitions as a feature of our community server: the competitions and reward
// tables read from the packed content the game gets, the players' standings, values, paid flags
// and unacknowledged mail in the server's store, states moved by the clock the caller passes in,
// ranks, and the rewards drawn (from the server's generator) and posted as mail when a
// competition closes. Frames: the mail acknowledgement (57), the reported events (59) and the
// ranking (60); the login hears the states, the standings and the mail still unacknowledged.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "local/community/CommunityFeature.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

namespace community {

// One body the server must send to a user as an ECHO push.
using stCompetitionPush = stCommunityPush;

class CommunityCompetitions : public ICommunityFeature {
 public:
  static constexpr int kPostResultPacket = 57;
  static constexpr int kBreezeMissionValuePacket = 59;
  static constexpr int kBreezeRankingPacket = 60;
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

  explicit CommunityCompetitions(const stCommunityEnv& env);
  ~CommunityCompetitions() override;
  CommunityCompetitions(const CommunityCompetitions&) = delete;
  CommunityCompetitions& operator=(const CommunityCompetitions&) = delete;

  std::string_view Name() const override { return "competition"; }
  std::vector<std::string> Migrations() const override;
  // BREEZE_MISSION_TEMPLATE, MISSION_CONDITION and ITEM_PACKAGE_TEMPLATE. False for another key
  // or text that is not a JSON object; what it could read is kept.
  std::vector<std::string> TableKeys() const override;
  bool LoadTable(std::string_view strKey, std::string_view strText) override;
  void AddHandlers(ICommunityHandlers& handlers) override;
  void Login(const stCommunityRequest& request, stCommunityLogin& login) override;
  // The withdrawal: the user's standings and mail go.
  bool Withdraw(int64_t lUserId) override;
  void Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline, std::vector<stCommunityPush>& listPush) override;

  // The community login: a standing in every running competition, then the states and the
  // user's standings as a push body ("" while the table holds no competitions).
  std::string Login(int64_t lUserId, int64_t lNowTicks);
  // The user's unacknowledged mail as a push body, or "" when there is none.
  std::string PendingMail(int64_t lUserId);
  // The acknowledgement {"COMMUNITY_POST_LT": n}: mail up to n is forgotten.
  void Acknowledge(int64_t lUserId, const json::NodePtr& body);

  // A reported event {"MISSION_CONDITION", "DATA": {"INT", "COUNT", "STRING"}}; false when the
  // frame is dropped (a count that is not a finite number above 0, an unreadable body).
  bool AddValue(int64_t lUserId, const json::NodePtr& body, int64_t lNowTicks);
  // The answer to {"TKEY"}: the top rows (names from the account summaries), or a failure
  // without the section.
  std::string Ranking(const json::NodePtr& body);

  // Moves the competitions by the clock (posting rewards as they close) and gives the pushes due
  // to the users online: state changes to all of them, standing changes at most once a second.
  std::vector<stCompetitionPush> Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline);

  // The draws and the mail other features post their rewards with: a package drawn nCount times
  // from the server's generator, and one mail line, kept until acknowledged and sent at the next
  // tick to a user online (at the next login otherwise).
  std::vector<std::pair<std::string, double>> Draw(const std::string& strPackage, int32_t nCount) {
    return _Draw(strPackage, nCount);
  }
  bool PostMail(int64_t lUserId, const std::string& strItem, double dCount, const std::string& strTitle,
                const std::string& strDesc);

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

  const stCommunityEnv& m_Env;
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
};

}  // namespace community
