/*
 * Draws the altar screen, its upgrade popup and the badge that tells of a full altar.
 * UI_Altar_Main refreshes its three panels on a timer while it is enabled, and sets itself as
 * their parent first, because a panel without a parent draws nothing. Panel, popup and badge
 * compute rates and capacities from the altar's levels, its template and one shared team bonus,
 * which depends on the equipment preset chosen in the dropdown. Clicks only send requests; the
 * answers' callbacks redraw from the managers' data. The main screen also owns the showcase object
 * it loads, and destroys it when it is itself destroyed.
 */
#include "screens/buildings/UI_Altar.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "buildings/AltarInstanceManager.h"
#include "buildings/AltarTemplateManager.h"
#include "core/ContentsConditionManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/buildings/AltarEventHandler.h"
#include "screens/buildings/UI_Refinery.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// The team-stat simulation is answered again for this long, as on the server.
constexpr double kAltarStatCacheSeconds = 5;
// One showcase serves the whole screen, so its asset is taken from this altar's template whichever
// altars the player owns.
constexpr const char* kAltarShowcaseKey = "ALTAR_1";

// A handle that is empty or whose button is gone is skipped, so callers need not check.
void SetAltarInteractable(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// The default of 0 decimals suits the labels; the popup asks for 2 only when two rates would read
// the same.
std::string AltarNumber(double dValue, int nDecimals = 0) { return VornaGlobal::ConvertVornaNumber(dValue, nDecimals); }

// An empty key gives null without asking the manager. Callers take null as "nothing to show".
const AltarTemplateData* AltarTemplate(const std::string& strKey) {
  return strKey.empty() ? nullptr : AltarTemplateManager::Instance()->GetTemplateData(strKey);
}

// The icon of the item template, shown only when found.
void SetAltarItemIcon(const engine::Handle<ui::Image>& hIcon, const std::string& strItemKey) {
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  // A missing item passes an empty icon name, the same value _RefreshCost uses to clear the cost
  // icon at the top level.
  widget_util::SetIcon(hIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
}

// Takes the screen down by the route that fits how it was opened. Without a UI manager there is
// nothing to close, and the screen is left as it is.
void CloseAltarScreen(engine::GameObject* pScreen) {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // On the screen stack while the top bar is there (see UI_TopMenu_ExitRequest); either way the
  // screens it hid come back.
  if (UI_Top_Wealth_EventHandler::Instance() && pUI->GetStackCount() > 0) {
    // This call names no screen: it acts on the stack itself, so it is used only when the stack
    // has an entry and the top bar exists. Otherwise the screen is destroyed directly.
    pUI->CloseForceStackUI();
  } else {
    pUI->DestroyUI(pScreen);
  }
  // Counted after the close, not before: the root UI returns only when no other stacked screen is
  // left to cover it.
  if (pUI->GetStackCount() == 0) pUI->RootUIEnable();
}

}  // namespace

namespace altar_screen {

// Reads the storage and production bonuses from the simulated stats of the first team under the
// selected equipment preset. Without altars, a stat source or a result, it returns the bonus as
// default-constructed, so callers can use the answer without a check. Changing the preset
// therefore changes the rates and capacities shown.
stAltarBonus TeamBonus() {
  stAltarBonus bonus;
  const AltarInstanceManager* pAltars = SelfManager<AltarInstanceManager>();
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pTable =
      pAltars && pSource ? pSource->GetTeamStatSimulation(eTeamType::TEAM_1, pAltars->SELECT_EQUIP_INSTANCE_TYPE(),
                                                          kAltarStatCacheSeconds)
                         : nullptr;
  if (!pTable) return bonus;
  bonus.m_dStoragePer = pTable->GetFactorData(eStatType::CONTENT_ALTAR_STORAGE_SIZE_PER);
  bonus.m_dMakePer = pTable->GetFactorData(eStatType::CONTENT_ALTAR_DARK_STONE_PER);
  return bonus;
}

// Both sides are cast before dividing, so part minutes count: 90 seconds give 1.5, where
// whole-number division would give 1.
double Minutes(const AltarInstanceData& altar) {
  return static_cast<double>(altar.ElapsedTicks()) / static_cast<double>(DateTime::kTicksPerMinute);
}

}  // namespace altar_screen

// Each builder is registered under the name of its eUIType value, so the enum's text and the key
// used here stay the same. The showcase trees are registered along with the screens.
void RegisterAltarTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Altar)), &UI_Altar_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Altar_Popup)),
                                          &UI_Altar_Manage_Main::BuildTemplate);
  RegisterAltarShowcaseTemplates();
}

