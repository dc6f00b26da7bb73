#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/UIManager.h"
#include "data/CalcStatType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/DataFixture.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildRaidInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/stage/UI_Combat_Main.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "screens/stage/UI_Stage_Widgets.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using Msg = ePacketMessageType;

constexpr int64_t kStageWidgetsSelfUserID = 7;

// Only CHAR_A also has a row in the character info table and a name in the string table. The
// others therefore exercise the fallbacks: CHAR_B shows its raw key NAME_B, and CHAR_DM has no
// icon of its own.
constexpr const char* kStageWidgetsCharacters = R"({
  "DARK_MAGE":{"CHAR_DM":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":1,"NAME":"NAME_DM"}},
  "HERO":{"CHAR_A":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NAME":"NAME_A"},
          "CHAR_B":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":3,"NAME":"NAME_B"},
          "CHAR_C":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":4,"NAME":"NAME_C"}},
  "MONSTER":{"MON_A":{"SHEET":"SHEET_BOSS","CHARACTER_TYPE":100,"NAME":"NAME_MON"},
             "MON_BOSS_A":{"SHEET":"SHEET_BOSS","CHARACTER_TYPE":400,"NAME":"NAME_BOSS"},
             "MON_BOSS_B":{"SHEET":"SHEET_BOSS","CHARACTER_TYPE":400,"NAME":"NAME_BOSS"}}})";
// The boss sheet's 800 HP is the base for the health checks below: a fraction of 0.25 reads as 200
// and 0.5 as 400.
constexpr const char* kSheets = R"({"SHEET_HERO":[{"STAT_NAME":"HP","STAT":100}],
  "SHEET_BOSS":[{"STAT_NAME":"HP","STAT":800}]})";
constexpr const char* kStageWidgetsCharacterInfo = R"({"CHAR_A":[{"RANK":1,"ICON":"icon_a","SKIN":"s"}]})";
// The two stage strings differ in form: the tower text has a {0} placeholder for the number, while
// "Stage" has none and the number follows it, giving "Floor 12" and "Stage 12".
constexpr const char* kStageWidgetsStrings = R"({"STRING":[{"KEY":"STRING_RANKING_STAGE","ENGLISH":"Stage"},
  {"KEY":"STRING_WRAITH_TOWER_STAGE","ENGLISH":"Floor {0}"},{"KEY":"STRING_ARTIFACT","ENGLISH":"Artifacts"},
  {"KEY":"HINT_ART","ENGLISH":"Reach stage 30"},{"KEY":"HINT_FIRST","ENGLISH":"Clear stage 5"},
  {"KEY":"NAME_A","ENGLISH":"Rachel"}]})";
// Neither condition is met by its name. Both count as open only once a test puts their key in
// m_setDone.
constexpr const char* kConditions = R"({"CONDITION":{"MC_OPEN":{"TYPE":0},"MC_SHUT":{"TYPE":0}}})";
// ARTIFACT has two rows, so both keys must be done before it unlocks. Only the MC_SHUT row has a
// hint, which is the text expected when MC_OPEN alone is done.
constexpr const char* kStageWidgetsContents = R"({"S":[
  {"CONDITION_TYPE":"HINT_MESSAGE","MISSION_CONDITION_KEY":"MC_SHUT","HINT":"HINT_FIRST","HINT_PRIORITY":1},
  {"CONDITION_TYPE":"ARTIFACT","MISSION_CONDITION_KEY":"MC_OPEN"},
  {"CONDITION_TYPE":"ARTIFACT","MISSION_CONDITION_KEY":"MC_SHUT","HINT":"HINT_ART"},
  {"CONDITION_TYPE":"CHARACTER_GET","MISSION_CONDITION_KEY":"MC_OPEN","TEMPLATE_KEY":"CHAR_A"}]})";
// INDEX 1 is the value the damage meter fixture gives its raid record, which is how that record
// reaches icon_raid.
constexpr const char* kGuild = R"({"GUILD_RAID":[{"INDEX":1,"EPISODE_ID":5000,"ACT_ID":1,"ICON":"icon_raid"}]})";
constexpr const char* kStageWidgetsStages = R"({"S":[{"EPISODE_ID":5000,"ACT_ID":1,"TEAM_INSTANCE_TYPE":2}]})";
constexpr const char* kBattleSoul = R"({"BATTLE_SOUL_INFO":[{"TEMPLATE_KEY":"BATTLE_SOUL_1"}]})";

