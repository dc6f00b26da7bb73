#pragma once
// The one way a lower layer reaches a higher one: the lower layer declares an interface, the
// higher layer (or a test) registers one implementation, and the runtime reset drops it, so each
// run registers its own. Registering does nothing else; an unregistered interface answers null
// and its callers then do nothing.

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"

template <class TInterface>
class RegisteredInterface {
 public:
  static TInterface* Get() { return Slot().get(); }
  static void Register(std::unique_ptr<TInterface> pImplementation) { Slot() = std::move(pImplementation); }

 private:
  static std::unique_ptr<TInterface>& Slot() {
    static std::unique_ptr<TInterface> s_pImplementation;
    static const engine::ResetHook s_reset([] { s_pImplementation.reset(); });
    return s_pImplementation;
  }
};
