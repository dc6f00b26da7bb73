/*
 * Builds and fills the guild raid popups for past raids, one raid's result, its contribution
 * ranking and the stage's rewards, with the pooled rows and reward slots they share. A click on a
 * history row opens the result popup on that row's record, and the result popup passes its raid on
 * to the ranking, which asks the server for details and redraws on the reply. The opener must hand
 * over the data before it calls the refresh or request, because these read what the popup holds. A
 * raid is held either as an id that is looked up afresh or as a shared record.
 */
#include "screens/guild/UI_Guild_Raid_Popups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/ui/GuildRaidView.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "server/ClientNetworkManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// A tick is 100 ns, so an hour is 10,000,000 ticks a second times 3,600 seconds.
constexpr int64_t kRaidTicksPerHour = 36'000'000'000;

std::string RaidNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }
// The builder and the finder of the slots both take their names from here, so the two cannot drift
// apart. Slot 2 of the list "Reward" is "Reward_2".
std::string RaidRewardSlotName(const char* szList, int32_t nSlot) {
  return std::string(szList) + "_" + std::to_string(nSlot);
}

// Finds the stage a raid row points to by its episode and act. The result is null without a stage
// manager, so callers check it before they read reward lists.
const StageTemplateData* StageOfRow(const stGuildRaidInfo& raidInfo) {
  return StageManager::HasInstance() ? StageManager::Instance()->GetStage(raidInfo.EPISODE_ID, raidInfo.ACT_ID)
                                     : nullptr;
}

// Reward slots named <list>_<n>/Icon and <list>_<n>/Count under the parent.
void AddRewardSlots(engine::GameObject& parent, const char* szList, int32_t nSlots) {
  // Slot names count from 1, while the handle vectors filled by FindRewardSlots count from 0:
  // "Reward_1" ends up at index 0.
  for (int32_t nSlot = 1; nSlot <= nSlots; ++nSlot) {
    engine::GameObject* pSlot = AddChild(parent, RaidRewardSlotName(szList, nSlot).c_str());
    AddImage(*pSlot, "Icon");
    AddLabel(*pSlot, "Count", "");
  }
}

void FindRewardSlots(engine::GameObject& root, const char* szList, int32_t nSlots,
                     std::vector<engine::Handle<ui::Image>>& arrIcon,
                     std::vector<engine::Handle<ui::Label>>& arrCount) {
  // Emptying both vectors first lets the search run again without doubling the slots.
  arrIcon.clear();
  arrCount.clear();
  for (int32_t nSlot = 1; nSlot <= nSlots; ++nSlot) {
    const std::string strSlot = RaidRewardSlotName(szList, nSlot);
    // An entry is added whether or not the widget turns up, so index n in both vectors still means
    // the same slot. Users of the vectors check the handle before they use it.
    arrIcon.emplace_back(ui::FindWidget<ui::Image>(root, strSlot + "/Icon"));
    arrCount.emplace_back(ui::FindWidget<ui::Label>(root, strSlot + "/Count"));
  }
}

void ClearRewardSlots(const std::vector<engine::Handle<ui::Image>>& arrIcon,
                      const std::vector<engine::Handle<ui::Label>>& arrCount) {
  for (const auto& hIcon : arrIcon) {
    // This turns off the image component and leaves the slot's object active, so an unused slot
    // keeps its place but draws no icon.
    if (ui::Image* pIcon = hIcon.Get()) pIcon->SetEnabled(false);
  }
  for (const auto& hCount : arrCount) SetText(hCount, "");
}

// The packages of a list into the slots in order, empty entries skipped; dTabletFactor scales the
// guild's ancient tablets.
void ShowPackages(const StageTemplateData::RewardList& listPackage, double dTabletFactor,
                  const std::vector<engine::Handle<ui::Image>>& arrIcon,
                  const std::vector<engine::Handle<ui::Label>>& arrCount) {
  // Slots past the end of the new list would otherwise keep the rewards of the previous one.
  ClearRewardSlots(arrIcon, arrCount);
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  size_t nSlot = 0;
  for (const RewardPackageTemplate* pPackage : listPackage) {
    // A null entry does not use up a slot: the list A, null, B fills the first two slots with A
    // and B.
    if (!pPackage) continue;
    const BaseItemTemplate* pItem = pItems ? pItems->GetItemTemplate(pPackage->ITEM_TKEY()) : nullptr;
    // The factor applies to the tablet item type alone. With a factor of 1.15, 100 tablets show as
    // 115 while other items in the same list keep their plain count. An item whose template is not
    // found counts as an ordinary one.
    const double dFactor =
        pItem && pItem->ITEM_TYPE() == eItemType::ITEM_TYPE_GUILD_ANCIENT_TABLET ? dTabletFactor : 1.0;
    // Packages beyond the last slot get null widgets, which ShowPackage skips, so a list longer
    // than the slots is cut off without reading past the vectors.
    guild_raid_screen::ShowPackage(*pPackage, dFactor, nSlot < arrIcon.size() ? arrIcon[nSlot].Get() : nullptr,
                                   nSlot < arrCount.size() ? arrCount[nSlot].Get() : nullptr);
    ++nSlot;
  }
}

