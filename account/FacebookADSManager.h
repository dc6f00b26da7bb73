#pragma once
// The audience network's rewarded video. No screen offers it: it acts only when a scene holds it,
// and then loads and shows one ad at a time and logs what the network reports. Rewards go through
// OrvelADSManager.

#include <memory>
#include <string>

#include "core/CacheObject.h"

namespace services {
class AudienceRewardedAd;
}

class FacebookADSManager : public CacheObject {
 public:
  static inline std::string PLACEMENT_ID = "VORNA_REWARDED_VIDEO";

  FacebookADSManager();
  ~FacebookADSManager() override;

  void LoadRewardedVideo();
  // Shows only a loaded ad, once.
  void ShowRewardedVideo();

  bool IS_LOADED() const { return m_bIsLoaded; }
  bool DID_CLOSE() const { return m_bDidClose; }
  services::AudienceRewardedAd* REWARDED_VIDEO_AD() const { return m_pRewardedVideoAd.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<services::AudienceRewardedAd> m_pRewardedVideoAd;
  bool m_bIsLoaded = false;
  bool m_bDidClose = false;
};
