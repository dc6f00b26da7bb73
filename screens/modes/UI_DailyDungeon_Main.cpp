/*
 * Runs the daily-dungeon menu: a list of dungeon cards, the act panel of the chosen dungeon, and
 * two popups for mop-up rewards and for resetting entries. A card click travels through the list
 * to the menu, which stores the episode in the act panel and swaps the two views. The panel's
 * selected stage drives its rewards, cost, team and buttons. Server calls and popup loads answer
 * later, so their callbacks hold handles and do nothing once the target is gone. Player data is
 * looked up afresh on each refresh, and a missing record counts as nothing joined and nothing
 * cleared.
 */
#include "screens/modes/UI_DailyDungeon_Main.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "account/OrvelADSManager.h"
#include "battle/CameraController.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/DailyDungeonInfoManager.h"
#include "modes/DailyDungeonInstanceData.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/ActPanelParts.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// The template builders create this many objects. The refresh code mostly goes by the size of the
// handle lists, but kActsPerTab also enters the tab arithmetic, so changing it moves acts between
// tabs.
constexpr int32_t kDungeonCards = 2;
constexpr int32_t kActsPerTab = 5;
constexpr int32_t kActTabs = 3;
constexpr int32_t kPanelRewardSlots = 4;
constexpr int32_t kMopupSlots = 4;
constexpr int32_t kTeamSlots = 4;

// Null while there is no user manager; the lookups below pass that on as null or zero, so callers
// need just one check.
UserData* MenuSelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

const DailyDungeonInfo* DungeonRow(int32_t nEpisode) {
  return DailyDungeonInfoManager::HasInstance() ? DailyDungeonInfoManager::Instance()->GetDailyDungeonInfo(nEpisode)
                                                : nullptr;
}

// Needs the info manager to exist, as it returns a reference and cannot report a missing one. The
// Refresh methods get there after a DungeonRow check, which fails without the manager.
const DailyDungeonPublicData& DungeonPublic() { return DailyDungeonInfoManager::Instance()->DAILY_DUNGEON_PUBLIC(); }

// Null means no user, no manager or no record for the episode. Callers read it as zero entries
// used, zero resets used and no act cleared.
const DailyDungeonInstanceData* DungeonRecord(int32_t nEpisode) {
  UserData* pUser = MenuSelfUser();
  const DailyDungeonInstanceManager* pDungeons = pUser ? pUser->GetManager<DailyDungeonInstanceManager>() : nullptr;
  return pDungeons ? pDungeons->GetInstanceData(nEpisode) : nullptr;
}

// An empty key counts as zero owned and is not passed on to the item manager.
double MenuOwnedCount(const std::string& strItemKey) {
  UserData* pUser = MenuSelfUser();
  const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strItemKey.empty() ? pItems->GetItemCount(strItemKey) : 0;
}

const BaseItemTemplate* MenuItem(const std::string& strItemKey) {
  return ItemTemplateManager::HasInstance() && !strItemKey.empty()
             ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey)
             : nullptr;
}

// An unknown item gives an empty icon name, which is handed to SetIcon as it is.
std::string MenuItemIcon(const std::string& strItemKey) {
  const BaseItemTemplate* pItem = MenuItem(strItemKey);
  return pItem ? pItem->ICON_NAME() : std::string();
}

std::string TitleOf(const DailyDungeonInfo* pInfo) {
  return pInfo && !pInfo->TITLE.empty() ? Localised(pInfo->TITLE) : std::string();
}

// The answer's reward list; none when the slot is missing or not a list.
json::NodePtr AnswerList(const json::NodePtr& dicBody) {
  json::NodePtr value = VornaGlobal::GetArray(dicBody, GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1));
  return value && value->IsArray() ? value : nullptr;
}

std::string Number(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// Success colour when the player has enough, failure colour when not; the text itself is not
// touched.
void SetColor(const engine::Handle<ui::Label>& hLabel, bool bEnough) {
  if (ui::Label* pLabel = hLabel.Get())
    pLabel->SetColor(bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
}

// Shows or hides the button's whole object as well, whereas SetButtonOn changes only whether it
// can be pressed.
void SetButton(const engine::Handle<ui::Button>& hButton, bool bShown, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) {
    pButton->GetGameObject()->SetActive(bShown);
    pButton->SetInteractable(bInteractable);
  }
}

void SetButtonOn(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// The stage names its own team type. Without a stage the general daily-dungeon team is used, the
// same fallback as in _TeamSettingLoadComplete, so the panel shows the team that the team screen
// edits.
const TeamInstanceData* TeamOf(const StageTemplateData* pStage) {
  UserData* pUser = MenuSelfUser();
  const TeamInstanceManager* pTeams = pUser ? pUser->GetManager<TeamInstanceManager>() : nullptr;
  if (!pTeams) return nullptr;
  const int32_t nType = pStage ? pStage->TEAM_INSTANCE_TYPE()
                               : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON);
  return pTeams->GetInstanceData(static_cast<eTeamInstanceType>(nType));
}

// Joins the dungeon's title and the act number, so act 3 reads as the title followed by " 3".
std::string ActTitle(const StageTemplateData* pStage) {
  if (!pStage) return {};
  return TitleOf(DungeonRow(pStage->EPISODE_ID())) + " " + std::to_string(pStage->ACT_ID());
}

template <class T>
engine::Handle<T> Find(engine::GameObject& root, const std::string& strPath) {
  return engine::Handle<T>(ui::FindWidget<T>(root, strPath));
}
engine::Handle<engine::GameObject> FindObject(engine::GameObject& root, const std::string& strPath) {
  return engine::Handle<engine::GameObject>(ui::FindInChildren(root, strPath));
}

// A stacked popup closes with both calls.
void ClosePopup() {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->CloseAddStackUI();
  UIManager::Instance()->CloseStackPopupUI();
}

}  // namespace

// ---- Dungeon card ----

