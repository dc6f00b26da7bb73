#pragma once
// The in-process game server: it holds the store copy of the player, runs the handler of every
// request, answers through one path and decides when that copy is saved. It logs the player in
// from its store, computes offline progress, and runs a periodic pass every 3 s of real time that
// applies what time alone changes and pushes it to the client.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/VirtualServerCommunity.h"

class DummyScript;
class StateManager;
struct stCouponReward;

// A receiver of answers and pushes.
using ClientMessageHandler = std::function<void(ePacketMessageType eType, const json::NodePtr& body)>;

// Pays out the portrait missions of the store that are complete: each such record rises one
// level and grants its row's reward, flagging what it changes. The missions folder registers it.
class IPortraitMissionPass {
 public:
  virtual ~IPortraitMissionPass() = default;
  virtual void PayCompletedPortraits(BaseDataBase& store) = 0;
};

// Makes the store the server keeps the player in; the game registers its cloud store. Without
// one the server keeps the player in the base store, which saves nothing.
class IServerStoreFactory {
 public:
  virtual ~IServerStoreFactory() = default;
  virtual std::unique_ptr<BaseDataBase> MakeStore() = 0;
};

class VirtualServerManager : public ManagerData {
 public:
  using PortraitMissions = RegisteredInterface<IPortraitMissionPass>;
  using StoreFactory = RegisteredInterface<IServerStoreFactory>;

  // How long after an answer the portrait missions are looked at again, in server-clock ticks.
  static constexpr int64_t kPortraitCheckTicks = 300'000'000;
  // The delay of the save every request asks for, in real seconds.
  static constexpr float kRequestSaveDelay = 3.0f;
  // The save after a completed login.
  static constexpr float kLoginSaveDelay = 1.0f;
  // The save after an answer that came frames after its request.
  static constexpr float kDeferredSaveDelay = 1.0f;
  // The periodic pass ticks on real time; its refresh group runs at most once per 30 s of
  // server-clock time.
  static constexpr float kUpdateSeconds = 3.0f;
  static constexpr int64_t kRefreshGroupTicks = 300'000'000;
  // A gap since the account's previous request from which offline progress is paid.
  static constexpr double kOfflineSeconds = 120.0;
  static constexpr const char* kFirstAltarKey = "ALTAR_1";

  VirtualServerManager();
  ~VirtualServerManager() override;
  VirtualServerManager(const VirtualServerManager&) = delete;
  VirtualServerManager& operator=(const VirtualServerManager&) = delete;

  // Makes the store (unless one was given before: the registered factory's, else the base) and
  // registers the handler table. Developer builds also serve the maintenance requests.
  void InitData() override;
  // NONE sets the receiver of every answer and push; any other type a receiver of its own.
  void Register(ePacketMessageType eType, ClientMessageHandler fnHandler);
  // False, keeping the first, when the type has a handler already.
  [[nodiscard]] bool _AddHandler(ePacketMessageType eType, PacketHandlerPtr pHandler);
  bool HasHandler(ePacketMessageType eType) const { return m_dicMessageHandler.count(eType) > 0; }
  size_t HandlerCount() const { return m_dicMessageHandler.size(); }

