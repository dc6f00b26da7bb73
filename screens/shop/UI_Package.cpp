/*
 * Draws package offers in two settings: pages of cells inside the shop and stand-alone package
 * screens. Both take the shop layout in force, find the entry of their tab's list that carries
 * their own template name, and turn its three product keys into slots. RefreshInfo sets the
 * products and a routine then redraws them once a second, so counts, countdowns and sold-out
 * states follow the player's data. Cells and screens share one slot builder, one drawing function
 * and one buy popup opener, which redraws the slot after a purchase. The products have to be set
 * before a tick, because a slot without one is not drawn.
 */
#include "screens/shop/UI_Package.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "account/NaverCafeManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Shop_Main.h"
#include "screens/shop/UI_Shop_Popups.h"
#include "shop/ShopInstanceManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr const char* kPackageCanNotBuy = "STRING_BUTTON_CAN_NOT_BUY";
// Shown as it stands, without Localised. Each slot keeps a copy in m_strPriceText, so a redraw can
// put it back after the label has held an item cost or the can-not-buy text.
constexpr const char* kPackagePriceText = "Buy";

// The widgets of one product under parent, named alike on every page and screen.
engine::GameObject* BuildPackageSlot(engine::GameObject& parent, const char* szName, stPackageSlot& slot) {
  engine::GameObject* pSlot = AddImage(parent, szName);
  slot.m_SlotObject = pSlot;
  slot.m_IconImage = AddImage(*pSlot, "Icon")->GetComponent<ui::Image>();
  slot.m_NameLabel = AddLabel(*pSlot, "Label_Name", "");
  engine::GameObject* pRemain = AddChild(*pSlot, "Remain");
  slot.m_RemainObject = pRemain;
  slot.m_RemainLabel = AddLabel(*pRemain, "Label_Remain", "");
  engine::GameObject* pRest = AddChild(*pSlot, "RestTime");
  slot.m_RestTimeObject = pRest;
  slot.m_RestTimeLabel = AddLabel(*pRest, "Label_RestTime", "");
  // The rest time starts hidden; DrawPackageSlot shows it only for a sold-out product with a buy
  // type other than NONE.
  pRest->SetActive(false);
  engine::GameObject* pButton = AddImage(*pSlot, "Btn_Buy");
  slot.m_BuyButton = pButton->AddComponent<ui::Button>();
  engine::GameObject* pPrice = AddChild(*pButton, "Price");
  slot.m_PriceObject = pPrice;
  slot.m_PriceLabel = AddLabel(*pPrice, "Label_Price", kPackagePriceText);
  slot.m_strPriceText = kPackagePriceText;
  return pSlot;
}

