// The automatic tomb manager played as a player would: the preview of the hand-out per pillager
// row, the slot parts by tomb state, the buttons and orders, the collect answer's result popup,
// the reserve cancel and the purchase popup's free or paid open.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/tombs/UI_TombArea_Manager.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerManager.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// These keys must match entries in kManagerCharacters, because Own resolves a record's template by
// key, and Tomb stores the same key to say who holds a tomb.
constexpr const char* kManagerDigger = "CHAR_PILLAGER_DIGGER";
constexpr const char* kManagerRaider = "CHAR_PILLAGER_RAIDER";
// Ticks in one minute, so tests can give tomb times as small offsets: -10 and 50 mean started ten
// minutes ago and ending in fifty.
constexpr int64_t kManagerMinute = ServerGrants::kTicksPerHour / 60;

// PRIORITY decides the row order, highest first: the third pillager (9) comes before the digger
// (5), and the digger before the raider (3). Changing these values changes which row each test has
// to read.
constexpr const char* kManagerCharacters = R"({"PILLAGER": {
  "CHAR_PILLAGER_DIGGER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_DIGGER", "PRIORITY": 5},
  "CHAR_PILLAGER_RAIDER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_RAIDER", "PRIORITY": 3},
  "CHAR_PILLAGER_THIRD": {"CHARACTER_TYPE": 1000, "NAME": "NAME_THIRD", "PRIORITY": 9}}})";
// Ranks 1 and 2 share a rank group and rank 3 has its own, so the two group toggles both have
// something to act on. The TIME of 60 is what the row test expects as a 3600-second label.
constexpr const char* kManagerKinds = R"({"S": {
  "T_R1": {"RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED", "BACK_GROUND_WAIT_NAME": "bg"},
  "T_R2": {"RANK": 2, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED", "BACK_GROUND_WAIT_NAME": "bg"},
  "T_R3": {"RANK": 3, "RANK_GROUP": 2, "TIME": 60, "REWARD_SEED": "SEED", "BACK_GROUND_WAIT_NAME": "bg"}}})";
// The json delimiter is required: the collect text contains a closing parenthesis followed by a
// quote, which would end a plain raw string early. The {0} in that text is replaced by the number
// of finished tombs.
constexpr const char* kManagerStrings = R"json({"STRING":[{"KEY":"NAME_DIGGER","ENGLISH":"Grave Digger"},
  {"KEY":"NAME_RAIDER","ENGLISH":"Raider"},{"KEY":"STRING_TOMB_RANK_1","ENGLISH":"R1"},
  {"KEY":"STRING_TOMB_RANK_2","ENGLISH":"R2"},{"KEY":"STRING_TOMB_RANK_3","ENGLISH":"R3"},
  {"KEY":"STRING_TOMB_MANAGER_GET_BUTTON","ENGLISH":"Collect ({0})"}]})json";
// MC_OPEN has no count to reach and reads as complete, while MC_KILL_5 needs five and stays
// incomplete here. The purchase popup test relies on this pair.
constexpr const char* kManagerMissions = R"({"C": {"MC_OPEN": {"TYPE": 0}, "MC_KILL_5": {"TYPE": 202, "COUNT": 5}}})";

// Builds the public tomb table around a condition key. The key is pasted in without escaping, so
// it must not contain quotes or backslashes. An empty key is a valid input and means that no
// condition is named.
std::string ManagerPublic(const char* szCondition) {
  return std::string(R"({"TOMB_PUBLIC": [], "SEED": [{"RANK": 1, "BONE": 1}],
    "TOMB_PUBLIC_DATA": [{"MANAGER_FREE_OPEN_CONDITION": ")") +
         szCondition + R"(", "MANAGER_BUY_COST_ITEM_TKEY": "CASH", "MANAGER_BUY_COST_ITEM_COUNT": 1000}]})";
}

