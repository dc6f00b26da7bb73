/*
 * Runs the chat screen: two tabs over the chat manager's line lists, drawn through a recycling
 * list, with a text entry and two panels on top. The manager holds the lines; the screen keeps the
 * tab index and reads the chosen list anew through SelectedLines. While enabled, the screen is
 * subscribed to the manager's add and remove actions, which lead to _RefreshCount; the list view
 * then has OnGetItemByIndex fill and place the shown rows. Clicks in a row reach the screen
 * through its static instance, not through a stored parent.
 */
#include "screens/social/UI_Chat_Main.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "account/OptionManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/social/ChatScreenShared.h"
#include "screens/social/UI_BlackList_Main.h"
#include "screens/social/UI_Chat_DetailInfo_Main.h"
#include "social/ArenaTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

ChatMessageManager* ChatManager() {
  return ChatMessageManager::HasInstance() ? ChatMessageManager::Instance() : nullptr;
}

// SelectedLines returns a reference, so the empty list has to outlive the call.
const std::vector<stChatMessageData>& NoLines() {
  static const std::vector<stChatMessageData> s_listEmpty;
  return s_listEmpty;
}

// One look of the row: the bubble with its label, and for players the portrait and league icon.
stChatLayout BuildChatLayout(engine::GameObject& root, const char* szName, bool bPlayer) {
  stChatLayout layout;
  engine::GameObject* pLayout = AddChild(root, szName);
  layout.m_Object = pLayout;
  // Otherwise the two image handles stay empty, which is why the row's Refresh returns early for
  // the police look.
  if (bPlayer) {
    layout.m_PortraitImage = AddImage(*pLayout, "Image_Portrait")->GetComponent<ui::Image>();
    layout.m_ArenaRankImage = AddImage(*pLayout, "Image_ArenaRank")->GetComponent<ui::Image>();
  }
  layout.m_SenderLabel = AddLabel(*pLayout, "Label_Sender", "");
  layout.m_TimeLabel = AddLabel(*pLayout, "Label_Time", "");
  engine::GameObject* pBubble = AddImage(*pLayout, "Bubble");
  layout.m_MessageBackground = pBubble->GetComponent<ui::RectTransform>();
  ui::Label* pMessage = AddLabel(*pBubble, "Label_Message", "");
  pMessage->SetAlignment(ui::eTextAlign::Left);
  layout.m_MessageLabel = pMessage;
  layout.m_SizeFitter = pMessage->GetGameObject()->AddComponent<ui::ContentSizeFitter>();
  return layout;
}

// A row hung from the list's top edge at that depth.
void PlaceChatRow(engine::GameObject& cell, float fTop) {
  auto* pRect = cell.GetComponent<ui::RectTransform>();
  if (!pRect) return;
  // Anchor and pivot at the top centre make the offset a plain depth: fTop 125 becomes y -125, and
  // RowTop turns it back.
  pRect->SetAnchorMin({0.5f, 1});
  pRect->SetAnchorMax({0.5f, 1});
  pRect->SetPivot({0.5f, 1});
  pRect->SetAnchoredPosition({0, -fTop});
}

float RowHeight(const engine::GameObject* pCell) {
  const auto* pRect = pCell ? pCell->GetComponent<ui::RectTransform>() : nullptr;
  return pRect ? pRect->SizeDelta().y : 0;
}

float RowTop(const engine::GameObject* pCell) {
  const auto* pRect = pCell ? pCell->GetComponent<ui::RectTransform>() : nullptr;
  return pRect ? -pRect->AnchoredPosition().y : 0;
}

bool HasNoGuild() {
  UserData* pSelf = chat_screen::SelfUser();
  const auto* pMember = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  return !pMember || !pMember->HasGuild();
}

}  // namespace

// ---- Row ----

