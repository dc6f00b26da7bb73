/*
 * Builds the costume tab of the growth screen and carries out what its cells ask for. RefreshPage
 * rebuilds the list, giving each cell its records before Set draws it, while RefreshGridItem feeds
 * fresh records to the cells already there. A cell derives its labels and buttons from the owned
 * item, the worn flag and the costume's condition, and draws its picture through an icon borrowed
 * from the object pool. Clicks either change the hero's scene characters through their observers
 * or send a request; a successful reply returns to the page's RefreshGridItem, so ownership and
 * the worn mark are read again from the item manager.
 */
#include "screens/growth/UI_EquipmentCostume.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/shop/UI_CostumeBuy_Popup.h"
#include "server/ClientNetworkManager.h"
#include "shop/CostumeTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

void ShowButton(const engine::Handle<ui::Button>& hButton, bool bShown) {
  if (ui::Button* pButton = hButton.Get()) pButton->GetGameObject()->SetActive(bShown);
}

// A costume and its item share one key, so the costume's key finds the player's copy. Null means
// not owned, and the cells treat it that way; an empty key or an absent item manager gives the
// same answer.
const ItemInstanceData* OwnedCostume(const std::string& strKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && !strKey.empty() ? pItems->GetItem(std::string_view(strKey)) : nullptr;
}

// Yields an empty list when there is no hero or no observer manager, so callers can loop over the
// result without a check of their own.
std::vector<Observer_Component*> ObserversOf(const CharacterInstanceData* pRecord) {
  return ObserverManager::HasInstance() && pRecord ? ObserverManager::Instance()->GetObservers(pRecord)
                                                   : std::vector<Observer_Component*>{};
}

// The rank a plain badge's skin names; 0 for a skin that is not a whole number.
int32_t SkinRank(const std::string& strSkin) {
  // Accepts 0 to 100 and turns everything else into 0: "7" gives 7, while "101", "-1" and "abc"
  // give 0. The range check comes before the cast, so a huge number cannot be cut down to a
  // plausible rank.
  int64_t lRank = 0;
  return text::TryParseLong(strSkin, lRank) && lRank >= 0 && lRank <= 100 ? static_cast<int32_t>(lRank) : 0;
}

}  // namespace

void RegisterEquipmentCostumeTemplates() {
  // Both names registered here are the ones the cells and the page later pass to GetUIPrefab,
  // through the same kTemplateName constants.
  assets::AssetRegistry::RegisterTemplate(UI_Equipment_CostumeGridItem::kTemplateName,
                                          &UI_Equipment_CostumeGridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Equipment_Costume_IconGridItem::kTemplateName,
                                          &UI_Equipment_Costume_IconGridItem::BuildTemplate);
}

// ---- UI_Equipment_Costume_IconGridItem ----

void UI_Equipment_Costume_IconGridItem::BuildTemplate(engine::GameObject& root) {
  // The root may already carry a RectTransform, so one is added only when it is absent.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  AddImage(root, kIcon);
  AddImage(root, kLock);
  AddImage(root, kIconLine);
  AddImage(root, kSpecialMark);
  AddImage(root, kLimitedMark);
  // Added after the child images, so they exist whenever its Awake goes looking for them.
  root.AddComponent<UI_Equipment_Costume_IconGridItem>();
}

void UI_Equipment_Costume_IconGridItem::Awake() { _BindWidgets(); }

// Can be called any number of times: a handle is looked up only while it is empty, so repeated
// calls from Awake and Refresh cost little and replace nothing already bound.
void UI_Equipment_Costume_IconGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_Icon) m_Icon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_LockObject) m_LockObject = ui::FindInChildren(self, kLock);
  if (!m_IconLine) m_IconLine = ui::FindWidget<ui::Image>(self, kIconLine);
  if (!m_SpecialMark) m_SpecialMark = ui::FindInChildren(self, kSpecialMark);
  if (!m_LimitedMark) m_LimitedMark = ui::FindInChildren(self, kLimitedMark);
}

