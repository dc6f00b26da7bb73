// The guild raid screen and its popups as a guild's member uses them, against the local community
// server: picking a boss and a level, who may start a raid, what the join needs, the refresh of a
// raid long past its end, the popups' lists, and a raid played for real from its start to the
// fight and back.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildScreenFixture.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/GuildRaidView.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Raid_Main.h"
#include "screens/guild/UI_Guild_Raid_Popups.h"
#include "stage/GameManager.h"
#include "stage/GameRunning.h"

namespace {

constexpr int kRaidRefreshFrame = 47;
constexpr int kRaidJoinFrame = 39;
constexpr int kRaidMissionFrame = 42;
// 64 bits wide on purpose: an hour is 3600 * 10,000,000 = 36,000,000,000 ticks, more than a 32-bit
// int holds.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Rows of the second and third boss tab, which the content does not have.
constexpr const char* kTabRows = R"({"GUILD_RAID":[
  {"INDEX":201,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"MON_RAID_BONE_DRAGON","CONDITION_KEY":"MC_GUILD_LEVEL_1"},
  {"INDEX":202,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"MON_RAID_BONE_DRAGON","CONDITION_KEY":"MC_GUILD_LEVEL_1"},
  {"INDEX":203,"EPISODE_ID":8000,"ACT_ID":2,"BOSS_TEMPLATE":"MON_RAID_BONE_DRAGON","CONDITION_KEY":"MC_GUILD_LEVEL_1"},
  {"INDEX":301,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"MON_RAID_BONE_DRAGON","CONDITION_KEY":"MC_GUILD_LEVEL_1"}]})";

class GuildRaidScreenTest : public GuildScreenFixture {
 protected:
  // A failed ASSERT in here leaves only this helper; the calling test goes on and fails at its
  // next use of the guild.
  void FoundGuild() {
    PlayToTheStage();
    ASSERT_NE(Found("Owls", 0), 0);
  }
  // The game's clock, the one the raid times are set against, not the system's.
  static int64_t Now() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }
  // A raid as a community answer would put it into the player's guild.
  void PutRaid(int64_t lID, int32_t nIndex, eGuildRaidStatus eStatus, int64_t lEndTicks,
               const std::string& strUsers = "[]") {
    // Half the boss's health, 12 of the mission and a length of one hour are the same for every
    // raid made here, and the expected texts in the tests build on them. The users must be the
    // text of a JSON array, as they are pasted in unquoted.
    const std::string strRaid = "{\"ID\":" + std::to_string(lID) + ",\"INDEX\":" + std::to_string(nIndex) +
                                ",\"STATUS\":" + std::to_string(static_cast<int>(eStatus)) +
                                ",\"REST_HP\":0.5,\"M_D\":\"MISSION_RAID_KILL_30\",\"M_V\":12,\"START_TICKS\":" +
                                std::to_string(lEndTicks - 3600 * kTicksPerSecond) +
                                ",\"END_TICKS\":" + std::to_string(lEndTicks) + ",\"RAID_USERS\":" + strUsers + "}";
    // Only the client's guild learns of the raid. The server does not, so a request for it fails,
    // which the refresh test uses.
    OwnGuild()->RefreshRaid(json::Parse(strRaid).m_Node);
  }
  // May return null after a recorded failure, because a function with a result cannot use ASSERT.
  // Callers check the screen or what Main() finds on it before going on.
  engine::GameObject* OpenRaidScreen() {
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Raid, nullptr, false);
    EXPECT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Raid) != nullptr; }, 300));
    return ShownScreen(eUIType::Pf_Ui_Guild_Raid);
  }
  // Passes a null screen through, so one ASSERT_NE in the test covers both a screen that did not
  // open and one without the component.
  static UI_Guild_Raid_Main* Main(engine::GameObject* pScreen) {
    return pScreen ? pScreen->GetComponent<UI_Guild_Raid_Main>() : nullptr;
  }
  // A button that is not found records a failure besides returning false. Without that,
  // EXPECT_FALSE(On(...)) would pass on a mistyped path. Text() and Shown() below guard their
  // empty and false results the same way.
  static bool On(engine::GameObject* pScreen, const char* szButton) {
    const ui::Button* pButton = Widget<ui::Button>(pScreen, szButton);
    EXPECT_NE(pButton, nullptr) << szButton;
    return pButton && pButton->Interactable();
  }
  static std::string Text(engine::GameObject* pScreen, const char* szLabel) {
    const ui::Label* pLabel = Widget<ui::Label>(pScreen, szLabel);
    EXPECT_NE(pLabel, nullptr) << szLabel;
    return pLabel ? pLabel->Text() : std::string();
  }
  // Reads the object's own active flag, not whether its parents are active too.
  static bool Shown(engine::GameObject* pScreen, const char* szPath) {
    engine::GameObject* pObject = pScreen ? ui::FindInChildren(*pScreen, szPath) : nullptr;
    EXPECT_NE(pObject, nullptr) << szPath;
    return pObject && pObject->ActiveSelf();
  }
  // Unlike OpenRaidScreen() this does not wait: the popup is looked up right after MakeUI, and
  // null comes back if it is not shown by then or lacks the component.
  template <class T>
  static T* OpenPopup(eUIType eType) {
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eType, nullptr, false);
    engine::GameObject* pPopup = ShownScreen(eType);
    return pPopup ? pPopup->GetComponent<T>() : nullptr;
  }
  static TeamInstanceManager& Teams() { return *UserManager::Instance()->GetSelf()->GetManager<TeamInstanceManager>(); }
  // The raid team the screen's team button leads to, filled with the campaign's heroes.
  static void KeepRaidTeam() {
    // A raid team that exists already is left as it is, so calling this twice does not add a
    // second one.
    if (Teams().GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1)) return;
    const TeamInstanceData* pCampaign = Teams().GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1);
    ASSERT_NE(pCampaign, nullptr);
    auto pRaidTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1);
    // The heroes are entered by id and stay in the campaign team as well, so the campaign can go
    // on with them.
    for (const int64_t lMember : pCampaign->LIST_CHARACTER()) pRaidTeam->AddCharacter(lMember);
    ASSERT_TRUE(Teams().AddInstanceData(std::move(pRaidTeam)));
  }
};

