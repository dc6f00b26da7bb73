#pragma once
// The handler on the logo template: its animation ends after a set time.

#include "core/CacheObject.h"
#include "core/states/LogoState.h"

class UI_Logo_EventHandler : public CacheObject, public ILogoHandler {
 public:
  bool END_ANIMATION() const override { return m_bEndAnimation; }
  // Length of the logo animation in game seconds.
  float m_fAnimationLength = 2.f;

 protected:
  void Update() override;

 private:
  float m_fElapsed = 0;
  bool m_bEndAnimation = false;
};
