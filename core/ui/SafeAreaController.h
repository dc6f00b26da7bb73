#pragma once
// Fits a canvas or a camera into the part of the screen that notches and rounded corners leave
// free, once each time its object is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

enum class eSafeAreaModeSelect : int {
  CANVAS = 0,
  CAMERA = 1,
};

class SafeAreaController : public engine::Component {
 public:
  eSafeAreaModeSelect m_ModeSelect = eSafeAreaModeSelect::CAMERA;
  // Looked up among the object's children while empty.
  engine::Handle<render::Camera> m_Camera;

  render::Camera* UI_CAMERA();

 protected:
  void OnEnable() override;
};
