/*
 * Exercises FormulaManager from its entry points down to the formula sets that do the arithmetic.
 * An entry point fills a calculation record, picks an id, and the set owning that id computes the
 * result. The tests step in at two places: a SpyFormula installed through a factory records the
 * ids and records that arrive, and a FakeRewardSource supplies the team, stage and event inputs
 * that the real reward set asks for. FormulaTest resets the factories after each case, and
 * RewardFormulaTest adds reward tables and a default set of sources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/VornaString.h"
#include "data/CharacterTemplateData.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardFormula.h"
#include "data/RewardPackageManager.h"
#include "data/StatType.h"
#include "data/UserData.h"

namespace {

// The reward calculations' inputs as a case sets them; an unset one reads as absent.
struct stFakeSources {
  std::function<FactorTable*()> GetPlayerTeamStat;
  std::function<std::vector<const RewardPackageTemplate*>(const StageTemplateData*)> GetStageRewardPackages;
  std::function<std::vector<stOffLineMemberStat>(const UserData&)> GetCampaignMembers;
  std::function<int32_t(const UserData&)> GetCurrentCampaignStage;
  std::function<double(int32_t)> GetOffLineDataDouble;
  std::function<bool(int32_t nMaxClearStage, int32_t& nMultiple)> GetFindTombMultiple;
  std::function<bool(stRebirthRewardRule&)> GetRebirthRule;
  std::function<bool(stOffLineEventData&)> GetCurrentGameEvent;
};

// Holds its own copy of the functions, so replacing one in the struct it was built from has no
// effect until a new source is registered. What a function captures by reference can still change
// between calls.
class FakeRewardSource : public IRewardFormulaSource {
 public:
  explicit FakeRewardSource(stFakeSources sources) : m_sources(std::move(sources)) {}
  FactorTable* GetPlayerTeamStat() const override {
    return m_sources.GetPlayerTeamStat ? m_sources.GetPlayerTeamStat() : nullptr;
  }
  std::vector<const RewardPackageTemplate*> GetStageRewardPackages(const StageTemplateData* pStage) const override {
    return m_sources.GetStageRewardPackages ? m_sources.GetStageRewardPackages(pStage)
                                            : std::vector<const RewardPackageTemplate*>{};
  }
  std::vector<stOffLineMemberStat> GetCampaignMembers(const UserData& user) const override {
    return m_sources.GetCampaignMembers ? m_sources.GetCampaignMembers(user) : std::vector<stOffLineMemberStat>{};
  }
  // An unset function gives nullopt, which is distinct from a stage of 0: the reward set then
  // turns to the user's own progress records.
  std::optional<int32_t> GetCurrentCampaignStage(const UserData& user) const override {
    if (!m_sources.GetCurrentCampaignStage) return std::nullopt;
    return m_sources.GetCurrentCampaignStage(user);
  }
  double GetOffLineDataDouble(int32_t nType) const override {
    return m_sources.GetOffLineDataDouble ? m_sources.GetOffLineDataDouble(nType) : 0.0;
  }
  // False when the function is unset or itself declines; nMultiple is left alone in the unset
  // case.
  bool GetFindTombMultiple(int32_t nMaxClearStage, int32_t& nMultiple) const override {
    return m_sources.GetFindTombMultiple && m_sources.GetFindTombMultiple(nMaxClearStage, nMultiple);
  }
  bool GetRebirthRule(stRebirthRewardRule& outRule) const override {
    return m_sources.GetRebirthRule && m_sources.GetRebirthRule(outRule);
  }
  bool GetCurrentGameEvent(stOffLineEventData& outEvent) const override {
    return m_sources.GetCurrentGameEvent && m_sources.GetCurrentGameEvent(outEvent);
  }

 private:
  stFakeSources m_sources;
};

// Registers a copy of the sources. A case that assigns a new function to its struct must call this
// again before the change counts.
void UseSources(const stFakeSources& sources) {
  RewardFormula::Sources::Register(std::make_unique<FakeRewardSource>(sources));
}

// Records every call it gets, so a test sees which id ran with which record.
class SpyFormula : public BaseFormula {
 public:
  // Static because the manager gets its spies from a factory and the test holds no pointer to
  // them. The reward and tomb spies write to the same list, so it shows the order of calls across
  // both.
  static inline std::vector<std::pair<eFormulaCalcType, stFormulaCalcData>> s_listCalls;
  bool GetCalc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
               stFormulaReturnValue& outResult) override {
    s_listCalls.emplace_back(eCalcType, calcData);
    // A fixed answer, so the caller can tell that the formula's result came back unchanged.
    outResult.VALUE = 7;
    return true;
  }
};

class FormulaTest : public DataFixture {
 protected:
  // The call list is static and outlives a case, so it is emptied here to keep counts and indexes
  // starting from zero.
  void SetUp() override {
    DataFixture::SetUp();
    SpyFormula::s_listCalls.clear();
  }
  // Factories are set through a static function, so a spy installed by one case is taken out again
  // here before the base fixture tears down.
  void TearDown() override {
    for (const eFormulaType eType :
         {eFormulaType::COMBAT_FORMULA, eFormulaType::REWARD_FORMULA, eFormulaType::TOMB_FORMULA}) {
      FormulaManager::SetFormulaFactory(eType, nullptr);
    }
    DataFixture::TearDown();
  }
};

TEST_F(FormulaTest, IdsOutsideTheRegisteredRangesAnswerFalseAndEmpty) {
  FormulaManager* pManager = FormulaManager::Instance();
  // The ids lie at and just beyond the edges of the ranges, plus 2003, which lies inside the
  // reward range but has no calculation. The result is filled with 99 and DAMAGE_EVADE first, to
  // show that a refused id also clears what the caller passed in.
  for (const int32_t nId : {0, 1000, 1001, 1002, 2000, 2003, 2011, 3000, 3001, 3016}) {
    stFormulaReturnValue result;
    result.VALUE = 99;
    result.VALUE_TYPE = eFormulaReturnValueType::DAMAGE_EVADE;
    EXPECT_FALSE(
        pManager->GetCalcData(result, static_cast<eFormulaCalcType>(nId), nullptr, nullptr, nullptr, nullptr, nullptr))
        << nId;
    EXPECT_EQ(result.VALUE, 0) << nId;
    EXPECT_EQ(result.VALUE_TYPE, eFormulaReturnValueType::NONE) << nId;
  }
  // The set is found from the id alone, and an end marker such as TOMB_END belongs to no set.
  EXPECT_EQ(pManager->_GetTargetFormula(eFormulaCalcType::REWARD_CALC_MIMIC),
            pManager->GetFormula(eFormulaType::REWARD_FORMULA));
  EXPECT_EQ(pManager->_GetTargetFormula(eFormulaCalcType::TOMB_END), nullptr);

  const BaseFormula* pReward = pManager->GetFormula(eFormulaType::REWARD_FORMULA);
  ASSERT_NE(pReward, nullptr);
  for (int32_t nId = 2001; nId <= 2010; ++nId) {
    EXPECT_EQ(pReward->HasCalc(static_cast<eFormulaCalcType>(nId)), nId != 2003) << nId;
  }
}

TEST_F(FormulaTest, EntryPointsFillTheRecordAndPickTheId) {
  // The factories go in before the manager is asked for a formula, so both sets are built as
  // spies.
  FormulaManager::SetFormulaFactory(eFormulaType::REWARD_FORMULA, [] { return std::make_unique<SpyFormula>(); });
  FormulaManager::SetFormulaFactory(eFormulaType::TOMB_FORMULA, [] { return std::make_unique<SpyFormula>(); });
  FormulaManager* pManager = FormulaManager::Instance();
  stFormulaReturnValue result;

  // The number after GOLD_ is parsed into TEMP_INTEGER_2 as 10, while the plain argument 42
  // travels in TEMP_INTEGER_1.
  EXPECT_TRUE(pManager->GetBuyGold(result, "GOLD_10", nullptr, 42));
  EXPECT_TRUE(pManager->GetOffLineGold(result, 120, 100, 3));
  FactorTable team;
  EXPECT_TRUE(pManager->GetTombWeaponSS_RewardCount(result, nullptr, nullptr, 4, 9, &team));
  EXPECT_EQ(result.VALUE, 7);
  // ASSERT rather than EXPECT, since the lines below index the list and would read past its end if
  // a call were missing.
  ASSERT_EQ(SpyFormula::s_listCalls.size(), 3u);
  EXPECT_EQ(SpyFormula::s_listCalls[0].first, eFormulaCalcType::REWARD_CALC_BUY_GOLD);
  EXPECT_EQ(SpyFormula::s_listCalls[0].second.TEMP_INTEGER_1, 42);
  EXPECT_EQ(SpyFormula::s_listCalls[0].second.TEMP_INTEGER_2, 10);
  EXPECT_EQ(SpyFormula::s_listCalls[1].first, eFormulaCalcType::REWARD_CALC_OFFLINE_GOLD);
  EXPECT_EQ(SpyFormula::s_listCalls[1].second.TEMP_DOUBLE_3, 3);
  EXPECT_EQ(SpyFormula::s_listCalls[2].first, eFormulaCalcType::TOMB_CALC_WEAPON_SS_REWARD_COUNT);
  EXPECT_EQ(SpyFormula::s_listCalls[2].second.TEMP_INTEGER_1, 4);
  EXPECT_EQ(SpyFormula::s_listCalls[2].second.TEMP_INTEGER_2, 9);
  EXPECT_EQ(SpyFormula::s_listCalls[2].second.TEAM_FACTOR_TABLE, &team);

  // Gold types that name no multiple never reach the set.
  for (const char* pType : {"NONE", "GOLD", "GOLD_0", "GOLD_X"}) {
    // Set to 5 beforehand, so the 0 shows that a refused type clears the result. GOLD_0 is refused
    // like the malformed names.
    result.VALUE = 5;
    EXPECT_FALSE(pManager->GetBuyGold(result, pType, nullptr, 42)) << pType;
    EXPECT_EQ(result.VALUE, 0) << pType;
  }
  // The count is still three, so the refusals happened before any formula ran.
  EXPECT_EQ(SpyFormula::s_listCalls.size(), 3u);
}

TEST_F(FormulaTest, SizeTableGivesZeroForMissingColumnsAndOneForMissingRows) {
  // NORMAL has two rows to show that the first is kept: BIG_1 stays 1.5, not 9, and the repeat is
  // logged.
  LoadTables({{VornaString::COMBAT_FORMULA_TABLE, R"({"CHARACTER_SIZE_TABLE": [
      {"SIZE": "NORMAL", "BIG_1": 1.5},
      {"SIZE": "NORMAL", "BIG_1": 9},
      {"SIZE": "HUGE", "BIG_1": 9},
      {"SIZE": "SMALL_1", "NONE": 2, "SMALL_3": 0.5}]})"}});
  const auto* pCombat =
      dynamic_cast<const CombatFormula*>(FormulaManager::Instance()->GetFormula(eFormulaType::COMBAT_FORMULA));
  ASSERT_NE(pCombat, nullptr);
  EXPECT_FLOAT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::NORMAL, eCharacterSizeType::BIG_1), 1.5f);
  EXPECT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::NORMAL, eCharacterSizeType::NORMAL), 0);
  EXPECT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::NORMAL, eCharacterSizeType::BIG_6), 0);
  EXPECT_FLOAT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::SMALL_1, eCharacterSizeType::SMALL_3), 0.5f);
  // BIG_2 has no row at all, which gives the neutral factor 1. A row that merely lacks the column
  // gives 0, as the NORMAL lookups above show.
  EXPECT_EQ(pCombat->GetSizeFactor(eCharacterSizeType::BIG_2, eCharacterSizeType::NORMAL), 1);
  EXPECT_TRUE(LoggedContaining("ALREADY --- Formula Character Size"));
}

// ---- the reward set ----

constexpr double K = 0.009999999776482582;

class RewardFormulaTest : public FormulaTest {
 protected:
  // The order matters: the tables must be loaded before the templates are fetched from them, and
  // the sources stand registered before the manager is used.
  void SetUp() override {
    FormulaTest::SetUp();
    LoadTables({{VornaString::REWARD_PACKAGE, R"({"S": {
        "GOLD_NORMAL": {"TYPE": 1, "TARGET_MON_TYPE": 100, "SEED_GOLD": 100},
        "RANDOM_NORMAL": {"TYPE": 2, "TARGET_MON_TYPE": 100, "SEED_GOLD": 1000},
        "GOLD_MIMIC": {"TYPE": 1, "TARGET_MON_TYPE": 500, "SEED_GOLD": 100},
        "STONE": {"TYPE": 4, "TARGET_MON_TYPE": 700, "SEED_REBIRTH_STONE_UNREFINED": 20},
        "STAGE_OFF_LINE": {"TYPE": 1, "SEED_GOLD": 10, "GOLD_PER": 0.05}}})"},
                {VornaString::CHEST_PUBLIC,
                 R"({"CHEST_PUBLIC": [{"TYPE": "MULTIPLE", "DATA_TYPE": "INTEGER", "VALUE": 10}]})"}});
    RewardPackageManager* pRewards = RewardPackageManager::Instance();
    // The null entry checks that the reward set skips a curve that did not resolve. STAGE_OFF_LINE
    // is left out of the list, since the offline gold calculation finds it without the stage's
    // rewards.
    m_listStageRewards = {pRewards->GetPackageTemplate("GOLD_NORMAL"), nullptr,
                          pRewards->GetPackageTemplate("RANDOM_NORMAL"), pRewards->GetPackageTemplate("GOLD_MIMIC"),
                          pRewards->GetPackageTemplate("STONE")};
    // Both functions capture the fixture, not its current values, so a case can change the list or
    // m_pTeam later without registering again.
    m_Services.GetStageRewardPackages = [this](const StageTemplateData*) { return m_listStageRewards; };
    m_Services.GetPlayerTeamStat = [this] { return m_pTeam; };
    UseSources(m_Services);
    m_pManager = FormulaManager::Instance();
  }

  // Goes through JSON because the type is read from the node; the enum is written as its number.
  CharacterTemplateData Monster(eCharacterType eType) {
    json::stParseResult parsed =
        json::Parse(R"({"CHARACTER_TYPE": )" + std::to_string(static_cast<int32_t>(eType)) + "}");
    return CharacterTemplateData("MON", parsed.m_Node);
  }

  // Any non-null stage: the services resolve its rewards.
  const StageTemplateData* Stage() const { return reinterpret_cast<const StageTemplateData*>(this); }

  std::vector<const RewardPackageTemplate*> m_listStageRewards;
  // Null stands for no team stats, so amounts stay unscaled. A case points it at a local table,
  // which must live through the calls that follow.
  FactorTable* m_pTeam = nullptr;
  stFakeSources m_Services;
  FormulaManager* m_pManager = nullptr;
};

TEST_F(RewardFormulaTest, MonsterGoldCountsMatchingGoldCurvesWithTheBonuses) {
  stFormulaReturnValue result;
  const CharacterTemplateData normal = Monster(eCharacterType::MON_NORMAL);
  const CharacterTemplateData mimic = Monster(eCharacterType::MON_MIMIC);
  const CharacterTemplateData boss = Monster(eCharacterType::MON_BOSS);

  ASSERT_TRUE(m_pManager->GetMonsterGold(result, &normal, Stage(), 1));
  EXPECT_EQ(result.VALUE, 100);  // the random-reward curve of the same target is not gold
  // No curve targets a boss, yet the call succeeds with 0. A null stage does the same, so true
  // does not mean that there is gold.
  ASSERT_TRUE(m_pManager->GetMonsterGold(result, &boss, Stage(), 1));
  EXPECT_EQ(result.VALUE, 0);
  ASSERT_TRUE(m_pManager->GetMonsterGold(result, &normal, nullptr, 1));
  EXPECT_EQ(result.VALUE, 0);

  FactorTable team;
  team.SetData(eStatType::CONTENT_BATTLE_GOLD_PER, 25);
  team.SetData(eStatType::MIMIC_GOLD_PER, 50);
  m_pTeam = &team;
  ASSERT_TRUE(m_pManager->GetMonsterGold(result, &normal, Stage(), 1));
  EXPECT_DOUBLE_EQ(result.VALUE, 100 + 100 * 25 * K);
  EXPECT_NEAR(result.VALUE, 124.99999944, 1e-8);
  // The mimic takes both bonuses one after the other: 100 x 1.25 x 1.5, just under 187.5. The
  // shortfall comes from K, which is slightly less than 0.01.
  ASSERT_TRUE(m_pManager->GetMonsterGold(result, &mimic, Stage(), 1));
  EXPECT_NEAR(result.VALUE, 187.49999776, 1e-8);

  // Bought gold equals the mimic amount times the number in the type, 187.49999776 x 3, so the
  // team's bonuses count here too.
  ASSERT_TRUE(m_pManager->GetBuyGold(result, "GOLD_3", Stage(), 1));
  EXPECT_NEAR(result.VALUE, 562.49999329, 1e-8);
}

TEST_F(RewardFormulaTest, StoneMimicIsScaledByTheStat) {
  stFormulaReturnValue result;
  ASSERT_TRUE(m_pManager->GetMimicUnrefinedStone(result, nullptr, Stage(), 1));
  EXPECT_EQ(result.VALUE, 20);
  FactorTable team;
  // The stat is the whole percentage, not a bonus on top: 150 turns 20 into about 30, not 50. That
  // is why a team with the stat at 0 gets nothing, while having no team at all leaves the 20
  // unscaled.
  team.SetData(eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, 150);
  m_pTeam = &team;
  ASSERT_TRUE(m_pManager->GetMimicUnrefinedStone(result, nullptr, Stage(), 1));
  EXPECT_NEAR(result.VALUE, 29.99999933, 1e-8);
  team.SetData(eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER, 0);
  ASSERT_TRUE(m_pManager->GetMimicUnrefinedStone(result, nullptr, Stage(), 1));
  EXPECT_EQ(result.VALUE, 0);
}

TEST_F(RewardFormulaTest, OffLineStageAveragesTheTeamAndKeepsTheCurrentStage) {
  stFormulaReturnValue result;
  // Without a user the calculation fails, unlike the cases below that fall back to a stage.
  EXPECT_FALSE(m_pManager->GetOffLineStage(result, nullptr));

  UserData user;
  user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT)
      ->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 450);  // account level 4
  stOffLineMemberStat member;
  member.ENHANCE = 10;
  member.RANK = 3;
  member.LEVEL = 120;
  member.ENHANCE_ATTACK_PER = member.ENHANCE_HP_PER = 2;
  member.RANK_ATTACK_PER = member.RANK_HP_PER = 5;
  member.ATTACK_PER = 100;
  int32_t nMembers = 2;
  m_Services.GetCampaignMembers = [&](const UserData&) { return std::vector<stOffLineMemberStat>(nMembers, member); };
  // Three settings, picked by type number; at() throws if the calculation asks for a type beyond
  // 2.
  m_Services.GetOffLineDataDouble = [](int32_t nType) { return std::vector<double>{0.5, 0.2, 0.05}.at(nType); };
  int32_t nCurrent = 30;
  // Captures nCurrent by reference, as the member function does with nMembers, so the later steps
  // change the numbers without registering again.
  m_Services.GetCurrentCampaignStage = [&](const UserData&) { return nCurrent; };
  UseSources(m_Services);

  const double dMember = (100 * K + 150 + 150) * 0.5;
  // The factor is 0.5 + 0.2 x 1.05^4, about 0.743, where the exponent is the account level.
  const double dFactor = 1 - 0.5 + 0.2 * std::pow(1.05, 4);
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &user));
  // Two members are still divided by three: 2 x 150.5 / 3 is about 100.33, and times 0.743 gives
  // 74.557.
  EXPECT_NEAR(result.VALUE, 2 * dMember / 3 * dFactor, 1e-9);
  EXPECT_NEAR(result.VALUE, 74.557, 1e-3);

  nMembers = 5;  // four or more members are averaged over themselves
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &user));
  EXPECT_NEAR(result.VALUE, dMember * dFactor, 1e-9);

  UserData early;
  early.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT)
      ->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, 100);  // account level 1
  // Five members average about 150.5, above this user's best stage of 100. The cap applies before
  // the factor, so the result is 100 x 0.71 = 71.
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &early));
  EXPECT_NEAR(result.VALUE, 100 * (1 - 0.5 + 0.2 * 1.05), 1e-9);  // capped at the best stage

  // With no members there is nothing to average and the current stage of 30 is the answer. A
  // current stage of 0 is raised to 1.
  nMembers = 0;
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &user));
  EXPECT_EQ(result.VALUE, 30);
  nCurrent = 0;
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &user));
  EXPECT_EQ(result.VALUE, 1);
  // Without the service the user's own progress records answer; this user has none.
  m_Services.GetCurrentCampaignStage = nullptr;
  UseSources(m_Services);
  ASSERT_TRUE(m_pManager->GetOffLineStage(result, &user));
  EXPECT_EQ(result.VALUE, 1);
}

TEST_F(RewardFormulaTest, SharedDataSetResolvesTheStagesKnownCurvesInOrder) {
  // DATA_SET is a shared static that the case reads only after RefreshDataSet has run.
  m_pManager->RefreshDataSet();
  ASSERT_NE(BaseFormula::DATA_SET, nullptr);
  const std::vector<std::string> listKeys{"STONE", "", "UNKNOWN", "GOLD_NORMAL"};
  // The empty and unknown keys are dropped, and the other two keep the order of the key list
  // rather than that of the table. A null list then empties the earlier result.
  BaseFormula::DATA_SET->InitReward(&listKeys);
  ASSERT_EQ(BaseFormula::DATA_SET->LIST_REWARD_PACKAGE.size(), 2u);
  EXPECT_EQ(BaseFormula::DATA_SET->LIST_REWARD_PACKAGE[0]->KEY(), "STONE");
  EXPECT_EQ(BaseFormula::DATA_SET->LIST_REWARD_PACKAGE[1]->KEY(), "GOLD_NORMAL");
  BaseFormula::DATA_SET->InitReward(nullptr);
  EXPECT_TRUE(BaseFormula::DATA_SET->LIST_REWARD_PACKAGE.empty());
}

TEST_F(RewardFormulaTest, OffLineAmountsFollowTheirCurves) {
  stFormulaReturnValue result;
  // Widened from float because 1.05f and 0.05f are not exactly 1.05 and 0.05, and raising to the
  // power 120 would magnify the difference beyond the tolerance.
  const double g = static_cast<double>(1.05f);
  const double p = static_cast<double>(0.05f);
  // The two powers cover the climb from stage 100 to 120, and the 3 adds that many amounts at
  // stage 120; the seed of 10 scales the sum.
  ASSERT_TRUE(m_pManager->GetOffLineGold(result, 120, 100, 3));
  EXPECT_NEAR(result.VALUE, ((std::pow(g, 120) - std::pow(g, 100)) / p + 3 * std::pow(g, 120)) * 10, 1e-6);
  EXPECT_NEAR(result.VALUE, 53949.1865, 1e-3);
  // No stages climbed and no extra amounts give 0, still as a success. One extra amount leaves
  // just the value at stage 100.
  ASSERT_TRUE(m_pManager->GetOffLineGold(result, 100, 100, 0));
  EXPECT_EQ(result.VALUE, 0);
  ASSERT_TRUE(m_pManager->GetOffLineGold(result, 100, 100, 1));
  EXPECT_DOUBLE_EQ(result.VALUE, std::pow(g, 100) * 10);

  // 24 stages divided by the table's MULTIPLE of 10 give 2.4; the fraction is kept, not rounded
  // down.
  ASSERT_TRUE(m_pManager->GetOffLineChest(result, 125, 101));
  EXPECT_DOUBLE_EQ(result.VALUE, 2.4);

  // Without their rules, tombs and stones fail, whereas a missing event is an ordinary state and
  // succeeds with 0.
  EXPECT_FALSE(m_pManager->GetOffLineTomb(result, 125, 101, nullptr));
  EXPECT_FALSE(m_pManager->GetOffLineUnRefinedStone(result, 125, 101));
  ASSERT_TRUE(m_pManager->GetOffLineEvent(result, 120));
  EXPECT_EQ(result.VALUE, 0);

  m_Services.GetFindTombMultiple = [](int32_t, int32_t& nMultiple) {
    nMultiple = 10;
    return true;
  };
  m_Services.GetRebirthRule = [](stRebirthRewardRule& rule) {
    rule = {5, 0.5f, 10};
    return true;
  };
  stOffLineEventData event{2, 0.5, 10, 1, 3};
  // Copies the local event at each call, so the probabilities changed further down take effect
  // without registering again.
  m_Services.GetCurrentGameEvent = [&](stOffLineEventData& outEvent) {
    outEvent = event;
    return true;
  };
  UseSources(m_Services);
  ASSERT_TRUE(m_pManager->GetOffLineTomb(result, 125, 101, nullptr));
  EXPECT_DOUBLE_EQ(result.VALUE, 2.4);
  ASSERT_TRUE(m_pManager->GetOffLineUnRefinedStone(result, 125, 101));
  EXPECT_DOUBLE_EQ(result.VALUE, 115);
  // Stages 102 to 109 earn no stones, yet the call succeeds, unlike the earlier call that had no
  // rule.
  ASSERT_TRUE(m_pManager->GetOffLineUnRefinedStone(result, 109, 102));
  EXPECT_EQ(result.VALUE, 0);
  ASSERT_TRUE(m_pManager->GetOffLineEvent(result, 120));
  EXPECT_DOUBLE_EQ(result.VALUE, 24);
  // Zero in both probabilities does not mean that nothing is found: the amount goes up from 24 to
  // 480.
  event.PROBABILITY = 0;
  event.PROBABILITY_SKIP = 0;
  ASSERT_TRUE(m_pManager->GetOffLineEvent(result, 120));
  EXPECT_DOUBLE_EQ(result.VALUE, 120 * 4);

  // A chosen rule that finds on every stage (MULTIPLE 0) or a negative one gives no offline tombs
  // rather than a division by 0.
  for (const int32_t nMultiple : {0, -1}) {
    m_Services.GetFindTombMultiple = [nMultiple](int32_t, int32_t& nOut) {
      nOut = nMultiple;
      return true;
    };
    UseSources(m_Services);
    EXPECT_FALSE(m_pManager->GetOffLineTomb(result, 125, 101, nullptr)) << nMultiple;
    // The result still held an amount from the calls before, so this also shows that a failing
    // call clears it.
    EXPECT_EQ(result.VALUE, 0) << nMultiple;
  }
}

// Runs on FormulaTest, which loads no reward tables, so the offline curve is absent and the same
// call that succeeded above must fail with 0.
TEST_F(FormulaTest, OffLineGoldNeedsItsCurve) {
  stFormulaReturnValue result;
  EXPECT_FALSE(FormulaManager::Instance()->GetOffLineGold(result, 120, 100, 3));
  EXPECT_EQ(result.VALUE, 0);
}

}  // namespace
