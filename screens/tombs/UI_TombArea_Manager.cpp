/*
 * Shows a two-slot forecast of which waiting tombs each pillager would dig next, together with the
 * tombs it already holds, and sends the player's start, collect, cancel and preset requests. The
 * screen sorts the owned pillagers, deals the waiting tombs out over their free places, and each
 * row then merges its dealt tombs with the held ones and shows one part per slot according to the
 * tomb's status. Rows and slot parts keep ids or keys and look the records up at each use, so a
 * tomb that has gone simply drops out of the picture. The pillager order has to be built before
 * tombs are dealt, and a routine deals and redraws the rows again every second while the screen is
 * enabled. A second popup unlocks the manager, free of charge or for a price, depending on a
 * mission condition.
 */
#include "screens/tombs/UI_TombArea_Manager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/FormulaManager.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/tombs/UI_Tomb_Main.h"
#include "server/AnswerWhileAlive.h"
#include "server/ClientBodyProcess.h"
#include "tombs/TombInstanceData.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombPacketHandlers.h"
#include "tombs/TombSearchManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr float kManagerRefreshSeconds = 1.f;
constexpr int kManagerRestParts = 3;
constexpr int kManagerDigParts = 4;
// GetTombTime gives minutes while the time text is fed seconds, so 90 minutes becomes 5400.
constexpr double kManagerSecondsPerMinute = 60;
constexpr int32_t kManagerTombsPerPillager = 2;
// The rank group whose ranks have texts of their own.
constexpr int32_t kManagerAlternateRankGroup = 6;
// Relative to the toggle: ManagerAddToggle creates the child under this name and ManagerSetToggle
// finds it again by it.
constexpr const char* kManagerToggleCheck = "Image_Check";

// Null until there is a manager for the player's own data, so callers test it before use.
TombInstanceManager* ManagerTombs() { return SelfManager<TombInstanceManager>(); }

// Id 0 stands for no tomb. Null is also the answer for a tomb that has left the storage, which
// callers treat as an empty slot.
TombInstanceData* ManagerFindTomb(int64_t lUniqueID) {
  const TombInstanceManager* pTombs = ManagerTombs();
  return pTombs && lUniqueID != 0 ? pTombs->GetInstanceData(lUniqueID) : nullptr;
}

// Looks up by template key, not unique id. Null means the player does not own that pillager, and
// the row then shows as locked.
CharacterInstanceData* ManagerOwnedPillager(const std::string& strKey) {
  const auto* pCharacters = SelfManager<CharacterInstanceManager>();
  return pCharacters && !strKey.empty() ? pCharacters->GetCharacter(std::string_view(strKey)) : nullptr;
}

// Places a pillager has for more tombs: two, less those it holds in any state.
int32_t ManagerFreePlaces(const TombInstanceManager& tombs, const CharacterInstanceData& pillager) {
  // Holding 0, 1 or 2 tombs leaves 2, 1 or 0 places; the floor keeps a larger count from going
  // negative and lowering the sum in _RefreshButton. The dealing and the start button share this
  // rule, so they must keep using the same function.
  return std::max(0, kManagerTombsPerPillager - tombs.GetInstanceDataCount(pillager.TEMPLATE_KEY()));
}

// Keeps a handle that is already bound, so the Awake methods can run again from Refresh or
// PARENT_HANDLER without searching twice.
template <class T>
void ManagerBind(engine::GameObject& root, engine::Handle<T>& hWidget, const char* szPath) {
  if (!hWidget) hWidget = ui::FindWidget<T>(root, szPath);
}

// For components that sit on the named object itself. A missing object leaves the handle empty,
// and the row code tests each part before using it.
template <class T>
void ManagerBindPart(engine::GameObject& root, engine::Handle<T>& hPart, const char* szPath) {
  if (hPart) return;
  if (engine::GameObject* pObject = ui::FindInChildren(root, szPath)) hPart = pObject->GetComponent<T>();
}

void ManagerSetInteractable(const engine::Handle<ui::Button>& hButton, bool bOn) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bOn);
}

// The group only picks the prefix; the number is the tomb's own rank. Rank 3 gives
// STRING_TOMB_RANK_3, or STRING_TOMB_RANK_A_3 if its group is the alternate one.
std::string ManagerRankText(const TombTemplateData& kind) {
  const char* szPrefix = TombTemplateManager::GetTombRankGroup(kind.RANK_GROUP()) == kManagerAlternateRankGroup
                             ? "STRING_TOMB_RANK_A_"
                             : "STRING_TOMB_RANK_";
  return Localised(szPrefix + std::to_string(kind.RANK()));
}

// Adds no handler. The screen subscribes to its toggles in Awake, when it first binds them.
engine::GameObject* ManagerAddToggle(engine::GameObject& parent, const char* szName, const char* szText) {
  engine::GameObject* pToggle = AddChild(parent, szName);
  pToggle->AddComponent<ui::Image>();
  pToggle->AddComponent<ui::Toggle>();
  AddImage(*pToggle, kManagerToggleCheck);
  AddLabel(*pToggle, "Label", szText);
  return pToggle;
}

// A toggle draws nothing of its state: its check mark shows it.
void ManagerSetToggle(const engine::Handle<ui::Toggle>& hToggle, bool bOn) {
  ui::Toggle* pToggle = hToggle.Get();
  if (!pToggle) return;
  // Set without notifying, because the change handlers write the setting and redraw the toggles,
  // which would lead straight back here.
  pToggle->SetIsOnWithoutNotify(bOn);
  if (engine::GameObject* pCheck = ui::FindInChildren(*pToggle->GetGameObject(), kManagerToggleCheck))
    pCheck->SetActive(bOn);
}

}  // namespace

