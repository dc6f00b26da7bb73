/*
 * Routes each balance calculation to the combat, reward or tomb formula set and owns those sets.
 * InitData builds them, from registered factories where there are any, and then loads the size
 * table for the combat set, so a factory has to be registered before InitData runs. The typed
 * entry points share one path: they fill a fresh calculation record, and _Calc clears the result,
 * picks the set by the number of the calculation id and returns that set's answer. Without a
 * matching set the answer is false and the result keeps its defaults.
 */
#include "data/FormulaManager.h"

#include <array>
#include <charconv>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/RewardFormula.h"
#include "data/TableLog.h"
#include "platform/engine/Log.h"

namespace {

// Ties a size to its spelling in the combat table.
struct stSizeName {
  const char* m_pName;
  eCharacterSizeType m_eSize;
};
// Used twice when the table is read: to understand a row's SIZE and as the list of columns read
// from that row. A size left out here has its rows skipped and its column ignored, so a new enum
// value needs an entry and a larger array count.
constexpr std::array<stSizeName, 11> kSizeNames{{{"NONE", eCharacterSizeType::NONE},
                                                 {"SMALL_3", eCharacterSizeType::SMALL_3},
                                                 {"SMALL_2", eCharacterSizeType::SMALL_2},
                                                 {"SMALL_1", eCharacterSizeType::SMALL_1},
                                                 {"NORMAL", eCharacterSizeType::NORMAL},
                                                 {"BIG_1", eCharacterSizeType::BIG_1},
                                                 {"BIG_2", eCharacterSizeType::BIG_2},
                                                 {"BIG_3", eCharacterSizeType::BIG_3},
                                                 {"BIG_4", eCharacterSizeType::BIG_4},
                                                 {"BIG_5", eCharacterSizeType::BIG_5},
                                                 {"BIG_6", eCharacterSizeType::BIG_6}}};

// The match is exact and case-sensitive, so "small_1" is not found. On false, eSize keeps the
// value the caller gave it.
bool TryParseSize(std::string_view strName, eCharacterSizeType& eSize) {
  for (const stSizeName& size : kSizeNames) {
    if (strName == size.m_pName) {
      eSize = size.m_eSize;
      return true;
    }
  }
  return false;
}

// The number in a shop gold type's name: the part after the first "_"; 0 when there is none.
int32_t ShopGoldMultiple(std::string_view strShopGoldType) {
  // In "GOLD_7" the split is at index 4, so the number starts at index 5.
  const size_t nSplit = strShopGoldType.find('_');
  if (nSplit == std::string_view::npos) return 0;
  std::string_view strNumber = strShopGoldType.substr(nSplit + 1);
  const size_t nEnd = strNumber.find('_');
  // Drops anything from a second "_" on, so "GOLD_7_X" still yields 7.
  if (nEnd != std::string_view::npos) strNumber = strNumber.substr(0, nEnd);
  int32_t nValue = 0;
  const auto [pEnd, ec] = std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), nValue);
  // The whole part has to be a number: "GOLD_7x" stops at the "x" and yields 0. An empty part or a
  // number too large for int32_t sets ec and yields 0 as well.
  if (ec != std::errc{} || pEnd != strNumber.data() + strNumber.size()) return 0;
  return nValue;
}

}  // namespace

// The map is a local static so that it exists from the first call on. A registration made while
// another source file's globals are being initialised therefore never meets an unconstructed map.
std::map<eFormulaType, FormulaManager::FormulaFactory>& FormulaManager::_Factories() {
  static std::map<eFormulaType, FormulaFactory> s_dicFactory;
  return s_dicFactory;
}

// Registering again for the same set replaces the earlier factory. Erasing on null, rather than
// storing an empty function, matters because InitData calls whatever entry it finds.
void FormulaManager::SetFormulaFactory(eFormulaType eType, FormulaFactory factory) {
  if (factory) {
    _Factories()[eType] = std::move(factory);
  } else {
    _Factories().erase(eType);
  }
}

