/*
 * Runs the popup that raises an owned weapon's level or super level. The main component holds the
 * weapon and the tab index. Its Refresh binds widgets, shows the tab's page, and then redraws the
 * cell, name and stat rows. The pages keep no weapon of their own: they read it through the main
 * component, price the next step and send the request. When the answer arrives, the page reapplies
 * the hero's equipment, refreshes the hosting screens and itself, and on success has the main
 * component redraw and play the effect. Pages get their parent in the main component's
 * _BindWidgets, so that must run before they can show a weapon.
 */
#include "screens/growth/UI_WeaponEnhance.h"

#include <string>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetText;

constexpr const char* kMaxText = "MAX";

std::string WeaponEnhanceCompact(double dCount) { return VornaGlobal::ConvertVornaNumber(dCount, 0); }

// One-based row name: 0 gives "Row_1". The template builder and BindRows both use it, so the names
// made and the names searched for stay the same.
std::string WeaponEnhanceRowName(int n) { return "Row_" + std::to_string(n + 1); }

}  // namespace

void RegisterWeaponEnhanceTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Equipment_Upgrade_Popup)),
                                          &UI_Equipment_WeaponEnhance_Main::BuildTemplate);
  // Registered under the name that the main component's _BindWidgets later loads from the UI
  // bundle; the two must agree or no effect is found.
  assets::AssetRegistry::RegisterTemplate(UI_Equipment_WeaponPopup::kEffectTemplate, [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
  });
}

// ---- UI_Equipment_WeaponEnhance_BasePage ----

engine::GameObject* UI_Equipment_WeaponEnhance_BasePage::BuildCommon(engine::GameObject& parent, const char* szName) {
  // Makes the parts both pages share. The child names are the ones the base _BindWidgets searches
  // for, and the caller adds its own stone labels, button and component afterwards.
  engine::GameObject* pPage = AddChild(parent, szName);
  pPage->AddComponent<ui::Image>();
  AddLabel(*pPage, kPrevLevelLabel, "");
  AddLabel(*pPage, "Label_Arrow", ">");
  AddLabel(*pPage, kNextLevelLabel, "");
  AddChild(*pPage, kRequireIcon)->AddComponent<ui::Image>();
  AddLabel(*pPage, kRequireCount, "");
  return pPage;
}

// Fills only the handles that are still empty, so it can run on every Refresh and leaves a handle
// that is already set alone. Both derived versions call it first and then bind their own widgets.
void UI_Equipment_WeaponEnhance_BasePage::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_PrevLevelLabel) m_PrevLevelLabel = ui::FindWidget<ui::Label>(self, kPrevLevelLabel);
  if (!m_NextLevelLabel) m_NextLevelLabel = ui::FindWidget<ui::Label>(self, kNextLevelLabel);
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kRequireIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kRequireCount);
}

// Asks the popup each time instead of keeping a pointer, so a page follows a change of weapon by
// itself. Null until the main component has set itself as parent, or while it has no weapon.
const ItemInstanceData* UI_Equipment_WeaponEnhance_BasePage::_Weapon() const {
  return m_ParentHandler ? m_ParentHandler->ITEM_INSTANCE_DATA() : nullptr;
}

// The state with nothing left to buy: the cost is hidden and the button locked. _ShowCost brings
// the icon and count back, but the button stays locked until the page's Refresh sets it again.
void UI_Equipment_WeaponEnhance_BasePage::_ShowMax(const std::string& strPrevLevel) {
  SetText(m_PrevLevelLabel, strPrevLevel);
  SetText(m_NextLevelLabel, kMaxText);
  if (ui::Image* pIcon = m_RequireItemIcon.Get()) pIcon->GetGameObject()->SetActive(false);
  if (ui::Label* pCount = m_RequireItemCountLabel.Get()) pCount->GetGameObject()->SetActive(false);
  if (ui::Button* pButton = m_ActionButton.Get()) pButton->SetInteractable(false);
}

