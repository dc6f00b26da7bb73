/*
 * Builds the shop screens and the product cell they share. A screen finds its product list in the
 * current dated layout, makes one UI_Shop_GridItem per product, hands it the template and calls
 * its Refresh(), which works out limits, badges, price and button state from the user's data. A
 * click on a cell opens either the buy popup or the reset popup, and that popup gets a callback
 * that redraws the cell. Tabbed screens create and destroy their cells, the event shop grid
 * borrows them from a pool, and the event screen keeps one page per product key while it is
 * enabled.
 */
#include "screens/shop/UI_Shop_Main.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Shop_Popups.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

using widget_util::SetIcon;

using widget_util::SetInteractable;

// The layout in force now, or null when the template manager does not exist.
const ShopDateData* CurrentLayout() {
  return ShopTemplateManager::HasInstance() ? ShopTemplateManager::Instance()->GetCurrentDateShopListData() : nullptr;
}

const ShopListData* CurrentList(eShopTabType eType) {
  const ShopDateData* pDate = CurrentLayout();
  // A layout can only come from the manager, so a non-null pDate also proves that Instance() may
  // be used here. Callers rely on the same reasoning when they hold a list.
  return pDate ? ShopTemplateManager::Instance()->GetShopListData(pDate->GetTabList(eType)) : nullptr;
}

engine::Prefab* ShopPrefab(std::string_view strName) {
  return UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(strName) : nullptr;
}

// Screens call this from Awake(), which puts them on top of the stack that CloseTopPopup() works
// on.
void AddToStack(engine::GameObject* pObject) {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pObject);
}

using widget_util::CloseTopPopup;

using template_build::AddImage;

}  // namespace

// ---- UI_Shop_GridItem ----

void UI_Shop_GridItem::BuildTemplate(engine::GameObject& root, bool /*bMedium*/) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Shop_GridItem>();
  pCell->m_IconImage = AddImage(root, "Icon")->GetComponent<ui::Image>();
  pCell->m_NameLabel = AddLabel(root, "Label_Name", "");
  engine::GameObject* pRibbon = AddImage(root, "Ribbon");
  // The ribbon holds the description label, so hiding this one object for a product without a
  // description hides both.
  pCell->m_RibbonObject = pRibbon;
  pCell->m_DescLabel = AddLabel(*pRibbon, "Label_Desc", "");
  engine::GameObject* pRest = AddChild(root, "RestTime");
  pCell->m_RestTimeObject = pRest;
  pCell->m_RestTimeLabel = AddLabel(*pRest, "Label_RestTime", "");
  engine::GameObject* pLimit = AddChild(root, "Limit");
  pCell->m_LimitObject = pLimit;
  pCell->m_LimitCountLabel = AddLabel(*pLimit, "Label_Count", "");
  engine::GameObject* pInit = AddChild(root, "InitCount");
  pCell->m_InitCountObject = pInit;
  pCell->m_InitCountLabel = AddLabel(*pInit, "Label_Count", "");
  // The order matters: Refresh() lights the badge whose index is BADGE() - 1, so 1 is NEW, 2 is
  // HOT and 3 is BEST.
  static constexpr const char* kBadges[kBadgeCount][2] = {{"Badge_1", "NEW"}, {"Badge_2", "HOT"}, {"Badge_3", "BEST"}};
  for (const auto& badge : kBadges) {
    engine::GameObject* pBadge = AddImage(root, badge[0]);
    AddLabel(*pBadge, "Label", badge[1]);
    pCell->m_listBadge.emplace_back(pBadge);
  }
  engine::GameObject* pChalice = AddImage(root, "Chalice");
  pCell->m_ChaliceObject = pChalice;
  pCell->m_ChaliceCountLabel = AddLabel(*pChalice, "Label_Count", "");
  engine::GameObject* pButton = AddImage(root, "Btn_Purchase");
  pCell->m_PurchaseButton = pButton->AddComponent<ui::Button>();
  // Purchase, Ads and the pass countdown share the button. _RefreshCost() decides which of them
  // shows, so each is kept in its own handle.
  engine::GameObject* pPurchase = AddChild(*pButton, "Purchase");
  pCell->m_PurchaseObject = pPurchase;
  pCell->m_PriceIcon = AddImage(*pPurchase, "Icon")->GetComponent<ui::Image>();
  pCell->m_PriceCountLabel = AddLabel(*pPurchase, "Label_Count", "");
  engine::GameObject* pPrev = AddChild(*pButton, "PrevPrice");
  pCell->m_PrevPriceObject = pPrev;
  pCell->m_PrevPriceLabel = AddLabel(*pPrev, "Label_Count", "");
  // Starts hidden, and _DrawItemPrice() hides it again whenever it draws a price.
  pPrev->SetActive(false);
  engine::GameObject* pAds = AddChild(*pButton, "Ads");
  pCell->m_AdsObject = pAds;
  AddLabel(*pAds, "Label", "Watch");
  pCell->m_DailyPassRestTimeLabel = AddLabel(*pButton, "Label_PassRest", "");
  template_build::BindButton(root, "Btn_Purchase", pCell, &UI_Shop_GridItem::OnClickPurchase);
}