// Running this again replaces each set and destroys the previous one, so a pointer taken earlier
// from GetFormula must not be kept across the call.
void FormulaManager::InitData() {
  for (const eFormulaType eType :
       {eFormulaType::COMBAT_FORMULA, eFormulaType::REWARD_FORMULA, eFormulaType::TOMB_FORMULA}) {
    std::unique_ptr<BaseFormula> pFormula;
    const auto it = _Factories().find(eType);
    if (it != _Factories().end()) pFormula = it->second();
    // Also reached when a registered factory returns null, so pFormula always holds a set by the
    // time Init is called on it.
    if (!pFormula) {
      switch (eType) {
        case eFormulaType::COMBAT_FORMULA:
          pFormula = std::make_unique<CombatFormula>();
          break;
        case eFormulaType::REWARD_FORMULA:
          pFormula = std::make_unique<RewardFormula>();
          break;
        default:
          // The tomb set comes from the tombs folder; without it no tomb calculation applies.
          pFormula = std::make_unique<BaseFormula>();
          break;
      }
    }
    // Init comes before the move into the map, so GetFormula hands out a newly built set only once
    // it is initialised.
    pFormula->Init();
    m_dicFormula[eType] = std::move(pFormula);
  }
  // Has to follow the loop: _CombatFormulaTable looks up the combat set and drops the rows when
  // there is none.
  LoadDataFile(VornaString::COMBAT_FORMULA_TABLE, DataFileLoaderFunc::Bind(this, &FormulaManager::_CombatFormulaTable));
}

// The manager keeps ownership of the returned set. Null means that InitData has not built that
// set.
BaseFormula* FormulaManager::GetFormula(eFormulaType eType) const {
  const auto it = m_dicFormula.find(eType);
  return it == m_dicFormula.end() ? nullptr : it->second.get();
}

BaseFormula* FormulaManager::_GetTargetFormula(eFormulaCalcType eCalcType) const {
  const int32_t nId = static_cast<int32_t>(eCalcType);
  // Combat is matched by its single id, not by range, so a further combat id would need its own
  // test here.
  if (eCalcType == eFormulaCalcType::COMBAT_CALC_DAMAGE) return GetFormula(eFormulaType::COMBAT_FORMULA);
  // Both markers are excluded: 2001 and 2010 pass, 2000 and 2011 do not. A new reward id is routed
  // without a change here as long as REWARD_END stays above it.
  if (nId > static_cast<int32_t>(eFormulaCalcType::REWARD_START) &&
      nId < static_cast<int32_t>(eFormulaCalcType::REWARD_END)) {
    return GetFormula(eFormulaType::REWARD_FORMULA);
  }
  if (nId > static_cast<int32_t>(eFormulaCalcType::TOMB_START) &&
      nId < static_cast<int32_t>(eFormulaCalcType::TOMB_END)) {
    return GetFormula(eFormulaType::TOMB_FORMULA);
  }
  return nullptr;
}

// Creates the shared data set on the first call only. Later calls leave the existing one and its
// contents untouched.
void FormulaManager::RefreshDataSet() {
  if (!BaseFormula::DATA_SET) BaseFormula::DATA_SET = std::make_unique<FormulaDataSet>();
}

bool FormulaManager::_Calc(const stFormulaCalcData& calcData, eFormulaCalcType eCalcType,
                           stFormulaReturnValue& outResult) {
  // Cleared before the set is looked up, so a result object reused between calls cannot show the
  // previous value when no set matches.
  outResult = stFormulaReturnValue{};
  BaseFormula* pFormula = _GetTargetFormula(eCalcType);
  if (!pFormula) return false;
  return pFormula->GetCalc(calcData, eCalcType, outResult);
}

