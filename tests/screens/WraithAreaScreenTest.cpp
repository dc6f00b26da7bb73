// The wraith area's screen and popups, made directly (nothing in the game opens them) and played
// by clicks: the episode entries, the act buttons of each tab, the rewards with the team bonus,
// the entry check and what a start sends and changes, the countdown of sequential runs, and the
// reset and mop-up popups.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithInfoManager.h"
#include "modes/WraithInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/modes/UI_DailyDungeon_Run.h"
#include "screens/modes/UI_WraithArea_Main.h"
#include "screens/modes/UI_WraithResult_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Episode 1000 has one act of four levels; 1002 has a row but no stages.
constexpr const char* kWraithAreaStages = R"({"S":[
  {"EPISODE_ID":1000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":4,"TEAM_INSTANCE_TYPE":100,"COST_ITEM_TKEY":"TICKET",
   "COST_ITEM_COUNT":1,"FIRST_ITEM_TKEY":"CASH","FIRST_ITEM_COUNT":10,"REWARD_PACKAGE":["P_BONE","P_STONE","P_GOLD"]},
  {"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100}]})";
// The keys are what the stage's COST_ITEM_TKEY and FIRST_ITEM_TKEY and the packages' ITEM_TKEY
// refer to, so renaming one here means renaming it in those tables and in the tests' item calls.
constexpr const char* kWraithAreaItems = R"({"S":{"CASH":{"TYPE":1002},"TICKET":{"TYPE":1007},
  "BONE":{"TYPE":1008},"STONE":{"TYPE":1201},"GOLD":{"TYPE":1001}}})";
// One package for each name in the stage's REWARD_PACKAGE list, in the same order as the reward
// slots. Each gives 100 a level, so the act's levels 1 to 4 add up to the x400 the reward test
// expects.
constexpr const char* kWraithAreaPackages = R"({"S":{"P_BONE":{"TYPE":1,"ITEM_TKEY":"BONE","SEED":100},
  "P_STONE":{"TYPE":1,"ITEM_TKEY":"STONE","SEED":100},"P_GOLD":{"TYPE":1,"ITEM_TKEY":"GOLD","SEED":100}}})";
// MAX_JOIN_COUNT is the 3 in texts such as "2/3". INIT_COST_ITEM_COUNT holds one price per reset,
// so two resets exist: the first for 50, the second for 100. The order of EPISODES is the order of
// the screen's entries, so Entry_0 is 1000 and Entry_2 is 1002. GRADE_1 names tab 0.
constexpr const char* kWraithAreaInfo = R"({
  "PUBLIC":[{"TYPE":"MAX_JOIN_COUNT","VALUE":3},{"TYPE":"INIT_COST_ITEM_TKEY","VALUE":"CASH"},
            {"TYPE":"INIT_COST_ITEM_COUNT","ARR_VALUE":[50,100]},{"TYPE":"GRADE_1","VALUE":"WA_NORMAL"}],
  "EPISODES":[{"EPISODE":1000,"TITLE":"WA_RACHEL","DESC_2":"WA_DESC","CHARACTER_TKEY":"WA_HERO"},
              {"EPISODE":1001},{"EPISODE":1002}]})";
// Texts for the keys used by the info table above; the tests compare labels with the ENGLISH
// column.
constexpr const char* kWraithAreaStrings = R"({"STRING":[{"KEY":"WA_RACHEL","ENGLISH":"Wraith of Rachel"},
  {"KEY":"WA_DESC","ENGLISH":"Bring Rachel."},{"KEY":"WA_NORMAL","ENGLISH":"Normal"}]})";
// Two heroes, of which WA_HERO is the one episode 1000 names as its CHARACTER_TKEY. WA_OTHER
// exists to fill a team that still fails the entry check.
constexpr const char* kWraithAreaHeroes = R"({"HERO":{
  "WA_HERO":{"CHARACTER_TYPE":1,"PRIORITY":1,"COMPONENT":["CHARACTER_LEVEL#UC_LEVEL"]},
  "WA_OTHER":{"CHARACTER_TYPE":2,"PRIORITY":1,"COMPONENT":["CHARACTER_LEVEL#UC_LEVEL"]}}})";

// The team's bonus stats under every preset.
class WraithAreaStats final : public ITeamStatSource {
 public:
  // Null here means that a bonus seen on the screen must have come through GetTeamStatSimulation.
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType, double) const override {
    // A single preset has stats; for another one the caller gets null and must cope with it.
    return eTeam == eTeamType::TEAM_1 ? &s_Table : nullptr;
  }
  // Static, because the object itself is handed over to UserData::TeamStats, and the tests still
  // need to fill the table afterwards. It outlives a test, so SetUp empties it.
  static inline FactorTable s_Table;
};

// Takes the place of the virtual server and stores each request without replying, so a test
// decides when and with what result the reply comes, through Answer.
class WraithAreaKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // In order of arrival. Sent() empties it, which lets a test check just the requests made since
  // its last look.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Global because the state that fills it is built by a factory inside StateManager, out of the
// test's reach. One element is kept per SetParam call.
std::vector<StateParams> g_listWraithAreaParams;

