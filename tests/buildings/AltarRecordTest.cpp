// The altar records: their store, client and file forms, and the manager's lookups.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "buildings/AltarInstanceManager.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"

namespace {

constexpr int64_t kNow = 638'000'000'000'000'000;
// Ticks run at 10,000,000 to the second, so 60 seconds make 600,000,000.
constexpr int64_t kMinute = 600'000'000;

class AltarRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The clock stands still at kNow, which lets the tests compare elapsed times exactly.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
  }
  // Builds a record with levels 3 and 2, the values the expected JSON texts below spell out. A run
  // time of 0 means the altar has no start.
  static std::unique_ptr<AltarInstanceData> Altar(int64_t lID, const char* szKey, int64_t lRunTime) {
    auto pAltar = AltarInstanceManager::CreateInstanceData(lID);
    pAltar->ALTAR_TEMPLATE_KEY(szKey);
    pAltar->STORAGE_LEVEL(3);
    pAltar->MAKE_LEVEL(2);
    pAltar->RUN_TIME(lRunTime);
    return pAltar;
  }
};

TEST_F(AltarRecordTest, TheStoreKeepsTheStartAndTheClientGetsTheElapsedTicks) {
  // The two forms differ in RUN_TIME alone: the store text holds the absolute start, the client
  // text the distance from now, here 5 x 600,000,000 = 3,000,000,000 ticks.
  const auto pAltar = Altar(7, "ALTAR_1", kNow - 5 * kMinute);
  EXPECT_EQ(pAltar->ToString(), R"({"ID":"7","TKEY":"ALTAR_1","STORAGE_LEVEL":3,"MAKE_LEVEL":2,"RUN_TIME":)" +
                                    std::to_string(kNow - 5 * kMinute) + "}");
  EXPECT_EQ(
      pAltar->ToClientDictionary()->ToString(),
      R"({"ID":"7","TKEY":"ALTAR_1","STORAGE_LEVEL":3,"MAKE_LEVEL":2,"RUN_TIME":)" + std::to_string(5 * kMinute) + "}");
  EXPECT_EQ(Altar(7, "ALTAR_1", 0)->ToClientDictionary()->Get("RUN_TIME")->AsLong(), 0) << "no start, nothing elapsed";

  // The client rebuilds the instant from the elapsed ticks; 0 starts it now.
  AltarInstanceData copy(7);
  ASSERT_TRUE(copy.ParseFromServer(pAltar->ToClientDictionary()));
  EXPECT_EQ(copy.RUN_TIME(), kNow - 5 * kMinute);
  // An elapsed time of 0 is subtracted from now like any other, so the copy starts at kNow instead
  // of keeping 0 as a sign of no start.
  ASSERT_TRUE(copy.ParseFromServer(json::Parse(R"({"RUN_TIME":0})").m_Node));
  EXPECT_EQ(copy.RUN_TIME(), kNow);

  // Missing keys read as 0 or "" and the record is owed to the client either way.
  AltarInstanceData empty(9);
  ASSERT_TRUE(empty.Parse(std::string("{}")));
  EXPECT_EQ(empty.ALTAR_TEMPLATE_KEY(), "");
  EXPECT_EQ(empty.STORAGE_LEVEL(), 0);
  EXPECT_EQ(empty.MAKE_LEVEL(), 0);
  EXPECT_EQ(empty.RUN_TIME(), 0);
  EXPECT_TRUE(empty.MODIFIER());
  // Valid JSON is not enough; the root has to be an object, and an array is refused.
  EXPECT_FALSE(empty.Parse(std::string("[1]")));
}

TEST_F(AltarRecordTest, InstantsFarOutsideTheClockSaturateInsteadOfOverflowing) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // Now minus the smallest int64 would pass the largest one, so the result is held at the maximum.
  // The next case, a start far in the future, goes below zero but still fits and is therefore
  // returned unclamped.
  EXPECT_EQ(Altar(1, "ALTAR_1", kMin)->ElapsedTicks(), kMax);
  EXPECT_EQ(Altar(1, "ALTAR_1", kMax)->ElapsedTicks(), kNow - kMax);
  AltarInstanceData copy(1);
  // The same limit holds in the other direction: now minus an elapsed time of the smallest int64
  // is also too large and stops at the maximum.
  ASSERT_TRUE(copy.ParseFromServer(json::Parse(R"({"RUN_TIME":-9223372036854775808})").m_Node));
  EXPECT_EQ(copy.RUN_TIME(), kMax);
}

