/*
 * Builds and drives the popup that shows one guild member's account: a left panel, tabbed pages of
 * values, and buttons for join requests or member management. Open sets the mode and user id, then
 * RequestUserData hides the panels and asks the server; OnReceivedUserData stores the parsed
 * record and redraws. The pages keep no copy of that record but read it through their parent
 * popup, so the parent must be set before a page refreshes. Decision buttons go through
 * _SendDecision, whose answer may close the popup.
 */
#include "screens/guild/UI_Guild_Account_Info_Main.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Manage_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Which values each page shows: the template's settings.
constexpr eInfoDataType kNormalInfoTypes[] = {
    eInfoDataType::INFO_MAX_STAGE,           eInfoDataType::INFO_MAX_WRAITH_TOWER, eInfoDataType::INFO_TOTAL_GOLD,
    eInfoDataType::INFO_TOTAL_REBIRTH_COUNT, eInfoDataType::INFO_TOTAL_PLAY_TIME,  eInfoDataType::INFO_JOIN_TIME,
};
// Position decides the cell: TEAM_ATTACK_PER becomes Cell_0 and TEAM_CRITICAL_DAMAGE_PER becomes
// Cell_4. Adding an entry here adds a cell, with no count to update elsewhere.
constexpr eStatType kCharacterStatTypes[] = {
    eStatType::TEAM_ATTACK_PER,          eStatType::TEAM_HP_PER,
    eStatType::TEAM_ATTACK_SPEED_PER,    eStatType::TEAM_CRITICAL_RATE_PER,
    eStatType::TEAM_CRITICAL_DAMAGE_PER,
};
constexpr eStatType kContentsStatTypes[] = {
    eStatType::CONTENT_BATTLE_GOLD_PER,    eStatType::CONTENT_GAME_SPEED_ADD,
    eStatType::CONTENT_TEAM_TOMB_TIME_PER, eStatType::CONTENT_TEAM_TOMB_WEAPON_PER,
    eStatType::CONTENT_TEAM_TOMB_BONE_PER, eStatType::CONTENT_TEAM_LEVEL_COST_DECREASE_PER,
};
// Both name tables are indexed by tab number, so their order must agree with the tab constants and
// with the order of m_arrTabPage.
constexpr const char* kTabNames[UI_Guild_Account_Info_Main::kTabCount] = {"Info", "Combat", "Contents"};
constexpr const char* kPageNames[UI_Guild_Account_Info_Main::kTabCount] = {"Page_Normal", "Page_Character",
                                                                           "Page_Contents"};

int64_t AccountNowTicks() {
  return VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0;
}

// A name label and a value label under one cell object.
template <class T>
T* AddStatCell(engine::GameObject& parent, const std::string& strName) {
  engine::GameObject* pCell = AddChild(parent, strName.c_str());
  pCell->AddComponent<ui::Image>();
  auto* pStat = pCell->AddComponent<T>();
  pStat->m_NameLabel = AddLabel(*pCell, "Label_Name", "");
  pStat->m_ValueLabel = AddLabel(*pCell, "Label_Value", "");
  return pStat;
}

// Makes one cell per array entry, with N deduced from the array, and returns the handles in the
// same order. The type stored on each cell is what later tells a refresh which account value
// belongs in it.
template <class T, class E, size_t N>
std::vector<engine::Handle<T>> AddStatCells(engine::GameObject& page, const E (&arrType)[N]) {
  std::vector<engine::Handle<T>> list;
  for (size_t n = 0; n < N; ++n) {
    T* pCell = AddStatCell<T>(page, "Cell_" + std::to_string(n));
    // The choice has to be made at compile time: the two cell classes have differently named type
    // setters, and a plain if would have to compile both calls for each class.
    if constexpr (std::is_same_v<E, eStatType>) {
      pCell->STAT_TYPE(arrType[n]);
    } else {
      pCell->INFO_DATA_TYPE(arrType[n]);
    }
    list.emplace_back(pCell);
  }
  return list;
}

