/*
 * Sums frame time until the animation length is reached, then stays ended.
 */
#include "account/ui/UI_Logo_EventHandler.h"

#include "platform/engine/Engine.h"

void UI_Logo_EventHandler::Update() {
  if (m_bEndAnimation) return;
  m_fElapsed += engine::World().DeltaTime();
  if (m_fElapsed >= m_fAnimationLength) m_bEndAnimation = true;
}
