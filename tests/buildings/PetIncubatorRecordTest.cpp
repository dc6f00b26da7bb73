// The incubator slots: when an egg has counted enough stages, and the slot's stored form.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/UserData.h"

namespace {

// The battle team's pet bonus (stat 69), answered only for TEAM_1 under EQUIP_1 with a 5 s cache.
class PetBonus final : public ITeamStatSource {
 public:
  // With bTable false the stat is still stored but the lookup answers null, so a case can tell a
  // missing team table from a table whose stat adds nothing.
  explicit PetBonus(double dStat, bool bTable = true) : m_bTable(bTable) {
    m_Table.SetData(eStatType::CONTENT_PET_CONDITION_DECREASE_PER, dStat);
  }
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  // The expectations run inside the lookup itself, so a call with another team, preset or cache
  // time is reported in whichever test triggered it. They do not stop the call: the table is still
  // answered and the test goes on.
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double dCache) const override {
    EXPECT_EQ(eTeam, eTeamType::TEAM_1);
    EXPECT_EQ(ePreset, eItemStorageType::EQUIP_1);
    EXPECT_EQ(dCache, 5);
    return m_bTable ? &m_Table : nullptr;
  }

 private:
  FactorTable m_Table;
  bool m_bTable;
};

class PetIncubatorRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The two tie eggs differ only in their condition. A quarter of 100 is 25 and a quarter of 140
    // is 35; over 5 x 2 = 10 they give 2.5 and 3.5, the two halves the rounding test needs.
    // EGG_NO_STEP leaves out both step fields, so its divisor is 0.
    LoadTables({{"PET_TEMPLATE", R"({
        "EGG_INFO": [{"ITEM_TKEY": "EGG_100", "TYPE": "NORMAL", "STAGE_CONDITION": 100,
                      "END_DECREASE_COUNT_CONDITION": 10, "END_DECREASE_COUNT": 2},
                     {"ITEM_TKEY": "EGG_0", "TYPE": "NORMAL", "STAGE_CONDITION": 0},
                     {"ITEM_TKEY": "EGG_TIE_LOW", "TYPE": "NORMAL", "STAGE_CONDITION": 100,
                      "END_DECREASE_COUNT_CONDITION": 5, "END_DECREASE_COUNT": 2},
                     {"ITEM_TKEY": "EGG_TIE_HIGH", "TYPE": "NORMAL", "STAGE_CONDITION": 140,
                      "END_DECREASE_COUNT_CONDITION": 5, "END_DECREASE_COUNT": 2},
                     {"ITEM_TKEY": "EGG_NO_STEP", "TYPE": "NORMAL", "STAGE_CONDITION": 100}],
        "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_QUARTER", "TYPE": "NORMAL", "DECREASE_STAGE_CONDITION": 0.25},
                           {"ITEM_TKEY": "INC_ALL", "TYPE": "NORMAL", "DECREASE_STAGE_CONDITION": 1},
                           {"ITEM_TKEY": "INC_TENTH", "TYPE": "NORMAL", "DECREASE_STAGE_CONDITION": 0.1},
                           {"ITEM_TKEY": "INC_NONE", "TYPE": "NORMAL"}],
        "SLOT_TEMPLATE": [{"TEMPLATE_KEY": "SLOT_1"}, {"TEMPLATE_KEY": "SLOT_2"}]})"}});
  }
  // Fills the slot through its setters instead of Running(), because Running() sets the counted
  // stages back to 0 and lCounted would be lost. The slot belongs to the caller and is in no
  // manager until it is moved into one.
  static std::unique_ptr<PetIncubatorInstanceData> Slot(const char* szIncubator, const char* szEgg, int64_t lCounted,
                                                        int32_t nAds = 0) {
    auto pSlot = std::make_unique<PetIncubatorInstanceData>();
    pSlot->INCUBATOR_TKEY(szIncubator);
    pSlot->EGG_TKEY(szEgg);
    pSlot->CONDITION_VALUE(lCounted);
    pSlot->VIEW_ADS_COUNT(nAds);
    return pSlot;
  }
};

