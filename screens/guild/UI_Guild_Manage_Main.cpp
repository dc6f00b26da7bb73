/*
 * Builds the guild management menu and the popups behind it, and turns their buttons into guild
 * requests. The menu opens a popup through OpenManagePopup; the popup joins the UI manager's popup
 * stack in Awake and leaves it again through CloseStackedPopup. What is drawn comes from the
 * client's own guild and member records, looked up afresh at each use, while changes go out
 * through ClientNetworkManager. Requests show the mini loading before sending and hide it first
 * thing in the answer, so a new early return has to stand before the loading is shown. Callbacks
 * that touch a popup, row or menu hold an engine::Handle and test it, because the object may be
 * gone when the answer arrives.
 */
#include "screens/guild/UI_Guild_Manage_Main.h"

#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/guild/UI_Guild_Level_Benefit_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetText;

// Null when there is no UI manager, so callers test the result and then do nothing.
UIManager* ManageUI() { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }

void ManageShowLoading() {
  if (UIManager* pUI = ManageUI()) pUI->ShowMiniLoading();
}

void ManageHideLoading() {
  if (UIManager* pUI = ManageUI()) pUI->HideMiniLoading();
}

ClientNetworkManager* ManageNetwork() {
  return ClientNetworkManager::HasInstance() ? ClientNetworkManager::Instance() : nullptr;
}

std::string ManageStatusText(eGuildMemberStatus eStatus) { return Localised(GuildMemberStatusKey(eStatus)); }

// The description's key is the status key with DESC_ in front, so a status shown here needs two
// strings, one under each key.
std::string ManageStatusDescText(eGuildMemberStatus eStatus) {
  return Localised(std::string("DESC_") + GuildMemberStatusKey(eStatus));
}

std::string ManageKeyText(eVornaString eKey) { return Localised(std::string(ToString(eKey))); }

// The level is not read from the guild but looked up in the template table by the guild's
// experience. Without a template manager or a matching row the guild counts as level 1.
int32_t ManageGuildLevel(const GuildInstanceData& guild) {
  const GuildTemplateData* pRow = GuildTemplateManager::HasInstance()
                                      ? GuildTemplateManager::Instance()->GetGuildTemplateData(guild.GUILD_EXP())
                                      : nullptr;
  return pRow ? pRow->GUILD_LEVEL : 1;
}

// The image and the input field sit on the same object. The raw pointer is meant to be stored in a
// handle at once, as the builders below do.
ui::InputField* AddManageInput(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pField = template_build::AddImage(parent, szName);
  return pField->AddComponent<ui::InputField>();
}

// The popup that only makes a request and waits for a typed confirmation.
void BuildManageConfirmPopup(engine::GameObject& root, const char* szTitle, const char* szDesc, const char* szButton,
                             const char* szButtonText) {
  // Only texts and buttons are made here. The caller adds the input and binds both buttons by
  // name, so szButton must be the very name it later passes to BindButton, and the exit button is
  // always Btn_Exit.
  AddLabel(root, "Label_Title", szTitle);
  AddLabel(root, "Label_Desc", szDesc);
  AddButton(root, szButton, "Label", szButtonText);
  AddButton(root, "Btn_Exit", "Label", "X");
}

// A lost input field reads as empty text, so callers get the same answer as for a field left
// blank.
std::string ManageInputText(const engine::Handle<ui::InputField>& hInput) {
  const ui::InputField* pInput = hInput.Get();
  return pInput ? pInput->Text() : std::string();
}

// After leaving or breaking up: nothing guild-shaped stays open.
void ManageReturnToRoot() {
  UIManager* pUI = ManageUI();
  if (!pUI) return;
  // Screens and popups are closed by separate calls, so both are made before the root UI is
  // enabled again. The top bar goes back to its normal mode last, and only if there is one.
  pUI->AllCloseStackUI();
  pUI->AllCloseStackPopupUI();
  pUI->RootUIEnable();
  if (UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance()) pTop->SetNormalMode();
}

// Called from each popup's Awake, so that the popup is on the stack by the time its exit button
// calls CloseStackedPopup.
void ManageAddToPopupStack(CacheObject& popup) {
  if (UIManager* pUI = ManageUI()) pUI->AddStackPopupUI(popup.SelfObject());
}

// T must be the component that the template of eType puts on its root object. With another type
// GetComponent finds nothing and fnMade is silently skipped. fnMade is the place to hand the new
// popup its data; popups that need none leave it out.
template <class T>
void OpenManagePopup(eUIType eType, std::function<void(T&)> fnMade = nullptr) {
  UIManager* pUI = ManageUI();
  if (!pUI) return;
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [fnMade = std::move(fnMade)](eUIType, eUIType, engine::GameObject* pObject) {
        // The made object may be null, so a popup that could not be made ends here without running
        // fnMade.
        T* pPopup = pObject ? pObject->GetComponent<T>() : nullptr;
        if (pPopup && fnMade) fnMade(*pPopup);
      },
      false);
}

}  // namespace