void DestroyPooledRows(std::vector<engine::GameObject*> listObject) {
  // Without a pool manager there is nothing to hand the rows back to, and they are left as they
  // are.
  if (!GameObjectPoolManager::HasInstance()) return;
  for (engine::GameObject* pObject : listObject) {
    if (pObject) GameObjectPoolManager::Instance()->ForceReleasePoolData(pObject);
  }
}

template <class T>
void ReleaseRows(std::vector<engine::Handle<T>>& listItem) {
  // The objects are gathered while the handles still resolve; a row that is already gone gives
  // null and is passed over. The caller's list is emptied before the first object is released, so
  // it holds no released row at that point.
  std::vector<engine::GameObject*> listObject;
  for (const auto& hItem : listItem) {
    if (T* pItem = hItem.Get()) listObject.push_back(pItem->GetGameObject());
  }
  listItem.clear();
  DestroyPooledRows(std::move(listObject));
}

}  // namespace

namespace guild_raid_screen {

// Returns the row by value, so callers have no null to check. Without the template manager it is a
// default-constructed row.
stGuildRaidInfo RaidInfo(int32_t nRaidIndex) {
  stGuildRaidInfo raidInfo;
  if (GuildTemplateManager::HasInstance()) GuildTemplateManager::Instance()->GetGuildRaidInfo(nRaidIndex, raidInfo);
  return raidInfo;
}

// Turns a raid index into the level shown to players. Indexes below 100 are the level itself, the
// 200s and 300s have their base taken off, and 400 and up fall back to 1. So 7 gives 7, 205 gives
// 5 and 301 gives 1.
int32_t RaidLevel(int32_t nRaidIndex) {
  if (nRaidIndex < 100) return nRaidIndex;
  if (nRaidIndex < 300) return nRaidIndex - 200;
  if (nRaidIndex <= 399) return nRaidIndex - 300;
  return 1;
}

// Follows the raid's mission to its template, then to the step and the step's condition, whose
// count is the target. A missing link anywhere gives 0, which MissionShare shows as 0 percent
// instead of dividing by it.
double MissionTarget(const GuildRaidInstanceData& raid) {
  const MissionTemplateManager* pMissions =
      MissionTemplateManager::HasInstance() ? MissionTemplateManager::Instance() : nullptr;
  const MissionTemplateData* pTemplate = pMissions ? pMissions->GetMissionTemplateData(raid.MISSION_DATA()) : nullptr;
  const stMissionTemplateData* pStep = pTemplate ? pTemplate->FindMissionTemplateData(1, 1) : nullptr;
  // A non-null step implies that the mission manager was found, so the pointer needs no second
  // check here.
  const MissionConditionData* pCondition =
      pStep ? pMissions->GetMissionConditionData(pStep->MISSION_CONDITION_KEY) : nullptr;
  return pCondition ? pCondition->COUNT() : 0;
}

// Tells whether the player meets the raid row's condition. Without the player's own data the
// answer is false. An empty condition key or a missing manager passes a null condition on, and
// MissionCompleteCheck decides what that means.
bool ConditionComplete(const stGuildRaidInfo& raidInfo) {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  if (!pSelf) return false;
  const MissionConditionData* pCondition =
      MissionTemplateManager::HasInstance() && !raidInfo.CONDITION_KEY.empty()
          ? MissionTemplateManager::Instance()->GetMissionConditionData(raidInfo.CONDITION_KEY)
          : nullptr;
  return MissionInstanceManager::MissionCompleteCheck(pCondition, 0, *pSelf);
}

std::string FormatDate(int64_t lTicks) {
  const DateTime when(lTicks);
  const int nHour = when.Hour() % 24;
  // On a twelve-hour clock, 0 and 12 both read as 12: hour 0 gives "12 AM", hour 12 gives "12 PM"
  // and hour 15 gives "03 PM".
  const int nHour12 = nHour % 12 == 0 ? 12 : nHour % 12;
  char szText[32];
  // The remainders by 100 hold each number to two digits, so the text fits the 32-byte buffer. The
  // 5th of March at 15:07 gives "03/05 PM 03:07".
  std::snprintf(szText, sizeof(szText), "%02d/%02d %s %02d:%02d", when.Month() % 100, when.Day() % 100,
                nHour < 12 ? "AM" : "PM", nHour12, when.Minute() % 100);
  return szText;
}

int64_t RoundedHours(int64_t lTicks) {
  // In the default rounding mode nearbyint takes halves to the even neighbour: 1.5 hours gives 2,
  // and 2.5 hours gives 2 as well. A raid shorter than half an hour shows 0.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(lTicks) / static_cast<double>(kRaidTicksPerHour)));
}

std::string BossNameWithLevel(const stGuildRaidInfo& raidInfo, int32_t nLevel) {
  const CharacterTemplateData* pBoss = guild_raid_view::BossTemplate(raidInfo);
  // Without a boss template the name is left out but the level stays, as in "(Lv.3)".
  return (pBoss ? Localised(pBoss->NAME()) : std::string()) + "(Lv." + std::to_string(nLevel) + ")";
}

std::string OutcomeText(double dRestHP) {
  // The argument is what is left of the boss's hit points. Zero or below means the boss fell; the
  // smallest remainder counts as a failure.
  return Localised(dRestHP <= 0 ? "STRING_RESEARCH_SUCCESS" : "STRING_RESEARCH_FAIL");
}

// Draws one package into an icon and a count label, either of which may be null. An unknown item
// gets an empty icon name, yet its count is still shown. The factor multiplies the count before it
// is formatted.
void ShowPackage(const RewardPackageTemplate& package, double dFactor, ui::Image* pIcon, ui::Label* pCount) {
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  const BaseItemTemplate* pItem = pItems ? pItems->GetItemTemplate(package.ITEM_TKEY()) : nullptr;
  if (pIcon) widget_util::SetIcon(pIcon, pItem ? pItem->ICON_NAME() : std::string());
  if (pCount) pCount->SetText(RaidNumber(package.GetItemCount(1) * dFactor));
}

// Takes a row from the pool and places it in the grid. The result is null when the template, the
// grid, the pool or the pooled object is missing, and callers then skip the row. The caller owns
// the release and does it through ReleaseRows.
engine::GameObject* TakeRow(const char* szTemplate, engine::GameObject* pGrid, size_t nSlot, float fRowHeight) {
  UIManager* pUI = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  engine::Prefab* pTemplate = pUI ? pUI->GetUIPrefab(szTemplate) : nullptr;
  if (!pTemplate || !pGrid || !GameObjectPoolManager::HasInstance()) return nullptr;
  engine::GameObject* pRow = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
  if (!pRow) return nullptr;
  // The false keeps the row's local transform, so the grid's own position and scale apply to it
  // instead of being cancelled out.
  pRow->GetTransform()->SetParent(pGrid->GetTransform(), false);
  if (auto* pRect = pRow->GetComponent<ui::RectTransform>()) {
    // Anchors at the top edge from left to right, with the pivot on the row's own top, make the
    // row follow the grid's width and let the offset count down from the top. At a row height of
    // 80, slot 2 sits at -160. These are set on each take because a pooled row may come from
    // another slot.
    pRect->SetAnchorMin({0, 1});
    pRect->SetAnchorMax({1, 1});
    pRect->SetPivot({0.5f, 1});
    pRect->SetAnchoredPosition({0, -static_cast<float>(nSlot) * fRowHeight});
  }
  return pRow;
}

}  // namespace guild_raid_screen

