#include "shop/ShopRegistration.h"

#include <memory>

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopPacketHandlers.h"
#include "shop/ShopProductGrant.h"
#include "shop/SpeedInstanceManager.h"

void RegisterShopInstanceTypes() {
  InstanceManagerRegistry::Register<SpeedInstanceManager>("SpeedInstanceManager");
  InstanceManagerRegistry::Register<ShopInstanceManager>("ShopInstanceManager");
  InstanceManagerRegistry::Register<SecretShopInstanceManager>("SecretShopInstanceManager");
  InstanceManagerRegistry::Register<ExchangeInstanceManager>("ExchangeInstanceManager");
}

void RegisterShopPacketHandlers() {
  PacketHandlerRegistry::AddList(GetShopPacketHandlers());
  GrantShopProduct::Register(std::make_unique<ShopProductGrant>());
}
