/*
 * Registers two chest result popups and gives the event message's grid items their way to get an
 * item's icon name.
 */
#include "data/ui/RewardScreens.h"

#include "core/ui/UI_EventMessage.h"
#include "data/BaseItemTemplate.h"
#include "data/ui/UI_Chest_ResultPopup.h"

void RegisterRewardScreens() {
  UI_Chest_ResultPopup::RegisterTemplate();
  UI_Chest_Item_ResultPopup::RegisterTemplate();
  UI_EventMessage_GridItem::GET_ITEM_ICON_NAME() = [](const BaseItemTemplate& itemTemplate) {
    return itemTemplate.ICON_NAME();
  };
}
