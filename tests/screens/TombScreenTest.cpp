// The tomb screen played as a player would: each slot's panel and reserve area from the
// pillager's tombs, collecting a finished tomb and its reward popup, the lock panel's free get and
// package link, the animated pillager following its tomb, and the excavation preset's dropdown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/growth/UI_CharacterGet.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerManager.h"
#include "tombs/TombFormula.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

// The one pillager that has both a character row and a prefab row below. Slot 1 shows it, and the
// helpers that create characters, tombs and conditions all use this key.
constexpr const char* kDigger = "CHAR_PILLAGER_DIGGER";
// Ticks in one minute, so tests can give tomb times as small minute offsets from m_lNow.
constexpr int64_t kTombMinute = ServerGrants::kTicksPerHour / 60;

// Only the digger has a character template: the raider's slot has a key without one.
constexpr const char* kTombScreenCharacters = R"({"PILLAGER": {
  "CHAR_PILLAGER_DIGGER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_DIGGER", "AI": "PILLAGER_AI"}}})";
// PREFAB_NAME and BUNDLE_NAME must match the template registered in SetUp and the "character"
// bundle added there, or the slot has no pillager object to load.
constexpr const char* kTombScreenPrefabs = R"({"PILLAGER": {"CHAR_PILLAGER_DIGGER":
  {"CHARACTER_TEMPLATE": "CHAR_PILLAGER_DIGGER", "PREFAB_NAME": "Pf_Test_Digger", "BUNDLE_NAME": "character"}}})";
// The clip names match the AI states the animation test looks for: Work, Lucky and Wait. Each clip
// is one second long, so a state change may have to wait for the current clip to end.
constexpr const char* kTombScreenSkeleton = R"({"animations":[{"name":"Wait","duration":1.0},
  {"name":"Work","duration":1.0},{"name":"Lucky","duration":1.0},{"name":"Dance","duration":1.0}]})";
// The two kinds differ in name, rank and background so that a label tells which tomb a panel
// shows. "T_GONE" is deliberately not a key here, because the last test needs a kind that cannot
// be found.
constexpr const char* kTombScreenKinds = R"({"S": {
  "T_RARE": {"RANK": 3, "RANK_GROUP": 2, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_RARE",
             "BACK_GROUND_WORK_NAME": "bg_rare"},
  "T_PLAIN": {"RANK": 1, "RANK_GROUP": 1, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_PLAIN",
              "BACK_GROUND_WORK_NAME": "bg_plain"}}})";
constexpr const char* kTombScreenPublic = R"({"TOMB_PUBLIC": [], "SEED": [{"RANK": 1, "BONE": 1}]})";
constexpr const char* kTombScreenStrings = R"({"STRING":[{"KEY":"NAME_DIGGER","ENGLISH":"Grave Digger"},
  {"KEY":"NAME_RARE","ENGLISH":"Sunken Crypt"},{"KEY":"NAME_PLAIN","ENGLISH":"Shallow Grave"},
  {"KEY":"STRING_TOMB_RANK_1","ENGLISH":"Common"},{"KEY":"STRING_TOMB_RANK_3","ENGLISH":"Rare"},
  {"KEY":"HINT_FREE","ENGLISH":"Free once you arrive"}]})";
// MC_OPEN counts as met from the start. MC_KILL_5 needs five and no test here records progress for
// it, so it stays unmet.
constexpr const char* kTombScreenMissions =
    R"({"C": {"MC_OPEN": {"TYPE": 0}, "MC_KILL_5": {"TYPE": 202, "COUNT": 5}}})";

