/*
 * Shows the result of offline progress and handles the claim for extra gold. OFFLINE_PROCESS_INFO
 * has to be set before Refresh for stages, time and rewards to appear. OnClickADS and OnClickCash
 * take different routes, through a video or a message box, but both end in _SendOffLineGold with
 * their own cost type. The answer reaches _OnCompleteOffLineGold, which closes the screen and, on
 * success, opens UI_Comeback_Gold_Main with the gold received. The steps after a click are static
 * and carry a handle, because the screen may be gone by the time the video, the box or the server
 * answers.
 */
#include "screens/stage/UI_ComeBack.h"

#include <string>
#include <utility>

#include "account/OrvelADSManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/InstanceTypes.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "server/ClientNetworkManager.h"
#include "stage/OffLineManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

// Without a user manager, a user or an item manager the count is 0, so any price above zero reads
// as not affordable.
double CashCount() {
  UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const ItemInstanceManager* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_CASH) : 0;
}

// The icon a reward cell shows: a tomb's waiting image, an item's icon, nothing for any other kind.
std::string RewardIconName(const stGameRewardItem& reward) {
  // TYPE decides which table ITEM_TKEY belongs to, so the key must not be looked up before the
  // kind is known. An unknown key gives an empty name, as an unknown kind does.
  if (reward.TYPE == eInstanceDataType::TOMB_DATA) {
    const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(reward.ITEM_TKEY);
    return pTomb ? pTomb->BACK_GROUND_WAIT_IMAGE() : std::string();
  }
  if (reward.TYPE == eInstanceDataType::ITEM_DATA) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(reward.ITEM_TKEY);
    return pItem ? pItem->ICON_NAME() : std::string();
  }
  return {};
}

// Shared by both screens. A screen on the popup stack is closed through the stack, and any other
// is destroyed directly. Nothing happens if the screen is already dead or UIManager is gone.
void CloseScreen(engine::GameObject* pScreen) {
  if (!engine::IsAlive(pScreen) || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->HasStackPopupUI(pScreen)) {
    pUI->CloseStackPopupUI();
  } else {
    pUI->DestroyUI(pScreen);
  }
}

}  // namespace

// ---- UI_Comeback_Gold_Main ----

void UI_Comeback_Gold_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kGoldLabel, "");
  template_build::AddButton(root, kCloseButton, "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Comeback_Gold_Main>();
  template_build::BindButton(root, kCloseButton, pMain, &UI_Comeback_Gold_Main::OnClickClose);
}

// BuildTemplate does not store the label, so it is looked up here by the name both share.
void UI_Comeback_Gold_Main::Awake() {
  if (!m_GoldLabel) m_GoldLabel = ui::FindWidget<ui::Label>(*SelfObject(), kGoldLabel);
}

// Shows the amount last given to GOLD, or 0 if none was set, so the setter has to come first.
void UI_Comeback_Gold_Main::Refresh() {
  if (ui::Label* pLabel = m_GoldLabel.Get()) pLabel->SetText(VornaGlobal::ConvertVornaNumber(m_Gold, 0));
}

void UI_Comeback_Gold_Main::OnClickClose() { CloseScreen(SelfObject()); }

// ---- UI_ComeBack_Main ----

void UI_ComeBack_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, kPrevStageLabel, "");
  AddLabel(root, kNextStageLabel, "");
  AddLabel(root, kOffLineTimeLabel, "");
  AddChild(root, kRewardGrid)->AddComponent<ui::GridLayoutGroup>();
  // The button's own caption carries the name kPriceLabel. Awake finds it by that name, and
  // Refresh writes the price onto the button.
  template_build::AddButton(root, kTripleButton, kPriceLabel, "");
  template_build::AddButton(root, kADSButton, "Label", "AD");
  template_build::AddButton(root, kCloseButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_ComeBack_Main>();
  // If the bundle is not loaded yet the cell prefab stays empty; Refresh then still writes the
  // labels but makes no reward cells.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
    pMain->m_prefabGridItem = pBundle->LoadTemplate(UI_Reward_Wealth_GridItem::kTemplateName);
  }
  template_build::BindButton(root, kTripleButton, pMain, &UI_ComeBack_Main::OnClickCash);
  template_build::BindButton(root, kADSButton, pMain, &UI_ComeBack_Main::OnClickADS);
  template_build::BindButton(root, kCloseButton, pMain, &UI_ComeBack_Main::OnClickClose);
}

