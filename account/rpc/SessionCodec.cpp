#include "account/rpc/SessionCodec.h"

#include <array>
#include <set>
#include <span>

#include "platform/device/Crypto.h"
#include "platform/device/RsaKey.h"

namespace rpc::codec {

namespace {

std::span<const uint8_t> Bytes(std::string_view bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The earliest date, which an unset date-time field holds: 0001-01-01 00:00:00.
constexpr msgpk::stTimestamp kEarliest{-62135596800, 0};

bool ReadText(msgpk::Reader& reader, uint32_t& nLeft, std::string& strOut) {
  if (nLeft == 0) return true;
  --nLeft;
  std::optional<std::string> str;
  if (reader.ReadStringOrNil(str) != msgpk::eReadResult::Ok) return false;
  strOut = str.value_or("");
  return true;
}
bool ReadOptText(msgpk::Reader& reader, uint32_t& nLeft, std::optional<std::string>& strOut) {
  if (nLeft == 0) return true;
  --nLeft;
  return reader.ReadStringOrNil(strOut) == msgpk::eReadResult::Ok;
}
bool ReadInt(msgpk::Reader& reader, uint32_t& nLeft, int32_t& nOut) {
  if (nLeft == 0) return true;
  --nLeft;
  return reader.ReadInt32(nOut) == msgpk::eReadResult::Ok;
}
bool SkipRest(msgpk::Reader& reader, uint32_t nLeft) {
  for (; nLeft > 0; --nLeft) {
    if (reader.Skip() != msgpk::eReadResult::Ok) return false;
  }
  return true;
}

}  // namespace

std::string EncodeHandShake(const stHandShake& message) {
  msgpk::Writer writer;
  writer.WriteArrayHeader(7);
  writer.WriteString(std::string_view(message.m_strNonce));
  writer.WriteInt(message.m_nAck);
  writer.WriteString(message.m_strPublicKey);
  writer.WriteString(message.m_strSecretKey);
  writer.WriteString(message.m_strRandomMessage);
  writer.WriteNil();
  writer.WriteTimestamp(kEarliest);
  return Text(writer.Bytes());
}

std::optional<stHandShake> DecodeHandShake(std::string_view bytes) {
  msgpk::Reader reader;
  uint32_t nCount = 0;
  if (reader.Open(Bytes(bytes)) != msgpk::eReadResult::Ok || reader.ReadArrayHeader(nCount) != msgpk::eReadResult::Ok) {
    return std::nullopt;
  }
  stHandShake message;
  std::optional<std::string> signedText;
  if (!ReadText(reader, nCount, message.m_strNonce) || !ReadInt(reader, nCount, message.m_nAck) ||
      !ReadOptText(reader, nCount, message.m_strPublicKey) || !ReadOptText(reader, nCount, message.m_strSecretKey) ||
      !ReadOptText(reader, nCount, message.m_strRandomMessage) || !ReadOptText(reader, nCount, signedText)) {
    return std::nullopt;
  }
  if (nCount > 0) {
    msgpk::stTimestamp time;
    if (reader.ReadTimestamp(time) != msgpk::eReadResult::Ok) return std::nullopt;
    --nCount;
  }
  if (!SkipRest(reader, nCount)) return std::nullopt;
  return message;
}

std::string EncodeRequest(const stRequest& message) {
  msgpk::Writer writer;
  writer.WriteArrayHeader(6);
  writer.WriteString(std::string_view(message.m_strClass));
  writer.WriteString(std::string_view(message.m_strMethod));
  writer.WriteMapHeader(static_cast<uint32_t>(message.m_listParameter.size()));
  for (const auto& [strKey, value] : message.m_listParameter) {
    writer.WriteString(std::string_view(strKey));
    writer.WriteValue(value);
  }
  writer.WriteString(std::string_view(message.m_strNonce));
  writer.WriteInt(message.m_nAck);
  writer.WriteNil();
  return Text(writer.Bytes());
}

std::optional<stResponse> DecodeResponse(std::string_view bytes) {
  msgpk::Reader reader;
  uint32_t nCount = 0;
  if (reader.Open(Bytes(bytes)) != msgpk::eReadResult::Ok || reader.ReadArrayHeader(nCount) != msgpk::eReadResult::Ok) {
    return std::nullopt;
  }
  stResponse message;
  if (nCount > 0) {
    --nCount;
    if (reader.ReadBool(message.m_bSuccess) != msgpk::eReadResult::Ok) return std::nullopt;
  }
  if (!ReadText(reader, nCount, message.m_strPhrase) || !ReadText(reader, nCount, message.m_strResultType)) {
    return std::nullopt;
  }
  if (nCount > 0) {
    --nCount;
    if (reader.ReadBinOrNil(message.m_result) != msgpk::eReadResult::Ok) return std::nullopt;
  }
  std::string strIgnored;
  uint32_t nTimestamp = 0;
  if (!ReadText(reader, nCount, message.m_strNonce) || !ReadInt(reader, nCount, message.m_nAck) ||
      !ReadText(reader, nCount, strIgnored)) {
    return std::nullopt;
  }
  if (nCount > 0) {
    --nCount;
    if (reader.ReadUInt32(nTimestamp) != msgpk::eReadResult::Ok) return std::nullopt;
  }
  if (!ReadText(reader, nCount, strIgnored) || !ReadInt(reader, nCount, message.m_nCode) || !SkipRest(reader, nCount)) {
    return std::nullopt;
  }
  return message;
}

std::optional<stPong> DecodePong(std::string_view bytes) {
  msgpk::Reader reader;
  uint32_t nCount = 0;
  if (reader.Open(Bytes(bytes)) != msgpk::eReadResult::Ok || reader.ReadArrayHeader(nCount) != msgpk::eReadResult::Ok) {
    return std::nullopt;
  }
  stPong message;
  if (!ReadText(reader, nCount, message.m_strNonce)) return std::nullopt;
  if (nCount > 0) {
    --nCount;
    if (reader.ReadInt64(message.m_lTicks) != msgpk::eReadResult::Ok) return std::nullopt;
  }
  if (!SkipRest(reader, nCount)) return std::nullopt;
  return message;
}

}  // namespace rpc::codec

namespace rpc::codec {

namespace {

const device::RsaKey& DeviceKey() {
  static const device::RsaKey s_key = [] {
    device::RsaKey key;
    device::RsaKey::Generate(key);
    return key;
  }();
  return s_key;
}

std::array<uint8_t, 16> SessionKey(const std::string& strKey) { return device::Md5Bytes(strKey); }

}  // namespace

std::string DevicePublicKey() { return DeviceKey().ToXml(false); }
std::string DevicePrivateKey() { return DeviceKey().ToXml(true); }

std::optional<std::string> RsaDecrypt(std::string_view bytes, const std::string& strKeyXml) {
  device::RsaKey key;
  if (device::RsaKey::FromXml(strKeyXml, key) != device::eCryptoResult::Ok || key.SizeBytes() == 0) return std::nullopt;
  std::string strOut;
  for (size_t nAt = 0; nAt < bytes.size(); nAt += key.SizeBytes()) {
    std::vector<uint8_t> block;
    if (key.DecryptBlock(Bytes(bytes.substr(nAt, key.SizeBytes())), block) != device::eCryptoResult::Ok) {
      return std::nullopt;
    }
    strOut += Text(block);
  }
  return strOut;
}

std::string AesEncrypt(std::string_view bytes, const std::string& strKey) {
  std::string strPadded(bytes);
  if (strPadded.size() % 16 != 0) strPadded.resize((strPadded.size() / 16 + 1) * 16, '\0');
  const auto key = SessionKey(strKey);
  std::vector<uint8_t> out;
  device::Aes128CbcEncrypt(key, key, Bytes(strPadded), out);
  return Text(out);
}

std::optional<std::string> AesDecrypt(std::string_view bytes, const std::string& strKey) {
  const auto key = SessionKey(strKey);
  std::vector<uint8_t> out;
  if (device::Aes128CbcDecrypt(key, key, Bytes(bytes), out) != device::eCryptoResult::Ok) return std::nullopt;
  return Text(out);
}

std::string RandomString(int nLength) {
  static device::SeededRandom s_random;
  static std::set<std::string> s_setHandedOut;
  for (;;) {
    std::string str;
    for (int i = 0; i < nLength; ++i)
      str.push_back(static_cast<char>('A' + static_cast<int>(25 * s_random.NextDouble())));
    if (s_setHandedOut.insert(str).second) return str;
  }
}

}  // namespace rpc::codec
