// Skills, soul stones and costumes played by the headless player with the whole game on one data
// folder. A new account's Rachel is raised, in both copies of its records, to level 10 and enhance
// 1, where her first skill can be levelled and her first soul stone opens, and given the gold for
// both; her free costume is obtained and worn on the same visits.

#include <gtest/gtest.h>

#include <string>

#include "app/game/HeadlessPlayer.h"
#include "battle/CharacterManager.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

class WholeGameSkillsTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Nothing else spends the gold meanwhile.
    m_PlayChoices.m_bLevelUp = false;
    m_PlayChoices.m_bOffers = false;
    m_PlayChoices.m_bShop = false;
    m_PlayChoices.m_bArtifacts = false;
    m_PlayChoices.m_bRebirth = false;
    m_PlayChoices.m_bWeapons = false;
  }
  static UserData* ServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static void Grow(CharacterInstanceData& rachel) {
    static_cast<CharacterLevelComponent*>(rachel.GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(10);
    static_cast<CharacterEnhanceComponent*>(rachel.GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))->ENHANCE(1);
  }
};

TEST_F(WholeGameSkillsTest, AHeroVisitLevelsRachelsFirstSkillAndOpensHerFirstSoulStone) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  UserData* pServer = ServerUser();
  UserData* pClient = UserManager::Instance()->GetSelf();
  ASSERT_TRUE(pServer && pClient);
  CharacterInstanceData* pServerRachel =
      pServer->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_RACHEL"));
  ASSERT_NE(pServerRachel, nullptr);
  CharacterInstanceData* pClientRachel =
      pClient->GetManager<CharacterInstanceManager>()->GetCharacter(pServerRachel->UNIQUE_ID());
  ASSERT_NE(pClientRachel, nullptr);
  for (CharacterInstanceData* pRachel : {pServerRachel, pClientRachel}) Grow(*pRachel);
  for (UserData* pUser : {pServer, pClient})
    pUser->GetManager<ItemInstanceManager>()->IncreaseItem(eItemType::ITEM_TYPE_GOLD, 100000);

  const std::string strOpened = "soul stone ITEM_SOUL_RACHEL_1 of CHAR_RACHEL opened: +1, rank 0, SUCCESS";
  ASSERT_TRUE(PlayUntil([&] { return Played(strOpened); }, 6000)) << Lines();
  EXPECT_TRUE(Played("skill RACHEL_S_1 of CHAR_RACHEL upgraded: level 1, SUCCESS")) << Lines();
  const SkillInstanceData* pSkill =
      pServer->GetManager<SkillInstanceManager>()->GetSkill(pServerRachel->UNIQUE_ID(), "RACHEL_S_1");
  ASSERT_NE(pSkill, nullptr);
  EXPECT_EQ(pSkill->SKILL_LEVEL(), 1);
  const ItemInstanceData* pStone =
      pServer->GetManager<ItemInstanceManager>()->GetItem(std::string_view("ITEM_SOUL_RACHEL_1"));
  ASSERT_NE(pStone, nullptr);
  EXPECT_EQ(pStone->ITEM_LEVEL(), 1);
  // The next step asks for rebirth stones the account has not got; the locked second stone is
  // never pressed.
  EXPECT_FALSE(PlayedStep("soul stone ITEM_SOUL_RACHEL_1 of CHAR_RACHEL enhanced")) << Lines();
  EXPECT_FALSE(PlayedStep("soul stone ITEM_SOUL_RACHEL_2")) << Lines();
  for (const std::string& strLine : m_player.SKILL_SOUL_PRESSES()) EXPECT_TRUE(Played(strLine));

  // The same visits obtain Rachel's free costume and put it on, in both copies of the records.
  ASSERT_TRUE(PlayUntil([&] { return PlayedStep("costume COSTUME_RACHEL_3 worn by CHAR_RACHEL: "); }, 3000)) << Lines();
  EXPECT_TRUE(Played("costume COSTUME_RACHEL_3 obtained for CHAR_RACHEL: SUCCESS")) << Lines();
  EXPECT_TRUE(Played("costume COSTUME_RACHEL_3 worn by CHAR_RACHEL: SUCCESS")) << Lines();
  for (UserData* pUser : {pServer, pClient}) {
    const ItemInstanceData* pWorn =
        pUser->GetManager<ItemInstanceManager>()->GetEquipWeapon(pServerRachel->UNIQUE_ID(), eItemStorageType::COSTUME);
    ASSERT_NE(pWorn, nullptr);
    EXPECT_EQ(pWorn->TEMPLATE_KEY(), "COSTUME_RACHEL_3");
  }
  EXPECT_FALSE(PlayedStep("costume COSTUME_RACHEL_1")) << "priced and its condition unmet: no free costume";
  for (const std::string& strLine : m_player.COSTUME_PRESSES()) EXPECT_TRUE(Played(strLine));
}

}  // namespace
