#include "modes/WraithState.h"

#include "core/states/ModeScreens.h"

engine::Routine WraithState::SceneLoadComplete() {
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Wraith_Tower_Stage, true);
  co_return;
}
