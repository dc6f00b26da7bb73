/*
 * Runs the bar at the top of the screens on a real UI manager, with in-memory tables and a fake in
 * place of the shop tabs, the battle camera and the packet listener. A test gives the user's items
 * a count, makes the bar, then fills a counter by hand or opens a screen that names a row of the
 * contents table. It then reads the bar's labels, the manager's screens, stack and message boxes,
 * and what the fake recorded. Countdowns depend on a fixed server time set at the end of the setup
 * and move on as frames are ticked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/InfoManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/missions/UI_Advice_Main.h"

namespace {

using engine::GameObject;

// The item kinds of the bar's counters: cash is shown whole and grouped, the others in the big
// number form.
constexpr const char* kTopBarItems = R"({"S": {"GOLD": {"TYPE": 1001, "ICON": "Icon_Gold"},
                                         "CASH": {"TYPE": 1002, "ICON": "Icon_Cash"},
                                         "TICKET": {"TYPE": 1003, "ICON": "Icon_Ticket"}}})";
// DEFAULT is the row in use while no screen names another. Only ALTAR has BACK_MODE, so it alone
// switches the bar to contents mode, while SHOP just puts cash before gold. DEFAULT's first slot
// is the only one with a button event.
constexpr const char* kTopContents = R"({"S": [
  {"CONTENTS_TYPE": "DEFAULT", "WEALTH_ITEM_TKEY_1": "GOLD", "WEALTH_ITEM_TKEY_2": "CASH",
   "WEALTH_BUTTON_EVENT_1": "SHOP_TAB_GOLD"},
  {"CONTENTS_TYPE": "ALTAR", "BACK_MODE": 1, "TITLE_NAME": "STRING_ALTAR", "ICON": "Icon_Gold",
   "WEALTH_ITEM_TKEY_1": "TICKET"},
  {"CONTENTS_TYPE": "SHOP", "WEALTH_ITEM_TKEY_1": "CASH", "WEALTH_ITEM_TKEY_2": "GOLD"}]})";
// The setup makes this the user's own ID, so that Stack() finds the item manager through
// GetSelf().
constexpr int64_t kTopBarSelfUserID = 7;

// What the bar reaches of the screens and subsystems that are not there yet.
class TopBarFakeLinks : public ITopBarLinks {
 public:
  // Calls are recorded in order with the kind of shop in front, so a test can tell which of the
  // two shops got the tab and that there was only one call.
  void SetNormalShopTab(GameObject&, int32_t nTab) override { m_listTabs.push_back({"normal", nTab}); }
  void SetMaterialShopTab(GameObject&, int32_t nTab) override { m_listTabs.push_back({"material", nTab}); }
  void SetBattleCameraEnabled(bool bOn) override { m_nCamera = bOn ? 1 : 0; }
  // One listener is kept and its owner is ignored: adding replaces the one before, and removing
  // clears it whoever asks. That is enough for a single bar.
  void AddPacketCompleteListener(const void*, std::function<void()> fn) override { m_fnPacket = std::move(fn); }
  void RemovePacketCompleteListener(const void*) override { m_fnPacket = nullptr; }

  std::vector<std::pair<std::string, int32_t>> m_listTabs;
  // -1 until the bar first sets the camera, then 1 for on and 0 for off, so a bar that never calls
  // differs from one that turns the camera off.
  int m_nCamera = -1;
  std::function<void()> m_fnPacket;
};

// Shares one user, one set of tables and one fake among its helpers. Stack() and Charge() prepare
// the data, MakeBar() and OpenContents() make the screens, and Counter() and CountText() look
// inside the bar.
class TopBarTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    auto pLinks = std::make_unique<TopBarFakeLinks>();
    // The raw pointer is taken before the move, because ownership then passes to TopBarLinks. It
    // is good only while that fake stays registered.
    m_pLinks = pLinks.get();
    TopBarLinks::Register(std::move(pLinks));
    UI_Top_Wealth_EventHandler::RegisterTemplate();
    LoadTables({{VornaString::ITEM_TEMPLATE, kTopBarItems}, {VornaString::UI_TOP_CONTENTS, kTopContents}});
    ItemTemplateManager::Instance();
    InfoManager::Instance();
    ItemChargeManager::Instance();
    UserManager::Instance()->SELF_USER_ID(kTopBarSelfUserID);

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Adds a template for each named screen type from 1 upwards and skips those without a name, so
    // whatever screen the bar opens can be made without listing it here.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"Icon_Gold", assets::eAssetType::Sprite, 0, 64, 32}});
    m_pUI = UIManager::Instance();
    Frames(3);
    // Set after the warm-up frames, so a test starts exactly at m_lNow and the countdown texts can
    // be worked out to the second.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
  }

  // The recharge rule of that item, replacing every earlier rule.
  static void Charge(const std::string& strKey, int32_t nType, int64_t lMinutes, double dMax) {
    // The key is pasted into the JSON as it is, so it must contain no quotes. std::to_string
    // writes the maximum 5 as 5.000000, which is still a valid JSON number. In these tests type 0
    // refills at an interval in minutes and type 1 once a day.
    ItemChargeManager::Instance()->_LoadItemCharge(
        R"({"S": [{"ITEM_TKEY": ")" + strKey + R"(", "CHARGE_TYPE": )" + std::to_string(nType) +
        R"(, "CHARGE_TIME": )" + std::to_string(lMinutes) + R"(, "MAX_COUNT": )" + std::to_string(dMax) + "}]}");
  }
  // The own user's stack of that item.
  static ItemInstanceData* Stack(const std::string& strKey, double dCount, int64_t lLastCharge = 0) {
    // The first call creates the stack through IncreaseItem; the count is then set outright, so a
    // later call replaces the amount and doesn't add to it. The last refill is also overwritten,
    // with 0 unless one is given. The returned pointer lets a test change the same stack later.
    ItemInstanceManager* pItems = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
    ItemInstanceData* pItem = pItems->GetItem(std::string_view(strKey));
    if (!pItem) {
      EXPECT_TRUE(pItems->IncreaseItem(strKey, dCount));
      pItem = pItems->GetItem(std::string_view(strKey));
    }
    pItem->COUNT(dCount);
    pItem->LAST_CHARGE_TICKS(lLastCharge);
    return pItem;
  }

  // With the default frame of 0.1 s, ten frames make one second of countdown.
  void Frames(int nCount, double dFrame = 0.1) {
    for (int n = 0; n < nCount; ++n) world.Tick(dFrame);
  }

  UI_Top_Wealth_EventHandler* MakeBar() {
    m_pUI->MakePreLoadUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Top_Wealth, nullptr, false);
    return UI_Top_Wealth_EventHandler::Instance();
  }
  static UI_Top_Wealth_Data* Counter(UI_Top_Wealth_EventHandler* pBar, int nIndex) {
    return pBar->m_arrWealthData[static_cast<size_t>(nIndex)].Get();
  }
  static std::string CountText(UI_Top_Wealth_EventHandler* pBar, int nIndex) {
    return Counter(pBar, nIndex)->m_CountLabel->Text();
  }
  // pLayer is written only when the screen is loaded; otherwise it keeps the value the caller gave
  // it.
  bool Made(eUIType uiType, eUIType* pLayer = nullptr) const {
    stUIStatus status;
    if (!m_pUI->GetLoadUI(uiType, status)) return false;
    if (pLayer) *pLayer = status.PriorityUI;
    return true;
  }
  // A contents screen on layer 1 that names its top-bar row.
  GameObject* OpenContents(eUIType uiType, const char* szContents) {
    GameObject* pScreen = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, uiType, [&](eUIType, eUIType, GameObject* p) { pScreen = p; }, false);
    // The screen is switched off while the component is added and named, then on again. The
    // component thus becomes active with its contents type already set; on an active screen it
    // could ask the bar for a row before it had a name.
    pScreen->SetActive(false);
    pScreen->AddComponent<UI_TopMenu_ExitRequest>()->CONTENTS_TYPE(szContents);
    pScreen->SetActive(true);
    return pScreen;
  }

  UIManager* m_pUI = nullptr;
  TopBarFakeLinks* m_pLinks = nullptr;
  // Half past ten at night leaves 90 minutes to midnight, the basis of the daily refill's text.
  int64_t m_lNow = DateTime::FromDate(2026, 3, 1, 22, 30, 0).Ticks();
};

TEST_F(TopBarTest, CountersShowWholeCashGroupedAndOtherItemsInTheBigNumberForm) {
  struct stCase {
    const char* m_szKey;
    double m_dCount;
    const char* m_szText;
  };
  // Cash halves go to the even neighbour: 2.5 shows 2 but 3.5 shows 4. Gold of 1234567 is 1.234567
  // million and shows as 1.235b, with three decimals, while 12.7 is below the first letter and is
  // rounded to 13.
  const std::vector<stCase> listCases = {
      {"CASH", 12345, "12,345"}, {"CASH", 2.5, "2"},          {"CASH", 3.5, "4"},
      {"CASH", 999, "999"},      {"GOLD", 1234567, "1.235b"}, {"GOLD", 12.7, "13"},
  };
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  ASSERT_NE(pBar, nullptr);
  for (const stCase& c : listCases) {
    Stack(c.m_szKey, c.m_dCount);
    pBar->SetWealth(c.m_szKey, "", 2);
    EXPECT_EQ(CountText(pBar, 2), c.m_szText) << c.m_szKey << " " << c.m_dCount;
  }
}

TEST_F(TopBarTest, ARechargingItemShowsItsMaximumAndCountsDownToTheNextRefill) {
  // The interval is 10 minutes and the maximum 5, so a stack of 3 is shown as "3/5" and its
  // countdown runs.
  Charge("TICKET", 0, 10, 5);
  // Refilled 4 min ago: the next refill is in 6 min.
  ItemInstanceData* pTicket = Stack("TICKET", 3, m_lNow - 4 * DateTime::kTicksPerMinute);
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  pBar->SetWealth("TICKET", "", 0);
  UI_Top_Wealth_Data* pCounter = Counter(pBar, 0);
  EXPECT_EQ(CountText(pBar, 0), "3/5");
  ASSERT_TRUE(pCounter->m_restTimeObject->ActiveSelf());
  // Without a string table the unit letters are empty.
  EXPECT_EQ(pCounter->m_restTimeLabel->Text(), "6 ");
  // One second later 6:00 has become 5:59 and the seconds appear; at exactly six minutes they were
  // left out. The spaces are what remains around the empty unit letters.
  Frames(10);
  EXPECT_EQ(pCounter->m_restTimeLabel->Text(), "5 59");

  // Topped up: the countdown hides at its next round.
  pTicket->COUNT(5);
  // Changing the count doesn't reach the label's object by itself. The running countdown notices
  // the full stack on its next round, so a second is allowed to pass.
  Frames(10);
  EXPECT_FALSE(pCounter->m_restTimeObject->ActiveSelf());

  // A daily refill counts down to the server clock's next midnight.
  Charge("TICKET", 1, 10, 5);
  // The count drops below the maximum again so that there is something to refill. About two
  // seconds have been ticked since the start, so 90 minutes has become 1 h 29 min 58 s, shown as
  // hours and minutes without the seconds.
  pTicket->COUNT(4);
  pBar->SetWealth("TICKET", "", 0);
  EXPECT_EQ(pCounter->m_restTimeLabel->Text(), "1 29 ");

  // Another item in the slot ends the countdown: the label is left alone from then on.
  pBar->SetWealth("GOLD", "", 0);
  // The text is a marker: a countdown still running for the old item would overwrite it within the
  // two seconds ticked next.
  pCounter->m_restTimeLabel->SetText("untouched");
  Frames(20);
  EXPECT_EQ(pCounter->m_restTimeLabel->Text(), "untouched");
}

TEST_F(TopBarTest, OutOfRangeRechargeValuesCountDownWithoutOverflowing) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // One row holds the refill interval, the last refill in ticks and whether a countdown text is
  // expected.
  struct stCase {
    int64_t m_lChargeMinutes;
    int64_t m_lLastCharge;
    bool m_bCounting;
  };
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  // Turning kMax minutes into ticks, or adding an hour to a refill at kMax, goes past the largest
  // int64_t; both must count as far in the future and show a text. The two kMin rows lie far in
  // the past, where subtracting the present goes past the smallest value; the refill is overdue
  // and the text must be empty.
  for (const stCase& c :
       {stCase{kMax, m_lNow, true}, stCase{60, kMax, true}, stCase{-kMax, kMin, false}, stCase{60, kMin, false}}) {
    Charge("TICKET", 0, c.m_lChargeMinutes, 5);
    Stack("TICKET", 3, c.m_lLastCharge);
    pBar->SetWealth("TICKET", "", 0);
    // Only an empty or filled label is checked, not the exact time. All rows use the same slot, so
    // the third one must also clear the text that the second left there.
    EXPECT_EQ(Counter(pBar, 0)->m_restTimeLabel->Text().empty(), !c.m_bCounting)
        << c.m_lChargeMinutes << " " << c.m_lLastCharge;
  }
}

TEST_F(TopBarTest, RowsSetTheCountersAndOnlyBackModeRowsSwitchToContentsMode) {
  Stack("GOLD", 5);
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  // DEFAULT applies from the start: normal mode with the camera on, gold with its shop button in
  // slot 0, cash without a button in slot 1, and slot 2 hidden because the row names no third
  // item. Gold has no refill rule, so its count stands alone as "5".
  EXPECT_FALSE(pBar->IS_CONTENTS_MODE());
  EXPECT_EQ(m_pLinks->m_nCamera, 1);
  EXPECT_EQ(CountText(pBar, 0), "5");
  EXPECT_TRUE(Counter(pBar, 0)->m_EventButtonObject->ActiveSelf());
  EXPECT_FALSE(Counter(pBar, 1)->m_EventButtonObject->ActiveSelf());
  EXPECT_FALSE(Counter(pBar, 2)->GetGameObject()->ActiveSelf());

  // SHOP has no BACK_MODE, so the account part stays visible and only the items change: slot 0
  // goes from gold to cash.
  OpenContents(eUIType::Pf_Ui_Shop, "SHOP");
  EXPECT_FALSE(pBar->IS_CONTENTS_MODE());
  EXPECT_TRUE(pBar->m_AccountHandler->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Counter(pBar, 0)->TARGET_ITEM_TEMPLATE()->KEY(), "CASH");

  // BACK_MODE turns the camera off and replaces the account part with the screen's title. No
  // string table is loaded, so the title shows its key.
  OpenContents(eUIType::Pf_Ui_Altar, "ALTAR");
  EXPECT_TRUE(pBar->IS_CONTENTS_MODE());
  EXPECT_EQ(m_pLinks->m_nCamera, 0);
  EXPECT_FALSE(pBar->m_AccountHandler->GetGameObject()->ActiveSelf());
  EXPECT_EQ(pBar->m_RightContentsMenuHandler->m_ContentsNameLabel->Text(), "STRING_ALTAR");
  EXPECT_EQ(Counter(pBar, 0)->TARGET_ITEM_TEMPLATE()->KEY(), "TICKET");
  // The second slot's key is empty: hidden, and its item forgotten.
  EXPECT_FALSE(Counter(pBar, 1)->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Counter(pBar, 1)->TARGET_ITEM_TEMPLATE(), nullptr);

  // Every applied answer refreshes the counters.
  Stack("TICKET", 42);
  // The bar must have registered its listener by now. The new stack of 42 is in the data only, and
  // calling the listener as a packet answer would makes the counter read it.
  ASSERT_TRUE(m_pLinks->m_fnPacket);
  m_pLinks->m_fnPacket();
  EXPECT_EQ(CountText(pBar, 0), "42");
}

TEST_F(TopBarTest, ExitClosesOneScreenAndReturnsToNormalModeOnlyWhenTheStackIsEmpty) {
  GameObject* pRoot = nullptr;
  // The stage is made with true as the last argument, unlike the contents screens. It isn't
  // counted in the stack of 2, but is hidden while that stack holds a screen.
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Stage, [&](eUIType, eUIType, GameObject* p) { pRoot = p; }, true);
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  OpenContents(eUIType::Pf_Ui_Altar, "ALTAR");
  // Both screens name the ALTAR row, the second one on a shop screen: the bar goes by the contents
  // type and not by the kind of screen. Each thus wants contents mode.
  OpenContents(eUIType::Pf_Ui_Shop, "ALTAR");
  ASSERT_EQ(m_pUI->GetStackCount(), 2);
  EXPECT_FALSE(pRoot->ActiveSelf());
  auto* pExit = ui::FindWidget<ui::Button>(*pBar->GetGameObject(), "RightContents/Btn_Exit");
  ASSERT_NE(pExit, nullptr);

  // The first press closes only the upper screen. One is left on the stack, so the mode, the dark
  // camera and the hidden stage must not change yet.
  ASSERT_TRUE(pExit->Click());
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
  EXPECT_TRUE(pBar->IS_CONTENTS_MODE());
  EXPECT_EQ(m_pLinks->m_nCamera, 0);
  EXPECT_FALSE(pRoot->ActiveSelf());

  // The last screen goes, the stack is empty, and the mode, camera, account part and stage all
  // come back together.
  ASSERT_TRUE(pExit->Click());
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
  EXPECT_FALSE(pBar->IS_CONTENTS_MODE());
  EXPECT_EQ(m_pLinks->m_nCamera, 1);
  EXPECT_TRUE(pRoot->ActiveSelf());
  EXPECT_TRUE(pBar->m_AccountHandler->GetGameObject()->ActiveSelf());
}

TEST_F(TopBarTest, ShopButtonOpensTheShopOfItsTabOrNothingForOtherNames) {
  struct stCase {
    const char* m_szEvent;
    eUIType m_Screen;
    eUIType m_Layer;
    const char* m_szShop;
    int32_t m_nTab;
  };
  // The event name decides the shop, its layer and the tab number: SHOP_TAB_CHALICE, for example,
  // opens the material shop on layer 1 at tab 6. Names are matched exactly, so the lower-case one
  // opens nothing, and neither does SHOP_TAB_EVENT in spite of its prefix.
  const std::vector<stCase> listCases = {
      {"SHOP_TAB_CHALICE", eUIType::Pf_Ui_Material_Shop, eUIType::Pf_Ui_Priority_1, "material", 6},
      {"SHOP_TAB_CRYSTAL", eUIType::Pf_Ui_Material_Shop, eUIType::Pf_Ui_Priority_1, "material", 3},
      {"SHOP_TAB_CASH", eUIType::Pf_Ui_Normal_Shop, eUIType::Pf_Ui_Priority_2, "normal", 2},
      {"shop_tab_chalice", eUIType::None, eUIType::None, "", 0},
      {"SHOP_TAB_EVENT", eUIType::None, eUIType::None, "", 0},
  };
  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  for (const stCase& c : listCases) {
    SCOPED_TRACE(c.m_szEvent);
    // The fake's list carries over from one row to the next, so it is emptied to let the size
    // check count this row's call alone.
    m_pLinks->m_listTabs.clear();
    pBar->SetWealth("GOLD", c.m_szEvent, 0);
    ASSERT_TRUE(Counter(pBar, 0)->m_EventButton->Click());
    if (c.m_Screen == eUIType::None) {
      EXPECT_FALSE(Made(eUIType::Pf_Ui_Material_Shop));
      EXPECT_FALSE(Made(eUIType::Pf_Ui_Normal_Shop));
      EXPECT_TRUE(m_pLinks->m_listTabs.empty());
      continue;
    }
    eUIType layer = eUIType::None;
    ASSERT_TRUE(Made(c.m_Screen, &layer));
    EXPECT_EQ(layer, c.m_Layer);
    ASSERT_EQ(m_pLinks->m_listTabs.size(), 1u);
    EXPECT_EQ(m_pLinks->m_listTabs[0].first, c.m_szShop);
    EXPECT_EQ(m_pLinks->m_listTabs[0].second, c.m_nTab);
    // The shop is removed before the next row, since the rows that open nothing check that neither
    // shop is loaded.
    m_pUI->DestroyUI(c.m_Screen);
  }
  // An unknown name is ignored silently: no message box was queued by any of the rows.
  EXPECT_TRUE(m_pUI->MESSAGE_BOX_DATA().empty());
}

TEST_F(TopBarTest, AClosedShopShowsItsHintInsteadOfTheShop) {
  // Reports one mission as unfinished and the rest as done, so the shop's condition is the only
  // thing that can close it.
  struct stStageTenMissing : IContentsConditionSource {
    bool IsMissionConditionComplete(const std::string& strKey, double, const UserData&) const override {
      return strKey != "MISSION_STAGE_10";
    }
  };
  ContentsConditionSource::Register(std::make_unique<stStageTenMissing>());
  ContentsConditionManager::Instance()->_LoadContentsCondition(
      R"({"Sheet":[{"CONDITION_TYPE":"SHOP","MISSION_CONDITION_KEY":"MISSION_STAGE_10","HINT":"STRING_HINT_SHOP"}]})");

  UI_Top_Wealth_EventHandler* pBar = MakeBar();
  pBar->SetWealth("GOLD", "SHOP_TAB_GOLD", 0);
  // SHOP_TAB_GOLD would open the normal shop, but the SHOP condition depends on the unfinished
  // mission. The press must queue one OK box with the hint on layer 2 instead. Title and text are
  // string keys, as no string table is loaded.
  ASSERT_TRUE(Counter(pBar, 0)->m_EventButton->Click());
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Normal_Shop));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  const UIManager::stMessageBoxData& box = m_pUI->MESSAGE_BOX_DATA().front();
  EXPECT_EQ(box.TITLE, "STRING_SHOP");
  EXPECT_EQ(box.DESC, "STRING_HINT_SHOP");
  EXPECT_EQ(box.MESSAGE_BOX_TYPE, eMessageBoxType::OK);
  EXPECT_EQ(box.PRIORITY, eUIType::Pf_Ui_Priority_2);
}

TEST_F(TopBarTest, HelpOpensTheTipsAndOnlyDeveloperBuildsOfferTheDeveloperPanel) {
  UI_Advice_Main::RegisterTemplate();
  LoadTables({{"ADVICE_TEMPLATE", R"({"ADVICE_TEMPLATE":[{"TAB_TYPE":0,"ADVICE_TKEY":"GOLD"},
      {"TAB_TYPE":1,"ADVICE_TKEY":"LEVEL"}]})"}});
  // DEVELOPER_PANEL() returns a reference to a setting shared by the whole program. The value is
  // kept here and put back at the end so that later tests see it as it was.
  const bool bBuilt = UI_Top_Wealth_EventHandler::DEVELOPER_PANEL();
  for (const bool bDeveloper : {false, true}) {
    SCOPED_TRACE(bDeveloper);
    UI_Top_Wealth_EventHandler::DEVELOPER_PANEL() = bDeveloper;
    UI_Top_Wealth_EventHandler* pBar = MakeBar();
    // The manager counts help presses across bars, so the count starts again at 0 in both rounds;
    // otherwise the third press would not be the one that opens the panel.
    m_pUI->m_HelpClicks = 0;
    std::vector<bool> listPanel;
    for (int n = 0; n < 3; ++n) {
      pBar->OnClickHelp();
      Frames(1);
      listPanel.push_back(Made(eUIType::Pf_Ui_Debug));
      stUIStatus status;
      // The third press of a developer build opens the panel in place of the tips, so the screen
      // to inspect depends on which one was made. Both can be read as UI_AdviceScreen.
      ASSERT_TRUE(m_pUI->GetLoadUI(listPanel.back() ? eUIType::Pf_Ui_Debug : eUIType::Pf_Ui_Advice, status));
      auto* pScreen = status.UI_OBJECT.Get()->GetComponent<UI_AdviceScreen>();
      ASSERT_NE(pScreen, nullptr);
      EXPECT_EQ(pScreen->SELECT_TAB_INDEX(), 0);
      EXPECT_EQ(pScreen->ADVICE_FIND_KEY(), "");
      // The table has one entry for tab 0 and one for tab 1. The screen starts on tab 0, so it
      // lists a single item, and that item isn't selected.
      ASSERT_EQ(pScreen->GRID_ITEMS().size(), 1u);
      EXPECT_FALSE(pScreen->GRID_ITEMS()[0]->ADVICE_DATA().SELECT);
      // The tips are closed after the first two presses because a press does nothing while a help
      // screen is loaded. The screen of the third press is left for the checks below.
      if (n < 2) {
        m_pUI->DestroyUI(eUIType::Pf_Ui_Advice);
      }
    }
    EXPECT_EQ(listPanel, (std::vector<bool>{false, false, bDeveloper}));
    if (bDeveloper) {
      // Minimised, the panel stays loaded; the next press shows it again with what it was given.
      UI_Debug_Main* pDebug = UI_Debug_Main::Instance();
      ASSERT_NE(pDebug, nullptr);
      // Each call appends its text, a line break, a space and another line break, so two calls
      // give "sent\n \nagain\n \n". Minimising must not lose what was written.
      pDebug->WriteBefore("sent");
      pDebug->WriteBefore("again");
      pDebug->WriteAfter("answer");
      pDebug->OnClickMinimize();
      EXPECT_FALSE(pDebug->GetGameObject()->ActiveSelf());
      pBar->OnClickHelp();
      EXPECT_TRUE(pDebug->GetGameObject()->ActiveSelf());
      EXPECT_EQ(pDebug->m_BeforeLabel->Text(), "sent\n \nagain\n \n");
      EXPECT_EQ(pDebug->m_AfterLabel->Text(), "answer\n \n");
      EXPECT_FALSE(Made(eUIType::Pf_Ui_Advice)) << "a press while a help screen is loaded opens nothing";
    }
    // Which of the two is loaded depends on the round, so both are destroyed, and a frame passes
    // before the next round starts.
    m_pUI->DestroyUI(eUIType::Pf_Ui_Advice);
    m_pUI->DestroyUI(eUIType::Pf_Ui_Debug);
    Frames(1);
  }
  UI_Top_Wealth_EventHandler::DEVELOPER_PANEL() = bBuilt;
}

}  // namespace
