// The pillager screen played as a player would: opened from an idle tomb slot, its five tomb stats
// now and at the next step, the step's price and button, the last step, and a bought step's effect
// and refresh. Also the tomb badges on the player's tombs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/ContentsConditionManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_RedPoint.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "screens/tombs/UI_RedPoint_Tomb.h"
#include "screens/tombs/UI_TombPillage_Main.h"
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

// The pillager with growth components and price rows. The raider, which has neither, is named
// directly in its own test.
constexpr const char* kPillagerKey = "CHAR_PILLAGER_DIGGER";
// Ticks in one minute, the unit in which Tomb takes its end time.
constexpr int64_t kPillagerTombMinute = ServerGrants::kTicksPerHour / 60;

// The digger grows; the raider has no enhance or rank component and no price rows.
constexpr const char* kPillagerCharacters = R"({"PILLAGER": {
  "CHAR_PILLAGER_DIGGER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_DIGGER", "AI": "PILLAGER_AI",
    "SHEET": "SHEET_T_DIGGER", "CONSTANT_UPGRADE_COST": "CUC_T_DIGGER",
    "COMPONENT": ["CHARACTER_ENHANCE", "CHARACTER_RANK"]},
  "CHAR_PILLAGER_RAIDER": {"CHARACTER_TYPE": 1000, "NAME": "NAME_RAIDER", "AI": "PILLAGER_AI",
    "SHEET": "SHEET_T_DIGGER", "CONSTANT_UPGRADE_COST": "CUC_T_NONE"}}})";
// Both pillagers share one prefab, which SetUp builds in code. Its name must agree with the
// registered template and with the entry in the "character" bundle.
constexpr const char* kPillagerPrefabs = R"({"PILLAGER": {
  "CHAR_PILLAGER_DIGGER": {"CHARACTER_TEMPLATE": "CHAR_PILLAGER_DIGGER", "PREFAB_NAME": "Pf_Test_Pillager",
                           "BUNDLE_NAME": "character"},
  "CHAR_PILLAGER_RAIDER": {"CHARACTER_TEMPLATE": "CHAR_PILLAGER_RAIDER", "PREFAB_NAME": "Pf_Test_Pillager",
                           "BUNDLE_NAME": "character"}}})";
// Dance has to be among the animations, as the pillager screen puts its figure into that state.
constexpr const char* kPillagerSkeleton = R"({"animations":[{"name":"Wait","duration":1.0},
  {"name":"Work","duration":1.0},{"name":"Dance","duration":1.0}]})";
// Each stat is 4 x (1 + (enhance + 1) / 4): 5 at enhance 0, 6 at 1, 7 at 2.
constexpr const char* kPillagerSheets = R"({"SHEET_T_DIGGER": [
  {"STAT_NAME": "CONTENT_TOMB_TIME_PER", "TYPE": 1, "STAT": 4, "E_STAT_PER": 0.25},
  {"STAT_NAME": "CONTENT_TOMB_WEAPON_PER", "TYPE": 1, "STAT": 8, "E_STAT_PER": 0.25},
  {"STAT_NAME": "CONTENT_TOMB_BONE_PER", "TYPE": 1, "STAT": 12, "E_STAT_PER": 0.25},
  {"STAT_NAME": "CONTENT_TOMB_PET_BONE_PER", "TYPE": 1, "STAT": 16, "E_STAT_PER": 0.25},
  {"STAT_NAME": "CONTENT_TOMB_PET_BONE_DECREASE_PER", "TYPE": 1, "STAT": 20, "E_STAT_PER": 0.25}]})";
// Enhance 1 for 100 GOLD, enhance 2 for 200 GOLD, then the last step.
constexpr const char* kPillagerCosts = R"({"CUC_T_DIGGER": [
  {"RANK": 1, "ENHANCE": 1, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 100},
  {"RANK": 1, "ENHANCE": 2, "REQUIRE_ITEM_ID": "GOLD", "REQUIRE_ITEM_COUNT": 200}]})";
// The icon name must also be listed in the "icon" bundle in SetUp.
constexpr const char* kPillagerItems = R"({"S": {"GOLD": {"TYPE": 1, "ICON": "icon_gold"}}})";
// The rank group of 3 is the number that the badge tests expect to see.
constexpr const char* kPillagerKinds = R"({"S": {
  "T_GROUP_3": {"RANK": 3, "RANK_GROUP": 3, "TIME": 60, "REWARD_SEED": "SEED", "NAME": "NAME_T3"}}})";