// Ticks left until the purchase count of this period starts over: the start of the next day, week
// or month, moved on by INIT_HOUR hours, minus now. At 15:00 a daily product has 9 hours to
// midnight plus INIT_HOUR hours.
int64_t UI_Shop_GridItem::_CalcRestTime(eShopBuyType eType, const DateTime& now) {
  const DateTime today = now.Date();
  int64_t lNext = 0;
  switch (eType) {
    case eShopBuyType::DAILY_COUNT:
      lNext = today.Ticks() + DateTime::kTicksPerDay;
      break;
    case eShopBuyType::WEEKLY_COUNT: {
      // Days to the coming Monday: from a Sunday one, from a Monday seven.
      const int nDays = (8 - today.DayOfWeek()) % 7;
      lNext = today.Ticks() + (nDays == 0 ? 7 : nDays) * DateTime::kTicksPerDay;
      break;
    }
    case eShopBuyType::MONTHLY_COUNT: {
      // December has no month 13, so it rolls over to January of the next year; other months just
      // add one. Starting from the first of the month avoids any arithmetic on month lengths.
      const int nYear = now.Month() == 12 ? now.Year() + 1 : now.Year();
      const int nMonth = now.Month() == 12 ? 1 : now.Month() + 1;
      lNext = DateTime::FromDate(nYear, nMonth, 1).Ticks();
      break;
    }
    default:
      // Types without a calendar period have no next reset, so they return before INIT_HOUR is
      // added.
      return 0;
  }
  return lNext + VornaGlobal::INIT_HOUR * DateTime::kTicksPerHour - now.Ticks();
}

// Redraws the whole cell from the template and the user's records. SHOP_TEMPLATE_DATA() must have
// been called first, and SECRET_ITEM_DATA() too for a secret product. When the template or the
// user is missing the cell keeps its earlier look.
void UI_Shop_GridItem::Refresh() {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  UserData* pSelf = SelfUser();
  if (!pTemplate || !pSelf) return;
  const auto* pShops = pSelf->GetManager<ShopInstanceManager>();
  const ShopInstanceData* pState = pShops ? pShops->GetInstanceData(std::string_view(pTemplate->KEY())) : nullptr;
  const eShopBuyType eBuyType = pTemplate->SHOP_BUY_TYPE();
  const bool bSecret = eBuyType == eShopBuyType::SECRET_SHOP_COUNT;
  int64_t lBought = 0;
  int32_t nInit = 0;
  if (!bSecret) {
    // No record means the product was never bought or reset, so both counts start at zero.
    lBought = pState ? pState->BUY_COUNT() : 0;
    nInit = pState ? pState->INIT_COUNT() : 0;
  } else {
    const SecretShopTemplateData* pSecretTemplate =
        SecretShopTemplateManager::HasInstance() ? SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate()
                                                 : nullptr;
    if (!pSecretTemplate) return;
    const auto* pSecretShops = pSelf->GetManager<SecretShopInstanceManager>();
    // The entry's count is used only when the user has data for the current template's type;
    // otherwise the product counts as not bought.
    if (pSecretShops && pSecretShops->GetInstanceData(pSecretTemplate->DATA_TYPE()) && m_SecretShopData)
      lBought = m_SecretShopData->BUY_COUNT;
  }

  SetIcon(m_IconImage.Get(), pTemplate->ICON());
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  // The ribbon is switched in both directions because a pooled cell may last have shown a product
  // that had a description.
  SetActive(m_RibbonObject, !pTemplate->DESC().empty());
  SetText(m_DescLabel, pTemplate->DESC().empty() ? "" : Localised(pTemplate->DESC()));

  SetActive(m_RestTimeObject, eBuyType != eShopBuyType::NONE);
  if (eBuyType != eShopBuyType::NONE) {
    const DateTime now = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->NOW() : DateTime(0);
    SetText(m_RestTimeLabel, VornaGlobal::ConvertVornaTime(_CalcRestTime(eBuyType, now), 2));
  }

  const int64_t lLimit = pTemplate->BUY_COUNT();
  bool bDisabled = false;
  if (!bSecret) {
    // For an ordinary product a limit of 0 means unlimited: no counter is shown and the cell is
    // never disabled by its count.
    SetActive(m_LimitObject, lLimit != 0);
    if (lLimit != 0) {
      // Both figures are held at zero or above. A limit of 5 with 3 bought reads "(2/5)"; with 5
      // or more bought it reads "(0/5)" and the product is disabled.
      const int64_t lShownLimit = std::max<int64_t>(lLimit, 0);
      SetText(m_LimitCountLabel,
              "(" + std::to_string(std::max<int64_t>(lLimit - lBought, 0)) + "/" + std::to_string(lShownLimit) + ")");
      bDisabled = lLimit - lBought < 1;
    }
  } else {
    // Here a limit of 0 means the opposite of the ordinary case: a secret product without a
    // positive limit cannot be bought.
    bDisabled = lLimit - lBought < 1 || lLimit < 1;
  }

  // BADGE() counts from one. A value of 0 gives -1, which matches no index, so all badges go dark.
  for (size_t i = 0; i < m_listBadge.size(); ++i)
    SetActive(m_listBadge[i], pTemplate->BADGE() - 1 == static_cast<int32_t>(i));

  // Has to follow the limit block, because in reset mode it hides the limit counter that was just
  // switched on.
  _RefreshCost(bDisabled, nInit, pTemplate->INIT_COUNT());
  _RefreshBonus();
}

