// The mission screens and badges: which rows show in which order, what a row shows, what the
// claims send and refresh, and how the badges scan the sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_Advice_Main.h"
#include "screens/missions/UI_Mission_Main.h"
#include "server/ClientNetworkManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;
using Rows = std::vector<int64_t>;

// Checks the mission screens and badges by loading small JSON tables, adding mission records by
// hand and reading back what the rows and markers show. The screen tests open a real screen
// through UIManager, trigger a claim, change the records through the pointers that Add returned,
// and then feed a JSON answer to ClientNetworkManager. The change has to come before the answer,
// because the answer is what makes a screen rebuild its list. The badge test opens no screen; it
// steps the badge's routine by hand and counts the frames it waits.
constexpr const char* kMissionScreenConditions =
    R"({"A":{"KILLS":{"TYPE":202,"COUNT":10},"NOTHING":{"TYPE":202,"COUNT":0}}})";
// The array position is the step, so level 1 reads the first entry. KILL and FREE have one step
// and are finished at level 2, while LADDER has five and is finished at level 6. The last three
// keys are edge cases: TIP has a matching tip, NO_TAB an ADVICE_TYPE beyond the tabs, and NO_ITEM
// a reward key that the item table lacks.
constexpr const char* kMissionScreenTemplates = R"({
  "KILL":[{"CONDITION_KEY":"KILLS","NAME":"N_KILL","DESC":"D_KILL","ICON":"icon_kill","TYPE":0,"REWARD_TKEY":"GOLD",
           "REWARD_COUNT":500}],
  "FREE":[{"CONDITION_KEY":"NOTHING","NAME":"N_FREE","TYPE":2,"REWARD_TKEY":"GOLD","REWARD_COUNT":1}],
  "LADDER":[{"CONDITION_KEY":"KILLS","NAME":"L1","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":1},
            {"CONDITION_KEY":"KILLS","NAME":"L2","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":2},
            {"CONDITION_KEY":"KILLS","NAME":"L3","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":3},
            {"CONDITION_KEY":"KILLS","NAME":"L4","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":4},
            {"CONDITION_KEY":"KILLS","NAME":"L5","DESC":"D5","TYPE":1,"REWARD_TKEY":"TOMB_1","REWARD_COUNT":5000}],
  "TIP":[{"CONDITION_KEY":"KILLS","NAME":"N_TIP","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":1,
          "ADVICE_TKEY":"LEVEL","ADVICE_TYPE":1}],
  "NO_TAB":[{"CONDITION_KEY":"KILLS","NAME":"N_NO_TAB","TYPE":0,"REWARD_TKEY":"GOLD","REWARD_COUNT":1,"ADVICE_TYPE":3}],
  "NO_ITEM":[{"CONDITION_KEY":"KILLS","NAME":"N_NO_ITEM","TYPE":0,"REWARD_TKEY":"NONE","REWARD_COUNT":7}]})";
// Lists LADDER before KILL and leaves FREE out. The event test relies on both: its rows start in
// this order rather than by record id, and a FREE record gets no row.
constexpr const char* kInfo = R"({"EVENT_MISSION":[{"DYNAMIC":0,"MISSION_TKEY":"LADDER"},
                                                 {"DYNAMIC":0,"MISSION_TKEY":"KILL"}]})";
// The tab and key match the ADVICE_TYPE and ADVICE_TKEY of the TIP template, so the tip button has
// an entry to lead to.
constexpr const char* kTips = R"({"ADVICE_TEMPLATE":[{"TAB_TYPE":1,"ADVICE_TKEY":"LEVEL","NAME":"N_LEVEL"}]})";

