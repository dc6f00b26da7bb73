/*
 * Drives the dark spell gauge frame by frame: it fills with game time, a cast started at full
 * drains it, and reaching zero returns it to charging. Capacity and rates come from the dark
 * mage's stats, so a test puts that character on the field first or leaves it out on purpose.
 * World ticks move the gauge while ENABLE_RPS is on, and the increase and decrease calls change it
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "data/DataFixture.h"
#include "platform/engine/Engine.h"

namespace {

// Capacity 100 (a sheet value of 99 holds 100), fill 5/s, drain 25/s.
constexpr const char* kDarkSpellTemplates = R"({"HERO":{"CHAR_DM":{"SHEET":"SHEET_DM","CHARACTER_TYPE":1}}})";
// At these rates an empty gauge fills in 100 / 5 = 20 s and a full one drains in 100 / 25 = 4 s;
// the frame counts in the tests rest on both.
constexpr const char* kDarkSpellSheets =
    R"({"SHEET_DM":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"DARKSPELL_MAX","STAT":99},
  {"STAT_NAME":"DARKSPELL_RPS","STAT":5},{"STAT_NAME":"DARKSPELL_CONSUME","STAT":25}]})";

class UseCountingHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool /*bArena*/) const override { return false; }
  // The key is copied into a string, since a view need not outlive the call. Repeats are kept, so
  // a use counted twice shows.
  void AddSkillUse(std::string_view strSkillKey) override { m_listUse.emplace_back(strSkillKey); }
  std::vector<std::string> m_listUse;
};

class DarkSpellTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kDarkSpellTemplates}, {"STAT_SHEET", kDarkSpellSheets}});
    battle_host::Register(&m_host);
  }

  static GameCharacter* AddDarkMage() {
    return CharacterManager::Instance()->AddCharacter(nullptr, "CHAR_DM", eTeamType::TEAM_1, 1.0);
  }
  // The default frame is 20 ms of real time, 50 frames to the second, before the time scale
  // applies.
  static void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }

  UseCountingHost m_host;
};

TEST_F(DarkSpellTest, TheGaugeFillsByGameTimeUpToTheDarkMagesCapacity) {
  AddDarkMage();
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  ASSERT_DOUBLE_EQ(pGauge->DARKSPELL_MAX(), 100);
  ASSERT_DOUBLE_EQ(pGauge->DARKSPELL_RPS(), 5);
  pGauge->ENABLE_RPS(true);
  engine::World().SetTimeScale(2);
  Frames(495);  // 9.9 s real, 19.8 s of game time
  // 19.8 s x 5 = 99, one short of the capacity, so the cast is refused.
  EXPECT_NEAR(pGauge->CURRENT_DARKSPELL(), 99, 0.05);
  EXPECT_FALSE(pGauge->UseDarkSpell("DM_S_1"));
  // Ten more frames are 0.4 s of game time and would add 2, reaching 101 without the cap.
  Frames(10);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 100) << "capped at the capacity";
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::CHARGE);
}

TEST_F(DarkSpellTest, ACastNeedsAFullGaugeDrainsItAndEndsAtZero) {
  AddDarkMage();
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  pGauge->IncreaseDarkSpell(99.9);
  EXPECT_FALSE(pGauge->UseDarkSpell("DM_S_1"));
  pGauge->IncreaseDarkSpell(5);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 100);
  EXPECT_TRUE(pGauge->UseDarkSpell("DM_S_1"));
  // No frame has passed and the gauge still holds 100, so the refusal comes from the status, not
  // the amount.
  EXPECT_FALSE(pGauge->UseDarkSpell("DM_S_1")) << "already casting";
  EXPECT_TRUE(m_host.m_listUse == std::vector<std::string>{"DM_S_1"}) << "one use counted";

  // Switched off (between stages) nothing moves, the cast included.
  Frames(50);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 100);
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::USE);

  pGauge->ENABLE_RPS(true);
  Frames(195);  // 3.9 s of 4
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::USE);
  // 3.9 s x 25 = 97.5 drained, which leaves 2.5.
  EXPECT_NEAR(pGauge->CURRENT_DARKSPELL(), 2.5, 0.05);
  // Of these 0.2 s about half ends the drain; the rest fills roughly 0.5.
  Frames(10);
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::CHARGE);
  EXPECT_LT(pGauge->CURRENT_DARKSPELL(), 1.5) << "filling again from 0";

  // Taking more than is left stops at 0, and InitDarkSpell fills the gauge instead of emptying it.
  pGauge->DecreaseDarkSpell(50);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 0);
  pGauge->InitDarkSpell();
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 100);
}

TEST_F(DarkSpellTest, ToolModeKeepsTheGaugeFullWhileCharging) {
  AddDarkMage();
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  pGauge->ENABLE_RPS(true);
  pGauge->TOOL_MODE(true);
  // One normal frame would add only 5 x 0.02 = 0.1.
  Frames(1);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 100);
  EXPECT_TRUE(pGauge->UseDarkSpell(""));
  EXPECT_TRUE(m_host.m_listUse.empty()) << "an empty key counts no use";
  Frames(10);
  EXPECT_LT(pGauge->CURRENT_DARKSPELL(), 100) << "a cast still drains";
}

TEST_F(DarkSpellTest, WithoutADarkMageTheGaugeIsEmptyAndFullAndACastEndsTheNextFrame) {
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  pGauge->ENABLE_RPS(true);
  EXPECT_EQ(pGauge->DARK_MAGE_CHARACTER(), nullptr);
  EXPECT_DOUBLE_EQ(pGauge->DARKSPELL_MAX(), 0);
  EXPECT_DOUBLE_EQ(pGauge->DARKSPELL_RPS(), 0);
  EXPECT_DOUBLE_EQ(pGauge->DARKSPELL_CONSUME(), 0);
  Frames(20);
  EXPECT_DOUBLE_EQ(pGauge->CURRENT_DARKSPELL(), 0);
  // With a capacity of 0 an empty gauge is also a full one, so the cast starts, and the next frame
  // finds it at zero and ends it.
  EXPECT_TRUE(pGauge->UseDarkSpell("DM_S_1"));
  Frames(1);
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::CHARGE);

  // A dark mage that comes later is found; a destroyed one is looked up again.
  GameCharacter* pDarkMage = AddDarkMage();
  EXPECT_EQ(pGauge->DARK_MAGE_CHARACTER(), pDarkMage);
  pDarkMage->DESTROY_CHARACTER(true);
  GameCharacter* pNext = AddDarkMage();
  CharacterManager::Instance()->RemoveCharacter(pDarkMage);
  // The gauge already returned the first mage once, so holding on to that pointer would fail here.
  EXPECT_EQ(pGauge->DARK_MAGE_CHARACTER(), pNext);
}

}  // namespace
