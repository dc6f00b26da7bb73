/*
 * Answers layer lookups from a fixed pair of layers and keeps the sorting and override state of
 * renderers. Property names become ids through Shader::PropertyToID, so a value set by name can be
 * read by id.
 */
#include "platform/render/Renderers.h"

#include "platform/render/Render.h"

namespace render {

// Must agree with IDToName, which the setters rely on; -1 keeps an unknown name apart from layer
// 0.
int SortingLayer::NameToID(std::string_view strName) {
  if (strName == "Default") return 0;
  if (strName == "Character") return 1;
  return -1;
}

std::string SortingLayer::IDToName(int nId) {
  switch (nId) {
    case 0:
      return "Default";
    case 1:
      return "Character";
    default:
      return {};
  }
}

void MaterialPropertyBlock::SetFloat(std::string_view strName, float fValue) {
  SetFloat(Shader::PropertyToID(strName), fValue);
}

float MaterialPropertyBlock::GetFloat(int nId) const {
  const auto it = m_dicFloat.find(nId);
  return it == m_dicFloat.end() ? 0.f : it->second;
}

float MaterialPropertyBlock::GetFloat(std::string_view strName) const {
  return GetFloat(Shader::PropertyToID(strName));
}

void MaterialPropertyBlock::SetColor(std::string_view strName, engine::Color color) {
  SetColor(Shader::PropertyToID(strName), color);
}

engine::Color MaterialPropertyBlock::GetColor(int nId) const {
  const auto it = m_dicColor.find(nId);
  return it == m_dicColor.end() ? engine::Color{0, 0, 0, 0} : it->second;
}

engine::Color MaterialPropertyBlock::GetColor(std::string_view strName) const {
  return GetColor(Shader::PropertyToID(strName));
}

void MaterialPropertyBlock::Clear() {
  m_dicFloat.clear();
  m_dicColor.clear();
}

// An id without a name is no layer: 1 is kept, 7 becomes 0.
void Renderer::SetSortingLayerID(int nId) { m_nSortingLayerID = SortingLayer::IDToName(nId).empty() ? 0 : nId; }

void Renderer::SetSortingLayerName(std::string_view strName) {
  const int nId = SortingLayer::NameToID(strName);
  m_nSortingLayerID = nId < 0 ? 0 : nId;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  m_propertyBlock = block;
  // Counts calls, not changes: applying an equal or empty block also adds one.
  ++m_nApplyCount;
}

}  // namespace render
