/*
 * Builds the recipe, enhance and receipt popups in code and runs them. Each BuildTemplate creates
 * a tree whose object names are the paths the redraw code looks up later, so the two must agree.
 * An opener hands over a line key through REFINERY_TKEY, or result objects through SetData, and
 * that call draws the popup. Refresh finds the player's line anew each time and keeps no pointer
 * to it. Clicks send a request, and the answer redraws or closes the popup through a handle,
 * because the popup may be gone by then.
 */
#include "screens/buildings/UI_Refinery_Popups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "buildings/RefineryInstanceData.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Refinery.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// For counts and costs, which are shown without decimals; percentages pass their own number of
// decimals instead.
std::string PopupNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

using widget_util::Localised;
ui::Label* LabelIn(engine::GameObject& root, const std::string& strPath) {
  return ui::FindWidget<ui::Label>(root, strPath);
}

// A path that finds no label is skipped silently, so a renamed child shows up as text that stays
// unchanged, not as an error.
void SetText(engine::GameObject& root, const std::string& strPath, const std::string& strText) {
  if (ui::Label* pLabel = LabelIn(root, strPath)) pLabel->SetText(strText);
}

void SetShown(engine::GameObject& root, const std::string& strPath, bool bShown) {
  if (engine::GameObject* pObject = ui::FindInChildren(root, strPath)) pObject->SetActive(bShown);
}

void SetButton(engine::GameObject& root, const std::string& strPath, bool bEnabled) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) pButton->SetInteractable(bEnabled);
}

// The icon of the item, hidden for an item without one.
void SetIcon(engine::GameObject& root, const std::string& strPath, const std::string& strItemKey) {
  auto* pIcon = ui::FindWidget<ui::Image>(root, strPath);
  if (!pIcon) return;
  // An empty key skips the lookup. No key, no template, no UIManager and no sprite all end in a
  // null sprite, which hides the icon.
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  std::shared_ptr<ui::Sprite> pSprite =
      pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
  // The test has to come before the move below, which leaves pSprite empty. Setting the active
  // state both ways also brings back an icon that an earlier item had hidden.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

// The label takes the failure colour when the owned count is below the cost.
void SetCost(engine::GameObject& root, const std::string& strPath, double dCost, bool bAffordable) {
  // The caller decides bAffordable and uses the same value for its button, so colour and button
  // cannot disagree.
  if (ui::Label* pLabel = LabelIn(root, strPath)) {
    pLabel->SetText(PopupNumber(dCost));
    pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
}

double Owned(const std::string& strItemKey) {
  // Without an item manager the count is 0, so a positive cost reads as not affordable.
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// Material one run costs now, with one level more when asked.
double RunCost(const RefineryInstanceData& line, const RefineryTemplateData& lineTemplate, const FactorTable* pStats,
               bool bNextLevel) {
  // Three parts are summed: the team's stat, the line's mode cost and the recipe-independent base
  // of the line template. With a stat of -5, a mode cost of 20 and a base of 100, one run costs
  // 115. bNextLevel changes only the mode part. Callers multiply by the number of runs themselves.
  return refinery_screen::Stat(pStats, static_cast<int32_t>(eStatType::CONTENT_REFINERY_DARK_STONE_COST_ADD)) +
         line.GetModeCostCount(bNextLevel) + lineTemplate.COST_ITEM_COUNT();
}

// T is deduced from both the target and the method, so the method must belong to the target's own
// class.
template <class T>
void Bind(engine::GameObject& root, const char* szPath, T* pTarget, void (T::*pMethod)()) {
  template_build::BindButton(root, szPath, pTarget, pMethod);
}

}  // namespace

// The registry key is the text of the eUIType value, which ties each builder to the enum value of
// its popup.
void RegisterRefineryPopupTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Refinery_Popup)),
                                          &UI_Refine_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Refinery_Reinforcement_Popup)),
                                          &UI_Refinery_Enhance_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Refinery_Receive_Popup)),
                                          &UI_Refinery_ReceivedItem::BuildTemplate);
}

// ---- UI_Refine_Main ----

void UI_Refine_Cell::OnClick() {
  // The handle is empty until the popup's Awake fills it, and also once the popup is gone; a click
  // then does nothing.
  if (UI_Refine_Main* pPopup = m_Popup.Get()) pPopup->SELECT_INDEX(m_nIndex);
}

