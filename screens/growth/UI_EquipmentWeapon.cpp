/*
 * Builds the weapon tab of the hero growth screen and keeps its cells in step with the player's
 * items. The page instantiates one prefab cell per usable entry of the hero's weapon table, picks
 * the prefab by weapon rank, and gives each cell the hero record, itself as parent and a shared
 * toggle group. Switching a cell on leads back through the page to the popup, which receives the
 * hero, the owned item and a cell prefab. Widgets are bound lazily, because a refresh may arrive
 * before Awake; each binding pass fills only the handles that are still empty.
 */
#include "screens/growth/UI_EquipmentWeapon.h"

#include <algorithm>
#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/SetItemInfo.h"
#include "data/StatType.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "data/WeaponTableData.h"
#include "growth/SetItemTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/growth/UI_WeaponEnhance.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

// Changes the alpha alone, so the label keeps its other colour channels; an empty handle is
// skipped.
void SetLabelAlpha(const engine::Handle<ui::Label>& hLabel, float fAlpha) {
  ui::Label* pLabel = hLabel.Get();
  if (!pLabel) return;
  engine::Color color = pLabel->GetColor();
  color.a = fAlpha;
  pLabel->SetColor(color);
}

// Without an item manager the stock reads as 0, so the labels still get a number.
double WeaponItemCount(eItemType eType) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(eType) : 0;
}

// Hands back a default-built row when there is no cost manager; callers use the row without
// checking whether a lookup took place.
stUpgradeCost CostRow(const std::string& strKey) {
  stUpgradeCost row;
  if (UpgradeCostManager::HasInstance()) UpgradeCostManager::Instance()->GetUpgradeCost(strKey, row);
  return row;
}

}  // namespace

void RegisterEquipmentWeaponTemplates() {
  for (int nRank = 1; nRank <= UI_Equipment_WeaponGridItem::kRankCount; ++nRank) {
    // All ranks share one builder and differ only in the registered name, which ends in the rank,
    // as in "Pf_Ui_Equipment_WeaponGridItem_3". The page loads them by the same names.
    assets::AssetRegistry::RegisterTemplate(UI_Equipment_WeaponGridItem::TemplateName(nRank),
                                            &UI_Equipment_WeaponGridItem::BuildTemplate);
  }
  RegisterWeaponEnhanceTemplates();
}

// ---- UI_Equipment_SetStat ----

engine::GameObject* UI_Equipment_SetStat::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRow = AddChild(parent, szName);
  AddLabel(*pRow, kNameLabel, "");
  AddLabel(*pRow, kValueLabel, "");
  // The component goes on last, so both labels already exist whenever it looks for them.
  pRow->AddComponent<UI_Equipment_SetStat>();
  return pRow;
}

void UI_Equipment_SetStat::Awake() { _BindWidgets(); }

// Safe to repeat: a handle that is already set is kept, so Refresh can call this every time at
// little cost.
void UI_Equipment_SetStat::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_ValueLabel) m_ValueLabel = ui::FindWidget<ui::Label>(self, kValueLabel);
}

// Shows one bonus row for the weapons owned so far. The info parameter is taken by value, so Sort
// works on this function's own copy.
void UI_Equipment_SetStat::Refresh(const stSetItemStat& stat, stSetItemInfo info) {
  _BindWidgets();
  info.Sort();
  // The average covers at most as many weapons as the row asks for: with 5 owned, a row for 3
  // averages 3; with 2 owned, the same row passes 2.
  const int32_t nAverage = info.GetAvgLevel(std::min(info.SET_ITEM_COUNT, stat.SET_INDEX));
  const std::string strStat(GetStatTypeName(stat.STAT_TYPE));
  SetText(m_NameLabel,
          growth_screen::FormatText(growth_screen::Text(std::string(ToString(eVornaString::STRING_SET_ITEM_STAT_NAME))),
                                    {std::to_string(stat.SET_INDEX), growth_screen::Text(strStat)}));
  const bool bReached = info.SET_ITEM_COUNT >= stat.SET_INDEX;
  std::string strValue = "???";
  if (bReached) {
    strValue = VornaGlobal::ConvertVornaNumber(stat.GetCalcStat(nAverage), 0);
    // The unit is decided by the stat's name: "PER" anywhere in it adds the percent sign, so
    // naming a new stat also affects how its value is shown.
    if (strStat.find("PER") != std::string::npos) strValue += "%";
  }
  SetText(m_ValueLabel, strValue);
  const float fAlpha = bReached ? 1.0f : 0.5f;
  SetLabelAlpha(m_NameLabel, fAlpha);
  SetLabelAlpha(m_ValueLabel, fAlpha);
}

