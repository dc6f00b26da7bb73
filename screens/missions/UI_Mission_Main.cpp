/*
 * Shows mission records as rows and lets the player claim their rewards. A page sorts the records
 * it is given into a list of ids, and each cell of the recycling list looks its record up again by
 * id. Claims go out through ClientNetworkManager; the answers come back through callbacks that
 * hold handles, refresh the rows and, after a claim-all, queue a reward popup. The tab screen also
 * listens for completed-mission packets while it is enabled. The badge routines scan the same sets
 * and may wait frames in between, so they must not keep a record pointer across a wait.
 */
#include "screens/missions/UI_Mission_Main.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "screens/missions/UI_Advice_Main.h"
#include "server/ClientNetworkManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

// Indexed by tab number, which _RefreshPage() also casts to eMissionInfoType, so the names have to
// stay in the order of that enum's values.
constexpr const char* kMissionTabNames[UI_Mission_Main::kTabCount] = {"Daily", "Weekly", "Achievements"};
constexpr const char* kEventMissionIconTemplate = "Pf_Icon_Event_Mission";
// The tabs the tips screen has; a tip of another tab shows no tip button.
constexpr int32_t kMissionTipTabs = 3;
constexpr float kRowHeight = 200;
constexpr float kRowSpacing = 12;
constexpr int kVisibleRows = 5;

using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

void SetIcon(const engine::Handle<ui::Image>& hImage, const std::string& strSprite) {
  ui::Image* pImage = hImage.Get();
  if (!pImage) return;
  std::shared_ptr<ui::Sprite> pSprite =
      UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(strSprite) : nullptr;
  // Tested before the move below, which empties pSprite; the other way round the image would be
  // switched off even when the icon exists.
  pImage->SetEnabled(pSprite != nullptr);
  pImage->SetSprite(std::move(pSprite));
}

const MissionInstanceManager* SelfMissions() { return SelfManager<MissionInstanceManager>(); }

// The pointers still belong to the set and are good only until it changes. ShowRows() uses them at
// once and keeps nothing but the ids.
std::vector<const MissionInstanceData*> SetRecords(const InstanceDictionary<MissionInstanceData>& dicSet) {
  std::vector<const MissionInstanceData*> list;
  for (const auto& entry : dicSet) list.push_back(entry.second.get());
  return list;
}

// Returns null for a kind that has no tab, event missions among them; RefreshPage() turns that
// into an empty page.
const InstanceDictionary<MissionInstanceData>* TabSet(const MissionInstanceManager& missions, eMissionInfoType eKind) {
  switch (eKind) {
    case eMissionInfoType::DAILY:
      return &missions.DIC_DAILY();
    case eMissionInfoType::WEEKLY:
      return &missions.DIC_WEEK();
    case eMissionInfoType::ACHIEVEMENT:
      return &missions.DIC_ACHIEVEMENT();
    default:
      return nullptr;
  }
}

// A claim-all answer carries the paid rewards in its first array.
json::NodePtr RewardArray(const json::NodePtr& dicBody) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr arrReward = dicBody->Get(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1));
  // An answer without the array, or with something else in its place, gives null, and
  // QueueRewardPopup() then shows nothing.
  return arrReward && arrReward->IsArray() ? arrReward : nullptr;
}

void QueueRewardPopup(const json::NodePtr& dicBody) {
  json::NodePtr arrReward = RewardArray(dicBody);
  if (!arrReward || !UIManager::HasInstance()) return;
  UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {arrReward});
}

using widget_util::CloseTopPopup;

// The page under the screen's panel, its rows made from the row template of the ui bundle.
UI_Mission_Page* BuildPage(engine::GameObject& root) {
  engine::GameObject* pPage = AddChild(root, "Page");
  auto* pMissionPage = pPage->AddComponent<UI_Mission_Page>();
  auto* pList = pPage->AddComponent<ui::RecyclingList>();
  pList->SetVisibleRows(kVisibleRows);
  // The list gets its cell template only if the ui bundle is already loaded when the screen is
  // built; nothing here loads it or tries again later.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pList->SetCellTemplate(pBundle->LoadTemplate(UI_Mission_GridItem::kTemplateName));
  pMissionPage->m_ScrollRect = pList;
  return pMissionPage;
}

}  // namespace

