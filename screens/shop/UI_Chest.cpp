/*
 * Lists the player's chests, asks the server to open them and shows the rewards. A cell sends the
 * request and keeps the rewards of the reply, then passes them either straight to a result popup
 * or to the opening popup. The opening popup loads a chest character, plays its animation and
 * reveals the rewards when the animation ends or Skip is clicked. Its handle to that character
 * doubles as state: while it is set a result is still due, and clearing it keeps the reveal from
 * happening twice.
 */
#include "screens/shop/UI_Chest.h"

#include <any>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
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
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

constexpr const char* kChestIdleAnimation = "Idle";
// Looked for anywhere in an event's name, in exactly this case.
constexpr const char* kChestEffectEvent = "Effect_";

// One cell as BuildTemplate makes it; another entry in the table below gives another cell. The key
// names the item that is counted and opened and, for an animated chest, also the character that is
// loaded.
struct stChestCellSpec {
  const char* m_szName;
  const char* m_szChestTKey;
  bool m_bAnimation;
};
// The bone chest has no scene character: its rewards are shown at once.
constexpr stChestCellSpec kChestCells[] = {{"Cell_Normal", "CHEST_NORMAL", true}, {"Cell_Bone", "CHEST_BONE", false}};

const BaseItemTemplate* ChestTemplate(const std::string& strKey) {
  return strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

// Null without a user; cells then neither refresh nor send.
const ItemInstanceManager* ChestItems() {
  const UserData* pSelf = SelfUser();
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

}  // namespace

// ---- UI_Chest_GridItem ----

void UI_Chest_GridItem::Refresh() {
  const BaseItemTemplate* pTemplate = ChestTemplate(m_strChestTKey);
  const ItemInstanceManager* pItems = ChestItems();
  // Without a template or an item manager the cell keeps what it last showed.
  if (!pTemplate || !pItems) return;
  const double dCount = pItems->GetItemCount(pTemplate->KEY());
  SetIcon(m_ItemIcon.Get(), pTemplate->ICON_NAME());
  SetText(m_NameLabel, Localised(pTemplate->ITEM_NAME()));
  if (ui::Label* pName = m_NameLabel.Get()) pName->SetColor(VornaGlobal::GetRankColor(pTemplate->RANK()));
  SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(dCount, 0));
  if (ui::Button* pOpen = m_OpenButton.Get()) pOpen->SetInteractable(dCount >= 1);
}

void UI_Chest_GridItem::OnClickOpen() {
  const BaseItemTemplate* pTemplate = ChestTemplate(m_strChestTKey);
  const ItemInstanceManager* pItems = ChestItems();
  // The count is checked again, because the button shows the state of the last Refresh and the
  // stock may have changed since.
  if (!pTemplate || !pItems || pItems->GetItemCount(pTemplate->KEY()) < 1) return;
  ClientNetworkManager::Instance()->SendChestOpen(
      pTemplate->KEY(), [hSelf = engine::Handle<UI_Chest_GridItem>(this)](
                            ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        // The cell may be destroyed before the answer comes; the handle is then empty and the
        // reply is dropped.
        if (UI_Chest_GridItem* pCell = hSelf.Get()) pCell->OnReceivedChestOpenAll(eType, eResult, dicBody);
      });
}

void UI_Chest_GridItem::OnReceivedChestOpenAll(ePacketMessageType, ePacketResult eResult,
                                               const json::NodePtr& dicBody) {
  // A refused request opens no popup and leaves the rewards of an earlier reply in place.
  if (eResult != ePacketResult::SUCCESS) return;
  m_arrRewardItem = ClientBodyProcess::GetArrayData1(dicBody);
  UIManager* pUI = UIManager::Instance();
  if (!m_bAnimation) {
    // The list travels inside a std::any, so the popup that reads it must cast to the exact type
    // of m_arrRewardItem; changing that type here means changing the cast there.
    pUI->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup, {std::any(m_arrRewardItem)});
    return;
  }
  // The callback holds its own copies of the rewards and the key, not the cell, so it does not
  // depend on the cell still being there when the popup is made.
  pUI->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Chest_Inventory_Open_Popup,
      [arrReward = m_arrRewardItem, strKey = m_strChestTKey](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Chest_OpenPopup>() : nullptr;
        if (!pPopup) return;
        // The rewards go in before Run, because the popup reveals its own copy once the chest has
        // played or been skipped.
        pPopup->ARR_REWARD_ITEM(arrReward);
        pPopup->Run(strKey);
      },
      false);
}

