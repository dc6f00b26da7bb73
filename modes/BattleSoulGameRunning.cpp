/*
 * Runs one fight as coroutines around a queue of transitions. InitGame starts a polling loop, and
 * each queued entry makes it rebuild the scene: background, both teams, a short count, then idle
 * AI for everyone. UpdateGame does nothing until the queue is empty, then looks for a side with
 * nobody left alive. That starts a delayed end routine, which hands the rest HP to the game
 * manager; Next later opens the result screen. ClearGame queues another rebuild, and DestroyData
 * lowers bUpdateTransition, the flag the set-up coroutines test between waits.
 */
#include "modes/BattleSoulGameRunning.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/BaseAI.h"
#include "battle/BoardManager.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/UIManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "modes/BattleSoulInstanceData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "stage/ArenaGameRunning.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/PhaseTemplateManager.h"

namespace {

constexpr const char* kSoulMainCharacter = "MAIN_CHARACTER";
constexpr const char* kSoulStageSkill = "STAGE_SKILL";
constexpr int kSoulTileCount = 3;
constexpr float kSoulBackgroundX = -5.f;

// Callers must test for null: UpdateGame ends the fight on it, the others skip their work.
ObserverManager* SoulObservers() { return ObserverManager::HasInstance() ? ObserverManager::Instance() : nullptr; }

// False without a camera, so the loops that wait for a transition end at once instead of holding
// up the set-up.
bool SoulCameraRunning() {
  const CameraController* pCamera = CameraController::Instance();
  return pCamera && pCamera->RUNNING_TRANSITION();
}

void SetFightState(eBattleSoulGameState eState) {
  if (GameManager::HasInstance()) GameManager::Instance()->BATTLE_SOUL_GAME_STATE(eState);
}

bool IsFighterTemplate(const CharacterTemplateData* pTemplate) {
  return pTemplate && IsHeroType(pTemplate->CHARACTER_TYPE());
}

}  // namespace

// The profile exists from the start and is only ever replaced by a new one, so
// ENEMY_CHARACTER_INFO can dereference it without a test.
BattleSoulGameRunning::BattleSoulGameRunning() : m_EnemyCharacterInfo(std::make_unique<ArenaInstanceData>()) {}

BattleSoulGameRunning::~BattleSoulGameRunning() {
  // The run may go without DestroyData (a runtime reset): its routines must not outlive it.
  if (m_TransitionRoutine) VornaGlobal::StopRoutine(m_TransitionRoutine);
  if (m_EndRoutine) VornaGlobal::StopRoutine(m_EndRoutine);
}

// Null leaves the former run and profile as they are. The run is only borrowed and must outlive
// the fight, which reads its rest HP and reports with it.
void BattleSoulGameRunning::SetBattleSoulInstanceData(BattleSoulInstanceData* pRun) {
  if (!pRun) return;
  m_battleSoulInstanceData = pRun;
  m_EnemyCharacterInfo->ClearData();
  // An opponent that does not read is no opponent at all, not half of one.
  if (!m_EnemyCharacterInfo->Parse(pRun->DIC_LAST_ENEMY_INFO()))
    m_EnemyCharacterInfo = std::make_unique<ArenaInstanceData>();
}

void BattleSoulGameRunning::SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) {
  STAGE_TEMPLATE_DATA(pStage);
  STAGE_INSTANCE_DATA(pRecord);
}

void BattleSoulGameRunning::InitGame() {
  m_listTransitionData.push_back(stTransitionData{0, false});
  bUpdateTransition = true;
  m_TransitionRoutine = VornaGlobal::StartRoutine(_UpdateTransition());
}

// Starts no routine: the loop from InitGame is still polling and, when idle, finds the new entry
// within about 0.3 seconds. After DestroyData no rebuild follows.
void BattleSoulGameRunning::ClearGame() {
  GAME_END(false);
  m_listTransitionData.push_back(stTransitionData{0, false});
}

engine::Routine BattleSoulGameRunning::_UpdateTransition() {
  WaitForSecondsRealTimeOptimized wait(kTransitionPollSeconds);
  while (bUpdateTransition) {
    // The entry stays queued while its set-up runs, because Ready and UpdateGame take an empty
    // queue as the sign that the scene stands. If ClearGame adds a second entry meanwhile, erasing
    // the first leaves one, m_bUpdateStop is not lifted, and the next pass builds again.
    if (!m_listTransitionData.empty()) {
      co_await StartTransition(m_listTransitionData.front().m_fDelayTime);
      if (!bUpdateTransition) co_return;
      if (!m_listTransitionData.empty()) m_listTransitionData.erase(m_listTransitionData.begin());
      if (m_listTransitionData.empty()) m_bUpdateStop = false;
    }
    wait.RefreshTime();
    co_await wait;
  }
}

