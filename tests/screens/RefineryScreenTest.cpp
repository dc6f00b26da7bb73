// The refinery screens played as a player would: the preset dropdown, a panel in each state and
// its once-a-second redraw, the recipe popup's run count, total and cost, the enhance popup at the
// last cost row, the result popup after a receipt, and the badge of a finished line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/RefineryInstanceManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/buildings/UI_Refinery_Popups.h"
#include "server/ClientNetworkManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// One minute in clock ticks, 60 × 10,000,000, so a tick is 100 ns.
constexpr int64_t kMinute = 600'000'000;

// FEED pays for runs, CASH opens REFINERY_2, GOLD and SUPER are the products. An ICON added here
// must also go into the icon bundle that SetUp builds.
constexpr const char* kItems = R"({"S":{"FEED":{"TYPE":1013,"ICON":"icon_feed","NAME":"NAME_FEED"},
  "CASH":{"TYPE":1000,"NAME":"NAME_CASH"},"GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "SUPER":{"TYPE":1010,"ICON":"icon_super"},"DARK":{"TYPE":1007}}})";
// REFINERY_1: 10 minutes a run for 10 FEED (+2 a level above 1 in OFF), boost from level 3 at 10 %
// a level; enhance rows for levels 1 and 2 only.
constexpr const char* kRefinery = R"({
  "REFINERY": {
    "REFINERY_1": {"UPGRADE_COST": "CUC_R", "COST_ITEM_TKEY": "FEED", "COST_ITEM_COUNT": 10, "MINUTE": 10, "ADD": 2,
                   "ADD_UP": 5, "DECREASE_PER": 10, "NAME": "NAME_R1"},
    "REFINERY_2": {"BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 300, "NAME": "NAME_R2"}},
  "REFINE": {"R_GOLD": {"REFINE_ITEM_TKEY": "GOLD", "REFINE_ITEM_COUNT": 2, "REFINE_ITEM_COUNT_UP": 3},
             "R_SUPER": {"REFINE_ITEM_TKEY": "SUPER", "REFINE_ITEM_COUNT": 100, "REFINE_ITEM_COUNT_UP": 200}},
  "P": [{"KEY": "DECREASE_LEVEL_START", "VALUE": 3}]})";
// ENHANCE is the level the line has now, so row 2 pays for the step to 3. A line at level 3 finds
// no row, which the enhance popup shows as MAX.
constexpr const char* kCosts = R"({"CUC_R": [
  {"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 50},
  {"RANK": 0, "ENHANCE": 2, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 70}]})";
// The buy text takes its arguments out of order: name {0}, currency {1}, price {2}. Keys without a
// row, such as the message box title, come back as the key itself.
constexpr const char* kRefineryScreenStrings = R"({"STRING":[{"KEY":"NAME_R1","ENGLISH":"Refinery 1"},
  {"KEY":"NAME_R2","ENGLISH":"Refinery 2"},{"KEY":"NAME_CASH","ENGLISH":"Gems"},
  {"KEY":"STRING_BUY_REFINERY","ENGLISH":"Open {0} for {2} {1}?"}]})";

// The campaign team: a live table, and a simulated one under EQUIP_3 only.
class Stats final : public ITeamStatSource {
 public:
  const FactorTable* GetTeamStat(eTeamType eTeam) const override {
    return eTeam == eTeamType::TEAM_1 ? &s_Live : nullptr;
  }
  // Answers for EQUIP_3 alone, so a test must select that preset before s_Preset has any effect;
  // with another preset the caller gets null.
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double) const override {
    return eTeam == eTeamType::TEAM_1 && ePreset == eItemStorageType::EQUIP_3 ? &s_Preset : nullptr;
  }
  // Static, because the registered Stats object belongs to TeamStats while tests still set its
  // numbers. They outlive a test, so SetUp empties both.
  static inline FactorTable s_Live;
  static inline FactorTable s_Preset;
};

