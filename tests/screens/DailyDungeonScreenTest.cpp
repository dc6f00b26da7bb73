// The daily-dungeon screens played by clicks against answers the test gives: the dungeon card,
// the act panel's tabs, status and buttons, the member check, the result screen's rows and ways
// on, the mop-up popup's ad offer and the entry-reset popup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/OrvelADSManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonInstanceData.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "screens/modes/UI_DailyDungeon_Run.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Dungeon 7000 has twelve acts of five sub-stages, each costing one ticket.
constexpr const char* kDungeonScreenStages = R"({"S":[
 {"EPISODE_ID":7000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":2,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":3,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":4,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":5,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":6,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":7,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":8,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":9,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":10,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":11,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":7000,"ACT_ID":12,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10},
  {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100}]})";
constexpr const char* kDungeonScreenItems = R"({"S":{"CASH":{"TYPE":1002,"ICON":"icon_cash"},
  "TICKET":{"TYPE":1007,"ICON":"icon_ticket"},"GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})";
// The limits are two entries and one reset, which costs 50 CASH. 7000 lists all of the days 0 to 6
// while 7001 lists only day 1, so the fixed date in SetUp leaves one card open and one closed.
constexpr const char* kDungeonScreenInfo = R"({
  "PUBLIC":[{"KEY":"MAX_JOIN_COUNT","VALUE":2},{"KEY":"MAX_INIT_COUNT","VALUE":1},
            {"KEY":"INIT_ITEM_TKEY","VALUE":"CASH"},{"KEY":"INIT_COST_ITEM_COUNT","VALUE":50},
            {"KEY":"VIEW_ADS_MULTIPLE","VALUE":1.5}],
  "DAILY_DUNGEON_INFO":[{"EPISODE":7000,"TITLE":"DD_GOLD","ITEM_TKEY":"GOLD","ENTER_DAY":[0,1,2,3,4,5,6]},
                        {"EPISODE":7001,"TITLE":"DD_FEED","ITEM_TKEY":"GOLD","ENTER_DAY":[1]}]})";
// Only the title of 7000 has a text here. The stage text ends in a space because the row number is
// joined right after it, as in Stage 2.
constexpr const char* kDungeonScreenStrings = R"({"STRING":[{"KEY":"DD_GOLD","ENGLISH":"Gold Dungeon"},
  {"KEY":"STRING_RANKING_STAGE","ENGLISH":"Stage "}]})";

