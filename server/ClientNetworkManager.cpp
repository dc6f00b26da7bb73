#include "server/ClientNetworkManager.h"

#include "platform/Services.h"

void ClientNetworkManager::NETWORK_MODE(eNetworkMode mode) {
  m_NetworkMode = mode;
  if (mode == eNetworkMode::VIRTUAL && !m_VirtualServerManager) {
    m_VirtualServerManager = std::make_unique<VirtualServerManager>();
    m_VirtualServerManager->InitData();
  }
}

bool ClientNetworkManager::IsSameLocalIP() const {
  return m_VirtualServerManager &&
         m_VirtualServerManager->LOCAL_IP() == platform::Services::Device().LocalIPv4Address();
}

void ClientNetworkManager::DisconnectServer() {
  if (m_VirtualServerManager) m_VirtualServerManager->CloseCommunitySocket();
}
