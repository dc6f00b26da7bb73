#pragma once
// The touch-effect host: one instance lives under the hidden persistent object for the whole run.
// It draws nothing yet; the touch effects come with their own component.

#include <string_view>

#include "core/CacheObject.h"

// Templates that can serve as the global touch handler; the value name is the template name.
enum class eDefaultTouchHandler : int {
  Pf_UI_Global_Touch = 0,
};

constexpr std::string_view ToString(eDefaultTouchHandler type) {
  return type == eDefaultTouchHandler::Pf_UI_Global_Touch ? "Pf_UI_Global_Touch" : "";
}

class UI_GlobalTouch_Handler : public CacheObject {};
