#include "social/ArenaPacketHandlers.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "data/ItemInstanceManager.h"
#include "data/RewardPackageManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "social/ArenaInstanceData.h"
#include "social/ArenaTemplateManager.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;

constexpr const char* kTargetKey = "TARGET_UNIQUE_ID";

struct stArenaTicket {
  std::string m_strKey;
  double m_dCount = 0;
};

// The ticket a fight costs; false without the arena stage or when its row names no cost.
bool _ArenaTicket(stArenaTicket& ticket) {
  const IArenaStageCost* pStage = ArenaStageCost::Get();
  if (!pStage || !pStage->GetArenaTicket(ticket.m_strKey, ticket.m_dCount)) return false;
  return !ticket.m_strKey.empty() && std::isfinite(ticket.m_dCount) && ticket.m_dCount > 0;
}

bool _IsTicketShort(const BaseDataBase& user) {
  stArenaTicket ticket;
  if (!_ArenaTicket(ticket)) return false;
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return !pItems || pItems->GetItemCount(ticket.m_strKey) < ticket.m_dCount;
}

// _ArenaStart / _ArenaStartBackEnd and _ArenaRevengeStart / _ArenaRevengeStartBackEnd:
// LONG_DATA_1 = the opponent, for a revenge LONG_DATA_2 = the history row avenged. The ticket is
// tested before the frame and paid when the fight was accepted; tickets spent meanwhile refuse
// the fight with NOT_ENOUGH_ITEM and pay nothing.
template <bool kRevenge>
struct stArenaStart {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    if (_IsTicketShort(request.m_User)) return ePacketResult::NOT_ENOUGH_ITEM;
    body->Set(kTargetKey, json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_1)));
    if constexpr (kRevenge) body->Set("HISTORY_ID", json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_2)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    bool m_bTicketShort = false;
  };
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    plan.m_bTicketShort = _IsTicketShort(answer.m_Request.m_User);
    return ePacketResult::SUCCESS;
  }
  // The community server's acceptance is not undone when the ticket is gone: the fight is simply
  // not shown to the client.
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    if (plan.m_bTicketShort) {
      VirtualServerBodyMaker::SetResult(changes.EXTRA(), ePacketResult::NOT_ENOUGH_ITEM);
      return;
    }
    (void)changes.Edit(Body::MISSION_UPDATE);
    (void)changes.Edit(Body::ITEM_UPDATE);
    stArenaTicket ticket;
    // The grants count the use and the ticket's group only for a spend that took the ticket.
    if (_ArenaTicket(ticket))
      (void)ServerGrants(changes)._DecreaseItemCount(ticket.m_strKey, ticket.m_dCount,
                                                     kRevenge ? "ARENA_REVENGE_START" : "ARENA_START");
    const json::NodePtr dicEnemy = VornaGlobal::GetObject(answer.m_Body, "ENEMY_INFO");
    if (dicEnemy && dicEnemy->Size() > 0)
      changes.EXTRA()->Set(GetPacketBodyTypeName(Body::DICTIONARY_DATA_1), dicEnemy);
    VirtualServerBodyMaker::SetResult(changes.EXTRA(), ePacketResult::SUCCESS);
  }
};

// _ArenaEnd / _ArenaEndBackEnd: LONG_DATA_1 = the opponent, INT_DATA_1 = the outcome, INT_DATA_2 =
// 1 for a revenge. The answer's result row picks the join reward, drawn once and granted here.
struct stArenaEnd {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set(kTargetKey, json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_1)));
    body->Set("RESULT", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_1)));
    body->Set("REVENGE", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_2)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    // Null when the result has no join reward or its package is missing.
    ItemPackageTemplate* m_pPackage = nullptr;
    int32_t m_nDrawCount = 0;
  };
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    const json::NodePtr dicResult = VornaGlobal::GetObject(answer.m_Body, "ARENA_RESULT");
    if (!dicResult) return ePacketResult::SUCCESS;
    const stArenaReward reward =
        ArenaTemplateManager::Instance()->GetRewardResultData(VornaGlobal::GetInteger(dicResult, "RESULT_DATA"));
    if (!reward.REWARD_PACKAGE.empty())
      plan.m_pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(reward.REWARD_PACKAGE);
    plan.m_nDrawCount = reward.REWARD_PACKAGE_COUNT;
    return ePacketResult::SUCCESS;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)changes.Edit(Body::ITEM_UPDATE);
    (void)changes.Edit(Body::MISSION_UPDATE);
    if (!plan.m_pPackage) return;
    const json::NodePtr listReward = json::Node::MakeArray();
    ServerGrants grants(changes);
    for (const stItemPackageInstance& drawn : plan.m_pPackage->GetPackageInstance(
             plan.m_nDrawCount, answer.m_Request.m_User.GetAccountLevel(), nullptr, 1)) {
      if (!grants._IncreaseItemCount(drawn.DATA_KEY(), drawn.COUNT(), "ARENA_END")) continue;
      listReward->Add(
          ServerGrants::_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, drawn.DATA_KEY(), drawn.COUNT()));
    }
    if (listReward->Size() > 0) changes.EXTRA()->Set(GetPacketBodyTypeName(Body::ARRAY_DATA_1), listReward);
  }
};

