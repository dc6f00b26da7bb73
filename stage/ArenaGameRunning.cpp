/*
 * Plays one arena fight, from building both saved teams on the arena field to handing the result
 * to the manager. Requests wait in m_listTransitionData, and a polling routine works through them
 * one set-up at a time, which makes the background, then the player's side, then the opponent's,
 * and ends with the countdown. UpdateGame judges the fight only once the queue is empty and
 * m_bUpdateStop is lifted, and the outcome then reaches ArenaGameManager after a short real-time
 * wait. The run owns the character and skill records its fighters use, so the teams have to be
 * cleared before it is destroyed.
 */
#include "stage/ArenaGameRunning.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "battle/BaseAI.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillInstanceData.h"
#include "battle/SpawnArea.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "stage/ArenaGameManager.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/PhaseTemplateManager.h"

namespace {

constexpr const char* kArenaMainCharacter = "MAIN_CHARACTER";
constexpr const char* kArenaBackground = "BACKGROUND_PVP_1";
constexpr const char* kArenaStageSkill = "STAGE_SKILL";
// Both ends belong to the pet range: kinds 50 and 99 are pets, 49 and 100 are not.
constexpr int32_t kArenaFirstPetKind = 50;
constexpr int32_t kArenaLastPetKind = 99;
constexpr int kArenaTileCount = 3;

ArenaGameManager* Manager() { return ArenaGameManager::Instance(); }

// Null when there is no ObserverManager, so each use has to test the result.
ObserverManager* Observers() { return ObserverManager::HasInstance() ? ObserverManager::Instance() : nullptr; }

// A missing camera counts as not moving, so the loops that wait on this fall through instead of
// spinning forever without an arena camera.
bool ArenaCameraRunning() {
  const CameraController* pCamera = CameraController::ArenaInstance();
  return pCamera && pCamera->RUNNING_TRANSITION();
}

// A null template becomes kind -1, which is outside the range, so a character without a template
// is treated as a fighter and still gets its board.
bool IsPetKind(const CharacterTemplateData* pTemplate) {
  const int32_t nKind = pTemplate ? static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) : -1;
  return nKind >= kArenaFirstPetKind && nKind <= kArenaLastPetKind;
}

}  // namespace

// The enemy record exists from construction, because StartTransition dereferences it without a
// null test.
ArenaGameRunning::ArenaGameRunning() : m_EnemyCharacterInfo(std::make_unique<ArenaInstanceData>()) {}

ArenaGameRunning::~ArenaGameRunning() {
  // The run may go without DestroyData (a runtime reset): its routines must not outlive it.
  if (m_TransitionRoutine) VornaGlobal::StopRoutine(m_TransitionRoutine);
  if (m_OutcomeRoutine) VornaGlobal::StopRoutine(m_OutcomeRoutine);
}

void ArenaGameRunning::SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) {
  STAGE_TEMPLATE_DATA(pStage);
  STAGE_INSTANCE_DATA(pRecord);
}

// Queues the first set-up and starts the routine that serves the queue. The flag must be true
// before the routine starts, since its loop ends as soon as it reads false.
void ArenaGameRunning::InitGame() {
  m_listTransitionData.push_back(stTransitionData{0, false});
  bUpdateTransition = true;
  m_TransitionRoutine = VornaGlobal::StartRoutine(_UpdateTransition());
}

// Asks for another set-up from the routine that InitGame started; no second routine is created.
// The queued entry alone is enough to hold UpdateGame off until that set-up is finished.
void ArenaGameRunning::ClearGame() {
  GAME_END(false);
  m_listTransitionData.push_back(stTransitionData{0, false});
}

// Only the delay is used; an arena fight has no stage number or reward to carry over, so the other
// arguments are ignored.
void ArenaGameRunning::Next(bool, int32_t, float fDelayTime, const json::NodePtr&) {
  m_listTransitionData.push_back(stTransitionData{fDelayTime, false});
}

