// The emblem popups as a player uses them, against the local community server over the loopback
// WebSocket: the tabs and the apply button, the founding flow that the server's INVALID_GUILD
// answer completes, and the paid change of the player's own guild.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "core/GameDataManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "local/community/CommunityServer.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebSocket.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Management_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Mode = eEmblemGridItemMode;

constexpr int64_t kEmblemUser = 5151;

class GuildEmblemScreenTest : public GuildCommunityScreenFixture {
 protected:
  GuildEmblemScreenTest() : GuildCommunityScreenFixture(kEmblemUser) {}
  // The content's guild rules, with a third frame the icon bundle has no sprite for.
  void EditTable(const std::string& strKey, std::string& strText) override {
    if (strKey != "GUILD_TEMPLATE") return;
    const std::string strFrames = R"({"INDEX": 2, "ICON": "guild_back_2"})";
    const size_t nAt = strText.find(strFrames);
    ASSERT_NE(nAt, std::string::npos);
    strText.insert(nAt + strFrames.size(), R"(, {"INDEX": 3, "ICON": "guild_back_3"})");
  }
  void SetUpScreens() override {
    UI_Guild_Emblem_Change_Main::RegisterTemplate();
    UI_Guild_Management_Main::RegisterTemplate();
    GameObjectPoolManager::Instance();
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"STRING_NAME_GUILD_EMBLEM","ENGLISH":"Guild Emblem"},
        {"KEY":"STRING_NAME_GUILD_EMBLEM_START","ENGLISH":"Choose an Emblem"},
        {"KEY":"STRING_DESC_GUILD_EMBLEM","ENGLISH":"Costs {0} cash."},
        {"KEY":"STRING_DESC_GUILD_EMBLEM_START","ENGLISH":"For your new guild."},
        {"KEY":"STRING_BUTTON_CONFIRM","ENGLISH":"OK"},
        {"KEY":"STRING_BUTTON_CHANGE","ENGLISH":"Change"}])js");
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Guild_Emblem_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_Guild_Emblem_Change_Popup, eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup,
                                eUIType::Pf_Ui_Guild_Subscription_After})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    for (const char* szRow :
         {UI_Guild_Management_Member_GridItem::kTemplateName, UI_Guild_Management_Request_GridItem::kTemplateName,
          UI_Guild_Management_History_GridItem::kTemplateName})
      listUI.push_back({szRow, assets::eAssetType::Template});
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    for (const char* szIcon : {"guild_back_1", "guild_back_2", "guild_symbol_1", "guild_symbol_2"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite, 0, 64, 64});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
  }
  // The popup as its openers make it, showing that emblem.
  UI_Guild_Emblem_Change_Main* Open(int32_t nFrame, int32_t nSymbol, int32_t nColor) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Emblem_Change_Popup,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    auto* pPopup = pMade ? pMade->GetComponent<UI_Guild_Emblem_Change_Main>() : nullptr;
    if (!pPopup) return nullptr;
    pPopup->DEFAULT_FRAME_INDEX(nFrame);
    pPopup->DEFAULT_SYMBOL_INDEX(nSymbol);
    pPopup->DEFAULT_COLOR_INDEX(nColor);
    pPopup->Refresh();
    Frames(1);
    m_hPopup = pMade;
    return pPopup;
  }
  // Taps the shown cell of that index.
  static bool Tap(const UI_Guild_Emblem_Change_Main& popup, int32_t nIndex) {
    for (const auto& hCell : popup.LIST_GRID_ITEM()) {
      if (hCell && hCell->INDEX() == nIndex) return ui::EventSystem::Click(*hCell->GetGameObject());
    }
    return false;
  }
  // The shown cells: index, and "*" on the marked one.
  static std::vector<std::string> CellMarks(const UI_Guild_Emblem_Change_Main& popup) {
    std::vector<std::string> list;
    for (const auto& hCell : popup.LIST_GRID_ITEM()) {
      if (hCell) list.push_back(std::to_string(hCell->INDEX()) + (hCell->m_SelectObject->ActiveSelf() ? "*" : ""));
    }
    return list;
  }
  static bool ApplyEnabled(const UI_Guild_Emblem_Change_Main& popup) { return popup.m_ApplyButton->IsInteractable(); }
  UI_Guild_Emblem_Change_Ok_Main* Confirmation() const {
    stUIStatus status;
    GameObject* pObject =
        m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Emblem_Change_Ok_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject && !pObject->IsDestroying() ? pObject->GetComponent<UI_Guild_Emblem_Change_Ok_Main>() : nullptr;
  }
  // Presses the confirmation's button and waits for the community server's answer.
  void Confirm() {
    UI_Guild_Emblem_Change_Ok_Main* pOk = Confirmation();
    ASSERT_NE(pOk, nullptr);
    ASSERT_TRUE(Click(*pOk->GetGameObject(), "Btn_Change"));
    ASSERT_TRUE(PumpUntil([] {
      return ClientNetworkManager::Instance()->GetPendingCallBack(ePacketMessageType::GUILD_EMBLEM_CHANGE) == nullptr;
    }));
    Frames(1);
  }
  static const GuildInstanceData* OwnGuild() {
    return dynamic_cast<const GuildInstanceData*>(UserManager::Instance()->GetSelf()->GetMyGuildData());
  }
  // The player founds a guild through the local game server, which takes the making cost.
  void FoundGuild() {
    auto* pItems = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
    const GuildMakeCondition& make = GuildTemplateManager::Instance()->GetGuildMakeCondition();
    ASSERT_TRUE(pItems->IncreaseItem(make.REQUIRE_TKEY_1, make.REQUIRE_COUNT_1));
    stGuildMakeData data;
    data.GUILD_NAME = "Ravens";
    data.FRAME = 1;
    data.SYMBOL = 1;
    data.COLOR = 1;
    ePacketResult eResult = ePacketResult::INVALID_ANSWER;
    bool bDone = false;
    ClientNetworkManager::Instance()->SendGuildMake(data,
                                                    [&](ePacketMessageType, ePacketResult e, const json::NodePtr&) {
                                                      eResult = e;
                                                      bDone = true;
                                                    });
    ASSERT_TRUE(PumpUntil([&] { return bDone; }));
    ASSERT_EQ(eResult, ePacketResult::SUCCESS);
    ASSERT_NE(UserManager::Instance()->GetSelf()->GetMyGuildData(), nullptr);
  }

  engine::Handle<GameObject> m_hPopup;
};

