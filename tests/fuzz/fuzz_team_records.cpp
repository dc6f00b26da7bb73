// The stored team and stage-progress records as the stores hand them back (a record's JSON text,
// a team's member-list column) and the edited teams of a TEAM_UPDATE body: never a crash, a read
// team holds no zero member and fights with one of the ten presets, and the server's teams keep
// one team per kind under the ids they had.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/PacketTypes.h"
#include "data/InstanceManagerRegistry.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "growth/TeamPacketHandlers.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

class FuzzServer final : public VirtualServerManager {
 public:
  FuzzServer() {
    m_Database = std::make_unique<BaseDataBase>("fuzz-user");
    m_Database->InitData();
    _RegisterHandlers(true);
  }
};

FuzzServer& _Server() {
  static FuzzServer* pServer = [] {
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    PacketHandlerRegistry::AddList(GetTeamPacketHandlers());
    return new FuzzServer();
  }();
  return *pServer;
}

void _CheckTeam(const TeamInstanceData& team) {
  FUZZ_CHECK(IsEquipPreset(team.SELECT_EQUIP_INSTANCE_TYPE()));
  for (const int64_t lMember : team.LIST_CHARACTER()) FUZZ_CHECK(lMember != 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is a stored record's text, a NUL, then a member-list column's text, a NUL, then a
// TEAM_UPDATE body's JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 3);
  const std::string strRecord(listPart[0]);
  const std::string strMembers(listPart[1]);

  TeamInstanceManager teams;
  if (teams.ReadData(strRecord)) _CheckTeam(*teams.DIC_TEAM_INSTANCE_DATA().ToList<TeamInstanceData>().front());
  if (teams.ReadData(-1, 0, 0, strMembers)) _CheckTeam(*teams.GetInstanceData(int64_t{-1}));
  StageInstanceManager stages;
  stages.ReadData(strRecord);
  stages.ReadManager(strRecord);

  FuzzServer& server = _Server();
  TeamInstanceManager* pServerTeams = server.m_Database->GetManager<TeamInstanceManager>();
  FUZZ_CHECK(pServerTeams);
  std::map<int32_t, int64_t> dicBefore;
  for (const TeamInstanceData* pTeam : pServerTeams->DIC_TEAM_INSTANCE_DATA().ToList<TeamInstanceData>()) {
    dicBefore.emplace(static_cast<int32_t>(pTeam->TEAM_INSTANCE_TYPE()), pTeam->UNIQUE_ID());
  }
  server.ReceivedMessage(ePacketMessageType::TEAM_UPDATE, json::Parse(listPart[2]).m_Node);
  std::set<int32_t> setKind;
  for (const TeamInstanceData* pTeam : pServerTeams->DIC_TEAM_INSTANCE_DATA().ToList<TeamInstanceData>()) {
    _CheckTeam(*pTeam);
    const int32_t nKind = static_cast<int32_t>(pTeam->TEAM_INSTANCE_TYPE());
    FUZZ_CHECK(setKind.insert(nKind).second);
    const auto it = dicBefore.find(nKind);
    if (it != dicBefore.end()) FUZZ_CHECK(it->second == pTeam->UNIQUE_ID());
  }
  return 0;
}
