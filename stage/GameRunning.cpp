/*
 * Runs the stage fight tick by tick and holds the rules that differ between the campaign, the
 * daily dungeon and the guild raid. Init, clear and Next queue transition entries, and UpdateGame
 * stands still while that queue holds anything or the stop flag is set. Once running, it shows
 * waiting monsters, starts the next phase by time or when no monster is left, and ends in
 * ClearFunction or FailedFunction, which the modes override to report to GameManager. The campaign
 * also counts won fights towards its warp and bone mimic thresholds, while the other two modes
 * switch those counters off. Next then either queues another transition or, in the side modes,
 * marks the game ended and opens a result screen.
 */
#include "stage/GameRunning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/PacketTypes.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/UserManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "stage/BackgroundEvent.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

int32_t StageTeamType(const StageTemplateData* pStage) { return pStage ? pStage->TEAM_INSTANCE_TYPE() : 0; }

}  // namespace

NormalGameRunning::NormalGameRunning() = default;

NormalGameRunning::~NormalGameRunning() {
  // The mode may go without DestroyData (a test's reset): its routine must not outlive it.
  if (m_TransitionRoutine) VornaGlobal::StopRoutine(m_TransitionRoutine);
  if (m_JumpRoutine) VornaGlobal::StopRoutine(m_JumpRoutine);
  if (m_ActorSyncRoutine) VornaGlobal::StopRoutine(m_ActorSyncRoutine);
  // This routine is stopped only while m_bBackgroundRun says it is running; the other handles are
  // tested on their own.
  if (m_bBackgroundRun && m_SamuraiBackgroundRoutine) VornaGlobal::StopRoutine(m_SamuraiBackgroundRoutine);
}

void NormalGameRunning::SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) {
  STAGE_TEMPLATE_DATA(pStage);
  STAGE_INSTANCE_DATA(pRecord);
}

void NormalGameRunning::InitGame() {
  m_bBoneMimicCheck = true;
  m_bMimicCheck = true;
  // The entry is queued before the routine starts, so UpdateGame is already held back by a
  // non-empty queue on the first tick.
  m_listTransitionData.push_back(stTransitionData{0, false});
  bUpdateTransition = true;
  m_TransitionRoutine = VornaGlobal::StartRoutine(_UpdateTransition());
}

// Queues a transition but starts no routine: it counts on the one InitGame started.
void NormalGameRunning::ClearGame() {
  m_nLastEventStage = 0;
  GAME_END(false);
  m_listTransitionData.push_back(stTransitionData{0, false});
}

int32_t NormalGameRunning::GetTeamType() const {
  if (!UserManager::HasInstance()) return 0;
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  return pStages ? pStages->CAMPAIGN_TEAM_INSTANCE_TYPE() : 0;
}

// Only the flag is lowered for the transition routine here; its handle is stopped in the
// destructor.
void NormalGameRunning::DestroyData() {
  ReleaseBackground(m_listBackground, m_listBackObject);
  if (ObserverManager::HasInstance()) {
    ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_1, true);
    ObserverManager::Instance()->ClearTeam(eTeamType::TEAM_2, false);
  }
  bUpdateTransition = false;
}

// The campaign goes on in the same way whatever the answer says, so only the delay is used. The
// side modes override this to read the rest.
void NormalGameRunning::Next(bool bComplete, int32_t nClearStage, float fDelayTime, const json::NodePtr& dicResult) {
  (void)bComplete;
  (void)nClearStage;
  (void)dicResult;
  m_listTransitionData.push_back(stTransitionData{fDelayTime, false});
}

// Takes the same steps as a defeat in UpdateGame: phase data dropped, failure reported, updates
// stopped.
void NormalGameRunning::TimeOutFailed() {
  _ResetPhase();
  FailedFunction();
  m_bUpdateStop = true;
}

int32_t NormalGameRunning::_CurrentStage(int32_t nNoRecord) const {
  const StageInstanceData* pRecord = STAGE_INSTANCE_DATA();
  return pRecord ? pRecord->CURRENT_STAGE() : nNoRecord;
}

// With m_PhaseTemplateData null, UpdateGame can start no further phase. m_CurrentDataInfo and the
// monster lists are not touched here.
void NormalGameRunning::_ResetPhase() {
  m_PhaseTemplateData = nullptr;
  m_NextDataInfo = nullptr;
  m_nCurrentPhaseNumber = 0;
  m_fPhaseElapsedTime = 0;
}

