// The competition screen: tabs by priority, the countdown and own rank, the ranking list from the
// community server's answer (cached for 30 s), the refresh lock, the reward table and the profile
// opened from a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/text/RichText.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/missions/UI_BreezeMission_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Times are in ticks of 100 ns, ten million to the second. This start lies years before P1's
// END_DATE, so P1 still has time left to count down.
constexpr int64_t kBreezeScreenNow = 638'400'000'000'000'000;
constexpr int64_t kBreezeScreenSecond = 10'000'000;

// The competitions are listed as 5, 1, 3, 9 on purpose: tabs that came out in table order would
// fail the sorting check. Reward table R has one row by rank and one by share, and the share row
// names a package that the package table lacks.
constexpr const char* kBreezeScreenTables = R"({
  "BREEZE_MISSION_TEMPLATE":[
    {"TEMPLATE_KEY":"P5","PRIORITY":5,"CONDITION_KEY":"KILLS","TITLE":"T5","REWARD_TKEY":"R"},
    {"TEMPLATE_KEY":"P1","PRIORITY":1,"CONDITION_KEY":"KILLS","TITLE":"T1","NAME":"N1","DESC":"D1","REWARD_TKEY":"R",
     "END_DATE":"2030-01-01"},
    {"TEMPLATE_KEY":"P3","PRIORITY":3,"CONDITION_KEY":"KILLS","TITLE":"T3","REWARD_TKEY":"R"},
    {"TEMPLATE_KEY":"P9","PRIORITY":9,"CONDITION_KEY":"KILLS","TITLE":"T9"}],
  "R":[{"REWARD_TYPE":0,"RANKING":2,"REWARD_PACKAGE":"PK"},
       {"REWARD_TYPE":1,"MIN_PER":0.1,"MAX_PER":0.25,"REWARD_PACKAGE":"NO_PACKAGE"}]})";

// Sets up tables, strings, clock, own user id and asset bundles so the competition screen can run
// without a server. Tests feed the instance manager JSON directly and play the server's answers
// through Answer.
class BreezeMissionScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterMissionsInstanceTypes();
    UI_BreezeMission_Main::RegisterTemplate();
    UI_Guild_Account_Info_Main::RegisterTemplate();
    // The tables are loaded before the item and package managers are asked for below, so both find
    // their data in place.
    LoadTables({{"MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202}}})"},
                {"BREEZE_MISSION_TEMPLATE", kBreezeScreenTables},
                {VornaString::ITEM_TEMPLATE, R"({"S":{"GEM":{"TYPE":1007,"ICON":"icon_gem"}}})"},
                {"ITEM_PACKAGE_TEMPLATE", R"({"PK":[{"TYPE":1,"DATA_ID":"GEM","MIN":3,"MAX":7}]})"}});
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    StringTableManager::Instance()->_LoadStringTable(R"js([
        {"KEY":"STRING_BREEZE_MISSION_TIME_FORMAT","ENGLISH":"Ends in {0}"},
        {"KEY":"STRING_BREEZE_MISSION_END_TIME_FORMAT","ENGLISH":"Rewards in {0}"},
        {"KEY":"STRING_BREEZE_RANKING_FORMAT","ENGLISH":"Rank {0} ({1}%)"}])js");
    // Fixes the clock to a known start, so that end times can be written as offsets from it.
    VornaTimeManager::Instance()->_RefreshTime(kBreezeScreenNow);
    UserManager::Instance()->SELF_USER_ID(7);
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_BreezeMission_GridItem::kTemplateName, assets::eAssetType::Template}};
    for (const eUIType eType :
         {eUIType::Pf_Ui_Pve, eUIType::Pf_Ui_Pve_Reward_Popup, eUIType::Pf_Ui_Guild_Account_Info_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    // The manifest names the bundles and each AddBundle call supplies the entries of one. The rank
    // sprites stop at 3, in line with rank 4 being shown without an image.
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gem", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_1", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_2", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"Ui_Icon_Rack_3", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    // Creating the UI manager is followed by a few frames, so work it spreads over ticks can run
    // before a test opens a screen.
    Frames(3);
  }
  // Moves world time by nCount times dSeconds, so five default frames are half a second. The
  // timing checks below depend on this sum.
  void Frames(int nCount, double dSeconds = 0.1) {
    for (int n = 0; n < nCount; ++n) world.Tick(dSeconds);
  }
  static BreezeMissionInstanceManager* Breeze() { return SelfManager<BreezeMissionInstanceManager>(); }
  static json::NodePtr BreezeJson(const std::string& strText) { return json::Parse(strText).m_Node; }
  // Asks the UI manager for the screen and runs one frame. The callback writes into a local by
  // reference, so it has to fire before this returns. Gives null when nothing was made or the
  // object has no T.
  template <class T>
  T* Open(eUIType eType) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(1);
    return pMade ? pMade->GetComponent<T>() : nullptr;
  }
  // True while a request of that type still waits for its answer, which is how the tests see that
  // something was sent.
  static bool Pending(Msg eType) { return ClientNetworkManager::Instance()->GetPendingCallBack(eType) != nullptr; }
  // Hands the body to the network manager as if the server had replied. It does not fill the
  // ranking cache; that takes a separate ApplyRankingSection call.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, BreezeJson(strBody));
  }
  // The states of the four competitions, P1 running and the others being calculated.
  static void States() {
    Breeze()->ParseStateNew(BreezeJson(R"([{"TKEY":"P5","STATE":3},{"TKEY":"P1","STATE":1},{"TKEY":"P3","STATE":4},
        {"TKEY":"P9","STATE":3}])"));
  }

  UIManager* m_pUI = nullptr;
};

