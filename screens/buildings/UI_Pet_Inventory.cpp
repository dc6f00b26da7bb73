/*
 * Builds the pet inventory's object trees and drives its tabs, entries and detail popups, up to
 * the request that puts an incubator or an egg into a slot. SetMode keeps the slot record's id and
 * fills the grid with pooled entries; a click on an entry passes the item and that id to the popup
 * of its kind. Select there sends the choice to the server, and the answer closes the popup and
 * the inventory together. The slot is held as an id and looked up again at each use, with 0 for no
 * slot. Opening the inventory has to be followed by SetMode, since apart from a tab click nothing
 * else here fills the grid.
 */
#include "screens/buildings/UI_Pet_Inventory.h"

#include <memory>
#include <string>
#include <utility>

#include "account/OrvelADSManager.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Refinery.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;

// Gives 0 when the item manager does not exist, so the grid then treats the item as not owned and
// leaves it out.
double OwnedCount(const std::string& strItemKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// A path that finds no label is ignored, as in the two helpers below, so a tree without that part
// still refreshes.
void SetInventoryText(engine::GameObject& root, const std::string& strPath, const std::string& strText) {
  if (auto* pLabel = ui::FindWidget<ui::Label>(root, strPath)) pLabel->SetText(strText);
}

void ShowInventoryObject(engine::GameObject& root, const std::string& strPath, bool bShown) {
  if (engine::GameObject* pObject = ui::FindInChildren(root, strPath)) pObject->SetActive(bShown);
}

void EnableInventoryButton(engine::GameObject& root, const std::string& strPath, bool bEnabled) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) pButton->SetInteractable(bEnabled);
}

// The item's icon; the image is hidden when the sprite is missing.
void SetInventoryIcon(engine::GameObject& root, const std::string& strPath, const std::string& strItemKey) {
  auto* pIcon = ui::FindWidget<ui::Image>(root, strPath);
  // Without the image there is nothing to show or hide, so the sprite is not looked up either.
  if (!pIcon) return;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  std::shared_ptr<ui::Sprite> pSprite =
      pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
  // The test comes before the move below: a moved-from pointer may be empty, and the icon would
  // then be hidden although it has a sprite.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

// "25.0%" for a quarter, the battle team's pet bonus included.
std::string DecreaseText(const PetIncubatorInfo& incubator) {
  // The value is a fraction of the egg's stages, hence the factor 100; one decimal is kept, so
  // 0.125 reads "12.5%".
  return text::FormatFixed(incubator.DECREASE_STAGE_CONDITION() * 100, 1) + "%";
}

// Turns a stored id back into a record at the moment of use. Callers keep only the number, so a
// record that has gone in the meantime gives null here instead of a stale pointer. Id 0 stands for
// no slot and skips the lookup.
PetIncubatorInstanceData* FindSlotRecord(int64_t lRecordID) {
  const PetIncubatorInstanceManager* pSlots = SelfManager<PetIncubatorInstanceManager>();
  return lRecordID != 0 && pSlots ? pSlots->GetInstanceData(lRecordID) : nullptr;
}

// The screen's object if the UI manager reports it as loaded, otherwise null; it opens nothing
// itself.
engine::GameObject* LoadedScreen(eUIType eType) {
  if (!UIManager::HasInstance()) return nullptr;
  stUIStatus status;
  return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
}

// Opens the popup over the inventory and hands it the item and the slot record.
template <class TPopup>
void OpenDetail(eUIType eType, const BaseItemTemplate* pItem, const BaseItemTemplate* TPopup::*pField,
                int64_t lRecordID) {
  // The caller must have checked that the UI manager exists. The callback captures the record's id
  // and resolves it only once the popup is made, so a record lost while the popup loads arrives as
  // null.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [pItem, pField, lRecordID](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<TPopup>() : nullptr;
        if (!pPopup) return;
        // The member pointer lets one function serve both popups, whose item fields have different
        // names. Item and record are set before Refresh because Refresh reads both.
        pPopup->*pField = pItem;
        pPopup->PET_INCUBATOR_INSTANCE_DATA(FindSlotRecord(lRecordID));
        pPopup->Refresh();
      },
      false);
}

void AddDetailFrame(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, UI_Pet_Inventory_DetailBase::kNameLabel, "");
  AddImage(root, UI_Pet_Inventory_DetailBase::kIcon);
}

