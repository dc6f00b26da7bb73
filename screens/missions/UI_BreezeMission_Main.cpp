/*
 * Builds the competition screen and its reward popup in code, then fills them from the managers'
 * data. The static BuildTemplate functions create the object trees and store handles to the parts;
 * the Refresh methods resolve those handles at use and pass over parts that are gone. On enable,
 * the main screen sorts the competitions, gives their keys to the tabs and hands the selected one
 * to both panels. The left panel then looks its record up again once a second, while the right
 * panel copies the ranking out of the manager's cache, or sends a request and copies it when the
 * answer arrives. The reward popup receives its template from the click handler before it is
 * refreshed, and keeps its rows for reuse.
 */
#include "screens/missions/UI_BreezeMission_Main.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "screens/guild/UI_Guild_Account_Info_Main.h"
#include "server/AnswerWhileAlive.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::CloseTopPopup;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

constexpr int kBreezeVisibleRows = 6;
constexpr float kBreezeRowHeight = 150;
constexpr float kBreezeRowSpacing = 10;

// Null when there is no user manager, so callers test the result before use.
BreezeMissionInstanceManager* SelfBreeze() {
  return UserManager::HasInstance() ? SelfManager<BreezeMissionInstanceManager>() : nullptr;
}

int64_t BreezeNow() { return VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0; }

// The time left until the end, never below 0.
std::string BreezeTimeLeft(int64_t lEndTicks) {
  // The explicit int64_t lets the literal 0 and the difference share one type. With an end of 1000
  // and a clock of 1500 the difference is -500, and 0 is formatted.
  return VornaGlobal::ConvertVornaTime(std::max<int64_t>(lEndTicks - BreezeNow(), 0), 4);
}

std::string BreezeNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// A rect hung from its parent's left edge, centred at (x, y), of that size.
void PlaceBreeze(engine::GameObject& object, float fX, float fY, float fWidth, float fHeight) {
  // The object must already carry a RectTransform, as the pointer is used at once. Both anchors
  // sit on one point, so the size is absolute and does not stretch with the parent.
  auto* pRect = object.GetComponent<ui::RectTransform>();
  pRect->SetAnchorMin({0, 0.5f});
  pRect->SetAnchorMax({0, 0.5f});
  pRect->SetPivot({0.5f, 0.5f});
  pRect->SetSizeDelta({fWidth, fHeight});
  pRect->SetAnchoredPosition({fX, fY});
}

std::string ItemIconName(const std::string& strItemKey) {
  // A missing manager or template gives an empty name, which the callers pass on to SetIcon.
  const BaseItemTemplate* pItem =
      ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance()->GetItemTemplate(strItemKey) : nullptr;
  return pItem ? pItem->ICON_NAME() : std::string();
}

}  // namespace

const BreezeMissionCalcInfo* FindBreezeCalcInfo(const std::string& strKey) {
  const BreezeMissionInstanceManager* pBreeze = SelfBreeze();
  return pBreeze ? pBreeze->GetBreezeMissionCalcInfo(strKey) : nullptr;
}

std::string BreezeRankIconName(int64_t lRank) {
  // Rank 2 gives "Ui_Icon_Rack_2"; ranks 0 and 4 give an empty string, which SetRankImage takes as
  // "no icon".
  return lRank >= 1 && lRank < 4 ? "Ui_Icon_Rack_" + std::to_string(lRank) : std::string();
}

void SetRankImage(const engine::Handle<ui::Image>& hImage, int64_t lRank) {
  ui::Image* pImage = hImage.Get();
  if (!pImage) return;
  const std::string strIcon = BreezeRankIconName(lRank);
  if (strIcon.empty()) {
    // Rows are reused, so the image may still hold the icon of a better rank shown earlier; it has
    // to be cleared, not just left alone.
    pImage->SetSprite(nullptr);
    pImage->SetEnabled(false);
    return;
  }
  SetIcon(pImage, strIcon);
}

