/*
 * Builds and runs two message boxes that share one object layout and differ in how they close.
 * BuildTemplate lays out the tree, Awake finds its parts and wires the buttons, and Set fills the
 * texts, picks a button row and stores the two actions. A submit or cancel press runs its action
 * and then goes through OnClickExit, which closes the box and drops both actions. The standard box
 * closes through the screen manager unless it is in custom mode, while the title box just
 * deactivates its own object.
 */
#include "core/ui/UI_MessageBox_Main.h"

#include "core/ui/StringLanguageConverter.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr const char* kConfirmKey = "STRING_BUTTON_CONFIRM";
constexpr const char* kCancelKey = "STRING_BUTTON_CANCEL";

// Before the string-table manager is made there are no texts: the text shows as given.
std::string LookUp(const std::string& strText, bool bStringLookup) {
  if (!bStringLookup || !StringTableManager::HasInstance()) return strText;
  return StringTableManager::Instance()->GetString(strText);
}

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// Shows one row and hides the other, as the box type asks; any other type touches neither.
void ShowRows(eMessageBoxType messageBoxType, engine::GameObject* pOkRow, engine::GameObject* pOkCancelRow) {
  // Returning here leaves the rows as the last Set showed them, or, on a freshly built tree, with
  // the two-button row hidden.
  if (messageBoxType != eMessageBoxType::OK && messageBoxType != eMessageBoxType::OK_CANCEL) return;
  const bool bTwoButtons = messageBoxType == eMessageBoxType::OK_CANCEL;
  if (pOkRow) pOkRow->SetActive(!bTwoButtons);
  if (pOkCancelRow) pOkCancelRow->SetActive(bTwoButtons);
}

using template_build::BindButton;

// The names given here must stay in step with the path constants of UI_MessageBox_Main: kOkLabel,
// "OK/Btn_Ok/Label_Ok", is the row, the button and the label built below. If one literal changes
// alone, Awake no longer finds that part.
void BuildBoxTree(engine::GameObject& root, bool bButtonLabels) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, UI_MessageBox_Main::kTitleLabel, "");
  AddLabel(root, UI_MessageBox_Main::kDescLabel, "");
  engine::GameObject* pOk = AddChild(root, UI_MessageBox_Main::kOkRow);
  engine::GameObject* pOkCancel = AddChild(root, UI_MessageBox_Main::kOkCancelRow);
  if (bButtonLabels) {
    AddButton(*pOk, "Btn_Ok", "Label_Ok", "OK", kConfirmKey);
    AddButton(*pOkCancel, "Btn_Submit", "Label_Submit", "OK", kConfirmKey);
    AddButton(*pOkCancel, "Btn_Cancel", "Label_Cancel", "Cancel", kCancelKey);
  } else {
    // The title's box shows before the string table is read: its labels keep their own text.
    AddButton(*pOk, "Btn_Ok", "Label", "OK");
    AddButton(*pOkCancel, "Btn_Submit", "Label", "OK");
    AddButton(*pOkCancel, "Btn_Cancel", "Label", "Cancel");
  }
  // Agrees with the initial box type OK, so a box that was never filled already shows the right
  // row.
  pOkCancel->SetActive(false);
  // Placed under the root and not in a row, so it can be reached whichever row is showing.
  AddButton(root, UI_MessageBox_Main::kExitButton, "Label", "X");
}

}  // namespace

// ---- UI_MessageBox_Main ----

void UI_MessageBox_Main::BuildTemplate(engine::GameObject& root) {
  BuildBoxTree(root, true);
  root.AddComponent<UI_MessageBox_Main>();
  // The title box's template leaves this component out, as that box does not close through the
  // screen manager.
  root.AddComponent<UI_PopupStack_Request>();
}

