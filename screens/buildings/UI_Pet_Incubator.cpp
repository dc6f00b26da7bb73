/*
 * Draws the incubator screen, its two popups and the badge check that tells whether an egg is
 * ready. Each slot holds only a slot key and works out its state from the player's records
 * whenever it refreshes, and the main screen repeats this on a timer while enabled. Clicks send a
 * server request or open another screen, and replies lead back to a refresh or to closing the
 * popups. The popups keep a record ID and look the record up on use, so their opener has to set
 * both item templates and the record before refreshing them. Progress and price are derived from
 * the record's egg and incubator data.
 */
#include "screens/buildings/UI_Pet_Incubator.h"

#include <any>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/VornaGlobal.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Pet_Inventory.h"
#include "screens/buildings/UI_Refinery.h"
#include "server/ClientBodyProcess.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;

// Seconds between two redraws by the main screen's routine, so a record changed elsewhere shows up
// here within about this time.
constexpr float kIncubatorRefreshSeconds = 1.f;

// Without an item manager the count is 0, which callers treat the same as holding none of the
// item.
double HeldCount(const std::string& strItemKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

// A null colour leaves the label's present colour alone. A path that finds no label is ignored, so
// callers need no check of their own.
void SetIncubatorText(engine::GameObject& root, const std::string& strPath, const std::string& strText,
                      const engine::Color* pColor = nullptr) {
  auto* pLabel = ui::FindWidget<ui::Label>(root, strPath);
  if (!pLabel) return;
  pLabel->SetText(strText);
  if (pColor) pLabel->SetColor(*pColor);
}

void ShowIncubatorObject(engine::GameObject& root, const std::string& strPath, bool bShown) {
  if (engine::GameObject* pObject = ui::FindInChildren(root, strPath)) pObject->SetActive(bShown);
}

void EnableIncubatorButton(engine::GameObject& root, const std::string& strPath, bool bEnabled) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, strPath)) pButton->SetInteractable(bEnabled);
}

// The item's icon; the image is hidden when the sprite is missing.
void SetIncubatorIcon(engine::GameObject& root, const std::string& strPath, const std::string& strItemKey) {
  auto* pIcon = ui::FindWidget<ui::Image>(root, strPath);
  if (!pIcon) return;
  // An unknown key gives no template and hence no sprite, which ends in the hidden image below
  // rather than in a failure.
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  std::shared_ptr<ui::Sprite> pSprite =
      pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
  // The sprite is tested here before the next statement moves it away; swapped round, the pointer
  // would already be empty and the icon would be hidden every time.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

// Null stands for "no record under this key", and also for an empty key or an absent manager. The
// slot's Refresh reads that null as a locked slot.
PetIncubatorInstanceData* SlotRecord(const std::string& strSlotKey) {
  const PetIncubatorInstanceManager* pSlots = SelfManager<PetIncubatorInstanceManager>();
  return pSlots && !strSlotKey.empty() ? pSlots->GetInstanceData(std::string_view(strSlotKey)) : nullptr;
}

const BaseItemTemplate* IncubatorItemOf(const std::string& strKey) {
  return strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strKey));
}

// Opens the popup and hands it the record's egg and incubator and the record.
template <class TPopup>
void OpenIncubatorPopup(eUIType eType, const PetIncubatorInstanceData& record) {
  // The ID is captured instead of the record's address because the callback may run after the
  // record has been replaced or removed; it looks the record up again by this ID.
  const int64_t lRecordID = record.UNIQUE_ID();
  const BaseItemTemplate* pEgg = IncubatorItemOf(record.EGG_TKEY());
  const BaseItemTemplate* pIncubator = IncubatorItemOf(record.INCUBATOR_TKEY());
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [lRecordID, pEgg, pIncubator](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<TPopup>() : nullptr;
        const PetIncubatorInstanceManager* pSlots = SelfManager<PetIncubatorInstanceManager>();
        if (!pPopup || !pSlots) return;
        // Both popups return early from Refresh while the data they need is unset, so these three
        // assignments have to come before the Refresh call.
        pPopup->EGG_ITEM_TEMPLATE = pEgg;
        pPopup->INCUBATOR_ITEM_TEMPLATE = pIncubator;
        pPopup->PET_INCUBATOR_INSTANCE_DATA(pSlots->GetInstanceData(lRecordID));
        pPopup->Refresh();
      },
      false);
}

