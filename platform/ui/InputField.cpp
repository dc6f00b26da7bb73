#include "platform/ui/InputField.h"

namespace ui {

void InputField::SetText(std::string strText) {
  if (strText == m_strText) return;
  m_strText = std::move(strText);
  // A copy: a listener may set the text again while the event runs.
  const std::string strNow = m_strText;
  m_OnValueChanged.Invoke(strNow);
}

bool InputField::Type(std::string strText) {
  if (!CanBeClicked()) return false;
  SetText(std::move(strText));
  return true;
}

bool InputField::EndEdit() {
  if (!CanBeClicked()) return false;
  const std::string strNow = m_strText;
  m_OnEndEdit.Invoke(strNow);
  return true;
}

bool InputField::Submit() {
  if (!CanBeClicked()) return false;
  const std::string strNow = m_strText;
  m_OnSubmit.Invoke(strNow);
  m_OnEndEdit.Invoke(strNow);
  return true;
}

}  // namespace ui