std::string BreezeFormat(std::string strFormat, const std::vector<std::string>& listArg) {
  // Arguments are filled in by index: "{0} / {1}" with "12" and "35" becomes "12 / 35". A
  // placeholder without an argument stays in the text, and an argument without a placeholder has
  // no effect.
  for (size_t n = 0; n < listArg.size(); ++n) {
    const std::string strPlace = "{" + std::to_string(n) + "}";
    // The search resumes behind the inserted text. Starting again at the same place would loop
    // forever on an argument that contains its own placeholder.
    for (size_t nAt = strFormat.find(strPlace); nAt != std::string::npos;
         nAt = strFormat.find(strPlace, nAt + listArg[n].size())) {
      strFormat.replace(nAt, strPlace.size(), listArg[n]);
    }
  }
  return strFormat;
}

// ---- UI_BreezeMission_TabButton ----

void UI_BreezeMission_TabButton::Refresh() {
  // The record may be null. The title is then blanked and the tab counts as not running, so
  // nothing from an earlier key remains on it.
  const BreezeMissionCalcInfo* pInfo = BREEZE_MISSION_CALC_INFO();
  const BreezeMissionTemplateData* pTemplate = pInfo ? pInfo->TEMPLATE_DATA() : nullptr;
  const std::string strTitle = pTemplate ? Localised(pTemplate->TITLE()) : std::string();
  for (const auto& hLabel : m_listNameLabel) SetText(hLabel, strTitle);
  const bool bRunning = pInfo && pInfo->STATE() == eBreezeMissionState::RUNNING;
  for (const auto& hIcon : m_listRunningIcon) SetActive(hIcon, bRunning);
  // Any state other than RUNNING shows this icon, so one of the two icon sets is on at a time.
  for (const auto& hIcon : m_listCalcIcon) SetActive(hIcon, !bRunning);
  SetActive(m_OnObject, m_bSelect);
  SetActive(m_OffObject, !m_bSelect);
}

// ---- UI_BreezeMission_Left ----

const BreezeMissionInstanceData* UI_BreezeMission_Left::BREEZE_MISSION_INSTANCE_DATA() const {
  BreezeMissionInstanceManager* pBreeze = SelfBreeze();
  // A non-null manager means that SelfBreeze found the user manager, so its instance can be used
  // here without another check.
  return pBreeze ? pBreeze->GetMissionTarget(m_strKey, UserManager::Instance()->SELF_USER_ID()) : nullptr;
}

void UI_BreezeMission_Left::Refresh() {
  RefreshTime();
  RefreshOwn();
}

void UI_BreezeMission_Left::RefreshTime() {
  const BreezeMissionCalcInfo* pInfo = BREEZE_MISSION_CALC_INFO();
  // Without a record the panel keeps what it last showed.
  if (!pInfo) return;
  const bool bRunning = pInfo->STATE() == eBreezeMissionState::RUNNING;
  SetActive(m_RunningObject, bRunning);
  SetActive(m_CalcObject, !bRunning);
  if (!bRunning) {
    SetText(m_CalcTimeLabel, BreezeFormat(Localised("STRING_BREEZE_MISSION_END_TIME_FORMAT"),
                                          {BreezeTimeLeft(pInfo->CALC_END_TICKS())}));
    return;
  }
  const BreezeMissionTemplateData* pTemplate = pInfo->TEMPLATE_DATA();
  // Without a template the end is taken as 0, which BreezeTimeLeft turns into no time left.
  SetText(m_RunningTimeLabel, BreezeFormat(Localised("STRING_BREEZE_MISSION_TIME_FORMAT"),
                                           {BreezeTimeLeft(pTemplate ? pTemplate->CALC_END_TICKS() : 0)}));
  if (!pTemplate) return;
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  SetText(m_DescLabel, Localised(pTemplate->DESC()));
}

void UI_BreezeMission_Left::RefreshOwn() {
  const BreezeMissionInstanceData* pOwn = BREEZE_MISSION_INSTANCE_DATA();
  if (!pOwn) return;
  // Halves go to even, as the percentile is shown everywhere else.
  const auto lPer = static_cast<int64_t>(std::nearbyint(static_cast<double>(pOwn->PER()) * 100.0));
  SetText(m_RankLabel, BreezeFormat(Localised("STRING_BREEZE_RANKING_FORMAT"),
                                    {std::to_string(pOwn->RANKING()), std::to_string(lPer)}));
  SetText(m_ValueLabel, BreezeNumber(pOwn->VALUE()));
}

// The handle is kept so that OnDisable can stop the loop; otherwise hiding and showing the panel
// could leave several loops running side by side.
void UI_BreezeMission_Left::OnEnable() { m_TimeRoutine = StartRoutine(_UpdateTime()); }

