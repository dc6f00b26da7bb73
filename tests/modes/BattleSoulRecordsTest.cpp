// The battle-soul run record: its store and client form, its row in the local file store, the
// rest-HP merge, the snapshots of beaten opponents and the manager's lookups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/common/DateTime.h"

namespace {

// The key BS_1 is what the runs in these tests refer to.
constexpr const char* kBattleSoulRecordTable = R"({"BATTLE_SOUL_INFO":[{"TEMPLATE_KEY":"BS_1"}],"L":[{}]})";

// An opponent profile: two saved heroes and a pet.
constexpr const char* kProfile = R"({"ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":8},
  "CHAR":[{"CHAR_TKEY":"HERO_A","ENHANCE":3,"RANK":2,"COSTUME_TKEY":"COS_A"},{"CHAR_TKEY":"HERO_B"},{"RANK":9}],
  "PET":{"CHAR_TKEY":"PET_CAT"}})";

class BattleSoulRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"BATTLE_SOUL_TEMPLATE", kBattleSoulRecordTable}});
    // Set to three in the afternoon on purpose: a run stores the start of its day, and at midnight
    // the two would look the same.
    VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 3, 4, 15).Ticks());
  }
  // Returns the manager's own object. The tests compare its address, so a copy would not do.
  static const BattleSoulTemplateData* Template() {
    return BattleSoulTemplateManager::Instance()->GetBattleSoulTemplateData("BS_1");
  }
  // A run is created first and then initialised, which puts it on stage 1 with empty rest HP.
  // InitBattleSoul can also run on a used record, where it keeps the snapshots of beaten
  // opponents.
  static std::unique_ptr<BattleSoulInstanceData> FreshRun(int64_t lID) {
    auto pRun = BattleSoulInstanceManager::CreateInstanceData(lID, Template());
    pRun->InitBattleSoul();
    return pRun;
  }
  static json::NodePtr Object(const char* szText) { return json::Parse(szText).m_Node; }
  // Lists the keys in the order the node holds them, so a comparison checks the written order as
  // well as the names.
  static std::vector<std::string> Keys(const json::NodePtr& node) {
    std::vector<std::string> listKey;
    for (const auto& [strKey, value] : node->Members()) listKey.push_back(strKey);
    return listKey;
  }
};

TEST_F(BattleSoulRecordsTest, AFreshRunWrittenAndReadBack) {
  const auto pRun = FreshRun(77);
  const json::NodePtr dic = pRun->ToDictionary();
  EXPECT_EQ(Keys(dic), (std::vector<std::string>{"ID", "TEMPLATE", "DATE", "STAGE", "BUY_COUNT",
                                                 "BATTLE_SOUL_REFRESH_COUNT", "BATTLE_SOUL_REFRESH_BUY_COUNT",
                                                 "ENEMY_INFO", "REST_HP", "REST_ENEMY_HP", "CLEAR_STAGE"}));
  // Midnight of the fixture's day, not 15:00. It is written as text, like the ID, while the
  // counters are written as numbers.
  const std::string strToday = std::to_string(DateTime::FromDate(2026, 3, 4).Ticks());
  EXPECT_EQ(dic->ToString(), R"({"ID":"77","TEMPLATE":"BS_1","DATE":")" + strToday +
                                 R"(","STAGE":1,"BUY_COUNT":0,"BATTLE_SOUL_REFRESH_COUNT":0,)"
                                 R"("BATTLE_SOUL_REFRESH_BUY_COUNT":0,"ENEMY_INFO":{},"REST_HP":{},)"
                                 R"("REST_ENEMY_HP":{},"CLEAR_STAGE":{}})");
  BattleSoulInstanceData read(0);
  ASSERT_TRUE(read.Parse(dic));
  EXPECT_EQ(read.ToDictionary()->ToString(), dic->ToString());
  EXPECT_EQ(read.TEMPLATE_DATA(), Template());
  EXPECT_TRUE(read.MODIFIER());

  // Numbers where text is written read the same; the two counters keep their own keys.
  ASSERT_TRUE(read.Parse(Object(R"({"ID":78,"DATE":5,"BATTLE_SOUL_REFRESH_COUNT":2,
                                    "BATTLE_SOUL_REFRESH_BUY_COUNT":1})")));
  // The same object is read a second time, so this also shows that absent fields are reset: the
  // stage drops from 1 to 0 and the template found before becomes null.
  EXPECT_EQ(read.UNIQUE_ID(), 78);
  EXPECT_EQ(read.DATE_TICKS(), 5);
  EXPECT_EQ(read.REFRESH_COUNT(), 2);
  EXPECT_EQ(read.RESET_COUNT(), 1);
  EXPECT_EQ(read.STAGE_NUMBER(), 0) << "a missing stage reads as 0";
  EXPECT_EQ(read.TEMPLATE_DATA(), nullptr);
}