// The daily-dungeon state a start asks for, keeping what it was handed.
class WraithAreaDungeonState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_DAILY_DUNGEON; }
  // Records the parameters as they come; their number and types are what the start test checks.
  void SetParam(const StateParams& data) override { g_listWraithAreaParams.push_back(data); }
};
// Where the test stands: a change asked of it is kept, never carried out, so no scene is loaded.
class WraithAreaLogoState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_LOGO; }
  // Drops the pending state so that the next tick finds no change to carry out. The parameters
  // have been recorded by then, since SetParam runs while the change is being asked for.
  void ForgetChange() { m_NextState = nullptr; }
};
// Kept apart from the dungeon list, so a test can tell a return to the campaign from a wraith run.
std::vector<StateParams> g_listWraithAreaCampaignParams;
class WraithAreaCampaignState final : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return eStateType::STATE_TYPE_STAGE; }
  void SetParam(const StateParams& data) override { g_listWraithAreaCampaignParams.push_back(data); }
};

class WraithAreaScreenTest : public DataFixture {
 protected:
  // Builds the whole setting in order: instance types and UI templates, tables, the asset bundle,
  // the states, the managers, and last the network and user. The tables come before the managers
  // are first asked for, and the state factories before StateManager is created.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterWraithAreaTemplates();
    RegisterWraithResultTemplates();
    LoadTables({{"STAGE_TEMPLATE", kWraithAreaStages},
                {"ITEM_TEMPLATE", kWraithAreaItems},
                {"REWARD_PACKAGE", kWraithAreaPackages},
                {"WRAITH_INFO", kWraithAreaInfo},
                {"STRING_TABLE", kWraithAreaStrings},
                {"CHARACTER_TEMPLATE", kWraithAreaHeroes}});
    // The bundle must list a template asset for each screen or popup a test opens, under the name
    // ToString gives its eUIType. A new UI type used in a test has to be added to this list as
    // well.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType :
         {eUIType::Pf_Ui_WraithArea, eUIType::Pf_Ui_WraithArea_Reset_Popup, eUIType::Pf_Ui_WraithArea_Mop_up_Result,
          eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_WraithArea_Stage, eUIType::Pf_Ui_WraithArea_Pause_Popup}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // Both lists are globals and would otherwise carry entries from an earlier test into the size
    // checks.
    g_listWraithAreaParams.clear();
    g_listWraithAreaCampaignParams.clear();
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_STAGE, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<WraithAreaCampaignState>();
    });
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_LOGO, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<WraithAreaLogoState>();
    });
    StateManager::RegisterStateClass(eStateType::STATE_TYPE_DAILY_DUNGEON, [](GameObject& owner) -> BaseState* {
      return owner.AddComponent<WraithAreaDungeonState>();
    });
    // The component has to exist before the RegisterChild calls below go through
    // StateManager::Instance().
    GameObject::Create("StateManager")->AddComponent<StateManager>();
    // The test stands in the logo state, so both states that a start can ask for are registered as
    // its children.
    StateManager::Instance()->RegisterChild(eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_DAILY_DUNGEON);
    StateManager::Instance()->RegisterChild(eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_STAGE);
    // The results of these calls are not used; they make sure the managers exist before a test
    // body runs.
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    StageManager::Instance();
    WraithInfoManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<WraithAreaKeepingServer>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // network manager owns the server from then on, and m_pServer stays valid as long as that
    // member is not replaced.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    // Clears the bonuses an earlier test may have set in the static table; without this the "(+0)"
    // style of expectation would depend on test order.
    WraithAreaStats::s_Table = FactorTable();
    UserData::TeamStats::Register(std::make_unique<WraithAreaStats>());
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // Several tests leave this flag on, so it is put back to off before each one.
    GameManager::Instance()->WRAITH_SEQUENTIAL(false);
    Frames(2);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Adds to the stock and does not set it: Own("TICKET", 1) twice gives two tickets. The restart
  // cases therefore pass a difference.
  static void Own(const char* szItem, double dCount) {
    ASSERT_TRUE(Self()->GetManager<ItemInstanceManager>()->IncreaseItem(szItem, dCount));
  }
  // nJoin counts entries used, not entries left: with a maximum of 3, Record(1000, 0, 1) shows as
  // "2/3". nInit is the number of resets already made. It adds a record, so a test that changes an
  // episode's record removes the old one first.
  static void Record(int32_t nEpisode, int32_t nInit, int32_t nJoin) {
    auto pData = WraithInstanceManager::CreateInstanceData();
    pData->EPISODE(nEpisode);
    pData->INIT_COUNT(nInit);
    pData->JOIN_COUNT(nJoin);
    ASSERT_NE(Self()->GetManager<WraithInstanceManager>()->AddInstanceData(std::move(pData)), nullptr);
  }
  // The wraith team, with heroes of these templates.
  static void Team(const std::vector<const char*>& listHero) {
    // An empty list still creates a team, just one without heroes. That differs from having no
    // team at all, which is the first case of the entry check.
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_1);
    for (const char* szHero : listHero) {
      // The hero must be added to the user's characters first, since the team refers to it by the
      // UNIQUE_ID read from the instance that AddCharacter returns.
      auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szHero));
      pTeam->AddCharacter(Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData))->UNIQUE_ID());
    }
    ASSERT_TRUE(Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  // Returns the manager's own template pointer, so the tests can compare stages by address.
  static const StageTemplateData* Act1() { return StageManager::Instance()->GetStage(1000, 1); }
  // Each tick is 0.05 s, so the one or two frames used for settling barely move a countdown. The
  // countdown tests call world.Tick(1.0) directly for that reason.
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // The object comes back through the callback, which writes to a local by reference. The result
  // is null if the callback has not run by the end of the one frame, so callers check it.
  GameObject* Make(eUIType eType, eUIType ePriority) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // The screen, switched to the stage panel of the entry.
  UI_WraithArea_StageInfo* Panel(int32_t nEntry = 0) {
    // Also stores the screen in m_pScreen, the root that Click, Text, Shown and On use by default.
    // The result is null when the screen was not made, the entry could not be clicked or the panel
    // did not become active.
    m_pScreen = Make(eUIType::Pf_Ui_WraithArea, eUIType::Pf_Ui_Priority_1);
    if (!m_pScreen || !Click("ActInfo/Entry_" + std::to_string(nEntry) + "/Btn_Join")) return nullptr;
    Frames(1);
    GameObject* pPanel = ui::FindInChildren(*m_pScreen, "StageInfo");
    return pPanel && pPanel->ActiveSelf() ? pPanel->GetComponent<UI_WraithArea_StageInfo>() : nullptr;
  }
  // False when the object is missing or the event system does not accept the click, so
  // ASSERT_TRUE(Click(...)) covers both. A null m_pScreen is handled here, unlike in the three
  // helpers below, which dereference their root.
  bool Click(const std::string& strPath, GameObject* pRoot = nullptr) const {
    GameObject* pFrom = pRoot ? pRoot : m_pScreen;
    GameObject* pButton = pFrom ? ui::FindInChildren(*pFrom, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // A missing label gives "?", which keeps it apart from a label that exists and is empty; several
  // tests expect "".
  std::string Text(const std::string& strPath, GameObject* pRoot = nullptr) const {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(pRoot ? *pRoot : *m_pScreen, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
  // Looks at the object's own flag, not at its parents: a child switched on under a hidden panel
  // still counts as shown.
  bool Shown(const std::string& strPath, GameObject* pRoot = nullptr) const {
    GameObject* pObject = ui::FindInChildren(pRoot ? *pRoot : *m_pScreen, strPath);
    return pObject && pObject->ActiveSelf();
  }
  // About whether the button can be pressed, not whether it is visible. The empty panel needs both
  // checks, as its start button is shown but switched off. A path without a button gives false.
  bool On(const std::string& strPath, GameObject* pRoot = nullptr) const {
    const ui::Button* pButton = ui::FindWidget<ui::Button>(pRoot ? *pRoot : *m_pScreen, strPath);
    return pButton && pButton->Interactable();
  }
  // The requests sent since the last call.
  std::vector<std::pair<Msg, json::NodePtr>> Sent() { return std::exchange(m_pServer->m_listSent, {}); }
  // Plays the server's reply. The tests use 0 for success and another number for a refusal.
  // strSlots is pasted inside the outer object, so it must start with a comma:
  // ,"ARRAY_DATA_1":[...] lands next to PACKET_RESULT.
  void Answer(Msg eType, int nResult, const std::string& strSlots = "") {
    m_pNet->OnReceived(
        eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}" + strSlots + "}").m_Node);
    // Must come before the frame below, or the tick would carry out the state change the reply has
    // just asked for.
    if (auto* pState = dynamic_cast<WraithAreaLogoState*>(StateManager::Instance()->CURRENT_STATE()))
      pState->ForgetChange();
    Frames(1);
  }
  // Null when the type is not loaded, which is also how the tests check that a screen has been
  // destroyed.
  static GameObject* Loaded(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }

  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  WraithAreaKeepingServer* m_pServer = nullptr;
  // Set by Panel or by the test itself. It must be valid before Text, Shown or On is called
  // without a root.
  GameObject* m_pScreen = nullptr;
};

TEST_F(WraithAreaScreenTest, EntriesShowTheirRecordAndJoiningOpensThePanelOnTabZero) {
  // Made before the screen, which is not refreshed by hand in this test. One of three entries is
  // used, hence "2/3" below.
  Record(1000, 0, 1);
  m_pScreen = Make(eUIType::Pf_Ui_WraithArea, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(m_pScreen, nullptr);
  EXPECT_EQ(Text("ActInfo/Entry_0/Label_Enter"), "2/3");
  EXPECT_EQ(Text("ActInfo/Entry_1/Label_Enter"), "-") << "no record: the template's text stays";
  EXPECT_FALSE(Shown("StageInfo"));

  // Entry 1 is episode 1001, which has neither a record nor stages, so the panel opens with
  // nothing to pick.
  ASSERT_TRUE(Click("ActInfo/Entry_1/Btn_Join"));
  Frames(1);
  EXPECT_FALSE(Shown("ActInfo"));
  ASSERT_TRUE(Shown("StageInfo"));
  EXPECT_EQ(Text("StageInfo/Label_RestJoin"), "3/3") << "no record: the maximum twice";
  EXPECT_EQ(Text("StageInfo/Tab_0/On/Label"), "Normal");
  EXPECT_TRUE(Shown("StageInfo/Tab_0/On"));
  EXPECT_FALSE(Shown("StageInfo/Tab_0/Off"));
  EXPECT_FALSE(Shown("StageInfo/Tab_1/On"));
  EXPECT_TRUE(Shown("StageInfo/StartGroup/Btn_Start")) << "the empty state";
  EXPECT_FALSE(On("StageInfo/StartGroup/Btn_Start"));
  EXPECT_FALSE(Shown("StageInfo/Reset"));

  ASSERT_TRUE(Click("StageInfo/Btn_Back"));
  EXPECT_TRUE(Shown("ActInfo"));
  EXPECT_FALSE(Shown("StageInfo"));
}

// Only act 1 of an episode with stages can be picked: later tabs lock every act.
TEST_F(WraithAreaScreenTest, OnlyTheFirstActOfAnEpisodeWithStagesCanBePicked) {
  // An entry, a tab, and whether act 1 should be open there.
  struct stActCase {
    int32_t m_nEntry;
    int32_t m_nTab;
    bool m_bFirstOpen;
  };
  // Entry 0 has act 1, and it opens on tab 0 but not on tab 1 or 5. Entry 2 is episode 1002, whose
  // act 1 is locked even on tab 0 because no stage belongs to it.
  for (const stActCase& c : {stActCase{0, 0, true}, {0, 1, false}, {0, 5, false}, {2, 0, false}}) {
    UI_WraithArea_StageInfo* pPanel = Panel(c.m_nEntry);
    ASSERT_NE(pPanel, nullptr);
    pPanel->OnClickTab(c.m_nTab);
    const std::string strCase = "entry " + std::to_string(c.m_nEntry) + " tab " + std::to_string(c.m_nTab);
    EXPECT_EQ(On("StageInfo/Act_1/Btn_Select"), c.m_bFirstOpen) << strCase;
    EXPECT_EQ(Shown("StageInfo/Act_1/Lock"), !c.m_bFirstOpen) << strCase;
    // Acts 2 to 5 are locked in all the cases, as the stage table has just act 1 for episode 1000.
    for (int32_t a = 2; a <= 5; ++a) {
      EXPECT_FALSE(On("StageInfo/Act_" + std::to_string(a) + "/Btn_Select")) << strCase << " act " << a;
      EXPECT_TRUE(Shown("StageInfo/Act_" + std::to_string(a) + "/Lock")) << strCase << " act " << a;
    }
    // Each case opens its own screen, so the tab chosen in one does not carry over to the next.
    m_pUI->DestroyUI(eUIType::Pf_Ui_WraithArea);
    Frames(1);
  }
}

TEST_F(WraithAreaScreenTest, TheActShowsRewardsWithTheTeamBonusThePriceAndTheButtons) {
  // Bone gets 25 percent and magic stone 50 percent. On a base of 4 x 100 = 400 that is +100 and
  // +200, while gold stays at +0.
  WraithAreaStats::s_Table.SetData(eStatType::CONTENT_WRAITH_BONE_PER, 25);
  WraithAreaStats::s_Table.SetData(eStatType::CONTENT_WRAITH_MAGIC_STONE_PER, 50);
  UI_WraithArea_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(Click("StageInfo/Act_1/Btn_Select"));
  ASSERT_EQ(pPanel->SELECT_STAGE_TEMPLATE(), Act1());
  EXPECT_TRUE(Shown("StageInfo/Act_1/Select"));
  EXPECT_EQ(Text("StageInfo/Label_Name"), "Wraith of Rachel");
  EXPECT_EQ(Text("StageInfo/Label_Desc"), "Bring Rachel.");
  // Four levels of 100: a bonus of 25 gives a quarter, near enough to show as 100.
  EXPECT_EQ(Text("StageInfo/Reward_1/Count"), "x400 <color=#00FF00> (+100)</color>");
  EXPECT_EQ(Text("StageInfo/Reward_2/Count"), "x400 <color=#00FF00> (+200)</color>") << "a hero's magic stone";
  EXPECT_EQ(Text("StageInfo/Reward_3/Count"), "x400 <color=#00FF00> (+0)</color>") << "gold has no bonus";
  // The stage has three reward packages, so the fourth slot stays unused. Its label is disabled as
  // a component, which is why Enabled() is asked and not Shown.
  EXPECT_FALSE(ui::FindWidget<ui::Label>(*m_pScreen, "StageInfo/Reward_4/Count")->Enabled());
  EXPECT_EQ(Text("StageInfo/FirstReward/Count"), "x10");
  EXPECT_FALSE(Shown("StageInfo/FirstReward/Received"));
  EXPECT_EQ(Text("StageInfo/Cost/Count"), "x1");
  EXPECT_FALSE(On("StageInfo/StartGroup/Btn_Start")) << "no ticket";
  EXPECT_FALSE(On("StageInfo/StartGroup/Btn_Sequential"));

  // One ticket is exactly the price of a run. The panel is refreshed by hand after each change of
  // the user's data in this test.
  Own("TICKET", 1);
  pPanel->Refresh();
  EXPECT_TRUE(On("StageInfo/StartGroup/Btn_Start"));
  EXPECT_TRUE(Shown("StageInfo/StartGroup/Btn_Sequential")) << "not cleared";
  EXPECT_FALSE(Shown("StageInfo/StartGroup/Btn_MopUp"));

  // A stage record with a CLEAR_COUNT of 1 makes the act count as cleared. That swaps the
  // sequential button for the mop-up button and marks the first-clear reward as received.
  Self()->GetManager<StageInstanceManager>()->ReadData(R"({"ID":31,"EPISODE":1000,"ACT":1,"CLEAR_COUNT":1})");
  pPanel->Refresh();
  EXPECT_TRUE(Shown("StageInfo/StartGroup/Btn_MopUp")) << "cleared";
  EXPECT_FALSE(Shown("StageInfo/StartGroup/Btn_Sequential"));
  EXPECT_TRUE(Shown("StageInfo/FirstReward/Received"));

  // No entries left: the reset entry takes the start group's place and sequential runs stop.
  Record(1000, 0, 3);
  // Switched on first so that the check below can show that Refresh itself switches it off when 3
  // of 3 entries are used.
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  pPanel->Refresh();
  EXPECT_EQ(Text("StageInfo/Label_RestJoin"), "0/3");
  EXPECT_TRUE(Shown("StageInfo/Reset"));
  for (const char* szButton : {"Btn_Start", "Btn_MopUp", "Btn_Sequential"})
    EXPECT_FALSE(Shown(std::string("StageInfo/StartGroup/") + szButton)) << szButton;
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
  EXPECT_FALSE(Shown("StageInfo/SequentialEnd"));
}

TEST_F(WraithAreaScreenTest, AStartNeedsTheEpisodesHeroInTheTeamAndItsSuccessEntersTheDungeonState) {
  // More tickets than the test uses, so the price cannot be what stops a start and the team check
  // is tested alone.
  Own("TICKET", 5);
  UI_WraithArea_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(Click("StageInfo/Act_1/Btn_Select"));
  // Throws away whatever opening the screen and picking the act sent, so the later counts start
  // from zero.
  Sent();
  // No team, then a team without the hero: the message, nothing sent.
  for (const std::vector<const char*>& listHero : {std::vector<const char*>{}, {"WA_OTHER"}}) {
    // The first case skips this, which leaves the user with no team at all; the second creates a
    // team holding WA_OTHER.
    if (!listHero.empty()) Team(listHero);
    // Message boxes pile up over the test, so the check is for one more than before, not for a
    // fixed number.
    const size_t nBoxes = m_pUI->MESSAGE_BOX_DATA().size();
    pPanel->OnClickStart();
    ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), nBoxes + 1);
    EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA().back().DESC, "STRING_MSG_DESC_NO_TEAM_MEMBER");
    EXPECT_TRUE(Sent().empty());
  }
  // The hero joins the team left over from the second case, so the one difference from the refused
  // start is his presence.
  Self()
      ->GetManager<TeamInstanceManager>()
      ->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_1)
      ->AddCharacter(Self()
                         ->GetManager<CharacterInstanceManager>()
                         ->AddCharacter(CharacterInstanceManager::CreateInstanceData(
                             CharacterManager::Instance()->GetTemplate("WA_HERO")))
                         ->UNIQUE_ID());

  ASSERT_TRUE(Click("StageInfo/StartGroup/Btn_Start"));
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::STAGE_START);
  // The first slot carries the episode and the second the act, matching what Act1() was looked up
  // with.
  EXPECT_EQ(listSent[0].second->Get("INT_DATA_1")->Get("INT")->AsInt(), 1000);
  EXPECT_EQ(listSent[0].second->Get("INT_DATA_2")->Get("INT")->AsInt(), 1);
  Answer(Msg::STAGE_START, 40);
  EXPECT_TRUE(g_listWraithAreaParams.empty()) << "a refusal changes nothing";

  // The panel has to accept another start after a refusal. This one succeeds and hands the state a
  // single parameter, the stage.
  pPanel->OnClickStart();
  Answer(Msg::STAGE_START, 0);
  ASSERT_EQ(g_listWraithAreaParams.size(), 1u);
  ASSERT_EQ(g_listWraithAreaParams[0].size(), 1u);
  // any_cast needs the exact stored type, const included; passing a non-const pointer to the state
  // would make this throw.
  EXPECT_EQ(std::any_cast<const StageTemplateData*>(g_listWraithAreaParams[0][0]), Act1());
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), Act1());
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());

  // A sequential start sends the same request, but its success adds a second parameter, true, and
  // switches the sequential flag on.
  pPanel->OnClickSequential();
  Answer(Msg::STAGE_START, 0);
  ASSERT_EQ(g_listWraithAreaParams.size(), 2u);
  ASSERT_EQ(g_listWraithAreaParams[1].size(), 2u);
  EXPECT_EQ(std::any_cast<const StageTemplateData*>(g_listWraithAreaParams[1][0]), Act1());
  EXPECT_TRUE(std::any_cast<bool>(g_listWraithAreaParams[1][1]));
  EXPECT_TRUE(GameManager::Instance()->WRAITH_SEQUENTIAL());
}

