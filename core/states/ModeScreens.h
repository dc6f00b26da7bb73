#pragma once
// The screens a mode state makes when its scene is ready: the top bar on layer 3 (shown or
// hidden) and the mode's own screen on layer 1.

#include "core/StateManager.h"

void MakeModeScreens(BaseState& state, bool bShowTopBar, eUIType screen, bool bRootUI);
