// The eco screen: its battery and clock texts, what showing it changes and hiding it puts back,
// and its automatic level-up passes against a recording game server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "account/OptionManager.h"
#include "account/ui/UI_Eco_Main.h"
#include "battle/BaseAI.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/Observer_Component.h"
#include "core/SoundManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/device/Application.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "server/ClientNetworkManager.h"
#include "server/PacketHandler.h"
#include "server/ServerDataSet.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using engine::GameObject;

// The game clock every test starts from, in ticks of 100 ns. Pass end times are set relative to
// it, so whether a pass runs or has ended never depends on the machine's clock.
constexpr int64_t kEcoNow = 638'400'000'000'000'000;
// One day in the same ticks: 86,400 s x 10,000,000.
constexpr int64_t kEcoDay = 864'000'000'000;

// The three levelling heroes share one cost table, so equal levels cost the same for each. ECO_DM
// names no component here and is used only by the dark spell test.
constexpr const char* kEcoHeroes = R"({"HERO":{
  "ECO_A":{"SHEET":"S","CHARACTER_TYPE":2,"COMPONENT":["CHARACTER_LEVEL#UC_ECO"]},
  "ECO_B":{"SHEET":"S","CHARACTER_TYPE":3,"COMPONENT":["CHARACTER_LEVEL#UC_ECO"]},
  "ECO_C":{"SHEET":"S","CHARACTER_TYPE":4,"COMPONENT":["CHARACTER_LEVEL#UC_ECO"]},
  "ECO_DM":{"SHEET":"S_DM","CHARACTER_TYPE":1}}})";
constexpr const char* kEcoSheets = R"({"S":[{"STAT_NAME":"HP","STAT":100}],
  "S_DM":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"DARKSPELL_MAX","STAT":99}]})";
// A level from k costs ceil(100 x 1.08^k) gold: 216 from level 10.
constexpr const char* kEcoUpgradeCost = R"({"CHARACTER":{
  "UC_ECO":{"MAX":30,"REQUIRE_ITEM_ID":"GOLD","REQUIRE_ITEM_SEED":100,"PER":0.08}}})";
// GOLD must exist as an item because the cost table names it as the required item and the Gold
// helper adds to it by this key.
constexpr const char* kEcoItems = R"({"S":{"GOLD":{"TYPE":1001}}})";
constexpr const char* kEcoStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":500}]})";

// Records every level-up request and answers it without changing anything.
class EcoLevelUpServer : public IPacketHandler {
 public:
  // Success is returned while the change set stays untouched, so levels do not rise and gold is
  // not spent. A later pass therefore sees the same team and asks for the same levels again, which
  // the timing test relies on.
  ePacketResult Run(const stPacketRequest& request, PacketChangeSet&) const override {
    m_listRequest.emplace_back(request.m_Data.GetLong(Body::LONG_DATA_1), request.m_Data.GetInteger(Body::INT_DATA_1));
    return ePacketResult::SUCCESS;
  }
  // Pairs of character id and levels asked for, in order of arrival. Mutable because Run is const
  // in the handler interface.
  mutable std::vector<std::pair<int64_t, int32_t>> m_listRequest;
};

// Stands in for the dark mage's AI. It keeps the states it is asked to enter and enters none of
// them, so a cast shows up as exactly one entry in the list.
class EcoRecordingAI final : public BaseAI {
 public:
  EcoRecordingAI() : BaseAI(eAIType::NONE) {}
  void AddNextAI(eAIStateType eState, GameCharacter*, engine::Vector3) override { m_listState.push_back(eState); }
  std::vector<eAIStateType> m_listState;
};

