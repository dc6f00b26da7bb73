/*
 * Defines the storage of the application settings and registers the hook that resets it.
 */
#include "platform/device/Application.h"

#include "platform/engine/Engine.h"

namespace device {

// Reset() repeats these starting values; change both together.
int Application::s_nTargetFrameRate = 30;
int Application::s_nQualityLevel = 2;
bool Application::s_bQuitRequested = false;
std::vector<std::string> Application::s_listOpenedUrls;

}  // namespace device

namespace {
const engine::ResetHook s_resetApplication{[] { device::Application::Reset(); }};
}  // namespace