TEST_F(AltarRecordTest, TheFileRowBindsEveryValueAndReadsBack) {
  // The negative id and the apostrophe in the key must both come through unharmed. Values travel
  // as bound parameters, so the quote never becomes part of the SQL text.
  const auto pAltar = Altar(-42, "ALTAR_'2", kNow);
  const stDBStatement statement = pAltar->GetSaveQuery(5);
  EXPECT_EQ(statement.QUERY, "INSERT OR REPLACE INTO ALTAR_DATA VALUES (?,?,?,?,?,?)");
  ASSERT_EQ(statement.PARAMS.size(), 6u);

  AltarInstanceManager manager;
  // The saved parameters are fed straight back as a row, so writer and reader must agree on the
  // column order.
  ASSERT_TRUE(manager.ReadRowRecord(statement.PARAMS));
  // The int64_t selects the lookup by id; the other overload searches by template key.
  const AltarInstanceData* pRead = manager.GetInstanceData(int64_t{-42});
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->ToString(), pAltar->ToString());
  EXPECT_FALSE(pRead->FRESH_DATA()) << "read from the store, not owed to it";
  EXPECT_FALSE(manager.ReadRowRecord({AnyValue(int64_t{5}), AnyValue(int64_t{3})})) << "a short row files nothing";
  EXPECT_EQ(manager.DIC_ALTAR_INSTANCE_DATA().Size(), 1u);

  const stDBStatement managerRow = manager.GetSaveQuery(5);
  EXPECT_EQ(managerRow.QUERY, "INSERT OR REPLACE INTO ALTAR_MANAGER VALUES (?,?)");
}

TEST_F(AltarRecordTest, TheManagerFindsAltarsByIdAndByKindFirstRecordFirst) {
  AltarInstanceManager manager;
  EXPECT_EQ(manager.AddInstanceData(nullptr), nullptr);
  // Id 20 goes in before id 10, so the lookup by kind shows that insertion order decides and not
  // the lower id.
  AltarInstanceData* pFirst = manager.AddInstanceData(Altar(20, "ALTAR_1", kNow));
  ASSERT_NE(manager.AddInstanceData(Altar(10, "ALTAR_1", kNow)), nullptr);
  EXPECT_EQ(manager.AddInstanceData(Altar(20, "ALTAR_2", kNow)), nullptr) << "an id already held";
  EXPECT_EQ(manager.GetInstanceData("ALTAR_1"), pFirst);
  EXPECT_EQ(manager.GetInstanceData("ALTAR_2"), nullptr);
  EXPECT_EQ(manager.GetInstanceData(int64_t{10})->UNIQUE_ID(), 10);

  ASSERT_NE(manager.ReadData(Altar(30, "ALTAR_3", kNow)->ToString()), nullptr);
  EXPECT_FALSE(manager.GetInstanceData("ALTAR_3")->FRESH_DATA());
  EXPECT_EQ(manager.ReadData(std::string("not json")), nullptr);

  manager.RemoveInstanceData(pFirst);
  // Removing an id that is not held leaves no trace: the delete list ends up with the single entry
  // for 20. The lookup by kind then moves on to the next ALTAR_1, id 10.
  manager.RemoveInstanceData(int64_t{99});
  EXPECT_EQ(manager.GetInstanceData("ALTAR_1")->UNIQUE_ID(), 10);
  ASSERT_EQ(manager.DIC_DELETE_DATA().size(), 1u);
  EXPECT_EQ(manager.DIC_DELETE_DATA()[0].first, 20);
}

TEST_F(AltarRecordTest, AnswersFillTheClientCopyThroughTheClientForm) {
  AltarInstanceManager client;
  const json::NodePtr sent = Altar(7, "ALTAR_1", kNow - kMinute)->ToClientDictionary();
  BaseInstanceData* pAdded = client.AddAnswerRecord(7, sent);
  ASSERT_NE(pAdded, nullptr);
  EXPECT_EQ(client.GetInstanceData(int64_t{7})->RUN_TIME(), kNow - kMinute);
  // Updates the record already held, so its start moves from a minute ago to now.
  client.ReadAnswerRecord(*pAdded, json::Parse(R"({"ID":"7","TKEY":"ALTAR_1","RUN_TIME":0})").m_Node);
  EXPECT_EQ(client.GetInstanceData(int64_t{7})->RUN_TIME(), kNow);
  // An answer that is no object adds no record and yields null.
  EXPECT_EQ(client.AddAnswerRecord(8, json::Node::MakeInt(3)), nullptr);
}

}  // namespace
