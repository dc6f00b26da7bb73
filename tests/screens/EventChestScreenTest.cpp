// The event chest screen and the chest badges: the count held of the chest event's chest, the
// open button, which result popup an opening shows, and which chests light which badge.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/GameEventManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Event_Chest.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"
#include "shop/ui/UI_RedPoint_Chest.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// Two chests share type 4002 and the same icon, so only the item key can tell the running event's
// chest from another event's. The other types let the badge test separate chests that count from
// one that does not.
constexpr const char* kEventChestItems = R"({"S":{
  "CHEST_EVENT":{"TYPE":4002,"ICON":"icon_chest_event"},"CHEST_OTHER_EVENT":{"TYPE":4002,"ICON":"icon_chest_event"},
  "CHEST_NORMAL":{"TYPE":1000,"ICON":"icon_chest_normal"},"CHEST_GOLDEN":{"TYPE":1000,"ICON":"icon_chest_normal"},
  "CHEST_BONE":{"TYPE":5000,"ICON":"icon_chest_bone"}}})";
// USE_ITEM_TKEY decides which chest the screen counts and opens, and UI_NAME is the id of the
// screen under test.
constexpr const char* kEventChestEvents = R"({"GAME_SHOP_EVENT":[
  {"START_DATE":"","START_TIME":"","END_DATE":"","END_TIME":"","TYPE":1,"USE_ITEM_TKEY":"CHEST_EVENT",
   "PREFAB_NAME":"Pf_Icon_Event_Chest","UI_NAME":"Pf_Ui_Chest_Event_Christmas_2018"}]})";

