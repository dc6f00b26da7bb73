/*
 * Keeps the local server's link to the community server: it sends frames over a web socket,
 * matches answers to waiting completions and passes the results to VirtualServerManager. Socket
 * events arrive on the socket's own thread and mostly just queue packets or reconnect requests,
 * which the pump works off on the main thread. A connection goes from SOCKET_CONNECTING through
 * LOGIN_START to LOGIN_COMPLETE, and other frames wait in m_listSendPacket until the login is
 * answered. Separate locks guard the client, the state, the completions and the two queues, and
 * completions are called with none of them held.
 */
#include "server/VirtualServerCommunity.h"

#include <exception>
#include <utility>

#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "platform/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/WebSocket.h"
#include "platform/text/Base64.h"
#include "server/ClientNetworkManager.h"
#include "server/CommunityPostBox.h"
#include "server/PacketHandler.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerManager.h"

namespace {

// Builds {"PACKET_RESULT": {"RESULT": n}}, the shape ResultOf reads back, so results made here
// look to a completion like the server's own.
json::NodePtr _ResultBody(ePacketResult eResult) {
  json::NodePtr result = json::Node::MakeObject();
  result->Set("RESULT", json::Node::MakeInt(static_cast<int>(eResult)));
  json::NodePtr body = json::Node::MakeObject();
  body->Set("PACKET_RESULT", result);
  return body;
}

}  // namespace

// The type travels as decimal text, so a type of value 7 becomes "7", and the body as Base64 of
// its JSON text. A null body is sent as an empty object.
std::string WriteCommunityPacket(eCommunityPacketType eType, const json::NodePtr& body) {
  json::NodePtr frame = json::Node::MakeObject();
  frame->Set("PACKET", json::Node::MakeString(std::to_string(static_cast<int>(eType))));
  frame->Set("BODY", json::Node::MakeString(text::Base64Encode(body ? body->ToString() : std::string("{}"))));
  return frame->ToString();
}

// Returns false when the text is no JSON object or BODY is not valid Base64. A body that decodes
// but is no JSON object still returns true with m_BodyData null, so _HandlePacket can answer the
// waiting completion with kUnreadableResult.
bool ReadCommunityPacket(std::string_view strText, stCommunityPacketData& packet) {
  packet = {};
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  if (const json::Node* pType = parsed.m_Node->Find("PACKET")) {
    packet.m_ePacketType = static_cast<eCommunityPacketType>(pType->AsInt());
  }
  std::string strBody;
  if (const json::Node* pBody = parsed.m_Node->Find("BODY")) {
    if (!text::Base64Decode(pBody->StringView(), strBody)) return false;
  }
  const json::stParseResult body = json::Parse(strBody);
  if (body.Ok() && body.m_Node->IsObject()) packet.m_BodyData = body.m_Node;
  return true;
}

VirtualServerCommunity::VirtualServerCommunity(VirtualServerManager& server) : m_Server(server) {}

VirtualServerCommunity::~VirtualServerCommunity() {
  // The routines stop before the client goes, so no pump tick can run on a half-destroyed object.
  _StopPump();
  // Joins the socket's thread: no event reaches this object after it is gone.
  std::unique_ptr<net::IWebSocket> pClient;
  {
    // Moved out under the lock but destroyed after its release: socket events take m_ClientLock
    // too, for instance when _ClientConnected sends the login, and joining their thread with the
    // lock held could block for ever.
    std::lock_guard lock(m_ClientLock);
    pClient = std::move(m_CommunityClient);
  }
  pClient.reset();
}

// Runs fn with m_ClientLock held, which keeps the client from being replaced or dropped during the
// call. True means that fn ran, not that its send or connect succeeded.
template <class F>
bool VirtualServerCommunity::_WithClient(F&& fn) const {
  std::lock_guard lock(m_ClientLock);
  if (!m_CommunityClient) return false;
  fn(*m_CommunityClient);
  return true;
}

// ---- State ----

