#pragma once
// The feature records and tables the local game server's grants reach: duplicates of owned
// artifacts and costumes, the automatic level-up, the speed banks and triple-speed passes, and
// the tombs with the campaign's tomb find.

#include <cstdint>
#include <string>

#include "server/GrantLinks.h"

class GameGrantContent final : public IGrantContent {
 public:
  bool GetDuplicateReward(eItemType eKind, const std::string& strItemKey, std::string& strRewardKey,
                          double& dRewardCount) const override;

  bool GetLevelUpAutoEnd(PacketChangeSet& changes, int64_t& lEndTicks) override;
  void SetLevelUpAutoEnd(PacketChangeSet& changes, int64_t lEndTicks) override;

  void EnsureSpeedRecord(PacketChangeSet& changes, const std::string& strSpeedKey) override;
  void AddSpeedTicks(PacketChangeSet& changes, const std::string& strSpeedKey, int64_t lTicks) override;
  bool FindTripleSpeedPass(const BaseDataBase& user, const stSpeedInfo& speedInfo, int64_t& lStartTicks,
                           int32_t& nDays) const override;
  void SetTripleSpeedPassStart(PacketChangeSet& changes, const stSpeedInfo& speedInfo, int64_t lStartTicks) override;

  bool GetTombRankGroup(const std::string& strTombKey, int32_t& nRankGroup) const override;
  bool AddTomb(PacketChangeSet& changes, const std::string& strTombKey, int32_t nAccountLevel) override;
  int32_t GetTombRestCount(const BaseDataBase& user) const override;
  int32_t GetCampaignFindTombGroup(int32_t nAccountLevel) const override;
  int32_t GetStageFindTombGroup(const std::string& strFindKey, int32_t nAccountLevel, int32_t nStage) const override;
  std::string DrawTombOfGroup(int32_t nAccountLevel, int32_t nGroup) const override;
  const StageTemplateData* GetCampaignStage() const override;
  bool MakeWraithTowerRecord(PacketChangeSet& changes, int32_t nEpisode, int32_t nFloor) override;
  std::string GetWraithTowerRewardKey(const StageTemplateData& stageTemplate, int32_t nFloor) const override;
};

// Registers the game's feature records as the grants' content.
void RegisterGameGrantContent();