// Redraws from the three records passed in and keeps none of them. pOwned may be null, which is
// how the lock backdrop gets shown; a null item or costume leaves the icon as it was.
void UI_Equipment_Costume_IconGridItem::Refresh(const BaseItemTemplate* pItem, const ItemInstanceData* pOwned,
                                                const CostumeTemplateData* pCostume) {
  _BindWidgets();
  if (!pItem || !pCostume) return;
  if (ui::Image* pIcon = m_Icon.Get()) {
    if (pItem->ICON_NAME().empty()) return;
    widget_util::SetIcon(pIcon, pItem->ICON_NAME());
  }
  SetActive(m_LockObject, pOwned == nullptr);
  if (pCostume->SKIN().empty()) return;
  // The special and limited marks exclude each other, and each case sets both of them. The icon
  // object comes from a pool and may still show the marks of the costume it served before.
  switch (pCostume->BADGE()) {
    case eCostumeBadgeType::LIMITED:
      SetActive(m_SpecialMark, false);
      SetActive(m_LimitedMark, true);
      break;
    case eCostumeBadgeType::SPECIAL:
      SetActive(m_SpecialMark, true);
      SetActive(m_LimitedMark, false);
      break;
    case eCostumeBadgeType::NORMAL:
      SetActive(m_SpecialMark, false);
      SetActive(m_LimitedMark, false);
      // Only the plain badge takes its line colour from the skin: skin "5" asks for the colour of
      // rank 5, and a skin that is no number asks for that of rank 0.
      if (ui::Image* pLine = m_IconLine.Get()) pLine->SetColor(VornaGlobal::GetRankColor(SkinRank(pCostume->SKIN())));
      break;
  }
}

// ---- UI_Equipment_CostumeGridItem ----

void UI_Equipment_CostumeGridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  root.AddComponent<ui::Toggle>();
  AddChild(root, kIconPosition);
  AddLabel(root, kNameLabel, "");
  AddLabel(root, kDescLabel, "");
  engine::GameObject* pStat = AddChild(root, kStatObject);
  AddLabel(*pStat, "Label_Stat", "");
  AddLabel(root, kLockObject, "Locked");
  AddLabel(root, kObtainObject, "Obtained");
  AddLabel(root, kEquipObject, "Worn");
  AddButton(root, kLockButton, "Label", "Locked");
  AddButton(root, kObtainButton, "Label", "Obtain");
  AddButton(root, kPurchaseButton, "Label", "Buy");
  AddButton(root, kEquipButton, "Label", "Wear");
  AddChild(root, kEffectPosition);
  // The component goes on after the child widgets and before the bindings below, which need its
  // pointer as their target.
  auto* pCell = root.AddComponent<UI_Equipment_CostumeGridItem>();
  // The lock button only previews: a locked costume can still be tried on.
  template_build::BindButton(root, kLockButton, pCell, &UI_Equipment_CostumeGridItem::OnClickGrid);
  // Obtain and Buy share one handler. OnClickBuy decides between them by checking the costume's
  // condition again, not by which button was pressed.
  template_build::BindButton(root, kObtainButton, pCell, &UI_Equipment_CostumeGridItem::OnClickBuy);
  template_build::BindButton(root, kPurchaseButton, pCell, &UI_Equipment_CostumeGridItem::OnClickBuy);
  template_build::BindButton(root, kEquipButton, pCell, &UI_Equipment_CostumeGridItem::OnClickEquip);
}

void UI_Equipment_CostumeGridItem::Awake() { _BindWidgets(); }

void UI_Equipment_CostumeGridItem::OnDestroy() {
  // The icon came from the pool; it goes back rather than dying with the cell.
  if (UI_Equipment_Costume_IconGridItem* pIcon = m_IconGridItem.Get(); pIcon && GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager::Instance()->ReleasePoolData(pIcon->GetGameObject());
  }
  m_IconGridItem.Reset();
}

