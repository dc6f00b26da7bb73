/*
 * Runs the screen for a player looking for a guild, with one tab listing recommended guilds and
 * one for founding a guild, plus the search popup. UI_Guild_Main builds both pages at once and
 * shows one at a time; activating a page runs its OnEnable, which attaches listeners or starts
 * routines, and Refresh then draws it. Guild data, the player's member record and the time come
 * from shared managers, and each row keeps its own copy of its guild. Requests answer later
 * through callbacks, so those that touch a page, row or popup hold a handle and check it first.
 */
#include "screens/guild/UI_Guild_Main.h"

#include <charconv>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Emblem_Change_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetText;

// Both tables are indexed by tab number, the same number that OnClickTab receives and m_arrPage
// uses.
constexpr const char* kGuildTabNames[UI_Guild_Main::kTabCount] = {"Btn_Tab_Recommend", "Btn_Tab_Make"};
constexpr const char* kGuildTabLabels[UI_Guild_Main::kTabCount] = {"Recommended", "Found a guild"};
constexpr const char* kRecommendPage = "RecommendPage";
constexpr const char* kMakePage = "MakePage";

const UserData* GuildSelf() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// Null until there is a user manager with an own user, so callers have to check it.
GuildInstanceManager* GuildModel() {
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<GuildInstanceManager>() : nullptr;
}

// The cast gives null when the own record is missing or of another type; callers treat both as
// having no guild record.
const GuildMemberInstanceData* MyMemberData() {
  const UserData* pSelf = GuildSelf();
  return pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
}

// Falls back to 0 without a time manager, so callers can subtract and compare without a check of
// their own.
int64_t GuildServerNow() { return VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0; }

void SetButtonOn(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

ui::InputField* AddGuildInput(engine::GameObject& parent, const char* szName) {
  return AddChild(parent, szName)->AddComponent<ui::InputField>();
}

// A frame image with the symbol image over it, as every guild emblem is drawn.
void AddGuildEmblem(engine::GameObject& parent, engine::Handle<ui::Image>& hFrame, engine::Handle<ui::Image>& hSymbol) {
  // The child names matter: the recommend row's Awake finds the images by the paths
  // "Emblem/FrameImage" and "Emblem/SymbolImage". The symbol is added second so that it is drawn
  // over the frame.
  engine::GameObject* pEmblem = AddChild(parent, "Emblem");
  hFrame = AddImage(*pEmblem, "FrameImage")->GetComponent<ui::Image>();
  hSymbol = AddImage(*pEmblem, "SymbolImage")->GetComponent<ui::Image>();
}

// Removes the plain space only; tabs and other blanks stay. Going byte by byte is fine in UTF-8,
// since no byte of a multi-byte character equals a space.
std::string GuildNameWithoutBlanks(const std::string& strText) {
  std::string strOut;
  for (const char c : strText) {
    if (c != ' ') strOut += c;
  }
  return strOut;
}

// The input field's own limit: no more characters than a guild name may have.
std::string CutToNameLength(const std::string& strText) {
  // Counts decoded characters, not bytes: a Hangul syllable takes three bytes in UTF-8 but counts
  // as one here. Cutting the decoded text also keeps a character from being split in the middle.
  std::u32string strChars = text::Utf8Decode(strText);
  if (strChars.size() <= GuildInstanceData::kMaxNameLength) return strText;
  strChars.resize(GuildInstanceData::kMaxNameLength);
  return text::Utf8Encode(strChars);
}

// Accepts ASCII letters and digits and the complete Hangul syllables from U+AC00 to U+D7A3. Single
// Hangul letters lie outside that range and are refused, as are blanks and punctuation.
bool IsGuildNameCharacter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         (c >= 0xAC00 && c <= 0xD7A3);
}

std::string CleanGuildName(const std::string& strText) {
  // CheckHangul gets the text before the character filter does. The filter then drops what
  // IsGuildNameCharacter refuses, so "Ab_1!" ends as "Ab1" and a text made only of signs ends
  // empty.
  const std::string strNoJamo =
      StringTableManager::HasInstance() ? StringTableManager::Instance()->CheckHangul(strText) : strText;
  std::u32string strKept;
  for (const char32_t c : text::Utf8Decode(strNoJamo)) {
    if (IsGuildNameCharacter(c)) strKept += c;
  }
  return text::Utf8Encode(strKept);
}