// Stands in for the server by keeping messages instead of handling them. Nothing is answered by
// itself, so a test decides when an answer arrives and what it says.
class ManagerKeepingServer final : public VirtualServerManager {
 public:
  // Does not call the base class; doing so could run the virtual server's own handling and change
  // the state the tests set by hand.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // Messages in the order they were sent. The body pointer may be null, which Sent allows for.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Builds the whole client around a recording server and a fixed clock. Tests put tombs and
// pillagers straight into the player's managers, open a screen, and then read its labels and
// active objects by path.
class TombManagerScreenTest : public DataFixture {
 protected:
  // Order matters: types, formulas and screen templates are registered first, then tables and
  // bundles are filled, and only then are the managers and the UI asked for, so they find their
  // data in place.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    RegisterTombScreenTemplates();
    RegisterTombManagerScreenTemplates();
    // The lookup asks for the manager again on each call, so registering it before the manager's
    // tables are loaded is fine. TearDown has to remove it.
    RegisterCharacterTemplates(
        [](std::string_view strKey) { return CharacterManager::Instance()->GetTemplate(strKey); });
    LoadTables({{VornaString::CHARACTER_TEMPLATE, kManagerCharacters},
                {"TOMB_TEMPLATE", kManagerKinds},
                {"TOMB_PUBLIC", ManagerPublic("")},
                {"STRING_TABLE", kManagerStrings},
                {"MISSION_CONDITION", kManagerMissions}});
    // A screen can be opened here only if its template is listed in the bundle, under the text
    // form of its enum value. A new screen type used by a test has to be added to the loop below.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType :
         {eUIType::Pf_Ui_Tomb, eUIType::Pf_Ui_TombArea_Manager, eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon",
                                          {{"icon", assets::eAssetType::Text}, {"bg", assets::eAssetType::Sprite}});
    // The returned references are dropped; the calls are made so that these managers exist before
    // a screen first needs them.
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    TombTemplateManager::Instance();
    MissionTemplateManager::Instance();
    TombSearchManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<ManagerKeepingServer>();
    // Take the raw pointer before the move below, which leaves pServer empty. The network manager
    // owns the server from then on.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    // Virtual mode sends the client's messages to the recording server installed just above.
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    // The player's own managers are reached through the current user, so the id is set before a
    // test adds characters or tombs.
    UserManager::Instance()->SELF_USER_ID(7);
    // Pins the clock to the moment from which Tomb counts its offsets. Without it a tomb meant to
    // be running could already be over.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }
  // The lookup goes first, so that nothing can call into CharacterManager through it while the
  // base fixture is torn down.
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // Advances the world in steps of 0.05 s by default, so 20 frames make one second. Work done on a
  // timer needs enough frames to reach its interval.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // Adds an owned pillager. The record starts without a template and finds it from its key through
  // the lookup registered in SetUp, so an unknown key is reported here and not later in a screen.
  // Each pillager in a test needs its own id.
  static void Own(int64_t lID, const char* szKey) {
    auto pRecord = CharacterInstanceManager::CreateInstanceData(lID, nullptr);
    pRecord->TEMPLATE_KEY(szKey);
    EXPECT_TRUE(pRecord->ResolveTemplate());
    EXPECT_TRUE(SelfManager<CharacterInstanceManager>()->AddCharacter(std::move(pRecord)));
  }
  // A tomb held by the pillager from lStart to lEnd minutes from now; a waiting one without a pillager.
  TombInstanceData* Tomb(int64_t lID, const char* szKind, const char* szPillager = "", int64_t lStart = 0,
                         int64_t lEnd = 0) {
    auto pTomb = std::make_unique<TombInstanceData>(lID);
    pTomb->TOMB_TEMPLATE_KEY(szKind);
    pTomb->ACCOUNT_LEVEL(4);
    pTomb->TARGET_PILLAGER(szPillager);
    // An empty pillager key marks a waiting tomb. Its times are left unset, so lStart and lEnd are
    // ignored.
    if (*szPillager) {
      pTomb->START_TIME_TICKS(m_lNow + lStart * kManagerMinute);
      pTomb->END_TIME_TICKS(m_lNow + lEnd * kManagerMinute);
    }
    // The pointer is read before ownership moves to the manager. It can be used by the test until
    // the tomb is removed.
    TombInstanceData* pAdded = pTomb.get();
    EXPECT_TRUE(SelfManager<TombInstanceManager>()->AddInstanceData(std::move(pTomb)));
    return pAdded;
  }
  // Returns null if the callback has not delivered a screen by the end of the call. The callback
  // writes to a local variable by reference, so it must not run later than that. The two frames
  // let the new screen settle before it is read.
  GameObject* Open(eUIType eType = eUIType::Pf_Ui_TombArea_Manager) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade;
  }
  // Gives the screen only if it is loaded, alive and active together with its parents. A closed
  // screen and one that was never opened both read as null.
  static GameObject* Shown(eUIType eType) {
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  // A null screen or an unknown path gives false, so a test can assert on the click without
  // checking the button first.
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // The screen must not be null. A missing label gives a visible marker, which tells it apart from
  // a label that is empty.
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Checks the whole parent chain, so an active part inside a hidden slot counts as hidden. A path
  // that finds nothing also reads as not active.
  static bool Active(GameObject* pScreen, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static bool Interactable(GameObject* pScreen, const std::string& strPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, strPath);
    return pButton && pButton->Interactable();
  }
  // A row's two slots, each as "<rank text>:<part shown>", "-" for a hidden slot.
  static std::string Row(GameObject* pScreen, int nRow) {
    // Row numbers start at 1, as in the object names. A row with both slots hidden gives "- -",
    // and so does a row that does not exist.
    std::string strRow;
    for (const char* szSlot : UI_TombArea_Manager_GridItem::kSlotNames) {
      const std::string strSlot = "Rows/Row_" + std::to_string(nRow) + "/" + szSlot;
      std::string strPart = "-";
      if (Active(pScreen, strSlot)) {
        strPart = Text(pScreen, strSlot + "/Label_Rank") + ":";
        for (const char* szPart :
             {UI_TombArea_Manager_GridItem::kAddPart, UI_TombArea_Manager_GridItem::kWorkingPart,
              UI_TombArea_Manager_GridItem::kReservePart, UI_TombArea_Manager_GridItem::kCompletePart}) {
          // Drops the five characters of "Part_", so "Part_Working" reads as "Working". Parts are
          // appended one after another, so two shown at once would give a text such as
          // "R1:AddWorking" and fail the comparison.
          if (Active(pScreen, strSlot + "/" + szPart)) strPart += std::string(szPart).substr(5);
        }
      }
      strRow += (strRow.empty() ? "" : " ") + strPart;
    }
    return strRow;
  }
  // Returns the bodies of one message type as JSON text, in sending order. Other types are
  // skipped, so unrelated traffic does not change the count.
  std::vector<std::string> Sent(Msg eType) const {
    std::vector<std::string> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body ? body->ToString() : "<none>");
    }
    return listBody;
  }
  // Hands an answer directly to the client as if it had arrived. It changes no server or player
  // data, so a test sets the new state itself before calling this.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }

  // The zero point for all tomb times in this fixture.
  const int64_t m_lNow = 639'000'000'000'000'000;
  // Not owned; the network manager holds the server.
  ManagerKeepingServer* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};

