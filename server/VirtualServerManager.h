#pragma once
// The in-process game server: it holds the store copy of the player, runs the handler of every
// request, answers through one path and decides when that copy is saved. Login, offline
// progress, the periodic pass and the community link join it as their subsystems land.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ManagerBase.h"
#include "core/RegisteredInterface.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/VirtualServerCommunity.h"

class StateManager;

// A receiver of answers and pushes.
using ClientMessageHandler = std::function<void(ePacketMessageType eType, const json::NodePtr& body)>;

// Pays out the portrait missions of the store that are complete: each such record rises one
// level and grants its row's reward, flagging what it changes. The missions folder registers it.
class IPortraitMissionPass {
 public:
  virtual ~IPortraitMissionPass() = default;
  virtual void PayCompletedPortraits(BaseDataBase& store) = 0;
};

class VirtualServerManager : public ManagerData {
 public:
  using PortraitMissions = RegisteredInterface<IPortraitMissionPass>;

  // How long after an answer the portrait missions are looked at again, in server-clock ticks.
  static constexpr int64_t kPortraitCheckTicks = 300'000'000;
  // The delay of the save every request asks for, in real seconds.
  static constexpr float kRequestSaveDelay = 3.0f;

  VirtualServerManager();
  ~VirtualServerManager() override;
  VirtualServerManager(const VirtualServerManager&) = delete;
  VirtualServerManager& operator=(const VirtualServerManager&) = delete;

  // Makes the store (unless one was given before) and registers the handler table. Developer
  // builds also serve the maintenance requests.
  void InitData() override;
  // NONE sets the receiver of every answer and push; any other type a receiver of its own.
  void Register(ePacketMessageType eType, ClientMessageHandler fnHandler);
  // False, keeping the first, when the type has a handler already.
  [[nodiscard]] bool _AddHandler(ePacketMessageType eType, PacketHandlerPtr pHandler);
  bool HasHandler(ePacketMessageType eType) const { return m_dicMessageHandler.count(eType) > 0; }
  size_t HandlerCount() const { return m_dicMessageHandler.size(); }

  // The one request entry. A request the community server answers is forwarded to it and
  // answered when its answer arrives; a type without a handler is answered by nothing; every
  // request, with or without one, is followed by the offline check (once logged in) and a save request.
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

  // Schedules one save of the store after fDelay seconds, on the state machine's object so that
  // scene changes do not cancel it. False when refused: loading incomplete, saves held, a save
  // already pending, another device's login, or no store.
  bool SaveRequest(float fDelay);
  // A save whose host went away before it ran is not pending any more.
  bool IsSavePending() const { return m_bSavePending && m_SaveHost; }

 protected:
  // The handler table, with or without the maintenance requests.
  void _RegisterHandlers(bool bDeveloperBuild);
  // Offline progress for a gap of dSeconds since the account's previous request; nothing yet.
  virtual void _OfflineProcess(double dSeconds) { (void)dSeconds; }

 private:
  // Clears the type's data set and reads the body into it; the refusal of a body that is no
  // object, or of a missing store.
  [[nodiscard]] ePacketResult _PacketBodyProcess(ePacketMessageType eType, const json::NodePtr& body,
                                                 ServerDataSet*& pDataSet);
  void _RunHandler(ePacketMessageType eType, const json::NodePtr& body, const IPacketHandler& handler);
  void _CheckOffline();
  void _RefreshPortraitMissions();
  engine::Routine _DelaySave(float fDelay);

  std::map<ePacketMessageType, PacketHandlerPtr> m_dicMessageHandler;
  std::map<ePacketMessageType, ClientMessageHandler> m_dicResultHandler;
  ClientMessageHandler m_PublicHandler;
  int64_t m_lRefreshPortraitCheckTicks = 0;
  int m_nUpdateSkipCount = 0;
  std::atomic<bool> m_bSaveWait = false;
  bool m_bSavePending = false;
  engine::Handle<StateManager> m_SaveHost;
  engine::RoutineHandle m_SaveRoutine;
  std::unique_ptr<VirtualServerCommunity> m_Community;
};