void UI_BreezeMission_Left::OnDisable() {
  if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
  m_TimeRoutine = {};
}

engine::Routine UI_BreezeMission_Left::_UpdateTime() {
  // The loop has no end of its own and relies on OnDisable to stop it. It waits before its first
  // refresh, so the first drawing comes from the main screen's Refresh. As the state is read again
  // on each pass, the panel changes from running to calculating without any input.
  for (;;) {
    co_await engine::WaitRealSeconds{1};
    Refresh();
  }
}

// ---- UI_BreezeMission_GridItem ----

void UI_BreezeMission_GridItem::BuildTemplate(engine::GameObject& root) {
  // A rect the root already has is kept, with its size and position.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_BreezeMission_GridItem>();
  // The button and the item it calls sit on the same object.
  root.AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pItem, &UI_BreezeMission_GridItem::OnClickItem));
  pItem->m_RankImage = AddChild(root, "Icon_Rank")->AddComponent<ui::Image>();
  pItem->m_RankLabel = AddLabel(root, "Label_Rank", "");
  pItem->m_PortraitImage = AddChild(root, "Icon_Portrait")->AddComponent<ui::Image>();
  pItem->m_AccountLevelLabel = AddLabel(root, "Label_Level", "");
  pItem->m_NickNameLabel = AddLabel(root, "Label_NickName", "");
  pItem->m_ScoreLabel = AddLabel(root, "Label_Score", "");
}

void UI_BreezeMission_GridItem::Refresh() {
  // An empty portrait key skips the item lookup and goes to SetIcon as an empty name.
  SetIcon(m_PortraitImage.Get(), m_RankingData.PORTRAIT.empty() ? std::string() : ItemIconName(m_RankingData.PORTRAIT));
  SetText(m_RankLabel, std::to_string(m_RankingData.RANKING));
  SetText(m_AccountLevelLabel, std::to_string(m_RankingData.ACCOUNT_LEVEL));
  SetText(m_NickNameLabel, VornaGlobal::NameWithGuild(m_RankingData.NICK_NAME, m_RankingData.GUILD_NAME));
  SetText(m_ScoreLabel, BreezeNumber(m_RankingData.VALUE));
  // The number in the rank label is set for every rank; the icon is an addition for the first
  // three.
  SetRankImage(m_RankImage, m_RankingData.RANKING);
}

void UI_BreezeMission_GridItem::OnClickItem() {
  // A row with user ID 0 stands for no account, so a click on it opens nothing.
  if (m_RankingData.USER_ID != 0) UI_Guild_Account_Info_Main::Open(m_RankingData.USER_ID);
}

// ---- UI_BreezeMission_Right ----

void UI_BreezeMission_Right::Refresh() {
  if (!m_pTemplateData) return;
  const BreezeMissionInstanceManager* pBreeze = SelfBreeze();
  // A valid cache is drawn without a request. Otherwise the rows already on screen stay until
  // OnReceivedBreezeRanking runs.
  if (pBreeze && pBreeze->IsValidRankingData(m_pTemplateData->KEY())) {
    _BuildList();
    // The rows are replaced now but the list view learns of it a frame later, so for that time its
    // count can differ from the size of m_listRanking.
    StartRoutine(_UpdateListViewNextFrame());
    return;
  }
  _SendRanking();
}

void UI_BreezeMission_Right::OnClickRefresh() {
  if (!m_pTemplateData) return;
  // Unlike Refresh, a click on the button sends the request even when the cache is still valid.
  _SendRanking();
  // The lock starts with the click, not with the answer, and is lifted by _UnlockRefresh after
  // kRefreshLockSeconds, whether or not an answer has come by then.
  if (ui::Button* pButton = m_RefreshButton.Get()) pButton->SetInteractable(false);
  StartRoutine(_UnlockRefresh());
}

void UI_BreezeMission_Right::OnReceivedBreezeRanking(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The result and the body are not looked at: the rows come from the manager's cache, which must
  // be filled before this call for new rows to appear. The key is that of the competition selected
  // now, so a late answer for a tab the player has left does not put that tab's rows here.
  _BuildList();
  StartRoutine(_UpdateListViewNextFrame());
}

