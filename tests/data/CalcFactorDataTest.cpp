/*
 * Checks how CharacterFactorTable turns sheet values and the percents of items, skills and team
 * into the final figures of a battle character, both live and simulated for a chosen item set.
 * SetUp registers a source for the running mode and loads small stat sheets; Bound ties a table to
 * a TestCharacter and one sheet; the tests then add item or team tables and ask for figures. Team
 * values come from the character, the raid flag and arena factor from the source, so a case sets
 * those objects before it asks. Expected numbers reflect single-precision percents and, for some
 * figures, rounding to three decimals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CalcStatSource.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterTemplateData.h"
#include "data/DataFixture.h"
#include "data/ItemTypes.h"
#include "data/StatSheetTable.h"

namespace {

// The battle character a stat table is bound to, with its side's live and simulated team tables.
class TestCharacter : public FactorTableTarget {
 public:
  // In these tests the type number decides whether a mode scales HP: 1 and 2 are scaled, 50 and
  // 100 are not. The side tells arena and battle soul apart from ordinary teams.
  TestCharacter(int nType, eTeamType eTeam) : m_eTeam(eTeam) {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("CHARACTER_TYPE", json::Node::MakeInt(nType));
    m_pTemplate = std::make_unique<CharacterTemplateData>("T", node);
  }
  const CharacterTemplateData* CHARACTER_TEMPLATE() const override { return m_pTemplate.get(); }
  eTeamType TEAM_TYPE() const override { return m_eTeam; }
  eBaseObjectState OBJECT_STATE() const override { return m_eState; }
  void OBJECT_STATE(eBaseObjectState eState) override { m_eState = eState; }
  // Nothing to rebuild: a test fills m_pTeam itself, and a null table there stands for a character
  // without team stats.
  void RefreshTeamStat() override {}
  FactorTable* GetTeamStat() override { return m_pTeam.get(); }
  std::shared_ptr<FactorTable> GetBuffFactorTable() override { return nullptr; }
  FactorTable* GetTeamStatSimulation(eItemStorageType eStorageType, double dCacheSeconds) override {
    // The request is recorded before the answer, so a test can check which set and cache time were
    // asked for, even when the answer is null.
    m_listSimulationAsks.emplace_back(eStorageType, dCacheSeconds);
    return m_pSimulationTeam.get();
  }

  std::unique_ptr<CharacterTemplateData> m_pTemplate;
  eTeamType m_eTeam;
  // Starts normal; the HP test at the end checks that a hit the hero survives leaves it so.
  eBaseObjectState m_eState = eBaseObjectState::STATE_NORMAL;
  std::unique_ptr<FactorTable> m_pTeam;
  std::unique_ptr<FactorTable> m_pSimulationTeam;
  std::vector<std::pair<eItemStorageType, double>> m_listSimulationAsks;
};

// Shared, since the factor table is given item and skill tables as shared pointers; TeamValues
// builds the same content for a TestCharacter, which owns its team tables alone.
std::shared_ptr<FactorTable> Values(const std::vector<std::pair<eStatType, double>>& listValues) {
  auto pTable = std::make_shared<FactorTable>();
  for (const auto& [eStat, dValue] : listValues) pTable->SetData(eStat, dValue);
  return pTable;
}

std::unique_ptr<FactorTable> TeamValues(const std::vector<std::pair<eStatType, double>>& listValues) {
  auto pTable = std::make_unique<FactorTable>();
  for (const auto& [eStat, dValue] : listValues) pTable->SetData(eStat, dValue);
  return pTable;
}

// The hero of the worked example: HP 1000 (A 0.2) with 50 % HP, attack 100 (A 0.1) with 30 %,
// speed 1.2 with 10 %, mana 100 (A 0.5) with 20 %.
constexpr double kHeroHP = 1095.4451345427892;
// Percent bonuses work as an exponent on 1 + A: HP is 1000 x 1.2^(50 x 0.01) = 1095.445 and damage
// is 100 x 1.1^(30 x 0.01) = 102.9006. A bonus of 100 % thus multiplies damage by 1.1, not by 2.
constexpr double kHeroDamage = 102.90057654543823;

// The running mode and the arena factor as a case sets them.
struct stStatSource : ICalcStatSource {
  bool IsRaidRunning() const override { return m_bRaid; }
  double GetArenaIncreaseHPPer() const override { return m_dArenaHP; }
  // The defaults mean no raid and an arena factor of 0; a test that wants scaled arena HP must set
  // the factor first.
  bool m_bRaid = false;
  double m_dArenaHP = 0;
};

class CalcFactorDataTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto pSource = std::make_unique<stStatSource>();
    // Taken before the move hands the source to the registry; tests change the mode through this
    // pointer but do not own it.
    m_pSource = pSource.get();
    CalcStatSource::Registered::Register(std::move(pSource));
    // EMPTY has no rows at all, which lets tests see the values used when a stat is missing, and
    // SLOW gives the attack speed alone.
    LoadTables({{"STAT_SHEET", R"({
        "HERO":[{"STAT_NAME":"HP","STAT":1000,"A_STAT_PER":0.2},{"STAT_NAME":"ATTACK","STAT":100,"A_STAT_PER":0.1},
                {"STAT_NAME":"ATTACK_SPEED","STAT":1.2},{"STAT_NAME":"MOVE_SPEED","STAT":3},
                {"STAT_NAME":"ACCURACY_PER","STAT":90},{"STAT_NAME":"EVADE_PER","STAT":5},
                {"STAT_NAME":"CRITICAL_RATE_PER","STAT":10},{"STAT_NAME":"CRITICAL_DAMAGE_PER","STAT":50},
                {"STAT_NAME":"DARKSPELL_MAX","STAT":100,"A_STAT_PER":0.5},{"STAT_NAME":"DARKSPELL_RPS","STAT":5},
                {"STAT_NAME":"DARKSPELL_CONSUME","STAT":20},{"STAT_NAME":"MIMIC_ENCOUNTER_RATE","STAT":3}],
        "SLOW":[{"STAT_NAME":"ATTACK_SPEED","STAT":0.5}],
        "EMPTY":[]})"}});
  }

  // A table bound to the character, reading the sheet under "CHAR_SHEET".
  static std::unique_ptr<CharacterFactorTable> Bound(TestCharacter& character, const char* pSheet = "HERO") {
    // The sheet goes into a table of its own, which the character's table then takes as the base
    // under its items. InitData follows AddSheet, so the sheet is in place when it runs.
    auto pSheetTable = std::make_shared<FactorTable>();
    pSheetTable->AddSheet(FactorTable::CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet(pSheet));
    pSheetTable->InitData();
    auto pTable = std::make_unique<CharacterFactorTable>(true);
    // The character is given by address, so the tests declare it before the table and it outlives
    // it.
    pTable->TARGET_CHARACTER(&character);
    pTable->SetCharacterFactorTable(pSheetTable);
    return pTable;
  }

  static void GiveWorkedExampleItems(CharacterFactorTable& table) {
    table.AddItemFactorTable("EQUIP_WEAPON", Values({{eStatType::HP_PER, 50},
                                                     {eStatType::ATTACK_PER, 30},
                                                     {eStatType::ATTACK_SPEED_PER, 10},
                                                     {eStatType::DARKSPELL_MAX_PER, 20}}));
  }

  stStatSource* m_pSource = nullptr;
};

TEST_F(CalcFactorDataTest, TheWorkedHeroOutsideAnyMode) {
  TestCharacter hero(2, eTeamType::TEAM_1);
  auto pTable = Bound(hero);
  GiveWorkedExampleItems(*pTable);
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::HP, true), kHeroHP, 1e-9);
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::DAMAGE, true), kHeroDamage, 1e-9);
  // 1.2 + 10 x 0.01f: the single-precision percent shows in the last digits.
  EXPECT_DOUBLE_EQ(pTable->GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true), 1.2999999977648258);
  // 102.9006 x 1.3 = 133.7708, rounded to 133.771; the sheet's critical rate and damage do not
  // enter. The combat total below is this rounded DPS plus the unrounded HP.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DPS, true), 133.771);
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::COMBAT, true), 133.771 + kHeroHP, 1e-9);
  // The value fits 1 - speed / 5: at speed 1.3 this is 0.74, and it reaches 0 at speed 5.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::ATTACK_COOLTIME, true), 0.74);
  // Capacity adds the power instead of multiplying by it: 100 + 1.5^(20 x 0.01) = 100 + 1.0845.
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_MAX, true), 101.0844717692, 1e-9);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_RPS_TIME, true), 20.217);     // 101.084 / 5
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_CONSUME_TIME, true), 5.054);  // 101.084 / 20
  // One past the last kind, and -1 below: a value outside the enum gives 0, not a stray figure.
  EXPECT_EQ(pTable->GetCalcFactorData(static_cast<eCalcStatType>(CALC_STAT_TYPE_COUNT), true), 0);
  EXPECT_EQ(pTable->GetCalcFactorData(static_cast<eCalcStatType>(-1), true), 0);
}

TEST_F(CalcFactorDataTest, HeroesHPIsCompressedByModeAndDamageIsNot) {
  struct stCase {
    const char* m_pName;
    int m_nType;
    eTeamType m_eTeam;
    bool m_bRaid;
    double m_dHP;
  };
  // Inside a mode a hero's HP is rebuilt from its logarithm: log10(1095.445) = 3.0395906. The raid
  // value is that x 1000 = 3039.59, the arena multiplies this by the source's factor, 1.5, to
  // 4559.39, and battle soul comes to 3.0395906 x 500000 = 1519795.3. The raid flag goes before
  // the side, as ARENA_SELF in a raid gets the raid value. Pets and monsters keep the plain
  // 1095.445 in the modes tried here.
  const std::vector<stCase> listCases = {
      {"hero at home", 2, eTeamType::TEAM_1, false, kHeroHP},
      {"hero in a raid", 2, eTeamType::TEAM_1, true, 3039.5906307675486},
      {"the dark mage in a raid", 1, eTeamType::TEAM_3, true, 3039.5906307675486},
      {"raid wins over the arena side", 2, eTeamType::ARENA_SELF, true, 3039.5906307675486},
      {"hero in the arena", 2, eTeamType::ARENA_ENEMY, false, 4559.385946151323},
      {"hero in battle soul", 2, eTeamType::BATTLE_SOUL_SELF, false, 1519795.3153837745},
      {"enemy hero in battle soul", 2, eTeamType::BATTLE_SOUL_ENEMY, false, 1519795.3153837745},
      {"pet in the arena", 50, eTeamType::ARENA_SELF, false, kHeroHP},
      {"pet in a raid", 50, eTeamType::TEAM_1, true, kHeroHP},
      {"monster in battle soul", 100, eTeamType::BATTLE_SOUL_ENEMY, false, kHeroHP},
  };
  m_pSource->m_dArenaHP = 1.5;
  for (const stCase& c : listCases) {
    // One source serves the cases in turn, so the flag is set anew before a table is asked.
    m_pSource->m_bRaid = c.m_bRaid;
    TestCharacter character(c.m_nType, c.m_eTeam);
    auto pTable = Bound(character);
    GiveWorkedExampleItems(*pTable);
    EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::HP, true), c.m_dHP, 1e-6) << c.m_pName;
    EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::DAMAGE, true), kHeroDamage, 1e-9) << c.m_pName;
    // DPS stays at 133.771 because damage and speed are not scaled; the HP part alone moves.
    EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::COMBAT, true), 133.771 + c.m_dHP, 1e-6) << c.m_pName;
  }
}

// Without the arena table every arena hero would stand at 0 HP: each keeps 1.
TEST_F(CalcFactorDataTest, WithoutRegisteredSourcesNoRaidRunsAndArenaHeroesKeepOneHP) {
  EXPECT_FALSE(CalcStatSource::IsRaidRunning());
  EXPECT_EQ(CalcStatSource::GetArenaIncreaseHPPer(), 0);
  TestCharacter hero(2, eTeamType::ARENA_SELF);
  auto pTable = Bound(hero);
  // log10(1000) x 1000 = 3000, times a factor of 0 is 0, which the floor lifts to 1.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::HP, true), 1);
}

// A hero without HP, or a dark mage without regain or use, must still give finite values: a
// non-finite one would poison the team's combat total and every summary and store it reaches.
TEST_F(CalcFactorDataTest, NoHPNoRegainAndNoUseGiveFiniteValuesInEveryMode) {
  struct stCase {
    const char* m_pName;
    eTeamType m_eTeam;
    bool m_bRaid;
  };
  // The three mode rows rebuild HP from its logarithm, and log10(0) is minus infinity. In all four
  // rows the mana times would divide by a regain or use of 0.
  const std::vector<stCase> listCases = {
      {"raid", eTeamType::TEAM_1, true},
      {"arena", eTeamType::ARENA_SELF, false},
      {"battle soul", eTeamType::BATTLE_SOUL_ENEMY, false},
      {"no mode", eTeamType::TEAM_1, false},
  };
  m_pSource->m_dArenaHP = 1.5;
  for (const stCase& c : listCases) {
    m_pSource->m_bRaid = c.m_bRaid;
    TestCharacter hero(2, c.m_eTeam);
    // Empty rather than null, so the simulated figures are worked out with a team table present.
    hero.m_pSimulationTeam = TeamValues({});
    auto pEmpty = Bound(hero, "EMPTY");
    for (int n = 0; n < CALC_STAT_TYPE_COUNT; ++n) {
      const auto eType = static_cast<eCalcStatType>(n);
      EXPECT_TRUE(std::isfinite(pEmpty->GetCalcFactorData(eType, true))) << c.m_pName << " " << n;
      EXPECT_TRUE(std::isfinite(pEmpty->GetCalcSimulationFactorData(eType, eItemStorageType::EQUIP_1, true)))
          << c.m_pName << " " << n;
    }
    // An arena hero keeps at least 1 HP, so its fight can end by damage.
    const double dLeastHP = c.m_eTeam == eTeamType::ARENA_SELF ? 1 : 0;
    EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::HP, true), dLeastHP) << c.m_pName;
    // With no attack the DPS is 0, so the combat total is the HP alone.
    EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::COMBAT, true), dLeastHP) << c.m_pName;
    EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::DARKSPELL_RPS_TIME, true), 0) << c.m_pName;
    EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::DARKSPELL_CONSUME_TIME, true), 0) << c.m_pName;
    EXPECT_EQ(
        pEmpty->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_CONSUME_TIME, eItemStorageType::EQUIP_1, true), 0)
        << c.m_pName;
    // Damage taken at no maximum leaves the fraction a number.
    pEmpty->InitHP(1);
    pEmpty->DecreaseCurrentHP(10);
    // In the arena 10 damage exceeds the 1 HP and stops at 0; elsewhere the maximum is 0, and 0 /
    // 0 must not come through as NaN.
    EXPECT_EQ(pEmpty->CURRENT_HP_PER(), 0) << c.m_pName;
  }
}

TEST_F(CalcFactorDataTest, ModeBonusesCountOnlyInTheirMode) {
  struct stCase {
    const char* m_pName;
    eTeamType m_eTeam;
    bool m_bRaid;
    double m_dDamage;          // 100 x 1.1f ^ (percent x 0.01f)
    double m_dCriticalDamage;  // flat sums
  };
  // Items: ATTACK_PER 30, PVP 20, RAID 40; team: 10, PVP 5, RAID 7. Critical damage: sheet 50,
  // item 10, PVP 4, RAID 6; team 1, PVP 2, RAID 3.
  const std::vector<stCase> listCases = {
      {"no mode", eTeamType::TEAM_1, false, 103.88601263755055, 50 + 10 + 1},
      {"arena", eTeamType::ARENA_SELF, false, 106.39108816634382, 50 + 10 + 4 + 1 + 2},
      {"raid", eTeamType::TEAM_1, true, 108.64547511711777, 50 + 10 + 6 + 1 + 3},
      {"battle soul has no bonuses of its own", eTeamType::BATTLE_SOUL_SELF, false, 103.88601263755055, 50 + 10 + 1},
  };
  for (const stCase& c : listCases) {
    m_pSource->m_bRaid = c.m_bRaid;
    TestCharacter hero(2, c.m_eTeam);
    hero.m_pTeam = TeamValues({{eStatType::TEAM_ATTACK_PER, 10},
                               {eStatType::PVP_TEAM_ATTACK_PER, 5},
                               {eStatType::RAID_TEAM_ATTACK_PER, 7},
                               {eStatType::TEAM_CRITICAL_DAMAGE_PER, 1},
                               {eStatType::PVP_TEAM_CRITICAL_DAMAGE_PER, 2},
                               {eStatType::RAID_TEAM_CRITICAL_DAMAGE_PER, 3}});
    auto pTable = Bound(hero);
    pTable->AddItemFactorTable("EQUIP_WEAPON", Values({{eStatType::ATTACK_PER, 30},
                                                       {eStatType::PVP_ATTACK_PER, 20},
                                                       {eStatType::RAID_ATTACK_PER, 40},
                                                       {eStatType::CRITICAL_DAMAGE_PER, 10},
                                                       {eStatType::PVP_CRITICAL_DAMAGE_PER, 4},
                                                       {eStatType::RAID_CRITICAL_DAMAGE_PER, 6}}));
    // The percents are summed before the power is taken: no mode 30 + 10 = 40, arena 30 + 20 + 10
    // + 5 = 65, raid 30 + 40 + 10 + 7 = 87. The raid's damage is therefore 100 x 1.1^0.87 =
    // 108.645.
    EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::DAMAGE, true), c.m_dDamage, 1e-9) << c.m_pName;
    EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::CRITICAL_DAMAGE_PER, true), c.m_dCriticalDamage) << c.m_pName;
  }
}

TEST_F(CalcFactorDataTest, TeamAndAdditionalStatsJoinOnlyWhenGiven) {
  TestCharacter hero(2, eTeamType::TEAM_1);
  hero.m_pTeam = TeamValues({{eStatType::TEAM_ACCURACY_PER, 4},
                             {eStatType::TEAM_EVADE_PER, 6},
                             {eStatType::TEAM_MOVE_SPEED_PER, 50},
                             {eStatType::TEAM_ATTACK_SPEED_PER, 20},
                             {eStatType::TEAM_CRITICAL_RATE_PER, 5},
                             {eStatType::MIMIC_ENCOUNTER_RATE_PER, 7}});
  auto pTable = Bound(hero);
  // The character's own encounter bonus counts only through its team table.
  pTable->AddItemFactorTable("HAVE_A",
                             Values({{eStatType::ACCURACY_PER, 1}, {eStatType::MIMIC_ENCOUNTER_RATE_PER, 40}}));
  CharacterFactorTable additional(false);
  additional.AddSkillFactorTable("PREVIEW", Values({{eStatType::ACCURACY_PER, 2},
                                                    {eStatType::EVADE_PER, 3},
                                                    {eStatType::HP_PER, 50},
                                                    {eStatType::MIMIC_ENCOUNTER_RATE_PER, 1}}));

  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::ACCURACY_PER, false), 91);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::ACCURACY_PER, true), 95);
  // 90 + 1 + 4 + 2 = 97: sheet, item, team, additional table. The flag governs the team part; the
  // additional table counts even when it is false, as the HP check at the end of this test shows.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::ACCURACY_PER, true, &additional), 97);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::EVADE_PER, true, &additional), 5 + 6 + 3);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::CRITICAL_RATE_PER, true), 15);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_ENCOUNTER_PER, false), 3);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_ENCOUNTER_PER, true, &additional), 3 + 7 + 1);
  // 3 + 3 x 50 x 0.01f.
  EXPECT_DOUBLE_EQ(pTable->GetCalcFactorData(eCalcStatType::MOVE_SPEED, true), 3 + 3 * 50 * 0.009999999776482582);
  // The attack speed percent is added as it stands, 1.2 + 0.2 = 1.4, while move speed scales its
  // base, 3 x 1.5 = 4.5. The long literal is 0.01f widened to double.
  EXPECT_DOUBLE_EQ(pTable->GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true), 1.2 + 20 * 0.009999999776482582);
  // The additional table's HP percent is the worked example's 50 %.
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::HP, false, &additional), kHeroHP, 1e-9);
}

TEST_F(CalcFactorDataTest, CapsAndFallbacks) {
  TestCharacter hero(2, eTeamType::TEAM_1);
  auto pTable = Bound(hero);
  pTable->AddItemFactorTable("EQUIP_WEAPON", Values({{eStatType::CRITICAL_RATE_PER, 85},
                                                     {eStatType::CRITICAL_DAMAGE_PER, 950},
                                                     {eStatType::MIMIC_GOLD_PER, 12},
                                                     {eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, 8},
                                                     {eStatType::ATTACK_SPEED_PER, 380}}));
  // Set after the table was bound, yet it counts: the team table is fetched from the character
  // later, not at binding.
  hero.m_pTeam = TeamValues({{eStatType::MIMIC_ENCOUNTER_RATE_PER, 90}});
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::CRITICAL_RATE_PER, true), 80);  // 95 before the cap
  // 50 + 950 = 1000: the whole sum passes through uncut.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::CRITICAL_DAMAGE_PER, true), 1000);
  // 3 + 90 = 93, cut to 80.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_ENCOUNTER_PER, true), 80);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_GOLD_PER, true), 12);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, true), 8);
  // Speed 1.2 + 3.8 = 5: no cool-down left.
  EXPECT_NEAR(pTable->GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true), 5, 1e-6);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::ATTACK_COOLTIME, true), 0);

  // A speed of 0 in the sheet is read as 1; any other sheet speed stands.
  TestCharacter slow(2, eTeamType::TEAM_1);
  EXPECT_EQ(Bound(slow, "SLOW")->GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true), 0.5);
  TestCharacter empty(2, eTeamType::TEAM_1);
  auto pEmpty = Bound(empty, "EMPTY");
  EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::ATTACK_SPEED, true), 1);
  EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::HP, true), 0);
  EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::DAMAGE, true), 0);
  // Capacity without bonuses is the sheet value plus 1.
  EXPECT_EQ(pEmpty->GetCalcFactorData(eCalcStatType::DARKSPELL_MAX, true), 1);
  // No bonus makes the power 1: 100 + 1.5^0 = 101, and for the empty sheet above 0 + 1 = 1.
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_MAX, true), 101);
}

TEST_F(CalcFactorDataTest, LiveManaValuesIgnoreTeamStatsSimulatedOnesUseThem) {
  TestCharacter mage(1, eTeamType::TEAM_1);
  const std::vector<std::pair<eStatType, double>> listTeam = {{eStatType::DARKSPELL_MAX_PER, 20},
                                                              {eStatType::DARKSPELL_RPS_PER, 100},
                                                              {eStatType::DARKSPELL_CONSUME_PER, 50},
                                                              {eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, 4},
                                                              {eStatType::MIMIC_GOLD_PER, 9}};
  mage.m_pTeam = TeamValues(listTeam);
  // The same list on both sides, so a difference between live and simulated figures comes from how
  // they are worked out, not from their input.
  mage.m_pSimulationTeam = TeamValues(listTeam);
  auto pTable = Bound(mage);
  pTable->AddItemFactorTable("HAVE_A", Values({{eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, 1}}));

  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_MAX, true), 101);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_RPS, true), 5);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::DARKSPELL_CONSUME, true), 20);
  EXPECT_EQ(pTable->GetCalcFactorData(eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, true), 1);

  const eItemStorageType eSet = eItemStorageType::EQUIP_2;
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_MAX, eSet, true), 101.0844717692, 1e-9);
  // 5 x (1 + 100 x 0.01) = 10, and below 20 x (1 + 50 x 0.01) = 30: plain percents, unlike the
  // capacity. The wider tolerance absorbs the single-precision 0.01.
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_RPS, eSet, true), 10, 1e-6);
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_CONSUME, eSet, true), 30, 1e-6);
  // 101.0845 / 10 = 10.108, and for use 101.0845 / 30 = 3.369; without the team it is 101 / 5 =
  // 20.2.
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_RPS_TIME, eSet, true), 10.108);
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_CONSUME_TIME, eSet, true), 3.369);
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::DARKSPELL_RPS_TIME, eSet, false), 20.2);
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, eSet, true), 5);
  // The team's 9 does not join the gold bonus, whereas for unrefined stones it does: 1 + 4 = 5.
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::MIMIC_GOLD_PER, eSet, true), 0);
  // Every ask is for the chosen set, with the five-second cache.
  ASSERT_FALSE(mage.m_listSimulationAsks.empty());
  // The check for a non-empty list comes first, since a loop over no asks would pass without
  // testing anything.
  for (const auto& [eAsked, dSeconds] : mage.m_listSimulationAsks) {
    EXPECT_EQ(eAsked, eSet);
    EXPECT_EQ(dSeconds, 5);
  }
}

TEST_F(CalcFactorDataTest, SimulatedValuesReadTheSimulatedTeam) {
  TestCharacter hero(2, eTeamType::TEAM_1);
  hero.m_pTeam = TeamValues({{eStatType::TEAM_HP_PER, 100}, {eStatType::TEAM_ATTACK_PER, 100}});
  // Live and simulated percents differ so that a mix-up shows: the live table would give HP 1000 x
  // 1.2 = 1200 and damage 110 instead of the worked values.
  hero.m_pSimulationTeam = TeamValues({{eStatType::TEAM_HP_PER, 50}, {eStatType::TEAM_ATTACK_PER, 30}});
  auto pTable = Bound(hero);

  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::DAMAGE, eItemStorageType::EQUIP_1, true), kHeroDamage,
              1e-9);
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::HP, eItemStorageType::EQUIP_1, true), kHeroHP, 1e-9);
  // HP takes the team of a real set only; the inventory "set" leaves it at the sheet value.
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::HP, eItemStorageType::INVENTORY, true), 1000);
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::DAMAGE, eItemStorageType::INVENTORY, true),
              kHeroDamage, 1e-9);
  EXPECT_NEAR(pTable->GetCalcSimulationFactorData(eCalcStatType::COMBAT, eItemStorageType::INVENTORY, true),
              123.481 + 1000, 1e-9);  // DPS: 102.9006 x 1.2, rounded
  EXPECT_EQ(pTable->GetCalcSimulationFactorData(eCalcStatType::HP, eItemStorageType::EQUIP_1, false), 1000);

  // Without a bound character there is no side to simulate: the values go without team stats.
  CharacterFactorTable unbound(true);
  // Takes over the hero's sheet, so the missing character is what sets the two tables apart.
  unbound.SetCharacterFactorTable(pTable->CHAR_FACTOR_TABLE());
  EXPECT_EQ(unbound.GetCalcSimulationFactorData(eCalcStatType::HP, eItemStorageType::EQUIP_1, true), 1000);
  EXPECT_EQ(unbound.GetCalcFactorData(eCalcStatType::HP, true), 1000);
}

TEST_F(CalcFactorDataTest, HPChangesWorkOnTheModeScaledMaximum) {
  m_pSource->m_bRaid = true;
  TestCharacter hero(2, eTeamType::TEAM_1);
  auto pTable = Bound(hero);
  GiveWorkedExampleItems(*pTable);
  pTable->InitHP(1);
  // A hit that would leave 95 HP of the unscaled maximum leaves 2039.591 of the raid's.
  pTable->DecreaseCurrentHP(1000);
  // Current HP starts from the maximum rounded to three decimals, 3039.591, while the fraction
  // divides by the unrounded maximum; the result is about 0.671.
  EXPECT_NEAR(pTable->CURRENT_HP_PER(), (3039.591 - 1000) / 3039.5906307675486, 1e-12);
  EXPECT_EQ(hero.m_eState, eBaseObjectState::STATE_NORMAL);
}

}  // namespace