// _ArenaSetTeam / _ArenaSetTeamBackEnd: the saved team as other players will fight it. A team
// made here from the campaign team reaches the client in an echo before the frame goes out.
struct stArenaSetTeam {
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)request;
    (void)plan;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes,
                    stCommunityStep& step) {
    (void)plan;
    constexpr eTeamInstanceType kArenaTeam = eTeamInstanceType::E_TEAM_INSTANCE_TYPE_ARENA_1;
    auto* pTeams = request.m_User.GetManager<TeamInstanceManager>();
    if (!pTeams) return;
    // Only a team about to be made is this request's change.
    if (!pTeams->GetInstanceData(kArenaTeam)) pTeams = changes.Edit<TeamInstanceManager>(Body::TEAM_UPDATE);
    stArenaTeamSnapshot snapshot = TakeArenaTeamSnapshot(request.m_User, kArenaTeam, pTeams);
    if (snapshot.PET_DATA) step.m_Body->Set("ARENA_PET", snapshot.PET_DATA->ToDictionary());
    json::NodePtr arrCharacter = json::Node::MakeArray();
    for (const auto& pCharacter : snapshot.LIST_CHARACTER) arrCharacter->Add(pCharacter->ToDictionary());
    step.m_Body->Set("ARENA_CHARACTER", arrCharacter);
    step.m_Body->Set("ACCOUNT_DATA", snapshot.ACCOUNT_DATA.ToDictionary());
    step.m_bEchoChanges = snapshot.MADE_TEAM;
  }
};

// _ArenaRanking: INT_DATA_1 = the league, INT_DATA_2 = the season.
struct stArenaRanking {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set("LEAGUE_TYPE", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_1)));
    body->Set("SEASON", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_2)));
    return ePacketResult::SUCCESS;
  }
};

// _ArenaGetInfo: LONG_DATA_1 = the player asked about.
struct stArenaGetInfo {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set(kTargetKey, json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_1)));
    return ePacketResult::SUCCESS;
  }
};

// _ArenaGetEnemys, _ArenaHistory and _ArenaLeagueState: an empty body.
struct stArenaEmptyBody {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    (void)request;
    (void)body;
    return ePacketResult::SUCCESS;
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetArenaPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {Msg::ARENA_START, MakeCommunityPacketHandler<stArenaStart<false>>()},
      {Msg::ARENA_END, MakeCommunityPacketHandler<stArenaEnd>()},
      {Msg::ARENA_RANKING, MakeCommunityPacketHandler<stArenaRanking>()},
      {Msg::ARENA_GET_ENEMYS, MakeCommunityPacketHandler<stArenaEmptyBody>()},
      {Msg::ARENA_SET_TEAM, MakeCommunityPacketHandler<stArenaSetTeam>()},
      {Msg::ARENA_HISTORY, MakeCommunityPacketHandler<stArenaEmptyBody>()},
      {Msg::ARENA_GET_INFO, MakeCommunityPacketHandler<stArenaGetInfo>()},
      {Msg::ARENA_LEAGUE_STATE, MakeCommunityPacketHandler<stArenaEmptyBody>()},
      {Msg::ARENA_REVENGE_START, MakeCommunityPacketHandler<stArenaStart<true>>()},
  };
  return s_listEntry;
}
