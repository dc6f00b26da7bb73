/*
 * Runs a machine with one object per game state. Awake builds the states from the registered
 * factories and the table below, starts the logo state and links neighbours. A change request only
 * marks the wanted neighbour on the current state; the next fixed step that is not waiting for a
 * scene makes the switch, ending the old state and loading a scene if the names differ. A routine
 * then lets the new state prepare, starts it and asks for its music. Updates pause from the switch
 * until that start.
 */
#include "core/StateManager.h"

#include <array>
#include <cctype>

#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace {

// Rows are indexed by the numeric state type, so their order must follow the enum.
struct stStateInfo {
  const char* m_strName;
  const char* m_strScene;
  const char* m_strBGM;
};

// Scene and music of every state type; a null music name leaves the playing music alone.
constexpr std::array<stStateInfo, 13> kStateInfo{{
    {"STATE_TYPE_NONE", "", nullptr},
    {"STATE_TYPE_LOGO", VornaString::BASE_SCENE, nullptr},
    {"STATE_TYPE_TITLE", VornaString::BASE_SCENE, "Pf_BGM_Lobby"},
    {"STATE_TYPE_LOBBY", "", nullptr},
    {"STATE_TYPE_PROLOGUE", VornaString::PROLOGUE_SCENE, "Pf_BGM_Prologue"},
    {"STATE_TYPE_STAGE", VornaString::STAGE_SCENE, "Pf_BGM_Stage_1"},
    {"STATE_TYPE_WRAITH", VornaString::STAGE_SCENE, "Pf_BGM_Stage_1"},
    {"STATE_TYPE_ALTAR", VornaString::STAGE_SCENE, "Pf_BGM_Stage_1"},
    {"STATE_TYPE_ECO", VornaString::STAGE_SCENE, ""},
    {"STATE_TYPE_RAID", VornaString::STAGE_SCENE, ""},
    {"STATE_TYPE_PVP", "", nullptr},
    {"STATE_TYPE_DAILY_DUNGEON", VornaString::STAGE_SCENE, "Pf_BGM_Stage_1"},
    {"STATE_TYPE_BATTLE_SOUL", VornaString::STAGE_SCENE, "Pf_BGM_Stage_1"},
}};

// Built on the first call, so a state class can register during static initialisation of another
// source. Registering a type again replaces its factory.
std::map<eStateType, StateManager::StateFactory>& Factories() {
  static std::map<eStateType, StateManager::StateFactory> s_dicFactories;
  return s_dicFactories;
}

// The cast matters: std::tolower is undefined for negative char values other than EOF.
std::string Lower(std::string str) {
  for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return str;
}

}  // namespace

// Types outside the table, such as STATE_TYPE_COUNT (13), give an empty text.
const char* ToString(eStateType type) {
  const int n = static_cast<int>(type);
  return n >= 0 && n < static_cast<int>(kStateInfo.size()) ? kStateInfo[static_cast<size_t>(n)].m_strName : "";
}

// ---- BaseState ----

void BaseState::EndState() {
  // Cleared so that the state does not leave at once when it is entered again; an override has to
  // call this base version.
  m_NextState = nullptr;
  // The list is emptied before the loop, so a screen recorded during destruction cannot disturb
  // the iteration.
  const std::vector<eUIType> listMade = std::move(m_listMakeUI);
  m_listMakeUI.clear();
  for (eUIType uiType : listMade) UIManager::Instance()->DestroyUI(uiType);
  const auto listObjects = std::move(m_listMakeObject);
  m_listMakeObject.clear();
  for (const auto& handle : listObjects) {
    if (engine::GameObject* pObject = handle.Get()) engine::Destroy(pObject);
  }
}

engine::Routine BaseState::SceneLoadComplete() { co_return; }

// Only records the request; StateManager::FixedUpdate carries it out. A type that is not a
// neighbour is silently ignored, and a later request before the switch replaces an earlier one.
// The target gets its parameters immediately, while this state is still running.
void BaseState::ChangeState(eStateType changeState, const StateParams& data) {
  auto it = m_dicNextState.find(changeState);
  if (it == m_dicNextState.end()) return;
  m_NextState = it->second;
  m_NextState->SetParam(data);
}

// Links both ways: the pair daily dungeon to stage also lets the stage change to the daily
// dungeon. Known neighbours are skipped, so listing the reverse pair as well does no harm.
void BaseState::AddChildState(BaseState* pChildState) {
  if (!pChildState || m_dicNextState.count(pChildState->STATE_TYPE())) return;
  m_dicNextState[pChildState->STATE_TYPE()] = pChildState;
  pChildState->_AddParent(this);
}

