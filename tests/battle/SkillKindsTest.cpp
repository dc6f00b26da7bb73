/*
 * Checks how timed buffs, party buffs and damage-over-time skills start, keep running and end,
 * using inline JSON tables in place of game data. The fixture loads the tables, registers the
 * skill kinds and a recording host; a test then makes characters, casts through SkillManager and
 * steps the shared engine world in 0.02 s frames. Results are read from the caster's list of
 * running skills, the stat tables held by the characters, the hit times noted by their hubs and
 * the calls the host received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/BuffSkills.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/DotSkill.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "data/DataFixture.h"
#include "data/StatType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

namespace {

// A skill has to be listed under its character's SKILL to be cast here, because Skill() looks only
// through the character's active skills. CHAR_MATE lists none: it is there to receive party buffs.
constexpr const char* kSkillKindsTemplates = R"({
  "HERO":{"CHAR_HERO":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":2,"NORMAL_ATTACK":["SK_ATTACK"],
                       "SKILL":["SK_BUFF","SK_ENDLESS","DSMR_S_1","SK_TIME","SK_POISON","SK_AREA_POISON",
                                "SK_PARTY","SK_PARTY_ENDLESS"]},
          "CHAR_MATE":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":3,"NORMAL_ATTACK":["SK_ATTACK"]},
          "CHAR_DM":{"SHEET":"SHEET_DM","CHARACTER_TYPE":1,"NORMAL_ATTACK":["SK_ATTACK"],"SKILL":["DM_S_1"]}},
  "MONSTER":{"MON_A":{"SHEET":"SHEET_HERO","CHARACTER_TYPE":100,"NORMAL_ATTACK":["SK_ATTACK"]}}
})";
// Several expectations are worked from these numbers. CONTENT_GAME_SPEED_ADD 30 joins a team value
// of 20 to give a speed offset of 0.5, and DARKSPELL_CONSUME 25 sets how soon the dark mage's
// gauge runs out, so changing either moves the figures in the tests.
constexpr const char* kSkillKindsSheets = R"({
  "SHEET_HERO":[{"STAT_NAME":"HP","STAT":1000}],
  "SHEET_DM":[{"STAT_NAME":"HP","STAT":1000},{"STAT_NAME":"DARKSPELL_MAX","STAT":99},
              {"STAT_NAME":"DARKSPELL_RPS","STAT":5},{"STAT_NAME":"DARKSPELL_CONSUME","STAT":25}],
  "SHEET_T_BUFF":[{"STAT_NAME":"ATTACK_PER","STAT":10}],
  "SHEET_T_TIME":[{"STAT_NAME":"CONTENT_GAME_SPEED_ADD","STAT":30}],
  "SHEET_T_PARTY":[{"STAT_NAME":"ATTACK_PER","STAT":20}]
})";
// BUFF_TIME -1 on SK_ENDLESS and 0 on SK_PARTY_ENDLESS both mean no end time. The poison skills
// carry no BUFF_TIME, since their length follows from INTERVAL and DOT_COUNT, and DM_S_1 has none
// because it ends with the gauge.
constexpr const char* kSkillKindsSkills = R"({"SKILL_DATA":{
  "SK_ATTACK":{"RANGE":2},
  "SK_BUFF":{"TYPE":1,"BUFF_TIME":10,"COOLTIME":30,"COMBO_A":["T_BUFF"]},
  "SK_ENDLESS":{"TYPE":1,"BUFF_TIME":-1,"COMBO_A":["T_BUFF"]},
  "DSMR_S_1":{"TYPE":1,"BUFF_TIME":10,"COMBO_A":["T_BUFF"]},
  "SK_TIME":{"TYPE":1,"BUFF_TIME":5,"COOLTIME":20,"COMBO_A":["T_TIME"]},
  "SK_POISON":{"TYPE":1,"COMBO_A":["T_POISON"]},
  "SK_AREA_POISON":{"TYPE":1,"COMBO_A":["T_AREA_POISON"]},
  "DM_S_1":{"TYPE":1,"COMBO_A":["T_PARTY"]},
  "SK_PARTY":{"TYPE":1,"BUFF_TIME":4,"COMBO_A":["T_PLAIN_PARTY"]},
  "SK_PARTY_ENDLESS":{"TYPE":1,"BUFF_TIME":0,"COMBO_A":["T_PLAIN_PARTY"]}}})";
// SKILL_TYPE picks the class that runs: the tests expect 4 to give a BuffSkill, 5 a
// PartyBuffSkill, 7 a DingaTimeBuffSkill and 10 a DotSkill. DOT_COUNT 3 makes four hits, one at
// the start and three after intervals.
constexpr const char* kSkillKindsSkillTemplates = R"({
  "SKILL_TEMPLATE":{"T_BUFF":{"SKILL_TYPE":4,"SHEET":"SHEET_T_BUFF"},
                    "T_TIME":{"SKILL_TYPE":7,"SHEET":"SHEET_T_TIME"},
                    "T_PARTY":{"SKILL_TYPE":6,"SHEET":"SHEET_T_PARTY"},
                    "T_PLAIN_PARTY":{"SKILL_TYPE":5,"SHEET":"SHEET_T_PARTY"}},
  "SKILL_DOT_TEMPLATE":{"T_POISON":{"SKILL_TYPE":10,"RANGE_TYPE":0,"INTERVAL":1,"DOT_COUNT":3},
                        "T_AREA_POISON":{"SKILL_TYPE":10,"RANGE_TYPE":1,"RANGE_LENGTH":4,"INTERVAL":1,"DOT_COUNT":3}}
})";

// Stands in for the game around the battle: it answers the queries with fixed or settable values
// and records the calls, so a test can see the backdrop and speed changes a skill asks for.
class SkillHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool /*bArena*/) const override { return false; }
  bool IsSkillActionOff() const override { return m_bSkillActionOff; }
  void ShowSamuraiBackground() override { ++m_nShow; }
  void HideSamuraiBackground() override { ++m_nHide; }
  // Keeps the whole history, not just the latest value, so a test can check both the offset set at
  // the cast and the one set at the end.
  void SetOffsetSpeed(float fOffset) override { m_listOffset.push_back(fOffset); }
  bool m_bSkillActionOff = false;
  int m_nShow = 0;
  int m_nHide = 0;
  std::vector<float> m_listOffset;
};

