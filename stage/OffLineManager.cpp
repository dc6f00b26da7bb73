/*
 * Works out what a campaign earns while the player is away, from a settings table and the formulas
 * of FormulaManager. The table is loaded once into three maps, one per data type, and the pace per
 * stage is read back from them through _TimePerStage. GetOffLineStage turns time into stages, caps
 * them, and prices the stretch in gold, stones and other items. GetOffLineInfo goes the other way,
 * from the stage limit to the time needed. Both shorten the pace by the team's offline speed stat,
 * so team stats must be current when they are called.
 */
#include "stage/OffLineManager.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/TableLog.h"
#include "data/UserData.h"
#include "server/GrantLinks.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/TypedRowTable.h"

namespace {

// The order must match eOffLineDataType, since _LoadOffLinePublic casts a row's index straight to
// the enum: "TIME_PER_STAGE" sits at index 3, the enum's value for it.
constexpr std::array<std::string_view, 11> kOffLineNames = {
    "LIMIT_CUT_BASE", "LIMIT_CUT_SEED", "LIMIT_CUT_PER", "TIME_PER_STAGE", "ADS_GOLD_PER", "CASH_GOLD_PER",
    "CASH_COST",      "ADS_COST",       "BUTTON_OK",     "BUTTON_ADS",     "BUTTON_CASH"};

// A missing key gives a zero or empty value and is not inserted, so callers cannot tell an absent
// setting from a stored 0.
template <class TMap>
typename TMap::mapped_type Find(const TMap& dicData, eOffLineDataType eType) {
  const auto it = dicData.find(eType);
  return it == dicData.end() ? typename TMap::mapped_type{} : it->second;
}

constexpr double kTicksPerSecond = 10'000'000.0;
constexpr double kSimulationCacheSeconds = 5;

}  // namespace

// With 10 s per stage and a speed stat of 50, the pace is about 9.5 s, so 950 s away is worth
// about 100 stages. From stage 200 with a cap of 250 the target is 300: the limit becomes 250 and
// the repeat count 300 - 250 + 1 = 51. With a cap of 400 the limit is 300 and nothing repeats.
stOffLineResult OffLineManager::GetOffLineStage(const UserData* pUser, double dSeconds) const {
  stOffLineResult result;
  if (!pUser) return result;
  const auto* pStages = pUser->GetManager<StageInstanceManager>();
  const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
  const double dStart = pCampaign ? pCampaign->CURRENT_STAGE() : 0;
  const FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1);
  const double dSpeed = pTeam ? pTeam->GetFactorData(eStatType::CONTENT_OFF_LINE_GAME_SPEED_PER) : 0;
  // The percentage as the single-precision constant it is in the tables' formulas.
  const double dPercent = static_cast<double>(0.01f);
  const double dTimePerStage = _TimePerStage();
  const double dPace = dTimePerStage - dSpeed * dPercent;
  FormulaManager* pFormula = FormulaManager::Instance();
  stFormulaReturnValue cap;
  // A pace of zero or less would make the time worth infinitely or negatively many stages: no
  // table should say so, and when one does the time gains nothing rather than a broken record.
  // The decision is taken in exact hundredths: the single-precision percent leaves a speed of
  // exactly the pace a sliver short of it, which would be worth billions of stages.
  const bool bPaceOk = dTimePerStage - dSpeed / 100.0 > 0 && dPace > 0;
  if (!bPaceOk) {
    LogTableError(VornaString::OFF_LINE_PUBLIC, "TIME_PER_STAGE",
                  "offline pace " + std::to_string(dPace) + " s per stage is not positive; no offline stages");
  }
  // Zero, negative, infinite or NaN seconds gain nothing, which also keeps such values out of the
  // cap and event steps below.
  const double dGained = bPaceOk && std::isfinite(dSeconds) && dSeconds > 0 ? dSeconds / dPace : 0;
  double dLimit = dStart;
  double dRepeat = 0;
  if (dGained > 0 && pFormula->GetOffLineStage(cap, pUser)) {
    const double dTarget = dStart + dGained;
    if (dTarget > cap.VALUE) {
      dLimit = cap.VALUE;
      dRepeat = dTarget - cap.VALUE + 1;
    } else {
      dLimit = dTarget;
    }
  }
  // A formula that fails leaves its count at the default of 0 without stopping the others. The
  // value is reset before each call so that no result carries over into the next formula.
  stFormulaReturnValue value;
  if (pFormula->GetOffLineGold(value, dLimit, dStart, dRepeat)) result.GOLD_COUNT = value.VALUE;
  value = {};
  if (pFormula->GetOffLineUnRefinedStone(value, dLimit, dStart)) result.UNREFINED_STONE_COUNT = value.VALUE;
  value = {};
  if (pFormula->GetOffLineTomb(value, dLimit, dStart, pUser)) result.TOMB_COUNT = value.VALUE;
  value = {};
  if (pFormula->GetOffLineChest(value, dLimit, dStart)) result.CHEST_COUNT = value.VALUE;
  // Event items pay by what the whole time is worth, cap or not, but only for an event that was
  // already on when the player left.
  stDropEvent dropEvent;
  const IGrantDropEvent* pEvent = GrantDropEvent::Get();
  if (dGained > 0 && pEvent && pEvent->GetCurrentDropEvent(dropEvent)) {
    // The moment of leaving is now minus the time away, in ticks: an hour away takes off
    // 36,000,000,000. An event that began after that moment pays nothing.
    const double dLeftTicks =
        static_cast<double>(VornaTimeManager::Instance()->CURRENT_TICKS()) - dSeconds * kTicksPerSecond;
    value = {};
    if (dLeftTicks >= static_cast<double>(dropEvent.START_TICKS) && pFormula->GetOffLineEvent(value, dGained)) {
      result.EVENT_COUNT = value.VALUE;
    }
  }
  // Team bonuses are percentages added on top of the formula results. Stones are rounded up to
  // whole ones, so 101 with a bonus of 10 becomes 112, while gold keeps its fraction.
  if (pTeam) {
    const double dStone = pTeam->GetFactorData(eStatType::CONTENT_BATTLE_REBIRTH_STONE_PER);
    if (dStone > 0) {
      result.UNREFINED_STONE_COUNT =
          std::ceil(result.UNREFINED_STONE_COUNT + result.UNREFINED_STONE_COUNT * dStone * dPercent);
    }
    const double dGold = pTeam->GetFactorData(eStatType::CONTENT_BATTLE_GOLD_PER);
    if (dGold > 0) result.GOLD_COUNT = result.GOLD_COUNT + result.GOLD_COUNT * dGold * dPercent;
  }
  result.LIMIT_STAGE = dLimit;
  return result;
}