// The connect debounce waits on the server's answer, so it counts the machine's time, not game time.
void VirtualServerCommunity::_PublishNow() {
  // The socket's thread does not read the engine's clock; its events use this stored value, which
  // pump ticks and main-thread calls refresh.
  m_lNowTicks =
      static_cast<int64_t>(engine::Engine::Instance().WallSeconds() * static_cast<double>(engine::kTicksPerSecond));
}

// State and time change under one lock, so the debounce in AddReConnectData cannot pair a new
// state with the time of the old one.
void VirtualServerCommunity::_SetConnectState(eConnectProcess eState) {
  const int64_t lNow = m_lNowTicks;
  std::lock_guard lock(m_StateLock);
  m_eConnectProcess = eState;
  m_lConnectProcessTicks = lNow;
}

eConnectProcess VirtualServerCommunity::CONNECT_PROCESS() const {
  std::lock_guard lock(m_StateLock);
  return m_eConnectProcess;
}

int64_t VirtualServerCommunity::CONNECT_PROCESS_TICKS() const {
  std::lock_guard lock(m_StateLock);
  return m_lConnectProcessTicks;
}

std::string VirtualServerCommunity::LAST_MY_IP() const {
  std::lock_guard lock(m_StateLock);
  return m_strLastMyIP;
}

bool VirtualServerCommunity::HAS_CLIENT() const {
  std::lock_guard lock(m_ClientLock);
  return m_CommunityClient != nullptr;
}

// False both for a closed socket and when there is no client.
bool VirtualServerCommunity::IS_OPEN() const {
  bool bOpen = false;
  _WithClient([&](net::IWebSocket& client) { bOpen = client.IsOpen(); });
  return bOpen;
}

// Compares the device's present address with the one noted at the last set-up or reconnect. A
// difference makes SendPacket hold its frame and ask for a reconnect.
bool VirtualServerCommunity::IsSameLocalIP() const { return VornaGlobal::GetLocalIPAddress() == LAST_MY_IP(); }

std::string VirtualServerCommunity::_GetIP() {
  return VornaGlobal::TEST_MODE ? VornaString::COMMUNITY_TEST_SERVER_IP : VornaString::COMMUNITY_SERVER_IP;
}

bool VirtualServerCommunity::_RemoteCertificateValidationCallback(bool bPolicyErrors) { return !bPolicyErrors; }

bool VirtualServerCommunity::TravelsUnread(const std::string& strAddress) {
  net::stWebSocketAddress address;
  if (!net::ParseWebSocketAddress(strAddress, address)) return false;
  return address.m_bSecure || address.m_strHost == "127.0.0.1" || address.m_strHost == "localhost" ||
         address.m_strHost == "::1";
}

// ---- Set-up and the calls of the client layer ----

void VirtualServerCommunity::Start() {
  _PublishNow();
  // A second call leaves the running pump alone. Without a StateManager m_PumpHost stays unset, so
  // a later call can still start it.
  if (m_PumpHost) return;
  StateManager* pHost = StateManager::Instance();
  if (!pHost) return;
  m_PumpHost = pHost;
  m_PumpRoutine = pHost->StartRoutine(_Pump());
}

void VirtualServerCommunity::_StopPump() {
  if (StateManager* pHost = m_PumpHost.Get()) {
    pHost->StopRoutine(m_PumpRoutine);
    pHost->StopRoutine(m_TeamRoutine);
  }
  m_PumpHost.Reset();
}

