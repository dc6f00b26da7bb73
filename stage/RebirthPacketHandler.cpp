/*
 * Handles a rebirth request in two steps: Check validates it and fills a plan without changing
 * anything, and Apply carries that plan out through the change set. Apply reads the team's bonuses
 * first, then resets stage and levels, pays the stones, takes the cost and the remaining unrefined
 * stones and gold, and last pays the campaign's yield up to the new stage. That order matters,
 * because later steps depend on counts and on the stage reached before the reset. Rewards gather
 * in one array that goes out with the reply.
 */
#include <cmath>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/FactorTable.h"
#include "data/FormulaManager.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "growth/RebirthFactory.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StagePacketHandlers.h"

namespace {

using Body = ePacketBodyType;

// The float is widened, so this is slightly less than 0.01, which matters at halves: 50 percent of
// stage 7 gives just under 3.5 and rounds to 3, where a double 0.01 would give 3.5 and round to 4.
constexpr double kPer = static_cast<double>(0.01f);

const char* RebirthTypeName(eRebirthType eType) {
  switch (eType) {
    case eRebirthType::NORMAL:
      return "NORMAL";
    case eRebirthType::DOUBLE:
      return "DOUBLE";
    case eRebirthType::TRIPLE:
      return "TRIPLE";
  }
  return "";
}

// A formula that does not apply counts as 0, whatever the shared value still holds from an earlier
// call. The value must come by reference: the call that fills it is the other argument, and a copy
// might be made before it runs.
double FormulaValue(bool bApplied, const stFormulaReturnValue& value) { return bApplied ? value.VALUE : 0; }

// REBIRTH: every unrefined stone becomes rebirth stones, the campaign goes back to a share of the
// stage reached, every level returns to 1 and all gold goes; then the campaign up to the new
// stage is paid at once.
struct stRebirth {
  struct stPlan {
    stRebirthInfo m_Info;
    StageInstanceData* m_pRecord = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const int32_t nType = request.m_Data.GetInteger(Body::INT_DATA_1);
    // The range is checked on the raw integer, so only a listed type is cast and looked up.
    if (nType < static_cast<int32_t>(eRebirthType::NORMAL) || nType > static_cast<int32_t>(eRebirthType::TRIPLE) ||
        !RebirthFactory::Instance()->GetRebirthInfo(static_cast<eRebirthType>(nType), plan.m_Info)) {
      return ePacketResult::UNKNOWN_REBIRTH_TYPE;
    }
    const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
    const auto* pStages = request.m_User.GetManager<StageInstanceManager>();
    plan.m_pRecord = pCampaign && pStages ? pStages->GetStageInstanceData(pCampaign) : nullptr;
    if (!plan.m_pRecord) return ePacketResult::UNKNOWN_STAGE;
    // The stage screen offers rebirth only from this stage; a request below it is refused here too.
    if (plan.m_pRecord->CURRENT_STAGE() < RebirthFactory::Instance()->MIN_REBIRTH_STAGE())
      return ePacketResult::NOT_CLEAR_STAGE;
    if (_HasCost(plan.m_Info)) {
      const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
      if (!pItems || pItems->GetItemCount(plan.m_Info.COST_TKEY) < plan.m_Info.COST_COUNT)
        return ePacketResult::NOT_ENOUGH_ITEM;
    }
    return ePacketResult::SUCCESS;
  }

  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    BaseDataBase& user = changes.USER();
    const RebirthFactory& rules = *RebirthFactory::Instance();
    const ITeamStatSource* pSource = UserData::TeamStats::Get();
    const FactorTable* pTeam = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
    // Without a stat source or team table every bonus is 0, which sends the campaign back to stage
    // 1.
    const auto stat = [pTeam](eStatType eStat) { return pTeam ? pTeam->GetFactorData(eStat) : 0.0; };
    const double dGoldPer = stat(eStatType::CONTENT_BATTLE_GOLD_PER);
    const double dStonePer = stat(eStatType::CONTENT_BATTLE_REBIRTH_STONE_PER);
    const double dQuantityPer = stat(eStatType::CONTENT_REBIRTH_STONE_QUANTITY_PER);
    const double dJumpPer = stat(eStatType::CONTENT_STAGE_JUMP_PER);
    const double dJumpRewardPer = stat(eStatType::CONTENT_STAGE_JUMP_REWARD_PER);

    changes.Edit(Body::CHARACTER_UPDATE);
    changes.Edit(Body::STAGE_UPDATE);
    auto* pItems = changes.Edit<ItemInstanceManager>(Body::ITEM_UPDATE);
    changes.Edit(Body::INFO_UPDATE);
    changes.Edit(Body::POSTBOX_UPDATE);

    StageInstanceData& record = *plan.m_pRecord;
    // The stage reached is kept because the record is overwritten just below, while the pet
    // package further down still depends on it.
    const int32_t nReached = record.CURRENT_STAGE();
    // The lower bound keeps the stage from falling under 1. A jump of 30 percent from stage 1000
    // gives 300.
    const int32_t nNewStage =
        static_cast<int32_t>(std::nearbyint(std::max(1.0, dJumpPer * static_cast<double>(nReached) * kPer)));
    record.CURRENT_STAGE(nNewStage);
    record.START_TICKS(VornaTimeManager::Instance()->CURRENT_TICKS());
    changes.Touch(Body::STAGE_UPDATE, record);

