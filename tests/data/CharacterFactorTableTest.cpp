#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/CharacterFactorTable.h"
#include "data/CharacterTemplateData.h"
#include "data/DataFixture.h"
#include "data/StatSheetTable.h"

namespace {

// Plays the battle character a stat table is bound to.
class CharacterFactorTableTestCharacter : public FactorTableTarget {
 public:
  // The template gets CHARACTER_TYPE and nothing else, so nType alone decides which kind of
  // character the table sees; the team export test relies on 2 and 50 being treated differently.
  explicit CharacterFactorTableTestCharacter(int nType) {
    json::NodePtr node = json::Node::MakeObject();
    node->Set("CHARACTER_TYPE", json::Node::MakeInt(nType));
    m_pTemplate = std::make_unique<CharacterTemplateData>("T", node);
  }
  const CharacterTemplateData* CHARACTER_TEMPLATE() const override { return m_pTemplate.get(); }
  eTeamType TEAM_TYPE() const override { return eTeamType::TEAM_1; }
  eBaseObjectState OBJECT_STATE() const override { return m_eState; }
  void OBJECT_STATE(eBaseObjectState eState) override { m_eState = eState; }
  // Counts requests and rebuilds nothing, so a test can assert how often the table asked. It also
  // does not touch the table's own mark.
  void RefreshTeamStat() override { ++m_nTeamRefresh; }
  // Null unless a test assigns m_pTeam; tests that skip it run against a character without team
  // stats.
  FactorTable* GetTeamStat() override { return m_pTeam.get(); }
  std::shared_ptr<FactorTable> GetBuffFactorTable() override { return m_pBuff; }

  std::unique_ptr<CharacterTemplateData> m_pTemplate;
  eBaseObjectState m_eState = eBaseObjectState::STATE_NORMAL;
  int m_nTeamRefresh = 0;
  std::unique_ptr<FactorTable> m_pTeam;
  std::shared_ptr<FactorTable> m_pBuff;
};

// Builds a table with values but no sheet. SetData overwrites, so a stat listed twice ends at its
// last value. The result is shared, which lets a test keep a handle and change a value after the
// table has been added elsewhere.
std::shared_ptr<FactorTable> FactorValues(std::vector<std::pair<eStatType, double>> listValues) {
  auto pTable = std::make_shared<FactorTable>();
  for (const auto& [eStat, dValue] : listValues) pTable->SetData(eStat, dValue);
  return pTable;
}

class CharacterFactorTableTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Each sheet serves an edge case. HERO's HP has a fourth decimal that rounding to three drops,
    // its ATTACK has three different growth factors so that mixed-up reads would show, and its
    // TEAM_ATTACK_PER of 8 tells whether a sheet takes part in the team export.
    LoadTables({{"STAT_SHEET", R"({
        "HERO":[{"STAT_NAME":"HP","STAT":100.0004},{"STAT_NAME":"ATTACK","STAT":10,"A_STAT_PER":0.1,"E_STAT_PER":0.2,"R_STAT_PER":0.3},
                {"STAT_NAME":"TEAM_ATTACK_PER","STAT":8},{"STAT_NAME":"CUTENESS","STAT":5}],
        "BIG":[{"STAT_NAME":"HP","STAT":1000,"A_STAT_PER":0.2}],
        "EQUIP":[{"STAT_NAME":"ATTACK","STAT":4},{"STAT_NAME":"TEAM_HP_PER","STAT":6}]})"}});
  }
  // A sheet table holding the sheet under "CHAR_SHEET", as a template's would.
  static std::shared_ptr<FactorTable> SheetTable(const char* pSheet) {
    // A fresh table on each call, so levels set on one test's table do not reach another's. The
    // sheet is fetched by name from the singleton that SetUp filled.
    auto pTable = std::make_shared<FactorTable>();
    pTable->AddSheet(FactorTable::CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet(pSheet));
    pTable->InitData();
    return pTable;
  }
};

