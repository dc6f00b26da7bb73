/*
 * Runs characters in a simulated scene and checks how the AI kinds move, attack, cast and die. The
 * fixture loads small made-up tables, and Make() joins a character, a game object, a skeleton and
 * the AI that the template names. Frames() then ticks the world, in 0.02 s steps by default, and
 * notes state changes, which the tests compare with the expected order. FakeHost supplies
 * battle-wide flags that a test can flip in mid-run. Pets and the raid boss reuse the same fixture
 * through derived classes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/HeroAI.h"
#include "battle/MonsterAI.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "battle/SupportAI.h"
#include "core/VornaGlobal.h"
#include "data/CalcStatType.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"

namespace {

// The hero rows share one sheet and differ in their type, AI, attacks and skills, so a difference
// between two tests does not come from the stats. SK_NEEDS_PARTNER stands before SK_SECOND in
// CHAR_HERO, an order the partner test relies on. CHAR_LOBBY names no AI and CHAR_ODD names an
// unknown one.
constexpr const char* kTemplates = R"({
  "HERO":{"CHAR_HERO":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"AI":"DEATH_KNIGHT_AI",
                       "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_NEEDS_PARTNER","SK_SECOND"]},
          "CHAR_PLAIN":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":3,"AI":"DEATH_LANCE_AI",
                        "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"]},
          "CHAR_PARTNER":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":4,"AI":"QUESSA_AI","NORMAL_ATTACK":["SK_ATTACK"]},
          "CHAR_DINGA":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":7,"AI":"DEATH_UKULELE_AI",
                        "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_NEEDS_PARTNER"]},
          "CHAR_GODG":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":8,"AI":"DEATH_SPELLBOOK_AI",
                       "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_WIDE"]},
          "CHAR_DM":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":1,"AI":"DARK_MAGE_AI",
                     "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_WIDE"]},
          "CHAR_TOOL":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"AI":"COMBAT_TOOL_AI","NORMAL_ATTACK":["SK_ATTACK"]},
          "CHAR_LOBBY":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NORMAL_ATTACK":["SK_ATTACK"]},
          "PET_A":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":50,"AI":"PET_AI"},
          "CHAR_PILLAGER":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"AI":"PILLAGER_AI"},
          "CHAR_ODD":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"AI":"NOT_A_KIND"}},
  "MONSTER":{"MON_A":{"SHEET":"SHEET_MON","CHARACTER_TYPE":100,"AI":"MON_NORMAL","NORMAL_ATTACK":["SK_ATTACK"]},
             "MON_DRAGON":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400,"AI":"DRAGON_AI",
                           "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"]},
             "MON_DRAGON_CASTER":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400,"AI":"DRAGON_AI",
                                  "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_WIDE"]},
             "MON_RAID":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400,"AI":"RAID_AI",
                         "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"]},
             "MON_RAID_CASTER":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400,"AI":"RAID_AI",
                                "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_WIDE"]},
             "MON_RAID_DASH":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400,"AI":"RAID_AI",
                              "NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],"SKILL":["SK_DASH"]},
             "MON_RAT":{"SHEET":"SHEET_MON","CHARACTER_TYPE":100,"AI":"RATTON_AI","NORMAL_ATTACK":["SK_ATTACK"]}}
})";
constexpr const char* kSheets = R"({
  "SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"ATTACK_SPEED","STAT":1},
                {"STAT_NAME":"MOVE_SPEED","STAT":10}],
  "SHEET_MON":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"ATTACK_SPEED","STAT":1},{"STAT_NAME":"MOVE_SPEED","STAT":2}]
})";
// Ranges are measured between the edges of two characters. With the radius of 0.5 that Make()
// sets, a range of 2 is reached at 3 between the centres, a range of 3 at 4, and SK_WIDE's 20 at
// 21.
constexpr const char* kSkills = R"({"SKILL_DATA":{
  "SK_ATTACK":{"RANGE":2},
  "SK_ATTACK_2":{"RANGE":3},
  "SK_NEEDS_PARTNER":{"TYPE":1,"RANGE":2,"COOLTIME":10,"DEPENDENCY_CHAR_TKEY":"CHAR_PARTNER"},
  "SK_SECOND":{"TYPE":2,"RANGE":2,"COOLTIME":10},
  "SK_WIDE":{"TYPE":1,"RANGE":20,"COOLTIME":10},
  "SK_DASH":{"TYPE":1,"RANGE":20,"COOLTIME":10,"MOVE_TYPE":1}}})";
// These lengths matter for the frame counts in the tests: Spawn takes 0.5 s, which is 25 frames of
// 0.02 s, and Hit takes 0.4 s, which is 20.
constexpr const char* kSkeleton = R"({"animations":[
  {"name":"Idle","duration":1},{"name":"Run","duration":0.5},{"name":"Wait","duration":1},
  {"name":"Spawn","duration":0.5},{"name":"Die","duration":0.6},{"name":"Hit","duration":0.4},
  {"name":"Attack_1","duration":0.4},{"name":"Attack_2","duration":0.4},{"name":"Skill","duration":0.4}],
  "skins":["default"]})";

class FakeHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool /*bArena*/) const override { return m_bGameEnd; }
  bool IsJump() const override { return m_bJump; }
  bool IsCampaignRunning() const override { return m_bCampaign; }
  bool m_bGameEnd = false;
  bool m_bJump = false;
  bool m_bCampaign = false;
};

// The pointers are for looking only; nothing is deleted through them. m_pAI stays null when the
// template's AI text names no kind, so code that walks the actors has to check it.
struct stActor {
  engine::GameObject* m_pObject = nullptr;
  Observer_Component* m_pHub = nullptr;
  BaseAI* m_pAI = nullptr;
  anim::SkeletonAnimation* m_pSkeleton = nullptr;
  GameCharacter* m_pCharacter = nullptr;
  std::vector<eAIStateType> m_listState;  // every state entered, in order
};

class AIKindsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates}, {"STAT_SHEET", kSheets}, {"SKILL_DATA", kSkills}});
    m_pSkeletonData = anim::SkeletonData::Parse(kSkeleton);
    battle_host::Register(&m_host);
    VornaGlobal::SeedRandom(11);
    // The delegate table is shared between tests, and an existing entry is not replaced by a later
    // fill, so it is emptied first.
    AI_Factory::_Clear();
    AI_Factory::InitDelegate();
  }
  void TearDown() override {
    AI_Factory::_Clear();
    DataFixture::TearDown();
  }

  // A scene character with the AI its template names, registered on its side. The record (for
  // the partner check) carries the template key.
  // fnAI, when given, adds the AI component in place of the template's kind.
  stActor& Make(const char* pKey, eTeamType eTeam, float fX,
                const std::function<BaseAI*(engine::GameObject&)>& fnAI = {}) {
    // Actors are held by pointer so that a reference returned by an earlier Make() stays valid
    // when the vector grows.
    auto pActor = std::make_unique<stActor>();
    stActor& actor = *pActor;
    m_listActor.push_back(std::move(pActor));
    // Ids count up from 1: the first record gets 1, the second 2. The list keeps the records alive
    // because the character manager receives a raw pointer.
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    m_listRecord.back()->TEMPLATE_KEY(pKey);
    actor.m_pCharacter = CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), pKey, eTeam, 1.0);
    actor.m_pCharacter->InitSkills();
    actor.m_pObject = engine::GameObject::Create(pKey);
    actor.m_pObject->GetTransform()->SetPosition({fX, 0, 0});
    actor.m_pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    actor.m_pHub = actor.m_pObject->AddComponent<Observer_Component>();
    actor.m_pHub->SetCharacter(actor.m_pCharacter);
    actor.m_pSkeleton = actor.m_pObject->AddComponent<anim::SkeletonAnimation>();
    actor.m_pSkeleton->SetSkeletonData(m_pSkeletonData);
    actor.m_pAI = fnAI ? fnAI(*actor.m_pObject)
                       : AI_Factory::CreateAI(*actor.m_pObject, actor.m_pCharacter->CHARACTER_TEMPLATE()->AI_TYPE());
    // The AI receives its hub, skeleton and character before InitData(). A character without an AI
    // skips this and is still registered below.
    if (actor.m_pAI) {
      actor.m_pAI->OBSERVER_COMPONENT(actor.m_pHub);
      actor.m_pAI->SKELETON_DATA(actor.m_pSkeleton);
      actor.m_pAI->SELF_CHARACTER(actor.m_pCharacter);
      actor.m_pAI->InitData();
    }
    ObserverManager::Instance()->AddObserver(actor.m_pHub);
    return actor;
  }

  // Steps frames and notes each actor's state changes.
  void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) {
      engine::World().Tick(dSeconds);
      for (const auto& pActor : m_listActor) {
        if (!pActor->m_pAI) continue;
        // The state is read once after each tick, so one that begins and ends inside a tick is not
        // noted. After a test clears the list, the next frame notes the current state again, even
        // when it has not changed; an expected list of just Idle depends on that.
        const eAIStateType eState = pActor->m_pAI->CURRENT_AI_STATE();
        if (pActor->m_listState.empty() || pActor->m_listState.back() != eState) pActor->m_listState.push_back(eState);
      }
    }
  }

  // Steps single frames until the actor enters the state; false when it does not within nMax.
  bool FramesUntil(const stActor& actor, eAIStateType eState, int nMax = 1000) {
    // A frame is run before the first check, so the call costs at least one frame even when the
    // actor is already in the state. The default of 1000 frames is 20 s of game time.
    for (int i = 0; i < nMax; ++i) {
      Frames(1);
      if (actor.m_pAI->CURRENT_AI_STATE() == eState) return true;
    }
    return false;
  }

  static float X(const stActor& actor) { return actor.m_pObject->GetTransform()->Position().x; }
  static double CoolTime(const stActor& actor) {
    return actor.m_pCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::ATTACK_COOLTIME, true);
  }
  static void BlockSkills(const stActor& actor) {
    for (GameCharacterSkillData& skill : actor.m_pCharacter->LIST_ACTIVE_SKILL()) skill.m_bBlock = true;
  }
  // The attacks and skills entered, without the idles and runs between them.
  static std::vector<eAIStateType> Actions(const stActor& actor) {
    // Two equal attacks count as two only when another state was noted between them, because
    // Frames() merges repeats.
    std::vector<eAIStateType> list;
    for (eAIStateType e : actor.m_listState) {
      if (e == eAIStateType::Attack_1 || e == eAIStateType::Attack_2 || e == eAIStateType::Skill) list.push_back(e);
    }
    return list;
  }

  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  FakeHost m_host;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  std::vector<std::unique_ptr<stActor>> m_listActor;
};

using A = eAIStateType;

TEST_F(AIKindsTest, EveryAIKindGetsItsBehaviourAndTheTableIsFilledOnce) {
  engine::GameObject* pObject = engine::GameObject::Create("Holder");
  struct stCase {
    eAIType m_eType;
    bool (*m_fnIs)(BaseAI*);
  };
  // The typed null pointer only serves to tell the lambda its class T. The inner lambda captures
  // nothing, so the plus sign turns it into a plain function pointer that fits m_fnIs.
  auto is = []<class T>(T*) { return +[](BaseAI* p) { return dynamic_cast<T*>(p) != nullptr; }; };
  const std::vector<stCase> listCase = {
      {eAIType::DARK_MAGE_AI, is((DarkMageAI*)nullptr)},
      {eAIType::DEATH_KNIGHT_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_HALBERD_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_CLAW_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_PISTOL_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_JAVELIN_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_UKULELE_AI, is((DingaAI*)nullptr)},
      {eAIType::DEATH_SPELLBOOK_AI, is((GodGAI*)nullptr)},
      {eAIType::DEATH_MACE_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DEATH_LANCE_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DARK_STALKER_AI, is((DeathKnightAI*)nullptr)},
      {eAIType::DARK_SAMURAI_AI, is((SamuraiAI*)nullptr)},
      {eAIType::DARK_MUMMY_AI, is((MummyAI*)nullptr)},
      {eAIType::TOLVANE_AI, is((TolvaneAI*)nullptr)},
      {eAIType::CAPTAIN_RUSKEL_AI, is((RuskelAI*)nullptr)},
      {eAIType::IMBREL_AI, is((ImbrelAI*)nullptr)},
      {eAIType::CORVIK_AI, is((CorvikAI*)nullptr)},
      {eAIType::FENWYN_AI, is((FenwynAI*)nullptr)},
      {eAIType::QUESSA_AI, is((QuessaAI*)nullptr)},
      {eAIType::BRANN_AI, is((DingaAI*)nullptr)},
      {eAIType::VARNOK_AI, is((SamuraiAI*)nullptr)},
      {eAIType::PET_AI, is((PetAI*)nullptr)},
      {eAIType::MON_NORMAL, is((NormalMonsterAI*)nullptr)},
      {eAIType::DRAGON_AI, is((DragonAI*)nullptr)},
      {eAIType::RATTON_AI, is((RattonAI*)nullptr)},
      {eAIType::PILLAGER_AI, is((PillagerAI*)nullptr)},
      {eAIType::RAID_AI, is((RaidAI*)nullptr)},
      {eAIType::COMBAT_TOOL_AI, is((CombatToolAI*)nullptr)},
  };
  // The count leaves out NONE, so an AI kind added to the enum fails here until it gets a row.
  ASSERT_EQ(listCase.size(), static_cast<size_t>(AI_TYPE_COUNT - 1));
  for (const stCase& c : listCase) {
    BaseAI* pAI = AI_Factory::CreateAI(*pObject, c.m_eType);
    ASSERT_NE(pAI, nullptr) << static_cast<int>(c.m_eType);
    EXPECT_TRUE(c.m_fnIs(pAI)) << static_cast<int>(c.m_eType);
    // Several kinds share a class, for example DeathKnightAI, so the class alone does not tell
    // them apart; the component also has to carry the kind it was made for.
    EXPECT_EQ(pAI->AI_TYPE(), c.m_eType);
  }
  EXPECT_EQ(AI_Factory::CreateAI(*pObject, eAIType::NONE), nullptr);

  // A later fill keeps every entry, and an entry is never replaced.
  AI_Factory::_AddDelegate(eAIType::MON_NORMAL,
                           [](engine::GameObject& o, eAIType e) -> BaseAI* { return o.AddComponent<RattonAI>(e); });
  AI_Factory::InitDelegate();
  EXPECT_NE(dynamic_cast<NormalMonsterAI*>(AI_Factory::CreateAI(*pObject, eAIType::MON_NORMAL)), nullptr);

  AI_Factory::_Clear();
  EXPECT_EQ(AI_Factory::CreateAI(*pObject, eAIType::DEATH_KNIGHT_AI), nullptr) << "before the table is filled";
  // The table is filled again so that the null for CHAR_ODD comes from its name and not from an
  // empty table.
  AI_Factory::InitDelegate();
  // An "AI" text that names no kind leaves the character without an AI.
  EXPECT_EQ(Make("CHAR_ODD", eTeamType::TEAM_1, 0).m_pAI, nullptr);
}