// Sets up one player, a small set of tables and a virtual server whose level-up handler only
// records. The tests build a state with Hero, Team, Gold and Subscribe, show the screen with Open,
// then either call a pass directly or let Frames run the screen's own routine, and read the
// outcome from Requests.
class EcoScreenTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ui::Screen::SetSize(1080, 1920);
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    // The tables are loaded ahead of the manager calls below, so the managers find these rows
    // rather than none.
    LoadTables({{"CHARACTER_TEMPLATE", kEcoHeroes},
                {"STAT_SHEET", kEcoSheets},
                {"UPGRADE_COST", kEcoUpgradeCost},
                {"ITEM_TEMPLATE", kEcoItems},
                {"STAGE_TEMPLATE", kEcoStages}});
    VornaTimeManager::Instance()->_RefreshTime(kEcoNow);
    ItemTemplateManager::Instance();
    UpgradeCostManager::Instance();
    UserManager::Instance()->SELF_USER_ID(9);
    // Shared between the registry, which calls it, and the fixture, which reads its list
    // afterwards.
    m_pServer = std::make_shared<EcoLevelUpServer>();
    PacketHandlerRegistry::AddList({{Msg::CHARACTER_LEVEL_UP, m_pServer}});
    ClientNetworkManager::Instance()->NETWORK_MODE(eNetworkMode::VIRTUAL);
    UI_Eco_Main::RegisterTemplate();
    // Open looks for its result without ticking a frame, so the bundle has to be ready before a
    // test begins; the three frames at the end of SetUp give the loading time to finish.
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", {{"ui", assets::eAssetType::Text},
                                                 {"Pf_Ui_Priority_1", assets::eAssetType::Template},
                                                 {"Pf_Ui_Priority_3", assets::eAssetType::Template},
                                                 {"Pf_Ui_Eco", assets::eAssetType::Template}});
    m_pUI = UIManager::Instance();
    Frames(3);
  }

  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // An owned hero at that level; in the battle unless told otherwise.
  static CharacterInstanceData* Hero(const char* szKey, int32_t nLevel, bool bInBattle = true) {
    // The record is moved into the player's manager, which owns it from then on; the pointer
    // handed back is only borrowed.
    auto pData = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    CharacterInstanceData* pRecord = Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pData));
    // A hero without a level component keeps its record as created, and nLevel is ignored. The
    // cast relies on the component type matching the enum value asked for.
    if (auto* pLevel =
            static_cast<CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL)))
      pLevel->LEVEL(nLevel);
    // Done after the level is set, so the battle character is made from a record that already has
    // its final level.
    if (bInBattle) CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeamType::TEAM_1, 1.0);
    return pRecord;
  }
  // The team stores unique ids, not pointers, so its members must have been created by Hero first.
  // Their order here is the team's order.
  static void Team(const std::vector<CharacterInstanceData*>& listMember) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_1);
    for (const CharacterInstanceData* pMember : listMember) pTeam->AddCharacter(pMember->UNIQUE_ID());
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
  }
  // Adds to what is held rather than setting it: 215 and then 1 make 216.
  static void Gold(double dCount) { Self()->GetManager<ItemInstanceManager>()->IncreaseItem("GOLD", dCount); }
  // Takes the time left, not an end time. A negative value gives a pass that has already ended.
  static void Subscribe(int64_t lTicksLeft) {
    auto pAuto = AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP);
    pAuto->END_TICKS(kEcoNow + lTicksLeft);
    Self()->GetManager<AutoInstanceManager>()->AddInstanceData(std::move(pAuto));
  }
  // Returns null if the screen was not made during the MakeUI call itself, so callers assert the
  // result before using it.
  UI_Eco_Main* Open() {
    GameObject* pMade = nullptr;
    m_pUI->MakeUI(
        eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Eco, [&](eUIType, eUIType, GameObject* p) { pMade = p; }, false);
    return pMade ? pMade->GetComponent<UI_Eco_Main>() : nullptr;
  }
  // Twenty frames at the default step make one second of game time.
  static void Frames(int nCount, double dSeconds = 0.05) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }
  std::vector<std::pair<int64_t, int32_t>> Requests() const { return m_pServer->m_listRequest; }

  UIManager* m_pUI = nullptr;
  std::shared_ptr<EcoLevelUpServer> m_pServer;
};

}  // namespace

TEST_F(EcoScreenTest, BatteryAndClockTexts) {
  // Fractions of a percent are cut off, not rounded: 0.999 gives 99%, and 100% appears only at a
  // full 1. A negative level reads as 0%.
  for (const auto& [fLevel, szText] : std::vector<std::pair<float, const char*>>{
           {0.5f, "50%"}, {-1.f, "0%"}, {0.f, "0%"}, {1.f, "100%"}, {0.07f, "7%"}, {0.999f, "99%"}}) {
    EXPECT_EQ(UI_Eco_Main::BatteryText(fLevel), szText) << fLevel;
  }
  // Twelve-hour time with the half of the day in front. Hour 0 and hour 12 both show as 12, and 15
  // becomes 03. The date plays no part in the text.
  for (const auto& [nHour, nMinute, szText] : std::vector<std::tuple<int, int, const char*>>{
           {15, 7, "PM 03:07"}, {0, 5, "AM 12:05"}, {12, 0, "PM 12:00"}, {11, 59, "AM 11:59"}}) {
    EXPECT_EQ(UI_Eco_Main::ClockText(DateTime::FromDate(2026, 12, 28, nHour, nMinute).Ticks()), szText);
  }
}