class MissionScreenTest : public DataFixture {
 protected:
  // The order matters when this is extended: the tables are loaded before the template managers
  // are touched, and the bundles are listed before UIManager is, so what they look up is already
  // in place.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterMissionsInstanceTypes();
    UI_Mission_Main::RegisterTemplate();
    UI_Advice_Main::RegisterTemplate();
    LoadTables({{"MISSION_CONDITION", kMissionScreenConditions},
                {"MISSION_TEMPLATE", kMissionScreenTemplates},
                {"MISSION_INFO", kInfo},
                {"ADVICE_TEMPLATE", kTips},
                {VornaString::ITEM_TEMPLATE, R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})"},
                {VornaString::TOMB_TEMPLATE, R"({"TOMB":{"TOMB_1":{"GROUP":1,"RANK":1,"ICON":"icon_tomb"}}})"}});
    // The returned pointers are dropped; the two calls are here for what the managers do on first
    // use.
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Mission_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Screens are listed under the name ToString gives their type. A test that opens another
    // screen needs its type here as well as its template registered above.
    for (const eUIType eType :
         {eUIType::Pf_Ui_Mission, eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019, eUIType::Pf_Ui_Advice})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_kill", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_gold", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_tomb", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    Frames(3);
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  static MissionInstanceManager* Missions() { return SelfManager<MissionInstanceManager>(); }
  // The manager takes ownership and the returned pointer only borrows the record, so it must not
  // be used after RemoveInstanceData drops that id. The record goes to the manager of the user set
  // at the time of the call, so SELF_USER_ID has to come first.
  static MissionInstanceData* Add(eMissionInfoType eType, int64_t lID, const char* szKey, double dValue,
                                  int32_t nLevel = 1) {
    auto pMission = std::make_unique<MissionInstanceData>(lID);
    pMission->MISSION_TYPE(eType);
    pMission->MISSION_TEMPLATE_KEY(szKey);
    pMission->MISSION_VALUE(dValue);
    pMission->MISSION_LEVEL(nLevel);
    return Missions()->AddMission(std::move(pMission));
  }
  // MakeUI hands the object over through the callback, and pMade is read after one more frame, so
  // an object delivered during that frame still counts. The result is null if nothing was
  // delivered or the object has no T, which is why callers assert on it first.
  template <class T>
  T* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }
  // The filled status is thrown away; the return value alone tells whether the screen exists.
  bool Made(eUIType eType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status);
  }
  // Reward popups waiting in the screen queue.
  size_t Queued() const {
    size_t nCount = 0;
    // The comparison adds 1 for a reward popup and 0 for any other queued screen.
    for (const auto& data : m_pUI->ADD_MAKE_UI_DATA()) nCount += data.UI_TYPE == eUIType::Pf_Ui_Reward_ResultPopup;
    return nCount;
  }
  // A waiting callback for the message type is the sign that a click really sent its request.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Delivers the body as if the server had sent it. In these tests RESULT 0 is an accepted claim
  // and 39 a refused one.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // The row the list shows at that index.
  static UI_Mission_GridItem* Row(const UI_Mission_Page& page, int nIndex) {
    // The index is the position on screen, not a record id. After a single claim the record shown
    // there can differ from the one LIST_INSTANCE_DATA holds at the same index.
    GameObject* pCell = page.m_ScrollRect->CellForIndex(nIndex);
    return pCell ? pCell->GetComponent<UI_Mission_GridItem>() : nullptr;
  }
  // A fatal assertion needs a void function and leaves just this helper, so after a wrong path the
  // calling test still runs on.
  static void Click(GameObject& root, const char* szPath) {
    ui::Button* pButton = ui::FindWidget<ui::Button>(root, szPath);
    ASSERT_NE(pButton, nullptr) << szPath;
    pButton->Click();
  }

  UIManager* m_pUI = nullptr;
};

