// The incubators and the pet screen played by the headless player with the whole game on one data
// folder. A new account opens its free slot and puts in its incubator and its egg; the egg needs
// more cleared stages than a test plays, so both copies of the account's records are then made
// those of an account whose egg is complete, with the first pet among the egg's drawn rewards and
// the food for two enhance steps.

#include <gtest/gtest.h>

#include <string>

#include "app/game/HeadlessPlayer.h"
#include "buildings/PetIncubatorInstanceData.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "platform/json/Json.h"
#include "screens/buildings/UI_Pet_Character.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

class WholeGamePetsTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // The other visits would take most of the taps of a short run.
    m_PlayChoices.m_bShop = false;
    m_PlayChoices.m_bDungeon = false;
    m_PlayChoices.m_bTower = false;
    m_PlayChoices.m_bBattleSoul = false;
    m_PlayChoices.m_bRefinery = false;
    m_PlayChoices.m_bArtifacts = false;
    m_PlayChoices.m_bHeroGrowth = false;
    m_PlayChoices.m_bRebirth = false;
  }
  static UserData* ServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static PetIncubatorInstanceData* FirstSlot(UserData* pUser) {
    auto* pSlots = pUser ? pUser->GetManager<PetIncubatorInstanceManager>() : nullptr;
    return pSlots ? pSlots->GetInstanceData(std::string_view("PET_SLOT_1")) : nullptr;
  }
};

TEST_F(WholeGamePetsTest, ACompleteEggIsCollectedAndItsPetEquippedAndEnhancedFromThePetScreen) {
  Boot();
  const std::string strEgg = "egg ITEM_PET_EGG_NORMAL put in PET_SLOT_1 after the ad: SUCCESS";
  ASSERT_TRUE(PlayUntil([&] { return Played("pet screen closed: no pet owned"); }, 30 * 900)) << Lines();
  EXPECT_TRUE(Played("incubator slot PET_SLOT_1 opened: SUCCESS")) << Lines();
  EXPECT_TRUE(Played("incubator ITEM_PET_INCUBATOR_NORMAL put in PET_SLOT_1: SUCCESS")) << Lines();
  // 50 stages, less the incubator's quarter and the ad's tenth.
  EXPECT_TRUE(Played(strEgg + ", 32 stages to go")) << Lines();
  EXPECT_TRUE(Played("incubators closed")) << Lines();
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Pet_Incubator), nullptr);

  UserData* pServer = ServerUser();
  UserData* pClient = UserManager::Instance()->GetSelf();
  ASSERT_TRUE(pServer && pClient);
  for (UserData* pUser : {pServer, pClient}) {
    PetIncubatorInstanceData* pSlot = FirstSlot(pUser);
    ASSERT_NE(pSlot, nullptr);
    ASSERT_TRUE(pSlot->IsRunning());
    pSlot->CONDITION_VALUE(50);
    ASSERT_TRUE(pSlot->IsComplete());
    auto* pItems = pUser->GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->IncreaseItem(std::string_view("MATERIAL_FEED"), 50));
  }
  PetIncubatorInstanceData* pServerSlot = FirstSlot(pServer);
  pServerSlot->AddPackageItemList(json::Parse(R"([{"TYPE":1,"TEMPLATE":"ITEM_PET_BABY_PHOENIX","COUNT":1}])").m_Node);
  // As a stored account's, the server's records are not owed to anyone: an answer sends them
  // when its request changes them.
  pServerSlot->MODIFIER(false);
  pServer->GetManager<ItemInstanceManager>()->GetItem(std::string_view("MATERIAL_FEED"))->MODIFIER(false);

  ASSERT_TRUE(PlayUntil([&] { return Played("pet screen closed"); }, 30 * 300)) << Lines();
  EXPECT_TRUE(Played("incubator slot PET_SLOT_1 collected: SUCCESS, new pets: PET_BABY_PHOENIX")) << Lines();
  EXPECT_TRUE(Played("pet PET_BABY_PHOENIX equipped in preset 1: SUCCESS")) << Lines();
  // 20 and 30 of the 50 given: with the few the run and the egg drew, less than the third step's 40 is left.
  EXPECT_TRUE(Played("pet PET_BABY_PHOENIX enhanced from +0: SUCCESS")) << Lines();
  EXPECT_TRUE(Played("pet PET_BABY_PHOENIX enhanced from +1: SUCCESS")) << Lines();
  EXPECT_FALSE(PlayedStep("pet PET_BABY_PHOENIX enhanced from +2")) << Lines();
  for (const std::string& strLine : m_player.PET_PRESSES()) EXPECT_TRUE(Played(strLine));

  for (UserData* pUser : {pServer, pClient}) {
    const CharacterInstanceData* pPet =
        pUser->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("PET_BABY_PHOENIX"));
    ASSERT_NE(pPet, nullptr);
    EXPECT_EQ(pet_screen::EnhanceOf(pPet), 2);
    EXPECT_NE(static_cast<uint32_t>(pPet->STORAGE_TYPE()) & static_cast<uint32_t>(eItemStorageType::EQUIP_1), 0u);
    const PetIncubatorInstanceData* pSlot = FirstSlot(pUser);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_FALSE(pSlot->IsRunning()) << "collected";
  }
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Pet), nullptr);
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Character_Get), nullptr);
}

}  // namespace