// Unlike the other public entry points, this one takes the calculation id from the caller, and
// that id alone decides which set runs. The tomb, stage, user and team pointers stay null in the
// record.
bool FormulaManager::GetCalcData(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType, GameCharacter* pSelf,
                                 const CharacterTemplateData* pTemplate, GameCharacterSkillData* pSkillData,
                                 const SkillTemplate* pSkillTemplate, GameCharacter* pTarget) {
  stFormulaCalcData calcData;
  calcData.CALC_SELF_OBJECT = pSelf;
  calcData.CHARACTER_TEMPLATE_DATA = pTemplate;
  calcData.GC_SKILL_DATA = pSkillData;
  calcData.SKILL_TEMPLATE = pSkillTemplate;
  calcData.CALC_TARGET_OBJECT = pTarget;
  return _Calc(calcData, eCalcType, outResult);
}

bool FormulaManager::GetTombTime(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                 GameCharacter* pPillager, int32_t nAccountLevel, FactorTable* pTeamTable) {
  stFormulaCalcData calcData;
  calcData.TOMB_TEMPLATE_DATA = pTomb;
  calcData.CALC_SELF_OBJECT = pPillager;
  // The TEMP slots have no fixed meaning; each calculation defines its own. Here the first integer
  // is the account level, while in _TombCount it is the tomb rank.
  calcData.TEMP_INTEGER_1 = nAccountLevel;
  calcData.TEAM_FACTOR_TABLE = pTeamTable;
  return _Calc(calcData, eFormulaCalcType::TOMB_CALC_TIME, outResult);
}

// Common body of the tomb calculations that depend only on the tomb and the account level. The
// pillager and the team table stay null, so a tomb formula for these ids cannot rely on them.
bool FormulaManager::_TombLevel(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType,
                                const TombTemplateData* pTomb, int32_t nAccountLevel) {
  stFormulaCalcData calcData;
  calcData.TOMB_TEMPLATE_DATA = pTomb;
  calcData.TEMP_INTEGER_1 = nAccountLevel;
  return _Calc(calcData, eCalcType, outResult);
}

bool FormulaManager::GetTombRate(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                 int32_t nAccountLevel) {
  return _TombLevel(outResult, eFormulaCalcType::TOMB_CALC_RATE, pTomb, nAccountLevel);
}
bool FormulaManager::GetTombRate_Lower(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                       int32_t nAccountLevel) {
  return _TombLevel(outResult, eFormulaCalcType::TOMB_CALC_RATE_LOWER, pTomb, nAccountLevel);
}
bool FormulaManager::GetTombRate_Upper(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                       int32_t nAccountLevel) {
  return _TombLevel(outResult, eFormulaCalcType::TOMB_CALC_RATE_UPPER, pTomb, nAccountLevel);
}
bool FormulaManager::GetTomb_TimeCutCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                          int32_t nAccountLevel) {
  return _TombLevel(outResult, eFormulaCalcType::TOMB_CALC_TIMECUT_COUNT, pTomb, nAccountLevel);
}
bool FormulaManager::GetTomb_ReinforceCount(stFormulaReturnValue& outResult, const TombTemplateData* pTomb,
                                            int32_t nAccountLevel) {
  return _TombLevel(outResult, eFormulaCalcType::TOMB_CALC_REINFORCE_COUNT, pTomb, nAccountLevel);
}

// Common body of the tomb reward counts. The formula for each id has to read the rank from the
// first integer and the level from the second; swapping them would still compile, since both are
// int32_t.
bool FormulaManager::_TombCount(stFormulaReturnValue& outResult, eFormulaCalcType eCalcType,
                                const TombTemplateData* pTomb, GameCharacter* pPillager, int32_t nTombRank,
                                int32_t nLevel, FactorTable* pTeamTable) {
  stFormulaCalcData calcData;
  calcData.TOMB_TEMPLATE_DATA = pTomb;
  calcData.CALC_SELF_OBJECT = pPillager;
  calcData.TEMP_INTEGER_1 = nTombRank;
  calcData.TEMP_INTEGER_2 = nLevel;
  calcData.TEAM_FACTOR_TABLE = pTeamTable;
  return _Calc(calcData, eCalcType, outResult);
}