// A whole number, or 0 for text that is none.
int32_t ParseJoinLevel(const std::string& strText) {
  int32_t nLevel = 0;
  const char* pEnd = strText.data() + strText.size();
  // The number must fill the whole text: "12" gives 12, while "12a", " 12", an empty text and a
  // number too large for 32 bits give 0.
  const auto [pAt, error] = std::from_chars(strText.data(), pEnd, nLevel);
  return error == std::errc() && pAt == pEnd ? nLevel : 0;
}

// The shortest text that reads back as the same number ("1000", "0.5").
std::string GuildCostText(double dValue) {
  // 32 bytes hold the shortest form of any double, which needs at most 24 characters.
  char szBuffer[32];
  const auto [pEnd, error] = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), dValue);
  return error == std::errc() ? std::string(szBuffer, pEnd) : std::string("0");
}

// The string-table key of a join condition is its value's name.
const char* JoinConditionKey(eGuildJoinCondition eCondition) {
  // Any value other than CONFIRM is shown as AUTO.
  return eCondition == eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM ? "GUILD_JOIN_CONDITION_CONFIRM"
                                                                         : "GUILD_JOIN_CONDITION_AUTO";
}

// Expects a UIManager to exist; OnClickMake checks that before it gets here.
void OpenGuildFailBox(eMessageBoxDescType eDesc) {
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL, eDesc, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

}  // namespace

// ---- row ----

void UI_Guild_Recommend_GridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pButton = root.AddComponent<ui::Button>();
  // The row component has to exist before the click is bound to it, so that a click anywhere on
  // the row opens the guild's info.
  auto* pRow = root.AddComponent<UI_Guild_Recommend_GridItem>();
  pButton->OnClick().Add(engine::Action::Bind(pRow, &UI_Guild_Recommend_GridItem::OnClickGuildInfo));
  AddGuildEmblem(root, pRow->m_FrameImage, pRow->m_SymbolImage);
  pRow->m_LevelLabel = AddLabel(root, "LevelLabel", "");
  pRow->m_NameLabel = AddLabel(root, "NameLabel", "");
  pRow->m_MemberCountLabel = AddLabel(root, "MemberCountLabel", "");
  pRow->m_ConditionLabel = AddLabel(root, "ConditionLabel", "");
  pRow->m_GuildRequestMessageLabel = AddLabel(root, "GuildRequestMessageLabel", "Request sent");
}

void UI_Guild_Recommend_GridItem::Awake() {
  // A template from a bundle carries the widgets but not the handles.
  engine::GameObject& self = *SelfObject();
  // Handles that BuildTemplate already set are kept, and only empty ones are looked up. The names
  // here must stay equal to those in BuildTemplate, or a row from a bundle keeps an empty handle.
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, "LevelLabel");
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, "NameLabel");
  if (!m_MemberCountLabel) m_MemberCountLabel = ui::FindWidget<ui::Label>(self, "MemberCountLabel");
  if (!m_ConditionLabel) m_ConditionLabel = ui::FindWidget<ui::Label>(self, "ConditionLabel");
  if (!m_GuildRequestMessageLabel) {
    m_GuildRequestMessageLabel = ui::FindWidget<ui::Label>(self, "GuildRequestMessageLabel");
  }
  if (!m_FrameImage) m_FrameImage = ui::FindWidget<ui::Image>(self, "Emblem/FrameImage");
  if (!m_SymbolImage) m_SymbolImage = ui::FindWidget<ui::Image>(self, "Emblem/SymbolImage");
}

