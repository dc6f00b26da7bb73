// The altar screens played as a player would: the showcase behind the screen with its dummies
// and acolytes, each panel's figures from the client copy, collecting, opening and the preset
// dropdown, the upgrade popup at its price and at the top level, the full-altar badge, and the
// altar's own state entered directly.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/MonsterAI.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "buildings/BuildingsRegistration.h"
#include "core/ContentsConditionManager.h"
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
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/AltarEventHandler.h"
#include "screens/buildings/UI_Altar.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// One minute in clock ticks, at 10,000,000 ticks a second. Every age and remaining time below is a
// multiple of it: 30 minutes is 18'000'000'000, the figure the panel test expects as time left.
constexpr int64_t kAltarMinute = 600'000'000;

// The two items the altars produce. Each ICON is also a sprite entry of the icon bundle built in
// SetUp; the showcase test looks for icon_gold on the sprite renderer, so the names have to stay
// equal.
constexpr const char* kAltarItems = R"({"S":{"GOLD":{"TYPE":1001,"ICON":"icon_gold"},
  "SUPER_STONE":{"TYPE":1010,"ICON":"icon_super"}}})";
// ALTAR_1 and ALTAR_2: 10 a minute into 600 at every level; ALTAR_FINE grows its rate 2 % a level.
constexpr const char* kAltarTemplates = R"({"A": {
  "ALTAR_1": {"NAME": "ALTAR_NAME_1", "PREFAB_ALTAR": "Pf_Altar_1", "BUNDLE_NAME": "altar", "TARGET_ITEM_TKEY": "GOLD",
              "STORAGE_UPGRADE_COST": "CUC_S", "STORAGE_SEED": 600, "MAKE_UPGRADE_COST": "CUC_M", "MAKE_SEED": 10},
  "ALTAR_2": {"NAME": "ALTAR_NAME_2", "PREFAB_ALTAR": "Pf_Altar_1", "BUNDLE_NAME": "altar",
              "TARGET_ITEM_TKEY": "SUPER_STONE", "STORAGE_SEED": 600, "MAKE_SEED": 10},
  "ALTAR_FINE": {"NAME": "ALTAR_NAME_1", "STORAGE_UPGRADE_COST": "CUC_S", "STORAGE_SEED": 600, "STORAGE_PER": 0.1,
                 "MAKE_UPGRADE_COST": "CUC_M", "MAKE_SEED": 10, "MAKE_PER": 0.02},
  "ALTAR_BARE": {"PREFAB_ALTAR": "Pf_Altar_Bare", "BUNDLE_NAME": "altar"}}})";
// One rank-0 step at level 1 on each side; level 2 of the make side has a row of another rank only.
constexpr const char* kAltarCosts = R"({"CUC_S": [{"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "GOLD",
  "REQUIRE_ITEM_COUNT": 50}], "CUC_M": [{"RANK": 0, "ENHANCE": 1, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 70},
  {"RANK": 1, "ENHANCE": 2, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 90}]})";
// ALTAR_1 and ALTAR_FINE share one name key, so a title tells the gold altars from the stone altar
// but not from each other. ALTAR_BARE has no name at all.
constexpr const char* kAltarStrings = R"({"STRING":[{"KEY":"ALTAR_NAME_1","ENGLISH":"Altar of Gold"},
  {"KEY":"ALTAR_NAME_2","ENGLISH":"Altar of Stones"}]})";
// Each gate has its own key, so a test can open the second altar without touching the first: SetUp
// completes MC_ALTAR alone, and inserting MC_ALTAR_2 later unlocks the centre panel.
constexpr const char* kAltarConditions = R"({"CONDITION": [
  {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": "MC_ALTAR"},
  {"CONDITION_TYPE": "ALTAR_2", "MISSION_CONDITION_KEY": "MC_ALTAR_2"}]})";
// The acolyte's template names an AI and the dummy's does not. The showcase test casts the
// acolyte's AI to RattonAI, which holds only if the key given here is the one used.
constexpr const char* kAltarCharacters = R"({"ALL":{"T_ACOLYTE":{"CHARACTER_TYPE":100,"AI":"RATTON_AI"},
  "T_DUMMY":{"CHARACTER_TYPE":100}}})";
// The keys a showcase handler carries in its target and acolyte fields. Each leads to a character
// template and to an asset in a bundle, and the two can fail apart: ALTAR_LOST has a valid
// template but an asset name that the character bundle does not list.
constexpr const char* kAltarPrefabs = R"({"ALTAR":{
  "MON_ALTAR_ACOLYTE":{"CHARACTER_TEMPLATE":"T_ACOLYTE","PREFAB_NAME":"Pf_T_Acolyte","BUNDLE_NAME":"character"},
  "MON_ALTAR_DUMMY":{"CHARACTER_TEMPLATE":"T_DUMMY","PREFAB_NAME":"Pf_T_Dummy","BUNDLE_NAME":"character"},
  "ALTAR_LOST":{"CHARACTER_TEMPLATE":"T_ACOLYTE","PREFAB_NAME":"Pf_T_Lost","BUNDLE_NAME":"character"}}})";

// Mission conditions are complete when the test says so.
class AltarConditionSource final : public IContentsConditionSource {
 public:
  // The count and the user are ignored, so a gate flips the moment its key enters or leaves the
  // set.
  bool IsMissionConditionComplete(const std::string& strKey, double, const UserData&) const override {
    return s_setComplete.contains(strKey);
  }
  // Static because the registered object is handed over to the condition source and no test keeps
  // a pointer to it. The set therefore outlives a test, which is why SetUp assigns it afresh.
  static inline std::set<std::string> s_setComplete;
};

