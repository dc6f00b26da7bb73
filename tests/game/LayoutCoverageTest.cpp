// Which of the game's templates still have no layout file, and so are drawn by the window's
// fallback row stacking.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game/BuiltInLayouts.h"
#include "app/game/GameInstall.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace {

// The templates the game registers that have no content/layouts file yet; each taken off as its
// layout file comes (a template with nothing to place has a file with no widgets).
const std::set<std::string> kNoLayoutYet = {
    "MiniLoading/Pf_Ui_Mini_Loading_Popup",
    "Pf_Bg_Forest",
    "Pf_Bg_Forest_Layer",
    "Pf_Bg_Samurai_Moon",
    "Pf_Bg_Samurai_Moon_Layer",
    "Pf_Bg_Samurai_Skill",
    "Pf_Bg_Samurai_Skill_Layer",
    "Pf_Bg_Warp",
    "Pf_Bg_Warp_Layer",
    "Pf_Character_Shadow",
    "Pf_Coin",
    "Pf_Fx_Stage_Warp",
    "Pf_Pellux_Badge",
    "Pf_Ui_ArenaBoardManager",
    "Pf_Ui_Auto_LevelUP",
    "Pf_Ui_BoardManager",
    "Pf_Ui_BugReport",
    "Pf_Ui_Comeback",
    "Pf_Ui_Comeback_Succeess_Popup",
    "Pf_Ui_Dialog_Event",
    "Pf_Ui_EventMessage",
    "Pf_Ui_EventMessage_GridItem",
    "Pf_Ui_Language_Select",
    "Pf_Ui_Link",
    "Pf_Ui_Logo",
    "Pf_Ui_Network_Connection_Error",
    "Pf_Ui_Nickname_Change_Ok_Popup",
    "Pf_Ui_Nickname_Change_Popup",
    "Pf_Ui_Portrait_GridItem",
    "Pf_Ui_Prologue",
    "Pf_Ui_Prologue_Video",
    "Pf_Ui_Push_Check",
    "Pf_Ui_Reward_Big_ItemPopup",
    "Pf_Ui_Reward_Big_ResultPopup",
    "Pf_Ui_Reward_ResultPopup",
    "Pf_Ui_Reward_Wealth_GridItem",
    "Pf_Ui_Reward_WeaponGridItem_1",
    "Pf_Ui_Reward_WeaponGridItem_2",
    "Pf_Ui_Reward_WeaponGridItem_3",
    "Pf_Ui_Reward_WeaponGridItem_4",
    "Pf_Ui_Reward_WeaponGridItem_5",
    "Pf_Ui_Reward_WeaponGridItem_6",
    "Pf_Ui_Reward_WeaponGridItem_7",
    "Pf_Ui_Reward_WeaponGridItem_8",
    "Pf_Ui_Stage",
    "Pf_Ui_Stage_Icon_BreezeMission",
    "Pf_Ui_Top_Wealth",
    "Pf_Ui_User_Agreement",
    "Pf_Ui_User_Portrait_Popup",
    "Title/Pf_Ui_Title",
};

TEST(LayoutCoverageTest, EveryScreenHasALayoutFileButTheListedOnes) {
  engine::ResetRuntime();
  InstallGame();
  std::set<std::string> setLayouts;
  for (const stLayoutFile& file : LayoutFiles()) setLayouts.insert(file.m_szTemplate);
  std::set<std::string> setMissing;
  for (const std::string& strName : assets::AssetRegistry::TemplateNames()) {
    if (!setLayouts.count(std::string(ui::LayoutName(strName)))) setMissing.insert(strName);
  }
  for (const std::string& strName : setMissing) {
    EXPECT_TRUE(kNoLayoutYet.count(strName))
        << strName << " has no content/layouts/" << ui::LayoutName(strName) << ".json";
  }
  for (const std::string& strName : kNoLayoutYet) {
    EXPECT_TRUE(setMissing.count(strName)) << strName << " has its layout file now (or is gone): take it off kNoLayoutYet";
  }
  engine::ResetRuntime();
}

}  // namespace
