/*
 * Keeps a registry of live colliders, in which a trigger zone finds those overlapping its world
 * box. Each check compares the colliders inside now with the ones recorded by the last check,
 * stores the new record, then announces the newcomers.
 */
#include "platform/engine/Trigger2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

// Every live collider; a zone walks it on each check.
std::vector<BoxCollider2D*>& Colliders() {
  static std::vector<BoxCollider2D*> s_listColliders;
  return s_listColliders;
}

}  // namespace

BoxCollider2D::BoxCollider2D() { Colliders().push_back(this); }

BoxCollider2D::~BoxCollider2D() { std::erase(Colliders(), this); }

// Rotation is ignored. The absolute value keeps min below max under a mirrored scale, while the
// offset flips: x 10, size 2, offset 1 and scale -3 give 4 to 10.
void BoxCollider2D::_Bounds(Vector2& vMin, Vector2& vMax) const {
  const Transform* pTransform = GetTransform();
  const Vector3 vPosition = pTransform ? pTransform->Position() : Vector3{};
  const Vector3 vScale = pTransform ? pTransform->LossyScale() : Vector3::One();
  const float fHalfW = std::abs(m_vSize.x * vScale.x) * 0.5f;
  const float fHalfH = std::abs(m_vSize.y * vScale.y) * 0.5f;
  const float fX = vPosition.x + m_vOffset.x * vScale.x;
  const float fY = vPosition.y + m_vOffset.y * vScale.y;
  vMin = {fX - fHalfW, fY - fHalfH};
  vMax = {fX + fHalfW, fY + fHalfH};
}

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
  Vector2 vMinA, vMaxA, vMinB, vMaxB;
  _Bounds(vMinA, vMaxA);
  other._Bounds(vMinB, vMaxB);
  // Inclusive, so boxes that only touch at an edge overlap.
  return vMinA.x <= vMaxB.x && vMinB.x <= vMaxA.x && vMinA.y <= vMaxB.y && vMinB.y <= vMaxA.y;
}

void BoxCollider2D::CheckTrigger() {
  if (!m_bIsTrigger || !IsActiveAndEnabled()) {
    // With the record gone, colliders still there count as newcomers once the zone is on again.
    m_listInside.clear();
    return;
  }
  std::vector<BoxCollider2D*> listEntered;
  std::vector<Handle<BoxCollider2D>> listInside;
  for (BoxCollider2D* pOther : Colliders()) {
    if (pOther == this || pOther->IsDestroying() || !pOther->IsActiveAndEnabled() || !Overlaps(*pOther)) continue;
    listInside.emplace_back(pOther);
    const bool bWasInside =
        std::any_of(m_listInside.begin(), m_listInside.end(), [&](const auto& h) { return h.Get() == pOther; });
    if (!bWasInside) listEntered.push_back(pOther);
  }
  // Stored before listeners run, so a check started by one does not announce the same colliders
  // again.
  m_listInside = std::move(listInside);
  // Handles, since a listener may switch colliders off or destroy them.
  std::vector<Handle<BoxCollider2D>> listCall(listEntered.begin(), listEntered.end());
  for (const auto& other : listCall) {
    if (!IsActiveAndEnabled()) break;
    if (BoxCollider2D* pOther = other.Get()) OnTriggerEnter2D.Invoke(pOther);
  }
}

void BoxCollider2D::FixedUpdate() {
  // Without a listener the record is not updated, so a later one also hears of unrecorded
  // colliders already inside.
  if (m_bIsTrigger && !OnTriggerEnter2D.Empty()) CheckTrigger();
}

}  // namespace engine
