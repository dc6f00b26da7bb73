#pragma once
// Notifications the device shows at a set time while the game is closed. The local stand-in keeps
// what it was asked to schedule in a list that tests read.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace services {

struct stLocalNotification {
  std::string m_strChannel;
  std::string m_strTitle;
  std::string m_strText;
  std::array<float, 4> m_arrColor{1, 1, 1, 1};  // red, green, blue, alpha in 0..1
  std::string m_strSmallIcon;
  int64_t m_lFireTicks = 0;  // UTC, 100 ns since 0001-01-01
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const std::string& strId, const std::string& strName) = 0;
  virtual void Send(const stLocalNotification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAll() = 0;
  virtual void CancelAllDisplayed() = 0;
};

class LocalNotifications final : public ILocalNotifications {
 public:
  void RegisterChannel(const std::string& strId, const std::string& strName) override;
  // Kept in the scheduled list; a channel never registered is logged, as the device would refuse it.
  void Send(const stLocalNotification& notification) override;
  void CancelAllScheduled() override { m_listScheduled.clear(); }
  void CancelAll() override { m_listScheduled.clear(); }
  // Nothing is ever shown by the stand-in: only counted.
  void CancelAllDisplayed() override { ++m_nDisplayedCancels; }

  const std::vector<stLocalNotification>& Scheduled() const { return m_listScheduled; }
  const std::map<std::string, std::string>& Channels() const { return m_mapChannels; }
  int DisplayedCancels() const { return m_nDisplayedCancels; }

 private:
  std::map<std::string, std::string> m_mapChannels;
  std::vector<stLocalNotification> m_listScheduled;
  int m_nDisplayedCancels = 0;
};

}  // namespace services