TEST_F(BreezeMissionScreenTest, TabsFollowPriorityAndTheLeftPanelCountsDownAndShowsTheOwnRank) {
  States();
  // P3 ends 90 seconds after the fixed start, which the second half of the test counts down.
  Breeze()->ParseStateChange(BreezeJson(R"([{"TKEY":"P3","STATE":4,"END_TICKS":)" +
                                        std::to_string(kBreezeScreenNow + 90 * kBreezeScreenSecond) + "}]"));
  Breeze()->ParseMissionNew(BreezeJson(R"([{"TKEY":"P1","USER_ID":7,"VALUE":987,"RANKING":4,"PER":0.125}])"));
  auto* pScreen = Open<UI_BreezeMission_Main>(eUIType::Pf_Ui_Pve);
  ASSERT_NE(pScreen, nullptr);
  std::vector<std::string> listTab;
  for (const auto& hTab : pScreen->m_arrTab) listTab.push_back(hTab->BREEZE_MISSION_KEY());
  EXPECT_EQ(listTab, (std::vector<std::string>{"P1", "P3", "P5"})) << "the highest priority value has no tab";
  EXPECT_EQ(pScreen->m_arrTab[0]->m_listNameLabel[0]->Text(), "T1");
  EXPECT_TRUE(pScreen->m_arrTab[0]->m_OnObject->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTab[1]->m_OffObject->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTab[0]->m_listRunningIcon[0]->ActiveSelf());
  EXPECT_TRUE(pScreen->m_arrTab[1]->m_listCalcIcon[0]->ActiveSelf());

  UI_BreezeMission_Left& left = *pScreen->m_Left.Get();
  EXPECT_TRUE(left.m_RunningObject->ActiveSelf());
  EXPECT_FALSE(left.m_CalcObject->ActiveSelf());
  EXPECT_EQ(left.m_NameLabel->Text(), "N1");
  // A search from position 0 that returns 0 is a prefix test; the rest of the text depends on the
  // clock.
  EXPECT_EQ(left.m_RunningTimeLabel->Text().rfind("Ends in ", 0), 0u);
  // 0.125 is 12.5 percent: rounding halves up would give 13, rounding to even gives 12.
  EXPECT_EQ(left.m_RankLabel->Text(), "Rank 4 (12%)") << "halves round to even";
  EXPECT_EQ(left.m_ValueLabel->Text(), "987");

  // The redraw comes a second after showing, not before.
  Breeze()->ParseMissionChange(BreezeJson(R"([{"TKEY":"P1","USER_ID":7,"VALUE":99,"RANKING":1,"PER":0.5}])"));
  // With the frame run by Open this makes about 0.6 s since showing, so the old value must still
  // stand. The six frames after it pass 1 s, and the new value appears.
  Frames(5, 0.1);
  EXPECT_EQ(left.m_ValueLabel->Text(), "987");
  Frames(6, 0.1);
  EXPECT_EQ(left.m_ValueLabel->Text(), "99");

  // A finished competition counts down to its own end, then stays at nothing left; without a
  // standing the own labels keep their text.
  pScreen->OnClickTab(1);
  EXPECT_TRUE(left.m_CalcObject->ActiveSelf());
  // Somewhat under 90 seconds are left, so a text starting with 1 means minutes come first; a
  // plain count of seconds would start with 8.
  EXPECT_EQ(left.m_CalcTimeLabel->Text().rfind("Rewards in 1", 0), 0u) << left.m_CalcTimeLabel->Text();
  // The clock jumps to 200 s after the start, 110 s past P3's end. RefreshTime is called directly
  // so the check need not wait for the next redraw.
  VornaTimeManager::Instance()->_RefreshTime(kBreezeScreenNow + 200 * kBreezeScreenSecond);
  left.RefreshTime();
  // With no time left the placeholder becomes empty text, which leaves the trailing space.
  EXPECT_EQ(left.m_CalcTimeLabel->Text(), "Rewards in ");
  // No standing was parsed for P3, so P1's 99 remains on the label.
  EXPECT_EQ(left.m_ValueLabel->Text(), "99");
}

