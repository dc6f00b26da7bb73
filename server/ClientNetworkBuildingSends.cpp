// The pet incubators, the refinery and the altar.

#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

void ClientNetworkManager::SendPetIncubatorOpen(const std::string& strSlotTKEY, OnPacketComplete packetCompleteCB) {
  if (strSlotTKEY.empty()) return;
  _SendPacket(Msg::PET_INCUBATOR_OPEN, ClientRequestBody().String1(strSlotTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPetIncubatorSelect(const BaseInstanceData* pIncubator,
                                                  const std::string& strIncubatorItemTKEY,
                                                  OnPacketComplete packetCompleteCB) {
  if (!pIncubator || strIncubatorItemTKEY.empty()) return;
  _SendPacket(Msg::PET_INCUBATOR_SELECT,
              ClientRequestBody().Long1(pIncubator->UNIQUE_ID()).String1(strIncubatorItemTKEY).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPetEggSelect(const BaseInstanceData* pIncubator, const std::string& strEggItemTKEY,
                                            int32_t nRunningType, OnPacketComplete packetCompleteCB) {
  if (!pIncubator || strEggItemTKEY.empty()) return;
  _SendPacket(Msg::PET_EGG_SELECT,
              ClientRequestBody().Long1(pIncubator->UNIQUE_ID()).String1(strEggItemTKEY).Int1(nRunningType).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPetIncubatorEnd(const BaseInstanceData* pIncubator, OnPacketComplete packetCompleteCB) {
  if (!pIncubator) return;
  _SendPacket(Msg::PET_INCUBATOR_END, ClientRequestBody().Long1(pIncubator->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPetImmediatelyEnd(const BaseInstanceData* pIncubator, const std::string& strItemTKEY,
                                                 OnPacketComplete packetCompleteCB) {
  if (!pIncubator || strItemTKEY.empty()) return;
  _SendPacket(Msg::PET_IMMEDIATELY_END, ClientRequestBody().Long1(pIncubator->UNIQUE_ID()).String1(strItemTKEY).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryOpen(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB) {
  if (strRefineryTKEY.empty()) return;
  _SendPacket(Msg::REFINERY_OPEN, ClientRequestBody().String1(strRefineryTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryStart(const std::string& strRefineryTKEY, const std::string& strRefineTKEY,
                                             double dMakeCount, OnPacketComplete packetCompleteCB) {
  if (strRefineryTKEY.empty()) return;
  _SendPacket(Msg::REFINERY_START,
              ClientRequestBody().String1(strRefineryTKEY).String2(strRefineTKEY).Double1(dMakeCount).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryBoost(const std::string& strRefineryTKEY, int32_t nBoostMode,
                                             OnPacketComplete packetCompleteCB) {
  if (strRefineryTKEY.empty()) return;
  _SendPacket(Msg::REFINERY_BOOST, ClientRequestBody().String1(strRefineryTKEY).Int1(nBoostMode).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryRecv(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB) {
  if (strRefineryTKEY.empty()) return;
  _SendPacket(Msg::REFINERY_RECV, ClientRequestBody().String1(strRefineryTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryEnhance(const std::string& strRefineryTKEY, OnPacketComplete packetCompleteCB) {
  if (strRefineryTKEY.empty()) return;
  _SendPacket(Msg::REFINERY_ENHANCE, ClientRequestBody().String1(strRefineryTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendRefineryStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::REFINERY_STORAGE_TYPE, ClientRequestBody().Int1(nStorageType).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAltarOpen(const std::string& strAltarTKEY, int32_t nContentsType,
                                         OnPacketComplete packetCompleteCB) {
  if (strAltarTKEY.empty()) return;
  _SendPacket(Msg::ALTAR_OPEN, ClientRequestBody().String1(strAltarTKEY).Int1(nContentsType).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAltarStorageUpgrade(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB) {
  if (!pAltar) return;
  _SendPacket(Msg::ALTAR_STORAGE_UPGRADE, ClientRequestBody().Long1(pAltar->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAltarMakeUpgrade(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB) {
  if (!pAltar) return;
  _SendPacket(Msg::ALTAR_MAKE_UPGRADE, ClientRequestBody().Long1(pAltar->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAltarItemRecv(const BaseInstanceData* pAltar, OnPacketComplete packetCompleteCB) {
  if (!pAltar) return;
  _SendPacket(Msg::ALTAR_ITEM_RECV, ClientRequestBody().Long1(pAltar->UNIQUE_ID()).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendAltarStorageType(int32_t nStorageType, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::ALTAR_STORAGE_TYPE, ClientRequestBody().Int1(nStorageType).BODY(), std::move(packetCompleteCB));
}