void UI_Chat_GridItem::BuildTemplate(engine::GameObject& root) {
  auto* pRect = root.AddComponent<ui::RectTransform>();
  // The height is only a start value: _RefreshBubble sets it from the message.
  pRect->SetSizeDelta({kRowWidth, 150});
  auto* pRow = root.AddComponent<UI_Chat_GridItem>();
  pRow->m_SelfLayout = BuildChatLayout(root, "Self", true);
  pRow->m_PoliceLayout = BuildChatLayout(root, "Police", false);
  pRow->m_OtherLayout = BuildChatLayout(root, "Other", true);
  // The bubble opens the sender's details; the other players' lines also translate.
  for (const stChatLayout* pLayout : {&pRow->m_SelfLayout, &pRow->m_PoliceLayout, &pRow->m_OtherLayout}) {
    engine::GameObject* pLook = pLayout->m_Object.Get();
    engine::GameObject* pBubble = pLayout->m_MessageBackground->GetGameObject();
    pBubble->AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pRow, &UI_Chat_GridItem::OnClickTouch));
    // Only the player's own look is skipped, so the police look gets the button too.
    if (pLayout == &pRow->m_SelfLayout) continue;
    template_build::AddButton(*pLook, "Btn_Translate", "Label", "Translate");
    template_build::BindButton(*pLook, "Btn_Translate", pRow, &UI_Chat_GridItem::OnClickTranslate);
  }
}

std::string UI_Chat_GridItem::FormatTime(int64_t lTicks) {
  const DateTime time(lTicks);
  // Hours 0 and 12 both show as 12: 00:07 gives "AM 12:07" and 12:30 gives "PM 12:30".
  const int nHour = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
  // Room for the 8 characters and the terminator; snprintf would cut off rather than overrun.
  char szText[16];
  std::snprintf(szText, sizeof szText, "%s %02d:%02d", time.Hour() < 12 ? "AM" : "PM", nHour, time.Minute());
  return szText;
}

UI_Chat_Main* UI_Chat_GridItem::PARENT_HANDLER() { return UI_Chat_Main::Instance(); }

// Fills the look that fits the sender and hides the other two. A row is reused for other lines,
// and the same look may have shown another sender before, so whatever depends on the line has to
// be set on each call.
void UI_Chat_GridItem::Refresh() {
  const stChatMessageData& line = m_MessageData;
  const stChatLayout* pShown = &m_OtherLayout;
  // Senders are told apart by nickname, not by id, and the player's own name is tested first.
  if (line.SENDER == chat_screen::SelfNickName()) {
    pShown = &m_SelfLayout;
  } else if (line.SENDER == ChatMessageManager::VORNA_POLICE) {
    pShown = &m_PoliceLayout;
  }
  for (const stChatLayout* pLayout : {&m_SelfLayout, &m_PoliceLayout, &m_OtherLayout})
    SetActive(pLayout->m_Object, pLayout == pShown);
  const stChatLayout& layout = *pShown;

  SetText(layout.m_SenderLabel, pShown == &m_PoliceLayout ? widget_util::Localised(ChatMessageManager::VORNA_POLICE)
                                                          : VornaGlobal::NameWithGuild(line.SENDER, line.GUILD_NAME));
  SetText(layout.m_TimeLabel, FormatTime(line.TICKS));
  // Another player's text is shown as typed: no markup of it is read.
  if (ui::Label* pMessage = layout.m_MessageLabel.Get()) pMessage->SetText(line.GetMessage());
  // Comes after SetText, because the bubble is measured from the label's current text.
  _RefreshBubble(layout);

  if (pShown == &m_PoliceLayout) return;
  widget_util::SetIcon(layout.m_PortraitImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(line.PORTRAIT));
  const std::string strLeague =
      ArenaTemplateManager::HasInstance()
          ? ArenaTemplateManager::Instance()->GetArenaChatIcon(line.LEAGUE_TYPE, line.SCORE).ICON
          : std::string();
  widget_util::SetIcon(layout.m_ArenaRankImage.Get(), strLeague);
}