// Keeps what the client sends and never replies. A test can therefore look at the request first
// and then choose the reply itself through Answer.
class EventChestKeepingServer final : public VirtualServerManager {
 public:
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Works on both ends of the connection: clicks on the screen end up in the keeping server's list,
// and Answer plays the server's replies back into the client. Because the template registry
// outlives a single test, the fixture also saves and restores the screen's registration.
class EventChestScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    // The screen registered here leaves with the test: the programme's other tests open this
    // screen id as the placeholder its bundle made.
    bool bActive = true;
    // Looked up before RegisterEventChestTemplates puts the real screen under the same name. The
    // factory is copied, since the pointer leads into the registry that is about to change.
    const engine::Prefab::Factory* pBuild =
        assets::AssetRegistry::FindTemplate(ToString(eUIType::Pf_Ui_Chest_Event_Christmas_2018), &bActive);
    m_Registered = pBuild ? std::optional(*pBuild) : std::nullopt;
    m_bRegisteredActive = bActive;
    RegisterEventChestTemplates();
    LoadTables({{VornaString::ITEM_TEMPLATE, kEventChestItems}, {VornaString::GAME_EVENT_DATA, kEventChestEvents}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // The two result popups are listed by name only; the tests check that one is queued and do not
    // open it.
    for (const eUIType eType : {eUIType::Pf_Ui_Chest_Event_Christmas_2018, eUIType::Pf_Ui_Reward_ResultPopup,
                                eUIType::Pf_Ui_Reward_Big_ItemPopup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    ItemTemplateManager::Instance();
    GameEventManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<EventChestKeepingServer>();
    // The raw pointer is taken before the move, after which the network manager owns the server.
    // It may be used only while that manager keeps it.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    Frames(3);
  }

  void TearDown() override {
    // The base teardown comes first and the template is put back last, so the screen stays
    // registered while the base cleans up.
    DataFixture::TearDown();
    const std::string strName(ToString(eUIType::Pf_Ui_Chest_Event_Christmas_2018));
    if (m_Registered) {
      assets::AssetRegistry::RegisterTemplate(strName, *m_Registered, m_bRegisteredActive);
    } else {
      // Nothing was registered under this name before the test, so the entry is removed rather
      // than left for later tests.
      assets::AssetRegistry::UnregisterTemplate(strName);
    }
  }

  // Sets the count held instead of adding to it. An item without a record is created through
  // IncreaseItem, and a count of zero for such an item does nothing.
  static void Own(const char* szItem, double dCount) {
    auto* pItems = SelfManager<ItemInstanceManager>();
    if (ItemInstanceData* pItem = pItems->GetItem(std::string_view(szItem))) {
      pItem->COUNT(dCount);
    } else if (dCount > 0) {
      pItems->IncreaseItem(szItem, dCount);
    }
  }
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // Counts over the whole test, so a test that sends the same message several times compares
  // against an earlier count.
  size_t Sent(Msg eType) const {
    size_t nSent = 0;
    for (const auto& entry : m_pServer->m_listSent) nSent += entry.first == eType ? 1 : 0;
    return nSent;
  }
  // Feeds the body in where a real reply would arrive, so the listeners run as they do in play.
  static void Answer(Msg eType, const std::string& strBody) {
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }
  GameObject* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Chest_Event_Christmas_2018,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    // Two frames let the new screen fill in its label and button before a test reads them.
    Frames(2);
    return pMade;
  }
  // A missing label gives a text no test expects, so the comparison fails and shows it instead of
  // following a null pointer.
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // A button that is not found reads as off.
  static bool Enabled(GameObject* pScreen) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, "Btn_Open");
    return pButton && pButton->Interactable();
  }
  // False when the path leads to no object or when the event system does not accept the click.
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    GameObject* pButton = ui::FindInChildren(*pScreen, strPath);
    return pButton && ui::EventSystem::Click(*pButton);
  }
  // The rewards answer of a chest opening with that many entries.
  static std::string Rewards(int nCount) {
    // Entries are joined by commas with none before the first, so Rewards(2) gives a valid array
    // of two and Rewards(0) an empty one.
    std::string strArray;
    for (int i = 0; i < nCount; ++i)
      strArray += std::string(i ? "," : "") + R"({"TYPE":1,"TEMPLATE":"GOLD","COUNT":1})";
    return R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":[)" + strArray + "]}";
  }
  // Polls a badge once; its marker's state after the check.
  template <class TBadge>
  static bool Lit() {
    // The check is started by hand, so no world ticks are needed. Begin has to take it as far as
    // setting the marker, because the state is read straight afterwards.
    GameObject* pObject = GameObject::Create("Badge");
    pObject->SetActive(false);
    auto* pBadge = pObject->AddComponent<TBadge>();
    GameObject* pMarker = GameObject::Create("Marker", pObject->GetTransform());
    pBadge->m_RedPointObject = pMarker;
    engine::Routine check = pBadge->CheckRedPoint();
    check.Begin();
    // ActiveSelf reads the marker's own flag. Its parent is inactive, so a state that took the
    // parents into account would be off whatever the check decided.
    const bool bLit = pMarker->ActiveSelf();
    engine::Destroy(pObject);
    return bLit;
  }

  UIManager* m_pUI = nullptr;
  EventChestKeepingServer* m_pServer = nullptr;
  std::optional<engine::Prefab::Factory> m_Registered;
  bool m_bRegisteredActive = true;
};

}  // namespace

TEST_F(EventChestScreenTest, AMonsterKillThatDropsAChestTurnsTheOpenButtonOn) {
  GameObject* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  EXPECT_EQ(Text(pScreen, "Label_Count"), "x0");
  EXPECT_FALSE(Enabled(pScreen));
  // Calls the handler directly, past the disabled button, to show that the handler checks the
  // count itself.
  pScreen->GetComponent<UI_Event_Chest_Main>()->OnClickOpen();
  EXPECT_EQ(Sent(Msg::CHEST_OPEN), 0u) << "none held, none opened";

  // Changing the count does not refresh the screen by itself. The screen reads it again when a
  // monster kill is answered, and the stage end in between must leave the button off.
  Own("CHEST_EVENT", 1);
  Answer(Msg::STAGE_END, "{}");
  EXPECT_FALSE(Enabled(pScreen)) << "only a monster kill drops chests";
  Answer(Msg::MONSTER_KILL, "{}");
  EXPECT_TRUE(Enabled(pScreen));
  EXPECT_EQ(Text(pScreen, "Label_Count"), "x1");

  Own("CHEST_EVENT", 1234567);
  Answer(Msg::MONSTER_KILL, "{}");
  // The expected text comes from the game's own converter, so the next line also makes sure that
  // the result is not just the plain digits.
  EXPECT_EQ(Text(pScreen, "Label_Count"), "x" + VornaGlobal::ConvertVornaNumber(1234567, 0)) << "the short form";
  EXPECT_NE(Text(pScreen, "Label_Count"), "x1234567");
}

