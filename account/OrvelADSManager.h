#pragma once
// The rewarded-video ads: made by the title once every load is complete, so the ad service is
// ready before any screen offers a reward for watching. A screen asks for one video and gets one
// answer: true grants the reward, false grants nothing.

#include <functional>
#include <string>

#include "core/ManagerBase.h"

class OrvelADSManager : public BaseManager<OrvelADSManager> {
 public:
  using ResultFunc = std::function<void(bool bGrant)>;

  void InitData() override;

  // Watched to the end: true; skipped or failed: false; no video to show: true once the player
  // confirms the box. A request made before the last one was answered replaces it, and the
  // replaced one is never answered.
  void ShowADSReward(ResultFunc result);
  // The ad service's end of a video.
  void CompleteMethod(bool bCompleted, const std::string& strAdvertiser);
  // OK of the no-video box.
  void OnSubmit();

  bool HAS_PENDING_RESULT() const { return static_cast<bool>(m_resultDelegate); }

 private:
  void _Initialize();
  void _ShowADS(ResultFunc result);
  // Answers the pending request once and forgets it.
  void _Answer(bool bGrant);

  ResultFunc m_resultDelegate;
};
