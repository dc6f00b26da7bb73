// The cloud database's stored rows on any (path, value) pairs, as a damaged or foreign file may
// hold them: unreadable rows are skipped, and the tree read from the rest is written and read
// back to itself (after the writer's one rounding of doubles to 15 digits).

#include <sqlite3.h>

#include <string>

#include "FuzzSupport.h"
#include "platform/cloud/SqliteStore.h"
#include "platform/cloud/Tree.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

using cloud::detail::SqliteStore;
using cloud::detail::TreePtr;

TreePtr LoadFrom(const std::string& strFile) {
  SqliteStore store;
  std::string strError;
  FUZZ_CHECK(store.Open(strFile, strError) == SqliteStore::eOpenResult::Ok);
  TreePtr pRoot;
  FUZZ_CHECK(store.Load(pRoot, strError));
  return pRoot;
}

TreePtr WriteAndLoad(const TreePtr& pRoot, const std::string& strFile) {
  {
    SqliteStore store;
    std::string strError;
    FUZZ_CHECK(store.Open(strFile, strError) == SqliteStore::eOpenResult::Ok);
    FUZZ_CHECK(store.Write({}, pRoot, strError));
  }
  return LoadFrom(strFile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  fuzz::ClearScratch();
  const std::string strFile = fuzz::ScratchFolder() + "/rows.db";
  {
    SqliteStore store;  // makes the file with our table
    std::string strError;
    FUZZ_CHECK(store.Open(strFile, strError) == SqliteStore::eOpenResult::Ok);
  }
  sqlite3* pDb = nullptr;
  FUZZ_CHECK(sqlite3_open(strFile.c_str(), &pDb) == SQLITE_OK);
  sqlite3_stmt* pInsert = nullptr;
  FUZZ_CHECK(sqlite3_prepare_v2(pDb, "INSERT OR REPLACE INTO cloud_nodes (path, value) VALUES (?1, ?2)", -1, &pInsert,
                                nullptr) == SQLITE_OK);
  const auto listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 64);
  for (size_t i = 0; i + 1 < listParts.size(); i += 2) {
    if (listParts[i].empty() && listParts[i + 1].empty()) continue;
    // An empty view may have no data pointer, which would bind NULL instead of "".
    for (int nColumn = 1; nColumn <= 2; ++nColumn) {
      const std::string_view str = listParts[i + static_cast<size_t>(nColumn) - 1];
      sqlite3_bind_text(pInsert, nColumn, str.empty() ? "" : str.data(), static_cast<int>(str.size()),
                        SQLITE_TRANSIENT);
    }
    FUZZ_CHECK(sqlite3_step(pInsert) == SQLITE_DONE);
    sqlite3_reset(pInsert);
  }
  sqlite3_finalize(pInsert);
  sqlite3_close(pDb);

  const TreePtr pFirst = LoadFrom(strFile);
  const TreePtr pSecond = WriteAndLoad(pFirst, fuzz::ScratchFolder() + "/second.db");
  const TreePtr pThird = WriteAndLoad(pSecond, fuzz::ScratchFolder() + "/third.db");
  FUZZ_CHECK(cloud::detail::Equal(pSecond, pThird));
  // A snapshot's JSON text reads back.
  if (pFirst) FUZZ_CHECK(json::Parse(cloud::detail::ToJson(pFirst)->ToString()).Ok());
  return 0;
}