// ---- Management menu ----

void UI_Guild_Manage_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMenu = root.AddComponent<UI_Guild_Manage_Main>();
  AddLabel(root, "Label_Title", "Guild Management");
  engine::GameObject* pEmblem = AddChild(root, "Emblem");
  pMenu->m_FrameImage = template_build::AddImage(*pEmblem, "Image_Frame")->GetComponent<ui::Image>();
  pMenu->m_SymbolImage = template_build::AddImage(*pEmblem, "Image_Symbol")->GetComponent<ui::Image>();
  pMenu->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pMenu->m_NameLabel = AddLabel(root, "Label_Name", "");
  // Makes a button, binds it by the name it was just given and returns its handle, which Refresh
  // later needs to lock or unlock the button by rank. The exit button below is never locked, so
  // its handle is not kept.
  const auto button = [&](const char* szName, const char* szText, void (UI_Guild_Manage_Main::*pMethod)()) {
    engine::GameObject* pButton = AddButton(root, szName, "Label", szText);
    BindButton(root, szName, pMenu, pMethod);
    return engine::Handle<ui::Button>(pButton->GetComponent<ui::Button>());
  };
  pMenu->m_EmblemButton = button("Btn_Emblem", "Emblem", &UI_Guild_Manage_Main::OnClickEmblemChange);
  pMenu->m_BenefitButton = button("Btn_Benefit", "Level Benefits", &UI_Guild_Manage_Main::OnClickLevelBenefit);
  pMenu->m_ConditionButton = button("Btn_Condition", "Join Rule", &UI_Guild_Manage_Main::OnClickConditionChange);
  pMenu->m_MasterChangeButton = button("Btn_MasterChange", "Hand Over", &UI_Guild_Manage_Main::OnClickMasterChange);
  pMenu->m_BreakButton = button("Btn_Break", "Break Up", &UI_Guild_Manage_Main::OnClickBreak);
  pMenu->m_LeaveButton = button("Btn_Leave", "Leave", &UI_Guild_Manage_Main::OnClickLeave);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMenu, &UI_Guild_Manage_Main::OnClickExit);
}

void UI_Guild_Manage_Main::Awake() { ManageAddToPopupStack(*this); }

// The menu is redrawn whenever it is enabled, so a rank or emblem that changed while it was hidden
// shows up when it returns.
void UI_Guild_Manage_Main::OnEnable() { Refresh(); }

// Draws the emblem, level and name, then unlocks the buttons by the player's own rank. If the own
// member or guild is absent, or the member has no guild, it returns before drawing and what was
// shown stays.
void UI_Guild_Manage_Main::Refresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  if (!pOwn || !pOwn->HasGuild() || !pGuild) return;
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, pGuild->FRAME_INDEX(), pGuild->SYMBOL_INDEX(),
                                pGuild->COLOR_INDEX());
  SetText(m_LevelLabel, "Lv. " + std::to_string(ManageGuildLevel(*pGuild)));
  // Names chosen by players pass through MarkupSafeName before they reach a label; keep that for
  // any new label that shows one.
  SetText(m_NameLabel, VornaGlobal::MarkupSafeName(pGuild->GUILD_NAME()));
  // The rights build on each other. Juniors and seniors get neither flag, a sub-master is an
  // officer, and a master is both officer and master. A sub-master can thus change the emblem and
  // the join rule, but can neither hand the guild over nor break it up.
  bool bOfficer = false;
  bool bMaster = false;
  switch (pOwn->MEMBER_STATUS()) {
    case eGuildMemberStatus::JUNIOR:
    case eGuildMemberStatus::SENIOR:
      break;
    case eGuildMemberStatus::SUB_MASTER:
      bOfficer = true;
      break;
    case eGuildMemberStatus::MASTER:
      bOfficer = true;
      bMaster = true;
      break;
    default:
      // No joined status: the template's states stand.
      return;
  }
  widget_util::SetInteractable(m_EmblemButton, bOfficer);
  widget_util::SetInteractable(m_BenefitButton, true);
  widget_util::SetInteractable(m_ConditionButton, bOfficer);
  widget_util::SetInteractable(m_MasterChangeButton, bMaster);
  widget_util::SetInteractable(m_BreakButton, bMaster);
  // The one button that works the other way round: a master cannot leave from here, but has to
  // hand the guild over or break it up.
  widget_util::SetInteractable(m_LeaveButton, !bMaster);
}

