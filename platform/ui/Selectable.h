#pragma once
// Widgets the player operates: buttons, toggles and their groups, sliders and scroll bars.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"

namespace ui {

class Selectable : public engine::Component {
 public:
  bool Interactable() const { return m_bInteractable; }
  void SetInteractable(bool bInteractable) { m_bInteractable = bInteractable; }
  // Its own flag and every canvas group above it allow use.
  bool IsInteractable() const;

  // What a click on the widget does; false when it did nothing (not usable, or not clickable).
  virtual bool Click() { return false; }

 protected:
  // A widget that is active, enabled and interactable.
  bool CanBeClicked() const { return IsActiveAndEnabled() && IsInteractable(); }

 private:
  bool m_bInteractable = true;
};

class Button : public Selectable {
 public:
  engine::ActionList& OnClick() { return m_OnClick; }
  bool Click() override;

 private:
  engine::ActionList m_OnClick;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool IsOn() const { return m_bIsOn; }
  // Raises the change event only when the state changes. In a group that does not allow all off, the
  // one toggle that is on stays on.
  void SetIsOn(bool bOn);
  void SetIsOnWithoutNotify(bool bOn);
  engine::MulticastDelegate<void(bool)>& OnValueChanged() { return m_OnValueChanged; }

  ToggleGroup* Group() const { return m_group.Get(); }
  // Joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* pGroup);

  // Flips the state.
  bool Click() override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Apply(bool bOn, bool bNotify, bool bForce);

  bool m_bIsOn = false;
  engine::Handle<ToggleGroup> m_group;
  engine::MulticastDelegate<void(bool)> m_OnValueChanged;
};

// At most one member is on: turning one on turns the others off, each raising its change event.
class ToggleGroup : public engine::Component {
 public:
  bool AllowSwitchOff() const { return m_bAllowSwitchOff; }
  void SetAllowSwitchOff(bool bAllow) { m_bAllowSwitchOff = bAllow; }
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  // Also when switching off is not allowed.
  void SetAllTogglesOff(bool bNotify = true);
  std::vector<Toggle*> Toggles() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  void NotifyToggleOn(const Toggle& toggle, bool bNotify);
  bool AnyOtherOn(const Toggle& toggle) const;

  bool m_bAllowSwitchOff = false;
  std::vector<engine::Handle<Toggle>> m_listToggles;
};

class Slider : public Selectable {
 public:
  float MinValue() const { return m_fMinValue; }
  float MaxValue() const { return m_fMaxValue; }
  // Changing a bound clamps the value again, which may raise the change event.
  void SetMinValue(float fMin);
  void SetMaxValue(float fMax);
  bool WholeNumbers() const { return m_bWholeNumbers; }
  void SetWholeNumbers(bool bWhole);

  float Value() const { return m_fValue; }
  // Clamped to the bounds and rounded when whole numbers are on; raises the event on a change.
  void SetValue(float fValue);
  void SetValueWithoutNotify(float fValue);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  engine::MulticastDelegate<void(float)>& OnValueChanged() { return m_OnValueChanged; }

 private:
  void Apply(float fValue, bool bNotify);

  float m_fMinValue = 0;
  float m_fMaxValue = 1;
  float m_fValue = 0;
  bool m_bWholeNumbers = false;
  engine::MulticastDelegate<void(float)> m_OnValueChanged;
};

// A bar whose handle covers a share of its length; also used as a progress bar.
class Scrollbar : public Selectable {
 public:
  // Both 0..1, clamped.
  float Value() const { return m_fValue; }
  void SetValue(float fValue);
  float Size() const { return m_fSize; }
  void SetSize(float fSize);
  engine::MulticastDelegate<void(float)>& OnValueChanged() { return m_OnValueChanged; }

 private:
  float m_fValue = 0;
  float m_fSize = 0.2f;
  engine::MulticastDelegate<void(float)> m_OnValueChanged;
};

}  // namespace ui