// Generates one public method per reward kind, differing only in the id passed to _TombCount. The
// parameter list has to match the declarations in the header.
#define VORNA_TOMB_COUNT_ENTRY(NAME, ID)                                                                              \
  bool FormulaManager::NAME(stFormulaReturnValue& outResult, const TombTemplateData* pTomb, GameCharacter* pPillager, \
                            int32_t nTombRank, int32_t nLevel, FactorTable* pTeamTable) {                             \
    return _TombCount(outResult, eFormulaCalcType::ID, pTomb, pPillager, nTombRank, nLevel, pTeamTable);              \
  }
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponD_RewardCount, TOMB_CALC_WEAPON_D_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponC_RewardCount, TOMB_CALC_WEAPON_C_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponB_RewardCount, TOMB_CALC_WEAPON_B_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponA_RewardCount, TOMB_CALC_WEAPON_A_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponS_RewardCount, TOMB_CALC_WEAPON_S_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponSS_RewardCount, TOMB_CALC_WEAPON_SS_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombWeaponSSS_RewardCount, TOMB_CALC_WEAPON_SSS_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombBone_RewardCount, TOMB_CALC_BONE_REWARD_COUNT)
VORNA_TOMB_COUNT_ENTRY(GetTombPetBone_RewardCount, TOMB_CALC_PET_BONE_REWARD_COUNT)
#undef VORNA_TOMB_COUNT_ENTRY

bool FormulaManager::GetMonsterGold(stFormulaReturnValue& outResult, const CharacterTemplateData* pMonster,
                                    const StageTemplateData* pStage, int32_t nCurrentStage) {
  // The monster travels as a template only; CALC_SELF_OBJECT and CALC_TARGET_OBJECT stay null, so
  // the reward formula has no live character to read.
  stFormulaCalcData calcData;
  calcData.CHARACTER_TEMPLATE_DATA = pMonster;
  calcData.STAGE_TEMPLATE_DATA = pStage;
  calcData.TEMP_INTEGER_1 = nCurrentStage;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_MONSTER_GOLD, outResult);
}

bool FormulaManager::GetMimicUnrefinedStone(stFormulaReturnValue& outResult, const CharacterTemplateData* pMonster,
                                            const StageTemplateData* pStage, int32_t nCurrentStage) {
  stFormulaCalcData calcData;
  calcData.CHARACTER_TEMPLATE_DATA = pMonster;
  calcData.STAGE_TEMPLATE_DATA = pStage;
  calcData.TEMP_INTEGER_1 = nCurrentStage;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_MIMIC_UNREFINED_STONE, outResult);
}

bool FormulaManager::GetBuyGold(stFormulaReturnValue& outResult, std::string_view strShopGoldType,
                                const StageTemplateData* pStage, int32_t nCurrentStage) {
  // Cleared here as well, because the early return below never reaches _Calc.
  outResult = stFormulaReturnValue{};
  const int32_t nMultiple = strShopGoldType == "NONE" ? 0 : ShopGoldMultiple(strShopGoldType);
  if (nMultiple == 0) return false;
  stFormulaCalcData calcData;
  calcData.STAGE_TEMPLATE_DATA = pStage;
  calcData.TEMP_INTEGER_1 = nCurrentStage;
  // For "GOLD_7" the second integer is 7, next to the current stage in the first.
  calcData.TEMP_INTEGER_2 = nMultiple;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_BUY_GOLD, outResult);
}

bool FormulaManager::GetOffLineStage(stFormulaReturnValue& outResult, const UserData* pUser) {
  stFormulaCalcData calcData;
  calcData.USER_DATA = pUser;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_STAGE, outResult);
}