// ---- UI_Equipment_WeaponGridItem ----

void UI_Equipment_WeaponGridItem::BuildTemplate(engine::GameObject& root) {
  // A component is added only if the root does not have one yet.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  root.AddComponent<ui::Toggle>();
  AddChild(root, kIcon)->AddComponent<ui::Image>();
  // "Bar" and its child "Fill" are found later through the path in kCountBar, so these names and
  // that constant must change together.
  engine::GameObject* pBar = AddChild(root, "Bar");
  pBar->AddComponent<ui::Image>();
  AddChild(*pBar, "Fill")->AddComponent<ui::Image>();
  AddChild(root, kReadyMark)->AddComponent<ui::Image>();
  AddChild(root, kEquipMark)->AddComponent<ui::Image>();
  AddChild(root, kSuperMark)->AddComponent<ui::Image>();
  AddLabel(root, kCountLabel, "");
  engine::GameObject* pOwned = AddChild(root, kOwnedOnly);
  // The level label sits below the owned-only object, so hiding that object for a weapon the
  // player lacks hides the level too. The lookup path in _BindWidgets includes this parent.
  AddLabel(*pOwned, kLevelLabel, "");
  engine::GameObject* pNotOwned = AddChild(root, kNotOwnedOnly);
  pNotOwned->AddComponent<ui::Image>();
  AddLabel(root, kAddCountLabel, "");
  AddButton(root, kDetailButton, "Label", "i");
  // Added after the children, and before BindButton, which needs the component as the target of
  // the click.
  auto* pCell = root.AddComponent<UI_Equipment_WeaponGridItem>();
  template_build::BindButton(root, kDetailButton, pCell, &UI_Equipment_WeaponGridItem::OnClickDetailView);
}

void UI_Equipment_WeaponGridItem::Awake() { _BindWidgets(); }

void UI_Equipment_WeaponGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_CountBar) m_CountBar = ui::FindWidget<ui::Image>(self, kCountBar);
  if (!m_ReadyMark) m_ReadyMark = ui::FindInChildren(self, kReadyMark);
  if (!m_Icon) m_Icon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_EquipMark) m_EquipMark = ui::FindInChildren(self, kEquipMark);
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, std::string(kOwnedOnly) + "/" + kLevelLabel);
  // Both lists are filled in the first pass whether or not the object is found; after that they
  // are no longer empty and are not searched again.
  if (m_arrNotHaveDisable.empty()) m_arrNotHaveDisable.emplace_back(ui::FindInChildren(self, kOwnedOnly));
  if (m_arrNotHaveEnable.empty()) m_arrNotHaveEnable.emplace_back(ui::FindInChildren(self, kNotOwnedOnly));
  if (!m_AddCountLabel) m_AddCountLabel = ui::FindWidget<ui::Label>(self, kAddCountLabel);
  if (!m_SuperMark) m_SuperMark = ui::FindInChildren(self, kSuperMark);
  if (!m_DetailButton) m_DetailButton = ui::FindInChildren(self, kDetailButton);
  // The listener is added only in the pass that first finds the toggle. Adding it outside this
  // branch would stack up another listener with every Refresh, and one click would open the popup
  // several times.
  if (!m_Toggle) {
    m_Toggle = self.GetComponent<ui::Toggle>();
    if (ui::Toggle* pToggle = m_Toggle.Get()) {
      pToggle->OnValueChanged().Add(
          engine::Delegate<void(bool)>::Bind(this, &UI_Equipment_WeaponGridItem::OnValueChange));
    }
  }
}

// Caches a hit but not a miss: while the weapon is not owned, each call searches again, so a
// weapon gained after the cell was made turns up at the next Refresh without rebuilding the cell.
const ItemInstanceData* UI_Equipment_WeaponGridItem::ITEM_INSTANCE_DATA() {
  if (!m_ItemInstanceData && m_EquipItemTemplate) {
    const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
    m_ItemInstanceData = pItems ? pItems->GetItem(m_EquipItemTemplate) : nullptr;
  }
  return m_ItemInstanceData;
}

void UI_Equipment_WeaponGridItem::Set(const BaseItemTemplate* pTemplate, bool bEquip, ui::ToggleGroup* pGroup,
                                      bool bToggleOff, bool bDetailViewButton) {
  _BindWidgets();
  m_EquipItemTemplate = pTemplate;
  if (ui::Toggle* pToggle = m_Toggle.Get()) {
    // The group has to be set before Refresh, which reads it back to decide whether the cell can
    // be selected.
    pToggle->SetGroup(pGroup);
    pToggle->SetInteractable(!bToggleOff);
  }
  m_bDetailView = bDetailViewButton;
  Refresh(bEquip);
}

