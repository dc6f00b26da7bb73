/*
 * Makes the altar screens on scene load, without suspending the routine.
 */
#include "buildings/AltarState.h"

#include "core/states/ModeScreens.h"

engine::Routine AltarState::SceneLoadComplete() {
  MakeModeScreens(*this, true, eUIType::Pf_Ui_Altar, false);
  co_return;
}
