/*
 * Builds and runs four popups: the progress of a dig, cutting its time, reinforcing its rewards,
 * and raising the storage level. The first three go through OpenStacked, which makes the popup,
 * lets the caller hand it its data, refreshes it and puts it on the stack. Tombs and pillagers are
 * kept as ids and looked up at each use, with 0 for none, so no popup holds a pointer to a record
 * that an answer may replace. The time cut and reinforce popups keep a handle to the progress
 * popup and refresh it after each server answer. A dig counts as finished when less than one tick
 * is left until its end.
 */
#include "screens/tombs/UI_TombPillage_Popups.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FormulaManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "server/AnswerWhileAlive.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr int kPopupTimeParts = 4;
constexpr float kPopupRefreshSeconds = 1.f;
// Rewards sit in cells of the reward entry's size.
constexpr engine::Vector2 kRewardCell{160, 180};

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// Dereferenced without a test, so the tomb tables have to be loaded before a popup refreshes.
const TombPublicData& TombRules() { return *TombTemplateManager::Instance()->GetTombPublicData(); }

// Null for id 0, for a missing manager and for a tomb that no longer exists. The popups treat all
// three alike, as having no tomb.
TombInstanceData* FindTomb(int64_t lUniqueID) {
  const TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
  return pTombs && lUniqueID != 0 ? pTombs->GetInstanceData(lUniqueID) : nullptr;
}

// An empty key or a missing manager counts as owning 0, so any price above 0 then shows as not
// affordable.
double OwnedCount(const std::string& strItemKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && !strItemKey.empty() ? pItems->GetItemCount(std::string_view(strItemKey)) : 0;
}

// The icon of the item, shown only when its sprite exists.
void SetItemIcon(const engine::Handle<ui::Image>& hIcon, const std::string& strItemKey) {
  const BaseItemTemplate* pItem =
      strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(std::string_view(strItemKey));
  // An empty or unknown key hands over an empty icon name instead of skipping the call, so the
  // icon of an earlier item does not stay behind.
  widget_util::SetIcon(hIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
}

// The price in the failure colour while the player holds less than it.
void SetCost(const engine::Handle<ui::Label>& hLabel, double dCost, double dOwned) {
  if (ui::Label* pLabel = hLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(dCost, 0));
    // Owning exactly the price passes: for a price of 5, owning 5 gives the success colour and 4
    // the failure colour. The buttons use the same limit, dOwned >= dCost, so colour and button
    // agree on the price.
    pLabel->SetColor(dCost > dOwned ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
  }
}

using widget_util::SetInteractable;

std::string RemainingText(int64_t lRemaining) { return VornaGlobal::ConvertVornaTime(lRemaining, kPopupTimeParts); }

// Looks the widget up only while its handle is empty, so a widget that was set beforehand is kept
// and binding can run twice. BindObject does the same for plain objects.
template <class T>
void BindWidget(engine::Handle<T>& hWidget, engine::GameObject& root, const char* szPath) {
  if (!hWidget) hWidget = ui::FindWidget<T>(root, szPath);
}
void BindObject(engine::Handle<engine::GameObject>& hObject, engine::GameObject& root, const char* szPath) {
  if (!hObject) hObject = ui::FindInChildren(root, szPath);
}

// Null while the UI bundle is not loaded. The reinforce popup then shows its price and button but
// makes no reward entries.
engine::Prefab* RewardEntryTemplate() {
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  return pBundle ? pBundle->LoadTemplate(UI_Tomb_Reward_GridItem::kTemplateName) : nullptr;
}

engine::GameObject* AddGrid(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pGrid = AddChild(parent, szName);
  pGrid->AddComponent<ui::GridLayoutGroup>()->SetCellSize(kRewardCell);
  return pGrid;
}

// Makes a popup on layer 2; once made, fill hands it its data, and it is pushed over the screen.
template <class TPopup, class TFill>
void OpenStacked(eUIType eType, TFill fill) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [fill = std::move(fill)](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<TPopup>() : nullptr;
        // The order matters: fill must set the ids before Refresh, which shows nothing useful
        // without them. When fill returns false, because the opener has gone in the meantime, the
        // popup is neither refreshed nor pushed.
        if (!pPopup || !fill(*pPopup)) return;
        pPopup->Refresh();
        UIManager::Instance()->AddStackUI(pMade, false);
      },
      false);
}

// A stored double in its shortest decimal form: 500 reads 500, 1.5 reads 1.5.
std::string PlainNumber(double dValue) { return text::FormatGeneral(dValue); }

}  // namespace

