#include "account/OptionManager.h"

#include <string>

#include "core/ui/Blur2RTController.h"
#include "core/ui/eUIType.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "platform/engine/Log.h"

bool OptionManager::MODE_TYPE() const { return platform::Services::Prefs().GetInt("MODE_TYPE", 0) == 1; }

bool OptionManager::CONTENTS_ALARM() const { return platform::Services::Prefs().GetInt("CONTENTS_ALARM", 1) == 1; }

void OptionManager::CONTENTS_ALARM(bool bOn) { platform::Services::Prefs().SetInt("CONTENTS_ALARM", bOn ? 1 : 0); }

bool OptionManager::NOTICE_AND_EVENT_ALARM() const {
  return platform::Services::Prefs().GetInt("NOTICE_ALARM", 1) == 1;
}

void OptionManager::NOTICE_AND_EVENT_ALARM(bool bOn) {
  platform::Services::Prefs().SetInt("NOTICE_ALARM", bOn ? 1 : 0);
  SubscribeNoticeAlarm(bOn);
}

void OptionManager::SubscribeNoticeAlarm(bool bEnabled) {
  // The device has no push service to hold the topic; the choice is kept in the preference, and
  // the request is only noted, as its outcome is never awaited.
  engine::Log(std::string(bEnabled ? "push topic subscribed: " : "push topic unsubscribed: ") + kNoticeTopic);
}

void OptionManager::SetModeOption(bool bLow) {
  device::Application::SetTargetFrameRate(bLow ? 25 : 42);
  device::Application::SetQualityLevel(bLow ? 0 : 2, true);
  // The backdrop controllers of the three screen layers follow the mode once they exist.
  for (const eUIType type : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Priority_3}) {
    if (Blur2RTController* pController = Blur2RTController::GetInstance(type)) pController->SetMode(bLow);
  }
}
