/*
 * Turns a JSON array of reward results into cells that appear one by one in a popup. SortResults
 * splits the array by panel, then a routine per list instantiates the cells under a layout and
 * clears its running flag, on which the popup's main routine waits. Paged cells are kept in a map
 * from page number to handles, and turning a page moves cells between the layout and the popup's
 * own transform. Until _EndReveal sets m_bComplete, the arrows and the exit button have no effect.
 * Both popups share the paging, though their cell handles differ in type.
 */
#include "screens/UI_Chest_ResultPopup.h"

#include <algorithm>
#include <cstdint>

#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "tombs/TombTemplateManager.h"

namespace {

using Parts = stRewardPopupParts;
using template_build::AddChild;
using template_build::BindButton;
constexpr float kCellWait = 0.1f;
constexpr float kSkippedCellWait = 0.0001f;
constexpr double kChestWealthWait = 0.2;

// ---- Sorting ----

enum class ePanel { Weapon, Wealth, Hidden };

// Both ends count: 2200 and 2220 are weapons, 2221 is not.
bool IsWeapon(eItemType itemType) {
  const auto nType = static_cast<int32_t>(itemType);
  return nType >= 2200 && nType <= 2220;
}

// Chooses by package type first; only the remaining kinds are decided by their item template. A
// character, or an item without a template, gets no cell at all.
ePanel PanelOf(const stItemPackageInstance& result) {
  switch (result.ITEM_PACKAGE_TYPE) {
    case eItemPackageType::E_ITEM_PACKAGE_TOMB:
    case eItemPackageType::E_ITEM_PACKAGE_GOLD:
    case eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS:
      return ePanel::Wealth;
    case eItemPackageType::E_ITEM_PACKAGE_CHARACTER:
      return ePanel::Hidden;
    default:
      break;
  }
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(result.DATA_KEY());
  if (!pTemplate) return ePanel::Hidden;
  return IsWeapon(pTemplate->ITEM_TYPE()) ? ePanel::Weapon : ePanel::Wealth;
}

// Entries that are not objects are skipped; without a weapon list weapons are left out.
void SortResults(const json::NodePtr& arrRewardItem, std::vector<stItemPackageInstance>* pListWeapon,
                 std::vector<stItemPackageInstance>& listWealth) {
  // Results are appended, so callers clear the lists first. A null node or one that is no array
  // adds nothing.
  if (!arrRewardItem || !arrRewardItem->IsArray()) return;
  for (const json::NodePtr& pEntry : arrRewardItem->Elements()) {
    if (!pEntry || !pEntry->IsObject()) continue;
    stItemPackageInstance result = stItemPackageInstance::Parse(pEntry);
    switch (PanelOf(result)) {
      case ePanel::Weapon:
        if (pListWeapon) pListWeapon->push_back(std::move(result));
        break;
      case ePanel::Wealth:
        listWealth.push_back(std::move(result));
        break;
      case ePanel::Hidden:
        break;
    }
  }
}

// The icons one result shows; empty when its template is missing or its kind shows none.
std::vector<std::string> CollectIcons(const stItemPackageInstance& result, bool bLogMissingItem) {
  std::vector<std::string> listIcon;
  const ItemTemplateManager* pItems = ItemTemplateManager::Instance();
  switch (result.ITEM_PACKAGE_TYPE) {
    case eItemPackageType::E_ITEM_PACKAGE_ITEM:
      if (const BaseItemTemplate* pTemplate = pItems->GetItemTemplate(result.DATA_KEY())) {
        listIcon.push_back(pTemplate->ICON_NAME());
      } else if (bLogMissingItem) {
        engine::Log("ITEM NOT FOUND: " + result.DATA_KEY());
      }
      break;
    case eItemPackageType::E_ITEM_PACKAGE_TOMB: {
      if (const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(result.DATA_KEY())) {
        listIcon.push_back(pTomb->ICON());
      }
      break;
    }
    case eItemPackageType::E_ITEM_PACKAGE_GOLD:
      if (const BaseItemTemplate* pGold = pItems->GetItemTemplate(eItemType::ITEM_TYPE_GOLD)) {
        listIcon.push_back(pGold->ICON_NAME());
      }
      break;
    case eItemPackageType::E_ITEM_PACKAGE_DAILY_PASS: {
      const DailyPassTemplateData* pPass = DailyPassTemplateManager::Instance()->GetTemplateData(result.DATA_KEY());
      if (pPass) listIcon = pPass->LIST_ICON();
      break;
    }
    default:
      // PanelOf may have sorted another package type into wealth by its item template; it ends
      // here without an icon and so without a cell.
      break;
  }
  return listIcon;
}

// ---- Cells and pages ----

engine::GameObject* ObjectOf(const engine::Handle<engine::GameObject>& hCell) { return hCell.Get(); }
// The two overloads let the page templates work on weapon cells, held as plain objects, and on
// wealth cells, held by their component. A handle with nothing behind it gives null either way.
engine::GameObject* ObjectOf(const engine::Handle<UI_Reward_Wealth_GridItem>& hCell) {
  UI_Reward_Wealth_GridItem* pCell = hCell.Get();
  return pCell ? pCell->GetGameObject() : nullptr;
}

// A wealth cell under the layout showing the icon and count; null without a template or a layout.
UI_Reward_Wealth_GridItem* MakeWealthCell(const engine::Handle<engine::Prefab>& hPrefab,
                                          const engine::Handle<ui::LayoutGroup>& hLayout, const std::string& strIcon,
                                          double dCount) {
  engine::Prefab* pPrefab = hPrefab.Get();
  ui::LayoutGroup* pLayout = hLayout.Get();
  if (!pPrefab || !pLayout) return nullptr;
  engine::GameObject* pObject = engine::Instantiate(*pPrefab, pLayout->GetTransform());
  UI_Reward_Wealth_GridItem* pCell = pObject ? pObject->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
  if (pCell) pCell->Refresh(strIcon, dCount);
  return pCell;
}

// Moves the view from the current page to its neighbour nStep away when that page exists: the
// current cells leave the layout for the holder and hide, the neighbour's join it in their order.
template <class THandle>
bool MovePage(std::map<int, std::vector<THandle>>& dicPage, int& nCurrentPage, int nStep,
              const engine::Handle<ui::LayoutGroup>& hLayout, engine::Transform* pHolder) {
  // Looked up before anything moves: without the target page the view stays as it is. The paged
  // reveals rely on this by calling NextPage after each cell. With page 1 in view, its cells find
  // no page 2 and change nothing; the first cell of page 2 creates that key, so page 1 moves away
  // and later cells join page 2.
  auto itTarget = dicPage.find(nCurrentPage + nStep);
  if (itTarget == dicPage.end()) return false;
  ui::LayoutGroup* pLayout = hLayout.Get();
  if (auto itCurrent = dicPage.find(nCurrentPage); itCurrent != dicPage.end()) {
    for (const THandle& hCell : itCurrent->second) {
      if (engine::GameObject* pCell = ObjectOf(hCell)) {
        // A hidden cell also leaves the layout, so that the layout holds just the cells of the
        // page in view.
        pCell->GetTransform()->SetParent(pHolder, false);
        pCell->SetActive(false);
      }
    }
  }
  for (const THandle& hCell : itTarget->second) {
    if (engine::GameObject* pCell = ObjectOf(hCell)) {
      if (pLayout) pCell->GetTransform()->SetParent(pLayout->GetTransform(), false);
      pCell->SetActive(true);
    }
  }
  nCurrentPage += nStep;
  return true;
}

// Before the first cell there are no pages yet, and the maximum makes the label read "1 / 1"
// instead of "1 / 0".
template <class THandle>
void RefreshPageNumber(const engine::Handle<ui::Label>& hLabel, int nCurrentPage,
                       const std::map<int, std::vector<THandle>>& dicPage) {
  ui::Label* pLabel = hLabel.Get();
  if (!pLabel) return;
  const size_t nPages = std::max<size_t>(dicPage.size(), 1);
  pLabel->SetText(std::to_string(nCurrentPage) + " / " + std::to_string(nPages));
}

// Arrows stay hidden until the reveal is complete, then show only towards an existing page: on
// page 1 of 3 the right one alone.
template <class THandle>
void RefreshArrowButton(bool bComplete, int nCurrentPage, const std::map<int, std::vector<THandle>>& dicPage,
                        const engine::Handle<engine::GameObject>& hLeft,
                        const engine::Handle<engine::GameObject>& hRight) {
  if (engine::GameObject* pLeft = hLeft.Get()) pLeft->SetActive(bComplete && dicPage.count(nCurrentPage - 1) > 0);
  if (engine::GameObject* pRight = hRight.Get()) pRight->SetActive(bComplete && dicPage.count(nCurrentPage + 1) > 0);
}

// Destroys the objects behind the handles, wherever paging has parented them, and empties the
// list; page keys are left to the caller.
template <class THandle>
void DestroyCells(std::vector<THandle>& listCell) {
  for (const THandle& hCell : listCell) {
    if (engine::GameObject* pCell = ObjectOf(hCell)) engine::Destroy(pCell);
  }
  listCell.clear();
}

using widget_util::SetActive;

// ---- Templates ----

void AddButton(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pButton = AddChild(parent, szName);
  pButton->AddComponent<ui::Image>();
  pButton->AddComponent<ui::Button>();
}

void AddPanel(engine::GameObject& root, const char* szPanel, const char* szGrid) {
  engine::GameObject* pPanel = AddChild(root, szPanel);
  AddChild(*pPanel, szGrid)->AddComponent<ui::GridLayoutGroup>();
}

// The children carry the names that _BindPageParts searches for when the popup wakes, so the tree
// and that search have to change together.
void BuildPopupTree(engine::GameObject& root, bool bWeaponPanel, bool bStacked = true) {
  template_build::AddPopupBackdrop(root);
  AddChild(root, Parts::kPageCountLabel)->AddComponent<ui::Label>();
  AddButton(root, Parts::kLeftButton);
  AddButton(root, Parts::kRightButton);
  if (bWeaponPanel) AddPanel(root, Parts::kWeaponPanel, "Grid_Weapon");
  AddPanel(root, Parts::kWealthPanel, "Grid_Wealth");
  AddButton(root, Parts::kSkipButton);
  AddButton(root, Parts::kExitButton);
  // Closing goes through the popup stack; a view inside another popup closes with that popup.
  if (bStacked) root.AddComponent<UI_PopupStack_Request>();
}

// Null when the UI bundle is not loaded. The popups keep the result as it is and test it when they
// make a cell, so a missing bundle shows up as missing cells.
engine::Prefab* LoadUITemplate(const std::string& strName) {
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  return pBundle ? pBundle->LoadTemplate(strName) : nullptr;
}

std::string WeaponCellTemplateName(int nRank) { return Parts::kWeaponCellTemplate + std::to_string(nRank); }

void RegisterScreen(eUIType uiType, engine::Prefab::Factory fnBuild) {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(uiType)), std::move(fnBuild));
}

}  // namespace