// Three waiting tombs meet two pillagers with two slots each. In descending order the first
// pillager takes ranks 3 and 2, and the second is left with rank 1 and an empty slot.
TEST_F(TombManagerScreenTest, ThePreviewHandsTheWaitingTombsToThePillagersInPriorityOrder) {
  Own(41, kManagerDigger);
  Own(42, kManagerRaider);
  Tomb(21, "T_R1");
  Tomb(22, "T_R2");
  Tomb(23, "T_R3");
  GameObject* pScreen = Open();
  ASSERT_TRUE(pScreen);
  GameObject* pPanel = ui::FindInChildren(*pScreen, "Panel");
  // Sort mode 1 by default: rank descending.
  EXPECT_EQ(Row(pPanel, 1), "R3:Add R2:Add");
  // Only one tomb is left for the second pillager, so its other slot is hidden and not shown as
  // empty.
  EXPECT_EQ(Row(pPanel, 2), "R1:Add -");
  EXPECT_EQ(Text(pPanel, "Rows/Row_1/Label_Name"), "Grave Digger +0");
  EXPECT_TRUE(Active(pPanel, UI_TombArea_Manager_Main::kDescendingMarker));
  EXPECT_FALSE(Active(pPanel, UI_TombArea_Manager_Main::kAscendingMarker));

  // Setting the toggle runs its handler. Only the order of the pillagers turns round: the raider
  // moves to row 1 and now receives ranks 3 and 2, as the tomb order is unchanged.
  ui::FindWidget<ui::Toggle>(*pPanel, UI_TombArea_Manager_Main::kPillagerToggle)->SetIsOn(true);
  EXPECT_TRUE(TombSearchManager::Instance()->REVERSE_PILLAGER());
  EXPECT_EQ(Row(pPanel, 1), "R3:Add R2:Add");
  EXPECT_EQ(Text(pPanel, "Rows/Row_1/Label_Name"), "Raider +0");
  EXPECT_EQ(Row(pPanel, 2), "R1:Add -");

  // The tomb order flips and is kept on the device.
  ASSERT_TRUE(Click(pPanel, UI_TombArea_Manager_Main::kTombSortButton));
  // The fallback of -1 keeps a preference that was never written apart from a stored 0, the
  // ascending mode.
  EXPECT_EQ(platform::Services::Prefs().GetInt(UI_TombArea_Manager_Main::kSortModePref, -1), 0);
  EXPECT_TRUE(Active(pPanel, UI_TombArea_Manager_Main::kAscendingMarker));
  // Ascending order now gives ranks 1 and 2 to the first row, which still belongs to the raider.
  EXPECT_EQ(Row(pPanel, 1), "R1:Add R2:Add");

  m_pServer->m_listSent.clear();
  ASSERT_TRUE(Click(pPanel, UI_TombArea_Manager_Main::kStartButton));
  const std::vector<std::string> listStart = Sent(Msg::TOMB_MANAGER_START);
  ASSERT_EQ(listStart.size(), 1u);
  // The order carries the choices made above: 0 matches the ascending tomb order and 1 the
  // reversed pillager order.
  EXPECT_NE(listStart[0].find(R"("INT_DATA_1":{"INT":0})"), std::string::npos) << listStart[0];
  EXPECT_NE(listStart[0].find(R"("INT_DATA_2":{"INT":1})"), std::string::npos) << listStart[0];
}