TEST_F(AIKindsTest, AHeroWithoutEnemyRunsAheadThenRunsUpAndAlternatesItsAttacksAfterEachCoolTime) {
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 0);
  Frames(2);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), A::Run);
  EXPECT_FLOAT_EQ(hero.m_pAI->MOVE_POSITION().x, 100.f);
  // Runs right until the point is within its range (2, normal attack 0) and searches again.
  ASSERT_TRUE(FramesUntil(hero, A::Idle));
  EXPECT_GT(X(hero), 97.f);
  EXPECT_LT(X(hero), 98.5f);
  ASSERT_TRUE(FramesUntil(hero, A::Run, 3));
  // The second goal is counted from the hero's present place: stopping near 98 gives about 198.
  // The tolerance covers the distance run since the goal was chosen.
  EXPECT_NEAR(hero.m_pAI->MOVE_POSITION().x, X(hero) + 100, 0.5f);

  stActor& mon = Make("MON_A", eTeamType::TEAM_2, X(hero) + 30);
  mon.m_pAI->ClearAI();  // the monster stands still
  hero.m_listState.clear();
  Frames(2);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), A::Run);
  EXPECT_EQ(hero.m_pAI->MOVE_TARGET(), mon.m_pCharacter);
  // Runs up, then attacks: Attack_1 first, then alternating, each after the cool-down.
  const double dCool = CoolTime(hero);
  ASSERT_GT(dCool, 0.3);
  // Three seconds are allowed for the run-up and one cool-down for each of three attacks. With a
  // cool-down of 1 s this makes 6 / 0.02 = 300 frames.
  Frames(static_cast<int>((3 + 3 * dCool) / 0.02));
  // Range 2 plus the two radii of 0.5 is 3 between the centres.
  EXPECT_LT(X(mon) - X(hero), 3.f);
  const std::vector<A> listActions = Actions(hero);
  ASSERT_GE(listActions.size(), 3u);
  EXPECT_EQ(listActions[0], A::Attack_1);
  EXPECT_EQ(listActions[1], A::Attack_2);
  EXPECT_EQ(listActions[2], A::Attack_1);
  EXPECT_EQ(static_cast<HeroAI*>(hero.m_pAI)->LAST_ATTACK_TYPE(), listActions.back());

  // Strictly after the cool-down: not at end + cool-down, on the first pass after it.
  const double dEnd = hero.m_pAI->LAST_ATTACK_END_TIME();
  const size_t nBefore = Actions(hero).size();
  while (engine::World().Time() + 0.02 < dEnd + dCool - 1e-9) Frames(1);
  // The loop ends when one more tick would reach the limit. With an attack end at 5.00 and a
  // cool-down of 1.00 it ends at 5.98, because 5.98 + 0.02 is not below 6.00; the 1e-9 absorbs
  // rounding. No new attack may have begun by then.
  EXPECT_EQ(Actions(hero).size(), nBefore);
  Frames(3);
  EXPECT_EQ(Actions(hero).size(), nBefore + 1);
}

TEST_F(AIKindsTest, AReadySkillIsCastOnlyWithItsPartnerOnTheSideAndLeavesTheAlternationAlone) {
  m_host.m_bCampaign = false;
  stActor& hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  // At 1.5 the edges are 0.5 apart, so attacks and skills are in reach from the start and only the
  // choice between them is tested.
  stActor& mon = Make("MON_A", eTeamType::TEAM_2, 1.5f);
  mon.m_pAI->ClearAI();
  Frames(100);
  // The partner is missing: no later skill is tried (the second is ready too), normal attacks only.
  ASSERT_FALSE(Actions(hero).empty());
  for (A e : Actions(hero)) EXPECT_NE(e, A::Skill);
  EXPECT_EQ(Actions(hero).front(), A::Attack_1);

  // A dead partner counts: the first ready skill is cast and the next attack continues the order.
  stActor& partner = Make("CHAR_PARTNER", eTeamType::TEAM_1, -5);
  partner.m_pAI->ClearAI();
  partner.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  // Remembered before the cast, since the attack that follows the skill has to be the other one of
  // the pair.
  const A eLast = static_cast<HeroAI*>(hero.m_pAI)->LAST_ATTACK_TYPE();
  hero.m_listState.clear();
  ASSERT_TRUE(FramesUntil(hero, A::Skill, 60));
  EXPECT_EQ(hero.m_pCharacter->SELECT_SKILL(), &hero.m_pCharacter->LIST_ACTIVE_SKILL()[0]);
  // The cast starts its cool-down (the skill machinery's part), so both skills rest now.
  for (GameCharacterSkillData& skill : hero.m_pCharacter->LIST_ACTIVE_SKILL()) skill.UseSkill(engine::World().Time());
  Frames(60);
  const std::vector<A> listActions = Actions(hero);
  ASSERT_GE(listActions.size(), 2u);
  EXPECT_EQ(listActions[0], A::Skill);
  EXPECT_EQ(listActions[1], eLast == A::Attack_1 ? A::Attack_2 : A::Attack_1);
}

TEST_F(AIKindsTest, AfterTheGameEndsAHeroQueuesNothingAndARunningHeroStops) {
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 0);
  Frames(5);
  ASSERT_EQ(hero.m_pAI->CURRENT_AI_STATE(), A::Run);
  // The flag flips while the hero is running, so the run itself has to notice it and stop within
  // three frames.
  m_host.m_bGameEnd = true;
  Frames(3);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), A::Idle);
  const float fX = X(hero);
  hero.m_listState.clear();
  // An enemy 1 away touches the hero's edge and would normally be attacked, so 100 frames of Idle
  // show that the ended game holds the hero back.
  Make("MON_A", eTeamType::TEAM_2, fX + 1).m_pAI->ClearAI();
  Frames(100);
  EXPECT_EQ(hero.m_listState, (std::vector<A>{A::Idle}));
  EXPECT_FLOAT_EQ(X(hero), fX);
}