// Adds the buttons without handlers. Each popup binds them in its own BuildTemplate, after its
// component exists.
void AddDetailButtons(engine::GameObject& root) {
  AddButton(root, UI_Pet_Inventory_DetailBase::kSelectButton, "Label", "Select");
  AddButton(root, UI_Pet_Inventory_DetailBase::kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
}

}  // namespace

void RegisterPetInventoryTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Inventory)),
                                          &UI_Pet_Inventory_Main::BuildTemplate);
  // The entry is not a screen of eUIType, so it is registered under its own name, the one
  // _RefreshList passes to GetUIPrefab.
  assets::AssetRegistry::RegisterTemplate(UI_Pet_Inventory_GridItem::kTemplateName,
                                          &UI_Pet_Inventory_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup)),
                                          &UI_Pet_Inventory_EggDetail_Popup::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup)),
                                          &UI_Pet_Inventory_IncubatorDetail_Popup::BuildTemplate);
}

// ---- UI_Pet_Inventory_GridItem ----

void UI_Pet_Inventory_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // The button sits on the root, so the whole entry is the click area. Its handler is added last
  // because it needs the entry component.
  auto* pButton = root.AddComponent<ui::Button>();
  AddImage(root, kIcon);
  AddLabel(root, kNameLabel, "");
  AddLabel(root, kCountLabel, "");
  AddLabel(root, kInfoLabel, "");
  // Both captions are built into every entry because a pooled entry can show an egg now and an
  // incubator later; Refresh switches between them.
  AddLabel(root, kEggCaption, "Stages");
  AddLabel(root, kIncubatorCaption, "Saves");
  auto* pItem = root.AddComponent<UI_Pet_Inventory_GridItem>();
  pButton->OnClick().Add(engine::Action::Bind(pItem, &UI_Pet_Inventory_GridItem::OnClick));
}

// OnEnable calls this too, possibly while ITEM_TKEY still holds the key from an earlier use of the
// pooled object. That is why _RefreshList calls it again after setting the key. An unknown key
// leaves the entry as it was.
void UI_Pet_Inventory_GridItem::Refresh() {
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(ITEM_TKEY));
  if (!pItem) return;
  engine::GameObject& self = *SelfObject();
  SetInventoryText(self, kCountLabel, VornaGlobal::ConvertVornaNumber(OwnedCount(ITEM_TKEY), 0));
  SetInventoryIcon(self, kIcon, ITEM_TKEY);
  SetInventoryText(self, kNameLabel, Localised(pItem->ITEM_NAME()));
  const PetTemplateManager* pPets = PetTemplateManager::Instance();
  // The info label has two meanings: the percentage an incubator saves, or the number of stages an
  // egg needs. Incubators are tested first, in the same order as in OnClick, so the text and the
  // popup that opens agree.
  if (const PetIncubatorInfo* pIncubator = pPets->GetIncubatorInfo(ITEM_TKEY)) {
    SetInventoryText(self, kInfoLabel, DecreaseText(*pIncubator));
    ShowInventoryObject(self, kIncubatorCaption, true);
    ShowInventoryObject(self, kEggCaption, false);
  } else if (const PetEggInfo* pEgg = pPets->GetEggInfo(ITEM_TKEY)) {
    SetInventoryText(self, kInfoLabel, std::to_string(pEgg->STAGE_CONDITION()));
    ShowInventoryObject(self, kIncubatorCaption, false);
    ShowInventoryObject(self, kEggCaption, true);
  }
}

void UI_Pet_Inventory_GridItem::OnClick() {
  const UI_Pet_Inventory_Main* pParent = PARENT_HANDLER.Get();
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(ITEM_TKEY));
  if (!pParent || !pItem || !UIManager::HasInstance()) return;
  const PetIncubatorInstanceData* pRecord = pParent->PET_INSTANCE_DATA();
  // While browsing there is no record and the id is 0. The popup still opens, but its Select
  // button stays disabled.
  const int64_t lRecordID = pRecord ? pRecord->UNIQUE_ID() : 0;
  const PetTemplateManager* pPets = PetTemplateManager::Instance();
  if (pPets->GetIncubatorInfo(ITEM_TKEY)) {
    OpenDetail<UI_Pet_Inventory_IncubatorDetail_Popup>(eUIType::Pf_Ui_Pet_Inventory_Incubator_Detail_Popup, pItem,
                                                       &UI_Pet_Inventory_IncubatorDetail_Popup::INCUBATOR_ITEM_TEMPLATE,
                                                       lRecordID);
  } else if (pPets->GetEggInfo(ITEM_TKEY)) {
    OpenDetail<UI_Pet_Inventory_EggDetail_Popup>(eUIType::Pf_Ui_Pet_Inventory_Egg_Detail_Popup, pItem,
                                                 &UI_Pet_Inventory_EggDetail_Popup::EGG_ITEM_TEMPLATE, lRecordID);
  }
}

