/*
 * Connects the local server's grant interfaces to the mission managers. Progress calls funnel
 * through Count, CountGroup or CountRank, or do the same steps inline: they first ask whether any
 * mission matches, then mark the mission section as edited and apply the count, and finally tell
 * the listener. The portrait pass runs the other way, paying out steps whose conditions already
 * hold through grants that may themselves count progress. Mail and drop events are translated
 * between the server's structs and the managers' records, and the pending gold bypasses the change
 * marking.
 */
#include "missions/MissionsGrantLinks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "missions/GameEventManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/MissionProgressReport.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"

namespace {

// The switch has no default, so a compiler can warn when an enumerator is added without a case. A
// value with no case comes out as its decimal number, which keeps it distinguishable in the drop
// event.
std::string EventTargetName(eGameEventTarget eTarget) {
  switch (eTarget) {
    case eGameEventTarget::NONE:
      return "NONE";
    case eGameEventTarget::MONSTER:
      return "MONSTER";
    case eGameEventTarget::DIALOG:
      return "DIALOG";
  }
  return std::to_string(static_cast<int32_t>(eTarget));
}

// Returns views of string literals, which stay valid for the whole run. The text is used in the
// grant's reason, so an unexpected value can fall back to "NONE" without changing what is paid.
std::string_view StepKindName(eMissionTemplateSpecialType eKind) {
  switch (eKind) {
    case eMissionTemplateSpecialType::NONE:
      return "NONE";
    case eMissionTemplateSpecialType::NORMAL:
      return "NORMAL";
    case eMissionTemplateSpecialType::SPECIAL:
      return "SPECIAL";
  }
  return "NONE";
}

}  // namespace

// Visits each portrait once and climbs it by at most one step per call. A value that already
// satisfies three steps in a row thus needs three passes to collect all three rewards.
void MissionPortraitPass::PayCompletedPortraits(BaseDataBase& store) {
  PacketChangeSet changes(store);
  auto* pMissions = changes.Edit<MissionInstanceManager>(ePacketBodyType::MISSION_UPDATE);
  if (!pMissions) return;
  // Grants work on the same change set as the mission edit, so the paid items and the raised
  // levels belong to one set of changes.
  ServerGrants grants(changes);
  // The ids first: a grant counts mission progress, which may touch the set being walked.
  std::vector<int64_t> listID;
  for (const auto& [lUniqueID, pMission] : pMissions->DIC_PORTRAIT()) listID.push_back(lUniqueID);
  for (const int64_t lUniqueID : listID) {
    // Looked up again by id instead of keeping pointers from the first walk, since an earlier
    // grant in this loop may have changed the set. A finished portrait is skipped before its
    // condition is read, as it has no current step left.
    MissionInstanceData* pMission = pMissions->GetPortrait(lUniqueID);
    if (!pMission || pMission->IsMax()) continue;
    if (!MissionInstanceManager::MissionCompleteCheck(pMission->GetCurrentCondition(), pMission->MISSION_VALUE(),
                                                      store)) {
      continue;
    }
    // A copy, taken at the levels the portrait has before it climbs. The reward and the reason
    // text therefore belong to the step just completed, not to the next one.
    stMissionTemplateData step;
    const eMissionTemplateSpecialType eKind = pMission->MISSION_TEMPLATE()->GetMissionTemplateData(
        pMission->MISSION_LEVEL(), pMission->MISSION_SPECIAL_LEVEL(), step);
    // Builds a text such as "Mission[NORMAL] name - description" to go with the item grant.
    std::string strReason = "Mission[";
    strReason.append(StepKindName(eKind)).append("] ").append(step.NAME).append(" - ").append(step.DESC);
    grants._IncreaseItemCount(step.REWARD_ITEM_TKEY, step.REWARD_ITEM_COUNT, strReason);
    // The climb comes after the grant, so mission progress counted during the payout still finds
    // this portrait on the step being paid.
    pMission->IncreaseMissionLevel();
  }
}

// Answers with the new mail in the form that ToDictionary writes. Null covers two cases: there is
// no mailbox, or the mailbox returned no record.
json::NodePtr PostBoxMailbox::AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) {
  auto* pPostBox = changes.Edit<PostBoxInstanceManager>(ePacketBodyType::POSTBOX_UPDATE);
  if (!pPostBox) return nullptr;
  const PostBoxInstanceData* pMail =
      pPostBox->AddInstanceData(mail.TITLE, mail.DESC, static_cast<int32_t>(mail.REWARD_TYPE), mail.REWARD_TKEY,
                                mail.REWARD_COUNT, mail.DELETE_TICKS);
  return pMail ? pMail->ToDictionary() : nullptr;
}