// The conditions in the test's set are complete.
class StageWidgetsFakeContentsSource : public IContentsConditionSource {
 public:
  // The set is borrowed, not copied, so a test can change which conditions are met at any time
  // after registration. It must stay alive as long as this source is asked.
  explicit StageWidgetsFakeContentsSource(std::set<std::string>* pDone) : m_pDone(pDone) {}
  // The numeric argument and the user are ignored: the answer depends on the key alone.
  bool IsMissionConditionComplete(const std::string& strKey, double, const UserData&) const override {
    return m_pDone->contains(strKey);
  }
  const UserData* GetSelf() const override { return UserManager::Instance()->GetSelf(); }

 private:
  std::set<std::string>* m_pDone;
};

// Shared fixture: it prepares data, assets and the UI manager, and offers helpers to field
// characters, click buttons and read widgets by path.
class StageWidgetsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterBattleInstanceTypes();
    ContentsConditionSource::Register(std::make_unique<StageWidgetsFakeContentsSource>(&m_setDone));
    UI_Stage_QuickMenu::RegisterTemplate();
    UI_Combat_Main::RegisterTemplate();
    LoadTables({{VornaString::CHARACTER_TEMPLATE, kStageWidgetsCharacters},
                {"STAT_SHEET", kSheets},
                {VornaString::CHARACTER_INFO_TABLE, kStageWidgetsCharacterInfo},
                {"STRING_TABLE", kStageWidgetsStrings},
                {"MISSION_CONDITION", kConditions},
                {VornaString::CONTENTS_CONDITION, kStageWidgetsContents},
                {"GUILD_TEMPLATE", kGuild},
                {"STAGE_TEMPLATE", kStageWidgetsStages},
                {"BATTLE_SOUL_TEMPLATE", kBattleSoul}});
    // The self user has to be set before any helper calls Self(), because Record and the damage
    // meter setup reach their managers through it.
    UserManager::Instance()->SELF_USER_ID(kStageWidgetsSelfUserID);
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    // Starting at 1 and stopping before eUIType_COUNT offers a template asset for each named
    // screen type, so a newly named type is covered without editing this list. Types with an empty
    // name are skipped.
    for (int n = 1; n < static_cast<int>(eUIType::eUIType_COUNT); ++n) {
      const auto eType = static_cast<eUIType>(n);
      const std::string_view strName = ToString(eType);
      // The wraith tower stands for a screen the game does not build yet.
      if (!strName.empty() && eType != eUIType::Pf_Ui_Wraith_Tower) {
        listUI.push_back({std::string(strName), assets::eAssetType::Template});
      }
    }
    // The damage meter's row template is added by its own name, apart from the screen types
    // gathered in the loop.
    listUI.push_back({UI_Combat_GridItem::kTemplateName, assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text},
                                                   {"icon_a", assets::eAssetType::Sprite, 0, 64, 64},
                                                   {"icon_raid", assets::eAssetType::Sprite, 0, 64, 64}});
    m_pUI = UIManager::Instance();
    Frames(3);
  }
  void TearDown() override {
    // The stage records are released before the base fixture is torn down.
    m_listRecord.clear();
    DataFixture::TearDown();
  }

  // With the default step, ten frames make one second; the hint test counts its two-second
  // interval this way.
  void Frames(int nCount, double dFrame = 0.1) {
    for (int n = 0; n < nCount; ++n) world.Tick(dFrame);
  }
  // A character on the field with its hub registered on its side.
  GameCharacter* Field(const char* szKey, eTeamType eTeam, CharacterInstanceData* pRecord = nullptr) {
    // pRecord may be null, as for the monsters and the dark mage, which are fielded from their
    // template key alone.
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(pRecord, szKey, eTeam, 1.0);
    GameObject* pObject = GameObject::Create(szKey);
    auto* pHub = pObject->AddComponent<Observer_Component>();
    // The hub gets its character before it is handed to the manager, so that it already has a side
    // when it is registered.
    pHub->SetCharacter(pCharacter);
    ObserverManager::Instance()->AddObserver(pHub);
    return pCharacter;
  }
  CharacterInstanceData* Record(const char* szKey) {
    // Ownership of the new record moves to the self user's manager. The returned pointer is a
    // plain view of it.
    auto pRecord = CharacterInstanceManager::CreateInstanceData(CharacterManager::Instance()->GetTemplate(szKey));
    return Self()->GetManager<CharacterInstanceManager>()->AddCharacter(std::move(pRecord));
  }
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Tells whether the manager holds this screen; the status is only filled to satisfy the call.
  bool Made(eUIType eType) const {
    stUIStatus status;
    return m_pUI->GetLoadUI(eType, status);
  }
  GameObject* MadeObject(eUIType eType) const {
    stUIStatus status;
    // Gives null when the screen is not held, so callers can assert on it before clicking.
    return m_pUI->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
  }
  static void Click(GameObject& root, const char* szPath) {
    ui::Button* pButton = ui::FindWidget<ui::Button>(root, szPath);
    // A fatal assertion leaves only this helper. The test goes on after a missing button, with the
    // failure recorded and the path in the message.
    ASSERT_NE(pButton, nullptr) << szPath;
    pButton->Click();
  }
  static std::string Text(GameObject& root, const char* szPath) {
    ui::Label* pLabel = ui::FindWidget<ui::Label>(root, szPath);
    // The marker text makes a wrong path fail as a readable mismatch instead of a null access.
    return pLabel ? pLabel->Text() : "<missing>";
  }
  static bool Shown(GameObject& root, const char* szPath) {
    GameObject* pObject = ui::FindInChildren(root, szPath);
    // A path that finds nothing counts as not shown.
    return pObject && pObject->ActiveSelf();
  }

  // Keys of the finished conditions, read through a pointer by the registered source. Empty at the
  // start, so every condition begins unmet.
  std::set<std::string> m_setDone;
  UIManager* m_pUI = nullptr;
  // Owns the stage records handed to the widgets as raw pointers.
  std::vector<std::unique_ptr<StageInstanceData>> m_listRecord;
};