// ---- slot parts ----

void UI_TombArea_Manager_GridItem_Part::Awake() { ManagerBind(*SelfObject(), m_TimeLabel, kTimeLabel); }

TombInstanceData* UI_TombArea_Manager_GridItem_Part::TOMB_INSTANCE_DATA() const { return ManagerFindTomb(m_lTombID); }

// Keeps the id instead of the pointer, since an answer may replace or remove the record between
// two redraws.
void UI_TombArea_Manager_GridItem_Part::TOMB_INSTANCE_DATA(const TombInstanceData* pTomb) {
  m_lTombID = pTomb ? pTomb->UNIQUE_ID() : 0;
}

void UI_TombArea_Manager_GridItem_Part::_ShowRestTime() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb) return;
  // The row may fill this part before its own Awake has run, so the label is bound on demand.
  if (!m_TimeLabel) Awake();
  // A tomb whose end time has passed while its status has not changed yet shows zero instead of a
  // negative time. The value is int64_t ticks here, whereas the Add part passes seconds as a
  // double, so the argument types matter.
  const int64_t lRest = std::max<int64_t>(0, pTomb->END_TIME_TICKS() - VornaTimeManager::Instance()->CURRENT_TICKS());
  SetText(m_TimeLabel, VornaGlobal::ConvertVornaTime(lRest, kManagerRestParts));
}

CharacterInstanceData* UI_TombArea_Manager_GridItem_Add::PILLAGER_INSTANCE_DATA() const {
  const auto* pCharacters = m_lPillagerID != 0 ? SelfManager<CharacterInstanceManager>() : nullptr;
  return pCharacters ? pCharacters->GetCharacter(m_lPillagerID) : nullptr;
}

// Must be set before Refresh, which works out the digging time for this pillager. Null stores id
// 0, and the time is then computed without a character.
void UI_TombArea_Manager_GridItem_Add::PILLAGER_INSTANCE_DATA(const CharacterInstanceData* pPillager) {
  m_lPillagerID = pPillager ? pPillager->UNIQUE_ID() : 0;
}

// Estimates how long a waiting tomb would take if this pillager dug it. The tomb's stamped level,
// the pillager's runtime character and the team stat go into the formula. Without a tomb or its
// template the label keeps its last text.
void UI_TombArea_Manager_GridItem_Add::Refresh() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  const TombTemplateData* pKind = pTomb ? pTomb->TOMB_TEMPLATE_DATA() : nullptr;
  if (!pKind) return;
  if (!m_TimeLabel) Awake();
  const CharacterInstanceData* pPillager = PILLAGER_INSTANCE_DATA();
  // The formula wants the runtime character, not the stored record, so it is fetched by the same
  // unique id. It stays null when there is no pillager or no CharacterManager.
  GameCharacter* pRuntime = pPillager && CharacterManager::HasInstance()
                                ? CharacterManager::Instance()->GetGameCharacterByID(pPillager->UNIQUE_ID())
                                : nullptr;
  const TombInstanceManager* pTombs = ManagerTombs();
  stFormulaReturnValue minutes;
  const bool bTime = FormulaManager::Instance()->GetTombTime(minutes, pKind, pRuntime, pTomb->ACCOUNT_LEVEL(),
                                                             pTombs ? TombServerRules::TeamStat(*pTombs) : nullptr);
  // A formula that fails or gives infinity or NaN shows as zero time, so no unusable number
  // reaches the time text.
  const double dSeconds = bTime && std::isfinite(minutes.VALUE) ? minutes.VALUE * kManagerSecondsPerMinute : 0;
  SetText(m_TimeLabel, VornaGlobal::ConvertVornaTime(dSeconds, kManagerDigParts));
}