// Draws from the row's own guild copy plus two outside sources, the guild rules and the player's
// member record. It can therefore run again when only the player's request state has changed.
void UI_Guild_Recommend_GridItem::Refresh() {
  const GuildSimpleInstanceData* pGuild = GUILD_INFO();
  if (!pGuild) return;
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, pGuild->FRAME_INDEX, pGuild->SYMBOL_INDEX,
                                pGuild->COLOR_INDEX);
  SetText(m_NameLabel, VornaGlobal::MarkupSafeName(pGuild->GUILD_NAME));
  // The level is not part of the guild data but is looked up from its experience. Without a rules
  // row for it, the row shows level 1.
  const GuildTemplateData* pLevel = GuildTemplateManager::HasInstance()
                                        ? GuildTemplateManager::Instance()->GetGuildTemplateData(pGuild->GUILD_EXP)
                                        : nullptr;
  SetText(m_LevelLabel, "Lv. " + std::to_string(pLevel ? pLevel->GUILD_LEVEL : 1));
  SetText(m_MemberCountLabel, std::to_string(pGuild->MEMBER_COUNT) + "/" + std::to_string(pGuild->MAX_MEMBER_COUNT));
  const GuildJoinCondition& condition = pGuild->JOIN_CONDITION;
  SetText(m_ConditionLabel, "Lv. " + std::to_string(condition.REQUIRE_LEVEL()) + "/" +
                                widget_util::Localised(JoinConditionKey(condition.JOIN_CONDITION())));
  // The mark needs both an open request and the same guild id, so of all the listed guilds only
  // the one asked shows it.
  const GuildMemberInstanceData* pSelf = MyMemberData();
  widget_util::ShowPart(m_GuildRequestMessageLabel,
                        pSelf && pSelf->HasRequest() && pSelf->GUILD_ID() == pGuild->UNIQUE_ID);
}

void UI_Guild_Recommend_GridItem::OnClickGuildInfo() {
  if (!m_GuildInfo) return;
  // After a join request or its withdrawal the row's request mark follows.
  UI_Guild_Info_Main::Open(*m_GuildInfo, [hSelf = engine::Handle<UI_Guild_Recommend_GridItem>(this)] {
    if (UI_Guild_Recommend_GridItem* pRow = hSelf.Get()) pRow->Refresh();
  });
}

// ---- recommend page ----

void UI_Guild_RecommendPage::OnEnable() {
  SetButtonOn(m_RefreshButton, true);
  m_LastLeaveRoutine = StartRoutine(_LastLeaveTimeRoutine());
}

// Clears the stored routines after stopping them, so that no later call stops one that has already
// ended here.
void UI_Guild_RecommendPage::OnDisable() {
  if (m_LastLeaveRoutine) StopRoutine(m_LastLeaveRoutine);
  if (m_RefreshLockRoutine) StopRoutine(m_RefreshLockRoutine);
  m_LastLeaveRoutine = {};
  m_RefreshLockRoutine = {};
}

void UI_Guild_RecommendPage::Refresh() {
  GuildInstanceManager* pModel = GuildModel();
  // A list fetched at time T is reused until T + kRefreshTicks; within that span the rows are
  // redrawn from the model and nothing is sent. Without a model the check is skipped and a request
  // goes out.
  if (pModel && GuildServerNow() < pModel->LAST_REFRESH_RECOMMEND_TICKS() + GuildInstanceManager::kRefreshTicks) {
    RefreshGridItem();
    return;
  }
  if (!ClientNetworkManager::HasInstance()) return;
  // Shown before sending, and hidden again in both branches of the callback.
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  engine::Handle<UI_Guild_RecommendPage> hSelf(this);
  ClientNetworkManager::Instance()->SendGuildRecommend(
      [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_Guild_RecommendPage* pPage = hSelf.Get()) {
          pPage->_OnReceivedRecommend(eType, eResult, body);
        } else if (UIManager::HasInstance()) {
          UIManager::Instance()->HideMiniLoading();
        }
      });
}

// Ignores result and body and draws whatever list the model holds, so after a failed request the
// page still shows the model's list and not an error.
void UI_Guild_RecommendPage::_OnReceivedRecommend(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
  RefreshGridItem();
}

// Only rows still alive go back to the pool. Clearing the list afterwards keeps a second call from
// releasing the same rows again.
void UI_Guild_RecommendPage::_ReleaseGridItem() {
  for (const engine::Handle<UI_Guild_Recommend_GridItem>& hRow : m_listGridItem) {
    if (UI_Guild_Recommend_GridItem* pRow = hRow.Get())
      GameObjectPoolManager::Instance()->ReleasePoolData(pRow->SelfObject());
  }
  m_listGridItem.clear();
}

