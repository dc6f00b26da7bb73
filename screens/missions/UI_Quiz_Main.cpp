/*
 * Builds the daily quiz popup and redraws it from two sources: the current quiz template and the
 * player's record of that quiz. OnEnable and the server's reply both end in Refresh, which picks
 * the question and decides whether answering is open. A press goes through OnClickAnswer to the
 * server and comes back in OnReceivedQuiz, which shows the verdict before it redraws. The click
 * itself changes no state here, so what the screen shows after an answer depends on what the
 * record holds by then.
 */
#include "screens/missions/UI_Quiz_Main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "missions/QuizInstanceManager.h"
#include "missions/QuizTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "server/GrantLinks.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Month and day as two digits each, so 5 March gives "03/05". The remainders bound both numbers,
// which keeps the text within the eight bytes of the buffer.
std::string QuizMonthDay(int64_t lTicks) {
  const DateTime date(lTicks);
  char szText[8];
  std::snprintf(szText, sizeof(szText), "%02d/%02d", date.Month() % 100, date.Day() % 100);
  return szText;
}

// The icon name comes from the tomb or the item table, depending on the reward type. Any other
// type, or a key without a template, gives an empty name.
std::string QuizRewardIcon(const stQuizInfoData& question) {
  if (question.REWARD_TYPE == static_cast<int32_t>(ePostRewardType::TOMB)) {
    const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(question.REWARD_TKEY);
    return pTomb ? pTomb->ICON() : std::string();
  }
  if (question.REWARD_TYPE == static_cast<int32_t>(ePostRewardType::ITEM)) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(question.REWARD_TKEY);
    return pItem ? pItem->ICON_NAME() : std::string();
  }
  return {};
}

}  // namespace

std::string UI_Quiz_Main::AnswerButtonName(int32_t nAnswer) { return "Btn_Answer_" + std::to_string(nAnswer); }

void UI_Quiz_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Daily Quiz");
  auto* pMain = root.AddComponent<UI_Quiz_Main>();
  pMain->m_DateLabel = AddLabel(root, "Label_Date", "");
  pMain->m_QuestionLabel = AddLabel(root, "Label_Question", "");
  pMain->m_RewardIcon = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pMain->m_CountLabel = AddLabel(root, "Label_Count", "");
  pMain->m_listOnObject.emplace_back(AddLabel(root, "OnObject", "Choose your answer")->GetGameObject());
  pMain->m_listOffObject.emplace_back(AddLabel(root, "OffObject", "Come back tomorrow")->GetGameObject());
  // Answer numbers start at 1 while the list starts at 0, so answer 3 sits at
  // m_listAnswerButton[2]. The number is the caption and also the value sent to the server.
  for (int32_t nAnswer = 1; nAnswer <= kAnswerCount; ++nAnswer) {
    const std::string strName = AnswerButtonName(nAnswer);
    engine::GameObject* pButton = AddButton(root, strName.c_str(), "Label", std::to_string(nAnswer).c_str());
    auto* pSelectable = pButton->GetComponent<ui::Button>();
    // The press holds a handle instead of the raw pointer, so it does nothing once the screen is
    // gone. nAnswer is copied because the loop goes on changing it.
    pSelectable->OnClick().Add(engine::Action([hMain = engine::Handle<UI_Quiz_Main>(pMain), nAnswer] {
      if (UI_Quiz_Main* pSelf = hMain.Get()) pSelf->OnClickAnswer(nAnswer);
    }));
    pMain->m_listAnswerButton.emplace_back(pSelectable);
  }
  AddButton(root, kExitButton, "Label", "X");
  template_build::BindButton(root, kExitButton, pMain, &UI_Quiz_Main::OnClickExit);
}

void UI_Quiz_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Quiz_Event_1year_2019)),
                                          &UI_Quiz_Main::BuildTemplate);
}

// OnClickExit asks for the top popup to close without naming this screen, so it relies on the
// screen having been put on the stack here.
void UI_Quiz_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Without a current quiz nothing is redrawn and the widgets keep their last content.
void UI_Quiz_Main::OnEnable() {
  const QuizTemplateData* pQuiz = QuizTemplateManager::Instance()->GetCurrentQuizTemplateData();
  if (pQuiz) Refresh(pQuiz, RecordOf(pQuiz));
}

const QuizInstanceData* UI_Quiz_Main::RecordOf(const QuizTemplateData* pQuiz) {
  const QuizInstanceManager* pRecords = SelfManager<QuizInstanceManager>();
  return pRecords && pQuiz ? pRecords->GetInstanceData(std::string_view(pQuiz->KEY())) : nullptr;
}

