/*
 * Each getter asks the engine once and notes that it asked, so a null answer is kept too and not
 * looked up again.
 */
#include "core/CacheObject.h"

engine::GameObject* CacheObject::SelfObject() {
  if (!m_cacheObject && !m_bGetCacheGameObject) {
    m_cacheObject = GetGameObject();
    m_bGetCacheGameObject = true;
  }
  return m_cacheObject;
}

engine::Transform* CacheObject::SelfTransform() {
  if (!m_cacheTransform && !m_bGetCacheTransform) {
    m_cacheTransform = GetTransform();
    m_bGetCacheTransform = true;
  }
  return m_cacheTransform;
}

engine::CharacterController* CacheObject::SelfController() {
  if (!m_cacheController && !m_bGetCharacterController) {
    m_cacheController = GetComponent<engine::CharacterController>();
    m_bGetCharacterController = true;
  }
  return m_cacheController;
}

// Leaves the lookup flag alone: null set before that lookup still lets the getter search, null set
// after it stays.
void CacheObject::SelfController(engine::CharacterController* pController) { m_cacheController = pController; }
