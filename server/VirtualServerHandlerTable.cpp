/*
 * Holds a fixed table that pairs local packet types with a handler name, a group name and a
 * community packet type (NONE where there is none), the lookups over it, a registry of handler
 * entries, and the handlers for the echo, offline gold and admin packets. The handlers written out
 * here work in two steps: Check reads the request and fills a plan or returns a refusal code, then
 * Apply gets that plan as const and writes through the PacketChangeSet. Whatever Apply needs from
 * the lookups in Check must therefore travel in the plan. The table never changes, while the
 * registry's list grows with AddList and is emptied by a reset hook, so GetEntries shows what has
 * been added since the last reset.
 */
#include "server/VirtualServerHandlerTable.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "platform/engine/Engine.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"

namespace {

using Msg = ePacketMessageType;
using Community = eCommunityPacketType;

// clang-format off
const std::vector<stHandlerTableRow> kHandlerTable = {
    {Msg::ECHO, "_Echo", "server", Community::NONE},
    {Msg::LOGIN, "_Login", "server", Community::NONE},
    {Msg::CHARACTER_LEVEL_UP, "_CharacterLevelUP", "growth", Community::NONE},
    {Msg::SKILL_LEVEL_UP, "_SkillLevelUP", "growth", Community::NONE},
    {Msg::DEATH_ENHANCE_AND_RANKUP, "_DeathEnhanceAndRankUp", "growth", Community::NONE},
    {Msg::MONSTER_KILL, "_MonsterKill", "stage", Community::NONE},
    {Msg::STAGE_START, "_StageStart", "stage", Community::NONE},
    {Msg::STAGE_END, "_StageEnd", "stage", Community::NONE},
    {Msg::STAGE_FAILED, "_StageFailed", "stage", Community::NONE},
    {Msg::STAGE_JUMP, "_StageJump", "stage", Community::NONE},
    {Msg::STAGE_SET, "_StageSet", "stage", Community::NONE},
    {Msg::STAGE_MOP_UP, "_StageMopUp", "modes", Community::NONE},
    {Msg::STAGE_SEQUENTIAL_INIT, "_StageSequentialInit", "modes", Community::NONE},
    {Msg::REBIRTH, "_Rebirth", "stage", Community::NONE},
    {Msg::WEAPON_EQUIP, "_WeaponEquip", "growth", Community::NONE},
    {Msg::WEAPON_LEVELUP, "_WeaponLevelUP", "growth", Community::NONE},
    {Msg::WEAPON_SUPER_UPGRADE, "_WeaponSuperUpgrade", "growth", Community::NONE},
    {Msg::MISSION_COMPLETE, "_MissionComplete", "missions", Community::NONE},
    {Msg::MISSION_ALL_RECV, "_MissionAllRecv", "missions", Community::NONE},
    {Msg::POST_BOX_RECV, "_PostBoxRecv", "missions", Community::NONE},
    {Msg::POST_BOX_ALL_RECV, "_PostBoxAllRecv", "missions", Community::NONE},
    {Msg::TEAM_UPDATE, "_TeamUpdate", "growth", Community::NONE},
    {Msg::TEAM_CAMPAIGN_SELECT, "_TeamCampaignSelect", "growth", Community::NONE},
    {Msg::SPEED_BUY, "_SpeedBuy", "shop", Community::NONE},
    {Msg::SPEED_UPDATE, "_SpeedUpdate", "shop", Community::NONE},
    {Msg::ALTAR_STORAGE_UPGRADE, "_AltarStorageUpgrade", "buildings", Community::NONE},
    {Msg::ALTAR_MAKE_UPGRADE, "_AltarMakeUpgrade", "buildings", Community::NONE},
    {Msg::ALTAR_ITEM_RECV, "_AltarItemRecv", "buildings", Community::NONE},
    {Msg::ALTAR_OPEN, "_AltarOpen", "buildings", Community::NONE},
    {Msg::ALTAR_STORAGE_TYPE, "_AltarStorageType", "buildings", Community::NONE},
    {Msg::TOMB_START, "_TombStart", "tombs", Community::NONE},
    {Msg::TOMB_DELETE, "_TombDelete", "tombs", Community::NONE},
    {Msg::TOMB_RECV, "_TombRecv", "tombs", Community::NONE},
    {Msg::TOMB_REINFORCE, "_TombReinforce", "tombs", Community::NONE},
    {Msg::TOMB_TIME_CUT, "_TombTimeCut", "tombs", Community::NONE},
    {Msg::TOMB_STORAGE_TYPE, "_TombStorageType", "tombs", Community::NONE},
    {Msg::TOMB_STORAGE_LEVEL_UP, "_TombStorageLevelUp", "tombs", Community::NONE},
    {Msg::TOMB_MANAGER_BUY, "_TombManagerBuy", "tombs", Community::NONE},
    {Msg::TOMB_MANAGER_START, "_TombManagerStart", "tombs", Community::NONE},
    {Msg::TOMB_MANAGER_RECV, "_TombManagerRecv", "tombs", Community::NONE},
    {Msg::TOMB_MANAGER_RESERVE_CANCEL, "_TombManagerReserveCancel", "tombs", Community::NONE},
    {Msg::NICK_NAME_CHANGE, "_ChangeNickName", "social", Community::NONE},
    {Msg::PORTRAIT_CHANGE, "_ChangePortrait", "social", Community::NONE},
    {Msg::CHEST_OPEN, "_ChestOpen", "shop", Community::NONE},
    {Msg::PLAY_DATA, "_PlayData", "stage", Community::NONE},
    {Msg::ROULETTE_REQUEST, "_RouletteRequest", "shop", Community::NONE},
    {Msg::ROULETTE_START, "_RouletteStart", "shop", Community::NONE},
    {Msg::ROULETTE_ATONCE_START, "_RouletteAtOnceStart", "shop", Community::NONE},
    {Msg::ARTIFACT_BUY, "_ArtifactBuy", "growth", Community::NONE},
    {Msg::CHARACTER_GET, "_CharacterGet", "growth", Community::NONE},
    {Msg::COSTUME_BUY, "_CostumeBuy", "shop", Community::NONE},
    {Msg::SHOP_BUY, "_ShopBuy", "shop", Community::NONE},
    {Msg::SHOP_INIT, "_ShopInit", "shop", Community::NONE},
    {Msg::OFFLINE_GOLD, "_OffLineGold", "server", Community::NONE},
    {Msg::ADMIN_ADD_ITEM, "_AdminAddItem", "server", Community::NONE},
    {Msg::ADMIN_DECREASE_ITEM, "_AdminDecreaseItem", "server", Community::NONE},
    {Msg::ADMIN_ADD_TOMB, "_AdminAddTomb", "server", Community::NONE},
    {Msg::AUTO_LEVELUP_BUY, "_AutoLevelUPBuy", "account", Community::NONE},
    {Msg::COUPON_NUMBER, "_CouponNumber", "missions", Community::NONE},
    {Msg::PRESET_NAME_CHANGE, "_PresetNameChange", "growth", Community::NONE},
    {Msg::REFINERY_BOOST, "_RefineryBoost", "buildings", Community::NONE},
    {Msg::REFINERY_START, "_RefineryStart", "buildings", Community::NONE},
    {Msg::REFINERY_RECV, "_RefineryRecv", "buildings", Community::NONE},
    {Msg::REFINERY_ENHANCE, "_RefineryEnhance", "buildings", Community::NONE},
    {Msg::REFINERY_OPEN, "_RefineryOpen", "buildings", Community::NONE},
    {Msg::REFINERY_STORAGE_TYPE, "_RefineryStorageType", "buildings", Community::NONE},
    {Msg::SECRET_REFRESH, "_SecretShopRefresh", "shop", Community::NONE},
    {Msg::SECRET_BUY, "_SecretShopBuy", "shop", Community::NONE},
    {Msg::SECRET_REDPOINT_REFRESH, "_SecretRedPointRefresh", "shop", Community::NONE},
    {Msg::ATTEND, "_Attend", "missions", Community::NONE},
    {Msg::PET_INCUBATOR_END, "_PetIncubatorEnd", "buildings", Community::NONE},
    {Msg::PET_INCUBATOR_SELECT, "_PetIncubatorSelect", "buildings", Community::NONE},
    {Msg::PET_EGG_SELECT, "_PetEggSelect", "buildings", Community::NONE},
    {Msg::PET_INCUBATOR_OPEN, "_PetIncubatorOpen", "buildings", Community::NONE},
    {Msg::PET_IMMEDIATELY_END, "_PetImmediatelyEnd", "buildings", Community::NONE},
    {Msg::PET_EQUIP, "_PetEquip", "buildings", Community::NONE},
    {Msg::EXCHANGE_ITEM, "_ExchangeItem", "shop", Community::NONE},
    {Msg::EXCHANGE_SOUL, "_ExchangeSoul", "shop", Community::NONE},
    {Msg::QUIZ_CORRECT, "_QuizCorrect", "missions", Community::NONE},
    {Msg::STAGE_SEQUENTIAL, "_StageSequential", "modes", Community::NONE},
    {Msg::STAGE_JOIN_INIT, "_StageJoinCountInit", "modes", Community::NONE},
    {Msg::DAILY_STAGE_START, "_DailyStageStart", "modes", Community::NONE},
    {Msg::DAILY_STAGE_END, "_DailyStageEnd", "modes", Community::NONE},
    {Msg::DAILY_STAGE_FAILED, "_DailyStageFailed", "modes", Community::NONE},
    {Msg::DAILY_STAGE_MOP_UP, "_DailyStageMopup", "modes", Community::NONE},
    {Msg::SOUL_STONE_LEVELUP, "_SoulStoneEnhanceRankUp", "growth", Community::NONE},
    {Msg::BATTLE_SOUL_CHARACTER_RECOVERY, "_BattleSoulRecovery", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_CHARACTER_REVIVE, "_BattleSoulRevive", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_INIT, "_BattleSoulInit", "modes", Community::GET_BATTLE_SOUL_ENEMY},
    {Msg::BATTLE_SOUL_STAGE_START, "_BattleSoulStageStart", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_STAGE_FAIL, "_BattleSoulStageFail", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_STAGE_COMPLETE, "_BattleSoulStageComplete", "modes", Community::GET_BATTLE_SOUL_ENEMY},
    {Msg::BATTLE_SOUL_HORN_BUY, "_BattleSoulHornBuy", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_ENEMY_REFRESH, "_BattleSoulEnemyRefresh", "modes", Community::GET_BATTLE_SOUL_ENEMY},
    {Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, "_BattleSoulEnemyRefreshApply", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, "_BattleSoulEnemyRefreshCancel", "modes", Community::NONE},
    {Msg::BATTLE_SOUL_REFRESH_RESET, "_BattleSoulRefreshReset", "modes", Community::NONE},
    {Msg::ADS_REWARD_GET, "_RepackingAdsReward", "shop", Community::NONE},
    {Msg::GUILD_UPDATE, "_GuildUpdate", "guild", Community::GUILD_RECOMMEND},
    {Msg::GUILD_MAKE, "_GuildMake", "guild", Community::GUILD_MAKE},
    {Msg::GUILD_RECOMMEND, "_GuildRecommend", "guild", Community::GUILD_RECOMMEND},
    {Msg::GUILD_SEARCH, "_GuildSearch", "guild", Community::GUILD_SEARCH},
    {Msg::GUILD_CHECK_DUPLICATE_NAME, "_GuildCheckDuplicateName", "guild", Community::GUILD_RECOMMEND},
    {Msg::GUILD_MEMBER_LIST, "_GuildMemberList", "guild", Community::GUILD_MEMBER_LIST},
    {Msg::GUILD_ARTIFACT_LIST, "_GuildArtifactList", "guild", Community::GUILD_ARTIFACT_LIST},
    {Msg::GUILD_MEMBER_DETAIL_INFO, "_GuildMemberDetailInfo", "guild", Community::GUILD_MEMBER_DETAIL_INFO},
    {Msg::GUILD_REQUEST_MEMBER_INFO_LIST, "_GuildRequestMemberInfoList", "guild", Community::GUILD_REQUEST_MEMBER_INFO_LIST},
    {Msg::GUILD_JOIN_CANCEL_REQUEST, "_GuildJoinCancelRequest", "guild", Community::GUILD_JOIN_CANCEL_REQUEST},
    {Msg::GUILD_JOIN_REQUEST, "_GuildJoinRequest", "guild", Community::GUILD_JOIN_REQUEST},
    {Msg::GUILD_JOIN_REJECT, "_GuildJoinReject", "guild", Community::GUILD_JOIN_REJECT},
    {Msg::GUILD_JOIN_PERMIT, "_GuildJoinPermit", "guild", Community::GUILD_JOIN_PERMIT},
    {Msg::GUILD_MEMBER_LEAVE, "_GuildMemberLeave", "guild", Community::GUILD_MEMBER_LEAVE},
    {Msg::GUILD_MEMBER_FORCE_LEAVE, "_GuildMemberForceLeave", "guild", Community::GUILD_MEMBER_FORCE_LEAVE},
    {Msg::GUILD_EMBLEM_CHANGE, "_GuildEmblemChange", "guild", Community::GUILD_EMBLEM_CHANGE},
    {Msg::GUILD_NOTICE_CHANGE, "_GuildNoticeChange", "guild", Community::GUILD_NOTICE_CHANGE},
    {Msg::GUILD_CONDITION_CHANGE, "_GuildConditionChange", "guild", Community::GUILD_CONDITION_CHANGE},
    {Msg::GUILD_BREAK, "_GuildBreak", "guild", Community::GUILD_BREAK},
    {Msg::GUILD_RANK_CHANGE, "_GuildRankChange", "guild", Community::GUILD_RANK_CHANGE},
    {Msg::WITH_DRAW, "_WithDraw", "account", Community::WITH_DRAW},
    {Msg::SYNC_ACCOUNT_DATA, "_SyncAccountData", "server", Community::SYNC_ACCOUNT_DATA},
    {Msg::GUILD_ATTEND, "_GuildAttend", "guild", Community::GUILD_ATTEND},
    {Msg::GUILD_CHEST_SELECT, "_GuildChestSelect", "guild", Community::GUILD_CHEST_SELECT},
    {Msg::GUILD_CHEST_SUPPORT, "_GuildChestSupport", "guild", Community::GUILD_CHEST_SUPPORT},
    {Msg::GUILD_CHEST_OPEN, "_GuildChestOpen", "guild", Community::GUILD_CHEST_OPEN},
    {Msg::GUILD_CHEST_REFRESH, "_GuildChestRefresh", "guild", Community::GUILD_CHEST_REFRESH},
    {Msg::GUILD_RAID_START, "_GuildRaidStart", "guild", Community::GUILD_RAID_START},
    {Msg::GUILD_RAID_JOIN, "_GuildRaidJoin", "guild", Community::GUILD_RAID_JOIN},
    {Msg::GUILD_RAID_JOIN_END, "_GuildRaidJoinEnd", "guild", Community::GUILD_RAID_JOIN_END},
    {Msg::GUILD_RAID_REWARD, "_GuildRaidReward", "guild", Community::GUILD_RAID_REWARD},
    {Msg::GUILD_RAID_REFRESH, "_GuildRaidRefresh", "guild", Community::GUILD_RAID_REFRESH},
    {Msg::GUILD_RAID_HISTORY_LIST, "_GuildRaidHistoryList", "guild", Community::GUILD_RAID_HISTORY_LIST},
    {Msg::GUILD_RAID_DETAIL_HISTORY, "_GuildRaidDetailHistory", "guild", Community::GUILD_RAID_DETAIL_HISTORY},
    {Msg::GUILD_RAID_RANKING, "_GuildRaidRanking", "guild", Community::GUILD_RAID_RANKING},
    {Msg::GUILD_ARTIFACT_BUY_UPGRADE, "_GuildArtifactBuyUpgrade", "guild", Community::GUILD_ARTIFACT_BUY_UPGRADE},
    {Msg::GUILD_RANKING_ALL, "_GuildRankingAll", "guild", Community::GUILD_RANKING_ALL},
    {Msg::ARENA_START, "_ArenaStart", "social", Community::ARENA_START},
    {Msg::ARENA_END, "_ArenaEnd", "social", Community::ARENA_END},
    {Msg::ARENA_RANKING, "_ArenaRanking", "social", Community::ARENA_RANKING},
    {Msg::ARENA_GET_ENEMYS, "_ArenaGetEnemys", "social", Community::ARENA_GET_ENEMYS},
    {Msg::ARENA_SET_TEAM, "_ArenaSetTeam", "social", Community::ARENA_SET_TEAM},
    {Msg::ARENA_HISTORY, "_ArenaHistory", "social", Community::ARENA_HISTORY},
    {Msg::ARENA_GET_INFO, "_ArenaGetInfo", "social", Community::ARENA_GET_INFO},
    {Msg::ARENA_LEAGUE_STATE, "_ArenaLeagueState", "social", Community::ARENA_LEAGUE_STATE},
    {Msg::ARENA_REVENGE_START, "_ArenaRevengeStart", "social", Community::ARENA_REVENGE_START},
    {Msg::BREEZE_RANKING, "_BreezeRanking", "missions", Community::BREEZE_RANKING},
    {Msg::SEND_REPORT_USER, "_SendReportUser", "social", Community::SEND_REPORT_USER},
    {Msg::GET_BATTLE_SOUL_ENEMY, "_GetBattleSoulEnemy", "modes", Community::GET_BATTLE_SOUL_ENEMY},};
// clang-format on

std::vector<stPacketHandlerEntry>& _Entries() {
  // A function-local static is built on the first call, so AddList works even when it is called
  // from a static initializer in another source file, whatever order the files are initialized in.
  static std::vector<stPacketHandlerEntry> s_listEntry;
  // Registered once, on the same first call that builds the list. It clears the list in place and
  // does not replace it, so references handed out by GetEntries stay valid after a reset, though
  // pointers to single entries do not. After a reset the lists have to be added again.
  static const engine::ResetHook s_reset([] { s_listEntry.clear(); });
  return s_listEntry;
}

// Answers an empty object: the client's check that the server is there.
struct stEcho {
  // Empty because echo carries nothing from Check to Apply; the type still has to exist, as both
  // signatures name it.
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)request;
    (void)plan;
    return ePacketResult::SUCCESS;
  }
  // Edits no section, so the answer gains nothing from this handler.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    (void)plan;
    (void)changes;
  }
};

