#include "battle/EffectLayer.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"

namespace spawn_area {

int GetAreaSortingOrder(int32_t nAreaType) {
  switch (nAreaType) {
    case 0:
      return 30;
    case 1:
      return 41;
    case 1000:
      return 50;
    case 1001:
      return 250;
    case 1002:
      return 450;
    case 1003:
      return 150;
    case 1004:
      return 350;
    case 1005:
      return 500;
    default:
      return 0;
  }
}

int GetEffectAreaSortingOrder(int32_t nAreaType, bool bBackOrder) {
  return GetAreaSortingOrder(nAreaType) + (bBackOrder ? -10 : 10);
}

void SetEffectLayer(engine::Transform* pTarget, int32_t nAreaType, bool bBackOrder) {
  if (!pTarget) return;
  std::vector<render::Renderer*> listRenderer;
  pTarget->GetGameObject()->GetComponentsInChildren(listRenderer, false);
  const int nLayer = render::SortingLayer::NameToID("Character");
  const int nOrder = GetEffectAreaSortingOrder(nAreaType, bBackOrder);
  for (render::Renderer* pRenderer : listRenderer) {
    pRenderer->SetSortingLayerID(nLayer);
    pRenderer->SetSortingOrder(nOrder);
  }
}

}  // namespace spawn_area
