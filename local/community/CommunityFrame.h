#pragma once
// The community server's side of the frame both ends speak: one text message holding
// {"PACKET": type as decimal text, "BODY": Base64 of the body's compact JSON}.

#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace community {

struct stCommunityFrame {
  int m_nPacket = 0;
  // The decoded body text, whatever it holds.
  std::string m_strBody;
  // The body when its text is a JSON object, else null.
  json::NodePtr m_Body;
};

// A body text that is not JSON is sent as it is: tests use that to send unreadable bodies.
std::string WriteCommunityFrame(int nPacket, std::string_view strBodyText);
// False for text that is not a JSON object or a "BODY" that is not Base64; a missing "PACKET"
// reads as 0 and a missing "BODY" as an empty one.
bool ReadCommunityFrame(std::string_view strText, stCommunityFrame& frame);

}  // namespace community
