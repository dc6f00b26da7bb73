#pragma once
// The records of the partner account protocol and their MessagePack formatters. Each record is an
// array on the wire, a field's position its key; one field table per record drives both writing
// and reading, so the two cannot drift apart.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "account/MessagePackSerializer.h"
#include "platform/common/DateTime.h"

// The kind of a message. From the client it travels as the route of the post; from the service as
// the last byte of the answer.
enum class MessageType : uint8_t {
  None = 0,
  Ping = 1,            // not used on the wire
  Pong = 2,            // service to client: the answer to a ping
  Ack = 3,             // not used on the wire
  HandShaking = 4,     // in memory only: the client's second handshake message
  Request = 5,         // client to service: a remote call
  Response = 6,        // service to client: the answer to a remote call
  OpenConnection = 7,  // both ways: the first handshake step
  VerifySigned = 8,    // both ways: the second handshake step
};

const char* MessageTypeName(MessageType eType);

// Records start empty and are filled field by field; absent texts and bytes travel as nil.
struct BaseMessage {
  virtual ~BaseMessage() = default;
  // In memory only; never encoded.
  MessageType messageType = MessageType::Request;
};

struct RequestMessage : BaseMessage {
  std::optional<std::string> Class;   // the stub's class name, for example "AccountService"
  std::optional<std::string> Method;  // the operation's name
  std::optional<ParameterMap> Parameter;
  std::optional<std::string> Nonce;
  int32_t Ack = 0;  // 0 when sent without a completion
  std::optional<std::string> Signed;

  // "Class.Method( v1  v2 )": each parameter value with a space either side. For logs.
  std::string GetString() const;
};

struct ResponseMessage {
  bool Success = false;
  std::optional<std::string> Phrase;
  std::optional<std::string> ResultType;
  // One MessagePack value of the type ResultType names.
  std::optional<std::vector<uint8_t>> Result;
  std::optional<std::string> Nonce;
  int32_t Ack = 0;
  std::optional<std::string> Signed;
  uint32_t Timestamp = 0;
  std::optional<std::string> Ip;
  int32_t Code = 0;  // the failure code when Success is false

  // "Success.Phrase(Result)", the result as Base64. For logs.
  std::string GetString() const;
};

struct HandShakeMessage : BaseMessage {
  std::optional<std::string> Nonce;
  int32_t Ack = 0;
  std::optional<std::string> PublicKey;  // RSA public key, XML form
  std::optional<std::string> SecretKey;  // the session secret, in the service's first answer
  std::optional<std::string> RandomMessage;
  std::optional<std::string> Signed;
  DateTime CurrentTime;  // unset: 0001-01-01 00:00:00
};

struct AckMessage {
  std::optional<std::string> Nonce;
  int32_t Ack = 0;
};

struct PingMessage {
  std::optional<std::string> Nonce;
  int64_t Ticks = 0;  // UTC, 100-ns ticks
};

// A field of an array record: the member at the table row's position.
template <class R>
using ArrayField =
    std::variant<std::optional<std::string> R::*, bool R::*, int32_t R::*, uint32_t R::*, int64_t R::*,
                 std::optional<std::vector<uint8_t>> R::*, DateTime R::*, std::optional<ParameterMap> R::*>;

// Writes a record as an array of all its fields, nil when absent; reads any array length, skipping
// elements past the last field and leaving missing ones empty.
template <class R, size_t N>
class ArrayRecordFormatter : public IMessagePackFormatterOf<R> {
 public:
  explicit ArrayRecordFormatter(const std::array<ArrayField<R>, N>& arrFields) : m_arrFields(arrFields) {}

  void Serialize(msgpk::Writer& writer, const R* value, const MessagePackSerializerOptions&) const override {
    if (!value) {
      writer.WriteNil();
      return;
    }
    writer.WriteArrayHeader(static_cast<uint32_t>(N));
    for (const ArrayField<R>& field : m_arrFields) {
      std::visit([&](auto pMember) { msgpack_fields::Write(writer, value->*pMember); }, field);
    }
  }

  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions&,
                                 std::optional<R>& value) const override {
    if (reader.TryReadNil()) {
      value.reset();
      return msgpk::eReadResult::Ok;
    }
    uint32_t nCount = 0;
    msgpk::eReadResult eResult = reader.ReadArrayHeader(nCount);
    if (eResult != msgpk::eReadResult::Ok) return eResult;
    R read;
    for (uint32_t i = 0; i < nCount && eResult == msgpk::eReadResult::Ok; ++i) {
      if (i < N) {
        eResult = std::visit([&](auto pMember) { return msgpack_fields::Read(reader, read.*pMember); }, m_arrFields[i]);
      } else {
        eResult = reader.Skip();
      }
    }
    if (eResult == msgpk::eReadResult::Ok) value = std::move(read);
    return eResult;
  }

 private:
  std::array<ArrayField<R>, N> m_arrFields;
};

class BaseMessageFormatter final : public ArrayRecordFormatter<BaseMessage, 0> {
 public:
  BaseMessageFormatter();
};
class RequestMessageFormatter final : public ArrayRecordFormatter<RequestMessage, 6> {
 public:
  RequestMessageFormatter();
};
class ResponseMessageFormatter final : public ArrayRecordFormatter<ResponseMessage, 10> {
 public:
  ResponseMessageFormatter();
};
class HandShakeMessageFormatter final : public ArrayRecordFormatter<HandShakeMessage, 7> {
 public:
  HandShakeMessageFormatter();
};
class AckMessageFormatter final : public ArrayRecordFormatter<AckMessage, 2> {
 public:
  AckMessageFormatter();
};
class PingMessageFormatter final : public ArrayRecordFormatter<PingMessage, 2> {
 public:
  PingMessageFormatter();
};

// A map of text to value: a map header, then per entry the key as str and the value in the
// standard form of its kind, in the map's order.
class ParameterMapFormatter final : public IMessagePackFormatterOf<ParameterMap> {
 public:
  void Serialize(msgpk::Writer& writer, const ParameterMap* value,
                 const MessagePackSerializerOptions& options) const override;
  msgpk::eReadResult Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions& options,
                                 std::optional<ParameterMap>& value) const override;
};
