#include "screens/shop/UI_Exchange.h"

#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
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

constexpr int32_t kExchangeTabCount = 2;

const BaseItemTemplate* ExchangeItemTemplate(const std::string& strKey) {
  return strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

double ExchangeItemCount(const std::string& strKey) {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

engine::Prefab* ExchangePrefab(const char* szName) {
  return UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(szName) : nullptr;
}

void ExchangeAddToStack(engine::GameObject* pObject) {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(pObject);
}

// Each tab's on mark exactly for the selected index, its off mark for every other.
void ExchangeShowTabMarks(const std::vector<engine::Handle<engine::GameObject>>& listOn,
                          const std::vector<engine::Handle<engine::GameObject>>& listOff, int32_t nSelected) {
  for (size_t i = 0; i < listOn.size(); ++i) SetActive(listOn[i], static_cast<int32_t>(i) == nSelected);
  for (size_t i = 0; i < listOff.size(); ++i) SetActive(listOff[i], static_cast<int32_t>(i) != nSelected);
}

// A tab bar of kExchangeTabCount tabs, each with its on and off marks.
void ExchangeBuildTabs(engine::GameObject& root, const char* szBar, const char* const* arrNames,
                       std::vector<engine::Handle<engine::GameObject>>& listOn,
                       std::vector<engine::Handle<engine::GameObject>>& listOff) {
  engine::GameObject* pBar = AddChild(root, szBar);
  for (int32_t i = 0; i < kExchangeTabCount; ++i) {
    engine::GameObject* pTab =
        template_build::AddButton(*pBar, ("Tab_" + std::to_string(i)).c_str(), "Label", arrNames[i]);
    engine::GameObject* pOn = AddImage(*pTab, "On");
    engine::GameObject* pOff = AddImage(*pTab, "Off");
    listOn.emplace_back(pOn);
    listOff.emplace_back(pOff);
  }
}

template <class T>
void ExchangeBindTab(engine::GameObject& root, const std::string& strPath, T* pTarget, int32_t nIndex) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) {
    engine::Handle<T> hTarget(pTarget);
    pButton->OnClick().Add([hTarget, nIndex] {
      if (T* p = hTarget.Get()) p->OnClickRightTabButton(nIndex);
    });
  }
}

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
    if (pProduct) listProduct.push_back(pProduct);
  }
  return listProduct;
}

void UI_Exchange_Page_Normal_Shop::RefreshPage() {
  ClearPage();
  if (!PARENT_HANDLER()) return;
  engine::Prefab* pPrefab = ExchangePrefab(UI_Shop_GridItem::kSmallTemplate);
  engine::GameObject* pGrid = ui::FindInChildren(*SelfObject(), "Grid");
  if (!pPrefab || !pGrid) return;
  for (const ShopTemplateData* pProduct : _ShopProducts(eExchangeShopType::NORMAL)) {
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
    if (!pCell) continue;
    pCell->SHOP_TEMPLATE_DATA(pProduct);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

void UI_Exchange_Page_Normal_Shop::ClearPage() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Shop_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

void UI_Exchange_Page_Magic_Stone_Shop::RefreshPage() {
  ClearPage();
  if (!PARENT_HANDLER()) return;
  ++m_nRefreshCount;
  engine::Prefab* pPrefab = ExchangePrefab(UI_Exchange_Shop_Magic_Stone_GridItem::kTemplateName);
  engine::GameObject* pGrid = ui::FindInChildren(*SelfObject(), "Grid");
  if (!pPrefab || !pGrid) return;
  for (const ShopTemplateData* pProduct : _ShopProducts(eExchangeShopType::MAGIC_STONE)) {
    engine::GameObject* pMade = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pCell = pMade ? pMade->GetComponent<UI_Exchange_Shop_Magic_Stone_GridItem>() : nullptr;
    if (!pCell) continue;
    pCell->PARENT_HANDLER(this);
    pCell->SHOP_TEMPLATE_DATA(pProduct);
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

void UI_Exchange_Page_Magic_Stone_Shop::ClearPage() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Exchange_Shop_Magic_Stone_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

// ---- UI_Exchange_Main ----

void UI_Exchange_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Exchange_Main>();
  AddLabel(root, "Label_Title", "Exchange");
  static constexpr const char* kTopTabs[kExchangeTabCount] = {"Exchange", "Shop"};
  ExchangeBuildTabs(root, "Tabs", kTopTabs, pScreen->m_arrTabOn, pScreen->m_arrTabOff);

  // The exchange tab's pet, weapon and item lists stand in this page.
  engine::GameObject* pExchange = AddChild(root, "Page_Exchange");
  pScreen->m_arrTabPage.emplace_back(pExchange->AddComponent<UI_Exchange_BasePage>());

  engine::GameObject* pShopObject = AddChild(root, "Page_Shop");
  auto* pShop = pShopObject->AddComponent<UI_Exchange_Shop_Main>();
  static constexpr const char* kShopTabs[kExchangeTabCount] = {"Shop", "Magic stones"};
  ExchangeBuildTabs(*pShopObject, "SubTabs", kShopTabs, pShop->m_arrTabOn, pShop->m_arrTabOff);
  engine::GameObject* pNormal = AddChild(*pShopObject, "Page_Normal");
  ExchangeAddGrid(*pNormal, "Grid", 300, 420);
  pShop->m_arrTabPage.emplace_back(pNormal->AddComponent<UI_Exchange_Page_Normal_Shop>());
  engine::GameObject* pMagic = AddChild(*pShopObject, "Page_Magic_Stone");
  ExchangeAddGrid(*pMagic, "Grid", 860, 180);
  pShop->m_arrTabPage.emplace_back(pMagic->AddComponent<UI_Exchange_Page_Magic_Stone_Shop>());
  pScreen->m_arrTabPage.emplace_back(pShop);

  for (int32_t i = 0; i < kExchangeTabCount; ++i) {
    const std::string strTab = "Tab_" + std::to_string(i);
    ExchangeBindTab(root, "Tabs/" + strTab, pScreen, i);
    ExchangeBindTab(*pShopObject, "SubTabs/" + strTab, pShop, i);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Exchange_Main::OnClickExit);
}

void UI_Exchange_Main::Awake() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_BasePage* pPage = hPage.Get()) pPage->PARENT_HANDLER(this);
  }
  // A screen, not a popup: the popups above it leave it shown, on the tab it was on.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

void UI_Exchange_Main::OnEnable() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  OnClickRightTabButton(0);
}

