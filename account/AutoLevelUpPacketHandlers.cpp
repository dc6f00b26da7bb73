#include "account/AutoLevelUpPacketHandlers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/AutoInstanceManager.h"

namespace {

using Body = ePacketBodyType;

// The pass length in ticks; a length past the clock's range lasts as long as the clock does.
int64_t PassTicks(int32_t nDays) {
  int64_t lTicks = 0;
  if (__builtin_mul_overflow(int64_t{nDays}, ServerGrants::kTicksPerDay, &lTicks))
    return std::numeric_limits<int64_t>::max();
  return lTicks;
}

// AUTO_LEVELUP_BUY: the DAY or WEEK product's price taken, its days added to the pass.
struct stAutoLevelUpBuy {
  struct stPlan {
    stAutoInfo m_AutoInfo;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    // A missing or garbled key would read as DAY and charge for a product nobody chose.
    if (!request.m_Data.IsExactInteger(Body::INT_DATA_1)) return ePacketResult::UNKNOWN_AUTO_LEVELUP;
    const int32_t nKey = request.m_Data.GetInteger(Body::INT_DATA_1);
    if (nKey != static_cast<int32_t>(eAutoInfoKey::DAY) && nKey != static_cast<int32_t>(eAutoInfoKey::WEEK))
      return ePacketResult::UNKNOWN_AUTO_LEVELUP;
    stAutoInfo& info = plan.m_AutoInfo;
    if (!InfoManager::Instance()->GetAutoInfo(static_cast<eAutoInfoKey>(nKey), info))
      return ePacketResult::UNKNOWN_AUTO_LEVELUP;
    // A row that would pay the player or give no time is a broken row, refused as a missing one.
    if (!std::isfinite(info.COST_ITEM_COUNT) || info.COST_ITEM_COUNT < 0 || info.DAYS < 1)
      return ePacketResult::UNKNOWN_AUTO_LEVELUP;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if ((pItems ? pItems->GetItemCount(info.COST_ITEM_TKEY) : 0) < info.COST_ITEM_COUNT)
      return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stAutoInfo& info = plan.m_AutoInfo;
    changes.Edit(Body::ITEM_UPDATE);
    auto* pAutos = changes.Edit<AutoInstanceManager>(Body::AUTO_UPDATE);
    if (!info.COST_ITEM_TKEY.empty() && info.COST_ITEM_COUNT > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          info.COST_ITEM_TKEY, info.COST_ITEM_COUNT,
          GetPacketMessageTypeName(request.m_eType) + " AutoLevelUPBuy " + info.KEY);
    }
    if (pAutos) {
      pAutos->ExtendInstanceData(eAutoInstanceType::LEVEL_UP, PassTicks(info.DAYS),
                                 VornaTimeManager::Instance()->CURRENT_TICKS());
    }
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetAutoLevelUpPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::AUTO_LEVELUP_BUY, MakePacketHandler<stAutoLevelUpBuy>()},
  };
  return s_listEntry;
}

void RegisterAutoLevelUpPacketHandlers() { PacketHandlerRegistry::AddList(GetAutoLevelUpPacketHandlers()); }