// Looks the tomb up at the moment of the click, so a reservation that has disappeared since the
// last redraw sends nothing.
void UI_TombArea_Manager_GridItem_Reserve::OnClickCancel() {
  const TombInstanceData* pTomb = TOMB_INSTANCE_DATA();
  if (!pTomb || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombManagerReserveCancel(
      pTomb, AnswerWhileAlive(this, &UI_TombArea_Manager_GridItem_Reserve::OnReceived));
}

void UI_TombArea_Manager_GridItem_Reserve::OnReceived(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // Redraws the whole screen, whatever the result, because a freed place changes how many tombs
  // this pillager is dealt and so shifts the tombs dealt to the rows after it.
  if (UI_TombArea_Manager_Main* pScreen = PARENT_HANDLER()) pScreen->Refresh();
}

// ---- UI_TombArea_Manager_GridItem ----

engine::GameObject* UI_TombArea_Manager_GridItem::Build(engine::GameObject& parent, const char* szName,
                                                        const char* szPillagerTKey) {
  // Builds one row with all four status parts in every slot; _ShowSlot later shows the one that
  // fits. Children are created before the component that searches for them, so its Awake can find
  // them whenever it runs.
  engine::GameObject* pRow = AddImage(parent, szName);
  AddLabel(*pRow, kNameLabel, "");
  for (const char* szSlot : kSlotNames) {
    engine::GameObject* pSlot = AddImage(*pRow, szSlot);
    AddImage(*pSlot, kIconImage);
    AddLabel(*pSlot, kLevelLabel, "");
    AddLabel(*pSlot, kRankLabel, "");
    engine::GameObject* pAdd = AddChild(*pSlot, kAddPart);
    AddLabel(*pAdd, UI_TombArea_Manager_GridItem_Part::kTimeLabel, "");
    pAdd->AddComponent<UI_TombArea_Manager_GridItem_Add>();
    engine::GameObject* pWorking = AddChild(*pSlot, kWorkingPart);
    AddLabel(*pWorking, "Label_State", "Digging");
    AddLabel(*pWorking, UI_TombArea_Manager_GridItem_Part::kTimeLabel, "");
    pWorking->AddComponent<UI_TombArea_Manager_GridItem_Working>();
    engine::GameObject* pReserve = AddChild(*pSlot, kReservePart);
    AddLabel(*pReserve, UI_TombArea_Manager_GridItem_Part::kTimeLabel, "");
    AddButton(*pReserve, UI_TombArea_Manager_GridItem_Reserve::kCancelButton, "Label", "Cancel");
    auto* pReservePart = pReserve->AddComponent<UI_TombArea_Manager_GridItem_Reserve>();
    template_build::BindButton(*pReserve, UI_TombArea_Manager_GridItem_Reserve::kCancelButton, pReservePart,
                               &UI_TombArea_Manager_GridItem_Reserve::OnClickCancel);
    engine::GameObject* pComplete = AddChild(*pSlot, kCompletePart);
    AddLabel(*pComplete, "Label_State", "Complete");
    pComplete->AddComponent<UI_TombArea_Manager_GridItem_Complete>();
  }
  AddImage(*pRow, kLockObject);
  auto* pItem = pRow->AddComponent<UI_TombArea_Manager_GridItem>();
  // A starting value: _RefreshInfo replaces it with the key of whichever pillager it assigns to
  // this row.
  pItem->m_strPillagerTKey = szPillagerTKey;
  return pRow;
}

void UI_TombArea_Manager_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  ManagerBind(self, m_NameLabel, kNameLabel);
  if (!m_LockObject) m_LockObject = ui::FindInChildren(self, kLockObject);
  for (size_t n = 0; n < std::size(m_arrSlot); ++n) {
    stSlot& slot = m_arrSlot[n];
    // A bound slot is skipped, so a second call costs little. A slot whose object is missing keeps
    // empty handles, which the drawing code tolerates.
    if (slot.m_Object) continue;
    engine::GameObject* pSlot = ui::FindInChildren(self, kSlotNames[n]);
    if (!pSlot) continue;
    slot.m_Object = pSlot;
    ManagerBind(*pSlot, slot.m_LevelLabel, kLevelLabel);
    ManagerBind(*pSlot, slot.m_RankLabel, kRankLabel);
    ManagerBind(*pSlot, slot.m_IconImage, kIconImage);
    ManagerBindPart(*pSlot, slot.m_Add, kAddPart);
    ManagerBindPart(*pSlot, slot.m_Working, kWorkingPart);
    ManagerBindPart(*pSlot, slot.m_Reserve, kReservePart);
    ManagerBindPart(*pSlot, slot.m_Complete, kCompletePart);
  }
}

void UI_TombArea_Manager_GridItem::PARENT_HANDLER(UI_TombArea_Manager_Main* pScreen) {
  m_ParentHandler = pScreen;
  // The reserve parts must be bound first, or the loop would find none and their answers would
  // have no screen to refresh.
  if (!m_NameLabel) Awake();
  for (stSlot& slot : m_arrSlot) {
    if (auto* pReserve = slot.m_Reserve.Get()) pReserve->PARENT_HANDLER(pScreen);
  }
}

// Call order is slot order. This is a local forecast only: nothing is reserved or sent, and the
// screen clears and deals again at each _RefreshInfo.
void UI_TombArea_Manager_GridItem::AddTomb(const TombInstanceData* pTomb) {
  if (pTomb) m_listPlannedTombID.push_back(pTomb->UNIQUE_ID());
}

// Ids that no longer resolve are left out and later tombs move up, so the result can be shorter
// than the stored list but never contains null.
std::vector<TombInstanceData*> UI_TombArea_Manager_GridItem::PlannedTombs() const {
  std::vector<TombInstanceData*> listTomb;
  for (const int64_t lID : m_listPlannedTombID) {
    if (TombInstanceData* pTomb = ManagerFindTomb(lID)) listTomb.push_back(pTomb);
  }
  return listTomb;
}

