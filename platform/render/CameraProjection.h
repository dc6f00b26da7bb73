#pragma once
// Points between a camera's world view and its viewport. Battle cameras are orthographic: the view
// is 2 × the orthographic size high and as wide as the camera's pixel aspect makes it; a lens with
// a minimum width grows the height instead where the screen is too narrow for that width. The
// camera's position shows at the lens's centre share of the view's height (the middle unless
// the lens says otherwise). Viewport points run 0..1 from the lower-left corner; z is the
// distance along the view axis.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace render {

class Camera;

// The lens of a camera, on the camera's object; a camera without one has size 5, no minimum
// width and its position in the middle of the view.
class OrthographicLens : public engine::Component {
 public:
  static constexpr float kDefaultSize = 5.f;
  // Half the view's height in world units, unless the minimum width needs more.
  float m_fOrthographicSize = kDefaultSize;
  // World units the view keeps across however narrow the screen (0: none), so that a portrait
  // screen sees as much of a side-scrolling field as a wider one, in a taller view.
  float m_fMinimumWidth = 0;
  // Where the camera's position shows, as a share of the view's height from its bottom edge.
  float m_fCentreY = 0.5f;

  // Half the view's height on a screen of this aspect (width ÷ height); the size or, where
  // that is wider, the one that keeps the minimum width across.
  float HalfHeight(float fAspect) const;
};

// Half the camera's view in world units, high and wide, for the screen it draws to now (a camera
// with no pixels yet is taken as square).
engine::Vector2 ViewHalfExtents(const Camera& camera);

engine::Vector3 WorldToViewportPoint(const Camera& camera, engine::Vector3 vWorld);
engine::Vector3 ViewportToWorldPoint(const Camera& camera, engine::Vector3 vViewport);

}  // namespace render
