// The arena panel of the stage screen through the arena loop's states: the opponent before the
// fight, both sides' heroes and hit-point bars during it, the score and rank change after it, and
// what each state leaves alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Stage_Arena.h"
#include "stage/ArenaGameManager.h"
#include "stage/StageRegistration.h"

namespace {

using engine::GameObject;
using State = eArenaGameState;

// Puts the arena panel into each state of the arena loop and reads back what it draws. The fixture
// loads small hero, item and string tables, registers the assets they name and builds the panel. A
// test then starts a fight or sets the state on the shared arena manager, refreshes the panel and
// looks up labels, bars and hero slots by path. Battle rows and bars draw on characters registered
// with the shared character and observer managers, so these are spawned before the refresh that
// should show them. PRIORITY decides the order of heroes; the pet has the highest value so that
// any place it wrongly took would show.
constexpr const char* kPanelHeroes = R"({"ALL":{
  "H10":{"CHARACTER_TYPE":2,"PRIORITY":10},"H20":{"CHARACTER_TYPE":3,"PRIORITY":20},
  "H30":{"CHARACTER_TYPE":4,"PRIORITY":30},"H40":{"CHARACTER_TYPE":5,"PRIORITY":40},
  "H50":{"CHARACTER_TYPE":6,"PRIORITY":50},"H60":{"CHARACTER_TYPE":7,"PRIORITY":60},
  "PET":{"CHARACTER_TYPE":50,"PRIORITY":99}}})";
// Six saved heroes (one more than the slots) and a pet.
constexpr const char* kPanelOpponent = R"({"ID":"9","RANKING":4,
  "CHAR":[{"CHAR_TKEY":"H10"},{"CHAR_TKEY":"H40","COSTUME_TKEY":"COSTUME_X"},{"CHAR_TKEY":"H20"},
          {"CHAR_TKEY":"H60"},{"CHAR_TKEY":"H30"},{"CHAR_TKEY":"H50"}],
  "PET":{"CHAR_TKEY":"PET"},
  "ACCOUNT_DATA":{"NICK_NAME":"<b>Rival","ACCOUNT_LEVEL":8,"PORTRAIT":"PORTRAIT_A"}})";

