/*
 * Decides the wheel badge through a chain of lookups, player, wheel entry, wheel template and
 * items, where a missing link makes the later ones null.
 */
#include "shop/ui/UI_RedPoint_Roulette.h"

#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "shop/RouletteTemplateManager.h"

engine::Routine UI_RedPoint_Roulette::CheckRedPoint() {
  const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const RouletteTemplateManager* pRoulettes = RouletteTemplateManager::Instance();
  const RouletteInfo* pInfo = pUser ? pRoulettes->GetCurrentRouletteData() : nullptr;
  const RouletteTemplateData* pWheel = pInfo ? pRoulettes->GetTemplateData(pInfo->APPLY_TEMPLATE) : nullptr;
  const auto* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  // Without an item manager the held count is 0, which still meets a price of 0.
  const double dHeld = pItems && pWheel ? pItems->GetItemCount(pWheel->REQUIRE_ITEM_TKEY()) : 0;
  SetRedpointEnable(pWheel && dHeld >= pWheel->REQUIRE_ITEM_COUNT());
  co_return;
}