// ---- The fight step ----

void NormalGameRunning::UpdateGame(float fElapsedTime) {
  if (m_bUpdateStop || !m_listTransitionData.empty()) return;
  // The phase clock and the camera check run before the warp test, so both go on during a warp.
  m_fPhaseElapsedTime += fElapsedTime;
  _CameraCheck(fElapsedTime);

  // The warp routine owns the stage until it ends.
  if (m_JumpMode == eJumpMode::JUMPING) return;
  if (m_JumpMode == eJumpMode::READY) {
    // The mode changes before the routine starts, so the next tick returns at the test above
    // instead of starting a second warp.
    m_JumpMode = eJumpMode::JUMPING;
    m_JumpRoutine = VornaGlobal::StartRoutine(_Jumping());
    return;
  }

  // Must come before the search for living monsters. A phase started in the last tick has only
  // marked its entries with SHOW; until they move into m_listMonster the search would find nobody
  // and skip straight to the following phase.
  _ShowStartedMonsters();

  // m_NextDataInfo is the phase numbered m_nCurrentPhaseNumber. With a TIME condition of 30 it
  // starts once the phase clock reaches 30, even if monsters of the current phase still live.
  bool bAdvance = m_NextDataInfo && m_NextDataInfo->PHASE_CONDITION_TYPE == ePhaseConditionType::TIME &&
                  m_fPhaseElapsedTime >= m_NextDataInfo->PHASE_FLOAT_DATA_1;
  bool bAlive = false;
  for (const auto& monster : m_listMonster) {
    Observer_Component* pMonster = monster.Get();
    if (pMonster && pMonster->SELF_CHARACTER() && pMonster->OBJECT_STATE() != eBaseObjectState::STATE_DIE) {
      bAlive = true;
      break;
    }
  }
  _RefreshBackground(fElapsedTime);
  // An empty monster list also counts as nobody alive, which is how the very first phase gets
  // started.
  if (!bAlive) bAdvance = true;

  if (bAdvance && m_PhaseTemplateData) {
    // With three phases, the first advance takes phase 0 as current, phase 1 as next and leaves
    // the number at 1. The third takes phase 2, no next, and leaves 3. One more advance asks for
    // phase 3, and a null answer there is what leads to the clear branch below.
    m_CurrentDataInfo = m_PhaseTemplateData->GetPhase(m_nCurrentPhaseNumber);
    m_NextDataInfo = m_nCurrentPhaseNumber + 1 < m_PhaseTemplateData->GetPhaseCount()
                         ? m_PhaseTemplateData->GetPhase(m_nCurrentPhaseNumber + 1)
                         : nullptr;
    if (m_CurrentDataInfo) {
      for (stMonsterSpawnInfo& info : m_listLoadData) {
        // Only marks the entries; _ShowStartedMonsters activates them at the start of the next
        // tick.
        if (info.PHASE_INDEX == m_nCurrentPhaseNumber) info.SHOW = true;
      }
      ++m_nCurrentPhaseNumber;
      m_fPhaseElapsedTime = 0;
    }
  }

  // Defeat is looked at only while a phase is current. When the last monsters are gone and no
  // phase follows, the fight is won even if the heroes fell in the same tick. Without an observer
  // manager the heroes count as dead.
  if (m_CurrentDataInfo) {
    const bool bAllDie = !ObserverManager::HasInstance() || ObserverManager::Instance()->AllDieCheck(eTeamType::TEAM_1);
    if (!bAllDie) return;
    _ResetPhase();
    FailedFunction();
    m_bUpdateStop = true;
    return;
  }
  _ResetPhase();
  // Both counters rise only on this path, so a lost or timed-out fight never brings the warp or
  // the bone mimic closer.
  IncreaseStageJumpCondition();
  IncreaseBoneMimicCondition();
  ClearFunction();
  m_bUpdateStop = true;
}