void RegisterTombPillagePopupTemplates() {
  // Each template is registered under the text of its eUIType value, so the name and the builder
  // are paired in this one place.
  const auto add = [](eUIType eType, void (*pBuild)(engine::GameObject&)) {
    assets::AssetRegistry::RegisterTemplate(std::string(ToString(eType)), pBuild);
  };
  add(eUIType::Pf_Ui_TombPillage_Progress_Popup, &UI_TombPillage_Ing_Popup::BuildTemplate);
  add(eUIType::Pf_Ui_TombPillage_TimeCut_Popup, &UI_TombPillage_TimeCut_Popup::BuildTemplate);
  add(eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup, &UI_TombPillage_Reinforce_Popup::BuildTemplate);
  add(eUIType::Pf_Ui_TombPillage_StorageLevel_Popup, &UI_TombPillage_StorageLevel_Popup::BuildTemplate);
}

// ---- UI_TombPillage_Ing_Popup ----

void UI_TombPillage_Ing_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Excavation");
  UI_Tomb_DetailInfoBase::BuildWidgets(root);
  // The reward grid comes from the base's BuildWidgets, so its cell size can only be set after
  // that call.
  if (auto* pGrid = ui::FindWidget<ui::GridLayoutGroup>(root, kRewardGrid)) pGrid->SetCellSize(kRewardCell);
  AddLabel(root, kTargetPillagerNameLabel, "");
  engine::GameObject* pTimeCut = AddChild(root, "TimeCut");
  AddLabel(*pTimeCut, "Label_TimeCutStatic", "");
  AddLabel(*pTimeCut, "Label_TimeCutRest", "");
  engine::GameObject* pReinforce = AddChild(root, "Reinforce");
  AddLabel(*pReinforce, "Label_ReinforceStatic", "");
  AddLabel(*pReinforce, "Label_ReinforceRest", "");
  AddLabel(root, kRestTimeLabel, "");
  // The two buttons for a running dig lie under one object and the collect button under another.
  // _ShowComplete switches just these two objects, so a new button belongs under the one whose
  // state it fits.
  engine::GameObject* pNotComplete = AddChild(root, kNotCompleteObject);
  AddButton(*pNotComplete, "Btn_TimeCut", "Label", "Cut time");
  AddButton(*pNotComplete, "Btn_Reinforce", "Label", "Reinforce");
  engine::GameObject* pComplete = AddChild(root, kCompleteObject);
  AddButton(*pComplete, "Btn_TombRecv", "Label", "Collect");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombPillage_Ing_Popup>();
  template_build::BindButton(root, kTimeCutButton, pPopup, &UI_TombPillage_Ing_Popup::OnClickTimeCut);
  template_build::BindButton(root, kReinforceButton, pPopup, &UI_TombPillage_Ing_Popup::OnClickReinforce);
  template_build::BindButton(root, kTombRecvButton, pPopup, &UI_TombPillage_Ing_Popup::OnClickTombRecv);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombPillage_Ing_Popup::OnClickExit);
}

void UI_TombPillage_Ing_Popup::Open(std::function<void()> fnParentRefresh, const CharacterInstanceData* pPillager,
                                    const TombInstanceData* pTomb) {
  // Only the ids go into the callback, since the popup may be made later and the records could
  // have been replaced by then. A null pillager or tomb becomes id 0.
  const int64_t lCharID = pPillager ? pPillager->UNIQUE_ID() : 0;
  const int64_t lTombID = pTomb ? pTomb->UNIQUE_ID() : 0;
  OpenStacked<UI_TombPillage_Ing_Popup>(
      eUIType::Pf_Ui_TombPillage_Progress_Popup,
      [fnParentRefresh = std::move(fnParentRefresh), lCharID, lTombID](UI_TombPillage_Ing_Popup& popup) {
        popup.PARENT_HANDLER(fnParentRefresh);
        popup.m_lCharUniqueID = lCharID;
        popup.m_lTombUniqueID = lTombID;
        return true;
      });
}

void UI_TombPillage_Ing_Popup::Awake() {
  // The base binds its own widgets, and the calls below add just the ones this popup brings.
  UI_Tomb_DetailInfoBase::Awake();
  engine::GameObject& self = *SelfObject();
  BindWidget(m_TargetPillagerNameLabel, self, kTargetPillagerNameLabel);
  BindWidget(m_TimeCutStaticLabel, self, kTimeCutStaticLabel);
  BindWidget(m_TimeCutRestLabel, self, kTimeCutRestLabel);
  BindWidget(m_ReinforceStaticLabel, self, kReinforceStaticLabel);
  BindWidget(m_ReinforceRestLabel, self, kReinforceRestLabel);
  BindObject(m_NotCompleteObject, self, kNotCompleteObject);
  BindObject(m_CompleteObject, self, kCompleteObject);
  BindWidget(m_RestTimeLabel, self, kRestTimeLabel);
}