// CellPath(2) gives "Cells/Cell_2" and CellPath(2, "Select") gives "Cells/Cell_2/Select".
// BuildTemplate composes the same "Cell_" names by hand, so change both together.
std::string UI_Refine_Main::CellPath(int32_t nIndex, const char* szPart) {
  std::string strPath = "Cells/Cell_" + std::to_string(nIndex);
  if (szPart) strPath.append("/").append(szPart);
  return strPath;
}

void UI_Refine_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kNameLabel, "");
  AddLabel(root, kLevelLabel, "");
  AddLabel(root, kDarkStoneLabel, "");
  engine::GameObject* pBoost = AddButton(root, kBoostButton, "Label", "Boost");
  AddLabel(*pBoost, "Boost_On", "ON");
  AddLabel(*pBoost, "Boost_Off", "OFF");
  engine::GameObject* pCells = AddChild(root, "Cells");
  // Added before the buttons are bound, since the bindings need the component's pointer.
  auto* pMain = root.AddComponent<UI_Refine_Main>();
  for (int32_t n = 0; n < kCellCount; ++n) {
    const std::string strName = "Cell_" + std::to_string(n);
    engine::GameObject* pCell = AddChild(*pCells, strName.c_str());
    pCell->AddComponent<ui::Image>();
    pCell->AddComponent<ui::Button>();
    AddLabel(*pCell, "Select", "V");
    AddChild(*pCell, "Image_Icon")->AddComponent<ui::Image>();
    AddLabel(*pCell, "Label_Count", "");
    auto* pHandler = pCell->AddComponent<UI_Refine_Cell>();
    // Only the index is set here. The link back to the popup is made in Awake.
    pHandler->m_nIndex = n;
    if (auto* pButton = pCell->GetComponent<ui::Button>())
      pButton->OnClick().Add(engine::Action::Bind(pHandler, &UI_Refine_Cell::OnClick));
  }
  AddLabel(root, kRunCountLabel, "0");
  struct stStep {
    const char* m_szName;
    const char* m_szText;
    void (UI_Refine_Main::*m_pMethod)();
  };
  // The text is display only; the amount added comes from the bound method, so a changed step
  // needs both edited.
  for (const stStep& step : {stStep{"Btn_Minus100", "-100", &UI_Refine_Main::OnClickMinus100},
                             stStep{"Btn_Minus10", "-10", &UI_Refine_Main::OnClickMinus10},
                             stStep{"Btn_Minus1", "-1", &UI_Refine_Main::OnClickMinus1},
                             stStep{"Btn_Plus1", "+1", &UI_Refine_Main::OnClickPlus1},
                             stStep{"Btn_Plus10", "+10", &UI_Refine_Main::OnClickPlus10},
                             stStep{"Btn_Plus100", "+100", &UI_Refine_Main::OnClickPlus100}}) {
    AddButton(root, step.m_szName, "Label", step.m_szText);
    Bind(root, step.m_szName, pMain, step.m_pMethod);
  }
  AddLabel(root, kTotalLabel, "");
  AddChild(root, kCostIcon)->AddComponent<ui::Image>();
  AddLabel(root, kCostLabel, "");
  AddButton(root, kStartButton, "Label", "Start");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  Bind(root, kBoostButton, pMain, &UI_Refine_Main::OnClickBoost);
  Bind(root, kStartButton, pMain, &UI_Refine_Main::OnClickStart);
  Bind(root, kExitButton, pMain, &UI_Refine_Main::OnClickExit);
}

void UI_Refine_Main::Awake() {
  for (int32_t n = 0; n < kCellCount; ++n) {
    // Links each cell to this popup. A cell that is missing or has no handler is passed over.
    engine::GameObject* pCell = ui::FindInChildren(*SelfObject(), CellPath(n));
    if (auto* pHandler = pCell ? pCell->GetComponent<UI_Refine_Cell>() : nullptr) pHandler->m_Popup = this;
  }
  // The saved choice may be out of range, so it is clamped to 0..3: a stored 7 selects cell 3, a
  // stored -2 cell 0. With nothing stored, cell 0 is chosen.
  m_nSelectIndex = std::clamp(platform::Services::Prefs().GetInt(kSelectIndexKey, 0), 0, kCellCount - 1);
}

// Changes the line and redraws at once. The run count and the chosen recipe carry over.
void UI_Refine_Main::REFINERY_TKEY(std::string strKey) {
  m_strRefineryTKey = std::move(strKey);
  Refresh();
}