// STRING_DATA_1 = item template key, DOUBLE_DATA_1 = count. A key without a template changes
// nothing and still answers the item section; a count that is not a positive finite number is
// refused, so a slip of the tool cannot turn an addition into a removal.
struct stAdminItemPlan {
  // Kept beside the template pointer because the decrease path passes the key to the item manager,
  // while the increase path passes the template.
  std::string m_strKey;
  // Borrowed from ItemTemplateManager and not owned by the plan. Null means the key has no
  // template, which Apply treats as nothing to change and not as an error.
  const BaseItemTemplate* m_pTemplate = nullptr;
  // Positive and finite once Check has succeeded, so neither Apply tests it again.
  double m_dCount = 0;
};

// Shared by the add and decrease handlers, so both accept exactly the same requests. The count is
// judged before the manager is looked up: a bad count gives CONDITION_FAILED even for a user
// without an item manager.
ePacketResult _CheckAdminItem(const stPacketRequest& request, stAdminItemPlan& plan) {
  plan.m_strKey = request.m_Data.GetString(ePacketBodyType::STRING_DATA_1);
  plan.m_dCount = request.m_Data.GetDouble(ePacketBodyType::DOUBLE_DATA_1);
  // Both halves are needed. NaN compares false with everything, so "<= 0" alone would let it
  // through, as it would positive infinity. Thus 0, -5, NaN and infinity are refused, while 0.5
  // and 3 pass; fractions are not rounded here.
  if (!std::isfinite(plan.m_dCount) || plan.m_dCount <= 0) return ePacketResult::CONDITION_FAILED;
  // Tested here, where a refusal can still be returned: Apply returns void and could only skip the
  // change silently.
  if (!request.m_User.GetManager<ItemInstanceManager>()) return ePacketResult::UNKNOWN_MANAGER;
  // The lookup result is stored without a test on purpose: an unknown key still ends in SUCCESS,
  // with a null template in the plan.
  plan.m_pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(plan.m_strKey);
  return ePacketResult::SUCCESS;
}