TEST_F(AIKindsTest, ADeadHeroFadesOutStaysAndIsVisibleTheFrameItIsRevived) {
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 0);
  Frames(1);
  hero.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(1);
  ASSERT_EQ(hero.m_pAI->CURRENT_AI_STATE(), A::Die);
  Frames(48);  // 0.98 s
  EXPECT_FLOAT_EQ(hero.m_pSkeleton->Alpha(), 1.f);
  // This check falls 1.78 s after the death, in the middle of the fade; 40 frames later, at 2.58
  // s, the fade is over.
  Frames(40);
  EXPECT_GT(hero.m_pSkeleton->Alpha(), 0.f);
  EXPECT_LT(hero.m_pSkeleton->Alpha(), 0.7f);
  Frames(40);  // past 2.5 s
  EXPECT_FLOAT_EQ(hero.m_pSkeleton->Alpha(), 0.f);
  Frames(300);
  EXPECT_FLOAT_EQ(hero.m_pSkeleton->Alpha(), 0.f);
  // END stays false, so the dead hero is not finished with and can be revived later.
  EXPECT_FALSE(hero.m_pAI->END());
  hero.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);
  Frames(1);
  EXPECT_FLOAT_EQ(hero.m_pSkeleton->Alpha(), 1.f);
  EXPECT_FALSE(hero.m_pAI->END());
}

TEST_F(AIKindsTest, DingaCastsEveryReadySkillAtOnceUntargetedAlsoInMidRun) {
  stActor& dinga = Make("CHAR_DINGA", eTeamType::TEAM_1, 0);
  // With its skill blocked it starts running like another hero; unblocked, it would cast before
  // the run could be seen.
  BlockSkills(dinga);
  Frames(5);
  ASSERT_EQ(dinga.m_pAI->CURRENT_AI_STATE(), A::Run);
  // The skill needs a partner that is not there, and no enemy is near: cast all the same.
  dinga.m_pCharacter->LIST_ACTIVE_SKILL()[0].m_bBlock = false;
  Frames(3);
  EXPECT_EQ(dinga.m_pAI->CURRENT_AI_STATE(), A::Skill);
  EXPECT_EQ(dinga.m_pHub->CURRENT_TARGET(), nullptr);
  EXPECT_EQ(dinga.m_pCharacter->SELECT_SKILL(), &dinga.m_pCharacter->LIST_ACTIVE_SKILL()[0]);
}

TEST_F(AIKindsTest, GodGNeverCastsItsSkillReachesByItsAttackAndStandsWhileWarping) {
  stActor& godg = Make("CHAR_GODG", eTeamType::TEAM_1, 0);
  stActor& mon = Make("MON_A", eTeamType::TEAM_2, 10);
  mon.m_pAI->ClearAI();
  // The enemy is 10 away, 9 between the edges: within the skill's range of 20 but outside the
  // first attack's 2, which tells the two rules apart. 120 frames give 2.4 s for the run-up.
  Frames(120);
  // Its ready skill (range 20) would stop it at once; it runs up to attack 0's range.
  EXPECT_LT(X(mon) - X(godg), 3.f);
  EXPECT_FALSE(Actions(godg).empty());
  for (A e : Actions(godg)) EXPECT_NE(e, A::Skill);

  mon.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(5);
  ASSERT_EQ(godg.m_pAI->CURRENT_AI_STATE(), A::Run);
  m_host.m_bJump = true;
  Frames(2);
  EXPECT_EQ(godg.m_pAI->CURRENT_AI_STATE(), A::Idle);
  const float fX = X(godg);
  Frames(50);
  EXPECT_EQ(godg.m_pAI->CURRENT_AI_STATE(), A::Idle);
  EXPECT_FLOAT_EQ(X(godg), fX);
}

TEST_F(AIKindsTest, TheDarkMageUsesOnlyItsFirstAttackAndLeavesItsSpellToTheScreen) {
  stActor& dm = Make("CHAR_DM", eTeamType::TEAM_1, 0);
  Make("MON_A", eTeamType::TEAM_2, 1.5f).m_pAI->ClearAI();
  Frames(150);
  const std::vector<A> listActions = Actions(dm);
  ASSERT_GE(listActions.size(), 2u);
  // Its template also has a second attack and a skill whose range covers the enemy, so both are
  // possible and neither may appear.
  for (A e : listActions) EXPECT_EQ(e, A::Attack_1);
}

// Without an enemy it walks to 100 ahead; it runs up to an enemy until the edges are within its
// first attack's range (2), attacks only there, and stands in Idle while its attack cools down.
TEST_F(AIKindsTest, TheDarkMageWalksAheadAttacksOnlyInRangeAndIdlesWhileCooling) {
  stActor& dm = Make("CHAR_DM", eTeamType::TEAM_1, 0);
  Frames(2);
  ASSERT_EQ(dm.m_pAI->CURRENT_AI_STATE(), A::Run);
  EXPECT_FLOAT_EQ(dm.m_pAI->MOVE_POSITION().x, 100.f);
  ASSERT_TRUE(FramesUntil(dm, A::Idle));
  EXPECT_GT(X(dm), 97.f);
  EXPECT_LE(X(dm), 100.f);

  stActor& mon = Make("MON_A", eTeamType::TEAM_2, X(dm) + 20);
  mon.m_pAI->ClearAI();
  const auto EdgeGap = [&] { return std::fabs(X(mon) - X(dm)) - 1.f; };
  int nAttackFrames = 0;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    if (dm.m_pAI->CURRENT_AI_STATE() != A::Attack_1) continue;
    ++nAttackFrames;
    ASSERT_LE(EdgeGap(), 2.f) << "frame " << i;
  }
  EXPECT_GT(nAttackFrames, 0);
  for (A e : Actions(dm)) EXPECT_EQ(e, A::Attack_1);

  // An attack just ended: every pass until the cool-down has passed is Idle, on the spot.
  ASSERT_TRUE(FramesUntil(dm, A::Idle, 10));
  dm.m_pAI->LAST_ATTACK_END_TIME(static_cast<float>(engine::World().Time()));
  const float fX = X(dm);
  dm.m_listState.clear();
  // Two frames short of the cool-down: for 1 s that is 50 - 2 = 48 frames, or 0.96 s. The 5 frames
  // after it reach 1.06 s, past the limit, and exactly one attack may have begun.
  Frames(static_cast<int>(CoolTime(dm) / 0.02) - 2);
  EXPECT_EQ(dm.m_listState, (std::vector<A>{A::Idle}));
  EXPECT_FLOAT_EQ(X(dm), fX);
  Frames(5);
  EXPECT_EQ(Actions(dm), (std::vector<A>{A::Attack_1}));
}