TEST_F(WraithAreaScreenTest, TheSequentialCountdownShowsFiveToZeroOverSixSecondsThenStartsAgain) {
  Own("TICKET", 5);
  Team({"WA_HERO"});
  UI_WraithArea_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(Click("StageInfo/Act_1/Btn_Select"));
  Sent();
  // Emptied so that the "None" looked for below must have been logged by the Refresh that follows.
  m_listLog.clear();
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  pPanel->Refresh();
  EXPECT_TRUE(Shown("StageInfo/SequentialEnd"));
  EXPECT_FALSE(Shown("StageInfo/StartGroup/Btn_Start"));
  EXPECT_TRUE(LoggedContaining("None"));
  // The first reading is taken before any tick: 5 stands there at once.
  std::vector<std::string> listShown{Text("StageInfo/SequentialEnd/Label_Time")};
  // Six ticks of one second give seven readings with the first. The fifth tick reaches 0, and 0
  // stays for one more second, which is why it is listed twice.
  for (int nSecond = 0; nSecond < 6; ++nSecond) {
    world.Tick(1.0);
    listShown.push_back(Text("StageInfo/SequentialEnd/Label_Time"));
  }
  EXPECT_EQ(listShown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0"}));
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u) << "the next run";
  EXPECT_EQ(listSent[0].first, Msg::STAGE_START);
  EXPECT_TRUE(pPanel->ON_COROUTINE());

  // Stopping switches sequential runs off and brings the start group back.
  ASSERT_TRUE(Click("StageInfo/SequentialEnd/Btn_Stop"));
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
  EXPECT_TRUE(Shown("StageInfo/StartGroup/Btn_Start"));
  EXPECT_FALSE(Shown("StageInfo/SequentialEnd"));
}