void UI_BreezeMission_Right::_SendRanking() {
  // Needs m_pTemplateData to be set; both callers check it first.
  ClientNetworkManager::Instance()->SendBreezeRanking(
      m_pTemplateData->KEY(), AnswerWhileAlive(this, &UI_BreezeMission_Right::OnReceivedBreezeRanking));
}

void UI_BreezeMission_Right::_BuildList() {
  const BreezeMissionInstanceManager* pBreeze = SelfBreeze();
  const BreezeMissionInstanceManager::RankingMap* pRanking =
      pBreeze && m_pTemplateData ? pBreeze->GetRankingData(m_pTemplateData->KEY()) : nullptr;
  if (!pRanking) return;  // without a cache entry the old list stays
  m_listRanking.clear();
  // The rows are copied, so the cells do not depend on the cache entry staying alive.
  for (const auto& [lUserID, row] : *pRanking) m_listRanking.push_back(row);
}

void UI_BreezeMission_Right::_UpdateListView() {
  ui::RecyclingList* pList = m_ListView.Get();
  if (!pList) return;
  const int nCount = static_cast<int>(m_listRanking.size());
  // Init runs once and its callback reads the current rows at each call, so later updates need
  // just the count and a redraw. The redraw is needed even for an equal count, because the rows
  // behind the same indices may have changed.
  if (pList->IsInitialized()) {
    pList->SetCount(nCount);
    pList->RedrawVisible();
    return;
  }
  // The list is shown from its last row to its first.
  pList->Init(nCount, [hRight = engine::Handle<UI_BreezeMission_Right>(this)](engine::GameObject& cell, int nIndex) {
    UI_BreezeMission_Right* pRight = hRight.Get();
    auto* pItem = cell.GetComponent<UI_BreezeMission_GridItem>();
    if (!pRight || !pItem || nIndex < 0) return;
    const std::vector<stBreezeRankingData>& listRow = pRight->LIST_RANKING();
    // A new, shorter ranking can be in place before the list has its new count, so an index may
    // lie past the end. The check also keeps the unsigned subtraction below from wrapping around.
    if (static_cast<size_t>(nIndex) >= listRow.size()) return;
    if (auto* pRect = cell.GetComponent<ui::RectTransform>()) {
      const ui::RecyclingList* pOwner = pRight->m_ListView.Get();
      // Cells are placed by their distance from the first visible row, not by their index. Index 7
      // with first visible row 5 is slot 2, which hangs 2 * (150 + 10) = 320 below the top.
      const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
      pRect->SetAnchorMin({0.5f, 1});
      pRect->SetAnchorMax({0.5f, 1});
      pRect->SetPivot({0.5f, 1});
      pRect->SetAnchoredPosition({0, -static_cast<float>(nSlot) * (kBreezeRowHeight + kBreezeRowSpacing)});
    }
    // With 10 rows, index 0 shows row 9 and index 9 shows row 0.
    pItem->RANKING_DATA(listRow[listRow.size() - 1 - static_cast<size_t>(nIndex)]);
    pItem->Refresh();
  });
}

engine::Routine UI_BreezeMission_Right::_UpdateListViewNextFrame() {
  co_await engine::NextFrame{};
  _UpdateListView();
}

engine::Routine UI_BreezeMission_Right::_UnlockRefresh() {
  co_await engine::WaitRealSeconds{kRefreshLockSeconds};
  if (ui::Button* pButton = m_RefreshButton.Get()) pButton->SetInteractable(true);
}

// ---- UI_BreezeMission_Main ----

