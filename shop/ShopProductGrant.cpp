/*
 * Turns a shop product into what the player receives and keeps its purchase record. Grant hands
 * out characters, the item package, daily passes and gold in that order, all on the same
 * PacketChangeSet, and a reward list passed along collects what to show. Granting and counting are
 * separate: Grant leaves the purchase record alone and CountPurchase gives nothing, so a caller
 * that needs both must call both. The methods that take a key find the product first and then use
 * the same helpers as those that take the product itself.
 */
#include "shop/ShopProductGrant.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/FormulaManager.h"
#include "data/InfoManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "missions/DailyPassGrants.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

// Without a list the entry is dropped, so a caller that shows no rewards can pass null.
void AddEntry(const json::NodePtr& listReward, eItemPackageType eType, const std::string& strKey, double dCount) {
  if (listReward && listReward->IsArray()) listReward->Add(stItemPackageInstance{eType, strKey, dCount}.ToDictionary());
}

// A pass's start moved later by whole days, saturating at the clock's last tick.
int64_t LaterByDays(int64_t lTicks, int32_t nDays) {
  // Negative days count as 0, so a pass never moves earlier.
  const int64_t lDays = std::max<int64_t>(nDays, 0);
  int64_t lSum = 0;
  // The addition runs only if the multiplication fitted, and it reuses lSum as both input and
  // result. Either overflow ends at the largest tick instead of wrapping to a negative one.
  if (__builtin_mul_overflow(lDays, DateTime::kTicksPerDay, &lSum) || __builtin_add_overflow(lTicks, lSum, &lSum)) {
    return std::numeric_limits<int64_t>::max();
  }
  return lSum;
}

// The current stage of the player's campaign progress; 1 without a progress record.
int32_t CampaignCurrentStage(const UserData& user) {
  for (const BaseInstanceManager* pManager : user.GetManagerData()) {
    // The progress is found by the interface a manager implements, not by its type; the first
    // match decides, and 1 stands in if it cannot tell the stage.
    if (const auto* pProgress = dynamic_cast<const ICampaignProgressRecords*>(pManager)) {
      int32_t nStage = 0;
      return pProgress->GetCampaignCurrentStage(nStage) ? nStage : 1;
    }
  }
  return 1;
}

void GrantCharacters(PacketChangeSet& changes, ServerGrants& grants, const ShopTemplateData& product,
                     std::string_view strReasonPrefix, const json::NodePtr& listReward) {
  // Only a product that lists characters puts the character section into the answer.
  if (product.LIST_CHAR_TKEY().empty()) return;
  auto* pCharacters = changes.Edit<CharacterInstanceManager>(ePacketBodyType::CHARACTER_UPDATE);
  if (!pCharacters) return;
  const std::string& strItemKey = product.CHAR_REWARD_ITEM_TKEY();
  for (const std::string& strCharacterKey : product.LIST_CHAR_TKEY()) {
    // An owned character pays the product's substitute item instead, or nothing if that item is
    // not set or unknown. Characters are added as the loop goes, so a key listed twice gives the
    // character first and the substitute second.
    if (pCharacters->GetCharacter(strCharacterKey)) {
      if (strItemKey.empty() || !ItemTemplateManager::Instance()->GetItemTemplate(strItemKey)) continue;
      const double dCount = product.CHAR_REWARD_ITEM_COUNT();
      grants._IncreaseItemCount(strItemKey, dCount,
                                std::string(strReasonPrefix) + product.KEY() + " - " + product.NAME());
      AddEntry(listReward, eItemPackageType::E_ITEM_PACKAGE_ITEM, strItemKey, dCount);
      continue;
    }
    const CharacterTemplateData* pTemplate = CharacterInstanceData::FindTemplate(strCharacterKey);
    if (!pTemplate) continue;
    auto pNew = CharacterInstanceManager::CreateInstanceData(pTemplate);
    pNew->MODIFIER(true);
    CharacterInstanceData* pAdded = pCharacters->AddCharacter(std::move(pNew));
    // A character the manager refused gets no equipment and no entry in the reward list.
    if (!pAdded) continue;
    changes.Touch(ePacketBodyType::CHARACTER_UPDATE, *pAdded);
    // The equipment goes to the added record, since pNew was given away in the move.
    grants._DefaultEquipItem(*pAdded);
    AddEntry(listReward, eItemPackageType::E_ITEM_PACKAGE_CHARACTER, strCharacterKey, 1);
  }
}

