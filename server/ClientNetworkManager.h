#pragma once
// The client's one door to the game server. Every request is a message type and a body, sent
// with its completion; every answer and push comes back through OnReceived, which reads it, calls
// the pending completion of its type and raises the answer events. Three real-time timers keep
// the session going: the ping, the arena league state and the player's public summary. The layer
// owns the local game server once the network mode chooses it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "server/MissionProgressReport.h"
#include "server/VirtualServerManager.h"

class BaseInstanceData;

// A new guild as the guild-make screen fills it; all but the name are indexes and levels.
struct stGuildMakeData {
  std::string GUILD_NAME;
  int32_t FRAME = 0;
  int32_t SYMBOL = 0;
  int32_t COLOR = 0;
  // eGuildJoinCondition: 0 anyone joins, 1 the master confirms.
  int32_t JOIN_CONDITION = 0;
  int32_t JOIN_LEVEL = 0;

  json::NodePtr ToDictionary() const;
  // The ToDictionary form back; a null or non-object node gives an empty record.
  static stGuildMakeData Parse(const json::NodePtr& dicObject);
};

// The form of the reward entries an ads bonus request lists: stGameRewardItem dictionaries or
// stItemPackageInstance ones.
enum class eRewardJSONType : int32_t { GAME_REWARD_ITEM = 0, ITEM_PACKAGE_INSTANCE = 1 };

// The completion of one request and the listener type of the answer events; the body is the whole
// answer, shared by every callee of it.
using OnPacketComplete = engine::Delegate<void(ePacketMessageType, ePacketResult, const json::NodePtr&)>;

struct stPacketCompleteData {
  OnPacketComplete PACKET_COMPLETE_CB;
};

// The listeners of every answer. The list is replaced as a whole on each change, so a raise runs
// over the list as it was when it began: a listener added or removed by a listener counts from
// the next answer on, and raising copies nothing.
class PacketCompleteEvent {
 public:
  PacketCompleteEvent() : m_pList(std::make_shared<const List>()) {}

  void Add(const OnPacketComplete& listener);
  // Takes out the most recently added equal listener; false when there is none.
  bool Remove(const OnPacketComplete& listener);
  void Clear();
  size_t Count() const { return _Snapshot()->size(); }
  bool Empty() const { return Count() == 0; }
  void Invoke(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) const;

 private:
  using List = std::vector<OnPacketComplete>;
  std::shared_ptr<const List> _Snapshot() const;

  mutable std::mutex m_Mutex;
  std::shared_ptr<const List> m_pList;
};

// The player's public summary that SYNC_ACCOUNT_DATA carries (profile, account level, combat
// power, team stats), made by the features that own its parts.
class IAccountSummarySource {
 public:
  virtual ~IAccountSummarySource() = default;
  virtual json::NodePtr MakeAccountSummary() = 0;
};

// Takes the OFFLINE_PROCESS push: the game manager keeps it for the comeback screen.
class IOfflineProcessReceiver {
 public:
  virtual ~IOfflineProcessReceiver() = default;
  virtual void ReceiveOfflineProcess(const json::NodePtr& body) = 0;
};

class ClientNetworkManager : public BaseManager<ClientNetworkManager> {
 public:
  using AccountSummarySource = RegisteredInterface<IAccountSummarySource>;
  using OfflineProcessReceiver = RegisteredInterface<IOfflineProcessReceiver>;

  // The timers' periods, in real seconds.
  static constexpr float kPingSeconds = 10.f;
  static constexpr float kArenaStateSeconds = 30.f;
  static constexpr float kSyncAccountSeconds = 55.f;
  static constexpr float kArenaTeamDelaySeconds = 3.f;

  ClientNetworkManager();
  ClientNetworkManager(const ClientNetworkManager&) = delete;
  ClientNetworkManager& operator=(const ClientNetworkManager&) = delete;

  // Prepares the answer reader and starts the ping, account-sync and league-state timers; until
  // the login answer they only idle.
  void InitData() override;

  eNetworkMode NETWORK_MODE() const { return m_NetworkMode; }
  // Choosing the in-process server makes it once and makes this layer its receiver of answers.
  // REAL stores the mode only: there is no transport, so requests stay pending as in NONE.
  void NETWORK_MODE(eNetworkMode mode);
  VirtualServerManager* VIRTUAL_SERVER() const { return m_VirtualServerManager.get(); }
  // Set by the first LOGIN answer, whatever its result; never cleared.
  bool LOGIN() const { return m_bLogin; }
  // Cleared by a DUPLICATE_LOGIN answer, which ends the ping and account-sync timers.
  bool PING_ACTIVE() const { return m_bPing; }

