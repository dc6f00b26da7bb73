#pragma once
// The way back from a side mode to the campaign: the campaign stage's start is asked for, and
// whatever its answer, the screens are put back, the campaign stage is selected and the stage
// state entered.

#include <functional>

namespace campaign_return {

// STAGE_START for the campaign stage (1-1 without one); fnAnswered runs on the answer, any result.
void SendCampaignStart(std::function<void()> fnAnswered);
// Selects the campaign stage and changes to the stage state with it.
void ChangeToCampaign();
// The way back that keeps the screen stack: the top stacked popup closes and the top stacked
// screen (hidden when the mode began) shows again.
void ShowStackedScreenAgain();
// The way back that closes it: the top stacked popup and every stacked screen close, and the top
// bar, when there is one, is back in normal mode.
void CloseStackedScreens();

}  // namespace campaign_return
