// The wheel request's answer slot as the client reads it: any text parsed as JSON, then read into
// a wheel entry. Never a crash; an entry read and written out reads back as the same entry.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "shop/RouletteTemplateManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  RouletteInfo info;
  info.Parse(std::string(fuzz::AsText(pData, nSize)));
  const std::string strWritten = info.ToDictionary()->ToString();
  RouletteInfo again;
  again.Parse(strWritten);
  FUZZ_CHECK(again.ToDictionary()->ToString() == strWritten);
  FUZZ_CHECK(again.START_TIME == info.START_TIME && again.END_TIME == info.END_TIME);
  FUZZ_CHECK(again.APPLY_TEMPLATE == info.APPLY_TEMPLATE && again.VALID_DATE == info.VALID_DATE);
  return 0;
}
