/*
 * Serves the four requests of the automatic manager, each as a struct whose Check reads the
 * request and fills a plan or returns a refusal, and whose Apply changes the player's data from
 * that plan. The table at the end ties the message types to these structs. Buying stores 1 in
 * MANAGER_OPEN, the flag that the start and collect requests test before doing anything;
 * cancelling a reservation does not depend on it. Start and collect walk many tombs and leave the
 * per-tomb rules to TombServerRules.
 */
#include "tombs/TombManagerPacketHandlers.h"

#include <algorithm>
#include <cmath>

#include "battle/CharacterManager.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombPacketHandlers.h"
#include "tombs/TombTemplateManager.h"

namespace {

using Body = ePacketBodyType;
using Msg = ePacketMessageType;
using Result = ePacketResult;

constexpr const char* kManagerRecvReason = "TombManagerRecv";

// A stored value other than 1 is a manager never bought.
bool IsManagerOpen(const BaseDataBase& user) {
  const auto* pTombs = user.GetManager<TombInstanceManager>();
  return pTombs && pTombs->MANAGER_OPEN() == 1;
}

std::vector<std::string> ManagerOwnedTemplateKeys(const BaseDataBase& user) {
  auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  return pCharacters ? pCharacters->GetHaveCharacterTemplateList() : std::vector<std::string>();
}

// A missing record or template ranks as priority 0, so the two sort comparators below can take any
// pointer the list holds.
int32_t PillagerPriority(const CharacterInstanceData* pPillager) {
  const CharacterTemplateData* pTemplate = pPillager ? pPillager->TEMPLATE_DATA() : nullptr;
  return pTemplate ? pTemplate->PRIORITY() : 0;
}

// TOMB_MANAGER_BUY: the manager opens for good, free once its open condition is complete.
struct stTombManagerBuy {
  struct stPlan {
    std::string m_strCostKey;
    double m_dCost = 0;
  };
  // An open manager is refused before any price is read, so it is not charged a second time.
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pTombs = request.m_User.GetManager<TombInstanceManager>();
    if (!pTombs) return Result::UNKNOWN_MANAGER;
    if (pTombs->MANAGER_OPEN() == 1) return Result::TOMB_MANAGER_ALREADY_OPEN;
    const TombManagerOpenData& openData = TombTemplateManager::Instance()->GetTombPublicData()->MANAGER_OPEN_DATA();
    // The condition test counts an empty or unknown key as met: only a named condition opens free.
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    const std::string& strCondition = openData.OPEN_CONDITION_KEY;
    if (pConditions && !strCondition.empty() && pConditions->HasMissionCondition(strCondition) &&
        pConditions->IsMissionConditionComplete(request.m_User, strCondition)) {
      // The plan still holds its default cost of 0 here, and that is how Apply knows to take
      // nothing.
      return Result::SUCCESS;
    }
    plan.m_strCostKey = openData.BUY_COST_TKEY;
    plan.m_dCost = openData.BUY_COST_COUNT;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    // A price that is NaN or infinite is refused as unaffordable. A price of 0 or less skips the
    // item lookup, so it passes even when the player has no item manager.
    if (!std::isfinite(plan.m_dCost) ||
        (plan.m_dCost > 0 && (!pItems || !pItems->IsEnough(plan.m_strCostKey, plan.m_dCost))))
      return Result::NOT_ENOUGH_ITEM;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (!pTombs) return;
    if (!plan.m_strCostKey.empty() && plan.m_dCost > 0)
      ServerGrants(changes)._DecreaseItemCount(plan.m_strCostKey, plan.m_dCost,
                                               GetPacketMessageTypeName(request.m_eType));
    // Set after the payment; 1 is the one value IsManagerOpen accepts.
    pTombs->MANAGER_OPEN(1);
  }
};

