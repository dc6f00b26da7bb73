#pragma once
// The wraith tower's state: its stage screen as the root screen; the top bar stays hidden.

#include "core/StateManager.h"

class WraithState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_WRAITH; }
  engine::Routine SceneLoadComplete() override;
};
