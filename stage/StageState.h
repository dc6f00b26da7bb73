#pragma once
// The campaign's state: the stage screen with the top bar and the event messages.

#include "core/StateManager.h"

class StageState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_STAGE; }
  engine::Routine SceneLoadComplete() override;
};
