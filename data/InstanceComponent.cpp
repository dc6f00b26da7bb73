#include "data/InstanceComponent.h"

#include "core/VornaGlobal.h"
#include "data/BaseInstanceData.h"

bool InstanceComponent::Parse(const std::string& strText) {
  json::stParseResult parsed = json::Parse(strText);
  return Parse(parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr);
}

std::string InstanceComponent::ToString() const {
  const json::NodePtr node = ToDictionary();
  return node ? node->ToString() : std::string("{}");
}

void InstanceComponent::SetModifier(bool bFlag) {
  if (!m_ParentInstanceData) return;
  m_ParentInstanceData->MODIFIER(m_ParentInstanceData->MODIFIER() || bFlag);
}

// ---- Level ----

void CharacterLevelComponent::LEVEL(int32_t nLevel) {
  m_nLevel = nLevel;
  SetModifier(true);
}

json::NodePtr CharacterLevelComponent::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("LEVEL", json::Node::MakeInt(m_nLevel));
  return node;
}

AnyDictionary CharacterLevelComponent::ToNewDictionary() const { return {{"LEVEL", m_nLevel}}; }

bool CharacterLevelComponent::Parse(const json::NodePtr& nodeData) {
  LEVEL(VornaGlobal::GetInteger(nodeData, "LEVEL"));
  return true;
}

// ---- Enhance ----

void CharacterEnhanceComponent::ENHANCE(int32_t nEnhance) {
  if (m_nEnhance == nEnhance) return;
  m_nEnhance = nEnhance;
  SetModifier(true);
}

json::NodePtr CharacterEnhanceComponent::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("ENHANCE", json::Node::MakeInt(m_nEnhance));
  return node;
}

AnyDictionary CharacterEnhanceComponent::ToNewDictionary() const { return {{"ENHANCE", m_nEnhance}}; }

bool CharacterEnhanceComponent::Parse(const json::NodePtr& nodeData) {
  ENHANCE(VornaGlobal::GetInteger(nodeData, "ENHANCE"));
  return true;
}

// ---- Rank ----

void CharacterRankComponent::RANK(int32_t nRank) {
  if (m_nRank == nRank) return;
  m_nRank = nRank;
  SetModifier(true);
}

json::NodePtr CharacterRankComponent::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("RANK", json::Node::MakeInt(m_nRank));
  return node;
}

AnyDictionary CharacterRankComponent::ToNewDictionary() const { return {{"RANK", m_nRank}}; }

bool CharacterRankComponent::Parse(const json::NodePtr& nodeData) {
  RANK(VornaGlobal::GetInteger(nodeData, "RANK"));
  return true;
}
