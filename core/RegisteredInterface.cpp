/*
 * Keeps the two lists behind the registration template: interfaces by readable type name, and
 * links noted as unanswered. The reset hook forgets the links but leaves the interfaces, since
 * static initialisers list them just once per program.
 */
#include "core/RegisteredInterface.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

namespace registered_interfaces {
namespace {

// Made on first use, because List runs during static initialisation, possibly before this file's
// own statics exist.
std::vector<stInterface>& InterfaceList() {
  static std::vector<stInterface> s_list;
  return s_list;
}

struct stUnanswered {
  std::mutex m_mutex;
  std::set<std::string> m_set;
};
stUnanswered& Unanswered() {
  static stUnanswered s_unanswered;
  return s_unanswered;
}

const engine::ResetHook s_reset([] {
  std::lock_guard lock(Unanswered().m_mutex);
  Unanswered().m_set.clear();
});

std::string TypeName(const std::type_info& type) {
  int nStatus = 0;
  // The demangled text comes from malloc, hence the free below; on failure the raw type name is
  // used.
  char* szName = abi::__cxa_demangle(type.name(), nullptr, nullptr, &nStatus);
  std::string strName = nStatus == 0 && szName ? szName : type.name();
  std::free(szName);
  return strName;
}

}  // namespace

const std::vector<stInterface>& Interfaces() { return InterfaceList(); }

bool List(const std::type_info& type, bool (*fnRegistered)()) {
  InterfaceList().push_back({TypeName(type), fnRegistered});
  return true;
}

void NoteUnanswered(std::string_view strLink) {
  std::lock_guard lock(Unanswered().m_mutex);
  Unanswered().m_set.emplace(strLink);
}

std::set<std::string> UnansweredLinks() {
  std::lock_guard lock(Unanswered().m_mutex);
  return Unanswered().m_set;
}

}  // namespace registered_interfaces
