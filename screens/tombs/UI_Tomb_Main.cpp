/*
 * Runs the tomb screen: a set of pillager slots, a preset dropdown and buttons that open the
 * storage and manager screens. A slot keeps the unique ids of its character and tomb and looks the
 * records up again whenever it needs them, so callers must expect null. Its Refresh picks the
 * lock, idle or work panel from the tombs' statuses, then fills a reserve area, and a routine
 * repeats this every second. The panels reach their slot through PARENT_HANDLER, so
 * RefreshOnEnabled sets it before anything is drawn. Replies and newly made screens come back to
 * callbacks that hold handles, because the sender may be gone by then.
 */
#include "screens/tombs/UI_Tomb_Main.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SupportAI.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Chest_ResultPopup.h"
#include "screens/UI_TopBar.h"
#include "screens/tombs/UI_TombArea_Main.h"
#include "screens/tombs/UI_TombArea_Manager.h"
#include "screens/tombs/UI_TombPillage_Main.h"
#include "screens/tombs/UI_TombPillage_Popups.h"
#include "server/ClientBodyProcess.h"
#include "shop/ui/UI_Package_Shop_Main.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;
using widget_util::ShowPart;

// Real seconds between two rounds of both the work panel's countdown and the slot's own check.
constexpr float kTombRefreshSeconds = 1.f;
constexpr int kRestTimeParts = 3;

// A handle that is already set is left alone, so Awake can be run again at no cost. A path that is
// not found leaves the handle empty and the next call tries again.
template <class T>
void BindPart(engine::GameObject& self, engine::Handle<T>& hPart, const char* szPath) {
  if (hPart) return;
  if (engine::GameObject* pObject = ui::FindInChildren(self, szPath)) hPart = pObject->GetComponent<T>();
}

// Same rule as BindPart, for parts that are only switched on and off and need no component.
void BindObject(engine::GameObject& self, engine::Handle<engine::GameObject>& hObject, const char* szPath) {
  if (!hObject) hObject = ui::FindInChildren(self, szPath);
}

// Every caller here tests the result for null before reading from it.
TombInstanceManager* TombStorage() { return SelfManager<TombInstanceManager>(); }

// On the same scale as END_TIME_TICKS, so the two can be subtracted directly.
int64_t TombNowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

}  // namespace

// Without a place the character keeps its present parent but still gets the sorting order and the
// layer.
void tomb_screen::PlaceUICharacter(engine::GameObject& character, engine::GameObject* pPlace, int32_t nSortOrder) {
  if (pPlace) character.GetTransform()->SetParent(pPlace->GetTransform(), false);
  std::vector<render::Renderer*> listRenderer;
  character.GetComponentsInChildren(listRenderer, true);
  // All renderers get the same order, which overwrites whatever order each of them had before.
  for (render::Renderer* pRenderer : listRenderer) {
    pRenderer->SetSortingLayerName("Default");
    pRenderer->SetSortingOrder(nSortOrder);
  }
  // A layer is the object's own: every object of the character is drawn by the UI camera.
  const int nLayer = engine::GameObject::NameToLayer("UI");
  // Collected by transform rather than by renderer, so that objects which draw nothing themselves
  // get the layer too.
  std::vector<engine::Transform*> listPart;
  character.GetComponentsInChildren(listPart, true);
  for (engine::Transform* pPart : listPart) pPart->GetGameObject()->SetLayer(nLayer);
}

// ---- UI_Tomb_PillageGridItem_Idle ----

void UI_Tomb_PillageGridItem_Idle::OnClickTombArea() {
  // Does nothing until the slot has named itself as the parent, which RefreshOnEnabled does.
  if (UI_Tomb_PillageGridItem* pSlot = PARENT_HANDLER()) pSlot->OpenTombArea();
}

// The callback holds a handle to the slot because the slot may be destroyed before the popup is
// made. The character is read when the popup arrives, not at the click, so the popup gets the
// slot's record of that moment.
void UI_Tomb_PillageGridItem_Idle::OnClickPillager() {
  if (!UIManager::HasInstance()) return;
  engine::Handle<UI_Tomb_PillageGridItem> hSlot(PARENT_HANDLER());
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TombPillage_Info_Popup,
      [hSlot](eUIType, eUIType, engine::GameObject* pMade) {
        if (!engine::IsAlive(pMade)) return;
        UIManager::Instance()->AddStackUI(pMade, false);
        auto* pScreen = pMade->GetComponent<UI_TombPillage_Main>();
        UI_Tomb_PillageGridItem* pSlot = hSlot.Get();
        if (!pScreen || !pSlot) return;
        pScreen->PARENT_HANDLER(pSlot);
        pScreen->CHAR_INSTANCE_DATA(pSlot->CHAR_INSTANCE_DATA());
        pScreen->Refresh();
      },
      false);
}

// ---- UI_Tomb_PillageGridItem_Lock ----

void UI_Tomb_PillageGridItem_Lock::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_ConditionDescLabel) m_ConditionDescLabel = ui::FindWidget<ui::Label>(self, kConditionDescLabel);
  if (!m_GetButton) m_GetButton = ui::FindWidget<ui::Button>(self, kGetButton);
  BindObject(self, m_FreeGetTextObject, kFreeGetTextObject);
  BindObject(self, m_PackageGetTextObject, kPackageGetTextObject);
}