// Gives each test one user, a clock at a known tick and small tables. The helpers find objects by
// path, press buttons, run frames and play the server.
class RefineryScreenTest : public DataFixture {
 protected:
  // Templates, tables and bundles are in place before the managers are first fetched, and the user
  // id is set before a helper asks for the user's own managers.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterBuildingsInstanceTypes();
    RegisterRefineryTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kItems},
                {VornaString::REFINERY_TEMPLATE, kRefinery},
                {"CONSTANT_UPGRADE_COST", kCosts},
                {"STRING_TABLE", kRefineryScreenStrings}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType : {eUIType::Pf_Ui_Refinery, eUIType::Pf_Ui_Refinery_Popup,
                                eUIType::Pf_Ui_Refinery_Reinforcement_Popup, eUIType::Pf_Ui_Refinery_Receive_Popup}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    std::vector<assets::stAssetEntry> listIcon{{"icon", assets::eAssetType::Text}};
    for (const char* szIcon : {"icon_feed", "icon_gold", "icon_super"})
      listIcon.push_back({szIcon, assets::eAssetType::Sprite});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", listIcon);
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    ClientNetworkManager::Instance();
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    Stats::s_Live = FactorTable();
    Stats::s_Preset = FactorTable();
    UserData::TeamStats::Register(std::make_unique<Stats>());
    // Starts the clock at the tick Line() counts back from. Frames move it on a little, so tests
    // leave a margin around a limit.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  static RefineryInstanceManager* Lines() { return Self()->GetManager<RefineryInstanceManager>(); }
  static ItemInstanceManager* Items() { return Self()->GetManager<ItemInstanceManager>(); }
  // REFINERY_1 at the level, idle, or running that many runs started that many minutes ago.
  RefineryInstanceData* Line(int32_t nLevel, double dRuns = 0, double dMinutesAgo = 0,
                             eBoostMode eMode = eBoostMode::OFF) {
    // Zero runs means idle, with no recipe and a start tick of 0. Line(3, 3, 25) is level 3 with
    // three runs begun 25 × 600,000,000 = 15,000,000,000 ticks before m_lNow.
    RefineryInstanceData* pLine =
        Lines()->ReadData(11, "REFINERY_1", dRuns > 0 ? "R_GOLD" : "", nLevel, eMode,
                          dRuns > 0 ? m_lNow - static_cast<int64_t>(dMinutesAgo * kMinute) : 0, dRuns, "FEED", 30);
    EXPECT_NE(pLine, nullptr);
    return pLine;
  }
  GameObject* Open(eUIType eType, eUIType ePriority = eUIType::Pf_Ui_Priority_1) {
    GameObject* pMade = nullptr;
    // The callback fills pMade and the pointer is returned straight after, so this relies on the
    // callback running inside MakeUI; otherwise the caller gets null.
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, true);
    return pMade;
  }
  // Null covers a screen that was not loaded, is destroyed, or is hidden by itself or a parent, so
  // a test for a closed popup need not know how it closed.
  static GameObject* Shown(eUIType eType) {
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  // False when the screen is null, the path leads nowhere or the click is not taken; tests assert
  // on it so a press that missed is noticed.
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // A missing label gives a marker text, which keeps it apart from a label that is there but
  // empty, as in the enhance popup test.
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // False for a missing object as well as a hidden one, so a mistyped path would pass a check for
  // hidden.
  static bool Active(GameObject* pScreen, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static bool Enabled(GameObject* pScreen, const std::string& strPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, strPath);
    return pButton && pButton->Interactable();
  }
  // Twenty-five frames at the default 0.05 s make 1.25 s, just past the once-a-second redraw;
  // tests that wait for a redraw use that number.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // A request counts as sent while its callback waits for an answer, so no server is needed.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }

  const int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01");
  UIManager* m_pUI = nullptr;
};

const std::string kPanel = "Lines/Refinery_1/";
const std::string kBuyPanel = "Lines/Refinery_2/";

// The preset is chosen before the screen opens, because opening must bring the dropdown to it.
// Values count from 0, so EQUIP_3 is value 2 and PRESET_10 is index 9.
TEST_F(RefineryScreenTest, TheDropdownShowsTheTenPresetsAtTheChosenOneAndAChoiceSendsItsBit) {
  Lines()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(pScreen);
  auto* pDropdown = ui::FindWidget<ui::Dropdown>(*pScreen, UI_Refinery_Main::kPresetDropdown);
  ASSERT_TRUE(pDropdown);
  ASSERT_EQ(pDropdown->Options().size(), 10u);
  EXPECT_EQ(pDropdown->Options()[9], "PRESET_10");
  EXPECT_EQ(pDropdown->Value(), 2) << "EQUIP_3 is the third";
  EXPECT_FALSE(Pending(Msg::REFINERY_STORAGE_TYPE)) << "showing the preset is no choice";
  pDropdown->SetValue(4);
  EXPECT_TRUE(Pending(Msg::REFINERY_STORAGE_TYPE));
}

