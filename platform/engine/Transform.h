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
  void SetLocalPosition(Vector3 v) { m_vLocalPosition = v; }
  Quaternion LocalRotation() const { return m_qLocalRotation; }
  void SetLocalRotation(Quaternion q) { m_qLocalRotation = q; }
  Vector3 LocalScale() const { return m_vLocalScale; }
  void SetLocalScale(Vector3 v) { m_vLocalScale = v; }

  Vector3 Position() const;
  void SetPosition(Vector3 vWorld);
  Quaternion Rotation() const;
  void SetRotation(Quaternion qWorld);
  Vector3 LossyScale() const;

  Vector3 TransformPoint(Vector3 vLocal) const;
  Vector3 InverseTransformPoint(Vector3 vWorld) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  Transform* m_pParent = nullptr;
  std::vector<Transform*> m_listChildren;
  Vector3 m_vLocalPosition;
  Quaternion m_qLocalRotation;
  Vector3 m_vLocalScale = Vector3::One();
};

}  // namespace engine
