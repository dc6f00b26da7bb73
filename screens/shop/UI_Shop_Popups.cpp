/*
 * Builds and runs two shop popups, one that buys a product and one that resets a product's
 * purchase limit. In the buy popup Refresh draws the product, its contents and its price, and
 * OnClickBuy then goes by cost type through a confirmation box, a rewarded ad or the platform
 * store. These routes end in a server request whose reply reaches OnReceivedShopItemBuy, which
 * shows the rewards, runs the opener's refresh callback and closes the popup. The reset popup
 * follows the same pattern with a single request. The product or shop state has to be set before
 * Refresh, since without it both popups draw nothing and send nothing. Replies come back through
 * engine handles, so one that arrives after its popup is gone is dropped.
 */
#include "screens/shop/UI_Shop_Popups.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "account/NaverCafeManager.h"
#include "account/OrvelADSManager.h"
#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FormulaManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "platform/Services.h"
#include "platform/engine/Prefab.h"
#include "platform/services/StorePurchases.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceData.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

using widget_util::Localised;
using widget_util::SetText;

using widget_util::SetIcon;

// An unknown key gives an empty name instead of failing. _RefreshGridItem relies on this to leave
// out a substitute reward that has no icon.
std::string ItemIcon(const std::string& strKey) {
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
  return pItem ? pItem->ICON_NAME() : "";
}

// Null when the user has no shop manager or the manager holds no state for the key, so callers
// must test the result before reading counts from it.
const ShopInstanceData* ShopState(const UserData& user, const std::string& strKey) {
  const auto* pShops = user.GetManager<ShopInstanceManager>();
  return pShops ? pShops->GetInstanceData(std::string_view(strKey)) : nullptr;
}

}  // namespace

// ---- UI_Shop_ItemBuy_Popup ----

void UI_Shop_ItemBuy_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Shop_ItemBuy_Popup>();
  pPopup->m_NameLabel = AddLabel(root, "Label_Name", "");
  pPopup->m_DescLabel = AddLabel(root, "Label_Desc", "");
  engine::GameObject* pRemain = AddChild(root, "Remain");
  // The label sits inside its own object so that Refresh can hide the whole block for a product
  // without a limit.
  pPopup->m_RemainObject = pRemain;
  pPopup->m_RemainLabel = AddLabel(*pRemain, "Label_Remain", "");
  engine::GameObject* pGrid = AddChild(root, kGrid);
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({180, 180});
  pLayout->SetSpacing(16);
  pPopup->m_GridLayout = pGrid;
  engine::GameObject* pBuy = template_build::AddButton(root, "Btn_Buy", "Label", "Buy");
  engine::GameObject* pPrice = AddChild(*pBuy, "Price");
  engine::GameObject* pIcon = AddChild(*pPrice, "Icon");
  pPopup->m_PriceIcon = pIcon->AddComponent<ui::Image>();
  pPopup->m_PriceLabel = AddLabel(*pPrice, "Label_Count", "");
  // Groups the store notice with the Terms and Refunds buttons, so _RefreshRequireItem can show or
  // hide all three with one call. They apply only to real-money products.
  engine::GameObject* pConsumer = AddChild(root, "Consumer");
  AddLabel(*pConsumer, "Label_Terms", "Paid in the app store");
  pPopup->m_ConsumerObject = pConsumer;
  template_build::AddButton(*pConsumer, "Btn_Terms", "Label", "Terms");
  template_build::AddButton(*pConsumer, "Btn_Detail", "Label", "Refunds");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  // Buttons are bound by name, so these names must match the ones given to AddButton above. The
  // last two are looked up from pConsumer, their parent, not from the root.
  template_build::BindButton(root, "Btn_Buy", pPopup, &UI_Shop_ItemBuy_Popup::OnClickBuy);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Shop_ItemBuy_Popup::OnClickExit);
  template_build::BindButton(*pConsumer, "Btn_Terms", pPopup, &UI_Shop_ItemBuy_Popup::OnClickTerms);
  template_build::BindButton(*pConsumer, "Btn_Detail", pPopup, &UI_Shop_ItemBuy_Popup::OnClickDetail);
}

