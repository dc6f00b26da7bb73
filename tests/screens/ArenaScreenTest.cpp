// The arena screen against the arena records and loop state the test sets: the team bar's start
// button and automatic switch, the league ranking with its ask guard and refresh lock, the league
// standing, the overlays of the live view, the enlarged view and the result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/arena/UI_Arena_LeftInfo.h"
#include "screens/arena/UI_Arena_Main.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceManager.h"
#include "social/ArenaTemplateManager.h"
#include "social/SocialRegistration.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// SetUp makes this id the logged-in user and Own() files the profile under it. Both have to use
// the same value, or the screen would look up a profile the tests never filled.
constexpr int64_t kArenaScreenSelf = 7;
// Start of the test clock in ticks. Season ends and the ranking's ask guard are set up as offsets
// from it.
constexpr int64_t kArenaScreenNow = 638'400'000'000'000'000;
// Ticks in one second, so 29 * kArenaScreenSecond moves the clock on by 29 s.
constexpr int64_t kArenaScreenSecond = 10'000'000;

// A start costs 2 TICKET_PVP. The start button test depends on it: 2 tickets are exactly enough, 1
// is too few and 5 are more than enough.
constexpr const char* kArenaScreenStages = R"({"ARENA":[{"EPISODE_ID":5000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":1,
  "COST_ITEM_TKEY":"TICKET_PVP","COST_ITEM_COUNT":2,"TEAM_INSTANCE_TYPE":1000}]})";
// League 0 is the only row. The test of a league without a row uses league 7, so adding a row 7
// here would break it.
constexpr const char* kArenaScreenRules = R"({"LEAGUE_TYPE":[
  {"LEAGUE":0,"MIN_ACCOUNT_LEVEL":1,"MAX_ACCOUNT_LEVEL":99,"LEAGUE_NAME":"LEAGUE_1","ICON":"icon_league_1"}]})";
// GEM serves both as a portrait and as a reward, and NO_SUCH_ITEM has to stay absent, because the
// result test uses it as the reward without a template.
constexpr const char* kArenaScreenItems = R"({"S":{"TICKET_PVP":{"TYPE":1,"ICON":"icon_ticket"},
  "GEM":{"TYPE":1007,"ICON":"icon_gem"}}})";