// Leaves the action button alone, because bEnough covers only the cost shown here and a page may
// have a second one to check.
void UI_Equipment_WeaponEnhance_BasePage::_ShowCost(const std::string& strPrevLevel, const std::string& strNextLevel,
                                                    const std::string& strIconItem, double dCount, bool bEnough) {
  SetText(m_PrevLevelLabel, strPrevLevel);
  SetText(m_NextLevelLabel, strNextLevel);
  if (ui::Image* pIcon = m_RequireItemIcon.Get()) {
    // Needed because an earlier _ShowMax may have switched the object off.
    pIcon->GetGameObject()->SetActive(true);
    // An empty key, a missing manager or an unknown item all end in an empty icon name rather than
    // the previous item's icon.
    const BaseItemTemplate* pItem = ItemTemplateManager::HasInstance() && !strIconItem.empty()
                                        ? ItemTemplateManager::Instance()->GetItemTemplate(strIconItem)
                                        : nullptr;
    widget_util::SetIcon(pIcon, pItem ? pItem->ICON_NAME() : std::string());
  }
  if (ui::Label* pCount = m_RequireItemCountLabel.Get()) {
    pCount->GetGameObject()->SetActive(true);
    pCount->SetText(WeaponEnhanceCompact(dCount));
    // White when the player has enough, red when short.
    pCount->SetColor(bEnough ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
  }
}

// Brings everything that depends on the weapon up to date after a server answer. The order
// matters: the hero's equipment is applied first, so the screens refreshed after it draw the new
// stats, and this page comes last. Both click handlers call it before they look at the result, so
// it runs for failed answers too.
void UI_Equipment_WeaponEnhance_BasePage::_AfterAnswer(bool bSetBonus) {
  UI_Equipment_WeaponEnhance_Main* pOwner = m_ParentHandler;
  UI_Equipment_Page_Weapon* pPage = pOwner ? pOwner->PARENT_HANDLER() : nullptr;
  UI_Equipment_Main* pScreen = pPage ? pPage->PARENT_HANDLER() : nullptr;
  // The preset to apply comes from the screen, so without a screen the hero's stats are left as
  // they are.
  if (CharacterManager::HasInstance() && pPage && pScreen) {
    const eItemStorageType ePreset = pScreen->SELECT_STORAGE_TYPE();
    CharacterManager::Instance()->ApplyEquipItem(pPage->CHAR_INSTANCE_DATA(), ePreset);
    if (bSetBonus) CharacterManager::Instance()->ApplyEquipSetItem(ePreset);
  }
  if (pPage) {
    // pOwner needs no check here: pPage was reached through it, so a page implies an owner.
    pPage->RefreshGridItem(pOwner->ITEM_INSTANCE_DATA());
    if (pScreen) {
      pScreen->RefreshCharacterInfo();
      pScreen->RefreshDetailView();
    }
    UI_Equipment_WeaponPopup* pPopup = pPage->m_WeaponPopup.Get();
    // A weapon view that is hidden is skipped.
    if (pPopup && pPopup->GetGameObject()->ActiveInHierarchy()) pPopup->Refresh();
  }
  Refresh();
}

// ---- UI_Equipment_WeaponEnhance_EnhancePage ----

engine::GameObject* UI_Equipment_WeaponEnhance_EnhancePage::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = BuildCommon(parent, szName);
  AddLabel(*pPage, kEnhanceDarkStoneLabel, "0");
  AddLabel(*pPage, kDarkStoneLabel, "0");
  AddButton(*pPage, kLevelUpButton, "Label", "Reinforce", "STRING_BUTTON_REINFORCE");
  auto* pComponent = pPage->AddComponent<UI_Equipment_WeaponEnhance_EnhancePage>();
  template_build::BindButton(*pPage, kLevelUpButton, pComponent,
                             &UI_Equipment_WeaponEnhance_EnhancePage::OnClickLevelUp);
  return pPage;
}

