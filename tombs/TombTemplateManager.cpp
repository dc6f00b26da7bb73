/*
 * Turns the tomb tables into lookups and draws tomb kinds by weight. TOMB_PUBLIC is split into
 * sheets, and TombPublicData hands each row to one of four loaders chosen by the sheet name. Kinds
 * from TOMB_TEMPLATE are filed under their find group by _AddTemplateData, and
 * GetTemplateGroupRandom later draws from that list with weights from FormulaManager. The draw
 * stores those weights in the shared kinds, so it changes state although it is const. Lookups that
 * find nothing answer with zero, an empty text or null.
 */
#include "tombs/TombTemplateManager.h"

#include <charconv>
#include <type_traits>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/FormulaManager.h"
#include "data/TableLog.h"

namespace {

// The position of a name is its value in eTombPublicDataType, so both lists must keep the same
// order: "L_PER" stands at index 7 and parses to L_PER = 7. A name inserted in one list alone
// would shift the meaning of all later ones.
constexpr std::array<std::string_view, 17> kPublicDataNames = {"REWARD_WEAPON_D",
                                                               "REWARD_WEAPON_C",
                                                               "REWARD_WEAPON_B",
                                                               "REWARD_WEAPON_A",
                                                               "REWARD_WEAPON_S",
                                                               "REWARD_WEAPON_SS",
                                                               "REWARD_WEAPON_SSS",
                                                               "L_PER",
                                                               "TOMB_TIME_CUT_COST_PER",
                                                               "TOMB_REINFORCE_COST_PER",
                                                               "MAX_TIME_CUT",
                                                               "MAX_REINFORCE",
                                                               "MAX_TOMB_COUNT",
                                                               "MAX_TOMB_COUNT_MAX",
                                                               "MAX_TOMB_COUNT_ADD",
                                                               "MAX_TOMB_COUNT_ADD_COST_TKEY",
                                                               "MAX_TOMB_COUNT_ADD_COST_COUNT"};
// Ordered like eTombFormulaType for the same reason; "FIND_RATE" at index 3 parses to FIND_RATE =
// 3.
constexpr std::array<std::string_view, 4> kFormulaNames = {"PILLAGE_TIME", "DECREASE_TIME_COST", "ENHANCE_REWARD",
                                                           "FIND_RATE"};

// Compares the names in order and casts the index of the match to the enum. On a miss eType keeps
// what the caller had in it, so the result must be checked before eType is used.
template <class TEnum, size_t N>
bool ParseName(const std::array<std::string_view, N>& arrNames, std::string_view strName, TEnum& eType) {
  for (size_t i = 0; i < N; ++i) {
    if (arrNames[i] == strName) {
      eType = static_cast<TEnum>(i);
      return true;
    }
  }
  return false;
}

// A VALUE cell may hold text or a number; text that is not wholly a number reads 0.
template <class TNumber>
TNumber ReadNumber(const json::NodePtr& value) {
  if (!value) return 0;
  if (value->IsNumber()) {
    if constexpr (std::is_integral_v<TNumber>) return value->AsInt();
    return static_cast<TNumber>(value->AsDouble());
  }
  if (!value->IsString()) return 0;
  const std::string strText = value->AsString();
  TNumber number{};
  const char* pEnd = strText.data() + strText.size();
  // The number must fill the whole text and fit the type. For int32_t "12" gives 12, while "12a"
  // and "1.5" stop before the end, " 12" fails at the space and "3000000000" is out of range, so
  // these four read 0. The parse does not depend on the locale.
  const auto [ptr, ec] = std::from_chars(strText.data(), pEnd, number);
  return ec == std::errc{} && ptr == pEnd ? number : 0;
}

}  // namespace

bool TryParseTombPublicDataType(std::string_view strName, eTombPublicDataType& eType) {
  return ParseName(kPublicDataNames, strName, eType);
}

bool TryParseTombFormulaType(std::string_view strName, eTombFormulaType& eType) {
  return ParseName(kFormulaNames, strName, eType);
}

// ---- value records ----

double stTombFormulaData::GetSeed(int32_t nRankGroup) const {
  switch (nRankGroup) {
    case 1:
      return SEED_1;
    case 2:
      return SEED_2;
    case 3:
      return SEED_3;
    case 4:
      return SEED_4;
    case 5:
      return SEED_5;
    case 6:
      return SEED_6;
    default:
      return 0;
  }
}

double stTombFormulaData::GetCorrection(int32_t nRankGroup) const {
  switch (nRankGroup) {
    case 1:
      return CORRECTION_1;
    case 2:
      return CORRECTION_2;
    case 3:
      return CORRECTION_3;
    case 4:
      return CORRECTION_4;
    case 5:
      return CORRECTION_5;
    case 6:
      return CORRECTION_6;
    default:
      return 0;
  }
}

