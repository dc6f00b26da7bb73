/*
 * Runs a nickname change through two stacked popups. The entry popup cleans the typed name and, on
 * submit, filters it, checks a referral code if one is needed and opens the confirmation popup
 * with the name. That popup shows the cost and looks the name up in the nickname index; its Update
 * sends the change to the server once the lookup reports the name as free. Both popups share the
 * prologue flag, which helps decide whether success leads on to a stage or ends with a completion
 * message.
 */
#include "account/ui/UI_NickName_Change.h"

#include <any>
#include <utility>

#include "account/AppsFlyerManager.h"
#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/cloud/Database.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/text/EucKr.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "social/NicknameIndex.h"
#include "social/RankingSystemManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;

constexpr engine::Color kFailColor{1.f, 0.f, 0.f, 1.f};
constexpr engine::Color kSuccessColor{1.f, 1.f, 1.f, 1.f};

// Kept outside the popups so that the confirmation popup can read it and the message box callback,
// which runs after both popups are closed, can still clear it. The hook puts it back to false on
// an engine reset.
bool s_bOpenedFromPrologue = false;
const engine::ResetHook s_resetPrologueFlag([] { s_bOpenedFromPrologue = false; });

// The next change costs nothing while fewer changes than the free count were made.
bool IsFreeChange(const UserData& self) {
  return self.USER_INSTANCE().NICKNAME_CHANGE_COUNT() < InfoManager::Instance()->GetNickNameCost().FREE_COUNT;
}

using widget_util::SetActive;
using widget_util::SetText;

ui::InputField* AddInput(engine::GameObject& parent, const char* szName) {
  return AddChild(parent, szName)->AddComponent<ui::InputField>();
}

std::string WithoutSpaces(const std::string& strText) {
  std::string strOut;
  strOut.reserve(strText.size());
  for (const char c : strText) {
    if (c != ' ') strOut += c;
  }
  return strOut;
}

// Accepts ASCII letters, digits and the precomposed Hangul syllables U+AC00 to U+D7A3. Single jamo
// such as U+3131 lie outside that block and are refused, as are spaces, punctuation and other
// scripts.
bool IsNameCharacter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         (c >= 0xAC00 && c <= 0xD7A3);
}

void OpenFailBox(const char* szText) {
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL, szText, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

}  // namespace

// The light pass for each change while typing: it removes spaces and cuts the length but doesn't
// filter out jamo, which a Hangul input method produces on the way to a syllable. The limit counts
// EUC-KR bytes, where an ASCII letter takes one and a Hangul syllable two, so "A가나" uses 1 + 2 + 2
// = 5 of nMaxCount.
std::string NickNameWhileTyping(const std::string& strText) {
  return text::CutToEucKrBytes(WithoutSpaces(strText), UI_NickName_Change_Main::nMaxCount);
}

// The strict pass once editing ends. Characters are filtered as code points, because a Hangul
// syllable is three bytes in UTF-8 and can't be judged byte by byte. The cut comes last so that
// dropped characters don't use up the limit: "a!b" becomes "ab" before it is measured.
std::string NickNameAfterEdit(const std::string& strText) {
  const std::string strNoJamo =
      StringTableManager::HasInstance() ? StringTableManager::Instance()->CheckHangul(strText) : strText;
  std::u32string strKept;
  for (const char32_t c : text::Utf8Decode(strNoJamo)) {
    if (IsNameCharacter(c)) strKept += c;
  }
  return text::CutToEucKrBytes(text::Utf8Encode(strKept), UI_NickName_Change_Main::nMaxCount);
}

// ---- Entry popup ----

bool UI_NickName_Change_Main::OPENED_FROM_PROLOGUE() { return s_bOpenedFromPrologue; }
void UI_NickName_Change_Main::OPENED_FROM_PROLOGUE(bool bFromPrologue) { s_bOpenedFromPrologue = bFromPrologue; }

// Either sign is enough: the flag, or the prologue being the current state. A missing state
// manager or state counts as not in the prologue.
bool UI_NickName_Change_Main::IsPrologueRoad() {
  if (s_bOpenedFromPrologue) return true;
  const StateManager* pStates = StateManager::Instance();
  const BaseState* pState = pStates ? pStates->CURRENT_STATE() : nullptr;
  return pState && pState->STATE_TYPE() == eStateType::STATE_TYPE_PROLOGUE;
}

