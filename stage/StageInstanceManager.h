#pragma once
// A player's stage progress records, by id and by episode, and the stored team the campaign
// fights with. Stage records are never deleted.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "data/UserData.h"
#include "stage/StageInstanceData.h"

class StageInstanceManager : public BaseInstanceManager, public ICampaignProgressRecords {
 public:
  // The campaign: episode 1, act 1.
  static constexpr int32_t NORMAL_EPISODE_ID = 1;
  static constexpr int32_t NORMAL_ACT_ID = 1;

  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::STAGE_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicStage.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::STAGE_DATA; }

  const InstanceDictionary<StageInstanceData>& DIC_STAGE() const { return m_dicStage; }
  // An eTeamInstanceType number; marks the manager.
  int32_t CAMPAIGN_TEAM_INSTANCE_TYPE() const { return m_CampaignTeamType; }
  void CAMPAIGN_TEAM_INSTANCE_TYPE(int32_t nTeamType) {
    m_CampaignTeamType = nTeamType;
    MODIFIER(true);
  }

  // The added record; null (logged, the earlier record kept) for null or an id already held.
  StageInstanceData* AddStageInstanceData(std::unique_ptr<StageInstanceData> pStageData);
  StageInstanceData* GetStageInstanceData(int64_t lUniqueID) const { return m_dicStage.Find(lUniqueID); }
  // The first record of the episode with that act.
  StageInstanceData* GetStageInstanceData(int32_t nEpisodeID, int32_t nActID) const;
  // Null for an episode without records.
  const std::vector<StageInstanceData*>* GetStageInstanceList(int32_t nEpisodeID) const;

  // A stored record: read, not owed to the store again, added.
  StageInstanceData* ReadData(const std::string& strJsonData);
  using BaseInstanceManager::ReadManager;
  bool ReadManager(const std::string& strJsonData);

  // {"CAMPAIGN_TEAM": number}
  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

  // ICampaignProgressRecords
  bool GetCampaignCurrentStage(int32_t& nCurrentStage) const override;

 private:
  InstanceDictionary<StageInstanceData> m_dicStage;
  std::map<int32_t, std::vector<StageInstanceData*>> m_dicEpisodeStage;
  int32_t m_CampaignTeamType = 0;
};
