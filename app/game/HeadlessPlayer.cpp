#include "app/game/HeadlessPlayer.h"

#include <string>

#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "core/VornaGlobal.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "server/ClientNetworkManager.h"

namespace {

bool PressIn(engine::GameObject* pScreen, const char* szButton) {
  engine::GameObject* pButton = pScreen ? ui::FindInChildren(*pScreen, szButton, false) : nullptr;
  return pButton && ui::EventSystem::Click(*pButton);
}

}  // namespace

bool HeadlessPlayer::Press(const char* szScreen, const char* szButton) {
  return PressIn(engine::GameObject::Find(std::string(szScreen) + "(Clone)"), szButton);
}

bool HeadlessPlayer::AnswerContentError() {
  engine::GameObject* pScreen = engine::GameObject::Find(std::string(UI_NetworkError_Main::kTemplateName) + "(Clone)");
  auto* pError = pScreen && pScreen->ActiveInHierarchy() ? pScreen->GetComponent<UI_NetworkError_Main>() : nullptr;
  if (!pError || !pError->IS_CONTENT_ERROR()) return false;
  if (m_nContentRetries < kContentRetries) {
    if (!PressIn(pScreen, UI_NetworkError_Main::kRetryButton)) return false;
    ++m_nContentRetries;
    Report("no content: retry " + std::to_string(m_nContentRetries) + " of " + std::to_string(kContentRetries));
  } else {
    if (!PressIn(pScreen, UI_NetworkError_Main::kQuitButton)) return false;
    Report("no content after " + std::to_string(kContentRetries) + " retries: leaving the game");
  }
  return true;
}

void HeadlessPlayer::Step() {
  if (AnswerContentError()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->IsShowingMessageBox()) {
    stUIStatus status;
    engine::GameObject* pBox = pUI->GetLoadUI(eUIType::Pf_Ui_MessageBox, status) ? status.UI_OBJECT.Get() : nullptr;
    const ui::Label* pText = pBox ? ui::FindWidget<ui::Label>(*pBox, UI_MessageBox_Main::kDescLabel) : nullptr;
    const std::string strText = pText ? pText->Text() : std::string();
    if (PressIn(pBox, UI_MessageBox_Main::kSubmitButton) || PressIn(pBox, UI_MessageBox_Main::kOkButton)) {
      Report("message box answered: " + strText);
    }
    return;
  }
  if (Press(UI_LanguageSelect_Handler::kTemplateName, "Button_OK")) {
    Report("language kept");
    return;
  }
  if (engine::GameObject::Find(std::string(UI_Agreement_Main::kTemplateName) + "(Clone)")) {
    Press(UI_Agreement_Main::kTemplateName, "Button_Terms");
    Press(UI_Agreement_Main::kTemplateName, "Button_Privacy");
    if (Press(UI_Agreement_Main::kTemplateName, "Button_Agree")) Report("terms and privacy accepted");
    return;
  }
  if (Press(UI_Push_Main::kTemplateName, "Button_Confirm")) {
    Report("push choices kept");
    return;
  }
  const UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  const bool bChoice = pTitle && !pTitle->m_arrLoginSystemButtonObject.empty() &&
                       pTitle->m_arrLoginSystemButtonObject.front() &&
                       pTitle->m_arrLoginSystemButtonObject.front()->ActiveInHierarchy();
  // The login goes one frame after the choices were reported, as a player's tap would.
  if (bChoice && m_bLoginChoice && !m_bLoginSent) SendLogin();
  if (bChoice && !m_bLoginChoice) Report("the title shows the login choices");
  m_bLoginChoice = bChoice;
}

std::string HeadlessPlayer::GuestUserID() {
  static constexpr const char* kKey = "GUEST_USER_ID";
  device::IPreferences& prefs = platform::Services::Prefs();
  std::string strID = prefs.GetString(kKey, "");
  if (strID.empty()) {
    // A positive id below 2^53, so every reader of the number keeps it exact.
    strID = std::to_string(1 + static_cast<int64_t>(VornaGlobal::Random()() % ((int64_t{1} << 53) - 1)));
    prefs.SetString(kKey, strID);
    prefs.Save();
  }
  return strID;
}

void HeadlessPlayer::SendLogin() {
  m_bLoginSent = true;
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  const std::string strID = GuestUserID();
  Report("login sent as guest " + strID);
  pNet->SendLogin(strID, [this](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    m_bLoggedIn = IsPacketSuccess(eResult);
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "logged in: new account"
           : eResult == ePacketResult::SUCCESS           ? "logged in: account loaded"
                                                         : "login failed: " + GetPacketResultName(eResult));
  });
}
