#pragma once
// One tower floor: fought like a campaign stage, but every hero at level 1, the floor's featured
// hero with the floor buff, no mimics, events or warps, and the end opening the tower's result
// screen instead of the next stage.

#include <cstdint>
#include <vector>

#include "stage/GameRunning.h"

class WraithGameRunning final : public NormalGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::WRAITH_RUNNING; }
  void InitGame() override;
  // The stage's own team kind (600 for the tower); 0 without a stage.
  int32_t GetTeamType() const override;
  // Keeps the result, opens the result screen, ends the game and takes the buff back; no next
  // transition is queued until the result screen restarts the run.
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  void CharacterBuffRelease(const std::vector<Observer_Component*>& listObserver) override;
  void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) override;

  int32_t m_ClearStageNumber = 0;
  bool m_bClear = false;
};

// Hands the game manager the tower's run in place of the plain side-mode form.
void RegisterWraithGameRunning();