struct stAdminAddItem {
  using stPlan = stAdminItemPlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    return _CheckAdminItem(request, plan);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    // Edit comes before the template test, so the ITEM_UPDATE section is asked for even when the
    // key is unknown. Moving it inside the condition would drop the section from that answer.
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    if (pItems && plan.m_pTemplate) pItems->IncreaseItem(plan.m_pTemplate, plan.m_dCount);
  }
};

// Differs from the add handler only in the final call; the request's count stays positive, and the
// direction comes from the packet type and not from a sign.
struct stAdminDecreaseItem {
  using stPlan = stAdminItemPlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    return _CheckAdminItem(request, plan);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    // The template serves only as proof that the key is known; the call itself goes by key.
    if (pItems && plan.m_pTemplate) pItems->AdminDecreaseItemCount(plan.m_strKey, plan.m_dCount);
  }
};

// STRING_DATA_1 = tomb kind key: one waiting tomb at the account level, whatever room the storage
// has left. A key no kind has adds nothing and still answers the tomb section.
struct stAdminAddTomb {
  struct stPlan {
    std::string m_strKey;
    // Filled by the content lookup in Check and meaningful only while m_bKnown is true; otherwise
    // Apply returns before reading it.
    int32_t m_nRankGroup = 0;
    // Separates a key that was found from one that was not, since a rank group of 0 alone could
    // not tell the two apart.
    bool m_bKnown = false;
  };
  // Never refuses: an unknown key, or no grant content at all, is recorded as m_bKnown = false and
  // still answers SUCCESS.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strKey = request.m_Data.GetString(ePacketBodyType::STRING_DATA_1);
    const IGrantContent* pContent = GrantContent::Get();
    // The && stops at a null content, so the lookup runs only when there is something to ask. The
    // rank group comes back through the reference argument.
    plan.m_bKnown = pContent && pContent->GetTombRankGroup(plan.m_strKey, plan.m_nRankGroup);
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    // Called for its effect on the answer alone, hence the unused result. It must stay ahead of
    // the early return below, or an unknown key would answer without the tomb section.
    changes.Edit(ePacketBodyType::TOMB_UPDATE);
    // Fetched again because the plan keeps no pointer to it, and therefore tested for null again.
    IGrantContent* pContent = GrantContent::Get();
    // The order of the tests matters: AddTomb has an effect, so it runs last, once the key is
    // known and the content is there. When it reports false the function returns, so mission
    // progress counts only tombs that were really added. The account level is read here, at the
    // time of the grant, and not in Check.
    if (!plan.m_bKnown || !pContent || !pContent->AddTomb(changes, plan.m_strKey, request.m_User.GetAccountLevel()))
      return;
    // Mission progress is optional: without it the tomb added above still stands.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
      // One added tomb counts twice, once under its rank group and once in the overall total. For
      // a kind in rank group 3 the calls are ApplyTombGet(changes, 3, 1) and
      // ApplyTombGetTotal(changes, 1).
      pMissions->ApplyTombGet(changes, plan.m_nRankGroup, 1);
      pMissions->ApplyTombGetTotal(changes, 1);
    }
  }
};

}  // namespace

