// The tomb storage's room, tombs found at an account level, and the weighted draw of a kind of a
// find group.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/VornaGlobal.h"
#include "data/BaseFormula.h"
#include "data/DataFixture.h"
#include "data/FormulaManager.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

// A find weight per kind key, whatever the level; the level a draw asked for is kept.
class WeightFormula : public BaseFormula {
 public:
  // Static because the factory hands each formula object to the manager, out of a test's reach.
  // The values therefore outlive a test, and SetUp clears the weights.
  static inline std::map<std::string, double> s_dicWeight;
  static inline int32_t s_nLevel = 0;
  // Answers the rate question for a given kind and returns false for everything else. A kind
  // without a listed weight gets 0, as the map's operator[] inserts it.
  bool GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
               stFormulaReturnValue& outResult) override {
    if (eCalcType != eFormulaCalcType::TOMB_CALC_RATE || !calcData.TOMB_TEMPLATE_DATA) return false;
    s_nLevel = calcData.TEMP_INTEGER_1;
    outResult.VALUE = s_dicWeight[calcData.TOMB_TEMPLATE_DATA->KEY()];
    return true;
  }
};

// Two kinds in group 1 and one in group 2, with room for 10 tombs plus 5 for each storage level.
class TombStorageTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    WeightFormula::s_dicWeight.clear();
    // Puts the weights under the tests' control in place of the real formula.
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<WeightFormula>(); });
    LoadTables({{"TOMB_TEMPLATE", R"({"S":{
        "T_A":{"GROUP":1,"RANK_GROUP":1}, "T_B":{"GROUP":1,"RANK_GROUP":2}, "T_C":{"GROUP":2}}})"},
                {"TOMB_PUBLIC", R"({"TOMB_PUBLIC":[{"TYPE":"MAX_TOMB_COUNT","VALUE":"10","DATA_TYPE":"INT"},
                                                   {"TYPE":"MAX_TOMB_COUNT_ADD","VALUE":"5","DATA_TYPE":"INT"}]})"}});
  }
  void TearDown() override {
    // The factory is static, so without this the next test suite would still draw by these
    // weights.
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    DataFixture::TearDown();
  }
  static const TombTemplateData* Kind(const std::string& strKey) {
    return TombTemplateManager::Instance()->GetTemplateData(strKey);
  }
};

// Level 2 gives 10 + 2 * 5 = 20 places. Sixteen tombs of which four get a pillager leave twelve
// waiting, so 8 places remain; nine more finds make 21 waiting and a rest of -1.
TEST_F(TombStorageTest, OnlyWaitingTombsUseTheRoomTheStorageLevelGives) {
  TombInstanceManager storage;
  storage.STORAGE_LEVEL(2);
  EXPECT_EQ(storage.GetRestCount(), 20);
  for (int n = 0; n < 16; ++n) ASSERT_NE(storage.AddInstanceData(Kind("T_A"), 3), nullptr);
  int nTaken = 0;
  for (const auto& [lID, pTomb] : storage.DIC_TOMB_INSTANCE_DATA()) {
    // Naming a pillager is what takes a tomb out of the count; it stays in the storage.
    if (nTaken++ < 4) pTomb->TARGET_PILLAGER("CHAR_DIGGER");
  }
  EXPECT_EQ(storage.GetRestCount(), 8);
  // Finds that do not look at the room overfill it.
  for (int n = 0; n < 9; ++n) storage.AddInstanceData(Kind("T_B"), 3);
  EXPECT_EQ(storage.GetRestCount(), -1);
}

TEST_F(TombStorageTest, AFoundTombWaitsStampedWithTheAccountLevel) {
  TombInstanceManager storage;
  // Without a kind no tomb is made, and the storage stays empty.
  EXPECT_EQ(storage.AddInstanceData(nullptr, 5), nullptr);
  EXPECT_EQ(storage.DIC_TOMB_INSTANCE_DATA().Size(), 0u);

  const TombInstanceData* pTomb = storage.AddInstanceData(Kind("T_B"), 5);
  ASSERT_NE(pTomb, nullptr);
  EXPECT_EQ(pTomb->TOMB_TEMPLATE_KEY(), "T_B");
  EXPECT_EQ(pTomb->ACCOUNT_LEVEL(), 5);
  EXPECT_TRUE(pTomb->TARGET_PILLAGER().empty());
  EXPECT_EQ(pTomb->START_TIME_TICKS(), 0);
  // A found tomb is marked as changed from the start.
  EXPECT_TRUE(pTomb->MODIFIER());
  // The same kind at the same level still gives a second tomb.
  EXPECT_NE(storage.AddInstanceData(Kind("T_B"), 5), pTomb) << "every find is a tomb of its own";
  EXPECT_EQ(storage.DIC_TOMB_INSTANCE_DATA().Size(), 2u);
}

// Weights of 1 and 3 should give T_B about 300 of 400 draws; the limits of 250 and 350 leave room
// for chance.
TEST_F(TombStorageTest, KindsAreDrawnByTheirFindWeightAtTheAccountLevel) {
  const TombTemplateManager* pKinds = TombTemplateManager::Instance();
  WeightFormula::s_dicWeight = {{"T_A", 1}, {"T_B", 3}};
  // A fixed seed makes the draws the same on each run.
  VornaGlobal::SeedRandom(7);
  std::map<std::string, int> dicDrawn;
  for (int n = 0; n < 400; ++n) {
    const TombTemplateData* pDrawn = pKinds->GetTemplateGroupRandom(12, 1);
    ASSERT_NE(pDrawn, nullptr);
    ++dicDrawn[pDrawn->KEY()];
  }
  // The account level reaches the formula through TEMP_INTEGER_1.
  EXPECT_EQ(WeightFormula::s_nLevel, 12);
  EXPECT_DOUBLE_EQ(Kind("T_B")->RATE(), 3) << "the draw writes each kind's weight";
  EXPECT_GT(dicDrawn["T_B"], 250);
  EXPECT_LT(dicDrawn["T_B"], 350);
  EXPECT_EQ(dicDrawn["T_A"] + dicDrawn["T_B"], 400);

  // A weightless first kind takes only a draw of exactly 0.
  WeightFormula::s_dicWeight = {{"T_A", 0}, {"T_B", 5}};
  // Repeated because a draw by weight could meet the right kind once by luck.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(pKinds->GetTemplateGroupRandom(12, 1), Kind("T_B"));

  // No weight at all draws 0, which the first kind takes; only negative weights find none.
  WeightFormula::s_dicWeight = {{"T_A", 0}, {"T_B", 0}};
  EXPECT_EQ(pKinds->GetTemplateGroupRandom(12, 1), Kind("T_A"));
  WeightFormula::s_dicWeight = {{"T_A", -1}, {"T_B", -2}};
  EXPECT_EQ(pKinds->GetTemplateGroupRandom(12, 1), nullptr);
  // Group 9 has no kinds, which gives null just as the negative weights do.
  EXPECT_EQ(pKinds->GetTemplateGroupRandom(12, 9), nullptr);
}

}  // namespace
