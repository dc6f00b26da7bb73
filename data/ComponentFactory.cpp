/*
 * Creates components by type or name and fills them from JSON objects whose keys are component
 * type names. The character classes are built in, and other types come from makers registered
 * beforehand. ParseComponent returns loose components, while ParseComponentToInstanceData reads
 * into those a record already owns and adds the ones it lacks.
 */
#include "data/ComponentFactory.h"

#include <map>

#include "data/BaseInstanceData.h"

namespace {

// A function-local static exists from its first use, so registration during start-up does not
// depend on the initialisation order of source files.
std::map<eInstanceComponentType, ComponentFactory::ComponentMaker>& Makers() {
  static std::map<eInstanceComponentType, ComponentFactory::ComponentMaker> s_dicMaker;
  return s_dicMaker;
}

json::NodePtr ObjectOrNull(const json::NodePtr& node) { return node && node->IsObject() ? node : nullptr; }

}  // namespace

void ComponentFactory::RegisterComponent(eInstanceComponentType eType, ComponentMaker fnMake) {
  switch (eType) {
    case eInstanceComponentType::NONE:
    case eInstanceComponentType::CHARACTER_LEVEL:
    case eInstanceComponentType::CHARACTER_ENHANCE:
    case eInstanceComponentType::CHARACTER_RANK:
      return;
    case eInstanceComponentType::STAGE_WRAITH_INFO:
      break;
  }
  // A null maker is ignored and leaves an earlier registration in place.
  if (fnMake) Makers()[eType] = fnMake;
}

std::unique_ptr<InstanceComponent> ComponentFactory::CreateComponent(std::string_view strName) {
  eInstanceComponentType eType = eInstanceComponentType::NONE;
  if (!TryParseInstanceComponentType(strName, eType)) return nullptr;
  return CreateComponent(eType);
}

std::unique_ptr<InstanceComponent> ComponentFactory::CreateComponent(eInstanceComponentType eType) {
  switch (eType) {
    case eInstanceComponentType::CHARACTER_LEVEL:
      return std::make_unique<CharacterLevelComponent>();
    case eInstanceComponentType::CHARACTER_ENHANCE:
      return std::make_unique<CharacterEnhanceComponent>();
    case eInstanceComponentType::CHARACTER_RANK:
      return std::make_unique<CharacterRankComponent>();
    case eInstanceComponentType::NONE:
      return nullptr;
    case eInstanceComponentType::STAGE_WRAITH_INFO:
      break;
  }
  const auto it = Makers().find(eType);
  if (it == Makers().end()) return nullptr;
  std::unique_ptr<InstanceComponent> pComponent = it->second();
  // A maker that hands back another type would let a record hold two of one kind.
  if (pComponent && pComponent->COMPONENT_TYPE() != eType) return nullptr;
  return pComponent;
}

std::vector<std::unique_ptr<InstanceComponent>> ComponentFactory::ParseComponent(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  // Text that fails to parse, or is not an object, becomes a null node and so an empty list.
  return ParseComponent(parsed.Ok() ? ObjectOrNull(parsed.m_Node) : nullptr);
}

std::vector<std::unique_ptr<InstanceComponent>> ComponentFactory::ParseComponent(const json::NodePtr& nodeData) {
  std::vector<std::unique_ptr<InstanceComponent>> listComponent;
  if (!nodeData || !nodeData->IsObject()) return listComponent;
  for (const auto& [strKey, member] : nodeData->Members()) {
    std::unique_ptr<InstanceComponent> pComponent = CreateComponent(strKey);
    if (!pComponent) continue;
    // A member that is not an object reaches Parse as null, and its component is still added to
    // the list.
    pComponent->Parse(ObjectOrNull(member));
    listComponent.push_back(std::move(pComponent));
  }
  return listComponent;
}

void ComponentFactory::ParseComponentToInstanceData(BaseInstanceData* pInstanceData, const json::NodePtr& nodeData) {
  if (!pInstanceData || !nodeData) return;
  // Runs before the members are read, so that they land in the template's components. A node that
  // is not an object still gets this step; a null one does not.
  pInstanceData->InitComponentData();
  if (!nodeData->IsObject()) return;
  for (const auto& [strKey, member] : nodeData->Members()) {
    eInstanceComponentType eType = eInstanceComponentType::NONE;
    if (!TryParseInstanceComponentType(strKey, eType)) continue;
    InstanceComponent* pComponent = pInstanceData->GetComponent(eType);
    if (!pComponent) {
      std::unique_ptr<InstanceComponent> pNew = CreateComponent(eType);
      if (!pNew) continue;
      // The raw pointer is taken before ownership moves to the record. It stays valid if the
      // record accepts the component, and after a refusal it is not used again.
      pComponent = pNew.get();
      if (!pInstanceData->AddComponent(std::move(pNew))) continue;
    }
    pComponent->Parse(ObjectOrNull(member));
  }
}

void ComponentFactory::ParseComponentToInstanceData(BaseInstanceData* pInstanceData, const std::string& strText) {
  if (!pInstanceData || strText.empty()) return;
  json::stParseResult parsed = json::Parse(strText);
  // Unreadable text passes null on, so the record is left as it was, without InitComponentData.
  ParseComponentToInstanceData(pInstanceData, parsed.Ok() ? ObjectOrNull(parsed.m_Node) : nullptr);
}