void UI_ComeBack_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Comeback)),
                                          &UI_ComeBack_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Comeback_Succeess_Popup)),
                                          &UI_Comeback_Gold_Main::BuildTemplate);
  // The reward cell has its own registration, so it is added only when its template is not there
  // yet.
  if (!assets::AssetRegistry::HasTemplate(UI_Reward_Wealth_GridItem::kTemplateName)) {
    UI_Reward_Wealth_GridItem::RegisterTemplate();
  }
}

// Fills only empty handles, by the same constants BuildTemplate used for the names. The cell
// prefab is not looked up here; it comes from BuildTemplate alone.
void UI_ComeBack_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_PrevStageLabel) m_PrevStageLabel = ui::FindWidget<ui::Label>(self, kPrevStageLabel);
  if (!m_NextStageLabel) m_NextStageLabel = ui::FindWidget<ui::Label>(self, kNextStageLabel);
  if (!m_OffLineTimeLabel) m_OffLineTimeLabel = ui::FindWidget<ui::Label>(self, kOffLineTimeLabel);
  if (!m_gridLayoutTransform) m_gridLayoutTransform = ui::FindInChildren(self, kRewardGrid);
  if (!m_TripleRequireItemCountLabel) m_TripleRequireItemCountLabel = ui::FindWidget<ui::Label>(self, kPriceLabel);
  if (!m_TripleButton) m_TripleButton = ui::FindWidget<ui::Button>(self, kTripleButton);
}

