#include "guild/GuildPacketHandlers.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildTemplateManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "stage/StageManager.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;

// ---- Reading ----

double _HeldCount(const stPacketRequest& request, const std::string& strKey) {
  const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

// A cost of count of key: none when either is missing.
bool _IsCost(const std::string& strKey, double dCount) { return !strKey.empty() && dCount > 0; }

// A number of the answer; a missing key or one that is no number reads as 0.
double _AnswerNumber(const json::NodePtr& body, std::string_view strKey) {
  const json::Node* pValue = body->Find(strKey);
  if (!pValue || !pValue->IsNumber()) return 0;
  const double dValue = pValue->AsDouble();
  return std::isfinite(dValue) ? dValue : 0;
}

// The client's guild model shows the player in a guild.
bool _ShowsOwnGuild() {
  const UserData* pSelf = SelfUser();
  return pSelf && pSelf->GetMyGuildData();
}

const GuildTemplateManager& _GuildRules() { return *GuildTemplateManager::Instance(); }

// ---- Writing ----

void _AddDisplayEntry(const json::NodePtr& listReward, eItemType eKind, double dCount) {
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(eKind);
  if (!pTemplate) return;
  listReward->Add(
      stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_ITEM, pTemplate->KEY(), dCount}.ToDictionary());
}

void _SetRewardList(PacketChangeSet& changes, const json::NodePtr& listReward) {
  if (listReward->Size() > 0) changes.EXTRA()->Set(GetPacketBodyTypeName(Body::ARRAY_DATA_1), listReward);
}

// ---- Requests that only forward ----

enum class eGuildSlotKind { LONG, INT, STRING };

struct stGuildSlot {
  const char* m_szKey;
  Body m_eSlot;
  eGuildSlotKind m_eKind;
};

// Sends the named request slots under the community server's keys and relays its answer.
class GuildForwardHandler final : public ICommunityPacketHandler {
 public:
  explicit GuildForwardHandler(std::vector<stGuildSlot> listSlot) : m_listSlot(std::move(listSlot)) {}

  [[nodiscard]] ePacketResult RunLocalStep(const stPacketRequest& request, stCommunityStep& step,
                                           PacketChangeSet& changes) const override {
    (void)changes;
    for (const stGuildSlot& slot : m_listSlot) {
      json::NodePtr value;
      switch (slot.m_eKind) {
        case eGuildSlotKind::LONG:
          value = json::Node::MakeInt(request.m_Data.GetLong(slot.m_eSlot));
          break;
        case eGuildSlotKind::INT:
          value = json::Node::MakeInt(request.m_Data.GetInteger(slot.m_eSlot));
          break;
        case eGuildSlotKind::STRING:
          value = json::Node::MakeString(request.m_Data.GetString(slot.m_eSlot));
          break;
      }
      step.m_Body->Set(slot.m_szKey, value);
    }
    return ePacketResult::SUCCESS;
  }
  void Complete(const stCommunityAnswer& answer, PacketChangeSet& changes) const override {
    (void)answer;
    (void)changes;
  }

 private:
  std::vector<stGuildSlot> m_listSlot;
};

PacketHandlerPtr _Forward(std::vector<stGuildSlot> listSlot = {}) {
  return std::make_shared<GuildForwardHandler>(std::move(listSlot));
}

// _GuildUpdate, _GuildRecommend and _GuildCheckDuplicateName: the request body as it came, under
// the recommendation's packet; the completion is _GuildRecommendBackend, which relays.
struct stGuildRecommend {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, stCommunityStep& step) {
    (void)request;
    if (step.m_Received && step.m_Received->IsObject()) step.m_Body = step.m_Received;
    return ePacketResult::SUCCESS;
  }
};

// ---- Requests with a local cost or reward ----