// A raid's row index combines tab and level: tab 0 uses the level itself (1, 2), tab 1 adds 200
// and tab 2 adds 300. Raid 203 must therefore open the screen on tab 1 at level 3. The second half
// walks the tabs and levels and checks which combinations have a row.
TEST_F(GuildRaidScreenTest, TheTabAndLevelFollowTheCurrentRaidAndStopAtTheRowsThereAre) {
  FoundGuild();
  // Adds to the rows loaded before, as rows 1 and 2 are still found further down. It has to come
  // before the screen opens, which looks up the row of the current raid.
  GuildTemplateManager::Instance()->_LoadTextAsset(kTabRows);
  PutRaid(880001, 203, eGuildRaidStatus::MISSION, Now() + 3600 * kTicksPerSecond);
  engine::GameObject* pScreen = OpenRaidScreen();
  UI_Guild_Raid_Main* pMain = Main(pScreen);
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(pMain->SELECT_INDEX(), 1);
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 3);
  EXPECT_EQ(pMain->GUILD_RAID_INFO().INDEX, 203);
  EXPECT_TRUE(Shown(pScreen, "Tabs/Tab_1/Select"));
  EXPECT_FALSE(Shown(pScreen, "Tabs/Tab_0/Select"));

  // The shown raid in its mission: one step on, the marker under it, the time left, no join.
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Mission in Progress");
  EXPECT_TRUE(Shown(pScreen, "CenterInfo/PhaseTrack/Step_1"));
  EXPECT_FALSE(Shown(pScreen, "CenterInfo/PhaseTrack/Step_2"));
  EXPECT_NE(ui::FindInChildren(*pScreen, "CenterInfo/PhaseTrack/Step_1/CurrentStep", false), nullptr);
  EXPECT_FALSE(Text(pScreen, "CenterInfo/Label_Time").empty());
  EXPECT_EQ(Text(pScreen, "RightInfo/InProgress/Label_MissionName"), "Raid Mission");
  EXPECT_EQ(Text(pScreen, "RightInfo/InProgress/MissionGauge/Label_MissionValue"), "12/30");
  const ui::Image* pMissionGauge = Widget<ui::Image>(pScreen, "RightInfo/InProgress/MissionGauge/Img_Gauge");
  ASSERT_NE(pMissionGauge, nullptr);
  // 12 of 30 is a fill of 0.4.
  EXPECT_FLOAT_EQ(pMissionGauge->FillAmount(), 12.f / 30);
  stGuildRaidInfo row203;
  ASSERT_TRUE(GuildTemplateManager::Instance()->GetGuildRaidInfo(203, row203));
  const double dFull = guild_raid_view::BossFullHP(row203);
  // With a full health of zero both sides of the comparison below would show the same text and
  // prove nothing.
  ASSERT_GT(dFull, 0);
  // The share of 0.5 is exact as a 32-bit float, so the expected text can be worked out in double
  // without a rounding difference.
  EXPECT_EQ(Text(pScreen, "RightInfo/BossHP/Label_HP"),
            VornaGlobal::ConvertVornaNumber(0.5 * dFull, 0) + "/" + VornaGlobal::ConvertVornaNumber(dFull, 0));
  EXPECT_EQ(Text(pScreen, "RightInfo/Label_Tooltip"), "Clearing the raid gives the guild 0 EXP");
  EXPECT_FALSE(On(pScreen, "RightInfo/Btn_Start")) << "a raid of the guild is current";
  EXPECT_FALSE(On(pScreen, "BottomInfo/Btn_Join")) << "the raid is on its mission";

  // Another tab keeps the level unless the current raid is one of its own.
  pMain->OnClickSelectRaidMonster(2);
  // Tab 2 has row 301 alone, yet the level stays 3. The selection thus points to 303, and the row
  // info is left empty, with index 0, instead of falling back to 301.
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 3);
  EXPECT_EQ(pMain->GetCurrentSelectRaid(), 303);
  EXPECT_EQ(pMain->GUILD_RAID_INFO().INDEX, 0) << "no row of 303";
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Waiting") << "no shown raid, the condition met";
  pMain->OnClickSelectRaidMonster(0);
  // Four steps down from level 3 go 2, 1, 1, 1: the level stops at 1.
  for (int i = 0; i < 4; ++i) pMain->RaidLevelDown();
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 1);
  pMain->RaidLevelUp();
  // The first step reached level 2; this one would need a row 3, which tab 0 does not have, so the
  // level stays.
  pMain->RaidLevelUp();
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 2) << "the content has rows 1 and 2";
  // The level was 2 on tab 0, but the current raid 203 belongs to this tab and brings its level 3
  // back.
  pMain->OnClickSelectRaidMonster(1);
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 3) << "back to the current raid's level";
  // There is no row 204, so level 3 is the top of this tab.
  pMain->RaidLevelUp();
  EXPECT_EQ(pMain->GUILD_RAID_SELECT_LEVEL(), 3);
  // A tab outside the three has no row index at all and yields the constant for that.
  pMain->OnClickSelectRaidMonster(7);
  EXPECT_EQ(pMain->GetCurrentSelectRaid(), UI_Guild_Raid_Main::kNoTabRaidIndex);
}

