/*
 * Packs a packet type and a body text into one JSON message and unpacks it again; the body is JSON
 * inside Base64 inside JSON, so reading takes two parses.
 */
#include "local/community/CommunityFrame.h"

#include "platform/text/Base64.h"

namespace community {

std::string WriteCommunityFrame(int nPacket, std::string_view strBodyText) {
  json::NodePtr frame = json::Node::MakeObject();
  frame->Set("PACKET", json::Node::MakeString(std::to_string(nPacket)));
  frame->Set("BODY", json::Node::MakeString(text::Base64Encode(strBodyText)));
  return frame->ToString();
}

bool ReadCommunityFrame(std::string_view strText, stCommunityFrame& frame) {
  frame = {};
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  if (const json::Node* pPacket = parsed.m_Node->Find("PACKET")) frame.m_nPacket = pPacket->AsInt();
  if (const json::Node* pBody = parsed.m_Node->Find("BODY")) {
    if (!text::Base64Decode(pBody->StringView(), frame.m_strBody)) return false;
  }
  // A body that fails this second parse still returns true with m_Body null, so the caller keeps
  // the packet type and the raw text.
  const json::stParseResult body = json::Parse(frame.m_strBody);
  if (body.Ok() && body.m_Node->IsObject()) frame.m_Body = body.m_Node;
  return true;
}

}  // namespace community