// Finds the condition by the slot's character key. Null without a slot, a key or the condition
// manager; Refresh and OnClickGetCharacter both stop on null.
const ContentsConditionData* UI_Tomb_PillageGridItem_Lock::_Condition() const {
  const UI_Tomb_PillageGridItem* pSlot = PARENT_HANDLER();
  if (!pSlot || pSlot->CHAR_TKEY().empty() || !ContentsConditionManager::HasInstance()) return nullptr;
  return ContentsConditionManager::Instance()->ContentsCharacterGetData(pSlot->CHAR_TKEY());
}

namespace {

// A missing mission condition counts as met.
bool CharacterGetMet(const ContentsConditionData& condition) {
  // Without a user nothing counts as met, not even a condition that names no mission.
  const UserData* pSelf = SelfUser();
  if (!pSelf) return false;
  return condition.MISSION_CONDITION_KEY().empty() ||
         IsMissionConditionKeyComplete(condition.MISSION_CONDITION_KEY(), 0, *pSelf);
}

}  // namespace

// Three outcomes: condition met, the button works and shows the free text; not met but a package
// is linked, the button works and shows the package text; not met and no package, the free text
// stays but the button cannot be pressed.
void UI_Tomb_PillageGridItem_Lock::Refresh() {
  // The button's handle doubles as the mark that Awake has run, since the slot may refresh this
  // panel first.
  if (!m_GetButton) Awake();
  const ContentsConditionData* pCondition = _Condition();
  if (!pCondition) return;
  const bool bMet = CharacterGetMet(*pCondition);
  m_selectPackage = pCondition->LINK_PACKAGE_NAME();
  if (ui::Button* pButton = m_GetButton.Get()) pButton->SetInteractable(bMet || !m_selectPackage.empty());
  const bool bFree = bMet || m_selectPackage.empty();
  SetActive(m_FreeGetTextObject, bFree);
  SetActive(m_PackageGetTextObject, !bFree);
  SetText(m_ConditionDescLabel, Localised(pCondition->HINT()));
}

// The condition is tested again here instead of trusting what the last Refresh showed, because a
// mission may have been completed since. A met condition wins over a linked package: the shop
// opens only while the condition is unmet.
void UI_Tomb_PillageGridItem_Lock::OnClickGetCharacter() {
  const ContentsConditionData* pCondition = _Condition();
  if (!pCondition) return;
  if (CharacterGetMet(*pCondition)) {
    if (!ClientNetworkManager::HasInstance()) return;
    ClientNetworkManager::Instance()->SendCharacterGet(
        pCondition->TEMPLATE_KEY(), [hSelf = engine::Handle<UI_Tomb_PillageGridItem_Lock>(this)](
                                        ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
          if (UI_Tomb_PillageGridItem_Lock* pSelf = hSelf.Get()) pSelf->_OnReceivedCharacterGet(eType, eResult, body);
        });
    return;
  }
  // Taken as a copy, which the callback then owns, so it does not depend on the condition record
  // when the shop is finally made.
  const std::string strPackage = pCondition->LINK_PACKAGE_NAME();
  if (strPackage.empty() || !UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Event_Shop,
      [strPackage](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pShop = engine::IsAlive(pMade) ? pMade->GetComponent<UI_Package_Shop_Main>() : nullptr;
        if (!pShop) return;
        pShop->SelectPackage(strPackage);
        pShop->Refresh();
      },
      false);
}

// A refused request changes nothing. On success the gained character's key waits in
// m_strGetTemplate until the reveal screen has been made and filled, and is cleared only then.
void UI_Tomb_PillageGridItem_Lock::_OnReceivedCharacterGet(ePacketMessageType, ePacketResult eResult,
                                                           const json::NodePtr& body) {
  if (eResult != ePacketResult::SUCCESS) return;
  m_strGetTemplate = ClientBodyProcess::GetStringData1(body);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
      [hSelf = engine::Handle<UI_Tomb_PillageGridItem_Lock>(this)](eUIType, eUIType, engine::GameObject* pMade) {
        UI_Tomb_PillageGridItem_Lock* pSelf = hSelf.Get();
        if (!pSelf || !engine::IsAlive(pMade)) return;
        const CharacterTemplateData* pTemplate =
            CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTemplate(pSelf->m_strGetTemplate)
                                            : nullptr;
        auto* pReveal = pMade->GetComponent<UI_CharacterGet_Main>();
        if (!pTemplate || !pReveal) return;
        pReveal->m_CharTemplateData = pTemplate;
        pReveal->m_bEnableTeamSetting = false;
        pReveal->Refresh();
        pSelf->m_strGetTemplate.clear();
        // RefreshOnEnabled and not Refresh: only the former looks the character up by key. Refresh
        // works from the stored id, which is still 0 for a character that was locked until now, so
        // it would go on showing the lock.
        if (UI_Tomb_PillageGridItem* pSlot = pSelf->PARENT_HANDLER()) pSlot->RefreshOnEnabled();
      },
      false);
}

// ---- UI_Tomb_PillageGridItem_Work ----

void UI_Tomb_PillageGridItem_Work::Awake() {
  // The base goes first; the label bound after it tells Refresh whether this Awake has run.
  UI_Tomb_DetailInfoBase::Awake();
  if (!m_RestTimeLabel) m_RestTimeLabel = ui::FindWidget<ui::Label>(*SelfObject(), kRestTimeLabel);
}

