#include "missions/DailyPassGrants.h"

#include <memory>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/RewardPackageManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "server/PacketHandler.h"

DailyPassInstanceData* DailyPassGrants::_MakeDailyPass(PacketChangeSet& changes,
                                                       const DailyPassTemplateData& passTemplate,
                                                       const json::NodePtr& listReward,
                                                       const std::vector<std::string>& listHaveCharacter) {
  (void)listHaveCharacter;
  auto* pPasses = changes.Edit<DailyPassInstanceManager>(ePacketBodyType::DAILY_PASS_UPDATE);
  if (!pPasses) return nullptr;
  auto pNew = std::make_unique<DailyPassInstanceData>(VornaGlobal::GenerateID());
  pNew->TEMPLATE_KEY(passTemplate.KEY());
  pNew->START_DATE_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
  DailyPassInstanceData* pPass = pPasses->AddInstanceData(std::move(pNew));
  if (!pPass) return nullptr;
  changes.Touch(ePacketBodyType::DAILY_PASS_UPDATE, *pPass);
  if (listReward && listReward->IsArray()) {
    listReward->Add(
        stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS, passTemplate.KEY(), 1}.ToDictionary());
  }
  return pPass;
}