void SetBuyEnabled(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// Without a time manager the time is tick 0, so the rest time and the not-today check still get a
// value to work with.
DateTime PackageNow() { return VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->NOW() : DateTime(0); }

// Days left on the product's first pass while the player holds it and has bought the product;
// -1 otherwise.
int64_t PackagePassDaysLeft(const ShopTemplateData& product, const ShopInstanceData* pBought) {
  // Any negative result means that no pass holds the product back; 0 still does, since the
  // sold-out test asks for >= 0.
  if (!pBought || product.LIST_DAILY_PASS_TKEY().empty()) return -1;
  const UserData* pSelf = SelfUser();
  const auto* pPasses = pSelf ? pSelf->GetManager<DailyPassInstanceManager>() : nullptr;
  const DailyPassInstanceData* pPass =
      pPasses ? pPasses->GetInstanceData(std::string_view(product.LIST_DAILY_PASS_TKEY().front())) : nullptr;
  const DailyPassTemplateData* pTemplate = pPass ? pPass->DAILY_PASS_TEMPLATE() : nullptr;
  if (!pTemplate) return -1;
  // A pass of 30 days on its day 12 gives 18. The subtraction is done in 64 bits and may go below
  // zero once the current day exceeds the pass length.
  return int64_t{pTemplate->DAYS()} - pPass->GetCurrentDay();
}

// The product's state, drawn afresh; with bPassDays a limited product also waits for its pass.
void DrawPackageSlot(stPackageSlot& slot, bool bPassDays) {
  const ShopTemplateData* pProduct = slot.m_pProduct;
  // The widgets keep their last drawing here; hiding an empty slot is left to the RefreshInfo of
  // the page or screen.
  if (!pProduct) return;
  const UserData* pSelf = SelfUser();
  const auto* pShops = pSelf ? pSelf->GetManager<ShopInstanceManager>() : nullptr;
  const ShopInstanceData* pBought = pShops ? pShops->GetInstanceData(std::string_view(pProduct->KEY())) : nullptr;
  const int64_t lBought = pBought ? pBought->BUY_COUNT() : 0;
  // With bPassDays false the value is fixed at -1, so a held pass never closes the product and
  // only the count decides.
  slot.m_lPassDays = bPassDays ? PackagePassDaysLeft(*pProduct, pBought) : -1;

  widget_util::SetIcon(slot.m_IconImage.Get(), pProduct->ICON());
  SetText(slot.m_NameLabel, Localised(pProduct->NAME()));

  // A limit of 0 means no limit: the remain counter is hidden and the product cannot sell out. A
  // negative limit counts as sold out and is shown as (0/0).
  const int64_t lLimit = pProduct->BUY_COUNT();
  slot.m_bSoldOut = false;
  SetActive(slot.m_RemainObject, lLimit != 0);
  if (lLimit != 0) {
    const int64_t lRemain = lLimit - lBought;
    // With a limit of 3 and 1 bought, 2 remain and the label reads (2/3); with 3 bought it reads
    // (0/3) and the slot closes. A running pass closes the slot even while purchases remain.
    slot.m_bSoldOut = lRemain < 1 || lLimit < 1 || slot.m_lPassDays >= 0;
    SetText(slot.m_RemainLabel, "(" + std::to_string(std::max<int64_t>(lRemain, 0)) + "/" +
                                    std::to_string(std::max<int64_t>(lLimit, 0)) + ")");
  }
  SetBuyEnabled(slot.m_BuyButton, !slot.m_bSoldOut);
  // Hidden together with the disabled button when sold out; showCanNotBuy below turns the price
  // object on again to carry its own text, so it has to run after this line.
  SetActive(slot.m_PriceObject, !slot.m_bSoldOut);

  // A cell drawn for another product before keeps no text of it.
  SetText(slot.m_PriceLabel, pProduct->BUY_COST_TYPE() == eShopBuyCostType::ITEM
                                 ? std::to_string(std::llround(pProduct->COST_COUNT()))
                                 : slot.m_strPriceText);

  const eShopBuyType eBuyType = pProduct->SHOP_BUY_TYPE();
  const auto showCanNotBuy = [&slot] {
    SetActive(slot.m_PriceObject, true);
    SetText(slot.m_PriceLabel, Localised(kPackageCanNotBuy));
  };
  // This buy type has no rest time to count down to, so a sold-out product shows the can-not-buy
  // text instead.
  if (eBuyType == eShopBuyType::NONE) {
    SetActive(slot.m_RestTimeObject, false);
    if (slot.m_bSoldOut) showCanNotBuy();
    return;
  }
  SetActive(slot.m_RestTimeObject, slot.m_bSoldOut);
  if (!slot.m_bSoldOut) return;
  // Without pass days the label counts down the rest time of the buy type; with them it shows the
  // days left on the pass.
  if (!bPassDays) {
    SetText(slot.m_RestTimeLabel, VornaGlobal::ConvertVornaTime(UI_Package_Main::_CalcRestTime(eBuyType), 3));
    return;
  }
  // Reached when the count alone closed the product (-1) or the pass has no full day left (0). The
  // label is still written below, but its object is hidden. With 18 days left this is skipped and
  // the label reads 18 followed by the localised day text.
  if (slot.m_lPassDays < 1) {
    SetActive(slot.m_RestTimeObject, false);
    showCanNotBuy();
  }
  SetText(slot.m_RestTimeLabel, std::to_string(std::max<int64_t>(slot.m_lPassDays, 0)) + Localised("STRING_DAY"));
}

// The shop's buy popup for the product; the redraw runs once the purchase has paid out.
void OpenPackageBuyPopup(const ShopTemplateData* pProduct, std::function<void()> fnRedraw) {
  if (!pProduct || !UIManager::HasInstance()) return;
  // The setup runs in a callback that receives the made object, and pProduct is captured as a bare
  // pointer, so the template must still exist when the callback runs.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup,
      [pProduct, fnRedraw = std::move(fnRedraw)](eUIType, eUIType, engine::GameObject* pMade) {
        // The popup may be missing or already destroyed by now, and then nothing is set up.
        auto* pPopup = engine::IsAlive(pMade) ? pMade->GetComponent<UI_Shop_ItemBuy_Popup>() : nullptr;
        if (!pPopup) return;
        // Product and redraw action are handed over before Refresh, so the popup's first drawing
        // already has its product.
        pPopup->SHOP_TEMPLATE_DATA(pProduct);
        pPopup->REFRESH_ACTION(fnRedraw);
        pPopup->Refresh();
      },
      false);
}

