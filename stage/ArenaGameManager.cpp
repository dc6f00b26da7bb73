/*
 * Runs an arena fight from request to result. StartArena sets BATTLE_WAIT, and after a pause Run
 * builds the ArenaGameRunning that _UpdateTick drives. The outcome goes through _Report to the
 * server, whose answer drops the fight, stores the result and holds BATTLE_END until a timer
 * restores NONE. The automatic cycle feeds the same path by asking for opponents while the state
 * is NONE and a ticket is held. A dropped fight is parked in m_RetiredRunning until the next tick,
 * so code that calls into m_GameRunning must test the pointer again afterwards.
 */
#include "stage/ArenaGameManager.h"

#include <utility>

#include "battle/BoardManager.h"
#include "battle/CameraController.h"
#include "battle/GameCharacter.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "server/ClientNetworkManager.h"
#include "stage/ArenaGameRunning.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

constexpr const char* kEnemyListKey = "ENEMY_LIST";
constexpr const char* kArenaResultKey = "ARENA_RESULT";

// The answer's slot of that kind; a slot of the wrong kind reads as absent.
json::NodePtr ArenaAnswerSlot(const json::NodePtr& dicBody, ePacketBodyType eSlot, bool bArray) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr value = dicBody->Get(GetPacketBodyTypeName(eSlot));
  // The conditional's test is the whole of "present and of the wanted kind", so callers need only
  // a null check before using the slot.
  return value && (bArray ? value->IsArray() : value->IsObject()) ? value : nullptr;
}

// A pending entry counts only while its callback is set. Without a network manager nothing can be
// pending, and none is created just to ask.
bool IsAwaitingAnswer(ePacketMessageType eType) {
  const stPacketCompleteData* pPending =
      ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance()->GetPendingCallBack(eType) : nullptr;
  return pPending && pPending->PACKET_COMPLETE_CB;
}

}  // namespace

