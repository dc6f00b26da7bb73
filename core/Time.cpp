#include "core/Time.h"

#include "platform/engine/Engine.h"

// Only the remembered value: the engine's own scale is put back by the world reset.
const engine::ResetHook Time::s_resetHook{[] { _timeScale = 0; }};

void Time::timeScale(float fScale) {
  engine::Engine::Instance().SetTimeScale(fScale);
  _timeScale = fScale;
}
