#pragma once
// The display the UI is laid out on. Headless there is no display: the host or a test sets it.

#include "platform/ui/RectTransform.h"

namespace ui {

class Screen {
 public:
  static int Width();
  static int Height();
  // Also puts the safe area back to the full screen.
  static void SetSize(int nWidth, int nHeight);
  static float Dpi();
  static void SetDpi(float fDpi);
  // In pixels, origin at the lower-left corner.
  static stRect SafeArea();
  static void SetSafeArea(stRect rect);
  static bool NeverSleep();
  static void SetNeverSleep(bool bNeverSleep);
};

}  // namespace ui
