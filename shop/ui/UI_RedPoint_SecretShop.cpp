/*
 * Sets the badge from the player's record of the secret shop in force, looked up by the template's
 * DATA_TYPE.
 */
#include "shop/ui/UI_RedPoint_SecretShop.h"

#include "data/UserData.h"
#include "data/UserManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"

engine::Routine UI_RedPoint_SecretShop::CheckRedPoint() {
  const UserData* pUser = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  if (!pUser) {
    SetRedpointEnable(false);
    co_return;
  }
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
  const auto* pShops = pUser->GetManager<SecretShopInstanceManager>();
  if (!pTemplate || !pShops) co_return;
  const SecretShopInstanceData* pShop = pShops->GetInstanceData(pTemplate->DATA_TYPE());
  // A player with no record for this shop gets the badge switched off, and any red point value
  // above 0 switches it on.
  SetRedpointEnable(pShop && static_cast<int>(pShop->REDPOINT_TYPE()) > 0);
}