const char* ArenaGameStateName(eArenaGameState eState) {
  switch (eState) {
    case eArenaGameState::NONE:
      return "NONE";
    case eArenaGameState::SEARCH:
      return "SEARCH";
    case eArenaGameState::BATTLE_WAIT:
      return "BATTLE_WAIT";
    case eArenaGameState::BATTLE_COUNT:
      return "BATTLE_COUNT";
    case eArenaGameState::BATTLE:
      return "BATTLE";
    case eArenaGameState::BATTLE_END:
      return "BATTLE_END";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "";
}

ArenaGameManager::ArenaGameManager() : m_EnemyCharacterInfo(std::make_unique<ArenaInstanceData>(0)) {}

ArenaGameManager::~ArenaGameManager() = default;

void ArenaGameManager::InitData() { StartRoutine(_Update()); }

void ArenaGameManager::SELECT_STAGE(const StageTemplateData* pStage) {
  // The cached instance data belongs to the previous stage, so it goes with the selection;
  // otherwise STAGE_INSTANCE_DATA would keep returning it.
  m_SelectStage = pStage;
  m_StageInstanceData = nullptr;
}

// Looked up on first use and then kept until the next SELECT_STAGE. A failed lookup leaves null,
// so the next call tries again, for example once the user has been loaded.
StageInstanceData* ArenaGameManager::STAGE_INSTANCE_DATA() {
  if (m_StageInstanceData || !m_SelectStage) return m_StageInstanceData;
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  if (pStages) m_StageInstanceData = pStages->GetStageInstanceData(m_SelectStage);
  return m_StageInstanceData;
}

// Null until the arena camera has a target texture. The first one found is kept, so a texture the
// camera is given later is not picked up here.
render::RenderTexture* ArenaGameManager::RENDER_TEXTURE() {
  if (!m_renderTexture) {
    const CameraController* pCamera = CameraController::ArenaInstance();
    if (const render::Camera* pLens = pCamera ? pCamera->MAIN_CAMERA() : nullptr)
      m_renderTexture = pLens->TargetTexture();
  }
  return m_renderTexture.get();
}

// ---- the update routine ----

engine::Routine ArenaGameManager::_Update() {
  WaitForSecondsRealTimeOptimized wait(kTickSeconds);
  while (true) {
    _UpdateTick();
    // One wait object serves every round, so its time is renewed before it is awaited again.
    wait.RefreshTime();
    co_await wait;
  }
}

void ArenaGameManager::_UpdateTick() {
  // A fight dropped since the last tick is destroyed here, outside any of its own calls.
  m_RetiredRunning.reset();
  if (!m_GameRunning) return;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // A previous value of 0 means no sample yet, so the first tick of a fight adds nothing and the
  // time between fights is not counted as play time.
  if (m_lPrevTicks != 0) m_PlayData.ELAPSED_PLAY_TIME(m_PlayData.ELAPSED_PLAY_TIME() + (lNow - m_lPrevTicks));
  m_lPrevTicks = lNow;

  const double dGameTime = engine::Engine::Instance().Time();
  // The first step of a fight is 0 for the same reason: with the engine clock at 300 s,
  // subtracting the 0 would hand the fight a single step of 300 s.
  const float fElapsed = m_dPrevTime == 0 ? 0.f : static_cast<float>(dGameTime - m_dPrevTime);
  m_dPrevTime = dGameTime;
  m_GameRunning->UpdateGame(fElapsed);
  // UpdateGame can end the fight and have it dropped, which leaves the pointer null.
  if (!m_GameRunning) return;

  // The time limit runs only in the BATTLE state, so waiting and counting down cost the player no
  // fight time.
  if (m_GameRunning->RUNNING_TYPE() != eGameRunningType::ARENA_RUNNING || m_ArenaGameState != eArenaGameState::BATTLE) {
    return;
  }
  m_fRaidElapsedTime += fElapsed;
  // The GAME_END test keeps the timeout from being raised again on later ticks while the fight
  // still waits for its answer.
  if (m_fRaidElapsedTime >= kBattleSeconds && !m_GameRunning->GAME_END()) {
    // Held at the limit so the elapsed time never reads beyond it: with a limit of 60, a step from
    // 59.9 to 60.2 is stored as 60.
    m_fRaidElapsedTime = kBattleSeconds;
    m_GameRunning->TimeOutFailed();
    // The answer may already have ended the fight.
    if (m_GameRunning) m_GameRunning->GAME_END(true);
  }
}

// ---- the automatic cycle ----

void ArenaGameManager::StartAuto() {
  if (m_bAuto) return;
  m_bAuto = true;
  m_AutoRoutine = StartRoutine(_AutoArena());
}

void ArenaGameManager::StopAuto() {
  if (!m_bAuto) return;
  // The flag falls before the routine is stopped, so the loop condition and the handle agree, and
  // a later StartAuto begins a new routine.
  m_bAuto = false;
  if (m_AutoRoutine) StopRoutine(m_AutoRoutine);
  m_AutoRoutine = {};
}

engine::Routine ArenaGameManager::_AutoArena() {
  WaitForSecondsRealTimeOptimized wait(kAutoSeconds);
  while (m_bAuto) {
    // Any state but NONE means a fight is being prepared, fought or shown, so that round asks
    // nothing and looks again after the wait.
    if (m_ArenaGameState == eArenaGameState::NONE && HasTicket()) {
      ClientNetworkManager::Instance()->SendArenaGetEnemys(
          OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedGetEnemys));
    }
    wait.RefreshTime();
    co_await wait;
  }
}

const StageTemplateData* ArenaGameManager::_ArenaStage() const {
  return StageManager::Instance()->GetStage(kArenaEpisode, kArenaAct);
}

