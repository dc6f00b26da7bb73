#include "shop/SecretShopPacketHandlers.h"

#include <string>
#include <string_view>

#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopProductGrant.h"
#include "shop/ShopTemplateManager.h"

namespace {

using Body = ePacketBodyType;

SecretShopInstanceData* FindSecretShop(const BaseDataBase& user, const SecretShopTemplateData& shopTemplate) {
  const auto* pShops = user.GetManager<SecretShopInstanceManager>();
  return pShops ? pShops->GetInstanceData(shopTemplate.DATA_TYPE()) : nullptr;
}

// SECRET_REFRESH: the lists roll at once for one reset ticket, or for the refresh price while
// the player holds none. The price is taken only once the shop and its record were found.
struct stSecretShopRefresh {
  struct stPlan {
    const SecretShopTemplateData* m_pTemplate = nullptr;
    SecretShopInstanceData* m_pShop = nullptr;
    std::string m_strPriceKey;
    double m_dPrice = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    const stSecretShopPublicData& price = SecretShopTemplateManager::Instance()->SECRET_SHOP_PUBLIC_DATA();
    const ItemInstanceData* pTicket = pItems->GetItem(eItemType::ITEM_TYPE_ZOZIZ_RESET_TICKET);
    if (pTicket && pTicket->COUNT() > 0) {
      plan.m_strPriceKey = pTicket->TEMPLATE_KEY();
      plan.m_dPrice = 1;
    } else {
      plan.m_strPriceKey = price.REFRESH_ITEM_TKEY;
      plan.m_dPrice = price.REFRESH_ITEM_COUNT;
    }
    // A part ticket cannot pay the roll it would choose, so it does not pass as free.
    if (!(pItems->GetItemCount(plan.m_strPriceKey) >= plan.m_dPrice)) return ePacketResult::NOT_ENOUGH_ITEM;
    if (!VornaTimeManager::Instance()->IsValidTime()) return ePacketResult::NETWORK_DISCONNECTED;
    plan.m_pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
    if (!plan.m_pTemplate) return ePacketResult::UNKNOWN_TEMPLATE;
    plan.m_pShop = FindSecretShop(request.m_User, *plan.m_pTemplate);
    if (!plan.m_pShop) return ePacketResult::UNKNOWN_INSTANCE;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::MISSION_UPDATE);
    changes.Edit(Body::SECRET_SHOP_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    if (!plan.m_strPriceKey.empty() && plan.m_dPrice > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_strPriceKey, plan.m_dPrice,
          GetPacketMessageTypeName(request.m_eType) + " Secret Shop Refresh " + plan.m_strPriceKey);
    }
    plan.m_pShop->RefreshShopList(plan.m_pTemplate, request.m_User.GetAccountLevel());
    changes.Touch(Body::SECRET_SHOP_UPDATE, *plan.m_pShop);
  }
};