// Rebuilds the scene between the camera's exit and enter transitions. If DestroyData comes during
// the background, character or count wait, the test after it leaves before more characters are
// made or the battle starts.
engine::Routine BattleSoulGameRunning::StartTransition(float fDelayTime) {
  if (fDelayTime > 0) co_await engine::WaitSeconds{fDelayTime};
  if (CameraController* pCamera = CameraController::Instance()) pCamera->TransitionExit();
  if (BoardManager::HasInstance()) BoardManager::Instance()->ShowBoard(false);
  while (SoulCameraRunning()) co_await engine::NextFrame{};

  co_await _MakeBackground();
  if (!bUpdateTransition) co_return;

  ObserverManager* pObservers = SoulObservers();
  if (pObservers) {
    pObservers->ClearTeam(m_SelfTeamType, false);
    pObservers->ClearTeam(m_EnemyTeamType, false);
  }

  stArenaTeamSnapshot self;
  if (UserData* pUser = UserManager::Instance()->GetSelf()) {
    self = TakeArenaTeamSnapshot(*pUser, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
  }
  if (CharacterManager::HasInstance()) {
    CharacterManager* pManager = CharacterManager::Instance();
    pManager->SetTeamStat(m_SelfTeamType, saved_side::TeamStat(self.ACCOUNT_DATA));
    pManager->SetTeamStat(m_EnemyTeamType, saved_side::TeamStat(m_EnemyCharacterInfo->ACCOUNT_DATA()));
  }

  const PhaseTemplateData* pMain = PhaseTemplateManager::HasInstance()
                                       ? PhaseTemplateManager::Instance()->GetPhaseTemplate(kSoulMainCharacter)
                                       : nullptr;
  const std::vector<stPhaseInfo>* pPlacement = pMain ? pMain->GetListPhaseInfo(0) : nullptr;
  if (pPlacement) {
    // Plain pointers are enough here: moving the owning vector into its member below leaves the
    // characters at their addresses.
    std::vector<const ArenaCharacterData*> listSelf;
    for (const auto& pHero : self.LIST_CHARACTER) listSelf.push_back(pHero.get());
    std::vector<const ArenaCharacterData*> listEnemy;
    for (const auto& [strKey, pHero] : m_EnemyCharacterInfo->DIC_ARENA_CHARACTER_DATA())
      listEnemy.push_back(pHero.get());
    // The set-up's records outlive the set-up: the made characters read them.
    m_listSelfCharacter = std::move(self.LIST_CHARACTER);
    m_SelfPet = std::move(self.PET_DATA);
    listSelf = saved_side::Order(std::move(listSelf), m_SelfPet.get());
    listEnemy = saved_side::Order(std::move(listEnemy), &m_EnemyCharacterInfo->PET_DATA());

    // The own observers standing before this set-up. _MakeCharacter strikes out each one it uses
    // again, so the rest is surplus: with A, B and C standing and A, C and D wanted, B is left
    // over and removed after the loops.
    std::vector<engine::Handle<Observer_Component>> listFormer;
    if (pObservers) {
      for (Observer_Component* pObserver : pObservers->GetTeamObservers(m_SelfTeamType))
        listFormer.emplace_back(pObserver);
    }
    if (CameraController* pCamera = CameraController::Instance()) pCamera->ClearTarget();
    // RestHPObject and the camera check read these lists, so they may hold only the characters of
    // this set-up.
    m_listSelf.clear();
    m_listEnemy.clear();
    m_listCameraCheckObserver.clear();

    std::vector<Observer_Component*> listMade;
    // Only the last in order is offered as camera target. The index counts dead characters too, so
    // a death does not shift the index of those behind it.
    for (size_t i = 0; i < listSelf.size(); ++i) {
      co_await _MakeCharacter(listSelf[i], m_SelfTeamType, i + 1 == listSelf.size(), pPlacement, static_cast<int>(i),
                              &listFormer, &listMade);
      if (!bUpdateTransition) co_return;
    }
    for (size_t i = 0; i < listEnemy.size(); ++i) {
      co_await _MakeCharacter(listEnemy[i], m_EnemyTeamType, false, pPlacement, static_cast<int>(i), nullptr,
                              &listMade);
      if (!bUpdateTransition) co_return;
    }
    for (const auto& former : listFormer) {
      if (former && pObservers) pObservers->RemoveObserver(former.Get(), true);
    }
    _MakeCharacterRefresh(listMade);
  }

  if (CameraController* pCamera = CameraController::Instance()) pCamera->ForceCameraMove();
  StartBackgroundLayers(m_listBackObject);
  if (CameraController* pCamera = CameraController::Instance()) pCamera->TransitionEnter();
  while (SoulCameraRunning()) co_await engine::NextFrame{};

  // The idle AI state is queued only after the one-second count, so this set-up sends nobody into
  // the fight while it runs.
  SetFightState(eBattleSoulGameState::BATTLE_COUNT);
  co_await engine::WaitRealSeconds{kCountSeconds};
  if (!bUpdateTransition) co_return;
  SetFightState(eBattleSoulGameState::BATTLE);

  if (pObservers) {
    for (const eTeamType eTeam : {m_SelfTeamType, m_EnemyTeamType}) {
      const ObserverManager::ObserverList* pList = pObservers->GetTeamList(eTeam);
      if (!pList) continue;
      for (const auto& hObserver : *pList) {
        Observer_Component* pObserver = hObserver.Get();
        if (!pObserver) continue;
        const GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
        const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->CHARACTER_TEMPLATE() : nullptr;
        // Pets get no board; a character without a template cannot be told to be a pet and gets
        // one.
        if (!pTemplate || !IsPetType(pTemplate->CHARACTER_TYPE())) pObserver->ENABLE_BOARD(true);
        pObserver->CheckShadow();
        if (BaseAI* pAI = pObserver->AI()) pAI->AddNextAI(eAIStateType::Idle, nullptr, engine::Vector3{});
      }
    }
  }
  if (BoardManager::HasInstance()) BoardManager::Instance()->ShowBoard(true);
}

// No entry means full HP, which fits RestHPObject, as that writes only values below 1. A stored
// 0.35 comes back as 0.35, and a stored 0 keeps the character out of the fight.
float BattleSoulGameRunning::_RestHP(const std::string& strKey, eTeamType eTeam) const {
  if (!m_battleSoulInstanceData) return 1;
  const auto& dicRest =
      eTeam == m_SelfTeamType ? m_battleSoulInstanceData->DIC_REST_HP() : m_battleSoulInstanceData->DIC_REST_ENEMY_HP();
  const auto it = dicRest.find(strKey);
  return it == dicRest.end() ? 1.f : it->second;
}

// Uses a standing observer when there is one and loads a character only otherwise. Each early
// return comes before the lists are filled, so a character that was not made is neither refreshed
// nor reported. pFormer may be null; pPlacement and pMade may not.
engine::Routine BattleSoulGameRunning::_MakeCharacter(const ArenaCharacterData* pSaved, eTeamType eTeam,
                                                      bool bCameraTarget, const std::vector<stPhaseInfo>* pPlacement,
                                                      int nIndex,
                                                      std::vector<engine::Handle<Observer_Component>>* pFormer,
                                                      std::vector<Observer_Component*>* pMade) {
  ObserverManager* pObservers = SoulObservers();
  if (!pSaved || !pObservers) co_return;
  const float fRestHP = _RestHP(pSaved->CHAR_TEMPLATE_KEY(), eTeam);
  // It stays dead for the rest of the run.
  if (fRestHP <= 0) co_return;
  std::unique_ptr<CharacterInstanceData> pOwned = pSaved->ToCharacterInstanceData();
  CharacterInstanceData* pRecord = pOwned.get();
  if (!pRecord) co_return;
  // The run owns the record, because the observer is found or made from the raw pointer. Records
  // are not dropped between set-ups, only with this object.
  m_listCharacterRecord.push_back(std::move(pOwned));

  Observer_Component* pObserver = pObservers->GetObserver(pRecord, eTeam);
  bool bNew = false;
  if (!pObserver) {
    std::shared_ptr<stCharacterLoadData> pLoad = pObservers->CreateCharacter(pRecord, "");
    if (!pLoad) co_return;
    co_await pLoad;
    // Loading can span many frames, in which DestroyData may have cleared the teams; a character
    // added now would be left behind.
    if (!bUpdateTransition) co_return;
    CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    GameCharacter* pExisting = pManager ? pManager->GetGameCharacter(pRecord) : nullptr;
    pObserver = pLoad->GetCharacterInstance(eTeam, true, pExisting, eAIType::NONE);
    if (!pObserver) co_return;
    bNew = true;
  }

  const bool bSelf = eTeam == m_SelfTeamType;
  if (bSelf) {
    if (bCameraTarget) {
      if (CameraController* pCamera = CameraController::Instance())
        pCamera->AddTarget(pObserver->GetTransform(), 1, 1, 0, 0);
    }
    // Without this, StartTransition would remove the reused observer as surplus.
    if (pFormer) std::erase(*pFormer, engine::Handle<Observer_Component>(pObserver));
    // Only heroes are listed, so the own pet takes no part in the camera check and its HP is not
    // kept. The opponent's branch lists its pet as well.
    if (IsFighterTemplate(pSaved->TEMPLATE_DATA())) {
      m_listSelf.emplace_back(pObserver);
      m_listCameraCheckObserver.emplace_back(pObserver);
    }
  } else {
    m_listEnemy.emplace_back(pObserver);
  }

  saved_side::Dress(*pObserver, *pSaved, *pRecord, fRestHP, m_listSkillRecord);
  pObserver->GetTransform()->SetRotation(engine::Quaternion::Euler(0, bSelf ? 0.f : 180.f, 0));
  const stPhaseInfo* pInfo = saved_side::FindPlacement(*pPlacement, pObserver->TEMPLATE_KEY());
  GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
  // The opponent's x is mirrored: with the default distance of 35, an entry at 10 puts an own hero
  // at 10 and an opponent at 25. Without an entry the character is not placed here.
  if (pInfo && pCharacter && SpawnArea::Instance()) {
    SpawnArea::Instance()->Set(pCharacter, pInfo->AREA_TYPE, bSelf ? pInfo->POSITION_X : m_Distance - pInfo->POSITION_X,
                               true, bNew, nIndex);
  }
  pMade->push_back(pObserver);
}

void BattleSoulGameRunning::_MakeCharacterRefresh(const std::vector<Observer_Component*>& listMakeCharacter) {
  for (Observer_Component* pObserver : listMakeCharacter) {
    GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter || !pCharacter->CHARACTER_FACTOR().CHAR_FACTOR_TABLE()) continue;
    // The table is removed and the level forced before Refresh, so that it works on both changes.
    pCharacter->CHARACTER_FACTOR().RemoveSkillFactorTable(kSoulStageSkill);
    pCharacter->FORCE_LEVEL_ONE(true);
    pCharacter->Refresh(0);
  }
}

