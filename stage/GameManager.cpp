/*
 * Holds the one running battle mode and drives it from a repeating tick. Run makes a mode from a
 * registered source and replaces the old one; the mode's outcome is reported through the Clear,
 * Failed and Jump methods, and the server's answer comes back to an OnReceived handler that stores
 * rewards, refreshes listeners and calls the mode's Next. The tick also accounts play time, drains
 * the speed bank, times out raids and opens waiting popups. The selected stage and its lazily
 * found progress record are shared by all these steps, so selecting a stage has to drop the
 * record.
 */
#include "stage/GameManager.h"

#include <string>
#include <utility>

#include "battle/GameCharacter.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/UIManager.h"
#include "data/BaseInstanceData.h"
#include "data/InfoManager.h"
#include "data/TableLog.h"
#include "data/UserManager.h"
#include "platform/engine/Engine.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/GameRunning.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

// 86,400 seconds times 10,000,000 ticks, so one tick is 100 nanoseconds; pass start dates and
// CURRENT_TICKS are compared in this unit.
constexpr int64_t kDayTicks = 864'000'000'000;
// Game seconds before the next stage after most results.
constexpr float kNextStageDelay = 2.0f;

template <class TRunning>
GameManager::GameRunningSource MakeSource() {
  // The record argument is ignored: the modes made this way take no run record. A mode that needs
  // one has to register its own source.
  return [](BaseInstanceData*) -> std::unique_ptr<BaseGameRunning> { return std::make_unique<TRunning>(); };
}

// The answer's free slots; a slot of the wrong kind reads as absent.
json::NodePtr AnswerObject(const json::NodePtr& dicBody, ePacketBodyType eSlot) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr value = dicBody->Get(GetPacketBodyTypeName(eSlot));
  return value && value->IsObject() ? value : nullptr;
}
json::NodePtr AnswerArray(const json::NodePtr& dicBody, ePacketBodyType eSlot) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr value = dicBody->Get(GetPacketBodyTypeName(eSlot));
  return value && value->IsArray() ? value : nullptr;
}

// A STAGE_JUMP answer continues with 0 seconds of delay, any other type with 2.
float NextDelay(ePacketMessageType eType) { return eType == ePacketMessageType::STAGE_JUMP ? 0.0f : kNextStageDelay; }

// Episode and act 0 stand for no stage, so callers can pass the mode's template without checking
// it.
int32_t EpisodeOf(const StageTemplateData* pStage) { return pStage ? pStage->EPISODE_ID() : 0; }
int32_t ActOf(const StageTemplateData* pStage) { return pStage ? pStage->ACT_ID() : 0; }

// Results are written at once, not after the usual delay: a crash right after a clear keeps it.
void SaveStoreNow() {
  const VirtualServerManager* pServer = ClientNetworkManager::Instance()->VIRTUAL_SERVER();
  // With no virtual server, or one without a database, there is nothing to write and the call does
  // nothing.
  if (pServer && pServer->DATABASE()) pServer->DATABASE()->Save();
}

// The request layer's offline-progress pushes wait here for the comeback popup.
class GameOfflineProcessReceiver : public IOfflineProcessReceiver {
 public:
  // Goes through the OFFLINE_PROCESS_INFO setter, which decides whether a popup is due; the popup
  // itself is opened later by the tick.
  void ReceiveOfflineProcess(const json::NodePtr& body) override {
    GameManager::Instance()->OFFLINE_PROCESS_INFO(OffLineProcessInfo::Parse(body));
  }
};

}  // namespace

// ARENA_RUNNING and BATTLE_SOUL_RUNNING get no source here, so Run returns false for them until
// RegisterGameRunningSource supplies one.
GameManager::GameManager() {
  m_dicGameRunningSource[eGameRunningType::NORMAL_RUNNING] = MakeSource<NormalGameRunning>();
  m_dicGameRunningSource[eGameRunningType::WRAITH_RUNNING] = MakeSource<PlainWraithGameRunning>();
  m_dicGameRunningSource[eGameRunningType::RAID_RUNNING] = MakeSource<RaidGameRunning>();
  m_dicGameRunningSource[eGameRunningType::DAILY_DUNGEON_RUNNING] = MakeSource<DailyDungeonGameRunning>();
}

GameManager::~GameManager() = default;

void GameManager::InitData() {
  ClientNetworkManager::OfflineProcessReceiver::Register(std::make_unique<GameOfflineProcessReceiver>());
  StartRoutine(_Update());
}

// Replaces the source of a kind, or removes it when the function is empty. A mode already running
// is not touched; the change counts from the next Run.
void GameManager::RegisterGameRunningSource(eGameRunningType eType, GameRunningSource fnSource) {
  if (fnSource) {
    m_dicGameRunningSource[eType] = std::move(fnSource);
  } else {
    m_dicGameRunningSource.erase(eType);
  }
}