// ---- UI_Altar_Center_Info ----

engine::GameObject* UI_Altar_Center_Info::Build(engine::GameObject& parent, const char* szName, const char* szKey,
                                                eContentsConditionType eContents) {
  // Builds one altar panel with two alternative bodies, an open one and a locked one; Refresh
  // shows one and hides the other. Awake finds the widgets through path constants, so renaming or
  // moving a child here means changing its constant too.
  engine::GameObject* pPanel = AddChild(parent, szName);
  pPanel->AddComponent<ui::Image>();
  AddLabel(*pPanel, kTitleLabel, "");
  engine::GameObject* pOpen = AddChild(*pPanel, kOpenObject);
  AddLabel(*pOpen, "Label_RateCaption", "Per minute");
  AddLabel(*pOpen, "Label_Rate", "");
  AddLabel(*pOpen, "Label_CapacityCaption", "Capacity");
  AddLabel(*pOpen, "Label_Capacity", "");
  AddLabel(*pOpen, "Label_Progress", "");
  engine::GameObject* pGauge = AddChild(*pOpen, "Gauge");
  pGauge->AddComponent<ui::Image>();
  AddChild(*pGauge, "Image_Fill")->AddComponent<ui::Image>();
  AddChild(*pOpen, "Image_Item")->AddComponent<ui::Image>();
  AddLabel(*pOpen, "Label_Time", "");
  AddLabel(*pOpen, "Full", "FULL");
  AddButton(*pOpen, "Btn_Recv", "Label", "Collect");
  AddButton(*pOpen, "Btn_Manage", "Label", "Upgrade");
  engine::GameObject* pLock = AddChild(*pPanel, kLockObject);
  AddLabel(*pLock, "Label_Lock", "Locked");
  AddButton(*pLock, "Btn_Open", "Label", "Open");

  auto* pInfo = pPanel->AddComponent<UI_Altar_Center_Info>();
  // The key and the condition belong together: Refresh checks the condition to enable the open
  // button, and OnClickOpen sends both to the server. A panel given the wrong pair would unlock by
  // another altar's rule.
  pInfo->m_AltarTKEY = szKey;
  pInfo->m_ContentsType = eContents;
  template_build::BindButton(*pPanel, kRecvButton, pInfo, &UI_Altar_Center_Info::OnClickItemRecv);
  template_build::BindButton(*pPanel, kManageButton, pInfo, &UI_Altar_Center_Info::OnClickManage);
  template_build::BindButton(*pPanel, kOpenButton, pInfo, &UI_Altar_Center_Info::OnClickOpen);
  return pPanel;
}

// Fills only the handles still empty, so references that are already set are kept and a second run
// does no harm. That matters because Refresh may call this before the engine does.
void UI_Altar_Center_Info::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, kTitleLabel);
  if (!m_RateLabel) m_RateLabel = ui::FindWidget<ui::Label>(self, kRateLabel);
  if (!m_CapacityLabel) m_CapacityLabel = ui::FindWidget<ui::Label>(self, kCapacityLabel);
  if (!m_ProgressLabel) m_ProgressLabel = ui::FindWidget<ui::Label>(self, kProgressLabel);
  if (!m_ProgressBar) m_ProgressBar = ui::FindWidget<ui::Image>(self, kProgressBar);
  if (!m_ItemIcon) m_ItemIcon = ui::FindWidget<ui::Image>(self, kItemIcon);
  if (!m_TimeLabel) m_TimeLabel = ui::FindWidget<ui::Label>(self, kTimeLabel);
  if (!m_FullObject) m_FullObject = ui::FindInChildren(self, kFullObject);
  if (!m_OpenObject) m_OpenObject = ui::FindInChildren(self, kOpenObject);
  if (!m_LockObject) m_LockObject = ui::FindInChildren(self, kLockObject);
  if (!m_OpenButton) m_OpenButton = ui::FindWidget<ui::Button>(self, kOpenButton);
}