void BaseState::_AddParent(BaseState* pParentState) {
  if (!pParentState || m_dicNextState.count(pParentState->STATE_TYPE())) return;
  m_dicNextState[pParentState->STATE_TYPE()] = pParentState;
}

// A null screen is not recorded, but the root screens are still handled while the stack holds
// something.
void BaseState::_DefaultUILoadComplete(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
  if (makeUI) m_listMakeUI.push_back(uiType);
  if (UIManager::Instance()->GetStackCount() > 0) UIManager::Instance()->RootUIDisable(priorityUI);
}

void BaseState::_DefaultObjectLoadComplete(engine::GameObject* makeObject) {
  if (makeObject) m_listMakeObject.emplace_back(makeObject);
}

// Captures the raw state pointer, so the state must outlive the callback. A screen that arrives
// after EndState stays recorded until the next EndState.
UI_LoadCompleteFunc BaseState::DefaultUICallback() {
  return [this](eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI) {
    _DefaultUILoadComplete(priorityUI, uiType, makeUI);
  };
}

// ---- StateManager ----

void StateManager::RegisterStateClass(eStateType stateType, StateFactory fnMake) {
  Factories()[stateType] = std::move(fnMake);
}

void StateManager::Awake() {
  // Number and date texts are formatted by our own invariant formatters, so there is no
  // process culture to set here.
  s_Instance = this;
  engine::DontDestroyOnLoad(SelfObject());
  ui::Screen::SetNeverSleep(true);
  if (auto* pEventSystem = SelfObject()->GetComponentInChildren<ui::EventSystem>(true)) {
    // Half a centimetre in pixels, cut to a whole number: 320 dpi gives 160 / 2.54 = 62.99, so 62.
    pEventSystem->SetPixelDragThreshold(static_cast<int>(ui::Screen::Dpi() * 0.5f / 2.54f));
  }
  if (IDisplayModeApplier* pApplier = DisplayModeApplier::Get()) pApplier->ApplyDisplayMode();

  // Factories must be registered before this loop, since types without one get no object and are
  // later passed over by StartState and RegisterChild.
  for (int n = 1; n <= 12; ++n) {
    const eStateType type = static_cast<eStateType>(n);
    if (BaseState* pState = _CreateState(type)) m_dicState[type] = pState;
  }
  // Neighbours are linked only after this call, so a change requested directly inside the logo's
  // StartState would be ignored.
  StartState(eStateType::STATE_TYPE_LOGO);

  using S = eStateType;
  const std::pair<S, S> arrPairs[] = {
      {S::STATE_TYPE_LOGO, S::STATE_TYPE_TITLE},          {S::STATE_TYPE_TITLE, S::STATE_TYPE_STAGE},
      {S::STATE_TYPE_TITLE, S::STATE_TYPE_PROLOGUE},      {S::STATE_TYPE_PROLOGUE, S::STATE_TYPE_STAGE},
      {S::STATE_TYPE_STAGE, S::STATE_TYPE_TITLE},         {S::STATE_TYPE_STAGE, S::STATE_TYPE_WRAITH},
      {S::STATE_TYPE_STAGE, S::STATE_TYPE_ALTAR},         {S::STATE_TYPE_STAGE, S::STATE_TYPE_ECO},
      {S::STATE_TYPE_STAGE, S::STATE_TYPE_RAID},          {S::STATE_TYPE_STAGE, S::STATE_TYPE_BATTLE_SOUL},
      {S::STATE_TYPE_ECO, S::STATE_TYPE_STAGE},           {S::STATE_TYPE_ECO, S::STATE_TYPE_TITLE},
      {S::STATE_TYPE_WRAITH, S::STATE_TYPE_STAGE},        {S::STATE_TYPE_WRAITH, S::STATE_TYPE_TITLE},
      {S::STATE_TYPE_WRAITH, S::STATE_TYPE_ALTAR},        {S::STATE_TYPE_ALTAR, S::STATE_TYPE_STAGE},
      {S::STATE_TYPE_ALTAR, S::STATE_TYPE_TITLE},         {S::STATE_TYPE_ALTAR, S::STATE_TYPE_WRAITH},
      {S::STATE_TYPE_ALTAR, S::STATE_TYPE_RAID},          {S::STATE_TYPE_RAID, S::STATE_TYPE_STAGE},
      {S::STATE_TYPE_RAID, S::STATE_TYPE_ALTAR},          {S::STATE_TYPE_RAID, S::STATE_TYPE_ECO},
      {S::STATE_TYPE_RAID, S::STATE_TYPE_WRAITH},         {S::STATE_TYPE_DAILY_DUNGEON, S::STATE_TYPE_STAGE},
      {S::STATE_TYPE_DAILY_DUNGEON, S::STATE_TYPE_TITLE}, {S::STATE_TYPE_DAILY_DUNGEON, S::STATE_TYPE_ALTAR},
      {S::STATE_TYPE_BATTLE_SOUL, S::STATE_TYPE_STAGE},   {S::STATE_TYPE_BATTLE_SOUL, S::STATE_TYPE_TITLE},
      {S::STATE_TYPE_BATTLE_SOUL, S::STATE_TYPE_ALTAR},
  };
  for (const auto& [parent, child] : arrPairs) RegisterChild(parent, child);
}