// ---- The tick ----

engine::Routine GameManager::_Update() {
  // One wait object serves the whole loop, so it has to be refreshed before each new wait.
  WaitForSecondsRealTimeOptimized wait(kTickSeconds);
  while (true) {
    _UpdateTick();
    wait.RefreshTime();
    co_await wait;
  }
}

// Works with two clocks: CURRENT_TICKS for play time, passes and the speed bank, and the engine's
// game time for the mode and the raid limit. The speed is settled before the mode is updated.
void GameManager::_UpdateTick() {
  if (!m_GameRunning) return;
  IGameManagerLinks* pLinks = GameManagerLinks::Get();

  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // A previous value of 0 means no earlier tick. Run resets it, so the first tick of a mode adds
  // no play time and drains no bank.
  const int64_t lDelta = m_lPrevTicks != 0 ? lNow - m_lPrevTicks : 0;
  m_PlayData.ELAPSED_PLAY_TIME(m_PlayData.ELAPSED_PLAY_TIME() + lDelta);
  // A daily pass goes before the bank: while its key is set, the bank is not drained. When the
  // pass has ended, ChangeSpeed picks what applies next.
  if (!m_strApplyDailySpeed.empty()) {
    if (!pLinks || pLinks->DailyAvailable(m_strApplyDailySpeed) == eDailyPassStatus::END) ChangeSpeed();
  } else if (m_lApplySpeedBank != 0) {
    // A clock that went back drains nothing rather than refilling the bank.
    int64_t lRest = 0;
    // For a delta of -5 the rest is set to 1, which keeps the bank applied and untouched. Without
    // links the rest stays 0 and the speed is chosen anew.
    if (pLinks) lRest = lDelta > 0 ? pLinks->DecreaseSpeedBankTicks(m_lApplySpeedBank, lDelta) : 1;
    if (lRest <= 0) ChangeSpeed();
  }
  m_lPrevTicks = lNow;

  const double dGameTime = engine::Engine::Instance().Time();
  // The first pass has no earlier time to subtract and hands the mode 0 seconds.
  const float fElapsed = m_bPrevTime ? static_cast<float>(dGameTime - m_dPrevTime) : 0.0f;
  m_dPrevTime = dGameTime;
  m_bPrevTime = true;
  m_GameRunning->UpdateGame(fElapsed);
  // The update can lead to End, which resets the mode, so the pointer is tested again before the
  // raid check.
  if (!m_GameRunning) return;

  if (m_GameRunning->RUNNING_TYPE() == eGameRunningType::RAID_RUNNING) {
    // The raid clock stands still while the raid animation flag is set, so the animation does not
    // cost fight time.
    if (!m_bRaidAnimation) m_fRaidElapsedTime += fElapsed;
    // A fight that already reported (its update stopped) does not time out as well.
    if (m_fRaidElapsedTime >= kRaidSeconds && !m_GameRunning->GAME_END() && !m_GameRunning->IsUpdateStop()) {
      // Cut back to the limit, so a tick that overshoots leaves exactly kRaidSeconds for readers
      // of the clock.
      m_fRaidElapsedTime = kRaidSeconds;
      m_GameRunning->TimeOutFailed();
      // GAME_END also keeps the next tick from timing out again, since the clock stays at the
      // limit. The mode is tested first because the failure call may have dropped it.
      if (m_GameRunning) m_GameRunning->GAME_END(true);
    }
  }

  // At most one popup is opened per tick, the rebirth one first. Each flag is cleared before
  // MakeUI is called, so later ticks do not ask for the same popup again while it is being made.
  if (m_bShowStoneCount && Ready()) {
    m_bShowStoneCount = false;
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Rebirth_Success_Popup,
        [this](eUIType ePriority, eUIType eType, engine::GameObject* pMakeUI) {
          _LoadRebirthComplete(ePriority, eType, pMakeUI);
        },
        false);
  } else if (m_bShowOffLineProcessInfo && Ready()) {
    m_bShowOffLineProcessInfo = false;
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Comeback,
        [this](eUIType ePriority, eUIType eType, engine::GameObject* pMakeUI) {
          _LoadOffLineProcess(ePriority, eType, pMakeUI);
        },
        false);
  }
}

// ---- Mode control ----

