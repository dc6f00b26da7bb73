#pragma once
// The two halves of a battle character and their link: BaseObject is the scene side (the event hub
// of a scene character, and its AI), with the bone cache and the shared life state; BaseCharacter
// is the logic side, which forwards to its scene character once one is linked.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/CacheObject.h"
#include "data/CharacterTypes.h"
#include "data/FactorTableTarget.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"

// The arguments of an object event, and what a data request answers (empty for nothing).
using ObjectArgs = std::vector<std::any>;

class BaseObject : public CacheObject {
 public:
  // From the scene character when this object belongs to one, else from its own scene object.
  engine::GameObject* SelfObject() override;
  engine::Transform* SelfTransform() override;
  engine::CharacterController* SelfController() override;
  void SelfController(engine::CharacterController* pController) override;

  // The scene character's state when this object belongs to one: the AI and its character share
  // one life state.
  virtual eBaseObjectState OBJECT_STATE();
  virtual void OBJECT_STATE(eBaseObjectState eState);
  virtual std::any GetData(std::string_view strKey, const ObjectArgs& args);
  virtual void ThrowEventInt(std::string_view strKey, int32_t nValue);
  virtual void ThrowEventObject(std::string_view strKey, const ObjectArgs& args);

  BaseObject* OBSERVER_COMPONENT() const { return m_Observer.Get(); }
  void OBSERVER_COMPONENT(BaseObject* pObserver) { m_Observer = pObserver; }

  // Files every node under the own node by name, depth-first, each node before its children; the
  // own node is not filed. A name met again is logged and the first node keeps it.
  void CalcBone();
  engine::Transform* GetChild(std::string_view strName) const;

 protected:
  engine::Handle<BaseObject> m_Observer;
  std::map<std::string, engine::Transform*, std::less<>> m_dicBone;
  eBaseObjectState m_objectState = eBaseObjectState::STATE_NORMAL;

 private:
  void _AddBones(engine::Transform* pNode);
};

class BaseCharacter : public FactorTableTarget {
 public:
  bool DESTROY_CHARACTER() const { return m_bDestroy; }
  void DESTROY_CHARACTER(bool bDestroy) { m_bDestroy = bDestroy; }
  // Null while not linked, and once the scene character is gone.
  BaseObject* OBSERVER_COMPONENT() const { return m_Observer.Get(); }
  void OBSERVER_COMPONENT(BaseObject* pObserver) { m_Observer = pObserver; }

  // The linked scene character's state, else the character's own.
  eBaseObjectState OBJECT_STATE() const override;
  // Writes the linked scene character's state (else the own one), then raises StateChangeAction;
  // every write raises it, also one that does not change the state.
  void OBJECT_STATE(eBaseObjectState eState) override;
  engine::MulticastDelegate<void(BaseCharacter*, eBaseObjectState)> StateChangeAction;

  virtual engine::GameObject* SelfObject() const;
  virtual engine::Transform* SelfTransform() const;
  virtual engine::CharacterController* SelfController() const;
  virtual std::any GetData(std::string_view strKey, const ObjectArgs& args);
  virtual void ThrowEventObject(std::string_view strKey, const ObjectArgs& args);
  virtual void ThrowEventInt(std::string_view strKey, int32_t nValue);

 protected:
  bool m_bDestroy = false;
  engine::Handle<BaseObject> m_Observer;
  eBaseObjectState m_ObjectState = eBaseObjectState::STATE_NORMAL;
};

// A pointer of type T held by an answer or an argument; null for anything else.
template <class T>
T* AnyPointer(const std::any& value) {
  if (const auto* pp = std::any_cast<T*>(&value)) return *pp;
  return nullptr;
}
