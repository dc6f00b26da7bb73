#include "shop/ShopRegistration.h"

#include "data/InstanceManagerRegistry.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/SpeedInstanceManager.h"

void RegisterShopInstanceTypes() {
  InstanceManagerRegistry::Register<SpeedInstanceManager>("SpeedInstanceManager");
  InstanceManagerRegistry::Register<ShopInstanceManager>("ShopInstanceManager");
  InstanceManagerRegistry::Register<SecretShopInstanceManager>("SecretShopInstanceManager");
  InstanceManagerRegistry::Register<ExchangeInstanceManager>("ExchangeInstanceManager");
}