// One pillager and one waiting rank 3 tomb stay for all cases, while the held tombs change. The
// preview may fill only what the held tombs leave free.
TEST_F(TombManagerScreenTest, ARowShowsWhatThePillagerHoldsOrWillReceive) {
  struct stCase {
    const char* m_szName;
    std::vector<std::tuple<int64_t, const char*, int64_t, int64_t>> m_listHeld;  // id, kind, start, end
    std::string m_strRow;
  };
  // A running tomb leaves slot 2 for the waiting one, and a reserved tomb takes that slot. A
  // single finished tomb is not shown, so rank 3 moves into slot 1 and slot 2 is hidden. Two
  // finished tombs fill both slots and leave no room for a preview.
  const std::vector<stCase> listCase = {
      {"one running", {{11, "T_R1", -10, 50}}, "R1:Working R3:Add"},
      {"running and reserved", {{11, "T_R1", -10, 50}, {12, "T_R2", 50, 110}}, "R1:Working R2:Reserve"},
      {"one finished", {{11, "T_R1", -70, -10}}, "R3:Add -"},
      {"two finished", {{11, "T_R1", -70, -20}, {12, "T_R2", -20, -5}}, "R1:Complete R2:Complete"},
  };
  Own(41, kManagerDigger);
  Tomb(23, "T_R3");
  for (const stCase& testCase : listCase) {
    SCOPED_TRACE(testCase.m_szName);
    for (const auto& [lID, szKind, lStart, lEnd] : testCase.m_listHeld) Tomb(lID, szKind, kManagerDigger, lStart, lEnd);
    GameObject* pScreen = Open();
    ASSERT_TRUE(pScreen);
    GameObject* pPanel = ui::FindInChildren(*pScreen, "Panel");
    EXPECT_EQ(Row(pPanel, 1), testCase.m_strRow);
    // Picks just the first case: one held tomb whose end is still ahead. The single finished tomb
    // has an end of -10 and is left out.
    if (testCase.m_listHeld.size() == 1 && std::get<3>(testCase.m_listHeld[0]) > 0) {
      // The time left is worked out from the current clock and not taken as a flat 50 minutes,
      // because frames have passed since the tombs were set up. The waiting tomb shows its full 60
      // minutes, given as 3600.0 seconds.
      EXPECT_EQ(Text(pPanel, "Rows/Row_1/Slot_1/Part_Working/Label_Time"),
                VornaGlobal::ConvertVornaTime(
                    m_lNow + 50 * kManagerMinute - VornaTimeManager::Instance()->CURRENT_TICKS(), 3));
      EXPECT_EQ(Text(pPanel, "Rows/Row_1/Slot_2/Part_Add/Label_Time"), VornaGlobal::ConvertVornaTime(3600.0, 4));
    }
    // The screen is destroyed and one frame passes before the held tombs are removed, so no open
    // row refers to a tomb that is gone. The next case then opens a new screen.
    m_pUI->DestroyUI(pScreen);
    Frames(1);
    for (const auto& held : testCase.m_listHeld)
      SelfManager<TombInstanceManager>()->RemoveInstanceData(std::get<0>(held));
  }
}

