#pragma once
// Application-level device settings and the request to quit, which the host loop honours.

#include <string>
#include <utility>
#include <vector>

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
  // Hands an address to the system's browser or store. Headless there is none: the addresses
  // are kept, in order, for the host and the tests to read.
  static void OpenURL(std::string strUrl) { s_listOpenedUrls.push_back(std::move(strUrl)); }
  static const std::vector<std::string>& OpenedURLs() { return s_listOpenedUrls; }
  static void Reset() {
    s_listOpenedUrls.clear();
    s_nTargetFrameRate = 30;
    s_nQualityLevel = 2;
    s_bQuitRequested = false;
  }

 private:
  // Defined beside the reset hook, so that every program using them also links the hook that
  // puts them back for the next test.
  static int s_nTargetFrameRate;
  static int s_nQualityLevel;
  static bool s_bQuitRequested;
  static std::vector<std::string> s_listOpenedUrls;
};

}  // namespace device
