#include "growth/TeamInstanceManager.h"

std::unique_ptr<TeamInstanceData> TeamInstanceManager::CreateInstanceData(eTeamInstanceType eType) {
  auto pTeamData = std::make_unique<TeamInstanceData>();
  pTeamData->TEAM_INSTANCE_TYPE(eType);
  return pTeamData;
}

bool TeamInstanceManager::AddInstanceData(std::unique_ptr<TeamInstanceData> pTeamData) {
  if (!pTeamData) return false;
  const int64_t lUniqueID = pTeamData->UNIQUE_ID();
  return m_dicTeamInstanceData.Add(lUniqueID, std::move(pTeamData));
}

TeamInstanceData* TeamInstanceManager::GetInstanceData(eTeamInstanceType eType) const {
  for (const auto& [lUniqueID, pTeamData] : m_dicTeamInstanceData) {
    if (pTeamData->TEAM_INSTANCE_TYPE() == eType) return pTeamData.get();
  }
  return nullptr;
}

bool TeamInstanceManager::ReadData(const std::string& strText) {
  auto pTeamData = std::make_unique<TeamInstanceData>();
  pTeamData->Parse(strText);
  pTeamData->FRESH_DATA(false);
  return AddInstanceData(std::move(pTeamData));
}
