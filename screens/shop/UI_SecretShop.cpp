/*
 * Draws the user's secret shop list as a grid of pooled cells, and the popup that asks the server
 * for another list. Awake() binds the packet listener and puts the screen on the popup stack,
 * OnEnable() subscribes it and draws, and OnDisable() unsubscribes. A completed packet redraws
 * just the stage counter, while Refresh() gives the old cells back to the pool and fills the grid
 * again. The popup works out what the roll would cost, sends the request and closes on the reply.
 * Both read their figures through SelfUser(), so without a user they draw none.
 */
#include "screens/shop/UI_SecretShop.h"

#include <cstdint>
#include <string>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/UI_Shop_Main.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetIcon;
using widget_util::SetText;

// The secret shop's numbers are plain counts, never the short form.
std::string SecretShopPlainCount(double dCount) { return std::to_string(static_cast<int64_t>(dCount)); }

// Null when there is no user or no manager, so callers have a single pointer to test.
const SecretShopInstanceData* SelfSecretShop() {
  const UserData* pSelf = SelfUser();
  const auto* pShops = pSelf ? pSelf->GetManager<SecretShopInstanceManager>() : nullptr;
  return pShops ? pShops->GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET) : nullptr;
}

// A missing user or item manager counts as zero tickets.
double SecretShopTicketCount() {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_ZOZIZ_RESET_TICKET) : 0;
}

}  // namespace

// ---- UI_SecretShop_Main ----

void UI_SecretShop_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_SecretShop_Main>();
  AddLabel(root, "Label_Title", "Secret Shop");
  AddLabel(root, "Label_ConditionTitle", "Stage clears until a new list");
  // Left empty here: _RefreshStageCount() writes the number once both the user's shop data and the
  // template are there.
  pScreen->m_ConditionLabel = AddLabel(root, "Label_Condition", "");
  engine::GameObject* pGrid = AddChild(root, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({280, 400});
  pLayout->SetSpacing(20);
  // Refresh() parents its cells to this transform, and the layout group on the same object places
  // them.
  pScreen->m_gridLayoutTransform = pGrid->GetTransform();
  engine::GameObject* pTicket = AddChild(root, "Ticket");
  AddImage(*pTicket, "Icon");
  pScreen->m_TicketTotalCountLabel = AddLabel(*pTicket, "Label_Count", "");
  template_build::AddButton(root, "Btn_Refresh", "Label", "Refresh");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Refresh", pScreen, &UI_SecretShop_Main::OnClickRefresh);
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_SecretShop_Main::OnClickExit);
}

