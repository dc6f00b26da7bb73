/*
 * Runs the frame loop of one process-wide world that owns the scene objects and routines and keeps
 * plain pointers to the components. Tick moves the clocks, calls the service poll and frame hooks,
 * then runs game code under a stWorldLock. Under that lock destroyed components leave null slots
 * and stopped routines stay listed, so passes can walk the lists by index; CompactComponents and
 * CompactRoutines close the gaps after it. Destroy only marks and queues, and FlushDestroys later
 * hands the queue to DestroyNow and DestroyComponentNow, which call the hooks and free the memory.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"

namespace engine {

namespace {
// Slack for the rounding of repeated additions, so a step that is due is not put off a frame by a
// tiny shortfall.
constexpr double kFixedEpsilon = 1e-9;
constexpr double kFixedStep = 0.02;
constexpr double kMaxRealFrame = 1e9;  // about 31 years
// The accumulator holds less than one step before a tick adds at most the cap.
static_assert(static_cast<int>(Engine::kMaxDeltaTime / kFixedStep) + 1 <= Engine::kMaxFixedStepsPerTick);

// A function-local static is built on first use, so a ResetHook constructed during static
// initialization of another source file can register whatever the order.
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> s_listHooks;
  return s_listHooks;
}
}  // namespace

void RegisterReset(std::function<void()> fnReset) { ResetHooks().push_back(std::move(fnReset)); }

void ResetRuntime() {
  // Checked here as well as in ResetWorld: otherwise the hooks would reset the statics while the
  // world stayed as it was.
  if (Engine::Instance().IsLocked()) {
    Log("ResetRuntime refused: the world is locked");
    return;
  }
  Engine::Instance().ResetWorld();
  for (const auto& fnReset : ResetHooks()) fnReset();
}

Engine& Engine::Instance() {
  static Engine s_engine;
  return s_engine;
}

Engine::Engine() : m_pClock(std::make_unique<SteppedClock>(SystemUtcNowTicks())) {}

// A null clock is ignored because Clock() and UtcNowTicks() dereference m_pClock without a check.
void Engine::SetClock(std::unique_ptr<IClock> pClock) {
  if (pClock) m_pClock = std::move(pClock);
}

// Clearing the pin leaves the running clock alone; the machine's time is only picked up by the
// next ResetWorld.
void Engine::PinStartInstant(std::optional<int64_t> lTicks) {
  m_lPinnedStart = lTicks;
  if (lTicks) m_pClock = std::make_unique<SteppedClock>(*lTicks);
}

// Ids keep counting across ResetWorld, so an id from before a reset cannot remove a hook added
// after it.
int Engine::AddFrameHook(std::function<void()> fnHook) {
  const int nId = m_nNextHookId++;
  m_listFrameHooks.emplace_back(nId, std::move(fnHook));
  return nId;
}

void Engine::RemoveFrameHook(int nId) {
  std::erase_if(m_listFrameHooks, [nId](const auto& hook) { return hook.first == nId; });
}

void Engine::Tick(double dRealSeconds) {
  if (m_bInFrame) {
    Log("Tick refused: a frame is already running");
    return;
  }
  // A broken frame length is no time at all; anything longer than kMaxRealFrame is no frame either.
  if (!std::isfinite(dRealSeconds) || dRealSeconds < 0) dRealSeconds = 0;
  dRealSeconds = std::min(dRealSeconds, kMaxRealFrame);
  m_bInFrame = true;
  ++m_nFrameCount;
  m_fUnscaledDeltaTime = static_cast<float>(dRealSeconds);
  // The cap applies after scaling: a 2 s frame at scale 0.1 passes whole as 0.2 s, while at scale
  // 1 it is cut to a third of a second.
  const double dScaled = std::min(dRealSeconds * m_fTimeScale, kMaxDeltaTime);
  m_fDeltaTime = static_cast<float>(dScaled);
  // The first frame seeds the average; later ones move it a fifth of the way, so after 0.02 a
  // frame of 0.12 gives 0.04.
  m_fSmoothDeltaTime =
      m_nFrameCount == 1 ? m_fDeltaTime : m_fSmoothDeltaTime + (m_fDeltaTime - m_fSmoothDeltaTime) * 0.2f;
  m_dRealTime += dRealSeconds;
  m_dTime += dScaled;
  m_pClock->Advance(dRealSeconds);

  if (m_fnServicePoll) m_fnServicePoll();
  // Hooks may add or remove hooks, so a copy is walked: an added one first runs next frame, and a
  // removed one still runs in this frame.
  const auto listHooks = m_listFrameHooks;
  for (const auto& hook : listHooks) hook.second();

  {
    const stWorldLock lock(*this);
    RunStarts();
    RunFixedSteps(dScaled);

    // Taken once for Update and LateUpdate: components registered from here on are appended past
    // it and wait for the next frame. Indexing also survives the list reallocating.
    const size_t nCount = m_listComponents.size();
    for (size_t i = 0; i < nCount; ++i) {
      Component* pComponent = m_listComponents[i];
      if (pComponent && !pComponent->m_bNoUpdate && pComponent->m_bStarted && pComponent->IsActiveAndEnabled())
        pComponent->Update();
    }

    StepRoutines();

    for (size_t i = 0; i < nCount; ++i) {
      Component* pComponent = m_listComponents[i];
      if (pComponent && !pComponent->m_bNoLateUpdate && pComponent->m_bStarted && pComponent->IsActiveAndEnabled())
        pComponent->LateUpdate();
    }
    // Still under the lock, so destroy hooks also run while the component and routine lists keep
    // their slots.
    FlushDestroys();
  }
  // Has to come after the lock's scope, because CompactComponents does nothing while the world is
  // locked.
  CompactComponents();
  CompactRoutines();
  m_bInFrame = false;
}

// Carries the unused remainder over to the next tick: with 0.015 s left and 0.03 s added, 0.045 s
// gives two steps of 0.02 and leaves about 0.005.
void Engine::RunFixedSteps(double dScaled) {
  m_dFixedAccumulator += dScaled;
  const double dFixed = m_fFixedDeltaTime;
  for (int nStep = 0; nStep < kMaxFixedStepsPerTick && m_dFixedAccumulator + kFixedEpsilon >= dFixed; ++nStep) {
    m_dFixedAccumulator -= dFixed;
    // Moved before the FixedUpdate calls, so they read the time at the end of their own step.
    m_dFixedTime += dFixed;
    const size_t nCount = m_listComponents.size();
    for (size_t i = 0; i < nCount; ++i) {
      Component* pComponent = m_listComponents[i];
      if (pComponent && !pComponent->m_bNoFixedUpdate && pComponent->m_bStarted && pComponent->IsActiveAndEnabled())
        pComponent->FixedUpdate();
    }
    physics::StepTriggers();
  }
  // Only reachable if the cap and the step stop matching: what the steps did not cover is dropped.
  if (m_dFixedAccumulator + kFixedEpsilon >= dFixed) m_dFixedAccumulator = 0;
  // The epsilon lets a step run slightly early, which can leave a tiny negative remainder.
  if (m_dFixedAccumulator < 0) m_dFixedAccumulator = 0;
}

void Engine::RunStarts() {
  if (m_listPendingStart.empty()) return;
  std::vector<Handle<Component>> listStarts;
  // Swapped out first, so a component queued from inside Start() lands in the fresh list and
  // starts next frame.
  listStarts.swap(m_listPendingStart);
  for (const Handle<Component>& handle : listStarts) {
    Component* pComponent = handle.Get();
    // The entry is used up even when skipped: a component that is inactive now needs another
    // QueueStart to be started. One queued twice is started once.
    if (!pComponent || pComponent->m_bStarted || !pComponent->IsActiveAndEnabled()) continue;
    pComponent->m_bStarted = true;
    pComponent->Start();
  }
}

void Engine::QueueStart(Component* pComponent) { m_listPendingStart.emplace_back(pComponent); }

void Engine::Register(std::unique_ptr<GameObject> pObject) {
  // The object's own slot number, which lets DestroyNow find it without a search; it must be kept
  // right whenever an object changes slot.
  pObject->m_nWorldIndex = m_listObjects.size();
  pObject->m_nSceneId = m_nCurrentSceneId;
  m_listObjects.push_back(std::move(pObject));
}

void Engine::RegisterComponent(Component* pComponent) {
  // The list does not own the component, its GameObject does, so the slot must be nulled before
  // the component is freed.
  pComponent->m_nEngineIndex = m_listComponents.size();
  m_listComponents.push_back(pComponent);
}

void Engine::Destroy(Object* pObject) {
  // A repeated call, or one for a child of an object already marked, stops here, so only the top
  // of a subtree is queued.
  if (!pObject || pObject->m_bDestroying) return;
  if (auto* pGameObject = dynamic_cast<GameObject*>(pObject)) {
    // The whole subtree reads as destroying from now on, so lookups skip it.
    std::vector<GameObject*> listStack{pGameObject};
    while (!listStack.empty()) {
      GameObject* p = listStack.back();
      listStack.pop_back();
      p->m_bDestroying = true;
      for (const auto& pComponent : p->m_listComponents) pComponent->m_bDestroying = true;
      for (Transform* pChild : p->GetTransform()->Children()) listStack.push_back(pChild->GetGameObject());
    }
  } else if (auto* pComponent = dynamic_cast<Component*>(pObject)) {
    // DestroyNow and the hierarchy walks call GetTransform() on every object, so an object must
    // not lose its transform early.
    if (dynamic_cast<Transform*>(pComponent)) {
      Log("Destroy refused: a transform goes only with its object");
      return;
    }
    pComponent->m_bDestroying = true;
  } else {
    return;
  }
  m_listPendingDestroy.emplace_back(pObject);
}

void Engine::FlushDestroys() {
  // Destroy hooks may destroy further objects: keep going until nothing is pending.
  while (!m_listPendingDestroy.empty()) {
    std::vector<Handle<Object>> listPending;
    // Hooks push onto m_listPendingDestroy while this batch is walked, so the batch is moved out
    // first.
    listPending.swap(m_listPendingDestroy);
    for (const Handle<Object>& handle : listPending) {
      Object* pObject = handle.Get();
      // Already freed in this flush, for example a child queued on its own whose parent came
      // earlier.
      if (!pObject) continue;
      if (auto* pGameObject = dynamic_cast<GameObject*>(pObject)) {
        DestroyNow(pGameObject);
      } else if (auto* pComponent = dynamic_cast<Component*>(pObject)) {
        DestroyComponentNow(pComponent);
      }
    }
  }
}

void Engine::DestroyComponentNow(Component* pComponent) {
  GameObject* pOwner = pComponent->m_pGameObject;
  if (pComponent->m_bEnabledCalled) {
    // Cleared before the call so that OnDisable cannot run a second time for the same enable.
    pComponent->m_bEnabledCalled = false;
    pComponent->OnDisable();
  }
  StopAllRoutines(pComponent);
  if (pComponent->m_bAwoken) pComponent->OnDestroy();
  if (pComponent->m_nEngineIndex < m_listComponents.size()) {
    // Nulled rather than erased: a pass may be walking the list, and erasing would shift every
    // later index.
    m_listComponents[pComponent->m_nEngineIndex] = nullptr;
    m_bComponentsDirty = true;
  }
  auto& list = pOwner->m_listComponents;
  auto it = std::find_if(list.begin(), list.end(), [pComponent](const auto& p) { return p.get() == pComponent; });
  if (it != list.end()) {
    // Taken out of the owner's list before it is freed, so the destructor runs when the list is
    // already consistent.
    std::unique_ptr<Component> pKeep = std::move(*it);
    list.erase(it);
  }
}

// Works depth first: children go before their parent, all OnDisable calls of an object come before
// its first OnDestroy, and the object is freed last.
void Engine::DestroyNow(GameObject* pObject) {
  pObject->m_bDestroying = true;
  // A copy, because each destroyed child detaches itself and so changes the parent's list.
  const std::vector<Transform*> listChildren = pObject->GetTransform()->Children();
  for (Transform* pChild : listChildren) DestroyNow(pChild->GetGameObject());

  const bool bActive = pObject->ActiveInHierarchy();
  // Walked by index with the size read anew, since a hook may add components to the object.
  for (size_t i = 0; i < pObject->m_listComponents.size(); ++i) {
    Component* pComponent = pObject->m_listComponents[i].get();
    pComponent->m_bDestroying = true;
    if (bActive && pComponent->m_bEnabledCalled) {
      pComponent->m_bEnabledCalled = false;
      pComponent->OnDisable();
    }
  }
  for (size_t i = 0; i < pObject->m_listComponents.size(); ++i) {
    Component* pComponent = pObject->m_listComponents[i].get();
    StopAllRoutines(pComponent);
    if (pComponent->m_bAwoken && pComponent != pObject->GetTransform()) pComponent->OnDestroy();
    if (pComponent->m_nEngineIndex < m_listComponents.size() &&
        m_listComponents[pComponent->m_nEngineIndex] == pComponent) {
      m_listComponents[pComponent->m_nEngineIndex] = nullptr;
      m_bComponentsDirty = true;
    }
  }
  DestroyAddedChildren(pObject);
  pObject->GetTransform()->DetachFromParent();

  const size_t nIndex = pObject->m_nWorldIndex;
  // If the slot does not hold this object, the list has nothing of it to release.
  if (nIndex >= m_listObjects.size() || m_listObjects[nIndex].get() != pObject) return;
  std::unique_ptr<GameObject> pDoomed = std::move(m_listObjects[nIndex]);
  // The last object fills the gap instead of shifting the rest: removing slot 1 of 5 moves the
  // object from slot 4 to slot 1 and updates its index. The list therefore does not keep creation
  // order.
  if (nIndex + 1 != m_listObjects.size()) {
    m_listObjects[nIndex] = std::move(m_listObjects.back());
    m_listObjects[nIndex]->m_nWorldIndex = nIndex;
  }
  m_listObjects.pop_back();
}

// A destroy hook may make a child under the dying object (an effect left where it died): it goes
// too, so no object is left with a parent that is gone. A hook that keeps making children is cut
// off after a few rounds and its children stay as roots of their own.
void Engine::DestroyAddedChildren(GameObject* pObject) {
  Transform* pTransform = pObject->GetTransform();
  // Each round takes the children present at its start; those that hooks add meanwhile fall to the
  // next round.
  for (int nRound = 0; nRound < 8 && !pTransform->Children().empty(); ++nRound) {
    const std::vector<Transform*> listChildren = pTransform->Children();
    for (Transform* pChild : listChildren) DestroyNow(pChild->GetGameObject());
  }
  if (pTransform->Children().empty()) return;
  Log("Destroy: children made by destroy hooks were kept as roots");
  const std::vector<Transform*> listChildren = pTransform->Children();
  for (Transform* pChild : listChildren) pChild->DetachFromParent();
}

void Engine::CompactComponents() {
  // When refused by the lock the dirty flag stays set, so the next call outside it does the work.
  if (!m_bComponentsDirty || IsLocked()) return;
  m_bComponentsDirty = false;
  std::erase(m_listComponents, nullptr);
  for (size_t i = 0; i < m_listComponents.size(); ++i) m_listComponents[i]->m_nEngineIndex = i;
}

void Engine::DontDestroyOnLoad(GameObject* pObject) {
  if (!pObject) return;
  // Marked on the root because DestroySceneObjects looks only at roots; the whole tree is kept
  // with it.
  pObject->GetTransform()->Root()->GetGameObject()->m_bPersistent = true;
}

void Engine::DestroySceneObjects(int nSceneId) {
  // Collected first, since DestroyNow reorders m_listObjects. Handles are used because the hooks
  // of one root may destroy another.
  std::vector<Handle<GameObject>> listRoots;
  for (const auto& pObject : m_listObjects) {
    if (!pObject->GetTransform()->Parent() && !pObject->m_bPersistent && pObject->m_nSceneId == nSceneId) {
      listRoots.emplace_back(pObject.get());
    }
  }
  if (IsLocked()) {
    for (const auto& handle : listRoots) Destroy(handle.Get());
    return;
  }
  {
    const stWorldLock lock(*this);
    for (const auto& handle : listRoots) {
      if (GameObject* pObject = handle.Get()) DestroyNow(pObject);
    }
  }
  CompactComponents();
}

void Engine::SendApplicationPause(bool bPause) {
  const stWorldLock lock(*this);
  const size_t nCount = m_listComponents.size();
  for (size_t i = 0; i < nCount; ++i) {
    Component* pComponent = m_listComponents[i];
    // Unlike Update, this does not ask for m_bStarted, so a component can get the pause call
    // before its Start().
    if (pComponent && pComponent->IsActiveAndEnabled()) pComponent->OnApplicationPause(bPause);
  }
}

void Engine::SendApplicationQuit() {
  const stWorldLock lock(*this);
  const size_t nCount = m_listComponents.size();
  for (size_t i = 0; i < nCount; ++i) {
    Component* pComponent = m_listComponents[i];
    if (pComponent && pComponent->IsActiveAndEnabled()) pComponent->OnApplicationQuit();
  }
}

// ---- Routines ----

RoutineHandle Engine::StartRoutine(Component* pOwner, Routine routine) {
  if (!pOwner || !routine.Valid()) return {};
  if (!pOwner->GetGameObject() || !pOwner->GetGameObject()->ActiveInHierarchy() || pOwner->IsDestroying()) {
    Log("Routine not started: its object is inactive");
    return {};
  }
  auto pEntry = std::make_unique<stRoutineEntry>();
  pEntry->m_nId = m_nNextRoutineId++;
  pEntry->m_pOwner = pOwner;
  pEntry->m_owner = pOwner;
  pEntry->m_routine = std::move(routine);
  // Stays valid while Begin() starts further routines: the list may reallocate, but the entry sits
  // on the heap, and the lock keeps nested calls from compacting it away.
  stRoutineEntry* pRaw = pEntry.get();
  const RoutineHandle handle{pRaw->m_nId};
  m_listRoutines.push_back(std::move(pEntry));
  {
    const stWorldLock lock(*this);
    pRaw->m_bRunning = true;
    pRaw->m_routine.Begin();
    pRaw->m_bRunning = false;
  }
  if (pRaw->m_routine.Done()) {
    pRaw->m_bStopped = true;
    m_bRoutinesDirty = true;
  }
  // CompactRoutines does not check the lock itself, so callers must not use it while StepRoutines
  // may be walking the list.
  if (!m_bInFrame && !IsLocked()) CompactRoutines();
  return handle;
}

void Engine::StopRoutine(Component* pOwner, RoutineHandle handle) {
  if (!handle) return;
  for (auto& pEntry : m_listRoutines) {
    if (pEntry->m_nId != handle.m_nId || pEntry->m_pOwner != pOwner || pEntry->m_bStopped) continue;
    pEntry->m_bStopped = true;
    m_bRoutinesDirty = true;
    // A routine that stops itself is still executing, so its frame is left for CompactRoutines;
    // otherwise it is destroyed right here.
    if (!pEntry->m_bRunning) {
      Routine doomed = std::move(pEntry->m_routine);
    }
    return;
  }
}

void Engine::StopAllRoutines(Component* pOwner) {
  // Walked by index because destroying a routine's locals may call back in and lengthen the list.
  for (size_t i = 0; i < m_listRoutines.size(); ++i) {
    stRoutineEntry* pEntry = m_listRoutines[i].get();
    if (pEntry->m_pOwner != pOwner || pEntry->m_bStopped) continue;
    pEntry->m_bStopped = true;
    m_bRoutinesDirty = true;
    if (!pEntry->m_bRunning) {
      Routine doomed = std::move(pEntry->m_routine);
    }
  }
}

void Engine::StepRoutines() {
  // Routines started during this pass have already had their first run in StartRoutine and are
  // stepped from the next frame on.
  const size_t nCount = m_listRoutines.size();
  for (size_t i = 0; i < nCount; ++i) {
    stRoutineEntry* pEntry = m_listRoutines[i].get();
    if (pEntry->m_bStopped) continue;
    // A host that is going away (destroyed this frame, or gone by a path that missed the stop)
    // never runs its routines again; the frames go with the host or at the compaction below.
    const Component* pOwner = pEntry->m_owner.Get();
    if (!pOwner || pOwner->IsDestroying()) {
      if (!pOwner) {
        pEntry->m_bStopped = true;
        m_bRoutinesDirty = true;
      }
      continue;
    }
    pEntry->m_bRunning = true;
    pEntry->m_routine.Step(m_nFrameCount);
    pEntry->m_bRunning = false;
    if (pEntry->m_bStopped || pEntry->m_routine.Done()) {
      pEntry->m_bStopped = true;
      m_bRoutinesDirty = true;
    }
  }
}

void Engine::CompactRoutines() {
  if (!m_bRoutinesDirty) return;
  // Cleared before any frame is destroyed, so a stop made by a routine's locals sets it again for
  // the next compaction.
  m_bRoutinesDirty = false;
  // Frames are destroyed after the list is consistent again: their locals may call back in.
  std::vector<std::unique_ptr<stRoutineEntry>> listDoomed;
  std::vector<std::unique_ptr<stRoutineEntry>> listKept;
  listKept.reserve(m_listRoutines.size());
  for (auto& pEntry : m_listRoutines) {
    if (pEntry->m_bStopped && !pEntry->m_bRunning) {
      listDoomed.push_back(std::move(pEntry));
    } else {
      listKept.push_back(std::move(pEntry));
    }
  }
  m_listRoutines.swap(listKept);
}

size_t Engine::RoutineCount() const {
  return static_cast<size_t>(std::count_if(m_listRoutines.begin(), m_listRoutines.end(),
                                           [](const auto& pEntry) { return !pEntry->m_bStopped; }));
}

void Engine::ResetWorld() {
  if (IsLocked()) {
    Log("ResetWorld refused: the world is locked");
    return;
  }
  {
    const stWorldLock lock(*this);
    // Destroy hooks may create new objects, so the sweep repeats, at most 8 times to be sure of
    // ending.
    for (int nPass = 0; nPass < 8 && !m_listObjects.empty(); ++nPass) {
      std::vector<Handle<GameObject>> listRoots;
      for (const auto& pObject : m_listObjects) {
        if (!pObject->GetTransform()->Parent()) listRoots.emplace_back(pObject.get());
      }
      for (const auto& handle : listRoots) {
        if (GameObject* pObject = handle.Get()) DestroyNow(pObject);
      }
      FlushDestroys();
    }
  }
  // Whatever outlasted the passes is freed here without going through DestroyNow.
  m_listObjects.clear();
  m_listComponents.clear();
  m_bComponentsDirty = false;
  m_listPendingStart.clear();
  m_listPendingDestroy.clear();
  {
    std::vector<std::unique_ptr<stRoutineEntry>> listDoomed;
    // Locals of the routines may call back in while being destroyed, so they see an empty list;
    // what they start is dropped by the clear below.
    listDoomed.swap(m_listRoutines);
  }
  m_listRoutines.clear();
  m_bRoutinesDirty = false;
  m_listFrameHooks.clear();
  m_pClock = std::make_unique<SteppedClock>(m_lPinnedStart ? *m_lPinnedStart : SystemUtcNowTicks());
  m_fnWallClock = nullptr;
  m_nFrameCount = 0;
  m_dRealTime = m_dTime = m_dFixedTime = m_dFixedAccumulator = 0;
  m_fDeltaTime = m_fUnscaledDeltaTime = m_fSmoothDeltaTime = 0;
  m_fTimeScale = 1;
  m_bInFrame = false;
  m_nCurrentSceneId = 0;
}

}  // namespace engine