void UI_NickName_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pHandler = root.AddComponent<UI_NickName_Change_Main>();
  pHandler->m_TitleText = AddLabel(root, "Label_Title", "");
  pHandler->m_DescText = AddLabel(root, "Label_Desc", "");
  pHandler->m_InputField = AddInput(root, kNameInput);
  engine::GameObject* pReferral = AddChild(root, kReferralArea);
  pHandler->m_ReferralObject = pReferral;
  pHandler->m_ReferralInputField = AddInput(*pReferral, "Input_Referral");
  pHandler->m_ButtonText = ui::FindWidget<ui::Label>(*AddButton(root, kSubmitButton, "Label", ""), "Label");
  BindButton(root, kSubmitButton, pHandler, &UI_NickName_Change_Main::OnClickSubmit);
  pHandler->m_ExitButtonObject = AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pHandler, &UI_NickName_Change_Main::OnClickExit);
}

// The delegates are added on each enable and must be taken off in OnDisable with the same object
// and method; an entry missed there would make its handler run twice after the popup is shown
// again.
void UI_NickName_Change_Main::OnEnable() {
  if (ui::InputField* pInput = m_InputField.Get()) {
    pInput->OnValueChanged().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueChanged));
    pInput->OnEndEdit().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueCheck));
    pInput->OnSubmit().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueCheck));
  }
  Refresh();
}

void UI_NickName_Change_Main::OnDisable() {
  if (ui::InputField* pInput = m_InputField.Get()) {
    pInput->OnValueChanged().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueChanged));
    pInput->OnEndEdit().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueCheck));
    pInput->OnSubmit().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_NickName_Change_Main::OnValueCheck));
  }
}

// A free change is presented as creating a name: the texts differ, the exit button is hidden and
// the referral field appears. Without user data the popup keeps what it shows.
void UI_NickName_Change_Main::Refresh() {
  const UserData* pSelf = SelfUser();
  if (!pSelf) return;
  const StringTableManager* pStrings = StringTableManager::Instance();
  const bool bCreate = IsFreeChange(*pSelf);
  SetText(m_TitleText,
          pStrings->GetString(bCreate ? eVornaString::STRING_NICKNAME_CREATE : eVornaString::STRING_NICKNAME_CHANGE));
  SetText(m_DescText, pStrings->GetString(bCreate ? eVornaString::STRING_NICKNAME_CREATE_DESC
                                                  : eVornaString::STRING_NICKNAME_DESC1));
  SetText(m_ButtonText, pStrings->GetString(bCreate ? eVornaString::STRING_BUTTON_NICKNAME_CREATE
                                                    : eVornaString::STRING_BUTTON_CHANGE));
  SetActive(m_ExitButtonObject, !bCreate);
  SetActive(m_ReferralObject, bCreate);
}

void UI_NickName_Change_Main::OnValueChanged(const std::string& strText) {
  if (strText.empty()) return;
  if (ui::InputField* pInput = m_InputField.Get()) pInput->SetText(NickNameWhileTyping(strText));
}

void UI_NickName_Change_Main::OnValueCheck(const std::string& strText) {
  if (ui::InputField* pInput = m_InputField.Get()) pInput->SetText(NickNameAfterEdit(strText));
}

