/*
 * Answers the daily-dungeon requests, each through a struct with a Check and an Apply. Check looks
 * up the stage, dungeon and record, tests the request and leaves what it found in the plan; Apply
 * then changes counters, items and rewards from that plan, relying on the pointers Check has
 * tested. Entries are counted in the player's record, while the run in progress is remembered by
 * the manager, which links a start to its end or failure. The table at the bottom ties each
 * message type to its handler.
 */
#include "modes/DailyDungeonPacketHandlers.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "data/ItemInstanceManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "stage/StageManager.h"
#include "stage/StagePacketHandlers.h"

namespace {

using Body = ePacketBodyType;

// Team kinds from here on fight a daily dungeon's acts.
constexpr int32_t kDungeonTeamKind = 700;

// The act's stage, the dungeon's row (null for an episode that is no dungeon) and the player's
// record of the dungeon (null before the first accepted entry or purchase).
struct stDungeonTarget {
  // Null when no stage matches the episode and act. Join-init requests leave it null as well,
  // since they never look it up.
  const StageTemplateData* m_pTemplate = nullptr;
  const DailyDungeonInfo* m_pInfo = nullptr;
  DailyDungeonInstanceData* m_pRecord = nullptr;
  int32_t m_nEpisode = 0;
  int32_t m_nAct = 0;
};

DailyDungeonInstanceManager* Dungeons(BaseDataBase& user) { return user.GetManager<DailyDungeonInstanceManager>(); }

// Refuses nothing itself: what is not found stays null, and each Check decides which nulls it can
// accept.
stDungeonTarget FindTarget(const stPacketRequest& request) {
  stDungeonTarget target;
  target.m_nEpisode = request.m_Data.GetInteger(Body::INT_DATA_1);
  target.m_nAct = request.m_Data.GetInteger(Body::INT_DATA_2);
  target.m_pTemplate = StageManager::Instance()->GetStage(target.m_nEpisode, target.m_nAct);
  target.m_pInfo = DailyDungeonInfoManager::Instance()->GetDailyDungeonInfo(target.m_nEpisode);
  const DailyDungeonInstanceManager* pDungeons = Dungeons(request.m_User);
  // A null record can mean either no manager or no record yet, so a caller that needs to tell them
  // apart must ask for the manager itself.
  target.m_pRecord = pDungeons ? pDungeons->GetInstanceData(target.m_nEpisode) : nullptr;
  return target;
}

// The check and the payment both ask this, so they agree on when an act is free: no item key, or a
// count below 1.
bool HasJoinPrice(const StageTemplateData& stageTemplate) {
  return !stageTemplate.JOIN_COST_ITEM_TKEY().empty() && stageTemplate.JOIN_COST_ITEM_COUNT() >= 1;
}

bool Owns(const BaseDataBase& user, const std::string& strKey, double dCount) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  // Without an item manager the player counts as owning 0, which still meets a count of 0.
  return (pItems ? pItems->GetItemCount(strKey) : 0) >= dCount;
}

ePacketResult CheckJoinPrice(const stPacketRequest& request, const StageTemplateData& stageTemplate) {
  if (!HasJoinPrice(stageTemplate)) return ePacketResult::SUCCESS;
  return Owns(request.m_User, stageTemplate.JOIN_COST_ITEM_TKEY(), stageTemplate.JOIN_COST_ITEM_COUNT())
             ? ePacketResult::SUCCESS
             : ePacketResult::NOT_ENOUGH_ITEM;
}

void PayJoinPrice(PacketChangeSet& changes, const StageTemplateData& stageTemplate, const std::string& strReason) {
  if (!HasJoinPrice(stageTemplate)) return;
  ServerGrants(changes)._DecreaseItemCount(stageTemplate.JOIN_COST_ITEM_TKEY(), stageTemplate.JOIN_COST_ITEM_COUNT(),
                                           strReason);
}

