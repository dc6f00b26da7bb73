#include "account/OptionManager.h"

#include "platform/Services.h"
#include "platform/device/Application.h"

bool OptionManager::MODE_TYPE() const { return platform::Services::Prefs().GetInt("MODE_TYPE", 0) == 1; }

bool OptionManager::CONTENTS_ALARM() const { return platform::Services::Prefs().GetInt("CONTENTS_ALARM", 1) == 1; }

void OptionManager::SetModeOption(bool bLow) {
  device::Application::SetTargetFrameRate(bLow ? 25 : 42);
  device::Application::SetQualityLevel(bLow ? 0 : 2, true);
  // The blur controllers of the three screen layers follow the mode once they exist.
}
