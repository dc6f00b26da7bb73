#pragma once
// The cloud app every cloud service hangs off: one per process. It holds the switches that apply
// to all of them; the database instances are reached through Database::GetInstance.

#include <atomic>

namespace cloud {

class App {
 public:
  static App& DefaultInstance();

  // Analytics collection starts off; the game switches it on when it first takes the app.
  bool IsAnalyticsCollectionEnabled() const { return m_bAnalyticsCollection; }
  void SetAnalyticsCollectionEnabled(bool bEnabled) { m_bAnalyticsCollection = bEnabled; }

  App(const App&) = delete;
  App& operator=(const App&) = delete;

 private:
  App() = default;
  std::atomic<bool> m_bAnalyticsCollection{false};
};

}  // namespace cloud