// On false dropEvent is left as the caller passed it, so its contents mean something only after
// true.
bool GameEventDropEvent::GetCurrentDropEvent(stDropEvent& dropEvent) const {
  const GameEventData* pEvent = GameEventManager::Instance()->GetCurrentDateGameEventData();
  if (!pEvent) return false;
  // Filled by position. The first three values are all text, so swapping two of them, or two such
  // fields in stDropEvent, would still compile and mix up the reward key, target name and string
  // table key.
  dropEvent = {pEvent->REWARD_TKEY(),
               EventTargetName(pEvent->EVENT_TARGET()),
               pEvent->STRING_TABLE_KEY(),
               pEvent->REWARD_COUNT(),
               static_cast<ePostRewardType>(pEvent->REWARD_TYPE()),
               pEvent->DATE().START_TIME};
  return true;
}

bool MissionTableCondition::HasMissionCondition(const std::string& strKey) const {
  // An empty key is answered without touching the table, so "no condition set" and "unknown
  // condition" both give false.
  return !strKey.empty() && MissionTemplateManager::Instance()->GetMissionConditionData(strKey) != nullptr;
}

bool MissionTableCondition::IsMissionConditionComplete(const BaseDataBase& user, const std::string& strKey) const {
  // Gates pass no counted value: a counted kind holds only with a COUNT of 0 or less.
  return IsMissionConditionKeyComplete(strKey, 0, user);
}

namespace {

using Condition = eMissionConditionType;

// Only a request that moves a mission puts the mission section in its answer: the manager is
// edited once a mission matches, before any is counted, so the counted records go out with it.
template <class TApply>
void CountIfMatched(PacketChangeSet& changes, const TApply& fnApply) {
  // Fetched without Edit, because asking for the manager must not by itself put the mission
  // section in the answer.
  auto* pMissions = changes.USER().GetManager<MissionInstanceManager>();
  // The first pass is a dry run: with bApply false the callback reports whether a mission matches.
  // A kill of a monster no mission wants ends here, and the answer carries no mission section.
  if (!pMissions || !fnApply(*pMissions, false)) return;
  changes.Edit(ePacketBodyType::MISSION_UPDATE);
  // Repeats the same call with the same arguments, now applying it. Both passes must use the same
  // matching rule, or a section could be marked with nothing counted.
  fnApply(*pMissions, true);
}

// Every applied event is announced, matched or not: the guild raid and the breeze missions are
// counted by the community server, not by this store.
void Announce(Condition eType, int32_t nRank, const std::string& strKey, double dCount) {
  // Having no listener is normal and skips the announcement; the store's own missions have already
  // been counted by then.
  if (IMissionProgressListener* pListener = MissionProgressListener::Get()) {
    pListener->OnMissionProgress(static_cast<int32_t>(eType), stMissionCallbackData{nRank, dCount, strKey});
  }
}

// The lambda captures by reference, which is sound because CountIfMatched calls it before
// returning and does not store it. Kinds without a rank announce 0 in its place.
void Count(PacketChangeSet& changes, Condition eType, const std::string& strKey, double dCount) {
  CountIfMatched(changes, [&](MissionInstanceManager& missions, bool bApply) {
    return missions.ApplyCondition(eType, strKey, dCount, bApply);
  });
  Announce(eType, 0, strKey, dCount);
}
// The group name travels in the listener's key field, so the listener must use the condition kind
// to tell a group from an item or monster key.
void CountGroup(PacketChangeSet& changes, Condition eType, const std::string& strGroup, double dCount) {
  CountIfMatched(changes, [&](MissionInstanceManager& missions, bool bApply) {
    return missions.ApplyGroupCondition(eType, strGroup, dCount, bApply);
  });
  Announce(eType, 0, strGroup, dCount);
}
void CountRank(PacketChangeSet& changes, Condition eType, int32_t nRank, double dCount) {
  CountIfMatched(changes, [&](MissionInstanceManager& missions, bool bApply) {
    return missions.ApplyRankCondition(eType, nRank, dCount, bApply);
  });
  Announce(eType, nRank, "", dCount);
}

}  // namespace