// Keeps what the screen sends; the test answers by hand.
class TombKeepingServer final : public VirtualServerManager {
 public:
  // Recording replaces the virtual server's own handling, so a click gets no reply until the test
  // calls Answer. That lets a test look at the screen between request and reply.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  // In sending order and never emptied by itself. A test that checks one step clears it first,
  // while one that checks for silence can rely on it covering everything since SetUp.
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

class TombScreenTest : public DataFixture {
 protected:
  // The order matters: the base fixture comes first, then type and template registrations, then
  // tables and bundles, and only then the managers that work from them. The keeping server is in
  // place before any screen opens, so no packet escapes it.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    UI_Tomb_Reward_GridItem::RegisterTemplate();
    RegisterTombScreenTemplates();
    UI_Chest_ResultPopup::RegisterTemplate();
    RegisterCharacterGetTemplates();
    AI_Factory::InitDelegate();
    // Builds a small stand-alone pillager: a child with a mesh renderer, whose layer and sorting
    // the animation test checks, and a skeleton handed to the Observer_Component that the slot
    // later returns from OBSERVER().
    assets::AssetRegistry::RegisterTemplate("Pf_Test_Digger", [](GameObject& root) {
      GameObject::Create("Body", root.GetTransform())->AddComponent<render::MeshRenderer>();
      auto* pSkeleton = root.AddComponent<anim::SkeletonAnimation>();
      pSkeleton->SetSkeletonData(anim::SkeletonData::Parse(kTombScreenSkeleton));
      root.AddComponent<Observer_Component>()->SKELETON(pSkeleton, nullptr);
    });
    // The lookup asks for the manager at call time, so it can be registered before the tables are
    // loaded. TearDown unregisters it before the base fixture is torn down, so that it cannot
    // reach for the manager afterwards.
    RegisterCharacterTemplates(
        [](std::string_view strKey) { return CharacterManager::Instance()->GetTemplate(strKey); });
    LoadTables({{VornaString::CHARACTER_TEMPLATE, kTombScreenCharacters},
                {"CHARACTER_PREFAB_LIST", kTombScreenPrefabs},
                {"TOMB_TEMPLATE", kTombScreenKinds},
                {"TOMB_PUBLIC", kTombScreenPublic},
                {"STRING_TABLE", kTombScreenStrings},
                {"MISSION_CONDITION", kTombScreenMissions},
                {"CONTENTS_CONDITION", Conditions("MC_OPEN", "")}});
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Tomb_Reward_GridItem::kTemplateName, assets::eAssetType::Template}};
    // Screen templates are listed under the enum's own text, so the bundle entries follow the
    // eUIType names. A test that expects another popup must add its type here.
    for (const eUIType eType : {eUIType::Pf_Ui_Tomb, eUIType::Pf_Ui_Reward_ResultPopup, eUIType::Pf_Ui_Character_Get,
                                eUIType::Pf_Ui_TombPillage_Progress_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon", "character"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"bg_rare", assets::eAssetType::Sprite},
                                                   {"bg_plain", assets::eAssetType::Sprite}});
    assets::AssetBundleManager::AddBundle("character", {{"Pf_Test_Digger", assets::eAssetType::Template}});
    ItemTemplateManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    ObserverManager::Instance();
    TombTemplateManager::Instance();
    MissionTemplateManager::Instance();
    ContentsConditionManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<TombKeepingServer>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // network manager owns the server from then on.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // Pins the clock to m_lNow, the same base Tomb() uses, so an end of -10 is already past and
    // one of 50 is still to come.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  static std::string Conditions(const char* szMission, const char* szPackage) {
    // Builds a table with a single condition row for the digger. Conditions("MC_KILL_5",
    // "SHOP_PACK") gives a row that needs the kill mission and links to that package, and an empty
    // package string means there is no package link.
    return std::string(R"({"CONDITION": [{"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": ")") + szMission +
           R"(", "TEMPLATE_KEY": "CHAR_PILLAGER_DIGGER", "HINT": "HINT_FREE", "SHOP_TKEY": ")" + szPackage + R"("}]})";
  }
  // The pillager's condition is the first row of its key: a fresh manager reads only this one.
  void UseCondition(const char* szMission, const char* szPackage) {
    LoadTables({{"CONTENTS_CONDITION", Conditions(szMission, szPackage)}});
    // The table has to be replaced before the new manager is made, and a screen opened earlier may
    // still show the old condition, so call this before Open().
    ContentsConditionManager::SetInstance(std::make_unique<ContentsConditionManager>());
    Frames(2);
  }
  void Frames(int nCount, double dSeconds = 0.05) {
    // With the default step 25 frames make 25 * 0.05 = 1.25 seconds, enough to pass one of the
    // slot's once-a-second checks. Two or three frames only let loading and refreshes settle.
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  static CharacterInstanceData* OwnDigger() {
    // The template must resolve before the record is added, which needs the lookup registered in
    // SetUp. The returned pointer is borrowed: the character manager owns the record after the
    // move.
    auto pRecord = CharacterInstanceManager::CreateInstanceData(41, nullptr);
    pRecord->TEMPLATE_KEY(kDigger);
    EXPECT_TRUE(pRecord->ResolveTemplate());
    CharacterInstanceData* pOwned = pRecord.get();
    EXPECT_TRUE(SelfManager<CharacterInstanceManager>()->AddCharacter(std::move(pRecord)));
    return pOwned;
  }
  // A tomb of the digger's running from lStart to lEnd minutes from now (both 0: waiting, no pillager).
  TombInstanceData* Tomb(int64_t lID, const char* szKind, int32_t nLevel, int64_t lStart, int64_t lEnd) {
    // Offsets may be negative: (-10, 50) is a tomb that started ten minutes ago and ends in fifty,
    // and (-70, -10) one that finished ten minutes ago. The kind is not checked here, so an
    // unknown key is accepted. The instance manager owns the tomb, and the returned pointer is
    // only borrowed.
    auto pTomb = std::make_unique<TombInstanceData>(lID);
    pTomb->TOMB_TEMPLATE_KEY(szKind);
    pTomb->ACCOUNT_LEVEL(nLevel);
    pTomb->TARGET_PILLAGER(kDigger);
    pTomb->START_TIME_TICKS(m_lNow + lStart * kTombMinute);
    pTomb->END_TIME_TICKS(m_lNow + lEnd * kTombMinute);
    TombInstanceData* pAdded = pTomb.get();
    EXPECT_TRUE(SelfManager<TombInstanceManager>()->AddInstanceData(std::move(pTomb)));
    return pAdded;
  }
  GameObject* Open() {
    // The callback hands over the screen once it is made, and the two frames let it finish its
    // first refresh. The result stays null if the callback has not run by then, so callers assert
    // on it before using it.
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Tomb, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade;
  }
  static GameObject* Shown(eUIType eType) {
    // Gives null for a screen that was not loaded, has been destroyed or is hidden, so one check
    // covers each way a popup can be absent.
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  static bool Click(GameObject* pScreen, const std::string& strPath) {
    // A null screen or a missing button gives false instead of a crash, so a test can assert on
    // the click itself.
    GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, strPath) : nullptr;
    return pButton && ui::EventSystem::Click(*pButton);
  }
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static bool Active(GameObject* pScreen, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    // Uses the state in the hierarchy, so an object under a hidden panel counts as hidden even if
    // its own flag is on. A missing object also reads as not active, so a wrong path can make an
    // EXPECT_FALSE pass.
    return pObject && pObject->ActiveInHierarchy();
  }
  static UI_Tomb_PillageGridItem* Slot(GameObject* pScreen, int nSlot) {
    GameObject* pObject = ui::FindInChildren(*pScreen, "Slots/Slot_" + std::to_string(nSlot));
    return pObject ? pObject->GetComponent<UI_Tomb_PillageGridItem>() : nullptr;
  }
  // The panels and the reserve mode shown, as "<panel> <mode>".
  static std::string SlotState(GameObject* pScreen, int nSlot) {
    // Panels are joined with "+", so two shown at once would read "idle+work" and fail the
    // comparison. Mode names carry their own leading space: a work panel with a collectable tomb
    // reads "work reward", and a locked slot with no mode shown reads just "lock".
    const std::string strSlot = "Slots/Slot_" + std::to_string(nSlot) + "/";
    std::string strState;
    for (const auto& [szPath, szName] : {std::pair{UI_Tomb_PillageGridItem::kLockPanel, "lock"},
                                         {UI_Tomb_PillageGridItem::kIdlePanel, "idle"},
                                         {UI_Tomb_PillageGridItem::kWorkPanel, "work"}}) {
      if (Active(pScreen, strSlot + szPath)) strState += std::string(strState.empty() ? "" : "+") + szName;
    }
    for (const auto& [szPath, szName] : {std::pair{UI_Tomb_PillageGridItem::kReserveWaitObject, " wait"},
                                         {UI_Tomb_PillageGridItem::kReserveSelectedObject, " selected"},
                                         {UI_Tomb_PillageGridItem::kReserveRewardObject, " reward"}}) {
      if (Active(pScreen, strSlot + szPath)) strState += szName;
    }
    return strState;
  }
  std::vector<std::string> Sent(Msg eType, const char* szSlot) const {
    std::vector<std::string> listBody;
    for (const auto& [eSent, body] : m_pServer->m_listSent) {
      if (eSent != eType) continue;
      const json::NodePtr value = body ? body->Get(szSlot) : nullptr;
      listBody.push_back(value ? value->ToString() : "<none>");
    }
    return listBody;
  }
  static void Answer(Msg eType, const std::string& strBody) {
    // Enters through the same call a real reply uses. The bodies sent here do not carry tomb or
    // character records, so a test changes the managers itself before it answers.
    ClientNetworkManager::Instance()->OnReceived(eType, json::Parse(strBody).m_Node);
  }

  // Fixed, so remaining times do not depend on the machine's clock. Tests move time by passing
  // _RefreshTime an offset from this value.
  const int64_t m_lNow = 639'000'000'000'000'000;
  TombKeepingServer* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};

