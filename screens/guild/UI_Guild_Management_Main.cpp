/*
 * Draws the guild home screen: a left panel with the guild's figures, three tabbed pages for
 * members, notice with history, and join requests, and the buttons that open the other guild
 * screens. Data flows one way, from the client guild model through HomeGuild and HomeModel into
 * pooled rows, while clicks open popups or send requests. Any community packet answer received
 * while the screen is enabled runs Refresh, which redraws the left panel and the page of the
 * current tab, so the pages hold little state of their own. The request page is the exception: it
 * may first have to fetch applicants' records and remembers what it asked for, so that redraws do
 * not repeat the request.
 */
#include "screens/guild/UI_Guild_Management_Main.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "guild/ui/UI_RedPoint_Guild.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "screens/guild/UI_Guild_Info_Main.h"
#include "screens/guild/UI_Guild_Manage_Main.h"
#include "screens/guild/UI_Guild_Raid_Popups.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// The player's guild, only while the player's own record says it is a member.
const GuildInstanceData* HomeGuild() {
  // Returns null both for a player without a guild and while the own record is absent, so each
  // caller checks it before drawing. The member record is tested first because a guild object
  // alone does not prove that the player still belongs to it.
  const GuildMemberInstanceData* pMember = guild_screen::OwnMember();
  return pMember && pMember->HasGuild() ? guild_screen::OwnGuild() : nullptr;
}

// The model is reached through the player's own user data and is null until both exist. The
// request page needs it besides HomeGuild, because applicants are not in the guild's member
// dictionary and are looked up by user id in the manager.
const GuildInstanceManager* HomeModel() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<GuildInstanceManager>() : nullptr;
}

// These names are used as localisation keys by HistoryText, so their spelling has to match the
// text table and must not be changed as if they were mere debug output. There is no default label,
// which lets a compiler warn when a new enum value is not handled; a value outside the list leaves
// the switch and reads as "NONE".
const char* HistoryTypeName(eGuildHistoryType eType) {
  switch (eType) {
    case eGuildHistoryType::NONE:
      return "NONE";
    case eGuildHistoryType::JOIN_REQUEST:
      return "JOIN_REQUEST";
    case eGuildHistoryType::JOIN_PERMIT:
      return "JOIN_PERMIT";
    case eGuildHistoryType::JOIN_REJECT:
      return "JOIN_REJECT";
    case eGuildHistoryType::JOIN_COMPLETE:
      return "JOIN_COMPLETE";
    case eGuildHistoryType::MEMBER_FORCE_LEAVE:
      return "MEMBER_FORCE_LEAVE";
    case eGuildHistoryType::MEMBER_LEAVE:
      return "MEMBER_LEAVE";
    case eGuildHistoryType::MEMBER_RANK_CHANGE:
      return "MEMBER_RANK_CHANGE";
    case eGuildHistoryType::EMBLEM_CHANGE:
      return "EMBLEM_CHANGE";
    case eGuildHistoryType::JOIN_CONDITION_CHANGE:
      return "JOIN_CONDITION_CHANGE";
    case eGuildHistoryType::NOTICE_CHANGE:
      return "NOTICE_CHANGE";
    case eGuildHistoryType::RANK_CHANGE:
      return "RANK_CHANGE";
    case eGuildHistoryType::GUILD_LEVEL_UP:
      return "GUILD_LEVEL_UP";
    case eGuildHistoryType::GUILD_NAME_CHANGE:
      return "GUILD_NAME_CHANGE";
    case eGuildHistoryType::CHEST_SELECT:
      return "CHEST_SELECT";
    case eGuildHistoryType::CHEST_TOUCH:
      return "CHEST_TOUCH";
    case eGuildHistoryType::GUILD_ARTIFACT_BUY:
      return "GUILD_ARTIFACT_BUY";
    case eGuildHistoryType::GUILD_ARTIFACT_UPGRADE:
      return "GUILD_ARTIFACT_UPGRADE";
    case eGuildHistoryType::GUILD_RAID_START:
      return "GUILD_RAID_START";
    case eGuildHistoryType::GUILD_RAID_FAIL:
      return "GUILD_RAID_FAIL";
    case eGuildHistoryType::GUILD_RAID_COMPLETE:
      return "GUILD_RAID_COMPLETE";
    case eGuildHistoryType::GUILD_LEADER_CHANGE:
      return "GUILD_LEADER_CHANGE";
  }
  return "NONE";
}

// Whole values print without decimals and others with the six digits of std::to_string: 5.0 gives
// "5", 2.5 gives "2.500000". The round trip through int64_t is the test, since only a whole value
// compares equal after the cast.
std::string FormatNumber(double dValue) {
  const auto lValue = static_cast<int64_t>(dValue);
  return static_cast<double>(lValue) == dValue ? std::to_string(lValue) : std::to_string(dValue);
}

// Shared by the member and request rows; the mode tells the popup which of the two opened it. The
// row passes an id and not its record, so nothing in the callback depends on the row still being
// there when the popup has loaded.
void OpenAccountInfo(int64_t lUserID, eGuildAccountInfoMode eMode) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Account_Info_Popup,
      [lUserID, eMode](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pAccount = pObject ? pObject->GetComponent<UI_Guild_Account_Info_Main>() : nullptr;
        if (!pAccount) return;
        // Mode and user are set before RequestUserData, which takes no arguments and so has only
        // the popup's own fields to go by.
        pAccount->MODE(eMode);
        pAccount->USER_UNIQUE_ID(lUserID);
        pAccount->RequestUserData();
      },
      false);
}

