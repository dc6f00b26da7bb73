/*
 * Runs a prize wheel of eight slices and the popup that lists what a spin won. Enabling the screen
 * asks the server for the wheel's info, whose template leads to the reward package that fills the
 * slices. A start button sends a request, and its answer supplies the prizes, picks the slice and
 * starts the turn; nothing is drawn by chance on the client. When the turn ends, the screen
 * redraws, marks the slice and opens the popup with the prizes kept from that answer. Network,
 * tween and popup callbacks hold handles, so an answer that comes after the screen is gone does
 * nothing.
 */
#include "screens/shop/UI_Roulette.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RotateTween.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// Eight slices of kSliceDegrees (45) fill the 360 degrees exactly. Changing one of the two without
// the other leaves a gap or an overlap, and the angle a spin ends on relies on the same step.
constexpr int kWheelSliceCount = 8;
constexpr float kWheelSliceRadius = 300.f;
constexpr float kWheelTurnSeconds = 3.f;
constexpr const char* kWheelRewardGrid = "Grid_Reward";

// Counts as zero when there is no user, no item manager or no key, which in turn leaves both start
// buttons disabled.
double WheelItemCount(const std::string& strKey) {
  const UserData* pSelf = SelfUser();
  const ItemInstanceManager* pItems = pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
  return pItems && !strKey.empty() ? pItems->GetItemCount(strKey) : 0;
}

const BaseItemTemplate* WheelItemTemplate(const std::string& strKey) {
  return strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
}

void SetWheelButton(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// The answer's callback reaches the screen only while it lives.
template <void (UI_Roulette_Main::*Method)(ePacketMessageType, ePacketResult, const json::NodePtr&)>
OnPacketComplete WheelCallback(UI_Roulette_Main* pScreen) {
  return [hScreen = engine::Handle<UI_Roulette_Main>(pScreen)](ePacketMessageType eType, ePacketResult eResult,
                                                               const json::NodePtr& dicBody) {
    if (UI_Roulette_Main* pLive = hScreen.Get()) (pLive->*Method)(eType, eResult, dicBody);
  };
}

// Gives null while the UI bundle is not loaded. The reward popup asks once, when its template is
// built, so the bundle has to be loaded by then for its cells to appear.
engine::Prefab* WheelRewardCellPrefab() {
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  return pBundle ? pBundle->LoadTemplate(UI_Reward_Wealth_GridItem::kTemplateName) : nullptr;
}

}  // namespace

// ---- UI_Roulette_RewardItem_Handler ----

void UI_Roulette_RewardItem_Handler::Refresh() {
  // A slice that has no package entry yet keeps whatever it shows.
  if (!m_pPackageInfo) return;
  const BaseItemTemplate* pTemplate = WheelItemTemplate(m_pPackageInfo->DATA_KEY);
  SetIcon(m_IconImage.Get(), pTemplate ? pTemplate->ICON_NAME() : std::string());
  const UserData* pSelf = SelfUser();
  // The label shows the most this entry gives at the player's account level, with level 1 standing
  // in when there is no user.
  const double dCount = m_pPackageInfo->GetMaxCount(pSelf ? pSelf->GetAccountLevel() : 1);
  SetText(m_ItemCountLabel, VornaGlobal::ConvertVornaNumber(dCount, 0));
  // Redrawing a slice also takes its highlight away, so SelectPie has to come after any refresh,
  // not before it.
  SetActive(m_SelectObject, false);
}

void UI_Roulette_RewardItem_Handler::SelectPie() { SetActive(m_SelectObject, true); }

bool UI_Roulette_RewardItem_Handler::CheckKey(const std::string& strKey) const {
  return m_pPackageInfo && !strKey.empty() && m_pPackageInfo->DATA_KEY == strKey;
}

