#pragma once
// Arena profiles and saved teams of players (the player's own among them), the season state and
// the league rankings, received from the community server, and when the client may next ask for
// the league state; the client copy only. It is never stored, so it answers NONE for both kinds.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "data/BaseInstanceManager.h"
#include "data/UserData.h"
#include "social/ArenaInstanceData.h"

// NONE and STOP: no season runs; CALC: the season just ended is being settled.
enum class eArenaState : int32_t { NONE = 0, ING = 1, STOP = 2, CALC = 3 };

class ArenaInstanceManager : public BaseInstanceManager, public IArenaRecords {
 public:
  // How long a received league state stays fresh, in server-clock ticks (30 s).
  static constexpr int64_t kLeagueStateRetryTicks = 300'000'000;
  // How long a received league ranking counts as fresh (30 s).
  static constexpr int64_t kRankingValidTicks = 300'000'000;
  using RankingList = std::map<int64_t, stArenaRankingData>;

  int64_t TRY_REQUEST_TICKS() const override { return m_lTryRequestTicks; }
  // A league state has just arrived: the next request waits 30 s of server-clock time.
  void DelayLeagueStateRequest();
  // The league state the community server sent ("SEASON", "CHECK_TICKS", "STATE"); a missing
  // field reads as 0. Every state read delays the next request.
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  // {"ID": "ARENA_SEASON", "SEASON", "CHECK_TICKS", "STATE"}.
  json::NodePtr ToDictionary() const override;
  int32_t RUNNING_SEASON() const { return m_nSeason; }
  void RUNNING_SEASON(int32_t nSeason) { m_nSeason = nSeason; }
  // While a season runs: when it ends.
  int64_t SEASON_CHECK_TICKS() const { return m_lCheckTicks; }
  void SEASON_CHECK_TICKS(int64_t lTicks) { m_lCheckTicks = lTicks; }
  eArenaState ARENA_STATE() const { return m_eState; }
  void ARENA_STATE(eArenaState eState) { m_eState = eState; }

  // Replaces the list of the league and season with the rows (null ones and those of user id 0
  // skipped) and keeps it fresh for 30 s, even when no rows came.
  void SetRankingData(int32_t nLeague, int32_t nSeason, const json::NodePtr& arrRows);
  // The stored list, fresh or not; null when none was stored.
  const RankingList* GetRankingData(int32_t nLeague, int32_t nSeason) const;
  // A stored list with at least one row, stored less than 30 s ago.
  bool IsValidRankingData(int32_t nLeague, int32_t nSeason) const;

  // A ranking of the league and season was asked for now.
  void MarkRankingAsked(int32_t nLeague, int32_t nSeason);
  // It was asked for less than lTicks of server-clock time ago, whatever its answer was.
  bool RankingAskedWithin(int32_t nLeague, int32_t nSeason, int64_t lTicks) const;

  ArenaInstanceData* GetArenaInstanceData(int64_t lUserID) const;
  // The held record of the user, or a new one with that id.
  ArenaInstanceData* AddArenaInstanceData(int64_t lUserID);
  const BaseInstanceData* FindArenaInstanceData(int64_t lUserID) const override {
    return GetArenaInstanceData(lUserID);
  }
  const std::map<int64_t, std::unique_ptr<ArenaInstanceData>>& DIC_ARENA_INSTANCE_DATA() const {
    return m_dicArenaInstanceData;
  }

 private:
  int64_t m_lTryRequestTicks = 0;
  int32_t m_nSeason = 0;
  int64_t m_lCheckTicks = 0;
  eArenaState m_eState = eArenaState::NONE;
  std::map<int64_t, std::unique_ptr<ArenaInstanceData>> m_dicArenaInstanceData;
  // By (league, season).
  std::map<std::pair<int32_t, int32_t>, RankingList> m_dicRankingData;
  std::map<std::pair<int32_t, int32_t>, int64_t> m_dicRankingValidTicks;
  std::map<std::pair<int32_t, int32_t>, int64_t> m_dicRankingAskedTicks;
};
