#include "modes/BattleSoulState.h"

#include "core/states/ModeScreens.h"

engine::Routine BattleSoulState::SceneLoadComplete() {
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Dragon_Lair_Stage, true);
  co_return;
}
