#include "app/game/GameServerLinks.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "data/CharacterInstanceManager.h"
#include "data/InitItemManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "stage/OffLineManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

void GameServerLinks::AddInitTeam(PacketChangeSet& changes, const stInitTeamData& row) {
  auto* pTeams = changes.Edit<TeamInstanceManager>(ePacketBodyType::TEAM_UPDATE);
  const auto* pCharacters = changes.USER().GetManager<CharacterInstanceManager>();
  if (!pTeams) return;
  std::unique_ptr<TeamInstanceData> pTeam =
      TeamInstanceManager::CreateInstanceData(static_cast<eTeamInstanceType>(row.TEAM_INSTANCE_TYPE));
  if (!pTeam) return;
  for (const std::string& strKey : row.LIST_CHARACTER_TEMPLATE) {
    const CharacterInstanceData* pMember = pCharacters ? pCharacters->GetCharacter(std::string_view(strKey)) : nullptr;
    if (pMember) pTeam->AddCharacter(pMember->UNIQUE_ID());
  }
  pTeam->FRESH_DATA(true);
  pTeam->MODIFIER(true);
  pTeams->AddInstanceData(std::move(pTeam));
}

void GameServerLinks::SetCampaignStage(PacketChangeSet& changes, double dLimitStage, int32_t& nBefore,
                                       int32_t& nAfter) {
  nBefore = 0;
  nAfter = 0;
  auto* pStages = changes.Edit<StageInstanceManager>(ePacketBodyType::STAGE_UPDATE);
  StageInstanceData* pStage =
      pStages ? pStages->GetStageInstanceData(StageManager::Instance()->GetNormalStage()) : nullptr;
  if (!pStage) return;
  nBefore = pStage->CURRENT_STAGE();
  nAfter = nBefore;
  // Halves go to the even neighbour, as every rounding of the game does. Time away never moves
  // the campaign back, whatever an offline table gives.
  const double dReached = std::nearbyint(dLimitStage);
  if (!(dReached > nBefore) || dReached > 2'000'000'000.0) return;
  pStage->CURRENT_STAGE(static_cast<int32_t>(dReached));
  pStage->MODIFIER(true);
  nAfter = pStage->CURRENT_STAGE();
}

int32_t GameServerLinks::GetOffLineCashCost() const {
  return OffLineManager::Instance()->GetDataInt(eOffLineDataType::CASH_COST);
}

void RegisterGameServerLinks() { ServerLifecycleLinks::Register(std::make_unique<GameServerLinks>()); }
