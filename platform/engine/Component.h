#pragma once
// Components carry behaviour on scene objects. The engine calls their lifecycle hooks the way the
// game's code expects: Awake when first active, OnEnable/OnDisable with the active-and-enabled
// state, Start before the first frame, Update every frame, FixedUpdate every fixed step, OnDestroy
// when destroyed, and the application pause and quit hooks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return m_pGameObject; }
  Transform* GetTransform() const;

  bool Enabled() const { return m_bEnabled; }
  void SetEnabled(bool bEnabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  // On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine on this component: it runs at once until its first wait, then once per frame.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that keeps these hooks as they are here has nothing to do in them: the first call
  // notes that, and the frame loops pass it by from then on without looking at its hierarchy. So an
  // override never calls the base one: it would be passed by after its first frame.
  virtual void Update() { m_bNoUpdate = true; }
  virtual void LateUpdate() { m_bNoLateUpdate = true; }
  virtual void FixedUpdate() { m_bNoFixedUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*bPause*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* m_pGameObject = nullptr;
  bool m_bEnabled = true;
  bool m_bAwoken = false;
  bool m_bStarted = false;
  bool m_bEnabledCalled = false;  // OnEnable ran without a matching OnDisable
  bool m_bNoUpdate = false;
  bool m_bNoLateUpdate = false;
  bool m_bNoFixedUpdate = false;
  size_t m_nEngineIndex = SIZE_MAX;
};

// A shape the fixed step tests for overlaps. When a trigger and a collider that is not one, both
// enabled on active objects, start to overlap, each one's trigger-enter callback (when set) gets
// the other; two triggers do not meet (skill boxes look for bodies, not for each other).
// Rotations are taken into account by the world-axis box around the shape.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  bool IsTrigger() const { return m_bIsTrigger; }
  void SetIsTrigger(bool bTrigger) { m_bIsTrigger = bTrigger; }
  // The world-axis box around the shape now.
  virtual void WorldBounds(Vector3& vMin, Vector3& vMax) const = 0;
  std::function<void(Collider* pOther)> m_fnTriggerEnter;
  // Registration order: the fixed step reports entries in that order.
  uint64_t ColliderId() const { return m_nColliderId; }

 private:
  bool m_bIsTrigger = false;
  uint64_t m_nColliderId = 0;
};

// A physics character controller: a capsule standing on its object (centre m_vCenter, local).
class CharacterController : public Collider {
 public:
  float m_fRadius = 0.5f;
  float m_fHeight = 2.f;
  Vector3 m_vCenter{0, 1, 0};
  void WorldBounds(Vector3& vMin, Vector3& vMax) const override;
};

namespace physics {
// Tests every enabled collider of an active object against the others and raises the entries
// that began since the previous step; the engine runs it after each fixed step's FixedUpdate.
void StepTriggers();
// Every collider in registration order (tests and tools).
const std::vector<Collider*>& Colliders();
}  // namespace physics

}  // namespace engine