// Puts the popup on the stack that OnClickExit closes from. Without this entry the exit button
// would have nothing of this popup's to close.
void UI_Shop_ItemBuy_Popup::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Shop_ItemBuy_Popup::Refresh() {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  const UserData* pSelf = SelfUser();
  if (!pTemplate || !pSelf) return;
  // Secret shop products keep their count in m_SecretShopData, the others in the user's
  // ShopInstanceManager. The number stored here is also the one OnClickBuy checks against the
  // limit.
  if (pTemplate->SHOP_BUY_TYPE() != eShopBuyType::SECRET_SHOP_COUNT) {
    if (const ShopInstanceData* pState = ShopState(*pSelf, pTemplate->KEY())) m_nBuyCount = pState->BUY_COUNT();
  } else {
    // With no secret shop running, the method leaves before a label is touched, so the popup keeps
    // what it showed before.
    if (!SecretShopTemplateManager::HasInstance() ||
        !SecretShopTemplateManager::Instance()->GetCurrentSecretShopTemplate())
      return;
    m_nBuyCount = m_SecretShopData ? m_SecretShopData->BUY_COUNT : 0;
  }
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  SetText(m_DescLabel, Localised(pTemplate->DESC()));
  const int64_t lLimit = pTemplate->BUY_COUNT();
  // A BUY_COUNT of 0 means no limit, so the remaining count is hidden. Otherwise it shows what is
  // left over the total: a limit of 5 with 2 bought reads "3/5".
  if (engine::GameObject* pRemain = m_RemainObject.Get()) pRemain->SetActive(lLimit != 0);
  if (lLimit != 0) SetText(m_RemainLabel, std::to_string(lLimit - m_nBuyCount) + "/" + std::to_string(lLimit));
  // Both helpers dereference the template, and the first also the user, without testing them. They
  // may run only after the null checks at the top of this method.
  _RefreshGridItem();
  _RefreshRequireItem();
}

// Makes one empty cell under the grid and records it, so that the next _RefreshGridItem can
// destroy it. Returns null when the grid, the prefab or the cell component is missing, and the two
// add methods then skip the cell.
UI_Reward_Wealth_GridItem* UI_Shop_ItemBuy_Popup::_MakeCell() {
  engine::GameObject* pGrid = m_GridLayout.Get();
  engine::Prefab* pPrefab =
      UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(UI_Reward_Wealth_GridItem::kTemplateName) : nullptr;
  if (!pGrid || !pPrefab) return nullptr;
  engine::GameObject* pMade = engine::Instantiate(*pPrefab, pGrid->GetTransform());
  auto* pCell = pMade ? pMade->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
  if (pCell) m_listGridItem.emplace_back(pCell);
  return pCell;
}

void UI_Shop_ItemBuy_Popup::_AddCell(const std::string& strIcon, double dCount) {
  if (UI_Reward_Wealth_GridItem* pCell = _MakeCell()) pCell->Refresh(strIcon, dCount);
}

void UI_Shop_ItemBuy_Popup::_AddRangeCell(const std::string& strIcon, double dMin, double dMax) {
  if (UI_Reward_Wealth_GridItem* pCell = _MakeCell()) pCell->Refresh(strIcon, dMin, dMax);
}