// Runs the screens without a server: a click leaves a request pending, and the test decides the
// reply through Answer. Own, Record and Member set the player's state, which has to be done before
// a screen is made or refreshed for it to show.
class DailyDungeonScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    // The registrations come before the first use of Self(), whose managers Own, Record and Member
    // ask for by type, and before UIManager makes a screen from its template.
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterDailyDungeonRunTemplates();
    RegisterDailyDungeonMenuTemplates();
    LoadTables({{"STAGE_TEMPLATE", kDungeonScreenStages},
                {"ITEM_TEMPLATE", kDungeonScreenItems},
                {"DAILY_DUNGEON_INFO", kDungeonScreenInfo},
                {"STRING_TABLE", kDungeonScreenStrings}});
    // Builds one bundle that lists the UI types by name as templates. The loop starts at 1, stops
    // before the count marker and passes over values whose name is empty, so a new named type is
    // included without a change here.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // A Saturday: 7001 is closed.
    VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 1, 3, 12).Ticks());
    ItemTemplateManager::Instance();
    StageManager::Instance();
    DailyDungeonInfoManager::Instance();
    StringTableManager::Instance();
    ClientNetworkManager::Instance();
    OrvelADSManager::Instance();
    m_pUI = UIManager::Instance();
    // Must come before Own, which looks up the items of the current user.
    UserManager::Instance()->SELF_USER_ID(7);
    Own("TICKET", 5);
    Frames(2);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Sets the amount instead of adding to it. An existing entry has its count overwritten; a
  // missing one is created by increasing from nothing. So the 5 tickets from SetUp followed by Own
  // with 0 leave exactly 0.
  static void Own(const char* szItem, double dCount) {
    ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem))) {
      pItem->COUNT(dCount);
    } else {
      pItems->IncreaseItem(szItem, dCount);
    }
  }
  // nInit and nJoin count what has been used up, not what is left: with a limit of two, nJoin 2
  // means that no entry remains. nAct is the highest act cleared. The first call creates the
  // record and later calls overwrite it, so a test cannot use this to get back to having none.
  static void Record(int32_t nInit, int32_t nJoin, int32_t nAct) {
    auto* pDungeons = Self()->GetManager<DailyDungeonInstanceManager>();
    DailyDungeonInstanceData* pData = pDungeons->GetInstanceData(7000);
    if (!pData) pData = pDungeons->AddInstanceData(DailyDungeonInstanceManager::CreateInstanceData());
    pData->EPISODE(7000);
    pData->INIT_COUNT(nInit);
    pData->JOIN_COUNT(nJoin);
    pData->LIMIT_CLEAR_ACT(nAct);
  }
  // One character is enough to pass the member check. The team is moved into the user's manager,
  // so pTeam must not be used afterwards.
  static void Member() {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON);
    pTeam->AddCharacter(99);
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
  }
  static const StageTemplateData* Act(int32_t nAct) { return StageManager::Instance()->GetStage(7000, nAct); }
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // A waiting callback is taken as proof that a request of this type was sent; its absence shows
  // that a click sent nothing.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // The UI is handed over through a callback, so one frame is run before pMade is read. Null comes
  // back if the callback has not fired by then, which callers check with an assertion.
  GameObject* Make(eUIType eType, eUIType ePriority) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // The menu, switched to the act panel of 7000.
  UI_DailyDungeon_StageInfo* Panel() {
    // Goes in through the card, so the menu's own code opens the panel. Null is returned if the
    // menu, the click or the switch to the panel fails; m_pMenu stays set for the path helpers.
    m_pMenu = Make(eUIType::Pf_Ui_Daily_Dungeon, eUIType::Pf_Ui_Priority_1);
    if (!m_pMenu || !Click("ActInfo/Card_0/Btn_Enter")) return nullptr;
    Frames(1);
    GameObject* pPanel = ui::FindInChildren(*m_pMenu, "StageInfo");
    return pPanel && pPanel->ActiveSelf() ? pPanel->GetComponent<UI_DailyDungeon_StageInfo>() : nullptr;
  }
  bool Click(const std::string& strPath, GameObject* pRoot = nullptr) const {
    GameObject* pFrom = pRoot ? pRoot : m_pMenu;
    GameObject* pButton = pFrom ? ui::FindInChildren(*pFrom, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // A missing label gives a question mark, so a comparison fails with a readable value. Unlike
  // Click, this needs a menu or root that is not null.
  std::string Text(const std::string& strPath, GameObject* pRoot = nullptr) const {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(pRoot ? *pRoot : *m_pMenu, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
  // Looks at the object's own flag, so a part under a hidden parent can still count as shown.
  bool Shown(const std::string& strPath, GameObject* pRoot = nullptr) const {
    GameObject* pObject = ui::FindInChildren(pRoot ? *pRoot : *m_pMenu, strPath);
    return pObject && pObject->ActiveSelf();
  }
  bool On(const std::string& strPath, GameObject* pRoot = nullptr) const {
    const ui::Button* pButton = ui::FindWidget<ui::Button>(pRoot ? *pRoot : *m_pMenu, strPath);
    return pButton && pButton->Interactable();
  }
  // Acts start at 1, so 0 is free to mean that nothing is selected.
  int32_t SelectedAct(const UI_DailyDungeon_StageInfo& panel) const {
    return panel.SELECT_STAGE_TEMPLATE() ? panel.SELECT_STAGE_TEMPLATE()->ACT_ID() : 0;
  }

  UIManager* m_pUI = nullptr;
  GameObject* m_pMenu = nullptr;
};

TEST_F(DailyDungeonScreenTest, ACardShowsLevelEntriesAndTheDayItOpens) {
  m_pMenu = Make(eUIType::Pf_Ui_Daily_Dungeon, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(m_pMenu, nullptr);
  EXPECT_EQ(Text("ActInfo/Card_0/Label_Title"), "Gold Dungeon");
  EXPECT_EQ(Text("ActInfo/Card_0/Label_Level"), "Lv. 1") << "no record";
  EXPECT_EQ(Text("ActInfo/Card_0/Label_Join"), "2/2");
  EXPECT_FALSE(Shown("ActInfo/Card_0/Lock"));
  EXPECT_TRUE(On("ActInfo/Card_0/Btn_Enter"));
  EXPECT_TRUE(Shown("ActInfo/Card_1/Lock")) << "closed on Saturdays";
  EXPECT_FALSE(On("ActInfo/Card_1/Btn_Enter"));
  EXPECT_FALSE(Shown("StageInfo"));

  Record(0, 1, 7);
  // Entering the mode again makes the cards read the new record: act 7 becomes the level, and one
  // used entry of two leaves 1/2.
  m_pMenu->GetComponent<UI_DailyDungeon_Main>()->ActInfoMode();
  EXPECT_EQ(Text("ActInfo/Card_0/Label_Level"), "Lv. 7");
  EXPECT_EQ(Text("ActInfo/Card_0/Label_Join"), "1/2");
}

// Tabs hold five acts each, so twelve acts need tabs 0 to 2. The highest open act is the one after
// the last cleared, capped at twelve: seven cleared opens act 8, the third slot of tab 1. The last
// tab has just acts 11 and 12, and its spare slots count as locked.
TEST_F(DailyDungeonScreenTest, TheActPanelOpensOnTheHighestOpenActsTab) {
  struct stCase {
    const char* m_pName;
    int32_t m_nClearAct;  // -1: no record
    int32_t m_nTab;
    int32_t m_nAct;
    std::vector<bool> m_listOpen;  // acts of the tab, slot 1 first
  };
  const std::vector<stCase> listCase = {
      {"a new player", -1, 0, 1, {true, false, false, false, false}},
      {"seven cleared", 7, 1, 8, {true, true, true, false, false}},
      {"everything cleared", 12, 2, 12, {true, true, false, false, false}},
  };
  for (const stCase& testCase : listCase) {
    SCOPED_TRACE(testCase.m_pName);
    // The case without a record has to stay first, because a record made for one case is still
    // there for those after it.
    if (testCase.m_nClearAct >= 0) Record(0, 0, testCase.m_nClearAct);
    UI_DailyDungeon_StageInfo* pPanel = Panel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->CURRENT_TAB(), testCase.m_nTab);
    EXPECT_EQ(SelectedAct(*pPanel), testCase.m_nAct);
    for (int32_t t = 0; t < 3; ++t) {
      EXPECT_EQ(Shown("StageInfo/Tab_" + std::to_string(t) + "/On"), t == testCase.m_nTab) << t;
      EXPECT_EQ(Shown("StageInfo/Tab_" + std::to_string(t) + "/Off"), t != testCase.m_nTab) << t;
    }
    for (size_t i = 0; i < testCase.m_listOpen.size(); ++i) {
      const std::string strAct = "StageInfo/Act_" + std::to_string(i + 1);
      EXPECT_EQ(On(strAct + "/Btn_Select"), testCase.m_listOpen[i]) << i + 1;
      EXPECT_EQ(Shown(strAct + "/Lock"), !testCase.m_listOpen[i]) << i + 1;
    }
    EXPECT_TRUE(Shown("StageInfo/Btn_Start"));
    EXPECT_TRUE(On("StageInfo/Btn_Start"));
    EXPECT_TRUE(Shown("StageInfo/Btn_Mopup"));
    // The panel selects the highest open act, which is uncleared until all twelve are done; act 12
    // stays selected after its own clear.
    EXPECT_EQ(On("StageInfo/Btn_Mopup"), testCase.m_nClearAct == 12) << "only a cleared act mops up";
    EXPECT_FALSE(Shown("StageInfo/Btn_Reset"));
    m_pUI->DestroyUI(m_pMenu);
    Frames(1);
  }
}

TEST_F(DailyDungeonScreenTest, TabsBeyondTheHighestOpenActCannotBeChosenAndEarlierOnesSelectTheirLast) {
  Record(0, 0, 7);
  UI_DailyDungeon_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  // The click itself is delivered and returns true, but the panel stays where it is: tab 2 starts
  // at act 11 and act 8 is the highest open.
  ASSERT_TRUE(Click("StageInfo/Tab_2"));
  EXPECT_EQ(pPanel->CURRENT_TAB(), 1);
  EXPECT_EQ(SelectedAct(*pPanel), 8);
  ASSERT_TRUE(Click("StageInfo/Tab_0"));
  EXPECT_EQ(pPanel->CURRENT_TAB(), 0);
  EXPECT_EQ(SelectedAct(*pPanel), 5);
  EXPECT_TRUE(Shown("StageInfo/Act_5/Select"));
  EXPECT_TRUE(On("StageInfo/Btn_Mopup")) << "act 5 is cleared";
  ASSERT_TRUE(Click("StageInfo/Act_2/Btn_Select"));
  EXPECT_EQ(SelectedAct(*pPanel), 2);
  EXPECT_EQ(Text("StageInfo/FirstClear/Count"), "x10");
  EXPECT_TRUE(Shown("StageInfo/FirstClear/Received"));
}

TEST_F(DailyDungeonScreenTest, UsedEntriesAndAMissingPriceTurnTheButtons) {
  // Every entry used: only the reset shows, and it goes off once every reset is used too.
  Record(0, 2, 3);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Shown("StageInfo/Btn_Start"));
  EXPECT_FALSE(Shown("StageInfo/Btn_Mopup"));
  EXPECT_TRUE(Shown("StageInfo/Btn_Reset"));
  EXPECT_TRUE(On("StageInfo/Btn_Reset"));
  EXPECT_EQ(Text("StageInfo/Label_RestJoin"), "0/2");
  m_pUI->DestroyUI(m_pMenu);
  Record(1, 2, 3);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(On("StageInfo/Btn_Reset"));
  m_pUI->DestroyUI(m_pMenu);

  // No ticket: the price turns red and neither way in is open.
  Record(0, 0, 3);
  Own("TICKET", 0);
  ASSERT_NE(Panel(), nullptr);
  // The label gives the price, not the stock, so it stays x1 with no ticket left.
  EXPECT_EQ(Text("StageInfo/Cost/Count"), "x1");
  EXPECT_EQ(ui::FindWidget<ui::Label>(*m_pMenu, "StageInfo/Cost/Count")->GetColor(), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(On("StageInfo/Btn_Start"));
  EXPECT_FALSE(On("StageInfo/Btn_Mopup"));
}

TEST_F(DailyDungeonScreenTest, AnEmptyTeamSendsNothingAndAStartEntersOnlyOnSuccess) {
  Record(0, 0, 3);
  UI_DailyDungeon_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  // Act 4, not yet cleared, has its mop-up off: the check is run directly.
  for (const bool bStart : {true, false}) {
    // The list of boxes is not emptied between the passes, so each pass compares against its own
    // starting size.
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    if (bStart) {
      ASSERT_TRUE(Click("StageInfo/Btn_Start"));
    } else {
      pPanel->OnClickMopup();
    }
    ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1) << bStart;
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().DESC, "STRING_MSG_DESC_NO_TEAM_MEMBER");
    EXPECT_FALSE(Pending(Msg::DAILY_STAGE_START));
    EXPECT_FALSE(Pending(Msg::DAILY_STAGE_MOP_UP));
  }

  Member();
  // Cleared so that a stage set by the refused start would be noticed.
  GameManager::Instance()->SELECT_STAGE(nullptr);
  ASSERT_TRUE(Click("StageInfo/Btn_Start"));
  ASSERT_TRUE(Pending(Msg::DAILY_STAGE_START));
  Answer(Msg::DAILY_STAGE_START, R"({"PACKET_RESULT":{"RESULT":40}})");
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), nullptr) << "a refusal changes nothing";
  ASSERT_TRUE(Click("StageInfo/Btn_Start"));
  Answer(Msg::DAILY_STAGE_START, R"({"PACKET_RESULT":{"RESULT":0}})");
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), Act(4));
}

