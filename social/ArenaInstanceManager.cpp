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
  m_nSeason = static_cast<int32_t>(
      std::clamp<int64_t>(read("SEASON"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  m_lCheckTicks = read("CHECK_TICKS");
  m_nState = static_cast<int32_t>(
      std::clamp<int64_t>(read("STATE"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  DelayLeagueStateRequest();
  return true;
}

ArenaInstanceData* ArenaInstanceManager::GetArenaInstanceData(int64_t lUserID) const {
  const auto it = m_dicArenaInstanceData.find(lUserID);
  return it != m_dicArenaInstanceData.end() ? it->second.get() : nullptr;
}

ArenaInstanceData* ArenaInstanceManager::AddArenaInstanceData(int64_t lUserID) {
  std::unique_ptr<ArenaInstanceData>& pData = m_dicArenaInstanceData[lUserID];
  if (!pData) pData = std::make_unique<ArenaInstanceData>(lUserID);
  return pData.get();
}
