#pragma once
// The owner of the battle: the one running mode, the selected stage and its progress record, the
// play statistics and reward views, the game speed and the guild-raid clock. Its 0.2 s tick drives
// the mode; it alone reports stage results to the local game server and hands every answer to the
// mode's Next.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "core/ui/eUIType.h"
#include "data/CharacterTypes.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "stage/BaseGameRunning.h"
#include "stage/GamePlayData.h"
#include "stage/OffLineProcessInfo.h"

class BaseInstanceData;
class GameCharacter;
class StageTemplateData;
class StageInstanceData;
class Observer_Component;
namespace engine {
class GameObject;
}

enum class eBattleSoulGameState : int32_t {
  NONE = 0,
  BATTLE_WAIT = 1,
  BATTLE_COUNT = 2,
  BATTLE = 3,
  BATTLE_END = 4,
};

class GameManager : public BaseManager<GameManager> {
 public:
  // Makes the mode of one kind; the battle-soul run is given its run record.
  using GameRunningSource = std::function<std::unique_ptr<BaseGameRunning>(BaseInstanceData* pBattleSoulRecord)>;
  using StageRefresh = engine::Delegate<void()>;

  // The tick's period in real seconds, and the raid's length in game seconds.
  static constexpr float kTickSeconds = 0.2f;
  static constexpr float kRaidSeconds = 120.0f;
  // OFFSET_PERC_SPEED under the partner account's buff.
  static constexpr float kPelluxBuffSpeed = 1.3f;

  GameManager();
  ~GameManager() override;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;
  void InitData() override;

  // Replaces the maker of one kind of mode (the side modes' own classes, a test's probe).
  void RegisterGameRunningSource(eGameRunningType eType, GameRunningSource fnSource);

