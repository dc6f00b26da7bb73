/*
 * Holds the state of the clickable and draggable widgets and raises their change events. Clicks
 * first pass the shared usability test. Toggles, sliders and bars drop a value equal to the
 * current one, so a listener that writes the same value back does not start a loop. A toggle and
 * its group work both ways: the toggle registers itself, and the group calls back into
 * Toggle::Apply to switch the other members off.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

// ---- Selectable, Button ----

bool Selectable::IsInteractable() const {
  // The object is tested before it is dereferenced, so a component without one is not
  // interactable.
  return m_bInteractable && GetGameObject() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

bool Button::Click() {
  if (!CanBeClicked()) return false;
  m_OnClick.Invoke();
  return true;
}

// ---- Toggle ----

void Toggle::SetIsOn(bool bOn) { Apply(bOn, true, false); }
void Toggle::SetIsOnWithoutNotify(bool bOn) { Apply(bOn, false, false); }

void Toggle::Apply(bool bOn, bool bNotify, bool bForce) {
  if (m_bIsOn == bOn) return;
  ToggleGroup* pGroup = m_group.Get();
  // Refuses to turn off the last toggle that is on, unless the group allows it or the caller
  // forces it.
  if (!bOn && !bForce && pGroup && !pGroup->AllowSwitchOff() && !pGroup->AnyOtherOn(*this)) return;
  // Set before the others go off, so their listeners already find this toggle on.
  m_bIsOn = bOn;
  // The others go off first, so their listeners have run when this one hears it is on.
  if (bOn && pGroup) pGroup->NotifyToggleOn(*this, bNotify);
  if (bNotify) m_OnValueChanged.Invoke(m_bIsOn);
}

void Toggle::SetGroup(ToggleGroup* pGroup) {
  if (m_group.Get() == pGroup) return;
  if (ToggleGroup* pOld = m_group.Get()) pOld->Unregister(*this);
  m_group = pGroup;
  if (!pGroup) return;
  pGroup->Register(*this);
  // The newcomer wins: if A is on in the group and B joins while on, A goes off and raises its
  // event.
  if (m_bIsOn) pGroup->NotifyToggleOn(*this, true);
}

bool Toggle::Click() {
  if (!CanBeClicked()) return false;
  SetIsOn(!m_bIsOn);
  return true;
}

void Toggle::OnDestroy() {
  if (ToggleGroup* pGroup = m_group.Get()) pGroup->Unregister(*this);
  m_group.Reset();
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(m_listToggles.begin(), m_listToggles.end(), &toggle) == m_listToggles.end()) {
    m_listToggles.emplace_back(&toggle);
  }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  // Handles whose toggle is gone are dropped in the same pass.
  std::erase_if(m_listToggles, [&](const engine::Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> list;
  for (const auto& handle : m_listToggles) {
    if (Toggle* p = handle.Get()) list.push_back(p);
  }
  return list;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* p : Toggles()) {
    if (p->IsOn()) return p;
  }
  return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (Toggle* p : Toggles()) {
    if (p != &toggle && p->IsOn()) return true;
  }
  return false;
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool bNotify) {
  // Toggles() returns a separate list, so a listener that joins or leaves the group during Apply
  // does not disturb this loop.
  for (Toggle* p : Toggles()) {
    if (p != &toggle) p->Apply(false, bNotify, true);
  }
}

void ToggleGroup::SetAllTogglesOff(bool bNotify) {
  // Forced, since otherwise a group that does not allow switching off would keep its last toggle
  // on.
  for (Toggle* p : Toggles()) p->Apply(false, bNotify, true);
}

// ---- Slider ----

void Slider::SetMinValue(float fMin) {
  // Moving both bounds can raise two events: from 0..1 at value 0, a minimum of 5 gives the range
  // 1..5 and value 1, then a maximum of 10 gives 5..10 and value 5.
  m_fMinValue = fMin;
  Apply(m_fValue, true);
}

void Slider::SetMaxValue(float fMax) {
  m_fMaxValue = fMax;
  Apply(m_fValue, true);
}

void Slider::SetWholeNumbers(bool bWhole) {
  m_bWholeNumbers = bWhole;
  Apply(m_fValue, true);
}

void Slider::SetValue(float fValue) { Apply(fValue, true); }
void Slider::SetValueWithoutNotify(float fValue) { Apply(fValue, false); }

void Slider::Apply(float fValue, bool bNotify) {
  // NaN would pass through the clamp and never equal the stored value, so it is turned away first.
  if (std::isnan(fValue)) return;
  // The bounds may be crossed, and std::clamp needs the low one first.
  const float fLow = std::min(m_fMinValue, m_fMaxValue);
  const float fHigh = std::max(m_fMinValue, m_fMaxValue);
  fValue = std::clamp(fValue, fLow, fHigh);
  if (m_bWholeNumbers) fValue = std::round(fValue);
  if (fValue == m_fValue) return;
  m_fValue = fValue;
  if (bNotify) m_OnValueChanged.Invoke(m_fValue);
}

float Slider::NormalizedValue() const {
  if (m_fMaxValue == m_fMinValue) return 0;
  // Works for crossed bounds too: minimum 10, maximum 0 and value 7.5 give -2.5 / -10 = 0.25.
  return std::clamp((m_fValue - m_fMinValue) / (m_fMaxValue - m_fMinValue), 0.f, 1.f);
}

// ---- Scrollbar ----

void Scrollbar::SetValue(float fValue) {
  if (std::isnan(fValue)) return;
  fValue = std::clamp(fValue, 0.f, 1.f);
  if (fValue == m_fValue) return;
  m_fValue = fValue;
  m_OnValueChanged.Invoke(m_fValue);
}

void Scrollbar::SetSize(float fSize) {
  // NaN keeps the old size, and no size change raises an event.
  if (!std::isnan(fSize)) m_fSize = std::clamp(fSize, 0.f, 1.f);
}

}  // namespace ui