// The check runs only while the popup is enabled. OnDisable stops it and empties the handle, so
// enabling again starts exactly one new routine.
void UI_TombPillage_Ing_Popup::OnEnable() { m_CompleteCheckRoutine = StartRoutine(_RefreshCompleteCheck(this)); }

void UI_TombPillage_Ing_Popup::OnDisable() {
  if (m_CompleteCheckRoutine) StopRoutine(m_CompleteCheckRoutine);
  m_CompleteCheckRoutine = {};
}

// Looks the pillager up anew on each call. Null for id 0, a missing manager or an unknown id, and
// Refresh then leaves the popup as it is.
CharacterInstanceData* UI_TombPillage_Ing_Popup::CHAR_INSTANCE_DATA() const {
  const auto* pCharacters = SelfManager<CharacterInstanceManager>();
  return pCharacters && m_lCharUniqueID != 0 ? pCharacters->GetCharacter(m_lCharUniqueID) : nullptr;
}

void UI_TombPillage_Ing_Popup::CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager) {
  m_lCharUniqueID = pPillager ? pPillager->UNIQUE_ID() : 0;
}

TombInstanceData* UI_TombPillage_Ing_Popup::TOMB_INSTANCE_DATA() const { return FindTomb(m_lTombUniqueID); }

void UI_TombPillage_Ing_Popup::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// One flag drives both objects, so the buttons of a running dig and the collect button are never
// switched on together.
void UI_TombPillage_Ing_Popup::_ShowComplete(bool bComplete) {
  SetActive(m_NotCompleteObject, !bComplete);
  SetActive(m_CompleteObject, bComplete);
}

// Needs a pillager but not a tomb. Without a tomb the used counts are 0, so both rests read as
// full, and the time left is 0, which shows the finished state.
void UI_TombPillage_Ing_Popup::Refresh() {
  const CharacterInstanceData* pPillager = CHAR_INSTANCE_DATA();
  if (!pPillager) return;
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  UI_Tomb_DetailInfoBase::Refresh(pTomb, pPillager);

  const CharacterTemplateData* pTemplate = pPillager->TEMPLATE_DATA();
  const auto* pEnhance =
      static_cast<const CharacterEnhanceComponent*>(pPillager->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
  // A pillager without an enhance component reads as "+0", and one without a template shows just
  // the number part.
  SetText(m_TargetPillagerNameLabel, (pTemplate ? Localised(pTemplate->NAME()) : std::string()) + " +" +
                                         std::to_string(pEnhance ? pEnhance->ENHANCE() : 0));

  const int32_t nCut = pTomb ? pTomb->TIME_CUT_COUNT() : 0;
  const int32_t nReinforce = pTomb ? pTomb->REWARD_REINFORCE_COUNT() : 0;
  const int32_t nMaxCut = TombRules().GetPublicDataInt(eTombPublicDataType::MAX_TIME_CUT);
  const int32_t nMaxReinforce = TombRules().GetPublicDataInt(eTombPublicDataType::MAX_REINFORCE);
  SetText(m_TimeCutStaticLabel, Localised("STRING_TIME_CUT"));
  SetText(m_ReinforceStaticLabel, Localised("STRING_REWARD_REINFORCE"));
  // Uses left over the total.
  SetText(m_TimeCutRestLabel, std::to_string(nMaxCut - nCut) + "/" + std::to_string(nMaxCut));
  // With a maximum of 3 and 1 already used, the label reads "2/3".
  SetText(m_ReinforceRestLabel, std::to_string(nMaxReinforce - nReinforce) + "/" + std::to_string(nMaxReinforce));

  // The unit is ticks, and 0 or a negative rest means the end has passed. The buttons and the text
  // test the same lRemaining, so they cannot disagree within one refresh.
  const int64_t lRemaining = pTomb ? pTomb->END_TIME_TICKS() - NowTicks() : 0;
  _ShowComplete(lRemaining < 1);
  SetText(m_RestTimeLabel, lRemaining < 1 ? std::string(kComplete) : RemainingText(lRemaining));
}

// Wakes once per second for as long as the popup lives. The handle is resolved again after each
// wait, because the popup can be destroyed during it, and a dead popup ends the routine.
engine::Routine UI_TombPillage_Ing_Popup::_RefreshCompleteCheck(engine::Handle<UI_TombPillage_Ing_Popup> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kPopupRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_TombPillage_Ing_Popup* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    // A popup opened without a tomb watches the pillager's dig once it has one; a popup opened
    // with a tomb keeps what its last refresh showed.
    const CharacterInstanceData* pPillager = pSelf->CHAR_INSTANCE_DATA();
    // The pillager's tomb is searched for only while the remembered id finds nothing. Once a dig
    // is found, later passes look it up by id, and when that tomb disappears the search starts
    // again.
    if (pSelf->m_lTombUniqueID == 0 && pPillager && !FindTomb(pSelf->m_lWatchedTombID)) {
      const auto* pTombs = SelfManager<TombInstanceManager>();
      const TombInstanceData* pHeld =
          pTombs ? pTombs->GetInstanceData(std::string_view(pPillager->TEMPLATE_KEY())) : nullptr;
      pSelf->m_lWatchedTombID = pHeld ? pHeld->UNIQUE_ID() : 0;
    }
    // A popup with its own tomb gets null here, so this routine never changes its buttons.
    if (const TombInstanceData* pWatched = pSelf->m_lTombUniqueID == 0 ? FindTomb(pSelf->m_lWatchedTombID) : nullptr)
      pSelf->_ShowComplete(pWatched->END_TIME_TICKS() - NowTicks() < 1);
    // The same wait object serves every pass, so its time is set anew before the next co_await.
    wait.RefreshTime();
  }
}

