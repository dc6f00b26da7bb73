/*
 * Fills two package cards from the x3 row of the speed table and hands the chosen product to the
 * shop's buy popup. A card is tied to its product by position alone: card 1 is index 0 of the
 * package list, card 2 is index 1. A click stores the product in m_ShopTemplateData, MakeUI
 * creates the popup, and _LoadShopPopup passes the product on. After a purchase that granted
 * something, the popup calls back into _PackageBuy.
 */
#include "screens/shop/UI_Speed_Package.h"

#include <string>
#include <vector>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "data/InfoManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Shop_Popups.h"
#include "shop/ShopTemplateManager.h"
#include "stage/GameManager.h"

namespace {

using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetText;

// The product of the x3 speed row's package list at that place, or null.
const ShopTemplateData* SpeedPackageProduct(size_t nIndex) {
  // Looked up anew for each call, so Refresh and a later click both follow the current table.
  stSpeedInfo tripleInfo;
  if (!InfoManager::HasInstance() || !InfoManager::Instance()->GetSpeedInfo(eSpeedInfoKey::TRIPLE, tripleInfo))
    return nullptr;
  // A list shorter than the cards is allowed: with one package, index 1 yields null and the second
  // card stays disabled.
  if (nIndex >= tripleInfo.LIST_SPEED_PACKAGE.size() || !ShopTemplateManager::HasInstance()) return nullptr;
  return ShopTemplateManager::Instance()->GetTemplateData(tripleInfo.LIST_SPEED_PACKAGE[nIndex]);
}

}  // namespace

void UI_Speed_Package_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Speed_Package_Main>();
  AddLabel(root, "Label_Title", "x3 Speed Packages");
  // Points at the screen's own handle members, so the loop below fills them in place while both
  // cards share one building sequence.
  struct stCard {
    const char* m_szName;
    engine::Handle<ui::Label>* m_pTitle;
    engine::Handle<ui::Label>* m_pDesc;
    engine::Handle<ui::Button>* m_pButton;
    void (UI_Speed_Package_Main::*m_pClick)();
  };
  // The order matters beyond the layout: the first click handler opens index 0 and the second
  // index 1, so swapping rows would put the cards in the wrong places.
  const stCard arrCard[] = {{"Card_1", &pScreen->m_Package10DTitleLabel, &pScreen->m_Package10DDescLabel,
                             &pScreen->m_PackageButton_1, &UI_Speed_Package_Main::OnClickPackage10D},
                            {"Card_2", &pScreen->m_Package30DTitleLabel, &pScreen->m_Package30DDescLabel,
                             &pScreen->m_PackageButton_2, &UI_Speed_Package_Main::OnClickPackage30D}};
  for (const stCard& card : arrCard) {
    engine::GameObject* pCard = template_build::AddImage(root, card.m_szName);
    template_build::AddImage(*pCard, "Icon");
    *card.m_pTitle = AddLabel(*pCard, "Label_Title", "");
    *card.m_pDesc = AddLabel(*pCard, "Label_Desc", "");
    engine::GameObject* pButton = template_build::AddButton(*pCard, "Btn_Buy", "Label", "Buy");
    *card.m_pButton = pButton->GetComponent<ui::Button>();
    template_build::BindButton(*pCard, "Btn_Buy", pScreen, card.m_pClick);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Speed_Package_Main::OnClickExit);
}

void UI_Speed_Package_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// The three arrays run in parallel and follow the package list, so an entry moved in one has to
// move in all. Further packages in the table get no card.
void UI_Speed_Package_Main::Refresh() {
  const engine::Handle<ui::Label>* arrTitle[] = {&m_Package10DTitleLabel, &m_Package30DTitleLabel};
  const engine::Handle<ui::Label>* arrDesc[] = {&m_Package10DDescLabel, &m_Package30DDescLabel};
  const engine::Handle<ui::Button>* arrButton[] = {&m_PackageButton_1, &m_PackageButton_2};
  for (size_t i = 0; i < 2; ++i) {
    const ShopTemplateData* pProduct = SpeedPackageProduct(i);
    // Set before the skip below, so a card without a product is disabled too. Its labels keep
    // their previous text.
    if (ui::Button* pButton = arrButton[i]->Get()) pButton->SetInteractable(pProduct != nullptr);
    if (!pProduct) continue;
    SetText(*arrTitle[i], Localised(pProduct->NAME()));
    SetText(*arrDesc[i], Localised(pProduct->DESC()));
  }
}

void UI_Speed_Package_Main::_OpenPackage(size_t nIndex) {
  const ShopTemplateData* pProduct = SpeedPackageProduct(nIndex);
  if (!pProduct || !UIManager::HasInstance()) return;
  // Stored before MakeUI, because _LoadShopPopup reads it when the popup is made, whether that
  // happens at once or later.
  m_ShopTemplateData = pProduct;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Shop_Popup,
      [hSelf = engine::Handle<UI_Speed_Package_Main>(this)](eUIType priorityUI, eUIType uiType,
                                                            engine::GameObject* pMade) {
        if (UI_Speed_Package_Main* pScreen = hSelf.Get()) pScreen->_LoadShopPopup(priorityUI, uiType, pMade);
      },
      false);
}

// Does nothing if the made object is dead or carries no buy popup. Product and callback are set
// before the popup's Refresh, which needs the product to draw.
void UI_Speed_Package_Main::_LoadShopPopup(eUIType, eUIType, engine::GameObject* makeUI) {
  auto* pPopup = engine::IsAlive(makeUI) ? makeUI->GetComponent<UI_Shop_ItemBuy_Popup>() : nullptr;
  if (!pPopup) return;
  pPopup->SHOP_TEMPLATE_DATA(m_ShopTemplateData);
  // The popup keeps this callback, so it holds a handle and does nothing once the package screen
  // is gone.
  pPopup->REFRESH_ACTION([hSelf = engine::Handle<UI_Speed_Package_Main>(this)] {
    if (UI_Speed_Package_Main* pScreen = hSelf.Get()) pScreen->_PackageBuy();
  });
  pPopup->Refresh();
}

// Updates the game speed first so the new pass takes effect at once, then closes whichever popup
// is on top at that moment.
void UI_Speed_Package_Main::_PackageBuy() {
  if (GameManager::HasInstance()) GameManager::Instance()->ChangeSpeed();
  widget_util::CloseTopPopup();
}

void UI_Speed_Package_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterSpeedPackageTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Stage_Speed_Package)),
                                          &UI_Speed_Package_Main::BuildTemplate);
}
