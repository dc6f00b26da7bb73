#include "buildings/AltarPacketHandlers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "core/ContentsConditionManager.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "platform/engine/Log.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"

namespace {

using Body = ePacketBodyType;

// The team-stat simulation is answered again for this long, as the altar screens ask it.
constexpr double kBonusCacheSeconds = 5;

// The gate of each altar kind, as the altar panels are configured. The request's own contents
// type does not choose it, so a client cannot open an altar through a weaker gate.
const std::map<std::string, eContentsConditionType, std::less<>>& AltarGates() {
  static const std::map<std::string, eContentsConditionType, std::less<>> s_dicGate = {
      {"ALTAR_1", eContentsConditionType::ALTAR},
      {"ALTAR_2", eContentsConditionType::ALTAR_2},
      {"ALTAR_3", eContentsConditionType::ALTAR_3},
  };
  return s_dicGate;
}

AltarInstanceManager* Altars(const BaseDataBase& user) { return user.GetManager<AltarInstanceManager>(); }

const AltarTemplateData* FindTemplate(std::string_view strKey) {
  return strKey.empty() ? nullptr : AltarTemplateManager::Instance()->GetTemplateData(strKey);
}

// The altar of LONG_DATA_1 with its template; UNKNOWN_ALTAR when either is missing.
ePacketResult FindAltar(const stPacketRequest& request, AltarInstanceData*& pAltar,
                        const AltarTemplateData*& pTemplate) {
  const AltarInstanceManager* pAltars = Altars(request.m_User);
  pAltar = pAltars ? pAltars->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1)) : nullptr;
  pTemplate = pAltar ? FindTemplate(pAltar->ALTAR_TEMPLATE_KEY()) : nullptr;
  return pTemplate ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_ALTAR;
}

// ---- ALTAR_STORAGE_UPGRADE and ALTAR_MAKE_UPGRADE: one step of a level for its cost row ----
template <bool bStorage>
struct stAltarUpgrade {
  struct stPlan {
    AltarInstanceData* m_pAltar = nullptr;
    int32_t m_nLevel = 0;
    std::string m_strCostItem;
    double m_dCost = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const AltarTemplateData* pTemplate = nullptr;
    const ePacketResult eFound = FindAltar(request, plan.m_pAltar, pTemplate);
    if (!IsPacketSuccess(eFound)) return eFound;
    const ConstantUpgradeCost* pCosts = UpgradeCostManager::Instance()->GetConstantUpgradeCost(
        bStorage ? pTemplate->STORAGE_UPGRADE_COST() : pTemplate->MAKE_UPGRADE_COST());
    if (!pCosts) return ePacketResult::UPGRADE_ERROR;
    plan.m_nLevel = bStorage ? plan.m_pAltar->STORAGE_LEVEL() : plan.m_pAltar->MAKE_LEVEL();
    // The row of a level prices the step to the next one; a level without a row is the top.
    stConstantUpgradeCost row;
    if (!pCosts->GetUpgradeCost(plan.m_nLevel, 0, row)) return ePacketResult::UPGRADE_MAX;
    plan.m_strCostItem = row.REQUIRE_ITEM_ID;
    plan.m_dCost = row.REQUIRE_ITEM_COUNT;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    const double dOwned = pItems ? pItems->GetItemCount(plan.m_strCostItem) : 0;
    if (plan.m_dCost > dOwned) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    changes.Edit(Body::ALTAR_UPDATE);
    ServerGrants(changes)._DecreaseItemCount(plan.m_strCostItem, plan.m_dCost,
                                             GetPacketMessageTypeName(request.m_eType) + " " +
                                                 plan.m_pAltar->ALTAR_TEMPLATE_KEY() + ", " +
                                                 std::to_string(plan.m_nLevel));
    if (bStorage) {
      plan.m_pAltar->STORAGE_LEVEL(plan.m_nLevel + 1);
    } else {
      plan.m_pAltar->MAKE_LEVEL(plan.m_nLevel + 1);
    }
    changes.Touch(Body::ALTAR_UPDATE, *plan.m_pAltar);
  }
};

// ---- ALTAR_ITEM_RECV: pays what accumulated and starts the accumulation over ----
struct stAltarItemRecv {
  struct stPlan {
    AltarInstanceData* m_pAltar = nullptr;
    const AltarTemplateData* m_pTemplate = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    return FindAltar(request, plan.m_pAltar, plan.m_pTemplate);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    changes.Edit(Body::ALTAR_UPDATE);
    const double dAmount = GetAltarRecvAmount(*plan.m_pAltar, *plan.m_pTemplate, GetAltarBonus(request.m_User));
    plan.m_pAltar->InitTime();
    changes.Touch(Body::ALTAR_UPDATE, *plan.m_pAltar);
    ServerGrants(changes)._IncreaseItemCount(plan.m_pTemplate->TARGET_ITEM_TKEY(), dAmount, "AltarItemRecv");
  }
};

