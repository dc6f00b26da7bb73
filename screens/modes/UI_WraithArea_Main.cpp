/*
 * Runs the wraith area: an episode list, a stage panel with tabs of acts, a popup for resetting
 * entries and a popup with mop-up rewards. A click on an entry climbs from the entry through the
 * list to UI_WraithArea_Main, which stores the episode in the panel and swaps list for panel;
 * enabling the panel picks the first tab and clears the selected act. Changes of tab, act, team or
 * entries all end in the panel's Refresh, which redraws it from the managers' current data. The
 * sequential mode is a flag in GameManager that the panel's Refresh and countdown read. Widget
 * handles are filled in while the templates are built, and server and loading callbacks reach
 * their objects through handles.
 */
#include "screens/modes/UI_WraithArea_Main.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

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
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/WraithInfoManager.h"
#include "modes/WraithInstanceData.h"
#include "modes/WraithInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/ActPanelParts.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

constexpr int32_t kWraithEpisodes = 10;
// Used both for the number of act buttons and for the offset of a tab, so the two stay in step:
// tab 2 starts at offset 10.
constexpr int32_t kWraithActsPerTab = 5;
constexpr int32_t kWraithRewardSlots = 4;
constexpr int32_t kWraithMopUpSlots = 4;
constexpr int32_t kWraithTeamSlots = 4;
// The countdown lowers the number before showing it, so 6 steps show 5 down to 0 and last six
// seconds.
constexpr int32_t kWraithCountdownSteps = 6;
constexpr double kWraithStatCacheSeconds = 5;
// The bonus stats are whole percentages, applied as the single-precision 0.01 they were made with.
constexpr double kWraithPercent = static_cast<double>(0.01f);

UserData* AreaSelfUser() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

const WraithInfo* AreaRow(int32_t nEpisode) {
  return WraithInfoManager::HasInstance() ? WraithInfoManager::Instance()->GetWraithInfo(nEpisode) : nullptr;
}

// Null covers no user, no record manager and no record for the episode alike; callers read it as
// nothing used so far.
const WraithInstanceData* AreaRecord(int32_t nEpisode) {
  UserData* pUser = AreaSelfUser();
  const WraithInstanceManager* pRecords = pUser ? pUser->GetManager<WraithInstanceManager>() : nullptr;
  return pRecords ? pRecords->GetInstanceData(nEpisode) : nullptr;
}

// Without the info manager the maximum is 0, which makes the panel treat the episode as having no
// entries left.
int32_t AreaMaxJoin() { return WraithInfoManager::HasInstance() ? WraithInfoManager::Instance()->MAX_JOIN_COUNT() : 0; }

// With a maximum of 3 and a JOIN_COUNT of 2, 1 entry is left. The result is not clamped at 0,
// which is why callers compare with "below 1".
int32_t AreaRestJoin(int32_t nEpisode) {
  const WraithInstanceData* pRecord = AreaRecord(nEpisode);
  return AreaMaxJoin() - (pRecord ? pRecord->JOIN_COUNT() : 0);
}

std::string AreaJoinText(int32_t nRest) { return std::to_string(nRest) + "/" + std::to_string(AreaMaxJoin()); }

// No user, no item manager and an empty key all count as 0 owned.
double AreaOwnedCount(const std::string& strItemKey) {
  UserData* pUser = AreaSelfUser();
  const ItemInstanceManager* pItems = pUser ? pUser->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strItemKey.empty() ? pItems->GetItemCount(strItemKey) : 0;
}

// Empty keys are turned away before the manager is asked. Callers that must tell an unknown item
// from a known one use this; AreaItemIcon reduces it to an icon name.
const BaseItemTemplate* AreaItem(const std::string& strItemKey) {
  return ItemTemplateManager::HasInstance() && !strItemKey.empty()
             ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey)
             : nullptr;
}

std::string AreaItemIcon(const std::string& strItemKey) {
  const BaseItemTemplate* pItem = AreaItem(strItemKey);
  return pItem ? pItem->ICON_NAME() : std::string();
}

std::string AreaNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// An empty key stays an empty text and is not looked up.
std::string AreaText(const std::string& strKey) { return strKey.empty() ? std::string() : Localised(strKey); }

// Like the two button helpers below, it ignores a handle without a target, so a panel that lacks a
// widget still works.
void AreaColor(const engine::Handle<ui::Label>& hLabel, bool bEnough) {
  if (ui::Label* pLabel = hLabel.Get())
    pLabel->SetColor(bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
}

void AreaButtonOn(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// Hides the button's whole object, while AreaButtonOn leaves it visible and only changes whether
// it can be pressed. The panel's Refresh uses both on the same buttons.
void AreaButtonShown(const engine::Handle<ui::Button>& hButton, bool bShown) {
  if (ui::Button* pButton = hButton.Get()) pButton->GetGameObject()->SetActive(bShown);
}

// The flag lives in GameManager and not in the panel, so it does not depend on the panel's
// lifetime. Without a GameManager setting it does nothing and reading it gives false.
void AreaSequential(bool bOn) {
  if (GameManager::HasInstance()) GameManager::Instance()->WRAITH_SEQUENTIAL(bOn);
}

bool AreaSequentialOn() { return GameManager::HasInstance() && GameManager::Instance()->WRAITH_SEQUENTIAL(); }

// The member strip, the reward bonus and the team check all find their team here, so they agree on
// it. Without a stage the first wraith team is used.
const TeamInstanceData* AreaTeamOf(const StageTemplateData* pStage) {
  UserData* pUser = AreaSelfUser();
  const TeamInstanceManager* pTeams = pUser ? pUser->GetManager<TeamInstanceManager>() : nullptr;
  if (!pTeams) return nullptr;
  const int32_t nType =
      pStage ? pStage->TEAM_INSTANCE_TYPE() : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_1);
  return pTeams->GetInstanceData(static_cast<eTeamInstanceType>(nType));
}

// The team bonus stat that raises rewards of this item, none for other items.
std::optional<eStatType> AreaBonusStat(const BaseItemTemplate& item) {
  const int32_t nType = static_cast<int32_t>(item.ITEM_TYPE());
  if (nType == static_cast<int32_t>(eItemType::ITEM_TYPE_BONE_PIECE)) return eStatType::CONTENT_WRAITH_BONE_PER;
  // Both ranges include their ends. Types 1211 to 1213 lie between them and get no bonus.
  if ((nType >= 1201 && nType <= 1210) || (nType >= 1214 && nType <= 1221))
    return eStatType::CONTENT_WRAITH_MAGIC_STONE_PER;
  return std::nullopt;
}

// Empties a set of reward slots by switching its widgets off; whoever fills a label again has to
// enable it as well.
void AreaDisableSlots(const std::vector<engine::Handle<ui::Image>>& arrIcon,
                      const std::vector<engine::Handle<ui::Label>>& arrLabel) {
  for (const auto& hIcon : arrIcon) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : arrLabel) {
    if (ui::Label* pLabel = hLabel.Get()) pLabel->SetEnabled(false);
  }
}

