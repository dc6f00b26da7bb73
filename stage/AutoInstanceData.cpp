#include "stage/AutoInstanceData.h"

#include "core/VornaGlobal.h"

json::NodePtr AutoInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("END_TIME", json::Node::MakeInt(m_EndTicks));
  node->Set("AUTO_TYPE", json::Node::MakeInt(static_cast<int32_t>(m_InstanceType)));
  return node;
}

bool AutoInstanceData::Parse(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  END_TICKS(VornaGlobal::GetLong(nodeData, "END_TIME"));
  AUTO_INSTANCE_TYPE(static_cast<eAutoInstanceType>(VornaGlobal::GetInteger(nodeData, "AUTO_TYPE")));
  return true;
}
