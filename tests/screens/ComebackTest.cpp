// The comeback screen after time away, played as a player would: its labels and reward cells, the
// price against the premium currency, the video and pay buttons against the local game server,
// and the gold popup of a successful claim.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/stage/UI_ComeBack.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerManager.h"
#include "stage/OffLineManager.h"
#include "stage/OffLineProcessInfo.h"
#include "tombs/TombTemplateManager.h"

namespace {

using engine::GameObject;

// Rewards in kPush name only POTION from this table, so icon_potion is the one icon here that
// SetUp puts in the icon bundle. A test that shows another item's icon has to add its sprite there
// too.
constexpr const char* kItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},"CASH":{"TYPE":1002,"ICON":"icon_cash"},
  "POTION":{"TYPE":2001,"ICON":"icon_potion"}}})";
constexpr const char* kTombs = R"({"TOMB":{"TOMB_1":{"GROUP":1,"RANK":1,"BACK_GROUND_WAIT_NAME":"tomb_wait_1"}}})";
// CASH_COST is the client's price, the one the screen displays. The local server charges what
// PriceLinks returns, so the two must stay equal, along with the literal 100 and 400 in the tests.
constexpr const char* kOffLine = R"({"OFF_LINE_PUBLIC":[{"TYPE":"TIME_PER_STAGE","DATA_TYPE":"INT","VALUE":"30"},
  {"TYPE":"CASH_COST","DATA_TYPE":"INT","VALUE":"100"}]})";
// Two hours, three minutes and five seconds away.
constexpr const char* kPush = R"({"SERVER_INT_DATA_1":5,"SERVER_INT_DATA_2":9,"SERVER_DOUBLE_DATA_1":7385,
  "ARRAY_DATA_1":[{"TYPE":3,"TKEY":"POTION","COUNT":"4"},{"TYPE":12,"TKEY":"TOMB_1","COUNT":"1"},
                  {"TYPE":99,"TKEY":"WHATEVER","COUNT":"7"},5,{"TYPE":3,"TKEY":"NO_SUCH_ITEM","COUNT":"2"}]})";

// The offline table's price as the game's wiring hands it to the local game server.
class PriceLinks : public IServerLifecycleLinks {
 public:
  // A fixed number, not a lookup in kOffLine: a paid claim takes the server's 500 cash down to
  // 400.
  int32_t GetOffLineCashCost() const override { return 100; }
};

