/*
 * Finds where trigger colliders begin to overlap solid ones and reports each new pair through the
 * enter callbacks. Colliders add themselves to one shared list on construction and leave it on
 * destruction. A step boxes the active ones, tests triggers against solids, and compares the pairs
 * found with those of the previous step. Callbacks run after the scan is over, so they can change
 * colliders without disturbing it. A pair that separates is dropped silently and counts as new
 * when it meets again.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

struct stPhysicsWorld {
  std::vector<Collider*> m_listCollider;
  uint64_t m_nNextId = 1;
  // Pairs (trigger id, other id) that overlapped at the end of the previous step, sorted.
  std::vector<std::pair<uint64_t, uint64_t>> m_listOverlap;
  // Scratch of the step, kept to avoid allocating every step.
  std::vector<std::pair<uint64_t, uint64_t>> m_listCurrent;
  // This list, m_listMin and m_listMax share one index; m_listTrigger and m_listSolid hold such
  // indexes, not ids.
  std::vector<Collider*> m_listActive;
  std::vector<size_t> m_listTrigger;
  std::vector<size_t> m_listSolid;
  std::vector<Vector3> m_listMin;
  std::vector<Vector3> m_listMax;
};

stPhysicsWorld& PhysicsWorld() {
  static stPhysicsWorld s_world;
  return s_world;
}

// The world-axis box of a local box (centre, half size) under the transform.
void BoundsOf(const Transform* pTransform, Vector3 vCenter, Vector3 vHalf, Vector3& vMin, Vector3& vMax) {
  if (!pTransform) {
    vMin = vCenter - vHalf;
    vMax = vCenter + vHalf;
    return;
  }
  const Vector3 vScale = pTransform->LossyScale();
  // A mirrored (negative) scale would give a negative half size and swap min with max, hence the
  // absolute values.
  const Vector3 h{std::fabs(vHalf.x * vScale.x), std::fabs(vHalf.y * vScale.y), std::fabs(vHalf.z * vScale.z)};
  const Quaternion q = pTransform->Rotation();
  const Vector3 ax = q.Rotate({1, 0, 0});
  const Vector3 ay = q.Rotate({0, 1, 0});
  const Vector3 az = q.Rotate({0, 0, 1});
  // Sums how far each rotated half axis reaches along each world axis. Half sizes (2, 1, 1) turned
  // 90 degrees about z give (1, 2, 1).
  const Vector3 e{std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                  std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                  std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
  const Vector3 c = pTransform->TransformPoint(vCenter);
  vMin = c - e;
  vMax = c + e;
}

bool Overlaps(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
  // Bounds are inclusive, so boxes that merely touch count as overlapping.
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
         bMin.z <= aMax.z;
}

}  // namespace

// Ids only count up, so a remembered pair can't be mistaken for a new collider built at a freed
// address.
Collider::Collider() : m_nColliderId(PhysicsWorld().m_nNextId++) { PhysicsWorld().m_listCollider.push_back(this); }

Collider::~Collider() { std::erase(PhysicsWorld().m_listCollider, this); }

void CharacterController::WorldBounds(Vector3& vMin, Vector3& vMax) const {
  // The box is never lower than the radius sphere: height 1 with radius 1 gives half height 1, not
  // 0.5.
  const float fHalfHeight = std::max(m_fHeight * 0.5f, m_fRadius);
  BoundsOf(GetTransform(), m_vCenter, {m_fRadius, fHalfHeight, m_fRadius}, vMin, vMax);
}

void BoxCollider::WorldBounds(Vector3& vMin, Vector3& vMax) const {
  BoundsOf(GetTransform(), m_vCenter, m_vSize * 0.5f, vMin, vMax);
}

namespace physics {

const std::vector<Collider*>& Colliders() { return PhysicsWorld().m_listCollider; }

void StepTriggers() {
  stPhysicsWorld& world = PhysicsWorld();
  world.m_listActive.clear();
  world.m_listMin.clear();
  world.m_listMax.clear();
  world.m_listTrigger.clear();
  world.m_listSolid.clear();
  for (Collider* pCollider : world.m_listCollider) {
    // A collider skipped here loses its remembered pairs, so switching it back on inside an
    // overlap in a later step reports an enter again.
    if (pCollider->IsDestroying() || !pCollider->IsActiveAndEnabled()) continue;
    Vector3 vMin, vMax;
    pCollider->WorldBounds(vMin, vMax);
    (pCollider->IsTrigger() ? world.m_listTrigger : world.m_listSolid).push_back(world.m_listActive.size());
    world.m_listActive.push_back(pCollider);
    world.m_listMin.push_back(vMin);
    world.m_listMax.push_back(vMax);
  }
  world.m_listCurrent.clear();
  // Entries of this step, by the trigger's registration order and then the other's.
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> listEnter;
  for (const size_t i : world.m_listTrigger) {
    Collider* pA = world.m_listActive[i];
    for (const size_t j : world.m_listSolid) {
      Collider* pB = world.m_listActive[j];
      if (pA->GetGameObject() == pB->GetGameObject()) continue;
      if (!Overlaps(world.m_listMin[i], world.m_listMax[i], world.m_listMin[j], world.m_listMax[j])) continue;
      world.m_listCurrent.emplace_back(pA->ColliderId(), pB->ColliderId());
      // The search needs m_listOverlap sorted, which the sort below provides for the next step.
      if (!std::binary_search(world.m_listOverlap.begin(), world.m_listOverlap.end(), world.m_listCurrent.back()))
        listEnter.emplace_back(pA, pB);
    }
  }
  std::sort(world.m_listCurrent.begin(), world.m_listCurrent.end());
  // Swapped before any callback runs; the old buffer becomes the next step's scratch and keeps its
  // capacity.
  std::swap(world.m_listOverlap, world.m_listCurrent);
  // A callback may disable, move or destroy colliders: each entry checks its pair again.
  for (const auto& [handleA, handleB] : listEnter) {
    Collider* pA = handleA.Get();
    Collider* pB = handleB.Get();
    if (!pA || !pB || !pA->IsActiveAndEnabled() || !pB->IsActiveAndEnabled()) continue;
    if (pA->m_fnTriggerEnter) pA->m_fnTriggerEnter(pB);
    // The first callback may have destroyed either side, so the handles are asked again before pB
    // is touched.
    if (!handleA.Get() || !handleB.Get()) continue;
    if (pB->m_fnTriggerEnter && pB->IsActiveAndEnabled()) pB->m_fnTriggerEnter(pA);
  }
}

}  // namespace physics

}  // namespace engine
