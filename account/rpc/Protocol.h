#pragma once
// The transport contract of the partner account client: one implementation per way of reaching
// the service. Events are lists: a subscriber adds to what an event already holds.

#include <cstdint>
#include <string>

#include "platform/engine/Delegate.h"

namespace rpc {

// The type of a frame. From the client it travels as the route of the post, from the service
// as the last byte of the answer.
enum class MessageType : uint8_t {
  None = 0,
  Ping = 1,
  Pong = 2,
  Ack = 3,
  HandShaking = 4,
  Request = 5,
  Response = 6,
  OpenConnection = 7,
  VerifySigned = 8,
};

const char* ToString(MessageType type);

struct stPingMessage {
  std::string m_strNonce;
  int64_t m_lTicks = 0;
};

struct stAckMessage {
  std::string m_strNonce;
  int32_t m_nAck = 0;
};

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
  virtual void Ping(const stPingMessage& message) = 0;
  virtual void SendAck(const stAckMessage& message) = 0;
  virtual void Close() = 0;
};

}  // namespace rpc