// ---- stage progress ----

class StagePointTest : public StageWidgetsTest {
 protected:
  void SetUp() override {
    StageWidgetsTest::SetUp();
    m_pHolder = GameObject::Create("Holder");
    m_pHolder->AddComponent<ui::RectTransform>();
    m_pPoint = UI_Stage_StagePoint_EventHandler::Build(*m_pHolder);
    m_pRoot = m_pPoint->SelfObject();
  }
  const StageInstanceData* Stage(int32_t nEpisode, int32_t nStage) {
    // IDs run 1, 2, 3 with the list size. Each record sits on the heap, so pointers returned
    // earlier stay valid when the vector grows.
    m_listRecord.push_back(std::make_unique<StageInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->EPISODE_ID(nEpisode);
    m_listRecord.back()->CURRENT_STAGE(nStage);
    return m_listRecord.back().get();
  }
  int ShownPoints() const {
    int nCount = 0;
    for (int n = 0; n < UI_Stage_StagePoint_EventHandler::kPointCount; ++n) {
      // Counts the visible points wherever they are; it does not check that they are the first
      // ones.
      nCount += Shown(*m_pRoot, ("NormalStageObject/Point_" + std::to_string(n)).c_str()) ? 1 : 0;
    }
    return nCount;
  }
  engine::Vector2 Anchored(const char* szPath) const {
    // The widget is used without a null check, so the path has to exist.
    return ui::FindWidget<ui::RectTransform>(*m_pRoot, szPath)->AnchoredPosition();
  }

  // Parent of the widget under test; destroying it takes the widget with it.
  GameObject* m_pHolder = nullptr;
  GameObject* m_pRoot = nullptr;
  UI_Stage_StagePoint_EventHandler* m_pPoint = nullptr;
};

// The cases fit (stage - 1) % 10 + 1: stage 13 gives 3, stage 11 gives 1, and stages 10 and 20
// give 10 rather than 0.
TEST_F(StagePointTest, ThePointsShowThePlaceInTheBlockOfTenAndTheCursorSitsUnderTheLast) {
  struct stCase {
    int32_t m_nStage;
    int m_nShown;
  };
  for (const stCase& c : {stCase{10, 10}, {20, 10}, {11, 1}, {1, 1}, {13, 3}}) {
    m_pPoint->Refresh(Stage(1, c.m_nStage));
    EXPECT_EQ(ShownPoints(), c.m_nShown) << c.m_nStage;
    // Points are numbered from zero, so with 3 shown the cursor belongs under Point_2.
    const std::string strLast = "NormalStageObject/Point_" + std::to_string(c.m_nShown - 1);
    // Only x is compared, since the cursor sits below the point and not on it.
    EXPECT_EQ(Anchored("NormalStageObject/CursorObject").x, Anchored(strLast.c_str()).x) << c.m_nStage;
  }
  m_pPoint->Refresh(nullptr);
  EXPECT_EQ(ShownPoints(), 1) << "no record reads as stage 1";
  EXPECT_TRUE(Shown(*m_pRoot, "NormalStageObject"));
  EXPECT_FALSE(Shown(*m_pRoot, "BossHPObject"));
}

// 7004 and 7005 lie on either side of the edge where dungeon naming ends, so a range off by one
// fails here.
TEST_F(StagePointTest, TheLabelNamesCampaignAndDungeonStagesAndTowerFloorsAndLeavesOtherModesAlone) {
  struct stCase {
    int32_t m_nEpisode;
    const char* m_szLabel;
  };
  for (const stCase& c : {stCase{1, "Stage 12"},
                          {7000, "Stage 12"},
                          {7004, "Stage 12"},
                          {6000, "Floor 12"},
                          {5000, "untouched"},
                          {7005, "untouched"}}) {
    // The label is reset before each refresh. Otherwise text left by the case before would hide
    // whether this mode wrote anything.
    ui::FindWidget<ui::Label>(*m_pRoot, "StageNumberLabel")->SetText("untouched");
    m_pPoint->Refresh(Stage(c.m_nEpisode, 12));
    EXPECT_EQ(Text(*m_pRoot, "StageNumberLabel"), c.m_szLabel) << c.m_nEpisode;
  }
  ui::FindWidget<ui::Label>(*m_pRoot, "StageNumberLabel")->SetText("untouched");
  m_pPoint->Refresh(nullptr);
  EXPECT_EQ(Text(*m_pRoot, "StageNumberLabel"), "untouched");
}

// Two bosses are fielded after an ordinary monster, to pin down which of them the health bar
// follows.
TEST_F(StagePointTest, TheLaterBossIsWatchedItsHealthFollowsAndADeadBossShowsNothingLeft) {
  Field("MON_A", eTeamType::TEAM_2);
  GameCharacter* pFirst = Field("MON_BOSS_A", eTeamType::TEAM_2);
  GameCharacter* pSecond = Field("MON_BOSS_B", eTeamType::TEAM_2);
  // Stage 10 without a boss on the field shows all ten points in the first test. With bosses
  // present the same stage switches to the health bar.
  m_pPoint->Refresh(Stage(1, 10));
  EXPECT_EQ(m_pPoint->BOSS_OBSERVER(), pSecond);
  EXPECT_TRUE(Shown(*m_pRoot, "BossHPObject"));
  EXPECT_FALSE(Shown(*m_pRoot, "NormalStageObject"));
  ui::Image* pIcon = ui::FindWidget<ui::Image>(*m_pRoot, "BossHPObject/BossIconImage");
  EXPECT_FALSE(pIcon->Enabled()) << "no current raid: no icon";

  // Confirms the full health first, as the expected label is worked out from it: 800 * 0.25 = 200.
  ASSERT_DOUBLE_EQ(pSecond->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::HP, true), 800);
  pSecond->CHARACTER_FACTOR().InitHP(0.25);
  // The widget hears of a health change through this notification, so every health change in these
  // tests is followed by it.
  pSecond->CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(*m_pRoot, "BossHPObject/BossHPBar")->FillAmount(), 0.25f);
  EXPECT_EQ(Text(*m_pRoot, "BossHPObject/BossHPLabel"), "200");

  // Half of 800 would put 400 in the label, so an unchanged 200 shows that this boss's
  // notification did not reach it.
  pFirst->CHARACTER_FACTOR().InitHP(0.5);
  pFirst->CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_EQ(Text(*m_pRoot, "BossHPObject/BossHPLabel"), "200") << "the earlier boss is not watched";

  // Health was last set to 200 and is not set again, so the empty bar has to come from the dead
  // state.
  pSecond->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  pSecond->CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_FLOAT_EQ(ui::FindWidget<ui::Image>(*m_pRoot, "BossHPObject/BossHPBar")->FillAmount(), 0.f);
  EXPECT_EQ(Text(*m_pRoot, "BossHPObject/BossHPLabel"), "0");
}

