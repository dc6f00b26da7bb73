#pragma once
// Install attribution: who the player is to the attribution dashboard, its fixed events and the
// push token it uses to notice uninstalls. The local stand-in keeps every call in order.

#include <string>
#include <vector>

namespace services {

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void SetCustomerUserId(const std::string& strId) = 0;
  // strCallbackObject names the scene object that receives the service's callbacks.
  virtual void Init(const std::string& strDevKey, const std::string& strAppId,
                    const std::string& strCallbackObject) = 0;
  // Every event of the game goes with an empty value map.
  virtual void SendEvent(const std::string& strName) = 0;
  virtual void UpdateUninstallToken(const std::string& strToken) = 0;
};

class LocalAttribution final : public IAttribution {
 public:
  void SetCustomerUserId(const std::string& strId) override { m_strCustomerUserId = strId; }
  void Init(const std::string& strDevKey, const std::string& strAppId, const std::string& strCallbackObject) override {
    m_strDevKey = strDevKey;
    m_strAppId = strAppId;
    m_strCallbackObject = strCallbackObject;
    ++m_nInitCount;
  }
  void SendEvent(const std::string& strName) override { m_listEvents.push_back(strName); }
  void UpdateUninstallToken(const std::string& strToken) override { m_strUninstallToken = strToken; }

  std::string m_strCustomerUserId;
  std::string m_strDevKey;
  std::string m_strAppId;
  std::string m_strCallbackObject;
  std::string m_strUninstallToken;
  int m_nInitCount = 0;
  std::vector<std::string> m_listEvents;
};

}  // namespace services
