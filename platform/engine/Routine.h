#pragma once
// Routines: C++20 coroutines stepped by the engine once per frame, owned by the component that
// started them. A routine yields a wait (next frame, game seconds, real seconds, a predicate, a
// restartable wait object, an asynchronous operation) or another routine, which runs nested and
// resumes its parent when it ends. Write routines as member functions taking parameters by value.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace routine_time {
// The engine's clocks as the waits read them (defined by the engine).
uint64_t FrameCount();
double GameTime();
double RealTime();
}  // namespace routine_time

// Anything a routine can wait on until it stops asking to wait.
template <class T>
concept KeepWaitingWait = requires(const T& t) {
  { t.keepWaiting() } -> std::convertible_to<bool>;
};
// An asynchronous operation with a done flag.
template <class T>
concept AsyncOperation = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

struct NextFrame {};
struct WaitSeconds {
  double m_dSeconds;
};
struct WaitRealSeconds {
  double m_dSeconds;
};
struct WaitUntil {
  std::function<bool()> m_fnCondition;
};
struct WaitWhile {
  std::function<bool()> m_fnCondition;
};

class Routine {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct PendingWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(HandleType h) noexcept {
      h.promise().m_fnDone = std::move(m_fnDone);
      h.promise().m_nSuspendFrame = routine_time::FrameCount();
    }
    void await_resume() const noexcept {}
    std::function<bool()> m_fnDone;
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(HandleType h) noexcept {
      if (h.promise().m_continuation) return h.promise().m_continuation;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    PendingWait await_transform(NextFrame) {
      return {[] { return true; }};
    }
    PendingWait await_transform(WaitSeconds w) {
      const double dEnd = routine_time::GameTime() + w.m_dSeconds;
      return {[dEnd] { return routine_time::GameTime() >= dEnd; }};
    }
    PendingWait await_transform(WaitRealSeconds w) {
      const double dEnd = routine_time::RealTime() + w.m_dSeconds;
      return {[dEnd] { return routine_time::RealTime() >= dEnd; }};
    }
    PendingWait await_transform(WaitUntil w) { return {std::move(w.m_fnCondition)}; }
    PendingWait await_transform(WaitWhile w) {
      return {[fn = std::move(w.m_fnCondition)] { return !fn(); }};
    }
    // The wait object lives in the awaiting frame (a local or a temporary of the co_await).
    template <KeepWaitingWait T>
    PendingWait await_transform(T& wait) {
      T* pWait = &wait;
      return {[pWait] { return !pWait->keepWaiting(); }};
    }
    template <AsyncOperation T>
    PendingWait await_transform(const std::shared_ptr<T>& op) {
      return {[op] { return !op || op->IsDone(); }};
    }
    Routine&& await_transform(Routine&& nested) { return std::move(nested); }
    Routine& await_transform(Routine& nested) { return nested; }

    std::function<bool()> m_fnDone;
    uint64_t m_nSuspendFrame = 0;
    HandleType m_child;
    std::coroutine_handle<> m_continuation;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(m_handle); }
  bool Done() const { return !m_handle || m_handle.done(); }

  // Nested use: the child starts at once and the parent resumes when it ends.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(HandleType parent) noexcept {
    m_parent = parent;
    parent.promise().m_child = m_handle;
    m_handle.promise().m_continuation = parent;
    return m_handle;
  }
  void await_resume() noexcept {
    if (m_parent) m_parent.promise().m_child = {};
  }

  // Engine side: runs the routine until its first wait.
  void Begin() {
    if (m_handle && !m_handle.done()) m_handle.resume();
  }
  // Engine side: resumes the innermost waiting routine when its wait is over; true when it ran.
  bool Step(uint64_t nFrame);

 private:
  explicit Routine(HandleType h) : m_handle(h) {}
  void Destroy() {
    if (m_handle) {
      m_handle.destroy();
      m_handle = {};
    }
  }
  HandleType m_handle;
  HandleType m_parent;
};

// Names a started routine so it can be stopped; stays harmless after the routine ends.
struct RoutineHandle {
  uint64_t m_nId = 0;
  explicit operator bool() const { return m_nId != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