// The open weekday, then an entry left today: the checks a run and a mop-up share.
ePacketResult CheckEntry(const stDungeonTarget& target) {
  // Both callers have already turned away a null m_pInfo before coming here.
  if (!DailyDungeonInfoManager::Instance()->IsPossibleDungeon(target.m_pInfo))
    return ePacketResult::IMPOSSIBLE_DAILY_DUNGEON;
  // With a maximum of 2, counts 0 and 1 pass and 2 is refused. A missing record counts as 0, so a
  // first entry needs no record beforehand.
  const int32_t nJoinCount = target.m_pRecord ? target.m_pRecord->JOIN_COUNT() : 0;
  return nJoinCount < DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC().MAX_JOIN_COUNT
             ? ePacketResult::SUCCESS
             : ePacketResult::STAGE_JOIN_MAX;
}

// Wide, so the next act after a stored record's highest one cannot overflow.
int64_t LimitClearAct(const stDungeonTarget& target) {
  // A start may go one act beyond this: with act 3 cleared, act 4 is open and 5 is not, and with
  // no record only acts up to 1 are. If the stored act were 2147483647, adding 1 in 32 bits would
  // overflow.
  return target.m_pRecord ? target.m_pRecord->LIMIT_CLEAR_ACT() : 0;
}

// The player's record of the dungeon, made on the first accepted request that needs one, and
// flagged for the answer.
DailyDungeonInstanceData* EditRecord(PacketChangeSet& changes, const stDungeonTarget& target) {
  auto* pDungeons = changes.Edit<DailyDungeonInstanceManager>(Body::DAILY_DUNGEON_UPDATE);
  if (!pDungeons) return nullptr;
  // The record found by Check is reused, so a second one is not made for the same episode.
  DailyDungeonInstanceData* pRecord = target.m_pRecord;
  if (!pRecord) {
    std::unique_ptr<DailyDungeonInstanceData> pNew = DailyDungeonInstanceManager::CreateInstanceData();
    pNew->EPISODE(target.m_nEpisode);
    // The manager owns the record from here on; pRecord is only a view of it. Null means the add
    // was refused, and callers then skip their change.
    pRecord = pDungeons->AddInstanceData(std::move(pNew));
    if (!pRecord) return nullptr;
  }
  // Reached for new and existing records alike, so an edit to either is flagged.
  changes.Touch(Body::DAILY_DUNGEON_UPDATE, *pRecord);
  return pRecord;
}

void EditSections(PacketChangeSet& changes, std::initializer_list<Body> listSection) {
  // Opens each listed section whether or not the handler goes on to change anything in it.
  for (const Body eSection : listSection) changes.Edit(eSection);
}

json::NodePtr ActReward(PacketChangeSet& changes, int32_t nAct, const StageTemplateData& stageTemplate, bool bFirst,
                        bool bReward) {
  // Fixes the reward type for daily dungeons, so callers choose only the act, whether it is a
  // first clear and whether the reward is due.
  return _NotRecordRankingStageReward(changes, nAct, stageTemplate, bFirst, bReward,
                                      eNotRecordRankingStageRewardType::DAILY_DUNGEON_DUNGEON_CLEAR, nullptr);
}

