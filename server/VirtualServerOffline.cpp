// Offline progress: a gap of two minutes or more since the account's previous request moves the
// campaign on by what that time gives, pays the skipped stages and pushes OFFLINE_PROCESS; the
// offline gold of that payout can be claimed once more with OFFLINE_GOLD.

#include <cmath>
#include <string>

#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"

namespace {

// The ways an offline-gold claim is paid for.
enum class eOffLineGoldCost : int32_t { ITEM = 0, ADS = 1 };

// The warp hero covers more ground while away: its share of warp in warp plus cool time, half
// of it, on top of the time itself. The ratio is taken in single precision.
double WithWarpBonus(double dSeconds, const stWarpBonus& bonus) {
  const int32_t nSum = bonus.m_nWarp + bonus.m_nCool;
  if (nSum == 0) return dSeconds;
  const float fRatio = static_cast<float>(bonus.m_nWarp) / static_cast<float>(nSum);
  return static_cast<double>(fRatio) * dSeconds * 0.5 + dSeconds;
}

// INT_DATA_1 = the cost type: ITEM pays the offline table's premium-currency price, ADS claims
// after a rewarded ad. Any other type is refused: it would be a claim nobody paid for.
struct stOffLineGold {
  struct stPlan {
    eOffLineGoldCost m_eCost = eOffLineGoldCost::ITEM;
    double m_dCost = 0;
    double m_dGold = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const int32_t nCost = request.m_Data.GetInteger(ePacketBodyType::INT_DATA_1);
    plan.m_dGold = request.m_User.LAST_OFFLINE_GOLD();
    if (plan.m_dGold == 0) return ePacketResult::INVALID_OFFLINE_GOLD;
    if (nCost != static_cast<int32_t>(eOffLineGoldCost::ITEM) && nCost != static_cast<int32_t>(eOffLineGoldCost::ADS)) {
      return ePacketResult::CONDITION_FAILED;
    }
    plan.m_eCost = static_cast<eOffLineGoldCost>(nCost);
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    if (plan.m_eCost == eOffLineGoldCost::ITEM) {
      plan.m_dCost = ServerLinks().GetOffLineCashCost();
      if (pItems->GetItemCount(eItemType::ITEM_TYPE_CASH) < plan.m_dCost) return ePacketResult::NOT_ENOUGH_ITEM;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(ePacketBodyType::ITEM_UPDATE);
    changes.Edit(ePacketBodyType::MISSION_UPDATE);
    auto* pInfo = changes.Edit<InfoInstanceManager>(ePacketBodyType::INFO_UPDATE);
    ServerGrants grants(changes);
    if (plan.m_eCost == eOffLineGoldCost::ITEM && plan.m_dCost > 0) {
      grants._DecreaseItemCount(eItemType::ITEM_TYPE_CASH, plan.m_dCost,
                                "OffLineGold: " + std::to_string(static_cast<int32_t>(plan.m_eCost)));
    }
    grants._IncreaseItemCount(eItemType::ITEM_TYPE_GOLD, plan.m_dGold);
    if (pInfo) pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD, plan.m_dGold);
    VirtualServerBodyMaker::SetTempDouble1(changes.EXTRA(), plan.m_dGold);
    request.m_User.LAST_OFFLINE_GOLD(0);
  }
};

}  // namespace

PacketHandlerPtr MakeOffLineGoldHandler() { return MakePacketHandler<stOffLineGold>(); }

void VirtualServerManager::_OfflineProcess(double dSeconds) {
  if (!m_Database || dSeconds < kOfflineSeconds) return;
  BaseDataBase& user = *m_Database;
  IServerLifecycleLinks& links = ServerLinks();
  if (stWarpBonus bonus; links.GetWarpBonus(user, bonus)) dSeconds = WithWarpBonus(dSeconds, bonus);

  PacketChangeSet changes(user);
  const stOffLineResult result = links.GetOffLineStage(user, dSeconds);
  int32_t nBefore = 0;
  int32_t nAfter = 0;
  links.SetCampaignStage(changes, result.LIMIT_STAGE, nBefore, nAfter);
  if (nAfter - nBefore > 0) links.JumpStageValue(changes, nAfter - nBefore);
  json::NodePtr listReward = json::Node::MakeArray();
  ServerGrants(changes)._SkipReward(listReward, result.GOLD_COUNT, result.EVENT_COUNT, result.UNREFINED_STONE_COUNT,
                                    result.CHEST_COUNT, result.TOMB_COUNT, 1.0f);

  json::NodePtr push = json::Node::MakeObject();
  for (ePacketBodyType eSection :
       {ePacketBodyType::STAGE_UPDATE, ePacketBodyType::TOMB_UPDATE, ePacketBodyType::MISSION_UPDATE,
        ePacketBodyType::ITEM_UPDATE, ePacketBodyType::INFO_UPDATE}) {
    VirtualServerBodyMaker::SetChangeSection(push, eSection, &user, true);
  }
  VirtualServerBodyMaker::SetArrayData1(push, listReward);
  VirtualServerBodyMaker::SetChangeSection(push, ePacketBodyType::SECRET_SHOP_UPDATE, &user, true);
  VirtualServerBodyMaker::SetChangeSection(push, ePacketBodyType::PET_INCUBATOR_UPDATE, &user, true);
  VirtualServerBodyMaker::SetTempDouble1(push, dSeconds);
  VirtualServerBodyMaker::SetTempInt1(push, nBefore);
  VirtualServerBodyMaker::SetTempInt2(push, nAfter);
  _PacketEndProcess(ePacketMessageType::OFFLINE_PROCESS, push, nullptr);
}
