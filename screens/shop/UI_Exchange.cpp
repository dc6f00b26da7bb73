/*
 * Runs the exchange screen, where held pets, weapons and items are traded for rewards and magic
 * stones are bought from a shop page. Selecting a tab activates its page, and the inner pages are
 * then given their parent before they build their cells, as several of their methods do nothing
 * without one. A cell opens a popup whose slider counts exchange units; the popup computes the
 * totals, sends the unit count and waits for the answer. The answer closes the popup, shows the
 * rewards on success and redraws the page through a handle. The grade and sort choices live in
 * preferences, so the list builders read them from there.
 */
#include "screens/shop/UI_Exchange.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_WeaponDetail.h"
#include "screens/shop/UI_Shop_Main.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// Used for the top tab bar and for the shop's sub tab bar, which are bound in one loop; a new tab
// in one of them needs a count of its own.
constexpr int32_t kExchangeTabCount = 2;

// Null for an empty key. Unlike the count helper below it goes straight to the manager's instance,
// so the manager has to exist.
const BaseItemTemplate* ExchangeItemTemplate(const std::string& strKey) {
  return strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

// A missing user, a missing item manager and an empty key all count as zero held, so the callers
// can compare the result without further tests.
double ExchangeItemCount(const std::string& strKey) {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

// Null before the UI manager exists; the pages test the result and then show no cells.
engine::Prefab* ExchangePrefab(const char* szName) {
  return UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(szName) : nullptr;
}

void ExchangeAddToStack(engine::GameObject* pObject) {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pObject);
}

// Each tab's on mark exactly for the selected index, its off mark for every other.
void ExchangeShowTabMarks(const std::vector<engine::Handle<engine::GameObject>>& listOn,
                          const std::vector<engine::Handle<engine::GameObject>>& listOff, int32_t nSelected) {
  // The two lists are walked separately, so their lengths may differ. An index that matches no
  // tab, such as -1, turns the on marks off and the off marks on.
  for (size_t i = 0; i < listOn.size(); ++i) SetActive(listOn[i], static_cast<int32_t>(i) == nSelected);
  for (size_t i = 0; i < listOff.size(); ++i) SetActive(listOff[i], static_cast<int32_t>(i) != nSelected);
}

// A tab bar of nCount tabs, each with its on and off marks.
void ExchangeBuildTabs(engine::GameObject& root, const char* szBar, const char* const* arrNames,
                       std::vector<engine::Handle<engine::GameObject>>& listOn,
                       std::vector<engine::Handle<engine::GameObject>>& listOff, int32_t nCount = kExchangeTabCount) {
  engine::GameObject* pBar = AddChild(root, szBar);
  for (int32_t i = 0; i < nCount; ++i) {
    // The child's name is part of the contract: ExchangeBindTab later finds the button by a path
    // ending in the same "Tab_" and index.
    engine::GameObject* pTab =
        template_build::AddButton(*pBar, ("Tab_" + std::to_string(i)).c_str(), "Label", arrNames[i]);
    engine::GameObject* pOn = AddImage(*pTab, "On");
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    // Marks are added in tab order because ExchangeShowTabMarks compares their position in the
    // list with the selected index.
    listOn.emplace_back(pOn);
    listOff.emplace_back(pOff);
  }
}

// Connects the button at strPath to the target's OnClickRightTabButton with a fixed index. The
// click holds a handle, so it does nothing once the target is gone, and a path that finds no
// button binds nothing.
template <class T>
void ExchangeBindTab(engine::GameObject& root, const std::string& strPath, T* pTarget, int32_t nIndex) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) {
    engine::Handle<T> hTarget(pTarget);
    pButton->OnClick().Add([hTarget, nIndex] {
      if (T* p = hTarget.Get()) p->OnClickRightTabButton(nIndex);
    });
  }
}

// A button that calls pMethod(nIndex) on pTarget while the target lives.
template <class T>
void ExchangeBindIndex(engine::GameObject& root, const std::string& strPath, T* pTarget, void (T::*pMethod)(int32_t),
                       int32_t nIndex) {
  // The path is resolved now, so the button must have been added under root before this call.
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) {
    engine::Handle<T> hTarget(pTarget);
    pButton->OnClick().Add([hTarget, pMethod, nIndex] {
      if (T* p = hTarget.Get()) (p->*pMethod)(nIndex);
    });
  }
}

// Grade and sort choices go through here rather than into page fields, so a newly built page picks
// up the same choice.
device::IPreferences& ExchangePrefs() { return platform::Services::Prefs(); }

// Largest count first when bLargestFirst; a stable sort keeps table order among equal counts.
template <class T, class Count>
void ExchangeSortByCount(std::vector<T>& list, bool bLargestFirst, Count count) {
  // The direction swaps the comparison instead of reversing the result, which would also reverse
  // equal counts. With A 5, B 9 and C 5 the orders are B, A, C and A, C, B. Both comparisons must
  // stay strict, as the sort requires that equal elements do not precede one another.
  std::stable_sort(list.begin(), list.end(),
                   [&](const T& a, const T& b) { return bLargestFirst ? count(a) > count(b) : count(a) < count(b); });
}

constexpr int32_t kExchangeSubTabCount = 3;
constexpr int32_t kExchangePetGradeCount = 5;     // every grade, then grades 1 to 4
constexpr int32_t kExchangeWeaponGradeCount = 4;  // ranks 1 to 4

// Returns the object that cells are parented to. The two shop pages look it up again by the name
// "Grid", while the exchange pages keep its transform in a field.
engine::GameObject* ExchangeAddGrid(engine::GameObject& parent, const char* szName, float fWidth, float fHeight) {
  engine::GameObject* pGrid = AddChild(parent, szName);
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({fWidth, fHeight});
  pLayout->SetSpacing(16);
  return pGrid;
}

}  // namespace

// ---- Pages ----

void UI_Exchange_BasePage::PARENT_HANDLER(UI_Exchange_Main* pParent) { m_hParent = pParent; }

void UI_Exchange_Shop_Page_BasePage::PARENT_HANDLER(UI_Exchange_Shop_Main* pParent) { m_hParent = pParent; }

// Resolves a shop type to its products in two steps: the shop row names an item package, and the
// DATA_KEY of each package entry is read as a product key. The package's order is kept, and a
// missing row, name or package gives an empty list.
std::vector<const ShopTemplateData*> UI_Exchange_Shop_Page_BasePage::_ShopProducts(eExchangeShopType eType) {
  std::vector<const ShopTemplateData*> listProduct;
  const ExchangeShopTemplateData* pShop = ExchangeTemplateManager::Instance()->GetExchangeShopData(eType);
  const ItemPackageTemplate* pPackage =
      pShop && !pShop->PACKAGE_NAME.empty()
          ? RewardPackageManager::Instance()->GetItemPackageTemplate(pShop->PACKAGE_NAME)
          : nullptr;
  if (!pPackage) return listProduct;
  for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    const ShopTemplateData* pProduct =
        pEntry ? ShopTemplateManager::Instance()->GetTemplateData(pEntry->DATA_KEY) : nullptr;
    // An entry without a matching product is left out, so callers can use the pointers in the list
    // without a null test.
    if (pProduct) listProduct.push_back(pProduct);
  }
  return listProduct;
}

