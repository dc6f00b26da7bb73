/*
 * Handles requests for single or listed tombs and for the tomb storage, and defines the
 * TombServerRules functions that the manager's handlers call too. A Check validates the request
 * and notes ids, prices or choices in its plan; the matching Apply works from that plan on the
 * editable storage. Rewards go from the formulas through EvaluateTombCount into MakeCollection,
 * and from there through PayCollection to the player and the reply. The requests meet in the
 * tomb's pillager and end tick: starting needs the pillager unset, reinforcing and time cuts need
 * the end still ahead, and collecting needs it reached.
 */
#include "tombs/TombPacketHandlers.h"

#include <cmath>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FormulaManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using Body = ePacketBodyType;
using Msg = ePacketMessageType;
using Result = ePacketResult;

constexpr const char* kTombRecvReason = "TombRecv";

int64_t RequestTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

const TombPublicData& TombRules() { return *TombTemplateManager::Instance()->GetTombPublicData(); }

// Counts are brought to whole items the way the tables were tuned: halves to even.
double RoundHalfEven(double dValue) { return std::nearbyint(dValue); }

// The detail is the tomb's template key for a reinforce or time cut, and the old level for a
// storage upgrade.
std::string SpendReason(Msg eType, const std::string& strDetail) {
  return GetPacketMessageTypeName(eType) + " " + strDetail;
}

std::vector<std::string> OwnedTemplateKeys(const BaseDataBase& user) {
  auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  return pCharacters ? pCharacters->GetHaveCharacterTemplateList() : std::vector<std::string>();
}

IGrantMissionProgress* TombMissions() { return GrantMissionProgress::Get(); }

using RewardCountFormula = bool (FormulaManager::*)(stFormulaReturnValue&, const TombTemplateData*, GameCharacter*,
                                                    int32_t, int32_t, FactorTable*);

// Grade index 0 = D .. 6 = SSS.
constexpr RewardCountFormula kGradeFormula[stTombRewardSeed::RANK_COUNT] = {
    &FormulaManager::GetTombWeaponD_RewardCount,  &FormulaManager::GetTombWeaponC_RewardCount,
    &FormulaManager::GetTombWeaponB_RewardCount,  &FormulaManager::GetTombWeaponA_RewardCount,
    &FormulaManager::GetTombWeaponS_RewardCount,  &FormulaManager::GetTombWeaponSS_RewardCount,
    &FormulaManager::GetTombWeaponSSS_RewardCount};

// Turns two failures into a count of 0: a formula that reports false, and one whose value is NaN
// or infinite. Callers therefore need no guard of their own against a non-finite count.
double EvaluateTombCount(RewardCountFormula pFormula, const TombTemplateData* pKind, GameCharacter* pPillager,
                         int32_t nRank, int32_t nLevel, FactorTable* pTeamStat) {
  stFormulaReturnValue result;
  if (!(FormulaManager::Instance()->*pFormula)(result, pKind, pPillager, nRank, nLevel, pTeamStat)) return 0;
  return std::isfinite(result.VALUE) ? result.VALUE : 0;
}

stItemPackageInstance TombItemEntry(const std::string& strKey, double dCount) {
  stItemPackageInstance entry;
  entry.ITEM_PACKAGE_TYPE = eItemPackageType::E_ITEM_PACKAGE_ITEM;
  entry.DATA_KEY(strKey);
  entry.COUNT(dCount);
  return entry;
}

// Entries are matched by DATA_KEY alone, and the first one keeps its place and type. Keys X with
// 3, Y with 10 and X with 2 end as X with 5, Y with 10.
void AddMergedEntry(std::vector<stItemPackageInstance>& listReward, stItemPackageInstance entry) {
  for (stItemPackageInstance& held : listReward) {
    if (held.DATA_KEY() == entry.DATA_KEY()) {
      held.COUNT(held.COUNT() + entry.COUNT());
      return;
    }
  }
  listReward.push_back(std::move(entry));
}

