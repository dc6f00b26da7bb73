// The battle-soul fight's screens played by clicks against answers the test gives: the battle
// label, the pause popup's ways out, and the result's look, stage, reward slots and exit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "modes/BattleSoulGameRunning.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/ModesRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "screens/modes/UI_BattleSoul_Stage.h"
#include "screens/modes/UI_BattleSoul_Stage_Result.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Episode 1, act 1 is the row Campaign() looks up, the stage that leaving a fight must select.
constexpr const char* kSoulScreenStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100},
  {"EPISODE_ID":4000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":1}]})";
// NO_SUCH_ITEM is left out of this table so that a reward can name an unknown key. The icons are
// named, but SetUp adds no bundle that holds them.
constexpr const char* kSoulScreenItems = R"({"S":{"CASH":{"TYPE":1002,"ICON":"icon_cash"},
  "GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})";

// Requests are left pending in the network manager until a test passes a body to Answer. A test
// can so check, between click and answer, which message was asked for and that no other was.
class BattleSoulFightScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    UI_BattleSoul_Stage::RegisterTemplate();
    UI_BattleSoul_Pause_Popup::RegisterTemplate();
    UI_BattleSoul_Stage_Result::RegisterTemplate();
    LoadTables({{"STAGE_TEMPLATE", kSoulScreenStages}, {"ITEM_TEMPLATE", kSoulScreenItems}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // The bundle entries are named by ToString of the same enum values that Make hands to MakeUI,
    // so a screen added to these tests needs its type in this list.
    for (const eUIType eType : {eUIType::Pf_Ui_Dragon_Lair_Stage, eUIType::Pf_Ui_Dragon_Lair_Pause_Popup,
                                eUIType::Pf_Ui_Dragon_Lair_Stage_Result}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    ItemTemplateManager::Instance();
    StageManager::Instance();
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // The run stands at stage 3 in these tests unless one changes it. The result screen's expected
    // numbers, 2 for a clear and 3 for a fall, follow from it.
    m_Run.STAGE_NUMBER(3);
    Frames(2);
  }

  // The run's fight is the running mode.
  void Fight() {
    auto pFight = std::make_unique<BattleSoulGameRunning>();
    // The mode goes to GameManager, but the run stays a member of the fixture and is passed by
    // address, so tests can go on changing m_Run.
    pFight->SetBattleSoulInstanceData(&m_Run);
    GameManager::Instance()->GAME_RUNNING(std::move(pFight));
  }
  void Frames(int nCount) {
    for (int i = 0; i < nCount; ++i) world.Tick(0.05);
  }
  // The type comes first here and the priority second, the reverse of MakeUI. Both are eUIType, so
  // the compiler does not notice a swap. One frame runs before the screen is handed back.
  GameObject* Make(eUIType eType, eUIType ePriority) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade;
  }
  // Looks a screen up without making it. Null stands both for a type that is not loaded and for an
  // object that is already gone.
  static GameObject* Made(eUIType eType) {
    stUIStatus status;
    return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  static bool Click(GameObject& root, const std::string& strPath) {
    GameObject* pButton = ui::FindInChildren(root, strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // The question mark keeps a missing label apart from one with an empty text, which one test
  // expects.
  static std::string Text(GameObject& root, const std::string& strPath) {
    const ui::Label* pLabel = ui::FindWidget<ui::Label>(root, strPath);
    return pLabel ? pLabel->Text() : "?";
  }
  // Reads the object's own flag only; a hidden parent does not make this false.
  static bool Shown(GameObject& root, const std::string& strPath) {
    const GameObject* pObject = ui::FindInChildren(root, strPath);
    return pObject && pObject->ActiveSelf();
  }
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  static const StageTemplateData* Campaign() { return StageManager::Instance()->GetStage(1, 1); }

  UIManager* m_pUI = nullptr;
  BattleSoulInstanceData m_Run;
};

TEST_F(BattleSoulFightScreenTest, TheBattleLabelNamesTheFoughtStageOnlyInABattleSoulFight) {
  GameObject* pScreen = Make(eUIType::Pf_Ui_Dragon_Lair_Stage, eUIType::Pf_Ui_Priority_1);
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(*pScreen, UI_BattleSoul_Stage::kStageNumberLabel), "") << "no fight: the label keeps its text";
  Fight();
  auto* pStage = pScreen->GetComponent<UI_BattleSoul_Stage>();
  pStage->Refresh();
  EXPECT_EQ(Text(*pScreen, UI_BattleSoul_Stage::kStageNumberLabel), "STAGE 3");
  GameManager::Instance()->GAME_RUNNING(nullptr);
  // The number changes together with the end of the fight. Had it stayed 3, a label redrawn by
  // mistake would show the same text and the check could not tell.
  m_Run.STAGE_NUMBER(4);
  pStage->Refresh();
  EXPECT_EQ(Text(*pScreen, UI_BattleSoul_Stage::kStageNumberLabel), "STAGE 3");

  ASSERT_TRUE(Click(*pScreen, UI_BattleSoul_Stage::kPauseButton));
  Frames(1);
  EXPECT_NE(Made(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup), nullptr);
}

// Either way out asks for the campaign stage and leaves whatever the answer; nothing is reported,
// so the run keeps the rest HP it had before the fight. Resume only closes the popup.
TEST_F(BattleSoulFightScreenTest, ThePausePopupsWaysOutLeaveForTheCampaignAndReportNothing) {
  Fight();
  // 0.25 has an exact float value, so the comparison after both exits can be for equality.
  m_Run.SetRestHP("CHAR_RACHEL", 0.25f);
  for (const char* szButton : {UI_BattleSoul_Pause_Popup::kExitButton, UI_BattleSoul_Pause_Popup::kCampaignButton}) {
    SCOPED_TRACE(szButton);
    // Emptied on each pass, so that the second button cannot pass on the stage the first one
    // selected.
    GameManager::Instance()->SELECT_STAGE(nullptr);
    GameObject* pPopup = Make(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup, eUIType::Pf_Ui_Priority_2);
    ASSERT_NE(pPopup, nullptr);
    const engine::Handle<GameObject> hPopup(pPopup);
    // Stacked as it is in a running scene state.
    m_pUI->AddStackPopupUI(pPopup);
    ASSERT_TRUE(Click(*pPopup, szButton));
    EXPECT_TRUE(Pending(Msg::STAGE_START));
    EXPECT_FALSE(Pending(Msg::BATTLE_SOUL_STAGE_FAIL));
    EXPECT_FALSE(Pending(Msg::BATTLE_SOUL_STAGE_COMPLETE));
    // A refusal is the harder case: the popup must close and the campaign stage must be selected
    // although the start was turned down.
    Answer(Msg::STAGE_START, R"({"PACKET_RESULT":{"RESULT":3}})");
    Frames(2);
    EXPECT_FALSE(hPopup) << "closed whatever the answer";
    EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), Campaign());
  }
  EXPECT_EQ(m_Run.DIC_REST_HP().at("CHAR_RACHEL"), 0.25f);

  GameObject* pPopup = Make(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pPopup, nullptr);
  const engine::Handle<GameObject> hPopup(pPopup);
  m_pUI->AddStackPopupUI(pPopup);
  // The starts asked for by the two exits have been answered, so a STAGE_START pending after this
  // click could only come from Resume.
  ASSERT_TRUE(Click(*pPopup, UI_BattleSoul_Pause_Popup::kResumeButton));
  Frames(2);
  EXPECT_FALSE(hPopup);
  EXPECT_FALSE(Pending(Msg::STAGE_START));
}

// The look follows the report, not whether rewards came: a clear with an empty draw is a clear.
// Shown rewards fill the slots from the first, a key naming no item takes none, and the slots
// stop at four.
TEST_F(BattleSoulFightScreenTest, TheResultShowsTheReportsLookTheStageFoughtAndTheRewardsWithoutGaps) {
  // m_szStage differs between clear and fall although m_Run stays at 3: a won run has already
  // moved on, so the stage fought is 3 - 1 = 2, while a lost one still stands at the stage it
  // fought.
  struct stCase {
    const char* m_szName;
    bool m_bClear;
    const char* m_szReward;  // nullptr: no reward list
    const char* m_szStage;
    std::vector<std::string> m_listCount;  // the shown slots' counts, in slot order
  };
  // In the first case GOLD takes slot 1, the unknown key and the bare string take none, and CASH
  // moves up to slot 2. Slots 3 and 4 stay hidden.
  const std::vector<stCase> listCase = {
      {"a clear with a gap in its draw",
       true,
       R"([{"TYPE":0,"TEMPLATE":"GOLD","COUNT":1500},{"TYPE":0,"TEMPLATE":"NO_SUCH_ITEM","COUNT":1},"x",
           {"TYPE":0,"TEMPLATE":"CASH","COUNT":5}])",
       "2",
       {VornaGlobal::ConvertVornaNumber(1500, 0), "5"}},
      {"a clear whose draw was empty", true, "[]", "2", {}},
      {"a clear whose answer had no list", true, nullptr, "2", {}},
      {"a clear with more rewards than slots",
       true,
       R"([{"TEMPLATE":"GOLD","COUNT":1},{"TEMPLATE":"GOLD","COUNT":2},{"TEMPLATE":"GOLD","COUNT":3},
           {"TEMPLATE":"GOLD","COUNT":4},{"TEMPLATE":"GOLD","COUNT":5}])",
       "2",
       {"1", "2", "3", "4"}},
      {"a fall", false, nullptr, "3", {}},
  };
  Fight();
  GameObject* pResult = Make(eUIType::Pf_Ui_Dragon_Lair_Stage_Result, eUIType::Pf_Ui_Priority_2);
  ASSERT_NE(pResult, nullptr);
  auto* pScreen = pResult->GetComponent<UI_BattleSoul_Stage_Result>();
  // The same screen object goes through the cases in turn, so each Refresh also has to undo the
  // last one: the empty draw must hide the two slots filled before it, and the fall the four.
  for (const stCase& test : listCase) {
    SCOPED_TRACE(test.m_szName);
    pScreen->BATTLE_SOUL_INSTANCE_DATA(&m_Run);
    pScreen->ARR_REWARD(test.m_szReward ? json::Parse(test.m_szReward).m_Node : nullptr);
    pScreen->IS_CLEAR(test.m_bClear);
    pScreen->Refresh();
    EXPECT_EQ(Shown(*pResult, "Clear"), test.m_bClear);
    EXPECT_EQ(Shown(*pResult, "Fail"), !test.m_bClear);
    EXPECT_EQ(Text(*pResult, test.m_bClear ? "Clear/Label_Stage" : "Fail/Label_Stage"), test.m_szStage);
    for (size_t i = 0; i < 4; ++i) {
      const std::string strSlot = "Reward_" + std::to_string(i + 1);
      const bool bShown = i < test.m_listCount.size();
      EXPECT_EQ(Shown(*pResult, strSlot), bShown) << strSlot;
      if (bShown) {
        EXPECT_EQ(Text(*pResult, strSlot + "/Count"), test.m_listCount[i]) << strSlot;
      }
    }
  }
  // The item names an icon but no bundle provides it. The image is switched off, so no blank
  // square appears in the slot.
  EXPECT_FALSE(ui::FindWidget<ui::Image>(*pResult, "Reward_1/Icon")->Enabled()) << "no icon bundle: no sprite";

  // Outside a battle-soul fight the screen is left as it is.
  GameManager::Instance()->GAME_RUNNING(nullptr);
  // The last case was a fall, so Fail is showing. Setting the flag to a clear makes any redraw
  // visible, and Fail staying on proves that Refresh did nothing.
  pScreen->IS_CLEAR(true);
  pScreen->Refresh();
  EXPECT_TRUE(Shown(*pResult, "Fail"));

  // The exit leaves whatever the answer.
  const engine::Handle<GameObject> hResult(pResult);
  // Starts from no selection, so that the campaign stage found at the end was put there by the
  // exit.
  GameManager::Instance()->SELECT_STAGE(nullptr);
  ASSERT_TRUE(Click(*pResult, UI_BattleSoul_Stage_Result::kExitButton));
  ASSERT_TRUE(Pending(Msg::STAGE_START));
  Answer(Msg::STAGE_START, R"({"PACKET_RESULT":{"RESULT":3}})");
  Frames(2);
  EXPECT_FALSE(hResult);
  EXPECT_EQ(Made(eUIType::Pf_Ui_Dragon_Lair_Stage_Result), nullptr);
  EXPECT_EQ(GameManager::Instance()->SELECT_STAGE(), Campaign());
}

}  // namespace