// The campaign team's stats under EQUIP_4 only.
class AltarStats final : public ITeamStatSource {
 public:
  // No live team stats: a bonus can reach an altar through the preset lookup below and not from
  // here.
  const FactorTable* GetTeamStat(eTeamType) const override { return nullptr; }
  // Any other team or preset gets null, so a test has to select EQUIP_4 on the altars before the
  // figures in s_Preset count.
  const FactorTable* GetTeamStatSimulation(eTeamType eTeam, eItemStorageType ePreset, double) const override {
    return eTeam == eTeamType::TEAM_1 && ePreset == eItemStorageType::EQUIP_4 ? &s_Preset : nullptr;
  }
  // Shared by all tests for the same reason as the condition set. SetUp replaces it with an empty
  // table so that one test's bonuses do not raise the next one's rates.
  static inline FactorTable s_Preset;
};

// Keeps every request; the test answers them through the client layer.
class AltarKeepingServer final : public VirtualServerManager {
 public:
  // Records and returns without replying. A test can thus look at the screen between request and
  // answer, and decides itself which result comes back.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // In sending order and not cleared within a test, so the counts taken through Sent() add up over
  // its steps.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Holds a world with tables, bundles, a logged-in user and a server that stays silent. Tests write
// altar records straight into the user's manager, open a screen, act on it by widget path, and
// then feed an answer to the client layer. Because the server changes nothing, a test must also
// make any change to the records that an answer would stand for.
class AltarScreenTest : public DataFixture {
 protected:
  // Templates, tables and bundles are in place before the managers are first touched, so one that
  // reads them on creation finds them. The user, gates, stats and clock follow, and reset whatever
  // static state an earlier test left behind.
  void SetUp() override {
    DataFixture::SetUp();
    // A portrait screen with aspect 0.5625, the starting point of the lens test. That test changes
    // the size, so each SetUp has to restore it.
    ui::Screen::SetSize(1080, 1920);
    RegisterBuildingsInstanceTypes();
    RegisterAltarTemplates();
    RegisterRefineryTemplates();
    UI_Stage_QuickMenu::RegisterTemplate();
    // A showcase asset that holds the handler and nothing else.
    assets::AssetRegistry::RegisterTemplate("Pf_Altar_Bare",
                                            [](GameObject& root) { root.AddComponent<AltarEventHandler>(); });
    // The table names must be the ones the managers ask for; where a constant exists for a name it
    // is used, and the rest are spelled out.
    LoadTables({{VornaString::ITEM_TEMPLATE, kAltarItems},
                {VornaString::ALTAR_TEMPLATE, kAltarTemplates},
                {"CONSTANT_UPGRADE_COST", kAltarCosts},
                {"STRING_TABLE", kAltarStrings},
                {VornaString::CONTENTS_CONDITION, kAltarConditions},
                {"CHARACTER_TEMPLATE", kAltarCharacters},
                {"CHARACTER_PREFAB_LIST", kAltarPrefabs}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // The asset names are derived from the types with ToString, so a bundle entry cannot drift
    // from the type passed to MakeUI.
    for (const eUIType eType :
         {eUIType::Pf_Ui_Altar, eUIType::Pf_Ui_Altar_Popup, eUIType::Pf_Ui_Refinery, eUIType::Pf_Ui_Stage_Contents}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    // These names must match BUNDLE_NAME in the tables above as well as the AddBundle calls below.
    assets::AssetBundleManager::SetManifest({"ui", "icon", "altar", "character"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_gold", assets::eAssetType::Sprite},
                                                   {"icon_super", assets::eAssetType::Sprite}});
    assets::AssetBundleManager::AddBundle(
        "altar", {{"Pf_Altar_1", assets::eAssetType::Template}, {"Pf_Altar_Bare", assets::eAssetType::Template}});
    // Pf_T_Lost is left out on purpose: ALTAR_LOST then resolves to a template while its asset
    // cannot be loaded.
    assets::AssetBundleManager::AddBundle(
        "character", {{"Pf_T_Acolyte", assets::eAssetType::Template}, {"Pf_T_Dummy", assets::eAssetType::Template}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    ObserverManager::Instance();
    AltarTemplateManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<AltarKeepingServer>();
    // The raw pointer has to be taken before the move, which leaves pServer empty. From then on
    // the network manager owns the server and m_pServer only observes it.
    m_pServer = pServer.get();
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    AI_Factory::InitDelegate();
    m_pUI = UIManager::Instance();
    // Altars() and Items() go through the current user, so an id is needed before either is
    // called. The badge test sets it to 0 to have no user.
    UserManager::Instance()->SELF_USER_ID(7);
    AltarConditionSource::s_setComplete = {"MC_ALTAR"};
    ContentsConditionSource::Register(std::make_unique<AltarConditionSource>());
    AltarStats::s_Preset = FactorTable();
    UserData::TeamStats::Register(std::make_unique<AltarStats>());
    // Puts the game clock on the fixed date. Records are dated relative to that same instant, so
    // amounts do not depend on the day the tests run.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }

  // Looked up at each call instead of being kept, so it follows the user id set at that moment.
  static AltarInstanceManager* Altars() { return SelfManager<AltarInstanceManager>(); }
  static ItemInstanceManager* Items() { return SelfManager<ItemInstanceManager>(); }
  // An altar of the kind whose accumulation began that many minutes ago.
  AltarInstanceData* Altar(int64_t lID, const char* szKey, double dMinutesAgo, int32_t nStorage = 1,
                           int32_t nMake = 1) {
    // The start is the fixed instant less the age: 2.94 minutes is 1'764'000'000 ticks. The cast
    // cuts off any fraction, so an age that is not a whole number of ticks can be a tick off. No
    // request or answer is involved; the record is simply there.
    AltarInstanceData* pAltar =
        Altars()->ReadData(lID, szKey, nStorage, nMake, m_lNow - static_cast<int64_t>(dMinutesAgo * kAltarMinute));
    // EXPECT and not ASSERT, because the fatal macros need a function that returns void. A null is
    // reported here and still returned to the caller.
    EXPECT_NE(pAltar, nullptr);
    return pAltar;
  }
  // Sets the clock back to the fixture's instant, so a refresh sees exact minutes.
  void Now() { VornaTimeManager::Instance()->_RefreshTime(m_lNow); }
  GameObject* Open(eUIType eType, eUIType ePriority = eUIType::Pf_Ui_Priority_1) {
    GameObject* pMade = nullptr;
    // pMade is read right after the call and the lambda holds it by reference, so this relies on
    // the callback running before MakeUI returns. Otherwise the result is null, and the caller's
    // check fails.
    m_pUI->MakeUI(
        ePriority, eType, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade;
  }
  // Gives the object only if the UI manager knows it, it is alive and it is active in the
  // hierarchy. A null result therefore covers closed, destroyed and hidden screens alike.
  static GameObject* Shown(eUIType eType) {
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  // A null screen or an unknown path gives false instead of a crash. True means that the button
  // took the click, not that anything was sent: the collecting test has a click that succeeds and
  // sends no request.
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  // Looks at the whole parent chain, so a child of a hidden panel counts as inactive even when its
  // own flag is on. A path that is not found reads false too.
  static bool Active(GameObject* pScreen, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  // Reports the button's interactable flag and not its visibility. A missing button also reads as
  // disabled.
  static bool Enabled(GameObject* pScreen, const std::string& strPath) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, strPath);
    return pButton && pButton->Interactable();
  }
  // -1 lies outside the 0 to 1 of a fill amount, so a wrong path cannot pass for an empty bar.
  static float Fill(GameObject* pScreen, const std::string& strPath) {
    const auto* pImage = ui::FindWidget<ui::Image>(*pScreen, strPath);
    return pImage ? pImage->FillAmount() : -1.f;
  }
  // Time moves by nCount × dSeconds: at the default step 20 frames are 1 s, 25 are 1.25 s and 70
  // are 3.5 s. Tests choose the count by what must elapse, such as the redraw each second or the
  // effect's 2 s.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  std::vector<json::NodePtr> Sent(Msg eType) const {
    std::vector<json::NodePtr> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent == eType) listBody.push_back(body);
    }
    return listBody;
  }
  // Builds a packet that holds a result code and no payload. Whatever the screen shows afterwards
  // comes from the user's records, so a test has to change those before it calls this.
  void Answer(Msg eType, ePacketResult eResult) {
    m_pNet->OnReceived(
        eType, json::Parse(R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(static_cast<int>(eResult)) + "}}").m_Node);
  }
  // Null when either the object or its component is absent, so a caller that dereferences the
  // result relies on the path being right.
  static UI_Altar_Center_Info* Panel(GameObject* pScreen, const char* szPath) {
    GameObject* pPanel = ui::FindInChildren(*pScreen, szPath);
    return pPanel ? pPanel->GetComponent<UI_Altar_Center_Info>() : nullptr;
  }

  const int64_t m_lNow = VornaGlobal::StringDateToTicks("2026-05-01");
  // Assigned in SetUp and not owned by the fixture. m_pServer stays valid for as long as the
  // network manager keeps that server.
  UIManager* m_pUI = nullptr;
  ClientNetworkManager* m_pNet = nullptr;
  AltarKeepingServer* m_pServer = nullptr;
};

// The left panel shows ALTAR_1 and the centre one ALTAR_2. The trailing slash lets a widget
// constant be appended directly to form a full path.
const std::string kLeft = std::string(UI_Altar_Main::kLeftPanel) + "/";
const std::string kCenter = std::string(UI_Altar_Main::kCenterPanel) + "/";

// True for an acolyte left unrotated. The comparison is exact, so false says only that it was
// turned and not by how much.
bool Facing(const Observer_Component* pAcolyte) {
  return pAcolyte->GetTransform()->LocalRotation() == engine::Quaternion::Identity();
}

TEST_F(AltarScreenTest, TheShowcaseLensFollowsTheScreenAspect) {
  // Three bands: up to 1.4 gives 55 degrees, 1.5 and 1.6 give 50, and 1.78 gives 42. A portrait
  // aspect such as 0.56 is below all of them and still gets 42, so the angle does not simply grow
  // as the screen narrows.
  const std::pair<float, float> arrCases[] = {{1.2f, 55}, {1.4f, 55}, {1.5f, 50}, {1.6f, 50}, {1.78f, 42}, {0.56f, 42}};
  for (const auto& [fAspect, fDegrees] : arrCases) {
    EXPECT_EQ(AltarEventHandler::FieldOfView(fAspect), fDegrees) << fAspect;
  }
  // Set each time the showcase becomes active, from the screen's own aspect.
  const engine::Prefab prefab("Pf_Altar_1", *assets::AssetRegistry::FindTemplate("Pf_Altar_1"));
  // Instantiating activates the object, which already sets the lens: 1080 / 1920 is 0.5625 and
  // falls in the 42 degree band.
  GameObject* pShowcase = engine::Instantiate(prefab);
  auto* pHandler = pShowcase->GetComponent<AltarEventHandler>();
  ASSERT_NE(pHandler, nullptr);
  EXPECT_EQ(pHandler->m_Camera->FieldOfView(), 42.f) << "a portrait screen";
  pShowcase->SetActive(false);
  // Resized while the showcase is inactive, so the new angle can come only from the next
  // activation: 1400 / 1000 is 1.4, hence 55.
  ui::Screen::SetSize(1400, 1000);
  pShowcase->SetActive(true);
  EXPECT_EQ(pHandler->m_Camera->FieldOfView(), 55.f);
}

// Goes through the real route: the quick menu's button opens the screen, the screen makes the
// showcase, and the showcase makes one group for each altar the user has. The second half opens
// another altar, then closes the screen and follows the destruction down to the characters.
TEST_F(AltarScreenTest, TheQuickMenuOpensTheScreenWithAShowcaseThatGrowsWithTheAltarsAndDiesWithIt) {
  // The record must exist before the screen opens, since it is what earns the first target point
  // its group.
  Altar(1, "ALTAR_1", 10);
  GameObject* pMenu = Open(eUIType::Pf_Ui_Stage_Contents, eUIType::Pf_Ui_Priority_2);
  ASSERT_TRUE(Click(pMenu, "Grid_Buttons/Btn_Altar"));
  // The screen, the showcase and its characters come in over several ticks, so a full second
  // passes before anything is looked up.
  Frames(20);
  GameObject* pScreen = Shown(eUIType::Pf_Ui_Altar);
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_Altar_Main>();
  AltarEventHandler* pShowcase = pMain->ALTAR_EVENT_HANDLER();
  ASSERT_NE(pShowcase, nullptr);
  EXPECT_EQ(pShowcase, altar_showcase::Find());
  EXPECT_EQ(pShowcase->ALTAR_TEMPLATE_DATA(), AltarTemplateManager::Instance()->GetTemplateData("ALTAR_1"));
  const engine::Vector3 vAt = pShowcase->GetTransform()->Position();
  EXPECT_EQ(vAt, (engine::Vector3{-90000, 90000, 90000}));
  ASSERT_TRUE(pShowcase->m_SpriteRender->GetSprite());
  EXPECT_EQ(pShowcase->m_SpriteRender->GetSprite()->m_strName, "icon_gold");

  // One dummy on the first target point, and an acolyte on each of its four places (the ring's
  // middle place is empty): odd places face the other way, whatever the gap before them.
  Observer_Component* pDummy = pShowcase->TargetObserver(0);
  ASSERT_NE(pDummy, nullptr);
  // Dummies and acolytes are on different teams. The counts on OTHER further down therefore count
  // acolytes alone.
  EXPECT_EQ(pDummy->SELF_CHARACTER()->TEAM_TYPE(), eTeamType::TEAM_5);
  EXPECT_EQ(pDummy->GetTransform()->Parent(), pShowcase->m_TargetPoint.Get());
  EXPECT_EQ(pShowcase->TargetObserver(1), nullptr);
  const std::vector<Observer_Component*> listAcolyte = pShowcase->Acolytes(0);
  ASSERT_EQ(listAcolyte.size(), 4u);
  // Maps the nth acolyte to its place, skipping the empty place 2. The third one, n = 2, stands on
  // place 3 and must be turned; a facing chosen by n instead of by place would leave it unturned
  // and fail here.
  const size_t arrPlace[] = {0, 1, 3, 4};
  for (size_t n = 0; n < listAcolyte.size(); ++n) {
    Observer_Component* pAcolyte = listAcolyte[n];
    EXPECT_EQ(pAcolyte->GetTransform()->Parent(), pShowcase->m_arrAcolytePoint[arrPlace[n]].Get()) << n;
    EXPECT_EQ(Facing(pAcolyte), arrPlace[n] % 2 == 0) << n;
    EXPECT_EQ(pAcolyte->SELF_CHARACTER()->TEAM_TYPE(), eTeamType::OTHER);
    const auto* pRat = dynamic_cast<const RattonAI*>(pAcolyte->AI());
    ASSERT_NE(pRat, nullptr) << "the template's AI";
    // The acolytes aim at the dummy of their own group.
    EXPECT_EQ(pRat->TARGET_CHARACTER(), pDummy->SELF_CHARACTER());
  }
  EXPECT_EQ(ObserverManager::Instance()->GetTeamObservers(eTeamType::OTHER).size(), 4u);

  // Opening the second altar adds its group and leaves the first as it was.
  AltarConditionSource::s_setComplete.insert("MC_ALTAR_2");
  // Redraws at once, so the open button follows the new gate without waiting for the timed redraw.
  pMain->Refresh();
  ASSERT_TRUE(Enabled(pScreen, kCenter + UI_Altar_Center_Info::kOpenButton));
  ASSERT_TRUE(Click(pScreen, kCenter + UI_Altar_Center_Info::kOpenButton));
  const std::vector<json::NodePtr> listOpen = Sent(Msg::ALTAR_OPEN);
  ASSERT_EQ(listOpen.size(), 1u);
  EXPECT_EQ(listOpen[0]->Get("STRING_DATA_1")->Get("STRING")->AsString(), "ALTAR_2");
  // The request carries the altar's key and also the number of the condition that gates it.
  EXPECT_EQ(listOpen[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), static_cast<int>(eContentsConditionType::ALTAR_2));
  // The answer below has no payload, so the new altar has to be in the manager first for the
  // screen to find it when it refreshes.
  Altar(2, "ALTAR_2", 0);
  Answer(Msg::ALTAR_OPEN, ePacketResult::SUCCESS);
  Frames(20);
  EXPECT_TRUE(Active(pScreen, kCenter + UI_Altar_Center_Info::kOpenObject));
  // Comparing pointers, and not just counts, shows that the first group was kept and not built
  // again.
  EXPECT_EQ(pShowcase->TargetObserver(0), pDummy);
  EXPECT_EQ(pShowcase->Acolytes(0), listAcolyte);
  ASSERT_NE(pShowcase->TargetObserver(1), nullptr);
  EXPECT_EQ(pShowcase->Acolytes(1).size(), 4u);
  EXPECT_EQ(ObserverManager::Instance()->GetTeamObservers(eTeamType::OTHER).size(), 8u);

  // Closing the screen takes the showcase and every character on it along.
  const engine::Handle<Observer_Component> hDummy(pDummy);
  // Handles can still be tested once their object is destroyed, whereas the raw pointers taken
  // above would dangle.
  const engine::Handle<AltarEventHandler> hShowcase(pShowcase);
  ASSERT_TRUE(Click(pScreen, UI_Altar_Main::kExitButton));
  Frames(2);
  EXPECT_FALSE(hShowcase);
  EXPECT_FALSE(hDummy);
  EXPECT_TRUE(ObserverManager::Instance()->GetTeamObservers(eTeamType::OTHER).empty());
}

// Works on a handler built by hand, without the showcase asset, its camera or its sprite. Each
// case varies the two keys and checks which characters appear, and the world is emptied between
// the cases.
TEST_F(AltarScreenTest, AShowcaseMakesOnlyWhatItsKeysAndPlacesAllow) {
  Altar(1, "ALTAR_1", 10);
  // A small showcase: one target point and two places, the first empty.
  struct stCase {
    // An empty key means that nothing of that sort is configured. The two fields after the keys
    // hold the expected outcome.
    const char* m_szTarget;
    const char* m_szAcolyte;
    bool m_bDummy;
    size_t m_nAcolytes;
  };
  // The rows follow the dependency: an acolyte needs a dummy to aim at, while a dummy stands on
  // its own when the acolytes fail.
  const stCase arrCases[] = {
      {"MON_ALTAR_DUMMY", "MON_ALTAR_ACOLYTE", true, 1},
      {"", "MON_ALTAR_ACOLYTE", false, 0},  // no dummy, so no acolytes either
      {"MON_ALTAR_DUMMY", "", true, 0},
      {"MON_ALTAR_DUMMY", "ALTAR_LOST", true, 0},  // the acolyte's asset is not in its bundle
  };
  for (const stCase& test : arrCases) {
    GameObject* pRoot = GameObject::Create("Showcase");
    auto* pHandler = pRoot->AddComponent<AltarEventHandler>();
    pHandler->m_TargetPoint = GameObject::Create("Target", pRoot->GetTransform())->GetTransform();
    // The null place is skipped without shifting the other one. The single acolyte thus stands on
    // place 1, an odd one, and has to be turned.
    pHandler->m_arrAcolytePoint = {nullptr, GameObject::Create("Place", pRoot->GetTransform())->GetTransform()};
    pHandler->m_TargetTemplateKey = test.m_szTarget;
    pHandler->m_AcolyteTemplateKey = test.m_szAcolyte;
    pHandler->Refresh();
    Frames(10);
    EXPECT_EQ(pHandler->TargetObserver(0), nullptr) << "no template, nothing made";
    // The template is what permits making anything; the same Refresh before this line left the
    // target point empty.
    pHandler->ALTAR_TEMPLATE_DATA(AltarTemplateManager::Instance()->GetTemplateData("ALTAR_1"));
    // A second refresh while the first is still loading makes nothing twice.
    pHandler->Refresh();
    pHandler->Refresh();
    Frames(10);
    EXPECT_EQ(pHandler->TargetObserver(0) != nullptr, test.m_bDummy) << test.m_szTarget << test.m_szAcolyte;
    // Counts the whole world's team, so it would also catch a doubled dummy or one left over from
    // the previous case.
    EXPECT_EQ(ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_5).size(), test.m_bDummy ? 1u : 0u);
    const std::vector<Observer_Component*> listAcolyte = pHandler->Acolytes(0);
    // Fatal on a mismatch because the first element is read next.
    ASSERT_EQ(listAcolyte.size(), test.m_nAcolytes) << test.m_szTarget << test.m_szAcolyte;
    if (!listAcolyte.empty()) {
      EXPECT_FALSE(Facing(listAcolyte[0])) << "place 1 faces the other way";
    }
    // Everything hangs below this root, so destroying it clears the characters for the next case.
    // The tick after it lets the destruction finish before the team is counted.
    engine::World().Destroy(pRoot);
    Frames(1);
    EXPECT_TRUE(ObserverManager::Instance()->GetTeamObservers(eTeamType::OTHER).empty());
  }
}

TEST_F(AltarScreenTest, APanelShowsItsAltarsProgressAndTheLockedOnesOpenButton) {
  // 30 minutes at 10 a minute make 300 of 600, a half-full bar.
  AltarInstanceData* pAltar = Altar(1, "ALTAR_1", 30);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Altar);
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_Altar_Main>();
  // Opening the screen may have moved the clock, so it is set back right before the redraw to get
  // whole figures.
  Now();
  pMain->Refresh();
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kTitleLabel), "Altar of Gold");
  EXPECT_TRUE(Active(pScreen, kLeft + UI_Altar_Center_Info::kOpenObject));
  EXPECT_FALSE(Active(pScreen, kLeft + UI_Altar_Center_Info::kLockObject));
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kRateLabel), "10");
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kCapacityLabel), "600");
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kProgressLabel), "300 / 600");
  EXPECT_FLOAT_EQ(Fill(pScreen, kLeft + UI_Altar_Center_Info::kProgressBar), 0.5f);
  // The missing 300 at 10 a minute take 30 minutes, which is 18'000'000'000 ticks. That does not
  // fit 32 bits, hence the explicit type.
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kTimeLabel),
            VornaGlobal::ConvertVornaTime(int64_t{18'000'000'000}, 3));
  EXPECT_FALSE(Active(pScreen, kLeft + UI_Altar_Center_Info::kFullObject));
  EXPECT_TRUE(Active(pScreen, kLeft + UI_Altar_Center_Info::kItemIcon));

  // Past its capacity the altar reads full and needs no time.
  pAltar->RUN_TIME(m_lNow - 90 * kAltarMinute);
  pMain->Refresh();
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kProgressLabel), "600 / 600");
  EXPECT_FLOAT_EQ(Fill(pScreen, kLeft + UI_Altar_Center_Info::kProgressBar), 1.f);
  EXPECT_TRUE(Active(pScreen, kLeft + UI_Altar_Center_Info::kFullObject));
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kTimeLabel), "");

  // The preset's team gives the bonuses: +50 % capacity and +100 % rate.
  Altars()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_4);
  // With the bonuses the capacity is 600 × 1.5 = 900 and the rate 10 × 2 = 20, so the same 30
  // minutes now make 600 of 900. The bar is no longer full although the amount equals the old
  // capacity.
  AltarStats::s_Preset.SetData(eStatType::CONTENT_ALTAR_STORAGE_SIZE_PER, 50);
  AltarStats::s_Preset.SetData(eStatType::CONTENT_ALTAR_DARK_STONE_PER, 100);
  pAltar->RUN_TIME(m_lNow - 30 * kAltarMinute);
  pMain->Refresh();
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kRateLabel), "20");
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kProgressLabel), "600 / 900");

  // The second kind is locked; its open button follows its gate at each refresh. The third has
  // no template here and shows nothing.
  EXPECT_FALSE(Active(pScreen, kCenter + UI_Altar_Center_Info::kOpenObject));
  EXPECT_TRUE(Active(pScreen, kCenter + UI_Altar_Center_Info::kLockObject));
  EXPECT_EQ(Text(pScreen, kCenter + UI_Altar_Center_Info::kTitleLabel), "Altar of Stones");
  EXPECT_FALSE(Enabled(pScreen, kCenter + UI_Altar_Center_Info::kOpenButton));
  AltarConditionSource::s_setComplete.insert("MC_ALTAR_2");
  // 1.25 s without any call to Refresh, enough for one timed redraw to notice the opened gate.
  Frames(25);
  EXPECT_TRUE(Enabled(pScreen, kCenter + UI_Altar_Center_Info::kOpenButton)) << "the screen redraws every second";
  EXPECT_EQ(Text(pScreen, "Altars/Altar_Right/Label_Title"), "");

  // A failed opening refreshes the panel and leaves the showcase alone.
  ASSERT_TRUE(Click(pScreen, kCenter + UI_Altar_Center_Info::kOpenButton));
  // No record was added, so the redraw still finds the altar locked.
  Answer(Msg::ALTAR_OPEN, ePacketResult::CONDITION_FAILED);
  EXPECT_TRUE(Active(pScreen, kCenter + UI_Altar_Center_Info::kLockObject));
}

