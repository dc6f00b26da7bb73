#pragma once
// The title state's manager creation order and the pause link, wired by InstallGame.

void InstallStartUp();