// A missing value and one that is not an array both become null, which the mop-up popup draws as
// an empty row.
json::NodePtr AreaAnswerArray(const json::NodePtr& dicBody, ePacketBodyType eSlot) {
  json::NodePtr value = VornaGlobal::GetArray(dicBody, GetPacketBodyTypeName(eSlot));
  return value && value->IsArray() ? value : nullptr;
}

template <class T>
engine::Handle<T> AreaFind(engine::GameObject& root, const std::string& strPath) {
  return engine::Handle<T>(ui::FindWidget<T>(root, strPath));
}
engine::Handle<engine::GameObject> AreaFindObject(engine::GameObject& root, const std::string& strPath) {
  return engine::Handle<engine::GameObject>(ui::FindInChildren(root, strPath));
}

}  // namespace

// ---- Episode entry ----

void UI_WraithArea_GridItem::Refresh() {
  // Needs a user and an info row for the episode; otherwise the entry is left untouched.
  if (!AreaSelfUser() || !AreaRow(m_EpisodeType)) return;
  // Without a record the entry keeps what its template shows.
  if (AreaRecord(m_EpisodeType)) SetText(m_EnterCountLabel, AreaJoinText(AreaRestJoin(m_EpisodeType)));
}

// The parent handle is set by the list's Refresh, so a click before the first Refresh has no
// effect.
void UI_WraithArea_GridItem::OnClickJoin() {
  if (UI_WraithArea_ActInfo* pList = m_ParentHandler.Get()) pList->Join(m_EpisodeType);
}

// ---- Episode list ----

void UI_WraithArea_ActInfo::Refresh() {
  engine::Handle<UI_WraithArea_ActInfo> hSelf(this);
  for (const auto& hItem : m_arrGridItem) {
    if (UI_WraithArea_GridItem* pItem = hItem.Get()) {
      // The template builder does not set the parent, so it is handed over here, before the entry
      // can be used.
      pItem->m_ParentHandler = hSelf;
      pItem->Refresh();
    }
  }
}

void UI_WraithArea_ActInfo::Join(int32_t nEpisode) {
  if (UI_WraithArea_Main* pMain = m_ParentHandler.Get()) pMain->StageInfoMode(nEpisode);
}

// ---- Act button ----

void UI_WraithArea_StageInfo_GridItem::Refresh() {
  if (!AreaSelfUser() || !AreaRow(m_nEpisode)) return;
  const int32_t nAct = ACT();
  const int32_t nLast = StageManager::Instance()->GetStageMaxActID(m_nEpisode);
  // Only the first act of an episode that has stages can be picked.
  SetActive(m_LockObject, nAct >= 2 || nAct == nLast + 1);
  // The exact opposite of the lock above, so a button is either locked or can be pressed. With
  // nLast 0, act 1 equals nLast + 1 and is locked; with nLast 5, act 1 is open and act 2 is
  // locked.
  AreaButtonOn(m_SelectButton, nAct <= 1 && nAct != nLast + 1);
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(m_nEpisode, nAct);
  const UI_WraithArea_StageInfo* pParent = m_ParentHandler.Get();
  // Stages are compared by address, as the selection also comes from StageManager's GetStage. The
  // test for pStage matters: with nothing selected, a button without a stage would otherwise match
  // null and be marked.
  SetActive(m_SelectObject, pStage && pParent && pParent->SELECT_STAGE_TEMPLATE() == pStage);
}

void UI_WraithArea_StageInfo_GridItem::OnClickSelect() {
  if (!AreaSelfUser()) return;
  const StageTemplateData* pStage = StageManager::Instance()->GetStage(m_nEpisode, ACT());
  UI_WraithArea_StageInfo* pParent = m_ParentHandler.Get();
  // The panel redraws its whole row of buttons in response, which also takes the mark off the act
  // selected before.
  if (pStage && pParent) pParent->SelectTemplateData(pStage);
}

// ---- Member strip ----

void UI_WraithArea_StageInfo_TeamSetting::Refresh() {
  // Without an act the strip is left as it is.
  if (!m_StageTemplateData) return;
  ShowTeamMembers(m_arrDeathHandler, AreaTeamOf(m_StageTemplateData));
}

void UI_WraithArea_StageInfo_TeamSetting::OnClickTeamSetting() {
  engine::Handle<UI_WraithArea_StageInfo_TeamSetting> hSelf(this);
  // The team screen arrives through a callback, so the strip is reached by a handle in case it has
  // gone by then.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_WraithArea_StageInfo_TeamSetting* pSelf = hSelf.Get()) pSelf->_TeamSettingLoadComplete(pMakeUI);
      },
      false);
}

void UI_WraithArea_StageInfo_TeamSetting::_TeamSettingLoadComplete(engine::GameObject* pMakeUI) {
  auto* pScreen = pMakeUI ? pMakeUI->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pScreen) return;
  // Same fallback as in AreaTeamOf, so the team being edited is the one that the strip shows and
  // the check tests.
  const int32_t nType = m_StageTemplateData ? m_StageTemplateData->TEAM_INSTANCE_TYPE()
                                            : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_1);
  // The team type is set before the toggles are refreshed, and the exit action before the screen
  // goes onto the stack, so the screen is fully set up when it is stacked.
  pScreen->TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(nType));
  pScreen->RefreshToggle();
  pScreen->STACK_EXIT(true);
  pScreen->EXIT_ACTION(engine::Action::Bind(this, &UI_WraithArea_StageInfo_TeamSetting::_RefreshTeamSettingExit), this);
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

void UI_WraithArea_StageInfo_TeamSetting::_RefreshTeamSettingExit() {
  Refresh();
  // The panel is redrawn too, because its reward bonus is worked out from the team's chosen
  // equipment set.
  if (UI_WraithArea_StageInfo* pParent = m_ParentHandler.Get()) pParent->Refresh();
}