  // The shared send path of every Send…: stores the completion (replacing the pending one of the
  // type), then hands the body to the local game server when VIRTUAL. The server usually answers
  // inside this call, which is why the completion is stored first.
  void _SendPacket(ePacketMessageType eType, const json::NodePtr& body, OnPacketComplete packetCompleteCB);
  // Makes the completion, empty or not, the pending one of the type.
  void _AddCallBack(ePacketMessageType eType, OnPacketComplete packetCompleteCB);
  // Hands a body over without touching the completions.
  void _Send(ePacketMessageType eType, const json::NodePtr& body);
  // The pending completion of the type; null when none is stored.
  const stPacketCompleteData* GetPendingCallBack(ePacketMessageType eType) const;

  // The layer's own requests. The ping reuses one empty body and stores an empty completion,
  // which stays: the server does not answer PING.
  void SendPing();
  // strLogin is the user id the sign-in provider gave.
  void SendLogin(const std::string& strLogin, OnPacketComplete packetCompleteCB);
  // The player's public summary in TO_DICTIONARY_1 (an empty one until a source is registered).
  void SendSyncAccountData();
  void SendArenaLeagueState(OnPacketComplete packetCompleteCB = {});
  void SendArenaMyTeamCharacter(OnPacketComplete packetCompleteCB = {});

  // ---- Teams and presets (ClientNetworkTeamSends.cpp) ----
  // TEAM_UPDATE with {id text: team} of the listed teams that changed, clearing their flags; the
  // client's teams change only when the answer arrives. False, sending nothing, for an empty list.
  bool SendTeamInstanceUpdate(const std::vector<BaseInstanceData*>& listTeam, OnPacketComplete packetCompleteCB);
  // TEAM_CAMPAIGN_SELECT of an eTeamInstanceType number.
  void SendCampaignTeamSelect(int32_t nTeamType, OnPacketComplete packetCompleteCB);
  // PRESET_NAME_CHANGE; nothing is sent (the completion never runs) for preset 0 or an empty name.
  void SendPresetNameChange(int32_t nPreset, const std::string& strName, OnPacketComplete packetCompleteCB);

  // Every answer, push and periodic update of the server: read, the pending completion of the
  // type called and dropped, the duplicate login, offline progress and login handled, then
  // PACKET_COMPLETE_CB, then COMMUNITY_PACKET_COMPLETE_CB for types above 999 and ECHO.
  void OnReceived(ePacketMessageType eType, const json::NodePtr& dicObject);
  // The OK of the duplicate-login box: the application quits.
  void _DuplicateLogin();

  // The mission-progress reporters, told of every progress event of the server's mission counter
  // once VIRTUAL is chosen: each sends at most one frame per event, and only while the community
  // socket is open. nConditionType: eMissionConditionType.
  void _GuildMissionAction(int32_t nConditionType, const stMissionCallbackData& cbData);
  void _BreezeMissionAction(int32_t nConditionType, const stMissionCallbackData& cbData);

  // False when there is no local game server.
  bool IsSameLocalIP() const;
  void DisconnectServer();

