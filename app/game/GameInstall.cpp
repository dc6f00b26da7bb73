#include "app/game/GameInstall.h"

#include "account/EcoState.h"
#include "account/OptionManager.h"
#include "account/UI_Logo_EventHandler.h"
#include "buildings/AltarState.h"
#include "core/MainThreadDispatcher.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/states/LogoState.h"
#include "core/states/PrologueState.h"
#include "core/states/TitleState.h"
#include "guild/RaidState.h"
#include "modes/BattleSoulState.h"
#include "modes/DailyDungeonState.h"
#include "modes/WraithState.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "stage/StageState.h"

namespace {

template <class T>
void RegisterState(eStateType type) {
  StateManager::RegisterStateClass(type, [](engine::GameObject& owner) -> BaseState* { return owner.AddComponent<T>(); });
}

void BuildBaseScene() {
  // The first scene holds the state machine, with the input event system under it.
  engine::GameObject* pObject = engine::GameObject::Create("StateManager");
  pObject->SetActive(false);
  engine::GameObject::Create("EventSystem", pObject->GetTransform())->AddComponent<ui::EventSystem>();
  pObject->AddComponent<StateManager>();
  pObject->SetActive(true);
  // Completions from worker threads come back to the main thread through this, for the whole run.
  engine::GameObject* pDispatcher = engine::GameObject::Create("MainThreadDispatcher");
  pDispatcher->AddComponent<MainThreadDispatcher>();
  engine::DontDestroyOnLoad(pDispatcher);
}

}  // namespace

void InstallGame() {
  RegisterState<LogoState>(eStateType::STATE_TYPE_LOGO);
  RegisterState<TitleState>(eStateType::STATE_TYPE_TITLE);
  RegisterState<PrologueState>(eStateType::STATE_TYPE_PROLOGUE);
  RegisterState<StageState>(eStateType::STATE_TYPE_STAGE);
  RegisterState<WraithState>(eStateType::STATE_TYPE_WRAITH);
  RegisterState<AltarState>(eStateType::STATE_TYPE_ALTAR);
  RegisterState<EcoState>(eStateType::STATE_TYPE_ECO);
  RegisterState<RaidState>(eStateType::STATE_TYPE_RAID);
  RegisterState<DailyDungeonState>(eStateType::STATE_TYPE_DAILY_DUNGEON);
  RegisterState<BattleSoulState>(eStateType::STATE_TYPE_BATTLE_SOUL);
  StateManager::SetDisplayModeApplier([] { OptionManager::Instance()->SetModeOption(OptionManager::Instance()->MODE_TYPE()); });

  assets::AssetRegistry::RegisterBuiltIn({"Pf_Ui_Logo", assets::eAssetType::Template});
  assets::AssetRegistry::RegisterTemplate("Pf_Ui_Logo", [](engine::GameObject& root) {
    root.AddComponent<UI_Logo_EventHandler>();
  });

  assets::AssetRegistry::RegisterScene(VornaString::BASE_SCENE, BuildBaseScene);
  assets::AssetRegistry::RegisterScene(VornaString::STAGE_SCENE, [] {});
  assets::AssetRegistry::RegisterScene(VornaString::PROLOGUE_SCENE, [] {});
}