// Each cell is matched to its value by its own stat type, not by position, so the character and
// contents pages can share this with different sets of cells.
void RefreshStatCells(const std::vector<engine::Handle<UI_Guild_Account_CharacterStat>>& listCell,
                      const AccountData& account) {
  for (const auto& hCell : listCell) {
    UI_Guild_Account_CharacterStat* pCell = hCell.Get();
    if (!pCell) continue;
    pCell->VALUE(account.DIC_STAT_VALUE().Get(pCell->STAT_TYPE()));
    pCell->Refresh();
  }
}

void SetButtonInteractable(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

}  // namespace

// ---- Cells ----

void UI_Guild_Account_InfoDataStat::Refresh() {
  SetText(m_NameLabel, Localised(std::string(GetInfoDataTypeName(m_eInfoDataType))));
  std::string strValue;
  // One double carries every kind of value, so the type decides how it is read. A stage of 120.0
  // becomes "120", a join time is cast back to ticks and shown as a date, and a kind without its
  // own case, such as total gold, goes through ConvertVornaNumber.
  switch (m_eInfoDataType) {
    case eInfoDataType::INFO_MAX_STAGE:
    case eInfoDataType::INFO_TOTAL_REBIRTH_COUNT:
      strValue = std::to_string(static_cast<int64_t>(m_dValue));
      break;
    case eInfoDataType::INFO_JOIN_TIME:
      strValue = UI_Guild_Account_Info_Main::FormatDateTime(static_cast<int64_t>(m_dValue));
      break;
    case eInfoDataType::INFO_TOTAL_PLAY_TIME:
      strValue = VornaGlobal::ConvertVornaTime(static_cast<int64_t>(m_dValue), 4);
      break;
    default:
      strValue = VornaGlobal::ConvertVornaNumber(m_dValue, 0);
      break;
  }
  SetText(m_ValueLabel, strValue);
}

void UI_Guild_Account_CharacterStat::Refresh() {
  const std::string strName(GetStatTypeName(m_eStatType));
  SetText(m_NameLabel, Localised(strName));
  std::string strValue = VornaGlobal::ConvertVornaNumber(m_dValue, VornaGlobal::GetDecimalPoint(m_eStatType));
  // The test uses the stat type's name from before localisation, so the percent sign does not
  // depend on the language. If the name contains PER, "12" becomes "12%"; otherwise the number
  // stands alone.
  if (strName.find("PER") != std::string::npos) strValue += "%";
  SetText(m_ValueLabel, strValue);
}

// ---- Pages ----

UI_Guild_Account_Info_Main* UI_Guild_Account_Page::PARENT_HANDLER() const { return m_Parent.Get(); }

void UI_Guild_Account_Page::PARENT_HANDLER(UI_Guild_Account_Info_Main* pParent) { m_Parent = pParent; }

// Null when the popup is gone or holds no record yet. The pages' Refresh methods then return at
// once and leave their labels as they were.
const GuildMemberInstanceData* UI_Guild_Account_Page::ShownMember() const {
  const UI_Guild_Account_Info_Main* pParent = m_Parent.Get();
  return pParent ? pParent->MEMBER_INSTANCE_DATA() : nullptr;
}

