#pragma once
// Canvases order what is drawn; canvas groups fade and lock whole subtrees.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace ui {

class Canvas : public engine::Component {
 public:
  int SortingOrder() const { return m_nSortingOrder; }
  void SetSortingOrder(int nOrder) { m_nSortingOrder = nOrder; }
  // A nested canvas sorts by its own order only when it overrides its parent's.
  bool OverrideSorting() const { return m_bOverrideSorting; }
  void SetOverrideSorting(bool bOverride) { m_bOverrideSorting = bOverride; }

 private:
  int m_nSortingOrder = 0;
  bool m_bOverrideSorting = false;
};

// The outermost canvas above the object (itself included), or null.
Canvas* FindRootCanvas(const engine::GameObject& object);

class CanvasScaler : public engine::Component {
 public:
  // 0 scales by width, 1 by height.
  float MatchWidthOrHeight() const { return m_fMatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float fMatch);
  engine::Vector2 ReferenceResolution() const { return m_vReferenceResolution; }
  void SetReferenceResolution(engine::Vector2 v) { m_vReferenceResolution = v; }

 private:
  float m_fMatchWidthOrHeight = 0;
  engine::Vector2 m_vReferenceResolution{1080, 1920};
};

class CanvasGroup : public engine::Component {
 public:
  float Alpha() const { return m_fAlpha; }
  void SetAlpha(float fAlpha);
  bool Interactable() const { return m_bInteractable; }
  void SetInteractable(bool bInteractable) { m_bInteractable = bInteractable; }
  bool BlocksRaycasts() const { return m_bBlocksRaycasts; }
  void SetBlocksRaycasts(bool bBlocks) { m_bBlocksRaycasts = bBlocks; }

  // Every enabled group on the object and above it lets widgets be used.
  static bool AllowsInteraction(const engine::GameObject& object);
  // Every enabled group on the object and above it lets the pointer reach it.
  static bool AllowsRaycasts(const engine::GameObject& object);

 private:
  float m_fAlpha = 1;
  bool m_bInteractable = true;
  bool m_bBlocksRaycasts = true;
};

}  // namespace ui