// The panel and the arena manager are kept as plain pointers, while the character records are
// owned here and handed out as raw pointers.
class ArenaStagePanelTest : public DataFixture {
 protected:
  // Order matters: instance types are registered and tables loaded before the managers are first
  // asked for, and the asset bundles are in place before the panel is built.
  void SetUp() override {
    DataFixture::SetUp();
    RegisterStageInstanceTypes();
    RegisterBattleInstanceTypes();
    LoadTables({{"CHARACTER_TEMPLATE", kPanelHeroes},
                {"ITEM_TEMPLATE", R"({"S":{"PORTRAIT_A":{"TYPE":1,"ICON":"portrait_a"}}})"},
                {"STRING_TABLE", R"({"STRING":[{"KEY":"STRING_ARENA_NUMBER_RANK","ENGLISH":"th"}]})"}});
    // Called for their effect alone, after LoadTables, so the tables are there by the time these
    // managers are first used in the test.
    StringTableManager::Instance();
    ItemTemplateManager::Instance();
    UIManager::Instance();
    CharacterManager::Instance();
    // A bare root is enough for the arena screen: the click test only asks whether it was loaded,
    // not what it contains.
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pvp)),
                                            [](GameObject& root) { root.AddComponent<ui::RectTransform>(); });
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text}};
    for (const eUIType eType : {eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pvp}) {
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    }
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    // The icon name closes a chain: the opponent's PORTRAIT_A is an ITEM_TEMPLATE key, its ICON is
    // portrait_a, and that must be a sprite in this bundle.
    assets::AssetBundleManager::AddBundle(
        "icon", {{"icon", assets::eAssetType::Text}, {"portrait_a", assets::eAssetType::Sprite, 0, 64, 64}});
    // The player's id differs from the opponent's "9", so the two sides are never the same user.
    UserManager::Instance()->SELF_USER_ID(7);
    m_pArena = ArenaGameManager::Instance();
    // Built inactive and then shown, as a template is.
    m_pRoot = GameObject::Create("Stage");
    m_pRoot->SetActive(false);
    m_pRoot->AddComponent<ui::RectTransform>();
    m_pPanel = UI_Stage_Arena_EventHandler::Build(*m_pRoot);
    m_pRoot->SetActive(true);
    Frames(2);
  }

  // dFrame is the seconds each tick advances, so a single call such as Frames(1, 0.6) can pass a
  // half-second wait in one step.
  void Frames(int nCount, double dFrame = 0.05) {
    for (int n = 0; n < nCount; ++n) world.Tick(dFrame);
  }
  // The panel in that state, refreshed.
  void Show(State eState) {
    // The state is set before the refresh, so the panel is redrawn from it at once and no frames
    // need to pass.
    m_pArena->ARENA_GAME_STATE(eState);
    m_pPanel->Refresh();
  }
  // Looks at the whole parent chain, so a part under a hidden parent counts as hidden. A path that
  // matches nothing also gives false.
  bool Shown(const std::string& strPath) const {
    GameObject* pObject = ui::FindInChildren(*m_pPanel->GetGameObject(), strPath);
    return pObject && pObject->ActiveInHierarchy();
  }
  // The path must lead to an existing label, because the result is used without a null check.
  std::string Text(const std::string& strPath) const {
    return ui::FindWidget<ui::Label>(*m_pPanel->GetGameObject(), strPath)->Text();
  }
  // Gives one entry per slot, with "" for a slot that holds no record, so one comparison covers
  // the number of slots, their order and which are empty.
  static std::vector<std::string> Keys(const std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>>& listSlot) {
    std::vector<std::string> listKey;
    for (const auto& hSlot : listSlot) {
      const CharacterInstanceData* pRecord = hSlot->CHAR_INSTANCE_DATA();
      listKey.push_back(pRecord ? pRecord->TEMPLATE_KEY() : "");
    }
    return listKey;
  }
  // A scene character of the side with that hit-point fraction.
  void Spawn(const char* szKey, eTeamType eTeam, double dHP) {
    // The id is worked out before the record is added, so ids run 100, 101, 102 and stay distinct
    // even when a key such as PET is spawned twice.
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 100)));
    m_listRecord.back()->TEMPLATE_KEY(szKey);
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), szKey, eTeam, 1);
    pCharacter->CHARACTER_FACTOR().InitHP(dHP);
    // The hub gets its character, record and costume before it is registered, so the observer
    // manager never receives a half-filled one.
    auto* pHub = GameObject::Create(szKey)->AddComponent<Observer_Component>();
    pHub->SetCharacter(pCharacter);
    pHub->CHAR_INSTANCE_DATA(m_listRecord.back().get());
    pHub->COSTUME_NAME(std::string("COSTUME_") + szKey);
    ObserverManager::Instance()->AddObserver(pHub);
  }
  float Fill(const char* szBar) const {
    return ui::FindWidget<ui::Image>(*m_pPanel->GetGameObject(),
                                     std::string("ArenaObject/BattleInfo/") + szBar + "/Image_Fill")
        ->FillAmount();
  }

  ArenaGameManager* m_pArena = nullptr;
  GameObject* m_pRoot = nullptr;
  UI_Stage_Arena_EventHandler* m_pPanel = nullptr;
  // Held by unique_ptr so that a record's address survives growth of the vector. As a fixture
  // member it also outlives TearDown, which matters because characters and hubs were given raw
  // pointers.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
};