void ArenaGameRunning::_ResetPhase() {
  m_PhaseTemplateData = nullptr;
  m_CurrentDataInfo = nullptr;
  m_NextDataInfo = nullptr;
  m_nCurrentPhaseNumber = 0;
  m_fPhaseElapsedTime = 0;
  m_fCameraCheckElapsedTime = 0;
}

// An entry stays at the front of the queue while its set-up runs, which keeps UpdateGame from
// judging half-made teams. With two entries queued, the first set-up leaves one behind, so
// m_bUpdateStop is not lifted until the second has run as well.
engine::Routine ArenaGameRunning::_UpdateTransition() {
  WaitForSecondsRealTimeOptimized wait(kTransitionPollSeconds);
  while (bUpdateTransition) {
    if (!m_listTransitionData.empty()) {
      // Copied out before the wait: ClearGame or Next may push to the list during the set-up and
      // move its elements in memory.
      const float fDelayTime = m_listTransitionData.front().m_fDelayTime;
      _ResetPhase();
      co_await StartTransition(nullptr, fDelayTime);
      // DestroyData may have run while the set-up was suspended, in which case the queue and the
      // stop flag are left as they are.
      if (!bUpdateTransition) co_return;
      if (!m_listTransitionData.empty()) m_listTransitionData.erase(m_listTransitionData.begin());
      // A set-up that made nothing to fight has reported already.
      if (m_listTransitionData.empty() && !GAME_END()) m_bUpdateStop = false;
    }
    wait.RefreshTime();
    co_await wait;
  }
}

