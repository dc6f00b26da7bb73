/*
 * Drives a tabbed carousel whose whole position is a tab index and an entry index. Tab clicks,
 * arrows and SelectPackage change those two and call Refresh, which redraws the screen from the
 * shop layout in force. Pages and dots are borrowed from the object pool: a page stays cached in
 * m_dicPage under its template key until the tab changes, a package is selected or the screen is
 * disabled, while the dots are swapped for new ones as Refresh reaches them. The two Build
 * functions create the widget trees these methods work on.
 */
#include "shop/ui/UI_Package_Shop_Main.h"

#include <algorithm>
#include <string>

#include "core/GameObjectPoolManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Layout.h"

namespace {

const ShopDateData* PackageLayout() {
  return ShopTemplateManager::HasInstance() ? ShopTemplateManager::Instance()->GetCurrentDateShopListData() : nullptr;
}

// Needs a layout, which callers get only after PackageLayout has found the manager, so Instance()
// is used here without another HasInstance test. An empty key means the layout gives this tab no
// list.
const ShopListData* PackageList(const ShopDateData& layout, eShopTabType eType) {
  const std::string strKey = layout.GetTabList(eType);
  return strKey.empty() ? nullptr : ShopTemplateManager::Instance()->GetShopListData(strKey);
}

using widget_util::SetActive;

// Objects already destroyed are skipped. When the pool itself is gone the object is destroyed
// instead, so it does not stay behind without an owner.
void ReleaseToPool(engine::GameObject* pObject) {
  if (!engine::IsAlive(pObject)) return;
  if (GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
  } else {
    engine::Destroy(pObject);
  }
}

}  // namespace

void UI_ShopPackage_Point_EventHandler::Refresh(bool bSelected) {
  SetActive(m_OnObject, bSelected);
  SetActive(m_OffObject, !bSelected);
}

void UI_Package_Shop_Main::BuildTemplate(engine::GameObject& root) {
  using template_build::AddChild;
  using template_build::AddImage;
  using template_build::AddLabel;
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_Package_Shop_Main>();
  pMain->m_strDotTemplate = kDotTemplate;
  AddLabel(root, "Label_Title", "Packages");
  using Click = void (UI_Package_Shop_Main::*)();
  // The click handlers take no argument, so each tab needs its own function to carry its index.
  // The order here must match the tab order, as must that of kTitles.
  static constexpr Click kClicks[kTabCount] = {&UI_Package_Shop_Main::OnClickTab0, &UI_Package_Shop_Main::OnClickTab1,
                                               &UI_Package_Shop_Main::OnClickTab2, &UI_Package_Shop_Main::OnClickTab3};
  static constexpr const char* kTitles[kTabCount] = {"Special", "Gold", "Value", "Event"};
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (int32_t i = 0; i < kTabCount; ++i) {
    const std::string strName = "Tab_" + std::to_string(i);
    engine::GameObject* pTab = AddImage(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Button>();
    engine::GameObject* pOn = AddImage(*pTab, "On");
    AddLabel(*pOn, "Label", kTitles[i]);
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    AddLabel(*pOff, "Label", kTitles[i]);
    // Filled in tab order, because Refresh compares the position in these two lists with
    // m_nSelectTabIndex.
    pMain->m_listTabOn.emplace_back(pOn);
    pMain->m_listTabOff.emplace_back(pOff);
    template_build::BindButton(*pTabs, strName.c_str(), pMain, kClicks[i]);
  }
  pMain->m_AttachPosition = AddChild(root, "Attach");
  pMain->m_DotLayout = AddChild(root, "Dots");
  auto* pDots = pMain->m_DotLayout.Get()->AddComponent<ui::GridLayoutGroup>();
  pDots->SetCellSize({36, 36});
  pDots->SetSpacing(20);
  pMain->m_LeftArrow = template_build::AddButton(root, "Btn_Left", "Label", "<");
  pMain->m_RightArrow = template_build::AddButton(root, "Btn_Right", "Label", ">");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Left", pMain, &UI_Package_Shop_Main::OnClickLeft);
  template_build::BindButton(root, "Btn_Right", pMain, &UI_Package_Shop_Main::OnClickRight);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Package_Shop_Main::OnClickExit);
}

void UI_Package_Shop_Main::BuildDotTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* pDot = root.AddComponent<UI_ShopPackage_Point_EventHandler>();
  pDot->m_OnObject = template_build::AddImage(root, "On");
  pDot->m_OffObject = template_build::AddImage(root, "Off");
}