// True when the player holds at least the arena stage's join cost. A missing stage, user or item
// manager gives false, and the chain of null checks means pStage is read only when it exists.
bool ArenaGameManager::HasTicket() const {
  const StageTemplateData* pStage = _ArenaStage();
  const UserData* pUser = pStage ? UserManager::Instance()->GetSelf() : nullptr;
  const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && pItems->GetItemCount(pStage->JOIN_COST_ITEM_TKEY()) >= pStage->JOIN_COST_ITEM_COUNT();
}

// Covers each phase of a start: the request still unanswered, the wait before the fight
// (m_bRunArenaCoroutine), the fight itself and the result display. Dropping one of the tests would
// let a second start through in that phase.
bool ArenaGameManager::CanStartArena() const {
  return m_ArenaGameState == eArenaGameState::NONE && !m_GameRunning && !m_bRunArenaCoroutine &&
         !IsAwaitingAnswer(ePacketMessageType::ARENA_START) &&
         !IsAwaitingAnswer(ePacketMessageType::ARENA_REVENGE_START);
}

void ArenaGameManager::OnReceivedGetEnemys(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr arrEnemy = dicBody && dicBody->IsObject() ? dicBody->Get(kEnemyListKey) : nullptr;
  if (!arrEnemy || !arrEnemy->IsArray()) return;
  const int64_t lSelfID = UserManager::Instance()->SELF_USER_ID();
  int64_t lTarget = 0;
  for (const json::NodePtr& row : arrEnemy->Elements()) {
    stArenaRankingData enemy;
    // Rows that do not parse, have no id or are the player are passed over. Each remaining row
    // overwrites the target, so the last one wins: with self 7 and ids 3, 9, 7, 0 the target is 9.
    if (!enemy.Parse(row) || enemy.USER_ID == 0 || enemy.USER_ID == lSelfID) continue;
    lTarget = enemy.USER_ID;
  }
  // Tested again because a fight may have been started by other means while the list was on its
  // way.
  if (lTarget == 0 || !CanStartArena()) return;
  ClientNetworkManager::Instance()->SendArenaStart(
      lTarget, OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedArenaStart));
}

void ArenaGameManager::OnReceivedArenaStart(ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  // A missing or wrongly typed profile arrives as null, which StartArena ignores. The 0 marks a
  // start that is not a revenge.
  StartArena(ArenaAnswerSlot(dicBody, ePacketBodyType::DICTIONARY_DATA_1, false), 0);
}

// ---- the fight ----

void ArenaGameManager::StartArena(const json::NodePtr& dicEnemyProfile, int32_t nRevenge) {
  if (m_GameRunning || m_bRunArenaCoroutine || !dicEnemyProfile || !dicEnemyProfile->IsObject()) return;
  // Kept until the fight ends, because _Report sends it back with the result.
  m_nRevenge = nRevenge;
  m_EnemyCharacterInfo->ClearData();
  m_EnemyCharacterInfo->Parse(dicEnemyProfile);
  // Set before the routine starts, since m_GameRunning stays null during the wait and could not
  // block a second start by itself.
  m_bRunArenaCoroutine = true;
  // The last result may still be on display; its return timer is no longer needed once a new fight
  // is coming.
  if (m_ReturnRoutine) StopRoutine(m_ReturnRoutine);
  m_ReturnRoutine = {};
  StartRoutine(_StartArena(dicEnemyProfile));
}

// The profile is taken by value because the routine resumes after StartArena has returned, when a
// reference to its argument might no longer hold.
engine::Routine ArenaGameManager::_StartArena(json::NodePtr dicEnemyProfile) {
  m_ArenaGameState = eArenaGameState::BATTLE_WAIT;
  co_await engine::WaitRealSeconds{kBattleWaitSeconds};
  Run(eGameRunningType::ARENA_RUNNING, _ArenaStage(), dicEnemyProfile);
  // Cleared only after Run has set m_GameRunning, so there is no gap between the two in which
  // another start would pass.
  m_bRunArenaCoroutine = false;
}