// Note the parameter order: the screen comes first here and the priority second, the reverse of
// MakeUI. The callback may be left out when the opened screen needs nothing from this one.
void OpenHomeScreen(eUIType eType, eUIType ePriority, UI_LoadCompleteFunc callback = {}) {
  if (UIManager::HasInstance()) UIManager::Instance()->MakeUI(ePriority, eType, std::move(callback), false);
}

// Portrait, level and nickname of a member or applicant row.
void ShowAccount(const AccountData& account, const engine::Handle<ui::Image>& hPortrait,
                 const engine::Handle<ui::Label>& hLevel, const engine::Handle<ui::Label>& hName) {
  const std::string strIcon = UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT());
  widget_util::SetIcon(hPortrait.Get(), strIcon);
  // The icon has to be set first, since this line hides the portrait object when no sprite came
  // out of it. It also shows the object again, which matters for a pooled row whose former account
  // had no portrait.
  if (ui::Image* pPortrait = hPortrait.Get()) pPortrait->GetGameObject()->SetActive(pPortrait->GetSprite() != nullptr);
  SetText(hLevel, std::to_string(account.ACCOUNT_LEVEL()));
  SetText(hName, VornaGlobal::MarkupSafeName(account.NICKNAME()));
}

// The live component of that class in the scene, when there is one.
template <class T>
T* FindInScene() {
  // Takes the first match in the world's order and ignores the rest, so it suits classes with one
  // instance at a time. The walk cannot be stopped early; once something is found the remaining
  // calls return at once. It visits every object, so keep it for single events such as an answer
  // or a click.
  T* pFound = nullptr;
  engine::World().ForEachObject([&pFound](engine::GameObject& object) {
    if (pFound || !engine::IsAlive(&object)) return;
    pFound = object.GetComponent<T>();
  });
  return pFound;
}

// Marks start hidden, so a row or tab shows neither half of an on/off pair until its first refresh
// picks one.
engine::GameObject* AddMark(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pMark = template_build::AddImage(parent, szName);
  pMark->SetActive(false);
  return pMark;
}

// The returned grid, not the scroll object, is what a page must keep as m_gridLayoutTransform:
// rows are parented to it, and it is the content that the scroll rect moves.
engine::GameObject* AddRowGrid(engine::GameObject& page, float fRowHeight) {
  engine::GameObject* pScroll = template_build::AddImage(page, "Scroll");
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({880, fRowHeight});
  pLayout->SetSpacing(10);
  pScrollRect->SetContent(pGrid->GetTransform());
  return pGrid;
}

}  // namespace

// ---- Texts ----

namespace guild_home {

// A next level's need below 1 stands for "no further level" and drops the second number: 300 and
// 1000 give "(300/1000 G Exp)", 300 and 0 give "(300 G Exp)".
std::string ExpText(int64_t lExp, int64_t lNextExp) {
  if (lNextExp < 1) return "(" + std::to_string(lExp) + " G Exp)";
  return "(" + std::to_string(lExp) + "/" + std::to_string(lNextExp) + " G Exp)";
}

// Follows the same convention as ExpText, so at the top level the bar is full. Both arguments are
// totals, not amounts since the last level: 1500 of 2000 fills 0.75 wherever the current level
// began. The check on lNextExp comes first because it also guards the division, and dividing as
// doubles avoids integer division, which would give 0.
float ExpFill(int64_t lExp, int64_t lNextExp) {
  if (lNextExp < 1) return 1.0f;
  if (lExp < 1) return 0.0f;
  return static_cast<float>(static_cast<double>(lExp) / static_cast<double>(lNextExp));
}

std::string RequestTimeLeft(int64_t lRequestTicks, int64_t lNow) {
  // Counts down from the moment of the request: one made at tick 1000 has kRequestLifeTicks left
  // at 1000, and at 1000 + kRequestLifeTicks exactly 0 is left, which already gives the empty
  // text. Both times must come from the same clock, which is why the row passes the server's time.
  const int64_t lLeft = lRequestTicks + kRequestLifeTicks - lNow;
  // A lapsed request waits only for the server to drop it; a negative time would read as a fault.
  return lLeft > 0 ? VornaGlobal::ConvertVornaTime(lLeft, 3) : std::string();
}

std::string HistoryText(const GuildHistoryInstanceData& history) {
  // The type picks the sentence, and the record's two strings and one number fill it in that fixed
  // order, whether or not the sentence uses them all. MarkupSafeName is applied last, to the
  // localised result, so that what ends up in the label has gone through it.
  return widget_util::FormatText(
      Localised(HistoryTypeName(history.HISTORY_TYPE())),
      {VornaGlobal::MarkupSafeName(Localised(history.TEMP_STRING_1())),
       VornaGlobal::MarkupSafeName(Localised(history.TEMP_STRING_2())), FormatNumber(history.TEMP_DOUBLE_1())});
}

}  // namespace guild_home

// ---- Rows ----