TEST_F(RefineryScreenTest, APanelShowsItsLinesStateAndRedrawsEverySecond) {
  Items()->IncreaseItem("CASH", 299);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(pScreen);
  // Neither line owned: the price, in the failure colour one short.
  for (const std::string& strPanel : {kPanel, kBuyPanel}) {
    EXPECT_TRUE(Active(pScreen, strPanel + UI_Refinery_Item::kBuy)) << strPanel;
    EXPECT_FALSE(Active(pScreen, strPanel + UI_Refinery_Item::kOwnedObject)) << strPanel;
    EXPECT_FALSE(Active(pScreen, strPanel + UI_Refinery_Item::kIdleStatus)) << strPanel;
    EXPECT_EQ(Text(pScreen, strPanel + UI_Refinery_Item::kLevelLabel), "0");
    EXPECT_EQ(Text(pScreen, strPanel + UI_Refinery_Item::kCountLabel), "0/0");
  }
  EXPECT_EQ(Text(pScreen, kBuyPanel + "Buy/Label_Cost"), "300");
  EXPECT_FALSE(Enabled(pScreen, kBuyPanel + "Buy/Btn_Buy"));
  // Makes 300, exactly the price, which must be enough once the panel redraws.
  Items()->IncreaseItem("CASH", 1);

  // A line given later shows within a second: idle, no product.
  Line(3);
  Frames(25);
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kIdleStatus));
  EXPECT_FALSE(Active(pScreen, kPanel + UI_Refinery_Item::kBuy));
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kTimeBonusOn)) << "level 3 is the boost level";
  EXPECT_EQ(Text(pScreen, kPanel + UI_Refinery_Item::kTimeBonusLabel), "10%");
  EXPECT_FALSE(Active(pScreen, kPanel + UI_Refinery_Item::kProductIcon));
  EXPECT_TRUE(Enabled(pScreen, kBuyPanel + "Buy/Btn_Buy")) << "the price is owned now";

  // Buying asks first; only OK sends the opening.
  ASSERT_TRUE(Click(pScreen, kBuyPanel + "Buy/Btn_Buy"));
  ASSERT_FALSE(m_pUI->MESSAGE_BOX_DATA().empty());
  // A copy, so the callback stays valid even if submitting changes the manager's list.
  const UIManager::stMessageBoxData box = m_pUI->MESSAGE_BOX_DATA().back();
  EXPECT_EQ(box.TITLE, "STRING_MSG_TITLE_BUY");
  EXPECT_EQ(box.DESC, "Open Refinery 2 for 300 Gems?");
  EXPECT_FALSE(Pending(Msg::REFINERY_OPEN));
  box.ON_SUBMIT();
  EXPECT_TRUE(Pending(Msg::REFINERY_OPEN));
}

