/*
 * Keeps a process-wide list of class names with the function that makes each manager. Registering
 * adds or replaces an entry, and creating looks the name up and calls its function. The list is
 * searched linearly and holds its order of first registration.
 */
#include "data/InstanceManagerRegistry.h"

#include <utility>

#include "data/ItemInstanceManager.h"

namespace {

struct stMakerEntry {
  std::string m_strName;
  InstanceManagerRegistry::ManagerMaker m_fnMake;
};

std::vector<stMakerEntry>& Makers() {
  // A function-local static exists as soon as anyone calls in, so registration also works from
  // another file's static initialisation.
  static std::vector<stMakerEntry> s_listMaker = {
      {"ItemInstanceManager",
       [] { return std::unique_ptr<BaseInstanceManager>(std::make_unique<ItemInstanceManager>()); }},
  };
  return s_listMaker;
}

stMakerEntry* FindMaker(std::string_view strClassName) {
  for (stMakerEntry& entry : Makers()) {
    if (entry.m_strName == strClassName) return &entry;
  }
  return nullptr;
}

}  // namespace

void InstanceManagerRegistry::Register(std::string_view strClassName, ManagerMaker fnMake) {
  // An empty name or a null function is ignored, so Create can call any function it finds without
  // a check.
  if (strClassName.empty() || !fnMake) return;
  if (stMakerEntry* pEntry = FindMaker(strClassName)) {
    // Replacing in place keeps the name's position in GetRegisteredNames.
    pEntry->m_fnMake = fnMake;
    return;
  }
  Makers().push_back({std::string(strClassName), fnMake});
}

std::unique_ptr<BaseInstanceManager> InstanceManagerRegistry::Create(std::string_view strClassName) {
  const stMakerEntry* pEntry = FindMaker(strClassName);
  return pEntry ? pEntry->m_fnMake() : nullptr;
}

bool InstanceManagerRegistry::IsRegistered(std::string_view strClassName) { return FindMaker(strClassName) != nullptr; }

std::vector<std::string> InstanceManagerRegistry::GetRegisteredNames() {
  std::vector<std::string> listName;
  for (const stMakerEntry& entry : Makers()) listName.push_back(entry.m_strName);
  return listName;
}