// TOMB_MANAGER_START: every waiting tomb the preferences allow goes to the pillagers in priority
// order, each filling its two places before the next gets any.
struct stTombManagerStart {
  struct stPlan {
    bool m_bOpen = false;
    int32_t m_nSortType = 0;
    bool m_bAscending = false;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    // Never refused: a manager not bought hands out nothing.
    plan.m_bOpen = IsManagerOpen(request.m_User);
    plan.m_nSortType = request.m_Data.GetInteger(Body::INT_DATA_1);
    // Only 1 selects ascending order; any other number puts the highest priority first.
    plan.m_bAscending = request.m_Data.GetInteger(Body::INT_DATA_2) == 1;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    if (!plan.m_bOpen) return;
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::CHARACTER_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (!pTombs) return;
    // This one list is shared by all pillagers: _TombManagerRunning erases what it starts, so the
    // next pillager sees only what is left.
    std::vector<TombInstanceData*> listWait = pTombs->GetWaitTombInstanceDataList(plan.m_nSortType);
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    std::vector<CharacterInstanceData*> listPillager =
        pCharacters ? pCharacters->GetPillagerList() : std::vector<CharacterInstanceData*>();
    // The sort is stable, so pillagers of equal priority keep the order of GetPillagerList.
    // Priorities A=3, B=1, C=3 give A, C, B when descending and B, A, C when ascending. Both
    // comparators are strict, as the sort requires.
    std::stable_sort(listPillager.begin(), listPillager.end(),
                     plan.m_bAscending ? &_ComparePillagerAscending : &_ComparePillagerDescending);
    FactorTable* pTeamStat = TombServerRules::TeamStat(*pTombs);
    const std::vector<std::string> listHave = ManagerOwnedTemplateKeys(request.m_User);
    int32_t nStarted = 0;
    // With five waiting tombs, a first pillager that already holds one and a second that holds
    // none, the first takes one, the second takes two and two tombs stay waiting, provided no
    // start is refused.
    for (const CharacterInstanceData* pPillager : listPillager) {
      nStarted +=
          _TombManagerRunning(*pTombs, listWait, *pPillager, pTeamStat, request.m_User.GetAccountLevel(), listHave);
    }
    // Missions get one call with the total, which is 0 when nothing could start.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) pMissions->ApplyTombStart(changes, nStarted);
  }
  static bool _ComparePillagerAscending(const CharacterInstanceData* pLeft, const CharacterInstanceData* pRight) {
    return PillagerPriority(pLeft) < PillagerPriority(pRight);
  }
  static bool _ComparePillagerDescending(const CharacterInstanceData* pLeft, const CharacterInstanceData* pRight) {
    return PillagerPriority(pLeft) > PillagerPriority(pRight);
  }
  // Hands the head of the waiting list to the pillager until it holds two tombs; the tombs it
  // took leave the list. A pillager without a live character takes none and leaves the list whole.
  static int32_t _TombManagerRunning(TombInstanceManager& tombs, std::vector<TombInstanceData*>& listWait,
                                     const CharacterInstanceData& pillager, FactorTable* pTeamStat,
                                     int32_t nAccountLevel, const std::vector<std::string>& listHave) {
    GameCharacter* pLive = CharacterManager::Instance()->GetGameCharacterByID(pillager.UNIQUE_ID());
    int32_t nStarted = 0;
    // The count is taken afresh on each pass, because a successful start gives this pillager one
    // more tomb. The limit of two is the same one GetStartTicks enforces inside Start.
    while (!listWait.empty() && tombs.GetInstanceDataCount(pillager.TEMPLATE_KEY()) < 2) {
      if (!TombServerRules::Start(tombs, *listWait.front(), pLive, pTeamStat, nAccountLevel, listHave)) break;
      // Erased only after a successful start, so a refused tomb stays at the head for the next
      // pillager.
      listWait.erase(listWait.begin());
      ++nStarted;
    }
    return nStarted;
  }
};