void UI_Guild_Management_Member_GridItem::BuildTemplate(engine::GameObject& root) {
  // The components are added in dependency order: the row component must exist before the button's
  // click can be bound to it. The whole row is the button, so a press anywhere on it opens the
  // member's details.
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Management_Member_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pRow, &UI_Guild_Management_Member_GridItem::OnClickDetailInfo));
  pRow->m_PortraitImage = template_build::AddImage(root, "Image_Portrait")->GetComponent<ui::Image>();
  pRow->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pRow->m_RankLabel = AddLabel(root, "Label_Rank", "");
  pRow->m_NameLabel = AddLabel(root, "Label_Name", "");
  pRow->m_PointLabel = AddLabel(root, "Label_Point", "");
  pRow->m_RaidCompleteObject = AddMark(root, "Raid_Complete");
  pRow->m_RaidInCompleteObject = AddMark(root, "Raid_InComplete");
  pRow->m_RequestOnObject = AddMark(root, "Request_On");
  pRow->m_RequestOffObject = AddMark(root, "Request_Off");
  // The index in the arrays is the attendance step that Refresh tests, so both loops have to run
  // over the same kAttendCount and in the same order.
  for (int n = 0; n < guild_home::kAttendCount; ++n) {
    const std::string strIndex = std::to_string(n);
    pRow->m_arrAttendCompleteObject[n] = AddMark(root, ("Attend_Complete_" + strIndex).c_str());
    pRow->m_arrAttendInCompleteObject[n] = AddMark(root, ("Attend_InComplete_" + strIndex).c_str());
  }
}

// Every mark is set both ways, on and off, because rows come from a pool and still carry the state
// of the member they showed before. Without a member the row is left as it was.
void UI_Guild_Management_Member_GridItem::Refresh() {
  if (!m_pMember) return;
  ShowAccount(m_pMember->ACCOUNT_DATA(), m_PortraitImage, m_LevelLabel, m_NameLabel);
  SetText(m_RankLabel, Localised(GuildMemberStatusKey(m_pMember->MEMBER_STATUS())));
  SetText(m_PointLabel, std::to_string(m_pMember->GetWeekGuildPoint()));
  // The comparison is strict: a last request exactly kOnlineTicks old already counts as offline.
  // The mark is worked out once per refresh, so it does not change by itself while the page stays
  // open.
  const bool bRecent =
      guild_screen::ServerNow() - m_pMember->LAST_REQUEST_TICKS() < GuildMemberInstanceData::kOnlineTicks;
  SetActive(m_RequestOnObject, bRecent);
  SetActive(m_RequestOffObject, !bRecent);
  // The join count is asked for by day, so raids joined on an earlier day should not light the
  // mark. Without a time manager the day passed is 0.
  const int64_t lToday = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->TODAY_DATE_TICKS() : 0;
  const bool bRaid = m_pMember->RAID_DATA().GetCurrentJoinCount(lToday) > 0;
  SetActive(m_RaidCompleteObject, bRaid);
  SetActive(m_RaidInCompleteObject, !bRaid);
  for (int n = 0; n < guild_home::kAttendCount; ++n) {
    // Steps through the enum by number: n = 0 tests ATTEND_1, n = 1 the value right after it. The
    // attendance values must therefore stay consecutive in eGuildFunctionType, for at least
    // kAttendCount entries.
    const bool bAttended = m_pMember->IsCompleteAttend(
        static_cast<eGuildFunctionType>(static_cast<int32_t>(eGuildFunctionType::ATTEND_1) + n));
    SetActive(m_arrAttendCompleteObject[n], bAttended);
    SetActive(m_arrAttendInCompleteObject[n], !bAttended);
  }
}

void UI_Guild_Management_Member_GridItem::OnClickDetailInfo() {
  if (m_pMember) OpenAccountInfo(m_pMember->UNIQUE_ID(), eGuildAccountInfoMode::MEMBER);
}

void UI_Guild_Management_Request_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // Like the member row, the component is created before the button that is bound to it. Its click
  // leads to the same popup, but in REQUEST mode.
  auto* pRow = root.AddComponent<UI_Guild_Management_Request_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pRow, &UI_Guild_Management_Request_GridItem::OnClickDetailInfo));
  pRow->m_PortraitImage = template_build::AddImage(root, "Image_Portrait")->GetComponent<ui::Image>();
  pRow->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pRow->m_NameLabel = AddLabel(root, "Label_Name", "");
  pRow->m_RemainTimeLabel = AddLabel(root, "Label_RemainTime", "");
}

// The record is looked up on each call and not stored, so the row picks up whatever the model
// holds now and keeps no pointer that a model update could leave dangling. An id of 0 means that
// no request has been assigned yet.
const GuildMemberInstanceData* UI_Guild_Management_Request_GridItem::MEMBER_INSTANCE_DATA() const {
  const GuildInstanceManager* pModel = HomeModel();
  return pModel && m_lUserID != 0 ? pModel->GetMemberData(m_lUserID) : nullptr;
}

void UI_Guild_Management_Request_GridItem::REQUEST_INSTANCE_DATA(const GuildRequestInstanceData& request) {
  // Only the applicant's id and the time of the request are copied; the request object itself may
  // go away after this call without harm to the row.
  m_lUserID = request.TARGET_USER_UNIQUE_ID();
  m_lJoinRequestTicks = request.JOIN_REQUEST_TICKS();
}

