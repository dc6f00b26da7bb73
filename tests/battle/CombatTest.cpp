#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"

namespace {

// Two heroes and a pet whose sheet gives the team 10 % HP and 20 % attack.
class CombatTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", R"({
                   "HERO":{"CHAR_RACHEL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2},
                           "CHAR_RAUL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":3}},
                   "PET":{"PET_PHOENIX":{"SHEET":"SHEET_PET","CHARACTER_TYPE":50}}})"},
                {"STAT_SHEET", R"({
                   "SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000,"A_STAT_PER":0.2},
                                 {"STAT_NAME":"ATTACK","STAT":100,"A_STAT_PER":0.1},
                                 {"STAT_NAME":"ATTACK_SPEED","STAT":1}],
                   "SHEET_PET":[{"STAT_NAME":"HP","STAT":10},{"STAT_NAME":"TEAM_HP_PER","STAT":10},
                                {"STAT_NAME":"TEAM_ATTACK_PER","STAT":20}]})"}});
    m_pManager = CharacterManager::Instance();
    m_pRachel = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
    m_pRaul = m_pManager->AddCharacter(nullptr, "CHAR_RAUL", eTeamType::TEAM_1, 1);
    m_pPet = m_pManager->AddCharacter(nullptr, "PET_PHOENIX", eTeamType::TEAM_1, 1);
    ASSERT_NE(m_pPet, nullptr);
  }

  static double Combat(GameCharacter* pCharacter) {
    return pCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::COMBAT, true);
  }
  static std::shared_ptr<FactorTable> Values(eStatType eStat, double dValue) {
    auto pTable = std::make_shared<FactorTable>();
    pTable->SetData(eStat, dValue);
    return pTable;
  }

  CharacterManager* m_pManager = nullptr;
  GameCharacter* m_pRachel = nullptr;
  GameCharacter* m_pRaul = nullptr;
  GameCharacter* m_pPet = nullptr;
};

TEST_F(CombatTest, TheTotalSumsThePlayersOwnSideWithItsTeamStats) {
  m_pManager->AddCharacter(nullptr, "CHAR_RAUL", eTeamType::TEAM_3, 1);  // not the player's
  // A hero: DPS 100 x 1.1f^(20 x 0.01f), rounded, + 1000 x 1.2f^(10 x 0.01f).
  const double dHero =
      std::nearbyint(100 * std::pow(static_cast<double>(1.1f), 20 * 0.009999999776482582) * 1000) / 1000 +
      1000 * std::pow(static_cast<double>(1.2f), 10 * 0.009999999776482582);
  EXPECT_NEAR(Combat(m_pRachel), dHero, 1e-9);
  // The pet: no attack, speed 1; 10 HP grown by its own team bonus with base 1 + 0.
  EXPECT_EQ(Combat(m_pPet), 10);
  EXPECT_NEAR(m_pManager->GetCalcTotalCombat(), 2 * dHero + 10, 1e-9);

  // The first member's item change reaches the team table before the next total: its own read
  // marks the side, and the members after it read the rebuilt table.
  m_pRachel->CHARACTER_FACTOR().AddItemFactorTable("HAVE_X", Values(eStatType::TEAM_HP_PER, 40));
  const double dHeroAfter = dHero - 1000 * std::pow(static_cast<double>(1.2f), 10 * 0.009999999776482582) +
                            1000 * std::pow(static_cast<double>(1.2f), 50 * 0.009999999776482582);
  EXPECT_NEAR(m_pManager->GetCalcTotalCombat(), 2 * dHeroAfter + 10, 1e-9);
}

TEST_F(CombatTest, ASimulatedTeamIsBuiltFromCopiesAndKeptForItsSeconds) {
  VornaTimeManager::Instance();
  FactorTable* pSimulated = m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5);
  ASSERT_NE(pSimulated, nullptr);
  EXPECT_EQ(pSimulated->GetFactorData(eStatType::TEAM_HP_PER), 10);
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_2, eItemStorageType::EQUIP_1, 5), nullptr);

  // The members' own marks stay for the live table: the simulation worked on copies.
  m_pRaul->CHARACTER_FACTOR().AddItemFactorTable("HAVE_X", Values(eStatType::TEAM_HP_PER, 40));
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5)
                ->GetFactorData(eStatType::TEAM_HP_PER),
            10);
  EXPECT_TRUE(m_pRaul->CHARACTER_FACTOR().REFRESH_TEAM_STAT());
  // Another set is its own entry, built now.
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_2, 5)
                ->GetFactorData(eStatType::TEAM_HP_PER),
            50);

  world.Tick(4.9);
  EXPECT_EQ(pSimulated->GetFactorData(eStatType::TEAM_HP_PER), 10);
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5), pSimulated);
  EXPECT_EQ(pSimulated->GetFactorData(eStatType::TEAM_HP_PER), 10);
  world.Tick(0.1);
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5), pSimulated);
  EXPECT_EQ(pSimulated->GetFactorData(eStatType::TEAM_HP_PER), 50);
}

TEST_F(CombatTest, TheSimulatedTotalUsesTheSetsTeamAndLeavesHPAloneForTheInventory) {
  VornaTimeManager::Instance();
  EXPECT_NEAR(m_pManager->GetCalcSimulationTotalCombat(eItemStorageType::EQUIP_1), m_pManager->GetCalcTotalCombat(),
              1e-9);
  const double dWithoutTeamHP = m_pManager->GetCalcSimulationTotalCombat(eItemStorageType::INVENTORY);
  // Each hero loses the 10 % team HP; DPS keeps its team attack.
  const double dTeamHP = 1000 * std::pow(static_cast<double>(1.2f), 10 * 0.009999999776482582) - 1000;
  EXPECT_NEAR(dWithoutTeamHP, m_pManager->GetCalcTotalCombat() - 2 * dTeamHP, 1e-9);
}

}  // namespace