void UI_DailyDungeon_GridItem::Refresh() {
  const DailyDungeonInfo* pInfo = DungeonRow(m_EpisodeType);
  if (!pInfo || !MenuSelfUser()) return;
  if (!pInfo->TITLE.empty()) SetText(m_TitleLabel, Localised(pInfo->TITLE));
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_EpisodeType);
  // The card shows the highest cleared act but never less than 1: no record and a record with 0
  // both give "Lv. 1", and four cleared acts give "Lv. 4".
  const int32_t nLevel = pRecord && pRecord->LIMIT_CLEAR_ACT() >= 1 ? pRecord->LIMIT_CLEAR_ACT() : 1;
  SetText(m_CurrentStageNumberLabel, "Lv. " + std::to_string(nLevel));
  const int32_t nMax = DungeonPublic().MAX_JOIN_COUNT;
  // Shows entries left, not entries used: with a maximum of 3 and one entry used it reads "2/3".
  SetText(m_JoinCountLabel, std::to_string(nMax - (pRecord ? pRecord->JOIN_COUNT() : 0)) + "/" + std::to_string(nMax));
  // Icon and name are set one by one, and an empty one leaves what the widget already shows.
  if (const auto itemInfo = DailyDungeonInfoManager::Instance()->GetDailyDungeonItemInfo(pInfo->ITEM_TKEY)) {
    if (!itemInfo->ITEM_ICON.empty()) SetIcon(m_RewardItemImage.Get(), itemInfo->ITEM_ICON);
    if (!itemInfo->ITEM_NAME.empty()) SetText(m_RewardItemLabel, Localised(itemInfo->ITEM_NAME));
  }
  DailyDungeonInfoManager* pManager = DailyDungeonInfoManager::Instance();
  _RefreshPossible(pManager->IsPossibleDungeon(pInfo), pManager->GetStringPossibleDay(pInfo));
}

// The lock is the opposite of the enter button and its effect, so all three follow the one flag.
// An empty day text leaves the label alone.
void UI_DailyDungeon_GridItem::_RefreshPossible(bool bPossible, const std::string& strPossibleDay) {
  SetActive(m_LockObject, !bPossible);
  if (!strPossibleDay.empty()) SetText(m_PossibleEnterDayLabel, strPossibleDay);
  SetButtonOn(m_EnterButton, bPossible);
  SetActive(m_OpenEffect, bPossible);
}

// The card does not open the panel itself; the click goes through the list's Join to the menu's
// StageInfoMode, which owns the switch between the views.
void UI_DailyDungeon_GridItem::OnClickJoin() {
  if (UI_DailyDungeon_Main* pMain = m_ParentHandler.Get()) {
    if (UI_DailyDungeon_ActInfo* pList = pMain->m_ActInfoHandler.Get()) pList->Join(m_EpisodeType);
  }
}

// ---- Dungeon list ----

void UI_DailyDungeon_ActInfo::Refresh() {
  for (const auto& hItem : m_arrGridItem) {
    if (UI_DailyDungeon_GridItem* pItem = hItem.Get()) {
      // The parent is passed on before each card refresh, because a card's OnClickJoin does
      // nothing without it.
      pItem->m_ParentHandler = m_ParentHandler;
      pItem->Refresh();
    }
  }
}

void UI_DailyDungeon_ActInfo::Join(int32_t nEpisode) {
  if (UI_DailyDungeon_Main* pMain = m_ParentHandler.Get()) pMain->StageInfoMode(nEpisode);
}

// ---- Act button ----

void UI_DailyDungeon_StageInfo_GridItem::Refresh() {
  if (!DungeonRow(m_nEpisode) || !MenuSelfUser()) return;
  const int32_t nAct = ACT();
  const int32_t nMax = StageManager::Instance()->GetStageMaxActID(m_nEpisode);
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_nEpisode);
  // An act is open when it is the first or the one before it is cleared. With 4 acts cleared, act
  // 5 is open and act 6 is locked. The test against nMax + 1 matters once everything is cleared:
  // with 10 of 10 done, act 11 would otherwise pass as the next one.
  const bool bOpen = nAct != nMax + 1 && (nAct <= 1 || (pRecord && pRecord->LIMIT_CLEAR_ACT() >= nAct - 1));
  SetActive(m_LockObject, !bOpen);
  SetButtonOn(m_SelectButton, bOpen);
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(m_nEpisode, nAct);
  const UI_DailyDungeon_StageInfo* pParent = m_ParentHandler.Get();
  // The highlight compares pointers, not act numbers. That works because the panel's selection
  // also comes from StageManager's GetStage.
  SetActive(m_SelectObject, pStage && pParent && pParent->SELECT_STAGE_TEMPLATE() == pStage);
}

void UI_DailyDungeon_StageInfo_GridItem::OnClickSelect() {
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(m_nEpisode, ACT());
  UI_DailyDungeon_StageInfo* pParent = m_ParentHandler.Get();
  // An act number without a stage row is ignored, so the current selection stays.
  if (pStage && pParent) pParent->SelectTemplateData(pStage);
}

// ---- Member panel ----

void ShowTeamMembers(const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arrSlot,
                     const TeamInstanceData* pTeam) {
  std::vector<CharacterInstanceData*> listMember;
  UserData* pUser = MenuSelfUser();
  const CharacterInstanceManager* pCharacters = pUser ? pUser->GetManager<CharacterInstanceManager>() : nullptr;
  if (pTeam && pCharacters) {
    for (const int64_t lMember : pTeam->LIST_CHARACTER()) {
      // A team entry without a hero record is dropped here, so it takes no slot.
      if (CharacterInstanceData* pRecord = pCharacters->GetCharacter(lMember)) listMember.push_back(pRecord);
    }
  }
  // A hero without template data counts as priority 0 instead of being dropped.
  const auto Priority = [](const CharacterInstanceData* pRecord) {
    const CharacterTemplateData* pTemplate = pRecord->TEMPLATE_DATA();
    return pTemplate ? pTemplate->PRIORITY() : 0;
  };
  // Highest priority first, and heroes with equal priority keep their team order: A 10, B 30, C 10
  // becomes B, A, C.
  std::stable_sort(
      listMember.begin(), listMember.end(),
      [&](const CharacterInstanceData* a, const CharacterInstanceData* b) { return Priority(a) > Priority(b); });
  // Slots beyond the last member are given null, which clears heroes left from a larger team.
  // Members beyond the last slot are not shown.
  for (size_t i = 0; i < arrSlot.size(); ++i) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = arrSlot[i].Get())
      pSlot->CHAR_INSTANCE_DATA(i < listMember.size() ? listMember[i] : nullptr);
  }
}

void UI_DailyDungeon_StageInfo_TeamSetting::Refresh() {
  // Without a stage the slots keep what they show.
  if (!m_StageTemplateData) return;
  ShowTeamMembers(m_arrDeathHandler, TeamOf(m_StageTemplateData));
}

void UI_DailyDungeon_StageInfo_TeamSetting::LockButton(bool bLock) { SetButtonOn(m_TeamSettingButton, !bLock); }

