#pragma once
// Rewarded video ads. The local stand-in "shows" an ad for a set number of real seconds on the
// engine clock and then completes; tests make it unavailable, fail or cancel.

#include <functional>
#include <string>
#include <vector>

namespace services {

using RewardedVideoCallback = std::function<void(bool bCompleted, std::string strAdvertiser)>;

class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;

  virtual void Initialize() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // The callback runs once, on the main thread, never from inside this call.
  virtual void ShowRewardedVideo(RewardedVideoCallback onDone) = 0;
  virtual bool GetConsent() const = 0;
  virtual void SetConsent(bool bConsent) = 0;
  // Advances a showing ad; called once per frame by the service poll.
  virtual void Poll() {}
};

class LocalRewardedAds final : public IRewardedAds {
 public:
  enum class eOutcome { Complete, Fail, Cancel };

  void Initialize() override { m_bInitialized = true; }
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(RewardedVideoCallback onDone) override;
  bool GetConsent() const override { return m_bConsent; }
  void SetConsent(bool bConsent) override { m_bConsent = bConsent; }
  void Poll() override;

  // Test settings.
  void SetAvailable(bool bAvailable) { m_bAvailable = bAvailable; }
  void SetOutcome(eOutcome eValue) { m_eOutcome = eValue; }
  void SetShowSeconds(double dSeconds) { m_dShowSeconds = dSeconds; }
  void SetAdvertiser(std::string strAdvertiser) { m_strAdvertiser = std::move(strAdvertiser); }
  bool IsShowing() const { return static_cast<bool>(m_fnShowing); }
  int ShowCount() const { return m_nShowCount; }

 private:
  bool m_bInitialized = false;
  bool m_bAvailable = true;
  bool m_bConsent = false;
  eOutcome m_eOutcome = eOutcome::Complete;
  double m_dShowSeconds = 5;
  std::string m_strAdvertiser = "local";
  int m_nShowCount = 0;
  RewardedVideoCallback m_fnShowing;
  double m_dEndTime = 0;
  // Answers to refused shows, given on the next poll.
  std::vector<RewardedVideoCallback> m_listRefused;
};

}  // namespace services