TEST_F(WraithAreaScreenTest, TheResetPopupPricesTheNextResetAndItsBuyButtonSendsNothing) {
  // Exactly the second price of 100, so the stock covers both resets and a switched-off buy button
  // must have another cause.
  Own("CASH", 100);
  UI_WraithArea_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(Click("StageInfo/Act_1/Btn_Select"));
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  // Opening the popup also ends sequential runs, so a countdown does not start a run behind it.
  pPanel->OnClickInitCount();
  Frames(1);
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
  GameObject* pPopup = Loaded(eUIType::Pf_Ui_WraithArea_Reset_Popup);
  ASSERT_NE(pPopup, nullptr);
  auto* pReset = pPopup->GetComponent<UI_WraithArea_Init_Main>();
  struct stResetCase {
    // -1 stands for no record at all, which the loop leaves as it is.
    int32_t m_nInit;
    int32_t m_nJoin;
    const char* m_szPrice;
    const char* m_szRest;
    bool m_bBuyable;
  };
  // Without a record the first reset is priced; entries must be used up; the last price is
  // above the stock; past the limit there is no price.
  for (const stResetCase& c : {stResetCase{-1, 0, "50", "2", false},
                               {0, 3, "50", "2", true},
                               {1, 3, "100", "1", true},
                               {2, 3, "", "0", false}}) {
    if (c.m_nInit >= 0) {
      auto* pRecords = Self()->GetManager<WraithInstanceManager>();
      // The old record goes first because Record adds a new one and does not change what is there.
      if (WraithInstanceData* pData = pRecords->GetInstanceData(1000)) pRecords->RemoveInstanceData(pData);
      Record(1000, c.m_nInit, c.m_nJoin);
    }
    pReset->Refresh();
    EXPECT_EQ(Text("Label_Require", pPopup), c.m_szPrice) << c.m_nInit;
    // Resets left are the number of prices less the resets made: 2 - 0 = 2, 2 - 1 = 1, 2 - 2 = 0.
    EXPECT_EQ(Text("Label_Rest", pPopup), c.m_szRest) << c.m_nInit;
    EXPECT_EQ(On("Btn_Buy", pPopup), c.m_bBuyable) << c.m_nInit;
  }
  Sent();
  // Called directly because the last case leaves the button switched off, where a click might not
  // reach the handler.
  pReset->OnClickBuy();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WraithAreaScreenTest, TheMopUpPopupShowsItsThreeRowsAndSumsTheSameItemInTheTotals) {
  Own("TICKET", 5);
  Team({"WA_HERO"});
  UI_WraithArea_StageInfo* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(Click("StageInfo/Act_1/Btn_Select"));
  Sent();
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  // Called directly, since the act has no clear record here and the panel shows the mop-up button
  // just for cleared acts.
  pPanel->OnClickMopUp();
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].first, Msg::STAGE_MOP_UP);
  // Each ARRAY_DATA slot fills the row of the same number. The second is left out on purpose, to
  // show that its row stays empty and the third does not move up.
  Answer(Msg::STAGE_MOP_UP, 0,
         R"(,"ARRAY_DATA_1":[{"TYPE":3,"TKEY":"BONE","COUNT":5},{"TYPE":3,"TKEY":"GOLD","COUNT":7}],)"
         R"("ARRAY_DATA_3":[{"TYPE":3,"TKEY":"BONE","COUNT":2}])");
  GameObject* pPopup = Loaded(eUIType::Pf_Ui_WraithArea_Mop_up_Result);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Text("Row_1/Reward_1/Count", pPopup), "5");
  EXPECT_EQ(Text("Row_1/Reward_2/Count", pPopup), "7");
  EXPECT_EQ(Text("Row_2/Reward_1/Count", pPopup), "") << "no second array";
  EXPECT_EQ(Text("Row_3/Reward_1/Count", pPopup), "2");
  EXPECT_EQ(Text("Total/Reward_1/Count", pPopup), "7") << "bone from rows 1 and 3";
  EXPECT_EQ(Text("Total/Reward_2/Count", pPopup), "7") << "gold";
  EXPECT_EQ(Text("Total/Reward_3/Count", pPopup), "");

  // Again: a refusal keeps the rows, a success replaces them.
  ASSERT_TRUE(Click("Btn_Again", pPopup));
  // This also empties the list of requests, apart from proving that the button asks for one more
  // mop-up.
  ASSERT_EQ(Sent().size(), 1u);
  Answer(Msg::STAGE_MOP_UP, 43);
  EXPECT_EQ(Text("Row_1/Reward_1/Count", pPopup), "5");
  ASSERT_TRUE(Click("Btn_Again", pPopup));
  // Just the second array this time: row 1 must lose its old 5, and the total must start again
  // from 1 and not add to the former 7.
  Answer(Msg::STAGE_MOP_UP, 0, R"(,"ARRAY_DATA_2":[{"TYPE":3,"TKEY":"GOLD","COUNT":1}])");
  EXPECT_EQ(Text("Row_1/Reward_1/Count", pPopup), "");
  EXPECT_EQ(Text("Row_2/Reward_1/Count", pPopup), "1");
  EXPECT_EQ(Text("Total/Reward_1/Count", pPopup), "1");
}

