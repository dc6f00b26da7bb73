/*
 * Builds and drives the popups that look after heroes between dragon lair fights: the list of
 * heroes with their remaining HP, healing, reviving, the horn shop and the restart from stage 1.
 * The list popup holds the run, and the heal and revive popups reach it through their parent
 * instead of keeping it themselves. A popup opened from here is made by UIManager, given its
 * parent and data, refreshed, and then put on the UI stack. Its action sends a packet; on SUCCESS
 * the parent is redrawn and the popup closes, while a failure leaves it open as it was. The
 * classes say BattleSoul where the UI types say Dragon_Lair, but they belong to the same mode.
 */
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"

#include <algorithm>
#include <string>

#include "battle/CharacterManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/modes/UI_BattleSoul_Main.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetActive;
using widget_util::SetText;

// Asks UIManager for a popup and hands the made object to a member function of the owner. The
// owner is held by handle, so if it is destroyed before the popup is ready, the callback does
// nothing. pLoaded must accept a null object, as the loaders here do.
template <class T>
void OpenCarePopup(eUIType eType, T* pOwner, void (T::*pLoaded)(engine::GameObject*)) {
  engine::Handle<T> hOwner(pOwner);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [hOwner, pLoaded](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (T* pSelf = hOwner.Get()) (pSelf->*pLoaded)(pMakeUI);
      },
      false);
}

// The list's cells, row after row from its top left, each of its grid's cell size.
void PlaceCareEntry(engine::GameObject& entry, const engine::GameObject& list, size_t nIndex) {
  auto* pRect = entry.GetComponent<ui::RectTransform>();
  const auto* pGrid = list.GetComponent<ui::GridLayoutGroup>();
  const auto* pListRect = list.GetComponent<ui::RectTransform>();
  // The cell width is a divisor below, so a zero or negative width leaves the entry where it is.
  if (!pRect || !pGrid || !pListRect || pGrid->CellSize().x <= 0) return;
  const engine::Vector2 vCell = pGrid->CellSize();
  // Whole cells that fit the list's width: 900 / 180 gives 5, and 700 / 180 gives 3. At least one
  // column is kept, because the count is also the divisor for the row and column.
  const size_t nColumns = std::max<size_t>(1, static_cast<size_t>(pListRect->SizeDelta().x / vCell.x));
  // Anchors and pivot all sit at the top left corner, so the position below is the offset from the
  // list's corner to the entry's own corner.
  pRect->SetAnchorMin({0, 1});
  pRect->SetAnchorMax({0, 1});
  pRect->SetPivot({0, 1});
  // Rows grow downwards, hence the negative y. With 5 columns of 180 by 300 cells, index 7 is
  // column 2 of row 1 and lands at (360, -300).
  pRect->SetAnchoredPosition(
      {static_cast<float>(nIndex % nColumns) * vCell.x, -static_cast<float>(nIndex / nColumns) * vCell.y});
}

// The parts these popups share. The exit button is created but not bound, because the frame does
// not know the popup's class; each caller binds it to its own OnClickExit, and must do so after
// this call, when the button exists.
void BuildCarePopupFrame(engine::GameObject& root, const char* szTitle) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", szTitle);
  AddButton(root, "Btn_Exit", "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
}

}  // namespace

// ---- UI_BattleSoul_Character_Management_GridItem ----