void UI_BreezeMission_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_BreezeMission_Main>();
  AddLabel(root, "Label_Title", "Contests");
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    const std::string strName = "Btn_Tab_" + std::to_string(nTab);
    engine::GameObject* pTab = AddChild(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Image>();
    auto* pButton = pTab->AddComponent<UI_BreezeMission_TabButton>();
    // The index is captured by value, so each button reports its own tab, and the handle makes a
    // click do nothing if the screen is gone.
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hMain = engine::Handle<UI_BreezeMission_Main>(pMain), nTab] {
          if (UI_BreezeMission_Main* pSelf = hMain.Get()) pSelf->OnClickTab(nTab);
        }));
    engine::GameObject* pOff = AddChild(*pTab, "Off");
    pOff->AddComponent<ui::Image>();
    engine::GameObject* pOn = AddChild(*pTab, "On");
    pOn->AddComponent<ui::Image>();
    pButton->m_OffObject = pOff;
    pButton->m_OnObject = pOn;
    engine::GameObject* pRunning = AddChild(*pTab, "Icon_Running");
    pRunning->AddComponent<ui::Image>();
    pButton->m_listRunningIcon.emplace_back(pRunning);
    engine::GameObject* pCalc = AddChild(*pTab, "Icon_Calc");
    pCalc->AddComponent<ui::Image>();
    pButton->m_listCalcIcon.emplace_back(pCalc);
    pButton->m_listNameLabel.emplace_back(AddLabel(*pTab, "Label", ""));
    // The position in this array is the index the button passes to OnClickTab, and the two must
    // stay the same.
    pMain->m_arrTab[nTab] = pButton;
  }

  engine::GameObject* pLeftObject = AddChild(root, "Left");
  pLeftObject->AddComponent<ui::Image>();
  auto* pLeft = pLeftObject->AddComponent<UI_BreezeMission_Left>();
  pLeft->m_NameLabel = AddLabel(*pLeftObject, "Label_Name", "");
  pLeft->m_DescLabel = AddLabel(*pLeftObject, "Label_Desc", "");
  engine::GameObject* pRunning = AddChild(*pLeftObject, "Running");
  pLeft->m_RunningTimeLabel = AddLabel(*pRunning, "Label_Time", "");
  pLeft->m_RunningObject = pRunning;
  engine::GameObject* pCalc = AddChild(*pLeftObject, "Calc");
  pLeft->m_CalcTimeLabel = AddLabel(*pCalc, "Label_Time", "");
  pLeft->m_CalcObject = pCalc;
  // The dash stands until RefreshOwn finds a standing for the player.
  pLeft->m_RankLabel = AddLabel(*pLeftObject, "Label_Rank", "-");
  pLeft->m_ValueLabel = AddLabel(*pLeftObject, "Label_Value", "-");
  pMain->m_Left = pLeft;

  engine::GameObject* pRightObject = AddChild(root, "Right");
  pRightObject->AddComponent<ui::Image>();
  auto* pRight = pRightObject->AddComponent<UI_BreezeMission_Right>();
  engine::GameObject* pListObject = AddChild(*pRightObject, "List");
  auto* pList = pListObject->AddComponent<ui::RecyclingList>();
  pList->SetVisibleRows(kBreezeVisibleRows);
  // The cell template can be set only if the UI bundle is loaded when the screen is built. It is
  // loaded by the name RegisterTemplate uses for the list item.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pList->SetCellTemplate(pBundle->LoadTemplate(UI_BreezeMission_GridItem::kTemplateName));
  pRight->m_ListView = pList;
  engine::GameObject* pRefresh = template_build::AddButton(*pRightObject, "Btn_Refresh", "Label", "Refresh");
  pRight->m_RefreshButton = pRefresh->GetComponent<ui::Button>();
  // The name must be the one given to AddButton above, and the button must exist before it is
  // bound.
  template_build::BindButton(*pRightObject, "Btn_Refresh", pRight, &UI_BreezeMission_Right::OnClickRefresh);
  pMain->m_Right = pRight;

  template_build::AddButton(root, "Btn_Reward", "Label", "Rewards");
  template_build::BindButton(root, "Btn_Reward", pMain, &UI_BreezeMission_Main::OnClickReward);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_BreezeMission_Main::OnClickExit);
}

void UI_BreezeMission_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pve)),
                                          &UI_BreezeMission_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_BreezeMission_GridItem::kTemplateName,
                                          &UI_BreezeMission_GridItem::BuildTemplate);
  // The reward rows have no entry of their own here: the popup creates and builds them directly.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pve_Reward_Popup)),
                                          &UI_BreezeMission_RewardPopup::BuildTemplate);
}

