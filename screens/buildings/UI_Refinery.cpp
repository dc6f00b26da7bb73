/*
 * Runs the refinery screen: a panel per production line, showing it as unopened, idle, running or
 * complete, and a dropdown for the equipment preset. A panel keeps its line's key and looks the
 * line up again at each refresh, which comes on enable, about every second while enabled, and with
 * the whole screen. Clicks send a request or open a popup without touching the panel's state, so
 * changes appear on a later refresh. The refinery_screen functions hold the lookups, bonus sums,
 * collecting and closing shared with the popups, and a badge tells whether a line is complete.
 */
#include "screens/buildings/UI_Refinery.h"

#include <string>
#include <utility>

#include "buildings/RefineryInstanceManager.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/buildings/UI_Refinery_Popups.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// The team-stat simulation is answered again for this long, as on the server.
constexpr double kStatCacheSeconds = 5;
// Turns a percent stat into a fraction. It is the float value 0.01f widened to double, which lies
// slightly below 0.01, so replacing it with a plain double literal would shift results in the last
// digits.
constexpr double kPer = static_cast<double>(0.01f);
// The pause between two refreshes of an enabled panel, which keeps the rest time and gauge moving.
constexpr float kRefreshSeconds = 1.f;

using widget_util::SetActive;
using widget_util::SetText;

// Takes a handle to a component and switches the whole object it sits on, children included. An
// empty handle is ignored.
template <class T>
void SetActive(const engine::Handle<T>& hComponent, bool bActive) {
  if (T* pComponent = hComponent.Get()) pComponent->GetGameObject()->SetActive(bActive);
}

std::string Number(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

using widget_util::FormatText;
using widget_util::Localised;
// Null while the player's own manager is not available; callers test for that before use.
const RefineryInstanceManager* Lines() { return SelfManager<RefineryInstanceManager>(); }

}  // namespace

// ---- Shared by the screen and its popups ----

