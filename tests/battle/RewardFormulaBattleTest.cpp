/*
 * Checks that the monster gold reward is computed from the characters present in the battle and
 * from the stats of the player's team. The fixture loads one hero, one mimic and one gold package;
 * BattleWithStageCurve then hands that package and the battle's own lookups to the reward formula.
 * The test asks for the same reward twice, before and after the player's side gains a gold bonus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/RewardFormulaBattle.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/FormulaManager.h"
#include "data/RewardFormula.h"
#include "data/RewardPackageManager.h"
#include "data/StatType.h"

namespace {

class RewardFormulaBattleTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables(
        {{"CHARACTER_TEMPLATE", R"({"HERO":{"CHAR_RACHEL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2}},
                                        "MONSTER":{"MON_GOLD_MIMIC":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":500}}})"},
         {"STAT_SHEET", R"({"SHEET_HERO":[{"STAT_NAME":"HP","STAT":100}]})"},
         {VornaString::REWARD_PACKAGE, R"({"S":{"GOLD_MIMIC":{"TYPE":1,"TARGET_MON_TYPE":500,"SEED_GOLD":10}}})"}});
  }
};

// The battle's inputs as the game's wiring hands them over, with one stage's reward curve.
class BattleWithStageCurve : public IRewardFormulaSource {
 public:
  // Holds a bare pointer to a template it does not own, so the package must stay loaded while this
  // source is registered.
  explicit BattleWithStageCurve(const RewardPackageTemplate* pCurve) : m_pCurve(pCurve) {}
  FactorTable* GetPlayerTeamStat() const override { return BattlePlayerTeamStat(); }
  std::optional<eCharacterType> GetCharacterType(const GameCharacter* pCharacter) const override {
    return BattleCharacterType(pCharacter);
  }
  // The stage argument is ignored, so the same single curve comes back whatever stage is asked
  // about.
  std::vector<const RewardPackageTemplate*> GetStageRewardPackages(const StageTemplateData*) const override {
    return {m_pCurve};
  }

 private:
  const RewardPackageTemplate* m_pCurve;
};

TEST_F(RewardFormulaBattleTest, MonsterGoldReadsTheLiveMonsterAndThePlayersSide) {
  const RewardPackageTemplate* pCurve = RewardPackageManager::Instance()->GetPackageTemplate("GOLD_MIMIC");
  ASSERT_NE(pCurve, nullptr);
  RewardFormula::Sources::Register(std::make_unique<BattleWithStageCurve>(pCurve));
  CharacterManager* pCharacters = CharacterManager::Instance();
  GameCharacter* pMimic = pCharacters->AddCharacter(nullptr, "MON_GOLD_MIMIC", eTeamType::TEAM_3, 1);
  ASSERT_NE(pMimic, nullptr);

  stFormulaCalcData calcData;
  calcData.CALC_SELF_OBJECT = pMimic;
  // A pointer of another type used as a stage handle. It must not be read as a stage; the source
  // registered above ignores it.
  calcData.STAGE_TEMPLATE_DATA = reinterpret_cast<const StageTemplateData*>(pCurve);
  calcData.TEMP_INTEGER_1 = 1;
  stFormulaReturnValue result;
  BaseFormula* pReward = FormulaManager::Instance()->GetFormula(eFormulaType::REWARD_FORMULA);
  ASSERT_TRUE(pReward->GetCalc(calcData, eFormulaCalcType::REWARD_CALC_MONSTER_GOLD, result));
  EXPECT_EQ(result.VALUE, 10);  // no bonus while the player's side is empty

  pCharacters->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  FactorTable* pTeam = pCharacters->GetTeamStat(eTeamType::TEAM_1);
  ASSERT_NE(pTeam, nullptr);
  pTeam->SetData(eStatType::CONTENT_BATTLE_GOLD_PER, 100);
  ASSERT_TRUE(pReward->GetCalc(calcData, eFormulaCalcType::REWARD_CALC_MONSTER_GOLD, result));
  // 0.01f widened to double is slightly below 0.01, so the result lies just under 20. A plain 20
  // would be outside the few-ulp tolerance of EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(result.VALUE, 10 + 10 * 100 * static_cast<double>(0.01f));
}

}  // namespace
