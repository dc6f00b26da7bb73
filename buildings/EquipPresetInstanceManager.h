#pragma once
// A building's records and the equipment preset chosen for it.

#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/ItemTypes.h"

class EquipPresetInstanceManager : public BaseInstanceManager {
 public:
  // The equipment preset the building's heroes wear while it runs.
  eItemStorageType STORAGE_TYPE() const { return m_SelectEquipStorageType; }
  void STORAGE_TYPE(eItemStorageType eStorageType) { m_SelectEquipStorageType = eStorageType; }

  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  // Marks the manager modified, as the client copy reads it from every answer.
  bool Parse(const json::NodePtr& nodeData) override;
  bool ReadManager(const std::string& strText) { return Parse(strText); }
  // Column 1: the preset as its number; marks the manager modified.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // The manager's file row: the user id and the preset as its number.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  eItemStorageType m_SelectEquipStorageType = eItemStorageType::INVENTORY;
};
