/*
 * Casts the lane number to ePhaseAreaType and forwards to SpawnArea, so callers can pass a plain
 * number; a value that is no lane is left to SpawnArea.
 */
#include "battle/EffectLayer.h"

#include "battle/SpawnArea.h"

namespace spawn_area {

int GetAreaSortingOrder(int32_t nAreaType) {
  return SpawnArea::GetAreaSortingOrder(static_cast<ePhaseAreaType>(nAreaType));
}

int GetEffectAreaSortingOrder(int32_t nAreaType, bool bBackOrder) {
  return SpawnArea::GetEffectAreaSortingOrder(static_cast<ePhaseAreaType>(nAreaType), bBackOrder);
}

void SetEffectLayer(engine::Transform* pTarget, int32_t nAreaType, bool bBackOrder) {
  SpawnArea::SetEffectLayerOf(pTarget, static_cast<ePhaseAreaType>(nAreaType), bBackOrder);
}

}  // namespace spawn_area