// Id 0 stands for no tomb. Keeping the id and not the pointer means the panel never holds on to a
// record that the tomb manager may have dropped.
TombInstanceData* UI_Tomb_PillageGridItem_Work::TOMB_INSTANCE_DATA() const {
  const TombInstanceManager* pTombs = TombStorage();
  return pTombs && m_lTombID != 0 ? pTombs->GetInstanceData(m_lTombID) : nullptr;
}

void UI_Tomb_PillageGridItem_Work::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

// Without a tomb the widgets keep what they last showed. Without a slot null goes to the base,
// which then falls back on the pillager the tomb itself names.
void UI_Tomb_PillageGridItem_Work::Refresh() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb) return;
  // The slot may refresh the panel before the panel has woken.
  if (!m_RestTimeLabel) Awake();
  const UI_Tomb_PillageGridItem* pSlot = PARENT_HANDLER();
  UI_Tomb_DetailInfoBase::Refresh(pTomb, pSlot ? pSlot->CHAR_INSTANCE_DATA() : nullptr);
  RefreshRestTime();
}

void UI_Tomb_PillageGridItem_Work::RefreshRestTime() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb) return;
  // The last tick still counts as running: with an end of 5000, a clock at 4999 leaves 1 and shows
  // a time, while 5000 leaves 0 and shows "Complete". Any later clock gives a negative rest and
  // the same text.
  const int64_t lRest = pTomb->END_TIME_TICKS() - TombNowTicks();
  SetText(m_RestTimeLabel, lRest < 1 ? std::string("Complete") : VornaGlobal::ConvertVornaTime(lRest, kRestTimeParts));
}

void UI_Tomb_PillageGridItem_Work::OnClickWorkingInfo() {
  if (UI_Tomb_PillageGridItem* pSlot = PARENT_HANDLER()) pSlot->OpenProgressPopup(TOMB_INSTANCE_DATA());
}

// The routine waits before its first update, so the time seen right after enabling comes from
// Refresh.
void UI_Tomb_PillageGridItem_Work::OnEnable() { m_RestTimeRoutine = StartRoutine(_RestTimeEverySecond(this)); }

void UI_Tomb_PillageGridItem_Work::OnDisable() {
  // The routine handle is emptied after the stop so that a second disable has nothing left to
  // stop. The reward entries are destroyed too; a hidden panel holds none until it is refreshed
  // again.
  if (m_RestTimeRoutine) StopRoutine(m_RestTimeRoutine);
  m_RestTimeRoutine = {};
  ClearGridItem();
}

void UI_Tomb_PillageGridItem_Work::OnDestroy() {
  UI_Tomb_DetailInfoBase::OnDestroy();
  m_ParentHandler.Reset();
  m_lTombID = 0;
}

// The handle is passed by value, so it lives in the coroutine's own frame across the waits. It is
// resolved anew after each wait, and the loop ends by itself once the panel is gone.
engine::Routine UI_Tomb_PillageGridItem_Work::_RestTimeEverySecond(engine::Handle<UI_Tomb_PillageGridItem_Work> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kTombRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_Tomb_PillageGridItem_Work* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->RefreshRestTime();
    // The one wait object serves every round, so it is refreshed before being awaited again.
    wait.RefreshTime();
  }
}

// ---- UI_Tomb_PillageGridItem ----