// Two separate gates are checked: the start button depends on the member's rank and on no raid
// being current, the join button on the raid's phase and the gold. The raid team is no part of the
// join button's state; it is looked at only after the click.
TEST_F(GuildRaidScreenTest, OnlyASubMasterOrMasterStartsAndTheJoinNeedsTheCostATeamAndTheFight) {
  FoundGuild();
  engine::GameObject* pScreen = OpenRaidScreen();
  UI_Guild_Raid_Main* pMain = Main(pScreen);
  ASSERT_NE(pMain, nullptr);
  // The founder's guild is level 1, which the raid's condition asks for.
  EXPECT_FALSE(Shown(pScreen, "Tabs/Tab_0/Lock"));
  EXPECT_TRUE(On(pScreen, "RightInfo/Btn_Start"));
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Waiting");
  auto* pSelf = Model().GetMemberData(m_lSelf);
  ASSERT_NE(pSelf, nullptr);
  // The ranks are set on the client's own member record, without asking the server. MASTER comes
  // last, so the player is left with the founder's rank for the rest of the test.
  for (const auto& [eStatus, bStart] :
       {std::pair{eGuildMemberStatus::SENIOR, false}, std::pair{eGuildMemberStatus::JUNIOR, false},
        std::pair{eGuildMemberStatus::SUB_MASTER, true}, std::pair{eGuildMemberStatus::MASTER, true}}) {
    pSelf->MEMBER_STATUS(eStatus);
    pMain->Refresh();
    EXPECT_EQ(On(pScreen, "RightInfo/Btn_Start"), bStart) << static_cast<int>(eStatus);
  }

  // The fight is on: the join waits for the cost, one gold short is the failure colour.
  PutRaid(880002, 1, eGuildRaidStatus::RAID, Now() + 3600 * kTicksPerSecond);
  auto& items = *SelfManager<ItemInstanceManager>();
  const double dGold = items.GetGoldCount();
  // The purse is emptied first so that the amounts below are exact: 99 is one short of the cost of
  // 100, and one more piece meets it. With no gold to begin with there is nothing to take away.
  if (dGold > 0) {
    ASSERT_TRUE(items.DecreaseItemCount("GOLD", dGold));
  }
  ASSERT_TRUE(items.IncreaseItem("GOLD", 99));
  pMain->Refresh();
  EXPECT_FALSE(On(pScreen, "BottomInfo/Btn_Join"));
  EXPECT_EQ(Text(pScreen, "BottomInfo/Btn_Join/Label_Cost"), "x100");
  EXPECT_EQ(Widget<ui::Label>(pScreen, "BottomInfo/Btn_Join/Label_Cost")->GetColor(), VornaGlobal::GetFailedColor());
  ASSERT_TRUE(items.IncreaseItem("GOLD", 1));
  // The gold changed behind the screen, so it is redrawn before the button and the colour are
  // read.
  pMain->Refresh();
  EXPECT_TRUE(On(pScreen, "BottomInfo/Btn_Join"));
  EXPECT_EQ(Widget<ui::Label>(pScreen, "BottomInfo/Btn_Join/Label_Cost")->GetColor(), VornaGlobal::GetSuccessColor());
  // The player is still a master here, so it is the current raid alone that switches the start
  // off.
  EXPECT_FALSE(On(pScreen, "RightInfo/Btn_Start")) << "a raid of the guild is current";

  // Without a raid team the join says so and sends nothing.
  ASSERT_EQ(Teams().GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1), nullptr);
  // The click goes through because the button is on even without a team.
  ASSERT_TRUE(Click(pScreen, "BottomInfo/Btn_Join"));
  // Gives a join frame time to arrive; a count of zero read right after the click would say
  // little.
  Wait(10);
  EXPECT_TRUE(BoxQueued("STRING_MSG_DESC_NO_RAID_TEAM_MEMBER"));
  EXPECT_EQ(ReceivedCount(kRaidJoinFrame), 0u);
}

