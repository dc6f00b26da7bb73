#pragma once
// The local game server's link to the community server: one WebSocket per run, opened when the
// login completes, that carries the requests other players take part in and brings back their
// answers and the community's pushes. Socket events arrive on the socket's own thread and are
// handed to the main thread through locked containers that a 0.1 s pump empties, one received
// frame per tick, so every completion and every answer runs on the main thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class StateManager;
class VirtualServerManager;

namespace net {
class IWebSocket;
}

enum class eConnectProcess : int { NONE = 0, SOCKET_CONNECTING = 1, LOGIN_START = 2, LOGIN_COMPLETE = 3 };

// The completion of one community request, run on the main thread by the pump with the answer's
// result code (SUCCESS when the answer carries none).
using OnCommunityPacketComplete =
    std::function<void(eCommunityPacketType eType, const json::NodePtr& body, ePacketResult eResult)>;
// A feature's check of an answer against the request it is about to complete; false answers that
// request as unreadable instead.
using OnCommunityAnswerCheck = std::function<bool(const json::NodePtr& body)>;

// One request waiting for its community answer. Requests of one community type wait in the order
// they were sent: the community server answers a connection's frames in that order.
struct stCommunityWait {
  // The local request type the answer goes to.
  ePacketMessageType m_eLocalType = ePacketMessageType::NONE;
  OnCommunityPacketComplete m_fnComplete;
  OnCommunityAnswerCheck m_fnCheck;
};

struct stNetworkReConnectData {
  bool m_bReConnectInit = true;
};

struct stCommunityPacketData {
  eCommunityPacketType m_ePacketType = eCommunityPacketType::NONE;
  // The body when the frame's body is a JSON object, else null.
  json::NodePtr m_BodyData;
};

// {"PACKET": type as decimal text, "BODY": Base64 of the body's compact JSON}; a null body is
// written as {}.
std::string WriteCommunityPacket(eCommunityPacketType eType, const json::NodePtr& body);
// A received frame: false (dropped) when the text is no JSON object or its "BODY" is no Base64.
// "PACKET" reads from a number or decimal text, 0 when missing; a body that is no object is null.
bool ReadCommunityPacket(std::string_view strText, stCommunityPacketData& packet);

class VirtualServerCommunity {
 public:
  // Between two pump ticks, in real seconds.
  static constexpr double kPumpSeconds = 0.1;
  // No reconnect is asked for this long after a connect or login attempt began, in ticks of the
  // engine's wall clock (the machine's time, whatever the time factor).
  static constexpr int64_t kReConnectDebounceTicks = 60'000'000;
  // The result a feature sees for an answer whose body could not be read.
  static constexpr ePacketResult kUnreadableResult = ePacketResult::EXPIRATION_DATE;
  // The community server reads no frame above this and answers it under no request's type.
  static constexpr size_t kMaxFrameBytes = 64 * 1024;

  explicit VirtualServerCommunity(VirtualServerManager& server);
  ~VirtualServerCommunity();
  VirtualServerCommunity(const VirtualServerCommunity&) = delete;
  VirtualServerCommunity& operator=(const VirtualServerCommunity&) = delete;

  // Starts the pump on the state machine's object (kept across scene loads); the server calls it
  // from its InitData, and the socket set-up again in case there was no state machine then.
  void Start();
  // Creates the socket when there is none, binds its events and connects unless it is open. The
  // login completion calls it at its end. Without a community address it does nothing.
  void SetUpCommunitySocket();
  // Sends one frame, or keeps it until the next community login when it cannot go yet. A given
  // completion waits behind those of the same type sent before it; a frame without one waits for
  // nothing (its answer, if any, finds no completion when none is waiting). A login replaces the
  // login completion.
  void SendPacket(eCommunityPacketType eType, const json::NodePtr& body, stCommunityWait wait);
  void SendPacket(eCommunityPacketType eType, const json::NodePtr& body, OnCommunityPacketComplete fnComplete = {});
  // The result of an answer body as completions see it: its PACKET_RESULT "RESULT", SUCCESS when
  // it has none.
  static ePacketResult ResultOf(const json::NodePtr& body);
  // Asks for one reconnect; ignored within 6 s of a connect or login attempt.
  void AddReConnectData();
  // Reconnects the socket; only the pump calls it.
  void ReConnect();
  // Closes the socket and keeps the client for later reconnects.
  void DisconnectServer();
  // Closes the socket and drops the client (the app quits).
  void CloseCommunitySocket();
  // True when the device address equals the one of the last connection.
  bool IsSameLocalIP() const;
  // True for a wss:// address or one on this machine: what goes there is read by no one on the
  // way, so the login's token may go there.
  static bool TravelsUnread(const std::string& strAddress);

