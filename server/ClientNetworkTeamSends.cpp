/*
 * Builds JSON bodies for team updates, campaign team selection and preset renames, and hands each
 * with its completion callback to _SendPacket. An input check that fails returns before that call,
 * so the callback is dropped unused.
 */
#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientBodyMaker.h"
#include "server/ClientNetworkManager.h"

bool ClientNetworkManager::SendTeamInstanceUpdate(const std::vector<BaseInstanceData*>& listTeam,
                                                  OnPacketComplete packetCompleteCB) {
  // True means only that the request was handed to _SendPacket, not that the server accepted it.
  if (listTeam.empty()) return false;
  const json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetToDictionary_1(body, ClientBodyMaker::SetChangeTeam(listTeam));
  _SendPacket(ePacketMessageType::TEAM_UPDATE, body, std::move(packetCompleteCB));
  return true;
}

void ClientNetworkManager::SendCampaignTeamSelect(int32_t nTeamType, OnPacketComplete packetCompleteCB) {
  const json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetIntData_1(body, nTeamType);
  _SendPacket(ePacketMessageType::TEAM_CAMPAIGN_SELECT, body, std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPresetNameChange(int32_t nPreset, const std::string& strName,
                                                OnPacketComplete packetCompleteCB) {
  // Returns nothing, so a caller can't tell a dropped rename (preset 0 or an empty name) from a
  // sent one.
  if (nPreset == 0 || strName.empty()) return;
  const json::NodePtr body = json::Node::MakeObject();
  ClientBodyMaker::SetStringData_1(body, strName);
  ClientBodyMaker::SetIntData_1(body, nPreset);
  _SendPacket(ePacketMessageType::PRESET_NAME_CHANGE, body, std::move(packetCompleteCB));
}