// May run again at any time: it keeps an existing client, renews its events, user id and token,
// and connects only if the socket is not open.
void VirtualServerCommunity::SetUpCommunitySocket() {
  Start();
  // The game always sets one (its own local server when none is configured); without one there is
  // nothing to connect to, and frames wait.
  if (_GetIP().empty()) {
    engine::Log("Community Server -- no address is set");
    return;
  }
  bool bUnread = false;
  {
    std::lock_guard lock(m_ClientLock);
    if (!m_CommunityClient) {
      const std::string strAddress = _GetIP();
      // Allowed for a peer on this machine; anywhere else the user id and the guild traffic travel
      // readable by anyone on the way.
      if (!TravelsUnread(strAddress)) engine::Log("Community address is not encrypted: " + strAddress);
      m_CommunityClient = net::WebSockets().Create(strAddress);
    }
    // Asks the client for its address instead of _GetIP, because an existing client keeps the
    // address it was created with.
    bUnread = TravelsUnread(m_CommunityClient->Url());
    m_CommunityClient->SetCertificateCheck(&VirtualServerCommunity::_RemoteCertificateValidationCallback);
    m_CommunityClient->SetTrustedCertificates(VornaString::COMMUNITY_SERVER_CA);
    // Replacing the whole set binds each event once however often the set-up runs.
    m_CommunityClient->SetEvents({
        [this] { _ClientConnected(); },
        [this] { _ClientClosed(); },
        [this](const std::optional<std::string>& strError) { _Error(strError); },
        [this](const std::string& strText) { _RecvAction(strText); },
    });
  }
  const std::string strMyIP = VornaGlobal::GetLocalIPAddress();
  const BaseDataBase* pStore = m_Server.DATABASE();
  {
    std::lock_guard lock(m_StateLock);
    m_strLastMyIP = strMyIP;
    m_lUserId = pStore ? pStore->USER_INSTANCE().USER_ID() : 0;
    // The token would let anyone who reads it log in as this player until it expires.
    m_strLoginToken = bUnread ? ServerLinks().CommunityLoginToken() : std::string();
  }
  // Connecting comes last: the open event reads the user id and token on the socket's thread, so
  // both must be stored by then.
  _WithClient([](net::IWebSocket& client) {
    if (!client.IsOpen()) client.ConnectAsync();
  });
}

// A completion given this way has no check function, and its local type is NONE.
void VirtualServerCommunity::SendPacket(eCommunityPacketType eType, const json::NodePtr& body,
                                        OnCommunityPacketComplete fnComplete) {
  SendPacket(eType, body, stCommunityWait{ePacketMessageType::NONE, std::move(fnComplete), {}});
}

// Sends the frame at once or keeps it until the next login completes. Answers carry no request id,
// so a completion waits in a queue for its packet type and the oldest entry gets the next answer
// of that type.
void VirtualServerCommunity::SendPacket(eCommunityPacketType eType, const json::NodePtr& body, stCommunityWait wait) {
  // Noted now because wait is moved into the queue before the later tests need it.
  const bool bWaits = static_cast<bool>(wait.m_fnComplete);
  std::string strFrame = WriteCommunityPacket(eType, body);
  // Refused here: sent, its answer would reach no completion, and the request would wait for ever.
  if (strFrame.size() > kMaxFrameBytes) {
    engine::Log("The frame of " + GetCommunityPacketTypeName(eType) + " is too long to send");
    if (bWaits) {
      json::NodePtr refusal = json::Node::MakeObject();
      VirtualServerBodyMaker::SetResult(refusal, ePacketResult::CONDITION_FAILED);
      // On this path the completion runs before SendPacket returns.
      wait.m_fnComplete(eType, refusal, ePacketResult::CONDITION_FAILED);
    }
    return;
  }

  // The login goes out from the socket's open event, whatever the state says.
  if (eType == eCommunityPacketType::LOGIN) {
    {
      // Just one login can wait: an entry left by an earlier connection is cleared, or it would
      // take the answer meant for this one. The new entry goes in before the send because the main
      // thread may handle the answer immediately.
      std::lock_guard lock(m_CompleteLock);
      std::deque<stWaitEntry>& queue = m_dicCompleteCallback[eType];
      queue.clear();
      if (bWaits) queue.push_back({std::move(wait), m_nConnection});
    }
    engine::Log("Send Login");
    _WithClient([&](net::IWebSocket& client) { client.Send(std::move(strFrame)); });
    return;
  }
  // Frames other than the login are sent from the main thread only, as is every answer handled:
  // the entry is in place before its answer can be looked at.
  if (bWaits) {
    std::lock_guard lock(m_CompleteLock);
    // Connection number 0 marks a frame not yet sent on any connection; _SettleWaitingCompletions
    // keeps such entries.
    m_dicCompleteCallback[eType].push_back({std::move(wait), 0});
  }

  _PublishNow();
  const bool bMoved = !IsSameLocalIP();
  // Read before the send. If the socket reconnects in between, say from 4 to 5, the entry carries
  // 4 and is later settled as lost instead of waiting for an answer that cannot come.
  const int64_t nConnection = m_nConnection;
  bool bSent = false;
  if (CONNECT_PROCESS() == eConnectProcess::LOGIN_COMPLETE && !bMoved) {
    _WithClient([&](net::IWebSocket& client) {
      // The frame is not moved here, because a failed send still has to store it below.
      if (client.IsOpen()) bSent = client.Send(strFrame);
    });
  }
  if (bSent) {
    if (bWaits) {
      std::lock_guard lock(m_CompleteLock);
      // back() is still the entry pushed above, as entries of these types are added on the main
      // thread only.
      m_dicCompleteCallback[eType].back().m_nConnection = nConnection;
    }
    return;
  }
  // The completion keeps connection number 0, and the frame goes out when a login completes.
  m_listSendPacket.push_back(std::move(strFrame));
  AddReConnectData();
}

