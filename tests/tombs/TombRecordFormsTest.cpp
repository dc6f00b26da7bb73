// The forms a tomb and the tomb storage travel in: the store form, the client form with ticks
// left, the local file store's rows, and the answer reader of the client's copy.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/ItemTypes.h"
#include "data/RecordForms.h"
#include "support/CoreFixture.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using record_forms::BaseForms;
using record_forms::Text;

// A fixed point in time, in ticks. The golden texts contain times derived from it, such as
// 638500000900000000 for 90 s later, so changing this number means changing those texts too.
constexpr int64_t kTombRecordFormsNow = 638'500'000'000'000'000;
// Ten million ticks make one second, so a tick is 100 ns.
constexpr int64_t kSecond = 10'000'000;

// Keeps only the node of the parse result. A typing error in a literal is not reported here and
// shows only through the expectations that use the node.
json::NodePtr Json(const std::string& strText) { return json::Parse(strText).m_Node; }

// Holds the clock still, because the client form and the answer reader both count from the
// manager's current time.
class TombRecordFormsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Set after the base set-up, so each test starts at this time whatever the base does. A test
    // that needs another clock refreshes it again in its own body.
    VornaTimeManager::Instance()->_RefreshTime(kTombRecordFormsNow);
  }
  // Digging since 30 s, 90 s left, twice reinforced, one time cut, two reward items.
  static std::unique_ptr<TombInstanceData> Tomb() {
    auto pTomb = std::make_unique<TombInstanceData>(3);
    // The quotes inside the key show where escaping happens: the JSON texts carry them with a
    // backslash, the map and the save query's parameters carry them as they are.
    pTomb->TOMB_TEMPLATE_KEY("TOMB_\"A\"");
    pTomb->TARGET_PILLAGER("CHAR_DIGGER");
    pTomb->START_TIME_TICKS(kTombRecordFormsNow - 30 * kSecond);
    pTomb->END_TIME_TICKS(kTombRecordFormsNow + 90 * kSecond);
    pTomb->REWARD_REINFORCE_COUNT(2);
    pTomb->TIME_CUT_COUNT(1);
    pTomb->ACCOUNT_LEVEL(7);
    // Grade 6 is named before grade 0, the order in which the forms write the items.
    pTomb->ParseItemData(Json(R"({"6":"W_SSS","0":"W_D"})"));
    return pTomb;
  }
};