// Opens the real arena screen over small tables, with no server behind it. A test fills the
// records with Own(), Records() and Loop(), opens the screen, then plays the server by calling
// Answer() and reads the widgets directly. Records are best set before Open(), since a later
// change shows only after a redraw: a community answer, a Refresh() or enough frames.
class ArenaScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterSocialInstanceTypes();
    UI_Arena_Main::RegisterTemplate();
    // The tables go in before the managers are asked for below, so the managers have the rows at
    // hand from their first use in SetUp.
    LoadTables({{"STAGE_TEMPLATE", kArenaScreenStages},
                {VornaString::ARENA_TEMPLATE, kArenaScreenRules},
                {VornaString::ITEM_TEMPLATE, kArenaScreenItems}});
    StageManager::Instance();
    ItemTemplateManager::Instance();
    ArenaTemplateManager::Instance();
    ArenaGameManager::Instance();
    // The rank text starts with a space because it is appended to the number, giving "3 place".
    // The weekly record names fights, wins and losses but has no place for draws.
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"LEAGUE_1","ENGLISH":"Bronze"},
        {"KEY":"STRING_ARENA_NUMBER_RANK","ENGLISH":" place"},
        {"KEY":"STRING_ARENA_RANKING_WEEKLY_RECORD","ENGLISH":"#{0}: {1} fights, {2} won, {3} lost"},
        {"KEY":"STRING_ARENA_WAIT_FORMAT","ENGLISH":"Season {0} ends in {1}"},
        {"KEY":"STRING_ARENA_CALC_FORMAT","ENGLISH":"Season {0} is being settled"}])js");
    // The clock is set before any screen opens, because a ranking request made on opening starts
    // the 30 s guard that one test measures.
    VornaTimeManager::Instance()->_RefreshTime(kArenaScreenNow);
    UserManager::Instance()->SELF_USER_ID(kArenaScreenSelf);
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {UI_Arena_RankingGrid_EventHandler::kTemplateName, assets::eAssetType::Template}};
    // The bundle entry for a screen carries the name ToString() gives its eUIType, so a renamed
    // type stays in step with the manifest.
    for (const eUIType eType : {eUIType::Pf_Ui_Pvp, eUIType::Pf_Ui_Pvp_Blow_Up})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // These names have to match the ICON values in the tables above. The three Ui_Icon_Rack
    // sprites are the ones the first three ranking rows are checked for.
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_ticket", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_gem", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_league_1", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_1", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_2", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_3", assets::eAssetType::Sprite, 0, 64, 64}});
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    Frames(2);
  }
  void TearDown() override {
    // Tests stop game time with a scale of 0, and the refresh lock test ends without setting it
    // back. Restoring it here keeps the next test from starting with a frozen game.
    engine::World().SetTimeScale(1);
    DataFixture::TearDown();
  }

  // One frame is 0.1 s unless told otherwise, so Frames(49) is 4.9 s. The tests of timed behaviour
  // count in these steps.
  void Frames(int nCount, double dSeconds = 0.1) {
    for (int n = 0; n < nCount; ++n) world.Tick(dSeconds);
  }
  static ArenaInstanceManager& Records() { return *SelfManager<ArenaInstanceManager>(); }
  static ArenaGameManager& Loop() { return *ArenaGameManager::Instance(); }
  // The player's own profile, as a community answer brings it.
  static ArenaInstanceData& Own(const std::string& strFields) {
    ArenaInstanceData* pOwn = Records().AddArenaInstanceData(kArenaScreenSelf);
    pOwn->Parse(json::Parse("{" + strFields + "}").m_Node);
    return *pOwn;
  }
  // Brings the held count to exactly nCount by adding or removing the difference, so a test can go
  // up and down freely: from 2 to 1 it removes one, from 1 to 5 it adds four. An equal count
  // changes nothing.
  static void Tickets(int nCount) {
    auto* pItems = SelfManager<ItemInstanceManager>();
    const double dHeld = pItems->GetItemCount("TICKET_PVP");
    if (dHeld < nCount) pItems->IncreaseItem("TICKET_PVP", nCount - dHeld);
    if (dHeld > nCount) pItems->DecreaseItemCount("TICKET_PVP", dHeld - nCount);
  }
  // A callback still waiting for this message type means a request went out and has had no answer.
  // This is how the tests see that the screen asked for something.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Hands the body to the network manager as if it had arrived from the server. The default is a
  // plain success with RESULT 0; tests pass RESULT 7 for a failed answer. Data the answer should
  // bring has to be put into the records beforehand.
  static void Answer(Msg eType, const std::string& strBody = R"({"PACKET_RESULT":{"RESULT":0}})") {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // Makes the screen and gives it two frames to come up. The callback fills a local of this
  // method, so the object must have been made by the time those frames are over; otherwise the
  // result is null, which callers assert against.
  UI_Arena_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Pvp, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade ? pMade->GetComponent<UI_Arena_Main>() : nullptr;
  }
  // Finds a panel by its dynamic type and returns the first match, or null if the screen has none.
  // Callers dereference the result at once, so a panel missing from m_arrHandler stops the test
  // there.
  template <class T>
  static T* Panel(UI_Arena_Main& screen) {
    for (const auto& hPanel : screen.m_arrHandler) {
      if (auto* pPanel = dynamic_cast<T*>(hPanel.Get())) return pPanel;
    }
    return nullptr;
  }
  // The rows in view, top first.
  static std::vector<UI_Arena_RankingGrid_EventHandler*> Rows(UI_Arena_Main& screen) {
    std::vector<UI_Arena_RankingGrid_EventHandler*> listRow;
    for (GameObject* pCell : Panel<UI_Arena_Right_Ranking_EventHandler>(screen)->m_listView->VisibleCells())
      listRow.push_back(pCell->GetComponent<UI_Arena_RankingGrid_EventHandler>());
    return listRow;
  }

  UIManager* m_pUI = nullptr;
};

