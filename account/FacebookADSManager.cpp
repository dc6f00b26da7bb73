/*
 * Holds one rewarded ad at a time and turns its events into log lines and two flags. A load
 * replaces the held ad, the loaded event raises the flag that showing needs, and showing uses that
 * flag up. Closing disposes the ad but leaves the object in place until the next load or
 * OnDestroy.
 */
#include "account/FacebookADSManager.h"

#include "platform/engine/Log.h"
#include "platform/services/AudienceAds.h"

FacebookADSManager::FacebookADSManager() = default;
FacebookADSManager::~FacebookADSManager() = default;

void FacebookADSManager::Awake() { services::AudienceRewardedAd::InitializeNetwork(); }

void FacebookADSManager::LoadRewardedVideo() {
  // The ad an earlier load made is replaced; it has no more events to give.
  if (m_pRewardedVideoAd) {
    // Cleared before Dispose, so disposing the old ad cannot call back into the manager through
    // this handler.
    m_pRewardedVideoAd->m_fnActivityDestroyed = nullptr;
    m_pRewardedVideoAd->Dispose();
  }
  m_pRewardedVideoAd = std::make_unique<services::AudienceRewardedAd>(PLACEMENT_ID);
  services::AudienceRewardedAd& ad = *m_pRewardedVideoAd;
  ad.m_fnLoaded = [this] {
    engine::Log("RewardedVideo ad loaded.");
    m_bIsLoaded = true;
    m_bDidClose = false;
  };
  ad.m_fnFailedToLoad = [](const std::string& strError) {
    engine::Log("RewardedVideo ad failed to load with error: " + strError);
  };
  ad.m_fnImpression = [] { engine::Log("RewardedVideo ad logged impression."); };
  ad.m_fnClicked = [] { engine::Log("RewardedVideo ad clicked."); };
  ad.m_fnRewardValidated = [] { engine::Log("Rewarded video ad validated by server"); };
  ad.m_fnRewardNotValidated = [] { engine::Log("Rewarded video ad not validated, or no response from server"); };
  ad.m_fnClosed = [this] {
    engine::Log("Rewarded video ad did close.");
    // Set before Dispose, so an activity-destroyed event that follows returns early instead of
    // logging an unfinished view.
    m_bDidClose = true;
    // Disposed but not freed: this handler is stored in the ad, and resetting the pointer would
    // destroy it while it runs.
    if (m_pRewardedVideoAd) m_pRewardedVideoAd->Dispose();
  };
  ad.m_fnActivityDestroyed = [this] {
    if (m_bDidClose) return;
    engine::Log("Rewarded video activity destroyed without being closed first.");
    engine::Log("Game should resume. User should not get a reward.");
  };
  ad.LoadAd();
}

void FacebookADSManager::ShowRewardedVideo() {
  if (!m_bIsLoaded || !m_pRewardedVideoAd) return;
  m_bIsLoaded = false;
  m_pRewardedVideoAd->Show();
}

void FacebookADSManager::OnDestroy() {
  if (m_pRewardedVideoAd) {
    // The manager is going: its handlers must not run on it any more.
    m_pRewardedVideoAd->m_fnActivityDestroyed = nullptr;
    m_pRewardedVideoAd->Dispose();
    m_pRewardedVideoAd.reset();
  }
  engine::Log("RewardedVideoAdTest was destroyed!");
}
