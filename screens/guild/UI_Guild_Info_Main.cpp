/*
 * Shows another guild's details in a popup, lets the player ask to join or withdraw the request,
 * and lists the guild's members. Open copies the guild record into the popup, and the member list
 * and artifact screens are in turn started from that copy. Join and withdrawal answers meet in
 * _OnReceivedJoin, which runs the opener's action, closes the popup and then leaves the follow-up
 * to a free function that needs nothing from the popup. The member list keeps the array the server
 * sent and builds sorted, pooled rows from it. Request callbacks hold handles, so an answer that
 * comes after a popup has closed is dropped.
 */
#include "screens/guild/UI_Guild_Info_Main.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_Artifact.h"
#include "screens/guild/GuildEmblem.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Null when there is no user manager, so callers test the result.
const UserData* InfoSelf() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// Null covers several cases at once: no user, no member record, or a record of another type.
// Callers treat all of them as having no guild.
const GuildMemberInstanceData* InfoOwnMember() {
  const UserData* pSelf = InfoSelf();
  return pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
}

// Any value other than CONFIRM is shown as the automatic condition.
const char* JoinConditionName(eGuildJoinCondition eCondition) {
  return eCondition == eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM ? "GUILD_JOIN_CONDITION_CONFIRM"
                                                                         : "GUILD_JOIN_CONDITION_AUTO";
}

// Opens a box with a single OK button and no callbacks; without a UI manager the warning is
// dropped.
void WarnJoinResult(std::string strText) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_WARNING, std::move(strText),
                                        eMessageBoxType::OK, nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

// Every answer to a join or a withdrawal: the popup is gone by then, so this reads only the
// player's own record.
void FollowJoinAnswer(ePacketResult eResult) {
  if (eResult == ePacketResult::SUCCESS) {
    const GuildMemberInstanceData* pOwn = InfoOwnMember();
    // Success alone does not mean membership. A withdrawn request, or one still waiting for
    // approval, leaves the player without a guild, and then nothing more is opened.
    if (!pOwn || !pOwn->HasGuild() || !UIManager::HasInstance()) return;
    // Taken at once: the guild list beneath gives way to the guild home.
    UIManager* pUI = UIManager::Instance();
    // The stack is cleared before the guild home is made, so that the clearing cannot touch the
    // new screen.
    pUI->CloseStackUI();
    pUI->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Guild_Subscription_After, nullptr, false);
    return;
  }
  if (eResult == ePacketResult::GUILD_REJOIN_TIME) {
    const GuildMemberInstanceData* pOwn = InfoOwnMember();
    const int64_t lNow = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0;
    const int64_t lWait = pOwn ? pOwn->LAST_LEAVE_TICKS() - lNow : 0;
    WarnJoinResult(widget_util::FormatText(Localised("GUILD_REJOIN_TIME"), {VornaGlobal::ConvertVornaTime(lWait, 4)}));
    return;
  }
  // Any other result is shown through its own name, used as the localisation key.
  WarnJoinResult(Localised(GetPacketResultName(eResult)));
}

}  // namespace

// ---- Info popup ----

