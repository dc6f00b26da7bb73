#pragma once
// The battle-soul ladder's state: it fights the run it was given at the ladder's stage with the
// ladder's own running mode, its battle screen as the root screen; the top bar stays hidden.

#include "core/StateManager.h"

class BattleSoulInstanceData;
class StageTemplateData;

class BattleSoulState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_BATTLE_SOUL; }
  // [0]: the run to fight (a BattleSoulInstanceData*; anything else is no run). With a run the
  // stage is the ladder's (episode 4000, act 1); it is selected in every case.
  void SetParam(const StateParams& data) override;
  void EndState() override;
  engine::Routine SceneLoadComplete() override;

  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_battleSoulInstanceData; }
  const StageTemplateData* STAGE_TEMPLATE() const { return m_stageTemplateData; }

 private:
  // Starts the fight once the mode before it is ready, then makes the screens and ends when the
  // fight is set up.
  engine::Routine _RunBattleSoul();

  BattleSoulInstanceData* m_battleSoulInstanceData = nullptr;
  const StageTemplateData* m_stageTemplateData = nullptr;
};