// Walks the start button through its three conditions one at a time, keeping the other two
// satisfied, so each change of the button has a single cause.
TEST_F(ArenaScreenTest, TheStartButtonNeedsTheTicketsTheLoopsConsentAndNoAutomaticArena) {
  Own(R"("LEAGUE":0,"SEASON":3)");
  Tickets(2);
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  auto& bottom = *Panel<UI_Arena_Bottom_EventHandler>(*pScreen);
  EXPECT_TRUE(bottom.m_StartButton->Interactable()) << "exactly the cost in hand";
  EXPECT_EQ(bottom.m_RequireItemCountLabel->Text(), "x2");
  EXPECT_EQ(bottom.m_RequireItemCountLabel->GetColor(), VornaGlobal::GetSuccessColor());
  EXPECT_TRUE(bottom.m_RequireItemIconImage->Enabled());

  // One ticket short of the cost of 2. The redraw is asked for by hand, so the check rests on
  // Refresh() alone.
  Tickets(1);
  bottom.Refresh();
  EXPECT_FALSE(bottom.m_StartButton->Interactable());
  EXPECT_EQ(bottom.m_RequireItemCountLabel->GetColor(), VornaGlobal::GetFailedColor());

  // The switch turns the loop's automatic arena on; the start stays off whatever the tickets.
  Tickets(5);
  // Five tickets are more than the cost, so only the automatic arena can be holding the button off
  // here. The click goes through the event system and so also covers the toggle's wiring to the
  // loop.
  ASSERT_TRUE(ui::EventSystem::Click(*bottom.m_AutoToggle->GetGameObject()));
  EXPECT_TRUE(Loop().ARENA_AUTO());
  EXPECT_FALSE(bottom.m_StartButton->Interactable());
  EXPECT_TRUE(bottom.m_AutoOnObject->ActiveSelf());
  ASSERT_TRUE(ui::EventSystem::Click(*bottom.m_AutoToggle->GetGameObject()));
  EXPECT_FALSE(Loop().ARENA_AUTO());
  EXPECT_TRUE(bottom.m_StartButton->Interactable());
  // Switched on elsewhere, the toggle follows on the next redraw.
  Loop().StartAuto();
  // The loop is switched directly, past the toggle, so the toggle can only learn of it by reading
  // ARENA_AUTO() back from the loop.
  bottom.Refresh();
  EXPECT_TRUE(bottom.m_AutoToggle->IsOn());
  Loop().StopAuto();
  bottom.Refresh();
  // The automatic arena's own search was answered.
  Answer(Msg::ARENA_GET_ENEMYS);
  // No search may be left over at this point: below, a pending search is taken as proof that
  // OnClickStart() sent one.
  ASSERT_FALSE(Pending(Msg::ARENA_GET_ENEMYS));

  // A fight on its way: the search would pay for a start the loop then ignores.
  Loop().ARENA_GAME_STATE(eArenaGameState::BATTLE);
  // Called directly rather than by a click, so the check inside OnClickStart() is tested and not
  // merely the button's state.
  bottom.OnClickStart();
  EXPECT_FALSE(Pending(Msg::ARENA_GET_ENEMYS));
  Loop().ARENA_GAME_STATE(eArenaGameState::NONE);
  bottom.OnClickStart();
  EXPECT_TRUE(Pending(Msg::ARENA_GET_ENEMYS));
}

TEST_F(ArenaScreenTest, ShowingAsksTheLeagueStateAndCommunityAnswersRedrawOnlyWhileShown) {
  Own(R"("LEAGUE":0,"SEASON":3,"SCORE":1000,"RANKING":3)");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_TRUE(Pending(Msg::ARENA_LEAGUE_STATE));
  auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
  EXPECT_EQ(left.m_ScoreLabel->Text(), "1000");
  EXPECT_EQ(left.m_LeagueRankingPerLabel->Text(), "3 place");
  EXPECT_EQ(left.m_LeagueNameLabel->Text(), "Bronze");
  EXPECT_TRUE(left.m_LeagueImage->Enabled());

  // The record changes first and nothing is drawn yet. The unrelated guild answer then triggers
  // the redraw that turns 1000 into 1020.
  Own(R"("LEAGUE":0,"SEASON":3,"SCORE":1020,"RANKING":3)");
  Answer(Msg::GUILD_RECOMMEND);
  EXPECT_EQ(left.m_ScoreLabel->Text(), "1020") << "any community answer redraws";

  // Hiding has to end the subscription: the record moves on to 1040, the same kind of answer
  // arrives, and the label must keep the 1020 drawn last.
  pScreen->GetGameObject()->SetActive(false);
  Own(R"("LEAGUE":0,"SEASON":3,"SCORE":1040,"RANKING":3)");
  Answer(Msg::GUILD_RECOMMEND);
  EXPECT_EQ(left.m_ScoreLabel->Text(), "1020") << "hidden, the screen no longer listens";
}

