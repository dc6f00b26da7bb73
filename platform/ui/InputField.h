#pragma once
// A one-line text entry with a caret. Headless there is no keyboard: the host or a test types, ends
// the edit or submits; a desktop window forwards the keys and the typed text of the focused field.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Delegate.h"
#include "platform/ui/Selectable.h"

namespace ui {

// The editing keys a field understands beside typed text.
enum class eEditKey { Backspace, Delete, Home, End, Left, Right, Submit };

class InputField : public Selectable {
 public:
  using TextEvent = engine::MulticastDelegate<void(const std::string&)>;

  const std::string& Text() const { return m_strText; }
  // Raises the value-changed event when the text differs; the caret goes to the end.
  void SetText(std::string strText);
  void SetTextWithoutNotify(std::string strText);

  // What the player does; each returns false, changing nothing, when the field cannot be used.
  bool Type(std::string strText);
  bool EndEdit();
  // Submitting also ends the edit.
  bool Submit();

  // A click focuses the field for typing (the event system keeps the one focused field).
  bool Click() override;
  bool IsFocused() const;

  // The caret as a byte offset into the text, always on a code point's start.
  size_t Caret() const { return m_nCaret; }
  void SetCaret(size_t nCaret);
  // Typed UTF-8 text goes in at the caret. The value-changed listeners may rewrite the text (a
  // length cut, removed spaces): the caret then keeps its place before the text that followed it.
  bool Insert(std::string_view strTyped);
  // Backspace and Delete remove one code point, never part of one; Submit is the Enter key.
  bool Edit(eEditKey eKey);
  // Text an input method is still composing: shown at the caret, not yet part of the text.
  const std::string& Composition() const { return m_strComposition; }
  void SetComposition(std::string strComposition) { m_strComposition = std::move(strComposition); }
  // The text as drawn: the composition at the caret. nCaret gets the caret's offset in it.
  std::string DisplayText(size_t& nCaret) const;
  // A secret field (a password) draws one '*' a code point, never the text itself.
  bool IS_SECRET() const { return m_bSecret; }
  void IS_SECRET(bool bSecret) { m_bSecret = bSecret; }

  TextEvent& OnValueChanged() { return m_OnValueChanged; }
  TextEvent& OnEndEdit() { return m_OnEndEdit; }
  TextEvent& OnSubmit() { return m_OnSubmit; }

 private:
  // Sets the text through the listeners and puts the caret before the kept tail of the old text.
  void _Replace(std::string strText, size_t nCaret);

  std::string m_strText;
  size_t m_nCaret = 0;
  std::string m_strComposition;
  bool m_bSecret = false;
  TextEvent m_OnValueChanged;
  TextEvent m_OnEndEdit;
  TextEvent m_OnSubmit;
};

}  // namespace ui
