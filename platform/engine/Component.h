#pragma once
// Components carry behaviour on scene objects. The engine calls their lifecycle hooks the way the
// game's code expects: Awake when first active, OnEnable/OnDisable with the active-and-enabled
// state, Start before the first frame, Update every frame, FixedUpdate every fixed step, OnDestroy
// when destroyed, and the application pause and quit hooks.

#include <cstddef>
#include <cstdint>
#include <vector>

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

  // Starts a routine on this component: it runs at once until its first wait, then once per frame.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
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
  size_t m_nEngineIndex = SIZE_MAX;
};

// A physics character controller; only its presence and radius matter to the game.
class CharacterController : public Component {
 public:
  float m_fRadius = 0.5f;
};

}  // namespace engine
