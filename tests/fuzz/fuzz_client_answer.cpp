// The client's reading of any answer of any message type: never a crash, the pending completion
// of the type is always called once and dropped (no answer leaves it waiting), the listeners see
// the same outcome, and the outcome follows the shape of the answer: no result section succeeds,
// a body that is not an object fails as unreadable, a well-formed result is passed on unchanged.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  // Anything the answers make the game write goes to the process's scratch folder.
  platform::Services::SetDataFolder(fuzz::ScratchFolder());
  return 0;
}

// The input is the message type as decimal text, a NUL, then the answer's JSON text (no body
// when it does not parse).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  int nType = 0;
  std::from_chars(listPart[0].data(), listPart[0].data() + listPart[0].size(), nType);
  const auto eType = static_cast<ePacketMessageType>(nType);
  const json::NodePtr body = json::Parse(listPart[1]).m_Node;

  // Every input starts from fresh managers: a duplicate login queues a box and stops the timers.
  engine::ResetRuntime();
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  int nCalls = 0;
  int nRaised = 0;
  ePacketResult eCompleted = ePacketResult::SUCCESS;
  ePacketResult eRaised = ePacketResult::SUCCESS;
  pNet->_AddCallBack(eType, [&](ePacketMessageType eSeen, ePacketResult eResult, const json::NodePtr& seenBody) {
    FUZZ_CHECK(eSeen == eType && seenBody == body);
    ++nCalls;
    eCompleted = eResult;
  });
  pNet->PACKET_COMPLETE_CB.Add([&](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    ++nRaised;
    eRaised = eResult;
  });

  pNet->OnReceived(eType, body);

  FUZZ_CHECK(nRaised == 1);
  if (eType == ePacketMessageType::NONE) {
    FUZZ_CHECK(nCalls == 0);
    return 0;
  }
  FUZZ_CHECK(nCalls == 1 && eCompleted == eRaised);
  FUZZ_CHECK(pNet->GetPendingCallBack(eType) == nullptr);

  if (!body) {
    FUZZ_CHECK(eCompleted == ePacketResult::SUCCESS);
    return 0;
  }
  if (!body->IsObject()) {
    FUZZ_CHECK(eCompleted == ePacketResult::INVALID_ANSWER);
    return 0;
  }
  const json::NodePtr result = body->Get("PACKET_RESULT");
  if (!result) {
    FUZZ_CHECK(eCompleted == ePacketResult::SUCCESS);
    return 0;
  }
  const json::NodePtr code = result->IsObject() ? result->Get("RESULT") : nullptr;
  const bool bWellFormed = code && code->IsInt() && code->AsLong() >= std::numeric_limits<int32_t>::min() &&
                           code->AsLong() <= std::numeric_limits<int32_t>::max();
  if (bWellFormed) {
    FUZZ_CHECK(static_cast<int64_t>(eCompleted) == code->AsLong());
  } else {
    FUZZ_CHECK(eCompleted == ePacketResult::INVALID_ANSWER);
  }
  return 0;
}