// Refreshing twice with the same boss must replace the listener, not add one. A leftover listener
// would still be called after the widget is destroyed.
TEST_F(StagePointTest, OneListenerAtATimeAndNoneOnceTheWidgetIsGone) {
  GameCharacter* pBoss = Field("MON_BOSS_A", eTeamType::TEAM_2);
  m_pPoint->Refresh(Stage(1, 10));
  m_pPoint->Refresh(Stage(1, 10));
  pBoss->CHARACTER_FACTOR().InitHP(0.5);
  // Clearing the label proves that the 400 below is written by the notification and not left from
  // Refresh.
  ui::FindWidget<ui::Label>(*m_pRoot, "BossHPObject/BossHPLabel")->SetText("");
  pBoss->CHARACTER_FACTOR().RefreshDelegate();
  EXPECT_EQ(Text(*m_pRoot, "BossHPObject/BossHPLabel"), "400");

  engine::World().Destroy(m_pHolder);
  // A frame passes so the destruction is carried out before the boss notifies again.
  Frames(1);
  pBoss->CHARACTER_FACTOR().InitHP(0.75);
  pBoss->CHARACTER_FACTOR().RefreshDelegate();  // would reach the destroyed widget under the sanitizer
  // The last part has no value to compare: it passes by getting here without touching the
  // destroyed widget.
  SUCCEED();
}

