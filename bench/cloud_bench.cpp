// Speed of the embedded cloud database the store saves through: a record handed over as the store
// hands it and committed to the SQLite file before its completion runs, a save of many records in
// one transaction (each paired with a bare SQLite file doing the same rows' work), a read of one
// record among many, and a leaderboard's ordered, limited query. The same writes and save on the
// PostgreSQL backend (paired with bare libpq), and the time from a commit to the event in another
// process, run where a throw-away PostgreSQL server can be started here.
// The work runs on the database's worker thread, so every benchmark times the wall clock until the
// last completion has arrived: the benchmarking thread's own time would leave the writes out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PairedRuns.h"
#include "platform/cloud/Database.h"
#include "platform/cloud/SqliteStore.h"
#include "platform/json/Json.h"
#include "support/PostgresServer.h"

namespace {

namespace detail = cloud::detail;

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

// One record per iteration on the open database, each waited for, then the database shut.
void SetRecordsOneByOne(benchmark::State& state) {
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
}

// One record per iteration, each waited for: the cost of one acknowledged save.
void BM_SetRecordCommitted(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  SetRecordsOneByOne(state);
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordCommitted)->UseRealTime();

// A save of many changed records at once, as the store makes it: one batch, then waited for.
void BM_SetRecordBatch(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/78");
  const int nBatch = static_cast<int>(state.range(0));
  Acknowledgements acks;
  int64_t nSent = 0;
  for (auto _ : state) {
    {
      cloud::WriteBatch batch;
      for (int i = 0; i < nBatch; ++i) {
        items.Child(std::to_string(i)).SetRawJsonValueAsync(kRecord, [&](const cloud::stWriteResult&) {
          acks.Arrived();
        });
      }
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

constexpr int kSaveCount = 10000;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU time of the whole process (the database's worker included).
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A record as the store's records make it: a fresh tree, lCount the field a re-save changes.
json::NodePtr MakeRecord(int nId, int64_t lCount) {
  json::NodePtr record = json::Node::MakeObject();
  record->Set("ID", json::Node::MakeString(std::to_string(nId)));
  record->Set("TEMPLATE", json::Node::MakeString("ITEM_WEAPON_RACHEL_1"));
  record->Set("COUNT", json::Node::MakeString(std::to_string(lCount)));
  record->Set("LEVEL", json::Node::MakeInt(12));
  record->Set("SUPER_LEVEL", json::Node::MakeInt(0));
  record->Set("INVEN_TYPE", json::Node::MakeInt(1));
  return record;
}

// What the store hands the database for one record.
void SendRecord(const cloud::DatabaseReference& ref, const json::NodePtr& record, cloud::WriteCallback onDone = {}) {
  ref.SetJsonValueAsync(record, std::move(onDone));
}

// The floor: a bare SQLite file with the database's table, journal and sync settings, and nothing
// else, written one leaf row at a time.
class BareFile {
 public:
  explicit BareFile(std::string strFile) : m_strFile(std::move(strFile)) {
    RemoveDatabase(m_strFile);
    sqlite3_open(m_strFile.c_str(), &m_pDb);
    sqlite3_exec(m_pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_pDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_pDb, "CREATE TABLE t (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_prepare_v2(m_pDb, "INSERT OR REPLACE INTO t (path, value) VALUES (?1, ?2)", -1, &m_pInsert, nullptr);
  }
  ~BareFile() {
    sqlite3_finalize(m_pInsert);
    sqlite3_close(m_pDb);
    RemoveDatabase(m_strFile);
  }
  BareFile(const BareFile&) = delete;
  BareFile& operator=(const BareFile&) = delete;

  void Begin() { sqlite3_exec(m_pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
  void Commit() { sqlite3_exec(m_pDb, "COMMIT", nullptr, nullptr, nullptr); }
  void Clear() { sqlite3_exec(m_pDb, "DELETE FROM t", nullptr, nullptr, nullptr); }
  void Put(const std::string& strPath, const std::string& strValue) {
    sqlite3_bind_text(m_pInsert, 1, strPath.data(), static_cast<int>(strPath.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_pInsert, 2, strValue.data(), static_cast<int>(strValue.size()), SQLITE_TRANSIENT);
    sqlite3_step(m_pInsert);
    sqlite3_reset(m_pInsert);
  }
  // Every leaf row of the record under strRecordPath ("a/b/"), as the database stores them.
  void PutRecord(const std::string& strRecordPath, const json::NodePtr& record) {
    for (const auto& [strKey, value] : record->Members()) Put(strRecordPath + strKey, value->ToString());
  }

 private:
  std::string m_strFile;
  sqlite3* m_pDb = nullptr;
  sqlite3_stmt* m_pInsert = nullptr;
};

std::string BareFileName(const std::string& strDatabaseFile) { return strDatabaseFile + ".bare"; }

// The store's save of kSaveCount records, in one batch, waited for: seconds.
double TimeSave(const cloud::DatabaseReference& items, const std::vector<json::NodePtr>& listRecords,
                Acknowledgements& acks, int64_t& nSaves) {
  const auto start = std::chrono::steady_clock::now();
  {
    cloud::WriteBatch batch;
    // Completions run in order after the one commit: the last one acknowledges the save.
    for (int i = 0; i + 1 < kSaveCount; ++i) SendRecord(items.Child(std::to_string(i)), listRecords[i]);
    SendRecord(items.Child(std::to_string(kSaveCount - 1)), listRecords[kSaveCount - 1],
               [&](const cloud::stWriteResult&) { acks.Arrived(); });
  }
  acks.WaitFor(++nSaves);
  return Seconds(start);
}

// One pair: the measured path and its floor, first in the order the pairs alternate.
template <class Measured, class Floor>
void TimePair(benchmark::State& state, PairedRuns& pairs, Measured fnMeasured, Floor fnFloor) {
  double dMeasured = 0;
  double dFloor = 0;
  if (pairs.MeasuredFirst()) {
    dMeasured = fnMeasured();
    dFloor = fnFloor();
  } else {
    dFloor = fnFloor();
    dMeasured = fnMeasured();
  }
  pairs.Add(state, dMeasured, dFloor);
}

std::vector<json::NodePtr> MakeRecords(int64_t lCount) {
  std::vector<json::NodePtr> listRecords;
  listRecords.reserve(kSaveCount);
  for (int i = 0; i < kSaveCount; ++i) listRecords.push_back(MakeRecord(i, lCount));
  return listRecords;
}

// A first save of 10,000 records under one parent, in one batch: one synced transaction of
// 60,000 new leaf rows. Paired with the same rows inserted into a bare SQLite file in one
// transaction; the goal is a ratio of at most 2 in every pair.
void BM_SaveTenThousandRecords(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  BareFile bare(BareFileName(strFile));
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/80");
  Acknowledgements acks;
  int64_t nSaves = 0;
  PairedRuns pairs;
  for (auto _ : state) {
    const std::vector<json::NodePtr> listRecords = MakeRecords(1);
    auto floor = [&] {
      const auto start = std::chrono::steady_clock::now();
      bare.Begin();
      for (int i = 0; i < kSaveCount; ++i) bare.PutRecord("ITEM_DATA/80/" + std::to_string(i) + "/", listRecords[i]);
      bare.Commit();
      return Seconds(start);
    };
    TimePair(
        state, pairs, [&] { return TimeSave(items, listRecords, acks, nSaves); }, floor);
    // Both start the next pair empty.
    items.RemoveValueAsync();
    cloud::WaitIdle();
    bare.Clear();
  }
  pairs.Report(state, 1e3, "ms");
  state.SetItemsProcessed(state.iterations() * kSaveCount);
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SaveTenThousandRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

// The next save of the same 10,000 records, each with one field changed: one synced transaction.
// Paired with the changed rows (one per record) rewritten in a bare SQLite file holding the same
// rows; the goal is a ratio of at most 2.
void BM_ResaveTenThousandRecords(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  BareFile bare(BareFileName(strFile));
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/80");
  Acknowledgements acks;
  int64_t nSaves = 0;
  int64_t lRound = 1;
  {
    const std::vector<json::NodePtr> listRecords = MakeRecords(lRound);
    TimeSave(items, listRecords, acks, nSaves);
    bare.Begin();
    for (int i = 0; i < kSaveCount; ++i) bare.PutRecord("ITEM_DATA/80/" + std::to_string(i) + "/", listRecords[i]);
    bare.Commit();
  }
  PairedRuns pairs;
  for (auto _ : state) {
    const std::vector<json::NodePtr> listRecords = MakeRecords(++lRound);
    auto floor = [&] {
      const auto start = std::chrono::steady_clock::now();
      bare.Begin();
      for (int i = 0; i < kSaveCount; ++i) {
        bare.Put("ITEM_DATA/80/" + std::to_string(i) + "/COUNT", listRecords[i]->Get("COUNT")->ToString());
      }
      bare.Commit();
      return Seconds(start);
    };
    TimePair(
        state, pairs, [&] { return TimeSave(items, listRecords, acks, nSaves); }, floor);
  }
  pairs.Report(state, 1e3, "ms");
  state.SetItemsProcessed(state.iterations() * kSaveCount);
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_ResaveTenThousandRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

// One acknowledged write of a new record on a file in memory (tmpfs), where the sync costs next
// to nothing and what is left is the database's own work: the process's CPU time per write,
// paired with one bare SQLite transaction inserting the same leaf rows. Goal: a ratio of at most 1.5.
void BM_SetRecordCommittedCpu(benchmark::State& state) {
  constexpr int kWrites = 200;  // per block, so the CPU clock's resolution does not matter
  const std::filesystem::path shm("/dev/shm");
  std::error_code ec;
  const bool bShm = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0;
  const std::string strFile =
      ((bShm ? shm : std::filesystem::temp_directory_path()) / ("vorna-cloud-bench-" + std::to_string(::getpid())))
          .string();
  RemoveDatabase(strFile);
  cloud::Open(strFile, "");
  BareFile bare(BareFileName(strFile));
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/82");
  Acknowledgements acks;
  int64_t nAcked = 0;
  int nNextId = 0;
  PairedRuns pairs;
  for (auto _ : state) {
    std::vector<json::NodePtr> listRecords;
    for (int i = 0; i < kWrites; ++i) listRecords.push_back(MakeRecord(nNextId + i, 1));
    auto measured = [&] {
      const double dStart = ProcessCpuSeconds();
      for (int i = 0; i < kWrites; ++i) {
        SendRecord(items.Child(std::to_string(nNextId + i)), listRecords[i],
                   [&](const cloud::stWriteResult&) { acks.Arrived(); });
        acks.WaitFor(++nAcked);
      }
      return (ProcessCpuSeconds() - dStart) / kWrites;
    };
    auto floor = [&] {
      const double dStart = ProcessCpuSeconds();
      for (int i = 0; i < kWrites; ++i) {
        bare.Begin();
        bare.PutRecord("ITEM_DATA/82/" + std::to_string(nNextId + i) + "/", listRecords[i]);
        bare.Commit();
      }
      return (ProcessCpuSeconds() - dStart) / kWrites;
    };
    TimePair(state, pairs, measured, floor);
    nNextId += kWrites;
  }
  pairs.Report(state, 1e6, "us");
  state.SetItemsProcessed(state.iterations());
  cloud::Shutdown();
  RemoveDatabase(strFile);
}
BENCHMARK(BM_SetRecordCommittedCpu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(41);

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

// A leaderboard's top list: "last 100 by child" over N rows of the embedded backend, each query
// waited for, with one row's score changed before each. The board's index, made at the first
// query and kept by the writes, is read for the hundred held: no pass over all N rows and no sort
// of them, so the cost stays nearly flat from 1,000 to 100,000 rows.
void BM_LastHundredByChild(benchmark::State& state) {
  cloud::Open("", "");
  const cloud::DatabaseReference board =
      cloud::Database::DefaultInstance().GetReference("COMMUNITY/RANKING/MAX_STAGE/2026_7");
  const int nRows = static_cast<int>(state.range(0));
  {
    cloud::WriteBatch batch;
    for (int i = 0; i < nRows; ++i) {
      // Scores in no order of the keys, some of them tied.
      const int64_t lScore = (static_cast<int64_t>(i) * 7919) % (nRows / 2 + 1);
      board.Child(std::to_string(100000 + i))
          .SetRawJsonValueAsync(R"({"NICK":"Player)" + std::to_string(i) + R"(","STAGE_SCORE":)" +
                                std::to_string(lScore) + R"(,"DATA":"{\"LEVEL\":12,\"PORTRAIT\":\"P_1\"}"})");
    }
  }
  cloud::WaitIdle();
  const cloud::Query query = board.OrderByChild("STAGE_SCORE").LimitToLast(100);
  Acknowledgements acks;
  int64_t nAsked = 0;
  size_t nHeld = 0;
  // The first query of a board makes its index: reported apart, as the game makes it once a run.
  const auto first = std::chrono::steady_clock::now();
  query.GetValueAsync([&](const cloud::stGetResult&) { acks.Arrived(); });
  acks.WaitFor(++nAsked);
  state.counters["first_query_us"] = Seconds(first) * 1e6;
  std::vector<double> listNanos;
  for (auto _ : state) {
    // The board lives: a row's score changes before each read, as the stage clears write them.
    state.PauseTiming();
    board.Child(std::to_string(100000 + (nAsked * 7) % nRows)).Child("STAGE_SCORE").SetValueAsync(nAsked % nRows);
    cloud::WaitIdle();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    query.GetValueAsync([&](const cloud::stGetResult& result) {
      nHeld = result.m_Snapshot.Children().size();
      acks.Arrived();
    });
    acks.WaitFor(++nAsked);
    listNanos.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  if (nHeld != 100) state.SkipWithError("the query did not hold 100 rows");
  if (!listNanos.empty()) {
    std::sort(listNanos.begin(), listNanos.end());
    const double dMedian = listNanos[listNanos.size() / 2];
    state.counters["median_us"] = dMedian / 1e3;
    state.counters["p99_us"] = listNanos[std::min(listNanos.size() - 1, listNanos.size() * 99 / 100)] / 1e3;
    state.counters["median_ns_per_row"] = dMedian / nRows;
  }
  cloud::Shutdown();
}
BENCHMARK(BM_LastHundredByChild)->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Opening a database file of about 100 MB (about 1.2 million leaf rows) as a start does: the
// file's checks, the schema check, the journal settings and reading every row into the tree. The
// counters split it into the open and the read that follows; the checks' share is what the open
// costs beyond the read. Goal for the checks: at most 150 ms.
void BM_OpenHundredMegabyteFile(benchmark::State& state) {
  const std::string strFile = DatabaseFile();
  RemoveDatabase(strFile);
  {
    detail::SqliteStore store;
    std::string strError;
    store.Open(strFile, strError);
  }
  {
    sqlite3* pDb = nullptr;
    sqlite3_open(strFile.c_str(), &pDb);
    sqlite3_exec(pDb, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* pInsert = nullptr;
    sqlite3_prepare_v2(pDb, "INSERT INTO cloud_nodes (path, value) VALUES (?1, ?2)", -1, &pInsert, nullptr);
    const std::string strValue = "\"ITEM_WEAPON_RACHEL_1_WITH_A_LONGER_TEMPLATE_NAME\"";
    for (int i = 0; i < 1200000; ++i) {
      const std::string strPath = "ITEM_DATA/80/" + std::to_string(i / 6) + "/FIELD_" + std::to_string(i % 6);
      sqlite3_bind_text(pInsert, 1, strPath.data(), static_cast<int>(strPath.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(pInsert, 2, strValue.data(), static_cast<int>(strValue.size()), SQLITE_TRANSIENT);
      sqlite3_step(pInsert);
      sqlite3_reset(pInsert);
    }
    sqlite3_finalize(pInsert);
    sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(pDb, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(pDb);
  }
  double dOpen = 0;
  double dLoad = 0;
  for (auto _ : state) {
    detail::SqliteStore store;
    std::string strError;
    const auto start = std::chrono::steady_clock::now();
    if (store.Open(strFile, strError) != detail::SqliteStore::eOpenResult::Ok) state.SkipWithError(strError.c_str());
    const auto opened = std::chrono::steady_clock::now();
    detail::TreePtr pRoot;
    size_t nUntaken = 0;
    if (!store.Load(pRoot, strError, &nUntaken) || nUntaken != 0) state.SkipWithError(strError.c_str());
    dOpen += std::chrono::duration<double, std::milli>(opened - start).count();
    dLoad += Seconds(opened) * 1e3;
    state.PauseTiming();
    pRoot = nullptr;
    state.ResumeTiming();
  }
  state.counters["open_ms"] = dOpen / static_cast<double>(state.iterations());
  state.counters["load_ms"] = dLoad / static_cast<double>(state.iterations());
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(strFile)) / (1 << 20);
  RemoveDatabase(strFile);
}
BENCHMARK(BM_OpenHundredMegabyteFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- The PostgreSQL backend, on a throw-away server (skipped where none can be started).

// The server, its database emptied; nullptr with the benchmark skipped when there is none.
PostgresServer* EmptyServer(benchmark::State& state) {
  std::string strSkip;
  PostgresServer* pServer = PostgresServer::Shared(strSkip);
  if (!pServer) {
    state.SkipWithError(strSkip.c_str());
    return nullptr;
  }
  if (!pServer->EmptyDatabase()) {
    state.SkipWithError("the benchmark database cannot be emptied");
    return nullptr;
  }
  return pServer;
}

bool OpenOn(benchmark::State& state, const PostgresServer& server) {
  const cloud::stOpenReport report = cloud::OpenServer(server.Connection(), server.Password(), "");
  if (report.m_eState == cloud::eOpenState::Ready) return true;
  state.SkipWithError(report.m_strProblem.c_str());
  return false;
}

// One record per iteration, each committed on the server before the next: acknowledged writes a second.
void BM_ServerSetRecordCommitted(benchmark::State& state) {
  PostgresServer* pServer = EmptyServer(state);
  if (!pServer || !OpenOn(state, *pServer)) return;
  SetRecordsOneByOne(state);
}
BENCHMARK(BM_ServerSetRecordCommitted)->UseRealTime();

// The floor: bare libpq on a table of the backend's shape (path, JSON value, version), the same
// leaf rows inserted in one transaction by one statement over a JSON object of them.
class BareServer {
 public:
  explicit BareServer(const PostgresServer& server) {
    const std::string strPort = std::to_string(server.Port());
    const char* aKeys[] = {"host", "port", "user", "password", "dbname", nullptr};
    const char* aValues[] = {"127.0.0.1", strPort.c_str(), PostgresServer::kUser, server.Password().c_str(),
                             "cloud",     nullptr};
    m_pConn = PQconnectdbParams(aKeys, aValues, 0);
    m_bOk = PQstatus(m_pConn) == CONNECTION_OK &&
            Exec(
                "CREATE TABLE bare_rows (path text COLLATE \"C\" PRIMARY KEY, value json NOT NULL, version bigint "
                "NOT NULL)");
  }
  ~BareServer() {
    Exec("DROP TABLE IF EXISTS bare_rows");
    PQfinish(m_pConn);
  }
  BareServer(const BareServer&) = delete;
  BareServer& operator=(const BareServer&) = delete;

  bool Ok() const { return m_bOk; }
  bool Exec(const char* szSql, const std::string& strParam = {}) {
    const char* aParams[] = {strParam.c_str()};
    PGresult* pResult = PQexecParams(m_pConn, szSql, strParam.empty() ? 0 : 1, nullptr, aParams, nullptr, nullptr, 0);
    const ExecStatusType eStatus = PQresultStatus(pResult);
    PQclear(pResult);
    return eStatus == PGRES_COMMAND_OK || eStatus == PGRES_TUPLES_OK;
  }
  // The records' leaf rows, {"path": value, ...}, in one transaction.
  bool Insert(const std::string& strRows) {
    return Exec("BEGIN") &&
           Exec("INSERT INTO bare_rows (path, value, version) SELECT key, value, 1 FROM json_each($1::json)",
                strRows) &&
           Exec("COMMIT");
  }

 private:
  pg_conn* m_pConn = nullptr;
  bool m_bOk = false;
};

std::string LeafRowsObject(const std::string& strParent, const std::vector<json::NodePtr>& listRecords) {
  std::string strRows = "{";
  for (int i = 0; i < kSaveCount; ++i) {
    for (const auto& [strKey, value] : listRecords[i]->Members()) {
      if (strRows.size() > 1) strRows += ',';
      strRows += '"' + strParent + std::to_string(i) + "/" + strKey + "\":" + value->ToString();
    }
  }
  return strRows + "}";
}

// A first save of 10,000 records in one batch on the server, paired with bare libpq inserting the
// same 60,000 leaf rows in one transaction: the goal is a ratio of at most 2. The embedded
// backend's time for the same save is measured once beside it (embedded_ms).
void BM_ServerSaveTenThousandRecords(benchmark::State& state) {
  PostgresServer* pServer = EmptyServer(state);
  if (!pServer) return;
  Acknowledgements acks;
  int64_t nSaves = 0;
  {
    const std::string strFile = DatabaseFile();
    RemoveDatabase(strFile);
    cloud::Open(strFile, "");
    const std::vector<json::NodePtr> listRecords = MakeRecords(1);
    state.counters["embedded_ms"] =
        TimeSave(cloud::Database::DefaultInstance().GetReference("ITEM_DATA/80"), listRecords, acks, nSaves) * 1e3;
    cloud::Shutdown();
    RemoveDatabase(strFile);
  }
  if (!OpenOn(state, *pServer)) return;
  BareServer bare(*pServer);
  if (!bare.Ok()) {
    state.SkipWithError("the bare libpq table cannot be made");
    cloud::Shutdown();
    return;
  }
  const cloud::DatabaseReference items = cloud::Database::DefaultInstance().GetReference("ITEM_DATA/80");
  PairedRuns pairs;
  for (auto _ : state) {
    const std::vector<json::NodePtr> listRecords = MakeRecords(1);
    auto floor = [&] {
      const auto start = std::chrono::steady_clock::now();
      if (!bare.Insert(LeafRowsObject("ITEM_DATA/80/", listRecords))) state.SkipWithError("the bare insert failed");
      return Seconds(start);
    };
    TimePair(
        state, pairs, [&] { return TimeSave(items, listRecords, acks, nSaves); }, floor);
    // Both start the next pair empty.
    items.RemoveValueAsync();
    cloud::WaitIdle();
    bare.Exec("TRUNCATE bare_rows");
  }
  pairs.Report(state, 1e3, "ms");
  state.SetItemsProcessed(state.iterations() * kSaveCount);
  cloud::Shutdown();
}
BENCHMARK(BM_ServerSaveTenThousandRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The listening process: each value of BENCH/PING it hears goes back with the instant it was heard,
// until the benchmark closes its pipe.
[[noreturn]] void HearPings(const PostgresServer& server, int nStopFd, int nHeardFd) {
  if (cloud::OpenServer(server.Connection(), server.Password(), "").m_eState != cloud::eOpenState::Ready) ::_exit(2);
  cloud::Database::DefaultInstance()
      .GetReference("BENCH/PING")
      .AddValueListener([nHeardFd](const cloud::stGetResult& r) {
        const json::NodePtr value = r.m_Snapshot.Value();
        if (!value || !value->IsInt()) return;
        const int64_t aHeard[2] = {value->AsLong(), SteadyNanos()};
        if (::write(nHeardFd, aHeard, sizeof(aHeard)) != static_cast<ssize_t>(sizeof(aHeard))) ::_exit(3);
      });
  for (char c = 0;;) {
    cloud::PollMainThread();
    if (::read(nStopFd, &c, 1) == 0) ::_exit(0);
    std::this_thread::yield();
  }
}

// From a write's commit (its completion, which runs after it) to the value event in a second
// process listening to the same server: median and 99th percentile.
void BM_ServerListenerLatency(benchmark::State& state) {
  PostgresServer* pServer = EmptyServer(state);
  if (!pServer) return;
  cloud::Shutdown();  // no worker thread across the fork
  int aStop[2];
  int aHeard[2];
  if (::pipe2(aStop, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(aHeard, O_CLOEXEC) != 0) {
    state.SkipWithError("no pipes");
    return;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(aStop[1]);
    ::close(aHeard[0]);
    HearPings(*pServer, aStop[0], aHeard[1]);
  }
  ::close(aStop[0]);
  ::close(aHeard[1]);
  const auto heard = [&](int64_t lWant) {
    int64_t aOne[2] = {0, 0};
    while (::read(aHeard[0], aOne, sizeof(aOne)) == static_cast<ssize_t>(sizeof(aOne))) {
      if (aOne[0] >= lWant) return aOne[1];
    }
    return int64_t{-1};
  };
  std::vector<double> listNanos;
  if (OpenOn(state, *pServer)) {
    const cloud::DatabaseReference ping = cloud::Database::DefaultInstance().GetReference("BENCH/PING");
    // The listener has attached once it hears the first value.
    ping.SetValueAsync(int64_t{0});
    if (heard(0) < 0) state.SkipWithError("the second process heard nothing");
    int64_t lPing = 0;
    for (auto _ : state) {
      std::atomic<int64_t> lCommitted{0};
      ping.SetValueAsync(++lPing, [&](const cloud::stWriteResult&) { lCommitted = SteadyNanos(); });
      const int64_t lHeard = heard(lPing);
      cloud::WaitIdle();
      if (lHeard < 0) {
        state.SkipWithError("the second process stopped hearing");
        break;
      }
      listNanos.push_back(static_cast<double>(lHeard - lCommitted.load()));
    }
    cloud::Shutdown();
  }
  ::close(aStop[1]);
  ::close(aHeard[0]);
  int nStatus = 0;
  ::waitpid(pid, &nStatus, 0);
  if (!listNanos.empty()) {
    std::sort(listNanos.begin(), listNanos.end());
    state.counters["median_us"] = listNanos[listNanos.size() / 2] / 1e3;
    state.counters["p99_us"] = listNanos[std::min(listNanos.size() - 1, listNanos.size() * 99 / 100)] / 1e3;
  }
}
BENCHMARK(BM_ServerListenerLatency)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