void UI_Altar_Center_Info::OnDestroy() { m_ParentHandler = nullptr; }

// Finds the player's altar for this panel, or null while it is not owned. The unique ID is
// remembered after the first lookup by template key, with 0 meaning none known yet.
AltarInstanceData* UI_Altar_Center_Info::ALTAR_INSTANCE_DATA() {
  const AltarInstanceManager* pAltars = SelfManager<AltarInstanceManager>();
  if (!pAltars) return nullptr;
  if (m_lAltarUniqueID != 0) {
    if (AltarInstanceData* pKept = pAltars->GetInstanceData(m_lAltarUniqueID)) return pKept;
    // The remembered altar is no longer in the manager, so the ID is dropped and the lookup by key
    // below starts afresh. If that also fails, the next call tries again.
    m_lAltarUniqueID = 0;
  }
  AltarInstanceData* pAltar = m_AltarTKEY.empty() ? nullptr : pAltars->GetInstanceData(std::string_view(m_AltarTKEY));
  if (pAltar) m_lAltarUniqueID = pAltar->UNIQUE_ID();
  return pAltar;
}

// A missing bar reads as 0, the same as an altar that has made nothing.
float UI_Altar_Center_Info::PROGRESS_AMOUNT() const {
  const ui::Image* pBar = m_ProgressBar.Get();
  return pBar ? pBar->FillAmount() : 0.f;
}

