#include "guild/RaidState.h"

#include "core/states/ModeScreens.h"

engine::Routine RaidState::SceneLoadComplete() {
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Guild_Raid_Stage, true);
  co_return;
}
