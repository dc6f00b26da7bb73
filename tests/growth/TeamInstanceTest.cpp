/*
 * Checks how the team manager is made through the registry, and how a team written as text is read
 * back and then found by kind or by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InstanceManagerRegistry.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "support/CoreFixture.h"

namespace {

class TeamInstanceTest : public CoreFixture {};

TEST_F(TeamInstanceTest, TheRegistrationMakesTheTeamManager) {
  // Create looks the manager up by name, so the registration has to come first.
  RegisterGrowthInstanceTypes();
  const auto pManager = InstanceManagerRegistry::Create("TeamInstanceManager");
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->MANAGER_TYPE(), eInstanceManagerType::TEAM_MANAGER);
  EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), eInstanceDataType::TEAM_DATA);
}

TEST_F(TeamInstanceTest, StoredTeamsReadBackAndAreFoundByKind) {
  auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_2);
  pTeam->AddCharacter(-3);
  // An id of 0 is not taken as a member, while the negative one is: the text below lists -3 and 9
  // only.
  pTeam->AddCharacter(0);
  pTeam->AddCharacter(9);
  pTeam->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_4);
  const std::string strText = pTeam->ToString();
  // The preset is stored as its enum value, so EQUIP_4 appears as 8.
  EXPECT_EQ(strText, R"({"ID":")" + pTeam->UNIQUE_ID_STRING() + R"(","TYPE":501,"EQUIP":8,"CHAR_LIST":[-3,9]})");

  TeamInstanceManager manager;
  ASSERT_TRUE(manager.ReadData(strText));
  ASSERT_TRUE(manager.ReadData(R"({"ID":"5","TYPE":0,"EQUIP":0,"CHAR_LIST":[0,4]})"));
  const TeamInstanceData* pRead = manager.GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_2);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->ToString(), strText);
  // A team read from stored text isn't fresh, unlike one that the manager has newly made.
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(pRead->LIST_CHARACTER(), (std::vector<int64_t>{-3, 9}));
  // An int64_t looks a team up by its id, an eTeamInstanceType by its kind.
  const TeamInstanceData* pCampaign = manager.GetInstanceData(int64_t{5});
  ASSERT_NE(pCampaign, nullptr);
  EXPECT_EQ(pCampaign->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
  EXPECT_EQ(pCampaign->LIST_CHARACTER(), (std::vector<int64_t>{4}));
  // Id 5 is already held from the read above, so the row is refused.
  EXPECT_FALSE(manager.ReadData(R"({"ID":"5"})"));
  EXPECT_EQ(manager.GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1), nullptr);
}

}  // namespace