// Moves entries from m_listLoadData to m_listMonster once their phase has marked them, and places
// them ahead of the heroes as they stand now, not as they stood when the stage was loaded.
void NormalGameRunning::_ShowStartedMonsters() {
  std::vector<Observer_Component*> listHero;
  for (const auto& hero : m_listCameraCheckObserver) {
    if (hero) listHero.push_back(hero.Get());
  }
  const SpawnArea* pArea = SpawnArea::Instance();
  for (auto it = m_listLoadData.begin(); it != m_listLoadData.end();) {
    // An entry with MONSTER_OPERATION off is dropped without being shown, whichever phase it
    // belongs to.
    if (!it->MONSTER_OPERATION) {
      it = m_listLoadData.erase(it);
      continue;
    }
    Observer_Component* pMonster = it->OBSERVER_COMPONENT.Get();
    // An entry not yet marked, or whose observer is gone, stays in the list; erase and ++it must
    // stay on separate paths, or an entry would be skipped.
    if (!it->SHOW || !pMonster) {
      ++it;
      continue;
    }
    pMonster->GetGameObject()->SetActive(true);
    const float fSpawnLine = CameraController::GetHeadPosition(listHero).x + m_Distance;
    if (pArea && pMonster->SELF_CHARACTER()) {
      // POSITION_X is an offset from the spawn line: with the head at x 10, m_Distance 6 and
      // POSITION_X 1.5, the monster is placed at 17.5.
      pArea->Set(pMonster->SELF_CHARACTER(), it->AREA_TYPE, it->POSITION_X + fSpawnLine, true, true, 0);
    }
    m_listMonster.emplace_back(pMonster);
    it = m_listLoadData.erase(it);
  }
}

void NormalGameRunning::_CameraCheck(float fElapsedTime) {
  m_fCameraCheckElapsedTime += fElapsedTime;
  if (m_fCameraCheckElapsedTime < kCameraCheckSeconds) return;
  // The clock restarts from zero and drops any overshoot, so a long frame causes one check, not
  // several.
  m_fCameraCheckElapsedTime = 0;
  FollowForemostHero(m_listCameraCheckObserver);
}

// Changes the caller's list: dead heroes are removed for good and the rest reordered from front to
// back. In NormalGameRunning the same list feeds the spawn line, so a hero that should count again
// has to be added again.
void FollowForemostHero(std::vector<engine::Handle<Observer_Component>>& listHero) {
  std::erase_if(listHero, [](const engine::Handle<Observer_Component>& hero) {
    // A handle that no longer points to anything is not removed here; the sort gives it kNoHeadX
    // in place of a position.
    return hero && hero->OBJECT_STATE() == eBaseObjectState::STATE_DIE;
  });
  // Stable: of two heroes level with each other the earlier listed keeps the lead.
  std::stable_sort(listHero.begin(), listHero.end(),
                   [](const engine::Handle<Observer_Component>& a, const engine::Handle<Observer_Component>& b) {
                     const float fA = a ? a->GetTransform()->Position().x : CameraController::kNoHeadX;
                     const float fB = b ? b->GetTransform()->Position().x : CameraController::kNoHeadX;
                     return fA > fB;
                   });
  // If the first handle is empty, the camera keeps its present target.
  if (listHero.empty() || !listHero.front()) return;
  if (CameraController* pCamera = CameraController::Instance()) pCamera->ChangeTarget(listHero.front()->GetTransform());
}

void NormalGameRunning::_RefreshBackground(float fElapsedTime) {
  // Without tiles the refresh clock does not run either.
  if (m_listBackground.empty()) return;
  m_BacgkroundRefreshTime += fElapsedTime;
  if (m_BacgkroundRefreshTime < kBackgroundRefreshSeconds) return;
  m_BacgkroundRefreshTime = 0;
  const CameraController* pCamera = CameraController::Instance();
  RecycleBackgroundTile(m_listBackground, pCamera ? pCamera->MAIN_CAMERA() : nullptr);
}

// ---- Results and counters ----

void NormalGameRunning::ClearFunction() {
  UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  // The level is read on both sides of ClearStage, so only a rise that happens inside that call
  // can be reported.
  const int32_t nBefore = pUser ? pUser->GetAccountLevel() : 0;
  if (GameManager::HasInstance()) GameManager::Instance()->ClearStage();
  const int32_t nAfter = pUser ? pUser->GetAccountLevel() : 0;
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (!pLinks) return;
  if (const int32_t nEvent = LevelEventOf(nBefore, nAfter)) pLinks->ReportAccountLevel(nEvent);
}