// Shows a price paid in an item and lets the button follow what the user holds. It serves both the
// normal cost and the cost of a reset, and expects the caller to apply any sold-out state
// afterwards.
void UI_Shop_GridItem::_DrawItemPrice(const std::string& strItemKey, double dCount) {
  SetActive(m_PurchaseObject, true);
  SetActive(m_AdsObject, false);
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strItemKey);
  SetIcon(m_PriceIcon.Get(), pItem ? pItem->ICON_NAME() : "");
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  // Holding exactly the price is enough. Without item data the price counts as not affordable.
  const bool bEnough = pItems && pItems->GetItemCount(strItemKey) >= dCount;
  if (ui::Label* pLabel = m_PriceCountLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(dCount, 0));
    pLabel->SetColor(bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  SetInteractable(m_PurchaseButton, bEnough);
  SetActive(m_PrevPriceObject, false);
}

// Settles the button in order of priority: a running pass first, then a reset offer, then the
// normal cost. The caller must have checked m_ShopTemplateData, which is dereferenced at once.
void UI_Shop_GridItem::_RefreshCost(bool bDisabled, int32_t nInit, int32_t nTemplateInit) {
  const ShopTemplateData& product = *m_ShopTemplateData;
  // A sold-out product that still has resets left offers a reset in place of a purchase. With 3
  // resets allowed and 1 used the label reads "(2/3)"; with all 3 used this is false and the
  // product simply stays disabled.
  const bool bResetMode = bDisabled && nTemplateInit - nInit > 0;
  SetActive(m_InitCountObject, bResetMode);
  if (bResetMode) {
    SetActive(m_LimitObject, false);
    SetText(m_InitCountLabel, "(" + std::to_string(nTemplateInit - nInit) + "/" + std::to_string(nTemplateInit) + ")");
  }

  // A product selling a pass that still runs waits for its end (speed passes stack and never wait).
  const UserData* pSelf = SelfUser();
  const auto* pPasses = pSelf ? pSelf->GetManager<DailyPassInstanceManager>() : nullptr;
  const int64_t lNow = VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0;
  for (const std::string& strPass : product.LIST_DAILY_PASS_TKEY()) {
    if (strPass.empty() || !pPasses) continue;
    // A pass the user has no record of, or whose template is unknown, does not hold the product
    // back.
    const DailyPassInstanceData* pPass = pPasses->GetInstanceData(std::string_view(strPass));
    const DailyPassTemplateData* pPassTemplate = pPass ? pPass->DAILY_PASS_TEMPLATE() : nullptr;
    if (!pPassTemplate || pPassTemplate->DOUBLE_SPEED() != 0 || pPassTemplate->TRIPLE_SPEED() != 0) continue;
    // A 30-day pass started 28 days ago ends in 2 days, and that remainder is what the button
    // shows.
    const int64_t lEnd = pPass->START_DATE_TICKS() + pPassTemplate->DAYS() * DateTime::kTicksPerDay;
    if (lEnd <= lNow) continue;
    if (ui::Label* pLabel = m_DailyPassRestTimeLabel.Get()) {
      pLabel->SetEnabled(true);
      pLabel->SetText(VornaGlobal::ConvertVornaTime(lEnd - lNow, 1));
    }
    SetActive(m_PurchaseObject, false);
    SetActive(m_AdsObject, false);
    SetInteractable(m_PurchaseButton, false);
    // The first pass still running settles the matter. Returning here keeps the price code below
    // from showing a cost and turning the button on again.
    return;
  }
  // Clears the countdown an earlier refresh may have left, either from a pass that has since ended
  // or from another product shown in the same cell.
  if (ui::Label* pLabel = m_DailyPassRestTimeLabel.Get()) {
    pLabel->SetEnabled(false);
    pLabel->SetText("");
  }

  // Returns before the sold-out check at the end, which would otherwise switch off the very button
  // that offers the reset. Here the button depends only on whether the reset cost is held.
  if (bResetMode) {
    _DrawItemPrice(product.INIT_REQUIRE_TKEY(), product.INIT_REQUIRE_COUNT());
    return;
  }
  switch (product.BUY_COST_TYPE()) {
    case eShopBuyCostType::ITEM:
      _DrawItemPrice(product.COST_ID(), product.COST_COUNT());
      break;
    case eShopBuyCostType::ADS:
      SetActive(m_PurchaseObject, false);
      SetActive(m_AdsObject, true);
      SetInteractable(m_PurchaseButton, true);
      break;
    case eShopBuyCostType::PURCHAGE:
      // The store shows the real price at its purchase: the cell draws no price of its own.
      SetActive(m_PurchaseObject, true);
      SetActive(m_AdsObject, false);
      if (ui::Image* pIcon = m_PriceIcon.Get()) pIcon->SetEnabled(false);
      if (ui::Label* pLabel = m_PriceCountLabel.Get()) {
        pLabel->SetText("");
        pLabel->SetColor(VornaGlobal::GetSuccessColor());
      }
      SetInteractable(m_PurchaseButton, true);
      break;
  }
  // Comes last because each case above sets the button itself; a sold-out product the user can
  // afford would otherwise stay clickable.
  if (bDisabled) SetInteractable(m_PurchaseButton, false);
}

