#pragma once
// The daily dungeon's state: it runs the act it was given with the dungeon's own running mode and
// shows the dungeon's stage screen as the root screen; the top bar is made hidden.

#include "core/StateManager.h"

class StageTemplateData;

class DailyDungeonState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_DAILY_DUNGEON; }
  // [0]: the act to run (a const StageTemplateData*; anything else is no act).
  void SetParam(const StateParams& data) override;
  void EndState() override;
  engine::Routine SceneLoadComplete() override;

  const StageTemplateData* STAGE_TEMPLATE() const { return m_StageTemplate; }
  void _LoadDailyDungeonStage(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

 private:
  // Starts the act once the mode before it is ready, and ends when the act is.
  engine::Routine _RunDailyDungeon();

  const StageTemplateData* m_StageTemplate = nullptr;
};