namespace refinery_screen {

// Null covers an empty key, a missing manager and a line the manager does not hold. The panels
// read that null as "not opened yet" and show the purchase part.
RefineryInstanceData* FindLine(const std::string& strKey) {
  const RefineryInstanceManager* pLines = Lines();
  return pLines && !strKey.empty() ? pLines->GetInstanceData(strKey) : nullptr;
}

// Asks for the stats of the first team as they would be with the refinery's selected equipment
// preset, so the shown bonuses follow the dropdown's choice. Null means no stats, and the helpers
// below count that as a bonus of 0.
const FactorTable* TeamStats() {
  const RefineryInstanceManager* pLines = Lines();
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  if (!pLines || !pSource) return nullptr;
  return pSource->GetTeamStatSimulation(eTeamType::TEAM_1, pLines->SELECT_EQUIP_INSTANCE_TYPE(), kStatCacheSeconds);
}

// Lets callers that hold a stat as a plain number read it; the number must be a valid eStatType
// value.
double Stat(const FactorTable* pStats, int32_t nStat) {
  return pStats ? pStats->GetFactorData(static_cast<eStatType>(nStat)) : 0;
}

// Gives the extra yield as a fraction to be added to 1. Three item types have a stat of their own;
// any other item, an unknown key or missing stats give 0. A stat of 50 gives about 0.5, so the
// caller shows about one and a half times the amount.
double ProductBonus(const std::string& strItemKey, const FactorTable* pStats) {
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  if (!pItem || !pStats) return 0;
  switch (pItem->ITEM_TYPE()) {
    case eItemType::ITEM_TYPE_SUPER_STONE:
      return pStats->GetFactorData(eStatType::CONTENT_REFINERY_SUPER_STONE_PER) * kPer;
    case eItemType::ITEM_TYPE_MAGIC_STONE_PET:
      return pStats->GetFactorData(eStatType::CONTENT_REFINERY_MAGIC_STONE_PET_PER) * kPer;
    case eItemType::ITEM_TYPE_ENHANCE_DARK_STONE:
      return pStats->GetFactorData(eStatType::CONTENT_REFINERY_DARK_STONE_ENHANCED_PER) * kPer;
    default:
      return 0;
  }
}

// The line's own decrease is added only with boost ON. With a team stat of 10 and a line decrease
// of 20 the result is 30 with ON and 10 with OFF. Missing stats drop only the team's share.
double TimePer(const RefineryInstanceData& line, const FactorTable* pStats) {
  const double dStat = pStats ? pStats->GetFactorData(eStatType::CONTENT_REFINERY_TIME_PER) : 0;
  return line.BOOST_MODE() == eBoostMode::ON ? dStat + line.GetBounsDecreasePer() : dStat;
}

// Used both for stopping a running line and for collecting a complete one; the request carries
// just the key. The receipt popup opens only on success, and other results leave the screen as it
// is.
void Receive(const std::string& strKey) {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendRefineryRecv(
      strKey, [](ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
        if (eResult != ePacketResult::SUCCESS || !UIManager::HasInstance()) return;
        // Yields null when the body is missing or is not an object, so the popup can be handed
        // null for either part.
        const auto Slot = [&body](ePacketBodyType eSlot) {
          return body && body->IsObject() ? body->Get(GetPacketBodyTypeName(eSlot)) : nullptr;
        };
        // Both parts are taken out here and captured by value, because the popup's callback may
        // run after this answer's body is gone.
        json::NodePtr reward = Slot(ePacketBodyType::DICTIONARY_DATA_1);
        json::NodePtr restore = Slot(ePacketBodyType::DICTIONARY_DATA_2);
        UIManager::Instance()->MakeUI(
            eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Refinery_Receive_Popup,
            [reward, restore](eUIType, eUIType, engine::GameObject* pMade) {
              auto* pPopup = pMade ? pMade->GetComponent<UI_Refinery_ReceivedItem>() : nullptr;
              if (pPopup) pPopup->SetData(reward, restore);
            },
            false);
      });
}

// CloseStackPopupUI takes no screen, so it is called only when this screen is on the popup stack.
// A screen that was never stacked is destroyed directly, which leaves other popups alone.
void Close(engine::GameObject* pScreen) {
  if (!engine::IsAlive(pScreen) || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->HasStackPopupUI(pScreen)) {
    pUI->CloseStackPopupUI();
  } else {
    pUI->DestroyUI(pScreen);
  }
}

// Returns the holder and hands the marker back through pMarker. Only the marker starts hidden, so
// a component placed on the holder is not switched off together with the red point.
engine::GameObject* BadgeHolder(engine::GameObject& button, const char* szHolder, engine::GameObject*& pMarker) {
  engine::GameObject* pHolder = AddChild(button, szHolder);
  pMarker = AddChild(*pHolder, "Image_RedPoint");
  // The marker lies over the button, and as a raycast target it could take the clicks meant for
  // it.
  pMarker->AddComponent<ui::Image>()->SetRaycastTarget(false);
  pMarker->SetActive(false);
  return pHolder;
}

}  // namespace refinery_screen

namespace {

// Opens a popup of the line and hands it the key.
template <class TPopup>
void OpenLinePopup(eUIType eType, const std::string& strKey) {
  // A popup opens only for a line the player owns, so a click on a panel whose line is not there
  // does nothing.
  if (!UIManager::HasInstance() || !refinery_screen::FindLine(strKey)) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [strKey](eUIType, eUIType, engine::GameObject* pMade) {
        if (auto* pPopup = pMade ? pMade->GetComponent<TPopup>() : nullptr) pPopup->REFINERY_TKEY(strKey);
      },
      false);
}

void SetItemIcon(ui::Image* pIcon, const std::string& strItemKey) {
  if (!pIcon) return;
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  std::shared_ptr<ui::Sprite> pSprite =
      pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
  // Visibility is decided before the sprite is moved on, since the moved-from pointer may be
  // empty. An item without a sprite hides the icon instead of showing a blank one.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

}  // namespace

// Registers the screen and, through the second call, its popups, so callers need only this one
// function.
void RegisterRefineryTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Refinery)),
                                          &UI_Refinery_Main::BuildTemplate);
  RegisterRefineryPopupTemplates();
}

// ---- The state children ----