// Rank 3 is shown as a rank although a percentile is present, while rank 4 already shows its
// percentile, 0.5 as 50%. The value 0.123 reads 12%, without decimals. The weekly record counts
// draws among the fights: 2 won + 1 drawn + 4 lost = 7.
TEST_F(ArenaScreenTest, LeagueStandingReadsTheRankOrThePercentileAndTheWeeklyRecord) {
  struct stCase {
    const char* m_szProfile;
    const char* m_szRank;
  };
  for (const stCase& row : {stCase{R"("RANKING":3,"PER":0.001)", "3 place"},
                            stCase{R"("RANKING":57,"PER":0.123)", "12%"}, stCase{R"("RANKING":4,"PER":0.5)", "50%"}}) {
    Own(std::string(R"("LEAGUE":0,"SEASON":3,"W_W":2,"W_D":1,"W_L":4,)") + row.m_szProfile);
    UI_Arena_Main* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
    EXPECT_EQ(left.m_LeagueRankingPerLabel->Text(), row.m_szRank) << row.m_szProfile;
    // Compares only the part from the colon on, leaving the leading number out of this check. A
    // text without a colon makes substr() throw, which fails the test too.
    EXPECT_EQ(left.m_LeagueRankingLabel->Text().substr(left.m_LeagueRankingLabel->Text().find(':')),
              ": 7 fights, 2 won, 4 lost");
    // Each case needs a screen of its own. The frame lets the destruction finish before the next
    // Open().
    m_pUI->DestroyUI(pScreen->GetGameObject());
    Frames(1);
  }
}

// League 7 has no row in kArenaScreenRules. The missing row must cost only the image and the name;
// the rank beside them is still drawn.
TEST_F(ArenaScreenTest, ALeagueWithoutARowLeavesItsImageOffAndItsNameEmpty) {
  Own(R"("LEAGUE":7,"SEASON":3,"RANKING":2)");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
  EXPECT_FALSE(left.m_LeagueImage->Enabled());
  EXPECT_EQ(left.m_LeagueNameLabel->Text(), "");
  EXPECT_EQ(left.m_LeagueRankingPerLabel->Text(), "2 place");
}

TEST_F(ArenaScreenTest, RankingRowsShowRankOneOnTopWithChangesIconsAndNamesAsTyped) {
  Own(R"("LEAGUE":0,"SEASON":3)");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(Pending(Msg::ARENA_RANKING));
  // As the server sends them: the last rank first.
  Records().SetRankingData(0, 3,
                           json::Parse(R"([
    {"ID":40,"RANKING":4,"PREV_RANKING":1,"SCORE":900,"NICKNAME":"Dee","A_L":3},
    {"ID":30,"RANKING":3,"PREV_RANKING":3,"SCORE":950,"NICKNAME":"Cat"},
    {"ID":20,"RANKING":2,"PREV_RANKING":5,"SCORE":990,"NICKNAME":"Bo<b>b","GUILD_NAME":"<Ace>"},
    {"ID":10,"RANKING":1,"PREV_RANKING":0,"SCORE":1100,"NICKNAME":"Al","PORTRAIT":"GEM"}])")
                               .m_Node);
  // The rows already lie in the records, so this answer carries only a result code and serves to
  // make the panel redraw from them.
  Answer(Msg::ARENA_RANKING);
  Frames(2);
  const std::vector<UI_Arena_RankingGrid_EventHandler*> listRow = Rows(*pScreen);
  ASSERT_EQ(listRow.size(), 4u);
  std::vector<int64_t> listRank;
  for (const UI_Arena_RankingGrid_EventHandler* pRow : listRow) listRank.push_back(pRow->RANKING_DATA().RANKING);
  EXPECT_EQ(listRank, (std::vector<int64_t>{1, 2, 3, 4}));

  // Returns the index of the one active change mark, -1 if none is active and -2 if several are.
  // With marks 0 and 2 both on, the value goes 0, then -2, so a match with an index also proves
  // that the other marks are off.
  const auto shownChange = [](const UI_Arena_RankingGrid_EventHandler& row) {
    int nShown = -1;
    for (size_t i = 0; i < row.m_arrRankingChangeObject.size(); ++i) {
      if (row.m_arrRankingChangeObject[i]->ActiveSelf()) nShown = nShown == -1 ? static_cast<int>(i) : -2;
    }
    return nShown;
  };
  // Mark 0 stands for no comparison or no change, 1 for worse and 2 for better. A previous rank of
  // 0 means there was none, so rank 1 after 0 must not count as a fall.
  EXPECT_EQ(shownChange(*listRow[0]), 0) << "new in the ranking";
  EXPECT_EQ(shownChange(*listRow[1]), 2) << "2 after 5 is better";
  EXPECT_EQ(shownChange(*listRow[2]), 0) << "unchanged";
  EXPECT_EQ(shownChange(*listRow[3]), 1) << "4 after 1 is worse";
  // Rows 0 to 2 carry Ui_Icon_Rack_1 to Ui_Icon_Rack_3. The fourth row's image object is switched
  // off altogether, as checked after the loop.
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(listRow[i]->m_RankingImage->GetSprite()) << i;
    EXPECT_EQ(listRow[i]->m_RankingImage->GetSprite()->m_strName, "Ui_Icon_Rack_" + std::to_string(i + 1));
  }
  EXPECT_FALSE(listRow[3]->m_RankingImage->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(listRow[0]->m_PortraitImage->Enabled());
  EXPECT_FALSE(listRow[1]->m_PortraitImage->Enabled()) << "no portrait, no sprite";
  // Player and guild names both pass through MarkupSafeName(), so the colour tag around the guild
  // is the only markup that takes effect. The expected text is built with the same function and so
  // does not pin down how it alters a name.
  EXPECT_EQ(listRow[1]->m_NickNameLabel->Text(), VornaGlobal::MarkupSafeName("Bo<b>b") + " <color=#FFD95E> <" +
                                                     VornaGlobal::MarkupSafeName("<Ace>") + "></color>");
  EXPECT_EQ(listRow[2]->m_NickNameLabel->Text(), "Cat");
  EXPECT_EQ(listRow[0]->m_ScoreLabel->Text(), "1100");
}

