#pragma once
// The state of the prologue scene that new accounts see before their first stage; the scene's
// own screens run the prologue.

#include "core/StateManager.h"

class PrologueState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_PROLOGUE; }
};
