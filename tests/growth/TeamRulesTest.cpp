/*
 * Covers the rules a team keeps while it is edited, cloned, merged with a server's answer and
 * saved as a database row. The team itself holds plain member ids, which are matched against
 * character records only on request. Edits set the MODIFIER mark, so the tests clear it first
 * wherever they want to prove that a call sets it. The manager owns the teams it is given and
 * finds them by id or by kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "growth/TeamInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

class TeamRulesTest : public CoreFixture {};

using Kind = eTeamInstanceType;

TEST_F(TeamRulesTest, EachKindIsFullAtItsCap) {
  struct stCase {
    int32_t m_nKind;
    int32_t m_nCap;
  };
  // The wraith areas (100s) share the campaign's cap, not the wraith tower's.
  const stCase arrCase[] = {{0, 6},   {2, 6},   {100, 6}, {115, 6}, {399, 6}, {400, 5},  {499, 5},
                            {500, 7}, {504, 7}, {600, 5}, {700, 5}, {999, 5}, {1000, 5}, {5000, 5}};
  // The cap follows the number range, so the cases sit at the borders: 399 still takes 6 and 400
  // takes 5.
  for (const stCase& testCase : arrCase) {
    SCOPED_TRACE(testCase.m_nKind);
    auto pTeam = TeamInstanceManager::CreateInstanceData(static_cast<Kind>(testCase.m_nKind));
    // Stops one short of the cap, ids 1 to 5 for a cap of 6, to show that IS_MAX turns true
    // exactly with the last member. Ids start at 1 because 0 is not taken.
    for (int32_t n = 1; n < testCase.m_nCap; ++n) pTeam->AddCharacter(n);
    EXPECT_FALSE(pTeam->IS_MAX());
    pTeam->AddCharacter(testCase.m_nCap);
    EXPECT_EQ(pTeam->CHARACTER_COUNT(), testCase.m_nCap);
    EXPECT_TRUE(pTeam->IS_MAX());
  }
}

TEST_F(TeamRulesTest, MembersAreEditedInPlaceAndEveryEditMarks) {
  TeamInstanceData team(3);
  team.AddCharacter(7);
  team.AddCharacter(8);
  // The same id may be added twice; AddCharacter doesn't look for duplicates.
  team.AddCharacter(7);
  team.MODIFIER(false);
  EXPECT_FALSE(team.RemoveCharacter(99));
  EXPECT_TRUE(team.MODIFIER()) << "marked even when absent";
  EXPECT_TRUE(team.RemoveCharacter(7));
  EXPECT_EQ(team.LIST_CHARACTER(), (std::vector<int64_t>{8, 7})) << "only the first occurrence goes";
  EXPECT_TRUE(team.HasCharacter(7));
  EXPECT_FALSE(team.HasCharacter(99));

  // Parsing here appends to the members, unlike a read of a whole record. Only 11 and 12 are
  // taken; the two calls below, with broken text and with an object, add nothing.
  team.ParseCharacterList(R"([0, 11, "x", null, 12])");
  team.ParseCharacterList("not json");
  team.ParseCharacterList(R"({"a": 1})");
  EXPECT_EQ(team.LIST_CHARACTER(), (std::vector<int64_t>{8, 7, 11, 12}));

  TeamInstanceData copy(4);
  copy.AddCharacter(5);
  team.TEAM_INSTANCE_TYPE(Kind::E_TEAM_INSTANCE_TYPE_ARENA_1);
  team.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_6);
  team.MODIFIER(false);
  copy.MODIFIER(false);
  // The copy runs from team into the argument: kind and preset are overwritten, members are
  // appended and the id stays. A null target is accepted.
  team.CloneData(&copy);
  team.CloneData(nullptr);
  EXPECT_EQ(copy.TEAM_INSTANCE_TYPE(), Kind::E_TEAM_INSTANCE_TYPE_ARENA_1);
  EXPECT_EQ(copy.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_6);
  EXPECT_EQ(copy.LIST_CHARACTER(), (std::vector<int64_t>{5, 8, 7, 11, 12})) << "the target's own members stay";
  EXPECT_EQ(copy.UNIQUE_ID(), 4);
  EXPECT_TRUE(copy.MODIFIER());
  EXPECT_TRUE(team.MODIFIER());
  // Source and target are the same list here, so the clone must not walk it while it grows. Four
  // members become exactly eight.
  team.CloneData(&team);
  EXPECT_EQ(team.CHARACTER_COUNT(), 8) << "a team cloned into itself doubles, once";

  team.ClearCharacter();
  EXPECT_EQ(team.CHARACTER_COUNT(), 0);
}

TEST_F(TeamRulesTest, AMemberWithoutACharacterRecordIsLeftOut) {
  CharacterInstanceManager characters;
  characters.AddCharacter(CharacterInstanceManager::CreateInstanceData(1, nullptr));
  characters.AddCharacter(CharacterInstanceManager::CreateInstanceData(2, nullptr));
  TeamInstanceData team;
  team.ParseCharacterList("[2, 99, 1]");
  std::vector<int64_t> listID;
  // The result follows the order of the team's ids, not that in which the records were added, and
  // 99 is skipped because it has no record.
  for (const CharacterInstanceData* pCharacter : team.GetCharacterList(&characters)) {
    listID.push_back(pCharacter->UNIQUE_ID());
  }
  EXPECT_EQ(listID, (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(team.CHARACTER_COUNT(), 3) << "the stored ids stay as sent";
  EXPECT_TRUE(team.GetCharacterList(nullptr).empty());
}

TEST_F(TeamRulesTest, OnlyTheTenPresetsAreKept) {
  struct stCase {
    int32_t m_nPreset;
    eItemStorageType m_eExpect;
  };
  // Presets are single bits from 1 (EQUIP_1) to 512 (EQUIP_10), so 16 is the fifth. Anything else
  // falls back to EQUIP_1: 3 has two bits set, and 1024 is one step past the last.
  const stCase arrCase[] = {{1, eItemStorageType::EQUIP_1},  {512, eItemStorageType::EQUIP_10},
                            {16, eItemStorageType::EQUIP_5}, {0, eItemStorageType::EQUIP_1},
                            {3, eItemStorageType::EQUIP_1},  {1024, eItemStorageType::EQUIP_1},
                            {-1, eItemStorageType::EQUIP_1}, {1 << 20, eItemStorageType::EQUIP_1}};
  for (const stCase& testCase : arrCase) {
    SCOPED_TRACE(testCase.m_nPreset);
    TeamInstanceData team;
    // Cleared so that the check below proves that Parse itself sets the mark.
    team.MODIFIER(false);
    team.Parse(json::Parse(R"({"ID":"1","TYPE":0,"EQUIP":)" + std::to_string(testCase.m_nPreset) + "}").m_Node);
    EXPECT_EQ(team.SELECT_EQUIP_INSTANCE_TYPE(), testCase.m_eExpect);
    EXPECT_TRUE(team.MODIFIER());
  }
}

TEST_F(TeamRulesTest, TheServersTeamOfAKindTakesTheEditAndKeepsItsId) {
  TeamInstanceManager manager;
  auto pHeld = TeamInstanceManager::CreateInstanceData(50, Kind::E_TEAM_INSTANCE_TYPE_2);
  pHeld->AddCharacter(1);
  manager.AddInstanceData(std::move(pHeld));

  // The team is matched by kind: TYPE 1 is the kind of the held team 50, so that team takes the
  // preset and members while the sent id 999 is ignored. Member 1 is replaced, not joined, by 2
  // and 3.
  TeamInstanceData* pTeam =
      manager.ReplaceTeamDictionary(json::Parse(R"({"ID":"999","TYPE":1,"EQUIP":4,"CHAR_LIST":[2,3]})").m_Node);
  ASSERT_NE(pTeam, nullptr);
  EXPECT_EQ(pTeam->UNIQUE_ID(), 50);
  EXPECT_EQ(manager.GetInstanceData(int64_t{50}), pTeam);
  EXPECT_EQ(manager.GetInstanceData(int64_t{999}), nullptr);
  EXPECT_EQ(pTeam->LIST_CHARACTER(), (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(pTeam->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_3);

  // No team of kind 600 is held, so a new one is made. It gets an id of its own, neither the sent
  // 999 nor 0, and counts as fresh.
  TeamInstanceData* pNew = manager.ReplaceTeamDictionary(json::Parse(R"({"ID":"999","TYPE":600})").m_Node);
  ASSERT_NE(pNew, nullptr);
  EXPECT_NE(pNew->UNIQUE_ID(), 999);
  EXPECT_NE(pNew->UNIQUE_ID(), 0);
  EXPECT_EQ(manager.GetInstanceData(Kind::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER), pNew);
  EXPECT_TRUE(pNew->FRESH_DATA());
  EXPECT_EQ(manager.ReplaceTeamDictionary(nullptr), nullptr);
  EXPECT_EQ(manager.ReplaceTeamDictionary(json::Parse("[1]").m_Node), nullptr);
  // Team 50 and the new one; null and an array were turned away without adding a team.
  EXPECT_EQ(manager.DIC_TEAM_INSTANCE_DATA().Size(), 2u);

  EXPECT_TRUE(manager.RemoveInstanceData(50));
  EXPECT_FALSE(manager.RemoveInstanceData(50));
  EXPECT_TRUE(manager.DIC_DELETE_DATA().empty()) << "the store is not told";
}

TEST_F(TeamRulesTest, LocalFileRowsAreBoundValuesThatReadBack) {
  TeamInstanceData team(77);
  team.TEAM_INSTANCE_TYPE(Kind::E_TEAM_INSTANCE_TYPE_RAID_1);
  team.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_2);
  team.AddCharacter(5);
  team.AddCharacter(9007199254740993);
  // The argument becomes the first bound value, ahead of id, kind, preset and the member list as
  // JSON text. This order must match the columns of TEAM_DATA, as the statement names none.
  const stDBStatement row = team.GetSaveQuery(1234);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO TEAM_DATA VALUES (?,?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 5u);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[0]), 1234);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[1]), 77);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[2]), 500);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[3]), 2);
  EXPECT_EQ(VornaGlobal::GetString(row.PARAMS[4]), "[5,9007199254740993]");

  TeamInstanceManager manager;
  // Reading takes the same values without the leading 1234.
  ASSERT_TRUE(manager.ReadData(77, 500, 2, VornaGlobal::GetString(row.PARAMS[4])));
  EXPECT_EQ(manager.GetInstanceData(int64_t{77})->ToString(), team.ToString());
  // Member text that isn't JSON doesn't refuse the row: the team is held without members, and its
  // preset 0 becomes EQUIP_1.
  ASSERT_TRUE(manager.ReadData(78, 0, 0, "'); DROP TABLE TEAM_DATA; --"));
  const TeamInstanceData* pOdd = manager.GetInstanceData(int64_t{78});
  EXPECT_EQ(pOdd->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_EQ(pOdd->CHARACTER_COUNT(), 0);
  EXPECT_FALSE(manager.ReadData(78, 1, 1, "[]")) << "an id already held";
}

}  // namespace
