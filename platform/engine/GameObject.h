#pragma once
// A scene object: a name, an active flag, a transform in a hierarchy and a list of components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Made in the world; under a parent when given (keeping local values at identity).
  static GameObject* Create(std::string strName, Transform* pParent = nullptr);
  // The first active object of that name in the world (a path "a/b" searches from an active root).
  static GameObject* Find(std::string_view strName);

  Transform* GetTransform() const { return m_pTransform; }

  bool ActiveSelf() const { return m_bActiveSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool bActive);

  // The render layer (0 "Default"); set per object, callers walk descendants themselves.
  int Layer() const { return m_nLayer; }
  void SetLayer(int nLayer) { m_nLayer = nLayer; }
  // The layer number of a built-in layer name; -1 for a name that is not a layer.
  static int NameToLayer(std::string_view strName) {
    if (strName == "Default") return 0;
    if (strName == "TransparentFX") return 1;
    if (strName == "Ignore Raycast") return 2;
    if (strName == "Water") return 4;
    if (strName == "UI") return 5;
    return -1;
  }

  // Survives scene changes (kept by the scene manager when it replaces a scene).
  bool IsPersistent() const { return m_bPersistent; }
  int SceneId() const { return m_nSceneId; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto pComponent = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* pRaw = pComponent.get();
    Attach(std::move(pComponent));
    return pRaw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& pComponent : m_listComponents) {
      if (pComponent->IsDestroying()) continue;
      if (auto* p = dynamic_cast<T*>(pComponent.get())) return p;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& listOut) const {
    for (const auto& pComponent : m_listComponents) {
      if (pComponent->IsDestroying()) continue;
      if (auto* p = dynamic_cast<T*>(pComponent.get())) listOut.push_back(p);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool bIncludeInactive = false) const {
    if (!bIncludeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (Transform* pChild : m_pTransform->Children()) {
      if (T* p = pChild->GetGameObject()->GetComponentInChildren<T>(bIncludeInactive)) return p;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& listOut, bool bIncludeInactive = false) const {
    if (!bIncludeInactive && !ActiveInHierarchy()) return;
    GetComponents(listOut);
    for (Transform* pChild : m_pTransform->Children()) {
      pChild->GetGameObject()->GetComponentsInChildren(listOut, bIncludeInactive);
    }
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* p = m_pTransform; p; p = p->Parent()) {
      if (T* c = p->GetGameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_listComponents; }

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string strName);
  void Attach(std::unique_ptr<Component> pComponent);
  void PropagateActive(bool bWasActive);

  Transform* m_pTransform = nullptr;
  std::vector<std::unique_ptr<Component>> m_listComponents;
  bool m_bActiveSelf = true;
  bool m_bPersistent = false;
  int m_nSceneId = 0;
  int m_nLayer = 0;
  size_t m_nWorldIndex = 0;
};

template <class T>
T* Component::GetComponent() const {
  return m_pGameObject ? m_pGameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInParent() const {
  return m_pGameObject ? m_pGameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
