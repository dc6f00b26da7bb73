#pragma once
// The partner service's transport over HTTPS form posts: a queue of frames, one in flight, each
// answer split into its type byte and payload. Failures are counted; a maintenance answer or the
// sixth failure in a row holds the transport for the rest of the process.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/rpc/Protocol.h"
#include "platform/net/Http.h"

namespace rpc {

class HttpRequest final : public IProtocol {
 public:
  static constexpr size_t kClientIdLength = 32;
  static constexpr const char* kMaintenanceText = "SERVER IS UNDER MAINTENANCE MODE, PLEASE RETRY LATER!";
  static constexpr const char* kConnectionText = "CONNECTION ISSUES. PLEASE RESTART THE GAME";

  HttpRequest();

  void Start(const std::string& strAddress, int nPort) override;
  void Send(int32_t nAck, const std::string& data, MessageType messageType) override;
  void Ping(engine::Delegate<void(int64_t)>) override {}
  void Ping(const PingMessage&) override {}
  void SendAck(const AckMessage&) override {}
  void Close() override {}

  // The per-frame step: starts the next frame or looks at the answer of the one in flight.
  void UpdateMe();

  // A frame that will get no answer (a failed post, or an answer that is not a frame), with the ack
  // it was sent under, so that its sender can still end the wait of whoever asked.
  engine::MulticastDelegate<void(int32_t, const std::string&)> OnRequestDropped;
  // While OnMessage runs: the ack of the frame being answered.
  int32_t AnsweredAck() const { return m_nAnsweredAck; }

  const std::string& ServerUrl() const { return m_strServerUrl; }
  const std::string& ClientID() const { return m_strClientID; }
  bool IsHold() const { return m_bIsHold; }
  int FailedCount() const { return m_nFailedCount; }
  size_t QueuedCount() const { return m_listRequestQueue.size(); }
  bool IsSending() const { return m_currentRequest.has_value(); }

  // Certificates are checked the standard way for https://; plain http:// would send the session
  // in the clear, so it is accepted for loopback hosts only.
  static bool IsAllowedAddress(const std::string& strUrl);
  // Escapes every byte but the unreserved ones (letters, digits, "-._~").
  static std::string EscapeDataString(const std::string& strText);

 private:
  struct stPrepared {
    std::string m_strUrl;
    std::vector<std::pair<std::string, std::string>> m_listFields;
    std::vector<net::stHttpHeader> m_listHeaders;
    int32_t m_nAck = 0;
    std::shared_ptr<net::HttpRequest> m_request;  // none when the address was refused
  };

  void Hold(const char* szText);
  void Drop(int32_t nAck, const std::string& strReason);

  std::string m_strServerUrl;
  std::string m_strClientID;
  std::deque<stPrepared> m_listRequestQueue;
  std::map<MessageType, std::string> m_dicBindingRoute;
  std::optional<stPrepared> m_currentRequest;
  bool m_bIsHold = false;
  int32_t m_nFailedCount = 0;
  int32_t m_nTotalFailed = 5;
  int32_t m_nAnsweredAck = 0;
};

}  // namespace rpc
