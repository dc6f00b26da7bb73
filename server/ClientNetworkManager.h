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
#include "server/VirtualServerManager.h"

class BaseInstanceData;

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
  // STAGE_START of the campaign stage of that episode and act.
  void SendStageStart(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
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

  PacketCompleteEvent PACKET_COMPLETE_CB;
  PacketCompleteEvent COMMUNITY_PACKET_COMPLETE_CB;

  std::unique_ptr<VirtualServerManager> m_VirtualServerManager;

 private:
  engine::Routine _Ping();
  engine::Routine _SyncAccountData();
  engine::Routine _RequestArenaState();
  bool _IsArenaStateDue() const;
  bool _HasMyArenaData() const;

  eNetworkMode m_NetworkMode = eNetworkMode::NONE;
  std::map<ePacketMessageType, stPacketCompleteData> m_dicCompleteCallback;
  bool m_bLogin = false;
  bool m_bPing = true;
  json::NodePtr m_dicTempPing;
};
