/*
 * Lets code that is not itself a component run on the engine's ticks: callers add actions to one
 * of two lists, and Update and FixedUpdate each invoke their own.
 */
#pragma once
// The component of the hidden persistent host object: it runs the managers' action lists.

#include "core/CacheObject.h"
#include "platform/engine/Delegate.h"

class DummyScript : public CacheObject {
 public:
  void AddUpdateAction(const engine::Action& updateAction) { m_UpdateAction.Add(updateAction); }
  void RemoveUpdateAction(const engine::Action& removeAction) { m_UpdateAction.Remove(removeAction); }
  void AddFixedUpdateAction(const engine::Action& fixedUpdateAction) { m_FixedUpdateAction.Add(fixedUpdateAction); }
  void RemoveFixedUpdateAction(const engine::Action& removeAction) { m_FixedUpdateAction.Remove(removeAction); }

 protected:
  void Update() override { m_UpdateAction.Invoke(); }
  void FixedUpdate() override { m_FixedUpdateAction.Invoke(); }

 private:
  // The lists are separate, so an action must be removed through the counterpart of the method
  // that added it.
  engine::ActionList m_UpdateAction;
  engine::ActionList m_FixedUpdateAction;
};
