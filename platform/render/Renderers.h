#pragma once
// Renderers of scene objects: where they sort (sorting layer and order) and the per-renderer
// material overrides (property blocks). The null backend draws nothing; callers read the state.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {
struct Sprite;
}

namespace render {

// The project's sorting layers: "Default" 0, "Character" 1. Unknown names are not layers.
struct SortingLayer {
  static int NameToID(std::string_view strName);
  // "" for an id that is not a layer.
  static std::string IDToName(int nId);
};

// Property overrides one renderer applies over its material; unset values read as 0 (or clear).
class MaterialPropertyBlock {
 public:
  void SetFloat(int nId, float fValue) { m_dicFloat[nId] = fValue; }
  void SetFloat(std::string_view strName, float fValue);
  float GetFloat(int nId) const;
  float GetFloat(std::string_view strName) const;
  void SetColor(int nId, engine::Color color) { m_dicColor[nId] = color; }
  void SetColor(std::string_view strName, engine::Color color);
  engine::Color GetColor(int nId) const;
  engine::Color GetColor(std::string_view strName) const;
  bool IsEmpty() const { return m_dicFloat.empty() && m_dicColor.empty(); }
  void Clear();
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::map<int, float> m_dicFloat;
  std::map<int, engine::Color> m_dicColor;
};

class Renderer : public engine::Component {
 public:
  int SortingLayerID() const { return m_nSortingLayerID; }
  // An id that is not a layer is taken as "Default".
  void SetSortingLayerID(int nId);
  std::string SortingLayerName() const { return SortingLayer::IDToName(m_nSortingLayerID); }
  void SetSortingLayerName(std::string_view strName);
  int SortingOrder() const { return m_nSortingOrder; }
  void SetSortingOrder(int nOrder) { m_nSortingOrder = nOrder; }

  // Copies the block in: later changes to the caller's block need another Set.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Fills the caller's block with what the renderer applies.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }
  const MaterialPropertyBlock& AppliedPropertyBlock() const { return m_propertyBlock; }
  // How many times a block was applied (screens and tests read when the draw state changed).
  int PropertyBlockApplyCount() const { return m_nApplyCount; }

 private:
  int m_nSortingLayerID = 0;
  int m_nSortingOrder = 0;
  MaterialPropertyBlock m_propertyBlock;
  int m_nApplyCount = 0;
};

class MeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<ui::Sprite>& GetSprite() const { return m_pSprite; }
  void SetSprite(std::shared_ptr<ui::Sprite> pSprite) { m_pSprite = std::move(pSprite); }
  engine::Vector2 Size() const { return m_vSize; }
  void SetSize(engine::Vector2 vSize) { m_vSize = vSize; }
  engine::Color GetColor() const { return m_color; }
  void SetColor(engine::Color color) { m_color = color; }

 private:
  std::shared_ptr<ui::Sprite> m_pSprite;
  engine::Vector2 m_vSize{1, 1};
  engine::Color m_color;
};

// A trail drawn behind a moving object: its points fade over Time seconds. Nothing is drawn;
// callers read the time and how often the trail was emptied.
class TrailRenderer : public Renderer {
 public:
  float Time() const { return m_fTime; }
  void SetTime(float fTime) { m_fTime = fTime; }
  // Drops every point drawn so far.
  void Clear() { ++m_nClearCount; }
  int ClearCount() const { return m_nClearCount; }

 private:
  float m_fTime = 5.f;
  int m_nClearCount = 0;
};

}  // namespace render