  // ---- Mode control ----
  // Starts a mode on a stage. False, changing nothing, when that kind already runs and bRestart
  // is false; false, keeping the old mode, for a kind this manager does not make.
  bool Run(eGameRunningType runningType, const StageTemplateData* pStage, bool bRestart,
           BaseInstanceData* pBattleSoulRecord = nullptr);
  void End();
  void Restart();
  void RestartStage();
  void RebirthComplete(const json::NodePtr& arrRewardItem);
  void _OnReceivedRebirth(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // The running mode, or null outside a battle.
  BaseGameRunning* GAME_RUNNING() const { return m_GameRunning.get(); }
  // Replaces the running mode outright (null ends it), without any of Run's steps.
  void GAME_RUNNING(std::unique_ptr<BaseGameRunning> pRunning) { m_GameRunning = std::move(pRunning); }
  BaseGameRunning* PVP_GAME_RUNNING() const { return nullptr; }

  // Forwarders: false, 0 or NONE without a mode.
  bool Ready() const { return m_GameRunning && m_GameRunning->Ready(); }
  bool IsJump() const { return m_GameRunning && m_GameRunning->IsJumpMode(); }
  int32_t GetConditionValue() const { return m_GameRunning ? m_GameRunning->GetConditionValue() : 0; }
  int32_t GetBoneMimicConditionValue() const { return m_GameRunning ? m_GameRunning->GetBoneMimicConditionValue() : 0; }
  bool GAME_END() const { return m_GameRunning && m_GameRunning->GAME_END(); }
  eGameRunningType GetRunningType() const {
    return m_GameRunning ? m_GameRunning->RUNNING_TYPE() : eGameRunningType::NONE;
  }
  void IncreaseConditionValue();
  void ShowSamuraiBackground();
  void HideSamuraiBackground();
  void SetSamuraiBackground(bool bEnabled);
  void CharacterBuffRelease(const std::vector<Observer_Component*>& listCharacter);

  // ---- Stage selection ----
  const StageTemplateData* SELECT_STAGE() const { return m_SelectStage; }
  // Forgets the cached progress record.
  void SELECT_STAGE(const StageTemplateData* pStage);
  // The selected stage's progress record: a daily-dungeon episode's own fresh record, else the
  // player's record of that stage (looked up again while there is none).
  StageInstanceData* STAGE_INSTANCE_DATA();

  // ---- Speed ----
  // Recomputes the engine's time scale from the speed rows, banks, passes and offsets.
  void ChangeSpeed();
  // A screen that stops the battle while it is up (the new-hero reveal) holds the game still: a
  // speed change meanwhile keeps time at 0. The last release brings back the speed in force, but
  // never lifts a freeze of a fatal state (a duplicate login, maintenance) that came meanwhile.
  void HoldPause(bool bHold);
  bool IS_PAUSE_HELD() const { return m_nPauseHold > 0; }
  float OFFSET_SPEED() const { return m_OffsetSpeed; }
  void OFFSET_SPEED(float fOffset);
  float OFFSET_PERC_SPEED() const;
  // The template key of the x3 daily pass now applied; "" when none.
  const std::string& APPLY_DAILY_SPEED() const { return m_strApplyDailySpeed; }
  // The unique id of the speed bank now applied and drained; 0 when none.
  int64_t APPLY_SPEED_BANK() const { return m_lApplySpeedBank; }

  // ---- Result requests: each is followed by the changed speed banks and the play data ----
  void ClearStage();
  void FailedStage();
  void JumpStage();
  void JumpStage(int32_t nJump);
  void SetStage(int32_t nSetStage);
  void ClearDailyStage(int32_t nStage);
  void FailedDailyStage(int32_t nStage);
  void ClearBattleSoul(const BaseInstanceData* pRunRecord, const json::NodePtr& dicRestHP);
  void FailedBattleSoul(const BaseInstanceData* pRunRecord, const json::NodePtr& dicRestHP,
                        const json::NodePtr& dicRestEnemyHP);
  void ClearRaidStage();

  // ---- Kill and damage reports ----
  void MonsterDieReward(const GameCharacter* pMonsterCharacter);
  void AddDamage(double dDamage, const GameCharacter* pGameCharacter, bool bAccumulation);

  // ---- Answers ----
  void OnReceivedStageEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedStageFailed(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedStageJump(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedDailyStageEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedDailyStageFailed(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedBattleSoulComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedBattleSoulFailed(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedGuildRaidJoinEnd(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnReceivedMonsterKill(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // ---- Reward views ----
  // Files the answer's rewards under the stage just finished and shows their event messages.
  void AddRewardView(const json::NodePtr& arrRewardItem, bool bAddRewardItem, bool bShowEventMessage);
  // The same, filed under the progress record's current stage itself.
  void AddFailedRewardView(const json::NodePtr& arrRewardItem, bool bAddRewardItem, bool bShowEventMessage);
  GameRewardItem* GetStageReward(int32_t nStage);
  void ClearGameRewardItem() { m_dicGameRewardItem.clear(); }
  const std::map<int32_t, GameRewardItem>& DIC_GAME_REWARD_ITEM() const { return m_dicGameRewardItem; }

  // Raised after stage answers so the stage screen redraws.
  void AddRefreshFunc(const StageRefresh& refresh) { m_RefreshFunc.Add(refresh); }
  void RemoveRefreshFunc(const StageRefresh& refresh) { m_RefreshFunc.Remove(refresh); }
  size_t REFRESH_FUNC_COUNT() const { return m_RefreshFunc.Count(); }

  // ---- Play statistics, raid clock and the side modes' state ----
  GamePlayData& PLAY_DATA() { return m_PlayData; }
  bool WRAITH_SEQUENTIAL() const { return m_bWraithSequential; }
  void WRAITH_SEQUENTIAL(bool bSequential) { m_bWraithSequential = bSequential; }
  bool RAID_ANIMATION() const { return m_bRaidAnimation; }
  void RAID_ANIMATION(bool bAnimation) { m_bRaidAnimation = bAnimation; }
  float RAID_ELAPSED_TIME() const { return m_fRaidElapsedTime; }
  void RAID_ELAPSED_TIME(float fSeconds) { m_fRaidElapsedTime = fSeconds; }
  double RAID_DAMAGE() const { return m_dRaidDamage; }
  double END_RAID_DAMAGE() const { return m_dEndRaidDamage; }
  const std::map<const GameCharacter*, double>& DIC_CHARACTER_DAMAGE() const { return m_dicCharacterDamage; }
  // Who dealt each entry's damage, noted while the character was on the field: a character that
  // has left since is never read again, yet its damage still counts for its side.
  struct stDamageSource {
    eTeamType TEAM = eTeamType::TEAM_1;
    std::string TEMPLATE_KEY;
    // The order characters first dealt damage in: the map's own order is the characters' addresses.
    int64_t ORDER = 0;
  };
  const std::map<const GameCharacter*, stDamageSource>& DIC_DAMAGE_SOURCE() const { return m_dicDamageSource; }
  eBattleSoulGameState BATTLE_SOUL_GAME_STATE() const { return m_BattleSoulGameState; }
  void BATTLE_SOUL_GAME_STATE(eBattleSoulGameState eState) { m_BattleSoulGameState = eState; }

  // ---- Popups that wait for a quiet moment ----
  const std::shared_ptr<OffLineProcessInfo>& OFFLINE_PROCESS_INFO() const { return m_OfflineProcessInfo; }
  // Marks the comeback popup due exactly when the value is not null.
  void OFFLINE_PROCESS_INFO(std::shared_ptr<OffLineProcessInfo> pInfo);
  bool IsComebackPopupDue() const { return m_bShowOffLineProcessInfo; }
  bool IsRebirthPopupDue() const { return m_bShowStoneCount; }
  void _LoadOffLineProcess(eUIType priorityUI, eUIType uiType, engine::GameObject* pMakeUI);
  void _LoadRebirthComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* pMakeUI);

  // One pass of the tick; the routine runs it every 0.2 s of real time.
  void _UpdateTick();

 private:
  engine::Routine _Update();
  void _Refresh();
  // Then speed and play data: the changed banks, the play statistics (none when empty), cleared.
  void _SendSpeedAndPlayData();
  // Whether the daily passes give x3 now; applies the pass when one does.
  bool _ApplyDailyPass();
  void _AddRewardView(int32_t nStage, const json::NodePtr& arrRewardItem, bool bAddRewardItem, bool bShowEventMessage);
  // Whether the progress record names the stage (episode and act).
  bool _RecordIsStage(const StageTemplateData* pStage);
  void _NextAfterStageAnswer(ePacketMessageType eType, const json::NodePtr& dicBody);

  std::map<int32_t, GameRewardItem> m_dicGameRewardItem;
  engine::MulticastDelegate<void()> m_RefreshFunc;
  const StageTemplateData* m_SelectStage = nullptr;
  StageInstanceData* m_StageInstanceData = nullptr;
  // The daily dungeon's own progress record, not part of the user data.
  std::vector<std::unique_ptr<StageInstanceData>> m_listDailyStageInstanceData;
  int64_t m_lApplySpeedBank = 0;
  std::string m_strApplyDailySpeed;
  std::unique_ptr<BaseGameRunning> m_GameRunning;
  GamePlayData m_PlayData;
  bool m_bWraithSequential = false;
  bool m_bRaidAnimation = false;
  float m_fRaidElapsedTime = 0;
  double m_dRaidDamage = 0;
  double m_dEndRaidDamage = 0;
  std::map<const GameCharacter*, double> m_dicCharacterDamage;
  std::map<const GameCharacter*, stDamageSource> m_dicDamageSource;
  std::shared_ptr<OffLineProcessInfo> m_OfflineProcessInfo;
  bool m_bShowOffLineProcessInfo = false;
  json::NodePtr m_arrRewardItem;
  bool m_bShowStoneCount = false;
  eBattleSoulGameState m_BattleSoulGameState = eBattleSoulGameState::NONE;
  float m_OffsetSpeed = 0;
  int m_nPauseHold = 0;
  float m_fHeldTimeScale = 1;
  int64_t m_lPrevTicks = 0;
  // Game time at the previous pass; none before the app's first pass.
  double m_dPrevTime = 0;
  bool m_bPrevTime = false;
  std::map<eGameRunningType, GameRunningSource> m_dicGameRunningSource;
};

// Whether a guild-raid run is going: what the stat tables ask of the stage run.
bool IsGuildRaidRunning();