// ---- UI_Pet_Inventory_Main ----

void UI_Pet_Inventory_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Pet_Inventory_Main>();
  AddLabel(root, "Label_Title", "Inventory");
  // The position is the tab index used everywhere else: 0 for eggs, 1 for incubators. _RefreshList
  // and SetMode rely on this order.
  const char* arrTabText[kTabCount] = {"Eggs", "Incubators"};
  for (int32_t n = 0; n < kTabCount; ++n) {
    const std::string strName = kTabButton + std::to_string(n);
    engine::GameObject* pTab = AddButton(root, strName.c_str(), "Label", arrTabText[n]);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    pTab->GetComponent<ui::Button>()->OnClick().Add([pMain, n] { pMain->OnClickTab(n); });
    pMain->m_arrTabOn.emplace_back(AddImage(*pTab, "On"));
    pMain->m_arrTabOff.emplace_back(AddImage(*pTab, "Off"));
  }
  engine::GameObject* pGrid = AddChild(root, kGrid);
  // The same cell size is used by _RefreshList to place the entries, so both have to change
  // together.
  pGrid->AddComponent<ui::GridLayoutGroup>()->SetCellSize({kCellWidth, kCellHeight});
  pGrid->AddComponent<UI_Pet_Grid_Manager>();
  pMain->m_GridParent = pGrid;
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Pet_Inventory_Main::OnClickExit);
}

PetIncubatorInstanceData* UI_Pet_Inventory_Main::PET_INSTANCE_DATA() const { return FindSlotRecord(m_lRecordID); }

// The mode does not filter the list; the selected tab alone decides what is shown. The tab is
// therefore settled before the list is rebuilt.
void UI_Pet_Inventory_Main::SetMode(ePetInventoryMode eMode, PetIncubatorInstanceData* pRecord) {
  m_eMode = eMode;
  m_lRecordID = pRecord ? pRecord->UNIQUE_ID() : 0;
  if (eMode == ePetInventoryMode::INCUBATOR_SELECT) m_nSelectTabIndex = 1;
  _RefreshList();
  _RefreshTab();
}

// Rebuilds the list even when the tab is already selected, which also picks up changed item
// counts. An index other than 0 or 1 would give an empty grid.
void UI_Pet_Inventory_Main::OnClickTab(int32_t nIndex) {
  m_nSelectTabIndex = nIndex;
  _RefreshList();
  _RefreshTab();
}

void UI_Pet_Inventory_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// The entries are borrowed from the pool, so they are given back when the screen goes.
void UI_Pet_Inventory_Main::OnDestroy() { _ReleaseList(); }

void UI_Pet_Inventory_Main::_ReleaseList() {
  // The pool may already be gone when the screen is destroyed. The handles are dropped in either
  // case, and an entry that no longer exists is skipped.
  if (GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    for (const auto& entry : m_listGridItem) {
      if (UI_Pet_Inventory_GridItem* pEntry = entry.Get()) pPool->ReleasePoolData(pEntry->GetGameObject());
    }
  }
  m_listGridItem.clear();
}

