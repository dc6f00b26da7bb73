#pragma once
// The modes the game manager starts: the campaign run and the side-mode runs built on it. Each
// answers its constant and keeps the stage it runs; the stage flow of each
// mode is its own and grows here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/PhaseAreaType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "stage/BaseGameRunning.h"
#include "stage/SamuraiSkillBackground.h"

class CharacterInstanceData;
class GameCharacter;
class PhaseDataInfo;
class PhaseTemplateData;
class stCharacterLoadData;
namespace engine {
class GameObject;
}
namespace assets {
class AsyncOperation;
}

// A stage transition waiting in the campaign run's queue.
struct stTransitionData {
  float m_fDelayTime = 0;  // game seconds before the stage is built
  bool NEW_STAGE = false;
};

// One monster of the stage: loaded during the transition, parked, and shown when its phase starts.
struct stMonsterSpawnInfo {
  int32_t PHASE_INDEX = 0;
  std::shared_ptr<stCharacterLoadData> MONSTER_OPERATION;
  engine::Handle<Observer_Component> OBSERVER_COMPONENT;
  ePhaseAreaType AREA_TYPE = ePhaseAreaType::FLY_AREA;
  float POSITION_X = 0;
  std::string PREFAB_KEY;
  bool SHOW = false;
};

// The camera follows the foremost living hero of the list; the dead leave the list.
void FollowForemostHero(std::vector<engine::Handle<Observer_Component>>& listHero);

enum class eJumpMode : int32_t { NONE = 0, READY = 1, JUMPING = 2, END = 3 };

// The campaign: a queue of stage transitions, each building one stage, and between them the fight
// step on the game manager's tick, which shows each phase's monsters ahead of the team and decides
// the stage's clear or failure. The side modes reuse the loop and switch the campaign's extras off.
class NormalGameRunning : public BaseGameRunning {
 public:
  // Where loaded monsters wait, out of every camera's sight, until their phase starts.
  static constexpr float kParkX = 50000.f;
  static constexpr float kCameraCheckSeconds = 0.5f;
  static constexpr float kBackgroundRefreshSeconds = 3.f;
  static constexpr float kTransitionPollSeconds = 0.3f;
  // A threshold no counter reaches: the counter's source is missing.
  static constexpr int32_t kNoThreshold = 9999;
  static constexpr int32_t kUnloadEveryStages = 10;