TEST_F(BattleSoulRecordsTest, AReadKeepsTheOpponentWithoutOneAndEmptiesTheRestHP) {
  const auto pRun = FreshRun(1);
  pRun->DIC_LAST_ENEMY_INFO(Object(kProfile));
  pRun->SetRestHP("HERO_A", 0.5F);
  pRun->SetRestEnemyHP("HERO_B", 0.25F);
  // Three kinds of bad slot in one body: REST_HP is missing, REST_ENEMY_HP is an array and
  // ENEMY_INFO is a text. Both HP maps are emptied, while the opponent set before is kept.
  ASSERT_TRUE(pRun->Parse(Object(R"({"ID":"1","STAGE":2,"REST_ENEMY_HP":[0.5],"ENEMY_INFO":"x"})")));
  EXPECT_EQ(pRun->DIC_LAST_ENEMY_INFO()->ToString(), Object(kProfile)->ToString());
  EXPECT_TRUE(pRun->DIC_REST_HP().empty());
  EXPECT_TRUE(pRun->DIC_REST_ENEMY_HP().empty()) << "a slot that is no object reads as empty";
  ASSERT_TRUE(pRun->Parse(json::Parse("[1,2]").m_Node));
  EXPECT_EQ(pRun->STAGE_NUMBER(), 0) << "a body that is no object reads as empty";
}

TEST_F(BattleSoulRecordsTest, RestHPMergesAndSnapshotsSurviveARestart) {
  const auto pRun = FreshRun(1);
  // The second call, with false, merges: A goes from 0.2 to 0.5, B stays because it is not named,
  // and C is dropped because its value is no number. B's 0 is a real entry and is not treated as
  // missing.
  pRun->SetRestHP(Object(R"({"A":0.2,"B":0})"), true);
  pRun->SetRestHP(Object(R"({"A":0.5,"C":"full"})"), false);
  EXPECT_EQ(pRun->RestHPToDictionary(false)->ToString(), R"({"A":0.5,"B":0})");

  pRun->DIC_LAST_ENEMY_INFO(Object(kProfile));
  // A snapshot is filed under the stage the run is on at the time, so this one goes to stage 1 and
  // the next to stage 2.
  pRun->SetCurrentEnemyClearData();
  pRun->STAGE_NUMBER(2);
  pRun->SetCurrentEnemyClearData();
  // Starting over resets the stage and the rest HP but leaves both snapshots in place.
  pRun->InitBattleSoul();
  EXPECT_EQ(pRun->STAGE_NUMBER(), 1);
  EXPECT_TRUE(pRun->DIC_REST_HP().empty());
  ASSERT_NE(pRun->GetClearData(1), nullptr);
  ASSERT_NE(pRun->GetClearData(2), nullptr);
  // The snapshot lists the saved heroes in profile order, without the pet or a keyless entry.
  EXPECT_EQ(pRun->GetClearData(1)->ToDictionary()->ToString(),
            R"({"NICK":"Rival","ACCOUNT_LEVEL":8,"CHAR_LIST":[)"
            R"({"TEMPLATE_KEY":"HERO_A","RANK":2,"ENHANCE":3,"COSTUME_TKEY":"COS_A"},)"
            R"({"TEMPLATE_KEY":"HERO_B","RANK":0,"ENHANCE":0,"COSTUME_TKEY":""}]})");

  // The run is back on stage 1 after InitBattleSoul, so this snapshot lands there and stage 2
  // keeps its own.
  pRun->DIC_LAST_ENEMY_INFO(Object(R"({"ACCOUNT_DATA":{"NICK_NAME":"Next"},"CHAR":[]})"));
  pRun->SetCurrentEnemyClearData();
  EXPECT_EQ(pRun->GetClearData(1)->NICK_NAME, "Next") << "clearing stage 1 again replaces its snapshot";
  EXPECT_EQ(pRun->GetClearData(2)->NICK_NAME, "Rival");
}