// Only two of the five stats have a text. The other three are expected to show their key, which
// checks the fallback as well.
constexpr const char* kPillagerStrings = R"({"STRING":[{"KEY":"NAME_DIGGER","ENGLISH":"Grave Digger"},
  {"KEY":"NAME_RAIDER","ENGLISH":"Raider"},{"KEY":"CONTENT_TOMB_TIME_PER","ENGLISH":"Speed"},
  {"KEY":"CONTENT_TOMB_PET_BONE_DECREASE_PER","ENGLISH":"Cost cut"}]})";

// Records what the client sends and answers nothing. Refusals and successes are fed to the client
// by the tests themselves.
class PillagerKeepingServer final : public VirtualServerManager {
 public:
  // Appends without calling the base class, so the virtual server never raises an enhance or takes
  // gold on its own.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listSent.emplace_back(eType, body);
  }
  std::vector<std::pair<ePacketMessageType, json::NodePtr>> m_listSent;
};

// Prepares the tomb screen and the pillager screen together with what the figure on display needs:
// a prefab, a skeleton, an AI and an observer. Stats and prices come from the small tables above,
// so the expected numbers can be worked out by hand.
class TombPillagerScreenTest : public DataFixture {
 protected:
  // Templates and tables come before the bundles and managers that use them, and the UI is asked
  // for last. The closing frames let everything start before a test acts.
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterTombsInstanceTypes();
    RegisterTombFormula();
    UI_Tomb_Reward_GridItem::RegisterTemplate();
    RegisterTombScreenTemplates();
    RegisterTombPillageInfoTemplate();
    AI_Factory::InitDelegate();
    // Builds the smallest figure the screen can show: a mesh on a child object, a skeleton and an
    // observer. The skeleton gets its data before it is given to the observer, so the observer
    // never holds an empty one.
    assets::AssetRegistry::RegisterTemplate("Pf_Test_Pillager", [](GameObject& root) {
      GameObject::Create("Body", root.GetTransform())->AddComponent<render::MeshRenderer>();
      auto* pSkeleton = root.AddComponent<anim::SkeletonAnimation>();
      pSkeleton->SetSkeletonData(anim::SkeletonData::Parse(kPillagerSkeleton));
      root.AddComponent<Observer_Component>()->SKELETON(pSkeleton, nullptr);
    });
    // The effect can be an empty object, as the tests look only at when it appears, where it hangs
    // and when it goes.
    assets::AssetRegistry::RegisterTemplate(UI_TombPillage_Main::kReinforceEffect, [](GameObject&) {});
    // Looks the manager up on each call and stores no pointer to it. TearDown clears the
    // registration.
    RegisterCharacterTemplates(
        [](std::string_view strKey) { return CharacterManager::Instance()->GetTemplate(strKey); });
    LoadTables({{VornaString::CHARACTER_TEMPLATE, kPillagerCharacters},
                {"CHARACTER_PREFAB_LIST", kPillagerPrefabs},
                {"STAT_SHEET", kPillagerSheets},
                {"CONSTANT_UPGRADE_COST", kPillagerCosts},
                {VornaString::ITEM_TEMPLATE, kPillagerItems},
                {"TOMB_TEMPLATE", kPillagerKinds},
                {"TOMB_PUBLIC", R"({"TOMB_PUBLIC": [], "SEED": [{"RANK": 1, "BONE": 1}]})"},
                {"STRING_TABLE", kPillagerStrings},
                {"MISSION_CONDITION", R"({"C": {"MC_OPEN": {"TYPE": 0}}})"},
                {"CONTENTS_CONDITION", R"({"CONDITION": []})"}});
    // Besides the two screens, the list needs the reward grid item and the effect, since these are
    // loaded by name as well.
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Tomb_Reward_GridItem::kTemplateName, assets::eAssetType::Template},
                                             {UI_TombPillage_Main::kReinforceEffect, assets::eAssetType::Template}};
    for (const eUIType eType : {eUIType::Pf_Ui_Tomb, eUIType::Pf_Ui_TombPillage_Info_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon", "character"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"icon_gold", assets::eAssetType::Sprite}});
    assets::AssetBundleManager::AddBundle("character", {{"Pf_Test_Pillager", assets::eAssetType::Template}});
    // Called for their side effect of creating the managers, now that tables and bundles are
    // ready.
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    StringTableManager::Instance();
    CharacterManager::Instance();
    ObserverManager::Instance();
    TombTemplateManager::Instance();
    MissionTemplateManager::Instance();
    ContentsConditionManager::Instance();
    ClientNetworkManager* pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<PillagerKeepingServer>();
    // Read before the move; afterwards the network manager owns the server and pServer is null.
    m_pServer = pServer.get();
    pNet->m_VirtualServerManager = std::move(pServer);
    pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
    m_pUI = UIManager::Instance();
    UserManager::Instance()->SELF_USER_ID(7);
    // Sets the clock to the base from which tomb end times are counted.
    VornaTimeManager::Instance()->_RefreshTime(m_lNow);
    Frames(3);
  }
  // Removes the template lookup before the base fixture takes down what the lookup would call.
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // At the default step, 40 frames make two seconds, a length the effect and badge tests depend
  // on.
  void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) world.Tick(dSeconds);
  }
  // Adds the pillager under the fixed id 41, so a test can own just one. The enhance component is
  // found by its type, which makes the cast valid. A pillager without that component, such as the
  // raider, is added as it is and nEnhance is ignored.
  static CharacterInstanceData* Own(const char* szKey, int32_t nEnhance) {
    auto pRecord = CharacterInstanceManager::CreateInstanceData(41, CharacterManager::Instance()->GetTemplate(szKey));
    CharacterInstanceData* pOwned = SelfManager<CharacterInstanceManager>()->AddCharacter(std::move(pRecord));
    if (auto* pEnhance =
            static_cast<CharacterEnhanceComponent*>(pOwned->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE)))
      pEnhance->ENHANCE(nEnhance);
    return pOwned;
  }
  // Adds to the gold already held and does not set a total.
  static void Hold(double dGold) { SelfManager<ItemInstanceManager>()->IncreaseItem(std::string_view("GOLD"), dGold); }
  // Returns null if the screen was not delivered during the call, so the caller checks it before
  // use.
  GameObject* OpenTombScreen() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Tomb, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    Frames(2);
    return pMade;
  }
  // The pillager screen made on its own with the record handed over.
  GameObject* OpenPillager(const CharacterInstanceData* pRecord) {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TombPillage_Info_Popup,
        [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    // Leaves before the component lookup, which would otherwise go through a null pointer.
    if (!pMade) return nullptr;
    auto* pScreen = pMade->GetComponent<UI_TombPillage_Main>();
    // The record has to be set before Refresh, because a refresh without one builds nothing. The
    // frames afterwards give the figure time to load.
    pScreen->CHAR_INSTANCE_DATA(pRecord);
    pScreen->Refresh();
    Frames(3);
    return pMade;
  }
  // Null stands for not loaded, destroyed or hidden, so one check covers every way a screen can be
  // out of sight.
  static GameObject* Shown(eUIType eType) {
    stUIStatus status;
    GameObject* pScreen = UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
    return engine::IsAlive(pScreen) && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  }
  static std::string Text(GameObject* pScreen, const std::string& strPath) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, strPath);
    return pLabel ? pLabel->Text() : "<none>";
  }
  static std::vector<std::string> Column(GameObject* pScreen, const char* szLabel) {
    std::vector<std::string> listText;
    for (int n = 1; n <= UI_TombPillage_Main::kStatRowCount; ++n)
      listText.push_back(Text(pScreen, "Stats/Stat_" + std::to_string(n) + "/" + szLabel));
    return listText;
  }
  // True only if the object exists and its parents are active too.
  static bool Active(GameObject* pScreen, const std::string& strPath) {
    GameObject* pObject = ui::FindInChildren(*pScreen, strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  static bool Interactable(GameObject* pScreen) {
    const auto* pButton = ui::FindWidget<ui::Button>(*pScreen, UI_TombPillage_Main::kEnhanceButton);
    return pButton && pButton->Interactable();
  }
  // A missing label gives a fully transparent colour, which cannot pass for the white of an
  // affordable price.
  static engine::Color CostColor(GameObject* pScreen) {
    const auto* pLabel = ui::FindWidget<ui::Label>(*pScreen, UI_TombPillage_Main::kRequireItemCountLabel);
    return pLabel ? pLabel->GetColor() : engine::Color{0, 0, 0, 0};
  }
  // Each comparison adds 0 or 1, so the sum is the number of enhance requests among all messages.
  int SentEnhance() const {
    int nSent = 0;
    for (const auto& [eType, body] : m_pServer->m_listSent) nSent += eType == Msg::DEATH_ENHANCE_AND_RANKUP;
    return nSent;
  }
  // An empty pillager key makes a waiting tomb with an end time of 0, whatever lEndMinutes says.
  // With a pillager, 0 means ending now and a negative number means already over.
  TombInstanceData* Tomb(int64_t lID, const char* szPillager, int64_t lEndMinutes) {
    auto pTomb = std::make_unique<TombInstanceData>(lID);
    pTomb->TOMB_TEMPLATE_KEY("T_GROUP_3");
    pTomb->TARGET_PILLAGER(szPillager);
    pTomb->END_TIME_TICKS(*szPillager ? m_lNow + lEndMinutes * kPillagerTombMinute : 0);
    TombInstanceData* pAdded = pTomb.get();
    EXPECT_TRUE(SelfManager<TombInstanceManager>()->AddInstanceData(std::move(pTomb)));
    return pAdded;
  }

  const int64_t m_lNow = 639'000'000'000'000'000;
  // Belongs to the network manager; this is only a view for reading the messages.
  PillagerKeepingServer* m_pServer = nullptr;
  UIManager* m_pUI = nullptr;
};

// Follows one purchase through both screens: opening from the slot, a refused request, then an
// accepted one. The record is changed by hand, as the recording server does not do it.
TEST_F(TombPillagerScreenTest, TheIdleSlotOpensTheScreenWithItsPillagerAndABoughtStepRefreshesBoth) {
  Own(kPillagerKey, 0);
  // Exactly the price of the first step, which checks that owning just enough is accepted.
  Hold(100);
  GameObject* pTombScreen = OpenTombScreen();
  ASSERT_TRUE(pTombScreen);
  GameObject* pButton = ui::FindInChildren(*pTombScreen, "Slots/Slot_1/Panel_Idle/Btn_Pillager");
  ASSERT_TRUE(pButton && ui::EventSystem::Click(*pButton));
  Frames(3);
  GameObject* pScreen = Shown(eUIType::Pf_Ui_TombPillage_Info_Popup);
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_TombPillage_Main>();
  ASSERT_TRUE(pMain->OBSERVER());
  const BaseAI* pAI = pMain->OBSERVER()->AI();
  ASSERT_TRUE(pAI);
  // The figure may already be dancing or still have the state queued, depending on how far the
  // frames have taken it. Both are accepted.
  EXPECT_TRUE(pAI->CURRENT_AI_STATE() == eAIStateType::Dance || pAI->HasNextAI(eAIStateType::Dance));
  // The slot itself is the parent, not the whole tomb screen. The search includes inactive objects
  // and returns the first slot, the one that was clicked.
  EXPECT_EQ(pMain->PARENT_HANDLER(), pTombScreen->GetComponentInChildren<UI_Tomb_PillageGridItem>(true));
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kNameLabel), "Grave Digger +0");
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatNameLabel),
            (std::vector<std::string>{"Speed", "CONTENT_TOMB_WEAPON_PER", "CONTENT_TOMB_BONE_PER",
                                      "CONTENT_TOMB_PET_BONE_PER", "Cost cut"}));
  // The second row shows the sum: its base of 8 gives 8 x 1.25 = 10 now and 8 x 1.5 = 12 at the
  // next step.
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatCurrentLabel),
            (std::vector<std::string>{"5 %", "10 %", "15 %", "20 %", "25 %"}));
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatNextLabel),
            (std::vector<std::string>{"6 %", "12 %", "18 %", "24 %", "30 %"}));
  // The price owned exactly: white, and the step can be bought.
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kRequireItemCountLabel), "100");
  EXPECT_EQ(CostColor(pScreen), VornaGlobal::GetSuccessColor());
  EXPECT_TRUE(Active(pScreen, UI_TombPillage_Main::kRequireItemInfo));
  EXPECT_TRUE(Interactable(pScreen));

  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pScreen, UI_TombPillage_Main::kEnhanceButton)));
  // Counts all messages, not only this type, so it also proves that opening the two screens sent
  // nothing.
  ASSERT_EQ(m_pServer->m_listSent.size(), 1u);
  EXPECT_EQ(m_pServer->m_listSent[0].first, Msg::DEATH_ENHANCE_AND_RANKUP);
  const json::NodePtr lID = m_pServer->m_listSent[0].second->Get("LONG_DATA_1");
  ASSERT_TRUE(lID);
  // The request names the owned record by the id given in Own, not by its template key.
  EXPECT_EQ(lID->ToString(), R"({"LONG":41})");

  // A refusal changes nothing and plays nothing.
  GameObject* pEffectParent = ui::FindInChildren(*pScreen, UI_TombPillage_Main::kEffectParent);
  ClientNetworkManager::Instance()->OnReceived(Msg::DEATH_ENHANCE_AND_RANKUP,
                                               json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  Frames(3);
  // The effect's parent is still empty and the name still reads +0, so a refusal leaves the screen
  // as it was.
  EXPECT_EQ(pEffectParent->GetTransform()->ChildCount(), 0);
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kNameLabel), "Grave Digger +0");

  // The server raised the enhance; the answer plays the effect for 2 s and rebuilds the screen and the slot.
  auto* pRecord = pMain->CHAR_INSTANCE_DATA();
  ASSERT_TRUE(pRecord);
  // The accepted answer below is an empty object without a new level, so the record must be raised
  // before it arrives.
  static_cast<CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE))->ENHANCE(1);
  // The running character keeps stats of its own, if one exists, and is refreshed so that they
  // follow the raised record.
  if (GameCharacter* pRuntime = CharacterManager::Instance()->GetGameCharacter(pRecord)) pRuntime->Refresh(0);
  // Works a second time because the screen has not been rebuilt yet: it still shows the first
  // step, and the 100 gold are still there.
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pScreen, UI_TombPillage_Main::kEnhanceButton)));
  ClientNetworkManager::Instance()->OnReceived(Msg::DEATH_ENHANCE_AND_RANKUP, json::Parse("{}").m_Node);
  // The effect is attached while the answer is handled, before any frame has passed.
  ASSERT_EQ(pEffectParent->GetTransform()->ChildCount(), 1);
  // Kept so that the same object can be checked again after its time is up.
  GameObject* pEffect = pEffectParent->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_TRUE(pEffect->ActiveSelf());
  Frames(3);
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kNameLabel), "Grave Digger +1");
  // The slot on the tomb screen behind is rebuilt too, through the parent link checked earlier.
  EXPECT_EQ(Text(pTombScreen, "Slots/Slot_1/Label_PillagerName"), "Grave Digger +1");
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kRequireItemCountLabel), "200");
  // The second step costs 200 and only 100 gold are held, so the price turns to the failed colour
  // and the button locks.
  EXPECT_EQ(CostColor(pScreen), VornaGlobal::GetFailedColor());
  EXPECT_FALSE(Interactable(pScreen));
  EXPECT_TRUE(pEffect->ActiveSelf());
  // Together with the three frames before, this makes 2.15 s, just past the two seconds for which
  // the effect plays.
  Frames(40);
  // The effect counts as gone if it is inactive or has been moved away from its parent. Either one
  // is enough.
  EXPECT_FALSE(pEffect->ActiveSelf() && pEffect->GetTransform()->Parent() == pEffectParent->GetTransform());
}