// Gives the screen's object if the UI manager has that type loaded, otherwise null.
engine::GameObject* LoadedIncubatorScreen(eUIType eType) {
  if (!UIManager::HasInstance()) return nullptr;
  stUIStatus status;
  return UIManager::Instance()->GetLoadUI(eType, status) ? status.UI_OBJECT.Get() : nullptr;
}

// The child names made here are the ones RewardPath puts together, so a rename in one place has to
// be made in the other as well.
void AddRewardRow(engine::GameObject& root) {
  engine::GameObject* pRewards = AddChild(root, "Rewards");
  for (int32_t n = 0; n < UI_Pet_Incubator_PopupBase::kRewardCount; ++n) {
    engine::GameObject* pReward = AddChild(*pRewards, ("Reward_" + std::to_string(n)).c_str());
    AddImage(*pReward, "Image_Icon");
  }
}

}  // namespace

namespace pet_incubator_screen {

// Stages still to clear before the egg is done. Both discounts are fractions of the egg's full
// condition, not of what is left after the other. With a condition of 200, an incubator decrease
// of 0.1, 0.05 per viewed ad, two ads and 50 stages done: 200 - 20 - 20 - 50 = 110.
double RestStages(const PetIncubatorInstanceData& record) {
  const PetEggInfo* pEgg = record.EGG_INFO();
  const PetIncubatorInfo* pIncubator = record.INCUBATOR_INFO();
  // A slot without an egg or without an incubator has nothing to count down, so the rest is 0.
  if (!pEgg || !pIncubator) return 0;
  const auto dCondition = static_cast<double>(pEgg->STAGE_CONDITION());
  const double dAds = PetTemplateManager::Instance()->PET_PUBLIC().GetDecreaseViewADSCondition();
  return dCondition - pIncubator->DECREASE_STAGE_CONDITION() * dCondition -
         dAds * static_cast<double>(record.VIEW_ADS_COUNT()) * dCondition -
         static_cast<double>(record.CONDITION_VALUE());
}

}  // namespace pet_incubator_screen

// Each template is registered under the name of its eUIType, the same values this code later
// passes to MakeUI to open the popups.
void RegisterPetIncubatorTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Incubator)),
                                          &UI_Pet_Incubator_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Incubator_Incubator_Detail_Popup)),
                                          &Ui_Pet_Incubator_Incubator_Detail_Popup::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet_Immediately_Incubation_Popup)),
                                          &UI_Pet_Immediately_Incubation_Popup::BuildTemplate);
}

// ---- UI_Pet_Incubator_GridItem ----

engine::GameObject* UI_Pet_Incubator_GridItem::Build(engine::GameObject& parent, const char* szName,
                                                     const char* szSlotKey) {
  // Builds one child per page, of which Refresh later shows a single one. The slot key stored on
  // the component is its only link to the player's data.
  engine::GameObject* pSlot = AddChild(parent, szName);
  pSlot->AddComponent<ui::Image>();
  auto* pItem = pSlot->AddComponent<UI_Pet_Incubator_GridItem>();
  pItem->m_PetSlotTemplateKey = szSlotKey;
  // One row per button: the page it sits on, its object name, its text and the handler it calls.
  struct stButton {
    const char* m_szPage;
    const char* m_szName;
    const char* m_szText;
    void (UI_Pet_Incubator_GridItem::*m_pMethod)();
  };
  // The numeric indexes below rely on the order of kPageNames: 0 is the page with the opening
  // condition, pages from 2 on show an incubator, pages from 3 on also show an egg, and 3 alone
  // has the progress labels. Reordering the names means changing these indexes too.
  engine::GameObject* arrPage[std::size(kPageNames)] = {};
  for (size_t n = 0; n < std::size(kPageNames); ++n) arrPage[n] = AddChild(*pSlot, kPageNames[n]);
  AddLabel(*arrPage[0], "Label_Condition", "");
  for (size_t n = 2; n < std::size(kPageNames); ++n) {
    AddImage(*arrPage[n], kIncubatorIcon);
    AddLabel(*arrPage[n], kCountLabel, "");
    if (n >= 3) AddImage(*arrPage[n], kEggIcon);
  }
  AddLabel(*arrPage[3], "Label_Rest", "");
  AddLabel(*arrPage[3], "Label_Decrease", "");
  for (const stButton& button : {
           stButton{"Page_Lock", "Btn_FreeOpen", "Open", &UI_Pet_Incubator_GridItem::OnClickFreeOpen},
           {"Page_Lock", "Btn_BuyOpen", "Buy", &UI_Pet_Incubator_GridItem::OnClickBuyOpen},
           {"Page_Wait", "Btn_Incubator", "Choose incubator", &UI_Pet_Incubator_GridItem::OnClickIncubatorSelect},
           {"Page_Incubator", "Btn_Egg", "Choose egg", &UI_Pet_Incubator_GridItem::OnClickEggSelect},
           {"Page_Egg", "Btn_Detail", "Details", &UI_Pet_Incubator_GridItem::OnClickIncubationDetail},
           {"Page_Success", "Btn_Collect", "Collect", &UI_Pet_Incubator_GridItem::OnClickCollect},
       }) {
    // The result is dereferenced without a check, so each page name in the table has to be one of
    // the kPageNames entries added above.
    engine::GameObject* pPage = ui::FindInChildren(*pSlot, button.m_szPage);
    AddButton(*pPage, button.m_szName, "Label", button.m_szText);
    BindButton(*pPage, button.m_szName, pItem, button.m_pMethod);
  }
  return pSlot;
}

