/*
 * Shows the sender of one chat line and acts on that player: opens the profile, sends a report or
 * blocks the name. The panel works from its own copy of the line, set through CHAT_MESSAGE_DATA,
 * which also redraws the widgets, and the button handlers read that same copy. The waiting time
 * between reports and the profile go by USER_ID, while blocking and the checks that disable the
 * buttons go by nickname. The report and block handlers call Refresh, so the buttons follow the
 * manager's lists.
 */
#include "screens/social/UI_Chat_DetailInfo_Main.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/social/ChatScreenShared.h"
#include "screens/social/UI_Chat_Main.h"
#include "social/ChatInfoManager.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& strName) {
  return std::find(list.begin(), list.end(), strName) != list.end();
}

}  // namespace

UI_Chat_DetailInfo_Main* UI_Chat_DetailInfo_Main::BuildPanel(engine::GameObject& panel) {
  template_build::AddPopupBackdrop(panel);
  auto* pDetail = panel.AddComponent<UI_Chat_DetailInfo_Main>();
  pDetail->m_PortraitIcon = template_build::AddImage(panel, "Image_Portrait")->GetComponent<ui::Image>();
  pDetail->m_NickNameLabel = template_build::AddLabel(panel, "Label_NickName", "");
  template_build::AddButton(panel, "Btn_Info", "Label", "Profile");
  template_build::BindButton(panel, "Btn_Info", pDetail, &UI_Chat_DetailInfo_Main::OnClickInfo);
  pDetail->m_BadUserButton =
      template_build::AddButton(panel, "Btn_BadUser", "Label", "Report")->GetComponent<ui::Button>();
  template_build::BindButton(panel, "Btn_BadUser", pDetail, &UI_Chat_DetailInfo_Main::OnClickBadUser);
  pDetail->m_BlackButton = template_build::AddButton(panel, "Btn_Black", "Label", "Block")->GetComponent<ui::Button>();
  template_build::BindButton(panel, "Btn_Black", pDetail, &UI_Chat_DetailInfo_Main::OnClickBlack);
  template_build::AddButton(panel, "Btn_Exit", "Label", "X");
  template_build::BindButton(panel, "Btn_Exit", pDetail, &UI_Chat_DetailInfo_Main::OnClickExit);
  return pDetail;
}

void UI_Chat_DetailInfo_Main::CHAT_MESSAGE_DATA(const stChatMessageData& line) {
  m_ChatMessageData = line;
  Refresh();
}

void UI_Chat_DetailInfo_Main::Refresh() {
  const stChatMessageData& line = m_ChatMessageData;
  widget_util::SetIcon(m_PortraitIcon.Get(), UI_Guild_Account_Info_Main::PortraitIcon(line.PORTRAIT));
  widget_util::SetText(m_NickNameLabel, line.SENDER);
  const ChatMessageManager* pChat = ChatMessageManager::HasInstance() ? ChatMessageManager::Instance() : nullptr;
  // A button is off once the sender's name is in its list. With no manager there are no lists to
  // check, and both stay clickable.
  if (ui::Button* pBlack = m_BlackButton.Get())
    pBlack->SetInteractable(!pChat || !Contains(pChat->LIST_BLACK_LIST(), line.SENDER));
  if (ui::Button* pBadUser = m_BadUserButton.Get())
    pBadUser->SetInteractable(!pChat || !Contains(pChat->LIST_BAD_USER(), line.SENDER));
}

void UI_Chat_DetailInfo_Main::OnClickExit() { SelfObject()->SetActive(false); }

void UI_Chat_DetailInfo_Main::OnClickBadUser() {
  const stChatInfoData rules =
      ChatInfoManager::HasInstance() ? ChatInfoManager::Instance()->CHAT_INFO_DATA() : stChatInfoData{};
  // Before any answer carried the player's standing, no report was sent yet: the whole allowance.
  const ChatInfoInstanceData* pChatInfo = chat_screen::SelfChatInfo();
  const int32_t nRest = pChatInfo ? pChatInfo->GetRestSendReportCount(rules.MAX_REPORT_COUNT) : rules.MAX_REPORT_COUNT;
  // Stays 0 for a sender with no earlier report, which the test below for less than 1 lets
  // through.
  int64_t lWait = 0;
  if (pChatInfo) {
    // Held in a local so that find and end work on one and the same map.
    const std::map<int64_t, int64_t> dicReport = pChatInfo->DIC_REPORT_USER();
    if (const auto it = dicReport.find(m_ChatMessageData.USER_ID); it != dicReport.end()) {
      // Ticks left until this sender can be reported again: with RETRY_REPORT_HOUR at 24 and a
      // report made 5 hours ago, 19 hours' worth. Once the time has passed, the value is zero or
      // negative.
      lWait = it->second + rules.RETRY_REPORT_HOUR * ChatInfoInstanceData::kHourTicks -
              VornaTimeManager::Instance()->CURRENT_TICKS();
    }
  }

  // The allowance is tested first, so a player with none left gets that message even about a
  // sender still in the waiting time.
  if (nRest <= 0) {
    chat_screen::ShowWarning(widget_util::FormatText(chat_screen::Text(eVornaString::STRING_CHAT_REPORT_COUNT_EXCEED),
                                                     {std::to_string(rules.MAX_REPORT_COUNT)}));
  } else if (lWait < 1) {
    // Stored before the box opens, because the box's callback captures nothing and SendReportUser
    // is given no line.
    if (ChatMessageManager::HasInstance()) ChatMessageManager::Instance()->TEMP_REPORT_MESSAGE_DATA = m_ChatMessageData;
    chat_screen::ShowWarning(
        widget_util::FormatText(chat_screen::Text(eVornaString::STRING_CHAT_REPORT_MESSAGE),
                                {VornaGlobal::MarkupSafeName(m_ChatMessageData.SENDER), std::to_string(nRest)}),
        eMessageBoxType::OK_CANCEL, [] {
          if (ChatMessageManager::HasInstance()) ChatMessageManager::Instance()->SendReportUser();
        });
  } else {
    chat_screen::ShowWarning(
        widget_util::FormatText(chat_screen::Text(eVornaString::STRING_CHAT_ALREADY_REPORT_MESSAGE),
                                {VornaGlobal::ConvertVornaTime(lWait, 4)}));
  }
  Refresh();
}

void UI_Chat_DetailInfo_Main::OnClickBlack() {
  if (ChatMessageManager::HasInstance())
    ChatMessageManager::Instance()->SendBlackList(chat_screen::SelfUserID(), m_ChatMessageData.SENDER);
  Refresh();
  // The black list panel belongs to the chat screen, so its rows are updated through the parent.
  if (UI_Chat_Main* pParent = m_Parent.Get()) pParent->RefreshBlackList();
}

void UI_Chat_DetailInfo_Main::OnClickInfo() {
  const int64_t lUserID = m_ChatMessageData.USER_ID;
  if (lUserID == 0 || !UIManager::HasInstance()) return;
  // The id is captured by value, so the callback depends neither on this panel nor on the line it
  // shows by then.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Account_Info_Popup,
      [lUserID](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pAccount = pObject ? pObject->GetComponent<UI_Guild_Account_Info_Main>() : nullptr;
        if (!pAccount) return;
        pAccount->MODE(eGuildAccountInfoMode::NONE);
        // The id goes in before RequestUserData, which is called without one.
        pAccount->USER_UNIQUE_ID(lUserID);
        pAccount->RequestUserData();
      },
      false);
}