bool GameManager::Run(eGameRunningType runningType, const StageTemplateData* pStage, bool bRestart,
                      BaseInstanceData* pBattleSoulRecord) {
  // The same kind is refused before anything is reset, so a repeated call without bRestart leaves
  // the running fight and its damage totals alone.
  if (m_GameRunning && m_GameRunning->RUNNING_TYPE() == runningType && !bRestart) return false;
  m_dRaidDamage = 0;
  m_dEndRaidDamage = 0;
  m_dicCharacterDamage.clear();
  m_dicDamageSource.clear();

  const auto itSource = m_dicGameRunningSource.find(runningType);
  if (itSource == m_dicGameRunningSource.end()) return false;
  // The new mode is made before the old one is destroyed: when there is no source, or it returns
  // null, the current mode stays in place.
  std::unique_ptr<BaseGameRunning> pRunning = itSource->second(pBattleSoulRecord);
  if (!pRunning) return false;
  if (runningType == eGameRunningType::RAID_RUNNING) m_fRaidElapsedTime = 0;

  // The old mode removes its scene parts while its stage and record still exist; both may be
  // replaced in the next steps.
  if (m_GameRunning) m_GameRunning->DestroyData();
  SELECT_STAGE(pStage);
  m_GameRunning = std::move(pRunning);
  // SELECT_STAGE has just cleared the cached record, so this finds the new stage's one. For a
  // daily dungeon it makes a record and adds it to the list, which is why the cleanup below has to
  // spare it.
  StageInstanceData* pRecord = STAGE_INSTANCE_DATA();
  // Only the new mode can hold a daily dungeon's own record now.
  std::erase_if(m_listDailyStageInstanceData,
                [pRecord](const std::unique_ptr<StageInstanceData>& pDaily) { return pDaily.get() != pRecord; });
  m_GameRunning->SetStageData(pStage, pRecord);
  m_GameRunning->InitGame();

  // Time spent between two modes must not count as play time, so the next tick starts without a
  // previous value.
  m_lPrevTicks = 0;
  ClearGameRewardItem();
  // Called once the new mode is in place, so the speed is worked out with that mode running and
  // not the old one.
  ChangeSpeed();
  return true;
}

// The mode is cleared, then its scene parts go, then the object itself. The stage selection stays,
// and a second call finds no mode and does nothing.
void GameManager::End() {
  if (!m_GameRunning) return;
  m_GameRunning->ClearGame();
  m_GameRunning->DestroyData();
  m_GameRunning.reset();
}

void GameManager::Restart() {
  ClearGameRewardItem();
  _Refresh();
  if (m_GameRunning) m_GameRunning->ClearGame();
  ChangeSpeed();
}

// Refused between a result and the next stage, where the stage has already been reported. The play
// data is emptied before FailedStage, which would otherwise send what was gathered so far.
void GameManager::RestartStage() {
  if (m_GameRunning && m_GameRunning->IsUpdateStop()) return;
  m_PlayData.ClearData();
  FailedStage();
}

// The popup is not opened here but flagged for the tick, which waits until the restarted mode is
// Ready. The rewards are kept for _LoadRebirthComplete.
void GameManager::RebirthComplete(const json::NodePtr& arrRewardItem) {
  _Refresh();
  if (m_GameRunning) m_GameRunning->ClearGame();
  SaveStoreNow();
  m_arrRewardItem = arrRewardItem;
  m_bShowStoneCount = true;
}

// Restarts the mode whatever the answer's result; neither the result nor the body is read.
void GameManager::_OnReceivedRebirth(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  _Refresh();
  if (m_GameRunning) m_GameRunning->ClearGame();
}

void GameManager::IncreaseConditionValue() {
  if (m_GameRunning) m_GameRunning->IncreaseConditionValue();
}
void GameManager::ShowSamuraiBackground() {
  if (m_GameRunning) m_GameRunning->ShowSamuraiBackground();
}
void GameManager::HideSamuraiBackground() {
  if (m_GameRunning) m_GameRunning->HideSamuraiBackground();
}
void GameManager::SetSamuraiBackground(bool bEnabled) {
  if (m_GameRunning) m_GameRunning->SetSamuraiBackground(bEnabled);
}
void GameManager::CharacterBuffRelease(const std::vector<Observer_Component*>& listCharacter) {
  if (m_GameRunning) m_GameRunning->CharacterBuffRelease(listCharacter);
}

// ---- Stage selection ----

void GameManager::SELECT_STAGE(const StageTemplateData* pStage) {
  m_SelectStage = pStage;
  // The cached record belongs to the previous stage; STAGE_INSTANCE_DATA looks up the new one on
  // its next call.
  m_StageInstanceData = nullptr;
}

// Finds the record on first use and caches it until the next SELECT_STAGE. A null result is not
// held: the lookup is repeated on each call until the user's data has a record.
StageInstanceData* GameManager::STAGE_INSTANCE_DATA() {
  if (m_StageInstanceData || !m_SelectStage) return m_StageInstanceData;
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pLinks && pLinks->IsDailyDungeon(m_SelectStage->EPISODE_ID())) {
    auto pRecord = std::make_unique<StageInstanceData>();
    pRecord->EPISODE_ID(m_SelectStage->EPISODE_ID());
    pRecord->ACT_ID(m_SelectStage->ACT_ID());
    // A daily dungeon's record is made fresh for the run and starts at the template's lowest
    // stage, not at saved progress.
    pRecord->CURRENT_STAGE(m_SelectStage->STAGE_LEVEL_MIN());
    m_StageInstanceData = pRecord.get();
    // The list takes ownership. Moving the unique_ptr does not move the record, so the raw pointer
    // cached above stays valid.
    m_listDailyStageInstanceData.push_back(std::move(pRecord));
    return m_StageInstanceData;
  }
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  if (pStages)
    m_StageInstanceData = pStages->GetStageInstanceData(m_SelectStage->EPISODE_ID(), m_SelectStage->ACT_ID());
  return m_StageInstanceData;
}

