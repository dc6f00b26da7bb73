// The campaign run's stage transition: between two fights, behind the camera's exit effect, the
// old monsters go, the team is brought into place with the preset's equipment, every monster of
// every phase is loaded and parked, the mimic, bone mimic and drop events are rolled and the
// background is built; the enter effect then hands the team back to its AIs.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BaseAI.h"
#include "battle/BoardManager.h"
#include "battle/CameraController.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SpawnArea.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/CalcStatType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "stage/BackgroundEvent.h"
#include "stage/BackgroundTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/GameRunning.h"
#include "stage/PhaseTemplateManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageManager.h"

namespace {

constexpr const char* kMainCharacter = "MAIN_CHARACTER";
constexpr const char* kMimic = "MON_REBIRTH_STONE_UNREFINED_MIMIC";
constexpr const char* kBoneMimic = "MIMIC_BONE";
constexpr int32_t kDropEventMonster = 1;
constexpr int32_t kDropEventDialog = 2;
// Kinds up to this one are the dark mage and the heroes; pets and monsters come after.
constexpr int32_t kLastHeroKind = 49;
constexpr int32_t kFirstPetKind = 50;
constexpr int32_t kLastPetKind = 99;

// A stored record whose template is gone sorts last.
int32_t PriorityOf(const CharacterInstanceData* pRecord) {
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  return pTemplate ? pTemplate->PRIORITY() : std::numeric_limits<int32_t>::min();
}

// Gives -1 when the record or its template is missing, which lies outside the pet range but under
// kLastHeroKind.
int32_t KindOf(const CharacterInstanceData* pRecord) {
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  return pTemplate ? static_cast<int32_t>(pTemplate->CHARACTER_TYPE()) : -1;
}

const PhaseTemplateData* FixedTemplate(const char* pKey) {
  return PhaseTemplateManager::HasInstance() ? PhaseTemplateManager::Instance()->GetPhaseTemplate(pKey) : nullptr;
}

// Without a camera this is false, so the loops that wait for an effect end at once instead of
// hanging.
bool CameraRunning() {
  CameraController* pCamera = CameraController::Instance();
  return pCamera && pCamera->RUNNING_TRANSITION();
}

}  // namespace

// Works through the queued transitions one at a time, polling between them. An entry stays at the
// front while its transition runs and is removed afterwards, so a queue that is not empty also
// means a transition may be under way.
engine::Routine NormalGameRunning::_UpdateTransition() {
  WaitForSecondsRealTimeOptimized wait(kTransitionPollSeconds);
  while (true) {
    if (!bUpdateTransition) co_return;
    if (!m_listTransitionData.empty()) {
      // Copied out because the queue can change during the waits below, which would leave a
      // reference into it dangling.
      const float fDelayTime = m_listTransitionData.front().m_fDelayTime;
      _ResetPhase();
      m_CurrentDataInfo = nullptr;
      const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
      const PhaseTemplateData* pTemplate =
          pStage && PhaseTemplateManager::HasInstance()
              ? PhaseTemplateManager::Instance()->GetStagePhaseTemplate(pStage->SPAWN_KEY(), _CurrentStage(1))
              : nullptr;
      m_PhaseTemplateData = pTemplate;
      co_await StartTransition(pTemplate, fDelayTime);
      // The run may have been stopped during the transition; the queue and the stop flag are then
      // left as they are.
      if (!bUpdateTransition) co_return;
      if (!m_listTransitionData.empty()) m_listTransitionData.erase(m_listTransitionData.begin());
      // With two entries queued, the first one's end leaves the stop flag alone and the second
      // one's end clears it.
      if (m_listTransitionData.empty()) m_bUpdateStop = false;
    }
    wait.RefreshTime();
    co_await wait;
  }
}

