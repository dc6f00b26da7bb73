#pragma once
// The automatic arena: the loop that finds an opponent, starts a fight against its saved team on
// the second battlefield, runs it through one ArenaGameRunning and reports the outcome, and the
// state the arena panels and screens show. It runs on the main thread on real-time waits, beside
// the campaign.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "social/ArenaInstanceData.h"
#include "stage/BaseGameRunning.h"
#include "stage/GamePlayData.h"

class GameCharacter;
class StageTemplateData;
class StageInstanceData;
class ArenaGameRunning;
namespace render {
class RenderTexture;
}

enum class eArenaGameState : int32_t {
  NONE = 0,
  SEARCH = 1,
  BATTLE_WAIT = 2,
  BATTLE_COUNT = 3,
  BATTLE = 4,
  BATTLE_END = 5,
};

// "NONE", "SEARCH", "BATTLE_WAIT", "BATTLE_COUNT", "BATTLE", "BATTLE_END"; "" outside the enumeration.
const char* ArenaGameStateName(eArenaGameState eState);

class ArenaGameManager : public BaseManager<ArenaGameManager> {
 public:
  using StageRefresh = engine::Delegate<void()>;

  static constexpr float kTickSeconds = 0.2f;
  static constexpr float kAutoSeconds = 5.f;
  static constexpr float kBattleWaitSeconds = 3.f;
  static constexpr float kResultSeconds = 5.f;
  // Game seconds a fight may spend in BATTLE before it is reported as a draw.
  static constexpr float kBattleSeconds = 90.f;
  // The arena stage: its join cost is the ticket.
  static constexpr int32_t kArenaEpisode = 5000;
  static constexpr int32_t kArenaAct = 1;
  // ARENA_END's result codes.
  static constexpr int32_t kResultDraw = 0;
  static constexpr int32_t kResultLose = 1;
  static constexpr int32_t kResultWin = 2;

  ArenaGameManager();
  ~ArenaGameManager() override;
  ArenaGameManager(const ArenaGameManager&) = delete;
  ArenaGameManager& operator=(const ArenaGameManager&) = delete;
  void InitData() override;

  eArenaGameState ARENA_GAME_STATE() const { return m_ArenaGameState; }
  void ARENA_GAME_STATE(eArenaGameState eState) { m_ArenaGameState = eState; }
  bool ARENA_AUTO() const { return m_bAuto; }
  int32_t REVENGE_MODE() const { return m_nRevenge; }
  void REVENGE_MODE(int32_t nRevenge) { m_nRevenge = nRevenge; }
  const ArenaInstanceData& ENEMY_CHARACTER_INFO() const { return *m_EnemyCharacterInfo; }
  ArenaGameRunning* GAME_RUNNING() const { return m_GameRunning.get(); }
  const StageTemplateData* SELECT_STAGE() const { return m_SelectStage; }
  // Forgets the cached progress record.
  void SELECT_STAGE(const StageTemplateData* pStage);
  StageInstanceData* STAGE_INSTANCE_DATA();
  const stArenaResultData& ARENA_RESULT_DATA() const { return m_arenaResultData; }
  void ARENA_RESULT_DATA(const stArenaResultData& result) { m_arenaResultData = result; }
  // The arena camera's target; null until that camera exists.
  render::RenderTexture* RENDER_TEXTURE();
  // Raised when a fight ends.
  void AddRefreshFunc(const StageRefresh& refresh) { m_RefreshFunc.Add(refresh); }
  void RemoveRefreshFunc(const StageRefresh& refresh) { m_RefreshFunc.Remove(refresh); }

