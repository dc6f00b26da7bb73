#pragma once
// One battle mode: the strategy the game manager holds while a battle runs, creates when a mode
// starts, drives from its tick and hands every result answer to. A mode is a plain object; its
// multi-frame work runs on the hidden routine host.

#include <cstdint>
#include <vector>

#include "platform/json/Json.h"

class StageTemplateData;
class StageInstanceData;
class Observer_Component;

enum class eGameRunningType : int32_t {
  NONE = 0,
  NORMAL_RUNNING = 1,
  WRAITH_RUNNING = 2,
  RAID_RUNNING = 3,
  ARENA_RUNNING = 4,
  DAILY_DUNGEON_RUNNING = 5,
  BATTLE_SOUL_RUNNING = 6,
};

class BaseGameRunning {
 public:
  BaseGameRunning() = default;
  BaseGameRunning(const BaseGameRunning&) = delete;
  BaseGameRunning& operator=(const BaseGameRunning&) = delete;
  virtual ~BaseGameRunning() = default;

  // The stage template the mode runs, and its progress record (may be null).
  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) { m_StageTemplateData = pStage; }
  StageInstanceData* STAGE_INSTANCE_DATA() const { return m_StageInstanceData; }
  void STAGE_INSTANCE_DATA(StageInstanceData* pRecord) { m_StageInstanceData = pRecord; }
  // While set the heroes, the dark mage and the raid boss stop acting; ClearGame clears it.
  bool GAME_END() const { return m_bGameEnd; }
  void GAME_END(bool bGameEnd) { m_bGameEnd = bGameEnd; }

  virtual eGameRunningType RUNNING_TYPE() const { return eGameRunningType::NONE; }
  // Once, right after the mode was made, with the selected stage and its progress record.
  virtual void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) = 0;
  // Once, after SetStageData: the first stage is queued.
  virtual void InitGame() = 0;
  // Every pass of the game manager's tick, with the game seconds since the pass before.
  virtual void UpdateGame(float fElapsedTime) = 0;
  // The current stage starts again; GAME_END is cleared.
  virtual void ClearGame() = 0;
  // The stored-team kind the mode fights with.
  virtual int32_t GetTeamType() const = 0;
  // Before a new mode replaces this one, and at the end: the mode's scene parts go.
  virtual void DestroyData() = 0;
  // While a stage warp is pending or running: no speed boost applies.
  virtual bool IsJumpMode() const { return false; }
  // No stage transition queued or running.
  virtual bool Ready() const { return false; }
  // After every result answer: whether the stage or run was completed, the stage the answer
  // names, the game seconds before the next stage, and the answer body (raid and battle soul).
  virtual void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) {
    (void)bComplete;
    (void)nClearStage;
    (void)fDelayTime;
    (void)dicResult;
  }
  virtual int32_t GetConditionValue() const { return 0; }
  virtual int32_t GetBoneMimicConditionValue() const { return 0; }
  // A guild raid's clock ran out: the fight ends as failed.
  virtual void TimeOutFailed() {}
  virtual void IncreaseConditionValue() {}
  virtual void ShowSamuraiBackground() {}
  virtual void HideSamuraiBackground() {}
  virtual void SetSamuraiBackground(bool bEnabled) { (void)bEnabled; }
  virtual void CharacterBuffRelease(const std::vector<Observer_Component*>& listObserver) { (void)listObserver; }
  // Between a result and the start of the next stage.
  virtual bool IsUpdateStop() const { return false; }

 protected:
  const StageTemplateData* m_StageTemplateData = nullptr;
  StageInstanceData* m_StageInstanceData = nullptr;
  bool m_bGameEnd = false;
};