TEST_F(CharacterFactorTableTest, ItemsSkillsAndBuffsAddUpIntoTheTotals) {
  CharacterFactorTableTestCharacter character(2);
  character.m_pBuff = FactorValues({{eStatType::ATTACK_PER, 1}});
  CharacterFactorTable table(true);
  table.TARGET_CHARACTER(&character);
  const auto pWeapon = FactorValues({{eStatType::ATTACK_PER, 10}, {eStatType::HP, 5}});
  table.AddItemFactorTable("EQUIP_WEAPON", pWeapon);
  table.AddItemFactorTable("HAVE_A", FactorValues({{eStatType::ATTACK_PER, 20}}));
  table.AddSkillFactorTable("ACTIVE_USE_SKILL_S_T", FactorValues({{eStatType::ATTACK_PER, 100}}));
  // 10 from the weapon, 20 from HAVE_A, 100 from the skill and 1 from the buff, which is reached
  // through the bound character and not through an Add call.
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 131);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::HP), 5);

  // Tables are held by reference: a change shows once a table change marks the totals.
  pWeapon->SetData(eStatType::ATTACK_PER, 50);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 131);
  // Adding under a key in use replaces that entry, and it marks the totals even though the table
  // is the same object: 50 + 20 + 100 + 1 = 171. A second entry would have given 221.
  table.AddItemFactorTable("EQUIP_WEAPON", pWeapon);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 171);
}

TEST_F(CharacterFactorTableTest, RemoveFormsMarkTheTotalsAsTheirRulesSay) {
  // One item table sits under three keys and one skill table under two, so each total reads as the
  // number of remaining keys times the shared value.
  const auto pItem = FactorValues({{eStatType::ATTACK_PER, 1}});
  const auto pSkill = FactorValues({{eStatType::HP_PER, 1}});
  CharacterFactorTable table(true);
  table.AddItemFactorTable("GUILD_A", pItem);
  table.AddItemFactorTable("SET_GUILD_B", pItem);
  table.AddItemFactorTable("EQUIP_WEAPON", pItem);
  table.AddSkillFactorTable("ACTIVE_USE_SKILL_X_1", pSkill);
  table.AddSkillFactorTable("STAGE_SKILL", pSkill);
  // Read the totals, then change the shared tables behind them: only a marking call shows it.
  const auto Settle = [&] {
    // One read rebuilds all totals, ATTACK_PER included, and CompleteRefreshTeamStat then clears
    // the separate team mark. The values are raised only after both, so the cache holds the old
    // numbers and any new number proves that a rebuild took place.
    table.GetItemAndSkillFactorData(eStatType::HP_PER);
    table.CompleteRefreshTeamStat();
    pItem->SetData(eStatType::ATTACK_PER, pItem->GetFactorData(eStatType::ATTACK_PER) + 1);
    pSkill->SetData(eStatType::HP_PER, pSkill->GetFactorData(eStatType::HP_PER) + 1);
  };
  Settle();
  // An absent skill key leaves both marks alone, unlike the item form below: HP_PER stays at the
  // cached 2 x 1 although the live sum is already 2 x 2.
  table.RemoveSkillFactorTable("ABSENT");
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::HP_PER), 2);
  EXPECT_FALSE(table.REFRESH_TEAM_STAT());
  table.RemoveSkillFactorTablePrefix("NOTHING");
  table.RemoveItemFactorTablePrefix("NOTHING");
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::HP_PER), 2);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 3);
  EXPECT_FALSE(table.REFRESH_TEAM_STAT());

  table.RemoveItemFactorTable("ABSENT");  // marks even when nothing went
  EXPECT_TRUE(table.REFRESH_TEAM_STAT());
  // All three item keys are still there and the shared value is now 2, so the rebuild gives 6.
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 6);

  Settle();
  table.RemoveItemFactorTablePrefix("GUILD_");  // contains, not begins with
  EXPECT_TRUE(table.REFRESH_TEAM_STAT());
  // GUILD_A and SET_GUILD_B are both gone, which leaves EQUIP_WEAPON with the value 3. Matching
  // only at the start would have kept two keys and given 6.
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 3);
  Settle();
  // STAGE_SKILL has no underscore after SKILL, so it does not contain the given text and stays.
  // The third Settle has raised the skill value to 4, and one key is left to carry it.
  table.RemoveSkillFactorTablePrefix("_SKILL_");
  EXPECT_TRUE(table.REFRESH_TEAM_STAT());
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::HP_PER), 4);
  EXPECT_FALSE(table.HasSkillFactorTable("ACTIVE_USE_SKILL_X_1"));
  EXPECT_TRUE(table.HasSkillFactorTable("STAGE_SKILL"));
  EXPECT_FALSE(table.HasSkillFactorTable(""));
}

