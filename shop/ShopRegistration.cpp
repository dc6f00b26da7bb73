/*
 * Connects the shop code to two registries: its four record managers are registered under text
 * names, and its three packet handler lists go to the handler registry beside the product grant
 * object.
 */
#include "shop/ShopRegistration.h"

#include <memory>

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/ExchangePacketHandlers.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopPacketHandlers.h"
#include "shop/ShopProductGrant.h"
#include "shop/SpeedInstanceManager.h"
#include "shop/SpeedPacketHandlers.h"

void RegisterShopInstanceTypes() {
  InstanceManagerRegistry::Register<SpeedInstanceManager>("SpeedInstanceManager");
  InstanceManagerRegistry::Register<ShopInstanceManager>("ShopInstanceManager");
  InstanceManagerRegistry::Register<SecretShopInstanceManager>("SecretShopInstanceManager");
  InstanceManagerRegistry::Register<ExchangeInstanceManager>("ExchangeInstanceManager");
}

void RegisterShopPacketHandlers() {
  PacketHandlerRegistry::AddList(GetShopPacketHandlers());
  PacketHandlerRegistry::AddList(GetExchangePacketHandlers());
  PacketHandlerRegistry::AddList(GetSpeedPacketHandlers());
  // The unique_ptr gives the grant object away, so nothing here keeps a pointer to it afterwards.
  GrantShopProduct::Register(std::make_unique<ShopProductGrant>());
}