void UI_Shop_ItemBuy_Popup::_RefreshGridItem() {
  // The old cells go first, as _MakeCell only appends and a second Refresh would otherwise list
  // the contents twice. A handle whose cell is already gone is passed over.
  for (const auto& hCell : m_listGridItem) {
    if (UI_Reward_Wealth_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
  const ShopTemplateData& product = *m_ShopTemplateData;
  const UserData& self = *SelfUser();
  const int32_t nLevel = self.GetAccountLevel();

  const auto* pCharacters = self.GetManager<CharacterInstanceManager>();
  for (const std::string& strChar : product.LIST_CHAR_TKEY()) {
    const CharacterTemplateData* pChar = CharacterManager::Instance()->GetTemplate(strChar);
    if (!pChar) continue;
    std::string strIcon;
    double dCount = 0;
    // A character the user already owns is shown as the substitute item and its count, any other
    // as one portrait. Without a substitute icon the count becomes 0, and the test at the end of
    // the loop drops the cell.
    if (pCharacters && pCharacters->GetCharacter(std::string_view(strChar))) {
      strIcon = ItemIcon(product.CHAR_REWARD_ITEM_TKEY());
      dCount = strIcon.empty() ? 0 : product.CHAR_REWARD_ITEM_COUNT();
    } else {
      const CharacterInfoTable* pInfo = CharacterManager::Instance()->GetCharacterInfoTable(strChar);
      strIcon = pInfo ? pInfo->GetIconName(1) : "";
      dCount = 1;
    }
    if (dCount > 0 && !strIcon.empty()) _AddCell(strIcon, dCount);
  }

  // The gold amount comes from a formula, not from the product. The formula key is built from the
  // enum's number, so a type with the value 2 asks for "GOLD_2". Without stage data the formula
  // gets a null stage and stage number 1.
  if (product.GOLD_TYPE() != eShopGoldType::NONE) {
    const StageInstanceData* pStage =
        GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
    stFormulaReturnValue result;
    if (FormulaManager::Instance()->GetBuyGold(
            result, "GOLD_" + std::to_string(static_cast<int32_t>(product.GOLD_TYPE())),
            pStage ? GameManager::Instance()->SELECT_STAGE() : nullptr, pStage ? pStage->CURRENT_STAGE() : 1)) {
      const BaseItemTemplate* pGold = ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_GOLD);
      _AddCell(pGold ? pGold->ICON_NAME() : "", result.VALUE);
    }
  }

  if (const ItemPackageTemplate* pPackage =
          product.PACKAGE_NAME().empty()
              ? nullptr
              : RewardPackageManager::Instance()->GetItemPackageTemplate(product.PACKAGE_NAME())) {
    // Tomb and item entries take their icon from their own template, and an entry whose template
    // is missing gets no cell.
    for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
      if (!pEntry) continue;
      std::string strIcon;
      if (pEntry->PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
        const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(pEntry->DATA_KEY);
        if (!pTomb) continue;
        strIcon = pTomb->ICON();
      } else if (pEntry->PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
        const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pEntry->DATA_KEY);
        if (!pItem) continue;
        strIcon = pItem->ICON_NAME();
      }
      // The raw bounds decide the form, while the numbers shown are worked out for the account
      // level. An entry with bounds 5 and 5 gets a single count, one with 5 and 10 a range.
      if (pEntry->MIN_COUNT != pEntry->MAX_COUNT) {
        _AddRangeCell(strIcon, pEntry->GetCalcMin(nLevel), pEntry->GetCalcMax(nLevel));
      } else {
        _AddCell(strIcon, pEntry->GetMaxCount(nLevel));
      }
    }
  }

  for (const std::string& strPass : product.LIST_DAILY_PASS_TKEY()) {
    const DailyPassTemplateData* pPass = DailyPassTemplateManager::Instance()->GetTemplateData(strPass);
    if (!pPass) continue;
    const ItemPackageTemplate* pDaily =
        pPass->DAILY_ITEM_PACKAGE_NAME().empty()
            ? nullptr
            : RewardPackageManager::Instance()->GetItemPackageTemplate(pPass->DAILY_ITEM_PACKAGE_NAME());
    const ItemPackageInfoList* pEntries = pDaily ? &pDaily->LIST_TOTAL_PACKAGE_INFO() : nullptr;
    // Icons and package entries are paired by position, so the pass's icon list must keep the
    // order of its daily package. The icons set the number of cells: with three icons and two
    // entries, the third icon shows a count of 1.
    for (size_t j = 0; j < pPass->LIST_ICON().size(); ++j) {
      const stItemPackageInfo* pEntry = pEntries && j < pEntries->size() ? (*pEntries)[j] : nullptr;
      _AddCell(pPass->LIST_ICON()[j], pEntry ? pEntry->GetMaxCount(nLevel) : 1);
    }
  }
}

