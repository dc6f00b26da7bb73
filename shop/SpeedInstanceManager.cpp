#include "shop/SpeedInstanceManager.h"

#include <utility>

SpeedInstanceData* SpeedInstanceManager::AddInstanceData(std::unique_ptr<SpeedInstanceData> pSpeedData) {
  if (!pSpeedData) return nullptr;
  const int64_t lUniqueID = pSpeedData->UNIQUE_ID();
  SpeedInstanceData* pAdded = pSpeedData.get();
  return m_dicSpeedInstanceData.Add(lUniqueID, std::move(pSpeedData)) ? pAdded : nullptr;
}

SpeedInstanceData* SpeedInstanceManager::GetInstanceData(std::string_view strSpeedInfoKey) const {
  for (const auto& [lUniqueID, pSpeedData] : m_dicSpeedInstanceData) {
    if (pSpeedData->SPEED_INFO_TKEY() == strSpeedInfoKey) return pSpeedData.get();
  }
  return nullptr;
}

void SpeedInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  if (m_dicSpeedInstanceData.Remove(lUniqueID)) _AddDeleteData(lUniqueID);
}

SpeedInstanceData* SpeedInstanceManager::ReadData(const std::string& strJsonData) {
  auto pSpeedData = std::make_unique<SpeedInstanceData>();
  pSpeedData->Parse(strJsonData);
  pSpeedData->FRESH_DATA(false);
  return AddInstanceData(std::move(pSpeedData));
}
