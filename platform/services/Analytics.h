#pragma once
// Event analytics: user properties and events for an outside dashboard. The local stand-in keeps
// what was asked of it in memory, in order, so a run or a test can see what would have gone out,
// and appends one line per call to its log file when it has one.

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

  // strLogPath "" keeps everything in memory only.
  explicit LocalAnalytics(std::string strLogPath = "") : m_strLogPath(std::move(strLogPath)) {}

  void SetUserProperty(const std::string& strName, const std::string& strValue) override;
  void LogEvent(const std::string& strName) override;
  void LogEvent(const std::string& strName, const std::string& strParameter, int64_t lValue) override;

  const std::map<std::string, std::string>& Properties() const { return m_dicProperties; }
  const std::vector<stEvent>& Events() const { return m_listEvents; }
  const std::string& LogPath() const { return m_strLogPath; }

 private:
  void Append(const std::string& strLine) const;

  std::string m_strLogPath;
  std::map<std::string, std::string> m_dicProperties;
  std::vector<stEvent> m_listEvents;
};

}  // namespace services