size_t VirtualServerCommunity::WAITING_COMPLETION_COUNT(eCommunityPacketType eType) const {
  std::lock_guard lock(m_CompleteLock);
  const auto it = m_dicCompleteCallback.find(eType);
  return it != m_dicCompleteCallback.end() ? it->second.size() : 0;
}

size_t VirtualServerCommunity::WAITING_COMPLETION_COUNT() const {
  std::lock_guard lock(m_CompleteLock);
  size_t nCount = 0;
  for (const auto& [eType, listCallback] : m_dicCompleteCallback) nCount += listCallback.size();
  return nCount;
}

// A body without a PACKET_RESULT object counts as SUCCESS, and a result object without RESULT
// reads as code 0.
ePacketResult VirtualServerCommunity::ResultOf(const json::NodePtr& body) {
  const json::NodePtr result = body ? body->Get("PACKET_RESULT") : nullptr;
  if (!result || !result->IsObject()) return ePacketResult::SUCCESS;
  const json::NodePtr code = result->Get("RESULT");
  return static_cast<ePacketResult>(code ? code->AsInt() : 0);
}

// Only files a request, since socket events call it from their own thread; the next pump tick does
// the reconnecting. While an attempt is under way, requests are dropped until
// kReConnectDebounceTicks have passed: with an attempt noted at tick 1000 and a debounce of 500,
// one at 1499 is dropped and one at 1500 accepted.
void VirtualServerCommunity::AddReConnectData() {
  {
    std::lock_guard lock(m_StateLock);
    const bool bAttempting =
        m_eConnectProcess == eConnectProcess::SOCKET_CONNECTING || m_eConnectProcess == eConnectProcess::LOGIN_START;
    if (bAttempting && m_lNowTicks < m_lConnectProcessTicks + kReConnectDebounceTicks) return;
  }
  std::lock_guard lock(m_ReConnectLock);
  // One request is enough, as a tick clears the whole list and reconnects once.
  if (!m_listReConnectData.empty()) {
    engine::Log("Already ReConnect Data");
    return;
  }
  engine::Log("Add ReConnect Data");
  m_listReConnectData.push_back({true});
}

void VirtualServerCommunity::ReConnect() {
  const std::string strMyIP = VornaGlobal::GetLocalIPAddress();
  // An open socket on the device's old address would keep its frames waiting until it happened to
  // close: it is closed now, and its close event asks for the reconnect on the new address.
  if (strMyIP != LAST_MY_IP() && IS_OPEN()) {
    engine::Log("ReConnect -- the device address changed, closing the socket first");
    DisconnectServer();
    return;
  }
  // Set before ConnectAsync, because the open event sets LOGIN_START from another thread and a
  // later write here would overwrite it. It also starts the debounce period.
  _SetConnectState(eConnectProcess::SOCKET_CONNECTING);
  engine::Log("ReConnect");
  {
    std::lock_guard lock(m_StateLock);
    m_strLastMyIP = strMyIP;
  }
  // Before the first login completion there is no socket: the frame waits for the one the login
  // completion makes.
  _WithClient([](net::IWebSocket& client) {
    if (!client.IsOpen()) client.ConnectAsync();
  });
}