// ---- UI_Mission_GridItem ----

void UI_Mission_GridItem::BuildTemplate(engine::GameObject& root) {
  // The page's row callback places a cell through its RectTransform, so the row needs one; a root
  // that already has it isn't given a second.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_Mission_GridItem>();
  pItem->m_IconImage = AddChild(root, "Icon")->AddComponent<ui::Image>();
  pItem->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pItem->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pItem->m_DescLabel = AddLabel(root, "Label_Desc", "");
  engine::GameObject* pProgress = AddChild(root, "Progress");
  pProgress->AddComponent<ui::Image>();
  pItem->m_ProgressImage = AddChild(*pProgress, "Fill")->AddComponent<ui::Image>();
  pItem->m_ProgressLabel = AddLabel(*pProgress, "Label_Progress", "");
  engine::GameObject* pReward = AddChild(root, "Reward");
  pItem->m_RewardIcon = AddChild(*pReward, "Icon")->AddComponent<ui::Image>();
  pItem->m_RewardCount = AddLabel(*pReward, "Label_Count", "");
  pItem->m_ReceivedObject = template_build::AddButton(root, "Btn_Received", "Label", "Claim");
  template_build::BindButton(root, "Btn_Received", pItem, &UI_Mission_GridItem::OnClickReceived);
  engine::GameObject* pIng = AddChild(root, "IngObject");
  pIng->AddComponent<ui::Image>();
  AddLabel(*pIng, "Label", "In progress");
  pItem->m_IngObject = pIng;
  engine::GameObject* pComplete = AddChild(root, "CompleteObject");
  pComplete->AddComponent<ui::Image>();
  AddLabel(*pComplete, "Label", "Done");
  pItem->m_CompleteObject = pComplete;
  pItem->m_AdviceObject = template_build::AddButton(root, "Btn_Advice", "Label", "Tip");
  template_build::BindButton(root, "Btn_Advice", pItem, &UI_Mission_GridItem::OnClickAdvice);
  // Refresh() switches the button on once it has found a tip that belongs to one of the tabs.
  pItem->m_AdviceObject->SetActive(false);
}

const MissionInstanceData* UI_Mission_GridItem::MISSION_INSTANCE_DATA() const {
  const MissionInstanceManager* pMissions = SelfMissions();
  // Id 0 stands for an empty row and is never looked up.
  return pMissions && m_lMissionID != 0 ? pMissions->GetInstanceData(m_lMissionID) : nullptr;
}

void UI_Mission_GridItem::MISSION_INSTANCE_DATA(const MissionInstanceData* pMission) {
  // Only the id is kept, not the pointer. It has to be stored before Refresh(), which reads the
  // record back through it; null gives an empty row.
  m_lMissionID = pMission ? pMission->UNIQUE_ID() : 0;
  Refresh();
}