void UI_Guild_Manage_Main::OnClickEmblemChange() {
  OpenManagePopup<UI_Guild_Emblem_Change_Main>(eUIType::Pf_Ui_Guild_Emblem_Change_Popup,
                                               [](UI_Guild_Emblem_Change_Main& popup) {
                                                 // The guild is looked up when the popup is made, not
                                                 // when the button is pressed, so the popup starts
                                                 // from the emblem as it is then.
                                                 const GuildInstanceData* pGuild = guild_screen::OwnGuild();
                                                 if (!pGuild) return;
                                                 popup.DEFAULT_FRAME_INDEX(pGuild->FRAME_INDEX());
                                                 popup.DEFAULT_SYMBOL_INDEX(pGuild->SYMBOL_INDEX());
                                                 popup.DEFAULT_COLOR_INDEX(pGuild->COLOR_INDEX());
                                                 // Refresh comes after the three indices are set, so
                                                 // that it works with the guild's emblem and not with
                                                 // the popup's starting values.
                                                 popup.Refresh();
                                               });
}

void UI_Guild_Manage_Main::OnClickLevelBenefit() {
  OpenManagePopup<UI_Guild_Level_Benefit_Main>(
      eUIType::Pf_Ui_Guild_Level_Benefit_Popup, [](UI_Guild_Level_Benefit_Main& popup) {
        const GuildInstanceData* pGuild = guild_screen::OwnGuild();
        if (!pGuild || !GuildTemplateManager::HasInstance()) return;
        // The row is picked by guild experience, the same lookup that gives the level shown on the
        // menu, so the two agree.
        popup.GUILD_TEMPLATE_DATA(GuildTemplateManager::Instance()->GetGuildTemplateData(pGuild->GUILD_EXP()));
      });
}

void UI_Guild_Manage_Main::OnClickConditionChange() {
  OpenManagePopup<UI_Guild_Condition_Change_Main>(
      eUIType::Pf_Ui_Guild_Limit_Change_Popup,
      [hMenu = engine::Handle<UI_Guild_Manage_Main>(this)](UI_Guild_Condition_Change_Main& popup) {
        // The popup sends nothing itself. It gives the chosen rule back to the menu, which makes
        // the request, because the popup closes right after applying and would not be there for
        // the answer.
        popup.APPLY_ACTION([hMenu](int32_t nCondition, int32_t nLevel) {
          if (UI_Guild_Manage_Main* pMenu = hMenu.Get()) pMenu->ApplyCondition(nCondition, nLevel);
        });
        // The popup does not fill its own fields in Awake, so this call is what puts the guild's
        // present rule into them.
        popup.Refresh();
      });
}

void UI_Guild_Manage_Main::OnClickMasterChange() {
  // Needs no setup here, since the popup draws its member list itself when it is enabled.
  OpenManagePopup<UI_Guild_Master_Change_Main>(eUIType::Pf_Ui_Guild_Leader_Select_Popup);
}

void UI_Guild_Manage_Main::OnClickBreak() {
  // Needs no setup either; the popup reads the guild when its button is pressed.
  OpenManagePopup<UI_Guild_Break_Main>(eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup);
}

void UI_Guild_Manage_Main::OnClickLeave() { OpenManagePopup<UI_Guild_Leave_Main>(eUIType::Pf_Ui_Guild_Leave_Ok_Popup); }

void UI_Guild_Manage_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// nConditionType is 1 when new members need approval and 0 when they do not, as the join rule
// popup passes it.
void UI_Guild_Manage_Main::ApplyCondition(int32_t nConditionType, int32_t nRequireLevel) {
  ClientNetworkManager* pNetwork = ManageNetwork();
  if (!pNetwork) return;
  ManageShowLoading();
  pNetwork->SendGuildConditionChange(
      nConditionType, nRequireLevel,
      [hMenu = engine::Handle<UI_Guild_Manage_Main>(this)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        // This runs whatever the result. After a refusal the menu is simply redrawn from the
        // model, with no message from here.
        ManageHideLoading();
        if (UI_Guild_Manage_Main* pMenu = hMenu.Get()) pMenu->Refresh();
      });
}

// ---- Join rule ----