// Guards against a loop: a failed answer redraws the screen, and a redraw that finds the raid past
// its end could ask again, and so on. The frames the server received are counted to show that the
// panel asks a single time.
TEST_F(GuildRaidScreenTest, ARaidLongPastItsEndIsAskedForOnceWhateverTheAnswers) {
  FoundGuild();
  // The server knows no such raid: every answer fails, and every answer redraws the screen.
  PutRaid(880003, 1, eGuildRaidStatus::RAID, Now() - 31 * kTicksPerSecond);
  engine::GameObject* pScreen = OpenRaidScreen();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Time"), "") << "the end has passed";
  // This wait ends with the first request. That no second one follows is proved only by the exact
  // count at the end.
  ASSERT_TRUE(WaitFor([&] { return ReceivedCount(kRaidRefreshFrame) == 1; }, 300));
  const auto* pCenter = Widget<UI_Guild_Raid_CenterInfo>(pScreen, "CenterInfo");
  ASSERT_NE(pCenter, nullptr);
  // The request must be over before going on. While it is pending, that alone could hold back a
  // second one, and the test would not see whether the panel asks again afterwards.
  ASSERT_TRUE(WaitFor([&] { return !pCenter->REFRESH_PENDING(); }, 300));
  // Other community answers and the panel's own second-by-second refresh meanwhile.
  for (int i = 0; i < 3; ++i) {
    // These requests use the same frame number as the panel's own, so they add three to its one
    // and make the four expected below.
    EXPECT_NE(Ask([&](OnPacketComplete cb) { Client().SendGuildRaidRefresh(1, std::move(cb)); }),
              ePacketResult::SUCCESS);
  }
  // Leaves time for a surplus request to show up before the count is compared.
  Wait(60);
  EXPECT_EQ(ReceivedCount(kRaidRefreshFrame), 4u) << "the panel's one and the three asked here";
}