// Returns without touching the labels when the applicant's record is not in the model, so a pooled
// row would keep its former texts. That is why _BuildRows makes rows only for applicants whose
// record it has found.
void UI_Guild_Management_Request_GridItem::Refresh() {
  const GuildMemberInstanceData* pMember = MEMBER_INSTANCE_DATA();
  if (!pMember) return;
  ShowAccount(pMember->ACCOUNT_DATA(), m_PortraitImage, m_LevelLabel, m_NameLabel);
  SetText(m_RemainTimeLabel, guild_home::RequestTimeLeft(m_lJoinRequestTicks, guild_screen::ServerNow()));
}

// Needs only the id, unlike Refresh, since the popup requests the user's data itself.
void UI_Guild_Management_Request_GridItem::OnClickDetailInfo() {
  if (m_lUserID != 0) OpenAccountInfo(m_lUserID, eGuildAccountInfoMode::REQUEST);
}

void UI_Guild_Management_History_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Management_History_GridItem>();
  pRow->m_MessageLabel = AddLabel(root, "Label_Message", "");
  pRow->m_TimeLabel = AddLabel(root, "Label_Time", "");
}

// The finished text and the time are taken over at once, so the row does not depend on the history
// record afterwards. Null clears both, which keeps a reused row from showing an old message.
void UI_Guild_Management_History_GridItem::HISTORY_DATA(const GuildHistoryInstanceData* pHistory) {
  m_strMessage = pHistory ? guild_home::HistoryText(*pHistory) : std::string();
  m_lTimeTicks = pHistory ? pHistory->TIME_TICKS() : 0;
}

void UI_Guild_Management_History_GridItem::Refresh() {
  SetText(m_MessageLabel, m_strMessage);
  SetText(m_TimeLabel, guild_raid_screen::FormatDate(m_lTimeTicks));
}

// ---- Pages ----

void UI_Guild_Management_Page::ReleaseRows() {
  // Objects are gathered and the list is emptied before the first one goes back to the pool, so
  // code that runs during the release finds no half-released list. Handles whose row is already
  // gone are skipped. The list is emptied even when there is no pool manager.
  std::vector<engine::GameObject*> listObject;
  for (const auto& hItem : m_listGridItem) {
    if (CacheObject* pItem = hItem.Get()) listObject.push_back(pItem->GetGameObject());
  }
  m_listGridItem.clear();
  if (!GameObjectPoolManager::HasInstance()) return;
  for (engine::GameObject* pObject : listObject) GameObjectPoolManager::Instance()->ForceReleasePoolData(pObject);
}

// Defined in this source file, so only code here can use it with a new row type. It returns null
// when the template, the grid or the pool is missing, or when the object lacks T; the pages then
// stop building, as the next row would most likely fail the same way.
template <class T>
T* UI_Guild_Management_Page::TakeRow(const char* szTemplate) {
  engine::Prefab* pTemplate = UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(szTemplate) : nullptr;
  engine::GameObject* pParent = m_gridLayoutTransform.Get();
  if (!pTemplate || !pParent || !GameObjectPoolManager::HasInstance()) return nullptr;
  engine::GameObject* pRow = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
  T* pItem = pRow ? pRow->GetComponent<T>() : nullptr;
  if (!pItem) return nullptr;
  pRow->GetTransform()->SetParent(pParent->GetTransform(), false);
  // Rows appear in the order of the TakeRow calls only because each is moved to the end. A pooled
  // object might otherwise keep an earlier place among the grid's children and break the page's
  // sorting.
  pRow->GetTransform()->SetAsLastSibling();
  // Adding the row to the list is what lets ReleaseRows find it again; a row left out would stay
  // in the grid through every later refresh.
  m_listGridItem.emplace_back(pItem);
  return pItem;
}

// Rows are released before the guild is checked, so the list becomes empty once the player has no
// guild. The records are copied into a vector because SortMembers needs a sequence it can reorder;
// it is the member list screen's sort, so both screens show the same order.
void UI_Guild_Management_MemberPage::Refresh() {
  ReleaseRows();
  const GuildInstanceData* pGuild = HomeGuild();
  if (!pGuild) return;
  std::vector<std::shared_ptr<GuildMemberInstanceData>> listMember;
  for (const auto& [lUserID, pMember] : pGuild->DIC_GUILD_MEMBER()) {
    if (pMember) listMember.push_back(pMember);
  }
  UI_Guild_MemberList_Main::SortMembers(listMember);
  for (const auto& pMember : listMember) {
    auto* pRow = TakeRow<UI_Guild_Management_Member_GridItem>(UI_Guild_Management_Member_GridItem::kTemplateName);
    if (!pRow) return;
    pRow->MEMBER_INSTANCE_DATA(pMember);
    pRow->Refresh();
  }
}