// At enhance 2 no price row is left. The first stat reads 4 x 1.75 = 7, and every next value
// becomes MAX.
TEST_F(TombPillagerScreenTest, TheLastStepReadsMaxHidesThePriceAndLocksTheButton) {
  // More gold than any step costs, so the locked button can only come from the missing next step.
  Hold(1000);
  GameObject* pScreen = OpenPillager(Own(kPillagerKey, 2));
  ASSERT_TRUE(pScreen);
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatCurrentLabel),
            (std::vector<std::string>{"7 %", "14 %", "21 %", "28 %", "35 %"}));
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatNextLabel), std::vector<std::string>(5, "MAX"));
  EXPECT_FALSE(Active(pScreen, UI_TombPillage_Main::kRequireItemInfo));
  EXPECT_FALSE(Interactable(pScreen));
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kNameLabel), "Grave Digger +2");
}

// The raider has no enhance component and reads as +0. It shares the digger's stat sheet, which
// gives the same 5 %.
TEST_F(TombPillagerScreenTest, APillagerWithoutGrowthComponentsReadsAsEnhanceZeroAndHidingForgetsIt) {
  GameObject* pScreen = OpenPillager(Own("CHAR_PILLAGER_RAIDER", 0));
  ASSERT_TRUE(pScreen);
  auto* pMain = pScreen->GetComponent<UI_TombPillage_Main>();
  EXPECT_EQ(Text(pScreen, UI_TombPillage_Main::kNameLabel), "Raider +0");
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatCurrentLabel)[0], "5 %");
  // Its cost key has no rows in the price table, so the very first step already counts as the
  // last.
  EXPECT_EQ(Column(pScreen, UI_TombPillage_Main::kStatNextLabel)[0], "MAX");
  ASSERT_TRUE(pMain->OBSERVER());
  // Hiding the screen must drop both the figure and the record, so that a later opening does not
  // start with the previous pillager.
  pScreen->SetActive(false);
  Frames(1);
  EXPECT_FALSE(pMain->OBSERVER());
  EXPECT_FALSE(pMain->CHAR_INSTANCE_DATA());
  // Without a record nothing is sent or built.
  pMain->OnClickEnhance();
  pMain->Refresh();
  // The click handler was called without a record and has to return quietly, with no request sent.
  EXPECT_EQ(SentEnhance(), 0);
}