// SECRET_BUY: one listed product, each list entry once. Without a secret-shop record the product
// sells as an ordinary one, within its period limit as in SHOP_BUY. As there, the product is
// granted before its price is taken.
struct stSecretShopBuy {
  struct stPlan {
    const ShopTemplateData* m_pProduct = nullptr;
    SecretShopInstanceData* m_pShop = nullptr;
    bool m_bCharge = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pProduct = ShopProductGrant::FindProduct(strKey);
    const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
    if (!plan.m_pProduct || !pTemplate) return ePacketResult::UNKNOWN_SHOP_ITEM;
    const ShopTemplateData& product = *plan.m_pProduct;
    if (const ePacketResult eLevel = ShopProductGrant::CheckLevel(request.m_User, product); !IsPacketSuccess(eLevel))
      return eLevel;
    const auto* pStates = request.m_User.GetManager<ShopInstanceManager>();
    if (!pStates) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_pShop = FindSecretShop(request.m_User, *pTemplate);
    if (plan.m_pShop) {
      const stSecretShopData* pEntry = plan.m_pShop->GetSecretProductData(strKey);
      if (!pEntry) return ePacketResult::UNKNOWN_SHOP_ITEM;
      // The entry's own count is the limit here: each listing sells on its own.
      if (pStates->GetInstanceData(std::string_view(strKey)) && product.BUY_COUNT() != 0 &&
          pEntry->BUY_COUNT >= product.BUY_COUNT()) {
        return ePacketResult::SHOP_ITEM_BUY_MAX;
      }
      if (!plan.m_pShop->GetUnsoldProductData(strKey)) return ePacketResult::UNKNOWN_SHOP_ITEM;
    } else if (const ShopInstanceData* pState = pStates->GetInstanceData(std::string_view(strKey));
               pState && product.BUY_COUNT() != 0 && pState->BUY_COUNT() >= product.BUY_COUNT()) {
      // Sold as an ordinary product, it keeps an ordinary product's limit.
      return ePacketResult::SHOP_ITEM_BUY_MAX;
    }
    switch (product.BUY_COST_TYPE()) {
      case eShopBuyCostType::ITEM: {
        const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
        if (!(pItems && pItems->GetItemCount(product.COST_ID()) >= product.COST_COUNT()))
          return ePacketResult::NOT_ENOUGH_ITEM;
        plan.m_bCharge = true;
        break;
      }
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
    for (const Body eSection :
         {Body::CHARACTER_UPDATE, Body::ITEM_UPDATE, Body::TOMB_UPDATE, Body::SECRET_SHOP_UPDATE,
          Body::DAILY_PASS_UPDATE, Body::POSTBOX_UPDATE, Body::MISSION_UPDATE, Body::AUTO_UPDATE, Body::SHOP_UPDATE})
      changes.Edit(eSection);
    if (plan.m_pShop) {
      // The checks found the unsold entry, so the purchase is recorded.
      (void)plan.m_pShop->BuyRefreshListData(&product);
      changes.Touch(Body::SECRET_SHOP_UPDATE, *plan.m_pShop);
    }
    const ShopInstanceData* pState = ShopProductGrant::CountPurchase(changes, product);
    if (!pState) return;
    // Secret-shop missions count every purchase of the product so far.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyItemGet(changes, product.KEY(), pState->TOTAL_BUY_COUNT());

    const json::NodePtr listReward = json::Node::MakeArray();
    ShopProductGrant::Grant(changes, product, "SecretShopBuy: ", listReward);
    if (plan.m_bCharge) {
      ServerGrants(changes)._DecreaseItemCount(product.COST_ID(), product.COST_COUNT(),
                                               GetPacketMessageTypeName(request.m_eType) + " " + product.KEY());
    }
    if (listReward->Size() > 0) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
  }
};

// SECRET_REDPOINT_REFRESH: the player looked at the shop, so its badge goes off.
struct stSecretRedPointRefresh {
  struct stPlan {
    SecretShopInstanceData* m_pShop = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate();
    if (!pTemplate) return ePacketResult::UNKNOWN_TEMPLATE;
    plan.m_pShop = FindSecretShop(request.m_User, *pTemplate);
    if (!plan.m_pShop || plan.m_pShop->REDPOINT_TYPE() == eRedPointType::NO) return ePacketResult::UNKNOWN_INSTANCE;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::SECRET_SHOP_UPDATE);
    plan.m_pShop->RefreshRedPointCondition(eRedPointType::NO);
    changes.Touch(Body::SECRET_SHOP_UPDATE, *plan.m_pShop);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetSecretShopPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::SECRET_REFRESH, MakePacketHandler<stSecretShopRefresh>()},
      {ePacketMessageType::SECRET_BUY, MakePacketHandler<stSecretShopBuy>()},
      {ePacketMessageType::SECRET_REDPOINT_REFRESH, MakePacketHandler<stSecretRedPointRefresh>()},
  };
  return s_listEntry;
}
