#include "modes/DailyDungeonState.h"

#include "core/states/ModeScreens.h"

engine::Routine DailyDungeonState::SceneLoadComplete() {
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Daily_Dungeon_Stage, true);
  co_return;
}
