#include "growth/TeamPacketHandlers.h"

#include <string>

#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "growth/GrowthRewardFormula.h"
#include "growth/TeamInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"

namespace {

// Whether an edited team names a kind of team and at least one member. A team without a kind
// would read as the first campaign team and one without members would empty it, for good: the
// campaign then fights with nobody.
bool IsSentTeamUsable(const json::NodePtr& team) {
  const json::Node* pType = team->Find("TYPE");
  if (!pType || !pType->IsInt()) return false;
  TeamInstanceData sent;
  (void)sent.Parse(team);
  return IsTeamInstanceTypeValue(static_cast<int32_t>(sent.TEAM_INSTANCE_TYPE())) && sent.CHARACTER_COUNT() > 0;
}

// TEAM_UPDATE: every edited team of TO_DICTIONARY_1 lands on the server's team of its kind. The
// ids are stored as sent; whoever uses a team skips a member it has no character record for.
struct stTeamUpdate {
  struct stPlan {
    json::NodePtr m_dicTeam;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    if (!request.m_User.GetManager<TeamInstanceManager>()) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_dicTeam = request.m_Data.GetDictionary(ePacketBodyType::TO_DICTIONARY_1);
    if (!plan.m_dicTeam) return ePacketResult::SUCCESS;
    for (const auto& [strID, team] : plan.m_dicTeam->Members()) {
      if (team && team->IsObject() && !IsSentTeamUsable(team)) return ePacketResult::CONDITION_FAILED;
    }
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pTeams = changes.Edit<TeamInstanceManager>(ePacketBodyType::TEAM_UPDATE);
    if (!pTeams || !plan.m_dicTeam) return;
    // In the body's order: two entries of one kind both land on its team, the later winning.
    for (const auto& [strID, team] : plan.m_dicTeam->Members()) {
      if (team && team->IsObject()) pTeams->ReplaceTeamDictionary(team);
    }
  }
};

// TEAM_CAMPAIGN_SELECT: the campaign fights with a stored team that has members.
struct stTeamCampaignSelect {
  struct stPlan {
    int32_t m_nTeamType = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pTeams = request.m_User.GetManager<TeamInstanceManager>();
    bool bChoice = false;
    for (BaseInstanceManager* pManager : request.m_User.GetManagerData()) {
      bChoice = bChoice || dynamic_cast<ICampaignTeamChoice*>(pManager) != nullptr;
    }
    if (!pTeams || !bChoice) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_nTeamType = request.m_Data.GetInteger(ePacketBodyType::INT_DATA_1);
    const TeamInstanceData* pTeam = pTeams->GetInstanceData(static_cast<eTeamInstanceType>(plan.m_nTeamType));
    if (!pTeam || pTeam->CHARACTER_COUNT() == 0) return ePacketResult::UNKNOWN_TEAM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pChoice = dynamic_cast<ICampaignTeamChoice*>(changes.Edit(ePacketBodyType::STAGE_UPDATE));
    if (pChoice) pChoice->SetCampaignTeamInstanceType(plan.m_nTeamType);
  }
};

// PRESET_NAME_CHANGE: names one of the ten presets; a name equal to the stored one changes
// nothing, and the answer then carries no manager record.
struct stPresetNameChange {
  struct stPlan {
    eItemStorageType m_ePreset = eItemStorageType::EQUIP_1;
    std::string m_strName;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    if (!request.m_User.GetManager<ItemInstanceManager>()) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_ePreset = static_cast<eItemStorageType>(request.m_Data.GetInteger(ePacketBodyType::INT_DATA_1));
    // Names live under the preset's value name; anything else would be stored where no screen
    // ever reads it.
    if (!IsEquipPreset(plan.m_ePreset)) return ePacketResult::CONDITION_FAILED;
    plan.m_strName = request.m_Data.GetString(ePacketBodyType::STRING_DATA_1);
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    if (pItems) pItems->SetStorageTypeName(plan.m_ePreset, plan.m_strName);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetTeamPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::TEAM_UPDATE, MakePacketHandler<stTeamUpdate>()},
      {ePacketMessageType::TEAM_CAMPAIGN_SELECT, MakePacketHandler<stTeamCampaignSelect>()},
      {ePacketMessageType::PRESET_NAME_CHANGE, MakePacketHandler<stPresetNameChange>()},
  };
  return s_listEntry;
}
