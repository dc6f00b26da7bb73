/*
 * Plugs the stage run into shared registries: record managers under their class names, the request
 * handlers, and the arena's join cost. RegisterStagePacketHandlers calls RegisterArenaStageCost
 * itself, so one call brings in both.
 */
#include "stage/StageRegistration.h"

#include <memory>
#include <string>

#include "data/InstanceManagerRegistry.h"
#include "server/VirtualServerHandlerTable.h"
#include "social/ArenaPacketHandlers.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StagePacketHandlers.h"

void RegisterStageInstanceTypes() {
  InstanceManagerRegistry::Register<StageInstanceManager>("StageInstanceManager");
  InstanceManagerRegistry::Register<AutoInstanceManager>("AutoInstanceManager");
}

void RegisterStagePacketHandlers() {
  PacketHandlerRegistry::AddList(GetStagePacketHandlers());
  RegisterArenaStageCost();
}

void RegisterArenaStageCost() {
  // The arena is fought on the stage of episode 5000, act 1; its join cost is the ticket.
  struct stArenaStage : IArenaStageCost {
    bool GetArenaTicket(std::string& strItemKey, double& dCount) const override {
      // The row is looked up at each call, not kept. Without it the answer is false and both
      // outputs stay as the caller set them.
      const StageTemplateData* pStage = StageManager::Instance()->GetStage(5000, 1);
      if (!pStage) return false;
      strItemKey = pStage->JOIN_COST_ITEM_TKEY();
      dCount = pStage->JOIN_COST_ITEM_COUNT();
      return true;
    }
  };
  ArenaStageCost::Register(std::make_unique<stArenaStage>());
}