void UI_Guild_Condition_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Condition_Change_Main>();
  AddLabel(root, "Label_Title", "Join Rule");
  engine::GameObject* pToggle = template_build::AddImage(root, "Toggle_Confirm");
  engine::Handle<engine::GameObject> hCheck(template_build::AddImage(*pToggle, "Checkmark"));
  widget_util::SetActive(hCheck, false);
  AddLabel(*pToggle, "Label", "Members need approval");
  auto* pConfirm = pToggle->AddComponent<ui::Toggle>();
  // The checkmark starts hidden and from then on follows the toggle through this listener. The
  // handle is captured by value because the listener outlives this function.
  pConfirm->OnValueChanged().Add([hCheck](bool bOn) { widget_util::SetActive(hCheck, bOn); });
  pPopup->m_ConfirmToggle = pConfirm;
  AddLabel(root, "Label_Level", "Required level");
  pPopup->m_LevelInput = AddManageInput(root, "Input_Level");
  AddButton(root, "Btn_Apply", "Label", "Apply");
  BindButton(root, "Btn_Apply", pPopup, &UI_Guild_Condition_Change_Main::OnClickApply);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Condition_Change_Main::OnClickExit);
}

void UI_Guild_Condition_Change_Main::Awake() { ManageAddToPopupStack(*this); }

// Overwrites whatever is in the toggle and the level field with the guild's present rule, so
// calling it while the player is editing would lose the input.
void UI_Guild_Condition_Change_Main::Refresh() {
  const GuildMemberInstanceData* pOwn = guild_screen::OwnMember();
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  if (!pOwn || !pOwn->HasGuild() || !pGuild) return;
  const GuildJoinCondition& condition = pGuild->JOIN_CONDITION();
  if (ui::Toggle* pToggle = m_ConfirmToggle.Get())
    pToggle->SetIsOn(condition.JOIN_CONDITION() == eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM);
  if (ui::InputField* pInput = m_LevelInput.Get()) pInput->SetText(std::to_string(condition.REQUIRE_LEVEL()));
}

// Turns the typed level into a number, with 1 for anything unusable. " +12 " is trimmed to "+12",
// loses its plus and gives 12. "12a", an empty text, "0" and "99999999999", which does not fit 32
// bits, all give 1.
int32_t UI_Guild_Condition_Change_Main::ReadRequireLevel(const std::string& strText) {
  // The two loops below trim blanks from both ends. The casts to unsigned char are needed because
  // std::isspace is undefined for negative values, which a plain char can hold for bytes outside
  // ASCII, such as those of Hangul text.
  size_t nBegin = 0;
  size_t nEnd = strText.size();
  while (nBegin < nEnd && std::isspace(static_cast<unsigned char>(strText[nBegin]))) ++nBegin;
  while (nEnd > nBegin && std::isspace(static_cast<unsigned char>(strText[nEnd - 1]))) --nEnd;
  const char* pBegin = strText.data() + nBegin;
  const char* pEnd = strText.data() + nEnd;
  // std::from_chars does not accept a leading plus, so one is skipped by hand.
  if (pBegin != pEnd && *pBegin == '+') ++pBegin;
  int32_t nLevel = 0;
  const auto [pStop, error] = std::from_chars(pBegin, pEnd, nLevel);
  // from_chars succeeds on a leading number and ignores what follows, so pStop must also have
  // reached the end. For "12a" it stops at the "a" and the text is refused.
  if (error != std::errc() || pStop != pEnd || nLevel == 0) return 1;
  return nLevel;
}

void UI_Guild_Condition_Change_Main::OnClickApply() {
  // The fields are read and handed over before the popup closes, as they belong to it. Without an
  // action the button only closes the popup.
  if (m_fnApplyAction) {
    const ui::Toggle* pToggle = m_ConfirmToggle.Get();
    // A lost toggle counts as off. With the toggle on and "12" typed, the action gets 1 and 12;
    // with it off and the field blank, 0 and 1.
    m_fnApplyAction(pToggle && pToggle->IsOn() ? 1 : 0, ReadRequireLevel(ManageInputText(m_LevelInput)));
  }
  widget_util::CloseStackedPopup(SelfObject());
}

void UI_Guild_Condition_Change_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Hand-over ----

void UI_Guild_Master_Change_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Master_Change_GridItem>();
  pRow->m_PortraitImage = template_build::AddImage(root, "Image_Portrait")->GetComponent<ui::Image>();
  pRow->m_AccountLevelLabel = AddLabel(root, "Label_AccountLevel", "");
  pRow->m_StatusLabel = AddLabel(root, "Label_Status", "");
  pRow->m_NickNameLabel = AddLabel(root, "Label_NickName", "");
  pRow->m_GuildPointLabel = AddLabel(root, "Label_GuildPoint", "");
  pRow->m_ChangeButton = AddButton(root, "Btn_Change", "Label", "Make Master")->GetComponent<ui::Button>();
  BindButton(root, "Btn_Change", pRow, &UI_Guild_Master_Change_GridItem::OnClickChange);
}

