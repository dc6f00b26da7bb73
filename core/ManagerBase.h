#pragma once
// Every long-lived service is a manager: one instance per class, made on first access, initialised
// once, registered, and never replaced behind anyone's back. Managers are plain objects; their
// per-frame and fixed-step actions and routines run on one hidden host object (DummyScript).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"

namespace assets {
class AsyncOperation;
}

// Receives the JSON text of one game-data table.
using DataFileLoaderFunc = engine::Delegate<void(const std::string& assetData)>;

class ManagerData {
 public:
  virtual ~ManagerData() = default;
  virtual void InitData() {}

  int LOAD_COUNT() const { return m_nLoadCount; }
  void LOAD_COUNT(int nCount) { m_nLoadCount = nCount; }

  // Hands the unpacked text of the game-data table strFileName to completeFunc before it
  // returns, so table reads need no load counting. A missing or empty table calls nothing.
  void LoadDataFile(const std::string& strFileName, const DataFileLoaderFunc& completeFunc);
  // The same from a text asset of the "data" bundle, for a load the caller already counted in
  // LOAD_COUNT: waits for the operation (a load from the "data" bundle), hands over the text
  // ("" when the asset is missing), uncounts the load and unloads the bundle.
  engine::Routine _LoadDataFile(std::string strFileName, std::shared_ptr<assets::AsyncOperation> operation,
                                DataFileLoaderFunc completeFunc);
  // The key of the table being handed over, so loaders can name it in their error reports;
  // "" outside LoadDataFile.
  const std::string& LOADING_TABLE() const { return m_strLoadingTable; }

 protected:
  int m_nLoadCount = 0;
  std::string m_strLoadingTable;
};

class ManagerController {
 public:
  ManagerController() = delete;
  static void AddManager(ManagerData* pManagerData);
  // False at the first registered manager that still has loads outstanding.
  static bool IsInitDataComplete();
  static const std::vector<ManagerData*>& Managers();

  // Keeps a manager alive for the run; fnForget clears its class's instance on reset.
  static void Own(std::unique_ptr<ManagerData> pManager, void (*fnForget)());
  // Drops every manager (tests start each case from fresh managers).
  static void ResetAll();
};

// Host operations, reached through VornaGlobal; declared here so the template below can use them.
namespace manager_host {
void AddUpdateAction(const engine::Action& action);
void RemoveUpdateAction(const engine::Action& action);
void AddFixedUpdateAction(const engine::Action& action);
void RemoveFixedUpdateAction(const engine::Action& action);
engine::RoutineHandle StartRoutine(engine::Routine routine);
void StopRoutine(engine::RoutineHandle handle);
}  // namespace manager_host

template <class T>
class BaseManager : public ManagerData {
 public:
  static T* Instance() {
    if (s_Manager) return s_Manager;
    auto pManager = std::make_unique<T>();
    // Stored before InitData, so an access from inside it gets the manager under construction.
    s_Manager = pManager.get();
    ManagerController::Own(std::move(pManager), &Forget);
    T* pRaw = s_Manager;
    pRaw->InitData();
    ManagerController::AddManager(pRaw);
    return pRaw;
  }
  static bool HasInstance() { return s_Manager != nullptr; }

  static void SetInstance(std::unique_ptr<T> pInstanceManager) {
    if (!pInstanceManager) return;
    s_Manager = pInstanceManager.get();
    ManagerController::Own(std::move(pInstanceManager), &Forget);
    T* pRaw = s_Manager;
    pRaw->InitData();
    ManagerController::AddManager(pRaw);
  }

  static void AddUpdateAction(const engine::Action& updateAction) { manager_host::AddUpdateAction(updateAction); }
  static void RemoveUpdateAction(const engine::Action& removeAction) { manager_host::RemoveUpdateAction(removeAction); }
  static void AddFixedUpdateAction(const engine::Action& updateAction) {
    manager_host::AddFixedUpdateAction(updateAction);
  }
  static void RemoveFixedUpdateAction(const engine::Action& removeAction) {
    manager_host::RemoveFixedUpdateAction(removeAction);
  }
  static engine::RoutineHandle StartRoutine(engine::Routine routine) {
    return manager_host::StartRoutine(std::move(routine));
  }
  static void StopRoutine(engine::RoutineHandle routine) { manager_host::StopRoutine(routine); }

 private:
  static void Forget() { s_Manager = nullptr; }
  static inline T* s_Manager = nullptr;
};