void UI_Pet_Inventory_Main::_RefreshList() {
  // Released first so that the pool can hand the same objects out again below, and so that an
  // early return leaves an empty list rather than an outdated one.
  _ReleaseList();
  engine::GameObject* pGrid = m_GridParent.Get();
  engine::Prefab* pEntryTemplate =
      UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(UI_Pet_Inventory_GridItem::kTemplateName) : nullptr;
  if (!pGrid || !pEntryTemplate) return;
  std::vector<std::string> listKey;
  const PetTemplateManager* pPets = PetTemplateManager::Instance();
  // Collects the keys of all known items of the tab's kind; the loop below reduces them to those
  // the player owns.
  if (m_nSelectTabIndex == 1) {
    for (const auto& incubator : pPets->DIC_INCUBATOR_INFO()) listKey.push_back(incubator.second->ITEM_TKEY());
  } else if (m_nSelectTabIndex == 0) {
    for (const auto& egg : pPets->DIC_EGG_INFO()) listKey.push_back(egg.second->ITEM_TKEY());
  }
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  for (const std::string& strKey : listKey) {
    // Items not owned take no cell: the position comes from the number of entries already listed,
    // not from the place in listKey.
    if (OwnedCount(strKey) == 0) continue;
    engine::GameObject* pObject = pPool->GetPoolData(pEntryTemplate, true);
    auto* pEntry = pObject ? pObject->GetComponent<UI_Pet_Inventory_GridItem>() : nullptr;
    if (!pEntry) continue;
    pObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
    // The grid's cells, row after row from the top left.
    if (auto* pRect = pObject->GetComponent<ui::RectTransform>()) {
      // The size before this entry is added is its zero-based index. Entry 5 falls in column 5 % 4
      // = 1 and row 5 / 4 = 1, so it sits at x = 220, y = -280. Anchor and pivot are the top left
      // corner, which makes rows further down negative.
      const auto nIndex = static_cast<int32_t>(m_listGridItem.size());
      pRect->SetAnchorMin({0, 1});
      pRect->SetAnchorMax({0, 1});
      pRect->SetPivot({0, 1});
      pRect->SetAnchoredPosition(
          {static_cast<float>(nIndex % kColumns) * kCellWidth, -static_cast<float>(nIndex / kColumns) * kCellHeight});
    }
    // Key and parent replace whatever the pooled object held before. The key must be set before
    // Refresh, which reads it, and OnClick needs the parent to find the slot record.
    pEntry->ITEM_TKEY = strKey;
    pEntry->PARENT_HANDLER = this;
    pEntry->Refresh();
    m_listGridItem.emplace_back(pEntry);
  }
}

void UI_Pet_Inventory_Main::_RefreshTab() {
  // The "On" and "Off" images are opposites: the selected tab shows only "On", the others only
  // "Off".
  for (size_t i = 0; i < m_arrTabOn.size(); ++i)
    widget_util::SetActive(m_arrTabOn[i], static_cast<int32_t>(i) == m_nSelectTabIndex);
  for (size_t i = 0; i < m_arrTabOff.size(); ++i)
    widget_util::SetActive(m_arrTabOff[i], static_cast<int32_t>(i) != m_nSelectTabIndex);
}

// ---- UI_Pet_Inventory_DetailBase ----

void UI_Pet_Inventory_DetailBase::PET_INCUBATOR_INSTANCE_DATA(const PetIncubatorInstanceData* pRecord) {
  // Keeps the id and not the pointer, so the popup can stay open while the record changes or
  // disappears; the getter resolves it again on each call.
  m_lRecordID = pRecord ? pRecord->UNIQUE_ID() : 0;
}

PetIncubatorInstanceData* UI_Pet_Inventory_DetailBase::PET_INCUBATOR_INSTANCE_DATA() const {
  return FindSlotRecord(m_lRecordID);
}

void UI_Pet_Inventory_DetailBase::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

void UI_Pet_Inventory_DetailBase::OnReceivedSelect(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The inventory is looked up before anything closes, so that closing the popup cannot affect the
  // search. Both are then closed by object, not by their place in the popup stack.
  engine::GameObject* pInventory = LoadedScreen(eUIType::Pf_Ui_Pet_Inventory);
  refinery_screen::Close(SelfObject());
  refinery_screen::Close(pInventory);
}

// The item must not be null; both popups check their template before calling this.
void UI_Pet_Inventory_DetailBase::_RefreshItem(const BaseItemTemplate* pItem) {
  engine::GameObject& self = *SelfObject();
  SetInventoryText(self, kNameLabel, Localised(pItem->ITEM_NAME()));
  SetInventoryIcon(self, kIcon, pItem->KEY());
}

// ---- UI_Pet_Inventory_IncubatorDetail_Popup ----

void UI_Pet_Inventory_IncubatorDetail_Popup::BuildTemplate(engine::GameObject& root) {
  AddDetailFrame(root);
  AddLabel(root, kDecreaseLabel, "");
  AddLabel(root, kExtraDrawLabel, "");
  AddDetailButtons(root);
  auto* pPopup = root.AddComponent<UI_Pet_Inventory_IncubatorDetail_Popup>();
  BindButton(root, kSelectButton, pPopup, &UI_Pet_Inventory_IncubatorDetail_Popup::OnClickSelect);
  // OnClickExit belongs to the base class, so the base is named as the bound type and the popup
  // pointer converts to it.
  BindButton<UI_Pet_Inventory_DetailBase>(root, kExitButton, pPopup, &UI_Pet_Inventory_DetailBase::OnClickExit);
}