void UI_TombPillage_Ing_Popup::OnClickTimeCut() {
  // Both records are needed: the time cut popup takes its end time and its price from the tomb and
  // would stay blank without one.
  if (!CHAR_INSTANCE_DATA() || !TOMB_INSTANCE_DATA()) return;
  const engine::Handle<UI_TombPillage_Ing_Popup> hSelf(this);
  OpenStacked<UI_TombPillage_TimeCut_Popup>(eUIType::Pf_Ui_TombPillage_TimeCut_Popup,
                                            [hSelf](UI_TombPillage_TimeCut_Popup& popup) {
                                              UI_TombPillage_Ing_Popup* pSelf = hSelf.Get();
                                              // The check is repeated when the popup is made,
                                              // because the progress popup may have been closed
                                              // since the click. The tomb is read at that moment
                                              // too, not at the click.
                                              if (!engine::IsAlive(pSelf) || !pSelf->CHAR_INSTANCE_DATA()) return false;
                                              popup.PARENT_HANDLER(pSelf);
                                              popup.TOMB_INSTANCE_DATA(pSelf->TOMB_INSTANCE_DATA());
                                              return true;
                                            });
}

void UI_TombPillage_Ing_Popup::OnClickReinforce() {
  if (!CHAR_INSTANCE_DATA()) return;
  const engine::Handle<UI_TombPillage_Ing_Popup> hSelf(this);
  OpenStacked<UI_TombPillage_Reinforce_Popup>(eUIType::Pf_Ui_TombPillage_Reward_Reinforcement_Popup,
                                              [hSelf](UI_TombPillage_Reinforce_Popup& popup) {
                                                UI_TombPillage_Ing_Popup* pSelf = hSelf.Get();
                                                // As for the time cut, the opener is checked again
                                                // at making time, and false keeps the new popup off
                                                // the stack.
                                                if (!engine::IsAlive(pSelf) || !pSelf->CHAR_INSTANCE_DATA())
                                                  return false;
                                                popup.PARENT_HANDLER(pSelf);
                                                popup.TOMB_INSTANCE_DATA(pSelf->TOMB_INSTANCE_DATA());
                                                return true;
                                              });
}

void UI_TombPillage_Ing_Popup::OnClickTombRecv() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  // The time left is not tested here. The collect button lies under the finished object, which is
  // shown once less than one tick is left.
  if (!CHAR_INSTANCE_DATA() || !pTomb || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombRecv(pTomb,
                                                 AnswerWhileAlive(this, &UI_TombPillage_Ing_Popup::OnReceivedTombRecv));
}