// ---- background ----

engine::Routine BattleSoulGameRunning::_MakeBackground() {
  // The old tiles go first, so a background that fails to load leaves none instead of the former
  // one.
  ReleaseBackground(m_listBackground, m_listBackObject);
  if (!BackgroundTemplateManager::HasInstance()) co_return;
  std::shared_ptr<stBackgroundLoadData> pLoad =
      BackgroundTemplateManager::Instance()->GetBackgroundPrefabData(kBackground);
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  if (engine::Prefab* pTile = pLoad->GetBackgroundPrefab())
    LayBackground(*pTile, kSoulBackgroundX, kSoulTileCount, m_listBackground, m_listBackObject);
}

// ---- the fight and its end ----

void BattleSoulGameRunning::UpdateGame(float fElapsedTime) {
  // The flag covers the time before the first set-up and after the end; the queue covers a
  // rebuild.
  if (m_bUpdateStop || !m_listTransitionData.empty()) return;
  m_fCameraCheckElapsedTime += fElapsedTime;
  // The counter restarts from 0 and drops the excess: 0.4 plus 0.2 gives 0.6, the check runs, and
  // the next is a full 0.5 seconds away.
  if (m_fCameraCheckElapsedTime >= kCameraCheckSeconds) {
    m_fCameraCheckElapsedTime = 0;
    FollowForemostHero(m_listCameraCheckObserver);
  }
  // The opponent first: both sides falling in one update is a clear.
  const ObserverManager* pObservers = SoulObservers();
  if (!pObservers || pObservers->AllDieCheck(m_EnemyTeamType)) {
    _StartEnd(true);
  } else if (pObservers->AllDieCheck(m_SelfTeamType)) {
    _StartEnd(false);
  }
}