// Builds the whole fight in order: camera out, background, team stats, both sides, camera in,
// countdown, then the AI is started. The phase argument is unused, as the placement is looked up
// by its fixed key.
engine::Routine ArenaGameRunning::StartTransition(const PhaseTemplateData*, float fDelayTime) {
  // The limit is fixed before the delay and the loading waits, so these use up fight time: if the
  // set-up takes 10 seconds, the fight has 10 seconds less.
  m_lEndTicks = VornaTimeManager::Instance()->CURRENT_TICKS() + kEndTicks;
  if (fDelayTime > 0) co_await engine::WaitSeconds{fDelayTime};
  if (CameraController* pCamera = CameraController::ArenaInstance()) pCamera->TransitionExit();
  while (ArenaCameraRunning()) co_await engine::NextFrame{};

  m_listMonster.clear();
  m_listLoadData.clear();
  co_await _MakeBackground(kArenaBackground);

  if (ObserverManager* pObservers = Observers()) {
    pObservers->ClearTeam(eTeamType::ARENA_SELF, false);
    pObservers->ClearTeam(eTeamType::ARENA_ENEMY, false);
  }

  // Without a user record the snapshot stays empty, no fighter is made for the player, and the
  // set-up ends in the draw at the bottom.
  stArenaTeamSnapshot self;
  if (UserData* pUser = UserManager::Instance()->GetSelf()) {
    self = TakeArenaTeamSnapshot(*pUser, static_cast<eTeamInstanceType>(kArenaTeamType));
  }
  CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  // Both sides' account stats are registered before any character is made; DestroyData removes
  // them under the same two team types.
  if (pManager) {
    pManager->SetTeamStat(eTeamType::ARENA_SELF, saved_side::TeamStat(self.ACCOUNT_DATA));
    pManager->SetTeamStat(eTeamType::ARENA_ENEMY, saved_side::TeamStat(m_EnemyCharacterInfo->ACCOUNT_DATA()));
  }

  m_PhaseTemplateData = PhaseTemplateManager::HasInstance()
                            ? PhaseTemplateManager::Instance()->GetPhaseTemplate(kArenaMainCharacter)
                            : nullptr;
  const std::vector<stPhaseInfo>* pPlacement = m_PhaseTemplateData ? m_PhaseTemplateData->GetListPhaseInfo(0) : nullptr;
  std::vector<Observer_Component*> listMade;
  size_t nSelfMade = 0;
  if (pPlacement) {
    std::vector<const ArenaCharacterData*> listSelf;
    for (const auto& pHero : self.LIST_CHARACTER) listSelf.push_back(pHero.get());
    std::vector<const ArenaCharacterData*> listEnemy;
    for (const auto& [strKey, pHero] : m_EnemyCharacterInfo->DIC_ARENA_CHARACTER_DATA())
      listEnemy.push_back(pHero.get());
    // The set-up's records outlive the set-up: the made characters read them.
    m_listSelfCharacter = std::move(self.LIST_CHARACTER);
    // The pointers gathered in listSelf stay valid across these moves, because they point at the
    // heroes themselves and not into the list. The records of an earlier set-up are released here,
    // which is why the teams were cleared first.
    m_SelfPet = std::move(self.PET_DATA);
    listSelf = saved_side::Order(std::move(listSelf), m_SelfPet.get());
    listEnemy = saved_side::Order(std::move(listEnemy), &m_EnemyCharacterInfo->PET_DATA());

    if (CameraController* pCamera = CameraController::ArenaInstance()) pCamera->ClearTarget();
    for (size_t i = 0; i < listSelf.size(); ++i) {
      co_await _PrepareCharacter(listSelf[i], eTeamType::ARENA_SELF, {0, 0, 0}, pPlacement, static_cast<int>(i),
                                 &listMade);
      if (!bUpdateTransition) co_return;
    }
    // Taken between the two loops so that it counts the player's side alone: with 3 made here and
    // 4 opponents after, listMade ends at 7 and this stays 3.
    nSelfMade = listMade.size();
    for (size_t i = 0; i < listEnemy.size(); ++i) {
      co_await _PrepareCharacter(listEnemy[i], eTeamType::ARENA_ENEMY, {0, 180, 0}, pPlacement, static_cast<int>(i),
                                 &listMade);
      if (!bUpdateTransition) co_return;
    }
    _MakeCharacterRefresh(listMade);
  }

  if (CameraController* pCamera = CameraController::ArenaInstance()) pCamera->ForceCameraMove();
  for (const auto& layer : m_listBackObject) {
    if (BackgroundMoveEvent* pMove = layer ? layer->GetComponent<BackgroundMoveEvent>() : nullptr) {
      pMove->ARENA_CAMERA(true);
      pMove->Reset();
      pMove->UPDATE_MOVE_EVENT(true);
    }
  }
  if (CameraController* pCamera = CameraController::ArenaInstance()) pCamera->TransitionEnter();
  while (ArenaCameraRunning()) co_await engine::NextFrame{};

  Manager()->ARENA_GAME_STATE(eArenaGameState::BATTLE_COUNT);
  // Real seconds, so the game speed does not stretch or shorten the countdown.
  co_await engine::WaitRealSeconds{kCountSeconds};
  Manager()->ARENA_GAME_STATE(eArenaGameState::BATTLE);

  if (ObserverManager* pObservers = Observers()) {
    for (const eTeamType eTeam : {eTeamType::ARENA_SELF, eTeamType::ARENA_ENEMY}) {
      for (Observer_Component* pObserver : pObservers->GetTeamObservers(eTeam)) {
        const CharacterInstanceData* pRecord = pObserver->CHAR_INSTANCE_DATA();
        if (!IsPetKind(pRecord ? pRecord->TEMPLATE_DATA() : nullptr)) pObserver->ENABLE_BOARD(true);
        pObserver->CheckShadow();
        // Dress cleared each AI, so this first Idle state is what sets the fighters going, and it
        // has to come after the countdown.
        if (BaseAI* pAI = pObserver->AI()) pAI->AddNextAI(eAIStateType::Idle, nullptr, engine::Vector3{});
      }
    }
  }
  // Without a fighter of the player's there is no fight to judge: a paid start still gets its
  // report, and it is a draw rather than a win over an opponent that was never met.
  if (nSelfMade == 0) {
    engine::Log(pPlacement ? "Arena fight without a character of the player's: reported as a draw"
                           : "Arena fight without the MAIN_CHARACTER placement: reported as a draw");
    // With the end flag set, _UpdateTransition does not lift m_bUpdateStop afterwards, so
    // UpdateGame cannot report a second result for the same fight.
    GAME_END(true);
    m_bUpdateStop = true;
    Manager()->DrawStage();
  }
}