TEST_F(ArenaStagePanelTest, EachStateShowsItsPartAndSearchKeepsWhatWasShown) {
  EXPECT_FALSE(Shown("ArenaObject"));
  EXPECT_FALSE(Shown("Result"));
  EXPECT_FALSE(m_pPanel->m_Button->Interactable()) << "nothing under way";
  EXPECT_FALSE(Shown("BackGround_1"));

  m_pArena->StartArena(json::Parse(kPanelOpponent).m_Node, 0);
  ASSERT_EQ(m_pArena->ARENA_GAME_STATE(), State::BATTLE_WAIT);
  // The routine redraws every half second of real time.
  Frames(1, 0.6);
  EXPECT_TRUE(Shown("ArenaObject/EnemyInfo"));
  EXPECT_FALSE(Shown("ArenaObject/BattleInfo"));
  EXPECT_FALSE(Shown("Result"));
  EXPECT_TRUE(Shown("BackGround_1"));
  EXPECT_TRUE(m_pPanel->m_Button->Interactable());
  // The nickname carries a markup tag. The expected text comes from the helper itself, so this
  // checks that the name passes through it, not what exactly it produces.
  EXPECT_EQ(Text("ArenaObject/EnemyInfo/Label_NickName"), VornaGlobal::MarkupSafeName("<b>Rival"));
  EXPECT_EQ(Text("ArenaObject/EnemyInfo/Label_AccountLevel"), "8");
  // RANKING 4 followed by the "th" of STRING_ARENA_NUMBER_RANK.
  EXPECT_EQ(Text("ArenaObject/EnemyInfo/Label_Ranking"), "4th");
  ASSERT_NE(m_pPanel->m_PortraitImage->GetSprite(), nullptr);
  EXPECT_EQ(m_pPanel->m_PortraitImage->GetSprite()->m_strName, "portrait_a");
  // Six saved heroes for five slots: the highest priorities, highest first; the pet is no hero.
  EXPECT_EQ(Keys(m_pPanel->m_arrDeathKnight), (std::vector<std::string>{"H60", "H50", "H40", "H30", "H20"}));
  // H40 is second in the saved list but third by priority, so its costume has to move with it
  // through the sort.
  EXPECT_EQ(m_pPanel->m_arrDeathKnight[2]->COSTUME_KEY(), "COSTUME_X");

  // Searching changes nothing that shows.
  ui::FindWidget<ui::Label>(*m_pPanel->GetGameObject(), "ArenaObject/EnemyInfo/Label_NickName")->SetText("kept");
  // The hand-written "kept" is a marker: had SEARCH redrawn the opponent, the nickname would have
  // replaced it.
  Show(State::SEARCH);
  EXPECT_TRUE(Shown("ArenaObject/EnemyInfo"));
  EXPECT_EQ(Text("ArenaObject/EnemyInfo/Label_NickName"), "kept");
  EXPECT_TRUE(m_pPanel->m_Button->Interactable());

  ASSERT_TRUE(ui::EventSystem::Click(*m_pPanel->GetGameObject()));
  stUIStatus status;
  EXPECT_TRUE(UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Pvp, status)) << "the arena screen opens";

  Show(State::BATTLE_END);
  EXPECT_FALSE(Shown("ArenaObject"));
  EXPECT_TRUE(Shown("Result"));
  Show(State::NONE);
  EXPECT_FALSE(Shown("ArenaObject"));
  EXPECT_FALSE(Shown("Result"));
  EXPECT_FALSE(m_pPanel->m_Button->Interactable());
  EXPECT_TRUE(Shown("BackGround_1")) << "the decoration stays once shown";
}

TEST_F(ArenaStagePanelTest, TheResultShowsTheNewScoreAndRankWithTheirChange) {
  struct stCase {
    // Filled in the order old score, new score, old rank, new rank, then the result index that
    // picks the Result_n object, then a null.
    stArenaResultData m_result;
    const char* m_szScore;
    const char* m_szRank;
  };
  // A score change is new minus old, but a rank change is old minus new, since a smaller rank is
  // better: 5 to 8 gives -3 in red, 8 to 5 gives +3 in green. No change adds no text. In the last
  // case the distance is 18000000000000000000, beyond int64_t's maximum of 9223372036854775807, so
  // a plain signed subtraction would overflow.
  const std::vector<stCase> listCase = {
      {{1000, 1012, 5, 5, 2, nullptr}, "1012 <color=#00FF00> (+12)</color>", "5"},
      {{1000, 990, 5, 8, 1, nullptr}, "990 <color=#FF0000> (-10)</color>", "8 <color=#FF0000> (-3)</color>"},
      {{1000, 1000, 8, 5, 0, nullptr}, "1000", "5 <color=#00FF00> (+3)</color>"},
      // A record from the community server may hold any numbers: their distance is still exact.
      {{-9'000'000'000'000'000'000, 9'000'000'000'000'000'000, 9'000'000'000'000'000'000, -9'000'000'000'000'000'000, 2,
        nullptr},
       "9000000000000000000 <color=#00FF00> (+18000000000000000000)</color>",
       "-9000000000000000000 <color=#00FF00> (+18000000000000000000)</color>"}};
  for (const stCase& c : listCase) {
    m_pArena->ARENA_RESULT_DATA(c.m_result);
    // The result part redraws as it is shown.
    Show(State::NONE);
    Show(State::BATTLE_END);
    EXPECT_EQ(Text("Result/Label_Score"), c.m_szScore);
    EXPECT_EQ(Text("Result/Label_Ranking"), c.m_szRank);
    // Exactly one result object may be visible, the one whose number equals RESULT_DATA.
    for (int n = 0; n < UI_Stage_Arena_EventHandler::kResultCount; ++n) {
      EXPECT_EQ(Shown("Result/Result_" + std::to_string(n)), n == c.m_result.RESULT_DATA) << n;
    }
  }
}