// ---- Stage panel ----

void UI_WraithArea_StageInfo::Awake() {
  // Links the strip back to this panel; without it a change of team would redraw the strip alone.
  if (UI_WraithArea_StageInfo_TeamSetting* pTeam = m_TeamSettingHandler.Get())
    pTeam->m_ParentHandler = engine::Handle<UI_WraithArea_StageInfo>(this);
  const WraithInfoManager* pInfo = WraithInfoManager::HasInstance() ? WraithInfoManager::Instance() : nullptr;
  // A tab has one label for its selected look and one for its unselected look, and both get the
  // same grade name. The tab index doubles as the grade index; without the info manager the names
  // are empty.
  for (const auto* pLabels : {&m_arrTabOnNameLabel, &m_arrTabOffNameLabel}) {
    for (size_t i = 0; i < pLabels->size(); ++i) {
      SetText((*pLabels)[i], AreaText(pInfo ? pInfo->GetGradeString(static_cast<int32_t>(i)) : std::string()));
    }
  }
}

void UI_WraithArea_StageInfo::OnEnable() {
  // Whenever the panel is switched on it starts again at the first tab with no act selected.
  if (AreaSelfUser()) OnClickTab(0);
}

void UI_WraithArea_StageInfo::OnClickTab(int32_t nTab) {
  // Stored before SelectTemplateData, because the Refresh it runs takes the act offset from this
  // index.
  m_nCurrentTabIndex = nTab;
  for (size_t i = 0; i < m_arrTabOn.size(); ++i) SetActive(m_arrTabOn[i], static_cast<int32_t>(i) == nTab);
  for (size_t i = 0; i < m_arrTabOff.size(); ++i) SetActive(m_arrTabOff[i], static_cast<int32_t>(i) != nTab);
  // The old selection belongs to the acts of the former tab, so it is dropped along with the
  // details shown for it.
  if (AreaSelfUser()) SelectTemplateData(nullptr);
}

// Null is a valid argument and means that no act is selected. The pointer is stored first since
// Refresh reads it from the member.
void UI_WraithArea_StageInfo::SelectTemplateData(const StageTemplateData* pStage) {
  m_SelectStageTemplateData = pStage;
  Refresh();
  if (UI_WraithArea_StageInfo_TeamSetting* pTeam = m_TeamSettingHandler.Get()) pTeam->STAGE_TEMPLATE_DATA(pStage);
}

// The look of the panel while no act is selected: no rewards, with Start and Mop-up disabled.
void UI_WraithArea_StageInfo::_InitRefreshData() {
  if (ui::Image* pIcon = m_FirstRewardIconImage.Get()) pIcon->SetEnabled(false);
  SetText(m_FirstRewardCountLabel, "");
  AreaDisableSlots(m_arrRewardIconImage, m_arrRewardCountLabel);
  SetActive(m_FirstReceivedCompleteObject, false);
  AreaButtonOn(m_StartButton, false);
  AreaButtonOn(m_MopUpButton, false);
  // An earlier Refresh may have hidden these for lack of entries or during a countdown, so they
  // are shown again.
  for (const auto& hObject : m_arrStartObject) SetActive(hObject, true);
  SetActive(m_ResetObject, false);
}