void UI_Guild_Master_Change_GridItem::PARENT_HANDLER(UI_Guild_Master_Change_Main* pParent) { m_Parent = pParent; }

// Needs MEMBER_INSTANCE_DATA to be set first; without a member it leaves the row as it is.
void UI_Guild_Master_Change_GridItem::Refresh() {
  if (!m_MemberData) return;
  const AccountData& account = m_MemberData->ACCOUNT_DATA();
  SetText(m_AccountLevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  SetText(m_StatusLabel, ManageStatusText(m_MemberData->MEMBER_STATUS()));
  SetText(m_NickNameLabel, VornaGlobal::MarkupSafeName(account.NICKNAME()));
  SetText(m_GuildPointLabel, std::to_string(m_MemberData->GetWeekGuildPoint()));
  widget_util::SetIcon(m_PortraitImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT()));
  // Rows come from a pool and may have shown another member before, so the button is set both
  // ways: a row that was locked for a junior must be unlocked again for a senior. Juniors cannot
  // be made master directly.
  switch (m_MemberData->MEMBER_STATUS()) {
    case eGuildMemberStatus::SENIOR:
    case eGuildMemberStatus::SUB_MASTER:
      widget_util::SetInteractable(m_ChangeButton, true);
      break;
    case eGuildMemberStatus::JUNIOR:
      widget_util::SetInteractable(m_ChangeButton, false);
      break;
    default:
      break;
  }
}