void UI_Exchange_Main::OnClickRightTabButton(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  ExchangeShowTabMarks(m_arrTabOn, m_arrTabOff, nIndex);
  for (size_t i = 0; i < m_arrTabPage.size(); ++i) {
    if (UI_Exchange_BasePage* pPage = m_arrTabPage[i].Get())
      pPage->GetGameObject()->SetActive(static_cast<int32_t>(i) == nIndex);
  }
}

void UI_Exchange_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackUI();
}

// ---- UI_Exchange_Shop_Main ----

eExchangePageType UI_Exchange_Shop_Main::_GetTabType(int32_t nIndex) {
  return nIndex == 1 ? eExchangePageType::MAGIC_STONE : eExchangePageType::SHOP;
}

int32_t UI_Exchange_Shop_Main::_GetTabType(eExchangePageType eType) {
  return eType == eExchangePageType::MAGIC_STONE ? 1 : 0;
}

void UI_Exchange_Shop_Main::OnEnable() {
  for (const auto& hPage : m_arrTabPage) {
    if (UI_Exchange_Shop_Page_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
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
      pPage->PARENT_HANDLER(this);
      pPage->RefreshPage();
    } else {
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

void UI_Exchange_Shop_Magic_Stone_GridItem::Refresh() {
  const ShopTemplateData* pProduct = m_ShopTemplateData;
  if (!pProduct) return;
  SetText(m_TitleLabel, Localised(pProduct->NAME()));
  SetIcon(m_ItemIconImage.Get(), pProduct->ICON());
}

void UI_Exchange_Shop_Magic_Stone_GridItem::OnClickExchange() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Soul_Popup,
      [hParent = m_hParent, pProduct = m_ShopTemplateData](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Soul_Popup>() : nullptr;
        if (!pPopup) return;
        pPopup->PARENT_HANDLER(hParent.Get());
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

void UI_Exchange_Soul_Popup::OnEnable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Add(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Soul_Popup::OnValueChanged));
}

void UI_Exchange_Soul_Popup::OnDisable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Remove(
        engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Soul_Popup::OnValueChanged));
}

double UI_Exchange_Soul_Popup::_Owned() const {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && m_CostItem ? pItems->GetItemCount(m_CostItem->KEY()) : 0;
}

