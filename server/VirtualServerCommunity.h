#pragma once
// The local game server's link to the community server: one WebSocket per run, opened when the
// login completes, that carries the requests other players take part in and brings back their
// answers and the community's pushes. Socket events arrive on the socket's own thread and are
// handed to the main thread through locked containers that a 0.1 s pump empties.

#include <cstdint>
#include <functional>
#include <string>

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class VirtualServerManager;

// The completion of one community request, run on the main thread by the pump with the answer's
// result code (SUCCESS when the answer carries none).
using OnCommunityPacketComplete =
    std::function<void(eCommunityPacketType eType, const json::NodePtr& body, ePacketResult eResult)>;

class VirtualServerCommunity {
 public:
  explicit VirtualServerCommunity(VirtualServerManager& server);
  ~VirtualServerCommunity();
  VirtualServerCommunity(const VirtualServerCommunity&) = delete;
  VirtualServerCommunity& operator=(const VirtualServerCommunity&) = delete;

  // Starts the pump; the server calls it from its InitData.
  void Start();
  // Creates the socket when there is none, binds its events and connects unless it is open. The
  // login completion calls it at its end.
  void SetUpCommunitySocket();
  // Sends one frame, or keeps it until the next community login when it cannot go yet. A given
  // completion replaces an older one of the same type; none removes it.
  void SendPacket(eCommunityPacketType eType, const json::NodePtr& body, OnCommunityPacketComplete fnComplete = {});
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

 private:
  VirtualServerManager& m_Server;
};