// The price and the button depend only on the cash held and are updated even without process info;
// everything after that needs it.
void UI_ComeBack_Main::Refresh() {
  const int32_t nPrice = OffLineManager::Instance()->GetDataInt(eOffLineDataType::CASH_COST);
  // Having exactly the price is enough: at a price of 100, a count of 100 enables the button,
  // while 99 disables it and gives the price the failed color.
  const bool bAffordable = CashCount() >= nPrice;
  if (ui::Label* pLabel = m_TripleRequireItemCountLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(nPrice, 0));
    pLabel->SetColor(bAffordable ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  }
  if (ui::Button* pButton = m_TripleButton.Get()) pButton->SetInteractable(bAffordable);

  if (!m_ProcessInfo) return;
  if (ui::Label* pLabel = m_PrevStageLabel.Get()) pLabel->SetText(std::to_string(m_ProcessInfo->START_STAGE()));
  if (ui::Label* pLabel = m_NextStageLabel.Get()) pLabel->SetText(std::to_string(m_ProcessInfo->LIMIT_STAGE()));
  if (ui::Label* pLabel = m_OffLineTimeLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaTime(m_ProcessInfo->TOTAL_SECOND(), 4));
  }

  // A second refresh replaces the cells instead of adding to them.
  for (const auto& hCell : m_listGridItem) {
    if (UI_Reward_Wealth_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  // Cleared before the checks below, so the list holds no handles to destroyed cells when there
  // are no rewards to show.
  m_listGridItem.clear();
  const json::NodePtr& arrReward = m_ProcessInfo->ARR_REWARD();
  engine::Prefab* pPrefab = m_prefabGridItem.Get();
  engine::GameObject* pGrid = m_gridLayoutTransform.Get();
  // Reached after the stage and time labels are written, so missing rewards or a missing grid
  // leave only the cells out.
  if (!arrReward || !arrReward->IsArray() || !pPrefab || !pGrid) return;
  for (const json::NodePtr& entry : arrReward->Elements()) {
    // An entry that is not a reward at all makes no cell; an unknown kind still shows its count.
    stGameRewardItem reward;
    // The reward is declared inside the loop, so each entry starts from default values and takes
    // over nothing from the one before.
    if (!entry || !entry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(entry, reward)) continue;
    engine::GameObject* pCell = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pItem = pCell ? pCell->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
    if (!pItem) continue;
    pItem->Refresh(RewardIconName(reward), reward.ITEM_COUNT);
    m_listGridItem.emplace_back(pItem);
  }
}

// bADSTouch blocks a second video while one is running. Only a failed video releases it; after a
// success it stays set, so the same screen cannot start another video claim.
void UI_ComeBack_Main::OnClickADS() {
  if (bADSTouch) return;
  bADSTouch = true;
  engine::Handle<UI_ComeBack_Main> hSelf(this);
  OrvelADSManager::Instance()->ShowADSReward([hSelf](bool bSuccess) {
    UI_ComeBack_Main* pSelf = hSelf.Get();
    if (bSuccess) {
      // The handle is passed on without checking that the screen still exists, so a video watched
      // to the end is claimed even if the screen was closed meanwhile. Only the flag reset below
      // needs a live screen.
      _SendOffLineGold(hSelf, kCostADS);
    } else if (pSelf) {
      pSelf->bADSTouch = false;
    }
  });
}

// Nothing is sent until the player confirms the box; cancelling has no callback and leaves the
// screen as it was.
void UI_ComeBack_Main::OnClickCash() {
  if (!UIManager::HasInstance()) return;
  engine::Handle<UI_ComeBack_Main> hSelf(this);
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, eMessageBoxDescType::STRING_MSG_DESC_WANT_TO_BUY,
      eMessageBoxType::OK_CANCEL,
      [hSelf] {
        // The box is still closing on this frame; the request goes out on the next one.
        manager_host::StartRoutine(_SendCashNextFrame(hSelf));
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// The handle is taken by value on purpose: a coroutine keeps its value parameters in its own
// frame, while a reference to the callback's capture could dangle after the wait.
engine::Routine UI_ComeBack_Main::_SendCashNextFrame(engine::Handle<UI_ComeBack_Main> hScreen) {
  co_await engine::NextFrame{};
  _SendOffLineGold(hScreen, kCostItem);
}

void UI_ComeBack_Main::OnClickClose() { _Close(); }

void UI_ComeBack_Main::_Close() { CloseScreen(SelfObject()); }

// nCostType tells the server how the claim is paid, kCostItem or kCostADS; both kinds get their
// answer in the same callback.
void UI_ComeBack_Main::_SendOffLineGold(engine::Handle<UI_ComeBack_Main> hScreen, int32_t nCostType) {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendOffLineGold(
      nCostType, [hScreen](ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
        _OnCompleteOffLineGold(hScreen, eResult, body);
      });
}

void UI_ComeBack_Main::_OnCompleteOffLineGold(engine::Handle<UI_ComeBack_Main> hScreen, ePacketResult eResult,
                                              const json::NodePtr& body) {
  // The screen closes before the result is looked at, so a failed claim ends here with no popup.
  // If the player has already closed it, the handle is empty and the gold is still shown.
  if (UI_ComeBack_Main* pScreen = hScreen.Get()) pScreen->_Close();
  if (eResult != ePacketResult::SUCCESS) return;
  // Kept in a static because the callback below captures nothing and the screen may be destroyed
  // before it runs. Each success overwrites the value: after claims of 500 and then 800 it holds
  // 800, not 1300.
  m_addGold = VornaGlobal::GetDouble(body, "SERVER_DOUBLE_DATA_1");
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Comeback_Succeess_Popup,
      [](eUIType, eUIType, engine::GameObject* pMakeUI) {
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_Comeback_Gold_Main>() : nullptr;
        if (!pPopup) return;
        // The amount must be set before Refresh, which writes it to the label.
        pPopup->GOLD(m_addGold);
        pPopup->Refresh();
      },
      false);
}