engine::GameObject* UI_Tomb_PillageGridItem::Build(engine::GameObject& parent, const char* szName,
                                                   const char* szCharacterTKey) {
  // Builds the widget tree that Awake later searches by name, so a name changed here must be
  // changed in the matching constant as well. Each panel follows the same order: child widgets,
  // then the component, then the button binding, because a binding needs both the button and the
  // object whose method it calls.
  engine::GameObject* pSlotObject = AddImage(parent, szName);
  AddChild(*pSlotObject, kPillagerPosition);
  AddLabel(*pSlotObject, kNameLabel, "");

  engine::GameObject* pIdle = AddChild(*pSlotObject, kIdlePanel);
  AddButton(*pIdle, UI_Tomb_PillageGridItem_Idle::kTombAreaButton, "Label", "Choose a tomb");
  AddButton(*pIdle, UI_Tomb_PillageGridItem_Idle::kPillagerButton, "Label", "Pillager");
  auto* pIdlePanel = pIdle->AddComponent<UI_Tomb_PillageGridItem_Idle>();
  template_build::BindButton(*pIdle, UI_Tomb_PillageGridItem_Idle::kTombAreaButton, pIdlePanel,
                             &UI_Tomb_PillageGridItem_Idle::OnClickTombArea);
  template_build::BindButton(*pIdle, UI_Tomb_PillageGridItem_Idle::kPillagerButton, pIdlePanel,
                             &UI_Tomb_PillageGridItem_Idle::OnClickPillager);

  engine::GameObject* pLock = AddChild(*pSlotObject, kLockPanel);
  pLock->AddComponent<ui::Image>();
  AddLabel(*pLock, UI_Tomb_PillageGridItem_Lock::kConditionDescLabel, "");
  // One button carries both texts; the lock panel's Refresh shows one and hides the other.
  engine::GameObject* pGet = AddButton(*pLock, UI_Tomb_PillageGridItem_Lock::kGetButton, "Label", "");
  AddLabel(*pGet, "Text_FreeGet", "Get");
  AddLabel(*pGet, "Text_PackageGet", "Package");
  auto* pLockPanel = pLock->AddComponent<UI_Tomb_PillageGridItem_Lock>();
  template_build::BindButton(*pLock, UI_Tomb_PillageGridItem_Lock::kGetButton, pLockPanel,
                             &UI_Tomb_PillageGridItem_Lock::OnClickGetCharacter);

  engine::GameObject* pWork = AddChild(*pSlotObject, kWorkPanel);
  // The work panel derives from UI_Tomb_DetailInfoBase, so the base's widgets have to stand under
  // the panel's own object. The rest time and the info button are its additions.
  UI_Tomb_DetailInfoBase::BuildWidgets(*pWork);
  AddLabel(*pWork, UI_Tomb_PillageGridItem_Work::kRestTimeLabel, "");
  AddButton(*pWork, UI_Tomb_PillageGridItem_Work::kWorkingInfoButton, "Label", "Info");
  auto* pWorkPanel = pWork->AddComponent<UI_Tomb_PillageGridItem_Work>();
  template_build::BindButton(*pWork, UI_Tomb_PillageGridItem_Work::kWorkingInfoButton, pWorkPanel,
                             &UI_Tomb_PillageGridItem_Work::OnClickWorkingInfo);

  engine::GameObject* pReserve = AddImage(*pSlotObject, "Reserve");
  AddImage(*pReserve, "Image_Back");
  AddLabel(*pReserve, "Label_Rank", "");
  AddLabel(*pReserve, "Label_Level", "");
  AddButton(*pReserve, "Btn_ReserveWait", "Label", "+");
  AddButton(*pReserve, "Btn_ReserveSelected", "Label", "Reserved");
  AddButton(*pReserve, "Btn_ReserveReward", "Label", "Collect");

  // Added after the panels because the reserve area's three buttons call the slot itself and can
  // be bound only once it exists.
  auto* pSlot = pSlotObject->AddComponent<UI_Tomb_PillageGridItem>();
  pSlot->m_CharacterTKey = szCharacterTKey;
  template_build::BindButton(*pSlotObject, kReserveWaitObject, pSlot, &UI_Tomb_PillageGridItem::OnClickReserveWait);
  template_build::BindButton(*pSlotObject, kReserveSelectedObject, pSlot,
                             &UI_Tomb_PillageGridItem::OnClickReserveSelected);
  template_build::BindButton(*pSlotObject, kReserveRewardObject, pSlot, &UI_Tomb_PillageGridItem::OnClickReserveReward);
  return pSlotObject;
}

// Can run more than once, and early: RefreshOnEnabled and Refresh call it while m_IdleHandler is
// empty, and every lookup is skipped once its handle is set.
void UI_Tomb_PillageGridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  BindPart(self, m_IdleHandler, kIdlePanel);
  BindPart(self, m_LockHandler, kLockPanel);
  BindPart(self, m_WorkHandler, kWorkPanel);
  if (!m_PillagerNameLabel) m_PillagerNameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  BindObject(self, m_PillagerPosition, kPillagerPosition);
  BindObject(self, m_ReserveWaitObject, kReserveWaitObject);
  BindObject(self, m_ReserveSelectedObject, kReserveSelectedObject);
  BindObject(self, m_ReserveRewardObject, kReserveRewardObject);
  if (!m_ReserveBackIcon) m_ReserveBackIcon = ui::FindWidget<ui::Image>(self, kReserveBackIcon);
  if (!m_ReserveRankLabel) m_ReserveRankLabel = ui::FindWidget<ui::Label>(self, kReserveRankLabel);
  if (!m_ReserveLevelLabel) m_ReserveLevelLabel = ui::FindWidget<ui::Label>(self, kReserveLevelLabel);
}

// Id 0 means the player does not own the character. The record is looked up on each call, so the
// slot holds no pointer between frames.
CharacterInstanceData* UI_Tomb_PillageGridItem::CHAR_INSTANCE_DATA() const {
  const auto* pCharacters = m_lCharacterID != 0 ? SelfManager<CharacterInstanceManager>() : nullptr;
  return pCharacters ? pCharacters->GetCharacter(m_lCharacterID) : nullptr;
}

void UI_Tomb_PillageGridItem::CHAR_INSTANCE_DATA(const CharacterInstanceData* pRecord) {
  m_lCharacterID = pRecord ? pRecord->UNIQUE_ID() : 0;
}

TombInstanceData* UI_Tomb_PillageGridItem::TOMB_INSTANCE_DATA() const {
  const TombInstanceManager* pTombs = TombStorage();
  return pTombs && m_lTombID != 0 ? pTombs->GetInstanceData(m_lTombID) : nullptr;
}

// Goes by the character's template key, not by the stored record id. Empty without a key or a tomb
// manager.
std::vector<TombInstanceData*> UI_Tomb_PillageGridItem::_Tombs() const {
  std::vector<TombInstanceData*> listTomb;
  if (const TombInstanceManager* pTombs = TombStorage(); pTombs && !m_CharacterTKey.empty()) {
    pTombs->GetInstanceData(std::string_view(m_CharacterTKey), listTomb);
  }
  return listTomb;
}

void UI_Tomb_PillageGridItem::OnEnable() { RefreshOnEnabled(); }

void UI_Tomb_PillageGridItem::OnDisable() { _StopRoutines(); }

// The handles are emptied after the stop, so calling this twice in a row does no harm.
void UI_Tomb_PillageGridItem::_StopRoutines() {
  if (m_CharacterRoutine) StopRoutine(m_CharacterRoutine);
  if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
  m_CharacterRoutine = {};
  m_TimeRoutine = {};
}