// The order of the steps matters. The exit effect has to end before the field is changed, the team
// comes before the monster rolls that depend on its members, the monsters before the drop event
// that marks them, and the background before the enter effect. The team gets its AI orders last.
engine::Routine NormalGameRunning::StartTransition(const PhaseTemplateData* phaseTemplateData, float fDelayTime) {
  if (DarkSpellManager::HasInstance()) DarkSpellManager::Instance()->ENABLE_RPS(false);
  if (fDelayTime > 0) co_await engine::WaitSeconds{fDelayTime};

  if (CameraController* pCamera = CameraController::Instance()) pCamera->TransitionExit();
  if (BoardManager::HasInstance()) BoardManager::Instance()->ShowBoard(false);
  while (CameraRunning()) co_await engine::NextFrame{};

  // Cleared only now that the exit effect is over, so the old monsters do not vanish in plain
  // view.
  m_listMonster.clear();
  m_listLoadData.clear();
  ObserverManager* pObservers = ObserverManager::HasInstance() ? ObserverManager::Instance() : nullptr;
  if (pObservers) pObservers->ClearTeam(eTeamType::TEAM_2, false);

  // Every tenth stage drops what earlier stages left loaded.
  const int32_t nStage = _CurrentStage(1);
  if (STAGE_INSTANCE_DATA() && nStage % kUnloadEveryStages == 0) {
    co_await _UnloadUnusedAssets();
  }

  const StageTemplateData* pStage = STAGE_TEMPLATE_DATA();
  // Looked up again after the delay and the exit effect, for the stage that is current now. The
  // monsters come from this template, while the background below comes from the phaseTemplateData
  // argument.
  m_PhaseTemplateData = pStage && PhaseTemplateManager::HasInstance()
                            ? PhaseTemplateManager::Instance()->GetStagePhaseTemplate(pStage->SPAWN_KEY(), nStage)
                            : nullptr;
  m_CurrentDataInfo = nullptr;
  m_NextDataInfo = nullptr;

  UserData* pUser = SelfUser();
  CharacterInstanceManager* pCharacters = pUser ? pUser->GetManager<CharacterInstanceManager>() : nullptr;
  const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  CharacterManager* pManager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
  // Stays in force when no campaign team can be read; otherwise the team's selected preset
  // replaces it.
  eItemStorageType eStorage = eItemStorageType::EQUIP_1;
  bool bSpawnBoneMimic = false;
  bool bZombieGirl = false;
  bool bJumpNow = false;
  bool bJumpSkill = false;
  int32_t nBoneMimicThreshold = 0;

  // Holds the team's places on the field. Without it the whole team step is skipped, and with it
  // the jump and bone mimic checks, whose flags then stay false.
  const PhaseTemplateData* pMain = FixedTemplate(kMainCharacter);
  if (pMain) {
    const std::vector<stPhaseInfo>* pPlacement = pMain->GetListPhaseInfo(0);
    std::vector<const CharacterInstanceData*> listRecord;
    stCampaignTeam team;
    IGameManagerLinks* pLinks = GameManagerLinks::Get();
    if (pLinks && pCharacters && pLinks->GetCampaignTeam(GetTeamType(), team)) {
      // The records are read only once the team is known. Their equipment is applied before the
      // loop below finds or creates the observers.
      listRecord = _TeamRecords();
      eStorage = static_cast<eItemStorageType>(team.SELECT_EQUIP);
      if (pManager) {
        for (const CharacterInstanceData* pRecord : listRecord) pManager->ApplyEquipItem(pRecord, eStorage);
      }
    }
    // Highest priority first. Being stable, the sort keeps team order among equals: priorities 5,
    // 9, 5 become 9, 5, 5 with the earlier 5 still ahead.
    std::stable_sort(
        listRecord.begin(), listRecord.end(),
        [](const CharacterInstanceData* a, const CharacterInstanceData* b) { return PriorityOf(a) > PriorityOf(b); });
    const auto PutFirst = [&listRecord](const CharacterInstanceData* pRecord) {
      if (!pRecord) return;
      // Erasing first prevents a second entry for a member already listed; a record that was not
      // in the team is simply added.
      std::erase(listRecord, pRecord);
      listRecord.insert(listRecord.begin(), pRecord);
    };
    if (pCharacters) PutFirst(pCharacters->GetCharacter(eCharacterType::DARK_MAGE));

    // Starts as the whole team now on the field. The loop strikes out those who stay, and whoever
    // is left is removed after it. Handles are used instead of pointers because an observer may be
    // destroyed while the loop waits for a load.
    std::vector<engine::Handle<Observer_Component>> listFormer;
    if (pObservers) {
      for (Observer_Component* pObserver : pObservers->GetTeamObservers(eTeamType::TEAM_1)) {
        listFormer.emplace_back(pObserver);
      }
    }
    CameraController* pCamera = CameraController::Instance();
    if (pCamera) pCamera->ClearTarget();
    m_listCameraCheckObserver.clear();
    // Runs after the dark mage was put first, so this record ends up ahead of it: A, B becomes
    // mage, A, B and then this record, mage, A, B.
    if (pCharacters) PutFirst(pCharacters->GetEquipCharacter(eStorage));

    for (size_t i = 0; i < listRecord.size(); ++i) {
      const CharacterInstanceData* pRecord = listRecord[i];
      // An observer already on the field is kept; only records without one go through the load
      // below.
      Observer_Component* pObserver = pObservers ? pObservers->GetObserver(pRecord, eTeamType::TEAM_1) : nullptr;
      bool bNew = false;
      if (!pObserver && pObservers) {
        std::shared_ptr<stCharacterLoadData> pLoad = pObservers->CreateCharacter(pRecord, "");
        if (pLoad) {
          co_await pLoad;
          // Fetched after the wait, so it is the character as it stands when the observer is made.
          GameCharacter* pExisting = pManager ? pManager->GetGameCharacter(pRecord) : nullptr;
          const CharacterTemplateData* pTemplate = pRecord->TEMPLATE_DATA();
          pObserver = pLoad->GetCharacterInstance(eTeamType::TEAM_1, true, pExisting,
                                                  pTemplate ? pTemplate->AI_TYPE() : eAIType::NONE);
          bNew = pObserver != nullptr;
        }
      }
      if (!pObserver) continue;
      // Only the last record of the list is handed to the camera, so the sort and both PutFirst
      // calls also decide whom it follows.
      if (pCamera && i + 1 == listRecord.size()) pCamera->AddTarget(pObserver->GetTransform(), 1, 1, 0, 0);
      std::erase(listFormer, engine::Handle<Observer_Component>(pObserver));

      const int32_t nKind = KindOf(pRecord);
      // The look comes from the costume storage and the equipment from the chosen preset, so a
      // costume can differ from the weapon in use.
      if (nKind <= kLastHeroKind) {
        m_listCameraCheckObserver.emplace_back(pObserver);
        if (pItems) {
          pObserver->LookRefresh(pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME));
          pObserver->EquipItemRefresh(pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eStorage));
        }
      }
      // Kept observers come straight from the last fight, so alpha, HP and AI are set anew for old
      // and new members alike.
      if (anim::SkeletonComponent* pSkeleton = pObserver->SKELETON_COMPONENT()) pSkeleton->SetAlpha(1);
      GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
      if (pCharacter) pCharacter->CHARACTER_FACTOR().InitHP(1);
      if (BaseAI* pAI = pObserver->AI()) pAI->ClearAI();

      // Two separate answers: bJumpSkill says the skill is available, which lets the jump count
      // live on, and bJumpNow says the condition is met for this transition.
      if (m_bJumpCheck && nKind == static_cast<int32_t>(eCharacterType::GOD_G) && pCharacter) {
        const GameCharacterSkillData* pSkill = pCharacter->GetAvailableSkill();
        if (pSkill && pSkill->AVAILABLE()) {
          bJumpSkill = true;
          bJumpNow = _StageJumpConditionCheck(pCharacter);
        }
      }
      if (m_bBoneMimicCheck && nKind == static_cast<int32_t>(eCharacterType::ZOMBIE_GIRL)) {
        // Her presence alone keeps the bone mimic count from being reset below, even when the
        // condition is not met. The check also fills in the threshold that a spawn costs.
        bZombieGirl = true;
        bSpawnBoneMimic = _StageBoneMimicConditionCheck(pCharacter, nBoneMimicThreshold);
      }

      if (pPlacement && pCharacter && SpawnArea::Instance()) {
        for (const stPhaseInfo& info : *pPlacement) {
          // The first entry with the observer's template key gives lane and position; a member
          // without an entry is not placed here.
          if (info.PREFAB_KEY != pObserver->TEMPLATE_KEY()) continue;
          SpawnArea::Instance()->Set(pCharacter, info.AREA_TYPE, info.POSITION_X, true, bNew, static_cast<int>(i));
          break;
        }
      }
    }
    for (const auto& former : listFormer) {
      // A handle can have emptied during the loads, so each is tested before its observer is
      // removed.
      if (former && pObservers) pObservers->RemoveObserver(former.Get(), true);
    }
    std::vector<Observer_Component*> listRefresh;
    for (const auto& hero : m_listCameraCheckObserver) {
      if (hero) listRefresh.push_back(hero.Get());
    }
    _MakeCharacterRefresh(listRefresh);
  }

  if (pManager) {
    pManager->ApplyEquipPet(eStorage);
    pManager->ApplyEquipSetItem(eStorage);
  }

  // Starts the loads for one phase of a template and queues them; the waiting is done in the loop
  // further down. nPhase is the phase read from the template, nIndex the one stored with the
  // monster. With bKeepWithoutLoad an entry is queued even when no load could be started.
  const auto AddMonsters = [this, pObservers](const PhaseTemplateData* pTemplate, int32_t nPhase, int32_t nIndex,
                                              bool bKeepWithoutLoad) {
    const std::vector<stPhaseInfo>* pList = pTemplate ? pTemplate->GetListPhaseInfo(nPhase) : nullptr;
    if (!pList) return;
    for (const stPhaseInfo& info : *pList) {
      std::shared_ptr<stCharacterLoadData> pLoad = pObservers ? pObservers->CreateCharacter(info.PREFAB_KEY) : nullptr;
      if (!pLoad && !bKeepWithoutLoad) continue;
      m_listLoadData.push_back(stMonsterSpawnInfo{nIndex, std::move(pLoad), nullptr, info.AREA_TYPE, info.POSITION_X,
                                                  info.PREFAB_KEY, false});
    }
  };
  if (m_PhaseTemplateData) {
    // Monsters of later phases are loaded here too, each tagged with its phase number n.
    for (int32_t n = 0; n < m_PhaseTemplateData->GetPhaseCount(); ++n) AddMonsters(m_PhaseTemplateData, n, n, false);
  }

  GameCharacter* pDarkMage = pManager && pCharacters
                                 ? pManager->GetGameCharacter(pCharacters->GetCharacter(eCharacterType::DARK_MAGE))
                                 : nullptr;
  if (m_bMimicCheck && pDarkMage) {
    const double dChance = pDarkMage->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::MIMIC_ENCOUNTER_PER, true);
    // The chance is a percentage: 25 passes on about one roll in four, and 100 or more always
    // passes. The mimic is queued with index 0, alongside the first phase.
    if (dChance >= VornaGlobal::FloatRandom(0, 100)) AddMonsters(FixedTemplate(kMimic), 0, 0, true);
  }
  // A jump skips the spawn and leaves its cost unpaid. Otherwise the threshold is taken off and
  // the rest carries over: a count of 130 with a threshold of 100 leaves 30.
  if (bSpawnBoneMimic && !bJumpNow) {
    AddMonsters(FixedTemplate(kBoneMimic), 0, 0, true);
    m_nBoneMimicConditionValue = std::max(0, m_nBoneMimicConditionValue - nBoneMimicThreshold);
  }
  if (!bZombieGirl) m_nBoneMimicConditionValue = 0;

  // The iterator is held across waits, so nothing else may add to or clear m_listLoadData until
  // the loop ends. Entries queued without a load are stepped over and kept.
  for (auto it = m_listLoadData.begin(); it != m_listLoadData.end();) {
    if (!it->MONSTER_OPERATION) {
      ++it;
      continue;
    }
    co_await it->MONSTER_OPERATION;
    const CharacterTemplateData* pTemplate =
        it->MONSTER_OPERATION->ownedData ? it->MONSTER_OPERATION->ownedData->TEMPLATE_DATA() : nullptr;
    Observer_Component* pMonster = it->MONSTER_OPERATION->GetCharacterInstance(
        eTeamType::TEAM_2, true, nullptr, pTemplate ? pTemplate->AI_TYPE() : eAIType::NONE);
    // A monster that could not be made is dropped from the list, so the drop event cannot pick its
    // entry.
    if (!pMonster) {
      it = m_listLoadData.erase(it);
      continue;
    }
    // Made in advance but kept inactive and away from the lanes.
    pMonster->GetGameObject()->SetActive(false);
    pMonster->GetTransform()->SetPosition({kParkX, 0, 0});
    it->OBSERVER_COMPONENT = pMonster;
    ++it;
  }

  // Has to follow the loading loop, since it marks the observers that were just stored in the
  // list.
  _RollDropEvent();

  if (CameraController* pCamera = CameraController::Instance()) pCamera->ForceCameraMove();
  // The jump count survives only while a team member has the jump skill available; a jump that
  // starts now spends it as well.
  if (!bJumpSkill) m_nConditionValue = 0;
  if (bJumpNow) {
    m_JumpMode = eJumpMode::READY;
    m_nConditionValue = 0;
    // The empty name selects the warp background instead of the stage's own.
    co_await _MakeBackground(std::string());
  } else {
    m_JumpMode = eJumpMode::NONE;
    co_await _MakeBackground(phaseTemplateData);
  }

  // The layers start once the new background is laid and before the enter effect reveals it.
  StartBackgroundLayers(m_listBackObject);
  if (CameraController* pCamera = CameraController::Instance()) pCamera->TransitionEnter();
  while (CameraRunning()) co_await engine::NextFrame{};

  if (RUNNING_TYPE() == eGameRunningType::RAID_RUNNING && GameManager::HasInstance() &&
      GameManager::Instance()->RAID_ANIMATION()) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await engine::WaitRealSeconds{1.5};
    GameManager::Instance()->RAID_ANIMATION(false);
  }

  if (pObservers) {
    for (Observer_Component* pObserver : pObservers->GetTeamObservers(eTeamType::TEAM_1)) {
      const int32_t nKind = KindOf(pObserver->CHAR_INSTANCE_DATA());
      // Kinds 50 to 99 are pets and get no board.
      if (nKind < kFirstPetKind || nKind > kLastPetKind) pObserver->ENABLE_BOARD(true);
      pObserver->CheckShadow();
      // The AIs were cleared while the screen was covered; only this Idle order, after the enter
      // effect, sets them going again.
      if (BaseAI* pAI = pObserver->AI()) pAI->AddNextAI(eAIStateType::Idle, nullptr, engine::Vector3{});
    }
  }
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (pLinks) pLinks->RefreshStageScreen();
  // When a jump is due, the RPS and the boards switched off at the start stay off.
  if (!bJumpNow) {
    if (DarkSpellManager::HasInstance()) DarkSpellManager::Instance()->ENABLE_RPS(true);
    if (BoardManager::HasInstance()) BoardManager::Instance()->ShowBoard(true);
  }
}

