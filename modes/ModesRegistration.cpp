/*
 * Fills the lookup tables through which the data model and the local game server reach the side
 * modes. One function registers record types, a factory for the stage component and four instance
 * managers by name; the other appends three lists of packet handlers. Neither calls the other.
 */
#include "modes/ModesRegistration.h"

#include "data/ComponentFactory.h"
#include "data/InstanceManagerRegistry.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulPacketHandlers.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/DailyDungeonPacketHandlers.h"
#include "modes/StageWraithInfoComponent.h"
#include "modes/WraithInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "modes/WraithTowerPacketHandlers.h"
#include "server/VirtualServerHandlerTable.h"

void RegisterModesInstanceTypes() {
  // Naming the base type converts the pointer here, so the lambda returns a base pointer rather
  // than one to the derived class.
  ComponentFactory::RegisterComponent(eInstanceComponentType::STAGE_WRAITH_INFO, [] {
    return std::unique_ptr<InstanceComponent>(std::make_unique<StageWraithInfoComponent>());
  });
  InstanceManagerRegistry::Register<WraithInstanceManager>("WraithInstanceManager");
  InstanceManagerRegistry::Register<WraithTowerInstanceManager>("WraithTowerInstanceManager");
  InstanceManagerRegistry::Register<DailyDungeonInstanceManager>("DailyDungeonInstanceManager");
  InstanceManagerRegistry::Register<BattleSoulInstanceManager>("BattleSoulInstanceManager");
}

void RegisterModesPacketHandlers() {
  PacketHandlerRegistry::AddList(GetDailyDungeonPacketHandlers());
  PacketHandlerRegistry::AddList(GetWraithTowerPacketHandlers());
  PacketHandlerRegistry::AddList(GetBattleSoulPacketHandlers());
}