TEST_F(AIKindsTest, AMonsterWaitsForItsCoolTimeEvenWithAHeroInRange) {
  stActor& mon = Make("MON_A", eTeamType::TEAM_2, 1.5f);
  Make("CHAR_PLAIN", eTeamType::TEAM_1, 0).m_pAI->ClearAI();
  mon.m_pAI->LAST_ATTACK_END_TIME(static_cast<float>(engine::World().Time()));
  const double dCool = CoolTime(mon);
  Frames(static_cast<int>(dCool / 0.02) - 2);
  EXPECT_EQ(mon.m_listState, (std::vector<A>{A::Idle}));
  Frames(5);
  EXPECT_EQ(Actions(mon), (std::vector<A>{A::Attack_1}));
}

TEST_F(AIKindsTest, ASecondHitRewindsTheHitAnimationInsteadOfQueueing) {
  stActor& mon = Make("MON_A", eTeamType::TEAM_2, 50);
  // The first Hit goes through the queue. Six frames are 0.12 s, less than the animation's 0.4 s,
  // so the second Hit arrives while the first still plays.
  mon.m_pAI->AddNextAI(A::Hit, nullptr, {});
  Frames(6);
  ASSERT_EQ(mon.m_pAI->CURRENT_AI_STATE(), A::Hit);
  const anim::TrackEntry* pEntry = mon.m_pSkeleton->GetAnimationState()->GetCurrent(0);
  ASSERT_GT(pEntry->TrackTime(), 0.f);
  mon.m_pAI->AddNextAI(A::Hit, nullptr, {});
  // An empty queue together with a track time of 0 shows that the running animation was rewound; a
  // queued Hit would play once more afterwards.
  EXPECT_FALSE(mon.m_pAI->HasNextAI());
  EXPECT_FLOAT_EQ(mon.m_pSkeleton->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.f);
}

TEST_F(AIKindsTest, TheDragonWaitsFacingTheNearestEnemyUntilSpawnPlaysItOnceAndNeverRuns) {
  stActor& dragon = Make("MON_DRAGON", eTeamType::TEAM_2, 10);
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 5.5f);
  hero.m_pAI->ClearAI();
  Frames(100);
  EXPECT_EQ(dragon.m_listState, (std::vector<A>{A::Wait}));
  // Rotating the unit x vector gives the facing; a negative x means left.
  EXPECT_LT(dragon.m_pObject->GetTransform()->Rotation().Rotate({1, 0, 0}).x, 0.f) << "faces the hero on its left";

  dragon.m_pAI->AddNextAI(A::Spawn, nullptr, {});
  Frames(50);
  ASSERT_GE(dragon.m_listState.size(), 3u);
  EXPECT_EQ(dragon.m_listState[1], A::Spawn);
  EXPECT_EQ(dragon.m_listState[2], A::Idle);
  // The hero is beyond both normal ranges (2 and 3 from the edges): the dragon stays put.
  EXPECT_FLOAT_EQ(X(dragon), 10.f);
  EXPECT_TRUE(Actions(dragon).empty());

  // The centres are now 3.2 apart and the edges 2.2: too far for Attack_1 with range 2, near
  // enough for Attack_2 with range 3. From 5.5 the gap was 3.5, out of reach for both.
  hero.m_pObject->GetTransform()->SetPosition({6.8f, 0, 0});
  Frames(100);
  EXPECT_FLOAT_EQ(X(dragon), 10.f);
  ASSERT_FALSE(Actions(dragon).empty());
  for (A e : Actions(dragon)) EXPECT_EQ(e, A::Attack_2);
}

TEST_F(AIKindsTest, ARatAttacksTheCharacterNamedToItAndNoTargetAsWell) {
  stActor& rat = Make("MON_RAT", eTeamType::OTHER, 0);
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 30);
  hero.m_pAI->ClearAI();
  // The limit allows for one cool-down and five spare frames.
  ASSERT_TRUE(FramesUntil(rat, A::Attack_1, static_cast<int>(CoolTime(rat) / 0.02) + 5));
  EXPECT_EQ(rat.m_pHub->CURRENT_TARGET(), nullptr);

  rat.m_pAI->ThrowEventObject("RATTON_TARGET", ObjectArgs{hero.m_pCharacter});
  EXPECT_EQ(static_cast<RattonAI*>(rat.m_pAI)->TARGET_CHARACTER(), hero.m_pCharacter);
  rat.m_pAI->ThrowEventObject("OTHER_KEY", ObjectArgs{std::string("ignored")});
  EXPECT_EQ(static_cast<RattonAI*>(rat.m_pAI)->TARGET_CHARACTER(), hero.m_pCharacter);
  // These frames let an attack already under way end, so the next Attack_1 is one that starts with
  // the named target.
  Frames(2);
  ASSERT_TRUE(FramesUntil(rat, A::Attack_1, static_cast<int>(CoolTime(rat) / 0.02) + 5));
  EXPECT_EQ(rat.m_pHub->CURRENT_TARGET(), hero.m_pCharacter);
  EXPECT_FLOAT_EQ(X(rat), 0.f);
  // An argument that is no character clears the target, whereas the unknown key above left it in
  // place.
  rat.m_pAI->ThrowEventObject("RATTON_TARGET", ObjectArgs{7});
  EXPECT_EQ(static_cast<RattonAI*>(rat.m_pAI)->TARGET_CHARACTER(), nullptr);
}

TEST_F(AIKindsTest, ADisplayCharacterStaysIdleAndReturnsToIdleFromWhatIsQueued) {
  stActor& tool = Make("CHAR_TOOL", eTeamType::OTHER, 0);
  Make("MON_A", eTeamType::TEAM_2, 1).m_pAI->ClearAI();
  Frames(100);
  EXPECT_EQ(tool.m_listState, (std::vector<A>{A::Idle}));
  tool.m_pAI->AddNextAI(A::Attack_1, nullptr, {});
  Frames(5);
  EXPECT_EQ(tool.m_listState, (std::vector<A>{A::Idle, A::Attack_1, A::Idle}));
}

// A display character runs to the point it is sent to (not to a range short of it), whatever the
// state of the battle.
TEST_F(AIKindsTest, ADisplayCharacterRunsRightUpToItsPointEvenAfterTheBattleEnded) {
  stActor& tool = Make("CHAR_TOOL", eTeamType::OTHER, 0);
  Frames(2);
  m_host.m_bGameEnd = true;
  tool.m_pAI->AddNextAI(A::Run, nullptr, {5, 0, 0});
  ASSERT_TRUE(FramesUntil(tool, A::Run, 3));
  ASSERT_TRUE(FramesUntil(tool, A::Idle, 100));
  // Stopping at a range of 2 would end the run near 3. The 0.2 allowed matches one frame of
  // movement at MOVE_SPEED 10: 10 * 0.02.
  EXPECT_NEAR(X(tool), 5.f, 0.2f);
  Frames(50);
  EXPECT_EQ(tool.m_listState, (std::vector<A>{A::Idle, A::Run, A::Idle}));
}

