/*
 * Shows one ad at a time, with m_fnShowing both holding the callback and marking the ad as
 * running. Refused and finished shows are answered from Poll.
 */
#include "platform/services/RewardedAds.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace services {

bool LocalRewardedAds::IsRewardedVideoAvailable() const { return m_bInitialized && m_bAvailable && !m_fnShowing; }

void LocalRewardedAds::ShowRewardedVideo(RewardedVideoCallback onDone) {
  if (!onDone) onDone = [](bool, std::string) {};
  if (!IsRewardedVideoAvailable()) {
    m_listRefused.push_back(std::move(onDone));
    return;
  }
  ++m_nShowCount;
  m_fnShowing = std::move(onDone);
  // Started at 10.0 with 5 seconds, the ad ends on the first poll at 15.0 or later; a negative
  // length counts as zero.
  m_dEndTime = engine::World().RealTimeSinceStartup() + (m_dShowSeconds > 0 ? m_dShowSeconds : 0);
}

void LocalRewardedAds::Poll() {
  if (!m_listRefused.empty()) {
    std::vector<RewardedVideoCallback> listRefused;
    // Swapped out first, so a callback refused again waits for the next poll.
    listRefused.swap(m_listRefused);
    for (auto& fn : listRefused) fn(false, "");
  }
  if (!m_fnShowing || engine::World().RealTimeSinceStartup() < m_dEndTime) return;
  RewardedVideoCallback fn = std::move(m_fnShowing);
  // Emptied before the callback runs, so it can start another ad.
  m_fnShowing = nullptr;
  switch (m_eOutcome) {
    case eOutcome::Complete:
      fn(true, m_strAdvertiser);
      break;
    case eOutcome::Cancel:
      fn(false, m_strAdvertiser);
      break;
    case eOutcome::Fail:
      fn(false, "");
      break;
  }
}

}  // namespace services