  // The one request entry. A request the community server answers is forwarded to it and
  // answered when its answer arrives; a type without a handler is answered by nothing; every
  // request, with or without one, is followed by the offline check (once logged in, never for
  // LOGIN itself) and a save request. LOGIN is answered later, when the store has loaded the player.
  virtual void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body);
  // The one answer path: clears the request's data set, hands the answer to the receivers, then
  // runs the portrait-mission pass at most once per 30 s of server-clock time.
  void _PacketEndProcess(ePacketMessageType eType, const json::NodePtr& answer, ServerDataSet* pDataSet);

  std::unique_ptr<BaseDataBase> m_Database;
  bool m_bLoadComplete = false;

  BaseDataBase* DATABASE() const { return m_Database.get(); }
  bool LOAD_COMPLETE() const { return m_bLoadComplete; }
  int UPDATE_SKIP_COUNT() const { return m_nUpdateSkipCount; }
  void UPDATE_SKIP_COUNT(int nCount) { m_nUpdateSkipCount = nCount; }
  // While set no delayed save is scheduled.
  bool SAVE_WAIT() const { return m_bSaveWait; }
  void SAVE_WAIT(bool bWait) { m_bSaveWait = bWait; }

  // The link to the community server, made with the server and started by InitData.
  VirtualServerCommunity& COMMUNITY() { return *m_Community; }
  const VirtualServerCommunity& COMMUNITY() const { return *m_Community; }

  // The app quits: the community socket closes and its client goes.
  void CloseCommunitySocket();
  // For the reports that only count while the socket is open (they are dropped, not kept for the
  // next login): whether it is open with the login done, and one frame without a completion.
  virtual bool IsCommunityOpen() const;
  virtual void SendCommunityPacket(eCommunityPacketType eType, const json::NodePtr& body);
  // Sends a request's community packet; the completion runs when the community server answers.
  virtual void SendCommunityRequest(eCommunityPacketType eType, const json::NodePtr& body, stCommunityWait wait);

  // Schedules one save of the store after fDelay seconds, on the state machine's object so that
  // scene changes do not cancel it. False when refused: loading incomplete, saves held, a save
  // already pending, another device's login, or no store. A request while one is pending does
  // not move it later: the pending save writes everything changed up to when it runs.
  bool SaveRequest(float fDelay);
  // Drops a pending save without saving.
  void StopSaveRequestCoroutine();
  // A save whose host went away before it ran is not pending any more.
  bool IsSavePending() const { return m_bSavePending && m_SaveHost; }
  // The periodic pass ended for good after pushing DUPLICATE_LOGIN.
  bool UPDATE_ENDED() const { return m_bUpdateEnded; }

  // LOGIN: STRING_DATA_1 = the user id. Loads the player from the store and runs the save
  // watchdog; the answer comes from _CompleteCallback.
  void _Login(const json::NodePtr& body);
  // The store has loaded the player: a new account gets its starting records, the daily
  // refreshes run, the login answer carries every record, and saving is armed. A load that
  // failed answers NETWORK_DISCONNECTED and leaves the login incomplete, so the stored player is
  // never saved over.
  void _CompleteCallback(bool bLoaded);
  // A redeemed coupon's rewards, outside any request: each whose template is known and whose
  // amount is positive becomes a mail; the mailbox goes to the client as a NONE push. False
  // before the player is loaded.
  bool AddCouponItems(const std::vector<stCouponReward>& listReward);
  // Pays due daily-pass rewards and removes finished passes.
  bool _CheckDailyPassReward(PacketChangeSet& changes);

 protected:
  // The handler table, with or without the maintenance requests.
  void _RegisterHandlers(bool bDeveloperBuild);
  // Offline progress for a gap of dSeconds since the account's previous request: from 120 s on,
  // the campaign is moved on by what the time gives (a warp hero lengthens it), the skipped
  // stages are paid and the result is pushed as OFFLINE_PROCESS.
  virtual void _OfflineProcess(double dSeconds);

 private:
  // Clears the type's data set and reads the body into it; the refusal of a body that is no
  // object, or of a missing store.
  [[nodiscard]] ePacketResult _PacketBodyProcess(ePacketMessageType eType, const json::NodePtr& body,
                                                 ServerDataSet*& pDataSet);
  void _RunHandler(ePacketMessageType eType, const json::NodePtr& body, const PacketHandlerPtr& pHandler);
  void _RunCommunityHandler(ePacketMessageType eType, const json::NodePtr& body,
                            std::shared_ptr<const ICommunityPacketHandler> pHandler);
  void _RunDeferredHandler(ePacketMessageType eType, const json::NodePtr& body, const IDeferredPacketHandler& handler);
  void _CheckOffline();
  void _RefreshPortraitMissions();
  engine::Routine _DelaySave(float fDelay);
  engine::Routine _UpdateServerManager();
  // One working tick of the periodic pass; true when something changed and was pushed.
  bool _UpdateWork(int64_t& lNextRefresh);
  // The starting records of a new account.
  void _PushInitData(PacketChangeSet& changes);
  // The daily refreshes of every login.
  void _LoginRefresh(PacketChangeSet& changes);
  json::NodePtr _MakeLoginAnswer(bool bNewAccount);
  void _StopHostRoutines();

  std::map<ePacketMessageType, PacketHandlerPtr> m_dicMessageHandler;
  std::map<ePacketMessageType, ClientMessageHandler> m_dicResultHandler;
  ClientMessageHandler m_PublicHandler;
  int64_t m_lRefreshPortraitCheckTicks = 0;
  int m_nUpdateSkipCount = 0;
  std::atomic<bool> m_bSaveWait = false;
  bool m_bSavePending = false;
  engine::Handle<StateManager> m_SaveHost;
  engine::RoutineHandle m_SaveRoutine;
  // The periodic pass and the login's store routines run on the managers' host.
  engine::Handle<DummyScript> m_UpdateHost;
  engine::RoutineHandle m_UpdateRoutine;
  engine::RoutineHandle m_LoadRoutine;
  engine::RoutineHandle m_WatchRoutine;
  bool m_bUpdateEnded = false;
  std::unique_ptr<VirtualServerCommunity> m_Community;
  // Deferred answers hold it weakly: one that comes after the server is gone finds it expired.
  std::shared_ptr<int> m_pLife = std::make_shared<int>(0);
};