// The first entry of the tab's list in force that names the page, or null.
const stShopListData* PackagePageEntry(const std::string& strTabType, const std::string& strPageName) {
  const ShopDateData* pLayout =
      ShopTemplateManager::HasInstance() ? ShopTemplateManager::Instance()->GetCurrentDateShopListData() : nullptr;
  // The tab name must parse as a known tab type before the layout is asked for its list.
  if (!pLayout || strTabType.empty() || !ParseShopTabType(strTabType)) return nullptr;
  const ShopListData* pList = ShopTemplateManager::Instance()->GetShopListData(pLayout->GetTabList(strTabType));
  if (!pList) return nullptr;
  // Entries without a prefab name are skipped, and when two entries name the same page the earlier
  // one wins.
  for (const stShopListData& entry : pList->LIST_SHOP_TEMPLATE_KEY)
    if (!entry.SHOP_EVENT_PREFAB.empty() && entry.SHOP_EVENT_PREFAB == strPageName) return &entry;
  return nullptr;
}

// Lets callers tell a missing layout from a missing entry: without a layout they keep the products
// they have, while a layout without their entry empties them.
bool HasPackageLayout() {
  return ShopTemplateManager::HasInstance() && ShopTemplateManager::Instance()->GetCurrentDateShopListData();
}

template <class TPage>
void BuildPackagePage(engine::GameObject& root, const char* szTemplate, const char* szTitle) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pPage = root.AddComponent<TPage>();
  // The template name doubles as the key that PackagePageEntry compares with SHOP_EVENT_PREFAB.
  pPage->m_strPageName = szTemplate;
  AddLabel(root, "Label_Title", szTitle);
  using Click = void (UI_Package_NormalPage_Handler::*)();
  for (int32_t i = 0; i < UI_Package_Page::kCellCount; ++i) {
    const std::string strName = "Cell_" + std::to_string(i + 1);
    stPackageSlot slot;
    engine::GameObject* pCellObject = BuildPackageSlot(root, strName.c_str(), slot);
    // TPage is fixed at compile time, so every cell of a page gets the same handler type. Both
    // kinds are held through the normal handler pointer, which lets the page treat them alike.
    UI_Package_NormalPage_Handler* pHandler = std::is_same_v<TPage, UI_Package_DailyPage>
                                                  ? pCellObject->AddComponent<UI_Package_DailyPage_Handler>()
                                                  : pCellObject->AddComponent<UI_Package_NormalPage_Handler>();
    // The slot is copied, so its widget handles must all be filled in by BuildPackageSlot before
    // this line.
    pHandler->m_Slot = slot;
    // Looked up under the cell and not under the root, because Btn_Buy has the same name in every
    // cell.
    template_build::BindButton(*pCellObject, "Btn_Buy", pHandler,
                               static_cast<Click>(&UI_Package_NormalPage_Handler::OnClickBuyButton));
    // The position in this list is the cell's index, which RefreshInfo matches with the index of
    // the product.
    pPage->m_listHandler.emplace_back(pHandler);
  }
}

}  // namespace

// ---- Cells ----

void UI_Package_NormalPage_Handler::Refresh() { DrawPackageSlot(m_Slot, false); }

