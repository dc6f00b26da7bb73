// The content server's asset hash list against the local one, both any text: what comes out
// to download or copy is only ever a safe bundle file name (plus the platform's manifest last).

#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "fakes/FakeDevice.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  platform::Services::SetDevice(std::make_unique<FakeDevice>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 3);
  const bool bStreaming = !listParts[2].empty() && (listParts[2][0] & 1);
  const bool bSameServer = !listParts[2].empty() && (listParts[2][0] & 2);
  int64_t lTotal = -1;
  const auto listUpdate =
      GameDataManager::_GetAssetUpdateList(listParts[0], listParts[1], bStreaming, bSameServer, lTotal);
  // The total is what the progress bar shows: never below zero, never wrapped.
  int64_t lSum = 0;
  for (size_t i = 0; i < listUpdate.size(); ++i) {
    const GameDataManager::stAssetUpdateInfo& info = listUpdate[i];
    FUZZ_CHECK(info.IS_MANIFEST == (i + 1 == listUpdate.size()));
    if (!info.IS_MANIFEST) {
      FUZZ_CHECK(GameDataManager::IsBundleFileName(info.ASSET_BUNDLE_NAME));
      FUZZ_CHECK(info.SIZE >= 0);
      lSum = info.SIZE > std::numeric_limits<int64_t>::max() - lSum ? std::numeric_limits<int64_t>::max()
                                                                    : lSum + info.SIZE;
    }
  }
  FUZZ_CHECK(lTotal == lSum);
  return 0;
}