TEST_F(AIKindsTest, ALobbyCharacterTakesNewStatesOnlyFromIdleAndGoesBackToIdleByItself) {
  // The template names no AI, so the component is added through the function; its kind is then
  // NONE.
  stActor& lobby = Make("CHAR_LOBBY", eTeamType::OTHER, 0,
                        [](engine::GameObject& o) -> BaseAI* { return o.AddComponent<LobbyAI>(); });
  EXPECT_EQ(lobby.m_pAI->AI_TYPE(), eAIType::NONE);
  Frames(2);
  lobby.m_pAI->AddNextAI(A::Run, nullptr, {50, 0, 0});
  ASSERT_TRUE(FramesUntil(lobby, A::Run, 3));
  lobby.m_pAI->AddNextAI(A::Attack_1, nullptr, {});
  EXPECT_FALSE(lobby.m_pAI->HasNextAI()) << "not from Run";
  // Its run lasts 3 s of game time, then it queues its own Idle, which is taken.
  Frames(static_cast<int>(LobbyAI::kRunSeconds / 0.02) - 5);
  // With the run at 3 s this check comes after 150 - 5 = 145 frames, or 2.9 s, so the run must
  // still be on; ten more frames carry it past 3 s.
  EXPECT_EQ(lobby.m_pAI->CURRENT_AI_STATE(), A::Run);
  ASSERT_TRUE(FramesUntil(lobby, A::Idle, 10));

  lobby.m_pAI->AddNextAI(A::Attack_1, nullptr, {});
  ASSERT_TRUE(FramesUntil(lobby, A::Attack_1, 3));
  lobby.m_pAI->AddNextAI(A::Skill, nullptr, {});
  // The queue is asked for Skill by name, because the attack may already have queued its own Idle.
  EXPECT_FALSE(lobby.m_pAI->HasNextAI(A::Skill)) << "not from Attack_1";
  Frames(3);
  EXPECT_EQ(lobby.m_listState, (std::vector<A>{A::Idle, A::Run, A::Idle, A::Attack_1, A::Idle}));

  lobby.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(2);
  EXPECT_EQ(lobby.m_pAI->CURRENT_AI_STATE(), A::Die) << "it dies like any character";
}

TEST_F(AIKindsTest, APillagerStartsWaitingFollowsItsTombSlotAndNeverDies) {
  struct stCase {
    bool m_bHasTomb;
    int64_t m_lEndTime;
    A m_eState;
  };
  // With the current time at 100, an end at 101 is still Work and an end at 100 is already Lucky,
  // so reaching the end time counts as finished. Without a tomb the end time 500 plays no part.
  for (const stCase& c :
       {stCase{false, 500, A::Wait}, {true, 101, A::Work}, {true, 100, A::Lucky}, {true, 1, A::Lucky}}) {
    EXPECT_EQ(PillagerAI::TombSlotState(c.m_bHasTomb, c.m_lEndTime, 100), c.m_eState) << c.m_lEndTime;
  }

  stActor& pillager = Make("CHAR_PILLAGER", eTeamType::OTHER, 0);
  Frames(5);
  EXPECT_EQ(pillager.m_listState, (std::vector<A>{A::Wait}));
  auto* pAI = static_cast<PillagerAI*>(pillager.m_pAI);
  // A tomb that finished while nobody looked: straight from Wait to Lucky.
  pAI->FollowTombSlot(true, 10, 100);
  Frames(1);
  EXPECT_EQ(pillager.m_listState, (std::vector<A>{A::Wait, A::Lucky}));
  pAI->FollowTombSlot(true, 10, 100);
  EXPECT_FALSE(pAI->HasNextAI()) << "already there";

  // Neither the dead state nor switching the component off and on may add an entry to the list, so
  // Lucky survives both.
  pillager.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(20);
  pAI->SetEnabled(false);
  pAI->SetEnabled(true);
  Frames(20);
  EXPECT_EQ(pillager.m_listState, (std::vector<A>{A::Wait, A::Lucky}));
  pAI->FollowTombSlot(false, 0, 100);
  Frames(2);
  EXPECT_EQ(pAI->CURRENT_AI_STATE(), A::Wait);
}

TEST_F(AIKindsTest, AfterASkillTheDragonReturnsToIdleAsAfterItsAttacks) {
  stActor& dragon = Make("MON_DRAGON_CASTER", eTeamType::TEAM_2, 10);
  // The edges are 4 apart, beyond both normal attacks (2 and 3) and within the skill's 20, so
  // Skill is the one action possible.
  Make("CHAR_PLAIN", eTeamType::TEAM_1, 5).m_pAI->ClearAI();
  dragon.m_pAI->AddNextAI(A::Spawn, nullptr, {});
  ASSERT_TRUE(FramesUntil(dragon, A::Skill, 60));
  // The skill's animation is not loaded here, so it is over at once: the dragon does not stay.
  ASSERT_TRUE(FramesUntil(dragon, A::Idle, 5));
  EXPECT_FLOAT_EQ(X(dragon), 10.f);
}

TEST_F(AIKindsTest, AMonsterThatLosesItsTargetMidRunWalksOnTowardFiftyAhead) {
  stActor& mon = Make("MON_A", eTeamType::TEAM_2, 0);
  stActor& hero = Make("CHAR_PLAIN", eTeamType::TEAM_1, 60);
  hero.m_pAI->ClearAI();
  // The monster first waits out its cool-down, so the limit allows for that. At 60 the hero is too
  // far away to be reached before it dies.
  ASSERT_TRUE(FramesUntil(mon, A::Run, static_cast<int>(CoolTime(mon) / 0.02) + 5));
  Frames(5);
  hero.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  for (int i = 0; i < 20; ++i) {
    const float fBefore = X(mon);
    Frames(1);
    ASSERT_EQ(mon.m_pAI->CURRENT_AI_STATE(), A::Run);
    EXPECT_GT(X(mon), fBefore) << "frame " << i;
    EXPECT_EQ(mon.m_pAI->MOVE_TARGET(), nullptr);
  }
}

}  // namespace

// ---- pets ----

namespace {

// Half a turn about the y axis points the +x facing towards -x.
const engine::Quaternion kLeft = engine::Quaternion::Euler(0, 180, 0);

// Right is the unturned pose, so the comparison is with the identity rotation.
bool FacesRight(const stActor& actor) {
  return actor.m_pObject->GetTransform()->LocalRotation() == engine::Quaternion::Identity();
}

}  // namespace