void UI_Exchange_Page_Normal_Shop::RefreshPage() {
  // Clearing comes before the checks, so a page that cannot be built ends up empty rather than
  // showing old cells, and a repeated refresh does not double them.
  ClearPage();
  if (!PARENT_HANDLER()) return;
  engine::Prefab* pPrefab = ExchangePrefab(UI_Shop_GridItem::kSmallTemplate);
  engine::GameObject* pGrid = ui::FindInChildren(*SelfObject(), "Grid");
  if (!pPrefab || !pGrid) return;
  for (const ShopTemplateData* pProduct : _ShopProducts(eExchangeShopType::NORMAL)) {
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
    if (!pCell) continue;
    // The product has to be set before Refresh so that the cell has something to draw.
    pCell->SHOP_TEMPLATE_DATA(pProduct);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

// Shop cells are destroyed, not pooled, to match the Instantiate in RefreshPage. A cell that is
// already gone leaves an empty handle and is skipped.
void UI_Exchange_Page_Normal_Shop::ClearPage() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Shop_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

void UI_Exchange_Page_Magic_Stone_Shop::RefreshPage() {
  ClearPage();
  if (!PARENT_HANDLER()) return;
  // Counted after the parent check but before the prefab and grid checks, so a refresh that finds
  // no grid still counts.
  ++m_nRefreshCount;
  engine::Prefab* pPrefab = ExchangePrefab(UI_Exchange_Shop_Magic_Stone_GridItem::kTemplateName);
  engine::GameObject* pGrid = ui::FindInChildren(*SelfObject(), "Grid");
  if (!pPrefab || !pGrid) return;
  for (const ShopTemplateData* pProduct : _ShopProducts(eExchangeShopType::MAGIC_STONE)) {
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pCell = pMade ? pMade->GetComponent<UI_Exchange_Shop_Magic_Stone_GridItem>() : nullptr;
    if (!pCell) continue;
    // The cell passes this page on to the popup it opens, and the popup refreshes the page through
    // it after the server's answer.
    pCell->PARENT_HANDLER(this);
    pCell->SHOP_TEMPLATE_DATA(pProduct);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

// Works like the normal shop's ClearPage: live cells are destroyed and the list is emptied so that
// no dead handles pile up.
void UI_Exchange_Page_Magic_Stone_Shop::ClearPage() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Exchange_Shop_Magic_Stone_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

// ---- The exchange tab ----

void UI_Exchange_Page_BasePage::PARENT_HANDLER(UI_Exchange_Page_Main* pParent) { m_hParent = pParent; }

// Largest first is the default until the player has chosen. The setting is static and stored under
// one key, so the pet and weapon pages share it.
bool UI_Exchange_Page_Main::HAVE_SORT() { return ExchangePrefs().GetInt("HAVE_SORT", 1) != 0; }

void UI_Exchange_Page_Main::HAVE_SORT(bool bLargestFirst) {
  ExchangePrefs().SetInt("HAVE_SORT", bLargestFirst ? 1 : 0);
}

// Switches the pages off before one is chosen, then opens index 1, which is the weapons page in
// the order the template fills the list.
void UI_Exchange_Page_Main::OnEnable() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_Page_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  OnClickRightTabButton(1);
}

// Shows one page and empties the others. The unselected pages hand their cells back, so the pet
// and weapon pages do not hold pooled cells at the same time.
void UI_Exchange_Page_Main::OnClickRightTabButton(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  ExchangeShowTabMarks(m_arrTabOn, m_arrTabOff, nIndex);
  for (size_t i = 0; i < m_arrTabPage.size(); ++i) {
    UI_Exchange_Page_BasePage* pPage = m_arrTabPage[i].Get();
    if (!pPage) continue;
    const bool bSelected = static_cast<int32_t>(i) == nIndex;
    pPage->GetGameObject()->SetActive(bSelected);
    if (bSelected) {
      // The order matters: the graded pages return early from RefreshPage without a parent, and
      // their MakeGrid creates the cells that RefreshPage then draws.
      pPage->PARENT_HANDLER(this);
      pPage->MakeGrid();
      pPage->RefreshPage();
    } else {
      pPage->ClearPage();
    }
  }
}

// The key comes from the concrete page, so pets and weapons can remember different grades. The
// default 0 means every grade on the pet page and rank 1 on the weapon page.
int32_t UI_Exchange_Page_GradePage::SELECT_GRADE_INDEX() const { return ExchangePrefs().GetInt(_GradeKey(), 0); }

void UI_Exchange_Page_GradePage::OnClickGrade(int32_t nIndex) {
  // Stored before the grid is rebuilt, because the list builders read the grade back from
  // preferences rather than take it as an argument.
  ExchangePrefs().SetInt(_GradeKey(), nIndex);
  MakeGrid();
  RefreshPage();
}

void UI_Exchange_Page_GradePage::OnClickHaveSort() {
  if (!PARENT_HANDLER()) return;
  // Flips the shared setting, so the other graded page uses the new direction too when it is next
  // built. This page is rebuilt at once because the order of its cells changes.
  UI_Exchange_Page_Main::HAVE_SORT(!UI_Exchange_Page_Main::HAVE_SORT());
  MakeGrid();
  RefreshPage();
}

// Redraws the existing cells and the grade and sort marks without changing which cells there are;
// after a change of grade, sort or counts, MakeGrid has to run first.
void UI_Exchange_Page_GradePage::RefreshPage() {
  if (!PARENT_HANDLER()) return;
  for (const auto& hCell : m_listGridObject) {
    if (engine::GameObject* pCell = hCell.Get()) _RefreshCell(*pCell);
  }
  const int32_t nGrade = SELECT_GRADE_INDEX();
  for (size_t i = 0; i < m_arrGradeObject.size(); ++i)
    SetActive(m_arrGradeObject[i], static_cast<int32_t>(i) == nGrade);
  const bool bLargestFirst = UI_Exchange_Page_Main::HAVE_SORT();
  SetActive(m_DescObject, bLargestFirst);
  // One of the two direction marks is shown at a time: Desc for largest first, Asc for smallest
  // first.
  SetActive(m_AscObject, !bLargestFirst);
}

// Cells go back to the pool they were taken from. If the pool manager no longer exists they are
// destroyed instead, so they do not stay behind in the grid.
void UI_Exchange_Page_GradePage::ClearPage() {
  GameObjectPoolManager* pPool = GameObjectPoolManager::HasInstance() ? GameObjectPoolManager::Instance() : nullptr;
  for (const auto& hCell : m_listGridObject) {
    engine::GameObject* pCell = hCell.Get();
    if (!pCell) continue;
    if (pPool) {
      pPool->ReleasePoolData(pCell);
    } else {
      engine::Destroy(pCell);
    }
  }
  m_listGridObject.clear();
}

// Takes a cell from the pool and puts it under the page's grid. Null means that the prefab, the
// grid, the pool or the cell itself was not available, and the callers skip that entry.
engine::GameObject* UI_Exchange_Page_GradePage::_TakeCell(const std::string& strTemplate) {
  engine::Prefab* pPrefab = ExchangePrefab(strTemplate.c_str());
  engine::Transform* pGrid = m_GridLayoutTransform.Get();
  if (!pPrefab || !pGrid || !GameObjectPoolManager::HasInstance()) return nullptr;
  engine::GameObject* pCell = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
  // A pooled cell may come from elsewhere in the scene, so it is moved under this grid on each
  // use.
  if (pCell) pCell->GetTransform()->SetParent(pGrid, false);
  return pCell;
}

// Lists the keys of pets the player holds that fit the chosen grade, sorted by count. Rows without
// a key and pets with a count of zero are left out.
std::vector<std::string> UI_Exchange_Page_Pet::_GetPetList() const {
  std::vector<std::string> listKey;
  const int32_t nGrade = SELECT_GRADE_INDEX();
  for (const auto& [strKey, pRow] : ExchangeTemplateManager::Instance()->DIC_EXCHANGE_PET_DATA()) {
    if (!pRow || pRow->ITEM_TKEY.empty() || ExchangeItemCount(pRow->ITEM_TKEY) <= 0) continue;
    // Grade 0 lets every row through; with grade 2 chosen, only rows whose ITEM_RANK_TAB_TYPE is 2
    // remain.
    if (nGrade != 0 && pRow->ITEM_RANK_TAB_TYPE != nGrade) continue;
    listKey.push_back(pRow->ITEM_TKEY);
  }
  ExchangeSortByCount(listKey, UI_Exchange_Page_Main::HAVE_SORT(),
                      [](const std::string& strKey) { return ExchangeItemCount(strKey); });
  return listKey;
}

// Rebuilds the pet cells from the current counts, grade and sort order. It fills the data of the
// cells but does not draw them; RefreshPage does that through _RefreshCell.
void UI_Exchange_Page_Pet::MakeGrid() {
  ClearPage();
  if (!SelfUser()) return;
  CharacterManager* pCharacters = CharacterManager::Instance();
  for (const std::string& strKey : _GetPetList()) {
    stExchangeItemInfo info{strKey, ExchangeItemCount(strKey)};
    const CharacterTemplateData* pTemplate = pCharacters->GetTemplate(strKey);
    // A held pet without a GameCharacter still gets a cell, with level, rank and awake state left
    // at their defaults. One that has a character but no record is skipped.
    if (const GameCharacter* pCharacter = pCharacters->GetGameCharacter(strKey)) {
      const CharacterInstanceData* pRecord = pCharacter->CHARACTER_INSTANCE_DATA();
      if (!pRecord) continue;
      info.LEVEL = growth_screen::EnhanceOf(pRecord);
      info.NOW_RANK = growth_screen::RankOf(pRecord);
      const ConstantUpgradeCost* pCosts =
          pTemplate ? UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->CONSTANT_UPGRADE_COST())
                    : nullptr;
      // A pet whose growth costs are missing is bad data: the pets after it are not listed.
      if (!pCosts) break;
      stConstantUpgradeCost awake;
      // True when step 1 has an awake cost and the pet reaches both its rank and its level. If
      // that cost asks for rank 5 and level 10, a rank 5 pet at level 9 is not marked and at level
      // 10 it is. The call must come first, since it fills the struct the other two tests read.
      info.AWAKE = pCosts->GetAwakeCost(1, awake) && info.NOW_RANK >= awake.RANK && info.LEVEL >= awake.ENHANCE;
    }
    info.DEFAULT_RANK = pTemplate ? pTemplate->DEFAULT_RANK() : 0;
    engine::GameObject* pObject = _TakeCell(m_PrefabGridItem);
    auto* pCell = pObject ? pObject->GetComponent<UI_Exchange_Pet_GridItem>() : nullptr;
    if (!pCell) continue;
    pCell->PARENT_HANDLER(this);
    // Pooled cells may last have served in another mode, so the mode is set on each use.
    pCell->MODE(eGridMode::GRID_MODE);
    // The last use of info in this pass, so it can be moved into the cell.
    pCell->EXCHANGE_ITEM_INFO(std::move(info));
    m_listGridObject.emplace_back(pObject);
  }
}

// The base page keeps plain objects in its list, so the concrete cell type is looked up here
// before it is redrawn.
void UI_Exchange_Page_Pet::_RefreshCell(engine::GameObject& cell) {
  if (auto* pCell = cell.GetComponent<UI_Exchange_Pet_GridItem>()) pCell->Refresh();
}

// Collects the held weapons of the chosen rank together with their position in the exchange table,
// then sorts them by count. It is empty when there is no user or item manager.
std::vector<stExchangeWeaponData> UI_Exchange_Page_Weapon::_GetWeaponList() const {
  std::vector<stExchangeWeaponData> listWeapon;
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  if (!pItems) return listWeapon;
  const int32_t nGrade = SELECT_GRADE_INDEX();
  int32_t nPriority = 0;
  for (const auto& [strKey, pRow] : ExchangeTemplateManager::Instance()->DIC_EXCHANGE_WEAPON_DATA()) {
    // Counted for skipped rows as well, so the number is the row's place in the table: the third
    // row gets 2 even when the first two weapons are not held.
    const int32_t nRowPriority = nPriority++;
    const ItemInstanceData* pRecord =
        pRow && !pRow->ITEM_TKEY.empty() ? pItems->GetItem(std::string_view(pRow->ITEM_TKEY)) : nullptr;
    // A record can remain while its count is zero, so both are tested.
    if (!pRecord || pItems->GetItemCount(pRow->ITEM_TKEY) <= 0) continue;
    const BaseItemTemplate* pTemplate = pRecord->ITEM_TEMPLATE();
    // Ranks start at 1 and grade indexes at 0: a rank 3 weapon belongs to index 2. A rank of 0 or
    // a missing template falls into index 0.
    const int32_t nRecordGrade = pTemplate ? std::max(pTemplate->RANK() - 1, 0) : 0;
    if (nRecordGrade == nGrade) listWeapon.push_back({pRecord, nRowPriority});
  }
  // Table order first, so that equal counts keep it in both directions.
  std::stable_sort(
      listWeapon.begin(), listWeapon.end(),
      [](const stExchangeWeaponData& a, const stExchangeWeaponData& b) { return a.PRIORITY < b.PRIORITY; });
  // Runs second so that the count decides and the table order from the sort before it settles
  // ties.
  ExchangeSortByCount(listWeapon, UI_Exchange_Page_Main::HAVE_SORT(), [pItems](const stExchangeWeaponData& data) {
    return pItems->GetItemCount(data.ITEM_INSTANCE_DATA->TEMPLATE_KEY());
  });
  return listWeapon;
}

void UI_Exchange_Page_Weapon::MakeGrid() {
  ClearPage();
  // An empty prefab list ends the build here, which guarantees that index 0 exists for the
  // fallback further down.
  if (!SelfUser() || m_arrPrefabGridItem.empty()) return;
  for (const stExchangeWeaponData& data : _GetWeaponList()) {
    const ItemInstanceData* pRecord = data.ITEM_INSTANCE_DATA;
    const BaseItemTemplate* pTemplate = pRecord->ITEM_TEMPLATE();
    const int32_t nRank = pTemplate ? pTemplate->RANK() : 0;
    // The values are filled in by position, so their order has to follow the fields of the struct.
    // For a weapon the awake flag means a super level above zero.
    stExchangeItemInfo info{
        pRecord->TEMPLATE_KEY(),   ExchangeItemCount(pRecord->TEMPLATE_KEY()), 0, nRank, pRecord->ITEM_LEVEL(),
        pRecord->SUPER_LEVEL() > 0};
    // Picks the prefab by rank and falls back to the first one. With four prefabs, rank 3 uses
    // index 2, while rank 0 and rank 7 both use index 0.
    const size_t nPrefab =
        nRank - 1 >= 0 && static_cast<size_t>(nRank - 1) < m_arrPrefabGridItem.size() ? nRank - 1 : 0;
    engine::GameObject* pObject = _TakeCell(m_arrPrefabGridItem[nPrefab]);
    auto* pCell = pObject ? pObject->GetComponent<UI_Exchange_Weapon_GridItem>() : nullptr;
    if (!pCell) continue;
    pCell->PARENT_HANDLER(this);
    pCell->MODE(eGridMode::GRID_MODE);
    pCell->EXCHANGE_ITEM_INFO(std::move(info));
    m_listGridObject.emplace_back(pObject);
  }
}

// Redraws a cell for the base page's RefreshPage; an object without the weapon cell component is
// passed over.
void UI_Exchange_Page_Weapon::_RefreshCell(engine::GameObject& cell) {
  if (auto* pCell = cell.GetComponent<UI_Exchange_Weapon_GridItem>()) pCell->Refresh();
}

// Differs from the graded pages: it has no filter or sort, lists items even when none are held,
// and draws each cell straight away instead of leaving that to RefreshPage.
void UI_Exchange_Page_Item::MakeGrid() {
  ClearPage();
  engine::Prefab* pPrefab = ExchangePrefab(m_prefabGridItem.c_str());
  engine::Transform* pGrid = m_gridLayoutTransform.Get();
  if (!SelfUser() || !pPrefab || !pGrid || !GameObjectPoolManager::HasInstance()) return;
  for (const auto& [strKey, pRow] : ExchangeTemplateManager::Instance()->DIC_EXCHANGE_ITEM_DATA()) {
    if (!pRow) continue;
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
    auto* pCell = pObject ? pObject->GetComponent<UI_Exchange_Item_GridItem>() : nullptr;
    if (!pCell) continue;
    pCell->PARENT_HANDLER(this);
    // The count is a snapshot taken now, so the cell shows a new amount only after the grid has
    // been built again.
    pCell->EXCHANGE_ITEM_INFO({pRow->ITEM_TKEY, ExchangeItemCount(pRow->ITEM_TKEY)});
    pCell->Refresh();
    pObject->GetTransform()->SetParent(pGrid, false);
    m_listItemGridItem.emplace_back(pCell);
  }
}

// The list holds cell components here, so the object is fetched from the cell before it is
// returned to the pool, or destroyed when there is no pool.
void UI_Exchange_Page_Item::ClearPage() {
  for (const auto& hCell : m_listItemGridItem) {
    UI_Exchange_Item_GridItem* pCell = hCell.Get();
    if (!pCell) continue;
    if (GameObjectPoolManager::HasInstance()) {
      GameObjectPoolManager::Instance()->ReleasePoolData(pCell->SelfObject());
    } else {
      engine::Destroy(pCell->SelfObject());
    }
  }
  m_listItemGridItem.clear();
}

// ---- UI_Exchange_Main ----

namespace {

// A grade tab bar (each tab's "Select" mark shown while it is chosen) and the sort button with its
// two direction marks.
void ExchangeBuildGradeBar(engine::GameObject& page, UI_Exchange_Page_GradePage* pPage, const char* const* arrNames,
                           int32_t nCount) {
  // The grade buttons are found again by the path "Grades/Grade_" and index, so this name and the
  // one in the binding below have to change together.
  engine::GameObject* pBar = AddChild(page, "Grades");
  for (int32_t i = 0; i < nCount; ++i) {
    const std::string strName = "Grade_" + std::to_string(i);
    engine::GameObject* pTab = template_build::AddButton(*pBar, strName.c_str(), "Label", arrNames[i]);
    engine::GameObject* pSelect = AddImage(*pTab, "Select");
    // Added in index order, because RefreshPage shows the mark whose position equals the chosen
    // grade.
    pPage->m_arrGradeObject.emplace_back(pSelect);
    ExchangeBindIndex(page, "Grades/" + strName, pPage, &UI_Exchange_Page_GradePage::OnClickGrade, i);
  }
  engine::GameObject* pSort = template_build::AddButton(page, "Btn_Sort", "Label", "Count");
  // Both marks are created here, and the first RefreshPage hides the one that does not apply.
  pPage->m_DescObject = AddLabel(*pSort, "Desc", "Most first")->GetGameObject();
  pPage->m_AscObject = AddLabel(*pSort, "Asc", "Fewest first")->GetGameObject();
  template_build::BindButton(page, "Btn_Sort", pPage, &UI_Exchange_Page_GradePage::OnClickHaveSort);
}

// Builds the exchange tab with its three inner pages. Pages are appended in the order of the sub
// tab names, because the tab index is also the index into the page list.
UI_Exchange_BasePage* ExchangeBuildExchangePage(engine::GameObject& root) {
  engine::GameObject* pExchange = AddChild(root, "Page_Exchange");
  auto* pMain = pExchange->AddComponent<UI_Exchange_Page_Main>();
  static constexpr const char* kSubTabs[kExchangeSubTabCount] = {"Pets", "Weapons", "Items"};
  ExchangeBuildTabs(*pExchange, "SubTabs", kSubTabs, pMain->m_arrTabOn, pMain->m_arrTabOff, kExchangeSubTabCount);
  for (int32_t i = 0; i < kExchangeSubTabCount; ++i) {
    ExchangeBindTab(*pExchange, "SubTabs/Tab_" + std::to_string(i), pMain, i);
  }

  engine::GameObject* pPetObject = AddChild(*pExchange, "Page_Pet");
  auto* pPet = pPetObject->AddComponent<UI_Exchange_Page_Pet>();
  // The page stores the template's name and resolves the prefab when it takes a cell, so building
  // the page does not need the cell template to be loaded.
  pPet->m_PrefabGridItem = UI_Exchange_Pet_GridItem::kTemplateName;
  static constexpr const char* kPetGrades[kExchangePetGradeCount] = {"All", "1", "2", "3", "4"};
  ExchangeBuildGradeBar(*pPetObject, pPet, kPetGrades, kExchangePetGradeCount);
  pPet->m_GridLayoutTransform = ExchangeAddGrid(*pPetObject, "Grid", 220, 300)->GetTransform();
  pMain->m_arrTabPage.emplace_back(pPet);

  engine::GameObject* pWeaponObject = AddChild(*pExchange, "Page_Weapon");
  auto* pWeapon = pWeaponObject->AddComponent<UI_Exchange_Page_Weapon>();
  static constexpr const char* kWeaponGrades[kExchangeWeaponGradeCount] = {"Rank 1", "Rank 2", "Rank 3", "Rank 4"};
  for (int32_t i = 0; i < kExchangeWeaponGradeCount; ++i) {
    // The four ranks share one template here, but the list keeps a slot per rank, so the page can
    // index it by rank minus one and a rank could be given a cell of its own.
    pWeapon->m_arrPrefabGridItem.emplace_back(UI_Exchange_Weapon_GridItem::kTemplateName);
  }
  ExchangeBuildGradeBar(*pWeaponObject, pWeapon, kWeaponGrades, kExchangeWeaponGradeCount);
  pWeapon->m_GridLayoutTransform = ExchangeAddGrid(*pWeaponObject, "Grid", 220, 300)->GetTransform();
  pMain->m_arrTabPage.emplace_back(pWeapon);

  engine::GameObject* pItemObject = AddChild(*pExchange, "Page_Item");
  auto* pItem = pItemObject->AddComponent<UI_Exchange_Page_Item>();
  pItem->m_prefabGridItem = UI_Exchange_Item_GridItem::kTemplateName;
  pItem->m_gridLayoutTransform = ExchangeAddGrid(*pItemObject, "Grid", 860, 180)->GetTransform();
  pMain->m_arrTabPage.emplace_back(pItem);
  return pMain;
}

}  // namespace

// Assembles the whole screen. The exchange page is appended before the shop page to match the
// order of the tab names; swapping the two would make the tabs open the wrong page.
void UI_Exchange_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Exchange_Main>();
  AddLabel(root, "Label_Title", "Exchange");
  static constexpr const char* kTopTabs[kExchangeTabCount] = {"Exchange", "Shop"};
  ExchangeBuildTabs(root, "Tabs", kTopTabs, pScreen->m_arrTabOn, pScreen->m_arrTabOff);

  pScreen->m_arrTabPage.emplace_back(ExchangeBuildExchangePage(root));

  engine::GameObject* pShopObject = AddChild(root, "Page_Shop");
  auto* pShop = pShopObject->AddComponent<UI_Exchange_Shop_Main>();
  static constexpr const char* kShopTabs[kExchangeTabCount] = {"Shop", "Magic stones"};
  ExchangeBuildTabs(*pShopObject, "SubTabs", kShopTabs, pShop->m_arrTabOn, pShop->m_arrTabOff);
  engine::GameObject* pNormal = AddChild(*pShopObject, "Page_Normal");
  ExchangeAddGrid(*pNormal, "Grid", 300, 420);
  // The shop's inner pages follow the same rule: the normal shop has index 0 and the magic stones
  // index 1, which is also what _GetTabType assumes.
  pShop->m_arrTabPage.emplace_back(pNormal->AddComponent<UI_Exchange_Page_Normal_Shop>());
  engine::GameObject* pMagic = AddChild(*pShopObject, "Page_Magic_Stone");
  ExchangeAddGrid(*pMagic, "Grid", 860, 180);
  pShop->m_arrTabPage.emplace_back(pMagic->AddComponent<UI_Exchange_Page_Magic_Stone_Shop>());
  pScreen->m_arrTabPage.emplace_back(pShop);

  // One loop binds both bars, which have the same number of tabs. It comes after the bars are
  // built because binding looks the buttons up by path.
  for (int32_t i = 0; i < kExchangeTabCount; ++i) {
    const std::string strTab = "Tab_" + std::to_string(i);
    ExchangeBindTab(root, "Tabs/" + strTab, pScreen, i);
    ExchangeBindTab(*pShopObject, "SubTabs/" + strTab, pShop, i);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Exchange_Main::OnClickExit);
}

void UI_Exchange_Main::Awake() {
  // The top pages get their parent once, here; the pages below them get theirs when a tab is
  // selected.
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_BasePage* pPage = hPage.Get()) pPage->PARENT_HANDLER(this);
  }
  // A screen, not a popup: the popups above it leave it shown, on the tab it was on.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