void VirtualServerCommunity::DisconnectServer() {
  // NONE is set before closing, so the reconnect request from the close event is not held back by
  // the debounce.
  _SetConnectState(eConnectProcess::NONE);
  _WithClient([](net::IWebSocket& client) { client.Close(); });
}

// Unlike DisconnectServer this gives up the client itself, so ReConnect has nothing to open until
// SetUpCommunitySocket creates a new one. Stored frames and waiting completions stay.
void VirtualServerCommunity::CloseCommunitySocket() {
  _PublishNow();
  _SetConnectState(eConnectProcess::NONE);
  std::unique_ptr<net::IWebSocket> pClient;
  {
    std::lock_guard lock(m_ClientLock);
    pClient = std::move(m_CommunityClient);
  }
  if (pClient) pClient->Close();
  // Dropped outside the lock: dropping joins the socket's thread, whose events may wait for it.
  pClient.reset();
}

// True means the request was taken over, and its answer arrives later through
// _SyncAccountDataBackEnd. False leaves the request to the caller.
bool VirtualServerCommunity::ForwardRequest(ePacketMessageType eType, const json::NodePtr& body) {
  if (!IsForwarded(eType)) return false;
  _SyncAccountData(body);
  return true;
}

// ---- Socket events (the socket's thread) ----

void VirtualServerCommunity::_ClientConnected() {
  engine::Log("Connected Socket");
  // Counted up before the login goes out, so completions stamped with an earlier number can be
  // recognised as lost once this login is answered.
  ++m_nConnection;
  _SetConnectState(eConnectProcess::LOGIN_START);
  int64_t lUserId = 0;
  std::string strToken;
  {
    // Copied under the lock because the set-up writes both values from the main thread.
    std::lock_guard lock(m_StateLock);
    lUserId = m_lUserId;
    strToken = m_strLoginToken;
  }
  json::NodePtr body = json::Node::MakeObject();
  body->Set("ID", json::Node::MakeInt(lUserId));
  // A server serving other machines takes the id only with the partner service's word for it.
  if (!strToken.empty()) body->Set("TOKEN", json::Node::MakeString(strToken));
  SendPacket(eCommunityPacketType::LOGIN, body,
             [this](eCommunityPacketType eType, const json::NodePtr& answer, ePacketResult eResult) {
               _OnReceivedLoginPacket(eType, answer, eResult);
             });
}

void VirtualServerCommunity::_ClientClosed() {
  engine::Log("Closed Socket");
  AddReConnectData();
}

void VirtualServerCommunity::_Error(const std::optional<std::string>& strError) {
  if (!strError) {
    engine::Log("Socekt Error");
    return;
  }
  engine::Log("Community Server -- " + *strError);
  // An error on a closed socket resets the state to NONE, which lifts the debounce for the next
  // reconnect request. An open socket is left running.
  if (!IS_OPEN()) {
    DisconnectServer();
  } else {
    engine::Log("Error - Already Connected");
  }
}

// Parses on the socket's thread but handles nothing there; the packet waits for a pump tick, which
// keeps completions on the main thread.
void VirtualServerCommunity::_RecvAction(const std::string& strText) {
  if (strText.empty()) {
    engine::Log("String Null!!");
    return;
  }
  stCommunityPacketData packet;
  if (!ReadCommunityPacket(strText, packet)) return;
  std::lock_guard lock(m_QueueLock);
  m_queuePacketData.push_back(std::move(packet));
}

void VirtualServerCommunity::_Unknowned(int nState) { engine::Log("UnknownState -- " + std::to_string(nState)); }

// ---- The pump (main thread) ----

engine::Routine VirtualServerCommunity::_Pump() {
  WaitForSecondsRealTimeOptimized wait(static_cast<float>(kPumpSeconds));
  for (;;) {
    co_await wait;
    wait.RefreshTime();
    _PumpTick();
  }
}

