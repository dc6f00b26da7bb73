/*
 * Groups the rows of a find table into rules, then answers which stages find a tomb and which find
 * group they give. Loading comes first: LoadData fills a template's rule list, and the manager's
 * queries look that template up by key. Two kinds of query read the list differently. One picks a
 * single rule by the highest cleared stage and tests or draws from it, while
 * GetFindRandomTombTemplateKey ignores that limit and scans the rules in file order. The random
 * source is one static function shared by the draws and replaceable through SetRandom.
 */
#include "tombs/FindTombTemplateManager.h"

#include <random>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

// Keeps TOTAL_RATE equal to the sum of the listed rates, so groups should be added only through
// here. A repeated group keeps its first rate.
bool FindTombDetailData::AddSearchGroup(int32_t nGroup, int32_t nRate) {
  for (const auto& [nKnown, nKnownRate] : DIC_SEARCH_GROUP) {
    if (nKnown == nGroup) return false;
  }
  DIC_SEARCH_GROUP.emplace_back(nGroup, nRate);
  TOTAL_RATE += nRate;
  return true;
}

void FindTombTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  m_strkey = strKey;
  // A missing or JSON null node quietly leaves the template without new rules; only another
  // non-array value is logged.
  if (!nodeData || !nodeData->IsArray()) {
    if (nodeData && !nodeData->IsNull()) LogTableError(VornaString::TOMB_FIND_TEMPLATE, strKey, "not an array of rows");
    return;
  }
  for (const json::NodePtr& row : nodeData->Elements()) {
    if (!row || !row->IsObject()) continue;
    const int32_t nMultiple = VornaGlobal::GetInteger(row, "MULTIPLE");
    const int32_t nMaxClearStage = VornaGlobal::GetInteger(row, "MAX_CLEAR_STAGE");
    // Rows sharing both MULTIPLE and MAX_CLEAR_STAGE merge into one rule: (5, 0, group 1, rate 30)
    // and (5, 0, group 2, rate 70) become one rule with two groups and a total of 100.
    FindTombDetailData* pDetail = _GetFindTombDetailData(nMultiple, nMaxClearStage);
    if (!pDetail) {
      auto pNew = std::make_shared<FindTombDetailData>();
      pNew->MULTIPLE = nMultiple;
      pNew->MAX_CLEAR_STAGE = nMaxClearStage;
      // Taken before the move below empties pNew; the list then keeps the object alive.
      pDetail = pNew.get();
      _AddFindTombDetailData(std::move(pNew));
    }
    if (!pDetail->AddSearchGroup(VornaGlobal::GetInteger(row, "SEARCH_GROUP"), VornaGlobal::GetInteger(row, "RATE"))) {
      LogTableError(VornaString::TOMB_FIND_TEMPLATE, strKey, "a search group is listed twice in one rule; skipped");
    }
  }
}

FindTombDetailData* FindTombTemplateData::_GetFindTombDetailData(int32_t nMultiple, int32_t nMaxClearStage) const {
  for (const auto& pDetail : m_listDetailData) {
    if (pDetail->MULTIPLE == nMultiple && pDetail->MAX_CLEAR_STAGE == nMaxClearStage) return pDetail.get();
  }
  return nullptr;
}

bool FindTombTemplateData::_AddFindTombDetailData(std::shared_ptr<FindTombDetailData> pDetailData) {
  if (!pDetailData) return false;
  for (const auto& pDetail : m_listDetailData) {
    // Compares object identity, not contents. Uniqueness of the MULTIPLE and MAX_CLEAR_STAGE pair
    // comes from the lookup in LoadData.
    if (pDetail == pDetailData) return false;
  }
  m_listDetailData.push_back(std::move(pDetailData));
  return true;
}

std::vector<std::shared_ptr<FindTombDetailData>> FindTombTemplateData::GetFindTombDetailData(
    int32_t nClearStage) const {
  // Nothing sorts the list, so row order decides. With limits 0, 50, 100 in that order, a cleared
  // stage of 100 fails the strict test against 100 and gets the 50 rule; a cleared stage of 0 gets
  // none.
  for (auto it = m_listDetailData.rbegin(); it != m_listDetailData.rend(); ++it) {
    if ((*it)->MAX_CLEAR_STAGE < nClearStage) return {*it};
  }
  return {};
}