// Turns one saved hero into a placed fighter and appends it to pMade. Any failed step returns
// early without appending, so the caller sees a missing character only as a shorter list.
engine::Routine ArenaGameRunning::_PrepareCharacter(const ArenaCharacterData* pSaved, eTeamType eTeam,
                                                    engine::Vector3 vRotation,
                                                    const std::vector<stPhaseInfo>* pPlacement, int nIndex,
                                                    std::vector<Observer_Component*>* pMade) {
  ObserverManager* pObservers = Observers();
  if (!pSaved || !pObservers) co_return;
  std::unique_ptr<CharacterInstanceData> pOwned = pSaved->ToCharacterInstanceData();
  CharacterInstanceData* pRecord = pOwned.get();
  if (!pRecord) co_return;
  // The run takes ownership before the load is awaited, so the record's address stays good through
  // the wait and for the character made from it.
  m_listCharacterRecord.push_back(std::move(pOwned));
  std::shared_ptr<stCharacterLoadData> pLoad = pObservers->CreateCharacter(pRecord, "");
  if (!pLoad) co_return;
  co_await pLoad;
  // The fight may have been torn down during the load; making the character now would put it into
  // a team already cleared.
  if (!bUpdateTransition) co_return;
  CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  GameCharacter* pExisting = pManager ? pManager->GetGameCharacter(pRecord) : nullptr;
  Observer_Component* pObserver = pLoad->GetCharacterInstance(eTeam, true, pExisting, eAIType::NONE);
  if (!pObserver) co_return;
  // Whether the record already had a character is passed on to the spawn area along with the
  // position.
  const bool bNew = pExisting == nullptr;

  saved_side::Dress(*pObserver, *pSaved, *pRecord, 1, m_listSkillRecord);

  pObserver->GetTransform()->SetRotation(engine::Quaternion::Euler(vRotation.x, vRotation.y, vRotation.z));
  const bool bMirror = eTeam == eTeamType::ARENA_ENEMY;
  SpawnArea* pArea = SpawnArea::ArenaInstance();
  const stPhaseInfo* pInfo = saved_side::FindPlacement(*pPlacement, pObserver->TEMPLATE_KEY());
  GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
  if (pInfo && pArea && pCharacter) {
    // One placement table serves both sides: the opponent's x is mirrored across m_Distance. If
    // m_Distance were 10, a hero placed at 3 would stand at 3 for the player and at 7 for the
    // opponent. A hero without a placement entry is not set in the area but still joins the fight.
    pArea->Set(pCharacter, pInfo->AREA_TYPE, bMirror ? m_Distance - pInfo->POSITION_X : pInfo->POSITION_X, true, bNew,
               nIndex);
  }
  if (CameraController* pCamera = CameraController::ArenaInstance()) {
    pCamera->AddTarget(pObserver->GetTransform(), 1, 1, 0, 0);
  }
  pMade->push_back(pObserver);
}

// Runs once for both sides after everyone is made. The stage skill table is removed and the level
// forced before Refresh, so the refresh comes after both changes.
void ArenaGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter) continue;
    pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kArenaStageSkill);
    pCharacter->FORCE_LEVEL_ONE(true);
    pCharacter->Refresh(0);
  }
}

// ---- background ----

void ArenaGameRunning::_ReleaseBackground() { ReleaseBackground(m_listBackground, m_listBackObject); }

// The name is taken by value so that the coroutine keeps its own copy across the waits. The old
// tiles go first, and if no load data or prefab is found the fight simply goes on without a
// background.
engine::Routine ArenaGameRunning::_MakeBackground(std::string strBackgroundTemplate) {
  _ReleaseBackground();
  if (!BackgroundTemplateManager::HasInstance()) co_return;
  BackgroundTemplateManager* pTemplates = BackgroundTemplateManager::Instance();
  std::shared_ptr<stBackgroundLoadData> pLoad = strBackgroundTemplate.empty()
                                                    ? pTemplates->GetWarpBackgroundPrefabData()
                                                    : pTemplates->GetBackgroundPrefabData(strBackgroundTemplate);
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  if (engine::Prefab* pTile = pLoad->GetBackgroundPrefab())
    LayBackground(*pTile, kBackgroundX, kArenaTileCount, m_listBackground, m_listBackObject);
}

