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

class StageTemplateData;

class StageInstanceManager : public BaseInstanceManager, public ICampaignProgressRecords, public ICampaignTeamChoice {
 public:
  // The campaign: episode 1, act 1.
  static constexpr int32_t NORMAL_EPISODE_ID = 1;
  static constexpr int32_t NORMAL_ACT_ID = 1;

  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::STAGE_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicStage.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::STAGE_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;

  const InstanceDictionary<StageInstanceData>& DIC_STAGE() const { return m_dicStage; }
  // An eTeamInstanceType number; marks the manager.
  int32_t CAMPAIGN_TEAM_INSTANCE_TYPE() const { return m_CampaignTeamType; }
  void CAMPAIGN_TEAM_INSTANCE_TYPE(int32_t nTeamType) {
    m_CampaignTeamType = nTeamType;
    MODIFIER(true);
  }

  // The added record; null (logged, the earlier record kept) for null or an id already held.
  StageInstanceData* AddStageInstanceData(std::unique_ptr<StageInstanceData> pStageData);
  // A new record of the act at its first stage; null (logged) when the tables do not know the act.
  StageInstanceData* AddStageInstanceData(int32_t nEpisodeID, int32_t nActID);
  StageInstanceData* GetStageInstanceData(int64_t lUniqueID) const { return m_dicStage.Find(lUniqueID); }
  // The first record of the episode with that act.
  StageInstanceData* GetStageInstanceData(int32_t nEpisodeID, int32_t nActID) const;
  // By the template's episode and act; null for a null template.
  StageInstanceData* GetStageInstanceData(const StageTemplateData* pTemplate) const;
  // Null for an episode without records.
  const std::vector<StageInstanceData*>* GetStageInstanceList(int32_t nEpisodeID) const;

  // A stored record: read, not owed to the store again, added.
  StageInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // A local-file row rebuilt from its columns.
  StageInstanceData* ReadData(int64_t lUniqueID, int32_t nEpisodeID, int32_t nActID, int32_t nStage,
                              int32_t nClearCount, int64_t lStartTicks, const std::string& strComponentData);
  bool ReadManager(const std::string& strJsonData);
  // Column 1 of the local-file row is the campaign team.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // The local file store's manager row (user id, campaign team), values bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

  // {"CAMPAIGN_TEAM": number}
  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

  // ICampaignProgressRecords
  bool GetCampaignCurrentStage(int32_t& nCurrentStage) const override;
  // ICampaignTeamChoice
  int32_t GetCampaignTeamInstanceType() const override { return CAMPAIGN_TEAM_INSTANCE_TYPE(); }
  void SetCampaignTeamInstanceType(int32_t nTeamType) override { CAMPAIGN_TEAM_INSTANCE_TYPE(nTeamType); }

 private:
  InstanceDictionary<StageInstanceData> m_dicStage;
  std::map<int32_t, std::vector<StageInstanceData*>> m_dicEpisodeStage;
  int32_t m_CampaignTeamType = 0;
};