void UI_NickName_Change_Main::OnClickSubmit() {
  ui::InputField* pInput = m_InputField.Get();
  const UserData* pSelf = SelfUser();
  if (!pInput || !pSelf) return;
  const StringTableManager* pStrings = StringTableManager::Instance();
  std::string strFiltered;
  // A true result means the name is refused; otherwise strFiltered holds the name used from here
  // on.
  if (pStrings->GetStringFilter(pStrings->CheckHangul(pInput->Text()), strFiltered)) {
    OpenFailBox("STRING_MSG_INVALID_NICKNAME");
    return;
  }
  if (strFiltered.size() < 2 || strFiltered == pSelf->USER_INSTANCE().NICK_NAME()) return;
  // Written back because _OpenCheckPopup takes the name from the field, not from a parameter.
  pInput->SetText(strFiltered);

  const ui::InputField* pReferral = m_ReferralInputField.Get();
  const std::string strReferral = pReferral ? pReferral->Text() : std::string();
  const bool bInvited = UserDataGlobal::userData && !UserDataGlobal::userData->invited_by.value_or("").empty();
  if (strReferral.empty() || bInvited) {
    _OpenCheckPopup();
    return;
  }
  NetworkingController* pController = NetworkingController::Instance();
  // With no connection to ask, the code is handled like a rejected one: the referral error is
  // shown and the confirmation popup isn't opened.
  if (!pController || !pController->clientHttp()) {
    _OnReferralAnswer(false, "");
    return;
  }
  UIManager::Instance()->ShowMiniLoading();
  // The answer may come after the popup is gone. The handle then yields null, and only the loading
  // cover, which must go in either case, is removed.
  engine::Handle<UI_NickName_Change_Main> self = this;
  pController->Get<AccountService>().ReferralCode(UserDataGlobal::SessionToken(), strReferral,
                                                  [self](bool bSuccess, const std::string&, std::string strInviter) {
                                                    UIManager::Instance()->HideMiniLoading();
                                                    if (UI_NickName_Change_Main* pMain = self.Get())
                                                      pMain->_OnReferralAnswer(bSuccess, strInviter);
                                                  });
}

// Success alone isn't enough, as an empty inviter is refused too. Recording the inviter lets a
// later submit skip the service, for example after the user backs out of the confirmation popup in
// the prologue.
void UI_NickName_Change_Main::_OnReferralAnswer(bool bSuccess, const std::string& strInviter) {
  if (bSuccess && !strInviter.empty()) {
    if (UserDataGlobal::userData) UserDataGlobal::userData->invited_by = strInviter;
    _OpenCheckPopup();
    return;
  }
  UIManager::Instance()->OpenMessageBox("ERROR", "STRING_REFERRAL_CODE_INCORRECT", eMessageBoxType::OK, nullptr,
                                        nullptr, eUIType::Pf_Ui_Priority_2);
}

void UI_NickName_Change_Main::_OpenCheckPopup() {
  const ui::InputField* pInput = m_InputField.Get();
  const std::string strName = pInput ? pInput->Text() : std::string();
  // The name is copied into the callback, which fills the popup once it has been made. NICKNAME
  // has to be set before Refresh, as Refresh writes it to the label.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Nickname_Change_Ok_Popup,
      [strName](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pCheck = pMade ? pMade->GetComponent<UI_NickName_Change_Check_Main>() : nullptr;
        if (!pCheck) return;
        pCheck->NICKNAME(strName);
        pCheck->Refresh();
      },
      false);
}

void UI_NickName_Change_Main::OnClickExit() { UIManager::Instance()->CloseStackPopupUI(); }

// ---- Confirmation popup ----

void UI_NickName_Change_Check_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pHandler = root.AddComponent<UI_NickName_Change_Check_Main>();
  pHandler->m_TitleText = AddLabel(root, "Label_Title", "");
  pHandler->m_NickNameText = AddLabel(root, "Label_NickName", "");
  pHandler->m_FreeObject = AddChild(root, kFreeObject);
  engine::GameObject* pCharge = AddChild(root, kChargeObject);
  pHandler->m_ChargeObject = pCharge;
  pHandler->m_CostIcon = AddChild(*pCharge, "Image_CostIcon")->AddComponent<ui::Image>();
  pHandler->m_CostCountText = AddLabel(*pCharge, "Label_CostCount", "");
  pHandler->m_ChangeButton =
      AddButton(root, kChangeButton, "Label", "OK", "STRING_BUTTON_CHANGE")->GetComponent<ui::Button>();
  BindButton(root, kChangeButton, pHandler, &UI_NickName_Change_Check_Main::OnClickSubmit);
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pHandler, &UI_NickName_Change_Check_Main::OnClickExit);
}