// First a real request to the server, whose answer has no history, then a prepared answer handed
// straight to the popup. That way the times and the order can be fixed by the test.
TEST_F(GuildRaidScreenTest, TheHistoryListsTheLatestEndFirstAndRoundsItsHours) {
  FoundGuild();
  const int64_t lHour = 3600 * kTicksPerSecond;
  // Cuts the game's time down to midnight, so the offsets below are hours of the day and the clock
  // labels are the same whenever the test runs.
  const int64_t lDay = Now() - Now() % (24 * lHour);
  // Start and end are offsets from that midnight. The remaining health is passed as text and goes
  // into the JSON unchanged.
  const auto Raid = [&](int nID, int nIndex, const char* szRest, int64_t lStart, int64_t lEnd) {
    return "{\"ID\":" + std::to_string(nID) + ",\"INDEX\":" + std::to_string(nIndex) + ",\"REST_HP\":" + szRest +
           ",\"START_TICKS\":" + std::to_string(lDay + lStart) + ",\"END_TICKS\":" + std::to_string(lDay + lEnd) + "}";
  };
  // Ended at 10:00, 12:00 (after 3 h 30 min) and 11:00 (after 2 h 30 min); a null among them.
  const json::NodePtr answer = json::Parse("{\"RAID_HISTORY\":[" + Raid(1, 1, "0", 7 * lHour, 10 * lHour) + "," +
                                           Raid(2, 2, "0.01", 8 * lHour + lHour / 2, 12 * lHour) + ",null," +
                                           Raid(3, 1, "0.5", 8 * lHour + lHour / 2, 11 * lHour) + "]}")
                                   .m_Node;

  auto* pHistory = OpenPopup<UI_Guild_Raid_History_Main>(eUIType::Pf_Ui_Guild_Raid_History_List_Popup);
  ASSERT_NE(pHistory, nullptr);
  // The popup needs its guild before it can ask for that guild's history.
  pHistory->GUILD_INSTANCE_DATA(OwnGuild());
  pHistory->RequestHistory();
  ASSERT_TRUE(WaitFor([&] { return ReceivedCount(43) == 1; }, 300));
  // The server having the request does not mean the popup has the answer, so some more time passes
  // before the list is read.
  Wait(20);
  EXPECT_TRUE(pHistory->LIST_ITEM().empty()) << "an answer without a history lists nothing";

  pHistory->ReceiveHistory(answer);
  std::vector<std::pair<int64_t, std::string>> listShown;
  for (const auto& hRow : pHistory->LIST_ITEM()) {
    const UI_Guild_Raid_History_GridItem* pRow = hRow.Get();
    ASSERT_NE(pRow, nullptr);
    listShown.emplace_back(pRow->RAID_INSTANCE_DATA()->UNIQUE_ID(), pRow->m_DescLabel->Text());
  }
  // Three raids and the null: it is listed as well, and its end of zero sorts it behind all the
  // others.
  ASSERT_EQ(listShown.size(), 4u);
  EXPECT_EQ(listShown[0].first, 2);
  EXPECT_EQ(listShown[1].first, 3);
  EXPECT_EQ(listShown[2].first, 1);
  EXPECT_EQ(listShown[3].first, 0) << "the null element, as an all-zero raid";
  // Halves go to the even hour: 8:30 to 12:00 is 3.5 and shows 4h, while 8:30 to 11:00 is 2.5 and
  // shows 2h. Rounding halves up would give 3h for the second.
  EXPECT_TRUE(listShown[0].second.ends_with(" PM 12:00(4h)")) << listShown[0].second;
  EXPECT_TRUE(listShown[1].second.ends_with(" AM 11:00(2h)")) << listShown[1].second;
  EXPECT_TRUE(listShown[2].second.ends_with(" AM 10:00(3h)")) << listShown[2].second;
  // A hundredth of the boss's health left is still a failure; the raid with exactly 0 left is the
  // success two rows below.
  EXPECT_TRUE(pHistory->LIST_ITEM()[0]->m_TitleLabel->Text().ends_with("(Lv.2)-Research Failed"));
  EXPECT_TRUE(pHistory->LIST_ITEM()[2]->m_TitleLabel->Text().ends_with("(Lv.1)-Research Succeeded"));

  // An answer without a history also clears what was listed before.
  pHistory->ReceiveHistory(json::Parse("{}").m_Node);
  EXPECT_TRUE(pHistory->LIST_ITEM().empty());
}

