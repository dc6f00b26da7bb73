#pragma once
// The lanes' drawing orders by lane value, for callers that hold the lane as a number (skill
// objects); SpawnArea holds the table.

#include <cstdint>

namespace engine {
class Transform;
}

namespace spawn_area {

// Base order of a lane value (the lane table); 0 for a value that is not a lane.
int GetAreaSortingOrder(int32_t nAreaType);
// The lane's order - 10 behind, + 10 in front.
int GetEffectAreaSortingOrder(int32_t nAreaType, bool bBackOrder);
// Every active renderer under pTarget goes to the "Character" layer at the effect order.
void SetEffectLayer(engine::Transform* pTarget, int32_t nAreaType, bool bBackOrder);

}  // namespace spawn_area