void UI_Shop_ItemBuy_Popup::_RefreshRequireItem() {
  const ShopTemplateData& product = *m_ShopTemplateData;
  engine::GameObject* pConsumer = m_ConsumerObject.Get();
  switch (product.BUY_COST_TYPE()) {
    case eShopBuyCostType::ITEM:
      SetIcon(m_PriceIcon.Get(), ItemIcon(product.COST_ID()));
      SetText(m_PriceLabel, VornaGlobal::ConvertVornaNumber(product.COST_COUNT(), 0));
      if (pConsumer) pConsumer->SetActive(false);
      break;
    case eShopBuyCostType::ADS:
      SetText(m_PriceLabel, Localised("STRING_ADS_VIEW"));
      // An ad has no item as its price, so the icon is switched off and the label alone tells the
      // user what to do.
      if (ui::Image* pIcon = m_PriceIcon.Get()) pIcon->SetEnabled(false);
      if (pConsumer) pConsumer->SetActive(false);
      break;
    case eShopBuyCostType::PURCHAGE:
      // The store's own sheet shows the real price: the popup names none.
      SetText(m_PriceLabel, "");
      if (ui::Image* pIcon = m_PriceIcon.Get()) pIcon->SetEnabled(false);
      if (pConsumer) pConsumer->SetActive(true);
      break;
  }
}

void UI_Shop_ItemBuy_Popup::OnClickBuy() {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  const UserData* pSelf = SelfUser();
  if (!pTemplate || !pSelf) return;
  const int64_t lLimit = pTemplate->BUY_COUNT();
  // The count is the one the last Refresh read. For a product the user has a state for, a limit of
  // 5 lets a purchase through at 4 and stops it at 5, and a limit of 0 never stops it.
  if (ShopState(*pSelf, pTemplate->KEY()) && lLimit != 0 && m_nBuyCount >= lLimit) return;
  const int32_t nLevel = pSelf->GetAccountLevel();
  // Both level bounds are inclusive, and a maximum of 0 means no upper bound. With 10 and 20,
  // levels 10 and 20 may buy, 9 and 21 may not.
  if (nLevel < pTemplate->REQUIRE_ACCOUNT_LEVEL() ||
      (pTemplate->REQUIRE_MAX_ACCOUNT_LEVEL() != 0 && pTemplate->REQUIRE_MAX_ACCOUNT_LEVEL() < nLevel))
    return;
  // The answers below come later, when the popup may already be destroyed. The callbacks hold this
  // handle and test it, as a captured raw pointer could dangle by then.
  engine::Handle<UI_Shop_ItemBuy_Popup> hSelf(this);
  switch (pTemplate->BUY_COST_TYPE()) {
    case eShopBuyCostType::ITEM:
      UIManager::Instance()->OpenMessageBox(
          "STRING_MSG_TITLE_BUY", "STRING_MSG_DESC_WANT_TO_BUY", eMessageBoxType::OK_CANCEL,
          [hSelf] {
            if (UI_Shop_ItemBuy_Popup* pPopup = hSelf.Get()) pPopup->_OnResult(true);
          },
          nullptr, eUIType::Pf_Ui_Priority_2);
      break;
    case eShopBuyCostType::ADS:
      OrvelADSManager::Instance()->ShowADSReward([hSelf](bool bCompleted) {
        if (UI_Shop_ItemBuy_Popup* pPopup = hSelf.Get()) pPopup->ADSRewardResult(bCompleted);
      });
      break;
    case eShopBuyCostType::PURCHAGE:
      // A real-money product is sold only by the store: the server grants it for the receipt of a
      // completed purchase, so nothing is sent before the store says it is done.
      platform::Services::StorePurchases().Purchase(
          pTemplate->KEY(), [hSelf](services::ePurchaseOutcome eOutcome, std::string strReceipt) {
            UI_Shop_ItemBuy_Popup* pPopup = hSelf.Get();
            if (!pPopup || eOutcome != services::ePurchaseOutcome::Done || strReceipt.empty()) return;
            pPopup->_SendBuy(strReceipt);
          });
      break;
  }
}