// Shows how many chalices come with the product. The product's package is searched for the chalice
// item's key and the first match is taken; with no package, no chalice template or no match the
// badge is hidden.
void UI_Shop_GridItem::_RefreshBonus() {
  const BaseItemTemplate* pChalice = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_CHALICE);
  const ItemPackageTemplate* pPackage =
      m_ShopTemplateData->PACKAGE_NAME().empty()
          ? nullptr
          : RewardPackageManager::Instance()->GetItemPackageTemplate(m_ShopTemplateData->PACKAGE_NAME());
  const stItemPackageInfo* pEntry = nullptr;
  if (pChalice && pPackage) {
    for (const stItemPackageInfo* pInfo : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
      if (pInfo && pInfo->DATA_KEY == pChalice->KEY()) {
        pEntry = pInfo;
        break;
      }
    }
  }
  SetActive(m_ChaliceObject, pEntry != nullptr);
  const UserData* pSelf = SelfUser();
  // The amount depends on the account level, so it is the maximum for this user and not a fixed
  // figure of the package.
  if (pEntry && pSelf)
    SetText(m_ChaliceCountLabel, VornaGlobal::ConvertVornaNumber(pEntry->GetMaxCount(pSelf->GetAccountLevel()), 0));
}

// Picks the popup from the counts at the moment of the click. A limit of 5 with 5 bought and
// resets allowed opens the reset popup; with 2 bought, or with no resets in the template, the buy
// popup opens.
void UI_Shop_GridItem::OnClickPurchase() {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  const UserData* pSelf = SelfUser();
  if (!pTemplate || !pSelf || !UIManager::HasInstance()) return;
  const auto* pShops = pSelf->GetManager<ShopInstanceManager>();
  const ShopInstanceData* pState = pShops ? pShops->GetInstanceData(std::string_view(pTemplate->KEY())) : nullptr;
  const int64_t lBought = pState ? pState->BUY_COUNT() : 0;
  // The popup is handed over through a callback, and the cell may be gone by then, since a redraw
  // of the tab destroys its cells. The callbacks hold this handle in place of a raw pointer.
  engine::Handle<UI_Shop_GridItem> hSelf(this);
  if (pTemplate->BUY_COUNT() - lBought > 0 || pTemplate->INIT_COUNT() < 1) {
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup,
        [hSelf](eUIType priorityUI, eUIType uiType, engine::GameObject* pMade) {
          if (UI_Shop_GridItem* pCell = hSelf.Get()) pCell->_LoadShopPopup(priorityUI, uiType, pMade);
        },
        false);
  } else {
    UIManager::Instance()->MakeUI(
        eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Init_Popup,
        [hSelf](eUIType priorityUI, eUIType uiType, engine::GameObject* pMade) {
          if (UI_Shop_GridItem* pCell = hSelf.Get()) pCell->_LoadShopInitPopup(priorityUI, uiType, pMade);
        },
        false);
  }
}

// Fills the new buy popup and then draws it: the data must be in place before its Refresh() runs.
void UI_Shop_GridItem::_LoadShopPopup(eUIType, eUIType, engine::GameObject* makeUI) {
  auto* pPopup = engine::IsAlive(makeUI) ? makeUI->GetComponent<UI_Shop_ItemBuy_Popup>() : nullptr;
  if (!pPopup) return;
  pPopup->SHOP_TEMPLATE_DATA(m_ShopTemplateData);
  pPopup->SECRET_ITEM_DATA(m_SecretShopData);
  // Lets the popup redraw this cell later. The handle makes the call harmless once the cell has
  // been destroyed.
  pPopup->REFRESH_ACTION([hSelf = engine::Handle<UI_Shop_GridItem>(this)] {
    if (UI_Shop_GridItem* pCell = hSelf.Get()) pCell->Refresh();
  });
  pPopup->Refresh();
}