// ---- DAILY_STAGE_START ----
struct stDailyStageStart {
  struct stPlan {
    stDungeonTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTarget(request);
    const stDungeonTarget& target = plan.m_Target;
    // Has to come before the price check, which dereferences the template.
    if (!target.m_pTemplate) return ePacketResult::UNKNOWN_STAGE;
    // The price is tested first and paid only once every check passed.
    const ePacketResult eResult = CheckJoinPrice(request, *target.m_pTemplate);
    if (!IsPacketSuccess(eResult)) return eResult;
    // An episode that is no dungeon has no weekday, entry limit or act order to test. Apply still
    // starts the run and takes the price for it, but counts no entry.
    if (!target.m_pInfo) return ePacketResult::SUCCESS;
    // Without this test a missing manager would look like a player who has never entered, since
    // both leave the record null.
    if (!Dungeons(request.m_User)) return ePacketResult::UNKNOWN_STAGE;
    const ePacketResult eEntry = CheckEntry(target);
    if (!IsPacketSuccess(eEntry)) return eEntry;
    // The next act to clear, or one already cleared.
    return target.m_nAct <= LimitClearAct(target) + 1 ? ePacketResult::SUCCESS : ePacketResult::NOT_CLEAR_STAGE;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stDungeonTarget& target = plan.m_Target;
    EditSections(changes, {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::WRAITH_UPDATE, Body::WRAITH_TOWER_UPDATE,
                           Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE});
    if (target.m_pInfo) {
      // The entry is spent at the start, not at the clear, and a failure does not give it back. On
      // a first entry EditRecord makes the record and the count goes from 0 to 1.
      if (DailyDungeonInstanceData* pRecord = EditRecord(changes, target))
        pRecord->JOIN_COUNT(pRecord->JOIN_COUNT() + 1);
    }
    // Replaces any run still remembered. If act 2 was started and act 3 is started after it, act 2
    // can no longer be completed.
    if (auto* pDungeons = Dungeons(request.m_User)) pDungeons->StartRun(target.m_nEpisode, target.m_nAct);
    PayJoinPrice(changes, *target.m_pTemplate,
                 GetPacketMessageTypeName(request.m_eType) + " " + std::to_string(target.m_nEpisode));
  }
};

// ---- DAILY_STAGE_END ----
// The act's last sub-stage pays the act once per run started: the run's act is remembered at its
// start and forgotten here, so a repeated or unstarted clear is refused.
struct stDailyStageEnd {
  struct stPlan {
    stDungeonTarget m_Target;
    int32_t m_nSubStage = 0;
    bool m_bComplete = false;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTarget(request);
    const stDungeonTarget& target = plan.m_Target;
    // A record is required as well as a stage, because Apply reads its highest act.
    if (!target.m_pTemplate || !target.m_pRecord) return ePacketResult::UNKNOWN_STAGE;
    // As a start: an act beyond the next one to clear was never open.
    if (target.m_nAct > LimitClearAct(target) + 1) return ePacketResult::NOT_CLEAR_STAGE;
    plan.m_nSubStage = request.m_Data.GetInteger(Body::INT_DATA_3);
    // Only the last sub-stage completes the act: with a maximum of 10, a request for 9 merely
    // reports progress.
    plan.m_bComplete = plan.m_nSubStage == target.m_pTemplate->STAGE_LEVEL_MAX();
    // The manager cannot be null here, since m_pRecord could only have come from it. Earlier
    // sub-stages are accepted without a remembered run, as they complete nothing.
    if (plan.m_bComplete && !Dungeons(request.m_User)->IsRunning(target.m_nEpisode, target.m_nAct))
      return ePacketResult::NOT_CLEAR_STAGE;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stDungeonTarget& target = plan.m_Target;
    const StageTemplateData& stageTemplate = *target.m_pTemplate;
    EditSections(changes,
                 {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::INFO_UPDATE, Body::TOMB_UPDATE,
                  Body::SECRET_SHOP_UPDATE, Body::PET_INCUBATOR_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE});
    json::NodePtr dicAnswer = json::Node::MakeObject();
    bool bFirst = false;
    if (plan.m_bComplete) {
      // Forgetting the run makes a second request for the same clear fail the IsRunning test in
      // Check.
      Dungeons(request.m_User)->EndRun(target.m_nEpisode, target.m_nAct);
      // The comparison must precede the write, as it also decides bFirst. With act 3 as the
      // highest, clearing 4 is a first clear and stores 4; replaying 2 is not, and leaves 3 in
      // place.
      if (target.m_pRecord->LIMIT_CLEAR_ACT() < target.m_nAct) {
        bFirst = true;
        if (DailyDungeonInstanceData* pRecord = EditRecord(changes, target)) pRecord->LIMIT_CLEAR_ACT(target.m_nAct);
      }
      dicAnswer->Set("COMPLETE", json::Node::MakeInt(1));
    }
    // Also runs for sub-stages before the last, with bReward false. COMPLETE is set only for the
    // last one, while CLEAR_STAGE is set for each.
    if (stageTemplate.TEAM_INSTANCE_TYPE() >= kDungeonTeamKind) {
      VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(),
                                            ActReward(changes, target.m_nAct, stageTemplate, bFirst, plan.m_bComplete));
    }
    dicAnswer->Set("CLEAR_STAGE", json::Node::MakeInt(plan.m_nSubStage));
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

// ---- DAILY_STAGE_FAILED ----
struct stDailyStageFailed {
  struct stPlan {
    stDungeonTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTarget(request);
    // Apply dereferences the template and reaches the manager through the record's existence, so
    // both must be present.
    return plan.m_Target.m_pTemplate && plan.m_Target.m_pRecord ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_STAGE;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stDungeonTarget& target = plan.m_Target;
    // The dungeon section is left out because a failure changes no counter; the entry spent at the
    // start stays spent.
    EditSections(changes, {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::TOMB_UPDATE, Body::ITEM_UPDATE});
    // Does nothing unless this very episode and act is the one running, so a failure reported for
    // another act leaves the current run alone.
    Dungeons(request.m_User)->EndRun(target.m_nEpisode, target.m_nAct);
    if (target.m_pTemplate->TEAM_INSTANCE_TYPE() < kDungeonTeamKind) return;
    json::NodePtr dicAnswer = json::Node::MakeObject();
    dicAnswer->Set("DAILY_DUNGEON_FAILED_STAGE", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_3)));
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), dicAnswer);
  }
};