// ---- hint and bottom menu ----

TEST_F(StageWidgetsTest, TheHintAsksEveryTwoRealSecondsAndHidesWhenThereIsNothingToHint) {
  // Built while inactive and then shown, as a template is.
  GameObject* pHolder = GameObject::Create("Holder");
  pHolder->AddComponent<ui::RectTransform>();
  // Building under an inactive holder delays enabling until the holder is shown, so the two
  // seconds start from there.
  pHolder->SetActive(false);
  GameObject* pHint = UI_Stage_Hint_EventHandler::Build(*pHolder)->SelfObject();
  pHolder->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Shown(*pHint, "DisableObject")) << "hidden when enabled";
  // That makes 19 frames, or 1.9 seconds, just short of the first question.
  Frames(18);
  EXPECT_FALSE(Shown(*pHint, "DisableObject")) << "not yet two seconds";
  // Now 22 frames, or 2.2 seconds. The margin keeps the rounding of summed tenths from deciding
  // the result.
  Frames(3);
  EXPECT_TRUE(Shown(*pHint, "DisableObject"));
  EXPECT_EQ(Text(*pHint, "DisableObject/HintMessageLabel"), "Clear stage 5");

  // The shown hint does not vanish at once; it goes at the next question, which 2.1 seconds are
  // enough to reach.
  m_setDone.insert("MC_SHUT");
  Frames(21);
  EXPECT_FALSE(Shown(*pHint, "DisableObject")) << "every hint done";

  // The hint is due again, and three seconds would be enough to show it if the widget still asked
  // while inactive.
  m_setDone.clear();
  pHint->SetActive(false);
  Frames(30);
  EXPECT_FALSE(Shown(*pHint, "DisableObject")) << "stopped while disabled";
}

TEST_F(StageWidgetsTest, TheBottomMenuOpensItsScreensAndExplainsLockedArtifacts) {
  GameObject* pHolder = GameObject::Create("Holder");
  pHolder->AddComponent<ui::RectTransform>();
  GameObject* pMenu = UI_Stage_BottomMenu_EventHandler::Build(*pHolder)->SelfObject();
  // Meets the first ARTIFACT row only, so the button stays locked and the message must come from
  // the second row.
  m_setDone.insert("MC_OPEN");
  Click(*pMenu, "Btn_Equipment");
  Click(*pMenu, "Btn_Pet");
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Equipment));
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Pet));

  Click(*pMenu, "Btn_Artifact");
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Artifact));
  ASSERT_EQ(m_pUI->MESSAGE_BOX_DATA().size(), 1u);
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[0].TITLE, "Artifacts");
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[0].DESC, "Reach stage 30") << "the first unmet condition's hint";
  EXPECT_EQ(m_pUI->MESSAGE_BOX_DATA()[0].MESSAGE_BOX_TYPE, eMessageBoxType::OK);

  // With both rows met the same button opens the screen.
  m_setDone.insert("MC_SHUT");
  Click(*pMenu, "Btn_Artifact");
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Artifact));
}

// ---- quick menu ----

class QuickMenuTest : public StageWidgetsTest {
 protected:
  GameObject* Open() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Stage_Contents, nullptr, false);
    GameObject* pMenu = MadeObject(eUIType::Pf_Ui_Stage_Contents);
    // The menu is put on the popup stack unless it is already there, so the tests can check that
    // closing it also takes it off.
    if (pMenu && !m_pUI->HasStackPopupUI(pMenu)) m_pUI->AddStackPopupUI(pMenu);
    return pMenu;
  }
};

