#pragma once
// The wraith tower's state: one floor's battle on the campaign's scene, with the tower's header
// as the root screen; the top bar is made ahead, hidden.

#include "core/StateManager.h"

class StageTemplateData;

class WraithState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_WRAITH; }
  // [stage] for a plain start, [stage, true] for a sequential one.
  void SetParam(const StateParams& data) override;
  engine::Routine SceneLoadComplete() override;
  void EndState() override;

  void _LoadWraithAreaStage(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

  const StageTemplateData* STAGE_TEMPLATE() const { return m_StageTemplate; }
  bool SEQUENTIAL() const { return m_bSequential; }

 private:
  engine::Routine _RunFloor();

  const StageTemplateData* m_StageTemplate = nullptr;
  bool m_bSequential = false;
};
