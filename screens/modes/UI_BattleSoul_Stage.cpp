/*
 * Puts the number of the stage being fought on the battle screen and lets the player pause or
 * leave the fight. Both templates are built in code and registered under their eUIType names, the
 * same names OnClickPause uses to open the popup. Resume only closes the popup. The two leaving
 * buttons send the same campaign start request and differ in the callback, which settles the
 * stacked screens before changing to the campaign.
 */
#include "screens/modes/UI_BattleSoul_Stage.h"

#include <string>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "modes/BattleSoulGameRunning.h"
#include "modes/BattleSoulInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "stage/CampaignReturn.h"
#include "stage/GameManager.h"

// ---- UI_BattleSoul_Stage ----

void UI_BattleSoul_Stage::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  template_build::AddLabel(root, kStageNumberLabel, "");
  template_build::AddButton(root, kPauseButton, "Label", "II");
  // Added before the binding below, which needs the component instance as the target of the click.
  auto* pScreen = root.AddComponent<UI_BattleSoul_Stage>();
  template_build::BindButton(root, kPauseButton, pScreen, &UI_BattleSoul_Stage::OnClickPause);
}

void UI_BattleSoul_Stage::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Stage)),
                                          &UI_BattleSoul_Stage::BuildTemplate);
}

void UI_BattleSoul_Stage::Awake() {
  // A label handle that is already set is kept; the search by name only fills an empty one.
  if (!m_stageNumberLabel) m_stageNumberLabel = ui::FindWidget<ui::Label>(*SelfObject(), kStageNumberLabel);
}

void UI_BattleSoul_Stage::OnEnable() { Refresh(); }

void UI_BattleSoul_Stage::Refresh() {
  if (!m_stageNumberLabel || !GameManager::HasInstance()) return;
  // The cast gives null for any other game mode, so the run stays null and the text is not
  // touched. With a run on stage 3 the label reads "STAGE 3".
  const auto* pRunning = dynamic_cast<const BattleSoulGameRunning*>(GameManager::Instance()->GAME_RUNNING());
  const BattleSoulInstanceData* pRun = pRunning ? pRunning->BATTLE_SOUL_INSTANCE_DATA() : nullptr;
  if (pRun) widget_util::SetText(m_stageNumberLabel, "STAGE " + std::to_string(pRun->STAGE_NUMBER()));
}

void UI_BattleSoul_Stage::OnClickPause() {
  widget_util::OpenScreen(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup, eUIType::Pf_Ui_Priority_2);
}

// ---- UI_BattleSoul_Pause_Popup ----

void UI_BattleSoul_Pause_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  template_build::AddButton(root, kResumeButton, "Label", "Resume");
  template_build::AddButton(root, kExitButton, "Label", "Exit");
  template_build::AddButton(root, kCampaignButton, "Label", "Campaign");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_BattleSoul_Pause_Popup>();
  template_build::BindButton(root, kResumeButton, pPopup, &UI_BattleSoul_Pause_Popup::OnClickResume);
  template_build::BindButton(root, kExitButton, pPopup, &UI_BattleSoul_Pause_Popup::OnClickExit);
  template_build::BindButton(root, kCampaignButton, pPopup, &UI_BattleSoul_Pause_Popup::OnClickCampaignMode);
}

void UI_BattleSoul_Pause_Popup::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Pause_Popup)),
                                          &UI_BattleSoul_Pause_Popup::BuildTemplate);
}

void UI_BattleSoul_Pause_Popup::OnClickResume() { widget_util::CloseTopPopup(); }

// The callbacks are static and use no popup state, so handling the answer does not depend on this
// popup still being open.
void UI_BattleSoul_Pause_Popup::OnClickExit() { campaign_return::SendCampaignStart(&_OnReceivedExit); }

void UI_BattleSoul_Pause_Popup::OnClickCampaignMode() { campaign_return::SendCampaignStart(&_OnReceivedCampaignMode); }

void UI_BattleSoul_Pause_Popup::_OnReceivedExit() {
  campaign_return::ShowStackedScreenAgain();
  campaign_return::ChangeToCampaign();
}

void UI_BattleSoul_Pause_Popup::_OnReceivedCampaignMode() {
  campaign_return::CloseStackedScreens();
  campaign_return::ChangeToCampaign();
}