void ArenaGameRunning::_RefreshBackground() {
  const CameraController* pCamera = CameraController::ArenaInstance();
  RecycleBackgroundTile(m_listBackground, pCamera ? pCamera->MAIN_CAMERA() : nullptr);
}

// Finishes at once: the opponent's characters are made in StartTransition, in the same pass as the
// player's.
engine::Routine ArenaGameRunning::_MakeEnemyCharacter() { co_return; }

// ---- outcome ----

void ArenaGameRunning::UpdateGame(float) {
  // A queued set-up blocks judging even if the stop flag is clear, since the teams are about to be
  // rebuilt.
  if (m_bUpdateStop || !m_listTransitionData.empty()) return;
  const ObserverManager* pObservers = Observers();
  // The order decides ties. Past the limit the result is a draw even if one side is already down,
  // and if both sides fall in the same tick the enemy check comes first, so the player wins.
  if (m_lEndTicks < VornaTimeManager::Instance()->CURRENT_TICKS()) {
    _StartOutcome(_TicksOverRoutine());
  } else if (!pObservers || pObservers->AllDieCheck(eTeamType::ARENA_ENEMY)) {
    _StartOutcome(_ClearRoutine());
  } else if (pObservers->AllDieCheck(eTeamType::ARENA_SELF)) {
    _StartOutcome(_FailedRoutine());
  }
}

// The stop flag is raised before the routine starts, so the ticks that pass during its wait cannot
// begin another outcome.
void ArenaGameRunning::_StartOutcome(engine::Routine routine) {
  m_bUpdateStop = true;
  GAME_END(true);
  m_OutcomeRoutine = VornaGlobal::StartRoutine(std::move(routine));
}

// The manager may retire this run from inside the report, so the call is the routine's last step
// and nothing of the run is touched after it.
engine::Routine ArenaGameRunning::_ClearRoutine() {
  co_await engine::WaitRealSeconds{kClearSeconds};
  ClearFunction();
}

engine::Routine ArenaGameRunning::_FailedRoutine() {
  co_await engine::WaitRealSeconds{kFailedSeconds};
  FailedFunction();
}

// The fight was paid for and the community server keeps its match open until a result comes: the
// limit reports a draw rather than leaving the fight without a result.
engine::Routine ArenaGameRunning::_TicksOverRoutine() {
  co_await engine::WaitRealSeconds{kTicksOverSeconds};
  Manager()->DrawStage();
}

void ArenaGameRunning::ClearFunction() { Manager()->ClearStage(); }

void ArenaGameRunning::FailedFunction() { Manager()->FailedStage(); }

// Reports a draw immediately, without the wait the other outcomes have; the stop flag is set first
// so UpdateGame does not add its own result.
void ArenaGameRunning::TimeOutFailed() {
  _ResetPhase();
  m_bUpdateStop = true;
  Manager()->DrawStage();
}

// Clears the characters while the records they read are still owned by this run. Lowering the flag
// ends the transition loop at its next check; a routine still suspended by then is stopped by the
// destructor.
void ArenaGameRunning::DestroyData() {
  _ReleaseBackground();
  if (ObserverManager* pObservers = Observers()) {
    pObservers->ClearTeam(eTeamType::ARENA_SELF, true);
    pObservers->ClearTeam(eTeamType::ARENA_ENEMY, true);
  }
  if (CharacterManager::HasInstance()) {
    CharacterManager::Instance()->RemoveTeamStat(eTeamType::ARENA_SELF);
    CharacterManager::Instance()->RemoveTeamStat(eTeamType::ARENA_ENEMY);
  }
  bUpdateTransition = false;
}

// ---- saved sides ----