// Only asks for confirmation; the request goes out from _SendChange once the player presses OK.
// Cancel has no action.
void UI_Guild_Master_Change_GridItem::OnClickChange() {
  UIManager* pUI = ManageUI();
  if (!m_MemberData || !pUI) return;
  const std::string strName = VornaGlobal::MarkupSafeName(m_MemberData->ACCOUNT_DATA().NICKNAME());
  pUI->OpenMessageBox(
      ManageKeyText(eVornaString::TITLE_GUILD_LEADER_CHANGE_CONFIRM),
      widget_util::FormatText(ManageKeyText(eVornaString::DESC_GUILD_LEADER_CHANGE_CONFIRM), {strName}),
      eMessageBoxType::OK_CANCEL,
      [hRow = engine::Handle<UI_Guild_Master_Change_GridItem>(this)] {
        // The row may have been given up while the box was open, so it is reached through its
        // handle.
        if (UI_Guild_Master_Change_GridItem* pRow = hRow.Get()) pRow->_SendChange();
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

void UI_Guild_Master_Change_GridItem::_SendChange() {
  ClientNetworkManager* pNetwork = ManageNetwork();
  // Checked again, since the member and the network manager were last looked at before the message
  // box opened.
  if (!m_MemberData || !pNetwork) return;
  // The name is copied before sending and travels with the callback, because by the time of the
  // answer the row may be gone or may show another member.
  const std::string strName = VornaGlobal::MarkupSafeName(m_MemberData->ACCOUNT_DATA().NICKNAME());
  ManageShowLoading();
  // A hand-over is an ordinary rank change with MASTER as the new rank, the same request the rank
  // popup sends for lower ranks.
  pNetwork->SendGuildRankChange(
      m_MemberData->UNIQUE_ID(), static_cast<int32_t>(eGuildMemberStatus::MASTER),
      [hRow = engine::Handle<UI_Guild_Master_Change_GridItem>(this), strName](ePacketMessageType, ePacketResult eResult,
                                                                              const json::NodePtr&) {
        ManageHideLoading();
        // After a failure the list stays open, so the player can try again or pick someone else.
        if (!IsPacketSuccess(eResult)) return;
        if (UIManager* pUI = ManageUI()) {
          pUI->OpenMessageBox(
              ManageKeyText(eVornaString::TITLE_GUILD_LEADER_CHANGE_DONE),
              widget_util::FormatText(ManageKeyText(eVornaString::DESC_GUILD_LEADER_CHANGE_DONE), {strName}),
              eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
        }
        // The popup is reached through the row. If the row or its parent is gone, the message
        // above is still shown and there is nothing left to close.
        UI_Guild_Master_Change_GridItem* pRow = hRow.Get();
        if (UI_Guild_Master_Change_Main* pPopup = pRow ? pRow->PARENT_HANDLER() : nullptr)
          widget_util::CloseStackedPopup(pPopup->SelfObject());
      });
}

void UI_Guild_Master_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Master_Change_Main>();
  AddLabel(root, "Label_Title", "Hand Over the Guild");
  engine::GameObject* pScroll = template_build::AddImage(root, "Scroll");
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({880, 150});
  pLayout->SetSpacing(10);
  pScrollRect->SetContent(pGrid->GetTransform());
  // Refresh puts the rows under this grid, which is also the scroll content; without it no row is
  // made.
  pPopup->m_GridParent = pGrid;
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Master_Change_Main::OnClickExit);
}

// The row template is fetched here because the list is drawn in OnEnable, and Refresh makes no
// rows while the template is missing.
void UI_Guild_Master_Change_Main::Awake() {
  ManageAddToPopupStack(*this);
  if (UIManager* pUI = ManageUI())
    m_GridItemTemplate = pUI->GetUIPrefab(UI_Guild_Master_Change_GridItem::kTemplateName);
}

void UI_Guild_Master_Change_Main::OnEnable() { Refresh(); }

// The rows belong to the pool and not to the popup, so they are given back before the popup goes.
void UI_Guild_Master_Change_Main::OnDestroy() { _ReleaseGridItem(); }

// Can be called repeatedly: the list is empty afterwards, so no row is released twice. Rows that
// are already gone are skipped, and without a pool manager the handles are merely dropped.
void UI_Guild_Master_Change_Main::_ReleaseGridItem() {
  if (GameObjectPoolManager::HasInstance()) {
    for (const auto& hRow : m_listGridItem) {
      if (UI_Guild_Master_Change_GridItem* pRow = hRow.Get())
        GameObjectPoolManager::Instance()->ReleasePoolData(pRow->SelfObject());
    }
  }
  m_listGridItem.clear();
}

// Old rows are released before anything is checked, so a refresh without a guild, template or grid
// leaves an empty list rather than outdated members.
void UI_Guild_Master_Change_Main::Refresh() {
  _ReleaseGridItem();
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  engine::Prefab* pTemplate = m_GridItemTemplate.Get();
  engine::GameObject* pParent = m_GridParent.Get();
  if (!pGuild || !pTemplate || !pParent) return;
  // The members are gathered into a list of their own so that they can be sorted without touching
  // the guild's map. Empty entries are left out, which lets the loop below use the pointers
  // unchecked.
  std::vector<std::shared_ptr<GuildMemberInstanceData>> listMember;
  for (const auto& [lUserID, pMember] : pGuild->DIC_GUILD_MEMBER()) {
    if (pMember) listMember.push_back(pMember);
  }
  // Uses the member list screen's sorting, so both screens show the members in the same order.
  UI_Guild_MemberList_Main::SortMembers(listMember);
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (std::shared_ptr<GuildMemberInstanceData>& pMember : listMember) {
    // The present master is no candidate for taking over the guild.
    if (pMember->MEMBER_STATUS() == eGuildMemberStatus::MASTER) continue;
    engine::GameObject* pObject = pPool->GetPoolData(pTemplate, true);
    auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Master_Change_GridItem>() : nullptr;
    if (!pRow) continue;
    // Parent and member come before Refresh, which draws nothing without a member. The parent is
    // what lets the row close this popup after a successful hand-over.
    pRow->PARENT_HANDLER(this);
    // The pointer is moved into the row, so pMember is empty from here on and must not be used
    // again in this pass.
    pRow->MEMBER_INSTANCE_DATA(std::move(pMember));
    pRow->Refresh();
    pObject->GetTransform()->SetParent(pParent->GetTransform(), false);
    m_listGridItem.emplace_back(pRow);
  }
}

void UI_Guild_Master_Change_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Rank change ----

void UI_Guild_Rank_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Rank_Change_Main>();
  AddLabel(root, "Label_Title", "Change Rank");
  pPopup->m_DescLabel = AddLabel(root, "Label_Desc", "");
  engine::GameObject* pCurrent = template_build::AddImage(root, "Current");
  pPopup->m_CurrentStatusLabel = AddLabel(*pCurrent, "Label_Status", "");
  pPopup->m_CurrentDescLabel = AddLabel(*pCurrent, "Label_Desc", "");
  engine::GameObject* pSelect = template_build::AddImage(root, "Select");
  pPopup->m_SelectStatusLabel = AddLabel(*pSelect, "Label_Status", "");
  pPopup->m_SelectDescLabel = AddLabel(*pSelect, "Label_Desc", "");
  AddButton(*pSelect, "Btn_Left", "Label", "<");
  // The arrows sit under the Select panel, so they are bound by their path from the root and not
  // by their bare name.
  BindButton(root, "Select/Btn_Left", pPopup, &UI_Guild_Rank_Change_Main::OnClickLeft);
  AddButton(*pSelect, "Btn_Right", "Label", ">");
  BindButton(root, "Select/Btn_Right", pPopup, &UI_Guild_Rank_Change_Main::OnClickRight);
  AddButton(root, "Btn_Apply", "Label", "Apply");
  BindButton(root, "Btn_Apply", pPopup, &UI_Guild_Rank_Change_Main::OnClickApply);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Rank_Change_Main::OnClickExit);
}