// Notes the game time of every hit it takes.
class HitCountingHub : public Observer_Component {
 public:
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override {
    if (strKey == "HIT") m_listHitTime.push_back(engine::World().Time());
    // The event still goes on to the base hub, so counting a hit doesn't replace the normal
    // handling of it or of other events such as SET_TARGET.
    Observer_Component::ThrowEventObject(strKey, args);
  }
  std::vector<double> m_listHitTime;
};

class SkillKindsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    RegisterSkillKinds();
    LoadTables({{"CHARACTER_TEMPLATE", kSkillKindsTemplates},
                {"STAT_SHEET", kSkillKindsSheets},
                {"SKILL_DATA", kSkillKindsSkills},
                {"SKILL_TEMPLATE", kSkillKindsSkillTemplates}});
    // The host is a member of the fixture, so the registered pointer stays valid through the test
    // body and TearDown.
    battle_host::Register(&m_host);
  }
  // The registry outlives the test: later tests find the kinds as they were.
  void TearDown() override {
    for (const char* pName :
         {SkillManager::BUFF_SKILL, SkillManager::PARTY_BUFF_SKILL, SkillManager::DARKMAGE_PARTY_BUFF_SKILL,
          SkillManager::DINGA_TIME_BUFF_SKILL, SkillManager::DARK_MUMMY_SKILL}) {
      SkillObjectRegistry::Unregister(pName);
    }
    DataFixture::TearDown();
  }

  // Builds a character with its skills, a scene object at fX on the x axis, a controller of radius
  // 0.5 and a counting hub, then registers the hub as an observer. The distances given to fX
  // decide who stands inside an area skill's box.
  GameCharacter* Make(const char* pKey, eTeamType eTeam, float fX) {
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(nullptr, pKey, eTeam, 1.0);
    pCharacter->InitSkills();
    engine::GameObject* pObject = engine::GameObject::Create(pKey);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = 0.5f;
    auto* pHub = pObject->AddComponent<HitCountingHub>();
    pHub->SetCharacter(pCharacter);
    ObserverManager::Instance()->AddObserver(pHub);
    return pCharacter;
  }
  // The cast holds only for characters from Make(), which gives them a HitCountingHub.
  static HitCountingHub* Hub(GameCharacter* pCharacter) {
    return static_cast<HitCountingHub*>(pCharacter->OBSERVER_COMPONENT());
  }
  // Returns a pointer into the character's own skill list, so a test can change the entry before a
  // cast, or null when the key isn't listed.
  static GameCharacterSkillData* Skill(GameCharacter* pCharacter, const std::string& strKey) {
    for (GameCharacterSkillData& skill : pCharacter->LIST_ACTIVE_SKILL()) {
      if (skill.SKILL_DATA->KEY() == strKey) return &skill;
    }
    return nullptr;
  }
  // Casts the skill's first template; the running object, or null when none runs.
  static BaseSkill* Cast(GameCharacter* pCharacter, const std::string& strKey) {
    // The key must be one the character lists and its COMBO_A must not be empty, as neither is
    // checked. The newest skill is taken from the back of the list, so if a cast adds nothing
    // while older skills run, an older one is returned.
    GameCharacterSkillData* pSkill = Skill(pCharacter, strKey);
    SkillManager::Instance()->RunSkill(pCharacter, pSkill, pSkill->SKILL_DATA->LIST_COMBO_A().front());
    std::vector<BaseSkill*>& list = SkillManager::Instance()->GetCharacterUseSkillList(pCharacter);
    return list.empty() ? nullptr : list.back();
  }
  static size_t Running(GameCharacter* pCharacter) {
    return SkillManager::Instance()->GetCharacterUseSkillList(pCharacter).size();
  }
  static bool HasActiveUse(GameCharacter* pCharacter, const std::string& strSkill, const std::string& strTemplate) {
    // The key joins skill and template, as in ACTIVE_USE_SKILL_SK_BUFF_T_BUFF. It doesn't name the
    // caster, and the same table name is looked up on every member a party buff reaches.
    return pCharacter->CHARACTER_FACTOR().HasSkillFactorTable("ACTIVE_USE_SKILL_" + strSkill + "_" + strTemplate);
  }
  static void Frames(int nCount) {
    // Fifty frames make one second of game time: 300 are 6 s and 1000 are 20 s.
    for (int i = 0; i < nCount; ++i) engine::World().Tick(0.02);
  }
  // Steps to just past the game time.
  static void FramesTo(double dTime) {
    while (engine::World().Time() < dTime - 1e-9) Frames(1);
  }

  SkillHost m_host;
};

