#pragma once
// Makers of the per-user record managers by class name, so a user can be given every manager,
// including those of feature folders the data model cannot depend on. The data model's own
// managers are known from the start; each feature folder registers its own from its
// registration function.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"

class InstanceManagerRegistry {
 public:
  InstanceManagerRegistry() = delete;

  using ManagerMaker = std::unique_ptr<BaseInstanceManager> (*)();

  // A later registration of a name replaces the earlier one.
  static void Register(std::string_view strClassName, ManagerMaker fnMake);
  template <class T>
  static void Register(std::string_view strClassName) {
    Register(strClassName, [] { return std::unique_ptr<BaseInstanceManager>(std::make_unique<T>()); });
  }

  // A new manager made with its parameterless construction; null for a name not registered.
  static std::unique_ptr<BaseInstanceManager> Create(std::string_view strClassName);
  static bool IsRegistered(std::string_view strClassName);
  // Registered names in the order they were first registered.
  static std::vector<std::string> GetRegisteredNames();
};