// Returns to the first tab on each enable. The pages are switched off beforehand, so the chosen
// one is turned on afresh and its own OnEnable picks its sub tab.
void UI_Exchange_Main::OnEnable() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  OnClickRightTabButton(0);
}

// Changes the marks and the active page but builds no cells; a top page fills itself by choosing a
// sub tab in its OnEnable.
void UI_Exchange_Main::OnClickRightTabButton(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  ExchangeShowTabMarks(m_arrTabOn, m_arrTabOff, nIndex);
  for (size_t i = 0; i < m_arrTabPage.size(); ++i) {
    if (UI_Exchange_BasePage* pPage = m_arrTabPage[i].Get())
      pPage->GetGameObject()->SetActive(static_cast<int32_t>(i) == nIndex);
  }
}

void UI_Exchange_Main::OnClickExit() {
  // Closes through the screen stack, which Awake put this object on, and not through the popup
  // stack that the dialogs use.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackUI();
}

// ---- UI_Exchange_Shop_Main ----

eExchangePageType UI_Exchange_Shop_Main::_GetTabType(int32_t nIndex) {
  // Index 1 is the magic stone page and any other index, even one out of range, counts as the
  // shop. The overload below is the inverse for these two types.
  return nIndex == 1 ? eExchangePageType::MAGIC_STONE : eExchangePageType::SHOP;
}