// Runs at Awake and again at each Set and Refresh, filling only handles that are still empty. That
// covers a cell set before its Awake and also a UIManager that did not exist at the first call,
// since the two prefabs are then asked for again.
void UI_Equipment_CostumeGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_IconPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kIconPosition);
    m_IconPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, kDescLabel);
  if (!m_StatObject) m_StatObject = ui::FindInChildren(self, kStatObject);
  if (!m_StatLabel) m_StatLabel = ui::FindWidget<ui::Label>(self, kStatLabel);
  if (!m_LockObject) m_LockObject = ui::FindInChildren(self, kLockObject);
  if (!m_ObtainObject) m_ObtainObject = ui::FindInChildren(self, kObtainObject);
  if (!m_EquipObject) m_EquipObject = ui::FindInChildren(self, kEquipObject);
  if (!m_LockButton) m_LockButton = ui::FindWidget<ui::Button>(self, kLockButton);
  if (!m_ObtainButton) m_ObtainButton = ui::FindWidget<ui::Button>(self, kObtainButton);
  if (!m_PurchaseButton) m_PurchaseButton = ui::FindWidget<ui::Button>(self, kPurchaseButton);
  if (!m_EquipButton) m_EquipButton = ui::FindWidget<ui::Button>(self, kEquipButton);
  if (!m_EffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kEffectPosition);
    m_EffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  if (UIManager::HasInstance()) {
    if (!m_EffectTemplate) m_EffectTemplate = UIManager::Instance()->GetUIPrefab(kEffectTemplate);
    if (!m_IconGridItemTemplate) {
      m_IconGridItemTemplate = UIManager::Instance()->GetUIPrefab(UI_Equipment_Costume_IconGridItem::kTemplateName);
    }
  }
  // The listener is added in the same branch that first finds the toggle. Outside it, each redraw
  // would add another listener and one selection would run the preview several times.
  if (!m_Toggle) {
    m_Toggle = self.GetComponent<ui::Toggle>();
    if (ui::Toggle* pToggle = m_Toggle.Get()) {
      pToggle->OnValueChanged().Add(
          engine::Delegate<void(bool)>::Bind(this, &UI_Equipment_CostumeGridItem::OnValueChange));
    }
  }
}

eCostumeSkinStatus UI_Equipment_CostumeGridItem::STATUS() const {
  // Derived on demand from the owned item and the worn flag. Ownership is tested first, so without
  // an owned item the answer is LOCK even if the worn flag is set.
  if (!m_ItemInstanceData) return eCostumeSkinStatus::LOCK;
  return m_bEquip ? eCostumeSkinStatus::EQUIP : eCostumeSkinStatus::OBTAIN;
}

// Call this after the record setters, which store pointers and redraw nothing. The worn flag and
// the toggle group have to be in place before Refresh, because it reads both.
void UI_Equipment_CostumeGridItem::Set(bool bEquip, ui::ToggleGroup* pGroup) {
  _BindWidgets();
  m_bEquip = bEquip;
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->SetGroup(pGroup);
  Refresh();
}

void UI_Equipment_CostumeGridItem::Refresh() {
  _BindWidgets();
  if (!SelfUser() || !m_CharInstanceData) return;
  // A cell can be selected only with an item template and a toggle group, so one refreshed before
  // Set has given it a group stays inactive.
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->SetInteractable(m_ItemTemplate && pToggle->Group());
  const bool bOwned = m_ItemInstanceData != nullptr;
  // Exactly one of the three state labels is shown. Owned but not worn, for instance, shows the
  // obtained label alone.
  SetActive(m_LockObject, !bOwned);
  SetActive(m_ObtainObject, bOwned && !m_bEquip);
  SetActive(m_EquipObject, bOwned && m_bEquip);
  if (bOwned) {
    // An owned costume is neither obtained nor bought again.
    ShowButton(m_LockButton, false);
    ShowButton(m_ObtainButton, false);
    ShowButton(m_PurchaseButton, false);
  } else {
    _RefreshLockStatus();
  }
  ShowButton(m_EquipButton, bOwned);
  // The worn costume keeps its Wear button visible but inactive, so it cannot be sent for wearing
  // a second time.
  if (ui::Button* pEquip = m_EquipButton.Get()) pEquip->SetInteractable(!m_bEquip);
  _RefreshIcon();
  _RefreshCostumeInfo();
}

// Runs for costumes the player does not own and leaves one of three buttons showing. A met
// condition always wins and shows Obtain; otherwise a SPECIAL costume shows Buy while it is
// available and a NORMAL one shows Buy if it has a required item, with Lock as the remaining case.
// A NORMAL costume with a required item thus moves from Buy to Obtain once its condition is met.
void UI_Equipment_CostumeGridItem::_RefreshLockStatus() {
  const CostumeTemplateData* pCostume = m_CostumeTemplate;
  const UserData* pSelf = SelfUser();
  if (!pCostume || !pSelf) return;
  const bool bComplete = CostumeTemplateManager::IsConditionComplete(*pCostume, *pSelf);
  const bool bPriced = !pCostume->REQUIRE_ITEM().empty();
  ShowButton(m_ObtainButton, bComplete);
  switch (pCostume->COSTUME_TYPE()) {
    case eCostumeType::SPECIAL: {
      const bool bOnSale = CostumeTemplateManager::IsAvailableCostume(*pCostume);
      ShowButton(m_LockButton, !bComplete && !bOnSale);
      ShowButton(m_PurchaseButton, !bComplete && bOnSale);
      break;
    }
    case eCostumeType::NORMAL:
      ShowButton(m_LockButton, !bComplete && !bPriced);
      ShowButton(m_PurchaseButton, !bComplete && bPriced);
      break;
  }
}