// Compares episode and act, not pointers, because the record and the template are different
// objects. False when either is missing.
bool GameManager::_RecordIsStage(const StageTemplateData* pStage) {
  const StageInstanceData* pRecord = STAGE_INSTANCE_DATA();
  return pRecord && pStage && pRecord->EPISODE_ID() == pStage->EPISODE_ID() && pRecord->ACT_ID() == pStage->ACT_ID();
}

// ---- Speed ----

void GameManager::ChangeSpeed() {
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // Without a speed manager the time scale is left as it stands, which is why HoldPause has its
  // own way to restore it.
  if (!pLinks || !pLinks->HasSpeedManager()) return;
  const InfoManager* pInfo = InfoManager::Instance();

  float fSpeed = 1.0f;
  stSpeedInfo speedInfo;
  if (pInfo->GetDefaultSpeedInfo(speedInfo)) {
    fSpeed = speedInfo.SPEED;
  } else {
    LogTableError("SPEED_INFO", InfoManager::DEFAULT_SPEED_KEY, "no row; the game runs at speed 1");
  }

  // During a jump, or with the speed-up switched off, the default speed applies. The bank id is
  // set to 0 so the tick does not drain time that is not being used.
  if (IsJump() || !pLinks->IsSpeedUse()) {
    m_lApplySpeedBank = 0;
  } else if (stSpeedInfo tripleInfo; pInfo->GetSpeedInfo(eSpeedInfoKey::TRIPLE, tripleInfo) && _ApplyDailyPass()) {
    // The pass pays for the speed, so no bank may be drained beside it.
    m_lApplySpeedBank = 0;
    fSpeed = tripleInfo.SPEED;
  } else {
    // No pass applies: the old pass key has to go, or the tick would keep checking it and skip the
    // bank.
    m_strApplyDailySpeed.clear();
    stSpeedBank bank;
    // Id 0 means no bank. Any other id is the one the tick drains, until its rest reaches 0 and
    // this method runs again.
    m_lApplySpeedBank = pLinks->GetFastSpeedBank(bank) ? bank.UNIQUE_ID : 0;
    if (m_lApplySpeedBank != 0 && pInfo->GetSpeedInfo(bank.SPEED_INFO_TKEY, speedInfo)) fSpeed = speedInfo.SPEED;
  }
  // A hold wins over every speed. Otherwise the offset is added before the factor: speed 2 with
  // offset 0.5 and no buff gives (2 + 0.5) * 1 = 2.5.
  engine::Engine::Instance().SetTimeScale(m_nPauseHold > 0 ? 0.0f : (fSpeed + m_OffsetSpeed) * OFFSET_PERC_SPEED());
}

// Holds are counted, so overlapping pauses work: after two holds the first release leaves 1 and
// the game stays stopped, and the second reaches 0 and lets it go on.
void GameManager::HoldPause(bool bHold) {
  engine::Engine& engine = engine::Engine::Instance();
  if (bHold) {
    // Saved by the first hold alone; a second one would read the 0 set by the first.
    if (m_nPauseHold++ == 0) m_fHeldTimeScale = engine.TimeScale();
    engine.SetTimeScale(0);
    return;
  }
  // A release without a hold is ignored, so the count does not go below 0.
  if (m_nPauseHold == 0 || --m_nPauseHold > 0) return;
  // In maintenance, or when the ping is no longer active, the last release leaves the game
  // stopped. HasInstance is asked first so that this check does not make the network manager.
  const bool bFatal = VornaGlobal::isMaintenance ||
                      (ClientNetworkManager::HasInstance() && !ClientNetworkManager::Instance()->PING_ACTIVE());
  if (bFatal) return;
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pLinks && pLinks->HasSpeedManager()) {
    // Worked out anew rather than restored, because a pass, a bank or the offset may have changed
    // during the hold.
    ChangeSpeed();
  } else {
    engine.SetTimeScale(m_fHeldTimeScale);
  }
}

