// Both ends' readers of a community frame on any text: never a crash, both keep or drop the same
// frames with the same type and body, and a kept frame written again reads back the same.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "local/community/CommunityFrame.h"
#include "server/VirtualServerCommunity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strText = fuzz::AsText(pData, nSize);
  stCommunityPacketData packet;
  community::stCommunityFrame frame;
  const bool bKept = ReadCommunityPacket(strText, packet);
  FUZZ_CHECK(community::ReadCommunityFrame(strText, frame) == bKept);
  if (!bKept) return 0;
  FUZZ_CHECK(static_cast<int>(packet.m_ePacketType) == frame.m_nPacket);
  FUZZ_CHECK((packet.m_BodyData != nullptr) == (frame.m_Body != nullptr));
  FUZZ_CHECK(!packet.m_BodyData || packet.m_BodyData->IsObject());

  stCommunityPacketData again;
  FUZZ_CHECK(ReadCommunityPacket(WriteCommunityPacket(packet.m_ePacketType, packet.m_BodyData), again));
  FUZZ_CHECK(again.m_ePacketType == packet.m_ePacketType);
  // A frame without a readable body is written with an empty one.
  const std::string strBody = packet.m_BodyData ? packet.m_BodyData->ToString() : std::string("{}");
  FUZZ_CHECK(again.m_BodyData && again.m_BodyData->ToString() == strBody);
  return 0;
}
