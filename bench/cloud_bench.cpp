// Speed of the embedded cloud database the store saves through: a record written as raw JSON and
// committed to the SQLite file before its completion runs, and a read of one record among many.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cloud/Database.h"

namespace {

constexpr const char* kRecord =
    R"({"ID":"1234567890","TEMPLATE":"ITEM_WEAPON_RACHEL_1","COUNT":"1","LEVEL":12,"SUPER_LEVEL":0,"INVEN_TYPE":1})";

std::string DatabaseFile() {
  return (std::filesystem::temp_directory_path() / ("vorna-cloud-bench-" + std::to_string(::getpid()) + ".db"))
      .string();
}

void RemoveDatabase(const std::string& strFile) {
  for (const char* szSuffix : {"", "-wal", "-shm"}) std::filesystem::remove(strFile + szSuffix);
}

// One record per iteration, each waited for: the cost of one acknowledged save.
void BM_SetRecordCommitted(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/77");
  int64_t nId = 0;
  for (auto _ : state) {
    items.Child(std::to_string(++nId)).SetRawJsonValueAsync(kRecord);
    cloud::WaitIdle();
  }
  state.SetItemsProcessed(state.iterations());
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordCommitted);

// A save of many changed records at once, as the store makes it: queued, then waited for.
void BM_SetRecordBatch(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/78");
  const int nBatch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < nBatch; ++i) items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord);
    cloud::WaitIdle();
  }
  state.SetItemsProcessed(state.iterations() * nBatch);
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordBatch)->Arg(100);

void BM_GetRecordAmongMany(benchmark::State& state) {
  cloud::Open("", "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/79");
  for (int i = 0; i < 5000; ++i) items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord);
  cloud::WaitIdle();
  for (auto _ : state) {
    items.Child("2500").GetValueAsync(
        [](const cloud::stGetResult& result) { benchmark::DoNotOptimize(result.m_bCompleted); });
    cloud::WaitIdle();
  }
  cloud::Shutdown();
}
BENCHMARK(BM_GetRecordAmongMany);

}  // namespace