// ---- DAILY_STAGE_MOP_UP ----
// A cleared act's packages without the fight, for one entry and the entry price.
struct stDailyStageMopup {
  struct stPlan {
    stDungeonTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_Target = FindTarget(request);
    const stDungeonTarget& target = plan.m_Target;
    // A dungeon never entered has no cleared act, whatever the act.
    if (!target.m_pRecord) return ePacketResult::NOT_CLEAR_STAGE;
    if (!target.m_pTemplate) return ePacketResult::UNKNOWN_STAGE;
    const ePacketResult eResult = CheckJoinPrice(request, *target.m_pTemplate);
    if (!IsPacketSuccess(eResult)) return eResult;
    if (!target.m_pInfo) return ePacketResult::SUCCESS;
    // The entry is tested before the act, so a player with none left gets STAGE_JOIN_MAX even for
    // an act not yet cleared.
    const ePacketResult eEntry = CheckEntry(target);
    if (!IsPacketSuccess(eEntry)) return eEntry;
    // Unlike a start, the next act is not open: with act 3 cleared, 3 can be mopped up but 4
    // cannot.
    return target.m_nAct <= LimitClearAct(target) ? ePacketResult::SUCCESS : ePacketResult::NOT_CLEAR_STAGE;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stDungeonTarget& target = plan.m_Target;
    const StageTemplateData& stageTemplate = *target.m_pTemplate;
    EditSections(changes, {Body::STAGE_UPDATE, Body::MISSION_UPDATE, Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE});
    // Costs an entry just as a start does, but remembers no run, so one already in progress is
    // left as it was.
    if (target.m_pInfo) {
      if (DailyDungeonInstanceData* pRecord = EditRecord(changes, target))
        pRecord->JOIN_COUNT(pRecord->JOIN_COUNT() + 1);
    }
    PayJoinPrice(changes, stageTemplate,
                 GetPacketMessageTypeName(request.m_eType) +
                     " Dungeon Join Cost: " + (target.m_pInfo ? target.m_pInfo->TITLE : std::string()));
    // Passed as not a first clear, since the act was cleared before, and with the reward due at
    // once, since there are no sub-stages to finish.
    if (stageTemplate.TEAM_INSTANCE_TYPE() >= kDungeonTeamKind) {
      VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(),
                                            ActReward(changes, stageTemplate.ACT_ID(), stageTemplate, false, true));
    }
  }
};