// Walks the packages of the triple-speed row and the passes of each, in table order. The pass key
// is stored on success alone; the caller clears an old one after a false result.
bool GameManager::_ApplyDailyPass() {
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  stSpeedInfo tripleInfo;
  if (!pLinks || !InfoManager::Instance()->GetSpeedInfo(eSpeedInfoKey::TRIPLE, tripleInfo)) return false;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  for (const std::string& strShopKey : tripleInfo.LIST_SPEED_PACKAGE) {
    for (const std::string& strPassKey : pLinks->GetShopDailyPassKeys(strShopKey)) {
      stDailyPass pass;
      if (!pLinks->GetDailyPass(strPassKey, pass) || pass.TRIPLE_SPEED != 1) continue;
      // Only the first x3 pass counts: when it has run out, no later one is looked at.
      const int64_t lEnd = pass.START_DATE_TICKS + static_cast<int64_t>(pass.DAYS) * kDayTicks;
      // At least one tick must be left. A 30-day pass ends 30 * 864,000,000,000 =
      // 25,920,000,000,000 ticks after its start, and at exactly that moment the difference is 0
      // and it no longer applies.
      if (lEnd - lNow < 1) return false;
      m_strApplyDailySpeed = strPassKey;
      return true;
    }
  }
  return false;
}

// Takes effect at once through ChangeSpeed; during a hold the time scale stays 0 and the offset
// shows after the release.
void GameManager::OFFSET_SPEED(float fOffset) {
  m_OffsetSpeed = fOffset;
  ChangeSpeed();
}

float GameManager::OFFSET_PERC_SPEED() const {
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  return pLinks && pLinks->IsPelluxBuff() ? kPelluxBuffSpeed : 1.0f;
}

// ---- Result requests ----

void GameManager::_SendSpeedAndPlayData() {
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // Without links an empty object is sent, so the speed request goes out in either case.
  pNetwork->SendSpeed(pLinks ? pLinks->TakeChangedSpeedBanks() : json::Node::MakeObject(), OnPacketComplete{});
  pNetwork->SendPlayData(m_PlayData.ToDictionary(), OnPacketComplete{});
  // Emptied as soon as it has been turned into the request, so each report carries just the play
  // since the one before.
  m_PlayData.ClearData();
}

void GameManager::ClearStage() {
  if (!m_GameRunning) return;
  SaveStoreNow();
  if (IGameManagerLinks* pLinks = GameManagerLinks::Get()) {
    // Tracked before the stage end is sent, because the answer moves the record on to the next
    // stage.
    if (const StageInstanceData* pRecord = STAGE_INSTANCE_DATA()) pLinks->TrackStage(pRecord->CURRENT_STAGE());
  }
  if (const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA()) {
    ClientNetworkManager::Instance()->SendStageEnd(pStage->EPISODE_ID(), pStage->ACT_ID(),
                                                   OnPacketComplete::Bind(this, &GameManager::OnReceivedStageEnd));
  }
  // Also sent when the mode has no stage template and no stage end went out; the same holds for
  // the other result methods that test the template.
  _SendSpeedAndPlayData();
}

void GameManager::FailedStage() {
  if (!m_GameRunning) return;
  if (const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA()) {
    ClientNetworkManager::Instance()->SendStageFailed(
        pStage->EPISODE_ID(), pStage->ACT_ID(), OnPacketComplete::Bind(this, &GameManager::OnReceivedStageFailed));
  }
  _SendSpeedAndPlayData();
}

// Sends the same request as FailedStage but binds another handler: OnReceivedStageJump goes on
// without delay, where a failure waits 2 seconds.
void GameManager::JumpStage() {
  if (!m_GameRunning) return;
  if (const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA()) {
    ClientNetworkManager::Instance()->SendStageFailed(pStage->EPISODE_ID(), pStage->ACT_ID(),
                                                      OnPacketComplete::Bind(this, &GameManager::OnReceivedStageJump));
  }
  _SendSpeedAndPlayData();
}

// Shares the handler of a cleared stage; the answer's message type then decides the delay in
// NextDelay. Without a mode the stage request is left out, but speed and play data still go.
void GameManager::JumpStage(int32_t nJump) {
  if (const StageTemplateData* pStage = m_GameRunning ? m_GameRunning->STAGE_TEMPLATE_DATA() : nullptr) {
    ClientNetworkManager::Instance()->SendStageJump(pStage->EPISODE_ID(), pStage->ACT_ID(), nJump,
                                                    OnPacketComplete::Bind(this, &GameManager::OnReceivedStageEnd));
  }
  _SendSpeedAndPlayData();
}

// Answered by OnReceivedStageEnd too, so the stage to go on with is taken from the answer's
// CLEAR_STAGE and not from nSetStage.
void GameManager::SetStage(int32_t nSetStage) {
  if (const StageTemplateData* pStage = m_GameRunning ? m_GameRunning->STAGE_TEMPLATE_DATA() : nullptr) {
    ClientNetworkManager::Instance()->SendStageSet(pStage->EPISODE_ID(), pStage->ACT_ID(), nSetStage,
                                                   OnPacketComplete::Bind(this, &GameManager::OnReceivedStageEnd));
  }
  _SendSpeedAndPlayData();
}