void UI_Mission_GridItem::Refresh() {
  // Rows are reused for other records, and a record may be gone: a refresh that stops early must
  // not leave what the row showed before.
  for (const auto* pLabel : {&m_LevelLabel, &m_TitleLabel, &m_DescLabel, &m_ProgressLabel, &m_RewardCount})
    SetText(*pLabel, "");
  for (const auto* pIcon : {&m_IconImage, &m_RewardIcon})
    if (ui::Image* pImage = pIcon->Get()) pImage->SetEnabled(false);
  for (const auto* pObject : {&m_ReceivedObject, &m_IngObject, &m_CompleteObject, &m_AdviceObject})
    SetActive(*pObject, false);
  // Dropped together with the button, so a click on a row whose refresh stops early can't open the
  // tip of the mission shown before.
  m_pAdviceFindData.reset();
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  if (!pMission) return;
  const MissionTemplateData* pTemplate = pMission->MISSION_TEMPLATE();
  if (!pTemplate) {
    engine::Log("MISSION TEMPLATE Not Found - " + pMission->MISSION_TEMPLATE_KEY());
    return;
  }
  // Read once and used twice: it picks the step to show here and rules out the claim button
  // further down.
  const bool bFinished = pMission->IsMax();
  int32_t nLevel = pMission->MISSION_LEVEL();
  int32_t nSpecial = pMission->MISSION_SPECIAL_LEVEL();
  // A finished mission stands past its ladder: it shows the step it finished on.
  if (bFinished) {
    nLevel -= 1;
    // The special level never drops below 1. A finished mission at level 6 and special level 1
    // shows level 5, special level 1; at special level 3 it would show 2.
    nSpecial = std::max(nSpecial - 1, 1);
  }
  stMissionTemplateData step;
  // The lookup fills step and returns NONE when the ladder has no such step. The row then stays
  // blank, as it was cleared above, and the log names the key and level.
  if (pTemplate->GetMissionTemplateData(nLevel, nSpecial, step) == eMissionTemplateSpecialType::NONE) {
    engine::Log("MISSION STEP Not Found - " + pMission->MISSION_TEMPLATE_KEY() + " " + std::to_string(nLevel));
    return;
  }
  SetIcon(m_IconImage, step.ICON);
  SetText(m_LevelLabel, "Lv. " + std::to_string(nLevel));
  SetText(m_TitleLabel, Localised(step.NAME));
  SetText(m_DescLabel, Localised(step.DESC));

  switch (step.REWARD_ITEM_TYPE) {
    case eMissionRewardType::ITEM:
    case eMissionRewardType::PACKAGE: {
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(step.REWARD_ITEM_TKEY);
      // Stopping here leaves the icon, level, title and description in place, while the count,
      // progress text, state objects and tip button stay cleared, so such a row can't be claimed
      // from.
      if (!pItem) return;
      SetIcon(m_RewardIcon, pItem->ICON_NAME());
      break;
    }
    case eMissionRewardType::TOMB: {
      const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(step.REWARD_ITEM_TKEY);
      if (!pTomb) return;
      SetIcon(m_RewardIcon, pTomb->ICON());
      break;
    }
    default:
      break;
  }
  SetText(m_RewardCount, VornaGlobal::ConvertVornaNumber(step.REWARD_ITEM_COUNT, 0));

  double dCurrent = 0;
  double dRequired = 0;
  // Fills both numbers for the record's current state; the text, the bar and the choice between
  // claim and in progress all work from this one reading.
  MissionInstanceManager::GetMissionCurrentCount(pMission, SelfUser(), dCurrent, dRequired);
  SetText(m_ProgressLabel,
          VornaGlobal::ConvertVornaNumber(dCurrent, 0) + " / " + VornaGlobal::ConvertVornaNumber(dRequired, 0));
  if (ui::Image* pFill = m_ProgressImage.Get()) {
    // The zero test avoids a division by zero, and the cap keeps the bar within its length: 30 of
    // 120 gives 0.25, while 150 of 120 gives 1.0 although the label still shows both numbers.
    const double dFill = dCurrent == 0 || dRequired == 0 ? 0 : std::min(dCurrent / dRequired, 1.0);
    pFill->SetFillAmount(static_cast<float>(dFill));
  }
  // One of the three objects is shown at a time. An unfinished mission at 3 of 5 is in progress
  // and at 5 of 5 shows the claim button; a finished one shows as done whatever its counts say.
  SetActive(m_CompleteObject, bFinished);
  SetActive(m_IngObject, !bFinished && dCurrent < dRequired);
  SetActive(m_ReceivedObject, !bFinished && dCurrent >= dRequired);

  // Looked up for the step on show, so a finished mission offers the tip of its last step.
  m_pAdviceFindData = AdviceTemplateManager::GetAdviceFindData(step);
  if (m_pAdviceFindData) SetActive(m_AdviceObject, m_pAdviceFindData->TAB_INDEX < kMissionTipTabs);
}

void UI_Mission_GridItem::OnClickReceived() {
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  if (!pMission) return;
  // Nothing changes in the row until the answer arrives. By then the cell may be gone, which the
  // handle catches, or may hold another mission, in which case Refresh() simply redraws the one it
  // holds now.
  ClientNetworkManager::Instance()->SendMissionComplete(
      pMission, static_cast<int32_t>(pMission->MISSION_TYPE()),
      [hSelf = engine::Handle<UI_Mission_GridItem>(this)](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        if (UI_Mission_GridItem* pSelf = hSelf.Get()) pSelf->Refresh();
      });
}

