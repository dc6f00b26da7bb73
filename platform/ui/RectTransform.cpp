/*
 * Works out a widget's box from its anchors, pivot, size and offset each time it is asked. Rect
 * needs the parent's size and Size calls Rect, so a request climbs the chain of boxes up to the
 * screen; nothing is cached.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace ui {

stRect RectTransform::Rect() const {
  engine::Vector2 vParent{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  const engine::Transform* pTransform = GetTransform();
  // Ancestors without a RectTransform are passed over, so plain grouping objects do not affect the
  // layout.
  for (const engine::Transform* p = pTransform ? pTransform->Parent() : nullptr; p; p = p->Parent()) {
    if (const auto* pRect = p->GetGameObject()->GetComponent<RectTransform>()) {
      vParent = pRect->Size();
      break;
    }
  }
  // With equal anchors the size is just the size delta. With anchors 0 and 1, a parent 800 wide
  // and a delta of -20, the width is 780.
  const float fWidth = (m_vAnchorMax.x - m_vAnchorMin.x) * vParent.x + m_vSizeDelta.x;
  const float fHeight = (m_vAnchorMax.y - m_vAnchorMin.y) * vParent.y + m_vSizeDelta.y;
  // The anchored position offsets the pivot from the point between the anchors that the pivot names.
  const float fRefX = (m_vAnchorMin.x + (m_vAnchorMax.x - m_vAnchorMin.x) * m_vPivot.x) * vParent.x;
  const float fRefY = (m_vAnchorMin.y + (m_vAnchorMax.y - m_vAnchorMin.y) * m_vPivot.y) * vParent.y;
  const float fPivotX = fRefX + m_vAnchoredPosition.x;
  const float fPivotY = fRefY + m_vAnchoredPosition.y;
  // Continuing that example with pivot 0.5 and no offset, the pivot lies at 400 and the left edge
  // at 400 - 390 = 10.
  return {fPivotX - m_vPivot.x * fWidth, fPivotY - m_vPivot.y * fHeight, fWidth, fHeight};
}

engine::Vector2 RectTransform::Size() const {
  const stRect rect = Rect();
  return {rect.m_fWidth, rect.m_fHeight};
}

}  // namespace ui