TEST_F(DailyDungeonScreenTest, TheResultShowsClearedRowsTheRunsRewardsAndTheWaysOn) {
  GameObject* pResult = Make(eUIType::Pf_Ui_Daily_Dungeon_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pResult, nullptr);
  auto* pScreen = pResult->GetComponent<UI_DailyDungeon_Result_Main>();
  Record(0, 1, 3);
  // Rewards of two clears of the run, summed per key in the order met.
  GameManager::Instance()->AddRewardView(
      json::Parse(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"},{"TYPE":3,"TKEY":"CASH","COUNT":"1"}])").m_Node, true,
      false);
  GameManager::Instance()->AddRewardView(json::Parse(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"7"}])").m_Node, true, false);
  // Two of five sub-stages were cleared, so rows 1 and 2 show Clear and the rest Fail. The act is
  // unfinished, which gives Restart and not Next, and with one entry left the button is on.
  pScreen->Refresh(Act(4), 2);
  for (int32_t r = 1; r <= 5; ++r) {
    const std::string strRow = "Row_" + std::to_string(r);
    EXPECT_EQ(Shown(strRow + "/Clear", pResult), r <= 2) << r;
    EXPECT_EQ(Shown(strRow + "/Fail", pResult), r > 2) << r;
    EXPECT_EQ(Text(strRow + (r <= 2 ? "/Clear/Label" : "/Fail/Label"), pResult), "Stage " + std::to_string(r));
  }
  EXPECT_TRUE(Shown("Btn_Restart", pResult));
  EXPECT_TRUE(On("Btn_Restart", pResult));
  EXPECT_FALSE(Shown("Btn_Next", pResult));
  EXPECT_EQ(Text("Label_Rest", pResult), "1/2");
  // GOLD came twice, 5 and 7, and is merged into 12 in the slot where it was first met; CASH
  // follows unchanged.
  EXPECT_EQ(Text("Reward_1/Count", pResult), VornaGlobal::ConvertVornaNumber(12, 0));
  EXPECT_EQ(Text("Reward_2/Count", pResult), "1");
  EXPECT_FALSE(ui::FindWidget<ui::Label>(*pResult, "Reward_3/Count")->Enabled());
  const ui::Animator* pAnimator = pResult->GetComponent<ui::Animator>();
  Frames(2);
  EXPECT_EQ(pAnimator->GetInteger("State"), 1);

  // The last act completed with the last entry: next act shown but off.
  Record(0, 2, 11);
  // Without this the 12 GOLD from above would still be in the list when the screen refreshes.
  GameManager::Instance()->ClearGameRewardItem();
  pScreen->Refresh(Act(12), 5);
  EXPECT_FALSE(Shown("Btn_Restart", pResult));
  EXPECT_TRUE(Shown("Btn_Next", pResult));
  EXPECT_FALSE(On("Btn_Next", pResult));
  EXPECT_FALSE(ui::FindWidget<ui::Label>(*pResult, "Reward_1/Count")->Enabled()) << "no reward this run";

  // A refused restart keeps the screen.
  pScreen->OnClickStart();
  // Btn_Restart is hidden in this state, so the handler was called directly. The request goes out
  // although this test never called Member, unlike a start from the act panel.
  ASSERT_TRUE(Pending(Msg::DAILY_STAGE_START));
  Answer(Msg::DAILY_STAGE_START, R"({"PACKET_RESULT":{"RESULT":40}})");
  // Gives a close started by the answer time to take effect, so that a living screen means none
  // was asked for.
  Frames(1);
  EXPECT_TRUE(engine::IsAlive(pResult));
}