// Old rows are released first, so repeated calls replace the rows and do not add to them. If the
// template, the grid or the model is missing, the list ends up empty.
void UI_Guild_RecommendPage::RefreshGridItem() {
  _ReleaseGridItem();
  engine::Prefab* pPrefab = m_GridItemTemplate.Get();
  engine::GameObject* pParent = m_GridParent.Get();
  const GuildInstanceManager* pModel = GuildModel();
  if (!pPrefab || !pParent || !pModel) return;
  for (const auto& pGuild : pModel->LIST_RECOMMEND_INSTANCE_DATA()) {
    if (!pGuild) continue;
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
    UI_Guild_Recommend_GridItem* pRow = pObject ? pObject->GetComponent<UI_Guild_Recommend_GridItem>() : nullptr;
    if (!pRow) continue;
    // The guild must be set before Refresh: a pooled row may still hold the guild of its last use,
    // and a new one holds none, in which case Refresh draws nothing.
    pRow->GUILD_INFO(*pGuild);
    pRow->Refresh();
    // Only the parent is set; the grid layout on it arranges the rows in the order they were
    // added.
    pObject->GetTransform()->SetParent(pParent->GetTransform(), false);
    m_listGridItem.emplace_back(pRow);
  }
}

void UI_Guild_RecommendPage::OnClickRefresh() {
  // A last fetch time of 0 makes the stored list count as expired, so the Refresh below asks the
  // server and does not reuse it.
  if (GuildInstanceManager* pModel = GuildModel()) pModel->LAST_REFRESH_RECOMMEND_TICKS(0);
  Refresh();
  // An older lock still waiting would switch the button on too early for the new one, so it is
  // stopped first.
  if (m_RefreshLockRoutine) StopRoutine(m_RefreshLockRoutine);
  m_RefreshLockRoutine = StartRoutine(_RefreshLockRoutine());
}

// Keeps the refresh button off for kRefreshLockSeconds, whether or not the answer has arrived by
// then. The wait counts real time and not game time.
engine::Routine UI_Guild_RecommendPage::_RefreshLockRoutine() {
  SetButtonOn(m_RefreshButton, false);
  co_await engine::WaitRealSeconds{kRefreshLockSeconds};
  SetButtonOn(m_RefreshButton, true);
}

// Counts down once a second until the player's leave time has passed, then hides the label and
// ends. Once ended, it starts again only with the next OnEnable.
engine::Routine UI_Guild_RecommendPage::_LastLeaveTimeRoutine() {
  const GuildMemberInstanceData* pSelf = MyMemberData();
  if (!pSelf) {
    widget_util::ShowPart(m_LastWithdrawTimeLabel, false);
    co_return;
  }
  // The record is looked up once per run: the model keeps one record per user while it lives.
  const int64_t lUserID = pSelf->UNIQUE_ID();
  for (;;) {
    const GuildInstanceManager* pModel = GuildModel();
    const GuildMemberInstanceData* pMember = pModel ? pModel->GetMemberData(lUserID) : nullptr;
    // Going by this subtraction, LAST_LEAVE_TICKS is the moment the wait ends. With 5000 stored
    // and a current time of 4000, 1000 ticks remain and the label shows; from 5000 on, the result
    // is 0 or less and the routine stops. A record that has disappeared counts as 0 too.
    m_lLastLeaveTicks = pMember ? pMember->LAST_LEAVE_TICKS() - GuildServerNow() : 0;
    if (m_lLastLeaveTicks <= 0) {
      widget_util::ShowPart(m_LastWithdrawTimeLabel, false);
      co_return;
    }
    // Shown again on every pass, then given the new remaining time. The value is read afresh from
    // the model each second, so a changed leave time is picked up while the routine runs.
    widget_util::ShowPart(m_LastWithdrawTimeLabel, true);
    SetText(
        m_LastWithdrawTimeLabel,
        widget_util::FormatText(widget_util::Localised(std::string(ToString(eVornaString::STRING_GUILD_REUSE_TIME))),
                                {VornaGlobal::ConvertVornaTime(m_lLastLeaveTicks, 4)}));
    co_await engine::WaitRealSeconds{1};
  }
}

void UI_Guild_RecommendPage::OnClickGuildSearch() {
  if (!UIManager::HasInstance()) return;
  engine::Handle<UI_Guild_RecommendPage> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Research_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        // The popup is handed over by callback and may be dead or lack the component, so both are
        // checked before the action is set.
        auto* pSearch = engine::IsAlive(pMade) ? pMade->GetComponent<UI_Guild_Search_Main>() : nullptr;
        if (!pSearch) return;
        // After a search answer the page runs its normal Refresh, including the age check, so the
        // server is asked again only if the stored list has expired.
        pSearch->COMPLETE_ACTION([hSelf] {
          if (UI_Guild_RecommendPage* pPage = hSelf.Get()) pPage->Refresh();
        });
      },
      false);
}