TEST_F(BreezeMissionScreenTest, TheRankingIsAskedForShownLastRowFirstAndCachedForThirtySeconds) {
  States();
  auto* pScreen = Open<UI_BreezeMission_Main>(eUIType::Pf_Ui_Pve);
  ASSERT_NE(pScreen, nullptr);
  ASSERT_TRUE(Pending(Msg::BREEZE_RANKING)) << "nothing cached yet";
  // The game's answer reader fills the cache from the answer's section; then the completion runs.
  Breeze()->ApplyRankingSection(BreezeJson(R"({"TKEY":"P1","RANKING":[
      {"USER_ID":"11","RANKING":1,"VALUE":30,"NICKNAME":"<b>Bo</b>","GUILD_NAME":"Ace"},
      {"USER_ID":"12","RANKING":2,"VALUE":20,"NICKNAME":"Cy"},{"USER_ID":"13","RANKING":3,"VALUE":10,"NICKNAME":"Di"},
      {"USER_ID":"14","RANKING":4,"VALUE":5,"NICKNAME":"Ed"}]})"));
  // The body carries only a result code: the rows were stored by the call above, and this answer
  // merely lets the screen read them.
  Answer(Msg::BREEZE_RANKING, R"({"PACKET_RESULT":{"RESULT":0}})");
  Frames(2);
  ui::RecyclingList& list = *pScreen->m_Right->m_ListView.Get();
  ASSERT_EQ(list.Count(), 4);
  // Maps a list index to its row. Indexes run against the ranks: with four players, index 0 holds
  // rank 4 and index 3 holds rank 1.
  const auto row = [&](int nIndex) { return list.CellForIndex(nIndex)->GetComponent<UI_BreezeMission_GridItem>(); };
  EXPECT_EQ(row(0)->m_RankLabel->Text(), "4");
  EXPECT_FALSE(row(0)->m_RankImage->Enabled()) << "rank 4 has no image";
  EXPECT_EQ(row(1)->m_RankLabel->Text(), "3");
  EXPECT_TRUE(row(1)->m_RankImage->Enabled());
  EXPECT_EQ(row(3)->RANKING_DATA().NICK_NAME, "<b>Bo</b>");
  // The name shows as typed, inside the row's own guild colour.
  EXPECT_EQ(text::TerminalText(row(3)->m_NickNameLabel->Text(), false), "<b>Bo</b>  <Ace>");
  // The colour tag encloses only the guild part, leaving the nickname outside it.
  EXPECT_NE(row(3)->m_NickNameLabel->Text().find(" <color=#FFD95E> <Ace></color>"), std::string::npos);
  // Cy has no guild, so the label is the bare nickname with no colour tag.
  EXPECT_EQ(row(2)->m_NickNameLabel->Text(), "Cy");

  // A row opens that player's profile, view only, for that player.
  row(3)->OnClickItem();
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Guild_Account_Info_Popup, status));
  const auto* pInfo = status.UI_OBJECT->GetComponent<UI_Guild_Account_Info_Main>();
  ASSERT_NE(pInfo, nullptr);
  // The id arrived as the string "11" in the ranking answer and must come out as the number 11.
  EXPECT_EQ(pInfo->USER_UNIQUE_ID(), 11);
  EXPECT_EQ(pInfo->MODE(), eGuildAccountInfoMode::NONE);
  EXPECT_TRUE(Pending(Msg::GUILD_MEMBER_DETAIL_INFO));
  // This takes the profile off the stack; the second close below takes the competition screen
  // itself, so the next Open is a real reopening.
  m_pUI->CloseStackPopupUI();
  Frames(1);

  // Reopened within 30 s the cache answers; the refresh button always asks, then waits 5 s.
  m_pUI->CloseStackPopupUI();
  Frames(1);
  // The pointer is fetched again because the one from before the close may no longer be the live
  // screen.
  pScreen = Open<UI_BreezeMission_Main>(eUIType::Pf_Ui_Pve);
  ASSERT_NE(pScreen, nullptr);
  // Well under a second of world time has passed since the answer, far inside the 30 s. It also
  // shows that the earlier answer cleared its pending entry.
  EXPECT_FALSE(Pending(Msg::BREEZE_RANKING));
  ui::Button& refresh = *pScreen->m_Right->m_RefreshButton.Get();
  pScreen->m_Right->OnClickRefresh();
  EXPECT_TRUE(Pending(Msg::BREEZE_RANKING));
  EXPECT_FALSE(refresh.Interactable());
  // A failed answer leaves the cache and still redraws.
  Answer(Msg::BREEZE_RANKING, R"({"PACKET_RESULT":{"RESULT":7}})");
  Frames(2);
  // Result 7 brings no new rows, so the four stored earlier must still be there.
  EXPECT_EQ(pScreen->m_Right->LIST_RANKING().size(), 4u);
  // Together with the two frames above this is 4.8 s since the click, just short of the 5 s lock.
  // The six frames that follow make 5.4 s and must release the button.
  Frames(46, 0.1);
  EXPECT_FALSE(refresh.Interactable());
  Frames(6, 0.1);
  EXPECT_TRUE(refresh.Interactable());
}

