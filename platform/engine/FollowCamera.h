#pragma once
// A 2D follow camera: its object moves toward the weighted centre of its targets, each target
// pulling with its own horizontal and vertical influence and offset. Extensions on the same object
// add to it: rails (more targets, and a path the camera stays on) and transition effects (enter
// and exit effects with started and ended events).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

struct stCameraTarget {
  Handle<Transform> m_TargetTransform;
  float m_fTargetInfluenceH = 1;
  float m_fTargetInfluenceV = 1;
  Vector2 m_vTargetOffset;
};

class CameraRails;

class FollowCamera2D : public Component {
 public:
  // How many seconds the camera takes to close most of the gap; a step of 10 s closes all of it.
  float m_fHorizontalFollowSmoothness = 0.15f;
  float m_fVerticalFollowSmoothness = 0.15f;
  // Added to the goal on both axes.
  float m_fOffsetX = 0;
  float m_fOffsetY = 0;

  // Influences are clamped to 0..1; the targets come in at once (no blend-in time).
  void AddCameraTarget(Transform* pTarget, float fInfluenceH = 1, float fInfluenceV = 1, Vector2 vOffset = {});
  void RemoveAllCameraTargets() { m_listTargets.clear(); }
  // The camera's own targets; destroyed ones are skipped by the movement but still counted.
  const std::vector<stCameraTarget>& CameraTargets() const { return m_listTargets; }
  // Own targets and those of an enabled rails extension.
  int TargetCount() const;
  // The first own target, else the first rails target; null without any.
  Transform* FirstTarget() const;

  // One movement step of fDeltaTime seconds toward the goal (the per-frame update uses the frame's).
  void Move(float fDeltaTime);
  // At once onto the goal: one step of 10 s.
  void MoveCameraInstantlyToPosition() { Move(10.f); }
  // Where the camera heads; false without a live target.
  bool GetTargetsGoal(Vector2& vGoal) const;

 protected:
  void LateUpdate() override;

 private:
  CameraRails* _Rails() const;
  std::vector<stCameraTarget> m_listTargets;
};

// Rails: more camera targets, and a path of points (in world x order) the camera is held on: its x
// is clamped to the path's ends and its y follows the path at that x. No points, no path.
class CameraRails : public Component {
 public:
  std::vector<Vector2> m_listRailPoints;

  void AddRailsTarget(Transform* pTarget, float fInfluenceH = 1, float fInfluenceV = 1, Vector2 vOffset = {});
  void RemoveAllRailsTargets() { m_listTargets.clear(); }
  const std::vector<stCameraTarget>& RailsTargets() const { return m_listTargets; }
  Transform* FirstRailsTarget() const;
  Vector2 ConstrainToRail(Vector2 vPoint) const;

 private:
  std::vector<stCameraTarget> m_listTargets;
};

// Full-screen enter and exit effects; each runs for its duration of real time.
class CameraTransitions : public Component {
 public:
  float m_fDurationEnter = 0.5f;
  float m_fDurationExit = 0.5f;

  MulticastDelegate<void()> OnTransitionStarted;
  MulticastDelegate<void()> OnTransitionEnded;

  // Starting one while another runs ends the running one first (its ended event fires).
  void TransitionEnter() { _Begin(true); }
  void TransitionExit() { _Begin(false); }
  bool IsTransitioning() const { return m_bRunning; }
  // True for the enter effect, false for the exit one; meaningful while running.
  bool IsEntering() const { return m_bEnter; }
  // Steps the running effect by fSeconds (the per-frame update uses the unscaled frame time).
  void Step(float fSeconds);

 protected:
  void Update() override;

 private:
  void _Begin(bool bEnter);
  void _End();
  bool m_bRunning = false;
  bool m_bEnter = false;
  float m_fElapsed = 0;
};

}  // namespace engine