// The reset popup is given the user's purchase record, not the product template. The record is
// null when there is no shop manager, and it is passed on as it is.
void UI_Shop_GridItem::_LoadShopInitPopup(eUIType, eUIType, engine::GameObject* makeUI) {
  auto* pPopup = engine::IsAlive(makeUI) ? makeUI->GetComponent<UI_Shop_ItemInit_Popup>() : nullptr;
  const UserData* pSelf = SelfUser();
  if (!pPopup || !pSelf || !m_ShopTemplateData) return;
  const auto* pShops = pSelf->GetManager<ShopInstanceManager>();
  pPopup->SHOP_INSTANCE_DATA(pShops ? pShops->GetInstanceData(std::string_view(m_ShopTemplateData->KEY())) : nullptr);
  pPopup->REFRESH_ACTION([hSelf = engine::Handle<UI_Shop_GridItem>(this)] {
    if (UI_Shop_GridItem* pCell = hSelf.Get()) pCell->Refresh();
  });
  pPopup->Refresh();
}

// ---- UI_ShopTab_Main ----

void UI_ShopTab_Main::BuildTabs(engine::GameObject& root, UI_ShopTab_Main* pMain,
                                const std::vector<const char*>& listTitle) {
  // Shared layout of the tabbed shops. Titles must be in the same order as the TabTypes() of the
  // class that calls it, because tab i opens entry i of that list.
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  using Click = void (UI_ShopTab_Main::*)();
  // The bound click methods take no argument, so each tab needs a method of its own. That caps the
  // tabs at kMaxTabs, and further titles are dropped by the loop.
  static constexpr Click kClicks[kMaxTabs] = {&UI_ShopTab_Main::OnClickTab0, &UI_ShopTab_Main::OnClickTab1,
                                              &UI_ShopTab_Main::OnClickTab2, &UI_ShopTab_Main::OnClickTab3};
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (size_t i = 0; i < listTitle.size() && i < kMaxTabs; ++i) {
    // Refresh() builds the same "Tabs/Tab_0/On" style of path to find these objects, so the names
    // here and there must change together.
    const std::string strName = "Tab_" + std::to_string(i);
    engine::GameObject* pTab = AddImage(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Button>();
    AddLabel(*AddImage(*pTab, "On"), "Label", listTitle[i]);
    AddLabel(*AddImage(*pTab, "Off"), "Label", listTitle[i]);
    AddImage(*pTab, "Event")->SetActive(false);
    template_build::BindButton(*pTabs, strName.c_str(), static_cast<UI_ShopTab_Main*>(pMain), kClicks[i]);
  }
  engine::GameObject* pScroll = AddChild(root, "Scroll");
  // The page that Refresh() looks up through kPage and fills with cells; the grid group lays them
  // out.
  engine::GameObject* pPage = AddChild(*pScroll, "Page");
  auto* pGrid = pPage->AddComponent<ui::GridLayoutGroup>();
  pGrid->SetCellSize({480, 560});
  pGrid->SetSpacing(20);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", static_cast<UI_ShopTab_Main*>(pMain), &UI_ShopTab_Main::OnClickExit);
}

void UI_ShopTab_Main::Awake() { AddToStack(SelfObject()); }

// Choosing the open tab again or an index outside TabTypes() does nothing, so the cells are not
// rebuilt for it.
void UI_ShopTab_Main::SELECT_TAB_INDEX(int32_t nIndex) {
  const int32_t nCount = static_cast<int32_t>(TabTypes().size());
  if (nIndex < 0 || nIndex >= nCount || nIndex == m_nSelectTabIndex) return;
  m_nSelectTabIndex = nIndex;
  Refresh();
}

// A type this screen does not offer falls back to the first tab. When the result is already
// selected there is no redraw, so a caller that needs fresh cells has to call Refresh() itself.
void UI_ShopTab_Main::SELECT_TAB_TYPE(eShopTabType eType) {
  const std::vector<eShopTabType>& listType = TabTypes();
  const auto it = std::find(listType.begin(), listType.end(), eType);
  const int32_t nIndex = it == listType.end() ? 0 : static_cast<int32_t>(it - listType.begin());
  if (nIndex == m_nSelectTabIndex) return;
  m_nSelectTabIndex = nIndex;
  Refresh();
}

// These cells are made with Instantiate() and so are destroyed, not given to the pool. Handles
// already dead are skipped.
void UI_ShopTab_Main::_ClearCells() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Shop_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

// Marks the selected tab and rebuilds all cells of its page. Any change of tab goes through here.
void UI_ShopTab_Main::Refresh() {
  engine::GameObject& self = *SelfObject();
  const std::vector<eShopTabType>& listType = TabTypes();
  for (size_t i = 0; i < listType.size(); ++i) {
    const std::string strTab = "Tabs/Tab_" + std::to_string(i);
    const bool bSelected = static_cast<int32_t>(i) == m_nSelectTabIndex;
    if (engine::GameObject* pOn = ui::FindInChildren(self, strTab + "/On")) pOn->SetActive(bSelected);
    if (engine::GameObject* pOff = ui::FindInChildren(self, strTab + "/Off")) pOff->SetActive(!bSelected);
    if (engine::GameObject* pEvent = ui::FindInChildren(self, strTab + "/Event")) pEvent->SetActive(false);
  }
  // Done before the list is looked up, so a tab without a list ends up empty and does not keep the
  // products of the previous tab.
  _ClearCells();
  // The index is used unchecked; both SELECT_TAB methods store only positions that lie within
  // TabTypes().
  const ShopListData* pList = CurrentList(listType[static_cast<size_t>(m_nSelectTabIndex)]);
  engine::GameObject* pPage = ui::FindInChildren(self, kPage);
  if (!pList || !pPage) return;
  engine::Prefab* pSmall = ShopPrefab(UI_Shop_GridItem::kSmallTemplate);
  engine::Prefab* pMedium = ShopPrefab(UI_Shop_GridItem::kMediumTemplate);
  for (const stShopListData& entry : pList->LIST_SHOP_TEMPLATE_KEY) {
    const ShopTemplateData* pTemplate = ShopTemplateManager::Instance()->GetTemplateData(entry.SHOP_TEMPLATE_KEY);
    // A size of 0 takes the small cell and any other the medium one. A missing template also lands
    // on the small prefab, but the next line skips it.
    engine::Prefab* pPrefab = pTemplate && pTemplate->SIZE() != 0 ? pMedium : pSmall;
    if (!pTemplate || !pPrefab) continue;
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pPage->GetTransform());
    auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
    if (!pCell) continue;
    // The template has to be set first, as the cell's Refresh() returns at once without it.
    pCell->SHOP_TEMPLATE_DATA(pTemplate);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

void UI_ShopTab_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_ShopNormal_Main / UI_ShopMaterial_Main ----

void UI_ShopNormal_Main::BuildTemplate(engine::GameObject& root) {
  auto* pMain = root.AddComponent<UI_ShopNormal_Main>();
  BuildTabs(root, pMain, {"Gold", "Ticket", "Cash"});
}

// The order must match the titles passed to BuildTabs(). The list is static because callers keep a
// reference to it.
const std::vector<eShopTabType>& UI_ShopNormal_Main::TabTypes() const {
  static const std::vector<eShopTabType> s_list = {eShopTabType::SHOP_TAB_GOLD, eShopTabType::SHOP_TAB_TICKET,
                                                   eShopTabType::SHOP_TAB_CASH};
  return s_list;
}

void UI_ShopMaterial_Main::BuildTemplate(engine::GameObject& root) {
  auto* pMain = root.AddComponent<UI_ShopMaterial_Main>();
  BuildTabs(root, pMain, {"Crystal", "Honor", "Fame", "Chalice"});
  engine::GameObject* pMoni = AddImage(root, "Moni");
  // Kept in a handle so that the click and completion handlers can reach the animation state.
  pMain->m_Skeleton = pMoni->AddComponent<anim::SkeletonGraphic>();
  pMoni->AddComponent<ui::Button>();
  template_build::BindButton(root, "Moni", pMain, &UI_ShopMaterial_Main::OnClickMoni);
}

// Four entries for the four titles in BuildTemplate(), in the same order.
const std::vector<eShopTabType>& UI_ShopMaterial_Main::TabTypes() const {
  static const std::vector<eShopTabType> s_list = {eShopTabType::SHOP_TAB_CRYSTAL,
                                                   eShopTabType::SHOP_TAB_SCROLL_OF_HONOR,
                                                   eShopTabType::SHOP_TAB_COIN_OF_FAME, eShopTabType::SHOP_TAB_CHALICE};
  return s_list;
}

// Plays the buy animation once and has the completion handler go back to idle.
void UI_ShopMaterial_Main::OnClickMoni() {
  anim::SkeletonGraphic* pSkeleton = m_Skeleton.Get();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  if (!pState) return;
  const anim::TrackEntry* pCurrent = pState->GetCurrent(0);
  // A click while the animation is playing is ignored, so quick taps do not restart it.
  if (pCurrent && pCurrent->AnimationName() == kBuyAnimation) return;
  // If the animation could not be set, no handler is attached, as there would be no completion to
  // wait for.
  if (!pState->SetAnimation(0, kBuyAnimation, false)) return;
  // The flag keeps the handler to a single registration, even when the animation was replaced
  // before it completed and the user clicks again.
  if (!m_bCompleteAttached) {
    pState->Complete.Add(anim::AnimationState::EntryCallback::Bind(this, &UI_ShopMaterial_Main::HandleEventComplete));
    m_bCompleteAttached = true;
  }
}

void UI_ShopMaterial_Main::HandleEventComplete(anim::TrackEntry* pEntry) {
  anim::SkeletonGraphic* pSkeleton = m_Skeleton.Get();
  anim::AnimationState* pState = pSkeleton ? pSkeleton->GetAnimationState() : nullptr;
  // The event reports every entry that completes, so anything but the buy animation is passed
  // over.
  if (!pState || !pEntry || pEntry->AnimationName() != kBuyAnimation) return;
  pState->SetAnimation(0, kIdleAnimation, true);
  // The callback is bound anew for the removal, which therefore depends on two binds of the same
  // object and method comparing equal. Clearing the flag below lets the next click attach it
  // again.
  pState->Complete.Remove(anim::AnimationState::EntryCallback::Bind(this, &UI_ShopMaterial_Main::HandleEventComplete));
  m_bCompleteAttached = false;
}

// ---- UI_ShopSelect_Main ----

void UI_ShopSelect_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_ShopSelect_Main>();
  AddLabel(root, "Label_Title", "Shop");
  template_build::AddButton(root, "Btn_NormalShop", "Label", "General shop");
  template_build::AddButton(root, "Btn_MaterialShop", "Label", "Material shop");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_NormalShop", pMain, &UI_ShopSelect_Main::OnClickNormalShop);
  template_build::BindButton(root, "Btn_MaterialShop", pMain, &UI_ShopSelect_Main::OnClickMaterialShop);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_ShopSelect_Main::OnClickExit);
}

