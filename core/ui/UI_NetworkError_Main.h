#pragma once
// The screen raised while the server clock cannot be trusted. It goes away by itself once the
// clock is valid again; the player may ask for a new time or leave the game.

#include <cstdint>

#include "core/CacheObject.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class UI_NetworkError_Main : public CacheObject {
 public:
  static constexpr int64_t kRetryIntervalTicks = 50'000'000;  // 5 s of the device clock
  static constexpr float kCheckSeconds = 1.f;

  // Builds the screen's object tree: this component and its two buttons.
  static void BuildTemplate(engine::GameObject& root);

  void OnClickRetry();
  void OnClickQuit();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine _CheckValidTime();

  int64_t m_lLastRetryTicks = 0;
  bool m_bRetried = false;
};