void BattleSoulGameRunning::_StartEnd(bool bClear) {
  // Set before the routine starts, so the next update cannot start a second end for the same
  // fight. It is lifted when a later transition empties the queue.
  m_bUpdateStop = true;
  GAME_END(true);
  m_EndRoutine = VornaGlobal::StartRoutine(_EndRoutine(bClear));
}

engine::Routine BattleSoulGameRunning::_EndRoutine(bool bClear) {
  // The characters must stay listed through this wait, as their HP is read only after it.
  co_await engine::WaitRealSeconds{kEndSeconds};
  if (bClear) {
    ClearFunction();
  } else {
    FailedFunction();
  }
}

json::NodePtr BattleSoulGameRunning::RestHPObject(bool bEnemy) const {
  json::NodePtr dicRestHP = json::Node::MakeObject();
  for (const auto& hObserver : bEnemy ? m_listEnemy : m_listSelf) {
    Observer_Component* pObserver = hObserver.Get();
    const GameCharacter* pCharacter = pObserver ? pObserver->SELF_CHARACTER() : nullptr;
    if (!pCharacter) continue;
    // A dead character is written as 0 whatever its factor says, 0.35 is written as it is, and
    // full HP is left out. A hero already dead before this fight was never listed and has no entry
    // here.
    const double dHP = pObserver->OBJECT_STATE() == eBaseObjectState::STATE_DIE
                           ? 0.0
                           : pCharacter->CHARACTER_FACTOR().CURRENT_HP_PER();
    if (dHP < 1) dicRestHP->Set(pObserver->TEMPLATE_KEY(), json::Node::MakeDouble(dHP));
  }
  return dicRestHP;
}