// ---- STAGE_JOIN_INIT ----
// One entry bought back at the flat price, only once today's entries are used up.
struct stStageJoinCountInit {
  struct stPlan {
    stDungeonTarget m_Target;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    // Filled in by hand rather than by FindTarget, because the request is about a dungeon and not
    // an act. m_pTemplate stays null, so Apply must not use it.
    stDungeonTarget& target = plan.m_Target;
    target.m_nEpisode = request.m_Data.GetInteger(Body::INT_DATA_1);
    target.m_pInfo = DailyDungeonInfoManager::Instance()->GetDailyDungeonInfo(target.m_nEpisode);
    // Accepted without further tests; Apply opens its sections for such an episode and returns
    // before charging anything.
    if (!target.m_pInfo) return ePacketResult::SUCCESS;
    const DailyDungeonInstanceManager* pDungeons = Dungeons(request.m_User);
    if (!pDungeons) return ePacketResult::UNKNOWN_STAGE;
    target.m_pRecord = pDungeons->GetInstanceData(target.m_nEpisode);
    const DailyDungeonPublicData& limits = DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC();
    const int32_t nJoinCount = target.m_pRecord ? target.m_pRecord->JOIN_COUNT() : 0;
    const int32_t nInitCount = target.m_pRecord ? target.m_pRecord->INIT_COUNT() : 0;
    // Given a positive maximum, a record must exist and have at least one entry used to get past
    // this line, which keeps the later decrement from going below 0.
    if (nJoinCount < limits.MAX_JOIN_COUNT) return ePacketResult::CONDITION_FAILED;
    // INIT_COUNT counts purchases since the last daily reset, so this caps them per day. With a
    // maximum of 1, the second purchase is refused.
    if (nInitCount >= limits.MAX_INIT_COUNT) return ePacketResult::STAGE_INIT_MAX;
    return Owns(request.m_User, limits.INIT_ITEM_TKEY, limits.INIT_COST_ITEM_COUNT) ? ePacketResult::SUCCESS
                                                                                    : ePacketResult::NOT_ENOUGH_ITEM;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const stDungeonTarget& target = plan.m_Target;
    EditSections(changes, {Body::ITEM_UPDATE, Body::DAILY_DUNGEON_UPDATE, Body::MISSION_UPDATE});
    if (!target.m_pInfo) return;
    const DailyDungeonPublicData& limits = DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC();
    // A price without an item key or with a count of 0 takes nothing, and the entry is still given
    // back.
    if (!limits.INIT_ITEM_TKEY.empty() && limits.INIT_COST_ITEM_COUNT > 0) {
      ServerGrants(changes)._DecreaseItemCount(limits.INIT_ITEM_TKEY, limits.INIT_COST_ITEM_COUNT,
                                               GetPacketMessageTypeName(request.m_eType) + " StageJoinCountInit");
    }
    if (DailyDungeonInstanceData* pRecord = EditRecord(changes, target)) {
      // Buying back lowers the used entries instead of raising the limit. With a maximum of 2 and
      // both used, the counts go from 2 used and 0 bought to 1 used and 1 bought, and CheckEntry
      // passes once more.
      pRecord->INIT_COUNT(pRecord->INIT_COUNT() + 1);
      pRecord->JOIN_COUNT(pRecord->JOIN_COUNT() - 1);
    }
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetDailyDungeonPacketHandlers() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::STAGE_JOIN_INIT, MakePacketHandler<stStageJoinCountInit>()},
      {ePacketMessageType::DAILY_STAGE_START, MakePacketHandler<stDailyStageStart>()},
      {ePacketMessageType::DAILY_STAGE_END, MakePacketHandler<stDailyStageEnd>()},
      {ePacketMessageType::DAILY_STAGE_FAILED, MakePacketHandler<stDailyStageFailed>()},
      {ePacketMessageType::DAILY_STAGE_MOP_UP, MakePacketHandler<stDailyStageMopup>()},
  };
  return s_listEntry;
}