// Takes one line through four stages: running, still running at 28 minutes, complete in mode ON,
// and refilled with the second recipe. pLine is the live data, so changes show after a redraw.
TEST_F(RefineryScreenTest, ARunningLineCountsItsRunsAndTheBoostBonusOnlyInModeOn) {
  // 3 runs of 2 GOLD; level 3 in mode OFF earns no time bonus: 10-minute runs, 25 minutes in.
  RefineryInstanceData* pLine = Line(3, 3, 25);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(pScreen);
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kRefineStatus));
  // 25 minutes hold two whole 10-minute runs, so 2 × 2 of 3 × 2 GOLD are ready; the unfinished
  // third run adds nothing.
  EXPECT_EQ(Text(pScreen, kPanel + UI_Refinery_Item::kCountLabel), "4/6");
  // The gauge follows the count, 4/6, and not the time, which would give 25/30.
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(*pScreen, kPanel + UI_Refinery_Item::kGauge)->FillAmount(), 4.f / 6.f);
  // The clock ran on a little while the screen opened.
  EXPECT_GT(pLine->GetRestTicks(0), 4 * kMinute);
  // The expected text is worked out from the line at this moment, because some frames have already
  // taken a little off the 5 minutes left.
  EXPECT_EQ(Text(pScreen, kPanel + "Status_Refine/Label_RestTime"),
            VornaGlobal::ConvertVornaTime(pLine->GetRestTicks(0), 3));
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kProductIcon));

  // At 28 minutes a panel counting the 10 % bonus in mode OFF would call the line complete.
  VornaTimeManager::Instance()->_RefreshTime(m_lNow + 3 * kMinute);
  // Without a bonus the third run ends at 30 minutes; with 10 % saved it would end at 3 × 9 = 27.
  // At 28 the two modes therefore differ.
  Frames(25);
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kRefineStatus));
  EXPECT_FALSE(Active(pScreen, kPanel + UI_Refinery_Item::kSuccessStatus));
  // In mode ON 9-minute runs are all done by then, 3 a run.
  pLine->BOOST_MODE(eBoostMode::ON);
  Frames(25);
  EXPECT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kSuccessStatus));
  // Mode ON also changes the yield from REFINE_ITEM_COUNT 2 to REFINE_ITEM_COUNT_UP 3, so 3 runs
  // make 9.
  EXPECT_EQ(Text(pScreen, kPanel + UI_Refinery_Item::kCountLabel), "9/9");
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(*pScreen, kPanel + UI_Refinery_Item::kGauge)->FillAmount(), 1.f);

  // The super-stone bonus of the preset's team shows in the counts.
  pLine->Complete();
  pLine->Running(2, "R_SUPER", "FEED", 20);
  Lines()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  // This table answers for EQUIP_3, the preset just chosen. The live table has no bonus, so the
  // extra below can only come from the preset.
  Stats::s_Preset.SetData(eStatType::CONTENT_REFINERY_SUPER_STONE_PER, 10);
  Frames(25);
  // The mode is still ON: 2 runs × 200 = 400, and 10 % more is 440.
  EXPECT_EQ(Text(pScreen, kPanel + UI_Refinery_Item::kCountLabel), "0/440");
}