// Chooses the two tombs to show. The dealt tombs are the default; two finished tombs replace them,
// and a running tomb takes the first slot and leaves the second to another held tomb or to the
// first dealt one. Without an owned pillager the lock shows and no held tombs are read.
void UI_TombArea_Manager_GridItem::Refresh() {
  if (!m_NameLabel) Awake();
  const CharacterInstanceData* pPillager = ManagerOwnedPillager(m_strPillagerTKey);
  SetActive(m_LockObject, pPillager == nullptr);

  std::vector<TombInstanceData*> listHeld;
  if (const TombInstanceManager* pTombs = ManagerTombs(); pTombs && pPillager)
    pTombs->GetInstanceData(m_strPillagerTKey, listHeld);
  const std::vector<TombInstanceData*> listPlanned = PlannedTombs();
  // Past the end it gives null, which _ShowSlot draws as an empty slot.
  const auto planned = [&listPlanned](size_t n) { return n < listPlanned.size() ? listPlanned[n] : nullptr; };
  const auto complete = [](const TombInstanceData* pTomb) { return pTomb->GetTombStatus() == eTombStatus::COMPLETE; };

  const TombInstanceData* pFirst = planned(0);
  const TombInstanceData* pSecond = planned(1);
  const size_t nComplete = static_cast<size_t>(std::count_if(listHeld.begin(), listHeld.end(), complete));
  const TombInstanceData* pRunning = nullptr;
  for (const TombInstanceData* pHeld : listHeld) {
    if (pHeld->GetTombStatus() == eTombStatus::RUNNING) pRunning = pHeld;
  }
  // Two held tombs leave no free place, so nothing was dealt to this row and the finished ones
  // fill both slots in storage order.
  if (listHeld.size() >= 2 && nComplete == 2) {
    pFirst = listHeld[0];
    pSecond = listHeld[1];
  } else if (listHeld.size() == 1 && nComplete == 1) {
    // A lone finished tomb is collected before the hand-out: the row shows what comes next.
  } else if (pRunning) {
    pFirst = pRunning;
    // A held tomb goes before a dealt one. Held reserved and running show as running, reserved; a
    // lone running tomb leaves one free place, so the first dealt tomb appears beside it.
    const auto itOther = std::find_if(listHeld.begin(), listHeld.end(),
                                      [pRunning](const TombInstanceData* pHeld) { return pHeld != pRunning; });
    pSecond = itOther != listHeld.end() ? *itOther : planned(0);
  }
  _ShowSlot(m_arrSlot[0], pFirst, pPillager);
  _ShowSlot(m_arrSlot[1], pSecond, pPillager);
  _RefreshName(pPillager);
}

// Draws one tomb, or hides the slot and clears its texts when there is none. The tomb's own status
// alone decides which part shows, so dealt and held tombs need no separate handling.
void UI_TombArea_Manager_GridItem::_ShowSlot(stSlot& slot, const TombInstanceData* pTomb,
                                             const CharacterInstanceData* pPillager) {
  SetActive(slot.m_Object, pTomb != nullptr);
  if (!pTomb) {
    SetText(slot.m_LevelLabel, "");
    SetText(slot.m_RankLabel, "");
    return;
  }
  // A level below 1 counts as unset and gives an empty text instead of Lv.0.
  SetText(slot.m_LevelLabel,
          pTomb->ACCOUNT_LEVEL() < 1 ? std::string() : "Lv." + std::to_string(pTomb->ACCOUNT_LEVEL()));
  const TombTemplateData* pKind = pTomb->TOMB_TEMPLATE_DATA();
  widget_util::SetIcon(slot.m_IconImage.Get(), pKind ? pKind->BACK_GROUND_WAIT_IMAGE() : std::string());
  SetText(slot.m_RankLabel, pKind ? ManagerRankText(*pKind) : std::string());

  const eTombStatus eStatus = pTomb->GetTombStatus();
  // All four are set on every call, because the slot may have shown a tomb of another status a
  // second ago.
  widget_util::ShowPart(slot.m_Add, eStatus == eTombStatus::WAIT);
  widget_util::ShowPart(slot.m_Reserve, eStatus == eTombStatus::RESERVE);
  widget_util::ShowPart(slot.m_Working, eStatus == eTombStatus::RUNNING);
  widget_util::ShowPart(slot.m_Complete, eStatus == eTombStatus::COMPLETE);
  switch (eStatus) {
    case eTombStatus::WAIT:
      if (auto* pAdd = slot.m_Add.Get()) {
        // Tomb and pillager go in before Refresh, which reads both to compute the time.
        pAdd->TOMB_INSTANCE_DATA(pTomb);
        pAdd->PILLAGER_INSTANCE_DATA(pPillager);
        pAdd->Refresh();
      }
      break;
    case eTombStatus::RESERVE:
      if (auto* pReserve = slot.m_Reserve.Get()) {
        pReserve->TOMB_INSTANCE_DATA(pTomb);
        pReserve->Refresh();
      }
      break;
    case eTombStatus::RUNNING:
      if (auto* pWorking = slot.m_Working.Get()) {
        pWorking->TOMB_INSTANCE_DATA(pTomb);
        pWorking->Refresh();
      }
      break;
    case eTombStatus::COMPLETE:
      // Needs no Refresh, as this part is built with a fixed text and no time label.
      if (auto* pComplete = slot.m_Complete.Get()) pComplete->TOMB_INSTANCE_DATA(pTomb);
      break;
  }
}

// The name comes from the template, so a pillager the player does not own still has one. An owned
// pillager adds its enhancement, for example +5 after the name, and +0 when it has no such
// component.
void UI_TombArea_Manager_GridItem::_RefreshName(const CharacterInstanceData* pPillager) {
  const CharacterTemplateData* pTemplate = m_strPillagerTKey.empty() || !CharacterManager::HasInstance()
                                               ? nullptr
                                               : CharacterManager::Instance()->GetTemplate(m_strPillagerTKey);
  if (!pTemplate) {
    SetText(m_NameLabel, "");
    return;
  }
  std::string strName = Localised(pTemplate->NAME());
  if (pPillager) {
    const auto* pEnhance = static_cast<const CharacterEnhanceComponent*>(
        pPillager->GetComponent(eInstanceComponentType::CHARACTER_ENHANCE));
    strName += " +" + std::to_string(pEnhance ? pEnhance->ENHANCE() : 0);
  }
  SetText(m_NameLabel, strName);
}

// ---- UI_TombArea_Manager_Main ----