// Reconnects first, then handles at most one packet, so three queued frames take three ticks. This
// spreads the work when many arrive together.
void VirtualServerCommunity::_PumpTick() {
  _PublishNow();
  bool bReConnect = false;
  {
    // The list is emptied under the lock but ReConnect runs outside it, since closing the socket
    // there can lead to AddReConnectData, which takes the same lock.
    std::lock_guard lock(m_ReConnectLock);
    bReConnect = !m_listReConnectData.empty();
    m_listReConnectData.clear();
  }
  if (bReConnect) ReConnect();

  std::optional<stCommunityPacketData> packet;
  {
    // The packet is moved out so that the socket's thread can go on queueing while it is handled.
    std::lock_guard lock(m_QueueLock);
    if (!m_queuePacketData.empty()) {
      packet = std::move(m_queuePacketData.front());
      m_queuePacketData.pop_front();
    }
  }
  if (!packet) return;
  try {
    _HandlePacket(std::move(*packet));
  } catch (const std::exception& e) {
    // One bad frame costs only itself; the pump goes on with the next tick.
    engine::Log(e.what());
  } catch (...) {
    engine::Log("A community frame failed for an unknown reason");
  }
}

void VirtualServerCommunity::_HandlePacket(stCommunityPacketData packet) {
  const eCommunityPacketType eType = packet.m_ePacketType;
  // An unreadable body is replaced by an error result, so the waiting completion is still answered
  // and the code below can rely on a non-null body.
  json::NodePtr body = packet.m_BodyData ? packet.m_BodyData : _ResultBody(kUnreadableResult);

  std::optional<stCommunityWait> wait;
  {
    std::lock_guard lock(m_CompleteLock);
    const auto it = m_dicCompleteCallback.find(eType);
    if (it != m_dicCompleteCallback.end() && !it->second.empty()) {
      // Taken out of the queue before it is called: a completion may call SendPacket, which locks
      // m_CompleteLock and adds to these queues.
      wait = std::move(it->second.front().m_Wait);
      it->second.pop_front();
    }
  }
  if (wait) {
    ePacketResult eResult = ResultOf(body);
    // A failed check replaces both body and result, so the completion does not see the rejected
    // data even if the server reported success.
    if (wait->m_fnCheck && !wait->m_fnCheck(body)) {
      engine::Log("The answer to " + GetPacketMessageTypeName(wait->m_eLocalType) + " failed its check");
      body = _ResultBody(kUnreadableResult);
      eResult = kUnreadableResult;
    }
    wait->m_fnComplete(eType, body, eResult);
  }
  if (eType == eCommunityPacketType::ECHO) _ReceivedEcho(body);
}

// Sorts the waiting completions once a login is answered. On connection 3, an entry stamped 2 is
// lost, since its answer was due on a closed socket; one stamped 0 has not been sent and is
// restamped 3, just before _OnReceivedLoginPacket sends the stored frames. The login queue is
// skipped, as SendPacket clears it for each new login.
void VirtualServerCommunity::_SettleWaitingCompletions() {
  const int64_t nConnection = m_nConnection;
  std::vector<std::pair<eCommunityPacketType, stCommunityWait>> listLost;
  {
    std::lock_guard lock(m_CompleteLock);
    for (auto& [eType, queue] : m_dicCompleteCallback) {
      if (eType == eCommunityPacketType::LOGIN) continue;
      std::deque<stWaitEntry> kept;
      for (stWaitEntry& entry : queue) {
        if (entry.m_nConnection != 0 && entry.m_nConnection != nConnection) {
          listLost.emplace_back(eType, std::move(entry.m_Wait));
        } else {
          entry.m_nConnection = nConnection;
          kept.push_back(std::move(entry));
        }
      }
      queue = std::move(kept);
    }
  }
  // Called after the lock is released, because a completion may send again and so need
  // m_CompleteLock itself.
  for (auto& [eType, wait] : listLost) {
    wait.m_fnComplete(eType, _ResultBody(ePacketResult::NETWORK_DISCONNECTED), ePacketResult::NETWORK_DISCONNECTED);
  }
}