TEST_F(AltarScreenTest, CollectingNeedsFivePercentAndAnyAnswerRedraws) {
  // 2.94 minutes make 29.4 of 600, a share of 0.049 and just under the limit.
  AltarInstanceData* pAltar = Altar(1, "ALTAR_1", 2.94);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Altar);
  auto* pMain = pScreen->GetComponent<UI_Altar_Main>();
  UI_Altar_Center_Info* pPanel = Panel(pScreen, UI_Altar_Main::kLeftPanel);
  Now();
  pMain->Refresh();
  EXPECT_NEAR(pPanel->PROGRESS_AMOUNT(), 0.049f, 1e-6);
  // The button takes the click, yet no request leaves the client: the limit is checked in the
  // click's handling and not by disabling the button.
  ASSERT_TRUE(Click(pScreen, kLeft + UI_Altar_Center_Info::kRecvButton));
  EXPECT_TRUE(Sent(Msg::ALTAR_ITEM_RECV).empty());

  // Exactly on the limit: 30 of 600 is 0.05, which is accepted.
  pAltar->RUN_TIME(m_lNow - 3 * kAltarMinute);
  pMain->Refresh();
  ASSERT_TRUE(Click(pScreen, kLeft + UI_Altar_Center_Info::kRecvButton));
  ASSERT_EQ(Sent(Msg::ALTAR_ITEM_RECV).size(), 1u);
  EXPECT_EQ(Sent(Msg::ALTAR_ITEM_RECV)[0]->Get("LONG_DATA_1")->Get("LONG")->AsLong(), 1);
  // The answer starts the altar over; even a failure's redraw shows what the records hold.
  pAltar->RUN_TIME(m_lNow);
  // The record was set back by the test itself. No frame has passed since the clock was set, so
  // the redraw shows a plain 0.
  Answer(Msg::ALTAR_ITEM_RECV, ePacketResult::UNKNOWN_ALTAR);
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kProgressLabel), "0 / 600");
}