// Sizes label, bubble and row from one text width. At font size 20 a line is 25 high; a text 1200
// wide needs ceil(1200 / 500) = 3 lines, so the label becomes 500 by 75, the bubble 520 by 95 and
// the row 125 high.
void UI_Chat_GridItem::_RefreshBubble(const stChatLayout& layout) {
  ui::Label* pMessage = layout.m_MessageLabel.Get();
  auto* pLabelRect = pMessage ? pMessage->GetGameObject()->GetComponent<ui::RectTransform>() : nullptr;
  if (!pLabelRect) return;
  ui::ContentSizeFitter* pFitter = layout.m_SizeFitter.Get();
  // The label takes the width it needs on one line; a wider text wraps at the bubble's limit and
  // grows by its lines.
  if (pFitter) pFitter->SetHorizontalFit(ui::ContentSizeFitter::eFitMode::PreferredSize);
  const float fWidth = pMessage->PreferredWidth();
  const float fLineHeight = pMessage->FontSize() * 1.25f;
  float fHeight = fLineHeight;
  engine::Vector2 vSize{fWidth, fHeight};
  if (fWidth > kMaxMessageWidth) {
    fHeight = std::ceil(fWidth / kMaxMessageWidth) * fLineHeight;
    vSize = {kMaxMessageWidth, fHeight};
  }
  // Released before the size is set, so that the fitter does not push the label back to its
  // one-line width.
  if (pFitter) pFitter->SetHorizontalFit(ui::ContentSizeFitter::eFitMode::Unconstrained);
  pLabelRect->SetSizeDelta(vSize);
  if (ui::RectTransform* pBackground = layout.m_MessageBackground.Get())
    pBackground->SetSizeDelta({vSize.x + kBubblePadding, vSize.y + kBubblePadding});
  // OnGetItemByIndex reads this height to place the row below, so it has to be set before that row
  // is filled.
  if (auto* pRow = SelfObject()->GetComponent<ui::RectTransform>())
    pRow->SetSizeDelta({kRowWidth, vSize.y + kBubblePadding + kRowExtraHeight});
}

void UI_Chat_GridItem::OnClickTranslate() {
  ChatMessageManager* pChat = ChatManager();
  if (!UI_Chat_Main::Instance() || !pChat) return;
  // The callback looks the screen up again, since it may be gone by the time the callback runs.
  // The redraw covers the visible rows, not just this one.
  pChat->Translate(m_MessageData, [] {
    if (UI_Chat_Main* pScreen = UI_Chat_Main::Instance()) pScreen->RefreshListItem();
  });
}

void UI_Chat_GridItem::OnClickTouch() {
  if (UI_Chat_Main* pScreen = UI_Chat_Main::Instance()) pScreen->ShowDetailInfo(m_MessageData);
}

// ---- Screen ----