void UI_TombPillage_Ing_Popup::OnReceivedTombRecv(ePacketMessageType, ePacketResult eResult,
                                                  const json::NodePtr& body) {
  // The slot and the stack settle first, whatever came back; the popup goes with the close.
  const std::function<void()> fnParent = m_ParentHandler;
  if (fnParent) fnParent();
  if (eResult == ePacketResult::SUCCESS) m_arrRewardItem = ClientBodyProcess::GetArrayData1(body);
  // Closing can destroy this popup, so the rewards are taken into a local before the close, and
  // the lambda below captures that local instead of this.
  const json::NodePtr arrReward = m_arrRewardItem;
  widget_util::CloseStackedPopup(SelfObject());
  // Only a successful answer opens the result popup. After a refusal the progress popup still
  // closes and the opener has still been refreshed.
  if (eResult != ePacketResult::SUCCESS || !UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
      [arrReward](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pResult = pMade ? pMade->GetComponent<UI_Chest_ResultPopup>() : nullptr;
        if (!pResult) return;
        pResult->ARR_REWARD_ITEM(arrReward);
        pResult->RunAnimation();
      },
      false);
}

void UI_TombPillage_Ing_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombPillage_TimeCut_Popup ----

void UI_TombPillage_TimeCut_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Cut time");
  AddLabel(root, "Label_CurrentStatic", "Time left");
  AddLabel(root, kCurrentRestTimeLabel, "");
  AddLabel(root, "Label_TimeCutStatic", "After the cut");
  AddLabel(root, kTimeCutRestTimeLabel, "");
  // Icon and count are children of the button itself, so the price moves and hides together with
  // it, and their path constants run through the button's name.
  engine::GameObject* pRequire = AddButton(root, kRequireButton, "Label", "Cut");
  AddChild(*pRequire, "Image_RequireItem")->AddComponent<ui::Image>();
  AddLabel(*pRequire, "Label_RequireItemCount", "");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombPillage_TimeCut_Popup>();
  template_build::BindButton(root, kRequireButton, pPopup, &UI_TombPillage_TimeCut_Popup::OnClickTImeCut);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombPillage_TimeCut_Popup::OnClickExit);
}

void UI_TombPillage_TimeCut_Popup::Awake() {
  engine::GameObject& self = *SelfObject();
  BindWidget(m_CurrentRestTimeLabel, self, kCurrentRestTimeLabel);
  BindWidget(m_TimeCutRestTimeLabel, self, kTimeCutRestTimeLabel);
  BindWidget(m_RequireItemIcon, self, kRequireItemIcon);
  BindWidget(m_RequireItemCountLabel, self, kRequireItemCountLabel);
  BindWidget(m_RequireButton, self, kRequireButton);
}

// The routine calls the whole Refresh each second, which keeps both times counting down and also
// turns the button off when the dig ends while the popup is open.
void UI_TombPillage_TimeCut_Popup::OnEnable() { m_RefreshRoutine = StartRoutine(_RefreshTime(this)); }

void UI_TombPillage_TimeCut_Popup::OnDisable() {
  // With the id at 0 Refresh returns at once, so a popup that is used again shows nothing of the
  // old tomb's state until it is given a new one.
  m_lTombUniqueID = 0;
  if (m_RefreshRoutine) StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

TombInstanceData* UI_TombPillage_TimeCut_Popup::TOMB_INSTANCE_DATA() const { return FindTomb(m_lTombUniqueID); }

void UI_TombPillage_TimeCut_Popup::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// Same pattern as the progress check: the handle is resolved after each wait and a destroyed popup
// ends the loop. The first pass comes a second after enabling, so the first content is due to
// OpenStacked's own Refresh.
engine::Routine UI_TombPillage_TimeCut_Popup::_RefreshTime(engine::Handle<UI_TombPillage_TimeCut_Popup> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kPopupRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_TombPillage_TimeCut_Popup* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->Refresh();
    wait.RefreshTime();
  }
}

