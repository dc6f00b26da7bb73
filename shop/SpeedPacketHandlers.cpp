#include "shop/SpeedPacketHandlers.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "shop/SpeedInstanceManager.h"

namespace {

using Body = ePacketBodyType;

// The speed row whose price is an item; rows of other cost types are earned on the client.
constexpr int32_t kItemCostType = 2;

// SPEED_BUY: the speed row's minutes into its bank, made at the first purchase.
struct stSpeedBuy {
  struct stPlan {
    stSpeedInfo m_SpeedInfo;
    bool m_bCharge = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const int32_t nKey = request.m_Data.GetInteger(Body::INT_DATA_1);
    if (nKey != static_cast<int32_t>(eSpeedInfoKey::DOUBLE) && nKey != static_cast<int32_t>(eSpeedInfoKey::TRIPLE))
      return ePacketResult::UNKNOWN_SPEED_TYPE;
    if (!InfoManager::Instance()->GetSpeedInfo(static_cast<eSpeedInfoKey>(nKey), plan.m_SpeedInfo))
      return ePacketResult::UNKNOWN_SPEED_TYPE;
    const stSpeedInfo& info = plan.m_SpeedInfo;
    if (info.COST_TYPE != kItemCostType) return ePacketResult::SUCCESS;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!((pItems ? pItems->GetItemCount(info.COST_ITEM_TKEY) : 0) >= info.COST_ITEM_COUNT))
      return ePacketResult::NOT_ENOUGH_ITEM;
    plan.m_bCharge = !info.COST_ITEM_TKEY.empty() && info.COST_ITEM_COUNT > 0;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stSpeedInfo& info = plan.m_SpeedInfo;
    auto* pBanks = changes.Edit<SpeedInstanceManager>(Body::SPEED_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (!pBanks) return;
    SpeedInstanceData* pBank = pBanks->GetInstanceData(std::string_view(info.KEY));
    if (!pBank) {
      auto pNew = SpeedInstanceManager::CreateInstanceData();
      pNew->SPEED_INFO_TKEY(info.KEY);
      pBank = pBanks->AddInstanceData(std::move(pNew));
      if (!pBank) return;
    }
    if (plan.m_bCharge) {
      ServerGrants(changes)._DecreaseItemCount(info.COST_ITEM_TKEY, info.COST_ITEM_COUNT,
                                               GetPacketMessageTypeName(request.m_eType) + " Cost " + info.KEY);
    }
    pBank->IncreaseTicks(int64_t{info.MINUTE} * ServerGrants::kTicksPerMinute);
  }
};

// SPEED_UPDATE: the client's battle drained its banks and reports what is left of each. The
// server keeps the client's value, higher or lower: the local server has no clock of the battle
// to hold it against.
struct stSpeedUpdate {
  struct stPlan {
    std::vector<std::pair<int64_t, json::NodePtr>> m_listReport;
  };
  // The member name as a bank id; 0, which no bank has, when it is no whole decimal number.
  static int64_t BankID(const std::string& strName) {
    int64_t lID = 0;
    const auto [pEnd, eError] = std::from_chars(strName.data(), strName.data() + strName.size(), lID);
    return eError == std::errc() && pEnd == strName.data() + strName.size() ? lID : 0;
  }
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const json::NodePtr dicBanks = request.m_Data.GetDictionary(Body::TO_DICTIONARY_1);
    const auto* pBanks = request.m_User.GetManager<SpeedInstanceManager>();
    if (!dicBanks || !dicBanks->IsObject() || !pBanks) return ePacketResult::SUCCESS;
    for (const auto& [strName, value] : dicBanks->Members()) {
      if (!value || !value->IsObject()) continue;
      const int64_t lID = BankID(std::string(strName));
      if (lID == 0 || !pBanks->GetInstanceData(lID)) continue;
      plan.m_listReport.emplace_back(lID, value);
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)changes;
    // The banks are owed to the store only: no section goes back.
    auto* pBanks = request.m_User.GetManager<SpeedInstanceManager>();
    if (!pBanks) return;
    for (const auto& [lID, value] : plan.m_listReport) pBanks->ReplaceSpeedDictionary(lID, value);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetSpeedPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::SPEED_BUY, MakePacketHandler<stSpeedBuy>()},
      {ePacketMessageType::SPEED_UPDATE, MakePacketHandler<stSpeedUpdate>()},
  };
  return s_listEntry;
}
