// The offline campaign: the stages the time away is worth at the table's pace, capped by the
// offline stage limit, with the time past the cap paying the capped stage's gold once per stage.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/BaseFormula.h"
#include "data/FormulaManager.h"
#include "data/UserData.h"
#include "stage/OffLineManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"
#include "support/CoreFixture.h"

namespace {

// The offline stage limit is the test's; every amount formula writes down its stage arguments.
class CapFormula final : public BaseFormula {
 public:
  static inline double s_dCap = 0;
  static inline std::vector<stFormulaCalcData> s_listGold;
  bool GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
               stFormulaReturnValue& outResult) override {
    if (eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_STAGE) {
      outResult.VALUE = s_dCap;
      return true;
    }
    if (eCalcType == eFormulaCalcType::REWARD_CALC_OFFLINE_GOLD) s_listGold.push_back(calcData);
    outResult.VALUE = 10;
    return true;
  }
};

class OffLineStageTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterStageInstanceTypes();
    FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, [] { return std::make_unique<CapFormula>(); });
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<CapFormula>(); });
    CapFormula::s_listGold.clear();
    m_offline._LoadOffLinePublic(R"({"S": [{"TYPE": "TIME_PER_STAGE", "DATA_TYPE": "INT", "VALUE": 30}]})");
    m_user.MakeManager(eInstanceManagerUseTarget::SERVER);
    m_user.GetManager<StageInstanceManager>()->ReadData(R"({"ID": 1, "EPISODE": 1, "ACT": 1, "STAGE": 100})");
  }
  void TearDown() override {
    FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, nullptr);
    FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, nullptr);
    CoreFixture::TearDown();
  }

  OffLineManager m_offline;
  UserData m_user;
};

TEST_F(OffLineStageTest, TheTimeIsWorthStagesAtThePaceUpToTheCap) {
  struct stCase {
    double m_dCap;
    double m_dLimit;
    double m_dRepeat;
  };
  for (const stCase& c : {stCase{500, 220, 0}, {150, 150, 71}}) {
    CapFormula::s_dCap = c.m_dCap;
    CapFormula::s_listGold.clear();
    const stOffLineResult result = m_offline.GetOffLineStage(&m_user, 3600);
    EXPECT_DOUBLE_EQ(result.LIMIT_STAGE, c.m_dLimit) << c.m_dCap;
    EXPECT_EQ(result.GOLD_COUNT, 10);
    ASSERT_EQ(CapFormula::s_listGold.size(), 1u);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_1, c.m_dLimit);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_2, 100);
    EXPECT_DOUBLE_EQ(CapFormula::s_listGold[0].TEMP_DOUBLE_3, c.m_dRepeat) << c.m_dCap;
  }
  EXPECT_DOUBLE_EQ(m_offline.GetOffLineStage(nullptr, 3600).LIMIT_STAGE, 0);

  // Without a pace the time gains nothing and the stage stays.
  OffLineManager noTable;
  EXPECT_DOUBLE_EQ(noTable.GetOffLineStage(&m_user, 3600).LIMIT_STAGE, 100);
}

}  // namespace
