/*
 * Exercises how CharacterManager gathers team stats from characters, worn weapons, weapon sets,
 * pets and guild artifacts. The fixture loads four small JSON tables, registers a fake battle
 * host, and fixes the server clock, so the expected sums and cache lifetimes are exact. Tests
 * place heroes and weapons in presets, then either ask for a simulated team table or call the
 * Apply methods and look at the named tables on the live characters. The set bonus and the guild
 * list come from the fake host, which also logs what it was asked. Simulations must leave the live
 * characters as they were, so several checks compare the two sides.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/common/DateTime.h"

namespace {

// Every template shares S_HERO, so each one carries the same TEAM_ATTACK_PER of 10 and the
// expected sums stay easy to trace. PET_A alone names a HAVE_SHEET; its TEAM_HP_PER of 7 appears
// in no other sheet, which makes that stat a clear marker for whether the pet's preset sheet was
// counted.
constexpr const char* kTemplates = R"({"ALL":{
  "CHAR_DARK":{"SHEET":"S_HERO","CHARACTER_TYPE":1},
  "CHAR_A":{"SHEET":"S_HERO","CHARACTER_TYPE":2},
  "PET_A":{"SHEET":"S_HERO","CHARACTER_TYPE":50,"HAVE_SHEET":"S_PLACE"},
  "CHAR_B":{"SHEET":"S_HERO","CHARACTER_TYPE":3},
  "MON":{"SHEET":"S_HERO","CHARACTER_TYPE":100}}})";
constexpr const char* kSheets = R"({
  "S_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"TEAM_ATTACK_PER","STAT":10}],
  "S_PLACE":[{"STAT_NAME":"TEAM_HP_PER","STAT":7}],
  "S_WEAPON":[{"STAT_NAME":"ATTACK","STAT":50},{"STAT_NAME":"TEAM_ATTACK_PER","STAT":10}],
  "S_HAVE":[{"STAT_NAME":"ATTACK","STAT":5}]})";
// SWORD_A lists a sheet that kSheets lacks, to show that an unknown name is passed over while its
// neighbour still loads. Both guild items have keys beginning with GUILD_, so the table names
// built from them, HAVE_GUILD_RING and GUILD_GUILD_BANNER, can tell a match on the start of a name
// from a match anywhere in it.
constexpr const char* kItems = R"({"S":{
  "SWORD_A":{"TYPE":2201,"RANK":2,"MAIN_SHEET":["S_WEAPON","NO_SUCH"]},
  "SWORD_B":{"TYPE":2201,"MAIN_SHEET":["S_WEAPON"]},
  "SWORD_C":{"TYPE":2201,"MAIN_SHEET":["S_WEAPON"]},
  "GUILD_RING":{"TYPE":2100,"SUB_SHEET":["S_HAVE"]},
  "GUILD_BANNER":{"TYPE":2100,"SUB_SHEET":["S_HAVE"]}}})";
// Set membership hangs on the wearer and the weapon together. CHAR_A with SWORD_A and CHAR_B with
// SWORD_B make two pieces of SET_TWIN; giving CHAR_A SWORD_C instead leaves one piece of SET_TWIN
// and one of SET_LOST, for which the host makes no table.
constexpr const char* kWeapons = R"({
  "CHAR_A":[{"ITEM_TID":"SWORD_A","SET_TID":"SET_TWIN"},{"ITEM_TID":"SWORD_C","SET_TID":"SET_LOST"}],
  "CHAR_B":[{"ITEM_TID":"SWORD_B","SET_TID":"SET_TWIN"}]})";

// Set bonuses and the guild as the growth and guild folders would answer them.
class ItemHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool) const override { return false; }
  // Logs the request before deciding, so a refused set is recorded too and the log's size counts
  // all calls. Two or more pieces of SET_TWIN earn 100 TEAM_ATTACK_PER; one piece, or any other
  // set, gets null, meaning no bonus.
  std::unique_ptr<FactorTable> MakeSetFactorTable(std::string_view strSetKey, int32_t nCount,
                                                  const std::vector<int32_t>& listLevels) const override {
    m_listAsked.emplace_back(std::string(strSetKey), listLevels);
    if (strSetKey != "SET_TWIN" || nCount < 2) return nullptr;
    auto pTable = std::make_unique<FactorTable>();
    pTable->SetData(eStatType::TEAM_ATTACK_PER, 100);
    return pTable;
  }
  std::optional<std::vector<std::pair<std::string, int32_t>>> GetGuildArtifacts() const override { return m_guild; }
  // Mutable because the host interface asks through const methods, yet each question has to be
  // recorded.
  mutable std::vector<std::pair<std::string, std::vector<int32_t>>> m_listAsked;
  // Starts without a value, which stands for no guild at all. Tests assign a list and later reset
  // it to act out gaining and losing the artifacts.
  std::optional<std::vector<std::pair<std::string, int32_t>>> m_guild;
};

class TeamStatTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"STAT_SHEET", kSheets},
                {"ITEM_TEMPLATE", kItems},
                {"WEAPON_TABLE", kWeapons}});
    // The host is registered by address, so a test that changes m_guild or reads m_listAsked is
    // working on the very object the battle code consults.
    battle_host::Register(&m_host);
    UserManager::Instance()->SELF_USER_ID(1);
    UserData* pSelf = UserManager::Instance()->GetUserData(1, true);
    m_pItems = pSelf->GetManager<ItemInstanceManager>();
    // The user may already hold an item manager, so one is added just when the lookup comes back
    // empty.
    if (!m_pItems) m_pItems = pSelf->AddManager<ItemInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    // Cache ages are measured against this clock, which moves when a test refreshes it; a slow run
    // therefore cannot expire a cached table.
    VornaTimeManager::Instance()->_RefreshTime(kStart);
    m_pManager = CharacterManager::Instance();
  }

  // A TEAM_1 character with a record placed in the given presets.
  GameCharacter* Hero(const char* pKey, int64_t lID, eItemStorageType eStorage) {
    auto pRecord = std::make_unique<CharacterInstanceData>(lID);
    pRecord->STORAGE_TYPE(eStorage);
    GameCharacter* pCharacter = m_pManager->AddCharacter(pRecord.get(), pKey, eTeamType::TEAM_1, 1);
    // AddCharacter was handed a bare pointer, so the fixture keeps ownership and the record stays
    // alive for the rest of the test. Moving the unique_ptr into the vector does not move the
    // record itself, and later growth of the vector leaves that pointer valid.
    m_listRecord.push_back(std::move(pRecord));
    return pCharacter;
  }
  ItemInstanceData* Give(int64_t lID, const char* pKey, int32_t nLevel) {
    auto pItem = ItemInstanceManager::CreateInstanceData(lID, ItemTemplateManager::Instance()->GetItemTemplate(pKey));
    pItem->ITEM_LEVEL(nLevel);
    pItem->COUNT(1);
    // The item manager takes ownership here, leaving pItem empty, so the caller's pointer has to
    // be looked up again by id.
    EXPECT_TRUE(m_pItems->AddItem(std::move(pItem), false, false));
    return m_pItems->GetItem(lID);
  }

  static constexpr int64_t kStart = 638000000000000000;
  ItemHost m_host;
  ItemInstanceManager* m_pItems = nullptr;
  CharacterManager* m_pManager = nullptr;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
};

TEST_F(TeamStatTest, ALockedOpponentTableIgnoresNewMembersAndTeam2HasNone) {
  // HP is no team stat, so its 900 is dropped and reads back as 0 below, while TEAM_ATTACK_PER
  // keeps the given 5.
  m_pManager->SetTeamStat(eTeamType::TEAM_3,
                          {{eStatType::TEAM_ATTACK_PER, 5}, {eStatType::TEAM_HP_PER, 0}, {eStatType::HP, 900}});
  // MON brings a TEAM_ATTACK_PER of 10. Were the set table still open to members, the read would
  // give 10 or 15 instead of 5.
  m_pManager->AddCharacter(nullptr, "MON", eTeamType::TEAM_3, 1);
  const FactorTable* pTable = m_pManager->GetTeamStat(eTeamType::TEAM_3);
  EXPECT_EQ(pTable->GetFactorData(eStatType::TEAM_ATTACK_PER), 5);
  EXPECT_EQ(pTable->GetFactorData(eStatType::HP), 0);
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_2), nullptr);
  m_pManager->RemoveTeamStat(eTeamType::TEAM_3);
  // With the fixed table removed, the team's stats come from its members again: MON's 10 replaces
  // the 5.
  EXPECT_EQ(m_pManager->GetTeamStat(eTeamType::TEAM_3)->GetFactorData(eStatType::TEAM_ATTACK_PER), 10);
}

TEST_F(TeamStatTest, SimulationsStripThePresetSheetFromClonesAddSetBonusesAndLiveFiveSeconds) {
  GameCharacter* pA = Hero("CHAR_A", 10, eItemStorageType::EQUIP_1);
  Hero("CHAR_B", 11, eItemStorageType::EQUIP_1);
  GameCharacter* pPet = Hero("PET_A", 12, eItemStorageType::EQUIP_1);
  // Puts the pet's S_PLACE sheet on the live character. The assertion after it matters, because
  // the later check that clones lose this sheet would prove nothing if it had never been there.
  m_pManager->ApplyEquipPet(eItemStorageType::EQUIP_1);
  ASSERT_TRUE(pPet->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()->IsSheet(FactorTable::EQUIP_CHAR_SHEET));
  m_pItems->EquipWeapon(10, eItemStorageType::EQUIP_1, Give(1, "SWORD_A", 3));
  m_pItems->EquipWeapon(11, eItemStorageType::EQUIP_1, Give(2, "SWORD_B", 4));

  // Both hero weapons belong to SET_TWIN: its two-piece bonus (100) joins theirs (10 + 10) and
  // the pet's own sheet (10, pets export their base); the pet's preset sheet gives 7.
  const FactorTable* pEquip1 = m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5);
  EXPECT_EQ(pEquip1->GetFactorData(eStatType::TEAM_ATTACK_PER), 130);
  EXPECT_EQ(pEquip1->GetFactorData(eStatType::TEAM_HP_PER), 7);
  // Two pieces of one set lead to a single question that carries both weapon levels in hero order,
  // 3 from SWORD_A and 4 from SWORD_B. One question per weapon would give two entries here.
  ASSERT_EQ(m_host.m_listAsked.size(), 1u);
  EXPECT_EQ(m_host.m_listAsked[0], (std::pair<std::string, std::vector<int32_t>>{"SET_TWIN", {3, 4}}));
  EXPECT_EQ(pA->CHARACTER_FACTOR().GetItemFactorTable("EQUIP_WEAPON"), nullptr);  // clones only

  // Nobody is placed in EQUIP_2: the clones lose the preset sheet, the live table keeps it.
  const FactorTable* pEquip2 = m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_2, 5);
  EXPECT_EQ(pEquip2->GetFactorData(eStatType::TEAM_HP_PER), 0);
  EXPECT_TRUE(pPet->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()->IsSheet(FactorTable::EQUIP_CHAR_SHEET));

  // Within 5 s of server clock the cached table answers even after a weapon changed.
  m_pItems->EquipWeapon(10, eItemStorageType::EQUIP_1, Give(3, "SWORD_C", 1));
  VornaTimeManager::Instance()->_RefreshTime(kStart + 4 * DateTime::kTicksPerSecond);
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5)
                ->GetFactorData(eStatType::TEAM_ATTACK_PER),
            130);
  // Then SWORD_C's SET_LOST has no template and SET_TWIN is one piece: no bonus.
  VornaTimeManager::Instance()->_RefreshTime(kStart + 5 * DateTime::kTicksPerSecond);
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5)
                ->GetFactorData(eStatType::TEAM_ATTACK_PER),
            30);
  EXPECT_EQ(m_pManager->GetSetItemCount("SET_TWIN", eItemStorageType::EQUIP_1).SET_ITEM_COUNT, 1);
  // CHAR_B and the pet sit in the same preset, yet the answer is CHAR_A; an empty preset gives
  // null.
  EXPECT_EQ(m_pManager->GetEquipCharacter(eTeamType::TEAM_1, eItemStorageType::EQUIP_1), pA);
  EXPECT_EQ(m_pManager->GetEquipCharacter(eTeamType::TEAM_1, eItemStorageType::EQUIP_2), nullptr);
}

TEST_F(TeamStatTest, TheArenaSimulationKeepsEachMembersSimulatedTableInItsOwnCache) {
  GameCharacter* pA = Hero("CHAR_A", 10, eItemStorageType::EQUIP_1);
  Hero("CHAR_B", 11, eItemStorageType::EQUIP_1);
  m_pItems->EquipWeapon(10, eItemStorageType::EQUIP_1, Give(1, "SWORD_A", 3));
  m_pItems->EquipWeapon(11, eItemStorageType::EQUIP_1, Give(2, "SWORD_B", 4));

  // TEAM_2 has no simulated table, just as it has no plain one, and the answer is null rather than
  // an empty result.
  EXPECT_EQ(m_pManager->GetTeamStatArenaSimulation(eTeamType::TEAM_2, eItemStorageType::EQUIP_1, 5), nullptr);
  const stArenaFactorTable* pArena =
      m_pManager->GetTeamStatArenaSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5);
  ASSERT_NE(pArena, nullptr);
  // Heroes 10 + 10 and SET_TWIN's two-piece 100, as the plain simulation.
  EXPECT_EQ(pArena->FACTOR_TABLE->GetFactorData(eStatType::TEAM_ATTACK_PER), 120);
  ASSERT_EQ(pArena->LIST_CHAR_FACTOR_TABLE.size(), 2u);
  // The first clone stands for CHAR_A, added first, and carries SWORD_A's level 3. The live CHAR_A
  // still has no weapon table, since ApplyEquipItem was never called for it.
  const FactorTable* pCloneWeapon = pArena->LIST_CHAR_FACTOR_TABLE[0]->GetItemFactorTable("EQUIP_WEAPON");
  ASSERT_NE(pCloneWeapon, nullptr);
  EXPECT_EQ(pCloneWeapon->LEVEL(), 3);
  EXPECT_EQ(pA->CHARACTER_FACTOR().GetItemFactorTable("EQUIP_WEAPON"), nullptr);

  // The plain simulation's cache is not the arena's: a weapon change shows in the first read
  // of the other form, and the arena answer stays until its 5 s are up.
  m_pItems->EquipWeapon(10, eItemStorageType::EQUIP_1, Give(3, "SWORD_C", 1));
  // This is the first plain request in the test, so it computes at once and sees the broken pair:
  // 120 less the 100 bonus. A cache shared with the arena form would have answered 120.
  EXPECT_EQ(m_pManager->GetTeamStatSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5)
                ->GetFactorData(eStatType::TEAM_ATTACK_PER),
            20);
  VornaTimeManager::Instance()->_RefreshTime(kStart + 4 * DateTime::kTicksPerSecond);
  // The same pointer comes back while the answer is fresh, and the sum behind it is checked as
  // well, because the plain request could have rewritten the contents in place.
  EXPECT_EQ(m_pManager->GetTeamStatArenaSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5), pArena);
  EXPECT_EQ(pArena->FACTOR_TABLE->GetFactorData(eStatType::TEAM_ATTACK_PER), 120);
  VornaTimeManager::Instance()->_RefreshTime(kStart + 5 * DateTime::kTicksPerSecond);
  // Taken anew after the expiry instead of relying on the earlier pointer to outlast the rebuild.
  pArena = m_pManager->GetTeamStatArenaSimulation(eTeamType::TEAM_1, eItemStorageType::EQUIP_1, 5);
  EXPECT_EQ(pArena->FACTOR_TABLE->GetFactorData(eStatType::TEAM_ATTACK_PER), 20);
  EXPECT_EQ(pArena->LIST_CHAR_FACTOR_TABLE.size(), 2u) << "the clones are rebuilt, not appended";
}

TEST_F(TeamStatTest, ItemTablesGoOnUnderTheirNamesAndGuildArtifactsComeOffByName) {
  GameCharacter* pDark = Hero("CHAR_DARK", 20, eItemStorageType::EQUIP_1);
  GameCharacter* pA = Hero("CHAR_A", 21, eItemStorageType::EQUIP_1);
  Hero("CHAR_B", 22, eItemStorageType::EQUIP_1);

  // The weapon's table: known main sheets only, named by their place, at (level, 0, rank, super).
  m_pItems->EquipWeapon(21, eItemStorageType::EQUIP_1, Give(1, "SWORD_A", 6));
  m_pManager->ApplyEquipItem(pA, eItemStorageType::EQUIP_1);
  const FactorTable* pWeapon = pA->CHARACTER_FACTOR().GetItemFactorTable("EQUIP_WEAPON");
  ASSERT_NE(pWeapon, nullptr);
  // A sheet's name in the table is its key followed by its index in MAIN_SHEET. S_WEAPON at index
  // 0 becomes S_WEAPON0; NO_SUCH at index 1 would have been NO_SUCH1 but has no sheet to load.
  EXPECT_TRUE(pWeapon->IsSheet("S_WEAPON0"));
  EXPECT_FALSE(pWeapon->IsSheet("NO_SUCH1"));
  EXPECT_EQ(std::vector<int32_t>({pWeapon->LEVEL(), pWeapon->RANK()}), std::vector<int32_t>({6, 2}));
  m_pManager->ApplyEquipItem(pA, eItemStorageType::INVENTORY);  // nothing worn there: kept
  EXPECT_EQ(pA->CHARACTER_FACTOR().GetItemFactorTable("EQUIP_WEAPON"), pWeapon);

  m_pItems->EquipWeapon(22, eItemStorageType::EQUIP_1, Give(2, "SWORD_B", 1));
  // CHAR_A and CHAR_B now wear the two pieces, and the bonus lands under SET_STAT on CHAR_DARK,
  // who wears neither. A set table is thus not tied to its wearers.
  m_pManager->ApplyEquipSetItem(eItemStorageType::EQUIP_1);
  ASSERT_NE(pDark->CHARACTER_FACTOR().GetItemFactorTable("SET_STAT"), nullptr);
  EXPECT_EQ(pDark->CHARACTER_FACTOR().GetItemFactorTable("SET_STAT")->GetFactorData(eStatType::TEAM_ATTACK_PER), 100);

  // An owned item whose key holds "GUILD_" keeps its table when the artifacts are redone.
  m_pManager->PushHaveItem("CHAR_DARK", Give(3, "GUILD_RING", 2));
  ASSERT_NE(pDark->CHARACTER_FACTOR().GetItemFactorTable("HAVE_GUILD_RING"), nullptr);
  // NO_ITEM has no item template, so it must be passed over without stopping GUILD_BANNER from
  // getting its table.
  m_host.m_guild = std::vector<std::pair<std::string, int32_t>>{{"GUILD_BANNER", 3}, {"NO_ITEM", 1}};
  m_pManager->ApplyHaveGuildArtifact();
  EXPECT_NE(pDark->CHARACTER_FACTOR().GetItemFactorTable("GUILD_GUILD_BANNER"), nullptr);
  EXPECT_EQ(pDark->CHARACTER_FACTOR().GetItemFactorTable("GUILD_NO_ITEM"), nullptr);
  // Without a guild the next call has to take the old artifact tables off. HAVE_GUILD_RING
  // contains GUILD_ but does not start with it, and it must survive.
  m_host.m_guild.reset();
  m_pManager->ApplyHaveGuildArtifact();
  EXPECT_EQ(pDark->CHARACTER_FACTOR().GetItemFactorTable("GUILD_GUILD_BANNER"), nullptr);
  EXPECT_NE(pDark->CHARACTER_FACTOR().GetItemFactorTable("HAVE_GUILD_RING"), nullptr);

  // A character of the template added later gets the owned item's table too.
  GameCharacter* pCopy = m_pManager->AddCharacter(nullptr, "CHAR_DARK", eTeamType::OTHER, 1);
  EXPECT_NE(pCopy->CHARACTER_FACTOR().GetItemFactorTable("HAVE_GUILD_RING"), nullptr);
}

}  // namespace