void UI_Refinery_IdleStatus::OnClickStart() {
  OpenLinePopup<UI_Refine_Main>(eUIType::Pf_Ui_Refinery_Popup, m_strRefineryTKey);
}

void UI_Refinery_RefineStatus::Awake() {
  if (!m_RestTimeLabel) m_RestTimeLabel = ui::FindWidget<ui::Label>(*SelfObject(), kRestTimeLabel);
}

void UI_Refinery_RefineStatus::Refresh() {
  // The panel may refresh before this child woke.
  if (!m_RestTimeLabel) Awake();
  // The line is looked up afresh because it may have been collected or stopped since the last
  // refresh; the label is then emptied.
  const RefineryInstanceData* pLine = refinery_screen::FindLine(m_strRefineryTKey);
  if (!pLine || !pLine->IsRunning()) {
    SetText(m_RestTimeLabel, "");
    return;
  }
  // The same time bonus that the panel uses for its completion test, so the rest time and the
  // panel's state agree.
  const double dTimePer = refinery_screen::TimePer(*pLine, refinery_screen::TeamStats());
  SetText(m_RestTimeLabel, VornaGlobal::ConvertVornaTime(pLine->GetRestTicks(dTimePer), 3));
}

// Stopping sends the same request as receiving; the key is all this side adds.
void UI_Refinery_RefineStatus::OnClickStop() { refinery_screen::Receive(m_strRefineryTKey); }

void UI_Refinery_SuccessStatus::OnClickReceive() { refinery_screen::Receive(m_strRefineryTKey); }

// ---- UI_Refinery_Buy ----

void UI_Refinery_Buy::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_CostIcon) m_CostIcon = ui::FindWidget<ui::Image>(self, kCostIcon);
  if (!m_CostLabel) m_CostLabel = ui::FindWidget<ui::Label>(self, kCostLabel);
  if (!m_BuyButton) m_BuyButton = ui::FindWidget<ui::Button>(self, kBuyButton);
}

