/*
 * Carries requests to the in-process server and spreads its answers to whoever waits for them. A
 * send stores one completion per message type and passes the body on; the answer returns through
 * OnReceived, which has the body processed, runs and drops that completion, handles a few special
 * types and then raises the listener events. The login and ping flags set on that path steer the
 * three timer routines, which send through the same path. Listener lists are replaced and never
 * edited in place, so a raise can run without holding the lock.
 */
#include "server/ClientNetworkManager.h"

#include <utility>

#include "core/Time.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/UIManager.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/device/Application.h"
#include "server/ClientBodyMaker.h"
#include "server/ClientBodyProcess.h"

// ---- PacketCompleteEvent ----

std::shared_ptr<const PacketCompleteEvent::List> PacketCompleteEvent::_Snapshot() const {
  // The lock covers only the copy of the pointer. Listeners run after it is released, so one of
  // them may call Add or Remove without deadlocking on this non-recursive mutex.
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_pList;
}

// Equal listeners are not merged: one added twice is called twice per answer and needs two Remove
// calls.
void PacketCompleteEvent::Add(const OnPacketComplete& listener) {
  if (!listener) return;
  std::lock_guard<std::mutex> lock(m_Mutex);
  auto pNext = std::make_shared<List>(*m_pList);
  pNext->push_back(listener);
  m_pList = std::move(pNext);
}

bool PacketCompleteEvent::Remove(const OnPacketComplete& listener) {
  if (!listener) return false;
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Searches from the back, so removing A from [A, B, A] leaves [A, B]. The index is unsigned and
  // is tested before it is lowered: size 3 visits 2, 1, 0, and an empty list is never entered.
  for (size_t i = m_pList->size(); i-- > 0;) {
    if (!((*m_pList)[i] == listener)) continue;
    auto pNext = std::make_shared<List>(*m_pList);
    pNext->erase(pNext->begin() + static_cast<std::ptrdiff_t>(i));
    m_pList = std::move(pNext);
    return true;
  }
  return false;
}

void PacketCompleteEvent::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  // An empty list takes the place of the old one, not null, because Add, Remove and Invoke
  // dereference m_pList without a test.
  m_pList = std::make_shared<const List>();
}

void PacketCompleteEvent::Invoke(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) const {
  // This local pointer keeps the old list alive if a listener replaces m_pList during the loop.
  const std::shared_ptr<const List> pList = _Snapshot();
  for (const OnPacketComplete& listener : *pList) listener(eType, eResult, body);
}

// ---- ClientNetworkManager ----

ClientNetworkManager::ClientNetworkManager() : m_dicTempPing(json::Node::MakeObject()) {}

void ClientNetworkManager::InitData() {
  ClientBodyProcess::InitData();
  // Must be set before the routines start, since _Ping and _SyncAccountData end as soon as their
  // loops find it false.
  m_bPing = true;
  StartRoutine(_Ping());
  StartRoutine(_SyncAccountData());
  StartRoutine(_RequestArenaState());
}

// Choosing the current mode again returns at once, so the registration below runs only on a change
// into VIRTUAL.
void ClientNetworkManager::NETWORK_MODE(eNetworkMode mode) {
  if (mode == m_NetworkMode) return;
  m_NetworkMode = mode;
  if (mode != eNetworkMode::VIRTUAL) return;
  // Leaving and re-entering VIRTUAL keeps the one server: it holds the player's store copy.
  if (!m_VirtualServerManager) {
    m_VirtualServerManager = std::make_unique<VirtualServerManager>();
    m_VirtualServerManager->InitData();
  }
  m_VirtualServerManager->Register(
      ePacketMessageType::NONE,
      [this](ePacketMessageType eType, const json::NodePtr& body) { OnReceived(eType, body); });
  _SubscribeMissionActions();
}

// One slot exists per type: if two requests of a type go out before an answer, only the second
// completion is left to be called.
void ClientNetworkManager::_AddCallBack(ePacketMessageType eType, OnPacketComplete packetCompleteCB) {
  m_dicCompleteCallback[eType].PACKET_COMPLETE_CB = std::move(packetCompleteCB);
}

// The pointer leads into the map and stays valid while other types come and go, but not once
// OnReceived erases this type's entry.
const stPacketCompleteData* ClientNetworkManager::GetPendingCallBack(ePacketMessageType eType) const {
  const auto it = m_dicCompleteCallback.find(eType);
  return it != m_dicCompleteCallback.end() ? &it->second : nullptr;
}

// Both tests count: the server object outlives a change away from VIRTUAL, so the mode is what
// stops the traffic then.
void ClientNetworkManager::_Send(ePacketMessageType eType, const json::NodePtr& body) {
  // Without a server the body is dropped; a completion stored for it stays pending.
  if (m_NetworkMode == eNetworkMode::VIRTUAL && m_VirtualServerManager) {
    m_VirtualServerManager->ReceivedMessage(eType, body);
  }
}

void ClientNetworkManager::_SendPacket(ePacketMessageType eType, const json::NodePtr& body,
                                       OnPacketComplete packetCompleteCB) {
  _AddCallBack(eType, std::move(packetCompleteCB));
  _Send(eType, body);
}

void ClientNetworkManager::SendPing() { _SendPacket(ePacketMessageType::PING, m_dicTempPing, {}); }