// The tomb named by LONG_DATA_1 in the player's storage; UNKNOWN_TOMB when there is none.
Result FindRequestTomb(const stPacketRequest& request, const TombInstanceManager*& pTombs,
                       const TombInstanceData*& pTomb) {
  // On UNKNOWN_MANAGER pTomb is left as the caller set it, so both pointers may be used only after
  // SUCCESS.
  pTombs = request.m_User.GetManager<TombInstanceManager>();
  if (!pTombs) return Result::UNKNOWN_MANAGER;
  pTomb = pTombs->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1));
  return pTomb ? Result::SUCCESS : Result::UNKNOWN_TOMB;
}

// Shared by the reinforce and time cut requests. An empty cost key with a cost of 0 means the step
// is free.
struct stTombPlan {
  int64_t m_lTombID = 0;
  std::string m_strCostKey;
  double m_dCost = 0;
};

// TOMB_START: a waiting tomb goes to an owned pillager, running now or queued behind its tomb.
struct stTombStart {
  struct stPlan {
    int64_t m_lTombID = 0;
    int64_t m_lCharacterID = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const TombInstanceManager* pTombs = nullptr;
    const TombInstanceData* pTomb = nullptr;
    if (const Result eResult = FindRequestTomb(request, pTombs, pTomb); eResult != Result::SUCCESS) return eResult;
    plan.m_lTombID = pTomb->UNIQUE_ID();
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    plan.m_lCharacterID = request.m_Data.GetLong(Body::LONG_DATA_2);
    const CharacterInstanceData* pCharacter = pCharacters ? pCharacters->GetCharacter(plan.m_lCharacterID) : nullptr;
    const CharacterTemplateData* pTemplate = pCharacter ? pCharacter->TEMPLATE_DATA() : nullptr;
    // Only pillagers dig: any other character would hold tombs no screen lets the player collect.
    if (!pTemplate || pTemplate->CHARACTER_TYPE() != eCharacterType::TOMB_PILLAGER) return Result::UNKNOWN_CHARACTER;
    int64_t lStartTicks = 0;
    // The tomb must still be without a pillager. GetStartTicks is called only for its verdict on
    // the two places; the tick it returns is dropped, since Start works it out again. The live
    // character is required because Start refuses without one.
    if (!pTomb->TARGET_PILLAGER().empty() ||
        !TombServerRules::GetStartTicks(*pTombs, pTemplate->KEY(), RequestTicks(), lStartTicks) ||
        !CharacterManager::Instance()->GetGameCharacterByID(plan.m_lCharacterID)) {
      return Result::TOMB_RUNNING_FAILED;
    }
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::MISSION_UPDATE);
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    TombInstanceData* pTomb = pTombs ? pTombs->GetInstanceData(plan.m_lTombID) : nullptr;
    if (!pTomb) return;
    GameCharacter* pPillager = CharacterManager::Instance()->GetGameCharacterByID(plan.m_lCharacterID);
    // A refused start ends here, before any mission credit is given.
    if (!TombServerRules::Start(*pTombs, *pTomb, pPillager, TombServerRules::TeamStat(*pTombs),
                                request.m_User.GetAccountLevel(), OwnedTemplateKeys(request.m_User))) {
      return;
    }
    if (IGrantMissionProgress* pMissions = TombMissions()) pMissions->ApplyTombStart(changes, 1);
  }
};

