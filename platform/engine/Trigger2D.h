#pragma once
// 2D box colliders and trigger zones. A trigger zone that someone listens to checks, every fixed
// step, which other enabled colliders overlap it and raises its enter event once for each one that
// came in since the last step (leaving and coming back raises it again). Boxes are axis-aligned in
// world space, centred on the object's position plus the centre offset, scaled by the object's scale.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class BoxCollider2D : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  Vector2 m_vSize{1, 1};
  Vector2 m_vOffset;
  bool m_bIsTrigger = false;

  // The other collider that came into this trigger zone.
  MulticastDelegate<void(BoxCollider2D*)> OnTriggerEnter2D;

  bool Overlaps(const BoxCollider2D& other) const;
  // Checks this zone now (the fixed step does it on its own).
  void CheckTrigger();

 protected:
  void FixedUpdate() override;
  void OnDisable() override { m_listInside.clear(); }

 private:
  void _Bounds(Vector2& vMin, Vector2& vMax) const;
  std::vector<Handle<BoxCollider2D>> m_listInside;
};

}  // namespace engine