void UI_Guild_Account_NormalPage::Refresh() {
  const GuildMemberInstanceData* pMember = ShownMember();
  if (!pMember) return;
  const auto& listInfo = pMember->ACCOUNT_DATA().DIC_INFO_DATA_VALUE();
  for (const auto& hCell : m_listInfoDataStat) {
    UI_Guild_Account_InfoDataStat* pCell = hCell.Get();
    if (!pCell) continue;
    // Starting from 0 for each cell makes a type the account does not list show as zero, not as a
    // value left from another member. The scan does not stop at a match, so if a type appeared
    // twice, with 5 and then 8, the cell would show 8.
    double dValue = 0;
    for (const auto& [eType, dInfo] : listInfo) {
      if (eType == pCell->INFO_DATA_TYPE()) dValue = dInfo;
    }
    pCell->VALUE(dValue);
    pCell->Refresh();
  }
  SetText(m_ConnectLabel, Localised(std::string(ToString(eVornaString::STRING_USER_LATELY_CONNECT))));
  const int64_t lLastRequest = pMember->LAST_REQUEST_TICKS();
  std::string strConnect;
  // The online test comes first and its upper end is exclusive. If the window were 500 ticks and
  // the last request came at 1000, tick 1499 would still show as connecting and tick 1500 would
  // show the date. A last request of 0 that falls outside the window leaves the text blank instead
  // of formatting tick 0 as a date.
  if (AccountNowTicks() < lLastRequest + GuildMemberInstanceData::kOnlineTicks) {
    strConnect = Localised(std::string(ToString(eVornaString::STRING_CONNECTING)));
  } else if (lLastRequest != 0) {
    strConnect = UI_Guild_Account_Info_Main::FormatDateTime(lLastRequest);
  }
  SetText(m_ConnectValueLabel, strConnect);
}

void UI_Guild_Account_CharacterPage::Refresh() {
  const GuildMemberInstanceData* pMember = ShownMember();
  if (!pMember) return;
  SetText(m_TotalCombatLabel, VornaGlobal::ConvertVornaNumber(pMember->ACCOUNT_DATA().TOTAL_COMBAT(), 0));
  RefreshStatCells(m_listCharacterStat, pMember->ACCOUNT_DATA());
}

void UI_Guild_Account_ContentsPage::Refresh() {
  const GuildMemberInstanceData* pMember = ShownMember();
  if (!pMember) return;
  RefreshStatCells(m_listCharacterStat, pMember->ACCOUNT_DATA());
}

// ---- Popup ----