// Two separate cash balances are in play. Cash() sets the client's copy, which decides whether the
// pay button is usable; StoredCash() reads the server's copy, which a claim is really paid from.
// Tests set the client balance before Open(), because the screen takes its state in Refresh(), and
// then advance time with Frames().
class ComebackTest : public DataFixture {
 protected:
  // Tables and bundles are registered before the Instance() calls further down, and the server's
  // store is filled last, once the network mode is VIRTUAL and there is a local server to ask for
  // its database.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    UI_ComeBack_Main::RegisterTemplate();
    LoadTables({{VornaString::ITEM_TEMPLATE, kItems},
                {VornaString::TOMB_TEMPLATE, kTombs},
                {VornaString::OFF_LINE_PUBLIC, kOffLine}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Registers a template for each UI type that has a name, so that the screen, the message box
    // and the gold popup can all be made by type. Value 0 and the COUNT marker are left out, and
    // values with an empty name are skipped.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    for (const char* szIcon : {"icon_potion", "tomb_wait_1"}) listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    OffLineManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);

    auto pAds = std::make_unique<services::LocalRewardedAds>();
    // The raw pointer has to be taken before the move, which hands ownership to Services. It stays
    // usable only while that service remains registered.
    m_pAds = pAds.get();
    // One second is 20 ticks at the default 0.05 s of Frames(). The frame counts in the video
    // tests rest on this.
    m_pAds->SetShowSeconds(1);
    platform::Services::SetRewardedAds(std::move(pAds));
    ServerLifecycleLinks::Register(std::make_unique<PriceLinks>());
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pStore = ClientNetworkManager::Instance()->VIRTUAL_SERVER()->DATABASE();
    if (!m_pStore->GetManager<ItemInstanceManager>()) m_pStore->MakeManager(eInstanceManagerUseTarget::SERVER);
    // The last offline computation paid 1234 gold; the server's copy of the player holds 500 cash.
    m_pStore->LAST_OFFLINE_GOLD(1234);
    // IncreaseItem adds rather than sets, so the 500 the tests count on assumes the store begins
    // without CASH.
    m_pStore->GetManager<ItemInstanceManager>()->IncreaseItem("CASH", 500);
    Frames(3);
  }
  double StoredCash() const {
    return m_pStore->GetManager<ItemInstanceManager>()->GetItemCount(eItemType::ITEM_TYPE_CASH);
  }

  // Sets an exact client balance. Overwriting COUNT matters when a test calls this repeatedly:
  // adding 99, 100 and 250 in turn would give 99, 199 and 449. Adding is used only when the player
  // has no CASH entry yet, where it starts from nothing.
  static void Cash(double dCount) {
    ItemInstanceManager* pItems = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
    if (ItemInstanceData* pCash = pItems->GetItem(std::string_view("CASH"))) {
      pCash->COUNT(dCount);
    } else {
      pItems->IncreaseItem("CASH", dCount);
    }
  }
  // The screen as the game manager opens it for an offline push.
  UI_ComeBack_Main* Open(const char* szPush = kPush) {
    UI_ComeBack_Main* pScreen = nullptr;
    // The callback writes to the local pScreen, which is read right after the call, so this relies
    // on MakeUI running it before returning. If it has not run, Open() returns null.
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Comeback,
        [&](eUIType, eUIType, GameObject* pMade) { pScreen = pMade->GetComponent<UI_ComeBack_Main>(); }, false);
    if (!pScreen) return nullptr;
    // The push data goes in before Refresh(), which fills the labels and cells from it.
    pScreen->OFFLINE_PROCESS_INFO(OffLineProcessInfo::Parse(json::Parse(szPush).m_Node));
    pScreen->Refresh();
    // Kept as a handle because the tests ask whether the screen still exists after it closes; the
    // raw pointer must not be used by then.
    m_hScreen = pScreen->SelfObject();
    return pScreen;
  }
  // Returns false when the screen is gone, the child is not found or the event system does not
  // deliver the click. Text() has no such checks and needs a live screen with that label.
  bool Click(const char* szName) const {
    GameObject* pScreen = m_hScreen.Get();
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, szName) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  std::string Text(const char* szLabel) const { return ui::FindWidget<ui::Label>(*m_hScreen.Get(), szLabel)->Text(); }
  // Null means the UI is not open: either the manager has no entry for the type, or the entry's
  // object is no longer alive.
  GameObject* Made(eUIType eType) const {
    stUIStatus status;
    GameObject* pObject = m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pObject) ? pObject : nullptr;
  }
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }

  UIManager* m_pUI = nullptr;
  services::LocalRewardedAds* m_pAds = nullptr;
  BaseDataBase* m_pStore = nullptr;
  engine::Handle<GameObject> m_hScreen;
};