// TOMB_DELETE: the listed tombs (unknown ids skipped) or the one named tomb are sold for bones.
struct stTombDelete {
  struct stPlan {
    std::vector<int64_t> m_listID;
  };
  // Existence is tested for the single id only; listed ids are gathered as they are and looked up
  // in Apply.
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pTombs = request.m_User.GetManager<TombInstanceManager>();
    if (!pTombs) return Result::UNKNOWN_MANAGER;
    // The single id is checked before anything is sold, so a refusal sells nothing.
    const int64_t lSingle = request.m_Data.GetLong(Body::LONG_DATA_1);
    // An id of 0 stands for no single tomb, which leaves only the array.
    if (lSingle != 0 && !pTombs->GetInstanceData(lSingle)) return Result::UNKNOWN_TOMB;
    const json::NodePtr arrID = request.m_Data.GetArray(Body::TO_ARRAY_1);
    for (const json::NodePtr& id : arrID->Elements()) {
      if (id && id->IsInt()) plan.m_listID.push_back(id->AsLong());
    }
    if (lSingle != 0) plan.m_listID.push_back(lSingle);
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    if (!pTombs) return;
    FactorTable* pTeamStat = TombServerRules::TeamStat(*pTombs);
    ServerGrants grants(changes);
    for (const int64_t lID : plan.m_listID) {
      // An id listed twice was sold at its first place.
      if (TombInstanceData* pTomb = pTombs->GetInstanceData(lID))
        _DeleteTomb(changes.USER(), *pTombs, *pTomb, pTeamStat, grants);
    }
  }
  // Prices the tomb from its bone and pet bone formulas, run without a pillager, times the SELL
  // factor of its reward seed. Its weapons play no part in the price.
  static void _DeleteTomb(const BaseDataBase& user, TombInstanceManager& tombs, const TombInstanceData& tomb,
                          FactorTable* pTeamStat, ServerGrants& grants) {
    const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
    const int32_t nRank = tomb.GetTombRank();
    const int32_t nLevel = TombServerRules::FormulaLevel(tomb, user);
    stTombRewardSeed seed;
    (void)TombRules().GetRewardSeed(pKind ? pKind->REWARD_SEED() : std::string(), nRank, seed);
    // The product is rounded, not its factors: with a SELL of 0.5, 7 bones give 3.5 and pay 4,
    // while 5 give 2.5 and pay 2.
    const double dBones = RoundHalfEven(
        EvaluateTombCount(&FormulaManager::GetTombBone_RewardCount, pKind, nullptr, nRank, nLevel, pTeamStat) *
        seed.SELL);
    const double dPetBones = RoundHalfEven(
        EvaluateTombCount(&FormulaManager::GetTombPetBone_RewardCount, pKind, nullptr, nRank, nLevel, pTeamStat) *
        seed.SELL);
    // Both amounts are worked out first, because tomb refers to an entry of this storage and must
    // not be read after the removal.
    tombs.RemoveInstanceData(tomb.UNIQUE_ID());
    if (dBones > 0) grants._IncreaseItemCount(eItemType::ITEM_TYPE_BONE_PIECE, dBones);
    if (dPetBones > 0) grants._IncreaseItemCount(eItemType::ITEM_TYPE_MATERIAL_FEED, dPetBones);
  }
};

// TOMB_RECV: a finished excavation pays its weapons, bones and pet bones and leaves the storage.
struct stTombRecv {
  struct stPlan {
    int64_t m_lTombID = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const TombInstanceManager* pTombs = nullptr;
    const TombInstanceData* pTomb = nullptr;
    if (const Result eResult = FindRequestTomb(request, pTombs, pTomb); eResult != Result::SUCCESS) return eResult;
    plan.m_lTombID = pTomb->UNIQUE_ID();
    // An end tick equal to now is finished: an end of 1000 is refused at 999 and passes at 1000.
    // This test comes before the pillager test, so a tomb that fails both is reported as
    // TOMB_NOT_END.
    if (pTomb->END_TIME_TICKS() > RequestTicks()) return Result::TOMB_NOT_END;
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    if (pTomb->TARGET_PILLAGER().empty() || !pCharacters || !pCharacters->GetCharacter(pTomb->TARGET_PILLAGER()))
      return Result::TOMB_NOT_RUNNING;
    return Result::SUCCESS;
  }
  // Pays first and removes the tomb last, because the reward, the formula level and the rank
  // credit are all read from it.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    const TombInstanceData* pTomb = pTombs ? pTombs->GetInstanceData(plan.m_lTombID) : nullptr;
    if (!pTomb) return;
    const BaseDataBase& user = request.m_User;
    const std::vector<std::string> listHave = OwnedTemplateKeys(user);
    const std::vector<stItemPackageInstance> listReward = TombServerRules::MakeCollection(
        *pTomb, TombServerRules::LivePillager(user, pTomb->TARGET_PILLAGER()), TombServerRules::TeamStat(*pTombs),
        TombServerRules::FormulaLevel(*pTomb, user), user.GetAccountLevel(), listHave, false);
    ServerGrants grants(changes);
    const json::NodePtr arrReward = json::Node::MakeArray();
    TombServerRules::PayCollection(grants, listReward, listHave, kTombRecvReason, arrReward);
    const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
    if (IGrantMissionProgress* pMissions = TombMissions()) {
      pMissions->ApplyTombPillageRank(changes, pKind ? pKind->RANK_GROUP() : 0, 1);
      pMissions->ApplyTombPillageRankTotal(changes, 1);
    }
    pTombs->RemoveInstanceData(plan.m_lTombID);
    if (arrReward->Size() > 0) changes.EXTRA()->Set(GetPacketBodyTypeName(Body::ARRAY_DATA_1), arrReward);
  }
};

