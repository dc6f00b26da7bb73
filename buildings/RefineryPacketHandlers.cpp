/*
 * Answers the refinery requests of the local game server, one struct per request type. Check
 * validates the request and fills an stPlan, or returns the reason for refusing; Apply then
 * carries the plan out. Apply returns nothing, so whatever can refuse a request has to be tested
 * in Check. Each Apply calls Edit for a body before changing what belongs to it, and calls Touch
 * for a line it has added or altered. Costs, run time and product bonuses draw on the team stats
 * of the preset chosen for the refinery, which GetRefineryTeamStat looks up.
 */
#include "buildings/RefineryPacketHandlers.h"

#include <cmath>
#include <string>
#include <utility>

#include "buildings/RefineryInstanceManager.h"
#include "buildings/RefineryTemplateManager.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

using Body = ePacketBodyType;

// The team-stat simulation is answered again for this long, as the refinery screens ask it.
constexpr double kStatCacheSeconds = 5;
// The product bonus stats are percents, scaled by the single-precision hundredth.
constexpr double kPer = static_cast<double>(0.01f);

RefineryInstanceManager* Refineries(const BaseDataBase& user) { return user.GetManager<RefineryInstanceManager>(); }

// A missing table counts as a stat of 0, so requests still work without team stats, just without
// their effect.
double Stat(const FactorTable* pTable, eStatType eStat) { return pTable ? pTable->GetFactorData(eStat) : 0; }

// A user without an item manager owns 0 of everything, which makes any positive cost fail as
// NOT_ENOUGH_ITEM.
double OwnedItemCount(const BaseDataBase& user, const std::string& strItemKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// The line template of STRING_DATA_1 and the player's line of it: UNKNOWN_REFINERY for an
// unknown key, NOT_HAVE_REFINERY when the player holds no such line.
ePacketResult FindLine(const stPacketRequest& request, const RefineryTemplateData*& pTemplate,
                       RefineryInstanceData*& pLine) {
  const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
  // The template is written out before the line is looked up, so after NOT_HAVE_REFINERY pTemplate
  // is set while pLine is null. Callers go on only after SUCCESS, when both are set.
  pTemplate = RefineryTemplateManager::Instance()->GetRefineryTemplateData(strKey);
  if (!pTemplate) return ePacketResult::UNKNOWN_REFINERY;
  const RefineryInstanceManager* pLines = Refineries(request.m_User);
  if (!pLines) return ePacketResult::UNKNOWN_MANAGER;
  pLine = pLines->GetInstanceData(strKey);
  return pLine ? ePacketResult::SUCCESS : ePacketResult::NOT_HAVE_REFINERY;
}

// Material one run costs: the line's base, the mode's extra and the team's extra.
double RunCost(const RefineryTemplateData& line, const RefineryInstanceData& data, const FactorTable* pStats) {
  // The three parts are plain amounts that add up; none is a percentage. With a base of 10, a mode
  // extra of 5 and a team extra of 2, one run costs 17 and three runs cost 51.
  return Stat(pStats, eStatType::CONTENT_REFINERY_DARK_STONE_COST_ADD) + data.GetModeCostCount(false) +
         line.COST_ITEM_COUNT();
}

json::NodePtr ItemResult(const std::string& strKey, double dCount) {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("TYPE", json::Node::MakeInt(1));
  node->Set("TEMPLATE", json::Node::MakeString(strKey));
  node->Set("COUNT", json::Node::MakeDouble(dCount));
  return node;
}

// The product bonus of the product item's kind.
double ProductFactor(const std::string& strProductKey, const FactorTable* pStats) {
  // Without a table or a known item the factor is a neutral 1, so the product is paid unchanged. A
  // stat of 50 gives 1 + 50 * kPer, a hair under 1.5, because kPer is the float 0.01 widened to
  // double and lies slightly below one hundredth.
  if (!pStats) return 1;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strProductKey));
  if (!pItem) return 1;
  switch (pItem->ITEM_TYPE()) {
    case eItemType::ITEM_TYPE_SUPER_STONE:
      return 1 + Stat(pStats, eStatType::CONTENT_REFINERY_SUPER_STONE_PER) * kPer;
    case eItemType::ITEM_TYPE_MAGIC_STONE_PET:
      return 1 + Stat(pStats, eStatType::CONTENT_REFINERY_MAGIC_STONE_PET_PER) * kPer;
    case eItemType::ITEM_TYPE_ENHANCE_DARK_STONE:
      return 1 + Stat(pStats, eStatType::CONTENT_REFINERY_DARK_STONE_ENHANCED_PER) * kPer;
    default:
      return 1;
  }
}

