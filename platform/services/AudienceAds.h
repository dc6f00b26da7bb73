#pragma once
// The audience network's rewarded-video ad: made for a placement id, loaded, shown once per load,
// disposed. The local stand-in loads at once (or fails, when told to) and, shown, logs its
// impression and closes; nothing is drawn. Events run on the main thread from inside the call
// that causes them.

#include <functional>
#include <string>

namespace services {

class AudienceRewardedAd {
 public:
  explicit AudienceRewardedAd(std::string strPlacementId) : m_strPlacementId(std::move(strPlacementId)) {}
  ~AudienceRewardedAd() { Dispose(); }
  AudienceRewardedAd(const AudienceRewardedAd&) = delete;
  AudienceRewardedAd& operator=(const AudienceRewardedAd&) = delete;

  // The network's start-up; once per run is enough, more do nothing.
  static void InitializeNetwork() { s_bNetworkInitialized = true; }
  static bool IsNetworkInitialized() { return s_bNetworkInitialized; }
  // Local stand-in setting: the next loads fail with this error text ("" loads).
  static void SetLoadError(std::string strError) { s_strLoadError = std::move(strError); }
  // Back to a fresh process (the runtime reset).
  static void ResetNetwork() {
    s_bNetworkInitialized = false;
    s_strLoadError.clear();
  }

  const std::string& PlacementId() const { return m_strPlacementId; }
  void LoadAd();
  // False when nothing is loaded or the ad was disposed.
  bool Show();
  // Raises the activity-destroyed event once, unless disposed already. A handler may dispose the
  // ad it is called from, but not delete it.
  void Dispose();
  bool IsDisposed() const { return m_bDisposed; }

  std::function<void()> m_fnLoaded;
  std::function<void(const std::string&)> m_fnFailedToLoad;
  std::function<void()> m_fnImpression;
  std::function<void()> m_fnClicked;
  std::function<void()> m_fnRewardValidated;
  std::function<void()> m_fnRewardNotValidated;
  std::function<void()> m_fnClosed;
  std::function<void()> m_fnActivityDestroyed;

 private:
  static inline bool s_bNetworkInitialized = false;
  static inline std::string s_strLoadError;
  std::string m_strPlacementId;
  bool m_bLoaded = false;
  bool m_bDisposed = false;
};

}  // namespace services