void UI_ShopSelect_Main::Awake() { AddToStack(SelfObject()); }

void UI_ShopSelect_Main::OnClickNormalShop() {
  // Tested before closing, so the selection screen stays open when no shop could be opened in its
  // place.
  if (!UIManager::HasInstance()) return;
  // Closes the selection screen first. The shop adds itself to the same stack in Awake(), so
  // closing afterwards could take the new screen off instead.
  CloseTopPopup();
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Normal_Shop, nullptr, false);
}

void UI_ShopSelect_Main::OnClickMaterialShop() {
  if (!UIManager::HasInstance()) return;
  CloseTopPopup();
  // The material shop opens at Priority_1, unlike the general shop, which uses Priority_2.
  UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Material_Shop, nullptr, false);
}

void UI_ShopSelect_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_ShopEvent_Main ----

void UI_ShopEvent_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_ShopEvent_Main>();
  // Empty parent for the event pages, which Refresh() creates when they are first shown.
  AddChild(root, kAttach);
  template_build::AddButton(root, "Btn_Left", "Label", "<");
  template_build::AddButton(root, "Btn_Right", "Label", ">");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Left", pMain, &UI_ShopEvent_Main::OnClickLeft);
  template_build::BindButton(root, "Btn_Right", pMain, &UI_ShopEvent_Main::OnClickRight);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_ShopEvent_Main::OnClickExit);
}