// The full start of a slot, also used after its character has been gained. The parents are set
// first because the lock and work panels read the slot through them during Refresh; the character
// is found next because Refresh chooses the panel by it.
void UI_Tomb_PillageGridItem::RefreshOnEnabled() {
  if (!m_IdleHandler) Awake();
  if (UI_Tomb_PillageGridItem_Idle* pIdle = m_IdleHandler.Get()) pIdle->PARENT_HANDLER(this);
  if (UI_Tomb_PillageGridItem_Lock* pLock = m_LockHandler.Get()) pLock->PARENT_HANDLER(this);
  if (UI_Tomb_PillageGridItem_Work* pWork = m_WorkHandler.Get()) pWork->PARENT_HANDLER(this);
  // A slot without a key keeps whatever character was set on it before.
  if (!m_CharacterTKey.empty()) {
    const auto* pCharacters = SelfManager<CharacterInstanceManager>();
    CHAR_INSTANCE_DATA(pCharacters ? pCharacters->GetCharacter(std::string_view(m_CharacterTKey)) : nullptr);
  }
  Refresh();
  // Stopping first keeps a repeated call on an enabled slot from leaving two check loops and two
  // character loads running side by side.
  _StopRoutines();
  m_CharacterRoutine = StartRoutine(_MakeCharacter(this));
  m_TimeRoutine = StartRoutine(_TimeCheck(this));
}

// Chooses the panel and the tomb it shows. No record: lock. No tombs, or a single finished one:
// idle. A finished and a running one: work, showing the running one. Two finished: work, showing
// the first, while the reserve area shows the second.
void UI_Tomb_PillageGridItem::Refresh() {
  if (!m_IdleHandler) Awake();
  const CharacterInstanceData* pRecord = CHAR_INSTANCE_DATA();
  bool bIdle = false;
  bool bWork = false;
  if (!pRecord) {
    m_lTombID = 0;
  } else {
    // Kept in a member only for the length of this call, so that _RefreshReserve works on the same
    // list.
    listTombData = _Tombs();
    if (listTombData.empty()) {
      m_lTombID = 0;
      bIdle = true;
    } else {
      int32_t nComplete = 0;
      for (const TombInstanceData* pTomb : listTombData) {
        const eTombStatus eStatus = pTomb->GetTombStatus();
        if (eStatus == eTombStatus::COMPLETE) ++nComplete;
        // The running tomb is the one the work panel shows, unless two finished tombs replace it
        // with the first in the list below.
        if (eStatus == eTombStatus::RUNNING) m_lTombID = pTomb->UNIQUE_ID();
      }
      if (nComplete >= 2) {
        m_lTombID = listTombData.front()->UNIQUE_ID();
        bWork = true;
      } else if (nComplete == 1 && listTombData.size() == 1) {
        // The finished tomb waits in the reserve area.
        m_lTombID = 0;
        bIdle = true;
      } else {
        bWork = true;
      }
    }
  }
  // Exactly one panel ends up shown: the lock without a record, otherwise either idle or work.
  ShowPart(m_LockHandler, !pRecord);
  ShowPart(m_IdleHandler, bIdle);
  ShowPart(m_WorkHandler, bWork);
  if (!pRecord) {
    if (UI_Tomb_PillageGridItem_Lock* pLock = m_LockHandler.Get()) pLock->Refresh();
  }
  if (UI_Tomb_PillageGridItem_Work* pWork = bWork ? m_WorkHandler.Get() : nullptr) {
    // The tomb has to be handed over before the panel refreshes, since the panel returns at once
    // without one.
    pWork->TOMB_INSTANCE_DATA(TOMB_INSTANCE_DATA());
    pWork->Refresh();
  }
  _RefreshName();
  _RefreshReserve();
  // The pointers belong to the tomb manager, so none are kept past this call. Click handlers ask
  // _Tombs for a new list instead.
  listTombData.clear();
}

// The name comes from the template, so a locked slot shows it too. Only an owned character gets
// the enhancement added: level 3 reads "<name> +3", and a record without the component reads "+0".
void UI_Tomb_PillageGridItem::_RefreshName() {
  const CharacterTemplateData* pTemplate = m_CharacterTKey.empty() || !CharacterManager::HasInstance()
                                               ? nullptr
                                               : CharacterManager::Instance()->GetTemplate(m_CharacterTKey);
  if (!pTemplate) {
    SetText(m_PillagerNameLabel, "");
    return;
  }
  std::string strName = Localised(pTemplate->NAME());
  if (const CharacterInstanceData* pRecord = CHAR_INSTANCE_DATA()) {
    const auto* pEnhance =
        static_cast<const CharacterEnhanceComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
    strName += " +" + std::to_string(pEnhance ? pEnhance->ENHANCE() : 0);
  }
  SetText(m_PillagerNameLabel, strName);
}