void UI_DailyDungeon_StageInfo_TeamSetting::OnClickTeamSetting() {
  // The screen may finish loading after this panel is gone, so the callback holds a handle and
  // tests it instead of keeping a bare pointer.
  engine::Handle<UI_DailyDungeon_StageInfo_TeamSetting> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_DailyDungeon_StageInfo_TeamSetting* pSelf = hSelf.Get()) pSelf->_TeamSettingLoadComplete(pMakeUI);
      },
      false);
}

void UI_DailyDungeon_StageInfo_TeamSetting::_TeamSettingLoadComplete(engine::GameObject* pMakeUI) {
  auto* pScreen = pMakeUI ? pMakeUI->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pScreen) return;
  const int32_t nType = m_StageTemplateData
                            ? m_StageTemplateData->TEAM_INSTANCE_TYPE()
                            : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_DAILY_DUNGEON);
  // The team type has to be set before RefreshToggle, so that the screen refreshes for this
  // stage's team.
  pScreen->TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(nType));
  pScreen->RefreshToggle();
  pScreen->STACK_EXIT(true);
  // Leaving the team screen calls back here, which is how an edited team reaches the panel's
  // slots.
  pScreen->EXIT_ACTION(engine::Action::Bind(this, &UI_DailyDungeon_StageInfo_TeamSetting::_RefreshTeamSettingExit),
                       this);
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

void UI_DailyDungeon_StageInfo_TeamSetting::_RefreshTeamSettingExit() {
  // The team slots are redrawn first, then the whole act panel when there is one.
  Refresh();
  if (UI_DailyDungeon_StageInfo* pParent = m_ParentHandler.Get()) pParent->Refresh();
}

// ---- Act panel ----

void UI_DailyDungeon_StageInfo::Start() {
  const std::vector<std::string>& listGrade = DungeonPublic().LIST_GRADE_STRING;
  // Each tab has an "on" and an "off" label with the same grade name. The shorter of the label
  // list and the grade list ends the loop, and an empty grade leaves its label as built.
  for (const auto* pLabels : {&m_arrTabOnNameLabel, &m_arrTabOffNameLabel}) {
    for (size_t i = 0; i < pLabels->size() && i < listGrade.size(); ++i) {
      if (!listGrade[i].empty()) SetText((*pLabels)[i], Localised(listGrade[i]));
    }
  }
  // The flag has to be set before the call, since OnEnable returns at once while it is false.
  // Later showings come through OnEnable directly.
  m_bStarted = true;
  OnEnable();
}

void UI_DailyDungeon_StageInfo::OnEnable() {
  // The first showing waits for Start, when the menu has handed over its parent and episode.
  if (!m_bStarted) return;
  m_nCurrentTabIndex = 0;
  // Opens on the tab holding the newest open act: if that is act 8, (8 - 1) / 5 gives tab 1.
  OnClickTab((_GetMyMaxAct() - 1) / kActsPerTab);
}

// The newest act the player may enter: one past the last cleared, capped at the dungeon's last
// act. With 10 acts, 7 cleared gives 8 and 10 cleared gives 10. Without a record it is act 1.
int32_t UI_DailyDungeon_StageInfo::_GetMyMaxAct() const {
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_JoinEpisodeType);
  if (!pRecord) return 1;
  return std::min(pRecord->LIMIT_CLEAR_ACT() + 1, StageManager::Instance()->GetStageMaxActID(m_JoinEpisodeType));
}

void UI_DailyDungeon_StageInfo::OnClickTab(int32_t nTab) {
  // Tabs whose first act is not open yet are ignored. With act 5 as the newest only tab 0 passes,
  // and from act 6 on tab 1 does too.
  if (nTab < 0 || nTab > (_GetMyMaxAct() - 1) / kActsPerTab) return;
  m_nCurrentTabIndex = nTab;
  _RefreshTab();
  _LastSelect();
}

// Exactly one object of each on/off pair is active, which is why both lists are walked with
// opposite tests.
void UI_DailyDungeon_StageInfo::_RefreshTab() {
  for (size_t i = 0; i < m_arrTabOn.size(); ++i)
    SetActive(m_arrTabOn[i], static_cast<int32_t>(i) == m_nCurrentTabIndex);
  for (size_t i = 0; i < m_arrTabOff.size(); ++i)
    SetActive(m_arrTabOff[i], static_cast<int32_t>(i) != m_nCurrentTabIndex);
}

void UI_DailyDungeon_StageInfo::_LastSelect() {
  const int32_t nMaxAct = _GetMyMaxAct();
  const int32_t nMaxTab = (nMaxAct - 1) / kActsPerTab;
  if (m_nCurrentTabIndex > nMaxTab) {
    _InitRefreshData();
    SelectTemplateData(nullptr);
    return;
  }
  // The newest tab selects the newest open act, an older tab its last act. With act 8 the newest,
  // tab 1 selects act 8 and tab 0 selects 0 * 5 + 5 = act 5.
  const int32_t nAct = m_nCurrentTabIndex == nMaxTab ? nMaxAct : m_nCurrentTabIndex * kActsPerTab + kActsPerTab;
  SelectTemplateData(StageManager::Instance()->GetStage(m_JoinEpisodeType, nAct));
}

// The single way the selection changes. The panel is redrawn, which also moves the highlight on
// the act buttons, and the team strip is given the same stage, since it picks its team from that.
// Null is allowed and blanks the stage details.
void UI_DailyDungeon_StageInfo::SelectTemplateData(const StageTemplateData* pStage) {
  m_SelectStageTemplateData = pStage;
  Refresh();
  if (UI_DailyDungeon_StageInfo_TeamSetting* pTeam = m_TeamSettingHandler.Get()) pTeam->STAGE_TEMPLATE_DATA(pStage);
}

// Blanks what depends on a selected stage and hides start and mop-up. The title, the rest count
// and the act buttons are not touched, as they belong to the episode.
void UI_DailyDungeon_StageInfo::_InitRefreshData() {
  if (ui::Image* pIcon = m_FirstClearIconImage.Get()) pIcon->SetEnabled(false);
  SetText(m_FirstClearCountLabel, "");
  for (const auto& hIcon : m_arrRewardIconImage) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : m_arrRewardItemCountLabel) {
    if (ui::Label* pLabel = hLabel.Get()) pLabel->SetEnabled(false);
  }
  SetActive(m_FirstReceivedCompleteObject, false);
  SetButton(m_StartButton, false, false);
  SetButton(m_MopupButton, false, false);
  SetActive(m_TimeObject, false);
}

