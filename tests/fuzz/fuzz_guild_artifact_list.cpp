// Another guild's artifact list as the community server answers it: any text read as the answer
// body. Never a crash; every record read has come from an object entry of the list.

#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "guild/GuildArtifactInstanceData.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const json::stParseResult parsed = json::Parse(fuzz::AsText(pData, nSize));
  const auto listRecord = GuildArtifactInstanceData::ReadList(parsed.m_Node);
  const json::NodePtr arrList =
      parsed.m_Node && parsed.m_Node->IsObject() ? parsed.m_Node->Get(GuildArtifactInstanceData::kListKey) : nullptr;
  FUZZ_CHECK(listRecord.size() <= (arrList && arrList->IsArray() ? arrList->Size() : 0));
  return 0;
}