TEST_F(PetIncubatorRecordTest, AnEggCompletesOnceTheShortenedConditionIsCounted) {
  struct stCase {
    const char* m_szName;
    const char* m_szIncubator;
    const char* m_szEgg;
    int64_t m_lCounted;
    int32_t m_nAds;
    bool m_bComplete;
  };
  // The need is the egg's condition less the incubator's share of it and less the ad's share, and
  // the count must reach it, not pass it. INC_QUARTER on EGG_100 needs 100 - 25 = 75, so 75
  // completes and 74 does not. One ad takes 0.10000000149 x 100 more and leaves about 64.9999999,
  // which 65 reaches and 64 misses. Without a known egg or an incubator there is no need to
  // compare with, so even 1000 stages stay incomplete.
  for (const stCase& c : {
           stCase{"a quarter off 100 needs 75", "INC_QUARTER", "EGG_100", 75, 0, true},
           {"74 is short", "INC_QUARTER", "EGG_100", 74, 0, false},
           // 75 - 0.1f x 100 is just under 65.
           {"an ad takes the single-precision tenth: 65 completes", "INC_QUARTER", "EGG_100", 65, 1, true},
           {"an ad: 64 is short", "INC_QUARTER", "EGG_100", 64, 1, false},
           {"a condition of 0 completes at once", "INC_QUARTER", "EGG_0", 0, 0, true},
           {"an incubator that takes it all completes at once", "INC_ALL", "EGG_100", 0, 0, true},
           {"an unknown egg never completes", "INC_QUARTER", "EGG_NONE", 1000, 0, false},
           {"no incubator, no run", "", "EGG_100", 1000, 0, false},
       }) {
    EXPECT_EQ(Slot(c.m_szIncubator, c.m_szEgg, c.m_lCounted, c.m_nAds)->IsComplete(), c.m_bComplete) << c.m_szName;
  }
}

TEST_F(PetIncubatorRecordTest, StagesCountOnlyForARunningEggStillShort) {
  PetIncubatorInstanceManager manager;
  // The manager takes the slot over and hands back a plain pointer, which stays usable only while
  // the manager holds the slot. 65 is chosen because it is 10 short of the need of 75, so a step
  // of 50 crosses it.
  PetIncubatorInstanceData* pShort = manager.AddInstanceData(Slot("INC_QUARTER", "EGG_100", 65));
  PetIncubatorInstanceData* pIdle = manager.AddInstanceData(Slot("INC_QUARTER", "", 0));
  ASSERT_TRUE(pShort && pIdle);
  // The test comes before the addition: a jump past the need counts whole.
  manager.IncreaseStageValue(50);
  EXPECT_EQ(pShort->CONDITION_VALUE(), 115);
  manager.IncreaseStageValue(1);
  EXPECT_EQ(pShort->CONDITION_VALUE(), 115) << "a complete egg counts no more";
  // Both calls passed over the slot without an egg; otherwise it would hold 51 here.
  EXPECT_EQ(pIdle->CONDITION_VALUE(), 0);
}

TEST_F(PetIncubatorRecordTest, TheStoredFormKeepsThePreparedRewards) {
  PetIncubatorInstanceManager manager;
  const std::string strStored =
      R"({"ID":"5","EGG_INFO":"EGG_100","INCUBATOR_INFO":"INC_QUARTER","SLOT_TEMPLATE":"SLOT_1","START_TIME":77,)"
      R"("CONDITION_VALUE":12,"VIEW_ADS_COUNT":1,"ITEM_LIST":[{"TYPE":1,"TEMPLATE":"PET_A","COUNT":1}]})";
  // Reads the text and also registers the slot under its id, which is why the last line of this
  // test can no longer add the same text.
  PetIncubatorInstanceData* pRead = manager.ReadData(strStored);
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->FRESH_DATA());
  // The stored form carries only the egg's key; the row is found through the tables loaded in
  // SetUp, so a non-null row shows that the key resolved.
  EXPECT_NE(pRead->EGG_INFO(), nullptr);
  // Compares text, not values, so the order of the keys, the id written as a string and the reward
  // list must all survive the round trip unchanged.
  EXPECT_EQ(pRead->ToDictionary()->ToString(), strStored);
  // An answer without the list empties it.
  ASSERT_TRUE(pRead->Parse(json::Parse(R"({"ID":"5","EGG_INFO":"EGG_100"})").m_Node));
  EXPECT_TRUE(pRead->LIST_PACKAGE_ITEM().empty());
  // A slot is read from an object; an array at the top level is refused with null.
  EXPECT_EQ(manager.ReadData("[]"), nullptr);
  EXPECT_EQ(manager.ReadData(strStored), nullptr) << "the id is held";
}

