// The pets of the game's own content taken over both rank boundaries through the popups, with the
// whole game on one data folder: the hidden pet is given, in both copies of the records, at the
// top enhance of its first rank with the stones, evolved, raised to the top of its second rank
// and awakened with its three costs. The rows, components and items the content holds must let
// the local game server take each step.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/game/HeadlessPlayer.h"
#include "battle/CharacterManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "game/WholeGameFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_RankUp.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

constexpr int64_t kRankUpPetId = 880001;

class WholeGamePetRankUpTest : public WholeGameFixture {
 protected:
  void SetUp() override {
    WholeGameFixture::SetUp();
    StartPartner();
    // Nothing else spends the items or opens screens over the popups meanwhile.
    m_PlayChoices.m_bLevelUp = false;
    m_PlayChoices.m_bOffers = false;
    m_PlayChoices.m_bShop = false;
    m_PlayChoices.m_bHeroGrowth = false;
    m_PlayChoices.m_bRebirth = false;
  }
  static UserData* ServerUser() {
    VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
    return pServer ? pServer->DATABASE() : nullptr;
  }
  static CharacterInstanceData* Pet(UserData* pUser) {
    return pUser ? pUser->GetManager<CharacterInstanceManager>()->GetCharacter(kRankUpPetId) : nullptr;
  }
  // The pet at that rank and enhance in both copies, with the items held in both.
  static void Give(int nRank, int nEnhance, const std::vector<std::pair<const char*, double>>& listItem) {
    for (UserData* pUser : {UserManager::Instance()->GetSelf(), ServerUser()}) {
      ASSERT_NE(pUser, nullptr);
      CharacterInstanceData* pPet = Pet(pUser);
      if (!pPet) {
        const CharacterTemplateData* pTemplate = CharacterManager::Instance()->GetTemplate("PET_DARK_CAT");
        ASSERT_NE(pTemplate, nullptr) << "the hidden pet's character";
        pPet = pUser->GetManager<CharacterInstanceManager>()->AddCharacter(
            CharacterInstanceManager::CreateInstanceData(kRankUpPetId, pTemplate));
      }
      ASSERT_NE(pPet, nullptr);
      auto* pRank = static_cast<CharacterRankComponent*>(pPet->GetComponent(eInstanceComponentType::CHARACTER_RANK));
      auto* pEnhance =
          static_cast<CharacterEnhanceComponent*>(pPet->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
      ASSERT_TRUE(pRank && pEnhance) << "the pet grows by rank and enhance";
      pRank->RANK(nRank);
      pEnhance->ENHANCE(nEnhance);
      for (const auto& [szItem, dCount] : listItem)
        pUser->GetManager<ItemInstanceManager>()->IncreaseItem(std::string_view(szItem), dCount);
    }
  }
  // Opens the popup on the client's pet, as the pet screen does, and presses its button.
  void Step(eUIType eType, const char* szButton) {
    engine::GameObject* pMade = nullptr;
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, engine::GameObject* p) { pMade = p; }, false);
    ASSERT_TRUE(PlayUntil([&] { return pMade != nullptr; }, 60));
    auto* pPopup = pMade->GetComponent<UI_Pet_StepPopup>();
    ASSERT_NE(pPopup, nullptr);
    pPopup->CHAR_INSTANCE_DATA(Pet(UserManager::Instance()->GetSelf()));
    pPopup->Refresh();
    engine::GameObject* pButton = ui::FindInChildren(*pMade, szButton);
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(pButton->GetComponent<ui::Button>()->Interactable()) << "the client copy shows the step payable";
    EXPECT_TRUE(ui::EventSystem::Click(*pButton));
    Frame();
    pPopup->OnClickExit();
    Frame();
  }
  static int32_t RankOf(CharacterInstanceData* pPet) {
    auto* pRank = pPet
                      ? static_cast<CharacterRankComponent*>(pPet->GetComponent(eInstanceComponentType::CHARACTER_RANK))
                      : nullptr;
    return pRank ? pRank->RANK() : 0;
  }
};

TEST_F(WholeGamePetRankUpTest, TheHiddenPetEvolvesAndAwakensThroughThePopups) {
  Boot();
  ASSERT_TRUE(PlayUntil([&] { return Played("the stage state on 1-1"); }, 1800)) << Lines();
  Give(1, 10, {{"SUPER_STONE", 15}});
  Step(eUIType::Pf_Ui_Pet_Evolution_Popup, UI_Pet_RankUp_Main::kRankUpButton);
  EXPECT_EQ(RankOf(Pet(ServerUser())), 2) << "the server took the rank-up";
  EXPECT_EQ(RankOf(Pet(UserManager::Instance()->GetSelf())), 2) << "and the answer updated the client";

  Give(2, 20, {{"SUPER_STONE", 30}, {"ENHANCE_DARK_STONE", 15}, {"GOLD", 80000}});
  Step(eUIType::Pf_Ui_Pet_WakeUp_Popup, UI_Pet_WakeUp_Main::kWakeUpButton);
  EXPECT_EQ(RankOf(Pet(ServerUser())), 3) << "the server took the awakening";
  EXPECT_EQ(RankOf(Pet(UserManager::Instance()->GetSelf())), 3);
}

}  // namespace