eShopTabType UI_Package_Shop_Main::TabType(int32_t nIndex) {
  switch (nIndex) {
    case 1:
      return eShopTabType::SHOP_TAB_PACKAGE_1;
    case 2:
      return eShopTabType::SHOP_TAB_PACKAGE_2;
    case 3:
      return eShopTabType::SHOP_TAB_PACKAGE_3;
    default:
      return eShopTabType::SHOP_TAB_PACKAGE;
  }
}

// Undoes TabType for 0 to 3. Types that are no package tab also give 0, so a 0 does not prove that
// the type was the first package tab.
int32_t UI_Package_Shop_Main::TabIndex(eShopTabType eType) {
  switch (eType) {
    case eShopTabType::SHOP_TAB_PACKAGE_1:
      return 1;
    case eShopTabType::SHOP_TAB_PACKAGE_2:
      return 2;
    case eShopTabType::SHOP_TAB_PACKAGE_3:
      return 3;
    default:
      return 0;
  }
}

void UI_Package_Shop_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// With three pages, index 0 gives 1, index 1 gives 2 and index 2 gives 3. The page count is tested
// first, since a single page at index 0 would otherwise count as the first of several.
int32_t UI_Package_Shop_Main::_GetArrowState(int32_t nPageCount) const {
  if (nPageCount < 2) return 0;
  if (m_nSelectIndex <= 0) return 1;
  if (m_nSelectIndex >= nPageCount - 1) return 3;
  return 2;
}

void UI_Package_Shop_Main::Refresh() {
  for (size_t i = 0; i < m_listTabOn.size(); ++i)
    SetActive(m_listTabOn[i], static_cast<int32_t>(i) == m_nSelectTabIndex);
  for (size_t i = 0; i < m_listTabOff.size(); ++i)
    SetActive(m_listTabOff[i], static_cast<int32_t>(i) != m_nSelectTabIndex);

  const ShopDateData* pLayout = PackageLayout();
  // Without a layout only the tab marks above have changed; the page, dots and arrows stay as they
  // were.
  if (!pLayout) return;
  const ShopListData* pList = PackageList(*pLayout, TabType(m_nSelectTabIndex));
  // A tab without entries still counts as one page, so it gets a single dot and the arrow tests at
  // the end hide both arrows.
  int32_t nPageCount = 1;
  if (!pList || pList->LIST_SHOP_TEMPLATE_KEY.empty()) {
    // No list leaves nothing to step through; the arrows must not reach a list of another tab.
    m_pCurrentList = nullptr;
    for (const auto& [strKey, hPage] : m_dicPage) SetActive(hPage, false);
  } else {
    // Set before the early returns below, so the arrow handlers measure their step against this
    // tab's list even when its page could not be made.
    m_pCurrentList = pList;
    nPageCount = static_cast<int32_t>(pList->LIST_SHOP_TEMPLATE_KEY.size());
    // The layout may have changed under an open screen.
    if (m_nSelectIndex < 0 || m_nSelectIndex >= nPageCount) return;
    const stShopListData& entry = pList->LIST_SHOP_TEMPLATE_KEY[static_cast<size_t>(m_nSelectIndex)];
    // A page is fetched once per template key; coming back to the entry only switches the cached
    // page on again. Each failure in this block returns before the key is stored, so the next
    // Refresh tries again.
    if (!m_dicPage.count(entry.SHOP_TEMPLATE_KEY)) {
      if (entry.SHOP_EVENT_PREFAB.empty() || !UIManager::HasInstance() || !GameObjectPoolManager::HasInstance()) return;
      engine::Prefab* pPrefab = UIManager::Instance()->GetUIPrefab(entry.SHOP_EVENT_PREFAB);
      engine::GameObject* pPage = pPrefab ? GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true) : nullptr;
      if (!pPage) return;
      if (engine::GameObject* pAttach = m_AttachPosition.Get())
        pPage->GetTransform()->SetParent(pAttach->GetTransform(), false);
      m_dicPage[entry.SHOP_TEMPLATE_KEY] = pPage;
    }
    // Hides the pages visited earlier on this tab and shows the one whose key matches.
    for (const auto& [strKey, hPage] : m_dicPage) SetActive(hPage, strKey == entry.SHOP_TEMPLATE_KEY);
    engine::GameObject* pShown = m_dicPage[entry.SHOP_TEMPLATE_KEY].Get();
    if (auto* pPage = pShown ? pShown->GetComponent<UI_Package_BasePage>() : nullptr) {
      // The tab and package kind must be set before RefreshInfo, which fills the page from them.
      // This runs for cached pages too, so a page shown again is also filled again.
      pPage->TAB_TYPE(entry.TAB_KEY);
      pPage->PACKAGE_TYPE(entry.PACKAGE_TYPE);
      pPage->RefreshInfo();
    }
  }

  _RefreshDots(nPageCount);
  // With three pages, index 0 shows only the right arrow, index 1 both and index 2 only the left.
  SetActive(m_LeftArrow, nPageCount > 1 && m_nSelectIndex > 0);
  SetActive(m_RightArrow, nPageCount > 1 && m_nSelectIndex < nPageCount - 1);
}