// Compares whole texts, so a renamed, added, dropped or reordered member fails here. Stored
// records depend on these spellings.
TEST_F(TombRecordFormsTest, GoldenForms) {
  // The store form has absolute times: now plus 90 s is 638500000900000000. The client form has
  // what is left of them: 90 s are 900000000 ticks, and the start, 30 s ago, gives 0. In the map
  // form the items are one text.
  EXPECT_EQ(BaseForms(*Tomb()),
            "store {\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"REWARD_REINFORCE_COUNT\":2,\"TIME_CUT_COUNT\":1,"
            "\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,\"END_TIME\":638500000900000000,"
            "\"START_TIME\":638499999700000000,\"DIC_TOMB_ITEM\":{\"6\":\"W_SSS\",\"0\":\"W_D\"}}\n"
            "client {\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"REWARD_REINFORCE_COUNT\":2,\"TIME_CUT_COUNT\":1,"
            "\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,\"END_TIME\":900000000,\"START_TIME\":0,"
            "\"DIC_TOMB_ITEM\":{\"6\":\"W_SSS\",\"0\":\"W_D\"}}\n"
            "map "
            "{ACCOUNT_LEVEL=i64:7;DIC_TOMB_ITEM=s:{\"6\":\"W_SSS\",\"0\":\"W_D\"};END_TIME=i64:638500000900000000;ID=s:"
            "3;REWARD_REINFORCE_COUNT=i64:2;"
            "START_TIME=i64:638499999700000000;TARGET_PILLAGER=s:CHAR_DIGGER;TIME_CUT_COUNT=i64:1;"
            "TOMB_TKEY=s:TOMB_\"A\";}\n"
            "string {\"ID\":\"3\",\"TOMB_TKEY\":\"TOMB_\\\"A\\\"\",\"REWARD_REINFORCE_COUNT\":2,\"TIME_CUT_COUNT\":1,"
            "\"TARGET_PILLAGER\":\"CHAR_DIGGER\",\"ACCOUNT_LEVEL\":7,\"END_TIME\":638500000900000000,"
            "\"START_TIME\":638499999700000000,\"DIC_TOMB_ITEM\":{\"6\":\"W_SSS\",\"0\":\"W_D\"}}");
  // Ten placeholders and ten parameters: the 5 given to the call, the tomb's own id 3, then the
  // values. The row's order is not the store form's: the end time stands fourth and the start time
  // ninth.
  EXPECT_EQ(Text(Tomb()->GetSaveQuery(5)),
            "INSERT OR REPLACE INTO TOMB_DATA VALUES (?,?,?,?,?,?,?,?,?,?) [i64:5,i64:3,s:TOMB_\"A\","
            "i64:638500000900000000,i32:2,i32:1,s:CHAR_DIGGER,i32:7,i64:638499999700000000,"
            "s:{\"6\":\"W_SSS\",\"0\":\"W_D\"},]");
  // Without items the store form has no map and the row an empty text.
  TombInstanceData waiting(4);
  // The whole text is compared, which also proves that DIC_TOMB_ITEM is absent rather than empty.
  EXPECT_EQ(Text(waiting.ToDictionary()),
            R"({"ID":"4","TOMB_TKEY":"","REWARD_REINFORCE_COUNT":0,"TIME_CUT_COUNT":0,"TARGET_PILLAGER":"",)"
            R"("ACCOUNT_LEVEL":0,"END_TIME":0,"START_TIME":0})");
  // The items are the row's last parameter, and an empty text keeps its type: a string value and
  // not an unset one.
  EXPECT_EQ(waiting.GetSaveQuery(5).PARAMS.back(), AnyValue(std::string()));
}

TEST_F(TombRecordFormsTest, TheStoreFormAndTheFileRowReadBack) {
  const auto pTomb = Tomb();
  // An apostrophe would end a text literal in SQL; as a bound parameter it has to come back
  // unchanged.
  pTomb->TOMB_TEMPLATE_KEY("it's");
  TombInstanceData read;
  // The reading tomb starts without an id or a key, so everything compared next comes from the
  // store form.
  EXPECT_TRUE(read.Parse(pTomb->ToDictionary()));
  EXPECT_EQ(BaseForms(read), BaseForms(*pTomb));

  TombInstanceManager storage;
  // The parameters of the save query serve as the row, so this ties the order of writing to the
  // order of reading, the leading 5 included.
  std::vector<AnyValue> listRow = pTomb->GetSaveQuery(5).PARAMS;
  ASSERT_TRUE(storage.ReadRowRecord(listRow));
  ASSERT_NE(storage.GetInstanceData(3), nullptr);
  EXPECT_EQ(BaseForms(*storage.GetInstanceData(3)), BaseForms(*pTomb));
  // A tomb read from a row is not marked fresh.
  EXPECT_FALSE(storage.GetInstanceData(3)->FRESH_DATA());
}

