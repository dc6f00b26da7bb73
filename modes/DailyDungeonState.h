#pragma once
// The daily dungeon's state: its stage screen as the root screen; the top bar stays hidden.

#include "core/StateManager.h"

class DailyDungeonState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_DAILY_DUNGEON; }
  engine::Routine SceneLoadComplete() override;
};
