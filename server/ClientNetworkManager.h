#pragma once
// The client's request layer. It owns the local game server once the network mode chooses it;
// the requests and their answers join it as the request protocol grows.

#include <cstdint>
#include <map>
#include <memory>

#include "core/ManagerBase.h"
#include "core/PacketTypes.h"
#include "platform/engine/Delegate.h"
#include "platform/json/Json.h"
#include "server/VirtualServerManager.h"

// The completion of one request: its type, the answer's result code and the whole answer body.
using OnPacketComplete = engine::Delegate<void(ePacketMessageType, ePacketResult, const json::NodePtr&)>;

struct stPacketCompleteData {
  OnPacketComplete PACKET_COMPLETE_CB;
};

class ClientNetworkManager : public BaseManager<ClientNetworkManager> {
 public:
  eNetworkMode NETWORK_MODE() const { return m_NetworkMode; }
  // Choosing the in-process server makes it, once, and takes its answers.
  void NETWORK_MODE(eNetworkMode mode);
  VirtualServerManager* VIRTUAL_SERVER() const { return m_VirtualServerManager.get(); }

  // False when there is no local game server.
  bool IsSameLocalIP() const;
  void DisconnectServer();

  // Stores the completion as the pending one of its type (replacing an older one) before the
  // body goes to the local game server, which usually answers inside the hand-over.
  void _SendPacket(ePacketMessageType eType, const json::NodePtr& body, OnPacketComplete packetCompleteCB);
  // Every answer and push of the local game server: the pending completion of the type runs once.
  void OnReceived(ePacketMessageType eType, const json::NodePtr& dicObject);

  // ---- Battle results and the reports that follow them (ClientNetworkStageSends.cpp) ----
  // A stage goes as its episode and act; the callers send nothing without a stage.
  void SendStageEnd(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendStageFailed(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB);
  void SendStageJump(int32_t nEpisode, int32_t nAct, int32_t nJump, OnPacketComplete packetCompleteCB);
  void SendStageSet(int32_t nEpisode, int32_t nAct, int32_t nSetStage, OnPacketComplete packetCompleteCB);
  void SendDailyStageEnd(int32_t nEpisode, int32_t nAct, int32_t nStage, OnPacketComplete packetCompleteCB);
  void SendDailyStageFailed(int32_t nEpisode, int32_t nAct, int32_t nStage, OnPacketComplete packetCompleteCB);
  void SendBattleSoulStageComplete(int64_t lRunID, const json::NodePtr& dicRestHP, OnPacketComplete packetCompleteCB);
  void SendBattleSoulStageFail(int64_t lRunID, const json::NodePtr& dicRestHP, const json::NodePtr& dicRestEnemyHP,
                               OnPacketComplete packetCompleteCB);
  void SendGuildRaidJoinEnd(int32_t nIndex, double dDamage, OnPacketComplete packetCompleteCB);
  // nEvent: 1 when the monster carried a drop event, else 0; nothing without a template key.
  void SendMonsterKill(int32_t nEpisode, int32_t nAct, const std::string& strMonsterTKEY, int32_t nEvent,
                       OnPacketComplete packetCompleteCB);
  // The changed speed banks {id: {"REST": ticks}}; an empty object when none changed.
  void SendSpeed(const json::NodePtr& dicChangeSpeed, OnPacketComplete packetCompleteCB);
  // The play statistics' object, sent as its text; nothing for a missing or empty object.
  void SendPlayData(const json::NodePtr& dicPlayData, OnPacketComplete packetCompleteCB);

  std::unique_ptr<VirtualServerManager> m_VirtualServerManager;

 private:
  eNetworkMode m_NetworkMode = eNetworkMode::NONE;
  std::map<ePacketMessageType, stPacketCompleteData> m_dicCompleteCallback;
};