// A seed of 0.25 is valid for SSS (index 6) but not for SS (index 5), which needs 1 or more.
bool stTombRewardSeed::IsValid(int32_t nIndex) const {
  // The order must match the grade index, 0 = D to 6 = SSS, since the index is applied directly
  // below.
  const double arrSeed[RANK_COUNT] = {D, C, B, A, S, SS, SSS};
  if (nIndex < 0 || nIndex >= RANK_COUNT) return false;
  // The top grade pays fractions; the others need at least one whole unit.
  return nIndex == RANK_COUNT - 1 ? arrSeed[nIndex] > 0 : arrSeed[nIndex] >= 1;
}

// ---- TombPublicData ----

void TombPublicData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  // Called once for each sheet on the same object, so the key ends up as the name of the last
  // sheet loaded, while the rows of all sheets add up in the maps.
  m_strkey = strKey;
  if (!nodeData || !nodeData->IsArray()) return;
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (!row || !row->IsObject()) continue;
    if (strKey == VornaString::TOMB_PUBLIC) {
      _LoadPublic(row);
    } else if (strKey == VornaString::TOMB_FORMULA) {
      _LoadFormula(row);
    } else if (strKey == VornaString::TOMB_PUBLIC_DATA) {
      _LoadOpenData(row);
    } else {
      // A sheet with any other name is taken as a reward seed table, and its name becomes the key
      // that GetRewardSeed looks up.
      _LoadRewardSeed(strKey, row);
    }
  }
}

void TombPublicData::_LoadPublic(const json::NodePtr& row) {
  const std::string strType = VornaGlobal::GetString(row, "TYPE");
  eTombPublicDataType eType{};
  // A row whose TYPE is not in the name list is skipped without a log entry.
  if (!TryParseTombPublicDataType(strType, eType)) return;
  const std::string strDataType = VornaGlobal::GetString(row, "DATA_TYPE");
  const json::NodePtr value = row->Get("VALUE");
  // Starts true so that a row with an unknown DATA_TYPE, which is stored nowhere, is not reported
  // as a duplicate below.
  bool bAdded = true;
  if (strDataType == "STRING") {
    bAdded = m_dicTombPublicDataString.emplace(eType, VornaGlobal::GetString(row, "VALUE")).second;
  } else if (strDataType == "INT") {
    // DATA_TYPE alone picks the map, and duplicates are noticed only within one map. An INT row
    // whose cell holds the text "1.5" is stored as 0.
    bAdded = m_dicTombPublicDataInt.emplace(eType, ReadNumber<int32_t>(value)).second;
  } else if (strDataType == "DOUBLE") {
    bAdded = m_dicTombPublicDataDouble.emplace(eType, ReadNumber<double>(value)).second;
  }
  if (!bAdded) LogTableError(VornaString::TOMB_PUBLIC, strType, "listed twice; the first value is kept");
}

void TombPublicData::_LoadFormula(const json::NodePtr& row) {
  const std::string strType = VornaGlobal::GetString(row, "TYPE");
  stTombFormulaData data;
  // Parses straight into the record, so the type inside the record and its key in the map are the
  // same.
  if (!TryParseTombFormulaType(strType, data.TOMB_FORMULA_TYPE)) return;
  data.MULTIPLE = VornaGlobal::GetDouble(row, "MULTIPLE");
  data.CORRECTION_1 = VornaGlobal::GetDouble(row, "CORRECTION_1");
  data.CORRECTION_2 = VornaGlobal::GetDouble(row, "CORRECTION_2");
  data.CORRECTION_3 = VornaGlobal::GetDouble(row, "CORRECTION_3");
  data.CORRECTION_4 = VornaGlobal::GetDouble(row, "CORRECTION_4");
  data.CORRECTION_5 = VornaGlobal::GetDouble(row, "CORRECTION_5");
  data.CORRECTION_6 = VornaGlobal::GetDouble(row, "CORRECTION_6");
  data.SEED_1 = VornaGlobal::GetDouble(row, "SEED_1");
  data.SEED_2 = VornaGlobal::GetDouble(row, "SEED_2");
  data.SEED_3 = VornaGlobal::GetDouble(row, "SEED_3");
  data.SEED_4 = VornaGlobal::GetDouble(row, "SEED_4");
  data.SEED_5 = VornaGlobal::GetDouble(row, "SEED_5");
  data.SEED_6 = VornaGlobal::GetDouble(row, "SEED_6");
  if (!m_dicFormulaData.emplace(data.TOMB_FORMULA_TYPE, data).second) {
    LogTableError(VornaString::TOMB_PUBLIC, strType, "formula listed twice; the first row is kept");
  }
}