TEST_F(WraithAreaScreenTest, TheResultMarksClearedSubStagesAndOffersARestartOnlyWithEntriesAndThePrice) {
  GameObject* pResult = Make(eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pResult, nullptr);
  auto* pScreen = pResult->GetComponent<UI_WraithResult_Main>();
  // Covers none, some, exactly all, and a fixed count of 9. With 2 cleared, marks 1 and 2 show
  // Clear and the later ones Fail.
  for (const int32_t nClear : {0, 2, UI_WraithResult_Main::kMarkCount, 9}) {
    pScreen->Refresh(Act1(), nClear);
    for (int32_t m = 1; m <= UI_WraithResult_Main::kMarkCount; ++m) {
      const std::string strMark = "Mark_" + std::to_string(m);
      EXPECT_EQ(Shown(strMark + "/Clear", pResult), m <= nClear) << nClear << " cleared, mark " << m;
      EXPECT_EQ(Shown(strMark + "/Fail", pResult), m > nClear) << nClear << " cleared, mark " << m;
    }
  }

  struct stRestartCase {
    int32_t m_nJoin;  // -1: no record
    // The stock wanted for the case, not an amount to add.
    double m_dTickets;
    bool m_bRestart;
    const char* m_szRest;
  };
  // A restart needs an entry and a ticket together. The third case has 5 tickets but no entry
  // left, the fourth all 3 entries but no ticket; each lacks one of the two.
  for (const stRestartCase& c :
       {stRestartCase{-1, 1, true, "3/3"}, {2, 1, true, "1/3"}, {3, 5, false, "0/3"}, {0, 0, false, "3/3"}}) {
    auto* pRecords = Self()->GetManager<WraithInstanceManager>();
    if (WraithInstanceData* pData = pRecords->GetInstanceData(1000)) pRecords->RemoveInstanceData(pData);
    if (c.m_nJoin >= 0) Record(1000, 0, c.m_nJoin);
    ItemInstanceManager* pItems = Self()->GetManager<ItemInstanceManager>();
    // The stock carries over between cases, so it is moved by the difference: from 1 to 5 adds 4,
    // and from 5 to 0 takes 5 away.
    const double dHeld = pItems->GetItemCount("TICKET");
    if (c.m_dTickets > dHeld) Own("TICKET", c.m_dTickets - dHeld);
    if (c.m_dTickets < dHeld) pItems->DecreaseItemCount("TICKET", dHeld - c.m_dTickets);
    pScreen->Refresh(Act1(), 1);
    EXPECT_EQ(Text("Label_Rest", pResult), c.m_szRest) << c.m_nJoin << " " << c.m_dTickets;
    EXPECT_EQ(On("Btn_Restart", pResult), c.m_bRestart) << c.m_nJoin << " " << c.m_dTickets;
    EXPECT_TRUE(On("Btn_Sequential", pResult));
  }
  EXPECT_EQ(Text("Label_Require", pResult), "x1");

  // The run's rewards, the same item of two views once with both counts.
  GameManager::Instance()->SELECT_STAGE(Act1());
  // The counts are strings here, unlike the numbers in the mop-up answers, and must still be
  // summed as numbers.
  GameManager::Instance()->AddRewardView(
      json::Parse(R"([{"TYPE":3,"TKEY":"BONE","COUNT":"5"},{"TYPE":3,"TKEY":"GOLD","COUNT":"1"}])").m_Node, true,
      false);
  // A second view with bone again: 5 + 7 = 12 in one slot, gold keeps the second, and the third
  // has nothing to show.
  GameManager::Instance()->AddRewardView(json::Parse(R"([{"TYPE":3,"TKEY":"BONE","COUNT":"7"}])").m_Node, true, false);
  pScreen->Refresh(Act1(), 1);
  EXPECT_EQ(Text("Reward_1/Count", pResult), "12");
  EXPECT_EQ(Text("Reward_2/Count", pResult), "1");
  EXPECT_FALSE(ui::FindWidget<ui::Label>(*pResult, "Reward_3/Count")->Enabled());
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  pScreen->Refresh(Act1(), 1);
  EXPECT_TRUE(pResult->GetComponent<ui::Animator>()->GetBool("Sequential"));
  EXPECT_TRUE(Shown("Time", pResult));
}

