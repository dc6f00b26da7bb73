// Speed of the embedded cloud database the store saves through: a record written as raw JSON and
// committed to the SQLite file before its completion runs, and a read of one record among many.
// The work runs on the database's worker thread, so every benchmark times the wall clock until the
// last completion has arrived: the benchmarking thread's own time would leave the writes out.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cloud/Database.h"
#include "platform/json/Json.h"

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

// A save of 10,000 changed records under one parent, in one batch: one synced transaction. Its
// goal is at most twice BM_BareSqliteBulkInsert of the same rows.
void BM_SaveTenThousandRecords(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/80");
  constexpr int kCount = 10000;
  Acknowledgements acks;
  int64_t nSent = 0;
  int64_t nRound = 0;
  for (auto _ : state) {
    // Every record changed since the last save: its count differs each round.
    state.PauseTiming();
    std::vector<std::string> listRecords;
    listRecords.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      listRecords.push_back(R"({"ID":")" + std::to_string(i) + R"(","TEMPLATE":"ITEM_WEAPON_RACHEL_1","COUNT":")" +
                            std::to_string(++nRound) + R"(","LEVEL":12,"SUPER_LEVEL":0,"INVEN_TYPE":1})");
    }
    state.ResumeTiming();
    {
      cloud::WriteBatch batch;
      // Completions run in order after the one commit: the last one acknowledges the save.
      for (int i = 0; i + 1 < kCount; ++i)
        items.Child(std::to_string(i)).SetRawJsonValueAsync(std::move(listRecords[i]));
      items.Child(std::to_string(kCount - 1))
          .SetRawJsonValueAsync(std::move(listRecords[kCount - 1]),
                                [&](const cloud::stWriteResult&) { acks.Arrived(); });
    }
    acks.WaitFor(++nSent);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SaveTenThousandRecords)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor for the save above: the same leaf rows replaced in one transaction of a bare SQLite
// file with the same journal and sync settings, and nothing else.
void BM_BareSqliteBulkInsert(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  sqlite3* pDb = nullptr;
  sqlite3_open(strFile.c_str(), &pDb);
  sqlite3_exec(pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(pDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(pDb, "CREATE TABLE t (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* pInsert = nullptr;
  sqlite3_prepare_v2(pDb, "INSERT OR REPLACE INTO t (path, value) VALUES (?1, ?2)", -1, &pInsert, nullptr);
  // The leaf rows of the record, as the database stores them.
  std::vector<std::pair<std::string, std::string>> listLeaves;
  const json::NodePtr record = json::Parse(kRecord).m_Node;
  for (const auto& [strKey, value] : record->Members()) listLeaves.emplace_back(strKey, value->ToString());
  constexpr int kCount = 10000;
  for (auto _ : state) {
    sqlite3_exec(pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kCount; ++i) {
      const std::string strRecord = "ITEM_DATA/80/" + std::to_string(i) + "/";
      for (const auto& [strKey, strValue] : listLeaves) {
        const std::string strPath = strRecord + strKey;
        sqlite3_bind_text(pInsert, 1, strPath.data(), static_cast<int>(strPath.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(pInsert, 2, strValue.data(), static_cast<int>(strValue.size()), SQLITE_TRANSIENT);
        sqlite3_step(pInsert);
        sqlite3_reset(pInsert);
      }
    }
    sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  sqlite3_finalize(pInsert);
  sqlite3_close(pDb);
  RemoveDatabase(strFile);
}
BENCHMARK(BM_BareSqliteBulkInsert)->UseRealTime()->Unit(benchmark::kMillisecond);

// One record written beside N others in memory: the cost must stay flat from 10 to 100,000.
void BM_WriteAmongSiblings(benchmark::State& state) {
  cloud::Open("", "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/81");
  const int nSiblings = static_cast<int>(state.range(0));
  {
    cloud::WriteBatch batch;
    for (int i = 0; i < nSiblings; ++i) items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord);
  }
  // A reader held a snapshot of the parent once: the first write copies it, the rest do not.
  items.GetValueAsync([](const cloud::stGetResult&) {});
  cloud::WaitIdle();
  Acknowledgements acks;
  int64_t nSent = 0;
  for (auto _ : state) {
    items.Child(std::to_string(nSent % nSiblings)).SetRawJsonValueAsync(kRecord, [&](const cloud::stWriteResult&) {
      acks.Arrived();
    });
    acks.WaitFor(++nSent);
  }
  cloud::Shutdown();
}
BENCHMARK(BM_WriteAmongSiblings)->Arg(10)->Arg(1000)->Arg(100000)->UseRealTime();

}  // namespace