// ---- REFINERY_OPEN: a further line, free once its condition is met ----
struct stRefineryOpen {
  // A cost of 0 means the line opens free; m_strCostItem then stays empty and Apply takes nothing.
  struct stPlan {
    std::string m_strKey;
    std::string m_strCostItem;
    double m_dCost = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    const RefineryTemplateData* pTemplate = RefineryTemplateManager::Instance()->GetRefineryTemplateData(plan.m_strKey);
    if (!pTemplate) return ePacketResult::UNKNOWN_REFINERY;
    const RefineryInstanceManager* pLines = Refineries(request.m_User);
    if (!pLines) return ePacketResult::UNKNOWN_MANAGER;
    // One line per key: lookups by key return the first match, so a second line of the same key
    // would be unreachable through them.
    if (pLines->GetInstanceData(plan.m_strKey)) return ePacketResult::ALREADY_REFINERY;
    // A line without a condition is always bought.
    const std::string& strCondition = pTemplate->OPEN_CONDITION();
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    // Returning here leaves m_dCost at 0, which is how Apply learns that the line is free. An
    // unmet condition does not refuse the request; it falls through to the purchase, as does a
    // missing condition service.
    if (!strCondition.empty() && pConditions && pConditions->IsMissionConditionComplete(request.m_User, strCondition))
      return ePacketResult::SUCCESS;
    plan.m_strCostItem = pTemplate->BUY_COST_TKEY();
    plan.m_dCost = pTemplate->BUY_COST_COUNT();
    // Owning exactly the price is enough, since only a price above the owned count is refused.
    if (plan.m_dCost > OwnedItemCount(request.m_User, plan.m_strCostItem)) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    auto* pLines = changes.Edit<RefineryInstanceManager>(Body::REFINERY_UPDATE);
    if (plan.m_dCost > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_strCostItem, plan.m_dCost, GetPacketMessageTypeName(request.m_eType) + " Buy Cost " + plan.m_strKey);
    }
    auto pLine = RefineryInstanceManager::CreateInstanceData();
    pLine->REFINERY_TEMPLATE_KEY(plan.m_strKey);
    pLine->LEVEL(1);
    // Touch needs the line as it sits in the manager, so it uses the pointer AddInstanceData
    // returns; pLine itself is empty after the move.
    if (RefineryInstanceData* pAdded = pLines->AddInstanceData(std::move(pLine)))
      changes.Touch(Body::REFINERY_UPDATE, *pAdded);
  }
};

// ---- REFINERY_STORAGE_TYPE: the preset whose team stats apply to the refinery ----
struct stRefineryStorageType {
  struct stPlan {
    eItemStorageType m_ePreset = eItemStorageType::EQUIP_1;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    if (!Refineries(request.m_User)) return ePacketResult::UNKNOWN_MANAGER;
    // The integer comes from the request and the cast checks nothing, so the value must pass
    // IsEquipPreset before Apply stores it.
    plan.m_ePreset = static_cast<eItemStorageType>(request.m_Data.GetInteger(Body::INT_DATA_1));
    // Any other bits name no team the stats could be read from.
    if (!IsEquipPreset(plan.m_ePreset)) return ePacketResult::CONDITION_FAILED;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    // No line is touched, because the preset belongs to the manager as a whole and not to a single
    // line.
    if (auto* pLines = changes.Edit<RefineryInstanceManager>(Body::REFINERY_UPDATE))
      pLines->SELECT_EQUIP_INSTANCE_TYPE(plan.m_ePreset);
  }
};