// Draws in two stages. Act buttons, entries left and texts need just the episode; first reward,
// rewards, cost and start buttons need a selected act. An episode without an info row leaves the
// panel unchanged.
void UI_WraithArea_StageInfo::Refresh() {
  const WraithInfo* pInfo = AreaRow(m_JoinEpisodeType);
  if (!pInfo) return;
  engine::Handle<UI_WraithArea_StageInfo> hSelf(this);
  for (const auto& hItem : m_arrGridItem) {
    if (UI_WraithArea_StageInfo_GridItem* pItem = hItem.Get()) {
      pItem->m_ParentHandler = hSelf;
      pItem->m_nEpisode = m_JoinEpisodeType;
      // Parent, episode and offset are set before the button's own Refresh, which works from them.
      // Tab 1 gives an offset of 5.
      pItem->m_nOffsetAct = m_nCurrentTabIndex * kWraithActsPerTab;
      pItem->Refresh();
    }
  }
  const int32_t nRest = AreaRestJoin(m_JoinEpisodeType);
  SetText(m_RestJoinCountLabel, AreaJoinText(nRest));
  SetText(m_EpisodeNameLabel, AreaText(pInfo->TITLE));
  SetText(m_DescLabel, AreaText(pInfo->DESC2));

  const StageTemplateData* pStage = m_SelectStageTemplateData;
  // Without an act the details are reset and the rest is skipped, as everything below reads
  // pStage.
  if (!pStage) {
    _InitRefreshData();
    return;
  }
  if (const BaseItemTemplate* pFirst = AreaItem(pStage->FIRST_ITEM_TKEY()))
    SetIcon(m_FirstRewardIconImage.Get(), pFirst->ICON_NAME());
  SetText(m_FirstRewardCountLabel, "x" + AreaNumber(pStage->FIRST_ITEM_COUNT()));
  UserData* pUser = AreaSelfUser();
  const StageInstanceManager* pStages = pUser ? pUser->GetManager<StageInstanceManager>() : nullptr;
  const StageInstanceData* pStageRecord = pStages ? pStages->GetStageInstanceData(pStage) : nullptr;
  // One clear is enough. The flag marks the first reward as received and, further down, decides
  // between Mop-up and Sequential.
  const bool bCleared = pStageRecord && pStageRecord->CLEAR_COUNT() > 0;
  SetActive(m_FirstReceivedCompleteObject, bCleared);

  // Switched off before filling, so that an act with fewer rewards does not show leftovers of the
  // one before.
  AreaDisableSlots(m_arrRewardIconImage, m_arrRewardCountLabel);
  const TeamInstanceData* pTeam = AreaTeamOf(pStage);
  // The bonus is worked out for the equipment set chosen in the act's team, or for the first set
  // when there is no team.
  const eItemStorageType eStorage = pTeam ? pTeam->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1;
  // Without a stat source, or when it returns nothing, pStat is null and the bonus is shown as 0.
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pStat =
      pSource ? pSource->GetTeamStatSimulation(eTeamType::TEAM_1, eStorage, kWraithStatCacheSeconds) : nullptr;
  const engine::Color green{0, 1, 0, 1};
  size_t nSlot = 0;
  for (const std::string& strPackage : pStage->ARR_REWARD_PACKAGE()) {
    if (nSlot >= m_arrRewardIconImage.size()) break;
    const RewardPackageTemplate* pPackage = RewardPackageManager::HasInstance()
                                                ? RewardPackageManager::Instance()->GetPackageTemplate(strPackage)
                                                : nullptr;
    const BaseItemTemplate* pItem = pPackage ? AreaItem(pPackage->ITEM_TKEY()) : nullptr;
    // A package or item that is unknown is passed over before nSlot advances, so the shown rewards
    // stay next to each other.
    if (!pItem) continue;
    double dTotal = 0;
    // Adds up the package's count over the act's levels, both ends included. Levels 1 to 5 with 10
    // apiece give 50.
    for (int32_t nLevel = pStage->STAGE_LEVEL_MIN(); nLevel <= pStage->STAGE_LEVEL_MAX(); ++nLevel)
      dTotal += pPackage->GetStaticMaxItemCount(nLevel);
    const std::optional<eStatType> stat = AreaBonusStat(*pItem);
    // The stat is a whole percentage: a total of 200 with a stat of 15 gives a bonus of about 30.
    // Items without a bonus stat get 0.
    const double dBonus = stat && pStat ? dTotal * pStat->GetFactorData(*stat) * kWraithPercent : 0;
    SetIcon(m_arrRewardIconImage[nSlot].Get(), pItem->ICON_NAME());
    if (nSlot < m_arrRewardCountLabel.size()) {
      if (ui::Label* pLabel = m_arrRewardCountLabel[nSlot].Get()) {
        pLabel->SetEnabled(true);
        pLabel->SetText("x" + AreaNumber(dTotal) + " <color=" + VornaGlobal::GetColorToHexString(green) + "> (+" +
                        AreaNumber(dBonus) + ")</color>");
      }
    }
    ++nSlot;
  }

  SetIcon(m_CostItemIconImage.Get(), AreaItemIcon(pStage->JOIN_COST_ITEM_TKEY()));
  SetText(m_CostItemCountLabel, "x" + std::to_string(pStage->JOIN_COST_ITEM_COUNT()));
  // Owning exactly the cost is enough: 3 owned at a cost of 3 is not short.
  const bool bShort = AreaOwnedCount(pStage->JOIN_COST_ITEM_TKEY()) < pStage->JOIN_COST_ITEM_COUNT();
  AreaColor(m_CostItemCountLabel, !bShort);
  AreaButtonOn(m_StartButton, !bShort);
  AreaButtonOn(m_MopUpButton, !bShort);
  AreaButtonOn(m_SequentialButton, !bShort);
  // A cleared act offers Mop-up, an uncleared one Sequential. This choice comes before the blocks
  // below, which hide the buttons again when entries run out or a countdown is running.
  AreaButtonShown(m_MopUpButton, bCleared);
  AreaButtonShown(m_SequentialButton, !bCleared);
  // Sequential mode ends by itself when the cost or the entries run out. This has to come before
  // the two later reads of the flag, or the countdown would start for a run that cannot be
  // entered.
  if (bShort || nRest < 1) AreaSequential(false);
  SetActive(m_SequentialEndObject, AreaSequentialOn());
  // With no entries left the reset button takes the place of the start buttons.
  if (nRest < 1) {
    SetActive(m_ResetObject, true);
    for (const auto& hObject : m_arrStartObject) SetActive(hObject, false);
  } else {
    SetActive(m_ResetObject, false);
    // Only Start is switched back on here; whether Mop-up or Sequential shows was already settled
    // by the clear flag.
    if (ui::Button* pStart = m_StartButton.Get()) pStart->GetGameObject()->SetActive(true);
  }
  // Comes after the block above because that one shows Start again, and the start buttons must be
  // hidden while the sequential mode is on.
  if (AreaSequentialOn()) {
    if (m_bOnCoroutine) StartRoutine(_SequentialCountdown(kWraithCountdownSteps));
    for (const auto& hObject : m_arrStartObject) SetActive(hObject, false);
  }
}

// Tells whether the act's team may enter, and shows a message if not. An act must be selected,
// since pStage is used without a test; both callers check that first. A team has to exist and, if
// the episode names a character, contain it.
bool UI_WraithArea_StageInfo::_CheckTeam() const {
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  const TeamInstanceData* pTeam = AreaTeamOf(pStage);
  const WraithInfo* pInfo = AreaRow(pStage->EPISODE_ID());
  const std::string strHero = pInfo ? pInfo->CHAR_TKEY : std::string();
  bool bPass = pTeam != nullptr;
  // When the episode names no character, having a team is enough.
  if (bPass && !strHero.empty()) {
    UserData* pUser = AreaSelfUser();
    const CharacterInstanceManager* pCharacters = pUser ? pUser->GetManager<CharacterInstanceManager>() : nullptr;
    // The result is turned round here: it starts as failed, and a member with the wanted template
    // key makes it pass. Member ids without character data are ignored.
    bPass = false;
    for (const int64_t lMember : pTeam->LIST_CHARACTER()) {
      const CharacterInstanceData* pMember = pCharacters ? pCharacters->GetCharacter(lMember) : nullptr;
      if (pMember && pMember->TEMPLATE_KEY() == strHero) bPass = true;
    }
  }
  if (!bPass) {
    UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                          eMessageBoxDescType::STRING_MSG_DESC_NO_TEAM_MEMBER, eMessageBoxType::OK,
                                          nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
  }
  return bPass;
}

void UI_WraithArea_StageInfo::OnClickStart() {
  // Starting by hand ends the sequential mode before the request goes out, even if the team check
  // then stops it.
  AreaSequential(false);
  _SendStart(false);
}

// The flag is not set here but after the server has accepted the start, so a refused request does
// not switch the mode on.
void UI_WraithArea_StageInfo::OnClickSequential() { _SendStart(true); }

void UI_WraithArea_StageInfo::_SendStart(bool bSequential) {
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  // The order of the two tests matters, as _CheckTeam relies on a selected act.
  if (!pStage || !_CheckTeam()) return;
  engine::Handle<UI_WraithArea_StageInfo> hSelf(this);
  ClientNetworkManager::Instance()->SendStageStart(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf, bSequential](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        if (UI_WraithArea_StageInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedStart(eResult, bSequential);
      });
}

