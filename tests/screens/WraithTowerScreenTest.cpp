// The wraith tower's main screen, team panel, reset and mop-up popups, played by script: what the
// floor, buff, buttons and team show for the player's records, what the buttons send, the refresh
// after a purchase or a team edit, and the mop-up's rewards with their video bonus.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/OrvelADSManager.h"
#include "battle/CharacterManager.h"
#include "core/ui/UIManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithTowerInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_WraithTower_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The buff text takes two lookups: the tower's DESC names DESC_A, whose text is itself a key,
// BUFF_TEXT_A, and that key's text is what the label shows. A {0} is filled with a number, so
// floor 5 reads "Floor 5".
constexpr const char* kWraithScreenStrings = R"({"STRING":[{"KEY":"STRING_WRAITH_TOWER_STAGE","ENGLISH":"Floor {0}"},
  {"KEY":"STRING_SEQUENTIAL_BATTLE_1","ENGLISH":"Left {0}"},{"KEY":"DESC_A","ENGLISH":"BUFF_TEXT_A"},
  {"KEY":"BUFF_TEXT_A","ENGLISH":"Attack +30%"}]})";
// Episode 6000 is the tower. A run there costs one TICKET, which is the "x1" on the price label.
// Floor and UsedStarts write their records for the same episode number, so all three must change
// together.
constexpr const char* kWraithScreenStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},
  {"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,
  "TEAM_INSTANCE_TYPE":600,"COST_ITEM_TKEY":"TICKET","COST_ITEM_COUNT":1}]})";
// Only index 0 has a DESC, and a player without a stage record lands on it. The allowance is 3
// sequential starts, so UsedStarts(3) leaves 0 and brings up the reset, which costs 50 CASH.
constexpr const char* kWraithScreenTower = R"({
  "WRAITH_TOWER_INFO":[{"INDEX":0,"CHARACTER_TKEY":"C0","DESC":"DESC_A"},{"INDEX":1,"CHARACTER_TKEY":"C1"},
                       {"INDEX":2,"CHARACTER_TKEY":"C2"}],
  "PUBLIC":[{"KEY":"MAX_SEQUENTIAL_COUNT","VALUE":3},{"KEY":"SEQUENTIAL_INIT_TKEY","VALUE":"CASH"},
            {"KEY":"SEQUENTIAL_INIT_COUNT","VALUE":50},{"KEY":"VIEW_ADS_MULTIPLE","VALUE":2}]})";
// WT_STRONG ranks above WT_WEAK.
constexpr const char* kWraithScreenHeroes = R"({"HERO":{
  "WT_WEAK":{"CHARACTER_TYPE":2,"PRIORITY":1,"COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE"]},
  "WT_STRONG":{"CHARACTER_TYPE":3,"PRIORITY":5,"COMPONENT":["CHARACTER_LEVEL#UC_LEVEL","CHARACTER_ENHANCE#UC_ENHANCE"]}}})";