TEST_F(SkillKindsTest, ABuffEndsOnTheFirstStepAfterItsTimeAndAnEndlessOneOnlyWithItsOwnersDeath) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  FramesTo(3.0);
  BaseSkill* pBuff = Cast(pHero, "SK_BUFF");
  ASSERT_NE(dynamic_cast<BuffSkill*>(pBuff), nullptr);
  // Cast at 3 s with a BUFF_TIME of 10, so it ends at 13.
  EXPECT_FLOAT_EQ(static_cast<BuffSkill*>(pBuff)->END_TIME(), 13.f);
  EXPECT_TRUE(HasActiveUse(pHero, "SK_BUFF", "T_BUFF"));
  Cast(pHero, "SK_ENDLESS");
  ASSERT_EQ(Running(pHero), 2u);

  // Reaching the end time isn't enough: at 13.0 the buff still runs, and the step to 13.02 removes
  // it.
  FramesTo(13.0);
  EXPECT_EQ(Running(pHero), 2u);
  Frames(1);
  EXPECT_EQ(Running(pHero), 1u) << "the timed buff ended, the endless one runs on";
  EXPECT_FALSE(HasActiveUse(pHero, "SK_BUFF", "T_BUFF"));
  Frames(1000);
  EXPECT_EQ(Running(pHero), 1u);
  EXPECT_TRUE(HasActiveUse(pHero, "SK_ENDLESS", "T_BUFF"));
  pHero->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  // The death is noticed on the skill's next update, so one frame has to pass before the list is
  // empty.
  Frames(1);
  EXPECT_EQ(Running(pHero), 0u);
  EXPECT_FALSE(HasActiveUse(pHero, "SK_ENDLESS", "T_BUFF"));
}