  // Local requests the link forwards and answers when the community server has answered.
  static bool IsForwarded(ePacketMessageType eType) { return eType == ePacketMessageType::SYNC_ACCOUNT_DATA; }
  // Forwards such a request; false for a type that is not one.
  bool ForwardRequest(ePacketMessageType eType, const json::NodePtr& body);

  eConnectProcess CONNECT_PROCESS() const;
  // When the state last changed, in ticks of the engine's wall clock.
  int64_t CONNECT_PROCESS_TICKS() const;
  std::string LAST_MY_IP() const;
  bool HAS_CLIENT() const;
  bool IS_OPEN() const;
  size_t WAITING_PACKET_COUNT() const { return m_listSendPacket.size(); }
  bool IS_PUMPING() const { return m_PumpHost.Get() != nullptr; }
  // The completions waiting for an answer of the type.
  size_t WAITING_COMPLETION_COUNT(eCommunityPacketType eType) const;
  // The completions waiting for an answer, of every type.
  size_t WAITING_COMPLETION_COUNT() const;

 private:
  // Stamps state changes with UTC now as the main thread last saw it (at most one pump tick old),
  // so the socket's thread never reads the engine's clock.
  void _PublishNow();
  void _SetConnectState(eConnectProcess eState);
  // The configured community address (the test server's in test mode).
  static std::string _GetIP();
  static bool _RemoteCertificateValidationCallback(bool bPolicyErrors);

  // Socket thread.
  void _ClientConnected();
  void _ClientClosed();
  void _Error(const std::optional<std::string>& strError);
  void _RecvAction(const std::string& strText);
  static void _Unknowned(int nState);

  // Main thread, from the pump.
  engine::Routine _Pump();
  void _PumpTick();
  void _HandlePacket(stCommunityPacketData packet);
  // At a new login: the requests whose frames went out on an earlier connection will never be
  // answered, so they are answered as disconnected; those that waited go out on this one.
  void _SettleWaitingCompletions();
  void _ReceivedEcho(const json::NodePtr& body);
  void _OnReceivedLoginPacket(eCommunityPacketType eType, const json::NodePtr& body, ePacketResult eResult);
  void _SyncAccountData(const json::NodePtr& body);
  void _SyncAccountDataBackEnd(eCommunityPacketType eType, const json::NodePtr& body, ePacketResult eResult);
  engine::Routine _SendTeamCharacter();
  void _StopPump();

  // Runs fn with the client under its lock; false when there is none. Socket calls only post
  // work to the socket's thread, so holding the lock over one never waits on that thread.
  template <class F>
  bool _WithClient(F&& fn) const;

  VirtualServerManager& m_Server;

  std::atomic<int64_t> m_lNowTicks{0};
  mutable std::mutex m_StateLock;
  eConnectProcess m_eConnectProcess = eConnectProcess::NONE;
  int64_t m_lConnectProcessTicks = 0;
  std::string m_strLastMyIP;
  // Taken at the set-up, so the socket's thread never reads the store.
  int64_t m_lUserId = 0;
  // The partner session's community token, taken with the user id; never logged.
  std::string m_strLoginToken;

  mutable std::mutex m_ClientLock;
  std::unique_ptr<net::IWebSocket> m_CommunityClient;

  std::mutex m_ReConnectLock;
  std::vector<stNetworkReConnectData> m_listReConnectData;

  std::mutex m_QueueLock;
  std::deque<stCommunityPacketData> m_queuePacketData;

  struct stWaitEntry {
    stCommunityWait m_Wait;
    // The connection its frame went out on; 0 while the frame waits for a login.
    int64_t m_nConnection = 0;
  };
  mutable std::mutex m_CompleteLock;
  std::map<eCommunityPacketType, std::deque<stWaitEntry>> m_dicCompleteCallback;
  // Counts the socket's connections; the socket's thread raises it before each login.
  std::atomic<int64_t> m_nConnection{0};

  // Main thread only.
  std::vector<std::string> m_listSendPacket;
  engine::Handle<StateManager> m_PumpHost;
  engine::RoutineHandle m_PumpRoutine;
  engine::RoutineHandle m_TeamRoutine;
};
