#pragma once
// The guild raid's state: the raid stage screen as the root screen; the top bar stays hidden.

#include "core/StateManager.h"

class RaidState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_RAID; }
  engine::Routine SceneLoadComplete() override;
};