// The order of the tests decides the result: having no entries left wins over cleared or not
// cleared, so the reset button shows in both cases.
eDailyDungeonStatus UI_DailyDungeon_StageInfo::_GetStatus(bool bRestJoin) const {
  if (!m_SelectStageTemplateData || !MenuSelfUser()) return eDailyDungeonStatus::NONE;
  if (!bRestJoin) return eDailyDungeonStatus::NOT_ENOUGH_COUNT;
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_JoinEpisodeType);
  if (!pRecord) return eDailyDungeonStatus::NOT_CLEAR;
  // Needed for the last act. With 10 of 10 cleared, _GetMyMaxAct stays at 10, so the comparison 10
  // < 10 below would call act 10 not cleared.
  if (pRecord->LIMIT_CLEAR_ACT() >= StageManager::Instance()->GetStageMaxActID(m_JoinEpisodeType))
    return eDailyDungeonStatus::CLEAR;
  return m_SelectStageTemplateData->ACT_ID() < _GetMyMaxAct() ? eDailyDungeonStatus::CLEAR
                                                              : eDailyDungeonStatus::NOT_CLEAR;
}

void UI_DailyDungeon_StageInfo::Refresh() {
  const DailyDungeonInfo* pInfo = DungeonRow(m_JoinEpisodeType);
  if (!MenuSelfUser() || !pInfo) return;
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  // Each button gets its parent, episode and offset before its own Refresh, which reads them. On
  // tab 1 the offset is 5, so the same five buttons serve the next five acts.
  for (const auto& hItem : m_arrStageInfoGridItem) {
    if (UI_DailyDungeon_StageInfo_GridItem* pItem = hItem.Get()) {
      pItem->m_ParentHandler = hSelf;
      pItem->m_nEpisode = m_JoinEpisodeType;
      pItem->m_nOffsetAct = m_nCurrentTabIndex * kActsPerTab;
      pItem->Refresh();
    }
  }
  if (UI_DailyDungeon_StageInfo_TeamSetting* pTeam = m_TeamSettingHandler.Get()) pTeam->LockButton(false);
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_JoinEpisodeType);
  const DailyDungeonPublicData& info = DungeonPublic();
  // Entries left today are not stored; they are worked out from the maximum and the used count,
  // and a player without a record has them all.
  const int32_t nRest = info.MAX_JOIN_COUNT - (pRecord ? pRecord->JOIN_COUNT() : 0);
  SetText(m_RestJoinCountLabel, std::to_string(nRest) + "/" + std::to_string(info.MAX_JOIN_COUNT));
  if (!pInfo->TITLE.empty()) SetText(m_TitleLabel, Localised(pInfo->TITLE));

  const StageTemplateData* pStage = m_SelectStageTemplateData;
  // The episode's own texts are already written by now, so only the stage part is blanked before
  // leaving.
  if (!pStage) {
    _InitRefreshData();
    return;
  }
  if (const BaseItemTemplate* pFirst = MenuItem(pStage->FIRST_ITEM_TKEY()); pFirst && !pFirst->ICON_NAME().empty())
    SetIcon(m_FirstClearIconImage.Get(), pFirst->ICON_NAME());
  SetText(m_FirstClearCountLabel, "x" + Number(pStage->FIRST_ITEM_COUNT()));
  // The mark shows for each act up to the last cleared one: with 7 cleared, acts 1 to 7 carry it
  // and act 8 does not.
  SetActive(m_FirstReceivedCompleteObject, pRecord && pRecord->LIMIT_CLEAR_ACT() >= pStage->ACT_ID());

  // Icons and counts are switched off first, so a stage with fewer rewards than the last one keeps
  // none of the old ones.
  for (const auto& hIcon : m_arrRewardIconImage) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : m_arrRewardItemCountLabel) {
    if (ui::Label* pLabel = hLabel.Get()) pLabel->SetEnabled(false);
  }
  size_t nSlot = 0;
  for (const std::string& strPackage : pStage->ARR_REWARD_PACKAGE()) {
    if (nSlot >= m_arrRewardIconImage.size()) break;
    const RewardPackageTemplate* pPackage = RewardPackageManager::HasInstance()
                                                ? RewardPackageManager::Instance()->GetPackageTemplate(strPackage)
                                                : nullptr;
    const BaseItemTemplate* pItem = pPackage ? MenuItem(pPackage->ITEM_TKEY()) : nullptr;
    // A package or item that cannot be found uses up no slot, so the rewards that are found stand
    // side by side from the first slot.
    if (!pItem) continue;
    SetIcon(m_arrRewardIconImage[nSlot].Get(), pItem->ICON_NAME());
    if (nSlot < m_arrRewardItemCountLabel.size()) {
      if (ui::Label* pLabel = m_arrRewardItemCountLabel[nSlot].Get()) {
        pLabel->SetEnabled(true);
        // The amount depends on the act, so the same package can show different counts on
        // different acts.
        pLabel->SetText(Number(pPackage->GetItemCount(pStage->ACT_ID())));
      }
    }
    ++nSlot;
  }

  SetIcon(m_CostItemIconImage.Get(), MenuItemIcon(pStage->JOIN_COST_ITEM_TKEY()));
  // Owning exactly the cost is enough. The result colours the cost and also decides whether start
  // and mop-up can be pressed.
  const bool bAffordable = MenuOwnedCount(pStage->JOIN_COST_ITEM_TKEY()) >= pStage->JOIN_COST_ITEM_COUNT();
  SetText(m_CostItemCountLabel, "x" + std::to_string(pStage->JOIN_COST_ITEM_COUNT()));
  SetColor(m_CostItemCountLabel, bAffordable);

  switch (_GetStatus(nRest > 0)) {
    case eDailyDungeonStatus::NOT_CLEAR:
      SetButton(m_StartButton, true, bAffordable);
      // Mop-up stays visible but cannot be pressed until the act has been cleared.
      SetButton(m_MopupButton, true, false);
      SetButton(m_ResetButton, false, false);
      SetActive(m_TimeObject, false);
      break;
    case eDailyDungeonStatus::CLEAR:
      SetButton(m_StartButton, true, bAffordable);
      // A cleared act can be played again or mopped up, and both depend on the same entry cost.
      SetButton(m_MopupButton, true, bAffordable);
      SetButton(m_ResetButton, false, false);
      SetActive(m_TimeObject, false);
      break;
    case eDailyDungeonStatus::NOT_ENOUGH_COUNT:
      SetButton(m_StartButton, false, false);
      SetButton(m_MopupButton, false, false);
      // Reset takes the place of start and mop-up, and can be pressed only while resets are left:
      // with a maximum of 2 and 2 used, 2 - 2 > 0 fails and it is shown dead.
      SetButton(m_ResetButton, true, info.MAX_INIT_COUNT - (pRecord ? pRecord->INIT_COUNT() : 0) > 0);
      break;
    // Without a selected stage or a user the buttons keep their state.
    case eDailyDungeonStatus::NONE:
      break;
  }
}

