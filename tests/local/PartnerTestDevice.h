#pragma once
// One device talking to the local partner service the way the game's client does, built on the
// service's own writer and ciphers, for tests that need a second device or hand-made frames.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "local/partner/Cipher.h"
#include "local/partner/Pack.h"
#include "local/partner/PartnerService.h"
#include "platform/text/Base64.h"

inline std::string PartnerForm(const std::string& strFrame) {
  // As the client sends it: Base64, escaped, then escaped again by the form.
  std::string strData = text::Base64Encode(strFrame);
  std::string strOnce;
  for (char c : strData) {
    if (c == '+')
      strOnce += "%2B";
    else if (c == '/')
      strOnce += "%2F";
    else if (c == '=')
      strOnce += "%3D";
    else
      strOnce.push_back(c);
  }
  std::string strTwice;
  for (char c : strOnce) strTwice += c == '%' ? std::string("%25") : std::string(1, c);
  return "Time=1&Data=" + strTwice + "&Sign=1";
}

// One device talking to the service the way the game's client does, built on the service's own
// writer and ciphers: these tests are about the service's side.
class PartnerTestDevice {
 public:
  explicit PartnerTestDevice(partner::PartnerService& service)
      : m_service(service), m_key(*partner::RsaKey::Generate()) {}
  // Devices may share a key pair where a test needs many of them: making one is slow.
  PartnerTestDevice(partner::PartnerService& service, const partner::RsaKey& key)
      : m_service(service), m_key(*partner::RsaKey::FromXml(key.PrivateXml())) {}

  partner::stHttpReply Post(const std::string& strRoute, const std::string& strFrame) {
    partner::stHttpAsk ask{"POST", "/" + strRoute, m_strClientId, true, PartnerForm(strFrame)};
    partner::stHttpReply reply = m_service.Handle(ask);
    if (reply.m_nStatus == 200 && m_strClientId.empty() && reply.m_strBody.size() >= 32) {
      m_strClientId = reply.m_strBody.substr(0, 32);
      reply.m_strBody.erase(0, 32);
    }
    return reply;
  }
  // The answer's payload with its type byte removed; nullopt when it is no frame of that type.
  static std::optional<std::string> Payload(const partner::stHttpReply& reply, uint8_t uType) {
    std::string strBytes;
    if (reply.m_nStatus != 200 || !text::Base64Decode(reply.m_strBody, strBytes) || strBytes.empty() ||
        static_cast<uint8_t>(strBytes.back()) != uType) {
      return std::nullopt;
    }
    strBytes.pop_back();
    return strBytes;
  }

  partner::stPackValue Open() {
    partner::PackWriter writer;
    writer.ArrayHeader(7);
    writer.Str("NONCE1");
    writer.Int(1);
    writer.Str(m_key.PublicXml());
    writer.Nil();
    writer.Nil();
    writer.Nil();
    writer.Timestamp(-62135596800, 0);
    const auto payload = Payload(Post("rpc_open_connection", writer.Bytes()), 7);
    partner::stPackValue message;
    std::string strError;
    if (!payload) return message;
    const auto strPlain = m_key.DecryptBlocks(*payload);
    if (strPlain) partner::Unpack(*strPlain, message, strError);
    if (message.m_listItems.size() == 7) {
      m_strSecret = message.m_listItems[3].m_strValue;
      m_strChallenge = message.m_listItems[4].m_strValue;
    }
    return message;
  }
  // The verification text the service answers with, or nullopt.
  std::optional<std::string> Verify(const std::string& strEcho) {
    partner::PackWriter writer;
    writer.ArrayHeader(7);
    writer.Str("NONCE2");
    writer.Int(2);
    writer.Nil();
    writer.Nil();
    writer.Str(strEcho);
    writer.Nil();
    writer.Timestamp(-62135596800, 0);
    const auto payload = Payload(Post("rpc_verify_signed", partner::SessionEncrypt(writer.Bytes(), m_strSecret)), 8);
    if (!payload) return std::nullopt;
    partner::stPackValue message;
    std::string strError;
    const auto strPlain = partner::SessionDecrypt(*payload, m_strSecret);
    if (!strPlain || !partner::Unpack(*strPlain, message, strError) || message.m_listItems.size() < 5) {
      return std::nullopt;
    }
    return message.m_listItems[4].m_strValue;
  }
  bool Connect(const std::string& strVerification) {
    return !Open().m_listItems.empty() && Verify(m_strChallenge) == strVerification;
  }

  struct stAnswer {
    int m_nStatus = 0;
    bool m_bSuccess = false;
    std::string m_strPhrase;
    std::string m_strType;
    partner::stPackValue m_result;
    std::string m_strNonce;
    int64_t m_lAck = 0;
    int64_t m_lCode = 0;
  };
  // Parameters as (name, text) pairs, or a prepared map value.
  stAnswer Call(const std::string& strClass, const std::string& strMethod,
                const std::vector<std::pair<std::string, std::string>>& listParams) {
    partner::PackWriter params;
    params.MapHeader(static_cast<uint32_t>(listParams.size()));
    for (const auto& [k, v] : listParams) {
      params.Str(k);
      params.Str(v);
    }
    return CallRaw(strClass, strMethod, params.Bytes());
  }
  stAnswer CallRaw(const std::string& strClass, const std::string& strMethod, const std::string& strParams) {
    partner::PackWriter writer;
    writer.ArrayHeader(6);
    writer.Str(strClass);
    writer.Str(strMethod);
    writer.Raw(strParams);
    writer.Str("NONCE" + std::to_string(++m_nCalls));
    writer.Int(40 + m_nCalls);
    writer.Nil();
    const partner::stHttpReply reply = Post("rpc_call", partner::SessionEncrypt(writer.Bytes(), m_strSecret));
    stAnswer answer;
    answer.m_nStatus = reply.m_nStatus;
    const auto payload = Payload(reply, 6);
    if (!payload) return answer;
    partner::stPackValue message;
    std::string strError;
    const auto strPlain = partner::SessionDecrypt(*payload, m_strSecret);
    EXPECT_TRUE(strPlain && partner::Unpack(*strPlain, message, strError)) << strError;
    EXPECT_EQ(message.m_listItems.size(), 10u);
    if (message.m_listItems.size() != 10) return answer;
    answer.m_bSuccess = message.m_listItems[0].m_bValue;
    answer.m_strPhrase = message.m_listItems[1].m_strValue;
    answer.m_strType = message.m_listItems[2].m_strValue;
    if (message.m_listItems[3].m_eKind == partner::stPackValue::eKind::eBin) {
      partner::Unpack(message.m_listItems[3].m_strValue, answer.m_result, strError);
    }
    answer.m_strNonce = message.m_listItems[4].m_strValue;
    answer.m_lAck = message.m_listItems[5].m_lValue;
    answer.m_lCode = message.m_listItems[9].m_lValue;
    return answer;
  }

  std::string m_strClientId;
  std::string m_strSecret;
  std::string m_strChallenge;

 private:
  partner::PartnerService& m_service;
  partner::RsaKey m_key;
  int m_nCalls = 0;
};
