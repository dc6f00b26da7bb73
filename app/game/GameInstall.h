#pragma once
// Puts the game together: every subsystem's state classes, templates and scenes are registered
// with the core, which knows none of them by name. The executable and the whole-game tests call
// this once before the first scene opens.

void InstallGame();
