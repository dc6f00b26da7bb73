// The guild raid fight's screens against the guild model and the fight values the test sets: the
// raid stage screen's title and rest time, the pause popup's ways out, the result screen's boss,
// fight, self row and rewards, and the stage screen's raid panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildRegistration.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/GuildRaidView.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "screens/stage/UI_Stage_GuildRaid.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The same id has to appear in three places: SELF_USER_ID in SetUp, the MEMBER entry that Guild()
// writes, and the USER_ID of the result screen's self row. Change one and the others no longer
// describe the player.
constexpr int64_t kRaidSelf = 7;
// Episode 8000 act 1 is the raid stage that GUILD_RAID INDEX 1 points to. Episode 1 act 1 is the
// campaign stage the pause popup test expects to be selected after leaving the fight.
constexpr const char* kRaidStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},
  {"EPISODE_ID":8000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":1,"TEAM_INSTANCE_TYPE":500}]})";
constexpr const char* kRaidCharacters = R"({"MONSTER":{
  "MON_RAID":{"SHEET":"SHEET_RAID_BOSS","CHARACTER_TYPE":400,"NAME":"NAME_RAID","DESC_2":"DESC_RAID"}}})";
constexpr const char* kRaidSheets = R"({"SHEET_RAID_BOSS":[{"STAT_NAME":"HP","STAT":800}]})";
// Level 2 (EXP 100 and up) adds 20 % to the tablets.
constexpr const char* kRaidGuildRules = R"({
  "GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":20,"EXP":0},{"LEVEL":2,"MEMBER":25,"EXP":100,"GUILD_ANCIENT_TABLET_PER":20}],
  "GUILD_RAID":[{"INDEX":1,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"MON_RAID","ICON":"icon_raid"},
                {"INDEX":2,"EPISODE_ID":8000,"ACT_ID":2,"BOSS_TEMPLATE":"NO_SUCH_BOSS"}]})";
// Both kinds of reward are needed: the result test expects the guild's bonus on the tablet count
// and the scroll counts left as they came.
constexpr const char* kRaidItems = R"({"S":{
  "GUILD_ANCIENT_TABLET":{"TYPE":3200,"ICON":"icon_tablet"},
  "GUILD_SCROLL_OF_HONOR":{"TYPE":3201,"ICON":"icon_scroll"}}})";
// The ENGLISH texts are what the tests compare with. "Target" and "Bone Dragon" are joined by a
// hyphen to form the title "Target-Bone Dragon".
constexpr const char* kRaidStrings = R"({"STRING":[{"KEY":"STRING_RESEARCH_TARGET","ENGLISH":"Target"},
  {"KEY":"NAME_RAID","ENGLISH":"Bone Dragon"},{"KEY":"DESC_RAID","ENGLISH":"Strike the dragon"},
  {"KEY":"DESC_KILL","ENGLISH":"Defeat 100 monsters"}]})";
// MC_KILL_100 gives a share to work out, such as 25 of 100. MC_KILL_0 has a COUNT of 0, so there
// is nothing to divide by, and the panel has to show 0%.
constexpr const char* kRaidConditions = R"({"CONDITION":{"MC_KILL_100":{"TYPE":202,"COUNT":100},
  "MC_KILL_0":{"TYPE":202,"COUNT":0}}})";
constexpr const char* kRaidMissions = R"({
  "RAID_KILL":[{"CONDITION_KEY":"MC_KILL_100","DESC":"DESC_KILL","SPECIAL_TYPE":0,"TYPE":0}],
  "RAID_NO_COUNT":[{"CONDITION_KEY":"MC_KILL_0","DESC":"DESC_KILL","SPECIAL_TYPE":0,"TYPE":0}]})";