void UI_Exchange_Soul_Popup::Refresh() {
  const ShopTemplateData* pProduct = m_ShopTemplateData;
  if (!pProduct) return;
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
    if (!pEntry || pEntry->PACKAGE_TYPE != eItemPackageType::E_ITEM_PACKAGE_ITEM) continue;
    const BaseItemTemplate* pItem = ExchangeItemTemplate(pEntry->DATA_KEY);
    if (!pItem) continue;
    m_ReceiveItem = pItem;
    m_dReceiveUnit = pEntry->MAX_COUNT;
  }
  if (m_ReceiveItem && !m_ReceiveItem->ICON_NAME().empty()) SetIcon(m_ReceiveIcon.Get(), m_ReceiveItem->ICON_NAME());
  SetText(m_ReceiveUnitLabel, VornaGlobal::ConvertVornaNumber(m_dReceiveUnit, 0));

  const double dOwned = _Owned();
  // Single precision, as the slider counts.
  const float fUnits = m_dCostUnit > 0 ? static_cast<float>(dOwned) / static_cast<float>(m_dCostUnit) : 0.f;
  if (ui::Slider* pSlider = m_Slider.Get()) pSlider->SetMaxValue(fUnits <= 1.f ? 1.f : std::floor(fUnits));

  const bool bAffordable = !(m_fValue > 0 && dOwned < m_dCostUnit);
  const engine::Color colour = bAffordable ? VornaGlobal::GetSuccessYellowColor() : VornaGlobal::GetFailedColor();
  SetText(m_CostTotalLabel, VornaGlobal::ConvertVornaNumber(m_dCostTotal, 0));
  SetText(m_ReceiveTotalLabel, VornaGlobal::ConvertVornaNumber(m_dReceiveTotal, 0));
  if (ui::Label* pCost = m_CostTotalLabel.Get()) pCost->SetColor(colour);
  if (ui::Label* pReceive = m_ReceiveTotalLabel.Get()) pReceive->SetColor(colour);
  if (ui::Button* pButton = m_ExchangeButton.Get()) pButton->SetInteractable(m_dReceiveTotal > 0);
}

void UI_Exchange_Soul_Popup::OnValueChanged(float fValue) {
  if (!m_CostItem || m_CostItem->KEY().empty()) return;
  if (m_Slider.Get()) m_fValue = fValue;
  const double dUnits = m_fValue;
  m_dCostTotal = m_dCostUnit * dUnits;
  m_dReceiveTotal = m_dReceiveUnit * dUnits;
  const double dOwned = _Owned();
  if (dUnits > 0 && dOwned < m_dCostUnit) {
    m_dCostTotal = dOwned;
    m_dReceiveTotal = 0;
  }
  Refresh();
}

void UI_Exchange_Soul_Popup::OnClickLeft() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() > pSlider->MinValue()) pSlider->SetValue(pSlider->Value() - 1);
}

void UI_Exchange_Soul_Popup::OnClickRight() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() < pSlider->MaxValue()) pSlider->SetValue(pSlider->Value() + 1);
}

void UI_Exchange_Soul_Popup::OnClickExchange() {
  if (!m_ShopTemplateData || m_fValue < 1) return;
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
  OnClickExit();
  if (eResult == ePacketResult::SUCCESS) {
    UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
                                     {std::any(ClientBodyProcess::GetArrayData1(dicBody))});
  }
  if (UI_Exchange_Page_Magic_Stone_Shop* pParent = hParent.Get()) pParent->RefreshPage();
}

void UI_Exchange_Soul_Popup::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- UI_Exchange_Weapon_GridItem ----

void UI_Exchange_Weapon_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Exchange_Weapon_GridItem>();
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
  pDetail->SetActive(false);
  pCell->m_DetailButton = pDetail;
  template_build::BindButton(root, "Btn_Icon", pCell, &UI_Exchange_Weapon_GridItem::OnClickSelect);
  template_build::BindButton(root, "Btn_Detail", pCell, &UI_Exchange_Weapon_GridItem::OnClickDetailView);
}

void UI_Exchange_Weapon_GridItem::Refresh() {
  if (const BaseItemTemplate* pWeapon = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY)) {
    SetIcon(m_WeaponIconImage.Get(), pWeapon->ICON_NAME());
  }
  SetActive(m_WeaponFrameLine, true);
  SetActive(m_WeaponSuperFrameLine, m_ExchangeItemInfo.AWAKE);
  SetText(m_WeaponLevelLabel, "Lv." + std::to_string(m_ExchangeItemInfo.LEVEL));
  _RefreshGridMode();
}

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

void UI_Exchange_Weapon_GridItem::OnClickSelect() {
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Exchange_Popup,
      [hSelf = engine::Handle<UI_Exchange_Weapon_GridItem>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Exchange_Weapon_GridItem* pCell = hSelf.Get();
        auto* pPopup = pMade ? pMade->GetComponent<UI_Exchange_Popup>() : nullptr;
        if (!pCell || !pPopup) return;
        pPopup->PARENT_HANDLER(pCell->PARENT_HANDLER());
        pPopup->EXCHANGE_ITEM_INFO(pCell->EXCHANGE_ITEM_INFO());
        pPopup->PAGE_TYPE(eExchangePageType::WEAPON);
        pPopup->SetGrid(pCell->SelfObject());
      },
      false);
}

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

// ---- UI_Exchange_Popup ----

void UI_Exchange_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Exchange_Popup>();
  AddLabel(root, "Label_Title", "Exchange");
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
  pPopup->m_ExchangeButton.Get()->SetInteractable(false);
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Left", pPopup, &UI_Exchange_Popup::OnClickLeft);
  template_build::BindButton(root, "Btn_Right", pPopup, &UI_Exchange_Popup::OnClickRight);
  template_build::BindButton(root, "Btn_Exchange", pPopup, &UI_Exchange_Popup::OnClickExchange);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Exchange_Popup::OnClickExit);
}

