#pragma once
// Templates: a named factory that builds an object tree. Instances are named after the template
// with "(Clone)" appended, which is how pools find an instance's template again.

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

namespace engine {

class Prefab final : public Object {
 public:
  // The factory fills the root object (already named, inactive while it is built).
  using Factory = std::function<void(GameObject& root)>;
  Prefab(std::string strName, Factory fnBuild, bool bActive = true)
      : Object(std::move(strName)), m_fnBuild(std::move(fnBuild)), m_bActive(bActive) {}

  bool ActiveSelf() const { return m_bActive; }
  const Factory& Builder() const { return m_fnBuild; }

 private:
  Factory m_fnBuild;
  bool m_bActive;
};

// Builds an instance under the parent (keeping the template's local values), then activates it
// when the template is active, so every Awake sees the whole tree.
GameObject* Instantiate(const Prefab& prefab, Transform* pParent = nullptr);

}  // namespace engine
