#pragma once
// The battle-soul ladder's state: its stage screen as the root screen; the top bar stays hidden.

#include "core/StateManager.h"

class BattleSoulState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_BATTLE_SOUL; }
  engine::Routine SceneLoadComplete() override;
};
