#include "platform/device/Application.h"

#include "platform/engine/Engine.h"

namespace {
const engine::ResetHook s_resetHook{[] { device::Application::Reset(); }};
}  // namespace
