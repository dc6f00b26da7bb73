/*
 * Drives the component lifecycle and the transform tree. Adding, enabling, activating and
 * reparenting lead to the same hooks, Awake, then OnEnable, then a queued start, and flags on each
 * component keep a hook from running twice. Transforms hold local values and cache world ones,
 * which are marked stale down the tree and recomputed when read. New objects are handed to the
 * engine, which also takes the queued starts and the routines.
 */
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace engine {

// ---- Component ----

Component::~Component() = default;

Transform* Component::GetTransform() const { return m_pGameObject ? m_pGameObject->GetTransform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  // The flags first: the hierarchy walk is the cost, and most calls are settled without it.
  return m_bEnabled && !IsDestroying() && m_pGameObject && m_pGameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool bEnabled) {
  if (m_bEnabled == bEnabled) return;
  m_bEnabled = bEnabled;
  // On an inactive object only the flag changes; PropagateActive calls OnEnable once the object
  // becomes active.
  if (!m_pGameObject || !m_pGameObject->ActiveInHierarchy()) return;
  if (bEnabled) {
    if (!m_bEnabledCalled) {
      // Set before the hook, so a nested SetEnabled or SetActive inside it sees the component as
      // already enabled.
      m_bEnabledCalled = true;
      OnEnable();
      if (!m_bStarted) Engine::Instance().QueueStart(this);
    }
  } else if (m_bEnabledCalled) {
    m_bEnabledCalled = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Instance().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().StopRoutine(this, handle); }
void Component::StopAllRoutines() { Engine::Instance().StopAllRoutines(this); }

// ---- GameObject ----

GameObject::GameObject(std::string strName) : Object(std::move(strName)) {
  auto pTransform = std::unique_ptr<Transform>(new Transform());
  pTransform->m_pGameObject = this;
  // The transform skips Attach and has no hooks to wait for, so it counts as awoken and started
  // from birth.
  pTransform->m_bAwoken = true;
  pTransform->m_bStarted = true;
  m_pTransform = pTransform.get();
  m_listComponents.push_back(std::move(pTransform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string strName, Transform* pParent) {
  auto pObject = std::unique_ptr<GameObject>(new GameObject(std::move(strName)));
  GameObject* pRaw = pObject.get();
  Engine::Instance().Register(std::move(pObject));
  if (pParent) pRaw->m_pTransform->SetParent(pParent, false);
  return pRaw;
}

GameObject* GameObject::Find(std::string_view strName) {
  const size_t nSlash = strName.find('/');
  GameObject* pFound = nullptr;
  Engine::Instance().ForEachObject([&](GameObject& object) {
    // The name first: it rules out nearly every object without walking up its hierarchy.
    if (pFound) return;
    if (nSlash == std::string_view::npos) {
      if (object.Name() == strName && !object.IsDestroying() && object.ActiveInHierarchy()) pFound = &object;
    } else if (!object.m_pTransform->Parent() && object.Name() == strName.substr(0, nSlash) && !object.IsDestroying() &&
               object.ActiveInHierarchy()) {
      // For "a/b/c" the root must be named "a" and its transform looks up "b/c". When that fails,
      // the walk goes on to other roots of the same name.
      Transform* pChild = object.m_pTransform->Find(strName.substr(nSlash + 1));
      if (pChild && pChild->GetGameObject()->ActiveInHierarchy()) pFound = pChild->GetGameObject();
    }
  });
  return pFound;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* p = m_pTransform; p; p = p->Parent()) {
    if (!p->GetGameObject()->m_bActiveSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool bActive) {
  if (m_bActiveSelf == bActive) return;
  // Read before the flag changes, because PropagateActive compares the old state with the new.
  // Under an inactive parent both are false and no hook runs.
  const bool bWasActive = ActiveInHierarchy();
  m_bActiveSelf = bActive;
  PropagateActive(bWasActive);
}

void GameObject::Attach(std::unique_ptr<Component> pComponent) {
  Component* pRaw = pComponent.get();
  pRaw->m_pGameObject = this;
  m_listComponents.push_back(std::move(pComponent));
  Engine::Instance().RegisterComponent(pRaw);
  // On an inactive object Awake waits until PropagateActive first finds it active.
  if (!ActiveInHierarchy()) return;
  pRaw->m_bAwoken = true;
  pRaw->Awake();
  // Awake may have disabled or destroyed the component, or toggled it so that SetEnabled already
  // ran OnEnable; each case is ruled out here.
  if (pRaw->m_bEnabled && !pRaw->IsDestroying() && !pRaw->m_bEnabledCalled) {
    pRaw->m_bEnabledCalled = true;
    pRaw->OnEnable();
    if (!pRaw->m_bStarted) Engine::Instance().QueueStart(pRaw);
  }
}

// Brings the lifecycle of this subtree in line with its active-in-hierarchy state.
void GameObject::PropagateActive(bool bWasActive) {
  const bool bNow = ActiveInHierarchy();
  if (bNow == bWasActive) return;
  // Components may add components or children while their hooks run: walk by index.
  for (size_t i = 0; i < m_listComponents.size(); ++i) {
    Component* pComponent = m_listComponents[i].get();
    if (pComponent == m_pTransform || pComponent->IsDestroying()) continue;
    if (bNow) {
      if (!pComponent->m_bAwoken) {
        pComponent->m_bAwoken = true;
        pComponent->Awake();
      }
      // Awake may have switched the object off again, so the hierarchy is asked afresh.
      if (pComponent->m_bEnabled && !pComponent->m_bEnabledCalled && ActiveInHierarchy()) {
        pComponent->m_bEnabledCalled = true;
        pComponent->OnEnable();
        if (!pComponent->m_bStarted) Engine::Instance().QueueStart(pComponent);
      }
    } else {
      if (pComponent->m_bEnabledCalled) {
        pComponent->m_bEnabledCalled = false;
        pComponent->OnDisable();
      }
      // Deactivation stops routines even on a disabled component, while SetEnabled(false) by
      // itself leaves them running.
      Engine::Instance().StopAllRoutines(pComponent);
    }
  }
  // A copy, since hooks may reparent children and change the live list during the walk.
  const std::vector<Transform*> listChildren = m_pTransform->Children();
  for (Transform* pChild : listChildren) {
    GameObject* pObject = pChild->GetGameObject();
    // A child with its own flag off was inactive before and stays so. The others shared this
    // object's former state, so bWasActive holds for them too.
    if (pObject->m_bActiveSelf) pObject->PropagateActive(bWasActive);
  }
}

// ---- Transform ----

Transform* Transform::GetChild(int nIndex) const {
  if (nIndex < 0 || nIndex >= ChildCount()) return nullptr;
  return m_listChildren[static_cast<size_t>(nIndex)];
}

Transform* Transform::Find(std::string_view strPath) const {
  const Transform* pCurrent = this;
  while (pCurrent) {
    const size_t nSlash = strPath.find('/');
    const std::string_view strName = strPath.substr(0, nSlash);
    const Transform* pNext = nullptr;
    // Takes the first live child of that name and never backtracks: if the first "b" has no "c",
    // "b/c" gives null even when a second "b" has one.
    for (Transform* pChild : pCurrent->m_listChildren) {
      if (!pChild->GetGameObject()->IsDestroying() && pChild->GetGameObject()->Name() == strName) {
        pNext = pChild;
        break;
      }
    }
    if (!pNext || nSlash == std::string_view::npos) return const_cast<Transform*>(pNext);
    pCurrent = pNext;
    strPath = strPath.substr(nSlash + 1);
  }
  return nullptr;
}

Transform* Transform::Root() {
  Transform* p = this;
  while (p->m_pParent) p = p->m_pParent;
  return p;
}

bool Transform::IsChildOf(const Transform* pParent) const {
  for (const Transform* p = this; p; p = p->m_pParent) {
    if (p == pParent) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!m_pParent) return;
  auto& listSiblings = m_pParent->m_listChildren;
  listSiblings.erase(std::remove(listSiblings.begin(), listSiblings.end(), this), listSiblings.end());
  m_pParent = nullptr;
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  // Stopping here relies on everything below a stale transform being stale already. RefreshWorld
  // keeps that true by refreshing the parent before the child.
  if (m_bWorldStale) return;
  m_bWorldStale = true;
  for (Transform* pChild : m_listChildren) pChild->MarkWorldStale();
}

void Transform::RefreshWorld() const {
  if (!m_bWorldStale) return;
  if (m_pParent) {
    m_pParent->RefreshWorld();
    // Scale, then rotate, then move: local (1, 0, 0) under a parent at (10, 0, 0), scaled by 2 and
    // turned 90 degrees about z, lands at (10, 2, 0).
    m_vWorldPosition = m_pParent->m_vWorldPosition +
                       m_pParent->m_qWorldRotation.Rotate(m_pParent->m_vWorldScale.Scale(m_vLocalPosition));
    m_qWorldRotation = m_pParent->m_qWorldRotation * m_qLocalRotation;
    m_vWorldScale = m_pParent->m_vWorldScale.Scale(m_vLocalScale);
  } else {
    m_vWorldPosition = m_vLocalPosition;
    m_qWorldRotation = m_qLocalRotation;
    m_vWorldScale = m_vLocalScale;
  }
  m_bWorldStale = false;
}

void Transform::SetParent(Transform* pParent, bool bWorldPositionStays) {
  if (pParent == m_pParent) return;
  // IsChildOf counts the transform itself, so parenting to itself is refused as well; a cycle
  // would make the upward walks endless.
  if (pParent && pParent->IsChildOf(this)) {
    Log("SetParent refused: the new parent is inside the object's own subtree");
    return;
  }
  GameObject* pObject = GetGameObject();
  const bool bWasActive = pObject->ActiveInHierarchy();
  // World values, activity and the old root must be read before detaching, which cuts the link
  // they are derived from.
  const Vector3 vWorldPos = Position();
  const Quaternion qWorldRot = Rotation();
  const Vector3 vWorldScale = LossyScale();
  GameObject* pOldRoot = Root()->GetGameObject();
  DetachFromParent();
  if (pParent) {
    m_pParent = pParent;
    pParent->m_listChildren.push_back(this);
    // Needed for a former root, where DetachFromParent returns early without marking anything.
    MarkWorldStale();
  } else {
    // A new root stays in the scene (or the kept set) of the tree it left.
    pObject->m_bPersistent = pOldRoot->m_bPersistent;
    pObject->m_nSceneId = pOldRoot->m_nSceneId;
  }
  if (bWorldPositionStays) {
    SetPosition(vWorldPos);
    SetRotation(qWorldRot);
    const Vector3 vParentScale = m_pParent ? m_pParent->LossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 leaves the value
    // undivided instead of making it infinite.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale(
        {div(vWorldScale.x, vParentScale.x), div(vWorldScale.y, vParentScale.y), div(vWorldScale.z, vParentScale.z)});
  }
  // Runs last, so the hooks see the new parent and the final placement.
  pObject->PropagateActive(bWasActive);
}

int Transform::GetSiblingIndex() const {
  if (!m_pParent) return 0;
  const auto& list = m_pParent->m_listChildren;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int nIndex) {
  if (!m_pParent) return;
  auto& list = m_pParent->m_listChildren;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts in the list without this transform: moving A to 1 in A, B, C gives B, A, C.
  // Values out of range go to the nearest end.
  const int nClamped = std::clamp(nIndex, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + nClamped, this);
}

void Transform::SetAsLastSibling() {
  if (m_pParent) SetSiblingIndex(static_cast<int>(m_pParent->m_listChildren.size()));
}

Vector3 Transform::Position() const {
  RefreshWorld();
  return m_vWorldPosition;
}

void Transform::SetPosition(Vector3 vWorld) {
  SetLocalPosition(m_pParent ? m_pParent->InverseTransformPoint(vWorld) : vWorld);
}

Quaternion Transform::Rotation() const {
  RefreshWorld();
  return m_qWorldRotation;
}

void Transform::SetRotation(Quaternion qWorld) {
  // The parent's inverse goes on the left, undoing the parent * local product of RefreshWorld.
  // Inverse only negates x, y and z, so it needs unit quaternions.
  SetLocalRotation(m_pParent ? m_pParent->Rotation().Inverse() * qWorld : qWorld);
}

Vector3 Transform::LossyScale() const {
  RefreshWorld();
  return m_vWorldScale;
}

Vector3 Transform::TransformPoint(Vector3 vLocal) const {
  return Position() + Rotation().Rotate(LossyScale().Scale(vLocal));
}

Vector3 Transform::InverseTransformPoint(Vector3 vWorld) const {
  // Undoes TransformPoint in reverse order: move, rotate, then divide by the scale. An axis of
  // scale 0 is left undivided.
  const Vector3 v = Rotation().Inverse().Rotate(vWorld - Position());
  const Vector3 s = LossyScale();
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// ---- Templates ----

GameObject* Instantiate(const Prefab& prefab, Transform* pParent) {
  GameObject* pRoot = GameObject::Create(prefab.Name() + "(Clone)");
  // Inactive before the factory runs, so components it adds are attached without Awake.
  pRoot->SetActive(false);
  if (pParent) pRoot->GetTransform()->SetParent(pParent, false);
  if (prefab.Builder()) prefab.Builder()(*pRoot);
  // This wakes the finished tree. For an inactive template it changes nothing, and under an
  // inactive parent the hooks wait for that parent.
  pRoot->SetActive(prefab.ActiveSelf());
  return pRoot;
}

}  // namespace engine