TEST_F(RefineryScreenTest, TheRecipePopupCountsRunsFromZeroAndStartsOnlyWhatIsAffordable) {
  Line(2);
  // A run costs 10 + 2 = 12 FEED at level 2, so 120 pays for exactly 10 runs.
  Items()->IncreaseItem("FEED", 120);
  Items()->IncreaseItem("DARK", 7);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(Click(pScreen, kPanel + "Status_Idle/Btn_Start"));
  GameObject* pPopup = Shown(eUIType::Pf_Ui_Refinery_Popup);
  ASSERT_TRUE(pPopup);
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kNameLabel), "Refinery 1");
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kDarkStoneLabel), "7");
  EXPECT_FALSE(Active(pPopup, UI_Refine_Main::kBoostOn)) << "below the boost level";
  EXPECT_FALSE(Active(pPopup, UI_Refine_Main::kBoostOff));
  EXPECT_FALSE(Enabled(pPopup, UI_Refine_Main::kBoostButton));
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::CellPath(1, "Label_Count")), "100");
  EXPECT_FALSE(Active(pPopup, UI_Refine_Main::CellPath(2))) << "two recipes, two cells";
  EXPECT_TRUE(Active(pPopup, UI_Refine_Main::CellPath(0, "Select")));
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kRunCountLabel), "0");
  EXPECT_FALSE(Enabled(pPopup, UI_Refine_Main::kStartButton)) << "no runs, though nothing is owed";

  // Taking runs away at 0 must stay at 0, whatever the step.
  for (const char* szButton : {"Btn_Minus1", "Btn_Minus10", "Btn_Minus100"}) ASSERT_TRUE(Click(pPopup, szButton));
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kRunCountLabel), "0");
  ASSERT_TRUE(Click(pPopup, "Btn_Plus10"));
  ASSERT_TRUE(Click(pPopup, "Btn_Minus1"));
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kRunCountLabel), "9");
  // 12 FEED a run at level 2: 108 of 120.
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kCostLabel), "108");
  EXPECT_TRUE(Enabled(pPopup, UI_Refine_Main::kStartButton));
  // 9 runs × 2 GOLD = 18; the part in brackets is the team's bonus, 0 while no stat is set.
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kTotalLabel), "18 <color=#00FF00> (+0)</color>");
  // The tenth run uses up all 120 FEED and is still allowed; the eleventh asks for 132 and must
  // lock the start.
  ASSERT_TRUE(Click(pPopup, "Btn_Plus1"));
  EXPECT_TRUE(Enabled(pPopup, UI_Refine_Main::kStartButton)) << "120 owned, 120 owed";
  ASSERT_TRUE(Click(pPopup, "Btn_Plus1"));
  EXPECT_FALSE(Enabled(pPopup, UI_Refine_Main::kStartButton)) << "132 owed";
  EXPECT_EQ(
      VornaGlobal::GetColorToHexString(ui::FindWidget<ui::Label>(*pPopup, UI_Refine_Main::kCostLabel)->GetColor()),
      VornaGlobal::GetColorToHexString(VornaGlobal::GetFailedColor()));

  // The second recipe with the preset's super-stone bonus; the choice is kept for the next time.
  Lines()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  Stats::s_Preset.SetData(eStatType::CONTENT_REFINERY_SUPER_STONE_PER, 10);
  ASSERT_TRUE(Click(pPopup, UI_Refine_Main::CellPath(1)));
  EXPECT_EQ(pPopup->GetComponent<UI_Refine_Main>()->SELECT_INDEX(), 1);
  // The choice of recipe keeps the 11 runs: 11 × 100 = 1,100, written 1.100a, and 10 % of it is
  // the 110 in brackets. The bonus stands beside the total and is not added in.
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kTotalLabel), "1.100a <color=#00FF00> (+110)</color>");
  // Back to 10 runs, since the start button is locked at 11.
  ASSERT_TRUE(Click(pPopup, "Btn_Minus1"));
  ASSERT_TRUE(Click(pPopup, UI_Refine_Main::kStartButton));
  EXPECT_TRUE(Pending(Msg::REFINERY_START));
  // The reply carries a result but no line data, so the line stays idle and its start button can
  // be pressed again below.
  Answer(Msg::REFINERY_START, R"({"PACKET_RESULT":{"RESULT":40}})");
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Refinery_Popup)) << "any answer closes the popup";

  ASSERT_TRUE(Click(pScreen, kPanel + "Status_Idle/Btn_Start"));
  pPopup = Shown(eUIType::Pf_Ui_Refinery_Popup);
  ASSERT_TRUE(pPopup);
  // The chosen recipe outlives the popup; the run count does not.
  EXPECT_TRUE(Active(pPopup, UI_Refine_Main::CellPath(1, "Select")));
  EXPECT_EQ(Text(pPopup, UI_Refine_Main::kRunCountLabel), "0") << "a new popup starts at no runs";
}

TEST_F(RefineryScreenTest, TheEnhancePopupShowsTheNextStepOrMaxAtTheLastRow) {
  RefineryInstanceData* pLine = Line(2);
  Items()->IncreaseItem("GOLD", 69);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(Click(pScreen, kPanel + UI_Refinery_Item::kEnhanceButton));
  GameObject* pPopup = Shown(eUIType::Pf_Ui_Refinery_Reinforcement_Popup);
  ASSERT_TRUE(pPopup);
  // 10 + 2 × (2 - 1) = 12 now, and 10 + 2 × (3 - 1) = 14 at the next level.
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kCostLabel), "12");
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kNextCostLabel), "14");
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kTimeLabel), "0%");
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kNextTimeLabel), "10%") << "level 3 opens the boost";
  // Level 2 reads the ENHANCE 2 row, 70 GOLD against 69 owned.
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kRequireLabel), "70");
  EXPECT_FALSE(Enabled(pPopup, UI_Refinery_Enhance_Main::kEnhanceButton)) << "one short";

  // Level 3 has no row: both next labels say so and nothing can be asked.
  pLine->LEVEL(3);
  // The level was changed directly on the line, with no server answer, so the popup is told to
  // redraw.
  pPopup->GetComponent<UI_Refinery_Enhance_Main>()->Refresh();
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kNextCostLabel), "MAX");
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kNextTimeLabel), "MAX");
  EXPECT_EQ(Text(pPopup, UI_Refinery_Enhance_Main::kRequireLabel), "");
  EXPECT_FALSE(Active(pPopup, UI_Refinery_Enhance_Main::kRequireIcon));
  EXPECT_FALSE(Enabled(pPopup, UI_Refinery_Enhance_Main::kEnhanceButton));
}