// Collect depends on finished tombs, and start on waiting tombs whose rank group is allowed. The
// two buttons are checked apart from each other.
TEST_F(TombManagerScreenTest, TheButtonsFollowTheFinishedAndTheAllowedWaitingTombs) {
  Own(41, kManagerDigger);
  Tomb(21, "T_R1");
  Tomb(23, "T_R3");
  GameObject* pScreen = Open();
  GameObject* pPanel = ui::FindInChildren(*pScreen, "Panel");
  EXPECT_EQ(Text(pPanel, UI_TombArea_Manager_Main::kRecvLabel), "Collect (0)");
  EXPECT_FALSE(Interactable(pPanel, UI_TombArea_Manager_Main::kRecvButton));
  EXPECT_TRUE(Interactable(pPanel, UI_TombArea_Manager_Main::kStartButton));

  // The toggles start switched on, meaning both groups are allowed. Each is switched off through
  // its handler.
  for (const char* szToggle : UI_TombArea_Manager_Main::kGroupToggles) {
    auto* pToggle = ui::FindWidget<ui::Toggle>(*pPanel, std::string("Toggles/") + szToggle);
    ASSERT_TRUE(pToggle && pToggle->IsOn());
    pToggle->SetIsOn(false);
  }
  // The flags are the reverse of the toggles: switching a toggle off sets its flag to true, so
  // true means the group is left out.
  EXPECT_TRUE(TombSearchManager::Instance()->GROUP_NORMAL());
  EXPECT_TRUE(TombSearchManager::Instance()->GROUP_ANCIENT());
  // With both groups left out, neither waiting tomb can be handed over, so the slots are hidden
  // and starting has no purpose.
  EXPECT_EQ(Row(pPanel, 1), "- -");
  EXPECT_FALSE(Interactable(pPanel, UI_TombArea_Manager_Main::kStartButton));

  // A finished tomb, counted by the once-a-second refresh of the rows and by the next refresh of the buttons.
  Tomb(11, "T_R1", kManagerDigger, -70, -10);
  Tomb(12, "T_R2", kManagerDigger, -70, -5);
  // Refreshes directly instead of waiting for a timer. Both finished tombs count although their
  // group is still switched off, so the toggles limit only what is handed out.
  pScreen->GetComponent<UI_TombArea_Manager_Main>()->Refresh();
  EXPECT_EQ(Text(pPanel, UI_TombArea_Manager_Main::kRecvLabel), "Collect (2)");
  EXPECT_TRUE(Interactable(pPanel, UI_TombArea_Manager_Main::kRecvButton));
}

// Ten entries still fit the normal popup and eleven need the big one. An empty answer or a refused
// one queues nothing, even if the refused answer carries entries.
TEST_F(TombManagerScreenTest, TheCollectAnswerQueuesTheResultPopupBySize) {
  struct stCase {
    size_t m_nEntries;
    // None means that the answer must leave the queue as it was.
    eUIType m_eQueued;
    bool m_bFailed = false;
  };
  GameObject* pScreen = Open();
  auto* pMain = pScreen->GetComponent<UI_TombArea_Manager_Main>();
  for (const stCase& testCase :
       {stCase{10, eUIType::Pf_Ui_Reward_ResultPopup}, stCase{11, eUIType::Pf_Ui_Reward_Big_ResultPopup},
        stCase{0, eUIType::None}, stCase{3, eUIType::None, true}}) {
    SCOPED_TRACE(testCase.m_nEntries);
    // The queue is not emptied between cases, so each case compares with the length just before
    // its own answer.
    const size_t nQueued = m_pUI->ADD_MAKE_UI_DATA().size();
    // Calls the handler directly, because no tomb is finished here and the button would not accept
    // a click.
    pMain->OnClickManagerRecv();
    std::string strArray;
    for (size_t n = 0; n < testCase.m_nEntries; ++n)
      strArray += std::string(n ? "," : "") + R"({"TYPE":3,"TKEY":"GOLD","COUNT":"1"})";
    // The trailing comma is part of the text, so the array can follow directly. It is used only
    // together with a non-empty array.
    const std::string strResult = testCase.m_bFailed ? R"("PACKET_RESULT":{"RESULT":70},)" : "";
    Answer(Msg::TOMB_MANAGER_RECV,
           testCase.m_nEntries ? "{" + strResult + R"("ARRAY_DATA_1":[)" + strArray + "]}" : "{}");
    const auto& listQueued = m_pUI->ADD_MAKE_UI_DATA();
    if (testCase.m_eQueued == eUIType::None) {
      EXPECT_EQ(listQueued.size(), nQueued);
    } else {
      ASSERT_EQ(listQueued.size(), nQueued + 1);
      EXPECT_EQ(listQueued.back().UI_TYPE, testCase.m_eQueued);
      ASSERT_EQ(listQueued.back().ARR_DATA.size(), 1u);
    }
  }
  // One request per case: neither an empty nor a refused answer stops the next collect from being
  // sent.
  EXPECT_EQ(Sent(Msg::TOMB_MANAGER_RECV).size(), 4u);
}

