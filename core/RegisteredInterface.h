#pragma once
// The one way a lower layer reaches a higher one: the lower layer declares an interface, the
// higher layer (or a test) registers one implementation, and the runtime reset drops it, so each
// run registers its own. Registering does nothing else; an unregistered interface answers null
// and its callers then do nothing.
//
// What nothing answers yet is listed, so a whole-game test can compare it with what is expected:
// every interface a lower layer calls (and whether an implementation is registered), and every
// link of a registered interface whose default body, the "nothing there" answer, has run.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace registered_interfaces {

struct stInterface {
  std::string m_strName;
  bool (*m_fnRegistered)() = nullptr;
};
// Every interface whose Get or Register is linked into the program, by its type's name.
const std::vector<stInterface>& Interfaces();
bool List(const std::type_info& type, bool (*fnRegistered)());
// Called by a link's default body; the runtime reset forgets them.
void NoteUnanswered(std::string_view strLink);
std::set<std::string> UnansweredLinks();

}  // namespace registered_interfaces

template <class TInterface>
class RegisteredInterface {
 public:
  static TInterface* Get() {
    (void)s_bListed;
    return Slot().get();
  }
  static void Register(std::unique_ptr<TInterface> pImplementation) {
    (void)s_bListed;
    Slot() = std::move(pImplementation);
  }

 private:
  static std::unique_ptr<TInterface>& Slot() {
    static std::unique_ptr<TInterface> s_pImplementation;
    static const engine::ResetHook s_reset([] { s_pImplementation.reset(); });
    return s_pImplementation;
  }
  static inline const bool s_bListed =
      registered_interfaces::List(typeid(TInterface), [] { return Slot() != nullptr; });
};
