// The protected credential file on any bytes: it loads without a crash, keeps every line it could
// read when a secret is added, and what it writes loads back to the same secrets.

#include <string>

#include "FuzzSupport.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  fuzz::ClearScratch();
  const std::string strPath = fuzz::ScratchFolder() + "/credentials";
  const std::string_view strInput = fuzz::AsText(pData, nSize);
  FUZZ_CHECK(device::WriteText(strPath, strInput));
  const auto dicRead = device::FileCredentialStore::Parse(strInput);
  {
    device::FileCredentialStore store(strPath);
    for (const auto& [strKey, strSecret] : dicRead) FUZZ_CHECK(store.Get(strKey) == strSecret);
    FUZZ_CHECK(store.Set("fuzz-added", "secret"));
  }
  device::FileCredentialStore again(strPath);
  for (const auto& [strKey, strSecret] : dicRead) {
    if (strKey != "fuzz-added") FUZZ_CHECK(again.Get(strKey) == strSecret);
  }
  FUZZ_CHECK(again.Get("fuzz-added") == std::string("secret"));
  return 0;
}
