/*
 * Answers questions about an object by walking from its own transform up through its parents:
 * which canvas is outermost, and whether the canvas groups on the way permit interaction or
 * raycasts.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {
// Every enabled group on the object and its parents passes the test.
template <class F>
bool AllGroups(const engine::GameObject& object, F&& fnPasses) {
  std::vector<CanvasGroup*> listGroups;
  for (const engine::Transform* p = object.GetTransform(); p; p = p->Parent()) {
    listGroups.clear();
    p->GetGameObject()->GetComponents(listGroups);
    for (const CanvasGroup* pGroup : listGroups) {
      // A disabled group has no say, one refusing group settles the answer, and an object without
      // groups passes.
      if (pGroup->Enabled() && !fnPasses(*pGroup)) return false;
    }
  }
  return true;
}

// NaN would pass through std::clamp unchanged, so the old value fKeep stays instead; 1.5 becomes
// 1.
float Clamp01(float f, float fKeep) { return std::isnan(f) ? fKeep : std::clamp(f, 0.f, 1.f); }
}  // namespace

Canvas* FindRootCanvas(const engine::GameObject& object) {
  Canvas* pRoot = nullptr;
  for (const engine::Transform* p = object.GetTransform(); p; p = p->Parent()) {
    // No early exit: the last canvas found is the outermost.
    if (Canvas* pCanvas = p->GetGameObject()->GetComponent<Canvas>()) pRoot = pCanvas;
  }
  return pRoot;
}

void CanvasScaler::SetMatchWidthOrHeight(float fMatch) {
  m_fMatchWidthOrHeight = Clamp01(fMatch, m_fMatchWidthOrHeight);
}

void CanvasGroup::SetAlpha(float fAlpha) { m_fAlpha = Clamp01(fAlpha, m_fAlpha); }

bool CanvasGroup::AllowsInteraction(const engine::GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& group) { return group.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const engine::GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& group) { return group.BlocksRaycasts(); });
}

}  // namespace ui
