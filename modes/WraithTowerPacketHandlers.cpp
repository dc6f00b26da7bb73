/*
 * Answers three wraith-tower requests, each through a struct with a Check and an Apply. Check only
 * reads the user's data, returns a result code and fills a plan; Apply trusts that plan, edits the
 * managers through the change set and takes the price. A floor counts as a tower floor when the
 * template manager has a row for its episode and floor, and the daily count of sequential starts
 * sits in the tower record. The two functions at the end lend the same floor test to other
 * handlers.
 */
#include "modes/WraithTowerPacketHandlers.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"
#include "stage/StagePacketHandlers.h"

namespace {

using Body = ePacketBodyType;

// Team kinds from here on fight with a stored team of their own and earn rewards.
constexpr int32_t kTowerRewardTeamKind = 100;

bool IsTowerFloor(int32_t nEpisode, int32_t nFloor) {
  return WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(nEpisode, nFloor) != nullptr;
}

// A user without an item manager owns 0 of everything, so a price above 0 is refused rather than
// skipped.
double OwnedCount(const BaseDataBase& user, const std::string& strKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

// A join price exists only with an item key and a count of at least 1; a count of 0.5 makes the
// stage free. Check and payment both ask here, so they agree on what is free.
bool HasTowerJoinPrice(const StageTemplateData& stageTemplate) {
  return !stageTemplate.JOIN_COST_ITEM_TKEY().empty() && stageTemplate.JOIN_COST_ITEM_COUNT() >= 1;
}

ePacketResult CheckTowerJoinPrice(const BaseDataBase& user, const StageTemplateData& stageTemplate) {
  if (!HasTowerJoinPrice(stageTemplate)) return ePacketResult::SUCCESS;
  return OwnedCount(user, stageTemplate.JOIN_COST_ITEM_TKEY()) >= stageTemplate.JOIN_COST_ITEM_COUNT()
             ? ePacketResult::SUCCESS
             : ePacketResult::NOT_ENOUGH_ITEM;
}

// Has no balance test of its own: CheckTowerJoinPrice must have passed for the same template.
void PayTowerJoinPrice(PacketChangeSet& changes, const StageTemplateData& stageTemplate, const std::string& strReason) {
  if (!HasTowerJoinPrice(stageTemplate)) return;
  ServerGrants(changes)._DecreaseItemCount(stageTemplate.JOIN_COST_ITEM_TKEY(), stageTemplate.JOIN_COST_ITEM_COUNT(),
                                           strReason);
}

// Read-only lookup for the checks: a missing manager and a missing record both give null, and
// nothing is created.
const WraithTowerInstanceData* FindTowerRecord(const BaseDataBase& user, int32_t nEpisode) {
  const auto* pTowers = user.GetManager<WraithTowerInstanceManager>();
  return pTowers ? pTowers->GetInstanceData(nEpisode) : nullptr;
}

// The player's tower record of the episode, made when missing, flagged for the answer.
WraithTowerInstanceData* EditTowerRecord(PacketChangeSet& changes, int32_t nEpisode) {
  auto* pTowers = changes.Edit<WraithTowerInstanceManager>(Body::WRAITH_TOWER_UPDATE);
  if (!pTowers) return nullptr;
  WraithTowerInstanceData* pRecord = pTowers->GetInstanceData(nEpisode);
  if (!pRecord) {
    std::unique_ptr<WraithTowerInstanceData> pNew = WraithTowerInstanceManager::CreateInstanceData();
    // The episode must be set before the record is added, because later lookups find it by
    // episode.
    pNew->EPISODE(nEpisode);
    pNew->SEQUENTIAL_COUNT(0);
    pRecord = pTowers->AddInstanceData(std::move(pNew));
    if (!pRecord) return nullptr;
  }
  changes.Touch(Body::WRAITH_TOWER_UPDATE, *pRecord);
  return pRecord;
}

// Opens sections of the change set for editing without changing a value in them.
void EditTowerSections(PacketChangeSet& changes, std::initializer_list<Body> listSection) {
  for (const Body eSection : listSection) changes.Edit(eSection);
}

// The request's stage and the player's record of it; either may be missing.
struct stTowerTarget {
  int32_t m_nEpisode = 0;
  int32_t m_nAct = 0;
  const StageTemplateData* m_pTemplate = nullptr;
  StageInstanceData* m_pRecord = nullptr;
};

// Looks up without creating anything. The template comes from the requested episode and act, and
// the record from the same pair, so each caller has to test the pointers it needs.
stTowerTarget FindTowerTarget(const stPacketRequest& request) {
  stTowerTarget target;
  target.m_nEpisode = request.m_Data.GetInteger(Body::INT_DATA_1);
  target.m_nAct = request.m_Data.GetInteger(Body::INT_DATA_2);
  target.m_pTemplate = StageManager::Instance()->GetStage(target.m_nEpisode, target.m_nAct);
  const auto* pStages = request.m_User.GetManager<StageInstanceManager>();
  target.m_pRecord = pStages ? pStages->GetStageInstanceData(target.m_nEpisode, target.m_nAct) : nullptr;
  return target;
}

// ---- STAGE_MOP_UP ----
// The highest cleared floor's mop-up packages, for the join price, without a fight. The team is
// looked up before anything is paid, so a player without it loses nothing.
struct stStageMopUp {
  // What Check found, handed to Apply so that it works on the same stage, team and floor.
  struct stPlan {
    stTowerTarget m_Target;
    const TeamInstanceData* m_pTeam = nullptr;
    int32_t m_nFloor = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTowerTarget(request);
    const stTowerTarget& target = plan.m_Target;
    // Without a stage record the player has no cleared floor to mop up.
    if (!target.m_pRecord) return ePacketResult::NOT_CLEAR_STAGE;
    const StageTemplateData* pTemplate = target.m_pRecord->TEMPLATE_DATA();
    if (!pTemplate) return ePacketResult::UNKNOWN_STAGE;
    // The record's own template replaces the one looked up from the request, so the price tested
    // here is the price Apply takes.
    plan.m_Target.m_pTemplate = pTemplate;
    const ePacketResult ePrice = CheckTowerJoinPrice(request.m_User, *pTemplate);
    if (!IsPacketSuccess(ePrice)) return ePrice;
    // CURRENT_STAGE is the floor to be fought next, so the highest cleared one is one below it: a
    // current floor of 13 mops up floor 12.
    plan.m_nFloor = target.m_pRecord->CURRENT_STAGE() - 1;
    if (IsTowerFloor(pTemplate->EPISODE_ID(), plan.m_nFloor) &&
        !FindTowerRecord(request.m_User, pTemplate->EPISODE_ID())) {
      return ePacketResult::UNKNOWN_STAGE;
    }
    // Kinds below 100 need no team: the plan's team stays null, which makes Apply stop after the
    // price.
    if (pTemplate->TEAM_INSTANCE_TYPE() < kTowerRewardTeamKind) return ePacketResult::SUCCESS;
    const auto* pTeams = request.m_User.GetManager<TeamInstanceManager>();
    plan.m_pTeam =
        pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pTemplate->TEAM_INSTANCE_TYPE())) : nullptr;
    return plan.m_pTeam ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_TEAM;
  }
  // Needs the plan of a successful Check, since the template pointer is dereferenced without a
  // test.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const StageTemplateData& stageTemplate = *plan.m_Target.m_pTemplate;
    EditTowerSections(changes,
                      {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE});
    PayTowerJoinPrice(changes, stageTemplate, GetPacketMessageTypeName(request.m_eType) + " StageMopUp");
    if (!plan.m_pTeam) return;
    const ITeamStatSource* pSource = UserData::TeamStats::Get();
    // The team's stats stay null when no stat source is set, and the reward call is made all the
    // same.
    const FactorTable* pTeamStat =
        pSource ? pSource->GetTeamStatSimulation(eTeamType::TEAM_1, plan.m_pTeam->SELECT_EQUIP_INSTANCE_TYPE(), 5)
                : nullptr;
    const json::NodePtr arrReward =
        _NotRecordRankingStageReward(changes, plan.m_nFloor, stageTemplate, false, false,
                                     eNotRecordRankingStageRewardType::WRAITH_TOWER_MOPUP, pTeamStat);
    // The reward array is attached only when it holds something, so an empty mop-up adds no array
    // to the answer.
    if (arrReward && arrReward->Size() > 0) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), arrReward);
  }
};