void UI_Guild_Rank_Change_Main::Awake() { ManageAddToPopupStack(*this); }

// Runs at the start and after each arrow press. The member has to be set first, otherwise nothing
// is drawn or preselected.
void UI_Guild_Rank_Change_Main::Refresh() {
  if (!m_MemberData) return;
  SetText(m_DescLabel, widget_util::FormatText(Localised("STRING_RANK_CHANGE_DESC"),
                                               {VornaGlobal::MarkupSafeName(m_MemberData->ACCOUNT_DATA().NICKNAME())}));
  const eGuildMemberStatus eCurrent = m_MemberData->MEMBER_STATUS();
  // NONE means nothing has been picked yet. The first refresh then preselects a neighbouring rank,
  // so the choice differs from the present one: a junior or sub-master starts at senior, a senior
  // at sub-master. Later refreshes keep what the arrows chose.
  if (m_SelectStatus == eGuildMemberStatus::NONE) {
    if (eCurrent == eGuildMemberStatus::JUNIOR || eCurrent == eGuildMemberStatus::SUB_MASTER) {
      m_SelectStatus = eGuildMemberStatus::SENIOR;
    } else if (eCurrent == eGuildMemberStatus::SENIOR) {
      m_SelectStatus = eGuildMemberStatus::SUB_MASTER;
    }
  }
  SetText(m_CurrentStatusLabel, ManageStatusText(eCurrent));
  SetText(m_CurrentDescLabel, ManageStatusDescText(eCurrent));
  SetText(m_SelectStatusLabel, ManageStatusText(m_SelectStatus));
  SetText(m_SelectDescLabel, ManageStatusDescText(m_SelectStatus));
}

// One rank down per press, without wrapping: from sub-master to senior, then junior, where further
// presses change nothing.
void UI_Guild_Rank_Change_Main::OnClickLeft() {
  if (m_SelectStatus == eGuildMemberStatus::SUB_MASTER) {
    m_SelectStatus = eGuildMemberStatus::SENIOR;
  } else if (m_SelectStatus == eGuildMemberStatus::SENIOR) {
    m_SelectStatus = eGuildMemberStatus::JUNIOR;
  }
  Refresh();
}

// One rank up per press, ending at sub-master. Master is not offered here, as that rank is passed
// on through the hand-over list.
void UI_Guild_Rank_Change_Main::OnClickRight() {
  if (m_SelectStatus == eGuildMemberStatus::JUNIOR) {
    m_SelectStatus = eGuildMemberStatus::SENIOR;
  } else if (m_SelectStatus == eGuildMemberStatus::SENIOR) {
    m_SelectStatus = eGuildMemberStatus::SUB_MASTER;
  }
  Refresh();
}

void UI_Guild_Rank_Change_Main::OnClickApply() {
  ClientNetworkManager* pNetwork = ManageNetwork();
  // Choosing the rank the member already has sends nothing and leaves the popup open. A senior
  // starts with sub-master preselected; one press to the left selects senior again, and Apply then
  // does nothing.
  if (!m_MemberData || !pNetwork || m_SelectStatus == m_MemberData->MEMBER_STATUS()) return;
  ManageShowLoading();
  pNetwork->SendGuildRankChange(m_MemberData->UNIQUE_ID(), static_cast<int32_t>(m_SelectStatus),
                                [hPopup = engine::Handle<UI_Guild_Rank_Change_Main>(this)](
                                    ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
                                  ManageHideLoading();
                                  UI_Guild_Rank_Change_Main* pPopup = hPopup.Get();
                                  // The popup closes only on success; after a failure it stays
                                  // with the choice intact.
                                  if (pPopup && IsPacketSuccess(eResult))
                                    widget_util::CloseStackedPopup(pPopup->SelfObject());
                                });
}

void UI_Guild_Rank_Change_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Notice ----

void UI_Guild_Notice_Change_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Notice_Change_Main>();
  AddLabel(root, "Label_Title", "Guild Notice");
  pPopup->m_NoticeInput = AddManageInput(root, "Input_Notice");
  AddButton(root, "Btn_Apply", "Label", "Apply");
  BindButton(root, "Btn_Apply", pPopup, &UI_Guild_Notice_Change_Main::OnClickApply);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Notice_Change_Main::OnClickExit);
}

void UI_Guild_Notice_Change_Main::Awake() { ManageAddToPopupStack(*this); }

void UI_Guild_Notice_Change_Main::OnClickApply() {
  // The text goes to whoever set the action, which has to do the sending. It is passed on as
  // typed, even when empty, and is read before the popup closes.
  if (m_fnApplyAction) m_fnApplyAction(ManageInputText(m_NoticeInput));
  widget_util::CloseStackedPopup(SelfObject());
}