// Redraws the whole cell from the stored template and the owned record, and leaves it as it is
// when no template has been set. An unowned weapon counts as level 0 with 0 copies.
void UI_Equipment_WeaponGridItem::Refresh(bool bEquip) {
  _BindWidgets();
  const BaseItemTemplate* pTemplate = m_EquipItemTemplate;
  if (!pTemplate) return;
  const stUpgradeCost normalRow = CostRow(pTemplate->UPGRADE_COST());
  const stUpgradeCost superRow = CostRow(pTemplate->SUPER_UPGRADE_COST());
  const ItemInstanceData* pItem = ITEM_INSTANCE_DATA();
  const bool bOwned = pItem != nullptr;
  const double dCount = bOwned ? pItem->COUNT() : 0;
  const int32_t nLevel = bOwned ? pItem->ITEM_LEVEL() : 0;
  const bool bSuper = bOwned && pItem->SUPER_LEVEL() > 0;
  // Only an owned weapon in a toggle group can be selected, so a cell set up with a null group is
  // for display only.
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->SetInteractable(bOwned && pToggle->Group() != nullptr);
  SetActive(m_SuperMark, bSuper);
  if (ui::Image* pIcon = m_Icon.Get()) {
    widget_util::SetIcon(pIcon, pTemplate->ICON_NAME());
    // White leaves the icon's own colours; black turns a weapon the player lacks into a
    // silhouette.
    pIcon->SetColor(bOwned ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
  }
  // The super cost applies only once the weapon has a super level and its normal track is at the
  // maximum. With a super level but normal levels left, the normal row is still used.
  const stUpgradeCost& row = bSuper && normalRow.IsMax(0, nLevel) ? superRow : normalRow;
  // Full is the default, and it stays for a maxed weapon and for one with enough copies; only a
  // shortfall lowers it.
  float fFill = 1;
  if (row.IsMax(0, nLevel)) {
    SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(dCount, 0) + " / MAX");
    SetActive(m_ReadyMark, false);
  } else {
    const double dNeed = row.GetRequireCount(nLevel, 1);
    SetText(m_CountLabel,
            VornaGlobal::ConvertVornaNumber(dCount, 0) + " / " + VornaGlobal::ConvertVornaNumber(dNeed, 0));
    const bool bReady = dCount >= dNeed;
    SetActive(m_ReadyMark, bReady);
    // With 3 copies of 5 needed the bar fills to 0.6. The division is reached only when the count
    // is below the need, so for a count of zero or more the need is above zero.
    if (!bReady) fFill = static_cast<float>(dCount / dNeed);
  }
  if (ui::Image* pBar = m_CountBar.Get()) pBar->SetFillAmount(fFill);
  SetActive(m_EquipMark, bEquip);
  SetText(m_LevelLabel, "Lv. " + std::to_string(nLevel));
  for (const auto& hObject : m_arrNotHaveDisable) SetActive(hObject, bOwned);
  for (const auto& hObject : m_arrNotHaveEnable) SetActive(hObject, !bOwned);
  if (ui::Label* pLabel = m_AddCountLabel.Get()) {
    // The label's object is switched off at zero. ADD_COUNT only stores its value, so it must be
    // followed by a Refresh to show.
    pLabel->GetGameObject()->SetActive(m_dAddCount > 0);
    if (m_dAddCount > 0) pLabel->SetText("X" + VornaGlobal::ConvertVornaNumber(m_dAddCount, 0));
  }
  SetActive(m_DetailButton, m_bDetailView);
}

void UI_Equipment_WeaponGridItem::OnValueChange(bool bOn) {
  // Switching off is ignored. In a toggle group, choosing another cell also switches the old one
  // off, and that event must not open the popup.
  if (bOn && m_ParentHandler) m_ParentHandler->OpenWeaponPopup(m_CharInstanceData, ITEM_INSTANCE_DATA());
}

void UI_Equipment_WeaponGridItem::OnClickDetailView() {
  if (!UIManager::HasInstance()) return;
  const BaseItemTemplate* pTemplate = m_EquipItemTemplate;
  // The callback captures the template pointer and not the cell, so it does not depend on the cell
  // still existing when the popup has been made.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Weapon_Detail_Popup,
      [pTemplate](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Weapon_Detail_Main* pMain = pMade ? pMade->GetComponent<UI_Weapon_Detail_Main>() : nullptr;
        if (pMain) pMain->ITEM_TEMPLATE(pTemplate);
      },
      false);
}

