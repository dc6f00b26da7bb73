/*
 * Exercises the characters of a running battle through CharacterManager: building their skill
 * lists from tables, putting skill factor tables on and off, registering and removing characters
 * by record, scaling monsters to the stage, searching for enemies and loading effect sets. The
 * fixture loads four small tables and registers a host whose stage and raid levels a test can
 * change. Tests add characters first, then give them skill records with Learn or a scene object
 * with Place where the behaviour under test depends on one. Asset loads run over several frames,
 * so those tests tick the engine world before reading results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleHost.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillInstanceData.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace {

// The mage carries the edge cases. MISSING has no row in the skill table, P_NORMAL is a passive of
// type 0, and the other three passives take the dependency indexes 0, 1 and 2 that later appear
// inside factor table keys.
constexpr const char* kTemplates = R"({
  "HERO":{"CHAR_MAGE":{"SHEET":"S_HERO","CHARACTER_TYPE":2,"NORMAL_ATTACK":["N1","MISSING"],
                       "SKILL":["FIRE","FIRE_2"],"PASSIVE":["P_NORMAL","P_ONE","P_TWO","P_START"]},
          "CHAR_DARK":{"SHEET":"S_HERO","CHARACTER_TYPE":1},
          "CHAR_NFT":{"SHEET":"S_HERO","CHARACTER_TYPE":14}},
  "PET":{"PET_A":{"SHEET":"S_HERO","CHARACTER_TYPE":50}},
  "MONSTER":{"MON_A":{"SHEET":"S_HERO","CHARACTER_TYPE":100},
             "MON_BOSS":{"SHEET":"S_HERO","CHARACTER_TYPE":400},
             "MON_MIMIC":{"SHEET":"S_HERO","CHARACTER_TYPE":500}}
})";
constexpr const char* kRuntimeCharacterSheets = R"({
  "S_HERO":[{"STAT_NAME":"HP","STAT":1000}],
  "S_SKILL":[{"STAT_NAME":"ATTACK_PER","STAT":10}]
})";
// FIRE names T_A twice and also names two templates that cannot give a table: T_NOSHEET points at
// a sheet that is not loaded, and T_NONE has no template row. FIRE_2 is chosen so that its key
// starts with FIRE's key followed by an underscore.
constexpr const char* kRuntimeCharacterSkills = R"({"SKILL_DATA":{
  "N1":{"COMBO_A":["T_A"]},
  "FIRE":{"COOLTIME":5,"COMBO_A":["T_A","T_A"],"COMBO_B":["T_B","T_NOSHEET","T_NONE"]},
  "FIRE_2":{"COMBO_A":["T_A"]},
  "P_NORMAL":{"TYPE":0,"COMBO_A":["T_P"]},
  "P_ONE":{"TYPE":1,"COMBO_A":["T_P"]},
  "P_TWO":{"TYPE":2,"COMBO_A":["T_P"]},
  "P_START":{"TYPE":1,"START_DEPENDENCY":1,"COMBO_A":["T_P"]}}})";
constexpr const char* kRuntimeCharacterSkillTemplates = R"({"SKILL_TEMPLATE":{
  "T_A":{"SHEET":"S_SKILL"},"T_B":{"SHEET":"S_SKILL"},"T_NOSHEET":{"SHEET":"NOPE"},"T_P":{"SHEET":"S_SKILL"}}})";

// Answers the battle's questions about its surroundings. An empty optional means there is no such
// level, and the stage and raid values are independent, so neither stands in for the other.
class StageHost : public IBattleHost {
 public:
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool) const override { return false; }
  std::optional<stStageLevel> GetStageLevel(bool bRaid) const override { return bRaid ? m_raid : m_stage; }
  std::optional<stStageLevel> m_stage;
  std::optional<stStageLevel> m_raid;
};

class RuntimeCharacterTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    LoadTables({{"CHARACTER_TEMPLATE", kTemplates},
                {"STAT_SHEET", kRuntimeCharacterSheets},
                {"SKILL_DATA", kRuntimeCharacterSkills},
                {"SKILL_TEMPLATE", kRuntimeCharacterSkillTemplates}});
    m_pManager = CharacterManager::Instance();
    battle_host::Register(&m_host);
  }

  // Hands the character a record for one of its skills and keeps that record alive. The character
  // stores the bare pointer, so the fixture owns the record; holding it through unique_ptr keeps
  // its address stable while the vector grows. Ids start at 100 and follow the vector's size, so
  // records within one test do not collide.
  SkillInstanceData* Learn(GameCharacter* pCharacter, const char* pSkill, int32_t nLevel) {
    auto pRecord = std::make_unique<SkillInstanceData>(static_cast<int64_t>(m_listRecord.size() + 100));
    pRecord->SKILL_DATA_KEY(pSkill);
    pRecord->SKILL_LEVEL(nLevel);
    pCharacter->SetSkillInstanceData(pRecord.get());
    m_listRecord.push_back(std::move(pRecord));
    return m_listRecord.back().get();
  }

  // A scene object at x for the character, with a controller of the given radius.
  engine::GameObject* Place(GameCharacter* pCharacter, float fX, float fRadius = 0.5f, float fScale = 1) {
    engine::GameObject* pObject = engine::GameObject::Create("c");
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    pObject->GetTransform()->SetLocalScale({fScale, fScale, fScale});
    // Searches subtract the target's radius times its scale from the distance. With the defaults a
    // character at x = 3 has its edge at 3 - 0.5 = 2.5 from a searcher at 0.
    pObject->AddComponent<engine::CharacterController>()->m_fRadius = fRadius;
    pObject->AddComponent<Observer_Component>()->SetCharacter(pCharacter);
    return pObject;
  }

  CharacterManager* m_pManager = nullptr;
  StageHost m_host;
  std::vector<std::unique_ptr<SkillInstanceData>> m_listRecord;
};

// Lists the template keys in the container's own iteration order, which the caller compares
// exactly.
std::vector<std::string> TemplateKeys(const GameCharacterSkillData& skill) {
  std::vector<std::string> listKeys;
  for (const auto& entry : skill.DIC_TEMPLATE_FACTOR_TABLE()) listKeys.push_back(entry.first);
  return listKeys;
}

TEST_F(RuntimeCharacterTest, SkillListsSkipUnknownKeysAndNormalPassivesAndKeepOneTablePerTemplate) {
  GameCharacter* pMage = m_pManager->AddCharacter(nullptr, "CHAR_MAGE", eTeamType::TEAM_1, 1);
  ASSERT_NE(pMage, nullptr);
  // N1 is kept and MISSING is dropped, without making AddCharacter fail.
  EXPECT_EQ(pMage->LIST_NORMAL_ATTACK().size(), 1u);
  ASSERT_EQ(pMage->LIST_SKILL().size(), 2u);
  ASSERT_EQ(pMage->LIST_DEPENDENCY_SKILL().size(), 3u);
  // Indexes count the kept passives, not the table's entries: P_NORMAL comes first in the table
  // but is skipped, so P_ONE is index 0 and index 3 is already past the end.
  EXPECT_EQ(pMage->GetDependencySkill(0)->SKILL_DATA->KEY(), "P_ONE");
  EXPECT_EQ(pMage->GetDependencySkill(3), nullptr);
  EXPECT_EQ(pMage->GetSkillByIndex(-1), nullptr);
  EXPECT_EQ(pMage->GetSkillIndex(pMage->GetSkillByIndex(1)), 1);
  // The index refers to the active skill list, so a normal attack yields -1 just as null does.
  EXPECT_EQ(pMage->GetSkillIndex(pMage->GetNormalSkillByIndex(0)), -1);
  EXPECT_EQ(pMage->GetSkillIndex(nullptr), -1);
  // T_A named twice, T_NOSHEET without its sheet, T_NONE without a template.
  EXPECT_EQ(TemplateKeys(*pMage->GetSkillByIndex(0)), (std::vector<std::string>{"T_A", "T_B"}));
  EXPECT_EQ(pMage->PHASE_AREA_TYPE(), 1000);
  EXPECT_FALSE(pMage->IsNftCharacter());
  EXPECT_TRUE(m_pManager->AddCharacter(nullptr, "CHAR_NFT", eTeamType::OTHER, 1)->IsNftCharacter());

  // A record reaching the skill raises its tables' level.
  Learn(pMage, "FIRE", 4);
  // The record reaches the tables of FIRE's second combo as well, not just those of the first.
  EXPECT_EQ(pMage->GetSkillByIndex(0)->GetFactorTable("T_B")->LEVEL(), 4);
  EXPECT_EQ(pMage->GetSkillByIndex(0)->GetFactorTable("T_NONE"), nullptr);
}

TEST_F(RuntimeCharacterTest, AvailabilityNeedsTheCoolDownStrictlyPastAndALevel) {
  GameCharacter* pMage = m_pManager->AddCharacter(nullptr, "CHAR_MAGE", eTeamType::TEAM_1, 1);
  GameCharacterSkillData& fire = *pMage->GetSkillByIndex(0);
  // Learned and never used: offered at once, before its 5 s cool-down has passed since the start.
  Learn(pMage, "FIRE", 1);
  EXPECT_TRUE(fire.IsAvailable(3.0));
  // Used at 12 with a cool-down of 5, the skill is still blocked at exactly 17 and free at 17.01,
  // so the comparison is strict.
  fire.UseSkill(12.0);
  EXPECT_FALSE(fire.IsAvailable(17.0));
  EXPECT_TRUE(fire.IsAvailable(17.01));
  // The second record replaces the first one on the same skill. Level 0 blocks the skill even at
  // time 1000, long after the cool-down.
  SkillInstanceData* pRecord = Learn(pMage, "FIRE", 0);
  EXPECT_EQ(fire.m_SkillInstanceData, pRecord);
  EXPECT_FALSE(fire.IsAvailable(1000));
  // The first skill is out, the second (never used) is the one offered.
  EXPECT_EQ(pMage->GetAvailableSkill(), pMage->GetSkillByIndex(1));
}

// Covers both ways a table gets onto a character, with the skill's use and with the start of its
// animation, and checks that each way is undone separately. PopFactor leaves the tables of
// PushStartFactor in place until PopStartFactor runs.
TEST_F(RuntimeCharacterTest, SkillTablesGoOnUnderTheirKeysAndComeOffOnlyForTheirOwnSkill) {
  GameCharacter* pMage = m_pManager->AddCharacter(nullptr, "CHAR_MAGE", eTeamType::TEAM_1, 1);
  for (const char* pPassive : {"P_ONE", "P_TWO", "P_START"}) Learn(pMage, pPassive, 2);
  const GameCharacterSkillData* pFire = pMage->GetSkillByIndex(0);
  const GameCharacterSkillData* pFire2 = pMage->GetSkillByIndex(1);
  const CharacterFactorTable& table = pMage->CHARACTER_FACTOR();

  pMage->PushFactor(pFire, "T_A");
  pMage->PushFactor(pFire2, "T_A");
  pMage->PushStartFactor(pFire);
  pMage->PushStartFactor(pFire2);
  // A skill's own table is keyed by prefix, skill and template. A passive's table puts the
  // passive's dependency index after the skill key: P_ONE is 0, giving FIRE_0_0_T_P, and P_START
  // is 2, giving FIRE_2_0_T_P.
  const std::vector<std::string> listFire = {"ACTIVE_USE_SKILL_FIRE_T_A", "ACTIVE_USE_SKILL_FIRE_0_0_T_P",
                                             "ACTIVE_USE_SKILL_FIRE_2_0_T_P"};
  // Here the first 2 belongs to the skill key FIRE_2 and the following 1 is P_TWO's index. FIRE
  // with passive index 2 therefore produces keys that look much like these.
  const std::vector<std::string> listFire2 = {"ACTIVE_USE_SKILL_FIRE_2_T_A", "ACTIVE_USE_SKILL_FIRE_2_1_0_T_P"};
  for (const auto& strKey : listFire) EXPECT_TRUE(table.HasSkillFactorTable(strKey)) << strKey;
  for (const auto& strKey : listFire2) EXPECT_TRUE(table.HasSkillFactorTable(strKey)) << strKey;
  // P_TWO belongs to the second active skill only; only P_START starts with the animation.
  EXPECT_FALSE(table.HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_1_0_T_P"));
  // The start prefix has no underscore before the skill key, so these keys cannot collide with
  // those of ACTIVE_USE_SKILL.
  EXPECT_TRUE(table.HasSkillFactorTable("DEPENDENCY_START_SKILLFIRE_2_0_T_P"));
  EXPECT_FALSE(table.HasSkillFactorTable("DEPENDENCY_START_SKILLFIRE_0_0_T_P"));
  EXPECT_FALSE(table.HasSkillFactorTable("DEPENDENCY_START_SKILLFIRE_2_1_0_T_P"));

  // FIRE_2's keys begin with FIRE's prefix; popping FIRE leaves them.
  pMage->PopFactor(pFire);
  for (const auto& strKey : listFire) EXPECT_FALSE(table.HasSkillFactorTable(strKey)) << strKey;
  // Removing by a plain text prefix would take these away too, because ACTIVE_USE_SKILL_FIRE_ also
  // begins both of FIRE_2's keys. The pop has to tell the skills apart by more than that.
  for (const auto& strKey : listFire2) EXPECT_TRUE(table.HasSkillFactorTable(strKey)) << strKey;
  pMage->PopStartFactor(pFire);
  EXPECT_FALSE(table.HasSkillFactorTable("DEPENDENCY_START_SKILLFIRE_2_0_T_P"));
  pMage->PopFactor(pFire2);
  for (const auto& strKey : listFire2) EXPECT_FALSE(table.HasSkillFactorTable(strKey)) << strKey;

  // The combat formula's working table skips start dependencies; a party buff lands on the target.
  CharacterFactorTable work(false);
  // The caster is passed second here and supplies the passives; the first argument is the table
  // that receives them.
  GameCharacter::PushFactor(&work, pMage, pFire, "T_A");
  EXPECT_TRUE(work.HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_0_0_T_P"));
  EXPECT_FALSE(work.HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_2_0_T_P"));
  // Without a caster nothing is pushed, not even the skill's own table.
  GameCharacter::PushFactor(&work, nullptr, pFire, "T_B");
  EXPECT_FALSE(work.HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_T_B"));
  GameCharacter* pAlly = m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_1, 1);
  // With two characters the first is the caster and the second receives the tables. Unlike the
  // working table above, the receiver does get P_START's table.
  GameCharacter::PushFactor(pMage, pAlly, pFire, "T_A");
  EXPECT_TRUE(pAlly->CHARACTER_FACTOR().HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_2_0_T_P"));
  // The ally does not have FIRE among its own skills, yet the pop finds the tables, since it goes
  // by the skill passed in.
  pAlly->PopFactor(pFire);
  EXPECT_FALSE(pAlly->CHARACTER_FACTOR().HasSkillFactorTable("ACTIVE_USE_SKILL_FIRE_T_A"));
}

TEST_F(RuntimeCharacterTest, AddCharacterRefusesUnknownTemplatesAndRecordsTwice) {
  CharacterInstanceData record(7);
  // A refused add leaves no trace: the same record can still be registered with a valid template
  // right afterwards.
  EXPECT_EQ(m_pManager->AddCharacter(&record, "NOPE", eTeamType::TEAM_1, 1), nullptr);
  EXPECT_FALSE(m_pManager->HasCharacter(m_pManager->GetGameCharacter(&record)));
  GameCharacter* pMage = m_pManager->AddCharacter(&record, "CHAR_MAGE", eTeamType::TEAM_1, 1);
  ASSERT_NE(pMage, nullptr);
  EXPECT_EQ(m_pManager->AddCharacter(&record, "CHAR_MAGE", eTeamType::TEAM_1, 1), nullptr);
  EXPECT_EQ(m_pManager->LIST_MY_CHARACTER(), (std::vector<GameCharacter*>{pMage}));
  EXPECT_EQ(m_pManager->GetGameCharacter(&record), pMage);
  // The explicit string_view selects the lookup by template key. An empty key finds nothing.
  EXPECT_EQ(m_pManager->GetGameCharacter(std::string_view("CHAR_MAGE")), pMage);
  EXPECT_EQ(m_pManager->GetGameCharacter(std::string_view("")), nullptr);
  EXPECT_EQ(m_pManager->GetGameCharacterByID(7), pMage);
  EXPECT_EQ(m_pManager->GetGameCharacterList(7), (std::vector<GameCharacter*>{pMage}));
  EXPECT_TRUE(m_pManager->GetGameCharacterList(8).empty());

  // A skill record for character 7 reaches it.
  SkillInstanceData skill(50);
  skill.SKILL_DATA_KEY("FIRE");
  skill.TARGET_CHARACTER_ID(7);
  // The record is routed by its target character id, then by its skill key. The character keeps
  // the pointer, so the record must outlive its use there.
  m_pManager->NewSkillData(&skill);
  EXPECT_EQ(pMage->GetSkillByIndex(0)->m_SkillInstanceData, &skill);

  // By record: an unregistered or null record is not there and removing it changes nothing.
  CharacterInstanceData stranger(8);
  EXPECT_TRUE(m_pManager->HasCharacter(&record));
  EXPECT_FALSE(m_pManager->HasCharacter(&stranger));
  // The cast picks the overload taking a record; a bare nullptr would not say which pointer type
  // is meant.
  EXPECT_FALSE(m_pManager->HasCharacter(static_cast<const CharacterInstanceData*>(nullptr)));
  m_pManager->RemoveCharacter(&stranger);
  m_pManager->RemoveCharacter(static_cast<const CharacterInstanceData*>(nullptr));
  EXPECT_EQ(m_pManager->LIST_MY_CHARACTER().size(), 1u);
  // Removing by record clears the character from the list and from the lookup by id together.
  m_pManager->RemoveCharacter(&record);
  EXPECT_FALSE(m_pManager->HasCharacter(&record));
  EXPECT_TRUE(m_pManager->LIST_MY_CHARACTER().empty());
  EXPECT_EQ(m_pManager->GetGameCharacterByID(7), nullptr);
}

TEST_F(RuntimeCharacterTest, StageMonstersTakeTheStagesLevels) {
  const auto Levels = [](const GameCharacter* pCharacter) {
    const CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
    return std::vector<int32_t>{table.LEVEL(), table.ENHANCE(), table.RANK()};
  };
  m_host.m_stage = stStageLevel{250, 2, 3};
  m_host.m_raid = stStageLevel{250, 4, 5};
  struct stCase {
    const char* m_pKey;
    bool m_bRaid;
    std::vector<int32_t> m_listLevels;
  };
  // A raid boss takes enhance 4 and rank 5 from the raid but stays at level 1 instead of 250. An
  // ordinary monster follows the stage in full, and a mimic ignores it and keeps 1, 0, 0.
  for (const stCase& c : {stCase{"MON_BOSS", false, {250, 2, 3}}, stCase{"MON_BOSS", true, {1, 4, 5}},
                          stCase{"MON_A", false, {250, 2, 3}}, stCase{"MON_MIMIC", false, {1, 0, 0}}}) {
    GameCharacter* pMonster = m_pManager->AddCharacter(nullptr, nullptr, c.m_pKey, eTeamType::TEAM_2, 1, c.m_bRaid);
    EXPECT_EQ(Levels(pMonster), c.m_listLevels) << c.m_pKey << c.m_bRaid;
  }
  m_host.m_stage.reset();
  // The raid level is still set at this point, so the result also shows that a stage boss does not
  // fall back on it.
  EXPECT_EQ(Levels(m_pManager->AddCharacter(nullptr, nullptr, "MON_BOSS", eTeamType::TEAM_2, 1, false)),
            (std::vector<int32_t>{1, 0, 0}));
}

// Builds a line of characters around a searcher at x = 0. Two valid monsters stand at equal
// distance on either side, and closer ones at x = 1 must be filtered out, or they would win the
// nearest search.
TEST_F(RuntimeCharacterTest, EnemySearchesMeasureToTheEdgeAndBreakTiesByDirection) {
  GameCharacter* pSelf = m_pManager->AddCharacter(nullptr, "CHAR_MAGE", eTeamType::TEAM_1, 1);
  Place(pSelf, 0);
  GameCharacter* pFirst = m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_2, 1);
  Place(pFirst, 3);
  GameCharacter* pSecond = m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_2, 1);
  Place(pSecond, -3);
  // Never enemies: the own side, the dark mage, a pet, a dead one, one without a scene object.
  Place(m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_1, 1), 1);
  Place(m_pManager->AddCharacter(nullptr, "CHAR_DARK", eTeamType::TEAM_2, 1), 1);
  Place(m_pManager->AddCharacter(nullptr, "PET_A", eTeamType::TEAM_2, 1), 1);
  GameCharacter* pDead = m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_2, 1);
  Place(pDead, 1);
  pDead->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  // Left without a call to Place on purpose: it is registered on the enemy side but has no
  // position to measure.
  m_pManager->AddCharacter(nullptr, "MON_A", eTeamType::TEAM_2, 1);

  // Both edges at 2.5: the nearest search keeps the later, the rear search the earlier.
  EXPECT_EQ(m_pManager->GetSearchEnemy(pSelf, 2.5f), pSecond);
  EXPECT_EQ(m_pManager->GetSearchEnemyRear(pSelf, 2.5f), pFirst);
  EXPECT_EQ(m_pManager->GetSearchEnemy(pSelf, 2.4f), nullptr);
  EXPECT_EQ(m_pManager->GetSearchEnemy(nullptr, 10), nullptr);
  // By plain distance, below the radius.
  EXPECT_EQ(m_pManager->GetSearchEnemys({0, 0, 0}, eTeamType::TEAM_1, 3.01f),
            (std::vector<GameCharacter*>{pFirst, pSecond}));
  EXPECT_TRUE(m_pManager->GetSearchEnemys({0, 0, 0}, eTeamType::TEAM_1, 3).empty());

  // A giant whose edge is behind the searcher (d < 0) is the nearest, never the rear one.
  GameCharacter* pGiant = m_pManager->AddCharacter(nullptr, "MON_BOSS", eTeamType::TEAM_2, 1);
  // Radius 1 at scale 2 reaches 2 units, so the edge distance is 1 - 2 = -1. That is below 2.5 for
  // the nearest search and cannot beat 2.5 for the rear search.
  Place(pGiant, 1, 1, 2);
  EXPECT_EQ(m_pManager->GetSearchEnemy(pSelf, 2.5f), pGiant);
  EXPECT_EQ(m_pManager->GetSearchEnemyRear(pSelf, 2.5f), pFirst);
}

TEST_F(RuntimeCharacterTest, EffectSetsAreFiledUnderTheirOwnKeyAndEveryFinishedLoadReleasesTheBundle) {
  assets::AssetBundleManager::SetManifest({"skill_client"});
  assets::AssetBundleManager::AddBundle(
      "skill_client",
      {{"CHAR_MAGE", assets::eAssetType::Text, 0, 0, 0,
        R"({"CHARACTER_TEMPLATE_KEY":"CHAR_MAGE","VALUE_SET":[{"ANIMATION":"Attack","TYPE":2,"BONE":"hand",
            "FOLLOW_BONE":false,"SIZE":[2,2,2],"TIME":0.5},7]})"}});
  m_pManager->LoadCharacterEffectData("CHAR_MAGE");
  m_pManager->LoadCharacterEffectData("NO_ASSET");
  m_pManager->LoadCharacterEffectData("");
  // No tick has run yet, so the load is still under way. The thirty ticks below cover 0.6 s and
  // let it finish.
  EXPECT_TRUE(m_pManager->IsCharEffectLoading("CHAR_MAGE"));
  for (int i = 0; i < 30; ++i) engine::World().Tick(0.02);
  const CharacterEffectDataSet* pSet = m_pManager->GetLoadedCharEffectData("CHAR_MAGE");
  ASSERT_NE(pSet, nullptr);
  ASSERT_EQ(pSet->m_listValueSet.size(), 1u);  // the row that is no object is skipped
  const stAnimationEffectData& effect = pSet->m_listValueSet[0];
  EXPECT_EQ(effect.m_Type, eAnimationEffectType::EFFECT_3);
  EXPECT_FALSE(effect.m_FollowBone);
  EXPECT_EQ(effect.m_EffectSize.x, 2.f);
  EXPECT_EQ(effect.m_EffectPositionOffset.x, 0.f);
  EXPECT_EQ(m_pManager->GetLoadedCharEffectData("NO_ASSET"), nullptr);
  // A failed load must clear its loading mark as well, otherwise the key would look busy from then
  // on.
  EXPECT_FALSE(m_pManager->IsCharEffectLoading("NO_ASSET"));
  // A second load of a stored set starts nothing.
  m_pManager->LoadCharacterEffectData("CHAR_MAGE");
  EXPECT_FALSE(m_pManager->IsCharEffectLoading("CHAR_MAGE"));
}

// Characters without an effect set (the dark mage, GodG, most monsters) are looked up at most
// once a run, and not at all while the loaded bundle shows they have none: each stage spawns
// them again.
TEST_F(RuntimeCharacterTest, ACharacterWithoutAnEffectSetIsLookedUpAtMostOnce) {
  assets::AssetBundleManager::SetManifest({"skill_client"});
  assets::AssetBundleManager::AddBundle(
      "skill_client", {{"CHAR_MAGE", assets::eAssetType::Text, 0, 0, 0, R"({"CHARACTER_TEMPLATE_KEY":"CHAR_MAGE"})"}});
  // Lookups are counted through the captured log, where a line that mentions the key counts once.
  // The limit of 2 below is therefore a number of log lines, not of loads.
  auto fnMentions = [this](std::string_view strKey) {
    return std::count_if(m_listLog.begin(), m_listLog.end(),
                         [strKey](const std::string& str) { return str.find(strKey) != std::string::npos; });
  };
  for (int nStage = 0; nStage < 3; ++nStage) {
    m_pManager->LoadCharacterEffectData("CHAR_DARK_MAGE");
    // The ticks let one stage's lookup end before the next stage asks, so the repeats meet a
    // finished result and not a pending load.
    for (int i = 0; i < 30; ++i) engine::World().Tick(0.02);
  }
  // The first lookup opened the bundle to find it missing; no later stage asks again.
  EXPECT_LE(fnMentions("CHAR_DARK_MAGE"), 2);
  const auto nFirst = fnMentions("CHAR_DARK_MAGE");
  m_pManager->LoadCharacterEffectData("CHAR_DARK_MAGE");
  EXPECT_FALSE(m_pManager->IsCharEffectLoading("CHAR_DARK_MAGE"));
  EXPECT_EQ(fnMentions("CHAR_DARK_MAGE"), nFirst);

  // With the bundle loaded (another load holds it) a key it does not list is not looked up.
  m_pManager->LoadCharacterEffectData("CHAR_MAGE");
  m_pManager->LoadCharacterEffectData("CHAR_GOD_G");
  EXPECT_FALSE(m_pManager->IsCharEffectLoading("CHAR_GOD_G"));
  for (int i = 0; i < 30; ++i) engine::World().Tick(0.02);
  EXPECT_EQ(fnMentions("CHAR_GOD_G"), 0);
  EXPECT_NE(m_pManager->GetLoadedCharEffectData("CHAR_MAGE"), nullptr);
}

}  // namespace