const std::string kWork = "Slots/Slot_1/Panel_Work/";
const std::string kReserve = "Slots/Slot_1/Reserve/";

TEST_F(TombScreenTest, ASlotsPanelAndReserveAreaFollowThePillagersTombs) {
  // The rule the cases pin down: the work panel takes the running tomb, or the first finished one
  // if two are finished, and the reserve area takes the other. A single finished tomb goes
  // straight to the reserve area and leaves the panel idle. With two complete, 11 is shown as work
  // and 12 is the one collected.
  struct stCase {
    const char* m_szName;
    // Each tomb: id, kind, level, start and end in minutes from now.
    std::vector<std::tuple<int64_t, const char*, int32_t, int64_t, int64_t>> m_listTomb;
    std::string m_strState;
    std::string m_strWorkName;  // "" when the work panel is not shown
    bool m_bComplete;           // the work panel's tomb is finished
    std::string m_strReserveLevel;
    int64_t m_lCollected;  // 0 when the reserve area collects nothing
  };
  const std::vector<stCase> listCase = {
      {"no tomb", {}, "idle wait", "", false, "", 0},
      {"one running, one reserved",
       {{11, "T_RARE", 4, -10, 50}, {12, "T_PLAIN", 5, 50, 110}},
       "work selected",
       "Sunken Crypt",
       false,
       "Lv.5",
       0},
      {"one complete only", {{11, "T_RARE", 4, -70, -10}}, "idle reward", "", false, "Lv.4", 11},
      {"one complete, one running",
       {{11, "T_RARE", 4, -70, -10}, {12, "T_PLAIN", 5, -10, 30}},
       "work reward",
       "Shallow Grave",
       false,
       "Lv.4",
       11},
      {"two complete",
       {{11, "T_RARE", 4, -70, -20}, {12, "T_PLAIN", 5, -20, -5}},
       "work reward",
       "Sunken Crypt",
       true,
       "Lv.5",
       12},
  };
  // Owned once for the whole loop, since without the digger slot 1 would show its lock panel
  // instead of these states.
  OwnDigger();
  for (const stCase& testCase : listCase) {
    SCOPED_TRACE(testCase.m_szName);
    for (const auto& [lID, szKind, nLevel, lStart, lEnd] : testCase.m_listTomb) Tomb(lID, szKind, nLevel, lStart, lEnd);
    GameObject* pScreen = Open();
    ASSERT_TRUE(pScreen);
    EXPECT_EQ(SlotState(pScreen, 1), testCase.m_strState);
    if (!testCase.m_strWorkName.empty()) {
      EXPECT_EQ(Text(pScreen, kWork + UI_Tomb_DetailInfoBase::kNameLabel), testCase.m_strWorkName);
      const TombInstanceData* pShown = Slot(pScreen, 1)->TOMB_INSTANCE_DATA();
      ASSERT_TRUE(pShown);
      // Measured from the time manager's current ticks, not from m_lNow, so the expected text uses
      // the same clock as the screen.
      const int64_t lRest = pShown->END_TIME_TICKS() - VornaTimeManager::Instance()->CURRENT_TICKS();
      EXPECT_EQ(Text(pScreen, kWork + UI_Tomb_PillageGridItem_Work::kRestTimeLabel),
                testCase.m_bComplete ? "Complete" : VornaGlobal::ConvertVornaTime(lRest, 3));
    }
    EXPECT_EQ(Text(pScreen, kReserve + "Label_Level"), testCase.m_strReserveLevel);
    const auto* pBack = ui::FindWidget<ui::Image>(*pScreen, kReserve + "Image_Back");
    ASSERT_TRUE(pBack);
    // The background is drawn only while the reserve area holds a tomb, which is just when a level
    // is expected.
    EXPECT_EQ(pBack->Enabled(), !testCase.m_strReserveLevel.empty());

    // Drops packets from earlier cases and from opening the screen, so what follows comes from the
    // click alone.
    m_pServer->m_listSent.clear();
    // The result is ignored on purpose: in cases with nothing to collect the button may not be
    // clickable, and only what gets sent matters.
    Click(pScreen, kReserve + "Btn_ReserveReward");
    const std::vector<std::string> listSent = Sent(Msg::TOMB_RECV, "LONG_DATA_1");
    if (testCase.m_lCollected == 0) {
      EXPECT_TRUE(listSent.empty());
    } else {
      EXPECT_EQ(listSent, std::vector<std::string>{R"({"LONG":)" + std::to_string(testCase.m_lCollected) + "}"});
    }
    // The screen goes first and gets a frame to be destroyed, then the tombs are removed, so the
    // next case starts empty and can use ids 11 and 12 again.
    m_pUI->DestroyUI(pScreen);
    Frames(1);
    for (const auto& tomb : testCase.m_listTomb)
      SelfManager<TombInstanceManager>()->RemoveInstanceData(std::get<0>(tomb));
  }
}

