/*
 * Turns two data tables into templates and answers reward questions from them: amounts that grow
 * with stage or level, and random draws from item packages. The manager's loaders build and own
 * the templates, and the lookups hand out plain pointers to them. A package draw first picks
 * entries by weight in GetPackage, then _MakeInstances turns them into counted items and merges
 * equal keys. The weights of a draw live in scratch members of the template, rebuilt for each
 * pass, so two draws on the same template must not overlap.
 */
#include "data/RewardPackageManager.h"

#include <cmath>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// Nearest whole number, halves to the even neighbour (the default rounding mode).
double RoundHalfEven(double dValue) { return std::nearbyint(dValue); }

}  // namespace

// ---- RewardPackageTemplate ----

RewardPackageTemplate::RewardPackageTemplate(std::string strKey, const json::NodePtr& nodeData)
    : m_strKey(std::move(strKey)) {
  m_ePackageType = static_cast<eRewardPackageType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  m_dSeedGold = VornaGlobal::GetDouble(nodeData, "SEED_GOLD");
  m_fGoldPer = VornaGlobal::GetFloat(nodeData, "GOLD_PER");
  m_fGoldRandomRagePer = VornaGlobal::GetFloat(nodeData, "GOLD_RANDOM_RANGE_PER");
  m_eTargetMonsterType = static_cast<eCharacterType>(VornaGlobal::GetInteger(nodeData, "TARGET_MON_TYPE"));
  m_strItemTKey = VornaGlobal::GetString(nodeData, "ITEM_TKEY");
  m_dSeed = VornaGlobal::GetDouble(nodeData, "SEED");
  m_fPer = VornaGlobal::GetFloat(nodeData, "PER");
  m_fRandomPer = VornaGlobal::GetFloat(nodeData, "RANDOM_PER");
  m_nProbability = VornaGlobal::GetInteger(nodeData, "PROBABILITY");
  m_dSeedRebirthStoneUnrefined = VornaGlobal::GetDouble(nodeData, "SEED_REBIRTH_STONE_UNREFINED");
  m_dRebirthStoneUnrefinedPer = VornaGlobal::GetDouble(nodeData, "REBIRTH_STONE_UNREFINED_PER");
}

// Stage 1 gives the plain seed, because the exponent is the stage minus one. Seed 100 with
// GOLD_PER 0.5 gives 225 at stage 3; a random range of 0.25 then spreads that from 169 to 282
// after rounding up.
double RewardPackageTemplate::GetMonsterGold(int32_t nCurrentStage) const {
  // The gold curve's base is formed in double, unlike the item curve's.
  double dGold = m_dSeedGold * std::pow(1.0 + static_cast<double>(m_fGoldPer), nCurrentStage - 1);
  // Without a range no random number is drawn, so the result is the same on every call.
  if (m_fGoldRandomRagePer != 0) {
    const float fSpread = VornaGlobal::FloatRandom(-m_fGoldRandomRagePer, m_fGoldRandomRagePer);
    dGold = dGold + dGold * static_cast<double>(fSpread);
  }
  return std::ceil(dGold);
}

// The base is summed in single precision before it is widened. Forming it in double would shift
// the low digits, and the rounding up in the callers can turn such a shift into a whole item.
double RewardPackageTemplate::_BaseItemCount(int32_t nCurrentStage) const {
  const float fBase = 1.0f + m_fPer;
  return m_dSeed * std::pow(static_cast<double>(fBase), nCurrentStage - 1);
}

double RewardPackageTemplate::GetItemCount(int32_t nCurrentStage) const {
  double dCount = _BaseItemCount(nCurrentStage);
  if (m_fRandomPer != 0) {
    const float fSpread = VornaGlobal::FloatRandom(-m_fRandomPer, m_fRandomPer);
    dCount = dCount + dCount * static_cast<double>(fSpread);
  }
  return std::ceil(dCount);
}

// This and GetStaticMaxItemCount put the two ends of the random range in place of the roll, so
// they bracket GetItemCount without drawing. Seed 10, PER 0.5 and RANDOM_PER 0.5 at stage 3 give a
// base of 22.5 and the bounds 12 and 34.
double RewardPackageTemplate::GetStaticMinItemCount(int32_t nCurrentStage) const {
  double dCount = _BaseItemCount(nCurrentStage);
  if (m_fRandomPer != 0) dCount = dCount - dCount * static_cast<double>(m_fRandomPer);
  return std::ceil(dCount);
}