void UI_ShopEvent_Main::Awake() { AddToStack(SelfObject()); }

void UI_ShopEvent_Main::OnEnable() {
  const ShopListData* pList = CurrentList(eShopTabType::SHOP_TAB_EVENT);
  // Takes a copy of the entries, so the arrows and the index work on a list that stays the same
  // while the screen is enabled. No page is drawn here; that takes a call to Refresh().
  m_listEntry = pList ? pList->LIST_SHOP_TEMPLATE_KEY : std::vector<stShopListData>{};
  // The index survives from the last time the screen was open, and the list may be shorter now:
  // index 4 with 3 entries becomes 2. With no entries it becomes 0, which Refresh() then rejects.
  m_nIndex = std::clamp(m_nIndex, 0, std::max(0, static_cast<int32_t>(m_listEntry.size()) - 1));
}

// Pages live only while the screen is enabled. Clearing the map makes the next Refresh() build
// them again.
void UI_ShopEvent_Main::OnDisable() {
  for (const auto& [strKey, hPage] : m_dicPage) {
    if (engine::GameObject* pPage = hPage.Get()) engine::Destroy(pPage);
  }
  m_dicPage.clear();
}

// Shows the page of the current entry, building it on first use, and hides the others. Going back
// to a page seen earlier reuses it.
void UI_ShopEvent_Main::Refresh() {
  if (m_nIndex < 0 || m_nIndex >= static_cast<int32_t>(m_listEntry.size())) return;
  const stShopListData& entry = m_listEntry[static_cast<size_t>(m_nIndex)];
  // The lookup inserts an empty handle for a new key. A page destroyed elsewhere also reads as
  // null and is built again.
  if (!m_dicPage[entry.SHOP_TEMPLATE_KEY].Get()) {
    engine::Prefab* pPrefab = ShopPrefab(entry.SHOP_EVENT_PREFAB);
    engine::GameObject* pAttach = ui::FindInChildren(*SelfObject(), kAttach);
    if (!pPrefab || !pAttach) {
      // Removes the empty entry the lookup has just made. The return also skips the loop below, so
      // the page shown before remains visible.
      m_dicPage.erase(entry.SHOP_TEMPLATE_KEY);
      return;
    }
    m_dicPage[entry.SHOP_TEMPLATE_KEY] = engine::Instantiate(*pPrefab, pAttach->GetTransform());
  }
  for (const auto& [strKey, hPage] : m_dicPage) {
    // Pages are told apart by product key, so two entries with the same key would share one page.
    if (engine::GameObject* pPage = hPage.Get()) pPage->SetActive(strKey == entry.SHOP_TEMPLATE_KEY);
  }
}

void UI_ShopEvent_Main::OnClickLeft() {
  // The arrows stop at the ends and do not wrap around.
  if (m_nIndex <= 0) return;
  --m_nIndex;
  Refresh();
}

