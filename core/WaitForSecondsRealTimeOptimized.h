#pragma once
// A real-time wait that a periodic routine makes once and restarts every round, so the loop does
// not allocate a wait per yield. Real time ignores the time scale.

#include "platform/engine/Engine.h"

class WaitForSecondsRealTimeOptimized {
 public:
  explicit WaitForSecondsRealTimeOptimized(float time) : waitTime(RealNow() + time), offsetTime(time) {}

  bool keepWaiting() const { return RealNow() < waitTime; }

  void RefreshTime() { waitTime = RealNow() + offsetTime; }
  // A one-off duration; the duration given at creation stays the one RefreshTime() uses.
  void RefreshTime(float fTime) { waitTime = RealNow() + fTime; }

 private:
  static float RealNow() { return static_cast<float>(engine::Engine::Instance().RealTimeSinceStartup()); }

  float waitTime;
  float offsetTime;
};