void TombPublicData::_LoadOpenData(const json::NodePtr& row) {
  // Plain assignment: with several rows in this sheet the last one wins, unlike the other sheets,
  // where the first is kept.
  m_OpenData.OPEN_CONDITION_KEY = VornaGlobal::GetString(row, "MANAGER_FREE_OPEN_CONDITION");
  m_OpenData.OPEN_CONDITION_DESC = VornaGlobal::GetString(row, "MANAGER_FREE_OPEN_CONDITION_DESC");
  m_OpenData.BUY_COST_TKEY = VornaGlobal::GetString(row, "MANAGER_BUY_COST_ITEM_TKEY");
  m_OpenData.BUY_COST_COUNT = VornaGlobal::GetDouble(row, "MANAGER_BUY_COST_ITEM_COUNT");
}

void TombPublicData::_LoadRewardSeed(const std::string& strSheet, const json::NodePtr& row) {
  stTombRewardSeed seed;
  seed.RANK = VornaGlobal::GetInteger(row, "RANK");
  seed.D = VornaGlobal::GetDouble(row, "D");
  seed.C = VornaGlobal::GetDouble(row, "C");
  seed.B = VornaGlobal::GetDouble(row, "B");
  seed.A = VornaGlobal::GetDouble(row, "A");
  seed.S = VornaGlobal::GetDouble(row, "S");
  seed.SS = VornaGlobal::GetDouble(row, "SS");
  seed.SSS = VornaGlobal::GetDouble(row, "SSS");
  seed.BONE = VornaGlobal::GetDouble(row, "BONE");
  seed.PET_BONE = VornaGlobal::GetDouble(row, "PET_BONE");
  seed.SELL = VornaGlobal::GetDouble(row, "SELL");
  // The index operator creates the sheet's table at its first row. Duplicates are judged per
  // sheet, so rank 3 may stand in two sheets but only once in each.
  if (!m_dicTombRewardSeed[strSheet].emplace(seed.RANK, seed).second) {
    LogTableError(VornaString::TOMB_PUBLIC, strSheet, "a rank is listed twice; the first row is kept");
  }
}

int32_t TombPublicData::GetPublicDataInt(eTombPublicDataType eType) const {
  // The three value maps are not joined: a row loaded as INT is found here only, and
  // GetPublicDataDouble answers 0 for it.
  const auto it = m_dicTombPublicDataInt.find(eType);
  return it == m_dicTombPublicDataInt.end() ? 0 : it->second;
}

double TombPublicData::GetPublicDataDouble(eTombPublicDataType eType) const {
  const auto it = m_dicTombPublicDataDouble.find(eType);
  return it == m_dicTombPublicDataDouble.end() ? 0 : it->second;
}

std::string TombPublicData::GetPublicDataString(eTombPublicDataType eType) const {
  const auto it = m_dicTombPublicDataString.find(eType);
  return it == m_dicTombPublicDataString.end() ? std::string() : it->second;
}

bool TombPublicData::GetFormulaData(eTombFormulaType eType, stTombFormulaData& outData) const {
  const auto it = m_dicFormulaData.find(eType);
  // Overwritten on a miss too, so no earlier values of the caller survive. The blank record
  // carries the type PILLAGE_TIME, so only the return value tells whether a row was found.
  outData = it == m_dicFormulaData.end() ? stTombFormulaData{} : it->second;
  return it != m_dicFormulaData.end();
}

bool TombPublicData::GetRewardSeed(std::string_view strRewardSeedKey, int32_t nRank, stTombRewardSeed& outData) const {
  // Cleared first so that both early returns below leave a zero record.
  outData = stTombRewardSeed{};
  const auto itTable = m_dicTombRewardSeed.find(strRewardSeedKey);
  if (itTable == m_dicTombRewardSeed.end()) return false;
  const auto itRow = itTable->second.find(nRank);
  if (itRow == itTable->second.end()) return false;
  outData = itRow->second;
  return true;
}

// ---- TombTemplateData ----

void TombTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  m_strkey = strKey;
  // A kind without data keeps group 0, which _AddTemplateData leaves out of the group lists.
  if (!nodeData || nodeData->IsNull()) return;
  m_nGroup = VornaGlobal::GetInteger(nodeData, "GROUP");
  m_nRank = VornaGlobal::GetInteger(nodeData, "RANK");
  m_nRankGroup = VornaGlobal::GetInteger(nodeData, "RANK_GROUP");
  m_dTimeMinute = VornaGlobal::GetDouble(nodeData, "TIME");
  m_strName = VornaGlobal::GetString(nodeData, "NAME");
  m_strDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_strBackGroundWorkImage = VornaGlobal::GetString(nodeData, "BACK_GROUND_WORK_NAME");
  m_strBackGroundWaitImage = VornaGlobal::GetString(nodeData, "BACK_GROUND_WAIT_NAME");
  m_strRewardSeed = VornaGlobal::GetString(nodeData, "REWARD_SEED");
  m_strIcon = VornaGlobal::GetString(nodeData, "ICON");
  m_strRequireTimeCutItemTKey = VornaGlobal::GetString(nodeData, "REQUIRE_TIME_CUT_ITEM_TKEY");
  m_strRequireTombReinforceItemTKey = VornaGlobal::GetString(nodeData, "REQUIRE_TOMB_REINFORCE_ITEM_TKEY");
  m_dRequireTimeCutItemCount = VornaGlobal::GetDouble(nodeData, "REQUIRE_TIME_CUT_ITEM_COUNT");
  m_dRequireTombReinforceItemCount = VornaGlobal::GetDouble(nodeData, "REQUIRE_TOMB_REINFORCE_ITEM_COUNT");
}

// ---- TombTemplateManager ----

void TombTemplateManager::InitData() {
  LoadDataFile(VornaString::TOMB_PUBLIC, DataFileLoaderFunc::Bind(this, &TombTemplateManager::_LoadTombPublic));
  LoadDataFile(VornaString::TOMB_TEMPLATE, DataFileLoaderFunc::Bind(this, &TombTemplateManager::_LoadTombTemplate));
}

void TombTemplateManager::_LoadTombPublic(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::TOMB_PUBLIC);
  if (!root) return;
  // Filled apart and moved in only when complete, so a text that fails to parse leaves the former
  // values in place. The move frees the former object, so a pointer from GetTombPublicData must
  // not be kept across a reload.
  auto pPublicData = std::make_unique<TombPublicData>();
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (sheet && sheet->IsArray()) pPublicData->LoadData(strSheet, sheet);
  }
  m_TombPublicData = std::move(pPublicData);
}

const TombPublicData* TombTemplateManager::GetTombPublicData() const {
  // Shared by all callers and alive until the program ends; the caller owns neither this object
  // nor the loaded one.
  static const TombPublicData s_Empty;
  return m_TombPublicData ? m_TombPublicData.get() : &s_Empty;
}

void TombTemplateManager::_AddTemplateData(const std::string& strKey, TombTemplateData* pData) {
  (void)strKey;
  // Group 0 stays out of the lists and so can never be drawn.
  if (!pData || pData->GROUP() == 0) return;
  // The list holds plain pointers and frees nothing, so the kinds must outlive it.
  m_dicGroupList[pData->GROUP()].push_back(pData);
}

const std::vector<TombTemplateData*>* TombTemplateManager::GetTemplateGroupList(int32_t nGroup) const {
  const auto it = m_dicGroupList.find(nGroup);
  return it == m_dicGroupList.end() ? nullptr : &it->second;
}

// Draws in two passes: the first works out and sums the weights, the second walks the running
// total until it reaches the draw. With weights 2, 3 and 5 the sum is 10; a draw of 4 passes the
// total 2 and stops at 5, the second kind.
TombTemplateData* TombTemplateManager::GetTemplateGroupRandom(int32_t nAccountLevel, int32_t nGroup) const {
  const std::vector<TombTemplateData*>* pList = GetTemplateGroupList(nGroup);
  if (!pList || pList->empty()) return nullptr;
  // The weights follow the account level, so they are worked out again at every draw.
  double dSum = 0;
  for (TombTemplateData* pTomb : *pList) {
    stFormulaReturnValue result;
    FormulaManager::Instance()->GetTombRate(result, pTomb, nAccountLevel);
    // Kept in the kind so that the second pass uses the same weight without asking the formula
    // again. The kind is shared, so the next draw over its group replaces the value.
    pTomb->RATE(result.VALUE);
    dSum += result.VALUE;
  }
  // When all weights are 0 the draw is 0 as well, and the first kind of the group is returned
  // because 0 <= 0.
  const double dDraw = dSum > 0 ? VornaGlobal::DoubleRandom(0, dSum) : 0;
  double dTotal = 0;
  for (TombTemplateData* pTomb : *pList) {
    dTotal += pTomb->RATE();
    // A draw on a boundary goes to the earlier kind.
    if (dDraw <= dTotal) return pTomb;
  }
  // The second pass adds the same weights in the same order, so its last total equals dSum and a
  // draw no greater than dSum has already returned a kind. Adding in another order could round
  // differently and end just below the draw.
  return nullptr;
}
