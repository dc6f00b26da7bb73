/*
 * Holds the arena season state, user records and league rankings in memory and answers lookups on
 * them; it sends no request itself. Parse fills the season fields, then pushes back the next
 * league-state request. Rankings use maps under the same (league, season) key: SetRankingData
 * writes a list together with its expiry, while MarkRankingAsked notes only the time of asking, so
 * RankingAskedWithin can hold back a repeat even when no list came.
 */
#include "social/ArenaInstanceManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/VornaTimeManager.h"

void ArenaInstanceManager::DelayLeagueStateRequest() {
  m_lTryRequestTicks = VornaTimeManager::Instance()->CURRENT_TICKS() + kLeagueStateRetryTicks;
}

bool ArenaInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  const auto read = [&nodeData](const char* pKey) {
    const json::NodePtr value = nodeData->Get(pKey);
    return value && value->IsNumber() ? value->AsLong() : 0;
  };
  // Clamped before narrowing, so 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a
  // negative season.
  m_nSeason = static_cast<int32_t>(
      std::clamp<int64_t>(read("SEASON"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  m_lCheckTicks = read("CHECK_TICKS");
  m_eState = static_cast<eArenaState>(
      std::clamp<int64_t>(read("STATE"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  DelayLeagueStateRequest();
  return true;
}

ArenaInstanceData* ArenaInstanceManager::GetArenaInstanceData(int64_t lUserID) const {
  const auto it = m_dicArenaInstanceData.find(lUserID);
  return it != m_dicArenaInstanceData.end() ? it->second.get() : nullptr;
}

ArenaInstanceData* ArenaInstanceManager::AddArenaInstanceData(int64_t lUserID) {
  // The reference points at the map's own slot, which is null for a new id, so the record made
  // below lands in the map. The map keeps ownership; callers get a plain pointer.
  std::unique_ptr<ArenaInstanceData>& pData = m_dicArenaInstanceData[lUserID];
  if (!pData) pData = std::make_unique<ArenaInstanceData>(lUserID);
  return pData.get();
}

json::NodePtr ArenaInstanceManager::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeString("ARENA_SEASON"));
  dic->Set("SEASON", json::Node::MakeInt(m_nSeason));
  dic->Set("CHECK_TICKS", json::Node::MakeInt(m_lCheckTicks));
  dic->Set("STATE", json::Node::MakeInt(static_cast<int32_t>(m_eState)));
  return dic;
}

void ArenaInstanceManager::SetRankingData(int32_t nLeague, int32_t nSeason, const json::NodePtr& arrRows) {
  const std::pair<int32_t, int32_t> key{nLeague, nSeason};
  RankingList& listRow = m_dicRankingData[key];
  m_dicRankingValidTicks[key] = VornaTimeManager::Instance()->CURRENT_TICKS() + kRankingValidTicks;
  listRow.clear();
  if (!arrRows) return;
  for (const json::NodePtr& element : arrRows->Elements()) {
    stArenaRankingData row;
    if (!row.Parse(element) || row.USER_ID == 0) continue;
    // A user id that comes twice keeps its later row. The list is ordered by user id, not by rank.
    listRow[row.USER_ID] = std::move(row);
  }
}

const ArenaInstanceManager::RankingList* ArenaInstanceManager::GetRankingData(int32_t nLeague, int32_t nSeason) const {
  const auto it = m_dicRankingData.find({nLeague, nSeason});
  return it != m_dicRankingData.end() ? &it->second : nullptr;
}

bool ArenaInstanceManager::IsValidRankingData(int32_t nLeague, int32_t nSeason) const {
  const RankingList* pList = GetRankingData(nLeague, nSeason);
  const auto it = m_dicRankingValidTicks.find({nLeague, nSeason});
  // An empty list is never valid, even before its expiry. A list stored at tick 1,000,000,000 is
  // valid up to tick 1,299,999,999 and stale at 1,300,000,000.
  return pList && !pList->empty() && it != m_dicRankingValidTicks.end() &&
         VornaTimeManager::Instance()->CURRENT_TICKS() < it->second;
}

void ArenaInstanceManager::MarkRankingAsked(int32_t nLeague, int32_t nSeason) {
  m_dicRankingAskedTicks[{nLeague, nSeason}] = VornaTimeManager::Instance()->CURRENT_TICKS();
}

bool ArenaInstanceManager::RankingAskedWithin(int32_t nLeague, int32_t nSeason, int64_t lTicks) const {
  const auto it = m_dicRankingAskedTicks.find({nLeague, nSeason});
  return it != m_dicRankingAskedTicks.end() && VornaTimeManager::Instance()->CURRENT_TICKS() - it->second < lTicks;
}