// A plain party buff lasts its buff time of game time from the cast, or without one until it is
// cleared; a dead member takes the stats too and keeps them.
TEST_F(SkillKindsTest, APlainPartyBuffLastsItsBuffTimeOrUntilClearedOnEveryMember) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pMate = Make("CHAR_MATE", eTeamType::TEAM_1, 1);
  GameCharacter* pMonster = Make("MON_A", eTeamType::TEAM_2, 3);
  // Dead before the cast, to show that being dead doesn't leave a member out of the buff.
  pMate->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  FramesTo(2.0);
  auto* pTimed = dynamic_cast<PartyBuffSkill*>(Cast(pHero, "SK_PARTY"));
  ASSERT_NE(pTimed, nullptr);
  // Cast at 2 s with a BUFF_TIME of 4.
  EXPECT_FLOAT_EQ(pTimed->END_TIME(), 6.f);
  EXPECT_EQ(pTimed->APPLIED(), (std::vector<GameCharacter*>{pHero, pMate}));
  auto* pEndless = dynamic_cast<PartyBuffSkill*>(Cast(pHero, "SK_PARTY_ENDLESS"));
  ASSERT_NE(pEndless, nullptr);
  for (GameCharacter* pMember : {pHero, pMate}) {
    EXPECT_TRUE(HasActiveUse(pMember, "SK_PARTY", "T_PLAIN_PARTY"));
    EXPECT_TRUE(HasActiveUse(pMember, "SK_PARTY_ENDLESS", "T_PLAIN_PARTY"));
  }
  EXPECT_FALSE(HasActiveUse(pMonster, "SK_PARTY", "T_PLAIN_PARTY"));
  // Alive again before the timed buff ends, so the later checks on the mate show the buff's own
  // end and not the effect of a death.
  pMate->OBJECT_STATE(eBaseObjectState::STATE_NORMAL);

  FramesTo(6.0);
  EXPECT_EQ(Running(pHero), 2u);
  Frames(1);
  EXPECT_EQ(Running(pHero), 1u);
  EXPECT_FALSE(HasActiveUse(pMate, "SK_PARTY", "T_PLAIN_PARTY"));
  Frames(1000);
  EXPECT_EQ(Running(pHero), 1u) << "no buff time: until cleared";
  EXPECT_TRUE(HasActiveUse(pMate, "SK_PARTY_ENDLESS", "T_PLAIN_PARTY"));

  // A second cast pushes under the same key; clearing takes both back at once.
  Cast(pHero, "SK_PARTY_ENDLESS");
  SkillManager::Instance()->ClearSkill(pHero);
  EXPECT_EQ(Running(pHero), 0u);
  for (GameCharacter* pMember : {pHero, pMate}) {
    EXPECT_FALSE(HasActiveUse(pMember, "SK_PARTY_ENDLESS", "T_PLAIN_PARTY"));
  }
}

TEST_F(SkillKindsTest, ALevelChangeReappliesTheBuffWithoutEndingIt) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  SkillInstanceData record(5);
  record.SKILL_LEVEL(1);
  GameCharacterSkillData* pSkill = Skill(pHero, "SK_BUFF");
  // Without a record of its own the skill has no level to change; the running buff reads the level
  // through this pointer.
  pSkill->m_SkillInstanceData = &record;
  auto* pBuff = static_cast<BuffSkill*>(Cast(pHero, "SK_BUFF"));
  EXPECT_EQ(pBuff->APPLY_LEVEL(), 1);
  record.SKILL_LEVEL(4);
  // The buff compares levels when it updates, so the change from 1 to 4 shows after one frame,
  // with the same object still running.
  Frames(1);
  EXPECT_EQ(pBuff->APPLY_LEVEL(), 4);
  EXPECT_EQ(Running(pHero), 1u);
  EXPECT_TRUE(HasActiveUse(pHero, "SK_BUFF", "T_BUFF"));
  // The record lives on this test's stack. Clearing the skill first and then dropping the pointer
  // leaves nothing that could read it after the test returns.
  SkillManager::Instance()->ClearSkill(pHero);
  pSkill->m_SkillInstanceData = nullptr;
}