// ---- REFINERY_BOOST: the mode, from the boost level on ----
struct stRefineryBoost {
  struct stPlan {
    // Points at the line the user's manager owns, found in Check and altered in Apply. It must not
    // be kept beyond the request, as removing the line would leave it dangling.
    RefineryInstanceData* m_pLine = nullptr;
    eBoostMode m_eMode = eBoostMode::OFF;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const RefineryTemplateData* pTemplate = nullptr;
    const ePacketResult eFound = FindLine(request, pTemplate, plan.m_pLine);
    if (!IsPacketSuccess(eFound)) return eFound;
    // A line for which IsSuperLevel(false) does not hold is refused here, before the requested
    // mode is even read.
    if (!plan.m_pLine->IsSuperLevel(false)) return ePacketResult::ALREADY_SUPER_LEVEL;
    const int32_t nMode = request.m_Data.GetInteger(Body::INT_DATA_1);
    // Another mode makes nothing per run, so its receipt would keep the material and pay nothing.
    if (nMode != static_cast<int32_t>(eBoostMode::OFF) && nMode != static_cast<int32_t>(eBoostMode::ON))
      return ePacketResult::CONDITION_FAILED;
    // The cast comes after the range test, so m_eMode is OFF or ON by now. Asking for the mode
    // already set is refused, which means Apply always makes a real change.
    plan.m_eMode = static_cast<eBoostMode>(nMode);
    if (plan.m_pLine->BOOST_MODE() == plan.m_eMode) return ePacketResult::SAME_MODE;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::REFINERY_UPDATE);
    plan.m_pLine->BOOST_MODE(plan.m_eMode);
    changes.Touch(Body::REFINERY_UPDATE, *plan.m_pLine);
  }
};

// ---- REFINERY_START: runs of a recipe, their material paid up front ----
struct stRefineryStart {
  // The total is worked out once in Check and reused in Apply, so the amount taken from the player
  // and the amount handed to the line are the same number.
  struct stPlan {
    RefineryInstanceData* m_pLine = nullptr;
    std::string m_strRefineKey;
    std::string m_strCostItem;
    double m_dRunCount = 0;
    double m_dTotal = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strLineKey = request.m_Data.GetString(Body::STRING_DATA_1);
    // The template is looked up here as well as in FindLine so that an unknown line, then an
    // unknown recipe, is reported before NOT_HAVE_REFINERY. FindLine sets pTemplate again from the
    // same key.
    const RefineryTemplateData* pTemplate = RefineryTemplateManager::Instance()->GetRefineryTemplateData(strLineKey);
    if (!pTemplate) return ePacketResult::UNKNOWN_REFINERY;
    plan.m_strRefineKey = request.m_Data.GetString(Body::STRING_DATA_2);
    if (!RefineryTemplateManager::Instance()->GetRefineTemplateData(std::string_view(plan.m_strRefineKey)))
      return ePacketResult::UNKNOWN_REFINE;
    const ePacketResult eFound = FindLine(request, pTemplate, plan.m_pLine);
    if (!IsPacketSuccess(eFound)) return eFound;
    // A running line has to be received first; starting over it would replace runs whose material
    // is already paid.
    if (plan.m_pLine->IsRunning()) return ePacketResult::ALREADY_RUNNING_REFINERY;
    // A count below one or with a fraction would pay the player or order a run that never ends.
    plan.m_dRunCount = request.m_Data.GetDouble(Body::DOUBLE_DATA_1);
    // Written as a negated >= so that NaN is refused too, since every comparison with NaN is
    // false. 0.5 fails the first test and 2.5 the second, as its truncated value is 2. Infinity
    // passes both and is caught by the isfinite test on the total.
    if (!(plan.m_dRunCount >= 1) || plan.m_dRunCount != std::trunc(plan.m_dRunCount))
      return ePacketResult::NOT_ENOUGH_COUNT;
    plan.m_strCostItem = pTemplate->COST_ITEM_TKEY();
    // The price is fixed with the mode and team stats that hold at the start.
    plan.m_dTotal = RunCost(*pTemplate, *plan.m_pLine, GetRefineryTeamStat(request.m_User)) * plan.m_dRunCount;
    if (!std::isfinite(plan.m_dTotal) || OwnedItemCount(request.m_User, plan.m_strCostItem) < plan.m_dTotal)
      return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::REFINERY_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (plan.m_dTotal > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_strCostItem, plan.m_dTotal,
          GetPacketMessageTypeName(request.m_eType) + " Refinery Cost " + plan.m_strRefineKey);
    }
    (void)plan.m_pLine->Running(plan.m_dRunCount, plan.m_strRefineKey, plan.m_strCostItem, plan.m_dTotal);
    changes.Touch(Body::REFINERY_UPDATE, *plan.m_pLine);
  }
};