TEST_F(RefineryScreenTest, TheResultPopupOpensOnSuccessOnlyAndHidesAMissingRefund) {
  // Three 10-minute runs end at 30 minutes, so at 35 the line is complete, with 3 × 2 = 6 GOLD to
  // receive.
  Line(1, 3, 35);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Refinery);
  ASSERT_TRUE(Active(pScreen, kPanel + UI_Refinery_Item::kSuccessStatus));
  ASSERT_TRUE(Click(pScreen, kPanel + "Status_Success/Btn_Receive"));
  // No reward data comes with this answer, so the popup stays shut and the line stays complete;
  // the button can be pressed again.
  Answer(Msg::REFINERY_RECV, R"({"PACKET_RESULT":{"RESULT":70}})");
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Refinery_Receive_Popup));

  ASSERT_TRUE(Click(pScreen, kPanel + "Status_Success/Btn_Receive"));
  Answer(Msg::REFINERY_RECV, R"({"DICTIONARY_DATA_1":{"TYPE":1,"TEMPLATE":"GOLD","COUNT":6}})");
  Frames(2);
  GameObject* pPopup = Shown(eUIType::Pf_Ui_Refinery_Receive_Popup);
  ASSERT_TRUE(pPopup);
  EXPECT_EQ(Text(pPopup, UI_Refinery_ReceivedItem::kRewardLabel), "6");
  EXPECT_TRUE(Active(pPopup, UI_Refinery_ReceivedItem::kRewardIcon));
  EXPECT_FALSE(Active(pPopup, UI_Refinery_ReceivedItem::kRestoreObject));

  auto* pResult = pPopup->GetComponent<UI_Refinery_ReceivedItem>();
  // The opposite case, given straight to the popup: a reward of 0 is still written out, and the
  // refund of 30 FEED brings its part back.
  pResult->SetData(json::Parse(R"({"TYPE":1,"TEMPLATE":"GOLD","COUNT":0})").m_Node,
                   json::Parse(R"({"TYPE":1,"TEMPLATE":"FEED","COUNT":30})").m_Node);
  EXPECT_EQ(Text(pPopup, UI_Refinery_ReceivedItem::kRewardLabel), "0");
  EXPECT_TRUE(Active(pPopup, UI_Refinery_ReceivedItem::kRestoreObject));
  EXPECT_EQ(Text(pPopup, UI_Refinery_ReceivedItem::kRestoreLabel), "30");
  ASSERT_TRUE(Click(pPopup, UI_Refinery_ReceivedItem::kExitButton));
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Refinery_Receive_Popup));
}

TEST_F(RefineryScreenTest, TheBadgeReadsTheLiveTeamWithoutPresetOrBoost) {
  // 3 runs of 10 minutes at level 3 in mode ON, 28 minutes in: complete only with 10 % saved.
  Line(3, 3, 28, eBoostMode::ON);
  Lines()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  // Either bonus would finish the runs within 28 minutes: the preset's 50 % makes 3 × 5 = 15, the
  // boost's 10 % makes 27. A false result therefore shows that neither is read.
  Stats::s_Preset.SetData(eStatType::CONTENT_REFINERY_TIME_PER, 50);
  EXPECT_FALSE(UI_RedPoint_Refinery::AnyComplete()) << "neither the preset's stat nor the boost counts";
  // 10 % on the live team gives 3 × 9 = 27 minutes, under 28.
  Stats::s_Live.SetData(eStatType::CONTENT_REFINERY_TIME_PER, 10);
  EXPECT_TRUE(UI_RedPoint_Refinery::AnyComplete());

  GameObject* pButton = GameObject::Create("Btn_Contents");
  // Added to a bare object with no screen around it; the badge must switch its marker on by itself
  // within two frames.
  UI_RedPoint_Refinery* pBadge = UI_RedPoint_Refinery::AddTo(*pButton);
  Frames(2);
  EXPECT_TRUE(pBadge->m_RedPointObject->ActiveSelf());
}

}  // namespace
