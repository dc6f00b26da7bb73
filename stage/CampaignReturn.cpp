/*
 * Provides the steps for returning to the campaign: asking for the stage start, entering the stage
 * state, and restoring or closing the stacked screens. The functions do not call each other, so
 * the caller orders them, for instance by running ChangeToCampaign from the answer callback.
 */
#include "stage/CampaignReturn.h"

#include <utility>

#include "core/StateManager.h"
#include "core/ui/UIManager.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace campaign_return {

void SendCampaignStart(std::function<void()> fnAnswered) {
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  ClientNetworkManager::Instance()->SendStageStart(
      pCampaign ? pCampaign->EPISODE_ID() : 1, pCampaign ? pCampaign->ACT_ID() : 1,
      [fnAnswered = std::move(fnAnswered)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (fnAnswered) fnAnswered();
      });
}

void ChangeToCampaign() {
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  GameManager::Instance()->SELECT_STAGE(pCampaign);
  // Without a state manager the stage is still selected; just the state change is left out.
  if (StateManager* pStates = StateManager::Instance()) {
    pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {pCampaign});
  }
}

void ShowStackedScreenAgain() {
  UIManager* pUI = UIManager::Instance();
  pUI->CloseStackPopupUI();
  pUI->ResumeStackUI();
}

void CloseStackedScreens() {
  UIManager* pUI = UIManager::Instance();
  pUI->CloseStackPopupUI();
  pUI->AllCloseStackUI();
  if (ITopBarMode* pTop = TopBarMode::Get()) pTop->SetNormalMode();
}

}  // namespace campaign_return