// The stage number comes from the caller, unlike ClearStage, whose request names just episode and
// act.
void GameManager::ClearDailyStage(int32_t nStage) {
  if (!m_GameRunning) return;
  if (const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA()) {
    ClientNetworkManager::Instance()->SendDailyStageEnd(
        pStage->EPISODE_ID(), pStage->ACT_ID(), nStage,
        OnPacketComplete::Bind(this, &GameManager::OnReceivedDailyStageEnd));
  }
  _SendSpeedAndPlayData();
}

void GameManager::FailedDailyStage(int32_t nStage) {
  if (!m_GameRunning) return;
  if (const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA()) {
    ClientNetworkManager::Instance()->SendDailyStageFailed(
        pStage->EPISODE_ID(), pStage->ACT_ID(), nStage,
        OnPacketComplete::Bind(this, &GameManager::OnReceivedDailyStageFailed));
  }
  _SendSpeedAndPlayData();
}

void GameManager::ClearBattleSoul(const BaseInstanceData* pRunRecord, const json::NodePtr& dicRestHP) {
  if (!m_GameRunning) return;
  // The request names the run by its record's id, so without a record no result is sent and no
  // answer will call Next.
  if (pRunRecord) {
    ClientNetworkManager::Instance()->SendBattleSoulStageComplete(
        pRunRecord->UNIQUE_ID(), dicRestHP, OnPacketComplete::Bind(this, &GameManager::OnReceivedBattleSoulComplete));
  }
  _SendSpeedAndPlayData();
}

void GameManager::FailedBattleSoul(const BaseInstanceData* pRunRecord, const json::NodePtr& dicRestHP,
                                   const json::NodePtr& dicRestEnemyHP) {
  if (!m_GameRunning) return;
  if (pRunRecord) {
    ClientNetworkManager::Instance()->SendBattleSoulStageFail(
        pRunRecord->UNIQUE_ID(), dicRestHP, dicRestEnemyHP,
        OnPacketComplete::Bind(this, &GameManager::OnReceivedBattleSoulFailed));
  }
  _SendSpeedAndPlayData();
}

void GameManager::ClearRaidStage() {
  if (!m_GameRunning) return;
  // Keeps the reported total apart from the running one, which AddDamage can still raise while the
  // answer is under way.
  m_dEndRaidDamage = m_dRaidDamage;
  const StageTemplateData* pStage = m_GameRunning->STAGE_TEMPLATE_DATA();
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // Index 0 is sent when there are no links to look it up.
  const int32_t nIndex = pLinks ? pLinks->GetGuildRaidIndex(EpisodeOf(pStage), ActOf(pStage)) : 0;
  ClientNetworkManager::Instance()->SendGuildRaidJoinEnd(
      nIndex, m_dRaidDamage, OnPacketComplete::Bind(this, &GameManager::OnReceivedGuildRaidJoinEnd));
  _SendSpeedAndPlayData();
}

// ---- Kill and damage reports ----

void GameManager::MonsterDieReward(const GameCharacter* pMonsterCharacter) {
  const CharacterTemplateData* pTemplate = pMonsterCharacter ? pMonsterCharacter->CHARACTER_TEMPLATE() : nullptr;
  if (!pTemplate) return;
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  const bool bEvent = pLinks && pLinks->IsDropEventMonster(*pMonsterCharacter);
  // Counted before the stage check, so a kill without a selected stage still reaches the play data
  // although no kill request is sent.
  m_PlayData.AddKillMonster(pTemplate->KEY(), 1);
  if (!m_SelectStage) return;
  ClientNetworkManager::Instance()->SendMonsterKill(m_SelectStage->EPISODE_ID(), m_SelectStage->ACT_ID(),
                                                    pTemplate->KEY(), bEvent ? 1 : 0,
                                                    OnPacketComplete::Bind(this, &GameManager::OnReceivedMonsterKill));
}

void GameManager::AddDamage(double dDamage, const GameCharacter* pGameCharacter, bool bAccumulation) {
  // Added before the character is tested, so damage without a known source still counts toward the
  // raid total.
  if (bAccumulation) m_dRaidDamage += dDamage;
  if (!pGameCharacter) return;
  m_dicCharacterDamage[pGameCharacter] += dDamage;
  if (!m_dicDamageSource.contains(pGameCharacter)) {
    const CharacterTemplateData* pTemplate = pGameCharacter->CHARACTER_TEMPLATE();
    // Written at the character's first hit and then left alone. The size is read before the new
    // entry is inserted, as the right side of an assignment is evaluated first, so the characters
    // are numbered 0, 1, 2 in order of first hit.
    m_dicDamageSource[pGameCharacter] = {pGameCharacter->TEAM_TYPE(), pTemplate ? pTemplate->KEY() : std::string(),
                                         static_cast<int64_t>(m_dicDamageSource.size())};
  }
}

