#pragma once
// The small steps every screen template is built from in code: named children with rect
// transforms, labels, buttons and the binding of a button to its handler's method.

#include "core/ui/StringLanguageConverter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace template_build {

inline engine::GameObject* AddChild(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pChild = engine::GameObject::Create(szName, parent.GetTransform());
  pChild->AddComponent<ui::RectTransform>();
  return pChild;
}

// A named child that shows an image, a sprite to be set later.
inline engine::GameObject* AddImage(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pChild = AddChild(parent, szName);
  pChild->AddComponent<ui::Image>();
  return pChild;
}

inline ui::Label* AddLabel(engine::GameObject& parent, const char* szName, const char* szText) {
  ui::Label* pLabel = AddChild(parent, szName)->AddComponent<ui::Label>();
  pLabel->SetText(szText);
  return pLabel;
}

// A button with a label; with a key, the label follows that string-table key.
inline engine::GameObject* AddButton(engine::GameObject& parent, const char* szName, const char* szLabel,
                                     const char* szText, const char* szKey = nullptr) {
  engine::GameObject* pButton = AddChild(parent, szName);
  pButton->AddComponent<ui::Image>();
  pButton->AddComponent<ui::Button>();
  ui::Label* pLabel = AddLabel(*pButton, szLabel, szText);
  if (szKey) {
    auto* pConverter = pLabel->GetGameObject()->AddComponent<StringLanguageConverter>();
    pConverter->ENABLE_REFRESH(false);  // set the key without writing while the tree is built
    pConverter->STRING_KEY(szKey);
    pConverter->ENABLE_REFRESH(true);
  }
  return pButton;
}

// A popup dims the screen behind it with an image over the whole screen (which also keeps the
// pointer from the screen below) and shows its widgets on a panel; call it before the popup's
// other children are made, so the panel is drawn behind them.
inline engine::GameObject* AddPopupBackdrop(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  engine::GameObject* pPanel = AddChild(root, "Panel");
  pPanel->AddComponent<ui::Image>();
  return pPanel;
}

template <class T>
void BindButton(engine::GameObject& root, const char* szPath, T* pTarget, void (T::*pMethod)()) {
  if (auto* pButton = ui::FindWidget<ui::Button>(root, szPath))
    pButton->OnClick().Add(engine::Action::Bind(pTarget, pMethod));
}

}  // namespace template_build
