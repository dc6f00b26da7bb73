/*
 * Answers the missions' questions about the player from the managers hung on a UserData. One class
 * reads stage and altar progress of whichever user it is handed; the other always starts from the
 * own player in UserManager and flattens guild raids and competitions into plain view structs.
 * Each lookup walks a chain of pointers in which a null at one step makes the next one null, so a
 * single test at the end covers the whole chain. RegisterGameMissionRecords must run before either
 * registry can serve these answers.
 */
#include "app/game/GameMissionRecords.h"

#include <memory>
#include <utility>
#include <vector>

#include "buildings/AltarInstanceData.h"
#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "missions/MissionTemplateManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"

// On false nClearCount is left as the caller had it, so the result must be tested before the count
// is read. A stage with no record gives false, not a count of 0.
bool GameMissionRecords::GetStageClearCount(const UserData& user, int32_t nEpisode, int32_t nAct,
                                            int32_t& nClearCount) const {
  const auto* pStages = user.GetManager<StageInstanceManager>();
  const StageInstanceData* pStage = pStages ? pStages->GetStageInstanceData(nEpisode, nAct) : nullptr;
  if (!pStage) return false;
  nClearCount = pStage->CLEAR_COUNT();
  return true;
}

bool GameMissionRecords::GetAltarLevels(const UserData& user, const std::string& strAltarKey, int32_t& nStorageLevel,
                                        int32_t& nMakeLevel) const {
  // The template table is asked first, so a key it does not know gives false before the user's
  // records are touched. Both levels are written together or not at all.
  if (!AltarTemplateManager::Instance()->GetTemplateData(strAltarKey)) return false;
  const auto* pAltars = user.GetManager<AltarInstanceManager>();
  const AltarInstanceData* pAltar = pAltars ? pAltars->GetInstanceData(strAltarKey) : nullptr;
  if (!pAltar) return false;
  nStorageLevel = pAltar->STORAGE_LEVEL();
  nMakeLevel = pAltar->MAKE_LEVEL();
  return true;
}

bool GameMissionReportRecords::GetOwnGuildMission(stGuildMissionView& view) const {
  // Cleared up front so a false return leaves an empty view and no raids from an earlier call.
  view = {};
  UserManager* pUsers = UserManager::Instance();
  const UserData* pSelf = pUsers->GetSelf();
  const auto* pModel = pSelf ? pSelf->GetManager<GuildInstanceManager>() : nullptr;
  const GuildMemberInstanceData* pMember = pModel ? pModel->GetMemberData(pUsers->SELF_USER_ID()) : nullptr;
  // pModel is dereferenced only when pMember is set, and pMember can only be set if pModel was.
  const GuildInstanceData* pGuild = pMember ? pModel->GetGuildData(pMember->GUILD_ID()) : nullptr;
  if (!pGuild) return false;
  view.m_nMemberStatus = static_cast<int32_t>(pMember->MEMBER_STATUS());
  const MissionTemplateManager* pMissions = MissionTemplateManager::Instance();
  for (const auto& [lRaidID, pRaid] : pGuild->DIC_GUILD_RAID()) {
    stGuildRaidMissionView raid;
    raid.m_nRaidStatus = static_cast<int32_t>(pRaid->RAID_STATUS());
    raid.m_dMissionValue = pRaid->MISSION_VALUE();
    // The raid's mission is the first step of its template.
    const MissionTemplateData* pTemplate = pMissions->GetMissionTemplateData(pRaid->MISSION_DATA());
    const stMissionTemplateData* pStep = pTemplate ? pTemplate->FindMissionTemplateData(1, 1) : nullptr;
    const MissionConditionData* pCondition =
        pStep ? pMissions->GetMissionConditionData(pStep->MISSION_CONDITION_KEY) : nullptr;
    // A raid without a resolvable condition is still listed, with its status and value; this flag
    // tells the reader whether type, count and target were filled in.
    raid.m_bHasCondition = pCondition != nullptr;
    if (pCondition) {
      raid.m_nConditionType = static_cast<int32_t>(pCondition->CONDITION_TYPE());
      raid.m_dRequireCount = pCondition->COUNT();
      raid.m_strTargetKey = pCondition->TID();
    }
    // The view is built afresh on each pass, so moving it out is harmless.
    view.m_listRaid.push_back(std::move(raid));
  }
  return true;
}

bool GameMissionReportRecords::GetOwnBreezeMissions(std::vector<stBreezeMissionView>& listView) const {
  listView.clear();
  UserManager* pUsers = UserManager::Instance();
  const UserData* pSelf = pUsers->GetSelf();
  auto* pBreeze = pSelf ? pSelf->GetManager<BreezeMissionInstanceManager>() : nullptr;
  if (!pBreeze) return false;
  for (BreezeMissionInstanceData* pRecord : pBreeze->GetTargetUserInstanceData(pUsers->SELF_USER_ID())) {
    stBreezeMissionView view;
    view.m_nRecordState = static_cast<int32_t>(pRecord->STATE());
    const BreezeMissionCalcInfo* pInfo = pBreeze->GetBreezeMissionCalcInfo(pRecord->BREEZE_MISSION_TEMPLATE_KEY());
    view.m_bHasCalcInfo = pInfo != nullptr;
    // The 0 is only a filler when there is no calc info; m_bHasCalcInfo tells it apart from a real
    // state.
    view.m_nMissionState = pInfo ? static_cast<int32_t>(pInfo->STATE()) : 0;
    const BreezeMissionTemplateData* pTemplate = pRecord->BREEZE_MISSION_TEMPLATE_DATA();
    const MissionConditionData* pCondition = pTemplate ? pTemplate->CONDITION_DATA() : nullptr;
    // A competition whose template or condition is unknown is never reported on.
    if (!pCondition) continue;
    view.m_nConditionType = static_cast<int32_t>(pCondition->CONDITION_TYPE());
    view.m_strTargetKey = pCondition->TID();
    listView.push_back(std::move(view));
  }
  // False covers both no manager and nothing left after the skips: with three records that all
  // lack a condition, the list is empty and the answer is false.
  return !listView.empty();
}

void RegisterGameMissionRecords() {
  MissionLiveRecords::Register(std::make_unique<GameMissionRecords>());
  MissionReportRecords::Register(std::make_unique<GameMissionReportRecords>());
}