void UI_Guild_Info_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pInfo = root.AddComponent<UI_Guild_Info_Main>();
  AddLabel(root, "Label_Title", "Guild Info");
  engine::GameObject* pEmblem = AddChild(root, "Emblem");
  // The frame and the symbol are separate images because DrawGuildEmblem fills them from separate
  // indexes.
  pInfo->m_FrameImage = template_build::AddImage(*pEmblem, "Image_Frame")->GetComponent<ui::Image>();
  pInfo->m_SymbolImage = template_build::AddImage(*pEmblem, "Image_Symbol")->GetComponent<ui::Image>();
  pInfo->m_NameLabel = AddLabel(root, "Label_Name", "");
  pInfo->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pInfo->m_MemberCountLabel = AddLabel(root, "Label_MemberCount", "");
  pInfo->m_ConditionLabel = AddLabel(root, "Label_Condition", "");
  pInfo->m_MasterLabel = AddLabel(root, "Label_Master", "");
  pInfo->m_GuildPointLabel = AddLabel(root, "Label_GuildPoint", "");
  engine::GameObject* pNotice = template_build::AddImage(root, "Notice");
  pInfo->m_NoticeLabel = AddLabel(*pNotice, "Label_Notice", "");

  engine::GameObject* pJoin = template_build::AddButton(root, "Btn_Join", "Label", "Join");
  // The object and its button are kept apart because they answer different questions: the object
  // is shown or hidden by the player's guild state, the button is enabled by account level.
  pInfo->m_JoinObject = pJoin;
  pInfo->m_JoinButton = pJoin->GetComponent<ui::Button>();
  pInfo->m_JoinCancelObject = template_build::AddButton(root, "Btn_JoinCancel", "Label", "Withdraw");
  template_build::AddButton(root, "Btn_MemberList", "Label", "Members");
  template_build::AddButton(root, "Btn_Artifact", "Label", "Artifacts");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  // Buttons are bound by name, so these calls come after the buttons are added and must spell the
  // names the same way.
  template_build::BindButton(root, "Btn_Join", pInfo, &UI_Guild_Info_Main::OnClickJoin);
  template_build::BindButton(root, "Btn_JoinCancel", pInfo, &UI_Guild_Info_Main::OnClickJoinCancel);
  template_build::BindButton(root, "Btn_MemberList", pInfo, &UI_Guild_Info_Main::OnClickMemberList);
  template_build::BindButton(root, "Btn_Artifact", pInfo, &UI_Guild_Info_Main::OnClickArtifact);
  template_build::BindButton(root, "Btn_Exit", pInfo, &UI_Guild_Info_Main::OnClickExit);
}

// Registers the info popup, the member list popup and the member row. It has to run before Open or
// the member list is used, since they ask for these names.
void UI_Guild_Info_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Info_Popup)),
                                          &UI_Guild_Info_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Member_List_Popup)),
                                          &UI_Guild_MemberList_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Info_Member_GridItem::kTemplateName,
                                          &UI_Guild_Info_Member_GridItem::BuildTemplate);
}

// Makes the popup for one guild. The record and the action are captured by value, so the caller's
// objects need not live until the popup has been made. The action is run on each answer to a join
// or a withdrawal.
void UI_Guild_Info_Main::Open(const GuildSimpleInstanceData& guildInfo, std::function<void()> fnComplete) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Info_Popup,
      [guildInfo, fnComplete = std::move(fnComplete)](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pInfo = pObject ? pObject->GetComponent<UI_Guild_Info_Main>() : nullptr;
        if (!pInfo) return;
        // The record must be set before Refresh, which returns at once without one.
        pInfo->GUILD_INFO(guildInfo);
        pInfo->COMPLETE_ACTION(fnComplete);
        pInfo->Refresh();
        // A stacked popup: the screen below stays shown, and closing pops it.
        if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pObject);
      },
      false);
}

// Fills the popup from the stored guild record and decides which join button is shown. It asks the
// server for nothing, so it shows the guild as it was when Open was called.
void UI_Guild_Info_Main::Refresh() {
  if (!m_GuildInfo) return;
  const GuildSimpleInstanceData& guild = *m_GuildInfo;
  guild_screen::DrawGuildEmblem(m_FrameImage, m_SymbolImage, guild.FRAME_INDEX, guild.SYMBOL_INDEX, guild.COLOR_INDEX);
  SetText(m_NameLabel, VornaGlobal::MarkupSafeName(guild.GUILD_NAME));
  // The level is not part of the record but is looked up from the guild's experience. Without the
  // tables or a matching row, level 1 is shown.
  const GuildTemplateData* pLevel = GuildTemplateManager::HasInstance()
                                        ? GuildTemplateManager::Instance()->GetGuildTemplateData(guild.GUILD_EXP)
                                        : nullptr;
  SetText(m_LevelLabel, "Lv. " + std::to_string(pLevel ? pLevel->GUILD_LEVEL : 1));
  SetText(m_MemberCountLabel, std::to_string(guild.MEMBER_COUNT) + "/" + std::to_string(guild.MAX_MEMBER_COUNT));
  const GuildJoinCondition& condition = guild.JOIN_CONDITION;
  // Joins the required level and the way of joining in one label: a level of 30 with CONFIRM reads
  // "Lv. 30/" followed by the localised condition.
  SetText(m_ConditionLabel, "Lv. " + std::to_string(condition.REQUIRE_LEVEL()) + "/" +
                                Localised(JoinConditionName(condition.JOIN_CONDITION())));
  SetText(m_MasterLabel, VornaGlobal::MarkupSafeName(guild.GUILD_MASTER_NICKNAME));
  SetText(m_NoticeLabel, guild.NOTICE_DATA.NOTICE());
  SetText(m_GuildPointLabel, std::to_string(guild.GUILD_POINT));

  const GuildMemberInstanceData* pOwn = InfoOwnMember();
  bool bJoin = false;
  bool bCancel = false;
  // A player in a guild gets neither button. A player whose pending request is for this guild gets
  // the withdraw button. Everyone else gets the join button, including a player whose request is
  // pending at another guild or who has no member record.
  if (!pOwn || !pOwn->HasGuild()) {
    bCancel = pOwn && pOwn->HasRequest() && pOwn->GUILD_ID() == guild.UNIQUE_ID;
    bJoin = !bCancel;
  }
  SetActive(m_JoinObject, bJoin);
  SetActive(m_JoinCancelObject, bCancel);
  // Reaching the required level is enough: with 20 required, level 20 can press the button and
  // level 19 cannot. Without user data it stays disabled.
  const UserData* pSelf = InfoSelf();
  if (ui::Button* pJoin = m_JoinButton.Get())
    pJoin->SetInteractable(pSelf && pSelf->GetAccountLevel() >= condition.REQUIRE_LEVEL());
}