void UI_Equipment_WeaponEnhance_EnhancePage::_BindWidgets() {
  UI_Equipment_WeaponEnhance_BasePage::_BindWidgets();
  engine::GameObject& self = *SelfObject();
  // The order is fixed: enhanced stones at 0, plain stones at 1, as Refresh indexes them. A label
  // that is not found still takes its entry as an empty handle, so the other keeps its index.
  if (m_arrMaterialCount.empty()) {
    m_arrMaterialCount.emplace_back(ui::FindWidget<ui::Label>(self, kEnhanceDarkStoneLabel));
    m_arrMaterialCount.emplace_back(ui::FindWidget<ui::Label>(self, kDarkStoneLabel));
  }
  if (!m_ActionButton) m_ActionButton = ui::FindWidget<ui::Button>(self, kLevelUpButton);
}

// Prices one more level. The normal cost row and plain dark stones apply until that row is maxed;
// from then on a super-upgraded weapon uses the super row and enhanced stones. If the normal row
// is maxed at 100, a level 100 weapon with super level 0 shows MAX, while one with super level 1
// shows 100 to 101 at the super row's price.
void UI_Equipment_WeaponEnhance_EnhancePage::Refresh() {
  _BindWidgets();
  const double dEnhancedStones = weapon_view::OwnedOfType(eItemType::ITEM_TYPE_ENHANCE_DARK_STONE);
  const double dStones = weapon_view::OwnedOfType(eItemType::ITEM_TYPE_DARK_STONE);
  SetText(m_arrMaterialCount[0], WeaponEnhanceCompact(dEnhancedStones));
  SetText(m_arrMaterialCount[1], WeaponEnhanceCompact(dStones));
  const ItemInstanceData* pItem = _Weapon();
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
  // The stone counts above are filled even without a weapon; the level, cost and button then keep
  // what they last showed.
  if (!pTemplate) return;
  const int32_t nLevel = pItem->ITEM_LEVEL();
  stUpgradeCost row = weapon_view::CostRow(pTemplate->UPGRADE_COST());
  double dStoneCount = dStones;
  bool bMax = row.IsMax(0, nLevel);
  // The row, the max test and the stone count must change together, or the price of one row would
  // be compared with the stones of the other.
  if (bMax && pItem->SUPER_LEVEL() >= 1) {
    row = weapon_view::CostRow(pTemplate->SUPER_UPGRADE_COST());
    bMax = row.IsMax(0, nLevel);
    dStoneCount = dEnhancedStones;
  }
  if (bMax) {
    _ShowMax(std::to_string(nLevel));
    return;
  }
  // A level has two costs, but only the second, the stones, is displayed. The button needs both:
  // with needs of 50 and 3, a player holding 40 of the first item and 3 stones sees a white count
  // and a locked button.
  const double dNeed1 = row.GetRequireCount(nLevel, 1);
  const double dNeed2 = row.GetRequireCount_2(nLevel, 1);
  const bool bStones = dStoneCount >= dNeed2;
  _ShowCost(std::to_string(nLevel), std::to_string(nLevel + 1), row.REQUIRE_ITEM_ID_2, dNeed2, bStones);
  if (ui::Button* pButton = m_ActionButton.Get()) {
    pButton->SetInteractable(bStones && weapon_view::Owned(row.REQUIRE_ITEM_ID) >= dNeed1);
  }
}

void UI_Equipment_WeaponEnhance_EnhancePage::OnClickLevelUp() {
  const ItemInstanceData* pItem = _Weapon();
  if (!pItem || !ClientNetworkManager::HasInstance()) return;
  // The answer may arrive after the popup is gone. The handle then gives null and the callback
  // stops, where a captured raw pointer would dangle.
  engine::Handle<UI_Equipment_WeaponEnhance_EnhancePage> hSelf(this);
  ClientNetworkManager::Instance()->SendWeaponLevelup(
      pItem, 1, [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        UI_Equipment_WeaponEnhance_EnhancePage* pSelf = hSelf.Get();
        if (!pSelf) return;
        // True because the new level can also move the set bonus. It comes before the result
        // check, so a failed answer still redraws the page from the item's data.
        pSelf->_AfterAnswer(true);
        UI_Equipment_WeaponEnhance_Main* pOwner = pSelf->PARENT_HANDLER();
        if (eResult != ePacketResult::SUCCESS || !pOwner) return;
        // _AfterAnswer redraws this page and the hosting screens, but not the popup's cell, name
        // and stat rows; this does.
        pOwner->Refresh();
        pOwner->RunEffect();
      });
}

