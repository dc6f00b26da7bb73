#pragma once
// Waiting on the threads of a loopback peer and of a socket. Game time never moves while waiting:
// only real time passes, for the other threads to run.

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

template <class F>
bool WaitForThreads(F fnDone) {
  for (int i = 0; i < 5000; ++i) {
    if (fnDone()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return fnDone();
}

// Log lines written from any thread.
class LockedLog {
 public:
  void Add(std::string_view strLine) {
    std::lock_guard lock(m_lock);
    m_listLine.emplace_back(strLine);
  }
  int Count(std::string_view strLine) const {
    std::lock_guard lock(m_lock);
    int nCount = 0;
    for (const std::string& str : m_listLine) nCount += str == strLine ? 1 : 0;
    return nCount;
  }
  bool HasAnyWith(std::string_view strPart) const {
    std::lock_guard lock(m_lock);
    for (const std::string& str : m_listLine) {
      if (str.find(strPart) != std::string::npos) return true;
    }
    return false;
  }
  bool HasStarting(std::string_view strStart) const {
    std::lock_guard lock(m_lock);
    for (const std::string& str : m_listLine) {
      if (str.rfind(strStart, 0) == 0) return true;
    }
    return false;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<std::string> m_listLine;
};