// Loads a small data set and a bundle of UI templates, then offers helpers that send guild data
// and server answers in the way the client receives them. Tests read the screens back through
// their widgets.
class GuildRaidScreensTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGuildInstanceTypes();
    RegisterGuildRaidFightTemplates();
    LoadTables({{"STAGE_TEMPLATE", kRaidStages},
                {VornaString::CHARACTER_TEMPLATE, kRaidCharacters},
                {"STAT_SHEET", kRaidSheets},
                {"GUILD_TEMPLATE", kRaidGuildRules},
                {"ITEM_TEMPLATE", kRaidItems},
                {"STRING_TABLE", kRaidStrings},
                {"MISSION_CONDITION", kRaidConditions},
                {"MISSION_TEMPLATE", kRaidMissions}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Every UI type with a name gets a template entry in the "ui" bundle, so Make can ask for a
    // screen or a priority root without a list to maintain here. The loop starts at 1 and skips
    // types whose name is empty.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const std::string_view strName = ToString(static_cast<eUIType>(n));
      if (!strName.empty()) listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_raid", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_tablet", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_scroll", assets::eAssetType::Sprite, 0, 64, 64}});
    // The tables and bundles are set up above this point, before the managers are asked for. A new
    // table or asset belongs up there too.
    StageManager::Instance();
    CharacterManager::Instance();
    GuildTemplateManager::Instance();
    ItemTemplateManager::Instance();
    MissionTemplateManager::Instance();
    StringTableManager::Instance();
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(kRaidSelf);
    Frames(2);
  }

  // At the default step 21 frames make 1.05 s, just over one game second. The countdown test
  // relies on that to get one update of its label.
  void Frames(int nCount, double dFrame = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dFrame);
  }
  // The player's guild with one raid, as a community answer brings it.
  static void Guild(const std::string& strRaid, int64_t lExp = 0) {
    auto* pModel = UserManager::Instance()->GetSelf()->GetManager<GuildInstanceManager>();
    // An empty strRaid leaves the RAID key out altogether, which gives a guild without a raid, not
    // one with an empty entry.
    const std::string strRaids = strRaid.empty() ? "" : R"("RAID":[)" + strRaid + "],";
    pModel->ParseGuildUpdate(json::Parse(R"({"ID":8,"NAME":"Owls","EXP":)" + std::to_string(lExp) + "," + strRaids +
                                         R"("MEMBER":[{"ID":7,"STATUS":2,"GUILD_ID":8}]})")
                                 .m_Node,
                             true);
  }
  // Null both without a guild and without a current raid, so it can be handed straight to the
  // result screen's Refresh.
  static const GuildRaidInstanceData* CurrentRaid() {
    const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
    return pGuild ? pGuild->GetCurrentRaid() : nullptr;
  }
  // The object arrives through a callback, and one frame is run to let it come. If it has not been
  // called by then the result is null, which is why callers assert on it before use.
  GameObject* Make(eUIType eType, eUIType ePriority) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // A missing label gives "?" and an existing but blank one gives "". A comparison with ""
  // therefore also proves that the label is there.
  static std::string Text(GameObject& root, const std::string& strPath) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
  // False when no object is found at that path as well as when the event system does not take the
  // click.
  static bool Click(GameObject& root, const std::string& strPath) {
    GameObject* pButton = ui::FindInChildren(root, strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // A callback still waiting for this message type stands for a request that was sent and has not
  // been answered yet.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Hands the body straight to the network manager's receive entry, so the callbacks run within
  // this call and no frame is needed for them.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  // Expected amounts go through the game's own formatter, so the tests compare values and do not
  // fix how a large number is written.
  static std::string Number(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

  UIManager* m_pUI = nullptr;
};

TEST_F(GuildRaidScreensTest, TheStageScreenNamesTheBossAndCountsDownTheFightsGameTime) {
  GameManager* pGame = GameManager::Instance();
  GameObject* pScreen = Make(eUIType::Pf_Ui_Guild_Raid_Stage, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(*pScreen, UI_Stage_Raid::kTitleLabel), "") << "no stage selected";
  // No fight time has been set yet, so the whole 120 s are left, even though no stage is selected.
  EXPECT_EQ(Text(*pScreen, UI_Stage_Raid::kRestTimeLabel), VornaGlobal::ConvertVornaTime(120.0, 4));
  m_pUI->DestroyUI(pScreen);
  Frames(1);

  // The stage is selected before the second screen is made, and the first one is already
  // destroyed, so the title read below can only come from the new screen.
  pGame->SELECT_STAGE(StageManager::Instance()->GetStage(8000, 1));
  pScreen = Make(eUIType::Pf_Ui_Guild_Raid_Stage, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(*pScreen, UI_Stage_Raid::kTitleLabel), "Target-Bone Dragon");

  // The label follows once a game second.
  pGame->RAID_ELAPSED_TIME(60.5f);
  // 21 frames of 0.05 s pass the one-second mark once. The ticks do not advance the raid's elapsed
  // time here: the label still stands at 120 - 60.5 = 59.5 afterwards.
  Frames(21);
  const std::string strRest = Text(*pScreen, UI_Stage_Raid::kRestTimeLabel);
  EXPECT_EQ(strRest, VornaGlobal::ConvertVornaTime(59.5, 4));
  // The fraction is dropped, so 59.5 and 59.0 give the same text.
  EXPECT_EQ(strRest, VornaGlobal::ConvertVornaTime(59.0, 4)) << "59 seconds";
  // Elapsed time equal to the full length leaves 0 seconds, and the formatter returns an empty
  // text for that, not a zero.
  pGame->RAID_ELAPSED_TIME(GameManager::kRaidSeconds);
  Frames(21);
  EXPECT_EQ(Text(*pScreen, UI_Stage_Raid::kRestTimeLabel), "") << "a time-out leaves no parts to show";
}

TEST_F(GuildRaidScreensTest, ThePausePopupsWaysOutAskForTheCampaignAndReportNothing) {
  // Both ways out must behave alike. Each round makes a new popup, and the answer at its end
  // clears the pending request, so the next round starts from the same state.
  for (const char* szButton : {UI_Raid_Pause_Popup::kExitButton, UI_Raid_Pause_Popup::kCampaignButton}) {
    SCOPED_TRACE(szButton);
    GameObject* pPopup = Make(eUIType::Pf_Ui_Guild_Raid_Pause_Popup, eUIType::Pf_Ui_Priority_2);
    ASSERT_NE(pPopup, nullptr);
    // The handle turns false once the object is destroyed, so it can be tested after the popup is
    // gone, where the raw pointer could not.
    const engine::Handle<GameObject> hPopup(pPopup);
    // Stacked as it is in a running scene state.
    m_pUI->AddStackPopupUI(pPopup);
    ASSERT_TRUE(Click(*pPopup, szButton));
    EXPECT_TRUE(Pending(Msg::STAGE_START));
    // Leaving from the pause popup must not send the message that ends a joined raid; the only
    // request is the one for the campaign stage.
    EXPECT_FALSE(Pending(Msg::GUILD_RAID_JOIN_END));
    Answer(Msg::STAGE_START, R"({"RESULT":3})");
    Frames(2);
    EXPECT_FALSE(hPopup) << "closed whatever the answer";
    EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetStage(1, 1));
  }
  // Resume is the counterpart: it closes the popup without a request. The check for no pending
  // STAGE_START means something only because the rounds above had theirs answered.
  GameObject* pPopup = Make(eUIType::Pf_Ui_Guild_Raid_Pause_Popup, eUIType::Pf_Ui_Priority_2);
  const engine::Handle<GameObject> hPopup(pPopup);
  ASSERT_NE(pPopup, nullptr);
  m_pUI->AddStackPopupUI(pPopup);
  ASSERT_TRUE(Click(*pPopup, UI_Raid_Pause_Popup::kResumeButton));
  Frames(2);
  EXPECT_FALSE(hPopup);
  EXPECT_FALSE(Pending(Msg::STAGE_START));
}

TEST_F(GuildRaidScreensTest, TheResultShowsTheRaidTheFightTheSelfRowAndTheRewards) {
  // EXP 150 is past the 100 that level 2 needs, so the guild has the 20 % tablet bonus used in the
  // reward check below.
  Guild(R"({"ID":30,"INDEX":1,"STATUS":2,"REST_HP":0.456})", 150);
  stGuildRaidInfo raidInfo;
  ASSERT_TRUE(GuildTemplateManager::Instance()->GetGuildRaidInfo(1, raidInfo));
  // The full HP is taken from the same helper the screens' model offers, so the expected texts
  // follow the sheet if its HP value is changed.
  const double dFull = guild_raid_view::BossFullHP(raidInfo);
  // With a full HP of 0 the products below would all be 0 and the HP and damage checks would prove
  // little.
  ASSERT_GT(dFull, 0);
  GameManager::Instance()->RAID_ELAPSED_TIME(75.f);
  GameObject* pScreen = Make(eUIType::Pf_Ui_Guild_Raid_Stage_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pScreen, nullptr);
  auto* pResult = pScreen->GetComponent<UI_Guild_Raid_Result>();
  // Four rewards on three slots: the tablet with the guild level's bonus, then two scrolls.
  const json::NodePtr arrReward = json::Parse(R"([{"TYPE":1,"TEMPLATE":"GUILD_ANCIENT_TABLET","COUNT":10},
      {"TYPE":1,"TEMPLATE":"GUILD_SCROLL_OF_HONOR","COUNT":5},{"TYPE":1,"TEMPLATE":"GUILD_SCROLL_OF_HONOR","COUNT":7},
      {"TYPE":1,"TEMPLATE":"GUILD_SCROLL_OF_HONOR","COUNT":9}])")
                                      .m_Node;
  // T_D_P is a share of the boss's full HP, not an amount: 0.25 is expected to show as a quarter
  // of dFull. The user id comes as a string here, while the guild's member list has it as a
  // number.
  pResult->Refresh(CurrentRaid(), arrReward, json::Parse(R"({"USER_ID":"7","T_J_C":3,"T_D_P":0.25})").m_Node);
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kBossNameLabel), "Target-Bone Dragon");
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kBossHPLabel), Number(dFull * 0.456) + "/" + Number(dFull));
  EXPECT_FLOAT_EQ(pResult->m_BossHPGaugeImage->FillAmount(), 0.456f);
  EXPECT_TRUE(pResult->m_BossIconImage->Enabled());
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kFightTimeLabel), VornaGlobal::ConvertVornaTime(75.0, 4));
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kDamageLabel), "0");
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kTotalJoinCountLabel), "3");
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kTotalDamageLabel), Number(dFull * 0.25));
  std::vector<std::string> listCount;
  // Slot names count from 1. The tablets become 10 x 1.2 = 12, the scrolls stay 5 and 7, and the
  // fourth reward, with 9, has no slot and is dropped.
  for (int n = 1; n <= UI_Guild_Raid_Result::kRewardSlots; ++n) {
    listCount.push_back(Text(*pScreen, "Reward_" + std::to_string(n) + "/Count"));
  }
  EXPECT_EQ(listCount, (std::vector<std::string>{"12", "5", "7"}));
  EXPECT_EQ(
      UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>()->GetItemCount("GUILD_SCROLL_OF_HONOR"), 0)
      << "the screen changes no item";

  // A failed answer: no self row and no rewards.
  pResult->Refresh(CurrentRaid(), nullptr, json::Parse(R"({"RESULT":1029})").m_Node);
  // The same screen is refreshed a second time, so these checks also prove that Refresh clears the
  // 3 joins, the damage and the rewards of the first call.
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kTotalJoinCountLabel), "0");
  EXPECT_EQ(Text(*pScreen, UI_Guild_Raid_Result::kTotalDamageLabel), "0");
  EXPECT_EQ(Text(*pScreen, "Reward_1/Count"), "");
  EXPECT_FALSE(pResult->m_arrRewardIconImage[0]->Enabled());

  // Without the raid nothing of it is shown.
  m_pUI->DestroyUI(pScreen);
  Frames(1);
  GameObject* pEmpty = Make(eUIType::Pf_Ui_Guild_Raid_Stage_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pEmpty, nullptr);
  // The rewards are passed in all the same: without a raid they must stay hidden too.
  pEmpty->GetComponent<UI_Guild_Raid_Result>()->Refresh(nullptr, arrReward, nullptr);
  EXPECT_EQ(Text(*pEmpty, UI_Guild_Raid_Result::kBossHPLabel), "");
  EXPECT_EQ(Text(*pEmpty, "Reward_1/Count"), "");
}