class PetAITest : public AIKindsTest {
 protected:
  // A side member that stands still, facing left or right.
  stActor& Member(float fX, bool bLeft = false) {
    stActor& actor = Make("CHAR_PLAIN", eTeamType::TEAM_1, fX);
    actor.m_pAI->ClearAI();
    if (bLeft) actor.m_pObject->GetTransform()->SetLocalRotation(kLeft);
    return actor;
  }
  static PetAI* Pet(const stActor& actor) { return dynamic_cast<PetAI*>(actor.m_pAI); }
  // A fresh side for the next case.
  void ClearSide() {
    // The team is emptied before the actors that were registered in it are dropped. m_listRecord
    // is left alone, so record pointers already handed to the character manager stay valid and ids
    // keep counting up.
    ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_1, true);
    m_listActor.clear();
    Frames(1);
  }
};

// Pet at 0; the anchor lies a fifth in from the rear end of the line its side's facing makes.
TEST_F(PetAITest, TheAnchorIsAFifthInFromTheRearAndSkipsTheDeadAndThePet) {
  struct stMember {
    float m_fX;
    bool m_bLeft;
    bool m_bDead;
  };
  struct stCase {
    std::vector<stMember> m_listMember;
    float m_fAnchor;
  };
  // The line from 0 to 10 is 10 long and a fifth of it is 2: facing right the rear is 0 and the
  // anchor 0 + 2 = 2, facing left the rear is 10 and the anchor 10 - 2 = 8. With one member facing
  // each way it comes out as for right. In the last row, counting the dead would stretch the line
  // from -20 to 30.
  const std::vector<stCase> listCase = {
      {{{0, false, false}, {10, false, false}}, 2.f},
      {{{0, true, false}, {10, true, false}}, 8.f},
      {{{0, false, false}, {10, true, false}}, 2.f},
      {{{0, false, false}, {10, false, false}, {-20, true, true}, {30, true, true}}, 2.f},
  };
  for (const stCase& test : listCase) {
    ClearSide();
    // The pet is placed at 100, far off the line, so counting it as a member would move the
    // anchor.
    stActor& pet = Make("PET_A", eTeamType::TEAM_1, 100);
    pet.m_pAI->ClearAI();
    for (const stMember& member : test.m_listMember) {
      stActor& actor = Member(member.m_fX, member.m_bLeft);
      if (member.m_bDead) actor.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
    }
    const std::optional<engine::Vector3> vAnchor = Pet(pet)->_GetMyTeamCenter();
    ASSERT_TRUE(vAnchor.has_value());
    EXPECT_FLOAT_EQ(vAnchor->x, test.m_fAnchor);
  }
}

TEST_F(PetAITest, APetBehindRunsUpToTheAnchorAndStandsFacingRight) {
  Member(0);
  Member(10);
  stActor& pet = Make("PET_A", eTeamType::TEAM_1, -3);
  ASSERT_TRUE(FramesUntil(pet, A::Run, 5));
  EXPECT_FLOAT_EQ(pet.m_pAI->MOVE_POSITION().x, 2.f);
  ASSERT_TRUE(FramesUntil(pet, A::Idle, 200));
  EXPECT_LT(std::fabs(X(pet) - 2.f), 0.2f);
  Frames(20);
  EXPECT_EQ(pet.m_pAI->CURRENT_AI_STATE(), A::Idle);
  EXPECT_TRUE(FacesRight(pet));
}

TEST_F(PetAITest, HalfAUnitAwayItRunsJustUnderItStaysAndTurnsWithItsSide) {
  struct stCase {
    float m_fPetX;
    bool m_bLeft;
    A m_eState;
  };
  // Both left: anchor 8; both right: anchor 2.
  for (const stCase& test :
       {stCase{2.5f, false, A::Run}, {2.49f, false, A::Idle}, {8.49f, true, A::Idle}, {7.5f, true, A::Run}}) {
    // At anchor 2 the pet at 2.5 is 0.5 away and runs, while at 2.49 it stays. At anchor 8 the pet
    // at 8.49 is 0.49 away and stays, while at 7.5 it is 0.5 away and runs.
    ClearSide();
    Member(0, test.m_bLeft);
    Member(10, test.m_bLeft);
    stActor& pet = Make("PET_A", eTeamType::TEAM_1, test.m_fPetX);
    Frames(3);
    // The history is searched instead of the current state, since a run of half a unit can be over
    // within the three frames.
    const bool bRan = std::find(pet.m_listState.begin(), pet.m_listState.end(), A::Run) != pet.m_listState.end();
    EXPECT_EQ(bRan, test.m_eState == A::Run) << test.m_fPetX;
    if (test.m_eState == A::Idle) {
      EXPECT_EQ(FacesRight(pet), !test.m_bLeft) << test.m_fPetX;
    }
  }
}

// The side's last other member dies: the pet does not run off after a line that is not there.
TEST_F(PetAITest, WithNoOtherLivingMemberThePetStopsAndFacesRight) {
  // One member alone makes a line of length 0, so the anchor is its own place, 10, and the pet
  // sets off from -3.
  stActor& member = Member(10, true);
  stActor& pet = Make("PET_A", eTeamType::TEAM_1, -3);
  ASSERT_TRUE(FramesUntil(pet, A::Run, 5));
  Frames(3);
  member.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  ASSERT_TRUE(FramesUntil(pet, A::Idle, 5));
  const float fX = X(pet);
  Frames(50);
  EXPECT_FLOAT_EQ(X(pet), fX);
  EXPECT_EQ(pet.m_pAI->CURRENT_AI_STATE(), A::Idle);
  // It ends facing right although the member faced left: with no living side there is no facing to
  // follow.
  EXPECT_TRUE(FacesRight(pet));
  EXPECT_FALSE(Pet(pet)->_GetMyTeamCenter().has_value());
}

TEST_F(PetAITest, QueuedAttacksReturnToIdleAndTheFirstStampsItsEnd) {
  Member(0);
  // Pet and member share the same place, so the anchor gives the pet no reason to run and only the
  // queued states appear.
  stActor& pet = Make("PET_A", eTeamType::TEAM_1, 0);
  Frames(2);
  pet.m_pAI->AddNextAI(A::Attack_1, nullptr, {});
  Frames(3);
  EXPECT_GT(pet.m_pAI->LAST_ATTACK_END_TIME(), 0.f);
  pet.m_pAI->AddNextAI(A::Attack_2, nullptr, {});
  Frames(3);
  EXPECT_EQ(pet.m_listState, (std::vector<A>{A::Idle, A::Attack_1, A::Idle, A::Attack_2, A::Idle}));
}

// ---- raid boss ----

class RaidAITest : public AIKindsTest {
 protected:
  stActor& Hero(float fX) {
    stActor& actor = Make("CHAR_PLAIN", eTeamType::TEAM_1, fX);
    actor.m_pAI->ClearAI();
    return actor;
  }
  static RaidAI* Raid(const stActor& actor) { return dynamic_cast<RaidAI*>(actor.m_pAI); }
  void Enter(const stActor& boss) {
    boss.m_pAI->AddNextAI(A::Spawn, nullptr, {});
    // A failed ASSERT here returns from Enter() only, not from the test that called it. On success
    // the boss is in Idle, having left the Wait it starts in.
    ASSERT_TRUE(FramesUntil(boss, A::Idle, 100));
  }
};

