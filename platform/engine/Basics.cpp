#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

Object::Object(std::string strName) : m_strName(std::move(strName)), m_token(std::make_shared<ObjectToken>()) {
  m_token->m_pObject = this;
}

Object::~Object() { m_token->m_pObject = nullptr; }

namespace {
std::mutex& LogMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}
std::function<void(std::string_view)>& LogSink() {
  static std::function<void(std::string_view)> s_fnSink;
  return s_fnSink;
}
}  // namespace

void Log(std::string_view strLine) {
  std::lock_guard lock(LogMutex());
  if (LogSink()) {
    LogSink()(strLine);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(strLine.size()), strLine.data());
  }
}

void SetLogSink(std::function<void(std::string_view)> fnSink) {
  std::lock_guard lock(LogMutex());
  LogSink() = std::move(fnSink);
}

int64_t SystemUtcNowTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void SteppedClock::Advance(double dSeconds) {
  if (!(dSeconds > 0)) return;
  const double dTotal = dSeconds * static_cast<double>(kTicksPerSecond) + m_dRemainder;
  const double dWhole = std::floor(dTotal);
  m_dRemainder = dTotal - dWhole;
  // Saturates instead of wrapping, whatever the host hands in.
  constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
  const double dRoom = static_cast<double>(kMaxTicks - m_lTicks);
  m_lTicks = dWhole >= dRoom - 4096 ? kMaxTicks : m_lTicks + static_cast<int64_t>(dWhole);
}

namespace routine_time {
uint64_t FrameCount() { return Engine::Instance().FrameCount(); }
double GameTime() { return Engine::Instance().Time(); }
double RealTime() { return Engine::Instance().RealTimeSinceStartup(); }
}  // namespace routine_time

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame loop goes on.
  Log("Routine ended by an exception");
}

bool Routine::Step(uint64_t nFrame) {
  if (!m_handle || m_handle.done()) return false;
  HandleType leaf = m_handle;
  while (leaf.promise().m_child) leaf = leaf.promise().m_child;
  promise_type& promise = leaf.promise();
  if (nFrame <= promise.m_nSuspendFrame) return false;
  if (promise.m_fnDone && !promise.m_fnDone()) return false;
  promise.m_fnDone = nullptr;
  leaf.resume();
  return true;
}

}  // namespace engine