// The table is a namespace-scope object built during start-up, so call this and the row lookup
// only after static initialization, not from another file's static initializer.
const std::vector<stHandlerTableRow>& GetHandlerTable() { return kHandlerTable; }

// Scans the table from the top and returns the first match, so with two rows of one type the later
// one would never be found. The pointer leads into the constant table: it stays valid for the
// whole run and must not be freed. Null means the type has no row, so callers have to test it.
const stHandlerTableRow* FindHandlerTableRow(ePacketMessageType eType) {
  for (const stHandlerTableRow& row : kHandlerTable) {
    if (row.m_eType == eType) return &row;
  }
  return nullptr;
}

// Maps a local request type to the local type its answer goes by. Both types in the condition have
// GUILD_RECOMMEND as their community type in the table. Sharing a community type is not enough by
// itself, though: BATTLE_SOUL_INIT shares GET_BATTLE_SOUL_ENEMY with other rows and still maps to
// itself.
ePacketMessageType GetCommunityAnswerType(ePacketMessageType eType) {
  if (eType == Msg::GUILD_UPDATE || eType == Msg::GUILD_CHECK_DUPLICATE_NAME) return Msg::GUILD_RECOMMEND;
  return eType;
}

// Names the same three types whose entries in GetServerPacketHandlers carry the extra true. The
// two lists are kept by hand, so a new admin packet has to be added to both.
bool IsDeveloperOnlyType(ePacketMessageType eType) {
  return eType == Msg::ADMIN_ADD_ITEM || eType == Msg::ADMIN_DECREASE_ITEM || eType == Msg::ADMIN_ADD_TOMB;
}

