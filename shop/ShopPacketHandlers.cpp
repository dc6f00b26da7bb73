/*
 * Answers the shop requests in two steps. Each request type has a Check, which judges the request
 * against the user's data and fills a plan, and an Apply, which carries that plan out on a
 * PacketChangeSet. Apply uses the plan's pointers without testing them, so it may only follow a
 * Check that returned SUCCESS. Products are granted and counted through ShopProductGrant, items
 * move through ServerGrants, and the rewards to show go into the answer's extra data.
 * GetShopPacketHandlers gathers the handlers into one list.
 */
#include "shop/ShopPacketHandlers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "server/BaseDataBase.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/RoulettePacketHandlers.h"
#include "shop/SecretShopPacketHandlers.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopProductGrant.h"
#include "shop/ShopTemplateManager.h"

namespace {

using Body = ePacketBodyType;

// Stops at 2147483647, since adding one more would overflow a signed integer, which is undefined.
int32_t PlusOne(int32_t nCount) { return nCount < std::numeric_limits<int32_t>::max() ? nCount + 1 : nCount; }

// A user without an item manager owns 0 of everything, so any price above 0 is refused.
double OwnedCount(const BaseDataBase& user, const std::string& strItemKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// SHOP_BUY: one product within its level bounds and period limit. The product is granted first
// and its price taken after, so a product that grants its own price item counts that toward it.
struct stShopBuy {
  struct stPlan {
    const ShopTemplateData* m_pProduct = nullptr;
    // Set only for a product priced in items, once Check has found enough of them.
    bool m_bCharge = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pProduct = ShopProductGrant::FindProduct(strKey);
    if (!plan.m_pProduct) return ePacketResult::UNKNOWN_SHOP_ITEM;
    const ShopTemplateData& product = *plan.m_pProduct;
    if (const ePacketResult eLevel = ShopProductGrant::CheckLevel(request.m_User, product); !IsPacketSuccess(eLevel))
      return eLevel;
    const auto* pShops = request.m_User.GetManager<ShopInstanceManager>();
    if (!pShops) return ePacketResult::UNKNOWN_MANAGER;
    const ShopInstanceData* pState = pShops->GetInstanceData(std::string_view(strKey));
    // The product's BUY_COUNT is the limit and the record's is the number used. With a limit of 3,
    // a record at 2 may buy and one at 3 may not. A limit of 0 means none, and a product without a
    // record has not been bought yet, so it passes.
    if (pState && product.BUY_COUNT() != 0 && pState->BUY_COUNT() >= product.BUY_COUNT())
      return ePacketResult::SHOP_ITEM_BUY_MAX;
    switch (product.BUY_COST_TYPE()) {
      case eShopBuyCostType::ITEM:
        // Written as a negated >= so that a count that is not a number is refused as well; a plain
        // < would let it through.
        if (!(OwnedCount(request.m_User, product.COST_ID()) >= product.COST_COUNT()))
          return ePacketResult::NOT_ENOUGH_ITEM;
        plan.m_bCharge = true;
        break;
      case eShopBuyCostType::PURCHAGE:
        // The last check, so a refusal of any other check uses no receipt up.
        return ShopProductGrant::CheckReceipt(strKey, request.m_Data.GetString(Body::STRING_DATA_2));
      case eShopBuyCostType::ADS:
        break;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const ShopTemplateData& product = *plan.m_pProduct;
    // Opens every section a product can reach before anything is granted, so the answer has the
    // same sections whatever the product holds.
    for (const Body eSection : {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE, Body::TOMB_UPDATE, Body::SHOP_UPDATE,
                                Body::DAILY_PASS_UPDATE, Body::POSTBOX_UPDATE, Body::MISSION_UPDATE, Body::AUTO_UPDATE})
      changes.Edit(eSection);
    // Counting comes first: without a record to count on, the request ends here with nothing
    // granted and nothing charged. The count passed to the missions below already includes this
    // purchase, so the third one of a period reports 3.
    const ShopInstanceData* pState = ShopProductGrant::CountPurchase(changes, product);
    if (!pState) return;
    // Purchase missions count the period's purchases so far, not one per purchase.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyItemGet(changes, product.KEY(), pState->BUY_COUNT());

    const json::NodePtr listReward = json::Node::MakeArray();
    ShopProductGrant::Grant(changes, product, "ShopBuy: ", listReward);
    if (plan.m_bCharge) {
      ServerGrants(changes)._DecreaseItemCount(product.COST_ID(), product.COST_COUNT(),
                                               GetPacketMessageTypeName(request.m_eType) + " Buy " + product.KEY());
    }
    // With nothing to show, the extra data is left as it is.
    if (listReward->Size() > 0) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
  }
};

// SHOP_INIT: buys back a used-up period limit, as often as the product allows.
struct stShopInit {
  struct stPlan {
    const ShopTemplateData* m_pProduct = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pProduct = ShopProductGrant::FindProduct(strKey);
    const auto* pShops = request.m_User.GetManager<ShopInstanceManager>();
    // A missing shop manager is treated like a missing record, so both end as UNKNOWN_SHOP_ITEM.
    const ShopInstanceData* pState = pShops ? pShops->GetInstanceData(std::string_view(strKey)) : nullptr;
    if (!plan.m_pProduct || !pState) return ePacketResult::UNKNOWN_SHOP_ITEM;
    const ShopTemplateData& product = *plan.m_pProduct;
    // A product without a limit has none to buy back.
    if (product.BUY_COUNT() == 0 || pState->BUY_COUNT() < product.BUY_COUNT()) return ePacketResult::UNKNOWN_SHOP_ITEM;
    // The record counts the resets used and the product gives the number allowed. With 2 allowed,
    // records at 0 and 1 pass and a record at 2 is refused; a product that allows 0 can never be
    // reset.
    if (pState->INIT_COUNT() >= product.INIT_COUNT()) return ePacketResult::SHOP_ITEM_INIT_MAX;
    if (!(OwnedCount(request.m_User, product.INIT_REQUIRE_TKEY()) >= product.INIT_REQUIRE_COUNT()))
      return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const ShopTemplateData& product = *plan.m_pProduct;
    changes.Edit(Body::ITEM_UPDATE);
    auto* pShops = changes.Edit<ShopInstanceManager>(Body::SHOP_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    // The record is looked up again in the change set, because the one Check saw belongs to the
    // read-only request. This happens before the price is taken, so a missing record costs the
    // player nothing.
    ShopInstanceData* pState = pShops ? pShops->GetInstanceData(std::string_view(product.KEY())) : nullptr;
    if (!pState) return;
    if (!product.INIT_REQUIRE_TKEY().empty()) {
      ServerGrants(changes)._DecreaseItemCount(product.INIT_REQUIRE_TKEY(), product.INIT_REQUIRE_COUNT(),
                                               GetPacketMessageTypeName(request.m_eType) + " ShopInit");
    }
    // Only the period's count goes back to 0. The total and the last purchase tick stay, so the
    // reset does not move the period that RefreshShop measures.
    pState->BUY_COUNT(0);
    pState->INIT_COUNT(PlusOne(pState->INIT_COUNT()));
    changes.Touch(Body::SHOP_UPDATE, *pState);
  }
};

// COSTUME_BUY: a costume unlocks for its price, or free once its condition is met.
struct stCostumeBuy {
  struct stPlan {
    const CostumeTemplateData* m_pCostume = nullptr;
    // Stays false when the costume's condition is met, which makes the unlock free.
    bool m_bCharge = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    if (strKey.empty()) return ePacketResult::UNKNOWN_ITEM;
    plan.m_pCostume = CostumeTemplateManager::Instance()->GetTemplateData(strKey);
    if (!plan.m_pCostume) return ePacketResult::UNKNOWN_COSTUME;
    const CostumeTemplateData& costume = *plan.m_pCostume;
    if (costume.COSTUME_TYPE() == eCostumeType::SPECIAL && !CostumeTemplateManager::IsAvailableCostume(costume))
      return ePacketResult::UNKNOWN_COSTUME;
    // A costume without its item could be paid for and never handed out.
    if (!ItemTemplateManager::Instance()->GetItemTemplate(strKey)) return ePacketResult::UNKNOWN_COSTUME;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    // An owned costume is an item held under the costume's own key, the same item that Apply adds.
    if (pItems->GetItem(std::string_view(strKey))) return ePacketResult::ALREADY_COSTUME;
    // Returning here skips the price test, so a player who meets the condition needs none of the
    // price item.
    if (CostumeTemplateManager::IsConditionComplete(costume, request.m_User)) return ePacketResult::SUCCESS;
    if (!(pItems->GetItemCount(costume.REQUIRE_ITEM()) >= costume.REQUIRE_ITEM_COUNT()))
      return ePacketResult::NOT_ENOUGH_ITEM;
    // A costume with no price item, or with a count of 0, is handed out without touching the
    // inventory.
    plan.m_bCharge = !costume.REQUIRE_ITEM().empty() && costume.REQUIRE_ITEM_COUNT() > 0;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const CostumeTemplateData& costume = *plan.m_pCostume;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    ServerGrants grants(changes);
    if (plan.m_bCharge) {
      grants._DecreaseItemCount(costume.REQUIRE_ITEM(), costume.REQUIRE_ITEM_COUNT(),
                                GetPacketMessageTypeName(request.m_eType) + " Buy " + costume.KEY());
    }
    // This item is what makes a repeated request end as ALREADY_COSTUME.
    grants._IncreaseItemCount(costume.KEY(), 1, "");
  }
};

// ADS_REWARD_GET: after a rewarded video the listed reward is paid again, (multiple - 1) times,
// at least once. The list comes from the client; only counts that are real amounts are paid,
// so a listed count can never take items away or spoil a record.
struct stRepackingAdsReward {
  static constexpr const char* kPackageReason = "RepackingAdsReward: ITEM_PACKAGE_INSTANCE - E_ITEM_PACKAGE_ITEM";
  static constexpr const char* kGameRewardReason = "RepackingAdsReward: GAME_REWARD_ITEM";

  struct stPlan {
    // Item keys with their final counts, already multiplied, so Apply needs no further arithmetic
    // or tests.
    std::vector<std::pair<std::string, double>> m_listPaid;
    const char* m_pReason = kPackageReason;
  };
  // The first payment was already made, so only the share above it counts: 3 gives 2, and 2.5
  // gives 1.5. A multiple of 1 or less, or one that is not finite, gives 1.
  static double ExtraFactor(double dMultiple) {
    if (!std::isfinite(dMultiple)) return 1;
    const double dFactor = dMultiple - 1;
    return dFactor <= 0 ? 1 : dFactor;
  }
  // This check never refuses the request. Unusable entries are left out of the plan, and a missing
  // list leaves the plan empty, so Apply then pays nothing.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const int32_t nListType = request.m_Data.GetInteger(Body::INT_DATA_1);
    const double dFactor = ExtraFactor(request.m_Data.GetDouble(Body::DOUBLE_DATA_1));
    const json::NodePtr listReward = request.m_Data.GetArray(Body::TO_ARRAY_1);
    if (!listReward || !listReward->IsArray()) return ePacketResult::SUCCESS;
    // The number may match no known list type; each element then falls to the last branch below
    // and is skipped.
    const auto eListType = static_cast<eRewardJSONType>(nListType);
    if (eListType == eRewardJSONType::GAME_REWARD_ITEM) plan.m_pReason = kGameRewardReason;
    for (size_t n = 0; n < listReward->Size(); ++n) {
      const json::NodePtr element = listReward->At(n);
      if (!element || !element->IsObject()) continue;
      std::string strKey;
      double dCount = 0;
      if (eListType == eRewardJSONType::ITEM_PACKAGE_INSTANCE) {
        const stItemPackageInstance entry = stItemPackageInstance::Parse(element);
        strKey = entry.DATA_KEY();
        dCount = entry.COUNT();
      } else if (eListType == eRewardJSONType::GAME_REWARD_ITEM) {
        stGameRewardItem item;
        if (!VornaGlobal::ParseRewardItemDictionary(element, item)) continue;
        strKey = item.ITEM_TKEY;
        dCount = item.ITEM_COUNT;
      } else {
        continue;
      }
      const double dPaid = dCount * dFactor;
      // The count and the product are tested separately, because a finite count can still overflow
      // when multiplied: 1e308 times 10 is infinite. An ordinary count of 10 with a multiple of 3
      // pays 20.
      if (!std::isfinite(dCount) || dCount <= 0 || !std::isfinite(dPaid) || dPaid <= 0) continue;
      // An unknown item is neither paid nor listed in the answer.
      if (!ItemTemplateManager::Instance()->GetItemTemplate(strKey)) continue;
      plan.m_listPaid.emplace_back(std::move(strKey), dPaid);
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    ServerGrants grants(changes);
    const json::NodePtr listReward = json::Node::MakeArray();
    for (const auto& [strKey, dCount] : plan.m_listPaid) {
      grants._IncreaseItemCount(strKey, dCount, plan.m_pReason);
      // The answer lists the very count that was added, always as a plain item, whichever list
      // type the request used.
      listReward->Add(stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_ITEM, strKey, dCount}.ToDictionary());
    }
    if (listReward->Size() > 0) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
  }
};

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<stPacketHandlerEntry>& GetShopPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = [] {
    std::vector<stPacketHandlerEntry> listEntry = {
        {ePacketMessageType::SHOP_BUY, MakePacketHandler<stShopBuy>()},
        {ePacketMessageType::SHOP_INIT, MakePacketHandler<stShopInit>()},
        {ePacketMessageType::COSTUME_BUY, MakePacketHandler<stCostumeBuy>()},
        {ePacketMessageType::ADS_REWARD_GET, MakePacketHandler<stRepackingAdsReward>()},
    };
    // The loop runs over pointers to the two other lists, so only their entries are copied and not
    // the vectors themselves.
    for (const auto* pList : {&GetSecretShopPacketHandlers(), &GetRoulettePacketHandlers()})
      listEntry.insert(listEntry.end(), pList->begin(), pList->end());
    return listEntry;
  }();
  return s_listEntry;
}
