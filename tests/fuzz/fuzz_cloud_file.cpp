// The cloud database's file on any bytes: a file that is not a readable database of ours is
// refused and left exactly as it was; one that opens loads, takes a write and keeps it.

#include <string>

#include "FuzzSupport.h"
#include "platform/cloud/SqliteStore.h"
#include "platform/cloud/Tree.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using cloud::detail::SqliteStore;
  fuzz::ClearScratch();
  const std::string strFile = fuzz::ScratchFolder() + "/cloud.db";
  const std::string_view strInput = fuzz::AsText(pData, nSize);
  FUZZ_CHECK(device::WriteText(strFile, strInput));
  SqliteStore store;
  std::string strError;
  const SqliteStore::eOpenResult eResult = store.Open(strFile, strError);
  if (eResult != SqliteStore::eOpenResult::Ok) {
    FUZZ_CHECK(!strError.empty());
    if (eResult == SqliteStore::eOpenResult::Corrupt) FUZZ_CHECK(device::ReadText(strFile).value_or("") == strInput);
    return 0;
  }
  cloud::detail::TreePtr pRoot;
  if (!store.Load(pRoot, strError)) return 0;  // a damaged page found while reading: reported, not a crash
  cloud::detail::TreePtr pLeaf;
  FUZZ_CHECK(cloud::detail::FromJson(json::Node::MakeInt(7), pLeaf, strError));
  const cloud::detail::PathSegments listPath{"fuzz", "kept"};
  if (!store.Write(listPath, pLeaf, strError)) return 0;
  cloud::detail::TreePtr pAfter;
  if (!store.Load(pAfter, strError)) return 0;
  FUZZ_CHECK(cloud::detail::Equal(cloud::detail::Find(pAfter, listPath), pLeaf));
  return 0;
}
