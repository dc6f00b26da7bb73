// The wraith tower's result screen and leaderboard, played by script on the stepped clock: the
// floor and merged rewards of a win or a defeat, the bonus mark, the countdown of a sequential run
// and what it starts, the ways back whatever the answer, and the leaderboard's rows as the
// embedded community database hands them over.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithTowerInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/modes/UI_WraithTower_Main.h"
#include "screens/modes/UI_WraithTower_Ranking_Main.h"
#include "screens/modes/UI_WraithTower_Result_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// DESC_B resolves in two steps: its text is itself a key, BUFF_TEXT_B, whose text is "Defence
// +30%". A single lookup would leave "BUFF_TEXT_B" on the screen.
constexpr const char* kTowerResultStrings = R"({"STRING":[{"KEY":"STRING_WRAITH_TOWER_STAGE","ENGLISH":"Floor {0}"},
  {"KEY":"DESC_B","ENGLISH":"BUFF_TEXT_B"},{"KEY":"BUFF_TEXT_B","ENGLISH":"Defence +30%"}]})";
// The tower has floors 1 to 50; its rows cycle every three floors: floor 2 is row 1's.
constexpr const char* kTowerResultStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},
  {"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":50,
  "TEAM_INSTANCE_TYPE":600,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":2}]})";
// A floor's row is (floor - 1) % 3: floor 5 gives row 1, floor 6 row 2 and floor 50 row 1. Only
// row 1 has a description, so the tests can tell a filled description from an empty one. The
// PUBLIC values set the numbers expected below: 5 starts in a run, a countdown from 3, and a bonus
// mark at 3 kinds of reward.
constexpr const char* kTowerResultTower = R"({
  "WRAITH_TOWER_INFO":[{"INDEX":0,"CHARACTER_TKEY":"C0","CHARACTER_SYMBOL_IMAGE":"sym_0"},
                       {"INDEX":1,"CHARACTER_TKEY":"C1","CHARACTER_SYMBOL_IMAGE":"sym_1","DESC":"DESC_B"},
                       {"INDEX":2,"CHARACTER_TKEY":"C2","CHARACTER_SYMBOL_IMAGE":"sym_2"},
                       {"INDEX":3,"CHARACTER_TKEY":"C3"}],
  "PUBLIC":[{"KEY":"MAX_SEQUENTIAL_COUNT","VALUE":5},{"KEY":"SEQUENTIAL_WAIT_TIME","VALUE":3},
            {"KEY":"MAX_REWARD_COUNT","VALUE":3}]})";
// The ICON names must also be listed as sprites in SetUp's icon bundle, because the tests compare
// the name of the sprite that was loaded.
constexpr const char* kTowerResultItems = R"({"S":{"TICKET":{"TYPE":1400,"ICON":"icon_ticket"},
  "GOLD":{"TYPE":1001,"ICON":"icon_gold"},"FEED":{"TYPE":1003,"ICON":"icon_feed"},
  "PORTRAIT_A":{"TYPE":1,"ICON":"icon_portrait"}}})";
constexpr int64_t kTowerResultSelf = 7;