void UI_Mission_GridItem::OnClickAdvice() {
  if (!m_pAdviceFindData || m_pAdviceFindData->TAB_INDEX >= kMissionTipTabs) return;
  OpenAdviceScreen(*m_pAdviceFindData);
}

// ---- UI_Mission_Page ----

void UI_Mission_Page::RefreshPage(eMissionInfoType eKind, bool bScrollReset) {
  m_missionInfoType = eKind;
  const MissionInstanceManager* pMissions = SelfMissions();
  // Without a player's mission manager, or for a kind without a tab, the page is still redrawn
  // with no rows rather than keeping the old ones.
  const InstanceDictionary<MissionInstanceData>* pSet = pMissions ? TabSet(*pMissions, eKind) : nullptr;
  ShowRows(pSet ? SetRecords(*pSet) : std::vector<const MissionInstanceData*>(), bScrollReset);
}

// Splits the records into three groups and joins them, keeping the given order inside each. If
// records 1 to 4 are finished, running, claimable and running, the ids end up as 3, 2, 4, 1.
void UI_Mission_Page::ShowRows(const std::vector<const MissionInstanceData*>& listMission, bool bScrollReset) {
  const UserData* pUser = SelfUser();
  std::vector<int64_t> listClaimable;
  std::vector<int64_t> listRunning;
  std::vector<int64_t> listFinished;
  for (const MissionInstanceData* pMission : listMission) {
    // Asked first, so a finished mission goes to the end whatever the completion check would say
    // about it.
    if (pMission->IsMax()) {
      listFinished.push_back(pMission->UNIQUE_ID());
    } else if (MissionInstanceManager::MissionCompleteCheck(pMission, pUser)) {
      listClaimable.push_back(pMission->UNIQUE_ID());
    } else {
      listRunning.push_back(pMission->UNIQUE_ID());
    }
  }
  // Has to be read before the next line moves the claimable list away, or it could come out false
  // with rewards waiting.
  m_bAllRecv = !listClaimable.empty();
  m_listInstanceData = std::move(listClaimable);
  m_listInstanceData.insert(m_listInstanceData.end(), listRunning.begin(), listRunning.end());
  m_listInstanceData.insert(m_listInstanceData.end(), listFinished.begin(), listFinished.end());

  ui::RecyclingList* pList = m_ScrollRect.Get();
  // The ids and the claim-all flag are already up to date here, so ALL_RECV() is right even when
  // the page has no list widget.
  if (!pList) return;
  if (!bScrollReset) {
    for (engine::GameObject* pCell : pList->VisibleCells()) {
      if (auto* pItem = pCell->GetComponent<UI_Mission_GridItem>()) pItem->Refresh();
    }
    return;
  }
  // The callback can run long after this call, so it holds a handle to the page and reads the id
  // list at that moment instead of capturing a copy.
  pList->Init(static_cast<int>(m_listInstanceData.size()),
              [hPage = engine::Handle<UI_Mission_Page>(this)](engine::GameObject& cell, int nIndex) {
                UI_Mission_Page* pPage = hPage.Get();
                auto* pItem = cell.GetComponent<UI_Mission_GridItem>();
                // The negative test also protects the cast to size_t below, which would turn -1
                // into a huge row number.
                if (!pPage || !pItem || nIndex < 0) return;
                // Rows stack from the top of the page in the order they are in view.
                if (auto* pRect = cell.GetComponent<ui::RectTransform>()) {
                  const ui::RecyclingList* pOwner = pPage->m_ScrollRect.Get();
                  // The position counts from the first row in view, not from the start of the
                  // list. With row 5 first in view, row 7 is in slot 2 and sits at -2 * (200 + 12)
                  // = -424.
                  const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
                  pRect->SetAnchorMin({0.5f, 1});
                  pRect->SetAnchorMax({0.5f, 1});
                  pRect->SetPivot({0.5f, 1});
                  pRect->SetAnchoredPosition({0, -static_cast<float>(nSlot) * (kRowHeight + kRowSpacing)});
                }
                const std::vector<int64_t>& listRows = pPage->LIST_INSTANCE_DATA();
                const MissionInstanceManager* pMissions = SelfMissions();
                const size_t nRow = static_cast<size_t>(nIndex);
                // An index past the end or a missing manager passes null, which blanks the cell
                // instead of leaving the mission it showed before.
                pItem->MISSION_INSTANCE_DATA(
                    nRow < listRows.size() && pMissions ? pMissions->GetInstanceData(listRows[nRow]) : nullptr);
              });
}

