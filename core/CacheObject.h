#pragma once
// Base component of every screen, state and scene object: it looks up its object, transform and
// character controller once, so per-frame code reads cached values.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class CacheObject : public engine::Component {
 public:
  virtual engine::GameObject* SelfObject();
  virtual engine::Transform* SelfTransform();
  virtual engine::CharacterController* SelfController();
  virtual void SelfController(engine::CharacterController* pController);
  // Set-up hook of the subclasses; each says when it runs.
  virtual void InitData() {}

 protected:
  engine::GameObject* m_cacheObject = nullptr;
  engine::Transform* m_cacheTransform = nullptr;
  engine::CharacterController* m_cacheController = nullptr;
  bool m_bGetCacheGameObject = false;
  bool m_bGetCacheTransform = false;
  bool m_bGetCharacterController = false;
};