// The helpers write straight into the player's managers, without a server, so a test puts its
// records in place before Open when the first drawing has to show them.
class WraithTowerScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterWraithTowerTemplates();
    RegisterTeamSettingTemplates();
    LoadTables({{"STRING_TABLE", kWraithScreenStrings},
                {"CHARACTER_TEMPLATE", kWraithScreenHeroes},
                {"STAGE_TEMPLATE", kWraithScreenStages},
                {"WRAITH_TOWER_TEMPLATE", kWraithScreenTower},
                {"ITEM_TEMPLATE", R"({"S":{"TICKET":{"TYPE":1400},"CASH":{"TYPE":1002}}})"}});
    UserManager::Instance()->SELF_USER_ID(7);
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle(
        "ui", {{"ui", assets::eAssetType::Text},
               {std::string(ToString(eUIType::Pf_Ui_Wraith_Tower)), assets::eAssetType::Template},
               {std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Reset_Popup)), assets::eAssetType::Template},
               {std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Pause_Popup)), assets::eAssetType::Template},
               {std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Mop_up_Result)), assets::eAssetType::Template},
               {std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Stage)), assets::eAssetType::Template},
               {std::string(ToString(eUIType::Pf_Ui_TeamSetting)), assets::eAssetType::Template}});
    OrvelADSManager::Instance();
    m_pUI = UIManager::Instance();
    Frames(3);
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  // The callback writes into a local by reference, so it has to run before Open returns; the one
  // frame gives it that time. If it has not run by then the result is null, so callers assert on
  // it first. The closing false marks a screen that is not a root; the campaign test passes true
  // for its root.
  GameObject* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // The stage number is the floor the player stands on, not the last one cleared: 5 makes the
  // screen read "Floor 5", while a mop-up from 6 reports "Floor 5", one below.
  static void Floor(int32_t nStage) {
    SelfManager<StageInstanceManager>()->ReadData(R"({"ID": 13, "EPISODE": 6000, "ACT": 1, "STAGE": )" +
                                                  std::to_string(nStage) + "}");
  }
  // An ASSERT_ macro returns only from the function it stands in, so a failure here marks the test
  // as failed but lets its body go on. It also needs a void function, so Own and UsedStarts must
  // stay void.
  static void Own(const char* szKey, double dCount) {
    ASSERT_TRUE(SelfManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  // Counts starts already used, not starts left: with the table's allowance of 3, a count of 3
  // shows as "Left 0". Without this record the whole allowance is open.
  static void UsedStarts(int32_t nCount) {
    auto pTower = WraithTowerInstanceManager::CreateInstanceData();
    pTower->EPISODE(6000);
    pTower->SEQUENTIAL_COUNT(nCount);
    ASSERT_NE(SelfManager<WraithTowerInstanceManager>()->AddInstanceData(std::move(pTower)), nullptr);
  }
  // A missing label gives a marker text, so a wrong path fails the comparison instead of passing
  // for a label without text.
  static std::string Text(GameObject& root, const char* szPath) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(root, szPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static ui::Button* Button(GameObject& root, const char* szPath) { return ui::FindWidget<ui::Button>(root, szPath); }
  // False for a hidden button and also for a path that finds none, so EXPECT_FALSE alone does not
  // prove that the button exists.
  static bool Shown(GameObject& root, const char* szPath) {
    ui::Button* pButton = Button(root, szPath);
    return pButton && pButton->GetGameObject()->ActiveSelf();
  }
  // A waiting callback means that the request went out and has no answer yet, so this is how the
  // tests see what a button sent.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  static CharacterInstanceData* Hero(const char* szKey) {
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    return SelfManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
  }
  // The ids go into the team in the given order and are not checked here against the heroes held,
  // which lets a test add 999 as a member without a hero. Null comes back if the manager refuses
  // the team.
  static TeamInstanceData* TowerTeam(const std::vector<int64_t>& listID) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
    for (const int64_t lID : listID) pTeam->AddCharacter(lID);
    TeamInstanceData* pRecord = pTeam.get();
    return SelfManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)) ? pRecord : nullptr;
  }
  static GameObject* Loaded(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }

  UIManager* m_pUI = nullptr;
};

// There is no stage record and no tower record, so the screen falls back to floor 1 and all 3
// sequential starts. The ticket is still needed, since without a ticket record the buttons are not
// redrawn.
TEST_F(WraithTowerScreenTest, ANewClimberSeesFloorOneAndTheFullAllowance) {
  Own("TICKET", 1);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Wraith_Tower);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(*pScreen, "Left/Label_Floor"), "Floor 1");
  EXPECT_EQ(Text(*pScreen, "Right/Label_Buff"), "Attack +30%") << "the description key names the text's key";
  EXPECT_EQ(Text(*pScreen, "Bottom/Price/Label_Count"), "x1");
  EXPECT_EQ(Text(*pScreen, "Bottom/Label_SequentialCount"), "Left 3");
  EXPECT_TRUE(Button(*pScreen, "Bottom/Btn_Start")->Interactable());
  EXPECT_TRUE(Button(*pScreen, "Bottom/Btn_Sequential")->Interactable());
  // Floor 1 has no floor below it to mop up; the next test sees the same button enabled on floor
  // 5.
  EXPECT_FALSE(Button(*pScreen, "Bottom/Btn_Mopup")->Interactable());
  EXPECT_FALSE(Shown(*pScreen, "Bottom/Btn_SequentialInit"));
}