int32_t UI_Exchange_Shop_Main::_GetTabType(eExchangePageType eType) {
  // Types other than MAGIC_STONE map to the first tab, so the result is a valid index for the two
  // tabs.
  return eType == eExchangePageType::MAGIC_STONE ? 1 : 0;
}

void UI_Exchange_Shop_Main::OnEnable() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_Shop_Page_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  // Opens on the magic stones, the second of the two sub tabs.
  OnClickRightTabButton(1);
}

void UI_Exchange_Shop_Main::OnClickRightTabButton(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  ExchangeShowTabMarks(m_arrTabOn, m_arrTabOff, nIndex);
  for (size_t i = 0; i < m_arrTabPage.size(); ++i) {
    UI_Exchange_Shop_Page_BasePage* pPage = m_arrTabPage[i].Get();
    if (!pPage) continue;
    const bool bSelected = static_cast<int32_t>(i) == nIndex;
    pPage->GetGameObject()->SetActive(bSelected);
    if (bSelected) {
      // The parent has to be set before RefreshPage, since both shop pages stay empty without one.
      pPage->PARENT_HANDLER(this);
      pPage->RefreshPage();
    } else {
      // The hidden page's cells are destroyed, and they are built again from the shop data when
      // its tab is chosen.
      pPage->ClearPage();
    }
  }
}

// ---- UI_Exchange_Shop_Magic_Stone_GridItem ----