void UI_TombArea_Manager_Main::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pPanel = template_build::AddPopupBackdrop(root);
  AddLabel(*pPanel, "Label_Title", "Tomb Manager");
  engine::GameObject* pDropdown = AddChild(*pPanel, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  pDropdown->AddComponent<TMP_VornaDropDown>()->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  engine::GameObject* pToggles = AddChild(*pPanel, "Toggles");
  static constexpr const char* kGroupTexts[] = {"Normal", "Elite", "Rare", "Very rare", "Legend", "Ancient"};
  // The nth text, toggle name, handler in Awake and key in LIST_KEY all mean the same group, so a
  // change of order in one needs the same change in the others.
  for (size_t n = 0; n < std::size(kGroupToggles); ++n) ManagerAddToggle(*pToggles, kGroupToggles[n], kGroupTexts[n]);
  ManagerAddToggle(*pPanel, kPillagerToggle, "Reverse pillagers");
  engine::GameObject* pSort = AddButton(*pPanel, kTombSortButton, "Label", "Tomb order");
  AddImage(*pSort, "Image_Ascending");
  AddImage(*pSort, "Image_Descending");
  engine::GameObject* pRows = AddChild(*pPanel, kRows);
  int nRow = 0;
  // One row per pillager key, named Row_1 upwards. The number of rows caps how many pillagers
  // _RefreshInfo can show.
  for (const char* szKey : UI_Tomb_Main::kPillagerKeys) {
    const std::string strName = "Row_" + std::to_string(++nRow);
    UI_TombArea_Manager_GridItem::Build(*pRows, strName.c_str(), szKey);
  }
  AddButton(*pPanel, kRecvButton, "Label", "");
  AddButton(*pPanel, kStartButton, "Label", "Start");
  AddButton(*pPanel, kExitButton, "Label", "X");

  // Added after the rows and widgets exist, since its Awake collects them from the children.
  auto* pMain = root.AddComponent<UI_TombArea_Manager_Main>();
  const auto bind = [&root, pMain](const char* szButton, void (UI_TombArea_Manager_Main::*pMethod)()) {
    template_build::BindButton(root, (std::string("Panel/") + szButton).c_str(), pMain, pMethod);
  };
  bind(kTombSortButton, &UI_TombArea_Manager_Main::OnClickTombSort);
  bind(kRecvButton, &UI_TombArea_Manager_Main::OnClickManagerRecv);
  bind(kStartButton, &UI_TombArea_Manager_Main::OnClickManagerStart);
  bind(kExitButton, &UI_TombArea_Manager_Main::OnClickExit);
}

void UI_TombArea_Manager_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (m_arrGridItem.empty()) {
    std::vector<UI_TombArea_Manager_GridItem*> listRow;
    // The flag includes inactive rows. The order found here matters: the nth row receives the nth
    // pillager of the sorted list.
    self.GetComponentsInChildren(listRow, true);
    for (UI_TombArea_Manager_GridItem* pRow : listRow) m_arrGridItem.emplace_back(pRow);
  }
  using OnToggle = void (UI_TombArea_Manager_Main::*)(bool);
  static constexpr OnToggle kGroupHandlers[] = {
      &UI_TombArea_Manager_Main::OnClickNormal, &UI_TombArea_Manager_Main::OnClickElite,
      &UI_TombArea_Manager_Main::OnClickRare,   &UI_TombArea_Manager_Main::OnClickVeryRare,
      &UI_TombArea_Manager_Main::OnClickLegend, &UI_TombArea_Manager_Main::OnClickAncient};
  const auto bindToggle = [this, &self](engine::Handle<ui::Toggle>& hToggle, const char* szName, OnToggle pHandler) {
    // Leaves before subscribing when already bound; otherwise a repeated Awake would add the
    // handler again and each click would run it twice.
    if (hToggle) return;
    hToggle = ui::FindWidget<ui::Toggle>(self, szName);
    if (ui::Toggle* pToggle = hToggle.Get())
      pToggle->OnValueChanged().Add(engine::Delegate<void(bool)>::Bind(this, pHandler));
  };
  for (size_t n = 0; n < std::size(m_arrGroupToggle); ++n)
    bindToggle(m_arrGroupToggle[n], kGroupToggles[n], kGroupHandlers[n]);
  bindToggle(m_PillagerToggle, kPillagerToggle, &UI_TombArea_Manager_Main::OnClickPillagerToggle);
  if (!m_PresetDropDown) {
    m_PresetDropDown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropDown.Get()) {
      pDropdown->OnValueChanged().Add(
          engine::Delegate<void(int)>::Bind(this, &UI_TombArea_Manager_Main::OnValueChangedPreset));
    }
  }
  // Paths of more than one name start at the panel.
  engine::GameObject* pPanel = ui::FindInChildren(self, "Panel");
  engine::GameObject& panel = pPanel ? *pPanel : self;
  ManagerBind(panel, m_RecvButton, kRecvButton);
  ManagerBind(panel, m_RecvLabel, kRecvLabel);
  ManagerBind(panel, m_StartButton, kStartButton);
  if (!m_AscendingMarker) m_AscendingMarker = ui::FindInChildren(panel, kAscendingMarker);
  if (!m_DescendingMarker) m_DescendingMarker = ui::FindInChildren(panel, kDescendingMarker);
}

void UI_TombArea_Manager_Main::OnEnable() {
  Refresh();
  // The handle is kept so that OnDisable can stop the loop. Without that, each reopening would add
  // another one.
  m_InfoRoutine = StartRoutine(_InfoEverySecond(this));
}

void UI_TombArea_Manager_Main::OnDisable() {
  if (m_InfoRoutine) StopRoutine(m_InfoRoutine);
  m_InfoRoutine = {};
}

