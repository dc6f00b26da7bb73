// Shops, exchanges, chests, roulettes and the paid boosts.

#include <utility>

#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

// An empty key ends the call before _SendPacket, so packetCompleteCB is never run and a completion
// already pending for SHOP_INIT stays in place. A caller that waits for the answer must check the
// key first. The other guards in these sends work the same way.
void ClientNetworkManager::SendShopItemInit(const std::string& strShopKey, OnPacketComplete packetCompleteCB) {
  if (strShopKey.empty()) return;
  _SendPacket(Msg::SHOP_INIT, ClientRequestBody().String1(strShopKey).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendShopItemBuy(const std::string& strShopKey, OnPacketComplete packetCompleteCB) {
  if (strShopKey.empty()) return;
  _SendPacket(Msg::SHOP_BUY, ClientRequestBody().String1(strShopKey).BODY(), std::move(packetCompleteCB));
}

// Shares SHOP_BUY with the overload above, and so its single pending slot: a second purchase sent
// before the first is answered replaces the first one's completion, whichever overload sent it.
// With an empty receipt String2 is never set, and the request equals that of the shorter overload.
void ClientNetworkManager::SendShopItemBuy(const std::string& strShopKey, const std::string& strReceipt,
                                           OnPacketComplete packetCompleteCB) {
  if (strShopKey.empty()) return;
  ClientRequestBody body;
  body.String1(strShopKey);
  // Only a real-money product carries the store's receipt.
  if (!strReceipt.empty()) body.String2(strReceipt);
  _SendPacket(Msg::SHOP_BUY, body.BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendSecretShopRefresh(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::SECRET_REFRESH, json::Node::MakeObject(), std::move(packetCompleteCB));
}

// Goes under its own type, so it can wait beside a SECRET_REFRESH without replacing that request's
// completion.
void ClientNetworkManager::SendSecretRedPointRefresh(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::SECRET_REDPOINT_REFRESH, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendSecretShopBuy(const std::string& strShopKey, OnPacketComplete packetCompleteCB) {
  if (strShopKey.empty()) return;
  _SendPacket(Msg::SECRET_BUY, ClientRequestBody().String1(strShopKey).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendCostumeBuy(const std::string& strCostumeTKEY, OnPacketComplete packetCompleteCB) {
  if (strCostumeTKEY.empty()) return;
  _SendPacket(Msg::COSTUME_BUY, ClientRequestBody().String1(strCostumeTKEY).BODY(), std::move(packetCompleteCB));
}

// strAcquireKey travels in String1 and strReceiveKey in String2. Both are plain strings, so
// swapped arguments would still compile and name the two items the wrong way round.
void ClientNetworkManager::SendExchange(const std::string& strAcquireKey, const std::string& strReceiveKey,
                                        double dCount, OnPacketComplete packetCompleteCB) {
  if (strAcquireKey.empty() || strReceiveKey.empty()) return;
  _SendPacket(Msg::EXCHANGE_ITEM,
              ClientRequestBody().String1(strAcquireKey).String2(strReceiveKey).Double1(dCount).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendExchangeSoul(const std::string& strShopKey, double dCount,
                                            OnPacketComplete packetCompleteCB) {
  if (strShopKey.empty()) return;
  _SendPacket(Msg::EXCHANGE_SOUL, ClientRequestBody().String1(strShopKey).Double1(dCount).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendChestOpen(const std::string& strChestTKEY, OnPacketComplete packetCompleteCB) {
  if (strChestTKEY.empty()) return;
  _SendPacket(Msg::CHEST_OPEN, ClientRequestBody().String1(strChestTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRequestRoulette(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ROULETTE_REQUEST, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRouletteStart(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ROULETTE_START, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRouletteAtOnceStart(double dCount, OnPacketComplete packetCompleteCB) {
  // The negated test refuses NaN too: NaN > 0 is false, so the call returns, whereas a test for
  // dCount <= 0 would let it through. Counts of 0 and -1 stop here as well; 0.5 passes, as no
  // whole number is demanded.
  if (!(dCount > 0)) return;
  _SendPacket(Msg::ROULETTE_ATONCE_START, ClientRequestBody().Double1(dCount).BODY(), std::move(packetCompleteCB));
}

// The number is forwarded without a check, 0 included, so its range is up to the caller.
void ClientNetworkManager::SendSpeedBuy(int32_t nSpeedInfoKey, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::SPEED_BUY, ClientRequestBody().Int1(nSpeedInfoKey).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAutoLevelUpBuy(int32_t nAutoInfoKey, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::AUTO_LEVELUP_BUY, ClientRequestBody().Int1(nAutoInfoKey).BODY(), std::move(packetCompleteCB));
}