TEST_F(BattleSoulRecordsTest, TheRowIsBoundInOrderAndReadsBack) {
  const auto pRun = FreshRun(9);
  // The apostrophe would end a quoted literal in a query, so it shows that the text travels as a
  // parameter.
  pRun->DIC_LAST_ENEMY_INFO(Object(R"({"N":"it's"})"));
  pRun->SetRestHP("A", 0.5F);
  pRun->BUY_COUNT(2);
  const stDBStatement statement = pRun->GetSaveQuery(4);
  // The argument 4 comes first, followed by the record's eleven values in the order of its
  // dictionary keys. BUY_COUNT, the fifth key, is at index 5, and ENEMY_INFO, the eighth, at index
  // 8.
  ASSERT_EQ(statement.PARAMS.size(), 12u);
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[0]), 4);
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[1]), 9);
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[2]), "BS_1");
  EXPECT_EQ(std::get<int32_t>(statement.PARAMS[5]), 2);
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[8]), R"({"N":"it's"})") << "a bound value, not a literal";
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[9]), R"({"A":0.5})");
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[11]), "{}");
  // Each parameter needs its own placeholder, so the two counts have to change together when a
  // column is added.
  EXPECT_EQ(std::count(statement.QUERY.begin(), statement.QUERY.end(), '?'), 12);

  BattleSoulInstanceManager runs;
  // The saved parameters are passed back as a row, so writing and reading must agree on the order
  // and type of each column.
  ASSERT_TRUE(runs.ReadRowRecord(statement.PARAMS));
  const BattleSoulInstanceData* pRead = runs.GetInstanceData(9);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->ToDictionary()->ToString(), pRun->ToDictionary()->ToString());
  EXPECT_FALSE(pRead->FRESH_DATA()) << "read from the store, it is owed to nobody but the client";
  EXPECT_FALSE(runs.ReadRowRecord(statement.PARAMS)) << "an id already held";
  EXPECT_FALSE(runs.ReadRowRecord({AnyValue(int64_t{4}), AnyValue(int64_t{10})})) << "a short row";
  // The four texts are read only when not empty.
  const BattleSoulInstanceData* pSparse = runs.ReadData(11, "BS_1", 0, 3, 0, 0, 0, "", "", "not json", "");
  // The text that is not JSON does not make the load fail, and the empty opponent text leaves an
  // empty object.
  ASSERT_NE(pSparse, nullptr);
  EXPECT_EQ(pSparse->STAGE_NUMBER(), 3);
  EXPECT_EQ(pSparse->DIC_LAST_ENEMY_INFO()->ToString(), "{}");
}

TEST_F(BattleSoulRecordsTest, TheManagerFindsRunsByTemplateObjectOrKeyAndKeepsTheCandidateToItself) {
  BattleSoulInstanceManager runs;
  ASSERT_NE(runs.ReadData(FreshRun(5)->ToString()), nullptr);
  const BattleSoulInstanceData* pRun = runs.GetInstanceData(5);
  ASSERT_NE(pRun, nullptr);
  EXPECT_FALSE(pRun->FRESH_DATA()) << "a cloud load is not saved again";
  // The lookup by template compares objects, not keys: the manager's own template finds the run,
  // while a second object loaded with the same key finds nothing. The lookup by text goes by key.
  EXPECT_EQ(runs.GetInstanceData(Template()), pRun);
  // Another object of the same key is another template.
  BattleSoulTemplateData other;
  other.LoadData("BS_1", Object("{}"));
  EXPECT_EQ(runs.GetInstanceData(&other), nullptr);
  EXPECT_EQ(runs.GetInstanceData(std::string_view("BS_1")), pRun);
  EXPECT_EQ(BattleSoulInstanceManager::CreateInstanceData(nullptr), nullptr);

  // The candidate opponent is set on the manager and neither shows up in its dictionary nor counts
  // as a run. The list still holds the one run that was read.
  runs.DIC_ENEMY_DUMMY(Object(kProfile));
  EXPECT_EQ(runs.ToDictionary()->ToString(), "{}");
  EXPECT_EQ(runs.GetInstanceDataList().size(), 1u);
}

}  // namespace