// Takes a handle instead of using this, because the screen may be destroyed while the routine is
// suspended. The check after each wait ends the loop in that case.
engine::Routine UI_TombArea_Manager_Main::_InfoEverySecond(engine::Handle<UI_TombArea_Manager_Main> hSelf) {
  WaitForSecondsRealTimeOptimized wait(kManagerRefreshSeconds);
  for (;;) {
    co_await wait;
    UI_TombArea_Manager_Main* pSelf = hSelf.Get();
    if (!engine::IsAlive(pSelf)) co_return;
    pSelf->_RefreshInfo();
    // The same wait object serves every round, so it has to be started afresh before the next
    // co_await.
    wait.RefreshTime();
  }
}

// A device setting that defaults to 1, the descending marker; 0 is ascending. The same value
// orders the forecast and goes out with the start request.
int UI_TombArea_Manager_Main::MANAGER_TOMB_SORT_MODE() { return platform::Services::Prefs().GetInt(kSortModePref, 1); }

void UI_TombArea_Manager_Main::MANAGER_TOMB_SORT_MODE(int nMode) {
  platform::Services::Prefs().SetInt(kSortModePref, nMode);
}

// _RefreshPillageSort must come before _RefreshInfo, which deals from the list it fills. On the
// first opening the other order would find that list empty and deal nothing.
void UI_TombArea_Manager_Main::Refresh() {
  _RefreshDropDown();
  _RefreshToggle();
  _RefreshPillageSort();
  _RefreshInfo();
  _RefreshButton();
  _RefreshTombSortButton();
}