double RewardPackageTemplate::GetStaticMaxItemCount(int32_t nCurrentStage) const {
  double dCount = _BaseItemCount(nCurrentStage);
  if (m_fRandomPer != 0) dCount = dCount + dCount * static_cast<double>(m_fRandomPer);
  return std::ceil(dCount);
}

// Level 1 gives the seed. There is no random spread, so equal levels give equal rewards.
double RewardPackageTemplate::GetMimicReward(int32_t nCurrentLevel) const {
  return std::ceil(m_dSeedRebirthStoneUnrefined * std::pow(1.0 + m_dRebirthStoneUnrefinedPer, nCurrentLevel - 1));
}

// ---- stItemPackageInstance ----

json::NodePtr stItemPackageInstance::ToDictionary(double addCount) const {
  // COUNT has two meanings. With a positive addCount it holds how many times this instance's count
  // fits into it, so 30 against a count of 10 writes 3; otherwise it holds the count itself.
  json::NodePtr dicObject = json::Node::MakeObject();
  dicObject->Set("TYPE", json::Node::MakeInt(static_cast<int64_t>(ITEM_PACKAGE_TYPE)));
  dicObject->Set("TEMPLATE", json::Node::MakeString(m_DataKey));
  // A result without a count has no multiple; dividing would write an infinite count.
  const double dCount = (addCount > 0 && m_Count != 0) ? addCount / m_Count : m_Count;
  dicObject->Set("COUNT", json::Node::MakeDouble(dCount));
  return dicObject;
}

// Reads back the keys ToDictionary writes. COUNT is taken as it stands, so a dictionary written
// with an addCount yields the multiple as m_Count, not the original count.
stItemPackageInstance stItemPackageInstance::Parse(const json::NodePtr& dicObject) {
  stItemPackageInstance instance;
  instance.ITEM_PACKAGE_TYPE = static_cast<eItemPackageType>(VornaGlobal::GetInteger(dicObject, "TYPE"));
  instance.m_DataKey = VornaGlobal::GetString(dicObject, "TEMPLATE");
  instance.m_Count = VornaGlobal::GetDouble(dicObject, "COUNT");
  return instance;
}

// ---- stItemPackageInfo ----

void stItemPackageInfo::Parse(int32_t nIndex, const json::NodePtr& nodeData) {
  INDEX = nIndex;
  PACKAGE_TYPE = static_cast<eItemPackageType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  DATA_KEY = VornaGlobal::GetString(nodeData, "DATA_ID");
  RATE = VornaGlobal::GetFloat(nodeData, "RATE");
  CHAR_TKEY = VornaGlobal::GetString(nodeData, "CHAR_TKEY");
  GROUP_ID = VornaGlobal::GetInteger(nodeData, "GROUP_ID");
  MIN_COUNT = VornaGlobal::GetDouble(nodeData, "MIN");
  MAX_COUNT = VornaGlobal::GetDouble(nodeData, "MAX");
  ACCOUNT_ADD = VornaGlobal::GetDouble(nodeData, "ACCOUNT_ADD");
  UNIT = VornaGlobal::GetInteger(nodeData, "UNIT");
}

// Growth is 0 at level 1 and scales with the ratio of maximum to minimum, which keeps the
// displayed range in proportion. MIN 10, MAX 20 and ACCOUNT_ADD 2 at level 6 add 20 / 10 * 2 * 5 =
// 20, so GetCalcMax gives 40 while GetCalcMin gives 20.
double stItemPackageInfo::_Growth(int32_t nAccountLevel) const {
  const double dLevels = static_cast<double>(nAccountLevel - 1);
  // Without a minimum the ratio is undefined; such an entry grows like its shown minimum.
  if (MIN_COUNT == 0) return ACCOUNT_ADD * dLevels;
  return (MAX_COUNT / MIN_COUNT) * ACCOUNT_ADD * dLevels;
}