// Sends a join request for the guild shown. A player without a nickname gets a message instead,
// and no request is sent.
void UI_Guild_Info_Main::OnClickJoin() {
  if (!m_GuildInfo || !ClientNetworkManager::HasInstance()) return;
  const UserData* pSelf = InfoSelf();
  if (!pSelf || pSelf->USER_INSTANCE().NICK_NAME().empty()) {
    if (UIManager::HasInstance()) {
      UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                            eMessageBoxDescType::STRING_NICKNAME_SET, eMessageBoxType::OK, nullptr,
                                            nullptr, eUIType::Pf_Ui_Priority_2);
    }
    return;
  }
  // The popup may be closed before the answer arrives; the handle then finds nothing and no
  // follow-up runs.
  ClientNetworkManager::Instance()->SendGuildJoinRequest(
      m_GuildInfo->UNIQUE_ID, [hInfo = engine::Handle<UI_Guild_Info_Main>(this)](
                                  ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        if (UI_Guild_Info_Main* pInfo = hInfo.Get()) pInfo->_OnReceivedJoin(eResult);
      });
}

// The request carries no guild id, unlike joining. The answer takes the same path as a join, where
// a success without a guild opens nothing further.
void UI_Guild_Info_Main::OnClickJoinCancel() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendGuildJoinRequestCancel(
      [hInfo = engine::Handle<UI_Guild_Info_Main>(this)](ePacketMessageType, ePacketResult eResult,
                                                         const json::NodePtr&) {
        if (UI_Guild_Info_Main* pInfo = hInfo.Get()) pInfo->_OnReceivedJoin(eResult);
      });
}

// Runs for every result, failures included. The action is copied to a local before the call, so it
// stays alive even if it leads to the member being replaced.
void UI_Guild_Info_Main::_OnReceivedJoin(ePacketResult eResult) {
  // The action may refresh the opener's rows; it runs while the popup still stands.
  if (std::function<void()> fnComplete = m_fnCompleteAction) fnComplete();
  // The popup is closed before the follow-up, which may clear the stack, open the guild home or
  // show a warning. Only the result is passed on, so nothing after this line reads the popup's
  // fields.
  widget_util::CloseStackedPopup(SelfObject());
  FollowJoinAnswer(eResult);
}

// Opens the member list with its own copy of the record, so the list does not depend on this popup
// staying open.
void UI_Guild_Info_Main::OnClickMemberList() {
  if (!m_GuildInfo || !UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Member_List_Popup,
      [guildInfo = *m_GuildInfo](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pList = pObject ? pObject->GetComponent<UI_Guild_MemberList_Main>() : nullptr;
        if (!pList) return;
        // The record has to be set before the request, which takes the guild id from it.
        pList->GUILD_INFO(guildInfo);
        pList->RequestGuildMember();
        if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pObject);
      },
      false);
}

