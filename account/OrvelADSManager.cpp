#include "account/OrvelADSManager.h"

#include "platform/Services.h"
#include "platform/services/RewardedAds.h"

void OrvelADSManager::InitData() { platform::Services::RewardedAds().Initialize(); }