// _GuildMake / _GuildMakeBackend: TO_DICTIONARY_1 = the founding record, forwarded as it is.
struct stGuildMake {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    const GuildMakeCondition& cost = _GuildRules().GetGuildMakeCondition();
    if (_HeldCount(request, cost.REQUIRE_TKEY_1) < cost.REQUIRE_COUNT_1) return ePacketResult::NOT_ENOUGH_ITEM;
    body = request.m_Data.GetDictionary(Body::TO_DICTIONARY_1);
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {};
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    (void)answer;
    (void)plan;
    return ePacketResult::SUCCESS;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    (void)plan;
    const GuildMakeCondition& cost = _GuildRules().GetGuildMakeCondition();
    if (_IsCost(cost.REQUIRE_TKEY_1, cost.REQUIRE_COUNT_1))
      ServerGrants(changes)._DecreaseItemCount(cost.REQUIRE_TKEY_1, cost.REQUIRE_COUNT_1, "GUILD_MAKE");
  }
};

// _GuildEmblemChange / _GuildEmblemChangeBackEnd: INT_DATA_1..3 = frame, symbol and colour.
// Without a guild in the client's model the cost is not checked: the founding flow changes the
// emblem before the guild arrives there and relies on the community server's INVALID_GUILD.
struct stGuildEmblemChange {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    const GuildPublicData& cost = _GuildRules().PUBLIC_DATA();
    if (_ShowsOwnGuild() && _HeldCount(request, cost.CHANGE_ITEM_TKEY) < cost.CHANGE_ITEM_COUNT)
      return ePacketResult::NOT_ENOUGH_ITEM;
    body->Set("FRAME", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_1)));
    body->Set("SYMBOL", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_2)));
    body->Set("COLOR", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_3)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {};
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    (void)answer;
    (void)plan;
    return ePacketResult::SUCCESS;
  }
  // A success proves the membership, whatever the client's model showed meanwhile (before the
  // community login's answer it shows no guild).
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    (void)plan;
    const GuildPublicData& cost = _GuildRules().PUBLIC_DATA();
    if (_IsCost(cost.CHANGE_ITEM_TKEY, cost.CHANGE_ITEM_COUNT))
      ServerGrants(changes)._DecreaseItemCount(cost.CHANGE_ITEM_TKEY, cost.CHANGE_ITEM_COUNT, "GUILD_EMBLEM_CHANGE");
  }
};

bool _HasAttendCost(const GuildFunctionData& row) { return _IsCost(row.REQUIRE_ITEM_TKEY, row.REQUIRE_ITEM_COUNT); }

// _GuildAttend / _GuildAttendBackEnd: INT_DATA_1 = the attendance function type.
struct stGuildAttend {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    const int32_t nType = request.m_Data.GetInteger(Body::INT_DATA_1);
    const GuildFunctionData* pRow = _GuildRules().GetGuildFunctionData(static_cast<eGuildFunctionType>(nType));
    if (!pRow) return ePacketResult::INVALID_GUILD_ATTEND;
    if (_HasAttendCost(*pRow) && _HeldCount(request, pRow->REQUIRE_ITEM_TKEY) < pRow->REQUIRE_ITEM_COUNT)
      return ePacketResult::NOT_ENOUGH_ITEM;
    body->Set("ATTEND", json::Node::MakeInt(nType));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    const GuildFunctionData* m_pRow = nullptr;
  };
  // The answer echoes the type it was asked for: one naming another type pays nothing, since the
  // cost and the scrolls are those of the type the player asked for.
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    const int32_t nType = answer.m_Request.m_Data.GetInteger(Body::INT_DATA_1);
    if (_AnswerNumber(answer.m_Body, "ATTEND") != nType) return ePacketResult::INVALID_GUILD_ATTEND;
    plan.m_pRow = _GuildRules().GetGuildFunctionData(static_cast<eGuildFunctionType>(nType));
    return ePacketResult::SUCCESS;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    const json::NodePtr listReward = json::Node::MakeArray();
    // Display entries: the community server holds these values.
    _AddDisplayEntry(listReward, eItemType::ITEM_TYPE_GUILD_EXP, _AnswerNumber(answer.m_Body, "G_EXP"));
    const double dTablets = _AnswerNumber(answer.m_Body, "A_T");
    if (dTablets > 0) _AddDisplayEntry(listReward, eItemType::ITEM_TYPE_GUILD_ANCIENT_TABLET, dTablets);
    const double dPoints = _AnswerNumber(answer.m_Body, "G_P");
    if (dPoints > 0) _AddDisplayEntry(listReward, eItemType::ITEM_TYPE_GUILD_MEMBER_POINT, dPoints);

    ServerGrants grants(changes);
    if (const GuildFunctionData* pRow = plan.m_pRow) {
      // The scrolls come from the local row, not from the answer.
      const BaseItemTemplate* pScroll =
          ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_GUILD_SCROLL_OF_HONOR);
      const auto dHonor = static_cast<double>(pRow->HONOR);
      if (pScroll && dHonor > 0 && grants._IncreaseItemCount(pScroll->KEY(), dHonor, "GUILD_ATTEND")) {
        listReward->Add(
            stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_ITEM, pScroll->KEY(), dHonor}.ToDictionary());
      }
      if (_HasAttendCost(*pRow) && ItemTemplateManager::Instance()->GetItemTemplate(pRow->REQUIRE_ITEM_TKEY))
        grants._DecreaseItemCount(pRow->REQUIRE_ITEM_TKEY, pRow->REQUIRE_ITEM_COUNT, "GUILD_ATTEND");
    }
    _SetRewardList(changes, listReward);
  }
};