// ---- UI_Chest_Main ----

void UI_Chest_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Chest_Main>();
  AddLabel(root, "Label_Title", "Chests");
  engine::GameObject* pGrid = AddChild(root, "Grid_Chest");
  for (const stChestCellSpec& spec : kChestCells) {
    engine::GameObject* pCellObject = template_build::AddImage(*pGrid, spec.m_szName);
    auto* pCell = pCellObject->AddComponent<UI_Chest_GridItem>();
    pCell->CHEST_TKEY(spec.m_szChestTKey);
    pCell->ANIMATION(spec.m_bAnimation);
    engine::GameObject* pIcon = template_build::AddImage(*pCellObject, "Icon");
    pCell->m_ItemIcon = pIcon->GetComponent<ui::Image>();
    pCell->m_NameLabel = AddLabel(*pCellObject, "Label_Name", "");
    pCell->m_CountLabel = AddLabel(*pCellObject, "Label_Count", "");
    engine::GameObject* pOpen = template_build::AddButton(*pCellObject, "Btn_Open", "Label", "Open all");
    pCell->m_OpenButton = pOpen->GetComponent<ui::Button>();
    template_build::BindButton(*pCellObject, "Btn_Open", pCell, &UI_Chest_GridItem::OnClickOpen);
    // Awake and Refresh reach the cells through this list, so a cell left out of it would get no
    // parent and no content.
    pScreen->m_arrGridItem.emplace_back(pCell);
  }
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Chest_Main::OnClickExit);
}

void UI_Chest_Main::Awake() {
  for (const auto& hCell : m_arrGridItem) {
    if (UI_Chest_GridItem* pCell = hCell.Get()) pCell->PARENT_HANDLER(this);
  }
  // Joins the popup stack, whose top entry OnClickExit closes.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Counts are read anew each time the screen is switched on.
void UI_Chest_Main::OnEnable() { Refresh(); }

void UI_Chest_Main::Refresh() {
  for (const auto& hCell : m_arrGridItem) {
    if (UI_Chest_GridItem* pCell = hCell.Get()) pCell->Refresh();
  }
}

void UI_Chest_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// ---- UI_Chest_OpenPopup ----

void UI_Chest_OpenPopup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Chest_OpenPopup>();
  pPopup->m_ChestPosition = AddChild(root, "ChestPosition")->GetTransform();
  engine::GameObject* pSkip = template_build::AddButton(root, "Btn_Skip", "Label", "Skip");
  // There is nothing to skip until _RunChest has the chest in place, so the button starts hidden.
  pSkip->SetActive(false);
  pPopup->m_SkipButtonObject = pSkip;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  engine::GameObject* pResult = AddChild(root, "Result");
  UI_Chest_ResultPopup::BuildView(*pResult, false);
  // BuildView has to run first, as the component is looked up on the object it has just filled.
  pPopup->m_resultHandler = pResult->GetComponent<UI_Chest_ResultPopup>();
  template_build::BindButton(root, "Btn_Skip", pPopup, &UI_Chest_OpenPopup::OnClickSkip);
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Chest_OpenPopup::OnClickExit);
}

void UI_Chest_OpenPopup::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Chest_OpenPopup::OnEnable() {
  // The result part stays hidden until _ShowResult switches it on.
  if (UI_Chest_ResultPopup* pResult = m_resultHandler.Get()) pResult->GetGameObject()->SetActive(false);
}

// Closing the popup in mid-animation takes the chest and its callbacks with it.
void UI_Chest_OpenPopup::OnDisable() { _DestroyChest(); }

void UI_Chest_OpenPopup::Run(const std::string& strChestTKey) { StartRoutine(_RunChest(strChestTKey)); }

// The key is taken by value on purpose: the routine waits over several frames, and a reference
// could outlive the caller's string.
engine::Routine UI_Chest_OpenPopup::_RunChest(std::string strChestTKey) {
  std::shared_ptr<stCharacterLoadData> pLoad =
      ObserverManager::HasInstance() ? ObserverManager::Instance()->CreateCharacter(strChestTKey) : nullptr;
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  Observer_Component* pChest = pLoad->GetCharacterInstance(eTeamType::OTHER, false, nullptr, eAIType::NONE);
  if (!pChest) co_return;
  // No await follows, so the routine does not yield between showing Skip and setting the handle
  // below that _ShowResult checks.
  SetActive(m_SkipButtonObject, true);
  if (auto* pSkeleton = dynamic_cast<anim::SkeletonAnimation*>(pChest->SKELETON_COMPONENT())) {
    if (anim::AnimationState* pState = pSkeleton->GetAnimationState()) {
      pSkeleton->SetLoop(false);
      // Played once without looping; its end reaches HandleEventComplete, which reveals the
      // rewards when nobody skips.
      pState->SetAnimation(0, kChestIdleAnimation, false);
      // _DestroyChest removes these callbacks by binding the same object and method again, so a
      // change to either binding must be made in both places.
      pState->Event.Add(anim::AnimationState::EventCallback::Bind(this, &UI_Chest_OpenPopup::HandleEvent));
      pState->Complete.Add(anim::AnimationState::EntryCallback::Bind(this, &UI_Chest_OpenPopup::HandleEventComplete));
    }
  }
  if (engine::Transform* pPosition = m_ChestPosition.Get())
    pChest->GetGameObject()->GetTransform()->SetParent(pPosition, false);
  m_hChestObserver = pChest;
}

void UI_Chest_OpenPopup::HandleEvent(anim::TrackEntry*, const std::string& strEvent) {
  Observer_Component* pChest = m_hChestObserver.Get();
  // The test comes before the change of case: Effect_Open is thrown as EFFECT_OPEN with the value
  // 0, while effect_open is ignored.
  if (!pChest || strEvent.find(kChestEffectEvent) == std::string::npos) return;
  std::string strUpper = strEvent;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char may hold.
  for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  pChest->ThrowEventInt(strUpper, 0);
}

void UI_Chest_OpenPopup::HandleEventComplete(anim::TrackEntry*) { _ShowResult(); }

void UI_Chest_OpenPopup::OnClickSkip() { _ShowResult(); }

void UI_Chest_OpenPopup::_ShowResult() {
  // The chest answers once: after a skip its animation's end finds no chest.
  if (!m_hChestObserver.Get()) return;
  SetActive(m_SkipButtonObject, false);
  if (UI_Chest_ResultPopup* pResult = m_resultHandler.Get()) {
    pResult->GetGameObject()->SetActive(true);
    pResult->ARR_REWARD_ITEM(m_arrRewardItem);
    pResult->RunAnimation();
  }
  // Comes last and clears the handle checked at the top, so neither a second click nor the
  // animation's end reveals the rewards again.
  _DestroyChest();
}

void UI_Chest_OpenPopup::_DestroyChest() {
  Observer_Component* pChest = m_hChestObserver.Get();
  // The handle is emptied before anything else, so a second call, such as OnDisable after
  // _ShowResult, finds no chest and returns.
  m_hChestObserver = nullptr;
  if (!pChest) return;
  if (auto* pSkeleton = dynamic_cast<anim::SkeletonAnimation*>(pChest->SKELETON_COMPONENT())) {
    if (anim::AnimationState* pState = pSkeleton->GetAnimationState()) {
      // The callbacks are taken off before the object is destroyed, so the animation no longer
      // calls into this popup.
      pState->Event.Remove(anim::AnimationState::EventCallback::Bind(this, &UI_Chest_OpenPopup::HandleEvent));
      pState->Complete.Remove(
          anim::AnimationState::EntryCallback::Bind(this, &UI_Chest_OpenPopup::HandleEventComplete));
    }
  }
  engine::Destroy(pChest->GetGameObject());
}

void UI_Chest_OpenPopup::OnClickExit() { widget_util::CloseTopPopup(); }

void RegisterChestTemplates() {
  // Registered under the names of the same enum values that MakeUI is called with, so the two must
  // stay in step.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Chest_Inventory)),
                                          &UI_Chest_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Chest_Inventory_Open_Popup)),
                                          &UI_Chest_OpenPopup::BuildTemplate);
}
