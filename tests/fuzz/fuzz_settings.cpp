// The deployment settings file ("NAME=value" lines) on any text: read without a crash, and a
// reset leaves no setting behind.

#include <string>

#include "FuzzSupport.h"
#include "core/VornaString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  (void)VornaString::LoadSettings(fuzz::AsText(pData, nSize));
  VornaString::ResetSettings();
  FUZZ_CHECK(VornaString::CDN_ADDRESS.empty());
  FUZZ_CHECK(VornaString::LoadSettings(""));
  return 0;
}