// The new level must land exactly on 5 or 10: 4 to 5 gives 5 and 8 to 10 gives 10, but 4 to 6
// gives 0. Starting at the level already, as in 5 to 5, also gives 0, so a level is not reported
// again on later clears.
int32_t NormalGameRunning::LevelEventOf(int32_t nBefore, int32_t nAfter) {
  if (nBefore <= 4 && nAfter == 5) return 5;
  if (nBefore <= 9 && nAfter == 10) return 10;
  return 0;
}

void NormalGameRunning::FailedFunction() {
  if (GameManager::HasInstance()) GameManager::Instance()->FailedStage();
}

void NormalGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter || !pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) continue;
    const FactorTable* pTeam = pManager ? pManager->GetTeamStat(pCharacter->TEAM_TYPE()) : nullptr;
    // The team bonus is a double; nearbyint follows the current rounding mode, by default halves
    // to even, so 2.5 adds 2 levels. No team sheet means no bonus.
    const int32_t nLevelAdd =
        pTeam ? static_cast<int32_t>(std::nearbyint(pTeam->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_ADD))) : 0;
    pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kStageSkill);
    // Takes back the flag that the daily dungeon and raid versions set. Refresh comes last, once
    // the skill table and the flag are in their final state.
    pCharacter->FORCE_LEVEL_ONE(false);
    pCharacter->Refresh(nLevelAdd);
  }
}

namespace {

// The live game character of a team member whose scene object carries an AI.
GameCharacter* FightingMember(const CharacterInstanceData* pRecord) {
  if (!pRecord || !CharacterManager::HasInstance() || !ObserverManager::HasInstance()) return nullptr;
  GameCharacter* pCharacter = CharacterManager::Instance()->GetGameCharacter(pRecord);
  if (!pCharacter) return nullptr;
  for (Observer_Component* pObserver : ObserverManager::Instance()->GetObservers(pRecord)) {
    // A record can have several observers. Only one that holds this very character and has an AI
    // proves that the member is really fighting.
    if (pObserver && pObserver->SELF_CHARACTER() == pCharacter && pObserver->AI()) return pCharacter;
  }
  return nullptr;
}

}  // namespace

// Keeps the stored order and leaves out ids without a character record. The result is empty when
// the links, the player or the team are not there, so the counters that loop over it simply do not
// move.
std::vector<const CharacterInstanceData*> NormalGameRunning::_TeamRecords() const {
  std::vector<const CharacterInstanceData*> listRecord;
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const CharacterInstanceManager* pCharacters = pUser ? pUser->GetManager<CharacterInstanceManager>() : nullptr;
  stCampaignTeam team;
  if (!pLinks || !pCharacters || !pLinks->GetCampaignTeam(GetTeamType(), team)) return listRecord;
  for (const int64_t lMember : team.LIST_CHARACTER) {
    if (const CharacterInstanceData* pRecord = pCharacters->GetCharacter(lMember)) listRecord.push_back(pRecord);
  }
  return listRecord;
}

void NormalGameRunning::IncreaseStageJumpCondition() {
  if (!m_bJumpCheck) return;
  for (const CharacterInstanceData* pRecord : _TeamRecords()) {
    const CharacterTemplateData* pTemplate = pRecord->TEMPLATE_DATA();
    // A GOD_G member that is not fighting, or has no available skill, is passed over and the
    // search goes on to the next one.
    if (!pTemplate || pTemplate->CHARACTER_TYPE() != eCharacterType::GOD_G) continue;
    GameCharacter* pCharacter = FightingMember(pRecord);
    const GameCharacterSkillData* pSkill = pCharacter ? pCharacter->GetAvailableSkill() : nullptr;
    if (!pSkill || !pSkill->AVAILABLE()) continue;
    ++m_nConditionValue;
    // One won fight adds at most 1, however many members fit.
    return;
  }
}

// Like the warp counter, but it asks only for a fighting ZOMBIE_GIRL, with no test of her skill.
void NormalGameRunning::IncreaseBoneMimicCondition() {
  if (!m_bBoneMimicCheck) return;
  for (const CharacterInstanceData* pRecord : _TeamRecords()) {
    const CharacterTemplateData* pTemplate = pRecord->TEMPLATE_DATA();
    if (!pTemplate || pTemplate->CHARACTER_TYPE() != eCharacterType::ZOMBIE_GIRL) continue;
    if (!FightingMember(pRecord)) continue;
    ++m_nBoneMimicConditionValue;
    return;
  }
}