// Whatever the answer says, the buttons leave the result screen.
TEST_F(WraithAreaScreenTest, TheResultsButtonsActOnAnyAnswer) {
  // The campaign stage the screen falls back to. It belongs to episode 1, which is the episode
  // expected in the requests of the leaving buttons.
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  Own("TICKET", 5);
  struct stButtonCase {
    const char* m_szButton;
    // Whether the button does nothing when the screen was refreshed without a stage.
    bool m_bNeedsStage;
    int32_t m_nEpisodeSent;
    bool m_bToCampaign;
  };
  // Restart asks for the wraith stage again. The other three go to the campaign, and Btn_Exit does
  // so even without a stage.
  for (const stButtonCase& c : {stButtonCase{"Btn_Restart", true, 1000, false},
                                {"Btn_Sequential", true, 1, true},
                                {"Time/Btn_Stop", true, 1, true},
                                {"Btn_Exit", false, 1, true}}) {
    for (const bool bWithStage : {false, true}) {
      SCOPED_TRACE(std::string(c.m_szButton) + (bWithStage ? " with a stage" : " without a stage"));
      GameObject* pResult = Make(eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_Priority_2);
      ASSERT_NE(pResult, nullptr);
      // Switched on before each click, so that the check further down shows the button itself
      // ending the sequential runs.
      GameManager::Instance()->WRAITH_SEQUENTIAL(true);
      pResult->GetComponent<UI_WraithResult_Main>()->Refresh(bWithStage ? Act1() : nullptr, 0);
      g_listWraithAreaCampaignParams.clear();
      Sent();
      ASSERT_TRUE(Click(c.m_szButton, pResult));
      auto listSent = Sent();
      // Nothing was sent, so no answer will close the screen; it is destroyed by hand before the
      // next case makes a new one.
      if (c.m_bNeedsStage && !bWithStage) {
        EXPECT_TRUE(listSent.empty());
        m_pUI->DestroyUI(eUIType::Pf_Ui_WraithArea_Result);
        Frames(1);
        continue;
      }
      EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL());
      ASSERT_EQ(listSent.size(), 1u);
      EXPECT_EQ(listSent[0].first, Msg::STAGE_START);
      EXPECT_EQ(listSent[0].second->Get("INT_DATA_1")->Get("INT")->AsInt(), c.m_nEpisodeSent);
      // A refusal on purpose: the screen must still be destroyed and the campaign state still be
      // asked for.
      Answer(Msg::STAGE_START, 40);
      EXPECT_EQ(Loaded(eUIType::Pf_Ui_WraithArea_Result), nullptr) << "destroyed on a refusal too";
      if (c.m_bToCampaign) {
        EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), pCampaign);
        ASSERT_EQ(g_listWraithAreaCampaignParams.size(), 1u);
        EXPECT_EQ(std::any_cast<const StageTemplateData*>(g_listWraithAreaCampaignParams[0][0]), pCampaign);
      }
    }
  }
}