// _GuildChestSelect and _GuildChestSupport with their completions: the member points the
// community server counted are listed for display; nothing is granted here.
template <Body kSlot, const char* kKey>
struct stGuildChestPoints {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    if constexpr (kSlot == Body::LONG_DATA_1) {
      body->Set(kKey, json::Node::MakeInt(request.m_Data.GetLong(kSlot)));
    } else {
      body->Set(kKey, json::Node::MakeInt(request.m_Data.GetInteger(kSlot)));
    }
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {};
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    (void)plan;
    return _AnswerNumber(answer.m_Body, "G_P") > 0 ? ePacketResult::SUCCESS : ePacketResult::CONDITION_FAILED;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)plan;
    const json::NodePtr listReward = json::Node::MakeArray();
    _AddDisplayEntry(listReward, eItemType::ITEM_TYPE_GUILD_MEMBER_POINT, _AnswerNumber(answer.m_Body, "G_P"));
    _SetRewardList(changes, listReward);
  }
};

constexpr char kGuildChestIndexKey[] = "INDEX";
constexpr char kGuildChestIdKey[] = "CHEST_ID";

// _GuildChestOpen / _GuildChestOpenBackEnd: LONG_DATA_1 = the chest id. The answer's "W_INDEX"
// names the weapon entry of the chest loot table, drawn at the player's account level.
struct stGuildChestOpen {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set(kGuildChestIdKey, json::Node::MakeInt(request.m_Data.GetLong(Body::LONG_DATA_1)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    stItemPackageInstance m_Drawn;
  };
  // An entry that is missing, a losing one, a blank draw or a key without an item template
  // grants nothing, and the answer is relayed as it came.
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    const json::Node* pIndex = answer.m_Body->Find("W_INDEX");
    if (!pIndex || !pIndex->IsNumber()) return ePacketResult::INVALID_CHEST_OPEN;
    const double dIndex = pIndex->AsDouble();
    if (dIndex == -1 || std::trunc(dIndex) != dIndex) return ePacketResult::INVALID_CHEST_OPEN;
    const ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(
        _GuildRules().CHEST_PUBLIC_DATA().ITEM_LIST_PACKAGE_TKEY);
    if (!pPackage) return ePacketResult::INVALID_CHEST_OPEN;
    const auto it = pPackage->DIC_TOTAL_PACKAGE_INFO().find(pIndex->AsInt());
    if (it == pPackage->DIC_TOTAL_PACKAGE_INFO().end() || !it->second ||
        it->second->PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_LOSING)
      return ePacketResult::INVALID_CHEST_OPEN;
    if (!it->second->MakeInstance(plan.m_Drawn, answer.m_Request.m_User.GetAccountLevel()))
      return ePacketResult::INVALID_CHEST_OPEN;
    const double dCount = plan.m_Drawn.COUNT();
    if (!std::isfinite(dCount) || dCount <= 0 ||
        !ItemTemplateManager::Instance()->GetItemTemplate(plan.m_Drawn.DATA_KEY()))
      return ePacketResult::INVALID_CHEST_OPEN;
    return ePacketResult::SUCCESS;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    const json::NodePtr listReward = json::Node::MakeArray();
    if (ServerGrants(changes)._IncreaseItemCount(plan.m_Drawn.DATA_KEY(), plan.m_Drawn.COUNT(), "GUILD_CHEST_OPEN"))
      listReward->Add(plan.m_Drawn.ToDictionary());
    _SetRewardList(changes, listReward);
  }
};