// Shows the time left, the time left after one more cut, and the price. It returns early without a
// tomb or without its template, since the price depends on the template, and the labels then keep
// their last text.
void UI_TombPillage_TimeCut_Popup::Refresh() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  const TombTemplateData* pKind = pTomb ? pTomb->TOMB_TEMPLATE_DATA() : nullptr;
  if (!pKind) return;
  const int32_t nCut = pTomb->TIME_CUT_COUNT();
  const int32_t nMaxCut = TombRules().GetPublicDataInt(eTombPublicDataType::MAX_TIME_CUT);
  const int64_t lNow = NowTicks();
  const int64_t lStart = pTomb->START_TIME_TICKS();
  const int64_t lEnd = pTomb->END_TIME_TICKS();
  const bool bComplete = lEnd - lNow < 1;
  SetText(m_CurrentRestTimeLabel,
          bComplete ? std::string(UI_TombPillage_Ing_Popup::kComplete) : RemainingText(lEnd - lNow));
  if (bComplete) {
    SetText(m_TimeCutRestTimeLabel, UI_TombPillage_Ing_Popup::kComplete);
  } else if (nCut < nMaxCut) {
    // A reserved tomb waits for its start, then digs half of its whole time; a running one keeps
    // half of what is left (the half cut towards zero).
    const int64_t lWait = lNow < lStart ? lStart - lNow : 0;
    // With start 100 and end 501, at 40 the wait is 60 and half of 401 is cut to 200, so 260 is
    // shown. At 200 the wait is 0 and half of 301 is cut to 150. Taking the later of now and start
    // keeps the waiting time from being halved.
    const int64_t lHalf = static_cast<int64_t>(std::trunc(static_cast<double>(lEnd - std::max(lNow, lStart)) * 0.5));
    SetText(m_TimeCutRestTimeLabel, RemainingText(lWait + lHalf));
  } else {
    SetText(m_TimeCutRestTimeLabel, kMax);
  }

  stFormulaReturnValue cost;
  FormulaManager::Instance()->GetTomb_TimeCutCount(cost, pKind, pTomb->ACCOUNT_LEVEL());
  // A formula result that is infinite or not a number becomes 0, so the comparisons and the label
  // below work with a real number.
  const double dCost = std::isfinite(cost.VALUE) ? cost.VALUE : 0;
  const double dOwned = OwnedCount(pKind->REQUIRE_TIME_CUT_ITEM_TKEY());
  // Three conditions have to hold: cuts left, a dig not yet finished, and enough of the item. The
  // price is still shown when the button is off, so its colour alone does not say whether a cut is
  // possible.
  SetInteractable(m_RequireButton, nCut < nMaxCut && !bComplete && dOwned >= dCost);
  SetCost(m_RequireItemCountLabel, dCost, dOwned);
  SetItemIcon(m_RequireItemIcon, pKind->REQUIRE_TIME_CUT_ITEM_TKEY());
}

void UI_TombPillage_TimeCut_Popup::OnClickTImeCut() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  // A tomb of a kind the tables do not know has no price to show, so it is not asked for.
  if (!pTomb || !pTomb->TOMB_TEMPLATE_DATA() || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombTImeCut(
      pTomb, AnswerWhileAlive(this, &UI_TombPillage_TimeCut_Popup::OnReceivedTombTimeCut));
}

// The result is not looked at: after a success the refresh shows the new times, and after a
// refusal it shows the unchanged ones. The progress popup is redrawn as well, because its rest
// count and end time come from the same tomb.
void UI_TombPillage_TimeCut_Popup::OnReceivedTombTimeCut(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  Refresh();
  if (UI_TombPillage_Ing_Popup* pParent = m_ParentHandler.Get(); engine::IsAlive(pParent)) pParent->Refresh();
}

void UI_TombPillage_TimeCut_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombPillage_Reinforce_Popup ----

void UI_TombPillage_Reinforce_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Reinforce rewards");
  engine::GameObject* pCurrent = AddChild(root, "Current");
  AddLabel(*pCurrent, "Label_Static", "Now");
  AddGrid(*pCurrent, "Grid_Current");
  engine::GameObject* pNext = AddChild(root, "Next");
  AddLabel(*pNext, "Label_Static", "Reinforced");
  // The two grids differ only in their parent and name. Refresh fills this one with the rewards of
  // one rank higher.
  AddGrid(*pNext, "Grid_Next");
  engine::GameObject* pRequire = AddButton(root, kRequireButton, "Label", "Reinforce");
  AddChild(*pRequire, "Image_RequireItem")->AddComponent<ui::Image>();
  AddLabel(*pRequire, "Label_RequireItemCount", "");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombPillage_Reinforce_Popup>();
  template_build::BindButton(root, kRequireButton, pPopup, &UI_TombPillage_Reinforce_Popup::OnClickReinforce);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombPillage_Reinforce_Popup::OnClickExit);
}

void UI_TombPillage_Reinforce_Popup::Awake() {
  engine::GameObject& self = *SelfObject();
  BindWidget(m_currentLayoutGroup, self, kCurrentGrid);
  BindWidget(m_nextLayoutGroup, self, kNextGrid);
  BindWidget(m_RequireItemCountLabel, self, kRequireItemCountLabel);
  BindWidget(m_RequireItemIcon, self, kRequireItemIcon);
  BindWidget(m_RequireButton, self, kRequireButton);
  if (!m_prefabRewardGridItem) m_prefabRewardGridItem = RewardEntryTemplate();
}

void UI_TombPillage_Reinforce_Popup::OnDisable() {
  // Dropping the id and the entries together leaves the popup empty for its next use. OnDestroy
  // clears the entries as well, for a popup that is destroyed with some left.
  m_lTombUniqueID = 0;
  _ClearGridItems();
}

