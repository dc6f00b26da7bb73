// A tower floor's run: level one for every hero, the floor buff on the featured heroes only, and
// the end that stops the run and takes the buff back.

#include <gtest/gtest.h>

#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "data/DataFixture.h"
#include "modes/WraithGameRunning.h"
#include "platform/engine/GameObject.h"
#include "stage/StageInstanceData.h"

namespace {

constexpr const char* kWraithRunHeroes = R"({"HERO":{
  "CHAR_A":{"SHEET":"S_WRAITH_HERO","CHARACTER_TYPE":2},
  "CHAR_B":{"SHEET":"S_WRAITH_HERO","CHARACTER_TYPE":2}}})";
constexpr const char* kWraithRunSheets = R"({
  "S_WRAITH_HERO":[{"STAT_NAME":"HP","STAT":1000}],
  "S_WRAITH_BUFF":[{"STAT_NAME":"ATTACK_PER","STAT":10}]})";
// Floor 1 features CHAR_A with a buff, floor 2 CHAR_B with a sheet the table lacks.
constexpr const char* kWraithRunFloors = R"({"WRAITH_TOWER_INFO":[
  {"INDEX":0,"CHARACTER_TKEY":"CHAR_A","BUFF":"S_WRAITH_BUFF"},
  {"INDEX":1,"CHARACTER_TKEY":"CHAR_B","BUFF":"NOPE"},
  {"INDEX":2,"CHARACTER_TKEY":"CHAR_B"}]})";
constexpr const char* kStageSkillKey = "STAGE_SKILL";

class WraithRunTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kWraithRunHeroes},
                {"STAT_SHEET", kWraithRunSheets},
                {"WRAITH_TOWER_TEMPLATE", kWraithRunFloors}});
  }
  Observer_Component* Hero(const char* szKey) {
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, szKey, eTeamType::TEAM_1, 1);
    EXPECT_NE(pCharacter, nullptr);
    auto* pObserver = engine::GameObject::Create(szKey)->AddComponent<Observer_Component>();
    pObserver->SetCharacter(pCharacter);
    return pObserver;
  }
  static bool Buffed(const Observer_Component* pObserver) {
    return pObserver->SELF_CHARACTER()->CHARACTER_FACTOR().HasSkillFactorTable(kStageSkillKey);
  }
};

TEST_F(WraithRunTest, TheFeaturedHeroesCarryTheFloorBuffAndEveryoneFightsAtLevelOne) {
  Observer_Component* pFirstA = Hero("CHAR_A");
  Observer_Component* pSecondA = Hero("CHAR_A");
  Observer_Component* pB = Hero("CHAR_B");
  const std::vector<Observer_Component*> listTeam = {pFirstA, pSecondA, pB, nullptr};
  WraithGameRunning run;
  // A buff left on a hero no longer featured goes at the next placement.
  pB->SELF_CHARACTER()->CHARACTER_FACTOR().AddSkillFactorTable(kStageSkillKey, std::make_shared<FactorTable>());
  run._MakeCharacterRefresh(listTeam);  // no record: floor 1
  EXPECT_TRUE(Buffed(pFirstA));
  EXPECT_TRUE(Buffed(pSecondA)) << "both heroes of the featured key";
  EXPECT_FALSE(Buffed(pB));
  for (const Observer_Component* pHero : {pFirstA, pSecondA, pB})
    EXPECT_TRUE(pHero->SELF_CHARACTER()->FORCE_LEVEL_ONE());

  run.CharacterBuffRelease(listTeam);
  EXPECT_FALSE(Buffed(pFirstA));
  EXPECT_FALSE(Buffed(pSecondA));

  // Floor 2 names a sheet the table lacks: nothing is attached or removed.
  StageInstanceData record(5);
  record.CURRENT_STAGE(2);
  run.SetStageData(nullptr, &record);
  pFirstA->SELF_CHARACTER()->CHARACTER_FACTOR().AddSkillFactorTable(kStageSkillKey, std::make_shared<FactorTable>());
  run._MakeCharacterRefresh(listTeam);
  EXPECT_TRUE(Buffed(pFirstA));
  EXPECT_FALSE(Buffed(pB));
  run.CharacterBuffRelease(listTeam);
  EXPECT_TRUE(Buffed(pFirstA));
}

TEST_F(WraithRunTest, TheEndKeepsTheResultAndStopsTheRun) {
  WraithGameRunning run;
  EXPECT_EQ(run.GetTeamType(), 0) << "no stage";
  run.Next(true, 8, 2, nullptr);
  EXPECT_TRUE(run.m_bClear);
  EXPECT_EQ(run.m_ClearStageNumber, 8);
  EXPECT_TRUE(run.GAME_END());
  EXPECT_TRUE(run.Ready()) << "no transition queued until the result screen restarts it";
}

}  // namespace