TEST_F(DailyDungeonScreenTest, TheMopUpShowsItsRewardsAndAWatchedAdSendsTheListOnce) {
  GameObject* pPopup = Make(eUIType::Pf_Ui_Daily_Dungeon_Mop_up_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pPopup, nullptr);
  // Stacked as the popup's component does under a running state.
  m_pUI->AddStackPopupUI(pPopup);
  auto* pMopup = pPopup->GetComponent<UI_DailyDungeon_Mopup_Main>();
  // Five entries for four slots. The repeated GOLD is not merged here, unlike on the result
  // screen: slot 4 shows its 3 alone.
  pMopup->ARR_REWARD(json::Parse(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"40"},{"TYPE":3,"TKEY":"CASH","COUNT":"2"},
    {"TYPE":3,"TKEY":"TICKET","COUNT":"1"},{"TYPE":3,"TKEY":"GOLD","COUNT":"3"},{"TYPE":3,"TKEY":"CASH","COUNT":"9"}])")
                         .m_Node);
  pMopup->SELECT_STAGE_TEMPLATE(Act(4));
  pMopup->Refresh();
  EXPECT_EQ(Text("Label_Stage", pPopup), "Gold Dungeon 4");
  EXPECT_EQ(Text("Reward_1/Count", pPopup), "40");
  EXPECT_EQ(Text("Reward_4/Count", pPopup), "3") << "the fifth entry has no slot";

  // A skipped ad keeps the popup and sends nothing.
  pMopup->OnClickADS();
  OrvelADSManager::Instance()->CompleteMethod(false, "");
  EXPECT_FALSE(Pending(Msg::ADS_REWARD_GET));
  EXPECT_TRUE(m_pUI->HasStackPopupUI(pPopup));
  EXPECT_EQ(ui::FindInChildren(*pPopup, "ADS")->GetComponent<ui::Animator>()->GetInteger("Start"), 1);

  // A skipped ad does not use up the offer, so the same popup can be tried again.
  pMopup->OnClickADS();
  OrvelADSManager::Instance()->CompleteMethod(true, "");
  EXPECT_TRUE(Pending(Msg::ADS_REWARD_GET));
  EXPECT_FALSE(m_pUI->HasStackPopupUI(pPopup)) << "a watched ad closes the offer";
  Answer(Msg::ADS_REWARD_GET,
         R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"GOLD","COUNT":"20"}]})");
  // The reward popup is queued, not made at once, so the test looks in the queue.
  ASSERT_FALSE(m_pUI->ADD_MAKE_UI_DATA().empty());
  EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().back().UI_TYPE, eUIType::Pf_Ui_Reward_ResultPopup);
}