// Redraws the whole panel from current data. It runs on the screen's timer as well as after server
// answers, so it must stay repeatable and send nothing.
void UI_Altar_Center_Info::Refresh() {
  // The screen may refresh its panels before they woke.
  if (!m_TitleLabel) Awake();
  if (!PARENT_HANDLER()) return;
  const AltarTemplateData* pTemplate = AltarTemplate(m_AltarTKEY);
  if (!pTemplate) return;
  SetText(m_TitleLabel, Localised(pTemplate->NAME()));
  const AltarInstanceData* pAltar = ALTAR_INSTANCE_DATA();
  if (!pAltar) {
    SetActive(m_OpenObject, false);
    SetActive(m_LockObject, true);
    // A locked altar still shows its name, and its open button responds only when the contents
    // condition holds for this player.
    SetAltarInteractable(m_OpenButton,
                         ContentsConditionManager::Instance()->ContentsConditionCheck(m_ContentsType, SelfUser()));
    return;
  }
  SetActive(m_OpenObject, true);
  SetActive(m_LockObject, false);
  const stAltarBonus bonus = altar_screen::TeamBonus();
  const double dRate = pTemplate->GetMakePerMin(pAltar->MAKE_LEVEL(), bonus.m_dMakePer);
  const double dCapacity = pTemplate->GetStorage(pAltar->STORAGE_LEVEL(), bonus.m_dStoragePer);
  const double dMinutes = altar_screen::Minutes(*pAltar);
  SetText(m_RateLabel, AltarNumber(dRate));
  SetText(m_CapacityLabel, AltarNumber(dCapacity));
  // Compares uncapped production with capacity, and strictly: with capacity 1000 and 60 a minute,
  // 16 minutes make 960 and are not full, 17 make 1020 and are. AnyFull uses the same test, so
  // badge and panel agree; change both together.
  const bool bFull = dCapacity < dRate * dMinutes;
  // What a collection would pay now, with the server's arithmetic.
  const double dMade = GetAltarRecvAmount(*pAltar, *pTemplate, bonus);
  SetText(m_ProgressLabel, AltarNumber(dMade) + " / " + AltarNumber(dCapacity));
  if (ui::Image* pBar = m_ProgressBar.Get()) {
    // The fill is the collectable share, so 250 of 1000 gives 0.25. Testing both values first
    // avoids dividing by a zero capacity. OnClickItemRecv reads this bar back, so it is more than
    // decoration.
    pBar->SetFillAmount(dMade > 0 && dCapacity > 0 ? static_cast<float>(dMade / dCapacity) : 0.f);
  }
  SetActive(m_FullObject, bFull);
  std::string strTime;
  // A full altar leaves the text empty, which clears the time left by an earlier refresh.
  if (!bFull) {
    // A rate of 0 never fills: no time is shown rather than an endless one.
    const double dMilliseconds = std::floor((dCapacity - dMade) / dRate * 60'000.0);
    if (std::isfinite(dMilliseconds) && dMilliseconds >= 0 && dMilliseconds < 1e15) {
      // The remaining amount over the rate gives minutes, turned into milliseconds and then into
      // units of a ten-thousandth of a millisecond. With 400 of 1000 made at 60 a minute, 10
      // minutes remain: 600,000 ms, passed as 6,000,000,000.
      strTime = VornaGlobal::ConvertVornaTime(static_cast<int64_t>(dMilliseconds) * 10'000, 3);
    }
  }
  SetText(m_TimeLabel, strTime);
  SetAltarItemIcon(m_ItemIcon, pTemplate->TARGET_ITEM_TKEY());
}

// The threshold is tested against the bar as last drawn, not against a new calculation, so the
// click agrees with what the player sees. Below kRecvProgress no request goes out.
void UI_Altar_Center_Info::OnClickItemRecv() {
  const AltarInstanceData* pAltar = ALTAR_INSTANCE_DATA();
  if (!pAltar || PROGRESS_AMOUNT() < kRecvProgress || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendAltarItemRecv(
      pAltar, OnPacketComplete::Bind(this, &UI_Altar_Center_Info::OnReceivedItemRecv));
}

// Redraws whatever the result; after a failure the panel simply shows the unchanged state again.
void UI_Altar_Center_Info::OnReceivedItemRecv(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

void UI_Altar_Center_Info::OnClickManage() {
  AltarInstanceData* pAltar = ALTAR_INSTANCE_DATA();
  if (!pAltar || !UIManager::HasInstance()) return;
  // The callback keeps the ID rather than the pointer and looks the altar up again when the popup
  // has been made, since the instance may have been replaced or removed by then.
  const int64_t lUniqueID = pAltar->UNIQUE_ID();
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Altar_Popup,
      [lUniqueID](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Altar_Manage_Main>() : nullptr;
        const AltarInstanceManager* pAltars = SelfManager<AltarInstanceManager>();
        if (!pPopup || !pAltars) return;
        // The altar must be set before Refresh, which returns early without one. If the lookup
        // finds nothing, the popup's labels stay as they were built.
        pPopup->ALTAR_INSTANCE_DATA(pAltars->GetInstanceData(lUniqueID));
        pPopup->Refresh();
      },
      false);
}

// No condition is tested here; Refresh has already set whether the button can be pressed. The
// answer decides whether the panel changes to its open body.
void UI_Altar_Center_Info::OnClickOpen() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendAltarOpen(
      m_AltarTKEY, static_cast<int32_t>(m_ContentsType),
      OnPacketComplete::Bind(this, &UI_Altar_Center_Info::OnReceivedAltarOpen));
}

void UI_Altar_Center_Info::OnReceivedAltarOpen(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  Refresh();
  if (eResult != ePacketResult::SUCCESS) return;
  // The showcase adds the new altar's dummy and acolytes.
  if (AltarEventHandler* pShowcase = altar_showcase::Find()) pShowcase->Refresh();
}

// ---- UI_Altar_Manage_Main ----

void UI_Altar_Manage_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kNameLabel, "");
  // Both halves get children with the same names under different parents, so a lookup must include
  // the side's name to reach the right one.
  for (const char* szSide : {"Storage", "Make"}) {
    engine::GameObject* pSide = AddChild(root, szSide);
    pSide->AddComponent<ui::Image>();
    // Wrapping the literal in std::string compares the text; two bare const char* values would
    // compare addresses.
    AddLabel(*pSide, "Label_Title", szSide == std::string("Storage") ? "Storage" : "Production");
    AddLabel(*pSide, "Label_Level", "");
    AddLabel(*pSide, "Label_Current", "");
    AddLabel(*pSide, "Label_Arrow", ">");
    AddLabel(*pSide, "Label_Next", "");
    AddChild(*pSide, "Image_Cost")->AddComponent<ui::Image>();
    AddLabel(*pSide, "Label_Cost", "");
    AddButton(*pSide, "Btn_Upgrade", "Label", "Upgrade");
  }
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_Altar_Manage_Main>();
  template_build::BindButton(root, kStorageButton, pPopup, &UI_Altar_Manage_Main::OnClickStorageEnhance);
  template_build::BindButton(root, kMakeButton, pPopup, &UI_Altar_Manage_Main::OnClickMakeEnhance);
  template_build::BindButton(root, kExitButton, pPopup, &UI_Altar_Manage_Main::OnClickExit);
}