void UI_Quiz_Main::Refresh(const QuizTemplateData* pQuiz, const QuizInstanceData* pRecord) {
  if (!pQuiz) return;
  int32_t nIndex = 0;
  m_bAnswerOpen = true;
  // A record dated today keeps the question just answered on screen, with answering closed. An
  // older record moves on to the question at PROCESS_COUNT: three processed gives index 3, the
  // fourth question. Without a record the index stays 0.
  if (pRecord && pRecord->LAST_QUIZ_DATE_TICKS() == VornaTimeManager::Instance()->TODAY_DATE_TICKS()) {
    nIndex = pRecord->LAST_QUIZ_INDEX();
    m_bAnswerOpen = false;
  } else if (pRecord) {
    nIndex = pRecord->PROCESS_COUNT();
  }
  const QuizInfoData* pList = QuizTemplateManager::Instance()->GetQuizInfoData(pQuiz->QUIZ_INFO_KEY());
  double dCount = 0;
  std::string strIcon;
  if (!pList) {
    SetText(m_QuestionLabel, "");
  } else if (stQuizInfoData question; pList->GetQuizInfoData(nIndex, question)) {
    // The index counts from 0 and the text from 1, so index 2 of 7 questions reads "(3/7)".
    SetText(m_QuestionLabel, "(" + std::to_string(nIndex + 1) + "/" + std::to_string(pList->GetTotalQuizCount()) +
                                 ") " + Localised(question.QUESTION));
    strIcon = QuizRewardIcon(question);
    dCount = question.REWARD_COUNT;
  } else {
    // The index has run past the last question, so answering closes even though the player has not
    // answered today.
    SetText(m_QuestionLabel, Localised("STRING_QUIZ_END"));
    m_bAnswerOpen = false;
  }
  // The end shown is the day after the last, when the quiz closes.
  SetText(m_DateLabel, QuizMonthDay(pQuiz->START_DATE_TICKS()) + " ~ " + QuizMonthDay(pQuiz->END_DATE_TICKS()));
  if (ui::Image* pIcon = m_RewardIcon.Get()) {
    std::shared_ptr<ui::Sprite> pSprite = widget_util::IconSprite(strIcon);
    // The sprite is tested before the next line moves it away; in the other order the test would
    // see an empty pointer and hide the icon.
    pIcon->GetGameObject()->SetActive(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(dCount, 0));
  // dCount is still 0 when no question was found, so the label disappears along with the reward.
  if (ui::Label* pCount = m_CountLabel.Get()) pCount->GetGameObject()->SetActive(dCount > 0);
  for (const auto& hButton : m_listAnswerButton) {
    if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(m_bAnswerOpen);
  }
  for (const auto& hObject : m_listOnObject) SetActive(hObject, m_bAnswerOpen);
  for (const auto& hObject : m_listOffObject) SetActive(hObject, !m_bAnswerOpen);
}

// The current quiz is looked up again at the press, so the key sent is the one valid now, not the
// one last drawn.
void UI_Quiz_Main::OnClickAnswer(int32_t nAnswer) {
  const QuizTemplateData* pQuiz = QuizTemplateManager::Instance()->GetCurrentQuizTemplateData();
  if (!pQuiz || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendQuiz(nAnswer, pQuiz->KEY(),
                                             [hSelf = engine::Handle<UI_Quiz_Main>(this)](
                                                 ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
                                               // The reply can arrive after the screen has been
                                               // destroyed; the handle then yields null and the
                                               // reply is dropped.
                                               if (UI_Quiz_Main* pSelf = hSelf.Get())
                                                 pSelf->OnReceivedQuiz(eResult, body);
                                             });
}

void UI_Quiz_Main::OnReceivedQuiz(ePacketResult eResult, const json::NodePtr& body) {
  if (UIManager::HasInstance()) {
    UIManager* pUI = UIManager::Instance();
    // SUCCESS says only that the server took the answer. Whether it was right is in the body's
    // first integer, where 1 means correct.
    if (eResult == ePacketResult::SUCCESS) {
      pUI->OpenMessageBox(eMessageBoxTitleType::STRING_TITLE_QUIZ_RESULT,
                          ClientBodyProcess::GetIntData1(body) == 1 ? eMessageBoxDescType::STRING_QUIZ_ANSWER
                                                                    : eMessageBoxDescType::STRING_QUIZ_WRONG_ANSWER,
                          eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
    } else if (eResult == ePacketResult::UNKNOWN_QUIZ || eResult == ePacketResult::ALREADY_QUIZ) {
      // These two refusals show the result's own name as the message. Other failures open no box
      // here.
      pUI->OpenMessageBox(eMessageBoxTitleType::STRING_TITLE_QUIZ_RESULT, GetPacketResultName(eResult),
                          eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
    }
  }
  // Runs whatever the result was. If the record now carries today's date, this redraw is what
  // closes the answer buttons.
  const QuizTemplateData* pQuiz = QuizTemplateManager::Instance()->GetCurrentQuizTemplateData();
  if (pQuiz) Refresh(pQuiz, RecordOf(pQuiz));
}

void UI_Quiz_Main::OnClickExit() { widget_util::CloseTopPopup(); }
