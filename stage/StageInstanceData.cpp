#include "stage/StageInstanceData.h"

#include "core/VornaGlobal.h"
#include "data/ComponentFactory.h"

json::NodePtr StageInstanceData::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ID", json::Node::MakeString(UNIQUE_ID_STRING()));
  node->Set("EPISODE", json::Node::MakeInt(m_nEpisodeID));
  node->Set("ACT", json::Node::MakeInt(m_nActID));
  node->Set("STAGE", json::Node::MakeInt(m_nCurrentStage));
  node->Set("CLEAR_COUNT", json::Node::MakeInt(m_nClearCount));
  node->Set("START_TIME", json::Node::MakeInt(m_StartTicks));
  node->Set("COMPONENT", ToComponentDictionary());
  return node;
}

bool StageInstanceData::Parse(const json::NodePtr& nodeData) {
  UNIQUE_ID(VornaGlobal::GetLong(nodeData, "ID"));
  m_nEpisodeID = VornaGlobal::GetInteger(nodeData, "EPISODE");
  m_nActID = VornaGlobal::GetInteger(nodeData, "ACT");
  m_nCurrentStage = VornaGlobal::GetInteger(nodeData, "STAGE");
  m_nClearCount = VornaGlobal::GetInteger(nodeData, "CLEAR_COUNT");
  m_StartTicks = VornaGlobal::GetLong(nodeData, "START_TIME");
  MODIFIER(true);
  if (nodeData && nodeData->Has("COMPONENT")) {
    ComponentFactory::ParseComponentToInstanceData(this, nodeData->Get("COMPONENT"));
  } else {
    InitComponentData();
  }
  return true;
}