// ---- UI_Mission_Main ----

void UI_Mission_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Mission_Main>();
  AddLabel(root, "Label_Title", "Missions");
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    const std::string strName = "Btn_Tab_" + std::to_string(nTab);
    engine::GameObject* pTab = AddChild(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Image>();
    // The tab number is captured by value, since the loop variable has moved on by the time of a
    // click; the handle makes a click after the screen is gone do nothing.
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_Mission_Main>(pMain), nTab] {
          if (UI_Mission_Main* pSelf = hMain.Get()) pSelf->OnClickTabButton(nTab);
        }));
    engine::GameObject* pOff = AddChild(*pTab, "Off");
    pOff->AddComponent<ui::Image>();
    engine::GameObject* pOn = AddChild(*pTab, "On");
    pOn->AddComponent<ui::Image>();
    AddLabel(*pTab, "Label", kMissionTabNames[nTab]);
    pMain->m_arrTabOn[nTab] = pOn;
    pMain->m_arrTabOff[nTab] = pOff;
  }
  pMain->m_missionPage = BuildPage(root);
  engine::GameObject* pAll = template_build::AddButton(root, "Btn_AllRecv", "Label", "Claim all");
  // Kept as the Button component, not the object, because _RefreshPage() greys it out instead of
  // hiding it.
  pMain->m_AllRecvButton = pAll->GetComponent<ui::Button>();
  template_build::BindButton(root, "Btn_AllRecv", pMain, &UI_Mission_Main::OnClickAllRecv);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Mission_Main::OnClickExit);
}

void UI_Mission_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Mission)),
                                          &UI_Mission_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Mission_Event_Soul_Stone_2019)),
                                          &UI_MissionEvent_Main::BuildTemplate);
  // BuildPage() loads this template by the same constant, so rows depend on it being registered
  // before a mission screen is built.
  assets::AssetRegistry::RegisterTemplate(UI_Mission_GridItem::kTemplateName, &UI_Mission_GridItem::BuildTemplate);
  // The icon the mission shop event puts in the stage screen's event-mission button.
  assets::AssetRegistry::RegisterTemplate(kEventMissionIconTemplate, [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
  });
}

void UI_Mission_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Shows the current tab from its first row each time the screen is enabled, then starts listening
// for answers. The flag keeps a second call from adding the callback twice, which would refresh
// the page twice per packet.
void UI_Mission_Main::OnEnable() {
  _RefreshTab();
  _RefreshPage(true);
  if (m_bListening) return;
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(OnPacketComplete::Bind(this, &UI_Mission_Main::_RefreshCB));
  m_bListening = true;
}

void UI_Mission_Main::OnDisable() {
  if (!m_bListening) return;
  m_bListening = false;
  // The network manager may already be gone at shutdown; asking first avoids calling Instance()
  // just to remove a callback.
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(
        OnPacketComplete::Bind(this, &UI_Mission_Main::_RefreshCB));
}

void UI_Mission_Main::_RefreshTab() {
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    SetActive(m_arrTabOn[nTab], nTab == m_nCurrentTab);
    SetActive(m_arrTabOff[nTab], nTab != m_nCurrentTab);
  }
}

void UI_Mission_Main::_RefreshPage(bool bScrollReset) {
  UI_Mission_Page* pPage = m_missionPage.Get();
  if (!pPage) return;
  // Runs before the button is updated, because it works out the ALL_RECV() value read on the next
  // line.
  pPage->RefreshPage(static_cast<eMissionInfoType>(m_nCurrentTab), bScrollReset);
  if (ui::Button* pButton = m_AllRecvButton.Get()) pButton->SetInteractable(pPage->ALL_RECV());
}

