#include "server/VirtualServerCommunity.h"

#include "server/VirtualServerManager.h"

VirtualServerCommunity::VirtualServerCommunity(VirtualServerManager& server) : m_Server(server) {}

VirtualServerCommunity::~VirtualServerCommunity() = default;

void VirtualServerCommunity::Start() { (void)m_Server; }

void VirtualServerCommunity::SetUpCommunitySocket() {}

void VirtualServerCommunity::SendPacket(eCommunityPacketType eType, const json::NodePtr& body,
                                        OnCommunityPacketComplete fnComplete) {
  (void)eType;
  (void)body;
  (void)fnComplete;
}

void VirtualServerCommunity::AddReConnectData() {}

void VirtualServerCommunity::ReConnect() {}

void VirtualServerCommunity::DisconnectServer() {}

void VirtualServerCommunity::CloseCommunitySocket() {}

bool VirtualServerCommunity::IsSameLocalIP() const { return true; }
