#pragma once
// The arena's static rules ("ARENA_TEMPLATE"): the leagues by account level, the season's ranking
// rewards, the reward drawn after each fight, the league icons beside chat lines and the public
// values, of which the client uses the arena HP factor. Scores, leagues and ranks themselves are
// the community server's.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "social/ArenaInstanceData.h"

struct stArenaPublicData {
  int64_t DEFAULT_SCORE = 0;
  int64_t INCREASE_WIN_SCORE = 0;
  int64_t DECREASE_LOSE_SCORE = 0;
  double INCREASE_HP_PER = 0;
};

struct stArenaLeague {
  eArenaLeagueType LEAGUE_TYPE = eArenaLeagueType::LEAGUE_TYPE_1;
  int32_t MIN_ACCOUNT_LEVEL = 0;
  int32_t MAX_ACCOUNT_LEVEL = 0;
  std::string LEAGUE_NAME;
  std::string ICON_NAME;
};

enum class eArenaReward : int32_t { RANKING = 0, PER = 1, SCORE = 2 };

struct stArenaRankingReward {
  eArenaReward ARENA_REWARD_TYPE = eArenaReward::RANKING;
  int32_t RANKING = 0;
  float MIN_PER = 0;
  float MAX_PER = 0;
  int64_t MIN_SCORE = 0;
  int64_t MAX_SCORE = 0;
  std::string REWARD_PACKAGE;
  int32_t REWARD_PACKAGE_COUNT = 0;
  int32_t LEAGUE_TYPE = 0;
  // String-table keys of the reward mail.
  std::string POST_TITLE;
  std::string POST_DESC;
};

struct stArenaReward {
  int32_t REWARD_TYPE = 0;
  std::string REWARD_PACKAGE;
  int32_t REWARD_PACKAGE_COUNT = 0;
};

// Loaded and held; nothing reads it yet.
struct stArenaTicketRefresh {
  std::string REFRESH_ITEM_TKEY;
  double REFRESH_ITEM_COUNT = 0;
  std::string COST_ITEM_TKEY;
  double COST_ITEM_COUNT = 0;
};

struct stArenaChatIcon {
  int32_t LEAGUE_TYPE = 0;
  int64_t MIN_SCORE = 0;
  int64_t MAX_SCORE = 0;
  std::string ICON;
};

class ArenaTemplateManager : public BaseManager<ArenaTemplateManager> {
 public:
  void InitData() override;
  // Reads the table text; text that is not a JSON object loads nothing. Rows keep table order.
  void _LoadTextAsset(const std::string& strText);

  // All 0 when the table has no public row.
  const stArenaPublicData& PUBLIC_DATA() const { return m_PublicData; }
  const std::vector<stArenaLeague>& LIST_ARENA_LEAGUE() const { return m_listLeague; }
  const std::vector<stArenaRankingReward>& LIST_ARENA_RANKING_REWARD() const { return m_listRankingReward; }
  const std::map<int32_t, stArenaReward>& DIC_JOIN_REWARD() const { return m_dicJoinReward; }
  const stArenaTicketRefresh& TICKET_REFRESH() const { return m_TicketRefresh; }

  // The first league whose level range holds the account level (both ends included); false and an
  // all-zero row when none does.
  bool GetLeagueType(int32_t nAccountLevel, stArenaLeague& league) const;
  // The first row of that league; false and an all-zero row when none.
  bool GetLeagueType(eArenaLeagueType eLeague, stArenaLeague& league) const;
  // The league's RANKING row of exactly that rank; false and an all-zero row when none.
  bool GetRankingReward(int32_t nLeague, int64_t lRanking, stArenaRankingReward& reward) const;
  // The last PER row of the league whose range holds the rank fraction, compared in single
  // precision like the table's bounds; false and an all-zero row when none.
  bool GetRankingReward(int32_t nLeague, double dRankFraction, stArenaRankingReward& reward) const;
  // The join reward of a fight's result; an all-zero row (no package) when the result has none.
  stArenaReward GetRewardResultData(int32_t nResult) const;
  // The first icon row of the league whose score range holds the score (both ends included); an
  // all-zero row (empty icon) when none does.
  stArenaChatIcon GetArenaChatIcon(int32_t nLeague, int64_t lScore) const;

 private:
  stArenaPublicData m_PublicData;
  std::vector<stArenaLeague> m_listLeague;
  std::vector<stArenaRankingReward> m_listRankingReward;
  std::map<int32_t, stArenaReward> m_dicJoinReward;
  stArenaTicketRefresh m_TicketRefresh;
  std::map<int32_t, std::vector<stArenaChatIcon>> m_dicChatIcon;
};

// The arena HP factor: what the stat tables ask of the arena rules.
double ArenaIncreaseHPPer();