TEST_F(SkillKindsTest, TheSamuraiBuffCutsMonsterHpByTheTeamsValueAndShowsItsBackdropUnlessSwitchedOff) {
  GameCharacter* pSamurai = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1);
  // Set before the cast, because the buff takes the team's value when it is applied and stores it
  // as MONSTER_DECREASE_HP_PER in its own table.
  pTeam->SetData(eStatType::DSMR_S_1_MONSTER_DECREASE_HP_PER, 30);
  Cast(pSamurai, "DSMR_S_1");
  // This buff's extra table is named by the skill key twice, not by skill and template as in
  // HasActiveUse().
  const FactorTable* pTable = pSamurai->CHARACTER_FACTOR().GetSkillFactorTable("DSMR_S_1_DSMR_S_1");
  ASSERT_NE(pTable, nullptr);
  EXPECT_DOUBLE_EQ(pTable->GetFactorData(eStatType::MONSTER_DECREASE_HP_PER), 30);
  EXPECT_EQ(m_host.m_nShow, 1);
  FramesTo(engine::World().Time() + 10.1);
  EXPECT_EQ(Running(pSamurai), 0u);
  EXPECT_FALSE(pSamurai->CHARACTER_FACTOR().HasSkillFactorTable("DSMR_S_1_DSMR_S_1"));
  // At least one, since hiding may be asked for more than once and only the fact that it happened
  // matters.
  EXPECT_GE(m_host.m_nHide, 1);

  m_host.m_bSkillActionOff = true;
  Cast(pSamurai, "DSMR_S_1");
  // The switch stops only the backdrop: the count stays at 1 while the stats are still applied.
  EXPECT_EQ(m_host.m_nShow, 1);
  EXPECT_TRUE(pSamurai->CHARACTER_FACTOR().HasSkillFactorTable("DSMR_S_1_DSMR_S_1"));
}

TEST_F(SkillKindsTest, ATargetedDotHitsOnItsFirstUpdateAndThenEveryIntervalFromThePreviousHit) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pMonster = Make("MON_A", eTeamType::TEAM_2, 1.5f);
  // The skill gets its target from the caster, so this has to come before the cast.
  pHero->ThrowEventObject("SET_TARGET", ObjectArgs{pMonster});
  FramesTo(2.0);
  BaseSkill* pDot = Cast(pHero, "SK_POISON");
  ASSERT_NE(dynamic_cast<DotSkill*>(pDot), nullptr);
  ASSERT_EQ(pDot->TARGET(), pMonster);
  Frames(300);
  // A reference, so the later size checks see hits added after this point.
  const std::vector<double>& listHit = Hub(pMonster)->m_listHitTime;
  ASSERT_EQ(listHit.size(), 4u);
  for (size_t i = 1; i < listHit.size(); ++i) {
    // Each wait starts at the previous hit and ends on the first 0.02 s step past 1 s, so gaps are
    // a little over 1 s and the lateness adds up from hit to hit.
    EXPECT_GT(listHit[i] - listHit[i - 1], 1.0) << i;
    EXPECT_LT(listHit[i] - listHit[i - 1], 1.0 + 0.03) << "the first step after the interval";
  }
  EXPECT_EQ(Running(pHero), 0u);

  // A dead target takes no more hits.
  Cast(pHero, "SK_POISON");
  Frames(1);
  ASSERT_EQ(listHit.size(), 5u);
  pMonster->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  Frames(300);
  EXPECT_EQ(listHit.size(), 5u);
}

TEST_F(SkillKindsTest, AnAreaDotWithoutContactsEndsOnItsSixthUpdate) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  Cast(pHero, "SK_AREA_POISON");
  // Five updates with nobody in reach leave it waiting for contacts; the sixth gives up.
  Frames(5);
  EXPECT_EQ(Running(pHero), 1u);
  Frames(1);
  EXPECT_EQ(Running(pHero), 0u);
}

TEST_F(SkillKindsTest, AnAreaDotTicksTheEnemiesInItsBoxAndTakesNoOneOnceItHit) {
  GameCharacter* pHero = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pFriend = Make("CHAR_MATE", eTeamType::TEAM_1, 1);
  GameCharacter* pMonster = Make("MON_A", eTeamType::TEAM_2, 1.5f);
  GameCharacter* pLate = Make("MON_A", eTeamType::TEAM_2, 40);
  SkillClientData clientData;  // loaded: the box takes the template's size
  clientData.KEY("SK_AREA_POISON");
  SkillManager::Instance()->AddClientData(std::move(clientData));
  auto* pDot = dynamic_cast<DotSkill*>(Cast(pHero, "SK_AREA_POISON"));
  ASSERT_NE(pDot, nullptr);
  Frames(3);
  ASSERT_TRUE(pDot->HIT());
  // The friend at x = 1 stands nearer than the monster at 1.5, so only its team keeps it out,
  // while the late enemy at 40 is out of reach.
  EXPECT_EQ(pDot->COMPLETE_TARGETS(), (std::vector<GameCharacter*>{pMonster}));
  // An enemy walking in after the first tick is not taken.
  pLate->SelfTransform()->SetPosition({1.2f, 0, 0});
  Frames(300);
  // DOT_COUNT 3 gives four hits here too, as with a single target.
  EXPECT_EQ(Hub(pMonster)->m_listHitTime.size(), 4u);
  EXPECT_TRUE(Hub(pLate)->m_listHitTime.empty());
  EXPECT_TRUE(Hub(pFriend)->m_listHitTime.empty());
  EXPECT_EQ(Running(pHero), 0u);
}