// CheckKey comes before the count comparison because it also rules out a null entry. The counts
// must be equal exactly: a prize of 50 from an entry whose largest count is 100 passes CheckKey
// but not this.
bool UI_Roulette_RewardItem_Handler::Check(const std::string& strKey, double dCount) const {
  return dCount > 0 && CheckKey(strKey) && m_pPackageInfo->MAX_COUNT == dCount;
}

// ---- UI_Roulette_Main ----

void UI_Roulette_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pScreen = root.AddComponent<UI_Roulette_Main>();
  AddLabel(root, "Label_Title", "Prize wheel");
  engine::GameObject* pWheel = template_build::AddImage(root, "Wheel");
  auto* pTween = pWheel->AddComponent<ui::RotateTween>();
  pTween->SetDuration(kWheelTurnSeconds);
  pTween->SetEase(ui::eTweenEase::OUT_CUBIC);
  // Ten full turns clockwise. A result adds up to seven slice steps to this, so the wheel turns at
  // least ten times whatever the prize.
  pTween->SetEndAngle(-3600.f);
  pScreen->m_RotateAnimation = pTween;
  // Slice k sits k slices anticlockwise from the top, so turning the wheel by -45 x k brings it up.
  for (int k = 0; k < kWheelSliceCount; ++k) {
    const std::string strName = "Slice_" + std::to_string(k);
    engine::GameObject* pSlice = AddChild(*pWheel, strName.c_str());
    const float fRadians = static_cast<float>(k) * UI_Roulette_Main::kSliceDegrees * 3.14159265f / 180.f;
    if (auto* pRect = pSlice->GetComponent<ui::RectTransform>()) {
      // Sine is negated to go anticlockwise from the top: slice 0 sits at (0, 300), slice 2 at 90
      // degrees lands at (-300, 0), and slice 4 at (0, -300).
      pRect->SetAnchoredPosition({-kWheelSliceRadius * std::sin(fRadians), kWheelSliceRadius * std::cos(fRadians)});
      pRect->SetSizeDelta({160, 160});
    }
    // Each slice is tilted by its own angle, so it stands upright once the wheel has turned it to
    // the top: slice 2 is tilted 90 degrees and the wheel's -90 cancels it.
    pSlice->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(k) * kSliceDegrees));
    auto* pHandler = pSlice->AddComponent<UI_Roulette_RewardItem_Handler>();
    engine::GameObject* pSelect = template_build::AddImage(*pSlice, "Select");
    pSelect->SetActive(false);
    pHandler->m_SelectObject = pSelect;
    pHandler->m_IconImage = template_build::AddImage(*pSlice, "Icon")->GetComponent<ui::Image>();
    pHandler->m_ItemCountLabel = AddLabel(*pSlice, "Label_Count", "");
    // The order of this list matters: position k is the package entry shown, the angle on the
    // wheel and the index stored as the last result.
    pScreen->m_arrRewardItemHandler.emplace_back(pHandler);
  }
  template_build::AddImage(root, "Pointer");
  pScreen->m_RequireItemCount = AddLabel(root, "Label_RequireCount", "0");
  pScreen->m_StartButton = template_build::AddButton(root, "Btn_Start", "Label", "Spin")->GetComponent<ui::Button>();
  pScreen->m_StartAtOnceButton =
      template_build::AddButton(root, "Btn_AtOnce", "Label", "Spin all")->GetComponent<ui::Button>();
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Start", pScreen, &UI_Roulette_Main::OnClickStart);
  template_build::BindButton(root, "Btn_AtOnce", pScreen, &UI_Roulette_Main::OnClickAtOnceStart);
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_Roulette_Main::OnClickExit);
}

void UI_Roulette_Main::Awake() {
  if (ui::RotateTween* pTween = m_RotateAnimation.Get()) {
    // The end angle is kept before any spin overwrites it. Results are measured from this base;
    // measured from the tween's current end angle, the offsets of earlier spins would pile up.
    m_fDefaultValue = pTween->EndAngle();
    pTween->SetOnComplete([hScreen = engine::Handle<UI_Roulette_Main>(this)] {
      if (UI_Roulette_Main* pScreen = hScreen.Get()) pScreen->OnCompleteTween();
    });
  }
}