void UI_Package_NormalPage_Handler::OnClickBuyButton() {
  // The popup can outlive a pooled or destroyed cell, so the redraw holds a handle and does
  // nothing once the cell is gone.
  OpenPackageBuyPopup(m_Slot.m_pProduct, [hSelf = engine::Handle<UI_Package_NormalPage_Handler>(this)] {
    if (UI_Package_NormalPage_Handler* pCell = hSelf.Get()) pCell->Refresh();
  });
}

// ---- Pages ----

void UI_Package_NormalPage::BuildTemplate(engine::GameObject& root) {
  BuildPackagePage<UI_Package_NormalPage>(root, kTemplate, "Packages");
}

void UI_Package_DailyPage::BuildTemplate(engine::GameObject& root) {
  BuildPackagePage<UI_Package_DailyPage>(root, kTemplate, "Daily packages");
}

void UI_Package_Page::RefreshInfo() {
  if (!HasPackageLayout() || TAB_TYPE().empty()) return;
  m_listProduct.clear();
  // Keys without a template are skipped and later products move up: if only the first and third
  // key resolve, they fill cells 1 and 2.
  if (const stShopListData* pEntry = PackagePageEntry(TAB_TYPE(), m_strPageName)) {
    for (const std::string* pKey :
         {&pEntry->SHOP_TEMPLATE_KEY, &pEntry->SHOP_TEMPLATE_KEY_2, &pEntry->SHOP_TEMPLATE_KEY_3})
      if (const ShopTemplateData* pProduct = ShopTemplateManager::Instance()->GetTemplateData(*pKey))
        m_listProduct.push_back(pProduct);
  }
  for (size_t i = 0; i < m_listHandler.size(); ++i) {
    UI_Package_NormalPage_Handler* pCell = m_listHandler[i].Get();
    if (!pCell) continue;
    // A cell without a product of this entry is not shown, so a pooled page shows none of before.
    pCell->SHOP_TEMPLATE_DATA(i < m_listProduct.size() ? m_listProduct[i] : nullptr);
    SetActive(pCell->m_Slot.m_SlotObject, i < m_listProduct.size());
  }
  // An inactive page only stores its products; OnEnable starts the ticking when it is shown.
  if (!SelfObject()->ActiveInHierarchy()) return;
  // The old routine is stopped first, otherwise two of them would redraw the same cells. The new
  // one ticks before its first wait, so new products need not wait a second.
  if (m_hRoutine) StopRoutine(m_hRoutine);
  m_hRoutine = StartRoutine(_RefreshTime());
}

void UI_Package_Page::OnEnable() { m_hRoutine = StartRoutine(_RefreshTime()); }

void UI_Package_Page::OnDisable() {
  if (m_hRoutine) StopRoutine(m_hRoutine);
  // Clearing the handle keeps a later RefreshInfo from stopping a routine that has already been
  // stopped.
  m_hRoutine = {};
}

