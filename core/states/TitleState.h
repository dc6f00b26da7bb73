#pragma once
// The start-up state: the title screen, the content update, the managers and the login.

#include "core/StateManager.h"

class TitleState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_TITLE; }
  bool COMPLETE() const { return m_bComplete; }

 private:
  bool m_bComplete = false;
};