void UI_Refinery_Buy::Refresh() {
  // The panel may refresh before this child woke.
  if (!m_CostLabel) Awake();
  const RefineryTemplateData* pTemplate =
      RefineryTemplateManager::Instance()->GetRefineryTemplateData(m_strRefineryTKey);
  // Without a template for the key the widgets keep their previous content.
  if (!pTemplate) return;
  SetItemIcon(m_CostIcon.Get(), pTemplate->BUY_COST_TKEY());
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const double dOwned = pItems ? pItems->GetItemCount(pTemplate->BUY_COST_TKEY()) : 0;
  // Holding exactly the price is enough: with a price of 100, an owned count of 100 enables the
  // button and 99 disables it. The label colour follows the same test.
  const bool bAffordable = dOwned >= pTemplate->BUY_COST_COUNT();
  if (ui::Label* pLabel = m_CostLabel.Get()) {
    pLabel->SetText(Number(pTemplate->BUY_COST_COUNT()));
    pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  if (ui::Button* pButton = m_BuyButton.Get()) pButton->SetInteractable(bAffordable);
}

void UI_Refinery_Buy::OnClickBuy() {
  const RefineryTemplateData* pTemplate =
      RefineryTemplateManager::Instance()->GetRefineryTemplateData(m_strRefineryTKey);
  if (!pTemplate || !UIManager::HasInstance()) return;
  const BaseItemTemplate* pCost =
      ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(pTemplate->BUY_COST_TKEY()));
  // The message takes its values in this order: line name, cost item name, amount. An unknown cost
  // item leaves its place empty.
  const std::string strDesc =
      FormatText(Localised("STRING_BUY_REFINERY"),
                 {Localised(pTemplate->NAME()), pCost ? Localised(pCost->ITEM_NAME()) : std::string(),
                  Number(pTemplate->BUY_COST_COUNT())});
  // The box is answered later, so its callback needs a copy of the key instead of reaching into
  // this object, which may be gone by then.
  const std::string strKey = m_strRefineryTKey;
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strDesc, eMessageBoxType::OK_CANCEL,
      [strKey] {
        // The panel's next refresh shows the new line.
        if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->SendRefineryOpen(strKey, {});
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// ---- UI_Refinery_Item ----

engine::GameObject* UI_Refinery_Item::Build(engine::GameObject& parent, const char* szName, const char* szKey) {
  // Builds one panel as a template: the common labels, a part for owned lines, and the four parts
  // that Refresh switches between. The same key goes to the panel and to each part, so a part can
  // look up its line without asking the panel.
  engine::GameObject* pPanel = AddChild(parent, szName);
  pPanel->AddComponent<ui::Image>();
  AddLabel(*pPanel, kNameLabel, "");
  AddLabel(*pPanel, kLevelLabel, "");
  AddChild(*pPanel, kProductIcon)->AddComponent<ui::Image>();
  AddLabel(*pPanel, kCountLabel, "");
  engine::GameObject* pGauge = AddChild(*pPanel, "Gauge");
  pGauge->AddComponent<ui::Image>();
  AddChild(*pGauge, "Image_Fill")->AddComponent<ui::Image>();

  engine::GameObject* pOwned = AddChild(*pPanel, kOwnedObject);
  // Awake finds these children through path constants, so a name changed here has to be changed
  // there as well.
  AddLabel(*pOwned, "TimeBonus_On", "Boost ON");
  AddLabel(*pOwned, "TimeBonus_Off", "Boost OFF");
  AddLabel(*pOwned, "Label_TimeBonus", "");
  AddButton(*pOwned, "Btn_Enhance", "Label", "Enhance");

  engine::GameObject* pIdle = AddChild(*pPanel, kIdleStatus);
  AddButton(*pIdle, UI_Refinery_IdleStatus::kStartButton, "Label", "Refine");
  auto* pIdleStatus = pIdle->AddComponent<UI_Refinery_IdleStatus>();
  pIdleStatus->m_strRefineryTKey = szKey;
  // The button's path is relative to the status object, not to the panel, and the button has to be
  // added before it is bound.
  template_build::BindButton(*pIdle, UI_Refinery_IdleStatus::kStartButton, pIdleStatus,
                             &UI_Refinery_IdleStatus::OnClickStart);

  engine::GameObject* pRefine = AddChild(*pPanel, kRefineStatus);
  AddLabel(*pRefine, UI_Refinery_RefineStatus::kRestTimeLabel, "");
  AddButton(*pRefine, UI_Refinery_RefineStatus::kStopButton, "Label", "Stop");
  auto* pRefineStatus = pRefine->AddComponent<UI_Refinery_RefineStatus>();
  pRefineStatus->m_strRefineryTKey = szKey;
  template_build::BindButton(*pRefine, UI_Refinery_RefineStatus::kStopButton, pRefineStatus,
                             &UI_Refinery_RefineStatus::OnClickStop);

  engine::GameObject* pSuccess = AddChild(*pPanel, kSuccessStatus);
  AddButton(*pSuccess, UI_Refinery_SuccessStatus::kReceiveButton, "Label", "Receive");
  auto* pSuccessStatus = pSuccess->AddComponent<UI_Refinery_SuccessStatus>();
  pSuccessStatus->m_strRefineryTKey = szKey;
  template_build::BindButton(*pSuccess, UI_Refinery_SuccessStatus::kReceiveButton, pSuccessStatus,
                             &UI_Refinery_SuccessStatus::OnClickReceive);

  engine::GameObject* pBuy = AddChild(*pPanel, kBuy);
  AddChild(*pBuy, UI_Refinery_Buy::kCostIcon)->AddComponent<ui::Image>();
  AddLabel(*pBuy, UI_Refinery_Buy::kCostLabel, "");
  AddButton(*pBuy, UI_Refinery_Buy::kBuyButton, "Label", "Open");
  auto* pBuyPart = pBuy->AddComponent<UI_Refinery_Buy>();
  pBuyPart->m_strRefineryTKey = szKey;
  template_build::BindButton(*pBuy, UI_Refinery_Buy::kBuyButton, pBuyPart, &UI_Refinery_Buy::OnClickBuy);

  auto* pItem = pPanel->AddComponent<UI_Refinery_Item>();
  pItem->m_strRefineryTKey = szKey;
  // Bound on the panel component itself because enhancing applies to an owned line in any state,
  // not to a single status part.
  template_build::BindButton(*pPanel, kEnhanceButton, pItem, &UI_Refinery_Item::OnClickEnhance);
  return pPanel;
}

void UI_Refinery_Item::Awake() {
  engine::GameObject& self = *SelfObject();
  // Finds a child by name and stores its component of the handle's type. T comes from the handle,
  // so the calls below need no type; a handle already set or a missing child is left alone.
  const auto Part = [&self]<class T>(engine::Handle<T>& hPart, const char* szName) {
    engine::GameObject* pObject = ui::FindInChildren(self, szName);
    if (!hPart && pObject) hPart = pObject->GetComponent<T>();
  };
  if (!m_OwnedObject) m_OwnedObject = ui::FindInChildren(self, kOwnedObject);
  Part(m_IdleStatus, kIdleStatus);
  Part(m_RefineStatus, kRefineStatus);
  Part(m_SuccessStatus, kSuccessStatus);
  Part(m_Buy, kBuy);
  if (!m_TimeBonusOn) m_TimeBonusOn = ui::FindInChildren(self, kTimeBonusOn);
  if (!m_TimeBonusOff) m_TimeBonusOff = ui::FindInChildren(self, kTimeBonusOff);
  if (!m_TimeBonusLabel) m_TimeBonusLabel = ui::FindWidget<ui::Label>(self, kTimeBonusLabel);
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_ProductIcon) m_ProductIcon = ui::FindWidget<ui::Image>(self, kProductIcon);
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (!m_Gauge) m_Gauge = ui::FindWidget<ui::Image>(self, kGauge);
}

// Refreshes at once, as the routine waits before its first pass and the panel would otherwise show
// old content for a second.
void UI_Refinery_Item::OnEnable() {
  Refresh();
  m_RefreshRoutine = StartRoutine(_RefreshEverySecond(this));
}

void UI_Refinery_Item::OnDisable() {
  // The routine must not outlive the enabled period: OnEnable starts another, and each one left
  // running would add a further refresh every second.
  if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

// Works through a handle instead of this, because the panel may be destroyed during the wait. The
// handle is resolved again after each pause, and the routine ends once the panel is gone.
engine::Routine UI_Refinery_Item::_RefreshEverySecond(engine::Handle<UI_Refinery_Item> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_Refinery_Item* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->Refresh();
    // One wait object serves the whole loop, so it is renewed before the next pause.
    wait.RefreshTime();
  }
}

void UI_Refinery_Item::Refresh() {
  const RefineryTemplateData* pTemplate =
      RefineryTemplateManager::Instance()->GetRefineryTemplateData(m_strRefineryTKey);
  const RefineryInstanceData* pLine = refinery_screen::FindLine(m_strRefineryTKey);
  SetActive(m_OwnedObject, pLine != nullptr);
  SetText(m_NameLabel, pTemplate ? Localised(pTemplate->NAME()) : std::string());
  double dBonus = 0;
  double dMade = 0;
  double dComplete = 0;
  float fGauge = 0;
  std::string strProduct;
  // A line that is not owned shows the purchase part alone, at level 0, with an empty gauge, no
  // product icon and a count of zero.
  if (!pLine) {
    SetActive(m_IdleStatus, false);
    SetActive(m_RefineStatus, false);
    SetActive(m_SuccessStatus, false);
    SetActive(m_Buy, true);
    // The purchase part is refreshed along with the panel, so its price colour and button follow
    // the player's item count.
    if (UI_Refinery_Buy* pBuy = m_Buy.Get()) pBuy->Refresh();
    SetText(m_LevelLabel, "0");
  } else {
    SetActive(m_Buy, false);
    const bool bSuper = pLine->IsSuperLevel(false);
    SetActive(m_TimeBonusOn, bSuper);
    SetActive(m_TimeBonusOff, !bSuper);
    SetText(m_TimeBonusLabel, VornaGlobal::ConvertVornaNumber(pLine->GetBounsDecreasePer(), 0) + "%");
    SetText(m_LevelLabel, std::to_string(pLine->LEVEL()));
    const FactorTable* pStats = refinery_screen::TeamStats();
    // The bonus counts only in mode ON, as on the server: a panel that counted it in mode OFF
    // would show a line complete whose receipt refunds instead of paying.
    const double dTimePer = refinery_screen::TimePer(*pLine, pStats);
    dComplete = pLine->GetCompleteCount(pLine->BOOST_MODE());
    dMade = pLine->GetCurrentCount(pLine->BOOST_MODE(), dTimePer);
    // Completion is tested first and excludes running, so exactly one of the three status parts is
    // active for an owned line: complete, running or idle.
    const bool bComplete = pLine->IsComplete(dTimePer);
    const bool bRunning = !bComplete && pLine->IsRunning();
    SetActive(m_SuccessStatus, bComplete);
    SetActive(m_RefineStatus, bRunning);
    SetActive(m_IdleStatus, !bComplete && !bRunning);
    if (bRunning) {
      if (UI_Refinery_RefineStatus* pStatus = m_RefineStatus.Get()) pStatus->Refresh();
      // Requiring both counts above 0 avoids dividing by zero. With 4 made out of 10 the gauge
      // stands at 0.4.
      fGauge = dMade > 0 && dComplete > 0 ? static_cast<float>(dMade / dComplete) : 0.f;
    } else if (bComplete) {
      fGauge = 1.f;
    } else {
      // An idle line has nothing in production, so the counts read above are cleared and the label
      // shows zero of zero.
      dMade = 0;
      dComplete = 0;
    }
    if (bRunning || bComplete) {
      const RefineTemplateData* pRefine = pLine->REFINE_TEMPLATE();
      // The product and its bonus are looked up only for a running or complete line; otherwise the
      // empty key hides the icon.
      strProduct = pRefine ? pRefine->MAKE_ITEM_TKEY() : std::string();
      dBonus = refinery_screen::ProductBonus(strProduct, pStats);
    }
  }
  SetItemIcon(m_ProductIcon.Get(), strProduct);
  if (ui::Image* pGauge = m_Gauge.Get()) pGauge->SetFillAmount(fGauge);
  // The bonus scales both numbers and not the gauge, which uses the raw counts. With dBonus at
  // 0.5, 4 made out of 10 is shown as 6 out of 15.
  SetText(m_CountLabel, Number((dBonus + 1) * dMade) + "/" + Number((dBonus + 1) * dComplete));
}

void UI_Refinery_Item::OnClickEnhance() {
  OpenLinePopup<UI_Refinery_Enhance_Main>(eUIType::Pf_Ui_Refinery_Reinforcement_Popup, m_strRefineryTKey);
}

// ---- UI_Refinery_Main ----

void UI_Refinery_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Refinery");
  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<TMP_VornaDropDown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  engine::GameObject* pLines = AddChild(root, "Lines");
  int nPanel = 0;
  // Panels are named from "Refinery_1" upward in the order of kLineKeys, and each gets its line's
  // key here.
  for (const char* szKey : refinery_screen::kLineKeys) {
    const std::string strName = "Refinery_" + std::to_string(++nPanel);
    UI_Refinery_Item::Build(*pLines, strName.c_str(), szKey);
  }
  AddButton(root, kExitButton, "Label", "X");
  // A screen of its own over the stage, which it hides: on the screen stack, so the back key and
  // the exit bring the stage back.
  root.AddComponent<UI_TopMenu_ExitRequest>()->CONTENTS_TYPE("REFINERY");
  auto* pMain = root.AddComponent<UI_Refinery_Main>();
  template_build::BindButton(root, kExitButton, pMain, &UI_Refinery_Main::OnClickExit);
}