// Despite its name this rolls the actual amount: a random value between minimum and maximum plus
// the level growth, so two calls can differ. GetCalcMin and GetCalcMax draw nothing.
double stItemPackageInfo::GetMaxCount(int32_t nAccountLevel) const {
  return RoundHalfEven(VornaGlobal::DoubleRandom(MIN_COUNT, MAX_COUNT) + _Growth(nAccountLevel));
}

double stItemPackageInfo::GetCalcMin(int32_t nAccountLevel) const {
  return RoundHalfEven(MIN_COUNT + ACCOUNT_ADD * static_cast<double>(nAccountLevel - 1));
}

double stItemPackageInfo::GetCalcMax(int32_t nAccountLevel) const {
  return RoundHalfEven(MAX_COUNT + _Growth(nAccountLevel));
}

// False means the entry is a losing one, which is a normal draw result. The instance is cleared
// first, so it then holds nothing from an earlier use.
bool stItemPackageInfo::MakeInstance(stItemPackageInstance& packageInstance, int32_t nAccountLevel) const {
  packageInstance = stItemPackageInstance{};
  if (PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_LOSING) return false;
  packageInstance.ITEM_PACKAGE_TYPE = PACKAGE_TYPE;
  packageInstance.m_DataKey = DATA_KEY;
  packageInstance.m_Count = GetMaxCount(nAccountLevel);
  return true;
}

// ---- ItemCharacterGroupPackageData ----

void ItemCharacterGroupPackageData::AddItemPackageInfo(const stItemPackageInfo* pInfo) {
  if (!pInfo) return;
  // Entries without a character share the list under NOT_KEY_NAME, because GetPackageRate and
  // GetPackageList turn an empty key away.
  const std::string& strKey = pInfo->CHAR_TKEY.empty() ? NOT_KEY_NAME : pInfo->CHAR_TKEY;
  ItemPackageInfoList* pList = m_dicPackageInfo.Find(strKey);
  if (!pList) {
    // The list and the rate dictionary must always get a key together: the rate lookup below is
    // dereferenced without a check.
    m_dicPackageInfo.Add(strKey, {});
    m_dicPackageRate.Add(strKey, 0.0f);
    pList = m_dicPackageInfo.Find(strKey);
  }
  // Only the pointer is kept. The entry belongs to the template's m_listEntryStore and has to
  // outlive this group.
  pList->push_back(pInfo);
  *m_dicPackageRate.Find(strKey) += pInfo->RATE;
}

// A character without entries has rate 0 and, in GetPackageList, a null list; _CalcRate adds
// nothing for either.
float ItemCharacterGroupPackageData::GetPackageRate(std::string_view strCharTKey) const {
  if (strCharTKey.empty()) return 0;
  const float* pRate = m_dicPackageRate.Find(strCharTKey);
  return pRate ? *pRate : 0.0f;
}

const ItemPackageInfoList* ItemCharacterGroupPackageData::GetPackageList(std::string_view strCharTKey) const {
  if (strCharTKey.empty()) return nullptr;
  return m_dicPackageInfo.Find(strCharTKey);
}

// ---- ItemPackageTemplate ----

void ItemPackageTemplate::Load(const std::string& strKey, const json::NodePtr& arrData) {
  m_strKey = strKey;
  // Anything but an array leaves the template with its key and no entries, so its draws come back
  // empty.
  if (!arrData || !arrData->IsArray()) return;
  const auto& listElements = arrData->Elements();
  for (size_t i = 0; i < listElements.size(); ++i) {
    const json::NodePtr& nodeData = listElements[i];
    if (!nodeData || nodeData->IsNull()) continue;
    stItemPackageInfo info;
    // The index is the position in the table's array. Null and dropped entries use up their number
    // too, so the remaining indexes can have gaps.
    info.Parse(static_cast<int32_t>(i), nodeData);

    IntOrderedDictionary<std::unique_ptr<ItemCharacterGroupPackageData>>* pGroups = nullptr;
    // The group id decides the kind of entry. An id that fits neither group kind is accepted only
    // when it is 0, which marks a normal entry.
    if (info.IsOnlyOneGroup()) {
      pGroups = &m_dicOnlyOnePackage;
    } else if (info.IsSameCheckGroup()) {
      pGroups = &m_dicSameCheckPackage;
    } else if (info.GROUP_ID != 0) {
      LogTableError(VornaString::ITEM_PACKAGE_TEMPLATE, strKey,
                    "entry " + std::to_string(i) + " has group " + std::to_string(info.GROUP_ID) +
                        ", which is no group kind; dropped");
      continue;
    }

    // The lists and groups below hold this address, so the store must be a container that leaves
    // earlier entries in place as it grows. The local entry has been moved from and must not be
    // read after this.
    const stItemPackageInfo* pInfo = &m_listEntryStore.emplace_back(std::move(info));
    if (pGroups) {
      std::unique_ptr<ItemCharacterGroupPackageData>& pGroup = pGroups->GetOrAdd(pInfo->GROUP_ID);
      if (!pGroup) pGroup = std::make_unique<ItemCharacterGroupPackageData>(pInfo->GROUP_ID);
      pGroup->AddItemPackageInfo(pInfo);
    } else {
      m_listNormalPackage.push_back(pInfo);
    }
    m_listTotalPackageInfo.push_back(pInfo);
    m_dicTotalPackageInfo[pInfo->INDEX] = pInfo;
  }
}

