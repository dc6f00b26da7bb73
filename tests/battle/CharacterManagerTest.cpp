/*
 * Checks the character registry against small hand-written tables: which rows survive loading, how
 * an icon is chosen, and how the stats of one side are pooled into a team table. The fixture loads
 * the tables and then fetches the manager, and tests that need characters add them through it. A
 * character's factor table refers to its template's sheet, and items are laid on top of that.
 * Changed stats reach a team table when its side has been marked and the table is read again, so
 * the order of changes and reads matters. HP changes travel from the factor table into the
 * character's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillBuffManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"

namespace {

// The outer level is the sheet, the inner one the template key. CHAR_RACHEL occurs again under
// MONSTER, so keys collide across sheets, and BROKEN and NOT_A_SHEET are damaged at the row level
// and at the sheet level.
constexpr const char* kTemplates = R"({
  "DARK_MAGE":{"CHAR_DARK_MAGE":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":1}},
  "HERO":{"CHAR_RACHEL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NAME":"NAME_RACHEL"},
          "CHAR_RAUL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":3}},
  "PET":{"PET_PHOENIX":{"SHEET":"SHEET_PET","CHARACTER_TYPE":50}},
  "MONSTER":{"MON_BOSS":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":400},
             "CHAR_RACHEL":{"SHEET":"SHEET_PET","CHARACTER_TYPE":400},
             "BROKEN":[1,2]},
  "NOT_A_SHEET":[1]
})";

// The two sheets hold different TEAM_ATTACK_PER values, 50 and 5, so that a pooled sum reveals
// which sheets went into it.
constexpr const char* kSheets = R"({
  "SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"TEAM_ATTACK_PER","STAT":50}],
  "SHEET_PET":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"TEAM_ATTACK_PER","STAT":5},
               {"STAT_NAME":"CONTENT_TEAM_LEVEL_ADD","STAT":2},{"STAT_NAME":"TEAM_HP_PER","STAT":10}]
})";

class CharacterManagerTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The info table lists CHAR_RACHEL twice within one JSON object. The check for icon_1
    // therefore fails if the reader folds equal keys into the last one.
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"CHARACTER_INFO_TABLE", R"({"CHAR_RACHEL":[{"RANK":1,"ICON":"icon_1"}],"CHAR_RAUL":{"RANK":1},
                                            "CHAR_RACHEL":[{"RANK":1,"ICON":"icon_twice"}]})"},
                {"CHARACTER_SOUL_TABLE",
                 R"({"CHAR_RAUL":[{"ITEM_TKEY":"SOUL_RAUL"}],"CHAR_RACHEL":[{"ITEM_TKEY":"SOUL_RACHEL"},
                                            {"ITEM_TKEY":"SOUL_RAUL"}],"PET_PHOENIX":"none"})"},
                {"STAT_SHEET", kSheets},
                {"ITEM_TEMPLATE", R"({"S":{"COSTUME_RED":{"TYPE":2400,"ICON":"icon_red"},
                                          "COSTUME_PLAIN":{"TYPE":2400}}})"}});
    m_pManager = CharacterManager::Instance();
  }
  // Points to the singleton and is set in SetUp once the tables are in; the fixture does not own
  // it.
  CharacterManager* m_pManager = nullptr;
};

// Damage is contained where it occurs: a bad row costs that row, a bad sheet costs that sheet, and
// the neighbours load normally.
TEST_F(CharacterManagerTest, TablesLoadInOrderAndDamagedRowsAreLoggedAndSkipped) {
  // The keys keep the order of the table across its sheets. The second CHAR_RACHEL neither adds an
  // entry nor moves the first one.
  EXPECT_EQ(m_pManager->listTemplateKeys(),
            (std::vector<std::string>{"CHAR_DARK_MAGE", "CHAR_RACHEL", "CHAR_RAUL", "PET_PHOENIX", "MON_BOSS"}));
  EXPECT_EQ(m_pManager->GetTemplate("CHAR_RACHEL")->CHARACTER_TYPE(), eCharacterType::RACHEL);  // the first row
  EXPECT_EQ(m_pManager->GetTemplate("CHAR_RACHEL")->NAME(), "NAME_RACHEL");
  EXPECT_EQ(m_pManager->GetTemplate(""), nullptr);
  EXPECT_EQ(m_pManager->GetTemplate("BROKEN"), nullptr);
  ASSERT_NE(m_pManager->GetListDeathTemplate(), nullptr);
  std::vector<std::string> listHeroes;
  // The list takes in the dark mage and hero templates in table order and leaves out pets and
  // monsters.
  for (const CharacterTemplateData* pTemplate : *m_pManager->GetListDeathTemplate())
    listHeroes.push_back(pTemplate->KEY());
  EXPECT_EQ(listHeroes, (std::vector<std::string>{"CHAR_DARK_MAGE", "CHAR_RACHEL", "CHAR_RAUL"}));
  EXPECT_EQ(m_pManager->GetDarkmageOrDeathTemplate(eCharacterType::RAUL)->KEY(), "CHAR_RAUL");
  EXPECT_EQ(m_pManager->GetDarkmageOrDeathTemplate(eCharacterType::MON_BOSS), nullptr);

  EXPECT_TRUE(Logged("Data table CHARACTER_TEMPLATE, key CHAR_RACHEL: listed twice; the first row is kept"));
  EXPECT_TRUE(Logged("Data table CHARACTER_TEMPLATE, key BROKEN: template is not an object; skipped"));
  EXPECT_TRUE(Logged("Data table CHARACTER_TEMPLATE, key NOT_A_SHEET: sheet is not an object; skipped"));
  EXPECT_TRUE(Logged("Data table CHARACTER_INFO_TABLE, key CHAR_RAUL: rows are not an array; skipped"));
  EXPECT_TRUE(Logged("Data table CHARACTER_INFO_TABLE, key CHAR_RACHEL: listed twice; the first row is kept"));
  EXPECT_TRUE(Logged("Data table CHARACTER_SOUL_TABLE, key PET_PHOENIX: rows are not an array; skipped"));

  // The tables after a damaged one still load.
  EXPECT_EQ(m_pManager->GetCharacterInfoTable("CHAR_RACHEL")->GetIconName(1), "icon_1");
  EXPECT_EQ(m_pManager->GetCharacterInfoTable("CHAR_RAUL"), nullptr);
  EXPECT_EQ(m_pManager->GetCharacterSoulTable("CHAR_RAUL")->LIST_INFO().size(), 1u);
  EXPECT_EQ(m_pManager->GetCharacterSoulTable("PET_PHOENIX"), nullptr);
  EXPECT_EQ(m_pManager->GetCharacterSoulTable(""), nullptr);
  // SOUL_RAUL is listed under both heroes. CHAR_RAUL wins because its row comes first in the soul
  // table, although CHAR_RACHEL comes first among the templates.
  EXPECT_EQ(m_pManager->GetTargetSoulCharacterTKey("SOUL_RAUL"), "CHAR_RAUL");  // first soul table in load order
  // A soul that belongs to nobody gives an empty key, not an error.
  EXPECT_EQ(m_pManager->GetTargetSoulCharacterTKey("SOUL_NONE"), "");
}

TEST_F(CharacterManagerTest, AWornCostumesIconWinsOverTheRanksIcon) {
  CharacterInstanceData rachel(1);
  rachel.TEMPLATE_KEY("CHAR_RACHEL");
  CharacterInstanceData raul(2);
  raul.TEMPLATE_KEY("CHAR_RAUL");  // its info rows were damaged: no entry
  // The typed null selects the overload that takes a costume item; the other overload takes a
  // costume key.
  const ItemInstanceData* pNone = nullptr;
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, pNone), "icon_1");
  // Rank 1 is the sole row. Any other rank gives an empty name instead of borrowing the icon of
  // the nearest rank.
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 2, pNone), "");
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 0, pNone), "");
  EXPECT_EQ(m_pManager->GetCharacterIcon(&raul, 1, pNone), "");
  EXPECT_EQ(m_pManager->GetCharacterIcon(nullptr, 1, pNone), "");

  const auto pRed = ItemInstanceManager::CreateInstanceData(
      5, ItemTemplateManager::Instance()->GetItemTemplate(std::string_view("COSTUME_RED")));
  const auto pPlain = ItemInstanceManager::CreateInstanceData(
      6, ItemTemplateManager::Instance()->GetItemTemplate(std::string_view("COSTUME_PLAIN")));
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, pRed.get()), "icon_red");
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, pPlain.get()), "") << "a costume without icon has none";
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, "COSTUME_RED"), "icon_red");
  // An unknown key still counts as a worn costume, so the rank's icon is not used. An empty key
  // means that no costume is worn and falls back to the rank.
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, "NO_COSTUME"), "");
  EXPECT_EQ(m_pManager->GetCharacterIcon(&rachel, 1, ""), "icon_1");
}

TEST_F(CharacterManagerTest, CharactersShareTheirTemplatesSheetTable) {
  GameCharacter* pFirst = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  GameCharacter* pSecond = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 0.5);
  ASSERT_NE(pFirst, nullptr);
  // The comparisons below are about identity: both characters must hold the very table of the
  // template, not an equal copy. A change to that table would therefore show in each of them.
  const auto& pTable = m_pManager->GetTemplate("CHAR_RACHEL")->FACTOR_TABLE();
  EXPECT_EQ(pFirst->CHARACTER_FACTOR().CHAR_FACTOR_TABLE(), pTable);
  EXPECT_EQ(pSecond->CHARACTER_FACTOR().CHAR_FACTOR_TABLE(), pTable);
  EXPECT_EQ(pTable->GetSheetCount(), 1);
  EXPECT_EQ(pTable->GetSheet(FactorTable::CHAR_SHEET), StatSheetTable::Instance()->GetStatSheet("SHEET_HERO"));
  EXPECT_EQ(pFirst->CHARACTER_FACTOR().TARGET_CHARACTER(), pFirst);
  // The last argument of AddCharacter is the share of HP to start with, here half.
  EXPECT_EQ(pSecond->CHARACTER_FACTOR().CURRENT_HP_PER(), 0.5);
  EXPECT_EQ(m_pManager->LIST_MY_CHARACTER(), (std::vector<GameCharacter*>{pFirst, pSecond}));
  // A key without a template gives null and registers nothing, so the list stays at two.
  EXPECT_EQ(m_pManager->AddCharacter(nullptr, "UNKNOWN", eTeamType::TEAM_1, 1), nullptr);
  EXPECT_EQ(m_pManager->LIST_MY_CHARACTER().size(), 2u);
}

TEST_F(CharacterManagerTest, ATeamTablePoolsHeroItemStatsAndPetSheetStats) {
  GameCharacter* pHero = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  GameCharacter* pPet = m_pManager->AddCharacter(nullptr, "PET_PHOENIX", eTeamType::TEAM_1, 1);
  m_pManager->AddCharacter(nullptr, "MON_BOSS", eTeamType::TEAM_3, 1);
  auto pItem = std::make_shared<FactorTable>();
  pItem->SetData(eStatType::TEAM_ATTACK_PER, 7);
  // The item's table lies on the hero alone, under a key of its own, and is separate from the
  // shared sheet table.
  pHero->CHARACTER_FACTOR().AddItemFactorTable("HAVE_X", pItem);

  FactorTable* pTeam = m_pManager->GetTeamStat(eTeamType::TEAM_1);
  ASSERT_NE(pTeam, nullptr);
  // The sum is 12: the hero gives the 7 of the item, the pet the 5 of its sheet. Adding the hero's
  // sheet as well would give 62.
  EXPECT_EQ(pTeam->GetFactorData(eStatType::TEAM_ATTACK_PER), 7 + 5);  // not the hero's sheet 50
  EXPECT_EQ(pTeam->GetFactorData(eStatType::TEAM_HP_PER), 10);
  // Reading the team table has used up the hero's mark, so the next read need not rebuild.
  EXPECT_FALSE(pHero->CHARACTER_FACTOR().REFRESH_TEAM_STAT());
  // Asking by character gives the same table object as asking by that character's side.
  EXPECT_EQ(m_pManager->GetTeamStat(pPet), pTeam);
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_2), nullptr);
  EXPECT_EQ(m_pManager->GetTeamStat(static_cast<const GameCharacter*>(nullptr)), nullptr);
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_3)->GetFactorData(eStatType::TEAM_ATTACK_PER),
            50);  // a monster's sheet
}

TEST_F(CharacterManagerTest, ATeamTableIsRebuiltOnlyAfterAMark) {
  GameCharacter* pHero = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  GameCharacter* pPet = m_pManager->AddCharacter(nullptr, "PET_PHOENIX", eTeamType::TEAM_1, 1);
  int nHPRefresh = 0;
  pHero->CHARACTER_FACTOR().REFRESH_HP().Add([&] { ++nHPRefresh; });
  // The first read builds the table from the pet's sheet and triggers the one HP refresh counted
  // below.
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_1)->GetFactorData(eStatType::TEAM_ATTACK_PER), 5);
  EXPECT_EQ(nHPRefresh, 1);  // each rebuild re-clamps every member's HP

  auto pItem = std::make_shared<FactorTable>();
  pItem->SetData(eStatType::TEAM_ATTACK_PER, 7);
  pHero->CHARACTER_FACTOR().AddItemFactorTable("HAVE_X", pItem);
  // Adding an item does not mark the side, so this read returns the old table: still 5, and no
  // further HP refresh.
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_1)->GetFactorData(eStatType::TEAM_ATTACK_PER), 5);
  EXPECT_EQ(nHPRefresh, 1);
  // The hero's next HP change marks its side first, and reads the rebuilt table.
  pHero->CHARACTER_FACTOR().DecreaseCurrentHP(0);
  // The rebuilt sum is 5 from the pet and 7 from the item. A decrease of 0 was enough to set the
  // mark.
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_1)->GetFactorData(eStatType::TEAM_ATTACK_PER), 12);

  // Removal marks the side as well. The next read drops the pet's 5 from 12 and leaves the item's
  // 7.
  m_pManager->RemoveCharacter(pPet);
  EXPECT_FALSE(m_pManager->HasCharacter(pPet));
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_1)->GetFactorData(eStatType::TEAM_ATTACK_PER), 7);
  EXPECT_EQ(m_pManager->LIST_MY_CHARACTER(), std::vector<GameCharacter*>{pHero});
}

// OTHER looks beyond its own members. The 5 comes from the pet on TEAM_1, the 50 from the monster
// on TEAM_3 and the 1000 from the item of the character on OTHER; the two heroes' sheets stay out.
TEST_F(CharacterManagerTest, TheOtherSideGathersEveryPetAndMonster) {
  m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  m_pManager->AddCharacter(nullptr, "PET_PHOENIX", eTeamType::TEAM_1, 1);
  m_pManager->AddCharacter(nullptr, "MON_BOSS", eTeamType::TEAM_3, 1);
  GameCharacter* pDisplay = m_pManager->AddCharacter(nullptr, "CHAR_RAUL", eTeamType::OTHER, 1);
  auto pItem = std::make_shared<FactorTable>();
  pItem->SetData(eStatType::TEAM_ATTACK_PER, 1000);
  pDisplay->CHARACTER_FACTOR().AddItemFactorTable("EQUIP_WEAPON", pItem);
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::OTHER)->GetFactorData(eStatType::TEAM_ATTACK_PER), 5 + 50 + 1000);
}

TEST_F(CharacterManagerTest, DeathAndRevivalGoThroughTheCharactersState) {
  GameCharacter* pHero = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  std::vector<eBaseObjectState> listStates;
  pHero->StateChangeAction.Add([&](BaseCharacter*, eBaseObjectState eState) { listStates.push_back(eState); });
  pHero->CHARACTER_FACTOR().DecreaseCurrentHP(999.9995);  // 1000 rounded first: 0.0005 left
  // Any HP above zero keeps the character alive, even a remainder as small as 0.0005.
  EXPECT_EQ(pHero->OBJECT_STATE(), eBaseObjectState::STATE_NORMAL);
  pHero->CHARACTER_FACTOR().DecreaseCurrentHP(1);
  EXPECT_EQ(pHero->OBJECT_STATE(), eBaseObjectState::STATE_DIE);
  // Filling the HP again is what revives the character; nothing here sets the state directly.
  pHero->CHARACTER_FACTOR().InitHP(1);
  // One entry per change of state: the first hit, which left a little HP, must not appear.
  EXPECT_EQ(listStates, (std::vector<eBaseObjectState>{eBaseObjectState::STATE_DIE, eBaseObjectState::STATE_NORMAL}));
  EXPECT_EQ(m_pManager->GetGameCharacter(eCharacterType::RACHEL), pHero);
  // CHAR_RAUL has a template, but no such character was added. The lookup goes through the
  // registered characters.
  EXPECT_EQ(m_pManager->GetGameCharacter(eCharacterType::RAUL), nullptr);
}

TEST_F(CharacterManagerTest, LevelsFollowTheGrowthComponentsByKind) {
  GameCharacter* pHero = m_pManager->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1);
  GameCharacter* pPet = m_pManager->AddCharacter(nullptr, "PET_PHOENIX", eTeamType::TEAM_1, 1);
  GameCharacter* pBoss = m_pManager->AddCharacter(nullptr, "MON_BOSS", eTeamType::TEAM_3, 1);
  GameCharacter* pDarkMage = m_pManager->AddCharacter(nullptr, "CHAR_DARK_MAGE", eTeamType::TEAM_1, 1);
  EXPECT_EQ(m_pManager->GetDarkMageCharacter(eTeamType::TEAM_1), pDarkMage);
  EXPECT_EQ(m_pManager->GetDarkMageCharacter(eTeamType::TEAM_3), nullptr);
  const auto Levels = [](const GameCharacter* pCharacter) {
    const CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
    return std::vector<int32_t>{table.LEVEL(), table.ENHANCE(), table.RANK()};
  };
  // For a hero the second argument is added to the level alone: 10 + 3 = 13, while enhance and
  // rank pass through.
  pHero->RefreshLevels({10, 2, 3}, 3);
  EXPECT_EQ(Levels(pHero), (std::vector<int32_t>{13, 2, 3}));
  pHero->FORCE_LEVEL_ONE(true);
  // The forced level replaces the whole sum, so the 3 is not added on top of the 1.
  pHero->RefreshLevels({10, 2, 3}, 3);
  EXPECT_EQ(Levels(pHero), (std::vector<int32_t>{1, 2, 3}));
  pPet->FORCE_LEVEL_ONE(true);
  // A pet has no level of its own. It stays at 0, and neither the forced level nor the added 3
  // applies to it.
  pPet->RefreshLevels({{}, {}, 4}, 3);
  EXPECT_EQ(Levels(pPet), (std::vector<int32_t>{0, 0, 4}));
  pPet->FORCE_LEVEL_ONE(false);
  // Starts from a level of 9 to show that the refresh resets it to 0, whereas the rank, left empty
  // in the call, keeps its 4.
  pPet->CHARACTER_FACTOR().SetChange(9, 0, 4);
  pPet->RefreshLevels({}, 3);
  EXPECT_EQ(Levels(pPet), (std::vector<int32_t>{0, 0, 4}));
  pBoss->CHARACTER_FACTOR().SetChange(250, 2, 3);
  // A monster keeps the levels it was given: the empty components do not clear them and the 5 is
  // not added.
  pBoss->RefreshLevels({}, 5);
  EXPECT_EQ(Levels(pBoss), (std::vector<int32_t>{250, 2, 3}));
  pDarkMage->CHARACTER_FACTOR().SetChange(40, 0, 1);
  // The dark mage also keeps its levels when the components are empty, unlike the pet above.
  pDarkMage->RefreshLevels({}, 0);
  EXPECT_EQ(Levels(pDarkMage), (std::vector<int32_t>{40, 0, 1}));
  // Without a record Refresh leaves the levels alone.
  pBoss->Refresh(7);
  EXPECT_EQ(Levels(pBoss), (std::vector<int32_t>{250, 2, 3}));
}

TEST_F(CharacterManagerTest, TheBuffTableIsNeverNull) {
  // Even without a character the result is an empty table, so callers can read from it without a
  // null check.
  const auto pBuff = SkillBuffManager::Instance()->GetBuffFactorTable(nullptr);
  ASSERT_NE(pBuff, nullptr);
  EXPECT_TRUE(pBuff->DIC_DATA().Empty());
}

}  // namespace