TEST_F(TombScreenTest, ARunningTombCountsDownEverySecondAndTheSlotTurnsWhenItEnds) {
  OwnDigger();
  // One minute is left. The clock is then moved two minutes on, which puts the end one minute in
  // the past without ticking through it.
  Tomb(11, "T_RARE", 4, -59, 1);
  GameObject* pScreen = Open();
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(SlotState(pScreen, 1), "work wait");
  EXPECT_EQ(Text(pScreen, "Slots/Slot_1/Label_PillagerName"), "Grave Digger +0");
  VornaTimeManager::Instance()->_RefreshTime(m_lNow + 2 * kTombMinute);
  // 1.25 seconds of frames, so at least one of the slot's second checks sees the new time. Fewer
  // than 20 frames could miss it.
  Frames(25);
  // The only tomb is finished: it waits to be collected in the reserve area.
  EXPECT_EQ(SlotState(pScreen, 1), "idle reward");
}

TEST_F(TombScreenTest, TheCollectAnswerRefreshesTheSlotAndOnlySuccessShowsTheRewards) {
  OwnDigger();
  Tomb(11, "T_RARE", 4, -70, -10);
  GameObject* pScreen = Open();
  ASSERT_TRUE(Click(pScreen, kReserve + "Btn_ReserveReward"));
  // A non-zero result is a failure: no popup appears and the tomb stays collectable, which the
  // second click below relies on.
  Answer(Msg::TOMB_RECV, R"({"PACKET_RESULT":{"RESULT":70}})");
  Frames(2);
  EXPECT_FALSE(Shown(eUIType::Pf_Ui_Reward_ResultPopup));
  EXPECT_EQ(SlotState(pScreen, 1), "idle reward");

  ASSERT_TRUE(Click(pScreen, kReserve + "Btn_ReserveReward"));
  // The answer's records come first: the tomb is gone when the screen hears of it.
  SelfManager<TombInstanceManager>()->RemoveInstanceData(11);
  // This body has no PACKET_RESULT, and the screen takes that as success.
  Answer(Msg::TOMB_RECV, R"({"ARRAY_DATA_1":[{"TYPE":1,"TEMPLATE":"GOLD","COUNT":6}]})");
  Frames(2);
  EXPECT_EQ(SlotState(pScreen, 1), "idle wait");
  GameObject* pPopup = Shown(eUIType::Pf_Ui_Reward_ResultPopup);
  ASSERT_TRUE(pPopup);
  const auto* pResult = pPopup->GetComponent<UI_Chest_ResultPopup>();
  ASSERT_TRUE(pResult && pResult->ARR_REWARD_ITEM());
  // The popup must show the same rewards the slot kept from the answer. They are compared as text,
  // so contents count and not object identity.
  EXPECT_EQ(pResult->ARR_REWARD_ITEM()->ToString(), Slot(pScreen, 1)->ARR_REWARD_ITEM()->ToString());
  EXPECT_EQ(pResult->ARR_REWARD_ITEM()->Size(), 1u);
}

