/*
 * Forwards one start-up call to both popup classes' own template registration.
 */
#include "screens/RewardScreens.h"

#include "screens/UI_Chest_ResultPopup.h"

void RegisterRewardScreens() {
  UI_Chest_ResultPopup::RegisterTemplate();
  UI_Chest_Item_ResultPopup::RegisterTemplate();
}
