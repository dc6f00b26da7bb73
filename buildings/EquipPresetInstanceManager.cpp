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

stDBStatement EquipPresetInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?)";
  statement.PARAMS.emplace_back(lUserID);
  statement.PARAMS.emplace_back(static_cast<int32_t>(m_SelectEquipStorageType));
  return statement;
}

void EquipPresetInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  const int64_t lValue = listRow.size() > 1 ? VornaGlobal::GetLong(listRow[1]) : 0;
  m_SelectEquipStorageType = static_cast<eItemStorageType>(static_cast<int32_t>(lValue));
  MODIFIER(true);
}