TEST_F(SkillKindsTest, TheTimeBuffSpeedsTheGameUpBlocksItsSkillAndStartsTheCoolDownAtItsEnd) {
  GameCharacter* pDinga = Make("CHAR_HERO", eTeamType::TEAM_1, 0);
  GameCharacter* pMate = Make("CHAR_MATE", eTeamType::TEAM_1, -2);
  CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1)->SetData(eStatType::CONTENT_GAME_SPEED_ADD, 20);
  GameCharacterSkillData* pSkill = Skill(pDinga, "SK_TIME");
  BaseSkill* pBuff = Cast(pDinga, "SK_TIME");
  ASSERT_NE(dynamic_cast<DingaTimeBuffSkill*>(pBuff), nullptr);
  ASSERT_EQ(m_host.m_listOffset.size(), 1u);
  // The template's 30 and the team's 20 are added and read as percent: 50 * 0.01 = 0.5.
  EXPECT_FLOAT_EQ(m_host.m_listOffset[0], 50.f * 0.01f);
  EXPECT_TRUE(pSkill->m_bBlock);
  EXPECT_FALSE(pSkill->AVAILABLE());
  EXPECT_TRUE(HasActiveUse(pMate, "SK_TIME", "T_TIME")) << "a party buff";
  const double dEnd = engine::World().Time() + 5;
  // The extra 0.03 s makes sure that at least one step falls after the end time.
  FramesTo(dEnd + 0.03);
  EXPECT_EQ(Running(pDinga), 0u);
  EXPECT_FLOAT_EQ(m_host.m_listOffset.back(), 0.f);
  EXPECT_FALSE(pSkill->m_bBlock);
  EXPECT_FALSE(HasActiveUse(pMate, "SK_TIME", "T_TIME"));
  EXPECT_NEAR(pSkill->m_dLastUseTime, dEnd, 0.05) << "the cool-down counts from the end";
  // No longer blocked, yet still unavailable: the COOLTIME of 20 has only just begun.
  EXPECT_FALSE(pSkill->AVAILABLE());
}

TEST_F(SkillKindsTest, TheDarkMagesPartyBuffNeedsAFullGaugeAndEndsWhenTheGaugeIsSpent) {
  GameCharacter* pDarkMage = Make("CHAR_DM", eTeamType::TEAM_1, 0);
  GameCharacter* pMate = Make("CHAR_MATE", eTeamType::TEAM_1, 2);
  DarkSpellManager* pGauge = DarkSpellManager::Instance();
  // Half a gauge isn't enough for the cast.
  pGauge->IncreaseDarkSpell(50);
  Cast(pDarkMage, "DM_S_1");
  EXPECT_FALSE(HasActiveUse(pMate, "DM_S_1", "T_PARTY")) << "refused: nothing applied";
  Frames(1);
  EXPECT_EQ(Running(pDarkMage), 0u);

  // The cast below is accepted straight after this reset, with no further filling.
  pGauge->InitDarkSpell();
  pGauge->ENABLE_RPS(true);
  Cast(pDarkMage, "DM_S_1");
  EXPECT_TRUE(HasActiveUse(pMate, "DM_S_1", "T_PARTY"));
  EXPECT_TRUE(HasActiveUse(pDarkMage, "DM_S_1", "T_PARTY"));
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::USE);
  Frames(190);  // 3.8 s of the 4 s the gauge lasts
  EXPECT_EQ(Running(pDarkMage), 1u);
  // 205 frames make 4.1 s, just past the gauge's 4 s, so the buff must have ended with it.
  Frames(15);
  EXPECT_EQ(pGauge->DARKSPELL_STATUS(), eDarkSpellStatus::CHARGE);
  EXPECT_EQ(Running(pDarkMage), 0u);
  EXPECT_FALSE(HasActiveUse(pMate, "DM_S_1", "T_PARTY"));
}

}  // namespace
