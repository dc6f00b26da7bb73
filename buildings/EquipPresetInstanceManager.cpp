#include "buildings/EquipPresetInstanceManager.h"

#include "core/VornaGlobal.h"

json::NodePtr EquipPresetInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("STORAGE_TYPE", json::Node::MakeInt(static_cast<int32_t>(m_SelectEquipStorageType)));
  return node;
}

bool EquipPresetInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData) return false;
  m_SelectEquipStorageType =
      static_cast<eItemStorageType>(static_cast<int32_t>(VornaGlobal::GetLong(nodeData, "STORAGE_TYPE")));
  MODIFIER(true);
  return true;
}

void EquipPresetInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  const int64_t lValue = listRow.size() > 1 ? VornaGlobal::GetLong(listRow[1]) : 0;
  m_SelectEquipStorageType = static_cast<eItemStorageType>(static_cast<int32_t>(lValue));
  MODIFIER(true);
}
