#include "tombs/TombInstanceData.h"

#include "core/VornaGlobal.h"

json::NodePtr TombInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("TOMB_TKEY", json::Node::MakeString(m_TombTKey));
  node->Set("TARGET_PILLAGER", json::Node::MakeString(m_targetPillager));
  node->Set("END_TIME", json::Node::MakeInt(m_lEndTimeTicks));
  node->Set("START_TIME", json::Node::MakeInt(m_lStartTimeTicks));
  return node;
}

bool TombInstanceData::Parse(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  TOMB_TEMPLATE_KEY(VornaGlobal::GetString(nodeData, "TOMB_TKEY"));
  END_TIME_TICKS(VornaGlobal::GetLong(nodeData, "END_TIME"));
  START_TIME_TICKS(VornaGlobal::GetLong(nodeData, "START_TIME"));
  TARGET_PILLAGER(VornaGlobal::GetString(nodeData, "TARGET_PILLAGER"));
  return true;
}