TEST_F(EcoScreenTest, ShowingLowersEverythingAndHidingPutsTheKeptValuesBack) {
  // Set before the screen opens, because the battery widgets are checked below without a frame in
  // between.
  m_pDevice->m_fBatteryLevel = 0.5f;
  OptionManager* pOptions = OptionManager::Instance();
  // Chosen first because the frame rate and quality expected after hiding, 25 and 0, are those of
  // this mode.
  pOptions->MODE_TYPE(true);  // the low display mode
  SoundManager* pSound = SoundManager::Instance();
  pSound->BGM_VOLUME(0.7f);
  pSound->EFFECT_VOLUME(0.4f);
  UI_Eco_Main* pEco = Open();
  ASSERT_TRUE(pEco);
  EXPECT_TRUE(pOptions->ECO_MODE());
  EXPECT_EQ(device::Application::TargetFrameRate(), 42);
  EXPECT_EQ(device::Application::QualityLevel(), 2);
  EXPECT_FLOAT_EQ(pSound->BGM_VOLUME(), 0);
  EXPECT_FLOAT_EQ(pSound->EFFECT_VOLUME(), 0);
  EXPECT_EQ(pOptions->REQUEST_TIME(), eSaveRequestTime::TIME_10);
  EXPECT_EQ(pEco->m_RestBatteryLabel->Text(), "50%");
  EXPECT_FLOAT_EQ(pEco->m_BatterySlider->Value(), 0.5f);
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(*pEco->SelfObject(), "Slider_Battery/Fill")->FillAmount(), 0.5f);

  // Shows that hiding restores the volume kept when the screen was shown, 0.7, and not the latest
  // one.
  pSound->BGM_VOLUME(0.2f);  // changed elsewhere while the screen shows
  ASSERT_TRUE(ui::EventSystem::Click(*ui::FindInChildren(*pEco->SelfObject(), UI_Eco_Main::kExitButton)));
  // One frame lets the closing take effect before the screen object is checked.
  Frames(1);
  EXPECT_FALSE(pOptions->ECO_MODE());
  EXPECT_EQ(device::Application::TargetFrameRate(), 25);
  EXPECT_EQ(device::Application::QualityLevel(), 0);
  EXPECT_FLOAT_EQ(pSound->BGM_VOLUME(), 0.7f);
  EXPECT_FLOAT_EQ(pSound->EFFECT_VOLUME(), 0.4f);
  // The fallback of -1 differs from every expected value, so this passes only if the preference
  // was really written.
  EXPECT_EQ(platform::Services::Prefs().GetInt("SAVE_REQUEST_TIME", -1), static_cast<int>(eSaveRequestTime::TIME_3));
  EXPECT_EQ(pOptions->SAVE_REQUEST_TIME(), eSaveRequestTime::TIME_3);
  EXPECT_FLOAT_EQ(pOptions->GetCurrentSelectRequestTime(), 3.f);
  stUIStatus status;
  // The manager may either have dropped its entry or still hold one whose object is dead; both
  // count as closed.
  EXPECT_FALSE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Eco, status) && engine::IsAlive(status.UI_OBJECT.Get()));
}

TEST_F(EcoScreenTest, ALevelTeamAsksForTheCapAtMostAHundredEachAffordableMember) {
  CharacterInstanceData* pA = Hero("ECO_A", 10);
  CharacterInstanceData* pB = Hero("ECO_B", 10);
  CharacterInstanceData* pC = Hero("ECO_C", 10, false);
  Team({pA, pB, pC});
  // Exactly the price of one level from 10. Members qualify by the price of their next level, not
  // of all 20 requested, and since the recorder spends nothing the same 216 serves both.
  Gold(216);
  Subscribe(kEcoDay);
  UI_Eco_Main* pEco = Open();
  ASSERT_TRUE(pEco);
  EXPECT_TRUE(pEco->LevelUpPass());
  // MAX 30 less level 10; the member out of the battle is skipped, affordable as it is.
  EXPECT_EQ(Requests(), (std::vector<std::pair<int64_t, int32_t>>{{pA->UNIQUE_ID(), 20}, {pB->UNIQUE_ID(), 20}}));
}

TEST_F(EcoScreenTest, AnUnevenTeamCatchesUpLowestFirst) {
  CharacterInstanceData* pTop = Hero("ECO_A", 10);
  CharacterInstanceData* pMid = Hero("ECO_B", 8);
  CharacterInstanceData* pLow = Hero("ECO_C", 5);
  // Listed from highest to lowest, so the order of the requests must come from sorting by level
  // and not from the team.
  Team({pTop, pMid, pLow});
  Gold(1e6);
  Subscribe(kEcoDay);
  UI_Eco_Main* pEco = Open();
  ASSERT_TRUE(pEco);
  EXPECT_TRUE(pEco->LevelUpPass());
  // The highest member sets the target of 10: level 5 asks for 5, level 8 asks for 2, and the top
  // member asks for nothing while others trail it.
  EXPECT_EQ(Requests(), (std::vector<std::pair<int64_t, int32_t>>{{pLow->UNIQUE_ID(), 5}, {pMid->UNIQUE_ID(), 2}}));
}

