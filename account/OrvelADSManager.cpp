#include "account/OrvelADSManager.h"

#include <utility>

#include "account/AppsFlyerManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "platform/Services.h"
#include "platform/services/RewardedAds.h"

namespace {

void SetLoading(bool bShow) {
  UI_MiniLoading_Main* pLoading = UI_MiniLoading_Main::Instance();
  if (!pLoading) return;
  if (bShow) {
    pLoading->Show("");
  } else {
    pLoading->Hide();
  }
}

}  // namespace

void OrvelADSManager::InitData() { _Initialize(); }

void OrvelADSManager::_Initialize() {
  // The player's consent is the player's to give: a flag that was never set stays unset here
  // rather than being switched on for them.
  platform::Services::RewardedAds().Initialize();
}

void OrvelADSManager::ShowADSReward(ResultFunc result) {
  _Initialize();
  SetLoading(true);
  _ShowADS(std::move(result));
  // Counted per request, whether a video is then shown or not.
  AppsFlyerManager::Instance()->AdsEvent();
}

void OrvelADSManager::_ShowADS(ResultFunc result) {
  m_resultDelegate = std::move(result);
  services::IRewardedAds& ads = platform::Services::RewardedAds();
  if (ads.IsRewardedVideoAvailable()) {
    // The loading indicator stays up until the video ends.
    ads.ShowRewardedVideo([](bool bCompleted, std::string strAdvertiser) {
      if (OrvelADSManager::HasInstance()) OrvelADSManager::Instance()->CompleteMethod(bCompleted, strAdvertiser);
    });
    return;
  }
  SetLoading(false);
  // With no video to show the reward is not withheld: the player only confirms the box.
  UIManager::Instance()->OpenMessageBox(
      "STRING_MSG_TITLE_ADS", "STRING_MSG_ADS_FAIL", eMessageBoxType::OK,
      [] {
        if (OrvelADSManager::HasInstance()) OrvelADSManager::Instance()->OnSubmit();
      },
      {}, eUIType::Pf_Ui_Priority_2);
}

void OrvelADSManager::CompleteMethod(bool bCompleted, const std::string& /*strAdvertiser*/) {
  SetLoading(false);
  _Answer(bCompleted);
}

void OrvelADSManager::OnSubmit() { _Answer(true); }

void OrvelADSManager::_Answer(bool bGrant) {
  if (!m_resultDelegate) return;
  // Cleared first: the answer may ask for the next video.
  ResultFunc fnResult = std::move(m_resultDelegate);
  m_resultDelegate = nullptr;
  fnResult(bGrant);
}