// The table pairs each button with its screen and layer. No screen appears twice, so one left open
// by an earlier case cannot satisfy a later one.
TEST_F(QuickMenuTest, EveryButtonClosesTheMenuFirstAndOpensItsScreenOnItsLayer) {
  struct stCase {
    const char* m_szButton;
    eUIType m_eScreen;  // None: nothing opens
    eUIType m_ePriority;
  };
  const std::vector<stCase> listCase = {
      {"Btn_DailyDungeon", eUIType::Pf_Ui_Daily_Dungeon, eUIType::Pf_Ui_Priority_1},
      {"Btn_Tomb", eUIType::Pf_Ui_Tomb, eUIType::Pf_Ui_Priority_1},
      {"Btn_Shop", eUIType::Pf_Ui_Shop, eUIType::Pf_Ui_Priority_2},
      {"Btn_Eco", eUIType::Pf_Ui_Eco, eUIType::Pf_Ui_Priority_1},
      {"Btn_Refinery", eUIType::Pf_Ui_Refinery, eUIType::Pf_Ui_Priority_1},
      {"Btn_PVP", eUIType::Pf_Ui_Pvp, eUIType::Pf_Ui_Priority_1},
      {"Btn_PetIncubator", eUIType::Pf_Ui_Pet_Incubator, eUIType::Pf_Ui_Priority_1},
      {"Btn_Guild", eUIType::Pf_Ui_Guild, eUIType::Pf_Ui_Priority_1},
      {"Btn_Exchange", eUIType::Pf_Ui_Exchange_Shop, eUIType::Pf_Ui_Priority_1},
      {"Btn_Altar", eUIType::Pf_Ui_Altar, eUIType::Pf_Ui_Priority_1},
      {"Btn_WorldBoss", eUIType::None, eUIType::None},
      {"Btn_Friend", eUIType::None, eUIType::None},
  };
  for (const stCase& c : listCase) {
    GameObject* pMenu = Open();
    ASSERT_NE(pMenu, nullptr);
    // Taken while the menu is open, so the menu itself is in the count.
    const size_t nMade = m_pUI->DIC_UI().size();
    Click(*pMenu, (std::string("Grid_Buttons/") + c.m_szButton).c_str());
    Frames(1);
    EXPECT_FALSE(Made(eUIType::Pf_Ui_Stage_Contents)) << c.m_szButton << ": the menu is closed";
    EXPECT_EQ(m_pUI->GetStackPopupCount(), 0) << c.m_szButton;
    if (c.m_eScreen == eUIType::None) {
      // Closing the menu removes one entry. Exactly nMade - 1 therefore means that no screen was
      // added in its place.
      EXPECT_EQ(m_pUI->DIC_UI().size(), nMade - 1) << c.m_szButton << " opens nothing";
      continue;
    }
    stUIStatus status;
    ASSERT_TRUE(m_pUI->GetLoadUI(c.m_eScreen, status)) << c.m_szButton;
    EXPECT_EQ(status.PriorityUI, c.m_ePriority) << c.m_szButton;
  }
  stUIStatus wealth;
  ASSERT_TRUE(m_pUI->GetLoadUI(eUIType::Pf_Ui_Top_Wealth, wealth)) << "the altar makes the wealth bar";
  EXPECT_TRUE(wealth.UI_OBJECT.Get()->ActiveSelf());

  GameObject* pMenu = Open();
  // The exit button lies outside Grid_Buttons and only closes the menu.
  Click(*pMenu, "Btn_Exit");
  Frames(1);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Stage_Contents));
}

// The fixture leaves this screen's template out of the asset list, so creating it fails. Two
// attempts show that the failure is reported once and not per click.
TEST_F(QuickMenuTest, AScreenTheGameDoesNotBuildOpensNothingAndIsLoggedOnce) {
  for (int n = 0; n < 2; ++n) {
    Click(*Open(), "Grid_Buttons/Btn_Wraith");
    Frames(1);
  }
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Wraith_Tower));
  int nLogged = 0;
  // Each line that contains the name adds one, as the comparison converts to 0 or 1.
  for (const std::string& strLine : m_listLog) nLogged += strLine.find("Pf_Ui_Wraith_Tower") != std::string::npos;
  EXPECT_EQ(nLogged, 1);
}

TEST_F(QuickMenuTest, BattleSoulSetsTheModeUpAndOpensItsScreenOnlyOnSuccess) {
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  Click(*Open(), "Grid_Buttons/Btn_BattleSoul");
  // A waiting callback shows that the click sent the request; the answer is then fed in by hand.
  ASSERT_NE(pNet->GetPendingCallBack(Msg::BATTLE_SOUL_INIT), nullptr);
  pNet->OnReceived(Msg::BATTLE_SOUL_INIT, json::Parse(R"({"PACKET_RESULT":{"RESULT":40}})").m_Node);
  EXPECT_FALSE(Made(eUIType::Pf_Ui_Dragon_Lair)) << "a failure opens nothing";

  // The menu is opened anew, and a second waiting callback shows that a failed answer does not
  // block another try.
  Click(*Open(), "Grid_Buttons/Btn_BattleSoul");
  ASSERT_NE(pNet->GetPendingCallBack(Msg::BATTLE_SOUL_INIT), nullptr);
  pNet->OnReceived(Msg::BATTLE_SOUL_INIT, json::Parse(R"({"PACKET_RESULT":{"RESULT":0}})").m_Node);
  EXPECT_TRUE(Made(eUIType::Pf_Ui_Dragon_Lair));
}

// ---- damage meter ----

