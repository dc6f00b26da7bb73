#include "stage/StageInstanceManager.h"

#include "core/VornaGlobal.h"
#include "platform/engine/Log.h"

StageInstanceData* StageInstanceManager::AddStageInstanceData(std::unique_ptr<StageInstanceData> pStageData) {
  if (!pStageData) return nullptr;
  const int64_t lUniqueID = pStageData->UNIQUE_ID();
  StageInstanceData* pAdded = pStageData.get();
  if (!m_dicStage.Add(lUniqueID, std::move(pStageData))) {
    engine::Log("Stage record " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  m_dicEpisodeStage[pAdded->EPISODE_ID()].push_back(pAdded);
  return pAdded;
}

StageInstanceData* StageInstanceManager::GetStageInstanceData(int32_t nEpisodeID, int32_t nActID) const {
  const auto it = m_dicEpisodeStage.find(nEpisodeID);
  if (it == m_dicEpisodeStage.end()) return nullptr;
  for (StageInstanceData* pStageData : it->second) {
    if (pStageData->ACT_ID() == nActID) return pStageData;
  }
  return nullptr;
}

const std::vector<StageInstanceData*>* StageInstanceManager::GetStageInstanceList(int32_t nEpisodeID) const {
  const auto it = m_dicEpisodeStage.find(nEpisodeID);
  return it == m_dicEpisodeStage.end() ? nullptr : &it->second;
}

StageInstanceData* StageInstanceManager::ReadData(const std::string& strJsonData) {
  auto pStageData = std::make_unique<StageInstanceData>();
  pStageData->Parse(strJsonData);
  pStageData->FRESH_DATA(false);
  return AddStageInstanceData(std::move(pStageData));
}

bool StageInstanceManager::ReadManager(const std::string& strJsonData) { return Parse(strJsonData); }

json::NodePtr StageInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("CAMPAIGN_TEAM", json::Node::MakeInt(m_CampaignTeamType));
  return node;
}

bool StageInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData) return false;
  CAMPAIGN_TEAM_INSTANCE_TYPE(VornaGlobal::GetInteger(nodeData, "CAMPAIGN_TEAM"));
  return true;
}

bool StageInstanceManager::GetCampaignCurrentStage(int32_t& nCurrentStage) const {
  const StageInstanceData* pStageData = GetStageInstanceData(NORMAL_EPISODE_ID, NORMAL_ACT_ID);
  if (!pStageData) return false;
  nCurrentStage = pStageData->CURRENT_STAGE();
  return true;
}