void UI_SecretShop_Main::Awake() {
  // Bound once and kept, so that OnDisable() removes the same listener that OnEnable() added.
  m_RefreshListener = OnPacketComplete::Bind(this, &UI_SecretShop_Main::_RefreshCB);
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_SecretShop_Main::OnEnable() {
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(m_RefreshListener);
  Refresh();
}

void UI_SecretShop_Main::OnDisable() {
  // Pairs with the Add in OnEnable(); without it a hidden screen would go on receiving packets,
  // and each reopening would add the listener again.
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(m_RefreshListener);
}

// Runs for every packet type and for failures too. It rewrites one label, so it is cheap enough
// for that; the cells are left alone.
void UI_SecretShop_Main::_RefreshCB(ePacketMessageType, ePacketResult, const json::NodePtr&) { _RefreshStageCount(); }

void UI_SecretShop_Main::_RefreshStageCount() {
  const SecretShopInstanceData* pShop = SelfSecretShop();
  const SecretShopTemplateData* pTemplate = SecretShopTemplateManager::HasInstance()
                                                ? SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate()
                                                : nullptr;
  if (!pShop || !pTemplate) return;
  // Clears still needed: a requirement of 50 with a condition value of 12 shows "38".
  SetText(m_ConditionLabel, std::to_string(pTemplate->REQUIRE_STAGE_CONDITION() - pShop->CONDITION_VALUE()));
}

void UI_SecretShop_Main::_ClearPage() {
  // A cell destroyed elsewhere gives null from its handle and is skipped; the others go back to
  // the pool for the next Refresh(). The list is emptied in either case.
  for (const auto& hCell : m_listGridItem) {
    UI_Shop_GridItem* pCell = hCell.Get();
    if (pCell && GameObjectPoolManager::HasInstance())
      GameObjectPoolManager::Instance()->ReleasePoolData(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

void UI_SecretShop_Main::Refresh() {
  _RefreshStageCount();
  // Cleared before the data is checked, so a user without shop data sees an empty grid and not the
  // previous cells.
  _ClearPage();
  const SecretShopInstanceData* pShop = SelfSecretShop();
  if (!pShop) return;
  // Opening the list counts as seeing it: while the user's data still carries the red point, each
  // Refresh() sends the request that updates it.
  if (pShop->REDPOINT_TYPE() == eRedPointType::YES && ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->SendSecretRedPointRefresh();
  engine::Prefab* pPrefab =
      UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(UI_Shop_GridItem::kSmallTemplate) : nullptr;
  engine::Transform* pGrid = m_gridLayoutTransform.Get();
  if (pPrefab && pGrid && GameObjectPoolManager::HasInstance() && ShopTemplateManager::HasInstance()) {
    for (const stSecretShopData& entry : pShop->LIST_SECRET_SHOP_DATA()) {
      const ShopTemplateData* pProduct = ShopTemplateManager::Instance()->GetTemplateData(entry.SHOP_TKEY);
      // An entry whose product has no template is left out, and the rest of the list is still
      // drawn.
      if (!pProduct) continue;
      engine::GameObject* pMade = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
      auto* pCell = pMade ? pMade->GetComponent<UI_Shop_GridItem>() : nullptr;
      if (!pCell) continue;
      pCell->SHOP_TEMPLATE_DATA(pProduct);
      // Must be set before the cell's Refresh(), which takes the bought count of a secret product
      // from this entry and not from the ordinary shop records.
      pCell->SECRET_ITEM_DATA(entry);
      pCell->Refresh();
      pMade->GetTransform()->SetParent(pGrid, false);
      m_listGridItem.emplace_back(pCell);
    }
  }
  SetText(m_TicketTotalCountLabel, SecretShopPlainCount(SecretShopTicketCount()));
}

void UI_SecretShop_Main::OnClickRefresh() {
  widget_util::OpenScreen(eUIType::Pf_Ui_SecretShop_Refresh_Popup, eUIType::Pf_Ui_Priority_2);
}

void UI_SecretShop_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- UI_SecretShop_Refresh_Main ----

void UI_SecretShop_Refresh_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_SecretShop_Refresh_Main>();
  AddLabel(root, "Label_Title", "New list");
  AddLabel(root, "Label_Desc", "Roll a new list of products now?");
  engine::GameObject* pRequire = AddChild(root, "Require");
  // AddImage() returns the object, so the image component is fetched from it for SetIcon() to use
  // later.
  pPopup->m_RefreshRequireIconImage = AddImage(*pRequire, "Icon")->GetComponent<ui::Image>();
  pPopup->m_RefreshRequireCountLabel = AddLabel(*pRequire, "Label_Count", "");
  engine::GameObject* pTicket = AddChild(root, "Ticket");
  AddLabel(*pTicket, "Label_Name", "Tickets held");
  pPopup->m_TicketTotalCountLabel = AddLabel(*pTicket, "Label_Count", "");
  engine::GameObject* pBuy = template_build::AddButton(root, "Btn_Buy", "Label", "Refresh");
  pPopup->m_BuyButton = pBuy->GetComponent<ui::Button>();
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Buy", pPopup, &UI_SecretShop_Refresh_Main::OnClickButton);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_SecretShop_Refresh_Main::OnClickExit);
}

void UI_SecretShop_Refresh_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Chooses the payment to show. With 3 tickets it shows the ticket icon, a cost of 1 and "3" held.
// With none it falls back to the refresh item: a cost of 500 against 480 held draws "500" in the
// failed colour and turns the button off.
void UI_SecretShop_Refresh_Main::Refresh() {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  // Without item data the popup keeps whatever it last showed.
  if (!pItems) return;
  const double dTickets = pItems->GetItemCount(eItemType::ITEM_TYPE_ZOZIZ_RESET_TICKET);
  const BaseItemTemplate* pShown = nullptr;
  double dRequired = 1;
  bool bAffordable = true;
  // Holding a ticket already covers the cost of 1, so bAffordable keeps its initial true on this
  // branch.
  if (dTickets > 0) {
    pShown = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_ZOZIZ_RESET_TICKET);
  } else {
    const stSecretShopPublicData& publicData = SecretShopTemplateManager::Instance()->SECRET_SHOP_PUBLIC_DATA();
    pShown = publicData.REFRESH_ITEM_TKEY.empty()
                 ? nullptr
                 : ItemTemplateManager::Instance()->GetItemTemplate(publicData.REFRESH_ITEM_TKEY);
    dRequired = publicData.REFRESH_ITEM_COUNT;
    bAffordable = pItems->GetItemCount(publicData.REFRESH_ITEM_TKEY) >= dRequired;
  }
  SetIcon(m_RefreshRequireIconImage.Get(), pShown ? pShown->ICON_NAME() : std::string());
  SetText(m_RefreshRequireCountLabel, SecretShopPlainCount(dRequired));
  if (ui::Label* pCount = m_RefreshRequireCountLabel.Get())
    pCount->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  if (ui::Button* pBuy = m_BuyButton.Get()) pBuy->SetInteractable(bAffordable);
  SetText(m_TicketTotalCountLabel, SecretShopPlainCount(dTickets));
}

void UI_SecretShop_Refresh_Main::OnClickButton() {
  if (!ClientNetworkManager::HasInstance()) return;
  // The request carries no payment choice: what Refresh() displayed is not sent along. The handle
  // covers a reply that comes after the popup is destroyed, when Get() gives null and no other
  // popup is closed by mistake.
  ClientNetworkManager::Instance()->SendSecretShopRefresh(
      [hSelf = engine::Handle<UI_SecretShop_Refresh_Main>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                                 const json::NodePtr& dicBody) {
        if (UI_SecretShop_Refresh_Main* pPopup = hSelf.Get()) pPopup->OnReceivedRefresh(eType, eResult, dicBody);
      });
}

void UI_SecretShop_Refresh_Main::OnReceivedRefresh(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // Closes on failure as well as success, since the result is not looked at.
  widget_util::CloseTopPopup();
}

void UI_SecretShop_Refresh_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterSecretShopTemplates() {
  // The name comes from the same enum that is used to open a screen, so the popup's entry below
  // has to match the value in OnClickRefresh().
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store)),
                                          &UI_SecretShop_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_SecretShop_Refresh_Popup)),
                                          &UI_SecretShop_Refresh_Main::BuildTemplate);
}