void UI_Guild_Notice_Change_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Leave ----

void UI_Guild_Leave_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Leave_Main>();
  BuildManageConfirmPopup(root, "Leave the Guild", "Type your nickname to leave the guild.", "Btn_Leave", "Leave");
  pPopup->m_ConfirmInput = AddManageInput(root, "Input_Confirm");
  // The buttons are bound by name, so this has to follow BuildManageConfirmPopup, which makes
  // them.
  BindButton(root, "Btn_Leave", pPopup, &UI_Guild_Leave_Main::OnClickLeave);
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Leave_Main::OnClickExit);
}

void UI_Guild_Leave_Main::Awake() { ManageAddToPopupStack(*this); }

void UI_Guild_Leave_Main::OnClickLeave() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  ClientNetworkManager* pNetwork = ManageNetwork();
  if (!pSelf || !pNetwork) return;
  const std::string& strNickName = pSelf->USER_INSTANCE().NICK_NAME();
  // The typed text must equal the nickname exactly, including case and blanks. An empty nickname
  // is refused, since a blank input would otherwise count as confirmation. A mismatch leaves the
  // popup open without a message.
  if (strNickName.empty() || ManageInputText(m_ConfirmInput) != strNickName) return;
  ManageShowLoading();
  pNetwork->SendGuildMemberLeave([hPopup = engine::Handle<UI_Guild_Leave_Main>(this)](
                                     ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    ManageHideLoading();
    // Success closes all stacked screens and popups, this one included, so the handle is needed
    // only for a failure, where just this popup closes and the menu below it stays.
    if (IsPacketSuccess(eResult)) {
      ManageReturnToRoot();
    } else if (UI_Guild_Leave_Main* pPopup = hPopup.Get()) {
      widget_util::CloseStackedPopup(pPopup->SelfObject());
    }
  });
}

void UI_Guild_Leave_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Break up ----

void UI_Guild_Break_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Guild_Break_Main>();
  BuildManageConfirmPopup(root, "Break Up the Guild", "Type the guild's name to break it up.", "Btn_Break", "Break Up");
  pPopup->m_ConfirmInput = AddManageInput(root, "Input_Confirm");
  BindButton(root, "Btn_Break", pPopup, &UI_Guild_Break_Main::OnClickBreak);
  BindButton(root, "Btn_Exit", pPopup, &UI_Guild_Break_Main::OnClickExit);
}

void UI_Guild_Break_Main::Awake() { ManageAddToPopupStack(*this); }

void UI_Guild_Break_Main::OnClickBreak() {
  const GuildInstanceData* pGuild = guild_screen::OwnGuild();
  ClientNetworkManager* pNetwork = ManageNetwork();
  // The confirmation is the guild's name, compared exactly as typed. A wrong name sends nothing
  // and leaves the popup open.
  if (!pGuild || !pNetwork || ManageInputText(m_ConfirmInput) != pGuild->GUILD_NAME()) return;
  ManageShowLoading();
  // The callback captures nothing: success closes all popups at once, and a failure leaves this
  // one open for another try.
  pNetwork->SendGuildBreak([](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    ManageHideLoading();
    if (IsPacketSuccess(eResult)) ManageReturnToRoot();
  });
}

void UI_Guild_Break_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Registration ----

void RegisterGuildManageTemplates() {
  // Popups are registered under the text of their eUIType, so a popup added here needs a type of
  // its own, and its builder must add the component that OpenManagePopup is asked for.
  const auto add = [](eUIType eType, engine::Prefab::Factory fnBuild) {
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), std::move(fnBuild));
  };
  add(eUIType::Pf_Ui_Guild_Management_Popup, &UI_Guild_Manage_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Limit_Change_Popup, &UI_Guild_Condition_Change_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Leader_Select_Popup, &UI_Guild_Master_Change_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Rank_Change_Popup, &UI_Guild_Rank_Change_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Notice_Change_Popup, &UI_Guild_Notice_Change_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Leave_Ok_Popup, &UI_Guild_Leave_Main::BuildTemplate);
  add(eUIType::Pf_Ui_Guild_Break_Up_Ok_Popup, &UI_Guild_Break_Main::BuildTemplate);
  // The row is no popup and has no eUIType. It is registered under kTemplateName, the same name
  // the hand-over popup passes to GetUIPrefab; if the two differed, the popup would find no
  // template and its list would stay empty.
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Master_Change_GridItem::kTemplateName,
                                          &UI_Guild_Master_Change_GridItem::BuildTemplate);
}
