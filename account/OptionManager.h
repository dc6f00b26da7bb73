#pragma once
// Device-local options of the player.

#include "core/ManagerBase.h"

class OptionManager : public BaseManager<OptionManager> {
 public:
  // Low-spec mode: the stored preference "MODE_TYPE" is 1.
  bool MODE_TYPE() const;
  // Local notifications wanted: "CONTENTS_ALARM" is 1 (default on).
  bool CONTENTS_ALARM() const;
  void CONTENTS_ALARM(bool bOn);
  // Notice and event pushes wanted: "NOTICE_ALARM" is 1 (default on); setting it also
  // subscribes or unsubscribes the notice topic.
  bool NOTICE_AND_EVENT_ALARM() const;
  void NOTICE_AND_EVENT_ALARM(bool bOn);
  void SubscribeNoticeAlarm(bool bEnabled);
  static constexpr const char* kNoticeTopic = "VORNA_ALARM";
  // Low: 25 frames a second and quality 0; otherwise 42 and quality 2.
  void SetModeOption(bool bLow);

  // While set the battle makes no death emitters, skill effects, damage boards or hit flashes.
  bool m_bEcoMode = false;
};