// _GuildChestRefresh / _GuildChestRefreshBackEnd: INT_DATA_1 = 1 for a paid forced refresh. It is
// paid only when the player asked for it and the answer says it was forced.
struct stGuildChestRefresh {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set("FORCE", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_1)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {};
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    (void)plan;
    const bool bForced =
        _AnswerNumber(answer.m_Body, "FORCE") == 1 && answer.m_Request.m_Data.GetInteger(Body::INT_DATA_1) == 1;
    return bForced ? ePacketResult::SUCCESS : ePacketResult::CONDITION_FAILED;
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    (void)plan;
    const GuildChestPublicData& cost = _GuildRules().CHEST_PUBLIC_DATA();
    if (_IsCost(cost.FORCE_REFRESH_REQUIRE_TKEY, cost.FORCE_REFRESH_REQUIRE_COUNT))
      ServerGrants(changes)._DecreaseItemCount(cost.FORCE_REFRESH_REQUIRE_TKEY, cost.FORCE_REFRESH_REQUIRE_COUNT,
                                               "GUILD_CHEST_REFRESH");
  }
};

// ---- Raids ----

// The stage a raid index is fought on: null when the index has no raid row or its row names no
// stage.
const StageTemplateData* _RaidStage(int32_t nRaidIndex) {
  stGuildRaidInfo info;
  if (!_GuildRules().GetGuildRaidInfo(nRaidIndex, info)) return nullptr;
  return StageManager::Instance()->GetStage(info.EPISODE_ID, info.ACT_ID);
}

bool _HasJoinCost(const StageTemplateData& stage) {
  return _IsCost(stage.JOIN_COST_ITEM_TKEY(), stage.JOIN_COST_ITEM_COUNT());
}

// The raid index an answer names, and its stage: the completions trust the answer, not the
// request, for which raid was joined or fought.
ePacketResult _AnswerRaidStage(const json::NodePtr& body, const StageTemplateData*& pStage) {
  const json::Node* pIndex = body->Find("INDEX");
  if (!pIndex || !pIndex->IsNumber()) return ePacketResult::INVALID_RAID;
  const double dIndex = pIndex->AsDouble();
  if (!std::isfinite(dIndex) || std::trunc(dIndex) != dIndex || std::abs(dIndex) > INT32_MAX)
    return ePacketResult::INVALID_RAID;
  pStage = _RaidStage(static_cast<int32_t>(dIndex));
  return pStage ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_STAGE;
}