TEST_F(CharacterFactorTableTest, FixedValuesStandInForItemsAtTheNextRebuild) {
  CharacterFactorTable table(true);
  table.AddItemFactorTable("EQUIP_WEAPON", FactorValues({{eStatType::ATTACK_PER, 10}}));
  table.AddSkillFactorTable("STAGE_SKILL", FactorValues({{eStatType::ATTACK_PER, 1}}));
  // Settles the totals at 10 + 1, so the fixed values below meet an unmarked cache.
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 11);
  const std::map<std::string, double> dicStat = {{"ATTACK_PER", 500}, {"NOT_A_STAT", 1}, {"HP_PER", 7}};
  // A null dictionary leaves the table in its ordinary mode.
  table.SetDicStat(nullptr);
  EXPECT_FALSE(table.IsFixedValues());
  table.SetDicStat(&dicStat);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 11);  // not marked by itself
  table.RefreshSkillFactor();
  // The fixed 500 takes the place of the weapon's 10, while the skill's 1 is still added. The
  // unknown name in the dictionary does not keep its neighbours from being read.
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::ATTACK_PER), 501);
  EXPECT_EQ(table.GetItemAndSkillFactorData(eStatType::HP_PER), 7);
}

TEST_F(CharacterFactorTableTest, HPIsAFractionRoundedToThreeDecimalsBeforeEachChange) {
  CharacterFactorTableTestCharacter character(2);
  CharacterFactorTable table(true);
  table.TARGET_CHARACTER(&character);
  table.SetCharacterFactorTable(SheetTable("HERO"));
  int nRefreshes = 0;
  table.REFRESH_HP().Add([&] { ++nRefreshes; });

  table.InitHP(1);
  // Even a change of zero rounds first: 100.0004 becomes 100.000, so the fraction ends just below
  // 1.
  table.DecreaseCurrentHP(0);
  EXPECT_DOUBLE_EQ(table.CURRENT_HP_PER(), 100.0 / 100.0004);
  table.IncreaseCurrentHP(50);  // clamped at the maximum
  EXPECT_DOUBLE_EQ(table.CURRENT_HP_PER(), 1.0);
  // The heal brought HP back to 100.0004, which rounds to 100.000 before the loss and leaves
  // 74.9998.
  table.DecreaseCurrentHP(25.0002);
  EXPECT_DOUBLE_EQ(table.CURRENT_HP_PER(), (100.0 - 25.0002) / 100.0004);
  EXPECT_EQ(character.m_eState, eBaseObjectState::STATE_NORMAL);
  table.DecreaseCurrentHP(75);  // 74.9998 rounds to 75.000 first
  EXPECT_EQ(table.CURRENT_HP_PER(), 0);
  EXPECT_EQ(character.m_eState, eBaseObjectState::STATE_DIE);
  // Death is not final: a new fraction above zero puts the bound character back to STATE_NORMAL.
  table.InitHP(0.5);
  EXPECT_EQ(character.m_eState, eBaseObjectState::STATE_NORMAL);
  // One notice for each of the six calls on this table, including the zero decrease and the
  // clamped heal.
  EXPECT_EQ(nRefreshes, 6);

  const std::unique_ptr<CharacterFactorTable> pClone = table.Clone();
  pClone->InitHP(0.5);
  pClone->IncreaseCurrentHP(10);
  EXPECT_EQ(pClone->CURRENT_HP_PER(), 0.5);  // previews never heal
  // Damage beyond the remaining HP stops at 0. The clone is bound to the same character as the
  // original, so a lethal preview writes STATE_DIE to that shared character.
  pClone->DecreaseCurrentHP(1000);
  EXPECT_EQ(pClone->CURRENT_HP_PER(), 0);
  EXPECT_EQ(character.m_eState, eBaseObjectState::STATE_DIE);
}

TEST_F(CharacterFactorTableTest, MaximumHPGrowsWithItemAndTeamPercentages) {
  CharacterFactorTableTestCharacter character(2);
  character.m_pTeam = std::make_unique<FactorTable>();
  character.m_pTeam->SetData(eStatType::TEAM_HP_PER, 30);
  CharacterFactorTable table(true);
  table.TARGET_CHARACTER(&character);
  table.SetCharacterFactorTable(SheetTable("BIG"));
  table.AddItemFactorTable("EQUIP_WEAPON", FactorValues({{eStatType::HP_PER, 20}}));
  // 1000 x 1.2 ^ ((20 + 30) x 0.01f): the worked derived HP, half of it from the team.
  table.InitHP(1);
  // The exponent is 0.5, with 20 from the weapon's HP_PER and 30 from the team, so the maximum is
  // about 1095.4451. It rounds to 1095.445 before the loss, and exactly 1000 remains.
  table.DecreaseCurrentHP(95.445);
  EXPECT_NEAR(table.CURRENT_HP_PER(), 1000.0 / 1095.4451, 1e-6);
  // A changed item marks team stats: the character's side is asked to rebuild before the read.
  EXPECT_EQ(character.m_nTeamRefresh, 1);
  // Nothing has changed since the last read, so no second rebuild is requested.
  table.DecreaseCurrentHP(0);
  EXPECT_EQ(character.m_nTeamRefresh, 1);
  // An empty table contributes no stat but still counts as a changed item, so the next read asks
  // the character again.
  table.AddItemFactorTable("HAVE_X", FactorValues({}));
  table.DecreaseCurrentHP(0);
  EXPECT_EQ(character.m_nTeamRefresh, 2);
  EXPECT_FALSE(table.REFRESH_TEAM_STAT());
}

