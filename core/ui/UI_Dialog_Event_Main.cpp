/*
 * Builds the event dialog's object tree and runs it. Awake finds the label and wires the button,
 * Refresh fills the label from event data that must have been set beforehand, and an accepted
 * button press goes on to the registered screenshot service.
 */
#include "core/ui/UI_Dialog_Event_Main.h"

#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "platform/assets/Assets.h"

void UI_Dialog_Event_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  template_build::AddLabel(root, kMessageLabel, "");
  engine::GameObject* pButton = template_build::AddChild(root, kScreenShotButton);
  pButton->AddComponent<ui::Image>();
  pButton->AddComponent<ui::Button>();
  root.AddComponent<UI_Dialog_Event_Main>();
}

void UI_Dialog_Event_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_Dialog_Event_Main::BuildTemplate);
}

void UI_Dialog_Event_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // A label handle that is already set is kept; the search by name only fills an empty one.
  if (!m_MessageLabel) m_MessageLabel = ui::FindWidget<ui::Label>(self, kMessageLabel);
  template_build::BindButton(self, kScreenShotButton, this, &UI_Dialog_Event_Main::OnClickScreenShot);
}

void UI_Dialog_Event_Main::Refresh() {
  ui::Label* pLabel = m_MessageLabel.Get();
  if (!m_EventData || !pLabel || !StringTableManager::HasInstance()) return;
  pLabel->SetText(StringTableManager::Instance()->GetParentRandomString(m_EventData->STRING_TABLE_KEY));
}

void UI_Dialog_Event_Main::OnClickScreenShot() {
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  // The limit itself is accepted: after a press at tick 1,000,000,000, one at 1,199,999,999
  // returns here and one at 1,200,000,000 goes through.
  if (lNow < m_lLastButtonTouchTicks + kScreenShotIntervalTicks) return;
  m_lLastButtonTouchTicks = lNow;
  if (IDialogScreenShot* pScreenShot = DialogScreenShot::Get()) pScreenShot->RequestScreenShot();
}