// _GuildRaidJoin / _GuildRaidJoinBackEnd: INT_DATA_1 = the raid index. The join cost is checked
// before the frame and taken only once the community server accepted the join.
struct stGuildRaidJoin {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    const int32_t nIndex = request.m_Data.GetInteger(Body::INT_DATA_1);
    const StageTemplateData* pStage = _RaidStage(nIndex);
    if (!pStage) return ePacketResult::UNKNOWN_STAGE;
    if (_HasJoinCost(*pStage) && _HeldCount(request, pStage->JOIN_COST_ITEM_TKEY()) < pStage->JOIN_COST_ITEM_COUNT())
      return ePacketResult::NOT_ENOUGH_ITEM;
    body->Set("INDEX", json::Node::MakeInt(nIndex));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    const StageTemplateData* m_pStage = nullptr;
  };
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    return _AnswerRaidStage(answer.m_Body, plan.m_pStage);
  }
  // A cost spent meanwhile takes nothing and counts no use (the grants refuse the spend).
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    const StageTemplateData& stage = *plan.m_pStage;
    if (_HasJoinCost(stage))
      ServerGrants(changes)._DecreaseItemCount(stage.JOIN_COST_ITEM_TKEY(), stage.JOIN_COST_ITEM_COUNT(),
                                               "GUILD_RAID_JOIN");
  }
};

// The guild's own rewards: the community server adds them to the guild's records.
bool _IsGuildSideItem(eItemType eKind) {
  return eKind == eItemType::ITEM_TYPE_GUILD_ANCIENT_TABLET || eKind == eItemType::ITEM_TYPE_GUILD_EXP ||
         eKind == eItemType::ITEM_TYPE_GUILD_MEMBER_POINT;
}

// _GuildRaidJoinEnd / _GuildRaidJoinEndBackEnd: INT_DATA_1 = the raid index, DOUBLE_DATA_1 = the
// damage dealt. An accepted fight pays the stage's participation rewards, drawn at stage level 1;
// the guild's own rewards among them are only listed.
struct stGuildRaidJoinEnd {
  [[nodiscard]] static ePacketResult MakeCommunityBody(const stPacketRequest& request, json::NodePtr& body) {
    body->Set("INDEX", json::Node::MakeInt(request.m_Data.GetInteger(Body::INT_DATA_1)));
    body->Set("DAMAGE", json::Node::MakeDouble(request.m_Data.GetDouble(Body::DOUBLE_DATA_1)));
    return ePacketResult::SUCCESS;
  }
  struct stAnswerPlan {
    const StageTemplateData* m_pStage = nullptr;
  };
  // An accepted fight always comes with the player's row after it: an answer without one is no
  // acceptance the rewards can rest on.
  [[nodiscard]] static ePacketResult CheckAnswer(const stCommunityAnswer& answer, stAnswerPlan& plan) {
    const json::Node* pSelf = answer.m_Body->Find("SELF_RAID_USER");
    if (!pSelf || !pSelf->IsObject()) return ePacketResult::INVALID_RAID;
    return _AnswerRaidStage(answer.m_Body, plan.m_pStage);
  }
  static void ApplyAnswer(const stCommunityAnswer& answer, const stAnswerPlan& plan, PacketChangeSet& changes) {
    (void)answer;
    const json::NodePtr listReward = json::Node::MakeArray();
    ServerGrants grants(changes);
    for (const RewardPackageTemplate* pPackage : plan.m_pStage->LIST_REWARD_PACKAGE()) {
      const double dCount = pPackage->GetItemCount(1);
      if (!std::isfinite(dCount) || dCount <= 0) continue;
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pPackage->ITEM_TKEY());
      if (!pItem) continue;
      if (!_IsGuildSideItem(pItem->ITEM_TYPE())) grants._IncreaseItemCount(pItem->KEY(), dCount, "GUILD_RAID_JOIN_END");
      listReward->Add(
          stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_ITEM, pItem->KEY(), dCount}.ToDictionary());
    }
    _SetRewardList(changes, listReward);
  }
};

constexpr eGuildSlotKind kLong = eGuildSlotKind::LONG;
constexpr eGuildSlotKind kInt = eGuildSlotKind::INT;
constexpr eGuildSlotKind kText = eGuildSlotKind::STRING;

}  // namespace