void UI_Guild_Info_Main::OnClickArtifact() {
  if (!m_GuildInfo || !UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Artifact,
      [guildInfo = *m_GuildInfo](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pArtifact = pObject ? pObject->GetComponent<UI_Artifact_Main>() : nullptr;
        if (!pArtifact) return;
        // The artifact screen reads the record only while it asks, so a copy on the stack will do.
        pArtifact->GUILD_INFO(&guildInfo);
        pArtifact->RequestGuildArtifact();
        // The pointer is cleared before the callback returns, because the record it points to
        // belongs to the callback and would be left dangling.
        pArtifact->GUILD_INFO(nullptr);
      },
      false);
}

// Closes this very object, not whatever happens to be on top of the stack.
void UI_Guild_Info_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- Member row ----

void UI_Guild_Info_Member_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // The row component is added before the button, because the click action binds to it.
  auto* pRow = root.AddComponent<UI_Guild_Info_Member_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pRow, &UI_Guild_Info_Member_GridItem::OnClickItem));
  pRow->m_PortraitImage = template_build::AddImage(root, "Image_Portrait")->GetComponent<ui::Image>();
  pRow->m_AccountLevelLabel = AddLabel(root, "Label_AccountLevel", "");
  pRow->m_NickNameLabel = AddLabel(root, "Label_NickName", "");
  pRow->m_StatusLabel = AddLabel(root, "Label_Status", "");
  pRow->m_HonorLabel = AddLabel(root, "Label_Honor", "");
}

// Needs the member data to be set first; without it the labels keep what they showed before. A
// reused row is therefore given its member and refreshed each time it is taken from the pool.
void UI_Guild_Info_Member_GridItem::Refresh() {
  if (!m_MemberData) return;
  const AccountData& account = m_MemberData->ACCOUNT_DATA();
  SetText(m_NickNameLabel, VornaGlobal::MarkupSafeName(account.NICKNAME()));
  widget_util::SetIcon(m_PortraitImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT()));
  SetText(m_AccountLevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
  // The honour label shows the member's guild points for the week, not a total.
  SetText(m_HonorLabel, std::to_string(m_MemberData->GetWeekGuildPoint()));
  SetText(m_StatusLabel, Localised(GuildMemberStatusKey(m_MemberData->MEMBER_STATUS())));
}

// Passes on only the member's id, not the row's own data.
void UI_Guild_Info_Member_GridItem::OnClickItem() {
  if (m_MemberData) UI_Guild_Account_Info_Main::Open(m_MemberData->UNIQUE_ID());
}

// ---- Member list popup ----

void UI_Guild_MemberList_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pList = root.AddComponent<UI_Guild_MemberList_Main>();
  AddLabel(root, "Label_Title", "Members");
  pList->m_MemberCountLabel = AddLabel(root, "Label_MemberCount", "");
  engine::GameObject* pScroll = template_build::AddImage(root, "Scroll");
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  // With a height of 150 and a spacing of 10, each row starts 160 units below the one before.
  pLayout->SetCellSize({880, 150});
  pLayout->SetSpacing(10);
  // The grid is the part that scrolls, so the rows have to be placed under it and not under the
  // scroll object.
  pScrollRect->SetContent(pGrid->GetTransform());
  pList->m_GridParent = pGrid;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pList, &UI_Guild_MemberList_Main::OnClickExit);
}

// Returns the rows to the pool when the popup goes away.
void UI_Guild_MemberList_Main::OnDestroy() { _ReleaseGridItem(); }

// Asks for the members of the stored guild, or sends id 0 if no record was set. The packet result
// is not looked at; the list is built from whatever the body holds.
void UI_Guild_MemberList_Main::RequestGuildMember() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendGuildMemberList(
      m_GuildInfo ? m_GuildInfo->UNIQUE_ID : 0, [hList = engine::Handle<UI_Guild_MemberList_Main>(this)](
                                                    ePacketMessageType, ePacketResult, const json::NodePtr& body) {
        if (UI_Guild_MemberList_Main* pList = hList.Get()) pList->OnReceivedGuildMember(body);
      });
}

