#pragma once
// Lets worker threads hand work to the main thread: Dispatch queues an action under a lock from
// any thread, and the live dispatcher runs the queue once per frame on the main thread.

#include <deque>
#include <mutex>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace engine {
struct ResetHook;
}  // namespace engine

class MainThreadDispatcher : public engine::Component {
 public:
  // The live dispatcher; null when there is none, and then nothing can be dispatched.
  static MainThreadDispatcher* Instance() { return s_Instance; }

  // Safe from any thread.
  void Dispatch(engine::Action action);
  // The same without reaching the instance, which a worker thread cannot do safely while the main
  // thread may be destroying it; the queue outlives the dispatcher until the runtime is reset.
  static void Post(engine::Action action);
  void RemoveFromParent();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Runs everything queued, including what the actions queue meanwhile. An action that throws
  // ends this frame's run; the rest wait for the next frame.
  void Update() override;

 private:
  static inline MainThreadDispatcher* s_Instance = nullptr;
  static std::mutex s_queueLock;
  static std::deque<engine::Action> executeOnMainThreadQueue;
  static const engine::ResetHook s_resetHook;
};