// Derives the state afresh from the record, then shows the matching page and fills in only what
// that page displays. The order of the tests matters: a completed record is reported as a success
// before the running test is reached, and a chosen incubator counts only when neither applies.
void UI_Pet_Incubator_GridItem::Refresh() {
  engine::GameObject& self = *SelfObject();
  const PetIncubatorInstanceData* pRecord = SlotRecord(m_PetSlotTemplateKey);
  if (!pRecord) {
    m_eStatus = ePetIncubatorStatus::LOCK;
  } else if (pRecord->IsComplete()) {
    m_eStatus = ePetIncubatorStatus::SUCCESS;
  } else if (pRecord->IsRunning()) {
    // A chosen incubator has to be held still. If its count has dropped to 0, the slot falls back
    // to waiting for a choice although the record names one.
    m_eStatus = ePetIncubatorStatus::EGG_SELECTED;
  } else if (!pRecord->INCUBATOR_TKEY().empty() && HeldCount(pRecord->INCUBATOR_TKEY()) >= 1) {
    m_eStatus = ePetIncubatorStatus::INCUBATOR_SELECTED;
  } else {
    m_eStatus = ePetIncubatorStatus::WAIT;
  }
  // The status value doubles as the page index, so the ePetIncubatorStatus values and kPageNames
  // have to stay in the same order.
  for (size_t n = 0; n < std::size(kPageNames); ++n)
    ShowIncubatorObject(self, kPageNames[n], static_cast<int32_t>(n) == static_cast<int32_t>(m_eStatus));
  // Several pages have children of the same name, such as the incubator icon, so the page prefix
  // is what directs the text and icons to the visible one.
  const std::string strPage = std::string(kPageNames[static_cast<int32_t>(m_eStatus)]) + "/";

  if (m_eStatus == ePetIncubatorStatus::LOCK) {
    const PetSlotTemplate* pSlot = PetTemplateManager::Instance()->GetSlotTemplate(m_PetSlotTemplateKey);
    const UserData* pSelf = SelfUser();
    // The condition stays null if the slot template, the mission manager or the condition itself
    // is absent.
    const MissionConditionData* pCondition =
        pSlot && MissionTemplateManager::HasInstance()
            ? MissionTemplateManager::Instance()->GetMissionConditionData(pSlot->OPEN_MISSION_CONDITION())
            : nullptr;
    // A slot without a condition is free to open.
    const bool bMet = !pCondition || (pSelf && MissionInstanceManager::MissionCompleteCheck(pCondition, 0, *pSelf));
    // Exactly one of the two buttons is shown: free opening once the condition is met, purchase
    // until then.
    ShowIncubatorObject(self, kFreeOpenButton, bMet);
    ShowIncubatorObject(self, kBuyOpenButton, !bMet);
    SetIncubatorText(self, kConditionLabel, pSlot ? Localised(pSlot->OPEN_MISSION_CONDITION_DESC()) : std::string());
    // A locked slot has no record, and the code further down dereferences it, so this branch has
    // to leave here.
    return;
  }
  // From here on each return ends a page that needs no more data: waiting needs none, a chosen
  // incubator needs its icon and count, a finished egg adds the egg icon, and only a running one
  // goes on to the progress labels.
  if (m_eStatus == ePetIncubatorStatus::WAIT) return;
  SetIncubatorIcon(self, strPage + kIncubatorIcon, pRecord->INCUBATOR_TKEY());
  SetIncubatorText(self, strPage + kCountLabel,
                   VornaGlobal::ConvertVornaNumber(HeldCount(pRecord->INCUBATOR_TKEY()), 0));
  if (m_eStatus == ePetIncubatorStatus::INCUBATOR_SELECTED) return;
  SetIncubatorIcon(self, strPage + kEggIcon, pRecord->EGG_TKEY());
  if (m_eStatus != ePetIncubatorStatus::EGG_SELECTED) return;
  SetIncubatorText(self, kRestLabel, text::FormatFixed(pet_incubator_screen::RestStages(*pRecord), 0));
  const PetIncubatorInfo* pIncubator = pRecord->INCUBATOR_INFO();
  const double dAds = PetTemplateManager::Instance()->PET_PUBLIC().GetDecreaseViewADSCondition();
  // The total discount in percent, from the same two fractions RestStages applies. A decrease of
  // 0.1 and two ads at 0.05 each give 10 + 10, shown as 20 with one decimal.
  const double dPercent = (pIncubator ? pIncubator->DECREASE_STAGE_CONDITION() * 100 : 0) +
                          dAds * 100 * static_cast<double>(pRecord->VIEW_ADS_COUNT());
  SetIncubatorText(self, kDecreaseLabel, "(-" + text::FormatFixed(dPercent, 1) + "%)");
}