// ---- Held raid ----

void GuildRaidHold::Hold(const GuildRaidInstanceData* pRaid) {
  // For a raid owned by the guild only the id is kept, so the holder cannot be left with a
  // dangling pointer when the guild's raid data changes. Null is stored as id 0, which means that
  // nothing is held.
  m_lRaidID = pRaid ? pRaid->UNIQUE_ID() : 0;
  m_pRecord.reset();
}

void GuildRaidHold::Hold(std::shared_ptr<GuildRaidInstanceData> pRecord) {
  // A shared record replaces an id. Both overloads reset the other field, so at most one of the
  // two is set.
  m_lRaidID = 0;
  m_pRecord = std::move(pRecord);
}

// The shared record comes first, otherwise the id is looked up in the player's guild on each call.
// The result can therefore turn null between two calls, after the player leaves the guild for
// example, and should be checked and not stored.
GuildRaidInstanceData* GuildRaidHold::Get() const {
  if (m_pRecord) return m_pRecord.get();
  const GuildInstanceData* pGuild = m_lRaidID ? guild_raid_view::SelfGuild() : nullptr;
  return pGuild ? pGuild->GetRaidInstanceData(m_lRaidID) : nullptr;
}

// ---- History ----

void UI_Guild_Raid_History_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Raid_History_GridItem>();
  pRow->m_BossIconImage = AddImage(root, "Image_Boss")->GetComponent<ui::Image>();
  pRow->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pRow->m_DescLabel = AddLabel(root, "Label_Desc", "");
  AddButton(root, "Btn_Info", "Label", "Info");
  // The button is bound by name, so this text must match the one given to AddButton and the button
  // must exist first.
  template_build::BindButton(root, "Btn_Info", pRow, &UI_Guild_Raid_History_GridItem::OnClickInfo);
}

void UI_Guild_Raid_History_GridItem::Refresh() {
  if (!m_pRaid) return;
  const stGuildRaidInfo raidInfo = guild_raid_screen::RaidInfo(m_pRaid->GUILD_RAID_INDEX());
  // The title reads like "Boss(Lv.3)-Success", with the level taken from the raid index and the
  // outcome from the remaining hit points.
  SetText(m_TitleLabel,
          guild_raid_screen::BossNameWithLevel(raidInfo, guild_raid_screen::RaidLevel(m_pRaid->GUILD_RAID_INDEX())) +
              "-" + guild_raid_screen::OutcomeText(m_pRaid->REST_HP()));
  widget_util::SetIcon(m_BossIconImage.Get(), raidInfo.ICON);
  // The line gives the end date and, in brackets, the raid's length in whole rounded hours,
  // followed by the localised word for hours.
  SetText(m_DescLabel,
          guild_raid_screen::FormatDate(m_pRaid->END_TICKS()) + "(" +
              std::to_string(guild_raid_screen::RoundedHours(m_pRaid->END_TICKS() - m_pRaid->START_TICKS())) +
              Localised("STRING_HOUR") + ")");
}

