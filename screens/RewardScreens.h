#pragma once
// Start-up registration of the reward result popups with their cells.

// Registers the templates of screens 53, 54 and 55, the wealth cell and the plain weapon cells.
void RegisterRewardScreens();