// The users are chosen so that the two orders differ: the player is last by damage with 0 but
// first by mission with 50. Only the player is still a member of the guild, so the other rows show
// what remains of someone who left.
TEST_F(GuildRaidScreenTest, TheRankingSortsByDamageOrMissionAndTheResultShowsTheTopThree) {
  FoundGuild();
  // The player leads the mission with no damage; four others left the guild.
  const std::string strUsers = "[{\"USER_ID\":\"" + std::to_string(m_lSelf) +
                               "\",\"T_D_P\":0,\"T_J_C\":0,\"T_M_V\":50},"
                               R"({"USER_ID":"7001","T_D_P":0.5,"T_J_C":3,"T_M_V":10},)"
                               R"({"USER_ID":"7002","T_D_P":0.3,"T_J_C":2,"T_M_V":0},)"
                               R"({"USER_ID":"7003","T_D_P":0.15,"T_J_C":1,"T_M_V":0},)"
                               R"({"USER_ID":"7004","T_D_P":0.05,"T_J_C":1,"T_M_V":0}])";
  PutRaid(880004, 1, eGuildRaidStatus::RAID_COMPLETE, Now(), strUsers);
  // The popups below work on this one record. It ends now and began an hour earlier, which gives
  // the total time shown in the result.
  const GuildRaidInstanceData* pRaid = OwnGuild()->GetRaidInstanceData(880004);
  ASSERT_NE(pRaid, nullptr);
  stGuildRaidInfo row;
  ASSERT_TRUE(GuildTemplateManager::Instance()->GetGuildRaidInfo(1, row));
  const double dFull = guild_raid_view::BossFullHP(row);

  auto* pRanking = OpenPopup<UI_Guild_Raid_Ranking_Main>(eUIType::Pf_Ui_Guild_Raid_Participant_Ranking_List_Popup);
  ASSERT_NE(pRanking, nullptr);
  // The raid must be set before Refresh(), which builds the rows from it.
  pRanking->GUILD_RAID_INSTANCE_DATA(pRaid);
  pRanking->Refresh();
  // Reads the rows anew at each call, because every sort changes which user stands in which row.
  const auto Order = [&] {
    std::vector<int64_t> listUser;
    for (const auto& hRow : pRanking->LIST_ITEM()) listUser.push_back(hRow->RAID_USER_INFO().USER_ID);
    return listUser;
  };
  EXPECT_EQ(Order(), (std::vector<int64_t>{7001, 7002, 7003, 7004, m_lSelf}));
  const UI_Guild_Raid_Ranking_GridItem& first = *pRanking->LIST_ITEM()[0].Get();
  // Damage is the user's share of the boss's full health, followed by the number of joins in
  // brackets. Both come from the raid's own row, so they are there for a user who left too.
  EXPECT_EQ(first.m_DamageLabel->Text(), VornaGlobal::ConvertVornaNumber(dFull * 0.5, 0) + "(3)");
  EXPECT_EQ(first.m_LevelLabel->Text(), "0") << "a member who left";
  EXPECT_EQ(first.m_NameLabel->Text(), "");
  EXPECT_EQ(first.m_MemberRankLabel->Text(), "None");
  // 10 of the 30 kills the mission asks for.
  EXPECT_EQ(first.m_MissionLabel->Text(), "10(33.3%)");
  // The medal image is on for the first three places and off for the fourth.
  for (size_t i = 0; i < 4; ++i) {
    const ui::Image* pIcon = pRanking->LIST_ITEM()[i]->m_RankingImage.Get();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->GetGameObject()->ActiveSelf(), i < 3) << i;
  }
  // Places count from 1 here, while the rows above count from 0.
  EXPECT_EQ(UI_Guild_Raid_Ranking_GridItem::RankIconName(1), "Ui_Icon_Rack_1");
  EXPECT_EQ(UI_Guild_Raid_Ranking_GridItem::RankIconName(3), "Ui_Icon_Rack_3");
  EXPECT_EQ(UI_Guild_Raid_Ranking_GridItem::RankIconName(4), "");
  EXPECT_EQ(pRanking->LIST_ITEM()[2]->m_MissionLabel->Text(), "0(0.0%)");

  pRanking->OnClickSort();
  // Three users share a mission value of 0 or lie far below, so only the first two places, 50 and
  // 10, are compared.
  EXPECT_EQ(Order().front(), m_lSelf) << "50 of the mission above the most damage";
  EXPECT_EQ(Order()[1], 7001);
  // Taken again after the sort, as the first row now belongs to the player.
  const UI_Guild_Raid_Ranking_GridItem& self = *pRanking->LIST_ITEM()[0].Get();
  EXPECT_EQ(self.m_MemberRankLabel->Text(), "Master");
  EXPECT_EQ(self.m_NameLabel->Text(),
            VornaGlobal::MarkupSafeName(Model().GetMemberData(m_lSelf)->ACCOUNT_DATA().NICKNAME()));
  // 50 of 30 kills: the percentage is not capped at 100.
  EXPECT_EQ(self.m_MissionLabel->Text(), "50(166.7%)");
  // The button switches between two orders, so a second click restores the order by damage.
  pRanking->OnClickSort();
  EXPECT_EQ(Order(), (std::vector<int64_t>{7001, 7002, 7003, 7004, m_lSelf}));

  auto* pResult = OpenPopup<UI_Guild_Raid_Result_Main>(eUIType::Pf_Ui_Guild_Raid_Result_Popup);
  ASSERT_NE(pResult, nullptr);
  pResult->RAID_INSTANCE_DATA(pRaid);
  pResult->Refresh();
  // Five users took part, but the result has room for three, filled by damage even though the
  // ranking can be sorted otherwise.
  ASSERT_EQ(pResult->m_arrRankingItem.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(pResult->m_arrRankingItem[i]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pResult->m_arrRankingItem[i]->RAID_USER_INFO().USER_ID, 7001 + static_cast<int64_t>(i));
  }
  EXPECT_EQ(pResult->m_TitleLabel->Text(), "Research Failed") << "half the boss left";
  EXPECT_EQ(pResult->m_TotalTimeLabel->Text(), VornaGlobal::ConvertVornaTime(int64_t{3600 * kTicksPerSecond}, 4));
  // The clear's ten tablets gain the guild level's bonus here, and only here.
  EXPECT_EQ(pResult->m_arrRewardCountLabel[0]->Text(), "10");
  // 3000 points lift the guild to level 3, whose bonus makes 10 * 1.2 = 12 tablets.
  OwnGuild()->GUILD_EXP(3000);
  pResult->Refresh();
  EXPECT_EQ(pResult->m_arrRewardCountLabel[0]->Text(), "12") << "level 3: +20%";
  auto* pReward = OpenPopup<UI_Guild_Raid_RewardInfo_Main>(eUIType::Pf_Ui_Guild_Raid_Participant_Reward_Info_Popup);
  ASSERT_NE(pReward, nullptr);
  // This popup takes the raid's table row instead of a raid that was played. It still shows 10
  // tablets although the guild is at level 3 by now.
  pReward->GUILD_RAID_INFO(row);
  pReward->Refresh();
  EXPECT_EQ(pReward->m_arrJoinRewardCountLabel[0]->Text(), "5");
  EXPECT_EQ(pReward->m_arrJoinRewardCountLabel[1]->Text(), "10");
  EXPECT_EQ(pReward->m_arrClearRewardCountLabel[0]->Text(), "10");
  // The row has two participation rewards but a single clear reward, so the second clear label
  // stays blank.
  EXPECT_EQ(pReward->m_arrClearRewardCountLabel[1]->Text(), "");

  // Every scalar of a raid answer is overwritten: the index goes with the rest.
  for (const auto& [szRest, szTitle] : {std::pair{"0", "Research Succeeded"}, std::pair{"0.01", "Research Failed"}}) {
    // The popup is not given the raid again, so the answer has to reach the record it already
    // shows. Only the remaining health decides the title: 0 succeeds, 0.01 does not.
    OwnGuild()->RefreshRaid(json::Parse(std::string("{\"ID\":880004,\"REST_HP\":") + szRest + "}").m_Node);
    pResult->Refresh();
    EXPECT_EQ(pResult->m_TitleLabel->Text(), szTitle) << szRest;
  }
}

