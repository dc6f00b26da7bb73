#include "account/rpc/SessionCodec.h"

#include <span>

#include "account/GeneratedResolver.h"
#include "account/Helpers.h"
#include "account/MessagePackSerializer.h"
#include "account/RpcMessages.h"
#include "account/SecuritySystem.h"

namespace rpc::codec {

namespace {

std::span<const uint8_t> Bytes(std::string_view bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The protocol's own formatters, whatever the process default is.
const MessagePackSerializerOptions& Options() {
  static const MessagePackSerializerOptions s_options{&GeneratedResolver::Instance(), msgpk::kDefaultMaxDepth};
  return s_options;
}

template <class R>
std::optional<R> Decode(std::string_view bytes) {
  std::optional<R> record;
  if (MessagePackSerializer::Deserialize(Bytes(bytes), record, Options()) != msgpk::eReadResult::Ok)
    return std::nullopt;
  return record;
}

}  // namespace

std::string EncodeHandShake(const stHandShake& message) {
  HandShakeMessage record;
  record.Nonce = message.m_strNonce;
  record.Ack = message.m_nAck;
  record.PublicKey = message.m_strPublicKey;
  record.SecretKey = message.m_strSecretKey;
  record.RandomMessage = message.m_strRandomMessage;
  return Text(MessagePackSerializer::Serialize(record, Options()));
}

std::optional<stHandShake> DecodeHandShake(std::string_view bytes) {
  const auto record = Decode<HandShakeMessage>(bytes);
  if (!record) return std::nullopt;
  return stHandShake{record->Nonce.value_or(""), record->Ack, record->PublicKey, record->SecretKey,
                     record->RandomMessage};
}

std::string EncodeRequest(const stRequest& message) {
  RequestMessage record;
  record.Class = message.m_strClass;
  record.Method = message.m_strMethod;
  record.Parameter = message.m_listParameter;
  record.Nonce = message.m_strNonce;
  record.Ack = message.m_nAck;
  return Text(MessagePackSerializer::Serialize(record, Options()));
}

std::optional<stResponse> DecodeResponse(std::string_view bytes) {
  const auto record = Decode<ResponseMessage>(bytes);
  if (!record) return std::nullopt;
  return stResponse{record->Success, record->Phrase.value_or(""), record->ResultType.value_or(""),
                    record->Result,  record->Nonce.value_or(""),  record->Ack,
                    record->Code};
}

std::optional<stPong> DecodePong(std::string_view bytes) {
  const auto record = Decode<PingMessage>(bytes);
  if (!record) return std::nullopt;
  return stPong{record->Nonce.value_or(""), record->Ticks};
}

std::string DevicePublicKey() { return SecuritySystem::GetPublicKey(); }
std::string DevicePrivateKey() { return SecuritySystem::GetPrivateKey(); }

std::optional<std::string> RsaDecrypt(std::string_view bytes, const std::string& strKeyXml) {
  std::vector<uint8_t> out;
  if (SecuritySystem::DecryptData(Bytes(bytes), strKeyXml, out) != device::eCryptoResult::Ok) return std::nullopt;
  return Text(out);
}

std::string AesEncrypt(std::string_view bytes, const std::string& strKey) {
  return Text(SecuritySystem::EncryptAES(Bytes(bytes), strKey));
}

std::optional<std::string> AesDecrypt(std::string_view bytes, const std::string& strKey) {
  // An empty answer cannot be told from one that did not decrypt; neither is a message.
  std::vector<uint8_t> out = SecuritySystem::DecryptAES(Bytes(bytes), strKey);
  if (out.empty()) return std::nullopt;
  return Text(out);
}

std::string RandomString(int nLength) { return Helpers::RandomString(nLength); }

}  // namespace rpc::codec