TEST_F(PetIncubatorRecordTest, TheAdAndTheTeamStatShortenTheHatching) {
  // This is 0.1 in single precision widened to double. EXPECT_EQ compares doubles exactly, so a
  // default computed from the double 0.1 would fail here.
  EXPECT_EQ(stPetPublicData{}.GetDecreaseViewADSCondition(), 0.10000000149011612) << "no row, or VALUE 0";
  EXPECT_EQ(stPetPublicData{0.2}.GetDecreaseViewADSCondition(), 0.2);
  PetTemplateManager noPublic;
  // The text without a public row goes into a manager of its own, so the tables behind Instance(),
  // which the next lines read, stay as SetUp loaded them.
  noPublic._LoadTextAsset(R"({"EGG_INFO": []})");
  EXPECT_EQ(noPublic.PET_PUBLIC().GetDecreaseViewADSCondition(), 0.10000000149011612);

  // The same row is asked again after each change of source, so a different answer can come only
  // from the team stat.
  const PetIncubatorInfo& tenth = *PetTemplateManager::Instance()->GetIncubatorInfo("INC_TENTH");
  EXPECT_EQ(tenth.DECREASE_STAGE_CONDITION(), 0.1) << "no team-stat source";
  UserData::TeamStats::Register(std::make_unique<PetBonus>(5, false));
  EXPECT_EQ(tenth.DECREASE_STAGE_CONDITION(), 0.1) << "no team table";
  // A negative stat is ignored, not subtracted: -1 would otherwise lower the share to about 0.09.
  UserData::TeamStats::Register(std::make_unique<PetBonus>(-1));
  EXPECT_EQ(tenth.DECREASE_STAGE_CONDITION(), 0.1) << "a stat below 0";
  UserData::TeamStats::Register(std::make_unique<PetBonus>(5));
  // The stat is a percentage scaled by 0.01 in single precision: 5 x 0.00999999977648 =
  // 0.0499999988824, added to the row's 0.1. Scaling with the double 0.01 would give another last
  // digit and fail the exact comparison.
  EXPECT_EQ(tenth.DECREASE_STAGE_CONDITION(), 0.14999999888241292);
  // The bonus is read at every test: 86 of 100 completes only with it.
  EXPECT_TRUE(Slot("INC_TENTH", "EGG_100", 86)->IsComplete());
  UserData::TeamStats::Register(std::make_unique<PetBonus>(0));
  // With a stat of 0 the need is back at 90 and the same 86 falls short.
  EXPECT_FALSE(Slot("INC_TENTH", "EGG_100", 86)->IsComplete());
}

TEST_F(PetIncubatorRecordTest, TheImmediateFinishDiscountsRoundHalfToEven) {
  struct stCase {
    const char* m_szName;
    const char* m_szIncubator;
    const char* m_szEgg;
    int64_t m_lCounted;
    double m_dCounted;
    double m_dIncubator;
  };
  // Counted stages pay per whole step: 35 / 10 gives 3 steps, times 2 is 6. The incubator part
  // divides the stages it removes by step times amount: 25 / (10 x 2) = 1.25, rounded to 1. Exact
  // halves go to the even neighbour, so 2.5 becomes 2 where rounding half up would give 3. Over a
  // divisor of 0 a real removal gives infinity, while 0 over 0 must be caught, since it would be
  // NaN and equal to nothing.
  for (const stCase& c : {
           stCase{"2 per 10 counted, 25 removed over 20", "INC_QUARTER", "EGG_100", 35, 6, 1},
           {"nothing counted, nothing off for it", "INC_QUARTER", "EGG_100", 0, 0, 1},
           {"2.5 goes down to 2", "INC_QUARTER", "EGG_TIE_LOW", 0, 0, 2},
           {"3.5 goes up to 4", "INC_QUARTER", "EGG_TIE_HIGH", 0, 0, 4},
           {"a removal over no steps is unbounded", "INC_QUARTER", "EGG_NO_STEP", 35, 0,
            std::numeric_limits<double>::infinity()},
           {"nothing removed over no steps takes nothing off", "INC_NONE", "EGG_NO_STEP", 35, 0, 0},
           {"an unknown egg has no price", "INC_QUARTER", "EGG_NONE", 35, 0, 0},
       }) {
    // Names the case in a failure of either expectation below; the trace ends with each pass of
    // the loop.
    SCOPED_TRACE(c.m_szName);
    const auto pSlot = Slot(c.m_szIncubator, c.m_szEgg, c.m_lCounted);
    EXPECT_EQ(pSlot->GetNowConditionDiscounts(), c.m_dCounted);
    EXPECT_EQ(pSlot->GetIncubatorAndADSDiscounts(), c.m_dIncubator);
  }
}