void UI_BattleSoul_Character_Management_GridItem::BuildTemplate(engine::GameObject& root) {
  // PlaceCareEntry positions the entry through this RectTransform and gives up without one.
  root.AddComponent<ui::RectTransform>();
  auto* pItem = root.AddComponent<UI_BattleSoul_Character_Management_GridItem>();
  pItem->m_rankFrameImage = AddImage(root, "Image_RankFrame")->GetComponent<ui::Image>();
  pItem->m_characterIconImage = AddImage(root, "Image_Icon")->GetComponent<ui::Image>();
  pItem->m_LevelLabel = AddLabel(root, "Label_Level", "");
  pItem->m_reinforceLabel = AddLabel(root, "Label_Reinforce", "");
  engine::GameObject* pBar = AddImage(root, "HPBar");
  pItem->m_hpBarImage = AddImage(*pBar, "Image_Fill")->GetComponent<ui::Image>();
  // The two marks are built together, and Refresh shows one and hides the other.
  pItem->m_RecoveryObject = AddImage(root, "Recovery");
  AddLabel(*pItem->m_RecoveryObject.Get(), "Label", "Wounded");
  pItem->m_ReviveObject = AddImage(root, "Revive");
  AddLabel(*pItem->m_ReviveObject.Get(), "Label", "Fallen");
  AddButton(root, kTouchButton, "Label", "Care");
  BindButton(root, kTouchButton, pItem, &UI_BattleSoul_Character_Management_GridItem::OnClickTouch);
}

// Draws the hero and HP that the list popup has set beforehand. Without a hero the entry keeps its
// old content, which matters because entries come from a pool.
void UI_BattleSoul_Character_Management_GridItem::Refresh() {
  const CharacterInstanceData* pHero = m_pCharacter;
  if (!pHero) return;
  const int32_t nRank = growth_screen::RankOf(pHero);
  SetText(m_LevelLabel, std::to_string(growth_screen::LevelOf(pHero)));
  SetText(m_reinforceLabel, "+" + std::to_string(growth_screen::EnhanceOf(pHero)));
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // The costume the hero wears is looked up by the hero's unique id and may change the icon; null
  // stands for no costume or no item data.
  const ItemInstanceData* pCostume =
      pItems ? pItems->GetEquipWeapon(pHero->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
  widget_util::SetIcon(m_characterIconImage.Get(),
                       CharacterManager::HasInstance()
                           ? CharacterManager::Instance()->GetCharacterIcon(pHero, nRank, pCostume)
                           : std::string());
  // The remaining HP is a fraction, not points, so it serves directly as the bar's fill: 0.25
  // draws a quarter of the bar.
  if (ui::Image* pBar = m_hpBarImage.Get()) pBar->SetFillAmount(m_fRestHP);
  if (ui::Image* pFrame = m_rankFrameImage.Get()) pFrame->SetColor(VornaGlobal::GetRankColor(nRank));
  // Exactly 0 means fallen. The two conditions are opposites, so one mark is shown at a time, and
  // OnClickTouch splits on the same value.
  SetActive(m_RecoveryObject, m_fRestHP != 0.0f);
  SetActive(m_ReviveObject, m_fRestHP == 0.0f);
}

void UI_BattleSoul_Character_Management_GridItem::OnClickTouch() {
  // An entry of exactly full HP needs nothing.
  if (!m_pCharacter || m_fRestHP == 1.0f) return;
  // Only exactly 0 leads to the revive popup. A hero at 0.01 is still alive and is offered
  // healing.
  if (m_fRestHP == 0.0f) {
    OpenCarePopup(eUIType::Pf_Ui_Dragon_Lair_Revive_Popup, this,
                  &UI_BattleSoul_Character_Management_GridItem::_LoadRevive);
  } else {
    OpenCarePopup(eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup, this,
                  &UI_BattleSoul_Character_Management_GridItem::_LoadRecovery);
  }
}

// Heal and revive have separate loaders because each must ask the made object for its own
// component type; the rest is shared in _FillCarePopup.
void UI_BattleSoul_Character_Management_GridItem::_LoadRevive(engine::GameObject* pMakeUI) {
  _FillCarePopup(pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Revive_Popup>() : nullptr);
}

void UI_BattleSoul_Character_Management_GridItem::_LoadRecovery(engine::GameObject* pMakeUI) {
  _FillCarePopup(pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Recovery_Popup>() : nullptr);
}

// The parent and the hero have to be set before Refresh, which finds the run through the parent
// and returns early if either is missing. The popup goes on the stack last, once it is filled.
void UI_BattleSoul_Character_Management_GridItem::_FillCarePopup(UI_BattleSoul_HeroCare_Popup* pPopup) {
  if (!pPopup) return;
  pPopup->PARENT_HANDLER(PARENT_HANDLER());
  pPopup->CHAR_INSTANCE_DATA(m_pCharacter);
  pPopup->Refresh();
  UIManager::Instance()->AddStackUI(pPopup->SelfObject(), false);
}

// ---- UI_BattleSoul_Character_Management_Popup ----

void UI_BattleSoul_Character_Management_Popup::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup)),
                                          &BuildTemplate);
}

void UI_BattleSoul_Character_Management_Popup::BuildTemplate(engine::GameObject& root) {
  BuildCarePopupFrame(root, "Hero care");
  auto* pPopup = root.AddComponent<UI_BattleSoul_Character_Management_Popup>();
  BindButton(root, kExitButton, pPopup, &UI_BattleSoul_Character_Management_Popup::OnClickExit);
  AddLabel(root, "Label_Desc", "Heroes hurt in earlier fights. Touch one to heal or revive it.");
  engine::GameObject* pList = AddChild(root, kList);
  // Five heroes to a row; the layout may resize the list, and the rows follow its width.
  pList->AddComponent<ui::GridLayoutGroup>()->SetCellSize({180, 300});
  if (auto* pRect = pList->GetComponent<ui::RectTransform>()) pRect->SetSizeDelta({900, 700});
  pPopup->m_layoutTransform = pList;
  engine::GameObject* pHorn = AddImage(root, "Horn");
  AddImage(*pHorn, "Image_Icon");
  pPopup->m_hornCountLabel = AddLabel(*pHorn, "Label_Count", "0");
  AddButton(root, kBuyButton, "Label", "Buy horns");
  BindButton(root, kBuyButton, pPopup, &UI_BattleSoul_Character_Management_Popup::OnClickBuy);
}

// Entries go back to the pool instead of being destroyed, and those already destroyed are skipped.
// The list must end up empty, since Refresh uses its size as the next cell's index.
void UI_BattleSoul_Character_Management_Popup::_ClearGridItem() {
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (const auto& hItem : m_listGridItem) {
    if (UI_BattleSoul_Character_Management_GridItem* pItem = hItem.Get()) pPool->ReleasePoolData(pItem->SelfObject());
  }
  m_listGridItem.clear();
}

// Rebuilds the list from the run's remaining HP table. Old entries are released before the run is
// checked, so without a run the list ends up empty instead of stale.
void UI_BattleSoul_Character_Management_Popup::Refresh() {
  _ClearGridItem();
  if (!m_pRun) return;
  // The entry prefab is fetched on first use and kept for later refreshes. If it cannot be found,
  // the loop below skips every hero and the next Refresh tries again.
  if (!m_prefabGridItem && UIManager::HasInstance())
    m_prefabGridItem = UIManager::Instance()->GetUIPrefab(UI_BattleSoul_Character_Management_GridItem::kTemplateName);
  const auto* pHeroes = SelfManager<CharacterInstanceManager>();
  engine::GameObject* pList = m_layoutTransform.Get();
  for (const auto& [strKey, fRestHP] : m_pRun->DIC_REST_HP()) {
    CharacterInstanceData* pHero = pHeroes ? pHeroes->GetCharacter(std::string_view(strKey)) : nullptr;
    // A key without a matching hero is passed over. It leaves no gap, because cells are counted by
    // entries placed and not by keys read.
    if (!pHero || !m_prefabGridItem) continue;
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(m_prefabGridItem.Get(), true);
    auto* pItem = pObject ? pObject->GetComponent<UI_BattleSoul_Character_Management_GridItem>() : nullptr;
    if (!pItem) continue;
    // A pooled entry may still hold another hero's data, so parent, hero and HP are all replaced
    // before it draws itself.
    pItem->PARENT_HANDLER(this);
    pItem->CHAR_INSTANCE_DATA(pHero);
    pItem->REST_HP(fRestHP);
    pItem->Refresh();
    if (pList) {
      // The entry joins the list before it is placed, because its anchors and position are
      // relative to its parent.
      pObject->GetTransform()->SetParent(pList->GetTransform(), false);
      // The list's size is this entry's index only while the entry has not been added yet. Adding
      // it first would shift each hero by one cell and leave the first cell empty.
      PlaceCareEntry(*pObject, *pList, m_listGridItem.size());
    }
    m_listGridItem.emplace_back(pItem);
  }
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // The horn count is read here as well, so a parent refresh after a purchase updates it together
  // with the heroes.
  SetText(m_hornCountLabel,
          VornaGlobal::ConvertVornaNumber(pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_DRAGON_HORN) : 0, 0));
}

