/*
 * Lets the scene object and the logic character answer with one object, transform, controller and
 * life state. With an observer set, requests go to it; without one, BaseObject turns to its own
 * scene object, while BaseCharacter has only its own state to fall back on. BaseObject caches what
 * it finds, so the observer should be linked before the first lookup. CalcBone has to run before
 * GetChild can find a node.
 */
#include "battle/BaseObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

engine::GameObject* BaseObject::SelfObject() {
  // The flag, not the pointer, marks the cache as filled, so a null result is remembered too and
  // an observer linked later is not consulted.
  if (!m_bGetCacheGameObject) {
    m_cacheObject = m_Observer ? m_Observer->SelfObject() : GetGameObject();
    m_bGetCacheGameObject = true;
  }
  return m_cacheObject;
}

engine::Transform* BaseObject::SelfTransform() {
  if (!m_bGetCacheTransform) {
    m_cacheTransform = m_Observer ? m_Observer->SelfTransform() : GetTransform();
    m_bGetCacheTransform = true;
  }
  return m_cacheTransform;
}

engine::CharacterController* BaseObject::SelfController() {
  if (!m_bGetCharacterController) {
    m_cacheController = m_Observer ? m_Observer->SelfController() : GetComponent<engine::CharacterController>();
    m_bGetCharacterController = true;
  }
  return m_cacheController;
}

// Sets this object's cache only, not the observer's; the flag keeps the getter from replacing the
// given controller.
void BaseObject::SelfController(engine::CharacterController* pController) {
  m_cacheController = pController;
  m_bGetCharacterController = true;
}

eBaseObjectState BaseObject::OBJECT_STATE() { return m_Observer ? m_Observer->OBJECT_STATE() : m_objectState; }

void BaseObject::OBJECT_STATE(eBaseObjectState eState) {
  // While linked, the own m_objectState is not touched, so it shows its old value again once the
  // observer is gone.
  if (m_Observer) {
    m_Observer->OBJECT_STATE(eState);
  } else {
    m_objectState = eState;
  }
}

std::any BaseObject::GetData(std::string_view /*strKey*/, const ObjectArgs& /*args*/) { return {}; }
void BaseObject::ThrowEventInt(std::string_view /*strKey*/, int32_t /*nValue*/) {}
void BaseObject::ThrowEventObject(std::string_view /*strKey*/, const ObjectArgs& /*args*/) {}

// Starts from the own transform, not the observer's. The map is not emptied first, so names filed
// by an earlier call keep their old nodes.
void BaseObject::CalcBone() {
  engine::Transform* pRoot = GetTransform();
  if (!pRoot) return;
  for (engine::Transform* pChild : pRoot->Children()) _AddBones(pChild);
}

void BaseObject::_AddBones(engine::Transform* pNode) {
  const std::string& strName = pNode->GetGameObject()->Name();
  if (m_dicBone.count(strName)) {
    engine::Log("DUPLICATE BONE (" + GetGameObject()->Name() + ") - " + strName);
  } else {
    m_dicBone.emplace(strName, pNode);
  }
  // The children of a duplicate are still visited. With "Board" under both A and B, and A first,
  // GetChild("Board") gives A's node, while other names under B are filed as usual.
  for (engine::Transform* pChild : pNode->Children()) _AddBones(pChild);
}

engine::Transform* BaseObject::GetChild(std::string_view strName) const {
  const auto it = m_dicBone.find(strName);
  return it == m_dicBone.end() ? nullptr : it->second;
}

eBaseObjectState BaseCharacter::OBJECT_STATE() const { return m_Observer ? m_Observer->OBJECT_STATE() : m_ObjectState; }

void BaseCharacter::OBJECT_STATE(eBaseObjectState eState) {
  if (BaseObject* pObserver = m_Observer.Get()) {
    pObserver->OBJECT_STATE(eState);
  } else {
    m_ObjectState = eState;
  }
  // Raised after the write, so a listener that reads OBJECT_STATE sees the new value. BaseObject's
  // setter raises nothing, so a state written there directly goes unannounced.
  StateChangeAction.Invoke(this, eState);
}

// There is no scene object of its own to fall back on: callers must expect null while unlinked.
engine::GameObject* BaseCharacter::SelfObject() const { return m_Observer ? m_Observer->SelfObject() : nullptr; }
engine::Transform* BaseCharacter::SelfTransform() const { return m_Observer ? m_Observer->SelfTransform() : nullptr; }
engine::CharacterController* BaseCharacter::SelfController() const {
  return m_Observer ? m_Observer->SelfController() : nullptr;
}
std::any BaseCharacter::GetData(std::string_view /*strKey*/, const ObjectArgs& /*args*/) { return {}; }
void BaseCharacter::ThrowEventObject(std::string_view /*strKey*/, const ObjectArgs& /*args*/) {}
void BaseCharacter::ThrowEventInt(std::string_view /*strKey*/, int32_t /*nValue*/) {}