void UI_Guild_Raid_History_GridItem::OnClickInfo() {
  // The callback captures this copy and not the row, so the record stays alive even if the history
  // list is rebuilt and the row released before the popup is made.
  std::shared_ptr<GuildRaidInstanceData> pRaid = m_pRaid;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Result_Popup,
      [pRaid](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_Result_Main>() : nullptr;
        // If the player is no longer in a guild when the popup appears, it is left unfilled.
        if (!pPopup || !guild_raid_view::SelfGuild()) return;
        pPopup->RAID_INSTANCE_DATA(pRaid);
        pPopup->Refresh();
      },
      false);
}

void UI_Guild_Raid_History_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Raid_History_Main>();
  AddLabel(root, "Label_Title", "Raid History");
  pMain->m_GridParent = AddImage(root, "Grid");
  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Raid_History_Main::OnClickExit);
}

void UI_Guild_Raid_History_Main::Awake() {
  // The popup joins the UI manager's stack as soon as it wakes. The exit click names no popup and
  // relies on CloseTopPopup to close the topmost one.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Needs the guild to be set beforehand; without it nothing is sent and the list stays as it is.
void UI_Guild_Raid_History_Main::RequestHistory() {
  if (!m_pGuild || !ClientNetworkManager::HasInstance()) return;
  // The reply may arrive after the popup is closed. The handle then gives null, where a captured
  // this pointer would dangle.
  engine::Handle<UI_Guild_Raid_History_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendGuildRaidHistoryList(
      m_pGuild->UNIQUE_ID(), [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr& body) {
        if (UI_Guild_Raid_History_Main* pSelf = hSelf.Get()) pSelf->ReceiveHistory(body);
      });
}

// The result code is not looked at; the body alone decides. A missing body, or a RAID_HISTORY that
// is not an array, drops the earlier history, so the popup then shows an empty list.
void UI_Guild_Raid_History_Main::ReceiveHistory(const json::NodePtr& body) {
  m_arrHistory = body && body->IsObject() ? body->Get("RAID_HISTORY") : nullptr;
  if (m_arrHistory && !m_arrHistory->IsArray()) m_arrHistory = nullptr;
  Refresh();
}

void UI_Guild_Raid_History_Main::Refresh() {
  // The old rows must go first: _BuildRows uses the size of m_listItem as the next slot, so
  // leftovers would push the new rows down.
  _DestroyRows();
  _BuildRows();
}

void UI_Guild_Raid_History_Main::_DestroyRows() { ReleaseRows(m_listItem); }

void UI_Guild_Raid_History_Main::_BuildRows() {
  if (!m_arrHistory) return;
  std::vector<std::shared_ptr<GuildRaidInstanceData>> listRaid;
  for (const json::NodePtr& element : m_arrHistory->Elements()) {
    // These records belong to the popup's rows and are not part of the guild model. Shared
    // ownership lets the result and ranking popups go on using a record after its row is gone.
    auto pRaid = std::make_shared<GuildRaidInstanceData>(0);
    // A null element stays an all-zero record.
    if (element && element->IsObject()) (void)pRaid->Parse(element);
    listRaid.push_back(std::move(pRaid));
  }
  // The latest end comes first, and raids that ended on the same tick keep the order of the reply.
  // An all-zero record has end 0 and so sinks below those with a real date.
  std::stable_sort(listRaid.begin(), listRaid.end(),
                   [](const auto& a, const auto& b) { return a->END_TICKS() > b->END_TICKS(); });
  for (auto& pRaid : listRaid) {
    engine::GameObject* pObject = guild_raid_screen::TakeRow(UI_Guild_Raid_History_GridItem::kTemplateName,
                                                             m_GridParent.Get(), m_listItem.size(), kRowHeight);
    auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Raid_History_GridItem>() : nullptr;
    // A row that cannot be made is skipped without leaving a gap, because the next slot comes from
    // the number of rows already placed.
    if (!pRow) continue;
    pRow->RAID_INSTANCE_DATA(std::move(pRaid));
    pRow->Refresh();
    m_listItem.emplace_back(pRow);
  }
}

void UI_Guild_Raid_History_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Ranking ----

std::string UI_Guild_Raid_Ranking_GridItem::RankIconName(int64_t lRank) {
  // Ranks outside 1 to kIconRanks get an empty name, which Refresh takes as the sign to hide the
  // medal and leave the number alone.
  return lRank >= 1 && lRank <= kIconRanks ? "Ui_Icon_Rack_" + std::to_string(lRank) : std::string();
}

double UI_Guild_Raid_Ranking_GridItem::MissionShare(double dValue, double dTarget) {
  // The zero test on the target prevents a division by zero. A value of 30 against 120 gives 25.
  // The share is not capped, so 150 against 100 gives 150.
  return dValue == 0 || dTarget == 0 ? 0 : dValue / dTarget * 100;
}

// Builds the same row either as a pooled template or directly inside another popup. Without
// bMission there is no mission label, and Refresh then leaves out the mission text.
UI_Guild_Raid_Ranking_GridItem* UI_Guild_Raid_Ranking_GridItem::Build(engine::GameObject& root, bool bMission) {
  // The root may already have its rect transform when the row is built into an existing child, so
  // one is added only if it is missing.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Raid_Ranking_GridItem>();
  pRow->m_RankingImage = AddImage(root, "Image_Ranking")->GetComponent<ui::Image>();
  pRow->m_RankingLabel = AddLabel(root, "Label_Ranking", "");
  pRow->m_PortraitImage = AddImage(root, "Image_Portrait")->GetComponent<ui::Image>();
  pRow->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pRow->m_NameLabel = AddLabel(root, "Label_Name", "");
  pRow->m_MemberRankLabel = AddLabel(root, "Label_MemberRank", "");
  pRow->m_DamageLabel = AddLabel(root, "Label_Damage", "");
  if (bMission) pRow->m_MissionLabel = AddLabel(root, "Label_Mission", "");
  return pRow;
}

void UI_Guild_Raid_Ranking_GridItem::Refresh() {
  SetText(m_RankingLabel, std::to_string(m_nRanking));
  if (ui::Image* pImage = m_RankingImage.Get()) {
    const std::string strIcon = RankIconName(m_nRanking);
    pImage->GetGameObject()->SetActive(!strIcon.empty());
    if (!strIcon.empty()) widget_util::SetIcon(pImage, strIcon);
  }
  // A contributor who is not among the guild's members has no member data. The row still shows
  // rank and damage, with level 0, no name and an empty portrait.
  if (m_pMember) {
    const AccountData& account = m_pMember->ACCOUNT_DATA();
    SetText(m_LevelLabel, std::to_string(account.ACCOUNT_LEVEL()));
    SetText(m_NameLabel, VornaGlobal::MarkupSafeName(account.NICKNAME()));
    widget_util::SetIcon(m_PortraitImage.Get(), UI_Guild_Account_Info_Main::PortraitIcon(account.PORTRAIT()));
  } else {
    SetText(m_LevelLabel, "0");
    SetText(m_NameLabel, "");
    widget_util::SetIcon(m_PortraitImage.Get(), "");
  }
  SetText(m_MemberRankLabel,
          Localised(GuildMemberStatusKey(m_pMember ? m_pMember->MEMBER_STATUS() : eGuildMemberStatus::NONE)));
  // Damage is stored as a share of the boss's full hit points, so BOSS_HP must be set before the
  // refresh. A share of 0.25 on 1,000,000 hit points is 250,000, and the number in brackets is how
  // often the member joined.
  SetText(m_DamageLabel, RaidNumber(m_dBossHP * m_RaidUserInfo.TOTAL_DAMAGE_PER) + "(" +
                             std::to_string(m_RaidUserInfo.TOTAL_JOIN_COUNT) + ")");
  if (m_MissionLabel) {
    char szShare[32];
    std::snprintf(szShare, sizeof(szShare), "%.1f",
                  MissionShare(m_RaidUserInfo.TOTAL_MISSION_VALUE, m_dMissionCompleteValue));
    SetText(m_MissionLabel, RaidNumber(m_RaidUserInfo.TOTAL_MISSION_VALUE) + "(" + szShare + "%)");
  }
}

// Fills a ranking row from a raid's contribution row.
static void FillRankingRow(UI_Guild_Raid_Ranking_GridItem& row, const stRaidUserInfo& info, int32_t nRanking,
                           double dBossHP, double dTarget) {
  const GuildInstanceData* pGuild = guild_raid_view::SelfGuild();
  row.RAID_USER_INFO(info);
  // Contributions carry just a user id, so the member is looked up in the guild as it is now. The
  // result is null for someone who has left.
  row.MEMBER_INSTANCE_DATA(pGuild ? pGuild->GetGuildMember(info.USER_ID) : nullptr);
  row.RANKING(nRanking);
  row.BOSS_HP(dBossHP);
  row.MISSION_COMPLETE_VALUE(dTarget);
  // Refresh comes last because it reads the five values set above; on a reused row an earlier call
  // would draw those of its previous use.
  row.Refresh();
}

// The raid's contribution rows, highest first by damage or mission value; equal values keep the
// stored order.
static std::vector<stRaidUserInfo> SortedRaidUsers(const GuildRaidInstanceData& raid, bool bByMission) {
  std::vector<stRaidUserInfo> listInfo;
  // The rows are copied, so sorting leaves the raid's own data untouched and the list survives a
  // later parse of the raid.
  for (const auto& [lUserID, info] : raid.DIC_RAID_USER_INFO()) listInfo.push_back(info);
  std::stable_sort(listInfo.begin(), listInfo.end(), [bByMission](const stRaidUserInfo& a, const stRaidUserInfo& b) {
    return bByMission ? a.TOTAL_MISSION_VALUE > b.TOTAL_MISSION_VALUE : a.TOTAL_DAMAGE_PER > b.TOTAL_DAMAGE_PER;
  });
  return listInfo;
}

void UI_Guild_Raid_Ranking_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Raid_Ranking_Main>();
  AddLabel(root, "Label_Title", "Raid Ranking");
  engine::GameObject* pSort = AddButton(root, "Btn_Sort", "Label", "Sort");
  // The position in this vector is the sort type: 0 is damage and 1 is mission value. Refresh
  // activates the entry whose index equals m_nSortType, so the order of these two lines matters.
  pMain->m_arrSortObject.emplace_back(AddLabel(*pSort, "Sort_Damage", "By damage")->GetGameObject());
  pMain->m_arrSortObject.emplace_back(AddLabel(*pSort, "Sort_Mission", "By mission")->GetGameObject());
  pMain->m_GridParent = AddImage(root, "Grid");
  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Sort", pMain, &UI_Guild_Raid_Ranking_Main::OnClickSort);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Raid_Ranking_Main::OnClickExit);
}