// ---- UI_Equipment_WeaponEnhance_SuperPage ----

engine::GameObject* UI_Equipment_WeaponEnhance_SuperPage::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = BuildCommon(parent, szName);
  AddLabel(*pPage, kSuperStoneLabel, "0");
  AddButton(*pPage, kUpgradeButton, "Label", "Super upgrade");
  auto* pComponent = pPage->AddComponent<UI_Equipment_WeaponEnhance_SuperPage>();
  template_build::BindButton(*pPage, kUpgradeButton, pComponent,
                             &UI_Equipment_WeaponEnhance_SuperPage::OnClickSuperUpgrade);
  return pPage;
}

void UI_Equipment_WeaponEnhance_SuperPage::_BindWidgets() {
  UI_Equipment_WeaponEnhance_BasePage::_BindWidgets();
  engine::GameObject& self = *SelfObject();
  if (!m_MaterialCountLabel) m_MaterialCountLabel = ui::FindWidget<ui::Label>(self, kSuperStoneLabel);
  if (!m_ActionButton) m_ActionButton = ui::FindWidget<ui::Button>(self, kUpgradeButton);
}

// Prices the single super upgrade. The labels show level caps, not the weapon's level: with a
// normal cap of 100 and a super cap of 150 they read 100 to 150 before the upgrade, and 150 to MAX
// after it.
void UI_Equipment_WeaponEnhance_SuperPage::Refresh() {
  _BindWidgets();
  const double dSuperStones = weapon_view::OwnedOfType(eItemType::ITEM_TYPE_SUPER_STONE);
  SetText(m_MaterialCountLabel, WeaponEnhanceCompact(dSuperStones));
  const ItemInstanceData* pItem = _Weapon();
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
  if (!pTemplate) return;
  // The price depends on the weapon's rank alone, not on its level or its cost rows.
  const stSuperUpgradeData price = ItemTemplateManager::HasInstance()
                                       ? ItemTemplateManager::Instance()->GetSuperUpgrade(pTemplate->RANK())
                                       : stSuperUpgradeData{};
  const stUpgradeCost normalRow = weapon_view::CostRow(pTemplate->UPGRADE_COST());
  const stUpgradeCost superRow = weapon_view::CostRow(pTemplate->SUPER_UPGRADE_COST());
  // One super level is the limit here, so any weapon that has it shows as maxed.
  if (pItem->SUPER_LEVEL() >= 1) {
    _ShowMax(std::to_string(superRow.MAX));
    return;
  }
  const bool bEnough = dSuperStones >= price.UPGRADE_COUNT;
  _ShowCost(std::to_string(normalRow.MAX), std::to_string(superRow.MAX), price.UPGRADE_TKEY, price.UPGRADE_COUNT,
            bEnough);
  // Stones are the only cost on this page, so the same test sets both the count's colour and the
  // button.
  if (ui::Button* pButton = m_ActionButton.Get()) pButton->SetInteractable(bEnough);
}

void UI_Equipment_WeaponEnhance_SuperPage::OnClickSuperUpgrade() {
  const ItemInstanceData* pItem = _Weapon();
  if (!pItem || !ClientNetworkManager::HasInstance()) return;
  // A handle for the same reason as on the level page: the popup can close before the answer
  // comes.
  engine::Handle<UI_Equipment_WeaponEnhance_SuperPage> hSelf(this);
  ClientNetworkManager::Instance()->SendWeaponSuperUpgrade(
      pItem, [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        UI_Equipment_WeaponEnhance_SuperPage* pSelf = hSelf.Get();
        if (!pSelf) return;
        // A super level changes the weapon's own stats only; the set bonus follows levels.
        pSelf->_AfterAnswer(false);
        UI_Equipment_WeaponEnhance_Main* pOwner = pSelf->PARENT_HANDLER();
        if (eResult != ePacketResult::SUCCESS || !pOwner) return;
        pOwner->Refresh();
        pOwner->RunEffect();
      });
}

// ---- UI_Equipment_WeaponEnhance_Main ----