TEST_F(AltarScreenTest, TheDropdownShowsTheAltarsPresetAndSendsTheChosenOnesBit) {
  // Chosen before the screen opens, so the dropdown has to pick it up while it is being built.
  Altars()->SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType::EQUIP_10);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Altar);
  auto* pDropdown = ui::FindWidget<ui::Dropdown>(*pScreen, UI_Altar_Main::kPresetDropdown);
  ASSERT_TRUE(pDropdown);
  ASSERT_EQ(pDropdown->Options().size(), 10u);
  // Options count from 0, so EQUIP_10 is index 9.
  EXPECT_EQ(pDropdown->Value(), 9);
  EXPECT_TRUE(Sent(Msg::ALTAR_STORAGE_TYPE).empty()) << "showing the preset is no choice";
  // Changing the value counts as the player's choice. Index 3 is sent as a bit and not as an
  // index: 1 << 3 is 8, the value of the fourth preset.
  pDropdown->SetValue(3);
  const std::vector<json::NodePtr> listSent = Sent(Msg::ALTAR_STORAGE_TYPE);
  ASSERT_EQ(listSent.size(), 1u);
  EXPECT_EQ(listSent[0]->Get("INT_DATA_1")->Get("INT")->AsInt(), 8);

  ASSERT_TRUE(Click(pScreen, UI_Altar_Main::kRefineryButton));
  EXPECT_TRUE(Shown(eUIType::Pf_Ui_Refinery));
}