namespace saved_side {

// Sorts by descending priority and keeps the saved order among equals, then puts the pet last:
// priorities 1, 3, 3 become 3, 3, 1, pet. The position in this list is the index given to the
// spawn area.
std::vector<const ArenaCharacterData*> Order(std::vector<const ArenaCharacterData*> listHero,
                                             const ArenaCharacterData* pPet) {
  // Must come before the sort, whose comparison dereferences every template.
  std::erase_if(listHero, [](const ArenaCharacterData* p) { return !p || !p->TEMPLATE_DATA(); });
  std::stable_sort(listHero.begin(), listHero.end(), [](const ArenaCharacterData* a, const ArenaCharacterData* b) {
    return a->TEMPLATE_DATA()->PRIORITY() > b->TEMPLATE_DATA()->PRIORITY();
  });
  if (pPet && !pPet->CHAR_TEMPLATE_KEY().empty()) listHero.push_back(pPet);
  return listHero;
}

// Returns a separate copy, so the caller's account snapshot can go out of scope after the set-up.
std::map<eStatType, double> TeamStat(const AccountData& account) {
  std::map<eStatType, double> dicStat;
  for (const auto& [eStat, dValue] : account.DIC_STAT_VALUE()) dicStat[eStat] = dValue;
  return dicStat;
}

// Gives a made character its saved look, weapon, stats and skills. Skill records are added to
// listSkill, which must outlive the fight.
void Dress(Observer_Component& observer, const ArenaCharacterData& saved, const CharacterInstanceData& record,
           double dHP, std::vector<std::unique_ptr<SkillInstanceData>>& listSkill) {
  if (!saved.COSTUME_TKEY().empty()) {
    ItemInstanceData costume;
    costume.TEMPLATE_KEY(saved.COSTUME_TKEY());
    observer.LookRefresh(&costume);
  }
  ItemInstanceData weapon;
  weapon.TEMPLATE_KEY(saved.WEAPON_TKEY());
  weapon.ITEM_LEVEL(saved.WEAPON_LEVEL());
  weapon.SUPER_LEVEL(saved.WEAPON_SUPER_LEVEL());
  observer.EquipItemRefresh(&weapon);

  if (anim::SkeletonComponent* pSkeleton = observer.SKELETON_COMPONENT()) pSkeleton->SetAlpha(1);
  if (GameCharacter* pCharacter = observer.SELF_CHARACTER()) {
    pCharacter->CHARACTER_FACTOR().InitHP(dHP);
    std::map<std::string, double> dicStat;
    for (const auto& [strName, dValue] : saved.DIC_STAT_VALUE()) dicStat[strName] = dValue;
    pCharacter->CHARACTER_FACTOR().SetDicStat(&dicStat);
  }
  // Leaves the fighter without orders until StartTransition queues Idle after the countdown.
  if (BaseAI* pAI = observer.AI()) pAI->ClearAI();

  CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  // Each skill is a JSON string of its own; one that does not parse or has no skill data is
  // skipped and the others are still registered.
  for (const std::string& strSkill : saved.LIST_SKILL()) {
    const json::NodePtr dicSkill = json::Parse(strSkill).m_Node;
    if (!dicSkill || !dicSkill->IsObject()) continue;
    auto pSkill = std::make_unique<SkillInstanceData>();
    if (!pSkill->Parse(dicSkill)) continue;
    pSkill->TARGET_CHARACTER_ID(record.UNIQUE_ID());
    if (!pSkill->SKILL_DATA() || !pManager) continue;
    // The manager is given the bare pointer while listSkill keeps ownership; moving the unique_ptr
    // into the list does not change the address.
    pManager->NewSkillData(pSkill.get());
    listSkill.push_back(std::move(pSkill));
  }
}

// The first matching entry wins. The result points into the caller's list and is null if the key
// is absent.
const stPhaseInfo* FindPlacement(const std::vector<stPhaseInfo>& listPlacement, std::string_view strKey) {
  for (const stPhaseInfo& info : listPlacement) {
    if (info.PREFAB_KEY == strKey) return &info;
  }
  return nullptr;
}

}  // namespace saved_side