namespace {

// -1 divides every stage; taken apart so the lowest stage number cannot overflow the remainder.
bool Divides(int32_t nMultiple, int32_t nStage) { return nMultiple == -1 || nStage % nMultiple == 0; }

FindTombTemplateManager::RandomNext SeededNext() {
  // Held by shared pointer so that copies of the returned function advance one engine instead of
  // replaying the same sequence.
  auto pEngine = std::make_shared<std::mt19937>(std::random_device{}());
  return [pEngine](int32_t nMin, int32_t nMax) {
    if (nMax <= nMin) return nMin;
    // The distribution includes both ends, hence nMax - 1 for a half-open range; the test above
    // keeps its bounds in order.
    return std::uniform_int_distribution<int32_t>(nMin, nMax - 1)(*pEngine);
  };
}

}  // namespace

FindTombTemplateManager::RandomNext FindTombTemplateManager::s_Random = SeededNext();

void FindTombTemplateManager::SetRandom(RandomNext fnNext) { s_Random = fnNext ? std::move(fnNext) : SeededNext(); }

void FindTombTemplateManager::InitData() {
  LoadDataFile(VornaString::TOMB_FIND_TEMPLATE,
               DataFileLoaderFunc::Bind(this, &FindTombTemplateManager::_LoadFindTombTemplate));
}

std::optional<FindTombTemplateManager::DetailList> FindTombTemplateManager::GetFindTombDetailData(
    std::string_view strKey, int32_t nMaxClearStage) const {
  const FindTombTemplateData* pTemplate = GetTemplateData(strKey);
  // An unknown key gives nullopt, whereas a known key with no fitting rule gives an empty list.
  if (!pTemplate) return std::nullopt;
  return pTemplate->GetFindTombDetailData(nMaxClearStage);
}

int32_t FindTombTemplateManager::GetFindRandomTombTemplateKey(std::string_view strFindKey, int32_t nAccountLevel,
                                                              int32_t nCurrentStage) const {
  (void)nAccountLevel;
  const FindTombTemplateData* pTemplate = GetTemplateData(strFindKey);
  if (!pTemplate) return 0;
  for (const auto& pDetail : pTemplate->LIST_DETAIL_DATA()) {
    // A MULTIPLE of 0 is passed over here, though the other queries take it as matching any stage.
    // Testing it first also keeps zero out of the remainder. For stage 15, rules with 0, 10 and 5
    // resolve to the third.
    if (pDetail->MULTIPLE == 0 || !Divides(pDetail->MULTIPLE, nCurrentStage)) continue;
    return pDetail->DIC_SEARCH_GROUP.empty() ? 0 : pDetail->DIC_SEARCH_GROUP.front().first;
  }
  return 0;
}

const FindTombDetailData* FindTombTemplateManager::_ChosenRule(std::string_view strKey, int32_t nMaxClearStage) const {
  const FindTombTemplateData* pTemplate = GetTemplateData(strKey);
  if (!pTemplate) return nullptr;
  const DetailList listRule = pTemplate->GetFindTombDetailData(nMaxClearStage);
  // The rule is owned by the template, which outlives the list.
  return listRule.empty() ? nullptr : listRule.front().get();
}

bool FindTombTemplateManager::IsCurrentStageFindTomb(std::string_view strKey, int32_t nMaxClearStage,
                                                     int32_t nCurrentStage) const {
  const FindTombDetailData* pRule = _ChosenRule(strKey, nMaxClearStage);
  // The zero test must stay ahead of Divides, which would otherwise take a remainder by zero.
  return pRule && (pRule->MULTIPLE == 0 || Divides(pRule->MULTIPLE, nCurrentStage));
}

int32_t FindTombTemplateManager::GetRandomGroup(std::string_view strKey, int32_t nMaxClearStage,
                                                int32_t nCurrentStage) const {
  const FindTombDetailData* pRule = _ChosenRule(strKey, nMaxClearStage);
  if (!pRule || (pRule->MULTIPLE != 0 && !Divides(pRule->MULTIPLE, nCurrentStage))) return 0;
  const int32_t nDraw = s_Random(0, pRule->TOTAL_RATE);
  // Table rates may sum past the 32-bit range.
  int64_t lSum = 0;
  for (const auto& [nGroup, nRate] : pRule->DIC_SEARCH_GROUP) {
    lSum += nRate;
    if (lSum >= nDraw) return nGroup;
  }
  return 0;
}
