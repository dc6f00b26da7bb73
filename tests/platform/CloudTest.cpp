/*
 * Exercises a path-addressed JSON store through its public calls: writes, reads, ordered queries,
 * listeners, batches, access rules, and the opening or refusing of its storage. Operations queue
 * up and complete on a worker thread, so small helpers turn a completion into a blocking call,
 * while listener events wait until the test thread polls. The backend cases run once on the
 * embedded SQLite store and once on a PostgreSQL server. Others damage the file through SQLite
 * itself or act on the server as a second writer. The store is shared by the whole process, so
 * each test ends by shutting it down.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/cloud/Database.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/PostgresServer.h"
#include "support/TempFolder.h"

namespace {

// Collects the log in m_listLog through a sink. The sink locks m_mutex because lines can come from
// the worker while the test thread reads, so tests that touch the list directly take the same
// lock.
class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    engine::SetLogSink([this](std::string_view strLine) {
      std::lock_guard lock(m_mutex);
      m_listLog.emplace_back(strLine);
    });
  }
  void TearDown() override {
    // The shutdown comes before the sink is taken away: the sink holds this, and the worker could
    // otherwise still log into a fixture that is being torn down.
    cloud::Shutdown();
    engine::ResetRuntime();
    engine::SetLogSink({});
  }

  cloud::DatabaseReference Ref(const std::string& path) {
    return cloud::Database::DefaultInstance().GetReference(path);
  }

  // Queues the write and blocks until its completion has run. The callback refers to the local
  // promise, which works because get() returns only after the callback has set it. Do not call it
  // from a completion: it would hold up the very worker it waits for. Nor with a WriteBatch open
  // on this thread, since the batch keeps the write back.
  static cloud::stWriteResult SetRaw(const cloud::DatabaseReference& ref, const std::string& strJson) {
    std::promise<cloud::stWriteResult> done;
    ref.SetRawJsonValueAsync(strJson, [&done](const cloud::stWriteResult& r) { done.set_value(r); });
    return done.get_future().get();
  }
  // Blocks in the same way as SetRaw. The result is copied out of the callback, so the snapshot
  // can be used after the completion has returned.
  static cloud::stGetResult Get(const cloud::DatabaseReference& ref) {
    std::promise<cloud::stGetResult> done;
    ref.GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
    return done.get_future().get();
  }
  static cloud::stGetResult Get(const cloud::Query& query) {
    std::promise<cloud::stGetResult> done;
    query.GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
    return done.get_future().get();
  }
  // Keeps the order in which Children() gives the rows, so a test can compare it directly with the
  // order a query promises.
  static std::vector<std::string> Keys(const cloud::DataSnapshot& snapshot) {
    std::vector<std::string> listKeys;
    for (const auto& child : snapshot.Children()) listKeys.push_back(child.Key());
    return listKeys;
  }
  // What the tree holds, as an operator sees it: the access rules do not hide it.
  std::string Raw(const std::string& path) {
    const cloud::OperatorWrites asOperator;
    // A missing node reads as "", and so does a read that faulted. A test that has to tell the two
    // apart must look at the stGetResult itself.
    return Get(Ref(path)).m_Snapshot.GetRawJsonValue();
  }
  bool LoggedContaining(const std::string& strPart) {
    std::lock_guard lock(m_mutex);
    for (const auto& str : m_listLog) {
      if (str.find(strPart) != std::string::npos) return true;
    }
    return false;
  }

  std::mutex m_mutex;
  std::vector<std::string> m_listLog;
};

// The same suite on each backend: the embedded one (in memory until a test opens its file) and
// a PostgreSQL server, one per test binary, its tables dropped before each test.
enum class eBackend { EMBEDDED, SERVER };

// Runs each case once per backend. The embedded run returns early from SetUp and stays in memory
// until the test calls Reopen; the server run empties the shared server's tables and opens it at
// once. If no server can be had, the case is skipped with the reason from m_strSkip.
class CloudBackendTest : public CloudTest, public ::testing::WithParamInterface<eBackend> {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    if (GetParam() == eBackend::EMBEDDED) return;
    m_pServer = PostgresServer::Shared(m_strSkip);
    if (!m_pServer) GTEST_SKIP() << m_strSkip;
    ASSERT_TRUE(m_pServer->EmptyDatabase());
    Reopen();
  }
  // Opens the backend's store again, as a process starting anew: the embedded one's file, or the server.
  void Reopen(const std::string& strSeed = "") {
    const cloud::stOpenReport report = GetParam() == eBackend::EMBEDDED
                                           ? cloud::Open(m_folder / "data/cloud.db", strSeed)
                                           : cloud::OpenServer(m_pServer->Connection(), m_pServer->Password(), strSeed);
    // A fatal check ends only the function it stands in. After a failed open the calling test is
    // marked as failed but runs on.
    ASSERT_EQ(report.m_eState, cloud::eOpenState::Ready) << report.m_strProblem;
  }

  TempFolder m_folder;
  PostgresServer* m_pServer = nullptr;
  std::string m_strSkip;
};

// The last argument names the variants, so a case is listed as
// Backends/CloudBackendTest.Name/Embedded or .../Server, which is what a filter has to match.
INSTANTIATE_TEST_SUITE_P(Backends, CloudBackendTest, ::testing::Values(eBackend::EMBEDDED, eBackend::SERVER),
                         [](const ::testing::TestParamInfo<eBackend>& param) {
                           return param.param == eBackend::EMBEDDED ? "Embedded" : "Server";
                         });

TEST_P(CloudBackendTest, SetGetRemoveRoundTripWithChildPaths) {
  ASSERT_TRUE(
      SetRaw(Ref("users/7"), R"({"name":"Ann","level":12,"gold":1.5,"vip":true,"big":9007199254740993})").m_bCompleted);
  cloud::stGetResult result = Get(Ref("users"));
  ASSERT_TRUE(result.m_bCompleted);
  EXPECT_EQ(result.m_Snapshot.Key(), "users");
  const cloud::DataSnapshot user = result.m_Snapshot.Child("7");
  EXPECT_EQ(user.Key(), "7");
  EXPECT_EQ(user.Child("name").Value()->AsString(), "Ann");
  // This number is 2^53 + 1, which a double cannot hold. Had integers passed through a double on
  // the way, it would come back as 9007199254740992.
  EXPECT_EQ(result.m_Snapshot.Child("7/big").Value()->AsLong(), 9007199254740993LL);
  EXPECT_TRUE(user.Child("vip").Value()->AsBool());
  // Keys come back sorted, whatever order they were written in, so texts can be compared as they
  // are.
  EXPECT_EQ(user.GetRawJsonValue(), R"({"big":9007199254740993,"gold":1.5,"level":12,"name":"Ann","vip":true})");

  // Set replaces, and a deeper set through the path ("users//7/" normalises) touches only its leaf.
  ASSERT_TRUE(SetRaw(Ref("users//7/"), R"({"name":"Bo"})").m_bCompleted);
  std::promise<cloud::stWriteResult> done;
  Ref("users/7/level").SetValueAsync(3, [&done](const cloud::stWriteResult& r) { done.set_value(r); });
  EXPECT_TRUE(done.get_future().get().m_bCompleted);
  EXPECT_EQ(Raw("users/7"), R"({"level":3,"name":"Bo"})");

  // Removing the last child takes the emptied parents with it; null and {} remove as well.
  ASSERT_TRUE(SetRaw(Ref("users/8/name"), R"("Cy")").m_bCompleted);
  std::promise<cloud::stWriteResult> removed;
  Ref("users/8/name").RemoveValueAsync([&removed](const cloud::stWriteResult& r) { removed.set_value(r); });
  EXPECT_TRUE(removed.get_future().get().m_bCompleted);
  EXPECT_FALSE(Get(Ref("users")).m_Snapshot.HasChild("8"));
  ASSERT_TRUE(SetRaw(Ref("users/7/level"), "null").m_bCompleted);
  ASSERT_TRUE(SetRaw(Ref("users/7/name"), "{}").m_bCompleted);
  // users/8 went with its only child, and users/7 has now lost both of its leaves, so users itself
  // is gone as well. That is no error: the read completes, the snapshot does not exist, and
  // Value() gives a null node that can still be asked for its kind.
  const cloud::stGetResult gone = Get(Ref("users"));
  EXPECT_TRUE(gone.m_bCompleted);
  EXPECT_FALSE(gone.m_Snapshot.Exists());
  EXPECT_EQ(gone.m_Snapshot.GetRawJsonValue(), "");
  EXPECT_TRUE(gone.m_Snapshot.Value()->IsNull());
}

TEST_P(CloudBackendTest, ChildrenInKeyOrderAndArraysReadBack) {
  ASSERT_TRUE(SetRaw(Ref("k"), R"({"b":1,"10":2,"a":3,"9":4,"-1":5,"007":6})").m_bCompleted);
  std::vector<std::string> listKeys;
  for (const auto& child : Get(Ref("k")).m_Snapshot.Children()) listKeys.push_back(child.Key());
  // Keys that are plain integers come first, in number order: -1, 9, 10. The leading zeros of 007
  // make it a text key, so it goes with a and b, and the digit sorts before the letters.
  EXPECT_EQ(listKeys, (std::vector<std::string>{"-1", "9", "10", "007", "a", "b"}));

  ASSERT_TRUE(SetRaw(Ref("list"), R"([10,20,null,40])").m_bCompleted);
  // Index 2 has no value, yet three of four places are filled, so the node reads back as an array
  // with null in the gap. Keys 0 and 9 below leave too many gaps for that.
  EXPECT_EQ(Raw("list"), "[10,20,null,40]");
  EXPECT_TRUE(Get(Ref("list")).m_Snapshot.Value()->IsArray());
  // Sparse index keys stay an object.
  ASSERT_TRUE(SetRaw(Ref("sparse"), R"({"0":1,"9":2})").m_bCompleted);
  EXPECT_EQ(Raw("sparse"), R"({"0":1,"9":2})");
}

TEST_P(CloudBackendTest, OrderByChildGoesByKindThenValueThenKeyAndLimitHoldsTheLast) {
  // Integers and doubles compare exactly: 2^53 + 1 is above the double 2^53, and 1 below 1.5.
  ASSERT_TRUE(SetRaw(Ref("board"), R"({
      "obj2": {"S": {"x": 1}}, "obj1": {"S": {"y": 2}},
      "t2": {"S": "b"}, "t1": {"S": "a"}, "t3": {"S": "B"},
      "big": {"S": 9007199254740993}, "bigd": {"S": 9007199254740992.0},
      "n15": {"S": 1.5}, "n1": {"S": 1}, "neg": {"S": -1.5}, "negi": {"S": -1},
      "tie2": {"S": 1}, "10": {"S": 1}, "9": {"S": 1},
      "yes": {"S": true}, "no": {"S": false},
      "none": {"OTHER": 1}, "leaf": 5, "deep": {"S": {"z": 0}}})")
                  .m_bCompleted);
  // The kinds follow each other as no value, false, true, numbers, texts, objects. Equal values
  // fall back on the key, so the four rows with S = 1 come as 9, 10, n1, tie2. Objects are not
  // compared with one another: deep, obj1 and obj2 go by key alone. Texts compare by character
  // code, which puts "B" before "a".
  const std::vector<std::string> listOrder = {"leaf", "none", "no",   "yes",  "neg",  "negi", "9",
                                              "10",   "n1",   "tie2", "n15",  "bigd", "big",  "t3",
                                              "t1",   "t2",   "deep", "obj1", "obj2"};
  const cloud::stGetResult all = Get(Ref("board").OrderByChild("S"));
  ASSERT_TRUE(all.m_bCompleted);
  EXPECT_EQ(all.m_Snapshot.Key(), "board");
  EXPECT_EQ(Keys(all.m_Snapshot), listOrder);
  EXPECT_EQ(all.m_Snapshot.ChildrenCount(), listOrder.size());

  // The limited read keeps the tail of that order, for every size around the row count.
  for (const int nLimit : {1, 3, 7, 18, 19, 100}) {
    SCOPED_TRACE(nLimit);
    const cloud::stGetResult last = Get(Ref("board").OrderByChild("S").LimitToLast(nLimit));
    ASSERT_TRUE(last.m_bCompleted);
    // The board has 19 rows: a limit of 18 drops only leaf, 19 drops nothing, and 100 is cut down
    // to 19 here so that the iterator arithmetic below stays inside the list.
    const size_t nHeld = std::min<size_t>(static_cast<size_t>(nLimit), listOrder.size());
    EXPECT_EQ(Keys(last.m_Snapshot),
              std::vector<std::string>(listOrder.end() - static_cast<ptrdiff_t>(nHeld), listOrder.end()));
    EXPECT_EQ(last.m_Snapshot.ChildrenCount(), nHeld);
  }
  // The value holds only the query's children; a child read from it is a plain snapshot.
  const cloud::DataSnapshot top = Get(Ref("board").LimitToLast(2).OrderByChild("S")).m_Snapshot;
  EXPECT_EQ(top.GetRawJsonValue(), R"({"obj1":{"S":{"y":2}},"obj2":{"S":{"x":1}}})");
  // obj1 is one of the two rows held, so paths below it can be read. t1 exists on the board but
  // lies outside the limit, so the snapshot does not know it.
  EXPECT_EQ(top.Child("obj1/S/y").Value()->AsLong(), 2);
  EXPECT_FALSE(top.HasChild("t1"));

  // A nested order path, and a large table where the held tail is found among many.
  {
    cloud::WriteBatch batch;
    for (int i = 0; i < 500; ++i) {
      // 7919 shares no factor with 500, so i * 7919 % 500 takes each value from 0 to 499 exactly
      // once, in scattered order. There are no ties, and the five highest scores must be 495 to
      // 499.
      Ref("many/u" + std::to_string(i) + "/D/SCORE").SetValueAsync(int64_t{(i * 7919) % 500});
    }
  }
  const cloud::DataSnapshot many = Get(Ref("many").OrderByChild("D/SCORE").LimitToLast(5)).m_Snapshot;
  std::vector<int64_t> listScores;
  for (const auto& child : many.Children()) listScores.push_back(child.Child("D/SCORE").Value()->AsLong());
  EXPECT_EQ(listScores, (std::vector<int64_t>{495, 496, 497, 498, 499}));
}

TEST_P(CloudBackendTest, OrderByKeyAndLimitGoInKeyOrder) {
  ASSERT_TRUE(SetRaw(Ref("k"), R"({"b":1,"10":2,"a":3,"9":4,"-1":5})").m_bCompleted);
  EXPECT_EQ(Keys(Get(Ref("k").OrderByKey()).m_Snapshot), (std::vector<std::string>{"-1", "9", "10", "a", "b"}));
  // With no order named, the limit goes by key, and in number order for integer keys: 10 is kept
  // and 9 dropped, though as text "9" would sort after "10".
  EXPECT_EQ(Keys(Get(Ref("k").LimitToLast(3)).m_Snapshot), (std::vector<std::string>{"10", "a", "b"}));
  const cloud::DataSnapshot last = Get(Ref("k").OrderByKey().LimitToLast(2)).m_Snapshot;
  EXPECT_EQ(last.GetRawJsonValue(), R"({"a":3,"b":1})");
  EXPECT_EQ(Get(Ref("k").LimitToLast(50)).m_Snapshot.ChildrenCount(), 5u);
}

TEST_P(CloudBackendTest, QueriesRunInOperationOrderAndKeepTheirSnapshot) {
  // The query holds only its path, order and limit, and can be read any number of times. What an
  // answer contains depends on where its read stands in the queue of operations.
  const cloud::Query query = Ref("q").OrderByChild("S").LimitToLast(2);
  EXPECT_EQ(query.Reference().Path(), "q");
  std::vector<std::string> listSeen;
  std::thread::id worker;
  Ref("q/a/S").SetValueAsync(3);
  query.GetValueAsync([&](const cloud::stGetResult& r) {
    worker = std::this_thread::get_id();
    listSeen.push_back(r.m_Snapshot.GetRawJsonValue());
  });
  Ref("q/b/S").SetValueAsync(5);
  Ref("q/c/S").SetValueAsync(4);
  cloud::DataSnapshot held;
  query.GetValueAsync([&](const cloud::stGetResult& r) {
    listSeen.push_back(r.m_Snapshot.GetRawJsonValue());
    held = r.m_Snapshot;
  });
  Ref("q/b").RemoveValueAsync();
  // worker, listSeen and held are written on the worker thread without a lock. They may be looked
  // at only once the queue has run dry.
  cloud::WaitIdle();
  EXPECT_NE(worker, std::this_thread::get_id());
  // The second read sees a = 3, c = 4 and b = 5 and keeps the last two. The JSON text lists them
  // in key order, b before c, while Children() keeps the query's order, c before b, as the next
  // check shows.
  EXPECT_EQ(listSeen, (std::vector<std::string>{R"({"a":{"S":3}})", R"({"b":{"S":5},"c":{"S":4}})"}));
  EXPECT_EQ(Keys(held), (std::vector<std::string>{"c", "b"})) << "later writes do not reach a snapshot";
  EXPECT_EQ(Keys(Get(query).m_Snapshot), (std::vector<std::string>{"a", "c"}));
}

// The board's index is kept by every kind of write below, at and above it; each answer matches
// the order worked out afresh from a plain read, and no later write reaches an answer handed out.
TEST_P(CloudBackendTest, OrderedQueriesStayRightThroughWritesOfEveryKind) {
  // A fixed seed makes a failing step come back in the next run. pick takes the engine's output
  // modulo the count instead of using a standard distribution, whose results may differ between
  // libraries.
  std::mt19937 random(7);
  auto pick = [&random](int nCount) { return static_cast<int>(random() % static_cast<unsigned>(nCount)); };
  // The values come from a small range on purpose of ties: many rows share a score, so the order
  // has to fall back on the key. null takes the score away and leaves the row, if it has other
  // keys, among those without a value.
  auto value = [&]() -> std::string {
    switch (pick(4)) {
      case 0:
        return std::to_string(pick(5));
      case 1:
        return "\"t" + std::to_string(pick(3)) + "\"";
      case 2:
        return std::to_string(pick(5)) + ".5";
      default:
        return "null";
    }
  };
  // The documented order on the values written here: missing, numbers, texts; ties by the
  // (numeric) key.
  auto expected = [](const cloud::DataSnapshot& board, size_t nLimit) {
    // Works the order out independently of the query. The tuple holds the kind (0 missing, 1
    // number, 2 text), the number and the text, and the numeric key breaks ties. For rows 3 with S
    // = 1, 4 with "t0" and 5 without S the sorted keys are 5, 3, 4, and a limit of 2 keeps 3 and
    // 4.
    std::vector<std::pair<std::tuple<int, double, std::string>, int>> listRows;
    for (const auto& row : board.Children()) {
      const json::NodePtr score = row.Child("S").Value();
      std::tuple<int, double, std::string> order{0, 0.0, ""};
      if (score->IsNumber()) order = {1, score->AsDouble(), ""};
      if (score->IsString()) order = {2, 0.0, score->AsString()};
      listRows.emplace_back(order, std::stoi(row.Key()));
    }
    std::sort(listRows.begin(), listRows.end());
    std::vector<std::string> listKeys;
    // The start is worked out only when there are more rows than the limit, because the unsigned
    // difference would wrap round for a shorter board.
    for (size_t i = listRows.size() > nLimit ? listRows.size() - nLimit : 0; i < listRows.size(); ++i) {
      listKeys.push_back(std::to_string(listRows[i].second));
    }
    return listKeys;
  };
  std::vector<std::pair<cloud::DataSnapshot, std::string>> listHeld;
  for (int nStep = 0; nStep < 300; ++nStep) {
    const std::string strRow = "b/" + std::to_string(pick(30));
    // 5 to 9 reach the default, so about half of the steps write the ordered value itself.
    // Replacing the board or everything above it throws the rows collected so far away and is
    // rarer: one step in ten and one in forty.
    switch (pick(10)) {
      case 0:
        SetRaw(Ref("b"), R"({"3":{"S":1},"4":{"S":"t0"},"5":{"X":1}})");  // the board whole
        break;
      case 1:
        SetRaw(Ref(strRow), "null");
        break;
      case 2:
        SetRaw(Ref(strRow), R"({"S":)" + value() + R"(,"X":1})");
        break;
      case 3:
        SetRaw(Ref(strRow + "/X"), std::to_string(nStep));  // not the order's value
        break;
      case 4:
        if (pick(4) == 0) SetRaw(Ref(""), R"({"b":{"1":{"S":2}}})");  // everything above
        break;
      default:
        SetRaw(Ref(strRow + "/S"), value());
        break;
    }
    const size_t nLimit = 1 + static_cast<size_t>(pick(12));
    SCOPED_TRACE("step " + std::to_string(nStep) + " limit " + std::to_string(nLimit));
    const cloud::DataSnapshot answer = Get(Ref("b").OrderByChild("S").LimitToLast(static_cast<int>(nLimit))).m_Snapshot;
    ASSERT_EQ(Keys(answer), expected(Get(Ref("b")).m_Snapshot, nLimit));
    // Every tenth answer is kept together with its text as it was then. After the last step each
    // must still give that text, though the rows it came from have been rewritten many times.
    if (nStep % 10 == 0) listHeld.emplace_back(answer, answer.GetRawJsonValue());
  }
  for (const auto& [held, strJson] : listHeld) EXPECT_EQ(held.GetRawJsonValue(), strJson);
  // More boards than the backend keeps indexes for: each still answers right.
  for (int nBoard = 0; nBoard < 40; ++nBoard) {
    SetRaw(Ref("many/" + std::to_string(nBoard)), R"({"1":{"S":2},"2":{"S":1}})");
    EXPECT_EQ(Keys(Get(Ref("many/" + std::to_string(nBoard)).OrderByChild("S")).m_Snapshot),
              (std::vector<std::string>{"2", "1"}));
  }
  // Raises row 2 of the first board from 1 to 3, so its order must turn from 2, 1 to 1, 2. This
  // board was asked about longest ago, and the answer has to be right whether or not an index for
  // it is still held.
  SetRaw(Ref("many/0/2/S"), "3");
  EXPECT_EQ(Keys(Get(Ref("many/0").OrderByChild("S")).m_Snapshot), (std::vector<std::string>{"1", "2"}));
}

TEST_P(CloudBackendTest, QueryMisuseFaultsAndEmptyPlacesGiveNoChildren) {
  ASSERT_TRUE(SetRaw(Ref("q"), R"({"a":{"S":1},"leaf":2})").m_bCompleted);
  // Building such a query does not fail by itself; the misuse stays in the query and surfaces as a
  // faulted result when it is read. The cases are a refused character, an empty order path, limits
  // below 1, a second order, a second limit and a refused path.
  const std::vector<cloud::Query> listFaulted = {
      Ref("q").OrderByChild("S$"),
      Ref("q").OrderByChild(""),
      Ref("q").LimitToLast(0),
      Ref("q").LimitToLast(-3),
      Ref("q").OrderByKey().OrderByChild("S"),
      Ref("q").LimitToLast(2).LimitToLast(3),
      Ref("q#").OrderByKey(),
  };
  for (size_t i = 0; i < listFaulted.size(); ++i) {
    SCOPED_TRACE(i);
    const cloud::stGetResult result = Get(listFaulted[i]);
    EXPECT_TRUE(result.m_bFaulted);
    EXPECT_FALSE(result.m_bCompleted);
    EXPECT_FALSE(result.m_strError.empty());
    EXPECT_FALSE(result.m_Snapshot.Exists());
  }
  // One path has no node and the other is a number without children. Both are ordinary empty
  // answers, completed and not faulted, unlike the misuse above.
  for (const char* szPath : {"missing", "q/leaf"}) {
    SCOPED_TRACE(szPath);
    const cloud::stGetResult result = Get(Ref(szPath).OrderByChild("S").LimitToLast(5));
    EXPECT_TRUE(result.m_bCompleted);
    EXPECT_FALSE(result.m_Snapshot.Exists());
    EXPECT_TRUE(result.m_Snapshot.Children().empty());
  }
}

TEST_P(CloudBackendTest, RefusedInputIsFaultedAndChangesNothing) {
  ASSERT_TRUE(SetRaw(Ref("keep"), R"({"a":1})").m_bCompleted);
  struct stCase {
    std::string m_strPath;
    std::string m_strJson;
  };
  // Covers JSON that does not parse, refused keys at the top of a value and deeper down, and
  // refused path segments. For the deeper key the whole value has to stay out: storing the rest of
  // it would already have replaced what keep holds.
  const std::vector<stCase> listCases = {
      {"keep", R"({"a":)"},           // malformed
      {"keep", R"({"a.b":2})"},       // refused key inside the value
      {"keep", R"({"x":{"$y":2}})"},  // deeper refused key
      {"keep/a#", "2"},               // refused path segments
      {"keep/[0]", "2"},
      {"ke.ep", "2"},
      {"keep/b\x01", "2"},
  };
  for (const stCase& c : listCases) {
    const cloud::stWriteResult result = SetRaw(Ref(c.m_strPath), c.m_strJson);
    EXPECT_TRUE(result.m_bFaulted) << c.m_strPath << " " << c.m_strJson;
    EXPECT_FALSE(result.m_bCompleted);
    EXPECT_FALSE(result.m_strError.empty());
  }
  std::promise<cloud::stWriteResult> nan;
  // JSON has no form for NaN, so the write must be refused rather than stored as something else.
  Ref("keep/a").SetValueAsync(std::nan(""), [&nan](const cloud::stWriteResult& r) { nan.set_value(r); });
  EXPECT_TRUE(nan.get_future().get().m_bFaulted);
  const cloud::stGetResult badGet = Get(Ref("keep").Child("x$"));
  EXPECT_TRUE(badGet.m_bFaulted);
  EXPECT_FALSE(badGet.m_Snapshot.Exists());
  EXPECT_EQ(Raw("keep"), R"({"a":1})");
}

TEST_P(CloudBackendTest, AccessRulesRefuseWritesByWhoMayWriteAndLeaveOtherPathsAlone) {
  using Who = cloud::eAccessWho;
  {
    const cloud::OperatorWrites asOperator;
    ASSERT_TRUE(SetRaw(Ref("PUSH/EVENT/E1"), R"({"A":1})").m_bCompleted);
  }
  // A rule gives a path, then who may read and then who may write. A segment beginning with $
  // matches any key, and OWNER is the user whose ID equals that key. Here nobody may write
  // PUSH/EVENT, and user 7 may write only the received data under 7.
  cloud::SetAccessRules(
      {{"PUSH/EVENT", Who::SIGNED_IN, Who::NOBODY}, {"PUSH/EVENT_RECEIVED_DATA/$uid", Who::OWNER, Who::OWNER}});
  cloud::Database::DefaultInstance().SetLoginUser("7");
  struct stCase {
    const char* m_szPath;
    bool m_bAllowed;
  };
  // A write above a ruled path is refused as well, because it would replace what the rule guards:
  // PUSH, the root, and the received data without a user key. Rules match whole segments, so
  // PUSH/EVENTS does not fall under PUSH/EVENT. A path that no rule covers, such as POSTBOX_DATA,
  // stays open.
  const std::vector<stCase> listCase = {
      {"PUSH/EVENT", false},
      {"PUSH/EVENT/E1", false},
      {"PUSH", false},
      {"", false},
      {"PUSH/EVENT_RECEIVED_DATA/7/E1", true},
      {"PUSH/EVENT_RECEIVED_DATA/7", true},
      {"PUSH/EVENT_RECEIVED_DATA/8/E1", false},
      {"PUSH/EVENT_RECEIVED_DATA", false},
      {"PUSH/EVENTS", true},
      {"POSTBOX_DATA/8/M1", true},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szPath);
    const cloud::stWriteResult result = SetRaw(Ref(c.m_szPath), R"({"B":2})");
    EXPECT_EQ(result.m_bCompleted, c.m_bAllowed);
    if (!c.m_bAllowed) {
      EXPECT_EQ(result.m_strError, "permission denied");
      EXPECT_EQ(Raw("PUSH/EVENT/E1"), R"({"A":1})") << "nothing changed";
    }
  }
  EXPECT_TRUE(LoggedContaining("permission denied"));
  // An empty ID means that nobody is signed in, so no row has an owner any more and even the one
  // user 7 could write before is refused.
  cloud::Database::DefaultInstance().SetLoginUser("");
  EXPECT_FALSE(SetRaw(Ref("PUSH/EVENT_RECEIVED_DATA/7/E1"), "1").m_bCompleted) << "signed out";
  std::promise<cloud::stWriteResult> removed;
  Ref("PUSH/EVENT").RemoveValueAsync([&removed](const cloud::stWriteResult& r) { removed.set_value(r); });
  EXPECT_TRUE(removed.get_future().get().m_bFaulted);
  EXPECT_EQ(Raw("PUSH/EVENT/E1"), R"({"A":1})");
}

TEST_P(CloudBackendTest, RulesWithFieldsLetARowHoldOnlyItsKeysOfTheirKinds) {
  using Who = cloud::eAccessWho;
  using Kind = cloud::eAccessKind;
  // The list at the end names the keys a row may hold and the kind of each. It comes on top of the
  // OWNER rule: the right user writing a wrong key is refused, and so is the wrong user writing a
  // right one.
  cloud::SetAccessRules(
      {{"B/$board/$season/$uid", Who::ANYONE, Who::OWNER, {{"NICK", Kind::TEXT}, {"SCORE", Kind::NUMBER}}}});
  cloud::Database::DefaultInstance().SetLoginUser("7");
  struct stCase {
    const char* m_szPath;
    const char* m_szJson;
    bool m_bAllowed;
  };
  // A write below the row is checked against the same list, so NICK alone passes as a text, while
  // NICK/x would turn it into an object. A null for SCORE passes because it only removes the key.
  // Writes above the row, such as B/S/1, are refused even when the row inside them would be fine.
  const std::vector<stCase> listCase = {
      {"B/S/1/7", R"({"NICK":"Ann","SCORE":12})", true},
      {"B/S/1/7", R"({"NICK":"Ann","SCORE":1.5})", true},
      {"B/S/1/7/NICK", R"("Bo")", true},
      {"B/S/1/7/SCORE", "3", true},
      {"B/S/1/7/SCORE", "null", true},
      {"B/S/1/7", R"({"NICK":"Ann","GOLD":1})", false},
      {"B/S/1/7", R"({"NICK":12})", false},
      {"B/S/1/7", R"({"NICK":{"x":"y"}})", false},
      {"B/S/1/7", R"("Ann")", false},
      {"B/S/1/7/SCORE", R"("12")", false},
      {"B/S/1/7/SCORE", "true", false},
      {"B/S/1/7/GOLD", "1", false},
      {"B/S/1/7/NICK/x", R"("y")", false},
      {"B/S/1/8", R"({"NICK":"Cy"})", false},
      {"B/S/1", R"({"7":{"NICK":"Ann"}})", false},
      {"B/S/1/7/../8", R"("x")", false},
      {"B/Other", R"({"NICK":"Ann"})", false},
      {"C/S/1/8", R"({"GOLD":1})", true},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(std::string(c.m_szPath) + " " + c.m_szJson);
    // The allowed cases change the tree as the loop goes on, so each refusal is compared with the
    // state just before it and not with a fixed text.
    const std::string strBefore = Raw("B");
    const cloud::stWriteResult result = SetRaw(Ref(c.m_szPath), c.m_szJson);
    EXPECT_EQ(result.m_bCompleted, c.m_bAllowed) << result.m_strError;
    if (!c.m_bAllowed) {
      EXPECT_EQ(Raw("B"), strBefore) << "nothing changed";
    }
  }
  // The owner removes the row whole.
  std::promise<cloud::stWriteResult> removed;
  Ref("B/S/1/7").RemoveValueAsync([&removed](const cloud::stWriteResult& r) { removed.set_value(r); });
  EXPECT_TRUE(removed.get_future().get().m_bCompleted);
  EXPECT_EQ(Raw("B/S/1/7"), "");
}

TEST_P(CloudBackendTest, EachInstanceWritesAsItsOwnWriterTakenAtTheCall) {
  using Who = cloud::eAccessWho;
  cloud::SetAccessRules({{"ROWS/$uid", Who::ANYONE, Who::OWNER}});
  // Each address has its own instance with its own login, but all of them work on the one store.
  // That is what lets the second try to overwrite a row of the first.
  cloud::Database& first = cloud::Database::GetInstance("https://first.example");
  cloud::Database& second = cloud::Database::GetInstance("https://second.example");
  first.SetLoginUser("7");
  second.SetLoginUser("8");
  ASSERT_TRUE(SetRaw(first.GetReference("ROWS/7"), R"({"A":1})").m_bCompleted);
  {
    // Another client's identity cannot overwrite the row, whole or a key of it; one log line each.
    std::lock_guard lock(m_mutex);
    m_listLog.clear();
  }
  EXPECT_EQ(SetRaw(second.GetReference("ROWS/7"), R"({"A":2})").m_strError, "permission denied");
  EXPECT_EQ(SetRaw(second.GetReference("ROWS/7/A"), "3").m_strError, "permission denied");
  EXPECT_EQ(Raw("ROWS/7"), R"({"A":1})");
  {
    std::lock_guard lock(m_mutex);
    // The list was cleared under the lock before the two refused writes, so exactly two lines may
    // be in it. ASSERT guards the access to the first entry below.
    ASSERT_EQ(m_listLog.size(), 2u);
    EXPECT_NE(m_listLog[0].find("\"ROWS/7\" by user 8"), std::string::npos) << m_listLog[0];
  }

  // The writer is the one of the call, even when the identity changes before the worker runs.
  // A refused write of a batch leaves the others to be applied.
  std::promise<cloud::stWriteResult> queued;
  std::promise<cloud::stWriteResult> refused;
  {
    cloud::WriteBatch batch;
    first.GetReference("ROWS/7/B").SetValueAsync(1, [&queued](const cloud::stWriteResult& r) { queued.set_value(r); });
    second.GetReference("ROWS/7/Z").SetValueAsync(1, [&refused](const cloud::stWriteResult& r) {
      refused.set_value(r);
    });
    // The batch keeps its writes back until the end of this scope, so the login changes before the
    // worker sees them. ROWS/7/B was made as user 7 and must pass; if the writer were looked up
    // when the write is applied, it would be user 8 and refused.
    first.SetLoginUser("8");
  }
  // Both results are fetched after the batch has closed. Waiting for them inside it would hang, as
  // its writes are not handed over until then.
  EXPECT_TRUE(queued.get_future().get().m_bCompleted);
  EXPECT_EQ(refused.get_future().get().m_strError, "permission denied");
  EXPECT_EQ(Raw("ROWS/7"), R"({"A":1,"B":1})");
  EXPECT_FALSE(SetRaw(first.GetReference("ROWS/7/C"), "1").m_bCompleted);

  // A cloud-auth user signed in comes before the login's account, on the thread that polls.
  std::string strAuthUid = "7";
  // The source refers to a plain local string without a lock. That works because the source is
  // asked on the polling thread, which is also the one that changes the string.
  first.SetAuthUserSource([&strAuthUid] { return strAuthUid; });
  EXPECT_EQ(first.WriterID(), "7");
  EXPECT_TRUE(SetRaw(first.GetReference("ROWS/7/C"), "1").m_bCompleted);
  // An empty answer means that no cloud-auth user is signed in. The ID found last, 7, stays in
  // force until the next poll asks again, and only then does the login's account, 8, take its
  // place.
  strAuthUid.clear();
  EXPECT_EQ(first.WriterID(), "7") << "asked again only at a poll or a write on the polling thread";
  cloud::PollMainThread();
  EXPECT_EQ(first.WriterID(), "8");
  strAuthUid = "9";
  EXPECT_TRUE(SetRaw(first.GetReference("ROWS/9"), "1").m_bCompleted) << "a write asks again";
  EXPECT_EQ(first.WriterID(), "9");

  // A write from a completion, on the worker, takes the identity of the last poll.
  std::promise<cloud::stWriteResult> fromWorker;
  // The inner write is made on the worker, where the source is not asked. It goes out under 9, the
  // ID found by the last question on this thread, and 9 owns this row.
  first.GetReference("ROWS").GetValueAsync([&](const cloud::stGetResult&) {
    first.GetReference("ROWS/9/D").SetValueAsync(1, [&](const cloud::stWriteResult& r) { fromWorker.set_value(r); });
  });
  EXPECT_TRUE(fromWorker.get_future().get().m_bCompleted);

  // Shutdown forgets every writer.
  cloud::Shutdown();
  EXPECT_EQ(first.WriterID(), "");
  EXPECT_EQ(second.WriterID(), "");
}

TEST_P(CloudBackendTest, TheCommunityServerInstanceWritesEveryPathTheRulesName) {
  using Who = cloud::eAccessWho;
  cloud::SetAccessRules({{"ROWS/$uid", Who::ANYONE, Who::OWNER}, {"EVENTS", Who::ANYONE, Who::NOBODY}});
  cloud::Database& server = cloud::Database::CommunityServerInstance("https://community.example");
  cloud::Database& client = cloud::Database::GetInstance("https://community.example");
  // The address alone does not pick the instance: for the same address the community server's and
  // the client's are two objects, and only the first one is free of the rules.
  EXPECT_NE(&server, &client);
  EXPECT_EQ(&server, &cloud::Database::CommunityServerInstance("https://community.example"));
  EXPECT_TRUE(server.IsCommunityServer());
  EXPECT_FALSE(client.IsCommunityServer());
  for (const char* szPath : {"ROWS/7", "ROWS", "EVENTS/E1", ""}) {
    // With X appended the paths are ROWS/7/X, ROWS/X, EVENTS/E1/X and plain X, so both rules and
    // the root are covered, although no login has been set.
    SCOPED_TRACE(szPath);
    EXPECT_TRUE(SetRaw(server.GetReference(szPath).Child("X"), "1").m_bCompleted);
  }
  // One store: the client reads what the server wrote, and may not write there itself.
  EXPECT_EQ(Get(client.GetReference("ROWS/7/X")).m_Snapshot.GetRawJsonValue(), "1");
  EXPECT_FALSE(SetRaw(client.GetReference("EVENTS/E1"), "2").m_bCompleted);
}

TEST_P(CloudBackendTest, AccessRulesRefuseReadsAndListenersByWhoMayRead) {
  using Who = cloud::eAccessWho;
  {
    const cloud::OperatorWrites asOperator;
    ASSERT_TRUE(SetRaw(Ref("PUSH/EVENT/E1"), R"({"A":1})").m_bCompleted);
    ASSERT_TRUE(SetRaw(Ref("CHAT/BLACK_LIST/7"), R"({"LIST":["Bo"]})").m_bCompleted);
    ASSERT_TRUE(SetRaw(Ref("CHAT/BLACK_LIST/8"), R"({"LIST":["Cy"]})").m_bCompleted);
    ASSERT_TRUE(SetRaw(Ref("CHAT/NORMAL/1"), R"({"MESSAGE":"hi"})").m_bCompleted);
  }
  cloud::SetAccessRules(
      {{"PUSH/EVENT", Who::SIGNED_IN, Who::NOBODY}, {"CHAT/BLACK_LIST/$uid", Who::OWNER, Who::OWNER}});
  cloud::Database& db = cloud::Database::DefaultInstance();
  struct stCase {
    const char* m_szReader;
    const char* m_szPath;
    bool m_bAllowed;
  };
  // Reading above a ruled path is refused like writing there, since the answer would carry what
  // the rule hides: the root contains both ruled places. CHAT/NORMAL lies beside the ruled
  // CHAT/BLACK_LIST and stays open even to a reader who is not signed in.
  const std::vector<stCase> listCase = {
      {"", "PUSH/EVENT", false},
      {"", "CHAT/BLACK_LIST/7", false},
      {"7", "PUSH/EVENT", true},
      {"7", "PUSH/EVENT/E1", true},
      {"7", "CHAT/BLACK_LIST/7", true},
      {"7", "CHAT/BLACK_LIST/7/LIST", true},
      {"7", "CHAT/BLACK_LIST/8", false},
      {"7", "CHAT/BLACK_LIST", false},  // every player's list at once
      {"7", "", false},
      {"", "CHAT/NORMAL", true},
      {"", "POSTBOX/8", true},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(std::string(c.m_szPath) + " by \"" + c.m_szReader + "\"");
    db.SetLoginUser(c.m_szReader);
    // Each path is read twice, plainly and through an ordered, limited query, so that a query
    // cannot get round a refusal.
    for (const cloud::stGetResult& result : {Get(Ref(c.m_szPath)), Get(Ref(c.m_szPath).OrderByKey().LimitToLast(5))}) {
      EXPECT_EQ(result.m_bCompleted, c.m_bAllowed);
      EXPECT_EQ(result.m_bFaulted, !c.m_bAllowed);
      if (c.m_bAllowed) continue;
      EXPECT_EQ(result.m_strError, "permission denied");
      EXPECT_FALSE(result.m_Snapshot.Exists());
    }
  }
  EXPECT_TRUE(LoggedContaining("a read of \"CHAT/BLACK_LIST/8\" by user 7 was refused"));

  // A refused listener gets the refusal once and nothing after it, also when the node changes;
  // the reader's own list is heard as before.
  db.SetLoginUser("7");
  std::vector<std::string> listHeard;
  // Three kinds of listener are put on the list of another user: on the value, on the children,
  // and on the children of a limited query. Each note carries the error or the content, so a
  // leaked value would show in the final comparison.
  const int nOther = Ref("CHAT/BLACK_LIST/8").AddValueListener([&](const cloud::stGetResult& r) {
    listHeard.push_back("other:" + (r.m_bFaulted ? r.m_strError : r.m_Snapshot.GetRawJsonValue()));
  });
  const int nChildren = Ref("CHAT/BLACK_LIST/8").AddChildListener([&](cloud::eChildEvent, const cloud::stGetResult& r) {
    listHeard.push_back("children:" + (r.m_bFaulted ? r.m_strError : r.m_Snapshot.Key()));
  });
  const int nWindow = Ref("CHAT/BLACK_LIST/8")
                          .OrderByKey()
                          .LimitToLast(1)
                          .AddChildListener([&](cloud::eChildEvent, const cloud::stGetResult& r) {
                            listHeard.push_back("window:" + (r.m_bFaulted ? r.m_strError : r.m_Snapshot.Key()));
                          });
  const int nOwn = Ref("CHAT/BLACK_LIST/7").AddValueListener([&](const cloud::stGetResult& r) {
    listHeard.push_back("own:" + (r.m_bFaulted ? r.m_strError : r.m_Snapshot.GetRawJsonValue()));
  });
  // The worker has to work off the queue first, and the poll then delivers the events it has left.
  // Polling without waiting could come before there is anything to deliver.
  cloud::WaitIdle();
  cloud::PollMainThread();
  {
    // User 7 may not write the list of user 8, so both changes are made as the operator. The
    // change to 8's list is the one that the refused listeners must not hear of.
    const cloud::OperatorWrites asOperator;
    ASSERT_TRUE(SetRaw(Ref("CHAT/BLACK_LIST/8/LIST"), R"(["Cy","Di"])").m_bCompleted);
    ASSERT_TRUE(SetRaw(Ref("CHAT/BLACK_LIST/7/LIST"), R"(["Eve"])").m_bCompleted);
  }
  cloud::WaitIdle();
  cloud::PollMainThread();
  // Three refusals, each told once and in the order the listeners were attached, then the reader's
  // own list as it was and as it became.
  EXPECT_EQ(listHeard, (std::vector<std::string>{"other:permission denied", "children:permission denied",
                                                 "window:permission denied", R"(own:{"LIST":["Bo"]})",
                                                 R"(own:{"LIST":["Eve"]})"}));
  Ref("CHAT/BLACK_LIST/8").RemoveValueListener(nOther);
  Ref("CHAT/BLACK_LIST/8").RemoveChildListener(nChildren);
  Ref("CHAT/BLACK_LIST/8").RemoveChildListener(nWindow);
  Ref("CHAT/BLACK_LIST/7").RemoveValueListener(nOwn);

  // The community server reads every list.
  cloud::Database& server = cloud::Database::CommunityServerInstance("");
  EXPECT_TRUE(Get(server.GetReference("CHAT/BLACK_LIST")).m_bCompleted);
}

TEST_P(CloudBackendTest, CompletionsRunInOrderOnTheWorkerThread) {
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::string> listOrder;  // written by the worker only, read after WaitIdle
  bool bOffMain = true;
  auto note = [&](std::string strTag) {
    if (std::this_thread::get_id() == mainId) bOffMain = false;
    listOrder.push_back(std::move(strTag));
  };
  // The worker holds at the first completion until every operation below is queued, so the one
  // queued from a completion is the only one made after the others.
  std::promise<void> allQueued;
  std::shared_future<void> queued = allQueued.get_future().share();
  // The shared future is copied into the callback, while the tags and the flag are taken by
  // reference. They stay alive because WaitIdle below returns only when every callback has run.
  Ref("n").SetValueAsync(int64_t{1}, [&, queued](const cloud::stWriteResult&) {
    note("set1");
    queued.wait();
  });
  Ref("n").GetValueAsync([&](const cloud::stGetResult& r) { note("get" + r.m_Snapshot.GetRawJsonValue()); });
  Ref("n").SetValueAsync(std::string("two"), [&](const cloud::stWriteResult&) {
    note("set2");
    // Operations made from a completion queue behind the ones already made.
    Ref("n").GetValueAsync([&](const cloud::stGetResult& r) { note("inner" + r.m_Snapshot.GetRawJsonValue()); });
  });
  Ref("n").RemoveValueAsync([&](const cloud::stWriteResult&) { note("remove"); });
  // Set only after all four operations are queued. Released earlier, the worker could reach the
  // second completion first, and its inner read could then slip in ahead of the removal.
  allQueued.set_value();
  cloud::WaitIdle();
  EXPECT_TRUE(bOffMain);
  // The inner read was queued while the removal was already waiting, so it runs last and finds
  // nothing: its tag has no value behind it.
  EXPECT_EQ(listOrder, (std::vector<std::string>{"set1", "get1", "set2", "remove", "inner"}));
}

TEST_P(CloudBackendTest, PurgeDropsQueuedWritesOfThatInstanceOnly) {
  // Hold the worker inside a completion so the writes behind it stay queued.
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::promise<void> entered;
  // entered tells that the worker is now inside this completion, and gate keeps it there. Without
  // waiting for the first, the purge could also catch p/hold itself.
  Ref("p/hold").SetValueAsync(int64_t{1}, [&](const cloud::stWriteResult&) {
    entered.set_value();
    gate.wait();
  });
  entered.get_future().wait();
  cloud::Database& other = cloud::Database::GetInstance("https://other.example");
  std::vector<cloud::stWriteResult> listResults;
  auto keep = [&listResults](const cloud::stWriteResult& r) { listResults.push_back(r); };
  Ref("p/a").SetValueAsync(int64_t{2}, keep);
  other.GetReference("p/b").SetValueAsync(int64_t{3}, keep);
  Ref("p/c").RemoveValueAsync(keep);
  // Drops what the default instance has waiting: the write to p/a and the removal of p/c. The
  // write to p/b belongs to the other instance and stays. The worker is let go only afterwards, so
  // none of them can have been applied yet.
  cloud::Database::DefaultInstance().PurgeOutstandingWrites();
  release.set_value();
  cloud::WaitIdle();
  // Dropped operations still get their completion, faulted and in their old place among the
  // others. A caller waiting for one is therefore not left hanging.
  ASSERT_EQ(listResults.size(), 3u);
  EXPECT_TRUE(listResults[0].m_bFaulted);
  EXPECT_TRUE(listResults[1].m_bCompleted);
  EXPECT_TRUE(listResults[2].m_bFaulted);
  // Instances share the one store.
  EXPECT_EQ(Raw("p"), R"({"b":3,"hold":1})");
}

TEST_P(CloudBackendTest, ValueListenerGetsInitialChangesAndRemovalOnPoll) {
  ASSERT_TRUE(SetRaw(Ref("room/topic"), R"("hi")").m_bCompleted);
  std::vector<std::string> listSeen;
  std::vector<bool> listOnMain;
  const std::thread::id mainId = std::this_thread::get_id();
  cloud::DatabaseReference ref = Ref("room");
  const int nId = ref.AddValueListener([&](const cloud::stGetResult& r) {
    listOnMain.push_back(std::this_thread::get_id() == mainId);
    listSeen.push_back(r.m_Snapshot.Exists() ? r.m_Snapshot.GetRawJsonValue() : "<none>");
  });
  cloud::WaitIdle();
  EXPECT_TRUE(listSeen.empty());  // nothing until the main thread polls
  cloud::PollMainThread();
  EXPECT_EQ(listSeen, (std::vector<std::string>{R"({"topic":"hi"})"}));

  SetRaw(Ref("room/topic"), R"("yo")");
  SetRaw(Ref("room/topic"), R"("yo")");                               // same value: no event
  SetRaw(Ref("elsewhere"), "1");                                      // unrelated path: no event
  SetRaw(Ref(""), R"({"elsewhere":1,"room":{"topic":"yo","n":2}})");  // a set above the listener
  Ref("room").RemoveValueAsync();
  cloud::WaitIdle();
  engine::World().Tick(0.016);  // delivered by the engine's service poll as well
  // Five writes followed the first event, and three of them are told. The repeated "yo" and the
  // unrelated path change nothing here, while the write to the root counts because it adds n
  // inside room.
  EXPECT_EQ(listSeen,
            (std::vector<std::string>{R"({"topic":"hi"})", R"({"topic":"yo"})", R"({"n":2,"topic":"yo"})", "<none>"}));
  EXPECT_EQ(listOnMain, std::vector<bool>(listSeen.size(), true));

  ref.RemoveValueListener(nId);
  SetRaw(Ref("room/topic"), R"("again")");
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_EQ(listSeen.size(), 4u);
}

TEST_P(CloudBackendTest, SnapshotsKeepTheirValueWhileTheTreeChangesInPlace) {
  SetRaw(Ref("u/1"), R"({"a":{"x":1},"b":2})");
  // The two snapshots are held at different depths. If a later write altered a node that a
  // snapshot still refers to, one of them would give another text below.
  const cloud::DataSnapshot root = Get(Ref("")).m_Snapshot;
  const cloud::DataSnapshot child = Get(Ref("u/1/a")).m_Snapshot;
  // Writes through, beside and below the held nodes, many times over.
  for (int i = 0; i < 50; ++i) {
    Ref("u/1/a/x").SetValueAsync(int64_t{100 + i});
    Ref("u/1/a/y" + std::to_string(i)).SetValueAsync(int64_t{i});
    Ref("u/2/" + std::to_string(i)).SetValueAsync(int64_t{i});
  }
  Ref("u/1/b").RemoveValueAsync();
  cloud::WaitIdle();
  EXPECT_EQ(root.GetRawJsonValue(), R"({"u":{"1":{"a":{"x":1},"b":2}}})");
  EXPECT_EQ(child.GetRawJsonValue(), R"({"x":1})");
  // The last of the 50 rounds wrote 100 + 49, so the store itself has moved on while both
  // snapshots stood still.
  EXPECT_EQ(Raw("u/1/a/x"), "149");
  EXPECT_EQ(Get(Ref("u/2")).m_Snapshot.ChildrenCount(), 50u);
  EXPECT_EQ(Raw("u/1/b"), "");
}

TEST_P(CloudBackendTest, ChildListenerTellsAddedChangedAndRemovedChildren) {
  SetRaw(Ref("box/7"), R"({"1":{"t":"a"},"2":{"t":"b"}})");
  std::vector<std::string> listSeen;
  cloud::DatabaseReference ref = Ref("box/7");
  const int nId = ref.AddChildListener([&](cloud::eChildEvent eKind, const cloud::stGetResult& r) {
    // Marks an added child with +, a changed one with ~ and a removed one with -, followed by its
    // key and value, so one text comparison covers kind, order and content.
    const char* szKind = eKind == cloud::eChildEvent::Added ? "+" : eKind == cloud::eChildEvent::Changed ? "~" : "-";
    listSeen.push_back(szKind + r.m_Snapshot.Key() + "=" + r.m_Snapshot.GetRawJsonValue());
  });
  cloud::WaitIdle();
  cloud::PollMainThread();
  // On attaching, each child already there is told as added, so a listener can build its whole
  // list from events alone.
  EXPECT_EQ(listSeen, (std::vector<std::string>{R"(+1={"t":"a"})", R"(+2={"t":"b"})"}));
  listSeen.clear();

  SetRaw(Ref("box/7/2/t"), R"("c")");
  SetRaw(Ref("box/7/3"), R"({"t":"d"})");
  Ref("box/7/1").RemoveValueAsync();
  SetRaw(Ref("box/8/1"), R"({"t":"other user"})");
  SetRaw(Ref("box/7/3/t"), R"("d")");  // same value: nothing
  cloud::WaitIdle();
  cloud::PollMainThread();
  // A change below a child, here box/7/2/t, is told as a change of that child with its whole
  // value. A removal carries the value the child had. The write under box/8 has another parent and
  // gives no event.
  EXPECT_EQ(listSeen, (std::vector<std::string>{R"(~2={"t":"c"})", R"(+3={"t":"d"})", R"(-1={"t":"a"})"}));
  listSeen.clear();

  // Removing the node listened to is told as one removal for each child still there: 2 and 3,
  // since 1 has gone before.
  Ref("box/7").RemoveValueAsync();
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_EQ(listSeen, (std::vector<std::string>{R"(-2={"t":"c"})", R"(-3={"t":"d"})"}));
  ref.RemoveChildListener(nId);
  SetRaw(Ref("box/7/9"), "1");
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_EQ(listSeen.size(), 2u);

  bool bFaulted = false;
  // Attaching to a refused path does not fail at the call. The fault reaches the callback at the
  // next poll, like any other event.
  Ref("box").Child("a.b").AddChildListener(
      [&](cloud::eChildEvent, const cloud::stGetResult& r) { bFaulted = r.m_bFaulted; });
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_TRUE(bFaulted);
}

// A limited query's listener sees its window: the last keys on attach, a new key pushing the
// oldest out, and a removal inside the window letting the one before it back in.
TEST_P(CloudBackendTest, ChildListenerOnALimitedQueryFollowsItsWindow) {
  SetRaw(Ref("chat"), R"({"k10":"a","k11":"b","k12":"c"})");
  std::vector<std::string> listSeen;
  const cloud::Query query = Ref("chat").OrderByKey().LimitToLast(2);
  const int nId = query.AddChildListener([&](cloud::eChildEvent eKind, const cloud::stGetResult& r) {
    listSeen.push_back((eKind == cloud::eChildEvent::Removed ? "-" : "+") + r.m_Snapshot.Key());
  });
  cloud::WaitIdle();
  cloud::PollMainThread();
  // Only the last two keys are in the window, so k10 exists but is not told.
  EXPECT_EQ(listSeen, (std::vector<std::string>{"+k11", "+k12"}));
  listSeen.clear();

  SetRaw(Ref("chat/k13"), R"("d")");
  SetRaw(Ref("chat/k09"), R"("old")");  // before the window: nothing
  cloud::WaitIdle();
  cloud::PollMainThread();
  // k13 pushes k11 out, which is told as a removal although chat/k11 is still stored. For this
  // listener, removed means gone from the window.
  EXPECT_EQ(listSeen, (std::vector<std::string>{"-k11", "+k13"}));
  listSeen.clear();

  Ref("chat/k13").RemoveValueAsync();
  cloud::WaitIdle();
  cloud::PollMainThread();
  // With k13 gone the window is k11 and k12 again. In both changes the two events come in key
  // order, not removals first: k11 is told before k13 whether it leaves or returns.
  EXPECT_EQ(listSeen, (std::vector<std::string>{"+k11", "-k13"}));
  listSeen.clear();

  // Detached events already queued are not delivered.
  SetRaw(Ref("chat/k14"), R"("e")");
  cloud::WaitIdle();
  query.RemoveChildListener(nId);
  cloud::PollMainThread();
  EXPECT_TRUE(listSeen.empty());

  bool bFaulted = false;
  // A child listener follows windows in key order only; on a query ordered by a child's value it
  // is faulted at the next poll.
  Ref("chat").OrderByChild("t").AddChildListener(
      [&](cloud::eChildEvent, const cloud::stGetResult& r) { bFaulted = r.m_bFaulted; });
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_TRUE(bFaulted);
}

TEST_P(CloudBackendTest, BatchIsAppliedTogetherInOrderAndReadsSeeItsWrites) {
  // Moves the embedded run from memory to its file, so that the restart at the end finds something
  // to read.
  Reopen();
  std::vector<std::string> listOrder;
  std::string strSeenByRead;
  {
    cloud::WriteBatch batch;
    Ref("s/k1").SetRawJsonValueAsync(R"({"v":1})", [&](const cloud::stWriteResult& r) {
      listOrder.push_back(r.m_bCompleted ? "1 ok" : "1 faulted");
    });
    // The refused key faults this write alone. Its completion still comes in its place between the
    // others, and the rest of the batch is applied.
    Ref("s").Child("bad#key").SetValueAsync(int64_t{1}, [&](const cloud::stWriteResult& r) {
      listOrder.push_back(r.m_bCompleted ? "bad ok" : "bad faulted");
    });
    {
      cloud::WriteBatch inner;  // joins the outer one
      Ref("s/k2").SetValueAsync(int64_t{2}, [&](const cloud::stWriteResult& r) {
        listOrder.push_back(r.m_bCompleted ? "2 ok" : "2 faulted");
      });
    }
    Ref("s/k1/v").GetValueAsync([&](const cloud::stGetResult& r) { strSeenByRead = r.m_Snapshot.GetRawJsonValue(); });
    Ref("s/k3").SetValueAsync(int64_t{3});
  }
  cloud::WaitIdle();
  // Four of the writes count as applied or refused here, but only three have a completion: k3 was
  // made without one and shows up in the tree below.
  EXPECT_EQ(listOrder, (std::vector<std::string>{"1 ok", "bad faulted", "2 ok"}));
  // The read was made while the batch was still open, after the write to k1, and it sees that
  // write: operations made inside a batch keep their order, reads included.
  EXPECT_EQ(strSeenByRead, "1");
  EXPECT_EQ(Raw("s"), R"({"k1":{"v":1},"k2":2,"k3":3})");

  // A purge reaches the writes still held by an open batch.
  {
    cloud::WriteBatch batch;
    // k4 waits in the batch when the purge comes and is dropped. k5 is made after the purge, so it
    // is stored when the batch closes.
    Ref("s/k4").SetValueAsync(int64_t{4});
    cloud::Database::DefaultInstance().PurgeOutstandingWrites();
    Ref("s/k5").SetValueAsync(int64_t{5});
  }
  cloud::WaitIdle();
  cloud::Shutdown();
  Reopen();
  // Read after a restart, so this checks what was stored and not just what was held in memory: k4
  // has reached neither.
  EXPECT_EQ(Raw("s"), R"({"k1":{"v":1},"k2":2,"k3":3,"k5":5})");
}

TEST_P(CloudBackendTest, PersistsAcrossShutdownAndSeedsOnlyAnEmptyStore) {
  const std::string strSeed = m_folder / "seed.json";
  ASSERT_TRUE(device::WriteText(strSeed, R"({"VERSION":{"MIN":"1.0.0"},"list":[1,2]})"));

  Reopen(strSeed);
  EXPECT_EQ(Raw("VERSION/MIN"), R"("1.0.0")");
  SetRaw(Ref("users/1"), R"({"name":"Ann","gold":10})");
  // Replaces a leaf, and the next two lines remove an object and turn an array into a leaf, so the
  // restart must find changed, deleted and collapsed places and not just new ones.
  SetRaw(Ref("users/1/gold"), "11");
  SetRaw(Ref("VERSION"), "null");
  SetRaw(Ref("list"), "7");  // an object turned leaf
  cloud::Shutdown();
  EXPECT_EQ(Raw(""), "");  // memory only after shutdown, until opened again

  // Stepping the seed file changes nothing now: the store is not empty.
  ASSERT_TRUE(device::WriteText(strSeed, R"({"SEEDED":true})"));
  Reopen(strSeed);
  // The old seed's VERSION was removed and must not come back from the file, and the new seed's
  // SEEDED must not come in.
  EXPECT_EQ(Raw(""), R"({"list":7,"users":{"1":{"gold":11,"name":"Ann"}}})");
  SetRaw(Ref("list/a"), "1");  // a leaf turned object
  // Replacing a stored record writes only its changed leaves: the dropped ones must go as well.
  SetRaw(Ref("users/1"), R"({"name":"Ann","bag":{"x":1}})");
  SetRaw(Ref("users/1/bag"), "3");
  cloud::Shutdown();
  Reopen();
  // The reopened tree is built from what was stored, so a leftover of an earlier state would show
  // here: the 7 at list, the dropped gold, or the x that was under bag before it became 3.
  EXPECT_EQ(Raw("list"), R"({"a":1})");
  EXPECT_EQ(Raw("users"), R"({"1":{"bag":3,"name":"Ann"}})");
}

TEST_F(CloudTest, UnreadableFilesAreLoggedAndKept) {
  TempFolder folder;
  const std::string strDb = folder / "cloud.db";
  const std::string strGarbage(4096, 'x');
  ASSERT_TRUE(device::WriteText(strDb, strGarbage));
  cloud::Open(strDb, "");
  EXPECT_TRUE(LoggedContaining("not a readable database"));
  EXPECT_EQ(Raw(""), "");
  // The damaged file is moved aside byte for byte under the name with .corrupt added, and a fresh
  // database takes its place.
  EXPECT_EQ(device::ReadText(strDb + ".corrupt").value_or(""), strGarbage);
  // The fresh file takes writes and keeps them.
  SetRaw(Ref("a"), "1");
  cloud::Shutdown();
  cloud::Open(strDb, "");
  EXPECT_EQ(Raw("a"), "1");
  cloud::Shutdown();

  // A seed that is not a JSON object is logged and not used.
  const std::string strSeed = folder / "seed.json";
  ASSERT_TRUE(device::WriteText(strSeed, "[1,2"));
  // The text breaks off inside an array, so it is neither valid JSON nor an object. The database
  // opens all the same and starts empty.
  cloud::Open(folder / "second.db", strSeed);
  EXPECT_TRUE(LoggedContaining("seed file"));
  EXPECT_EQ(Raw(""), "");
}

TEST_F(CloudTest, UnreadableFileStaysWhenEveryAsideNameIsTaken) {
  TempFolder folder;
  const std::string strDb = folder / "cloud.db";
  ASSERT_TRUE(device::WriteText(strDb, std::string(4096, 'x')));
  ASSERT_TRUE(device::WriteText(strDb + ".corrupt", "first"));
  // Together with .corrupt itself this takes every name up to .corrupt-999. The temporary stream
  // closes at the end of each statement, so all files are complete before the open below.
  for (int n = 2; n < 1000; ++n) std::ofstream(strDb + ".corrupt-" + std::to_string(n)) << "kept";
  const cloud::stOpenReport report = cloud::Open(strDb, "");
  // With no name left, nothing is overwritten: the open gives up and reports the database closed.
  // The damaged file and the earlier ones keep their content.
  EXPECT_TRUE(report.IsClosed());
  EXPECT_NE(report.m_strProblem.find("could not be moved aside"), std::string::npos) << report.m_strProblem;
  EXPECT_TRUE(LoggedContaining("could not be moved aside"));
  EXPECT_EQ(device::ReadText(strDb).value_or(""), std::string(4096, 'x'));
  EXPECT_EQ(device::ReadText(strDb + ".corrupt-999").value_or(""), "kept");
  // Nothing is acknowledged that no file will ever hold.
  const cloud::stWriteResult write = SetRaw(Ref("a"), "1");
  EXPECT_FALSE(write.m_bCompleted);
  EXPECT_NE(write.m_strError.find("could not be moved aside"), std::string::npos) << write.m_strError;
  EXPECT_TRUE(Get(Ref("a")).m_bFaulted);
  EXPECT_TRUE(cloud::OpenReport().IsClosed());
}

// A caller that would take a fresh start for an empty account has the damaged file left exactly
// as it is and every operation refused; a file that cannot be opened at all closes it the same way.
TEST_F(CloudTest, RefusedOrUnopenableFilesCloseTheDatabaseAndStayAsTheyAre) {
  TempFolder folder;
  const std::string strSeed = folder / "seed.json";
  ASSERT_TRUE(device::WriteText(strSeed, R"({"SEEDED":true})"));
  const std::string strGarbage(4096, 'x');
  struct stCase {
    const char* m_szName;
    std::function<void(const std::string&)> m_fnMake;
    const char* m_szProblem;
  };
  // The first case is a file that exists but is no database. The second puts a folder with
  // something in it at the database's path, so there is no file to open at all.
  const stCase arrCases[] = {
      {"garbled", [&](const std::string& strDb) { ASSERT_TRUE(device::WriteText(strDb, strGarbage)); },
       "not a readable database"},
      {"a folder", [](const std::string& strDb) { std::filesystem::create_directories(strDb + "/inside"); },
       "cannot be opened"},
  };
  for (const stCase& test : arrCases) {
    const std::string strDb = folder / (std::string(test.m_szName) + ".db");
    test.m_fnMake(strDb);
    // With Refuse the open must not move the file or begin a new one. A seed is passed as well,
    // and the read of SEEDED below shows that it is not used to fill the gap.
    const cloud::stOpenReport report = cloud::Open(strDb, strSeed, cloud::eDamagedFile::Refuse);
    EXPECT_TRUE(report.IsClosed()) << test.m_szName;
    EXPECT_NE(report.m_strProblem.find(test.m_szProblem), std::string::npos) << report.m_strProblem;
    EXPECT_NE(report.m_strProblem.find(strDb), std::string::npos) << report.m_strProblem;
    EXPECT_FALSE(SetRaw(Ref("a"), "1").m_bCompleted) << test.m_szName;
    EXPECT_TRUE(Get(Ref("SEEDED")).m_bFaulted) << test.m_szName;
    bool bFaulted = false;
    // A listener on a closed database is told as well: it gets a faulted result at the poll
    // instead of silence or an empty value that could pass for real content.
    Ref("a").AddValueListener([&](const cloud::stGetResult& r) { bFaulted = r.m_bFaulted; });
    cloud::WaitIdle();
    cloud::PollMainThread();
    EXPECT_TRUE(bFaulted) << test.m_szName;
    cloud::Shutdown();
    EXPECT_FALSE(std::filesystem::exists(strDb + ".corrupt")) << test.m_szName;
  }
  EXPECT_EQ(device::ReadText(folder / "garbled.db").value_or(""), strGarbage);

  // Readable rows beside unreadable ones: refused too, and no row is dropped.
  const std::string strDb = folder / "rows.db";
  cloud::Open(strDb, "");
  SetRaw(Ref("u/1"), R"({"gold":10})");
  cloud::Shutdown();
  sqlite3* pDb = nullptr;
  ASSERT_EQ(sqlite3_open(strDb.c_str(), &pDb), SQLITE_OK);
  // Puts a row beside the good one that passes SQLite's own checks but holds an object where the
  // store keeps single leaves. The table is written directly because no call of the store makes
  // such a row.
  ASSERT_EQ(sqlite3_exec(pDb, R"(INSERT INTO cloud_nodes VALUES ('v', '{"x":1}'))", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(pDb);
  const cloud::stOpenReport report = cloud::Open(strDb, "", cloud::eDamagedFile::Refuse);
  EXPECT_TRUE(report.IsClosed());
  EXPECT_NE(report.m_strProblem.find("1 unreadable row(s)"), std::string::npos) << report.m_strProblem;
  cloud::Shutdown();
  // After the shutdown the refusal is forgotten and the store is back to memory only, so the same
  // file can be opened again under the other policy.
  EXPECT_EQ(cloud::OpenReport().m_eState, cloud::eOpenState::Memory);
  // Without Refuse the same file is recovered: the original goes aside, and the readable row, gold
  // = 10, is carried over into the new file.
  EXPECT_EQ(cloud::Open(strDb, "").m_eState, cloud::eOpenState::Recovered);
  EXPECT_EQ(cloud::OpenReport().m_strAside, strDb + ".corrupt");
  EXPECT_EQ(Raw("u"), R"({"1":{"gold":10}})");
}

TEST_F(CloudTest, FilesWithAnotherLayoutAreRefusedAndKept) {
  const std::string strOurs =
      "CREATE TABLE cloud_nodes (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
  // A numeric column would store the text "7" as a number; a trigger or index is not ours.
  for (const std::string& strSchema :
       {std::string("CREATE TABLE cloud_nodes (path TEXT PRIMARY KEY NOT NULL, value NUMERIC NOT NULL) WITHOUT ROWID;"),
        strOurs + "CREATE TRIGGER t AFTER INSERT ON cloud_nodes BEGIN DELETE FROM cloud_nodes; END;",
        strOurs + "CREATE INDEX i ON cloud_nodes (value);"}) {
    TempFolder folder;
    const std::string strDb = folder / "cloud.db";
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(strDb.c_str(), &pDb), SQLITE_OK);
    // Every schema gets a row as well, so the file moved aside can be compared with real content,
    // and the empty tree below shows that the row was not taken over.
    EXPECT_EQ(sqlite3_exec(pDb, (strSchema + "INSERT INTO cloud_nodes VALUES ('a', '1');").c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << strSchema;
    sqlite3_close(pDb);
    const std::string strBytes = device::ReadText(strDb).value_or("");
    cloud::Open(strDb, "");
    EXPECT_TRUE(LoggedContaining("not a database of ours")) << strSchema;
    EXPECT_EQ(device::ReadText(strDb + ".corrupt").value_or(""), strBytes) << strSchema;
    EXPECT_EQ(Raw(""), "") << strSchema;
    // The fresh file has to work like any other: the text 7 is stored and, after a restart, read
    // back as the number 7.
    EXPECT_TRUE(SetRaw(Ref("b"), "7").m_bCompleted);
    cloud::Shutdown();
    cloud::Open(strDb, "");
    EXPECT_EQ(Raw(""), R"({"b":7})") << strSchema;
    cloud::Shutdown();
  }
}

// Rows a damaged file may hold that pass the file's own checks but that no write of ours makes:
// each would survive the write that replaces or removes its path and come back at the next start.
TEST_F(CloudTest, RowsOutsideTheTreeAreDroppedSoAcknowledgedWritesLast) {
  TempFolder folder;
  const std::string strDb = folder / "cloud.db";
  cloud::Open(strDb, "");  // our table
  cloud::Shutdown();
  sqlite3* pDb = nullptr;
  ASSERT_EQ(sqlite3_open(strDb.c_str(), &pDb), SQLITE_OK);
  sqlite3_stmt* pInsert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(pDb, "INSERT INTO cloud_nodes VALUES (?1, ?2)", -1, &pInsert, nullptr), SQLITE_OK);
  // Binds the path with its length, so a NUL inside it is stored and does not end it.
  // SQLITE_TRANSIENT makes SQLite copy the bytes, as the string is gone after the call. The reset
  // makes the one statement ready for the next row.
  auto insert = [&](const std::string& strPath, const char* szValue, bool bBlobPath = false) {
    if (bBlobPath) {
      sqlite3_bind_blob(pInsert, 1, strPath.data(), static_cast<int>(strPath.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(pInsert, 1, strPath.data(), static_cast<int>(strPath.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_text(pInsert, 2, szValue, -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(pInsert), SQLITE_DONE) << strPath;
    sqlite3_reset(pInsert);
  };
  insert("u/1/name", R"("Ann")");
  insert("u/1/gold", "10");
  insert(std::string("u/1/gold\0x", 10), "99");  // reads as u/1/gold when cut at the NUL
  insert("u//1/gem", "5");                       // splits as u/1/gem
  insert("u/1/hp", "3", true);                   // a blob is never equal to the text path
  insert("u", "1");                              // a leaf hidden by the rows below it
  insert("v", R"({"x":1})");                     // not a leaf
  // A connection with an open statement does not close, so the statement has to be finished before
  // sqlite3_close. Only then does the store open the same file.
  sqlite3_finalize(pInsert);
  sqlite3_close(pDb);

  cloud::Open(strDb, "");
  // Seven rows went in, and five are dropped: the path with a NUL, the one with an empty segment,
  // the blob path, the leaf u that has rows below it, and the value that is an object. Name and
  // gold remain.
  EXPECT_TRUE(LoggedContaining("held 5 unreadable row(s)"));
  EXPECT_EQ(Raw(""), R"({"u":{"1":{"gold":10,"name":"Ann"}}})");
  EXPECT_TRUE(SetRaw(Ref("u/1/gold"), "11").m_bCompleted);
  EXPECT_TRUE(SetRaw(Ref("u/1/name"), "null").m_bCompleted);
  cloud::Shutdown();
  cloud::Open(strDb, "");
  // Only the new gold is left. Had the row with the NUL or the one with the double slash stayed in
  // the file, it would come back here beside or instead of what was acknowledged.
  EXPECT_EQ(Raw(""), R"({"u":{"1":{"gold":11}}})");
  EXPECT_TRUE(SetRaw(Ref("u/1"), "null").m_bCompleted);
  cloud::Shutdown();
  cloud::Open(strDb, "");
  EXPECT_EQ(Raw(""), "");

  // The file as it was is kept, every row of it.
  ASSERT_EQ(sqlite3_open_v2((strDb + ".corrupt").c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* pCount = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(pDb, "SELECT count(*) FROM cloud_nodes", -1, &pCount, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(pCount), SQLITE_ROW);
  // All seven rows are in the file moved aside, those taken over as well as those dropped.
  EXPECT_EQ(sqlite3_column_int(pCount, 0), 7);
  sqlite3_finalize(pCount);
  sqlite3_close(pDb);
}

// Rows stored out of key order (here by a table sorted without regard to case, then given our
// table's text) would make a write's range delete miss rows below its path: the file is damaged,
// refused as it is, or moved aside.
TEST_F(CloudTest, RowsOutOfKeyOrderMakeTheFileDamaged) {
  TempFolder folder;
  const std::string strDb = folder / "cloud.db";
  sqlite3* pDb = nullptr;
  ASSERT_EQ(sqlite3_open(strDb.c_str(), &pDb), SQLITE_OK);
  // Without regard to case u/a sorts before u/B, but by bytes B (0x42) comes before a (0x61).
  // Rewriting the table's text leaves the rows where they are, so on the next open SQLite expects
  // byte order in a table that does not have it.
  const std::string strSql =
      "CREATE TABLE cloud_nodes (path TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, value TEXT NOT NULL) WITHOUT ROWID;"
      "INSERT INTO cloud_nodes VALUES ('u/a', '1'), ('u/B', '2');"
      "PRAGMA writable_schema=ON;"
      "UPDATE sqlite_master SET sql='CREATE TABLE cloud_nodes (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
      "WITHOUT ROWID' WHERE name='cloud_nodes';";
  ASSERT_EQ(sqlite3_exec(pDb, strSql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(pDb);
  const std::string strBytes = device::ReadText(strDb).value_or("");

  const cloud::stOpenReport refused = cloud::Open(strDb, "", cloud::eDamagedFile::Refuse);
  EXPECT_TRUE(refused.IsClosed());
  EXPECT_NE(refused.m_strProblem.find("not a readable database (rows out of key order)"), std::string::npos)
      << refused.m_strProblem;
  cloud::Shutdown();
  // The refusal leaves the file byte for byte as it was, so the second open below meets the same
  // damage and can be held to the other outcome.
  EXPECT_EQ(device::ReadText(strDb).value_or(""), strBytes);

  EXPECT_EQ(cloud::Open(strDb, "").m_eState, cloud::eOpenState::Recovered);
  EXPECT_EQ(device::ReadText(strDb + ".corrupt").value_or(""), strBytes);
  // Here no row is carried over, unlike the files with single bad rows: when the order itself is
  // wrong, the new database starts empty.
  EXPECT_EQ(Raw(""), "");
}

// The store hands its records over as trees: each must be stored as its compact text would be,
// in the tree and in the file, so saves written before read back the same.
TEST_P(CloudBackendTest, ATreeHandedOverIsStoredAsItsTextWouldBe) {
  Reopen();
  // Each member is a place where a tree and its text could part: a number written as text, a
  // fraction, a whole number held as a double, NaN, invalid bytes in a key and in a value, a null
  // inside a list, and an empty object.
  json::NodePtr record = json::Node::MakeObject();
  record->Set("COUNT", json::Node::MakeString("12"));
  record->Set("RATE", json::Node::MakeDouble(0.1));
  record->Set("WHOLE", json::Node::MakeDouble(5.0));
  record->Set("LOST", json::Node::MakeDouble(std::numeric_limits<double>::quiet_NaN()));
  record->Set("NAME\xff", json::Node::MakeString("bad \xc3 text"));
  json::NodePtr list = json::Node::MakeArray();
  list->Add(json::Node::MakeInt(3));
  list->Add(json::Node::MakeNull());
  list->Add(json::Node::MakeBool(true));
  record->Set("LIST", list);
  record->Set("EMPTY", json::Node::MakeObject());
  std::promise<cloud::stWriteResult> done;
  Ref("tree/1").SetJsonValueAsync(record, [&done](const cloud::stWriteResult& r) { done.set_value(r); });
  ASSERT_TRUE(done.get_future().get().m_bCompleted);
  // Writes the same record through its text and compares the two as stored, so the test does not
  // have to spell out how each value ends up.
  ASSERT_TRUE(SetRaw(Ref("text/1"), record->ToString()).m_bCompleted);
  const std::string strTree = Raw("tree/1");
  EXPECT_EQ(strTree, Raw("text/1"));
  EXPECT_EQ(strTree.find("LOST"), std::string::npos) << strTree;
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The invalid byte in the key
  // is replaced by it, and the member itself is kept.
  EXPECT_NE(strTree.find("NAME\xef\xbf\xbd"), std::string::npos) << strTree;
  cloud::Shutdown();
  Reopen();
  // The stored form has to match as well: after the restart both nodes still give the text they
  // gave before.
  EXPECT_EQ(Raw("tree/1"), strTree);
  EXPECT_EQ(Raw("text/1"), strTree);
}

// ---- Only the server backend: what other processes and the server itself do ----

// Another process's commit reaches this one through the server: the wait ends at the event.
template <class F>
bool PollUntil(const F& fnDone) {
  // The condition is checked before the clock, so one that already holds returns without a poll.
  // Otherwise each turn lets the worker finish, delivers its events and looks again. After 20
  // seconds the answer is false, so a notice that does not arrive fails the test instead of
  // hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fnDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    cloud::WaitIdle();
    cloud::PollMainThread();
    std::this_thread::yield();
  }
  return true;
}

// Empties the server's database but does not open it, unlike CloudBackendTest: the tests open it
// themselves, some of them with addresses that must fail.
class CloudServerTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    m_pServer = PostgresServer::Shared(m_strSkip);
    if (!m_pServer) GTEST_SKIP() << m_strSkip;
    ASSERT_TRUE(m_pServer->EmptyDatabase());
  }
  cloud::stOpenReport OpenServer() { return cloud::OpenServer(m_pServer->Connection(), m_pServer->Password(), ""); }
  // A write as another writer of our schema makes it: its rows, then its notice, in one transaction.
  bool WriteElsewhere(const std::string& strPath, const std::string& strJsonLeaf) {
    // nextval draws the version of the row, and currval repeats that number in the notice, which
    // reads like "12 live/x". PostgreSQL sends a notice only when its transaction commits, so no
    // listener hears of a row it cannot read yet. Path and leaf go into the SQL as they are and
    // must not contain a quote.
    return m_pServer->Exec("BEGIN; DELETE FROM cloud_rows WHERE path = '" + strPath +
                           "'; INSERT INTO cloud_rows VALUES ('" + strPath + "', '" + strJsonLeaf +
                           "', nextval('cloud_version')); SELECT pg_notify('cloud_changes', currval('cloud_version') "
                           "|| ' " +
                           strPath + "'); COMMIT");
  }
  bool LoggedAnySecret() {
    std::lock_guard lock(m_mutex);
    for (const auto& str : m_listLog) {
      // Looks for the server's own password and for hunter2, the wrong one used below, so a log
      // line quoting either of them is found.
      if (str.find(m_pServer->Password()) != std::string::npos || str.find("hunter2") != std::string::npos) return true;
    }
    return false;
  }

  PostgresServer* m_pServer = nullptr;
  std::string m_strSkip;
};

// Run only by CloudServerTest.AnotherProcessesWritesReachTheListenersInCommitOrder, as its child.
TEST_F(CloudTest, DISABLED_ChildProcessWritesWhatItsParentListensFor) {
  // Takes the address and the password from the environment its parent sets. Run by itself without
  // them, it stops at the ASSERT before it writes anything.
  const char* szConnection = std::getenv("VORNA_TEST_CLOUD_DATABASE");
  const char* szPassword = std::getenv("VORNA_TEST_CLOUD_PASSWORD");
  ASSERT_TRUE(szConnection && szPassword);
  ASSERT_EQ(cloud::OpenServer(szConnection, szPassword, "").m_eState, cloud::eOpenState::Ready);
  EXPECT_TRUE(SetRaw(Ref("chat/1"), R"({"t":"first"})").m_bCompleted);
  {
    // Makes three writes in one commit, between a first commit with one write and a last one with
    // a removal. The writes have no completion, so WaitIdle below makes sure they are done before
    // the removal.
    cloud::WriteBatch batch;
    Ref("chat/2").SetRawJsonValueAsync(R"({"t":"second"})");
    Ref("chat/3").SetRawJsonValueAsync(R"({"t":"third"})");
    Ref("chat/1/t").SetValueAsync(std::string("first, edited"));
  }
  cloud::WaitIdle();
  EXPECT_TRUE(SetRaw(Ref("chat/2"), "null").m_bCompleted);
}

TEST_F(CloudServerTest, AnotherProcessesWritesReachTheListenersInCommitOrder) {
  ASSERT_EQ(OpenServer().m_eState, cloud::eOpenState::Ready);
  std::vector<std::tuple<cloud::eChildEvent, std::string, std::string>> listEvents;
  const auto nChildren = Ref("chat").AddChildListener([&](cloud::eChildEvent eKind, const cloud::stGetResult& r) {
    listEvents.emplace_back(eKind, r.m_Snapshot.Key(), r.m_Snapshot.GetRawJsonValue());
  });
  std::vector<std::string> listFirst;
  const auto nValue = Ref("chat/1/t").AddValueListener([&](const cloud::stGetResult& r) {
    listFirst.push_back(r.m_Snapshot.GetRawJsonValue());
  });
  // Lets both listeners take their first look while chat is still empty, so whatever the child
  // writes reaches them as a later change.
  cloud::WaitIdle();
  cloud::PollMainThread();

  // The child is this test binary again, running only the test above.
  const std::string strConnection = "VORNA_TEST_CLOUD_DATABASE=" + m_pServer->Connection();
  const std::string strPassword = "VORNA_TEST_CLOUD_PASSWORD=" + m_pServer->Password();
  // On Linux this link names the running program, so the child is the same binary wherever it was
  // started from. The filter picks the one test, and the extra flag is needed because its name
  // begins with DISABLED_.
  std::string strSelf = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string strFilter = "--gtest_filter=CloudTest.DISABLED_ChildProcessWritesWhatItsParentListensFor";
  std::string strDisabled = "--gtest_also_run_disabled_tests";
  char* aArgs[] = {strSelf.data(), strFilter.data(), strDisabled.data(), nullptr};
  // The child gets this process's environment plus the two entries. The array holds only pointers
  // and must end with a null one, so the strings have to stay alive until posix_spawn has
  // returned.
  std::vector<char*> listEnv;
  for (char** p = environ; *p; ++p) listEnv.push_back(*p);
  listEnv.push_back(const_cast<char*>(strConnection.c_str()));
  listEnv.push_back(const_cast<char*>(strPassword.c_str()));
  listEnv.push_back(nullptr);
  pid_t nChild = 0;
  ASSERT_EQ(posix_spawn(&nChild, strSelf.c_str(), nullptr, nullptr, aArgs, listEnv.data()), 0);
  int nStatus = 0;
  // Waits for the child to end before the listeners are polled, so all of its commits are made and
  // a failed write shows as its exit status, not as a missing event.
  ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
  ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the child's writes failed";

  // The listener re-reads what each commit changed, in commit order: commits that land before it
  // reads come as one. Replayed, its events give what the child left; none is told twice.
  ASSERT_TRUE(PollUntil([&] { return Raw("chat") == R"({"1":{"t":"first, edited"},"3":{"t":"third"}})"; }))
      << Raw("chat");
  cloud::PollMainThread();
  std::map<std::string, std::string> mapReplayed;
  std::map<std::string, std::string> mapLastEvent;
  for (const auto& [eKind, strKey, strValue] : listEvents) {
    // Two events in a row for one key may not say the same thing. The added " removed" keeps a
    // removal apart from a change to the same value.
    EXPECT_NE(mapLastEvent[strKey], strValue + (eKind == cloud::eChildEvent::Removed ? " removed" : "")) << strKey;
    mapLastEvent[strKey] = strValue + (eKind == cloud::eChildEvent::Removed ? " removed" : "");
    // An added child must be unknown to the replay so far, and a changed or removed one must be
    // known. An event that was lost or told twice breaks this.
    EXPECT_EQ(mapReplayed.count(strKey) > 0, eKind != cloud::eChildEvent::Added) << strKey;
    if (eKind == cloud::eChildEvent::Removed) {
      mapReplayed.erase(strKey);
    } else {
      mapReplayed[strKey] = strValue;
    }
  }
  EXPECT_EQ(mapReplayed,
            (std::map<std::string, std::string>{{"1", R"({"t":"first, edited"})"}, {"3", R"({"t":"third"})"}}));
  ASSERT_FALSE(listFirst.empty());
  EXPECT_EQ(listFirst.front(), "");
  EXPECT_EQ(listFirst.back(), R"("first, edited")");
  // adjacent_find gives the end when no two neighbours are equal, so the value listener was not
  // told the same value twice in a row.
  EXPECT_EQ(std::adjacent_find(listFirst.begin(), listFirst.end()), listFirst.end());
  Ref("chat").RemoveChildListener(nChildren);
  Ref("chat/1/t").RemoveValueListener(nValue);
}

TEST_F(CloudServerTest, ADroppedConnectionComesBackWithoutLosingOrRepeatingAnEvent) {
  ASSERT_EQ(OpenServer().m_eState, cloud::eOpenState::Ready);
  std::vector<std::string> listSeen;
  const auto nId = Ref("live/x").AddValueListener(
      [&](const cloud::stGetResult& r) { listSeen.push_back(r.m_Snapshot.GetRawJsonValue()); });
  ASSERT_TRUE(PollUntil([&] { return listSeen.size() == 1; }));

  // The server drops both connections; a change made meanwhile is read when they come back.
  ASSERT_TRUE(m_pServer->Exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = 'cloud' AND pid <> pg_backend_pid()"));
  ASSERT_TRUE(WriteElsewhere("live/x", "5"));
  // The notice for this write may have gone out while nobody was connected. The value can then
  // arrive only because the listener reads again once it is back.
  ASSERT_TRUE(PollUntil([&] { return listSeen.size() == 2; })) << ::testing::PrintToString(listSeen);
  // The client's own connection is made again for its next write.
  EXPECT_TRUE(SetRaw(Ref("live/y"), "1").m_bCompleted);
  ASSERT_TRUE(WriteElsewhere("live/x", "6"));
  ASSERT_TRUE(PollUntil([&] { return listSeen.size() == 3; }));
  // One more round after the expected third event, so that a repeated one would have the chance to
  // turn up before the exact comparison.
  cloud::WaitIdle();
  cloud::PollMainThread();
  EXPECT_EQ(listSeen, (std::vector<std::string>{"", "5", "6"}));
  EXPECT_TRUE(LoggedContaining("lost the change notices"));
  Ref("live/x").RemoveValueListener(nId);
}

TEST_F(CloudServerTest, AServerThatCannotBeUsedClosesTheDatabaseWithOneLine) {
  // Both commands run from the database postgres, since a database cannot be dropped from within
  // itself. They are separate calls because PostgreSQL does not allow either inside a transaction
  // block.
  ASSERT_TRUE(m_pServer->Exec("DROP DATABASE IF EXISTS other", "postgres"));
  ASSERT_TRUE(m_pServer->Exec("CREATE DATABASE other", "postgres"));
  // A table with a row of its own makes the database look like that of another program. The last
  // check of the test shows that the refused open added no table to it.
  ASSERT_TRUE(m_pServer->Exec("CREATE TABLE players (id int); INSERT INTO players VALUES (7)", "other"));
  const std::string strHost = "127.0.0.1:" + std::to_string(m_pServer->Port());
  struct stCase {
    const char* m_szName;
    std::string m_strConnection;
    std::string m_strPassword;
    const char* m_szProblem;
  };
  // The password hunter2 stands once in the password argument and once inside the address, so both
  // ways into a message or a log line are covered.
  const std::vector<stCase> listCases = {
      {"nobody listens", "postgresql://cloud_test@127.0.0.1:1/cloud", m_pServer->Password(), "cannot be reached"},
      {"a wrong password", m_pServer->Connection(), "hunter2", "cannot be reached"},
      {"no such database", m_pServer->Connection("missing"), m_pServer->Password(), "cannot be reached"},
      {"tables of another program", m_pServer->Connection("other"), m_pServer->Password(), "not ours"},
      {"a password in the address", "postgresql://cloud_test:hunter2@" + strHost + "/cloud", "", "holds a password"},
      // A host named elsewhere is reached over TLS only, which this server does not offer.
      {"no TLS to a host elsewhere",
       "postgresql://cloud_test@db.example:" + std::to_string(m_pServer->Port()) + "/cloud?hostaddr=127.0.0.1",
       m_pServer->Password(), "SSL"},
      {"not an address", "postgresql://[", m_pServer->Password(), "cannot be read"},
  };
  for (const stCase& test : listCases) {
    SCOPED_TRACE(test.m_szName);
    const cloud::stOpenReport report = cloud::OpenServer(test.m_strConnection, test.m_strPassword, "");
    EXPECT_EQ(report.m_eState, cloud::eOpenState::Closed);
    EXPECT_NE(report.m_strProblem.find(test.m_szProblem), std::string::npos) << report.m_strProblem;
    // The libraries below can report over several lines, but the problem has to be a single one.
    EXPECT_EQ(report.m_strProblem.find('\n'), std::string::npos) << report.m_strProblem;
    // Nothing is taken as stored.
    const cloud::stWriteResult write = SetRaw(Ref("users/1"), "1");
    EXPECT_TRUE(write.m_bFaulted);
    // A write on the closed database repeats the reason from the open, so a caller that sees only
    // the write still learns why.
    EXPECT_NE(write.m_strError.find(report.m_strProblem), std::string::npos) << write.m_strError;
    EXPECT_EQ(Raw("users/1"), "");
  }
  EXPECT_FALSE(LoggedAnySecret());
  EXPECT_EQ(m_pServer->Query("SELECT string_agg(tablename, ',') FROM pg_tables WHERE schemaname = 'public'", "other"),
            "players\n");
}

TEST_F(CloudServerTest, ABatchTheServerRefusesInPartIsStoredNowhere) {
  ASSERT_EQ(OpenServer().m_eState, cloud::eOpenState::Ready);
  ASSERT_TRUE(SetRaw(Ref("save/gold"), "10").m_bCompleted);
  // The trigger raises an error for any path that begins with save/bad, so the server refuses the
  // second of the three writes and accepts the first when it stands alone.
  ASSERT_TRUE(m_pServer->Exec(
      "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.path LIKE 'save/bad%' THEN RAISE EXCEPTION "
      "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER refuse BEFORE INSERT ON cloud_rows "
      "FOR EACH ROW EXECUTE FUNCTION refuse()"));
  std::vector<std::string> listResults;
  {
    cloud::WriteBatch batch;
    for (const char* szPath : {"save/gold", "save/bad", "save/gems"}) {
      Ref(szPath).SetValueAsync(int64_t{99}, [&listResults](const cloud::stWriteResult& r) {
        listResults.push_back(r.m_bCompleted ? "ok" : r.m_strError);
      });
    }
  }
  cloud::WaitIdle();
  ASSERT_EQ(listResults.size(), 3u);
  // All three fail with the server's message, though only one was refused: the batch is one
  // transaction and goes through whole or not at all.
  for (const std::string& str : listResults) EXPECT_NE(str.find("refused"), std::string::npos) << str;
  // The gold of 99 must not show in this process's tree either. The next line then looks at the
  // server's own table, where the row from before is the only one.
  EXPECT_EQ(Raw("save"), R"({"gold":10})");
  EXPECT_EQ(m_pServer->Query("SELECT string_agg(path || '=' || value::text, ',') FROM cloud_rows"), "save/gold=10\n");
  // What this process holds is what the server holds, after a fresh start too.
  cloud::Shutdown();
  ASSERT_EQ(OpenServer().m_eState, cloud::eOpenState::Ready);
  EXPECT_EQ(Raw("save"), R"({"gold":10})");
}

TEST_F(CloudTest, ReferencePathsAndKeys) {
  cloud::Database& db = cloud::Database::GetInstance("https://x.example");
  EXPECT_EQ(&db, &cloud::Database::GetInstance("https://x.example"));
  EXPECT_EQ(db.RootReference().Path(), "");
  EXPECT_EQ(db.RootReference().Key(), "");
  // Child takes a path of several segments, and empty ones are dropped: "/a//b" and "c/" together
  // make a/b/c.
  const cloud::DatabaseReference ref = db.RootReference().Child("/a//b").Child("c/");
  EXPECT_EQ(ref.Path(), "a/b/c");
  EXPECT_EQ(ref.Key(), "c");
  EXPECT_TRUE(ref.IsValid());
  EXPECT_FALSE(ref.Child("d]").IsValid());
  // A refused segment cannot be mended further down: the child of an invalid reference stays
  // invalid, however good its own key is.
  EXPECT_FALSE(ref.Child("d]").Child("e").IsValid());
}

}  // namespace