void UI_Exchange_Shop_Magic_Stone_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Exchange_Shop_Magic_Stone_GridItem>();
  pCell->m_ItemIconImage = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pCell->m_TitleLabel = AddLabel(root, "Label_Title", "");
  template_build::AddButton(root, "Btn_Exchange", "Label", "Exchange");
  template_build::BindButton(root, "Btn_Exchange", pCell, &UI_Exchange_Shop_Magic_Stone_GridItem::OnClickExchange);
}

// Without a product the cell keeps its empty texts; the page sets the product before calling this.
void UI_Exchange_Shop_Magic_Stone_GridItem::Refresh() {
  const ShopTemplateData* pProduct = m_ShopTemplateData;
  if (!pProduct) return;
  SetText(m_TitleLabel, Localised(pProduct->NAME()));
  SetIcon(m_ItemIconImage.Get(), pProduct->ICON());
}

// Opens the exchange dialog for the cell's product. The callback captures the page handle and the
// product pointer rather than the cell, so it still works if the page has been cleared in the
// meantime.
void UI_Exchange_Shop_Magic_Stone_GridItem::OnClickExchange() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Soul_Popup,
      [hParent = m_hParent, pProduct = m_ShopTemplateData](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Soul_Popup>() : nullptr;
        if (!pPopup) return;
        pPopup->PARENT_HANDLER(hParent.Get());
        // Set before Refresh, which returns at once without a product.
        pPopup->SHOP_TEMPLATE_DATA(pProduct);
        pPopup->Refresh();
      },
      false);
}

// ---- UI_Exchange_Soul_Popup ----

void UI_Exchange_Soul_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Exchange_Soul_Popup>();
  AddLabel(root, "Label_Title", "Magic stone exchange");
  engine::GameObject* pCost = AddChild(root, "Cost");
  pPopup->m_CostIcon = AddImage(*pCost, "Icon")->GetComponent<ui::Image>();
  pPopup->m_CostUnitLabel = AddLabel(*pCost, "Label_Unit", "");
  AddLabel(root, "Label_Arrow", ">");
  engine::GameObject* pReceive = AddChild(root, "Receive");
  pPopup->m_ReceiveIcon = AddImage(*pReceive, "Icon")->GetComponent<ui::Image>();
  pPopup->m_ReceiveUnitLabel = AddLabel(*pReceive, "Label_Unit", "");
  AddLabel(root, "Label_CostTitle", "Paid");
  pPopup->m_CostTotalLabel = AddLabel(root, "Label_CostTotal", "0");
  AddLabel(root, "Label_ReceiveTitle", "Received");
  pPopup->m_ReceiveTotalLabel = AddLabel(root, "Label_ReceiveTotal", "0");
  engine::GameObject* pSlider = AddImage(root, "Slider");
  auto* pBar = pSlider->AddComponent<ui::Slider>();
  // The slider counts whole exchange units, so the totals are exact multiples of the unit price.
  // Its range of 0 to 1 is a placeholder until Refresh knows how many units the player can pay
  // for.
  pBar->SetWholeNumbers(true);
  pBar->SetMinValue(0);
  pBar->SetMaxValue(1);
  pPopup->m_Slider = pBar;
  template_build::AddButton(root, "Btn_Left", "Label", "-");
  template_build::AddButton(root, "Btn_Right", "Label", "+");
  engine::GameObject* pExchange = template_build::AddButton(root, "Btn_Exchange", "Label", "Exchange");
  pPopup->m_ExchangeButton = pExchange->GetComponent<ui::Button>();
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Left", pPopup, &UI_Exchange_Soul_Popup::OnClickLeft);
  template_build::BindButton(root, "Btn_Right", pPopup, &UI_Exchange_Soul_Popup::OnClickRight);
  template_build::BindButton(root, "Btn_Exchange", pPopup, &UI_Exchange_Soul_Popup::OnClickExchange);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Exchange_Soul_Popup::OnClickExit);
}

void UI_Exchange_Soul_Popup::Awake() { ExchangeAddToStack(SelfObject()); }

// Listens to the slider while the dialog is enabled. OnDisable has to remove a delegate bound to
// the same object and method, or enabling the dialog again would add a second listener.
void UI_Exchange_Soul_Popup::OnEnable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Add(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Soul_Popup::OnValueChanged));
}

void UI_Exchange_Soul_Popup::OnDisable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Remove(
        engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Soul_Popup::OnValueChanged));
}

// Depends on m_CostItem, which Refresh resolves; before that, the count is zero.
double UI_Exchange_Soul_Popup::_Owned() const {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && m_CostItem ? pItems->GetItemCount(m_CostItem->KEY()) : 0;
}

// Draws the dialog from the product and from the totals that OnValueChanged last computed. It runs
// on opening and after slider changes, and an early return leaves the rest of the dialog as it
// was.
void UI_Exchange_Soul_Popup::Refresh() {
  const ShopTemplateData* pProduct = m_ShopTemplateData;
  if (!pProduct) return;
  // Resolved before the counts are read, since _Owned and OnValueChanged rely on this field.
  m_CostItem = ExchangeItemTemplate(pProduct->COST_ID());
  if (!m_CostItem) return;
  SetIcon(m_CostIcon.Get(), m_CostItem->ICON_NAME());
  m_dCostUnit = pProduct->COST_COUNT();
  SetText(m_CostUnitLabel, VornaGlobal::ConvertVornaNumber(m_dCostUnit, 0));

  const ItemPackageTemplate* pPackage =
      pProduct->PACKAGE_NAME().empty()
          ? nullptr
          : RewardPackageManager::Instance()->GetItemPackageTemplate(pProduct->PACKAGE_NAME());
  if (!pPackage) return;
  for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    // The received side of the dialog shows a plain item, so package entries of other kinds are
    // passed over.
    if (!pEntry || pEntry->PACKAGE_TYPE != eItemPackageType::E_ITEM_PACKAGE_ITEM) continue;
    const BaseItemTemplate* pItem = ExchangeItemTemplate(pEntry->DATA_KEY);
    if (!pItem) continue;
    // The loop runs on to the end, so if a package has several item entries the last one decides
    // the item and its amount per unit.
    m_ReceiveItem = pItem;
    m_dReceiveUnit = pEntry->MAX_COUNT;
  }
  if (m_ReceiveItem && !m_ReceiveItem->ICON_NAME().empty()) SetIcon(m_ReceiveIcon.Get(), m_ReceiveItem->ICON_NAME());
  SetText(m_ReceiveUnitLabel, VornaGlobal::ConvertVornaNumber(m_dReceiveUnit, 0));

  const double dOwned = _Owned();
  // Single precision, as the slider counts.
  const float fUnits = m_dCostUnit > 0 ? static_cast<float>(dOwned) / static_cast<float>(m_dCostUnit) : 0.f;
  // The top of the slider is the number of whole units that can be paid for, but at least 1. With
  // 250 held at 100 a unit, 2.5 becomes 2; with 50 held, 0.5 becomes 1, so the slider can still be
  // moved and show what is lacking.
  if (ui::Slider* pSlider = m_Slider.Get()) pSlider->SetMaxValue(fUnits <= 1.f ? 1.f : std::floor(fUnits));

  // The failure colour needs both a slider above zero and too little for a single unit. At zero
  // the totals stay in the success colour, whatever the player holds.
  const bool bAffordable = !(m_fValue > 0 && dOwned < m_dCostUnit);
  const engine::Color colour = bAffordable ? VornaGlobal::GetSuccessYellowColor() : VornaGlobal::GetFailedColor();
  SetText(m_CostTotalLabel, VornaGlobal::ConvertVornaNumber(m_dCostTotal, 0));
  SetText(m_ReceiveTotalLabel, VornaGlobal::ConvertVornaNumber(m_dReceiveTotal, 0));
  if (ui::Label* pCost = m_CostTotalLabel.Get()) pCost->SetColor(colour);
  if (ui::Label* pReceive = m_ReceiveTotalLabel.Get()) pReceive->SetColor(colour);
  // Nothing to receive means no trade: this covers the slider at zero and the case where
  // OnValueChanged set the total to zero because one unit cannot be paid.
  if (ui::Button* pButton = m_ExchangeButton.Get()) pButton->SetInteractable(m_dReceiveTotal > 0);
}

// Turns the slider's unit count into the two totals and redraws. It does nothing until Refresh has
// found the item that is paid.
void UI_Exchange_Soul_Popup::OnValueChanged(float fValue) {
  if (!m_CostItem || m_CostItem->KEY().empty()) return;
  if (m_Slider.Get()) m_fValue = fValue;
  const double dUnits = m_fValue;
  m_dCostTotal = m_dCostUnit * dUnits;
  m_dReceiveTotal = m_dReceiveUnit * dUnits;
  const double dOwned = _Owned();
  // When not even one unit can be paid, the dialog shows what is held and a gain of zero. With 60
  // held at 100 a unit, the slider at 1 first gives a cost of 100, which becomes 60, and the zero
  // gain disables the exchange button.
  if (dUnits > 0 && dOwned < m_dCostUnit) {
    m_dCostTotal = dOwned;
    m_dReceiveTotal = 0;
  }
  // Comes last because it draws the totals computed above.
  Refresh();
}