// ---- search popup ----

void UI_Guild_Search_Main::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pPanel = template_build::AddPopupBackdrop(root);
  AddLabel(*pPanel, "Label_Title", "Find a guild");
  auto* pSearch = root.AddComponent<UI_Guild_Search_Main>();
  pSearch->m_InputField = AddGuildInput(root, "InputField");
  AddButton(root, "Btn_Search", "Label", "Search");
  BindButton(root, "Btn_Search", pSearch, &UI_Guild_Search_Main::OnClickSearch);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pSearch, &UI_Guild_Search_Main::OnClickExit);
}

// Puts the popup on the popup stack, from which CloseStackedPopup removes it on exit or after an
// answer.
void UI_Guild_Search_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Search_Main::OnClickSearch() {
  const ui::InputField* pInput = m_InputField.Get();
  // An empty field sends nothing and leaves the popup open.
  if (!pInput || pInput->Text().empty() || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<engine::GameObject> hPopup(SelfObject());
  ClientNetworkManager::Instance()->SendGuildSearch(
      pInput->Text(), [hPopup, fnAction = m_fnCompleteAction](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        // Runs before the popup closes, and both happen whatever the result was.
        if (fnAction) fnAction();
        if (engine::GameObject* pPopup = hPopup.Get()) widget_util::CloseStackedPopup(pPopup);
      });
}

void UI_Guild_Search_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- make page ----

void UI_Guild_MakePage::OnEnable() {
  // Listeners are attached on each showing and taken off in OnDisable. If the two did not match, a
  // page shown twice would handle every edit twice. The end of editing and submitting share one
  // handler.
  if (ui::InputField* pInput = m_GuildNameInput.Get()) {
    pInput->OnValueChanged().Add(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueChanged));
    pInput->OnEndEdit().Add(engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueCheck));
    pInput->OnSubmit().Add(engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueCheck));
  }
}

void UI_Guild_MakePage::OnDisable() {
  if (ui::InputField* pInput = m_GuildNameInput.Get()) {
    // Remove is given a delegate bound to the same object and method as the one added, so any
    // listener added in OnEnable needs its twin here.
    pInput->OnValueChanged().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueChanged));
    pInput->OnEndEdit().Remove(
        engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueCheck));
    pInput->OnSubmit().Remove(engine::Delegate<void(const std::string&)>::Bind(this, &UI_Guild_MakePage::OnValueCheck));
  }
}

// Blanks are removed before the cut, so they do not use up the allowed length. Applying both steps
// to their own result changes nothing, so a further change event from SetText would find the text
// already settled.
void UI_Guild_MakePage::OnValueChanged(const std::string& strText) {
  if (strText.empty()) return;
  if (ui::InputField* pInput = m_GuildNameInput.Get())
    pInput->SetText(CutToNameLength(GuildNameWithoutBlanks(strText)));
}

// The strict character filter waits until editing ends. Applied to each keystroke, it could drop a
// Hangul letter whose syllable is still being composed.
void UI_Guild_MakePage::OnValueCheck(const std::string& strText) {
  if (ui::InputField* pInput = m_GuildNameInput.Get()) pInput->SetText(CleanGuildName(strText));
}