// Removes one obstacle at a time. No frame is ticked, so the requests counted come from the direct
// calls and not from the screen's routine.
TEST_F(EcoScreenTest, NoPassNoSwitchOrNoGoldSendsNothing) {
  CharacterInstanceData* pA = Hero("ECO_A", 10);
  Team({pA});
  Gold(215);  // one short of level 11
  UI_Eco_Main* pEco = Open();
  ASSERT_TRUE(pEco);
  EXPECT_FALSE(pEco->LevelUpPass()) << "no pass";
  // The end lies one tick before the current time, the narrowest case of an ended pass.
  Subscribe(-1);
  EXPECT_FALSE(pEco->LevelUpPass()) << "an ended pass";
  Self()->GetManager<AutoInstanceManager>()->GetInstanceData(eAutoInstanceType::LEVEL_UP)->END_TICKS(kEcoNow + kEcoDay);
  // True means the pass was allowed to run, not that a request went out; the next line finds none.
  EXPECT_TRUE(pEco->LevelUpPass());
  EXPECT_TRUE(Requests().empty()) << "not affordable";
  platform::Services::Prefs().SetInt("AUTO_LEVELUP", 0);
  // Brings the gold to 216, so from here on only the switch can hold the request back.
  Gold(1);
  EXPECT_FALSE(pEco->LevelUpPass()) << "switched off";
  platform::Services::Prefs().SetInt("AUTO_LEVELUP", 1);
  EXPECT_TRUE(pEco->LevelUpPass());
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(EcoScreenTest, PassesRunEveryTwoSecondsWithAPassAndEverySecondWithout) {
  CharacterInstanceData* pA = Hero("ECO_A", 10);
  Team({pA});
  Gold(1e6);
  Subscribe(kEcoDay);
  ASSERT_TRUE(Open());
  // Three frames make 0.15 s, past the first pass at 0.1 s. The next is due at 2.1 s: 41 frames
  // reach 2.05 s, just short of it, and 43 frames reach 2.15 s.
  Frames(3);  // the first pass after 0.1 s
  EXPECT_EQ(Requests().size(), 1u);
  Frames(38);  // 1.9 s
  EXPECT_EQ(Requests().size(), 1u);
  Frames(2);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(EcoScreenTest, TheDarkMageCastsOnlyWithRegenerationAFullGaugeAndAnAI) {
  DarkSpellManager* pSpell = DarkSpellManager::Instance();
  // Must simply return when there is no dark mage to find.
  UI_Eco_Main::CastDarkSpell();  // no dark mage at all
  CharacterInstanceData* pRecord = Hero("ECO_DM", 1);
  GameObject* pObject = GameObject::Create("EcoDarkMage");
  auto* pAI = pObject->AddComponent<EcoRecordingAI>();
  // Links the object carrying the recording AI to the hero's battle character, so that a cast can
  // get from one to the other.
  pObject->AddComponent<Observer_Component>()->InitObserver(nullptr, eTeamType::TEAM_1, eAIType::NONE, false,
                                                            CharacterManager::Instance()->GetGameCharacter(pRecord));
  pSpell->ENABLE_RPS(true);
  // Regeneration is on, so the half-filled gauge is the only condition missing.
  pSpell->IncreaseDarkSpell(pSpell->DARKSPELL_MAX() / 2);
  UI_Eco_Main::CastDarkSpell();
  EXPECT_TRUE(pAI->m_listState.empty()) << "half full";
  // A whole maximum on top of the half fills the gauge for certain. Regeneration is then turned
  // off, making it the only missing condition.
  pSpell->IncreaseDarkSpell(pSpell->DARKSPELL_MAX());
  pSpell->ENABLE_RPS(false);
  UI_Eco_Main::CastDarkSpell();
  EXPECT_TRUE(pAI->m_listState.empty()) << "regeneration off";
  pSpell->ENABLE_RPS(true);
  UI_Eco_Main::CastDarkSpell();
  EXPECT_EQ(pAI->m_listState, std::vector<eAIStateType>{eAIStateType::Skill});

  // The screen's routine asks for the switch and the triple-speed daily pass as well.
  pAI->m_listState.clear();
  ASSERT_TRUE(Open());
  // 2.5 s of game time, enough for the routine to have come round.
  Frames(50);
  EXPECT_TRUE(pAI->m_listState.empty()) << "the switch is off by default";
  platform::Services::Prefs().SetInt("AUTO_DARKSPELL", 1);
  Frames(50);
  EXPECT_TRUE(pAI->m_listState.empty()) << "no daily pass applied";
}