void UI_Roulette_Main::OnEnable() {
  ClientNetworkManager::Instance()->SendRequestRoulette(
      WheelCallback<&UI_Roulette_Main::OnReceivedRequestRoulette>(this));
  if (UIManager::HasInstance()) UIManager::Instance()->HideUI(eUIType::Pf_Ui_Top_Wealth);
  SoundManager::Instance()->COMBAT_SOUND_OFF(true);
}

// Undoes the two changes made by OnEnable, each only if its manager still exists.
void UI_Roulette_Main::OnDisable() {
  if (UIManager::HasInstance()) UIManager::Instance()->ShowUI(eUIType::Pf_Ui_Top_Wealth);
  if (SoundManager::HasInstance()) SoundManager::Instance()->COMBAT_SOUND_OFF(false);
}

void UI_Roulette_Main::OnReceivedRequestRoulette(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  const json::NodePtr dicInfo = ClientBodyProcess::GetDictionaryData1(dicBody);
  // An answer without an info object leaves the earlier info in place, and the refresh below then
  // works from that.
  if (dicInfo && dicInfo->IsObject()) {
    RouletteInfo info;
    info.Parse(dicInfo);
    m_Info = std::move(info);
  }
  Refresh();
}

// Null until a first answer has brought the wheel's info, or when its template is unknown; callers
// check for this.
const RouletteTemplateData* UI_Roulette_Main::_Roulette() const {
  return m_Info ? RouletteTemplateManager::Instance()->GetTemplateData(m_Info->APPLY_TEMPLATE) : nullptr;
}

const ItemPackageTemplate* UI_Roulette_Main::_Package() const {
  const RouletteTemplateData* pRoulette = _Roulette();
  return pRoulette ? RewardPackageManager::Instance()->GetItemPackageTemplate(pRoulette->PACKAGE_NAME()) : nullptr;
}

void UI_Roulette_Main::Refresh() {
  const RouletteTemplateData* pRoulette = _Roulette();
  // Without a wheel or its package, the slices, ticket label and buttons all stay as they are.
  if (!pRoulette || !_Package()) return;
  _RefreshPackageItem();
  const double dHeld = WheelItemCount(pRoulette->REQUIRE_ITEM_TKEY());
  SetText(m_RequireItemCount, VornaGlobal::ConvertVornaNumber(dHeld, 0));
  // The price is the server's to check: one ticket short still asks, and is refused there.
  SetWheelButton(m_StartButton, dHeld > 0);
  SetWheelButton(m_StartAtOnceButton, dHeld > 0);
}

void UI_Roulette_Main::_RefreshPackageItem() {
  const ItemPackageTemplate* pPackage = _Package();
  if (!pPackage) return;
  const ItemPackageInfoList& listInfo = pPackage->LIST_TOTAL_PACKAGE_INFO();
  // Entry k goes to slice k and the shorter list sets the end: with ten entries only the first
  // eight are shown, with six the last two slices are left untouched.
  for (size_t k = 0; k < m_arrRewardItemHandler.size() && k < listInfo.size(); ++k) {
    if (UI_Roulette_RewardItem_Handler* pSlice = m_arrRewardItemHandler[k].Get()) {
      pSlice->PACKAGE_INFO(listInfo[k]);
      pSlice->Refresh();
    }
  }
}

void UI_Roulette_Main::OnClickStart() {
  if (m_bRunning) return;
  // The button stays disabled until a later Refresh, after an empty answer or at the end of the
  // turn, enables it again if tickets are held.
  SetWheelButton(m_StartButton, false);
  ClientNetworkManager::Instance()->SendRouletteStart(WheelCallback<&UI_Roulette_Main::OnReceivedResult>(this));
}