// Draws the founding cost, the state of the make button and the chosen emblem. It has to be called
// again after the item count, the guild membership or the emblem indices change.
void UI_Guild_MakePage::Refresh() {
  GuildMakeCondition cost;
  if (GuildTemplateManager::HasInstance()) cost = GuildTemplateManager::Instance()->GetGuildMakeCondition();
  const ItemTemplateManager* pTemplates =
      ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  const BaseItemTemplate* pItem = pTemplates ? pTemplates->GetItemTemplate(cost.REQUIRE_TKEY_1) : nullptr;
  widget_util::SetIcon(m_CostIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // Having exactly the required count is enough. Without an item manager the cost counts as not
  // met.
  const bool bEnough = pItems && pItems->GetItemCount(cost.REQUIRE_TKEY_1) >= cost.REQUIRE_COUNT_1;
  if (ui::Label* pLabel = m_CostLabel.Get()) {
    pLabel->SetText(GuildCostText(cost.REQUIRE_COUNT_1));
    pLabel->SetColor(bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  const GuildMemberInstanceData* pSelf = MyMemberData();
  // Two conditions meet here: the cost is covered and the player has no guild. A player without a
  // member record counts as having none.
  SetButtonOn(m_MakeButton, bEnough && !(pSelf && pSelf->HasGuild()));
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, m_nFrameIndex, m_nSymbolIndex, m_nColorIndex);
}

void UI_Guild_MakePage::OnClickEmblem() {
  if (!UIManager::HasInstance()) return;
  engine::Handle<UI_Guild_MakePage> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Emblem_Change_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        const UI_Guild_MakePage* pPage = hSelf.Get();
        auto* pEmblem = engine::IsAlive(pMade) ? pMade->GetComponent<UI_Guild_Emblem_Change_Main>() : nullptr;
        if (!pPage || !pEmblem) return;
        // The popup starts from the emblem currently chosen on the page. All three indices are set
        // before Refresh so that it draws them together.
        pEmblem->DEFAULT_FRAME_INDEX(pPage->m_nFrameIndex);
        pEmblem->DEFAULT_SYMBOL_INDEX(pPage->m_nSymbolIndex);
        pEmblem->DEFAULT_COLOR_INDEX(pPage->m_nColorIndex);
        pEmblem->Refresh();
      },
      false);
}

void UI_Guild_MakePage::OnClickMake() {
  const UserData* pSelf = GuildSelf();
  if (!pSelf || !UIManager::HasInstance() || !ClientNetworkManager::HasInstance()) return;
  // The player's own nickname comes first: without one, no guild can be founded and the name field
  // is not even read.
  if (pSelf->USER_INSTANCE().NICK_NAME().empty()) {
    OpenGuildFailBox(eMessageBoxDescType::STRING_NICKNAME_SET);
    return;
  }
  const ui::InputField* pName = m_GuildNameInput.Get();
  const ui::InputField* pLevel = m_LevelInput.Get();
  const std::string strName = pName ? pName->Text() : std::string();
  int32_t nLevel = ParseJoinLevel(pLevel ? pLevel->Text() : std::string());
  // An empty name ends the attempt without a message, for example when the filter in OnValueCheck
  // left nothing.
  if (strName.empty()) return;
  // An empty or unreadable level counts as 1, so leaving the field blank sets the lowest
  // requirement.
  if (nLevel == 0) nLevel = 1;
  std::string strFiltered;
  // A hit refuses the whole name; the filtered text in strFiltered is not used in its place.
  if (StringTableManager::HasInstance() && StringTableManager::Instance()->GetStringFilter(strName, strFiltered)) {
    OpenGuildFailBox(eMessageBoxDescType::STRING_MSG_INVALID_NICKNAME);
    return;
  }
  stGuildMakeData make;
  make.GUILD_NAME = strName;
  make.FRAME = m_nFrameIndex;
  make.SYMBOL = m_nSymbolIndex;
  make.COLOR = m_nColorIndex;
  const ui::Toggle* pConfirm = m_JoinConditionToggle.Get();
  // The toggle on means that joining needs confirmation. Off, or with no toggle found, the guild
  // takes members automatically.
  make.JOIN_CONDITION =
      static_cast<int32_t>(pConfirm && pConfirm->IsOn() ? eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM
                                                        : eGuildJoinCondition::GUILD_JOIN_CONDITION_AUTO);
  make.JOIN_LEVEL = nLevel;
  UIManager::Instance()->ShowMiniLoading();
  // The answer handler uses nothing of the page, so it needs no handle and also works if the page
  // has gone by then.
  ClientNetworkManager::Instance()->SendGuildMake(make,
                                                  OnPacketComplete::Function(&UI_Guild_MakePage::_OnReceivedMake));
}