// Nothing is put into the guild by hand here: the server creates the raid, counts the kills and
// ends the fight. Each step waits for the state the next one needs, so the order of start,
// mission, team, gold, join and result cannot be changed.
TEST_F(GuildRaidScreenTest, AMasterStartsTheRaidHereAndItsFightComesBackToTheScreen) {
  FoundGuild();
  engine::GameObject* pScreen = OpenRaidScreen();
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(On(pScreen, "RightInfo/Btn_Start"));
  ASSERT_TRUE(Click(pScreen, "RightInfo/Btn_Start"));
  // The raid exists on the client only once the server's answer is in, hence the wait after the
  // click.
  ASSERT_TRUE(WaitFor([&] { return OwnGuild()->GetRaidByIndex(1) != nullptr; }, 600));
  EXPECT_EQ(OwnGuild()->GetRaidByIndex(1)->RAID_STATUS(), eGuildRaidStatus::MISSION);
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Mission in Progress");
  EXPECT_FALSE(On(pScreen, "RightInfo/Btn_Start"));

  // The campaign's kills behind the screen fulfil the mission; the screen then shows the fight.
  double dKills = 0;
  ASSERT_TRUE(PlayUntil(
      [&] {
        // A millisecond of real time in each pass lets other threads, such as those carrying the
        // frames, keep up with a game that runs faster than the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Starts from zero in each pass because the whole list of received frames is added up
        // again; keeping the sum would count earlier kills twice.
        dKills = 0;
        for (const community::stCommunityFrame& frame : m_pCommunity->Received()) {
          const json::NodePtr data =
              frame.m_nPacket == kRaidMissionFrame && frame.m_Body ? frame.m_Body->Get("DATA") : nullptr;
          // Mission frames without a body, data or count add nothing.
          if (data && data->Get("COUNT")) dKills += data->Get("COUNT")->AsDouble();
        }
        return dKills >= 30;
      },
      30 * 60 * 8))
      << dKills << " kills reported";
  // The server is asked by the raid's own id, which is not the row index 1 used to find it here.
  const int64_t lRaid = OwnGuild()->GetRaidByIndex(1)->UNIQUE_ID();
  // The kills change the status on the server. The client's record still has to be brought up to
  // date, and the answer also redraws the phase label checked below.
  ASSERT_EQ(Ask([&](OnPacketComplete cb) { Client().SendGuildRaidRefresh(lRaid, std::move(cb)); }),
            ePacketResult::SUCCESS);
  ASSERT_EQ(OwnGuild()->GetRaidByIndex(1)->RAID_STATUS(), eGuildRaidStatus::RAID);
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Raid in Progress");
  // Without this team the click on the join would end in the message box of the test above.
  KeepRaidTeam();
  // The join costs 100 gold, which the campaign has to earn first.
  ASSERT_TRUE(PlayUntil([] { return Gold() >= 100; }, 30 * 60 * 5));
  // Lets the button take in the gold earned since the last redraw.
  Main(pScreen)->Refresh();
  ASSERT_TRUE(On(pScreen, "BottomInfo/Btn_Join"));

  ASSERT_TRUE(Click(pScreen, "BottomInfo/Btn_Join"));
  GameManager* pGame = GameManager::Instance();
  ASSERT_TRUE(WaitFor([&] { return pGame->GetRunningType() == eGameRunningType::RAID_RUNNING; }, 600));
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Guild_Raid), nullptr) << "the join hides the screen";
  ASSERT_TRUE(PlayUntil(
      [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result) != nullptr;
      },
      30 * 150));
  ASSERT_TRUE(Click(ShownScreen(eUIType::Pf_Ui_Guild_Raid_Stage_Result), UI_Guild_Raid_Result::kRaidMenuButton));
  ASSERT_TRUE(WaitFor([] { return ShownScreen(eUIType::Pf_Ui_Guild_Raid) != nullptr; }, 600));
  EXPECT_EQ(OwnGuild()->GetRaidByIndex(1)->RAID_STATUS(), eGuildRaidStatus::RAID_COMPLETE);
  // The pointer from before the join is used again: the join hid the screen, and the same object
  // is shown once more after the fight.
  Main(pScreen)->Refresh();
  EXPECT_TRUE(Shown(pScreen, "BottomInfo/Btn_Result"));
  EXPECT_EQ(Text(pScreen, "CenterInfo/Label_Phase"), "Raid Complete");
}