void UI_Pet_Inventory_IncubatorDetail_Popup::Refresh() {
  if (!INCUBATOR_ITEM_TEMPLATE) return;
  engine::GameObject& self = *SelfObject();
  _RefreshItem(INCUBATOR_ITEM_TEMPLATE);
  // Any incubator fits any slot record here, so a record is all that Select needs. The egg popup
  // also compares pet types.
  EnableInventoryButton(self, kSelectButton, PET_INCUBATOR_INSTANCE_DATA() != nullptr);
  const PetIncubatorInfo* pIncubator = PetTemplateManager::Instance()->GetIncubatorInfo(INCUBATOR_ITEM_TEMPLATE->KEY());
  if (!pIncubator) return;
  SetInventoryText(self, kDecreaseLabel, DecreaseText(*pIncubator));
  // Shows only the draws beyond the first: a loop count of 3 reads "+2", a count of 1 reads "+0".
  SetInventoryText(self, kExtraDrawLabel, "+" + std::to_string(pIncubator->PACKAGE_LOOP_COUNT() - 1));
}

void UI_Pet_Inventory_IncubatorDetail_Popup::OnClickSelect() {
  // Looked up again at the click, since the record may have gone after Refresh enabled the button.
  // The popup stays open after sending; OnReceivedSelect closes it when the answer comes.
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  if (!pRecord || !INCUBATOR_ITEM_TEMPLATE || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPetIncubatorSelect(
      pRecord, INCUBATOR_ITEM_TEMPLATE->KEY(),
      OnPacketComplete::Bind(static_cast<UI_Pet_Inventory_DetailBase*>(this),
                             &UI_Pet_Inventory_DetailBase::OnReceivedSelect));
}

// ---- UI_Pet_Inventory_EggDetail_Popup ----

std::string UI_Pet_Inventory_EggDetail_Popup::RewardPath(int32_t nIndex, const char* szPart) {
  // RewardPath(2, "Image_Icon") gives "Rewards/Reward_2/Image_Icon". The part must not be null,
  // because it is appended as a C string. The names have to match those BuildTemplate gives the
  // reward objects.
  return "Rewards/Reward_" + std::to_string(nIndex) + "/" + szPart;
}

void UI_Pet_Inventory_EggDetail_Popup::BuildTemplate(engine::GameObject& root) {
  AddDetailFrame(root);
  AddLabel(root, kConditionLabel, "");
  engine::GameObject* pRewards = AddChild(root, "Rewards");
  for (int32_t n = 0; n < kRewardCount; ++n) {
    engine::GameObject* pReward = AddChild(*pRewards, ("Reward_" + std::to_string(n)).c_str());
    AddImage(*pReward, kIcon);
    AddLabel(*pReward, "Label_Count", "");
  }
  engine::GameObject* pADS = AddChild(root, kAdsObject);
  pADS->AddComponent<ui::Animator>();
  AddButton(*pADS, "Btn_ADS", "Label", "Video: shorter hatching")->AddComponent<ui::Animator>();
  AddDetailButtons(root);
  auto* pPopup = root.AddComponent<UI_Pet_Inventory_EggDetail_Popup>();
  BindButton(root, kSelectButton, pPopup, &UI_Pet_Inventory_EggDetail_Popup::OnClickSelect);
  BindButton(root, kAdsButton, pPopup, &UI_Pet_Inventory_EggDetail_Popup::OnClickADS);
  BindButton<UI_Pet_Inventory_DetailBase>(root, kExitButton, pPopup, &UI_Pet_Inventory_DetailBase::OnClickExit);
}

void UI_Pet_Inventory_EggDetail_Popup::Refresh() {
  // Without an item, or with one that is not a known egg, the popup is left untouched.
  const PetEggInfo* pEgg =
      EGG_ITEM_TEMPLATE ? PetTemplateManager::Instance()->GetEggInfo(EGG_ITEM_TEMPLATE->KEY()) : nullptr;
  if (!pEgg) return;
  engine::GameObject& self = *SelfObject();
  _RefreshItem(EGG_ITEM_TEMPLATE);

  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  // An egg can go in only if the slot already holds an incubator of the egg's pet type. This one
  // result governs both the ad offer and Select, so browsing, an empty slot and a wrong type all
  // turn both off.
  const bool bMatch = pRecord && pRecord->INCUBATOR_INFO() && pEgg->PET_TYPE() == pRecord->INCUBATOR_INFO()->PET_TYPE();
  ShowInventoryObject(self, kAdsObject, bMatch);
  if (engine::GameObject* pADS = bMatch ? ui::FindInChildren(self, kAdsObject) : nullptr) {
    if (!m_ADSAnimator) m_ADSAnimator = pADS->GetComponent<ui::Animator>();
    // Start goes back to 0 for a fresh offer; _OnADSResult sets it to 1 after an ad that was not
    // watched.
    if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger(kStartParameter, 0);
  }
  EnableInventoryButton(self, kSelectButton, bMatch);
  SetInventoryText(self, kConditionLabel, std::to_string(pEgg->STAGE_CONDITION()));

  const ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(pEgg->PACKAGE_NAME());
  if (!pPackage) return;
  for (int32_t n = 0; n < kRewardCount; ++n) {
    // All reward cells are hidden first because a package may have fewer entries than cells. With
    // two entries, cells 0 and 1 are shown again below and cells 2 and 3 stay hidden.
    ShowInventoryObject(self, RewardPath(n, kIcon), false);
    ShowInventoryObject(self, RewardPath(n, "Label_Count"), false);
  }
  int32_t nIndex = 0;
  for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    // Entries beyond the fourth are not shown. A null entry is passed over without using up a
    // cell, since the index advances only after a cell is filled.
    if (nIndex >= kRewardCount) break;
    if (!pEntry) continue;
    // Also switches the icon back on if its sprite exists. The count is shown separately, so it
    // appears even when the icon does not.
    SetInventoryIcon(self, RewardPath(nIndex, kIcon), pEntry->DATA_KEY);
    ShowInventoryObject(self, RewardPath(nIndex, "Label_Count"), true);
    SetInventoryText(self, RewardPath(nIndex, "Label_Count"), VornaGlobal::ConvertVornaNumber(pEntry->MAX_COUNT, 0));
    ++nIndex;
  }
}

