/*
 * Two badge checks that run to the end without waiting: both reach the player's items through
 * ChestBadgeItems and hand one yes or no to SetRedpointEnable, which is no when there is no
 * player.
 */
#include "shop/ui/UI_RedPoint_Chest.h"

#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/GameEventManager.h"

namespace {

const ItemInstanceManager* ChestBadgeItems() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

}  // namespace

engine::Routine UI_RedPoint_ChestBox::CheckRedPoint() {
  const ItemInstanceManager* pItems = ChestBadgeItems();
  SetRedpointEnable(pItems && pItems->IsValidItemCount(eItemType::ITEM_TYPE_CHEST));
  co_return;
}

engine::Routine UI_RedPoint_EventChest::CheckRedPoint() {
  const ItemInstanceManager* pItems = ChestBadgeItems();
  const GameShopEventData* pEvent =
      pItems && GameEventManager::HasInstance()
          ? GameEventManager::Instance()->GetCurrentDataGameShopEventData(eGameEventType::CHEST)
          : nullptr;
  // An event is looked up only when pItems is set, so testing pEvent also guards the call on
  // pItems. An event without an item key keeps the badge off.
  SetRedpointEnable(pEvent && !pEvent->USE_ITEM_TKEY().empty() && pItems->IsValidItemCount(pEvent->USE_ITEM_TKEY()));
  co_return;
}