void GrantPackage(ServerGrants& grants, const BaseDataBase& user, const ShopTemplateData& product,
                  const std::vector<std::string>& listHave, const json::NodePtr& listReward) {
  if (product.PACKAGE_NAME().empty()) return;
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(product.PACKAGE_NAME());
  if (!pPackage) return;
  // The draw is given the account level and the owned characters. The two calls below receive the
  // reward list themselves, so no entry is added here.
  for (const stItemPackageInstance& drawn :
       pPackage->GetPackageInstance(product.PACKAGE_COUNT(), user.GetAccountLevel(), &listHave, 1)) {
    if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
      grants._CalcTombPackage(drawn, listReward, true, false);
    } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
      grants._CalcItemPackage(drawn, listReward, &listHave, true, false);
    }
  }
}

// A held pass the purchase lengthens: moved on by the bought pass's days while it runs; once it
// has ended it is dropped and a new pass of the bought template starts now.
void RenewOrLengthen(PacketChangeSet& changes, DailyPassInstanceManager& passes, DailyPassInstanceData& held,
                     const DailyPassTemplateData& bought, const std::vector<std::string>& listHave,
                     const json::NodePtr& listReward) {
  if (held.DailyAvailable() == eDailyPassStatus::END) {
    // Removing the pass ends the life of held, so its id is read in the same call and the branch
    // returns without touching it again.
    passes.RemoveInstanceData(held.UNIQUE_ID());
    DailyPassGrants::_MakeDailyPass(changes, bought, listReward, listHave);
    return;
  }
  // Only the start moves; the pass keeps its own length, so its end shifts by the same amount. A
  // pass that started on day 10 and gets 30 more days now starts on day 40, which may lie in the
  // future.
  held.START_DATE_TICKS(LaterByDays(held.START_DATE_TICKS(), bought.DAYS()));
  changes.Touch(ePacketBodyType::DAILY_PASS_UPDATE, held);
  // The list names the pass that was bought, even if the one lengthened belongs to another
  // template.
  AddEntry(listReward, eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS, bought.KEY(), 1);
}

void GrantDailyPasses(PacketChangeSet& changes, const ShopTemplateData& product,
                      const std::vector<std::string>& listHave, const json::NodePtr& listReward) {
  if (product.LIST_DAILY_PASS_TKEY().empty()) return;
  auto* pPasses = changes.Edit<DailyPassInstanceManager>(ePacketBodyType::DAILY_PASS_UPDATE);
  if (!pPasses) return;
  stSpeedInfo tripleRow;
  // Without the row the family list is empty, so every pass is handled by its own key alone.
  if (!InfoManager::Instance()->GetSpeedInfo(eSpeedInfoKey::TRIPLE, tripleRow)) tripleRow = stSpeedInfo{};
  const std::vector<std::string>& listFamily = tripleRow.LIST_SPEED_PACKAGE;
  const bool bFamilyProduct = std::find(listFamily.begin(), listFamily.end(), product.KEY()) != listFamily.end();
  for (const std::string& strPassKey : product.LIST_DAILY_PASS_TKEY()) {
    if (strPassKey.empty()) continue;
    const DailyPassTemplateData* pBought = DailyPassTemplateManager::Instance()->GetTemplateData(strPassKey);
    if (!pBought) continue;
    // Found again for each pass: an earlier pass of the same product may have just made or
    // dropped the family's pass.
    DailyPassInstanceData* pFamily =
        bFamilyProduct ? ShopProductGrant::FindTripleSpeedPass(*pPasses, tripleRow, false) : nullptr;
    DailyPassInstanceData* pOwn = pPasses->GetInstanceData(strPassKey);
    // The family is tried before the pass's own key: buying pass B while pass A of the family is
    // held lengthens A instead of starting B beside it.
    if (!pBought->DAILY_DATA() && pFamily && pBought->TRIPLE_SPEED() != 0) {
      // Any timed pass of the triple-speed family lengthens the family's running pass.
      RenewOrLengthen(changes, *pPasses, *pFamily, *pBought, listHave, listReward);
    } else if (pOwn && !pBought->DAILY_DATA()) {
      RenewOrLengthen(changes, *pPasses, *pOwn, *pBought, listHave, listReward);
    } else if (pOwn) {
      // A daily-mail pass that still runs already mails its packages: the purchase adds nothing.
      if (pOwn->DailyAvailable() != eDailyPassStatus::END) continue;
      // An ended mail pass is removed first, so the new one does not stand beside an old record of
      // the same template.
      pPasses->RemoveInstanceData(pOwn->UNIQUE_ID());
      DailyPassGrants::_MakeDailyPass(changes, *pBought, listReward, listHave);
    } else {
      DailyPassGrants::_MakeDailyPass(changes, *pBought, listReward, listHave);
    }
  }
}