// ---- STAGE_SEQUENTIAL ----
// A paid start of the next floor that uses one of the day's sequential starts on a tower floor.
// Every check comes before any record is made, so a refusal leaves the store as it was.
struct stStageSequential {
  struct stPlan {
    stTowerTarget m_Target;
    bool m_bTower = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTowerTarget(request);
    const stTowerTarget& target = plan.m_Target;
    // Apply may have to add a stage record, so the stage manager must exist already at this point.
    if (!target.m_pTemplate || !request.m_User.GetManager<StageInstanceManager>()) return ePacketResult::UNKNOWN_STAGE;
    const ePacketResult ePrice = CheckTowerJoinPrice(request.m_User, *target.m_pTemplate);
    if (!IsPacketSuccess(ePrice)) return ePrice;
    // With no record yet, the start is on the stage's lowest floor; otherwise it is on the
    // record's current one.
    const int32_t nFloor = target.m_pRecord ? target.m_pRecord->CURRENT_STAGE() : target.m_pTemplate->STAGE_LEVEL_MIN();
    plan.m_bTower = IsTowerFloor(target.m_nEpisode, nFloor);
    // Stages outside the tower have no daily limit here and need only the join price.
    if (!plan.m_bTower) return ePacketResult::SUCCESS;
    if (!request.m_User.GetManager<WraithTowerInstanceManager>()) return ePacketResult::UNKNOWN_STAGE;
    const WraithTowerInstanceData* pTower = FindTowerRecord(request.m_User, target.m_nEpisode);
    // A missing tower record means no start was used today. With a maximum of 3, counts 0, 1 and 2
    // pass and 3 is refused.
    const int32_t nCount = pTower ? pTower->SEQUENTIAL_COUNT() : 0;
    return nCount >= WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().MAX_SEQUENTIAL_COUNT
               ? ePacketResult::STAGE_JOIN_MAX
               : ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stTowerTarget& target = plan.m_Target;
    auto* pStages = changes.Edit<StageInstanceManager>(Body::STAGE_UPDATE);
    EditTowerSections(changes, {Body::MISSION_UPDATE, Body::WRAITH_TOWER_UPDATE, Body::ITEM_UPDATE});
    // The first start on a stage creates its record, which Check left undone.
    if (!target.m_pRecord && pStages) pStages->AddStageInstanceData(target.m_nEpisode, target.m_nAct);
    if (plan.m_bTower) {
      // The record is made with count 0 when missing, so the first start of the day leaves 1. This
      // uses up the start that Check found free.
      if (WraithTowerInstanceData* pTower = EditTowerRecord(changes, target.m_nEpisode))
        pTower->SEQUENTIAL_COUNT(pTower->SEQUENTIAL_COUNT() + 1);
    }
    PayTowerJoinPrice(changes, *target.m_pTemplate,
                      GetPacketMessageTypeName(request.m_eType) + " " + std::to_string(target.m_nEpisode) + ", " +
                          std::to_string(target.m_nAct));
  }
};