// Here the guild is checked first, so without one the last notice and history stay as they are.
// The notice and the history come from the same guild object and are redrawn together.
void UI_Guild_Management_NoticePage::Refresh() {
  const GuildInstanceData* pGuild = HomeGuild();
  if (!pGuild) return;
  SetText(m_NoticeLabel, pGuild->NOTICE_DATA().NOTICE());
  ReleaseRows();
  std::vector<const GuildHistoryInstanceData*> listHistory;
  for (const auto& pHistory : pGuild->LIST_HISTORY()) {
    if (pHistory) listHistory.push_back(pHistory.get());
  }
  // Oldest first: times 300, 100, 200 are shown as 100, 200, 300. The sort is stable so that
  // entries with the same time keep the guild's own order and do not swap places between
  // refreshes. The raw pointers are borrowed from the guild's list and used only within this call.
  std::stable_sort(listHistory.begin(), listHistory.end(),
                   [](const auto* pLeft, const auto* pRight) { return pLeft->TIME_TICKS() < pRight->TIME_TICKS(); });
  for (const GuildHistoryInstanceData* pHistory : listHistory) {
    auto* pRow = TakeRow<UI_Guild_Management_History_GridItem>(UI_Guild_Management_History_GridItem::kTemplateName);
    if (!pRow) return;
    pRow->HISTORY_DATA(pHistory);
    pRow->Refresh();
  }
}

// True in two cases: some applicant has no member record yet, or the records are all there but
// were last refreshed more than kRequestRefreshTicks ago. An age of exactly that span still counts
// as fresh. It says only that data is wanted; Refresh decides whether a request may go out.
bool UI_Guild_Management_RequestPage::NeedsFetch() {
  const GuildInstanceData* pGuild = HomeGuild();
  const GuildInstanceManager* pModel = HomeModel();
  if (!pGuild || !pModel) return false;
  for (const auto& [lUserID, pRequest] : pGuild->DIC_GUILD_REQUEST()) {
    if (pRequest && !pModel->GetMemberData(pRequest->TARGET_USER_UNIQUE_ID())) return true;
  }
  return pModel->LAST_REFRESH_GUILD_MEMBER_REQUEST_TICKS() + guild_home::kRequestRefreshTicks <
         guild_screen::ServerNow();
}

// Ends in one of three ways: an answer is still awaited and the page stays empty, a request is
// sent and the rows follow from its callback, or the model has enough and the rows are built at
// once.
void UI_Guild_Management_RequestPage::Refresh() {
  const GuildInstanceData* pGuild = HomeGuild();
  if (!pGuild) return;
  ReleaseRows();
  if (m_bFetching) return;
  // The size check avoids asking when nobody has applied, as old age alone makes NeedsFetch true.
  // _AskedRecently is what ends the cycle of refresh, request and answer: the screen redraws on
  // community answers, and a record that an answer did not bring would otherwise be asked for on
  // each redraw.
  if (NeedsFetch() && pGuild->DIC_GUILD_REQUEST().Size() > 0 && !_AskedRecently() &&
      ClientNetworkManager::HasInstance()) {
    // Flag, time and ids are stored before sending, so a refresh that comes in at any later moment
    // already sees the request as running and cannot send a second one.
    m_bFetching = true;
    m_lFetchTicks = guild_screen::ServerNow();
    m_listAsked.clear();
    for (const auto& [lUserID, pRequest] : pGuild->DIC_GUILD_REQUEST()) {
      if (pRequest) m_listAsked.push_back(pRequest->TARGET_USER_UNIQUE_ID());
    }
    if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
    ClientNetworkManager::Instance()->SendGuildRequestMemberInfo(
        [hPage = engine::Handle<UI_Guild_Management_RequestPage>(this)](ePacketMessageType, ePacketResult,
                                                                        const json::NodePtr&) {
          // The loading sign is taken down before the page is looked at, so it goes away even if
          // the page was destroyed in the meantime. The handle, not a bare pointer, is what makes
          // that case detectable.
          if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
          UI_Guild_Management_RequestPage* pPage = hPage.Get();
          if (!pPage) return;
          // The result is not examined: a failed answer also ends the wait, and the rows are built
          // from whatever records the model holds. If the flag stayed set, the page would remain
          // empty for good.
          pPage->m_bFetching = false;
          pPage->_BuildRows();
        });
    return;
  }
  _BuildRows();
}

bool UI_Guild_Management_RequestPage::_AskedRecently() const {
  const GuildInstanceData* pGuild = HomeGuild();
  const GuildInstanceManager* pModel = HomeModel();
  // Once the window has passed, asking again is allowed whatever was asked before. Within it the
  // ids decide. Say A and B were asked for and only A's record came: A is skipped, B is in
  // m_listAsked, so the result is true and no request goes out. If C applies now, C is not in the
  // list, the result is false and the request is sent without waiting.
  if (!pGuild || !pModel || m_lFetchTicks + guild_home::kRequestRefreshTicks < guild_screen::ServerNow()) return false;
  for (const auto& [lUserID, pRequest] : pGuild->DIC_GUILD_REQUEST()) {
    if (!pRequest || pModel->GetMemberData(pRequest->TARGET_USER_UNIQUE_ID())) continue;
    if (std::find(m_listAsked.begin(), m_listAsked.end(), pRequest->TARGET_USER_UNIQUE_ID()) == m_listAsked.end())
      return false;
  }
  // Every missing record was asked for less than 60 s ago and the answer did not bring it.
  return true;
}