// Fixture for the result screen, also the base of the leaderboard's fixture. It starts with
// exactly the price of one start, two tickets, and a stage record on floor 5; a test that needs
// another state changes it before making the screen. Time moves only through Frames, so every wait
// is a known number of steps.
class WraithTowerResultScreenTest : public DataFixture {
 protected:
  // Types and templates are registered and the tables loaded before Own and Floor fill the
  // player's managers, which look up the ticket and the tower's stage by the keys in those tables.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterWraithTowerTemplates();
    RegisterWraithTowerResultTemplates();
    UI_Guild_Account_Info_Main::RegisterTemplate();
    LoadTables({{"STRING_TABLE", kTowerResultStrings},
                {"STAGE_TEMPLATE", kTowerResultStages},
                {"WRAITH_TOWER_TEMPLATE", kTowerResultTower},
                {"ITEM_TEMPLATE", kTowerResultItems},
                {VornaString::TOMB_TEMPLATE, R"({"TOMB":{"TOMB_A":{"GROUP":1,"RANK":1,"ICON":"icon_tomb"}}})"}});
    // The id is set both on the manager and on the player's own instance, so that the two agree on
    // who the player is.
    UserManager::Instance()->SELF_USER_ID(kTowerResultSelf);
    UserManager::Instance()->GetSelf()->USER_INSTANCE().USER_ID(kTowerResultSelf);
    // Screens are listed under ToString of their eUIType, the same value Make passes to MakeUI. A
    // screen that a test opens, even through a click like the profile popup, has to be in this
    // list.
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {UI_WraithTower_Ranking_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_Wraith_Tower, eUIType::Pf_Ui_Wraith_Tower_Result,
                                eUIType::Pf_Ui_Wraith_Tower_Ranking, eUIType::Pf_Ui_Guild_Account_Info_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    // Rack icons exist for ranks 1 to 3 only, which is what the leaderboard test relies on when it
    // expects no icon at rank 4.
    for (const char* szIcon : {"sym_0", "sym_1", "sym_2", "icon_ticket", "icon_gold", "icon_feed", "icon_tomb",
                               "icon_portrait", "Ui_Icon_Rack_1", "Ui_Icon_Rack_2", "Ui_Icon_Rack_3"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite, 0, 64, 64});
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    // A fixed date keeps the results independent of the day the tests run.
    VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 3, 5, 12).Ticks());
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    Own("TICKET", 2);
    Floor(5);
    Frames(2);
  }
  // The leaderboard fixture installs a log sink that captures this, so the sink is removed here,
  // before the fixture object goes away.
  void TearDown() override {
    engine::SetLogSink({});
    DataFixture::TearDown();
  }

  // Runs whole frames of dSeconds each. The countdown tests pass 0.5, so two frames make one
  // second.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int n = 0; n < nCount; ++n) world.Tick(dSeconds);
  }
  static const StageTemplateData* Tower() { return StageManager::Instance()->GetWraithTowerStage(); }
  // Episode 6000 and act 1 match the tower's entry in kTowerResultStages; only the floor varies.
  static void Floor(int32_t nStage) {
    SelfManager<StageInstanceManager>()->ReadData(R"({"ID": 13, "EPISODE": 6000, "ACT": 1, "STAGE": )" +
                                                  std::to_string(nStage) + "}");
  }
  // Leaves exactly dCount owned whether or not the item was held before: a held item has its count
  // overwritten, a missing one is added with that count. The fatal assertion returns from this
  // helper only, not from the calling test.
  static void Own(const char* szKey, double dCount) {
    auto* pItems = SelfManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szKey))) {
      pItem->COUNT(dCount);
    } else {
      ASSERT_TRUE(pItems->IncreaseItem(szKey, dCount));
    }
  }
  // An existing record is changed in place, so a test that loops over cases can call this again
  // without adding a second record for episode 6000.
  static void UsedStarts(int32_t nCount) {
    if (WraithTowerInstanceData* pRecord = SelfManager<WraithTowerInstanceManager>()->GetInstanceData(6000)) {
      pRecord->SEQUENTIAL_COUNT(nCount);
      return;
    }
    auto pTower = WraithTowerInstanceManager::CreateInstanceData();
    pTower->EPISODE(6000);
    pTower->SEQUENTIAL_COUNT(nCount);
    ASSERT_NE(SelfManager<WraithTowerInstanceManager>()->AddInstanceData(std::move(pTower)), nullptr);
  }
  // The run's reward views, one per floor answer.
  static void Rewards(const std::vector<const char*>& listView) {
    for (const char* szView : listView) GameManager::Instance()->AddRewardView(json::Parse(szView).m_Node, true, false);
  }
  // Makes a screen and runs one frame, so callers receive an object that has already been through
  // a tick. The result is null if the callback did not deliver an object by then, which is why
  // callers check it before use.
  GameObject* Make(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    m_listMade.emplace_back(pMade);
    return pMade;
  }
  // The result screen as the floor's end makes it.
  UI_WraithTower_Result_Main* Result(bool bClear, int32_t nClearStage) {
    // m_pResult always becomes the newest result screen, and Text, Shown, Sprite and CountShown
    // read from it. On a win nClearStage is the next floor, so 6 shows floor 5 as won; on a defeat
    // it is the lost floor itself.
    m_pResult = Make(eUIType::Pf_Ui_Wraith_Tower_Result);
    auto* pScreen = m_pResult ? m_pResult->GetComponent<UI_WraithTower_Result_Main>() : nullptr;
    if (pScreen) pScreen->Refresh(Tower(), bClear, nClearStage);
    return pScreen;
  }
  std::string Text(const std::string& strPath) const {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(*m_pResult, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  bool Shown(const std::string& strPath) const {
    const GameObject* pObject = ui::FindInChildren(*m_pResult, strPath);
    return pObject && pObject->ActiveSelf();
  }
  std::string Sprite(const std::string& strPath) const {
    // Gives an empty string when the image is missing, disabled or without a sprite, so a
    // comparison with a name also proves that the icon is visible.
    const ui::Image* pImage = ui::FindWidget<ui::Image>(*m_pResult, strPath);
    return pImage && pImage->Enabled() && pImage->GetSprite() ? pImage->GetSprite()->m_strName : "";
  }
  bool CountShown(const std::string& strSlot) const {
    // An unused slot is recognised by its disabled count label, not by an inactive object.
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(*m_pResult, strSlot + "/Count");
    return pLabel && pLabel->Enabled();
  }
  // Whether a screen made earlier is still there (it is kept by handle: a gone one is not touched).
  bool Alive(const GameObject* pObject) const {
    // The pointer is only compared, never followed, until a live handle matches it. The null check
    // matters because an expired handle and a null argument would otherwise compare equal.
    for (const engine::Handle<GameObject>& hMade : m_listMade)
      if (hMade.Get() == pObject && pObject) return !pObject->IsDestroying();
    return false;
  }
  // A registered callback means that the request was sent and its answer is still awaited.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Plays the server's part: 0 grants the request and another number refuses it. The answer goes
  // through OnReceived, so the callback that the screen registered is what runs.
  static void Answer(Msg eType, int32_t nResult) {
    ClientNetworkManager::Instance()->OnReceived(
        eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}").m_Node);
  }
  // The tower screen, hidden on the screen stack as a floor's start leaves it.
  GameObject* HiddenTowerScreen() {
    // Must run before Result, so that the tower screen is already on the stack and hidden when the
    // result screen leaves. Tests then read its active state to see which way back was taken.
    GameObject* pTower = Make(eUIType::Pf_Ui_Wraith_Tower);
    m_pUI->StopStackUI();
    return pTower;
  }

  UIManager* m_pUI = nullptr;
  // A plain pointer that is not reset when the screen is destroyed; after a test closes the
  // screen, only Alive may be given it.
  GameObject* m_pResult = nullptr;
  std::vector<engine::Handle<GameObject>> m_listMade;
};

TEST_F(WraithTowerResultScreenTest, AWinShowsTheFloorWonTheMergedRewardsAndTheNextFloor) {
  // Two floor answers: gold in both, a feed, the floor reward's tomb, and an entry of a template
  // that does not exist, which takes no slot.
  Rewards({R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"},{"TYPE":3,"TKEY":"NO_SUCH_ITEM","COUNT":"1"}])",
           R"([{"TYPE":3,"TKEY":"FEED","COUNT":"2"},{"TYPE":3,"TKEY":"GOLD","COUNT":"7"},
               {"TYPE":12,"TKEY":"TOMB_A","COUNT":"1"}])"});
  UI_WraithTower_Result_Main* pScreen = Result(true, 6);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text("Label_Floor"), "Floor 5");
  EXPECT_EQ(Sprite("Symbol"), "sym_1") << "floor 5 is row 1's";
  EXPECT_TRUE(Shown("Clear"));
  EXPECT_FALSE(Shown("Failed"));
  EXPECT_EQ(Sprite("Clear/Reward_1/Icon"), "icon_gold");
  EXPECT_EQ(Text("Clear/Reward_1/Count"), "12") << "the same key from two answers shows once, summed";
  EXPECT_EQ(Sprite("Clear/Reward_2/Icon"), "icon_feed");
  EXPECT_EQ(Sprite("Clear/Reward_3/Icon"), "icon_tomb") << "a tomb shows its kind's icon";
  EXPECT_EQ(Text("Clear/Reward_3/Count"), "1");
  EXPECT_FALSE(CountShown("Clear/Reward_4"));
  // Gold, feed and tomb make three kinds, which reaches MAX_REWARD_COUNT and so earns the bonus
  // mark. The gold of both answers counts as one kind.
  EXPECT_EQ(pScreen->FILLED_SLOTS(), 3);
  EXPECT_TRUE(Shown("Clear/Bonus"));
  EXPECT_FALSE(Shown("Clear/NoBonus"));
  EXPECT_EQ(Text("Clear/Next/Label_Floor"), "Floor 6");
  EXPECT_EQ(Sprite("Clear/Next/Symbol"), "sym_2");
  EXPECT_EQ(Text("Clear/Next/Label_Desc"), "") << "row 2 has no description";
  // Outside a sequential run: the price owned, the start on, no countdown.
  EXPECT_EQ(Text("Price/Label_Count"), "x2");
  // The colour tells whether the price can be paid: two tickets owned against a price of two is
  // enough.
  EXPECT_EQ(ui::FindWidget<ui::Label>(*m_pResult, "Price/Label_Count")->GetColor(), VornaGlobal::GetSuccessColor());
  EXPECT_TRUE(Shown("Btn_Start"));
  EXPECT_TRUE(ui::FindWidget<ui::Button>(*m_pResult, "Btn_Start")->Interactable());
  EXPECT_FALSE(Shown("Sequential"));
  const ui::Animator* pAnimator = m_pResult->GetComponent<ui::Animator>();
  // The state is still 0 straight after Refresh and changes on the next frame, so it has to be
  // read on both sides of a tick.
  EXPECT_EQ(pAnimator->GetInteger("State"), 0);
  Frames(1);
  EXPECT_EQ(pAnimator->GetInteger("State"), 1);

  // Two kinds only: no bonus mark. The top floor won stays the next floor.
  GameManager::Instance()->ClearGameRewardItem();
  // The clear before this is needed because reward views add up: the tomb from the first half
  // would otherwise still count as a third kind.
  Rewards({R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"},{"TYPE":3,"TKEY":"FEED","COUNT":"1"}])"});
  // One ticket is below the price of two, which turns the price to the failed colour and the
  // button off.
  Own("TICKET", 1);
  // The same screen is refreshed rather than made anew, so anything left over from the first
  // result would show.
  pScreen->Refresh(Tower(), true, 50);
  EXPECT_EQ(Text("Label_Floor"), "Floor 49");
  EXPECT_EQ(Text("Clear/Next/Label_Floor"), "Floor 50");
  EXPECT_EQ(Text("Clear/Next/Label_Desc"), "Defence +30%") << "floor 50 is row 1's, its key looked up twice";
  EXPECT_EQ(pScreen->FILLED_SLOTS(), 2);
  EXPECT_FALSE(Shown("Clear/Bonus"));
  EXPECT_TRUE(Shown("Clear/NoBonus"));
  EXPECT_FALSE(CountShown("Clear/Reward_3")) << "a slot filled before is cleared";
  EXPECT_EQ(ui::FindWidget<ui::Label>(*m_pResult, "Price/Label_Count")->GetColor(), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(ui::FindWidget<ui::Button>(*m_pResult, "Btn_Start")->Interactable());
}

TEST_F(WraithTowerResultScreenTest, ADefeatShowsTheLostFloorAndItsRewardsUpToTheSlots) {
  // Four different kinds, one more than the third slot checked below, so the defeat side has to
  // drop some.
  Rewards({R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"1"},{"TYPE":3,"TKEY":"FEED","COUNT":"1"},
               {"TYPE":12,"TKEY":"TOMB_A","COUNT":"1"},{"TYPE":3,"TKEY":"TICKET","COUNT":"1"}])"});
  UI_WraithTower_Result_Main* pScreen = Result(false, 5);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text("Label_Floor"), "Floor 5") << "the record's floor";
  EXPECT_FALSE(Shown("Clear"));
  EXPECT_TRUE(Shown("Failed"));
  EXPECT_EQ(pScreen->FILLED_SLOTS(), UI_WraithTower_Result_Main::kFailedSlots) << "the surplus is not shown";
  EXPECT_EQ(Sprite("Failed/Reward_3/Icon"), "icon_tomb");
}