TEST_F(GuildEmblemScreenTest, ApplyIsEnabledOnlyWhileTheChoiceDiffersAndTabsKeepTheOtherParts) {
  UI_Guild_Emblem_Change_Main* pPopup = Open(1, 2, 1);
  ASSERT_NE(pPopup, nullptr);
  GameObject& root = *pPopup->GetGameObject();
  EXPECT_EQ(CellMarks(*pPopup), (std::vector<std::string>{"1*", "2", "3"})) << "the frame tab, the rules' rows";
  EXPECT_TRUE(pPopup->m_arrTabOn[0]->ActiveSelf());
  EXPECT_FALSE(pPopup->m_arrTabOff[0]->ActiveSelf());
  EXPECT_TRUE(pPopup->m_arrTabOff[2]->ActiveSelf());
  EXPECT_EQ(pPopup->m_FrameImage->GetSprite()->m_strName, "guild_back_1");
  EXPECT_EQ(pPopup->m_SymbolImage->GetSprite()->m_strName, "guild_symbol_2");
  EXPECT_FALSE(ApplyEnabled(*pPopup));

  ASSERT_TRUE(Tap(*pPopup, 1));
  EXPECT_FALSE(ApplyEnabled(*pPopup)) << "the selected cell again";

  // Colours: a cell shows its colour and no icon; another colour enables apply, the first again
  // disables it, and the preview follows.
  ASSERT_TRUE(Click(root, "Btn_Tab_2"));
  EXPECT_EQ(pPopup->SELECT_INDEX(), 2);
  EXPECT_TRUE(pPopup->m_arrTabOn[2]->ActiveSelf());
  EXPECT_FALSE(pPopup->m_arrTabOn[0]->ActiveSelf());
  EXPECT_EQ(CellMarks(*pPopup), (std::vector<std::string>{"1*", "2"}));
  const UI_Guild_Emblem_GridItem& orange = *pPopup->LIST_GRID_ITEM()[1];
  EXPECT_FALSE(orange.m_IconImage->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(orange.m_ColorImage->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(orange.m_ColorImage->GetColor().g, 128 / 255.f);
  ASSERT_TRUE(Tap(*pPopup, 2));
  EXPECT_TRUE(ApplyEnabled(*pPopup));
  EXPECT_EQ(CellMarks(*pPopup), (std::vector<std::string>{"1", "2*"}));
  EXPECT_FLOAT_EQ(pPopup->m_FrameImage->GetColor().g, 128 / 255.f);
  EXPECT_FLOAT_EQ(pPopup->m_SymbolImage->GetColor().g, 128 / 255.f);
  ASSERT_TRUE(Tap(*pPopup, 1));
  EXPECT_FALSE(ApplyEnabled(*pPopup)) << "back at the starting colour";
  ASSERT_TRUE(Tap(*pPopup, 2));

  // The symbol tab marks the symbol chosen at the start; the colour stays.
  ASSERT_TRUE(Click(root, "Btn_Tab_1"));
  EXPECT_EQ(CellMarks(*pPopup), (std::vector<std::string>{"1", "2*"}));
  EXPECT_EQ(pPopup->DEFAULT_COLOR_INDEX(), 2);
  EXPECT_TRUE(ApplyEnabled(*pPopup));

  // A frame without a sprite, and a colour without a row: no icon and a black tint.
  ASSERT_TRUE(Click(root, "Btn_Tab_0"));
  ASSERT_TRUE(Tap(*pPopup, 3));
  EXPECT_EQ(pPopup->m_FrameImage->GetSprite(), nullptr);
  EXPECT_EQ(pPopup->LIST_GRID_ITEM()[2]->m_IconImage->GetSprite(), nullptr);
  pPopup->SelectIndex(Mode::COLOR, 9);
  EXPECT_FLOAT_EQ(pPopup->m_SymbolImage->GetColor().r, 0.f);
  EXPECT_FLOAT_EQ(pPopup->m_SymbolImage->GetColor().g, 0.f);

  ASSERT_TRUE(Click(root, "Btn_Exit"));
  Frames(1);
  EXPECT_EQ(m_hPopup.Get(), nullptr);
}

// Founding: no cost, the button always enabled; the community server refuses a player without a
// guild with INVALID_GUILD, and that answer closes both popups.
TEST_F(GuildEmblemScreenTest, TheFoundingFlowTakesTheChoiceOnTheServersInvalidGuildAnswer) {
  UI_Guild_Emblem_Change_Main* pPopup = Open(1, 1, 1);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Tap(*pPopup, 2));
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Btn_Apply"));
  Frames(1);
  UI_Guild_Emblem_Change_Ok_Main* pOk = Confirmation();
  ASSERT_NE(pOk, nullptr);
  EXPECT_EQ(pOk->m_TitleLabel->Text(), "Choose an Emblem");
  EXPECT_EQ(pOk->m_TextLabel->Text(), "For your new guild.");
  EXPECT_EQ(pOk->m_ChangeLabel->Text(), "OK");
  EXPECT_TRUE(pOk->m_ChangeButton->IsInteractable()) << "no cost without a guild, even with nothing held";
  EXPECT_EQ(pOk->FRAME_INDEX(), 2);
  EXPECT_EQ(pOk->m_FrameImage->GetSprite()->m_strName, "guild_back_2");
  EXPECT_FALSE(pPopup->GetGameObject()->ActiveSelf()) << "the confirmation stands over the popup";

  Confirm();
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_EQ(m_hPopup.Get(), nullptr) << "both popups closed";
  EXPECT_EQ(m_pUI->GetStackPopupCount(), 0);
}

// The own guild: the confirmation shows the cost and follows the cash held; a change the server
// takes keeps the popup with the new emblem as its starting point.
TEST_F(GuildEmblemScreenTest, TheOwnGuildPaysAndKeepsThePopupWithTheNewEmblem) {
  FoundGuild();
  // The guild home beneath, whose left panel shows the emblem.
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Subscription_After, nullptr, false);
  Frames(1);
  auto* pHome = Shown<UI_Guild_Management_Main>(eUIType::Pf_Ui_Guild_Subscription_After);
  ASSERT_NE(pHome, nullptr);
  const ui::Image& homeSymbol = *pHome->m_LeftInfoHandler->m_SymbolImage;
  EXPECT_EQ(homeSymbol.GetSprite()->m_strName, "guild_symbol_1");
  const GuildPublicData& cost = GuildTemplateManager::Instance()->PUBLIC_DATA();
  UI_Guild_Emblem_Change_Main* pPopup = Open(1, 1, 1);
  ASSERT_NE(pPopup, nullptr);
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Btn_Tab_1"));
  ASSERT_TRUE(Tap(*pPopup, 2));
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Btn_Apply"));
  Frames(1);
  UI_Guild_Emblem_Change_Ok_Main* pOk = Confirmation();
  ASSERT_NE(pOk, nullptr);
  EXPECT_EQ(pOk->m_TitleLabel->Text(), "Guild Emblem");
  EXPECT_EQ(pOk->m_TextLabel->Text(), "Costs 100 cash.");
  EXPECT_EQ(pOk->m_ChangeLabel->Text(), "Change");
  EXPECT_FALSE(pOk->m_ChangeButton->IsInteractable()) << "no cash held";

  // Cash on the client only: the local game server still refuses, and the popup stays as it was.
  auto* pClientItems = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
  ASSERT_TRUE(pClientItems->IncreaseItem(cost.CHANGE_ITEM_TKEY, cost.CHANGE_ITEM_COUNT));
  pOk->Refresh();
  EXPECT_TRUE(pOk->m_ChangeButton->IsInteractable());
  Confirm();
  EXPECT_EQ(Confirmation(), nullptr);
  ASSERT_NE(m_hPopup.Get(), nullptr);
  EXPECT_TRUE(m_hPopup->ActiveSelf());
  EXPECT_EQ(pPopup->DEFAULT_SYMBOL_INDEX(), 2);
  EXPECT_TRUE(ApplyEnabled(*pPopup));
  EXPECT_EQ(OwnGuild()->SYMBOL_INDEX(), 1);

  // With the cash on the server too the change goes through and is paid. The home is hidden
  // meanwhile, so no answer redraws it: the popup's success refreshes its left panel itself.
  pHome->GetGameObject()->SetActive(false);
  auto* pServerItems = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
  ASSERT_TRUE(pServerItems->IncreaseItem(cost.CHANGE_ITEM_TKEY, cost.CHANGE_ITEM_COUNT));
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Btn_Apply"));
  Frames(1);
  Confirm();
  EXPECT_EQ(Confirmation(), nullptr);
  ASSERT_NE(m_hPopup.Get(), nullptr) << "the popup stays";
  EXPECT_TRUE(m_hPopup->ActiveSelf());
  EXPECT_FALSE(ApplyEnabled(*pPopup)) << "the new emblem is the starting point";
  EXPECT_EQ(pServerItems->GetItemCount(cost.CHANGE_ITEM_TKEY), 0);
  ASSERT_NE(OwnGuild(), nullptr);
  EXPECT_EQ(OwnGuild()->SYMBOL_INDEX(), 2);
  ASSERT_NE(homeSymbol.GetSprite(), nullptr);
  EXPECT_EQ(homeSymbol.GetSprite()->m_strName, "guild_symbol_2") << "the home's left panel shows the new emblem";
}

}  // namespace