// Gives each group one weight: the rates of the listed characters plus the rate of entries tied to
// no character. A group with 30 for a listed character, 20 for an unlisted one and 10 for none
// weighs 40. Without a character list only the last part counts.
void ItemPackageTemplate::_CalcRate(const std::vector<std::string>* listHaveCharacter, TempRate& dicRate,
                                    TempData& dicData, float& fTotalRate) const {
  dicRate.Clear();
  dicData.Clear();
  fTotalRate = 0;
  auto addShare = [&](int32_t nGroupID, float fRate, const ItemPackageInfoList* pList) {
    // Rates and candidates are added in the same step, so a group in dicRate also has its
    // candidates in dicData, and fTotalRate stays the sum of the weights.
    if (fRate <= 0 || !pList) return;
    ItemPackageInfoList& listCandidates = dicData.GetOrAdd(nGroupID);
    listCandidates.insert(listCandidates.end(), pList->begin(), pList->end());
    dicRate.GetOrAdd(nGroupID) += fRate;
    fTotalRate += fRate;
  };
  for (const auto* pGroups : {&m_dicOnlyOnePackage, &m_dicSameCheckPackage}) {
    for (const auto& [nGroupID, pGroup] : *pGroups) {
      if (listHaveCharacter) {
        for (const std::string& strCharKey : *listHaveCharacter) {
          addShare(nGroupID, pGroup->GetPackageRate(strCharKey), pGroup->GetPackageList(strCharKey));
        }
      }
      addShare(nGroupID, pGroup->GetNotKeyPackageRate(), pGroup->GetNotKeyPackageList());
    }
  }
}

namespace {

// Compares addresses, so two table entries with the same contents still count as different ones.
bool Contains(const ItemPackageInfoList& listPackage, const stItemPackageInfo* pInfo) {
  for (const stItemPackageInfo* pTaken : listPackage) {
    if (pTaken == pInfo) return true;
  }
  return false;
}

}  // namespace

// Picks one entry of an already chosen group by running sum and appends it to the list. The first
// entry can speak for all, since the candidates share one group id and thus one kind. Null means
// that nothing was left to pick.
const stItemPackageInfo* ItemPackageTemplate::_AddPackageData(ItemPackageInfoList& listPackage,
                                                              const ItemPackageInfoList& listSrc, float fRate) {
  const bool bSkipTaken = !listSrc.empty() && listSrc.front()->IsSameCheckGroup();
  if (bSkipTaken) {
    // The group's full weight no longer fits once entries are taken, so the weight is summed again
    // over the rest. With rates 10, 20 and 30 and the 20 taken, the roll runs to 40, and a roll of
    // 15 lands on the 30.
    fRate = 0;
    for (const stItemPackageInfo* pInfo : listSrc) {
      if (!Contains(listPackage, pInfo)) fRate += pInfo->RATE;
    }
  }
  const float fRandom = VornaGlobal::FloatRandom(0, fRate);
  float fSum = 0;
  for (const stItemPackageInfo* pInfo : listSrc) {
    if (bSkipTaken && Contains(listPackage, pInfo)) continue;
    fSum += pInfo->RATE;
    if (fSum >= fRandom) {
      listPackage.push_back(pInfo);
      return pInfo;
    }
  }
  return nullptr;
}