void UI_Equipment_CostumeGridItem::_RefreshIcon() {
  if (!m_ItemTemplate || !m_CostumeTemplate) return;
  // One icon per cell, taken from the pool the first time and kept: taking one at every redraw
  // would stack icons on the place.
  if (!m_IconGridItem && m_IconGridItemTemplate && m_IconPosition) {
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(m_IconGridItemTemplate.Get(), true);
    if (pObject) {
      pObject->GetTransform()->SetParent(m_IconPosition.Get(), false);
      m_IconGridItem = pObject->GetComponent<UI_Equipment_Costume_IconGridItem>();
    }
  }
  // The kept icon is still redrawn each time, so its lock backdrop disappears after the costume is
  // obtained.
  if (UI_Equipment_Costume_IconGridItem* pIcon = m_IconGridItem.Get()) {
    pIcon->Refresh(m_ItemTemplate, m_ItemInstanceData, m_CostumeTemplate);
  }
}

void UI_Equipment_CostumeGridItem::_RefreshCostumeInfo() {
  const CostumeTemplateData* pCostume = m_CostumeTemplate;
  const BaseItemTemplate* pItem = m_ItemTemplate;
  if (!pCostume || pCostume->KEY().empty() || !pItem) return;
  SetText(m_NameLabel, growth_screen::Text(pItem->ITEM_NAME()));
  // An owned costume shows the item's description, one not owned shows how to get it. An empty
  // text leaves the label's previous content in place.
  const std::string& strDesc = m_ItemInstanceData ? pItem->ITEM_DESC() : pCostume->DESC_CONDITION();
  if (!strDesc.empty()) SetText(m_DescLabel, growth_screen::Text(strDesc));
  // The sheet list can be null as well as empty; both hide the stat block and blank its label.
  const std::vector<std::string>* pSheets = pItem->LIST_SUB_STAT_SHEET_NAME();
  const bool bStats = pSheets && !pSheets->empty();
  SetActive(m_StatObject, bStats);
  SetText(m_StatLabel, bStats ? growth_screen::SubSheetStatLine(*pItem, 1) : std::string());
}

void UI_Equipment_CostumeGridItem::OnValueChange(bool bOn) {
  // Reacts to being switched on and ignores being switched off. When the group moves the selection
  // to another cell, the one losing it must not put its own costume on the hero.
  if (bOn) OnClickGrid();
}

// Takes the preset selected on the main growth screen and falls back to EQUIP_1 when the page or
// the screen is not linked. With no weapon in that preset the characters are left as they are.
void UI_Equipment_CostumeGridItem::_RefreshWeapon(const std::vector<Observer_Component*>& listObserver) const {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  if (!pItems || !m_CharInstanceData) return;
  const UI_Equipment_Main* pMain = m_ParentHandler ? m_ParentHandler->PARENT_HANDLER() : nullptr;
  const eItemStorageType ePreset = pMain ? pMain->SELECT_STORAGE_TYPE() : eItemStorageType::EQUIP_1;
  const ItemInstanceData* pWeapon = pItems->GetEquipWeapon(m_CharInstanceData->UNIQUE_ID(), ePreset);
  if (!pWeapon) return;
  for (Observer_Component* pObserver : listObserver) pObserver->EquipItemRefresh(pWeapon);
}

void UI_Equipment_CostumeGridItem::OnClickGrid() {
  if (!m_CostumeTemplate) return;
  // The observers are fetched once and used for both steps: first the costume changes, then the
  // weapon is applied again on the changed look.
  const std::vector<Observer_Component*> listObserver = ObserversOf(m_CharInstanceData);
  for (Observer_Component* pObserver : listObserver) pObserver->CostumeRefresh(m_CostumeTemplate->KEY());
  _RefreshWeapon(listObserver);
}