void UI_Shop_ItemBuy_Popup::ADSRewardResult(bool bCompleted) {
  // Passing false keeps an ad purchase on the normal request, whatever the product's buy type. An
  // ad that was not completed sends nothing and leaves the popup open.
  if (bCompleted) _OnResult(false);
}

void UI_Shop_ItemBuy_Popup::_OnResult(bool bSecretAllowed) {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  if (!pTemplate) return;
  // Secret shop products have a request of their own, used only when the caller allows it, which
  // the confirmation box does. Both requests share one reply handler, so the rewards are shown
  // alike.
  if (bSecretAllowed && pTemplate->SHOP_BUY_TYPE() == eShopBuyType::SECRET_SHOP_COUNT) {
    ClientNetworkManager::Instance()->SendSecretShopBuy(
        pTemplate->KEY(), [hSelf = engine::Handle<UI_Shop_ItemBuy_Popup>(this)](
                              ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
          if (UI_Shop_ItemBuy_Popup* pPopup = hSelf.Get()) pPopup->OnReceivedShopItemBuy(eType, eResult, dicBody);
        });
    return;
  }
  _SendBuy("");
}

// The normal shop request for all three cost types. Only the store route has a receipt to hand
// over, the other two come here through _OnResult.
void UI_Shop_ItemBuy_Popup::_SendBuy(const std::string& strReceipt) {
  const ShopTemplateData* pTemplate = m_ShopTemplateData;
  if (!pTemplate) return;
  ClientNetworkManager::Instance()->SendShopItemBuy(
      pTemplate->KEY(), strReceipt,
      [hSelf = engine::Handle<UI_Shop_ItemBuy_Popup>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                            const json::NodePtr& dicBody) {
        if (UI_Shop_ItemBuy_Popup* pPopup = hSelf.Get()) pPopup->OnReceivedShopItemBuy(eType, eResult, dicBody);
      });
}

void UI_Shop_ItemBuy_Popup::OnReceivedShopItemBuy(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(dicBody);
  // A reply without a reward array ends here: the popup stays open and m_fnRefresh is kept for a
  // later attempt.
  if (!arrReward) return;
  m_arrReward = arrReward;
  UIManager* pUI = UIManager::Instance();
  // Each character reward asks for its own screen before the result popup is requested with the
  // whole array. One character and two items therefore lead to one character screen and one result
  // popup.
  for (const json::NodePtr& entry : arrReward->Elements()) {
    if (!entry || !entry->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(entry);
    if (reward.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_CHARACTER && !reward.DATA_KEY().empty()) {
      pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
                     {std::any(reward.DATA_KEY()), std::any(false)});
    }
  }
  pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {std::any(arrReward)});
  // The callback is moved out of the member before it runs, so it fires at most once, and a new
  // one set during the call is not wiped afterwards.
  if (std::function<void()> fnRefresh = std::exchange(m_fnRefresh, nullptr)) fnRefresh();
  if (GameManager::HasInstance()) GameManager::Instance()->ChangeSpeed();
  OnClickExit();
}

void UI_Shop_ItemBuy_Popup::OnClickExit() {
  // Takes no popup as argument: it closes the top of the stack, which is this popup as long as
  // nothing was stacked above it.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

void UI_Shop_ItemBuy_Popup::OnClickTerms() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::TERMS_OF_SERVICE);
}

void UI_Shop_ItemBuy_Popup::OnClickDetail() {
  NaverCafeManager::Instance()->OpenArticleID(eArticleIDType::WITHDRAWAL_POLICY);
}

// ---- UI_Shop_ItemInit_Popup ----

