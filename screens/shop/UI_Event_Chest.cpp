/*
 * Shows how many chests of the running chest event the player holds and opens them through the
 * server. Refresh takes the chest's key from the event data, stores it and updates the count and
 * button; OnClickOpen then works from the stored key. While the screen is enabled it listens to
 * completed packets and refreshes after monster kills. A successful answer is passed on to one of
 * two reward popups, chosen by the number of rewards.
 */
#include "screens/shop/UI_Event_Chest.h"

#include <any>
#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/GameEventManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientBodyProcess.h"

namespace {

using template_build::AddLabel;
using widget_util::SetText;

// A result popup shows up to this many rewards; more go to the big one.
constexpr size_t kEventChestSmallRewardCount = 8;

// Null stands for an empty key, a template manager not yet created or an unknown key, so the
// callers test the result once.
const BaseItemTemplate* EventChestTemplate(const std::string& strKey) {
  return strKey.empty() || !ItemTemplateManager::HasInstance()
             ? nullptr
             : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

// Counts as zero when there is no user or item manager yet, which leaves the open button disabled.
double EventChestCount(const std::string& strKey) {
  const UserData* pSelf = SelfUser();
  const auto* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

}  // namespace

void UI_Event_Chest_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Event_Chest_Main>();
  AddLabel(root, "Label_Title", "Event Chest");
  template_build::AddImage(root, "Chest");
  pScreen->m_ChestCountLabel = AddLabel(root, "Label_Count", "");
  engine::GameObject* pOpen = template_build::AddButton(root, "Btn_Open", "Label", "Open");
  pScreen->m_OpenButton = pOpen->GetComponent<ui::Button>();
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Open", pScreen, &UI_Event_Chest_Main::OnClickOpen);
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Event_Chest_Main::OnClickExit);
}

void UI_Event_Chest_Main::Awake() {
  // The bound listener is kept in a member so that OnEnable and OnDisable add and remove the same
  // one.
  m_RefreshListener = OnPacketComplete::Bind(this, &UI_Event_Chest_Main::_RefreshCB);
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Event_Chest_Main::OnEnable() {
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(m_RefreshListener);
  // The listener is off while the screen is disabled, so the count is read again here to catch up
  // on kills missed meanwhile.
  Refresh();
}

void UI_Event_Chest_Main::OnDisable() {
  // Must mirror the Add in OnEnable; otherwise enabling the screen again would register the
  // listener twice.
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(m_RefreshListener);
}

void UI_Event_Chest_Main::_RefreshCB(ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
  // Chests drop from monsters; no other answer changes the count shown.
  if (eType == ePacketMessageType::MONSTER_KILL) Refresh();
}

void UI_Event_Chest_Main::Refresh() {
  const GameShopEventData* pEvent =
      GameEventManager::HasInstance()
          ? GameEventManager::Instance()->GetCurrentDataGameShopEventData(eGameEventType::CHEST)
          : nullptr;
  const BaseItemTemplate* pTemplate = pEvent ? EventChestTemplate(pEvent->USE_ITEM_TKEY()) : nullptr;
  // With no chest event running, or no template for its chest, the label, button and stored key
  // stay as they were.
  if (!pTemplate) return;
  // Kept for OnClickOpen, which looks the chest up by this key without asking the event manager
  // again.
  if (!pTemplate->KEY().empty()) m_ChestTKEY = pTemplate->KEY();
  const double dCount = EventChestCount(m_ChestTKEY);
  SetText(m_ChestCountLabel, "x" + VornaGlobal::ConvertVornaNumber(dCount, 0));
  if (ui::Button* pOpen = m_OpenButton.Get()) pOpen->SetInteractable(dCount > 0);
}

void UI_Event_Chest_Main::OnClickOpen() {
  const BaseItemTemplate* pTemplate = EventChestTemplate(m_ChestTKEY);
  // The count is read anew at the click, since it may have changed after the last Refresh set the
  // button.
  if (!pTemplate || EventChestCount(pTemplate->KEY()) < 1 || !ClientNetworkManager::HasInstance()) return;
  // The request carries the chest's key and no count. The handle in the callback drops the answer
  // if the screen is gone by then.
  ClientNetworkManager::Instance()->SendChestOpen(
      pTemplate->KEY(), [hSelf = engine::Handle<UI_Event_Chest_Main>(this)](
                            ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_Event_Chest_Main* pScreen = hSelf.Get()) pScreen->OnReceivedChestOpen(eType, eResult, dicBody);
      });
}

void UI_Event_Chest_Main::OnReceivedChestOpen(ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS || !UIManager::HasInstance()) return;
  const json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(dicBody);
  // An answer without its reward list has nothing to show.
  if (!arrReward) return;
  // The limit itself still fits the small popup: 8 rewards go to it, 9 go to the big one.
  const eUIType eResultUI = arrReward->Elements().size() > kEventChestSmallRewardCount
                                ? eUIType::Pf_Ui_Reward_Big_ItemPopup
                                : eUIType::Pf_Ui_Reward_ResultPopup;
  // The reward list travels as a std::any, so the receiving popup has to cast it back to exactly
  // json::NodePtr.
  UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eResultUI, {std::any(arrReward)});
}

void UI_Event_Chest_Main::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterEventChestTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Chest_Event_Christmas_2018)),
                                          &UI_Event_Chest_Main::BuildTemplate);
}
