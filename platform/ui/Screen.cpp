#include "platform/ui/Screen.h"

#include "platform/engine/Engine.h"

namespace ui {

namespace {
struct stScreenState {
  int m_nWidth = 1080;
  int m_nHeight = 1920;
  float m_fDpi = 440;
  stRect m_safeArea{0, 0, 1080, 1920};
  bool m_bNeverSleep = false;
};

stScreenState& State() {
  static stScreenState s_state;
  return s_state;
}

const engine::ResetHook s_resetScreen([] { State() = {}; });
}  // namespace

int Screen::Width() { return State().m_nWidth; }
int Screen::Height() { return State().m_nHeight; }

void Screen::SetSize(int nWidth, int nHeight) {
  stScreenState& state = State();
  state.m_nWidth = nWidth < 0 ? 0 : nWidth;
  state.m_nHeight = nHeight < 0 ? 0 : nHeight;
  state.m_safeArea = {0, 0, static_cast<float>(state.m_nWidth), static_cast<float>(state.m_nHeight)};
}

float Screen::Dpi() { return State().m_fDpi; }
void Screen::SetDpi(float fDpi) { State().m_fDpi = fDpi; }
stRect Screen::SafeArea() { return State().m_safeArea; }
void Screen::SetSafeArea(stRect rect) { State().m_safeArea = rect; }
bool Screen::NeverSleep() { return State().m_bNeverSleep; }
void Screen::SetNeverSleep(bool bNeverSleep) { State().m_bNeverSleep = bNeverSleep; }

}  // namespace ui