void UI_Mission_Main::_RefreshCB(ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
  // Keeps the scroll position, so after a single claim the visible rows update in place and the
  // claim-all button follows the new state. Other packet types leave the page alone.
  if (eType == ePacketMessageType::MISSION_COMPLETE) _RefreshPage(false);
}

void UI_Mission_Main::OnClickTabButton(int32_t nIndex) {
  // Clicking the open tab again does nothing, so the list isn't thrown back to its first row.
  if (nIndex == m_nCurrentTab) return;
  m_nCurrentTab = nIndex;
  // Both refreshes read m_nCurrentTab, so it has to be set before them.
  _RefreshTab();
  _RefreshPage(true);
}

void UI_Mission_Main::OnClickAllRecv() {
  // The screen may be closed before the answer comes.
  ClientNetworkManager::Instance()->SendMissionAllRecv(
      m_nCurrentTab, [hSelf = engine::Handle<UI_Mission_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                                     const json::NodePtr& dicBody) {
        if (UI_Mission_Main* pSelf = hSelf.Get()) pSelf->_OnReceived(eType, eResult, dicBody);
      });
}

void UI_Mission_Main::_OnReceived(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  _RefreshTab();
  // After a claim-all many rows can change group, so the list is laid out again from the top in
  // its new order.
  _RefreshPage(true);
  QueueRewardPopup(dicBody);
}

void UI_Mission_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_MissionEvent_Main ----

void UI_MissionEvent_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_MissionEvent_Main>();
  AddLabel(root, "Label_Title", "Event missions");
  pMain->m_missionPage = BuildPage(root);
  template_build::AddButton(root, "Btn_AllRecv", "Label", "Claim all");
  template_build::BindButton(root, "Btn_AllRecv", pMain, &UI_MissionEvent_Main::OnClickAllRecv);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_MissionEvent_Main::OnClickExit);
}

void UI_MissionEvent_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_MissionEvent_Main::OnEnable() { Refresh(true); }

// Collects the event records in the order of the template's static list and hands them to the page
// for the usual split.
void UI_MissionEvent_Main::Refresh(bool bScrollReset) {
  UI_Mission_Page* pPage = m_missionPage.Get();
  if (!pPage) return;
  std::vector<const MissionInstanceData*> listShown;
  const MissionInstanceManager* pMissions = SelfMissions();
  const MissionInfoData* pInfo =
      MissionTemplateManager::Instance()->GetMissionInfoData(eMissionInfoType::EVENT_MISSION);
  if (pMissions && pInfo) {
    // A later record of a key stands for it; the dynamic event missions have no row.
    std::unordered_map<std::string, const MissionInstanceData*> dicByKey;
    for (const auto& entry : pMissions->DIC_EVENT_MISSION())
      dicByKey[entry.second->MISSION_TEMPLATE_KEY()] = entry.second.get();
    // The template list decides which missions appear and in what order. With keys A, B and C
    // listed and records for C and A only, the rows are A, then C.
    for (const std::string& strKey : pInfo->LIST_STATIC_MISSION) {
      const auto it = dicByKey.find(strKey);
      if (it != dicByKey.end()) listShown.push_back(it->second);
    }
  }
  // Reached without a manager or event info too, and the page then shows no rows.
  pPage->ShowRows(listShown, bScrollReset);
}

void UI_MissionEvent_Main::OnClickAllRecv() {
  ClientNetworkManager::Instance()->SendMissionAllRecv(
      static_cast<int32_t>(eMissionInfoType::EVENT_MISSION),
      [hSelf = engine::Handle<UI_MissionEvent_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                           const json::NodePtr& dicBody) {
        // The handle is empty if the screen was destroyed while the request was under way, and the
        // answer is then dropped.
        if (UI_MissionEvent_Main* pSelf = hSelf.Get()) pSelf->_OnReceived(eType, eResult, dicBody);
      });
}

