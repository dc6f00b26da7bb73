#pragma once
// Event analytics: user properties and events for an outside dashboard. The local stand-in keeps
// what was asked of it in memory, in order, so a run or a test can see what would have gone out.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SetUserProperty(const std::string& strName, const std::string& strValue) = 0;
  virtual void LogEvent(const std::string& strName) = 0;
  virtual void LogEvent(const std::string& strName, const std::string& strParameter, int64_t lValue) = 0;
};

class LocalAnalytics final : public IAnalytics {
 public:
  struct stEvent {
    std::string m_strName;
    // The one parameter, when the event has one.
    std::optional<std::pair<std::string, int64_t>> m_parameter;
    bool operator==(const stEvent&) const = default;
  };

  void SetUserProperty(const std::string& strName, const std::string& strValue) override {
    m_dicProperties[strName] = strValue;
  }
  void LogEvent(const std::string& strName) override { m_listEvents.push_back({strName, std::nullopt}); }
  void LogEvent(const std::string& strName, const std::string& strParameter, int64_t lValue) override {
    m_listEvents.push_back({strName, std::make_pair(strParameter, lValue)});
  }

  const std::map<std::string, std::string>& Properties() const { return m_dicProperties; }
  const std::vector<stEvent>& Events() const { return m_listEvents; }

 private:
  std::map<std::string, std::string> m_dicProperties;
  std::vector<stEvent> m_listEvents;
};

}  // namespace services