void UI_MessageBox_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // References that the template already set are kept, and the search only fills the empty ones. A
  // part that is not found stays empty, and Set passes over it.
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, kTitleLabel);
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, kDescLabel);
  if (!m_OK_Object) m_OK_Object = ui::FindInChildren(self, kOkRow);
  if (!m_OK_Cancel_Object) m_OK_Cancel_Object = ui::FindInChildren(self, kOkCancelRow);
  if (!m_TextOkOkMode) m_TextOkOkMode = ui::FindWidget<ui::Label>(self, kOkLabel);
  if (!m_TextOkOkCancelMode) m_TextOkOkCancelMode = ui::FindWidget<ui::Label>(self, kSubmitLabel);
  if (!m_TextCancelOkCancelMode) m_TextCancelOkCancelMode = ui::FindWidget<ui::Label>(self, kCancelLabel);
  BindButton(self, kOkButton, this, &UI_MessageBox_Main::OnClickSubmit);
  // Both rows' confirming buttons lead to the same handler, so onSubmit serves either box type.
  // The cancel button sits in the two-button row, so an OK box leaves onCancel without a visible
  // button.
  BindButton(self, kSubmitButton, this, &UI_MessageBox_Main::OnClickSubmit);
  BindButton(self, kCancelButton, this, &UI_MessageBox_Main::OnClickCancel);
  BindButton(self, kExitButton, this, &UI_MessageBox_Main::OnClickExit);
}

void UI_MessageBox_Main::Set(const std::string& strTitle, const std::string& strDesc, bool bStringLookup,
                             eMessageBoxType messageBoxType, std::function<void()> onSubmit,
                             std::function<void()> onCancel, const std::string& strSubmitButtonText,
                             const std::string& strCancelButtonText) {
  if (ui::Label* pTitle = m_TitleLabel.Get()) pTitle->SetText(LookUp(strTitle, bStringLookup));
  if (ui::Label* pDesc = m_DescLabel.Get()) pDesc->SetText(LookUp(strDesc, bStringLookup));
  m_MessageBoxType = messageBoxType;
  ShowRows(messageBoxType, m_OK_Object.Get(), m_OK_Cancel_Object.Get());
  // Only the labels of the row being shown are changed. For an OK box strCancelButtonText is
  // ignored, and for any other type both button texts are.
  if (messageBoxType == eMessageBoxType::OK_CANCEL) {
    SetButtonText(strSubmitButtonText, m_TextOkOkCancelMode.Get());
    SetButtonText(strCancelButtonText, m_TextCancelOkCancelMode.Get());
  } else if (messageBoxType == eMessageBoxType::OK) {
    SetButtonText(strSubmitButtonText, m_TextOkOkMode.Get());
  }
  // Both actions are replaced on every call, also by null ones, so nothing from an earlier message
  // can run for this one.
  m_Submit = std::move(onSubmit);
  m_Cancel = std::move(onCancel);
}

void UI_MessageBox_Main::SetButtonText(const std::string& strKey, ui::Label* pLabel) {
  // With an empty key the converter stays on the key it already has.
  if (strKey.empty() || !pLabel) return;
  if (auto* pConverter = pLabel->GetComponent<StringLanguageConverter>()) pConverter->STRING_KEY(strKey);
}

void UI_MessageBox_Main::OnClickSubmit() {
  // Copied first: the action may queue or fill another box.
  if (const std::function<void()> fnSubmit = m_Submit) fnSubmit();
  OnClickExit();
}

void UI_MessageBox_Main::OnClickCancel() {
  // Running the copy keeps the callable alive to its end, even if the action calls Set on this box
  // and so replaces m_Cancel. A null action is skipped and the press only closes the box.
  if (const std::function<void()> fnCancel = m_Cancel) fnCancel();
  OnClickExit();
}

void UI_MessageBox_Main::OnClickExit() {
  // Custom mode is tested first, so such a box never involves the screen manager, and its object
  // stays available for another Set.
  if (m_bCustumMode) {
    SelfObject()->SetActive(false);
  } else if (UIManager* pUI = UIManager::Instance(); pUI->GetStackPopupCount() == 0) {
    pUI->DestroyUI(eUIType::Pf_Ui_MessageBox);
  } else {
    // A box that was also pushed on the screen stack needs two closing calls, this one for the
    // screen stack and the next for the popup stack.
    if (m_bStackExit) pUI->CloseAddStackUI();
    pUI->CloseStackPopupUI();
  }
  m_Submit = nullptr;
  m_Cancel = nullptr;
}

