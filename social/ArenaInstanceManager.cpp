#include "social/ArenaInstanceManager.h"

#include "core/VornaTimeManager.h"

void ArenaInstanceManager::DelayLeagueStateRequest() {
  m_lTryRequestTicks = VornaTimeManager::Instance()->CURRENT_TICKS() + kLeagueStateRetryTicks;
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