// ---- Answers ----

void GameManager::_Refresh() { m_RefreshFunc.Invoke(); }

void GameManager::OnReceivedStageEnd(ePacketMessageType eType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr dicData = AnswerObject(dicBody, ePacketBodyType::DICTIONARY_DATA_1);
  const int32_t nClearStage = VornaGlobal::GetInteger(dicData, "CLEAR_STAGE");
  const int32_t nComplete = VornaGlobal::GetInteger(dicData, "COMPLETE");
  const StageManager* pStages = StageManager::Instance();
  // The record decides where the rewards go. On the campaign stage they are announced but not
  // listed, on the wraith tower stage listed but not announced, and on any other stage, or without
  // a record, both.
  const bool bNoRecord = STAGE_INSTANCE_DATA() == nullptr;
  AddRewardView(AnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1),
                bNoRecord || !_RecordIsStage(pStages->GetNormalStage()),
                bNoRecord || !_RecordIsStage(pStages->GetWraithTowerStage()));
  _Refresh();
  // Called last, because the mode may start its next stage here and the rewards have to be stored
  // under the finished one first.
  if (m_GameRunning) m_GameRunning->Next(nComplete > 0, nClearStage, NextDelay(eType), nullptr);
}

void GameManager::OnReceivedStageFailed(ePacketMessageType eType, ePacketResult, const json::NodePtr& dicBody) {
  _Refresh();
  const json::NodePtr dicData = AnswerObject(dicBody, ePacketBodyType::DICTIONARY_DATA_1);
  // Without this key the answer is a plain failure: no rewards are read and the mode goes on after
  // 2 seconds with stage 0.
  if (!dicData || !dicData->Has("WRAITH_TOWER_FAILED_STAGE")) {
    if (m_GameRunning) m_GameRunning->Next(false, 0, kNextStageDelay, nullptr);
    return;
  }
  const StageManager* pStages = StageManager::Instance();
  const bool bNoRecord = STAGE_INSTANCE_DATA() == nullptr;
  AddRewardView(AnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1),
                bNoRecord || !_RecordIsStage(pStages->GetNormalStage()),
                bNoRecord || !_RecordIsStage(pStages->GetWraithTowerStage()));
  // A second refresh, since listeners were first called before the rewards were added.
  _Refresh();
  if (m_GameRunning) {
    // Passed as not completed, yet with the stage number from the answer, which sets it apart from
    // the plain failure above.
    m_GameRunning->Next(false, VornaGlobal::GetInteger(dicData, "WRAITH_TOWER_FAILED_STAGE"), NextDelay(eType),
                        nullptr);
  }
}

// Neither result nor body is read: the mode goes on at once, with no stage named.
void GameManager::OnReceivedStageJump(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  _Refresh();
  if (m_GameRunning) m_GameRunning->Next(false, 0, 0.0f, nullptr);
}

void GameManager::OnReceivedDailyStageEnd(ePacketMessageType eType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr dicData = AnswerObject(dicBody, ePacketBodyType::DICTIONARY_DATA_1);
  // Daily rewards are listed for the result screen and not announced as event messages.
  AddRewardView(AnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1), true, false);
  _Refresh();
  if (m_GameRunning) {
    m_GameRunning->Next(VornaGlobal::GetInteger(dicData, "COMPLETE") > 0,
                        VornaGlobal::GetInteger(dicData, "CLEAR_STAGE"), NextDelay(eType), nullptr);
  }
}

void GameManager::OnReceivedDailyStageFailed(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  _Refresh();
  if (!m_GameRunning) return;
  const json::NodePtr dicData = AnswerObject(dicBody, ePacketBodyType::DICTIONARY_DATA_1);
  // A failed run that names its stage counts as completed up to there and ends without delay; one
  // without the key is passed on as a failure after 2 seconds.
  if (dicData && dicData->Has("DAILY_DUNGEON_FAILED_STAGE")) {
    m_GameRunning->Next(true, VornaGlobal::GetInteger(dicData, "DAILY_DUNGEON_FAILED_STAGE"), 0.0f, nullptr);
  } else {
    m_GameRunning->Next(false, 0, kNextStageDelay, nullptr);
  }
}

void GameManager::OnReceivedBattleSoulComplete(ePacketMessageType, ePacketResult eResult,
                                               const json::NodePtr& dicBody) {
  AddRewardView(AnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1), true, false);
  _Refresh();
  // Completion depends on the packet's result, not on a COMPLETE field. The body goes along for
  // the mode to read.
  if (m_GameRunning) m_GameRunning->Next(eResult == ePacketResult::SUCCESS, 1, kNextStageDelay, dicBody);
}

