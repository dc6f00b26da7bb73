/*
 * Keeps one shared set of display values that the static getters read and the setters overwrite,
 * with a registered hook that puts the defaults back. SetSize also replaces the safe area, so a
 * custom safe area has to be set after the size.
 */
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

// Built on the first call, so static code elsewhere can use it before this file's own statics
// exist.
stScreenState& ScreenState() {
  static stScreenState s_state;
  return s_state;
}

const engine::ResetHook s_resetScreen([] { ScreenState() = {}; });
}  // namespace

int Screen::Width() { return ScreenState().m_nWidth; }
int Screen::Height() { return ScreenState().m_nHeight; }

void Screen::SetSize(int nWidth, int nHeight) {
  stScreenState& state = ScreenState();
  // A negative side counts as 0: SetSize(1080, -5) gives 1080 by 0 and a safe area of no height.
  state.m_nWidth = nWidth < 0 ? 0 : nWidth;
  state.m_nHeight = nHeight < 0 ? 0 : nHeight;
  state.m_safeArea = {0, 0, static_cast<float>(state.m_nWidth), static_cast<float>(state.m_nHeight)};
}

float Screen::Dpi() { return ScreenState().m_fDpi; }
void Screen::SetDpi(float fDpi) { ScreenState().m_fDpi = fDpi; }
stRect Screen::SafeArea() { return ScreenState().m_safeArea; }
void Screen::SetSafeArea(stRect rect) { ScreenState().m_safeArea = rect; }
bool Screen::NeverSleep() { return ScreenState().m_bNeverSleep; }
void Screen::SetNeverSleep(bool bNeverSleep) { ScreenState().m_bNeverSleep = bNeverSleep; }

}  // namespace ui