void UI_Pet_Incubator_GridItem::OnClickFreeOpen() { _OpenSlot(); }

void UI_Pet_Incubator_GridItem::OnClickBuyOpen() {
  if (!UIManager::HasInstance()) return;
  const std::string strDesc = StringTableManager::HasInstance()
                                  ? StringTableManager::Instance()->GetString(eVornaString::STRING_SLOT_PURCHASE_DESC)
                                  : std::string();
  // The message box can outlive this slot, so its callback holds a handle and does nothing once
  // the slot is gone.
  engine::Handle<UI_Pet_Incubator_GridItem> hSelf(this);
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strDesc, eMessageBoxType::OK_CANCEL,
      [hSelf] {
        if (UI_Pet_Incubator_GridItem* pSelf = hSelf.Get()) pSelf->_OpenSlot();
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// Shared by the free button and the confirmed purchase. The slot does not change its own state
// here; the reply triggers a Refresh, which unlocks it only if a record for the key now exists.
void UI_Pet_Incubator_GridItem::_OpenSlot() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPetIncubatorOpen(
      m_PetSlotTemplateKey, [hSelf = engine::Handle<UI_Pet_Incubator_GridItem>(this)](ePacketMessageType, ePacketResult,
                                                                                      const json::NodePtr&) {
        if (UI_Pet_Incubator_GridItem* pSelf = hSelf.Get()) pSelf->Refresh();
      });
}

void UI_Pet_Incubator_GridItem::OnClickIncubatorSelect() {
  _OpenInventory(static_cast<int32_t>(ePetInventoryMode::INCUBATOR_SELECT));
}

void UI_Pet_Incubator_GridItem::OnClickEggSelect() {
  _OpenInventory(static_cast<int32_t>(ePetInventoryMode::EGG_SELECT));
}

void UI_Pet_Incubator_GridItem::_OpenInventory(int32_t nMode) {
  if (!UIManager::HasInstance()) return;
  // The key is copied so that the callback does not depend on this slot still existing. The record
  // is looked up when the inventory has been made, not at the click.
  const std::string strSlotKey = m_PetSlotTemplateKey;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pet_Inventory,
      [strSlotKey, nMode](eUIType, eUIType, engine::GameObject* pMade) {
        if (auto* pInventory = pMade ? pMade->GetComponent<UI_Pet_Inventory_Main>() : nullptr)
          pInventory->SetMode(static_cast<ePetInventoryMode>(nMode), SlotRecord(strSlotKey));
      },
      false);
}

// The record is looked up again at the click, since the page on show may date from an earlier
// refresh.
void UI_Pet_Incubator_GridItem::OnClickIncubationDetail() {
  const PetIncubatorInstanceData* pRecord = SlotRecord(m_PetSlotTemplateKey);
  if (!pRecord || !UIManager::HasInstance()) return;
  OpenIncubatorPopup<Ui_Pet_Incubator_Incubator_Detail_Popup>(eUIType::Pf_Ui_Pet_Incubator_Incubator_Detail_Popup,
                                                              *pRecord);
}

