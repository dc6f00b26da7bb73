/*
 * Keeps the player's options in the device preferences, each under its own text key, and reads
 * them back on every call instead of caching them. Two setters do more than store: the notice
 * switch also changes the push topic, and the low-spec switch also applies frame rate, quality and
 * blur. InitData only builds the table of intervals; it does not apply a stored mode.
 */
#include "account/OptionManager.h"

#include <array>
#include <string>

#include "core/ui/Blur2RTController.h"
#include "core/ui/eUIType.h"
#include "platform/Services.h"
#include "platform/device/Application.h"

namespace {

// The default counts only while the key is missing; a stored 0 or 2 both read as off.
bool Flag(const char* szKey, int nDefault) { return platform::Services::Prefs().GetInt(szKey, nDefault) == 1; }
// The type of the second argument chooses between the overloads: an int reads with that default, a
// bool writes. Flag(key, 1) asks, while Flag(key, true) stores 1.
void Flag(const char* szKey, bool bOn) { platform::Services::Prefs().SetInt(szKey, bOn ? 1 : 0); }

}  // namespace

void OptionManager::InitData() {
  static constexpr std::array<float, 5> kSeconds{3.f, 5.f, 10.f, 30.f, 60.f};
  m_dicSaveRequestTime.clear();
  // TIME_1 is 0 and falls outside the guard, so it gets 1 second; the others index one lower, as
  // TIME_10 is 3 and takes kSeconds[2], 10 seconds.
  for (int n = static_cast<int>(eSaveRequestTime::TIME_1); n <= static_cast<int>(eSaveRequestTime::TIME_60); ++n) {
    m_dicSaveRequestTime[static_cast<eSaveRequestTime>(n)] =
        n >= 1 && n <= 5 ? kSeconds[static_cast<size_t>(n - 1)] : 1.f;
  }
}

int OptionManager::LANGUAGE() const { return platform::Services::Prefs().GetInt("LANGUAGE", 0); }
void OptionManager::LANGUAGE(int nLanguage) { platform::Services::Prefs().SetInt("LANGUAGE", nLanguage); }
bool OptionManager::MULTIPLE_ENHANCE() const { return Flag("MULTIPLE_ENHANCE", 0); }
void OptionManager::MULTIPLE_ENHANCE(bool bOn) { Flag("MULTIPLE_ENHANCE", bOn); }
bool OptionManager::ALL_ALARM() const { return Flag("ALL_ALARM", 1); }
void OptionManager::ALL_ALARM(bool bOn) { Flag("ALL_ALARM", bOn); }
bool OptionManager::NIGHT_ALARM() const { return Flag("NIGHT_ALARM", 1); }
void OptionManager::NIGHT_ALARM(bool bOn) { Flag("NIGHT_ALARM", bOn); }
// The key is "NOTICE_ALARM", not the method's name; with another key, stored choices would fall
// back to the default, on.
bool OptionManager::NOTICE_AND_EVENT_ALARM() const { return Flag("NOTICE_ALARM", 1); }
void OptionManager::NOTICE_AND_EVENT_ALARM(bool bOn) {
  Flag("NOTICE_ALARM", bOn);
  SubscribeNoticeAlarm(bOn);
}
bool OptionManager::CONTENTS_ALARM() const { return Flag("CONTENTS_ALARM", 1); }
void OptionManager::CONTENTS_ALARM(bool bOn) { Flag("CONTENTS_ALARM", bOn); }
bool OptionManager::MODE_TYPE() const { return Flag("MODE_TYPE", 0); }
void OptionManager::MODE_TYPE(bool bLow) {
  Flag("MODE_TYPE", bLow);
  SetModeOption(bLow);
}
bool OptionManager::SKILL_ACTION_OFF() const { return Flag("SKILL_ACTION_OFF", 0); }
void OptionManager::SKILL_ACTION_OFF(bool bOff) { Flag("SKILL_ACTION_OFF", bOff); }
bool OptionManager::CHAT_OFF() const { return Flag("CHAT_OFF", 0); }
void OptionManager::CHAT_OFF(bool bOff) { Flag("CHAT_OFF", bOff); }
bool OptionManager::GUILD_CHAT_OFF() const { return Flag("GUILD_CHAT_OFF", 0); }
void OptionManager::GUILD_CHAT_OFF(bool bOff) { Flag("GUILD_CHAT_OFF", bOff); }
bool OptionManager::REVIEW_POPUP() const { return Flag("REVIEW_POPUP", 0); }
void OptionManager::REVIEW_POPUP(bool bShown) { Flag("REVIEW_POPUP", bShown); }

void OptionManager::SAVE_REQUEST_TIME(eSaveRequestTime eTime) {
  // Stored as the enumerator's number, TIME_10 as 3, so reordering the enum would change what a
  // saved value means.
  platform::Services::Prefs().SetInt("SAVE_REQUEST_TIME", static_cast<int>(eTime));
  m_RequestTime = eTime;
}

// Looks up TIME_3 whatever m_RequestTime holds: 3 seconds after InitData, 1 before it, while the
// table is empty.
float OptionManager::GetCurrentSelectRequestTime() const {
  const auto it = m_dicSaveRequestTime.find(eSaveRequestTime::TIME_3);
  return it == m_dicSaveRequestTime.end() || it->second == 0.f ? 1.f : it->second;
}

void OptionManager::SubscribeNoticeAlarm(bool bEnabled) {
  // Started and not awaited: the outcome of a topic request never changes the game.
  services::IPushMessaging& push = platform::Services::Push();
  if (bEnabled) {
    push.Subscribe(kNoticeTopic);
  } else {
    push.Unsubscribe(kNoticeTopic);
  }
}

void OptionManager::SetModeOption(bool bLow) {
  device::Application::SetTargetFrameRate(bLow ? 25 : 42);
  device::Application::SetQualityLevel(bLow ? 0 : 2, true);
  for (const eUIType type : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Priority_3}) {
    // A layer without a controller at this moment is passed over and does not get the mode from
    // this call.
    if (Blur2RTController* pController = Blur2RTController::GetInstance(type)) pController->SetMode(bLow);
  }
}