void GrantGold(ServerGrants& grants, const BaseDataBase& user, const ShopTemplateData& product,
               const json::NodePtr& listReward) {
  const auto nGoldType = static_cast<int32_t>(product.GOLD_TYPE());
  // Type 0 means the product holds no gold.
  if (nGoldType == 0) return;
  const BaseItemTemplate* pGold = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_GOLD);
  if (!pGold) return;
  const IGrantContent* pContent = GrantContent::Get();
  stFormulaReturnValue result;
  // The number becomes part of the formula's name, so type 2 asks for "GOLD_2". The stage lets the
  // amount follow the player's campaign progress.
  if (!FormulaManager::Instance()->GetBuyGold(result, "GOLD_" + std::to_string(nGoldType),
                                              pContent ? pContent->GetCampaignStage() : nullptr,
                                              CampaignCurrentStage(user))) {
    // Without a result no gold is added and none is listed.
    return;
  }
  grants._IncreaseItemCount(pGold->KEY(), result.VALUE, "");
  AddEntry(listReward, eItemPackageType::E_ITEM_PACKAGE_GOLD, pGold->KEY(), result.VALUE);
}

}  // namespace

const ShopTemplateData* ShopProductGrant::FindProduct(std::string_view strShopKey) {
  // An empty key is answered without asking the template table.
  if (strShopKey.empty()) return nullptr;
  return ShopTemplateManager::Instance()->GetTemplateData(std::string(strShopKey));
}

ePacketResult ShopProductGrant::CheckLevel(const BaseDataBase& user, const ShopTemplateData& product) {
  const int32_t nLevel = user.GetAccountLevel();
  if (nLevel < product.REQUIRE_ACCOUNT_LEVEL()) return ePacketResult::NOT_ENOUGH_LEVEL;
  // Both bounds are inclusive, and an upper bound of 0 means there is none. With bounds of 10 and
  // 20, levels 10 and 20 pass while 9 and 21 are refused.
  if (product.REQUIRE_MAX_ACCOUNT_LEVEL() != 0 && product.REQUIRE_MAX_ACCOUNT_LEVEL() < nLevel) {
    return ePacketResult::NOT_ENOUGH_LEVEL;
  }
  return ePacketResult::SUCCESS;
}

ePacketResult ShopProductGrant::CheckReceipt(const std::string& strShopKey, const std::string& strReceipt) {
  // An empty receipt is refused before the store service is asked. Verifying can use the receipt
  // up, so callers should run this after every other check.
  if (strReceipt.empty() || !platform::Services::StorePurchases().VerifyReceipt(strShopKey, strReceipt))
    return ePacketResult::CONDITION_FAILED;
  return ePacketResult::SUCCESS;
}

void ShopProductGrant::Grant(PacketChangeSet& changes, const ShopTemplateData& product,
                             std::string_view strReasonPrefix, const json::NodePtr& listReward) {
  ServerGrants grants(changes);
  const BaseDataBase& user = changes.USER();
  GrantCharacters(changes, grants, product, strReasonPrefix, listReward);
  // Characters made above count as owned for the package's draw.
  std::vector<std::string> listHave;
  // The list is taken once, after the characters and before the package, and then serves both the
  // package and the passes. Without a character manager it stays empty.
  if (auto* pCharacters = changes.USER().GetManager<CharacterInstanceManager>()) {
    listHave = pCharacters->GetHaveCharacterTemplateList();
  }
  GrantPackage(grants, user, product, listHave, listReward);
  GrantDailyPasses(changes, product, listHave, listReward);
  GrantGold(grants, user, product, listReward);
}

