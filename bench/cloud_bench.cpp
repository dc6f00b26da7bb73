// Speed of the embedded cloud database the store saves through: a record written as raw JSON and
// committed to the SQLite file before its completion runs, and a read of one record among many.
// The work runs on the database's worker thread, so every benchmark times the wall clock until the
// last completion has arrived: the benchmarking thread's own time would leave the writes out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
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

// Counts the completions the worker delivers, so the benchmarking thread waits for the acknowledgements.
class Acknowledgements {
 public:
  void Arrived() {
    {
      std::lock_guard lock(m_Mutex);
      ++m_nArrived;
    }
    m_Arrived.notify_all();
  }
  void WaitFor(int64_t nCount) {
    std::unique_lock lock(m_Mutex);
    m_Arrived.wait(lock, [&] { return m_nArrived >= nCount; });
  }

 private:
  std::mutex m_Mutex;
  std::condition_variable m_Arrived;
  int64_t m_nArrived = 0;
};

// One record per iteration, each waited for: the cost of one acknowledged save.
void BM_SetRecordCommitted(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/77");
  Acknowledgements acks;
  int64_t nId = 0;
  for (auto _ : state) {
    items.Child(std::to_string(++nId)).SetRawJsonValueAsync(kRecord, [&](const cloud::stWriteResult&) {
      acks.Arrived();
    });
    acks.WaitFor(nId);
  }
  state.SetItemsProcessed(state.iterations());
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordCommitted)->UseRealTime();

// A save of many changed records at once, as the store makes it: queued, then waited for.
void BM_SetRecordBatch(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/78");
  const int nBatch = static_cast<int>(state.range(0));
  Acknowledgements acks;
  int64_t nSent = 0;
  for (auto _ : state) {
    for (int i = 0; i < nBatch; ++i) {
      items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord, [&](const cloud::stWriteResult&) {
        acks.Arrived();
      });
    }
    acks.WaitFor(nSent += nBatch);
  }
  state.SetItemsProcessed(state.iterations() * nBatch);
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordBatch)->Arg(100)->UseRealTime();

void BM_GetRecordAmongMany(benchmark::State& state) {
  cloud::Open("", "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/79");
  for (int i = 0; i < 5000; ++i) items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord);
  cloud::WaitIdle();
  Acknowledgements acks;
  int64_t nAsked = 0;
  for (auto _ : state) {
    items.Child("2500").GetValueAsync([&](const cloud::stGetResult& result) {
      benchmark::DoNotOptimize(result.m_bCompleted);
      acks.Arrived();
    });
    acks.WaitFor(++nAsked);
  }
  cloud::Shutdown();
}
BENCHMARK(BM_GetRecordAmongMany)->UseRealTime();

}  // namespace
