// Tombs, their storage and the tomb manager.

#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

namespace {

// Each single-tomb request starts with the tomb's id in long slot 1. The body comes back by value,
// so a caller can chain further slots onto it, as SendTombStart does.
ClientRequestBody TombBody(const BaseInstanceData& tomb) {
  ClientRequestBody body;
  body.Long1(tomb.UNIQUE_ID());
  return body;
}

}  // namespace

void ClientNetworkManager::SendTombStart(const BaseInstanceData* pTomb, const BaseInstanceData* pPillager,
                                         OnPacketComplete packetCompleteCB) {
  // Both ids are read below, so if either record is null nothing is sent and the callback is
  // dropped unused. The other single-tomb sends treat a null tomb the same way.
  if (!pTomb || !pPillager) return;
  // BODY() returns a reference into the temporary body, which lives until this whole statement
  // ends. Keeping that reference past the statement would leave it dangling.
  _SendPacket(Msg::TOMB_START, TombBody(*pTomb).Long2(pPillager->UNIQUE_ID()).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombDelete(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB) {
  if (!pTomb) return;
  _SendPacket(Msg::TOMB_DELETE, TombBody(*pTomb).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombDeleteList(const std::vector<const BaseInstanceData*>& listTomb,
                                              OnPacketComplete packetCompleteCB) {
  if (listTomb.empty()) return;
  json::NodePtr arrID = json::Node::MakeArray();
  for (const BaseInstanceData* pTomb : listTomb) {
    // Null entries are skipped, so {A, null, B} sends the ids of A and B in list order.
    if (pTomb) arrID->Add(json::Node::MakeInt(pTomb->UNIQUE_ID()));
  }
  // The same message type as SendTombDelete, but the ids fill array slot 1 instead of long slot 1.
  _SendPacket(Msg::TOMB_DELETE, ClientRequestBody().Array1(arrID).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombRecv(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB) {
  if (!pTomb) return;
  _SendPacket(Msg::TOMB_RECV, TombBody(*pTomb).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombReinforce(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB) {
  if (!pTomb) return;
  _SendPacket(Msg::TOMB_REINFORCE, TombBody(*pTomb).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombTImeCut(const BaseInstanceData* pTomb, OnPacketComplete packetCompleteCB) {
  if (!pTomb) return;
  _SendPacket(Msg::TOMB_TIME_CUT, TombBody(*pTomb).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::TOMB_STORAGE_TYPE, ClientRequestBody().Int1(nStorageType).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombStorageLevelUp(OnPacketComplete packetCompleteCB) {
  // A request without arguments still carries an empty object as its body, not null.
  _SendPacket(Msg::TOMB_STORAGE_LEVEL_UP, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombManagerBuy(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::TOMB_MANAGER_BUY, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombManagerStart(int32_t nSortType, int32_t nPillagerSortType,
                                                OnPacketComplete packetCompleteCB) {
  // Both arguments are int32_t, so swapping them would still compile: slot 1 takes nSortType, slot
  // 2 nPillagerSortType.
  _SendPacket(Msg::TOMB_MANAGER_START, ClientRequestBody().Int1(nSortType).Int2(nPillagerSortType).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombManagerRecv(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::TOMB_MANAGER_RECV, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendTombManagerReserveCancel(const BaseInstanceData* pTomb,
                                                        OnPacketComplete packetCompleteCB) {
  if (!pTomb) return;
  _SendPacket(Msg::TOMB_MANAGER_RESERVE_CANCEL, TombBody(*pTomb).BODY(), std::move(packetCompleteCB));
}