// ---- UI_MessageBox_Title ----

void UI_MessageBox_Title::BuildTemplate(engine::GameObject& root) {
  // Built without string keys, and with every button label named "Label". The label paths of the
  // standard box therefore do not fit this tree, which is why this class holds no button label
  // handles and its Set takes no button texts.
  BuildBoxTree(root, false);
  root.AddComponent<UI_MessageBox_Title>();
}

void UI_MessageBox_Title::Awake() {
  engine::GameObject& self = *SelfObject();
  // The constants of the standard box apply here because both trees come from BuildBoxTree.
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, UI_MessageBox_Main::kTitleLabel);
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, UI_MessageBox_Main::kDescLabel);
  if (!m_OK_Object) m_OK_Object = ui::FindInChildren(self, UI_MessageBox_Main::kOkRow);
  if (!m_OK_Cancel_Object) m_OK_Cancel_Object = ui::FindInChildren(self, UI_MessageBox_Main::kOkCancelRow);
  BindButton(self, UI_MessageBox_Main::kOkButton, this, &UI_MessageBox_Title::OnClickSubmit);
  BindButton(self, UI_MessageBox_Main::kSubmitButton, this, &UI_MessageBox_Title::OnClickSubmit);
  BindButton(self, UI_MessageBox_Main::kCancelButton, this, &UI_MessageBox_Title::OnClickCancel);
  BindButton(self, UI_MessageBox_Main::kExitButton, this, &UI_MessageBox_Title::OnClickExit);
}

void UI_MessageBox_Title::Show(const std::string& strTitle, const std::string& strDesc, bool bStringLookup,
                               eMessageBoxType messageBoxType, std::function<void()> onSubmit,
                               std::function<void()> onCancel) {
  Set(strTitle, strDesc, bStringLookup, messageBoxType, std::move(onSubmit), std::move(onCancel));
  // Also takes down a box that still shows an earlier message; the new texts and actions are
  // already in place by then.
  SelfObject()->SetActive(false);
}

void UI_MessageBox_Title::Set(const std::string& strTitle, const std::string& strDesc, bool bStringLookup,
                              eMessageBoxType messageBoxType, std::function<void()> onSubmit,
                              std::function<void()> onCancel) {
  // A lookup may be asked for before the string-table manager exists. LookUp then returns its
  // input, so a key such as STRING_BUTTON_CONFIRM would appear literally.
  if (ui::Label* pTitle = m_TitleLabel.Get()) pTitle->SetText(LookUp(strTitle, bStringLookup));
  if (ui::Label* pDesc = m_DescLabel.Get()) pDesc->SetText(LookUp(strDesc, bStringLookup));
  m_MessageBoxType = messageBoxType;
  ShowRows(messageBoxType, m_OK_Object.Get(), m_OK_Cancel_Object.Get());
  m_Submit = std::move(onSubmit);
  m_Cancel = std::move(onCancel);
}

void UI_MessageBox_Title::OnClickSubmit() {
  // As in the standard box, a local copy is run, so the callable outlives any change the action
  // makes to m_Submit.
  if (const std::function<void()> fnSubmit = m_Submit) fnSubmit();
  OnClickExit();
}

void UI_MessageBox_Title::OnClickCancel() {
  if (const std::function<void()> fnCancel = m_Cancel) fnCancel();
  OnClickExit();
}

void UI_MessageBox_Title::OnClickExit() {
  SelfObject()->SetActive(false);
  // Dropping the actions releases whatever they captured, though the box object itself lives on.
  // Until the next Set, a further press finds nothing to run and only hides the box again.
  m_Submit = nullptr;
  m_Cancel = nullptr;
}