void UI_Guild_Account_Info_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  // The component is added before the rest of the tree because the steps below store their handles
  // in it and bind their clicks to it.
  auto* pInfo = root.AddComponent<UI_Guild_Account_Info_Main>();
  pInfo->m_TitleLabel = AddLabel(root, "Label_Title", "");

  engine::GameObject* pLeft = AddChild(root, "LeftAccountInfo");
  pLeft->AddComponent<ui::Image>();
  pInfo->m_leftAccountInfoObject = pLeft;
  pInfo->m_PortraitImage = template_build::AddImage(*pLeft, "Image_Portrait")->GetComponent<ui::Image>();
  pInfo->m_NickNameLabel = AddLabel(*pLeft, "Label_NickName", "");
  pInfo->m_GuildNameLabel = AddLabel(*pLeft, "Label_GuildName", "");
  pInfo->m_LevelLabel = AddLabel(*pLeft, "Label_Level", "");

  for (int32_t n = 0; n < kTabCount; ++n) {
    const std::string strTab = "Btn_Tab_" + std::to_string(n);
    engine::GameObject* pTab = AddChild(root, strTab.c_str());
    pTab->AddComponent<ui::Image>();
    // The click captures a handle rather than the raw pointer, so a press after the popup is
    // destroyed does nothing. The index is captured by value, giving each button its own tab
    // number instead of the loop's last one.
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hInfo = engine::Handle<UI_Guild_Account_Info_Main>(pInfo), n] {
          if (UI_Guild_Account_Info_Main* p = hInfo.Get()) p->OnClickTab(n);
        }));
    engine::GameObject* pOn = template_build::AddImage(*pTab, "On");
    AddLabel(*pOn, "Label", kTabNames[n]);
    engine::GameObject* pOff = template_build::AddImage(*pTab, "Off");
    AddLabel(*pOff, "Label", kTabNames[n]);
    // Each tab has two complete looks, one for selected and one for not. _RefreshTab switches
    // between them by index, so both must be stored at the tab's own position.
    pInfo->m_arrTabOn[static_cast<size_t>(n)] = pOn;
    pInfo->m_arrTabOff[static_cast<size_t>(n)] = pOff;
  }

  engine::GameObject* pNormal = AddChild(root, kPageNames[kNormalTab]);
  auto* pNormalPage = pNormal->AddComponent<UI_Guild_Account_NormalPage>();
  pNormalPage->m_listInfoDataStat = AddStatCells<UI_Guild_Account_InfoDataStat>(*pNormal, kNormalInfoTypes);
  engine::GameObject* pConnect = AddChild(*pNormal, "Connect");
  pConnect->AddComponent<ui::Image>();
  pNormalPage->m_ConnectLabel = AddLabel(*pConnect, "Label_Name", "");
  pNormalPage->m_ConnectValueLabel = AddLabel(*pConnect, "Label_Value", "");

  engine::GameObject* pCharacter = AddChild(root, kPageNames[kCharacterTab]);
  auto* pCharacterPage = pCharacter->AddComponent<UI_Guild_Account_CharacterPage>();
  engine::GameObject* pTotal = AddChild(*pCharacter, "TotalCombat");
  pTotal->AddComponent<ui::Image>();
  AddLabel(*pTotal, "Label_Name", "Combat Power");
  pCharacterPage->m_TotalCombatLabel = AddLabel(*pTotal, "Label_Value", "");
  pCharacterPage->m_listCharacterStat = AddStatCells<UI_Guild_Account_CharacterStat>(*pCharacter, kCharacterStatTypes);

  engine::GameObject* pContents = AddChild(root, kPageNames[kContentsTab]);
  auto* pContentsPage = pContents->AddComponent<UI_Guild_Account_ContentsPage>();
  pContentsPage->m_listCharacterStat = AddStatCells<UI_Guild_Account_CharacterStat>(*pContents, kContentsStatTypes);

  // The order here is the tab order: _RefreshPage shows entry n when tab n is current, so swapping
  // two entries would open the wrong page.
  pInfo->m_arrTabPage = {engine::Handle<UI_Guild_Account_Page>(pNormalPage),
                         engine::Handle<UI_Guild_Account_Page>(pCharacterPage),
                         engine::Handle<UI_Guild_Account_Page>(pContentsPage)};

  // The request and member buttons sit under separate parents, so _RefreshMode can show or hide a
  // whole group through its parent object.
  engine::GameObject* pRequest = AddChild(root, "RequestMode");
  pInfo->m_arrRequestModeObject.emplace_back(pRequest);
  pInfo->m_RequestPermitButton =
      template_build::AddButton(*pRequest, "Btn_Permit", "Label", "Accept")->GetComponent<ui::Button>();
  pInfo->m_RequestRejectButton =
      template_build::AddButton(*pRequest, "Btn_Reject", "Label", "Decline")->GetComponent<ui::Button>();
  // The path is resolved from the root, so it must match the names given to the parent and the
  // button above. Renaming either one means changing it here too.
  template_build::BindButton(root, "RequestMode/Btn_Permit", pInfo, &UI_Guild_Account_Info_Main::OnClickRequestPermit);
  template_build::BindButton(root, "RequestMode/Btn_Reject", pInfo, &UI_Guild_Account_Info_Main::OnClickRequestReject);

  engine::GameObject* pMember = AddChild(root, "MemberMode");
  pInfo->m_arrMemberModeObject.emplace_back(pMember);
  pInfo->m_RankChangeButton =
      template_build::AddButton(*pMember, "Btn_RankChange", "Label", "Rank")->GetComponent<ui::Button>();
  pInfo->m_MemberLeaveButton =
      template_build::AddButton(*pMember, "Btn_Leave", "Label", "Remove")->GetComponent<ui::Button>();
  template_build::BindButton(root, "MemberMode/Btn_RankChange", pInfo,
                             &UI_Guild_Account_Info_Main::OnClickGuildMemberRankChange);
  template_build::BindButton(root, "MemberMode/Btn_Leave", pInfo, &UI_Guild_Account_Info_Main::OnClickGuildMemberLeave);

  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pInfo, &UI_Guild_Account_Info_Main::OnClickExit);
}