void UI_Equipment_WeaponEnhance_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Upgrade");
  AddButton(root, kExitButton, "Label", "X");
  AddChild(root, kCellPosition);
  AddLabel(root, kNameLabel, "");
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  AddButton(*pTabs, "Btn_Tab_0", "Label", "Level");
  AddButton(*pTabs, "Btn_Tab_1", "Label", "Super");
  engine::GameObject* pEquipStats = AddChild(root, kEquipStats);
  engine::GameObject* pHaveStats = AddChild(root, kHaveStats);
  // Both groups use the same row names; the group's name in the search path, such as the group
  // followed by "/Row_1", tells them apart.
  for (int n = 0; n < kStatRowCount; ++n) {
    UI_Stat_EventHandler::Build(*pEquipStats, WeaponEnhanceRowName(n).c_str());
    UI_Stat_EventHandler::Build(*pHaveStats, WeaponEnhanceRowName(n).c_str());
  }
  UI_Equipment_WeaponEnhance_EnhancePage::Build(root, kEnhancePage);
  UI_Equipment_WeaponEnhance_SuperPage::Build(root, kSuperPage);
  AddChild(root, kEffectPosition);
  root.AddComponent<UI_PopupStack_Request>();
  // Added after the children, which its _BindWidgets finds by name.
  auto* pMain = root.AddComponent<UI_Equipment_WeaponEnhance_Main>();
  template_build::BindButton(root, kExitButton, pMain, &UI_Equipment_WeaponEnhance_Main::OnClickExit);
  // Runs up to and including kSuperTab. Each action copies its own index and a handle, so a click
  // that outlives the popup does nothing; a tab button that is not found is skipped.
  for (int n = 0; n <= kSuperTab; ++n) {
    auto* pButton = ui::FindWidget<ui::Button>(root, std::string(kTabPrefix) + std::to_string(n));
    if (!pButton) continue;
    engine::Handle<UI_Equipment_WeaponEnhance_Main> hMain(pMain);
    pButton->OnClick().Add(engine::Action([hMain, n] {
      if (UI_Equipment_WeaponEnhance_Main* pSelf = hMain.Get()) pSelf->OnClickTab(n);
    }));
  }
}

void UI_Equipment_WeaponEnhance_Main::Awake() { _BindWidgets(); }

// Called from Awake and from every Refresh, and binds only what is still missing, so a Refresh
// that comes before Awake works as well.
void UI_Equipment_WeaponEnhance_Main::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_ItemNameLabel) m_ItemNameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_CellPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kCellPosition);
    m_CellPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  if (!m_EffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kEffectPosition);
    m_EffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  // A missing row is left out, so a list can be shorter than kStatRowCount.
  const auto BindRows = [&](std::vector<engine::Handle<UI_Stat_EventHandler>>& list, const char* szGroup) {
    if (!list.empty()) return;
    for (int n = 0; n < kStatRowCount; ++n) {
      engine::GameObject* pRow = ui::FindInChildren(self, std::string(szGroup) + "/" + WeaponEnhanceRowName(n));
      if (pRow) list.emplace_back(pRow->GetComponent<UI_Stat_EventHandler>());
    }
  };
  BindRows(m_arrEquipStat, kEquipStats);
  BindRows(m_arrHaveStat, kHaveStats);
  // The list is in tab order and indexed by m_nTabIndex. A missing page still takes an empty
  // entry, so the super page stays at index 1. Setting the parent here is what lets the pages
  // reach the weapon and the hosting screen.
  if (m_arrPage.empty()) {
    for (const char* szPage : {kEnhancePage, kSuperPage}) {
      engine::GameObject* pPage = ui::FindInChildren(self, szPage);
      auto* pComponent = pPage ? pPage->GetComponent<UI_Equipment_WeaponEnhance_BasePage>() : nullptr;
      if (pComponent) pComponent->PARENT_HANDLER(this);
      m_arrPage.emplace_back(pComponent);
    }
  }
  if (!m_EffectTemplate) {
    // While the UI bundle is not loaded the handle stays empty, and the next call tries again.
    assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
    m_EffectTemplate = pBundle ? pBundle->LoadTemplate(UI_Equipment_WeaponPopup::kEffectTemplate) : nullptr;
  }
}