// Sends the request to end the incubation; the page changes and the rewards appear only when
// _OnReceivedCollect gets the reply.
void UI_Pet_Incubator_GridItem::OnClickCollect() {
  const PetIncubatorInstanceData* pRecord = SlotRecord(m_PetSlotTemplateKey);
  if (!pRecord || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPetIncubatorEnd(
      pRecord, OnPacketComplete::Bind(this, &UI_Pet_Incubator_GridItem::_OnReceivedCollect));
}

void UI_Pet_Incubator_GridItem::_OnReceivedCollect(ePacketMessageType, ePacketResult, const json::NodePtr& body) {
  // Runs before the body is examined, so the slot is redrawn even when the reply has no reward
  // array and the method returns below.
  Refresh();
  const json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(body);
  if (!arrReward || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  for (const json::NodePtr& entry : arrReward->Elements()) {
    // Entries that are null or not JSON objects are passed over before Parse sees them.
    if (!entry || !entry->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(entry);
    // Each character reward with a key gets a screen of its own, requested ahead of the summary.
    // Two characters and one item lead to two character screens and one summary.
    if (reward.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_CHARACTER && !reward.DATA_KEY().empty()) {
      pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
                     {std::any(reward.DATA_KEY()), std::any(false)});
    }
  }
  // The summary receives the whole array, including the characters already presented one by one.
  pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {std::any(arrReward)});
}

// ---- UI_Pet_Incubator_Main ----

void UI_Pet_Incubator_Main::BuildTemplate(engine::GameObject& root) {
  // The slots are made from kSlotKeys, one per key, and the main component keeps a handle to each
  // so that Refresh can reach them without searching the tree.
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Pet_Incubator_Main>();
  AddLabel(root, "Label_Title", "Incubators");
  engine::GameObject* pSlots = AddChild(root, "Slots");
  for (size_t n = 0; n < std::size(kSlotKeys); ++n) {
    const std::string strName = "Slot_" + std::to_string(n);
    engine::GameObject* pSlot = UI_Pet_Incubator_GridItem::Build(*pSlots, strName.c_str(), kSlotKeys[n]);
    pMain->m_arrSlotItem.emplace_back(pSlot->GetComponent<UI_Pet_Incubator_GridItem>());
  }
  AddButton(root, kInventoryButton, "Label", "Inventory");
  BindButton(root, kInventoryButton, pMain, &UI_Pet_Incubator_Main::OnClickInventory);
  AddButton(root, kExitButton, "Label", "X");
  BindButton(root, kExitButton, pMain, &UI_Pet_Incubator_Main::OnClickExit);
}

void UI_Pet_Incubator_Main::Refresh() {
  for (const auto& hItem : m_arrSlotItem) {
    if (UI_Pet_Incubator_GridItem* pItem = hItem.Get()) pItem->Refresh();
  }
}

// Draws at once, because the routine waits a full interval before its first refresh.
void UI_Pet_Incubator_Main::OnEnable() {
  Refresh();
  m_RefreshRoutine = StartRoutine(_RefreshEverySecond(this));
}

// Pairs with OnEnable. Without the stop, each time the screen is enabled again another routine
// would run beside the old one; clearing the handle keeps a second call from stopping it twice.
void UI_Pet_Incubator_Main::OnDisable() {
  if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

// Takes a handle rather than using this, because the screen may be destroyed while the coroutine
// is suspended.
engine::Routine UI_Pet_Incubator_Main::_RefreshEverySecond(engine::Handle<UI_Pet_Incubator_Main> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kIncubatorRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_Pet_Incubator_Main* pSelf = hSelf.Get();
    // Checked after every wait and before any use, as the screen's lifetime can end during the
    // wait.
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->Refresh();
    // One wait object serves every pass, so its time is renewed before the loop awaits it again.
    wait.RefreshTime();
  }
}

void UI_Pet_Incubator_Main::OnClickInventory() {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Pet_Inventory,
      [](eUIType, eUIType, engine::GameObject* pMade) {
        // Opened from here the inventory serves for browsing, so it gets no slot record, unlike
        // the selection modes a slot opens.
        if (auto* pInventory = pMade ? pMade->GetComponent<UI_Pet_Inventory_Main>() : nullptr)
          pInventory->SetMode(ePetInventoryMode::INVENTORY, nullptr);
      },
      false);
}

void UI_Pet_Incubator_Main::OnClickExit() {
  refinery_screen::Close(SelfObject());
  // Opened over the stage's layer, the screen hid the stage: it comes back once no screen stands
  // in its place.
  if (UIManager::HasInstance() && UIManager::Instance()->GetStackCount() == 0) UIManager::Instance()->RootUIEnable();
}