TEST_F(EventChestScreenTest, AnOpeningShowsTheSmallOrBigResultPopupAndAFailureNothing) {
  // Given once for all six cases. The replies contain only results and rewards, so the count is
  // not used up and the button stays on throughout.
  Own("CHEST_EVENT", 5);
  GameObject* pScreen = Open();
  ASSERT_NE(pScreen, nullptr);
  struct stCase {
    const char* m_szName;
    std::string m_strAnswer;
    // Empty when the reply must not queue any popup.
    std::optional<eUIType> m_eShown;
  };
  // Eight rewards are the most the small popup takes, and the ninth brings the big one. The other
  // replies are two refusals, a success without a list and a success whose list is an object.
  const stCase arrCase[] = {
      {"eight rewards", Rewards(8), eUIType::Pf_Ui_Reward_ResultPopup},
      {"nine rewards", Rewards(9), eUIType::Pf_Ui_Reward_Big_ItemPopup},
      {"not enough chests", R"({"PACKET_RESULT":{"RESULT":6}})", std::nullopt},
      {"no such chest", R"({"PACKET_RESULT":{"RESULT":63}})", std::nullopt},
      {"no reward list", R"({"PACKET_RESULT":{"RESULT":0}})", std::nullopt},
      {"a reward list that is no array", R"({"PACKET_RESULT":{"RESULT":0},"ARRAY_DATA_1":{"A":1}})", std::nullopt},
  };
  for (const stCase& test : arrCase) {
    SCOPED_TRACE(test.m_szName);
    const size_t nSent = Sent(Msg::CHEST_OPEN);
    // No frame runs inside the loop, so popups from earlier cases may still be queued. Each case
    // compares with the size taken here.
    const size_t nQueued = m_pUI->ADD_MAKE_UI_DATA().size();
    ASSERT_TRUE(Click(pScreen, "Btn_Open"));
    ASSERT_EQ(Sent(Msg::CHEST_OPEN), nSent + 1);
    // The request names the chest by its item key, which must be the one from the event row.
    EXPECT_EQ(m_pServer->m_listSent.back().second->Get("STRING_DATA_1")->Get("STRING")->AsString(), "CHEST_EVENT");
    Answer(Msg::CHEST_OPEN, test.m_strAnswer);
    if (!test.m_eShown) {
      EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), nQueued);
      continue;
    }
    ASSERT_EQ(m_pUI->ADD_MAKE_UI_DATA().size(), nQueued + 1);
    // The newest entry is at the back, so this is the popup the current reply added.
    EXPECT_EQ(m_pUI->ADD_MAKE_UI_DATA().back().UI_TYPE, *test.m_eShown);
  }
}

TEST_F(EventChestScreenTest, TheChestBadgeCountsAnyChestAndTheEventBadgeOnlyTheEventsChest) {
  // An id of 0 stands for nobody logged in; both badges must then stay dark.
  UserManager::Instance()->SELF_USER_ID(0);
  EXPECT_FALSE(Lit<UI_RedPoint_ChestBox>()) << "no player";
  EXPECT_FALSE(Lit<UI_RedPoint_EventChest>()) << "no player";
  UserManager::Instance()->SELF_USER_ID(7);
  struct stCase {
    const char* m_szItem;
    bool m_bChestBox;
    bool m_bEventChest;
  };
  // Each case holds one chest. The bone chest and the other event's chest light nothing, the
  // golden one lights only the general badge, and the event's own chest lights only the event
  // badge.
  for (const stCase& test : {stCase{"CHEST_BONE", false, false}, stCase{"CHEST_OTHER_EVENT", false, false},
                             stCase{"CHEST_GOLDEN", true, false}, stCase{"CHEST_EVENT", false, true}}) {
    SCOPED_TRACE(test.m_szItem);
    Own(test.m_szItem, 1);
    EXPECT_EQ(Lit<UI_RedPoint_ChestBox>(), test.m_bChestBox);
    EXPECT_EQ(Lit<UI_RedPoint_EventChest>(), test.m_bEventChest);
    // Back to zero so that the next case is judged on its own chest. The record stays behind with
    // a count of 0, so the last case also shows that the emptied golden chest no longer lights the
    // general badge.
    Own(test.m_szItem, 0);
  }
}