// Here the automatic player makes every choice, and the test reads its log lines to see how far it
// came.
TEST_F(GuildRaidScreenTest, TheHeadlessFounderStartsFightsAndLeavesItsRaid) {
  // Has to be set before the play begins, which takes its choices from it.
  m_PlayChoices.m_bGuild = true;
  PlayToTheStage();
  ASSERT_TRUE(PlayUntil(
      [&] {
        // The same short pause for other threads as in the test above.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Waits for any way the visit can end, the bad ones included. A failure then stops the
        // wait at once, and the checks below print the log, instead of the whole time running out.
        return PlayedStep("guild raid fought: ") || PlayedStep("guild raid not ") ||
               PlayedStep("guild visit given up") || PlayedStep("guild not founded");
      },
      30 * 60 * 20))
      << Lines();
  EXPECT_TRUE(PlayedStep("guild founded: ")) << Lines();
  EXPECT_TRUE(Played("guild raid started: raid 1, Mission in Progress")) << Lines();
  EXPECT_TRUE(Played("guild raid joined: Raid in Progress")) << Lines();
  ASSERT_TRUE(PlayedStep("guild raid fought: damage ")) << Lines();
  // Back to the campaign, which goes on.
  ASSERT_TRUE(
      PlayUntil([] { return GameManager::Instance()->GetRunningType() != eGameRunningType::RAID_RUNNING; }, 30 * 30));
  // The automatic player has to close the raid screen itself, or it would stay over the campaign.
  EXPECT_EQ(ShownScreen(eUIType::Pf_Ui_Guild_Raid), nullptr);
  EXPECT_EQ(OwnGuild()->GetRaidByIndex(1)->RAID_STATUS(), eGuildRaidStatus::RAID_COMPLETE);
}

}  // namespace