TEST_F(MissionScreenTest, RowsGoClaimableThenRunningThenFinishedAndShowTheirStep) {
  Add(eMissionInfoType::DAILY, 1, "KILL", 3);
  Add(eMissionInfoType::DAILY, 2, "GONE", 0);
  Add(eMissionInfoType::DAILY, 3, "KILL", 10);
  Add(eMissionInfoType::DAILY, 4, "FREE", 0);
  // Level 6 is one past LADDER's five steps, so this record is finished whatever its value is.
  Add(eMissionInfoType::ACHIEVEMENT, 10, "LADDER", 0, 6);
  Add(eMissionInfoType::ACHIEVEMENT, 11, "TIP", 0);
  Add(eMissionInfoType::ACHIEVEMENT, 12, "NO_TAB", 0);
  Add(eMissionInfoType::ACHIEVEMENT, 13, "NO_ITEM", 0);
  auto* pScreen = Open<UI_Mission_Main>(eUIType::Pf_Ui_Mission);
  ASSERT_NE(pScreen, nullptr);
  UI_Mission_Page& page = *pScreen->m_missionPage.Get();
  // Record 3 has 10 of 10 and record 4 has 0 of 0, so both are claimable; record 1 has 3 of 10 and
  // is running. Within a state the rows keep id order.
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{3, 4, 1, 2})) << "a record without template is finished";
  EXPECT_TRUE(pScreen->m_AllRecvButton->Interactable());
  EXPECT_TRUE(pScreen->m_arrTabOn[0]->ActiveSelf());
  EXPECT_FALSE(pScreen->m_arrTabOff[0]->ActiveSelf());

  // In progress: the step's texts, the progress and the reward.
  const UI_Mission_GridItem& running = *Row(page, 2);
  EXPECT_EQ(running.m_LevelLabel->Text(), "Lv. 1");
  EXPECT_EQ(running.m_TitleLabel->Text(), "N_KILL");
  EXPECT_EQ(running.m_DescLabel->Text(), "D_KILL");
  EXPECT_TRUE(running.m_IconImage->Enabled());
  EXPECT_EQ(running.m_ProgressLabel->Text(), "3 / 10");
  // 3 counted of 10 required gives 0.3.
  EXPECT_FLOAT_EQ(running.m_ProgressImage->FillAmount(), 0.3f);
  EXPECT_EQ(running.m_RewardCount->Text(), "500");
  EXPECT_TRUE(running.m_RewardIcon->Enabled());
  EXPECT_TRUE(running.m_IngObject->ActiveSelf());
  EXPECT_FALSE(running.m_ReceivedObject->ActiveSelf());
  EXPECT_FALSE(running.m_CompleteObject->ActiveSelf());
  // Nothing required and nothing counted: an empty bar and the claim button.
  const UI_Mission_GridItem& free = *Row(page, 1);
  EXPECT_EQ(free.m_ProgressLabel->Text(), "0 / 0");
  // With a required count of 0 the bar must come out as 0 and not as the result of 0 / 0, which
  // would be NaN.
  EXPECT_FLOAT_EQ(free.m_ProgressImage->FillAmount(), 0.f);
  EXPECT_TRUE(free.m_ReceivedObject->ActiveSelf());
  EXPECT_FALSE(free.m_IngObject->ActiveSelf());
  // A record without template shows nothing and says so.
  EXPECT_EQ(Row(page, 3)->m_TitleLabel->Text(), "");
  EXPECT_TRUE(LoggedContaining("MISSION TEMPLATE Not Found - GONE"));

  // The tab buttons switch the set; pressing the current one does nothing.
  Click(*pScreen->GetGameObject(), "Tabs/Btn_Tab_1");
  // None of the records added above belongs to this tab, so the same page object now holds an
  // empty list.
  EXPECT_TRUE(page.LIST_INSTANCE_DATA().empty());
  EXPECT_FALSE(pScreen->m_AllRecvButton->Interactable()) << "nothing to claim";
  EXPECT_FALSE(pScreen->m_arrTabOn[0]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTabOn[1]->ActiveSelf());
  pScreen->OnClickTabButton(2);
  // Records 11 to 13 stand at 0 of 10 and are running; record 10 has the lowest id but is
  // finished, so it goes last.
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{11, 12, 13, 10}));

  // Finished past its fifth step: the fifth step's texts and reward, and the finished state.
  const UI_Mission_GridItem& finished = *Row(page, 3);
  // The stored level is 6, but the label and texts stop at the last step there is.
  EXPECT_EQ(finished.m_LevelLabel->Text(), "Lv. 5");
  EXPECT_EQ(finished.m_TitleLabel->Text(), "L5");
  // The expected text comes from the number formatter itself, so the test does not depend on how
  // 5000 is written.
  EXPECT_EQ(finished.m_RewardCount->Text(), VornaGlobal::ConvertVornaNumber(5000, 0));
  EXPECT_TRUE(finished.m_RewardIcon->Enabled()) << "the tomb's icon";
  EXPECT_TRUE(finished.m_CompleteObject->ActiveSelf());
  EXPECT_FALSE(finished.m_ReceivedObject->ActiveSelf());
  EXPECT_FALSE(finished.m_IngObject->ActiveSelf());
  // A reward item that does not exist stops the row before its count.
  EXPECT_EQ(Row(page, 2)->m_TitleLabel->Text(), "N_NO_ITEM");
  // The title is filled before the reward is looked up, so it is there while the count of 7 from
  // the template is not.
  EXPECT_EQ(Row(page, 2)->m_RewardCount->Text(), "");

  // The tip button shows for a tip on one of the three tabs, and opens it there.
  EXPECT_FALSE(Row(page, 1)->m_AdviceObject->ActiveSelf());
  // Row 0 is TIP with ADVICE_TYPE 1. Row 1, checked just above, is NO_TAB with 3, while the tabs
  // run from 0 to 2.
  UI_Mission_GridItem& tip = *Row(page, 0);
  ASSERT_TRUE(tip.m_AdviceObject->ActiveSelf());
  Click(*tip.GetGameObject(), "Btn_Advice");
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Advice, status));
  const auto* pTips = status.UI_OBJECT->GetComponent<UI_Advice_Main>();
  EXPECT_EQ(pTips->SELECT_TAB_INDEX(), 1);
  EXPECT_EQ(pTips->ADVICE_FIND_KEY(), "LEVEL");
}

