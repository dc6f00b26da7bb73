/*
 * Each handler takes its inputs from the calculation data and from whatever battle, stage or event
 * source is registered, and writes one unrounded amount to outResult. The handlers clear outResult
 * before anything else, so a caller that gets false reads a default result and not an old one.
 * Init ties each calculation type to its handler. The gold and stone handlers walk a stage's
 * reward records and then apply the team stats, while the offline handlers use closed formulas
 * over a stage range instead of stepping through it.
 */
#include "data/RewardFormula.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/BaseInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/StatType.h"
#include "data/UserData.h"

namespace {

// The whole percent as the tables were tuned: the single-precision 0.01, widened.
constexpr double K = static_cast<double>(0.01f);

// Without a registered source every input reads as absent.
const IRewardFormulaSource& Source() {
  // The base class answers every query with "absent", so this one default object lets the callers
  // use the result of Source() without a null check.
  static const IRewardFormulaSource s_absent{};
  const IRewardFormulaSource* pSource = RewardFormula::Sources::Get();
  return pSource ? *pSource : s_absent;
}

// A null stage gives an empty list, so the summing loops simply end at 0.
std::vector<const RewardPackageTemplate*> StageRewards(const StageTemplateData* pStage) {
  if (!pStage) return {};
  return Source().GetStageRewardPackages(pStage);
}

FactorTable* PlayerTeamStat() { return Source().GetPlayerTeamStat(); }

double MaxStage(const UserData& user) {
  const InfoInstanceManager* pInfo = user.GetManager<InfoInstanceManager>();
  return pInfo ? pInfo->GetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE) : 0;
}

// (limit - start - 1 + (start mod m)) / m; false for a multiple that is not positive, which would
// divide by zero.
bool FindCount(double dLimit, double dStart, int32_t nMultiple, stFormulaReturnValue& outResult) {
  if (nMultiple <= 0) return false;
  const double dMultiple = static_cast<double>(nMultiple);
  // The result keeps its fraction: limit 100, start 23 and multiple 10 give (100 - 23 - 1 + 3) /
  // 10 = 7.9.
  outResult.VALUE = (dLimit - dStart - 1 + std::fmod(dStart, dMultiple)) / dMultiple;
  return true;
}

// The campaign progress the stage records give; 0 without one.
int32_t CampaignStage(const UserData& user) {
  // The first manager that implements the progress interface decides. If it has no stage to give,
  // the answer is 0 and no later manager is asked.
  for (const BaseInstanceManager* pManager : user.GetManagerData()) {
    if (const auto* pProgress = dynamic_cast<const ICampaignProgressRecords*>(pManager)) {
      int32_t nStage = 0;
      return pProgress->GetCampaignCurrentStage(nStage) ? nStage : 0;
    }
  }
  return 0;
}

}  // namespace

void RewardFormula::Init() {
  AddCalc(eFormulaCalcType::REWARD_CALC_MONSTER_GOLD, &RewardFormula::_CalcMonsterGold);
  AddCalc(eFormulaCalcType::REWARD_CALC_BUY_GOLD, &RewardFormula::_CalcBuyGold);
  AddCalc(eFormulaCalcType::REWARD_CALC_MIMIC_UNREFINED_STONE, &RewardFormula::_CalcMimicUnrefined);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_STAGE, &RewardFormula::_CalcOffLineStage);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_GOLD, &RewardFormula::_CalcOffLineGold);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_TOMB, &RewardFormula::_CalcOffLineTomb);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_CHEST, &RewardFormula::_CalcOffLineChest);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_UNREFINED_STONE, &RewardFormula::_CalcOffLineUnRefinedStone);
  AddCalc(eFormulaCalcType::REWARD_CALC_OFFLINE_EVENT, &RewardFormula::_CalcOffLineEvent);
}

// The kind comes from the character template if there is one, else from the live object, else it
// stays at the enum's zero value. Only gold records aimed at exactly that kind are counted.
bool RewardFormula::_CalcMonsterGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  const int32_t nStage = calcData.TEMP_INTEGER_1;
  eCharacterType eKind{};
  if (calcData.CHARACTER_TEMPLATE_DATA) {
    eKind = calcData.CHARACTER_TEMPLATE_DATA->CHARACTER_TYPE();
  } else if (calcData.CALC_SELF_OBJECT) {
    eKind = Source().GetCharacterType(calcData.CALC_SELF_OBJECT).value_or(eKind);
  }
  double dGold = 0;
  for (const RewardPackageTemplate* pReward : StageRewards(calcData.STAGE_TEMPLATE_DATA)) {
    if (!pReward || pReward->TARGET_MONSTER_TYPE() != eKind ||
        pReward->PACKAGE_TYPE() != eRewardPackageType::MONSTER_GOLD_REWARD) {
      continue;
    }
    // Each record rolls its own random spread and rounds up before it is added, so repeated calls
    // can give different sums.
    dGold += pReward->GetMonsterGold(nStage);
  }
  if (const FactorTable* pTeam = PlayerTeamStat()) {
    // The bonuses compound. With stats of 50 and 20, 200 gold becomes about 300 and then, for a
    // mimic, about 360, not 340.
    dGold = dGold + (dGold * pTeam->GetFactorData(eStatType::CONTENT_BATTLE_GOLD_PER)) * K;
    if (eKind == eCharacterType::MON_MIMIC)
      dGold = dGold + (dGold * pTeam->GetFactorData(eStatType::MIMIC_GOLD_PER)) * K;
  }
  outResult.VALUE = dGold;
  return true;
}