engine::Routine UI_Package_Page::_RefreshTime() {
  WaitForSecondsRealTimeOptimized wait(1.f);
  // The loop has no exit of its own; it ends when OnDisable or RefreshInfo stops the routine.
  for (;;) {
    _TickOffers();
    // One wait object serves every round, so it is set anew before each co_await.
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_Package_Page::_TickOffers() {
  // Bounded by both lists, as an entry may yield fewer products than there are cells.
  for (size_t i = 0; i < m_listProduct.size() && i < m_listHandler.size(); ++i) {
    UI_Package_NormalPage_Handler* pHandler = m_listHandler[i].Get();
    if (m_listProduct[i] && pHandler) pHandler->Refresh();
  }
}

// ---- Stand-alone screens ----

int64_t UI_Package_Main::_CalcRestTime(eShopBuyType eType) {
  // Uses the rule of the shop's grid cells, so a package and a normal shop item of the same buy
  // type count down alike.
  return UI_Shop_GridItem::_CalcRestTime(eType, PackageNow());
}

void UI_Package_Main::_BuildScreen(engine::GameObject& root, UI_Package_Main* pMain, const char* szTemplate,
                                   const char* szTabType, const char* szTitle, size_t nSlots) {
  template_build::AddPopupBackdrop(root);
  // This name serves twice: it finds the screen's entry in the tab list and is the preference key
  // of the not-today choice.
  pMain->m_strTemplateName = szTemplate;
  pMain->TAB_TYPE(szTabType);
  AddLabel(root, "Label_Title", szTitle);
  using Click = void (UI_Package_Main::*)();
  // The click methods carry no slot index, so each slot has its own method; the order here must
  // match m_arrSlot.
  static constexpr Click kBuys[] = {&UI_Package_Main::OnClickBuyButton, &UI_Package_Main::OnClickBuyButton2,
                                    &UI_Package_Main::OnClickBuyButton3};
  for (size_t i = 0; i < nSlots && i < pMain->m_arrSlot.size(); ++i) {
    engine::GameObject* pSlot = BuildPackageSlot(root, ("Slot_" + std::to_string(i + 1)).c_str(), pMain->m_arrSlot[i]);
    template_build::BindButton(*pSlot, "Btn_Buy", pMain, kBuys[i]);
  }
  engine::GameObject* pNotToday = template_build::AddButton(root, "Btn_NotToday", "Label", "Not today");
  pMain->m_NotTodayObject = pNotToday;
  engine::GameObject* pCheck = AddImage(*pNotToday, "Check");
  pMain->m_NotTodayCheckImage = pCheck;
  pCheck->SetActive(false);
  template_build::AddButton(root, "Btn_Policy", "Label", "Refund policy");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_NotToday", pMain, &UI_Package_Main::OnClickNotTodayView);
  template_build::BindButton(root, "Btn_Policy", pMain, &UI_Package_Main::OnClickPolicy);
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Package_Main::OnClickExit);
}

void UI_Package_Main::BuildTemplate(engine::GameObject& root) {
  _BuildScreen(root, root.AddComponent<UI_Package_Main>(), kTemplate, "SHOP_TAB_PACKAGE_3", "Special package", 3);
}

void UI_Daily_Package_Main::BuildTemplate(engine::GameObject& root) {
  _BuildScreen(root, root.AddComponent<UI_Daily_Package_Main>(), kTemplate, "SHOP_TAB_PACKAGE", "Daily package", 2);
}

void UI_Package_Main::RefreshInfo() {
  if (!HasPackageLayout() || m_strTabType.empty()) return;
  const stShopListData* pEntry = PackagePageEntry(m_strTabType, m_strTemplateName);
  // Null pointers stand for a missing entry, which the loop below treats differently from an entry
  // with an empty key.
  const std::string* arrKey[] = {pEntry ? &pEntry->SHOP_TEMPLATE_KEY : nullptr,
                                 pEntry ? &pEntry->SHOP_TEMPLATE_KEY_2 : nullptr,
                                 pEntry ? &pEntry->SHOP_TEMPLATE_KEY_3 : nullptr};
  for (size_t i = 0; i < _SlotCount(); ++i) {
    // Without an entry every slot empties; an empty key leaves its slot as it was.
    if (!arrKey[i]) {
      m_arrSlot[i].m_pProduct = nullptr;
    } else if (!arrKey[i]->empty()) {
      m_arrSlot[i].m_pProduct = ShopTemplateManager::Instance()->GetTemplateData(*arrKey[i]);
    }
  }
  // The mode names the highest filled slot, not the number of products: slots 1 and 3 filled give
  // THREE, and the empty second slot is skipped when drawn. With the first slot empty the mode
  // stays as it was.
  if (m_arrSlot[0].m_pProduct) {
    if (_SlotCount() > 2 && m_arrSlot[2].m_pProduct) {
      m_eSellMode = ePackageSellMode::THREE;
    } else if (m_arrSlot[1].m_pProduct) {
      m_eSellMode = ePackageSellMode::TWO;
    } else {
      m_eSellMode = ePackageSellMode::ONE;
    }
  }
  for (size_t i = 0; i < _SlotCount(); ++i) SetActive(m_arrSlot[i].m_SlotObject, m_arrSlot[i].m_pProduct != nullptr);
}

void UI_Package_Main::_RefreshSlot(size_t nIndex) {
  if (nIndex < _SlotCount()) DrawPackageSlot(m_arrSlot[nIndex], _CountsPassDays());
}

void UI_Package_Main::_OpenBuyPopup(size_t nIndex) {
  if (nIndex >= _SlotCount()) return;
  // Captures the index and a handle, so only the bought slot is redrawn, and nothing happens if
  // the screen was closed meanwhile.
  OpenPackageBuyPopup(m_arrSlot[nIndex].m_pProduct, [hSelf = engine::Handle<UI_Package_Main>(this), nIndex] {
    if (UI_Package_Main* pMain = hSelf.Get()) pMain->_RefreshSlot(nIndex);
  });
}

void UI_Package_Main::OnClickPolicy() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::WITHDRAWAL_POLICY);
}