// Counts the item's own key only. Missions on the item's group move through ApplyItemGroupGet, a
// separate call the caller has to make as well; the use counters are split the same way.
void MissionProgressCounter::ApplyItemGet(PacketChangeSet& changes, const std::string& strItemKey, double dCount) {
  Count(changes, Condition::ITEM_GET, strItemKey, dCount);
}
void MissionProgressCounter::ApplyItemGroupGet(PacketChangeSet& changes, const std::string& strGroup, double dCount) {
  CountGroup(changes, Condition::ITEM_GROUP_GET, strGroup, dCount);
}
void MissionProgressCounter::ApplyItemUse(PacketChangeSet& changes, const std::string& strItemKey, double dCount) {
  Count(changes, Condition::ITEM_USE, strItemKey, dCount);
}
void MissionProgressCounter::ApplyItemGroupUse(PacketChangeSet& changes, const std::string& strGroup, double dCount) {
  CountGroup(changes, Condition::ITEM_GROUP_USE, strGroup, dCount);
}
void MissionProgressCounter::ApplyTombGet(PacketChangeSet& changes, int32_t nRankGroup, double dCount) {
  CountRank(changes, Condition::TOMB_GET, nRankGroup, dCount);
}
// Totals have no target, so the key is empty here and in the other counters that take only an
// amount.
void MissionProgressCounter::ApplyTombGetTotal(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::TOMB_GET_TOTAL, "", dCount);
}
void MissionProgressCounter::ApplyEquip(PacketChangeSet& changes, const std::string& strItemKey, double dCount) {
  Count(changes, Condition::ITEM_EQUIP, strItemKey, dCount);
}
void MissionProgressCounter::ApplyCharacterLevelUp(PacketChangeSet& changes, double dLevels) {
  Count(changes, Condition::CHARACTER_LEVELUP_SUM, "", dLevels);
}
void MissionProgressCounter::ApplySkillUse(PacketChangeSet& changes, const std::string& strSkillKey, double dCount) {
  Count(changes, Condition::SKILL_USE, strSkillKey, dCount);
}
// One kill can matter to three kinds of mission: this monster, its group, and all monsters. Each
// has its own method, and none of them calls the others.
void MissionProgressCounter::ApplyMonsterKill(PacketChangeSet& changes, const std::string& strMonsterKey,
                                              double dCount) {
  Count(changes, Condition::MONSTER_KILL, strMonsterKey, dCount);
}
void MissionProgressCounter::ApplyMonsterGroupKill(PacketChangeSet& changes, const std::string& strGroup,
                                                   double dCount) {
  CountGroup(changes, Condition::MONSTER_GROUP_KILL, strGroup, dCount);
}
void MissionProgressCounter::ApplyMonsterTotalKill(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::MONSTER_KILL_TOTAL, "", dCount);
}
void MissionProgressCounter::ApplyPlayOnTimeTotal(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::PLAY_ON_TIME, "", dCount);
}
// Reported under REBIRTH_COUNT_RESET; the per-type counters are moved by ApplyRebirthTypeCount.
void MissionProgressCounter::ApplyRebirthCount(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::REBIRTH_COUNT_RESET, "", dCount);
}
void MissionProgressCounter::ApplyRebirthTypeCount(PacketChangeSet& changes, int32_t nRebirthType, double dCount) {
  // Normal, double and triple rebirths each have their own counter; other types have none.
  if (nRebirthType < 0 || nRebirthType > 2) return;
  // Type 0 gives 2002, 1 gives 2003 and 2 gives 2004. The range check above has to come first: -1
  // would land on 2001, the reset counter, and 3 on 2005, which is no condition kind.
  const auto eType = static_cast<Condition>(static_cast<int32_t>(Condition::REBIRTH_COUNT_NORMAL) + nRebirthType);
  Count(changes, eType, "", dCount);
}
// Does not go through Count because matching needs the set kind as well as the target key. The
// listener receives the set kind in the rank field.
void MissionProgressCounter::ApplyMissionComplete(PacketChangeSet& changes, int32_t nSetKind,
                                                  const std::string& strTargetKey, double dCount) {
  CountIfMatched(changes, [&](MissionInstanceManager& missions, bool bApply) {
    return missions.ApplyMissionCompleteCondition(static_cast<eMissionInfoType>(nSetKind), strTargetKey, dCount,
                                                  bApply);
  });
  Announce(Condition::MISSION_COMPLETE, nSetKind, strTargetKey, dCount);
}
// Episode, act and stage are used to match the store's missions; the listener gets just the kind
// and the amount.
void MissionProgressCounter::ApplyBattleSoulClear(PacketChangeSet& changes, int32_t nEpisode, int32_t nAct,
                                                  int32_t nStage, double dCount) {
  CountIfMatched(changes, [&](MissionInstanceManager& missions, bool bApply) {
    return missions.ApplyStageCondition(Condition::BATTLE_SOUL_CLEAR_COUNT, nEpisode, nAct, nStage, dCount, bApply);
  });
  Announce(Condition::BATTLE_SOUL_CLEAR_COUNT, 0, "", dCount);
}
void MissionProgressCounter::ApplyTombPillageRank(PacketChangeSet& changes, int32_t nRank, double dCount) {
  CountRank(changes, Condition::TOMB_PILLAGE_RANK, nRank, dCount);
}
void MissionProgressCounter::ApplyTombPillageRankTotal(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::TOMB_PILLAGE_RANK_TOTAL, "", dCount);
}
void MissionProgressCounter::ApplyTombStart(PacketChangeSet& changes, double dCount) {
  Count(changes, Condition::TOMB_START, "", dCount);
}
void MissionProgressCounter::ApplyRefineStart(PacketChangeSet& changes, const std::string& strItemKey, double dCount) {
  Count(changes, Condition::REFINERY_START, strItemKey, dCount);
}
void MissionProgressCounter::AddGoldMission(PacketChangeSet& changes, double dGold) {
  // The pending gold is no record: the manager is read without putting its section in the answer.
  if (auto* pMissions = changes.USER().GetManager<MissionInstanceManager>()) pMissions->AddGoldMission(dGold);
}
// Gives 0 when the user has no mission manager, and like AddGoldMission does not mark the mission
// section as edited.
double MissionProgressCounter::GetGoldAndInit(PacketChangeSet& changes) {
  auto* pMissions = changes.USER().GetManager<MissionInstanceManager>();
  return pMissions ? pMissions->GetGoldAndInit() : 0;
}
