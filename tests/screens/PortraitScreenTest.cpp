// The portrait popup: which portraits each tab lists, what the detail shows of the selected one,
// and the select button's three states around the request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/MissionsRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Portrait.h"
#include "server/ClientNetworkManager.h"

namespace {

// Runs the portrait popup against small JSON tables for player 7, whose portrait in use is P_A.
// The fixture loads the tables, sets the player and puts a recording server behind the client
// before a test begins. A test adds its missions with Mission, opens the popup with Open, and then
// reads the rows, the selection and the button as plain strings. Requests end up in the server's
// list, and answers are handed to the client with OnReceived. Missions have to be in place before
// the popup draws, because a later change shows up after a redraw.
constexpr int64_t kSelfUserID = 7;

// P_A names two sheets, but the stat test loads just SHEET_ATK, so SHEET_MISSING exercises a key
// without data. P_B has no sheets at all.
constexpr const char* kPortraitScreenItems = R"({"PORTRAIT": {
  "P_A": {"TYPE": 2000, "NAME": "NAME_A", "DESC": "DESC_A", "SUB_SHEET": ["SHEET_ATK", "SHEET_MISSING"]},
  "P_B": {"TYPE": 2000, "NAME": "NAME_B"},
  "P_HIDDEN": {"TYPE": 2000, "NAME": "NAME_HIDDEN"},
  "P_TAB1": {"TYPE": 2000, "NAME": "NAME_TAB1"}}})";
// Each mission has a single level entry, so a player mission at level 2 is past the end and counts
// as complete. PORTRAIT_TYPE is the index of the tab that lists the portrait.
constexpr const char* kMissions = R"({
  "M_A": [{"CONDITION_KEY": "MC_NONE", "DESC": "COND_A", "REWARD_TKEY": "P_A", "PORTRAIT_TYPE": 0}],
  "M_B": [{"CONDITION_KEY": "MC_NONE", "DESC": "COND_B", "REWARD_TKEY": "P_B", "PORTRAIT_TYPE": 0}],
  "M_HIDDEN": [{"CONDITION_KEY": "MC_NONE", "REWARD_TKEY": "P_HIDDEN", "PORTRAIT_TYPE": 0, "PORTRAIT_HIDE": 1}],
  "M_TAB1": [{"CONDITION_KEY": "MC_NONE", "REWARD_TKEY": "P_TAB1", "PORTRAIT_TYPE": 1}]})";
// The tests expect rows in this same order, which is why M_HIDDEN comes after M_B once it is
// listed.
constexpr const char* kPortraitScreenInfo =
    R"({"PORTRAIT": [{"DYNAMIC": 0, "MISSION_TKEY": "M_A"}, {"DYNAMIC": 0, "MISSION_TKEY": "M_B"},
  {"DYNAMIC": 0, "MISSION_TKEY": "M_HIDDEN"}, {"DYNAMIC": 0, "MISSION_TKEY": "M_TAB1"}]})";

// Keeps every request; the test answers them through the client layer.
class PortraitScreenKeepingServer final : public VirtualServerManager {
 public:
  // Nothing is answered here, so a request stays open until the test calls OnReceived. A null body
  // is stored as an empty string.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body ? body->ToString() : "");
  }
  std::vector<std::pair<ePacketMessageType, std::string>> m_listSent;
};

class PortraitScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterPortraitTemplates();
    RegisterMissionsInstanceTypes();
    LoadTables({{VornaString::ITEM_TEMPLATE, kPortraitScreenItems},
                {VornaString::MISSION_TEMPLATE, kMissions},
                {VornaString::MISSION_INFO, kPortraitScreenInfo}});
    ItemTemplateManager::Instance();
    MissionTemplateManager::Instance();
    // The id is set before the first use of Self(), which dereferences the player without a null
    // check.
    UserManager::Instance()->SELF_USER_ID(kSelfUserID);
    Self().USER_INSTANCE().SELECT_PORTRAIT_TKEY("P_A");

    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<PortraitScreenKeepingServer>();
    // The raw pointer is taken before the move, since pServer is empty afterwards. The client owns
    // the server, so m_pServer is valid only while the client keeps it.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);

    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Portrait_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Registers a template for each UI type that has a name. Counting starts at 1, so the type
    // with value 0 is left out.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      if (const std::string_view strName = ToString(static_cast<eUIType>(n)); !strName.empty())
        listUI.push_back({std::string(strName), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
    m_pUI = UIManager::Instance();
    // Four ticks of 0.25 run after the UI manager is created, so work it does on ticks can proceed
    // before a test calls Open.
    Frames(4);
  }

  static UserData& Self() { return *UserManager::Instance()->GetSelf(); }
  void Frames(int nCount) {
    for (int n = 0; n < nCount; ++n) world.Tick(0.25);
  }
  // The player's portrait mission of that key, complete or not.
  static void Mission(const char* szKey, bool bComplete) {
    // The id comes from the key's hash, and the shift by 8 keeps the cast to int64_t from going
    // negative. The tests repeat the same expression to remove a mission, so the two must stay in
    // step.
    auto pMission = std::make_unique<MissionInstanceData>(static_cast<int64_t>(std::hash<std::string>{}(szKey) >> 8));
    pMission->MISSION_TYPE(eMissionInfoType::PORTRAIT);
    pMission->MISSION_TEMPLATE_KEY(szKey);
    pMission->MISSION_LEVEL(bComplete ? 2 : 1);
    pMission->MISSION_SPECIAL_LEVEL(1);
    // A failed ASSERT here returns from Mission alone; the calling test carries on.
    ASSERT_TRUE(Self().GetManager<MissionInstanceManager>()->AddMission(std::move(pMission)));
  }
  // The callback stores the made object in a local captured by reference, so it is expected to run
  // inside MakeUI. If it does not, or the object lacks the component, the result is null and
  // callers assert on that.
  UI_Portrait_Main* Open() {
    engine::GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_User_Portrait_Popup,
        [&pMade](eUIType, eUIType, engine::GameObject* p) { pMade = p; }, false);
    return pMade ? pMade->GetComponent<UI_Portrait_Main>() : nullptr;
  }
  static std::vector<std::string> Listed(const UI_Portrait_Main& popup) {
    std::vector<std::string> listKey;
    for (const auto& row : popup.ROWS()) listKey.push_back(row.Get()->MISSION_TEMPLATE_DATA->KEY());
    return listKey;
  }
  static std::string SelectedKey(const UI_Portrait_Main& popup) {
    return popup.SELECTED() ? popup.SELECTED()->MISSION_TEMPLATE_DATA->KEY() : "";
  }
  // Which of the select button's state objects shows, and whether it can be pressed.
  static std::string ButtonState(const UI_Portrait_Main& popup) {
    std::string strState;
    if (popup.m_ButtonSelectObject.Get()->ActiveSelf()) strState += "select";
    if (popup.m_ButtonAppliedObject.Get()->ActiveSelf()) strState += "applied";
    if (popup.m_ButtonNotEnoughObject.Get()->ActiveSelf()) strState += "locked";
    return strState + (popup.m_SelectButton.Get()->Interactable() ? "+" : "-");
  }

  ClientNetworkManager* m_pNet = nullptr;
  PortraitScreenKeepingServer* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};

TEST_F(PortraitScreenTest, TabsListTheirPortraitsAndHideLockedHiddenOnes) {
  Mission("M_A", true);
  Mission("M_HIDDEN", false);
  UI_Portrait_Main* pPopup = Open();
  ASSERT_NE(pPopup, nullptr);
  // M_B has no player mission at all and is still listed: a locked portrait stays visible unless
  // its mission is marked PORTRAIT_HIDE.
  EXPECT_EQ(Listed(*pPopup), (std::vector<std::string>{"M_A", "M_B"})) << "the hidden one is incomplete";
  EXPECT_EQ(SelectedKey(*pPopup), "M_A");
  // This test loads no stat sheets, so P_A has no stats to show.
  EXPECT_FALSE(pPopup->m_StatObject.Get()->ActiveSelf());
  EXPECT_TRUE(pPopup->m_arrTabOn[0].Get()->ActiveSelf());
  EXPECT_FALSE(pPopup->m_arrTabOff[0].Get()->ActiveSelf());

  pPopup->OnClickTabIndex(1);
  EXPECT_EQ(Listed(*pPopup), (std::vector<std::string>{"M_TAB1"}));
  EXPECT_EQ(SelectedKey(*pPopup), "M_TAB1");
  EXPECT_TRUE(pPopup->m_arrTabOn[1].Get()->ActiveSelf());
  EXPECT_TRUE(pPopup->m_arrTabOff[0].Get()->ActiveSelf());

  // Completing the hidden mission lists it.
  Self().GetManager<MissionInstanceManager>()->RemoveInstanceData(
      static_cast<int64_t>(std::hash<std::string>{}("M_HIDDEN") >> 8));
  // The same key gives the same id, so the incomplete mission was removed before the complete one
  // is added.
  Mission("M_HIDDEN", true);
  pPopup->OnClickTabIndex(0);
  EXPECT_EQ(Listed(*pPopup), (std::vector<std::string>{"M_A", "M_B", "M_HIDDEN"}));
}