// Reached both from Refresh and directly from the answer, so it clears the rows itself and a
// repeated call cannot double them. Applicants without a record are left out until a later fetch
// brings it.
void UI_Guild_Management_RequestPage::_BuildRows() {
  ReleaseRows();
  const GuildInstanceData* pGuild = HomeGuild();
  const GuildInstanceManager* pModel = HomeModel();
  if (!pGuild || !pModel) return;
  for (const auto& [lUserID, pRequest] : pGuild->DIC_GUILD_REQUEST()) {
    if (!pRequest || !pModel->GetMemberData(pRequest->TARGET_USER_UNIQUE_ID())) continue;
    auto* pRow = TakeRow<UI_Guild_Management_Request_GridItem>(UI_Guild_Management_Request_GridItem::kTemplateName);
    if (!pRow) return;
    pRow->REQUEST_INSTANCE_DATA(*pRequest);
    pRow->Refresh();
  }
}

// ---- Left panel ----

void UI_Guild_Management_LeftInfo::Refresh() {
  const GuildInstanceData* pGuild = HomeGuild();
  if (!pGuild) return;
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, pGuild->FRAME_INDEX(), pGuild->SYMBOL_INDEX(),
                                pGuild->COLOR_INDEX());
  const GuildTemplateManager* pTemplates =
      GuildTemplateManager::HasInstance() ? GuildTemplateManager::Instance() : nullptr;
  // Two lookups with the same experience: the level it has reached and the one after it. Without a
  // template manager both are null, and the panel shows level 0 and a full bar.
  const GuildTemplateData* pLevel = pTemplates ? pTemplates->GetGuildTemplateData(pGuild->GUILD_EXP()) : nullptr;
  const GuildTemplateData* pNext = pTemplates ? pTemplates->NextGuildTemplateData(pGuild->GUILD_EXP()) : nullptr;
  SetText(m_LevelLabel, "Lv. " + std::to_string(pLevel ? pLevel->GUILD_LEVEL : 0));
  SetText(m_NameLabel, VornaGlobal::MarkupSafeName(pGuild->GUILD_NAME()));
  // A missing next level becomes 0, the value that ExpText and ExpFill take as "no further level",
  // so text and bar agree at the top level.
  const int64_t lNextExp = pNext ? pNext->EXP : 0;
  SetText(m_ExpLabel, guild_home::ExpText(pGuild->GUILD_EXP(), lNextExp));
  if (ui::Image* pBar = m_ExpBarImage.Get()) pBar->SetFillAmount(guild_home::ExpFill(pGuild->GUILD_EXP(), lNextExp));
  SetText(m_MasterLabel, VornaGlobal::MarkupSafeName(pGuild->GetMasterName()));
  SetText(m_MemberLabel, std::to_string(pGuild->GetMemberCount()) + "/" + std::to_string(pGuild->GetMaxMember()));
  SetText(m_PointLabel, std::to_string(pGuild->GUILD_POINT()));
}

// ---- Screen ----