void UI_TombPillage_Reinforce_Popup::OnDestroy() { _ClearGridItems(); }

// The entries are objects made by Refresh, not part of the template, so this popup has to destroy
// them. Both lists go together because every refresh rebuilds both grids.
void UI_TombPillage_Reinforce_Popup::_ClearGridItems() {
  UI_Tomb_DetailInfoBase::DestroyEntries(m_listCurrentGridItem);
  UI_Tomb_DetailInfoBase::DestroyEntries(m_listNextGridItem);
}

TombInstanceData* UI_TombPillage_Reinforce_Popup::TOMB_INSTANCE_DATA() const { return FindTomb(m_lTombUniqueID); }

void UI_TombPillage_Reinforce_Popup::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombUniqueID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// Rebuilds both reward grids and the price from the tomb's present state. Without a tomb it
// returns before clearing, so whatever is shown stays.
void UI_TombPillage_Reinforce_Popup::Refresh() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb) return;
  const int32_t nMaxReinforce = TombRules().GetPublicDataInt(eTombPublicDataType::MAX_REINFORCE);
  const int32_t nCount = pTomb->REWARD_REINFORCE_COUNT();
  // Runs before any entry is made; otherwise each refresh would add a second set of entries to the
  // grids.
  _ClearGridItems();
  const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
  if (engine::Prefab* pPrefab = m_prefabRewardGridItem.Get()) {
    GameCharacter* pRuntime = UI_Tomb_DetailInfoBase::RuntimePillager(*pTomb, nullptr);
    const int32_t nRank = pTomb->GetTombRank();
    UI_Tomb_DetailInfoBase::MakeRewardEntries(*pPrefab, m_currentLayoutGroup.Get(), *pTomb, nRank, pRuntime,
                                              m_listCurrentGridItem);
    // At the maximum there is no next step, so the right grid stays empty. Below it, the preview
    // uses the tomb's rank plus one with the same pillager.
    if (nCount < nMaxReinforce) {
      UI_Tomb_DetailInfoBase::MakeRewardEntries(*pPrefab, m_nextLayoutGroup.Get(), *pTomb, nRank + 1, pRuntime,
                                                m_listNextGridItem);
    }
  }

  // The first reinforcement costs the formula's value, each later one that times the rule's
  // factor and the reinforcements already made.
  stFormulaReturnValue base;
  if (pKind) FormulaManager::Instance()->GetTomb_ReinforceCount(base, pKind, pTomb->ACCOUNT_LEVEL());
  // With a base price of 50 and a rule factor of 2, the first reinforcement has a count of 0, so
  // the product 0 is replaced by 1 and costs 50. The second costs 50 * 2 = 100 and the fourth 50 *
  // 6 = 300. The multiplication is done in 64 bits, so large table values do not overflow.
  const int64_t lFactor =
      static_cast<int64_t>(TombRules().GetPublicDataInt(eTombPublicDataType::TOMB_REINFORCE_COST_PER)) * nCount;
  const double dCost = std::isfinite(base.VALUE) ? base.VALUE * static_cast<double>(lFactor == 0 ? 1 : lFactor) : 0;
  const std::string strCostKey = pKind ? pKind->REQUIRE_TOMB_REINFORCE_ITEM_TKEY() : std::string();
  const double dOwned = OwnedCount(strCostKey);
  // Without a template the cost key is empty and the price unknown, so pKind has to be tested here
  // too, or a price of 0 could switch the button on.
  SetInteractable(m_RequireButton, pKind && nCount < nMaxReinforce && dOwned >= dCost);
  SetCost(m_RequireItemCountLabel, dCost, dOwned);
  SetItemIcon(m_RequireItemIcon, strCostKey);
}

void UI_TombPillage_Reinforce_Popup::OnClickReinforce() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  // A tomb without a template has no price, so nothing is sent for it, just as in the time cut
  // popup.
  if (!pTomb || !pTomb->TOMB_TEMPLATE_DATA() || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombReinforce(
      pTomb, AnswerWhileAlive(this, &UI_TombPillage_Reinforce_Popup::OnReceivedTombReinforce));
}

// Redraws from the inside out: this popup, then the progress popup under it, then the slot that
// opened that one, reached through the progress popup's own callback. With the progress popup
// gone, the slot is not told either.
void UI_TombPillage_Reinforce_Popup::OnReceivedTombReinforce(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  Refresh();
  UI_TombPillage_Ing_Popup* pParent = m_ParentHandler.Get();
  if (!engine::IsAlive(pParent)) return;
  pParent->Refresh();
  const std::function<void()> fnSlot = pParent->PARENT_HANDLER();
  if (fnSlot) fnSlot();
}