// Works like _CalcMonsterGold with the kind fixed to the mimic, so the mimic bonus applies
// whenever there is a team table. TEMP_INTEGER_1 is the stage for the gold curve.
bool RewardFormula::_CalcBuyGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  double dGold = 0;
  for (const RewardPackageTemplate* pReward : StageRewards(calcData.STAGE_TEMPLATE_DATA)) {
    if (!pReward || pReward->TARGET_MONSTER_TYPE() != eCharacterType::MON_MIMIC ||
        pReward->PACKAGE_TYPE() != eRewardPackageType::MONSTER_GOLD_REWARD) {
      continue;
    }
    dGold += pReward->GetMonsterGold(calcData.TEMP_INTEGER_1);
  }
  if (const FactorTable* pTeam = PlayerTeamStat()) {
    dGold = dGold + (dGold * pTeam->GetFactorData(eStatType::CONTENT_BATTLE_GOLD_PER)) * K;
    dGold = dGold + (pTeam->GetFactorData(eStatType::MIMIC_GOLD_PER) * dGold) * K;
  }
  // The sum is rolled once and then multiplied, so all TEMP_INTEGER_2 shares have the same size; a
  // factor of 0 gives 0.
  outResult.VALUE = dGold * calcData.TEMP_INTEGER_2;
  return true;
}

bool RewardFormula::_CalcMimicUnrefined(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  double dStones = 0;
  for (const RewardPackageTemplate* pReward : StageRewards(calcData.STAGE_TEMPLATE_DATA)) {
    if (!pReward || pReward->TARGET_MONSTER_TYPE() != eCharacterType::MON_REBIRTH_STONE_UNREFINED_MIMIC ||
        pReward->PACKAGE_TYPE() != eRewardPackageType::STAGE_REBIRTH_STONE_UNREFINED_MIMIC) {
      continue;
    }
    dStones += pReward->GetMimicReward(calcData.TEMP_INTEGER_1);
  }
  // The stat scales the amount (100 keeps it); it is no bonus on top.
  if (const FactorTable* pTeam = PlayerTeamStat()) {
    // Without a team table the sum stays as it is, but a table whose stat is 0 brings it to 0. A
    // stat of 150 turns 40 stones into about 60.
    dStones = dStones * (pTeam->GetFactorData(eStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER) * K);
  }
  outResult.VALUE = dStones;
  return true;
}

// Averages the team's strength into a stage number, caps it at the highest stage, applies the
// level curve and lifts the result to the current stage. It fails only without user data.
bool RewardFormula::_CalcOffLineStage(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  if (!calcData.USER_DATA) return false;
  const UserData& user = *calcData.USER_DATA;
  const IRewardFormulaSource& source = Source();
  const int32_t nLevel = user.GetAccountLevel();

  double dValue = 0;
  int32_t nCounted = 0;
  for (const stOffLineMemberStat& member : source.GetCampaignMembers(user)) {
    const float fEnhance = static_cast<float>(member.ENHANCE);
    // Rank 1 is the starting point and adds nothing; the clamp keeps rank 0 from counting as a
    // negative step.
    const float fRank = static_cast<float>(std::max(member.RANK - 1, 0));
    const double dLevel = member.LEVEL;
    // Only ATTACK_PER is a percentage here; level, enhance and rank add whole points. ATTACK_PER
    // 500, enhance 10 at 2 each, level 30 and rank 3 at 5 each give about 5 + 20 + 30 + 10 = 65.
    const double dAttack =
        member.ATTACK_PER * K + ((static_cast<double>(member.ENHANCE_ATTACK_PER * fEnhance) + dLevel) +
                                 static_cast<double>(member.RANK_ATTACK_PER * fRank));
    const double dHp = member.HP_PER * K + ((static_cast<double>(member.ENHANCE_HP_PER * fEnhance) + dLevel) +
                                            static_cast<double>(member.RANK_HP_PER * fRank));
    dValue += (dAttack + dHp) * 0.5;
    ++nCounted;
  }
  // A team of fewer than three is still divided by three, so one member worth 90 gives 30. Four
  // members are divided by four.
  if (dValue != 0) dValue = dValue / std::max(nCounted, 3);
  // The cap comes before the level curve, so the curve scales the capped value. Without an info
  // manager the cap is 0 and the current stage decides the result.
  dValue = std::min(dValue, MaxStage(user));

  auto offLine = [&](int32_t nType) { return source.GetOffLineDataDouble(nType); };
  const double dBase = offLine(0);
  const double dSeed = offLine(1);
  const double dPer = offLine(2);
  // With all three settings absent the factor is 1 - 0 + 0 = 1 and the value passes through
  // unchanged.
  dValue = dValue * (1 - dBase + dSeed * std::pow(1 + dPer, nLevel));

  // A stage of 0 from the source is an answer and does not fall back to the user's records; it
  // becomes 1 below, so the final result is at least 1.
  int32_t nCurrent = source.GetCurrentCampaignStage(user).value_or(CampaignStage(user));
  if (nCurrent <= 0) nCurrent = 1;
  outResult.VALUE = std::max(dValue, static_cast<double>(nCurrent));
  return true;
}

