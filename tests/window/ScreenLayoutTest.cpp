// Every template the game shows, built, its layout applied and laid out as the window draws it on
// a portrait phone screen at two sizes, with the texts the screens show: nothing leaves the
// screen, texts of one screen stay apart, every button says what it does and every text fits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/DesktopWindow.h"
#include "platform/window/PlaceholderArt.h"
#include "platform/window/Png.h"
#include "platform/window/UiDraw.h"
#include "support/CoreFixture.h"

namespace {

using engine::GameObject;

// One state of one template to be checked. A row names the template and what its code would set at
// run time; Build applies the texts first, then what is hidden, then what is shown, so a path in
// both lists ends up shown. Showing an object does not help while one of its parents stays hidden,
// since the checks skip everything below an inactive object. Lists left out of a row are empty,
// which means the template is checked with what its layout gives it.
struct stScreen {
  // Used for several things: the key the template is registered under, the source of the layout
  // file's name through LayoutName, the root object's name and the name in failure messages. It
  // may contain a folder, as in Title/Pf_Ui_Title.
  const char* m_szTemplate;
  // Texts the screen sets at run time, by path, so the checks see what a player reads.
  std::map<std::string, std::string> m_dicTexts;
  // What the screen's code hides in the state checked (one template can be checked in several).
  std::vector<std::string> m_listHidden = {};
  // What the screen's code shows in the state checked, though the template starts it hidden.
  std::vector<std::string> m_listShown = {};
};

// The table the test runs through, one row for each state worth looking at. A template with
// several pages or states has several rows, as Pf_Ui_Title has five, because parts that exclude
// each other would overlap if they were shown together. The texts are chosen long, such as
// 999.99AB or twelve times the wide letter W, so that a box that holds them also holds ordinary
// values. Paths are given from below the template's root with slashes, and a path that finds
// nothing fails the test. A row's position is also its picture number, so a row put in the middle
// renumbers the pictures after it.
const std::vector<stScreen>& Screens() {
  // Built on the first call and kept until the program ends, so the reference handed out, and the
  // rows the test holds by reference, stay valid.
  static const std::vector<stScreen> s_list = {
      {"Pf_Ui_Logo", {}},
      // The login choice with a message above it, then the download and the touch to start.
      {"Title/Pf_Ui_Title",
       {{"Label_Version", "Ver 1.0.0"},
        {"Title_MessageBox/Label_Title", "Notice"},
        {"Title_MessageBox/Label_Desc", "A new version is out. Update the game from the store to keep playing."}},
       {"Button_TouchStart", "DownLoadBox", "GuestLogin", "QZLogin", "IntroVideoImage"}},
      {"Title/Pf_Ui_Title",
       {{"Label_Version", "Ver 1.0.0"}, {"DownLoadBox/Label_DownLoadProgress", "100% (125.5 MB / 125.5 MB)"}},
       {"LoginButtons", "GuestLogin", "QZLogin", "IntroVideoImage", "Title_MessageBox"}},
      // The login choice as a new player sees it: the account's form above the login buttons.
      {"Title/Pf_Ui_Title",
       {{"Label_Version", "1.0.0"}},
       {"Button_TouchStart", "DownLoadBox", "GuestLogin", "IntroVideoImage", "Title_MessageBox",
        "LoginButtons/Button_IOS", "LoginButtons/Button_Apple"}},
      {"Title/Pf_Ui_Title", {}, {"LoginButtons", "QZLogin", "IntroVideoImage", "Title_MessageBox", "DownLoadBox"}},
      {"Title/Pf_Ui_Title", {}, {"LoginButtons", "GuestLogin", "IntroVideoImage", "Title_MessageBox", "DownLoadBox"}},
      {"MiniLoading/Pf_Ui_Mini_Loading_Popup", {}},
      {"Pf_Ui_Network_Connection_Error", {}},
      {"Pf_Ui_MessageBox",
       {{"Label_Title", "Notice"},
        {"Label_Desc", "The connection to the server was lost. Check the network and try again."}}},
      {"Pf_Ui_Language_Select", {}},
      {"Pf_Ui_User_Agreement", {}},
      {"Pf_Ui_Push_Check", {}},
      {"Pf_Ui_Prologue", {}},
      {"Pf_Ui_Prologue_Video", {}},
      {"Pf_Ui_BugReport", {}},
      {"Pf_Ui_Link", {}},
      {"Pf_Ui_Nickname_Change_Popup",
       {{"Label_Title", "Nickname"},
        {"Button_Submit/Label", "Confirm"},
        {"Label_Desc", "Choose a nickname of 2 to 12 letters. It can be changed later."}}},
      {"Pf_Ui_Nickname_Change_Ok_Popup",
       {{"Label_Title", "Use this nickname?"}, {"Label_NickName", "WWWWWWWWWWWW"}, {"Charge/Label_CostCount", "500"}}},
      {"Pf_Ui_Top_Wealth",
       {{"Account/Label_Level", "999"},
        {"Account/Label_Name", "WWWWWWWWWWWW"},
        {"Wealth_1/Label_Count", "999.99AB"},
        {"Wealth_2/Label_Count", "99,999,999"},
        {"Wealth_1/RestTime/Label_RestTime", "23:59:59"}}},
      {"Pf_Ui_Stage",
       {{"Btn_SpeedUp/SpeedRestTimeLabel", "29:59"},
        {"RestAutoTimeObject/RestAutoTime", "29:59"},
        {"GuideMissionObject/Label_Mission", "Beginner's guide"},
        {"GuideMissionObject/Label_Desc", "Defeat 10 monsters"},
        {"GuideMissionObject/Label_Progress", "(999.99AB / 999.99AB)"},
        {"Btn_Chat/LastChatMessage", "Guest1234: hello everyone"},
        {"DeathEventHandler/Stage_Death/Stage_DarkMage/Btn_Skill/Label", "100%"},
        {"DeathEventHandler/Stage_Death/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"DeathEventHandler/Stage_Death/Slot_1/Valid/Label_Enhance", "+15"},
        {"DeathEventHandler/Stage_Death/Slot_1/Valid/Label_Cost", "999.99AB"},
        {"DeathEventHandler/Stage_Death/Slot_6/Valid/Label_Level", "Lv.120"},
        {"DeathEventHandler/Stage_Death/Slot_6/Valid/Label_Cost", "12.5K"},
        {"DeathEventHandler/Stage_Death/Slot_6/Valid/Warp/Label_WarpRest", "00:59"},
        {"StagePoint/StageNumberLabel", "Stage 1999"},
        {"Hint/DisableObject/HintMessageLabel", "Reach stage 30 to find your first artifact."}},
       {},
       {"DeathEventHandler/Stage_Death/Slot_6/Valid/Warp", "GuideMissionObject", "Btn_Chest/RedPoint",
        "EventChestObject", "EventChestObject/RedPoint", "Btn_SecretShop/RedPoint"}},
      // A boss on the field: its health in place of the stage points.
      {"Pf_Ui_Stage",
       {{"StagePoint/StageNumberLabel", "Stage 1999"}, {"StagePoint/BossHPObject/BossHPLabel", "999.99AB"}},
       {"StagePoint/NormalStageObject"},
       {"StagePoint/BossHPObject"}},
      // The guild's raid on its mission: the raid panel under the stage points.
      {"Pf_Ui_Stage",
       {{"StagePoint/StageNumberLabel", "Stage 1999"},
        {"GuildRaid/Panel/Label_Text", "Defeat 30 monsters to find the raid boss"},
        {"GuildRaid/Panel/ProgressBar/Label_Percent", "100%"}},
       {},
       {"GuildRaid/Panel"}},
      // The arena panel before a fight: the opponent and its heroes.
      {"Pf_Ui_Stage",
       {{"StagePoint/StageNumberLabel", "Stage 1999"},
        {"ArenaPanel/ArenaObject/EnemyInfo/Label_NickName", "Nightingale_Owl"},
        {"ArenaPanel/ArenaObject/EnemyInfo/Label_AccountLevel", "999"},
        {"ArenaPanel/ArenaObject/EnemyInfo/Label_Ranking", "9999th"},
        {"ArenaPanel/ArenaObject/EnemyInfo/Team/Slot_1/Valid/Label_Enhance", "+15"}},
       {},
       {"ArenaPanel/ArenaObject", "ArenaPanel/BackGround_1", "ArenaPanel/BackGround_2"}},
      // The arena panel during a fight: both teams and their bars.
      {"Pf_Ui_Stage",
       {{"StagePoint/StageNumberLabel", "Stage 1999"},
        {"ArenaPanel/ArenaObject/BattleInfo/SelfTeam/Slot_1/Valid/Label_Enhance", "+15"}},
       {"ArenaPanel/ArenaObject/EnemyInfo"},
       {"ArenaPanel/ArenaObject", "ArenaPanel/ArenaObject/BattleInfo", "ArenaPanel/BackGround_1",
        "ArenaPanel/BackGround_2"}},
      // The arena panel after a won fight.
      {"Pf_Ui_Stage",
       {{"StagePoint/StageNumberLabel", "Stage 1999"},
        {"ArenaPanel/Result/Label_Score", "99999 (+99)"},
        {"ArenaPanel/Result/Label_Ranking", "9999 (-9999)"}},
       {"ArenaPanel/Result/Result_0", "ArenaPanel/Result/Result_1"},
       {"ArenaPanel/Result", "ArenaPanel/BackGround_1", "ArenaPanel/BackGround_2"}},
      {"Pf_Ui_Stage_Contents", {}, {}, {"Grid_Buttons/Btn_Guild/RedPoint_Guild/Image_RedPoint"}},
      {"Pf_Ui_Combat_Info_Popup", {}},
      {"Pf_Ui_Combat_GridItem",
       {{"NameLabel", "Dark Samurai"}, {"DamageLabel", "999.99AB"}, {"DamageProgressLabel", "100%"}}},
      {"Pf_Ui_EventMessage", {}},
      {"Pf_Ui_EventMessage_GridItem", {{"Label_Message", "Gold +999.99AB"}}},
      {"Pf_Ui_Dialog_Event", {{"Label_Message", "Welcome back, hero. Your team kept fighting while you were away."}}},
      {"Pf_Ui_Reward_ResultPopup", {{"Label_PageCount", "1 / 3"}}},
      {"Pf_Ui_Reward_Big_ResultPopup", {{"Label_PageCount", "10 / 10"}}},
      {"Pf_Ui_Reward_Big_ItemPopup", {{"Label_PageCount", "1 / 3"}}},
      {"Pf_Ui_Reward_Wealth_GridItem", {{"Label_Count", "999.99AB"}}},
      {"Pf_Ui_Comeback",
       {{"Label_PrevStage", "Stage 12-99"},
        {"Label_NextStage", "Stage 13-40"},
        {"Label_OffLineTime", "Away for 12:34:56"},
        {"Btn_Cash/Label_TriplePrice", "x3  300"}}},
      {"Pf_Ui_Comeback_Succeess_Popup", {{"Label_Gold", "999.99AB"}}},
      {"Pf_Ui_Rebirth",
       {{"Label_CurrentStage", "1250"},
        {"Label_InCompleteStoneCount", "999.99AB"},
        {"Label_Desc_1", "Rebirth bonus x1.50 at account level 120"},
        {"Label_Desc_2", "Return 125 stages ahead with +10.00% stage jump"},
        {"TimeObject/Label_Time", "12d 23h 59m 59s"},
        {"RewardObject/Label_RewardStage", "A pet egg by mail for stage 1250"},
        {"Label_NormalCompleteStoneCount", "999.99AB"},
        {"Label_DoubleCompleteStoneCount", "999.99AB"},
        {"Label_TripleCompleteStoneCount", "999.99AB"},
        {"Btn_Double/Label_DoubleCostCount", "3000"},
        {"Btn_Triple/Label_TripleCostCount", "8000"}}},
      {"Pf_Ui_Rebirth_Success_Popup", {{"Label_CurrentStage", "1250"}}},
      {"Pf_Ui_Rebirth_ADS_Popup", {{"Btn_Rebirth/Label_Cost", "8000"}}},
      // A campaign team of five with the dark mage, and a candidate of each type.
      {"Pf_Ui_TeamSetting",
       {{"JoinCharacters/Label_Count", "5/6"},
        {"JoinCharacters/Dropdown_Preset/Label", "PRESET_10"},
        {"JoinCharacters/Slot_1/Valid/Label_Level", "1250"},
        {"JoinCharacters/Slot_1/Valid/Label_Enhance", "+15"},
        {"JoinCharacters/Slot_DarkMage/Valid/Label_Level", "999"},
        {"MyCharacters/Cell_2/Owned/Label_Level", "1250"},
        {"MyCharacters/Cell_2/Owned/Label_Enhance", "+15"}},
       {"Group_Raid",
        "Group_Arena",
        "Group_Wraith",
        "Group_DailyDungeon",
        "Group_BattleSoul",
        "JoinCharacters/Slot_1/Invalid",
        "JoinCharacters/Slot_2/Invalid",
        "JoinCharacters/Slot_3/Invalid",
        "JoinCharacters/Slot_4/Invalid",
        "JoinCharacters/Slot_5/Invalid",
        "JoinCharacters/Slot_6/Invalid",
        "JoinCharacters/Slot_7/Valid",
        "MyCharacters/Cell_2/NotOwned",
        "MyCharacters/Cell_3/NotOwned",
        "MyCharacters/Cell_4/NotOwned",
        "MyCharacters/Cell_5/NotOwned",
        "MyCharacters/Cell_6/NotOwned",
        "MyCharacters/Cell_7",
        "Group_Campaign/Btn_Tab_1/Off",
        "Group_Campaign/Btn_Tab_2/On",
        "Group_Campaign/Btn_Tab_3/On"}},
      {"Pf_Ui_Auto_LevelUP",
       {{"Btn_AutoLevelUp/Label_AutoLevelUp", "Auto level-up: ON"},
        {"Btn_AutoDarkSpell/Label_AutoDarkSpell", "Auto dark spell: OFF"},
        {"Label_RestTime", "6d 23h 59m 59s"},
        {"Day/Label_Title", "Auto Level-Up (1 day)"},
        {"Day/Label_Desc", "Automatic level-up for one day."},
        {"Day/Btn_Buy/Label_Cost", "100"},
        {"Week/Label_Title", "Auto Level-Up (7 days)"},
        {"Week/Label_Desc", "Automatic level-up for seven days."},
        {"Week/Btn_Buy/Label_Cost", "500"},
        {"Label_AutoDarkSpellDesc",
         "The Dark Mage casts the dark spell as soon as the gauge is full, while the triple speed pass is applied."}}},
      {"Pf_Ui_Eco", {{"Label_CurrentStage", "1250"}, {"Label_CurrentTime", "PM 03:07"}, {"Label_RestBattery", "100%"}}},
      {"Pf_Ui_User_Portrait_Popup",
       {{"Button_Tab_0/Label", "Portraits"},
        {"Button_Tab_1/Label", "Frames"},
        {"Detail/Label_Name", "Knight of Dawn"},
        {"Detail/Label_Desc", "The portrait of the first hero who joined the team."},
        {"Detail/Label_Condition", "Clear stage 1-10"},
        {"Detail/Stat/Label_Stat", "Attack +5%"},
        {"Button_Select/Label", "Select"}}},
      {"Pf_Ui_Portrait_GridItem", {{"Label_Name", "Knight of Dawn"}, {"Button_Select/Label", ""}}},
      {"Pf_Ui_Guide_Mission_Info_Popup",
       {{"Label_Title", "Beginner's guide"},
        {"Label_Desc", "Your team fights on its own. Defeat 10 monsters to earn your first gold."},
        {"Reward/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Guide_Mission_Reward_Popup", {{"Reward/Label_Count", "999.99AB"}}},
      // The first tab selected, as both screens open.
      {"Pf_Ui_Advice", {}, {"Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On"}},
      // The calendars, their longest day numbers and counts in the first cell.
      {"Pf_Ui_Attendance_Popup",
       {{"Label_Progress", "31/31"}, {"Grid/Cell_1/Label_Day", "31"}, {"Grid/Cell_1/Label_Count", "x999.99AB"}}},
      {"Pf_Ui_Attendance_Event_7D_New_Year_2019",
       {{"Label_Progress", "31/31"}, {"Grid/Cell_1/Label_Day", "31"}, {"Grid/Cell_1/Label_Count", "x999.99AB"}}},
      {"Pf_Ui_Attendance_Event_15D_New_User",
       {{"Label_Progress", "31/31"}, {"Grid/Cell_1/Label_Day", "31"}, {"Grid/Cell_1/Label_Count", "x999.99AB"}}},
      {"Pf_Ui_Attendance_Event_15D_Return_User",
       {{"Label_Progress", "31/31"}, {"Grid/Cell_1/Label_Day", "31"}, {"Grid/Cell_1/Label_Count", "x999.99AB"}}},
      // The stage screen's calendar icons, badges lit.
      {"Pf_Icon_Attendance", {}, {}, {"RedPoint"}},
      {"Pf_Icon_Attendance_New_User", {}, {}, {"RedPoint"}},
      {"Pf_Icon_Attendance_Return_User", {}, {}, {"RedPoint"}},
      {"Pf_Ui_Debug",
       {{"Label_Before", "MISSION_COMPLETE {\"INT_DATA_1\":5}\n \n"}, {"Label_After", "SUCCESS: 3 sections\n \n"}},
       {"Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On"}},
      // The shops: the first tab selected; a product with an item price and both counts.
      {"Pf_Ui_Normal_Shop", {}, {"Tabs/Tab_0/Off", "Tabs/Tab_1/On", "Tabs/Tab_2/On"}},
      {"Pf_Ui_Material_Shop", {}, {"Tabs/Tab_0/Off", "Tabs/Tab_1/On", "Tabs/Tab_2/On", "Tabs/Tab_3/On"}},
      {"Pf_Ui_Shop_GridItem_Small",
       {{"Label_Name", "Gold x999.99AB"},
        {"Ribbon/Label_Desc", "Best value of the week"},
        {"RestTime/Label_RestTime", "6d 23h"},
        {"Limit/Label_Count", "(99/99)"},
        {"InitCount/Label_Count", "(2/2)"},
        {"Chalice/Label_Count", "999.99AB"},
        {"Btn_Purchase/Purchase/Label_Count", "999.99AB"}},
       {"Badge_2", "Badge_3", "Btn_Purchase/Ads", "Btn_Purchase/Label_PassRest"}},
      // A running pass in place of the price.
      {"Pf_Ui_Shop_GridItem_Medium",
       {{"Label_Name", "Triple speed 30 days"},
        {"Ribbon/Label_Desc", "Three times the speed"},
        {"Btn_Purchase/Label_PassRest", "29d"}},
       {"Badge_1", "Badge_3", "RestTime", "Limit", "InitCount", "Chalice", "Btn_Purchase/Ads",
        "Btn_Purchase/Purchase"}},
      {"Pf_Ui_Shop", {}},
      // The package carousel: the first tab selected; its pages with every cell sold out.
      {"Pf_Ui_Event_Shop", {}, {"Tabs/Tab_0/Off", "Tabs/Tab_1/On", "Tabs/Tab_2/On", "Tabs/Tab_3/On"}},
      {"Pf_Ui_Shop_Event_Main", {}},
      {"Pf_Ui_Shop_Package_Point", {}, {"Off"}},
      {"Pf_Ui_Package_NormalPage",
       {{"Cell_1/Label_Name", "Gold x999.99AB"},
        {"Cell_1/Remain/Label_Remain", "(99/99)"},
        {"Cell_1/RestTime/Label_RestTime", "6d 23h 59m"},
        {"Cell_1/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Cell_2/Label_Name", "Gold x999.99AB"},
        {"Cell_2/Remain/Label_Remain", "(99/99)"},
        {"Cell_2/RestTime/Label_RestTime", "23h 59m 59s"},
        {"Cell_2/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Cell_3/Label_Name", "Gold x999.99AB"},
        {"Cell_3/Remain/Label_Remain", "(99/99)"},
        {"Cell_3/RestTime/Label_RestTime", "30d 23h 59m"},
        {"Cell_3/Btn_Buy/Price/Label_Price", "Unavailable"}},
       {},
       {"Cell_1/RestTime", "Cell_2/RestTime", "Cell_3/RestTime"}},
      {"Pf_Ui_Package_DailyPage",
       {{"Cell_1/Label_Name", "Gold x999.99AB"},
        {"Cell_1/Remain/Label_Remain", "(99/99)"},
        {"Cell_1/RestTime/Label_RestTime", "29d"},
        {"Cell_1/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Cell_2/Label_Name", "Gold x999.99AB"},
        {"Cell_2/Remain/Label_Remain", "(99/99)"},
        {"Cell_2/RestTime/Label_RestTime", "30d"},
        {"Cell_2/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Cell_3/Label_Name", "Gold x999.99AB"},
        {"Cell_3/Remain/Label_Remain", "(99/99)"},
        {"Cell_3/RestTime/Label_RestTime", "7d"},
        {"Cell_3/Btn_Buy/Price/Label_Price", "Unavailable"}},
       {},
       {"Cell_1/RestTime", "Cell_2/RestTime", "Cell_3/RestTime"}},
      {"Pf_Ui_Package_Main",
       {{"Slot_1/Label_Name", "Gold x999.99AB"},
        {"Slot_1/Remain/Label_Remain", "(99/99)"},
        {"Slot_1/RestTime/Label_RestTime", "6d 23h 59m"},
        {"Slot_1/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Slot_2/Label_Name", "Gold x999.99AB"},
        {"Slot_2/Remain/Label_Remain", "(99/99)"},
        {"Slot_2/RestTime/Label_RestTime", "23h 59m 59s"},
        {"Slot_2/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Slot_3/Label_Name", "Gold x999.99AB"},
        {"Slot_3/Remain/Label_Remain", "(99/99)"},
        {"Slot_3/RestTime/Label_RestTime", "30d 23h 59m"},
        {"Slot_3/Btn_Buy/Price/Label_Price", "Unavailable"}},
       {},
       {"Slot_1/RestTime", "Slot_2/RestTime", "Slot_3/RestTime", "Btn_NotToday/Check"}},
      {"Pf_Ui_Daily_Package_Main",
       {{"Slot_1/Label_Name", "Gold x999.99AB"},
        {"Slot_1/Remain/Label_Remain", "(99/99)"},
        {"Slot_1/RestTime/Label_RestTime", "29d"},
        {"Slot_1/Btn_Buy/Price/Label_Price", "Unavailable"},
        {"Slot_2/Label_Name", "Gold x999.99AB"},
        {"Slot_2/Remain/Label_Remain", "(99/99)"},
        {"Slot_2/RestTime/Label_RestTime", "30d"},
        {"Slot_2/Btn_Buy/Price/Label_Price", "Unavailable"}},
       {},
       {"Slot_1/RestTime", "Slot_2/RestTime", "Btn_NotToday/Check"}},
      {"Pf_Ui_Shop_Event_Page", {}},
      {"Pf_Ui_Shop_Event_White_Day_2018", {}},
      {"Pf_Ui_Shop_Popup",
       {{"Label_Name", "Gold x999.99AB"},
        {"Label_Desc", "A bag of gold worth many stages of battle, delivered at once."},
        {"Remain/Label_Remain", "99/99"},
        {"Btn_Buy/Price/Label_Count", "Watch a video"}},
       {"Consumer"}},
      {"Pf_Ui_Shop_Init_Popup",
       {{"Label_Name", "Gold x999.99AB"},
        {"Label_InitCount", "(2/2)"},
        {"Label_Before", "0"},
        {"Label_After", "99"},
        {"Btn_Init/Price/Label_Count", "999.99AB"}}},
      // The tower after floor 12 with the day's sequential starts used up: the reset shows.
      {"Pf_Ui_Wraith_Tower",
       {{"Left/Label_Floor", "Floor 12"},
        {"Right/Label_Buff", "Rachel's attack +30% on this floor"},
        {"Bottom/Price/Label_Count", "x1"},
        {"Bottom/Label_SequentialCount", "Sequential battles left: 0"}},
       {"Left/Detail", "Bottom/Btn_Sequential"}},
      {"Pf_Ui_Wraith_Tower_Reset_Popup", {{"Price/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Wraith_Tower_Stage", {}},
      {"Pf_Ui_Wraith_Tower_Pause_Popup", {}},
      // The tower team's slots empty but one, which shows its hero's level and enhance, with the
      // rules panel open.
      {"Pf_Ui_Wraith_Tower",
       {{"Left/Label_Floor", "Floor 1"},
        {"Right/Label_Buff", "Raul's defence +30% on this floor"},
        {"Bottom/Price/Label_Count", "x1"},
        {"Bottom/Label_SequentialCount", "Sequential battles left: 5"},
        {"Bottom/Team/Slot_0/Valid/Label_Level", "Lv.100"},
        {"Bottom/Team/Slot_0/Valid/Label_Enhance", "+15"}},
       {"Bottom/Btn_SequentialInit", "Bottom/Team/Slot_0/Invalid", "Bottom/Team/Slot_1/Valid",
        "Bottom/Team/Slot_2/Valid", "Bottom/Team/Slot_3/Valid", "Bottom/Team/Slot_4/Valid"},
       {"Left/Detail"}},
      {"Pf_Ui_Wraith_Tower_Mop_up_Result",
       {{"Label_Floor", "Floor 120"},
        {"Reward_1/Count", "999.99AB"},
        {"Reward_2/Count", "999.99AB"},
        {"Reward_3/Count", "999.99AB"},
        {"Reward_4/Count", "999.99AB"}}},
      // The ladder at stage 2, with the help open.
      {"Pf_Ui_Dragon_Lair",
       {{"Stages/Stage_1/On/Label_Number", "1"},
        {"Stages/Stage_1/Off/Label_Number", "1"},
        {"Stages/Stage_2/On/Label_Number", "2"},
        {"Stages/Stage_2/Off/Label_Number", "2"},
        {"Stages/Stage_3/On/Label_Number", "3"},
        {"Stages/Stage_3/Off/Label_Number", "3"}},
       {"Stages/Stage_1/Off", "Stages/Stage_1/Select", "Stages/Stage_2/On", "Stages/Stage_3/On",
        "Stages/Stage_3/Select"},
       {"Help"}},
      // A fresh ladder, a later stage's rewards previewed.
      {"Pf_Ui_Dragon_Lair",
       {{"Stages/Stage_1/On/Label_Number", "1"},
        {"Stages/Stage_1/Off/Label_Number", "1"},
        {"Stages/Stage_2/On/Label_Number", "2"},
        {"Stages/Stage_2/Off/Label_Number", "2"},
        {"Stages/Stage_3/On/Label_Number", "3"},
        {"Stages/Stage_3/Off/Label_Number", "3"},
        {"Anchors/Anchor_1/Preview/Reward_1/Count", "999.99AB"},
        {"Anchors/Anchor_1/Preview/Reward_2/Count", "999.99AB"},
        {"Anchors/Anchor_1/Preview/Reward_3/Count", "999.99AB"},
        {"Anchors/Anchor_1/Preview/Reward_4/Count", "999.99AB"}},
       {"Stages/Stage_1/On", "Stages/Stage_2/On", "Stages/Stage_2/Select", "Stages/Stage_3/On",
        "Stages/Stage_3/Select"},
       {"Anchors/Anchor_1/Preview"}},
      // The current stage: a full opponent, three heroes in the team.
      {"Pf_Ui_Dragon_Lair_Stage_Info_Popup",
       {{"Label_Title", "Stage 3"},
        {"Enemy/Label_UserInfo", "WWWWWWWWWWWW(Lv.999)"},
        {"Label_ValidCharacter", "99/99"},
        {"Rewards/Reward_1/Count", "999.99AB"},
        {"Rewards/Reward_2/Count", "999.99AB"},
        {"Rewards/Reward_3/Count", "999.99AB"},
        {"Rewards/Reward_4/Count", "999.99AB"},
        {"Enemy/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_0/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_1/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_2/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_3/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_3/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_4/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_4/Valid/Label_Enhance", "+15"},
        {"Team/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Team/Slot_0/Valid/Label_Enhance", "+15"},
        {"Team/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Team/Slot_1/Valid/Label_Enhance", "+15"},
        {"Team/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Team/Slot_2/Valid/Label_Enhance", "+15"}},
       {"Enemy/Slot_0/Invalid", "Enemy/Slot_1/Invalid", "Enemy/Slot_2/Invalid", "Enemy/Slot_3/Invalid",
        "Enemy/Slot_4/Invalid", "Team/Slot_0/Invalid", "Team/Slot_1/Invalid", "Team/Slot_2/Invalid",
        "Team/Slot_3/Valid", "Team/Slot_4/Valid"}},
      // A cleared stage and its beaten opponent.
      {"Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup",
       {{"Label_Title", "Stage 3"},
        {"Enemy/Label_UserInfo", "WWWWWWWWWWWW(Lv.999)"},
        {"Rewards/Reward_1/Count", "999.99AB"},
        {"Rewards/Reward_2/Count", "999.99AB"},
        {"Rewards/Reward_3/Count", "999.99AB"},
        {"Rewards/Reward_4/Count", "999.99AB"},
        {"Enemy/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_0/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_1/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_2/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_3/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_3/Valid/Label_Enhance", "+15"},
        {"Enemy/Slot_4/Valid/Label_Level", "Lv.9999"},
        {"Enemy/Slot_4/Valid/Label_Enhance", "+15"}},
       {"Enemy/Slot_0/Invalid", "Enemy/Slot_1/Invalid", "Enemy/Slot_2/Invalid", "Enemy/Slot_3/Invalid",
        "Enemy/Slot_4/Invalid"}},
      // The run's hero care: the list with its horn count, a wounded hero's entry and a fallen one's.
      {"Pf_Ui_Dragon_Lair_Character_Management_Popup", {{"Horn/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Dragon_Lair_Character_Management_GridItem",
       {{"Label_Level", "9999"}, {"Label_Reinforce", "+15"}},
       {"Revive"}},
      {"Pf_Ui_Dragon_Lair_Character_Management_GridItem",
       {{"Label_Level", "9999"}, {"Label_Reinforce", "+15"}},
       {"Recovery"}},
      {"Pf_Ui_Dragon_Lair_Recovery_Popup",
       {{"Label_Desc", "Heal this hero to full HP for 999999 gold."}, {"Stock/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Dragon_Lair_Revive_Popup",
       {{"Label_Desc", "Revive this fallen hero at full HP with 99 dragon horn."}, {"Stock/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Dragon_Lair_Return_Popup", {{"Stock/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup",
       {{"Reward/Label_Count", "999.99AB"}, {"Label_BuyCount", "99/99"}, {"Btn_Buy/Label_Cost", "999.99AB"}}},
      // The opponent re-roll: re-rolls left, then no re-roll left, then a candidate beside the opponent.
      {"Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup",
       {{"Label_Title", "Stage 3"},
        {"Prev/Label_UserName", "WWWWWWWWWWWW(Lv.999)"},
        {"Change/Btn_Change/Label_Count", "99/99"},
        {"Prev/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_0/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_1/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_2/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_3/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_3/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_4/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_4/Valid/Label_Enhance", "+15"}},
       {"Prev/Slot_0/Invalid", "Prev/Slot_1/Invalid", "Prev/Slot_2/Invalid", "Prev/Slot_3/Invalid",
        "Prev/Slot_4/Invalid", "Next/Slot_0/Valid", "Next/Slot_1/Valid", "Next/Slot_2/Valid", "Next/Slot_3/Valid",
        "Next/Slot_4/Valid", "Change/Btn_Reset"}},
      {"Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup",
       {{"Label_Title", "Stage 3"},
        {"Prev/Label_UserName", "WWWWWWWWWWWW(Lv.999)"},
        {"Change/Btn_Reset/Label_Count", "99/99"},
        {"Change/Btn_Reset/Label_Cost", "999.99AB"}},
       {"Change/Btn_Change", "Prev/Slot_0/Invalid", "Prev/Slot_1/Invalid", "Prev/Slot_2/Invalid", "Prev/Slot_3/Invalid",
        "Prev/Slot_4/Invalid", "Next/Slot_0/Valid", "Next/Slot_1/Valid", "Next/Slot_2/Valid", "Next/Slot_3/Valid",
        "Next/Slot_4/Valid"}},
      {"Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup",
       {{"Label_Title", "Stage 3"},
        {"Prev/Label_UserName", "WWWWWWWWWWWW(Lv.999)"},
        {"Next/Label_UserName", "WWWWWWWWWWWW(Lv.999)"},
        {"Prev/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_0/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_1/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_2/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_3/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_3/Valid/Label_Enhance", "+15"},
        {"Prev/Slot_4/Valid/Label_Level", "Lv.9999"},
        {"Prev/Slot_4/Valid/Label_Enhance", "+15"},
        {"Next/Slot_0/Valid/Label_Level", "Lv.9999"},
        {"Next/Slot_0/Valid/Label_Enhance", "+15"},
        {"Next/Slot_1/Valid/Label_Level", "Lv.9999"},
        {"Next/Slot_1/Valid/Label_Enhance", "+15"},
        {"Next/Slot_2/Valid/Label_Level", "Lv.9999"},
        {"Next/Slot_2/Valid/Label_Enhance", "+15"},
        {"Next/Slot_3/Valid/Label_Level", "Lv.9999"},
        {"Next/Slot_3/Valid/Label_Enhance", "+15"},
        {"Next/Slot_4/Valid/Label_Level", "Lv.9999"},
        {"Next/Slot_4/Valid/Label_Enhance", "+15"}},
       {"Prev/Slot_0/Invalid", "Prev/Slot_1/Invalid", "Prev/Slot_2/Invalid", "Prev/Slot_3/Invalid",
        "Prev/Slot_4/Invalid", "Next/Slot_0/Invalid", "Next/Slot_1/Invalid", "Next/Slot_2/Invalid",
        "Next/Slot_3/Invalid", "Next/Slot_4/Invalid", "Change"},
       {"Apply"}},
      // The first tab selected, as the screen opens; its rows are checked on their own.
      {"Pf_Ui_Mission", {}, {"Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On"}},
      {"Pf_Ui_Mission_Event_Soul_Stone_2019", {}},
      // A claimable row with a tip: one of the three states shows at a time.
      {"Pf_Ui_Mission_GridItem",
       {{"Label_Level", "Lv. 999"},
        {"Label_Title", "Defeat monsters"},
        {"Label_Desc", "Defeat 999.99AB monsters"},
        {"Progress/Label_Progress", "999.99AB / 999.99AB"},
        {"Reward/Label_Count", "999.99AB"}},
       {"IngObject", "CompleteObject"},
       {"Btn_Advice"}},
      {"Pf_Ui_Mission_GridItem", {{"Label_Level", "Lv. 5"}}, {"Btn_Received", "CompleteObject"}},
      {"Pf_Ui_Mission_GridItem", {{"Label_Level", "Lv. 5"}}, {"Btn_Received", "IngObject"}},
      // The contest screen on a running contest: one of the two countdowns and tab icons shows.
      {"Pf_Ui_Pve",
       {{"Tabs/Btn_Tab_0/Label", "Hunt"},
        {"Tabs/Btn_Tab_1/Label", "Gold"},
        {"Tabs/Btn_Tab_2/Label", "Gold"},
        {"Left/Label_Name", "Monster Hunt"},
        {"Left/Label_Desc", "Defeat the most monsters before the contest ends."},
        {"Left/Running/Label_Time", "Ends in 1461D 23H 59M 59S"},
        {"Left/Label_Rank", "Rank 999 (top 100%)"},
        {"Left/Label_Value", "999.99AB"}},
       {"Left/Calc", "Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_0/Icon_Calc",
        "Tabs/Btn_Tab_1/Icon_Calc", "Tabs/Btn_Tab_2/Icon_Calc"}},
      {"Pf_Ui_Pve_GridItem",
       {{"Label_Rank", "50"},
        {"Label_Level", "999"},
        {"Label_NickName", "Bo <color=#FFD95E> <Ace></color>"},
        {"Label_Score", "999.99AB"}}},
      {"Pf_Ui_Pve_Reward_Popup", {}},
      // The leaderboard on the stage board, the player's own place below the list.
      {"Pf_Ui_Ranking",
       {{"Btn_Weekly/Label_Season", "52 week"},
        {"Ranking_Grid/Myi_Ranking_CombatGrid/Label_Rank", "> 100"},
        {"Ranking_Grid/Myi_Ranking_CombatGrid/StageRanking/Label_Level", "999"},
        {"Ranking_Grid/Myi_Ranking_CombatGrid/StageRanking/Label_Name", "Hyacinth_Knight"},
        {"Ranking_Grid/Myi_Ranking_CombatGrid/StageRanking/Label_Score", "999999"}},
       {"Tabs/Btn_Stage/Off", "Tabs/Btn_Guild/On", "Tabs/Btn_Combat/On",
        "Ranking_Grid/Myi_Ranking_CombatGrid/StageRanking/Icon_Combat",
        "Ranking_Grid/Myi_Ranking_CombatGrid/Icon_Rank"},
       {"Ranking_Grid/Myi_Ranking_CombatGrid"}},
      {"Pf_Ui_Ranking_Combat_GridItem",
       {{"Label_Rank", "100"},
        {"StageRanking/Label_Level", "999"},
        {"StageRanking/Label_Name", "Hyacinth_Knight"},
        {"StageRanking/Label_Score", "999.99AB"}},
       {"StageRanking/Icon_Stage", "Icon_Rank"}},
      // A guild row: the same cell in its guild layout.
      {"Pf_Ui_Ranking_Combat_GridItem",
       {{"Label_Rank", "100"},
        {"GuildRanking/Label_GuildLevel", "99"},
        {"GuildRanking/Label_GuildName", "Night Owls Forever"},
        {"GuildRanking/Label_GuildMaster", "Hyacinth_Knight"}},
       {"StageRanking", "Icon_Rank"},
       {"GuildRanking"}},
      {"Pf_Ui_Ranking_Weekly_GridItem", {{"Label_Weekly", "52 week"}}},
      {"Pf_Ui_Ranking_Stage_GridItem",
       {{"Label_Rank", "100"}, {"Label_Level", "999"}, {"Label_Name", "Hyacinth_Knight"}, {"Label_Score", "999999"}},
       {"Icon_Rank"}},
      // The arena screen waiting for the next fight, then its view in each of the loop's states.
      {"Pf_Ui_Pvp",
       {{"LeftInfo/Panel/Label_LeagueName", "Bronze League"},
        {"LeftInfo/Panel/Label_WeeklyRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"LeftInfo/Panel/Label_Score", "99999"},
        {"LeftInfo/Panel/Label_RankPer", "100%"},
        {"LeftInfo/View/Stage_Wait/Wait/Label_Time", "Season 999 ends in 6D 23H 59M 59S"},
        {"Bottom/Team/Slot_0/Valid/Label_Level", "999"},
        {"Bottom/Team/Slot_0/Valid/Label_Enhance", "+99"},
        {"Bottom/Btn_Start/Label_Ticket", "x1"}},
       {"LeftInfo/View/Stage_Start", "LeftInfo/View/Stage_Main", "LeftInfo/View/Stage_Result",
        "LeftInfo/View/Stage_Wait/Finish", "Bottom/Team/Slot_0/Invalid"}},
      {"Pf_Ui_Pvp",
       {{"LeftInfo/Panel/Label_LeagueName", "Bronze League"},
        {"LeftInfo/Panel/Label_WeeklyRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"LeftInfo/Panel/Label_Score", "99999"},
        {"LeftInfo/Panel/Label_RankPer", "100%"},
        {"LeftInfo/View/Stage_Start/Self/Label_Level", "999"},
        {"LeftInfo/View/Stage_Start/Self/Label_NickName", "Hyacinth Owl"},
        {"LeftInfo/View/Stage_Start/Self/Label_Rank", "9999 place"},
        {"LeftInfo/View/Stage_Start/Self/Slots/Slot_0/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Self/Slots/Slot_1/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Self/Slots/Slot_2/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Self/Slots/Slot_3/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Self/Slots/Slot_4/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Target/Label_Level", "999"},
        {"LeftInfo/View/Stage_Start/Target/Label_NickName", "Hyacinth Owl"},
        {"LeftInfo/View/Stage_Start/Target/Label_Rank", "9999 place"},
        {"LeftInfo/View/Stage_Start/Target/Slots/Slot_0/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Target/Slots/Slot_1/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Target/Slots/Slot_2/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Target/Slots/Slot_3/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Start/Target/Slots/Slot_4/Valid/Label_Level", "1"}},
       {"LeftInfo/View/Stage_Wait", "LeftInfo/View/Stage_Main", "LeftInfo/View/Stage_Result",
        "LeftInfo/View/Stage_Start/Self/Slots/Slot_0/Invalid", "LeftInfo/View/Stage_Start/Self/Slots/Slot_1/Invalid",
        "LeftInfo/View/Stage_Start/Self/Slots/Slot_2/Invalid", "LeftInfo/View/Stage_Start/Self/Slots/Slot_3/Invalid",
        "LeftInfo/View/Stage_Start/Self/Slots/Slot_4/Invalid", "LeftInfo/View/Stage_Start/Target/Slots/Slot_0/Invalid",
        "LeftInfo/View/Stage_Start/Target/Slots/Slot_1/Invalid",
        "LeftInfo/View/Stage_Start/Target/Slots/Slot_2/Invalid",
        "LeftInfo/View/Stage_Start/Target/Slots/Slot_3/Invalid",
        "LeftInfo/View/Stage_Start/Target/Slots/Slot_4/Invalid"}},
      {"Pf_Ui_Pvp",
       {{"LeftInfo/Panel/Label_LeagueName", "Bronze League"},
        {"LeftInfo/Panel/Label_WeeklyRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"LeftInfo/Panel/Label_Score", "99999"},
        {"LeftInfo/Panel/Label_RankPer", "100%"},
        {"LeftInfo/View/Stage_Main/Self/Label_Level", "999"},
        {"LeftInfo/View/Stage_Main/Self/Label_NickName", "Hyacinth Owl"},
        {"LeftInfo/View/Stage_Main/Self/Slots/Slot_0/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Self/Slots/Slot_1/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Self/Slots/Slot_2/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Self/Slots/Slot_3/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Self/Slots/Slot_4/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Enemy/Label_Level", "999"},
        {"LeftInfo/View/Stage_Main/Enemy/Label_NickName", "Hyacinth Owl"},
        {"LeftInfo/View/Stage_Main/Enemy/Slots/Slot_0/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Enemy/Slots/Slot_1/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Enemy/Slots/Slot_2/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Enemy/Slots/Slot_3/Valid/Label_Level", "1"},
        {"LeftInfo/View/Stage_Main/Enemy/Slots/Slot_4/Valid/Label_Level", "1"}},
       {"LeftInfo/View/Stage_Wait", "LeftInfo/View/Stage_Start", "LeftInfo/View/Stage_Result",
        "LeftInfo/View/Stage_Main/Enemy/Slots/Slot_0/Invalid", "LeftInfo/View/Stage_Main/Enemy/Slots/Slot_1/Invalid",
        "LeftInfo/View/Stage_Main/Enemy/Slots/Slot_2/Invalid", "LeftInfo/View/Stage_Main/Enemy/Slots/Slot_3/Invalid",
        "LeftInfo/View/Stage_Main/Enemy/Slots/Slot_4/Invalid", "LeftInfo/View/Stage_Main/Self/Slots/Slot_0/Invalid",
        "LeftInfo/View/Stage_Main/Self/Slots/Slot_1/Invalid", "LeftInfo/View/Stage_Main/Self/Slots/Slot_2/Invalid",
        "LeftInfo/View/Stage_Main/Self/Slots/Slot_3/Invalid", "LeftInfo/View/Stage_Main/Self/Slots/Slot_4/Invalid"}},
      {"Pf_Ui_Pvp",
       {{"LeftInfo/Panel/Label_LeagueName", "Bronze League"},
        {"LeftInfo/Panel/Label_WeeklyRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"LeftInfo/Panel/Label_Score", "99999"},
        {"LeftInfo/Panel/Label_RankPer", "100%"},
        {"LeftInfo/View/Stage_Result/Label_Level", "999"},
        {"LeftInfo/View/Stage_Result/Label_NickName", "Hyacinth Owl"},
        {"LeftInfo/View/Stage_Result/Label_Ranking", "9999"},
        {"LeftInfo/View/Stage_Result/Label_RankingChange", "<color=#00FF00> (+999)</color>"},
        {"LeftInfo/View/Stage_Result/Label_Score", "99999 <color=#00FF00> (+20)</color>"},
        {"LeftInfo/View/Stage_Result/Rewards/Reward_0/Label_Count", "999.99AB"},
        {"LeftInfo/View/Stage_Result/Rewards/Reward_1/Label_Count", "1,500"},
        {"LeftInfo/View/Stage_Result/Rewards/Reward_2/Label_Count", "20"}},
       {"LeftInfo/View/Stage_Wait", "LeftInfo/View/Stage_Start", "LeftInfo/View/Stage_Main",
        "LeftInfo/View/Stage_Result/Results/Result_0", "LeftInfo/View/Stage_Result/Results/Result_1",
        "LeftInfo/View/Stage_Result/Arrows/Arrow_0", "LeftInfo/View/Stage_Result/Arrows/Arrow_1"}},
      {"Pf_Ui_Pvp_Ranking_GridItem",
       {{"Label_Rank", "100"},
        {"Label_Level", "999"},
        {"Label_NickName", "Hyacinth <color=#FFD95E> <Owls></color>"},
        {"Label_Score", "99999"}},
       {"Icon_Rank", "Change/Change_1", "Change/Change_2"}},
      // The enlarged view during a fight.
      {"Pf_Ui_Pvp_Blow_Up",
       {{"Panel/Panel/Label_LeagueName", "Bronze League"},
        {"Panel/Panel/Label_WeeklyRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"Panel/Panel/Label_Score", "99999"},
        {"Panel/Panel/Label_RankPer", "100%"},
        {"Panel/View/Stage_Main/Self/Label_Level", "999"},
        {"Panel/View/Stage_Main/Self/Label_NickName", "Hyacinth Owl"},
        {"Panel/View/Stage_Main/Self/Slots/Slot_0/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Self/Slots/Slot_1/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Self/Slots/Slot_2/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Self/Slots/Slot_3/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Self/Slots/Slot_4/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Enemy/Label_Level", "999"},
        {"Panel/View/Stage_Main/Enemy/Label_NickName", "Hyacinth Owl"},
        {"Panel/View/Stage_Main/Enemy/Slots/Slot_0/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Enemy/Slots/Slot_1/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Enemy/Slots/Slot_2/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Enemy/Slots/Slot_3/Valid/Label_Level", "1"},
        {"Panel/View/Stage_Main/Enemy/Slots/Slot_4/Valid/Label_Level", "1"}},
       {"Panel/View/Stage_Wait", "Panel/View/Stage_Start", "Panel/View/Stage_Result",
        "Panel/View/Stage_Main/Enemy/Slots/Slot_0/Invalid", "Panel/View/Stage_Main/Enemy/Slots/Slot_1/Invalid",
        "Panel/View/Stage_Main/Enemy/Slots/Slot_2/Invalid", "Panel/View/Stage_Main/Enemy/Slots/Slot_3/Invalid",
        "Panel/View/Stage_Main/Enemy/Slots/Slot_4/Invalid", "Panel/View/Stage_Main/Self/Slots/Slot_0/Invalid",
        "Panel/View/Stage_Main/Self/Slots/Slot_1/Invalid", "Panel/View/Stage_Main/Self/Slots/Slot_2/Invalid",
        "Panel/View/Stage_Main/Self/Slots/Slot_3/Invalid", "Panel/View/Stage_Main/Self/Slots/Slot_4/Invalid"}},
      // A member's profile on its first tab, as an officer sees it.
      {"Pf_Ui_Guild_Account_Info_Popup",
       {{"Label_Title", "Hyacinth"},
        {"LeftAccountInfo/Label_NickName", "Hyacinth"},
        {"LeftAccountInfo/Label_GuildName", "Night Owls"},
        {"LeftAccountInfo/Label_Level", "123"},
        {"Page_Normal/Cell_0/Label_Name", "Best stage"},
        {"Page_Normal/Cell_0/Label_Value", "12345"},
        {"Page_Normal/Cell_4/Label_Value", "999d 23h 59m 59s"},
        {"Page_Normal/Cell_5/Label_Value", "2026-12-28 21:05"},
        {"Page_Normal/Connect/Label_Name", "Last seen"},
        {"Page_Normal/Connect/Label_Value", "Online now"}},
       {"Page_Character", "Page_Contents", "RequestMode", "Btn_Tab_0/Off", "Btn_Tab_1/On", "Btn_Tab_2/On"}},
      // The combat tab of a join request.
      {"Pf_Ui_Guild_Account_Info_Popup",
       {{"Page_Character/TotalCombat/Label_Value", "999.99AB"},
        {"Page_Character/Cell_0/Label_Name", "Team attack"},
        {"Page_Character/Cell_0/Label_Value", "12.5%"}},
       {"Page_Normal", "Page_Contents", "MemberMode", "Btn_Tab_1/Off", "Btn_Tab_0/On", "Btn_Tab_2/On"}},
      // A guild that needs approval, for a player without a guild.
      {"Pf_Ui_Guild_Info_Popup",
       {{"Label_Name", "Night Owls"},
        {"Label_Level", "Lv. 20"},
        {"Label_MemberCount", "30/30"},
        {"Label_Condition", "Lv. 100/Approval needed"},
        {"Label_Master", "Master: Hyacinth"},
        {"Label_GuildPoint", "123456"},
        {"Notice/Label_Notice", "Raid every evening at nine. Be kind, give weapons, attend daily."}},
       {"Btn_JoinCancel"}},
      {"Pf_Ui_Guild_Member_List_Popup", {{"Label_MemberCount", "30/30"}}},
      {"Pf_Ui_Guild_Info_Member_GridItem",
       {{"Label_AccountLevel", "999"},
        {"Label_NickName", "Hyacinth of the Night"},
        {"Label_Status", "Sub-master"},
        {"Label_Honor", "123456"}}},
      // The guild home on each of its pages, and its rows.
      {"Pf_Ui_Guild_Subscription_After",
       {{"LeftInfo/Label_Level", "Lv. 20"},
        {"LeftInfo/Label_Name", "WWWWWWWWWWWWWWWW"},
        {"LeftInfo/Label_Exp", "(1234567/9999999 G Exp)"},
        {"LeftInfo/Label_Master", "Hyacinth of the Night"},
        {"LeftInfo/Label_Member", "30/30"},
        {"LeftInfo/Label_Point", "1234567"}},
       {"Page_Notice", "Page_Request"},
       {"Btn_Tab_0/On", "Btn_Tab_1/Off", "Btn_Tab_2/Off"}},
      {"Pf_Ui_Guild_Subscription_After",
       {{"Page_Notice/Label_Notice", "Raid every evening at nine. Be kind, give weapons, attend daily."}},
       {"Page_Member", "Page_Request"},
       {"Btn_Tab_0/Off", "Btn_Tab_1/On", "Btn_Tab_2/Off"}},
      {"Pf_Ui_Guild_Subscription_After",
       {},
       {"Page_Member", "Page_Notice"},
       {"Btn_Tab_0/Off", "Btn_Tab_1/Off", "Btn_Tab_2/On", "Btn_Tab_2/RedPoint_GuildRequest/Image_RedPoint",
        "Buttons/Btn_Attend/RedPoint_GuildAttend/Image_RedPoint",
        "Buttons/Btn_GuildWeapon/RedPoint_GuildWeapon/Image_RedPoint"}},
      {"Pf_Ui_Guild_Management_Member_GridItem",
       {{"Label_Level", "999"},
        {"Label_Name", "Hyacinth of the Night"},
        {"Label_Rank", "Sub-master"},
        {"Label_Point", "123456"}},
       {},
       {"Request_On", "Raid_Complete", "Attend_Complete_0", "Attend_InComplete_1", "Attend_InComplete_2"}},
      {"Pf_Ui_Guild_Management_Request_GridItem",
       {{"Label_Level", "999"}, {"Label_Name", "Hyacinth of the Night"}, {"Label_RemainTime", "23 h 59 m 59 s"}}},
      {"Pf_Ui_Guild_Management_History_GridItem",
       {{"Label_Message", "Hyacinth of the Night changed the rank of Sunflower to Sub-master."},
        {"Label_Time", "12/31 PM 11:59"}}},
      // A master's management menu, and the popups it opens.
      {"Pf_Ui_Guild_Management_Popup", {{"Label_Level", "Lv. 20"}, {"Label_Name", "WWWWWWWWWWWWWWWW"}}},
      {"Pf_Ui_Guild_Limit_Change_Popup", {}, {}, {"Toggle_Confirm/Checkmark"}},
      {"Pf_Ui_Guild_Leader_Select_Popup", {}},
      {"Pf_Ui_Guild_Leader_Select_GridItem",
       {{"Label_AccountLevel", "999"},
        {"Label_Status", "Sub-master"},
        {"Label_NickName", "Hyacinth of the Night"},
        {"Label_GuildPoint", "123456"}}},
      {"Pf_Ui_Guild_Rank_Change_Popup",
       {{"Label_Desc", "Choose the new rank of Hyacinth of the Night."},
        {"Current/Label_Status", "Senior"},
        {"Current/Label_Desc", "A trusted member of the guild."},
        {"Select/Label_Status", "Sub-master"},
        {"Select/Label_Desc", "Accepts members and changes the emblem and the join rule."}}},
      {"Pf_Ui_Guild_Notice_Change_Popup", {}},
      {"Pf_Ui_Guild_Leave_Ok_Popup", {}},
      {"Pf_Ui_Guild_Break_Up_Ok_Popup", {}},
      // The player's own chests, then a row of each kind.
      {"Pf_Ui_Guild_Weapon_Popup",
       {{"RequestPage/Label_OpenCount", "3/3"}, {"RequestPage/Label_RefreshTime", "9m 59s"}},
       {"SupportPage", "Btn_Tab_0/Off", "Btn_Tab_1/On"}},
      {"Pf_Ui_Guild_Weapon_Popup",
       {{"SupportPage/Label_TouchCount", "10/10"}, {"SupportPage/Label_SupportTime", "Free support"}},
       {"RequestPage", "Btn_Tab_1/Off", "Btn_Tab_0/On"},
       {"SupportPage"}},
      {"Pf_Ui_Guild_Weapon_GridItem",
       {{"Label_ItemName", "Rachel's Blade II"},
        {"Label_ItemType", "Rachel's weapon"},
        {"NickName/Label_Owner", "Hyacinth of the Night"},
        {"NickName/Label_Supporter", "WWWWWWWWWWWW"},
        {"Label_Time", "23h 59m 59s"}},
       {"Btn_Select", "Btn_Receive", "Btn_Wait"}},
      {"Pf_Ui_Guild_Weapon_GridItem",
       {{"Label_ItemName", "Rachel's Blade II"}, {"Label_Time", "9m 59s"}},
       {"NickName", "Btn_Support", "Btn_Receive", "Btn_Wait"}},
      {"Pf_Ui_Guild_Weapon_Refresh_Popup", {{"Label_RefreshCount", "2/2"}, {"Btn_Refresh/Label_Cost", "50"}}},
      {"Pf_Ui_Guild_Weapon_Reward_Popup",
       {{"Label_Title", "Weapon chest made"}, {"Label_Desc", "Open it with your supporter once its time is over."}}},
      {"Pf_Ui_Guild_Weapon_List_Popup", {}},
      {"Pf_Ui_Guild_Attendance_Popup",
       {{"Attend_0/Label_Time", "00:00 ~ 00:00"},
        {"Attend_1/Label_Time", "12:00 ~ 14:00"},
        {"Attend_2/Label_Time", "18:00 ~ 23:59"},
        {"Attend_2/Cost/Label_Count", "50"}},
       {"Attend_0/InComplete", "Attend_1/Complete", "Attend_2/Complete"}},
      {"Pf_Ui_Guild_Attendance_Reward_Popup", {}},
      // The benefits of the top level, then with the level picker open over them.
      {"Pf_Ui_Guild_Level_Benefit_Popup",
       {{"Label_Title", "Guild Level Benefits"}, {"Btn_Level/Label_Level", "Lv.20"}}},
      {"Pf_Ui_Guild_Level_Benefit_Popup", {{"Btn_Level/Label_Level", "Lv.20"}}, {}, {"Scroll_Level"}},
      {"Pf_Ui_Guild_Level_Scroll_GridItem", {{"Label_Level", "Lv.20"}}},
      {"Pf_Ui_Guild_Level_Benefit_GridItem", {{"Label_Text", "Help with 999 weapon chests a day"}}},
      // The chat on its world tab, on its guild tab without a guild, with a sender's details and
      // with the black list over it.
      {"Pf_Ui_Chat", {}, {"Btn_Tab_World/Off", "Btn_Tab_Guild/On"}},
      {"Pf_Ui_Chat", {}, {"Btn_Tab_World/On", "Btn_Tab_Guild/Off"}, {"GuildNotice"}},
      {"Pf_Ui_Chat",
       {{"DetailInfo/Label_NickName", "WWWWWWWWWWWW"}},
       {"Btn_Tab_World/Off", "Btn_Tab_Guild/On"},
       {"DetailInfo"}},
      {"Pf_Ui_Chat", {}, {"Btn_Tab_World/Off", "Btn_Tab_Guild/On"}, {"BlackList"}},
      // A line of the player's, of the police and of another player.
      {"Pf_Ui_Chat_GridItem",
       {{"Self/Label_Sender", "WWWWWWWWWWWW <Ace>"},
        {"Self/Label_Time", "PM 12:59"},
        {"Self/Bubble/Label_Message", "Hello everyone"}},
       {"Police", "Other"}},
      {"Pf_Ui_Chat_GridItem",
       {{"Police/Label_Sender", "Game Guard"},
        {"Police/Label_Time", "AM 09:41"},
        {"Police/Bubble/Label_Message", "Troll is blocked"}},
       {"Self", "Other"}},
      {"Pf_Ui_Chat_GridItem",
       {{"Other/Label_Sender", "WWWWWWWWWWWW <Ace>"},
        {"Other/Label_Time", "PM 12:59"},
        {"Other/Bubble/Label_Message", "Hello everyone"}},
       {"Self", "Police"}},
      {"Pf_Ui_BlackList_GridItem", {{"Label_NickName", "WWWWWWWWWWWW"}}},
      // The frame tab selected.
      {"Pf_Ui_Guild_Emblem_Change_Popup", {}, {"Btn_Tab_0/Off", "Btn_Tab_1/On", "Btn_Tab_2/On"}},
      {"Pf_Ui_Guild_Emblem_GridItem", {}, {"Image_Color"}, {"Select"}},
      {"Pf_Ui_Guild_Emblem_Change_Ok_Popup",
       {{"Label_Title", "Guild Emblem"},
        {"Label_Text", "Change the emblem of your guild for 100 cash."},
        {"Btn_Change/Label", "Change"}}},
      // The guild list on its recommend tab with the re-join wait, then on its make tab.
      {"Pf_Ui_Guild",
       {{"RecommendPage/LastWithdrawTimeLabel", "You can join a guild again in 23h 59m 59s."}},
       {"MakePage", "Btn_Tab_Recommend/Off", "Btn_Tab_Make/On"}},
      {"Pf_Ui_Guild",
       {{"MakePage/Cost/CostLabel", "1000"}},
       {"RecommendPage", "Btn_Tab_Recommend/On", "Btn_Tab_Make/Off"},
       {"MakePage/JoinConditionToggle/Checkmark"}},
      {"Pf_Ui_Guild_Research_Popup", {}},
      {"Pf_Ui_Guild_Recommend_GridItem",
       {{"LevelLabel", "Lv. 20"},
        {"NameLabel", "WWWWWWWWWWWWWWWW"},
        {"MemberCountLabel", "30/30"},
        {"ConditionLabel", "Lv. 100/Approval needed"}}},
      {"Pf_Icon_Event_Mission", {}},
      // Team 2 fights; team 1 is full, the others hold two heroes.
      {"Pf_Ui_Campaign_Team",
       {{"Teams/Team_1/Label_TeamNumber", "1"},
        {"Teams/Team_1/Label_Count", "6/6"},
        {"Teams/Team_1/Slot_1/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_1/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_2/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_2/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_3/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_3/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_4/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_4/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_5/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_5/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_6/Valid/Label_Level", "1250"},
        {"Teams/Team_1/Slot_6/Valid/Label_Enhance", "+15"},
        {"Teams/Team_1/Slot_DarkMage/Valid/Label_Level", "999"},
        {"Teams/Team_1/Slot_DarkMage/Valid/Label_Enhance", "+15"},
        {"Teams/Team_2/Label_TeamNumber", "2"},
        {"Teams/Team_2/Label_Count", "2/6"},
        {"Teams/Team_2/Slot_1/Valid/Label_Level", "1250"},
        {"Teams/Team_2/Slot_1/Valid/Label_Enhance", "+15"},
        {"Teams/Team_2/Slot_2/Valid/Label_Level", "1250"},
        {"Teams/Team_2/Slot_2/Valid/Label_Enhance", "+15"},
        {"Teams/Team_2/Slot_DarkMage/Valid/Label_Level", "999"},
        {"Teams/Team_2/Slot_DarkMage/Valid/Label_Enhance", "+15"},
        {"Teams/Team_3/Label_TeamNumber", "3"},
        {"Teams/Team_3/Label_Count", "2/6"},
        {"Teams/Team_3/Slot_1/Valid/Label_Level", "1250"},
        {"Teams/Team_3/Slot_1/Valid/Label_Enhance", "+15"},
        {"Teams/Team_3/Slot_2/Valid/Label_Level", "1250"},
        {"Teams/Team_3/Slot_2/Valid/Label_Enhance", "+15"},
        {"Teams/Team_3/Slot_DarkMage/Valid/Label_Level", "999"},
        {"Teams/Team_3/Slot_DarkMage/Valid/Label_Enhance", "+15"}},
       {"Teams/Team_1/Slot_1/Invalid",     "Teams/Team_1/Slot_1/Valid/HPBar", "Teams/Team_1/Slot_2/Invalid",
        "Teams/Team_1/Slot_2/Valid/HPBar", "Teams/Team_1/Slot_3/Invalid",     "Teams/Team_1/Slot_3/Valid/HPBar",
        "Teams/Team_1/Slot_4/Invalid",     "Teams/Team_1/Slot_4/Valid/HPBar", "Teams/Team_1/Slot_5/Invalid",
        "Teams/Team_1/Slot_5/Valid/HPBar", "Teams/Team_1/Slot_6/Invalid",     "Teams/Team_1/Slot_6/Valid/HPBar",
        "Teams/Team_1/Selected",           "Teams/Team_2/Slot_1/Invalid",     "Teams/Team_2/Slot_1/Valid/HPBar",
        "Teams/Team_2/Slot_2/Invalid",     "Teams/Team_2/Slot_2/Valid/HPBar", "Teams/Team_2/Slot_3/Valid",
        "Teams/Team_2/Slot_4/Valid",       "Teams/Team_2/Slot_5/Valid",       "Teams/Team_2/Slot_6/Valid",
        "Teams/Team_3/Slot_1/Invalid",     "Teams/Team_3/Slot_1/Valid/HPBar", "Teams/Team_3/Slot_2/Invalid",
        "Teams/Team_3/Slot_2/Valid/HPBar", "Teams/Team_3/Slot_3/Valid",       "Teams/Team_3/Slot_4/Valid",
        "Teams/Team_3/Slot_5/Valid",       "Teams/Team_3/Slot_6/Valid",       "Teams/Team_3/Selected"}},
      {"Pf_Ui_Preset_name_Change_Popup", {}},
      {"Pf_Ui_Character_Get",
       {{"Label_NickName", "The Blade of Dawn"},
        {"Label_Name", "Rachel"},
        {"Label_Desc_1", "A swordswoman who never retreats."},
        {"Label_Desc_2", "Strikes twice at the front line."}}},
      // An owned hero selected, the first tab shown.
      {"Pf_Ui_Equipment",
       {{"Dropdown_Preset/Label", "PRESET_10"},
        {"Cells_In/Cell_1/Label_Level", "1250"},
        {"Cells_In/Cell_1/Label_Enhance", "+15"},
        {"Cells_In/Cell_2/Label_Level", "1250"},
        {"Cells_In/Cell_2/Label_Enhance", "+15"},
        {"Cells_In/Cell_3/Label_Level", "1250"},
        {"Cells_In/Cell_3/Label_Enhance", "+15"},
        {"Cells_In/Cell_4/Label_Level", "1250"},
        {"Cells_In/Cell_4/Label_Enhance", "+15"},
        {"Cells_In/Cell_5/Label_Level", "1250"},
        {"Cells_In/Cell_5/Label_Enhance", "+15"},
        {"Cells_In/Cell_6/Label_Level", "1250"},
        {"Cells_In/Cell_6/Label_Enhance", "+15"},
        {"Cells_In/Cell_7/Label_Level", "1250"},
        {"Cells_In/Cell_7/Label_Enhance", "+15"},
        {"Cells_In/Cell_8/Label_Level", "1250"},
        {"Cells_In/Cell_8/Label_Enhance", "+15"},
        {"Cells_In/Cell_9/Label_Level", "1250"},
        {"Cells_In/Cell_9/Label_Enhance", "+15"},
        {"Cells_In/Cell_10/Label_Level", "1250"},
        {"Cells_In/Cell_10/Label_Enhance", "+15"},
        {"Cells_In/Cell_11/Label_Level", "1250"},
        {"Cells_In/Cell_11/Label_Enhance", "+15"},
        {"Cells_In/Cell_12/Label_Level", "1250"},
        {"Cells_In/Cell_12/Label_Enhance", "+15"},
        {"Cells_In/Cell_13/Label_Level", "1250"},
        {"Cells_In/Cell_13/Label_Enhance", "+15"},
        {"Have/Info/Label_Name", "Rachel"},
        {"Have/Info/Label_Level", "1250"},
        {"Have/Info/Label_BonusLevel", "(+15)"},
        {"Have/Info/Label_Rank", "SSS"},
        {"Have/Info/Label_Enhance", "+15"},
        {"Have/Info/Label_Combat", "999.99AB"},
        {"Pages/Page_Character/Enhance/Label_Enhance", "15"},
        {"Pages/Page_Character/Enhance/Label_Count", "999.99AB"},
        {"Pages/Page_Character/Enhance/Btn_Enhance/Label", "Not enough materials."},
        {"Pages/Page_Character/Enhance/Scale/Label_0", "10"},
        {"Pages/Page_Character/Enhance/Scale/Label_10", "20"},
        {"Pages/Page_Character/RankUp/Label_Rank", "SSS"},
        {"Pages/Page_Character/RankUp/Label_NextRank", "MAX"},
        {"Pages/Page_Character/RankUp/Scale/Label_6", "SSS"},
        {"Pages/Page_Character/RankUp/Label_Owned", "999.99AB"},
        {"Pages/Page_Character/RankUp/Label_Count", "999.99AB"},
        {"Pages/Page_Character/RankUp/Btn_RankUp/Label", "20 enhance needed"},
        {"Pages/Page_Character/Stat/Row_0/Label_Name", "Critical damage"},
        {"Pages/Page_Character/Stat/Row_0/Label_Current", "999.99AB %"},
        {"Pages/Page_Character/Stat/Row_0/Label_Next", "999.99AB %"}},
       {"NotHave", "Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_3/On",
        "Tabs/Btn_Tab_4/On", "Tabs/Btn_Tab_5/On", "Pages/Page_Weapon", "Pages/Page_SoulStone"}},
      // The weapon tab with the player's dark-stone stocks.
      {"Pf_Ui_Equipment",
       {{"Pages/Page_Weapon/Label_EnhanceDarkStone", "999.99AB"}, {"Pages/Page_Weapon/Label_DarkStone", "999.99AB"}},
       {"NotHave", "Tabs/Btn_Tab_0/On", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_3/Off",
        "Tabs/Btn_Tab_4/On", "Tabs/Btn_Tab_5/On", "Pages/Page_Character", "Pages/Page_SoulStone"}},
      // The soul stone tab with an owned stone's detail panel open at the top of its rank.
      {"Pf_Ui_Equipment",
       {{"Pages/Page_SoulStone/Cells/Cell_0/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Cells/Cell_1/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Cells/Cell_2/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Cells/Cell_3/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Cells/Cell_4/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Cells/Cell_5/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_0", "90"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_1", "91"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_2", "92"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_3", "93"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_4", "94"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_5", "95"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_6", "96"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_7", "97"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_8", "98"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_9", "99"},
        {"Pages/Page_SoulStone/Detail/Marks/Label_10", "100"},
        {"Pages/Page_SoulStone/Detail/Cell/Label_Enhance", "+20"},
        {"Pages/Page_SoulStone/Detail/Label_StoneName", "Soul of the Morning Star"},
        {"Pages/Page_SoulStone/Detail/Label_Kind", "Rachel's soul stone"},
        {"Pages/Page_SoulStone/Detail/StoneStat/Label_Name", "Critical damage"},
        {"Pages/Page_SoulStone/Detail/StoneStat/Label_Current", "999.99AB %"},
        {"Pages/Page_SoulStone/Detail/StoneStat/Label_Next", "999.99AB %"},
        {"Pages/Page_SoulStone/Detail/Label_RequireCount", "999.99AB/999.99AB"},
        {"Pages/Page_SoulStone/Detail/Label_RebirthStoneCount", "999.99AB"},
        {"Pages/Page_SoulStone/Detail/Btn_Enhance/Label", "Not enough materials."},
        {"Pages/Page_SoulStone/Detail/Btn_RankUp/Label", "Rank up"}},
       {"NotHave",
        "Tabs/Btn_Tab_0/On",
        "Tabs/Btn_Tab_1/On",
        "Tabs/Btn_Tab_2/Off",
        "Tabs/Btn_Tab_3/On",
        "Tabs/Btn_Tab_4/On",
        "Tabs/Btn_Tab_5/On",
        "Pages/Page_Character",
        "Pages/Page_Weapon",
        "Pages/Page_SoulStone/Cells/Cell_0/Lock",
        "Pages/Page_SoulStone/Cells/Cell_0/OpenPossible",
        "Pages/Page_SoulStone/Cells/Cell_1/Lock",
        "Pages/Page_SoulStone/Cells/Cell_1/OpenPossible",
        "Pages/Page_SoulStone/Cells/Cell_2/Lock",
        "Pages/Page_SoulStone/Cells/Cell_2/OpenPossible",
        "Pages/Page_SoulStone/Cells/Cell_3/Lock",
        "Pages/Page_SoulStone/Cells/Cell_3/OpenPossible",
        "Pages/Page_SoulStone/Cells/Cell_4/Lock",
        "Pages/Page_SoulStone/Cells/Cell_4/OpenPossible",
        "Pages/Page_SoulStone/Cells/Cell_5/Lock",
        "Pages/Page_SoulStone/Cells/Cell_5/OpenPossible",
        "Pages/Page_SoulStone/Detail/Cell/Lock",
        "Pages/Page_SoulStone/Detail/Cell/OpenPossible"},
       {"Pages/Page_SoulStone/Detail"}},
      // A stone ready for its rank-up.
      {"Pf_Ui_Soul_Stone_Evolution_Popup",
       {{"HaveStat_0/Label_Name", "Critical damage"},
        {"HaveStat_0/Label_Current", "999.99AB %"},
        {"HaveStat_0/Label_Next", "999.99AB %"},
        {"CurrentEnhanceLabel", "+100"},
        {"NextEnhanceLabel", "+100"},
        {"CurrentMaxEnhanceLabel", "100"},
        {"NextMaxEnhanceLabel", "MAX"},
        {"RequireItemTotalCountLabel", "999.99AB"},
        {"RequireItemCostCountLabel", "999.99AB"}}},
      // An owned weapon short of its next level, worn, with extra copies from a chest.
      {"Pf_Ui_Equipment_WeaponGridItem_1",
       {{"Label_Count", "99.99K / 99.99K"}, {"Owned/Label_ItemLevel", "Lv. 150"}, {"Label_AddCount", "X999"}}},
      // A skill past its rank lock, short of gold for its next level.
      {"Pf_Ui_Equipment_SkillGridItem_Active",
       {{"Level/Label_Level", "30"},
        {"Cooltime/Label_Cooltime", "12.5s"},
        {"Label_Name", "Blade of the Morning Star"},
        {"Label_Desc", "Strikes the front line twice."},
        {"Label_Stat", "Damage +999.99AB%, Critical rate +12.5%, Buff time +12.5s"},
        {"Label_RequireCount", "999.99AB"},
        {"Btn_Upgrade/Label", "Not enough materials."}},
       {"Lock"}},
      {"Pf_Ui_Equipment_SkillGridItem_Passive",
       {{"Label_Name", "Blade of the Morning Star"},
        {"Label_Desc", "Strikes the front line twice."},
        {"Label_Stat", "Damage +999.99AB%, Critical rate +12.5%"},
        {"Label_RequireCount", "999.99AB"},
        {"Btn_Upgrade/Label", "SSS Rank first"}},
       {"Level", "Cooltime"}},
      // The costume tab, its cells made by the page at run time.
      {"Pf_Ui_Equipment",
       {},
       {"NotHave", "Tabs/Btn_Tab_0/On", "Tabs/Btn_Tab_1/On", "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_3/On",
        "Tabs/Btn_Tab_4/Off", "Tabs/Btn_Tab_5/On", "Pages/Page_Character", "Pages/Page_Weapon",
        "Pages/Page_SoulStone"}},
      // A worn costume with its stat bonus.
      {"Pf_Ui_Equipment_CostumeGridItem",
       {{"Label_Name", "Rachel: Festival Dress"},
        {"Label_Desc", "Worn only at the festival, when the lanterns are lit."},
        {"Stat/Label_Stat", "ATTACK_PER +999.9%, Critical rate +12.5%, HP -999.99AB"}},
       {"State_Lock", "State_Obtain", "Btn_Lock", "Btn_Obtain", "Btn_Purchase"}},
      // A locked costume on sale, its condition shown.
      {"Pf_Ui_Equipment_CostumeGridItem",
       {{"Label_Name", "Rachel: Secret Armour"}, {"Label_Desc", "Clear stage 10 while the costume is on sale"}},
       {"State_Obtain", "State_Equip", "Btn_Lock", "Btn_Obtain", "Btn_Equip", "Stat"}},
      {"Pf_Ui_Equipment_Costume_IconGridItem", {}, {"Mark_Limited"}},
      // A costume priced beyond what is held, with its package.
      {"Pf_Ui_Costume_Purchase_Popup",
       {{"Label_Title", "Buy Costume"},
        {"Label_Desc", "Buy Rachel: Festival Dress?"},
        {"Btn_Buy/Label_Price", "999.99AB"}}},
      {"Pf_Ui_Artifact", {{"Label_Count", "999.99AB"}}},
      {"Pf_Ui_Guild_Artifact", {{"Label_Count", "999.99AB"}}},
      // An owned artifact with its next level's cost.
      {"Pf_Ui_Artifact_GridItem",
       {{"Label_Name", "Golden Hourglass"},
        {"Label_Level", "120"},
        {"Label_Desc", "Clear stage 1-50 to get it free"},
        {"Label_Stat", "ATTACK_PER +12.5%, HP -5"},
        {"Cost/Label_Count", "999.99AB"}},
       {"Btn_Buy", "Btn_Free"}},
      {"Pf_Ui_Guild_Artifact_GridItem",
       {{"Label_Name", "Golden Hourglass"},
        {"Label_Level", "120"},
        {"Label_Desc", "Clear stage 1-50 to get it free"},
        {"Label_Stat", "ATTACK_PER +12.5%, HP -5"},
        {"Cost/Label_Count", "999.99AB"}},
       {"Btn_Buy", "Btn_Free"}},
      // An owned weapon with its set panel open.
      {"Pf_Ui_Weapon_Detail_Popup",
       {{"WeaponView/Label_ItemName", "Sword of the Morning Star"},
        {"WeaponView/Label_ItemLevel", "Lv.120"},
        {"WeaponView/Label_ItemDesc", "Forged in the first light of the realm."},
        {"WeaponView/SetInfo/Label_SetName", "Dawn set"},
        {"WeaponView/SetInfo/Row_1/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_1/Label_Avg", "120"},
        {"WeaponView/SetInfo/Row_2/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_2/Label_Avg", "120"},
        {"WeaponView/SetInfo/Row_3/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_3/Label_Avg", "120"},
        {"WeaponView/SetInfo/Row_4/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_4/Label_Avg", "??"},
        {"WeaponView/SetInfo/Row_5/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_5/Label_Avg", "??"},
        {"WeaponView/SetInfo/Row_6/Label_Tier", "Average level of 4"},
        {"WeaponView/SetInfo/Row_6/Label_Avg", "??"}},
       {"WeaponView/EquipStats", "WeaponView/HaveStats", "WeaponView/Label_SetItemName", "WeaponView/SetStats",
        "WeaponView/Btn_Equip", "WeaponView/Btn_LevelUp", "WeaponView/Btn_Super", "WeaponView/Toggle_Multiple",
        "WeaponView/Image_RequireItem", "WeaponView/Label_RequireCount", "WeaponView/Btn_Close"},
       {"WeaponView/SetInfo"}},
      // An owned weapon of a set: its stats now and after the next level, and the set's bonus rows.
      {"Pf_Ui_Weapon_Detail_Popup",
       {{"WeaponView/Label_ItemName", "Sword of the Morning Star"},
        {"WeaponView/Label_ItemLevel", "Lv.120"},
        {"WeaponView/Label_ItemDesc", "Forged in the first light of the realm."},
        {"WeaponView/EquipStats/Row_1/Label_Name", "Critical damage"},
        {"WeaponView/EquipStats/Row_1/Label_Current", "999.99AB %"},
        {"WeaponView/EquipStats/Row_1/Label_Next", "999.99AB %"},
        {"WeaponView/HaveStats/Row_1/Label_Name", "Critical damage"},
        {"WeaponView/HaveStats/Row_1/Label_Current", "999.99AB %"},
        {"WeaponView/HaveStats/Row_1/Label_Next", "MAX"},
        {"WeaponView/Label_SetItemName", "Dawn set"},
        {"WeaponView/SetStats/Row_1/Label_StatName", "2 set: Critical damage"},
        {"WeaponView/SetStats/Row_1/Label_StatValue", "999.99AB%"},
        {"WeaponView/SetStats/Row_4/Label_StatName", "4 set: Attack"},
        {"WeaponView/SetStats/Row_4/Label_StatValue", "???"}},
       {"WeaponView/Btn_Equip", "WeaponView/Btn_LevelUp", "WeaponView/Btn_Super", "WeaponView/Toggle_Multiple",
        "WeaponView/Image_RequireItem", "WeaponView/Label_RequireCount", "WeaponView/Btn_Close"}},
      // A weapon's upgrade popup on its super page: the cap it raises, the price and the preview.
      {"Pf_Ui_Equipment_Upgrade_Popup",
       {{"Label_ItemName", "Sword of the Morning Star"},
        {"EquipStats/Row_1/Label_Name", "Critical damage"},
        {"EquipStats/Row_1/Label_Current", "999.99AB %"},
        {"EquipStats/Row_1/Label_Next", "999.99AB %"},
        {"EquipStats/Row_2/Label_Name", "Attack"},
        {"EquipStats/Row_2/Label_Current", "999.99AB"},
        {"EquipStats/Row_2/Label_Next", "MAX"},
        {"HaveStats/Row_1/Label_Name", "Critical damage"},
        {"HaveStats/Row_1/Label_Current", "999.99AB %"},
        {"HaveStats/Row_1/Label_Next", "999.99AB %"},
        {"Page_Super/Label_PrevLevel", "100"},
        {"Page_Super/Label_NextLevel", "150"},
        {"Page_Super/Label_RequireCount", "999.99AB"},
        {"Page_Super/Label_SuperStone", "999.99AB"}},
       {"Page_Enhance", "HaveStats/Row_2"}},
      // The same popup on its level page, with both dark-stone stocks.
      {"Pf_Ui_Equipment_Upgrade_Popup",
       {{"Label_ItemName", "Sword of the Morning Star"},
        {"EquipStats/Row_1/Label_Name", "Critical damage"},
        {"EquipStats/Row_1/Label_Current", "999.99AB %"},
        {"EquipStats/Row_1/Label_Next", "999.99AB %"},
        {"EquipStats/Row_2/Label_Name", "Attack"},
        {"EquipStats/Row_2/Label_Current", "999.99AB"},
        {"EquipStats/Row_2/Label_Next", "MAX"},
        {"HaveStats/Row_1/Label_Name", "Critical damage"},
        {"HaveStats/Row_1/Label_Current", "999.99AB %"},
        {"HaveStats/Row_1/Label_Next", "999.99AB %"},
        {"Page_Enhance/Label_PrevLevel", "149"},
        {"Page_Enhance/Label_NextLevel", "150"},
        {"Page_Enhance/Label_RequireCount", "999.99AB"},
        {"Page_Enhance/Label_EnhanceDarkStone", "999.99AB"},
        {"Page_Enhance/Label_DarkStone", "999.99AB"}},
       {"Page_Super", "HaveStats/Row_2"}},
      // The first line running with its boost, the second not owned yet.
      // The tomb screen: a pillager at work with a finished tomb beside it, and one still locked.
      {"Pf_Ui_Tomb",
       {{"Dropdown_Preset/Label", "EQUIP_10"},
        {"Btn_TombArea/Label", "Tomb storage"},
        {"Slots/Slot_1/Label_PillagerName", "Grave Digger +99"},
        {"Slots/Slot_1/Panel_Work/Label_Name", "Sunken Royal Crypt"},
        {"Slots/Slot_1/Panel_Work/Label_Level", "Lv.999"},
        {"Slots/Slot_1/Panel_Work/Label_Rank", "Legendary <color=#00FF00> +10</color>"},
        {"Slots/Slot_1/Panel_Work/Label_Desc", "A damp crypt deep under the old capital."},
        {"Slots/Slot_1/Panel_Work/Label_TimeStatic", "Estimated time"},
        {"Slots/Slot_1/Panel_Work/Label_Time", "23h 59m 59s"},
        {"Slots/Slot_1/Panel_Work/Label_RewardInfo", "Rewards"},
        {"Slots/Slot_1/Panel_Work/Label_RestTime", "23h 59m 59s"},
        {"Slots/Slot_1/Reserve/Label_Rank", "Legendary <color=#00FF00> +10</color>"},
        {"Slots/Slot_1/Reserve/Label_Level", "Lv.999"},
        {"Slots/Slot_2/Label_PillagerName", "Tomb Raider"},
        {"Slots/Slot_2/Panel_Lock/Label_ConditionDesc", "Clear campaign stage 5 to get this pillager"}},
       {"Slots/Slot_1/Panel_Idle", "Slots/Slot_1/Panel_Lock", "Slots/Slot_1/Reserve/Btn_ReserveWait",
        "Slots/Slot_1/Reserve/Btn_ReserveSelected", "Slots/Slot_2/Panel_Idle", "Slots/Slot_2/Panel_Work",
        "Slots/Slot_2/Reserve", "Slots/Slot_2/Panel_Lock/Btn_Get/Text_PackageGet"}},
      {"Pf_Ui_Refinery",
       {{"Dropdown_Preset/Label", "PRESET_10"},
        {"Lines/Refinery_1/Label_Name", "Refinery 1"},
        {"Lines/Refinery_1/Label_Level", "125"},
        {"Lines/Refinery_1/Label_Count", "999.99AB/999.99AB"},
        {"Lines/Refinery_1/Owned/Label_TimeBonus", "242%"},
        {"Lines/Refinery_1/Status_Refine/Label_RestTime", "23h 59m 59s"},
        {"Lines/Refinery_2/Label_Name", "Refinery 2"},
        {"Lines/Refinery_2/Label_Level", "0"},
        {"Lines/Refinery_2/Label_Count", "0/0"},
        {"Lines/Refinery_2/Buy/Label_Cost", "999.99AB"}},
       {"Lines/Refinery_1/Owned/TimeBonus_Off", "Lines/Refinery_1/Status_Idle", "Lines/Refinery_1/Status_Success",
        "Lines/Refinery_1/Buy", "Lines/Refinery_2/Owned", "Lines/Refinery_2/Status_Idle",
        "Lines/Refinery_2/Status_Refine", "Lines/Refinery_2/Status_Success"}},
      {"Pf_Ui_Refinery_Popup",
       {{"Label_Name", "Refinery 1"},
        {"Label_Level", "125"},
        {"Label_DarkStone", "999.99AB"},
        {"Cells/Cell_0/Label_Count", "999.99AB"},
        {"Cells/Cell_1/Label_Count", "999.99AB"},
        {"Cells/Cell_2/Label_Count", "999.99AB"},
        {"Cells/Cell_3/Label_Count", "999.99AB"},
        {"Label_RunCount", "1000"},
        {"Label_Total", "999.99AB <color=#00FF00> (+999.99AB)</color>"},
        {"Label_Cost", "999.99AB"}},
       {"Btn_Boost/Boost_Off", "Cells/Cell_1/Select", "Cells/Cell_2/Select", "Cells/Cell_3/Select"}},
      {"Pf_Ui_Refinery_Reinforcement_Popup",
       {{"Content/Label_Name", "Refinery 1"},
        {"Content/Label_Level", "125"},
        {"Content/Label_Cost", "999.99AB"},
        {"Content/Label_NextCost", "999.99AB"},
        {"Content/Label_Time", "242%"},
        {"Content/Label_NextTime", "244%"},
        {"Content/Label_Require", "999.99AB"}}},
      {"Pf_Ui_Refinery_Receive_Popup", {{"Label_Reward", "999.99AB"}, {"Restore/Label_Restore", "999.99AB"}}},
      // A running excavation with its uses left, then a finished one with its collect button.
      {"Pf_Ui_TombPillage_Progress_Popup",
       {{"Label_Name", "Sunken Crypt of the Old Kings"},
        {"Label_Rank", "Legendary <color=#00FF00> +3</color>"},
        {"Label_Level", "Lv.150"},
        {"Label_TargetPillagerName", "Mole Digger +10"},
        {"Label_Desc", "Damp, deep and full of old bones."},
        {"Label_TimeStatic", "Estimated time"},
        {"Label_Time", "1d 23h 59m 59s"},
        {"Label_RewardInfo", "Rewards"},
        {"TimeCut/Label_TimeCutStatic", "Time cut"},
        {"TimeCut/Label_TimeCutRest", "2/3"},
        {"Reinforce/Label_ReinforceStatic", "Reinforce"},
        {"Reinforce/Label_ReinforceRest", "3/3"},
        {"Label_RestTime", "1d 23h 59m 59s"}},
       {"Complete"}},
      {"Pf_Ui_TombPillage_Progress_Popup",
       {{"Label_Name", "Sunken Crypt"},
        {"Label_Rank", "Rare <color=#00FF00> +0</color>"},
        {"Label_RestTime", "COMPLETE"}},
       {"NotComplete"}},
      {"Pf_Ui_TombPillage_TimeCut_Popup",
       {{"Label_CurrentRestTime", "1d 23h 59m 59s"},
        {"Label_TimeCutRestTime", "23h 59m 59s"},
        {"Btn_Require/Label_RequireItemCount", "999.99AB"}}},
      {"Pf_Ui_TombPillage_Reward_Reinforcement_Popup", {{"Btn_Require/Label_RequireItemCount", "999.99AB"}}},
      // The pillager screen of a pillager far along, its next step priced.
      {"Pf_Ui_TombPillage_Info_Popup",
       {{"Label_Name", "Grave Digger +99"},
        {"Stats/Stat_1/Label_StatName", "Excavation speed"},
        {"Stats/Stat_1/Label_StatCurrent", "999.99AB %"},
        {"Stats/Stat_1/Label_StatNext", "999.99AB %"},
        {"Stats/Stat_2/Label_StatName", "Weapon finds"},
        {"Stats/Stat_2/Label_StatCurrent", "999.99AB %"},
        {"Stats/Stat_2/Label_StatNext", "999.99AB %"},
        {"Stats/Stat_3/Label_StatName", "Bone finds"},
        {"Stats/Stat_3/Label_StatCurrent", "999.99AB %"},
        {"Stats/Stat_3/Label_StatNext", "999.99AB %"},
        {"Stats/Stat_4/Label_StatName", "Pet bone finds"},
        {"Stats/Stat_4/Label_StatCurrent", "999.99AB %"},
        {"Stats/Stat_4/Label_StatNext", "999.99AB %"},
        {"Stats/Stat_5/Label_StatName", "Pet bone cost cut"},
        {"Stats/Stat_5/Label_StatCurrent", "999.99AB %"},
        {"Stats/Stat_5/Label_StatNext", "999.99AB %"},
        {"RequireItemInfo/Label_RequireItemCount", "999.99AB"}}},
      {"Pf_Ui_TombPillage_StorageLevel_Popup",
       {{"Label_PrevStorageCount", "9999"},
        {"Label_NextStorageCount", "MAX"},
        {"Btn_LevelUp/Label_CostCount", "x999.5"}}},
      // The manager: a digging pillager with its reserve, a locked one with two planned tombs.
      {"Pf_Ui_TombArea_Manager",
       {{"Panel/Dropdown_Preset/Label", "PRESET_10"},
        {"Panel/Btn_Recv/Label", "Collect (99)"},
        {"Panel/Rows/Row_1/Label_Name", "Mole Digger +10"},
        {"Panel/Rows/Row_1/Slot_1/Label_Rank", "Legendary"},
        {"Panel/Rows/Row_1/Slot_1/Label_Level", "Lv.999"},
        {"Panel/Rows/Row_1/Slot_1/Part_Working/Label_Time", "1d 23h 59m"},
        {"Panel/Rows/Row_1/Slot_2/Label_Rank", "Ancient 6"},
        {"Panel/Rows/Row_1/Slot_2/Label_Level", "Lv.999"},
        {"Panel/Rows/Row_1/Slot_2/Part_Reserve/Label_Time", "1d 23h 59m"},
        {"Panel/Rows/Row_2/Label_Name", "Tomb Raider"},
        {"Panel/Rows/Row_2/Slot_1/Label_Rank", "Common"},
        {"Panel/Rows/Row_2/Slot_1/Label_Level", "Lv.1"},
        {"Panel/Rows/Row_2/Slot_1/Part_Add/Label_Time", "1d 23h 59m 59s"},
        {"Panel/Rows/Row_2/Slot_2/Label_Rank", "Rare"},
        {"Panel/Rows/Row_2/Slot_2/Label_Level", "Lv.20"},
        {"Panel/Rows/Row_2/Slot_2/Part_Add/Label_Time", "23h 59m 59s"}},
       {"Panel/Btn_TombSort/Image_Ascending", "Panel/Toggles/Toggle_Ancient/Image_Check", "Panel/Rows/Row_1/Image_Lock",
        "Panel/Rows/Row_1/Slot_1/Part_Add", "Panel/Rows/Row_1/Slot_1/Part_Reserve",
        "Panel/Rows/Row_1/Slot_1/Part_Complete", "Panel/Rows/Row_1/Slot_2/Part_Add",
        "Panel/Rows/Row_1/Slot_2/Part_Working", "Panel/Rows/Row_1/Slot_2/Part_Complete",
        "Panel/Rows/Row_2/Slot_1/Part_Working", "Panel/Rows/Row_2/Slot_1/Part_Reserve",
        "Panel/Rows/Row_2/Slot_1/Part_Complete", "Panel/Rows/Row_2/Slot_2/Part_Working",
        "Panel/Rows/Row_2/Slot_2/Part_Reserve", "Panel/Rows/Row_2/Slot_2/Part_Complete"}},
      {"Pf_Ui_TombArea_Manager_Open_Condition_Popup",
       {{"Panel/Label_Desc", "Clear campaign stage 20 to open the manager for free"},
        {"Panel/Btn_BuyOpen/Label_Cost", "999.99AB"}},
       {"Panel/Btn_FreeOpen"}},
      // The storage on its first tab in sell mode, a cell selected, the tomb popup and both sales.
      {"Pf_Ui_TombArea_Management",
       {{"Label_TotalCount", "9999/9999"},
        {"Label_TabCount", "9999/9999"},
        {"Panel_TabDesc/Label_TabDesc", "Legendary tombs"},
        {"SellOn/Label_SelectCount", "9999"}},
       {"SellOff", "Tabs/Btn_Tab_1/Image_Off", "Tabs/Btn_Tab_2/Image_On", "Tabs/Btn_Tab_3/Image_On",
        "Tabs/Btn_Tab_4/Image_On", "Tabs/Btn_Tab_5/Image_On", "Tabs/Btn_Tab_6/Image_On", "Btn_Sort/Image_Ascending"}},
      {"Pf_Ui_TombArea_GridItem",
       {{"Label_Name", "Sunken Crypt of the Old Kings"},
        {"Label_Rank", "Legendary <color=#00FF00> +10</color>"},
        {"Label_Level", "Lv.999"},
        {"Label_Desc", "Damp, deep and full of old bones."},
        {"Label_TimeStatic", "Estimated time"},
        {"Label_Time", "1d 23h 59m 59s"},
        {"Label_RewardInfo", "Rewards"}},
       {"Image_BackgroundWork"}},
      {"Pf_Ui_TombArea_Select_Popup",
       {{"Label_Name", "Sunken Crypt of the Old Kings"},
        {"Label_Rank", "Legendary <color=#00FF00> +10</color>"},
        {"Label_Level", "Lv.999"},
        {"Label_Desc", "Damp, deep and full of old bones."},
        {"Label_TimeStatic", "Estimated time"},
        {"Label_Time", "1d 23h 59m 59s"},
        {"Label_RewardInfo", "Rewards"}},
       {"Image_BackgroundWork"}},
      {"Pf_Ui_Tomb_Sale_Popup",
       {{"Label_Title", "Sell Tomb"},
        {"Label_Desc", "Sell this tomb for x999.99AB?"},
        {"Label_RewardCount", "x999.99AB"}}},
      {"Pf_Ui_Tomb_All_Sale_Popup",
       {{"Label_Tooltip", "Sell all selected tombs for 999.99AB?"},
        {"Groups/Label_GroupCount_1", "9999"},
        {"Groups/Label_GroupCount_6", "9999"},
        {"Label_BoneCount", "999.99AB"},
        {"Label_PetBoneCount", "999.99AB"}}},
      // The pet inventory on its egg tab, an entry of each kind and both detail popups.
      {"Pf_Ui_Pet_Inventory", {}, {"Btn_Tab_0/Off", "Btn_Tab_1/On"}},
      {"Pf_Ui_Pet_Inventory_GridItem",
       {{"Label_Name", "Halloween incubator"}, {"Label_Count", "999.99AB"}, {"Label_Info", "100.0%"}},
       {"Caption_Egg"}},
      {"Pf_Ui_Pet_Inventory_Egg_Detail_Popup",
       {{"Label_Name", "Halloween egg"},
        {"Label_Condition", "100000"},
        {"Rewards/Reward_0/Label_Count", "999.99AB"},
        {"Rewards/Reward_1/Label_Count", "999.99AB"},
        {"Rewards/Reward_2/Label_Count", "999.99AB"},
        {"Rewards/Reward_3/Label_Count", "999.99AB"}}},
      // The incubators: a running egg beside a slot still locked, and both finishing popups.
      {"Pf_Ui_Pet_Incubator",
       {{"Slots/Slot_0/Page_Egg/Label_Count", "999.99AB"},
        {"Slots/Slot_0/Page_Egg/Label_Rest", "99999"},
        {"Slots/Slot_0/Page_Egg/Label_Decrease", "(-100.0%)"},
        {"Slots/Slot_1/Page_Lock/Label_Condition", "Reach account level 50 to open this slot"}},
       {"Slots/Slot_0/Page_Lock", "Slots/Slot_0/Page_Wait", "Slots/Slot_0/Page_Incubator", "Slots/Slot_0/Page_Success",
        "Slots/Slot_1/Page_Wait", "Slots/Slot_1/Page_Incubator", "Slots/Slot_1/Page_Egg", "Slots/Slot_1/Page_Success",
        "Slots/Slot_1/Page_Lock/Btn_FreeOpen"}},
      {"Pf_Ui_Pet_Incubator_Incubator_Detail_Popup", {{"Label_Name", "Halloween egg"}, {"Label_Condition", "99999"}}},
      {"Pf_Ui_Pet_Immediately_Incubation_Popup", {{"Ticket/Label_Count", "x1"}, {"Price/Label_Count", "x999.99AB"}}},
      {"Pf_Ui_Pet_Inventory_Incubator_Detail_Popup",
       {{"Label_Name", "Halloween incubator"}, {"Label_Decrease", "100.0%"}, {"Label_ExtraDraw", "+99"}}},
      // An owned pet before a rank-up, with every stat row filled.
      {"Pf_Ui_Pet",
       {
           {"Dropdown_Preset/Label", "PRESET_10"},
           {"Center/Label_Name", "Baby Phoenix"},
           {"Center/Label_Rank", "SS"},
           {"Center/Label_Enhance", "+120"},
           {"Right/Have/Label_Enhance", "+120"},
           {"Right/Have/Enhance/Label_Scale_10", "120"},
           {"Right/Have/PetItem/Label_Count", "999.99AB/999.99AB"},
           {"Right/Have/Label_Cost", "999.99AB"},
           {"Right/Have/Label_Material", "999.99AB"},
           {"Right/Have/Btn_Enhance/Label", "Not enough material"},
           {"Right/Have/HaveStats/Stat_0/Label_Rank", "SSS"},
           {"Right/Have/HaveStats/Stat_0/Label_Name", "Incubation time"},
           {"Right/Have/HaveStats/Stat_0/Label_Current", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_0/Label_Next", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_1/Label_Rank", "SSS"},
           {"Right/Have/HaveStats/Stat_1/Label_Name", "Incubation time"},
           {"Right/Have/HaveStats/Stat_1/Label_Current", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_1/Label_Next", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_2/Label_Rank", "SSS"},
           {"Right/Have/HaveStats/Stat_2/Label_Name", "Incubation time"},
           {"Right/Have/HaveStats/Stat_2/Label_Current", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_2/Label_Next", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_3/Label_Rank", "SSS"},
           {"Right/Have/HaveStats/Stat_3/Label_Name", "Incubation time"},
           {"Right/Have/HaveStats/Stat_3/Label_Current", "999.99AB %"},
           {"Right/Have/HaveStats/Stat_3/Label_Next", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_0/Label_Rank", "SSS"},
           {"Right/Have/EquipStats/Stat_0/Label_Name", "Incubation time"},
           {"Right/Have/EquipStats/Stat_0/Label_Current", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_0/Label_Next", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_1/Label_Rank", "SSS"},
           {"Right/Have/EquipStats/Stat_1/Label_Name", "Incubation time"},
           {"Right/Have/EquipStats/Stat_1/Label_Current", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_1/Label_Next", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_2/Label_Rank", "SSS"},
           {"Right/Have/EquipStats/Stat_2/Label_Name", "Incubation time"},
           {"Right/Have/EquipStats/Stat_2/Label_Current", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_2/Label_Next", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_3/Label_Rank", "SSS"},
           {"Right/Have/EquipStats/Stat_3/Label_Name", "Incubation time"},
           {"Right/Have/EquipStats/Stat_3/Label_Current", "999.99AB %"},
           {"Right/Have/EquipStats/Stat_3/Label_Next", "999.99AB %"},
       },
       {"Left/Btn_Sort/Asc", "Left/Btn_Arrow/Arrow_Left", "Right/Have/WakeUp"},
       {"Right/Have/HaveStats/Stat_0", "Right/Have/HaveStats/Stat_1", "Right/Have/HaveStats/Stat_2",
        "Right/Have/HaveStats/Stat_3", "Right/Have/EquipStats/Stat_0", "Right/Have/EquipStats/Stat_1",
        "Right/Have/EquipStats/Stat_2", "Right/Have/EquipStats/Stat_3"}},
      // A pet not owned yet, with its package link.
      {"Pf_Ui_Pet",
       {{"Right/NotHave/Label_Name", "Baby Phoenix"},
        {"Right/NotHave/Label_NickName", "The little flame"},
        {"Right/NotHave/Label_Acquisition", "Hatched from eggs"},
        {"Right/NotHave/Label_Desc1", "A phoenix chick that follows the hero and warms the whole team in battle."},
        {"Right/NotHave/Label_Desc2", "Its feathers shorten the incubation of every egg."}},
       {"Left/Btn_Sort/Asc", "Left/Btn_Arrow/Arrow_Left", "Right/Have", "Center"},
       {"Right/NotHave"}},
      // A pet before an evolution at the top of the ranks, with every stat row filled.
      {"Pf_Ui_Pet_Evolution_Popup",
       {{"Current/Label_Enhance", "+120"},
        {"Current/Label_MaxEnhance", "120"},
        {"Next/Label_Enhance", "+120"},
        {"Next/Label_MaxEnhance", "MAX"},
        {"Label_Owned", "999.99AB"},
        {"Label_Cost", "999.99AB"},
        {"CurrentStats/Stat_0/Label_Rank", "SSS"},
        {"CurrentStats/Stat_0/Label_Name", "Incubation time"},
        {"CurrentStats/Stat_0/Label_Current", "999.99AB %"},
        {"CurrentStats/Stat_0/Label_Next", "999.99AB %"},
        {"CurrentStats/Stat_1/Label_Rank", "SSS"},
        {"CurrentStats/Stat_1/Label_Name", "Incubation time"},
        {"CurrentStats/Stat_1/Label_Current", "999.99AB %"},
        {"CurrentStats/Stat_1/Label_Next", "999.99AB %"},
        {"CurrentStats/Stat_2/Label_Rank", "SSS"},
        {"CurrentStats/Stat_2/Label_Name", "Incubation time"},
        {"CurrentStats/Stat_2/Label_Current", "999.99AB %"},
        {"CurrentStats/Stat_2/Label_Next", "999.99AB %"},
        {"CurrentStats/Stat_3/Label_Rank", "SSS"},
        {"CurrentStats/Stat_3/Label_Name", "Incubation time"},
        {"CurrentStats/Stat_3/Label_Current", "999.99AB %"},
        {"CurrentStats/Stat_3/Label_Next", "999.99AB %"},
        {"NextStats/Stat_0/Label_Rank", "SSS"},
        {"NextStats/Stat_0/Label_Name", "Incubation time"},
        {"NextStats/Stat_0/Label_Current", "999.99AB %"},
        {"NextStats/Stat_0/Label_Next", "999.99AB %"},
        {"NextStats/Stat_1/Label_Rank", "SSS"},
        {"NextStats/Stat_1/Label_Name", "Incubation time"},
        {"NextStats/Stat_1/Label_Current", "999.99AB %"},
        {"NextStats/Stat_1/Label_Next", "999.99AB %"},
        {"NextStats/Stat_2/Label_Rank", "SSS"},
        {"NextStats/Stat_2/Label_Name", "Incubation time"},
        {"NextStats/Stat_2/Label_Current", "999.99AB %"},
        {"NextStats/Stat_2/Label_Next", "999.99AB %"},
        {"NextStats/Stat_3/Label_Rank", "SSS"},
        {"NextStats/Stat_3/Label_Name", "Incubation time"},
        {"NextStats/Stat_3/Label_Current", "999.99AB %"},
        {"NextStats/Stat_3/Label_Next", "999.99AB %"},
        {"CurrentEquipStats/Stat_0/Label_Rank", "SSS"},
        {"CurrentEquipStats/Stat_0/Label_Name", "Incubation time"},
        {"CurrentEquipStats/Stat_0/Label_Current", "999.99AB %"},
        {"CurrentEquipStats/Stat_0/Label_Next", "999.99AB %"},
        {"CurrentEquipStats/Stat_1/Label_Rank", "SSS"},
        {"CurrentEquipStats/Stat_1/Label_Name", "Incubation time"},
        {"CurrentEquipStats/Stat_1/Label_Current", "999.99AB %"},
        {"CurrentEquipStats/Stat_1/Label_Next", "999.99AB %"},
        {"CurrentEquipStats/Stat_2/Label_Rank", "SSS"},
        {"CurrentEquipStats/Stat_2/Label_Name", "Incubation time"},
        {"CurrentEquipStats/Stat_2/Label_Current", "999.99AB %"},
        {"CurrentEquipStats/Stat_2/Label_Next", "999.99AB %"},
        {"CurrentEquipStats/Stat_3/Label_Rank", "SSS"},
        {"CurrentEquipStats/Stat_3/Label_Name", "Incubation time"},
        {"CurrentEquipStats/Stat_3/Label_Current", "999.99AB %"},
        {"CurrentEquipStats/Stat_3/Label_Next", "999.99AB %"},
        {"NextEquipStats/Stat_0/Label_Rank", "SSS"},
        {"NextEquipStats/Stat_0/Label_Name", "Incubation time"},
        {"NextEquipStats/Stat_0/Label_Current", "999.99AB %"},
        {"NextEquipStats/Stat_0/Label_Next", "999.99AB %"},
        {"NextEquipStats/Stat_1/Label_Rank", "SSS"},
        {"NextEquipStats/Stat_1/Label_Name", "Incubation time"},
        {"NextEquipStats/Stat_1/Label_Current", "999.99AB %"},
        {"NextEquipStats/Stat_1/Label_Next", "999.99AB %"},
        {"NextEquipStats/Stat_2/Label_Rank", "SSS"},
        {"NextEquipStats/Stat_2/Label_Name", "Incubation time"},
        {"NextEquipStats/Stat_2/Label_Current", "999.99AB %"},
        {"NextEquipStats/Stat_2/Label_Next", "999.99AB %"},
        {"NextEquipStats/Stat_3/Label_Rank", "SSS"},
        {"NextEquipStats/Stat_3/Label_Name", "Incubation time"},
        {"NextEquipStats/Stat_3/Label_Current", "999.99AB %"},
        {"NextEquipStats/Stat_3/Label_Next", "999.99AB %"}},
       {},
       {"CurrentStats/Stat_0", "CurrentStats/Stat_1", "CurrentStats/Stat_2", "CurrentStats/Stat_3", "NextStats/Stat_0",
        "NextStats/Stat_1", "NextStats/Stat_2", "NextStats/Stat_3", "CurrentEquipStats/Stat_0",
        "CurrentEquipStats/Stat_1", "CurrentEquipStats/Stat_2", "CurrentEquipStats/Stat_3", "NextEquipStats/Stat_0",
        "NextEquipStats/Stat_1", "NextEquipStats/Stat_2", "NextEquipStats/Stat_3"}},
      // The awakening with three costs.
      {"Pf_Ui_Pet_WakeUp_Popup",
       {{"Current/Label_Enhance", "+120"},
        {"Current/Label_MaxEnhance", "120"},
        {"Next/Label_Enhance", "+120"},
        {"Next/Label_MaxEnhance", "130"},
        {"Cost_1/Label_Cost", "999.99AB"},
        {"Cost_2/Label_Cost", "999.99AB"},
        {"Cost_3/Label_Cost", "999.99AB"}}},
      // The guild raid's fight: the boss and the time left, the pause popup, and the result.
      {"Pf_Ui_Guild_Raid_Stage", {{"Label_Title", "Research Target-Bone Dragon"}, {"Label_RestTime", "1m 59s"}}},
      {"Pf_Ui_Guild_Raid_Pause_Popup", {}},
      // The guild raid screen: a raid in its mission, and the waiting state of a level without one.
      {"Pf_Ui_Guild_Raid",
       {{"CenterInfo/Label_Title", "Research Target-Bone Dragon(Lv.99)"},
        {"CenterInfo/Label_Time", "23h 59m 59s"},
        {"CenterInfo/Label_Phase", "Mission in Progress"},
        {"RightInfo/InProgress/Label_MissionName", "Raid Mission"},
        {"RightInfo/InProgress/Label_MissionDesc", "Defeat 30 monsters to find the raid boss"},
        {"RightInfo/InProgress/MissionGauge/Label_MissionValue", "999.99AB/999.99AB"},
        {"RightInfo/BossHP/Label_HP", "999.99AB/999.99AB"},
        {"RightInfo/Label_Tooltip", "Clearing the raid gives the guild 999999 EXP"},
        {"RightInfo/Label_BossTooltip", "Strike the Bone Dragon together with your guild"},
        {"RightInfo/Label_Level", "Lv.99"},
        {"BottomInfo/Btn_Join/Label_Cost", "x9999"},
        {"BottomInfo/Team/Slot_0/Valid/Label_Level", "999"},
        {"BottomInfo/Team/Slot_0/Valid/Label_Enhance", "+99"}},
       {"RightInfo/Label_Waiting", "BottomInfo/Team/Slot_0/Invalid"}},
      {"Pf_Ui_Guild_Raid",
       {{"CenterInfo/Label_Title", "Research Target-Bone Dragon(Lv.1)"},
        {"CenterInfo/Label_Phase", "Guild level 1 or higher"},
        {"RightInfo/BossHP/Label_HP", "999.99AB/999.99AB"}},
       {"RightInfo/InProgress", "BottomInfo/Btn_Result"}},
      {"Pf_Ui_Guild_Raid_History_List_Popup", {}},
      {"Pf_Ui_Guild_Raid_History_GridItem",
       {{"Label_Title", "Bone Dragon(Lv.99)-Research Succeeded"}, {"Label_Desc", "12/31 PM 11:59(24h)"}}},
      {"Pf_Ui_Guild_Raid_Participant_Ranking_List_Popup", {}, {"Btn_Sort/Sort_Mission"}},
      {"Pf_Ui_Guild_Raid_Ranking_GridItem",
       {{"Label_Ranking", "99"},
        {"Label_Level", "999"},
        {"Label_Name", "Nightingale_Owl"},
        {"Label_MemberRank", "Sub-master"},
        {"Label_Damage", "999.99AB(99)"},
        {"Label_Mission", "999.99AB(100.0%)"}}},
      {"Pf_Ui_Guild_Raid_Result_Popup",
       {{"Label_Title", "Research Succeeded"},
        {"Label_Name", "Research Target-Bone Dragon(Lv.99)"},
        {"BossHP/Label_HP", "999.99AB/999.99AB"},
        {"Label_EndTime", "12/31 PM 11:59"},
        {"Label_TotalJoinCount", "999"},
        {"Label_TotalMemberCount", "30"},
        {"Label_TotalTime", "23h 59m 59s"},
        {"Reward_1/Count", "999.99AB"},
        {"Reward_2/Count", "999.99AB"},
        {"Reward_3/Count", "999.99AB"},
        {"Ranking_1/Label_Ranking", "99"},
        {"Ranking_1/Label_Level", "999"},
        {"Ranking_1/Label_Name", "Nightingale_Owl"},
        {"Ranking_1/Label_MemberRank", "Sub-master"},
        {"Ranking_1/Label_Damage", "999.99AB(99)"},
        {"Ranking_3/Label_Ranking", "99"},
        {"Ranking_3/Label_Level", "999"},
        {"Ranking_3/Label_Name", "Nightingale_Owl"},
        {"Ranking_3/Label_MemberRank", "Sub-master"},
        {"Ranking_3/Label_Damage", "999.99AB(99)"}}},
      {"Pf_Ui_Guild_Raid_Participant_Reward_Info_Popup",
       {{"JoinReward_1/Count", "999.99AB"},
        {"JoinReward_3/Count", "999.99AB"},
        {"ClearReward_1/Count", "999.99AB"},
        {"ClearReward_3/Count", "999.99AB"}}},
      // An attacker's arena profile opened from the history, one hero saved, with revenge.
      {"Pf_Ui_Pvp_Account_Info_Popup",
       {{"Label_Title", "Nightingale_Owl"},
        {"Info/Label_AccountLevel", "999"},
        {"Info/Label_NickName", "Nightingale_Owl"},
        {"Info/Label_GuildName", "Moonlit Wanderers"},
        {"Info/Label_Score", "99999"},
        {"Info/Label_Ranking", "9999th"},
        {"Info/Label_WeekRecord", "Weekly record: rank 9999, 999 fights, 999 wins, 999 losses"},
        {"Info/TotalPer/Label_Per", "100%"},
        {"Info/WeekPer/Label_Per", "100%"},
        {"Info/Team/Slot_1/Valid/Label_Level", "1"},
        {"Info/Team/Slot_1/Valid/Label_Enhance", "+15"},
        {"Revenge/Label_RequireCount", "x1"}},
       {"Info/Team/Slot_1/Invalid", "Info/Team/Slot_2/Valid", "Info/Team/Slot_3/Valid", "Info/Team/Slot_4/Valid",
        "Info/Team/Slot_5/Valid"},
       {"Revenge"}},
      {"Pf_Ui_Pvp_History_Popup", {}},
      // A defence lost to a guild member, with the change of both numbers.
      {"Pf_Ui_Pvp_History_GridItem",
       {{"Self/Label_NickName", "Nightingale_Owl <Moonlit>"},
        {"Self/Label_AccountLevel", "999"},
        {"Self/Label_Ranking", "9999 (-9999)"},
        {"Self/Label_Score", "99999 (-99)"},
        {"Target/Label_NickName", "Nightingale_Owl <Moonlit>"},
        {"Target/Label_AccountLevel", "999"},
        {"Target/Label_Ranking", "9999"},
        {"Target/Label_Score", "99999"},
        {"Label_Time", "12/31 PM 11:59"}},
       {"CombatType_0", "Result_0", "Result_2"}},
      // The ranking tab selected.
      {"Pf_Ui_Pvp_Reward_Popup", {{"Label_LeagueName", "Bronze League"}}, {"Btn_Tab_0/Off", "Btn_Tab_1/On"}},
      {"Pf_Ui_Pvp_Reward_GridItem",
       {{"Ranking/Label_Ranking", "999"},
        {"Item_1/Count", "999.99AB"},
        {"Item_2/Count", "999.99AB"},
        {"Item_3/Count", "999.99AB"}},
       {"Score", "Per"}},
      {"Pf_Ui_Pvp_Reward_GridItem", {{"Per/Label_Per", "100% ~ 100%"}}, {"Ranking", "Score"}},
      {"Pf_Ui_Pvp_Reward_GridItem", {{"Score/Label_Score", "99999 ~ 99999"}}, {"Ranking", "Per"}},
      {"Pf_Ui_Guild_Raid_Stage_Result",
       {{"Label_BossName", "Research Target-Bone Dragon"},
        {"BossHP/Label_BossHP", "999.99AB/999.99AB"},
        {"Label_FightTime", "1m 59s"},
        {"Label_Damage", "999.99AB"},
        {"Label_TotalJoinCount", "99"},
        {"Label_TotalDamage", "999.99AB"},
        {"Reward_1/Count", "999.99AB"},
        {"Reward_2/Count", "999.99AB"},
        {"Reward_3/Count", "999.99AB"}}},
      // The daily dungeon's run: its battle title, the pause popup, and a result of 2 of 5 cleared.
      {"Pf_Ui_Daily_Dungeon_Stage", {{"Label_Title", "Bone Dungeon 12"}}},
      {"Pf_Ui_Daily_Dungeon_Pause_Popup", {}},
      {"Pf_Ui_Daily_Dungeon_Result",
       {{"Row_1/Clear/Label", "Stage 1"},
        {"Row_2/Clear/Label", "Stage 2"},
        {"Row_3/Fail/Label", "Stage 3"},
        {"Row_4/Fail/Label", "Stage 4"},
        {"Row_5/Fail/Label", "Stage 5"},
        {"Reward_1/Count", "999.99AB"},
        {"Reward_2/Count", "999.99AB"},
        {"Label_Rest", "2/3"},
        {"Label_Require", "x100"}},
       {"Row_1/Fail", "Row_2/Fail", "Row_3/Clear", "Row_4/Clear", "Row_5/Clear", "Btn_Next"}},
      // The battle-soul fight: its battle label, the pause popup, a clear with four rewards and a defeat.
      {"Pf_Ui_Dragon_Lair_Stage", {{"Label_Stage", "STAGE 3"}}},
      {"Pf_Ui_Dragon_Lair_Pause_Popup", {}},
      {"Pf_Ui_Dragon_Lair_Stage_Result",
       {{"Clear/Label_Stage", "3"},
        {"Reward_1/Count", "999.99AB"},
        {"Reward_2/Count", "999.99AB"},
        {"Reward_3/Count", "999.99AB"},
        {"Reward_4/Count", "999.99AB"}},
       {"Fail"}},
      {"Pf_Ui_Dragon_Lair_Stage_Result",
       {{"Fail/Label_Stage", "3"}},
       {"Clear", "Reward_1", "Reward_2", "Reward_3", "Reward_4"}},
      // The dungeon menu's list, then the act panel of a dungeon with every entry used.
      {"Pf_Ui_Daily_Dungeon",
       {{"ActInfo/Card_0/Label_Title", "Gold Dungeon"},
        {"ActInfo/Card_0/Label_Level", "Lv. 999"},
        {"ActInfo/Card_0/Label_Reward", "Gold"},
        {"ActInfo/Card_0/Label_Join", "2/2"},
        {"ActInfo/Card_0/Label_Day", "Sun Mon Tue Wed Thu Fri Sat"},
        {"ActInfo/Card_1/Label_Title", "Feed Dungeon"},
        {"ActInfo/Card_1/Label_Level", "Lv. 1"},
        {"ActInfo/Card_1/Label_Reward", "Feed"},
        {"ActInfo/Card_1/Label_Join", "0/2"},
        {"ActInfo/Card_1/Label_Day", "Mon Wed Fri"}},
       {"StageInfo", "ActInfo/Card_0/Lock", "ActInfo/Card_1/Lock"}},
      {"Pf_Ui_Daily_Dungeon",
       {{"StageInfo/Label_Title", "Gold Dungeon"},
        {"StageInfo/Tab_0/On/Label", "Normal"},
        {"StageInfo/Tab_1/Off/Label", "Hard"},
        {"StageInfo/FirstClear/Count", "x999"},
        {"StageInfo/Reward_1/Count", "999.99AB"},
        {"StageInfo/Reward_2/Count", "999.99AB"},
        {"StageInfo/Label_RestJoin", "0/2"},
        {"StageInfo/Cost/Count", "x999"}},
       {"ActInfo", "StageInfo/Tab_0/Off", "StageInfo/Tab_1/On", "StageInfo/Tab_2/On", "StageInfo/Btn_Start",
        "StageInfo/Btn_Mopup", "StageInfo/Act_4/Select", "StageInfo/Act_5/Select", "StageInfo/Act_1/Lock",
        "StageInfo/Act_2/Lock", "StageInfo/Act_3/Lock", "StageInfo/Act_4/Lock", "StageInfo/Act_5/Lock",
        "StageInfo/Act_2/Lock", "StageInfo/Act_3/Lock", "StageInfo/Act_4/Lock", "StageInfo/Act_5/Lock"},
       {"StageInfo"}},
      {"Pf_Ui_Daily_Dungeon_Mop_up_Result",
       {{"Label_Stage", "Gold Dungeon 12"}, {"Reward_1/Count", "999.99AB"}, {"Reward_2/Count", "999.99AB"}}},
      {"Pf_Ui_Daily_Dungeon_Reset_Popup", {{"Label_Require", "50"}, {"Label_Rest", ": 1"}}},
      // The first altar owned and nearly full, the other two still locked.
      {"Pf_Ui_Altar",
       {{"Dropdown_Preset/Label", "PRESET_10"},
        {"Altars/Altar_Left/Label_Title", "Altar of Gold"},
        {"Altars/Altar_Left/Open/Label_Rate", "999.99AB"},
        {"Altars/Altar_Left/Open/Label_Capacity", "999.99AB"},
        {"Altars/Altar_Left/Open/Label_Progress", "999.99AB / 999.99AB"},
        {"Altars/Altar_Left/Open/Label_Time", "23h 59m 59s"},
        {"Altars/Altar_Center/Label_Title", "Altar of Stones"},
        {"Altars/Altar_Right/Label_Title", "Altar of Stones"}},
       {"Altars/Altar_Left/Lock", "Altars/Altar_Center/Open", "Altars/Altar_Right/Open"}},
      {"Pf_Ui_Altar_Popup",
       {{"Label_Name", "Altar of Gold"},
        {"Storage/Label_Level", "125"},
        {"Storage/Label_Current", "999.99AB"},
        {"Storage/Label_Next", "999.99AB"},
        {"Storage/Label_Cost", "999.99AB"},
        {"Make/Label_Level", "125"},
        {"Make/Label_Current", "999.99AB"},
        {"Make/Label_Next", "999.99AB"},
        {"Make/Label_Cost", "999.99AB"}}},
      {"Pf_Ui_Chest_Inventory",
       {{"Grid_Chest/Cell_Normal/Label_Name", "Chest"},
        {"Grid_Chest/Cell_Normal/Label_Count", "999.99AB"},
        {"Grid_Chest/Cell_Bone/Label_Name", "Bone Chest"},
        {"Grid_Chest/Cell_Bone/Label_Count", "0"}}},
      // The chest playing, then the rewards revealed over it.
      {"Pf_Ui_Chest_Inventory_Open_Popup", {}, {"Result"}, {"Btn_Skip"}},
      {"Pf_Ui_Chest_Inventory_Open_Popup", {{"Result/Label_PageCount", "1 / 3"}}},
      // The exchange screen on its shop tab's magic-stone page, then on its exchange tab.
      {"Pf_Ui_Exchange_Shop", {}, {"Page_Exchange", "Page_Shop/Page_Normal"}},
      {"Pf_Ui_Exchange_Shop",
       {},
       {"Page_Shop", "Page_Exchange/Page_Pet", "Page_Exchange/Page_Item", "Page_Exchange/Page_Weapon/Btn_Sort/Asc"}},
      // The exchange tab's pet page, then its item page.
      {"Pf_Ui_Exchange_Shop",
       {},
       {"Page_Shop", "Page_Exchange/Page_Weapon", "Page_Exchange/Page_Item", "Page_Exchange/Page_Pet/Btn_Sort/Desc"}},
      {"Pf_Ui_Exchange_Shop", {}, {"Page_Shop", "Page_Exchange/Page_Pet", "Page_Exchange/Page_Weapon"}},
      {"Pf_Ui_Exchange_Soul_Popup",
       {{"Cost/Label_Unit", "100"},
        {"Receive/Label_Unit", "5"},
        {"Label_CostTotal", "999.99AB"},
        {"Label_ReceiveTotal", "999.99AB"}}},
      // The quantity popup for an item source, then with a weapon cell in place of the cost.
      {"Pf_Ui_Exchange_Popup",
       {{"Cost/Label_Unit", "10"},
        {"Receive/Label_Unit", "3"},
        {"Label_CostTotal", "999.99AB"},
        {"Label_ReceiveTotal", "999.99AB"}}},
      {"Pf_Ui_Exchange_Popup", {}, {"Cost"}},
      // The prize wheel with its slices filled, then the won slice highlighted; its prizes.
      {"Pf_Ui_Attendance_Wheel_Popup",
       {{"Label_RequireCount", "999.99AB"},
        {"Wheel/Slice_0/Label_Count", "999.99AB"},
        {"Wheel/Slice_2/Label_Count", "999.99AB"},
        {"Wheel/Slice_4/Label_Count", "999.99AB"},
        {"Wheel/Slice_6/Label_Count", "999.99AB"}}},
      {"Pf_Ui_Attendance_Wheel_Popup", {}, {}, {"Wheel/Slice_3/Select"}},
      {"Pf_Ui_Attendance_Wheel_Reward_Popup", {}},
      {"Pf_Ui_Exchange_Magic_Stone_GridItem", {{"Label_Title", "Raul's Soul"}}},
      {"Pf_Ui_Exchange_Weapon_GridItem",
       {{"Label_Level", "Lv.999"}, {"Label_Count", "999.99AB"}},
       {},
       {"SuperFrameLine"}},
      {"Pf_Ui_Exchange_Weapon_GridItem", {{"Label_Level", "Lv.1"}, {"Label_Count", "3"}}, {}, {"Btn_Detail"}},
      {"Pf_Ui_Exchange_Pet_GridItem",
       {{"Label_Level", "+999"}, {"Label_Count", "999.99AB"}},
       {},
       {"WakeFrameLine", "Select"}},
      {"Pf_Ui_Exchange_Item_GridItem", {{"Label_Title", "Rachel's Soul"}, {"Label_Count", "999.99AB"}}},
      // The mailbox with mail, and empty; a row with the longest texts it shows.
      {"Pf_Ui_PostBox", {}, {"EmptyPage"}},
      {"Pf_Ui_PostBox", {}, {"PostBoxPage"}},
      {"Pf_Ui_PostBox_GridItem",
       {{"Label_Title", "Referral reward"},
        {"Label_Desc", "Thanks for answering the quiz"},
        {"Label_Reward", "Blessed Treasure Chest x999.99AB"},
        {"Label_Count", "x999.99AB"},
        {"Label_Time", "29d 23h 59m 59s"}}},
      {"Pf_Ui_Coupon_Popup", {}},
      {"Pf_Ui_Coupon_Reward_Popup", {{"Label_Count", "x999.99AB"}}},
      {"Pf_Ui_Referral_Popup", {{"Label_MyCode", "QZ7K2M9XWP"}}},
      // The quiz while it takes an answer, and once answered today.
      {"Pf_Ui_Quiz_Event_1year_2019",
       {{"Label_Date", "12/01 ~ 02/01"},
        {"Label_Question", "(3/3) Which hero guards the northern gate of the old city?"},
        {"Label_Count", "999.99AB"}},
       {"OffObject"}},
      {"Pf_Ui_Quiz_Event_1year_2019",
       {{"Label_Date", "12/01 ~ 02/01"}, {"Label_Question", "STRING_QUIZ_END"}},
       {"OnObject", "Icon", "Label_Count"}},
      {"Pf_Ui_Shop_Zoziz_Secret_Store", {{"Label_Condition", "9999"}, {"Ticket/Label_Count", "999"}}},
      {"Pf_Ui_SecretShop_Refresh_Popup", {{"Require/Label_Count", "999"}, {"Ticket/Label_Count", "999"}}},
      {"Pf_Ui_Chest_Event_Christmas_2018", {{"Label_Count", "x999.99AB"}}},
      // The ad offered and the boost on, then the ad's limit passed with an x3 pass running.
      {"Pf_Ui_Stage_Speed",
       {{"Double/Label_Desc", "Twice the speed for 30 minutes."},
        {"Double/Label_RestTime", "39m 59s"},
        {"Triple/Label_Desc", "Three times the speed for 30 minutes."},
        {"Triple/Label_RestTime", "59m 59s"},
        {"Triple/Btn_Item/Label_Count", "120"}},
       {"Double/Btn_Ads/Label_Time", "Btn_Play/Go"}},
      {"Pf_Ui_Stage_Speed",
       {{"Double/Btn_Ads/Label_Time", "1d 23h 59m"}, {"Triple/Label_RestTime", "Package applied (29d 23h 59m left)"}},
       {"Double/Btn_Ads/PlayIcon", "Btn_Play/Stop"}},
      {"Pf_Ui_Stage_Speed_Package",
       {{"Card_1/Label_Title", "x3 Speed for 7 days"},
        {"Card_1/Label_Desc", "Three times the speed, every stage, for the whole week."},
        {"Card_2/Label_Title", "x3 Speed for 30 days"},
        {"Card_2/Label_Desc", "Three times the speed, every stage, for a whole month."}}},
      // The wraith area's episode list, then the panel of act 1 with entries left and with none.
      {"Pf_Ui_WraithArea",
       {{"ActInfo/Entry_0/Label_Enter", "3/3"}, {"ActInfo/Entry_9/Label_Enter", "0/3"}},
       {"StageInfo"}},
      {"Pf_Ui_WraithArea",
       {{"StageInfo/Label_Name", "Wraith of Rachel"},
        {"StageInfo/Label_Desc", "Bring Rachel to face her wraith."},
        {"StageInfo/Tab_0/On/Label", "Normal"},
        {"StageInfo/Tab_5/Off/Label", "Hell"},
        {"StageInfo/FirstReward/Count", "x999"},
        {"StageInfo/Reward_1/Count", "x999.99AB <color=#00FF00> (+999.99AB)</color>"},
        {"StageInfo/Reward_4/Count", "x999.99AB <color=#00FF00> (+999.99AB)</color>"},
        {"StageInfo/Label_RestJoin", "3/3"},
        {"StageInfo/Cost/Count", "x999"}},
       {"ActInfo",
        "StageInfo/Tab_0/Off",
        "StageInfo/Tab_1/On",
        "StageInfo/Tab_2/On",
        "StageInfo/Tab_3/On",
        "StageInfo/Tab_4/On",
        "StageInfo/Tab_5/On",
        "StageInfo/Act_2/Select",
        "StageInfo/Act_3/Select",
        "StageInfo/Act_4/Select",
        "StageInfo/Act_5/Select",
        "StageInfo/Act_1/Lock",
        "StageInfo/Act_2/Lock",
        "StageInfo/Act_3/Lock",
        "StageInfo/Act_4/Lock",
        "StageInfo/Act_5/Lock",
        "StageInfo/FirstReward/Received",
        "StageInfo/StartGroup/Btn_MopUp",
        "StageInfo/Reset",
        "StageInfo/SequentialEnd"},
       {"StageInfo"}},
      {"Pf_Ui_WraithArea",
       {{"StageInfo/Label_Name", "Wraith of Rachel"},
        {"StageInfo/FirstReward/Count", "x999"},
        {"StageInfo/Label_RestJoin", "0/3"},
        {"StageInfo/Cost/Count", "x999"},
        {"StageInfo/SequentialEnd/Label_Time", "5"}},
       {"ActInfo", "StageInfo/Tab_0/Off", "StageInfo/Tab_1/On", "StageInfo/Tab_2/On", "StageInfo/Tab_3/On",
        "StageInfo/Tab_4/On", "StageInfo/Tab_5/On", "StageInfo/Act_2/Select", "StageInfo/Act_3/Select",
        "StageInfo/Act_4/Select", "StageInfo/Act_5/Select", "StageInfo/Act_1/Lock", "StageInfo/Act_2/Lock",
        "StageInfo/Act_3/Lock", "StageInfo/Act_4/Lock", "StageInfo/Act_5/Lock", "StageInfo/StartGroup/Btn_Start",
        "StageInfo/StartGroup/Btn_MopUp", "StageInfo/StartGroup/Btn_Sequential"},
       {"StageInfo"}},
      {"Pf_Ui_WraithArea_Reset_Popup", {{"Label_Require", "999.99AB"}, {"Label_Rest", "2"}}},
      {"Pf_Ui_WraithArea_Mop_up_Result",
       {{"Row_1/Reward_1/Count", "999.99AB"},
        {"Row_2/Reward_4/Count", "999.99AB"},
        {"Row_3/Reward_2/Count", "999.99AB"},
        {"Total/Reward_1/Count", "999.99AB"},
        {"Total/Reward_4/Count", "999.99AB"}}},
      // A wraith area run's header, and its result with two of five cleared during sequential runs.
      {"Pf_Ui_WraithArea_Stage", {{"Label_Title", "Wraith of Rachel 12"}}},
      {"Pf_Ui_WraithArea_Pause_Popup", {}},
      {"Pf_Ui_WraithArea_Result",
       {{"Reward_1/Count", "999.99AB"},
        {"Reward_4/Count", "999.99AB"},
        {"Label_Rest", "2/3"},
        {"Label_Require", "x100"},
        {"Time/Label_Time", "5"}},
       {"Mark_1/Fail", "Mark_2/Fail", "Mark_3/Clear", "Mark_4/Clear", "Mark_5/Clear"}},
      // The account screen on each of its tabs, with the longest texts its rows show.
      {"Pf_Ui_Account_Info_Popup",
       {{"Header/Label_Level", "999"},
        {"Header/Label_Name", "WWWWWWWWWWWW"},
        {"Dropdown_Preset/Label", "PRESET_10"},
        {"Tab_0/Label", "Info"},
        {"Tab_1/Label", "Contents"},
        {"Tab_2/Label", "Combat"},
        {"Page_0/Row_JoinTime/Label_Name", "Join date"},
        {"Page_0/Row_JoinTime/Label_Value", "2026-12-28 03:30"},
        {"Page_0/Row_PlayTime/Label_Name", "Total play time"},
        {"Page_0/Row_PlayTime/Label_Value", "999d 23h 59m 59s"},
        {"Page_0/Row_MaxStage/Label_Name", "Best stage"},
        {"Page_0/Row_MaxStage/Label_Value", "99999"},
        {"Page_0/Row_RebirthCount/Label_Name", "Rebirths"},
        {"Page_0/Row_RebirthCount/Label_Value", "99999"},
        {"Page_0/Row_OfflineStage/Label_Name", "Offline limit stage"},
        {"Page_0/Row_OfflineStage/Label_Value", "99999"},
        {"Page_0/Row_OfflineTime/Label_Name", "Time to the limit"},
        {"Page_0/Row_OfflineTime/Label_Value", "999d 23h 59m 59s"}},
       {"Page_1", "Page_2"}},
      {"Pf_Ui_Account_Info_Popup",
       {{"Header/Label_Level", "999"},
        {"Header/Label_Name", "WWWWWWWWWWWW"},
        {"Dropdown_Preset/Label", "PRESET_10"},
        {"Tab_0/Label", "Info"},
        {"Tab_1/Label", "Contents"},
        {"Tab_2/Label", "Combat"},
        {"Page_1/Row_TombTime/Label_Name", "Tomb time"},
        {"Page_1/Row_TombTime/Label_Value", "999.99AB%"},
        {"Page_1/Row_TombWeapon/Label_Name", "Tomb weapons"},
        {"Page_1/Row_TombWeapon/Label_Value", "999.99AB%"},
        {"Page_1/Row_TombBone/Label_Name", "Tomb bones"},
        {"Page_1/Row_TombBone/Label_Value", "999.99AB%"},
        {"Page_1/Row_LevelCost/Label_Name", "Level-up cost decrease"},
        {"Page_1/Row_LevelCost/Label_Value", "999.99AB%"},
        {"Page_1/Row_MimicEncounter/Label_Name", "Mimic encounter rate"},
        {"Page_1/Row_MimicEncounter/Label_Value", "999.99AB%"},
        {"Page_1/Row_MimicGold/Label_Name", "Mimic gold"},
        {"Page_1/Row_MimicGold/Label_Value", "999.99AB%"}},
       {"Page_0", "Page_2"}},
      {"Pf_Ui_Account_Info_Popup",
       {{"Header/Label_Level", "999"},
        {"Header/Label_Name", "WWWWWWWWWWWW"},
        {"Dropdown_Preset/Label", "PRESET_10"},
        {"Tab_0/Label", "Info"},
        {"Tab_1/Label", "Contents"},
        {"Tab_2/Label", "Combat"},
        {"Page_2/Row_TotalCombat/Label_Name", "Current total combat power"},
        {"Page_2/Row_TotalCombat/Label_Value", "999.99AB"},
        {"Page_2/Row_TeamAttack/Label_Name", "Team attack"},
        {"Page_2/Row_TeamAttack/Label_Value", "999.99AB%"},
        {"Page_2/Row_TeamHP/Label_Name", "Team HP"},
        {"Page_2/Row_TeamHP/Label_Value", "999.99AB%"},
        {"Page_2/Row_TeamAttackSpeed/Label_Name", "Team attack speed"},
        {"Page_2/Row_TeamAttackSpeed/Label_Value", "999.99AB%"},
        {"Page_2/Row_TeamCriticalRate/Label_Name", "Team critical rate"},
        {"Page_2/Row_TeamCriticalRate/Label_Value", "999.99AB%"},
        {"Page_2/Row_TeamCriticalDamage/Label_Name", "Team critical damage"},
        {"Page_2/Row_TeamCriticalDamage/Label_Value", "999.99AB%"},
        {"Page_2/Row_DarkSoul/Label_TimeName", "Dark spell time"},
        {"Page_2/Row_DarkSoul/Label_TimeValue", "99d 23h 59m 59s"},
        {"Page_2/Row_DarkSoul/Label_RechargeName", "Recharge time"},
        {"Page_2/Row_DarkSoul/Label_RechargeValue", "99d 23h 59m 59s"}},
       {"Page_0", "Page_1"}},
      {"Pf_Ui_Account_Init", {}},
      // The options screen's three pages; the account page as a guest with no partner account.
      {"Pf_Ui_Option",
       {{"Page_Normal/Label_Version", "1.0.0"},
        {"Page_Normal/Dropdown_SaveTime/Label", "3 sec"},
        {"Page_Normal/Language/Dropdown_Language/Label", "ENGLISH"}},
       {"Page_Alarm", "Page_Account", "Tab_0/Off", "Tab_1/On", "Tab_2/On"}},
      {"Pf_Ui_Option", {}, {"Page_Normal", "Page_Account", "Tab_0/On", "Tab_1/Off", "Tab_2/On"}},
      {"Pf_Ui_Option",
       {{"Page_Account/Label_PlayerID", "9007199254740993"}, {"Page_Account/Label_WalletAddr", "wallet-0x52f1a9c4e7"}},
       {"Page_Normal", "Page_Alarm", "Tab_0/On", "Tab_1/On", "Tab_2/Off", "Page_Account/BindingAccount/UnLinkQZAccount",
        "Page_Account/Button_FaceBook/Logout", "Page_Account/Button_Google/Logout",
        "Page_Account/Button_GameCenter/Logout"}},
      // A hero not owned yet, for sale and in a package.
      {"Pf_Ui_Equipment",
       {{"NotHave/NotHaveCharacter/Label_Name", "Dinga"},
        {"NotHave/NotHaveCharacter/Label_HowToGet", "Reach level 10 with Rachel, or recruit now."},
        {"NotHave/NotHaveCharacter/Info/Label_Name", "Dinga"},
        {"NotHave/NotHaveCharacter/Info/Label_NickName", "The Quick Hand"},
        {"NotHave/NotHaveCharacter/Info/Label_Desc_1", "A trickster who speeds up the whole team."},
        {"NotHave/NotHaveCharacter/Info/Label_Desc_2", "Hurries every battle along."},
        {"NotHave/NotHaveCharacter/Purchase/Btn_Purchase/Label_Price", "999.99AB"}},
       {"Have", "Tabs", "Pages"}},
      // The hero detail view over the growth screen, on its hero tab.
      {"Pf_Ui_Equipment",
       {{"Pages/Page_Character/Enhance/Btn_Enhance/Label", "Enhance"},
        {"Pages/Page_Character/RankUp/Btn_RankUp/Label", "Rank up"},
        {"DetailView/Label_Title", "Rachel Item and skill effects"},
        {"DetailView/Btn_Tab_0/Label", "Hero"},
        {"DetailView/Btn_Tab_1/Label", "Contents"},
        {"DetailView/Page_0/Row_Attack/Label_Name", "Attack"},
        {"DetailView/Page_0/Row_Attack/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/Row_HP/Label_Name", "HP"},
        {"DetailView/Page_0/Row_HP/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/Row_CriticalRate/Label_Name", "Critical rate"},
        {"DetailView/Page_0/Row_CriticalRate/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/Row_CriticalDamage/Label_Name", "Critical damage"},
        {"DetailView/Page_0/Row_CriticalDamage/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_0/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_0/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_1/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_1/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_2/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_2/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_3/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_3/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_4/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_4/Label_Value", "999.99AB%"},
        {"DetailView/Page_0/SkillStat/Row_5/Label_Name", "Monster evasion decrease"},
        {"DetailView/Page_0/SkillStat/Row_5/Label_Value", "999.99AB%"}},
       {"NotHave", "DetailView/Page_1", "Pages/Page_Weapon", "Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On",
        "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_3/On", "Tabs/Btn_Tab_4/On", "Tabs/Btn_Tab_5/On"},
       {"DetailView"}},
      {"Pf_Ui_Equipment",
       {{"Pages/Page_Character/Enhance/Btn_Enhance/Label", "Enhance"},
        {"Pages/Page_Character/RankUp/Btn_RankUp/Label", "Rank up"},
        {"DetailView/Page_1/Row_TeamAttack/Label_Name", "Team attack"},
        {"DetailView/Page_1/Row_TeamAttack/Label_Value", "999.99AB%"},
        {"DetailView/Page_1/Row_TeamHP/Label_Name", "Team HP"},
        {"DetailView/Page_1/Row_TeamHP/Label_Value", "999.99AB%"},
        {"DetailView/Page_1/Row_Combat/Label_Name", "Combat power"},
        {"DetailView/Page_1/Row_Combat/Label_Value", "999.99AB%"},
        {"DetailView/Page_1/Row_DPS/Label_Name", "Damage per second"},
        {"DetailView/Page_1/Row_DPS/Label_Value", "999.99AB%"}},
       {"NotHave", "DetailView/Page_0", "Pages/Page_Weapon", "Tabs/Btn_Tab_0/Off", "Tabs/Btn_Tab_1/On",
        "Tabs/Btn_Tab_2/On", "Tabs/Btn_Tab_3/On", "Tabs/Btn_Tab_4/On", "Tabs/Btn_Tab_5/On"},
       {"DetailView", "DetailView/Page_1"}},
  };
  return s_list;
}

const window::PlaceholderArt& Art() {
  static const window::PlaceholderArt s_art = [] {
    // VORNA_SOURCE_CONTENT_DIR is a macro that has to be defined as a string when the test is
    // compiled. The file is read from the source content, so an edit to it counts at the next run
    // without building again. A file that can't be opened is not reported here: the text is then
    // empty and goes to Load as it is.
    std::ifstream file(std::string(VORNA_SOURCE_CONTENT_DIR) + "/placeholder_art.json");
    std::stringstream text;
    // Copies the whole file into the text in one step, line ends included.
    text << file.rdbuf();
    window::PlaceholderArt art;
    std::string strError;
    // The function's first call comes from inside the running test, so a failed load is reported
    // there. It does not stop the test: the table is returned in the state Load left it in, and
    // sprites it does not list are then reported one by one. When many sprites fail together, look
    // for this message first.
    EXPECT_TRUE(art.Load(text.str(), strError)) << strError;
    return art;
  }();
  return s_art;
}

// Reads the layout that belongs to a template. LayoutName turns the template's name into the
// file's name, and WritePicture uses the same function, so a picture and its layout file can be
// matched by name. A missing file gives an empty text and no message of its own; the caller's
// check of ParseUiLayout is the place where it has to show.
std::string ReadLayoutFile(const std::string& strTemplate) {
  // The result of LayoutName is made a std::string so that it can be joined with the folder and
  // the ending.
  std::ifstream file(std::string(VORNA_SOURCE_CONTENT_DIR) + "/layouts/" + std::string(ui::LayoutName(strTemplate)) +
                     ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Follows a path such as Tabs/Tab_0/Off from the given object, one child name for each part. The
// root's own name is not part of the path, and an empty path gives the root itself. Null means
// that a part was not found. Activity is not looked at, so an object that is switched off can be
// found, which is how Build reaches the parts it has to show.
GameObject* FindPath(GameObject& root, const std::string& strPath) {
  GameObject* pObject = &root;
  // A string stream cut at each slash yields the parts in order. A slash at the very end adds no
  // part, while two slashes in a row give an empty name, which would need a child with an empty
  // name to match.
  std::stringstream parts(strPath);
  std::string strName;
  // The pointer is tested before the next part is read, so the walk ends at the first part that
  // has no match and returns null, rather than going on from the wrong object.
  while (pObject && std::getline(parts, strName, '/')) {
    GameObject* pNext = nullptr;
    for (const engine::Transform* pChild : pObject->GetTransform()->Children()) {
      // The search does not stop at a match, so of several children with the same name the last
      // one is taken. A row that means an earlier one can't reach it by path; such siblings need
      // names of their own.
      if (pChild->GetGameObject()->Name() == strName) pNext = pChild->GetGameObject();
    }
    // Also set when nothing matched: the null ends the loop and becomes the result.
    pObject = pNext;
  }
  return pObject;
}

// What the window draws of a built template, without the screen's behaviour: the screens' own
// components want the whole game running, and the look is all the checks read.
void CopyLook(const GameObject& source, engine::Transform* pParent, GameObject*& pOut) {
  // Created under its parent at once, so the copy grows from the top down and each child finds its
  // parent in place.
  GameObject* pCopy = GameObject::Create(source.Name(), pParent);
  // Hands the new object back to the caller. Show needs it for the root of the copy; the recursive
  // calls below have no use for theirs.
  pOut = pCopy;
  // Each part is copied only if the source has it. The copy must not gain components, since an
  // added rectangle or image would change what is drawn and what the pointer hits.
  if (const auto* pRect = source.GetComponent<ui::RectTransform>()) {
    auto* pTo = pCopy->AddComponent<ui::RectTransform>();
    // Anchors, pivot, size delta and anchored position determine the rectangle together. Leaving
    // one out would move or resize the copy, and the checks would then measure a layout the game
    // does not show. A new property that affects placement has to be added here as well.
    pTo->SetAnchorMin(pRect->AnchorMin());
    pTo->SetAnchorMax(pRect->AnchorMax());
    pTo->SetPivot(pRect->Pivot());
    pTo->SetSizeDelta(pRect->SizeDelta());
    pTo->SetAnchoredPosition(pRect->AnchoredPosition());
  }
  // Covers what the checks and the picture read of an image: colour with its alpha, sprite, fill
  // amount, and whether it takes the pointer. An image property that changes the look and is
  // missing here would go unnoticed by the test.
  if (const auto* pImage = source.GetComponent<ui::Image>()) {
    auto* pTo = pCopy->AddComponent<ui::Image>();
    pTo->SetColor(pImage->GetColor());
    pTo->SetSprite(pImage->GetSprite());
    pTo->SetFillAmount(pImage->FillAmount());
    // Matters for the button check: HitTest is asked at each button's centre, and an image the
    // game lets the pointer pass through must let it pass in the copy too, or it would seem to
    // cover the button below.
    pTo->SetRaycastTarget(pImage->RaycastTarget());
    // A component switched off in the template stays off. CheckScreen counts only enabled images
    // and labels as shown, so a copy switched on by default would bring hidden pictures into the
    // checks.
    pTo->SetEnabled(pImage->Enabled());
  }
  // The text copied here already includes the run-time texts, because Build sets them before Show
  // makes the copy. A text changed on the built template after that would not reach the copy.
  if (const auto* pLabel = source.GetComponent<ui::Label>()) {
    auto* pTo = pCopy->AddComponent<ui::Label>();
    pTo->SetColor(pLabel->GetColor());
    pTo->SetText(pLabel->Text());
    // Not only for the look: WrapLines and the height check take the size from the copied label.
    pTo->SetFontSize(pLabel->FontSize());
    // Decides where the letters stand inside their box. The checks compare boxes, so a changed
    // alignment shows in the written pictures and not as a failure.
    pTo->SetAlignment(pLabel->Alignment());
    // As with images, a label that lets the pointer pass must not stop it in the copy.
    pTo->SetRaycastTarget(pLabel->RaycastTarget());
    pTo->SetEnabled(pLabel->Enabled());
  }
  // The copy gets the button without anything that would run on a click. It is needed because
  // CheckScreen looks for buttons, and because the hit test at a button's centre has to lead back
  // to one.
  if (const auto* pButton = source.GetComponent<ui::Button>()) {
    auto* pTo = pCopy->AddComponent<ui::Button>();
    // A button that can't be pressed is left out of the overlap and centre checks, so the state
    // has to be the template's own.
    pTo->SetInteractable(pButton->Interactable());
    pTo->SetEnabled(pButton->Enabled());
  }
  // A field without a picture is drawn as a light box of its own.
  if (const auto* pField = source.GetComponent<ui::InputField>()) {
    auto* pTo = pCopy->AddComponent<ui::InputField>();
    // Sets the text without telling listeners of a change, as this is a copy and not an input by
    // the player.
    pTo->SetTextWithoutNotify(pField->Text());
    pTo->SetEnabled(pField->Enabled());
  }
  // Children are copied in their order, because the order of siblings decides which is drawn over
  // the other and so what the pointer meets first.
  for (const engine::Transform* pChild : source.GetTransform()->Children()) {
    // Only there to fill the output parameter; the child is already attached to its parent.
    GameObject* pChildCopy = nullptr;
    CopyLook(*pChild->GetGameObject(), pCopy->GetTransform(), pChildCopy);
  }
  // Copies the object's own flag and not the state it has through its parents. The built root is
  // switched off, so in the hierarchy each object below it counts as inactive, and copying that
  // would switch off the whole screen. The root's copy is inactive as well, and Show turns it on
  // afterwards.
  pCopy->SetActive(source.ActiveSelf());
}

// The lines a text breaks into at its box's width, breaking at spaces only; false when one word
// alone is wider than the box.
bool WrapLines(const ui::Label& label, float fWidth, int& nLines) {
  // A separate label used for measuring, so the label under test keeps its text. It takes over the
  // font size, which the measured width depends on.
  ui::Label measure;
  measure.SetFontSize(label.FontSize());
  // Starts at zero, so the caller's value is replaced even for an empty text, which has no lines.
  nLines = 0;
  // Line breaks in the text are kept as breaks, and each part between them is wrapped by itself.
  // "SUCCESS: 3 sections", a line break, a blank and another line break give two lines: the break
  // at the very end does not open a third.
  std::stringstream paragraphs(label.Text());
  std::string strParagraph;
  while (std::getline(paragraphs, strParagraph, '\n')) {
    std::stringstream words(strParagraph);
    std::string strWord;
    std::string strLine;
    // Counted before its words are looked at, so a line that is blank or empty still takes up
    // height.
    ++nLines;
    // Reading word by word cuts at any white space and treats several blanks as one. With letters
    // 10 wide and a box of 80, "Best value of the week" takes three lines: "Best", then "value
    // of", which fills exactly 80, then "the week".
    while (words >> strWord) {
      measure.SetText(strWord);
      // The word would not even fit on a line of its own, so it would have to be cut. The line
      // count is unfinished at this point and should not be taken for the height the text needs.
      if (measure.PreferredWidth() > fWidth) return false;
      // Tries the line with the word added. The blank belongs to the measured width, and at the
      // start of a line there is none.
      measure.SetText(strLine.empty() ? strWord : strLine + " " + strWord);
      // A line exactly as wide as the box still fits. For the first word of a paragraph this can't
      // be true, because the word alone has just been found to fit, so no empty line is counted.
      if (measure.PreferredWidth() > fWidth) {
        ++nLines;
        // The word that did not fit opens the next line.
        strLine = strWord;
      } else {
        // The measuring label holds the longer line at this moment, so it can be taken from there
        // without joining it again.
        strLine = measure.Text();
      }
    }
  }
  return true;
}

// Tests whether two rectangles share an area, in both directions at once: each one has to begin
// before the other ends, horizontally and vertically. It does not matter which is given first, nor
// whether y runs up or down. Boxes that only touch are not an overlap.
bool Overlap(const ui::stRect& a, const ui::stRect& b) {
  // Boxes may reach into each other by up to one pixel, which rounding can cause for neighbours
  // that share an edge. With the first box ending at 100, a second one starting at 99 passes,
  // since 99 + 1 is not below 100, and one starting at 98 overlaps. The value is in screen pixels,
  // so on the half-size screen the same pixel stands for two layout units.
  constexpr float kSlack = 1;
  return a.m_fX + kSlack < b.m_fX + b.m_fWidth && b.m_fX + kSlack < a.m_fX + a.m_fWidth &&
         a.m_fY + kSlack < b.m_fY + b.m_fHeight && b.m_fY + kSlack < a.m_fY + a.m_fHeight;
}

// Prepares the game's templates and offers the two steps the test needs for each row: Build makes
// the template with the row's state, Show puts a copy of its look on the screen. They are separate
// so that one built template can be shown at several screen sizes.
class ScreenLayoutTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The emptied runtime comes before the two calls that fill it, so that objects left by an
    // earlier test are gone and what the game installs here is not cleared again.
    engine::ResetRuntime();
    InstallGame();
    // Puts the templates into the registry that Build searches. A screen whose template is not
    // registered by this point is reported as not registered.
    RegisterDefaultScreenTemplates();
  }

  // The template built inactive, its layout applied and the screen's texts set.
  GameObject* Build(const stScreen& screen) {
    // Looks the builder up by name. The result is a pointer to the stored function, which is why
    // it is called through a dereference below.
    const engine::Prefab::Factory* pBuild = assets::AssetRegistry::FindTemplate(screen.m_szTemplate);
    // Reported as a failure and answered with null. The test then goes on with the next row, so
    // one missing template does not hide the results of the others.
    if (!pBuild) {
      ADD_FAILURE() << screen.m_szTemplate << " is not registered";
      return nullptr;
    }
    GameObject* pRoot = GameObject::Create(screen.m_szTemplate);
    // Switched off before the template's builder runs on it, so the screen's own components are
    // added to an inactive object. The object stays off for its whole life; what gets drawn is the
    // copy made by Show.
    pRoot->SetActive(false);
    (*pBuild)(*pRoot);
    // The template's code makes the objects, and the layout file then gives them their look and
    // place. That is why the builder has to run before the layout is applied.
    ui::stUiLayout layout;
    std::string strError;
    // An expectation that does not end the function, because a fatal one can't be used in a
    // function that returns a value. After an error the steps below still run with what the layout
    // holds, so one broken file can bring further messages; the first one names the cause.
    EXPECT_TRUE(ui::ParseUiLayout(ReadLayoutFile(screen.m_szTemplate), layout, strError))
        << screen.m_szTemplate << ": " << strError;
    // Uses the same error text as the parse, so a message belongs to the last call that wrote it.
    EXPECT_TRUE(ui::ApplyUiLayout(*pRoot, layout, strError)) << screen.m_szTemplate << ": " << strError;
    // Comes after the layout, so the texts of the row replace what the template and the layout
    // have put there, in the way the running screen would do it.
    for (const auto& [strPath, strText] : screen.m_dicTexts) {
      GameObject* pObject = FindPath(*pRoot, strPath);
      // Null both when the path leads nowhere and when the object there has no label. Both are
      // reported in the same words, so check the spelling of the path first and then where the
      // label sits.
      ui::Label* pLabel = pObject ? pObject->GetComponent<ui::Label>() : nullptr;
      if (pLabel) pLabel->SetText(strText);
      // A wrong path has to fail. If it were skipped, a renamed object would leave the row
      // checking a default text, and the test would stay green without looking at the text it is
      // meant for.
      EXPECT_TRUE(pLabel) << screen.m_szTemplate << ": no label at " << strPath;
    }
    // Applied before the list of shown parts, which can therefore bring back something named here.
    for (const std::string& strPath : screen.m_listHidden) {
      GameObject* pObject = FindPath(*pRoot, strPath);
      if (pObject) pObject->SetActive(false);
      // Reported for the same reason as a missing label: hiding nothing would leave the state
      // different from the one the row describes.
      EXPECT_TRUE(pObject) << screen.m_szTemplate << ": nothing at " << strPath;
    }
    // Switches on the named object alone. If a parent is off, it has to be in the list as well, or
    // the part stays invisible and is not checked.
    for (const std::string& strPath : screen.m_listShown) {
      GameObject* pObject = FindPath(*pRoot, strPath);
      if (pObject) pObject->SetActive(true);
      EXPECT_TRUE(pObject) << screen.m_szTemplate << ": nothing at " << strPath;
    }
    // Still inactive and owned by the world. The caller has to destroy it once the last copy has
    // been made.
    return pRoot;
  }

  // Shown as the screen manager shows it: under a priority layer scaled by the screen's height.
  GameObject* Show(const GameObject& built) {
    // A new layer for each call. The screen needs a canvas above it to be drawn, and a layer of
    // its own can be switched off and destroyed together with everything in it.
    GameObject* pLayer = GameObject::Create("Pf_Ui_Priority_1");
    pLayer->AddComponent<ui::RectTransform>();
    pLayer->AddComponent<ui::Canvas>()->SetSortingOrder(1);
    // A value of 1 makes the scale follow the height alone. CheckScreen relies on this when it
    // divides by the height over 1920 to return to layout units; another setting here would make
    // its text checks measure wrongly.
    pLayer->AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1);
    GameObject* pScreen = nullptr;
    // The built template is only read, so the same one can be shown again at another size.
    CopyLook(built, pLayer->GetTransform(), pScreen);
    // The copy takes over the switched-off state of the built root and would otherwise draw
    // nothing.
    pScreen->SetActive(true);
    // Returns the layer and not the screen, because the layer is what has to be removed. The
    // screen is the layer's first child.
    return pLayer;
  }
};

// A text found while walking the screen, kept so that it can be compared with the others once the
// walk is over. The pointers lead into the shown copy and are good only as long as that copy
// exists, which holds within CheckScreen.
struct stShownText {
  const ui::Label* m_pLabel;
  // The path from the screen's root, in the form the rows of Screens use, so a path in a failure
  // message can be used in a row as it is.
  std::string m_strPath;
  // The label's whole box in screen pixels, not the area covered by letters. Two texts whose boxes
  // cross are reported even if their letters would miss each other.
  ui::stRect m_rect;
  // The nearest popup (an object dimming the whole screen) the text sits in.
  const GameObject* m_pLayer;
};

// A button that is drawn and can be pressed. Collected like the texts, since both the overlap
// check and the centre check need the complete screen.
struct stShownButton {
  // The object the click has to arrive at; the centre check compares addresses with it.
  const GameObject* m_pObject;
  std::string m_strPath;
  ui::stRect m_rect;
  // As for texts: buttons are compared with one another only within the same popup.
  const GameObject* m_pLayer;
};

// Checks one shown screen in two passes. The first walks the tree and judges each object alone:
// inside the screen, sprite listed, text fitting, button labelled. It also collects the texts, the
// buttons and the popup each object belongs to. The second compares the collected texts and
// buttons in pairs and tries a click on each button. The second pass has to wait for the first,
// because the object a click meets may come later in the tree than the button. Failures are
// expectations that do not stop the check, so one run lists everything wrong with a screen.
void CheckScreen(const window::UiDrawList& list, const GameObject& screen, int nWidth, int nHeight,
                 const std::string& strName) {
  std::vector<stShownText> listTexts;
  std::vector<stShownButton> listButtons;
  // Tells for each visited object the popup it sits in, null for none. Filled for objects without
  // text or button too, since the pointer can meet any of them.
  std::map<const GameObject*, const GameObject*> dicLayerOf;
  // Pixels for one layout unit. The layouts count 1920 units in height, so the factor is 1 on
  // 1080x1920 and 0.5 on 540x960.
  const float fScale = static_cast<float>(nHeight) / 1920.f;
  // The lambda gets itself as a parameter, because it can't call itself by name, and states its
  // return type, which could not be deduced while it is being used inside itself. The popup is
  // passed by value, so a change made for one object reaches its children and not its siblings.
  const auto visit = [&](auto& self, const GameObject& object, const std::string& strPath,
                         const GameObject* pLayer) -> void {
    // Leaves out the object with everything below it: whatever is off through itself or a parent
    // is not seen by the player. Hidden parts of a row are therefore not checked at all, which is
    // why other states need rows of their own.
    if (!object.ActiveInHierarchy()) return;
    ui::stRect rect;
    // Asks the draw list and not the object, so the rectangle is the one actually laid out for
    // this screen size. When the answer is false the object has no place in the picture, and its
    // rectangle says nothing.
    const bool bDrawn = list.RectOf(object, rect);
    // Built for each object so that any message names the template, the screen size and the path.
    const std::string strWhere =
        strName + " at " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + ": '" + strPath + "'";
    const auto* pImage = object.GetComponent<ui::Image>();
    const auto* pLabel = object.GetComponent<ui::Label>();
    // An image counts as shown if it is enabled and not fully transparent. A transparent one,
    // which may serve to take clicks, can reach over the edge or lack a sprite without being
    // reported.
    const bool bShowsImage = pImage && pImage->Enabled() && pImage->GetColor().a > 0;
    // An empty label is not shown either, so it needs no room and can't overlap with anything. A
    // row therefore has to set a text for a label that is filled at run time, or its box is left
    // unchecked.
    const bool bShowsText = pLabel && pLabel->Enabled() && !pLabel->Text().empty() && pLabel->GetColor().a > 0;
    // Objects that only group others may be larger than the screen; the rule is for what can be
    // seen.
    if (bDrawn && (bShowsImage || bShowsText)) {
      // Half a pixel in each direction is allowed for rounding. On a screen 1080 wide, a right
      // edge at 1080.4 passes and one at 1081 does not.
      constexpr float kEdge = 0.5f;
      EXPECT_TRUE(rect.m_fX >= -kEdge && rect.m_fY >= -kEdge &&
                  rect.m_fX + rect.m_fWidth <= static_cast<float>(nWidth) + kEdge &&
                  rect.m_fY + rect.m_fHeight <= static_cast<float>(nHeight) + kEdge)
          << strWhere << " leaves the screen: " << rect.m_fX << "," << rect.m_fY << " " << rect.m_fWidth << "x"
          << rect.m_fHeight;
    }
    // Only for images that are shown and have a sprite; a plain coloured box needs no art.
    if (bShowsImage && pImage->GetSprite()) {
      // Find returns an entry for any name, so the flag in it has to be read to tell a listed
      // sprite from an unknown one. A sprite newly used by a layout needs an entry in
      // placeholder_art.json before this passes.
      EXPECT_TRUE(Art().Find(pImage->GetSprite()->m_strName).m_bListed)
          << strWhere << " shows sprite '" << pImage->GetSprite()->m_strName << "', which has no placeholder art";
    }
    // A popup is recognised by its look: an image as large as the screen, within a pixel, that
    // lets something shine through. A full-screen image that is opaque does not count, so an
    // ordinary background starts no new layer. If a popup's dimming is made opaque or smaller than
    // the screen, its texts are compared with those of the screen below and reported as
    // overlapping.
    if (bShowsImage && rect.m_fWidth >= static_cast<float>(nWidth) - 1 &&
        rect.m_fHeight >= static_cast<float>(nHeight) - 1 && pImage->GetColor().a < 1) {
      // Popups can lie inside popups: the innermost one above an object is the one it belongs to.
      pLayer = &object;
    }
    // Written after the popup test, so the dimming image itself belongs to the popup it opens. A
    // click that lands on the dimming is thus recognised as landing on the popup.
    dicLayerOf[&object] = pLayer;
    // From here on the text has a place and can be read, so it is kept for the comparison below
    // and its fit is measured.
    if (bDrawn && bShowsText) {
      listTexts.push_back({pLabel, strPath, rect, pLayer});
      int nLines = 0;
      // The box is in pixels while the font size is in layout units, so the box is converted
      // first: 270 pixels on the half-size screen are 270 / 0.5 = 540 units. Without this, texts
      // would seem twice as wide as they are at that size.
      const float fBoxWidth = rect.m_fWidth / fScale;
      // Fails when a single word is wider than the box. The line count is then incomplete, so the
      // height check that follows may pass although the text does not fit; deal with this message
      // first.
      EXPECT_TRUE(WrapLines(*pLabel, fBoxWidth, nLines))
          << strWhere << " cuts a word of \"" << pLabel->Text() << "\" (box " << fBoxWidth << " wide)";
      // A line takes 1.15 times the font size, and one layout unit is allowed for rounding. Two
      // lines at size 40 need 2 * 40 * 1.15 = 92 units, so a box 91 high is just enough. To mend a
      // failure, enlarge the box, lower the font size or shorten the text.
      EXPECT_LE(static_cast<float>(nLines) * pLabel->FontSize() * 1.15f, rect.m_fHeight / fScale + 1)
          << strWhere << " \"" << pLabel->Text() << "\" needs " << nLines << " lines at " << pLabel->FontSize();
    }
    // Looks at each enabled button, even one that is not drawn or can't be pressed; those two
    // conditions matter only for the checks after the walk.
    if (const auto* pButton = object.GetComponent<ui::Button>(); pButton && pButton->Enabled()) {
      // A sprite on the button's own image is enough to explain it. A plain colour is not, and
      // such a button needs a label.
      bool bSays = pImage && pImage->GetSprite();
      std::vector<ui::Label*> listLabels;
      // The label may sit at any depth below the button, as in Btn_Buy/Price/Label_Price.
      object.GetComponentsInChildren(listLabels);
      // One text that is not empty is enough. A button labelled at run time needs its text from
      // the row or the layout, or it counts as saying nothing.
      for (const ui::Label* pChild : listLabels) bSays = bSays || !pChild->Text().empty();
      EXPECT_TRUE(bSays) << strWhere << " is a button with neither a label nor a sprite";
      // Buttons the player can't press may lie under others, as a locked one does under its cover,
      // so they take no part in the checks below.
      if (bDrawn && pButton->Interactable()) listButtons.push_back({&object, strPath, rect, pLayer});
    }
    for (const engine::Transform* pChild : object.GetTransform()->Children()) {
      const GameObject& child = *pChild->GetGameObject();
      // The root has an empty path, so the names below it start without a slash. The popup passed
      // on is the one found above, if this object opened one.
      self(self, child, strPath.empty() ? child.Name() : strPath + "/" + child.Name(), pLayer);
    }
  };
  // The walk starts at the screen itself and outside of any popup. When it returns, the lists and
  // the table of popups are complete.
  visit(visit, screen, "", nullptr);
  for (size_t i = 0; i < listTexts.size(); ++i) {
    // Starts behind the first text, so each pair is compared once and no text with itself. Twenty
    // texts make 190 pairs.
    for (size_t j = i + 1; j < listTexts.size(); ++j) {
      const stShownText& a = listTexts[i];
      const stShownText& b = listTexts[j];
      // A popup is meant to lie over the texts of the screen below it, so texts of different
      // popups may cross. Texts outside any popup all have null here and are compared with one
      // another.
      if (a.m_pLayer != b.m_pLayer) continue;
      // Names both texts, because either of them may be the one to move. If the two are never
      // visible together in the game, the row is wrong instead and has to hide one.
      EXPECT_FALSE(Overlap(a.m_rect, b.m_rect)) << strName << " at " << nWidth << "x" << nHeight << ": '" << a.m_strPath
                                                << "' and '" << b.m_strPath << "' overlap";
    }
  }
  // The common start of the messages below, ending in the opening quote that goes before the
  // button's path.
  const std::string strAt = strName + " at " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + ": '";
  for (size_t i = 0; i < listButtons.size(); ++i) {
    const stShownButton& button = listButtons[i];
    // The same comparison as for texts: each pair once, and only within one popup. Buttons that
    // cross would make it depend on the drawing order which of them reacts.
    for (size_t j = i + 1; j < listButtons.size(); ++j) {
      const stShownButton& other = listButtons[j];
      // A popup's buttons may lie over those of the screen it dims.
      if (button.m_pLayer != other.m_pLayer) continue;
      EXPECT_FALSE(Overlap(button.m_rect, other.m_rect))
          << strAt << button.m_strPath << "' and '" << other.m_strPath << "' are buttons on top of each other";
    }
    // The pointer at the button's centre presses it, unless a popup above the button covers it.
    GameObject* pHit =
        list.HitTest(button.m_rect.m_fX + button.m_rect.m_fWidth / 2, button.m_rect.m_fY + button.m_rect.m_fHeight / 2);
    // The object hit may not have been visited, or there may be none; both give null. The table is
    // asked with count first, since reading a missing entry with [] would add it.
    const GameObject* pHitLayer = pHit && dicLayerOf.count(pHit) ? dicLayerOf[pHit] : nullptr;
    // The button may be covered if what covers it belongs to a popup other than the button's own:
    // while that popup is open the button is not meant to react. An object outside any popup is no
    // such excuse, so a plain picture or text lying over a button is still reported.
    const bool bUnderPopup = pHitLayer && pHitLayer != button.m_pLayer;
    // The pointer usually meets a part of the button, such as its label or icon, and ClickTargetOf
    // leads from there to the object that takes the click. That has to be this very button. A
    // failure names what was hit; a picture that need not react can be told to let the pointer
    // pass.
    EXPECT_TRUE(bUnderPopup || (pHit && window::ClickTargetOf(*pHit) == button.m_pObject))
        << strAt << button.m_strPath << "' is covered at its centre by '" << (pHit ? pHit->Name() : "nothing") << "'";
  }
}

// With VORNA_LAYOUT_PICTURES set, each screen is also painted at the window's size into
// build/screenshots/layouts/, so the screens the window test does not reach can be looked at.
std::unique_ptr<window::OffscreenTarget> PictureTarget() {
  // Only whether the variable is set matters, not its value. Without it there is no target, and
  // the test makes its checks without painting anything.
  if (!std::getenv("VORNA_LAYOUT_PICTURES")) return nullptr;
  // Makes missing parent folders too and accepts a folder that is already there. Old pictures are
  // not removed, so files of rows that have since moved or gone remain beside the new ones.
  std::filesystem::create_directories(std::string(VORNA_SCREENSHOT_DIR) + "/layouts");
  std::string strError;
  // The size has to be that of the smaller screen the test goes through, because the pictures are
  // painted from the draw list built for it.
  auto pTarget = window::OffscreenTarget::Create(540, 960, window::kDefaultFont, strError);
  // Fails the test but still returns, and the null lets the checks run on without pictures.
  EXPECT_NE(pTarget, nullptr) << strError;
  return pTarget;
}

// Paints one screen and saves it. The same target serves for all rows, one after the other, so the
// picture has to be read before the next row is painted.
void WritePicture(window::OffscreenTarget& target, const window::UiDrawList& list, const stScreen& screen,
                  size_t nIndex) {
  target.Paint(list);
  std::string strName(ui::LayoutName(screen.m_szTemplate));
  // The row's number comes first, so the files sort in the order of the table for the first 99
  // rows, and two states of one template do not overwrite each other. Row 7 gives a name starting
  // with 07_, row 123 one starting with 123_.
  const std::string strFile = std::string(VORNA_SCREENSHOT_DIR) + "/layouts/" + (nIndex < 10 ? "0" : "") +
                              std::to_string(nIndex) + "_" + strName + ".png";
  std::string strError;
  // A picture that can't be written fails the test, but only in runs that asked for pictures.
  EXPECT_TRUE(window::WritePng(strFile, target.Read(), strError)) << strError;
}

// Takes each row of the table through the same steps: build once, then for both screen sizes show
// a copy, build the draw list, check it and remove the copy. To cover a new screen or state, add a
// row to Screens; nothing here has to change.
TEST_F(ScreenLayoutTest, EveryScreenFitsAPortraitPhoneAndReadsAtTwoSizes) {
  // Made once, before the rows, so that the folder and the target are set up a single time. Null
  // when no pictures are wanted.
  const std::unique_ptr<window::OffscreenTarget> pPictures = PictureTarget();
  size_t nIndex = 0;
  for (const stScreen& screen : Screens()) {
    // Counted before the template is built, so a row that can't be built still uses up its number
    // and the pictures keep to the positions in the table, starting at 1.
    ++nIndex;
    GameObject* pBuilt = Build(screen);
    // Build has already reported the failure, and there is nothing to destroy.
    if (!pBuilt) continue;
    // Both sizes have the shape 9:16, so the layout is the same and is drawn once at full scale
    // and once at half. The small one shows what rounding to fewer pixels does to edges that fit
    // exactly on the large one.
    for (const auto& [nWidth, nHeight] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
      // Has to come before the copy is shown and the list is built, since the layer's scale
      // depends on the size of the screen.
      ui::Screen::SetSize(nWidth, nHeight);
      // A new copy for each size, so nothing worked out for the other size can remain in it.
      GameObject* pLayer = Show(*pBuilt);
      window::UiDrawList list;
      // Given before the list is built, so the placeholder pictures are known while it is put
      // together. The list keeps to an object that lives until the program ends.
      list.SetPlaceholderArt(&Art());
      // Collects what is active in the world at this moment. The built template is inactive and
      // does not appear, and the copy made for the previous size has been switched off, so only
      // the new layer is drawn.
      list.Build(nWidth, nHeight);
      // Passes the screen and not the layer above it, so the paths in messages begin below the
      // template's root, as they do in the table.
      CheckScreen(list, *pLayer->GetTransform()->Children().front()->GetGameObject(), nWidth, nHeight,
                  screen.m_szTemplate);
      // Only at the size the target was made for; this also gives one picture for each row instead
      // of two.
      if (pPictures && nWidth == 540) WritePicture(*pPictures, list, screen, nIndex);
      // Out of the next frame's picture at once; gone at the end of the frame.
      pLayer->SetActive(false);
      // Removing the layer takes the copied screen with it. Until the frame ends the objects still
      // exist, which is why being switched off, and not being destroyed, is what keeps them out of
      // the next list.
      engine::World().Destroy(pLayer);
    }
    // Only after both sizes, because each of them copies from this object.
    engine::World().Destroy(pBuilt);
  }
}

}  // namespace
