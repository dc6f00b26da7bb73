#pragma once
// The protocol records and ciphers as the partner client's session uses them: what the session
// sends and reads, in plain structs, and the one place that turns them into bytes and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/msgpack/MsgPack.h"

namespace rpc {

struct stHandShake {
  std::string m_strNonce;
  int32_t m_nAck = 0;
  std::optional<std::string> m_strPublicKey;
  std::optional<std::string> m_strSecretKey;
  std::optional<std::string> m_strRandomMessage;
};

struct stRequest {
  std::string m_strClass;
  std::string m_strMethod;
  // In the operation's parameter order.
  std::vector<std::pair<std::string, msgpk::Value>> m_listParameter;
  std::string m_strNonce;
  int32_t m_nAck = 0;
};

struct stResponse {
  bool m_bSuccess = false;
  std::string m_strPhrase;
  std::string m_strResultType;
  std::optional<std::vector<uint8_t>> m_result;
  std::string m_strNonce;
  int32_t m_nAck = 0;
  int32_t m_nCode = 0;
};

struct stPong {
  std::string m_strNonce;
  int64_t m_lTicks = 0;
};

namespace codec {

std::string EncodeHandShake(const stHandShake& message);
std::optional<stHandShake> DecodeHandShake(std::string_view bytes);
std::string EncodeRequest(const stRequest& message);
std::optional<stResponse> DecodeResponse(std::string_view bytes);
std::optional<stPong> DecodePong(std::string_view bytes);

// The device key pair in its XML forms (made or loaded on first use).
std::string DevicePublicKey();
std::string DevicePrivateKey();
// Block by block with a key in XML form; nullopt on any cipher error.
std::optional<std::string> RsaDecrypt(std::string_view bytes, const std::string& strKeyXml);
// The session cipher under the session secret; decryption gives nullopt when it cannot.
std::string AesEncrypt(std::string_view bytes, const std::string& strKey);
std::optional<std::string> AesDecrypt(std::string_view bytes, const std::string& strKey);
// A nonce: capital letters, never handed out before in this process.
std::string RandomString(int nLength);

}  // namespace codec

}  // namespace rpc