void UI_Equipment_CostumeGridItem::OnClickEquip() {
  if (!m_CharInstanceData || !m_ItemInstanceData || !ClientNetworkManager::HasInstance()) return;
  // Wearing a costume uses the same request as equipping a weapon; the COSTUME storage type is
  // what directs it to the costume slot. Nothing changes locally until the reply. The callback
  // holds a handle because ClearPage may destroy the cell in the meantime, in which case Get gives
  // null and the reply is dropped.
  ClientNetworkManager::Instance()->SendWeaponEquip(
      m_CharInstanceData, m_ItemInstanceData, static_cast<int32_t>(eItemStorageType::COSTUME),
      [hSelf = engine::Handle<UI_Equipment_CostumeGridItem>(this)](ePacketMessageType, ePacketResult eResult,
                                                                   const json::NodePtr&) {
        if (UI_Equipment_CostumeGridItem* pCell = hSelf.Get()) pCell->_OnReceivedEquip(eResult);
      });
}

void UI_Equipment_CostumeGridItem::_OnReceivedEquip(ePacketResult eResult) {
  if (eResult != ePacketResult::SUCCESS) return;
  Refresh();
  // The page's redraw may rebuild this cell's data; what follows reads only the records.
  CharacterInstanceData* pRecord = m_CharInstanceData;
  // This is the step that moves the worn mark: the page works out the worn template again and
  // calls Set on its cells, including the one that was worn before.
  if (m_ParentHandler) m_ParentHandler->RefreshGridItem();
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // The worn costume is read from the item manager after the page's redraw, not from this cell's
  // fields. When none is found the look is left alone, and the weapon is still applied again last.
  const ItemInstanceData* pWorn =
      pItems && pRecord ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
  const std::vector<Observer_Component*> listObserver = ObserversOf(pRecord);
  if (pWorn) {
    for (Observer_Component* pObserver : listObserver) pObserver->LookRefresh(pWorn);
  }
  _RefreshWeapon(listObserver);
}

void UI_Equipment_CostumeGridItem::OnClickBuy() {
  const UserData* pSelf = SelfUser();
  const CostumeTemplateData* pCostume = m_CostumeTemplate;
  if (!pSelf || !pCostume) return;
  // A met condition sends the request at once, without a popup. Otherwise the purchase popup opens
  // and takes over, with this cell as its parent.
  if (CostumeTemplateManager::IsConditionComplete(*pCostume, *pSelf)) {
    if (!ClientNetworkManager::HasInstance()) return;
    ClientNetworkManager::Instance()->SendCostumeBuy(
        pCostume->KEY(), [hSelf = engine::Handle<UI_Equipment_CostumeGridItem>(this)](
                             ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
          if (UI_Equipment_CostumeGridItem* pCell = hSelf.Get()) pCell->_OnReceivedBuy(eResult);
        });
    return;
  }
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Costume_Purchase_Popup,
      [hSelf = engine::Handle<UI_Equipment_CostumeGridItem>(this), pCostume](eUIType, eUIType,
                                                                             engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_CostumeBuy_Popup>() : nullptr;
        if (!pPopup) return;
        // The popup may be made after the cell is gone, so the handle is resolved here and can
        // give null. Both setters come before Refresh, so the popup has its records when it draws.
        pPopup->PARENT_HANDLER(hSelf.Get());
        pPopup->COSTUME_TEMPLATE(pCostume);
        pPopup->Refresh();
      },
      false);
}

void UI_Equipment_CostumeGridItem::_OnReceivedBuy(ePacketResult eResult) {
  if (eResult != ePacketResult::SUCCESS) return;
  // The page refresh that follows updates cells in place and does not rebuild them, so this cell
  // and its effect position remain while the effect plays.
  RunEffect();
  if (m_ParentHandler) m_ParentHandler->RefreshGridItem();
}

void UI_Equipment_CostumeGridItem::RunEffect() {
  if (!m_EffectTemplate) return;
  growth_screen::PlayEffect(m_EffectTemplate.Get(), m_EffectPosition.Get(), kEffectSeconds);
}

// ---- UI_Equipment_Page_Costume ----

engine::GameObject* UI_Equipment_Page_Costume::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = AddChild(parent, szName);
  engine::GameObject* pScroll = AddChild(*pPage, kScroll);
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  // These two values are the single source for the row layout: _PlaceCell and _AddCostumeGrid read
  // them back. A height of 190 and a gap of 10 put rows 200 apart.
  pLayout->SetCellSize({940, 190});
  pLayout->SetSpacing(10);
  // Sits on the same object as the layout, since _BindWidgets looks up both under kGrid. Sharing
  // one group links the cells' toggles into a single selection.
  pGrid->AddComponent<ui::ToggleGroup>();
  pScrollRect->SetContent(pGrid->GetTransform());
  pPage->AddComponent<UI_Equipment_Page_Costume>();
  return pPage;
}