void UI_BreezeMission_Main::Awake() {
  // The screen joins the popup stack here; OnClickExit later closes the top popup without naming
  // this one.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_BreezeMission_Main::OnEnable() {
  for (const auto& hTab : m_arrTab) {
    if (UI_BreezeMission_TabButton* pTab = hTab.Get()) {
      // All tabs are emptied and hidden first, since the screen can be enabled again with fewer
      // competitions. After three and then two, the third tab stays hidden instead of keeping its
      // old key.
      pTab->BREEZE_MISSION_KEY("");
      SetActive(engine::Handle<engine::GameObject>(pTab->GetGameObject()), false);
    }
  }
  std::vector<const BreezeMissionCalcInfo*> listInfo;
  if (const BreezeMissionInstanceManager* pBreeze = SelfBreeze()) listInfo = pBreeze->GetBreezeMissionCalcInfos();
  const auto priority = [](const BreezeMissionCalcInfo* pInfo) {
    // A competition without a template sorts as priority 0.
    return pInfo->TEMPLATE_DATA() ? pInfo->TEMPLATE_DATA()->PRIORITY() : 0;
  };
  // Lower values come first, and the stable sort keeps the manager's order among equals:
  // priorities 2, 1, 1 give the two 1s in their old order, then the 2.
  std::stable_sort(listInfo.begin(), listInfo.end(),
                   [&](const auto* pA, const auto* pB) { return priority(pA) < priority(pB); });
  // Competitions beyond kTabCount get no tab: of five, the first three after sorting are shown.
  for (size_t n = 0; n < listInfo.size() && n < static_cast<size_t>(kTabCount); ++n) {
    if (UI_BreezeMission_TabButton* pTab = m_arrTab[n].Get()) {
      pTab->BREEZE_MISSION_KEY(listInfo[n]->BREEZE_MISSION_TKEY());
      pTab->GetGameObject()->SetActive(true);
    }
  }
  // Both calls read the keys just given to the tabs, so they have to come last.
  RefreshTab();
  Refresh();
}

void UI_BreezeMission_Main::OnClickTab(int32_t nIndex) {
  // A click on the selected tab ends here, so it cannot set off another ranking request.
  if (nIndex == m_nSelectTab) return;
  m_nSelectTab = nIndex;
  RefreshTab();
  Refresh();
}

void UI_BreezeMission_Main::RefreshTab() {
  // Every tab is redrawn, because the one that was selected before has to lose its mark as well.
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    if (UI_BreezeMission_TabButton* pTab = m_arrTab[nTab].Get()) {
      pTab->SELECT_TAB(nTab == m_nSelectTab);
      pTab->Refresh();
    }
  }
}

void UI_BreezeMission_Main::Refresh() {
  if (m_nSelectTab < 0 || m_nSelectTab >= kTabCount) return;
  UI_BreezeMission_TabButton* pTab = m_arrTab[m_nSelectTab].Get();
  const BreezeMissionCalcInfo* pInfo = pTab ? pTab->BREEZE_MISSION_CALC_INFO() : nullptr;
  // With no record behind the tab, neither panel is touched.
  if (!pInfo) return;
  if (UI_BreezeMission_Left* pLeft = m_Left.Get()) {
    // The left panel gets a key, not the record, because it goes on looking the record up every
    // second after this call.
    pLeft->BREEZE_MISSION_KEY(pInfo->BREEZE_MISSION_TKEY());
    pLeft->Refresh();
  }
  if (UI_BreezeMission_Right* pRight = m_Right.Get()) {
    // The right panel stores this pointer and reads the key from it again on a refresh click or an
    // answer, so the template data must outlive that use. Null is allowed and makes its Refresh do
    // nothing.
    pRight->BREEZE_MISSION_TEMPLATE_DATA(pInfo->TEMPLATE_DATA());
    pRight->Refresh();
  }
}

void UI_BreezeMission_Main::OnClickReward() {
  if (!UIManager::HasInstance()) return;
  UI_BreezeMission_TabButton* pTab =
      m_nSelectTab >= 0 && m_nSelectTab < kTabCount ? m_arrTab[m_nSelectTab].Get() : nullptr;
  const BreezeMissionCalcInfo* pInfo = pTab ? pTab->BREEZE_MISSION_CALC_INFO() : nullptr;
  const BreezeMissionTemplateData* pTemplate = pInfo ? pInfo->TEMPLATE_DATA() : nullptr;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pve_Reward_Popup,
      [pTemplate](eUIType, eUIType, engine::GameObject* pObject) {
        auto* pPopup = pObject ? pObject->GetComponent<UI_BreezeMission_RewardPopup>() : nullptr;
        if (!pPopup) return;
        // The template has to be set before Refresh, which returns at once without one. If none
        // was found for the tab, the popup opens with no rows.
        pPopup->BREEZE_MISSION_TEMPLATE(pTemplate);
        pPopup->Refresh();
      },
      false);
}