TEST_F(WraithTowerResultScreenTest, ASequentialRunCountsDownARealSecondEachAndStartsTheNextFloor) {
  // Two of the five starts are used, which leaves the 3 in "(3 / 5)".
  UsedStarts(2);
  // Set before the screen is made, because Refresh chooses between the start button and the
  // countdown by this flag.
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  Rewards({R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}])"});
  ASSERT_NE(Result(true, 6), nullptr);
  EXPECT_FALSE(Shown("Btn_Start"));
  EXPECT_TRUE(Shown("Sequential"));
  EXPECT_TRUE(ui::FindWidget<ui::Button>(*m_pResult, "Sequential/Btn_End")->Interactable());
  EXPECT_EQ(Text("Sequential/Label_Count"), "(3 / 5)");
  // Made a frame ago: the count started at 3. Each value holds for one real second.
  std::vector<std::string> listShown{Text("Sequential/Label_Time")};
  // Eight half-second frames make four seconds. The label turns to 2 after one second (n = 1), to
  // 1 at n = 3 and to 0 at n = 5. Zero is held for a second too, so the request goes out at n = 7
  // and not when 0 appears.
  for (int n = 0; n < 8; ++n) {
    Frames(1, 0.5);
    if (Text("Sequential/Label_Time") != listShown.back()) listShown.push_back(Text("Sequential/Label_Time"));
    EXPECT_EQ(Pending(Msg::STAGE_SEQUENTIAL), n == 7) << n;
  }
  EXPECT_EQ(listShown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_TRUE(GameManager::Instance()->WRAITH_SEQUENTIAL());

  Answer(Msg::STAGE_SEQUENTIAL, 0);
  Frames(1);
  EXPECT_FALSE(Alive(m_pResult));
  // A restart empties the collected rewards, so the tests use an empty collection as the sign that
  // a new floor began.
  EXPECT_TRUE(GameManager::Instance()->DIC_GAME_REWARD_ITEM().empty()) << "the run restarted";
}