TEST_F(PetIncubatorRecordTest, ASlotGoesFromIncubatorToRunningToCollected) {
  constexpr int64_t kPetIncubatorRecordNow = 638'000'000'000'000'000;
  // Sets the clock to a known value before any egg starts, so that START_TICKS can be compared
  // exactly further down.
  VornaTimeManager::Instance()->_RefreshTime(kPetIncubatorRecordNow);
  PetIncubatorInstanceManager manager;
  // The cast picks the overload that takes a slot template; a bare nullptr would fit the
  // owning-pointer overload as well.
  EXPECT_EQ(manager.AddInstanceData(static_cast<const PetSlotTemplate*>(nullptr)), nullptr);
  PetIncubatorInstanceData* pSlot = manager.AddInstanceData(PetTemplateManager::Instance()->GetSlotTemplate("SLOT_2"));
  ASSERT_NE(pSlot, nullptr);
  EXPECT_TRUE(pSlot->MODIFIER());
  EXPECT_EQ(pSlot->SLOT_TKEY(), "SLOT_2");
  EXPECT_EQ(manager.GetInstanceData(std::string_view("SLOT_2")), pSlot);
  EXPECT_EQ(manager.GetInstanceData(std::string_view("")), nullptr);
  // SLOT_1 exists as a template but no slot was made from it, and the lookup answers null instead
  // of creating one.
  EXPECT_EQ(manager.GetInstanceData(PetTemplateManager::Instance()->GetSlotTemplate("SLOT_1")), nullptr);

  pSlot->Running(std::string("EGG_100"));
  EXPECT_FALSE(pSlot->IsRunning()) << "no egg goes in without an incubator";
  pSlot->SetIncubator("INC_QUARTER");
  // A leftover count, put in so that the reset to 0 made by Running() can be seen.
  pSlot->CONDITION_VALUE(9);
  pSlot->Running(PetTemplateManager::Instance()->GetEggInfo("EGG_100"));
  ASSERT_TRUE(pSlot->IsRunning());
  EXPECT_EQ(pSlot->CONDITION_VALUE(), 0);
  EXPECT_EQ(pSlot->START_TICKS(), kPetIncubatorRecordNow);
  pSlot->SetIncubator("INC_ALL");
  EXPECT_EQ(pSlot->INCUBATOR_TKEY(), "INC_QUARTER") << "a running egg keeps its incubator";

  // The bare 5 is not an object and is skipped; the valid entry before it is kept.
  pSlot->AddPackageItemList(json::Parse(R"([{"TYPE":1,"TEMPLATE":"PET_A","COUNT":2}, 5])").m_Node);
  ASSERT_TRUE(pSlot->HasPackageItemList());
  EXPECT_EQ(pSlot->ItemPackageListToArray()->ToString(), R"([{"TYPE":1,"TEMPLATE":"PET_A","COUNT":2}])");

  // The ad count is set so that End() has something to clear. It also lowers the need to about 65,
  // still well above the 10 counted, so the egg is running and short when it is finished.
  pSlot->VIEW_ADS_COUNT(1);
  pSlot->CONDITION_VALUE(10);
  // Adds the full STAGE_CONDITION instead of the missing part: 10 + 100 = 110, though about 65
  // would do. The manager's call reaches the slot's own ImmediatelyEnd, whose guard the second
  // call below tests.
  manager.ImmediatelyEnd();
  EXPECT_EQ(pSlot->CONDITION_VALUE(), 110) << "the whole condition is added";
  EXPECT_TRUE(pSlot->IsComplete());
  pSlot->ImmediatelyEnd();
  EXPECT_EQ(pSlot->CONDITION_VALUE(), 110) << "a complete egg is not finished twice";

  // Ends the run only: egg, count, start, ads and rewards are cleared, while the slot key and the
  // incubator stay, so the next egg can go straight in.
  pSlot->End();
  EXPECT_FALSE(pSlot->IsRunning());
  EXPECT_EQ(pSlot->INCUBATOR_TKEY(), "INC_QUARTER");
  EXPECT_EQ(pSlot->SLOT_TKEY(), "SLOT_2");
  EXPECT_EQ(pSlot->CONDITION_VALUE(), 0);
  EXPECT_EQ(pSlot->START_TICKS(), 0);
  EXPECT_EQ(pSlot->VIEW_ADS_COUNT(), 0);
  EXPECT_FALSE(pSlot->HasPackageItemList());
}

}  // namespace