// ---- UI_Pet_Incubator_PopupBase ----

std::string UI_Pet_Incubator_PopupBase::RewardPath(int32_t nIndex, const char* szPart) {
  // RewardPath(2) gives "Rewards/Reward_2", and RewardPath(2, "Image_Icon") gives
  // "Rewards/Reward_2/Image_Icon".
  std::string strPath = "Rewards/Reward_" + std::to_string(nIndex);
  if (szPart) strPath.append("/").append(szPart);
  return strPath;
}

// Keeps only the ID, with 0 meaning that no record is set.
void UI_Pet_Incubator_PopupBase::PET_INCUBATOR_INSTANCE_DATA(const PetIncubatorInstanceData* pRecord) {
  m_lRecordID = pRecord ? pRecord->UNIQUE_ID() : 0;
}

// Looks the record up on every call, so callers see the current one and have to handle null when
// none is set or it no longer exists.
PetIncubatorInstanceData* UI_Pet_Incubator_PopupBase::PET_INCUBATOR_INSTANCE_DATA() const {
  const PetIncubatorInstanceManager* pSlots = SelfManager<PetIncubatorInstanceManager>();
  return m_lRecordID != 0 && pSlots ? pSlots->GetInstanceData(m_lRecordID) : nullptr;
}

void UI_Pet_Incubator_PopupBase::OnClickExit() { refinery_screen::Close(SelfObject()); }

// Fills the reward row from the egg's package. With bShowObjects whole reward cells are switched
// on and off; without it the cells stay as they are and only their icons are. Returns false, with
// nothing changed, when the egg or its package is unknown.
bool UI_Pet_Incubator_PopupBase::_ShowRewards(const std::string& strEggKey, bool bShowObjects) {
  const PetEggInfo* pEgg = PetTemplateManager::Instance()->GetEggInfo(strEggKey);
  const ItemPackageTemplate* pPackage =
      pEgg ? RewardPackageManager::Instance()->GetItemPackageTemplate(pEgg->PACKAGE_NAME()) : nullptr;
  if (!pPackage) return false;
  engine::GameObject& self = *SelfObject();
  // Everything is hidden first so that a shorter package leaves no icons behind from an earlier
  // call.
  for (int32_t n = 0; n < kRewardCount; ++n)
    ShowIncubatorObject(self, bShowObjects ? RewardPath(n) : RewardPath(n, "Image_Icon"), false);
  int32_t nIndex = 0;
  for (const stItemPackageInfo* pEntry : pPackage->LIST_TOTAL_PACKAGE_INFO()) {
    if (nIndex >= kRewardCount) break;
    // A null entry uses up no cell: entries A, null, B land in Reward_0 and Reward_1.
    if (!pEntry) continue;
    if (bShowObjects) ShowIncubatorObject(self, RewardPath(nIndex), true);
    // This also switches the icon's object back on when a sprite is found, undoing the hiding
    // above.
    SetIncubatorIcon(self, RewardPath(nIndex, "Image_Icon"), pEntry->DATA_KEY);
    ++nIndex;
  }
  return true;
}

// ---- Ui_Pet_Incubator_Incubator_Detail_Popup ----

void Ui_Pet_Incubator_Incubator_Detail_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  AddLabel(root, kNameLabel, "");
  AddImage(root, kEggIcon);
  AddImage(root, kIncubatorIcon);
  AddLabel(root, kConditionLabel, "");
  AddRewardRow(root);
  AddButton(root, kIncubationButton, "Label", "Finish now");
  AddButton(root, kExitButton, "Label", "X");
  auto* pPopup = root.AddComponent<Ui_Pet_Incubator_Incubator_Detail_Popup>();
  BindButton(root, kIncubationButton, pPopup, &Ui_Pet_Incubator_Incubator_Detail_Popup::OnClickIncubation);
  // The explicit type is needed because the handler belongs to the base class while pPopup points
  // to the derived one.
  BindButton<UI_Pet_Incubator_PopupBase>(root, kExitButton, pPopup, &UI_Pet_Incubator_PopupBase::OnClickExit);
}

