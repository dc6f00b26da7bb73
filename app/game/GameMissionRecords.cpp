#include "app/game/GameMissionRecords.h"

#include <memory>

#include "buildings/AltarInstanceData.h"
#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "data/UserData.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"

bool GameMissionRecords::GetStageClearCount(const UserData& user, int32_t nEpisode, int32_t nAct,
                                            int32_t& nClearCount) const {
  const auto* pStages = user.GetManager<StageInstanceManager>();
  const StageInstanceData* pStage = pStages ? pStages->GetStageInstanceData(nEpisode, nAct) : nullptr;
  if (!pStage) return false;
  nClearCount = pStage->CLEAR_COUNT();
  return true;
}

bool GameMissionRecords::GetAltarLevels(const UserData& user, const std::string& strAltarKey, int32_t& nStorageLevel,
                                        int32_t& nMakeLevel) const {
  if (!AltarTemplateManager::Instance()->GetTemplateData(strAltarKey)) return false;
  const auto* pAltars = user.GetManager<AltarInstanceManager>();
  const AltarInstanceData* pAltar = pAltars ? pAltars->GetInstanceData(strAltarKey) : nullptr;
  if (!pAltar) return false;
  nStorageLevel = pAltar->STORAGE_LEVEL();
  nMakeLevel = pAltar->MAKE_LEVEL();
  return true;
}

void RegisterGameMissionRecords() { MissionLiveRecords::Register(std::make_unique<GameMissionRecords>()); }