TEST_F(TombRecordFormsTest, TheClientGetsTicksLeftAndSetsThemFromItsOwnNow) {
  // Taken while the clock still shows the server's time. After the clock is moved below, the same
  // call would give 100 s left instead of 90.
  const json::NodePtr running = Tomb()->ToClientDictionary();
  TombInstanceData finished(5);
  finished.TARGET_PILLAGER("P");
  finished.START_TIME_TICKS(kTombRecordFormsNow - 9 * kSecond);
  finished.END_TIME_TICKS(kTombRecordFormsNow - kSecond);
  // An end 1 s in the past gives 0 and not -10000000.
  EXPECT_EQ(finished.ToClientDictionary()->Get("END_TIME")->AsLong(), 0);
  const TombInstanceData waiting(6);
  EXPECT_EQ(waiting.ToClientDictionary()->Get("START_TIME")->AsLong(), 0);

  // The client's clock runs 10 s behind the server's.
  VornaTimeManager::Instance()->_RefreshTime(kTombRecordFormsNow - 10 * kSecond);
  TombInstanceManager copy;
  // Adds the record under id 3 and hands back its base, which the second answer below is read
  // into.
  BaseInstanceData* pAdded = copy.AddAnswerRecord(3, running);
  ASSERT_NE(pAdded, nullptr);
  const auto* pTomb = copy.GetInstanceData(3);
  // 90 s left, counted from a clock 10 s behind, end at now + 80 s: the remaining time is kept,
  // not the server's absolute end.
  EXPECT_EQ(pTomb->END_TIME_TICKS(), kTombRecordFormsNow + 80 * kSecond);
  // A start already passed travels as 0 and becomes the time of receipt, so the real start, 30 s
  // ago, is not known to the copy.
  EXPECT_EQ(pTomb->START_TIME_TICKS(), kTombRecordFormsNow - 10 * kSecond);
  EXPECT_EQ(pTomb->GetTombItemTKEY(eTombPublicDataType::REWARD_WEAPON_SSS), "W_SSS");

  // A waiting tomb holds the receipt time and still waits.
  copy.ReadAnswerRecord(*pAdded, waiting.ToClientDictionary());
  // The pointer taken before still serves, because the answer was read into the same record.
  EXPECT_EQ(pTomb->START_TIME_TICKS(), kTombRecordFormsNow - 10 * kSecond);
  EXPECT_EQ(pTomb->END_TIME_TICKS(), kTombRecordFormsNow - 10 * kSecond);
  // Both times are set now, so a waiting tomb can't be recognised by times of zero.
  EXPECT_EQ(pTomb->GetTombStatus(), eTombStatus::WAIT);
  // The answer has no items, so those of the first answer must go.
  EXPECT_TRUE(pTomb->DIC_ITEM_TKEY().empty());
}

