#include "local/partner/CommunityToken.h"

#include "platform/json/Json.h"
#include "platform/text/Base64.h"

namespace partner {

std::string MakeCommunityToken(const RsaKey& key, const stCommunityToken& token) {
  json::NodePtr payload = json::Node::MakeObject();
  payload->Set("ID", json::Node::MakeInt(token.m_lUserId));
  payload->Set("EXPIRES", json::Node::MakeInt(token.m_lExpiresTicks));
  const std::string strPayload = payload->ToString();
  const auto signature = key.Sign(strPayload);
  if (!signature) return {};
  return text::Base64Encode(strPayload) + "." + text::Base64Encode(*signature);
}

std::optional<stCommunityToken> ReadCommunityToken(std::string_view strText, const RsaKey& key) {
  if (strText.size() > kMaxCommunityTokenBytes) return std::nullopt;
  const size_t nDot = strText.find('.');
  if (nDot == std::string_view::npos) return std::nullopt;
  std::string strPayload;
  std::string strSignature;
  if (!text::Base64Decode(strText.substr(0, nDot), strPayload) ||
      !text::Base64Decode(strText.substr(nDot + 1), strSignature)) {
    return std::nullopt;
  }
  // Nothing of the payload is read before the signature holds.
  if (!key.Verify(strPayload, strSignature)) return std::nullopt;
  const json::stParseResult parsed = json::Parse(strPayload);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return std::nullopt;
  const json::Node* pId = parsed.m_Node->Find("ID");
  const json::Node* pExpires = parsed.m_Node->Find("EXPIRES");
  if (!pId || !pId->IsInt() || pId->AsLong() < 1 || !pExpires || !pExpires->IsInt()) return std::nullopt;
  return stCommunityToken{pId->AsLong(), pExpires->AsLong()};
}

}  // namespace partner
