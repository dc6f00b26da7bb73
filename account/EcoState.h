#pragma once
// The eco (battery saving) state: the eco screen; the top bar stays hidden.

#include "core/StateManager.h"

class EcoState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_ECO; }
  engine::Routine SceneLoadComplete() override;
};