void UI_TombPillage_Reinforce_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombPillage_StorageLevel_Popup ----

void UI_TombPillage_StorageLevel_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Storage");
  AddLabel(root, "Label_PrevStatic", "Now");
  AddLabel(root, kPrevStorageCount, "");
  AddLabel(root, "Label_Arrow", ">");
  AddLabel(root, "Label_NextStatic", "Next level");
  AddLabel(root, kNextStorageCount, "");
  engine::GameObject* pLevelUp = AddButton(root, kLevelUpButton, "Label", "Level up");
  AddChild(*pLevelUp, "Image_CostIcon")->AddComponent<ui::Image>();
  AddLabel(*pLevelUp, "Label_CostCount", "");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pPopup = root.AddComponent<UI_TombPillage_StorageLevel_Popup>();
  template_build::BindButton(root, kLevelUpButton, pPopup, &UI_TombPillage_StorageLevel_Popup::OnClickLevelUp);
  template_build::BindButton(root, kExitButton, pPopup, &UI_TombPillage_StorageLevel_Popup::OnClickExit);
}

void UI_TombPillage_StorageLevel_Popup::Awake() {
  engine::GameObject& self = *SelfObject();
  BindWidget(m_PrevStorageCount, self, kPrevStorageCount);
  BindWidget(m_NextStorageCount, self, kNextStorageCount);
  BindWidget(m_CostIconImage, self, kCostIconImage);
  BindWidget(m_CostCountLabel, self, kCostCountLabel);
  BindWidget(m_LevelUpButton, self, kLevelUpButton);
}

// Needs no tomb or pillager from its opener, since all its data comes from the managers, so it can
// fill itself as soon as it is enabled.
void UI_TombPillage_StorageLevel_Popup::OnEnable() { Refresh(); }

void UI_TombPillage_StorageLevel_Popup::Refresh() {
  const TombInstanceManager* pTombs = SelfManager<TombInstanceManager>();
  const TombPublicData& rules = TombRules();
  // Without a tomb manager the level counts as 0, and the popup shows the base capacity.
  const int32_t nLevel = pTombs ? pTombs->STORAGE_LEVEL() : 0;
  const int64_t lBase = rules.GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT);
  const int64_t lAdd = rules.GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_ADD);
  // This limit is compared with the storage level, not with the number of tombs.
  const int32_t nMaxLevel = rules.GetPublicDataInt(eTombPublicDataType::MAX_TOMB_COUNT_MAX);
  // With a base of 5, 2 more per level and level 3, the capacity is 5 + 3 * 2 = 11 and the next
  // level reads 13. At the highest level the second label reads kMax instead.
  const int64_t lCapacity = lBase + nLevel * lAdd;
  const bool bCanLevelUp = nLevel < nMaxLevel;
  SetText(m_PrevStorageCount, std::to_string(lCapacity));
  SetText(m_NextStorageCount, bCanLevelUp ? std::to_string(lCapacity + lAdd) : std::string(kMax));

  const std::string strCostKey = rules.GetPublicDataString(eTombPublicDataType::MAX_TOMB_COUNT_ADD_COST_TKEY);
  const double dCost = rules.GetPublicDataDouble(eTombPublicDataType::MAX_TOMB_COUNT_ADD_COST_COUNT);
  // A price of 500 reads "x500". The label keeps its colour here, so too few items show only
  // through the disabled button.
  SetText(m_CostCountLabel, "x" + PlainNumber(dCost));
  SetItemIcon(m_CostIconImage, strCostKey);
  SetInteractable(m_LevelUpButton, bCanLevelUp && OwnedCount(strCostKey) >= dCost);
}

void UI_TombPillage_StorageLevel_Popup::OnClickLevelUp() {
  // Neither the level nor the price is tested on the click; the button that Refresh switches on or
  // off is the only check on this side.
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombStorageLevelUp(
      AnswerWhileAlive(this, &UI_TombPillage_StorageLevel_Popup::_OnReceivedStorageLevelUp));
}

void UI_TombPillage_StorageLevel_Popup::_OnReceivedStorageLevelUp(ePacketMessageType, ePacketResult,
                                                                  const json::NodePtr&) {
  // Runs for any result, so the popup always returns to what the manager holds, whether or not the
  // level went up.
  Refresh();
}

void UI_TombPillage_StorageLevel_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }
