#include "server/ClientNetworkManager.h"

#include <utility>

#include "platform/Services.h"

namespace {

// SUCCESS when the body carries no result section.
ePacketResult ReadPacketResult(const json::NodePtr& dicObject) {
  if (!dicObject || !dicObject->IsObject()) return ePacketResult::SUCCESS;
  const json::NodePtr dicResult = dicObject->Get(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT));
  if (!dicResult || !dicResult->IsObject()) return ePacketResult::SUCCESS;
  const json::NodePtr result = dicResult->Get("RESULT");
  if (!result || !result->IsNumber()) return ePacketResult::SUCCESS;
  return static_cast<ePacketResult>(result->AsInt());
}

}  // namespace

void ClientNetworkManager::NETWORK_MODE(eNetworkMode mode) {
  m_NetworkMode = mode;
  if (mode == eNetworkMode::VIRTUAL && !m_VirtualServerManager) {
    m_VirtualServerManager = std::make_unique<VirtualServerManager>();
    m_VirtualServerManager->InitData();
    m_VirtualServerManager->Register(
        ePacketMessageType::NONE,
        [this](ePacketMessageType eType, const json::NodePtr& dicObject) { OnReceived(eType, dicObject); });
  }
}

bool ClientNetworkManager::IsSameLocalIP() const {
  return m_VirtualServerManager &&
         m_VirtualServerManager->LOCAL_IP() == platform::Services::Device().LocalIPv4Address();
}

void ClientNetworkManager::DisconnectServer() {
  if (m_VirtualServerManager) m_VirtualServerManager->CloseCommunitySocket();
}

void ClientNetworkManager::_SendPacket(ePacketMessageType eType, const json::NodePtr& body,
                                       OnPacketComplete packetCompleteCB) {
  m_dicCompleteCallback[eType] = stPacketCompleteData{std::move(packetCompleteCB)};
  if (m_NetworkMode == eNetworkMode::VIRTUAL && m_VirtualServerManager) {
    m_VirtualServerManager->ReceivedMessage(eType, body);
  }
}

void ClientNetworkManager::OnReceived(ePacketMessageType eType, const json::NodePtr& dicObject) {
  const ePacketResult eResult = ReadPacketResult(dicObject);
  const auto it = m_dicCompleteCallback.find(eType);
  if (it == m_dicCompleteCallback.end()) return;
  // Taken out first: the completion may send the next request of the same type.
  const OnPacketComplete completeCB = std::move(it->second.PACKET_COMPLETE_CB);
  m_dicCompleteCallback.erase(it);
  if (completeCB) completeCB(eType, eResult, dicObject);
}
