#pragma once
// The altar's state: the altar screen under the shown top bar.

#include "core/StateManager.h"

class AltarState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_ALTAR; }
  engine::Routine SceneLoadComplete() override;
};