TEST_F(CharacterFactorTableTest, HeroesExportOnlyItemAndSkillTeamStatsPetsAlsoTheirSheets) {
  for (const int nType : {2, 50}) {
    CharacterFactorTableTestCharacter character(nType);
    CharacterFactorTable table(true);
    table.TARGET_CHARACTER(&character);
    table.SetCharacterFactorTable(SheetTable("HERO"));
    table.AddItemFactorTable("HAVE_A", FactorValues({{eStatType::TEAM_ATTACK_PER, 2},
                                                     {eStatType::ATTACK_PER, 9},
                                                     {eStatType::BOSS_DECREASE_HP_PER, 1},
                                                     {eStatType::CUTENESS, 3}}));
    FactorTable team;
    table.ExportTeamStat(team);
    // Type 2 exports just the item's 2; type 50 adds the 8 from its HERO sheet.
    EXPECT_EQ(team.GetFactorData(eStatType::TEAM_ATTACK_PER), nType == 2 ? 2 : 10) << nType;
    // Belongs to the exported range although its name has no TEAM prefix, so the choice cannot be
    // made by name.
    EXPECT_EQ(team.GetFactorData(eStatType::BOSS_DECREASE_HP_PER), 1);
    EXPECT_FALSE(team.DIC_DATA().Contains(eStatType::ATTACK_PER));
    EXPECT_FALSE(team.DIC_DATA().Contains(eStatType::CUTENESS));  // 87 is past the team range
  }
  // Without a bound character there is no type to go by, and the sheet's team stat stays out as it
  // does for type 2.
  CharacterFactorTable unbound(true);
  unbound.SetCharacterFactorTable(SheetTable("HERO"));
  FactorTable team;
  unbound.ExportTeamStat(team);
  EXPECT_TRUE(team.DIC_DATA().Empty());
}

TEST_F(CharacterFactorTableTest, ExportingATeamSetsTheSharedSheetTableToTheCharactersLevels) {
  const auto pShared = SheetTable("HERO");
  CharacterFactorTable table(true);
  table.SetCharacterFactorTable(pShared);
  table.SetChange(4, 2, 3);
  EXPECT_EQ(pShared->LEVEL(), 1);  // SetChange only stores
  FactorTable team;
  // The export pushes the stored level, enhance and rank into the sheet table, a side effect seen
  // by everyone holding pShared. It happens even with no character bound.
  table.ExportTeamStat(team);
  EXPECT_EQ(pShared->LEVEL(), 4);
  EXPECT_EQ(pShared->ENHANCE(), 2);
  EXPECT_EQ(pShared->RANK(), 3);
}

TEST_F(CharacterFactorTableTest, OwnStatExportLeavesOutTeamRaidAndPvpCriticalStats) {
  CharacterFactorTable table(true);
  table.AddItemFactorTable("HAVE_A", FactorValues({{eStatType::DAMAGE_WEIGHT_PER, 1},
                                                   {eStatType::SIZE_10_DAMAGE_PER, 2},
                                                   {eStatType::TEAM_ATTACK_PER, 3},
                                                   {eStatType::PVP_ATTACK_PER, 4},
                                                   {eStatType::PVP_HP_PER, 5},
                                                   {eStatType::PVP_CRITICAL_DAMAGE_PER, 6},
                                                   {eStatType::RAID_ATTACK_PER, 7},
                                                   {eStatType::RAID_CRITICAL_DAMAGE_PER, 8}}));
  FactorTable own;
  table.ExportExcludeTeamStat(own);
  std::vector<eStatType> listStats;
  for (const auto& [eStat, dValue] : own.DIC_DATA()) listStats.push_back(eStat);
  // The PVP prefix alone does not decide: attack and HP pass while critical damage is dropped. The
  // comparison covers order too, so it depends on how DIC_DATA iterates.
  EXPECT_EQ(listStats, (std::vector<eStatType>{eStatType::DAMAGE_WEIGHT_PER, eStatType::SIZE_10_DAMAGE_PER,
                                               eStatType::PVP_ATTACK_PER, eStatType::PVP_HP_PER}));
}

