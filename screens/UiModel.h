#pragma once
// Battle models shown on a screen (the equipment preview, the new-hero reveal, the raid boss):
// the screen's camera draws only the UI layer, and the model must sort above the screen's panels.

#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"

namespace ui_model {

// Under the screen's anchor (kept where it is without one), at the anchor's origin, every part in
// the UI layer and drawn at the given order of the "Default" sorting layer.
inline void PlaceInUi(engine::GameObject& object, engine::Transform* pAnchor, int nSortingOrder) {
  if (pAnchor) object.GetTransform()->SetParent(pAnchor, false);
  std::vector<render::Renderer*> listRenderer;
  object.GetComponentsInChildren(listRenderer, true);
  for (render::Renderer* pRenderer : listRenderer) {
    pRenderer->SetSortingLayerName("Default");
    pRenderer->SetSortingOrder(nSortingOrder);
  }
  const int nLayer = engine::GameObject::NameToLayer("UI");
  std::vector<engine::Transform*> listTransform;
  object.GetComponentsInChildren(listTransform, true);
  for (engine::Transform* pTransform : listTransform) pTransform->GetGameObject()->SetLayer(nLayer);
  object.GetTransform()->SetLocalPosition({0, 0, 0});
}

// The model's skeleton plays the animation on a loop; a model without one stays as it is.
inline void Loop(engine::GameObject& object, const char* szAnimation) {
  if (auto* pSkeleton = object.GetComponentInChildren<anim::SkeletonAnimation>(true)) {
    pSkeleton->SetLoop(true);
    pSkeleton->SetAnimationName(szAnimation);
  }
}

}  // namespace ui_model
