#include "modes/StageWraithInfoComponent.h"

#include "core/VornaGlobal.h"

json::NodePtr StageWraithInfoComponent::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("INIT_COUNT", json::Node::MakeInt(m_nInitCount));
  node->Set("JOIN_COUNT", json::Node::MakeInt(m_nJoinCount));
  return node;
}

AnyDictionary StageWraithInfoComponent::ToNewDictionary() const {
  return {{"INIT_COUNT", m_nInitCount}, {"JOIN_COUNT", m_nJoinCount}};
}

bool StageWraithInfoComponent::Parse(const json::NodePtr& nodeData) {
  INIT_COUNT(VornaGlobal::GetInteger(nodeData, "INIT_COUNT"));
  JOIN_COUNT(VornaGlobal::GetInteger(nodeData, "JOIN_COUNT"));
  return true;
}