TEST_F(WraithTowerScreenTest, UsedUpStartsOfferTheResetAndAPurchaseRefreshesTheButtons) {
  Floor(5);
  UsedStarts(3);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Wraith_Tower);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(*pScreen, "Left/Label_Floor"), "Floor 5");
  // No ticket record at all: the buttons keep what they had.
  EXPECT_TRUE(Button(*pScreen, "Bottom/Btn_Start")->Interactable());
  EXPECT_EQ(Text(*pScreen, "Bottom/Label_SequentialCount"), "");

  // A purchase, even a refused one, redraws them.
  Own("TICKET", 2);
  // Invoked by hand instead of through a request. The result is a refusal and the body null, so
  // the redraw may depend on neither.
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Invoke(Msg::SHOP_BUY, ePacketResult::NOT_ENOUGH_ITEM, nullptr);
  EXPECT_FALSE(Shown(*pScreen, "Bottom/Btn_Sequential"));
  EXPECT_TRUE(Shown(*pScreen, "Bottom/Btn_SequentialInit"));
  EXPECT_TRUE(Button(*pScreen, "Bottom/Btn_Mopup")->Interactable());
  EXPECT_EQ(Text(*pScreen, "Bottom/Label_SequentialCount"), "Left 0");

  // The reset popup prices the reset against the stock.
  Button(*pScreen, "Bottom/Btn_SequentialInit")->Click();
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Wraith_Tower_Reset_Popup, status));
  GameObject* pPopup = status.UI_OBJECT.Get();
  EXPECT_EQ(Text(*pPopup, "Price/Label_Count"), "50");
  EXPECT_FALSE(Button(*pPopup, "Btn_Buy")->Interactable());
  Own("CASH", 50);
  pPopup->GetComponent<UI_WraithTower_Init_Main>()->Refresh();
  EXPECT_TRUE(Button(*pPopup, "Btn_Buy")->Interactable()) << "exactly the price";
  Button(*pPopup, "Btn_Buy")->Click();
  EXPECT_TRUE(Pending(Msg::STAGE_SEQUENTIAL_INIT));
}

TEST_F(WraithTowerScreenTest, ARunNeedsATowerTeamWithAMember) {
  Own("TICKET", 1);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Wraith_Tower);
  ASSERT_NE(pScreen, nullptr);
  Button(*pScreen, "Bottom/Btn_Start")->Click();
  Frames(1);
  EXPECT_FALSE(Pending(Msg::STAGE_START));
  EXPECT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty()) << "the no-member message";

  // Member ids count, whether or not they name a hero the player holds.
  auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
  pTeam->AddCharacter(999);
  ASSERT_TRUE(SelfManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  Button(*pScreen, "Bottom/Btn_Sequential")->Click();
  EXPECT_TRUE(Pending(Msg::STAGE_SEQUENTIAL));
}

// The test sets the run's state directly: no battle is played, only the flag and the selected
// stage say that a sequential tower run is under way.
TEST_F(WraithTowerScreenTest, LeavingThePauseEndsTheSequentialRunFirstAndGoesOnWhateverTheAnswer) {
  GameManager::Instance()->WRAITH_SEQUENTIAL(true);
  GameManager::Instance()->SELECT_STAGE(StageManager::Instance()->GetWraithTowerStage());
  GameObject* pPopup = Open(eUIType::Pf_Ui_Wraith_Tower_Pause_Popup);
  ASSERT_NE(pPopup, nullptr);
  Button(*pPopup, "Btn_Exit")->Click();
  EXPECT_FALSE(GameManager::Instance()->WRAITH_SEQUENTIAL()) << "before the campaign start goes out";
  ASSERT_TRUE(Pending(Msg::STAGE_START));
  // RESULT 40 is NOT_ENOUGH_ITEM, a refusal; the selected stage must change to the campaign's all
  // the same.
  ClientNetworkManager::Instance()->OnReceived(Msg::STAGE_START,
                                               json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  Frames(1);
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), StageManager::Instance()->GetNormalStage());
}

