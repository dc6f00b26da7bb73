// A tomb's status by the clock, starting and reserving an excavation, the reward items it records,
// the per-pillager lookups of the storage and the automatic manager's waiting list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/FormulaManager.h"
#include "data/InstanceManagerRegistry.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

constexpr int64_t kNow = 638'500'000'000'000'000;
// Times are in ticks of 100 ns: 60 seconds of 10,000,000 ticks each.
constexpr int64_t kMinute = 600'000'000;

class TombInstanceTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterTombsInstanceTypes();
    // Minutes = the account level (R(0 + L^1)) for T_LEVEL; weapons D and SSS are items.
    LoadTables({{"TOMB_TEMPLATE", R"({"S":{
        "T_LEVEL":{"RANK":1,"RANK_GROUP":1,"REWARD_SEED":"SEED"},
        "T_FRACTION":{"RANK_GROUP":1,"TIME":0.00001},
        "T_2_120":{"RANK":2,"RANK_GROUP":2,"TIME":120}, "T_2_60":{"RANK":2,"RANK_GROUP":1,"TIME":60},
        "T_3_RARE":{"RANK":3,"RANK_GROUP":3,"TIME":30}, "T_GROUP_7":{"RANK":1,"RANK_GROUP":7}}})"},
                {"TOMB_PUBLIC", R"({"TOMB_FORMULA":[{"TYPE":"PILLAGE_TIME","MULTIPLE":0,"CORRECTION_1":1}],
        "TOMB_PUBLIC":[{"TYPE":"REWARD_WEAPON_D","VALUE":"W_D","DATA_TYPE":"STRING"},
                       {"TYPE":"REWARD_WEAPON_C","VALUE":"NO_SUCH_ITEM","DATA_TYPE":"STRING"},
                       {"TYPE":"REWARD_WEAPON_SSS","VALUE":"W_SSS","DATA_TYPE":"STRING"}],
        "SEED":[{"RANK":1,"D":0.5,"C":3,"SSS":0.5},{"RANK":2,"D":2,"SSS":0.5}]})"},
                {"ITEM_TEMPLATE", R"({"WEAPON":{"W_D":{"TYPE":2201},"W_SSS":{"TYPE":2201}}})"}});
    // Pins the clock that a tomb's status is judged by. The tests don't move it on, so one tick
    // either side of kNow is enough to change a status.
    VornaTimeManager::Instance()->_RefreshTime(kNow);
  }
  void TearDown() override {
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    DataFixture::TearDown();
  }
  // Sets the stored fields directly instead of going through Running, so a test can have
  // combinations that no start would produce, such as a pillager with both times 0.
  static std::unique_ptr<TombInstanceData> Tomb(const std::string& strPillager, int64_t lStart, int64_t lEnd) {
    auto pTomb = std::make_unique<TombInstanceData>(1);
    pTomb->TARGET_PILLAGER(strPillager);
    pTomb->START_TIME_TICKS(lStart);
    pTomb->END_TIME_TICKS(lEnd);
    return pTomb;
  }

  // A member, so it outlives the local GameCharacters that are given its address. Its node is
  // empty and brings no stats, so excavation times stay whole minutes.
  const CharacterTemplateData m_diggerTemplate{"CHAR_DIGGER", json::Parse("{}").m_Node};
};

TEST_F(TombInstanceTest, TheRegistrationMakesTheTombStorage) {
  const auto pManager = InstanceManagerRegistry::Create("TombInstanceManager");
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->MANAGER_TYPE(), eInstanceManagerType::TOMB_MANAGER);
  EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), eInstanceDataType::TOMB_DATA);
}

TEST_F(TombInstanceTest, StatusFollowsThePillagerAndTheClock) {
  struct stCase {
    const char* m_pPillager;
    int64_t m_lStart;
    int64_t m_lEnd;
    eTombStatus m_eStatus;
  };
  // The pillager is looked at first: without one the tomb waits, whatever its times say. Both
  // limits belong to the later status: a start equal to now is already running and an end equal to
  // now is already complete. Times of 0 lie far in the past, so they read as complete.
  for (const stCase& c : {stCase{"", kNow + 5, kNow + 9, eTombStatus::WAIT},
                          {"P", kNow + 1, kNow + 9, eTombStatus::RESERVE},
                          {"P", kNow, kNow + 9, eTombStatus::RUNNING},
                          {"P", kNow - 9, kNow, eTombStatus::COMPLETE},
                          {"P", 0, 0, eTombStatus::COMPLETE}}) {
    EXPECT_EQ(Tomb(c.m_pPillager, c.m_lStart, c.m_lEnd)->GetTombStatus(), c.m_eStatus)
        << c.m_pPillager << " " << c.m_lStart - kNow << " " << c.m_lEnd - kNow;
  }
}