class CombatMeterTest : public StageWidgetsTest {
 protected:
  // Sets up known damage: 600 and 400 for two heroes, none for CHAR_C or the dark mage, and 100
  // for each of three enemies. The own side totals 1000 and the enemies 300.
  void SetUp() override {
    StageWidgetsTest::SetUp();
    m_raid.GUILD_RAID_INDEX(1);
    auto pTeam = TeamInstanceManager::CreateInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_3);
    for (const char* szKey : {"CHAR_A", "CHAR_B", "CHAR_C"}) {
      // The record comes first because the team stores its unique ID and the fielded character is
      // created from the same record.
      CharacterInstanceData* pRecord = Record(szKey);
      pTeam->AddCharacter(pRecord->UNIQUE_ID());
      m_listHero.push_back(Field(szKey, eTeamType::TEAM_1, pRecord));
    }
    Self()->GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam));
    // Fielded on the own side but never added to the team, so a row for it shows that the meter
    // looks beyond the team's members.
    m_pDarkMage = Field("CHAR_DM", eTeamType::TEAM_1);
    for (int n = 0; n < 3; ++n) m_listEnemy.push_back(Field("MON_A", eTeamType::TEAM_2));
    GameManager* pGame = GameManager::Instance();
    // The last argument separates the sides: true counts towards the own tab, false towards the
    // enemy tab.
    pGame->AddDamage(600, m_listHero[0], true);
    pGame->AddDamage(400, m_listHero[1], true);
    for (GameCharacter* pEnemy : m_listEnemy) pGame->AddDamage(100, pEnemy, false);
  }
  // Opened as the raid's result opens it.
  UI_Combat_Main* Open(const GuildRaidInstanceData* pRaid) {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_3, eUIType::Pf_Ui_Combat_Info_Popup, nullptr, false);
    GameObject* pScreen = MadeObject(eUIType::Pf_Ui_Combat_Info_Popup);
    UI_Combat_Main* pMain = pScreen ? pScreen->GetComponent<UI_Combat_Main>() : nullptr;
    if (pMain) {
      // The raid is set before Refresh, which builds the rows from it. Null means the meter is
      // opened outside a raid.
      pMain->GUILD_RAID_INSTANCE_DATA(pRaid);
      pMain->Refresh();
    }
    return pMain;
  }
  // Copy of what one row displays, so that rows can be compared without going through widget paths
  // again.
  struct stRow {
    std::string m_strDamage;
    std::string m_strShare;
    float m_fFill;
    const GameCharacter* m_pCharacter;
  };
  static std::vector<stRow> Rows(const UI_Combat_Main& main) {
    std::vector<stRow> list;
    // Keeps the grid's own order, which the sorting checks depend on. Each handle must still point
    // to a live row.
    for (const auto& hRow : main.GRID_ITEMS()) {
      GameObject& row = *hRow.Get()->SelfObject();
      list.push_back({Text(row, "DamageLabel"), Text(row, "DamageProgressLabel"),
                      ui::FindWidget<ui::Image>(row, "ProgressBar/ProgressBarImage")->FillAmount(),
                      hRow.Get()->COMBAT_DAMAGE().TARGET_CHARACTER});
    }
    return list;
  }

  // In the order CHAR_A, CHAR_B, CHAR_C, so index 0 dealt 600, index 1 dealt 400 and index 2
  // nothing.
  std::vector<GameCharacter*> m_listHero;
  std::vector<GameCharacter*> m_listEnemy;
  GameCharacter* m_pDarkMage = nullptr;
  GuildRaidInstanceData m_raid;
};

// In a raid, members without damage are listed too. Shares are parts of the side's total, so 600
// of 1000 gives 60% and a fill of 0.6.
TEST_F(CombatMeterTest, ARaidListsEveryMemberAndTheDarkMageWithTheirSharesLargestFirst) {
  UI_Combat_Main* pMain = Open(&m_raid);
  ASSERT_NE(pMain, nullptr);
  const std::vector<stRow> listRow = Rows(*pMain);
  ASSERT_EQ(listRow.size(), 4u);
  const std::vector<std::tuple<const GameCharacter*, std::string, std::string, float>> listExpected = {
      {m_listHero[0], "600", "60%", 0.6f},
      {m_listHero[1], "400", "40%", 0.4f},
      {m_listHero[2], "0", "0%", 0.f},
      {m_pDarkMage, "0", "0%", 0.f}};
  for (size_t n = 0; n < listExpected.size(); ++n) {
    const auto& [pCharacter, strDamage, strShare, fFill] = listExpected[n];
    EXPECT_EQ(listRow[n].m_pCharacter, pCharacter) << n;
    EXPECT_EQ(listRow[n].m_strDamage, strDamage) << n;
    EXPECT_EQ(listRow[n].m_strShare, strShare) << n;
    EXPECT_FLOAT_EQ(listRow[n].m_fFill, fFill) << n;
  }
  GameObject& first = *pMain->GRID_ITEMS()[0].Get()->SelfObject();
  EXPECT_EQ(Text(first, "NameLabel"), "Rachel");
  ui::Image* pIcon = ui::FindWidget<ui::Image>(first, "CharacterIconImage");
  ASSERT_TRUE(pIcon->Enabled());
  EXPECT_EQ(pIcon->GetSprite()->m_strName, "icon_a");
  // Row 3 is the dark mage in spite of the variable's name. It has no info row, so an enabled
  // image means the raid's icon was used instead.
  ui::Image* pEnemyIcon = ui::FindWidget<ui::Image>(*pMain->GRID_ITEMS()[3].Get()->SelfObject(), "CharacterIconImage");
  EXPECT_TRUE(pEnemyIcon->Enabled()) << "without info the raid row's icon";
}