// ---- STAGE_SEQUENTIAL_INIT ----
// A fresh allowance of sequential starts at a flat price, only once the day's are used up.
struct stStageSequentialInit {
  struct stPlan {
    int32_t m_nEpisode = 0;
    bool m_bTower = false;
  };
  // Only reads the current floor from the stage record, so a stage never started is refused as
  // unknown. Outside the tower it succeeds and Apply changes no count.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const stTowerTarget target = FindTowerTarget(request);
    if (!target.m_pRecord) return ePacketResult::UNKNOWN_STAGE;
    plan.m_nEpisode = target.m_nEpisode;
    plan.m_bTower = IsTowerFloor(target.m_nEpisode, target.m_pRecord->CURRENT_STAGE());
    if (!plan.m_bTower) return ePacketResult::SUCCESS;
    if (!request.m_User.GetManager<WraithTowerInstanceManager>()) return ePacketResult::UNKNOWN_STAGE;
    const WraithTowerPublicData& limits = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC();
    const WraithTowerInstanceData* pTower = FindTowerRecord(request.m_User, target.m_nEpisode);
    // Refused while starts remain: with a maximum of 3, a count of 2 fails and 3 goes on to the
    // price. This keeps a player from paying for an allowance not yet used up.
    if ((pTower ? pTower->SEQUENTIAL_COUNT() : 0) < limits.MAX_SEQUENTIAL_COUNT) return ePacketResult::CONDITION_FAILED;
    return limits.SEQUENTIAL_INIT_COUNT > OwnedCount(request.m_User, limits.SEQUENTIAL_INIT_TKEY)
               ? ePacketResult::NOT_ENOUGH_ITEM
               : ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    EditTowerSections(changes, {Body::ITEM_UPDATE, Body::WRAITH_TOWER_UPDATE, Body::MISSION_UPDATE});
    // The sections above are opened on any stage, but the payment and the new count are for tower
    // floors only.
    if (!plan.m_bTower) return;
    const WraithTowerPublicData& limits = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC();
    if (!limits.SEQUENTIAL_INIT_TKEY.empty() && limits.SEQUENTIAL_INIT_COUNT > 0) {
      ServerGrants(changes)._DecreaseItemCount(limits.SEQUENTIAL_INIT_TKEY, limits.SEQUENTIAL_INIT_COUNT,
                                               GetPacketMessageTypeName(request.m_eType) + " StageSequentialInit");
    }
    // Zero gives back the full allowance, whatever the count had reached, just as the daily reset
    // does.
    if (WraithTowerInstanceData* pTower = EditTowerRecord(changes, plan.m_nEpisode)) pTower->SEQUENTIAL_COUNT(0);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetWraithTowerPacketHandlers() {
  // Built once, on the first call; later calls return a reference to the same table.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::STAGE_MOP_UP, MakePacketHandler<stStageMopUp>()},
      {ePacketMessageType::STAGE_SEQUENTIAL_INIT, MakePacketHandler<stStageSequentialInit>()},
      {ePacketMessageType::STAGE_SEQUENTIAL, MakePacketHandler<stStageSequential>()},
  };
  return s_listEntry;
}