void UI_ShopEvent_Main::OnClickRight() {
  if (m_nIndex + 1 >= static_cast<int32_t>(m_listEntry.size())) return;
  ++m_nIndex;
  Refresh();
}

void UI_ShopEvent_Main::SelectPackage(const std::string& strShopKey) {
  const auto it = std::find_if(m_listEntry.begin(), m_listEntry.end(),
                               [&](const stShopListData& entry) { return entry.SHOP_TEMPLATE_KEY == strShopKey; });
  // An unknown key leaves the index where it was, and the current page is drawn all the same. The
  // search covers the entries loaded by OnEnable(), so the screen has to be enabled first.
  if (it != m_listEntry.end()) m_nIndex = static_cast<int32_t>(it - m_listEntry.begin());
  Refresh();
}

void UI_ShopEvent_Main::OnClickExit() { CloseTopPopup(); }

// ---- UI_WhiteDay_Shop_Main ----

void UI_WhiteDay_Shop_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_WhiteDay_Shop_Main>();
  AddLabel(root, "Label_Title", "Event Shop");
  auto* pGrid = AddChild(root, kGrid)->AddComponent<ui::GridLayoutGroup>();
  pGrid->SetCellSize({480, 560});
  pGrid->SetSpacing(20);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_WhiteDay_Shop_Main::OnClickExit);
}

void UI_WhiteDay_Shop_Main::Awake() { AddToStack(SelfObject()); }

// Gives the cells back to the pool they came from. Dead handles are skipped, and the list is
// emptied even without a pool.
void UI_WhiteDay_Shop_Main::ClearData() {
  for (const auto& hCell : m_listGridItem) {
    UI_Shop_GridItem* pCell = hCell.Get();
    if (pCell && GameObjectPoolManager::HasInstance())
      GameObjectPoolManager::Instance()->ReleasePoolData(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

void UI_WhiteDay_Shop_Main::Refresh() {
  // Run first so that the cells just released can be handed out again by the pool below.
  ClearData();
  const ShopDateData* pDate = CurrentLayout();
  const std::string strList = pDate ? pDate->GetTabList(eShopTabType::SHOP_TAB_EVENT_2) : "";
  // A non-empty name can only have come from a layout, which means the template manager exists.
  const ShopListData* pList = strList.empty() ? nullptr : ShopTemplateManager::Instance()->GetShopListData(strList);
  engine::GameObject* pGrid = ui::FindInChildren(*SelfObject(), kGrid);
  engine::Prefab* pPrefab = ShopPrefab(UI_Shop_GridItem::kSmallTemplate);
  // Leaves the grid empty when the event list, the grid, the prefab or the pool is absent.
  if (!pList || !pGrid || !pPrefab || !GameObjectPoolManager::HasInstance()) return;
  for (const stShopListData& entry : pList->LIST_SHOP_TEMPLATE_KEY) {
    const ShopTemplateData* pTemplate = ShopTemplateManager::Instance()->GetTemplateData(entry.SHOP_TEMPLATE_KEY);
    if (!pTemplate) continue;
    engine::GameObject* pMade = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
    auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
    if (!pCell) continue;
    pMade->GetTransform()->SetParent(pGrid->GetTransform());
    pCell->SHOP_TEMPLATE_DATA(pTemplate);
    // A pooled cell still carries the look of its last product, so it is redrawn after the new
    // template is set.
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

void UI_WhiteDay_Shop_Main::OnClickExit() { CloseTopPopup(); }

// ---- Registration ----

void RegisterShopTemplates() {
  using assets::AssetRegistry;
  // Both cell sizes are registered under the constants that the screens pass to ShopPrefab().
  AssetRegistry::RegisterTemplate(UI_Shop_GridItem::kSmallTemplate, &UI_Shop_GridItem::BuildSmall);
  AssetRegistry::RegisterTemplate(UI_Shop_GridItem::kMediumTemplate, &UI_Shop_GridItem::BuildMedium);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Normal_Shop)),
                                  &UI_ShopNormal_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Material_Shop)),
                                  &UI_ShopMaterial_Main::BuildTemplate);
  // This value opens the selection screen; the general and material shops have names of their own
  // above.
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Shop)), &UI_ShopSelect_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_ShopEvent_Main::kTemplate, &UI_ShopEvent_Main::BuildTemplate);
  // The page is plain text with no component of its own, so a lambda is enough to build it. Moving
  // between pages and closing are left to the screen around it.
  AssetRegistry::RegisterTemplate(UI_ShopEvent_Main::kEventPageTemplate, [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
    AddLabel(root, "Label_Title", "Roulette week");
    AddLabel(root, "Label_Desc", "Event tickets in the event shop while the week lasts.");
  });
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Shop_Event_White_Day_2018)),
                                  &UI_WhiteDay_Shop_Main::BuildTemplate);
  // The two popups have to be registered under the same enum values that OnClickPurchase() gives
  // to MakeUI().
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Shop_Popup)),
                                  &UI_Shop_ItemBuy_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Shop_Init_Popup)),
                                  &UI_Shop_ItemInit_Popup::BuildTemplate);
}