ShopInstanceData* ShopProductGrant::CountPurchase(PacketChangeSet& changes, const ShopTemplateData& product) {
  auto* pShops = changes.Edit<ShopInstanceManager>(ePacketBodyType::SHOP_UPDATE);
  if (!pShops) return nullptr;
  ShopInstanceData* pState = pShops->GetInstanceData(std::string_view(product.KEY()));
  // The first purchase of a product creates its record; CreateInstanceData binds it to the
  // product, so the next purchase finds it by key.
  if (!pState) pState = pShops->AddInstanceData(ShopInstanceManager::CreateInstanceData(&product));
  if (!pState) return nullptr;
  auto fnPlusOne = [](int32_t nCount) { return nCount < std::numeric_limits<int32_t>::max() ? nCount + 1 : nCount; };
  pState->TOTAL_BUY_COUNT(fnPlusOne(pState->TOTAL_BUY_COUNT()));
  // This is the count the period limit is compared with; RefreshShop and a bought reset put it
  // back to 0, while the total above keeps growing until it reaches the type's maximum.
  pState->BUY_COUNT(fnPlusOne(pState->BUY_COUNT()));
  pState->LAST_BUY_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
  // Stores the content version the player has now received, so a later comparison can tell whether
  // the product was renewed since.
  pState->REWARD_STEP(product.RENEWAL_VERSION());
  changes.Touch(ePacketBodyType::SHOP_UPDATE, *pState);
  return pState;
}

DailyPassInstanceData* ShopProductGrant::FindTripleSpeedPass(const DailyPassInstanceManager& passes,
                                                             const stSpeedInfo& speedInfo, bool bFirstWins) {
  DailyPassInstanceData* pFound = nullptr;
  for (const std::string& strProductKey : speedInfo.LIST_SPEED_PACKAGE) {
    const ShopTemplateData* pProduct = FindProduct(strProductKey);
    if (!pProduct) continue;
    for (const std::string& strPassKey : pProduct->LIST_DAILY_PASS_TKEY()) {
      const DailyPassTemplateData* pTemplate = DailyPassTemplateManager::Instance()->GetTemplateData(strPassKey);
      if (!pTemplate || pTemplate->TRIPLE_SPEED() != 1) continue;
      if (DailyPassInstanceData* pPass = passes.GetInstanceData(strPassKey)) {
        // With passes held for the first and third listed products, bFirstWins returns the first
        // one's. Otherwise the search goes on and the third one's replaces it; the break below
        // leaves only the current product's passes.
        if (bFirstWins) return pPass;
        pFound = pPass;
        break;
      }
    }
  }
  return pFound;
}

// Covers only the product's existence and the level bounds; the limit, the price and the receipt
// are left to the caller.
ePacketResult ShopProductGrant::CheckProduct(const BaseDataBase& user, const std::string& strShopKey) const {
  const ShopTemplateData* pProduct = FindProduct(strShopKey);
  if (!pProduct) return ePacketResult::UNKNOWN_SHOP_ITEM;
  return CheckLevel(user, *pProduct);
}

void ShopProductGrant::GrantProduct(PacketChangeSet& changes, const std::string& strShopKey,
                                    std::string_view strReasonPrefix, const json::NodePtr& listReward) {
  // An unknown key grants nothing and reports nothing, so a caller that must know should ask
  // CheckProduct first.
  if (const ShopTemplateData* pProduct = FindProduct(strShopKey))
    Grant(changes, *pProduct, strReasonPrefix, listReward);
}

void ShopProductGrant::CountProduct(PacketChangeSet& changes, const std::string& strShopKey) {
  // Counts without testing the limit, so the period's count can go past it.
  if (const ShopTemplateData* pProduct = FindProduct(strShopKey)) CountPurchase(changes, *pProduct);
}
