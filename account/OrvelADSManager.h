#pragma once
// The rewarded-video ads: made by the title once every load is complete, so the ad service is
// ready before any screen offers a reward for watching.

#include <functional>

#include "core/ManagerBase.h"

class OrvelADSManager : public BaseManager<OrvelADSManager> {
 public:
  void InitData() override;

  // Plays a rewarded video; fnResult receives true once it was watched, false when it failed or
  // was cancelled. Without a video to show, a box says so and its OK still grants the reward,
  // so a player is never kept from a reward by an empty ad network.
  static void ShowADSReward(std::function<void(bool bSuccess)> fnResult);
};
