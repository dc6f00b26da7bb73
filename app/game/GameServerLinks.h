#pragma once
// What the local game server's login, periodic pass and offline progress reach of the features:
// the starting teams, the shop's renewal compensation and period resets, the campaign stage record
// and the offline price. The features that have no
// records yet (altars, refineries, attendance, live events, the daily refreshes) change nothing.

#include "server/ServerLifecycleLinks.h"

class GameServerLinks final : public IServerLifecycleLinks {
 public:
  void AddInitTeam(PacketChangeSet& changes, const stInitTeamData& row) override;
  void ShopRenewalRewards(PacketChangeSet& changes) override;
  bool RefreshShop(PacketChangeSet& changes) override;
  void SetCampaignStage(PacketChangeSet& changes, double dLimitStage, int32_t& nBefore, int32_t& nAfter) override;
  int32_t GetOffLineCashCost() const override;
};

void RegisterGameServerLinks();