TEST_F(AltarScreenTest, ThePopupPricesEachStepAndShowsMaxAtTheTop) {
  AltarInstanceData* pAltar = Altar(1, "ALTAR_1", 0);
  // 60 covers the storage step at 50 but not the make step at 70, so one popup shows both an
  // enabled and a disabled button.
  Items()->IncreaseItem("GOLD", 60);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Altar);
  ASSERT_TRUE(Click(pScreen, kLeft + UI_Altar_Center_Info::kManageButton));
  GameObject* pPopup = Shown(eUIType::Pf_Ui_Altar_Popup);
  ASSERT_TRUE(pPopup);
  using M = UI_Altar_Manage_Main;
  // The popup receives the very record of the panel that opened it and not a copy, so later
  // changes to pAltar show up here.
  EXPECT_EQ(pPopup->GetComponent<M>()->ALTAR_INSTANCE_DATA(), pAltar);
  EXPECT_EQ(Text(pPopup, M::kNameLabel), "Altar of Gold");
  EXPECT_EQ(Text(pPopup, M::kStorageLevel), "1");
  EXPECT_EQ(Text(pPopup, M::kStorageCurrent), "600");
  EXPECT_EQ(Text(pPopup, M::kStorageCost), "50");
  EXPECT_TRUE(Enabled(pPopup, M::kStorageButton));
  EXPECT_TRUE(Active(pPopup, M::kStorageCostIcon));
  EXPECT_EQ(Text(pPopup, M::kMakeCost), "70");
  EXPECT_FALSE(Enabled(pPopup, M::kMakeButton)) << "10 short";
  EXPECT_EQ(VornaGlobal::GetColorToHexString(ui::FindWidget<ui::Label>(*pPopup, M::kMakeCost)->GetColor()),
            VornaGlobal::GetColorToHexString(VornaGlobal::GetFailedColor()));

  // Any answer redraws: the make level's next step has a row of another rank only.
  ASSERT_TRUE(Click(pPopup, M::kStorageButton));
  ASSERT_EQ(Sent(Msg::ALTAR_STORAGE_UPGRADE).size(), 1u);
  // Raised directly, since the failed answer below changes no record. At make level 2 the only
  // cost row has RANK 1, so no price is found for this altar and the step reads as the top level.
  pAltar->MAKE_LEVEL(2);
  Answer(Msg::ALTAR_STORAGE_UPGRADE, ePacketResult::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Text(pPopup, M::kMakeLevel), "2");
  EXPECT_EQ(Text(pPopup, M::kMakeNext), "MAX");
  EXPECT_EQ(Text(pPopup, M::kMakeCost), "");
  EXPECT_FALSE(Enabled(pPopup, M::kMakeButton));
  // Only the image component is switched off here, so the check asks the widget itself and not
  // whether its object is active.
  EXPECT_FALSE(ui::FindWidget<ui::Image>(*pPopup, M::kMakeCostIcon)->Enabled());

  // A rate step of 10.2 to 10.4 would read "10" on both sides: both get two decimals.
  AltarInstanceData* pFine = Altar(5, "ALTAR_FINE", 0);
  auto* pManage = pPopup->GetComponent<M>();
  // The open popup is pointed at another record, which needs no second screen; the Refresh after
  // it draws the new figures.
  pManage->ALTAR_INSTANCE_DATA(pFine);
  pManage->Refresh();
  EXPECT_EQ(Text(pPopup, M::kMakeCurrent), "10.20");
  EXPECT_EQ(Text(pPopup, M::kMakeNext), "10.40");
  // Growth compounds: 600 × 1.1 is 660 at level 1 and 660 × 1.1 is 726 at level 2. The rate
  // likewise goes from 10.2 to 10.404, shown as 10.40. The storage figures differ as whole numbers
  // and need no decimals.
  EXPECT_EQ(Text(pPopup, M::kStorageCurrent), "660");
  EXPECT_EQ(Text(pPopup, M::kStorageNext), "726");

  ASSERT_TRUE(Click(pPopup, M::kExitButton));
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Altar_Popup));
}

