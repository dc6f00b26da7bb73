/*
 * Sells one costume to the player: it shows the price against what is held, sends the purchase and
 * can lead to the package shop instead. The opener sets the costume and the cell, then calls
 * Refresh, which fills the widgets from the item templates. The server's answer comes back through
 * a handle to the popup, closes it and, on success, has the cell play its effect and its page
 * redraw. The costume pointer is borrowed and the cell is held by handle, so the popup owns
 * neither.
 */
#include "screens/shop/UI_CostumeBuy_Popup.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_EquipmentCostume.h"
#include "server/ClientNetworkManager.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetText;

// Gives null for an empty key or before the template manager exists, so callers need one null
// test. Refresh uses it for the costume itself and for the item the price is paid in.
const BaseItemTemplate* CostumeItemOf(const std::string& strKey) {
  return strKey.empty() || !ItemTemplateManager::HasInstance()
             ? nullptr
             : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

}  // namespace

void RegisterCostumeBuyTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Costume_Purchase_Popup)),
                                          &UI_CostumeBuy_Popup::BuildTemplate);
}

void UI_CostumeBuy_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kTitleLabel, "");
  AddLabel(root, kDescLabel, "");
  engine::GameObject* pBuy = AddButton(root, kBuyButton, "Label", "Buy");
  // The price icon and label hang under the buy button, so the paths used to find them start with
  // the button's name.
  AddChild(*pBuy, "Image_Price")->AddComponent<ui::Image>();
  AddLabel(*pBuy, "Label_Price", "");
  AddButton(root, kPackageButton, "Label", "Package");
  AddButton(root, kExitButton, "Label", "X");
  auto* pPopup = root.AddComponent<UI_CostumeBuy_Popup>();
  template_build::BindButton(root, kBuyButton, pPopup, &UI_CostumeBuy_Popup::OnClickBuy);
  template_build::BindButton(root, kPackageButton, pPopup, &UI_CostumeBuy_Popup::OnClickPackage);
  template_build::BindButton(root, kExitButton, pPopup, &UI_CostumeBuy_Popup::OnClickExit);
}

UI_Equipment_CostumeGridItem* UI_CostumeBuy_Popup::PARENT_HANDLER() const { return m_ParentHandler.Get(); }

void UI_CostumeBuy_Popup::PARENT_HANDLER(UI_Equipment_CostumeGridItem* pCell) { m_ParentHandler = pCell; }

void UI_CostumeBuy_Popup::Awake() {
  _BindWidgets();
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Looks a widget up only while its handle is empty, so repeated calls cost little. Refresh calls
// it as well as Awake and so does not depend on Awake having run.
void UI_CostumeBuy_Popup::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, kTitleLabel);
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, kDescLabel);
  if (!m_PriceIcon) m_PriceIcon = ui::FindWidget<ui::Image>(self, kPriceIcon);
  if (!m_PriceLabel) m_PriceLabel = ui::FindWidget<ui::Label>(self, kPriceLabel);
  if (!m_BuyButton) m_BuyButton = ui::FindWidget<ui::Button>(self, kBuyButton);
  if (!m_PackageButton) m_PackageButton = ui::FindWidget<ui::Button>(self, kPackageButton);
}

void UI_CostumeBuy_Popup::Refresh() {
  _BindWidgets();
  const CostumeTemplateData* pCostume = m_CostumeTemplate;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const BaseItemTemplate* pItem = pCostume ? CostumeItemOf(pCostume->KEY()) : nullptr;
  // Without the costume's own item template the popup keeps its present texts and button states.
  if (!pItems || !pItem) return;
  SetText(m_TitleLabel, Localised(std::string(ToString(eVornaString::STRING_PURCHASE_COSTUME_TITLE))));
  SetText(m_DescLabel,
          widget_util::FormatText(Localised(std::string(ToString(eVornaString::STRING_PURCHASE_COSTUME_DESC))),
                                  {Localised(pItem->ITEM_NAME())}));
  const BaseItemTemplate* pPrice = CostumeItemOf(pCostume->REQUIRE_ITEM());
  if (!pPrice) return;
  widget_util::SetIcon(m_PriceIcon.Get(), pPrice->ICON_NAME());
  // Holding exactly the price is enough: with a price of 300, a count of 300 enables the button
  // and 299 disables it and turns the price to the failure colour.
  const bool bAffordable = pItems->GetItemCount(pCostume->REQUIRE_ITEM()) >= pCostume->REQUIRE_ITEM_COUNT();
  if (ui::Label* pLabel = m_PriceLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(pCostume->REQUIRE_ITEM_COUNT(), 0));
    pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  if (ui::Button* pBuy = m_BuyButton.Get()) pBuy->SetInteractable(bAffordable);
  if (ui::Button* pPackage = m_PackageButton.Get())
    pPackage->GetGameObject()->SetActive(!pCostume->SHOP_TKEY().empty());
}

void UI_CostumeBuy_Popup::OnClickBuy() {
  if (!m_CostumeTemplate || !ClientNetworkManager::HasInstance()) return;
  // The request captures a handle, not a bare pointer, because the popup can be closed before the
  // answer arrives.
  ClientNetworkManager::Instance()->SendCostumeBuy(
      m_CostumeTemplate->KEY(), [hSelf = engine::Handle<UI_CostumeBuy_Popup>(this)](
                                    ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_CostumeBuy_Popup* pPopup = hSelf.Get()) pPopup->OnReceivedCostumeBuy(eType, eResult, dicBody);
      });
}

void UI_CostumeBuy_Popup::OnReceivedCostumeBuy(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // The cell may be gone with its page by now: only a live one plays its effect.
  engine::Handle<UI_Equipment_CostumeGridItem> hCell = m_ParentHandler;
  // The popup closes whatever the result was. The cell's handle is copied beforehand because
  // closing may destroy this object and its members.
  OnClickExit();
  if (eResult != ePacketResult::SUCCESS) return;
  UI_Equipment_CostumeGridItem* pCell = hCell.Get();
  // The page is reached through the cell, so both must still exist before the effect and the
  // redraw.
  if (!pCell || !pCell->PARENT_HANDLER()) return;
  pCell->RunEffect();
  pCell->PARENT_HANDLER()->RefreshGridItem();
}

void UI_CostumeBuy_Popup::OnClickExit() { widget_util::CloseTopPopup(); }

void UI_CostumeBuy_Popup::OnClickPackage() {
  if (!UIManager::HasInstance()) return;
  // Copied by value because the callback below runs without this popup, which is closed before the
  // shop is made.
  const std::string strShop = m_CostumeTemplate ? m_CostumeTemplate->SHOP_TKEY() : std::string();
  // Closed before the shop is made: the shop may stack itself, and closing the top afterwards
  // would close the shop instead of this popup.
  OnClickExit();
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Event_Shop,
      [strShop](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pShop = pMade ? pMade->GetComponent<UI_Package_Shop_Main>() : nullptr;
        // With an empty key the shop still opens, but no package is selected.
        if (pShop && SelfUser() && !strShop.empty()) pShop->SelectPackage(strShop);
      },
      false);
}