TEST_F(TombPillagerScreenTest, TombBadgesFollowEndedAndWaitingTombs) {
  // Puts all badges into one text: "ended" or "-", then the rank groups from 1 to 6 that have a
  // waiting tomb. "ended 3" means an ended tomb somewhere and a waiting one in group 3.
  const auto State = [] {
    std::string strState = UI_RedPoint_Tomb::AnyEnded() ? "ended" : "-";
    for (int32_t nGroup = 1; nGroup <= 6; ++nGroup)
      if (UI_RedPoint_TombArea::AnyWaiting(nGroup)) strState += " " + std::to_string(nGroup);
    return strState;
  };
  EXPECT_EQ(State(), "-");
  // Held and ending in one minute, so it is neither ended nor waiting and lights no badge.
  Tomb(1, kPillagerKey, 1);
  EXPECT_EQ(State(), "-");
  // Moves the clock exactly onto the end time. The tomb already counts as ended at that tick, not
  // only after it.
  VornaTimeManager::Instance()->_RefreshTime(m_lNow + kPillagerTombMinute);
  EXPECT_EQ(State(), "ended");
  // Removed so that the next "ended" can come only from the tomb added below.
  SelfManager<TombInstanceManager>()->RemoveInstanceData(1);
  // A pillager no longer owned still has its ended tomb.
  Tomb(2, "CHAR_GONE", -5);
  Tomb(3, "", 0);
  EXPECT_EQ(State(), "ended 3");
  // With user id 0 the tombs are no longer found as the player's own, and the badges must go dark
  // without failing.
  UserManager::Instance()->SELF_USER_ID(0);
  EXPECT_EQ(State(), "-");
}