// ---- REFINERY_RECV: what the runs made, the material of the others back; also early or idle ----
struct stRefineryRecv {
  struct stPlan {
    RefineryInstanceData* m_pLine = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const RefineryTemplateData* pTemplate = nullptr;
    // A line still running is not refused: Apply settles an early receipt with a refund.
    return FindLine(request, pTemplate, plan.m_pLine);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pItems = changes.Edit<ItemInstanceManager>(Body::ITEM_UPDATE);
    changes.Edit(Body::REFINERY_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    RefineryInstanceData& line = *plan.m_pLine;
    const FactorTable* pStats = GetRefineryTeamStat(request.m_User);
    // Both time reductions are percentages that are simply added. With a team stat of 10 and a
    // boost decrease of 20, GetCurrentCount receives 30; with the mode OFF it receives 10.
    double dTimePer = Stat(pStats, eStatType::CONTENT_REFINERY_TIME_PER);
    if (line.BOOST_MODE() == eBoostMode::ON) dTimePer += line.GetBounsDecreasePer();
    const double dMade = line.GetCurrentCount(line.BOOST_MODE(), dTimePer);
    const double dComplete = line.GetCompleteCount(line.BOOST_MODE());

    const std::string strMaterialKey = line.MATERIAL_ITEM_TKEY();
    double dUsed = line.MATERIAL_ITEM_COUNT();
    // The refund is the share not yet made: with 4 of 10 made and 50 material paid, (10 - 4) / 10
    // * 50 = 30 comes back and 20 counts as used. When both counts are 0 the branch is skipped,
    // which also avoids dividing by zero.
    if (dMade < dComplete) {
      const double dRefund = (dComplete - dMade) / dComplete * line.MATERIAL_ITEM_COUNT();
      // Material coming back is no item gained: no progress counts it.
      if (pItems) (void)pItems->IncreaseItem(strMaterialKey, dRefund);
      VirtualServerBodyMaker::SetDictionaryData2(changes.EXTRA(), ItemResult(strMaterialKey, dRefund));
      dUsed -= dRefund;
    }
    // Use of the material is reported here and not at the start, because only now is it known how
    // much was really consumed. Nothing is reported when all of it came back.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get(); pMissions && dUsed != 0) {
      pMissions->ApplyItemUse(changes, strMaterialKey, dUsed);
      const BaseItemTemplate* pMaterial =
          ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strMaterialKey));
      if (pMaterial) pMissions->ApplyItemGroupUse(changes, pMaterial->GROUP(), dUsed);
    }

    // The recipe has to be read before Complete() ends the run, as the product is paid from it
    // afterwards. The counts above are taken before that call for the same reason.
    const RefineTemplateData* pRefine = line.REFINE_TEMPLATE();
    (void)line.Complete();
    changes.Touch(Body::REFINERY_UPDATE, line);
    // With no recipe there is no product to pay, but the refund has been given and the line is
    // already completed and touched.
    if (!pRefine) return;
    const std::string& strProductKey = pRefine->MAKE_ITEM_TKEY();
    // The bonus applies to the product alone; the refund above was computed from the plain counts.
    // With 4 made and a stat of 50, just under 6 are paid.
    const double dProduct = dMade * ProductFactor(strProductKey, pStats);
    ServerGrants(changes)._IncreaseItemCount(strProductKey, dProduct, "");
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
      pMissions->ApplyRefineStart(changes, strProductKey, dProduct);
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), ItemResult(strProductKey, dProduct));
  }
};