// Besides answering, this opens the "no team member" message when the team is missing or empty, so
// callers simply return on false.
bool UI_DailyDungeon_StageInfo::_HasTeamMember() const {
  const TeamInstanceData* pTeam = TeamOf(m_SelectStageTemplateData);
  if (pTeam && !pTeam->LIST_CHARACTER().empty()) return true;
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                        eMessageBoxDescType::STRING_MSG_DESC_NO_TEAM_MEMBER, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
  return false;
}

void UI_DailyDungeon_StageInfo::OnClickStart() {
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  if (!pStage || !_HasTeamMember()) return;
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  // The stage is captured with the request, so the answer starts the act that was asked for even
  // if another one is selected meanwhile.
  ClientNetworkManager::Instance()->SendDailyStageStart(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf, pStage](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        if (UI_DailyDungeon_StageInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedStart(eResult, pStage);
      });
}

void UI_DailyDungeon_StageInfo::OnClickSequentialStart() {
  // Kept for a control that may call it; the panel's own buttons never do.
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  if (!pStage || !_HasTeamMember()) return;
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  // Sends the general stage start instead of the daily one; a success is handled by the same
  // _OnReceivedStart.
  ClientNetworkManager::Instance()->SendStageStart(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf, pStage](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        if (UI_DailyDungeon_StageInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedStart(eResult, pStage);
      });
}

void UI_DailyDungeon_StageInfo::_OnReceivedStart(ePacketResult eResult, const StageTemplateData* pStage) {
  // A failed answer changes nothing here, and the panel stays open.
  if (eResult != ePacketResult::SUCCESS) return;
  // The stage goes to the game manager before the state change, so it is already set when the new
  // state begins.
  GameManager::Instance()->SELECT_STAGE(pStage);
  if (StateManager* pStates = StateManager::Instance())
    pStates->ChangeState(eStateType::STATE_TYPE_DAILY_DUNGEON, {pStage});
  UIManager::Instance()->StopStackUI();
  CameraController* pCamera = CameraController::Instance();
  if (render::Camera* pMain = pCamera ? pCamera->MAIN_CAMERA() : nullptr) pMain->SetEnabled(true);
}

void UI_DailyDungeon_StageInfo::OnClickMopup() {
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  // The team check applies to mop-up as well, although no fight is entered from here.
  if (!pStage || !_HasTeamMember()) return;
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  ClientNetworkManager::Instance()->SendDailyStageMopup(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_DailyDungeon_StageInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedMopUp(eResult, dicBody);
      });
}

void UI_DailyDungeon_StageInfo::_OnReceivedMopUp(ePacketResult eResult, const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  // Redraws the panel from the player's current record, so counts and buttons are renewed before
  // the result popup covers them.
  Refresh();
  // The popup is loaded by callback, so the answer is parked in this field until
  // _LoadCompleteMopUpResult picks it up.
  m_dicMopUpResult = dicBody;
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Daily_Dungeon_Mop_up_Result,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_DailyDungeon_StageInfo* pSelf = hSelf.Get()) pSelf->_LoadCompleteMopUpResult(pMakeUI);
      },
      false);
}

void UI_DailyDungeon_StageInfo::_LoadCompleteMopUpResult(engine::GameObject* pMakeUI) {
  if (auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_DailyDungeon_Mopup_Main>() : nullptr) {
    // The popup's Refresh reads the rewards and the stage, so both are set first. The parent is
    // needed later, when an advert bonus has to redraw this panel.
    pPopup->ARR_REWARD(AnswerList(m_dicMopUpResult));
    pPopup->SELECT_STAGE_TEMPLATE(m_SelectStageTemplateData);
    pPopup->PARENT_HANDLER(this);
    pPopup->Refresh();
  }
  // Dropped even when the popup could not be filled, so an old answer is not kept alive.
  m_dicMopUpResult = nullptr;
}

void UI_DailyDungeon_StageInfo::OnClickInitCount() {
  engine::Handle<UI_DailyDungeon_StageInfo> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Daily_Dungeon_Reset_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_DailyDungeon_StageInfo* pSelf = hSelf.Get()) pSelf->_OnLoadResetPopup(pMakeUI);
      },
      false);
}

void UI_DailyDungeon_StageInfo::_OnLoadResetPopup(engine::GameObject* pMakeUI) {
  auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_DailyDungeon_Init_Main>() : nullptr;
  if (!pPopup) return;
  // Parent and stage go in before Refresh: without a stage the popup's Refresh returns at once,
  // and the parent is what gets redrawn after a purchase.
  pPopup->PARENT_HANDLER(this);
  pPopup->STAGE_TEMPLATE_DATA(m_SelectStageTemplateData);
  pPopup->Refresh();
}

void UI_DailyDungeon_StageInfo::OnClickExit() {
  if (UI_DailyDungeon_Main* pMain = m_ParentHandler.Get()) pMain->ActInfoMode();
}

// ---- The menu ----

