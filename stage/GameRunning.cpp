#include "stage/GameRunning.h"

#include "data/UserManager.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

int32_t StageTeamType(const StageTemplateData* pStage) { return pStage ? pStage->TEAM_INSTANCE_TYPE() : 0; }

}  // namespace

void NormalGameRunning::SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) {
  STAGE_TEMPLATE_DATA(pStage);
  STAGE_INSTANCE_DATA(pRecord);
}

int32_t NormalGameRunning::GetTeamType() const {
  if (!UserManager::HasInstance()) return 0;
  const UserData* pUser = UserManager::Instance()->GetSelf();
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  return pStages ? pStages->CAMPAIGN_TEAM_INSTANCE_TYPE() : 0;
}

int32_t WraithGameRunning::GetTeamType() const { return StageTeamType(STAGE_TEMPLATE_DATA()); }
int32_t RaidGameRunning::GetTeamType() const { return StageTeamType(STAGE_TEMPLATE_DATA()); }
int32_t DailyDungeonGameRunning::GetTeamType() const { return StageTeamType(STAGE_TEMPLATE_DATA()); }

void BattleSoulGameRunning::SetStageData(const StageTemplateData* pStage, StageInstanceData* pRecord) {
  STAGE_TEMPLATE_DATA(pStage);
  STAGE_INSTANCE_DATA(pRecord);
}