TEST_F(WraithAreaScreenTest, AFinishedCountdownDuringSequentialRunsGoesBackToTheCampaign) {
  // Set before the refresh, which is where the result screen reads it and starts its countdown.
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  GameObject* pResult = Make(eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pResult, nullptr);
  auto* pScreen = pResult->GetComponent<UI_WraithResult_Main>();
  pScreen->Refresh(Act1(), 5);
  Sent();
  std::vector<std::string> listShown{Text("Time/Label_Time", pResult)};
  // The same timing as the panel's countdown, but at its end this screen asks for the campaign
  // stage and not for another wraith run.
  for (int nSecond = 0; nSecond < 6; ++nSecond) {
    world.Tick(1.0);
    listShown.push_back(Text("Time/Label_Time", pResult));
  }
  EXPECT_EQ(listShown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0"}));
  auto listSent = Sent();
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0].second->Get("INT_DATA_1")->Get("INT")->AsInt(), 1) << "the campaign stage";
  EXPECT_TRUE(pScreen->ON_COROUTINE());
  // Unlike the buttons, which switch sequential runs off, the countdown leaves the flag on after a
  // successful answer.
  Answer(Msg::STAGE_START, 0);
  EXPECT_TRUE(GameManager::Instance()->WRAITH_SEQUENTIAL()) << "the runs go on";
  EXPECT_EQ(g_listWraithAreaCampaignParams.size(), 1u);
}