void UI_Chat_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Chat_Main>();
  AddLabel(root, "Label_Title", "Chat");
  constexpr const char* kTabNames[kTabCount] = {"Btn_Tab_World", "Btn_Tab_Guild"};
  constexpr const char* kTabTexts[kTabCount] = {"World", "Guild"};
  for (int32_t n = 0; n < kTabCount; ++n) {
    engine::GameObject* pTab = AddChild(root, kTabNames[n]);
    pTab->AddComponent<ui::Image>();
    // The click has to pass the tab index, so a lambda carries n instead of a plain method
    // binding. It holds a handle to the screen and does nothing once that no longer resolves.
    pTab->AddComponent<ui::Button>()->OnClick().Add(engine::Action([hMain = engine::Handle<UI_Chat_Main>(pMain), n] {
      if (UI_Chat_Main* p = hMain.Get()) p->OnClickTab(n);
    }));
    engine::GameObject* pOn = AddImage(*pTab, "On");
    AddLabel(*pOn, "Label", kTabTexts[n]);
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    AddLabel(*pOff, "Label", kTabTexts[n]);
    pMain->m_arrTabOn[static_cast<size_t>(n)] = pOn;
    pMain->m_arrTabOff[static_cast<size_t>(n)] = pOff;
  }

  engine::GameObject* pList = AddImage(root, "List");
  auto* pRecycling = pList->AddComponent<ui::RecyclingList>();
  pRecycling->SetVisibleRows(kVisibleRows);
  // The row template comes from the UI bundle, so that bundle has to be loaded before this screen
  // is built.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pRecycling->SetCellTemplate(pBundle->LoadTemplate(UI_Chat_GridItem::kTemplateName));
  pMain->m_listView = pRecycling;

  // Over the list while the guild tab is shown to a player without a guild.
  engine::GameObject* pNotice = AddImage(root, "GuildNotice");
  AddLabel(*pNotice, "Label_Notice", "Join a guild to talk with its members.");
  pNotice->SetActive(false);
  pMain->m_arrGuildObject.emplace_back(pNotice);

  engine::GameObject* pInput = AddImage(root, "InputField");
  pMain->m_InputField = pInput->AddComponent<ui::InputField>();
  template_build::AddButton(root, "Btn_Submit", "Label", "Send");
  template_build::BindButton(root, "Btn_Submit", pMain, &UI_Chat_Main::OnClickSubmit);
  template_build::AddButton(root, "Btn_BlackList", "Label", "Blocked");
  template_build::BindButton(root, "Btn_BlackList", pMain, &UI_Chat_Main::OnClickBlackList);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Chat_Main::OnClickExit);

  engine::GameObject* pDetail = AddChild(root, "DetailInfo");
  UI_Chat_DetailInfo_Main* pDetailInfo = UI_Chat_DetailInfo_Main::BuildPanel(*pDetail);
  pMain->m_DetailInfoHandler = pDetailInfo;
  pDetail->SetActive(false);
  engine::GameObject* pBlack = AddChild(root, "BlackList");
  pMain->m_BlackListHandler = UI_BlackList_Main::BuildPanel(*pBlack);
  pBlack->SetActive(false);
}

void UI_Chat_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Chat)), &UI_Chat_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Chat_GridItem::kTemplateName, &UI_Chat_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_BlackList_GridItem::kTemplateName, &UI_BlackList_GridItem::BuildTemplate);
}

// The reference points into the manager and fits only the tab selected at the time of the call, so
// the callers here fetch it for each use rather than keep it.
const std::vector<stChatMessageData>& UI_Chat_Main::SelectedLines() const {
  const ChatMessageManager* pChat = ChatManager();
  if (!pChat) return NoLines();
  return m_nSelectIndex == kGuildTab ? pChat->LIST_GUILD_MESSAGE_DATA() : pChat->LIST_MESSAGE_DATA();
}

void UI_Chat_Main::Awake() {
  // OnClickExit asks for the top popup to be closed without naming this screen, so the screen has
  // to be on that stack.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Chat_Main::OnEnable() {
  s_Instance = this;
  // The screen opens without its panels, even if one was open when it was last hidden.
  if (UI_BlackList_Main* pBlack = m_BlackListHandler.Get()) pBlack->GetGameObject()->SetActive(false);
  if (UI_Chat_DetailInfo_Main* pDetail = m_DetailInfoHandler.Get()) {
    pDetail->PARENT_HANDLER(this);
    pDetail->GetGameObject()->SetActive(false);
  }
  bool bFreshData = false;
  if (ui::RecyclingList* pList = m_listView.Get()) {
    // The list is initialised once. On a later enable it needs a new count instead, because lines
    // may have come or gone while the screen was unsubscribed.
    if (pList->IsInitialized()) {
      StartRoutine(_RefreshNextFrame());
    } else {
      pList->Init(static_cast<int>(SelectedLines().size()),
                  [hMain = engine::Handle<UI_Chat_Main>(this)](engine::GameObject& cell, int nIndex) {
                    if (UI_Chat_Main* pMain = hMain.Get()) pMain->OnGetItemByIndex(cell, nIndex);
                  });
      bFreshData = true;
    }
  }
  _Subscribe(true);
  _RefreshTab(bFreshData);
}

void UI_Chat_Main::OnDisable() { _Subscribe(false); }

void UI_Chat_Main::OnDestroy() {
  // Another screen may have taken the instance over in its OnEnable; then it is left alone.
  if (s_Instance.Get() == this) s_Instance.Reset();
}

