#pragma once
// Start-up registration of the data model's screens: the reward result popups with their cells,
// and the item icons of the event messages.

// Registers the templates of screens 53, 54 and 55, the wealth cell and the plain weapon cells,
// and lets the event-message lines read an item template's icon name.
void RegisterRewardScreens();
