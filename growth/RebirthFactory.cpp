/*
 * Loads the rebirth table and answers lookups on it. InitData binds _LoadRebirthFactory as the
 * loader, which fills the public values and three maps from four sections; until then the numbers
 * are 0 and the maps empty. The buff and pet maps are sorted downwards so that FindAtOrBelow can
 * pick the nearest listed step, while rebirth kinds need an exact match. The stone count passes
 * through IsApplyStage first.
 */
#include "growth/RebirthFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// A name's position here is cast to ePublicRebirthInfo, so the order must stay that of the enum.
constexpr std::array<std::string_view, 6> kPublicNames = {"DESC_1", "DESC_2",    "MIN_REBIRTH_STAGE",
                                                          "SEED",   "STAGE_PER", "REWARD_STAGE_MULTIPLE"};

// Rows of one section that are objects; a missing or mis-shaped section gives none.
template <class TFunc>
void ForEachRow(const json::NodePtr& root, std::string_view strSection, TFunc fnRow) {
  const json::NodePtr section = VornaGlobal::GetArray(root, strSection);
  if (!section) return;
  for (const json::NodePtr& row : section->Elements()) {
    if (row && row->IsObject()) fnRow(row);
  }
}

// The map is ordered from the highest key down, so the first key not above nValue is the answer.
template <class TMap>
const typename TMap::mapped_type* FindAtOrBelow(const TMap& dicData, int32_t nValue) {
  // With std::greater, lower_bound stops at the first key that is not above nValue. For keys 30,
  // 20 and 10, the value 25 finds 20, and 5 finds nothing and gives null. An ascending map would
  // break this.
  const auto it = dicData.lower_bound(nValue);
  return it == dicData.end() ? nullptr : &it->second;
}

}  // namespace

void RebirthFactory::InitData() {
  LoadDataFile(VornaString::REBIRTH_FACTORY, DataFileLoaderFunc::Bind(this, &RebirthFactory::_LoadRebirthFactory));
}