void UI_Exchange_Popup::Awake() { ExchangeAddToStack(SelfObject()); }

void UI_Exchange_Popup::OnEnable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Add(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Popup::OnValueChanged));
}

void UI_Exchange_Popup::OnDisable() {
  if (ui::Slider* pSlider = m_Slider.Get())
    pSlider->OnValueChanged().Remove(engine::Delegate<void(float)>::Bind(this, &UI_Exchange_Popup::OnValueChanged));
}

const ExchangeTemplateData* UI_Exchange_Popup::_Row() const {
  if (m_ExchangeItemInfo.ITEM_TKEY.empty()) return nullptr;
  return ExchangeTemplateManager::Instance()->GetExchangeData(m_ePageType, m_ExchangeItemInfo.ITEM_TKEY);
}

void UI_Exchange_Popup::SetItem() {
  SetActive(m_CostItemInfo, true);
  const ExchangeTemplateData* pRow = _Row();
  if (!pRow) return;
  if (const BaseItemTemplate* pSource = ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY))
    SetIcon(m_CostItemImage.Get(), pSource->ICON_NAME());
  SetText(m_CostItemCountLabel, VornaGlobal::ConvertVornaNumber(pRow->ITEM_COUNT, 0));
  Refresh();
}

void UI_Exchange_Popup::SetGrid(engine::GameObject* pCellObject) {
  SetActive(m_CostItemInfo, false);
  auto* pSource = pCellObject ? pCellObject->GetComponent<UI_Exchange_Weapon_GridItem>() : nullptr;
  engine::Prefab* pPrefab = ExchangePrefab(UI_Exchange_Weapon_GridItem::kTemplateName);
  if (!pSource || !pPrefab) return;
  if (engine::GameObject* pOld = m_hGridObject.Get()) engine::Destroy(pOld);
  engine::GameObject* pMade = engine::Instantiate(*pPrefab, m_GridPosition.Get());
  auto* pCell = pMade ? pMade->GetComponent<UI_Exchange_Weapon_GridItem>() : nullptr;
  if (!pCell) return;
  pCell->PARENT_HANDLER(m_hParent.Get());
  pCell->EXCHANGE_ITEM_INFO(m_ExchangeItemInfo);
  pCell->MODE(eGridMode::POPUP_MODE);
  pCell->Refresh();
  m_hGridObject = pMade;
  Refresh();
}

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
  if (ui::Slider* pSlider = m_Slider.Get()) pSlider->SetMaxValue(fUnits > 1.f ? std::floor(fUnits) : 1.f);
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

void UI_Exchange_Popup::OnValueChanged(float fValue) {
  const ExchangeTemplateData* pRow = _Row();
  const BaseItemTemplate* pSource = pRow ? ExchangeItemTemplate(m_ExchangeItemInfo.ITEM_TKEY) : nullptr;
  if (!pSource) return;
  if (m_Slider.Get()) m_fNowValue = fValue;
  const double dOwned = ExchangeItemCount(pSource->KEY());
  m_AcquireItemValue = pRow->ITEM_COUNT * m_fNowValue;
  m_ReceiveItemValue = pRow->ITEM_REWARD_COUNT * m_fNowValue;
  if (m_fNowValue > 0 && dOwned < pRow->ITEM_COUNT) {
    m_AcquireItemValue = dOwned;
    m_ReceiveItemValue = 0;
  }
  Refresh();
}

void UI_Exchange_Popup::OnClickLeft() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() > pSlider->MinValue()) pSlider->SetValue(pSlider->Value() - 1);
}

void UI_Exchange_Popup::OnClickRight() {
  ui::Slider* pSlider = m_Slider.Get();
  if (pSlider && pSlider->Value() < pSlider->MaxValue()) pSlider->SetValue(pSlider->Value() + 1);
}

void UI_Exchange_Popup::OnClickExchange() {
  const ExchangeTemplateData* pRow = _Row();
  if (!pRow || m_fNowValue < 1 || pRow->ITEM_COUNT <= 0 || pRow->ITEM_REWARD_COUNT <= 0) return;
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
  UIManager::Instance()->CloseStackPopupUI();
  if (eResult == ePacketResult::SUCCESS) {
    UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
                                     {std::any(ClientBodyProcess::GetArrayData1(dicBody))});
  }
  if (UI_Exchange_Page_BasePage* pParent = hParent.Get()) {
    pParent->MakeGrid();
    pParent->RefreshPage();
  }
}

void UI_Exchange_Popup::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- Registration ----

void RegisterExchangeTemplates() {
  using assets::AssetRegistry;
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
}