// Replaces the kept array, so that Refresh can build the rows again without a new request. If no
// array is found, the count reads 0 and the list is empty.
void UI_Guild_MemberList_Main::OnReceivedGuildMember(const json::NodePtr& body) {
  m_arrMember = VornaGlobal::GetArray(body, "GUILD_MEMBER_MANY");
  Refresh();
}

// Sorts by status value and then by account level, both from high to low; the stable sort keeps
// the incoming order for equal members. Status and level pairs (1, 40), (2, 10), (1, 55) come out
// as (2, 10), (1, 55), (1, 40). Entries are dereferenced without a test, so the list must hold no
// null pointers.
void UI_Guild_MemberList_Main::SortMembers(std::vector<std::shared_ptr<GuildMemberInstanceData>>& listMember) {
  std::stable_sort(listMember.begin(), listMember.end(), [](const auto& pLeft, const auto& pRight) {
    if (pLeft->MEMBER_STATUS() != pRight->MEMBER_STATUS())
      return static_cast<int32_t>(pLeft->MEMBER_STATUS()) > static_cast<int32_t>(pRight->MEMBER_STATUS());
    return pLeft->ACCOUNT_DATA().ACCOUNT_LEVEL() > pRight->ACCOUNT_DATA().ACCOUNT_LEVEL();
  });
}

// Rebuilds the rows from the kept array. The old rows and the count are dealt with before any
// early return, so missing data leaves an empty list under an updated count.
void UI_Guild_MemberList_Main::Refresh() {
  _ReleaseGridItem();
  // Counts the raw entries, before null ones are left out below.
  const size_t nCount = m_arrMember ? m_arrMember->Size() : 0;
  SetText(m_MemberCountLabel,
          std::to_string(nCount) + "/" + std::to_string(m_GuildInfo ? m_GuildInfo->MAX_MEMBER_COUNT : 0));
  // The prefab is looked up once and kept for later refreshes; if it was not found, the next
  // Refresh tries again.
  if (!m_GridItemTemplate && UIManager::HasInstance())
    m_GridItemTemplate = UIManager::Instance()->GetUIPrefab(UI_Guild_Info_Member_GridItem::kTemplateName);
  engine::Prefab* pTemplate = m_GridItemTemplate.Get();
  engine::GameObject* pParent = m_GridParent.Get();
  if (!m_arrMember || !pTemplate || !pParent) return;

  std::vector<std::shared_ptr<GuildMemberInstanceData>> listMember;
  for (const json::NodePtr& entry : m_arrMember->Elements()) {
    // Null entries, and those from which no member can be created, are left out here, which gives
    // SortMembers the non-null list it needs.
    if (!entry || entry->IsNull()) continue;
    if (std::shared_ptr<GuildMemberInstanceData> pMember = GuildMemberInstanceData::CreateInstanceData(entry))
      listMember.push_back(std::move(pMember));
  }
  SortMembers(listMember);
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // Rows are added in sorted order, since the grid layout places them in the order of its
  // children.
  for (std::shared_ptr<GuildMemberInstanceData>& pMember : listMember) {
    engine::GameObject* pObject = pPool->GetPoolData(pTemplate, true);
    auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Info_Member_GridItem>() : nullptr;
    if (!pRow) continue;
    // The member's pointer is moved into the row, so this entry of listMember is empty afterwards
    // and must not be read again.
    pRow->MEMBER_INSTANCE_DATA(std::move(pMember));
    pRow->Refresh();
    pObject->GetTransform()->SetParent(pParent->GetTransform(), false);
    // Recorded so that _ReleaseGridItem can give the row back; a row missing from this list would
    // stay in the grid at the next refresh.
    m_listGridItem.emplace_back(pRow);
  }
}

// Gives the rows that still exist back to the pool. The list is cleared even without a pool, so no
// row is released twice.
void UI_Guild_MemberList_Main::_ReleaseGridItem() {
  if (!m_listGridItem.empty() && GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    for (const auto& hRow : m_listGridItem) {
      if (UI_Guild_Info_Member_GridItem* pRow = hRow.Get()) pPool->ForceReleasePoolData(pRow->GetGameObject());
    }
  }
  m_listGridItem.clear();
}

// Closes this popup only, leaving the guild info popup beneath it open.
void UI_Guild_MemberList_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }
