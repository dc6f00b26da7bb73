/*
 * Builds and runs the guild raid screen: the widget tree is made in code, a boss tab and a level
 * are picked, and requests to start, join or refresh a raid are sent. The screen keeps the
 * selection and turns tab and level into a raid index, whose info record the centre, right and
 * bottom panels read back through their parent handle. Clicks on tabs and level buttons change the
 * selection and redraw the whole screen, and so does a completed community packet. Awake has to
 * link the panels to the screen first, because a panel's Refresh returns at once without a parent.
 */
#include "screens/guild/UI_Guild_Raid_Main.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "battle/CameraController.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/ui/GuildRaidView.h"
#include "missions/MissionTemplateManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UiModel.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/guild/UI_Guild_Raid_Popups.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Follows the size of the tab table, so BuildTemplate makes one tab per entry. The index ranges in
// InTabRange and _SelectCurrentRaid are written out separately and have to be extended by hand
// when a tab is added.
constexpr int32_t kRaidTabCount = static_cast<int32_t>(std::size(UI_Guild_Raid_Main::kTabRaidIndex));

// BuildTemplate uses the name twice, to create the tab and to bind its button, so both have to
// come from here.
std::string RaidTabName(int32_t nTab) { return "Tab_" + std::to_string(nTab); }
std::string RaidStepName(int32_t nStep) { return "Step_" + std::to_string(nStep); }
std::string RaidSlotName(size_t nSlot) { return "Slot_" + std::to_string(nSlot); }

// Whether a raid index belongs to the boss tab.
bool InTabRange(int32_t nTab, int32_t nRaidIndex) {
  // The bounds are inclusive for tabs 1 and 2: raid 203 belongs to tab 1 and raid 301 to tab 2,
  // while 200 and 300 belong to no tab. Tab 0 takes everything below 100, and an unknown tab
  // matches nothing.
  switch (nTab) {
    case 0:
      return nRaidIndex < 100;
    case 1:
      return nRaidIndex >= 201 && nRaidIndex <= 299;
    case 2:
      return nRaidIndex >= 301 && nRaidIndex <= 399;
    default:
      return false;
  }
}

// A handle whose button is gone is skipped, so callers need no check of their own.
void SetRaidButtonOn(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

std::string RaidScreenNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// Null without a user manager; callers have to allow for that.
const UserData* RaidSelf() { return UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr; }

// The panels' shared opening: a child of the screen carrying the panel handler.
template <class T>
T* AddRaidPanel(engine::GameObject& root, const char* szName, UI_Guild_Raid_Main* pMain,
                engine::Handle<T> UI_Guild_Raid_Main::*pField) {
  engine::GameObject* pPanel = AddImage(root, szName);
  T* pHandler = pPanel->AddComponent<T>();
  pMain->*pField = pHandler;
  return pHandler;
}

}  // namespace

// ---- Boss tab ----

void UI_Guild_Raid_MonsterIcon::PARENT_HANDLER(UI_Guild_Raid_Main* pParent, int32_t nTab) {
  // The tab number is what a click reports back to the screen, so it has to equal this icon's
  // position in the screen's tab list. Awake passes exactly that position.
  m_Parent = pParent;
  m_nTab = nTab;
}

// Works from the tab's own raid index, without the chosen level, so icon and lock describe the
// raid stored for the tab and do not change with the level buttons. The select mark has to be set
// through SELECT before this runs.
void UI_Guild_Raid_MonsterIcon::Refresh() {
  const stGuildRaidInfo raidInfo = guild_raid_screen::RaidInfo(m_nRaidIndex);
  widget_util::SetIcon(m_IconImage.Get(), raidInfo.ICON);
  SetActive(m_SelectObject, m_bSelect);
  SetActive(m_LockObject, !guild_raid_screen::ConditionComplete(raidInfo));
}

// The icon changes nothing itself. The screen compares the tab with its selection and redraws all
// icons, so two tabs can't stay marked at once.
void UI_Guild_Raid_MonsterIcon::OnClickSelect() {
  if (UI_Guild_Raid_Main* pParent = m_Parent.Get()) pParent->OnClickSelectRaidMonster(m_nTab);
}

// ---- Centre panel ----

int32_t UI_Guild_Raid_CenterInfo::StepCount(const GuildRaidInstanceData* pRaid) {
  // Gives the position of the current step on the phase track: 0 without a raid or with status
  // NONE, up to 4 for a completed raid. Refresh uses the number both as the last lit step and as
  // the index of the step that carries the marker.
  if (!pRaid) return 0;
  switch (pRaid->RAID_STATUS()) {
    case eGuildRaidStatus::MISSION:
      return 1;
    case eGuildRaidStatus::MISSION_COMPLETE:
      return 2;
    case eGuildRaidStatus::RAID:
      return 3;
    case eGuildRaidStatus::RAID_COMPLETE:
      return 4;
    case eGuildRaidStatus::NONE:
      break;
  }
  return 0;
}

// The checks keep a second enable from starting a routine twice; OnDisable empties both handles so
// that the next enable starts them again.
void UI_Guild_Raid_CenterInfo::OnEnable() {
  if (!m_RefreshRoutine) m_RefreshRoutine = StartRoutine(_RefreshRoutine());
  if (!m_LoadRoutine) m_LoadRoutine = StartRoutine(_LoadRoutine());
}

// The handles are cleared as well as stopped. If they kept their old values, OnEnable would take
// the routines for running and the countdown and model loading would stay dead.
void UI_Guild_Raid_CenterInfo::OnDisable() {
  if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
  if (m_LoadRoutine) StopRoutine(m_LoadRoutine);
  m_RefreshRoutine = {};
  m_LoadRoutine = {};
}

// Runs on each redraw of the screen and again from _RefreshRoutine, so it has to stay cheap and
// repeatable. It does not load the boss model itself; it queues the key for _LoadRoutine.
void UI_Guild_Raid_CenterInfo::Refresh() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  if (!pParent) return;
  const stGuildRaidInfo& raidInfo = pParent->GUILD_RAID_INFO();
  const GuildRaidInstanceData* pRaid = pParent->GetShownRaid();
  SetText(m_TitleLabel,
          guild_raid_view::BossTitle(raidInfo) + "(Lv." + std::to_string(pParent->GUILD_RAID_SELECT_LEVEL()) + ")");

  // Steps 0 to nCount are lit. With status RAID the count is 3, so steps 0, 1, 2 and 3 are on and
  // the marker hangs under step 3. Without a raid just step 0 is lit.
  const int32_t nCount = StepCount(pRaid);
  for (size_t i = 0; i < m_arrStepObject.size(); ++i) SetActive(m_arrStepObject[i], static_cast<int32_t>(i) <= nCount);
  engine::GameObject* pMarker = m_CurrentStepObject.Get();
  if (pMarker && static_cast<size_t>(nCount) < m_arrStepObject.size()) {
    if (engine::GameObject* pStep = m_arrStepObject[static_cast<size_t>(nCount)].Get())
      pMarker->GetTransform()->SetParent(pStep->GetTransform(), false);
  }

  // Without a time manager the clock reads 0, so a raid with a positive end time gives a negative
  // age further down and no refresh request is sent.
  const int64_t lNow = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0;
  const int64_t lRemain = pRaid ? pRaid->END_TICKS() - lNow : 0;
  // The label is emptied once the end has passed, so a negative time is never formatted.
  SetText(m_TimeLabel, lRemain > 0 ? VornaGlobal::ConvertVornaTime(lRemain, kTimeParts) : std::string());

  // A missing raid is treated like status NONE. In that case the text depends on the boss: if its
  // condition is not met yet, the condition's description is shown in place of the general status
  // text.
  std::string strPhase;
  switch (pRaid ? pRaid->RAID_STATUS() : eGuildRaidStatus::NONE) {
    case eGuildRaidStatus::NONE:
      strPhase = guild_raid_screen::ConditionComplete(raidInfo) ? Localised("STRING_RAID_STATUS_NONE")
                                                                : Localised(raidInfo.CONDITION_DESC);
      break;
    case eGuildRaidStatus::MISSION:
      strPhase = Localised("STRING_RAID_STATUS_MISSION");
      break;
    case eGuildRaidStatus::RAID:
      strPhase = Localised("STRING_RAID_STATUS_RAID");
      break;
    case eGuildRaidStatus::RAID_COMPLETE:
      strPhase = Localised("STRING_RAID_STATUS_RAID_COMPLETE");
      break;
    case eGuildRaidStatus::MISSION_COMPLETE:
      strPhase = Localised("STRING_RAID_STATUS_MISSION_COMPLETE");
      break;
  }
  SetText(m_PhaseLabel, strPhase);
  SetActive(m_FinishedObject, pRaid && pRaid->RAID_STATUS() == eGuildRaidStatus::RAID_COMPLETE);

  // Covers a change of boss as well as a model that is missing because its load failed or was cut
  // short, which is then tried again. The queue is emptied first, so after quick tab changes just
  // the last chosen boss gets loaded.
  if (!m_ShownModel || m_strShownKey != raidInfo.BOSS_TEMPLATE) {
    m_listLoadQueue.clear();
    m_listLoadQueue.push_back(raidInfo.BOSS_TEMPLATE);
  }

  // A raid long past its end that the server has not closed yet is asked for again. Every
  // community answer redraws the screen, the refresh's own included, so against a server that
  // keeps the raid open the pending mark alone would send one request per round trip: a raid is
  // asked for at most once per span, whatever the answers were.
  if (pRaid && lNow - pRaid->END_TICKS() > kRefreshAfterTicks && !m_bRefreshPending) {
    const auto itLast = s_dicLastRefreshTicks.find(pRaid->UNIQUE_ID());
    if (itLast == s_dicLastRefreshTicks.end() || lNow - itLast->second >= kRefreshAfterTicks) {
      // The time is noted before sending and per raid id, so the span counts from the attempt and
      // not from the answer, and one raid does not hold back the request for another.
      s_dicLastRefreshTicks[pRaid->UNIQUE_ID()] = lNow;
      _SendRefresh(*pRaid);
    }
  }
}

// Without a network manager it returns before the pending mark is set; otherwise no answer would
// ever come to clear the mark, and later requests would be blocked.
void UI_Guild_Raid_CenterInfo::_SendRefresh(const GuildRaidInstanceData& raid) {
  if (!ClientNetworkManager::HasInstance()) return;
  m_bRefreshPending = true;
  // The panel may be destroyed before the answer arrives. The handle then gives null, where a
  // captured this would dangle.
  engine::Handle<UI_Guild_Raid_CenterInfo> hSelf(this);
  ClientNetworkManager::Instance()->SendGuildRaidRefresh(
      raid.UNIQUE_ID(), [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        // The mark is cleared whatever the result was, so a failed request does not block the next
        // one; the time noted in Refresh still spaces them out.
        if (UI_Guild_Raid_CenterInfo* pSelf = hSelf.Get()) pSelf->m_bRefreshPending = false;
      });
}

// Redraws the centre panel alone, which keeps the countdown moving and lets an overdue raid be
// noticed even when no packet arrives.
engine::Routine UI_Guild_Raid_CenterInfo::_RefreshRoutine() {
  for (;;) {
    co_await engine::WaitSeconds{kRefreshSeconds};
    Refresh();
  }
}

// Loads one model at a time: it waits for _CreateModel to finish before it looks at the queue
// again. Keys queued during a load are therefore handled after it, and two loads started here
// can't overlap.
engine::Routine UI_Guild_Raid_CenterInfo::_LoadRoutine() {
  for (;;) {
    co_await engine::WaitRealSeconds{kLoadPollSeconds};
    if (m_listLoadQueue.empty()) continue;
    // The key is moved out before the entry is erased, because the erase destroys the string at
    // the front.
    std::string strKey = std::move(m_listLoadQueue.front());
    m_listLoadQueue.erase(m_listLoadQueue.begin());
    // Refresh queues the key as long as no model exists, which includes the time a load is
    // running. Once that load has succeeded, the leftover entry for the same boss is dropped here
    // and the finished model is not rebuilt.
    if (strKey == m_strShownKey && m_ShownModel) continue;
    co_await _CreateModel(std::move(strKey));
  }
}

// Takes the key by value, so the coroutine keeps its own copy across the waits and can compare it
// with m_strShownKey afterwards.
engine::Routine UI_Guild_Raid_CenterInfo::_CreateModel(std::string strKey) {
  // Has to come before the key is stored, because _DestroyModel clears m_strShownKey.
  _DestroyModel();
  // The key counts as shown from here, so the next refreshes do not queue it again meanwhile.
  m_strShownKey = strKey;
  // With an empty key the work ends here: the old model is gone and nothing takes its place.
  if (strKey.empty() || !ObserverManager::HasInstance()) co_return;
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(strKey);
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // Other code runs during the waiting frames. If the shown key has changed by then, the result
  // belongs to a boss that is no longer wanted and is not placed.
  if (m_strShownKey != strKey) co_return;
  Observer_Component* pModel = pLoad->GetCharacterInstance(eTeamType::OTHER, false, nullptr, eAIType::COMBAT_TOOL_AI);
  if (!pModel) co_return;
  m_ShownModel = pModel;
  engine::GameObject* pObject = pModel->GetGameObject();
  ui_model::PlaceInUi(*pObject, m_MonsterPosition.Get(), kSortingOrder);
  ui_model::Loop(*pObject, "Idle");
}

// Can be called with no model present; it then just resets the handle and the key. The observer is
// taken off the manager before its object is destroyed, so the manager is never passed an observer
// whose object has already been given up.
void UI_Guild_Raid_CenterInfo::_DestroyModel() {
  if (Observer_Component* pModel = m_ShownModel.Get()) {
    if (ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(pModel, false);
    engine::Destroy(pModel->GetGameObject());
  }
  m_ShownModel.Reset();
  m_strShownKey.clear();
}

// ---- Right panel ----

double UI_Guild_Raid_RightInfo::MissionGauge(double dValue, double dCount) {
  // Returns the fill of the mission bar between 0 and 1 for values that are not negative. The zero
  // test on dCount also prevents a division by zero. 30 of 120 gives 0.25, and 150 of 120 is
  // capped at 1.
  if (dCount == 0 || dValue == 0) return 0;
  if (dCount <= dValue) return 1;
  return dValue / dCount;
}

// Uses the running raid only when it is the one selected. For any other boss or level the waiting
// label replaces the mission block, and the boss is shown with full health.
void UI_Guild_Raid_RightInfo::Refresh() {
  UI_Guild_Raid_Main* pParent = m_Parent.Get();
  if (!pParent) return;
  const stGuildRaidInfo& raidInfo = pParent->GUILD_RAID_INFO();
  const GuildRaidInstanceData* pRaid = pParent->GetShownRaid();
  SetActive(m_InProgressObject, pRaid != nullptr);
  SetActive(m_WaitingObject, pRaid == nullptr);

  // Stands for an untouched boss and is replaced by the raid's value when there is one.
  double dFraction = 1;
  if (pRaid) {
    const MissionTemplateManager* pMissions =
        MissionTemplateManager::HasInstance() ? MissionTemplateManager::Instance() : nullptr;
    const MissionTemplateData* pTemplate =
        pMissions ? pMissions->GetMissionTemplateData(pRaid->MISSION_DATA()) : nullptr;
    // A missing manager, mission or step gives null all the way through, and the name and
    // description are then emptied so that no text of an earlier raid is left over.
    const stMissionTemplateData* pStep = pTemplate ? pTemplate->FindMissionTemplateData(1, 1) : nullptr;
    SetText(m_MissionNameLabel, pStep ? Localised(pStep->NAME) : std::string());
    SetText(m_MissionDescLabel, pStep ? Localised(pStep->DESC) : std::string());
    const double dCount = guild_raid_screen::MissionTarget(*pRaid);
    SetText(m_MissionValueLabel, RaidScreenNumber(pRaid->MISSION_VALUE()) + "/" + RaidScreenNumber(dCount));
    if (ui::Image* pGauge = m_MissionGaugeImage.Get())
      pGauge->SetFillAmount(static_cast<float>(MissionGauge(pRaid->MISSION_VALUE(), dCount)));
    // REST_HP is a share, not an amount of health: with 0.4 left and a full health of 1000, the
    // label shows 400 of 1000 in the screen's number format, and the bar is filled to 0.4.
    dFraction = pRaid->REST_HP();
  }

  // Without a template the health text and both tooltips keep what they had; the bar below is
  // still updated.
  if (const CharacterTemplateData* pBoss = guild_raid_view::BossTemplate(raidInfo)) {
    const double dFull = guild_raid_view::BossFullHP(raidInfo);
    SetText(m_HPLabel, RaidScreenNumber(dFraction * dFull) + "/" + RaidScreenNumber(dFull));
    SetText(m_TooltipLabel, widget_util::FormatText(Localised(pBoss->DESC_1()), {std::to_string(raidInfo.CLEAR_GXP)}));
    SetText(m_BossTooltipLabel, Localised(pBoss->DESC_2()));
  }
  if (ui::Image* pGauge = m_HPGaugeImage.Get()) pGauge->SetFillAmount(static_cast<float>(dFraction));

  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  const UserData* pSelf = RaidSelf();
  const auto* pMember = pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
  // Someone without member data, or whose data is of another type, counts as NONE and can't start
  // a raid.
  const eGuildMemberStatus eStatus = pMember ? pMember->MEMBER_STATUS() : eGuildMemberStatus::NONE;
  // Asks the guild for its current raid, not GetShownRaid, so a raid running against another boss
  // or level also keeps the button off. Starting further needs a met condition and the rank of
  // master or sub master.
  SetRaidButtonOn(m_StartButton,
                  pGuild && !pGuild->GetCurrentRaid() && guild_raid_screen::ConditionComplete(raidInfo) &&
                      (eStatus == eGuildMemberStatus::SUB_MASTER || eStatus == eGuildMemberStatus::MASTER));
  RefreshSelectLevel();
}

// Shows level 1 when there is no parent.
void UI_Guild_Raid_RightInfo::RefreshSelectLevel() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  SetText(m_LevelLabel, "Lv." + std::to_string(pParent ? pParent->GUILD_RAID_SELECT_LEVEL() : 1));
}

// The level belongs to the screen. The panel passes the click on, and the label changes through
// the screen's Refresh.
void UI_Guild_Raid_RightInfo::OnClickLevelDown() {
  if (UI_Guild_Raid_Main* pParent = m_Parent.Get()) pParent->RaidLevelDown();
}

void UI_Guild_Raid_RightInfo::OnClickLevelUp() {
  if (UI_Guild_Raid_Main* pParent = m_Parent.Get()) pParent->RaidLevelUp();
}

// Tests the boss condition again at the click, but not rank or a running raid; those are handled
// by the button state set in Refresh. The level is not sent separately, since it is already part
// of the raid index.
void UI_Guild_Raid_RightInfo::OnClickRaidStart() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  if (!pParent || !guild_raid_screen::ConditionComplete(pParent->GUILD_RAID_INFO()) ||
      !ClientNetworkManager::HasInstance())
    return;
  // Goes up before the request is sent and is taken down in the answer for success and failure
  // alike. That happens ahead of the check on the screen, so the loading mark also disappears when
  // the screen has been destroyed meanwhile.
  if (UIManager::HasInstance()) UIManager::Instance()->ShowMiniLoading();
  engine::Handle<UI_Guild_Raid_Main> hParent(m_Parent);
  ClientNetworkManager::Instance()->SendGuildRaidStart(
      pParent->GUILD_RAID_INFO().INDEX, [hParent](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (UIManager::HasInstance()) UIManager::Instance()->HideMiniLoading();
        if (UI_Guild_Raid_Main* pMain = hParent.Get()) pMain->Refresh();
      });
}

// ---- Bottom panel ----

const StageTemplateData* UI_Guild_Raid_BottomInfo::_Stage() const {
  // Finds the stage through the episode and act of the selected raid's info. The result is null
  // without a parent or a stage manager, and callers have to check for it.
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  if (!pParent || !StageManager::HasInstance()) return nullptr;
  const stGuildRaidInfo& raidInfo = pParent->GUILD_RAID_INFO();
  return StageManager::Instance()->GetStage(raidInfo.EPISODE_ID, raidInfo.ACT_ID);
}

// Each stage names the team it is played with. Without a stage the first raid team is used, so the
// slots and the team screen still have a valid type.
int32_t UI_Guild_Raid_BottomInfo::_TeamType() const {
  const StageTemplateData* pStage = _Stage();
  return pStage ? pStage->TEAM_INSTANCE_TYPE() : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_RAID_1);
}

// Sets the entry cost, the join and result buttons and the team slots. It also runs as the exit
// action of the team screen, so that a changed team appears on return.
void UI_Guild_Raid_BottomInfo::Refresh() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  if (!pParent) return;
  const StageTemplateData* pStage = _Stage();
  const std::string strCost = pStage ? pStage->JOIN_COST_ITEM_TKEY() : std::string();
  const int32_t nCost = pStage ? pStage->JOIN_COST_ITEM_COUNT() : 0;
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  const BaseItemTemplate* pCostItem = pItems && !strCost.empty() ? pItems->GetItemTemplate(strCost) : nullptr;
  widget_util::SetIcon(m_CostIconImage.Get(), pCostItem ? pCostItem->ICON_NAME() : std::string());
  const ItemInstanceManager* pHeld = SelfManager<ItemInstanceManager>();
  // With no item manager or no cost item the amount held counts as 0, which is still enough when
  // the cost is 0. Holding 2 of a cost of 3 fails, holding 3 passes.
  const bool bAffordable = (pHeld && !strCost.empty() ? pHeld->GetItemCount(strCost) : 0) >= nCost;
  SetText(m_CostLabel, "x" + std::to_string(nCost));
  if (ui::Label* pLabel = m_CostLabel.Get())
    pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());

  // Looks the raid up by its index, unlike the other two panels, which accept just the guild's
  // current raid. Joining needs status RAID and a raid that has not ended; the result button needs
  // RAID_COMPLETE, so the two are not available together.
  const GuildRaidInstanceData* pRaid = pParent->GetSelectedRaid();
  SetRaidButtonOn(m_JoinButton,
                  bAffordable && pRaid && pRaid->RAID_STATUS() == eGuildRaidStatus::RAID && !pRaid->RAID_END());
  SetActive(m_ResultButtonObject, pRaid && pRaid->RAID_STATUS() == eGuildRaidStatus::RAID_COMPLETE);

  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  ShowTeamMembers(m_arrTeamSlot,
                  pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(_TeamType())) : nullptr);
}

// The handler gets its type and exit action in the callback, once the screen object exists. The
// panel is reached through a handle, as it may be gone by then.
void UI_Guild_Raid_BottomInfo::OnClickTeamSetting() {
  engine::Handle<UI_Guild_Raid_BottomInfo> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        UI_Guild_Raid_BottomInfo* pSelf = hSelf.Get();
        auto* pScreen = pMakeUI ? pMakeUI->GetComponent<UI_TeamSetting_Main>() : nullptr;
        if (!pSelf || !pScreen) return;
        // The type is set before RefreshToggle, so that the toggles are drawn for the raid team
        // and not for the type the screen had before.
        pScreen->TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(pSelf->_TeamType()));
        pScreen->RefreshToggle();
        pScreen->STACK_EXIT(true);
        pScreen->EXIT_ACTION(engine::Action::Bind(pSelf, &UI_Guild_Raid_BottomInfo::Refresh), pSelf);
        UIManager::Instance()->AddStackUI(pMakeUI, false);
      },
      false);
}

// Checks the team before anything is sent: a missing or empty team opens a message box and no join
// request goes out. Cost and raid status are not tested again here; they decide whether the button
// can be pressed.
void UI_Guild_Raid_BottomInfo::OnClickRaidJoin() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  const StageTemplateData* pStage = _Stage();
  if (!pParent || !pStage) return;
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(_TeamType())) : nullptr;
  if (!pTeam || pTeam->LIST_CHARACTER().empty()) {
    UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                          "STRING_MSG_DESC_NO_RAID_TEAM_MEMBER", eMessageBoxType::OK, nullptr, nullptr,
                                          eUIType::Pf_Ui_Priority_2);
    return;
  }
  engine::Handle<UI_Guild_Raid_BottomInfo> hSelf(this);
  ClientNetworkManager::Instance()->SendGuildRaidJoin(
      pParent->GUILD_RAID_INFO().INDEX,
      [hSelf, pStage](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        // The stage found at the click is handed on, so the battle uses it even if another boss is
        // selected before the answer arrives.
        if (UI_Guild_Raid_BottomInfo* pSelf = hSelf.Get()) pSelf->_OnReceivedJoin(eResult, pStage);
      });
}

// Switches from the screen to the battle. On any result other than success it returns first, and
// the raid screen stays as it is.
void UI_Guild_Raid_BottomInfo::_OnReceivedJoin(ePacketResult eResult, const StageTemplateData* pStage) {
  if (eResult != ePacketResult::SUCCESS) return;
  // The stage is selected before the state changes, so it is already in place in GameManager when
  // the raid state begins.
  GameManager::Instance()->SELECT_STAGE(pStage);
  if (StateManager* pStates = StateManager::Instance()) pStates->ChangeState(eStateType::STATE_TYPE_RAID, {pStage});
  UIManager::Instance()->StopStackUI();
  CameraController* pCamera = CameraController::Instance();
  if (render::Camera* pMain = pCamera ? pCamera->MAIN_CAMERA() : nullptr) pMain->SetEnabled(true);
}

// The popup gets its guild before the request is made, since RequestHistory takes no arguments of
// its own.
void UI_Guild_Raid_BottomInfo::OnClickHistory() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_History_List_Popup,
      [](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_History_Main>() : nullptr;
        if (!pPopup) return;
        pPopup->GUILD_INSTANCE_DATA(guild_raid_view::SelfGuild());
        pPopup->RequestHistory();
      },
      false);
}

void UI_Guild_Raid_BottomInfo::OnClickResult() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  // The index is fixed at the click, so a later change of tab or level does not affect the popup.
  // The raid itself is looked up in the callback, which avoids holding a pointer to raid data in
  // between.
  const int32_t nIndex = pParent ? pParent->GetCurrentSelectRaid() : 0;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Result_Popup,
      [nIndex](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_Result_Main>() : nullptr;
        const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
        if (!pPopup || !pGuild) return;
        pPopup->RAID_INSTANCE_DATA(pGuild->GetRaidByIndex(nIndex));
        pPopup->Refresh();
      },
      false);
}

void UI_Guild_Raid_BottomInfo::OnClickJoinReward() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  // Copied by value, here and into the callback, because the screen overwrites its own record on
  // each Refresh. Without a parent an empty record is passed.
  const stGuildRaidInfo raidInfo = pParent ? pParent->GUILD_RAID_INFO() : stGuildRaidInfo{};
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Participant_Reward_Info_Popup,
      [raidInfo](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_RewardInfo_Main>() : nullptr;
        if (!pPopup || !guild_raid_view::SelfGuild()) return;
        pPopup->GUILD_RAID_INFO(raidInfo);
        pPopup->Refresh();
      },
      false);
}

// Follows the same pattern as OnClickResult, but the popup then requests the ranking itself, so
// its raid has to be set before GetRequestRaidRanking.
void UI_Guild_Raid_BottomInfo::OnClickRanking() {
  const UI_Guild_Raid_Main* pParent = m_Parent.Get();
  const int32_t nIndex = pParent ? pParent->GetCurrentSelectRaid() : 0;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Participant_Ranking_List_Popup,
      [nIndex](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_Ranking_Main>() : nullptr;
        const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
        if (!pPopup || !pGuild) return;
        pPopup->GUILD_RAID_INSTANCE_DATA(pGuild->GetRaidByIndex(nIndex));
        pPopup->GetRequestRaidRanking();
      },
      false);
}

// ---- Screen ----

void UI_Guild_Raid_Main::BuildTemplate(engine::GameObject& root) {
  // Creates the objects, stores them in the handler fields and binds the buttons. The links from
  // panels and icons back to the screen are not made here but in Awake, and until then a click on
  // a tab or level button does nothing.
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_Guild_Raid_Main>();
  AddLabel(root, "Label_Title", "Guild Raid");

  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (int32_t nTab = 0; nTab < kRaidTabCount; ++nTab) {
    engine::GameObject* pTab = AddImage(*pTabs, RaidTabName(nTab).c_str());
    pTab->AddComponent<ui::Button>();
    auto* pIcon = pTab->AddComponent<UI_Guild_Raid_MonsterIcon>();
    // The raid index the tab starts from; GetCurrentSelectRaid adds the chosen level to it.
    pIcon->RAID_INDEX(kTabRaidIndex[nTab]);
    pIcon->m_IconImage = AddImage(*pTab, "Image_Icon")->GetComponent<ui::Image>();
    pIcon->m_SelectObject = AddImage(*pTab, "Select");
    pIcon->m_LockObject = AddImage(*pTab, "Lock");
    AddLabel(*pTab, "Label_Tab", ("Boss " + std::to_string(nTab + 1)).c_str());
    template_build::BindButton(*pTabs, RaidTabName(nTab).c_str(), pIcon, &UI_Guild_Raid_MonsterIcon::OnClickSelect);
    // The order matters: the position in this list is the tab number that Awake hands out and that
    // the selection is compared with.
    pMain->m_arrMonsterSelect.emplace_back(pIcon);
  }

  auto* pCenter = AddRaidPanel(root, "CenterInfo", pMain, &UI_Guild_Raid_Main::m_CenterInfoHandler);
  engine::GameObject& center = *pCenter->GetGameObject();
  pCenter->m_TitleLabel = AddLabel(center, "Label_Title", "");
  pCenter->m_MonsterPosition = AddChild(center, "MonsterPosition")->GetTransform();
  engine::GameObject* pTrack = AddChild(center, "PhaseTrack");
  for (int32_t nStep = 0; nStep < UI_Guild_Raid_CenterInfo::kStepCount; ++nStep) {
    pCenter->m_arrStepObject.emplace_back(AddImage(*pTrack, RaidStepName(nStep).c_str()));
  }
  // Starts under the first step, so at least one step has to exist by now. CenterInfo's Refresh
  // later moves it to the current one.
  pCenter->m_CurrentStepObject = AddImage(*pCenter->m_arrStepObject.front().Get(), "CurrentStep");
  pCenter->m_TimeLabel = AddLabel(center, "Label_Time", "");
  pCenter->m_PhaseLabel = AddLabel(center, "Label_Phase", "");
  pCenter->m_FinishedObject = AddImage(center, "Finished");

  auto* pRight = AddRaidPanel(root, "RightInfo", pMain, &UI_Guild_Raid_Main::m_RightInfoHandler);
  engine::GameObject& right = *pRight->GetGameObject();
  engine::GameObject* pProgress = AddChild(right, "InProgress");
  pRight->m_InProgressObject = pProgress;
  pRight->m_MissionNameLabel = AddLabel(*pProgress, "Label_MissionName", "");
  pRight->m_MissionDescLabel = AddLabel(*pProgress, "Label_MissionDesc", "");
  engine::GameObject* pMissionGauge = AddImage(*pProgress, "MissionGauge");
  pRight->m_MissionGaugeImage = AddImage(*pMissionGauge, "Img_Gauge")->GetComponent<ui::Image>();
  pRight->m_MissionValueLabel = AddLabel(*pMissionGauge, "Label_MissionValue", "");
  // Sits beside the InProgress block, not inside it, because Refresh shows one and hides the
  // other.
  pRight->m_WaitingObject = AddLabel(right, "Label_Waiting", "Choose a boss and a level")->GetGameObject();
  engine::GameObject* pHP = AddImage(right, "BossHP");
  pRight->m_HPGaugeImage = AddImage(*pHP, "Img_Gauge")->GetComponent<ui::Image>();
  pRight->m_HPLabel = AddLabel(*pHP, "Label_HP", "");
  pRight->m_TooltipLabel = AddLabel(right, "Label_Tooltip", "");
  pRight->m_BossTooltipLabel = AddLabel(right, "Label_BossTooltip", "");
  AddButton(right, "Btn_LevelDown", "Label", "<");
  pRight->m_LevelLabel = AddLabel(right, "Label_Level", "Lv.1");
  AddButton(right, "Btn_LevelUp", "Label", ">");
  pRight->m_StartButton = AddButton(right, "Btn_Start", "Label", "Start raid")->GetComponent<ui::Button>();
  // Buttons are bound by name under their panel, so these names have to match the ones given to
  // AddButton above, and the binding has to follow the creation.
  template_build::BindButton(right, "Btn_LevelDown", pRight, &UI_Guild_Raid_RightInfo::OnClickLevelDown);
  template_build::BindButton(right, "Btn_LevelUp", pRight, &UI_Guild_Raid_RightInfo::OnClickLevelUp);
  template_build::BindButton(right, "Btn_Start", pRight, &UI_Guild_Raid_RightInfo::OnClickRaidStart);

  auto* pBottom = AddRaidPanel(root, "BottomInfo", pMain, &UI_Guild_Raid_Main::m_BottomInfoHandler);
  engine::GameObject& bottom = *pBottom->GetGameObject();
  engine::GameObject* pTeam = AddChild(bottom, "Team");
  for (size_t nSlot = 0; nSlot < static_cast<size_t>(VornaGlobal::MAX_RAID_CHARACTER); ++nSlot) {
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(*pTeam, RaidSlotName(nSlot).c_str(), eIconType::NORMAL);
    // A slot that could not be built still adds an empty handle, so the later slots keep their
    // positions.
    pBottom->m_arrTeamSlot.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
  }
  AddButton(bottom, "Btn_TeamSetting", "Label", "Raid team");
  engine::GameObject* pJoin = AddButton(bottom, "Btn_Join", "Label", "Join");
  pBottom->m_JoinButton = pJoin->GetComponent<ui::Button>();
  pBottom->m_CostIconImage = AddImage(*pJoin, "Image_Cost")->GetComponent<ui::Image>();
  pBottom->m_CostLabel = AddLabel(*pJoin, "Label_Cost", "");
  pBottom->m_ResultButtonObject = AddButton(bottom, "Btn_Result", "Label", "Result");
  AddButton(bottom, "Btn_History", "Label", "History");
  AddButton(bottom, "Btn_Reward", "Label", "Rewards");
  AddButton(bottom, "Btn_Ranking", "Label", "Ranking");
  template_build::BindButton(bottom, "Btn_TeamSetting", pBottom, &UI_Guild_Raid_BottomInfo::OnClickTeamSetting);
  template_build::BindButton(bottom, "Btn_Join", pBottom, &UI_Guild_Raid_BottomInfo::OnClickRaidJoin);
  template_build::BindButton(bottom, "Btn_Result", pBottom, &UI_Guild_Raid_BottomInfo::OnClickResult);
  template_build::BindButton(bottom, "Btn_History", pBottom, &UI_Guild_Raid_BottomInfo::OnClickHistory);
  template_build::BindButton(bottom, "Btn_Reward", pBottom, &UI_Guild_Raid_BottomInfo::OnClickJoinReward);
  template_build::BindButton(bottom, "Btn_Ranking", pBottom, &UI_Guild_Raid_BottomInfo::OnClickRanking);

  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Raid_Main::OnClickExit);
}