// The magnitude of INT64_MIN is one more than int64_t can hold, so the text cannot be made by
// negating the value first. Zero gives an empty string, which lets callers append the result
// unconditionally.
TEST_F(ArenaStagePanelTest, AWorkedOutGainIsWrittenWholeEvenAtTheEndOfTheRange) {
  EXPECT_EQ(arena_view::ChangeText(0), "");
  EXPECT_EQ(arena_view::ChangeText(INT64_MIN), " <color=#FF0000> (-9223372036854775808)</color>");
}

TEST_F(ArenaStagePanelTest, TheBattleViewShowsTheHeroesAndTheirMeanHitPointsWithoutThePet) {
  Show(State::BATTLE);
  EXPECT_FLOAT_EQ(Fill("EnemyHPBar"), 1.f) << "no fight runs: nothing is drawn";
  ASSERT_TRUE(m_pArena->Run(eGameRunningType::ARENA_RUNNING, nullptr, json::Parse(kPanelOpponent).m_Node));
  // The pet ranks first and has no hit points left: it neither takes a slot nor counts.
  Spawn("PET", eTeamType::ARENA_ENEMY, 0);
  // The mean is (1 + 0.5 + 0.5 + 0.25 + 0.25) / 5 = 0.5; counting the pet's 0 would give 2.5 / 6,
  // about 0.42. Heroes are spawned lowest priority first, so the expected row, highest first,
  // cannot come from spawn order.
  for (const auto& [szKey, dHP] : std::vector<std::pair<const char*, double>>{
           {"H10", 1}, {"H20", 0.5}, {"H30", 0.5}, {"H40", 0.25}, {"H50", 0.25}}) {
    Spawn(szKey, eTeamType::ARENA_ENEMY, dHP);
  }
  // The own side has nothing but its pet: an empty bar, not 0 / 0.
  Spawn("PET", eTeamType::ARENA_SELF, 1);

  Show(State::BATTLE_COUNT);
  EXPECT_TRUE(Shown("ArenaObject/BattleInfo"));
  EXPECT_FALSE(Shown("ArenaObject/EnemyInfo"));
  EXPECT_FLOAT_EQ(Fill("EnemyHPBar"), 0.5f);
  EXPECT_FLOAT_EQ(Fill("SelfHPBar"), 0.f);
  EXPECT_EQ(Keys(m_pPanel->m_arrBattleEnemyDeathKnight), (std::vector<std::string>{"H50", "H40", "H30", "H20", "H10"}));
  EXPECT_EQ(m_pPanel->m_arrBattleEnemyDeathKnight[0]->COSTUME_KEY(), "COSTUME_H50");
  EXPECT_EQ(Keys(m_pPanel->m_arrBattleSelfDeathKnight), (std::vector<std::string>(5, "")));

  // The count plays once however long it lasts, and again at the next fight's count.
  ui::Animator* pAnimator = m_pPanel->m_BattleAnimator.Get();
  EXPECT_EQ(pAnimator->GetInteger("State"), UI_Stage_Arena_EventHandler::kCountAnimationState);
  // Zero is again a marker: a second BATTLE_COUNT in a row must leave it, while one that follows
  // BATTLE must set the count animation anew.
  pAnimator->SetInteger("State", 0);
  Show(State::BATTLE_COUNT);
  EXPECT_EQ(pAnimator->GetInteger("State"), 0);
  Show(State::BATTLE);
  EXPECT_FALSE(m_pPanel->RUN_ANIMATION());
  Show(State::BATTLE_COUNT);
  EXPECT_EQ(pAnimator->GetInteger("State"), UI_Stage_Arena_EventHandler::kCountAnimationState);

  // Waiting for the next fight empties both battle rows.
  Show(State::BATTLE_WAIT);
  EXPECT_EQ(Keys(m_pPanel->m_arrBattleEnemyDeathKnight), (std::vector<std::string>(5, "")));
  EXPECT_FALSE(Shown("ArenaObject/BattleInfo"));

  // The end of a fight takes its characters away: the rows let go of them first.
  Show(State::BATTLE);
  ASSERT_EQ(Keys(m_pPanel->m_arrBattleEnemyDeathKnight)[0], "H50");
  // No refresh follows, so the rows must be emptied in the course of this call itself.
  m_pArena->TicksOverEnd();
  EXPECT_EQ(Keys(m_pPanel->m_arrBattleEnemyDeathKnight), (std::vector<std::string>(5, "")));
}

}  // namespace