void PacketHandlerRegistry::AddList(std::vector<stPacketHandlerEntry> listEntry) {
  // The list arrives by value, so its entries can be moved out one by one without touching the
  // caller's copy. They are appended in call order with no check for duplicates: a type added
  // twice is stored twice. Appending may reallocate, so do not keep pointers or iterators into the
  // entries across a call.
  for (stPacketHandlerEntry& entry : listEntry) _Entries().push_back(std::move(entry));
}

// Returns the live list and not a snapshot: later AddList calls and a reset show through the same
// reference.
const std::vector<stPacketHandlerEntry>& PacketHandlerRegistry::GetEntries() { return _Entries(); }

// These entries are handed out separately and are not put into the registry here, so its reset
// hook leaves them alone.
const std::vector<stPacketHandlerEntry>& GetServerPacketHandlers() {
  // Built once, on the first call, and constant from then on. SYNC_ACCOUNT_DATA is in the table's
  // "server" group too but has no entry here; VirtualServerCommunity::IsForwarded names it as a
  // request the community link forwards.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {Msg::ECHO, MakePacketHandler<stEcho>()},
      {Msg::OFFLINE_GOLD, MakeOffLineGoldHandler()},
      {Msg::ADMIN_ADD_ITEM, MakePacketHandler<stAdminAddItem>(), true},
      {Msg::ADMIN_DECREASE_ITEM, MakePacketHandler<stAdminDecreaseItem>(), true},
      {Msg::ADMIN_ADD_TOMB, MakePacketHandler<stAdminAddTomb>(), true},
  };
  return s_listEntry;
}