void UI_Pet_Inventory_EggDetail_Popup::OnClickSelect() { _Select(static_cast<int32_t>(ePetRunningType::START)); }

void UI_Pet_Inventory_EggDetail_Popup::OnClickADS() {
  // The ad's result can arrive after the popup has closed. The handle then gives null and the
  // result is dropped, where a captured this would dangle.
  engine::Handle<UI_Pet_Inventory_EggDetail_Popup> hSelf(this);
  OrvelADSManager::Instance()->ShowADSReward([hSelf](bool bWatched) {
    if (UI_Pet_Inventory_EggDetail_Popup* pSelf = hSelf.Get()) pSelf->_OnADSResult(bWatched);
  });
}

void UI_Pet_Inventory_EggDetail_Popup::_OnADSResult(bool bWatched) {
  if (bWatched) {
    // The running type is the only difference from a plain Select; it tells the server that the
    // egg starts after an ad.
    _Select(static_cast<int32_t>(ePetRunningType::ADS_START));
    return;
  }
  // The offer stays: its animation starts over.
  engine::GameObject* pADS = ui::FindInChildren(*SelfObject(), kAdsObject);
  if (!pADS) return;
  pADS->SetActive(false);
  pADS->SetActive(true);
  if (!m_ADSAnimator) {
    if (auto* pButton = ui::FindWidget<ui::Button>(*SelfObject(), kAdsButton))
      m_ADSAnimator = pButton->GetGameObject()->GetComponent<ui::Animator>();
  }
  if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger(kStartParameter, 1);
}

// The common end of both buttons. Record and egg are checked here again because an ad may have run
// since the click. The pet type is not compared again; Refresh does that when it decides whether
// the buttons are offered.
void UI_Pet_Inventory_EggDetail_Popup::_Select(int32_t nRunningType) {
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  if (!pRecord || !EGG_ITEM_TEMPLATE || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPetEggSelect(
      pRecord, EGG_ITEM_TEMPLATE->KEY(), nRunningType,
      OnPacketComplete::Bind(static_cast<UI_Pet_Inventory_DetailBase*>(this),
                             &UI_Pet_Inventory_DetailBase::OnReceivedSelect));
}
