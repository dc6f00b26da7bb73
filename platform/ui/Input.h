#pragma once
// Keys and the primary pointer as the frame loop sees them. A press made now is seen during the
// next engine frame only, so a test presses, ticks once and the screens react in that frame.

#include "platform/engine/Math.h"

namespace ui {

enum class eKeyCode { None, Escape, Return, Space };

class Input {
 public:
  static void PressKey(eKeyCode eKey);
  static bool GetKeyDown(eKeyCode eKey);

  // Moves the pointer there at once and reports it pressed during the next frame.
  static void PressPointer(engine::Vector2 vPosition);
  static bool GetPointerDown();
  static engine::Vector2 PointerPosition();
  static void SetPointerPosition(engine::Vector2 vPosition);
};

}  // namespace ui