void UI_Guild_Account_Info_Main::RegisterTemplate() {
  // The template is registered under the same eUIType name that Open asks MakeUI for; the two must
  // stay the same.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Account_Info_Popup)),
                                          &UI_Guild_Account_Info_Main::BuildTemplate);
}

void UI_Guild_Account_Info_Main::Open(int64_t lUserID) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Account_Info_Popup,
      [lUserID](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pInfo = pObject ? pObject->GetComponent<UI_Guild_Account_Info_Main>() : nullptr;
        if (!pInfo) return;
        // Mode and user id have to be set before the request: the id is sent with it, and the mode
        // is read when the answer arrives. NONE keeps both button groups hidden, so a popup opened
        // this way just displays the account.
        pInfo->MODE(eGuildAccountInfoMode::NONE);
        pInfo->USER_UNIQUE_ID(lUserID);
        pInfo->RequestUserData();
      },
      false);
}

std::string UI_Guild_Account_Info_Main::FormatDateTime(int64_t lTicks) {
  const DateTime when(lTicks);
  char szText[32];
  // The remainders bound each field's width, so the text is at most 16 characters and fits the
  // buffer with its terminator. Zero padding keeps the columns fixed: 5 March 2031 at 7:09 becomes
  // "2031-03-05 07:09".
  std::snprintf(szText, sizeof(szText), "%04d-%02d-%02d %02d:%02d", when.Year() % 10000, when.Month() % 100,
                when.Day() % 100, when.Hour() % 100, when.Minute() % 100);
  return szText;
}

std::string UI_Guild_Account_Info_Main::PortraitIcon(const std::string& strItemKey) {
  // An empty key, an absent template manager and an unknown item all lead to an empty icon name,
  // which the caller hands on to SetIcon as it is.
  const BaseItemTemplate* pItem = ItemTemplateManager::HasInstance() && !strItemKey.empty()
                                      ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey)
                                      : nullptr;
  return pItem ? pItem->ICON_NAME() : std::string();
}

void UI_Guild_Account_Info_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Account_Info_Main::OnEnable() {
  // Gives each page the link that ShownMember follows back to the popup's record. _RefreshPage
  // sets it again for the page it is about to draw, so drawing does not depend on this having run
  // first.
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Guild_Account_Page* pPage = hPage.Get()) pPage->PARENT_HANDLER(this);
  }
}

void UI_Guild_Account_Info_Main::RequestUserData() {
  // Everything tied to a member is hidden before asking, so values or buttons from an earlier
  // member are not on screen while the answer is pending. Only the tab markers are redrawn, which
  // keeps the chosen tab.
  for (const auto& hPage : m_arrTabPage) widget_util::ShowPart(hPage, false);
  SetActive(m_leftAccountInfoObject, false);
  for (const auto& hObject : m_arrRequestModeObject) SetActive(hObject, false);
  for (const auto& hObject : m_arrMemberModeObject) SetActive(hObject, false);
  _RefreshTab();
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  if (!ClientNetworkManager::HasInstance()) return;
  // The answer can arrive after the popup has been destroyed. The loading indicator belongs to the
  // UI manager, not to the popup, so the callback takes it down itself in that case; otherwise
  // OnReceivedUserData does.
  ClientNetworkManager::Instance()->SendGuildMemberDetailInfo(
      m_lUserUniqueID, [hInfo = engine::Handle<UI_Guild_Account_Info_Main>(this)](ePacketMessageType, ePacketResult,
                                                                                  const json::NodePtr& body) {
        if (UI_Guild_Account_Info_Main* pInfo = hInfo.Get()) {
          pInfo->OnReceivedUserData(body);
        } else if (UIManager::HasInstance()) {
          UIManager::Instance()->HideMiniLoading();
        }
      });
}