// Rebuilds the whole row instead of adjusting it, so the dot count and the lit dot come from the
// same page count and index. The prefab is looked up before the old dots are released; if it is
// not found, the old row stays.
void UI_Package_Shop_Main::_RefreshDots(int32_t nPageCount) {
  if (nPageCount < 1 || m_strDotTemplate.empty() || !UIManager::HasInstance() || !GameObjectPoolManager::HasInstance())
    return;
  engine::Prefab* pPrefab = UIManager::Instance()->GetUIPrefab(m_strDotTemplate);
  if (!pPrefab) return;
  for (const auto& hDot : m_listDot)
    if (UI_ShopPackage_Point_EventHandler* pDot = hDot.Get()) ReleaseToPool(pDot->SelfObject());
  m_listDot.clear();
  engine::GameObject* pLayout = m_DotLayout.Get();
  for (int32_t i = 0; i < nPageCount; ++i) {
    engine::GameObject* pMade = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
    auto* pDot = pMade ? pMade->GetComponent<UI_ShopPackage_Point_EventHandler>() : nullptr;
    if (!pDot) continue;
    pDot->Refresh(i == m_nSelectIndex);
    if (pLayout) pMade->GetTransform()->SetParent(pLayout->GetTransform(), false);
    m_listDot.emplace_back(pDot);
  }
}

// Gives the pages back instead of hiding them, so the next Refresh has to fetch and fill its page
// anew.
void UI_Package_Shop_Main::_ClearPages() {
  for (const auto& [strKey, hPage] : m_dicPage) ReleaseToPool(hPage.Get());
  m_dicPage.clear();
}

// Searches the tabs in order from 0 and stops at the first match, so a product listed on two tabs
// opens on the lower one. A key that is the second key of the third entry on tab 1 gives tab 1,
// index 2; a key found nowhere leaves both at 0. Unlike a tab click, this drops the cached pages
// even when the tab stays the same.
void UI_Package_Shop_Main::SelectPackage(const std::string& strShopKey) {
  int32_t nTab = 0;
  int32_t nIndex = 0;
  const ShopDateData* pLayout = PackageLayout();
  bool bFound = false;
  // An empty key names no product, though entries have empty second and third keys.
  for (int32_t nTabIndex = 0; pLayout && !strShopKey.empty() && !bFound && nTabIndex < kTabCount; ++nTabIndex) {
    const ShopListData* pList = PackageList(*pLayout, TabType(nTabIndex));
    if (!pList) continue;
    const auto& listEntry = pList->LIST_SHOP_TEMPLATE_KEY;
    const auto it = std::find_if(listEntry.begin(), listEntry.end(), [&](const stShopListData& entry) {
      return entry.SHOP_TEMPLATE_KEY == strShopKey || entry.SHOP_TEMPLATE_KEY_2 == strShopKey ||
             entry.SHOP_TEMPLATE_KEY_3 == strShopKey;
    });
    if (it == listEntry.end()) continue;
    nTab = nTabIndex;
    nIndex = static_cast<int32_t>(it - listEntry.begin());
    bFound = true;
  }
  m_nSelectTabIndex = nTab;
  m_nSelectIndex = nIndex;
  _ClearPages();
  Refresh();
}

void UI_Package_Shop_Main::OnClickTab(int32_t nIndex) {
  m_nSelectIndex = 0;
  // Compared before the new index is stored, or the change of tab would go unnoticed. Clicking the
  // open tab goes back to its first entry and keeps its pages.
  if (nIndex != m_nSelectTabIndex) _ClearPages();
  m_nSelectTabIndex = nIndex;
  Refresh();
}

void UI_Package_Shop_Main::OnClickLeft() {
  if (!m_pCurrentList || m_nSelectIndex <= 0) return;
  --m_nSelectIndex;
  Refresh();
}

void UI_Package_Shop_Main::OnClickRight() {
  // The size is made signed before 1 is taken off, so an empty list would give -1 and stop the
  // step rather than wrap to a huge number. With three entries the last step allowed is from 1 to
  // 2.
  if (!m_pCurrentList || m_nSelectIndex >= static_cast<int32_t>(m_pCurrentList->LIST_SHOP_TEMPLATE_KEY.size()) - 1)
    return;
  ++m_nSelectIndex;
  Refresh();
}

void UI_Package_Shop_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}