void UI_Guild_Raid_Ranking_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Asks for the held raid's contributions and redraws on the reply. It needs the raid to be set
// first and sends nothing without one.
void UI_Guild_Raid_Ranking_Main::GetRequestRaidRanking() {
  const GuildRaidInstanceData* pRaid = m_Raid.Get();
  if (!pRaid || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<UI_Guild_Raid_Ranking_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendGuildRaidRanking(
      pRaid->UNIQUE_ID(), [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr& body) {
        UI_Guild_Raid_Ranking_Main* pSelf = hSelf.Get();
        if (!pSelf) return;
        const json::NodePtr detail = body && body->IsObject() ? body->Get("DETAIL_RAID") : nullptr;
        // The raid is looked up again because it may be gone since the request. Parsing writes
        // into the held record itself: the guild's own raid when held by id, or the history record
        // that the result popup shares.
        if (GuildRaidInstanceData* pHeld = pSelf->m_Raid.Get(); pHeld && detail && detail->IsObject())
          (void)pHeld->Parse(detail);
        // This runs even when the reply has no usable details, so the popup then shows the
        // contributions already stored.
        pSelf->Refresh();
      });
}

void UI_Guild_Raid_Ranking_Main::OnClickSort() {
  // Switching the order sorts the stored rows again and sends no new request.
  m_nSortType = m_nSortType == 0 ? 1 : 0;
  Refresh();
}

void UI_Guild_Raid_Ranking_Main::Refresh() {
  for (size_t i = 0; i < m_arrSortObject.size(); ++i)
    SetActive(m_arrSortObject[i], static_cast<int32_t>(i) == m_nSortType);
  _DestroyRows();
  _BuildRows();
}

void UI_Guild_Raid_Ranking_Main::_DestroyRows() { ReleaseRows(m_listItem); }

void UI_Guild_Raid_Ranking_Main::_BuildRows() {
  const GuildRaidInstanceData* pRaid = m_Raid.Get();
  if (!pRaid) return;
  const stGuildRaidInfo raidInfo = guild_raid_screen::RaidInfo(pRaid->GUILD_RAID_INDEX());
  // The full hit points and the mission target are the same for the whole raid, so they are worked
  // out once and handed to the rows.
  const double dBossHP = guild_raid_view::BossFullHP(raidInfo);
  const double dTarget = guild_raid_screen::MissionTarget(*pRaid);
  const std::vector<stRaidUserInfo> listInfo = SortedRaidUsers(*pRaid, m_nSortType == 1);
  for (size_t i = 0; i < listInfo.size(); ++i) {
    engine::GameObject* pObject = guild_raid_screen::TakeRow(UI_Guild_Raid_Ranking_GridItem::kTemplateName,
                                                             m_GridParent.Get(), m_listItem.size(), kRowHeight);
    auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Raid_Ranking_GridItem>() : nullptr;
    if (!pRow) continue;
    // The rank comes from the place in the sorted list and not from the slot, so a row that could
    // not be made does not shift the ranks after it. Equal contributions still get different
    // ranks.
    FillRankingRow(*pRow, listInfo[i], static_cast<int32_t>(i) + 1, dBossHP, dTarget);
    m_listItem.emplace_back(pRow);
  }
}

void UI_Guild_Raid_Ranking_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Result ----

void UI_Guild_Raid_Result_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Raid_Result_Main>();
  pMain->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pMain->m_BossIconImage = AddImage(root, "Image_Boss")->GetComponent<ui::Image>();
  pMain->m_NameLabel = AddLabel(root, "Label_Name", "");
  engine::GameObject* pHP = AddImage(root, "BossHP");
  pMain->m_HPGaugeImage = AddImage(*pHP, "Img_Gauge")->GetComponent<ui::Image>();
  pMain->m_HPLabel = AddLabel(*pHP, "Label_HP", "");
  AddLabel(root, "Label_EndTimeTitle", "Ended");
  pMain->m_EndTimeLabel = AddLabel(root, "Label_EndTime", "");
  AddLabel(root, "Label_TotalJoinCountTitle", "Total joins");
  pMain->m_TotalJoinCountLabel = AddLabel(root, "Label_TotalJoinCount", "");
  AddLabel(root, "Label_TotalMemberCountTitle", "Members");
  pMain->m_TotalMemberCountLabel = AddLabel(root, "Label_TotalMemberCount", "");
  AddLabel(root, "Label_TotalTimeTitle", "Total time");
  pMain->m_TotalTimeLabel = AddLabel(root, "Label_TotalTime", "");
  AddRewardSlots(root, "Reward", kRewardSlots);
  for (int32_t nRow = 1; nRow <= kRankingRows; ++nRow) {
    engine::GameObject* pRow = AddChild(root, ("Ranking_" + std::to_string(nRow)).c_str());
    // These ranking rows are a fixed part of the popup, not pooled, and have no mission label.
    // Refresh shows or hides them as needed.
    pMain->m_arrRankingItem.emplace_back(UI_Guild_Raid_Ranking_GridItem::Build(*pRow, false));
  }
  AddButton(root, "Btn_Ranking", "Label", "Ranking");
  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Ranking", pMain, &UI_Guild_Raid_Result_Main::OnClickRanking);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Raid_Result_Main::OnClickExit);
}