// ---- UI_Equipment_Page_Weapon ----

engine::GameObject* UI_Equipment_Page_Weapon::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = AddChild(parent, szName);
  engine::GameObject* pGrid = AddChild(*pPage, kGrid);
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({180, 230});
  pLayout->SetSpacing(10);
  // Placed on the grid object itself, because _BindWidgets takes the grid and its toggle group
  // from the same object.
  pGrid->AddComponent<ui::ToggleGroup>();
  AddLabel(*pPage, kEnhanceDarkStoneLabel, "0");
  AddLabel(*pPage, kDarkStoneLabel, "0");
  // The popup starts hidden and is shown by OpenWeaponPopup.
  UI_Equipment_WeaponPopup::Build(*pPage, kPopup)->SetActive(false);
  pPage->AddComponent<UI_Equipment_Page_Weapon>();
  return pPage;
}

void UI_Equipment_Page_Weapon::Awake() {
  _BindWidgets();
  if (UI_Equipment_WeaponPopup* pPopup = m_WeaponPopup.Get()) {
    pPopup->PARENT_HANDLER(this);
    pPopup->GetGameObject()->SetActive(false);
  }
}

void UI_Equipment_Page_Weapon::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  // Grid and toggle group are resolved together, and only while the grid is missing; the group is
  // not searched for on its own.
  if (!m_Grid) {
    engine::GameObject* pGrid = ui::FindInChildren(self, kGrid);
    m_Grid = pGrid ? pGrid->GetTransform() : nullptr;
    m_ToggleGroup = pGrid ? pGrid->GetComponent<ui::ToggleGroup>() : nullptr;
  }
  if (!m_EnhanceDarkStoneLabel) m_EnhanceDarkStoneLabel = ui::FindWidget<ui::Label>(self, kEnhanceDarkStoneLabel);
  if (!m_DarkStoneLabel) m_DarkStoneLabel = ui::FindWidget<ui::Label>(self, kDarkStoneLabel);
  if (!m_WeaponPopup) {
    engine::GameObject* pPopup = ui::FindInChildren(self, kPopup);
    m_WeaponPopup = pPopup ? pPopup->GetComponent<UI_Equipment_WeaponPopup>() : nullptr;
  }
  // If the UI bundle is not loaded yet the list stays empty, and the next call tries again. Slots
  // follow rank order, rank 1 in slot 0, which _CellTemplateOf relies on.
  if (m_arrWeaponGridItem.empty()) {
    assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
    for (int nRank = 1; pBundle && nRank <= UI_Equipment_WeaponGridItem::kRankCount; ++nRank) {
      m_arrWeaponGridItem.emplace_back(pBundle->LoadTemplate(UI_Equipment_WeaponGridItem::TemplateName(nRank)));
    }
  }
}

// Looks up what this hero wears in the storage type currently chosen on the parent screen. A null
// result means that no cell gets the equip mark.
const BaseItemTemplate* UI_Equipment_Page_Weapon::_EquippedTemplate() const {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  if (!pItems || !m_CharInstanceData || !m_ParentHandler) return nullptr;
  const ItemInstanceData* pEquip =
      pItems->GetEquipWeapon(m_CharInstanceData->UNIQUE_ID(), m_ParentHandler->SELECT_STORAGE_TYPE());
  return pEquip ? pEquip->ITEM_TEMPLATE() : nullptr;
}

const engine::Prefab* UI_Equipment_Page_Weapon::_CellTemplateOf(const BaseItemTemplate* pTemplate) const {
  // Rank 1 maps to slot 0 and rank 8 to slot 7. A null template or a rank below 1 falls back to
  // slot 0, while rank 9 lies past the end and gives null.
  const auto nIndex = static_cast<size_t>(std::max(pTemplate ? pTemplate->RANK() - 1 : 0, 0));
  return nIndex < m_arrWeaponGridItem.size() ? m_arrWeaponGridItem[nIndex].Get() : nullptr;
}

// Destroys the cells through their handles, so a cell that has already gone is skipped, and hides
// the popup so that it does not stay up over an emptied grid.
void UI_Equipment_Page_Weapon::ClearPage() {
  _BindWidgets();
  if (!m_Grid) return;
  for (const auto& hCell : m_listCell) {
    if (UI_Equipment_WeaponGridItem* pCell = hCell.Get()) engine::Destroy(pCell->GetGameObject());
  }
  m_listCell.clear();
  if (UI_Equipment_WeaponPopup* pPopup = m_WeaponPopup.Get()) pPopup->GetGameObject()->SetActive(false);
}

