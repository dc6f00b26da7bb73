#include "screens/guild/UI_Guild_Account_Info_Main.h"

#include <string>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "platform/assets/Assets.h"
#include "server/ClientNetworkManager.h"

void UI_Guild_Account_Info_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pInfo = root.AddComponent<UI_Guild_Account_Info_Main>();
  template_build::AddLabel(root, "Label_Title", "Player");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pInfo, &UI_Guild_Account_Info_Main::OnClickExit);
}

void UI_Guild_Account_Info_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Account_Info_Popup)),
                                          &UI_Guild_Account_Info_Main::BuildTemplate);
}

void UI_Guild_Account_Info_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Account_Info_Main::RequestData() {
  if (m_lUserID == 0) return;
  ClientNetworkManager::Instance()->SendGuildMemberDetailInfo(m_lUserID, {});
}

void UI_Guild_Account_Info_Main::OnClickExit() { widget_util::CloseTopPopup(); }