void OffLineManager::GetOffLineInfo(const UserData* pUser, eItemStorageType eStorage, int32_t& nLimitStage,
                                    double& dSeconds) const {
  nLimitStage = 1;
  dSeconds = 0;
  if (!pUser) return;
  const auto* pStages = pUser->GetManager<StageInstanceManager>();
  const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
  const int32_t nCurrent = pCampaign ? pCampaign->CURRENT_STAGE() : 0;
  stFormulaReturnValue cap;
  if (FormulaManager::Instance()->GetOffLineStage(cap, pUser)) {
    nLimitStage = static_cast<int32_t>(std::nearbyint(cap.VALUE));
  }
  // Uses the simulated stats of the given preset, where GetOffLineStage takes the team's actual
  // ones, so the two can differ for the same user.
  const FactorTable* pTeam =
      CharacterManager::Instance()->GetTeamStatSimulation(eTeamType::TEAM_1, eStorage, kSimulationCacheSeconds);
  const double dSpeed =
      pTeam ? pTeam->GetFactorData(eStatType::CONTENT_OFF_LINE_GAME_SPEED_PER) * static_cast<double>(0.01f) : 0;
  // The speed is already a fraction here. With a limit of 300, a current stage of 100, 10 s per
  // stage and a speed stat of 50, this gives about 9.5 * 200 = 1900 s.
  dSeconds = (_TimePerStage() - dSpeed) * (nLimitStage - nCurrent);
}

void OffLineManager::InitData() {
  LoadDataFile(VornaString::OFF_LINE_PUBLIC, DataFileLoaderFunc::Bind(this, &OffLineManager::_LoadOffLinePublic));
}

void OffLineManager::_LoadOffLinePublic(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::OFF_LINE_PUBLIC);
  if (!root) return;
  ForEachTypedRow(root, kOffLineNames, [this](const json::NodePtr& row, size_t nIndex, const std::string& strType) {
    const auto eType = static_cast<eOffLineDataType>(nIndex);
    const std::string strDataType = VornaGlobal::GetString(row, "DATA_TYPE");
    // Stays true for an unknown data type, so such a row is skipped without a log entry.
    // Duplicates are noticed per map only: the same setting given once as INT and once as DOUBLE
    // is stored in both.
    bool bAdded = true;
    if (strDataType == "INT") {
      bAdded = m_dicDataInt.emplace(eType, VornaGlobal::GetInteger(row, "VALUE")).second;
    } else if (strDataType == "DOUBLE") {
      bAdded = m_dicDataDouble.emplace(eType, VornaGlobal::GetDouble(row, "VALUE")).second;
    } else if (strDataType == "STRING") {
      bAdded = m_dicDataString.emplace(eType, VornaGlobal::GetString(row, "VALUE")).second;
    }
    if (!bAdded) LogTableError(VornaString::OFF_LINE_PUBLIC, strType, "listed twice; the first value is kept");
    return true;
  });
}

double OffLineManager::_TimePerStage() const {
  // The table gives the pace as a whole number; a real-number row is read as well.
  const int32_t nPace = GetDataInt(eOffLineDataType::TIME_PER_STAGE);
  // An integer row wins over a real-number one; a 0 there counts as absent. With neither row the
  // result is 0, which GetOffLineStage turns into no gain unless the speed stat is negative.
  return nPace != 0 ? nPace : GetDataDouble(eOffLineDataType::TIME_PER_STAGE);
}

int32_t OffLineManager::GetDataInt(eOffLineDataType eType) const { return Find(m_dicDataInt, eType); }
double OffLineManager::GetDataDouble(eOffLineDataType eType) const { return Find(m_dicDataDouble, eType); }
std::string OffLineManager::GetDataString(eOffLineDataType eType) const { return Find(m_dicDataString, eType); }