void UI_Guild_Management_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pHome = root.AddComponent<UI_Guild_Management_Main>();
  AddLabel(root, "Label_Title", "Guild");

  engine::GameObject* pLeft = AddChild(root, "LeftInfo");
  auto* pInfo = pLeft->AddComponent<UI_Guild_Management_LeftInfo>();
  // The screen keeps only a handle to the panel, and RefreshLeftInfo redraws it through that, so
  // the panel can be updated without rebuilding the rows of the open page.
  pHome->m_LeftInfoHandler = pInfo;
  pInfo->m_FrameImage = template_build::AddImage(*pLeft, "Image_Frame")->GetComponent<ui::Image>();
  pInfo->m_SymbolImage = template_build::AddImage(*pLeft, "Image_Symbol")->GetComponent<ui::Image>();
  pInfo->m_LevelLabel = AddLabel(*pLeft, "Label_Level", "");
  pInfo->m_NameLabel = AddLabel(*pLeft, "Label_Name", "");
  engine::GameObject* pBar = template_build::AddImage(*pLeft, "Image_ExpBar");
  pInfo->m_ExpBarImage = pBar->GetComponent<ui::Image>();
  pInfo->m_ExpLabel = AddLabel(*pLeft, "Label_Exp", "");
  pInfo->m_MasterLabel = AddLabel(*pLeft, "Label_Master", "");
  pInfo->m_MemberLabel = AddLabel(*pLeft, "Label_Member", "");
  pInfo->m_PointLabel = AddLabel(*pLeft, "Label_Point", "");

  // The order here has to match m_arrPage further down: the same index picks the tab's caption,
  // its marks and the page that it shows.
  static constexpr const char* kTabNames[kPageCount] = {"Members", "Notice", "Requests"};
  for (int n = 0; n < kPageCount; ++n) {
    const std::string strIndex = std::to_string(n);
    engine::GameObject* pTab = template_build::AddButton(root, ("Btn_Tab_" + strIndex).c_str(), "Label", kTabNames[n]);
    pHome->m_arrTabOn[n] = AddMark(*pTab, "On");
    pHome->m_arrTabOff[n] = AddMark(*pTab, "Off");
    pTab->GetComponent<ui::Button>()->OnClick().Add(
        engine::Action([hHome = engine::Handle<UI_Guild_Management_Main>(pHome), n] {
          if (UI_Guild_Management_Main* pScreen = hHome.Get()) pScreen->OnClickTabButton(n);
        }));
  }
  // The request tab is found by its index in the name, so moving Requests to another place in
  // kTabNames means changing this name too.
  if (engine::GameObject* pRequestTab = ui::FindInChildren(root, "Btn_Tab_2"))
    UI_RedPoint_GuildRequest::AddTo(*pRequestTab);

  engine::GameObject* pMemberPage = AddChild(root, "Page_Member");
  auto* pMembers = pMemberPage->AddComponent<UI_Guild_Management_MemberPage>();
  pMembers->m_gridLayoutTransform = AddRowGrid(*pMemberPage, 150);
  engine::GameObject* pNoticePage = AddChild(root, "Page_Notice");
  auto* pNotice = pNoticePage->AddComponent<UI_Guild_Management_NoticePage>();
  pNotice->m_NoticeLabel = AddLabel(*pNoticePage, "Label_Notice", "");
  pHome->m_GuildNoticeChange = template_build::AddButton(*pNoticePage, "Btn_NoticeChange", "Label", "Change");
  // Binding goes by name below the given parent, so the button must already exist there under
  // exactly this name.
  template_build::BindButton(*pNoticePage, "Btn_NoticeChange", pHome, &UI_Guild_Management_Main::OnClickNoticeChange);
  pNotice->m_gridLayoutTransform = AddRowGrid(*pNoticePage, 90);
  engine::GameObject* pRequestPage = AddChild(root, "Page_Request");
  auto* pRequests = pRequestPage->AddComponent<UI_Guild_Management_RequestPage>();
  pRequests->m_gridLayoutTransform = AddRowGrid(*pRequestPage, 150);
  // All three are held as the common page type, which is enough for _RefreshTabs: it only switches
  // pages on and off and calls Refresh.
  pHome->m_arrPage = {engine::Handle<UI_Guild_Management_Page>(pMembers),
                      engine::Handle<UI_Guild_Management_Page>(pNotice),
                      engine::Handle<UI_Guild_Management_Page>(pRequests)};

  // Each entry ties a button's name and caption to the method that it calls, so a new opener needs
  // just one more line in the table.
  struct stOpener {
    const char* m_szName;
    const char* m_szLabel;
    void (UI_Guild_Management_Main::*m_pMethod)();
  };
  static constexpr stOpener kOpeners[] = {
      {"Btn_Attend", "Attendance", &UI_Guild_Management_Main::OnClickAttend},
      {"Btn_Raid", "Raid", &UI_Guild_Management_Main::OnClickRaid},
      {"Btn_Management", "Manage", &UI_Guild_Management_Main::OnClickManagement},
      {"Btn_GuildWeapon", "Weapons", &UI_Guild_Management_Main::OnClickGuildWeapon},
      {"Btn_GuildList", "Guilds", &UI_Guild_Management_Main::OnClickGuildList},
      {"Btn_GuildArtifact", "Artifacts", &UI_Guild_Management_Main::OnClickGuildArtifactList},
  };
  engine::GameObject* pButtons = AddChild(root, "Buttons");
  for (const stOpener& opener : kOpeners) {
    engine::GameObject* pButton = template_build::AddButton(*pButtons, opener.m_szName, "Label", opener.m_szLabel);
    template_build::BindButton(*pButtons, opener.m_szName, pHome, opener.m_pMethod);
    // The red points are picked by the method and not by position, so entries in the table can be
    // reordered freely.
    if (opener.m_pMethod == &UI_Guild_Management_Main::OnClickAttend) UI_RedPoint_GuildAttend::AddTo(*pButton);
    if (opener.m_pMethod == &UI_Guild_Management_Main::OnClickGuildWeapon) UI_RedPoint_GuildWeapon::AddTo(*pButton);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pHome, &UI_Guild_Management_Main::OnClickExit);
}

UI_Guild_Management_Main* UI_Guild_Management_Main::FindShown() { return FindInScene<UI_Guild_Management_Main>(); }

// Has to run before the screen is opened or a row is taken: TakeRow asks for row templates by the
// same kTemplateName constants and gets no rows without them.
void UI_Guild_Management_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Subscription_After)),
                                          &UI_Guild_Management_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Management_Member_GridItem::kTemplateName,
                                          &UI_Guild_Management_Member_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Management_Request_GridItem::kTemplateName,
                                          &UI_Guild_Management_Request_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Management_History_GridItem::kTemplateName,
                                          &UI_Guild_Management_History_GridItem::BuildTemplate);
}

void UI_Guild_Management_Main::Awake() {
  // The listener is created once and kept, so that OnDisable can remove the very one that OnEnable
  // added.
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Guild_Management_Main::_RefreshCB);
  // A screen of its own on the screen stack, so leaving it brings back what was below.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

// Refreshes before listening, which makes up for the answers that arrived while the screen was
// disabled and not subscribed.
void UI_Guild_Management_Main::OnEnable() {
  Refresh();
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Add(m_PacketListener);
}

// Must mirror OnEnable; without the removal, each hide and show would add the listener once more
// and one answer would redraw the screen several times.
void UI_Guild_Management_Main::OnDisable() {
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Remove(m_PacketListener);
}