void UI_BattleSoul_Character_Management_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

void UI_BattleSoul_Character_Management_Popup::OnClickBuy() {
  OpenCarePopup(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup, this,
                &UI_BattleSoul_Character_Management_Popup::_LoadHornShop);
}

// The shop gets the run directly, unlike the heal and revive popups, and its Refresh draws nothing
// without it. This popup becomes its parent so that a purchase can update the horn count.
void UI_BattleSoul_Character_Management_Popup::_LoadHornShop(engine::GameObject* pMakeUI) {
  auto* pShop = pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Horn_Buy_Popup>() : nullptr;
  if (!pShop) return;
  pShop->BATTLE_SOUL_INSTANCE_DATA(m_pRun);
  pShop->PARENT_HANDLER(this);
  pShop->Refresh();
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

// ---- UI_BattleSoul_HeroCare_Popup and its twins ----

void UI_BattleSoul_HeroCare_Popup::BuildTemplate(engine::GameObject& root, UI_BattleSoul_HeroCare_Popup* pPopup,
                                                 const char* szTitle, const char* szAction) {
  // The caller has already added its component to the root and passes it in. The frame comes first
  // because the exit button it creates is bound on the next line.
  BuildCarePopupFrame(root, szTitle);
  BindButton(root, kExitButton, pPopup, &UI_BattleSoul_HeroCare_Popup::OnClickExit);
  pPopup->m_DescLabel = AddLabel(root, "Label_Desc", "");
  engine::GameObject* pStock = AddImage(root, "Stock");
  AddLabel(*pStock, "Label_Caption", "You have");
  pPopup->m_itemIconImage = AddImage(*pStock, "Image_Icon")->GetComponent<ui::Image>();
  pPopup->m_itemCountLabel = AddLabel(*pStock, "Label_Count", "");
  // The action button is left unbound here; the heal and revive builders each bind it to their own
  // click method after this returns.
  pPopup->m_actionButton = AddButton(root, kActionButton, "Label", szAction)->GetComponent<ui::Button>();
}

// The run is asked of the parent at each use, so no second copy can go out of date. The result is
// null without a parent, and callers check for that.
BattleSoulInstanceData* UI_BattleSoul_HeroCare_Popup::_Run() const {
  const UI_BattleSoul_Character_Management_Popup* pParent = PARENT_HANDLER();
  return pParent ? pParent->BATTLE_SOUL_INSTANCE_DATA() : nullptr;
}

// Shared by heal and revive, which differ only in the price from _Cost and the text from _DescKey.
// Without a hero or the run's template nothing is drawn.
void UI_BattleSoul_HeroCare_Popup::Refresh() {
  const BattleSoulInstanceData* pRun = _Run();
  const BattleSoulTemplateData* pTemplate = pRun ? pRun->TEMPLATE_DATA() : nullptr;
  if (!m_pCharacter || !pTemplate) return;
  const stCareCost cost = _Cost(*pTemplate);
  const double dStock = growth_screen::OwnedCount(cost.m_strItemKey);
  growth_screen::ShowItemIcon(m_itemIconImage, cost.m_strItemKey);
  SetText(m_itemCountLabel, VornaGlobal::ConvertVornaNumber(dStock, 0));
  SetText(m_DescLabel,
          widget_util::FormatText(growth_screen::VornaText(_DescKey()), {text::FormatGeneral(cost.m_dCount)}));
  // Owning exactly the price is enough: a cost of 3 is open with 3 in stock and closed with 2. The
  // click methods do not check the stock again.
  widget_util::SetInteractable(m_actionButton, cost.m_dCount <= dStock);
}

// The parent's Refresh returns the entry that opened this popup to the pool. That does no harm
// here, since the popup knows its parent and hero but not the entry.
void UI_BattleSoul_HeroCare_Popup::_OnReceived(ePacketResult eResult) {
  if (eResult != ePacketResult::SUCCESS) return;
  if (UI_BattleSoul_Character_Management_Popup* pParent = PARENT_HANDLER()) pParent->Refresh();
  OnClickExit();
}

void UI_BattleSoul_HeroCare_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// The order matters: the shared builder needs the component to fill, and the action button can be
// bound only once that builder has created it.
void UI_BattleSoul_Recovery_Popup::BuildTemplate(engine::GameObject& root) {
  auto* pPopup = root.AddComponent<UI_BattleSoul_Recovery_Popup>();
  UI_BattleSoul_HeroCare_Popup::BuildTemplate(root, pPopup, "Heal hero", "Heal");
  BindButton(root, kActionButton, pPopup, &UI_BattleSoul_Recovery_Popup::OnClickRecovery);
}

UI_BattleSoul_HeroCare_Popup::stCareCost UI_BattleSoul_Recovery_Popup::_Cost(
    const BattleSoulTemplateData& battleSoul) const {
  return {battleSoul.RECOVERY_ITEM_TKEY(), battleSoul.RECOVERY_ITEM_COUNT()};
}

// The hero is named to the server by its template key, not by the unique id that the costume
// lookup uses.
void UI_BattleSoul_Recovery_Popup::OnClickRecovery() {
  const BattleSoulInstanceData* pRun = _Run();
  if (!pRun || !CHAR_INSTANCE_DATA()) return;
  ClientNetworkManager::Instance()->SendBattleSoulCharacterRecovery(
      pRun, CHAR_INSTANCE_DATA()->TEMPLATE_KEY(),
      OnPacketComplete::Bind(this, &UI_BattleSoul_Recovery_Popup::OnReceivedRecovery));
}

// The body is not read. The healed HP appears because the parent's Refresh reads the run again, so
// the run has to be up to date by then.
void UI_BattleSoul_Recovery_Popup::OnReceivedRecovery(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  _OnReceived(eResult);
}

void UI_BattleSoul_Revive_Popup::BuildTemplate(engine::GameObject& root) {
  auto* pPopup = root.AddComponent<UI_BattleSoul_Revive_Popup>();
  UI_BattleSoul_HeroCare_Popup::BuildTemplate(root, pPopup, "Revive hero", "Revive");
  BindButton(root, kActionButton, pPopup, &UI_BattleSoul_Revive_Popup::OnClickRevive);
}

// Reviving has its own item and count in the template, separate from those for healing.
UI_BattleSoul_HeroCare_Popup::stCareCost UI_BattleSoul_Revive_Popup::_Cost(
    const BattleSoulTemplateData& battleSoul) const {
  return {battleSoul.REVIVE_ITEM_TKEY(), battleSoul.REVIVE_ITEM_COUNT()};
}

// Follows the same path as healing, with its own packet; the reply also ends in _OnReceived.
void UI_BattleSoul_Revive_Popup::OnClickRevive() {
  const BattleSoulInstanceData* pRun = _Run();
  if (!pRun || !CHAR_INSTANCE_DATA()) return;
  ClientNetworkManager::Instance()->SendBattleSoulCharacterRevive(
      pRun, CHAR_INSTANCE_DATA()->TEMPLATE_KEY(),
      OnPacketComplete::Bind(this, &UI_BattleSoul_Revive_Popup::OnReceivedRevive));
}

void UI_BattleSoul_Revive_Popup::OnReceivedRevive(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  _OnReceived(eResult);
}

// ---- UI_BattleSoul_Return_Popup ----

void UI_BattleSoul_Return_Popup::BuildTemplate(engine::GameObject& root) {
  BuildCarePopupFrame(root, "Back to stage 1");
  auto* pPopup = root.AddComponent<UI_BattleSoul_Return_Popup>();
  BindButton(root, kExitButton, pPopup, &UI_BattleSoul_Return_Popup::OnClickExit);
  AddLabel(root, "Label_Desc",
           "Start the ladder again from stage 1 with every hero at full HP. Your dragon horns are used up.");
  engine::GameObject* pStock = AddImage(root, "Stock");
  AddLabel(*pStock, "Label_Caption", "You have");
  pPopup->m_returnItemIconImage = AddImage(*pStock, "Image_Icon")->GetComponent<ui::Image>();
  pPopup->m_returnItemCountLabel = AddLabel(*pStock, "Label_Count", "");
  pPopup->m_ReturnButton = AddButton(root, kReturnButton, "Label", "Start again")->GetComponent<ui::Button>();
  BindButton(root, kReturnButton, pPopup, &UI_BattleSoul_Return_Popup::OnClickReturn);
}

// Works from the mode's template instead of the run, so m_pTemplate must be set before this is
// called. Until then the popup stays as built.
void UI_BattleSoul_Return_Popup::Refresh() {
  if (!m_pTemplate) return;
  const double dStock = growth_screen::OwnedCount(m_pTemplate->RETURN_ITEM_TKEY());
  growth_screen::ShowItemIcon(m_returnItemIconImage, m_pTemplate->RETURN_ITEM_TKEY());
  SetText(m_returnItemCountLabel, VornaGlobal::ConvertVornaNumber(dStock, 0));
  // The button opens when the stock covers the price, equality included.
  widget_util::SetInteractable(m_ReturnButton, m_pTemplate->RETURN_ITEM_COUNT() <= dStock);
}

void UI_BattleSoul_Return_Popup::OnClickReturn() {
  if (!m_pTemplate) return;
  ClientNetworkManager::Instance()->SendBattleSoulInit(
      m_pTemplate->KEY(), OnPacketComplete::Bind(this, &UI_BattleSoul_Return_Popup::OnReceivedInit));
}

void UI_BattleSoul_Return_Popup::OnReceivedInit(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  if (eResult != ePacketResult::SUCCESS) return;
  // The parent here is the mode's main screen and not the hero list, because a restart changes the
  // stage as well as the heroes' HP.
  if (UI_BattleSoul_Main* pMain = PARENT_HANDLER()) pMain->Refresh();
  OnClickExit();
}

void UI_BattleSoul_Return_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_BattleSoul_Horn_Buy_Popup ----

void UI_BattleSoul_Horn_Buy_Popup::BuildTemplate(engine::GameObject& root) {
  BuildCarePopupFrame(root, "Dragon horns");
  auto* pPopup = root.AddComponent<UI_BattleSoul_Horn_Buy_Popup>();
  BindButton(root, kExitButton, pPopup, &UI_BattleSoul_Horn_Buy_Popup::OnClickExit);
  engine::GameObject* pReward = AddImage(root, "Reward");
  pPopup->m_rewardItemIconImage = AddImage(*pReward, "Image_Icon")->GetComponent<ui::Image>();
  pPopup->m_rewardItemCountLabel = AddLabel(*pReward, "Label_Count", "");
  AddLabel(root, "Label_BuyCaption", "Purchases left");
  pPopup->m_buyCountLabel = AddLabel(root, "Label_BuyCount", "");
  engine::GameObject* pBuy = AddButton(root, kBuyButton, "Label", "Buy");
  pPopup->m_buyButton = pBuy->GetComponent<ui::Button>();
  // The price's icon and label are children of the buy button, so they move and hide together with
  // it.
  pPopup->m_costItemIconImage = AddImage(*pBuy, "Image_Cost")->GetComponent<ui::Image>();
  pPopup->m_costItemCountLabel = AddLabel(*pBuy, "Label_Cost", "");
  BindButton(root, kBuyButton, pPopup, &UI_BattleSoul_Horn_Buy_Popup::OnClickBuy);
}

// Shows the purchases left, the price and the reward, all from the run's template. Without a run
// or template the popup stays as it was.
void UI_BattleSoul_Horn_Buy_Popup::Refresh() {
  const BattleSoulTemplateData* pTemplate = m_pRun ? m_pRun->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  // The template holds the limit and the run the purchases made so far: a limit of 5 with 2 bought
  // shows "3/5".
  const int32_t nRemaining = pTemplate->BUY_COUNT() - m_pRun->BUY_COUNT();
  SetText(m_buyCountLabel, std::to_string(nRemaining) + "/" + std::to_string(pTemplate->BUY_COUNT()));
  growth_screen::ShowItemIcon(m_costItemIconImage, pTemplate->COST_TKEY());
  const bool bAfford = growth_screen::OwnedCount(pTemplate->COST_TKEY()) >= pTemplate->COST_COUNT();
  // The button needs both a purchase left and enough currency, while the price's colour reflects
  // the currency alone. With none left but enough to pay, the button is closed and the price keeps
  // its success colour.
  growth_screen::SetButton(m_buyButton, m_costItemCountLabel,
                           VornaGlobal::ConvertVornaNumber(pTemplate->COST_COUNT(), 0), nRemaining >= 1 && bAfford,
                           bAfford ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  growth_screen::ShowItemIcon(m_rewardItemIconImage, pTemplate->REWARD_TKEY());
  SetText(m_rewardItemCountLabel, VornaGlobal::ConvertVornaNumber(pTemplate->REWARD_COUNT(), 0));
}

// Only the template's key is sent. Price, reward and remaining purchases are not part of the
// request, so the values on screen are for display.
void UI_BattleSoul_Horn_Buy_Popup::OnClickBuy() {
  const BattleSoulTemplateData* pTemplate = m_pRun ? m_pRun->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  ClientNetworkManager::Instance()->SendBattleSoulHornBuy(
      pTemplate->KEY(), OnPacketComplete::Bind(this, &UI_BattleSoul_Horn_Buy_Popup::OnReceivedHornBuy));
}

// A successful purchase closes the shop after the parent has redrawn its horn count, so buying
// again means opening the shop again. On failure the shop stays open without a message from here.
void UI_BattleSoul_Horn_Buy_Popup::OnReceivedHornBuy(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  if (eResult != ePacketResult::SUCCESS) return;
  if (UI_BattleSoul_Character_Management_Popup* pParent = PARENT_HANDLER()) pParent->Refresh();
  OnClickExit();
}

void UI_BattleSoul_Horn_Buy_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// Has to run before any of these popups is requested, since they are built from the registered
// functions.
void RegisterBattleSoulCareTemplates() {
  using assets::AssetRegistry;
  UI_BattleSoul_Character_Management_Popup::RegisterTemplate();
  // The list entry is no UI type of its own, so it is registered under kTemplateName, the same
  // constant the list popup uses to fetch the prefab.
  AssetRegistry::RegisterTemplate(UI_BattleSoul_Character_Management_GridItem::kTemplateName,
                                  &UI_BattleSoul_Character_Management_GridItem::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Recovery_Popup)),
                                  &UI_BattleSoul_Recovery_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Revive_Popup)),
                                  &UI_BattleSoul_Revive_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Return_Popup)),
                                  &UI_BattleSoul_Return_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Dragon_Horn_Shop_Popup)),
                                  &UI_BattleSoul_Horn_Buy_Popup::BuildTemplate);
}
