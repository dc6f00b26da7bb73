#pragma once
// A lobby with its own screens. The state machine never makes a lobby state, so the game as it
// stands never reaches it; it is kept complete for a build that routes through it.

#include "core/StateManager.h"

class LobbyState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_LOBBY; }
  void StartState() override;
  void UpdateState() override;

 private:
  bool m_bMake = false;
};
