// The requests of the battle results and of the reports that follow every result.

#include <utility>

#include "server/ClientBodyMaker.h"
#include "server/ClientNetworkManager.h"

namespace {

// Fills the first two integer slots and leaves the third free, so a caller can add a jump, a stage
// or the like before sending. Episode 2, act 5 gives slot 1 = 2 and slot 2 = 5.
json::NodePtr StageResultBody(int32_t nEpisode, int32_t nAct) {
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetIntData_1(body, nEpisode);
  ClientBodyMaker::SetIntData_2(body, nAct);
  return body;
}

// Makes sure a dictionary slot gets an object: null, an array or a plain value is replaced by a
// new empty object, while a real object is passed through without being cloned here. The null test
// has to come first, since IsObject() is called through the pointer.
json::NodePtr ObjectOrEmpty(const json::NodePtr& dicValue) {
  return dicValue && dicValue->IsObject() ? dicValue : json::Node::MakeObject();
}

}  // namespace

void ClientNetworkManager::SendStageEnd(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(ePacketMessageType::STAGE_END, StageResultBody(nEpisode, nAct), std::move(packetCompleteCB));
}

// Same body as SendStageEnd; the outcome is carried by the message type alone.
void ClientNetworkManager::SendStageFailed(int32_t nEpisode, int32_t nAct, OnPacketComplete packetCompleteCB) {
  _SendPacket(ePacketMessageType::STAGE_FAILED, StageResultBody(nEpisode, nAct), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendStageJump(int32_t nEpisode, int32_t nAct, int32_t nJump,
                                         OnPacketComplete packetCompleteCB) {
  json::NodePtr body = StageResultBody(nEpisode, nAct);
  // Must come before _SendPacket, so that the jump is in the body when it is handed over.
  ClientBodyMaker::SetIntData_3(body, nJump);
  _SendPacket(ePacketMessageType::STAGE_JUMP, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendStageSet(int32_t nEpisode, int32_t nAct, int32_t nSetStage,
                                        OnPacketComplete packetCompleteCB) {
  json::NodePtr body = StageResultBody(nEpisode, nAct);
  // Slot 3 holds the stage to set here, but the jump in SendStageJump, so the two requests cannot
  // share a message type.
  ClientBodyMaker::SetIntData_3(body, nSetStage);
  _SendPacket(ePacketMessageType::STAGE_SET, body, std::move(packetCompleteCB));
}

// Adds the stage as a third number to the episode and act, unlike the campaign's SendStageEnd,
// which sends only two.
void ClientNetworkManager::SendDailyStageEnd(int32_t nEpisode, int32_t nAct, int32_t nStage,
                                             OnPacketComplete packetCompleteCB) {
  json::NodePtr body = StageResultBody(nEpisode, nAct);
  ClientBodyMaker::SetIntData_3(body, nStage);
  _SendPacket(ePacketMessageType::DAILY_STAGE_END, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendDailyStageFailed(int32_t nEpisode, int32_t nAct, int32_t nStage,
                                                OnPacketComplete packetCompleteCB) {
  json::NodePtr body = StageResultBody(nEpisode, nAct);
  ClientBodyMaker::SetIntData_3(body, nStage);
  _SendPacket(ePacketMessageType::DAILY_STAGE_FAILED, body, std::move(packetCompleteCB));
}

// The run is named by lRunID itself, so no instance is needed and there is no early return: a
// missing dicRestHP still sends the result, with an empty object in its place.
void ClientNetworkManager::SendBattleSoulStageComplete(int64_t lRunID, const json::NodePtr& dicRestHP,
                                                       OnPacketComplete packetCompleteCB) {
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetLongData_1(body, lRunID);
  ClientBodyMaker::SetToDictionary_1(body, ObjectOrEmpty(dicRestHP));
  _SendPacket(ePacketMessageType::BATTLE_SOUL_STAGE_COMPLETE, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendBattleSoulStageFail(int64_t lRunID, const json::NodePtr& dicRestHP,
                                                   const json::NodePtr& dicRestEnemyHP,
                                                   OnPacketComplete packetCompleteCB) {
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetLongData_1(body, lRunID);
  ClientBodyMaker::SetToDictionary_1(body, ObjectOrEmpty(dicRestHP));
  // The enemy's remaining HP goes in the second dictionary, which a completed stage does not send.
  // The first keeps the meaning it has there, so exchanging the two would mix up the sides.
  ClientBodyMaker::SetToDictionary_2(body, ObjectOrEmpty(dicRestEnemyHP));
  _SendPacket(ePacketMessageType::BATTLE_SOUL_STAGE_FAIL, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendGuildRaidJoinEnd(int32_t nIndex, double dDamage, OnPacketComplete packetCompleteCB) {
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetIntData_1(body, nIndex);
  // The damage stays a double all the way, with no rounding or limit applied here.
  ClientBodyMaker::SetDoubleData_1(body, dDamage);
  _SendPacket(ePacketMessageType::GUILD_RAID_JOIN_END, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendMonsterKill(int32_t nEpisode, int32_t nAct, const std::string& strMonsterTKEY,
                                           int32_t nEvent, OnPacketComplete packetCompleteCB) {
  // A kill without a monster key is not reported, and its callback is not called.
  if (strMonsterTKEY.empty()) return;
  json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetStringData_1(body, strMonsterTKEY);
  ClientBodyMaker::SetIntData_1(body, nEpisode);
  ClientBodyMaker::SetIntData_2(body, nAct);
  // The event takes the third integer slot, after episode and act: a kill in episode 2, act 5 with
  // event 1 fills the slots with 2, 5 and 1.
  ClientBodyMaker::SetIntData_3(body, nEvent);
  _SendPacket(ePacketMessageType::MONSTER_KILL, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendSpeed(const json::NodePtr& dicChangeSpeed, OnPacketComplete packetCompleteCB) {
  json::NodePtr body = json::Node::MakeObject();
  // A null or non-object argument still sends the update, with an empty dictionary.
  ClientBodyMaker::SetToDictionary_1(body, ObjectOrEmpty(dicChangeSpeed));
  _SendPacket(ePacketMessageType::SPEED_UPDATE, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPlayData(const json::NodePtr& dicPlayData, OnPacketComplete packetCompleteCB) {
  // Unlike SendSpeed, which sends an empty object, this drops null, non-object and empty data
  // without a packet or callback. The order matters: the pointer is tested before it is used.
  if (!dicPlayData || !dicPlayData->IsObject() || dicPlayData->Size() == 0) return;
  json::NodePtr body = json::Node::MakeObject();
  // The play data travels as JSON text in a string slot, not as a nested dictionary, so the
  // receiver has to parse it a second time.
  ClientBodyMaker::SetStringData_1(body, dicPlayData->ToString());
  _SendPacket(ePacketMessageType::PLAY_DATA, body, std::move(packetCompleteCB));
}
