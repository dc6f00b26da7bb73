// The game-data file (a JSON object of packed table keys and texts) on any text: a file that is
// not an object changes nothing loaded before; entries that cannot be unpacked are left out and
// every table that loads unpacks. Also the packing itself on any bytes.

#include <string>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// A file with one table, loaded before each input: a refused file must leave it in place.
const std::string& KnownFile() {
  static const std::string s_strFile =
      "{\"" + GameDataManager::PackText("KNOWN") + "\":\"" + GameDataManager::PackText("{\"A\":1}") + "\"}";
  return s_strFile;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strInput = fuzz::AsText(pData, nSize);
  GameDataManager* pData_ = GameDataManager::Instance();
  FUZZ_CHECK(pData_->_LoadData(KnownFile()));
  if (!pData_->_LoadData(strInput)) {
    FUZZ_CHECK(pData_->GetDataCount() == 1 && pData_->GetData("KNOWN") == "{\"A\":1}");
  } else {
    (void)pData_->GetData("KNOWN");
    (void)pData_->GetData("");
  }
  // Unpacking any text fails with a reason or gives text that packs and unpacks to itself.
  std::string strText;
  std::string strError;
  if (GameDataManager::UnpackText(strInput, strText, strError, size_t{1} << 20)) {
    std::string strAgain;
    FUZZ_CHECK(GameDataManager::UnpackText(GameDataManager::PackText(strText), strAgain, strError));
    FUZZ_CHECK(strAgain == strText);
  } else {
    FUZZ_CHECK(!strError.empty() && strText.empty());
  }
  return 0;
}