// TOMB_REINFORCE: one rank more for a running or reserved excavation, each dearer than the last.
struct stTombReinforce {
  using stPlan = stTombPlan;
  // Refuses in a fixed order: finished, at the limit, not running, not affordable. A tomb whose
  // template names no cost item is reinforced free of charge.
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const TombInstanceManager* pTombs = nullptr;
    const TombInstanceData* pTomb = nullptr;
    if (const Result eResult = FindRequestTomb(request, pTombs, pTomb); eResult != Result::SUCCESS) return eResult;
    plan.m_lTombID = pTomb->UNIQUE_ID();
    if (pTomb->END_TIME_TICKS() <= RequestTicks()) return Result::TOMB_ALREADY_END;
    if (pTomb->REWARD_REINFORCE_COUNT() >= TombRules().GetPublicDataInt(eTombPublicDataType::MAX_REINFORCE))
      return Result::TOMB_REINFORCE_MAX;
    if (pTomb->TARGET_PILLAGER().empty()) return Result::TOMB_NOT_RUNNING;
    const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
    plan.m_strCostKey = pKind ? pKind->REQUIRE_TOMB_REINFORCE_ITEM_TKEY() : std::string();
    if (plan.m_strCostKey.empty()) return Result::SUCCESS;
    stFormulaReturnValue base;
    FormulaManager::Instance()->GetTomb_ReinforceCount(base, pKind, pTomb->ACCOUNT_LEVEL());
    // The factor grows with the ranks already bought, and 0 is replaced by 1 so the first rank
    // costs the base price. With a base of 100 and a per-rank value of 2, counts 0, 1, 2 and 3
    // cost 100, 200, 400 and 600. The cast to 64 bits comes before the multiplication, so the
    // product cannot overflow 32 bits.
    const int64_t lFactor =
        static_cast<int64_t>(TombRules().GetPublicDataInt(eTombPublicDataType::TOMB_REINFORCE_COST_PER)) *
        pTomb->REWARD_REINFORCE_COUNT();
    plan.m_dCost = base.VALUE * static_cast<double>(lFactor == 0 ? 1 : lFactor);
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems || !std::isfinite(plan.m_dCost) || !pItems->IsEnough(plan.m_strCostKey, plan.m_dCost))
      return Result::NOT_ENOUGH_ITEM;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    TombInstanceData* pTomb = pTombs ? pTombs->GetInstanceData(plan.m_lTombID) : nullptr;
    if (!pTomb) return;
    if (!plan.m_strCostKey.empty() && plan.m_dCost > 0) {
      ServerGrants(changes)._DecreaseItemCount(plan.m_strCostKey, plan.m_dCost,
                                               SpendReason(request.m_eType, pTomb->TOMB_TEMPLATE_KEY()));
    }
    // The count goes up before MakeTombItemTKEY runs, so that call works on the tomb's new state.
    pTomb->REWARD_REINFORCE_COUNT(pTomb->REWARD_REINFORCE_COUNT() + 1);
    pTomb->MakeTombItemTKEY(request.m_User.GetAccountLevel(), OwnedTemplateKeys(request.m_User));
  }
};

