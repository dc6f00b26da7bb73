#pragma once
// The layout box of a widget: anchors in the parent's box, a pivot, a size and an offset.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

struct stRect {
  float m_fX = 0;
  float m_fY = 0;
  float m_fWidth = 0;
  float m_fHeight = 0;
  constexpr bool operator==(const stRect&) const = default;
};

class RectTransform : public engine::Component {
 public:
  engine::Vector2 AnchorMin() const { return m_vAnchorMin; }
  void SetAnchorMin(engine::Vector2 v) { m_vAnchorMin = v; }
  engine::Vector2 AnchorMax() const { return m_vAnchorMax; }
  void SetAnchorMax(engine::Vector2 v) { m_vAnchorMax = v; }
  engine::Vector2 Pivot() const { return m_vPivot; }
  void SetPivot(engine::Vector2 v) { m_vPivot = v; }
  engine::Vector2 SizeDelta() const { return m_vSizeDelta; }
  void SetSizeDelta(engine::Vector2 v) { m_vSizeDelta = v; }
  engine::Vector2 AnchoredPosition() const { return m_vAnchoredPosition; }
  void SetAnchoredPosition(engine::Vector2 v) { m_vAnchoredPosition = v; }

  // Set on every box of a tree its template's layout placed: the window stacks only the boxes of
  // templates that have no layout.
  bool LaidOut() const { return m_bLaidOut; }
  void SetLaidOut(bool bLaidOut) { m_bLaidOut = bLaidOut; }

  // The box in the parent's box, whose lower-left corner is (0, 0). The parent's box is that of the
  // nearest RectTransform above; without one it is the screen.
  stRect Rect() const;
  engine::Vector2 Size() const;

 private:
  engine::Vector2 m_vAnchorMin{0.5f, 0.5f};
  engine::Vector2 m_vAnchorMax{0.5f, 0.5f};
  engine::Vector2 m_vPivot{0.5f, 0.5f};
  engine::Vector2 m_vSizeDelta{100, 100};
  engine::Vector2 m_vAnchoredPosition;
  bool m_bLaidOut = false;
};

}  // namespace ui