// Returns true only when a new arena fight was set up. A fight of the same type already running is
// left untouched; another type is refused, though the damage totals are cleared by then.
bool ArenaGameManager::Run(eGameRunningType runningType, const StageTemplateData* pStage,
                           const json::NodePtr& dicEnemyProfile) {
  if (m_GameRunning && m_GameRunning->RUNNING_TYPE() == runningType) return false;
  m_dRaidDamage = 0;
  m_dicCharacterDamage.clear();
  if (runningType != eGameRunningType::ARENA_RUNNING) return false;
  auto pRunning = std::make_unique<ArenaGameRunning>();
  pRunning->ENEMY_CHARACTER_INFO().ClearData();
  pRunning->ENEMY_CHARACTER_INFO().Parse(dicEnemyProfile);
  if (m_GameRunning) _DropGame();
  // The selection must come first, as STAGE_INSTANCE_DATA below looks up the selected stage;
  // InitGame then runs with both already set.
  SELECT_STAGE(pStage);
  m_GameRunning = std::move(pRunning);
  m_GameRunning->SetStageData(pStage, STAGE_INSTANCE_DATA());
  m_GameRunning->InitGame();
  // 0 marks both clocks as unsampled, so the first tick of this fight measures no time.
  m_lPrevTicks = 0;
  m_dPrevTime = 0;
  if (BoardManager::HasInstance()) BoardManager::Instance()->ShowArenaBoard();
  return true;
}

// Ends the running fight without reporting anything. The ArenaGameRunning is told to release its
// data now, but the object itself outlives this call, and the timers return to their starting
// values for the next fight.
void ArenaGameManager::_DropGame() {
  if (!m_GameRunning) return;
  m_GameRunning->DestroyData();
  // The fight may be ending from inside one of its own routines: it goes at the next tick.
  m_RetiredRunning = std::move(m_GameRunning);
  m_fRaidElapsedTime = 0;
  m_dPrevTime = 0;
  m_lPrevTicks = 0;
  if (BoardManager::HasInstance()) BoardManager::Instance()->HideArenaBoard();
}

void ArenaGameManager::ClearStage() { _Report(kResultWin); }
void ArenaGameManager::FailedStage() { _Report(kResultLose); }
void ArenaGameManager::DrawStage() { _Report(kResultDraw); }

// Sends the outcome and leaves the fight in place; OnReceivedStageEnd removes it. Without a fight
// nothing is sent, so an outcome raised after the drop has no effect.
void ArenaGameManager::_Report(int32_t nResult) {
  if (!m_GameRunning) return;
  m_nLastResult = nResult;
  ClientNetworkManager::Instance()->SendArenaEnd(m_GameRunning->ENEMY_CHARACTER_INFO().UNIQUE_ID(), nResult, m_nRevenge,
                                                 OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedStageEnd));
}

// Closes the fight with no report to the server and no result display, going straight to NONE.
// Listeners are called before the drop, while m_GameRunning is still set.
void ArenaGameManager::TicksOverEnd() {
  m_RefreshFunc.Invoke();
  _DropGame();
  m_ArenaGameState = eArenaGameState::NONE;
}

void ArenaGameManager::_ShowRewardMessages(const json::NodePtr& arrRewardItem) {
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (!pLinks || !arrRewardItem || !arrRewardItem->IsArray()) return;
  for (const json::NodePtr& dicEntry : arrRewardItem->Elements()) {
    stGameRewardItem rewardItem;
    // An entry that is no object, does not parse or names no item is skipped, and the rest are
    // still shown. Types other than tomb and item give no message.
    if (!dicEntry || !dicEntry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(dicEntry, rewardItem) ||
        rewardItem.ITEM_TKEY.empty()) {
      continue;
    }
    if (rewardItem.TYPE == eInstanceDataType::TOMB_DATA) {
      pLinks->ShowTombEventMessage(rewardItem.ITEM_TKEY);
    } else if (rewardItem.TYPE == eInstanceDataType::ITEM_DATA) {
      pLinks->ShowItemEventMessage(rewardItem.ITEM_TKEY, rewardItem.ITEM_COUNT);
    }
  }
}

