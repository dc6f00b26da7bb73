#pragma once
// The small loading indicator, made once from a built-in template and kept for the whole run, and
// the label of a progress bar.

#include <string>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
class Scrollbar;
}  // namespace ui

class UI_MiniLoading_Main : public CacheObject {
 public:
  // The built-in template the title state makes the indicator from.
  static constexpr const char* kTemplateName = "MiniLoading/Pf_Ui_Mini_Loading_Popup";
  static constexpr const char* kMessageLabel = "Label_Message";
  static void BuildTemplate(engine::GameObject& root);
  // Registers kTemplateName as a built-in template unless something registered it first.
  static void RegisterTemplate();

  // The one indicator; null until one was made or after it was destroyed.
  static UI_MiniLoading_Main* Instance() { return s_Instance.Get(); }

  // Shows the indicator with the text, or with the label's template text when the text is empty.
  void Show(const std::string& strText);
  void Hide();
  const std::string& DEFAULT_MESSAGE() const { return m_strDefaultMessage; }

  engine::Handle<ui::Label> m_LoadingMessageLabel;

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<UI_MiniLoading_Main> s_Instance;
  std::string m_strDefaultMessage;
};

class UI_Loading_EventHandler : public CacheObject {
 public:
  // Bar size = the fraction; label = the whole percentage, a blank and "%".
  void SetValue(float fValue);

  engine::Handle<ui::Scrollbar> m_Slider;
  engine::Handle<ui::Label> m_Label;
};
