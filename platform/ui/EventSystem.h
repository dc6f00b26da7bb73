#pragma once
// Delivers the player's clicks and pointer presses to widgets. Tests and the headless host click by
// name the way a finger would: only what is active, usable and not shut off by a canvas group.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace ui {

class InputField;

struct stPointerEvent {
  engine::Vector2 m_vPosition;
};

// Pointer presses on a widget. Subclasses override the handlers; the default raises the event.
class PointerHandler : public engine::Component {
 public:
  using PointerEvent = engine::MulticastDelegate<void(const stPointerEvent&)>;
  PointerEvent& OnDown() { return m_OnDown; }
  PointerEvent& OnUp() { return m_OnUp; }
  PointerEvent& OnExit() { return m_OnExit; }

  virtual void HandlePointerDown(const stPointerEvent& event) { m_OnDown.Invoke(event); }
  virtual void HandlePointerUp(const stPointerEvent& event) { m_OnUp.Invoke(event); }
  virtual void HandlePointerExit(const stPointerEvent& event) { m_OnExit.Invoke(event); }

 private:
  PointerEvent m_OnDown;
  PointerEvent m_OnUp;
  PointerEvent m_OnExit;
};

class EventSystem : public engine::Component {
 public:
  // The most recently enabled live event system, or null.
  static EventSystem* Current();

  int PixelDragThreshold() const { return m_nPixelDragThreshold; }
  void SetPixelDragThreshold(int nPixels) { m_nPixelDragThreshold = nPixels; }

  // Finds the object as GameObject::Find does (active objects, "Root/Child/Button") and clicks it.
  static bool ClickPath(std::string_view strPath);
  // Clicks the object's first enabled widget when the object is active, every canvas group above it
  // lets the pointer through and allows use, and the widget is interactable. True when a click was
  // delivered.
  static bool Click(engine::GameObject& object);

  // Raise the pointer events on every pointer handler of the object that is active and enabled, when
  // the pointer can reach it; false when none could receive the event.
  static bool PointerDown(engine::GameObject& object, engine::Vector2 vPosition = {});
  static bool PointerUp(engine::GameObject& object, engine::Vector2 vPosition = {});
  static bool PointerExit(engine::GameObject& object, engine::Vector2 vPosition = {});

  // The one input field that takes typed text: the last one clicked while it is still active and
  // usable, else null. Focusing another field (or none) ends the edit of the one before.
  static InputField* FocusedField();
  static void SetFocus(InputField* pField);
  // Lets go of the field without ending its edit again (its submit already did).
  static void ReleaseFocus();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_nPixelDragThreshold = 10;
};

}  // namespace ui
