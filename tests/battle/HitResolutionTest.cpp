/*
 * Throws combat events at characters built from small JSON tables and checks what they leave
 * behind: HP, boards, flash, push, kill reports, targets and running skills. SetUp builds the
 * scene in order: stat source, damage formula and AI delegates, then the tables, the board layers
 * with their camera, and last a hero and a monster. A test acts through events on a character's
 * Observer_Component, ticks the world for whatever takes time, and reads the result from the
 * character, the managers or the recording host. Host and raid source are switched in mid-test to
 * reach the eco and raid paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/BattleHost.h"
#include "battle/BoardManager.h"
#include "battle/BoardTemplates.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/CombatDamageFormula.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "data/CalcStatSource.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/FormulaManager.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Graphic.h"

namespace {

// Records what the battle reports, in order and with repeats, so a kill reported twice shows as a
// second entry.
struct stHitHost : IBattleHost {
  bool IsEcoMode() const override { return m_bEco; }
  bool IsGameEnd(bool) const override { return false; }
  // The sign carries the flag: damage that adds to the total is kept positive, other damage
  // negative, so one number tells both.
  void AddDamage(double dDamage, const GameCharacter*, bool bAccumulation) override {
    m_listDamage.push_back(bAccumulation ? dDamage : -dDamage);
  }
  void MonsterDieReward(const GameCharacter* pCharacter) override { m_listKilled.push_back(pCharacter); }
  // Only the key BOSS has a stored rest, a quarter of its HP. The others get nullopt, which is
  // different from a rest of 0, and start full.
  std::optional<double> GetRaidBossRestHP(std::string_view strKey) const override {
    if (strKey == "BOSS") return 0.25;
    return std::nullopt;
  }
  bool m_bEco = false;
  std::vector<double> m_listDamage;
  std::vector<const GameCharacter*> m_listKilled;
};

// Reports a raid as running once a test sets the flag; it starts off, so hits and set-up follow
// the normal path by default.
struct stRaid : ICalcStatSource {
  bool IsRaidRunning() const override { return m_bRaid; }
  bool m_bRaid = false;
};

// A hero who always lands and never crits against monsters of 1000 HP.
class HitResolutionTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto pRaid = std::make_unique<stRaid>();
    // The raw pointer is taken before the move hands the object over and leaves pRaid null. Tests
    // flip m_bRaid through it.
    m_pRaid = pRaid.get();
    CalcStatSource::Registered::Register(std::move(pRaid));
    // The formula factory and the AI delegates go in ahead of the characters made at the end of
    // SetUp, since the monster gets its AI there.
    RegisterCombatDamageFormula();
    AI_Factory::InitDelegate();
    LoadTables(
        {{"CHARACTER_TEMPLATE", R"({"ALL":{
                   "HERO":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NORMAL_ATTACK":["SK_HIT","SK_HIT_2"],
                           "SKILL":["SK_A","SK_B","SK_C","SK_D"]},
                   "MON":{"SHEET":"SHEET_MON","CHARACTER_TYPE":100,"AI":"MON_NORMAL","NORMAL_ATTACK":["SK_HIT"]},
                   "BIG":{"SHEET":"SHEET_BIG","CHARACTER_TYPE":100},
                   "BOSS":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400},
                   "PET":{"SHEET":"SHEET_MON","CHARACTER_TYPE":50}}})"},
         {"STAT_SHEET", R"({"SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"ATTACK","STAT":300},
                                                {"STAT_NAME":"ACCURACY_PER","STAT":500}],
                                  "SHEET_MON":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"ATTACK","STAT":10},
                                               {"STAT_NAME":"ACCURACY_PER","STAT":500}],
                                  "SHEET_BIG":[{"STAT_NAME":"HP","STAT":100000}]})"},
         {"SKILL_DATA",
          R"({"SKILL_DATA":{"SK_HIT":{"RANGE":2},"SK_HIT_2":{"RANGE":2},"SK_A":{"COMBO_A":["T_MELEE","T_MELEE"],"COMBO_B":["T_HIT"]},"SK_B":{},
                                                 "SK_C":{},"SK_D":{}}})"},
         {"SKILL_TEMPLATE", R"({"SKILL_TEMPLATE":{"T_HIT":{"COMBO_COUNT":1},
                                     "T_PUSH":{"COMBO_COUNT":1,"KNOCK_BACK_DISTANCE":2},
                                     "T_MELEE":{"SKILL_TYPE":1,"COMBO_COUNT":1}}})"}});
    FormulaManager::Instance();
    // The board layers as the game makes them, and a battle camera placed like the layer's, so
    // that a board lands on its bone's world point.
    assets::AssetBundleManager::SetManifest({"ui"});
    assets::AssetBundleManager::AddBundle("ui", {{"Pf_Ui_BoardManager", assets::eAssetType::Template},
                                                 {"Pf_Ui_ArenaBoardManager", assets::eAssetType::Template}});
    board_templates::Register();
    UIManager::Instance();
    // Frames pass after each manager is asked for, so that what it sets up over several frames is
    // there before BOARD_UI_CAMERA() is dereferenced below.
    for (int i = 0; i < 5; ++i) world.Tick(0.02);
    BoardManager::Instance();
    for (int i = 0; i < 5; ++i) world.Tick(0.02);
    engine::GameObject* pCamera = engine::GameObject::Create("Main Camera");
    pCamera->AddComponent<CameraController>()->m_MainCamera = pCamera->AddComponent<render::Camera>();
    pCamera->GetTransform()->SetPosition(BoardManager::Instance()->BOARD_UI_CAMERA()->GetTransform()->Position());
    ObserverManager::Instance();
    // Registered before the first character, because a raid boss gets its rest HP from the host
    // while it is being set up.
    battle_host::Register(&m_host);
    // Hero at x = 0 and monster at x = 3 fix the direction of a push: T_PUSH moves the monster by
    // 2 to x = 5.
    m_pHero = Make("HERO", eTeamType::TEAM_1, 0);
    m_pMonster = Make("MON", eTeamType::TEAM_2, 3);
  }
  void TearDown() override {
    // The factory was set through a static call and would otherwise stay in place for the next
    // test in the same process.
    FormulaManager::SetFormulaFactory(eFormulaType::COMBAT_FORMULA, nullptr);
    DataFixture::TearDown();
  }

  // Builds a character from a template key without a prefab. The Board child is the bone that
  // boards float over, and the Body child carries the renderer whose flash is read by FlashAlpha;
  // both exist before InitObserver runs. With eAI left at NONE the template's AI is used, if it
  // has one.
  Observer_Component* Make(const char* pKey, eTeamType eTeam, float fX, eAIType eAI = eAIType::NONE) {
    engine::GameObject* pObject = engine::GameObject::Create(pKey);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    engine::GameObject::Create("Board", pObject->GetTransform());
    engine::GameObject::Create("Body", pObject->GetTransform())->AddComponent<render::MeshRenderer>();
    auto* pHub = pObject->AddComponent<Observer_Component>();
    auto pRecord = std::make_unique<CharacterInstanceData>();
    pRecord->TEMPLATE_KEY(pKey);
    pHub->InitObserver(pRecord.get(), eTeam, eAI, true, nullptr);
    // InitObserver got a plain pointer, so the list keeps the record alive for the whole test.
    // When the list grows, the unique_ptr moves but the record stays at its address.
    m_listRecord.push_back(std::move(pRecord));
    return pHub;
  }
  static GameCharacter* Of(Observer_Component* pHub) { return pHub->SELF_CHARACTER(); }
  // A fraction from 0 to 1, not points: 700 of 1000 HP reads as 0.7.
  static double HP(Observer_Component* pHub) { return Of(pHub)->CHARACTER_FACTOR().CURRENT_HP_PER(); }
  // The hero's first normal attack hits with that template.
  void Hit(Observer_Component* pVictim, const char* pTemplate = "T_HIT", Observer_Component* pAttacker = nullptr) {
    GameCharacter* pCaster = Of(pAttacker ? pAttacker : m_pHero);
    // The receiver takes the arguments by place and type: caster, skill, template, running skill.
    // The last is cast because a bare nullptr would be stored as a type of its own and not as an
    // empty BaseSkill pointer.
    pVictim->ThrowEventObject(
        "HIT", {pCaster, pCaster->GetNormalSkillByIndex(0), SkillManager::Instance()->GetSkillTemplate(pTemplate),
                static_cast<BaseSkill*>(nullptr)});
  }
  // Gives the board kinds in the manager's order. The tests compare whole lists, so an extra board
  // or a changed order fails too.
  std::vector<eBoardType> Boards(Observer_Component* pHub) const {
    std::vector<eBoardType> list;
    for (BaseBoard* pBoard : BoardManager::Instance()->GetBoardList(Of(pHub))) list.push_back(pBoard->BOARD_TYPE());
    return list;
  }
  // Reads the property block applied to the Body renderer, so it shows what is drawn: 0.5 during a
  // flash, 0 otherwise.
  static float FlashAlpha(Observer_Component* pHub) {
    auto* pBody = pHub->GetGameObject()->GetComponentInChildren<render::MeshRenderer>();
    return pBody->AppliedPropertyBlock().GetFloat("_FillAlpha");
  }

  stHitHost m_host;
  // Not owned; the CalcStatSource registry holds the object.
  stRaid* m_pRaid = nullptr;
  // Owns the records that the characters made by Make were initialised with.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  Observer_Component* m_pHero = nullptr;
  Observer_Component* m_pMonster = nullptr;
};

TEST_F(HitResolutionTest, AHitLowersHPShowsItsDamageOverTheBoardBoneAndFlashesForThreeFrames) {
  EXPECT_EQ(Boards(m_pMonster), std::vector<eBoardType>{eBoardType::BOARD_ENEMY_HP});
  Hit(m_pMonster);
  // 300 attack without a crit against 1000 HP leaves 700, so 0.7.
  EXPECT_NEAR(HP(m_pMonster), 0.7, 1e-9);
  const std::vector<eBoardType> listExpected{eBoardType::BOARD_ENEMY_HP, eBoardType::BOARD_ENEMY_DAMAGE};
  EXPECT_EQ(Boards(m_pMonster), listExpected);
  auto* pDamage = dynamic_cast<DamageBoard*>(
      BoardManager::Instance()->GetBoardData(Of(m_pMonster), eBoardType::BOARD_ENEMY_DAMAGE));
  ASSERT_NE(pDamage, nullptr);
  // The label shows the damage in the game's short number format, so the expected text goes
  // through the same conversion.
  EXPECT_EQ(pDamage->m_DamageLabel->Text(), VornaGlobal::ConvertVornaNumber(300, 0));
  EXPECT_EQ(pDamage->CUSTOM_BONE_NAME(), "Board");
  EXPECT_EQ(FlashAlpha(m_pMonster), 0.5f);
  for (int i = 0; i < 3; ++i) world.Tick(0.02);
  EXPECT_EQ(FlashAlpha(m_pMonster), 0);
  // The board floats over the bone and goes back to its pool after its second.
  EXPECT_NEAR(pDamage->GetTransform()->Position().x, m_pMonster->GetChild("Board")->Position().x, 1e-4);
  EXPECT_NEAR(pDamage->GetTransform()->Position().y, m_pMonster->GetChild("Board")->Position().y, 1e-4);
  // 60 frames are 1.2 s, past the board's one second, and only the HP board is left.
  for (int i = 0; i < 60; ++i) world.Tick(0.02);
  EXPECT_EQ(Boards(m_pMonster), std::vector<eBoardType>{eBoardType::BOARD_ENEMY_HP});

  // The player's side shows its own kinds.
  Hit(m_pHero, "T_HIT", m_pMonster);
  EXPECT_EQ(BoardManager::Instance()->GetBoardData(Of(m_pHero), eBoardType::BOARD_SELF_DAMAGE) != nullptr, true);
}

TEST_F(HitResolutionTest, AMissShowsOnlyTheMissBoardEvenWithAKnockBack) {
  // An accuracy far below the evade: every roll above ten misses.
  auto pEvade = std::make_shared<FactorTable>();
  // Given as an item table on this one monster, so the sheet it shares with other characters stays
  // as it is.
  pEvade->SetData(eStatType::EVADE_PER, 10000);
  Of(m_pMonster)->CHARACTER_FACTOR().AddItemFactorTable("EVADE", pEvade);
  // Looks for a seed whose first roll from 0 to 100 is above 10, which makes the miss certain
  // instead of likely.
  uint64_t uSeed = 1;
  for (;; ++uSeed) {
    VornaGlobal::SeedRandom(uSeed);
    if (VornaGlobal::FloatRandom(0, 100) > 10) break;
  }
  // The search has used up that roll. Seeding again lets the hit start from the same number;
  // without this it would draw the next one, which might land.
  VornaGlobal::SeedRandom(uSeed);
  const engine::Vector3 vBefore = m_pMonster->GetTransform()->Position();
  Hit(m_pMonster, "T_PUSH");
  EXPECT_EQ(HP(m_pMonster), 1);
  EXPECT_EQ(Boards(m_pMonster), (std::vector<eBoardType>{eBoardType::BOARD_ENEMY_HP, eBoardType::BOARD_MISS}));
  EXPECT_EQ(FlashAlpha(m_pMonster), 0);
  // 0.6 s is three times the length of a push, so one that had been started would show in the
  // position.
  for (int i = 0; i < 30; ++i) world.Tick(0.02);
  EXPECT_EQ(m_pMonster->GetTransform()->Position(), vBefore);
}

TEST_F(HitResolutionTest, AKillIsReportedOnceAndADeadCharacterTakesNoMoreHits) {
  // Three hits take 900 of 1000 HP. The fourth deals more than the 100 left, and HP stops at 0
  // instead of going below.
  for (int i = 0; i < 3; ++i) Hit(m_pMonster);
  EXPECT_TRUE(m_host.m_listKilled.empty());
  Hit(m_pMonster);
  EXPECT_EQ(HP(m_pMonster), 0);
  EXPECT_EQ(m_host.m_listKilled, std::vector<const GameCharacter*>{Of(m_pMonster)});
  EXPECT_EQ(m_pMonster->OBJECT_STATE(), eBaseObjectState::STATE_DIE);
  // Death takes the HP board away; later hits change and show nothing.
  const size_t nBoards = Boards(m_pMonster).size();
  EXPECT_EQ(BoardManager::Instance()->GetBoardData(Of(m_pMonster), eBoardType::BOARD_ENEMY_HP), nullptr);
  // Lets the flash of the killing hit run out. Without these frames FlashAlpha below could still
  // read that flash and not a new one.
  for (int i = 0; i < 3; ++i) world.Tick(0.02);
  Hit(m_pMonster);
  EXPECT_EQ(m_host.m_listKilled.size(), 1u);
  EXPECT_EQ(Boards(m_pMonster).size(), nBoards);
  EXPECT_EQ(FlashAlpha(m_pMonster), 0);

  // The player's characters are reported too.
  for (int i = 0; i < 1000 && HP(m_pHero) > 0; ++i) Hit(m_pHero, "T_HIT", m_pMonster);
  // With 10 attack against 1000 HP this takes about a hundred hits. The limit of 1000 ends the
  // loop even if HP stops falling, and this check then fails.
  EXPECT_EQ(HP(m_pHero), 0);
  EXPECT_EQ(m_host.m_listKilled, (std::vector<const GameCharacter*>{Of(m_pMonster), Of(m_pHero)}));
}

TEST_F(HitResolutionTest, EcoModeKeepsHPKillRaidDamageMissAndPushButShowsNoDamageOrFlash) {
  m_host.m_bEco = true;
  // Damage is reported to the host during a raid, so the flag is needed for m_listDamage to fill.
  m_pRaid->m_bRaid = true;
  // BIG has a hundred times a monster's HP, so it survives the hit and keeps its HP board for the
  // comparison.
  Observer_Component* pBig = Make("BIG", eTeamType::TEAM_2, 3);
  Hit(pBig, "T_PUSH");
  EXPECT_LT(HP(pBig), 1);
  EXPECT_EQ(Boards(pBig), std::vector<eBoardType>{eBoardType::BOARD_ENEMY_HP});
  EXPECT_EQ(FlashAlpha(pBig), 0);
  ASSERT_EQ(m_host.m_listDamage.size(), 1u);
  EXPECT_GT(m_host.m_listDamage.front(), 0) << "a hero's damage adds to the raid total";
  // 0.8 s covers the 0.2 s push with room to spare: from x = 3 by 2 to x = 5.
  for (int i = 0; i < 40; ++i) world.Tick(0.02);
  EXPECT_NEAR(pBig->GetTransform()->Position().x, 5, 1e-5);
  // A kill in eco mode is still reported, and the push still runs.
  Hit(m_pMonster, "T_PUSH");
  EXPECT_EQ(m_host.m_listKilled, std::vector<const GameCharacter*>{Of(m_pMonster)});
  for (int i = 0; i < 40; ++i) world.Tick(0.02);
  EXPECT_NEAR(m_pMonster->GetTransform()->Position().x, 5, 1e-5);
}

TEST_F(HitResolutionTest, AKnockBackClearsTheAIQueuesIdleAndPushesAwayFromTheAttackerFlat) {
  // Made to the left of the hero at 0, so the push must go towards negative x.
  Observer_Component* pPushed = Make("MON", eTeamType::TEAM_2, -4, eAIType::COMBAT_TOOL_AI);
  BaseAI* pAI = pPushed->AI();
  ASSERT_NE(pAI, nullptr);
  // The hero stands at y = 0 and z = 0. With these offsets a push along the full direction would
  // change y and z as well, which the exact position below would show.
  pPushed->GetTransform()->SetPosition({-4, 3, 1});
  // Gives the knock back a queued state to clear; with an empty queue the missing Run would prove
  // nothing.
  pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  Hit(pPushed, "T_PUSH");
  EXPECT_TRUE(pAI->HasNextAI(eAIStateType::Idle));
  EXPECT_FALSE(pAI->HasNextAI(eAIStateType::Run));
  // The push takes 0.2 s of game time, moving on every second frame, flat along x only.
  for (int i = 0; i < 4; ++i) world.Tick(0.02);
  const float fEarly = pPushed->GetTransform()->Position().x;
  // After 0.08 s of the 0.2 s the monster must be on its way: neither still at -4 nor already at
  // -6, as a jump would put it.
  EXPECT_LT(fEarly, -4);
  EXPECT_GT(fEarly, -6);
  for (int i = 0; i < 30; ++i) world.Tick(0.02);
  EXPECT_EQ(pPushed->GetTransform()->Position(), (engine::Vector3{-6, 3, 1}));

  // Standing on the attacker, the direction is zero and the push goes nowhere.
  Observer_Component* pOnTop = Make("MON", eTeamType::TEAM_2, 0);
  Hit(pOnTop, "T_PUSH");
  for (int i = 0; i < 30; ++i) world.Tick(0.02);
  // The comparison also fails on NaN, which normalising a zero direction could produce.
  EXPECT_EQ(pOnTop->GetTransform()->Position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(HitResolutionTest, AHitMissingItsObjectsDealsNothingAndPushesNothing) {
  // The lists go from empty through too short to wrong types, and end with a null caster followed
  // by a valid skill and template. Each must be dropped as a whole, with no part of the hit
  // carried out.
  const std::vector<ObjectArgs> listArgs = {
      {},
      {Of(m_pHero)},
      {Of(m_pHero), Of(m_pHero)->GetNormalSkillByIndex(0)},
      {std::string("not a character"), 3, 4.0, nullptr},
      {static_cast<GameCharacter*>(nullptr), Of(m_pHero)->GetNormalSkillByIndex(0),
       SkillManager::Instance()->GetSkillTemplate("T_PUSH")},
  };
  for (const ObjectArgs& args : listArgs) {
    m_pMonster->ThrowEventObject("HIT", args);
    // 0.24 s is longer than a push, so a started one would be complete by the check below.
    for (int i = 0; i < 12; ++i) world.Tick(0.02);
    EXPECT_EQ(HP(m_pMonster), 1);
    EXPECT_EQ(m_pMonster->GetTransform()->Position(), (engine::Vector3{3, 0, 0}));
  }
  // Unknown event names are ignored, and an unknown data name gives an empty value, so a caller
  // has to test has_value() or use a cast that copes with it.
  m_pMonster->ThrowEventObject("UNKNOWN", {});
  m_pMonster->ThrowEventInt("UNKNOWN", 3);
  EXPECT_FALSE(m_pMonster->GetData("UNKNOWN", {}).has_value());
}

TEST_F(HitResolutionTest, SetUpPicksBoardsByKindAndSideTheTemplatesAIAndTheRaidBossRest) {
  // One template on three teams, so the side alone decides the board. The arena enemy gets the
  // self kind on the arena layer, the soul team's own side the self kind on the normal layer, and
  // the soul enemy the enemy kind.
  Observer_Component* pArena = Make("HERO", eTeamType::ARENA_ENEMY, 0);
  auto* pHP = dynamic_cast<HPBoard*>(BoardManager::Instance()->GetBoardData(Of(pArena), eBoardType::BOARD_SELF_HP));
  ASSERT_NE(pHP, nullptr);
  EXPECT_TRUE(pHP->ARENA_BOARD());
  auto* pSoul = dynamic_cast<HPBoard*>(BoardManager::Instance()->GetBoardData(
      Of(Make("HERO", eTeamType::BATTLE_SOUL_SELF, 0)), eBoardType::BOARD_SELF_HP));
  ASSERT_NE(pSoul, nullptr);
  EXPECT_FALSE(pSoul->ARENA_BOARD());
  EXPECT_NE(BoardManager::Instance()->GetBoardData(Of(Make("HERO", eTeamType::BATTLE_SOUL_ENEMY, 0)),
                                                   eBoardType::BOARD_ENEMY_HP),
            nullptr);
  // Pets get no HP board.
  EXPECT_TRUE(Boards(Make("PET", eTeamType::TEAM_1, 0)).empty());

  // Kind 0 takes the template's; the template has none for the hero.
  Observer_Component* pMonster = Make("MON", eTeamType::TEAM_2, 0);
  ASSERT_NE(pMonster->AI(), nullptr);
  EXPECT_EQ(pMonster->AI()->AI_TYPE(), eAIType::MON_NORMAL);
  EXPECT_EQ(m_pHero->AI(), nullptr);

  // Switched on before these two are made, because the rest is applied during set-up. BOSS then
  // starts at 0.25, while the host has no rest for MON and it starts full even in a raid.
  m_pRaid->m_bRaid = true;
  EXPECT_EQ(HP(Make("BOSS", eTeamType::TEAM_2, 0)), 0.25);
  EXPECT_EQ(HP(Make("MON", eTeamType::TEAM_2, 0)), 1);
}

TEST_F(HitResolutionTest, APooledObjectKeepsItsAIAndReleaseComesAtTheFixedStepAfterTheAIEnds) {
  Observer_Component* pMonster = Make("MON", eTeamType::TEAM_2, 0);
  BaseAI* pAI = pMonster->AI();
  ASSERT_NE(pAI, nullptr);
  GameCharacter* pCharacter = Of(pMonster);
  int nReleased = 0;
  pMonster->RELEASE_DATA_CB.Add([&nReleased] { ++nReleased; });
  ObserverManager* pObservers = ObserverManager::Instance();
  // The monster from SetUp and the one made here; the release below must take away only the
  // second.
  ASSERT_EQ(pObservers->GetTeamObservers(eTeamType::TEAM_2).size(), 2u);
  // Only marks the AI as ended. The release itself runs in the next fixed step, so nothing has
  // been released before the tick.
  pAI->END(true);
  // Made from no pooled template, the object is destroyed on its way back.
  engine::Handle<Observer_Component> released(pMonster);
  // After this tick pMonster may point at a destroyed object, so only the handle is asked about
  // it, and pCharacter serves merely as an address to look up.
  world.Tick(0.02);
  EXPECT_EQ(nReleased, 1);
  EXPECT_FALSE(CharacterManager::Instance()->HasCharacter(pCharacter));
  EXPECT_FALSE(released);
  EXPECT_EQ(pObservers->GetTeamObservers(eTeamType::TEAM_2).size(), 1u);

  // An object back from the pool with an AI of another kind keeps it.
  engine::GameObject* pPooled = engine::GameObject::Create("Pooled");
  BaseAI* pCarried = AI_Factory::CreateAI(*pPooled, eAIType::MON_NORMAL);
  // Leaves the carried AI in the state of an object that was released before, with its end mark
  // set.
  pCarried->END(true);
  auto* pHub = pPooled->AddComponent<Observer_Component>();
  auto pRecord = std::make_unique<CharacterInstanceData>();
  pRecord->TEMPLATE_KEY("MON");
  // PET_AI is asked for, yet the AI already on the object wins. Its end mark must be cleared here,
  // since a set mark is what leads to a release at the next fixed step.
  pHub->InitObserver(pRecord.get(), eTeamType::TEAM_2, eAIType::PET_AI, true, nullptr);
  EXPECT_EQ(pHub->AI(), pCarried);
  EXPECT_FALSE(pCarried->END());
  EXPECT_EQ(pCarried->AI_TYPE(), eAIType::MON_NORMAL);
  m_listRecord.push_back(std::move(pRecord));
}

TEST_F(HitResolutionTest, EventsSelectSkillsAndATargetOnceGoneStaysForgotten) {
  struct stCase {
    int32_t m_nValue;
    const char* m_pExpected;
  };
  GameCharacter* pHero = Of(m_pHero);
  for (const stCase& c :
       {stCase{0, "SK_HIT"}, stCase{1, "SK_HIT_2"}, stCase{2, nullptr}, stCase{1003, "SK_D"}, stCase{1004, nullptr}}) {
    // Values from 0 select a normal attack and values from 1000 a skill: 1003 is index 3 of the
    // skills, SK_D. An index past the end clears the selection instead of keeping the last one, as
    // 2 shows right after 1 has selected SK_HIT_2.
    m_pHero->ThrowEventInt("SELECT_SKILL", c.m_nValue);
    const GameCharacterSkillData* pSkill = pHero->SELECT_SKILL();
    EXPECT_EQ(pSkill ? pSkill->SKILL_DATA->KEY() : "none", c.m_pExpected ? c.m_pExpected : "none") << c.m_nValue;
  }
  EXPECT_EQ(std::any_cast<eTeamType>(m_pHero->GetData("TEAM", {})), eTeamType::TEAM_1);
  EXPECT_EQ(AnyPointer<GameCharacter>(m_pHero->GetData("CHARACTER", {})), pHero);

  Observer_Component* pVictim = Make("MON", eTeamType::TEAM_2, 1);
  m_pHero->ThrowEventObject("SET_TARGET", {Of(pVictim)});
  EXPECT_EQ(AnyPointer<GameCharacter>(m_pHero->GetData("TARGET", {})), Of(pVictim));
  Of(pVictim)->DESTROY_CHARACTER(true);
  EXPECT_EQ(AnyPointer<GameCharacter>(m_pHero->GetData("TARGET", {})), nullptr);
  // Taking the flag back shows that the target was dropped for good and not just hidden while the
  // flag was set.
  Of(pVictim)->DESTROY_CHARACTER(false);
  EXPECT_EQ(AnyPointer<GameCharacter>(m_pHero->GetData("TARGET", {})), nullptr);
}

TEST_F(HitResolutionTest, SkillStepsUseTheSkillAndEveryComboStepRunsTheComboAList) {
  // The combo steps below create running skills from these templates, which SetUp does not
  // register.
  SkillManager::RegisterSkillObjectTemplates();
  GameCharacter* pHero = Of(m_pHero);
  m_pHero->ThrowEventObject("SET_TARGET", {Of(m_pMonster)});
  m_pHero->ThrowEventInt("SKILL_START", 0);  // nothing selected: nothing happens
  // 1000 is the first skill, SK_A, the only one here with combo lists.
  m_pHero->ThrowEventInt("SELECT_SKILL", 1000);
  GameCharacterSkillData* pSkill = pHero->SELECT_SKILL();
  ASSERT_NE(pSkill, nullptr);
  // A count left over from an earlier use, so that the reset to 0 by SKILL_START can be seen.
  pSkill->m_nComboCount = 5;
  // Moves the clock on, so a use time taken before this point would not match.
  world.Tick(0.5);
  m_pHero->ThrowEventInt("SKILL_START", 0);
  EXPECT_EQ(pSkill->m_nComboCount, 0);
  EXPECT_DOUBLE_EQ(pSkill->m_dLastUseTime, engine::World().Time());

  // Held by reference, so the sizes below follow the manager's own list without asking again.
  std::vector<BaseSkill*>& listRunning = SkillManager::Instance()->GetCharacterUseSkillList(pHero);
  m_pHero->ThrowEventInt("COMBO", 0);
  EXPECT_EQ(pSkill->m_nComboCount, 1);
  EXPECT_EQ(listRunning.size(), 2u) << "both combo-A templates, none of list B";
  // COMBO_BEGIN and COMBO_END count as steps like COMBO. Each step starts both T_MELEE entries
  // again while the earlier ones still run, so the list goes from 2 to 4.
  m_pHero->ThrowEventInt("COMBO_BEGIN", 0);
  EXPECT_EQ(pSkill->m_nComboCount, 2);
  EXPECT_EQ(listRunning.size(), 4u);
  m_pHero->ThrowEventInt("COMBO_END", 0);
  EXPECT_EQ(pSkill->m_nComboCount, 3);
  m_pHero->ThrowEventInt("SKILL_END", 0);
  EXPECT_EQ(pSkill->m_nComboCount, 0);

  // Released with the character: its running skills go too.
  m_pHero->ReleaseObserver();
  // Asked from the manager again and not read through listRunning, because the release may have
  // removed the list that it refers to.
  EXPECT_TRUE(SkillManager::Instance()->GetCharacterUseSkillList(pHero).empty());
}

}  // namespace
