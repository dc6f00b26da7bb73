#include "account/OrvelADSManager.h"

#include <memory>
#include <string>
#include <utility>

#include "core/ui/UIManager.h"
#include "core/ui/eMessageBoxType.h"
#include "platform/Services.h"
#include "platform/services/RewardedAds.h"

void OrvelADSManager::InitData() { platform::Services::RewardedAds().Initialize(); }

void OrvelADSManager::ShowADSReward(std::function<void(bool bSuccess)> fnResult) {
  Instance();  // the service is set up before its first video
  services::IRewardedAds& ads = platform::Services::RewardedAds();
  if (ads.IsRewardedVideoAvailable()) {
    ads.ShowRewardedVideo([fnResult = std::move(fnResult)](bool bCompleted, const std::string&) {
      if (fnResult) fnResult(bCompleted);
    });
    return;
  }
  if (!UIManager::HasInstance()) {
    if (fnResult) fnResult(false);
    return;
  }
  auto pResult = std::make_shared<std::function<void(bool)>>(std::move(fnResult));
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_ADS, eMessageBoxDescType::STRING_MSG_ADS_FAIL, eMessageBoxType::OK,
      [pResult] {
        if (*pResult) (*pResult)(true);
      },
      [pResult] {
        if (*pResult) (*pResult)(false);
      },
      eUIType::Pf_Ui_Priority_2);
}