// Adds or removes the same four bindings, so the calls in OnEnable and OnDisable have to stay
// paired. Both tabs' actions are hooked, whichever tab is shown.
void UI_Chat_Main::_Subscribe(bool bAdd) {
  ChatMessageManager* pChat = ChatManager();
  if (!pChat) return;
  const auto add = ChatMessageManager::ChatAction::Item::Bind(this, &UI_Chat_Main::_AddAction);
  const auto remove = ChatMessageManager::ChatAction::Item::Bind(this, &UI_Chat_Main::_RemoveAction);
  for (auto [pAction, item] :
       {std::pair{&pChat->ACTION_ADD, add}, std::pair{&pChat->ACTION_GUILD_ADD, add},
        std::pair{&pChat->ACTION_REMOVE, remove}, std::pair{&pChat->ACTION_GUILD_REMOVE, remove}}) {
    if (bAdd) {
      pAction->Add(item);
    } else {
      pAction->Remove(item);
    }
  }
}

engine::Routine UI_Chat_Main::_RefreshNextFrame() {
  co_await engine::NextFrame{};
  _RefreshCount();
}

void UI_Chat_Main::_RefreshTab(bool bFreshData) {
  for (int32_t n = 0; n < kTabCount; ++n) {
    SetActive(m_arrTabOn[static_cast<size_t>(n)], n == m_nSelectIndex);
    SetActive(m_arrTabOff[static_cast<size_t>(n)], n != m_nSelectIndex);
  }
  const bool bNotice = m_nSelectIndex == kGuildTab && HasNoGuild();
  for (const auto& hObject : m_arrGuildObject) SetActive(hObject, bNotice);
  // Only the world tab is redrawn here; OnClickTab follows with _RefreshCount, which redraws for
  // either tab.
  if (bFreshData && m_nSelectIndex == kWorldTab) RefreshListItem();
}

void UI_Chat_Main::_RefreshCount() {
  ui::RecyclingList* pList = m_listView.Get();
  if (!pList || !pList->IsInitialized()) return;
  // The count goes first, so that the redraw asks for rows by the indexes of the current list.
  pList->SetCount(static_cast<int>(SelectedLines().size()));
  pList->RedrawVisible();
}

void UI_Chat_Main::OnClickTab(int32_t nIndex) {
  if (nIndex == m_nSelectIndex || nIndex < 0 || nIndex >= kTabCount) return;
  // Set before the two refreshes, which read it to pick the tab look and the list.
  m_nSelectIndex = nIndex;
  _RefreshTab(true);
  _RefreshCount();
}

// The line itself is ignored: the selected list is counted anew, so a change in the tab not shown
// costs just a redraw.
void UI_Chat_Main::_AddAction(const stChatMessageData& /*line*/) { _RefreshCount(); }
void UI_Chat_Main::_RemoveAction(const stChatMessageData& /*line*/) { _RefreshCount(); }

void UI_Chat_Main::RefreshListItem() {
  if (ui::RecyclingList* pList = m_listView.Get()) pList->RedrawVisible();
}

void UI_Chat_Main::OnGetItemByIndex(engine::GameObject& cell, int nIndex) {
  const std::vector<stChatMessageData>& listLine = SelectedLines();
  const int nCount = static_cast<int>(listLine.size());
  auto* pRow = cell.GetComponent<UI_Chat_GridItem>();
  // The list may have shrunk since the count was set, so the index is checked against the current
  // size.
  if (!ChatManager() || nIndex < 0 || nIndex >= nCount || !pRow) return;
  // The list is oldest first and the screen newest first: of 5 lines, row 0 takes index 4 and row
  // 4 takes index 0.
  pRow->MESSAGE_DATA(listLine[static_cast<size_t>(nCount - 1 - nIndex)]);
  pRow->Refresh();
  // Rows differ in height: each hangs under the one drawn before it.
  const ui::RecyclingList* pList = m_listView.Get();
  // Relies on rows being filled from top to bottom, with the one above already refreshed and
  // placed. If that one is at depth 125 and 80 high, this one goes to 205; the first visible row
  // goes to 0.
  const engine::GameObject* pAbove =
      pList && nIndex > pList->FirstVisibleRow() ? pList->CellForIndex(nIndex - 1) : nullptr;
  PlaceChatRow(cell, pAbove ? RowTop(pAbove) + RowHeight(pAbove) : 0);
}