void UI_Refine_Main::SELECT_INDEX(int32_t nIndex) {
  m_nSelectIndex = nIndex;
  // One preference key serves all lines, so the recipe chosen for one line is also preselected
  // when the popup opens for another.
  platform::Services::Prefs().SetInt(kSelectIndexKey, nIndex);
  Refresh();
}

void UI_Refine_Main::_AddRuns(int64_t lRuns) {
  // Stops at zero and forgets the excess: from 5, -10 gives 0, and a following +10 gives 10, not
  // 5. The explicit type is needed because the literal 0 is an int.
  m_lRunCount = std::max<int64_t>(0, m_lRunCount + lRuns);
  Refresh();
}

void UI_Refine_Main::Refresh() {
  engine::GameObject& self = *SelfObject();
  const RefineryInstanceData* pLine = refinery_screen::FindLine(m_strRefineryTKey);
  const RefineryTemplateData* pTemplate = pLine ? pLine->REFINERY_TEMPLATE() : nullptr;
  // For an unknown line nothing is touched, so the popup keeps what it showed before.
  if (!pLine || !pTemplate) return;
  const RefineryTemplateManager* pTables = RefineryTemplateManager::Instance();
  const FactorTable* pStats = refinery_screen::TeamStats();
  // Kept as a member because OnClickBoost asks for the opposite of the mode last drawn.
  m_eMode = pLine->BOOST_MODE();

  const bool bSuper = pLine->IsSuperLevel(false);
  // Below the super level both captions are hidden and the button is off; from it on, exactly the
  // caption of the current mode shows.
  SetShown(self, kBoostOn, bSuper && m_eMode == eBoostMode::ON);
  SetShown(self, kBoostOff, bSuper && m_eMode == eBoostMode::OFF);
  SetButton(self, kBoostButton, bSuper);

  for (int32_t n = 0; n < kCellCount; ++n) {
    // The cell number is also the recipe index. An index without a recipe hides the whole cell, so
    // its parts need no update.
    const RefineTemplateData* pRefine = pTables->GetRefineTemplateData(n);
    SetShown(self, CellPath(n), pRefine != nullptr);
    if (!pRefine) continue;
    SetShown(self, CellPath(n, "Select"), n == m_nSelectIndex);
    SetIcon(self, CellPath(n, "Image_Icon"), pRefine->MAKE_ITEM_TKEY());
    // The amount depends on the boost mode, which is why a mode change has to redraw all cells and
    // not just the switch.
    SetText(self, CellPath(n, "Label_Count"),
            VornaGlobal::ConvertVornaNumber(RefineryTemplateManager::GetMakeItemCount(m_eMode, pRefine), 0));
  }

  const RefineTemplateData* pSelected = pTables->GetRefineTemplateData(m_nSelectIndex);
  const auto dRuns = static_cast<double>(m_lRunCount);
  const double dPerRun = RefineryTemplateManager::GetMakeItemCount(m_eMode, pSelected);
  // A fraction of the base product, shown beside the total and not added into it. With 10 per run,
  // 5 runs and a bonus of 0.2, the label reads 50 and (+10).
  const double dBonus = refinery_screen::ProductBonus(pSelected ? pSelected->MAKE_ITEM_TKEY() : std::string(), pStats);
  SetText(self, kRunCountLabel, std::to_string(m_lRunCount));
  SetText(self, kTotalLabel,
          PopupNumber(dPerRun * dRuns) + " <color=" + VornaGlobal::GetColorToHexString({0, 1, 0, 1}) + "> (+" +
              PopupNumber(dBonus * dPerRun * dRuns) + ")</color>");

  // At 115 a run, 3 runs cost 345, and owning 344 is too little. At zero runs the cost is 0 and
  // counts as affordable, so the start button tests the run count separately.
  const double dCost = RunCost(*pLine, *pTemplate, pStats, false) * dRuns;
  const bool bAffordable = Owned(pTemplate->COST_ITEM_TKEY()) >= dCost;
  SetIcon(self, kCostIcon, pTemplate->COST_ITEM_TKEY());
  SetCost(self, kCostLabel, dCost, bAffordable);
  SetButton(self, kStartButton, m_lRunCount > 0 && bAffordable && pSelected);

  SetText(self, kNameLabel, Localised(pTemplate->NAME()));
  SetText(self, kLevelLabel, std::to_string(pLine->LEVEL()));
  // Counts by item type, while the affordability test above counts the line's own cost item by
  // key.
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  SetText(self, kDarkStoneLabel, PopupNumber(pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_DARK_STONE) : 0));
}

