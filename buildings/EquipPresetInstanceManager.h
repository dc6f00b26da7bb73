#pragma once
// A building's records and the equipment preset chosen for it.

#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/ItemTypes.h"

class EquipPresetInstanceManager : public BaseInstanceManager {
 public:
  // The equipment preset whose team stats feed the building's bonuses; setting it marks the
  // manager.
  eItemStorageType SELECT_EQUIP_INSTANCE_TYPE() const { return m_SelectEquipStorageType; }
  void SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eStorageType) {
    m_SelectEquipStorageType = eStorageType;
    MODIFIER(true);
  }

  json::NodePtr ToDictionary() const override;
  using BaseInstanceManager::Parse;
  // {"STORAGE_TYPE": the preset as its number}, a missing key the first preset. Marks the manager
  // modified, as the client copy reads it from every answer.
  bool Parse(const json::NodePtr& nodeData) override;
  bool ReadManager(const std::string& strText) { return Parse(strText); }
  // Column 1: the preset as its number (the first preset for a short row); marks the manager
  // modified.
  void ReadManager(const std::vector<AnyValue>& listRow) override;
  // The manager's file row: the user id and the preset as its number.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  eItemStorageType m_SelectEquipStorageType = eItemStorageType::EQUIP_1;
};