// Covers the two timers of the ranking panel, which run on different clocks: the 30 s guard on the
// time manager's ticks, and the 5 s button lock on real frame time.
TEST_F(ArenaScreenTest, AnEmptyRankingIsAskedAtMostOnceIn30SecondsButTheRefreshButtonAsksAndLocksFor5) {
  Own(R"("LEAGUE":0,"SEASON":3)");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(Pending(Msg::ARENA_RANKING));
  // The answers come empty or fail; each community answer redraws the screen.
  Records().SetRankingData(0, 3, json::Parse("[]").m_Node);
  Answer(Msg::ARENA_RANKING);
  EXPECT_FALSE(Pending(Msg::ARENA_RANKING)) << "its own answer asks nothing again";
  // A failed answer also redraws the screen, and the ranking is still empty. Without the guard
  // every such redraw would send another request.
  Answer(Msg::ARENA_LEAGUE_STATE, R"({"PACKET_RESULT":{"RESULT":7}})");
  EXPECT_FALSE(Pending(Msg::ARENA_RANKING));
  // 29 s and 31 s leave about a second on either side of the limit, more than the four short
  // frames between setting the clock and the first request could take up.
  VornaTimeManager::Instance()->_RefreshTime(kArenaScreenNow + 29 * kArenaScreenSecond);
  Answer(Msg::GUILD_RECOMMEND);
  EXPECT_FALSE(Pending(Msg::ARENA_RANKING));
  VornaTimeManager::Instance()->_RefreshTime(kArenaScreenNow + 31 * kArenaScreenSecond);
  Answer(Msg::GUILD_RECOMMEND);
  EXPECT_TRUE(Pending(Msg::ARENA_RANKING)) << "30 s after the last ask";
  Answer(Msg::ARENA_RANKING, R"({"PACKET_RESULT":{"RESULT":7}})");

  // The button asks at once, whatever the guard, and stays locked for 5 s of real time.
  auto& right = *Panel<UI_Arena_Right_Ranking_EventHandler>(*pScreen);
  // The automatic request went out at the 31 s mark and the clock has not been moved since, so the
  // guard is still running. The button has to get past it.
  ASSERT_TRUE(ui::EventSystem::Click(*right.m_RefreshButton->GetGameObject()));
  EXPECT_TRUE(Pending(Msg::ARENA_RANKING));
  Answer(Msg::ARENA_RANKING);
  EXPECT_FALSE(right.m_RefreshButton->Interactable());
  EXPECT_FALSE(ui::EventSystem::Click(*right.m_RefreshButton->GetGameObject()));
  // With game time stopped, 49 frames make 4.9 s and the button is still locked; two more make 5.1
  // s and it is free. A lock counted in game time would never open here.
  engine::World().SetTimeScale(0);
  Frames(49);
  EXPECT_FALSE(right.m_RefreshButton->Interactable());
  Frames(2);
  EXPECT_TRUE(right.m_RefreshButton->Interactable()) << "real time, whatever the game's time scale";
}