// TOMB_TIME_CUT: half of what is left of an excavation (of all of it for a reserved one); the
// pillager's tombs queued behind it move up by as much.
struct stTombTimeCut {
  using stPlan = stTombPlan;
  // Follows the order of the reinforce checks, but takes the formula's value as the price
  // unchanged, so it does not rise with the cuts already made.
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const TombInstanceManager* pTombs = nullptr;
    const TombInstanceData* pTomb = nullptr;
    if (const Result eResult = FindRequestTomb(request, pTombs, pTomb); eResult != Result::SUCCESS) return eResult;
    plan.m_lTombID = pTomb->UNIQUE_ID();
    if (RequestTicks() >= pTomb->END_TIME_TICKS()) return Result::TOMB_ALREADY_END;
    if (pTomb->TIME_CUT_COUNT() >= TombRules().GetPublicDataInt(eTombPublicDataType::MAX_TIME_CUT))
      return Result::TOMB_TIME_CUT_MAX;
    if (pTomb->TARGET_PILLAGER().empty()) return Result::TOMB_NOT_RUNNING;
    const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
    plan.m_strCostKey = pKind ? pKind->REQUIRE_TIME_CUT_ITEM_TKEY() : std::string();
    if (plan.m_strCostKey.empty()) return Result::SUCCESS;
    stFormulaReturnValue cost;
    FormulaManager::Instance()->GetTomb_TimeCutCount(cost, pKind, pTomb->ACCOUNT_LEVEL());
    plan.m_dCost = cost.VALUE;
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems || !std::isfinite(plan.m_dCost) || !pItems->IsEnough(plan.m_strCostKey, plan.m_dCost))
      return Result::NOT_ENOUGH_ITEM;
    return Result::SUCCESS;
  }
  // Charges first, then shortens this tomb, then pulls the tombs queued behind it forward by the
  // same amount. The search for those tombs compares with the shortened end, so the last two steps
  // must stay in this order.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE);
    changes.Edit(Body::ITEM_UPDATE);
    TombInstanceData* pTomb = pTombs ? pTombs->GetInstanceData(plan.m_lTombID) : nullptr;
    if (!pTomb) return;
    if (!plan.m_strCostKey.empty() && plan.m_dCost > 0) {
      ServerGrants(changes)._DecreaseItemCount(plan.m_strCostKey, plan.m_dCost,
                                               SpendReason(request.m_eType, pTomb->TOMB_TEMPLATE_KEY()));
    }
    const int64_t lNow = RequestTicks();
    // The cut is measured from the later of now and the start. Running from 0 to 1000 at tick 400,
    // 600 ticks are left and the end moves to 700. Reserved from 1000 to 2000 at tick 400, the
    // full 1000 counts and the end moves to 1500. The division drops a remainder, so a single tick
    // left is not cut.
    const int64_t lFrom = lNow < pTomb->START_TIME_TICKS() ? pTomb->START_TIME_TICKS() : lNow;
    // The use is counted even when the cut comes to 0.
    pTomb->TIME_CUT_COUNT(pTomb->TIME_CUT_COUNT() + 1);
    // Both times lie after now here; a stored start past the end cuts nothing.
    const int64_t lCut = pTomb->END_TIME_TICKS() > lFrom ? (pTomb->END_TIME_TICKS() - lFrom) / 2 : 0;
    pTomb->END_TIME_TICKS(pTomb->END_TIME_TICKS() - lCut);
    std::vector<TombInstanceData*> listHeld;
    // The count includes this tomb itself, so 1 means nothing is queued with it.
    if (pTombs->GetInstanceData(pTomb->TARGET_PILLAGER(), listHeld) <= 1 || lCut == 0) return;
    for (TombInstanceData* pOther : listHeld) {
      // Compared with the end after the cut. Behind a tomb cut from 1000 to 700, one queued from
      // 1000 passes the test and moves to 700, so no gap opens. When a reserved tomb was cut, the
      // running one ahead of it starts earlier and is skipped.
      if (pOther == pTomb || pOther->START_TIME_TICKS() < pTomb->END_TIME_TICKS()) continue;
      // Start and end move together, so the queued excavation keeps its length.
      pOther->START_TIME_TICKS(pOther->START_TIME_TICKS() - lCut);
      pOther->END_TIME_TICKS(pOther->END_TIME_TICKS() - lCut);
    }
  }
};