void UI_Guild_Account_Info_Main::OnReceivedUserData(const json::NodePtr& body) {
  // This comes before the early returns below, so an answer without a usable member still ends the
  // loading display. In that case the page, panel and buttons stay as RequestUserData left them.
  if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
  m_strGuildName = VornaGlobal::GetString(body, "GUILD_NAME");
  const json::NodePtr member = VornaGlobal::GetObject(body, "GUILD_MEMBER");
  if (!member) return;
  std::shared_ptr<GuildMemberInstanceData> pMember = GuildMemberInstanceData::CreateInstanceData(member);
  if (!pMember) return;
  // The record must be stored before the redraws below: the pages read it through the popup, and
  // _RefreshMode compares its rank with the player's. The account reference taken next points into
  // this stored object.
  m_memberInstanceData = std::move(pMember);

  const AccountData& account = m_memberInstanceData->ACCOUNT_DATA();
  const std::string strNickName = VornaGlobal::MarkupSafeName(account.NICKNAME());
  SetText(m_NickNameLabel, strNickName);
  SetText(m_TitleLabel, strNickName);
  widget_util::SetIcon(m_PortraitImage.Get(), PortraitIcon(account.PORTRAIT()));
  SetText(m_GuildNameLabel, VornaGlobal::MarkupSafeName(m_strGuildName));
  SetText(m_LevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  _RefreshPage();
  _RefreshMode();
  // The left panel is turned on last, once its labels, the page and the buttons hold the new
  // member's data.
  SetActive(m_leftAccountInfoObject, true);
}

void UI_Guild_Account_Info_Main::OnClickTab(int32_t nIndex) {
  // An index out of range is ignored, which keeps m_nCurrentTab valid as the position of a tab and
  // its page.
  if (nIndex < 0 || nIndex >= kTabCount) return;
  m_nCurrentTab = nIndex;
  _RefreshTab();
  _RefreshPage();
}

void UI_Guild_Account_Info_Main::_RefreshTab() {
  for (int32_t n = 0; n < kTabCount; ++n) {
    SetActive(m_arrTabOn[static_cast<size_t>(n)], n == m_nCurrentTab);
    SetActive(m_arrTabOff[static_cast<size_t>(n)], n != m_nCurrentTab);
  }
}

void UI_Guild_Account_Info_Main::_RefreshPage() {
  for (int32_t n = 0; n < kTabCount; ++n) {
    UI_Guild_Account_Page* pPage = m_arrTabPage[static_cast<size_t>(n)].Get();
    if (!pPage) continue;
    // Pages other than the current one are turned off and not refreshed, so they may hold old
    // values. That does not show, because choosing a tab always comes through here and redraws its
    // page before it is seen.
    pPage->GetGameObject()->SetActive(n == m_nCurrentTab);
    if (n == m_nCurrentTab) {
      pPage->PARENT_HANDLER(this);
      pPage->Refresh();
    }
  }
}

// Tells whether the player may act on the shown member. It needs both records, a master or sub
// master rank for the player, and a shown rank strictly below the player's own. Equal ranks fail,
// so one sub master cannot act on another, nor can a player act on their own record.
bool UI_Guild_Account_Info_Main::_IsOfficer() const {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const auto* pOwn = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  if (!pOwn || !m_memberInstanceData) return false;
  const eGuildMemberStatus eOwn = pOwn->MEMBER_STATUS();
  if (eOwn != eGuildMemberStatus::MASTER && eOwn != eGuildMemberStatus::SUB_MASTER) return false;
  // This relies on the numeric order of eGuildMemberStatus, where a higher value means a higher
  // rank. Reordering the enum would change who can use the buttons.
  return static_cast<int32_t>(m_memberInstanceData->MEMBER_STATUS()) < static_cast<int32_t>(eOwn);
}

void UI_Guild_Account_Info_Main::_RefreshMode() {
  const bool bRequest = m_mode == eGuildAccountInfoMode::REQUEST;
  const bool bMember = m_mode == eGuildAccountInfoMode::MEMBER;
  // The mode decides which group is visible and the rank decides whether its buttons respond. A
  // player without the rank therefore still sees the group, but with its buttons disabled.
  for (const auto& hObject : m_arrRequestModeObject) SetActive(hObject, bRequest);
  for (const auto& hObject : m_arrMemberModeObject) SetActive(hObject, bMember);
  const bool bOfficer = _IsOfficer();
  if (bRequest) {
    SetButtonInteractable(m_RequestPermitButton, bOfficer);
    SetButtonInteractable(m_RequestRejectButton, bOfficer);
  }
  if (bMember) {
    SetButtonInteractable(m_RankChangeButton, bOfficer);
    SetButtonInteractable(m_MemberLeaveButton, bOfficer);
  }
}

// Shared path of the permit, reject and removal buttons. bCloseOnFailure decides what a refused
// request does: false keeps the popup open, true closes it as a success would.
void UI_Guild_Account_Info_Main::_SendDecision(ePacketMessageType eType, bool bCloseOnFailure) {
  if (!m_memberInstanceData || !ClientNetworkManager::HasInstance()) return;
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  // The target is the id in the record that the answer brought, not the user id the popup was
  // opened with, so nothing can be sent before a member has been loaded.
  const int64_t lTarget = m_memberInstanceData->UNIQUE_ID();
  auto fnAnswer = [hInfo = engine::Handle<UI_Guild_Account_Info_Main>(this), bCloseOnFailure](
                      ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
    // The indicator is hidden before the popup is checked, so it goes away even if the popup was
    // closed while waiting.
    if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
    UI_Guild_Account_Info_Main* pInfo = hInfo.Get();
    if (pInfo && (eResult == ePacketResult::SUCCESS || bCloseOnFailure))
      widget_util::CloseStackedPopup(pInfo->SelfObject());
  };
  ClientNetworkManager* pNetwork = ClientNetworkManager::Instance();
  // The callback is moved into exactly one of these calls. Removal has no case of its own and uses
  // the default, so a new packet type passed in without a case would be sent as a forced leave.
  switch (eType) {
    case ePacketMessageType::GUILD_JOIN_PERMIT:
      pNetwork->SendGuildJoinPermit(lTarget, std::move(fnAnswer));
      break;
    case ePacketMessageType::GUILD_JOIN_REJECT:
      pNetwork->SendGuildJoinReject(lTarget, std::move(fnAnswer));
      break;
    default:
      pNetwork->SendGuildMemberForceLeave(lTarget, std::move(fnAnswer));
      break;
  }
}

// A failed permit leaves the popup open, so the request can still be answered from it; a reject
// closes the popup whatever the result.
void UI_Guild_Account_Info_Main::OnClickRequestPermit() { _SendDecision(ePacketMessageType::GUILD_JOIN_PERMIT, false); }

void UI_Guild_Account_Info_Main::OnClickRequestReject() { _SendDecision(ePacketMessageType::GUILD_JOIN_REJECT, true); }

void UI_Guild_Account_Info_Main::OnClickGuildMemberLeave() {
  _SendDecision(ePacketMessageType::GUILD_MEMBER_FORCE_LEAVE, true);
}

void UI_Guild_Account_Info_Main::OnClickGuildMemberRankChange() {
  if (!m_memberInstanceData || !UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Rank_Change_Popup,
      [pMember = m_memberInstanceData](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pPopup = pObject ? pObject->GetComponent<UI_Guild_Rank_Change_Main>() : nullptr;
        if (!pPopup) return;
        pPopup->MEMBER_DATA(pMember);
        pPopup->Refresh();
      },
      false);
}

// Closes through the popup stack, the counterpart of Awake adding this object to it.
void UI_Guild_Account_Info_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }
