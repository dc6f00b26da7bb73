#pragma once
// The arena as a feature of our community server: the players' arena profiles with their saved
// teams, the seed profiles that give a lone player someone to fight, weekly seasons settled with
// reward mail, opponent lists, matches, the history with its revenge, rankings and the league
// state. The profile table is the one opponent pool: the battle-soul ladder draws from it too
// (Opponents below).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "local/community/CommunityFeature.h"
#include "platform/common/AnyValue.h"
#include "platform/json/Json.h"

namespace community {

class CommunityCompetitions;

// The seed profiles of local/community/community_seed.json, built into the server.
std::string_view ArenaSeedText();

// One profile of the pool with its saved team, as another feature reads it.
struct stArenaOpponent {
  int64_t m_lUserId = 0;
  int32_t m_nAccountLevel = 0;
  int32_t m_nLeague = 0;
  int64_t m_lScore = 0;
  bool m_bSeed = false;
  // The saved heroes (the "ARENA_CHARACTER" array as it was sent) and the pet ({} for none).
  json::NodePtr m_Team;
  json::NodePtr m_Pet;
  json::NodePtr m_Account;
};

class CommunityArena : public ICommunityFeature {
 public:
  static constexpr int kStartPacket = 49;
  static constexpr int kEndPacket = 50;
  static constexpr int kGetEnemysPacket = 51;
  static constexpr int kRankingPacket = 52;
  static constexpr int kSetTeamPacket = 53;
  static constexpr int kHistoryPacket = 54;
  static constexpr int kGetInfoPacket = 55;
  static constexpr int kLeagueStatePacket = 56;
  static constexpr int kRevengeStartPacket = 58;
  static constexpr int kSyncAccountDataPacket = 33;

  static constexpr int32_t kLockUserResult = 1019;
  static constexpr int32_t kInvalidUserResult = 1020;
  static constexpr int32_t kAlreadyMatchResult = 1021;
  static constexpr int32_t kWaitResult = 1022;
  static constexpr int32_t kInvalidHistoryResult = 1023;
  static constexpr int32_t kAlreadyRevengeResult = 1024;

  // eArenaState
  static constexpr int32_t kStateIng = 1;
  static constexpr int32_t kStateCalc = 3;

  static constexpr int64_t kMatchTimeoutTicks = 180 * 10'000'000LL;
  static constexpr size_t kEnemyCount = 5;
  static constexpr size_t kRankingRows = 100;
  static constexpr size_t kHistoryRows = 20;

  // The competitions keep the mail (resent at login until acknowledged) and draw the packages.
  CommunityArena(const stCommunityEnv& env, CommunityCompetitions& mail);
  ~CommunityArena() override;
  CommunityArena(const CommunityArena&) = delete;
  CommunityArena& operator=(const CommunityArena&) = delete;

  std::string_view Name() const override { return "arena"; }
  std::vector<std::string> Migrations() const override;
  // ARENA_TEMPLATE; the packages come through the competitions' ITEM_PACKAGE_TEMPLATE.
  std::vector<std::string> TableKeys() const override { return {"ARENA_TEMPLATE"}; }
  bool LoadTable(std::string_view strKey, std::string_view strText) override;
  void AddHandlers(ICommunityHandlers& handlers) override;
  // The account sync refreshes the profile's nickname, portrait and level.
  void Touch(const stCommunityRequest& request) override;
  bool Withdraw(int64_t lUserId) override;
  void Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline, std::vector<stCommunityPush>& listPush) override;

  // The seed profiles ({"PROFILES": [{"ID", "ACCOUNT_DATA", "ARENA_CHARACTER", "ARENA_PET"}]}), added
  // to the store when absent; false for a text that is no such object. SetSeed keeps the text for
  // the first frame or tick on an open store; LoadSeed adds them now.
  void SetSeed(std::string strText);
  bool LoadSeed(std::string_view strText);
  // The hero objects of a team array as the client reads them (an empty array for anything else).
  static json::NodePtr ArenaTeam(const json::NodePtr& team);
  // The settlement's length at the start of each week (10 minutes unless set).
  void SetCalcMinutes(int64_t lMinutes) { m_lCalcTicks = lMinutes * 600'000'000LL; }

  // Every profile with at least one saved hero, with its level, by user id.
  std::vector<stArenaOpponent> Opponents();
  // One profile's answer form (null without a profile).
  json::NodePtr Profile(int64_t lUserId);

  // The season the clock is in: its year, week number, start and end, and whether it is still
  // being settled.
  struct stSeason {
    int32_t m_nYear = 0;
    int32_t m_nWeek = 0;
    int64_t m_lStart = 0;
    int64_t m_lEnd = 0;
  };
  static stSeason SeasonAt(int64_t lNowTicks);

  struct stRules;

 private:
  void _EnsureSeed();
  void _Handle(int nPacket, const stCommunityRequest& frame, stCommunityAnswer& answer);
  int32_t _SetTeam(const stCommunityRequest& request, json::NodePtr& out);
  int32_t _GetEnemys(const stCommunityRequest& request, json::NodePtr& out);
  // lHistoryId: the history row a revenge avenges, 0 for a start.
  int32_t _Start(const stCommunityRequest& request, int64_t lHistoryId, json::NodePtr& out);
  int32_t _End(const stCommunityRequest& request, json::NodePtr& out);
  int32_t _Revenge(const stCommunityRequest& request, json::NodePtr& out);
  int32_t _Ranking(const stCommunityRequest& request, json::NodePtr& out);
  int32_t _History(const stCommunityRequest& request, json::NodePtr& out);
  int32_t _GetInfo(const stCommunityRequest& request, json::NodePtr& out);
  json::NodePtr _LeagueState(int64_t lNowTicks);
  // Settles the season the clock has left, once; true when it did.
  bool _Settle(int64_t lNowTicks);
  void _Rerank(int32_t nLeague);
  int32_t _LeagueOf(int64_t lAccountLevel) const;
  void _AddUpdate(json::Node& out, int64_t lUserId);
  std::string _GuildName(int64_t lUserId);
  // A ranking row from (user_id, season, league, score, ranking, prev_ranking, account).
  json::NodePtr _RankingRow(const std::vector<AnyValue>& row);

  const stCommunityEnv& m_Env;
  CommunityCompetitions& m_Mail;
  int64_t m_lCalcTicks = 10 * 600'000'000LL;
  std::unique_ptr<stRules> m_pRules;
  std::string m_strSeed;
  std::vector<int64_t> m_listSeedId;
};

}  // namespace community