void UI_TombArea_Manager_Main::_RefreshDropDown() {
  ui::Dropdown* pDropdown = m_PresetDropDown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  pDropdown->ClearOptions();
  pDropdown->AddOptions(pItems ? pItems->GetItemStorageNameList() : std::vector<std::string>());
  const TombInstanceManager* pTombs = ManagerTombs();
  const auto nPreset = static_cast<int32_t>(pTombs ? pTombs->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // Showing the stored preset is no choice of the player's: nothing is sent for it.
  pDropdown->SetValueWithoutNotify(UI_Tomb_Main::PresetIndex(nPreset));
  pDropdown->RefreshShownValue();
}

void UI_TombArea_Manager_Main::_RefreshToggle() {
  const TombSearchManager* pSearch = TombSearchManager::Instance();
  const std::vector<std::string>& listKey = pSearch->LIST_KEY();
  for (size_t n = 0; n < std::size(m_arrGroupToggle) && n < listKey.size(); ++n)
    ManagerSetToggle(m_arrGroupToggle[n], pSearch->GetInteger(listKey[n]) == 0);
  ManagerSetToggle(m_PillagerToggle, pSearch->REVERSE_PILLAGER());
}

// Shared by the six group toggles. The pillager order depends on the reverse setting alone, so it
// is not rebuilt; an index without a key is ignored.
void UI_TombArea_Manager_Main::_OnClickGroup(int nGroupIndex, bool bOn) {
  const std::vector<std::string>& listKey = TombSearchManager::Instance()->LIST_KEY();
  if (nGroupIndex < 0 || static_cast<size_t>(nGroupIndex) >= listKey.size()) return;
  platform::Services::Prefs().SetInt(listKey[nGroupIndex], bOn ? 0 : 1);
  _RefreshToggle();
  _RefreshInfo();
  _RefreshButton();
}

void UI_TombArea_Manager_Main::OnClickPillagerToggle(bool bOn) {
  // Stored first, because the refreshes below read the setting back. The buttons are left alone,
  // since the total of free places does not depend on the order of the pillagers.
  TombSearchManager::Instance()->REVERSE_PILLAGER(bOn ? 1 : 0);
  _RefreshToggle();
  _RefreshPillageSort();
  _RefreshInfo();
}

// Rebuilds the order in which pillagers are dealt tombs. Priorities 1, 3, 2 become 3, 2, 1
// normally and 1, 2, 3 when reversed.
void UI_TombArea_Manager_Main::_RefreshPillageSort() {
  const auto* pCharacters = SelfManager<CharacterInstanceManager>();
  m_listPillager = pCharacters ? pCharacters->GetPillagerList() : std::vector<CharacterInstanceData*>();
  const bool bAscending = TombSearchManager::Instance()->GetInteger(TombSearchManager::KEY_REVERSE_PILLAGER) != 0;
  const auto priority = [](const CharacterInstanceData* pPillager) {
    const CharacterTemplateData* pTemplate = pPillager->TEMPLATE_DATA();
    // A pillager without a template ranks as priority 0 and still stays in the list.
    return pTemplate ? pTemplate->PRIORITY() : 0;
  };
  // Stable, so pillagers of equal priority keep the order of GetPillagerList and their rows do not
  // swap places between redraws.
  std::stable_sort(m_listPillager.begin(), m_listPillager.end(),
                   [&](const CharacterInstanceData* a, const CharacterInstanceData* b) {
                     return bAscending ? priority(a) < priority(b) : priority(a) > priority(b);
                   });
}

// Deals the waiting tombs to the shown pillagers in order, then redraws. With A, B and C waiting,
// a first pillager holding one tomb gets A and a second holding none gets B and C.
void UI_TombArea_Manager_Main::_RefreshInfo() {
  // Every row is cleared first, including those that get no pillager this time; otherwise old
  // tombs would remain and new ones would be added behind them.
  for (const auto& hRow : m_arrGridItem) {
    if (UI_TombArea_Manager_GridItem* pRow = hRow.Get()) {
      pRow->ClearTomb();
      pRow->PARENT_HANDLER(this);
    }
  }
  const TombInstanceManager* pTombs = ManagerTombs();
  const std::vector<TombInstanceData*> listWait =
      pTombs ? pTombs->GetWaitTombInstanceDataList(MANAGER_TOMB_SORT_MODE()) : std::vector<TombInstanceData*>();
  // Shared by all rows, so a tomb is dealt at most once. A skipped row does not advance it.
  size_t nNext = 0;
  // Pillagers beyond the rows are not shown; the server's hand-out still serves them.
  const size_t nShown = std::min(m_listPillager.size(), m_arrGridItem.size());
  for (size_t n = 0; n < nShown && pTombs; ++n) {
    const CharacterInstanceData* pPillager = m_listPillager[n];
    UI_TombArea_Manager_GridItem* pRow = m_arrGridItem[n].Get();
    if (!pRow || !pPillager) continue;
    pRow->PILLAGER_TKEY(pPillager->TEMPLATE_KEY());
    for (int32_t nFree = ManagerFreePlaces(*pTombs, *pPillager); nFree > 0 && nNext < listWait.size(); --nFree)
      pRow->AddTomb(listWait[nNext++]);
  }
  // Drawing waits until the dealing is done, since a row reads its complete list of dealt tombs.
  for (const auto& hRow : m_arrGridItem) {
    if (UI_TombArea_Manager_GridItem* pRow = hRow.Get()) pRow->Refresh();
  }
}

// Sets the collect button from the number of finished tombs and the start button from whether at
// least one waiting tomb has a place.
void UI_TombArea_Manager_Main::_RefreshButton() {
  const TombInstanceManager* pTombs = ManagerTombs();
  const size_t nComplete = pTombs ? pTombs->GetCompleteList().size() : 0;
  const std::string strFormat =
      StringTableManager::HasInstance()
          ? StringTableManager::Instance()->GetString(eVornaString::STRING_TOMB_MANAGER_GET_BUTTON)
          : std::string();
  SetText(m_RecvLabel, widget_util::FormatText(strFormat, {std::to_string(nComplete)}));
  ManagerSetInteractable(m_RecvButton, nComplete > 0);

  size_t nWait = 0;
  int64_t nPlaces = 0;
  if (pTombs) {
    nWait = pTombs->GetWaitTombInstanceDataList(MANAGER_TOMB_SORT_MODE()).size();
    if (const auto* pCharacters = SelfManager<CharacterInstanceManager>()) {
      // Counts all owned pillagers, not just those with a row, so start stays available when the
      // only free place belongs to one that is not shown.
      for (const CharacterInstanceData* pPillager : pCharacters->GetPillagerList())
        nPlaces += ManagerFreePlaces(*pTombs, *pPillager);
    }
  }
  // The smaller number is how many tombs could start: 5 waiting with 0 places gives 0 and disables
  // the button, 5 waiting with 3 places gives 3.
  ManagerSetInteractable(m_StartButton, std::min<int64_t>(static_cast<int64_t>(nWait), nPlaces) > 0);
}

void UI_TombArea_Manager_Main::_RefreshTombSortButton() {
  const bool bAscending = MANAGER_TOMB_SORT_MODE() == 0;
  SetActive(m_AscendingMarker, bAscending);
  SetActive(m_DescendingMarker, !bAscending);
}

void UI_TombArea_Manager_Main::OnClickTombSort() {
  // Any value other than 0 counts as descending, so it turns to 0. The full refresh then deals
  // again in the new order.
  MANAGER_TOMB_SORT_MODE(MANAGER_TOMB_SORT_MODE() == 0 ? 1 : 0);
  Refresh();
}

void UI_TombArea_Manager_Main::OnValueChangedPreset(int nIndex) {
  if (nIndex < 0 || nIndex >= UI_Tomb_Main::kPresetCount || !ClientNetworkManager::HasInstance()) return;
  // Each preset is one bit: index 0 sends 1, index 2 sends 4. The range check above also keeps a
  // negative index out of the shift.
  ClientNetworkManager::Instance()->SendTombStorageType(
      static_cast<int32_t>(1u << nIndex), AnswerWhileAlive(this, &UI_TombArea_Manager_Main::OnReceivedTombStorage));
}

void UI_TombArea_Manager_Main::OnReceivedTombStorage(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The tomb screen has a preset dropdown too, which is brought up to date whether or not the
  // change succeeded.
  if (UI_Tomb_Main* pParent = PARENT_HANDLER()) pParent->RefreshDropDown();
}

void UI_TombArea_Manager_Main::OnClickManagerStart() {
  if (!ClientNetworkManager::HasInstance()) return;
  // Only the tomb order and the pillager order are passed, not the tombs dealt to the rows. The
  // rows are therefore a forecast, and the refresh after the answer shows what really started.
  ClientNetworkManager::Instance()->SendTombManagerStart(
      MANAGER_TOMB_SORT_MODE(), TombSearchManager::Instance()->GetInteger(TombSearchManager::KEY_REVERSE_PILLAGER),
      AnswerWhileAlive(this, &UI_TombArea_Manager_Main::OnReceivedManagerStart));
}

void UI_TombArea_Manager_Main::OnReceivedManagerStart(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  Refresh();
}

void UI_TombArea_Manager_Main::OnClickManagerRecv() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombManagerRecv(
      AnswerWhileAlive(this, &UI_TombArea_Manager_Main::OnReceivedManagerRecv));
}