void UI_BreezeMission_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_BreezeMission_Reward_GridItem ----

void UI_BreezeMission_Reward_GridItem::BuildTemplate(engine::GameObject& root) {
  // The popup adds and sizes the rect before it calls this, so one is added only when missing.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pItem = root.AddComponent<UI_BreezeMission_Reward_GridItem>();
  // The rows are made at run time, so they place their own parts.
  engine::GameObject* pRank = AddChild(root, "Rank");
  PlaceBreeze(*pRank, 130, 0, 220, 120);
  engine::GameObject* pRankIcon = AddChild(*pRank, "Icon_Rank");
  PlaceBreeze(*pRankIcon, 50, 0, 90, 90);
  pItem->m_RankImage = pRankIcon->AddComponent<ui::Image>();
  ui::Label* pRankLabel = AddLabel(*pRank, "Label_Rank", "");
  PlaceBreeze(*pRankLabel->GetGameObject(), 150, 0, 110, 90);
  pRankLabel->SetFontSize(40);
  pItem->m_RankLabel = pRankLabel;
  pItem->m_RankObject = pRank;
  engine::GameObject* pPer = AddChild(root, "Per");
  // The percentage group shares its centre with the rank group: Refresh shows one and hides the
  // other for these two reward types.
  PlaceBreeze(*pPer, 130, 0, 240, 120);
  ui::Label* pPerLabel = AddLabel(*pPer, "Label_Per", "");
  PlaceBreeze(*pPerLabel->GetGameObject(), 120, 0, 240, 90);
  pPerLabel->SetFontSize(34);
  pItem->m_PerLabel = pPerLabel;
  pItem->m_PerObject = pPer;
  for (int32_t n = 0; n < kItemCount; ++n) {
    const std::string strName = "Item_" + std::to_string(n);
    engine::GameObject* pSlot = AddChild(root, strName.c_str());
    // The three slots are centred at 380, 550 and 720. The last one ends at 720 + 55 = 775, inside
    // the 860 width the popup gives a row.
    PlaceBreeze(*pSlot, 380 + static_cast<float>(n) * 170, 10, 110, 110);
    pItem->m_arrItemIcon[n] = pSlot->AddComponent<ui::Image>();
    ui::Label* pCount = AddLabel(*pSlot, "Label_Count", "");
    // The x of 55 is half the slot's width, which centres the count below the icon.
    PlaceBreeze(*pCount->GetGameObject(), 55, -70, 160, 40);
    pCount->SetFontSize(28);
    pItem->m_arrItemCount[n] = pCount;
  }
}

void UI_BreezeMission_Reward_GridItem::Refresh() {
  // A reused row may have shown more items before, so all slots are emptied before the new package
  // fills them from the left.
  for (int32_t n = 0; n < kItemCount; ++n) {
    if (ui::Image* pIcon = m_arrItemIcon[n].Get()) {
      pIcon->SetSprite(nullptr);
      pIcon->SetEnabled(false);
    }
    SetText(m_arrItemCount[n], "");
  }
  switch (m_Reward.BREEZE_REWARD_TYPE) {
    case eBreezeReward::PER: {
      SetActive(m_RankObject, false);
      SetActive(m_PerObject, true);
      const auto percent = [](float fPer) {
        // Rounding removes the float error: 0.1 stored as a float comes to slightly more than 10
        // after the multiplication and is shown as 10. A range of 0.1 to 0.25 reads "10% ~ 25%".
        return VornaGlobal::ConvertVornaNumber(std::nearbyint(static_cast<double>(fPer) * 100.0), 0);
      };
      SetText(m_PerLabel, percent(m_Reward.MIN_PER) + "% ~ " + percent(m_Reward.MAX_PER) + "%");
      break;
    }
    case eBreezeReward::RANKING:
      SetActive(m_RankObject, true);
      SetActive(m_PerObject, false);
      SetText(m_RankLabel, std::to_string(m_Reward.RANKING));
      SetRankImage(m_RankImage, m_Reward.RANKING);
      break;
    case eBreezeReward::SCORE:
      break;
  }
  const ItemPackageTemplate* pPackage =
      RewardPackageManager::HasInstance()
          ? RewardPackageManager::Instance()->GetItemPackageTemplate(m_Reward.REWARD_PACKAGE)
          : nullptr;
  // Without a package the row keeps its rank or percentage and its slots stay empty.
  if (!pPackage) return;
  int32_t nSlot = 0;
  for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    // The row has kItemCount slots; further entries of the package are not shown.
    if (nSlot >= kItemCount) break;
    SetIcon(m_arrItemIcon[nSlot].Get(), ItemIconName(pEntry->DATA_KEY));
    SetText(m_arrItemCount[nSlot], BreezeNumber(pEntry->MAX_COUNT));
    ++nSlot;
  }
}