TEST_F(ComebackTest, TheScreenShowsTheStagesTheTimeAwayAndOneCellPerReward) {
  UI_ComeBack_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(UI_ComeBack_Main::kPrevStageLabel), "5");
  EXPECT_EQ(Text(UI_ComeBack_Main::kNextStageLabel), "9");
  // The expected text comes from the same converter, so this checks that the pushed seconds reach
  // the label, not how the format looks.
  EXPECT_EQ(Text(UI_ComeBack_Main::kOffLineTimeLabel), VornaGlobal::ConvertVornaTime(7385.0, 4));

  // Items show their icon, tombs their waiting image; any other kind, or an unknown item, shows
  // no icon but keeps its count. The entry that is no reward makes no cell.
  const auto& listCell = pScreen->GRID_ITEMS();
  // Five array entries, of which the bare 5 is dropped; the other four keep their push order.
  ASSERT_EQ(listCell.size(), 4u);
  const std::vector<std::pair<const char*, const char*>> listExpected = {
      {"icon_potion", "x4"}, {"tomb_wait_1", "x1"}, {nullptr, "x7"}, {nullptr, "x2"}};
  for (size_t n = 0; n < listCell.size(); ++n) {
    SCOPED_TRACE(n);
    const UI_Reward_Wealth_GridItem* pCell = listCell[n].Get();
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->m_ItemCountLabel->Text(), listExpected[n].second);
    const ui::Image* pIcon = pCell->m_ItemIcon.Get();
    if (listExpected[n].first) {
      ASSERT_TRUE(pIcon->GetSprite());
      EXPECT_EQ(pIcon->GetSprite()->m_strName, listExpected[n].first);
      EXPECT_TRUE(pIcon->GetGameObject()->ActiveSelf());
    } else {
      // A missing icon is recognised by its inactive object, not by an empty sprite.
      EXPECT_FALSE(pIcon->GetGameObject()->ActiveSelf());
    }
  }

  // A push without rewards: the labels, an empty container.
  m_pUI->DestroyUI(pScreen->SelfObject());
  Frames(1);
  pScreen = Open(R"({"SERVER_INT_DATA_1":1,"SERVER_INT_DATA_2":2,"SERVER_DOUBLE_DATA_1":60})");
  EXPECT_EQ(Text(UI_ComeBack_Main::kNextStageLabel), "2");
  EXPECT_TRUE(pScreen->GRID_ITEMS().empty());
  // Checks the container itself as well as the list, so a cell object left behind without a list
  // entry would show up.
  EXPECT_TRUE(pScreen->m_gridLayoutTransform->GetTransform()->Children().empty());
}