// The reward popup opens only on success with a non-empty array, while the refresh at the end runs
// for any result, so the rows and the count follow the stored tombs.
void UI_TombArea_Manager_Main::OnReceivedManagerRecv(ePacketMessageType, ePacketResult eResult,
                                                     const json::NodePtr& body) {
  if (eResult == ePacketResult::SUCCESS && UIManager::HasInstance()) {
    json::NodePtr arrReward = ClientBodyProcess::GetArrayData1(body);
    const size_t nCount = arrReward && arrReward->IsArray() ? arrReward->Elements().size() : 0;
    if (nCount > 0) {
      // A count equal to kSmallRewardCount still uses the small popup. The array travels as a
      // json::NodePtr inside std::any, so the receiver must cast to exactly that type.
      UIManager::Instance()->AddMakeUI(
          eUIType::Pf_Ui_Priority_2,
          nCount <= kSmallRewardCount ? eUIType::Pf_Ui_Reward_ResultPopup : eUIType::Pf_Ui_Reward_Big_ResultPopup,
          {std::any(arrReward)});
    }
  }
  Refresh();
}

void UI_TombArea_Manager_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// ---- UI_TombArea_Manager_Open_Main ----

void UI_TombArea_Manager_Open_Main::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pPanel = template_build::AddPopupBackdrop(root);
  AddLabel(*pPanel, "Label_Title", "Tomb Manager");
  AddLabel(*pPanel, kDescLabel, "The manager hands out every waiting tomb and collects every finished one.");
  AddButton(*pPanel, kFreeOpenButton, "Label", "Open for free");
  engine::GameObject* pBuy = AddButton(*pPanel, kBuyOpenButton, "Label", "Buy");
  AddLabel(*pBuy, "Label_Cost", "");
  AddButton(*pPanel, kExitButton, "Label", "X");
  auto* pPopup = root.AddComponent<UI_TombArea_Manager_Open_Main>();
  // The free and the buy button send the same request, without a price or a free flag. Refresh
  // shows one of them, so the choice between them is display only.
  template_build::BindButton(root, "Panel/Btn_FreeOpen", pPopup, &UI_TombArea_Manager_Open_Main::OnClickBuy);
  template_build::BindButton(root, "Panel/Btn_BuyOpen", pPopup, &UI_TombArea_Manager_Open_Main::OnClickBuy);
  template_build::BindButton(root, "Panel/Btn_Exit", pPopup, &UI_TombArea_Manager_Open_Main::OnClickExit);
}

void UI_TombArea_Manager_Open_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_FreeOpenObject) m_FreeOpenObject = ui::FindInChildren(self, kFreeOpenButton);
  if (!m_BuyOpenObject) m_BuyOpenObject = ui::FindInChildren(self, kBuyOpenButton);
  engine::GameObject* pPanel = ui::FindInChildren(self, "Panel");
  ManagerBind(self, m_DescLabel, kDescLabel);
  // The label lies below the buy button, so its nested path is resolved from the panel, not from
  // the root.
  ManagerBind(pPanel ? *pPanel : self, m_CostLabel, kCostLabel);
}

// True only when the own user exists and the opening condition is named, known and complete. Any
// failed test leads to the paid button.
bool UI_TombArea_Manager_Open_Main::OpensFree() {
  const TombManagerOpenData& open = TombTemplateManager::Instance()->GetTombPublicData()->MANAGER_OPEN_DATA();
  // A key naming no condition would read as complete here while the purchase is charged.
  const UserData* pSelf = SelfUser();
  // The tests stop at the first failure, so the user is dereferenced only after the null check and
  // the completion test only sees a key that names a condition.
  return pSelf && !open.OPEN_CONDITION_KEY.empty() &&
         MissionTemplateManager::Instance()->GetMissionConditionData(open.OPEN_CONDITION_KEY) &&
         IsMissionConditionKeyComplete(open.OPEN_CONDITION_KEY, 0, *pSelf);
}

void UI_TombArea_Manager_Open_Main::Refresh() {
  // Refresh can be called before Awake has run, so an unbound button triggers the binding here.
  if (!m_FreeOpenObject) Awake();
  const TombManagerOpenData& open = TombTemplateManager::Instance()->GetTombPublicData()->MANAGER_OPEN_DATA();
  const bool bFree = OpensFree();
  SetActive(m_FreeOpenObject, bFree);
  SetActive(m_BuyOpenObject, !bFree);
  // Without a condition text of its own the popup keeps its general one.
  if (!open.OPEN_CONDITION_DESC.empty()) SetText(m_DescLabel, Localised(open.OPEN_CONDITION_DESC));
  // Set even when opening is free; the label sits on the buy button and is hidden with it.
  SetText(m_CostLabel, VornaGlobal::ConvertVornaNumber(open.BUY_COST_COUNT, 0));
}

void UI_TombArea_Manager_Open_Main::OnClickBuy() {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendTombManagerBuy(
      AnswerWhileAlive(this, &UI_TombArea_Manager_Open_Main::OnReceivedTombManagerBuy));
}

void UI_TombArea_Manager_Open_Main::OnReceivedTombManagerBuy(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // Runs before the popup closes, because closing may destroy this object and the stored action
  // with it. Both steps happen for any result, so a refused purchase closes the popup too.
  if (m_RefreshAction) m_RefreshAction();
  OnClickExit();
}

void UI_TombArea_Manager_Open_Main::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }

// Ties each popup's UI type name to its builder. It has to run before either popup is first opened
// by that name.
void RegisterTombManagerScreenTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_TombArea_Manager)),
                                          &UI_TombArea_Manager_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_TombArea_Manager_Open_Condition_Popup)),
                                          &UI_TombArea_Manager_Open_Main::BuildTemplate);
}
