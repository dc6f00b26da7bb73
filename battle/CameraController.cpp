/*
 * Keeps the battle camera on its targets and lets a monster's trigger zone take it over.
 * CameraController registers itself in one of two static handles on Awake, finds its follow, rails
 * and transition components on demand, and sends target changes to the rails. While m_bForceMode
 * is set, the ordinary target calls return without effect, so a forced target holds until
 * ForceRemoveCameraTarget. ForceCameraTarget drives that mode: a touch from another side turns it
 * on, and the observer's release callback turns it off.
 */
#include "battle/CameraController.h"

#include "battle/BaseAI.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FollowCamera.h"
#include "platform/engine/GameObject.h"

namespace {

engine::Handle<CameraController> s_Instance;
engine::Handle<CameraController> s_ArenaInstance;
// The handles are file statics and outlive a single battlefield, so an engine reset has to empty
// them explicitly.
const engine::ResetHook s_resetInstances([] {
  s_Instance.Reset();
  s_ArenaInstance.Reset();
});

}  // namespace

CameraController* CameraController::Instance() { return s_Instance.Get(); }
CameraController* CameraController::ArenaInstance() { return s_ArenaInstance.Get(); }

void CameraController::Awake() { (m_bArenaCamera ? s_ArenaInstance : s_Instance) = this; }

// Clears only a handle that still names this camera. If a newer camera registered before this one
// was destroyed, its registration stays.
void CameraController::OnDestroy() {
  if (s_Instance.Get() == this) s_Instance.Reset();
  if (s_ArenaInstance.Get() == this) s_ArenaInstance.Reset();
}

engine::FollowCamera2D* CameraController::CAMERA_2D() {
  // An empty handle repeats the lookup on each call, so a component added later is still found.
  if (!m_Camera2D) m_Camera2D = GetComponent<engine::FollowCamera2D>();
  return m_Camera2D.Get();
}

engine::CameraRails* CameraController::RAILS() {
  if (!m_CameraRails) m_CameraRails = GetComponent<engine::CameraRails>();
  return m_CameraRails.Get();
}

engine::CameraTransitions* CameraController::CAMERA_TRANSITION() {
  // Returning here once the handle is set keeps both events from being subscribed again.
  // RUNNING_TRANSITION follows the events only after the first successful call.
  if (m_CameraTransition) return m_CameraTransition.Get();
  engine::CameraTransitions* pTransition = GetComponent<engine::CameraTransitions>();
  if (!pTransition) return nullptr;
  m_CameraTransition = pTransition;
  pTransition->OnTransitionStarted.Add(engine::Action::Bind(this, &CameraController::_TransitionStarted));
  pTransition->OnTransitionEnded.Add(engine::Action::Bind(this, &CameraController::_TransitionEnded));
  return pTransition;
}

void CameraController::TransitionEnter() {
  if (engine::CameraTransitions* pTransition = CAMERA_TRANSITION()) pTransition->TransitionEnter();
}

void CameraController::TransitionExit() {
  if (engine::CameraTransitions* pTransition = CAMERA_TRANSITION()) pTransition->TransitionExit();
}

void CameraController::ForceCameraMove() {
  if (engine::FollowCamera2D* pCamera = CAMERA_2D()) pCamera->Move(kInstantMoveSeconds);
}

void CameraController::ClearTarget() {
  if (m_bForceMode) return;
  if (engine::CameraRails* pRails = RAILS()) pRails->RemoveAllRailsTargets();
}

void CameraController::AddTarget(engine::Transform* pCameraTarget, float fTargetInfluenceH, float fTargetInfluenceV,
                                 float fTargetOffsetX, float fTargetOffsetY) {
  if (m_bForceMode || !CAMERA_2D()) return;
  if (engine::CameraRails* pRails = RAILS()) {
    pRails->AddRailsTarget(pCameraTarget, fTargetInfluenceH, fTargetInfluenceV, {fTargetOffsetX, fTargetOffsetY});
  }
}

void CameraController::ChangeTarget(engine::Transform* pCameraTarget) {
  if (m_bForceMode) return;
  engine::CameraRails* pRails = RAILS();
  // Returning here also leaves any further rails targets behind the leading one in place.
  if (pRails && pCameraTarget && pRails->FirstRailsTarget() == pCameraTarget) return;
  ClearTarget();
  if (pRails) pRails->AddRailsTarget(pCameraTarget, 1, 1, {});
}

void CameraController::ForceAddCameraTarget(engine::Transform* pCameraTarget, float fOffsetX, float fOffsetY) {
  if (engine::CameraRails* pRails = RAILS()) {
    // Works on the rails directly because ClearTarget and AddTarget refuse in forced mode; a
    // second forced target can therefore replace the first.
    pRails->RemoveAllRailsTargets();
    pRails->AddRailsTarget(pCameraTarget, 1, 1, {fOffsetX, fOffsetY});
  }
  m_bForceMode = true;
}

// Leaves the rails empty, so the camera needs a new ChangeTarget or AddTarget afterwards. The
// rails and offsets are cleared even if forced mode was off.
void CameraController::ForceRemoveCameraTarget() {
  m_bForceMode = false;
  if (engine::CameraRails* pRails = RAILS()) pRails->RemoveAllRailsTargets();
  if (engine::FollowCamera2D* pCamera = CAMERA_2D()) {
    pCamera->m_fOffsetX = 0;
    pCamera->m_fOffsetY = 0;
  }
}

// Looks at the follow camera's own target list; the rails list is not consulted here.
bool CameraController::HasCameraTarget() {
  const engine::FollowCamera2D* pCamera = CAMERA_2D();
  return pCamera && pCamera->TargetCount() > 0;
}