TEST_F(BreezeMissionScreenTest, TheRewardPopupListsRankAndShareRowsWithTheirPackages) {
  States();
  auto* pScreen = Open<UI_BreezeMission_Main>(eUIType::Pf_Ui_Pve);
  ASSERT_NE(pScreen, nullptr);
  // The popup gets the selected tab's competition.
  pScreen->OnClickReward();
  Frames(1);
  stUIStatus status;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Pve_Reward_Popup, status));
  auto* pPopup = status.UI_OBJECT->GetComponent<UI_BreezeMission_RewardPopup>();
  ASSERT_NE(pPopup, nullptr);
  // Both sides are pointers, so the popup must hold the manager's own P1 template. P1 is expected
  // because the first tab is selected on opening.
  EXPECT_EQ(pPopup->BREEZE_MISSION_TEMPLATE(), BreezeMissionTemplateManager::Instance()->GetMissionTemplateData("P1"));
  const std::vector<UI_BreezeMission_Reward_GridItem*> listItem = pPopup->GRID_ITEMS();
  // One item for each of R's two rows, in table order: the rank row first, then the share row.
  ASSERT_EQ(listItem.size(), 2u);
  EXPECT_TRUE(listItem[0]->m_RankObject->ActiveSelf());
  EXPECT_EQ(listItem[0]->m_RankLabel->Text(), "2");
  EXPECT_TRUE(listItem[0]->m_RankImage->Enabled());
  EXPECT_TRUE(listItem[0]->m_arrItemIcon[0]->Enabled());
  // The package gives between 3 and 7 gems, and the label shows the upper number.
  EXPECT_EQ(listItem[0]->m_arrItemCount[0]->Text(), "7");
  // The package holds a single item, so the second icon slot stays off.
  EXPECT_FALSE(listItem[0]->m_arrItemIcon[1]->Enabled());
  EXPECT_FALSE(listItem[1]->m_RankObject->ActiveSelf());
  // The share bounds 0.1 and 0.25 are shown as percentages.
  EXPECT_EQ(listItem[1]->m_PerLabel->Text(), "10% ~ 25%");
  EXPECT_FALSE(listItem[1]->m_arrItemIcon[0]->Enabled()) << "no such package";
  // A refresh reuses the rows.
  pPopup->Refresh();
  // The vectors hold pointers, so equality means the very same row objects survived the refresh,
  // not merely the same number of rows.
  EXPECT_EQ(pPopup->GRID_ITEMS(), listItem);
}

}  // namespace
