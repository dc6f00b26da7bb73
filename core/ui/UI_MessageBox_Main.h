#pragma once
// The standard message box (screen Pf_Ui_MessageBox), filled by the screen manager's queue, and
// the title screen's own box, which the title screen fills and shows outside that queue.

#include <functional>
#include <string>

#include "core/CacheObject.h"
#include "core/ui/eMessageBoxType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
}

class UI_MessageBox_Main : public CacheObject {
 public:
  // Names of the template's parts.
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kOkRow = "OK";
  static constexpr const char* kOkCancelRow = "OK_Cancel";
  static constexpr const char* kOkButton = "OK/Btn_Ok";
  static constexpr const char* kSubmitButton = "OK_Cancel/Btn_Submit";
  static constexpr const char* kCancelButton = "OK_Cancel/Btn_Cancel";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kOkLabel = "OK/Btn_Ok/Label_Ok";
  static constexpr const char* kSubmitLabel = "OK_Cancel/Btn_Submit/Label_Submit";
  static constexpr const char* kCancelLabel = "OK_Cancel/Btn_Cancel/Label_Cancel";

  // The screen's object tree: labels, the two button rows, the exit button, this component and the
  // popup-stack request.
  static void BuildTemplate(engine::GameObject& root);

  // Title and text are looked up as string-table keys when bStringLookup is set (a text that is
  // no key shows as it is). OK shows the one-button row labelled by the submit key; OK_CANCEL the
  // two-button row. An empty key keeps the button label's template text.
  void Set(const std::string& strTitle, const std::string& strDesc, bool bStringLookup, eMessageBoxType messageBoxType,
           std::function<void()> onSubmit, std::function<void()> onCancel, const std::string& strSubmitButtonText,
           const std::string& strCancelButtonText);
  // Points the label's string converter at the key; nothing for an empty key or a label without one.
  static void SetButtonText(const std::string& strKey, ui::Label* pLabel);

  // The action runs while the box is still shown, then the box closes.
  void OnClickSubmit();
  void OnClickCancel();
  // Closes without running an action: hides in custom mode, else destroys the box or, when popups
  // are stacked, closes the top popup (the box itself).
  void OnClickExit();

  // Closing only hides the box (the template sets it).
  bool CUSTUM_MODE() const { return m_bCustumMode; }
  void CUSTUM_MODE(bool bCustum) { m_bCustumMode = bCustum; }
  // The screen manager pushed the box on the screen stack.
  bool STACK_EXIT() const { return m_bStackExit; }
  void STACK_EXIT(bool bStackExit) { m_bStackExit = bStackExit; }
  eMessageBoxType MESSAGE_BOX_TYPE() const { return m_MessageBoxType; }

  // Template references; missing ones are skipped.
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::GameObject> m_OK_Object;
  engine::Handle<engine::GameObject> m_OK_Cancel_Object;
  engine::Handle<ui::Label> m_TextOkOkMode;
  engine::Handle<ui::Label> m_TextOkOkCancelMode;
  engine::Handle<ui::Label> m_TextCancelOkCancelMode;

 protected:
  void Awake() override;

 private:
  std::function<void()> m_Submit;
  std::function<void()> m_Cancel;
  bool m_bCustumMode = false;
  bool m_bStackExit = false;
  eMessageBoxType m_MessageBoxType = eMessageBoxType::OK;
};

class UI_MessageBox_Title : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Set, then hidden: the title screen shows the box right after, so it is activated afresh for
  // every message.
  void Show(const std::string& strTitle, const std::string& strDesc, bool bStringLookup, eMessageBoxType messageBoxType,
            std::function<void()> onSubmit, std::function<void()> onCancel);
  // As the standard box, without touching button labels.
  void Set(const std::string& strTitle, const std::string& strDesc, bool bStringLookup, eMessageBoxType messageBoxType,
           std::function<void()> onSubmit, std::function<void()> onCancel);
  void OnClickSubmit();
  void OnClickCancel();
  // Hides the box and forgets the actions.
  void OnClickExit();

  bool CUSTUM_MODE() const { return m_bCustumMode; }
  void CUSTUM_MODE(bool bCustum) { m_bCustumMode = bCustum; }
  bool STACK_EXIT() const { return m_bStackExit; }
  void STACK_EXIT(bool bStackExit) { m_bStackExit = bStackExit; }
  eMessageBoxType MESSAGE_BOX_TYPE() const { return m_MessageBoxType; }

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::GameObject> m_OK_Object;
  engine::Handle<engine::GameObject> m_OK_Cancel_Object;

 protected:
  void Awake() override;

 private:
  std::function<void()> m_Submit;
  std::function<void()> m_Cancel;
  bool m_bCustumMode = false;
  bool m_bStackExit = false;
  eMessageBoxType m_MessageBoxType = eMessageBoxType::OK;
};
