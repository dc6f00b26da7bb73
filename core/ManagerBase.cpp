/*
 * Holds two lists: Owned keeps managers alive, while Registry has plain pointers to them and
 * answers whether loading is done. BaseManager adds to Owned before InitData and to Registry after
 * it.
 */
#include "core/ManagerBase.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace {

struct stOwned {
  std::unique_ptr<ManagerData> m_pManager;
  void (*m_fnForget)();
};

std::vector<ManagerData*>& Registry() {
  static std::vector<ManagerData*> s_listManager;
  return s_listManager;
}

std::vector<stOwned>& Owned() {
  static std::vector<stOwned> s_listOwned;
  return s_listOwned;
}

const engine::ResetHook s_resetManagers{[] { ManagerController::ResetAll(); }};

}  // namespace

void ManagerController::AddManager(ManagerData* pManagerData) {
  if (!pManagerData) return;
  auto& list = Registry();
  if (std::find(list.begin(), list.end(), pManagerData) == list.end()) list.push_back(pManagerData);
}

bool ManagerController::IsInitDataComplete() {
  for (const ManagerData* pManager : Registry()) {
    if (pManager->LOAD_COUNT() > 0) return false;
  }
  return true;
}

const std::vector<ManagerData*>& ManagerController::Managers() { return Registry(); }

void ManagerController::Own(std::unique_ptr<ManagerData> pManager, void (*fnForget)()) {
  Owned().push_back({std::move(pManager), fnForget});
}

// Order matters: the raw pointers go first, then each class forgets its instance, and only then do
// destructors run, so none finds a half-destroyed manager through HasInstance. The swap keeps the
// list being destroyed apart from Owned, which may grow meanwhile.
void ManagerController::ResetAll() {
  Registry().clear();
  std::vector<stOwned> listOwned;
  listOwned.swap(Owned());
  for (const stOwned& owned : listOwned) owned.m_fnForget();
  // Newest first: later managers may refer to earlier ones while they go.
  while (!listOwned.empty()) listOwned.pop_back();
}