// Gathers the targets of both the follow camera and the rails, skipping those whose transform is
// gone. The extremes are chosen by x alone, but the midpoint covers every axis: targets at (0, 0),
// (4, 6) and (10, 2) give (5, 1), and the middle one has no say. A single target is its own
// centre.
engine::Vector3 CameraController::GetCenterPosition() {
  std::vector<const engine::stCameraTarget*> listTargets;
  if (const engine::FollowCamera2D* pCamera = CAMERA_2D()) {
    for (const auto& target : pCamera->CameraTargets()) listTargets.push_back(&target);
  }
  if (const engine::CameraRails* pRails = RAILS()) {
    for (const auto& target : pRails->RailsTargets()) listTargets.push_back(&target);
  }
  const engine::Transform* pMin = nullptr;
  const engine::Transform* pMax = nullptr;
  for (const engine::stCameraTarget* pTarget : listTargets) {
    const engine::Transform* pTransform = pTarget->m_TargetTransform.Get();
    if (!pTransform) continue;
    if (!pMin || pTransform->Position().x < pMin->Position().x) pMin = pTransform;
    if (!pMax || pTransform->Position().x > pMax->Position().x) pMax = pTransform;
  }
  if (!pMin) return {};
  const engine::Vector3 vMin = pMin->Position();
  const engine::Vector3 vMax = pMax->Position();
  return vMin + (vMax - vMin) * 0.5f;
}

engine::Vector3 CameraController::GetHeadPosition(const std::vector<Observer_Component*>& listCheck) {
  engine::Vector3 vHead{kNoHeadX, 0, 0};
  bool bFound = false;
  for (const Observer_Component* pObserver : listCheck) {
    const engine::Transform* pTransform = pObserver ? pObserver->GetTransform() : nullptr;
    if (!pTransform) continue;
    const engine::Vector3 vPosition = pTransform->Position();
    // The first usable entry is taken whatever its x, then only a strictly greater x replaces it:
    // 3, 7, 7 returns the second.
    if (!bFound || vPosition.x > vHead.x) vHead = vPosition;
    bFound = true;
  }
  return vHead;
}

void ForceCameraTarget::OBSERVER(Observer_Component* pObserver) {
  m_Observer = pObserver;
  // While the component is disabled the observer is only stored, and OnEnable subscribes to it
  // later.
  if (IsActiveAndEnabled()) _Subscribe();
}

void ForceCameraTarget::_Subscribe() {
  // Dropping the old hooks first leaves one subscription, even when OBSERVER and OnEnable both
  // come through here.
  _Unsubscribe();
  if (Observer_Component* pObserver = m_Observer.Get()) {
    pObserver->RELEASE_DATA_CB.Add(engine::Action::Bind(this, &ForceCameraTarget::_ReleaseData));
    m_SubscribedObserver = pObserver;
  }
  if (engine::Collider* pCollider = m_Collider.Get()) {
    // The callback captures this object, so _Unsubscribe must empty the slot before the component
    // goes away. The slot holds one handler, and assigning replaces an earlier one.
    pCollider->m_fnTriggerEnter = [this](engine::Collider* pOther) { _OnTriggerEnter(pOther); };
    m_SubscribedCollider = pCollider;
  }
}

// Uses the remembered handles, because m_Observer and m_Collider are public and may have been
// pointed elsewhere since the hooks were made.
void ForceCameraTarget::_Unsubscribe() {
  if (Observer_Component* pObserver = m_SubscribedObserver.Get()) {
    pObserver->RELEASE_DATA_CB.Remove(engine::Action::Bind(this, &ForceCameraTarget::_ReleaseData));
  }
  if (engine::Collider* pCollider = m_SubscribedCollider.Get()) pCollider->m_fnTriggerEnter = nullptr;
  m_SubscribedObserver.Reset();
  m_SubscribedCollider.Reset();
}

void ForceCameraTarget::OnEnable() {
  // Arms the trigger again for the next use; the collider is switched back on below because a
  // successful touch turns it off.
  m_bEnd = false;
  _Subscribe();
  if (engine::Collider* pCollider = m_Collider.Get()) pCollider->SetEnabled(true);
}

void ForceCameraTarget::OnDisable() {
  _Unsubscribe();
  if (engine::Collider* pCollider = m_Collider.Get()) pCollider->SetEnabled(false);
}

void ForceCameraTarget::_ReleaseData() {
  if (CameraController* pCamera = CameraController::Instance()) pCamera->ForceRemoveCameraTarget();
}

void ForceCameraTarget::_OnTriggerEnter(engine::Collider* pOther) {
  if (m_bEnd || !pOther) return;
  Observer_Component* pOwner = m_Observer.Get();
  // Searches upwards, so a collider on a child node still leads to its character.
  const Observer_Component* pToucher = pOther->GetGameObject()->GetComponentInParent<Observer_Component>();
  if (!pOwner || !pToucher) return;
  const GameCharacter* pOwnerCharacter = pOwner->SELF_CHARACTER();
  const GameCharacter* pToucherCharacter = pToucher->SELF_CHARACTER();
  if (!pOwnerCharacter || !pToucherCharacter || pOwnerCharacter->TEAM_TYPE() == pToucherCharacter->TEAM_TYPE()) return;
  // Set only after every check has passed, so a touch by a teammate or by something without a
  // character does not use up the entrance.
  m_bEnd = true;
  if (CameraController* pCamera = CameraController::Instance()) {
    pCamera->ForceAddCameraTarget(SelfTransform(), m_OffsetX, m_OffsetY);
  }
  if (engine::Collider* pCollider = m_Collider.Get()) pCollider->SetEnabled(false);
  if (auto* pAI = pOwner->GetComponent<BaseAI>()) pAI->AddNextAI(eAIStateType::Spawn, nullptr, {});
}
