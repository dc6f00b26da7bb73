#pragma once
// The client's request layer. It owns the local game server once the network mode chooses it;
// the requests and their answers join it as the request protocol grows.

#include <memory>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "server/VirtualServerManager.h"

class ClientNetworkManager : public BaseManager<ClientNetworkManager> {
 public:
  eNetworkMode NETWORK_MODE() const { return m_NetworkMode; }
  // Choosing the in-process server makes it, once.
  void NETWORK_MODE(eNetworkMode mode);

  // False when there is no local game server.
  bool IsSameLocalIP() const;
  void DisconnectServer();

  std::unique_ptr<VirtualServerManager> m_VirtualServerManager;

 private:
  eNetworkMode m_NetworkMode = eNetworkMode::NONE;
};