void UI_Guild_Raid_Result_Main::Awake() {
  // The slots are found by the names AddRewardSlots gave them. This has to happen before the first
  // Refresh, which would otherwise have no slots to fill.
  FindRewardSlots(*SelfObject(), "Reward", kRewardSlots, m_arrRewardIconImage, m_arrRewardCountLabel);
  ClearRewardSlots(m_arrRewardIconImage, m_arrRewardCountLabel);
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Raid_Result_Main::Refresh() {
  const GuildRaidInstanceData* pRaid = m_Raid.Get();
  if (!pRaid) return;
  const stGuildRaidInfo raidInfo = guild_raid_screen::RaidInfo(pRaid->GUILD_RAID_INDEX());
  const double dFullHP = guild_raid_view::BossFullHP(raidInfo);
  SetText(m_TitleLabel, guild_raid_screen::OutcomeText(pRaid->REST_HP()));
  // REST_HP is a fraction of the full hit points. With 0.25 left of 2,000,000 the label shows
  // 500,000 against 2,000,000, and the gauge takes the 0.25 as it is.
  SetText(m_HPLabel, RaidNumber(dFullHP * pRaid->REST_HP()) + "/" + RaidNumber(dFullHP));
  if (ui::Image* pGauge = m_HPGaugeImage.Get()) pGauge->SetFillAmount(static_cast<float>(pRaid->REST_HP()));
  SetText(m_NameLabel,
          Localised("STRING_RESEARCH_TARGET") + "-" +
              guild_raid_screen::BossNameWithLevel(raidInfo, guild_raid_screen::RaidLevel(pRaid->GUILD_RAID_INDEX())));
  widget_util::SetIcon(m_BossIconImage.Get(), raidInfo.ICON);
  SetText(m_EndTimeLabel, guild_raid_screen::FormatDate(pRaid->END_TICKS()));

  // The tablets go to the guild, which adds its level's bonus to them.
  double dTabletFactor = 1;
  if (const GuildInstanceData* pGuild = guild_raid_view::SelfGuild(); pGuild && GuildTemplateManager::HasInstance()) {
    // The guild's experience selects its level row, whose bonus is in percent: 15 gives 1 + 15 *
    // 0.01 = 1.15. Without a guild or a level row the factor stays 1.
    if (const GuildTemplateData* pLevel = GuildTemplateManager::Instance()->GetGuildTemplateData(pGuild->GUILD_EXP()))
      dTabletFactor = 1 + pLevel->GUILD_ANCIENT_TABLET_PER * 0.01;
  }
  // ShowPackages clears the slots too, but it does not run when the stage is missing, and the
  // rewards of an earlier raid would then stay visible.
  ClearRewardSlots(m_arrRewardIconImage, m_arrRewardCountLabel);
  if (const StageTemplateData* pStage = StageOfRow(raidInfo))
    ShowPackages(pStage->LIST_CLEAR_REWARD_PACKAGE(), dTabletFactor, m_arrRewardIconImage, m_arrRewardCountLabel);

  SetText(m_TotalJoinCountLabel, std::to_string(pRaid->TOTAL_JOIN_COUNT()));
  SetText(m_TotalMemberCountLabel, std::to_string(pRaid->TOTAL_MEMBER_COUNT()));
  SetText(m_TotalTimeLabel, VornaGlobal::ConvertVornaTime(pRaid->END_TICKS() - pRaid->START_TICKS(), kTimeParts));

  // Hiding the rows first means that a raid with fewer contributors than rows leaves no stale
  // names below the last one.
  for (const auto& hRow : m_arrRankingItem) widget_util::ShowPart(hRow, false);
  const double dTarget = guild_raid_screen::MissionTarget(*pRaid);
  const std::vector<stRaidUserInfo> listInfo = SortedRaidUsers(*pRaid, false);
  // The loop stops at the shorter of the two lists, so the popup shows the top contributors by
  // damage and the ranking popup has the rest.
  for (size_t i = 0; i < listInfo.size() && i < m_arrRankingItem.size(); ++i) {
    UI_Guild_Raid_Ranking_GridItem* pRow = m_arrRankingItem[i].Get();
    if (!pRow) continue;
    pRow->GetGameObject()->SetActive(true);
    FillRankingRow(*pRow, listInfo[i], static_cast<int32_t>(i) + 1, dFullHP, dTarget);
  }
}

void UI_Guild_Raid_Result_Main::OnClickRanking() {
  // The callback gets a copy of the holder, so it does not depend on this popup still being open.
  // An id is looked up when the ranking appears; if that raid is gone, null is handed over and the
  // ranking sends no request.
  const GuildRaidHold raid = m_Raid;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Raid_Participant_Ranking_List_Popup,
      [raid](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Guild_Raid_Ranking_Main>() : nullptr;
        if (!pPopup || !guild_raid_view::SelfGuild()) return;
        // A history record is shared with the ranking; the guild's own raid is handed by id.
        if (raid.SHARED()) {
          pPopup->GUILD_RAID_INSTANCE_DATA(raid.SHARED());
        } else {
          pPopup->GUILD_RAID_INSTANCE_DATA(raid.Get());
        }
        pPopup->GetRequestRaidRanking();
      },
      false);
}

