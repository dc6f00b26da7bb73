/*
 * Pins the exact text of a team record in each of its written forms and checks that reading them
 * gives the same team back. A changed key, key order or number type shows up here as a failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordForms.h"
#include "growth/TeamInstanceData.h"
#include "support/CoreFixture.h"

namespace {

using record_forms::BaseForms;

class TeamRecordFormsTest : public CoreFixture {
 protected:
  static std::string Team() {
    TeamInstanceData team(12);
    team.TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_2);
    team.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
    team.AddCharacter(-5);
    // This is 2^53 + 1, which a double can't hold: an id that passed through floating point would
    // come back as 9007199254740992.
    team.AddCharacter(9007199254740993);
    return BaseForms(team);
  }
};

TEST_F(TeamRecordFormsTest, GoldenForms) {
  // In the map form the member list is a single text value and the id is text too, while TYPE and
  // EQUIP are 64-bit integers.
  EXPECT_EQ(Team(),
            "store {\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}\nclient "
            "{\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}\nmap "
            "{CHAR_LIST=s:[-5,9007199254740993];EQUIP=i64:4;ID=s:12;TYPE=i64:501;}\nstring "
            "{\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}");
}

TEST_F(TeamRecordFormsTest, RecordsReadBackFromEachFormAndAReadReplacesTheMembers) {
  TeamInstanceData team(12);
  team.TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_2);
  team.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  team.AddCharacter(-5);
  team.AddCharacter(9007199254740993);
  record_forms::ExpectReadsBack(team);
  TeamInstanceData read;
  read.AddCharacter(99);
  // Zero and null are dropped and the quoted "8" is read as a number; the earlier member 99 is
  // gone.
  EXPECT_TRUE(read.Parse(json::Parse(R"({"ID":"1","CHAR_LIST":[4,0,null,"8"]})").m_Node));
  EXPECT_EQ(read.LIST_CHARACTER(), (std::vector<int64_t>{4, 8}));
  EXPECT_EQ(read.SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1) << "no preset reads as the first";
  // A record without CHAR_LIST empties the members instead of keeping 4 and 8.
  EXPECT_TRUE(read.Parse(json::Parse(R"({"ID":"1"})").m_Node));
  EXPECT_TRUE(read.LIST_CHARACTER().empty());
}

}  // namespace