// Uses a side panel assembled by hand, first without a parent screen and then attached to the open
// one. The two answers separate the redraw, which any result causes, from the effect, which needs
// success.
TEST_F(AltarScreenTest, ASidePanelsAnswerRedrawsTheScreenAndShowsItsEffectOnlyOnSuccess) {
  AltarInstanceData* pAltar = Altar(1, "ALTAR_1", 30);
  GameObject* pScreen = Open(eUIType::Pf_Ui_Altar);
  GameObject* pSide = GameObject::Create("Side");
  auto* pInfo = pSide->AddComponent<UI_Altar_Left_Info>();
  // The panel keeps just the address of this local prefab, so it has to live as long as the panel
  // uses it.
  engine::Prefab effect("Pf_Altar_Effect", [](GameObject&) {});
  pInfo->m_UpgradeEffect = &effect;
  pInfo->m_UpgradeEffectPosition = pSide->GetTransform();
  pInfo->Refresh();
  // No parent is set yet, so both this and the Refresh before it have to cope without one.
  pInfo->OnClickEnhance();
  EXPECT_TRUE(Sent(Msg::ALTAR_STORAGE_UPGRADE).empty()) << "the side panels ask for nothing";

  pInfo->PARENT_HANDLER(pScreen->GetComponent<UI_Altar_Main>());
  // Restarts the altar behind the screen's back. The label can reach 0 only if the side panel
  // passes its answer on to the parent.
  pAltar->RUN_TIME(m_lNow);
  Now();
  pInfo->OnReceivedUpgrade(Msg::ALTAR_STORAGE_UPGRADE, ePacketResult::NOT_ENOUGH_ITEM, nullptr);
  EXPECT_EQ(Text(pScreen, kLeft + UI_Altar_Center_Info::kProgressLabel), "0 / 600");
  EXPECT_TRUE(pSide->GetTransform()->Children().empty());
  pInfo->OnReceivedUpgrade(Msg::ALTAR_STORAGE_UPGRADE, ePacketResult::SUCCESS, nullptr);
  ASSERT_EQ(pSide->GetTransform()->Children().size(), 1u);
  // A handle, because the effect may be destroyed or merely switched off by the time it is checked
  // again.
  const engine::Handle<GameObject> hEffect(pSide->GetTransform()->Children()[0]->GetGameObject());
  EXPECT_TRUE(hEffect->ActiveSelf());
  // 3.5 s, comfortably past the effect's 2 s life.
  Frames(70);
  EXPECT_TRUE(!hEffect || !hEffect->ActiveInHierarchy()) << "back in the pool after 2 s";
}