void UI_WraithArea_StageInfo::_OnReceivedStart(ePacketResult eResult, bool bSequential) {
  if (eResult != ePacketResult::SUCCESS) return;
  Refresh();
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  GameManager::Instance()->SELECT_STAGE(pStage);
  // Set after Refresh, since Refresh can clear the flag when the cost or the entries have run out.
  if (bSequential) AreaSequential(true);
  if (StateManager* pStates = StateManager::Instance()) {
    // The state gets the act as its first parameter and a second one, true, for a sequential run
    // only; a normal run passes a single parameter.
    StateParams params{pStage};
    if (bSequential) params.emplace_back(true);
    pStates->ChangeState(eStateType::STATE_TYPE_DAILY_DUNGEON, params);
  }
  UIManager::Instance()->StopStackUI();
  CameraController* pCamera = CameraController::Instance();
  // The main camera is switched on once the stacked screens are stopped. A missing controller or
  // camera is skipped.
  if (render::Camera* pMain = pCamera ? pCamera->MAIN_CAMERA() : nullptr) pMain->SetEnabled(true);
}

void UI_WraithArea_StageInfo::OnClickMopUp() {
  // Mopping up ends the sequential mode even when no request follows. It then goes through the
  // same team check as a normal start.
  AreaSequential(false);
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  if (!pStage || !_CheckTeam()) return;
  engine::Handle<UI_WraithArea_StageInfo> hSelf(this);
  ClientNetworkManager::Instance()->SendStageMopUp(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_WraithArea_StageInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedMopUp(eResult, dicBody);
      });
}

void UI_WraithArea_StageInfo::_OnReceivedMopUp(ePacketResult eResult, const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  Refresh();
  // The popup is made through a callback that brings just its object, so the answer is kept in a
  // member until then.
  m_dicMopUpResult = dicBody;
  engine::Handle<UI_WraithArea_StageInfo> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_WraithArea_Mop_up_Result,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_WraithArea_StageInfo* pSelf = hSelf.Get()) pSelf->_LoadCompleteMopUpResult(pMakeUI);
      },
      false);
}

void UI_WraithArea_StageInfo::_LoadCompleteMopUpResult(engine::GameObject* pMakeUI) {
  if (auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Wraith_MopUp_Main>() : nullptr) {
    // The answer's three arrays become the popup's three rows. These, the act and the parent are
    // set before Refresh, which draws from them.
    pPopup->ARR_REWARD_1(AreaAnswerArray(m_dicMopUpResult, ePacketBodyType::ARRAY_DATA_1));
    pPopup->ARR_REWARD_2(AreaAnswerArray(m_dicMopUpResult, ePacketBodyType::ARRAY_DATA_2));
    pPopup->ARR_REWARD_3(AreaAnswerArray(m_dicMopUpResult, ePacketBodyType::ARRAY_DATA_3));
    pPopup->SELECT_STAGE_TEMPLATE(m_SelectStageTemplateData);
    pPopup->PARENT_HANDLER(this);
    pPopup->Refresh();
  }
  // Dropped whether or not the popup could be made, so an old answer is not kept around.
  m_dicMopUpResult = nullptr;
}

// Shows the time left and then starts the next run by itself. Called with 6 it writes 5, 4, 3, 2,
// 1 and 0 and waits a second after each.
engine::Routine UI_WraithArea_StageInfo::_SequentialCountdown(int32_t nCount) {
  engine::Log("None");
  while (nCount >= 1) {
    --nCount;
    SetText(m_SequentialEndTimeLavel, std::to_string(nCount));
    co_await engine::WaitRealSeconds{1};
  }
  m_bOnCoroutine = false;
  // The mode is tested after the wait, because Stop, Back or the reset button may have ended it
  // during the countdown; in that case no request is sent.
  if (AreaSequentialOn()) {
    // Set again before the next start, since Refresh begins a countdown only while this is true.
    m_bOnCoroutine = true;
    OnClickSequential();
  }
}

void UI_WraithArea_StageInfo::OnClickSquentialEnd() {
  // The flag is cleared before Refresh, which then hides the countdown and brings back the start
  // buttons that apply.
  AreaSequential(false);
  Refresh();
}

void UI_WraithArea_StageInfo::OnClickInitCount() {
  engine::Handle<UI_WraithArea_StageInfo> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_WraithArea_Reset_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_WraithArea_StageInfo* pSelf = hSelf.Get()) pSelf->_OnLoadResetPopup(pMakeUI);
      },
      false);
  // Opening the reset popup also ends the sequential mode, so a countdown still running does not
  // start a run behind it.
  AreaSequential(false);
}

void UI_WraithArea_StageInfo::_OnLoadResetPopup(engine::GameObject* pMakeUI) {
  auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_WraithArea_Init_Main>() : nullptr;
  if (!pPopup) return;
  // Parent and act are set before Refresh, which takes the episode from the act. With no act
  // selected the popup's Refresh leaves early.
  pPopup->PARENT_HANDLER(this);
  pPopup->STAGE_TEMPLATE_DATA(m_SelectStageTemplateData);
  pPopup->Refresh();
}

void UI_WraithArea_StageInfo::OnClickExit() {
  if (UI_WraithArea_Main* pMain = m_ParentHandler.Get()) pMain->ActInfoMode();
  // Leaving the panel ends the sequential mode, so a pending countdown finds the flag off.
  AreaSequential(false);
}

// ---- The screen ----

void UI_WraithArea_Main::Awake() {
  // Gives list and panel their way back to this screen and starts with the list visible. The list
  // is not refreshed here; ActInfoMode does that.
  engine::Handle<UI_WraithArea_Main> hSelf(this);
  if (UI_WraithArea_ActInfo* pList = m_ActInfoHandler.Get()) {
    pList->m_ParentHandler = hSelf;
    pList->GetGameObject()->SetActive(true);
  }
  if (UI_WraithArea_StageInfo* pPanel = m_StageInfoHandler.Get()) {
    pPanel->m_ParentHandler = hSelf;
    pPanel->GetGameObject()->SetActive(false);
  }
}