// Picks the free or the paid look. m_bFree is kept as a field because OnReceivedNickName needs the
// state from before the change, and the change count may have risen by then: with a free count of
// 1, a count of 0 is free and a count of 1 is not.
void UI_NickName_Change_Check_Main::Refresh() {
  SetText(m_NickNameText, m_strNickName);
  const UserData* pSelf = SelfUser();
  if (!pSelf) return;
  const StringTableManager* pStrings = StringTableManager::Instance();
  const stUserNickNameCost& cost = InfoManager::Instance()->GetNickNameCost();
  m_bFree = IsFreeChange(*pSelf);
  SetActive(m_FreeObject, m_bFree);
  SetActive(m_ChargeObject, !m_bFree);
  ui::Button* pButton = m_ChangeButton.Get();
  if (m_bFree) {
    SetText(m_TitleText, pStrings->GetString(eVornaString::STRING_NICKNAME_CREATE_CONFIRM));
    if (pButton) pButton->SetInteractable(true);
    return;
  }
  SetText(m_TitleText, pStrings->GetString(eVornaString::STRING_NICKNAME_CHANGE_CONFIRM));
  if (ui::Image* pIcon = m_CostIcon.Get()) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(cost.REQUIRE_ITEM_TKEY);
    std::shared_ptr<ui::Sprite> pSprite = pItem ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
    // The icon is hidden when the item or its sprite isn't found. The null test has to come before
    // the move, which empties pSprite.
    pIcon->GetGameObject()->SetActive(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  const auto* pItems = pSelf->GetManager<ItemInstanceManager>();
  // Missing item data counts as unable to pay. Owning exactly the cost is enough: at a cost of
  // 100, owning 100 gives a white count and a usable button, 99 a red count and a disabled one.
  const bool bAfford = pItems && pItems->GetItemCount(cost.REQUIRE_ITEM_TKEY) >= cost.REQUIRE_ITEM_COUNT;
  if (ui::Label* pCount = m_CostCountText.Get()) {
    pCount->SetText(VornaGlobal::ConvertVornaNumber(cost.REQUIRE_ITEM_COUNT, 0));
    pCount->SetColor(bAfford ? kSuccessColor : kFailColor);
  }
  if (pButton) pButton->SetInteractable(bAfford);
}

// Turns the index lookup into one answer. A finished read with no entry means the name is free,
// and so does an entry holding the user's own ID; an entry that isn't a number counts as taken.
// For user 42, a stored 42 gives FREE_NAME, while 43 or the text "42" gives TAKEN. A read that
// didn't complete is kept apart as FAILED, since it says nothing about the name.
eNickNameCheck UI_NickName_Change_Check_Main::ReadCheckAnswer(const cloud::stGetResult& result, int64_t lSelfUserID) {
  if (!result.m_bCompleted) {
    engine::Log("NICKNAME EQUALTO FAULTED");
    return eNickNameCheck::FAILED;
  }
  engine::Log("NICKNAME EQUALTO COMPLETE");
  if (!result.m_Snapshot.Exists()) return eNickNameCheck::FREE_NAME;
  const json::NodePtr holder = result.m_Snapshot.Value();
  const bool bOwn = holder && holder->IsNumber() && holder->AsLong() == lSelfUserID;
  return bOwn ? eNickNameCheck::FREE_NAME : eNickNameCheck::TAKEN;
}

// Has an effect only while a lookup is pending; the next Update then acts on the answer set here.
void UI_NickName_Change_Check_Main::SetCheckAnswer(eNickNameCheck eCheck) {
  if (m_pCheckTask) m_pCheckTask->m_nCheck = static_cast<int>(eCheck);
}

// The task doubles as the busy mark: while it exists, another press does nothing. The callback
// captures the shared task and not the popup, so an answer that arrives after the popup is
// destroyed still writes to live memory. It only stores the result; the follow-up runs in Update.
void UI_NickName_Change_Check_Main::OnClickSubmit() {
  if (m_pCheckTask || m_strNickName.empty()) return;
  UIManager::Instance()->ShowMiniLoading();
  m_pCheckTask = std::make_shared<stCheckTask>();
  const int64_t lSelfID = SelfUser() ? SelfUser()->USER_INSTANCE().USER_ID() : 0;
  NicknameIndex::Entry(m_strNickName).GetValueAsync([pTask = m_pCheckTask, lSelfID](const cloud::stGetResult& result) {
    pTask->m_nCheck = static_cast<int>(ReadCheckAnswer(result, lSelfID));
  });
}

// Polls the pending task and acts on its answer once: the task is dropped before the branches, so
// the answer isn't handled again and a new press can start another lookup. NONE means the lookup
// hasn't answered yet.
void UI_NickName_Change_Check_Main::Update() {
  if (!m_pCheckTask) return;
  const auto eResult = static_cast<eNickNameCheck>(m_pCheckTask->m_nCheck.load());
  if (eResult == eNickNameCheck::NONE) return;
  m_pCheckTask.reset();
  UIManager* pUI = UIManager::Instance();
  pUI->HideMiniLoading();
  // A failed lookup leaves the popup open for another try.
  if (eResult == eNickNameCheck::FAILED) {
    OpenFailBox(kCheckFailedText);
    return;
  }
  // Closes this popup and the entry popup under it before the message box opens.
  if (eResult == eNickNameCheck::TAKEN) {
    pUI->CloseStackPopupUI();
    pUI->CloseStackPopupUI();
    OpenFailBox("STRING_MSG_DUPLICATE_NICKNAME");
    return;
  }
  engine::Handle<UI_NickName_Change_Check_Main> self = this;
  ClientNetworkManager::Instance()->SendNickNameChange(
      m_strNickName, [self](ePacketMessageType eType, ePacketResult eAnswer, const json::NodePtr& answer) {
        if (UI_NickName_Change_Check_Main* pCheck = self.Get()) pCheck->OnReceivedNickName(eType, eAnswer, answer);
      });
}

// On a result other than SUCCESS both popups stay as they are. The marketing event is sent for
// free changes only, using the m_bFree that Refresh stored.
void UI_NickName_Change_Check_Main::OnReceivedNickName(ePacketMessageType eType, ePacketResult eResult,
                                                       const json::NodePtr& answer) {
  (void)eType;
  (void)answer;
  if (eResult != ePacketResult::SUCCESS) return;
  if (m_bFree) AppsFlyerManager::Instance()->NickNameEvent();
  RankingSystemManager::Instance()->RequestMyRanking();
  const bool bPrologue = UI_NickName_Change_Main::IsPrologueRoad();
  UIManager* pUI = UIManager::Instance();
  // This popup is one of the two closed: nothing of it is used after this.
  pUI->CloseStackPopupUI();
  pUI->CloseStackPopupUI();
  // Here the box's OK button leads on to OnReceived, which is static and so doesn't need the popup
  // closed above.
  if (bPrologue) {
    pUI->OpenMessageBox(eMessageBoxTitleType::STRING_TITLE_COMPLETE, "STRING_NICKNAME_CREATE_COMPLETE",
                        eMessageBoxType::OK, &UI_NickName_Change_Check_Main::OnReceived, nullptr,
                        eUIType::Pf_Ui_Priority_2);
    return;
  }
  pUI->OpenMessageBox(eMessageBoxTitleType::STRING_TITLE_COMPLETE, "STRING_NICKNAME_CHANGE_COMPLETE",
                      eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
  pUI->ShowUI(eUIType::Pf_Ui_Top_Wealth);
}

// Ends the prologue road: clears the flag, closes the popup stack and asks the server to start the
// normal stage, falling back to episode 1 and act 1 when no stage is found.
void UI_NickName_Change_Check_Main::OnReceived() {
  UI_NickName_Change_Main::OPENED_FROM_PROLOGUE(false);
  UIManager::Instance()->AllCloseStackPopupUI();
  const StageTemplateData* pStage = StageManager::Instance()->GetNormalStage();
  // Captures nothing from the closed popups and looks the stage up again when the answer comes.
  // The stage is selected in GameManager before the state change that also receives it.
  auto fnStarted = [](ePacketMessageType, ePacketResult, const json::NodePtr&) {
    const StageTemplateData* pFirst = StageManager::Instance()->GetNormalStage();
    GameManager::Instance()->SELECT_STAGE(pFirst);
    if (StateManager* pStates = StateManager::Instance())
      pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {std::any(pFirst), std::any(true)});
  };
  ClientNetworkManager::Instance()->SendStageStart(pStage ? pStage->EPISODE_ID() : 1, pStage ? pStage->ACT_ID() : 1,
                                                   fnStarted);
}

// The first close removes this popup, the second the entry popup beneath it.
void UI_NickName_Change_Check_Main::OnClickExit() {
  UIManager* pUI = UIManager::Instance();
  pUI->CloseStackPopupUI();
  // In the prologue the entry popup stays: a first nickname must be chosen.
  if (!UI_NickName_Change_Main::IsPrologueRoad()) pUI->CloseStackPopupUI();
}

void RegisterNickNameTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_NickName_Change_Main::kTemplateName,
                                          &UI_NickName_Change_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_NickName_Change_Check_Main::kTemplateName,
                                          &UI_NickName_Change_Check_Main::BuildTemplate);
}