TEST_F(WraithTowerScreenTest, ClosingTheTowerOverTheCampaignBringsTheCampaignsScreensBack) {
  // A root screen of the same canvas, as the campaign's stage screen is.
  GameObject* pRoot = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Wraith_Tower_Stage, [&](eUIType, eUIType, GameObject* p) { pRoot = p; },
      true);
  GameObject* pScreen = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Wraith_Tower, [&](eUIType, eUIType, GameObject* p) { pScreen = p; },
      false);
  Frames(1);
  ASSERT_TRUE(pRoot && pScreen);
  // Entering the campaign's state with the tower stacked hides the root screens.
  m_pUI->RootUIDisable(eUIType::Pf_Ui_Priority_1);
  ASSERT_FALSE(pRoot->ActiveSelf());
  ASSERT_TRUE(Button(*pScreen, "Btn_Exit")->Click());
  Frames(1);
  EXPECT_TRUE(pRoot->ActiveSelf());
  // Zero while the root is still there: the stack counts the screens laid over the roots, not the
  // roots.
  EXPECT_EQ(m_pUI->GetStackCount(), 0);
}

TEST_F(WraithTowerScreenTest, TheTeamPanelShowsHeldMembersStrongestFirstAndRedrawsAfterAnEdit) {
  CharacterInstanceData* pWeak = Hero("WT_WEAK");
  CharacterInstanceData* pStrong = Hero("WT_STRONG");
  ASSERT_TRUE(pWeak && pStrong);
  TeamInstanceData* pTeam = TowerTeam({pWeak->UNIQUE_ID(), 999});
  ASSERT_NE(pTeam, nullptr);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Wraith_Tower);
  ASSERT_NE(pScreen, nullptr);
  auto* pPanel = ui::FindInChildren(*pScreen, "Bottom/Team")->GetComponent<UI_WraithTower_TeamSetting>();
  ASSERT_EQ(pPanel->m_arrDeathHandler.size(), static_cast<size_t>(UI_WraithTower_TeamSetting::kSlots));
  // Reads the handler anew at each call, so the same lambda serves before and after the redraw. An
  // empty slot gives null.
  const auto Slot = [&](size_t i) { return pPanel->m_arrDeathHandler[i].Get()->CHAR_INSTANCE_DATA(); };
  EXPECT_EQ(Slot(0), pWeak) << "the id without a hero is skipped";
  EXPECT_EQ(Slot(1), nullptr);

  // The team screen edits the tower's team; leaving it redraws the panel in priority order.
  ASSERT_TRUE(Button(*pScreen, "Bottom/Team/Btn_Team")->Click());
  Frames(1);
  GameObject* pTeamScreen = Loaded(eUIType::Pf_Ui_TeamSetting);
  ASSERT_NE(pTeamScreen, nullptr);
  EXPECT_EQ(pTeamScreen->GetComponent<UI_TeamSetting_Main>()->TEAM_INSTANCE_TYPE(),
            eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
  // The record is edited directly, in place of clicks on the team screen. The members are now
  // weak, 999 and strong; sorted by PRIORITY, 5 comes before 1, and the skipped 999 leaves no hole
  // between them.
  pTeam->AddCharacter(pStrong->UNIQUE_ID());
  ASSERT_TRUE(Button(*pTeamScreen, UI_TeamSetting_Main::kExitButton)->Click());
  Frames(1);
  EXPECT_EQ(Slot(0), pStrong);
  EXPECT_EQ(Slot(1), pWeak);
  EXPECT_EQ(Slot(2), nullptr);
}