// TOMB_STORAGE_TYPE: the equipment preset whose team stats drive later excavations.
struct stTombStorageType {
  struct stPlan {
    eItemStorageType m_ePreset = eItemStorageType::EQUIP_1;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    if (!request.m_User.GetManager<TombInstanceManager>()) return Result::UNKNOWN_MANAGER;
    // The number comes straight from the request and is cast without a range test, so
    // IsEquipPreset has to accept it before Apply may store it.
    plan.m_ePreset = static_cast<eItemStorageType>(request.m_Data.GetInteger(Body::INT_DATA_1));
    // The costume bit or several presets at once have no team stats of their own.
    return IsEquipPreset(plan.m_ePreset) ? Result::SUCCESS : Result::CONDITION_FAILED;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    // TeamStat reads this preset at the time of each request, so the new choice also counts for
    // the payout of excavations already running.
    if (auto* pTombs = changes.Edit<TombInstanceManager>(Body::TOMB_UPDATE))
      pTombs->SELECT_EQUIP_INSTANCE_TYPE(plan.m_ePreset);
  }
};

// TOMB_STORAGE_LEVEL_UP: room for more waiting tombs, at one flat price up to the top level.
struct stTombStorageLevelUp {
  struct stPlan {
    std::string m_strCostKey;
    double m_dCost = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pTombs = request.m_User.GetManager<TombInstanceManager>();
    if (!pTombs) return Result::UNKNOWN_MANAGER;
    // The maximum itself can be reached: with a maximum of 10, level 9 can still be raised and
    // level 10 is refused.
    if (pTombs->STORAGE_LEVEL() >= TombRules().GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_MAX))
      return Result::TOMB_STORAGE_MAX_LEVEL;
    plan.m_strCostKey = TombRules().GetPublicDataString(eTombPublicDataType::MAX_TOMB_COUNT_ADD_COST_TKEY);
    plan.m_dCost = TombRules().GetPublicDataDouble(eTombPublicDataType::MAX_TOMB_COUNT_ADD_COST_COUNT);
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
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
    if (!plan.m_strCostKey.empty() && plan.m_dCost > 0) {
      // Runs before the level goes up, so the reason names the level the player paid from: at
      // level 3 the text ends in 3, and 4 is stored below.
      ServerGrants(changes)._DecreaseItemCount(plan.m_strCostKey, plan.m_dCost,
                                               SpendReason(request.m_eType, std::to_string(pTombs->STORAGE_LEVEL())));
    }
    pTombs->STORAGE_LEVEL(pTombs->STORAGE_LEVEL() + 1);
  }
};

}  // namespace

// Handlers that work through several tombs fetch this once and pass the pointer on.
FactorTable* TombServerRules::TeamStat(const TombInstanceManager& tombs) {
  return CharacterManager::Instance()->GetTeamStatSimulation(eTeamType::TEAM_1, tombs.SELECT_EQUIP_INSTANCE_TYPE(),
                                                             kTeamStatCacheSeconds);
}

// Resolves in two steps, from the template key to the player's record and from the record's
// UNIQUE_ID to the live character. Null comes back for an empty key, a character not owned or one
// that is not live, and MakeCollection hands that null on to the formulas.
GameCharacter* TombServerRules::LivePillager(const BaseDataBase& user, std::string_view strPillager) {
  const auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pRecord =
      pCharacters && !strPillager.empty() ? pCharacters->GetCharacter(strPillager) : nullptr;
  return pRecord ? CharacterManager::Instance()->GetGameCharacterByID(pRecord->UNIQUE_ID()) : nullptr;
}

// A tomb with a recorded level keeps using it however far the player has advanced: for a level 55
// player, a tomb recorded at 40 is figured at 40 and one with 0 at 55.
int32_t TombServerRules::FormulaLevel(const TombInstanceData& tomb, const BaseDataBase& user) {
  return tomb.ACCOUNT_LEVEL() != 0 ? tomb.ACCOUNT_LEVEL() : user.GetAccountLevel();
}

// Answers whether the pillager has a free place and from which tick. At now 1000, no held tomb
// gives 1000, one ending at 1600 gives 1600, and one that ended at 900 gives 1000. A finished but
// uncollected tomb still takes a place, so two of them block a start. On false lStartTicks is left
// as it was.
bool TombServerRules::GetStartTicks(const TombInstanceManager& tombs, std::string_view strPillager, int64_t lNow,
                                    int64_t& lStartTicks) {
  std::vector<TombInstanceData*> listHeld;
  const int32_t nHeld = tombs.GetInstanceData(strPillager, listHeld);
  if (nHeld >= 2) return false;
  lStartTicks = lNow;
  if (nHeld == 1 && listHeld.front()->END_TIME_TICKS() > lNow) lStartTicks = listHeld.front()->END_TIME_TICKS();
  return true;
}