TEST_F(RaidAITest, ItWaitsFacingTheNearestEnemyAndSpawnsIntoIdle) {
  stActor& boss = Make("MON_RAID", eTeamType::TEAM_2, 10);
  stActor& hero = Hero(10);
  Frames(50);
  EXPECT_EQ(boss.m_listState, (std::vector<A>{A::Wait}));
  EXPECT_TRUE(FacesRight(boss)) << "0 degrees at equal x";
  hero.m_pObject->GetTransform()->SetPosition({4, 0, 0});
  Frames(2);
  EXPECT_FALSE(FacesRight(boss));
  boss.m_pAI->AddNextAI(A::Spawn, nullptr, {});
  Frames(50);
  ASSERT_GE(boss.m_listState.size(), 3u);
  EXPECT_EQ(boss.m_listState[1], A::Spawn);
  EXPECT_EQ(boss.m_listState[2], A::Idle);
}

TEST_F(RaidAITest, WithoutASkillItAttacksTwiceFirstThenOnceSecond) {
  stActor& boss = Make("MON_RAID", eTeamType::TEAM_2, 2);
  Hero(0);
  Enter(boss);
  EXPECT_EQ(Raid(boss)->ATTACK_COUNT(), 1);
  std::vector<int32_t> listCount;
  for (int i = 0; i < 2000 && Actions(boss).size() < 4; ++i) {
    Frames(1);
    if (listCount.empty() || listCount.back() != Raid(boss)->ATTACK_COUNT())
      listCount.push_back(Raid(boss)->ATTACK_COUNT());
  }
  EXPECT_EQ(Actions(boss), (std::vector<A>{A::Attack_1, A::Attack_1, A::Attack_2, A::Attack_1}));
  // Counts 1 and 2 give Attack_1, count 3 gives Attack_2, and the counter then goes back to 1, so
  // the cycle is three attacks long.
  EXPECT_EQ(listCount, (std::vector<int32_t>{1, 2, 3, 1}));
}

TEST_F(RaidAITest, AReadySkillWithAnEnemyInReachIsCastBeforeTheCoolTime) {
  stActor& boss = Make("MON_RAID_CASTER", eTeamType::TEAM_2, 10);
  Hero(0);
  Enter(boss);
  // An end time 1000 s ahead rules out a normal attack. The gap of 9 lies within the skill's range
  // of 20, so the cast has to come without waiting.
  boss.m_pAI->LAST_ATTACK_END_TIME(static_cast<float>(engine::World().Time()) + 1000.f);
  Frames(5);
  ASSERT_FALSE(Actions(boss).empty());
  EXPECT_EQ(Actions(boss).front(), A::Skill);
}

// While a moving skill plays the boss closes on the nearest enemy, or steps right with none.
TEST_F(RaidAITest, AMovingSkillFollowsTheNearestEnemyOrStepsRightWithoutOne) {
  stActor& boss = Make("MON_RAID_DASH", eTeamType::TEAM_2, 0);
  stActor& hero = Hero(-15);
  Enter(boss);
  ASSERT_TRUE(FramesUntil(boss, A::Skill, 5));
  // ATTACK is set by hand to keep the boss in Skill for the frames that follow; once it is set to
  // false below, the boss goes back to Idle.
  boss.m_pAI->ATTACK(true);
  float fX = X(boss);
  Frames(5);
  EXPECT_FLOAT_EQ(X(boss), fX) << "the hero within the skill's range";
  // At -15 the gap was 14, inside the range of 20; at -40 it is 39, so the boss has to move.
  hero.m_pObject->GetTransform()->SetPosition({-40, 0, 0});
  Frames(5);
  EXPECT_LT(X(boss), fX) << "towards the hero on its left, now beyond the range";
  hero.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  fX = X(boss);
  Frames(5);
  EXPECT_GT(X(boss), fX) << "no enemy: a step to the right each frame";
  EXPECT_EQ(boss.m_pAI->CURRENT_AI_STATE(), A::Skill);
  boss.m_pAI->ATTACK(false);
  ASSERT_TRUE(FramesUntil(boss, A::Idle, 5));
}

TEST_F(RaidAITest, ItRunsAheadWithoutEnemyUnlessTheGameEndsAndChasesOneOutOfReach) {
  stActor& boss = Make("MON_RAID", eTeamType::TEAM_2, 0);
  // Set before the boss enters, so its first Idle already sees the ended game and no run starts.
  m_host.m_bGameEnd = true;
  Enter(boss);
  Frames(20);
  EXPECT_EQ(boss.m_pAI->CURRENT_AI_STATE(), A::Idle);
  EXPECT_FLOAT_EQ(X(boss), 0.f);

  m_host.m_bGameEnd = false;
  ASSERT_TRUE(FramesUntil(boss, A::Run, 5));
  EXPECT_FLOAT_EQ(boss.m_pAI->MOVE_POSITION().x, 100.f);
  Frames(20);
  EXPECT_GT(X(boss), 0.f);

  // An enemy 20 behind: it turns, runs up, and stops once within its first attack's range.
  Hero(X(boss) - 20);
  boss.m_listState.clear();
  ASSERT_TRUE(FramesUntil(boss, A::Attack_1, 1000));
  // The last actor in the list is the hero made just above. Taking 1 off for the two radii leaves
  // the gap, which has to lie within the first attack's range of 2.
  EXPECT_LE(std::fabs(X(boss) - X(*m_listActor.back())) - 1.f, 2.f);
  EXPECT_NE(std::find(boss.m_listState.begin(), boss.m_listState.end(), A::Run), boss.m_listState.end());
}

TEST_F(RaidAITest, ADeadBossFadesAfterASecondStaysInvisibleAndReturnsAtFullAlpha) {
  stActor& boss = Make("MON_RAID", eTeamType::TEAM_2, 50);
  Frames(1);
  boss.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(1);
  ASSERT_EQ(boss.m_pAI->CURRENT_AI_STATE(), A::Die);
  // The frame counts put the alpha checks 0.98 s, 1.78 s and 2.58 s after the death: before,
  // during and after the fade.
  Frames(48);
  EXPECT_FLOAT_EQ(boss.m_pSkeleton->Alpha(), 1.f);
  Frames(40);
  EXPECT_GT(boss.m_pSkeleton->Alpha(), 0.f);
  EXPECT_LT(boss.m_pSkeleton->Alpha(), 0.7f);
  Frames(40);
  EXPECT_FLOAT_EQ(boss.m_pSkeleton->Alpha(), 0.f);
  Frames(200);
  EXPECT_FLOAT_EQ(boss.m_pSkeleton->Alpha(), 0.f);
  boss.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);
  Frames(1);
  EXPECT_FLOAT_EQ(boss.m_pSkeleton->Alpha(), 1.f);
}