void UI_Refinery_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // Collected once; a second Awake would otherwise list each panel twice and refresh it twice.
  if (m_listItem.empty()) {
    std::vector<UI_Refinery_Item*> listItem;
    self.GetComponentsInChildren(listItem, true);
    for (UI_Refinery_Item* pItem : listItem) m_listItem.emplace_back(pItem);
  }
  if (!m_PresetDropdown) {
    m_PresetDropdown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropdown.Get()) {
      // Adding the listener inside this check keeps it to one per dropdown. A second listener
      // would send each choice twice.
      pDropdown->OnValueChanged().Add(engine::Delegate<void(int)>::Bind(this, &UI_Refinery_Main::OnValueChangedPreset));
    }
  }
}

// The options and the stored preset are set again on each enable, so names or a choice changed
// while the screen was closed are picked up.
void UI_Refinery_Main::OnEnable() {
  _RefreshDropDown();
  Refresh();
}

void UI_Refinery_Main::Refresh() {
  for (const auto& hItem : m_listItem) {
    if (UI_Refinery_Item* pItem = hItem.Get()) pItem->Refresh();
  }
}

void UI_Refinery_Main::_RefreshDropDown() {
  ui::Dropdown* pDropdown = m_PresetDropdown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  std::vector<std::string> listName;
  if (pItems) listName = pItems->GetItemStorageNameList();
  // The old options are cleared first, since AddOptions would otherwise extend the list on every
  // enable.
  pDropdown->ClearOptions();
  pDropdown->AddOptions(listName);
  const RefineryInstanceManager* pLines = Lines();
  const auto nPreset = static_cast<uint32_t>(pLines ? pLines->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // The preset is a bit flag and the dropdown needs its position, so the loop looks for the
  // highest set bit: 8 gives index 3, and both 1 and 0 give index 0. The limit of 31 keeps the
  // shift within the 32 bits of the value.
  int nIndex = 0;
  while (nIndex < 31 && (nPreset >> (nIndex + 1)) != 0) ++nIndex;
  // Showing the stored preset is no choice of the player's: nothing is sent.
  pDropdown->SetValueWithoutNotify(nIndex);
  pDropdown->RefreshShownValue();
}

void UI_Refinery_Main::OnValueChangedPreset(int nIndex) {
  // Only positions 0 to 9 are sent; a position outside that range is dropped.
  if (nIndex < 0 || nIndex > 9 || !ClientNetworkManager::HasInstance()) return;
  // Reverses the conversion in _RefreshDropDown: position 3 is sent as 1 << 3 = 8.
  ClientNetworkManager::Instance()->SendRefineryStorageType(static_cast<int32_t>(1u << nIndex));
}

void UI_Refinery_Main::OnClickExit() {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // On the screen stack while the top bar is there (see UI_TopMenu_ExitRequest); either way the
  // screens it hid come back.
  if (UI_Top_Wealth_EventHandler::Instance() && pUI->GetStackCount() > 0) {
    pUI->CloseForceStackUI();
  } else {
    pUI->DestroyUI(SelfObject());
  }
  // The stack is counted again after closing. While another screen is still on it the root UI
  // stays as it is; only an empty stack brings it back.
  if (pUI->GetStackCount() == 0) pUI->RootUIEnable();
}

// ---- UI_RedPoint_Refinery ----

bool UI_RedPoint_Refinery::AnyComplete() {
  const RefineryInstanceManager* pLines = Lines();
  if (!pLines) return false;
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  const FactorTable* pStats = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
  const double dTimePer = pStats ? pStats->GetFactorData(eStatType::CONTENT_REFINERY_TIME_PER) : 0;
  // The map's key is not needed; only the line itself is asked.
  for (const auto& [lUniqueID, pLine] : pLines->DIC_REFINERY_INSTANCE_DATA()) {
    if (pLine->IsComplete(dTimePer)) return true;
  }
  return false;
}

UI_RedPoint_Refinery* UI_RedPoint_Refinery::AddTo(engine::GameObject& button) {
  return refinery_screen::AddBadge<UI_RedPoint_Refinery>(button, kObject);
}

engine::Routine UI_RedPoint_Refinery::CheckRedPoint() {
  // Checks once and finishes without waiting, so the badge changes only when this routine is
  // started again. The co_return is what makes the function a coroutine, as its return type
  // requires.
  SetRedpointEnable(AnyComplete());
  co_return;
}