std::shared_ptr<assets::AsyncOperation> NormalGameRunning::_UnloadUnusedAssets() {
  return assets::AssetBundleManager::UnloadUnusedAssets();
}

void NormalGameRunning::_RollDropEvent() {
  IGameManagerLinks* pLinks = GameManagerLinks::Get();
  stStageDropEvent dropEvent;
  if (!m_bEventCheck || !pLinks || !pLinks->GetCurrentDropEvent(dropEvent)) return;
  if (dropEvent.EVENT_TARGET != kDropEventDialog && dropEvent.EVENT_TARGET != kDropEventMonster) return;
  const int32_t nStage = _CurrentStage(0);
  // The first stage seen only starts the count of stages between events.
  if (m_nLastEventStage == 0) {
    m_nLastEventStage = nStage;
    return;
  }
  // With the last event at stage 10 and a skip of 5, stages up to 15 are refused and 16 is the
  // first that may roll.
  if (!(m_nLastEventStage + dropEvent.PROBABILITY_SKIP < nStage)) return;
  // The probability is a share from 0 to 1, so 0.2 passes about one time in five. A failed roll
  // does not move the last event stage, so the next stage may roll again at once.
  if (!(dropEvent.PROBABILITY >= VornaGlobal::DoubleRandom(0, 1))) return;
  if (dropEvent.EVENT_TARGET == kDropEventDialog) {
    pLinks->ShowDropEventDialog();
  } else {
    // IntRandom leaves out its upper end.
    const int32_t nDrawn = dropEvent.STAGE_MAX_COUNT <= dropEvent.STAGE_MIN_COUNT
                               ? dropEvent.STAGE_MIN_COUNT
                               : VornaGlobal::IntRandom(dropEvent.STAGE_MIN_COUNT, dropEvent.STAGE_MAX_COUNT + 1);
    // Shuffling and then taking the front of the list picks different monsters at random. The
    // order may change freely because each entry carries its own phase index.
    VornaGlobal::Shuffle(m_listLoadData);
    const stCharacterEventDrop drop{dropEvent.REWARD_TKEY, dropEvent.REWARD_COUNT};
    const size_t nCount = std::min(m_listLoadData.size(), static_cast<size_t>(std::max(0, nDrawn)));
    for (size_t i = 0; i < nCount; ++i) {
      if (Observer_Component* pMonster = m_listLoadData[i].OBSERVER_COMPONENT.Get()) pMonster->EVENT_DROP(&drop);
    }
  }
  m_nLastEventStage = nStage;
}

// The name is taken by value so that the coroutine owns it across its waits. The old background is
// released first, so when nothing can be loaded the stage is left without one.
engine::Routine NormalGameRunning::_MakeBackground(std::string strBackgroundTemplate) {
  ReleaseBackground(m_listBackground, m_listBackObject);
  if (!BackgroundTemplateManager::HasInstance()) co_return;
  BackgroundTemplateManager* pTemplates = BackgroundTemplateManager::Instance();
  std::shared_ptr<stBackgroundLoadData> pLoad = strBackgroundTemplate.empty()
                                                    ? pTemplates->GetWarpBackgroundPrefabData()
                                                    : pTemplates->GetBackgroundPrefabData(strBackgroundTemplate);
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  if (engine::Prefab* pTile = pLoad->GetBackgroundPrefab())
    LayBackground(*pTile, -5, 3, m_listBackground, m_listBackObject);
}

engine::Routine NormalGameRunning::_MakeBackground(const PhaseTemplateData* phaseTemplateData) {
  // Returns before the other overload's release, so without a template the previous background
  // stays up.
  if (!phaseTemplateData) co_return;
  co_await _MakeBackground(phaseTemplateData->BACKGROUND_TEMPLATE());
}