void BattleSoulGameRunning::ClearFunction() {
  if (GameManager::HasInstance())
    GameManager::Instance()->ClearBattleSoul(m_battleSoulInstanceData, RestHPObject(false));
}

// Unlike a clear, a failure also reports the opponent's HP.
void BattleSoulGameRunning::FailedFunction() {
  if (GameManager::HasInstance())
    GameManager::Instance()->FailedBattleSoul(m_battleSoulInstanceData, RestHPObject(false), RestHPObject(true));
}

void BattleSoulGameRunning::Next(bool, int32_t nClearStage, float, const json::NodePtr& dicResult) {
  const json::NodePtr arrReward = dicResult && dicResult->IsObject()
                                      ? dicResult->Get(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1))
                                      : nullptr;
  // Anything but an array counts as no reward, so readers of m_arrReward need to test only for
  // null.
  m_arrReward = arrReward && arrReward->IsArray() ? arrReward : nullptr;
  // Won or lost is the report's, not whether rewards came: a clear with an empty draw, or whose
  // next opponent the community server failed to send, is still a clear.
  const bool bClear = nClearStage > 0;
  if (UIManager::HasInstance()) {
    // The screen may be made after this run is gone: it gets what it shows.
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Stage_Result,
        [pRun = m_battleSoulInstanceData, arrReward = m_arrReward, bClear](eUIType, eUIType,
                                                                           engine::GameObject* pMakeUI) {
          IGameManagerLinks* pLinks = GameManagerLinks::Get();
          if (pMakeUI && pLinks) pLinks->BindBattleSoulResult(*pMakeUI, pRun, arrReward, bClear);
        },
        false);
  }
  GAME_END(true);
}

void BattleSoulGameRunning::DestroyData() {
  ReleaseBackground(m_listBackground, m_listBackObject);
  if (ObserverManager* pObservers = SoulObservers()) {
    pObservers->ClearTeam(m_SelfTeamType, true);
    pObservers->ClearTeam(m_EnemyTeamType, true);
  }
  if (CharacterManager::HasInstance()) {
    CharacterManager::Instance()->RemoveTeamStat(m_SelfTeamType);
    CharacterManager::Instance()->RemoveTeamStat(m_EnemyTeamType);
  }
  // The loop is not stopped here: it ends at its next test of the flag, or the destructor stops
  // it.
  bUpdateTransition = false;
}

void RegisterBattleSoulGameRunning() {
  GameManager::Instance()->RegisterGameRunningSource(
      eGameRunningType::BATTLE_SOUL_RUNNING, [](BaseInstanceData* pRecord) -> std::unique_ptr<BaseGameRunning> {
        auto pRunning = std::make_unique<BattleSoulGameRunning>();
        // A record of another type casts to null, which the setter ignores: the fight then has no
        // run and an empty opponent profile.
        pRunning->SetBattleSoulInstanceData(dynamic_cast<BattleSoulInstanceData*>(pRecord));
        return pRunning;
      });
}