// TOMB_MANAGER_RECV: every finished excavation of an owned pillager pays into one merged list.
struct stTombManagerRecv {
  struct stPlan {
    bool m_bOpen = false;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    // Never refused: a manager not bought collects nothing.
    plan.m_bOpen = IsManagerOpen(request.m_User);
    return Result::SUCCESS;
  }
  // Works in two stages: the loop turns finished tombs into one merged list and removes them, then
  // that list is paid. Nothing is paid until the loop is over, so whatever the payout adds to
  // storage is not part of this collection.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    if (!plan.m_bOpen) return;
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    if (!pTombs) return;
    const BaseDataBase& user = request.m_User;
    const auto* pCharacters = user.GetManager<CharacterInstanceManager>();
    const std::vector<std::string> listHave = ManagerOwnedTemplateKeys(user);
    FactorTable* pTeamStat = TombServerRules::TeamStat(*pTombs);
    IGrantMissionProgress* pMissions = GrantMissionProgress::Get();
    // One clock reading serves the whole loop, so all tombs are judged against the same moment.
    const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
    const json::NodePtr listMerged = json::Node::MakeArray();
    for (const TombInstanceData* pTomb : pTombs->GetCompleteList()) {
      const std::string& strPillager = pTomb->TARGET_PILLAGER();
      // The same tests as in the single collect request: an end equal to lNow counts as finished,
      // and the pillager must be set and resolve to an owned character. A tomb that fails stays in
      // storage untouched.
      if (pTomb->END_TIME_TICKS() > lNow || strPillager.empty() || !pCharacters ||
          !pCharacters->GetCharacter(strPillager)) {
        continue;
      }
      const json::NodePtr listTomb = json::Node::MakeArray();
      for (const stItemPackageInstance& entry : TombServerRules::MakeCollection(
               *pTomb, TombServerRules::LivePillager(user, strPillager), pTeamStat,
               TombServerRules::FormulaLevel(*pTomb, user), user.GetAccountLevel(), listHave, true)) {
        listTomb->Add(entry.ToDictionary());
      }
      ServerGrants::_MergePackageInstance(listMerged, listTomb);
      // A collected tomb earns its own credit of 1; one without a template counts under rank group
      // 0.
      if (pMissions) {
        const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
        pMissions->ApplyTombPillageRank(changes, pKind ? pKind->RANK_GROUP() : 0, 1);
        pMissions->ApplyTombPillageRankTotal(changes, 1);
      }
      // Comes last in the pass, because the rewards and the rank credit above still read the tomb.
      pTombs->RemoveInstanceData(pTomb->UNIQUE_ID());
    }
    std::vector<stItemPackageInstance> listReward;
    // The merge works on JSON nodes, so the result is parsed back into entries before
    // PayCollection can take it.
    for (const json::NodePtr& entry : listMerged->Elements()) listReward.push_back(stItemPackageInstance::Parse(entry));
    ServerGrants grants(changes);
    const json::NodePtr arrReward = json::Node::MakeArray();
    TombServerRules::PayCollection(grants, listReward, listHave, kManagerRecvReason, arrReward);
    if (arrReward->Size() > 0) changes.EXTRA()->Set(GetPacketBodyTypeName(Body::ARRAY_DATA_1), arrReward);
  }
};

// TOMB_MANAGER_RESERVE_CANCEL: a tomb queued behind a pillager's excavation waits again.
struct stTombManagerReserveCancel {
  // Holds the id and not the pointer, because Apply must find the tomb again in the storage that
  // changes.Edit returns.
  struct stPlan {
    int64_t m_lTombID = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pTombs = request.m_User.GetManager<TombInstanceManager>();
    if (!pTombs) return Result::UNKNOWN_MANAGER;
    const TombInstanceData* pTomb = pTombs->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1));
    // A tomb in any other status is answered like an unknown id.
    if (!pTomb || pTomb->GetTombStatus() != eTombStatus::RESERVE) return Result::UNKNOWN_TOMB;
    plan.m_lTombID = pTomb->UNIQUE_ID();
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    if (TombInstanceData* pTomb = pTombs ? pTombs->GetInstanceData(plan.m_lTombID) : nullptr) pTomb->EndReserve();
  }
};

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<stPacketHandlerEntry>& GetTombManagerPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {Msg::TOMB_MANAGER_BUY, MakePacketHandler<stTombManagerBuy>()},
      {Msg::TOMB_MANAGER_START, MakePacketHandler<stTombManagerStart>()},
      {Msg::TOMB_MANAGER_RECV, MakePacketHandler<stTombManagerRecv>()},
      {Msg::TOMB_MANAGER_RESERVE_CANCEL, MakePacketHandler<stTombManagerReserveCancel>()},
  };
  return s_listEntry;
}