  // ---- Battle results and the reports that follow them (ClientNetworkStageSends.cpp) ----
  // A stage goes as its episode and act; the callers send nothing without a stage.
  void SendStageEnd(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendStageFailed(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendStageJump(int32_t nEpisode, int32_t nAct, int32_t nJump, OnPacketComplete packetCompleteCB);
  void SendStageSet(int32_t nEpisode, int32_t nAct, int32_t nSetStage, OnPacketComplete packetCompleteCB);
  void SendDailyStageEnd(int32_t nEpisode, int32_t nAct, int32_t nStage, OnPacketComplete packetCompleteCB);
  void SendDailyStageFailed(int32_t nEpisode, int32_t nAct, int32_t nStage, OnPacketComplete packetCompleteCB);
  void SendBattleSoulStageComplete(int64_t lRunID, const json::NodePtr& dicRestHP, OnPacketComplete packetCompleteCB);
  void SendBattleSoulStageFail(int64_t lRunID, const json::NodePtr& dicRestHP, const json::NodePtr& dicRestEnemyHP,
                               OnPacketComplete packetCompleteCB);
  void SendGuildRaidJoinEnd(int32_t nIndex, double dDamage, OnPacketComplete packetCompleteCB);
  // nEvent: 1 when the monster carried a drop event, else 0; nothing without a template key.
  void SendMonsterKill(int32_t nEpisode, int32_t nAct, const std::string& strMonsterTKEY, int32_t nEvent,
                       OnPacketComplete packetCompleteCB);
  // The changed speed banks {id: {"REST": ticks}}; an empty object when none changed.
  void SendSpeed(const json::NodePtr& dicChangeSpeed, OnPacketComplete packetCompleteCB);
  // The play statistics' object, sent as its text; nothing for a missing or empty object.
  void SendPlayData(const json::NodePtr& dicPlayData, OnPacketComplete packetCompleteCB);

  // ---- Campaign starts, side modes and the battle-soul ladder (ClientNetworkModeSends.cpp) ----
  // As above, a stage goes as its episode and act and the callers send nothing without a stage;
  // a template goes as its key and nothing is sent for an empty one; a missing record sends nothing.
  void SendStageStart(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  // nRebirthType: eRebirthType; nBuyCostType: eShopBuyCostType.
  void SendRebirth(int32_t nRebirthType, OnPacketComplete packetCompleteCB);
  void SendOffLineGold(int32_t nBuyCostType, OnPacketComplete packetCompleteCB);
  void SendStageMopUp(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendStageSequentialInit(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendSequential(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  // The tower is chosen by its episode alone.
  void SendStageJoinInit(int32_t nEpisode, OnPacketComplete packetCompleteCB);
  void SendDailyStageStart(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendDailyStageMopup(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendBattleSoulInit(const std::string& strBattleSoulTKEY, OnPacketComplete packetCompleteCB);
  void SendBattleSoulHornBuy(const std::string& strBattleSoulTKEY, OnPacketComplete packetCompleteCB);
  void SendBattleSoulStageStart(const BaseInstanceData* pBattleSoul, OnPacketComplete packetCompleteCB);
  void SendBattleSoulCharacterRecovery(const BaseInstanceData* pBattleSoul, const std::string& strCharTKEY,
                                       OnPacketComplete packetCompleteCB);
  void SendBattleSoulCharacterRevive(const BaseInstanceData* pBattleSoul, const std::string& strCharTKEY,
                                     OnPacketComplete packetCompleteCB);
  void SendBattleSoulEnemyRefresh(const BaseInstanceData* pBattleSoul, OnPacketComplete packetCompleteCB);
  void SendBattleSoulEnemyRefreshApply(const BaseInstanceData* pBattleSoul, OnPacketComplete packetCompleteCB);
  void SendBattleSoulEnemyRefreshCancel(const BaseInstanceData* pBattleSoul, OnPacketComplete packetCompleteCB);
  void SendBattleSoulRefreshReset(const BaseInstanceData* pBattleSoul, OnPacketComplete packetCompleteCB);
  // arrReward: the reward entries the bonus multiplies; nRewardType: eRewardJSONType.
  void SendGetADSBonusReward(const json::NodePtr& arrReward, double dMultiple, int32_t nRewardType,
                             OnPacketComplete packetCompleteCB);

  // ---- Character growth and the profile (ClientNetworkGrowthSends.cpp) ----
  void SendCharacterLevelUP(const BaseInstanceData* pCharacter, int32_t nAddLevel, OnPacketComplete packetCompleteCB);
  void SendSkillLevelUP(const BaseInstanceData* pCharacter, const std::string& strSkillKey, int32_t nAddLevel,
                        OnPacketComplete packetCompleteCB);
  void SendDeathEnhanceAndRankUp(const BaseInstanceData* pCharacter, OnPacketComplete packetCompleteCB);
  // nStorageType: the equipment preset shown, or COSTUME for a costume.
  void SendWeaponEquip(const BaseInstanceData* pCharacter, const BaseInstanceData* pItem, int32_t nStorageType,
                       OnPacketComplete packetCompleteCB);
  void SendWeaponLevelup(const BaseInstanceData* pItem, int32_t nAddEnhance, OnPacketComplete packetCompleteCB);
  void SendWeaponSuperUpgrade(const BaseInstanceData* pItem, OnPacketComplete packetCompleteCB);
  void SendSoulStoneLevelUp(const std::string& strSoulStoneTKEY, const BaseInstanceData* pCharacter,
                            OnPacketComplete packetCompleteCB);
  // The artifact row's item key.
  void SendArtifactBuy(const std::string& strArtifactItemTKEY, OnPacketComplete packetCompleteCB);
  void SendCharacterGet(const std::string& strCharTKEY, OnPacketComplete packetCompleteCB);
  void SendPetEquip(const BaseInstanceData* pPet, int32_t nStorageType, OnPacketComplete packetCompleteCB);
  void SendNickNameChange(const std::string& strNickName, OnPacketComplete packetCompleteCB);
  void SendPortraitChange(const std::string& strPortraitItemTKEY, OnPacketComplete packetCompleteCB);

  // ---- Shops, exchanges, chests, roulettes and paid boosts (ClientNetworkEconomySends.cpp) ----
  void SendShopItemInit(const std::string& strShopKey, OnPacketComplete packetCompleteCB);
  void SendShopItemBuy(const std::string& strShopKey, OnPacketComplete packetCompleteCB);
  // A real-money product, with the app store's receipt of its purchase for the server to verify.
  void SendShopItemBuy(const std::string& strShopKey, const std::string& strReceipt, OnPacketComplete packetCompleteCB);
  void SendSecretShopRefresh(OnPacketComplete packetCompleteCB);
  void SendSecretRedPointRefresh(OnPacketComplete packetCompleteCB = {});
  void SendSecretShopBuy(const std::string& strShopKey, OnPacketComplete packetCompleteCB);
  void SendCostumeBuy(const std::string& strCostumeTKEY, OnPacketComplete packetCompleteCB);
  // The item given and the item received; a count of 0 goes as it is.
  void SendExchange(const std::string& strAcquireKey, const std::string& strReceiveKey, double dCount,
                    OnPacketComplete packetCompleteCB);
  void SendExchangeSoul(const std::string& strShopKey, double dCount, OnPacketComplete packetCompleteCB);
  void SendChestOpen(const std::string& strChestTKEY, OnPacketComplete packetCompleteCB);
  void SendRequestRoulette(OnPacketComplete packetCompleteCB);
  void SendRouletteStart(OnPacketComplete packetCompleteCB);
  // Nothing for no spins.
  void SendRouletteAtOnceStart(double dCount, OnPacketComplete packetCompleteCB);
  // nSpeedInfoKey: eSpeedInfoKey; nAutoInfoKey: eAutoInfoKey.
  void SendSpeedBuy(int32_t nSpeedInfoKey, OnPacketComplete packetCompleteCB);
  void SendAutoLevelUpBuy(int32_t nAutoInfoKey, OnPacketComplete packetCompleteCB);

  // ---- Missions, mail, attendance, quizzes and coupons (ClientNetworkMissionSends.cpp) ----
  // nMissionType: the record's eMissionInfoType.
  void SendMissionComplete(const BaseInstanceData* pMission, int32_t nMissionType, OnPacketComplete packetCompleteCB);
  void SendMissionAllRecv(int32_t nMissionType, OnPacketComplete packetCompleteCB);
  void SendPostBoxRecv(const BaseInstanceData* pPostBox, OnPacketComplete packetCompleteCB);
  void SendPostBoxAllRecv(OnPacketComplete packetCompleteCB);
  // The attendance key and the coupon code go as given, empty or not: the server judges them.
  void SendAttend(const std::string& strAttendTKEY, OnPacketComplete packetCompleteCB);
  void SendQuiz(int32_t nCorrect, const std::string& strQuizTKEY, OnPacketComplete packetCompleteCB);
  void SendCouponNumber(const std::string& strCouponNumber, OnPacketComplete packetCompleteCB);

  // ---- Pets, the refinery and the altar (ClientNetworkBuildingSends.cpp) ----
  void SendPetIncubatorOpen(const std::string& strSlotTKEY, OnPacketComplete packetCompleteCB);
  void SendPetIncubatorSelect(const BaseInstanceData* pIncubator, const std::string& strIncubatorItemTKEY,
                              OnPacketComplete packetCompleteCB);
  // nRunningType: ePetRunningType.
  void SendPetEggSelect(const BaseInstanceData* pIncubator, const std::string& strEggItemTKEY, int32_t nRunningType,
                        OnPacketComplete packetCompleteCB);
  void SendPetIncubatorEnd(const BaseInstanceData* pIncubator, OnPacketComplete packetCompleteCB);
  void SendPetImmediatelyEnd(const BaseInstanceData* pIncubator, const std::string& strItemTKEY,
                             OnPacketComplete packetCompleteCB);
  void SendRefineryOpen(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB);
  void SendRefineryStart(const std::string& strRefineryTKEY, const std::string& strRefineTKEY, double dMakeCount,
                         OnPacketComplete packetCompleteCB);
  // nBoostMode: the eBoostMode wanted.
  void SendRefineryBoost(const std::string& strRefineryTKEY, int32_t nBoostMode, OnPacketComplete packetCompleteCB);
  void SendRefineryRecv(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB);
  void SendRefineryEnhance(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB);
  // The storage types carry one preset bit: preset index i goes as 1 << i.
  void SendRefineryStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB = {});
  // nContentsType: the altar's eContentsConditionType.
  void SendAltarOpen(const std::string& strAltarTKEY, int32_t nContentsType, OnPacketComplete packetCompleteCB);
  void SendAltarStorageUpgrade(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB);
  void SendAltarMakeUpgrade(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB);
  void SendAltarItemRecv(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB);
  void SendAltarStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB = {});

  // ---- Tombs (ClientNetworkTombSends.cpp) ----
  void SendTombStart(const BaseInstanceData* pTomb, const BaseInstanceData* pPillager,
                     OnPacketComplete packetCompleteCB);
  void SendTombDelete(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB);
  // The ids of the present entries in list order, in TO_ARRAY_1; sent even when every entry is
  // absent. Nothing for an empty list.
  void SendTombDeleteList(const std::vector<const BaseInstanceData*>& listTomb, OnPacketComplete packetCompleteCB);
  void SendTombRecv(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB);
  void SendTombReinforce(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB);
  void SendTombTImeCut(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB);
  void SendTombStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB = {});
  void SendTombStorageLevelUp(OnPacketComplete packetCompleteCB);
  void SendTombManagerBuy(OnPacketComplete packetCompleteCB);
  void SendTombManagerStart(int32_t nSortType, int32_t nPillagerSortType, OnPacketComplete packetCompleteCB);
  void SendTombManagerRecv(OnPacketComplete packetCompleteCB);
  void SendTombManagerReserveCancel(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB);

  // ---- Requests the community server answers (ClientNetworkCommunitySends.cpp) ----
  // None has a guard: the local game server checks what it can and forwards the rest, and the
  // answer arrives later from the community link.
  void SendGuildUpdate(OnPacketComplete packetCompleteCB);
  void SendGuildMake(const stGuildMakeData& guildMakeData, OnPacketComplete packetCompleteCB);
  void SendGuildRecommend(OnPacketComplete packetCompleteCB);
  void SendGuildSearch(const std::string& strGuildName, OnPacketComplete packetCompleteCB);
  void SendGuildMemberList(int64_t lGuildUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildArtifactList(int64_t lGuildUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildMemberDetailInfo(int64_t lUserUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildRequestMemberInfo(OnPacketComplete packetCompleteCB);
  void SendGuildJoinRequestCancel(OnPacketComplete packetCompleteCB);
  void SendGuildJoinRequest(int64_t lGuildID, OnPacketComplete packetCompleteCB);
  void SendGuildJoinReject(int64_t lTargetUserID, OnPacketComplete packetCompleteCB);
  void SendGuildJoinPermit(int64_t lTargetUserID, OnPacketComplete packetCompleteCB);
  void SendGuildMemberLeave(OnPacketComplete packetCompleteCB);
  void SendGuildMemberForceLeave(int64_t lTargetUserID, OnPacketComplete packetCompleteCB);
  void SendGuildEmblemChange(int32_t nFrameIndex, int32_t nSymbolIndex, int32_t nColorIndex,
                             OnPacketComplete packetCompleteCB);
  void SendGuildNoticeChange(const std::string& strNotice, OnPacketComplete packetCompleteCB);
  // nConditionType: eGuildJoinCondition.
  void SendGuildConditionChange(int32_t nConditionType, int32_t nRequireLevel, OnPacketComplete packetCompleteCB);
  void SendGuildBreak(OnPacketComplete packetCompleteCB);
  // nMemberStatus: the new eGuildMemberStatus; handing the guild over sends MASTER.
  void SendGuildRankChange(int64_t lUserID, int32_t nMemberStatus, OnPacketComplete packetCompleteCB);
  void SendWithDraw(OnPacketComplete packetCompleteCB);
  void SendGuildAttend(int32_t nAttend, OnPacketComplete packetCompleteCB);
  void SendGuildRankingAll(OnPacketComplete packetCompleteCB);
  void SendGuildArtifactBuyAndUpgrade(const std::string& strTKEY, OnPacketComplete packetCompleteCB);
  void SendGuildChestSelect(int32_t nIndex, OnPacketComplete packetCompleteCB);
  void SendGuildChestSupport(int64_t lChestUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildChestOpen(int64_t lChestUniqueID, OnPacketComplete packetCompleteCB);
  // nForce 1 refreshes before the refresh time.
  void SendGuildChestRefresh(int32_t nForce, OnPacketComplete packetCompleteCB);
  void SendGuildRaidStart(int32_t nIndex, OnPacketComplete packetCompleteCB);
  void SendGuildRaidJoin(int32_t nIndex, OnPacketComplete packetCompleteCB);
  void SendGuildRaidReward(int32_t nIndex, OnPacketComplete packetCompleteCB);
  void SendGuildRaidRefresh(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildRaidHistoryList(int64_t lGuildID, OnPacketComplete packetCompleteCB);
  void SendGuildRaidDetailHistory(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB);
  void SendGuildRaidRanking(int64_t lRaidUniqueID, OnPacketComplete packetCompleteCB);
  void SendArenaStart(int64_t lTargetUniqueID, OnPacketComplete packetCompleteCB);
  // nResult: 0 draw, 1 defeat, 2 victory; nRevenge 1 for a revenge fight.
  void SendArenaEnd(int64_t lTargetUniqueID, int32_t nResult, int32_t nRevenge, OnPacketComplete packetCompleteCB);
  // nLeagueType: eArenaLeagueType.
  void SendArenaRanking(int32_t nLeagueType, int32_t nSeason, OnPacketComplete packetCompleteCB);
  void SendArenaGetEnemys(OnPacketComplete packetCompleteCB);
  void SendArenaHistory(OnPacketComplete packetCompleteCB);
  void SendArenaGetInfo(int64_t lTargetUniqueID, OnPacketComplete packetCompleteCB);
  // lHistoryData: the arena history record avenged.
  void SendArenaRevenge(int64_t lTargetUniqueID, int64_t lHistoryData, OnPacketComplete packetCompleteCB);
  void SendBreezeRanking(const std::string& strBreezeTemplateKey, OnPacketComplete packetCompleteCB);
  void SendReportUser(int64_t lUserUniqueID, OnPacketComplete packetCompleteCB);
  void SendGetBattleSoulEnemy(OnPacketComplete packetCompleteCB);

#ifdef VORNA_DEVELOPER_BUILD
  // ---- Maintenance (ClientNetworkAdminSends.cpp): no screen sends them and they keep no
  // completion, so an answer finds whatever a screen left pending. Nothing for an empty key or a
  // count of 0. ----
  void SendAdminAddItem(const std::string& strItemTKEY, double dItemCount);
  void SendAdminDecreaseItem(const std::string& strItemTKEY, double dItemCount);
  void SendAdminAddTomb(const std::string& strTombTKEY);
#endif

  PacketCompleteEvent PACKET_COMPLETE_CB;
  PacketCompleteEvent COMMUNITY_PACKET_COMPLETE_CB;

  std::unique_ptr<VirtualServerManager> m_VirtualServerManager;

 private:
  engine::Routine _Ping();
  engine::Routine _SyncAccountData();
  engine::Routine _RequestArenaState();
  bool _IsArenaStateDue() const;
  bool _HasMyArenaData() const;
  void _SubscribeMissionActions();
  void _SendMissionReport(eCommunityPacketType eType, int32_t nConditionType, const stMissionCallbackData& cbData);

  eNetworkMode m_NetworkMode = eNetworkMode::NONE;
  std::map<ePacketMessageType, stPacketCompleteData> m_dicCompleteCallback;
  bool m_bLogin = false;
  bool m_bPing = true;
  json::NodePtr m_dicTempPing;
};
