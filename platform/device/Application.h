#pragma once
// Application-level device settings and the request to quit, which the host loop honours.

namespace device {

class Application {
 public:
  Application() = delete;
  static int TargetFrameRate() { return s_nTargetFrameRate; }
  static void SetTargetFrameRate(int nRate) { s_nTargetFrameRate = nRate; }
  static int QualityLevel() { return s_nQualityLevel; }
  // Expensive changes are applied at once; headless there is nothing to apply.
  static void SetQualityLevel(int nLevel, bool /*bApplyExpensiveChanges*/ = true) { s_nQualityLevel = nLevel; }
  static void Quit() { s_bQuitRequested = true; }
  static bool IsQuitRequested() { return s_bQuitRequested; }
  static void Reset() {
    s_nTargetFrameRate = 30;
    s_nQualityLevel = 2;
    s_bQuitRequested = false;
  }

 private:
  static inline int s_nTargetFrameRate = 30;
  static inline int s_nQualityLevel = 2;
  static inline bool s_bQuitRequested = false;
};

}  // namespace device