TEST_F(TombScreenTest, TheLockPanelGetsAMetPillagerForFreeAndTheRevealHasNoTeamShortcut) {
  GameObject* pScreen = Open();
  ASSERT_TRUE(pScreen);
  // The digger is not owned yet, so slot 1 is locked. SetUp's MC_OPEN condition without a package
  // is what makes it the free case.
  EXPECT_EQ(SlotState(pScreen, 1), "lock");
  EXPECT_EQ(Text(pScreen, "Slots/Slot_1/Label_PillagerName"), "Grave Digger");
  EXPECT_EQ(Text(pScreen, "Slots/Slot_1/Panel_Lock/Label_ConditionDesc"), "Free once you arrive");
  EXPECT_TRUE(Active(pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get/Text_FreeGet"));
  EXPECT_FALSE(Active(pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get/Text_PackageGet"));
  // A slot key without a character template: no name, and no condition leaves the panel alone.
  EXPECT_EQ(SlotState(pScreen, 2), "lock");
  EXPECT_EQ(Text(pScreen, "Slots/Slot_2/Label_PillagerName"), "");

  ASSERT_TRUE(Click(pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get"));
  EXPECT_EQ(Sent(Msg::CHARACTER_GET, "STRING_DATA_1").size(), 1u);
  ASSERT_FALSE(m_pServer->m_listSent.empty());
  EXPECT_NE(m_pServer->m_listSent.back().second->ToString().find(kDigger), std::string::npos);
  // As with a collected tomb, the new record has to be there before the answer arrives, because
  // the slot reads ownership when it refreshes. Answering first would leave it locked.
  OwnDigger();
  Answer(Msg::CHARACTER_GET,
         std::string(R"({"PACKET_RESULT":{"RESULT":0},"SERVER_STRING_DATA_1":")") + kDigger + R"("})");
  Frames(3);
  GameObject* pReveal = Shown(eUIType::Pf_Ui_Character_Get);
  ASSERT_TRUE(pReveal);
  const auto* pMain = pReveal->GetComponent<UI_CharacterGet_Main>();
  ASSERT_TRUE(pMain);
  // The reveal opened from the tomb screen must not offer the team shortcut, so the flag has to be
  // off by the time the popup is shown.
  EXPECT_FALSE(pMain->m_bEnableTeamSetting);
  ASSERT_TRUE(pMain->m_CharTemplateData);
  EXPECT_EQ(pMain->m_CharTemplateData->KEY(), kDigger);
  EXPECT_EQ(SlotState(pScreen, 1), "idle wait");
}

TEST_F(TombScreenTest, TheLockPanelsButtonFollowsTheConditionAndItsPackage) {
  struct stCase {
    const char* m_szMission;
    const char* m_szPackage;
    bool m_bInteractable;
    bool m_bFreeText;
  };
  // The three cases give the order of choice. Unmet without a package leaves the button disabled
  // with the free text, unmet with a package enables it with the package text, and a met condition
  // offers the free get even if a package exists.
  for (const stCase& testCase : {stCase{"MC_KILL_5", "", false, true}, stCase{"MC_KILL_5", "SHOP_PACK", true, false},
                                 stCase{"MC_OPEN", "SHOP_PACK", true, true}}) {
    SCOPED_TRACE(std::string(testCase.m_szMission) + "/" + testCase.m_szPackage);
    UseCondition(testCase.m_szMission, testCase.m_szPackage);
    GameObject* pScreen = Open();
    ASSERT_TRUE(pScreen);
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get");
    ASSERT_TRUE(pButton);
    EXPECT_EQ(pButton->Interactable(), testCase.m_bInteractable);
    EXPECT_EQ(Active(pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get/Text_FreeGet"), testCase.m_bFreeText);
    EXPECT_EQ(Active(pScreen, "Slots/Slot_1/Panel_Lock/Btn_Get/Text_PackageGet"), !testCase.m_bFreeText);
    m_pUI->DestroyUI(pScreen);
    Frames(1);
  }
  // Not met: the get is never sent, whatever calls it.
  UseCondition("MC_KILL_5", "");
  GameObject* pScreen = Open();
  // Calls the handler directly, since a disabled button would stop an ordinary click and leave the
  // handler's own check untested. The list is never cleared in this test, so opening the screens
  // above must not have sent a get either.
  ui::FindInChildren(*pScreen, "Slots/Slot_1/Panel_Lock")
      ->GetComponent<UI_Tomb_PillageGridItem_Lock>()
      ->OnClickGetCharacter();
  EXPECT_TRUE(Sent(Msg::CHARACTER_GET, "STRING_DATA_1").empty());
}

TEST_F(TombScreenTest, ThePillagerIsAnimatedInItsSlotAndFollowsTheTomb) {
  OwnDigger();
  // The running tomb is added first although the finished one started earlier, so the slot begins
  // with one of each: 11 in the work panel and 12 ready to collect.
  Tomb(11, "T_RARE", 4, -59, 1);
  Tomb(12, "T_PLAIN", 4, -70, -10);
  GameObject* pScreen = Open();
  // Extra frames for the pillager's prefab to load and attach to its slot, as OBSERVER() is read
  // right after.
  Frames(5);
  UI_Tomb_PillageGridItem* pSlot = Slot(pScreen, 1);
  ASSERT_TRUE(pSlot);
  Observer_Component* pPillager = pSlot->OBSERVER();
  ASSERT_TRUE(pPillager);
  GameObject* pObject = pPillager->GetGameObject();
  EXPECT_EQ(pObject->GetTransform()->Parent()->GetGameObject()->Name(), UI_Tomb_PillageGridItem::kPillagerPosition);
  // The pillager is a world object drawn inside a UI slot, so it must be on the UI layer, and each
  // of its renderers needs the sorting below to land at the right depth in the screen.
  EXPECT_EQ(pObject->Layer(), GameObject::NameToLayer("UI"));
  std::vector<render::Renderer*> listRenderer;
  pObject->GetComponentsInChildren(listRenderer, true);
  ASSERT_FALSE(listRenderer.empty());
  for (const render::Renderer* pRenderer : listRenderer) {
    EXPECT_EQ(pRenderer->SortingLayerName(), "Default");
    EXPECT_EQ(pRenderer->SortingOrder(), 130);
  }
  BaseAI* pAI = pPillager->AI();
  ASSERT_TRUE(pAI);
  Frames(3);
  EXPECT_EQ(pAI->CURRENT_AI_STATE(), eAIStateType::Work);

  // Once the end has passed the next second's check turns it to its luck: both tombs are
  // finished and the work panel shows the first.
  VornaTimeManager::Instance()->_RefreshTime(m_lNow + 2 * kTombMinute);
  Frames(25);
  EXPECT_EQ(SlotState(pScreen, 1), "work reward");
  // The new state may still be queued behind the clip being played, so either the current or the
  // next state is accepted.
  EXPECT_TRUE(pAI->CURRENT_AI_STATE() == eAIStateType::Lucky || pAI->HasNextAI(eAIStateType::Lucky));

  // Both collected: it waits.
  SelfManager<TombInstanceManager>()->RemoveInstanceData(11);
  SelfManager<TombInstanceManager>()->RemoveInstanceData(12);
  Frames(25);
  EXPECT_TRUE(pAI->CURRENT_AI_STATE() == eAIStateType::Wait || pAI->HasNextAI(eAIStateType::Wait));
}

TEST_F(TombScreenTest, TheDropdownShowsTheStoredPresetWithoutSendingAndAChoiceSendsItsBit) {
  struct stCase {
    eItemStorageType m_eStored;
    int m_nShown;
  };
  // Options count from zero, so EQUIP_4 shows as 3 and EQUIP_10 as 9, the last of ten. Storage
  // types that are not an equip preset fall back to the first option.
  for (const stCase& testCase : {stCase{eItemStorageType::EQUIP_4, 3}, stCase{eItemStorageType::EQUIP_10, 9},
                                 stCase{eItemStorageType::COSTUME, 0}, stCase{eItemStorageType::INVENTORY, 0}}) {
    SCOPED_TRACE(testCase.m_nShown);
    SelfManager<TombInstanceManager>()->SELECT_EQUIP_INSTANCE_TYPE(testCase.m_eStored);
    GameObject* pScreen = Open();
    auto* pDropdown = ui::FindWidget<ui::Dropdown>(*pScreen, UI_Tomb_Main::kPresetDropdown);
    ASSERT_TRUE(pDropdown);
    ASSERT_EQ(pDropdown->Options().size(), 10u);
    EXPECT_EQ(pDropdown->Value(), testCase.m_nShown);
    // The list is kept across the cases, so this also fails if an earlier opening sent something.
    EXPECT_TRUE(Sent(Msg::TOMB_STORAGE_TYPE, "INT_DATA_1").empty()) << "showing the preset is no choice";
    m_pUI->DestroyUI(pScreen);
    Frames(1);
  }
  GameObject* pScreen = Open();
  // The last case left INVENTORY stored, so the dropdown stands at 0 and 3 is a real change.
  ui::FindWidget<ui::Dropdown>(*pScreen, UI_Tomb_Main::kPresetDropdown)->SetValue(3);
  const std::vector<std::string> listSent = Sent(Msg::TOMB_STORAGE_TYPE, "INT_DATA_1");
  ASSERT_EQ(listSent.size(), 1u);
  // The packet carries a bit and not the index: option 3 is 1 << 3 = 8. Only the digit is looked
  // for, so the wrapping of the value is not fixed by this check.
  EXPECT_NE(listSent.front().find('8'), std::string::npos) << listSent.front();
}

TEST_F(TombScreenTest, TheManagerLockShowsExactlyWhileTheManagerIsClosed) {
  GameObject* pScreen = Open();
  EXPECT_TRUE(Active(pScreen, UI_Tomb_Main::kManagerLockObject));
  // The test asks for the redraw itself after each change of the flag. Closing it again shows that
  // the lock comes back and is not just removed once.
  SelfManager<TombInstanceManager>()->MANAGER_OPEN(1);
  pScreen->GetComponent<UI_Tomb_Main>()->_RefreshManagerLock();
  EXPECT_FALSE(Active(pScreen, UI_Tomb_Main::kManagerLockObject));
  SelfManager<TombInstanceManager>()->MANAGER_OPEN(0);
  pScreen->GetComponent<UI_Tomb_Main>()->_RefreshManagerLock();
  EXPECT_TRUE(Active(pScreen, UI_Tomb_Main::kManagerLockObject));
}

TEST_F(TombScreenTest, ATombOfAnUnknownKindIsDrawnWithoutCrashAndNothingSent) {
  OwnDigger();
  // Neither tomb has a template, so name and background cannot be looked up. Times and level live
  // on the tomb itself, which is why the slot still reads "work selected" and the reserve still
  // shows "Lv.4".
  Tomb(11, "T_GONE", 4, -10, 50);
  Tomb(12, "T_GONE", 4, 50, 110);
  GameObject* pScreen = Open();
  // Runs past a second check as well, so the repeated refresh is covered and not only the first
  // drawing.
  Frames(25);
  EXPECT_EQ(SlotState(pScreen, 1), "work selected");
  EXPECT_EQ(Text(pScreen, kReserve + "Label_Level"), "Lv.4");
  EXPECT_TRUE(m_pServer->m_listSent.empty());
}

}  // namespace
