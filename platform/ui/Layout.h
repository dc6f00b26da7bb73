#pragma once
// Layout markers. Headless nothing is arranged: the values are kept for the screens that read them.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class LayoutGroup : public engine::Component {
 public:
  float Spacing() const { return m_fSpacing; }
  void SetSpacing(float fSpacing) { m_fSpacing = fSpacing; }

 private:
  float m_fSpacing = 0;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  engine::Vector2 CellSize() const { return m_vCellSize; }
  void SetCellSize(engine::Vector2 v) { m_vCellSize = v; }

 private:
  engine::Vector2 m_vCellSize{100, 100};
};

class ContentSizeFitter : public engine::Component {
 public:
  enum class eFitMode { Unconstrained, PreferredSize };
  eFitMode HorizontalFit() const { return m_eHorizontalFit; }
  void SetHorizontalFit(eFitMode eMode) { m_eHorizontalFit = eMode; }
  eFitMode VerticalFit() const { return m_eVerticalFit; }
  void SetVerticalFit(eFitMode eMode) { m_eVerticalFit = eMode; }

 private:
  eFitMode m_eHorizontalFit = eFitMode::Unconstrained;
  eFitMode m_eVerticalFit = eFitMode::Unconstrained;
};

class LayoutRebuilder {
 public:
  // Screens call this after changing a layout's children; with no layout pass there is nothing to do.
  static void ForceRebuild(RectTransform& /*rect*/) {}
};

}  // namespace ui