bool UI_Package_Main::IsNotToday() const {
  device::IPreferences& prefs = platform::Services::Prefs();
  if (!prefs.HasKey(m_strTemplateName)) return false;
  const std::string strValue = prefs.GetString(m_strTemplateName);
  int64_t lTicks = 0;
  const auto [pEnd, eError] = std::from_chars(strValue.data(), strValue.data() + strValue.size(), lTicks);
  // The whole text must be one number; empty or damaged text counts as not set. The stored value
  // is the start of a day, so a choice made at 15:20 still matches at 23:59 and no longer matches
  // after midnight.
  return eError == std::errc() && pEnd == strValue.data() + strValue.size() && !strValue.empty() &&
         lTicks == PackageNow().Date().Ticks();
}

void UI_Package_Main::OnClickNotTodayView() {
  device::IPreferences& prefs = platform::Services::Prefs();
  // Acts as a toggle: a choice valid today is removed, while a missing or outdated one is
  // overwritten with today's date.
  if (IsNotToday()) {
    prefs.DeleteKey(m_strTemplateName);
  } else {
    prefs.SetString(m_strTemplateName, std::to_string(PackageNow().Date().Ticks()));
  }
  prefs.Save();
  // Read back from the preferences instead of flipped, so the check mark shows what was really
  // stored.
  SetActive(m_NotTodayCheckImage, IsNotToday());
  for (size_t i = 0; i < _SlotCount(); ++i) _RefreshSlot(i);
}

void UI_Package_Main::OnClickExit() { engine::Destroy(SelfObject()); }

void UI_Package_Main::OnEnable() {
  // Products and sell mode must be in place before the routine starts, since its first tick draws
  // by them.
  RefreshInfo();
  SetActive(m_NotTodayCheckImage, IsNotToday());
  m_hRoutine = StartRoutine(_RefreshTime());
}

void UI_Package_Main::OnDisable() {
  if (m_hRoutine) StopRoutine(m_hRoutine);
  m_hRoutine = {};
}

engine::Routine UI_Package_Main::_RefreshTime() {
  WaitForSecondsRealTimeOptimized wait(1.f);
  for (;;) {
    _TickOffers();
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_Package_Main::_TickOffers() {
  Refresh();
  // Slots above the sell mode are not drawn; RefreshInfo has already hidden those without a
  // product.
  if (m_eSellMode == ePackageSellMode::ONE) return;
  Refresh2();
  if (m_eSellMode == ePackageSellMode::THREE) Refresh3();
}

void UI_Daily_Package_Main::_TickOffers() {
  // This screen draws one or two slots; in mode THREE its tick draws nothing.
  if (SELL_MODE() == ePackageSellMode::THREE) return;
  Refresh();
  if (SELL_MODE() == ePackageSellMode::TWO) Refresh2();
}

// ---- Registration ----

void RegisterPackageTemplates() {
  using assets::AssetRegistry;
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Event_Shop)),
                                  &UI_Package_Shop_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Package_Shop_Main::kDotTemplate, &UI_Package_Shop_Main::BuildDotTemplate);
  // The same constant registers the page and fills its m_strPageName, so the two names cannot
  // drift apart.
  AssetRegistry::RegisterTemplate(UI_Package_NormalPage::kTemplate, &UI_Package_NormalPage::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Package_DailyPage::kTemplate, &UI_Package_DailyPage::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Package_Main::kTemplate, &UI_Package_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(UI_Daily_Package_Main::kTemplate, &UI_Daily_Package_Main::BuildTemplate);
}
