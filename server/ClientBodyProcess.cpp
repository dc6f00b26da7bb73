#include "server/ClientBodyProcess.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Log.h"

namespace {

ePacketResult _Unreadable(ePacketMessageType eType, const char* pWhy) {
  engine::Log("Unreadable answer to " + GetPacketMessageTypeName(eType) + ": " + pWhy);
  return ePacketResult::INVALID_ANSWER;
}

}  // namespace

void ClientBodyProcess::InitData() {}

ePacketResult ClientBodyProcess::ProcessBody(ePacketMessageType eType, const json::NodePtr& body) {
  if (!body) return ePacketResult::SUCCESS;
  if (!body->IsObject()) return _Unreadable(eType, "the body is not an object");
  const json::NodePtr result = body->Get(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT));
  if (!result) return ePacketResult::SUCCESS;
  if (!result->IsObject()) return _Unreadable(eType, "PACKET_RESULT is not an object");
  const json::NodePtr code = result->Get("RESULT");
  if (!code || !code->IsInt()) return _Unreadable(eType, "PACKET_RESULT has no integer RESULT");
  const int64_t lCode = code->AsLong();
  if (lCode < std::numeric_limits<int32_t>::min() || lCode > std::numeric_limits<int32_t>::max()) {
    return _Unreadable(eType, "RESULT is out of range");
  }
  return static_cast<ePacketResult>(lCode);
}
