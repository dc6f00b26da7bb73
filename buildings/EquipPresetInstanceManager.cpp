/*
 * Moves a building's chosen equipment preset between memory, JSON and a two-column file row, as a
 * plain number outside memory. Both readers fall back to EQUIP_1 and go through the setter, so
 * loading also marks the manager modified.
 */
#include "buildings/EquipPresetInstanceManager.h"

#include "core/VornaGlobal.h"

json::NodePtr EquipPresetInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("STORAGE_TYPE", json::Node::MakeInt(static_cast<int32_t>(m_SelectEquipStorageType)));
  return node;
}

bool EquipPresetInstanceManager::Parse(const json::NodePtr& nodeData) {
  // Null leaves the current preset in place, unlike a missing key, which resets it to the first.
  if (!nodeData) return false;
  const int64_t lValue = nodeData->Has("STORAGE_TYPE") ? VornaGlobal::GetLong(nodeData, "STORAGE_TYPE")
                                                       : static_cast<int64_t>(eItemStorageType::EQUIP_1);
  SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(static_cast<int32_t>(lValue)));
  return true;
}

stDBStatement EquipPresetInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  // The table name is joined into the text because SQL parameters bind only values. The parameter
  // order must match ReadManager, which takes the preset from column 1.
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?)";
  statement.PARAMS.emplace_back(lUserID);
  statement.PARAMS.emplace_back(static_cast<int32_t>(m_SelectEquipStorageType));
  return statement;
}

void EquipPresetInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  const int64_t lValue =
      listRow.size() > 1 ? VornaGlobal::GetLong(listRow[1]) : static_cast<int64_t>(eItemStorageType::EQUIP_1);
  SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(static_cast<int32_t>(lValue)));
}