// Rebuilds the grid from nothing. The old cells go before the table lookup, so a hero without a
// weapon table ends up with an empty grid; without a hero the method returns earlier and leaves
// the cells alone.
void UI_Equipment_Page_Weapon::RefreshPage() {
  _BindWidgets();
  if (!m_CharInstanceData || !m_Grid) return;
  ClearPage();
  RefreshDarkStoneCount();
  const CharacterTemplateData* pHero = m_CharInstanceData->TEMPLATE_DATA();
  const WeaponTableData* pTable = pHero && ItemTemplateManager::HasInstance()
                                      ? ItemTemplateManager::Instance()->GetWeaponTableData(pHero->KEY())
                                      : nullptr;
  if (!pTable) return;
  const BaseItemTemplate* pEquipped = _EquippedTemplate();
  for (const auto& [strKey, weapon] : pTable->DIC_WEAPON_DATA()) {
    (void)strKey;
    const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(weapon.ITEM_TID);
    if (!pTemplate) continue;
    const engine::Prefab* pPrefab = _CellTemplateOf(pTemplate);
    if (!pPrefab) continue;
    engine::GameObject* pObject = engine::Instantiate(*pPrefab, m_Grid.Get());
    auto* pCell = pObject ? pObject->GetComponent<UI_Equipment_WeaponGridItem>() : nullptr;
    if (!pCell) {
      // An instance without the cell component would stay in the grid as an object that ClearPage
      // does not know, so it is removed at once.
      if (pObject) engine::Destroy(pObject);
      continue;
    }
    // The parent and hero come before Set because a toggle event passes both on to the popup.
    pCell->PARENT_HANDLER(this);
    pCell->CHAR_INSTANCE_DATA(m_CharInstanceData);
    // The equip mark rests on pointer identity, so both sides have to be the same template object
    // and not merely equal ones.
    pCell->Set(pTemplate, pTemplate == pEquipped, m_ToggleGroup.Get(), false, false);
    m_listCell.emplace_back(pCell);
  }
}

void UI_Equipment_Page_Weapon::RefreshDarkStoneCount() {
  _BindWidgets();
  SetText(m_EnhanceDarkStoneLabel,
          VornaGlobal::ConvertVornaNumber(WeaponItemCount(eItemType::ITEM_TYPE_ENHANCE_DARK_STONE), 0));
  SetText(m_DarkStoneLabel, VornaGlobal::ConvertVornaNumber(WeaponItemCount(eItemType::ITEM_TYPE_DARK_STONE), 0));
}

// Redraws the existing cells without rebuilding them, which leaves the popup open, then lets the
// parent screen update the hero's details. The dark-stone labels are not touched here.
void UI_Equipment_Page_Weapon::RefreshGridItem() {
  const BaseItemTemplate* pEquipped = _EquippedTemplate();
  for (const auto& hCell : m_listCell) {
    if (UI_Equipment_WeaponGridItem* pCell = hCell.Get()) pCell->Refresh(pCell->EQUIP_ITEM_TEMPLATE() == pEquipped);
  }
  if (m_ParentHandler) m_ParentHandler->RefreshCharacterInfo();
}

// Redraws only the cells showing this record. The equip mark of other cells stays as it was, so a
// change of equipped weapon needs the overload without an argument. A null record matches every
// cell whose weapon is not owned.
void UI_Equipment_Page_Weapon::RefreshGridItem(const ItemInstanceData* pItem) {
  const BaseItemTemplate* pEquipped = _EquippedTemplate();
  for (const auto& hCell : m_listCell) {
    UI_Equipment_WeaponGridItem* pCell = hCell.Get();
    if (pCell && pCell->ITEM_INSTANCE_DATA() == pItem) pCell->Refresh(pCell->EQUIP_ITEM_TEMPLATE() == pEquipped);
  }
  if (m_ParentHandler) m_ParentHandler->RefreshCharacterInfo();
  RefreshDarkStoneCount();
}

void UI_Equipment_Page_Weapon::OpenWeaponPopup(CharacterInstanceData* pRecord, const ItemInstanceData* pItem) {
  _BindWidgets();
  UI_Equipment_WeaponPopup* pPopup = m_WeaponPopup.Get();
  if (!pPopup) return;
  // A null item leads to slot 0, so the popup is then given the rank 1 cell.
  const engine::Prefab* pCellTemplate = _CellTemplateOf(pItem ? pItem->ITEM_TEMPLATE() : nullptr);
  pPopup->PARENT_HANDLER(this);
  pPopup->GetGameObject()->SetActive(true);
  pPopup->Set(pRecord, pItem, pCellTemplate);
}
