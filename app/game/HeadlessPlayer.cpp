#include "app/game/HeadlessPlayer.h"

#include <string>

#include "account/ui/UI_FirstRun.h"
#include "account/ui/UI_NickName_Change.h"
#include "account/ui/UI_Prologue.h"
#include "account/ui/UI_Title_EventHandler.h"
#include "core/CacheObject.h"
#include "core/StateManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MessageBox_Main.h"
#include "core/ui/UI_NetworkError_Main.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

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

bool HeadlessPlayer::AnswerNickName() {
  auto fnShown = [](const char* szTemplate) {
    engine::GameObject* pScreen = engine::GameObject::Find(std::string(szTemplate) + "(Clone)");
    return pScreen && pScreen->ActiveInHierarchy() ? pScreen : nullptr;
  };
  if (engine::GameObject* pCheck = fnShown(UI_NickName_Change_Check_Main::kTemplateName)) {
    const auto* pMain = pCheck->GetComponent<UI_NickName_Change_Check_Main>();
    if (pMain && !pMain->IS_CHECKING() && PressIn(pCheck, UI_NickName_Change_Check_Main::kChangeButton))
      Report("nickname confirmed: " + pMain->NICKNAME());
    return true;
  }
  engine::GameObject* pEntry = fnShown(UI_NickName_Change_Main::kTemplateName);
  auto* pMain = pEntry ? pEntry->GetComponent<UI_NickName_Change_Main>() : nullptr;
  ui::InputField* pInput = pMain ? pMain->m_InputField.Get() : nullptr;
  if (!pInput) return false;
  // A name of the account's own: the user id's last digits keep it apart from other accounts.
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const std::string strID = std::to_string(pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0);
  pInput->Type("Hero" + strID.substr(strID.size() > 6 ? strID.size() - 6 : 0));
  pInput->EndEdit();
  if (PressIn(pEntry, UI_NickName_Change_Main::kSubmitButton)) Report("nickname typed: " + pInput->Text());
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
  if (AnswerNickName()) return;
  FollowTitle();
}

void HeadlessPlayer::FollowTitle() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  if (m_bTouched) {
    const BaseState* pState = StateManager::Instance() ? StateManager::Instance()->CURRENT_STATE() : nullptr;
    if (!m_bStopped && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_PROLOGUE) FollowPrologue();
    if (!m_bStageReported && pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_STAGE) {
      m_bStageReported = true;
      const StageTemplateData* pStage = GameManager::HasInstance() ? GameManager::Instance()->SELECT_STAGE() : nullptr;
      Report(pStage
                 ? "the stage state on " + std::to_string(pStage->EPISODE_ID()) + "-" + std::to_string(pStage->ACT_ID())
                 : std::string("the stage state with no stage selected"));
    }
    return;
  }
  if (!pTitle) return;
  const bool bChoice = !pTitle->m_arrLoginSystemButtonObject.empty() && pTitle->m_arrLoginSystemButtonObject.front() &&
                       pTitle->m_arrLoginSystemButtonObject.front()->ActiveInHierarchy();
  // The login goes one frame after the choices were reported, as a player's tap would.
  if (bChoice && m_bLoginChoice && !m_bLoginPressed) PressLogin();
  if (bChoice && !m_bLoginChoice) Report("the title shows the login choices");
  m_bLoginChoice = bChoice;

  const ePacketResult eResult = pTitle->LAST_PACKET_RESULT();
  if (!m_bAnswerReported && pTitle->m_bEnd && static_cast<int>(eResult) >= 0) {
    m_bAnswerReported = true;
    m_bLoggedIn = IsPacketSuccess(eResult);
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "logged in: new account"
           : eResult == ePacketResult::SUCCESS           ? "logged in: account loaded"
                                                         : "login failed: " + GetPacketResultName(eResult));
    return;
  }
  if (m_bLoggedIn && pTitle->m_LoginObject && pTitle->m_LoginObject->ActiveInHierarchy() &&
      PressIn(pTitle->GetGameObject(), "Button_TouchStart")) {
    m_bTouched = true;
    Report(eResult == ePacketResult::SUCCESS_NEW_ACCOUNT ? "touch to start: to the prologue"
                                                         : "touch to start: STAGE_START for stage 1-1");
  }
}

void HeadlessPlayer::FollowPrologue() {
  // Once the popup is shown, AnswerNickName types and confirms the name.
  if (m_bNicknameShown) return;
  engine::GameObject* pScreen = engine::GameObject::Find(std::string(UI_Prologue_Main::kTemplateName) + "(Clone)");
  UI_Prologue_Main* pPrologue = pScreen ? pScreen->GetComponent<UI_Prologue_Main>() : nullptr;
  if (!pPrologue) return;
  if (!pPrologue->NICKNAME_REQUESTED()) {
    if (PressIn(pScreen, UI_Prologue_Main::kNextButton)) ++m_nPrologueNext;
    if (!pPrologue->NICKNAME_REQUESTED()) return;
    Report("the prologue played through: Next pressed " + std::to_string(m_nPrologueNext) + " times");
  }
  stUIStatus status;
  engine::GameObject* pPopup =
      UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Nickname_Change_Popup, status) ? status.UI_OBJECT.Get() : nullptr;
  // Without the game's own screen, the screen id's placeholder is an empty object.
  if (pPopup && pPopup->GetComponent<CacheObject>()) {
    m_bNicknameShown = true;
    Report("the nickname popup is shown");
    return;
  }
  m_bStopped = true;
  Report("the nickname popup is not in this game yet, so the run stops at the end of the prologue");
}

void HeadlessPlayer::PressLogin() {
  UI_Title_EventHandler* pTitle = UI_Title_EventHandler::Instance();
  if (!pTitle) return;
  // The title never repeats a guest or partner login by itself; a player presses it again.
  const std::string strLast = platform::Services::Prefs().GetString(UI_Title_EventHandler::kLastLoginKey, "");
  const bool bPartner = strLast == "GLIMMERHORN";
  const char* szButton = bPartner ? "Button_QZLogin" : "Button_Guest";
  if (!PressIn(pTitle->GetGameObject(), szButton)) return;
  m_bLoginPressed = true;
  Report(strLast.empty() ? std::string("first start: the guest button pressed")
                         : "the last login was " + strLast + ": its button pressed");
}