  NormalGameRunning();
  ~NormalGameRunning() override;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::NORMAL_RUNNING; }
  void SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) override;
  void InitGame() override;
  void UpdateGame(float fElapsedTime) override;
  void ClearGame() override;
  // The player's chosen campaign team; 0 without one.
  int32_t GetTeamType() const override;
  void DestroyData() override;
  bool IsJumpMode() const override { return m_JumpMode != eJumpMode::NONE; }
  bool Ready() const override { return m_listTransitionData.empty(); }
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  int32_t GetConditionValue() const override { return m_nConditionValue; }
  int32_t GetBoneMimicConditionValue() const override { return m_nBoneMimicConditionValue; }
  void TimeOutFailed() override;
  void IncreaseConditionValue() override { IncreaseBoneMimicCondition(); }
  bool IsUpdateStop() const override { return m_bUpdateStop; }
  // The samurai's stage-skill backdrop: shown once both parts are loaded and skill actions are on.
  void ShowSamuraiBackground() override;
  void HideSamuraiBackground() override;
  // The skill-actions-off switch changed: a team samurai owning its stage skill follows it.
  void SetSamuraiBackground(bool bEnabled) override;
  engine::Routine _MakeSamuraiBackground();

  // The result of a stage, reported to the local game server; the side modes report their own.
  virtual void ClearFunction();
  virtual void FailedFunction();
  // The listed characters take their team's level bonus and drop the stage's skill stats.
  virtual void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter);

  void IncreaseStageJumpCondition();
  void IncreaseBoneMimicCondition();
  // Whether the warp counter has reached the hero's threshold.
  bool _StageJumpConditionCheck(GameCharacter* pCharacter);
  // Whether the bone-mimic counter has reached the hero's threshold, which nMaxCondition receives.
  bool _StageBoneMimicConditionCheck(GameCharacter* pCharacter, int32_t& nMaxCondition);

  // Which account-level event a clear that moved the level from nBefore to nAfter reports: 5, 10
  // or 0 for none.
  static int32_t LevelEventOf(int32_t nBefore, int32_t nAfter);

  float DISTANCE() const { return m_Distance; }
  void DISTANCE(float fDistance) { m_Distance = fDistance; }

  // The transition loop, one transition, and the background builders.
  engine::Routine _UpdateTransition();
  engine::Routine StartTransition(const PhaseTemplateData* phaseTemplateData, float fDelayTime);
  engine::Routine _MakeBackground(std::string strBackgroundTemplate);
  engine::Routine _MakeBackground(const PhaseTemplateData* phaseTemplateData);
  // The warp: the warp hero casts its skill, which clears the stages; the warp stage itself is
  // then reported as failed and the next transition builds the stage the warp reached.
  engine::Routine _Jumping();
  // Keeps the hero on the camera's actor point while the warp plays.
  engine::Routine _ActorPositionSync(Observer_Component* pObserver);

 protected:
  // The skill stats a stage's own skills leave on a character.
  static constexpr const char* kStageSkill = "STAGE_SKILL";

  // The campaign team's member records in record order; members without a record are skipped.
  std::vector<const CharacterInstanceData*> _TeamRecords() const;
  // The stage number the progress record names; nNoRecord without one.
  int32_t _CurrentStage(int32_t nNoRecord) const;
  void _ResetPhase();
  void _CameraCheck(float fElapsedTime);
  void _RefreshBackground(float fElapsedTime);
  // Started monsters with a scene character are shown ahead of the rightmost listed hero.
  void _ShowStartedMonsters();
  void _RollDropEvent();
  // The side modes' start: one transition at once, with the warp, the mimics and the events off.
  void _InitWithoutExtras();
  // Every asset no longer referenced goes; the transition waits for it.
  virtual std::shared_ptr<assets::AsyncOperation> _UnloadUnusedAssets();

  std::vector<stTransitionData> m_listTransitionData;
  float m_Distance = 35;
  std::vector<stMonsterSpawnInfo> m_listLoadData;
  std::vector<engine::Handle<Observer_Component>> m_listMonster;
  const PhaseTemplateData* m_PhaseTemplateData = nullptr;
  const PhaseDataInfo* m_CurrentDataInfo = nullptr;
  const PhaseDataInfo* m_NextDataInfo = nullptr;
  int32_t m_nCurrentPhaseNumber = 0;
  float m_fPhaseElapsedTime = 0;
  float m_fCameraCheckElapsedTime = 0;
  std::vector<engine::Handle<Observer_Component>> m_listCameraCheckObserver;
  std::vector<engine::Handle<engine::GameObject>> m_listBackground;
  std::vector<engine::Handle<engine::GameObject>> m_listBackObject;
  bool m_bBoneMimicCheck = true;
  bool m_bMimicCheck = true;
  bool m_bEventCheck = true;
  bool m_bJumpCheck = true;
  int32_t m_nLastEventStage = 0;
  eJumpMode m_JumpMode = eJumpMode::NONE;
  int32_t m_nConditionValue = 0;
  int32_t m_nBoneMimicConditionValue = 0;
  bool bUpdateTransition = true;
  bool m_bActorPositionSync = false;
  bool m_bUpdateStop = true;
  float m_BacgkroundRefreshTime = 0;
  engine::RoutineHandle m_TransitionRoutine;
  engine::RoutineHandle m_JumpRoutine;
  engine::RoutineHandle m_ActorSyncRoutine;
  stSamuraiSkillBackground m_SamuraiBackground;
  bool m_bBackgroundRun = false;
  engine::RoutineHandle m_SamuraiBackgroundRoutine;
};

// The side modes fight with their stage's team kind.
// The tower's floor as a plain side-mode run, until modes/ registers the tower's own run.
class PlainWraithGameRunning : public NormalGameRunning {
 public:
  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::WRAITH_RUNNING; }
  int32_t GetTeamType() const override;
};

// A guild raid fight: the raid stage's phases once, heroes at level one against the boss at the
// guild's remaining hit points. A clear, a fall and the time-out each report the fight's damage;
// the answer opens the result screen and the battle stays stopped behind it.
class RaidGameRunning : public NormalGameRunning {
 public:
  // The team kind of a raid without a stage.
  static constexpr int32_t kRaidTeamType = 500;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::RAID_RUNNING; }
  void InitGame() override;
  int32_t GetTeamType() const override;
  // The answer of the damage report; the first three arguments are not used.
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  void ClearFunction() override;
  void FailedFunction() override;
  void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) override;
  // Hands the made result screen the raid stage, the reward list and the self row.
  static void _LoadComplete(engine::GameObject* makeUI, const StageTemplateData* pStage, const json::NodePtr& arrReward,
                            const json::NodePtr& dicSelfRaidUser);

  // The answer's reward list and the player's contribution row; null until the answer.
  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  const json::NodePtr& DIC_SELF_RAID_USER() const { return m_dicSelfRaidUser; }

 protected:
  json::NodePtr m_arrReward;
  json::NodePtr m_dicSelfRaidUser;
};

// A daily-dungeon act: its sub-stages one after the other, 2 game seconds apart, each clear
// reported; the last clear or a fall opens the result screen. Heroes fight at level one and the
// campaign's warp, mimics and events stay off.
class DailyDungeonGameRunning : public NormalGameRunning {
 public:
  static constexpr float kNextSubStageSeconds = 2.f;

  eGameRunningType RUNNING_TYPE() const override { return eGameRunningType::DAILY_DUNGEON_RUNNING; }
  void InitGame() override;
  void ClearGame() override;
  int32_t GetTeamType() const override;
  void Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) override;
  void ClearFunction() override;
  void FailedFunction() override;
  void _MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) override;

  // The last sub-stage reported cleared in this run; 0 at its start.
  int32_t CLEAR_STAGE_NUMBER() const { return m_ClearStageNumber; }

 protected:
  int32_t m_ClearStageNumber = 0;
};
