#pragma once
// What the local game server's login, periodic pass and offline progress reach of the features:
// the starting teams, first altar and first refinery line, the special attendance calendar, the
// shop's renewal compensation and period resets, the secret shop's rebuilds, the daily passes' daily
// rewards, expired mail, the mission sets' rebuilds and top-ups, the daily dungeons' reset, the live
// events, the offline campaign with the warp hero's bonus, the stages it skipped counted for the
// secret shop and the incubators, and the offline gold's price. What has no records or tables yet
// (tower resets) changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "server/ServerLifecycleLinks.h"

class GameServerLinks final : public IServerLifecycleLinks {
 public:
  void AddInitTeam(PacketChangeSet& changes, const stInitTeamData& row) override;
  void MakeAltar(PacketChangeSet& changes, const std::string& strAltarKey) override;
  // The first refinery line, when the player holds none of its key.
  void MakeRefinery(PacketChangeSet& changes) override;
  // The special calendar a new or returning player qualifies for, once ever.
  void MakeSpecialAttend(PacketChangeSet& changes) override;
  void ShopRenewalRewards(PacketChangeSet& changes) override;
  bool RefreshShop(PacketChangeSet& changes) override;
  bool RefreshSecretPackage(PacketChangeSet& changes) override;
  bool CheckDailyPassReward(PacketChangeSet& changes, const std::vector<std::string>& listHaveCharacter) override;
  bool RefreshPostBox(PacketChangeSet& changes) override;
  // The daily and weekly rebuilds when due; at login also the top-ups of the achievements,
  // portraits, event missions and guide missions, in that order.
  bool RefreshMission(PacketChangeSet& changes, bool bLogin) override;
  bool RefreshDailyDungeon(PacketChangeSet& changes) override;
  bool RefreshWraithTower(PacketChangeSet& changes) override;
  std::vector<stLiveRewardEvent> GetCurrentValidEvent(int64_t lNowTicks) const override;
  void CompleteEvent(const std::string& strKey, bool bHaveDate, bool bDeliver) override;
  void SetCampaignStage(PacketChangeSet& changes, double dLimitStage, int32_t& nBefore, int32_t& nAfter) override;
  bool GetWarpBonus(const BaseDataBase& user, stWarpBonus& bonus) const override;
  stOffLineResult GetOffLineStage(const BaseDataBase& user, double dSeconds) const override;
  // As a stage jump counts: the secret shop may roll, the running incubators advance.
  void JumpStageValue(PacketChangeSet& changes, int32_t nStages) override;
  int32_t GetOffLineCashCost() const override;
  // The partner session's community token.
  std::string CommunityLoginToken() const override;
};

void RegisterGameServerLinks();
