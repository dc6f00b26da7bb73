/*
 * Keeps pending actions in one static queue, which belongs to the class and not to a component, so
 * work posted while no dispatcher lives waits for the next one's Update. Dispatch and Post end in
 * the same push under s_queueLock, and Update takes actions out one at a time, oldest first.
 */
#include "core/MainThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

std::mutex MainThreadDispatcher::s_queueLock;
std::deque<engine::Action> MainThreadDispatcher::executeOnMainThreadQueue;

const engine::ResetHook MainThreadDispatcher::s_resetHook{[] {
  s_Instance = nullptr;
  const std::lock_guard<std::mutex> lock(s_queueLock);
  executeOnMainThreadQueue.clear();
}};

void MainThreadDispatcher::Awake() { s_Instance = this; }

void MainThreadDispatcher::OnDestroy() { s_Instance = nullptr; }

void MainThreadDispatcher::Dispatch(engine::Action action) { Post(std::move(action)); }

void MainThreadDispatcher::Post(engine::Action action) {
  const std::lock_guard<std::mutex> lock(s_queueLock);
  executeOnMainThreadQueue.push_back(std::move(action));
}

void MainThreadDispatcher::RemoveFromParent() { engine::Destroy(this); }

void MainThreadDispatcher::Update() {
  for (;;) {
    engine::Action action;
    {
      const std::lock_guard<std::mutex> lock(s_queueLock);
      if (executeOnMainThreadQueue.empty()) return;
      try {
        action = std::move(executeOnMainThreadQueue.front());
      } catch (const std::exception& e) {
        engine::Log(std::string("MainThreadDispatcher: taking an action failed: ") + e.what());
        action = nullptr;
      }
      // Popped before the action runs, so one that throws is not tried again on the next frame. An
      // empty action is popped too and then skipped.
      executeOnMainThreadQueue.pop_front();
    }
    // Run outside the lock: the action may dispatch more work.
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log(std::string("MainThreadDispatcher: action failed: ") + e.what());
      return;
    } catch (...) {
      engine::Log("MainThreadDispatcher: action failed");
      return;
    }
  }
}