// The packet result is not read, so the fight closes whatever the server answered; a missing body
// simply gives null rewards and a null result.
void ArenaGameManager::OnReceivedStageEnd(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr arrReward = ArenaAnswerSlot(dicBody, ePacketBodyType::ARRAY_DATA_1, true);
  const json::NodePtr dicResult = dicBody && dicBody->IsObject() ? dicBody->Get(kArenaResultKey) : json::NodePtr{};
  _ShowRewardMessages(arrReward);
  m_RefreshFunc.Invoke();
  _DropGame();
  stArenaResultData result;
  result.Parse(dicResult);
  result.ARR_REWARD_ITEM = arrReward;
  // Stored before the state changes, so whoever sees BATTLE_END finds this fight's result and not
  // the previous one.
  m_arenaResultData = std::move(result);
  m_ArenaGameState = eArenaGameState::BATTLE_END;
  // A timer left from an earlier result would otherwise end this display early.
  if (m_ReturnRoutine) StopRoutine(m_ReturnRoutine);
  m_ReturnRoutine = StartRoutine(_ReturnToNone());
}

engine::Routine ArenaGameManager::_ReturnToNone() {
  co_await engine::WaitRealSeconds{kResultSeconds};
  // A fight started meanwhile keeps its own state.
  if (m_ArenaGameState == eArenaGameState::BATTLE_END) m_ArenaGameState = eArenaGameState::NONE;
}

bool ArenaGameManager::GAME_END() const { return m_GameRunning && m_GameRunning->GAME_END(); }

bool ArenaGameManager::Ready() const { return m_GameRunning && m_GameRunning->Ready(); }

void ArenaGameManager::End() {
  if (!m_GameRunning) return;
  // The fight is cleared before its data is destroyed, and the object is again kept until the next
  // tick in case the call came from inside it.
  m_GameRunning->ClearGame();
  m_GameRunning->DestroyData();
  m_RetiredRunning = std::move(m_GameRunning);
  if (BoardManager::HasInstance()) BoardManager::Instance()->HideArenaBoard();
}

// ---- the campaign manager's stage operations ----

GameRewardItem* ArenaGameManager::GetStageReward(int32_t nStage) {
  const auto it = m_dicGameRewardItem.find(nStage);
  return it == m_dicGameRewardItem.end() ? nullptr : &it->second;
}

void ArenaGameManager::_AddGameRewardItem(int32_t nStage, const json::NodePtr& arrRewardItem) {
  if (!arrRewardItem || !arrRewardItem->IsArray()) return;
  for (const json::NodePtr& dicEntry : arrRewardItem->Elements()) {
    stGameRewardItem rewardItem;
    if (dicEntry && dicEntry->IsObject() && VornaGlobal::ParseRewardItemDictionary(dicEntry, rewardItem)) {
      // The stage's entry is made by its first readable item, so a list with none leaves
      // GetStageReward returning null.
      m_dicGameRewardItem[nStage].AddItem(rewardItem);
    }
  }
}

// The flag governs only the raid total: 50 damage without it adds 50 to the character and nothing
// to the total. A null character counts toward the total alone. Both sums start over in Run.
void ArenaGameManager::AddDamage(double dDamage, const GameCharacter* pGameCharacter, bool bAccumulation) {
  if (bAccumulation) m_dRaidDamage += dDamage;
  if (pGameCharacter) m_dicCharacterDamage[pGameCharacter] += dDamage;
}

void ArenaGameManager::_SendSpeedAndPlayData() {
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // Without links an empty object is sent, so the request goes out in either case. Both requests
  // carry a default OnPacketComplete, as nothing here acts on their answers.
  pNetwork->SendSpeed(pLinks ? pLinks->TakeChangedSpeedBanks() : json::Node::MakeObject(), OnPacketComplete{});
  pNetwork->SendPlayData(m_PlayData.ToDictionary(), OnPacketComplete{});
}