// Both passes run on the same tower screen, so the first must end with its popup closed and its
// requests answered before the second clicks Btn_Mopup again. The team's only member is 999, which
// is enough for a mop-up as it is for a run.
TEST_F(WraithTowerScreenTest, AMopUpShowsItsRewardsSlotBySlotAndAWatchedVideoPaysTheListAgain) {
  Own("TICKET", 1);
  Floor(6);
  TowerTeam({999});
  GameObject* pScreen = Open(eUIType::Pf_Ui_Wraith_Tower);
  ASSERT_NE(pScreen, nullptr);
  // Nine bonus entries take the big reward popup, fewer the plain one.
  for (const int nBonus : {8, 9}) {
    SCOPED_TRACE(nBonus);
    ASSERT_TRUE(Button(*pScreen, "Bottom/Btn_Mopup")->Click());
    ASSERT_TRUE(Pending(Msg::STAGE_MOP_UP));
    // A count of 0 leaves its slot, the next entry keeps its own slot, and the sixth has none.
    Answer(Msg::STAGE_MOP_UP, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[
      {"TYPE":3,"TKEY":"GOLD","COUNT":"0"},{"TYPE":3,"TKEY":"GOLD","COUNT":"40"},{"TYPE":3,"TKEY":"","COUNT":"3"},
      {"TYPE":3,"TKEY":"TICKET","COUNT":"2"},{"TYPE":3,"TKEY":"GOLD","COUNT":"7"}]})");
    Frames(1);
    GameObject* pPopup = Loaded(eUIType::Pf_Ui_Wraith_Tower_Mop_up_Result);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(*pPopup, "Label_Floor"), "Floor 5");
    EXPECT_EQ(Text(*pPopup, "Reward_1/Count"), "");
    EXPECT_EQ(Text(*pPopup, "Reward_2/Count"), "40");
    EXPECT_EQ(Text(*pPopup, "Reward_3/Count"), "");
    EXPECT_EQ(Text(*pPopup, "Reward_4/Count"), "2");
    const ui::Animator* pAnimator = ui::FindInChildren(*pPopup, "ADS")->GetComponent<ui::Animator>();
    EXPECT_EQ(pAnimator->GetInteger("Start"), 0);

    auto* pMopup = pPopup->GetComponent<UI_WraithTower_Mopup_Main>();
    // Only the first pass skips a video; it then goes on to watch one, which also proves that the
    // offer survives a skip.
    if (nBonus == 8) {
      // A skipped video keeps the offer and starts its animation over.
      pMopup->OnClickADS();
      OrvelADSManager::Instance()->CompleteMethod(false, "");
      EXPECT_FALSE(Pending(Msg::ADS_REWARD_GET));
      EXPECT_TRUE(m_pUI->HasStackPopupUI(pPopup));
      EXPECT_EQ(pAnimator->GetInteger("Start"), 1);
    }
    pMopup->OnClickADS();
    // True counts as watched: the reward request goes out and the popup closes at once, before the
    // server has answered.
    OrvelADSManager::Instance()->CompleteMethod(true, "");
    EXPECT_TRUE(Pending(Msg::ADS_REWARD_GET));
    EXPECT_FALSE(m_pUI->HasStackPopupUI(pPopup)) << "a watched video closes the offer";
    std::string strBonus;
    for (int n = 0; n < nBonus; ++n) strBonus += std::string(n ? "," : "") + R"({"TYPE":3,"TKEY":"GOLD","COUNT":"1"})";
    Answer(Msg::ADS_REWARD_GET, R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[)" + strBonus + "]}");
    // The reward popup is queued, and the test reads the queue before the next tick. The newest
    // entry is the one this answer added.
    ASSERT_FALSE(m_pUI->ADD_MAKE_UI_DATA().empty());
    // 8 is the last count for the plain popup and 9 the first for the big one.
    EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().back().UI_TYPE,
              nBonus < 9 ? eUIType::Pf_Ui_Reward_ResultPopup : eUIType::Pf_Ui_Reward_Big_ItemPopup);
    Frames(1);
  }
}

}  // namespace
