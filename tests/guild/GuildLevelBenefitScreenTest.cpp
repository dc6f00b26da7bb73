// The level benefit popup as a player browses it: the guild's level and its lines, the picker of
// levels 20 to 1, a picked level, and the levels the rules have no row for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "screens/guild/UI_Guild_Level_Benefit_Main.h"

namespace {

using engine::GameObject;

// Level 3 has no sub-master places; level 4 is missing, level 5 has fractions.
constexpr const char* kBenefitRules = R"({
  "GUILD_TEMPLATE":[
    {"LEVEL":1,"MEMBER":20,"EXP":0,"SUB_MASTER":1},
    {"LEVEL":3,"MEMBER":30,"EXP":3000,"SUB_MASTER":0,"ADD_DAILY_OPEN_COUNT":1,"ADD_DAILY_TOUCH_COUNT":2,
     "GUILD_ANCIENT_TABLET_PER":20,"CHEST_TIME_DECREASE_ADD":5},
    {"LEVEL":5,"MEMBER":40,"EXP":9000,"SUB_MASTER":4,"GUILD_ANCIENT_TABLET_PER":2.5,"CHEST_TIME_DECREASE_ADD":0.5}],
  "GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":1},{"KEY":"DAILY_TOUCH_COUNT","VALUE":3}]})";

// Fixture for the popup tests: SetUp fills the rule, string and asset tables the popup draws from,
// Open builds it for a level, and Cells and PickerRows turn what it shows into plain strings, so
// one comparison covers order, icon and text together.
class GuildLevelBenefitScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    UI_Guild_Level_Benefit_Main::RegisterTemplate();
    LoadTables({{"GUILD_TEMPLATE", kBenefitRules}});
    GuildTemplateManager::Instance();
    // Each text has its own wording, so a cell tells both which line it is and which value filled
    // {0}. Texts 7 to 9 take no value and read the same at level 3 and level 5.
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_1","ENGLISH":"{0} members"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_2","ENGLISH":"{0} sub-masters"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_3","ENGLISH":"Tablets +{0}%"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_4","ENGLISH":"Chest time -{0}%"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_5","ENGLISH":"{0} opens"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_6","ENGLISH":"{0} touches"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_7","ENGLISH":"Attendance"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_8","ENGLISH":"Artifacts"},
        {"KEY":"STRING_DESC_GUILD_LEVEL_REWARD_9","ENGLISH":"Raids"}])js");
    std::vector<assets::stAssetEntry> listUI{
        {"ui", assets::eAssetType::Text},
        {std::string(ToString(eUIType::Pf_Ui_Guild_Level_Benefit_Popup)), assets::eAssetType::Template},
        {UI_Guild_Level_Scroll_GridItem::kTemplateName, assets::eAssetType::Template},
        {UI_Guild_Level_Benefit_GridItem::kTemplateName, assets::eAssetType::Template}};
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // Only the member and weapon sprites exist here. A line that names another icon still appears,
    // but Cells reports "-" for it.
    assets::AssetBundleManager::AddBundle("icon",
                                          {{"icon", assets::eAssetType::Text},
                                           {"UI_Icon_Benefit_Guild_Member", assets::eAssetType::Sprite, 0, 64, 64},
                                           {"UI_Icon_Benefit_Guild_Weapon", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    Frames(3);
  }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.1);
  }
  // The popup as the management menu opens it, for the level row of that level (null: none).
  UI_Guild_Level_Benefit_Main* Open(int32_t nLevel) {
    // The callback writes pMade through a reference, and it is read as soon as MakeUI returns, so
    // the popup has to be made within that call. Otherwise Open returns null and the tests stop at
    // their ASSERT_NE.
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Level_Benefit_Popup,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    auto* pPopup = pMade ? pMade->GetComponent<UI_Guild_Level_Benefit_Main>() : nullptr;
    // The row is handed over before the frame below runs, so the list has its data when it is
    // ticked. For level 4 the lookup finds no row, and that result is passed on as it is.
    if (pPopup) pPopup->GUILD_TEMPLATE_DATA(GuildTemplateManager::Instance()->GetGuildTemplateDataByLevel(nLevel));
    Frames(1);
    return pPopup;
  }
  static std::string Shown(const engine::Handle<ui::Label>& hLabel) { return hLabel ? hLabel->Text() : "<none>"; }
  // What the visible cells show, top to bottom: icon sprite name and text.
  static std::vector<std::string> Cells(UI_Guild_Level_Benefit_Main& popup) {
    std::vector<std::string> listCell;
    // Only cells inside the list's view are read, so the expected lists hold as long as the view
    // has room for nine lines, the longest case here.
    for (GameObject* pCell : popup.m_ListView->VisibleCells()) {
      const auto* pItem = pCell->GetComponent<UI_Guild_Level_Benefit_GridItem>();
      const ui::Image* pIcon = pItem ? pItem->m_IconImage.Get() : nullptr;
      // The icon must be enabled and hold a sprite to be named. This checks what is drawn, while
      // LIST_BENEFIT tells which icon the line asked for.
      const std::string strIcon = pIcon && pIcon->Enabled() && pIcon->GetSprite() ? pIcon->GetSprite()->m_strName : "-";
      listCell.push_back(strIcon + " " + Shown(pItem ? pItem->m_TextLabel : engine::Handle<ui::Label>()));
    }
    return listCell;
  }
  static bool Click(GameObject& object) { return ui::EventSystem::Click(object); }
  static bool Click(GameObject& root, const char* szPath) {
    // The lookup passes false here, while the checks on Scroll_Level pass true because they must
    // find that object even when it is inactive.
    GameObject* pObject = ui::FindInChildren(root, szPath, false);
    return pObject && ui::EventSystem::Click(*pObject);
  }
  static std::vector<std::string> PickerRows(const UI_Guild_Level_Benefit_Main& popup) {
    std::vector<std::string> listRow;
    for (const auto& hRow : popup.LIST_SCROLL_ITEM()) {
      if (!hRow) continue;
      // The star comes from the select object's own active flag, so a row's mark can be read
      // without regard to whether the picker is open. Empty handles are skipped, so positions
      // match LIST_SCROLL_ITEM only while its handles are live.
      listRow.push_back(Shown(hRow->m_LevelLabel) + (hRow->m_SelectObject->ActiveSelf() ? "*" : ""));
    }
    return listRow;
  }

  UIManager* m_pUI = nullptr;
};

