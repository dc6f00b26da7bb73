/*
 * Registers itself as the current network settings in Awake, then creates the client in Start and
 * pumps it from Update, which does nothing until the client exists.
 */
#include "account/NetworkingController.h"

#include "platform/engine/Log.h"

void NetworkingController::Awake() {
  s_Instance = this;
  INetworkingSettings::SetCurrent(this);
}

void NetworkingController::Start() {
  m_pClientHttp = std::make_unique<Client>();
  // Queues the first handshake frame; it goes out in the first frame update.
  m_pClientHttp->SetData(serverAddr, svPort);
  StartRoutine(WaitSocketConnect());
}

void NetworkingController::Update() {
  if (m_pClientHttp) m_pClientHttp->Update();
}

engine::Routine NetworkingController::WaitSocketConnect() {
  co_await engine::WaitUntil{[this] { return m_pClientHttp && m_pClientHttp->IsClientReady(); }};
  co_await engine::NextFrame{};
  engine::Log("<color=green>Client Connected</color>");
}

// When a second controller has woken since, it owns both registrations, and the older one must
// leave them alone as it goes.
void NetworkingController::OnDestroy() {
  if (s_Instance != this) return;
  s_Instance = nullptr;
  INetworkingSettings::SetCurrent(nullptr);
}
