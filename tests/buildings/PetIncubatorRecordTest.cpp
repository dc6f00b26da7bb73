// The incubator slots: when an egg has counted enough stages, and the slot's stored form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildings/PetIncubatorInstanceManager.h"
#include "data/DataFixture.h"

namespace {

class PetIncubatorRecordTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"PET_TEMPLATE", R"({
        "EGG_INFO": [{"ITEM_TKEY": "EGG_100", "TYPE": "NORMAL", "STAGE_CONDITION": 100},
                     {"ITEM_TKEY": "EGG_0", "TYPE": "NORMAL", "STAGE_CONDITION": 0}],
        "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_QUARTER", "TYPE": "NORMAL", "DECREASE_STAGE_CONDITION": 0.25},
                           {"ITEM_TKEY": "INC_ALL", "TYPE": "NORMAL", "DECREASE_STAGE_CONDITION": 1}]})"}});
  }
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
  PetIncubatorInstanceData* pShort = manager.AddInstanceData(Slot("INC_QUARTER", "EGG_100", 65));
  PetIncubatorInstanceData* pIdle = manager.AddInstanceData(Slot("INC_QUARTER", "", 0));
  ASSERT_TRUE(pShort && pIdle);
  // The test comes before the addition: a jump past the need counts whole.
  manager.IncreaseStageValue(50);
  EXPECT_EQ(pShort->CONDITION_VALUE(), 115);
  manager.IncreaseStageValue(1);
  EXPECT_EQ(pShort->CONDITION_VALUE(), 115) << "a complete egg counts no more";
  EXPECT_EQ(pIdle->CONDITION_VALUE(), 0);
}

TEST_F(PetIncubatorRecordTest, TheStoredFormKeepsThePreparedRewards) {
  PetIncubatorInstanceManager manager;
  const std::string strStored =
      R"({"ID":"5","EGG_INFO":"EGG_100","INCUBATOR_INFO":"INC_QUARTER","SLOT_TEMPLATE":"SLOT_1","START_TIME":77,)"
      R"("CONDITION_VALUE":12,"VIEW_ADS_COUNT":1,"ITEM_LIST":[{"TYPE":1,"TEMPLATE":"PET_A","COUNT":1}]})";
  PetIncubatorInstanceData* pRead = manager.ReadData(strStored);
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_NE(pRead->EGG_INFO(), nullptr);
  EXPECT_EQ(pRead->ToDictionary()->ToString(), strStored);
  // An answer without the list empties it.
  ASSERT_TRUE(pRead->Parse(json::Parse(R"({"ID":"5","EGG_INFO":"EGG_100"})").m_Node));
  EXPECT_TRUE(pRead->LIST_PACKAGE_ITEM().empty());
  EXPECT_EQ(manager.ReadData("[]"), nullptr);
  EXPECT_EQ(manager.ReadData(strStored), nullptr) << "the id is held";
}

}  // namespace