  void StartAuto();
  void StopAuto();
  // Whether a start may be sent now: idle, no fight, no start waiting and no start request of
  // either kind awaiting its answer. Every sender of a start asks this first, so that no ticket
  // is paid for a start the loop would then ignore.
  bool CanStartArena() const;
  // The arena stage exists and the player holds its join cost.
  bool HasTicket() const;
  // The result code of the last fight reported (ARENA_END's INT_DATA_1); -1 before any.
  int32_t LAST_RESULT() const { return m_nLastResult; }
  // Ignored while a fight exists or a start waits.
  void StartArena(const json::NodePtr& dicEnemyProfile, int32_t nRevenge);
  bool Run(eGameRunningType runningType, const StageTemplateData* pStage, const json::NodePtr& dicEnemyProfile);
  void ClearStage();
  void FailedStage();
  void DrawStage();
  // Ends the fight without waiting for a report (nothing in the loop calls it: a fight that
  // passes its server-clock limit reports a draw).
  void TicksOverEnd();

  void OnReceivedGetEnemys(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedArenaStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedStageEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  bool GAME_END() const;
  bool Ready() const;
  void End();

  // One pass of the update routine.
  void _UpdateTick();

  // ---- copies of the campaign manager's stage operations; nothing in the arena calls them ----
  GameRewardItem* GetStageReward(int32_t nStage);
  void AddDamage(double dDamage, const GameCharacter* pGameCharacter, bool bAccumulation);
  void ClearRaidStage();
  void JumpStage(int32_t nJump);
  void SetStage(int32_t nSetStage);
  void MonsterDieReward(const GameCharacter* pMonsterCharacter);
  void Restart();
  void RebirthComplete(const json::NodePtr& arrRewardItem);
  void _OnReceivedRebirth(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedStageJump(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedStageFailed(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedGuildRaidJoinEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedMonsterKill(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  float RAID_ELAPSED_TIME() const { return m_fRaidElapsedTime; }
  double RAID_DAMAGE() const { return m_dRaidDamage; }
  const std::map<const GameCharacter*, double>& DIC_CHARACTER_DAMAGE() const { return m_dicCharacterDamage; }
  const std::map<int32_t, GameRewardItem>& DIC_GAME_REWARD_ITEM() const { return m_dicGameRewardItem; }
  GamePlayData& PLAY_DATA() { return m_PlayData; }

 private:
  engine::Routine _Update();
  engine::Routine _AutoArena();
  engine::Routine _StartArena(json::NodePtr dicEnemyProfile);
  engine::Routine _ReturnToNone();
  const StageTemplateData* _ArenaStage() const;
  void _Report(int32_t nResult);
  // The fight goes with its scene parts and the timers start over.
  void _DropGame();
  void _SendSpeedAndPlayData();
  // One event line per item or tomb of the reward list.
  static void _ShowRewardMessages(const json::NodePtr& arrRewardItem);
  void _AddGameRewardItem(int32_t nStage, const json::NodePtr& arrRewardItem);

  eArenaGameState m_ArenaGameState = eArenaGameState::NONE;
  bool m_bAuto = false;
  int32_t m_nRevenge = 0;
  int32_t m_nLastResult = -1;
  bool m_bRunArenaCoroutine = false;
  std::unique_ptr<ArenaInstanceData> m_EnemyCharacterInfo;
  std::unique_ptr<ArenaGameRunning> m_GameRunning;
  // A fight that has ended, kept until the next tick (it may end inside its own routine).
  std::unique_ptr<ArenaGameRunning> m_RetiredRunning;
  const StageTemplateData* m_SelectStage = nullptr;
  StageInstanceData* m_StageInstanceData = nullptr;
  stArenaResultData m_arenaResultData;
  float m_fRaidElapsedTime = 0;
  // Engine game time at the previous tick; 0 = none yet.
  double m_dPrevTime = 0;
  int64_t m_lPrevTicks = 0;
  GamePlayData m_PlayData;
  std::shared_ptr<render::RenderTexture> m_renderTexture;
  engine::MulticastDelegate<void()> m_RefreshFunc;
  engine::RoutineHandle m_AutoRoutine;
  engine::RoutineHandle m_ReturnRoutine;
  double m_dRaidDamage = 0;
  std::map<const GameCharacter*, double> m_dicCharacterDamage;
  std::map<int32_t, GameRewardItem> m_dicGameRewardItem;
};