// The three doubles are told apart by position only: limit stage, start stage, repeat count. The
// offline methods below keep the same order for the first two.
bool FormulaManager::GetOffLineGold(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage,
                                    double dRepeatCount) {
  stFormulaCalcData calcData;
  calcData.TEMP_DOUBLE_1 = dLimitStage;
  calcData.TEMP_DOUBLE_2 = dStartStage;
  calcData.TEMP_DOUBLE_3 = dRepeatCount;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_GOLD, outResult);
}

// Takes the user record in place of a repeat count, so the third double stays 0.
bool FormulaManager::GetOffLineTomb(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage,
                                    const UserData* pUser) {
  stFormulaCalcData calcData;
  calcData.TEMP_DOUBLE_1 = dLimitStage;
  calcData.TEMP_DOUBLE_2 = dStartStage;
  calcData.USER_DATA = pUser;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_TOMB, outResult);
}

bool FormulaManager::GetOffLineChest(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage) {
  stFormulaCalcData calcData;
  calcData.TEMP_DOUBLE_1 = dLimitStage;
  calcData.TEMP_DOUBLE_2 = dStartStage;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_CHEST, outResult);
}

bool FormulaManager::GetOffLineUnRefinedStone(stFormulaReturnValue& outResult, double dLimitStage, double dStartStage) {
  stFormulaCalcData calcData;
  calcData.TEMP_DOUBLE_1 = dLimitStage;
  calcData.TEMP_DOUBLE_2 = dStartStage;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_UNREFINED_STONE, outResult);
}

// Only the limit stage is passed; the start stage slot stays 0 and does not mean a start at stage
// 0.
bool FormulaManager::GetOffLineEvent(stFormulaReturnValue& outResult, double dLimitStage) {
  stFormulaCalcData calcData;
  calcData.TEMP_DOUBLE_1 = dLimitStage;
  return _Calc(calcData, eFormulaCalcType::REWARD_CALC_OFFLINE_EVENT, outResult);
}

// Collects the rows in a local map first and hands them over in one step at the end. Empty text, a
// root that is not an object or a missing size array returns before that, leaving the combat set
// as it was.
void FormulaManager::_CombatFormulaTable(const std::string& textAsset) {
  if (textAsset.empty()) return;
  const json::stParseResult parsed = json::Parse(textAsset);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    LogTableError(VornaString::COMBAT_FORMULA_TABLE, {}, "root is not a JSON object; nothing read");
    return;
  }
  const json::NodePtr arrRows = VornaGlobal::GetArray(parsed.m_Node, CombatFormula::CHARACTER_SIZE_TABLE);
  if (!arrRows) return;
  FormulaCharacterSizeTable dicRows;
  for (const json::NodePtr& nodeRow : arrRows->Elements()) {
    // A bad row, or one whose SIZE is unknown, is skipped without ending the read, so the
    // remaining rows still count.
    if (!nodeRow || !nodeRow->IsObject()) continue;
    eCharacterSizeType eSize = eCharacterSizeType::NONE;
    if (!TryParseSize(VornaGlobal::GetString(nodeRow, "SIZE"), eSize)) continue;
    // The first row for a size wins; a later duplicate is logged and ignored.
    if (dicRows.contains(eSize)) {
      engine::Log("ALREADY --- Formula Character Size");
      continue;
    }
    FormulaCharacterSize row(eSize);
    // Each row receives one value per known size, keyed by the column's name. In the row with SIZE
    // "BIG_1", the "SMALL_1" column becomes the value for the pair BIG_1 and SMALL_1.
    for (const stSizeName& size : kSizeNames) row.AddValue(size.m_eSize, VornaGlobal::GetFloat(nodeRow, size.m_pName));
    dicRows.emplace(eSize, std::move(row));
  }
  // An array without usable rows still hands over an empty table.
  if (BaseFormula* pCombat = GetFormula(eFormulaType::COMBAT_FORMULA)) {
    pCombat->AddFormulaTable(CombatFormula::CHARACTER_SIZE_TABLE, dicRows);
  }
}