TEST_F(TombRecordFormsTest, BadMembersReadAsTheirDefaults) {
  TombInstanceData tomb(1);
  // A member of the wrong type does not make the parse fail. The id given as text replaces the 1
  // from the constructor, and TIME_CUT_COUNT, which follows the bad members, is still read.
  EXPECT_TRUE(tomb.Parse(Json(R"({"ID":"9","TOMB_TKEY":["x"],"END_TIME":"abc","REWARD_REINFORCE_COUNT":{},
      "TIME_CUT_COUNT":2,"DIC_TOMB_ITEM":{"6":"W_SSS","x":"W_X","1":"","07":"W_A","":"W_E","2":null}})")));
  EXPECT_EQ(tomb.UNIQUE_ID(), 9);
  EXPECT_EQ(tomb.TOMB_TEMPLATE_KEY(), "");
  EXPECT_EQ(tomb.END_TIME_TICKS(), 0);
  EXPECT_EQ(tomb.REWARD_REINFORCE_COUNT(), 0);
  EXPECT_EQ(tomb.TIME_CUT_COUNT(), 2);
  // Two of six entries stay: "6", and "07" as grade 7. The name that is no number, the empty name,
  // the empty item and the null item are dropped.
  EXPECT_EQ(tomb.DIC_ITEM_TKEY(), (TombInstanceData::ItemList{{7, "W_A"}, {6, "W_SSS"}}));
  // The cloud store hands the names back sorted: the map still starts at the top grade.
  tomb.ParseItemData(Json(R"({"0":"W_D","6":"W_SSS","0":"W_D2"})"));
  // For a repeated grade the later item wins, and the grade 7 of the previous call is gone: a
  // parse replaces the map instead of adding to it.
  EXPECT_EQ(tomb.DIC_ITEM_TKEY(), (TombInstanceData::ItemList{{6, "W_SSS"}, {0, "W_D2"}}));
  // An array is accepted as a record without members, which empties the items. The manager's own
  // Parse refuses an array.
  EXPECT_TRUE(tomb.Parse(Json("[1]")));
  EXPECT_TRUE(tomb.DIC_ITEM_TKEY().empty());

  // Extreme stored times stay in range in the client form and back.
  tomb.TARGET_PILLAGER("P");
  // Subtracting now from the smallest value would overflow, so the time left has to be limited to
  // 0.
  tomb.END_TIME_TICKS(INT64_MIN);
  tomb.START_TIME_TICKS(INT64_MAX);
  const json::NodePtr client = tomb.ToClientDictionary();
  EXPECT_EQ(client->Get("END_TIME")->AsLong(), 0);
  TombInstanceData read;
  read.ParseFromServer(client);
  // The client form holds the start minus now, and the reader adds the same now again, which lands
  // on the largest value without passing it.
  EXPECT_EQ(read.START_TIME_TICKS(), INT64_MAX);
}

TEST_F(TombRecordFormsTest, TheManagersValuesTravelInBothForms) {
  TombInstanceManager storage;
  // A new manager starts with storage type 1, not 0.
  EXPECT_EQ(Text(storage.ToDictionary()), R"({"STORAGE_TYPE":1,"STORAGE_LEVEL":0,"MANAGER_OPEN":0})");
  storage.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  storage.STORAGE_LEVEL(2);
  storage.MANAGER_OPEN(1);
  // EQUIP_3 is stored as the number 4.
  EXPECT_EQ(Text(storage.GetSaveQuery(5)),
            "INSERT OR REPLACE INTO TOMB_MANAGER VALUES (?,?,?,?) [i64:5,i32:4,i32:2,i32:1,]");

  TombInstanceManager fromStore;
  // A null node and an array are refused, while the manager's own text is accepted.
  EXPECT_FALSE(fromStore.Parse(json::NodePtr()));
  EXPECT_FALSE(fromStore.Parse(Json("[]")));
  EXPECT_TRUE(fromStore.Parse(storage.ToString()));
  EXPECT_EQ(fromStore.ToString(), storage.ToString());
  TombInstanceManager fromRow;
  fromRow.ReadManager({});
  EXPECT_FALSE(fromRow.MODIFIER()) << "an empty row changes nothing";
  fromRow.ReadManager(storage.GetSaveQuery(5).PARAMS);
  // The row has the same layout as the save query's parameters, so they can be fed straight back.
  EXPECT_EQ(fromRow.ToString(), storage.ToString());
  // Missing or mistyped members read 0.
  EXPECT_TRUE(fromRow.Parse(Json(R"({"STORAGE_LEVEL":"x"})")));
  // The members left out read 0 as well: the type does not stay 4 from the row, nor does it return
  // to a new manager's 1.
  EXPECT_EQ(Text(fromRow.ToDictionary()), R"({"STORAGE_TYPE":0,"STORAGE_LEVEL":0,"MANAGER_OPEN":0})");
}

}  // namespace

namespace {

// The cloud store turns an item map of grades 0 .. n into an array; a reloaded tomb keeps it.
TEST_F(TombRecordFormsTest, AnItemMapStoredAsAnArrayReadsBackByPlace) {
  // Starts with items in place, so each parse below also has to remove the earlier ones.
  auto pTomb = Tomb();
  pTomb->ParseItemData(Json(R"(["W_D", null, "W_B"])"));
  // The place in the array is the grade: place 0 is W_D, the null at place 1 gives no item, place
  // 2 is W_B. The text runs from the highest grade down.
  EXPECT_EQ(pTomb->ItemDataText(), R"({"2":"W_B","0":"W_D"})");
  pTomb->ParseItemData(Json(R"("W_D")"));
  EXPECT_EQ(pTomb->ItemDataText(), "") << "neither object nor array: no items";
}

}  // namespace