ItemPackageInfoList ItemPackageTemplate::GetPackage(int32_t nCount, int32_t nLoopCount,
                                                    const std::vector<std::string>* listHaveCharacter) {
  ItemPackageInfoList listResult;
  if (nLoopCount <= 0) return listResult;
  // Each pass starts with an empty list and fresh weights, so the no-repeat rule holds within a
  // pass, while a later pass can give the same entry again.
  for (int32_t nLoop = 0; nLoop < nLoopCount; ++nLoop) {
    ItemPackageInfoList listPass;
    // Normal entries come first, in table order and without a roll; their RATE plays no part here.
    // With nCount 3 and two normal entries, one draw is left for the groups. An nCount of 0 or
    // less gives nothing.
    for (const stItemPackageInfo* pInfo : m_listNormalPackage) {
      if (static_cast<int32_t>(listPass.size()) >= nCount) break;
      listPass.push_back(pInfo);
    }
    const int32_t nDraws = nCount - static_cast<int32_t>(listPass.size());

    float fTotalRate = 0;
    // The draws below remove groups from the scratch dictionaries, so these have to be rebuilt
    // before the next pass.
    _CalcRate(listHaveCharacter, m_dicTempRate, m_dicTempData, fTotalRate);

    for (int32_t nDraw = 0; nDraw < nDraws; ++nDraw) {
      // The group is drawn first and the entry within it second. With weights 50 and 30 the roll
      // runs to 80; a roll of 60 passes the first group's 50 and lands in the second.
      const float fRandom = VornaGlobal::FloatRandom(0, fTotalRate);
      float fSum = 0;
      int32_t nChosen = 0;
      float fChosenRate = 0;
      bool bChosen = false;
      for (const auto& [nGroupID, fRate] : m_dicTempRate) {
        fSum += fRate;
        if (fSum >= fRandom) {
          nChosen = nGroupID;
          fChosenRate = fRate;
          bChosen = true;
          break;
        }
      }
      // Once no group is left the draw gives nothing, so a pass can end with fewer than nCount
      // entries.
      if (!bChosen) continue;

      const ItemPackageInfoList* pCandidates = m_dicTempData.Find(nChosen);
      const stItemPackageInfo* pPicked = pCandidates ? _AddPackageData(listPass, *pCandidates, fChosenRate) : nullptr;
      // A no-repeat group that still gave an entry stays in the running with its full weight.
      if (pPicked && pPicked->IsSameCheckGroup()) continue;
      // An only-one group leaves after its entry, and a no-repeat group leaves when it has nothing
      // more to give, which still uses up that draw. The total must shrink with the dictionaries,
      // or later rolls would fall beyond the last group.
      fTotalRate -= fChosenRate;
      m_dicTempRate.Remove(nChosen);
      m_dicTempData.Remove(nChosen);
    }
    listResult.insert(listResult.end(), listPass.begin(), listPass.end());
  }
  return listResult;
}

std::vector<stItemPackageInstance> ItemPackageTemplate::_MakeInstances(const ItemPackageInfoList& listPackage,
                                                                       int32_t nAccountLevel,
                                                                       stRoulettePackageInfo* pRoulette) const {
  std::vector<stItemPackageInstance> listInstance;
  for (size_t i = 0; i < listPackage.size(); ++i) {
    stItemPackageInstance instance;
    // Losing entries are dropped here, after they have used up a draw. If the very first entry is
    // a losing one, the roulette's first-item fields keep their defaults.
    if (!listPackage[i]->MakeInstance(instance, nAccountLevel)) continue;
    if (i == 0 && pRoulette) {
      // Taken before merging, so this is the first entry's own amount: with 5 and later 3 of the
      // same key, FIRST_ITEM_COUNT is 5 while the list shows 8.
      pRoulette->FIRST_ITEM_TKEY = instance.m_DataKey;
      pRoulette->FIRST_ITEM_COUNT = instance.m_Count;
    }
    stItemPackageInstance* pSame = nullptr;
    for (stItemPackageInstance& existing : listInstance) {
      if (existing.m_DataKey == instance.m_DataKey) {
        pSame = &existing;
        break;
      }
    }
    // Equal keys become one instance at the place of the earlier one, so the list can be shorter
    // than the number of entries drawn.
    if (pSame) {
      pSame->m_Count += instance.m_Count;
    } else {
      listInstance.push_back(std::move(instance));
    }
  }
  return listInstance;
}

