#pragma once
// Finding widgets under a screen by name, for screens binding their parts and for screen tests.

#include <string_view>

#include "platform/engine/GameObject.h"

namespace ui {

// The object itself or a descendant of that name, depth first; a name containing '/' is a path
// below the root ("Panel/OkButton"). Objects being destroyed are never found.
engine::GameObject* FindInChildren(engine::GameObject& root, std::string_view strName, bool bIncludeInactive = true);

template <class T>
T* FindWidget(engine::GameObject& root, std::string_view strName, bool bIncludeInactive = true) {
  engine::GameObject* pObject = FindInChildren(root, strName, bIncludeInactive);
  return pObject ? pObject->GetComponent<T>() : nullptr;
}

}  // namespace ui
