#pragma once
// The rewarded-video ads: made by the title once every load is complete, so the ad service is
// ready before any screen offers a reward for watching.

#include "core/ManagerBase.h"

class OrvelADSManager : public BaseManager<OrvelADSManager> {
 public:
  void InitData() override;
};