TEST_F(WraithTowerResultScreenTest, AfterTheCountdownARefusedStartOrNothingToStartLeavesForTheCampaign) {
  // Each case ends the countdown in a different way. The label shows starts left out of five: one
  // used gives "(4 / 5)", five used gives "(0 / 5)". One ticket against a price of two stops the
  // third case although starts remain.
  struct stCase {
    const char* m_szWhat;
    bool m_bClear;
    int32_t m_nUsed;
    double m_dTickets;
    const char* m_szCount;
    bool m_bSent;  // a start is asked for, and refused
  };
  const std::vector<stCase> listCase = {
      {"a lost floor retried and refused", false, 1, 2, "(4 / 5)", true},
      {"the last start just used", true, 5, 2, "(0 / 5)", false},
      {"the price not owned", true, 1, 1, "(4 / 5)", false},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szWhat);
    UsedStarts(c.m_nUsed);
    Own("TICKET", c.m_dTickets);
    // The tower is selected first, so that finding the normal stage selected at the end proves the
    // screen switched it.
    GameManager::Instance()->SELECT_STAGE(Tower());
    GameManager::Instance()->WRAITH_SEQUENTIAL(true);
    GameObject* pTowerScreen = HiddenTowerScreen();
    ASSERT_NE(Result(c.m_bClear, 6), nullptr);
    EXPECT_EQ(Text("Sequential/Label_Count"), c.m_szCount);
    // The same four seconds as a full countdown, after which a start has either been sent or been
    // given up.
    Frames(8, 0.5);
    EXPECT_EQ(Pending(Msg::STAGE_SEQUENTIAL), c.m_bSent);
    if (c.m_bSent) Answer(Msg::STAGE_SEQUENTIAL, static_cast<int32_t>(ePacketResult::STAGE_JOIN_MAX));
    // The refused or skipped start goes back to the campaign without asking the server, unlike the
    // buttons tested next, which send STAGE_START and wait.
    EXPECT_FALSE(Pending(Msg::STAGE_START)) << "no request on the way out";
    Frames(1);
    EXPECT_FALSE(Alive(m_pResult));
    EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
    EXPECT_TRUE(pTowerScreen->ActiveSelf()) << "the tower screen shows again";
    // Removes this case's screens, so the next case begins with an empty stack and does not bring
    // back an old tower screen.
    m_pUI->DestroyUI(pTowerScreen);
    m_pUI->AllCloseStackUI();
    Frames(1);
  }
}