void UI_Guild_MakePage::_OnReceivedMake(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  pUI->HideMiniLoading();
  // On success the current screen is closed before the next one opens. On failure it stays, with
  // its input kept, and a box names the result.
  if (eResult == ePacketResult::SUCCESS) {
    pUI->CloseStackUI();
    UI_Stage_QuickMenu::OpenScreen(eUIType::Pf_Ui_Guild_Subscription_After, eUIType::Pf_Ui_Priority_1);
    return;
  }
  pUI->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING, GetPacketResultName(eResult), eMessageBoxType::OK,
                      nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

// ---- screen ----

void UI_Guild_Main::RegisterTemplate() {
  // Screen and popup are registered under the text of their eUIType, the value by which
  // OnClickGuildSearch and OpenMakePage ask for them. The row goes by its kTemplateName, which
  // BuildRecommendPage loads.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild)), &BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Research_Popup)),
                                          &UI_Guild_Search_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Recommend_GridItem::kTemplateName,
                                          &UI_Guild_Recommend_GridItem::BuildTemplate);
}

namespace {

void BuildRecommendPage(engine::GameObject& root, UI_Guild_Main& main) {
  engine::GameObject* pPageObject = AddChild(root, kRecommendPage);
  auto* pPage = pPageObject->AddComponent<UI_Guild_RecommendPage>();
  // Stored under its tab number, because Refresh picks the page to show by that index.
  main.m_arrPage[UI_Guild_Main::kRecommendTab] = pPage;
  engine::GameObject* pGrid = AddChild(*pPageObject, "Grid_Guild");
  // The layout component gives every row a cell of 900 by 170, so rows need no position of their
  // own.
  pGrid->AddComponent<ui::GridLayoutGroup>()->SetCellSize({900, 170});
  pPage->m_GridParent = pGrid;
  pPage->m_LastWithdrawTimeLabel = AddLabel(*pPageObject, "LastWithdrawTimeLabel", "");
  pPage->m_RefreshButton = AddButton(*pPageObject, "Btn_Refresh", "Label", "Refresh")->GetComponent<ui::Button>();
  BindButton(*pPageObject, "Btn_Refresh", pPage, &UI_Guild_RecommendPage::OnClickRefresh);
  AddButton(*pPageObject, "Btn_Search", "Label", "Search");
  BindButton(*pPageObject, "Btn_Search", pPage, &UI_Guild_RecommendPage::OnClickGuildSearch);
  // If the UI bundle is not loaded at this point, the template handle stays empty and
  // RefreshGridItem adds no rows.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
    pPage->m_GridItemTemplate = pBundle->LoadTemplate(UI_Guild_Recommend_GridItem::kTemplateName);
  }
}

void BuildMakePage(engine::GameObject& root, UI_Guild_Main& main) {
  engine::GameObject* pPageObject = AddChild(root, kMakePage);
  auto* pPage = pPageObject->AddComponent<UI_Guild_MakePage>();
  main.m_arrPage[UI_Guild_Main::kMakeTab] = pPage;
  AddLabel(*pPageObject, "Label_Name", "Guild name");
  pPage->m_GuildNameInput = AddGuildInput(*pPageObject, "GuildNameInput");
  AddLabel(*pPageObject, "Label_Level", "Required level");
  pPage->m_LevelInput = AddGuildInput(*pPageObject, "LevelInput");
  engine::GameObject* pToggle = AddImage(*pPageObject, "JoinConditionToggle");
  engine::Handle<engine::GameObject> hCheck(AddImage(*pToggle, "Checkmark"));
  // The listener below runs only when the toggle changes, so the checkmark's first state has to be
  // set by hand.
  widget_util::SetActive(hCheck, false);
  AddLabel(*pToggle, "Label", "Members need approval");
  auto* pConfirm = pToggle->AddComponent<ui::Toggle>();
  // Holds a handle to the checkmark object, so the toggle can report a change even after that
  // object is gone.
  pConfirm->OnValueChanged().Add([hCheck](bool bOn) { widget_util::SetActive(hCheck, bOn); });
  pPage->m_JoinConditionToggle = pConfirm;
  AddGuildEmblem(*pPageObject, pPage->m_FrameImage, pPage->m_SymbolImage);
  AddButton(*pPageObject, "Btn_Emblem", "Label", "Emblem");
  BindButton(*pPageObject, "Btn_Emblem", pPage, &UI_Guild_MakePage::OnClickEmblem);
  engine::GameObject* pCost = AddChild(*pPageObject, "Cost");
  pPage->m_CostIcon = AddImage(*pCost, "CostIcon")->GetComponent<ui::Image>();
  pPage->m_CostLabel = AddLabel(*pCost, "CostLabel", "");
  pPage->m_MakeButton = AddButton(*pPageObject, "Btn_Make", "Label", "Found")->GetComponent<ui::Button>();
  BindButton(*pPageObject, "Btn_Make", pPage, &UI_Guild_MakePage::OnClickMake);
}

}  // namespace