void Ui_Pet_Incubator_Incubator_Detail_Popup::Refresh() {
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  // All three are set by OpenIncubatorPopup; until then the popup keeps its built, empty contents.
  if (!pRecord || !EGG_ITEM_TEMPLATE || !INCUBATOR_ITEM_TEMPLATE) return;
  engine::GameObject& self = *SelfObject();
  SetIncubatorText(self, kNameLabel, Localised(EGG_ITEM_TEMPLATE->ITEM_NAME()));
  SetIncubatorIcon(self, kEggIcon, EGG_ITEM_TEMPLATE->KEY());
  SetIncubatorIcon(self, kIncubatorIcon, INCUBATOR_ITEM_TEMPLATE->KEY());
  SetIncubatorText(self, kConditionLabel, text::FormatFixed(pet_incubator_screen::RestStages(*pRecord), 0));
  _ShowRewards(EGG_ITEM_TEMPLATE->KEY(), false);
  const PetEggInfo* pEgg = PetTemplateManager::Instance()->GetEggInfo(EGG_ITEM_TEMPLATE->KEY());
  // Finishing early is offered only for eggs that name an item to pay with.
  EnableIncubatorButton(self, kIncubationButton, pEgg && !pEgg->END_REQUIRE_ITEM_TKEY().empty());
}

// Opens the payment popup on top and leaves this one open; _OnReceivedFinish closes both later.
void Ui_Pet_Incubator_Incubator_Detail_Popup::OnClickIncubation() {
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  if (!pRecord || !UIManager::HasInstance()) return;
  OpenIncubatorPopup<UI_Pet_Immediately_Incubation_Popup>(eUIType::Pf_Ui_Pet_Immediately_Incubation_Popup, *pRecord);
}

// ---- UI_Pet_Immediately_Incubation_Popup ----

void UI_Pet_Immediately_Incubation_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  root.AddComponent<UI_PopupStack_Request>();
  AddLabel(root, "Label_Title", "Finish now");
  AddRewardRow(root);
  engine::GameObject* pTicket = AddChild(root, "Ticket");
  AddImage(*pTicket, "Image_Icon");
  AddLabel(*pTicket, "Label_Count", "");
  engine::GameObject* pPrice = AddChild(root, "Price");
  AddImage(*pPrice, "Image_Icon");
  AddLabel(*pPrice, "Label_Count", "");
  AddButton(root, kTicketButton, "Label", "Use ticket");
  AddButton(root, kPriceButton, "Label", "Pay");
  AddButton(root, kExitButton, "Label", "X");
  auto* pPopup = root.AddComponent<UI_Pet_Immediately_Incubation_Popup>();
  BindButton(root, kTicketButton, pPopup, &UI_Pet_Immediately_Incubation_Popup::OnClickTicket);
  BindButton(root, kPriceButton, pPopup, &UI_Pet_Immediately_Incubation_Popup::OnClickPrice);
  BindButton<UI_Pet_Incubator_PopupBase>(root, kExitButton, pPopup, &UI_Pet_Incubator_PopupBase::OnClickExit);
}

// The price starts at the egg's maximum, drops by the progress discount and by the incubator and
// ad discount, and never falls below the minimum. With a maximum of 100 and discounts of 30 and 20
// it is 50; a minimum of 60 would raise it to 60.
double UI_Pet_Immediately_Incubation_Popup::Price(const PetIncubatorInstanceData& record) {
  const PetEggInfo* pEgg = record.EGG_INFO();
  if (!pEgg) return 0;
  double dPrice =
      pEgg->END_REQUIRE_ITEM_MAX_COUNT() - record.GetNowConditionDiscounts() - record.GetIncubatorAndADSDiscounts();
  // A price that is not a number fails this comparison and is returned unchanged, which is why
  // Refresh tests it with isfinite.
  if (pEgg->END_REQUIRE_ITEM_MIN_COUNT() >= dPrice) dPrice = pEgg->END_REQUIRE_ITEM_MIN_COUNT();
  return dPrice;
}