void UI_Refine_Main::OnClickBoost() {
  const RefineryInstanceData* pLine = refinery_screen::FindLine(m_strRefineryTKey);
  if (!pLine || !ClientNetworkManager::HasInstance()) return;
  // Nothing is switched locally. The popup shows the new mode only when the redraw after the
  // answer finds it on the line.
  const eBoostMode eOther = m_eMode == eBoostMode::ON ? eBoostMode::OFF : eBoostMode::ON;
  engine::Handle<UI_Refine_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendRefineryBoost(m_strRefineryTKey, static_cast<int32_t>(eOther),
                                                      [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr&) {
                                                        // The result is ignored on purpose of the redraw:
                                                        // whatever the answer, the line's current mode is
                                                        // read again. The handle guards against a popup
                                                        // closed while waiting.
                                                        if (UI_Refine_Main* pSelf = hSelf.Get(); engine::IsAlive(pSelf))
                                                          pSelf->Refresh();
                                                      });
}

void UI_Refine_Main::OnClickStart() {
  const RefineTemplateData* pSelected = RefineryTemplateManager::Instance()->GetRefineTemplateData(m_nSelectIndex);
  // Repeats the recipe and run tests of the button. The cost is not compared here; Refresh
  // disables the button when the material falls short.
  if (!pSelected || m_lRunCount <= 0 || !ClientNetworkManager::HasInstance()) return;
  // Holds the object and not the component, as closing works on the object.
  engine::Handle<engine::GameObject> hScreen(SelfObject());
  ClientNetworkManager::Instance()->SendRefineryStart(
      m_strRefineryTKey, pSelected->KEY(), static_cast<double>(m_lRunCount),
      [hScreen](ePacketMessageType, ePacketResult, const json::NodePtr&) { refinery_screen::Close(hScreen.Get()); });
}

void UI_Refine_Main::OnClickExit() { refinery_screen::Close(SelfObject()); }

// ---- UI_Refinery_Enhance_Main ----

void UI_Refinery_Enhance_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Enhance");
  // Everything that describes the line sits under this one child, so Refresh can hide it in a
  // single call. The two buttons stay outside it, which leaves the exit usable when there is no
  // line.
  engine::GameObject* pContent = AddChild(root, kContent);
  for (const char* szName :
       {"Label_Name", "Label_Level", "Label_Cost", "Label_NextCost", "Label_Time", "Label_NextTime"}) {
    AddLabel(*pContent, szName, "");
  }
  AddChild(*pContent, "Image_Require")->AddComponent<ui::Image>();
  AddLabel(*pContent, "Label_Require", "");
  AddButton(root, kEnhanceButton, "Label", "Enhance");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Refinery_Enhance_Main>();
  Bind(root, kEnhanceButton, pMain, &UI_Refinery_Enhance_Main::OnClickEnhance);
  Bind(root, kExitButton, pMain, &UI_Refinery_Enhance_Main::OnClickExit);
}

void UI_Refinery_Enhance_Main::REFINERY_TKEY(std::string strKey) {
  m_strRefineryTKey = std::move(strKey);
  Refresh();
}

