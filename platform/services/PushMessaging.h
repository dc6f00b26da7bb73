#pragma once
// Push messaging: topic subscriptions and the device token. Requests are started and not awaited.
// The local stand-in keeps every request in order and raises the token event when told to.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

class IPushMessaging {
 public:
  using TokenHandler = std::function<void(const std::string&)>;
  virtual ~IPushMessaging() = default;
  virtual void Subscribe(const std::string& strTopic) = 0;
  virtual void Unsubscribe(const std::string& strTopic) = 0;
  // Adds a handler of new device tokens; a token already known is handed over at once.
  virtual void AddTokenReceived(TokenHandler fnHandler) = 0;
};

class LocalPushMessaging final : public IPushMessaging {
 public:
  struct stRequest {
    bool m_bSubscribe = false;
    std::string m_strTopic;
    bool operator==(const stRequest&) const = default;
  };

  void Subscribe(const std::string& strTopic) override { m_listRequests.push_back({true, strTopic}); }
  void Unsubscribe(const std::string& strTopic) override { m_listRequests.push_back({false, strTopic}); }
  void AddTokenReceived(TokenHandler fnHandler) override {
    if (!fnHandler) return;
    if (!m_strToken.empty()) fnHandler(m_strToken);
    m_listTokenHandlers.push_back(std::move(fnHandler));
  }
  // As the service would on a new token.
  void ReceiveToken(const std::string& strToken) {
    m_strToken = strToken;
    for (const auto& fnHandler : m_listTokenHandlers) fnHandler(strToken);
  }

  const std::vector<stRequest>& Requests() const { return m_listRequests; }
  size_t TokenHandlerCount() const { return m_listTokenHandlers.size(); }

 private:
  std::vector<stRequest> m_listRequests;
  std::vector<TokenHandler> m_listTokenHandlers;
  std::string m_strToken;
};

}  // namespace services