void UI_DailyDungeon_Main::Awake() {
  engine::Handle<UI_DailyDungeon_Main> hSelf(this);
  // The list needs its parent before the Refresh below, because it copies that handle into each
  // card.
  if (UI_DailyDungeon_ActInfo* pList = m_ActInfoHandler.Get()) pList->m_ParentHandler = hSelf;
  if (UI_DailyDungeon_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->m_ParentHandler = hSelf;
  // The menu opens on the list, so the act panel is hidden whatever state it was built in.
  if (UI_DailyDungeon_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->GetGameObject()->SetActive(false);
  if (UI_DailyDungeon_ActInfo* pList = m_ActInfoHandler.Get()) {
    pList->GetGameObject()->SetActive(true);
    pList->Refresh();
  }
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

void UI_DailyDungeon_Main::ActInfoMode() {
  if (UI_DailyDungeon_ActInfo* pList = m_ActInfoHandler.Get()) {
    pList->GetGameObject()->SetActive(true);
    // Coming back redraws the cards, as entries and cleared acts may have changed while the panel
    // was open.
    pList->Refresh();
  }
  if (UI_DailyDungeon_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->GetGameObject()->SetActive(false);
}

void UI_DailyDungeon_Main::StageInfoMode(int32_t nEpisode) {
  // The episode has to be stored before the panel is activated: its OnEnable works out the opening
  // tab and act from it.
  if (UI_DailyDungeon_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->m_JoinEpisodeType = nEpisode;
  if (UI_DailyDungeon_ActInfo* pList = m_ActInfoHandler.Get()) pList->GetGameObject()->SetActive(false);
  if (UI_DailyDungeon_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->GetGameObject()->SetActive(true);
}

void UI_DailyDungeon_Main::OnClickClose() {
  // The last screen of the stack off, the screens it hid come back.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseForceStackUI();
}

// ---- Mop-up result ----

void UI_DailyDungeon_Mopup_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_StageLabel) m_StageLabel = Find<ui::Label>(self, "Label_Stage");
  // Icon and count are added in pairs, so one index means the same slot in both lists. Handles
  // that are already set are kept.
  if (m_arrRewardIcon.empty()) {
    for (int32_t i = 1; i <= kMopupSlots; ++i) {
      m_arrRewardIcon.push_back(Find<ui::Image>(self, "Reward_" + std::to_string(i) + "/Icon"));
      m_arrRewardCountLabel.push_back(Find<ui::Label>(self, "Reward_" + std::to_string(i) + "/Count"));
    }
  }
  if (!m_ADSObject) m_ADSObject = FindObject(self, "ADS");
  if (!m_ADSButton) m_ADSButton = Find<ui::Button>(self, "ADS/Btn_ADS");
}

void UI_DailyDungeon_Mopup_Main::Refresh() {
  if (engine::GameObject* pADS = m_ADSObject.Get()) {
    // Looked up once and kept. Setting "Start" to 0 undoes the 1 that _ShowResult sets after an
    // advert was not completed.
    if (!m_ADSAnimator) m_ADSAnimator = engine::Handle<ui::Animator>(pADS->GetComponent<ui::Animator>());
    if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger("Start", 0);
  }
  if (m_stageTemplateData) SetText(m_StageLabel, ActTitle(m_stageTemplateData));
  if (!m_arrReward || !m_arrReward->IsArray()) return;
  size_t nSlot = 0;
  for (const json::NodePtr& entry : m_arrReward->Elements()) {
    stGameRewardItem reward;
    // Entries that are not objects or do not parse use no slot. Valid ones past the last slot are
    // passed over by the size checks below.
    if (!entry || !entry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(entry, reward)) continue;
    if (nSlot < m_arrRewardIcon.size()) SetIcon(m_arrRewardIcon[nSlot].Get(), MenuItemIcon(reward.ITEM_TKEY));
    if (nSlot < m_arrRewardCountLabel.size()) SetText(m_arrRewardCountLabel[nSlot], Number(reward.ITEM_COUNT));
    ++nSlot;
  }
}

void UI_DailyDungeon_Mopup_Main::OnClickExit() { ClosePopup(); }

void UI_DailyDungeon_Mopup_Main::OnClickADS() {
  engine::Handle<UI_DailyDungeon_Mopup_Main> hSelf(this);
  OrvelADSManager::Instance()->ShowADSReward([hSelf](bool bCompleted) {
    if (UI_DailyDungeon_Mopup_Main* pSelf = hSelf.Get()) pSelf->_ShowResult(bCompleted);
  });
}

// Without completion the popup stays and its advert object is restarted, so the player can try
// again. With completion the popup closes first and the bonus is then requested for the rewards it
// was showing.
void UI_DailyDungeon_Mopup_Main::_ShowResult(bool bCompleted) {
  if (!bCompleted) {
    if (engine::GameObject* pADS = m_ADSObject.Get()) {
      // Switching the object off and on again puts it through a fresh activation before the
      // animator value is set.
      pADS->SetActive(false);
      pADS->SetActive(true);
      // Used only when Refresh found no animator on the advert object itself; the one on the
      // button then stands in.
      if (!m_ADSAnimator) {
        if (ui::Button* pButton = m_ADSButton.Get())
          m_ADSAnimator = engine::Handle<ui::Animator>(pButton->GetGameObject()->GetComponent<ui::Animator>());
      }
      if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger("Start", 1);
    }
    return;
  }
  // Everything needed after ClosePopup is copied to locals first, because closing may take this
  // popup and its members away.
  const json::NodePtr arrReward = m_arrReward;
  engine::Handle<UI_DailyDungeon_Mopup_Main> hSelf(this);
  engine::Handle<UI_DailyDungeon_StageInfo> hParent = m_ParentHandler;
  ClosePopup();
  ClientNetworkManager::Instance()->SendGetADSBonusReward(
      arrReward, DungeonPublic().VIEW_ADS_MULTIPLE, 0,
      [hSelf, hParent](ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
        OnReceivedADS(hSelf, hParent, eResult, dicBody);
      });
}

// Static and working on handles, since the popup was closed before the request went out. The popup
// and the panel are each redrawn only if they still exist.
void UI_DailyDungeon_Mopup_Main::OnReceivedADS(engine::Handle<UI_DailyDungeon_Mopup_Main> hSelf,
                                               engine::Handle<UI_DailyDungeon_StageInfo> hParent, ePacketResult eResult,
                                               const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  if (UI_DailyDungeon_Mopup_Main* pSelf = hSelf.Get()) pSelf->Refresh();
  if (UI_DailyDungeon_StageInfo* pParent = hParent.Get()) pParent->Refresh();
  const json::NodePtr arrGranted = AnswerList(dicBody);
  const size_t nCount = arrGranted && arrGranted->IsArray() ? arrGranted->Elements().size() : 0;
  UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2,
                                   nCount < 9 ? eUIType::Pf_Ui_Reward_ResultPopup : eUIType::Pf_Ui_Reward_Big_ItemPopup,
                                   {arrGranted});
}

// ---- Entry reset ----

void UI_DailyDungeon_Init_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_RequireItemIconImage) m_RequireItemIconImage = Find<ui::Image>(self, "Img_Require");
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = Find<ui::Label>(self, "Label_Require");
  if (!m_RestInitCountLabel) m_RestInitCountLabel = Find<ui::Label>(self, "Label_Rest");
  if (!m_BuyButton) m_BuyButton = Find<ui::Button>(self, "Btn_Buy");
}

void UI_DailyDungeon_Init_Main::Refresh() {
  if (!m_StageTemplateData || !MenuSelfUser() || !DungeonRow(m_StageTemplateData->EPISODE_ID())) return;
  const DailyDungeonInstanceData* pRecord = DungeonRecord(m_StageTemplateData->EPISODE_ID());
  // Without a record both counts are 0, so no entry is used up and the reset cannot be bought.
  const int32_t nInit = pRecord ? pRecord->INIT_COUNT() : 0;
  const int32_t nJoin = pRecord ? pRecord->JOIN_COUNT() : 0;
  const DailyDungeonPublicData& info = DungeonPublic();
  const double dOwned = MenuOwnedCount(info.INIT_ITEM_TKEY);
  SetIcon(m_RequireItemIconImage.Get(), MenuItemIcon(info.INIT_ITEM_TKEY));
  // A reset is offered only when all entries are used and resets are left. With 3 entries and 2
  // resets allowed, 3 used and 1 reset passes, while 2 used or 2 resets does not.
  bool bBuyable = nJoin >= info.MAX_JOIN_COUNT && nInit < info.MAX_INIT_COUNT;
  // The price disappears once no resets are left, rather than showing a cost that cannot be paid.
  SetText(m_RequireItemCountLabel, nInit < info.MAX_INIT_COUNT ? Number(info.INIT_COST_ITEM_COUNT) : std::string());
  const bool bEnough = info.INIT_COST_ITEM_COUNT <= dOwned;
  SetColor(m_RequireItemCountLabel, bEnough);
  // Too few items overrules the other two conditions; owning exactly the price is enough.
  if (!bEnough) bBuyable = false;
  SetText(m_RestInitCountLabel, ": " + std::to_string(info.MAX_INIT_COUNT - nInit));
  SetButtonOn(m_BuyButton, bBuyable);
}

void UI_DailyDungeon_Init_Main::OnClickExit() { ClosePopup(); }

void UI_DailyDungeon_Init_Main::OnClickBuy() {
  if (!m_StageTemplateData) return;
  engine::Handle<UI_DailyDungeon_Init_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendStageJoinInit(
      m_StageTemplateData->EPISODE_ID(), [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        UI_DailyDungeon_Init_Main* pSelf = hSelf.Get();
        // On failure the popup stays open with its contents unchanged, so the purchase can be
        // tried again.
        if (eResult != ePacketResult::SUCCESS || !pSelf) return;
        // The panel is redrawn before closing, because the parent handle is read through this
        // popup, which may be gone after ClosePopup.
        if (UI_DailyDungeon_StageInfo* pParent = pSelf->m_ParentHandler.Get()) pParent->Refresh();
        ClosePopup();
      });
}

// ---- Templates ----

namespace {

// Creates one card's children first and then looks them up by the same names, so renaming a child
// means changing both places. The button is bound last, when the component that handles it exists.
void BuildCard(engine::GameObject& parent, int32_t nIndex) {
  engine::GameObject* pCard = AddChild(parent, ("Card_" + std::to_string(nIndex)).c_str());
  pCard->AddComponent<ui::Image>();
  AddLabel(*pCard, "Label_Title", "");
  AddLabel(*pCard, "Label_Level", "");
  AddLabel(*pCard, "Label_Join", "");
  AddChild(*pCard, "Img_Reward")->AddComponent<ui::Image>();
  AddLabel(*pCard, "Label_Reward", "");
  AddLabel(*pCard, "Label_Day", "");
  // The glow sits behind the button it marks.
  AddChild(*pCard, "OpenEffect")->AddComponent<ui::Image>();
  AddButton(*pCard, "Btn_Enter", "Label", "Enter");
  AddChild(*pCard, "Lock")->AddComponent<ui::Image>();
  auto* pItem = pCard->AddComponent<UI_DailyDungeon_GridItem>();
  // Card 0 gets 7000 and card 1 gets 7001. This value is the episode used for the dungeon row, the
  // player's record and the act panel.
  pItem->m_EpisodeType = 7000 + nIndex;
  pItem->m_TitleLabel = Find<ui::Label>(*pCard, "Label_Title");
  pItem->m_CurrentStageNumberLabel = Find<ui::Label>(*pCard, "Label_Level");
  pItem->m_JoinCountLabel = Find<ui::Label>(*pCard, "Label_Join");
  pItem->m_RewardItemImage = Find<ui::Image>(*pCard, "Img_Reward");
  pItem->m_RewardItemLabel = Find<ui::Label>(*pCard, "Label_Reward");
  pItem->m_PossibleEnterDayLabel = Find<ui::Label>(*pCard, "Label_Day");
  pItem->m_EnterButton = Find<ui::Button>(*pCard, "Btn_Enter");
  pItem->m_OpenEffect = FindObject(*pCard, "OpenEffect");
  pItem->m_LockObject = FindObject(*pCard, "Lock");
  template_build::BindButton(*pCard, "Btn_Enter", pItem, &UI_DailyDungeon_GridItem::OnClickJoin);
}

// Works in three passes: create the children, store handles to them in the panel component, then
// bind the buttons. The paths in the second pass depend on the names in the first, for example
// "Cost/Icon" on the child "Cost" and its "Icon".
void BuildStageInfo(engine::GameObject& panel, UI_DailyDungeon_StageInfo& info) {
  AddLabel(panel, "Label_Title", "");
  engine::GameObject* pFirst = AddChild(panel, "FirstClear");
  AddChild(*pFirst, "Icon")->AddComponent<ui::Image>();
  AddLabel(*pFirst, "Count", "");
  AddChild(*pFirst, "Received")->AddComponent<ui::Image>();
  for (int32_t i = 1; i <= kPanelRewardSlots; ++i) {
    engine::GameObject* pSlot = AddChild(panel, ("Reward_" + std::to_string(i)).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
  }
  AddLabel(panel, "Label_RestJoin", "");
  engine::GameObject* pCost = AddChild(panel, "Cost");
  AddChild(*pCost, "Icon")->AddComponent<ui::Image>();
  AddLabel(*pCost, "Count", "");
  AddButton(panel, "Btn_Start", "Label", "Start");
  AddButton(panel, "Btn_Mopup", "Label", "Mop-up");
  AddButton(panel, "Btn_Reset", "Label", "Reset");
  AddButton(panel, "Btn_Back", "Label", "Back");
  AddChild(panel, "Time");
  act_panel::BuildTabs(panel, info, kActTabs);
  // The buttons are built for positions 1 to 5 within a tab; the offset set in Refresh turns a
  // position into the real act.
  for (int32_t a = 1; a <= kActsPerTab; ++a)
    info.m_arrStageInfoGridItem.emplace_back(act_panel::BuildActButton<UI_DailyDungeon_StageInfo_GridItem>(panel, a));
  auto* pTeamPanel = act_panel::BuildTeamStrip<UI_DailyDungeon_StageInfo_TeamSetting>(panel, kTeamSlots);
  engine::GameObject& team = *pTeamPanel->GetGameObject();
  pTeamPanel->m_TeamSettingButton = Find<ui::Button>(team, "Btn_Team");
  // The team strip keeps a way back to the panel, which it redraws after the team screen closes.
  pTeamPanel->m_ParentHandler = engine::Handle<UI_DailyDungeon_StageInfo>(&info);

  info.m_TitleLabel = Find<ui::Label>(panel, "Label_Title");
  info.m_FirstClearIconImage = Find<ui::Image>(panel, "FirstClear/Icon");
  info.m_FirstClearCountLabel = Find<ui::Label>(panel, "FirstClear/Count");
  info.m_FirstReceivedCompleteObject = FindObject(panel, "FirstClear/Received");
  for (int32_t i = 1; i <= kPanelRewardSlots; ++i) {
    // Icon and count of one slot are pushed together, as Refresh uses one index for both lists.
    info.m_arrRewardIconImage.push_back(Find<ui::Image>(panel, "Reward_" + std::to_string(i) + "/Icon"));
    info.m_arrRewardItemCountLabel.push_back(Find<ui::Label>(panel, "Reward_" + std::to_string(i) + "/Count"));
  }
  info.m_RestJoinCountLabel = Find<ui::Label>(panel, "Label_RestJoin");
  info.m_CostItemIconImage = Find<ui::Image>(panel, "Cost/Icon");
  info.m_CostItemCountLabel = Find<ui::Label>(panel, "Cost/Count");
  info.m_StartButton = Find<ui::Button>(panel, "Btn_Start");
  info.m_MopupButton = Find<ui::Button>(panel, "Btn_Mopup");
  info.m_ResetButton = Find<ui::Button>(panel, "Btn_Reset");
  info.m_TimeObject = FindObject(panel, "Time");
  info.m_TeamSettingHandler = engine::Handle<UI_DailyDungeon_StageInfo_TeamSetting>(pTeamPanel);
  template_build::BindButton(panel, "Btn_Start", &info, &UI_DailyDungeon_StageInfo::OnClickStart);
  template_build::BindButton(panel, "Btn_Mopup", &info, &UI_DailyDungeon_StageInfo::OnClickMopup);
  template_build::BindButton(panel, "Btn_Reset", &info, &UI_DailyDungeon_StageInfo::OnClickInitCount);
  template_build::BindButton(panel, "Btn_Back", &info, &UI_DailyDungeon_StageInfo::OnClickExit);
}

}  // namespace

// The cards and the panel are built before the menu component that ties them together, and the
// close button is bound last because its target is that component.
void UI_DailyDungeon_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  engine::GameObject* pList = AddChild(root, "ActInfo");
  for (int32_t i = 0; i < kDungeonCards; ++i) BuildCard(*pList, i);
  AddButton(*pList, "Btn_Close", "Label", "X");
  auto* pActInfo = pList->AddComponent<UI_DailyDungeon_ActInfo>();
  for (int32_t i = 0; i < kDungeonCards; ++i) {
    // The lookup by name relies on the cards built above, with the same numbering from 0.
    pActInfo->m_arrGridItem.push_back(Find<UI_DailyDungeon_GridItem>(*pList, "Card_" + std::to_string(i)));
  }
  engine::GameObject* pPanel = AddChild(root, "StageInfo");
  pPanel->SetActive(false);
  auto* pStageInfo = pPanel->AddComponent<UI_DailyDungeon_StageInfo>();
  BuildStageInfo(*pPanel, *pStageInfo);
  auto* pMain = root.AddComponent<UI_DailyDungeon_Main>();
  // Awake reaches the list and the panel only through these two handles; without them neither
  // would be given its parent.
  pMain->m_ActInfoHandler = engine::Handle<UI_DailyDungeon_ActInfo>(pActInfo);
  pMain->m_StageInfoHandler = engine::Handle<UI_DailyDungeon_StageInfo>(pStageInfo);
  template_build::BindButton(*pList, "Btn_Close", pMain, &UI_DailyDungeon_Main::OnClickClose);
}

// The names used here are the ones Awake looks for, including the nested "ADS/Btn_ADS", so the two
// have to change together.
void UI_DailyDungeon_Mopup_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Stage", "");
  for (int32_t i = 1; i <= kMopupSlots; ++i) {
    engine::GameObject* pSlot = AddChild(root, ("Reward_" + std::to_string(i)).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
  }
  engine::GameObject* pADS = AddChild(root, "ADS");
  // The advert object and its button each get an animator: Refresh takes the first, and
  // _ShowResult falls back on the button's when none was found.
  pADS->AddComponent<ui::Animator>();
  AddButton(*pADS, "Btn_ADS", "Label", "AD x2")->AddComponent<ui::Animator>();
  AddButton(root, "Btn_Close", "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_DailyDungeon_Mopup_Main>();
  template_build::BindButton(root, "ADS/Btn_ADS", pPopup, &UI_DailyDungeon_Mopup_Main::OnClickADS);
  template_build::BindButton(root, "Btn_Close", pPopup, &UI_DailyDungeon_Mopup_Main::OnClickExit);
}

// Awake finds the icon, the two labels and the buy button by the names given here. The title is
// fixed text that Refresh does not change.
void UI_DailyDungeon_Init_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Reset entries");
  AddChild(root, "Img_Require")->AddComponent<ui::Image>();
  AddLabel(root, "Label_Require", "");
  AddLabel(root, "Label_Rest", "");
  AddButton(root, "Btn_Buy", "Label", "Buy");
  AddButton(root, "Btn_Close", "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_DailyDungeon_Init_Main>();
  template_build::BindButton(root, "Btn_Buy", pPopup, &UI_DailyDungeon_Init_Main::OnClickBuy);
  template_build::BindButton(root, "Btn_Close", pPopup, &UI_DailyDungeon_Init_Main::OnClickExit);
}

// Has to run before any of the three screens is requested by its UI type, since the type's name is
// the key under which the builder is registered.
void RegisterDailyDungeonMenuTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon)),
                                          &UI_DailyDungeon_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon_Mop_up_Result)),
                                          &UI_DailyDungeon_Mopup_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Daily_Dungeon_Reset_Popup)),
                                          &UI_DailyDungeon_Init_Main::BuildTemplate);
}