TEST_F(MissionScreenTest, ClaimsKeepTheClaimedRowInPlaceAndClaimAllQueuesTheRewardsItGot) {
  Add(eMissionInfoType::DAILY, 1, "KILL", 3);
  MissionInstanceData* pClaimed = Add(eMissionInfoType::DAILY, 2, "KILL", 10);
  MissionInstanceData* pOther = Add(eMissionInfoType::DAILY, 3, "FREE", 0);
  auto* pScreen = Open<UI_Mission_Main>(eUIType::Pf_Ui_Mission);
  ASSERT_NE(pScreen, nullptr);
  UI_Mission_Page& page = *pScreen->m_missionPage.Get();
  ASSERT_EQ(page.LIST_INSTANCE_DATA(), (Rows{2, 3, 1}));

  UI_Mission_GridItem& row = *Row(page, 0);
  Click(*row.GetGameObject(), "Btn_Received");
  ASSERT_TRUE(Pending(Msg::MISSION_COMPLETE));
  // The answer below carries no mission data, so the record is advanced by hand. KILL has a single
  // step, which makes level 2 finished.
  pClaimed->MISSION_LEVEL(2);
  Answer(Msg::MISSION_COMPLETE, R"({"PACKET_RESULT":{"RESULT":0}})");
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{3, 1, 2})) << "the rows are rebuilt";
  // The list now starts with record 3, yet the first row is the same object and still shows record
  // 2. List and rows differ on purpose until a full redraw.
  EXPECT_EQ(Row(page, 0), &row);
  EXPECT_EQ(row.MISSION_INSTANCE_DATA(), pClaimed) << "but the row stays where it was";
  EXPECT_TRUE(row.m_CompleteObject->ActiveSelf());
  EXPECT_TRUE(pScreen->m_AllRecvButton->Interactable());

  // Claim-all sends the tab's kind; its answer redraws from the top and queues the rewards.
  pScreen->OnClickAllRecv();
  ASSERT_TRUE(Pending(Msg::MISSION_ALL_RECV));
  pOther->MISSION_LEVEL(2);
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[{"TYPE":0,"TKEY":"GOLD"}]})");
  // Record 1 is still running, and records 2 and 3 are both finished, in id order.
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{1, 2, 3}));
  // Unlike after the single claim, the first row now shows the first record of the list.
  EXPECT_EQ(Row(page, 0)->MISSION_INSTANCE_DATA()->UNIQUE_ID(), 1);
  EXPECT_FALSE(pScreen->m_AllRecvButton->Interactable());
  EXPECT_EQ(Queued(), 1u);
  // A refused claim-all refreshes too, with no popup.
  pOther->MISSION_LEVEL(1);
  pScreen->OnClickAllRecv();
  // Record 3 was put back to level 1 and is claimable again, so its move to the front proves the
  // refresh. The event screen differs here: it ignores a refused answer.
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":39}})");
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{3, 1, 2}));
  EXPECT_EQ(Queued(), 1u);

  // A record the answers removed leaves its row blank, not showing what it showed before.
  ASSERT_EQ(Row(page, 1)->m_TitleLabel->Text(), "N_KILL");
  Missions()->RemoveInstanceData(1);
  // Raises the completion event directly, with no request waiting and no body, because the screen
  // follows claims through this event.
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Invoke(Msg::MISSION_COMPLETE, ePacketResult::SUCCESS, nullptr);
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{3, 2}));
  // The second row kept its place and so still stands for record 1, which is gone. It is cleared,
  // although the list now has record 2 at that index.
  EXPECT_EQ(Row(page, 1)->m_TitleLabel->Text(), "");
  EXPECT_FALSE(Row(page, 1)->m_IngObject->ActiveSelf());

  // Hidden, the screen stops following claims.
  pScreen->GetGameObject()->SetActive(false);
  pOther->MISSION_LEVEL(2);
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Invoke(Msg::MISSION_COMPLETE, ePacketResult::SUCCESS, nullptr);
  // Had the hidden screen followed the event, the list would be 2, 3, since both records are now
  // finished.
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{3, 2}));
}

TEST_F(MissionScreenTest, TheEventScreenListsTheStaticEventMissionsInTheirOrder) {
  Add(eMissionInfoType::EVENT_MISSION, 20, "KILL", 10);
  Add(eMissionInfoType::EVENT_MISSION, 21, "LADDER", 2);
  Add(eMissionInfoType::EVENT_MISSION, 22, "FREE", 0);  // counted, claimable, not listed
  // Shares the key KILL with record 20. Record 20 is claimable and this one is at 1 of 10, so the
  // list shows which of the two was taken.
  MissionInstanceData* pLater = Add(eMissionInfoType::EVENT_MISSION, 23, "KILL", 1);
  auto* pScreen = Open<UI_MissionEvent_Main>(eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019);
  ASSERT_NE(pScreen, nullptr);
  UI_Mission_Page& page = *pScreen->m_missionPage.Get();
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{21, 23})) << "the later record of a key stands for it";
  // Neither listed row is claimable, so the button is lit by records 20 and 22, which have no row.
  EXPECT_TRUE(ui::FindWidget<ui::Button>(*pScreen->GetGameObject(), "Btn_AllRecv")->Interactable());

  Click(*pScreen->GetGameObject(), "Btn_AllRecv");
  ASSERT_TRUE(Pending(Msg::MISSION_ALL_RECV));
  pLater->MISSION_VALUE(10);
  // The refused body carries a reward entry on purpose: no popup may be queued from it, and record
  // 23, claimable by now, must not move yet.
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":39},"ARRAY_DATA_1":[{"TYPE":0}]})");
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{21, 23})) << "a refused answer changes nothing";
  EXPECT_EQ(Queued(), 0u);
  // An empty claim is answered with the sections only: the rows follow, no popup.
  pScreen->OnClickAllRecv();
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":0}})");
  // Table order holds only within a state: record 23 has reached 10 of 10 and passes LADDER.
  EXPECT_EQ(page.LIST_INSTANCE_DATA(), (Rows{23, 21}));
  EXPECT_EQ(Queued(), 0u);
  pScreen->OnClickAllRecv();
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[{"TYPE":0}]})");
  EXPECT_EQ(Queued(), 1u);

  // Closed before its answer, the screen is left alone by it.
  pScreen->OnClickAllRecv();
  m_pUI->CloseStackPopupUI();
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019));
  Answer(Msg::MISSION_ALL_RECV, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[{"TYPE":0}]})");
  // The late answer was a success with a reward, so an unchanged count shows that the closed
  // screen did not handle it.
  EXPECT_EQ(Queued(), 1u);
}

// Runs the badge's check to its end; the frames it waited.
int RunCheck(UI_RedPoint_Base& badge) {
  // Begin runs the check up to its first wait, so a check that finishes without waiting returns 0.
  engine::Routine check = badge.CheckRedPoint();
  check.Begin();
  uint64_t nFrame = engine::routine_time::FrameCount();
  int nWaits = 0;
  // The limit keeps a check that never ends from hanging the test; it would return 100, which
  // matches no expected count.
  while (!check.Done() && nWaits < 100) {
    check.Step(++nFrame);
    ++nWaits;
  }
  return nWaits;
}

// Each watched set that is scanned without a find costs a frame before the next one, and a set
// left out costs none. The 25 achievements add two waits of their own, with the 15th reached after
// the first. So nothing to claim takes 1 + 1 + 2 = 4 frames, and the 15th achievement 1 + 1 + 1 =
// 3.
TEST_F(MissionScreenTest, TheMissionBadgeScansTheSetsItWatchesAFrameApart) {
  struct stCase {
    const char* m_szName;
    bool m_bDaily, m_bWeekly, m_bAchievement;
    int m_nClaimableSet;  // the set with one claimable record (-1: none); 2 puts it 15th of 25
    bool m_bLit;
    int m_nFrames;
  };
  int64_t lUser = 100;
  for (const stCase& c : {
           stCase{"nothing to claim", true, true, true, -1, false, 4},
           stCase{"a daily one", true, true, true, 0, true, 0},
           stCase{"a weekly one", true, true, true, 1, true, 1},
           stCase{"the 15th achievement", true, true, true, 2, true, 3},
           stCase{"achievements left out", true, true, false, 2, false, 2},
           stCase{"daily left out", false, true, true, 0, false, 3},
           stCase{"all left out", false, false, false, 0, false, 0},
       }) {
    SCOPED_TRACE(c.m_szName);
    // A fresh user per case starts with no records, so earlier cases cannot light the badge and
    // the ids can start at 1 again.
    UserManager::Instance()->SELF_USER_ID(++lUser);
    int64_t lID = 1;
    Add(eMissionInfoType::DAILY, lID++, "KILL", c.m_nClaimableSet == 0 ? 10 : 0);
    Add(eMissionInfoType::WEEKLY, lID++, "KILL", c.m_nClaimableSet == 1 ? 10 : 0);
    for (int n = 1; n <= 25; ++n)
      Add(eMissionInfoType::ACHIEVEMENT, lID++, "KILL", c.m_nClaimableSet == 2 && n == 15 ? 10 : 0);
    GameObject* pObject = GameObject::Create("Badge");
    auto* pBadge = pObject->AddComponent<UI_RedPoint_Mission>();
    pBadge->m_RedPointObject = GameObject::Create("Marker", pObject->GetTransform());
    pBadge->m_DailyCheck = c.m_bDaily;
    pBadge->m_WeeklyCheck = c.m_bWeekly;
    pBadge->m_AchievementCheck = c.m_bAchievement;
    // The marker starts in the opposite state, so the check has to write it for the case to pass.
    pBadge->m_RedPointObject->SetActive(!c.m_bLit);
    EXPECT_EQ(RunCheck(*pBadge), c.m_nFrames);
    EXPECT_EQ(pBadge->m_RedPointObject->ActiveSelf(), c.m_bLit);
    engine::Destroy(pObject);
  }

  // The event badge scans its set at once; without a user a badge stays as it is.
  GameObject* pObject = GameObject::Create("Badge");
  auto* pEvent = pObject->AddComponent<UI_RedPoint_EventMission>();
  pEvent->m_RedPointObject = GameObject::Create("Marker", pObject->GetTransform());
  MissionInstanceData* pMission = Add(eMissionInfoType::EVENT_MISSION, 500, "KILL", 10);
  EXPECT_EQ(RunCheck(*pEvent), 0);
  EXPECT_TRUE(pEvent->m_RedPointObject->ActiveSelf());
  pMission->MISSION_VALUE(0);
  RunCheck(*pEvent);
  EXPECT_FALSE(pEvent->m_RedPointObject->ActiveSelf());
  UserManager::Instance()->SELF_USER_ID(0);
  auto* pMissionBadge = pObject->AddComponent<UI_RedPoint_Mission>();
  // Both badges now drive one marker, which the event badge has just switched off.
  pMissionBadge->m_RedPointObject = pEvent->m_RedPointObject;
  pMissionBadge->m_DailyCheck = pMissionBadge->m_WeeklyCheck = pMissionBadge->m_AchievementCheck = false;
  EXPECT_EQ(RunCheck(*pMissionBadge), 0);
  EXPECT_FALSE(pMissionBadge->m_RedPointObject->ActiveSelf());
  // With a user, a badge that watches nothing switches a lit marker off, as the case "all left
  // out" shows. Starting lit here therefore separates leaving the marker alone from clearing it.
  pMissionBadge->m_RedPointObject->SetActive(true);
  RunCheck(*pMissionBadge);
  EXPECT_TRUE(pMissionBadge->m_RedPointObject->ActiveSelf()) << "unchanged without a user";
}

}  // namespace
