#pragma once
// What the local game server's grants reach in the missions folder: the store's mailbox, the
// drop event in force, the mission counters, the unlock test of mission conditions and the
// portrait payout.

#include "server/GrantLinks.h"
#include "server/VirtualServerManager.h"

class PostBoxMailbox final : public IGrantMailbox {
 public:
  // Null when the change set's user holds no mailbox.
  json::NodePtr AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) override;
};

class GameEventDropEvent final : public IGrantDropEvent {
 public:
  bool GetCurrentDropEvent(stDropEvent& dropEvent) const override;
};

class MissionTableCondition final : public IGrantMissionCondition {
 public:
  bool HasMissionCondition(const std::string& strKey) const override;
  bool IsMissionConditionComplete(const BaseDataBase& user, const std::string& strKey) const override;
};

// The counters of the player's missions in the change set's store; the missions they move go out
// in the answer's MISSION_UPDATE. A store without a mission manager counts nothing.
class MissionProgressCounter final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet& changes, const std::string& strItemKey, double dCount) override;
  void ApplyItemGroupGet(PacketChangeSet& changes, const std::string& strGroup, double dCount) override;
  void ApplyItemUse(PacketChangeSet& changes, const std::string& strItemKey, double dCount) override;
  void ApplyItemGroupUse(PacketChangeSet& changes, const std::string& strGroup, double dCount) override;
  void ApplyTombGet(PacketChangeSet& changes, int32_t nRankGroup, double dCount) override;
  void ApplyTombGetTotal(PacketChangeSet& changes, double dCount) override;
  void ApplyEquip(PacketChangeSet& changes, const std::string& strItemKey, double dCount) override;
  void ApplyCharacterLevelUp(PacketChangeSet& changes, double dLevels) override;
  void ApplySkillUse(PacketChangeSet& changes, const std::string& strSkillKey, double dCount) override;
  void ApplyMonsterKill(PacketChangeSet& changes, const std::string& strMonsterKey, double dCount) override;
  void ApplyMonsterGroupKill(PacketChangeSet& changes, const std::string& strGroup, double dCount) override;
  void ApplyMonsterTotalKill(PacketChangeSet& changes, double dCount) override;
  void ApplyPlayOnTimeTotal(PacketChangeSet& changes, double dCount) override;
  void ApplyRebirthCount(PacketChangeSet& changes, double dCount) override;
  void ApplyRebirthTypeCount(PacketChangeSet& changes, int32_t nRebirthType, double dCount) override;
  void ApplyMissionComplete(PacketChangeSet& changes, int32_t nSetKind, const std::string& strTargetKey,
                            double dCount) override;
  void ApplyBattleSoulClear(PacketChangeSet& changes, int32_t nEpisode, int32_t nAct, int32_t nStage,
                            double dCount) override;
  void ApplyTombPillageRank(PacketChangeSet& changes, int32_t nRank, double dCount) override;
  void ApplyTombPillageRankTotal(PacketChangeSet& changes, double dCount) override;
  void ApplyTombStart(PacketChangeSet& changes, double dCount) override;
  void ApplyRefineStart(PacketChangeSet& changes, const std::string& strItemKey, double dCount) override;
  void AddGoldMission(PacketChangeSet& changes, double dGold) override;
  double GetGoldAndInit(PacketChangeSet& changes) override;
};

// The portrait missions the local game server pays on its own: each unfinished portrait whose
// current step's condition holds for its value pays the step's reward as an item and climbs one
// step; the records it changes are flagged for the push that follows.
class MissionPortraitPass final : public IPortraitMissionPass {
 public:
  void PayCompletedPortraits(BaseDataBase& store) override;
};