// Sums the growth powers from the start stage up to, but not including, the limit, then adds
// TEMP_DOUBLE_3 times the power at the limit. With GOLD_PER 1, start 0, limit 3 and TEMP_DOUBLE_3
// 2 this is (8 - 1) / 1 + 2 * 8 = 23 seeds.
bool RewardFormula::_CalcOffLineGold(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  const RewardPackageTemplate* pRecord = RewardPackageManager::Instance()->GetPackageTemplate("STAGE_OFF_LINE");
  if (!pRecord) return false;
  const double dLimit = calcData.TEMP_DOUBLE_1;
  const double dStart = calcData.TEMP_DOUBLE_2;
  const double dGrowth = static_cast<double>(1.0f + pRecord->GOLD_PER());
  const double dPer = static_cast<double>(pRecord->GOLD_PER());
  // Without growth the geometric sum is one seed per stage, not 0 / 0.
  const double dSum = dPer == 0 ? dLimit - dStart : (std::pow(dGrowth, dLimit) - std::pow(dGrowth, dStart)) / dPer;
  outResult.VALUE = (dSum + calcData.TEMP_DOUBLE_3 * std::pow(dGrowth, dLimit)) * pRecord->SEED_GOLD();
  return true;
}

bool RewardFormula::_CalcOffLineTomb(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  // Without user data the tomb multiple is looked up for stage 0 instead of failing here.
  const int32_t nBest = calcData.USER_DATA ? static_cast<int32_t>(MaxStage(*calcData.USER_DATA)) : 0;
  int32_t nMultiple = 0;
  if (!Source().GetFindTombMultiple(nBest, nMultiple)) return false;
  return FindCount(calcData.TEMP_DOUBLE_1, calcData.TEMP_DOUBLE_2, nMultiple, outResult);
}

bool RewardFormula::_CalcOffLineChest(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  const int32_t nMultiple = ItemTemplateManager::Instance()->CHEST_PUBLIC_INFO().MULTIPLE();
  return FindCount(calcData.TEMP_DOUBLE_1, calcData.TEMP_DOUBLE_2, nMultiple, outResult);
}

bool RewardFormula::_CalcOffLineUnRefinedStone(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  stRebirthRewardRule rule;
  // The multiple is a divisor below, so a rule without a positive one fails like a missing rule.
  if (!Source().GetRebirthRule(rule) || rule.m_RewardStageMultiple <= 0) return false;
  const double dMultiple = rule.m_RewardStageMultiple;
  const double dSeed = rule.m_fSeed;
  const double dGrowth = rule.m_fStagePer;
  // The - 1 makes a block count only once its last stage is passed: with a multiple of 10, stage
  // 10 gives 0 and stage 11 gives 1. Both ends are floored separately, so partial blocks are not
  // carried over.
  const double a = std::floor((calcData.TEMP_DOUBLE_1 - 1) / dMultiple);
  const double b = std::floor((calcData.TEMP_DOUBLE_2 - 1) / dMultiple);
  // An arithmetic series over the blocks from b to a - 1. With a = 10, b = 5, seed 3 and growth
  // 0.5 it is 5 * 3 + (225 - 50) = 190.
  outResult.VALUE = (a - b) * dSeed + (dGrowth * 10 * a * (a - 1) * 0.5 - dGrowth * 10 * b * (b - 1) * 0.5);
  return true;
}

bool RewardFormula::_CalcOffLineEvent(stFormulaCalcData calcData, stFormulaReturnValue& outResult) {
  outResult = stFormulaReturnValue{};
  stOffLineEventData event;
  // No running event is a valid outcome worth 0, not a failure.
  if (!Source().GetCurrentGameEvent(event)) return true;
  double dStages = calcData.TEMP_DOUBLE_1;
  // A zero skips its own step, which also keeps the division defined. For 1000 stages, skip 100,
  // probability 0.5, reward count 2 and stage counts 1 to 3, the result is 1000 / 100 * 0.5 * (2 *
  // 2) = 20.
  if (event.PROBABILITY_SKIP != 0) dStages = dStages / event.PROBABILITY_SKIP;
  if (event.PROBABILITY != 0) dStages = dStages * event.PROBABILITY;
  const float fHalfSum = static_cast<float>(event.STAGE_MIN_COUNT + event.STAGE_MAX_COUNT) * 0.5f;
  const double dPer = event.REWARD_COUNT * static_cast<double>(fHalfSum);
  outResult.VALUE = dStages * dPer;
  return true;
}
