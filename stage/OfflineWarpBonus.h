#pragma once
// What GodG's warp adds to the time away: the first warp hero of the campaign line-up that is on
// the field with its warp ready gives its warp distance and cool time, rounded as the warp itself
// rounds its bounds.

#include <cstdint>

class UserData;

// False when no member of the line-up qualifies (no GodG, the battle scene not running, the warp
// on cool-down). Without the player's team table the cool time is 9999.
bool GetOfflineWarpBonus(const UserData& user, int32_t& nWarp, int32_t& nCool);