void UI_Equipment_Page_Costume::Awake() { _BindWidgets(); }

void UI_Equipment_Page_Costume::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_LayoutGroup) m_LayoutGroup = ui::FindWidget<ui::GridLayoutGroup>(self, kGrid);
  if (!m_ToggleGroup) m_ToggleGroup = ui::FindWidget<ui::ToggleGroup>(self, kGrid);
  if (!m_ScrollRect) m_ScrollRect = ui::FindWidget<ui::ScrollRect>(self, kScroll);
  if (!m_CostumeGridItem && UIManager::HasInstance()) {
    m_CostumeGridItem = UIManager::Instance()->GetUIPrefab(UI_Equipment_CostumeGridItem::kTemplateName);
  }
}

// Gives the template of the item in the hero's costume slot, or null when nothing is worn. Callers
// compare it by pointer with each costume's own item template.
const BaseItemTemplate* UI_Equipment_Page_Costume::_WornTemplate() const {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pWorn =
      pItems && m_CharInstanceData ? pItems->GetEquipWeapon(m_CharInstanceData->UNIQUE_ID(), eItemStorageType::COSTUME)
                                   : nullptr;
  return pWorn ? pWorn->ITEM_TEMPLATE() : nullptr;
}

void UI_Equipment_Page_Costume::RefreshPage() {
  _BindWidgets();
  if (!m_CharInstanceData || !m_LayoutGroup) return;
  // Clearing comes before the checks on the key and the costume list, so a hero without costumes
  // gets an empty page and not the previous hero's cells.
  ClearPage();
  const UserData* pSelf = SelfUser();
  if (m_CharInstanceData->TEMPLATE_KEY().empty() || !pSelf) return;
  const std::vector<const CostumeTemplateData*> listCostume =
      CostumeTemplateManager::Instance()->GetCharacterCostume(m_CharInstanceData->TEMPLATE_KEY(), *pSelf);
  if (listCostume.empty()) return;
  _AddCostumeGrid(listCostume, _WornTemplate());
}

// The lighter counterpart of RefreshPage: cells are neither created nor destroyed, so the scroll
// position, pooled icons and running effects are kept. The screen's hero information is refreshed
// first, even if the page itself then has nothing to draw.
void UI_Equipment_Page_Costume::RefreshGridItem() {
  if (m_ParentHandler) m_ParentHandler->RefreshCharacterInfo();
  _BindWidgets();
  const UserData* pSelf = SelfUser();
  if (!m_CharInstanceData || !m_LayoutGroup || !pSelf) return;
  const std::vector<const CostumeTemplateData*> listCostume =
      CostumeTemplateManager::Instance()->GetCharacterCostume(m_CharInstanceData->TEMPLATE_KEY(), *pSelf);
  _RefreshCostumeList(listCostume, _WornTemplate());
}

void UI_Equipment_Page_Costume::ClearPage() {
  _BindWidgets();
  if (!m_LayoutGroup) return;
  // A cell may already have been destroyed, so each handle is resolved first. Destroying a cell
  // runs its OnDestroy, which hands the icon back to the pool.
  for (const auto& hCell : m_listCostumeGridItem) {
    if (UI_Equipment_CostumeGridItem* pCell = hCell.Get()) engine::Destroy(pCell->GetGameObject());
  }
  // The list's size serves as the next row number in _AddCostumeGrid, so it must be empty before a
  // rebuild or the new cells would start below the old rows.
  m_listCostumeGridItem.clear();
}