// ---- ALTAR_OPEN: a further altar kind, free once its gate is open ----
struct stAltarOpen {
  struct stPlan {
    std::string m_strKey;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    if (!FindTemplate(plan.m_strKey)) return ePacketResult::UNKNOWN_ALTAR;
    const AltarInstanceManager* pAltars = Altars(request.m_User);
    if (!pAltars) return ePacketResult::UNKNOWN_MANAGER;
    // One altar per kind: a second would never be seen by any lookup and only doubles the store.
    if (pAltars->GetInstanceData(plan.m_strKey)) return ePacketResult::CONDITION_FAILED;
    const auto itGate = AltarGates().find(plan.m_strKey);
    if (itGate == AltarGates().end() ||
        !ContentsConditionManager::Instance()->ContentsConditionCheck(itGate->second, &request.m_User)) {
      return ePacketResult::NOT_ENOUGH_LEVEL;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    MakeAltar(changes, plan.m_strKey);
  }
};

// ---- ALTAR_STORAGE_TYPE: the preset whose team stats feed the altar bonuses ----
struct stAltarStorageType {
  struct stPlan {
    eItemStorageType m_ePreset = eItemStorageType::EQUIP_1;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    if (!Altars(request.m_User)) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_ePreset = static_cast<eItemStorageType>(request.m_Data.GetInteger(Body::INT_DATA_1));
    // Any other bits name no team the bonuses could be read from.
    if (!IsEquipPreset(plan.m_ePreset)) return ePacketResult::CONDITION_FAILED;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    if (auto* pAltars = changes.Edit<AltarInstanceManager>(Body::ALTAR_UPDATE))
      pAltars->SELECT_EQUIP_INSTANCE_TYPE(plan.m_ePreset);
  }
};

}  // namespace

void MakeAltar(PacketChangeSet& changes, const std::string& strAltarKey) {
  if (!FindTemplate(strAltarKey)) {
    engine::Log("ALTAR Null");
    return;
  }
  auto* pAltars = changes.Edit<AltarInstanceManager>(Body::ALTAR_UPDATE);
  if (!pAltars || pAltars->GetInstanceData(strAltarKey)) return;
  auto pAltar = AltarInstanceManager::CreateInstanceData();
  pAltar->ALTAR_TEMPLATE_KEY(strAltarKey);
  pAltar->STORAGE_LEVEL(1);
  pAltar->MAKE_LEVEL(1);
  pAltar->InitTime();
  if (AltarInstanceData* pAdded = pAltars->AddInstanceData(std::move(pAltar)))
    changes.Touch(Body::ALTAR_UPDATE, *pAdded);
}

stAltarBonus GetAltarBonus(const BaseDataBase& user) {
  stAltarBonus bonus;
  const AltarInstanceManager* pAltars = Altars(user);
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  if (!pAltars || !pSource) return bonus;
  const FactorTable* pTable =
      pSource->GetTeamStatSimulation(eTeamType::TEAM_1, pAltars->SELECT_EQUIP_INSTANCE_TYPE(), kBonusCacheSeconds);
  if (!pTable) return bonus;
  bonus.m_dStoragePer = pTable->GetFactorData(eStatType::CONTENT_ALTAR_STORAGE_SIZE_PER);
  bonus.m_dMakePer = pTable->GetFactorData(eStatType::CONTENT_ALTAR_DARK_STONE_PER);
  return bonus;
}

double GetAltarRecvAmount(const AltarInstanceData& altar, const AltarTemplateData& altarTemplate,
                          const stAltarBonus& bonus) {
  const double dCapacity = altarTemplate.GetStorage(altar.STORAGE_LEVEL(), bonus.m_dStoragePer);
  const double dRate = altarTemplate.GetMakePerMin(altar.MAKE_LEVEL(), bonus.m_dMakePer);
  const double dMinutes =
      static_cast<double>(altar.ElapsedTicks()) / static_cast<double>(ServerGrants::kTicksPerMinute);
  const double dAmount = std::min(dRate * dMinutes, dCapacity);
  // A start after now (a clock set back) or curves beyond any number must not take items or
  // grant an unreadable count.
  return std::isfinite(dAmount) && dAmount > 0 ? dAmount : 0;
}

const std::vector<stPacketHandlerEntry>& GetAltarPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::ALTAR_STORAGE_UPGRADE, MakePacketHandler<stAltarUpgrade<true>>()},
      {ePacketMessageType::ALTAR_MAKE_UPGRADE, MakePacketHandler<stAltarUpgrade<false>>()},
      {ePacketMessageType::ALTAR_ITEM_RECV, MakePacketHandler<stAltarItemRecv>()},
      {ePacketMessageType::ALTAR_OPEN, MakePacketHandler<stAltarOpen>()},
      {ePacketMessageType::ALTAR_STORAGE_TYPE, MakePacketHandler<stAltarStorageType>()},
  };
  return s_listEntry;
}
