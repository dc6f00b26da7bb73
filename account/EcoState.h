#pragma once
// The eco (battery saving) state: the eco screen over the stage scene, with the top bar hidden.
// Parameters mean nothing to it; nothing changes to it today.

#include "core/StateManager.h"

class EcoState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_ECO; }
  engine::Routine SceneLoadComplete() override;
};
