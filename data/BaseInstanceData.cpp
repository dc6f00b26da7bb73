/*
 * Turns a record into text and back, and fills its component table. Text must parse to a JSON
 * object before it reaches the node reader that the concrete record supplies. Components are built
 * from the record's own string list, and all of them enter through AddComponent, which keeps at
 * most one per type and ties each to its owner.
 */
#include "data/BaseInstanceData.h"

#include "core/VornaGlobal.h"
#include "data/ComponentFactory.h"

namespace {

// A syntax error and a valid root of another kind, such as an array, both come back as null, so
// the node reader must accept null.
json::NodePtr ParseObjectRoot(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  if (parsed.Ok() && parsed.m_Node->IsObject()) return std::move(parsed.m_Node);
  return nullptr;
}

}  // namespace

// Neither constructor sets a flag: a new record is owed to nobody until one is set.
BaseInstanceData::BaseInstanceData() : m_UniqueID(VornaGlobal::GenerateID()) {}

BaseInstanceData::BaseInstanceData(int64_t lUniqueID) : m_UniqueID(lUniqueID) {}

BaseInstanceData::~BaseInstanceData() {
  // The derived part is already destroyed here, so virtual calls made on this record resolve to
  // the base; DATA_TYPE() would answer NONE.
  if (InstanceChangeLog::IsAnyOpen()) InstanceChangeLog::Note(*this, m_bModifier, true);
}

bool BaseInstanceData::Parse(const std::string& strText) { return Parse(ParseObjectRoot(strText)); }

AnyDictionary BaseInstanceData::ToNewDictionary() const { return VornaGlobal::JSONObjectToDictionary(ToDictionary()); }

std::string BaseInstanceData::ToString() const {
  const json::NodePtr node = ToDictionary();
  return node ? node->ToString() : std::string("{}");
}

void BaseInstanceData::UNIQUE_ID(int64_t lUniqueID) {
  m_UniqueID = lUniqueID;
  MODIFIER(true);
}

// Splits each entry at '#'. For "A#K1#X" the marks are at 1 and 4, so the name is "A" and the key
// is substr(2, 2), "K1"; anything after the second mark is ignored. The list comes from a virtual
// call, so a call from the base constructor would find none.
void BaseInstanceData::InitComponentData() {
  const std::vector<std::string>* pList = _GetComponentString();
  if (!pList) return;
  for (const std::string& strEntry : *pList) {
    const size_t nFirst = strEntry.find('#');
    const std::string strName = strEntry.substr(0, nFirst);
    // A held component is kept with its state, so calling this again only fills gaps, and the
    // first of two entries with the same name wins.
    if (strName.empty() || HasComponent(strName)) continue;
    std::unique_ptr<InstanceComponent> pComponent = ComponentFactory::CreateComponent(strName);
    if (!pComponent) continue;
    if (nFirst != std::string::npos) {
      const size_t nSecond = strEntry.find('#', nFirst + 1);
      pComponent->UPGRADE_COST_KEY(
          strEntry.substr(nFirst + 1, nSecond == std::string::npos ? std::string::npos : nSecond - nFirst - 1));
    }
    AddComponent(std::move(pComponent));
  }
}

bool BaseInstanceData::HasComponent(std::string_view strName) const {
  eInstanceComponentType eType = eInstanceComponentType::NONE;
  if (strName.empty() || !TryParseInstanceComponentType(strName, eType)) return false;
  return HasComponent(eType);
}

bool BaseInstanceData::HasComponent(eInstanceComponentType eType) const { return GetComponent(eType) != nullptr; }

bool BaseInstanceData::AddComponent(std::unique_ptr<InstanceComponent> pComponent) {
  if (!pComponent || HasComponent(pComponent->COMPONENT_TYPE())) return false;
  // A raw back pointer: it stays valid because the record owns the component and can be neither
  // copied nor moved.
  pComponent->PARENT_INSTANCE_DATA(this);
  // Read before the pointer is moved into the table.
  const eInstanceComponentType eType = pComponent->COMPONENT_TYPE();
  m_dicInstanceComponent.emplace_back(eType, std::move(pComponent));
  return true;
}

InstanceComponent* BaseInstanceData::GetComponent(eInstanceComponentType eType) const {
  for (const auto& [eHeld, pComponent] : m_dicInstanceComponent) {
    if (eHeld == eType) return pComponent.get();
  }
  return nullptr;
}

json::NodePtr BaseInstanceData::ToComponentDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [eType, pComponent] : m_dicInstanceComponent) {
    node->Set(GetInstanceComponentTypeName(eType), pComponent->ToDictionary());
  }
  return node;
}

std::string BaseInstanceData::ToComponentString() const {
  if (m_dicInstanceComponent.empty()) return std::string();
  return ToComponentDictionary()->ToString();
}

std::string BaseInstanceData::GetSaveQueryFirst() const {
  // The name comes from the virtual DATA_TYPE(), so the statement targets the concrete record's
  // table.
  return "INSERT OR REPLACE INTO " + GetInstanceDataTypeName(DATA_TYPE()) + " VALUES ";
}