// Steps the slider down by one unit and leaves the totals to OnValueChanged, which is bound to the
// slider, so buttons and dragging take the same path.
void UI_Exchange_Soul_Popup::OnClickLeft() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() > pSlider->MinValue()) pSlider->SetValue(pSlider->Value() - 1);
}

void UI_Exchange_Soul_Popup::OnClickRight() {
  ui::Slider* pSlider = m_Slider.Get();
  // Stops at the maximum that Refresh derived from the held amount.
  if (pSlider && pSlider->Value() < pSlider->MaxValue()) pSlider->SetValue(pSlider->Value() + 1);
}

void UI_Exchange_Soul_Popup::OnClickExchange() {
  // Needs at least one whole unit. Too small a holding is handled by the button, which Refresh
  // disables while there is nothing to receive.
  if (!m_ShopTemplateData || m_fValue < 1) return;
  // Sends the product and the number of units, not the totals shown. The handle drops the answer
  // if the dialog has been closed in the meantime.
  ClientNetworkManager::Instance()->SendExchangeSoul(
      m_ShopTemplateData->KEY(), m_fValue,
      [hSelf = engine::Handle<UI_Exchange_Soul_Popup>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                             const json::NodePtr& dicBody) {
        if (UI_Exchange_Soul_Popup* pPopup = hSelf.Get()) pPopup->OnReceivedExchangeSoul(eType, eResult, dicBody);
      });
}

void UI_Exchange_Soul_Popup::OnReceivedExchangeSoul(ePacketMessageType, ePacketResult eResult,
                                                    const json::NodePtr& dicBody) {
  // The page outlives the dialog that is closed first.
  engine::Handle<UI_Exchange_Page_Magic_Stone_Shop> hParent = m_hParent;
  // Closed on failure too, and before the reward popup is made: closing the top popup afterwards
  // would take the rewards away instead of this dialog.
  OnClickExit();
  if (eResult == ePacketResult::SUCCESS) {
    UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
                                     {std::any(ClientBodyProcess::GetArrayData1(dicBody))});
  }
  // The page is redrawn whether the exchange succeeded or not, provided it still exists.
  if (UI_Exchange_Page_Magic_Stone_Shop* pParent = hParent.Get()) pParent->RefreshPage();
}

void UI_Exchange_Soul_Popup::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- UI_Exchange_Weapon_GridItem ----

void UI_Exchange_Weapon_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Exchange_Weapon_GridItem>();
  // The icon is itself the button that opens the exchange popup, with the weapon's picture as its
  // child.
  engine::GameObject* pIcon = template_build::AddButton(root, "Btn_Icon", "Label", "");
  pCell->m_IconButton = pIcon->GetComponent<ui::Button>();
  pCell->m_WeaponIconImage = AddImage(*pIcon, "Icon")->GetComponent<ui::Image>();
  pCell->m_WeaponFrameLine = AddImage(root, "FrameLine");
  engine::GameObject* pSuper = AddImage(root, "SuperFrameLine");
  pSuper->SetActive(false);
  pCell->m_WeaponSuperFrameLine = pSuper;
  pCell->m_WeaponLevelLabel = AddLabel(root, "Label_Level", "");
  pCell->m_ItemCountLabel = AddLabel(root, "Label_Count", "");
  engine::GameObject* pDetail = template_build::AddButton(root, "Btn_Detail", "Label", "Info");
  // Hidden at first, because the detail button belongs to the copy inside the exchange popup;
  // _RefreshGridMode switches it.
  pDetail->SetActive(false);
  pCell->m_DetailButton = pDetail;
  template_build::BindButton(root, "Btn_Icon", pCell, &UI_Exchange_Weapon_GridItem::OnClickSelect);
  template_build::BindButton(root, "Btn_Detail", pCell, &UI_Exchange_Weapon_GridItem::OnClickDetailView);
}

// Draws the cell from the info it was given and does not look the weapon's record up again. An
// unknown key leaves the icon unchanged while the other widgets are still updated.
void UI_Exchange_Weapon_GridItem::Refresh() {
  if (const BaseItemTemplate* pWeapon = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY)) {
    SetIcon(m_WeaponIconImage.Get(), pWeapon->ICON_NAME());
  }
  SetActive(m_WeaponFrameLine, true);
  // Both marks are set on each refresh because pooled cells are reused, and an earlier weapon's
  // super frame would otherwise stay visible.
  SetActive(m_WeaponSuperFrameLine, m_ExchangeItemInfo.AWAKE);
  SetText(m_WeaponLevelLabel, "Lv." + std::to_string(m_ExchangeItemInfo.LEVEL));
  _RefreshGridMode();
}

// One cell class serves two places. In the grid it can be clicked and shows the count held; inside
// the exchange popup the click is disabled, so the copy cannot open a further popup, and the
// detail button appears.
void UI_Exchange_Weapon_GridItem::_RefreshGridMode() {
  const bool bPopup = m_eMode == eGridMode::POPUP_MODE;
  if (ui::Button* pIcon = m_IconButton.Get()) pIcon->SetInteractable(!bPopup);
  SetActive(m_DetailButton, bPopup);
  if (!bPopup) {
    SetText(m_ItemCountLabel, VornaGlobal::ConvertVornaNumber(m_ExchangeItemInfo.ITEM_COUNT, 0));
    return;
  }
  // Inside the popup the count is the price of one exchange unit.
  if (const ExchangeTemplateData* pRow = ExchangeTemplateManager::Instance()->GetExchangeData(
          eExchangePageType::WEAPON, m_ExchangeItemInfo.ITEM_TKEY)) {
    SetText(m_ItemCountLabel, VornaGlobal::ConvertVornaNumber(pRow->ITEM_COUNT, 0));
  }
}

// Opens the exchange popup for this weapon. The cell is reached through a handle because the popup
// may be made after the cell has gone.
void UI_Exchange_Weapon_GridItem::OnClickSelect() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Popup,
      [hSelf = engine::Handle<UI_Exchange_Weapon_GridItem>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Exchange_Weapon_GridItem* pCell = hSelf.Get();
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Popup>() : nullptr;
        if (!pCell || !pPopup) return;
        pPopup->PARENT_HANDLER(pCell->PARENT_HANDLER());
        pPopup->EXCHANGE_ITEM_INFO(pCell->EXCHANGE_ITEM_INFO());
        // Has to come before SetGrid, which picks the kind of cell by page type and then refreshes
        // from the exchange row of that type.
        pPopup->PAGE_TYPE(eExchangePageType::WEAPON);
        pPopup->SetGrid(pCell->SelfObject());
      },
      false);
}

// Opens the weapon's detail popup. The key is copied into the callback, so the result does not
// depend on the cell still being there.
void UI_Exchange_Weapon_GridItem::OnClickDetailView() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Weapon_Detail_Popup,
      [strKey = m_ExchangeItemInfo.ITEM_TKEY](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pDetail = pMade ? pMade->GetComponent<UI_Weapon_Detail_Main>() : nullptr;
        const BaseItemTemplate* pWeapon = ExchangeItemTemplate(strKey);
        if (pDetail && pWeapon) pDetail->ITEM_TEMPLATE(pWeapon);
      },
      false);
}

// ---- UI_Exchange_Pet_GridItem ----

void UI_Exchange_Pet_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Exchange_Pet_GridItem>();
  engine::GameObject* pIcon = template_build::AddButton(root, "Btn_Icon", "Label", "");
  pCell->m_IconButton = pIcon->GetComponent<ui::Button>();
  pCell->m_PetIconImage = AddImage(*pIcon, "Icon")->GetComponent<ui::Image>();
  pCell->m_PetFrameLine = AddImage(root, "FrameLine")->GetComponent<ui::Image>();
  engine::GameObject* pWake = AddImage(root, "WakeFrameLine");
  // The awake frame starts hidden and is switched by Refresh according to the pet's awake state.
  pWake->SetActive(false);
  pCell->m_PetWakeFrameLine = pWake->GetComponent<ui::Image>();
  engine::GameObject* pSelect = AddImage(root, "Select");
  pSelect->SetActive(false);
  pCell->m_SelectObject = pSelect;
  pCell->m_PetLevelLabel = AddLabel(root, "Label_Level", "");
  pCell->m_ItemCountLabel = AddLabel(root, "Label_Count", "");
  template_build::BindButton(root, "Btn_Icon", pCell, &UI_Exchange_Pet_GridItem::OnClickSelect);
}

