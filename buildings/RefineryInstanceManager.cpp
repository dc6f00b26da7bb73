/*
 * Holds refinery lines in a dictionary keyed by unique id and builds them from stored JSON, a file
 * row or a server answer. AddAnswerRecord and both ReadData forms end in AddInstanceData, which
 * takes ownership and turns down an id already held. Callers get raw pointers, good only as long
 * as the line stays in the dictionary. Lookup by line key has no index of its own and scans the
 * lines in turn.
 */
#include "buildings/RefineryInstanceManager.h"

#include <utility>

#include "data/RecordFields.h"

BaseInstanceData* RefineryInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  if (!value || !value->IsObject()) return nullptr;
  auto pData = CreateInstanceData(lUniqueID);
  (void)pData->ParseFromServer(value);
  // Has to run between the parse and the add: AddInstanceData files the line under whatever
  // UNIQUE_ID() returns at that moment.
  KeepAnswerID(*pData, lUniqueID);
  return AddInstanceData(std::move(pData));
}

void RefineryInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  if (auto* pLine = dynamic_cast<RefineryInstanceData*>(&data)) (void)pLine->ParseFromServer(value);
}

std::unique_ptr<RefineryInstanceData> RefineryInstanceManager::CreateInstanceData() {
  auto pData = std::make_unique<RefineryInstanceData>();
  pData->InitComponentData();
  return pData;
}

std::unique_ptr<RefineryInstanceData> RefineryInstanceManager::CreateInstanceData(int64_t lUniqueID) {
  auto pData = std::make_unique<RefineryInstanceData>(lUniqueID);
  pData->InitComponentData();
  return pData;
}

RefineryInstanceData* RefineryInstanceManager::AddInstanceData(std::unique_ptr<RefineryInstanceData> pData) {
  if (!pData) return nullptr;
  // The id and the raw pointer are both taken before the move empties pData. When Add refuses the
  // id, the new line is not kept, so the answer is null and not a pointer to it.
  const int64_t lUniqueID = pData->UNIQUE_ID();
  RefineryInstanceData* pAdded = pData.get();
  return m_dicRefineryInstanceData.Add(lUniqueID, std::move(pData)) ? pAdded : nullptr;
}

RefineryInstanceData* RefineryInstanceManager::GetInstanceData(std::string_view strRefineryKey) const {
  for (const auto& [lUniqueID, pData] : m_dicRefineryInstanceData) {
    if (pData->REFINERY_TEMPLATE_KEY() == strRefineryKey) return pData.get();
  }
  return nullptr;
}

void RefineryInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicRefineryInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

RefineryInstanceData* RefineryInstanceManager::ReadData(const std::string& strJsonData) {
  auto pData = CreateInstanceData();
  // On a failed parse the half-read line is freed with pData, before anything reaches the
  // dictionary.
  if (!pData->Parse(strJsonData)) return nullptr;
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

RefineryInstanceData* RefineryInstanceManager::ReadData(int64_t lUniqueID, std::string strRefineryKey,
                                                        std::string strRefineKey, int32_t nLevel, eBoostMode eMode,
                                                        int64_t lRunTime, double dRunCount, std::string strMaterialKey,
                                                        double dMaterialCount) {
  auto pData = CreateInstanceData(lUniqueID);
  pData->REFINERY_TEMPLATE_KEY(std::move(strRefineryKey));
  pData->REFINE_TEMPLATE_KEY(std::move(strRefineKey));
  pData->LEVEL(nLevel);
  pData->BOOST_MODE(eMode);
  pData->RUN_TIME(lRunTime);
  pData->RUN_COUNT(dRunCount);
  pData->MATERIAL_ITEM_TKEY(std::move(strMaterialKey));
  pData->MATERIAL_ITEM_COUNT(dMaterialCount);
  pData->FRESH_DATA(false);
  return AddInstanceData(std::move(pData));
}

bool RefineryInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  // This record only gathers the columns; ReadData builds the line that is kept from its values. A
  // row whose id is already held gives false just as an unreadable row does, because
  // AddInstanceData then returns null.
  RefineryInstanceData data(0);
  if (!RefineryInstanceData::FIELDS().ReadRow(data, listRow, 1)) return false;
  return ReadData(data.UNIQUE_ID(), data.REFINERY_TEMPLATE_KEY(), data.REFINE_TEMPLATE_KEY(), data.LEVEL(),
                  data.BOOST_MODE(), data.RUN_TIME(), data.RUN_COUNT(), data.MATERIAL_ITEM_TKEY(),
                  data.MATERIAL_ITEM_COUNT()) != nullptr;
}