TEST_F(AltarScreenTest, TheBadgeLightsOnlyStrictlyPastCapacityBehindTheAltarGate) {
  EXPECT_FALSE(UI_RedPoint_Altar::AnyFull()) << "no altars";
  // An altar whose key has no template. Its 1000 minutes must not light the badge, and reading it
  // must not fail.
  Altar(9, "ALTAR_UNKNOWN", 1000);
  // 60 minutes at 10 make exactly the capacity of 600. One more minute, set below, makes 610 and
  // lights the badge.
  AltarInstanceData* pAltar = Altar(1, "ALTAR_1", 60);
  Now();
  EXPECT_FALSE(UI_RedPoint_Altar::AnyFull()) << "600 made into 600 is not past it";
  pAltar->RUN_TIME(m_lNow - 61 * kAltarMinute);
  EXPECT_TRUE(UI_RedPoint_Altar::AnyFull());
  // Closes the gate while the altar is still past its capacity, so the gate alone turns the badge
  // off.
  AltarConditionSource::s_setComplete.clear();
  EXPECT_FALSE(UI_RedPoint_Altar::AnyFull()) << "the altars are not open to the player yet";
  AltarConditionSource::s_setComplete.insert("MC_ALTAR");

  GameObject* pButton = GameObject::Create("Btn_Contents");
  UI_RedPoint_Altar* pBadge = UI_RedPoint_Altar::AddTo(*pButton);
  // The badge object is updated by the component as the world ticks and not inside AddTo, so it is
  // given two frames.
  Frames(2);
  EXPECT_TRUE(pBadge->m_RedPointObject->ActiveSelf());
  UserManager::Instance()->SELF_USER_ID(0);
  EXPECT_FALSE(UI_RedPoint_Altar::AnyFull()) << "no user";
}

