#pragma once
// The modes the game manager starts: the campaign run and the side-mode runs built on it, and the
// battle-soul run. Each answers its constant and keeps the stage it runs; the stage flow of each
// mode is its own and grows here.

#include <cstdint>

#include "stage/BaseGameRunning.h"

class BaseInstanceData;

// The campaign.
class NormalGameRunning : public BaseGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override;
  void InitGame() override {}
  void UpdateGame(float fElapsedTime) override { (void)fElapsedTime; }
  void ClearGame() override { GAME_END(false); }
  // The player's chosen campaign team; 0 without one.
  int32_t GetTeamType() const override;
  void DestroyData() override {}
};

// The side modes fight with their stage's team kind.
class WraithGameRunning : public NormalGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::WRAITH_RUNNING; }
  int32_t GetTeamType() const override;
};

class RaidGameRunning : public NormalGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::RAID_RUNNING; }
  int32_t GetTeamType() const override;
};

class DailyDungeonGameRunning : public NormalGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::DAILY_DUNGEON_RUNNING; }
  int32_t GetTeamType() const override;
};

class BattleSoulGameRunning : public BaseGameRunning {
 public:
  // The stored-team kind of the battle-soul ladder.
  static constexpr int32_t kBattleSoulTeamType = 400;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::BATTLE_SOUL_RUNNING; }
  // The ladder's run record this fight belongs to.
  void SetBattleSoulInstanceData(BaseInstanceData* pRunRecord) { m_BattleSoulInstanceData = pRunRecord; }
  BaseInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_BattleSoulInstanceData; }

  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override;
  void InitGame() override {}
  void UpdateGame(float fElapsedTime) override { (void)fElapsedTime; }
  void ClearGame() override { GAME_END(false); }
  int32_t GetTeamType() const override { return kBattleSoulTeamType; }
  void DestroyData() override {}

 private:
  BaseInstanceData* m_BattleSoulInstanceData = nullptr;
};