void UI_Guild_Raid_Result_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Reward info ----

void UI_Guild_Raid_RewardInfo_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Raid_RewardInfo_Main>();
  AddLabel(root, "Label_Title", "Raid Rewards");
  AddLabel(root, "Label_JoinTitle", "Join rewards");
  AddRewardSlots(root, "JoinReward", kRewardSlots);
  AddLabel(root, "Label_ClearTitle", "Clear rewards");
  AddRewardSlots(root, "ClearReward", kRewardSlots);
  AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Raid_RewardInfo_Main::OnClickExit);
}

void UI_Guild_Raid_RewardInfo_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // Both lists live under the same root and differ by name prefix alone, so each needs its own
  // pair of vectors.
  FindRewardSlots(self, "JoinReward", kRewardSlots, m_arrJoinRewardIconImage, m_arrJoinRewardCountLabel);
  FindRewardSlots(self, "ClearReward", kRewardSlots, m_arrClearRewardIconImage, m_arrClearRewardCountLabel);
  ClearRewardSlots(m_arrJoinRewardIconImage, m_arrJoinRewardCountLabel);
  ClearRewardSlots(m_arrClearRewardIconImage, m_arrClearRewardCountLabel);
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Guild_Raid_RewardInfo_Main::Refresh() {
  // Clearing comes before the stage check, so a raid row without a stage shows empty slots and not
  // the rewards of the row before it.
  ClearRewardSlots(m_arrJoinRewardIconImage, m_arrJoinRewardCountLabel);
  ClearRewardSlots(m_arrClearRewardIconImage, m_arrClearRewardCountLabel);
  const StageTemplateData* pStage = StageOfRow(m_GuildRaidInfo);
  if (!pStage) return;
  // The factor 1 gives the plain counts of the stage. The result popup, in contrast, adds the
  // guild's tablet bonus to the same clear rewards, so the two can show different numbers.
  ShowPackages(pStage->LIST_REWARD_PACKAGE(), 1, m_arrJoinRewardIconImage, m_arrJoinRewardCountLabel);
  ShowPackages(pStage->LIST_CLEAR_REWARD_PACKAGE(), 1, m_arrClearRewardIconImage, m_arrClearRewardCountLabel);
}

void UI_Guild_Raid_RewardInfo_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// Must run before the first of these popups is opened. Popups are registered under the name of
// their eUIType value, the key MakeUI is given, and the rows under the kTemplateName that TakeRow
// asks for. A popup added here needs both its type and, if it has pooled rows, the row's template.
void RegisterGuildRaidPopupTemplates() {
  using assets::AssetRegistry;
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_History_List_Popup)),
                                  &UI_Guild_Raid_History_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Guild_Raid_History_GridItem::kTemplateName,
                                  &UI_Guild_Raid_History_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Participant_Ranking_List_Popup)),
                                  &UI_Guild_Raid_Ranking_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Guild_Raid_Ranking_GridItem::kTemplateName,
                                  &UI_Guild_Raid_Ranking_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Result_Popup)),
                                  &UI_Guild_Raid_Result_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Raid_Participant_Reward_Info_Popup)),
                                  &UI_Guild_Raid_RewardInfo_Main::BuildTemplate);
}