void UI_Roulette_Main::OnClickAtOnceStart() {
  // The running flag turns clicks away during the turn, as the at-once button itself is not
  // disabled here.
  if (m_bRunning) return;
  SetWheelButton(m_StartButton, false);
  const RouletteTemplateData* pRoulette = _Roulette();
  if (!pRoulette || !_Package()) return;
  // The whole number of tickets held is sent, not divided by any price.
  const double dCount = WheelItemCount(pRoulette->REQUIRE_ITEM_TKEY());
  ClientNetworkManager::Instance()->SendRouletteAtOnceStart(dCount,
                                                            WheelCallback<&UI_Roulette_Main::OnReceivedResult>(this));
}

void UI_Roulette_Main::OnReceivedResult(ePacketMessageType, ePacketResult, const json::NodePtr& dicBody) {
  // Clears the highlight of the previous spin before the wheel moves, without touching the buttons
  // as a full Refresh would.
  _RefreshPackageItem();
  const json::NodePtr arrPrize = ClientBodyProcess::GetArrayData1(dicBody);
  std::vector<stItemPackageInstance> listPrize;
  if (arrPrize) {
    for (const json::NodePtr& prize : arrPrize->Elements()) {
      // Entries that are not objects are dropped, so a list holding nothing else counts as empty
      // below.
      if (prize && prize->IsObject()) listPrize.push_back(stItemPackageInstance::Parse(prize));
    }
  }
  // The prize list decides the outcome, as the result code is not looked at. With no prizes the
  // wheel does not turn, and Refresh brings the buttons back in line with the tickets held.
  if (listPrize.empty()) {
    Refresh();
    return;
  }
  const std::string strFirstKey = ClientBodyProcess::GetStringData1(dicBody);
  const double dFirstCount = ClientBodyProcess::GetDoubleData1(dicBody);
  // The key names the slice; an at-once or ranged prize need not hit an entry's largest count, so
  // the exact count only chooses between slices of the same key.
  int32_t nKeyIndex = -1;
  int32_t nExactIndex = -1;
  for (size_t k = 0; k < m_arrRewardItemHandler.size(); ++k) {
    const UI_Roulette_RewardItem_Handler* pSlice = m_arrRewardItemHandler[k].Get();
    if (!pSlice || !pSlice->CheckKey(strFirstKey)) continue;
    // Only the first slice with the key is remembered. If slices 1 and 5 share a key with largest
    // counts 10 and 50, a count of 50 picks 5, while a count of 30 falls back to 1.
    if (nKeyIndex < 0) nKeyIndex = static_cast<int32_t>(k);
    if (pSlice->Check(strFirstKey, dFirstCount)) {
      nExactIndex = static_cast<int32_t>(k);
      break;
    }
  }
  // When no slice has the key, the index of the previous spin stays, or 0 before the first, and
  // the wheel stops there; the popup still lists the real prizes.
  if (nExactIndex >= 0) {
    m_nLastIndex = nExactIndex;
  } else if (nKeyIndex >= 0) {
    m_nLastIndex = nKeyIndex;
  }
  // Kept in the screen because the popup is only made after the turn, when this answer is gone.
  m_ListPackageInstance = std::move(listPrize);
  m_bRunning = true;
  if (ui::RotateTween* pTween = m_RotateAnimation.Get()) {
    // Turning further clockwise by the slice's own angle brings it to the top: from a base of
    // -3600, slice 3 ends at -3600 + 3 x -45 = -3735.
    pTween->SetEndAngle(m_fDefaultValue + static_cast<float>(m_nLastIndex) * -kSliceDegrees);
    pTween->Restart();
  } else {
    // With no tween to report its end, the finish is called directly; otherwise the running flag
    // would stay set and block both start buttons.
    OnCompleteTween();
  }
}

