#include "account/EcoState.h"

#include "core/states/ModeScreens.h"

engine::Routine EcoState::SceneLoadComplete() {
  MakeModeScreens(*this, false, eUIType::Pf_Ui_Eco, false);
  co_return;
}
