#pragma once
// Device-local options of the player: switches kept in the device preferences (integers, a flag
// reads true only when exactly 1), the eco flag kept in memory, and the table of save intervals.

#include <map>

#include "core/ManagerBase.h"

enum class eSaveRequestTime : int { TIME_1 = 0, TIME_3, TIME_5, TIME_10, TIME_30, TIME_60 };

class OptionManager : public BaseManager<OptionManager> {
 public:
  void InitData() override;

  int LANGUAGE() const;
  void LANGUAGE(int nLanguage);
  bool MULTIPLE_ENHANCE() const;
  void MULTIPLE_ENHANCE(bool bOn);
  bool ALL_ALARM() const;
  void ALL_ALARM(bool bOn);
  bool NIGHT_ALARM() const;
  void NIGHT_ALARM(bool bOn);
  // Notice and event pushes wanted: "NOTICE_ALARM" is 1 (default on); setting it also
  // subscribes or unsubscribes the notice topic.
  bool NOTICE_AND_EVENT_ALARM() const;
  void NOTICE_AND_EVENT_ALARM(bool bOn);
  // Local notifications wanted: "CONTENTS_ALARM" is 1 (default on).
  bool CONTENTS_ALARM() const;
  void CONTENTS_ALARM(bool bOn);
  // Low-spec mode: "MODE_TYPE" is 1. Setting it applies the display mode at once.
  bool MODE_TYPE() const;
  void MODE_TYPE(bool bLow);
  bool SKILL_ACTION_OFF() const;
  void SKILL_ACTION_OFF(bool bOff);
  bool CHAT_OFF() const;
  void CHAT_OFF(bool bOff);
  bool GUILD_CHAT_OFF() const;
  void GUILD_CHAT_OFF(bool bOff);
  // The store review was already asked for.
  bool REVIEW_POPUP() const;
  void REVIEW_POPUP(bool bShown);
  // The save delay is fixed at three seconds: the getter answers TIME_3 whatever was chosen, and
  // the setter only records the choice.
  eSaveRequestTime SAVE_REQUEST_TIME() const { return eSaveRequestTime::TIME_3; }
  void SAVE_REQUEST_TIME(eSaveRequestTime eTime);
  // Records the choice without touching the preferences.
  void NONE_SAVE_REQUEST_TIME(eSaveRequestTime eTime) { m_RequestTime = eTime; }
  eSaveRequestTime REQUEST_TIME() const { return m_RequestTime; }

  const std::map<eSaveRequestTime, float>& DIC_SAVE_REQUEST_TIME() const { return m_dicSaveRequestTime; }
  // Seconds of the TIME_3 entry; 1 when it is missing or 0.
  float GetCurrentSelectRequestTime() const;

  // While set the battle makes no death emitters, skill effects, damage boards or hit flashes.
  // Memory only: every run starts with it off.
  bool ECO_MODE() const { return m_bEcoMode; }
  void ECO_MODE(bool bOn) { m_bEcoMode = bOn; }

  void SubscribeNoticeAlarm(bool bEnabled);
  static constexpr const char* kNoticeTopic = "VORNA_ALARM";
  // Low: 25 frames a second and quality 0; otherwise 42 and quality 2. The backdrop controllers
  // of the three screen layers that exist follow.
  void SetModeOption(bool bLow);

 private:
  bool m_bEcoMode = false;
  std::map<eSaveRequestTime, float> m_dicSaveRequestTime;
  eSaveRequestTime m_RequestTime = eSaveRequestTime::TIME_1;
};