TEST_F(GuildLevelBenefitScreenTest, ALevelThreeGuildSeesItsLinesAndPicksLevelFiveFromThePicker) {
  UI_Guild_Level_Benefit_Main* pPopup = Open(3);
  ASSERT_NE(pPopup, nullptr);
  GameObject& root = *pPopup->GetGameObject();
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.3");
  // No sub-master places at level 3: that line goes; the three weapon lines share one icon and
  // the public chest counts are added.
  EXPECT_EQ(Cells(*pPopup), (std::vector<std::string>{
                                "UI_Icon_Benefit_Guild_Member 30 members", "- Tablets +20%",
                                "UI_Icon_Benefit_Guild_Weapon Chest time -5%", "UI_Icon_Benefit_Guild_Weapon 2 opens",
                                "UI_Icon_Benefit_Guild_Weapon 5 touches", "- Attendance", "- Artifacts", "- Raids"}));
  // With the sub-master line gone, index 1 is the tablet line. It keeps its icon name although the
  // cell shows "-" for want of the sprite.
  EXPECT_EQ(pPopup->LIST_BENEFIT()[1].ICON_NAME, "UI_Icon_Benefit_Guild_Ancient_Tablet");
  EXPECT_FALSE(ui::FindInChildren(root, "Scroll_Level", true)->ActiveSelf());

  ASSERT_TRUE(Click(root, "Btn_Level"));
  std::vector<std::string> listExpected;
  // Rows run downwards, so the row at index i is level 20 - i: index 17 is level 3, 16 is level 4
  // and 15 is level 5.
  for (int n = 20; n >= 1; --n) listExpected.push_back("Lv." + std::to_string(n) + (n == 3 ? "*" : ""));
  EXPECT_EQ(PickerRows(*pPopup), listExpected) << "20 rows whatever the rules hold, the shown level marked";
  EXPECT_TRUE(ui::FindInChildren(root, "Scroll_Level", true)->ActiveSelf());

  // The marked row does nothing; level 5's row shows level 5 and closes the picker.
  const auto hLevel3 = pPopup->LIST_SCROLL_ITEM()[17];
  ASSERT_TRUE(Click(*hLevel3->GetGameObject()));
  EXPECT_TRUE(pPopup->IsPickerOpen());
  ASSERT_TRUE(Click(*pPopup->LIST_SCROLL_ITEM()[15]->GetGameObject()));
  EXPECT_FALSE(pPopup->IsPickerOpen());
  EXPECT_FALSE(ui::FindInChildren(root, "Scroll_Level", true)->ActiveSelf());
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.5");
  // Level 5 adds no chest counts of its own, so the public 1 and 3 stand alone. Its 2.5 and 0.5
  // must keep their fractions.
  EXPECT_EQ(Cells(*pPopup), (std::vector<std::string>{
                                "UI_Icon_Benefit_Guild_Member 40 members", "- 4 sub-masters", "- Tablets +2.5%",
                                "UI_Icon_Benefit_Guild_Weapon Chest time -0.5%", "UI_Icon_Benefit_Guild_Weapon 1 opens",
                                "UI_Icon_Benefit_Guild_Weapon 3 touches", "- Attendance", "- Artifacts", "- Raids"}));

  // The picker's rows go back to the pool, and come out again marked for the new level.
  ASSERT_TRUE(Click(root, "Btn_Level"));
  // Exactly 20 rows on the second opening shows that the earlier ones were given back. Rows added
  // on top of them would make 40.
  ASSERT_EQ(pPopup->LIST_SCROLL_ITEM().size(), 20u);
  EXPECT_EQ(PickerRows(*pPopup)[15], "Lv.5*");
  EXPECT_EQ(PickerRows(*pPopup)[17], "Lv.3");
  ASSERT_TRUE(Click(root, "Btn_Level"));
  EXPECT_FALSE(pPopup->IsPickerOpen()) << "the level button twice opens and closes the picker";
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.5");
  EXPECT_EQ(Cells(*pPopup).size(), 9u);

  // The handle is taken while the popup is alive, since root must not be used once the exit click
  // has destroyed it. One frame later the handle reads null.
  const engine::Handle<GameObject> hRoot(&root);
  ASSERT_TRUE(Click(root, "Btn_Exit"));
  Frames(1);
  EXPECT_EQ(hRoot.Get(), nullptr);
}

