/*
 * Checks when a mission condition counts as met for a user and which progress pair, current and
 * required, a mission record shows for it. The fixtures load small tables, and the tests then
 * write values into the managers of one UserData and ask again. Counted kinds compare a value
 * passed in, while live kinds read the user's stage, heroes, skills, achievements or altar. Stage
 * clears and altar levels arrive through a registered source, for which the second fixture
 * supplies a fake. Tables and sources have to be in place before a check runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/UserData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionLiveRecords.h"
#include "missions/MissionTemplateManager.h"
#include "support/PackedContent.h"

namespace {

class MissionCompleteCheckTest : public DataFixture {
 protected:
  // The base fixture goes first, then the hero template source and the tables, and last the
  // managers that the tests fill.
  void SetUp() override {
    DataFixture::SetUp();
    m_pHeroTemplate = std::make_unique<CharacterTemplateData>(
        "CHAR_HERO",
        json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_RANK"]})").m_Node);
    // The callback captures this fixture and hands out a plain pointer to its template, so it must
    // not stay registered after the test.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_pHeroTemplate.get() : nullptr;
    });
    // The key names tell the expected threshold. Template M has four identical steps, so level 5
    // stands past its end. The skill table holds only SK_A, which makes SK_GONE an unknown skill,
    // and the first SHOP row names a condition that is in no table.
    LoadTables({{VornaString::MISSION_CONDITION, R"({"A": {
        "NONE": {"TYPE": 0},
        "GET_0": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 0},
        "GET_1": {"TYPE": 1, "ITEM_TKEY": "GOLD", "COUNT": 1},
        "STAGE_10": {"TYPE": 1000, "STAGE": 10},
        "HERO_LEVEL_10": {"TYPE": 100, "CHAR_TKEY": "CHAR_HERO", "LEVEL": 10},
        "TWO_RANK_2": {"TYPE": 104, "RANK": 2, "COUNT": 2},
        "ACCOUNT_5": {"TYPE": 5000, "LEVEL": 5},
        "ACCOUNT_AT_MOST_5": {"TYPE": 5002, "LEVEL": 5},
        "ACHIEVEMENT": {"TYPE": 300, "MISSION_TKEY": "M", "LEVEL": 0},
        "ACHIEVEMENT_3": {"TYPE": 300, "MISSION_TKEY": "M", "LEVEL": 3},
        "ACCOUNT_AT_MOST_50": {"TYPE": 5002, "LEVEL": 50},
        "CLEARS_1_2": {"TYPE": 1001, "EPISODE": 1, "ACT": 2, "COUNT": 3},
        "ALTAR_3": {"TYPE": 4000, "ALTAR_TKEY": "ALTAR_1", "LEVEL": 3},
        "ACOLYTE_2": {"TYPE": 4001, "ALTAR_TKEY": "ALTAR_1", "LEVEL": 2},
        "SKILL_4": {"TYPE": 6001, "SKILL_DATA": "SK_A", "CHARACTER_TKEY": "CHAR_HERO", "LEVEL": 4},
        "SKILL_UNKNOWN": {"TYPE": 6001, "SKILL_DATA": "SK_GONE", "CHARACTER_TKEY": "CHAR_HERO", "LEVEL": 1}}})"},
                {VornaString::MISSION_TEMPLATE, R"({"M": [{"CONDITION_KEY": "GET_1"}, {"CONDITION_KEY": "GET_1"},
        {"CONDITION_KEY": "GET_1"}, {"CONDITION_KEY": "GET_1"}], "M_NO_CONDITION": [{"CONDITION_KEY": "MISSING"}]})"},
                {VornaString::SKILL_DATA, R"({"SKILL_DATA": {"SK_A": {"TYPE": 1}}})"},
                {VornaString::CONTENTS_CONDITION, R"({"S": [
        {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "UNKNOWN"},
        {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "STAGE_10", "CONDITION_DESC": "D_STAGE"}]})"}});
    m_pInfo = m_user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    m_pCharacters = m_user.AddManager<CharacterInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  }
  void TearDown() override {
    // Drops the callback while the fixture it captured still exists; left registered, it would
    // point to a destroyed object in the next test.
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }

  // Written straight into the record: the statistics' change rules are not what is tested here.
  void SetMaxStage(double dStage) {
    // This call has to come first: the next line fetches the record and uses it without a null
    // check. The direct write then fixes the exact value, fractions included.
    m_pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, dStage);
    m_pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)->INFO_VALUE(dStage);
  }
  // A null condition counts as met, so a mistyped key here could make an EXPECT_TRUE pass for the
  // wrong reason.
  bool Check(const char* pKey, double dValue = 0) const {
    return MissionInstanceManager::MissionCompleteCheck(
        MissionTemplateManager::Instance()->GetMissionConditionData(pKey), dValue, m_user);
  }
  // Each call adds one more hero of the same template. The level and rank components are used
  // unchecked, so both must stay listed under COMPONENT in the template.
  CharacterInstanceData* AddHero(int32_t nLevel, int32_t nRank) {
    CharacterInstanceData* pHero =
        m_pCharacters->AddCharacter(CharacterInstanceManager::CreateInstanceData(m_pHeroTemplate.get()));
    static_cast<CharacterLevelComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(nLevel);
    static_cast<CharacterRankComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK(nRank);
    return pHero;
  }

  // Declared before m_user and therefore destroyed after it, so the template outlives the
  // characters built from it.
  std::unique_ptr<CharacterTemplateData> m_pHeroTemplate;
  UserData m_user;
  InfoInstanceManager* m_pInfo = nullptr;
  CharacterInstanceManager* m_pCharacters = nullptr;
};

TEST_F(MissionCompleteCheckTest, CountedKindsCompareTheGivenValueAndMissingConditionsAreMet) {
  EXPECT_TRUE(MissionInstanceManager::MissionCompleteCheck(nullptr, 0, m_user));
  EXPECT_TRUE(Check("NONE"));
  // A required count of 0 is met by the default value 0, while GET_1 needs at least 1.
  EXPECT_TRUE(Check("GET_0"));
  EXPECT_FALSE(Check("GET_1"));
  EXPECT_TRUE(Check("GET_1", 1));
  // Without the achievement record the kind is not met, even at level 0.
  EXPECT_FALSE(Check("ACHIEVEMENT", 100));
}

TEST_F(MissionCompleteCheckTest, LiveKindsReadTheUsersRecords) {
  // The highest stage is taken to the nearest whole number, halves to even.
  SetMaxStage(8.5);
  // 8.5 becomes 8, short of 10. The 100 passed in does not help, because this kind reads the
  // record instead of the given value.
  EXPECT_FALSE(Check("STAGE_10", 100));
  SetMaxStage(9.5);
  EXPECT_TRUE(Check("STAGE_10"));
  EXPECT_FALSE(Check("ACCOUNT_5"));
  EXPECT_TRUE(Check("ACCOUNT_AT_MOST_5"));
  // The account level follows the highest stage. At 600 the lower bound of 5 holds and the upper
  // bound of 5 does not, so the level is above 5.
  SetMaxStage(600);
  EXPECT_TRUE(Check("ACCOUNT_5"));
  EXPECT_FALSE(Check("ACCOUNT_AT_MOST_5"));

  EXPECT_FALSE(Check("HERO_LEVEL_10"));  // no such hero
  CharacterInstanceData* pHero = AddHero(9, 2);
  EXPECT_FALSE(Check("HERO_LEVEL_10"));
  static_cast<CharacterLevelComponent*>(pHero->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))->LEVEL(10);
  EXPECT_TRUE(Check("HERO_LEVEL_10"));

  // Only the first hero, with rank 2, counts so far. The rank 1 hero adds nothing and the rank 3
  // hero makes two, so the rank is a minimum and heroes of the same template count separately.
  EXPECT_FALSE(Check("TWO_RANK_2"));
  AddHero(1, 1);
  EXPECT_FALSE(Check("TWO_RANK_2"));
  AddHero(1, 3);
  EXPECT_TRUE(Check("TWO_RANK_2"));
}

TEST_F(MissionCompleteCheckTest, TheGateReachesTheCheckThroughItsSeam) {
  // The gate asks the missions' unlock test, as the game's wiring registers it.
  struct stMissionsOnly : IContentsConditionSource {
    // Passes the gate's question on to the missions' own key test, so the gate is checked against
    // real condition data.
    bool IsMissionConditionComplete(const std::string& strKey, double dCount, const UserData& user) const override {
      return IsMissionConditionKeyComplete(strKey, dCount, user);
    }
  };
  ContentsConditionSource::Register(std::make_unique<stMissionsOnly>());
  const ContentsConditionManager* pGate = ContentsConditionManager::Instance();
  // Receives the row that kept the gate closed.
  const ContentsConditionData* pMissing = nullptr;
  // The unknown key is met; the stage row is not yet.
  EXPECT_FALSE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, &m_user, pMissing));
  // The reported row is the second one, with D_STAGE, which shows that the row with the unknown
  // key was passed over as met.
  ASSERT_NE(pMissing, nullptr);
  EXPECT_EQ(pMissing->DESC(), "D_STAGE");
  SetMaxStage(10);
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, &m_user));
}

// The stage progress and altar records of the features above the missions, as the game's wiring
// reads them.
class FakeLiveRecords final : public IMissionLiveRecords {
 public:
  // False means there is no such record and leaves nClearCount untouched, so the caller has to
  // supply its own value for that case.
  bool GetStageClearCount(const UserData&, int32_t nEpisode, int32_t nAct, int32_t& nClearCount) const override {
    const auto it = m_dicClear.find({nEpisode, nAct});
    if (it == m_dicClear.end()) return false;
    nClearCount = it->second;
    return true;
  }
  bool GetAltarLevels(const UserData&, const std::string& strAltarKey, int32_t& nStorageLevel,
                      int32_t& nMakeLevel) const override {
    // On false neither level is written. The 1 shown for a user without an altar therefore comes
    // from the code under test, not from the defaults below.
    if (!m_bAltar || strAltarKey != "ALTAR_1") return false;
    nStorageLevel = m_nStorageLevel;
    nMakeLevel = m_nMakeLevel;
    return true;
  }
  // Clear counts by episode and act, in that order.
  std::map<std::pair<int32_t, int32_t>, int32_t> m_dicClear;
  // Off by default, so a test begins without an altar and switches it on when it needs one.
  bool m_bAltar = false;
  int32_t m_nStorageLevel = 1;
  int32_t m_nMakeLevel = 1;
};

// Adds mission records and the fake live records to the base fixture, and inherits its tables and
// helpers.
class MissionRecordCheckTest : public MissionCompleteCheckTest {
 protected:
  void SetUp() override {
    MissionCompleteCheckTest::SetUp();
    m_pMissions = m_user.AddManager<MissionInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    auto pRecords = std::make_unique<FakeLiveRecords>();
    // The plain pointer is taken before the move, since pRecords is empty afterwards. Tests use it
    // to change the fake while the registry owns it.
    m_pRecords = pRecords.get();
    MissionLiveRecords::Register(std::move(pRecords));
  }
  // The new record is used without a null check, so creation has to succeed even for a template
  // the tables lack, as the M_GONE case needs. Several records of one template may exist side by
  // side.
  MissionInstanceData* AddMission(const char* szTemplate, eMissionInfoType eSet, int32_t nLevel, double dValue) {
    std::unique_ptr<MissionInstanceData> pMission = MissionInstanceManager::CreateInstanceData(szTemplate);
    pMission->MISSION_TYPE(eSet);
    pMission->MISSION_LEVEL(nLevel);
    pMission->MISSION_VALUE(dValue);
    return m_pMissions->AddMission(std::move(pMission));
  }
  // The progress pair of a one-off record standing on the condition's step.
  std::pair<double, double> Shown(const char* szCondition, double dValue = 0) const {
    // A throwaway ladder whose only step is the condition.
    MissionTemplateData ladder("LADDER");
    stMissionTemplateData step;
    step.MISSION_CONDITION_KEY = szCondition;
    ladder.AddStep(step);
    MissionInstanceData record;
    // The record keeps a pointer to the local ladder, which is declared first and so outlives it.
    record.MISSION_TEMPLATE(&ladder);
    record.MISSION_VALUE(dValue);
    // Starts at -1 so that an output left unwritten cannot pass for a real 0.
    std::pair<double, double> pair{-1, -1};
    EXPECT_TRUE(MissionInstanceManager::GetMissionCurrentCount(&record, &m_user, pair.first, pair.second))
        << szCondition;
    // Each progress reading also checks that both overloads of MissionCompleteCheck give the same
    // answer for the same condition and value.
    EXPECT_EQ(MissionInstanceManager::MissionCompleteCheck(&record, &m_user), Check(szCondition, dValue))
        << "the record overload agrees with the condition's";
    return pair;
  }
  MissionInstanceManager* m_pMissions = nullptr;
  FakeLiveRecords* m_pRecords = nullptr;
};

TEST_F(MissionRecordCheckTest, AchievementsCountTheirCompletedSteps) {
  using Pair = std::pair<double, double>;
  // A daily mission of the template is no achievement.
  AddMission("M", eMissionInfoType::DAILY, 4, 0);
  // The daily record stands at level 4, which would be three completed steps if it were counted.
  EXPECT_FALSE(Check("ACHIEVEMENT"));
  EXPECT_EQ(Shown("ACHIEVEMENT_3"), Pair(0, 3));
  // MISSION_LEVEL is the step being worked on, so the completed steps are one fewer: level 3 gives
  // 2 of 3, and level 4 gives 3 of 3.
  MissionInstanceData* pAchievement = AddMission("M", eMissionInfoType::ACHIEVEMENT, 3, 0);
  EXPECT_FALSE(Check("ACHIEVEMENT_3"));
  EXPECT_EQ(Shown("ACHIEVEMENT_3"), Pair(2, 3));
  pAchievement->MISSION_LEVEL(4);
  EXPECT_TRUE(Check("ACHIEVEMENT_3"));
  EXPECT_EQ(Shown("ACHIEVEMENT_3"), Pair(3, 3));
  EXPECT_TRUE(Check("ACHIEVEMENT"));
  // A record below the first step shows no completed step rather than a negative one.
  pAchievement->MISSION_LEVEL(0);
  EXPECT_EQ(Shown("ACHIEVEMENT_3"), Pair(0, 3));
  // The shown count is held at 0, yet the condition with LEVEL 0 still fails. Comparing that shown
  // 0 with the required 0 would wrongly report it as met.
  EXPECT_FALSE(Check("ACHIEVEMENT"));
}

TEST_F(MissionRecordCheckTest, LiveKindsShowTheirReading) {
  using Pair = std::pair<double, double>;
  // The account level stays within the bound from 1 to 50.
  for (const auto& [dStage, bHolds] : {std::pair{0.0, true}, {5000.0, true}, {5100.0, false}}) {
    SetMaxStage(dStage);
    EXPECT_EQ(Check("ACCOUNT_AT_MOST_50"), bHolds) << dStage;
    // For an upper bound the pair is the level and its limit, so a current value above the
    // required one means not met, the reverse of the other kinds.
    EXPECT_EQ(Shown("ACCOUNT_AT_MOST_50"), Pair(m_user.GetAccountLevel(), 50));
  }

  // Stage clears of one episode and act.
  EXPECT_FALSE(Check("CLEARS_1_2"));
  // Nine clears of act 1 must not count for the condition on act 2.
  m_pRecords->m_dicClear[{1, 1}] = 9;
  EXPECT_FALSE(Check("CLEARS_1_2"));
  m_pRecords->m_dicClear[{1, 2}] = 3;
  EXPECT_TRUE(Check("CLEARS_1_2"));
  EXPECT_EQ(Shown("CLEARS_1_2"), Pair(3, 3));

  // Without the altar both levels show 1 and neither holds.
  EXPECT_EQ(Shown("ALTAR_3"), Pair(1, 3));
  EXPECT_EQ(Shown("ACOLYTE_2"), Pair(1, 2));
  EXPECT_FALSE(Check("ALTAR_3"));
  m_pRecords->m_bAltar = true;
  // Only the storage level rises here while the make level stays at 1, so a mix-up of the two
  // outputs would show in the ACOLYTE_2 check.
  m_pRecords->m_nStorageLevel = 3;
  EXPECT_TRUE(Check("ALTAR_3"));
  EXPECT_FALSE(Check("ACOLYTE_2")) << "the make level is the acolyte's";
  m_pRecords->m_nMakeLevel = 2;
  EXPECT_TRUE(Check("ACOLYTE_2"));
  EXPECT_EQ(Shown("ACOLYTE_2"), Pair(2, 2));
}

TEST_F(MissionRecordCheckTest, SkillLevelsAreTheHerosOwnSkillRecord) {
  using Pair = std::pair<double, double>;
  // The base fixtures add no skill manager, so this test brings its own.
  auto* pSkills = m_user.AddManager<SkillInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  // Without a hero the skill reads 0, and a hero who lacks the skill reads the same below.
  EXPECT_EQ(Shown("SKILL_4"), Pair(0, 4));
  CharacterInstanceData* pHero = AddHero(1, 1);
  EXPECT_EQ(Shown("SKILL_4"), Pair(0, 4));
  // Another character's record of the skill is not the hero's.
  pSkills->AddSkill(pHero->UNIQUE_ID() + 1, SkillInstanceManager::CreateInstanceData(pHero->UNIQUE_ID() + 1, "SK_A"));
  EXPECT_FALSE(Check("SKILL_4"));
  SkillInstanceData* pSkill =
      pSkills->AddSkill(pHero->UNIQUE_ID(), SkillInstanceManager::CreateInstanceData(pHero->UNIQUE_ID(), "SK_A"));
  // The level is set on the stored record through the returned pointer, and the checks below see
  // it at once.
  pSkill->SKILL_LEVEL(4);
  EXPECT_TRUE(Check("SKILL_4"));
  EXPECT_EQ(Shown("SKILL_4"), Pair(4, 4));

  // A skill the skill data lacks is never met and shows nothing.
  EXPECT_FALSE(Check("SKILL_UNKNOWN"));
  // Built by hand because Shown expects the reading to succeed, and here it has to fail.
  MissionTemplateData ladder("LADDER");
  stMissionTemplateData step;
  step.MISSION_CONDITION_KEY = "SKILL_UNKNOWN";
  ladder.AddStep(step);
  MissionInstanceData record;
  record.MISSION_TEMPLATE(&ladder);
  double dCurrent = -1;
  double dRequired = -1;
  EXPECT_FALSE(MissionInstanceManager::GetMissionCurrentCount(&record, &m_user, dCurrent, dRequired));
  // A failed reading still writes both outputs: the -1 values must have become 0.
  EXPECT_EQ(Pair(dCurrent, dRequired), Pair(0, 0));
}

// A gate without a condition is open; a mission step without one can never be claimed.
TEST_F(MissionRecordCheckTest, TheRecordFormFailsWhereThereIsNoStepToMeet) {
  EXPECT_TRUE(IsMissionConditionKeyComplete("MISSING", 0, m_user));
  // Level 1 is the first step of M, which asks for a count of 1. The value 1 meets it and 0.5 does
  // not.
  const MissionInstanceData* pCounted = AddMission("M", eMissionInfoType::DAILY, 1, 1);
  const MissionInstanceData* pShort = AddMission("M", eMissionInfoType::DAILY, 1, 0.5);
  // M has four steps, so level 5 has no step left, and even a value of 9 cannot complete it.
  const MissionInstanceData* pFinished = AddMission("M", eMissionInfoType::DAILY, 5, 9);
  // The step exists but names a condition the table lacks. The key form above treats that as met;
  // the record form must not.
  const MissionInstanceData* pNoCondition = AddMission("M_NO_CONDITION", eMissionInfoType::DAILY, 1, 9);
  const MissionInstanceData* pNoTemplate = AddMission("M_GONE", eMissionInfoType::DAILY, 1, 9);
  struct stCase {
    const char* m_szName;
    const MissionInstanceData* m_pMission;
    const UserData* m_pUser;
    bool m_bHolds;
    double m_dCurrent;
    double m_dRequired;
  };
  // A required value of 0 marks the rows where no progress can be read. The last row fails for
  // want of a user, although the same record is met in the first row.
  const std::vector<stCase> listCase = {
      {"counted far enough", pCounted, &m_user, true, 1, 1},
      {"counted short", pShort, &m_user, false, 0.5, 1},
      {"finished", pFinished, &m_user, false, 0, 0},
      {"a step naming no condition", pNoCondition, &m_user, false, 0, 0},
      {"no template", pNoTemplate, &m_user, false, 0, 0},
      {"no record", nullptr, &m_user, false, 0, 0},
      {"no user", pCounted, nullptr, false, 0, 0},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szName);
    EXPECT_EQ(MissionInstanceManager::MissionCompleteCheck(c.m_pMission, c.m_pUser), c.m_bHolds);
    double dCurrent = -1;
    double dRequired = -1;
    const bool bRead = MissionInstanceManager::GetMissionCurrentCount(c.m_pMission, c.m_pUser, dCurrent, dRequired);
    // The return value must be true exactly for the rows that have a requirement.
    EXPECT_EQ(bRead, c.m_dRequired != 0);
    EXPECT_EQ(dCurrent, c.m_dCurrent);
    EXPECT_EQ(dRequired, c.m_dRequired);
  }
}

#ifdef VORNA_PACKED_CONTENT_DIR
// The game's gates name conditions its mission table holds, so none is open by a typo.
TEST_F(MissionCompleteCheckTest, TheGamesGatesNameExistingConditions) {
  // Needs the game's own data, so the test is built only when the content directory is defined,
  // and it stops here if loading fails.
  ASSERT_TRUE(LoadPackedGameData());
  const ContentsConditionManager* pGate = ContentsConditionManager::Instance();
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  for (eContentsConditionType eType : {eContentsConditionType::SHOP, eContentsConditionType::ALTAR,
                                       eContentsConditionType::CHARACTER_GET, eContentsConditionType::HINT_MESSAGE}) {
    const auto* pList = pGate->GetContentsConditionList(eType);
    ASSERT_NE(pList, nullptr) << GetContentsConditionTypeName(eType);
    for (const ContentsConditionData* pRow : *pList) {
      // An unknown condition counts as met, so a misspelt key would open the gate without any
      // error; this lookup is what exposes it.
      EXPECT_NE(pMissions->GetMissionConditionData(pRow->MISSION_CONDITION_KEY()), nullptr)
          << pRow->MISSION_CONDITION_KEY();
    }
  }
  EXPECT_NE(pGate->ContentsCharacterGetData("CHAR_RAUL"), nullptr);
  // The first altar's storage and make levels each have a condition (the further altars' gates).
  for (const auto& [szKey, eType] : {std::pair{"MC_ALTAR_LEVEL_5", eMissionConditionType::ALTAR_LEVEL},
                                     std::pair{"MC_ACOLYTE_LEVEL_5", eMissionConditionType::ACOLYTE_LEVEL}}) {
    // The kind, altar and level are checked as well as the key, since a condition of the wrong
    // kind would read the other altar level.
    const MissionConditionData* pCondition = pMissions->GetMissionConditionData(szKey);
    ASSERT_NE(pCondition, nullptr) << szKey;
    EXPECT_EQ(pCondition->CONDITION_TYPE(), eType);
    EXPECT_EQ(pCondition->TID(), "ALTAR_1");
    EXPECT_EQ(pCondition->RANK_ENHANCE_LEVEL(), 5);
  }
}
#endif

}  // namespace