TEST_F(WraithTowerResultScreenTest, TheWaysBackSendTheCampaignStartAndLeaveWhateverTheAnswer) {
  struct stCase {
    const char* m_szButton;
    int32_t m_nResult;
    bool m_bTowerShown;  // the tower screen back; else every stacked screen closed
  };
  // Both a granted answer (0) and a refused one (3) are covered, since leaving must not depend on
  // the result. Sequential/Btn_End is pressed during a run, the other two outside one.
  for (const stCase& c :
       {stCase{"Btn_Tower", 0, true}, stCase{"Btn_Campaign", 3, false}, stCase{"Sequential/Btn_End", 3, true}}) {
    SCOPED_TRACE(c.m_szButton);
    GameManager::Instance()->SELECT_STAGE(Tower());
    const bool bSequential = std::string(c.m_szButton) == "Sequential/Btn_End";
    GameManager::Instance()->WRAITH_SEQUENTIAL(bSequential);
    // Held by handle because Btn_Campaign closes the stacked screens, this one included; a plain
    // pointer could not be read afterwards.
    const engine::Handle<GameObject> hTowerScreen(HiddenTowerScreen());
    ASSERT_NE(Result(true, 6), nullptr);
    ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*m_pResult, c.m_szButton)));
    EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
    ASSERT_TRUE(Pending(Msg::STAGE_START));
    // The countdown stops: waiting for the answer starts nothing.
    Frames(10, 0.5);
    // Five seconds have passed, longer than the four a countdown needs, so a countdown still
    // running would have sent its request by now.
    EXPECT_FALSE(Pending(Msg::STAGE_SEQUENTIAL));
    EXPECT_TRUE(Alive(m_pResult));
    Answer(Msg::STAGE_START, c.m_nResult);
    Frames(1);
    EXPECT_FALSE(Alive(m_pResult));
    EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
    // An expired handle counts as not shown, so one comparison covers both a hidden and a
    // destroyed tower screen.
    EXPECT_EQ(hTowerScreen && hTowerScreen->ActiveSelf(), c.m_bTowerShown);
    if (hTowerScreen) m_pUI->DestroyUI(hTowerScreen.Get());
    m_pUI->AllCloseStackUI();
    Frames(1);
  }
}

