#pragma once
// The battle camera: a 2D follow camera with its rails and transition extensions, plus the
// battle's rules. During a fight it follows the front hero; stage changes play the exit and enter
// effects; a boss can take the camera over (forced mode) until it goes back to the pool.

#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class FollowCamera2D;
class CameraRails;
class CameraTransitions;
class Collider;
}  // namespace engine
namespace render {
class Camera;
}
class Observer_Component;

class CameraController : public CacheObject {
 public:
  // The head of an empty list.
  static constexpr float kNoHeadX = -999999.f;
  // ForceCameraMove's step: long enough to land on the targets.
  static constexpr float kInstantMoveSeconds = 10.f;

  // bArenaCamera: this is the arena battlefield's camera (it registers as ArenaInstance).
  explicit CameraController(bool bArenaCamera = false) : m_bArenaCamera(bArenaCamera) {}

  engine::Vector3 m_Offset;
  float m_Smoothing = 3;
  engine::Handle<render::Camera> m_MainCamera;
  engine::Handle<engine::Transform> m_ActorTransform;
  engine::Handle<engine::Transform> m_BackgroundActorTransform;

  // Null while no such battlefield is loaded.
  static CameraController* Instance();
  static CameraController* ArenaInstance();

  render::Camera* MAIN_CAMERA() const { return m_MainCamera.Get(); }
  engine::Transform* ACTOR_TRANSFORM() const { return m_ActorTransform.Get(); }
  engine::Transform* BACKGROUND_ACTOR_TRANSFORM() const { return m_BackgroundActorTransform.Get(); }
  bool ARENA_CAMERA() const { return m_bArenaCamera; }
  bool FORCE_MODE() const { return m_bForceMode; }
  bool RUNNING_TRANSITION() const { return m_bRunningTransition; }

  // Looked up on this object until found, then kept.
  engine::FollowCamera2D* CAMERA_2D();
  engine::CameraRails* RAILS();
  // The first lookup that finds it also follows its started and ended events.
  engine::CameraTransitions* CAMERA_TRANSITION();

  void TransitionEnter();
  void TransitionExit();
  void ForceCameraMove();
  // The next three do nothing in forced mode.
  void ClearTarget();
  void AddTarget(engine::Transform* pCameraTarget, float fTargetInfluenceH, float fTargetInfluenceV,
                 float fTargetOffsetX, float fTargetOffsetY);
  // The node becomes the only target, unless it already leads (no jump in the camera's blending).
  void ChangeTarget(engine::Transform* pCameraTarget);
  // Forced mode on: the node becomes the only target until ForceRemoveCameraTarget.
  void ForceAddCameraTarget(engine::Transform* pCameraTarget, float fOffsetX, float fOffsetY);
  void ForceRemoveCameraTarget();
  bool HasCameraTarget();
  // Halfway between the leftmost and the rightmost target; zero without targets.
  engine::Vector3 GetCenterPosition();
  // The world position of the listed character furthest right (the first of equal ones); x is
  // kNoHeadX for an empty list.
  static engine::Vector3 GetHeadPosition(const std::vector<Observer_Component*>& listCheck);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void _TransitionStarted() { m_bRunningTransition = true; }
  void _TransitionEnded() { m_bRunningTransition = false; }

  bool m_bArenaCamera = false;
  engine::Handle<engine::FollowCamera2D> m_Camera2D;
  engine::Handle<engine::CameraRails> m_CameraRails;
  engine::Handle<engine::CameraTransitions> m_CameraTransition;
  bool m_bForceMode = false;
  bool m_bRunningTransition = false;
};

// On a monster (a boss): when a character of another side touches its trigger zone, the battle
// camera is forced onto it and the monster plays its entrance; the camera is freed when the
// monster goes back to the pool.
class ForceCameraTarget : public CacheObject {
 public:
  engine::Handle<Observer_Component> m_Observer;
  engine::Handle<engine::Collider> m_Collider;
  float m_OffsetX = 0;
  float m_OffsetY = 0;

  bool END() const { return m_bEnd; }
  // The owner may be set after the component was enabled: the release is then followed from here.
  void OBSERVER(Observer_Component* pObserver);

  void _ReleaseData();
  void _OnTriggerEnter(engine::Collider* pOther);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _Subscribe();
  void _Unsubscribe();
  bool m_bEnd = false;
  engine::Handle<Observer_Component> m_SubscribedObserver;
  engine::Handle<engine::Collider> m_SubscribedCollider;
};
