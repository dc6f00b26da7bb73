#pragma once
// The game's one way to change the global time scale; it remembers what it last set.

namespace engine {
struct ResetHook;
}  // namespace engine

class Time {
 public:
  Time() = delete;

  static float timeScale() { return _timeScale; }
  // 1 is normal speed, 0 freezes game time, higher values speed the game up.
  static void timeScale(float fScale);

 private:
  static inline float _timeScale = 0;
  static const engine::ResetHook s_resetHook;
};