void GameManager::OnReceivedBattleSoulFailed(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  _Refresh();
  if (m_GameRunning) m_GameRunning->Next(false, 0, kNextStageDelay, nullptr);
}

void GameManager::OnReceivedGuildRaidJoinEnd(ePacketMessageType eType, ePacketResult, const json::NodePtr& dicBody) {
  _Refresh();
  // A raid is reported as not completed whatever the answer; the mode gets the body to work with.
  if (m_GameRunning) m_GameRunning->Next(false, 1, NextDelay(eType), dicBody);
}

void GameManager::OnReceivedMonsterKill(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr arrReward = AnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1);
  // Kill rewards are announced but not listed, so they do not show up among a stage's result
  // rewards.
  if (arrReward && arrReward->Size() > 0) AddRewardView(arrReward, false, true);
}

// ---- Reward views ----

void GameManager::AddRewardView(const json::NodePtr& arrRewardItem, bool bAddRewardItem, bool bShowEventMessage) {
  if (!arrRewardItem || !arrRewardItem->IsArray()) return;
  // The answer has already moved the record on: the stage just finished is the one before.
  const StageInstanceData* pRecord = STAGE_INSTANCE_DATA();
  // With CURRENT_STAGE at 8 after the answer, the rewards are stored under 7. Without a record
  // they go under 1.
  _AddRewardView(pRecord ? pRecord->CURRENT_STAGE() - 1 : 1, arrRewardItem, bAddRewardItem, bShowEventMessage);
}

// A failure does not move the record on, so rewards are stored under the current stage itself: 8
// stays 8.
void GameManager::AddFailedRewardView(const json::NodePtr& arrRewardItem, bool bAddRewardItem, bool bShowEventMessage) {
  if (!arrRewardItem || !arrRewardItem->IsArray()) return;
  const StageInstanceData* pRecord = STAGE_INSTANCE_DATA();
  _AddRewardView(pRecord ? pRecord->CURRENT_STAGE() : 1, arrRewardItem, bAddRewardItem, bShowEventMessage);
}

void GameManager::_AddRewardView(int32_t nStage, const json::NodePtr& arrRewardItem, bool bAddRewardItem,
                                 bool bShowEventMessage) {
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  for (const json::NodePtr& dicEntry : arrRewardItem->Elements()) {
    stGameRewardItem rewardItem;
    // A bad entry is skipped by itself; the rest of the array is still read.
    if (!dicEntry || !dicEntry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(dicEntry, rewardItem)) continue;
    // The stage's entry is made with its first listed reward, so GetStageReward returns null for a
    // stage that had none.
    if (bAddRewardItem) m_dicGameRewardItem[nStage].AddItem(rewardItem);
    if (!bShowEventMessage || !pLinks) continue;
    // Other reward kinds are listed without a message.
    if (rewardItem.TYPE == eInstanceDataType::TOMB_DATA) {
      pLinks->ShowTombEventMessage(rewardItem.ITEM_TKEY);
    } else if (rewardItem.TYPE == eInstanceDataType::ITEM_DATA) {
      pLinks->ShowItemEventMessage(rewardItem.ITEM_TKEY, rewardItem.ITEM_COUNT);
    }
  }
}

GameRewardItem* GameManager::GetStageReward(int32_t nStage) {
  const auto it = m_dicGameRewardItem.find(nStage);
  return it == m_dicGameRewardItem.end() ? nullptr : &it->second;
}

// ---- Popups ----

void GameManager::OFFLINE_PROCESS_INFO(std::shared_ptr<OffLineProcessInfo> pInfo) {
  // A push that covered no stage (a new player's first start, a campaign already at its cap) is
  // kept for its readers but opens no comeback screen: both of its stage labels would read alike.
  m_bShowOffLineProcessInfo = pInfo && pInfo->IS_VALID();
  // Moved after the flag is set, because pInfo is empty once it has been moved from.
  m_OfflineProcessInfo = std::move(pInfo);
}

void GameManager::_LoadOffLineProcess(eUIType, eUIType, engine::GameObject* pMakeUI) {
  if (!pMakeUI) return;
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pLinks && m_OfflineProcessInfo) pLinks->BindComebackPopup(*pMakeUI, *m_OfflineProcessInfo);
  // The popup has been bound by now, so the data is dropped and cannot be shown twice.
  m_OfflineProcessInfo.reset();
  m_bShowOffLineProcessInfo = false;
}

void GameManager::_LoadRebirthComplete(eUIType, eUIType, engine::GameObject* pMakeUI) {
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pMakeUI && pLinks) pLinks->BindRebirthPopup(*pMakeUI, m_arrRewardItem);
}

bool IsGuildRaidRunning() {
  // Asked on every HP read: a stat read must not make the manager, and without one nothing runs.
  return GameManager::HasInstance() && GameManager::Instance()->GetRunningType() == eGameRunningType::RAID_RUNNING;
}
