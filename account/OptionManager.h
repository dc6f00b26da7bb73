#pragma once
// Device-local options of the player.

#include "core/ManagerBase.h"

class OptionManager : public BaseManager<OptionManager> {
 public:
  // Low-spec mode: the stored preference "MODE_TYPE" is 1.
  bool MODE_TYPE() const;
  // Local notifications wanted: "CONTENTS_ALARM" is 1 (default on).
  bool CONTENTS_ALARM() const;
  // Low: 25 frames a second and quality 0; otherwise 42 and quality 2.
  void SetModeOption(bool bLow);
};