TEST_F(GuildRaidScreensTest, TheResultsButtonsGoBackToTheCampaignOnAnyAnswer) {
  Guild(R"({"ID":30,"INDEX":1,"STATUS":2,"REST_HP":0.5})");
  for (const char* szButton : {UI_Guild_Raid_Result::kRaidMenuButton, UI_Guild_Raid_Result::kNormalStageButton}) {
    SCOPED_TRACE(szButton);
    GameObject* pScreen = Make(eUIType::Pf_Ui_Guild_Raid_Stage_Result, eUIType::Pf_Ui_Priority_2);
    ASSERT_NE(pScreen, nullptr);
    // Needed because the screen has to outlive the click and then vanish; the handle can be asked
    // in both states.
    const engine::Handle<GameObject> hScreen(pScreen);
    pScreen->GetComponent<UI_Guild_Raid_Result>()->Refresh(CurrentRaid(), nullptr, nullptr);
    ASSERT_TRUE(Click(*pScreen, szButton));
    EXPECT_TRUE(Pending(Msg::STAGE_START));
    EXPECT_TRUE(hScreen) << "kept until the answer";
    // RESULT 3 differs from the 0 the panel test answers with. The screen has to close on it as
    // well, or the player would be left on the result.
    Answer(Msg::STAGE_START, R"({"RESULT":3})");
    Frames(2);
    EXPECT_FALSE(hScreen);
  }
}