// A level without a rules row, picked or given, shows its level and no lines.
TEST_F(GuildLevelBenefitScreenTest, ALevelWithoutARulesRowShowsItsLevelAndNoLines) {
  UI_Guild_Level_Benefit_Main* pPopup = Open(4);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.0") << "no row from the opener: no level reached";
  EXPECT_TRUE(Cells(*pPopup).empty());

  pPopup->GUILD_TEMPLATE_DATA(GuildTemplateManager::Instance()->GetGuildTemplateDataByLevel(1));
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.1");
  // Level 1 gives seven lines: members, one sub-master, opens, touches and the three fixed ones.
  // It has no tablet or chest time value, so those two lines are left out.
  EXPECT_EQ(Cells(*pPopup).size(), 7u);
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Btn_Level"));
  ASSERT_TRUE(Click(*pPopup->LIST_SCROLL_ITEM()[16]->GetGameObject()));
  // A picked level brings its own number, so the label says 4 although no row exists. The opener
  // passes only a row, which is why the same level gave "Lv.0" above.
  EXPECT_EQ(Shown(pPopup->m_LevelLabel), "Lv.4");
  EXPECT_TRUE(Cells(*pPopup).empty());
  EXPECT_TRUE(pPopup->LIST_BENEFIT().empty());
  // Level 20 lies above the highest row, 5, so the lines are empty past the end of the table as
  // well as in a gap like level 4.
  EXPECT_TRUE(UI_Guild_Level_Benefit_Main::BuildBenefitLines(20).empty());
}

}  // namespace
