#include "shop/ExchangePacketHandlers.h"

#include <cmath>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/ExchangeTemplateManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

using Body = ePacketBodyType;

// What both exchanges pay, grant and count.
struct stExchangePlan {
  std::string m_strSourceKey;
  std::string m_strTargetKey;
  double m_dUnits = 0;
  double m_dCost = 0;
  double m_dGain = 0;
};

// A count of exchange units: at least one whole unit, and a real number, since NaN passes every
// "below one" test and would be charged and granted as it is.
bool IsExchangeUnits(double dUnits) { return std::isfinite(dUnits) && dUnits >= 1; }

bool HasItemTemplate(const std::string& strKey) {
  return ItemTemplateManager::Instance()->GetItemTemplate(strKey) != nullptr;
}

// The source's row that trades for the target, looked for in the pet, the weapon, then the item
// table: a source listed in two tables (a pet's soul trades for an egg and for another soul) keeps
// each row's ratio for its own target.
const ExchangeTemplateData* ExchangeRowFor(const std::string& strSourceKey, const std::string& strTargetKey) {
  const ExchangeTemplateManager* pRows = ExchangeTemplateManager::Instance();
  for (const eExchangePageType eType : {eExchangePageType::PET, eExchangePageType::WEAPON, eExchangePageType::ITEM}) {
    const ExchangeTemplateData* pRow = pRows->GetExchangeData(eType, strSourceKey);
    if (pRow && pRow->ITEM_REWARD_TKEY == strTargetKey) return pRow;
  }
  return nullptr;
}

bool HoldsEnough(const BaseDataBase& user, const std::string& strItemKey, double dCount) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return (pItems ? pItems->GetItemCount(strItemKey) : 0) >= dCount;
}

// The pair's counter moves on, then the source is charged and the target granted.
void ApplyExchange(const stExchangePlan& plan, const char* pReason, PacketChangeSet& changes) {
  changes.Edit(Body::ITEM_UPDATE);
  changes.Edit(Body::MISSION_UPDATE);
  if (auto* pExchanges = changes.Edit<ExchangeInstanceManager>(Body::EXCHANGE_UPDATE)) {
    ExchangeInstanceData* pCounter = pExchanges->GetInstanceData(plan.m_strSourceKey, plan.m_strTargetKey);
    if (!pCounter) pCounter = pExchanges->AddInstanceData(ExchangeInstanceManager::CreateInstanceData());
    if (pCounter) {
      pCounter->ADD_KEY(ExchangeInstanceData::MakeAddKey(plan.m_strSourceKey, plan.m_strTargetKey));
      pCounter->EXCHANGE_COUNT(pCounter->EXCHANGE_COUNT() + plan.m_dUnits);
      pCounter->LAST_EXCHANGE_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
      changes.Touch(Body::EXCHANGE_UPDATE, *pCounter);
    }
  }
  ServerGrants grants(changes);
  grants._DecreaseItemCount(plan.m_strSourceKey, plan.m_dCost, pReason);
  grants._IncreaseItemCount(plan.m_strTargetKey, plan.m_dGain, pReason);
  const json::NodePtr listReward = json::Node::MakeArray();
  listReward->Add(
      stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_ITEM, plan.m_strTargetKey, plan.m_dGain}.ToDictionary());
  VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
}

// EXCHANGE_ITEM: the source's exchange row (pet, weapon, then item rows) gives the ratio and the
// one target it trades for.
struct stExchangeItem {
  using stPlan = stExchangePlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strSourceKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_strTargetKey = request.m_Data.GetString(Body::STRING_DATA_2);
    plan.m_dUnits = request.m_Data.GetDouble(Body::DOUBLE_DATA_1);
    if (plan.m_strSourceKey.empty() || plan.m_strTargetKey.empty()) return ePacketResult::UNKNOWN_ITEM;
    if (!HasItemTemplate(plan.m_strSourceKey) || !HasItemTemplate(plan.m_strTargetKey))
      return ePacketResult::UNKNOWN_EXCHANGE;
    if (!IsExchangeUnits(plan.m_dUnits)) return ePacketResult::NOT_ENOUGH_COUNT;
    // A row's ratio holds for its own target only; the exchange popup always sends that one.
    const ExchangeTemplateData* pRow = ExchangeRowFor(plan.m_strSourceKey, plan.m_strTargetKey);
    if (!pRow) return ePacketResult::UNKNOWN_EXCHANGE;
    plan.m_dCost = plan.m_dUnits * pRow->ITEM_COUNT;
    plan.m_dGain = plan.m_dUnits * pRow->ITEM_REWARD_COUNT;
    if (!HoldsEnough(request.m_User, plan.m_strSourceKey, plan.m_dCost)) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    ApplyExchange(plan, "ExchangeItem: E_ITEM_PACKAGE_ITEM", changes);
  }
};

// EXCHANGE_SOUL: an exchange shop's product sells the first entry of its package for its price
// item; no buy limit, level bound or cost type of the product applies.
struct stExchangeSoul {
  using stPlan = stExchangePlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_dUnits = request.m_Data.GetDouble(Body::DOUBLE_DATA_1);
    if (!IsExchangeUnits(plan.m_dUnits)) return ePacketResult::NOT_ENOUGH_COUNT;
    const ShopTemplateData* pProduct =
        ShopTemplateManager::Instance()->GetTemplateData(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!pProduct) return ePacketResult::UNKNOWN_EXCHANGE;
    const ItemPackageTemplate* pPackage =
        RewardPackageManager::Instance()->GetItemPackageTemplate(pProduct->PACKAGE_NAME());
    if (!pPackage || pPackage->LIST_TOTAL_PACKAGE_INFO().empty()) return ePacketResult::ITEM_PACKAGE_EMPTY;
    const stItemPackageInfo& first = *pPackage->LIST_TOTAL_PACKAGE_INFO().front();
    plan.m_strSourceKey = pProduct->COST_ID();
    plan.m_strTargetKey = first.DATA_KEY;
    plan.m_dCost = plan.m_dUnits * pProduct->COST_COUNT();
    plan.m_dGain = plan.m_dUnits * first.MAX_COUNT;
    if (!HasItemTemplate(plan.m_strSourceKey) || !HasItemTemplate(plan.m_strTargetKey))
      return ePacketResult::UNKNOWN_ITEM;
    if (!HoldsEnough(request.m_User, plan.m_strSourceKey, plan.m_dCost)) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    ApplyExchange(plan, "ExchangeSoul: E_ITEM_PACKAGE_ITEM", changes);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetExchangePacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::EXCHANGE_ITEM, MakePacketHandler<stExchangeItem>()},
      {ePacketMessageType::EXCHANGE_SOUL, MakePacketHandler<stExchangeSoul>()},
  };
  return s_listEntry;
}