TEST_F(ArenaScreenTest, TheViewFollowsTheLoopOnGameTimeAndTheWaitOverlayFollowsTheSeason) {
  Own(R"("LEAGUE":0,"SEASON":3)");
  Records().ARENA_STATE(eArenaState::ING);
  Records().RUNNING_SEASON(3);
  // The season ends 90 s after the start of the test clock.
  Records().SEASON_CHECK_TICKS(kArenaScreenNow + 90 * kArenaScreenSecond);
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
  UI_Arena_Stage_Wait& wait = *left.m_stageWaitHandler;
  EXPECT_TRUE(wait.GetGameObject()->ActiveSelf());
  EXPECT_FALSE(left.m_stageMainHandler->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(wait.m_WaitObject->ActiveSelf());
  EXPECT_FALSE(wait.m_FinishObject->ActiveSelf());
  // Redrawn right before the comparison, so that the label and the expected text are worked out
  // from the same CURRENT_TICKS().
  wait.Refresh();
  EXPECT_EQ(wait.m_SeasonEndTimeLabel->Text(),
            "Season 3 ends in " +
                VornaGlobal::ConvertVornaTime(
                    kArenaScreenNow + 90 * kArenaScreenSecond - VornaTimeManager::Instance()->CURRENT_TICKS(), 4));
  // The end now lies at or before the current time. The difference must be held at zero instead of
  // being formatted as a negative time.
  Records().SEASON_CHECK_TICKS(kArenaScreenNow);
  wait.Refresh();
  EXPECT_EQ(wait.m_SeasonEndTimeLabel->Text(), "Season 3 ends in " + VornaGlobal::ConvertVornaTime(int64_t{0}, 4))
      << "a season past its end shows nothing left";

  // STOP and CALC share one display: the countdown goes off and the settling message comes on,
  // still naming season 3.
  for (const eArenaState eState : {eArenaState::STOP, eArenaState::CALC}) {
    Records().ARENA_STATE(eState);
    left.RefreshView();
    EXPECT_FALSE(wait.m_WaitObject->ActiveSelf());
    EXPECT_TRUE(wait.m_FinishObject->ActiveSelf());
    EXPECT_EQ(wait.m_SeasonEndMessageLabel->Text(), "Season 3 is being settled");
  }

  // At time scale 0 the view stands still; it moves on with the game.
  engine::World().SetTimeScale(0);
  Loop().ARENA_GAME_STATE(eArenaGameState::BATTLE);
  // Ten frames are a full second of real time, yet the new loop state must not show. Afterwards
  // six frames, 0.6 s of game time, are enough for the panel to notice it without a call to
  // RefreshView().
  Frames(10);
  EXPECT_TRUE(wait.GetGameObject()->ActiveSelf());
  engine::World().SetTimeScale(1);
  Frames(6);
  EXPECT_FALSE(wait.GetGameObject()->ActiveSelf());
  EXPECT_TRUE(left.m_stageMainHandler->GetGameObject()->ActiveSelf());
  EXPECT_EQ(left.m_stageMainHandler->m_TimeLabel->Text(), "90");
  // SEARCH leaves the overlay as it was.
  Loop().ARENA_GAME_STATE(eArenaGameState::SEARCH);
  left.RefreshView();
  EXPECT_TRUE(left.m_stageMainHandler->GetGameObject()->ActiveSelf());
  // BATTLE_END has to bring up the result and take the battle view down as well, so that two
  // overlays never cover each other.
  Loop().ARENA_GAME_STATE(eArenaGameState::BATTLE_END);
  left.RefreshView();
  EXPECT_TRUE(left.m_stageResultHandler->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(left.m_stageMainHandler->GetGameObject()->ActiveSelf());
}

TEST_F(ArenaScreenTest, ASideWithoutHeroesDrawsAnEmptyBar) {
  // With no heroes the division would be 0 / 0, a NaN that fails this comparison, so the empty
  // side needs its own case.
  EXPECT_EQ(UI_Arena_Stage_Main::SideFill(0, 0), 0.f);
  // The shares add up to 2.5 over five heroes, which gives 0.5. The hero at 0 adds nothing to the
  // sum but still counts in the divisor.
  EXPECT_FLOAT_EQ(UI_Arena_Stage_Main::SideFill(0.5 + 0.25 + 1 + 0 + 0.75, 5), 0.5f);
}

TEST_F(ArenaScreenTest, TheEnlargedViewHidesThePanelBodyUntilItGoesAndClosesWhenTheLoopIsIdle) {
  Own(R"("LEAGUE":0,"SEASON":3)");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  auto& left = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen);
  // Looks the popup up afresh on each call, because it is made and destroyed several times in this
  // test. An object already being destroyed counts as gone, so its last frame does not pass for an
  // open popup.
  const auto popup = [this] {
    stUIStatus status;
    GameObject* pObject = m_pUI->GetLoadUI(eUIType::Pf_Ui_Pvp_Blow_Up, status) ? status.UI_OBJECT.Get() : nullptr;
    return pObject && !pObject->IsDestroying() ? pObject->GetComponent<UI_Arena_BlowUp_EventHandler>() : nullptr;
  };
  // Clicked for real while the loop is at NONE. The panel must refuse and keep its status, or its
  // body would be hidden with no popup to bring it back.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pScreen->GetGameObject(), "LeftInfo/Btn_BlowUp", false)));
  Frames(2);
  EXPECT_EQ(popup(), nullptr) << "nothing to enlarge while the loop is idle";
  EXPECT_EQ(left.BLOW_STATUS(), eArenaBlowStatus::BLOW_DOWN);

  Loop().ARENA_GAME_STATE(eArenaGameState::BATTLE_WAIT);
  left.OnClickBlowUp();
  Frames(2);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(left.BLOW_STATUS(), eArenaBlowStatus::BLOW_UP);
  EXPECT_FALSE(left.m_PanelObject->ActiveSelf());
  EXPECT_TRUE(popup()->m_stageStartHandler->GetGameObject()->ActiveSelf()) << "the popup runs the same view";
  // A second call while enlarged must change nothing. The stack stays at 2, the arena screen and
  // one popup.
  left.OnClickBlowUp();
  Frames(2);
  EXPECT_EQ(m_pUI->GetStackCount(), 2) << "enlarged once";

  // The loop goes idle: the panel closes its popup itself, and gets its body back once.
  Loop().ARENA_GAME_STATE(eArenaGameState::NONE);
  // Nobody closes the popup here: the panel has to see the idle loop by itself within 0.6 s of
  // game time. A stack of 1 then shows that only the popup was removed and not the arena screen
  // below it.
  Frames(6);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(left.BLOW_STATUS(), eArenaBlowStatus::BLOW_DOWN);
  EXPECT_TRUE(left.m_PanelObject->ActiveSelf());
  EXPECT_EQ(m_pUI->GetStackCount(), 1);

  // Closed by its own button, the popup hands the panel back as well.
  Loop().ARENA_GAME_STATE(eArenaGameState::BATTLE);
  left.OnClickBlowUp();
  Frames(2);
  ASSERT_NE(popup(), nullptr);
  // This time the popup closes from its own side while the loop is still in BATTLE, so the body
  // can only return because the popup's closing reaches the panel.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*popup()->GetGameObject(), "Btn_BlowDown", false)));
  Frames(2);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(left.m_PanelObject->ActiveSelf());
  EXPECT_EQ(m_pUI->GetStackCount(), 1);
}

TEST_F(ArenaScreenTest, TheResultShowsScoreAndRankChangesAndAsManyRewardsAsThereAreSlots) {
  Own(R"("LEAGUE":0,"SEASON":3,"ACCOUNT_DATA":{"NICK_NAME":"Me<i>","ACCOUNT_LEVEL":4,"PORTRAIT":"GEM"})");
  UI_Arena_Main* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  UI_Arena_Stage_Result& result = *Panel<UI_Arena_Left_Info_EventHandler>(*pScreen)->m_stageResultHandler;
  struct stCase {
    stArenaResultData m_Data;
    const char* m_szScore;
    const char* m_szRankChange;
    int m_nArrow;
  };
  // Builds a result from the four numbers that vary. RESULT_DATA stays 2, which is why the loop
  // below expects result object 2 on and object 0 off in each case.
  const auto data = [](int64_t lPrevScore, int64_t lNextScore, int64_t lPrevRank, int64_t lNextRank) {
    stArenaResultData row;
    row.PREV_SCORE = lPrevScore;
    row.NEXT_SCORE = lNextScore;
    row.PREV_RANKING = lPrevRank;
    row.NEXT_RANKING = lNextRank;
    row.RESULT_DATA = 2;
    return row;
  };
  // The score change is next minus previous, the rank change previous minus next, since a smaller
  // rank is better: 9 to 2 gives +7 in green, 5 to 9 gives -4 in red. An equal value adds no
  // bracket at all. A previous rank of 0 still gives a number, 0 - 5 = -5, but leaves the arrow on
  // the neutral mark 0.
  for (const stCase& row :
       {stCase{data(1000, 1012, 0, 5), "1012 <color=#00FF00> (+12)</color>", "<color=#FF0000> (-5)</color>", 0},
        stCase{data(1000, 1000, 5, 5), "1000", "", 0},
        stCase{data(1000, 988, 5, 9), "988 <color=#FF0000> (-12)</color>", "<color=#FF0000> (-4)</color>", 1},
        stCase{data(1000, 1020, 9, 2), "1020 <color=#00FF00> (+20)</color>", "<color=#00FF00> (+7)</color>", 2}}) {
    Loop().ARENA_RESULT_DATA(row.m_Data);
    result.Refresh();
    EXPECT_EQ(result.m_ScoreLabel->Text(), row.m_szScore);
    EXPECT_EQ(result.m_RankingChangeLabel->Text(), row.m_szRankChange);
    // Checks each arrow and not just the expected one, so a mark left on from the case before is
    // caught.
    for (size_t i = 0; i < result.m_arrRankingArrowObject.size(); ++i)
      EXPECT_EQ(result.m_arrRankingArrowObject[i]->ActiveSelf(), static_cast<int>(i) == row.m_nArrow) << row.m_szScore;
    EXPECT_TRUE(result.m_arrResultObject[2]->ActiveSelf());
    EXPECT_FALSE(result.m_arrResultObject[0]->ActiveSelf());
  }
  EXPECT_EQ(result.m_NickNameLabel->Text(), VornaGlobal::MarkupSafeName("Me<i>"));
  EXPECT_EQ(result.m_AccountLevelLabel->Text(), "4");

  // Four rewards, one that does not read, three slots.
  stArenaResultData rewarded = data(1000, 1020, 2, 2);
  rewarded.ARR_REWARD_ITEM = json::Parse(R"([{"TYPE":1,"TKEY":"GEM","COUNT":1500},"broken",
    {"TYPE":1,"TKEY":"NO_SUCH_ITEM","COUNT":2},{"TYPE":1,"TKEY":"GEM","COUNT":3}])")
                                 .m_Node;
  // Entries keep their own positions: the broken one leaves slot 1 empty instead of pulling the
  // next entry forward, NO_SUCH_ITEM lands in slot 2, and the fourth entry finds no slot and is
  // dropped.
  Loop().ARENA_RESULT_DATA(rewarded);
  result.Refresh();
  // Asserted before any indexing, as the checks below reach up to slot 2.
  ASSERT_EQ(result.m_arrRewardIconImage.size(), 3u);
  EXPECT_TRUE(result.m_arrRewardIconImage[0]->Enabled());
  EXPECT_EQ(result.m_arrRewardCountLabel[0]->Text(), VornaGlobal::ConvertVornaNumber(1500, 0));
  EXPECT_FALSE(result.m_arrRewardIconImage[1]->Enabled()) << "an entry that does not read is skipped";
  EXPECT_EQ(result.m_arrRewardCountLabel[1]->Text(), "");
  EXPECT_FALSE(result.m_arrRewardIconImage[2]->Enabled()) << "no template, no icon";
  // The count comes from the reward entry and not from the item template, so it is shown even
  // where the icon is missing.
  EXPECT_EQ(result.m_arrRewardCountLabel[2]->Text(), "2");
}

}  // namespace
