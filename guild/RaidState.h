#pragma once
// The guild raid's state: it runs the raid stage it was given once the mode before it is ready,
// with the raid stage screen as the root screen; the top bar is made hidden. Its scene is the
// campaign's, so changing between the two loads none.

#include "core/StateManager.h"

class StageTemplateData;

class RaidState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_RAID; }
  // [0]: the raid stage (a const StageTemplateData*; anything else is no stage).
  void SetParam(const StateParams& data) override;
  void EndState() override;
  engine::Routine SceneLoadComplete() override;

  const StageTemplateData* STAGE_TEMPLATE() const { return m_StageTemplate; }
  void _LoadGuildRaidStage(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

 private:
  // Starts the raid once the mode before it is ready, and ends when the raid's stage is built.
  engine::Routine _RunRaid();
  void _StartRaid();

  const StageTemplateData* m_StageTemplate = nullptr;
};