void UI_Roulette_Main::OnCompleteTween() {
  m_bRunning = false;
  // Comes before SelectPie, since this redraw clears the highlight of every slice it fills.
  Refresh();
  // Guards the lookup below; a wheel without slices ends here and opens no popup.
  if (m_nLastIndex < 0 || m_nLastIndex >= static_cast<int32_t>(m_arrRewardItemHandler.size())) return;
  if (UI_Roulette_RewardItem_Handler* pSlice = m_arrRewardItemHandler[static_cast<size_t>(m_nLastIndex)].Get())
    pSlice->SelectPie();
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Attendance_Wheel_Reward_Popup,
      [hScreen = engine::Handle<UI_Roulette_Main>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        if (UI_Roulette_Main* pScreen = hScreen.Get()) pScreen->_LoadRewardPopup(pMade);
      },
      false);
}

void UI_Roulette_Main::_LoadRewardPopup(engine::GameObject* pMade) {
  auto* pPopup = pMade ? pMade->GetComponent<UI_Roulette_Reward_Main>() : nullptr;
  if (!pPopup) return;
  // Hands the popup its own copy of the prizes, which must be set before its Refresh builds the
  // cells.
  pPopup->LIST_ITEM_PACKAGE_INSTANCE(m_ListPackageInstance);
  pPopup->Refresh();
}

void UI_Roulette_Main::OnClickExit() {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  pUI->DestroyUI(SelfObject());
  pUI->RootUIEnable();
}

// ---- UI_Roulette_Reward_Main ----

void UI_Roulette_Reward_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Prizes");
  engine::GameObject* pGrid = AddChild(root, kWheelRewardGrid);
  pGrid->AddComponent<ui::GridLayoutGroup>();
  template_build::AddButton(root, "Btn_Exit", "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_Roulette_Reward_Main>();
  pPopup->m_gridLayoutTransform = pGrid;
  pPopup->m_prefabGridItem = WheelRewardCellPrefab();
  template_build::BindButton(root, "Btn_Exit", pPopup, &UI_Roulette_Reward_Main::OnClickExit);
}

// Cells come from the pool and go back to it rather than being destroyed. A cell that no longer
// exists is skipped, and the list is emptied so none is released twice.
void UI_Roulette_Reward_Main::_ClearPage() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Reward_Wealth_GridItem* pCell = hCell.Get())
      GameObjectPoolManager::Instance()->ReleasePoolData(pCell->SelfObject());
  }
  m_listGridItem.clear();
}

void UI_Roulette_Reward_Main::Refresh() {
  // Old cells are released first, so a second Refresh replaces the list instead of adding to it,
  // and a missing prefab or grid leaves the page empty.
  _ClearPage();
  engine::Prefab* pPrefab = m_prefabGridItem.Get();
  engine::GameObject* pGrid = m_gridLayoutTransform.Get();
  if (!pPrefab || !pGrid) return;
  for (const stItemPackageInstance& prize : m_listPackageInstance) {
    const BaseItemTemplate* pTemplate = WheelItemTemplate(prize.DATA_KEY());
    // A prize whose key has no item template gets no cell, so the grid can show fewer cells than
    // there are prizes.
    if (!pTemplate) continue;
    engine::GameObject* pCellObject = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
    auto* pCell = pCellObject ? pCellObject->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
    if (!pCell) continue;
    pCellObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
    pCell->Refresh(pTemplate->ICON_NAME(), prize.COUNT());
    m_listGridItem.emplace_back(pCell);
  }
}

void UI_Roulette_Reward_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

void RegisterRouletteTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Attendance_Wheel_Popup)),
                                          &UI_Roulette_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Attendance_Wheel_Reward_Popup)),
                                          &UI_Roulette_Reward_Main::BuildTemplate);
  // The cell template is registered only if it is not there yet, as its name is not this screen's
  // own.
  if (!assets::AssetRegistry::HasTemplate(UI_Reward_Wealth_GridItem::kTemplateName)) {
    UI_Reward_Wealth_GridItem::RegisterTemplate();
  }
}
