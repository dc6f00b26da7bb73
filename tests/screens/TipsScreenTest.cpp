// The tips screen and the guide panel's info popup: which tips a tab lists and which one is
// highlighted, and the step's reward and tip link as the popup shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/missions/UI_Advice_Main.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "tombs/TombTemplateManager.h"

namespace {

using engine::GameObject;

// Tab 0 holds GOLD and CASH, tab 1 holds LEVEL and REBIRTH. "icon_missing" is deliberately not in
// the icon bundle, to give one line whose picture cannot be found.
constexpr const char* kTips = R"({"ADVICE_TEMPLATE":[
  {"TAB_TYPE":0,"ADVICE_TKEY":"GOLD","NAME":"N_GOLD","ICON":"icon_gold"},
  {"TAB_TYPE":0,"ADVICE_TKEY":"CASH","NAME":"N_CASH","ICON":"icon_missing"},
  {"TAB_TYPE":1,"ADVICE_TKEY":"LEVEL","NAME":"N_LEVEL"},
  {"TAB_TYPE":1,"ADVICE_TKEY":"REBIRTH","NAME":"N_REBIRTH"}]})";

// Opens the two real screens over small tables and compares what they list. Open makes a screen
// through the UI manager and runs a frame; Lines then turns the tips grid into short strings, so
// order and highlight are checked in one comparison.
class TipsScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    UI_Advice_Main::RegisterTemplate();
    UI_GuideMission_Info_Popup::RegisterTemplate();
    LoadTables({{"ADVICE_TEMPLATE", kTips},
                {VornaString::ITEM_TEMPLATE, R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"}}})"},
                {VornaString::TOMB_TEMPLATE, R"({"TOMB":{"TOMB_1":{"GROUP":1,"RANK":1,"ICON":"icon_tomb"}}})"}});
    ItemTemplateManager::Instance();
    TombTemplateManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Only these two screens are offered by the bundle, so a test that opens another one must add
    // it here.
    for (const eUIType eType : {eUIType::Pf_Ui_Advice, eUIType::Pf_Ui_Guide_Mission_Info_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_tomb", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    Frames(3);
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  // Returns null when nothing was made or when the object has no T. The frame runs before the
  // component is fetched, so the screen has had one update when the test gets it.
  template <class T>
  T* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }
  // Gives the tips in grid order, with "*" before a highlighted one: LEVEL highlighted and
  // followed by REBIRTH reads {"*LEVEL", "REBIRTH"}.
  static std::vector<std::string> Lines(const UI_AdviceScreen& screen) {
    std::vector<std::string> listLine;
    for (const auto& hItem : screen.GRID_ITEMS()) {
      const stAdviceData& data = hItem->ADVICE_DATA();
      listLine.push_back((data.SELECT ? "*" : "") + data.ADVICE_TEMPLATE->ADVICE_TKEY());
    }
    return listLine;
  }

  UIManager* m_pUI = nullptr;
};

using Lines_t = std::vector<std::string>;

// The find key is set while tab 0 is shown and must take effect only once the tab that holds the
// tip is opened. LEVEL is already first in its table, so the move to the front is proved by the
// popup test, which looks for REBIRTH.
TEST_F(TipsScreenTest, ATabListsItsTipsWithTheFoundOneFirstAndTheKeyStaysAcrossTabs) {
  auto* pScreen = Open<UI_Advice_Main>(eUIType::Pf_Ui_Advice);
  ASSERT_NE(pScreen, nullptr);
  pScreen->ADVICE_FIND_KEY("LEVEL");
  pScreen->Refresh();
  EXPECT_EQ(Lines(*pScreen), (Lines_t{"GOLD", "CASH"})) << "a growth tip highlights nothing on the coin tab";
  EXPECT_TRUE(pScreen->m_arrTabOn[0]->ActiveSelf());
  EXPECT_FALSE(pScreen->m_arrTabOff[0]->ActiveSelf());
  ui::FindWidget<ui::Button>(*pScreen->GetGameObject(), "Tabs/Btn_Tab_1")->Click();
  EXPECT_EQ(pScreen->SELECT_TAB_INDEX(), 1);
  EXPECT_EQ(Lines(*pScreen), (Lines_t{"*LEVEL", "REBIRTH"}));
  EXPECT_FALSE(pScreen->m_arrTabOn[0]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTabOn[1]->ActiveSelf());
  // An index past the tabs lists the coin tips; the tab buttons' setter turns it into the first.
  pScreen->SELECT_TAB_INDEX(5);
  EXPECT_EQ(Lines(*pScreen), (Lines_t{"GOLD", "CASH"}));
  // The type setter brings 7 back to tab 0, and the index read below shows the corrected value.
  pScreen->SELECT_TAB_TYPE(7);
  EXPECT_EQ(pScreen->SELECT_TAB_INDEX(), 0);

  // A line shows its tip; an icon that is not found leaves the image off.
  const UI_Advice_GridItem& gold = *pScreen->GRID_ITEMS()[0].Get();
  EXPECT_EQ(gold.m_TitleLabel->Text(), "N_GOLD");
  EXPECT_TRUE(gold.m_IconImage->Enabled());
  // The second line is CASH, whose icon name has no sprite in the bundle.
  EXPECT_FALSE(pScreen->GRID_ITEMS()[1]->m_IconImage->Enabled());
}