void ClientNetworkManager::SendLogin(const std::string& strLogin, OnPacketComplete packetCompleteCB) {
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetStringData_1(body, strLogin);
  _SendPacket(ePacketMessageType::LOGIN, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendSyncAccountData() {
  IAccountSummarySource* pSource = AccountSummarySource::Get();
  json::NodePtr summary = pSource ? pSource->MakeAccountSummary() : nullptr;
  // A missing source, a null summary and a non-object all become an empty object, so the body
  // carries a dictionary in every case.
  if (!summary || !summary->IsObject()) summary = json::Node::MakeObject();
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetToDictionary_1(body, summary);
  _SendPacket(ePacketMessageType::SYNC_ACCOUNT_DATA, body, {});
}

void ClientNetworkManager::SendArenaLeagueState(OnPacketComplete packetCompleteCB) {
  _SendPacket(ePacketMessageType::ARENA_LEAGUE_STATE, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendArenaMyTeamCharacter(OnPacketComplete packetCompleteCB) {
  _SendPacket(ePacketMessageType::ARENA_SET_TEAM, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::OnReceived(ePacketMessageType eType, const json::NodePtr& dicObject) {
  // Runs before any callee, and its result is handed to the completion and to both events; a
  // failed result still uses up the pending completion.
  const ePacketResult eResult = ClientBodyProcess::ProcessBody(eType, dicObject);

  // NONE carries the server's own pushes; no request waits under it.
  if (eType != ePacketMessageType::NONE) {
    const auto it = m_dicCompleteCallback.find(eType);
    if (it != m_dicCompleteCallback.end()) {
      // Taken out before the call, so a completion that sends its type again keeps the new one.
      const OnPacketComplete packetCompleteCB = std::move(it->second.PACKET_COMPLETE_CB);
      m_dicCompleteCallback.erase(it);
      // The completion may send another request whose answer arrives inside that call. OnReceived
      // then runs nested, and listeners hear the inner answer before this one.
      if (packetCompleteCB) packetCompleteCB(eType, eResult, dicObject);
    }
  }

  switch (eType) {
    case ePacketMessageType::DUPLICATE_LOGIN:
      m_bPing = false;
      UIManager::Instance()->OpenMessageBox(
          eMessageBoxTitleType::STRING_MSG_TITLE_ERROR, eMessageBoxDescType::STRING_MSG_DUPLICATE_LOGIN,
          eMessageBoxType::OK, [this] { _DuplicateLogin(); }, nullptr, eUIType::Pf_Ui_Priority_2);
      // Stops the battle and every scaled timer; the real-time waits, the box among them, go on.
      Time::timeScale(0);
      break;
    case ePacketMessageType::OFFLINE_PROCESS:
      if (IOfflineProcessReceiver* pReceiver = OfflineProcessReceiver::Get())
        pReceiver->ReceiveOfflineProcess(dicObject);
      break;
    case ePacketMessageType::LOGIN:
      // Set after the completion and before the events: on the first login the completion still
      // finds LOGIN() false, while the listeners find it true.
      m_bLogin = true;
      break;
    default:
      break;
  }

  PACKET_COMPLETE_CB.Invoke(eType, eResult, dicObject);
  // Type 999 raises only the general event, 1000 raises both, and ECHO raises both whatever its
  // number.
  if (static_cast<int>(eType) > 999 || eType == ePacketMessageType::ECHO) {
    COMMUNITY_PACKET_COMPLETE_CB.Invoke(eType, eResult, dicObject);
  }
}

void ClientNetworkManager::_DuplicateLogin() { device::Application::Quit(); }

bool ClientNetworkManager::IsSameLocalIP() const {
  return m_VirtualServerManager && m_VirtualServerManager->COMMUNITY().IsSameLocalIP();
}

void ClientNetworkManager::DisconnectServer() {
  if (m_VirtualServerManager) m_VirtualServerManager->COMMUNITY().DisconnectServer();
}

bool ClientNetworkManager::_IsArenaStateDue() const {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  const IArenaRecords* pArena = pSelf ? pSelf->GetArenaRecords() : nullptr;
  // The comparison is strict: with a stored tick of 500 the request is not due at 500 but is at
  // 501. Without a player or arena records it is never due.
  return pArena && pArena->TRY_REQUEST_TICKS() < VornaTimeManager::Instance()->CURRENT_TICKS();
}

bool ClientNetworkManager::_HasMyArenaData() const {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  return pSelf && pSelf->GetMyArenaData();
}

// ---- Timers ----

engine::Routine ClientNetworkManager::_Ping() {
  WaitForSecondsRealTimeOptimized wait(kPingSeconds);
  // The first pass runs at once, so the first ping follows the login within one period.
  while (m_bPing) {
    // Passes go on before the login without sending. With passes at 0, 10 and 20 seconds, a login
    // at 12 brings the first ping at 20.
    if (m_bLogin) SendPing();
    wait.RefreshTime();
    co_await wait;
  }
}

engine::Routine ClientNetworkManager::_SyncAccountData() {
  WaitForSecondsRealTimeOptimized waitSync(kSyncAccountSeconds);
  WaitForSecondsRealTimeOptimized waitTeam(kArenaTeamDelaySeconds);
  // Unlike the other two timers this one waits first. Once logged in, a summary sent at 55 seconds
  // is followed by the team at 58, and the next summary comes at about 113, because the long wait
  // restarts after the short one.
  co_await waitSync;
  while (m_bPing) {
    if (m_bLogin) {
      SendSyncAccountData();
      // The community server must have the summary before the team that refers to it.
      waitTeam.RefreshTime();
      co_await waitTeam;
      if (_HasMyArenaData()) SendArenaMyTeamCharacter();
    }
    waitSync.RefreshTime();
    co_await waitSync;
  }
}

engine::Routine ClientNetworkManager::_RequestArenaState() {
  WaitForSecondsRealTimeOptimized wait(kArenaStateSeconds);
  // Runs for the whole run, past a duplicate login too.
  for (;;) {
    // As long as the stored tick lies in the past, each 30-second pass asks again.
    if (m_bLogin && _IsArenaStateDue()) SendArenaLeagueState();
    wait.RefreshTime();
    co_await wait;
  }
}