void UI_Altar_Manage_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  // One lambda resolves both sides, which differ only in their paths. As in the panel, handles
  // already set are kept.
  const auto Side = [&self](stSide& side, const char* szCurrent, const char* szNext, const char* szLevel,
                            const char* szIcon, const char* szCost, const char* szButton) {
    if (!side.m_Current) side.m_Current = ui::FindWidget<ui::Label>(self, szCurrent);
    if (!side.m_Next) side.m_Next = ui::FindWidget<ui::Label>(self, szNext);
    if (!side.m_Level) side.m_Level = ui::FindWidget<ui::Label>(self, szLevel);
    if (!side.m_CostIcon) side.m_CostIcon = ui::FindWidget<ui::Image>(self, szIcon);
    if (!side.m_Cost) side.m_Cost = ui::FindWidget<ui::Label>(self, szCost);
    if (!side.m_Button) side.m_Button = ui::FindWidget<ui::Button>(self, szButton);
  };
  Side(m_Storage, kStorageCurrent, kStorageNext, kStorageLevel, kStorageCostIcon, kStorageCost, kStorageButton);
  Side(m_Make, kMakeCurrent, kMakeNext, kMakeLevel, kMakeCostIcon, kMakeCost, kMakeButton);
}

// Draws the price of the next step and sets whether the upgrade button can be pressed. It returns
// true when there is a next level; the caller must then fill m_Next, which this function writes
// only for the top level.
bool UI_Altar_Manage_Main::_RefreshCost(stSide& side, const std::string& strCostKey, int32_t nLevel) {
  const ConstantUpgradeCost* pCosts =
      strCostKey.empty() ? nullptr : UpgradeCostManager::Instance()->GetConstantUpgradeCost(strCostKey);
  stConstantUpgradeCost row;
  // No cost key, no cost table and no row for the current level all end the same way: the side
  // reads "MAX" and its button is off.
  if (!pCosts || !pCosts->GetUpgradeCost(nLevel, 0, row)) {
    SetText(side.m_Next, "MAX");
    widget_util::SetIcon(side.m_CostIcon.Get(), std::string());
    SetText(side.m_Cost, "");
    SetAltarInteractable(side.m_Button, false);
    return false;
  }
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // Without an item manager the player counts as owning 0. Owning exactly the price is enough: 50
  // held against a cost of 50 is affordable.
  const double dOwned = pItems ? pItems->GetItemCount(row.REQUIRE_ITEM_ID) : 0;
  const bool bAffordable = dOwned >= row.REQUIRE_ITEM_COUNT;
  if (ui::Label* pCost = side.m_Cost.Get()) {
    pCost->SetText(AltarNumber(row.REQUIRE_ITEM_COUNT));
    pCost->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  SetAltarInteractable(side.m_Button, bAffordable);
  SetAltarItemIcon(side.m_CostIcon, row.REQUIRE_ITEM_ID);
  return true;
}

// Redraws both halves from the altar set beforehand. It returns before touching a label when there
// is no altar or its template is not found.
void UI_Altar_Manage_Main::Refresh() {
  if (!m_NameLabel) Awake();
  const AltarInstanceData* pAltar = m_pAltarInstanceData;
  const AltarTemplateData* pTemplate = pAltar ? AltarTemplate(pAltar->ALTAR_TEMPLATE_KEY()) : nullptr;
  if (!pTemplate) return;
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  const stAltarBonus bonus = altar_screen::TeamBonus();

  const int32_t nStorage = pAltar->STORAGE_LEVEL();
  SetText(m_Storage.m_Current, AltarNumber(pTemplate->GetStorage(nStorage, bonus.m_dStoragePer)));
  SetText(m_Storage.m_Level, std::to_string(nStorage));
  if (_RefreshCost(m_Storage, pTemplate->STORAGE_UPGRADE_COST(), nStorage)) {
    // The next value is computed with the same bonus as the current one, so the difference shown
    // comes from the level alone.
    SetText(m_Storage.m_Next, AltarNumber(pTemplate->GetStorage(nStorage + 1, bonus.m_dStoragePer)));
  }

  const int32_t nMake = pAltar->MAKE_LEVEL();
  const double dRate = pTemplate->GetMakePerMin(nMake, bonus.m_dMakePer);
  // Held back in a string and written after the cost check, because a small step changes how many
  // decimals the current rate is shown with. At the top level it keeps whole numbers.
  std::string strCurrent = AltarNumber(dRate);
  if (_RefreshCost(m_Make, pTemplate->MAKE_UPGRADE_COST(), nMake)) {
    const double dNext = pTemplate->GetMakePerMin(nMake + 1, bonus.m_dMakePer);
    std::string strNext = AltarNumber(dNext);
    // A step too small for whole numbers would read as no step at all.
    if (strNext == strCurrent) {
      strCurrent = AltarNumber(dRate, 2);
      strNext = AltarNumber(dNext, 2);
    }
    SetText(m_Make.m_Next, strNext);
  }
  SetText(m_Make.m_Current, strCurrent);
  SetText(m_Make.m_Level, std::to_string(nMake));
}

void UI_Altar_Manage_Main::OnClickStorageEnhance() {
  if (!m_pAltarInstanceData || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendAltarStorageUpgrade(
      m_pAltarInstanceData, OnPacketComplete::Bind(this, &UI_Altar_Manage_Main::OnReceivedUpgrade));
}

void UI_Altar_Manage_Main::OnClickMakeEnhance() {
  if (!m_pAltarInstanceData || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendAltarMakeUpgrade(
      m_pAltarInstanceData, OnPacketComplete::Bind(this, &UI_Altar_Manage_Main::OnReceivedUpgrade));
}

// On the popup stack or not (a popup opened before the stage's screens were up is not), it goes.
void UI_Altar_Manage_Main::OnClickExit() { refinery_screen::Close(SelfObject()); }

// Serves both upgrade buttons. Redrawing both sides matters even when one was upgraded, since
// paying may leave the other side's cost out of reach.
void UI_Altar_Manage_Main::OnReceivedUpgrade(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

// ---- UI_Altar_Left_Info / UI_Altar_Right_Info ----

void UI_Altar_Side_Info::OnReceivedUpgrade(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // The screen is refreshed for failed answers too; only the effect below depends on success.
  if (UI_Altar_Main* pParent = PARENT_HANDLER()) pParent->Refresh();
  engine::Transform* pPlace = m_UpgradeEffectPosition.Get();
  if (eResult != ePacketResult::SUCCESS || !m_UpgradeEffect || !pPlace) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(m_UpgradeEffect, true);
  if (!pEffect) return;
  pEffect->GetTransform()->SetParent(pPlace, false);
  // The effect comes from the pool, so it is handed back with a delay of kEffectSeconds rather
  // than destroyed.
  pPool->ReleasePoolData(pEffect, kEffectSeconds);
}

// ---- UI_Altar_Main ----

void UI_Altar_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Altar");
  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<TMP_VornaDropDown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  engine::GameObject* pAltars = AddChild(root, "Altars");
  // The panels pair the first, second and third altar keys with ALTAR, ALTAR_2 and ALTAR_3, from
  // left to right. The keys come from the showcase's own list, so panels and showcase groups use
  // the same order.
  UI_Altar_Center_Info::Build(*pAltars, "Altar_Left", AltarEventHandler::kAltarKeys[0], eContentsConditionType::ALTAR);
  UI_Altar_Center_Info::Build(*pAltars, "Altar_Center", AltarEventHandler::kAltarKeys[1],
                              eContentsConditionType::ALTAR_2);
  UI_Altar_Center_Info::Build(*pAltars, "Altar_Right", AltarEventHandler::kAltarKeys[2],
                              eContentsConditionType::ALTAR_3);
  AddButton(root, kRefineryButton, "Label", "Refinery");
  AddButton(root, kExitButton, "Label", "X");
  // A screen of its own over the stage, which it hides: on the screen stack, so the back key and
  // the exit bring the stage back.
  root.AddComponent<UI_TopMenu_ExitRequest>()->CONTENTS_TYPE("ALTAR");
  auto* pMain = root.AddComponent<UI_Altar_Main>();
  template_build::BindButton(root, kRefineryButton, pMain, &UI_Altar_Main::OnClickRefinery);
  template_build::BindButton(root, kExitButton, pMain, &UI_Altar_Main::OnClickExit);
}

void UI_Altar_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  const auto Panel = [&self](engine::Handle<UI_Altar_Center_Info>& hPanel, const char* szPath) {
    engine::GameObject* pObject = ui::FindInChildren(self, szPath);
    if (!hPanel && pObject) hPanel = pObject->GetComponent<UI_Altar_Center_Info>();
  };
  Panel(m_LeftAltarHandler, kLeftPanel);
  Panel(m_CenterAltarHandler, kCenterPanel);
  Panel(m_RightAltarHandler, kRightPanel);
  if (!m_PresetDropDown) {
    m_PresetDropDown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropDown.Get()) {
      // Subscribed only when the dropdown is first found here, so running Awake again does not add
      // a second listener and send each choice twice.
      pDropdown->OnValueChanged().Add(engine::Delegate<void(int)>::Bind(this, &UI_Altar_Main::OnValueChangedPreset));
    }
  }
}

// The dropdown is filled once per showing, while the panels are kept up to date by the routine.
// Its handle is kept so that OnDisable can stop it; otherwise each reopening would add another
// loop.
void UI_Altar_Main::OnEnable() {
  _RefreshDropDown();
  m_UpdateRoutine = StartRoutine(_UpdateAltar(this));
}

void UI_Altar_Main::OnDisable() {
  if (m_UpdateRoutine) StopRoutine(m_UpdateRoutine);
  m_UpdateRoutine = {};
}

// The showcase is a separate scene object, not a child of this screen, so it must be destroyed
// explicitly. The handle yields null if it has already gone.
void UI_Altar_Main::OnDestroy() {
  if (AltarEventHandler* pShowcase = m_AltarEventHandler.Get()) engine::World().Destroy(pShowcase->GetGameObject());
  m_AltarEventHandler = nullptr;
}

// Refreshes at once and then after each wait of kRefreshSeconds. It takes a handle instead of
// using the object directly and resolves it again on each pass, so a screen destroyed during the
// wait ends the loop.
engine::Routine UI_Altar_Main::_UpdateAltar(engine::Handle<UI_Altar_Main> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kRefreshSeconds);
  for (;;) {
    UI_Altar_Main* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->Refresh();
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_Altar_Main::Refresh() {
  for (const auto* pHandle : {&m_LeftAltarHandler, &m_CenterAltarHandler, &m_RightAltarHandler}) {
    UI_Altar_Center_Info* pPanel = pHandle->Get();
    if (!pPanel) continue;
    // Set on each pass and before the panel's Refresh, which does nothing without a parent.
    pPanel->PARENT_HANDLER(this);
    pPanel->Refresh();
  }
}

// Rebuilds the preset names and selects the stored preset. Without an item manager the list is
// empty; without an altar manager EQUIP_1 is assumed.
void UI_Altar_Main::_RefreshDropDown() {
  ui::Dropdown* pDropdown = m_PresetDropDown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  std::vector<std::string> listName;
  if (pItems) listName = pItems->GetItemStorageNameList();
  pDropdown->ClearOptions();
  pDropdown->AddOptions(listName);
  const AltarInstanceManager* pAltars = SelfManager<AltarInstanceManager>();
  const auto nPreset =
      static_cast<uint32_t>(pAltars ? pAltars->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // The preset is a single bit, and the loop finds its position: for 4, shifting by 1 and by 2
  // leaves something and by 3 leaves 0, so the index is 2. Values 0 and 1 both give 0, and the
  // search stops at 9.
  int nIndex = 0;
  while (nIndex < 9 && (nPreset >> (nIndex + 1)) != 0) ++nIndex;
  // Showing the stored preset is no choice of the player's: nothing is sent.
  pDropdown->SetValueWithoutNotify(nIndex);
  // The options were replaced without a change notice, so the caption is redrawn explicitly.
  pDropdown->RefreshShownValue();
}

// Turns the list position into the preset's bit, the reverse of the search in _RefreshDropDown:
// index 0 sends 1, index 3 sends 8, index 9 sends 512. Positions outside 0 to 9 are ignored.
void UI_Altar_Main::OnValueChangedPreset(int nIndex) {
  if (nIndex < 0 || nIndex > 9 || !ClientNetworkManager::HasInstance()) return;
  // The answer's manager part sets the client's preset, which the next refresh reads.
  ClientNetworkManager::Instance()->SendAltarStorageType(static_cast<int32_t>(1u << nIndex));
}

void UI_Altar_Main::MakeAltarScene() {
  // A screen shown again keeps the showcase it made.
  if (AltarEventHandler* pShowcase = m_AltarEventHandler.Get()) {
    pShowcase->Refresh();
    return;
  }
  StartRoutine(_LoadAltarScene());
}

// Loads the showcase without blocking the screen and takes ownership of it in the callback.
engine::Routine UI_Altar_Main::_LoadAltarScene() {
  engine::Handle<UI_Altar_Main> hSelf(this);
  // The routine is made before the wait, not as a temporary of the co_await: the compiler
  // keeps such temporaries badly across it.
  std::function<void(AltarEventHandler*)> fnMade = [hSelf](AltarEventHandler* pShowcase) {
    if (!pShowcase) return;
    UI_Altar_Main* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) {
      // The screen may have closed while the asset loaded. Its OnDestroy has then already run and
      // will not remove this showcase, so it is destroyed here instead of staying in the scene.
      engine::World().Destroy(pShowcase->GetGameObject());
      return;
    }
    pSelf->m_AltarEventHandler = pShowcase;
  };
  // A template that is not found is passed on as null; the callback accepts a null handler and
  // leaves the screen without a showcase.
  engine::Routine make = altar_showcase::Make(AltarTemplate(kAltarShowcaseKey), std::move(fnMade));
  co_await std::move(make);
}

void UI_Altar_Main::OnClickRefinery() {
  if (UIManager::HasInstance()) {
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Refinery, nullptr, false);
  }
}

void UI_Altar_Main::OnClickExit() { CloseAltarScreen(SelfObject()); }

// ---- UI_RedPoint_Altar ----

bool UI_RedPoint_Altar::AnyFull() {
  const UserData* pSelf = SelfUser();
  const AltarInstanceManager* pAltars = pSelf ? pSelf->GetManager<AltarInstanceManager>() : nullptr;
  if (!pAltars) return false;
  if (!ContentsConditionManager::Instance()->ContentsConditionCheck(eContentsConditionType::ALTAR, pSelf)) return false;
  // Fetched once before the loop, since the bonus belongs to the team and is the same for each
  // altar.
  const stAltarBonus bonus = altar_screen::TeamBonus();
  for (const auto& [lUniqueID, pAltar] : pAltars->DIC_ALTAR_INSTANCE_DATA()) {
    const AltarTemplateData* pTemplate = AltarTemplate(pAltar->ALTAR_TEMPLATE_KEY());
    // An altar whose template is not found has no rate or capacity to compare, so it is passed
    // over and the others still count.
    if (!pTemplate) continue;
    const double dRate = pTemplate->GetMakePerMin(pAltar->MAKE_LEVEL(), bonus.m_dMakePer);
    const double dCapacity = pTemplate->GetStorage(pAltar->STORAGE_LEVEL(), bonus.m_dStoragePer);
    // Being exactly at capacity does not count: at 10 a minute with room for 600, 60 minutes give
    // false and 61 give true.
    if (dCapacity < dRate * altar_screen::Minutes(*pAltar)) return true;
  }
  return false;
}

UI_RedPoint_Altar* UI_RedPoint_Altar::AddTo(engine::GameObject& button) {
  return refinery_screen::AddBadge<UI_RedPoint_Altar>(button, kObject);
}

// Nothing is awaited: the badge is set in one step, and co_return is what makes the function a
// routine as its return type requires.
engine::Routine UI_RedPoint_Altar::CheckRedPoint() {
  SetRedpointEnable(AnyFull());
  co_return;
}