// The tick is worked out here and not passed in, so the manager's loop can start two tombs in a
// row and have the second queued behind the first. False means a missing live character or
// template, no free place, or a refusal by Running itself.
bool TombServerRules::Start(TombInstanceManager& tombs, TombInstanceData& tomb, GameCharacter* pPillager,
                            FactorTable* pTeamStat, int32_t nAccountLevel,
                            const std::vector<std::string>& listHaveCharacter) {
  const CharacterTemplateData* pTemplate = pPillager ? pPillager->CHARACTER_TEMPLATE() : nullptr;
  int64_t lStartTicks = 0;
  if (!pTemplate || !GetStartTicks(tombs, pTemplate->KEY(), RequestTicks(), lStartTicks)) return false;
  return tomb.Running(lStartTicks, pPillager, pTeamStat, nAccountLevel, listHaveCharacter);
}

// Rejects a grade outside 0 to 6 before it can index the formula table. The count is returned
// unrounded, whereas MakeCollection rounds its weapon counts.
double TombServerRules::GradeCount(int32_t nGrade, const TombTemplateData* pKind, GameCharacter* pPillager,
                                   int32_t nRank, int32_t nLevel, FactorTable* pTeamStat) {
  if (nGrade < 0 || nGrade >= stTombRewardSeed::RANK_COUNT) return 0;
  return EvaluateTombCount(kGradeFormula[nGrade], pKind, pPillager, nRank, nLevel, pTeamStat);
}

double TombServerRules::BoneCount(const TombTemplateData* pKind, GameCharacter* pPillager, int32_t nRank,
                                  int32_t nLevel, FactorTable* pTeamStat) {
  return EvaluateTombCount(&FormulaManager::GetTombBone_RewardCount, pKind, pPillager, nRank, nLevel, pTeamStat);
}

double TombServerRules::PetBoneCount(const TombTemplateData* pKind, GameCharacter* pPillager, int32_t nRank,
                                     int32_t nLevel, FactorTable* pTeamStat) {
  return EvaluateTombCount(&FormulaManager::GetTombPetBone_RewardCount, pKind, pPillager, nRank, nLevel, pTeamStat);
}

