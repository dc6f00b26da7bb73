// The preferences file on any bytes: a damaged file is moved aside whole (nothing lost) and the
// preferences start empty; a file that loads saves to a text that loads back to the same values.

#include <string>

#include "FuzzSupport.h"
#include "platform/device/Files.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  fuzz::ClearScratch();
  const std::string strPath = fuzz::ScratchFolder() + "/preferences.txt";
  const std::string_view strInput = fuzz::AsText(pData, nSize);
  FUZZ_CHECK(device::WriteText(strPath, strInput));
  std::string strSaved;
  {
    device::FilePreferences prefs(strPath);
    if (!device::Exists(strPath)) {
      // Refused: the file went aside as it was, and nothing of it was taken in.
      const auto strAside = device::ReadText(strPath + ".bad");
      FUZZ_CHECK(strAside && *strAside == strInput);
      return 0;
    }
    FUZZ_CHECK(prefs.Save());
    strSaved = device::ReadText(strPath).value_or("");
  }
  // What we wrote loads again, and saving that changes nothing.
  device::FilePreferences again(strPath);
  FUZZ_CHECK(device::Exists(strPath));
  FUZZ_CHECK(again.Save());
  FUZZ_CHECK(device::ReadText(strPath).value_or("") == strSaved);
  return 0;
}
