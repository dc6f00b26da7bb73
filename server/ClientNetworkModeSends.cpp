// The campaign's start and rebirth, the side modes and the battle-soul ladder.

#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

namespace {

// Shared layout of the requests that name a stage: the episode goes in Int1 and the act in Int2,
// so episode 3, act 7 gives Int1 = 3 and Int2 = 7. Swapping the two here would change every
// request built on it.
ClientRequestBody StageBody(int32_t nEpisode, int32_t nAct) {
  ClientRequestBody body;
  body.Int1(nEpisode).Int2(nAct);
  // Returned by value, so each request gets a builder of its own. In the callers that temporary
  // lives until the whole _SendPacket call has finished, which keeps BODY() usable as an argument.
  return body;
}

}  // namespace

// The callback is taken by value and moved on, so it must not be used after the _SendPacket call;
// the same holds for the other senders here.
void ClientNetworkManager::SendStageStart(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::STAGE_START, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

// Int1 holds the rebirth type here, not an episode: what a slot means depends on the message type
// sent with it.
void ClientNetworkManager::SendRebirth(int32_t nRebirthType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::REBIRTH, ClientRequestBody().Int1(nRebirthType).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendOffLineGold(int32_t nBuyCostType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::OFFLINE_GOLD, ClientRequestBody().Int1(nBuyCostType).BODY(), std::move(packetCompleteCB));
}

// The body is the same as for SendStageStart, so the message type alone tells the two requests
// apart.
void ClientNetworkManager::SendStageMopUp(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::STAGE_MOP_UP, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

// Differs from SendSequential only in the message type; both carry the episode and the act.
void ClientNetworkManager::SendStageSequentialInit(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::STAGE_SEQUENTIAL_INIT, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendSequential(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::STAGE_SEQUENTIAL, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

// Takes no act, so it builds its own body instead of using StageBody, and Int2 stays unset rather
// than being sent as zero.
void ClientNetworkManager::SendStageJoinInit(int32_t nEpisode, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::STAGE_JOIN_INIT, ClientRequestBody().Int1(nEpisode).BODY(), std::move(packetCompleteCB));
}

// Daily stages use the same two slots as the campaign; the DAILY_ message type is what marks the
// numbers as belonging to a daily stage.
void ClientNetworkManager::SendDailyStageStart(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::DAILY_STAGE_START, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendDailyStageMopup(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::DAILY_STAGE_MOP_UP, StageBody(nEpisode, nAct).BODY(), std::move(packetCompleteCB));
}

// This request and the horn purchase identify the battle soul by its TKEY in String1, so they can
// be made without a BaseInstanceData. The later battle-soul requests use the UNIQUE_ID in Long1
// instead.
void ClientNetworkManager::SendBattleSoulInit(const std::string& strBattleSoulTKEY, OnPacketComplete packetCompleteCB) {
  if (strBattleSoulTKEY.empty()) return;
  _SendPacket(Msg::BATTLE_SOUL_INIT, ClientRequestBody().String1(strBattleSoulTKEY).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulHornBuy(const std::string& strBattleSoulTKEY,
                                                 OnPacketComplete packetCompleteCB) {
  // An empty key means no purchase request and no callback.
  if (strBattleSoulTKEY.empty()) return;
  _SendPacket(Msg::BATTLE_SOUL_HORN_BUY, ClientRequestBody().String1(strBattleSoulTKEY).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulStageStart(const BaseInstanceData* pBattleSoul,
                                                    OnPacketComplete packetCompleteCB) {
  // Checked before UNIQUE_ID() is read below, as a null pointer would be dereferenced there. The
  // call then ends silently, with packetCompleteCB uncalled.
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_STAGE_START, ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

// Two different kinds of identity travel together: the battle soul by unique id in Long1, the
// character by TKEY in String1. Only the battle soul is checked; the character key is passed on as
// given.
void ClientNetworkManager::SendBattleSoulCharacterRecovery(const BaseInstanceData* pBattleSoul,
                                                           const std::string& strCharTKEY,
                                                           OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_CHARACTER_RECOVERY,
              ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).String1(strCharTKEY).BODY(),
              std::move(packetCompleteCB));
}

// Builds exactly the body of the recovery request, so the message type alone decides between
// recovery and revival.
void ClientNetworkManager::SendBattleSoulCharacterRevive(const BaseInstanceData* pBattleSoul,
                                                         const std::string& strCharTKEY,
                                                         OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_CHARACTER_REVIVE,
              ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).String1(strCharTKEY).BODY(),
              std::move(packetCompleteCB));
}

// The refresh, its apply, its cancel and the reset all send just the battle soul's unique id. No
// state is kept here between them, so their order is up to the caller.
void ClientNetworkManager::SendBattleSoulEnemyRefresh(const BaseInstanceData* pBattleSoul,
                                                      OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_ENEMY_REFRESH, ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulEnemyRefreshApply(const BaseInstanceData* pBattleSoul,
                                                           OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulEnemyRefreshCancel(const BaseInstanceData* pBattleSoul,
                                                            OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulRefreshReset(const BaseInstanceData* pBattleSoul,
                                                      OnPacketComplete packetCompleteCB) {
  if (!pBattleSoul) return;
  _SendPacket(Msg::BATTLE_SOUL_REFRESH_RESET, ClientRequestBody().Long1(pBattleSoul->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

// The parameters do not follow the order of the body: the reward type, given third, goes in Int1,
// the multiple in Double1 and the rewards in Array1. With dMultiple 2.5 and nRewardType 1, Int1 is
// 1 and Double1 is 2.5.
void ClientNetworkManager::SendGetADSBonusReward(const json::NodePtr& arrReward, double dMultiple, int32_t nRewardType,
                                                 OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ADS_REWARD_GET, ClientRequestBody().Int1(nRewardType).Double1(dMultiple).Array1(arrReward).BODY(),
              std::move(packetCompleteCB));
}