// Builds the reward list without paying anything or changing the tomb. Weapon grades come first,
// then bones and pet bones. A grade pays the item recorded on the tomb if there is one, and
// otherwise draws from the weapon's package. nFormulaLevel feeds the count formulas and
// nAccountLevel the package draw, so the two must not be swapped.
std::vector<stItemPackageInstance> TombServerRules::MakeCollection(const TombInstanceData& tomb,
                                                                   GameCharacter* pPillager, FactorTable* pTeamStat,
                                                                   int32_t nFormulaLevel, int32_t nAccountLevel,
                                                                   const std::vector<std::string>& listHaveCharacter,
                                                                   bool bMergeBones) {
  std::vector<stItemPackageInstance> listReward;
  const TombTemplateData* pKind = tomb.TOMB_TEMPLATE_DATA();
  const int32_t nRank = tomb.GetTombRank();
  stTombRewardSeed seed;
  (void)TombRules().GetRewardSeed(pKind ? pKind->REWARD_SEED() : std::string(), nRank, seed);
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  // Runs from grade 6 down to 0, and since merging keeps the first place of a key, the best grades
  // lead the list.
  for (int32_t nGrade = stTombRewardSeed::RANK_COUNT - 1; nGrade >= 0; --nGrade) {
    // The grade index is used directly as an eTombPublicDataType, so the values 0 to 6 of that
    // enum must be the grades in the order of kGradeFormula.
    const auto eGrade = static_cast<eTombPublicDataType>(nGrade);
    const BaseItemTemplate* pWeapon = pItems->GetItemTemplate(TombRules().GetPublicDataString(eGrade));
    if (!pWeapon || !seed.IsValid(nGrade)) continue;
    const double dCount = EvaluateTombCount(kGradeFormula[nGrade], pKind, pPillager, nRank, nFormulaLevel, pTeamStat);
    if (dCount == 0) continue;
    const double dWhole = RoundHalfEven(dCount);
    const std::string strRecorded = tomb.GetTombItemTKEY(eGrade);
    if (!strRecorded.empty()) {
      AddMergedEntry(listReward, TombItemEntry(strRecorded, dWhole));
      continue;
    }
    ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(pWeapon->PACKAGE_NAME());
    if (!pPackage) continue;
    std::vector<stItemPackageInstance> listDrawn =
        pPackage->GetPackageInstance(1, nAccountLevel, &listHaveCharacter, 1);
    if (listDrawn.empty()) continue;
    // The package is drawn once and the first entry stands for the whole count: a drawn count of 1
    // with a dWhole of 12 becomes 12. Other entries of the same draw keep their own counts.
    listDrawn.front().COUNT(listDrawn.front().COUNT() * dWhole);
    for (stItemPackageInstance& drawn : listDrawn) AddMergedEntry(listReward, std::move(drawn));
  }
  // Serves both bone kinds. The count stays as the formula gives it, without the rounding weapons
  // get, and a count of 0 or less or an item without a template adds nothing.
  const auto addBones = [&](RewardCountFormula pFormula, eItemType eKind) {
    const double dCount = EvaluateTombCount(pFormula, pKind, pPillager, nRank, nFormulaLevel, pTeamStat);
    const BaseItemTemplate* pItem = pItems->GetItemTemplate(eKind);
    if (dCount <= 0 || !pItem) return;
    // Merging matters when a weapon grade already put the same key in the list: 5 from there and
    // 20 from the formula become one entry of 25, against two entries of 5 and 20 without it.
    if (bMergeBones) {
      AddMergedEntry(listReward, TombItemEntry(pItem->KEY(), dCount));
    } else {
      listReward.push_back(TombItemEntry(pItem->KEY(), dCount));
    }
  };
  addBones(&FormulaManager::GetTombBone_RewardCount, eItemType::ITEM_TYPE_BONE_PIECE);
  addBones(&FormulaManager::GetTombPetBone_RewardCount, eItemType::ITEM_TYPE_MATERIAL_FEED);
  return listReward;
}

// Pays the entries in list order and adds each one to arrReward, which the caller creates and puts
// in the reply. strReason reaches plain items only; the two package calls do not take it.
void TombServerRules::PayCollection(ServerGrants& grants, const std::vector<stItemPackageInstance>& listReward,
                                    const std::vector<std::string>& listHaveCharacter, std::string_view strReason,
                                    const json::NodePtr& arrReward) {
  for (const stItemPackageInstance& entry : listReward) {
    switch (entry.ITEM_PACKAGE_TYPE) {
      case eItemPackageType::E_ITEM_PACKAGE_ITEM:
        grants._IncreaseItemCount(entry.DATA_KEY(), entry.COUNT(), strReason);
        break;
      case eItemPackageType::E_ITEM_PACKAGE_TOMB:
        grants._CalcTombPackage(entry, nullptr, true, true);
        break;
      default:
        grants._CalcItemPackage(entry, nullptr, &listHaveCharacter, true, true);
        break;
    }
    arrReward->Add(entry.ToDictionary());
  }
}

// Built once on the first call; the reference stays valid for the rest of the run.
const std::vector<stPacketHandlerEntry>& GetTombPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {Msg::TOMB_START, MakePacketHandler<stTombStart>()},
      {Msg::TOMB_DELETE, MakePacketHandler<stTombDelete>()},
      {Msg::TOMB_RECV, MakePacketHandler<stTombRecv>()},
      {Msg::TOMB_REINFORCE, MakePacketHandler<stTombReinforce>()},
      {Msg::TOMB_TIME_CUT, MakePacketHandler<stTombTimeCut>()},
      {Msg::TOMB_STORAGE_TYPE, MakePacketHandler<stTombStorageType>()},
      {Msg::TOMB_STORAGE_LEVEL_UP, MakePacketHandler<stTombStorageLevelUp>()},
  };
  return s_listEntry;
}