TEST_F(WraithTowerResultScreenTest, TheStartRestartsTheRunOnlyWhenItIsGranted) {
  Rewards({R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}])"});
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  GameObject* pTowerScreen = HiddenTowerScreen();
  UI_WraithTower_Result_Main* pScreen = Result(true, 6);
  ASSERT_NE(pScreen, nullptr);
  // Called directly because the start button is hidden during a sequential run. A start by hand
  // also ends the run, as the flag shows next.
  pScreen->OnClickStart();
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
  ASSERT_TRUE(Pending(Msg::STAGE_START));
  // Refused: the floor is not fought (nor rewarded); the tower is left as after a countdown.
  Answer(Msg::STAGE_START, static_cast<int32_t>(ePacketResult::NOT_ENOUGH_ITEM));
  Frames(1);
  EXPECT_FALSE(Alive(m_pResult));
  // The rewards are still there after the refusal, and the second half needs them: only then does
  // an empty collection at the end prove the restart.
  EXPECT_FALSE(GameManager::Instance()->DIC_GAME_REWARD_ITEM().empty()) << "no restart";
  EXPECT_TRUE(pTowerScreen->ActiveSelf());

  pScreen = Result(true, 6);
  ASSERT_NE(pScreen, nullptr);
  pScreen->OnClickStart();
  Answer(Msg::STAGE_START, 0);
  Frames(1);
  EXPECT_FALSE(Alive(m_pResult));
  EXPECT_TRUE(GameManager::Instance()->DIC_GAME_REWARD_ITEM().empty()) << "restarted";
}

// ---- The leaderboard ----

class WraithTowerRankingScreenTest : public WraithTowerResultScreenTest {
 protected:
  void SetUp() override {
    WraithTowerResultScreenTest::SetUp();
    // Installed after the base SetUp, so lines logged there are not counted.
    engine::SetLogSink([this](std::string_view strLine) { m_listLog.emplace_back(strLine); });
    // The board's cache exists from the player's own-row request at the campaign's start.
    RankingSystemManager::Instance()->_GetOrMakeRankingSystemData(eRankingType::MAX_WRAITH_TOWER);
  }
  // The tower's rows as the players' devices write them.
  static void PutRows(const std::string& strRows) {
    VornaGlobal::GetFirebaseCommunityRoot()
        .Child("COMMUNITY")
        .Child("RANKING")
        .Child("MAX_WRAITH_TOWER")
        .Child("1")
        .SetRawJsonValueAsync(strRows);
    // The write is asynchronous; without this wait the board could query before the rows are
    // stored.
    cloud::WaitIdle();
  }
  static std::string TowerRow(const std::string& strID, const std::string& strNick, const std::string& strGuild,
                              const std::string& strScore,
                              const std::string& strData = R"({\"LEVEL\":3,\"PORTRAIT\":\"PORTRAIT_A\"})") {
    // Builds one member of the board's JSON object. DATA is JSON kept as text inside a JSON
    // string, so strData must arrive with its quotes already escaped, as the default does. The
    // score is written without quotes and stays a number.
    return "\"" + strID + "\":{\"NICK\":\"" + strNick + "\",\"GUILD_NAME\":\"" + strGuild +
           "\",\"STAGE_SCORE\":" + strScore + ",\"DATA\":\"" + strData + "\"}";
  }
  UI_WraithTower_Ranking_Main* Board() {
    m_pBoard = Make(eUIType::Pf_Ui_Wraith_Tower_Ranking);
    return m_pBoard ? m_pBoard->GetComponent<UI_WraithTower_Ranking_Main>() : nullptr;
  }
  void Settle() {
    // First lets the database finish, then gives the screen two frames to notice the list and fill
    // its rows.
    cloud::WaitIdle();
    Frames(2);
  }
  UI_WraithTower_Ranking_GridItem* Cell(UI_WraithTower_Ranking_Main& board, int nIndex) const {
    // Null when the scroll view has no cell for that index; callers dereference the result, so
    // they ask for rows known to be there.
    GameObject* pCell = board.m_ScrollRect->CellForIndex(nIndex);
    return pCell ? pCell->GetComponent<UI_WraithTower_Ranking_GridItem>() : nullptr;
  }
  // Counts exact matches of whole lines, so a log line with anything added is not found.
  size_t Logged(const std::string& strLine) const { return std::count(m_listLog.begin(), m_listLog.end(), strLine); }