    if (auto* pCharacters = user.GetManager<CharacterInstanceManager>()) {
      for (BaseInstanceData* pData : pCharacters->GetInstanceDataList()) {
        auto* pLevel =
            dynamic_cast<CharacterLevelComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
        // Records without a level component are neither changed nor reported.
        if (!pLevel) continue;
        pLevel->LEVEL(1);
        changes.Touch(Body::CHARACTER_UPDATE, *pData);
      }
    }

    ServerGrants grants(changes);
    json::NodePtr arrReward = json::Node::MakeArray();
    const double dUnrefined = pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH) : 0;
    double dStones = 0;
    if (dUnrefined > 0) {
      const double dBase = dUnrefined * plan.m_Info.MULTIPLE;
      // The quantity bonus is a percentage, the account buff a fraction. 100 unrefined stones at
      // MULTIPLE 2 make a base of 200; 50 percent more gives 300, and a buff of 0.1 brings it to
      // about 330.
      dStones = (dBase + dQuantityPer * dBase * kPer) * (1 + rules.GetRebirthBuff(user.GetAccountLevel()));
    }
    if (dStones > 0) {
      // Paid straight into the records: the stones are the rebirth's own, counted as gotten.
      const BaseItemTemplate* pStone = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_REBIRTH);
      // The reward is listed only if the count really went up, so the reply does not announce
      // stones that were not paid.
      if (pStone && grants._IncreaseItemCount(pStone->KEY(), dStones, "")) {
        arrReward->Add(ServerGrants::_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, pStone->KEY(), dStones));
      }
    }
    stRebirthPetBuff pet;
    // The package depends on the stage reached before the reset. The item goes to the post box,
    // and the reward array lists it too.
    if (rules.GetRebirthPetPackage(nReached, pet)) {
      grants.PushPostBox(pet.POST_TITLE, pet.POST_DESC, ePostRewardType::ITEM, pet.ITEM_KEY, 1);
      arrReward->Add(ServerGrants::_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, pet.ITEM_KEY, 1));
    }
    if (_HasCost(plan.m_Info)) {
      grants._DecreaseItemCount(
          plan.m_Info.COST_TKEY, plan.m_Info.COST_COUNT,
          GetPacketMessageTypeName(request.m_eType) + " Rebirth Cost " + RebirthTypeName(plan.m_Info.REBIRTH_TYPE));
    }
    if (dUnrefined > 0) grants._DecreaseItemCount(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH, dUnrefined, "");
    // Gold is counted after the cost is taken, so a cost in gold is not removed twice: of 500 with
    // a cost of 200, the remaining 300 go here. The campaign's gold is paid later and therefore
    // survives.
    const double dGold = pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_GOLD) : 0;
    if (dGold > 0) grants._DecreaseItemCount(eItemType::ITEM_TYPE_GOLD, dGold, "");

    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
      pMissions->ApplyRebirthCount(changes, 1);
      pMissions->ApplyRebirthTypeCount(changes, static_cast<int32_t>(plan.m_Info.REBIRTH_TYPE), 1);
    }
    if (auto* pInfo = changes.Edit<InfoInstanceManager>(Body::INFO_UPDATE)) {
      pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_REBIRTH_COUNT, 1);
      pInfo->SetInstanceDataValue(eInfoDataType::INFO_TOTAL_REBIRTH_STONE_COUNT, dStones);
    }

    // What the campaign yields from stage 1 up to the new stage, after the removals above.
    if (nNewStage > 1) {
      FormulaManager& formulas = *FormulaManager::Instance();
      const double dLimit = nNewStage;
      stFormulaReturnValue value;
      double dPayGold = FormulaValue(formulas.GetOffLineGold(value, dLimit, 1, 0), value);
      double dPayStones = FormulaValue(formulas.GetOffLineUnRefinedStone(value, dLimit, 1), value);
      const double dTombs = FormulaValue(formulas.GetOffLineTomb(value, dLimit, 1, &user), value);
      const double dChests = FormulaValue(formulas.GetOffLineChest(value, dLimit, 1), value);
      stDropEvent dropEvent;
      const IGrantDropEvent* pEvent = GrantDropEvent::Get();
      // Without a running event the event yield stays 0, and its formula is not called.
      const bool bEvent = pEvent && pEvent->GetCurrentDropEvent(dropEvent);
      const double dEvents = bEvent ? FormulaValue(formulas.GetOffLineEvent(value, dLimit), value) : 0;
      // Stones with a bonus are rounded up, gold is not: 101 stones with 10 percent more come to
      // about 111.1 and pay 112. Without a bonus the formula's amount is passed on as it is.
      if (dStonePer > 0) dPayStones = std::ceil(dPayStones + dPayStones * dStonePer * kPer);
      if (dGoldPer > 0) dPayGold = dPayGold + dPayGold * dGoldPer * kPer;
      // The amounts go in as gold, events, stones, chests, tombs, which is not the order they are
      // computed in; all are doubles, so a swap would compile. The jump reward is passed as a
      // fraction, 25 percent as 0.25.
      grants._SkipReward(arrReward, dPayGold, dEvents, dPayStones, dChests, dTombs,
                         static_cast<float>(dJumpRewardPer * kPer));
    }
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
  }

  // Check and Apply share this test, so Apply charges a cost only where Check has compared it with
  // the item count. A cost without a key or with a count of 0 means a free rebirth.
  static bool _HasCost(const stRebirthInfo& info) { return !info.COST_TKEY.empty() && info.COST_COUNT > 0; }
};

}  // namespace

PacketHandlerPtr MakeRebirthPacketHandler() { return MakePacketHandler<stRebirth>(); }