void UI_Pet_Immediately_Incubation_Popup::Refresh() {
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  const PetTemplateManager* pPets = PetTemplateManager::Instance();
  const PetEggInfo* pEgg = EGG_ITEM_TEMPLATE ? pPets->GetEggInfo(EGG_ITEM_TEMPLATE->KEY()) : nullptr;
  const bool bIncubator = INCUBATOR_ITEM_TEMPLATE && pPets->GetIncubatorInfo(INCUBATOR_ITEM_TEMPLATE->KEY());
  // Needs both the egg and the incubator data. _ShowRewards stands last because it already changes
  // the row, which should happen only when the other checks have passed.
  if (!pEgg || !bIncubator || !_ShowRewards(pEgg->ITEM_TKEY(), true)) return;
  engine::GameObject& self = *SelfObject();
  const engine::Color success = VornaGlobal::GetSuccessColor();
  const engine::Color failed = VornaGlobal::GetFailedColor();

  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // Tickets are counted by item type, not by key. One is enough, hence the fixed "x1" and the test
  // for more than 0.
  const double dTickets = pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION) : 0;
  const BaseItemTemplate* pTicket =
      ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION);
  SetIncubatorIcon(self, kTicketIcon, pTicket ? pTicket->KEY() : std::string());
  SetIncubatorText(self, kTicketLabel, "x1", dTickets <= 0 ? &failed : &success);
  EnableIncubatorButton(self, kTicketButton, dTickets > 0);

  // A price that is no number (a record without its rows) is never affordable.
  const double dPrice = pRecord ? Price(*pRecord) : pEgg->END_REQUIRE_ITEM_MAX_COUNT();
  // With no record the price is the egg's undiscounted maximum. Holding exactly the price is
  // enough: 50 held covers a price of 50.
  const double dHeld = HeldCount(pEgg->END_REQUIRE_ITEM_TKEY());
  const bool bAffordable = std::isfinite(dPrice) && dPrice <= dHeld;
  SetIncubatorIcon(self, kPriceIcon, pEgg->END_REQUIRE_ITEM_TKEY());
  SetIncubatorText(self, kPriceLabel, "x" + text::FormatGeneral(dPrice), bAffordable ? &success : &failed);
  EnableIncubatorButton(self, kPriceButton, bAffordable);
}

void UI_Pet_Immediately_Incubation_Popup::OnClickTicket() {
  _Finish(ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION));
}

void UI_Pet_Immediately_Incubation_Popup::OnClickPrice() {
  _Finish(ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_CASH));
}

// Common end of both payment buttons, which differ only in the item passed in. If that item's
// template or the record cannot be found, nothing is sent.
void UI_Pet_Immediately_Incubation_Popup::_Finish(const BaseItemTemplate* pPayWith) {
  const PetIncubatorInstanceData* pRecord = PET_INCUBATOR_INSTANCE_DATA();
  if (!pRecord || !pPayWith || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPetImmediatelyEnd(
      pRecord, pPayWith->KEY(), OnPacketComplete::Bind(this, &UI_Pet_Immediately_Incubation_Popup::_OnReceivedFinish));
}

void UI_Pet_Immediately_Incubation_Popup::_OnReceivedFinish(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The details popup underneath is looked up before this one closes, then both are closed, as the
  // incubation they describe was the subject of the request.
  engine::GameObject* pDetail = LoadedIncubatorScreen(eUIType::Pf_Ui_Pet_Incubator_Incubator_Detail_Popup);
  refinery_screen::Close(SelfObject());
  refinery_screen::Close(pDetail);
}

// ---- UI_RedPoint_Pet_Incubator ----

UI_RedPoint_Pet_Incubator* UI_RedPoint_Pet_Incubator::AddTo(engine::GameObject& button) {
  return refinery_screen::AddBadge<UI_RedPoint_Pet_Incubator>(button, kObject);
}

// True as soon as one record has enough progress. The incubator's decrease lowers the target: with
// a condition of 200 and a decrease of 0.1 the target is 180, so 180 stages pass and 179 do not.
bool UI_RedPoint_Pet_Incubator::AnyReady() {
  const PetIncubatorInstanceManager* pSlots = SelfManager<PetIncubatorInstanceManager>();
  if (!pSlots) return false;
  for (const BaseInstanceData* pData : pSlots->GetInstanceDataList()) {
    // The cast is unchecked and relies on this manager's list holding only
    // PetIncubatorInstanceData.
    const auto* pRecord = static_cast<const PetIncubatorInstanceData*>(pData);
    const PetEggInfo* pEgg = pRecord->EGG_INFO();
    const PetIncubatorInfo* pIncubator = pRecord->INCUBATOR_INFO();
    // Slots still lacking an egg or an incubator cannot be ready and must not end the search.
    if (!pEgg || !pIncubator) continue;
    const auto dCondition = static_cast<double>(pEgg->STAGE_CONDITION());
    if (dCondition - pIncubator->DECREASE_STAGE_CONDITION() * dCondition <=
        static_cast<double>(pRecord->CONDITION_VALUE()))
      return true;
  }
  return false;
}

// Sets the badge once and finishes without suspending, so a later change shows only when this is
// run again.
engine::Routine UI_RedPoint_Pet_Incubator::CheckRedPoint() {
  SetRedpointEnable(AnyReady());
  co_return;
}
