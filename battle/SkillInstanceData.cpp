#include "battle/SkillInstanceData.h"

#include "core/VornaGlobal.h"

json::NodePtr SkillInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("TARGET_CHARACTER", json::Node::MakeInt(m_TargetCharacterID));
  node->Set("SKILL_DATA", json::Node::MakeString(m_SkillDataKey));
  node->Set("LEVEL", json::Node::MakeString(std::to_string(m_nSkillLevel)));
  return node;
}

bool SkillInstanceData::Parse(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  m_TargetCharacterID = VornaGlobal::GetLong(nodeData, "TARGET_CHARACTER");
  SKILL_DATA_KEY(VornaGlobal::GetString(nodeData, "SKILL_DATA"));
  SKILL_LEVEL(VornaGlobal::GetInteger(nodeData, "LEVEL"));
  return true;
}