void UI_WraithArea_Main::ActInfoMode() {
  if (UI_WraithArea_ActInfo* pList = m_ActInfoHandler.Get()) {
    pList->GetGameObject()->SetActive(true);
    // Entries may have been used while the panel was open, so the counts in the list are drawn
    // afresh on return.
    pList->Refresh();
  }
  if (UI_WraithArea_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->GetGameObject()->SetActive(false);
}

void UI_WraithArea_Main::StageInfoMode(int32_t nEpisode) {
  // The episode is stored before the panel is switched on, because its OnEnable draws at once from
  // m_JoinEpisodeType.
  if (UI_WraithArea_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->m_JoinEpisodeType = nEpisode;
  if (UI_WraithArea_ActInfo* pList = m_ActInfoHandler.Get()) pList->GetGameObject()->SetActive(false);
  if (UI_WraithArea_StageInfo* pPanel = m_StageInfoHandler.Get()) pPanel->GetGameObject()->SetActive(true);
}

// ---- Reset popup ----

void UI_WraithArea_Init_Main::Refresh() {
  if (!m_StageTemplateData || !WraithInfoManager::HasInstance()) return;
  const WraithInfoManager* pInfo = WraithInfoManager::Instance();
  const WraithInstanceData* pRecord = AreaRecord(m_StageTemplateData->EPISODE_ID());
  const int32_t nUsed = pRecord ? pRecord->INIT_COUNT() : 0;
  const int32_t nJoined = pRecord ? pRecord->JOIN_COUNT() : 0;
  const double dOwned = AreaOwnedCount(pInfo->INIT_ITEM_COST_TKEY());
  double dPrice = 0;
  bool bBuyable = false;
  if (nUsed >= 0 && nUsed < pInfo->MAX_INIT_COUNT()) {
    // The price depends on how many resets were used: with costs 100, 200, 300 and 1 reset used it
    // is 200. The range test keeps the index below MAX_INIT_COUNT, so the cost list must hold at
    // least that many values.
    dPrice = pInfo->ARR_INIT_ITEM_COST_COUNT()[static_cast<size_t>(nUsed)];
    // A reset is offered only when no entry is left: with 2 of 3 entries used it cannot be bought.
    bBuyable = nJoined >= pInfo->MAX_JOIN_COUNT();
    SetText(m_RequireItemCountLabel, AreaNumber(dPrice));
  } else {
    // With no resets left the price is blank. dPrice stays 0, so bEnough is true, but bBuyable was
    // never set and the button stays disabled.
    SetText(m_RequireItemCountLabel, "");
  }
  SetIcon(m_RequireItemIconImage.Get(), AreaItemIcon(pInfo->INIT_ITEM_COST_TKEY()));
  const bool bEnough = dOwned >= dPrice;
  AreaColor(m_RequireItemCountLabel, bEnough);
  if (!bEnough) bBuyable = false;
  SetText(m_RestInitCountLabel, std::to_string(pInfo->MAX_INIT_COUNT() - nUsed));
  AreaButtonOn(m_BuyButton, bBuyable);
}

// The area has no reset request: the purchase is not offered by the game's server.
void UI_WraithArea_Init_Main::OnClickBuy() {}

void UI_WraithArea_Init_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_WraithArea_Init_Main::OnReceivedWraithInitCount(ePacketResult eResult) {
  if (eResult != ePacketResult::SUCCESS) return;
  if (UI_WraithArea_StageInfo* pParent = m_ParentHandler.Get()) pParent->Refresh();
  widget_util::CloseTopPopup();
}

// ---- Mop-up result popup ----

namespace {

// Running sum for one item key. The totals are kept in a list of these, not in a map, so they
// appear in the order the items were first met.
struct stWraithTotal {
  std::string m_strItemKey;
  double m_dCount = 0;
};

// Draws one row of rewards and adds them to listTotal, which the caller passes from row to row.
void FillWraithMopUpRow(const json::NodePtr& arrReward, const std::vector<engine::Handle<ui::Image>>& arrIcon,
                        const std::vector<engine::Handle<ui::Label>>& arrLabel, std::vector<stWraithTotal>& listTotal) {
  // The row is cleared before the array is tested, so a missing array leaves an empty row and not
  // the previous result.
  for (const auto& hIcon : arrIcon) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hLabel : arrLabel) SetText(hLabel, "");
  if (!arrReward || !arrReward->IsArray()) return;
  size_t nSlot = 0;
  for (const json::NodePtr& entry : arrReward->Elements()) {
    stGameRewardItem reward;
    // Entries that are no objects or cannot be parsed are skipped without using up a slot or
    // adding to the totals.
    if (!entry || !entry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(entry, reward)) continue;
    if (nSlot < arrIcon.size()) SetIcon(arrIcon[nSlot].Get(), AreaItemIcon(reward.ITEM_TKEY));
    if (nSlot < arrLabel.size()) SetText(arrLabel[nSlot], AreaNumber(reward.ITEM_COUNT));
    // Counts on past the last slot. With 4 slots and 5 rewards the fifth is not drawn in the row,
    // but it still goes into the totals below.
    ++nSlot;
    bool bFound = false;
    // A linear search by key: 3 of an item in the first row and 2 in the third become a single
    // total of 5.
    for (stWraithTotal& total : listTotal) {
      if (total.m_strItemKey == reward.ITEM_TKEY) {
        total.m_dCount += reward.ITEM_COUNT;
        bFound = true;
        break;
      }
    }
    if (!bFound) listTotal.push_back({reward.ITEM_TKEY, reward.ITEM_COUNT});
  }
}

}  // namespace

void UI_Wraith_MopUp_Main::Refresh() {
  // One list goes through all three rows, so it must be complete before the total row is drawn
  // from it.
  std::vector<stWraithTotal> listTotal;
  FillWraithMopUpRow(m_arrReward1, m_arrRewardIcon1, m_arrRewardCountLabel1, listTotal);
  FillWraithMopUpRow(m_arrReward2, m_arrRewardIcon2, m_arrRewardCountLabel2, listTotal);
  FillWraithMopUpRow(m_arrReward3, m_arrRewardIcon3, m_arrRewardCountLabel3, listTotal);
  for (const auto& hLabel : m_arrTotalRewardLabel) SetText(hLabel, "");
  for (const auto& hIcon : m_arrTotalRewardIcon) {
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (size_t i = 0; i < listTotal.size(); ++i) {
    // Totals beyond the last slot are left out; icon and label have separate range tests because
    // the lists are separate.
    if (i < m_arrTotalRewardIcon.size())
      SetIcon(m_arrTotalRewardIcon[i].Get(), AreaItemIcon(listTotal[i].m_strItemKey));
    if (i < m_arrTotalRewardLabel.size()) SetText(m_arrTotalRewardLabel[i], AreaNumber(listTotal[i].m_dCount));
  }
}

void UI_Wraith_MopUp_Main::OnClickReMopUp() {
  const StageTemplateData* pStage = m_SelectStageTemplateData;
  if (!pStage) return;
  engine::Handle<UI_Wraith_MopUp_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendStageMopUp(
      pStage->EPISODE_ID(), pStage->ACT_ID(),
      [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
        UI_Wraith_MopUp_Main* pSelf = hSelf.Get();
        // A refusal leaves the earlier result on screen, and nothing is done if the popup has been
        // closed in the meantime.
        if (eResult != ePacketResult::SUCCESS || !pSelf) return;
        pSelf->ARR_REWARD_1(AreaAnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_1));
        pSelf->ARR_REWARD_2(AreaAnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_2));
        pSelf->ARR_REWARD_3(AreaAnswerArray(dicBody, ePacketBodyType::ARRAY_DATA_3));
        pSelf->Refresh();
        // The panel behind the popup is redrawn as well, since its entries left and owned cost
        // item may have changed with the new mop-up.
        if (UI_WraithArea_StageInfo* pParent = pSelf->m_ParentHandler.Get()) pParent->Refresh();
      });
}

