#pragma once
// The touch-effect host: one instance lives under the hidden persistent object for the whole run
// and puts a pooled effect under the top layer wherever the pointer goes down.

#include <string_view>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

// Templates that can serve as the global touch handler; the value name is the template name.
enum class eDefaultTouchHandler : int {
  Pf_UI_Global_Touch = 0,
};

constexpr std::string_view ToString(eDefaultTouchHandler type) {
  return type == eDefaultTouchHandler::Pf_UI_Global_Touch ? "Pf_UI_Global_Touch" : "";
}

class UI_GlobalTouch_Handler : public CacheObject {
 public:
  // The effect template the default handler template takes from the "ui" bundle when it has one.
  static constexpr const char* kTouchEffectTemplate = "Pf_UI_Touch_Effect";
  static constexpr float kEffectSeconds = 1.f;
  static constexpr float kEffectScale = 100.f;

  // Set in the template; without it a touch shows nothing.
  engine::Handle<engine::Prefab> m_prefabTouchEffect;

 protected:
  void Update() override;
};