void ArenaGameManager::ClearRaidStage() {
  if (!m_GameRunning) return;
  // Reports the damage accumulated since the last Run; the fight stays until the answer clears it.
  ClientNetworkManager::Instance()->SendGuildRaidJoinEnd(
      0, m_dRaidDamage, OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedGuildRaidJoinEnd));
  _SendSpeedAndPlayData();
}

// The jump is requested only when a running fight has a stage, but the play data is sent
// regardless. It is cleared after sending, so the same kills and time are not reported twice.
void ArenaGameManager::JumpStage(int32_t nJump) {
  if (const StageTemplateData* pStage = m_GameRunning ? m_GameRunning->STAGE_TEMPLATE_DATA() : nullptr) {
    ClientNetworkManager::Instance()->SendStageJump(
        pStage->EPISODE_ID(), pStage->ACT_ID(), nJump,
        OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedStageJump));
  }
  _SendSpeedAndPlayData();
  m_PlayData.ClearData();
}

void ArenaGameManager::SetStage(int32_t nSetStage) {
  if (const StageTemplateData* pStage = m_GameRunning ? m_GameRunning->STAGE_TEMPLATE_DATA() : nullptr) {
    ClientNetworkManager::Instance()->SendStageSet(
        pStage->EPISODE_ID(), pStage->ACT_ID(), nSetStage,
        OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedStageJump));
  }
  _SendSpeedAndPlayData();
  m_PlayData.ClearData();
}

void ArenaGameManager::MonsterDieReward(const GameCharacter* pMonsterCharacter) {
  const CharacterTemplateData* pTemplate = pMonsterCharacter ? pMonsterCharacter->CHARACTER_TEMPLATE() : nullptr;
  if (!pTemplate) return;
  // The kill is counted in the play data even with no stage selected; only the server request
  // needs the stage's episode and act.
  m_PlayData.AddKillMonster(pTemplate->KEY(), 1);
  if (!m_SelectStage) return;
  ClientNetworkManager::Instance()->SendMonsterKill(
      m_SelectStage->EPISODE_ID(), m_SelectStage->ACT_ID(), pTemplate->KEY(), 0,
      OnPacketComplete::Bind(this, &ArenaGameManager::OnReceivedMonsterKill));
}

// Forgets the collected stage rewards before listeners are called, so a refresh already sees them
// empty, and then clears the running game. Both rebirth handlers end here.
void ArenaGameManager::Restart() {
  m_dicGameRewardItem.clear();
  m_RefreshFunc.Invoke();
  if (m_GameRunning) m_GameRunning->ClearGame();
}

void ArenaGameManager::RebirthComplete(const json::NodePtr&) { Restart(); }

void ArenaGameManager::_OnReceivedRebirth(ePacketMessageType, ePacketResult, const json::NodePtr&) { Restart(); }

void ArenaGameManager::OnReceivedStageJump(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  m_RefreshFunc.Invoke();
  // The fight is tested after the listeners have run, since one of them may have ended it.
  if (m_GameRunning) m_GameRunning->Next(true, 0, 0, nullptr);
}

void ArenaGameManager::OnReceivedStageFailed(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  m_RefreshFunc.Invoke();
  if (m_GameRunning) m_GameRunning->ClearGame();
}

void ArenaGameManager::OnReceivedGuildRaidJoinEnd(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  m_RefreshFunc.Invoke();
  if (m_GameRunning) m_GameRunning->ClearGame();
}

// Rewards for a kill are only announced here; they are not added to the rewards GetStageReward
// returns.
void ArenaGameManager::OnReceivedMonsterKill(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  _ShowRewardMessages(ArenaAnswerSlot(dicBody, ePacketBodyType::ARRAY_DATA_1, true));
}