TEST_F(WraithAreaScreenTest, WhileTheResultIsMadeTheBackKeyDoesNothing) {
  GameObject* pPopup = Make(eUIType::Pf_Ui_WraithArea_Reset_Popup, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pPopup, nullptr);
  m_pUI->AddStackPopupUI(pPopup);  // as it is over the top bar
  // A handle, because the popup may be destroyed by the second key press, and the raw pointer
  // could then no longer be read.
  const engine::Handle<GameObject> hPopup(pPopup);
  GameObject* pResult = Make(eUIType::Pf_Ui_WraithArea_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pResult, nullptr);
  // The key press is picked up by the tick that follows, so each press needs its own frame.
  ui::Input::PressKey(ui::eKeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(hPopup.Get() && hPopup.Get()->ActiveSelf());
  m_pUI->DestroyUI(eUIType::Pf_Ui_WraithArea_Result);
  Frames(1);
  ui::Input::PressKey(ui::eKeyCode::Escape);
  Frames(2);
  // Accepts either outcome of closing: the popup destroyed, so the handle gives null, or still
  // there but inactive.
  EXPECT_FALSE(hPopup.Get() && hPopup.Get()->ActiveInHierarchy()) << "without it the key closes the popup";
}

TEST_F(WraithAreaScreenTest, TheHeaderNamesTheEpisodeAndTheAct) {
  struct stHeaderCase {
    const StageTemplateData* m_pStage;
    const char* m_szTitle;
  };
  // The title is the episode's name, a space and the act. Episode 1 has no row in the info table,
  // so its name is empty and " 1" remains; without a stage the whole title is empty.
  for (const stHeaderCase& c : {stHeaderCase{Act1(), "Wraith of Rachel 1"},
                                {StageManager::Instance()->GetNormalStage(), " 1"},
                                {nullptr, ""}}) {
    // Selected before the header is made, since the header takes its stage from GameManager and is
    // not refreshed here.
    GameManager::Instance()->SELECT_STAGE(c.m_pStage);
    GameObject* pHeader = Make(eUIType::Pf_Ui_WraithArea_Stage, eUIType::Pf_Ui_Priority_1);
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(Text("Label_Title", pHeader), c.m_szTitle);
    m_pUI->DestroyUI(eUIType::Pf_Ui_WraithArea_Stage);
    Frames(1);
  }
}

TEST_F(WraithAreaScreenTest, TheHeadersPauseButtonOpensAPausePopupThatLeavesAsADailyDungeonRunDoes) {
  GameManager::Instance()->SELECT_STAGE(Act1());
  GameObject* pHeader = Make(eUIType::Pf_Ui_WraithArea_Stage, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(pHeader, nullptr);
  ASSERT_TRUE(Click("Btn_Pause", pHeader));
  Frames(1);
  GameObject* pPause = Loaded(eUIType::Pf_Ui_WraithArea_Pause_Popup);
  ASSERT_NE(pPause, nullptr);
  // The wraith popup's template carries the daily dungeon's own pause component, so a change to
  // that class also changes how a wraith run is left.
  EXPECT_NE(pPause->GetComponent<UI_DailyDungeon_Pause_Popup>(), nullptr);
}

}  // namespace
