/*
 * Follows skill casts from SkillManager to the hits they cause. RunSkill spawns an object that
 * acts at once, while RunSkillBegin spawns one that is held until RunSkillEnd releases it; engine
 * steps then move the objects, let them hit and return them to the pool. Characters built by Make
 * carry a HitHub, which writes the HIT events they receive into a list shared by the whole
 * program. That list has to be emptied before each test, which the fixture's SetUp does. Tests
 * place casters and targets, add client data where boxes, flight or effects need it, and compare
 * recorded hits, positions and the caster's list of live objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseSkill.h"
#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/MeleeSkill.h"
#include "battle/Observer_Component.h"
#include "battle/RangeSkill.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "platform/render/Renderers.h"

namespace {

constexpr const char* kSkillCastTemplates = R"({
  "HERO":{"HERO":{"SHEET":"S","CHARACTER_TYPE":2},"DARK":{"SHEET":"S","CHARACTER_TYPE":1}},
  "PET":{"PET":{"SHEET":"S","CHARACTER_TYPE":50}},
  "MONSTER":{"MON":{"SHEET":"S","CHARACTER_TYPE":100}}
})";
constexpr const char* kSkillCastSheets = R"({"S":[{"STAT_NAME":"HP","STAT":1000}]})";
// TARGET_TYPE 0 searches for the nearest enemy and 1 for the rear one. ARROW, CURVE and FX differ
// from NEAR in key alone, so tests can attach separate client data to them.
constexpr const char* kSkillCastSkills = R"({"SKILL_DATA":{
  "NEAR":{"RANGE":3,"TARGET_TYPE":0},"REAR":{"RANGE":3,"TARGET_TYPE":1},
  "ARROW":{"RANGE":3},"CURVE":{"RANGE":3},"FX":{"RANGE":3}}})";
// In these rows SKILL_TYPE 2 makes a missile. RANGE_TYPE 0 hits the target itself, 1 uses a box in
// front of the caster, or a flight of RANGE_LENGTH for a missile, and 2 acts around the target.
constexpr const char* kSkillCastSkillTemplates = R"({"SKILL_TEMPLATE":{
  "T_HIT":{"SKILL_TYPE":1,"RANGE_TYPE":0},
  "T_AREA":{"SKILL_TYPE":3,"RANGE_TYPE":1,"RANGE_LENGTH":4,"RANGE_CENTER":2},
  "T_ON_TARGET":{"SKILL_TYPE":3,"RANGE_TYPE":2,"RANGE_LENGTH":4,"RANGE_CENTER":0},
  "T_MISSILE":{"SKILL_TYPE":2,"RANGE_TYPE":0},
  "T_MISSILE_BOX":{"SKILL_TYPE":2,"RANGE_TYPE":1,"RANGE_LENGTH":6},
  "T_MISSILE_SPLASH":{"SKILL_TYPE":2,"RANGE_TYPE":2,"RANGE_LENGTH":3},
  "T_BUFF":{"SKILL_TYPE":4},"T_KIND_0":{"SKILL_TYPE":0},"T_KIND_11":{"SKILL_TYPE":11}},
  "SKILL_DOT_TEMPLATE":{}})";

// Reports a battle that has not ended. A test sets m_bEco before casting to see the effects left
// out.
class Host : public IBattleHost {
 public:
  bool IsEcoMode() const override { return m_bEco; }
  bool IsGameEnd(bool) const override { return false; }
  bool m_bEco = false;
};

// One received HIT event. The pointers are kept for comparison; m_pObject in particular may
// already be back in the pool when a test looks at it.
struct stHit {
  GameCharacter* m_pVictim = nullptr;
  GameCharacter* m_pCaster = nullptr;
  GameCharacterSkillData* m_pSkill = nullptr;
  const SkillTemplate* m_pTemplate = nullptr;
  BaseSkill* m_pObject = nullptr;
};

// Shared by the hubs of all characters in a test. As a static it survives from one test to the
// next, so stale hits would remain without the clear in SetUp.
std::vector<stHit>& Hits() {
  static std::vector<stHit> s_listHit;
  return s_listHit;
}

// The event hub of a test character: keeps every "HIT" with its four arguments.
class HitHub : public Observer_Component {
 public:
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override {
    // Other events go on to the real hub; swallowing them would break SET_TARGET, which the tests
    // throw through the same method.
    if (strKey != "HIT") {
      Observer_Component::ThrowEventObject(strKey, args);
      return;
    }
    // ASSERT_EQ returns from the method on a mismatch, so the four accesses below cannot run past
    // the arguments.
    ASSERT_EQ(args.size(), 4u);
    // The event arrives at the victim's own hub, hence SELF_CHARACTER is the one hit and args[0]
    // is the caster.
    Hits().push_back({SELF_CHARACTER(), AnyPointer<GameCharacter>(args[0]), AnyPointer<GameCharacterSkillData>(args[1]),
                      AnyPointer<const SkillTemplate>(args[2]), AnyPointer<BaseSkill>(args[3])});
  }
};

class SkillCastTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    Hits().clear();
    LoadTables({{"CHARACTER_TEMPLATE", kSkillCastTemplates},
                {"STAT_SHEET", kSkillCastSheets},
                {"SKILL_DATA", kSkillCastSkills},
                {"SKILL_TEMPLATE", kSkillCastSkillTemplates}});
    battle_host::Register(&m_host);
    m_pSkills = SkillManager::Instance();
  }

  // A character standing at x, facing right (or left), with a "Center" bone 1 above its feet.
  GameCharacter* Make(const char* pKey, eTeamType eTeam, float fX, bool bFaceLeft = false) {
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, pKey, eTeam, 1.0);
    engine::GameObject* pObject = engine::GameObject::Create(pKey);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    if (bFaceLeft) pObject->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    pObject->AddComponent<engine::CharacterController>();
    engine::GameObject* pCenter = engine::GameObject::Create("Center", pObject->GetTransform());
    pCenter->GetTransform()->SetLocalPosition({0, 1, 0});
    auto* pHub = pObject->AddComponent<HitHub>();
    pHub->SetCharacter(pCharacter);
    pHub->CalcBone();
    return pCharacter;
  }

  // Creates a new skill state on each call, so two calls with one key give two separate objects.
  // They are held by unique_ptr, which keeps earlier references valid when the vector grows.
  GameCharacterSkillData& Skill(const char* pKey) {
    auto pSkill = std::make_unique<GameCharacterSkillData>();
    pSkill->SKILL_DATA = m_pSkills->GetSkillData(pKey);
    m_listSkill.push_back(std::move(pSkill));
    return *m_listSkill.back();
  }

  // Client data for the skill: "{...}" members added to its key.
  void ClientData(const char* pKey, const std::string& strMembers) {
    const std::string strText =
        std::string(R"({"m_strKey":")") + pKey + "\"" + (strMembers.empty() ? "" : ",") + strMembers + "}";
    m_pSkills->AddClientData(SkillClientData(json::Parse(strText).m_Node));
  }

  // A null target is allowed and clears the current one.
  static void SetTarget(GameCharacter* pCaster, GameCharacter* pTarget) {
    pCaster->OBSERVER_COMPONENT()->ThrowEventObject("SET_TARGET", {pTarget});
  }

  // One step is 0.02 s, so 50 steps make a second and a speed of 30 covers 0.6 units per step.
  static void Steps(int nCount) {
    for (int i = 0; i < nCount; ++i) engine::World().Tick(0.02);
  }

  // Returns a reference to the manager's live list, so later calls see objects appear and
  // disappear.
  std::vector<BaseSkill*>& List(GameCharacter* pCharacter) { return m_pSkills->GetCharacterUseSkillList(pCharacter); }

  // Keeps the order in which the hits arrived, and repeats a character that was hit twice.
  static std::vector<GameCharacter*> Victims() {
    std::vector<GameCharacter*> list;
    for (const stHit& hit : Hits()) list.push_back(hit.m_pVictim);
    return list;
  }

  static float X(GameCharacter* pCharacter) { return pCharacter->SelfTransform()->Position().x; }

  Host m_host;
  SkillManager* m_pSkills = nullptr;
  std::vector<std::unique_ptr<GameCharacterSkillData>> m_listSkill;
};

TEST_F(SkillCastTest, UnknownKeysAndKindsWithoutAnObjectSpawnNothing) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacterSkillData& skill = Skill("NEAR");
  // Covers an empty key, a key without a row, two kinds that spawn nothing, and the buff kind,
  // each through both the direct cast and the held one.
  for (const char* pKey : {"", "NOPE", "T_KIND_0", "T_KIND_11", "T_BUFF"}) {
    m_pSkills->RunSkill(pHero, &skill, pKey);
    m_pSkills->RunSkillBegin(pHero, &skill, pKey);
    EXPECT_TRUE(List(pHero).empty()) << pKey;
  }
  // The buff template loads, but its kind has no object yet.
  EXPECT_NE(m_pSkills->GetSkillObjectTemplate(SkillManager::BUFF_SKILL), nullptr);
  EXPECT_TRUE(LoggedContaining("Pf_Skill_BuffSkill has no skill object kind yet"));
}

// A kind registered for its template is what that template's casts spawn.
class StubBuff : public BaseSkill {
 public:
  // Ends in its first update, so a single step is enough to see the object leave the caster's
  // list.
  void UpdateSkill() override { END(true); }
};

TEST_F(SkillCastTest, AKindRegisteredForItsTemplateIsSpawnedByItsCasts) {
  SkillObjectRegistry::Register<StubBuff>(SkillManager::BUFF_SKILL);
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  m_pSkills->RunSkill(pHero, &Skill("NEAR"), "T_BUFF");
  // Unregistered straight after the cast and before the first ASSERT, which could leave the test
  // early. The registry is global, and the test above relies on buffs having no object.
  SkillObjectRegistry::Unregister(SkillManager::BUFF_SKILL);
  ASSERT_EQ(List(pHero).size(), 1u);
  EXPECT_NE(dynamic_cast<StubBuff*>(List(pHero)[0]), nullptr);
  EXPECT_EQ(List(pHero)[0]->OWNER(), pHero);
  Steps(1);
  EXPECT_TRUE(List(pHero).empty());
}

TEST_F(SkillCastTest, HeldObjectsWaitOnTheLaunchPointAndAreReleasedOldestFirst) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacterSkillData& skill = Skill("NEAR");
  // Nothing held: the end event changes nothing.
  m_pSkills->RunSkillEnd(pHero, &skill, "T_AREA");
  EXPECT_TRUE(List(pHero).empty());

  m_pSkills->RunSkillBegin(pHero, &skill, "T_AREA");
  m_pSkills->RunSkillBegin(pHero, &skill, "T_MISSILE_BOX");
  ASSERT_EQ(List(pHero).size(), 2u);
  BaseSkill* pFirst = List(pHero)[0];
  BaseSkill* pSecond = List(pHero)[1];
  // With no client data the launch point is the caster itself. The object hangs on it at offset
  // zero and moves along with it.
  EXPECT_EQ(pFirst->SelfTransform()->Parent(), pHero->SelfTransform());
  EXPECT_EQ(pFirst->SelfTransform()->LocalPosition(), engine::Vector3{});
  Steps(20);
  EXPECT_EQ(List(pHero).size(), 2u);  // held objects are not updated, so never end
  EXPECT_FALSE(pFirst->RUNNING());

  // An unknown key releases nothing; any known one releases the oldest, whatever its template.
  m_pSkills->RunSkillEnd(pHero, &skill, "NOPE");
  EXPECT_FALSE(pFirst->RUNNING());
  // T_HIT was not begun here. Its key only has to exist in the template table; the release then
  // goes by age, so the T_AREA object starts first and the missile second.
  m_pSkills->RunSkillEnd(pHero, &skill, "T_HIT");
  EXPECT_TRUE(pFirst->RUNNING());
  EXPECT_FALSE(pSecond->RUNNING());
  m_pSkills->RunSkillEnd(pHero, &skill, "T_HIT");
  EXPECT_TRUE(pSecond->RUNNING());
}

TEST_F(SkillCastTest, TargetIsTheHubsUnlessDeadThenTheSearchDecides) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  // Measured to the edge, this one is at 2 - 0.5 = 1.5 and the next at 3.4 - 0.5 = 2.9. Both lie
  // within the reach of 3.5, so nearest and rear give different answers.
  GameCharacter* pNear = Make("MON", eTeamType::TEAM_2, 2);
  GameCharacter* pFar = Make("MON", eTeamType::TEAM_2, 3.4f);
  GameCharacter* pOut = Make("MON", eTeamType::TEAM_2, 4.2f);  // edge 3.7: past RANGE 3 + radius 0.5
  auto cast = [&](const char* pSkill) {
    // Held objects stay in the list, so back() is the one from this cast even after several casts.
    m_pSkills->RunSkillBegin(pHero, &Skill(pSkill), "T_AREA");
    return List(pHero).back()->TARGET();
  };

  SetTarget(pHero, pOut);
  // The hub's target is taken although it stands beyond the reach; the range matters to the search
  // alone.
  EXPECT_EQ(cast("NEAR"), pOut);
  SetTarget(pHero, nullptr);
  EXPECT_EQ(cast("NEAR"), pNear);
  EXPECT_EQ(cast("REAR"), pFar);

  // Zero hit points are enough for the target to count as dead, even though no death state was
  // set.
  pOut->CHARACTER_FACTOR().InitHP(0);
  SetTarget(pHero, pOut);
  EXPECT_EQ(cast("NEAR"), pNear);
  // Nobody in reach: the dead target stays.
  pNear->SelfTransform()->SetPosition({40, 0, 0});
  pFar->SelfTransform()->SetPosition({40, 0, 0});
  EXPECT_EQ(cast("NEAR"), pOut);
}

TEST_F(SkillCastTest, ATargetBoxThatIsNoMissileStandsOnItsTarget) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  // The monster faces left, so comparing rotations shows that the box takes over the target's
  // facing and not the caster's.
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 2, true);
  SetTarget(pHero, pMon);
  m_pSkills->RunSkill(pHero, &Skill("NEAR"), "T_ON_TARGET");
  const engine::Transform* pObject = List(pHero).back()->SelfTransform();
  EXPECT_EQ(pObject->Position(), pMon->SelfTransform()->Position());
  EXPECT_EQ(pObject->Rotation(), pMon->SelfTransform()->Rotation());

  // Without a target it starts at the launch point.
  pMon->SelfTransform()->SetPosition({40, 0, 0});
  SetTarget(pHero, nullptr);
  // The caster leaves the origin, so a match on x = 1 proves the launch point was used and not a
  // default position.
  pHero->SelfTransform()->SetPosition({1, 0, 0});
  m_pSkills->RunSkill(pHero, &Skill("NEAR"), "T_ON_TARGET");
  EXPECT_EQ(List(pHero).back()->TARGET(), nullptr);
  EXPECT_EQ(List(pHero).back()->SelfTransform()->Position(), (engine::Vector3{1, 0, 0}));
}

TEST_F(SkillCastTest, ATargetHitIsSentOnceWithItsFourArgumentsAndTheObjectGoesBackInTheSameStep) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  // At x = 10 the monster is far past the skill's range and is hit in the first step all the same:
  // a target hit does not check distance.
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 10);
  SetTarget(pHero, pMon);
  GameCharacterSkillData& skill = Skill("NEAR");
  m_pSkills->RunSkill(pHero, &skill, "T_HIT");
  BaseSkill* pObject = List(pHero).back();
  Steps(1);
  ASSERT_EQ(Hits().size(), 1u);
  EXPECT_EQ(Hits()[0].m_pVictim, pMon);
  EXPECT_EQ(Hits()[0].m_pCaster, pHero);
  EXPECT_EQ(Hits()[0].m_pSkill, &skill);
  EXPECT_EQ(Hits()[0].m_pTemplate, m_pSkills->GetSkillTemplate("T_HIT"));
  EXPECT_EQ(Hits()[0].m_pObject, pObject);
  // Released at once; the emptied list stays, and a released object is clean for its next use.
  EXPECT_TRUE(List(pHero).empty());
  EXPECT_FALSE(pObject->GetGameObject()->ActiveSelf());
  EXPECT_EQ(pObject->OWNER(), nullptr);
  // RUNNING being true here is the reset state, not a sign of activity. A later held cast has to
  // switch it off itself.
  EXPECT_TRUE(pObject->RUNNING());
  Steps(3);
  EXPECT_EQ(Hits().size(), 1u);
}

// The box lies between x = 0 and x = 4. The own side, the dark character, the pet and the dead
// monster all stand inside it, so their absence from the hits comes from filtering and not from
// position.
TEST_F(SkillCastTest, AMeleeBoxHitsEachEnemyInItOnceForSixStepsAndNeverTheProtected) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pOwnSide = Make("HERO", eTeamType::TEAM_1, 1);
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 1.5f);
  Make("DARK", eTeamType::TEAM_2, 2);
  Make("PET", eTeamType::TEAM_2, 2.5f);
  GameCharacter* pDead = Make("MON", eTeamType::TEAM_2, 3);
  pDead->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  GameCharacter* pLate = Make("MON", eTeamType::TEAM_2, 20);
  // The box gets its dimensions from the skill's client data being present, even when that data
  // holds nothing but the key.
  ClientData("NEAR", "");
  m_pSkills->RunSkill(pHero, &Skill("NEAR"), "T_AREA");
  BaseSkill* pObject = List(pHero).back();
  const engine::BoxCollider* pBox = pObject->BOX_COLLIDER();
  // RANGE_LENGTH 4 gives the x size and RANGE_CENTER 2 the x centre, so the box begins at the
  // caster and extends forward.
  EXPECT_EQ(pBox->Size(), (engine::Vector3{4, 6, 3}));
  EXPECT_EQ(pBox->Center(), (engine::Vector3{2, 2, 0}));

  Steps(4);
  EXPECT_EQ(Victims(), std::vector<GameCharacter*>{pMon});
  // Entering late, and entering again after leaving, still counts once.
  pLate->SelfTransform()->SetPosition({3.5f, 0, 0});
  pMon->SelfTransform()->SetPosition({30, 0, 0});
  Steps(1);
  // Back inside after a step outside. The object remembers whom it has hit, so this second entry
  // adds no hit.
  pMon->SelfTransform()->SetPosition({1.5f, 0, 0});
  Steps(1);  // sixth update: hits what entered in the fifth step, then ends
  EXPECT_EQ(Victims(), (std::vector<GameCharacter*>{pMon, pLate}));
  EXPECT_TRUE(List(pHero).empty());
  (void)pOwnSide;
}

// Uses held casts, which set up the box without letting the object move or end, so its values can
// be read at leisure.
TEST_F(SkillCastTest, TheBoxIsSetByRangeAndSkillTypeOnlyOnceTheClientDataIsThere) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 40);
  SetTarget(pHero, pMon);
  struct stCase {
    const char* m_pTemplate;
    bool m_bEnabled;
    engine::Vector3 m_vSize;
    engine::Vector3 m_vCenter;
  };
  const stCase arrCase[] = {
      {"T_MISSILE", true, {1, 1, 1}, {}},         {"T_MISSILE_BOX", true, {5, 10, 1}, {}},
      {"T_MISSILE_SPLASH", true, {5, 10, 1}, {}}, {"T_HIT", false, {1, 1, 1}, {}},
      {"T_AREA", true, {4, 6, 3}, {2, 2, 0}},     {"T_ON_TARGET", true, {4, 6, 3}, {0, 2, 0}},
  };
  ClientData("NEAR", "");
  for (const stCase& test : arrCase) {
    m_pSkills->RunSkillBegin(pHero, &Skill("NEAR"), test.m_pTemplate);
    engine::BoxCollider* pBox = List(pHero).back()->BOX_COLLIDER();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->Enabled(), test.m_bEnabled) << test.m_pTemplate;
    EXPECT_TRUE(pBox->IsTrigger());
    EXPECT_EQ(pBox->Size(), test.m_vSize) << test.m_pTemplate;
    EXPECT_EQ(pBox->Center(), test.m_vCenter) << test.m_pTemplate;
  }
  // Without client data the box keeps the set-up it had, and the data is asked for.
  m_pSkills->RunSkillBegin(pHero, &Skill("ARROW"), "T_AREA");
  // The same template gave 4 by 6 by 3 above. The cast still succeeds without client data, but its
  // box is left unsized.
  EXPECT_EQ(List(pHero).back()->BOX_COLLIDER()->Size(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(List(pHero).back()->SKILL_CLIENT_DATA(), nullptr);
  // The request may already have failed by now, in which case the log shows it instead of the
  // pending mark.
  EXPECT_TRUE(m_pSkills->IsClientDataPending("ARROW") || LoggedContaining("skill_client"));
}

TEST_F(SkillCastTest, ABoxMissileFacingLeftFliesItsLengthAtThirtyAndHitsOnTheWay) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 10, true);
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 6);
  SetTarget(pHero, pMon);
  m_pSkills->RunSkill(pHero, &Skill("ARROW"), "T_MISSILE_BOX");
  auto* pMissile = dynamic_cast<RangeSkill*>(List(pHero).back());
  ASSERT_NE(pMissile, nullptr);
  // The end point is the caster's x less RANGE_LENGTH, 10 - 6 = 4, because the caster faces left.
  // The monster at 6 is merely in the way.
  EXPECT_NEAR(pMissile->TARGET_POSITION().x, 4, 1e-4);
  // No client data: straight at 30 per second, 0.6 per step.
  Steps(5);
  // Five steps cover 5 * 0.6 = 3 units, from 10 down to 7.
  EXPECT_NEAR(pMissile->SelfTransform()->Position().x, 7, 1e-3);
  int nSteps = 5;
  // The whole flight of 6 units takes about 10 steps. The cap at 100 keeps a missile that fails to
  // end from hanging the test.
  while (!List(pHero).empty() && nSteps < 100) {
    Steps(1);
    ++nSteps;
  }
  EXPECT_LE(nSteps, 12);
  EXPECT_EQ(Victims(), std::vector<GameCharacter*>{pMon});
}

TEST_F(SkillCastTest, ACurvedMissileSweepsAHalfEllipseToATargetOnItsLeft) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 10, true);
  pHero->SelfTransform()->SetPosition({10, 1, 0});  // level with the target's centre bone
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 4);
  SetTarget(pHero, pMon);
  // Speed 3, half distance 3: the sweep takes one second; height NORMAL (0.5).
  ClientData("CURVE", R"("m_skillMoveType":1,"m_curvedHeightType":1,"m_fMissileSpeed":3)");
  m_pSkills->RunSkill(pHero, &Skill("CURVE"), "T_MISSILE");
  auto* pMissile = dynamic_cast<RangeSkill*>(List(pHero).back());
  ASSERT_NE(pMissile, nullptr);
  EXPECT_EQ(pMissile->TARGET_TRANSFORM(), pMon->GetChild("Center"));
  Steps(25);
  // Half way: at the top of the arc, above the middle.
  EXPECT_NEAR(pMissile->CURRENT_ANGLE(), 90, 2.0);
  EXPECT_NEAR(pMissile->SelfTransform()->Position().x, 7, 0.1);
  // The arc rises by half the distance times the height factor, 3 * 0.5 = 1.5, above the starting
  // height of 1.
  EXPECT_NEAR(pMissile->SelfTransform()->Position().y, 1 + 1.5f, 0.05);
  EXPECT_TRUE(Hits().empty());
  // This makes 52 steps in total, two more than the sweep needs, leaving room for the hit and the
  // release.
  Steps(27);
  EXPECT_EQ(Victims(), std::vector<GameCharacter*>{pMon});
  EXPECT_TRUE(List(pHero).empty());
}

TEST_F(SkillCastTest, ASplashMissilePassesOtherEnemiesAndHitsAllNearItsTarget) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pFirst = Make("MON", eTeamType::TEAM_2, 3);
  GameCharacter* pTarget = Make("MON", eTeamType::TEAM_2, 10);
  // Two units from the target and so inside the splash length of 3; the one at 14 is four units
  // away. Neither is the cast's own target.
  GameCharacter* pNear = Make("MON", eTeamType::TEAM_2, 12);
  Make("MON", eTeamType::TEAM_2, 14);  // beyond RANGE_LENGTH 3 of the target
  SetTarget(pHero, pTarget);
  ClientData("ARROW", "");
  m_pSkills->RunSkill(pHero, &Skill("ARROW"), "T_MISSILE_SPLASH");
  Steps(30);
  // The monster at 3 is missing although the missile's path crosses it: a splash missile deals its
  // hits around the target, not on the way.
  EXPECT_EQ(Victims(), (std::vector<GameCharacter*>{pTarget, pNear}));
  EXPECT_TRUE(List(pHero).empty());
  (void)pFirst;
}

TEST_F(SkillCastTest, AMissileLeavesFromTheBoneOfItsFirstMissileEntryOfThisCombo) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  engine::GameObject* pHand = engine::GameObject::Create("Hand", pHero->SelfTransform());
  pHand->GetTransform()->SetLocalPosition({0.5f, 1.5f, 0});
  // Make collected the bones before Hand existed, so they are gathered again; otherwise the name
  // could not be resolved.
  static_cast<BaseObject*>(pHero->OBSERVER_COMPONENT())->CalcBone();
  SetTarget(pHero, Make("MON", eTeamType::TEAM_2, 40));
  // For combo 1 the Center entry is passed over because its type is not 2, and the Missing entry
  // because it is for combo 2. The Hand entry with index 0 is then accepted.
  ClientData("ARROW", R"("m_listEffectData":[{"m_Type":0,"m_AttachBoneName":"Center"},
                                             {"m_Type":2,"m_nComboIndex":2,"m_AttachBoneName":"Missing"},
                                             {"m_Type":2,"m_nComboIndex":0,"m_AttachBoneName":"Hand"}])");
  GameCharacterSkillData& skill = Skill("ARROW");
  pHero->SELECT_SKILL(&skill);
  struct stCase {
    int32_t m_nCombo;
    engine::Transform* m_pLaunch;
  };
  // Combo 2 picks the entry naming a missing bone: the caster itself.
  for (const stCase& test : {stCase{1, pHand->GetTransform()}, stCase{2, pHero->SelfTransform()}}) {
    skill.m_nComboCount = test.m_nCombo;
    m_pSkills->RunSkill(pHero, &skill, "T_MISSILE");
    EXPECT_EQ(List(pHero).back()->PARENT_TRANSFORM(), test.m_pLaunch) << test.m_nCombo;
    EXPECT_EQ(List(pHero).back()->SelfTransform()->Position(), test.m_pLaunch->Position());
  }
}

// No enemy exists, so neither the hub nor the search supplies a target. The object is still
// spawned and listed, then ends in its first update without a hit.
TEST_F(SkillCastTest, ATargetMissileWithoutATargetEndsAtItsFirstUpdate) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  m_pSkills->RunSkill(pHero, &Skill("ARROW"), "T_MISSILE");
  ASSERT_EQ(List(pHero).size(), 1u);
  Steps(1);
  EXPECT_TRUE(List(pHero).empty());
  EXPECT_TRUE(Hits().empty());
}

TEST_F(SkillCastTest, AReleasedHeldMissileFliesFromWhereItWas) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 40);
  SetTarget(pHero, pMon);
  m_pSkills->RunSkillBegin(pHero, &Skill("ARROW"), "T_MISSILE");
  auto* pMissile = dynamic_cast<RangeSkill*>(List(pHero).back());
  // The caster walks while the missile is held on it.
  pHero->SelfTransform()->SetPosition({5, 0, 0});
  Steps(3);
  // The held missile has followed its caster from 0 to 5 by being its child, not by flying: three
  // steps of flight would add 1.8.
  EXPECT_NEAR(pMissile->SelfTransform()->Position().x, 5, 1e-4);
  // This is a new skill object with the same key as the one that began the cast, and the held
  // missile is released all the same.
  m_pSkills->RunSkillEnd(pHero, &Skill("ARROW"), "T_MISSILE");
  // Released from its parent, the missile no longer follows the caster, and its flight starts from
  // the place it had reached.
  EXPECT_EQ(pMissile->SelfTransform()->Parent(), nullptr);
  EXPECT_NEAR(pMissile->START_POSITION().x, 5, 1e-4);
  Steps(1);
  // One step of 0.6 from 5 gives 5.6.
  EXPECT_NEAR(pMissile->SelfTransform()->Position().x, 5.6f, 1e-2);
}

// Adds a poolable effect prefab with a sprite and a trail, and client data that uses it twice. The
// first entry lasts 1 second, the second has no time and is drawn behind. The fixture owns the
// prefab, while the pool is given just a pointer to it.
class EffectTest : public SkillCastTest {
 protected:
  void SetUp() override {
    SkillCastTest::SetUp();
    m_pPrefab = std::make_unique<engine::Prefab>("Fx", [](engine::GameObject& root) {
      root.AddComponent<render::SpriteRenderer>()->SetSortingOrder(3);
      root.AddComponent<render::TrailRenderer>()->SetTime(0.4f);
    });
    GameObjectPoolManager::Instance()->AddPrefabData(m_pPrefab.get(), 0);
    ClientData("FX", R"("m_listEffectData":[{"m_Type":2,"m_prefabObject":"Fx","m_Time":1},
                                            {"m_Type":2,"m_prefabObject":"Fx","m_bBackOrder":true}])");
  }
  std::unique_ptr<engine::Prefab> m_pPrefab;
};

TEST_F(EffectTest, MissileEffectsSitInTheLaneWithTrailsResetAndGoBackAfterTheirTime) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  pHero->PHASE_AREA_TYPE(1001);  // centre lane, order 250
  // Far enough away that the missile is still flying when the effects are checked, so their return
  // is not caused by a hit.
  GameCharacter* pMon = Make("MON", eTeamType::TEAM_2, 400);
  SetTarget(pHero, pMon);
  m_pSkills->RunSkill(pHero, &Skill("FX"), "T_MISSILE");
  BaseSkill* pMissile = List(pHero).back();
  std::vector<render::Renderer*> listRenderer;
  pMissile->GetGameObject()->GetComponentsInChildren(listRenderer, true);
  std::vector<render::SpriteRenderer*> listSprite;
  std::vector<render::TrailRenderer*> listTrail;
  engine::World().ForEachObject([&](const engine::GameObject& object) {
    // Copies made by the pool carry the (Clone) suffix, which tells them from other objects. The
    // checks below expect them in the order of the client data entries.
    if (object.Name() != "Fx(Clone)") return;
    listSprite.push_back(object.GetComponent<render::SpriteRenderer>());
    listTrail.push_back(object.GetComponent<render::TrailRenderer>());
  });
  ASSERT_EQ(listSprite.size(), 2u);
  // The lane's order 250 is raised by 10 for a front effect and lowered by 10 for one with
  // m_bBackOrder. The prefab's own order of 3 does not show in the result.
  EXPECT_EQ(listSprite[0]->SortingOrder(), 260);
  EXPECT_EQ(listSprite[1]->SortingOrder(), 240);
  EXPECT_EQ(listSprite[0]->SortingLayerName(), "Character");
  // The trail starts with time 0 and is cleared once, so a reused effect draws no streak from its
  // last position to the new one. The prefab's 0.4 is back a few steps later.
  EXPECT_EQ(listTrail[0]->Time(), 0);
  EXPECT_EQ(listTrail[0]->ClearCount(), 1);
  Steps(6);
  EXPECT_FLOAT_EQ(listTrail[0]->Time(), 0.4f);
  // The first goes back to the pool after its second; the second stays with the missile.
  Steps(80);
  EXPECT_FALSE(listSprite[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(listSprite[1]->GetGameObject()->ActiveSelf());
  // Clearing the missile takes its kept effects back.
  m_pSkills->ClearSkill(pHero);
  EXPECT_FALSE(listSprite[1]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(m_pSkills->GetCharacterUseSkillList(pHero).empty());
}

TEST_F(EffectTest, EcoModeMakesNoEffects) {
  // Set before the cast, since effects are made while the object is being spawned.
  m_host.m_bEco = true;
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  SetTarget(pHero, Make("MON", eTeamType::TEAM_2, 400));
  m_pSkills->RunSkill(pHero, &Skill("FX"), "T_MISSILE");
  int nEffects = 0;
  engine::World().ForEachObject([&](const engine::GameObject& object) { nEffects += object.Name() == "Fx(Clone)"; });
  EXPECT_EQ(nEffects, 0);
  // Eco mode drops the visuals alone; the missile itself is still cast.
  EXPECT_EQ(List(pHero).size(), 1u);
}

TEST_F(SkillCastTest, ClearingOneCasterOrAllReleasesTheirObjects) {
  GameCharacter* pHero = Make("HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pOther = Make("HERO", eTeamType::TEAM_1, 1);
  m_pSkills->RunSkillBegin(pHero, &Skill("NEAR"), "T_AREA");
  m_pSkills->RunSkillBegin(pOther, &Skill("NEAR"), "T_AREA");
  BaseSkill* pHeroObject = List(pHero).back();
  BaseSkill* pOtherObject = List(pOther).back();
  // Clearing works per caster: held objects are released too, and the other caster's object stays
  // active.
  m_pSkills->ClearSkill(pHero);
  EXPECT_FALSE(pHeroObject->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(pOtherObject->GetGameObject()->ActiveSelf());
  // A null caster is accepted, and AllClearSkill afterwards releases what is still held.
  m_pSkills->ClearSkill(nullptr);
  m_pSkills->AllClearSkill();
  EXPECT_FALSE(pOtherObject->GetGameObject()->ActiveSelf());
  // The held cast had changed the run type. It is back to NORMAL here, so the pooled object does
  // not start its next use as a held one.
  EXPECT_EQ(pOtherObject->SKILL_RUN_TYPE(), eSkillRunType::NORMAL);
  EXPECT_TRUE(List(pOther).empty());
}

// One asset lacks the key it would be filed under, and the other has a number where a list
// belongs. Both are read without stopping the load and end as a log line instead of stored data.
TEST_F(SkillCastTest, AClientAssetOfTheWrongShapeIsLoggedAndCountsAsAbsent) {
  assets::AssetBundleManager::SetManifest({"skill_client"});
  assets::AssetBundleManager::AddBundle(
      "skill_client",
      {{"NO_KEY", assets::eAssetType::Text, 0, 0, 0, R"({"m_strAnimationName":"Attack_1"})"},
       {"BAD_LIST", assets::eAssetType::Text, 0, 0, 0, R"({"m_strKey":"BAD_LIST","m_listEffectData":5})"}});
  m_pSkills->LoadSkillClientData("NO_KEY");
  m_pSkills->LoadSkillClientData("BAD_LIST");
  Steps(3);
  EXPECT_EQ(m_pSkills->GetLoadedClientData("BAD_LIST"), nullptr);
  EXPECT_EQ(m_pSkills->GetLoadedClientData(""), nullptr);
  EXPECT_TRUE(LoggedContaining("Skill client data NO_KEY is not used"));
  EXPECT_TRUE(LoggedContaining("Skill client data BAD_LIST is not used"));
}

}  // namespace