// Picks the tomb for the reserve area and counts the finished ones met before the first reserved
// one, where the loop stops. Finished and reserved: count 1, the reserved tomb. One finished
// alone: count 1, that tomb. Running and reserved: count 0, the reserved tomb. Running alone:
// count 0, null.
const TombInstanceData* UI_Tomb_PillageGridItem::_ReserveTomb(const std::vector<TombInstanceData*>& listTomb,
                                                              int32_t& nComplete) const {
  nComplete = 0;
  const TombInstanceData* pComplete = nullptr;
  const TombInstanceData* pReserve = nullptr;
  for (const TombInstanceData* pTomb : listTomb) {
    const eTombStatus eStatus = pTomb->GetTombStatus();
    if (eStatus == eTombStatus::COMPLETE) {
      ++nComplete;
      pComplete = pTomb;
    } else if (eStatus == eTombStatus::RESERVE) {
      pReserve = pTomb;
      break;
    }
  }
  // A count of two means the list has at least two entries, so index 1 exists. The second is
  // returned because the work panel already shows the first.
  if (nComplete >= 2) return listTomb[1];
  if (nComplete == 1) return pReserve ? pReserve : pComplete;
  return pReserve;
}

// Reads listTombData, so it gives the right result only when called from Refresh while that list
// is filled.
void UI_Tomb_PillageGridItem::_RefreshReserve() {
  int32_t nComplete = 0;
  const bool bOwned = CHAR_INSTANCE_DATA() != nullptr;
  const TombInstanceData* pShown = bOwned ? _ReserveTomb(listTombData, nComplete) : nullptr;
  // For an owned character exactly one of the three buttons is shown: collect when something is
  // finished, otherwise the reserved button if a tomb is reserved, otherwise the "+" button. A
  // locked slot shows none of them.
  SetActive(m_ReserveRewardObject, bOwned && nComplete > 0);
  SetActive(m_ReserveSelectedObject, bOwned && nComplete == 0 && pShown);
  SetActive(m_ReserveWaitObject, bOwned && nComplete == 0 && !pShown);
  ui::Image* pBack = m_ReserveBackIcon.Get();
  const TombTemplateData* pKind = pShown ? pShown->TOMB_TEMPLATE_DATA() : nullptr;
  if (pBack) {
    // With no tomb to show the image is switched off and its old sprite stays in place, unseen.
    pBack->SetEnabled(pShown != nullptr);
    if (pShown) pBack->SetSprite(widget_util::IconSprite(pKind ? pKind->BACK_GROUND_WORK_IMAGE() : std::string()));
  }
  SetText(m_ReserveRankLabel, pShown ? UI_Tomb_DetailInfoBase::RankText(*pShown) : std::string());
  SetText(m_ReserveLevelLabel, pShown ? "Lv." + std::to_string(pShown->ACCOUNT_LEVEL()) : std::string());
}

// Hands over the character and the slot itself, where the main screen's storage button passes null
// for both.
void UI_Tomb_PillageGridItem::OpenTombArea() { UI_TombArea_Main::Open(CHAR_INSTANCE_DATA(), this); }

void UI_Tomb_PillageGridItem::OpenProgressPopup(const TombInstanceData* pTomb) {
  // The popup may outlive this slot (the screen can close under it), so it refreshes through a handle.
  UI_TombPillage_Ing_Popup::Open(
      [hSelf = engine::Handle<UI_Tomb_PillageGridItem>(this)] {
        if (UI_Tomb_PillageGridItem* pSelf = hSelf.Get(); engine::IsAlive(pSelf)) pSelf->Refresh();
      },
      CHAR_INSTANCE_DATA(), pTomb);
}

void UI_Tomb_PillageGridItem::OnClickReserveWait() { OpenTombArea(); }

// The list is fetched again because Refresh has emptied its own. This button is shown only while
// nothing is finished, which is when _ReserveTomb returns the reserved tomb; the count is not
// needed here.
void UI_Tomb_PillageGridItem::OnClickReserveSelected() {
  int32_t nComplete = 0;
  const std::vector<TombInstanceData*> listTomb = _Tombs();
  OpenProgressPopup(_ReserveTomb(listTomb, nComplete));
}

// Returns a finished tomb or null, never a reserved or running one. With two finished tombs it is
// the second, the one the reserve area shows.
const TombInstanceData* UI_Tomb_PillageGridItem::CollectTomb() const {
  if (!CHAR_INSTANCE_DATA()) return nullptr;
  const std::vector<TombInstanceData*> listTomb = _Tombs();
  int32_t nComplete = 0;
  const TombInstanceData* pTomb = _ReserveTomb(listTomb, nComplete);
  if (nComplete == 0 || !pTomb) return nullptr;
  // With one finished tomb the area may show the tomb reserved after it; the finished one is the
  // one to collect, a reserved tomb would only be refused.
  if (pTomb->GetTombStatus() == eTombStatus::COMPLETE) return pTomb;
  // Reached when the area shows a reserved tomb: with one finished and one reserved, _ReserveTomb
  // gave the reserved one, and this search finds the finished one.
  for (const TombInstanceData* pEach : listTomb) {
    if (pEach->GetTombStatus() == eTombStatus::COMPLETE) return pEach;
  }
  return nullptr;
}

void UI_Tomb_PillageGridItem::OnClickReserveReward() {
  const TombInstanceData* pTomb = CollectTomb();
  if (!pTomb || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombRecv(
      pTomb, [hSelf = engine::Handle<UI_Tomb_PillageGridItem>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                                     const json::NodePtr& body) {
        if (UI_Tomb_PillageGridItem* pSelf = hSelf.Get()) pSelf->_OnReceivedTombRecv(eType, eResult, body);
      });
}

void UI_Tomb_PillageGridItem::_OnReceivedTombRecv(ePacketMessageType, ePacketResult eResult,
                                                  const json::NodePtr& body) {
  // Runs before the result is tested, so the slot is redrawn after a refused request as well.
  Refresh();
  if (eResult != ePacketResult::SUCCESS || !UIManager::HasInstance()) return;
  m_arrRewardItem = ClientBodyProcess::GetArrayData1(body);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Reward_ResultPopup,
      [arrReward = m_arrRewardItem](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = engine::IsAlive(pMade) ? pMade->GetComponent<UI_Chest_ResultPopup>() : nullptr;
        if (!pPopup) return;
        pPopup->ARR_REWARD_ITEM(arrReward);
        pPopup->RunAnimation();
      },
      false);
}

