#pragma once
// Points between a camera's world view and its viewport. Battle cameras are orthographic: the view
// is 2 × the orthographic size high and as wide as the camera's pixel aspect makes it, centred on
// the camera's position. Viewport points run 0..1 from the lower-left corner; z is the distance
// along the view axis.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace render {

class Camera;

// The lens of a camera, on the camera's object; a camera without one has size 5.
class OrthographicLens : public engine::Component {
 public:
  static constexpr float kDefaultSize = 5.f;
  float m_fOrthographicSize = kDefaultSize;
};

engine::Vector3 WorldToViewportPoint(const Camera& camera, engine::Vector3 vWorld);
engine::Vector3 ViewportToWorldPoint(const Camera& camera, engine::Vector3 vViewport);

}  // namespace render
