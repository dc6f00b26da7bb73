#pragma once
// A one-line text entry. Headless there is no keyboard: the host or a test types, ends the edit or
// submits.

#include <string>

#include "platform/engine/Delegate.h"
#include "platform/ui/Selectable.h"

namespace ui {

class InputField : public Selectable {
 public:
  using TextEvent = engine::MulticastDelegate<void(const std::string&)>;

  const std::string& Text() const { return m_strText; }
  // Raises the value-changed event when the text differs.
  void SetText(std::string strText);
  void SetTextWithoutNotify(std::string strText) { m_strText = std::move(strText); }

  // What the player does; each returns false, changing nothing, when the field cannot be used.
  bool Type(std::string strText);
  bool EndEdit();
  // Submitting also ends the edit.
  bool Submit();

  TextEvent& OnValueChanged() { return m_OnValueChanged; }
  TextEvent& OnEndEdit() { return m_OnEndEdit; }
  TextEvent& OnSubmit() { return m_OnSubmit; }

 private:
  std::string m_strText;
  TextEvent m_OnValueChanged;
  TextEvent m_OnEndEdit;
  TextEvent m_OnSubmit;
};

}  // namespace ui