// Tells the shown character's AI whether the slot has a tomb, when it ends and what time it is
// now. Without a tomb the end is passed as 0. A character not yet loaded, or one driven by another
// kind of AI, is passed over.
void UI_Tomb_PillageGridItem::_FollowTomb() {
  Observer_Component* pObserver = m_Observer.Get();
  auto* pAI = pObserver ? dynamic_cast<PillagerAI*>(pObserver->AI()) : nullptr;
  if (!pAI) return;
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  pAI->FollowTombSlot(pTomb != nullptr, pTomb ? pTomb->END_TIME_TICKS() : 0, TombNowTicks());
}

// Replaces the slot's character. The routine can be suspended for many frames while loading, so
// whatever was read before the wait must be read again after it.
engine::Routine UI_Tomb_PillageGridItem::_MakeCharacter(engine::Handle<UI_Tomb_PillageGridItem> hSelf) {
  UI_Tomb_PillageGridItem* pSelf = hSelf.Get();
  if (!pSelf || !ObserverManager::HasInstance()) co_return;
  // The old character goes before the new record is checked, so a slot that no longer has a record
  // ends up empty.
  if (Observer_Component* pOld = pSelf->m_Observer.Get()) ObserverManager::Instance()->RemoveObserver(pOld, true);
  pSelf->m_Observer.Reset();
  const CharacterInstanceData* pRecord = pSelf->CHAR_INSTANCE_DATA();
  if (!pRecord) co_return;
  // The shared pointer sits in the coroutine's frame, which keeps the load data alive through the
  // waits.
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // Slot and record are both resolved again: either may have gone while the character was loading,
  // and then nothing is placed.
  pSelf = hSelf.Get();
  pRecord = pSelf ? pSelf->CHAR_INSTANCE_DATA() : nullptr;
  if (!pRecord) co_return;
  GameCharacter* pRuntime =
      CharacterManager::HasInstance() ? CharacterManager::Instance()->GetGameCharacter(pRecord) : nullptr;
  Observer_Component* pCharacter = pLoad->GetCharacterInstance(eTeamType::OTHER, true, pRuntime, eAIType::NONE);
  if (!pCharacter) co_return;
  engine::GameObject* pObject = pCharacter->GetGameObject();
  tomb_screen::PlaceUICharacter(*pObject, pSelf->m_PillagerPosition.Get(), pSelf->m_nCharacterSortOrder);
  // Has to be set before _FollowTomb, which finds the AI through it.
  pSelf->m_Observer = pCharacter;
  pSelf->_FollowTomb();
  // On unscaled time the animation keeps its pace even when the game's time is slowed or stopped.
  if (auto* pGraphic = pObject->GetComponentInChildren<anim::SkeletonGraphic>(true)) pGraphic->SetUnscaledTime(true);
  // Done after the parenting, so the character stands exactly at the origin of its place.
  pObject->GetTransform()->SetLocalPosition({0, 0, 0});
}

// Statuses are asked for again each second, so a change that happens while the screen is open
// shows up without a click.
engine::Routine UI_Tomb_PillageGridItem::_TimeCheck(engine::Handle<UI_Tomb_PillageGridItem> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kTombRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_Tomb_PillageGridItem* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->Refresh();
    // After Refresh, because Refresh decides which tomb id the slot holds.
    pSelf->_FollowTomb();
    wait.RefreshTime();
  }
}

// ---- UI_Tomb_Main ----

void UI_Tomb_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Tombs");
  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<TMP_VornaDropDown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  AddButton(root, kTombAreaButton, "Label", "Tomb storage");
  engine::GameObject* pManager = AddButton(root, kTombManagerButton, "Label", "Manager");
  AddImage(*pManager, "Image_Lock");
  engine::GameObject* pSlots = AddChild(root, "Slots");
  int nSlot = 0;
  // One slot for each key, in the order of the array. The counter is raised before use, so the
  // names start at "Slot_1".
  for (const char* szKey : kPillagerKeys) {
    const std::string strName = "Slot_" + std::to_string(++nSlot);
    UI_Tomb_PillageGridItem::Build(*pSlots, strName.c_str(), szKey);
  }
  AddButton(root, kExitButton, "Label", "X");
  // A screen of its own over the stage: on the screen stack, so the back key and the exit bring
  // the stage back.
  root.AddComponent<UI_TopMenu_ExitRequest>()->CONTENTS_TYPE("TOMB");
  // Added once the slots and the dropdown are in the tree, since its Awake searches the children
  // for them.
  auto* pMain = root.AddComponent<UI_Tomb_Main>();
  template_build::BindButton(root, kTombAreaButton, pMain, &UI_Tomb_Main::OnClickTombArea);
  template_build::BindButton(root, kTombManagerButton, pMain, &UI_Tomb_Main::OnClickTombManager);
  template_build::BindButton(root, kExitButton, pMain, &UI_Tomb_Main::OnClickExit);
}