void UI_Guild_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Main>();
  AddLabel(root, "Label_Title", "Guilds");
  for (int32_t n = 0; n < kTabCount; ++n) {
    engine::GameObject* pTab = AddImage(root, kGuildTabNames[n]);
    // Each button keeps its own copy of n, so the click passes the number of its own tab and not
    // the loop's final value.
    pTab->AddComponent<ui::Button>()->OnClick().Add(engine::Action([hMain = engine::Handle<UI_Guild_Main>(pMain), n] {
      if (UI_Guild_Main* pSelf = hMain.Get()) pSelf->OnClickTab(n);
    }));
    pMain->m_arrTabOn[static_cast<size_t>(n)] = AddImage(*pTab, "On");
    pMain->m_arrTabOff[static_cast<size_t>(n)] = AddImage(*pTab, "Off");
    AddLabel(*pTab, "Label", kGuildTabLabels[n]);
  }
  // Both pages exist from the start; which one is visible is settled by the first Refresh.
  BuildRecommendPage(root, *pMain);
  BuildMakePage(root, *pMain);
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_Guild_Main::OnClickExit);
}

// Puts the screen on the screen stack as soon as it wakes, which is what OnClickExit relies on to
// close it.
void UI_Guild_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

// Every showing of the screen redraws the tab that was last selected, as m_nSelectPage is not
// reset here.
void UI_Guild_Main::OnEnable() { Refresh(); }

// Looks up the make page of a guild screen that is already loaded; it neither loads the screen nor
// switches the tab. Null means there is no such screen, and the page returned may be hidden.
UI_Guild_MakePage* UI_Guild_Main::OpenMakePage() {
  if (!UIManager::HasInstance()) return nullptr;
  stUIStatus status;
  if (!UIManager::Instance()->GetLoadUI(eUIType::Pf_Ui_Guild, status)) return nullptr;
  engine::GameObject* pScreen = status.UI_OBJECT.Get();
  const UI_Guild_Main* pMain = pScreen ? pScreen->GetComponent<UI_Guild_Main>() : nullptr;
  return pMain ? pMain->MAKE_PAGE() : nullptr;
}

// The array holds pages by their base type, so the cast restores the real one and gives null if
// the page is gone.
UI_Guild_RecommendPage* UI_Guild_Main::RECOMMEND_PAGE() const {
  return dynamic_cast<UI_Guild_RecommendPage*>(m_arrPage[kRecommendTab].Get());
}

UI_Guild_MakePage* UI_Guild_Main::MAKE_PAGE() const {
  return dynamic_cast<UI_Guild_MakePage*>(m_arrPage[kMakeTab].Get());
}

// Takes any index. One outside the tabs selects nothing: Refresh then hides all pages and returns.
void UI_Guild_Main::OnClickTab(int32_t nIndex) {
  m_nSelectPage = nIndex;
  Refresh();
}

void UI_Guild_Main::Refresh() {
  for (int32_t n = 0; n < kTabCount; ++n) {
    const auto nAt = static_cast<size_t>(n);
    widget_util::SetActive(m_arrTabOn[nAt], n == m_nSelectPage);
    widget_util::SetActive(m_arrTabOff[nAt], n != m_nSelectPage);
  }
  // Hidden first, so a page's listeners and routines are off before the other page's start.
  for (int32_t n = 0; n < kTabCount; ++n) {
    if (n != m_nSelectPage) widget_util::ShowPart(m_arrPage[static_cast<size_t>(n)], false);
  }
  // Must stand before the cast below, which would turn a negative index into a huge one.
  if (m_nSelectPage < 0 || m_nSelectPage >= kTabCount) return;
  UI_Guild_BasePage* pPage = m_arrPage[static_cast<size_t>(m_nSelectPage)].Get();
  if (!pPage) return;
  // Activating a hidden page runs its OnEnable before Refresh draws it. Clicking the tab already
  // open simply refreshes its page.
  pPage->GetGameObject()->SetActive(true);
  pPage->Refresh();
}

void UI_Guild_Main::OnClickExit() {
  // The screen sits on the screen stack; closing it brings back what it hid.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseForceStackUI();
}