std::vector<stItemPackageInstance> ItemPackageTemplate::GetPackageInstance(
    int32_t nCount, int32_t nAccountLevel, const std::vector<std::string>* listHaveCharacter, int32_t nLoopCount) {
  return _MakeInstances(GetPackage(nCount, nLoopCount, listHaveCharacter), nAccountLevel, nullptr);
}

// Draws just as GetPackageInstance does, but also records which item came first, which the merged
// list alone cannot tell with its amount.
stRoulettePackageInfo ItemPackageTemplate::GetRoulettePackageInstance(int32_t nCount, int32_t nAccountLevel,
                                                                      const std::vector<std::string>* listHaveCharacter,
                                                                      int32_t nLoopCount) {
  stRoulettePackageInfo roulette;
  roulette.LIST_PACKAGE_INSTANCE =
      _MakeInstances(GetPackage(nCount, nLoopCount, listHaveCharacter), nAccountLevel, &roulette);
  return roulette;
}

// ---- RewardPackageManager ----

void RewardPackageManager::InitData() {
  LoadDataFile(VornaString::REWARD_PACKAGE, DataFileLoaderFunc::Bind(this, &RewardPackageManager::_LoadRewardPackage));
  LoadDataFile(VornaString::ITEM_PACKAGE_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &RewardPackageManager::_LoadItemPackageTemplate));
}

// Null stands for an empty or unknown key, and callers have to check for it. The template stays
// owned by the manager.
const RewardPackageTemplate* RewardPackageManager::GetPackageTemplate(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* pTemplate = m_dicRewardPackageTemplate.Find(strKey);
  return pTemplate ? pTemplate->get() : nullptr;
}

// Returns a changeable template even from a const manager, because drawing writes to the
// template's scratch members.
ItemPackageTemplate* RewardPackageManager::GetItemPackageTemplate(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* pTemplate = m_dicItemPackageTemplate.Find(strKey);
  return pTemplate ? pTemplate->get() : nullptr;
}

void RewardPackageManager::_LoadRewardPackage(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::REWARD_PACKAGE);
  if (!root) return;
  // The sheets share one key space, so a key that appears in two sheets counts as filed twice.
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsObject()) continue;
    for (const auto& [strKey, record] : sheet->Members()) {
      // Records read before the repeated key stay available; the return also skips the sheets that
      // follow.
      if (m_dicRewardPackageTemplate.Contains(strKey)) {
        LogTableError(VornaString::REWARD_PACKAGE, strKey, "key filed twice; the rest of the table is not read");
        return;
      }
      m_dicRewardPackageTemplate.Add(strKey, std::make_unique<RewardPackageTemplate>(strKey, record));
    }
  }
}

void RewardPackageManager::_LoadItemPackageTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::ITEM_PACKAGE_TEMPLATE);
  if (!root) return;
  for (const auto& [strKey, arrData] : root->Members()) {
    // Entries that are not arrays are passed over without ending the load. An empty key is skipped
    // as well, since GetItemPackageTemplate could not find it.
    if (!arrData || !arrData->IsArray() || strKey.empty()) continue;
    if (!_AddItemPackageTemplate(strKey, arrData)) {
      LogTableError(VornaString::ITEM_PACKAGE_TEMPLATE, strKey, "key filed twice; the rest of the table is not read");
      return;
    }
  }
}

bool RewardPackageManager::_AddItemPackageTemplate(const std::string& strKey, const json::NodePtr& arrData) {
  // Checked before the template is built, so a repeated key costs no parsing and the first
  // template stays. The false tells the loader to stop.
  if (m_dicItemPackageTemplate.Contains(strKey)) return false;
  auto pTemplate = std::make_unique<ItemPackageTemplate>();
  pTemplate->Load(strKey, arrData);
  return m_dicItemPackageTemplate.Add(strKey, std::move(pTemplate));
}
