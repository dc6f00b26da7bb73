#include <gtest/gtest.h>

#include <string>

#include "growth/TeamInstanceData.h"
#include "support/CoreFixture.h"
#include "support/RecordForms.h"

namespace {

using record_forms::BaseForms;

class TeamRecordFormsTest : public CoreFixture {
 protected:
  static std::string Team() {
    TeamInstanceData team(12);
    team.TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_2);
    team.SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
    team.AddCharacter(-5);
    team.AddCharacter(9007199254740993);
    return BaseForms(team);
  }
};

TEST_F(TeamRecordFormsTest, GoldenForms) {
  EXPECT_EQ(Team(),
            "store {\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}\nclient "
            "{\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}\nmap "
            "{CHAR_LIST=s:[-5,9007199254740993];EQUIP=i64:4;ID=s:12;TYPE=i64:501;}\nstring "
            "{\"ID\":\"12\",\"TYPE\":501,\"EQUIP\":4,\"CHAR_LIST\":[-5,9007199254740993]}");
}

}  // namespace