void UI_Equipment_Page_Costume::_AddCostumeGrid(const std::vector<const CostumeTemplateData*>& listCostume,
                                                const BaseItemTemplate* pWorn) {
  const engine::Prefab* pTemplate = m_CostumeGridItem.Get();
  if (!SelfUser() || !pTemplate || !m_LayoutGroup) return;
  for (const CostumeTemplateData* pCostume : listCostume) {
    const BaseItemTemplate* pItem = pCostume ? growth_screen::ItemTemplateOf(pCostume->KEY()) : nullptr;
    // A costume without an item template gets no cell. This also means a null pWorn can never
    // match in the comparison below.
    if (!pItem) continue;
    engine::GameObject* pObject = engine::Instantiate(*pTemplate, m_LayoutGroup->GetTransform());
    auto* pCell = pObject ? pObject->GetComponent<UI_Equipment_CostumeGridItem>() : nullptr;
    if (!pCell) {
      // An instance without the cell component is removed again, or it would stay in the grid
      // without being tracked by the list.
      if (pObject) engine::Destroy(pObject);
      continue;
    }
    pCell->PARENT_HANDLER(this);
    pCell->ITEM_TEMPLATE(pItem);
    pCell->COSTUME_TEMPLATE(pCostume);
    pCell->CHAR_INSTANCE_DATA(m_CharInstanceData);
    pCell->ITEM_INSTANCE_DATA(OwnedCostume(pCostume->KEY()));
    // Set comes after the five setters because it draws the cell from them.
    pCell->Set(pWorn == pItem, m_ToggleGroup.Get());
    // The row is the number of cells kept so far, not the position in listCostume, so skipped
    // costumes leave no gap.
    _PlaceCell(*pObject, m_listCostumeGridItem.size());
    m_listCostumeGridItem.emplace_back(pCell);
  }
  // The grid grows with its rows, so the scroll view can reach the last one.
  if (auto* pGridRect = m_LayoutGroup->GetGameObject()->GetComponent<ui::RectTransform>()) {
    const engine::Vector2 vCell = m_LayoutGroup->CellSize();
    const auto fRows = static_cast<float>(m_listCostumeGridItem.size());
    // Three cells need 3 * 190 + 2 * 10 = 590. With no cells the sum would be -10, which max
    // raises to 0. The width is left unchanged.
    pGridRect->SetSizeDelta(
        {pGridRect->SizeDelta().x, std::max(0.0f, fRows * vCell.y + (fRows - 1) * m_LayoutGroup->Spacing())});
  }
  // Starts the rebuilt list at the top.
  if (ui::ScrollRect* pScroll = m_ScrollRect.Get()) pScroll->SetVerticalNormalizedPosition(1);
}

void UI_Equipment_Page_Costume::_PlaceCell(engine::GameObject& cell, size_t nIndex) const {
  // Nothing arranges a grid's children: each cell takes its row from the top.
  auto* pRect = cell.GetComponent<ui::RectTransform>();
  if (!pRect || !m_LayoutGroup) return;
  const engine::Vector2 vCell = m_LayoutGroup->CellSize();
  // Anchors and pivot all sit at the top centre, so the position below is measured from the grid's
  // top edge to the cell's top edge.
  pRect->SetAnchorMin({0.5f, 1});
  pRect->SetAnchorMax({0.5f, 1});
  pRect->SetPivot({0.5f, 1});
  pRect->SetSizeDelta(vCell);
  // Row 0 lies at 0, row 1 at -200 and row 2 at -400; with its height of 190, row 2 ends at -590,
  // matching the grid height set for three cells.
  pRect->SetAnchoredPosition({0, -static_cast<float>(nIndex) * (vCell.y + m_LayoutGroup->Spacing())});
}

void UI_Equipment_Page_Costume::_RefreshCostumeList(const std::vector<const CostumeTemplateData*>& listCostume,
                                                    const BaseItemTemplate* pWorn) {
  for (const CostumeTemplateData* pCostume : listCostume) {
    for (const auto& hCell : m_listCostumeGridItem) {
      UI_Equipment_CostumeGridItem* pCell = hCell.Get();
      // Cells are matched by the costume template's pointer, so the list may come back in another
      // order. Cells keep their rows, and a costume without a cell is passed over until
      // RefreshPage builds one.
      if (!pCell || pCell->COSTUME_TEMPLATE() != pCostume) continue;
      const BaseItemTemplate* pItem = growth_screen::ItemTemplateOf(pCostume->KEY());
      pCell->ITEM_TEMPLATE(pItem);
      pCell->COSTUME_TEMPLATE(pCostume);
      pCell->CHAR_INSTANCE_DATA(m_CharInstanceData);
      pCell->ITEM_INSTANCE_DATA(OwnedCostume(pCostume->KEY()));
      // The item has to be tested here: a missing template and a hero wearing nothing are both
      // null, and comparing them alone would mark the cell as worn.
      pCell->Set(pItem && pWorn == pItem, m_ToggleGroup.Get());
    }
  }
}