namespace {

double SheetValue(GameCharacter& character, eStatType eStat) {
  const std::shared_ptr<FactorTable>& pSheet = character.CHARACTER_FACTOR().CHAR_FACTOR_TABLE();
  return pSheet ? pSheet->GetFactorData(eStat) : 0;
}

const FactorTable* PlayerTeamStat() {
  return CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1) : nullptr;
}

// Halves to even, as the tables were tuned with.
int32_t RoundHalfEven(double dValue) {
  const double dRounded = std::nearbyint(dValue);
  // Written as a negated comparison so that NaN lands here too and becomes the minimum. Both
  // limits are tested before the cast, because casting a double outside the int32_t range is
  // undefined.
  if (!(dRounded > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (dRounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(dRounded);
}

}  // namespace

bool NormalGameRunning::_StageJumpConditionCheck(GameCharacter* pCharacter) {
  if (!pCharacter) return false;
  const FactorTable* pTeam = PlayerTeamStat();
  // The character's and the team's values are added first and rounded once: 2.5 and 2.5 make a
  // threshold of 5.
  const int32_t nThreshold = pTeam ? RoundHalfEven(SheetValue(*pCharacter, eStatType::CONTENT_WARP_COOL_TIME) +
                                                   pTeam->GetFactorData(eStatType::CONTENT_WARP_COOL_TIME))
                                   : kNoThreshold;
  return m_nConditionValue >= nThreshold;
}

// nMaxCondition is written on every path, so the caller can read it even when the answer is false.
bool NormalGameRunning::_StageBoneMimicConditionCheck(GameCharacter* pCharacter, int32_t& nMaxCondition) {
  if (!pCharacter) {
    nMaxCondition = kNoThreshold;
    return false;
  }
  nMaxCondition = RoundHalfEven(SheetValue(*pCharacter, eStatType::CONTENT_BONE_MIMIC_COOL_TIME));
  if (const FactorTable* pTeam = PlayerTeamStat()) {
    // Here each part is rounded by itself before adding, so 2.5 and 2.5 make 4, not 5 as in the
    // warp check. Without a team sheet the character's own value stands alone.
    nMaxCondition += RoundHalfEven(pTeam->GetFactorData(eStatType::CONTENT_BONE_MIMIC_COOL_TIME));
  }
  return m_nBoneMimicConditionValue >= nMaxCondition;
}

int32_t PlainWraithGameRunning::GetTeamType() const { return StageTeamType(STAGE_TEMPLATE_DATA()); }
int32_t DailyDungeonGameRunning::GetTeamType() const { return StageTeamType(STAGE_TEMPLATE_DATA()); }

// Shared start of the side modes. With m_bJumpCheck and m_bBoneMimicCheck off, the two Increase
// calls that UpdateGame makes after a win return at once. The transition is then queued and
// started as in the campaign's InitGame.
void NormalGameRunning::_InitWithoutExtras() {
  m_bJumpCheck = false;
  m_bBoneMimicCheck = false;
  m_bMimicCheck = false;
  m_bEventCheck = false;
  m_listTransitionData.push_back(stTransitionData{0, false});
  bUpdateTransition = true;
  m_TransitionRoutine = VornaGlobal::StartRoutine(_UpdateTransition());
}

void DailyDungeonGameRunning::InitGame() { _InitWithoutExtras(); }

void DailyDungeonGameRunning::ClearGame() {
  if (StageInstanceData* pRecord = STAGE_INSTANCE_DATA()) {
    const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
    // Every run begins again at the stage's lowest level, or at 1 without a template, wherever the
    // last run stopped.
    pRecord->CURRENT_STAGE(pStage ? pStage->STAGE_LEVEL_MIN() : 1);
  }
  m_ClearStageNumber = 0;
  m_nLastEventStage = 0;
  GAME_END(false);
  m_listTransitionData.push_back(stTransitionData{0, false});
}

void DailyDungeonGameRunning::Next(bool bComplete, int32_t nClearStage, float fDelayTime,
                                   const json::NodePtr& dicResult) {
  (void)fDelayTime;
  (void)dicResult;
  m_ClearStageNumber = nClearStage;
  // The record moves on before the next transition is queued: after clearing sub-stage 3 it stands
  // at 4, the one to be fought next.
  if (StageInstanceData* pRecord = STAGE_INSTANCE_DATA()) pRecord->CURRENT_STAGE(nClearStage + 1);
  if (!bComplete) {
    // Every sub-stage follows the last one after the same pause, whatever the answer asked.
    m_listTransitionData.push_back(stTransitionData{kNextSubStageSeconds, false});
    return;
  }
  // Set before the UI check, so the run counts as ended even when no result screen can be made.
  GAME_END(true);
  if (!UIManager::HasInstance()) return;
  const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
  const int32_t nClear = m_ClearStageNumber;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Daily_Dungeon_Result,
      [pStage, nClear](eUIType, eUIType, engine::GameObject* pMakeUI) {
        IGameManagerLinks* pLinks = GameManagerLinks::Get();
        if (pMakeUI && pLinks) pLinks->BindDailyDungeonResult(*pMakeUI, pStage, nClear);
      },
      false);
}

void DailyDungeonGameRunning::ClearFunction() {
  // A win reports the sub-stage being fought, a loss the last one cleared. After clearing 3 and
  // fighting 4, this sends 4 and FailedFunction sends 3.
  if (GameManager::HasInstance()) GameManager::Instance()->ClearDailyStage(_CurrentStage(0));
}

void DailyDungeonGameRunning::FailedFunction() {
  if (GameManager::HasInstance()) GameManager::Instance()->FailedDailyStage(m_ClearStageNumber);
}

void DailyDungeonGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  // Level one for everyone, with no team bonus: the dungeon measures enhance and rank alone.
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter || !pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) continue;
    pCharacter->FORCE_LEVEL_ONE(true);
    pCharacter->Refresh(0);
  }
}