TEST_F(CombatMeterTest, TheEnemyTabSumsTheEnemiesOnlyAndTheSameTabDoesNothing) {
  UI_Combat_Main* pMain = Open(&m_raid);
  GameObject& screen = *pMain->SelfObject();
  // The handle reads as null once its row is destroyed, which tells kept rows from rebuilt ones.
  const auto hFirstRow = pMain->GRID_ITEMS().front();
  // The meter opens on the own tab, so this click selects what is already shown.
  Click(screen, "Btn_Tab_Own");
  EXPECT_EQ(pMain->GRID_ITEMS().front().Get(), hFirstRow.Get()) << "the tab shown: rows kept";

  Click(screen, "Btn_Tab_Enemy");
  // The old rows are gone only after a frame has run.
  Frames(1);
  EXPECT_EQ(hFirstRow.Get(), nullptr) << "the other tab rebuilds its rows";
  const std::vector<stRow> listRow = Rows(*pMain);
  ASSERT_EQ(listRow.size(), 3u);
  float fFills = 0;
  for (size_t n = 0; n < listRow.size(); ++n) {
    EXPECT_EQ(listRow[n].m_pCharacter, m_listEnemy[n]) << "equal damages keep list order";
    // 100 of 300 is 33.3 percent, which the label cuts to a whole number.
    EXPECT_EQ(listRow[n].m_strShare, "33%");
    fFills += listRow[n].m_fFill;
  }
  // The bars keep the exact share: three thirds add up to 1, while fills taken from the rounded
  // 33% would give 0.99 and fail.
  EXPECT_NEAR(fFills, 1.f, 1e-5f);
  EXPECT_TRUE(Shown(screen, "Btn_Tab_Enemy/On"));
  EXPECT_FALSE(Shown(screen, "Btn_Tab_Enemy/Off"));
  EXPECT_FALSE(Shown(screen, "Btn_Tab_Own/On"));
  EXPECT_TRUE(Shown(screen, "Btn_Tab_Own/Off"));
}

TEST_F(CombatMeterTest, OutsideARaidOnlyDamageDealersAreListedAlsoOnesThatLeftTheField) {
  // Removed after its damage was counted and before the meter opens, so its row has to come from
  // the damage record and not from the field.
  CharacterManager::Instance()->RemoveCharacter(m_listHero[1]);
  UI_Combat_Main* pMain = Open(nullptr);
  const std::vector<stRow> listRow = Rows(*pMain);
  // CHAR_C and the dark mage dealt nothing and drop out, leaving two of the four rows a raid would
  // show.
  ASSERT_EQ(listRow.size(), 2u);
  EXPECT_EQ(listRow[0].m_strDamage, "600");
  EXPECT_EQ(listRow[1].m_strDamage, "400") << "the character that left still counts";
  EXPECT_EQ(listRow[1].m_strShare, "40%");
  // The name is still found after the removal, and appears as the raw key because the string table
  // has no entry for it.
  EXPECT_EQ(Text(*pMain->GRID_ITEMS()[1].Get()->SelfObject(), "NameLabel"), "NAME_B");
}

// ---- stage-list item ----

TEST_F(StageWidgetsTest, AStageListItemShowsEpisodeAndAct) {
  GameObject* pItem = GameObject::Create("Item");
  // Adds the component as well as the labels, which is why GetComponent finds it on the next line.
  UI_StageGrid_EventHandler::BuildTemplate(*pItem);
  auto* pGrid = pItem->GetComponent<UI_StageGrid_EventHandler>();
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(5000, 1);
  ASSERT_NE(pStage, nullptr);
  // Setting the stage is enough to fill in the label; no separate refresh is called.
  pGrid->STAGE_TEMPLATE(pStage);
  EXPECT_EQ(Text(*pItem, UI_StageGrid_EventHandler::kNumberLabel), "5000 - 1");
}

}  // namespace