TEST_F(AltarScreenTest, TheAltarStateShowsTheScreenAndItsTemplatesShowcaseUntilItEnds) {
  GameObject* pHolder = GameObject::Create("States");
  auto* pState = pHolder->AddComponent<AltarState>();
  const AltarTemplateData* pBare = AltarTemplateManager::Instance()->GetTemplateData("ALTAR_BARE");
  // The parameter has to hold exactly a const AltarTemplateData pointer, as std::any converts
  // nothing. The plain int passed further down is therefore not taken as a template, and the
  // stored one becomes null.
  pState->SetParam({std::any(pBare)});
  EXPECT_EQ(pState->ALTAR_TEMPLATE_DATA(), pBare);
  pState->SetParam({});
  EXPECT_EQ(pState->ALTAR_TEMPLATE_DATA(), pBare) << "no parameters leave it";
  pState->SetParam({std::any(7)});
  EXPECT_EQ(pState->ALTAR_TEMPLATE_DATA(), nullptr);

  // Without a template only the screen is made.
  pState->StartRoutine(pState->SceneLoadComplete());
  Frames(5);
  ASSERT_NE(pState->HANDLER(), nullptr);
  // The list holds what was made for the template. The screen is tracked through HANDLER()
  // instead, so the list stays empty.
  EXPECT_TRUE(pState->LIST_MAKE_OBJECT().empty());
  pState->EndState();
  // Leaves time for the screen to be destroyed. The same state object is then started a second
  // time, so ending it has to leave it reusable.
  Frames(2);
  EXPECT_EQ(pState->HANDLER(), nullptr);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Altar));

  // A showcase asset with neither camera, places nor sprite is made and refreshed all the same,
  // and the state keeps waiting for the game to be ready.
  pState->SetParam({std::any(pBare)});
  pState->StartRoutine(pState->SceneLoadComplete());
  Frames(5);
  // Fatal, because the first element is read on the next line.
  ASSERT_EQ(pState->LIST_MAKE_OBJECT().size(), 1u);
  const engine::Handle<GameObject> hShowcase = pState->LIST_MAKE_OBJECT()[0];
  ASSERT_TRUE(hShowcase);
  EXPECT_EQ(hShowcase->GetComponent<AltarEventHandler>()->ALTAR_TEMPLATE_DATA(), pBare);
  EXPECT_TRUE(Shown(eUIType::Pf_Ui_Altar));
  pState->EndState();
  Frames(2);
  EXPECT_FALSE(hShowcase);
  // Ending the state also drops its template, so each new run needs SetParam again.
  EXPECT_EQ(pState->ALTAR_TEMPLATE_DATA(), nullptr);
}

}  // namespace
