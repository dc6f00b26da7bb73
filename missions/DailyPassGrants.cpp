/*
 * Creates passes and pays their packages inside a change set. Making a pass files it, pays its
 * first package directly and then runs the daily check, which walks all of the player's passes and
 * not just the new one. A grant can therefore also mail other passes' packages due today and
 * delete passes that have ended. The last receive date stored in each pass keeps a repeated check
 * on the same day from paying twice.
 */
#include "missions/DailyPassGrants.h"

#include <cstdint>
#include <memory>

#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"

DailyPassInstanceData* DailyPassGrants::_MakeDailyPass(PacketChangeSet& changes,
                                                       const DailyPassTemplateData& passTemplate,
                                                       const json::NodePtr& listReward,
                                                       const std::vector<std::string>& listHaveCharacter) {
  auto* pPasses = changes.Edit<DailyPassInstanceManager>(ePacketBodyType::DAILY_PASS_UPDATE);
  if (!pPasses) return nullptr;
  std::unique_ptr<DailyPassInstanceData> pNew = DailyPassInstanceManager::CreateInstanceData(&passTemplate);
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  // A daily pass starts on the date itself so that its days line up with the dates it is judged
  // by. With 30 DAYS it is payable on day 1 through day 30; the next date equals its end and
  // counts as ended. The start must be set before the check below, which reads it.
  pNew->START_DATE_TICKS(passTemplate.DAILY_DATA() ? pTime->TODAY_DATE_TICKS() : pTime->CURRENT_TICKS());
  // Ownership moves to the collection and pNew is empty afterwards, so later steps use the
  // returned pointer. A null here leaves before any package is paid.
  DailyPassInstanceData* pPass = pPasses->AddInstanceData(std::move(pNew));
  if (!pPass) return nullptr;
  changes.Touch(ePacketBodyType::DAILY_PASS_UPDATE, *pPass);

  const bool bList = listReward && listReward->IsArray();
  // A template whose first package is not found skips this payment only; the pass is still kept
  // and listed.
  if (ItemPackageTemplate* pFirst =
          RewardPackageManager::Instance()->GetItemPackageTemplate(passTemplate.FIRST_ITEM_PACKAGE_NAME())) {
    ServerGrants grants(changes);
    // Anything but an array counts as no list: the grants still happen but are not recorded for
    // the caller.
    const json::NodePtr listPaid = bList ? listReward : nullptr;
    // Granted by kind: a tomb or a box paid as a plain item would be lost.
    for (const stItemPackageInstance& drawn : pFirst->GetPackageInstance(
             passTemplate.FIRST_ITEM_PACKAGE_COUNT(), changes.USER().GetAccountLevel(), &listHaveCharacter, 1)) {
      if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
        grants._CalcTombPackage(drawn, listPaid, true, false);
      } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
        grants._CalcItemPackage(drawn, listPaid, &listHaveCharacter, true, false);
      }
    }
  }
  if (bList) {
    listReward->Add(
        stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS, passTemplate.KEY(), 1}.ToDictionary());
  }
  // Runs after the pass is filed, so a new daily pass gets its day 1 package in the same change
  // set.
  _CheckDailyPassReward(changes, listHaveCharacter);
  return pPass;
}

bool DailyPassGrants::_CheckDailyPassReward(PacketChangeSet& changes,
                                            const std::vector<std::string>& listHaveCharacter) {
  auto* pPasses = changes.Edit<DailyPassInstanceManager>(ePacketBodyType::DAILY_PASS_UPDATE);
  if (!pPasses) return false;
  const StringTableManager* pTexts = StringTableManager::Instance();
  ServerGrants grants(changes);
  bool bChanged = false;
  // Ended passes are only noted during the loop and removed after it, because removing an entry
  // from the collection while walking it could invalidate the iteration.
  std::vector<int64_t> listEnded;
  for (const auto& [lUniqueID, pPass] : pPasses->DIC_DAILY_PASS_INSTANCE_DATA()) {
    const DailyPassTemplateData* pTemplate = pPass->DAILY_PASS_TEMPLATE();
    // Kept for a table that brings its template back; nothing is paid meanwhile.
    if (!pTemplate) continue;
    const eDailyPassStatus eStatus = pPass->DailyAvailable();
    if (eStatus == eDailyPassStatus::END) {
      listEnded.push_back(lUniqueID);
      bChanged = true;
      continue;
    }
    // Ended passes of both kinds are handled above, but only daily passes are paid here. A pass
    // already paid today is TODAY_COMPLETE and stops at this line.
    if (eStatus != eDailyPassStatus::AVAILABLE || !pTemplate->DAILY_DATA()) continue;
    if (ItemPackageTemplate* pPackage =
            RewardPackageManager::Instance()->GetItemPackageTemplate(pTemplate->DAILY_ITEM_PACKAGE_NAME())) {
      // On the third day the title reads "3 " followed by the template's title text.
      const std::string strTitle =
          std::to_string(pPass->GetCurrentDay()) + " " + pTexts->GetString(pTemplate->DAILY_TITLE_NAME());
      const std::string strDesc = pTexts->GetString(pTemplate->DAILY_DESC_NAME());
      for (const stItemPackageInstance& entry : pPackage->GetPackageInstance(
               pTemplate->DAILY_ITEM_PACKAGE_COUNT(), changes.USER().GetAccountLevel(), &listHaveCharacter, 1)) {
        // An entry whose key has no item template is dropped by itself; the rest of the package is
        // still mailed.
        if (!ItemTemplateManager::Instance()->GetItemTemplate(entry.DATA_KEY())) continue;
        grants.PushPostBox(strTitle, strDesc, ePostRewardType::ITEM, entry.DATA_KEY(), entry.COUNT());
      }
    }
    // Today's reward is taken, also when its package is missing.
    pPass->DailyComplete();
    bChanged = true;
  }
  for (const int64_t lUniqueID : listEnded) pPasses->RemoveInstanceData(lUniqueID);
  return bChanged;
}
