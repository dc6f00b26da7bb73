#include "screens/guild/UI_Guild_Management_Main.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "platform/assets/Assets.h"

void UI_Guild_Management_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pHome = root.AddComponent<UI_Guild_Management_Main>();
  template_build::AddLabel(root, "Label_Title", "Guild");
  pHome->m_GuildNameLabel = template_build::AddLabel(root, "Label_GuildName", "");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pHome, &UI_Guild_Management_Main::OnClickExit);
}

void UI_Guild_Management_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Subscription_After)),
                                          &UI_Guild_Management_Main::BuildTemplate);
}

void UI_Guild_Management_Main::Awake() {
  // A screen of its own on the screen stack, so leaving it brings back what was below.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

void UI_Guild_Management_Main::OnEnable() { Refresh(); }

void UI_Guild_Management_Main::Refresh() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pGuild = pSelf ? dynamic_cast<const GuildInstanceData*>(pSelf->GetMyGuildData()) : nullptr;
  widget_util::SetText(m_GuildNameLabel, pGuild ? VornaGlobal::MarkupSafeName(pGuild->GUILD_NAME()) : std::string());
}

void UI_Guild_Management_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackUI();
}