const std::vector<stPacketHandlerEntry>& GetGuildPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {Msg::GUILD_UPDATE, MakeCommunityPacketHandler<stGuildRecommend>()},
      {Msg::GUILD_MAKE, MakeCommunityPacketHandler<stGuildMake>()},
      {Msg::GUILD_RECOMMEND, MakeCommunityPacketHandler<stGuildRecommend>()},
      {Msg::GUILD_SEARCH, _Forward({{"GUILD_NAME", Body::STRING_DATA_1, kText}})},
      {Msg::GUILD_CHECK_DUPLICATE_NAME, MakeCommunityPacketHandler<stGuildRecommend>()},
      {Msg::GUILD_MEMBER_LIST, _Forward({{"GUILD_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_ARTIFACT_LIST, _Forward({{"GUILD_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_MEMBER_DETAIL_INFO, _Forward({{"USER_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_REQUEST_MEMBER_INFO_LIST, _Forward()},
      {Msg::GUILD_JOIN_CANCEL_REQUEST, _Forward()},
      {Msg::GUILD_JOIN_REQUEST, _Forward({{"GUILD_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_JOIN_REJECT, _Forward({{"USER_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_JOIN_PERMIT, _Forward({{"USER_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_MEMBER_LEAVE, _Forward()},
      {Msg::GUILD_MEMBER_FORCE_LEAVE, _Forward({{"USER_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_EMBLEM_CHANGE, MakeCommunityPacketHandler<stGuildEmblemChange>()},
      {Msg::GUILD_NOTICE_CHANGE, _Forward({{"NOTICE", Body::STRING_DATA_1, kText}})},
      {Msg::GUILD_CONDITION_CHANGE,
       _Forward({{"CONDITION_TYPE", Body::INT_DATA_1, kInt}, {"REQUIRE_LEVEL", Body::INT_DATA_2, kInt}})},
      {Msg::GUILD_BREAK, _Forward()},
      {Msg::GUILD_RANK_CHANGE, _Forward({{"USER_ID", Body::LONG_DATA_1, kLong}, {"MEMBER", Body::INT_DATA_1, kInt}})},
      {Msg::GUILD_ATTEND, MakeCommunityPacketHandler<stGuildAttend>()},
      {Msg::GUILD_CHEST_SELECT,
       MakeCommunityPacketHandler<stGuildChestPoints<Body::INT_DATA_1, kGuildChestIndexKey>>()},
      {Msg::GUILD_CHEST_SUPPORT, MakeCommunityPacketHandler<stGuildChestPoints<Body::LONG_DATA_1, kGuildChestIdKey>>()},
      {Msg::GUILD_CHEST_OPEN, MakeCommunityPacketHandler<stGuildChestOpen>()},
      {Msg::GUILD_CHEST_REFRESH, MakeCommunityPacketHandler<stGuildChestRefresh>()},
      {Msg::GUILD_ARTIFACT_BUY_UPGRADE, _Forward({{"ITEM_TKEY", Body::STRING_DATA_1, kText}})},
      {Msg::GUILD_RANKING_ALL, _Forward()},
      {Msg::GUILD_RAID_START, _Forward({{"INDEX", Body::INT_DATA_1, kInt}})},
      {Msg::GUILD_RAID_JOIN, MakeCommunityPacketHandler<stGuildRaidJoin>()},
      {Msg::GUILD_RAID_JOIN_END, MakeCommunityPacketHandler<stGuildRaidJoinEnd>()},
      {Msg::GUILD_RAID_REWARD, _Forward({{"INDEX", Body::INT_DATA_1, kInt}})},
      {Msg::GUILD_RAID_REFRESH, _Forward({{"ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_RAID_HISTORY_LIST, _Forward({{"GUILD_ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_RAID_DETAIL_HISTORY, _Forward({{"ID", Body::LONG_DATA_1, kLong}})},
      {Msg::GUILD_RAID_RANKING, _Forward({{"ID", Body::LONG_DATA_1, kLong}})},
  };
  return s_listEntry;
}