TEST_F(PortraitScreenTest, TheSelectButtonFollowsLockAndUseAndRefreshesAfterTheAnswer) {
  Mission("M_A", true);
  Mission("M_B", true);
  Mission("M_HIDDEN", false);
  UI_Portrait_Main* pPopup = Open();
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(ButtonState(*pPopup), "applied-") << "the portrait in use";
  UI_Portrait_GridItem* pRowA = pPopup->ROWS()[0].Get();
  EXPECT_TRUE(pRowA->m_EquipObject.Get()->ActiveSelf());
  EXPECT_FALSE(pRowA->m_LockObject.Get()->ActiveSelf());

  // Both row pointers are used again after the answer, so the test relies on that redraw keeping
  // the row objects.
  UI_Portrait_GridItem* pRowB = pPopup->ROWS()[1].Get();
  pRowB->OnClickSelect();
  EXPECT_EQ(SelectedKey(*pPopup), "M_B");
  EXPECT_FALSE(pRowA->m_SelectObject.Get()->ActiveSelf());
  EXPECT_TRUE(pRowB->m_SelectObject.Get()->ActiveSelf());
  EXPECT_EQ(ButtonState(*pPopup), "select+");

  pPopup->OnClickSelect();
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  EXPECT_EQ(m_pServer->m_listSent[0].first, ePacketMessageType::PORTRAIT_CHANGE);
  // The request carries the portrait's item key, P_B, and not the mission key M_B.
  EXPECT_EQ(m_pServer->m_listSent[0].second, R"({"STRING_DATA_1":{"STRING":"P_B"}})");
  // The answer carried the account with the new portrait.
  Self().USER_INSTANCE().SELECT_PORTRAIT_TKEY("P_B");
  // The answer body is empty, so the popup has to take the new portrait from the player's data,
  // which was changed just before.
  m_pNet->OnReceived(ePacketMessageType::PORTRAIT_CHANGE, json::Node::MakeObject());
  EXPECT_EQ(ButtonState(*pPopup), "applied-");
  EXPECT_TRUE(pRowB->m_EquipObject.Get()->ActiveSelf());
  EXPECT_FALSE(pRowA->m_EquipObject.Get()->ActiveSelf());

  // A refusal redraws the unchanged selection.
  pRowA->OnClickSelect();
  pPopup->OnClickSelect();
  m_pNet->OnReceived(ePacketMessageType::PORTRAIT_CHANGE, json::Parse(R"({"PACKET_RESULT":{"RESULT":62}})").m_Node);
  EXPECT_EQ(ButtonState(*pPopup), "select+");

  // P_B is still the portrait in use when its mission becomes incomplete, so the "locked-" below
  // shows that the lock wins over use.
  Self().GetManager<MissionInstanceManager>()->RemoveInstanceData(
      static_cast<int64_t>(std::hash<std::string>{}("M_B") >> 8));
  Mission("M_B", false);
  pPopup->RefreshPage();
  // The row is fetched anew from ROWS() after RefreshPage instead of reusing pRowB.
  pPopup->SelectGridItem(pPopup->ROWS()[1].Get(), false);
  EXPECT_EQ(ButtonState(*pPopup), "locked-");
  EXPECT_TRUE(pPopup->ROWS()[1].Get()->m_LockObject.Get()->ActiveSelf());
  // A locked portrait is dimmed to half. The exact comparison works because 0.5 has an exact float
  // value.
  EXPECT_EQ(pPopup->ROWS()[1].Get()->m_Image.Get()->GetColor().r, 0.5f);
}

TEST_F(PortraitScreenTest, TheStatTextListsNonZeroSheetStatsWithPercentForRates) {
  StatSheetTable::Instance()->_LoadSheetData(R"({"SHEET_ATK": [{"STAT_NAME": "ATTACK", "TYPE": 0, "STAT": 12},
      {"STAT_NAME": "CRITICAL_RATE_PER", "TYPE": 0, "STAT": 5}, {"STAT_NAME": "HP", "TYPE": 0, "STAT": 0}]})");
  StringTableManager::Instance()->_LoadStringTable(
      R"([{"KEY":"ATTACK","ENGLISH":"Attack"},{"KEY":"CRITICAL_RATE_PER","ENGLISH":"Crit"},{"KEY":"HP","ENGLISH":"HP"}])");
  // ATTACK prints as a plain 12, while CRITICAL_RATE_PER gets two decimals and a percent sign. HP
  // is dropped for being 0, and the missing sheet adds neither text nor a stray comma.
  EXPECT_EQ(UI_Portrait_Main::StatText("P_A"), "Attack +12, Crit +5.00%");
  EXPECT_EQ(UI_Portrait_Main::StatText("P_B"), "") << "no sheets, no stat text";
}

}  // namespace