void UI_Refinery_Enhance_Main::Refresh() {
  engine::GameObject& self = *SelfObject();
  const RefineryInstanceData* pLine = refinery_screen::FindLine(m_strRefineryTKey);
  const RefineryTemplateData* pTemplate = pLine ? pLine->REFINERY_TEMPLATE() : nullptr;
  // Unlike the recipe popup, which keeps its old contents, this one hides them when the line or
  // its template is missing.
  SetShown(self, kContent, pTemplate != nullptr);
  if (!pTemplate) {
    SetButton(self, kEnhanceButton, false);
    return;
  }
  const FactorTable* pStats = refinery_screen::TeamStats();
  const int nDecimals = VornaGlobal::GetDecimalPoint(eStatType::CONTENT_REFINERY_TIME_PER);
  SetText(self, kNameLabel, Localised(pTemplate->NAME()));
  SetText(self, kLevelLabel, std::to_string(pLine->LEVEL()));
  SetText(self, kCostLabel, PopupNumber(RunCost(*pLine, *pTemplate, pStats, false)));
  // The line's own time reduction only; the team's stats go into the cost labels but are not
  // passed in here.
  SetText(self, kTimeLabel, VornaGlobal::ConvertVornaNumber(pLine->GetBounsDecreasePer(), nDecimals) + "%");

  const ConstantUpgradeCost* pCosts =
      UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->UPGRADE_COST_TKEY());
  stConstantUpgradeCost row;
  // Looks up the row for the current level, meaning the price of leaving it: a line at level 3
  // reads the row for 3. The row's fields are used only when the lookup succeeds.
  if (pCosts && pCosts->GetUpgradeCost(pLine->LEVEL(), 0, row)) {
    SetText(self, kNextCostLabel, PopupNumber(RunCost(*pLine, *pTemplate, pStats, true)));
    SetText(self, kNextTimeLabel, VornaGlobal::ConvertVornaNumber(pLine->GetNextBounsDecreasePer(), nDecimals) + "%");
    SetIcon(self, kRequireIcon, row.REQUIRE_ITEM_ID);
    // One comparison sets both the colour of the price and the button; owning exactly the required
    // count is enough.
    const bool bAffordable = Owned(row.REQUIRE_ITEM_ID) >= row.REQUIRE_ITEM_COUNT;
    SetCost(self, kRequireLabel, row.REQUIRE_ITEM_COUNT, bAffordable);
    SetButton(self, kEnhanceButton, bAffordable);
  } else {
    // Reached when there is no row for this level, and also when the line has no cost table. The
    // price is cleared and the button disabled, so nothing from the previous level remains.
    SetText(self, kNextCostLabel, kMax);
    SetText(self, kNextTimeLabel, kMax);
    SetShown(self, kRequireIcon, false);
    SetText(self, kRequireLabel, "");
    SetButton(self, kEnhanceButton, false);
  }
}

void UI_Refinery_Enhance_Main::OnClickEnhance() {
  if (!refinery_screen::FindLine(m_strRefineryTKey) || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<UI_Refinery_Enhance_Main> hSelf(this);
  ClientNetworkManager::Instance()->SendRefineryEnhance(
      m_strRefineryTKey, [hSelf](ePacketMessageType, ePacketResult, const json::NodePtr&) {
        // The popup stays open after an answer, so the redraw shows the next level's price and the
        // player can enhance again.
        if (UI_Refinery_Enhance_Main* pSelf = hSelf.Get(); engine::IsAlive(pSelf)) pSelf->Refresh();
      });
}

void UI_Refinery_Enhance_Main::OnClickExit() { refinery_screen::Close(SelfObject()); }

// ---- UI_Refinery_ReceivedItem ----

void UI_Refinery_ReceivedItem::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Refined");
  AddChild(root, kRewardIcon)->AddComponent<ui::Image>();
  AddLabel(root, kRewardLabel, "");
  // The refund's title, icon and count share this parent, so a receipt without a refund hides them
  // together.
  engine::GameObject* pRestore = AddChild(root, kRestoreObject);
  AddLabel(*pRestore, "Label_Title", "Returned");
  AddChild(*pRestore, "Image_Restore")->AddComponent<ui::Image>();
  AddLabel(*pRestore, "Label_Restore", "");
  AddButton(root, kExitButton, "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Refinery_ReceivedItem>();
  Bind(root, kExitButton, pMain, &UI_Refinery_ReceivedItem::OnClickExit);
}

void UI_Refinery_ReceivedItem::SetData(json::NodePtr reward, json::NodePtr restore) {
  // A node that is not a JSON object is treated as absent, so the code below has only null to
  // check for.
  m_DicReward = reward && reward->IsObject() ? std::move(reward) : nullptr;
  m_DicRestore = restore && restore->IsObject() ? std::move(restore) : nullptr;
  engine::GameObject& self = *SelfObject();
  // A null result becomes an empty item key, which hides the icon, and a count of 0.
  const auto Show = [&self](const json::NodePtr& result, const char* szIcon, const char* szLabel) {
    SetIcon(self, szIcon, result ? VornaGlobal::GetString(result, "TEMPLATE") : std::string());
    SetText(self, szLabel, PopupNumber(result ? VornaGlobal::GetDouble(result, "COUNT") : 0));
  };
  Show(m_DicReward, kRewardIcon, kRewardLabel);
  // The product is drawn even when absent, but the refund part is hidden as a whole and then not
  // filled.
  SetShown(self, kRestoreObject, m_DicRestore != nullptr);
  if (m_DicRestore) Show(m_DicRestore, kRestoreIcon, kRestoreLabel);
}

void UI_Refinery_ReceivedItem::OnClickExit() { refinery_screen::Close(SelfObject()); }
