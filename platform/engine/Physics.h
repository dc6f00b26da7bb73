#pragma once
// Box colliders. Skill objects find their victims with trigger boxes: an overlap that begins
// during a fixed step is reported once, through the trigger-enter callbacks (see Collider).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return m_vSize; }
  void SetSize(Vector3 vSize) { m_vSize = vSize; }
  // Local to the object, as the size is.
  Vector3 Center() const { return m_vCenter; }
  void SetCenter(Vector3 vCenter) { m_vCenter = vCenter; }
  void WorldBounds(Vector3& vMin, Vector3& vMax) const override;

 private:
  Vector3 m_vSize = Vector3::One();
  Vector3 m_vCenter;
};

}  // namespace engine