TEST_F(DailyDungeonScreenTest, TheResetPopupOffersABuyOnlyAfterTheLastEntry) {
  struct stCase {
    const char* m_pName;
    int32_t m_nInit;
    int32_t m_nJoin;
    double m_dCash;
    std::string m_strPrice;
    std::string m_strRest;
    bool m_bFailedColour;
    bool m_bBuy;
  };
  // Buy needs three things together: no entry left, a reset left and at least 50 CASH. The rows
  // with Buy off break one each: an entry remains, 49 is one short, or the single reset is used.
  // The failed colour marks only the lack of money.
  const std::vector<stCase> listCase = {
      {"entries left", 0, 1, 100, "50", ": 1", false, false},
      {"the last entry used", 0, 2, 100, "50", ": 1", false, true},
      {"too little to pay", 0, 2, 49, "50", ": 1", true, false},
      {"every reset used", 1, 2, 100, "", ": 0", false, false},
  };
  for (const stCase& testCase : listCase) {
    SCOPED_TRACE(testCase.m_pName);
    Record(testCase.m_nInit, testCase.m_nJoin, 3);
    Own("CASH", testCase.m_dCash);
    GameObject* pPopup = Make(eUIType::Pf_Ui_Daily_Dungeon_Reset_Popup, eUIType::Pf_Ui_Priority_2);
    ASSERT_NE(pPopup, nullptr);
    auto* pReset = pPopup->GetComponent<UI_DailyDungeon_Init_Main>();
    pReset->STAGE_TEMPLATE_DATA(Act(3));
    pReset->Refresh();
    EXPECT_EQ(Text("Label_Require", pPopup), testCase.m_strPrice);
    EXPECT_EQ(Text("Label_Rest", pPopup), testCase.m_strRest);
    // Compares a yes or no, so a price that wrongly has the failed colour is caught as well.
    EXPECT_EQ(ui::FindWidget<ui::Label>(*pPopup, "Label_Require")->GetColor() == VornaGlobal::GetFailedColor(),
              testCase.m_bFailedColour);
    EXPECT_EQ(On("Btn_Buy", pPopup), testCase.m_bBuy);
    m_pUI->DestroyUI(pPopup);
    Frames(1);
  }
}

}  // namespace