bool MakeWraithTowerRecord(PacketChangeSet& changes, int32_t nEpisode, int32_t nFloor) {
  if (!IsTowerFloor(nEpisode, nFloor)) return false;
  auto* pTowers = changes.Edit<WraithTowerInstanceManager>(Body::WRAITH_TOWER_UPDATE);
  // The result tells only whether this is a tower floor, so it is true as well when there is no
  // tower manager or the record already exists.
  if (!pTowers || pTowers->GetInstanceData(nEpisode)) return true;
  EditTowerRecord(changes, nEpisode);
  return true;
}

std::string GetWraithTowerRewardKey(const StageTemplateData& stageTemplate, int32_t nFloor) {
  const WraithTowerTemplateManager* pTower = WraithTowerTemplateManager::Instance();
  // Three conditions must hold: the stage names a package, the floor is a tower floor, and it
  // falls on the reward interval. With an interval of 5, floor 10 returns the key and floor 11 an
  // empty string.
  if (stageTemplate.FIND_WRAITH_TOWER_TKEY().empty() ||
      !pTower->GetWraithTowerTemplateData(stageTemplate.EPISODE_ID(), nFloor) ||
      !pTower->HaveRewardWraithTower(stageTemplate.FIND_WRAITH_TOWER_TKEY(), nFloor)) {
    return {};
  }
  return stageTemplate.FIND_WRAITH_TOWER_TKEY();
}