TEST_F(TombInstanceTest, RunningStartsOnceForAPillagerAtTheStampedLevel) {
  GameCharacter digger;
  digger.SetTemplate(&m_diggerTemplate);
  TombInstanceData tomb(1);
  tomb.TOMB_TEMPLATE_KEY("T_LEVEL");
  // Cleared by hand, so that the check after the refused start can show that Running left it
  // alone.
  tomb.MODIFIER(false);
  EXPECT_FALSE(tomb.Running(kNow, nullptr, nullptr, 9, {}));
  EXPECT_FALSE(tomb.MODIFIER());
  EXPECT_EQ(tomb.GetTombStatus(), eTombStatus::WAIT);

  ASSERT_TRUE(tomb.Running(kNow, &digger, nullptr, 9, {}));
  EXPECT_EQ(tomb.TARGET_PILLAGER(), "CHAR_DIGGER");
  // The curve gives R(0 + 9^1) = 9 minutes.
  EXPECT_EQ(tomb.END_TIME_TICKS(), kNow + 9 * kMinute) << "no stamped level: the passed one";
  EXPECT_EQ(tomb.GetTombStatus(), eTombStatus::RUNNING);
  EXPECT_FALSE(tomb.Running(kNow + 1, &digger, nullptr, 9, {})) << "a tomb with a pillager";
  // The refused second start passed kNow + 1, so an unchanged kNow proves that it wrote nothing.
  EXPECT_EQ(tomb.START_TIME_TICKS(), kNow);

  // A stamped level wins; a later start reserves the tomb, and ending the reserve makes it wait.
  TombInstanceData reserved(2);
  reserved.TOMB_TEMPLATE_KEY("T_LEVEL");
  reserved.ACCOUNT_LEVEL(5);
  ASSERT_TRUE(reserved.Running(kNow + kMinute, &digger, nullptr, 9, {}));
  // The start is one minute ahead and the stamped level 5 gives five minutes, hence 6; the passed
  // level 9 would have ended at 10.
  EXPECT_EQ(reserved.END_TIME_TICKS(), kNow + 6 * kMinute);
  EXPECT_EQ(reserved.GetTombStatus(), eTombStatus::RESERVE);
  // This tomb is already running, so there is no reserve to end and it keeps its pillager.
  EXPECT_FALSE(tomb.EndReserve());
  EXPECT_EQ(tomb.TARGET_PILLAGER(), "CHAR_DIGGER");
  EXPECT_TRUE(reserved.EndReserve());
  EXPECT_EQ(reserved.GetTombStatus(), eTombStatus::WAIT);
  EXPECT_EQ(reserved.START_TIME_TICKS(), 0);
  EXPECT_EQ(reserved.END_TIME_TICKS(), 0);
  EXPECT_FALSE(reserved.DIC_ITEM_TKEY().empty()) << "the items stay";

  // 0.6 ms goes up to a whole millisecond.
  TombInstanceData fraction(3);
  fraction.TOMB_TEMPLATE_KEY("T_FRACTION");
  ASSERT_TRUE(fraction.Running(kNow, &digger, nullptr, 1, {}));
  // 0.00001 minutes is 0.6 ms, or 6,000 ticks; the next whole millisecond is 10,000.
  EXPECT_EQ(fraction.END_TIME_TICKS() - kNow, 10'000);
}

TEST_F(TombInstanceTest, RewardItemsAreThePayingGradesThatNameAnItemTopGradeFirst) {
  TombInstanceData tomb(1);
  tomb.TOMB_TEMPLATE_KEY("T_LEVEL");
  EXPECT_EQ(tomb.GetTombRank(), 1);
  tomb.MakeTombItemTKEY(0, {});
  // Rank 1: D 0.5 pays nothing, C names no item, SSS 0.5 pays.
  EXPECT_EQ(tomb.DIC_ITEM_TKEY(), (TombInstanceData::ItemList{{6, "W_SSS"}}));
  // One reinforcement lifts the rank from 1 to 2, so the next call reads the seed row of rank 2,
  // where D is 2 and C is absent.
  tomb.REWARD_REINFORCE_COUNT(1);
  EXPECT_EQ(tomb.GetTombRank(), 2);
  tomb.MakeTombItemTKEY(0, {});
  // The number in each pair is the grade, 6 for SSS and 0 for D. W_SSS appears once although it
  // was listed before, because each call builds the list anew.
  EXPECT_EQ(tomb.DIC_ITEM_TKEY(), (TombInstanceData::ItemList{{6, "W_SSS"}, {0, "W_D"}}));
  EXPECT_EQ(tomb.GetTombItemTKEY(eTombPublicDataType::REWARD_WEAPON_D), "W_D");
  // A grade that isn't in the list gives an empty key.
  EXPECT_EQ(tomb.GetTombItemTKEY(eTombPublicDataType::REWARD_WEAPON_B), "");

  // A key no kind has keeps its key and ranks 0.
  tomb.TOMB_TEMPLATE_KEY("GONE");
  // The reinforcement count is still 1 here, yet the rank is 0 and not 1: without a kind the count
  // adds nothing. The rebuild then also drops the items of the former kind.
  EXPECT_EQ(tomb.TOMB_TEMPLATE_DATA(), nullptr);
  EXPECT_EQ(tomb.GetTombRank(), 0);
  tomb.MakeTombItemTKEY(0, {});
  EXPECT_TRUE(tomb.DIC_ITEM_TKEY().empty());
}

TEST_F(TombInstanceTest, APillagersFinishedAndReservedTombsAreFoundApart) {
  TombInstanceManager storage;
  auto Add = [&storage](int64_t lID, const char* pPillager, int64_t lStart, int64_t lEnd) {
    auto pTomb = std::make_unique<TombInstanceData>(lID);
    pTomb->TARGET_PILLAGER(pPillager);
    pTomb->START_TIME_TICKS(lStart);
    pTomb->END_TIME_TICKS(lEnd);
    // Taken before the move, which leaves pTomb null. The storage owns the tomb from then on, so
    // the returned pointer is good only while the tomb stays stored.
    TombInstanceData* pAdded = pTomb.get();
    EXPECT_TRUE(storage.AddInstanceData(std::move(pTomb)));
    return pAdded;
  };
  const TombInstanceData* pReserved = Add(1, "P", kNow + kMinute, kNow + 2 * kMinute);
  const TombInstanceData* pFinished = Add(2, "P", kNow - 2 * kMinute, kNow - kMinute);
  Add(3, "Q", kNow - 3 * kMinute, kNow);
  Add(4, "", 0, 0);

  EXPECT_EQ(storage.GetCompleteInstanceDataFirst("P"), pFinished);
  // With a single finished tomb, first and second are the same one; the reserved tomb is not
  // offered in its place.
  EXPECT_EQ(storage.GetCompleteInstanceDataSecond("P"), pFinished);
  EXPECT_EQ(storage.GetReserveInstanceData("P"), pReserved);
  // The finished tomb was added after the reserved one but started earlier, so the start time
  // decides and not the order of adding.
  EXPECT_EQ(storage.GetInstanceData(std::string_view("P")), pFinished) << "the first that started";
  EXPECT_EQ(storage.GetInstanceDataCount("P"), 2);
  EXPECT_EQ(storage.GetCompleteDataCount("P"), 1);
  // These are tombs 2 and 3, the latter ending exactly now. Tomb 4 has passed its end too, but
  // without a pillager it is waiting.
  EXPECT_EQ(storage.GetCompleteList().size(), 2u);

  // The latest-started of two finished tombs is the second.
  const TombInstanceData* pEarlier = Add(5, "Q", kNow - 9 * kMinute, kNow - 8 * kMinute);
  EXPECT_EQ(storage.GetCompleteInstanceDataFirst("Q"), pEarlier);
  EXPECT_EQ(storage.GetCompleteInstanceDataSecond("Q"), storage.GetInstanceData(3));

  // The empty key is no pillager.
  std::vector<TombInstanceData*> listTombs;
  // Tomb 4 has an empty pillager key, so a plain comparison of keys would find it. The lookups
  // have to turn the empty key away themselves.
  EXPECT_EQ(storage.GetInstanceData("", listTombs), 0);
  EXPECT_TRUE(listTombs.empty());
  EXPECT_EQ(storage.GetInstanceDataCount(""), 0);
  EXPECT_EQ(storage.GetCompleteInstanceDataFirst(""), nullptr);
  EXPECT_EQ(storage.GetInstanceData(std::string_view()), nullptr);
}

TEST_F(TombInstanceTest, TheWaitingListFollowsTheDevicesGroupChoicesAndTheSort) {
  TombInstanceManager storage;
  auto Add = [&storage](const char* pKind) {
    // The ID is the current size plus one, which stays unique only because this test removes
    // nothing.
    auto pTomb = std::make_unique<TombInstanceData>(static_cast<int64_t>(storage.DIC_TOMB_INSTANCE_DATA().Size() + 1));
    pTomb->TOMB_TEMPLATE_KEY(pKind);
    TombInstanceData* pAdded = pTomb.get();
    EXPECT_TRUE(storage.AddInstanceData(std::move(pTomb)));
    return pAdded;
  };
  const TombInstanceData* pRare = Add("T_3_RARE");
  const TombInstanceData* p60 = Add("T_2_60");
  const TombInstanceData* p120 = Add("T_2_120");
  // This and the next two must stay off the list: a rank group without a device choice, a key with
  // no kind, and a tomb that already has a pillager.
  Add("T_GROUP_7");
  Add("NO_SUCH_KIND");
  Add("T_2_60")->TARGET_PILLAGER("P");

  using List = std::vector<TombInstanceData*>;
  // The lists hold non-const pointers, so the const ones are cast just to compare them; nothing is
  // written through them.
  const auto Ptr = [](const TombInstanceData* p) { return const_cast<TombInstanceData*>(p); };
  // Sort 0 gives times of 120, 60 and 30 minutes, and sort 1 the reverse. The tombs were added in
  // the order of sort 1, so it is this line that shows the list being sorted.
  EXPECT_EQ(storage.GetWaitTombInstanceDataList(0), (List{Ptr(p120), Ptr(p60), Ptr(pRare)}));
  EXPECT_EQ(storage.GetWaitTombInstanceDataList(1), (List{Ptr(pRare), Ptr(p60), Ptr(p120)}));
  // A value of 1 leaves the group out and 0 lets it back in. The list is worked out on each call,
  // so a changed choice shows at once.
  TombSearchManager::Instance()->GROUP_RARE(1);
  EXPECT_EQ(storage.GetWaitTombInstanceDataList(0), (List{Ptr(p120), Ptr(p60)}));
  TombSearchManager::Instance()->GROUP_RARE(0);
  EXPECT_EQ(storage.GetWaitTombInstanceDataList(0).size(), 3u);
}

TEST_F(TombInstanceTest, StoredTombsReadBackAndRemovedOnesAreOwedAsDeleted) {
  TombInstanceManager manager;
  ASSERT_TRUE(
      manager.ReadData(R"({"ID":"12","TOMB_TKEY":"T1","TARGET_PILLAGER":"P1","END_TIME":900,"START_TIME":300})"));
  // The ID was stored as text but is looked up as a number.
  const TombInstanceData* pTomb = manager.GetInstanceData(12);
  ASSERT_NE(pTomb, nullptr);
  EXPECT_EQ(pTomb->TARGET_PILLAGER(), "P1");
  EXPECT_EQ(pTomb->START_TIME_TICKS(), 300);
  EXPECT_EQ(pTomb->END_TIME_TICKS(), 900);
  EXPECT_FALSE(pTomb->FRESH_DATA());
  EXPECT_EQ(manager.DIC_TOMB_INSTANCE_DATA().Size(), 1u);

  // The pointer isn't used after this; the second removal goes by ID.
  EXPECT_TRUE(manager.RemoveInstanceData(pTomb));
  EXPECT_FALSE(manager.RemoveInstanceData(12));
  EXPECT_FALSE(manager.RemoveInstanceData(nullptr));
  // The ID is owed once: neither the repeated removal nor the null one added an entry.
  EXPECT_EQ(manager.DBDeleteDataEnumerable(), (std::vector<int64_t>{12}));
}

}  // namespace