void RebirthFactory::_LoadRebirthFactory(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::REBIRTH_FACTORY);
  // A text that gives no root leaves all values as they were.
  if (!root) return;
  ForEachRow(root, "PUBLIC", [this](const json::NodePtr& row) {
    const std::string strType = VornaGlobal::GetString(row, "TYPE");
    const auto it = std::find(kPublicNames.begin(), kPublicNames.end(), strType);
    // An unknown TYPE is skipped, which also keeps the index below within the enum.
    if (it == kPublicNames.end()) return;
    switch (static_cast<ePublicRebirthInfo>(it - kPublicNames.begin())) {
      case ePublicRebirthInfo::DESC_1:
        m_strDesc1 = VornaGlobal::GetString(row, "VALUE");
        break;
      case ePublicRebirthInfo::DESC_2:
        m_strDesc2 = VornaGlobal::GetString(row, "VALUE");
        break;
      case ePublicRebirthInfo::MIN_REBIRTH_STAGE:
        m_nMinRebirthStage = VornaGlobal::GetInteger(row, "VALUE");
        break;
      case ePublicRebirthInfo::SEED:
        m_fSeed = VornaGlobal::GetFloat(row, "VALUE");
        break;
      case ePublicRebirthInfo::STAGE_PER:
        m_fStagePer = VornaGlobal::GetFloat(row, "VALUE");
        break;
      case ePublicRebirthInfo::REWARD_STAGE_MULTIPLE:
        m_RewardStageMultiple = VornaGlobal::GetInteger(row, "VALUE");
        break;
    }
  });
  ForEachRow(root, "REBIRTH", [this](const json::NodePtr& row) {
    stRebirthInfo info;
    info.REBIRTH_TYPE = static_cast<eRebirthType>(VornaGlobal::GetInteger(row, "REBIRTH_TYPE"));
    info.MULTIPLE = VornaGlobal::GetInteger(row, "MULTIPLE");
    info.COST_COUNT = VornaGlobal::GetDouble(row, "COST_COUNT");
    info.COST_TKEY = VornaGlobal::GetString(row, "COST_TKEY");
    // emplace does not overwrite, so the first row of a kind wins; the two buff maps follow the
    // same rule.
    if (!m_dicRebirthInfo.emplace(info.REBIRTH_TYPE, info).second) {
      LogTableError(VornaString::REBIRTH_FACTORY, "REBIRTH", "a rebirth type is listed twice; the first row is kept");
    }
  });
  ForEachRow(root, "REBIRTH_LEVEL_BUFF", [this](const json::NodePtr& row) {
    stRebirthBuff buff;
    buff.ACCOUNT_LEVEL = VornaGlobal::GetInteger(row, "ACCOUNT_LEVEL");
    buff.PER = VornaGlobal::GetDouble(row, "PER");
    if (!m_dicRebirthBuff.emplace(buff.ACCOUNT_LEVEL, buff).second) {
      LogTableError(VornaString::REBIRTH_FACTORY, "REBIRTH_LEVEL_BUFF",
                    "a level is listed twice; the first row is kept");
    }
  });
  ForEachRow(root, "REBIRTH_PET_BUFF", [this](const json::NodePtr& row) {
    stRebirthPetBuff buff;
    buff.STAGE = VornaGlobal::GetInteger(row, "STAGE");
    buff.ITEM_KEY = VornaGlobal::GetString(row, "ITEM_KEY");
    buff.POST_TITLE = VornaGlobal::GetString(row, "POST_TITLE");
    buff.POST_DESC = VornaGlobal::GetString(row, "POST_DESC");
    if (!m_dicRebirthPetBuff.emplace(buff.STAGE, buff).second) {
      LogTableError(VornaString::REBIRTH_FACTORY, "REBIRTH_PET_BUFF", "a stage is listed twice; the first row is kept");
    }
  });
}

bool RebirthFactory::GetRebirthInfo(eRebirthType eType, stRebirthInfo& outInfo) const {
  const auto it = m_dicRebirthInfo.find(eType);
  // The output is overwritten on a miss too, so no values from an earlier call remain in it.
  outInfo = it == m_dicRebirthInfo.end() ? stRebirthInfo{} : it->second;
  return it != m_dicRebirthInfo.end();
}

double RebirthFactory::GetRebirthBuff(int32_t nAccountLevel) const {
  const stRebirthBuff* pBuff = FindAtOrBelow(m_dicRebirthBuff, nAccountLevel);
  return pBuff ? pBuff->PER : 0;
}

bool RebirthFactory::GetRebirthPetPackage(int32_t nStage, stRebirthPetBuff& outBuff) const {
  const stRebirthPetBuff* pBuff = FindAtOrBelow(m_dicRebirthPetBuff, nStage);
  outBuff = pBuff ? *pBuff : stRebirthPetBuff{};
  return pBuff != nullptr;
}

bool RebirthFactory::IsApplyStage(int32_t nStage) const {
  // A remainder by 0 is undefined, so this case is answered before the division below.
  if (m_RewardStageMultiple == 0) return nStage == 0;
  // Widened so that the lowest stage over -1 cannot overflow the remainder.
  return static_cast<int64_t>(nStage) % m_RewardStageMultiple == 0;
}

double RebirthFactory::GetCurrentStageRebirthCount(int32_t nStage) const {
  // With REWARD_STAGE_MULTIPLE 5, STAGE_PER 0.5 and SEED 3, stage 15 gives 7.5 + 3 = 10.5, rounded
  // up to 11, while stage 16 pays 0 and gets no SEED either.
  if (!IsApplyStage(nStage)) return 0;
  return std::ceil(static_cast<double>(nStage) * static_cast<double>(m_fStagePer) + static_cast<double>(m_fSeed));
}