// Picks the icon and the frame colour by the pet's current rank, not its default one, so a pet
// that has risen in rank looks different here.
void UI_Exchange_Pet_GridItem::Refresh() {
  if (!SelfUser()) return;
  if (const CharacterInfoTable* pInfo =
          CharacterManager::Instance()->GetCharacterInfoTable(m_ExchangeItemInfo.ITEM_TKEY))
    SetIcon(m_PetIconImage.Get(), pInfo->GetIconName(m_ExchangeItemInfo.NOW_RANK));
  const engine::Color colour = VornaGlobal::GetRankColor(m_ExchangeItemInfo.NOW_RANK);
  if (ui::Image* pFrame = m_PetFrameLine.Get()) pFrame->SetColor(colour);
  if (ui::Image* pWake = m_PetWakeFrameLine.Get()) {
    pWake->SetColor(colour);
    // Set in both directions, since a reused cell may still show the awake frame of the pet it
    // held before.
    pWake->GetGameObject()->SetActive(m_ExchangeItemInfo.AWAKE);
  }
  SetText(m_PetLevelLabel, "+" + std::to_string(m_ExchangeItemInfo.LEVEL));
  _RefreshGridMode();
}

// The same two modes as the weapon cell, but a pet cell has no detail button to switch.
void UI_Exchange_Pet_GridItem::_RefreshGridMode() {
  const bool bPopup = m_eMode == eGridMode::POPUP_MODE;
  if (ui::Button* pIcon = m_IconButton.Get()) pIcon->SetInteractable(!bPopup);
  if (!bPopup) {
    SetText(m_ItemCountLabel, VornaGlobal::ConvertVornaNumber(m_ExchangeItemInfo.ITEM_COUNT, 0));
    return;
  }
  // Inside the popup the count is the price of one exchange unit.
  if (const ExchangeTemplateData* pRow =
          ExchangeTemplateManager::Instance()->GetExchangeData(eExchangePageType::PET, m_ExchangeItemInfo.ITEM_TKEY)) {
    SetText(m_ItemCountLabel, VornaGlobal::ConvertVornaNumber(pRow->ITEM_COUNT, 0));
  }
}

// Follows the weapon cell's steps with the pet page type; parent, info and type are all set before
// SetGrid copies the cell and draws the popup.
void UI_Exchange_Pet_GridItem::OnClickSelect() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Popup,
      [hSelf = engine::Handle<UI_Exchange_Pet_GridItem>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Exchange_Pet_GridItem* pCell = hSelf.Get();
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Popup>() : nullptr;
        if (!pCell || !pPopup) return;
        pPopup->PARENT_HANDLER(pCell->PARENT_HANDLER());
        pPopup->EXCHANGE_ITEM_INFO(pCell->EXCHANGE_ITEM_INFO());
        pPopup->PAGE_TYPE(eExchangePageType::PET);
        pPopup->SetGrid(pCell->SelfObject());
      },
      false);
}

// ---- UI_Exchange_Item_GridItem ----

void UI_Exchange_Item_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Exchange_Item_GridItem>();
  pCell->m_ItemIconImage = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pCell->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pCell->m_ItemHaveCountLabel = AddLabel(root, "Label_Count", "0");
  template_build::AddButton(root, "Btn_Exchange", "Label", "Exchange");
  template_build::BindButton(root, "Btn_Exchange", pCell, &UI_Exchange_Item_GridItem::OnClickExchange);
}

// Empty names and icons are skipped, so they do not overwrite what the cell shows. The count comes
// from the info and is set even when the item has no template.
void UI_Exchange_Item_GridItem::Refresh() {
  if (m_ExchangeItemInfo.ITEM_TKEY.empty()) return;
  if (const BaseItemTemplate* pItem = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY)) {
    if (!pItem->ITEM_NAME().empty()) SetText(m_TitleLabel, Localised(pItem->ITEM_NAME()));
    if (!pItem->ICON_NAME().empty()) SetIcon(m_ItemIconImage.Get(), pItem->ICON_NAME());
  }
  SetText(m_ItemHaveCountLabel, VornaGlobal::ConvertVornaNumber(m_ExchangeItemInfo.ITEM_COUNT, 0));
}

// Captures the info by value and the page by handle, so the popup can be filled even if this cell
// has gone back to the pool.
void UI_Exchange_Item_GridItem::OnClickExchange() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Popup,
      [hParent = m_hParent, info = m_ExchangeItemInfo](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Popup>() : nullptr;
        if (!pPopup) return;
        pPopup->PARENT_HANDLER(hParent.Get());
        pPopup->EXCHANGE_ITEM_INFO(info);
        pPopup->PAGE_TYPE(eExchangePageType::ITEM);
        // An item has no cell to copy, so the popup uses its own icon and price block instead of
        // SetGrid.
        pPopup->SetItem();
      },
      false);
}

// ---- UI_Exchange_Popup ----

void UI_Exchange_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Exchange_Popup>();
  AddLabel(root, "Label_Title", "Exchange");
  // An empty holder for the copied pet or weapon cell. It and the cost block below are
  // alternatives: SetGrid hides the block, SetItem shows it.
  pPopup->m_GridPosition = AddChild(root, "GridPosition")->GetTransform();
  engine::GameObject* pCost = AddChild(root, "Cost");
  pPopup->m_CostItemInfo = pCost;
  pPopup->m_CostItemImage = AddImage(*pCost, "Icon")->GetComponent<ui::Image>();
  pPopup->m_CostItemCountLabel = AddLabel(*pCost, "Label_Unit", "");
  AddLabel(root, "Label_Arrow", ">");
  engine::GameObject* pReceive = AddChild(root, "Receive");
  pPopup->m_ReceiveItemImage = AddImage(*pReceive, "Icon")->GetComponent<ui::Image>();
  pPopup->m_ReceiveItemCountLabel = AddLabel(*pReceive, "Label_Unit", "");
  AddLabel(root, "Label_CostTitle", "Paid");
  pPopup->m_CostCountLabel = AddLabel(root, "Label_CostTotal", "0");
  AddLabel(root, "Label_ReceiveTitle", "Received");
  pPopup->m_ReceiveCountLabel = AddLabel(root, "Label_ReceiveTotal", "0");
  auto* pBar = AddImage(root, "Slider")->AddComponent<ui::Slider>();
  pBar->SetWholeNumbers(true);
  pBar->SetMinValue(0);
  pBar->SetMaxValue(1);
  pPopup->m_Slider = pBar;
  template_build::AddButton(root, "Btn_Left", "Label", "-");
  template_build::AddButton(root, "Btn_Right", "Label", "+");
  engine::GameObject* pExchange = template_build::AddButton(root, "Btn_Exchange", "Label", "Exchange");
  pPopup->m_ExchangeButton = pExchange->GetComponent<ui::Button>();
  // Stays off until Refresh finds a valid row and something to receive.
  pPopup->m_ExchangeButton.Get()->SetInteractable(false);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Left", pPopup, &UI_Exchange_Popup::OnClickLeft);
  template_build::BindButton(root, "Btn_Right", pPopup, &UI_Exchange_Popup::OnClickRight);
  template_build::BindButton(root, "Btn_Exchange", pPopup, &UI_Exchange_Popup::OnClickExchange);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Exchange_Popup::OnClickExit);
}

void UI_Exchange_Popup::Awake() { ExchangeAddToStack(SelfObject()); }

// Slider changes are followed only while the popup is enabled; the Add here and the Remove in
// OnDisable must name the same object and method.
void UI_Exchange_Popup::OnEnable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Add(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Popup::OnValueChanged));
}

void UI_Exchange_Popup::OnDisable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Remove(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Popup::OnValueChanged));
}

// The exchange row for the chosen thing, looked up by page type and key. It is fetched anew on
// each use and not cached, so the type and info must be set before the methods that call it.
const ExchangeTemplateData* UI_Exchange_Popup::_Row() const {
  if (m_ExchangeItemInfo.ITEM_TKEY.empty()) return nullptr;
  return ExchangeTemplateManager::Instance()->GetExchangeData(m_ePageType, m_ExchangeItemInfo.ITEM_TKEY);
}

// Prepares the popup for a plain item. Without a row it stops after showing the cost block and
// leaves the exchange button in its initial disabled state.
void UI_Exchange_Popup::SetItem() {
  SetActive(m_CostItemInfo, true);
  const ExchangeTemplateData* pRow = _Row();
  if (!pRow) return;
  if (const BaseItemTemplate* pSource = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY))
    SetIcon(m_CostItemImage.Get(), pSource->ICON_NAME());
  SetText(m_CostItemCountLabel, VornaGlobal::ConvertVornaNumber(pRow->ITEM_COUNT, 0));
  Refresh();
}

namespace {

// The popup's copy of a pet or weapon cell, in popup mode; null when the source is not that cell.
template <class Cell>
engine::GameObject* ExchangeCopyCell(engine::GameObject* pSourceObject, engine::Transform* pHolder,
                                     UI_Exchange_Page_BasePage* pParent, const stExchangeItemInfo& info) {
  // The copy is made from the cell's template and filled from info. The source object serves only
  // to check the cell's type and stays untouched on its page.
  engine::Prefab* pPrefab = ExchangePrefab(Cell::kTemplateName);
  if (!pSourceObject || !pSourceObject->GetComponent<Cell>() || !pPrefab) return nullptr;
  engine::GameObject* pMade = engine::Instantiate(*pPrefab, pHolder);
  auto* pCell = pMade ? pMade->GetComponent<Cell>() : nullptr;
  if (!pCell) return nullptr;
  pCell->PARENT_HANDLER(pParent);
  pCell->EXCHANGE_ITEM_INFO(info);
  // Set before Refresh, which uses the mode to choose between the held count and the price of a
  // unit.
  pCell->MODE(eGridMode::POPUP_MODE);
  pCell->Refresh();
  return pMade;
}

}  // namespace

// Prepares the popup for a pet or weapon by placing a copy of its cell in the holder. Page types
// other than PET are treated as weapons, so items go through SetItem instead.
void UI_Exchange_Popup::SetGrid(engine::GameObject* pCellObject) {
  SetActive(m_CostItemInfo, false);
  // An earlier copy is removed first, so calling this twice does not leave two cells in the
  // holder.
  if (engine::GameObject* pOld = m_hGridObject.Get()) engine::Destroy(pOld);
  engine::GameObject* pMade = m_ePageType == eExchangePageType::PET
                                  ? ExchangeCopyCell<UI_Exchange_Pet_GridItem>(pCellObject, m_GridPosition.Get(),
                                                                               m_hParent.Get(), m_ExchangeItemInfo)
                                  : ExchangeCopyCell<UI_Exchange_Weapon_GridItem>(pCellObject, m_GridPosition.Get(),
                                                                                  m_hParent.Get(), m_ExchangeItemInfo);
  // Without a copy the popup is not refreshed, so the exchange button keeps its state.
  if (!pMade) return;
  m_hGridObject = pMade;
  Refresh();
}

// Draws the reward, the slider's range and the totals kept in the fields. The row, the reward
// template and the source template are each required, and the first one missing ends the update
// there.
void UI_Exchange_Popup::Refresh() {
  const ExchangeTemplateData* pRow = _Row();
  const BaseItemTemplate* pReward = pRow ? ExchangeItemTemplate(pRow->ITEM_REWARD_TKEY) : nullptr;
  if (!pReward) return;
  SetIcon(m_ReceiveItemImage.Get(), pReward->ICON_NAME());
  SetText(m_ReceiveItemCountLabel, VornaGlobal::ConvertVornaNumber(pRow->ITEM_REWARD_COUNT, 0));
  const BaseItemTemplate* pSource = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY);
  if (!pSource) return;
  const double dOwned = ExchangeItemCount(pSource->KEY());
  // Single precision, as the slider counts.
  const float fUnits = pRow->ITEM_COUNT > 0 ? static_cast<float>(dOwned) / static_cast<float>(pRow->ITEM_COUNT) : 0.f;
  // Rounds down to whole units, with a minimum of 1. Holding 7 at 3 a unit gives 2.33 and a
  // maximum of 2; holding 2 gives 0.67 and a maximum of 1.
  if (ui::Slider* pSlider = m_Slider.Get()) pSlider->SetMaxValue(fUnits > 1.f ? std::floor(fUnits) : 1.f);
  // The failure colour appears only once the slider is above zero and a single unit costs more
  // than is held.
  const bool bAffordable = !(m_fNowValue > 0 && dOwned < pRow->ITEM_COUNT);
  const engine::Color colour = bAffordable ? VornaGlobal::GetSuccessYellowColor() : VornaGlobal::GetFailedColor();
  SetText(m_CostCountLabel, VornaGlobal::ConvertVornaNumber(m_AcquireItemValue, 0));
  SetText(m_ReceiveCountLabel, VornaGlobal::ConvertVornaNumber(m_ReceiveItemValue, 0));
  if (ui::Label* pCost = m_CostCountLabel.Get()) pCost->SetColor(colour);
  if (ui::Label* pReceive = m_ReceiveCountLabel.Get()) pReceive->SetColor(colour);
  // A row that costs nothing or gives nothing is bad data, not a free trade.
  const bool bSoundRow = pRow->ITEM_COUNT > 0 && pRow->ITEM_REWARD_COUNT > 0;
  if (ui::Button* pButton = m_ExchangeButton.Get()) pButton->SetInteractable(bSoundRow && m_ReceiveItemValue > 0);
}

// Recomputes both totals from the slider and redraws. Without a row or a source template the last
// value and totals stay in place.
void UI_Exchange_Popup::OnValueChanged(float fValue) {
  const ExchangeTemplateData* pRow = _Row();
  const BaseItemTemplate* pSource = pRow ? ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY) : nullptr;
  if (!pSource) return;
  if (m_Slider.Get()) m_fNowValue = fValue;
  const double dOwned = ExchangeItemCount(pSource->KEY());
  m_AcquireItemValue = pRow->ITEM_COUNT * m_fNowValue;
  m_ReceiveItemValue = pRow->ITEM_REWARD_COUNT * m_fNowValue;
  // Too little for one unit: the paid total falls back to the amount held and the gain to zero.
  // Holding 2 at 3 a unit with the slider at 1 shows 2 paid and 0 received, and Refresh then
  // disables the button.
  if (m_fNowValue > 0 && dOwned < pRow->ITEM_COUNT) {
    m_AcquireItemValue = dOwned;
    m_ReceiveItemValue = 0;
  }
  Refresh();
}

// Moves the slider by one unit, not below its minimum; the totals follow through OnValueChanged.
void UI_Exchange_Popup::OnClickLeft() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() > pSlider->MinValue()) pSlider->SetValue(pSlider->Value() - 1);
}

void UI_Exchange_Popup::OnClickRight() {
  ui::Slider* pSlider = m_Slider.Get();
  // The upper bound comes from the last Refresh, so the step cannot pass the number of units paid
  // for by the held amount, or 1 if that is less.
  if (pSlider && pSlider->Value() < pSlider->MaxValue()) pSlider->SetValue(pSlider->Value() + 1);
}

void UI_Exchange_Popup::OnClickExchange() {
  const ExchangeTemplateData* pRow = _Row();
  // Repeats the row checks behind the button's state, so a row without a price or a reward is not
  // sent even if this is called another way.
  if (!pRow || m_fNowValue < 1 || pRow->ITEM_COUNT <= 0 || pRow->ITEM_REWARD_COUNT <= 0) return;
  // The server gets the source key, the reward key and the number of units; the totals on display
  // stay local.
  ClientNetworkManager::Instance()->SendExchange(
      pRow->ITEM_TKEY, pRow->ITEM_REWARD_TKEY, m_fNowValue,
      [hSelf = engine::Handle<UI_Exchange_Popup>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                        const json::NodePtr& dicBody) {
        if (UI_Exchange_Popup* pPopup = hSelf.Get()) pPopup->_OnReceived(eType, eResult, dicBody);
      });
}

void UI_Exchange_Popup::_OnReceived(ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
  // The page outlives the popup that is closed first.
  engine::Handle<UI_Exchange_Page_BasePage> hParent = m_hParent;
  // The popup is closed on any result and before the reward popup is stacked, so the reward popup
  // is not the one that gets closed.
  UIManager::Instance()->CloseStackPopupUI();
  if (eResult == ePacketResult::SUCCESS) {
    UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
                                     {std::any(ClientBodyProcess::GetArrayData1(dicBody))});
  }
  if (UI_Exchange_Page_BasePage* pParent = hParent.Get()) {
    // The held counts may have changed, so the cells are built again with new counts before
    // RefreshPage draws them. This also drops a pet or weapon whose count has reached zero.
    pParent->MakeGrid();
    pParent->RefreshPage();
  }
}

void UI_Exchange_Popup::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Registration ----

void RegisterExchangeTemplates() {
  using assets::AssetRegistry;
  // Screens and popups are registered under the name of their eUIType, while grid cells use their
  // own kTemplateName, the name the pages pass to ExchangePrefab. The cell templates must be
  // registered before a page takes its first cell.
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Exchange_Shop)),
                                  &UI_Exchange_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Exchange_Popup)),
                                  &UI_Exchange_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Exchange_Soul_Popup)),
                                  &UI_Exchange_Soul_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Exchange_Shop_Magic_Stone_GridItem::kTemplateName,
                                  &UI_Exchange_Shop_Magic_Stone_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Exchange_Weapon_GridItem::kTemplateName,
                                  &UI_Exchange_Weapon_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Exchange_Pet_GridItem::kTemplateName, &UI_Exchange_Pet_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Exchange_Item_GridItem::kTemplateName, &UI_Exchange_Item_GridItem::BuildTemplate);
}
