#pragma once
// Position, rotation and scale in a parent chain; the order of a parent's children is the sibling order.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* Parent() const { return m_pParent; }
  // With bWorldPositionStays the object keeps its world pose; otherwise it keeps its local values.
  void SetParent(Transform* pParent, bool bWorldPositionStays = true);

  int ChildCount() const { return static_cast<int>(m_listChildren.size()); }
  Transform* GetChild(int nIndex) const;
  const std::vector<Transform*>& Children() const { return m_listChildren; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view strPath) const;
  Transform* Root();
  bool IsChildOf(const Transform* pParent) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int nIndex);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 LocalPosition() const { return m_vLocalPosition; }
  void SetLocalPosition(Vector3 v) {
    m_vLocalPosition = v;
    MarkWorldStale();
  }
  Quaternion LocalRotation() const { return m_qLocalRotation; }
  void SetLocalRotation(Quaternion q) {
    m_qLocalRotation = q;
    MarkWorldStale();
  }
  Vector3 LocalScale() const { return m_vLocalScale; }
  void SetLocalScale(Vector3 v) {
    m_vLocalScale = v;
    MarkWorldStale();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 vWorld);
  Quaternion Rotation() const;
  void SetRotation(Quaternion qWorld);
  Vector3 LossyScale() const;

  // The object's own axes in the world: forward is local +z, right local +x, up local +y.
  Vector3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
  Vector3 Right() const { return Rotation().Rotate({1, 0, 0}); }
  Vector3 Up() const { return Rotation().Rotate({0, 1, 0}); }
  // Turns the object so that forward points at the world point, up as near world up as it can
  // be; nothing when the point is where the object is.
  void LookAt(Vector3 vWorldPoint);

  Vector3 TransformPoint(Vector3 vLocal) const;
  Vector3 InverseTransformPoint(Vector3 vWorld) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // A stale object's descendants are always stale too, so marking stops at the first stale one.
  void MarkWorldStale();
  void RefreshWorld() const;

  Transform* m_pParent = nullptr;
  std::vector<Transform*> m_listChildren;
  Vector3 m_vLocalPosition;
  Quaternion m_qLocalRotation;
  Vector3 m_vLocalScale = Vector3::One();
  // The world pose, kept from the last read until this object or an ancestor changes: screens read
  // the positions of deep trees every frame.
  mutable Vector3 m_vWorldPosition;
  mutable Quaternion m_qWorldRotation;
  mutable Vector3 m_vWorldScale = Vector3::One();
  mutable bool m_bWorldStale = true;
};

}  // namespace engine