void UI_Wraith_MopUp_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Templates ----

namespace {

// The index counts from 0 in the object name and from 1 in the visible text: index 0 is "Entry_0"
// and "Wraith 1".
void BuildWraithEntry(engine::GameObject& parent, UI_WraithArea_ActInfo& list, int32_t nIndex) {
  engine::GameObject* pEntry = AddChild(parent, ("Entry_" + std::to_string(nIndex)).c_str());
  pEntry->AddComponent<ui::Image>();
  AddLabel(*pEntry, "Label_Title", ("Wraith " + std::to_string(nIndex + 1)).c_str());
  // This dash remains visible as long as the user has no record for the episode.
  AddLabel(*pEntry, "Label_Enter", "-");
  AddButton(*pEntry, "Btn_Join", "Label", "Enter");
  auto* pItem = pEntry->AddComponent<UI_WraithArea_GridItem>();
  // The episode is the first wraith type plus the index, so the enum's wraith values must follow
  // one another without gaps, in the order of the list.
  pItem->m_EpisodeType = static_cast<int32_t>(eEpisodeType::WRAITH_RACHEL) + nIndex;
  pItem->m_EnterCountLabel = AreaFind<ui::Label>(*pEntry, "Label_Enter");
  template_build::BindButton(*pEntry, "Btn_Join", pItem, &UI_WraithArea_GridItem::OnClickJoin);
  list.m_arrGridItem.emplace_back(pItem);
}

// Icon and label are pushed together, so the same index in both lists is the same slot, and slots
// are numbered in the order of the calls.
void BuildWraithSlot(engine::GameObject& parent, const std::string& strName,
                     std::vector<engine::Handle<ui::Image>>& arrIcon,
                     std::vector<engine::Handle<ui::Label>>& arrLabel) {
  engine::GameObject* pSlot = AddChild(parent, strName.c_str());
  AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
  AddLabel(*pSlot, "Count", "");
  arrIcon.push_back(AreaFind<ui::Image>(*pSlot, "Icon"));
  arrLabel.push_back(AreaFind<ui::Label>(*pSlot, "Count"));
}

// Creates the panel's widgets first, then looks them up and binds the buttons. The paths in the
// second half must match the names in the first; renaming a child means changing both.
void BuildWraithStageInfo(engine::GameObject& panel, UI_WraithArea_StageInfo& info) {
  AddLabel(panel, "Label_Name", "");
  AddLabel(panel, "Label_Desc", "");
  engine::GameObject* pFirst = AddChild(panel, "FirstReward");
  AddChild(*pFirst, "Icon")->AddComponent<ui::Image>();
  AddLabel(*pFirst, "Count", "");
  AddChild(*pFirst, "Received")->AddComponent<ui::Image>();
  for (int32_t i = 1; i <= kWraithRewardSlots; ++i)
    BuildWraithSlot(panel, "Reward_" + std::to_string(i), info.m_arrRewardIconImage, info.m_arrRewardCountLabel);
  AddLabel(panel, "Label_RestJoin", "");
  engine::GameObject* pCost = AddChild(panel, "Cost");
  AddChild(*pCost, "Icon")->AddComponent<ui::Image>();
  AddLabel(*pCost, "Count", "");
  // The group merely holds the three buttons in the tree. Refresh switches the buttons one by one,
  // because Mop-up and Sequential are shown in turn.
  engine::GameObject* pStartGroup = AddChild(panel, "StartGroup");
  AddButton(*pStartGroup, "Btn_Start", "Label", "Start");
  AddButton(*pStartGroup, "Btn_MopUp", "Label", "Mop-up");
  AddButton(*pStartGroup, "Btn_Sequential", "Label", "Sequential");
  engine::GameObject* pReset = AddChild(panel, "Reset");
  AddButton(*pReset, "Btn_Reset", "Label", "Reset");
  engine::GameObject* pEnd = AddChild(panel, "SequentialEnd");
  AddLabel(*pEnd, "Label_Time", "");
  AddButton(*pEnd, "Btn_Stop", "Label", "Stop");
  AddButton(panel, "Btn_Back", "Label", "Back");
  // One tab for each grade; Awake later writes the grade names into the tabs by index.
  act_panel::BuildTabs(panel, info, WraithInfoManager::kGradeCount);
  for (int32_t a = 1; a <= kWraithActsPerTab; ++a)
    info.m_arrGridItem.emplace_back(act_panel::BuildActButton<UI_WraithArea_StageInfo_GridItem>(panel, a));
  auto* pTeamPanel = act_panel::BuildTeamStrip<UI_WraithArea_StageInfo_TeamSetting>(panel, kWraithTeamSlots);

  info.m_EpisodeNameLabel = AreaFind<ui::Label>(panel, "Label_Name");
  info.m_DescLabel = AreaFind<ui::Label>(panel, "Label_Desc");
  info.m_FirstRewardIconImage = AreaFind<ui::Image>(panel, "FirstReward/Icon");
  info.m_FirstRewardCountLabel = AreaFind<ui::Label>(panel, "FirstReward/Count");
  info.m_FirstReceivedCompleteObject = AreaFindObject(panel, "FirstReward/Received");
  info.m_RestJoinCountLabel = AreaFind<ui::Label>(panel, "Label_RestJoin");
  info.m_CostItemIconImage = AreaFind<ui::Image>(panel, "Cost/Icon");
  info.m_CostItemCountLabel = AreaFind<ui::Label>(panel, "Cost/Count");
  info.m_StartButton = AreaFind<ui::Button>(panel, "StartGroup/Btn_Start");
  info.m_MopUpButton = AreaFind<ui::Button>(panel, "StartGroup/Btn_MopUp");
  info.m_SequentialButton = AreaFind<ui::Button>(panel, "StartGroup/Btn_Sequential");
  // Lists the buttons and not their group, so a single one can be shown while the others stay
  // hidden.
  for (const char* szButton : {"StartGroup/Btn_Start", "StartGroup/Btn_MopUp", "StartGroup/Btn_Sequential"})
    info.m_arrStartObject.push_back(AreaFindObject(panel, szButton));
  info.m_ResetObject = AreaFindObject(panel, "Reset");
  info.m_SequentialEndObject = AreaFindObject(panel, "SequentialEnd");
  info.m_SequentialEndTimeLavel = AreaFind<ui::Label>(panel, "SequentialEnd/Label_Time");
  // Awake uses this handle to give the strip its way back to the panel.
  info.m_TeamSettingHandler = engine::Handle<UI_WraithArea_StageInfo_TeamSetting>(pTeamPanel);
  template_build::BindButton(panel, "StartGroup/Btn_Start", &info, &UI_WraithArea_StageInfo::OnClickStart);
  template_build::BindButton(panel, "StartGroup/Btn_MopUp", &info, &UI_WraithArea_StageInfo::OnClickMopUp);
  template_build::BindButton(panel, "StartGroup/Btn_Sequential", &info, &UI_WraithArea_StageInfo::OnClickSequential);
  template_build::BindButton(panel, "Reset/Btn_Reset", &info, &UI_WraithArea_StageInfo::OnClickInitCount);
  template_build::BindButton(panel, "SequentialEnd/Btn_Stop", &info, &UI_WraithArea_StageInfo::OnClickSquentialEnd);
  template_build::BindButton(panel, "Btn_Back", &info, &UI_WraithArea_StageInfo::OnClickExit);
}

}  // namespace

void UI_WraithArea_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  engine::GameObject* pList = AddChild(root, "ActInfo");
  auto* pActInfo = pList->AddComponent<UI_WraithArea_ActInfo>();
  for (int32_t i = 0; i < kWraithEpisodes; ++i) BuildWraithEntry(*pList, *pActInfo, i);
  engine::GameObject* pPanel = AddChild(root, "StageInfo");
  // Switched off before its component is added, so that OnEnable does not draw the panel before an
  // episode has been chosen.
  pPanel->SetActive(false);
  auto* pStageInfo = pPanel->AddComponent<UI_WraithArea_StageInfo>();
  BuildWraithStageInfo(*pPanel, *pStageInfo);
  AddLabel(root, "Label_BottomDesc", "");
  // Added after list and panel, since it takes handles to both.
  auto* pMain = root.AddComponent<UI_WraithArea_Main>();
  pMain->m_ActInfoHandler = engine::Handle<UI_WraithArea_ActInfo>(pActInfo);
  pMain->m_StageInfoHandler = engine::Handle<UI_WraithArea_StageInfo>(pStageInfo);
  pMain->m_BottomDescLabel = AreaFind<ui::Label>(root, "Label_BottomDesc");
}

void UI_WraithArea_Init_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Reset entries");
  AddChild(root, "Img_Require")->AddComponent<ui::Image>();
  AddLabel(root, "Label_Require", "");
  AddLabel(root, "Label_Rest", "");
  AddButton(root, "Btn_Buy", "Label", "Buy");
  AddButton(root, "Btn_Close", "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  // The widget handles are filled in right here, so the popup needs no lookup of its own later.
  auto* pPopup = root.AddComponent<UI_WraithArea_Init_Main>();
  pPopup->m_RequireItemIconImage = AreaFind<ui::Image>(root, "Img_Require");
  pPopup->m_RequireItemCountLabel = AreaFind<ui::Label>(root, "Label_Require");
  pPopup->m_RestInitCountLabel = AreaFind<ui::Label>(root, "Label_Rest");
  pPopup->m_BuyButton = AreaFind<ui::Button>(root, "Btn_Buy");
  template_build::BindButton(root, "Btn_Buy", pPopup, &UI_WraithArea_Init_Main::OnClickBuy);
  template_build::BindButton(root, "Btn_Close", pPopup, &UI_WraithArea_Init_Main::OnClickExit);
}

void UI_Wraith_MopUp_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  // Added before the rows, because the slots are pushed straight into this component's lists.
  auto* pPopup = root.AddComponent<UI_Wraith_MopUp_Main>();
  // Pairs the icon and label lists so that one loop can build the four rows; the total row must
  // stay last, as the loop names the last pair differently.
  const std::pair<std::vector<engine::Handle<ui::Image>>*, std::vector<engine::Handle<ui::Label>>*> arrRows[] = {
      {&pPopup->m_arrRewardIcon1, &pPopup->m_arrRewardCountLabel1},
      {&pPopup->m_arrRewardIcon2, &pPopup->m_arrRewardCountLabel2},
      {&pPopup->m_arrRewardIcon3, &pPopup->m_arrRewardCountLabel3},
      {&pPopup->m_arrTotalRewardIcon, &pPopup->m_arrTotalRewardLabel}};
  for (size_t r = 0; r < std::size(arrRows); ++r) {
    engine::GameObject* pRow =
        AddChild(root, r + 1 < std::size(arrRows) ? ("Row_" + std::to_string(r + 1)).c_str() : "Total");
    for (int32_t i = 1; i <= kWraithMopUpSlots; ++i)
      BuildWraithSlot(*pRow, "Reward_" + std::to_string(i), *arrRows[r].first, *arrRows[r].second);
  }
  AddButton(root, "Btn_Again", "Label", "Again");
  AddButton(root, "Btn_Close", "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  template_build::BindButton(root, "Btn_Again", pPopup, &UI_Wraith_MopUp_Main::OnClickReMopUp);
  template_build::BindButton(root, "Btn_Close", pPopup, &UI_Wraith_MopUp_Main::OnClickExit);
}

// Must run before one of the three is opened by type; the team screen that the panel also opens is
// not registered here.
void RegisterWraithAreaTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea)),
                                          &UI_WraithArea_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea_Reset_Popup)),
                                          &UI_WraithArea_Init_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_WraithArea_Mop_up_Result)),
                                          &UI_Wraith_MopUp_Main::BuildTemplate);
}
