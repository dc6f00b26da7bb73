// Missions, mail, attendance, quizzes and coupons.

#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

// The body names the mission by its UNIQUE_ID in Long1 and carries nMissionType in Int1; the
// pointer itself is not passed on.
void ClientNetworkManager::SendMissionComplete(const BaseInstanceData* pMission, int32_t nMissionType,
                                               OnPacketComplete packetCompleteCB) {
  // Without a mission nothing is sent and packetCompleteCB is dropped uncalled, so a caller must
  // not count on it to continue.
  if (!pMission) return;
  _SendPacket(Msg::MISSION_COMPLETE, ClientRequestBody().Long1(pMission->UNIQUE_ID()).Int1(nMissionType).BODY(),
              std::move(packetCompleteCB));
}

// Names no single mission: the type in Int1 is the whole body.
void ClientNetworkManager::SendMissionAllRecv(int32_t nMissionType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::MISSION_ALL_RECV, ClientRequestBody().Int1(nMissionType).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPostBoxRecv(const BaseInstanceData* pPostBox, OnPacketComplete packetCompleteCB) {
  if (!pPostBox) return;
  _SendPacket(Msg::POST_BOX_RECV, ClientRequestBody().Long1(pPostBox->UNIQUE_ID()).BODY(), std::move(packetCompleteCB));
}

// There is nothing to select, so the body is an object with no fields rather than a null node.
void ClientNetworkManager::SendPostBoxAllRecv(OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::POST_BOX_ALL_RECV, json::Node::MakeObject(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAttend(const std::string& strAttendTKEY, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ATTEND, ClientRequestBody().String1(strAttendTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendQuiz(int32_t nCorrect, const std::string& strQuizTKEY,
                                    OnPacketComplete packetCompleteCB) {
  // An empty key ends the call without a packet or a callback. nCorrect is not checked, so zero or
  // a negative value goes out as given.
  if (strQuizTKEY.empty()) return;
  _SendPacket(Msg::QUIZ_CORRECT, ClientRequestBody().String1(strQuizTKEY).Int1(nCorrect).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendCouponNumber(const std::string& strCouponNumber, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::COUPON_NUMBER, ClientRequestBody().String1(strCouponNumber).BODY(), std::move(packetCompleteCB));
}
