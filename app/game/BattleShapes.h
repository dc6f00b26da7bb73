#pragma once
// What the desktop window draws of the battle: the scene's characters as figures of their side,
// with their HP, the floating damage boards and the playing effects.

// Registers the source the window reads every frame; the runtime reset clears it.
void RegisterBattleShapes();
