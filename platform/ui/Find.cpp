/*
 * Looks up an object by name under a root. A name with a slash goes to the transform's own path
 * lookup; a plain name is searched recursively, parent before children, and the first match wins.
 */
#include "platform/ui/Find.h"

namespace ui {

namespace {
engine::GameObject* FindDepthFirst(engine::GameObject& object, std::string_view strName, bool bIncludeInactive) {
  // A rejected object hides its whole subtree. Testing ActiveSelf is enough because the caller
  // checked the root's full hierarchy and each level below is tested on the way down.
  if (object.IsDestroying() || (!bIncludeInactive && !object.ActiveSelf())) return nullptr;
  if (object.Name() == strName) return &object;
  for (engine::Transform* pChild : object.GetTransform()->Children()) {
    if (engine::GameObject* p = FindDepthFirst(*pChild->GetGameObject(), strName, bIncludeInactive)) return p;
  }
  return nullptr;
}
}  // namespace

engine::GameObject* FindInChildren(engine::GameObject& root, std::string_view strName, bool bIncludeInactive) {
  if (root.IsDestroying() || (!bIncludeInactive && !root.ActiveInHierarchy())) return nullptr;
  if (strName.find('/') != std::string_view::npos) {
    engine::Transform* pFound = root.GetTransform()->Find(strName);
    if (!pFound) return nullptr;
    engine::GameObject* pObject = pFound->GetGameObject();
    return bIncludeInactive || pObject->ActiveInHierarchy() ? pObject : nullptr;
  }
  return FindDepthFirst(root, strName, bIncludeInactive);
}

}  // namespace ui
