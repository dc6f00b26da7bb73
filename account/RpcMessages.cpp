/*
 * Gives the partner protocol's messages their log text and sets the array position of each record
 * field. The formatter constructors pass their member tables to ArrayRecordFormatter, which walks
 * them for both writing and reading, so the order of these lists is the wire format. Parameter
 * maps have no table and go through msgpack_fields directly.
 */
#include "account/RpcMessages.h"

#include "platform/text/Base64.h"

// The switch has no default, which lets compilers warn about an enumerator left out. A value
// outside the enum, such as 9, falls through to "Unknown".
const char* MessageTypeName(MessageType eType) {
  switch (eType) {
    case MessageType::None:
      return "None";
    case MessageType::Ping:
      return "Ping";
    case MessageType::Pong:
      return "Pong";
    case MessageType::Ack:
      return "Ack";
    case MessageType::HandShaking:
      return "HandShaking";
    case MessageType::Request:
      return "Request";
    case MessageType::Response:
      return "Response";
    case MessageType::OpenConnection:
      return "OpenConnection";
    case MessageType::VerifySigned:
      return "VerifySigned";
  }
  return "Unknown";
}

// Absent parts become empty text, so an unfilled request reads ".()".
std::string RequestMessage::GetString() const {
  std::string str = Class.value_or("") + "." + Method.value_or("") + "(";
  if (Parameter) {
    for (const auto& entry : *Parameter) str += " " + entry.second.ToText() + " ";
  }
  return str + ")";
}

std::string ResponseMessage::GetString() const {
  std::string strResult;
  if (Result)
    strResult = text::Base64Encode(std::string_view(reinterpret_cast<const char*>(Result->data()), Result->size()));
  return std::string(Success ? "True" : "False") + "." + Phrase.value_or("") + "(" + strResult + ")";
}

// An empty table: the record travels as an array of zero elements.
BaseMessageFormatter::BaseMessageFormatter() : ArrayRecordFormatter({}) {}

// A new field belongs at the end, since one put in between shifts the positions after it. The
// count in the header must grow with it: a table shorter than the count still compiles and leaves
// null member pointers.
RequestMessageFormatter::RequestMessageFormatter()
    : ArrayRecordFormatter({&RequestMessage::Class, &RequestMessage::Method, &RequestMessage::Parameter,
                            &RequestMessage::Nonce, &RequestMessage::Ack, &RequestMessage::Signed}) {}

ResponseMessageFormatter::ResponseMessageFormatter()
    : ArrayRecordFormatter({&ResponseMessage::Success, &ResponseMessage::Phrase, &ResponseMessage::ResultType,
                            &ResponseMessage::Result, &ResponseMessage::Nonce, &ResponseMessage::Ack,
                            &ResponseMessage::Signed, &ResponseMessage::Timestamp, &ResponseMessage::Ip,
                            &ResponseMessage::Code}) {}

HandShakeMessageFormatter::HandShakeMessageFormatter()
    : ArrayRecordFormatter({&HandShakeMessage::Nonce, &HandShakeMessage::Ack, &HandShakeMessage::PublicKey,
                            &HandShakeMessage::SecretKey, &HandShakeMessage::RandomMessage, &HandShakeMessage::Signed,
                            &HandShakeMessage::CurrentTime}) {}

AckMessageFormatter::AckMessageFormatter() : ArrayRecordFormatter({&AckMessage::Nonce, &AckMessage::Ack}) {}

PingMessageFormatter::PingMessageFormatter() : ArrayRecordFormatter({&PingMessage::Nonce, &PingMessage::Ticks}) {}

void ParameterMapFormatter::Serialize(msgpk::Writer& writer, const ParameterMap* value,
                                      const MessagePackSerializerOptions&) const {
  if (value) {
    msgpack_fields::Write(writer, *value);
  } else {
    writer.WriteNil();
  }
}

msgpk::eReadResult ParameterMapFormatter::Deserialize(msgpk::Reader& reader, const MessagePackSerializerOptions&,
                                                      std::optional<ParameterMap>& value) const {
  std::optional<ParameterMap> read;
  const msgpk::eReadResult eResult = msgpack_fields::Read(reader, read);
  // The caller's value is replaced only after a complete read; on failure it stays as it was.
  if (eResult == msgpk::eReadResult::Ok) value = std::move(read);
  return eResult;
}