// Three pillagers could take all six tombs, but the screen has two rows. The raider has the lowest
// priority and is the one left out.
TEST_F(TombManagerScreenTest, PillagersBeyondTheRowsAreNotShown) {
  Own(41, kManagerDigger);
  Own(42, kManagerRaider);
  Own(43, "CHAR_PILLAGER_THIRD");
  for (int64_t lID = 21; lID <= 26; ++lID) Tomb(lID, "T_R1");
  GameObject* pScreen = Open();
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_TombArea_Manager_Main>();
  ASSERT_EQ(pMain->m_arrGridItem.size(), 2u);
  EXPECT_EQ(pMain->m_arrGridItem[0]->PILLAGER_TKEY(), "CHAR_PILLAGER_THIRD");
  EXPECT_EQ(pMain->m_arrGridItem[1]->PILLAGER_TKEY(), kManagerDigger);
  // 25 frames of 0.05 s make 1.25 s, enough to pass the once-a-second refresh of the rows with
  // more pillagers than rows.
  Frames(25, 0.05);
  EXPECT_EQ(Row(ui::FindInChildren(*pScreen, "Panel"), 2), "R1:Add R1:Add");
}

TEST_F(TombManagerScreenTest, TheReserveCancelSendsItsTombAndRefreshesOnAnyAnswer) {
  Own(41, kManagerDigger);
  Tomb(11, "T_R1", kManagerDigger, -10, 50);
  // The record is kept so that the test can later end the reservation in the server's place.
  TombInstanceData* pReserved = Tomb(12, "T_R2", kManagerDigger, 50, 110);
  GameObject* pScreen = Open();
  GameObject* pPanel = ui::FindInChildren(*pScreen, "Panel");
  ASSERT_TRUE(Click(pPanel, "Rows/Row_1/Slot_2/Part_Reserve/Btn_Cancel"));
  const std::vector<std::string> listSent = Sent(Msg::TOMB_MANAGER_RESERVE_CANCEL);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_NE(listSent[0].find("12"), std::string::npos) << listSent[0];
  // The answer carries no tomb data, so the record is changed first. The refresh then finds tomb
  // 12 waiting and offers it to the slot it has just left, even though the answer holds a non-zero
  // result.
  ASSERT_TRUE(pReserved->EndReserve());
  Answer(Msg::TOMB_MANAGER_RESERVE_CANCEL, R"({"PACKET_RESULT":{"RESULT":12}})");
  EXPECT_EQ(Row(pPanel, 1), "R1:Working R2:Add");
}

TEST_F(TombManagerScreenTest, TheDropdownSendsOnlyThePickedPreset) {
  GameObject* pScreen = Open();
  ASSERT_TRUE(pScreen);
  auto* pDropdown =
      ui::FindWidget<ui::Dropdown>(*pScreen, std::string("Panel/") + UI_TombArea_Manager_Main::kPresetDropdown);
  ASSERT_TRUE(pDropdown);
  // Opening the screen fills the dropdown with the current preset, and that must not be sent back
  // as if the player had picked it.
  EXPECT_TRUE(Sent(Msg::TOMB_STORAGE_TYPE).empty());
  pDropdown->SetValue(2);
  const std::vector<std::string> listSent = Sent(Msg::TOMB_STORAGE_TYPE);
  ASSERT_EQ(listSent.size(), 1u);
  // Index 2 goes out as 4, so the message carries a storage type and not the position in the list.
  EXPECT_NE(listSent[0].find(R"({"INT":4})"), std::string::npos) << listSent[0];
}

