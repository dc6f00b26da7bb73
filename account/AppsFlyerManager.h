#pragma once
// The attribution service's view of the player: the customer id, the fixed events and the push
// token it uses to notice uninstalls. Fire and forget. Made when the first LOGIN answer arrives,
// so the player's id is known.

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"

class AppsFlyerManager : public BaseManager<AppsFlyerManager> {
 public:
  static constexpr const char* kCallbackObject = "AppsFlyerObject";
  // The store package id the attribution service knows the app by.
  static inline std::string APP_ID = "com.vorna.idle";

  void InitData() override;

  void LoginEvent() { Send("af_login"); }
  void NickNameEvent() { Send("af_complete_registration"); }
  void TutorialCompleteEvent() { Send("af_tutorial_completion"); }
  void AdsEvent() { Send("af_ad_view"); }
  void Level5Event() { Send("af_level_achieved_5"); }
  void Level10Event() { Send("af_level_achieved_10"); }

 private:
  static void Send(const char* szEvent);
};