void StateManager::OnDestroy() {
  // The check keeps a newer instance's pointer when an older one is destroyed.
  if (s_Instance == this) s_Instance = nullptr;
}

BaseState* StateManager::_CreateState(eStateType stateType) {
  auto it = Factories().find(stateType);
  if (stateType == eStateType::STATE_TYPE_LOBBY || stateType == eStateType::STATE_TYPE_PVP || it == Factories().end()) {
    return nullptr;
  }
  const stStateInfo& info = kStateInfo[static_cast<size_t>(stateType)];
  engine::GameObject* pObject = engine::GameObject::Create(info.m_strName, VornaGlobal::GetDummyTransform());
  BaseState* pState = it->second(*pObject);
  if (!pState) {
    engine::Destroy(pObject);
    return nullptr;
  }
  // Set after the factory returns, so these names are not yet available inside it. A null music
  // name becomes an empty one here.
  pState->SCENE_NAME(info.m_strScene);
  pState->BGM_NAME(info.m_strBGM ? info.m_strBGM : "");
  return pState;
}

BaseState* StateManager::GetState(eStateType stateType) const {
  auto it = m_dicState.find(stateType);
  return it == m_dicState.end() ? nullptr : it->second;
}

void StateManager::ChangeState(eStateType stateType, const StateParams& data) {
  if (m_CurrentState) m_CurrentState->ChangeState(stateType, data);
}

eContentState StateManager::GetCurrentContentState() const {
  if (!m_CurrentState) return eContentState::NONE;
  switch (m_CurrentState->STATE_TYPE()) {
    case eStateType::STATE_TYPE_LOBBY:
      return eContentState::LOBBY;
    case eStateType::STATE_TYPE_STAGE:
      return eContentState::CAMPAIGN;
    default:
      return eContentState::NONE;
  }
}

// Enters the state directly: no neighbour check, no EndState for the previous state, no scene load
// and no music.
void StateManager::StartState(eStateType startState) {
  BaseState* pState = GetState(startState);
  if (!pState) return;
  m_CurrentState = pState;
  pState->StartState();
}

void StateManager::RegisterChild(eStateType parentStateType, eStateType childStateType) {
  BaseState* pParent = GetState(parentStateType);
  BaseState* pChild = GetState(childStateType);
  if (pParent && pChild) pParent->AddChildState(pChild);
}

void StateManager::FixedUpdate() {
  if (m_Operation) {
    // The operation covers the loading phase and m_bSceneLoad the routine after it; IsSceneLoading
    // reports either one.
    if (!m_bSceneLoad && m_Operation->IsDone()) {
      m_Operation.reset();
      m_bSceneLoad = true;
      StartRoutine(_SceneReady());
    }
    return;
  }
  if (m_bSceneLoad || !m_CurrentState) return;
  // The next state is read after the update, so a change requested inside UpdateState takes effect
  // in this same step.
  m_CurrentState->UpdateState();
  BaseState* pNext = m_CurrentState->NEXT_STATE();
  if (!pNext) return;
  BaseState* pOld = m_CurrentState;
  // Switched before EndState, so code running there already sees the new state as current.
  m_CurrentState = pNext;
  pOld->EndState();
  // Logo to title stays in the base scene and skips the load; title to stage loads the stage
  // scene.
  if (pOld->SCENE_NAME() != pNext->SCENE_NAME()) {
    m_Operation = assets::SceneManager::LoadSceneAsync(pNext->SCENE_NAME(), Lower(pNext->SCENE_NAME()));
  } else {
    m_bSceneLoad = true;
    StartRoutine(_SceneReady());
  }
}

engine::Routine StateManager::_SceneReady() {
  co_await m_CurrentState->SceneLoadComplete();
  m_CurrentState->StartState();
  // The title's music name is in the table, but the machine does not start it here.
  if (m_CurrentState->STATE_TYPE() != eStateType::STATE_TYPE_TITLE) {
    SoundManager::Instance()->PlayBGM(m_CurrentState->BGM_NAME());
  }
  // Released before the unload is awaited, so the new state already updates while unused assets
  // are being freed.
  m_bSceneLoad = false;
  std::shared_ptr<assets::AsyncOperation> unload = assets::AssetBundleManager::UnloadUnusedAssets();
  co_await unload;
}
