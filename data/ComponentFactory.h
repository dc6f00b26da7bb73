#pragma once
// Makes record components by type. The character components live here; component types of
// feature folders (the wraith-stage counters) are registered by their folder at start-up, since
// the data model cannot depend on the features.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/InstanceComponent.h"
#include "data/InstanceTypes.h"
#include "platform/json/Json.h"

class BaseInstanceData;

class ComponentFactory {
 public:
  ComponentFactory() = delete;

  using ComponentMaker = std::unique_ptr<InstanceComponent> (*)();

  // Lets a feature folder supply the class of a component type; the character types are built
  // in and cannot be replaced. A later registration of a type replaces an earlier one.
  static void RegisterComponent(eInstanceComponentType eType, ComponentMaker fnMake);

  // Null when the name is not exactly a component type name.
  static std::unique_ptr<InstanceComponent> CreateComponent(std::string_view strName);
  // A new parentless component with its defaults; null for NONE and for types without a class.
  static std::unique_ptr<InstanceComponent> CreateComponent(eInstanceComponentType eType);

  // One component per member whose key a component can be made for, read from the member's value.
  static std::vector<std::unique_ptr<InstanceComponent>> ParseComponent(const std::string& strText);
  static std::vector<std::unique_ptr<InstanceComponent>> ParseComponent(const json::NodePtr& nodeData);

  // Gives the record its template's components first, then reads each known member into the
  // record's component of that type, creating one when the record has none.
  static void ParseComponentToInstanceData(BaseInstanceData* pInstanceData, const json::NodePtr& nodeData);
  static void ParseComponentToInstanceData(BaseInstanceData* pInstanceData, const std::string& strText);
};
