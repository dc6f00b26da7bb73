#include "stage/StageRewardFormula.h"

#include "data/RewardFormula.h"
#include "stage/OffLineManager.h"
#include "stage/StageManager.h"

void InstallStageRewardFormula() {
  stRewardFormulaServices& services = RewardFormula::_Services();
  services.GetStageRewardPackages = [](const StageTemplateData* pStage) {
    return pStage ? pStage->LIST_REWARD_PACKAGE() : StageTemplateData::RewardList{};
  };
  services.GetOffLineDataDouble = [](int32_t nType) {
    return OffLineManager::Instance()->GetDataDouble(static_cast<eOffLineDataType>(nType));
  };
}