// Each row refreshes a popup with one step and checks texts, reward and tip button. The last part
// then follows the button to the tips screen.
TEST_F(TipsScreenTest, TheInfoPopupShowsTheRewardAndLinksTheStepsTip) {
  struct stCase {
    const char* m_szName;
    eMissionRewardType m_eReward;
    const char* m_szRewardKey;
    const char* m_szTipKey;
    int32_t m_nTipType;
    // Type 3 lies outside the tabs and hides the button once a link is made, as the third row
    // shows. The last two rows use 3 as well but expect the button shown, which proves that the
    // refresh left it alone: one stopped early, the other had no reward key to link.
    bool m_bTipShown;
    const char* m_szCount;  // "" when the refresh stops before the count
    bool m_bIcon;
  };
  for (const stCase& c : {
           stCase{"the reward's key is the tip's", eMissionRewardType::ITEM, "GOLD", "", 0, true, "500", true},
           stCase{"its own tip on the growth tab", eMissionRewardType::PACKAGE, "GOLD", "LEVEL", 1, true, "500", true},
           stCase{"a tip type outside the tabs", eMissionRewardType::ITEM, "GOLD", "", 3, false, "500", true},
           stCase{"the other one", eMissionRewardType::ITEM, "GOLD", "", 100, false, "500", true},
           stCase{"a tomb shows its icon", eMissionRewardType::TOMB, "TOMB_1", "", 0, true, "500", true},
           stCase{"an item without template stops the refresh", eMissionRewardType::ITEM, "NONE", "", 3, true, "",
                  false},
           stCase{"no reward key links no tip", eMissionRewardType::TOMB, "", "", 3, true, "500", false},
       }) {
    SCOPED_TRACE(c.m_szName);
    auto* pPopup = Open<UI_GuideMission_Info_Popup>(eUIType::Pf_Ui_Guide_Mission_Info_Popup);
    ASSERT_NE(pPopup, nullptr);
    stMissionTemplateData step;
    step.NAME = "STEP";
    step.DESC_2 = "LONG";
    step.REWARD_ITEM_TYPE = c.m_eReward;
    step.REWARD_ITEM_TKEY = c.m_szRewardKey;
    step.REWARD_ITEM_COUNT = 500;
    step.ADVICE_TKEY = c.m_szTipKey;
    step.ADVICE_TYPE = c.m_nTipType;
    pPopup->MISSION_TEMPLATE_DATA(step);
    pPopup->Refresh();
    EXPECT_EQ(pPopup->m_TitleLabel->Text(), "STEP");
    EXPECT_EQ(pPopup->m_DescLabel->Text(), "LONG");
    EXPECT_EQ(pPopup->m_RewardCount->Text(), c.m_szCount);
    // Both parts are needed: an image counts as a shown icon only when it is enabled and has a
    // sprite.
    EXPECT_EQ(pPopup->m_RewardIcon->Enabled() && pPopup->m_RewardIcon->GetSprite() != nullptr, c.m_bIcon);
    EXPECT_EQ(pPopup->m_AdviceButtonObject->ActiveSelf(), c.m_bTipShown);
    // Takes this row's popup off the stack, and the frame after it lets the close finish before
    // the next row opens its own.
    m_pUI->CloseStackPopupUI();
    Frames(1);
  }

  // The tip button opens the tips on the link's tab with its tip first.
  auto* pPopup = Open<UI_GuideMission_Info_Popup>(eUIType::Pf_Ui_Guide_Mission_Info_Popup);
  stMissionTemplateData step;
  // Needed although the step names its own tip: without a reward key no tip is linked, as the last
  // row above shows.
  step.REWARD_ITEM_TKEY = "GOLD";
  step.ADVICE_TKEY = "REBIRTH";
  step.ADVICE_TYPE = 1;
  pPopup->MISSION_TEMPLATE_DATA(step);
  pPopup->Refresh();
  ui::FindWidget<ui::Button>(*pPopup->GetGameObject(), "Btn_Advice")->Click();
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Advice, status));
  const auto* pTips = status.UI_OBJECT->GetComponent<UI_Advice_Main>();
  EXPECT_EQ(pTips->SELECT_TAB_INDEX(), 1);
  // REBIRTH comes second in the table, so seeing it first shows that the linked tip was moved up
  // as well as highlighted.
  EXPECT_EQ(Lines(*pTips), (Lines_t{"*REBIRTH", "LEVEL"}));
}

}  // namespace
