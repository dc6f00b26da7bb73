// The guild-raid and breeze-mission progress the community server hears of directly.

#include <memory>
#include <vector>

#include "server/ClientNetworkManager.h"

namespace {

class NetworkMissionListener final : public IMissionProgressListener {
 public:
  explicit NetworkMissionListener(ClientNetworkManager& network) : m_Network(network) {}
  void OnMissionProgress(int32_t nConditionType, const stMissionCallbackData& cbData) override {
    // Guild first, then breeze: the community server counts them in the order they arrive.
    m_Network._GuildMissionAction(nConditionType, cbData);
    m_Network._BreezeMissionAction(nConditionType, cbData);
  }

 private:
  ClientNetworkManager& m_Network;
};

}  // namespace

void ClientNetworkManager::_SubscribeMissionActions() {
  // Registering replaces the one listener, so a second VIRTUAL subscribes nothing twice.
  MissionProgressListener::Register(std::make_unique<NetworkMissionListener>(*this));
}

void ClientNetworkManager::_GuildMissionAction(int32_t nConditionType, const stMissionCallbackData& cbData) {
  const IMissionReportRecords* pRecords = MissionReportRecords::Get();
  stGuildMissionView view;
  if (!pRecords || !pRecords->GetOwnGuildMission(view)) return;
  if (!IsGuildMissionProgress(view, nConditionType, cbData.STRING_DATA)) return;
  _SendMissionReport(eCommunityPacketType::GUILD_RAID_MISSION, nConditionType, cbData);
}

void ClientNetworkManager::_BreezeMissionAction(int32_t nConditionType, const stMissionCallbackData& cbData) {
  const IMissionReportRecords* pRecords = MissionReportRecords::Get();
  std::vector<stBreezeMissionView> listView;
  if (!pRecords || !pRecords->GetOwnBreezeMissions(listView)) return;
  if (!IsBreezeMissionProgress(listView, nConditionType, cbData.STRING_DATA)) return;
  _SendMissionReport(eCommunityPacketType::BREEZE_MISSION_VALUE, nConditionType, cbData);
}

void ClientNetworkManager::_SendMissionReport(eCommunityPacketType eType, int32_t nConditionType,
                                              const stMissionCallbackData& cbData) {
  // A report made while the socket is closed is lost: unlike a request, it is not kept for the
  // next community login.
  if (!m_VirtualServerManager || !m_VirtualServerManager->IsCommunityOpen()) return;
  m_VirtualServerManager->SendCommunityPacket(eType, MakeMissionProgressBody(nConditionType, cbData));
}
