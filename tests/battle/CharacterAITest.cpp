/*
 * Drives a real BaseAI, wired to a hub, a skeleton and a character built from small JSON tables,
 * and checks its state queue, animations, events, movement and targeting. Make wires an actor in a
 * fixed order, a test then queues states, and Frames ticks the engine world so that the AI applies
 * them one per frame. The outcome is read back from the hub's recorded events, the skeleton's
 * current animation and the transform. Actors of one test share the world, the host flags and the
 * skeleton data, so a tick moves them all forward together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseAI.h"
#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/VornaGlobal.h"
#include "data/DataFixture.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"

namespace {

// The monsters have no NORMAL_ATTACK on purpose: the range test relies on MON_A reporting a range
// of 0. They differ in CHARACTER_TYPE alone, which is what picks the death emitter.
constexpr const char* kCharacterAITemplates = R"({
  "HERO":{"CHAR_HERO":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NORMAL_ATTACK":["SK_ATTACK","SK_ATTACK_2"],
                       "SKILL":["SK_AREA"]}},
  "MONSTER":{"MON_A":{"SHEET":"SHEET_MON","CHARACTER_TYPE":100},
             "MON_ELITE":{"SHEET":"SHEET_MON","CHARACTER_TYPE":200},
             "MON_SUPER":{"SHEET":"SHEET_MON","CHARACTER_TYPE":300},
             "MON_BOSS":{"SHEET":"SHEET_MON","CHARACTER_TYPE":400},
             "MON_MIMIC":{"SHEET":"SHEET_MON","CHARACTER_TYPE":500},
             "MON_BONE":{"SHEET":"SHEET_MON","CHARACTER_TYPE":600},
             "MON_COIN":{"SHEET":"SHEET_MON","CHARACTER_TYPE":700}}
})";
// Expected numbers come straight from here: ATTACK_SPEED 1.3 shows up as the attack's time scale,
// and MOVE_SPEED 4 gives a step of 0.2 in a 0.05 s frame. Changing a stat means changing those
// checks too.
constexpr const char* kCharacterAISheets = R"({
  "SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"ATTACK_SPEED","STAT":1.3},
                {"STAT_NAME":"MOVE_SPEED","STAT":4}],
  "SHEET_MON":[{"STAT_NAME":"HP","STAT":100},{"STAT_NAME":"MOVE_SPEED","STAT":2}]
})";
// The ranges 2, 3 and 6 are spaced so that each skill reaches a different set of enemies. SK_ODD
// has the reach of SK_AREA but a TARGET_TYPE that the search answers with no target.
constexpr const char* kCharacterAISkills = R"({"SKILL_DATA":{
  "SK_ATTACK":{"RANGE":2},
  "SK_ATTACK_2":{"RANGE":3},
  "SK_AREA":{"TYPE":0,"RANGE":6,"COOLTIME":10,"TARGET_TYPE":1},
  "SK_ODD":{"RANGE":6,"TARGET_TYPE":7}}})";
// Durations and event times decide how many frames the tests tick. Hero_Attack carries a
// lower-case "combo" and a "Sound" event that must not reach the hub, and there is deliberately no
// "Dance" animation, so that state has nothing to play.
constexpr const char* kCharacterAISkeleton = R"({"animations":[
  {"name":"Idle","duration":1},{"name":"Run","duration":0.5},{"name":"Wait","duration":1},
  {"name":"Die","duration":0.6},{"name":"Hit","duration":0.2},
  {"name":"Attack_1","duration":0.4,"events":[{"name":"Combo","time":0.1}]},
  {"name":"Hero_Attack","duration":0.4,"events":[{"name":"Combo","time":0.1},{"name":"combo","time":0.15},
                                                 {"name":"Hit_Effect_2","time":0.2},{"name":"Sound","time":0.25}]},
  {"name":"Hero_Area","duration":0.6,"events":[{"name":"Combo_begin","time":0.1},{"name":"Combo_end","time":0.5}]}],
  "skins":["default"]})";

// Records what the AI tells its hub, then lets the hub handle it.
class RecordingHub : public Observer_Component {
 public:
  // The entry is stored before the base class runs, so the list keeps the order of throwing even
  // if handling one event throws another.
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override {
    m_listEvent.push_back(std::string(strKey) + " " + std::to_string(nValue));
    Observer_Component::ThrowEventInt(strKey, nValue);
  }
  // Only the first argument is logged, by its template key. An empty argument list and a null
  // target both read "null", so the log can't tell them apart.
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override {
    const GameCharacter* pTarget = args.empty() ? nullptr : AnyPointer<GameCharacter>(args.front());
    m_listEvent.push_back(std::string(strKey) + " " + (pTarget ? pTarget->CHARACTER_TEMPLATE()->KEY() : "null"));
    Observer_Component::ThrowEventObject(strKey, args);
  }
  std::vector<std::string> m_listEvent;
};

// The arena and stage flags are separate so that a test can end one mode and show that a character
// of the other mode takes no notice.
class CharacterAIFakeHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return m_bEco; }
  bool IsGameEnd(bool bArena) const override { return bArena ? m_bArenaEnd : m_bStageEnd; }
  bool m_bEco = false;
  bool m_bArenaEnd = false;
  bool m_bStageEnd = false;
};

// Plain pointers into objects that the engine world and CharacterManager hold. The struct owns
// nothing, so it can be returned and copied by value.
struct stCharacterAIActor {
  engine::GameObject* m_pObject = nullptr;
  RecordingHub* m_pHub = nullptr;
  BaseAI* m_pAI = nullptr;
  anim::SkeletonComponent* m_pSkeleton = nullptr;
  GameCharacter* m_pCharacter = nullptr;
};

class CharacterAITest : public DataFixture {
 protected:
  // Tables go in before a test calls Make, since AddCharacter looks its template up by key. The
  // fixed seed makes values drawn through VornaGlobal repeat from run to run, and m_host is
  // registered by address because the fixture outlives the test body.
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kCharacterAITemplates},
                {"STAT_SHEET", kCharacterAISheets},
                {"SKILL_DATA", kCharacterAISkills}});
    m_pSkeletonData = anim::SkeletonData::Parse(kCharacterAISkeleton);
    battle_host::Register(&m_host);
    VornaGlobal::SeedRandom(7);
  }

  // Builds a complete actor at x = fX with a collision radius of 0.5, the figure behind the edge
  // distances in the movement and range tests. The hub gets its character first, the AI is then
  // given hub, skeleton and character, and InitData comes last because it works on all three.
  stCharacterAIActor Make(const char* pKey, eTeamType eTeam, float fX, bool bUiSkeleton = false,
                          bool bWithData = true) {
    stCharacterAIActor actor;
    actor.m_pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, pKey, eTeam, 1.0);
    actor.m_pCharacter->InitSkills();
    actor.m_pObject = engine::GameObject::Create(pKey);
    actor.m_pObject->GetTransform()->SetPosition({fX, 0, 0});
    actor.m_pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    actor.m_pHub = actor.m_pObject->AddComponent<RecordingHub>();
    actor.m_pHub->SetCharacter(actor.m_pCharacter);
    if (bUiSkeleton) {
      actor.m_pSkeleton = actor.m_pObject->AddComponent<anim::SkeletonGraphic>();
    } else {
      actor.m_pSkeleton = actor.m_pObject->AddComponent<anim::SkeletonAnimation>();
    }
    // Without data the skeleton has no animation state, which is how the retry test makes InitData
    // fail the first time.
    if (bWithData) actor.m_pSkeleton->SetSkeletonData(m_pSkeletonData);
    actor.m_pAI = actor.m_pObject->AddComponent<BaseAI>(eAIType::DEATH_KNIGHT_AI);
    actor.m_pAI->OBSERVER_COMPONENT(actor.m_pHub);
    // The AI takes the two skeleton kinds through different setters and treats them differently: a
    // world skeleton doesn't restart an animation it already holds, a UI skeleton does.
    if (bUiSkeleton) {
      actor.m_pAI->SKELETON_GRAPHIC(static_cast<anim::SkeletonGraphic*>(actor.m_pSkeleton));
    } else {
      actor.m_pAI->SKELETON_DATA(static_cast<anim::SkeletonAnimation*>(actor.m_pSkeleton));
    }
    actor.m_pAI->SELF_CHARACTER(actor.m_pCharacter);
    actor.m_pAI->InitData();
    return actor;
  }

  // Registers which animation a skill plays. A test that skips this call gets the fallback, where
  // the attack plays the animation named after its state and throws no start or end event.
  static void AddClientData(const char* pKey, const char* pAnimation) {
    SkillClientData clientData;
    clientData.KEY(pKey);
    clientData.ANIMATION_NAME(pAnimation);
    SkillManager::Instance()->AddClientData(std::move(clientData));
  }

  // At the default 0.02 s, 50 frames make one second. The AI applies one queue entry per frame, so
  // nCount also limits how many queued states can take effect.
  static void Frames(int nCount, double dSeconds = 0.02) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(dSeconds);
  }

  // Reads track 0 and returns an empty string when nothing plays there. The animation state is
  // dereferenced unchecked, so skeleton data must be set before this is called.
  static std::string Playing(const stCharacterAIActor& actor) {
    const anim::TrackEntry* pEntry = actor.m_pSkeleton->GetAnimationState()->GetCurrent(0);
    return pEntry ? pEntry->AnimationName() : "";
  }

  // Counts whole-string matches, so the number belongs in strEvent: "COMBO 0" doesn't match
  // "COMBO_BEGIN 0".
  static size_t Count(const stCharacterAIActor& actor, const std::string& strEvent) {
    const auto& list = actor.m_pHub->m_listEvent;
    return static_cast<size_t>(std::count(list.begin(), list.end(), strEvent));
  }

  // Rotates the right-hand axis and looks only at the sign of x, which reduces the rotation to two
  // facings: 0 for right, 180 for left.
  static float Yaw(const stCharacterAIActor& actor) {
    const engine::Vector3 vRight = actor.m_pObject->GetTransform()->Rotation().Rotate({1, 0, 0});
    return vRight.x >= 0 ? 0.f : 180.f;
  }

  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  CharacterAIFakeHost m_host;
};

TEST_F(CharacterAITest, QueueAppliesOneEntryPerPassInOrderAndSendsTheTargetEachTime) {
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  stCharacterAIActor mon = Make("MON_A", eTeamType::TEAM_2, 8);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Idle);
  EXPECT_EQ(Playing(hero), "Idle");
  // Make already runs InitData, so the list is emptied here to leave only the events of the
  // entries queued below.
  hero.m_pHub->m_listEvent.clear();

  // Two entries, two frames: after the first frame Run is current and Wait is still queued. The
  // first has no target and keeps its position, the second has one and loses it.
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {10, 0, 0});
  hero.m_pAI->AddNextAI(eAIStateType::Wait, mon.m_pCharacter, {3, 0, 0});
  Frames(1);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Run);
  EXPECT_EQ(hero.m_pAI->MOVE_POSITION(), (engine::Vector3{10, 0, 0}));
  EXPECT_TRUE(hero.m_pAI->HasNextAI(eAIStateType::Wait));
  Frames(1);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Wait);
  EXPECT_EQ(hero.m_pAI->MOVE_POSITION(), (engine::Vector3{}));  // a target clears the position
  EXPECT_EQ(hero.m_pHub->m_listEvent, (std::vector<std::string>{"SET_TARGET null", "SET_TARGET MON_A"}));
  EXPECT_EQ(hero.m_pHub->CURRENT_TARGET(), mon.m_pCharacter);
  EXPECT_FALSE(hero.m_pAI->HasNextAI());

  // None and values outside the table set target, position and skill index only.
  for (int nState : {0, 13, -4}) {
    // The state number doubles as the x coordinate, so the position check proves that this very
    // entry was taken although the state stayed at Wait.
    hero.m_pAI->AddNextAI(static_cast<eAIStateType>(nState), nullptr, {static_cast<float>(nState), 1, 0});
    Frames(1);
    EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Wait) << nState;
    EXPECT_EQ(hero.m_pAI->MOVE_POSITION(), (engine::Vector3{static_cast<float>(nState), 1, 0})) << nState;
  }
  EXPECT_EQ(Playing(hero), "Wait");

  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  hero.m_pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  // Clearing by state removes every matching entry, not just the first: both Runs go and the Idle
  // between them stays.
  hero.m_pAI->ClearAI(eAIStateType::Run);
  EXPECT_TRUE(hero.m_pAI->HasNextAI(eAIStateType::Idle));
  EXPECT_FALSE(hero.m_pAI->HasNextAI(eAIStateType::Run));
}

TEST_F(CharacterAITest, DeathWhileQueuedEntersDieInThatPassDropsTheRestAndEndsAfterTheFade) {
  stCharacterAIActor mon = Make("MON_A", eTeamType::TEAM_2, 4);
  auto* pEffects = engine::GameObject::Create("DieEffects")->AddComponent<CharacterDieEffectSet>();
  // The effect set is static on Observer_Component and shared by all hubs, so it has to be in
  // place before the character dies.
  Observer_Component::DIE_EFFECT_SET(pEffects);
  // The fractional amount 3.9 comes out as 4 in the started effect, which shows that it isn't cut
  // down to 3.
  const stCharacterEventDrop drop{"Pf_Event_Candy", 3.9};
  mon.m_pHub->EVENT_DROP(&drop);
  int nStateChanges = 0;
  mon.m_pCharacter->StateChangeAction.Add([&nStateChanges](BaseCharacter*, eBaseObjectState) { ++nStateChanges; });
  mon.m_pHub->m_listEvent.clear();

  // These two are still waiting when the character dies. Applied in turn they would add SET_TARGET
  // events of their own, so the single one expected below shows they were dropped.
  mon.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  mon.m_pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  mon.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  EXPECT_EQ(nStateChanges, 1);
  EXPECT_EQ(mon.m_pHub->OBJECT_STATE(), eBaseObjectState::STATE_DIE);
  EXPECT_EQ(mon.m_pAI->OBJECT_STATE(), eBaseObjectState::STATE_DIE);  // the AI shares the hub's state
  Frames(1);
  EXPECT_EQ(mon.m_pAI->CURRENT_AI_STATE(), eAIStateType::Die);
  EXPECT_FALSE(mon.m_pAI->HasNextAI());
  EXPECT_EQ(mon.m_pHub->m_listEvent, std::vector<std::string>{"SET_TARGET null"});
  EXPECT_EQ(Playing(mon), "Die");
  EXPECT_EQ(pEffects->STARTED(), (std::vector<std::string>{"Coin_1", "Event:Pf_Event_Candy:4"}));
  EXPECT_EQ(pEffects->POSITIONS().front(), (engine::Vector3{4, 0, 0}));

  // With the frame above this makes 75 frames of 0.02 s, or 1.5 s, and the body is still fully
  // opaque. The next 30 frames take 0.6 s into the fade, and 50 more leave a full second for it to
  // finish.
  Frames(74);  // 1.5 s of waiting
  EXPECT_FLOAT_EQ(mon.m_pSkeleton->Alpha(), 1.f);
  Frames(30);
  EXPECT_LT(mon.m_pSkeleton->Alpha(), 0.7f);
  EXPECT_FALSE(mon.m_pAI->END());
  Frames(50);
  EXPECT_TRUE(mon.m_pAI->END());
  EXPECT_FLOAT_EQ(mon.m_pSkeleton->Alpha(), 0.f);
  // The emitter is counted again after about 3 s in Die, since a state that ran its entry step
  // each frame would have started it over and over.
  EXPECT_EQ(std::count(pEffects->STARTED().begin(), pEffects->STARTED().end(), "Coin_1"), 1);
}

TEST_F(CharacterAITest, DeathEmittersFollowTheCharacterTypeAndNoneRunInEcoMode) {
  struct stCase {
    const char* m_pKey;
    const char* m_pEmitter;
  };
  // A null emitter means that nothing may start. Types 200 and 300 share Coin_2, while MON_MIMIC
  // and the hero have no emitter at all.
  const stCase arrCase[] = {{"MON_A", "Coin_1"},    {"MON_ELITE", "Coin_2"},   {"MON_SUPER", "Coin_2"},
                            {"MON_BOSS", "Coin_3"}, {"MON_BONE", "BoneMimic"}, {"MON_COIN", "CoinMimic"},
                            {"MON_MIMIC", nullptr}, {"CHAR_HERO", nullptr}};
  for (bool bEco : {false, true}) {
    m_host.m_bEco = bEco;
    for (const stCase& c : arrCase) {
      // A fresh set for each case keeps the exact list comparison valid. Actors from earlier cases
      // stay in the world and tick along, so it would also catch one of them starting its emitter
      // again.
      auto* pEffects = engine::GameObject::Create("DieEffects")->AddComponent<CharacterDieEffectSet>();
      Observer_Component::DIE_EFFECT_SET(pEffects);
      stCharacterAIActor actor = Make(c.m_pKey, eTeamType::TEAM_2, 1);
      actor.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
      Frames(1);
      const std::vector<std::string> listExpected =
          (c.m_pEmitter && !bEco) ? std::vector<std::string>{c.m_pEmitter} : std::vector<std::string>{};
      EXPECT_EQ(pEffects->STARTED(), listExpected) << c.m_pKey << " eco " << bEco;
    }
  }
}

TEST_F(CharacterAITest, SkillAnimationBridgesEventsAndMarksTheAttack) {
  AddClientData("SK_ATTACK", "Hero_Attack");
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 5);
  stCharacterAIActor mon = Make("MON_A", eTeamType::TEAM_2, 1);  // on the left
  hero.m_pHub->m_listEvent.clear();

  // Hero at 5 and monster at 1 put the target on the left, hence the yaw of 180 once the attack
  // has started.
  hero.m_pAI->AddNextAI(eAIStateType::Attack_1, mon.m_pCharacter, {});
  Frames(1);
  EXPECT_EQ(Playing(hero), "Hero_Attack");
  EXPECT_TRUE(hero.m_pAI->ATTACK());
  EXPECT_EQ(Yaw(hero), 180.f);
  EXPECT_FLOAT_EQ(hero.m_pSkeleton->GetAnimationState()->TimeScale(), static_cast<float>(1.3));
  EXPECT_EQ(hero.m_pHub->m_listEvent,
            (std::vector<std::string>{"SET_TARGET MON_A", "SELECT_SKILL 0", "SKILL_START 0"}));
  // 25 frames are 0.5 s, and at time scale 1.3 they play 0.65 s of animation, well past its 0.4 s.
  // The log then holds "Combo" and "Hit_Effect_2" but neither the lower-case "combo" nor "Sound".
  Frames(25);
  EXPECT_FALSE(hero.m_pAI->ATTACK());
  EXPECT_EQ(hero.m_pHub->m_listEvent, (std::vector<std::string>{"SET_TARGET MON_A", "SELECT_SKILL 0", "SKILL_START 0",
                                                                "COMBO 0", "HIT_EFFECT_2 0", "SKILL_END 0"}));

  // The world skeleton does not restart the animation it already holds.
  hero.m_pAI->AddNextAI(eAIStateType::Attack_1, mon.m_pCharacter, {});
  Frames(2);
  EXPECT_EQ(Count(hero, "SKILL_START 0"), 1u);
  EXPECT_FALSE(hero.m_pAI->ATTACK());
  // A state in between restarts it.
  hero.m_pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  // The Idle entry takes the first of the two frames below and the attack the second, so ticking
  // only one frame would miss the restart.
  hero.m_pAI->AddNextAI(eAIStateType::Attack_1, mon.m_pCharacter, {});
  Frames(2);
  EXPECT_EQ(Count(hero, "SKILL_START 0"), 2u);
  EXPECT_TRUE(hero.m_pAI->ATTACK());
}

TEST_F(CharacterAITest, AreaSkillThrowsComboBeginAndEndAndUiSkeletonAlwaysRestarts) {
  AddClientData("SK_AREA", "Hero_Area");
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0, true);
  stCharacterAIActor mon = Make("MON_A", eTeamType::TEAM_2, 3);
  hero.m_pHub->m_listEvent.clear();
  // The first active skill is reported as SELECT_SKILL 1000, while normal attacks count from 0.
  // That offset lets one integer event carry both kinds.
  hero.m_pAI->AddNextSkill(&hero.m_pCharacter->LIST_ACTIVE_SKILL()[0], mon.m_pCharacter, {});
  Frames(1);
  EXPECT_EQ(Playing(hero), "Hero_Area");
  EXPECT_EQ(Yaw(hero), 0.f);
  // The second request arrives after one frame, before Combo_begin at 0.1 s. The first run
  // therefore leaves only its start event, and the combo pair and SKILL_END appear once, from the
  // second run.
  hero.m_pAI->AddNextSkill(&hero.m_pCharacter->LIST_ACTIVE_SKILL()[0], mon.m_pCharacter, {});
  Frames(40);
  EXPECT_EQ(
      hero.m_pHub->m_listEvent,
      (std::vector<std::string>{"SET_TARGET MON_A", "SELECT_SKILL 1000", "SKILL_START 0", "SET_TARGET MON_A",
                                "SELECT_SKILL 1000", "SKILL_START 0", "COMBO_BEGIN 0", "COMBO_END 0", "SKILL_END 0"}));
}

TEST_F(CharacterAITest, AnimationChoiceFallsBackToTheStateNameAndKeepsThePreviousForUnknownNames) {
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  hero.m_pHub->m_listEvent.clear();
  // Client data not loaded: the state's own animation, no start or end events.
  hero.m_pAI->AddNextAI(eAIStateType::Attack_1, nullptr, {});
  // 0.6 s is longer than Attack_1's 0.4 s, so a SKILL_END would have shown up by now if one were
  // thrown.
  Frames(30);
  EXPECT_EQ(Playing(hero), "Attack_1");
  EXPECT_EQ(Count(hero, "SKILL_START 0") + Count(hero, "SKILL_END 0"), 0u);
  EXPECT_EQ(Count(hero, "COMBO 0"), 1u);
  // No "Dance" animation: Attack_1 keeps playing.
  hero.m_pAI->AddNextAI(eAIStateType::Dance, nullptr, {});
  Frames(1);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Dance);
  EXPECT_EQ(Playing(hero), "Attack_1");

  // Run plays at exactly 1, whereas Idle gets a scale between 0.9 and 1.1. Several rounds are made
  // because one draw could fall inside the range by luck.
  for (int i = 0; i < 5; ++i) {
    hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
    hero.m_pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
    Frames(1);
    EXPECT_FLOAT_EQ(hero.m_pSkeleton->GetAnimationState()->TimeScale(), 1.f);
    Frames(1);
    const float fSpeed = hero.m_pSkeleton->GetAnimationState()->TimeScale();
    EXPECT_GE(fSpeed, 0.9f);
    EXPECT_LE(fSpeed, 1.1f);
  }

  // Hit lasts 0.2 s. The flag is set after the first frame and must be gone after twelve, or 0.24
  // s.
  hero.m_pAI->AddNextAI(eAIStateType::Hit, nullptr, {});
  Frames(1);
  EXPECT_TRUE(hero.m_pAI->HIT());
  Frames(11);
  EXPECT_FALSE(hero.m_pAI->HIT());
}

TEST_F(CharacterAITest, ClearAiLeavesTheStateAtNoneUntilTheNextEntry) {
  AddClientData("SK_ATTACK", "Hero_Attack");
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  hero.m_pAI->AddNextAI(eAIStateType::Attack_1, nullptr, {});
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  Frames(1);
  ASSERT_TRUE(hero.m_pAI->ATTACK());
  // Without an argument ClearAI empties the queue, drops the attack flag and sets the state to
  // None. It doesn't touch the skeleton, so Hero_Attack stays on the track until another entry
  // plays something.
  hero.m_pAI->ClearAI();
  EXPECT_FALSE(hero.m_pAI->ATTACK());
  EXPECT_FALSE(hero.m_pAI->HasNextAI());
  Frames(5);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::None);
  EXPECT_EQ(Playing(hero), "Hero_Attack");
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  Frames(1);
  EXPECT_EQ(Playing(hero), "Run");
}

TEST_F(CharacterAITest, InitDataWithoutAnimationStateLogsAndRetriesAndCallbacksAreNeverHeldTwice) {
  // The last argument withholds the skeleton data, so the InitData call inside Make finds no
  // animation state and logs the character's key.
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0, false, false);
  EXPECT_TRUE(LoggedContaining("Error - CHAR_HERO"));
  Frames(2, 0.03);
  // Data arrives after 0.06 s, yet nothing plays at once: the AI has to look again by itself,
  // which it does between 0.06 s and 0.12 s.
  hero.m_pSkeleton->SetSkeletonData(m_pSkeletonData);
  EXPECT_EQ(Playing(hero), "");
  Frames(2, 0.03);  // 0.12 s of real time: the retry finds the state
  EXPECT_EQ(Playing(hero), "Idle");

  // Two more calls on top of the successful retry. Each signal must still have one listener,
  // because a second one would throw every skill event twice.
  hero.m_pAI->InitData();
  hero.m_pAI->InitData();
  anim::AnimationState* pState = hero.m_pSkeleton->GetAnimationState();
  EXPECT_EQ(pState->Start.Count(), 1u);
  EXPECT_EQ(pState->Complete.Count(), 1u);
  EXPECT_EQ(pState->Event.Count(), 1u);
}

TEST_F(CharacterAITest, DisablingResetsTheFieldsAndEnablingStartsAFreshMachine) {
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  // The fields are first moved away from their reset values, otherwise the checks after
  // SetActive(false) would pass even if nothing had been reset. DIE_PROCESS goes to false because
  // its reset value is true.
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  hero.m_pAI->AddNextAI(eAIStateType::Idle, nullptr, {});
  hero.m_pAI->LAST_ATTACK_END_TIME(4);
  hero.m_pAI->END(true);
  hero.m_pAI->DIE_PROCESS(false);
  hero.m_pObject->SetActive(false);
  EXPECT_FALSE(hero.m_pAI->HasNextAI());
  EXPECT_FALSE(hero.m_pAI->END());
  EXPECT_TRUE(hero.m_pAI->DIE_PROCESS());
  EXPECT_FLOAT_EQ(hero.m_pAI->LAST_ATTACK_END_TIME(), 0.f);
  hero.m_pObject->SetActive(true);
  hero.m_pAI->AddNextAI(eAIStateType::Run, nullptr, {});
  Frames(1);
  EXPECT_EQ(hero.m_pAI->CURRENT_AI_STATE(), eAIStateType::Run);
}

TEST_F(CharacterAITest, MovementStepsBySpeedAndFacesTheGoal) {
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  stCharacterAIActor mon = Make("MON_A", eTeamType::TEAM_2, 10);
  Frames(3, 0.05);  // smoothed frame time 0.05
  // Moving to a position returns the new position, not the goal, and ignores the goal's y of 7.
  const engine::Vector3 vNew = hero.m_pAI->Move(engine::Vector3{-10, 7, 0});
  EXPECT_NEAR(vNew.x, -0.2f, 1e-4);  // MOVE_SPEED 4 × 0.05
  EXPECT_EQ(vNew.y, 0.f);
  EXPECT_EQ(Yaw(hero), 180.f);

  // An uncapped step would be 4 × 0.5 = 2. With the cap it is 4 × 0.1 = 0.4, the distance checked
  // below.
  Frames(3, 0.5);  // long frames: the step is capped at 0.1 s
  hero.m_pObject->GetTransform()->SetPosition({0, 0, 0});
  // Given a character, Move returns the goal instead of the new position. The monster at 10 less
  // its radius 0.5 plus the hero's 0.5 gives 10.
  const engine::Vector3 vGoal = hero.m_pAI->Move(mon.m_pCharacter);
  EXPECT_FLOAT_EQ(vGoal.x, 10.f - 0.5f + 0.5f);  // the target's edge less the own
  EXPECT_NEAR(hero.m_pObject->GetTransform()->Position().x, 0.4f, 1e-4);
  EXPECT_EQ(Yaw(hero), 0.f);
  EXPECT_EQ(hero.m_pAI->MOVE_TARGET(), mon.m_pCharacter);

  // A destroyed target and no move position: 50 to the right, again and again.
  mon.m_pCharacter->DESTROY_CHARACTER(true);
  hero.m_pAI->Move(engine::Vector3{0, 0, 0});
  // Read after the call above, which may itself shift the hero, so that the 50 is measured from
  // where the next move begins.
  const float fBefore = hero.m_pObject->GetTransform()->Position().x;
  EXPECT_FLOAT_EQ(hero.m_pAI->Move(mon.m_pCharacter).x, fBefore + 50);
  EXPECT_EQ(hero.m_pAI->MOVE_TARGET(), nullptr);
  EXPECT_GT(hero.m_pObject->GetTransform()->Position().x, fBefore);
}

TEST_F(CharacterAITest, RangeDistanceTargetAndEndOfGame) {
  stCharacterAIActor hero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  stCharacterAIActor nearMon = Make("MON_A", eTeamType::TEAM_2, 3);
  stCharacterAIActor farMon = Make("MON_BOSS", eTeamType::TEAM_2, 6.2f);
  // It stands closer than both monsters, so a search that ignored teams would return it first.
  Make("CHAR_HERO", eTeamType::TEAM_1, 1);  // an ally is never a target

  EXPECT_FLOAT_EQ(hero.m_pAI->_GetRange(true, 1), 3.f);
  // An index past the two normal attacks gives 0 rather than reading beyond the list.
  EXPECT_FLOAT_EQ(hero.m_pAI->_GetRange(true, 5), 0.f);
  EXPECT_FLOAT_EQ(hero.m_pAI->_GetRange(false, 0), 6.f);         // the available active skill
  hero.m_pCharacter->LIST_ACTIVE_SKILL()[0].m_dLastUseTime = 0;  // on cool-down
  // With the active skill unavailable, the same call falls back to the normal attack at index 0,
  // whose range is 2.
  EXPECT_FLOAT_EQ(hero.m_pAI->_GetRange(false, 0), 2.f);

  // Facing edges: 3 - 0.5 - 0.5 = 2.
  EXPECT_TRUE(hero.m_pAI->_DistanceCheck(nearMon.m_pCharacter, true, 0));
  // 3.01 less both radii is 2.01, just over the range of 2, while exactly 2 still passed.
  nearMon.m_pObject->GetTransform()->SetPosition({3.01f, 0, 0});
  EXPECT_FALSE(hero.m_pAI->_DistanceCheck(nearMon.m_pCharacter, true, 0));
  EXPECT_FALSE(hero.m_pAI->_DistanceCheck(nullptr, true, 0));
  nearMon.m_pObject->GetTransform()->SetPosition({0, 0, 0});
  // Same x measures 0: passes even with no attack (range 0).
  EXPECT_FLOAT_EQ(nearMon.m_pAI->_GetRange(true, 0), 0.f);
  EXPECT_TRUE(nearMon.m_pAI->_DistanceCheck(hero.m_pCharacter, true, 0));
  nearMon.m_pObject->GetTransform()->SetPosition({3, 0, 0});

  const SkillManager* pSkills = SkillManager::Instance();
  // The search measures to the enemy's edge: radius 2 + 0.5 just reaches the near one's edge
  // (3 - 0.5), a step further it does not; 6 + 0.5 reaches both.
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_ATTACK")), nearMon.m_pCharacter);
  nearMon.m_pObject->GetTransform()->SetPosition({3.01f, 0, 0});
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_ATTACK")), nullptr);
  nearMon.m_pObject->GetTransform()->SetPosition({3, 0, 0});
  // Reach 3 + 0.5 = 3.5 covers the near edge at 2.5 but not the far one at 6.2 - 0.5 = 5.7, so
  // only one candidate is left.
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_ATTACK_2")), nearMon.m_pCharacter);
  // Both are within 6.5 here and the far one is returned, so this target type doesn't simply take
  // the nearest. Once the far one is dead, the near one is chosen instead.
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_AREA")), farMon.m_pCharacter);
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_ODD")), nullptr);
  EXPECT_EQ(hero.m_pAI->_GetTarget(nullptr, pSkills->GetSkillData("SK_AREA")), nullptr);
  farMon.m_pCharacter->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  EXPECT_EQ(hero.m_pAI->_GetTarget(hero.m_pCharacter, pSkills->GetSkillData("SK_AREA")), nearMon.m_pCharacter);

  m_host.m_bArenaEnd = true;
  EXPECT_FALSE(hero.m_pAI->IsEndGame());
  // The team decides which flag counts: an ARENA_ENEMY asks for the arena's end, a TEAM_1
  // character for the stage's. Each flag is set alone to show that neither leaks into the other.
  stCharacterAIActor arena = Make("CHAR_HERO", eTeamType::ARENA_ENEMY, 0);
  EXPECT_TRUE(arena.m_pAI->IsEndGame());
  m_host.m_bArenaEnd = false;
  m_host.m_bStageEnd = true;
  EXPECT_TRUE(hero.m_pAI->IsEndGame());
  EXPECT_FALSE(arena.m_pAI->IsEndGame());
}

}  // namespace