void UI_Tomb_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // The slots are gathered from the children only when none are listed yet, so a second run does
  // not enter them twice.
  if (m_arrGridItem.empty()) {
    std::vector<UI_Tomb_PillageGridItem*> listSlot;
    self.GetComponentsInChildren(listSlot, true);
    for (UI_Tomb_PillageGridItem* pSlot : listSlot) m_arrGridItem.emplace_back(pSlot);
  }
  for (const auto& hSlot : m_arrGridItem) {
    if (UI_Tomb_PillageGridItem* pSlot = hSlot.Get()) pSlot->PARENT_HANDLER(this);
  }
  BindObject(self, m_ManagerLockObject, kManagerLockObject);
  // The listener is added only together with the first binding. Added on every Awake, it would
  // send the same choice more than once.
  if (!m_PresetDropDown) {
    m_PresetDropDown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropDown.Get()) {
      pDropdown->OnValueChanged().Add(engine::Delegate<void(int)>::Bind(this, &UI_Tomb_Main::OnValueChangedPreset));
    }
  }
}

// Read again on every enabling, so changes made on other screens while this one was hidden are
// picked up.
void UI_Tomb_Main::OnEnable() {
  RefreshDropDown();
  _RefreshManagerLock();
}

// Turns a storage type, a single bit, into its place in the dropdown: 1 << n gives n, so 1 gives
// 0. A value with no bit or several bits set, such as 3, matches nothing and falls back to the
// first entry.
int UI_Tomb_Main::PresetIndex(int32_t nStorageType) {
  for (int nIndex = 0; nIndex < kPresetCount; ++nIndex) {
    if (nStorageType == (1 << nIndex)) return nIndex;
  }
  return 0;
}

void UI_Tomb_Main::RefreshDropDown() {
  ui::Dropdown* pDropdown = m_PresetDropDown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  // Cleared first because this runs on every enabling and the names would otherwise pile up. The
  // options also have to be in place before one of them is selected below.
  pDropdown->ClearOptions();
  pDropdown->AddOptions(pItems ? pItems->GetItemStorageNameList() : std::vector<std::string>());
  const TombInstanceManager* pTombs = TombStorage();
  // Without a tomb manager the first preset is shown.
  const auto nPreset = static_cast<int32_t>(pTombs ? pTombs->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // Showing the stored preset is no choice of the player's: nothing is sent for it.
  pDropdown->SetValueWithoutNotify(PresetIndex(nPreset));
  pDropdown->RefreshShownValue();
}

// Without a tomb manager the lock is shown, the same as for a manager that has not been opened.
void UI_Tomb_Main::_RefreshManagerLock() {
  const TombInstanceManager* pTombs = TombStorage();
  SetActive(m_ManagerLockObject, !pTombs || pTombs->MANAGER_OPEN() == 0);
}

// The reverse of PresetIndex: entry 0 is sent as 1, entry 1 as 2. An index outside the presets
// sends nothing. The choice is only sent here; the dropdown reads the stored preset again at the
// next enabling.
void UI_Tomb_Main::OnValueChangedPreset(int nIndex) {
  if (nIndex < 0 || nIndex >= kPresetCount || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombStorageType(static_cast<int32_t>(1u << nIndex));
}

void UI_Tomb_Main::OnClickTombArea() {
  // Browsing: the storage screen gets no pillager and no parent.
  UI_TombArea_Main::Open(nullptr, nullptr);
}

void UI_Tomb_Main::OnClickTombManager() {
  const TombInstanceManager* pTombs = TombStorage();
  if (!UIManager::HasInstance()) return;
  const engine::Handle<UI_Tomb_Main> hSelf(this);
  // The manager screen answers to this screen; the purchase popup brings its lock up to date.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2,
      pTombs && pTombs->MANAGER_OPEN() != 0 ? eUIType::Pf_Ui_TombArea_Manager
                                            : eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        if (!engine::IsAlive(pMade)) return;
        // The callback tells the two screens apart by the component it finds, so it need not
        // remember which one was asked for.
        if (auto* pManager = pMade->GetComponent<UI_TombArea_Manager_Main>()) {
          pManager->PARENT_HANDLER(hSelf.Get());
        } else if (auto* pOpen = pMade->GetComponent<UI_TombArea_Manager_Open_Main>()) {
          // Holds a handle as well, since the action may run after this screen has been closed.
          pOpen->REFRESH_ACTION([hSelf] {
            if (UI_Tomb_Main* pScreen = hSelf.Get()) pScreen->_RefreshManagerLock();
          });
        }
        UIManager::Instance()->AddStackUI(pMade, false);
      },
      false);
}

void UI_Tomb_Main::OnClickExit() {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // On the screen stack while the top bar is there (see UI_TopMenu_ExitRequest); either way the
  // screens it hid come back.
  if (UI_Top_Wealth_EventHandler::Instance() && pUI->GetStackCount() > 0) {
    pUI->CloseForceStackUI();
  } else {
    pUI->DestroyUI(SelfObject());
  }
  // Counted after the close: while other screens remain on the stack the root stays as it is, and
  // only an empty stack brings it back.
  if (pUI->GetStackCount() == 0) pUI->RootUIEnable();
}

void RegisterTombScreenTemplates() {
  // Hands over the builder under the enum's text, so the two must stay paired if the type is ever
  // renamed.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Tomb)), &UI_Tomb_Main::BuildTemplate);
}