// Registers the screen under the name of its UI type, and the raid popups with it. This has to
// happen before MakeUI is asked for any of them.
void UI_Guild_Raid_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid)),
                                          &UI_Guild_Raid_Main::BuildTemplate);
  RegisterGuildRaidPopupTemplates();
}

// Links the panels and icons to the screen; without this their Refresh and click methods find no
// parent.
void UI_Guild_Raid_Main::Awake() {
  if (UI_Guild_Raid_CenterInfo* pCenter = m_CenterInfoHandler.Get()) pCenter->PARENT_HANDLER(this);
  if (UI_Guild_Raid_RightInfo* pRight = m_RightInfoHandler.Get()) pRight->PARENT_HANDLER(this);
  if (UI_Guild_Raid_BottomInfo* pBottom = m_BottomInfoHandler.Get()) pBottom->PARENT_HANDLER(this);
  for (size_t nTab = 0; nTab < m_arrMonsterSelect.size(); ++nTab) {
    if (UI_Guild_Raid_MonsterIcon* pIcon = m_arrMonsterSelect[nTab].Get())
      pIcon->PARENT_HANDLER(this, static_cast<int32_t>(nTab));
  }
  // Bound once and kept, so that OnEnable adds and OnDisable removes the very same listener.
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Guild_Raid_Main::_OnPacketComplete);
  // A screen of its own on the screen stack: a join hides it and the way back shows it again.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

// The selection is set before the redraw, so the screen opens on the guild's current raid. Without
// one the earlier tab and level stay.
void UI_Guild_Raid_Main::OnEnable() {
  _SelectCurrentRaid();
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Add(m_PacketListener);
  Refresh();
}

// Takes the listener off while the screen is hidden, so packets no longer redraw it; OnEnable
// makes up for that with a full Refresh.
void UI_Guild_Raid_Main::OnDisable() {
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->COMMUNITY_PACKET_COMPLETE_CB.Remove(m_PacketListener);
}

// Ignores type and result: any community answer may have changed guild or raid data, so everything
// is drawn again.
void UI_Guild_Raid_Main::_OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

// Splits the index of the current raid into tab and level, the reverse of GetCurrentSelectRaid: 7
// gives tab 0 and level 7, 203 gives tab 1 and level 3, 305 gives tab 2 and level 5. An index
// above 399 fits no branch and leaves the selection alone.
void UI_Guild_Raid_Main::_SelectCurrentRaid() {
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  const GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetCurrentRaid() : nullptr;
  if (!pRaid) return;
  const int32_t nIndex = pRaid->GUILD_RAID_INDEX();
  if (nIndex < 100) {
    m_nSelectIndex = 0;
    m_nSelectLevel = nIndex;
  } else if (nIndex < 300) {
    m_nSelectIndex = 1;
    m_nSelectLevel = nIndex - 200;
  } else if (nIndex <= 399) {
    m_nSelectIndex = 2;
    m_nSelectLevel = nIndex - 300;
  }
}

// Levels count from 1 and raids of a tab follow each other, hence the minus 1: a tab starting at
// 201 gives 201 for level 1 and 203 for level 3. Without a matching icon the result is
// kNoTabRaidIndex.
int32_t UI_Guild_Raid_Main::GetCurrentSelectRaid() const {
  for (size_t nTab = 0; nTab < m_arrMonsterSelect.size(); ++nTab) {
    const UI_Guild_Raid_MonsterIcon* pIcon = m_arrMonsterSelect[nTab].Get();
    if (pIcon && static_cast<int32_t>(nTab) == m_nSelectIndex) return pIcon->RAID_INDEX() + m_nSelectLevel - 1;
  }
  return kNoTabRaidIndex;
}

// Compares with m_GuildRaidInfo, which Refresh sets, so the answer fits the last redraw and not a
// selection changed since. Null means that the guild has no current raid or that another boss or
// level is shown.
GuildRaidInstanceData* UI_Guild_Raid_Main::GetShownRaid() const {
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetCurrentRaid() : nullptr;
  return pRaid && pRaid->GUILD_RAID_INDEX() == m_GuildRaidInfo.INDEX ? pRaid : nullptr;
}

// Uses the live selection and any raid the guild finds under that index, whether or not it is the
// current one.
GuildRaidInstanceData* UI_Guild_Raid_Main::GetSelectedRaid() const {
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  return pGuild ? pGuild->GetRaidByIndex(GetCurrentSelectRaid()) : nullptr;
}

void UI_Guild_Raid_Main::Refresh() {
  for (size_t nTab = 0; nTab < m_arrMonsterSelect.size(); ++nTab) {
    UI_Guild_Raid_MonsterIcon* pIcon = m_arrMonsterSelect[nTab].Get();
    if (!pIcon) continue;
    pIcon->SELECT(static_cast<int32_t>(nTab) == m_nSelectIndex);
    pIcon->Refresh();
  }
  // Has to be renewed before the panels are drawn, because they read the boss through
  // GUILD_RAID_INFO and GetShownRaid compares with its index. Drawn earlier, they would show the
  // previous selection.
  m_GuildRaidInfo = guild_raid_screen::RaidInfo(GetCurrentSelectRaid());
  if (UI_Guild_Raid_CenterInfo* pCenter = m_CenterInfoHandler.Get()) pCenter->Refresh();
  if (UI_Guild_Raid_RightInfo* pRight = m_RightInfoHandler.Get()) pRight->Refresh();
  if (UI_Guild_Raid_BottomInfo* pBottom = m_BottomInfoHandler.Get()) pBottom->Refresh();
}

// A click on the tab already chosen is ignored, which also keeps the level the player has set
// there.
void UI_Guild_Raid_Main::OnClickSelectRaidMonster(int32_t nTab) {
  if (nTab == m_nSelectIndex) return;
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  const GuildRaidInstanceData* pRaid = pGuild ? pGuild->GetCurrentRaid() : nullptr;
  // When the guild's current raid lies in the new tab, its level is taken over so that the tab
  // opens on that raid. Otherwise the level number is carried over from the previous tab.
  if (pRaid && InTabRange(nTab, pRaid->GUILD_RAID_INDEX()))
    m_nSelectLevel = guild_raid_screen::RaidLevel(pRaid->GUILD_RAID_INDEX());
  m_nSelectIndex = nTab;
  Refresh();
}

// Level 1 is the lowest: from 3 it goes to 2, from 1 it stays at 1.
void UI_Guild_Raid_Main::RaidLevelDown() {
  m_nSelectLevel = std::max(m_nSelectLevel - 1, 1);
  Refresh();
}

// Raises the level first, because GetCurrentSelectRaid builds the index from m_nSelectLevel, and
// then asks the templates whether such a raid exists. If not, or without a template manager, the
// old level is put back, so the template data sets the upper limit.
void UI_Guild_Raid_Main::RaidLevelUp() {
  const int32_t nOld = m_nSelectLevel;
  ++m_nSelectLevel;
  stGuildRaidInfo raidInfo;
  if (!GuildTemplateManager::HasInstance() ||
      !GuildTemplateManager::Instance()->GetGuildRaidInfo(GetCurrentSelectRaid(), raidInfo))
    m_nSelectLevel = nOld;
  Refresh();
}

// Leaves through the screen stack, where Awake registered the screen, and does not destroy the
// object directly.
void UI_Guild_Raid_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackUI();
}