// Stores mail that came with an echo, acknowledges it, and passes the echo on whether or not it
// held mail. body must not be null.
void VirtualServerCommunity::_ReceivedEcho(const json::NodePtr& body) {
  const json::NodePtr listPost = body->Get("COMMUNITY_POST");
  BaseDataBase* pStore = m_Server.DATABASE();
  if (listPost && listPost->IsArray() && pStore) {
    const json::NodePtr postLT = body->Get("COMMUNITY_POST_LT");
    // Read before body is handed to PostCommunityMail and written to by WriteAnswer, so the
    // acknowledgement repeats the value the server sent.
    const int64_t lPostLT = postLT ? postLT->AsLong() : 0;
    PacketChangeSet changes(*pStore);
    const int nPosted = PostCommunityMail(changes, body);
    if (nPosted > 0 && !changes.IsEmpty()) {
      // The community server forgets the mail once acknowledged: it must be stored here first. A
      // failed save sends no acknowledgement, so the mail comes again.
      if (pStore->Save()) {
        json::NodePtr ack = json::Node::MakeObject();
        ack->Set("COMMUNITY_POST_LT", json::Node::MakeInt(lPostLT));
        SendPacket(eCommunityPacketType::COMMUNITY_POST_RESULT_PACKET, ack);
      } else {
        engine::Log("Community mail kept unacknowledged: the store could not be saved");
      }
      changes.WriteAnswer(body);
    }
  }
  m_Server._PacketEndProcess(ePacketMessageType::ECHO, body, nullptr);
}

void VirtualServerCommunity::_OnReceivedLoginPacket(eCommunityPacketType eType, const json::NodePtr& body,
                                                    ePacketResult eResult) {
  (void)eType;
  (void)eResult;
  // Comes first because SendPacket sends directly only in this state; the sync requested below
  // would otherwise be stored and ask for another reconnect.
  _SetConnectState(eConnectProcess::LOGIN_COMPLETE);
  engine::Log("Login Complete");
  m_Server._PacketEndProcess(ePacketMessageType::GUILD_UPDATE, body, nullptr);
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->SendSyncAccountData();
  if (StateManager* pHost = m_PumpHost.Get()) {
    // A quick second login would otherwise leave two delayed team sends running.
    pHost->StopRoutine(m_TeamRoutine);
    m_TeamRoutine = pHost->StartRoutine(_SendTeamCharacter());
  }

  // Must come before the stored frames go out, so that their completions already carry this
  // connection's number.
  _SettleWaitingCompletions();
  engine::Log("Rest Packet -- " + std::to_string(m_listSendPacket.size()));
  std::vector<std::string> listSend = std::move(m_listSendPacket);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly before new frames
  // are stored.
  m_listSendPacket.clear();
  _WithClient([&](net::IWebSocket& client) {
    for (std::string& strFrame : listSend) {
      if (client.IsOpen()) client.Send(std::move(strFrame));
    }
  });
}

// Forwards only the request's TO_DICTIONARY_1 part; if that is missing or no object, an empty
// object is sent, so the request still gets its answer.
void VirtualServerCommunity::_SyncAccountData(const json::NodePtr& body) {
  json::NodePtr summary = body ? body->Get(GetPacketBodyTypeName(ePacketBodyType::TO_DICTIONARY_1)) : nullptr;
  if (!summary || !summary->IsObject()) summary = json::Node::MakeObject();
  SendPacket(eCommunityPacketType::SYNC_ACCOUNT_DATA, summary,
             [this](eCommunityPacketType eType, const json::NodePtr& answer, ePacketResult eResult) {
               _SyncAccountDataBackEnd(eType, answer, eResult);
             });
}

void VirtualServerCommunity::_SyncAccountDataBackEnd(eCommunityPacketType eType, const json::NodePtr& body,
                                                     ePacketResult eResult) {
  (void)eType;
  (void)eResult;
  // Hands the answer back under the local message type, which ends the request that ForwardRequest
  // took over.
  m_Server._PacketEndProcess(ePacketMessageType::SYNC_ACCOUNT_DATA, body, nullptr);
}

engine::Routine VirtualServerCommunity::_SendTeamCharacter() {
  co_await engine::WaitRealSeconds{1.0};
  // Tested again after the wait, as the manager may have gone during that second.
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->SendArenaMyTeamCharacter();
}
