#pragma once
// The engine world: every scene object, the frame loop and the clocks. The host drives time with
// Tick(realSeconds); nothing in the engine reads the machine's clock by itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine {
 public:
  static Engine& Instance();

  // A long frame (the app back from the background, a stop in the debugger) must not make the
  // battle's fixed steps spiral: one tick adds at most kMaxDeltaTime of scaled game time. The rest
  // of a longer frame is dropped, not carried: game time, DeltaTime, the fixed steps and the
  // game-second waits see the capped step, so game time catches up by at most the cap; real time,
  // the unscaled delta, the real-second waits and UTC now move by the whole frame. With the 0.02 s
  // fixed step a tick runs at most kMaxFixedStepsPerTick fixed steps.
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;
  static constexpr int kMaxFixedStepsPerTick = 17;

  // One frame: real time moves by dRealSeconds, game time by that times the time scale (capped,
  // see above); fixed steps run from an accumulator; then Start, Update, routines, LateUpdate and
  // deferred destroys.
  void Tick(double dRealSeconds);

  uint64_t FrameCount() const { return m_nFrameCount; }
  double RealTimeSinceStartup() const { return m_dRealTime; }
  double Time() const { return m_dTime; }
  double FixedTime() const { return m_dFixedTime; }
  float DeltaTime() const { return m_fDeltaTime; }
  float UnscaledDeltaTime() const { return m_fUnscaledDeltaTime; }
  float SmoothDeltaTime() const { return m_fSmoothDeltaTime; }
  float FixedDeltaTime() const { return m_fFixedDeltaTime; }
  float TimeScale() const { return m_fTimeScale; }
  void SetTimeScale(float fScale) { m_fTimeScale = fScale < 0 ? 0 : fScale; }

  // Seconds on the machine's own pace, for every wait on an outside answer (a partner call, the
  // community login, a download, the cloud database): a host that runs game time faster than real
  // time sets the machine's steady clock here, so such a wait lasts as long as the peer may take
  // whatever the time factor. Without one it is the frames' real time, which a test steps; the
  // world reset goes back to that.
  double WallSeconds() const { return m_fnWallClock ? m_fnWallClock() : m_dRealTime; }
  void SetWallClock(std::function<double()> fnSeconds) { m_fnWallClock = std::move(fnSeconds); }

  IClock& Clock() { return *m_pClock; }
  void SetClock(std::unique_ptr<IClock> pClock);
  int64_t UtcNowTicks() const { return m_pClock->UtcNowTicks(); }
  // Where UTC now of a fresh world starts: the machine's clock at the reset, or the pinned instant
  // when one is set, so that nothing a test checks depends on the day it runs. Pinning also moves
  // the current world's clock there. std::nullopt goes back to the machine's clock.
  void PinStartInstant(std::optional<int64_t> lTicks);
  std::optional<int64_t> PinnedStartInstant() const { return m_lPinnedStart; }

  // Work that runs at the start of every frame, before any component (polling, input).
  int AddFrameHook(std::function<void()> fnHook);
  void RemoveFrameHook(int nId);
  // Platform services that advance with the frame loop (HTTP transfers); kept across world resets.
  void SetServicePoll(std::function<void()> fnPoll) { m_fnServicePoll = std::move(fnPoll); }

  // Deferred to the end of the current frame (or of the next one when called between frames).
  void Destroy(Object* pObject);
  void DontDestroyOnLoad(GameObject* pObject);
  // Destroys every object of a scene that is not kept across scene loads: at once when the world
  // is not locked, else deferred like Destroy (the objects read as destroying at once), so no
  // component or routine that is running loses its object under it.
  void DestroySceneObjects(int nSceneId);
  // The world is locked while game code runs from an engine pass: Start, the fixed steps, Update,
  // routines (their first run included), LateUpdate, the pause and quit hooks and the destroy
  // hooks. Meanwhile the component and routine lists keep their order and size, scene objects are
  // destroyed only at the end of the frame, and the world cannot be reset.
  bool IsLocked() const { return m_nLockDepth > 0; }
  int CurrentSceneId() const { return m_nCurrentSceneId; }
  void SetCurrentSceneId(int nSceneId) { m_nCurrentSceneId = nSceneId; }

  void SendApplicationPause(bool bPause);
  void SendApplicationQuit();

  size_t ObjectCount() const { return m_listObjects.size(); }
  template <class F>
  void ForEachObject(F&& fn) const {
    for (const auto& pObject : m_listObjects) fn(*pObject);
  }
  size_t RoutineCount() const;

  // Destroys every object at once and starts a fresh world (time 0, stepped clock at the pinned
  // instant or at now). Refused, with a log line, while the world is locked.
  void ResetWorld();

  // Engine-side operations used by objects, components and routines.
  RoutineHandle StartRoutine(Component* pOwner, Routine routine);
  void StopRoutine(Component* pOwner, RoutineHandle handle);
  void StopAllRoutines(Component* pOwner);
  void Register(std::unique_ptr<GameObject> pObject);
  void RegisterComponent(Component* pComponent);
  void QueueStart(Component* pComponent);

 private:
  Engine();
  struct stRoutineEntry {
    uint64_t m_nId = 0;
    Component* m_pOwner = nullptr;  // compared only; m_owner says whether it is still there
    Handle<Component> m_owner;
    Routine m_routine;
    bool m_bRunning = false;
    bool m_bStopped = false;
  };

  void RunStarts();
  void StepRoutines();
  void FlushDestroys();
  void DestroyNow(GameObject* pObject);
  void DestroyComponentNow(Component* pComponent);
  void CompactComponents();
  void CompactRoutines();
  void RunFixedSteps(double dScaled);
  void DestroyAddedChildren(GameObject* pObject);
  struct stWorldLock {
    explicit stWorldLock(Engine& engine) : m_engine(engine) { ++m_engine.m_nLockDepth; }
    ~stWorldLock() { --m_engine.m_nLockDepth; }
    stWorldLock(const stWorldLock&) = delete;
    stWorldLock& operator=(const stWorldLock&) = delete;
    Engine& m_engine;
  };

  std::unique_ptr<IClock> m_pClock;
  std::function<double()> m_fnWallClock;
  uint64_t m_nFrameCount = 0;
  double m_dRealTime = 0;
  double m_dTime = 0;
  double m_dFixedTime = 0;
  double m_dFixedAccumulator = 0;
  float m_fDeltaTime = 0;
  float m_fUnscaledDeltaTime = 0;
  float m_fSmoothDeltaTime = 0;
  float m_fFixedDeltaTime = 0.02f;
  float m_fTimeScale = 1;
  bool m_bInFrame = false;
  int m_nLockDepth = 0;
  int m_nCurrentSceneId = 0;
  std::optional<int64_t> m_lPinnedStart;

  std::vector<std::unique_ptr<GameObject>> m_listObjects;
  std::vector<Component*> m_listComponents;
  bool m_bComponentsDirty = false;
  std::vector<Handle<Component>> m_listPendingStart;
  std::vector<Handle<Object>> m_listPendingDestroy;
  std::vector<std::unique_ptr<stRoutineEntry>> m_listRoutines;
  uint64_t m_nNextRoutineId = 1;
  bool m_bRoutinesDirty = false;
  std::vector<std::pair<int, std::function<void()>>> m_listFrameHooks;
  int m_nNextHookId = 1;
  std::function<void()> m_fnServicePoll;
};

inline Engine& World() { return Engine::Instance(); }
inline void Destroy(Object* pObject) { Engine::Instance().Destroy(pObject); }
inline void DontDestroyOnLoad(GameObject* pObject) { Engine::Instance().DontDestroyOnLoad(pObject); }

// Process-wide state registers how to put itself back; ResetRuntime gives tests a fresh world and
// fresh statics in one call.
void RegisterReset(std::function<void()> fnReset);
void ResetRuntime();
struct ResetHook {
  explicit ResetHook(std::function<void()> fnReset) { RegisterReset(std::move(fnReset)); }
};

}  // namespace engine