void UI_Equipment_WeaponEnhance_Main::Refresh() {
  _BindWidgets();
  // Each tab shows its own page; a layout without a page for the tab keeps the page it had.
  const auto nTab = static_cast<size_t>(m_nTabIndex);
  if (nTab < m_arrPage.size() && m_arrPage[nTab]) m_BasePage = m_arrPage[nTab];
  // Switches off every page but the chosen one, so only one set of costs and one action button
  // shows.
  for (const auto& hPage : m_arrPage) {
    if (hPage) hPage->GetGameObject()->SetActive(hPage == m_BasePage);
  }
  if (UI_Equipment_WeaponEnhance_BasePage* pPage = m_BasePage.Get()) pPage->Refresh();
  _RefreshCell();
  const BaseItemTemplate* pTemplate = m_ItemInstanceData ? m_ItemInstanceData->ITEM_TEMPLATE() : nullptr;
  SetText(m_ItemNameLabel, pTemplate ? growth_screen::Text(pTemplate->ITEM_NAME()) : std::string());
  _RefreshStat();
}

void UI_Equipment_WeaponEnhance_Main::_RefreshCell() {
  UI_Equipment_Page_Weapon* pPage = m_ParentHandler.Get();
  const UI_Equipment_Main* pScreen = pPage ? pPage->PARENT_HANDLER() : nullptr;
  bool bEquipped = false;
  if (m_ItemInstanceData && pScreen) {
    const eItemStorageType ePreset = pScreen->SELECT_STORAGE_TYPE();
    // The storage type is a set of bits, since one weapon can be in several presets. With a stored
    // 6 and a preset of 2, 6 & 2 is 2 and the weapon counts as equipped; with a stored 4 the
    // result is 0 and it does not.
    bEquipped = (m_ItemInstanceData->STORAGE_TYPE() & ePreset) == ePreset;
  }
  weapon_view::ShowCell(m_Cell, m_CellTemplate, m_CellPosition.Get(), pPage ? pPage->CHAR_INSTANCE_DATA() : nullptr,
                        m_ItemInstanceData ? m_ItemInstanceData->ITEM_TEMPLATE() : nullptr, bEquipped);
}

// Fills the rows with the current stats beside the previewed ones. At level 30 and super level 0,
// the level tab compares (30, 0) with (31, 0) and the super tab (30, 0) with (30, 1).
void UI_Equipment_WeaponEnhance_Main::_RefreshStat() {
  const ItemInstanceData* pItem = m_ItemInstanceData;
  const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
  const int32_t nLevel = pItem ? pItem->ITEM_LEVEL() : 0;
  const int32_t nSuper = pItem ? pItem->SUPER_LEVEL() : 0;
  // The super tab previews one more super level at the level, the other one more level.
  const bool bSuperMode = m_nTabIndex != 0;
  // The super tab has a next step only from super level 0; the level tab asks the cost rows, and
  // has none without a template.
  const bool bValid = bSuperMode ? nSuper == 0 : pTemplate && weapon_view::NextLevelValid(*pTemplate, nLevel, nSuper);
  weapon_view::ShowStatRows(m_arrEquipStat, m_arrHaveStat, pTemplate, nLevel, nSuper, bSuperMode ? nLevel : nLevel + 1,
                            bSuperMode ? nSuper + 1 : nSuper, bValid);
}

// Only stores the index; Refresh does the page switch and redraws the stat rows, whose preview
// depends on the tab.
void UI_Equipment_WeaponEnhance_Main::OnClickTab(int nIndex) {
  m_nTabIndex = nIndex;
  Refresh();
}

void UI_Equipment_WeaponEnhance_Main::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }

// Both pages call this after a successful answer only. The effect and its 2 seconds are shared
// with the weapon view, so changing either constant changes both places.
void UI_Equipment_WeaponEnhance_Main::RunEffect() {
  weapon_view::PlayEffect(m_EffectTemplate.Get(), m_EffectPosition.Get(), UI_Equipment_WeaponPopup::kEffectSeconds);
}
