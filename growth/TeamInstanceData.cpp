#include "growth/TeamInstanceData.h"

#include "core/VornaGlobal.h"

void TeamInstanceData::SELECT_EQUIP_INSTANCE_TYPE(eItemStorageType eType) {
  m_SelectEquipStorageType = eType == eItemStorageType::INVENTORY ? eItemStorageType::EQUIP_1 : eType;
  MODIFIER(true);
}

void TeamInstanceData::AddCharacter(int64_t lCharacterUniqueID) {
  if (lCharacterUniqueID != 0) m_listCharacter.push_back(lCharacterUniqueID);
  MODIFIER(true);
}

json::NodePtr TeamInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("TYPE", json::Node::MakeInt(static_cast<int32_t>(m_TeamInstanceType)));
  node->Set("EQUIP", json::Node::MakeInt(static_cast<int32_t>(m_SelectEquipStorageType)));
  node->Set("CHAR_LIST", VornaGlobal::ConvertJSONArray(m_listCharacter));
  return node;
}

bool TeamInstanceData::Parse(const json::NodePtr& nodeData) {
  m_listCharacter.clear();
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(VornaGlobal::GetInteger(nodeData, "TYPE")));
  SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(VornaGlobal::GetInteger(nodeData, "EQUIP")));
  if (const json::NodePtr arrList = VornaGlobal::GetArray(nodeData, "CHAR_LIST")) {
    for (const json::NodePtr& element : arrList->Elements()) AddCharacter(element ? element->AsLong() : 0);
  }
  MODIFIER(true);
  return true;
}
