#pragma once
// The null-safe touches every screen makes on the widgets it keeps by handle: a widget a layout
// left out, or one already destroyed, is skipped rather than dereferenced.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/StringTableManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace widget_util {

inline void SetActive(const engine::Handle<engine::GameObject>& hObject, bool bActive) {
  if (engine::GameObject* pObject = hObject.Get()) pObject->SetActive(bActive);
}

inline void SetText(const engine::Handle<ui::Label>& hLabel, const std::string& strText) {
  if (ui::Label* pLabel = hLabel.Get()) pLabel->SetText(strText);
}

inline void SetInteractable(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}

// The animator's "State", which the screens' templates switch their looks on.
inline void SetState(const engine::Handle<ui::Animator>& hAnimator, int32_t nState) {
  if (ui::Animator* pAnimator = hAnimator.Get()) pAnimator->SetInteger("State", nState);
}

// The key's text, or the key itself before the string table has loaded.
inline std::string Localised(const std::string& strKey) {
  return StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(strKey) : strKey;
}

// The string table's numbered places, {0}, {1} ..., filled in.
inline std::string FormatText(std::string strFormat, const std::vector<std::string>& listArg) {
  for (size_t n = 0; n < listArg.size(); ++n) {
    const std::string strPlace = "{" + std::to_string(n) + "}";
    for (size_t nAt = strFormat.find(strPlace); nAt != std::string::npos;
         nAt = strFormat.find(strPlace, nAt + listArg[n].size())) {
      strFormat.replace(nAt, strPlace.size(), listArg[n]);
    }
  }
  return strFormat;
}

inline std::shared_ptr<ui::Sprite> IconSprite(const std::string& strName) {
  return UIManager::HasInstance() && !strName.empty() ? UIManager::Instance()->GetIconSprite(strName) : nullptr;
}

// The named icon on the image, which shows only when the icon exists.
inline void SetIcon(ui::Image* pIcon, const std::string& strSprite) {
  if (!pIcon) return;
  std::shared_ptr<ui::Sprite> pSprite = IconSprite(strSprite);
  pIcon->SetEnabled(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

inline void OpenScreen(eUIType eType, eUIType ePriority) {
  UIManager::Instance()->MakeUI(ePriority, eType, nullptr, false);
}

inline void CloseTopPopup() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// A popup pushed with AddStackUI closes as every stacked popup does; one that never reached the
// popup stack (made before the game's screens were up) is destroyed as it stands.
inline void CloseStackedPopup(engine::GameObject* pPopup) {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  pUI->CloseAddStackUI();
  // A popup pushed on the screen stack goes with its entry there, or the next close of the
  // screen beneath would take the popup's dead entry instead.
  if (engine::IsAlive(pPopup) && pUI->IsTopStackUI(pPopup) && !pUI->HasStackPopupUI(pPopup)) {
    pUI->CloseStackUI();
  } else if (!engine::IsAlive(pPopup) || pUI->HasStackPopupUI(pPopup)) {
    pUI->CloseStackPopupUI();
  } else {
    pUI->DestroyUI(pPopup);
  }
}

// The object of a component kept by handle, shown or hidden.
template <class T>
void ShowPart(const engine::Handle<T>& hPart, bool bShow) {
  if (T* pPart = hPart.Get()) pPart->GetGameObject()->SetActive(bShow);
}

}  // namespace widget_util
