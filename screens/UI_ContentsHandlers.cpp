/*
 * Shows or hides UI objects and toggles their buttons according to whether a feature is switched
 * on or its condition is met. The answers come from ContentsConditionSource and
 * ContentsConditionManager, and each Refresh pushes them into the handler's objects. The polling
 * handlers run a routine that starts in OnEnable and stops in OnDisable, while the lock handler
 * refreshes on enable. The grid handler first refreshes its button entries, then widens the grid
 * cells by how many are off.
 */
#include "screens/UI_ContentsHandlers.h"

#include "core/ContentsConditionManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "core/ui/StringTableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"

namespace {

const UserData* GetSelfUser() {
  const IContentsConditionSource* pSource = ContentsConditionSource::Get();
  return pSource ? pSource->GetSelf() : nullptr;
}

// Without a registered source every feature counts as off, so whatever depends on a switch is
// hidden.
bool IsContentsOn(eContentsOnOffType eType) {
  const IContentsConditionSource* pSource = ContentsConditionSource::Get();
  return pSource && pSource->IsContentsOn(eType);
}

void SetShown(const engine::Handle<engine::GameObject>& hObject, bool bShown) {
  if (engine::GameObject* pObject = hObject.Get()) pObject->SetActive(bShown);
}

using widget_util::SetInteractable;

}  // namespace

// ---- UI_ContentsHide_Handler ----

void UI_ContentsHide_Handler::OnEnable() { m_RefreshRoutine = StartRoutine(_RefreshRoutine()); }

void UI_ContentsHide_Handler::OnDisable() {
  StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

// The loop has no exit of its own; OnDisable ends it through the stored handle. The first Refresh
// runs before any wait.
engine::Routine UI_ContentsHide_Handler::_RefreshRoutine() {
  WaitForSecondsRealTimeOptimized wait(kContentsRefreshSeconds);
  for (;;) {
    Refresh();
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_ContentsHide_Handler::_SetOpen(bool bOpen) {
  SetShown(m_HideObject, bOpen);
  SetInteractable(m_Button, bOpen);
}

void UI_ContentsHide_Handler::Refresh() {
  // A switched-off feature stays hidden whatever its mission state.
  if (m_ContentsOnOffType != eContentsOnOffType::NONE && !IsContentsOn(m_ContentsOnOffType)) {
    _SetOpen(false);
    return;
  }
  _SetOpen(ContentsConditionManager::Instance()->ContentsConditionCheck(m_ContentsType, GetSelfUser()));
}

// ---- UI_ContentsLock_Handler ----

void UI_ContentsLock_Handler::OnEnable() { Refresh(); }

// The check hands back the condition through pCondition. The label is rewritten only while locked
// and with a condition at hand; otherwise it keeps its last text.
void UI_ContentsLock_Handler::Refresh() {
  const ContentsConditionData* pCondition = nullptr;
  const bool bOpen =
      ContentsConditionManager::Instance()->ContentsConditionCheck(m_ContentsType, GetSelfUser(), pCondition);
  SetShown(m_LockObject, !bOpen);
  SetInteractable(m_Button, bOpen);
  ui::Label* pLabel = m_DescLabel.Get();
  if (!bOpen && pLabel && pCondition) {
    pLabel->SetText(StringTableManager::Instance()->GetString(pCondition->DESC()));
  }
}

// ---- UI_ContentsOnOff_Handler_Button ----

void UI_ContentsOnOff_Handler_Button::Refresh() {
  if (m_ContentsOnOffType != eContentsOnOffType::NONE) m_bContents = IsContentsOn(m_ContentsOnOffType);
  const bool bShown = m_ContentsOnOffType == eContentsOnOffType::NONE || m_bContents;
  SetShown(m_RootObject, bShown);
  SetInteractable(m_Button, bShown);
}

// ---- UI_ContentsOnOff_Handler ----

void UI_ContentsOnOff_Handler::OnEnable() {
  // Must be read before the first Refresh, which computes the widened cells from it.
  if (ui::GridLayoutGroup* pGrid = m_GridLayout.Get()) m_fCellWidth = pGrid->CellSize().x;
  if (m_bRefresh) {
    m_RefreshRoutine = StartRoutine(_RefreshRoutine());
  } else {
    Refresh();
  }
}

void UI_ContentsOnOff_Handler::OnDisable() {
  // Puts the original width back, so the next OnEnable doesn't take a widened cell as its base.
  if (ui::GridLayoutGroup* pGrid = m_GridLayout.Get()) pGrid->SetCellSize({m_fCellWidth, pGrid->CellSize().y});
  StopRoutine(m_RefreshRoutine);
  m_RefreshRoutine = {};
}

engine::Routine UI_ContentsOnOff_Handler::_RefreshRoutine() {
  WaitForSecondsRealTimeOptimized wait(kContentsRefreshSeconds);
  for (;;) {
    Refresh();
    wait.RefreshTime();
    co_await wait;
  }
}

void UI_ContentsOnOff_Handler::Refresh() {
  if (m_listButton.empty()) return;
  int nOffCount = 0;
  for (const auto& hButton : m_listButton) {
    UI_ContentsOnOff_Handler_Button* pButton = hButton.Get();
    if (!pButton) continue;
    pButton->Refresh();
    if (!pButton->CONTENTS()) ++nOffCount;
  }
  if (m_listLayoutObject.empty()) return;
  // Each entry that is off is taken to free one layout slot.
  const int nShown = static_cast<int>(m_listLayoutObject.size()) - nOffCount;
  ui::GridLayoutGroup* pGrid = m_GridLayout.Get();
  // Nothing to share out when none are off, and nShown below 1 would break the division that
  // follows. With width 120, four layout objects and one off, nShown is 3 and the cells become 120
  // + 40 = 160.
  if (!pGrid || nOffCount < 1 || nShown < 1) return;
  // Always from the width remembered at enable, so repeated refreshes do not compound.
  pGrid->SetCellSize({m_fCellWidth + m_fCellWidth / static_cast<float>(nShown), pGrid->CellSize().y});
}