// Two badges sit on one button and follow different tombs: one any ended tomb, the other the
// waiting tombs of group 3.
TEST_F(TombPillagerScreenTest, BadgesOnAButtonShowAtOnceAndHideAtTheNextPass) {
  RedPointManager::Instance();
  Tomb(3, "", 0);
  // Ends at the current tick, which already counts as ended.
  Tomb(4, kPillagerKey, 0);
  GameObject* pButton = GameObject::Create("Btn_Tomb");
  UI_RedPoint_Tomb* pBadge = UI_RedPoint_Tomb::AddTo(*pButton);
  UI_RedPoint_TombArea* pArea = UI_RedPoint_TombArea::AddTo(*pButton, 3);
  EXPECT_EQ(pArea->m_nRankGroup, 3);
  // Two frames are 0.1 s, so showing must not wait for the slower pass that hides.
  Frames(2);
  EXPECT_TRUE(pBadge->m_RedPointObject->ActiveSelf());
  EXPECT_TRUE(pArea->m_RedPointObject->ActiveSelf());
  SelfManager<TombInstanceManager>()->RemoveInstanceData(3);
  SelfManager<TombInstanceManager>()->RemoveInstanceData(4);
  // Two seconds of frames, enough for the pass that notices that both tombs are gone.
  Frames(40);
  EXPECT_FALSE(pBadge->m_RedPointObject->ActiveSelf());
  EXPECT_FALSE(pArea->m_RedPointObject->ActiveSelf());
  // The button was made by the test and not by the UI manager, so the test destroys it, and both
  // badges go with it.
  engine::Destroy(pButton);
}

}  // namespace
