#include "account/ui/UI_AutoLevelUP_Main.h"

#include <string>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"

void UI_AutoLevelUP_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  template_build::AddButton(root, kLevelUpButton, kLevelUpLabel, "");
  template_build::AddButton(root, kDarkSpellButton, kDarkSpellLabel, "");
  template_build::AddButton(root, kCloseButton, "Label", "X");
  auto* pMain = root.AddComponent<UI_AutoLevelUP_Main>();
  template_build::BindButton(root, kLevelUpButton, pMain, &UI_AutoLevelUP_Main::OnClickAutoLevelUp);
  template_build::BindButton(root, kDarkSpellButton, pMain, &UI_AutoLevelUP_Main::OnClickAutoDarkSpell);
  template_build::BindButton(root, kCloseButton, pMain, &UI_AutoLevelUP_Main::OnClickClose);
}

void UI_AutoLevelUP_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Auto_LevelUP)),
                                          &UI_AutoLevelUP_Main::BuildTemplate);
}

bool UI_AutoLevelUP_Main::IsAutoLevelUpOn() { return platform::Services::Prefs().GetInt(kAutoLevelUpKey, 1) != 0; }

bool UI_AutoLevelUP_Main::IsAutoDarkSpellOn() { return platform::Services::Prefs().GetInt(kAutoDarkSpellKey, 0) != 0; }

void UI_AutoLevelUP_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_LevelUpLabel) m_LevelUpLabel = ui::FindWidget<ui::Label>(self, kLevelUpLabel);
  if (!m_DarkSpellLabel) m_DarkSpellLabel = ui::FindWidget<ui::Label>(self, kDarkSpellLabel);
}

void UI_AutoLevelUP_Main::Refresh() {
  if (ui::Label* pLabel = m_LevelUpLabel.Get()) pLabel->SetText(IsAutoLevelUpOn() ? "ON" : "OFF");
  if (ui::Label* pLabel = m_DarkSpellLabel.Get()) pLabel->SetText(IsAutoDarkSpellOn() ? "ON" : "OFF");
}

void UI_AutoLevelUP_Main::_Changed() {
  platform::Services::Prefs().Save();
  Refresh();
  if (m_fnRefresh) m_fnRefresh();
}

void UI_AutoLevelUP_Main::OnClickAutoLevelUp() {
  platform::Services::Prefs().SetInt(kAutoLevelUpKey, IsAutoLevelUpOn() ? 0 : 1);
  _Changed();
}

void UI_AutoLevelUP_Main::OnClickAutoDarkSpell() {
  platform::Services::Prefs().SetInt(kAutoDarkSpellKey, IsAutoDarkSpellOn() ? 0 : 1);
  _Changed();
}

void UI_AutoLevelUP_Main::OnClickClose() {
  if (UIManager::HasInstance()) UIManager::Instance()->DestroyUI(SelfObject());
}
