#pragma once
// The owner of the battle's running mode. This is the part the data model reads today: which
// kind of run is going, if any. The stage flow, reward views and game speed join it.

#include <cstdint>
#include <memory>
#include <utility>

#include "core/ManagerBase.h"

class StageTemplateData;

enum class eGameRunningType : int32_t {
  NONE = 0,
  NORMAL_RUNNING = 1,
  WRAITH_RUNNING = 2,
  RAID_RUNNING = 3,
  ARENA_RUNNING = 4,
  DAILY_DUNGEON_RUNNING = 5,
  BATTLE_SOUL_RUNNING = 6,
};

// The strategy of one battle mode; each mode answers its own constant.
class BaseGameRunning {
 public:
  virtual ~BaseGameRunning() = default;
  virtual eGameRunningType RUNNING_TYPE() const { return eGameRunningType::NONE; }
};

class GameManager : public BaseManager<GameManager> {
 public:
  // The running mode, or null outside a battle.
  BaseGameRunning* GAME_RUNNING() const { return m_GameRunning.get(); }
  // Replaces the running mode (null ends it).
  void GAME_RUNNING(std::unique_ptr<BaseGameRunning> pRunning) { m_GameRunning = std::move(pRunning); }
  // NONE without a mode.
  eGameRunningType GetRunningType() const {
    return m_GameRunning ? m_GameRunning->RUNNING_TYPE() : eGameRunningType::NONE;
  }
  // The stage template the stage state runs next, or null.
  const StageTemplateData* SELECT_STAGE() const { return m_SelectStage; }
  void SELECT_STAGE(const StageTemplateData* pStage) { m_SelectStage = pStage; }

 private:
  std::unique_ptr<BaseGameRunning> m_GameRunning;
  const StageTemplateData* m_SelectStage = nullptr;
};

// Whether a guild-raid run is going: what the stat tables ask of the stage run.
bool IsGuildRaidRunning();