void UI_MissionEvent_Main::_OnReceived(ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
  // Any other result changes nothing on screen and queues no popup.
  if (eResult != ePacketResult::SUCCESS) return;
  // Without a scroll reset the visible rows keep their places and redraw from the changed records.
  Refresh(false);
  QueueRewardPopup(dicBody);
}

void UI_MissionEvent_Main::OnClickExit() { CloseTopPopup(); }

// ---- Badges ----

namespace {

// Read afresh at each use: a badge's scan waits frames, and answers may change the records meanwhile.
const InstanceDictionary<MissionInstanceData>* BadgeSet(eMissionInfoType eKind) {
  const MissionInstanceManager* pMissions = SelfMissions();
  if (!pMissions) return nullptr;
  // Handled here because TabSet() knows only the three tab kinds and would return null for it.
  if (eKind == eMissionInfoType::EVENT_MISSION) return &pMissions->DIC_EVENT_MISSION();
  return TabSet(*pMissions, eKind);
}

bool AnyClaimable(const InstanceDictionary<MissionInstanceData>& dicSet) {
  const UserData* pUser = SelfUser();
  // Stops at the first claimable record; an empty set gives false.
  return std::any_of(dicSet.begin(), dicSet.end(), [pUser](const auto& entry) {
    return MissionInstanceManager::MissionCompleteCheck(entry.second.get(), pUser);
  });
}

}  // namespace

// Lights the badge and ends at the first claimable mission, checking the daily and weekly sets
// whole and the achievements one by one. When the player or a set can't be reached it ends without
// touching the badge, which keeps its last state.
engine::Routine UI_RedPoint_Mission::CheckRedPoint() {
  if (!SelfUser() || !SelfMissions()) co_return;
  // The two flags are copied into the pairs when the loop starts, so changing them during a wait
  // doesn't affect this scan; m_AchievementCheck is read only after those waits.
  for (const auto& [eKind, bCheck] :
       {std::pair{eMissionInfoType::DAILY, m_DailyCheck}, std::pair{eMissionInfoType::WEEKLY, m_WeeklyCheck}}) {
    if (!bCheck) continue;
    const InstanceDictionary<MissionInstanceData>* pSet = BadgeSet(eKind);
    if (!pSet) co_return;
    if (AnyClaimable(*pSet)) {
      SetRedpointEnable(true);
      co_return;
    }
    // Gives each checked set a frame of its own. pSet must not be used past this point, as the
    // records may have changed by the time the routine goes on.
    co_await engine::NextFrame{};
  }
  if (m_AchievementCheck) {
    const InstanceDictionary<MissionInstanceData>* pSet = BadgeSet(eMissionInfoType::ACHIEVEMENT);
    if (!pSet) co_return;
    // Taken as ids, so a record removed during a wait is skipped rather than read.
    std::vector<int64_t> listID;
    for (const auto& entry : *pSet) listID.push_back(entry.first);
    int nFailed = 0;
    for (const int64_t lID : listID) {
      // Fetched again for each id, because the wait below may have outlived the manager seen in
      // the round before.
      const MissionInstanceManager* pMissions = SelfMissions();
      if (!pMissions) co_return;
      if (MissionInstanceManager::MissionCompleteCheck(pMissions->GetAchievement(lID), SelfUser())) {
        SetRedpointEnable(true);
        co_return;
      }
      // Counts only failed checks, since a success has already ended the routine. With 25
      // achievements and none claimable it waits after the 10th and the 20th, so the scan covers
      // three frames.
      if (++nFailed % kAchievementsPerFrame == 0) co_await engine::NextFrame{};
    }
  }
  // Reached only when every set that was checked had nothing to claim; with all three flags off
  // the badge simply goes out.
  SetRedpointEnable(false);
}

engine::Routine UI_RedPoint_EventMission::CheckRedPoint() {
  const InstanceDictionary<MissionInstanceData>* pSet =
      SelfUser() ? BadgeSet(eMissionInfoType::EVENT_MISSION) : nullptr;
  if (!pSet) co_return;
  // Scans the whole set without a wait, so the pointer taken above stays good, and sets the badge
  // either way.
  SetRedpointEnable(AnyClaimable(*pSet));
}
