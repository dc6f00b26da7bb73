// The cloud database's file on any bytes: a file that is not a readable database of ours is
// refused and left exactly as it was; one that opens takes a write and a removal, and both are
// there after the database is opened again. Opened so that damage is refused, any damage closes
// the database, leaves the file's bytes as they were and acknowledges no write.

#include <future>
#include <string>

#include "FuzzSupport.h"
#include "platform/cloud/Database.h"
#include "platform/cloud/SqliteStore.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"

namespace {

cloud::stWriteResult Write(const cloud::DatabaseReference& ref, const char* szJson) {
  std::promise<cloud::stWriteResult> done;
  ref.SetRawJsonValueAsync(szJson, [&done](const cloud::stWriteResult& result) { done.set_value(result); });
  return done.get_future().get();
}

cloud::DataSnapshot Read(const cloud::DatabaseReference& ref) {
  std::promise<cloud::DataSnapshot> done;
  ref.GetValueAsync([&done](const cloud::stGetResult& result) { done.set_value(result.m_Snapshot); });
  return done.get_future().get();
}

// The path of the first leaf under the root, "" when the tree is empty.
std::string FirstLeaf(const cloud::DataSnapshot& root) {
  std::string strPath;
  cloud::DataSnapshot node = root;
  for (;;) {
    const auto listChildren = node.Children();
    if (listChildren.empty()) return strPath;
    node = listChildren.front();
    strPath += (strPath.empty() ? "" : "/") + node.Key();
  }
}

}  // namespace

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
  {
    SqliteStore store;
    std::string strError;
    const SqliteStore::eOpenResult eResult = store.Open(strFile, strError);
    if (eResult != SqliteStore::eOpenResult::Ok) FUZZ_CHECK(!strError.empty());
    if (eResult == SqliteStore::eOpenResult::Failed) return 0;
    if (eResult == SqliteStore::eOpenResult::Corrupt) {
      FUZZ_CHECK(device::ReadText(strFile).value_or("") == strInput);
      store.Close();
      FUZZ_CHECK(cloud::Open(strFile, "", cloud::eDamagedFile::Refuse).IsClosed());
      FUZZ_CHECK(!Write(cloud::Database::DefaultInstance().GetReference("fuzz/kept"), "7").m_bCompleted);
      cloud::Shutdown();
      FUZZ_CHECK(device::ReadText(strFile).value_or("") == strInput);
      return 0;
    }
  }
  FUZZ_CHECK(device::WriteText(strFile, strInput));  // as it was before the probe opened it

  cloud::Database& db = cloud::Database::DefaultInstance();
  // Rows the tree cannot hold refuse the file as well, and then nothing is acknowledged.
  if (cloud::Open(strFile, "", cloud::eDamagedFile::Refuse).IsClosed()) {
    FUZZ_CHECK(!Write(db.GetReference("fuzz/kept"), "7").m_bCompleted);
  }
  cloud::Shutdown();
  FUZZ_CHECK(device::WriteText(strFile, strInput));

  const bool bClosed = cloud::Open(strFile, "").IsClosed();
  const std::string strRemoved = FirstLeaf(Read(db.RootReference()));
  const bool bRemoved = !strRemoved.empty() && Write(db.GetReference(strRemoved), "null").m_bCompleted;
  const bool bWritten = Write(db.GetReference("fuzz/kept"), "7").m_bCompleted;
  cloud::Shutdown();
  if (bClosed) {
    FUZZ_CHECK(!bWritten);
    return 0;
  }

  FUZZ_CHECK(!cloud::Open(strFile, "").IsClosed());
  if (bWritten) FUZZ_CHECK(Read(db.GetReference("fuzz/kept")).GetRawJsonValue() == "7");
  if (bRemoved && strRemoved != "fuzz" && strRemoved.rfind("fuzz/", 0) != 0)
    FUZZ_CHECK(!Read(db.GetReference(strRemoved)).Exists());
  cloud::Shutdown();
  return 0;
}