// An empty key, a key absent from the mission table and an unfinished condition all lead to the
// paid button. Only MC_OPEN gives the free one.
TEST_F(TombManagerScreenTest, ThePurchasePopupIsFreeOnlyForACompleteNamedCondition) {
  struct stCase {
    const char* m_szCondition;
    bool m_bFree;
  };
  for (const stCase& testCase :
       {stCase{"", false}, stCase{"MC_NONE", false}, stCase{"MC_KILL_5", false}, stCase{"MC_OPEN", true}}) {
    SCOPED_TRACE(testCase.m_szCondition);
    LoadTables({{"TOMB_PUBLIC", ManagerPublic(testCase.m_szCondition)}});
    // The manager made in SetUp was built with the earlier table, so a new one replaces it after
    // each reload. Without this all cases would see the empty condition.
    TombTemplateManager::SetInstance(std::make_unique<TombTemplateManager>());
    GameObject* pPopup = Open(eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup);
    ASSERT_TRUE(pPopup);
    // Exactly one of the two buttons is visible in each case.
    EXPECT_EQ(Active(pPopup, "Panel/Btn_FreeOpen"), testCase.m_bFree);
    EXPECT_EQ(Active(pPopup, "Panel/Btn_BuyOpen"), !testCase.m_bFree);
    m_pUI->DestroyUI(pPopup);
    Frames(1);
  }
}

TEST_F(TombManagerScreenTest, TheTombScreenOpensThePurchaseAndAnyAnswerRefreshesItsLockAndCloses) {
  GameObject* pTomb = nullptr;
  m_pUI->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Tomb, [&](eUIType, eUIType, GameObject* p) { pTomb = p; }, false);
  Frames(2);
  ASSERT_TRUE(pTomb);
  // The manager has not been bought yet, so this button leads to the purchase popup. The same
  // button opens the manager screen further down.
  ASSERT_TRUE(Click(pTomb, UI_Tomb_Main::kTombManagerButton));
  Frames(2);
  GameObject* pPopup = Shown(eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup);
  ASSERT_TRUE(pPopup);
  ASSERT_TRUE(Click(pPopup, "Panel/Btn_BuyOpen"));
  EXPECT_EQ(Sent(Msg::TOMB_MANAGER_BUY).size(), 1u);
  // The purchase is recorded before the answer, which carries no such state. The refresh that
  // follows reads it and hides the lock, although the result code is not zero.
  SelfManager<TombInstanceManager>()->MANAGER_OPEN(1);
  Answer(Msg::TOMB_MANAGER_BUY, R"({"PACKET_RESULT":{"RESULT":40}})");
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup));
  EXPECT_FALSE(Active(pTomb, UI_Tomb_Main::kManagerLockObject));

  // Open now: the manager screen, answering to the tomb screen.
  ASSERT_TRUE(Click(pTomb, UI_Tomb_Main::kTombManagerButton));
  Frames(2);
  GameObject* pManager = Shown(eUIType::Pf_Ui_TombArea_Manager);
  ASSERT_TRUE(pManager);
  // This link is how the manager screen reaches the tomb screen that opened it, which the preset
  // check below depends on.
  EXPECT_EQ(pManager->GetComponent<UI_TombArea_Manager_Main>()->PARENT_HANDLER(), pTomb->GetComponent<UI_Tomb_Main>());
  // A preset picked here shows on the tomb screen once answered.
  ui::FindWidget<ui::Dropdown>(*pManager, std::string("Panel/") + UI_TombArea_Manager_Main::kPresetDropdown)
      ->SetValue(2);
  // The stored preset is changed first, because the empty answer only triggers the refresh.
  // EQUIP_3 is the entry at index 2, since the list starts at 0.
  SelfManager<TombInstanceManager>()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_3);
  Answer(Msg::TOMB_STORAGE_TYPE, "{}");
  EXPECT_EQ(ui::FindWidget<ui::Dropdown>(*pTomb, UI_Tomb_Main::kPresetDropdown)->Value(), 2);

  // Leaving the manager closes only that screen; the tomb screen beneath it stays open.
  ASSERT_TRUE(Click(pManager, "Panel/Btn_Exit"));
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_TombArea_Manager));
  EXPECT_TRUE(Shown(eUIType::Pf_Ui_Tomb));
}

}  // namespace
