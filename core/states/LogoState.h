#pragma once
// Shows the logo and moves on to the title once the logo's animation has ended.

#include "core/StateManager.h"

// What the logo state reads of the handler on the logo template.
class ILogoHandler {
 public:
  virtual ~ILogoHandler() = default;
  virtual bool END_ANIMATION() const = 0;
};

class LogoState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_LOGO; }
  void StartState() override;
  void UpdateState() override;
  void EndState() override;

 private:
  bool m_bEnd = false;
  ILogoHandler* m_Handler = nullptr;
  engine::Handle<engine::GameObject> m_HandlerObject;
};