// ---- UI_BreezeMission_RewardPopup ----

void UI_BreezeMission_RewardPopup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_BreezeMission_RewardPopup>();
  AddLabel(root, "Label_Title", "Rewards");
  // The layout starts empty; Refresh adds rows to it as the reward table needs them.
  engine::GameObject* pLayout = AddChild(root, "Layout");
  pPopup->m_LayoutParent = pLayout;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_BreezeMission_RewardPopup::OnClickExit);
}

void UI_BreezeMission_RewardPopup::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_BreezeMission_RewardPopup::Refresh() {
  if (!m_pTemplate) return;
  // All rows are hidden first and the loop below shows those it uses again, so a shorter table
  // leaves no old rows visible.
  for (const auto& hItem : m_listPool) {
    if (UI_BreezeMission_Reward_GridItem* pItem = hItem.Get()) pItem->GetGameObject()->SetActive(false);
  }
  m_nUsed = 0;
  const BreezeMissionRewardData* pRewards =
      BreezeMissionTemplateManager::Instance()->GetMissionRewardData(m_pTemplate->REWARD_TKEY());
  engine::GameObject* pLayout = m_LayoutParent.Get();
  // By now the old rows are hidden and m_nUsed is 0, so a missing table leaves an empty popup and
  // GRID_ITEMS returns nothing.
  if (!pRewards || !pLayout) return;
  for (const stBreezeRankingReward& reward : pRewards->LIST_REWARD()) {
    // A row is made only when the pool has run out: with 4 rows in the pool and 6 rewards, four
    // are reused and two are created.
    if (m_nUsed == m_listPool.size()) {
      engine::GameObject* pObject = engine::GameObject::Create("RewardGridItem", pLayout->GetTransform());
      auto* pRect = pObject->AddComponent<ui::RectTransform>();
      pRect->SetAnchorMin({0.5f, 1});
      pRect->SetAnchorMax({0.5f, 1});
      pRect->SetPivot({0.5f, 1});
      pRect->SetSizeDelta({860, 140});
      // The pool size before the row is added is the row's index, giving offsets 0, -150, -300.
      // The position is never changed later, so pool order must remain table order.
      pRect->SetAnchoredPosition({0, -static_cast<float>(m_listPool.size()) * (140 + kBreezeRowSpacing)});
      // This call adds the image and the item component that the next two lines fetch, so it must
      // come before them.
      UI_BreezeMission_Reward_GridItem::BuildTemplate(*pObject);
      pObject->GetComponent<ui::Image>()->SetColor({0.18f, 0.2f, 0.25f, 1});
      m_listPool.emplace_back(pObject->GetComponent<UI_BreezeMission_Reward_GridItem>());
    }
    // The counter moves on even if the row is gone. That keeps it in step with the pool, so the
    // size comparison above still holds for the next reward.
    UI_BreezeMission_Reward_GridItem* pItem = m_listPool[m_nUsed++].Get();
    if (!pItem) continue;
    pItem->GetGameObject()->SetActive(true);
    pItem->RANKING_REWARD(reward);
    pItem->Refresh();
  }
}

std::vector<UI_BreezeMission_Reward_GridItem*> UI_BreezeMission_RewardPopup::GRID_ITEMS() const {
  std::vector<UI_BreezeMission_Reward_GridItem*> listItem;
  for (size_t n = 0; n < m_nUsed && n < m_listPool.size(); ++n) {
    // A row whose object is gone is left out, so the result can be shorter than m_nUsed.
    if (UI_BreezeMission_Reward_GridItem* pItem = m_listPool[n].Get()) listItem.push_back(pItem);
  }
  return listItem;
}

void UI_BreezeMission_RewardPopup::OnClickExit() { CloseTopPopup(); }
