#include "tombs/TombInstanceManager.h"

bool TombInstanceManager::AddInstanceData(std::unique_ptr<TombInstanceData> pTombData) {
  if (!pTombData) return false;
  const int64_t lUniqueID = pTombData->UNIQUE_ID();
  return m_dicTombInstanceData.Add(lUniqueID, std::move(pTombData));
}

bool TombInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (!m_dicTombInstanceData.Remove(lUniqueID)) return false;
  _AddDeleteData(lUniqueID);
  return true;
}

bool TombInstanceManager::ReadData(const std::string& strText) {
  auto pTombData = std::make_unique<TombInstanceData>();
  pTombData->Parse(strText);
  pTombData->FRESH_DATA(false);
  return AddInstanceData(std::move(pTombData));
}
