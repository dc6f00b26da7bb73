#pragma once
// A drop-down: a caption showing the chosen option and a list of options that opens over a
// full-screen click blocker. Clicking the blocker closes the list.

#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Dropdown : public Selectable {
 public:
  // Option texts; a caller may rename them in place and then refresh the shown value.
  std::vector<std::string>& Options() { return m_listOptions; }
  const std::vector<std::string>& Options() const { return m_listOptions; }
  // Also selects the first option, without raising the change event.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& listTexts);

  int Value() const { return m_nValue; }
  // Clamped to the options; raises the change event when the value differs. Ignored without options.
  void SetValue(int nValue);
  void SetValueWithoutNotify(int nValue);
  engine::MulticastDelegate<void(int)>& OnValueChanged() { return m_OnValueChanged; }

  // The label that shows the chosen option's text.
  Label* CaptionLabel() const { return m_captionLabel.Get(); }
  void SetCaptionLabel(Label* pLabel) { m_captionLabel = pLabel; }
  void RefreshShownValue();

  // Option rows are built from this template when set (each holding a Toggle and a Label), else
  // made plain. Rows are named "Item <index>: <text>".
  void SetItemTemplate(const engine::Prefab* pTemplate) { m_itemTemplate = pTemplate; }

  // Opens the list under the drop-down and the blocker under the root canvas.
  void Show();
  void Hide();
  bool IsShown() const { return static_cast<bool>(m_list); }
  engine::GameObject* List() const { return m_list.Get(); }
  // The blocker made when the list opened, while it lives.
  engine::GameObject* Blocker() const { return m_blocker.Get(); }

  // Opens the list.
  bool Click() override;

 protected:
  // Makes the full-screen blocker under the root canvas's object (or the drop-down's root).
  virtual engine::GameObject* CreateBlocker(engine::Transform& root);
  void OnDisable() override;

 private:
  engine::GameObject* CreateRow(engine::Transform& list, int nIndex);
  void Apply(int nValue, bool bNotify);

  std::vector<std::string> m_listOptions;
  int m_nValue = 0;
  engine::Handle<Label> m_captionLabel;
  engine::Handle<const engine::Prefab> m_itemTemplate;
  engine::Handle<engine::GameObject> m_list;
  engine::Handle<engine::GameObject> m_blocker;
  engine::MulticastDelegate<void(int)> m_OnValueChanged;
};

}  // namespace ui
