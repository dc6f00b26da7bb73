#include "platform/ui/Input.h"

#include <array>
#include <cstdint>

#include "platform/engine/Engine.h"

namespace ui {

namespace {
constexpr size_t kKeyCount = static_cast<size_t>(eKeyCode::Space) + 1;

// A press is stored as the frame that sees it; 0 is no press (frames count from 1). Comparing with
// the engine's frame number ends the press with its frame without any hook into the frame loop.
struct stInputState {
  std::array<uint64_t, kKeyCount> m_arrKeyFrame{};
  uint64_t m_nPointerFrame = 0;
  engine::Vector2 m_vPointer;
};

stInputState& State() {
  static stInputState s_state;
  return s_state;
}

const engine::ResetHook s_resetInput([] { State() = {}; });

uint64_t NextFrame() { return engine::Engine::Instance().FrameCount() + 1; }
bool IsThisFrame(uint64_t nFrame) { return nFrame != 0 && nFrame == engine::Engine::Instance().FrameCount(); }

size_t KeyIndex(eKeyCode eKey) {
  const auto nIndex = static_cast<size_t>(eKey);
  return eKey == eKeyCode::None || nIndex >= kKeyCount ? kKeyCount : nIndex;
}
}  // namespace

void Input::PressKey(eKeyCode eKey) {
  const size_t nIndex = KeyIndex(eKey);
  if (nIndex < kKeyCount) State().m_arrKeyFrame[nIndex] = NextFrame();
}

bool Input::GetKeyDown(eKeyCode eKey) {
  const size_t nIndex = KeyIndex(eKey);
  return nIndex < kKeyCount && IsThisFrame(State().m_arrKeyFrame[nIndex]);
}

void Input::PressPointer(engine::Vector2 vPosition) {
  State().m_vPointer = vPosition;
  State().m_nPointerFrame = NextFrame();
}

bool Input::GetPointerDown() { return IsThisFrame(State().m_nPointerFrame); }
engine::Vector2 Input::PointerPosition() { return State().m_vPointer; }
void Input::SetPointerPosition(engine::Vector2 vPosition) { State().m_vPointer = vPosition; }

}  // namespace ui