// The panel under a stand-in stage screen, against the guild's current raid.
TEST_F(GuildRaidScreensTest, ThePanelShowsTheMissionOrTheBossAndHidesWithoutARunningRaid) {
  GameObject* pRoot = GameObject::Create("Stage");
  pRoot->AddComponent<ui::RectTransform>();
  UI_Stage_GuildRaid* pPanel = UI_Stage_GuildRaid::Build(*pRoot);
  Frames(1);
  // Both lambdas read the panel anew on each call, so they show its state after the latest redraw.
  auto fnShown = [&] { return pPanel->m_PanelObject->ActiveSelf(); };
  auto fnPercent = [&] { return pPanel->m_PercentLabel->Text(); };
  EXPECT_FALSE(fnShown()) << "no guild";

  // One row of the table below. For a row that is not shown, the text, fill and percent are
  // placeholders and are not compared.
  struct stCase {
    const char* m_szRaid;
    bool m_bShown;
    const char* m_szText;
    float m_fFill;
    const char* m_szPercent;
  };
  // The order of the rows matters, because one panel is used throughout and two rows expect texts
  // left by the row before. STATUS 2 and 3 take the fill from REST_HP: 0.456 shows as 46%. STATUS
  // 1 and 4 divide M_V by the condition's COUNT: 25 of 100 gives 0.25, and 150 of 100 stops at 1.
  const std::vector<stCase> listCase = {
      {R"({"ID":30,"INDEX":1,"STATUS":2,"REST_HP":0.456})", true, "Strike the dragon", 0.456f, "46%"},
      {R"({"ID":30,"INDEX":1,"STATUS":1,"M_D":"RAID_KILL","M_V":150})", true, "Defeat 100 monsters", 1.f, "100%"},
      {R"({"ID":30,"INDEX":1,"STATUS":4,"M_D":"RAID_KILL","M_V":25})", true, "Defeat 100 monsters", 0.25f, "25%"},
      {R"({"ID":30,"INDEX":1,"STATUS":1,"M_D":"RAID_NO_COUNT","M_V":25})", true, "Defeat 100 monsters", 0.f, "0%"},
      // NONE keeps what the panel showed before.
      {R"({"ID":30,"INDEX":1,"STATUS":0})", true, "Defeat 100 monsters", 0.f, "0%"},
      // No boss template: the boss text stays.
      {R"({"ID":30,"INDEX":2,"STATUS":3,"REST_HP":0.1})", true, "Defeat 100 monsters", 0.1f, "10%"},
      {R"({"ID":30,"INDEX":1,"STATUS":2,"REST_HP":0.5,"END":true})", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szRaid);
    Guild(c.m_szRaid);
    // Every community answer redraws the panel.
    Answer(Msg::GUILD_RAID_REFRESH, R"({"RESULT":0})");
    // An assertion and not an expectation: later rows build on what this one leaves on the panel,
    // so going on after a mismatch would only add misleading failures.
    ASSERT_EQ(fnShown(), c.m_bShown);
    if (!c.m_bShown) continue;
    EXPECT_EQ(pPanel->m_TextLabel->Text(), c.m_szText);
    EXPECT_FLOAT_EQ(pPanel->m_ProgressBarImage->FillAmount(), c.m_fFill);
    EXPECT_EQ(fnPercent(), c.m_szPercent);
  }
}

}  // namespace
