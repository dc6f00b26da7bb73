// The offline-progress push as the client reads it for the comeback screen: never a crash, always
// a result with a reward list, and anything ill-typed reads as empty or 0.

#include <cstdint>

#include "FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "stage/OffLineProcessInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is the push body's JSON text (no body when it does not parse).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const json::NodePtr body = json::Parse(fuzz::AsText(pData, nSize)).m_Node;
  const auto pInfo = OffLineProcessInfo::Parse(body);
  FUZZ_CHECK(pInfo != nullptr);
  FUZZ_CHECK(pInfo->ARR_REWARD() && pInfo->ARR_REWARD()->IsArray());
  FUZZ_CHECK(pInfo->IS_VALID() == (pInfo->START_STAGE() > 0 && pInfo->START_STAGE() < pInfo->LIMIT_STAGE()));
  if (!body || !body->IsObject()) FUZZ_CHECK(!pInfo->IS_VALID());
  return 0;
}