TEST_F(CharacterFactorTableTest, SheetReadsComeFromTheCharacterSheetAtTheCharactersLevels) {
  auto pSheets = std::make_shared<FactorTable>();
  pSheets->AddSheet(FactorTable::EQUIP_CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet("EQUIP"));
  CharacterFactorTable table(true);
  table.SetCharacterFactorTable(pSheets);
  // With only an equip sheet present, the character read returns its 4, while the seed and growth
  // reads below look at CHAR_SHEET alone and answer 0.
  EXPECT_EQ(table.GetCharacterFactorData(eStatType::ATTACK), 4);
  EXPECT_EQ(table.GetSeedFactorData(eStatType::ATTACK), 0);
  EXPECT_EQ(table.GetStatPerFactorData(eStatType::ATTACK), 0.f);
  EXPECT_EQ(table.GetEnhanceStatPerFactorData(eStatType::ATTACK), 0.f);
  EXPECT_EQ(table.GetRankStatPerFactorData(eStatType::ATTACK), 0.f);

  pSheets->AddSheet(FactorTable::CHAR_SHEET, StatSheetTable::Instance()->GetStatSheet("HERO"));
  table.SetChange(1, 0, 1);
  // 10 from HERO plus 4 from EQUIP; level 1, enhance 0 and rank 1 add no growth.
  EXPECT_NEAR(table.GetCharacterFactorData(eStatType::ATTACK), 14, 1e-9);
  EXPECT_EQ(table.GetSeedFactorData(eStatType::ATTACK), 10);
  EXPECT_EQ(table.GetStatPerFactorData(eStatType::ATTACK), 0.1f);
  EXPECT_EQ(table.GetEnhanceStatPerFactorData(eStatType::ATTACK), 0.2f);
  EXPECT_EQ(table.GetRankStatPerFactorData(eStatType::ATTACK), 0.3f);
}

TEST_F(CharacterFactorTableTest, CloneIsAPrivateWhatIf) {
  CharacterFactorTableTestCharacter character(2);
  const auto pShared = SheetTable("HERO");
  const auto pItem = FactorValues({{eStatType::ATTACK_PER, 3}});
  CharacterFactorTable table(true);
  table.TARGET_CHARACTER(&character);
  table.SetCharacterFactorTable(pShared);
  table.SetChange(5, 1, 2);
  table.AddItemFactorTable("EQUIP_WEAPON", pItem);
  table.InitHP(0.7);
  const std::unique_ptr<CharacterFactorTable> pClone = table.Clone();
  EXPECT_EQ(pClone->TARGET_CHARACTER(), &character);
  EXPECT_EQ(pClone->LEVEL(), 5);
  EXPECT_EQ(pClone->RANK(), 2);
  // Levels carry over but the HP fraction does not: the original is at 0.7, the clone at 0, so a
  // preview needs its own InitHP first.
  EXPECT_EQ(pClone->CURRENT_HP_PER(), 0);
  EXPECT_TRUE(pClone->REFRESH_TEAM_STAT());
  // Item tables are shared by pointer, so a value changed in pItem can reach the clone. The
  // character's sheet table is a separate object, as the checks below show.
  EXPECT_EQ(pClone->GetItemFactorTable("EQUIP_WEAPON"), pItem.get());
  EXPECT_EQ(pClone->GetItemAndSkillFactorData(eStatType::ATTACK_PER), 3);
  ASSERT_NE(pClone->CHAR_FACTOR_TABLE(), pShared);
  pClone->CHAR_FACTOR_TABLE()->AddSheet(FactorTable::EQUIP_CHAR_SHEET,
                                        StatSheetTable::Instance()->GetStatSheet("EQUIP"));
  EXPECT_FALSE(pShared->IsSheet(FactorTable::EQUIP_CHAR_SHEET));

  // Drops the sheet table and the items from this table only; pShared and pItem live on through
  // the test's own handles.
  table.ClearFactorTable();
  EXPECT_EQ(table.CHAR_FACTOR_TABLE(), nullptr);
  EXPECT_EQ(table.GetItemFactorTable("EQUIP_WEAPON"), nullptr);
}

}  // namespace