// ---- REFINERY_ENHANCE: one level for the first item of its cost row ----
struct stRefineryEnhance {
  struct stPlan {
    RefineryInstanceData* m_pLine = nullptr;
    std::string m_strCostItem;
    double m_dCost = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const RefineryTemplateData* pTemplate = nullptr;
    const ePacketResult eFound = FindLine(request, pTemplate, plan.m_pLine);
    if (!IsPacketSuccess(eFound)) return eFound;
    const ConstantUpgradeCost* pCosts =
        UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->UPGRADE_COST_TKEY());
    stConstantUpgradeCost row;
    // The row is that of the present level: a line at level 4 pays the row for 4 and becomes 5.
    // The cost table therefore sets the highest level, since a level without a row, or a line
    // without a table, is answered with UPGRADE_MAX.
    if (!pCosts || !pCosts->GetUpgradeCost(plan.m_pLine->LEVEL(), 0, row)) return ePacketResult::UPGRADE_MAX;
    plan.m_strCostItem = row.REQUIRE_ITEM_ID;
    plan.m_dCost = row.REQUIRE_ITEM_COUNT;
    if (plan.m_dCost > OwnedItemCount(request.m_User, plan.m_strCostItem)) return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::REFINERY_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (plan.m_dCost > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_strCostItem, plan.m_dCost,
          GetPacketMessageTypeName(request.m_eType) + " RefineryEnhance " + plan.m_pLine->REFINERY_TEMPLATE_KEY());
    }
    // Raised only after the cost has been taken; the price in the plan belongs to the level before
    // this step.
    plan.m_pLine->LEVEL(plan.m_pLine->LEVEL() + 1);
    changes.Touch(Body::REFINERY_UPDATE, *plan.m_pLine);
  }
};

}  // namespace

void MakeRefinery(PacketChangeSet& changes) {
  auto* pLines = changes.Edit<RefineryInstanceManager>(Body::REFINERY_UPDATE);
  // Can be called repeatedly: a user who already has the first line keeps it as it is, level and
  // runs included.
  if (!pLines || pLines->GetInstanceData(kFirstRefineryKey)) return;
  auto pLine = RefineryInstanceManager::CreateInstanceData();
  pLine->REFINERY_TEMPLATE_KEY(std::string(kFirstRefineryKey));
  pLine->LEVEL(1);
  if (RefineryInstanceData* pAdded = pLines->AddInstanceData(std::move(pLine)))
    changes.Touch(Body::REFINERY_UPDATE, *pAdded);
}

const FactorTable* GetRefineryTeamStat(const BaseDataBase& user) {
  const RefineryInstanceManager* pLines = Refineries(user);
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  // Null is a normal answer here, not an error. Stat reads it as 0 and ProductFactor as 1, so runs
  // can be started and received without team stats.
  if (!pLines || !pSource) return nullptr;
  return pSource->GetTeamStatSimulation(eTeamType::TEAM_1, pLines->SELECT_EQUIP_INSTANCE_TYPE(), kStatCacheSeconds);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. A new request type needs its struct above and an entry here.
const std::vector<stPacketHandlerEntry>& GetRefineryPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::REFINERY_BOOST, MakePacketHandler<stRefineryBoost>()},
      {ePacketMessageType::REFINERY_START, MakePacketHandler<stRefineryStart>()},
      {ePacketMessageType::REFINERY_RECV, MakePacketHandler<stRefineryRecv>()},
      {ePacketMessageType::REFINERY_ENHANCE, MakePacketHandler<stRefineryEnhance>()},
      {ePacketMessageType::REFINERY_OPEN, MakePacketHandler<stRefineryOpen>()},
      {ePacketMessageType::REFINERY_STORAGE_TYPE, MakePacketHandler<stRefineryStorageType>()},
  };
  return s_listEntry;
}
