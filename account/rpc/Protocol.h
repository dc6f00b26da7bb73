#pragma once
// The transport contract of the partner account client: one implementation per way of reaching
// the service. Events are lists: a subscriber adds to what an event already holds.

#include <cstdint>
#include <string>

#include "account/RpcMessages.h"
#include "platform/engine/Delegate.h"

namespace rpc {

// The frame types and records of the protocol (MessageType, PingMessage, AckMessage).
using ::AckMessage;
using ::MessageType;
using ::PingMessage;

inline const char* ToString(MessageType type) { return MessageTypeName(type); }

struct stProtocolError {
  std::string m_strMessage;
};

class IProtocol {
 public:
  virtual ~IProtocol() = default;

  engine::MulticastDelegate<void()> OnServerConnected;
  engine::MulticastDelegate<void(MessageType, const std::string&)> OnMessage;
  engine::MulticastDelegate<void()> OnServerClose;
  engine::MulticastDelegate<void(const stProtocolError&)> OnServerError;

  virtual void Start(const std::string& strAddress, int nPort) = 0;
  virtual void Send(int32_t nAck, const std::string& data, MessageType messageType) = 0;
  virtual void Ping(engine::Delegate<void(int64_t)> callback) = 0;
  virtual void Ping(const PingMessage& message) = 0;
  virtual void SendAck(const AckMessage& message) = 0;
  virtual void Close() = 0;
};

}  // namespace rpc