// Message type and result are ignored on purpose of simplicity: the screen redraws from the model,
// which is right whether the answer changed anything or not.
void UI_Guild_Management_Main::_RefreshCB(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

void UI_Guild_Management_Main::Refresh() {
  _RefreshTabs();
  RefreshLeftInfo();
}

void UI_Guild_Management_Main::RefreshLeftInfo() {
  if (UI_Guild_Management_LeftInfo* pInfo = m_LeftInfoHandler.Get()) pInfo->Refresh();
}

// Pressing the tab that is already open redraws its page. An index outside 0 to kPageCount - 1
// would leave every page hidden; the tab buttons pass 0 to 2.
void UI_Guild_Management_Main::OnClickTabButton(int32_t nIndex) {
  m_nCurrentTabIndex = nIndex;
  _RefreshTabs();
}

void UI_Guild_Management_Main::_RefreshTabs() {
  for (int n = 0; n < kPageCount; ++n) {
    SetActive(m_arrTabOn[n], n == m_nCurrentTabIndex);
    SetActive(m_arrTabOff[n], n != m_nCurrentTabIndex);
  }
  for (int n = 0; n < kPageCount; ++n) {
    UI_Guild_Management_Page* pPage = m_arrPage[n].Get();
    if (!pPage) continue;
    pPage->GetGameObject()->SetActive(n == m_nCurrentTabIndex);
    // Only the visible page refreshes, and only after it was made active. Hidden pages therefore
    // take no rows, and applicants' records are fetched only while the request tab is open; a page
    // catches up when its tab is chosen.
    if (n == m_nCurrentTabIndex) pPage->Refresh();
  }
  // The notice button is for the master and sub-master only. It is checked on every redraw, so a
  // change of rank shows with the next answer; while there is no own record the button keeps its
  // last state.
  if (const GuildMemberInstanceData* pMember = guild_screen::OwnMember()) {
    SetActive(m_GuildNoticeChange, pMember->MEMBER_STATUS() == eGuildMemberStatus::MASTER ||
                                       pMember->MEMBER_STATUS() == eGuildMemberStatus::SUB_MASTER);
  }
}

void UI_Guild_Management_Main::OnClickAttend() {
  OpenHomeScreen(eUIType::Pf_Ui_Guild_Attendance_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_Guild_Management_Main::OnClickRaid() { OpenHomeScreen(eUIType::Pf_Ui_Guild_Raid, eUIType::Pf_Ui_Priority_1); }

void UI_Guild_Management_Main::OnClickManagement() {
  OpenHomeScreen(eUIType::Pf_Ui_Guild_Management_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_Guild_Management_Main::OnClickGuildWeapon() {
  OpenHomeScreen(eUIType::Pf_Ui_Guild_Weapon_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_Guild_Management_Main::OnClickGuildList() { OpenHomeScreen(eUIType::Pf_Ui_Guild, eUIType::Pf_Ui_Priority_1); }

void UI_Guild_Management_Main::OnClickGuildArtifactList() {
  OpenHomeScreen(eUIType::Pf_Ui_Guild_Artifact, eUIType::Pf_Ui_Priority_2,
                 [](eUIType, eUIType, engine::GameObject* pObject) {
                   auto* pArtifact = pObject ? pObject->GetComponent<UI_Artifact_Main>() : nullptr;
                   if (!pArtifact) return;
                   // The guild is set before the request, as RequestGuildArtifact takes no
                   // argument and can only go by what the screen holds.
                   pArtifact->GUILD_INFO(nullptr);
                   pArtifact->RequestGuildArtifact();
                 });
}

void UI_Guild_Management_Main::OnClickNoticeChange() {
  OpenHomeScreen(
      eUIType::Pf_Ui_Guild_Notice_Change_Popup, eUIType::Pf_Ui_Priority_2,
      [hHome = engine::Handle<UI_Guild_Management_Main>(this)](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pPopup = pObject ? pObject->GetComponent<UI_Guild_Notice_Change_Main>() : nullptr;
        if (!pPopup) return;
        // The popup gets the typed text's destination as a callback and knows nothing of this
        // screen. The handle is passed on into the second callback, since the home screen may
        // close while the popup loads or while the player types.
        pPopup->APPLY_ACTION([hHome](const std::string& strNotice) {
          if (UI_Guild_Management_Main* pHome = hHome.Get()) pHome->_ApplyNotice(strNotice);
        });
      });
}

// The answer's callback holds nothing of this screen and searches the scene for the notice page,
// so it works even if the home screen was closed meanwhile. The result is not examined: the page
// shows the notice that the model holds, which after a refusal is still the old one.
void UI_Guild_Management_Main::_ApplyNotice(const std::string& strNotice) {
  if (!ClientNetworkManager::HasInstance()) return;
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  ClientNetworkManager::Instance()->SendGuildNoticeChange(
      strNotice, [](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (!UIManager::HasInstance()) return;
        UIManager::Instance()->HideMiniLoading();
        if (auto* pPage = FindInScene<UI_Guild_Management_NoticePage>()) pPage->Refresh();
      });
}

// Counterpart of the AddStackUI call in Awake: the screen leaves by way of the stack, which is
// what brings back the one below.
void UI_Guild_Management_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackUI();
}
