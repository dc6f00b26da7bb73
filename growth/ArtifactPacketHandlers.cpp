/*
 * Answers the purchase of a personal artifact in two steps: Check validates the request and fills
 * a plan, and Apply writes the charge and the grant from that plan into the change set. Check
 * itself changes no player data, so a refusal leaves nothing to undo.
 */
#include "growth/ArtifactPacketHandlers.h"

#include <string>

#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "growth/ArtifactTableManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"

namespace {

using Body = ePacketBodyType;

// ARTIFACT_BUY: one personal artifact the player does not hold yet.
struct stArtifactBuy {
  // What Check hands to Apply. The row belongs to the table manager, and Check sets it before any
  // path that returns SUCCESS, so Apply uses it without a null test.
  struct stPlan {
    const ArtifactTableData* m_pRow = nullptr;
    // Empty when the artifact comes free.
    std::string m_strPriceItem;
    double m_dPrice = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    if (strKey.empty()) return ePacketResult::UNKNOWN_ITEM;
    // Guild artifacts are bought through the guild, never here.
    plan.m_pRow = ArtifactTableManager::Instance()->GetTableData(strKey);
    if (!plan.m_pRow) return ePacketResult::UNKNOWN_ARTIFACT;
    // A row naming no item would take the price and grant nothing.
    if (!ItemTemplateManager::HasInstance() || !ItemTemplateManager::Instance()->GetItemTemplate(strKey))
      return ePacketResult::UNKNOWN_ITEM;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    // Tested before condition and price, so a repeated purchase gets this answer even from a
    // player who could not pay.
    if (pItems->GetItem(strKey)) return ePacketResult::ALREADY_ARTIFACT;
    const std::string& strCondition = plan.m_pRow->MISSION_CONDITION_KEY();
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    // Without a registered condition source, a row with no condition key is free and a row with
    // one has to be paid for.
    const bool bFree =
        pConditions ? pConditions->IsMissionConditionComplete(request.m_User, strCondition) : strCondition.empty();
    if (bFree) return ePacketResult::SUCCESS;
    const double dPrice = static_cast<double>(plan.m_pRow->PURCHASE_ITEM_COUNT());
    // Holding exactly the price is enough: with a price of 500, 499 is refused and 500 passes.
    if (pItems->GetItemCount(plan.m_pRow->PURCHASE_ITEM_TKEY()) < dPrice) return ePacketResult::NOT_ENOUGH_ITEM;
    // A price of nothing (or a negative one, which would pay the player) charges nothing.
    if (dPrice > 0) {
      plan.m_strPriceItem = plan.m_pRow->PURCHASE_ITEM_TKEY();
      plan.m_dPrice = dPrice;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    ServerGrants grants(changes);
    // Rows are filed under their ITEM_TKEY, so this is the key the request asked for.
    const std::string& strKey = plan.m_pRow->ITEM_TKEY();
    if (!plan.m_strPriceItem.empty()) {
      grants._DecreaseItemCount(plan.m_strPriceItem, plan.m_dPrice,
                                GetPacketMessageTypeName(request.m_eType) + " Buy " + strKey);
    }
    grants._IncreaseItemCount(strKey, 1, "");
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetArtifactPacketHandlers() {
  // Made once, on the first call; the returned reference stays valid afterwards.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::ARTIFACT_BUY, MakePacketHandler<stArtifactBuy>()},
  };
  return s_listEntry;
}