// ---- The guild raid ----

void RaidGameRunning::InitGame() { _InitWithoutExtras(); }

int32_t RaidGameRunning::GetTeamType() const {
  const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
  // Without a stage the raid falls back to its own team type, where the other modes fall back to
  // 0.
  return pStage ? pStage->TEAM_INSTANCE_TYPE() : kRaidTeamType;
}

void RaidGameRunning::ClearFunction() {
  if (GameManager::HasInstance()) GameManager::Instance()->ClearRaidStage();
}

// A lost raid is reported through the same call as a won one.
void RaidGameRunning::FailedFunction() {
  if (GameManager::HasInstance()) GameManager::Instance()->ClearRaidStage();
}

void RaidGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  // Level one for heroes and the dark mage, level 0 for pets, each with its own enhance and rank.
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter || !pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) continue;
    pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kStageSkill);
    pCharacter->FORCE_LEVEL_ONE(true);
    pCharacter->Refresh(0);
  }
}

namespace {

// The answer's value under that key when it is of the kind asked for; null otherwise.
json::NodePtr RaidAnswerPart(const json::NodePtr& dicResult, std::string_view strKey, bool bArray) {
  if (!dicResult || !dicResult->IsObject()) return nullptr;
  json::NodePtr value = dicResult->Get(strKey);
  // A value of the wrong kind is treated like a missing one, so what reaches the result screen is
  // an array or object as asked for, or null.
  if (!value || (bArray ? !value->IsArray() : !value->IsObject())) return nullptr;
  return value;
}

}  // namespace

// Queues no further transition: a raid is one fight, and any answer ends it.
void RaidGameRunning::Next(bool, int32_t, float, const json::NodePtr& dicResult) {
  // Whatever the answer's result: a failed report still shows the fight's own values.
  m_arrReward = RaidAnswerPart(dicResult, GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1), true);
  m_dicSelfRaidUser = RaidAnswerPart(dicResult, "SELF_RAID_USER", false);
  GAME_END(true);
  if (!UIManager::HasInstance()) return;
  // The screen may be made after this run is gone: it gets copies of what it shows.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Stage_Result,
      [pStage = STAGE_TEMPLATE_DATA(), arrReward = m_arrReward, dicSelf = m_dicSelfRaidUser](
          eUIType, eUIType, engine::GameObject* makeUI) { _LoadComplete(makeUI, pStage, arrReward, dicSelf); },
      false);
}

void RaidGameRunning::_LoadComplete(engine::GameObject* makeUI, const StageTemplateData* pStage,
                                    const json::NodePtr& arrReward, const json::NodePtr& dicSelfRaidUser) {
  // Works only from its arguments, since it may run after the raid object is gone. Null reward or
  // player data is passed on as it is.
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (makeUI && pLinks) pLinks->BindGuildRaidResult(*makeUI, pStage, arrReward, dicSelfRaidUser);
}