void UI_Chat_Main::FirstRefresh() {
  _ClearGridItem();
  for (const stChatMessageData& line : SelectedLines()) _AddAction(line);
}

void UI_Chat_Main::_ClearGridItem() {
  if (ui::RecyclingList* pList = m_listView.Get()) pList->Clear();
}

// The checks run in order: text, nickname, filter and chat option, block time. The first that
// fails ends the send and leaves the typed text in the field.
void UI_Chat_Main::OnClickSubmit() {
  ui::InputField* pInput = m_InputField.Get();
  if (!pInput || pInput->Text().empty()) return;
  UserData* pSelf = chat_screen::SelfUser();
  const std::string strNickName = chat_screen::SelfNickName();
  if (!pSelf || strNickName.empty()) {
    chat_screen::ShowWarning(chat_screen::Text(eVornaString::STRING_REQUIRE_NICKNAME));
    return;
  }
  std::string strFiltered;
  if (StringTableManager::HasInstance()) {
    StringTableManager::Instance()->GetStringFilter(pInput->Text(), strFiltered);
  } else {
    strFiltered = pInput->Text();
  }
  const OptionManager* pOptions = OptionManager::Instance();
  const bool bOff = m_nSelectIndex == kGuildTab ? pOptions->GUILD_CHAT_OFF() : pOptions->CHAT_OFF();
  if (strFiltered.empty() || bOff) return;

  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  const ChatInfoInstanceData* pChatInfo = chat_screen::SelfChatInfo();
  // No chat info counts as not blocked. A block ending at exactly this tick still holds, as the
  // comparison is strict.
  if (!pChatInfo || pChatInfo->CHAT_BLOCK_TICKS() < lNow) {
    if (ChatMessageManager* pChat = ChatManager()) {
      const UserInstance& user = pSelf->USER_INSTANCE();
      if (m_nSelectIndex == kGuildTab) {
        pChat->SendGuildChatMessage(user.USER_ID(), strNickName, strFiltered, user.SELECT_PORTRAIT_TKEY());
      } else {
        pChat->SendChatMessage(user.USER_ID(), strNickName, strFiltered, user.SELECT_PORTRAIT_TKEY());
      }
    }
    pInput->SetText("");
    return;
  }
  // Reached only with chat info present, so pChatInfo can be read. The time shown is the block's
  // end minus now.
  chat_screen::ShowWarning(
      widget_util::FormatText(chat_screen::Text(eVornaString::STRING_CHAT_NO_CHAT_MESSAGE),
                              {strNickName, VornaGlobal::ConvertVornaTime(pChatInfo->CHAT_BLOCK_TICKS() - lNow, 2)}));
}

void UI_Chat_Main::OnClickBlackList() {
  UI_BlackList_Main* pBlack = m_BlackListHandler.Get();
  // Activating the panel fills it through its OnEnable, so no Refresh is called here.
  if (pBlack && !pBlack->GetGameObject()->ActiveSelf()) pBlack->GetGameObject()->SetActive(true);
}

void UI_Chat_Main::RefreshBlackList() {
  UI_BlackList_Main* pBlack = m_BlackListHandler.Get();
  // A hidden panel is skipped, as it is rebuilt when enabled.
  if (pBlack && pBlack->GetGameObject()->ActiveInHierarchy()) pBlack->Refresh();
}

void UI_Chat_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_Chat_Main::ShowDetailInfo(const stChatMessageData& line) {
  UI_Chat_DetailInfo_Main* pDetail = m_DetailInfoHandler.Get();
  if (!pDetail) return;
  pDetail->GetGameObject()->SetActive(true);
  // This panel has no OnEnable to fill it: setting the line is what redraws it, also when it is
  // already open for another sender.
  pDetail->CHAT_MESSAGE_DATA(line);
}
