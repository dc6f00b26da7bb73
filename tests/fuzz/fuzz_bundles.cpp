// The asset bundle listings and the bundle manifest on any text: refused as a whole or read
// into entries the loader can use.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/assets/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strText = fuzz::AsText(pData, nSize);
  std::string strName;
  std::vector<assets::stAssetEntry> listEntries;
  if (assets::AssetBundleManager::ParseBundle(strText, strName, listEntries)) {
    for (const assets::stAssetEntry& entry : listEntries) FUZZ_CHECK(!entry.m_strName.empty());
  }
  std::vector<std::string> listBundles;
  if (assets::AssetBundleManager::ParseManifest(strText, listBundles)) {
    for (const std::string& strBundle : listBundles) FUZZ_CHECK(!strBundle.empty());
  } else {
    FUZZ_CHECK(listBundles.empty());
  }
  return 0;
}