void UI_Shop_ItemInit_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Shop_ItemInit_Popup>();
  AddLabel(root, "Label_Title", "Reset the limit?");
  pPopup->m_NameLabel = AddLabel(root, "Label_Name", "");
  pPopup->m_InitCountLabel = AddLabel(root, "Label_InitCount", "");
  AddLabel(root, "Label_BeforeTitle", "Purchases now");
  AddLabel(root, "Label_AfterTitle", "After the reset");
  pPopup->m_BeforeLabel = AddLabel(root, "Label_Before", "");
  pPopup->m_AfterLabel = AddLabel(root, "Label_After", "");
  engine::GameObject* pInit = template_build::AddButton(root, "Btn_Init", "Label", "Reset");
  engine::GameObject* pPrice = AddChild(*pInit, "Price");
  pPopup->m_PriceIcon = AddChild(*pPrice, "Icon")->AddComponent<ui::Image>();
  pPopup->m_PriceLabel = AddLabel(*pPrice, "Label_Count", "");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Init", pPopup, &UI_Shop_ItemInit_Popup::OnClickInit);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Shop_ItemInit_Popup::OnClickExit);
}

void UI_Shop_ItemInit_Popup::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// The state is looked up by key on each call and no pointer to it is kept, so a caller gets what
// the manager holds at that moment. Null without a user, a key or a state.
const ShopInstanceData* UI_Shop_ItemInit_Popup::SHOP_INSTANCE_DATA() const {
  const UserData* pSelf = SelfUser();
  return pSelf && !m_strShopKey.empty() ? ShopState(*pSelf, m_strShopKey) : nullptr;
}

void UI_Shop_ItemInit_Popup::SHOP_INSTANCE_DATA(const ShopInstanceData* pShopData) {
  // Only the key is stored. Null data, or data without a template, clears it, after which Refresh
  // and OnClickInit do nothing.
  m_strShopKey = pShopData && pShopData->SHOP_TEMPLATE() ? pShopData->TEMPLATE_KEY() : "";
}

void UI_Shop_ItemInit_Popup::Refresh() {
  const ShopInstanceData* pState = SHOP_INSTANCE_DATA();
  const ShopTemplateData* pTemplate = pState ? pState->SHOP_TEMPLATE() : nullptr;
  if (!pTemplate) return;
  // The template's INIT_COUNT is the number of resets allowed, the state's is the number already
  // used. With 3 allowed and 1 used the label reads "(2/3)".
  const int32_t nLeft = pTemplate->INIT_COUNT() - pState->INIT_COUNT();
  SetText(m_InitCountLabel, "(" + std::to_string(nLeft) + "/" + std::to_string(pTemplate->INIT_COUNT()) + ")");
  SetText(m_BeforeLabel, "0");
  // A reset gives back the whole purchase limit, so a product with a limit of 5 shows 5 here.
  SetText(m_AfterLabel, std::to_string(pTemplate->BUY_COUNT()));
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  // A reset has a price item and count of its own, separate from the COST_ID and COST_COUNT the
  // product is bought with.
  SetIcon(m_PriceIcon.Get(), ItemIcon(pTemplate->INIT_REQUIRE_TKEY()));
  SetText(m_PriceLabel, VornaGlobal::ConvertVornaNumber(pTemplate->INIT_REQUIRE_COUNT(), 0));
}

void UI_Shop_ItemInit_Popup::OnClickInit() {
  const ShopInstanceData* pState = SHOP_INSTANCE_DATA();
  if (!pState || !pState->SHOP_TEMPLATE()) return;
  // Only the product key is sent and nothing is changed locally here. The screen behind is redrawn
  // by the refresh callback once the reply is in.
  ClientNetworkManager::Instance()->SendShopItemInit(
      pState->TEMPLATE_KEY(), [hSelf = engine::Handle<UI_Shop_ItemInit_Popup>(this)](
                                  ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_Shop_ItemInit_Popup* pPopup = hSelf.Get()) pPopup->OnReceivedShopItemInit(eType, eResult, dicBody);
      });
}

void UI_Shop_ItemInit_Popup::OnReceivedShopItemInit(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // As in the buy popup, the callback is taken out before it is called, so a second reply could
  // not run it again.
  if (std::function<void()> fnRefresh = std::exchange(m_fnRefresh, nullptr)) fnRefresh();
  OnClickExit();
}

void UI_Shop_ItemInit_Popup::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}