  GameObject* m_pBoard = nullptr;
  std::vector<std::string> m_listLog;
};

TEST_F(WraithTowerRankingScreenTest, TheBoardShowsTheHighestFloorFirstAndIsFilledOncePerScreen) {
  // Floors 12, 3 and 3 (the earlier write of floor 3 has the larger seconds, so it sorts higher).
  PutRows("{" + TowerRow("1001", "Ann", "Owls", "121234567890") + "," +
          TowerRow("1002", "<b>Bo</b>", "", "31234567891") + "," + TowerRow("7", "", "Owls", "31234567890", "[1]") +
          "," + TowerRow("1004", "Cy", "<i>", "21234567890", R"({\"PORTRAIT\":5})") + "}");
  UI_WraithTower_Ranking_Main* pBoard = Board();
  ASSERT_NE(pBoard, nullptr);
  // Checked before Settle: the request is made as the screen opens, not when the data arrives.
  EXPECT_EQ(Logged("RANKING REQUEST ----- Coroutine"), 1u) << "nothing cached: asked for and waited on";
  Settle();
  ASSERT_EQ(pBoard->LIST_RANK_DATA().size(), 4u);
  EXPECT_EQ(pBoard->m_ScrollRect->Count(), 4);
  // A score is the floor followed by ten digits of seconds, so sorting by score sorts by floor
  // first: 121234567890 is floor 12. The two rows of floor 3 differ only in the last digit, and
  // 31234567891 comes before 31234567890. Floor 2 is last.
  const std::vector<std::string> listOrder{"1001", "1002", "7", "1004"};
  for (size_t i = 0; i < listOrder.size(); ++i) {
    EXPECT_EQ(pBoard->LIST_RANK_DATA()[i].RANK, static_cast<int32_t>(i + 1));
    EXPECT_EQ(pBoard->LIST_RANK_DATA()[i].RANK_DATA.USER_ID, listOrder[i]) << i;
  }

  UI_WraithTower_Ranking_GridItem& first = *Cell(*pBoard, 0);
  EXPECT_EQ(first.m_RankImage->GetSprite()->m_strName, "Ui_Icon_Rack_1");
  EXPECT_EQ(first.m_RankingLabel->Text(), "1");
  EXPECT_EQ(first.m_ScoreLabel->Text(), "12");
  EXPECT_EQ(first.m_NameLabel->Text(), "Ann <color=#FFD95E> <Owls></color>");
  EXPECT_TRUE(first.m_IconImage->Enabled());
  EXPECT_EQ(first.m_IconImage->GetSprite()->m_strName, "icon_portrait");
  // Markup in a name is shown as typed; the row's own colour still applies around a guild.
  UI_WraithTower_Ranking_GridItem& second = *Cell(*pBoard, 1);
  EXPECT_EQ(second.m_NameLabel->Text(), VornaGlobal::MarkupSafeName("<b>Bo</b>"));
  // Guards the check above: if MarkupSafeName returned its input unchanged, that check would pass
  // with live markup.
  EXPECT_NE(second.m_NameLabel->Text(), "<b>Bo</b>");
  UI_WraithTower_Ranking_GridItem& fourth = *Cell(*pBoard, 3);
  EXPECT_EQ(fourth.m_NameLabel->Text(), "Cy <color=#FFD95E> <" + VornaGlobal::MarkupSafeName("<i>") + "></color>");
  EXPECT_FALSE(fourth.m_RankImage->Enabled()) << "rank 4 has no icon";
  EXPECT_FALSE(fourth.m_IconImage->Enabled()) << "a portrait that is not text";
  // An empty nickname leaves the label as the cell had it; row data that is no object, no portrait.
  UI_WraithTower_Ranking_GridItem& third = *Cell(*pBoard, 2);
  EXPECT_EQ(third.m_NameLabel->Text(), "");
  EXPECT_FALSE(third.m_IconImage->Enabled());
  // A copy of row 1 with its name removed and its data cut short is put into a cell that was
  // already filled. The portrait must go while the old name stays, which shows that the two are
  // handled separately.
  stWraithRankData unreadable = pBoard->LIST_RANK_DATA()[0];
  unreadable.RANK_DATA.NICK_NAME.clear();
  unreadable.RANK_DATA.USER_DATA = R"({"PORTRAIT":)";
  first.RANK_DATA(unreadable);
  EXPECT_FALSE(first.m_IconImage->Enabled()) << "row data that is no JSON";
  EXPECT_EQ(first.m_NameLabel->Text(), "Ann <color=#FFD95E> <Owls></color>");
  // Puts the real row back, because the click below must open player 1001.
  first.RANK_DATA(pBoard->LIST_RANK_DATA()[0]);

  // The row opens the player's profile, view only.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*first.GetGameObject(), "Btn_Info")));
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Account_Info_Popup, status));
  const auto* pInfo = status.UI_OBJECT->GetComponent<UI_Guild_Account_Info_Main>();
  // The id is text in the row and a number in the popup.
  EXPECT_EQ(pInfo->USER_UNIQUE_ID(), 1001);
  EXPECT_EQ(pInfo->MODE(), eGuildAccountInfoMode::NONE);
  EXPECT_TRUE(Pending(Msg::GUILD_MEMBER_DETAIL_INFO));
  m_pUI->CloseStackPopupUI();
  Frames(1);

  // Shown again, the screen keeps its rows; a new screen inside the window fills at once.
  m_pBoard->SetActive(false);
  // Showing the screen again must not fill it again, hence no DONE line yet.
  m_pBoard->SetActive(true);
  EXPECT_EQ(Logged("RANKING REQUEST ----- DONE"), 0u);
  EXPECT_EQ(pBoard->LIST_RANK_DATA().size(), 4u);
  pBoard->OnClickExit();
  Frames(1);
  EXPECT_FALSE(Alive(m_pBoard)) << "closing destroys it";
  pBoard = Board();
  ASSERT_NE(pBoard, nullptr);
  // Checked without Settle: the cached list is used as the new screen opens, and the Coroutine
  // count stays at 1 because nothing is requested again.
  EXPECT_EQ(Logged("RANKING REQUEST ----- DONE"), 1u);
  EXPECT_EQ(pBoard->LIST_RANK_DATA().size(), 4u);
  EXPECT_EQ(Logged("RANKING REQUEST ----- Coroutine"), 1u);
}

TEST_F(WraithTowerRankingScreenTest, AListThatNeverArrivesKeepsTheBoardEmptyWhileItIsAskedForEveryFrame) {
  // The row is written before access is denied, so the empty board below comes from the refused
  // read and not from a board without rows.
  PutRows("{" + TowerRow("1001", "Ann", "", "121234567890") + "}");
  // The board cannot be read: the query completes faulted and the cache gets no list.
  cloud::SetAccessRules({{"COMMUNITY/RANKING/MAX_WRAITH_TOWER", cloud::eAccessWho::NOBODY, cloud::eAccessWho::NOBODY}});
  UI_WraithTower_Ranking_Main* pBoard = Board();
  ASSERT_NE(pBoard, nullptr);
  for (int n = 0; n < 5; ++n) Settle();
  EXPECT_TRUE(pBoard->LIST_RANK_DATA().empty());
  EXPECT_EQ(pBoard->m_ScrollRect->Count(), 0);
  // Closed while the list is still missing, so the screen has to go even though its wait never got
  // an answer.
  pBoard->OnClickExit();
  Frames(2);
  EXPECT_FALSE(Alive(m_pBoard)) << "the wait ends with the screen";
}

}  // namespace
