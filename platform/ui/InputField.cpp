#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace ui {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The start of the code point before nOffset; a stray continuation byte counts alone.
size_t PreviousStart(std::string_view strText, size_t nOffset) {
  if (nOffset == 0) return 0;
  size_t nStart = nOffset - 1;
  while (nStart > 0 && nOffset - nStart < 4 && IsContinuation(strText[nStart])) --nStart;
  return nStart + text::Utf8SequenceLength(strText, nStart) == nOffset ? nStart : nOffset - 1;
}

size_t NextEnd(std::string_view strText, size_t nOffset) {
  return nOffset + std::max<size_t>(text::Utf8SequenceLength(strText, nOffset), nOffset < strText.size() ? 1 : 0);
}

// The offset clamped to the text and moved back onto a code point's start.
size_t OnBoundary(std::string_view strText, size_t nOffset) {
  nOffset = std::min(nOffset, strText.size());
  size_t nStart = 0;
  while (nStart < nOffset) {
    const size_t nNext = NextEnd(strText, nStart);
    if (nNext > nOffset) break;
    nStart = nNext;
  }
  return nStart;
}

}  // namespace

void InputField::SetText(std::string strText) {
  if (strText == m_strText) return;
  m_strText = std::move(strText);
  m_nCaret = m_strText.size();
  // A copy: a listener may set the text again while the event runs.
  const std::string strNow = m_strText;
  m_OnValueChanged.Invoke(strNow);
}

void InputField::SetTextWithoutNotify(std::string strText) {
  m_strText = std::move(strText);
  m_nCaret = m_strText.size();
}

bool InputField::Type(std::string strText) {
  if (!CanBeClicked()) return false;
  SetText(std::move(strText));
  return true;
}

bool InputField::EndEdit() {
  if (!CanBeClicked()) return false;
  m_strComposition.clear();
  const std::string strNow = m_strText;
  m_OnEndEdit.Invoke(strNow);
  return true;
}

bool InputField::Submit() {
  if (!CanBeClicked()) return false;
  m_strComposition.clear();
  const std::string strNow = m_strText;
  m_OnSubmit.Invoke(strNow);
  m_OnEndEdit.Invoke(strNow);
  return true;
}

bool InputField::Click() {
  if (!CanBeClicked()) return false;
  EventSystem::SetFocus(this);
  return true;
}

bool InputField::IsFocused() const { return EventSystem::FocusedField() == this; }

void InputField::SetCaret(size_t nCaret) { m_nCaret = OnBoundary(m_strText, nCaret); }

void InputField::_Replace(std::string strText, size_t nCaret) {
  const std::string strTail = m_strText.substr(std::min(m_nCaret, m_strText.size()));
  const std::string strWanted = strText;
  SetText(std::move(strText));
  // A listener that cut or cleaned the text: the caret stays before the old tail where that tail
  // survived, else where it was meant to go, within the text.
  if (m_strText == strWanted) {
    m_nCaret = OnBoundary(m_strText, nCaret);
  } else if (m_strText.size() >= strTail.size() && m_strText.ends_with(strTail)) {
    m_nCaret = OnBoundary(m_strText, m_strText.size() - strTail.size());
  } else {
    m_nCaret = OnBoundary(m_strText, nCaret);
  }
}

bool InputField::Insert(std::string_view strTyped) {
  if (!CanBeClicked()) return false;
  m_strComposition.clear();
  if (strTyped.empty()) return true;
  const size_t nCaret = OnBoundary(m_strText, m_nCaret);
  // Typed bytes that are no UTF-8 go in as U+FFFD, never as broken text.
  const std::string strClean = text::ToValidUtf8(strTyped);
  std::string strNew = m_strText;
  strNew.insert(nCaret, strClean);
  m_nCaret = nCaret;
  _Replace(std::move(strNew), nCaret + strClean.size());
  return true;
}

bool InputField::Edit(eEditKey eKey) {
  if (!CanBeClicked()) return false;
  m_nCaret = OnBoundary(m_strText, m_nCaret);
  switch (eKey) {
    case eEditKey::Backspace: {
      if (m_nCaret == 0) return true;
      const size_t nStart = PreviousStart(m_strText, m_nCaret);
      std::string strNew = m_strText;
      strNew.erase(nStart, m_nCaret - nStart);
      _Replace(std::move(strNew), nStart);
      return true;
    }
    case eEditKey::Delete: {
      if (m_nCaret >= m_strText.size()) return true;
      std::string strNew = m_strText;
      strNew.erase(m_nCaret, NextEnd(m_strText, m_nCaret) - m_nCaret);
      // The caret stays; the tail it stands before lost its first code point.
      const size_t nCaret = m_nCaret;
      m_nCaret = NextEnd(m_strText, m_nCaret);
      _Replace(std::move(strNew), nCaret);
      return true;
    }
    case eEditKey::Home:
      m_nCaret = 0;
      return true;
    case eEditKey::End:
      m_nCaret = m_strText.size();
      return true;
    case eEditKey::Left:
      m_nCaret = PreviousStart(m_strText, m_nCaret);
      return true;
    case eEditKey::Right:
      m_nCaret = std::min(m_strText.size(), NextEnd(m_strText, m_nCaret));
      return true;
    case eEditKey::Submit:
      // Enter leaves the field, as the end of an edit does on a phone.
      if (IsFocused()) EventSystem::ReleaseFocus();
      return Submit();
  }
  return false;
}

std::string InputField::DisplayText(size_t& nCaret) const {
  const size_t nAt = OnBoundary(m_strText, m_nCaret);
  if (m_bSecret) {
    const auto fnMask = [](std::string_view strPart) {
      size_t nPoints = 0;
      for (const char c : strPart) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++nPoints;
      }
      return std::string(nPoints, '*');
    };
    std::string strShown = fnMask(std::string_view(m_strText).substr(0, nAt)) + fnMask(m_strComposition);
    nCaret = strShown.size();
    return strShown + fnMask(std::string_view(m_strText).substr(nAt));
  }
  std::string strShown = m_strText;
  strShown.insert(nAt, m_strComposition);
  nCaret = nAt + m_strComposition.size();
  return strShown;
}

}  // namespace ui