TEST_F(ComebackTest, ThePayButtonIsUsableFromExactlyThePrice) {
  // 99 and 100 sit on either side of the price, which pins the comparison to "at least" rather
  // than "more than".
  for (const auto& [dCash, bEnough] : std::vector<std::pair<double, bool>>{{99, false}, {100, true}, {250, true}}) {
    SCOPED_TRACE(dCash);
    Cash(dCash);
    UI_ComeBack_Main* pScreen = Open();
    EXPECT_EQ(Text(UI_ComeBack_Main::kPriceLabel), "100");
    EXPECT_EQ(pScreen->m_TripleRequireItemCountLabel->GetColor(),
              bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    EXPECT_EQ(pScreen->m_TripleButton->Interactable(), bEnough);
    m_pUI->DestroyUI(pScreen->SelfObject());
    Frames(1);
  }
}

TEST_F(ComebackTest, AWatchedVideoClaimsOnceAndTheGoldPopupShowsTheGrantedGold) {
  UI_ComeBack_Main* pScreen = Open();
  ASSERT_TRUE(Click(UI_ComeBack_Main::kADSButton));
  // The click is still delivered, so it returns true; the repeat is stopped behind the button,
  // which is why the show count is what proves it.
  EXPECT_TRUE(Click(UI_ComeBack_Main::kADSButton));
  EXPECT_EQ(m_pAds->ShowCount(), 1) << "a second press while the video runs shows nothing";
  EXPECT_TRUE(pScreen->ADS_TOUCH());
  // Ten ticks are 0.5 s, half of the video. The 15 that follow bring it to 1.25 s, past the end.
  Frames(10);
  EXPECT_TRUE(m_hScreen) << "still watching";
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1234);
  Frames(15);
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 0) << "claimed and forgotten";
  EXPECT_DOUBLE_EQ(StoredCash(), 500) << "the video claim is free";

  EXPECT_FALSE(m_hScreen) << "every answer closes the screen";
  GameObject* pPopup = Made(eUIType::Pf_Ui_Comeback_Succeess_Popup);
  ASSERT_NE(pPopup, nullptr);
  auto* pGold = pPopup->GetComponent<UI_Comeback_Gold_Main>();
  // The popup holds the granted amount itself, since the server's figure is already 0 here.
  EXPECT_DOUBLE_EQ(pGold->GOLD(), 1234);
  EXPECT_EQ(pGold->m_GoldLabel->Text(), VornaGlobal::ConvertVornaNumber(1234, 0));
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pPopup, UI_Comeback_Gold_Main::kCloseButton)));
  Frames(1);
  EXPECT_EQ(Made(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);

  // The server forgot the amount: a second claim is refused and closes silently.
  Open();
  ASSERT_TRUE(Click(UI_ComeBack_Main::kADSButton));
  Frames(25);
  EXPECT_FALSE(m_hScreen);
  EXPECT_EQ(Made(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
}

TEST_F(ComebackTest, AnUnfinishedVideoSendsNothingAndTheButtonWorksAgain) {
  for (const auto eOutcome :
       {services::LocalRewardedAds::eOutcome::Cancel, services::LocalRewardedAds::eOutcome::Fail}) {
    m_pAds->SetOutcome(eOutcome);
    UI_ComeBack_Main* pScreen = Open();
    // The count runs on across both outcomes, so each pass measures from its own starting value.
    const int nShown = m_pAds->ShowCount();
    ASSERT_TRUE(Click(UI_ComeBack_Main::kADSButton));
    Frames(30);
    EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1234) << "nothing was sent";
    EXPECT_FALSE(pScreen->ADS_TOUCH());
    EXPECT_TRUE(m_hScreen) << "the screen stays";
    Click(UI_ComeBack_Main::kADSButton);
    EXPECT_EQ(m_pAds->ShowCount(), nShown + 2);
    // Lets the second video finish before its screen is destroyed.
    Frames(30);
    m_pUI->DestroyUI(pScreen->SelfObject());
    Frames(1);
  }
}

TEST_F(ComebackTest, PayingAsksFirstThenSendsOneFrameAfterTheConfirmation) {
  // The client needs at least 100 here or the pay button would not be usable.
  Cash(500);
  Open();
  ASSERT_TRUE(Click(UI_ComeBack_Main::kTripleButton));
  // The request is queued at once, while the box itself is looked up only after a few frames.
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().front().TITLE, "STRING_MSG_TITLE_BUY");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().front().DESC, "STRING_MSG_DESC_WANT_TO_BUY");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().front().MESSAGE_BOX_TYPE, eMessageBoxType::OK_CANCEL);
  Frames(6);
  GameObject* pBox = Made(eUIType::Pf_Ui_MessageBox);
  ASSERT_NE(pBox, nullptr);

  // Cancel sends nothing.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pBox, UI_MessageBox_Main::kCancelButton)));
  Frames(6);
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1234);
  ASSERT_TRUE(m_hScreen);

  ASSERT_TRUE(Click(UI_ComeBack_Main::kTripleButton));
  Frames(6);
  pBox = Made(eUIType::Pf_Ui_MessageBox);
  ASSERT_NE(pBox, nullptr);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pBox, UI_MessageBox_Main::kSubmitButton)));
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1234) << "not in the frame of the press";
  Frames(1);
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 0);
  EXPECT_DOUBLE_EQ(StoredCash(), 400) << "paid the price";
  EXPECT_FALSE(m_hScreen);
  EXPECT_NE(Made(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);
}

TEST_F(ComebackTest, APriceThePlayerCannotPayClosesTheScreenWithoutAPopup) {
  // Leaves the server with 50, below the price of 100, so the refusal has to come from the server
  // after the client has let the press through.
  m_pStore->GetManager<ItemInstanceManager>()->DecreaseItemCount(eItemType::ITEM_TYPE_CASH, 450);
  Cash(500);  // the client's copy says enough; the server's does not
  Open();
  ASSERT_TRUE(Click(UI_ComeBack_Main::kTripleButton));
  Frames(6);
  GameObject* pBox = Made(eUIType::Pf_Ui_MessageBox);
  ASSERT_NE(pBox, nullptr);
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pBox, UI_MessageBox_Main::kSubmitButton)));
  Frames(2);
  EXPECT_FALSE(m_hScreen);
  EXPECT_EQ(Made(eUIType::Pf_Ui_Comeback_Succeess_Popup), nullptr);
  EXPECT_DOUBLE_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1234) << "not granted";
}

}  // namespace
