#pragma once
// The screens' reach into the player's records and the tables, wired by InstallGame.

void InstallScreenServices();