// ---- Pages ----

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_BindPageParts() {
  engine::GameObject& self = *this->SelfObject();
  if (!m_PageCountLabel) m_PageCountLabel = ui::FindWidget<ui::Label>(self, Parts::kPageCountLabel);
  if (!m_leftObject) m_leftObject = ui::FindInChildren(self, Parts::kLeftButton);
  if (!m_rightObject) m_rightObject = ui::FindInChildren(self, Parts::kRightButton);
  if (!m_SkipButtonObject) m_SkipButtonObject = ui::FindInChildren(self, Parts::kSkipButton);
  BindButton(self, Parts::kLeftButton, this, &UI_RewardPagedPopup::OnClickPrev);
  BindButton(self, Parts::kRightButton, this, &UI_RewardPagedPopup::OnClickNext);
  BindButton(self, Parts::kSkipButton, this, &UI_RewardPagedPopup::OnClickSkip);
  BindButton(self, Parts::kExitButton, this, &UI_RewardPagedPopup::OnClickExit);
}

// Leaves the completed state before the arrows are refreshed, since that flag is what hides them.
// Page 1 is current before it has a cell, so the first cells need no page turn.
template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_BeginReveal() {
  m_nCurrentPage = 1;
  _RefreshPageNumber();
  m_bComplete = false;
  _RefreshArrowButton();
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_EndReveal() {
  m_bComplete = true;
  _RefreshArrowButton();
  _RefreshPageNumber();
}

// Sets only a flag: the reveal reads it when it sets its next wait, so the wait in progress still
// runs to its end.
template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::OnClickSkip() {
  m_bAnimationSkip = true;
  SetActive(m_SkipButtonObject, false);
}

// Blocked during the reveal, which relies on the newest page being in view: new cells are created
// under the layout, and after a step back they would land among an older page's cells.
template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::OnClickPrev() {
  if (m_bComplete) PrevPage();
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::OnClickNext() {
  if (m_bComplete) NextPage();
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::OnClickExit() {
  if (m_bComplete) UIManager::Instance()->CloseStackPopupUI();
}

// Has no check of m_bComplete, unlike the click handlers, because the running reveal turns pages
// through it.
template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::NextPage() {
  _MovePage(1);
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::PrevPage() {
  _MovePage(-1);
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_MovePage(int nStep) {
  if (!MovePage(m_dicPage, m_nCurrentPage, nStep, _PageLayout(), this->SelfTransform())) return;
  _RefreshArrowButton();
  _RefreshPageNumber();
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_RefreshPageNumber() {
  RefreshPageNumber(m_PageCountLabel, m_nCurrentPage, m_dicPage);
}

template <class TBase, class TCellHandle>
void UI_RewardPagedPopup<TBase, TCellHandle>::_RefreshArrowButton() {
  RefreshArrowButton(m_bComplete, m_nCurrentPage, m_dicPage, m_leftObject, m_rightObject);
}

// The member bodies stand in this source file, so both combinations in use are instantiated here;
// a popup with another base or cell handle needs its own line, or its users fail to link.
template class UI_RewardPagedPopup<UI_Chest_ResultPopupBase, engine::Handle<engine::GameObject>>;
template class UI_RewardPagedPopup<UI_Chest_Item_ResultPopupBase, engine::Handle<UI_Reward_Wealth_GridItem>>;

// ---- UI_Chest_ResultPopup ----

void UI_Chest_ResultPopup::BuildTemplate(engine::GameObject& root) { BuildView(root, true); }

void UI_Chest_ResultPopup::BuildView(engine::GameObject& root, bool bStacked) {
  BuildPopupTree(root, true, bStacked);
  auto* pPopup = root.AddComponent<UI_Chest_ResultPopup>();
  pPopup->m_prefabWealthGridItem = LoadUITemplate(UI_Reward_Wealth_GridItem::kTemplateName);
  // Rank r goes to index r - 1. A template that cannot be loaded still takes its slot as null,
  // because skipping it would shift the higher ranks.
  for (int nRank = 1; nRank <= Parts::kWeaponRankCount; ++nRank) {
    pPopup->m_arrPrefabWeaponGridItem.emplace_back(LoadUITemplate(WeaponCellTemplateName(nRank)));
  }
}

void UI_Chest_ResultPopup::RegisterTemplate() {
  RegisterScreen(eUIType::Pf_Ui_Reward_ResultPopup, &UI_Chest_ResultPopup::BuildTemplate);
  RegisterScreen(eUIType::Pf_Ui_Reward_Big_ResultPopup, &UI_Chest_ResultPopup::BuildTemplate);
  UI_Reward_Wealth_GridItem::RegisterTemplate();
  // The weapon cell proper belongs to character growth, which registers its own cells.
  for (int nRank = 1; nRank <= Parts::kWeaponRankCount; ++nRank) {
    const std::string strName = WeaponCellTemplateName(nRank);
    // A name already taken keeps its template. The others get the plain wealth cell, which
    // _RunWeapon fills itself when no binder is registered.
    if (!assets::AssetRegistry::HasTemplate(strName)) {
      assets::AssetRegistry::RegisterTemplate(strName, &UI_Reward_Wealth_GridItem::BuildTemplate);
    }
  }
}

void UI_Chest_ResultPopup::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_weaponLayoutGroup) m_weaponLayoutGroup = ui::FindWidget<ui::LayoutGroup>(self, Parts::kWeaponLayout);
  if (!m_wealthLayoutGroup) m_wealthLayoutGroup = ui::FindWidget<ui::LayoutGroup>(self, Parts::kWealthLayout);
  if (!m_WeaponPanelObject) m_WeaponPanelObject = ui::FindInChildren(self, Parts::kWeaponPanel);
  if (!m_WealthPanelObject) m_WealthPanelObject = ui::FindInChildren(self, Parts::kWealthPanel);
  _BindPageParts();
}

// Starts a reveal that was requested while inactive or was cut short; a finished one is left alone
// with its cells.
void UI_Chest_ResultPopup::OnEnable() {
  if (m_arrRewardItem && !m_bComplete) {
    ClearData();
    RunAnimation();
  }
}

void UI_Chest_ResultPopup::OnDestroy() { _DestroyCells(); }

// Wealth cells are on no page in this popup, so they have their own list to clear.
void UI_Chest_ResultPopup::_DestroyCells() {
  for (auto& [nPage, listCell] : m_dicPage) DestroyCells(listCell);
  m_dicPage.clear();
  DestroyCells(m_listWealthGridItem);
}

void UI_Chest_ResultPopup::RunAnimation() {
  // An inactive popup starts its reveal when it becomes active.
  if (!m_arrRewardItem || !IsActiveAndEnabled()) return;
  // One reveal at a time: a restart replaces the running one.
  StopAllRoutines();
  // The stopped routines can no longer clear their flags. A flag left true with no weapons in the
  // new results would keep _RunAnimation waiting forever, and the exit button locked.
  m_bWeaponRunning = false;
  m_bWealthRunning = false;
  StartRoutine(_RunAnimation());
}

engine::Routine UI_Chest_ResultPopup::_RunAnimation() {
  // A reveal cut short (the popup hidden, or given new results) would otherwise leave its cells
  // beside the new ones and on the same pages.
  _DestroyCells();
  _BeginReveal();

  ClearData();
  SortResults(m_arrRewardItem, &m_listWeapon, m_listWealth);

  const bool bWeapon = !m_listWeapon.empty();
  SetActive(m_WeaponPanelObject, bWeapon);
  if (bWeapon) {
    // Raised before the start: if the routine finished within StartRoutine, raising it afterwards
    // would undo its reset and the wait below would not end.
    m_bWeaponRunning = true;
    StartRoutine(_RunWeapon());
  }
  const bool bWealth = !m_listWealth.empty();
  SetActive(m_WealthPanelObject, bWealth);
  if (bWealth) {
    m_bWealthRunning = true;
    StartRoutine(_RunWealth());
  }
  // The two reveals run side by side, so waiting for one after the other takes only as long as the
  // longer one.
  co_await engine::WaitWhile{[this] { return m_bWeaponRunning; }};
  co_await engine::WaitWhile{[this] { return m_bWealthRunning; }};

  _EndReveal();
}

engine::Routine UI_Chest_ResultPopup::_RunWeapon() {
  // A copy, since ClearData can empty the member while this routine is suspended.
  const std::vector<stItemPackageInstance> listWeapon = m_listWeapon;
  engine::Log("Total Item:" + std::to_string(listWeapon.size()));
  WaitForSecondsRealTimeOptimized wait(kCellWait);
  int nCount = 0;
  for (const stItemPackageInstance& result : listWeapon) {
    const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(result.DATA_KEY());
    if (!pTemplate) {
      const std::string strMessage = "WEAPON NOT FOUND: " + result.DATA_KEY();
      engine::Log(strMessage);
      platform::Services::CrashReporter().LogNonFatal(strMessage);
      continue;
    }
    // A rank without a cell template leaves the weapon out instead of reading past the templates.
    const size_t nIndex = static_cast<size_t>(std::max(pTemplate->RANK() - 1, 0));
    // Rank 1 reads index 0. Rank 0 or below is raised to index 0 as well, before a negative value
    // could wrap to a huge size_t.
    engine::Prefab* pPrefab =
        nIndex < m_arrPrefabWeaponGridItem.size() ? m_arrPrefabWeaponGridItem[nIndex].Get() : nullptr;
    ui::LayoutGroup* pLayout = m_weaponLayoutGroup.Get();
    if (!pPrefab || !pLayout) {
      engine::Log("WEAPON CELL NOT FOUND: " + result.DATA_KEY() + " rank " + std::to_string(pTemplate->RANK()));
      continue;
    }
    engine::GameObject* pCell = engine::Instantiate(*pPrefab, pLayout->GetTransform());
    if (!pCell) continue;
    if (IRewardWeaponCellBinder* pBinder = RegisteredInterface<IRewardWeaponCellBinder>::Get()) {
      pBinder->BindWeaponCell(*pCell, *pTemplate, result.COUNT());
    } else if (auto* pPlain = pCell->GetComponent<UI_Reward_Wealth_GridItem>()) {
      pPlain->Refresh(pTemplate, result.COUNT());
    }
    // nCount counts cells made, so a weapon left out takes no place on a page. Counts 0 to
    // kWeaponPageSize - 1 give page 1, and kWeaponPageSize itself opens page 2. Without paging the
    // cells share key 0.
    const int nPage = m_bWeaponPage ? nCount / kWeaponPageSize + 1 : 0;
    m_dicPage[nPage].emplace_back(pCell);
    // Must follow the insertion, which is what makes a new page exist.
    NextPage();
    ++nCount;
    wait.RefreshTime(m_bAnimationSkip ? kSkippedCellWait : kCellWait);
    co_await wait;
  }
  m_bWeaponRunning = false;
}

engine::Routine UI_Chest_ResultPopup::_RunWealth() {
  const std::vector<stItemPackageInstance> listWealth = m_listWealth;
  engine::Log("Total Item:" + std::to_string(listWealth.size()));
  for (const stItemPackageInstance& result : listWealth) {
    listIcon = CollectIcons(result, true);
    // Held locally because the member can be reassigned during the waits below.
    const std::vector<std::string> listShow = listIcon;
    // Every icon becomes a cell with the result's full count: three icons and a count of 5 show
    // three cells of 5 and take 0.6 s.
    for (const std::string& strIcon : listShow) {
      if (UI_Reward_Wealth_GridItem* pCell =
              MakeWealthCell(m_prefabWealthGridItem, m_wealthLayoutGroup, strIcon, result.COUNT())) {
        m_listWealthGridItem.emplace_back(pCell);
      }
      // Game time, and not shortened by the skip: the chest's own cells keep their pace.
      co_await engine::WaitSeconds{kChestWealthWait};
    }
  }
  m_bWealthRunning = false;
}

// m_arrRewardItem stays, since the reveal sorts it anew into these lists.
void UI_Chest_ResultPopup::ClearData() {
  m_listWeapon.clear();
  m_listWealth.clear();
}

// ---- UI_Chest_Item_ResultPopup ----

void UI_Chest_Item_ResultPopup::BuildTemplate(engine::GameObject& root) {
  BuildPopupTree(root, false);
  auto* pPopup = root.AddComponent<UI_Chest_Item_ResultPopup>();
  pPopup->m_prefabWealthGridItem = LoadUITemplate(UI_Reward_Wealth_GridItem::kTemplateName);
}

void UI_Chest_Item_ResultPopup::RegisterTemplate() {
  RegisterScreen(eUIType::Pf_Ui_Reward_Big_ItemPopup, &UI_Chest_Item_ResultPopup::BuildTemplate);
  UI_Reward_Wealth_GridItem::RegisterTemplate();
}

void UI_Chest_Item_ResultPopup::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_wealthLayoutGroup) m_wealthLayoutGroup = ui::FindWidget<ui::LayoutGroup>(self, Parts::kWealthLayout);
  if (!m_WealthPanelObject) m_WealthPanelObject = ui::FindInChildren(self, Parts::kWealthPanel);
  _BindPageParts();
}

void UI_Chest_Item_ResultPopup::OnEnable() {
  // _RunButton brings the button back once a reveal with results has started.
  SetActive(m_SkipButtonObject, false);
  if (m_arrRewardItem && !m_bComplete) {
    ClearData();
    RunAnimation();
  }
}

// Unlike the chest popup, this one drops its cells as soon as it is hidden.
void UI_Chest_Item_ResultPopup::OnDisable() {
  _DestroyCells();
  ClearData();
}

void UI_Chest_Item_ResultPopup::_DestroyCells() {
  for (auto& [nPage, listCell] : m_dicPage) DestroyCells(listCell);
  m_dicPage.clear();
}

void UI_Chest_Item_ResultPopup::RunAnimation() {
  if (!m_arrRewardItem || !IsActiveAndEnabled()) return;
  StopAllRoutines();
  // The stopped _RunWealth cannot reset this itself.
  m_bWealthRunning = false;
  StartRoutine(_RunAnimation());
}

engine::Routine UI_Chest_Item_ResultPopup::_RunAnimation() {
  _DestroyCells();
  _BeginReveal();

  ClearData();
  SortResults(m_arrRewardItem, nullptr, m_listWealth);

  if (!m_listWealth.empty()) {
    SetActive(m_WealthPanelObject, true);
    m_bWealthRunning = true;
    StartRoutine(_RunWealth());
    StartRoutine(_RunButton());
    co_await engine::WaitWhile{[this] { return m_bWealthRunning; }};
  } else {
    // With nothing to show there is no wait, and _EndReveal opens the exit at once.
    SetActive(m_WealthPanelObject, false);
  }

  _EndReveal();
}

// The delay counts real time, so a slowed or paused game clock does not stretch it.
engine::Routine UI_Chest_Item_ResultPopup::_RunButton() {
  co_await engine::WaitRealSeconds{kSkipButtonDelay};
  SetActive(m_SkipButtonObject, true);
}

engine::Routine UI_Chest_Item_ResultPopup::_RunWealth() {
  const std::vector<stItemPackageInstance> listWealth = m_listWealth;
  WaitForSecondsRealTimeOptimized wait(kCellWait);
  // Restarted with each reveal, since it decides the page number: a leftover count could put the
  // first cell past page 1.
  nTotalCount = 0;
  for (const stItemPackageInstance& result : listWealth) {
    listIcon = CollectIcons(result, false);
    const std::vector<std::string> listShow = listIcon;
    for (const std::string& strIcon : listShow) {
      if (UI_Reward_Wealth_GridItem* pCell =
              MakeWealthCell(m_prefabWealthGridItem, m_wealthLayoutGroup, strIcon, result.COUNT())) {
        m_dicPage[nTotalCount / kPageSize + 1].emplace_back(pCell);
        NextPage();
        ++nTotalCount;
      }
      // Here the skip shortens the wealth cells too, unlike in the chest popup. The wait also
      // follows an icon whose cell could not be made.
      wait.RefreshTime(m_bAnimationSkip ? kSkippedCellWait : kCellWait);
      co_await wait;
    }
  }
  m_bWealthRunning = false;
}

void UI_Chest_Item_ResultPopup::ClearData() { m_listWealth.clear(); }
