#pragma once
// The names of the gated contents and of the data-driven feature switches, shared by the gate,
// the switch table and the screens that apply both.

#include <cstdint>
#include <string_view>

// Contents that stay closed until their mission conditions are complete; "CONDITION_TYPE" of
// "CONTENTS_CONDITION" holds the value's name.
enum class eContentsConditionType : int32_t {
  WRAITH = 0,
  ALTAR = 1,
  TOMB = 2,
  SHOP = 3,
  CHARACTER_GET = 4,  // one row per hero obtained by conditions
  ARTIFACT = 5,
  HINT_MESSAGE = 6,  // rows that only carry hints
  ECO = 7,
  GUILD = 8,
  GUILD_FOUND = 9,
  REFINERY = 10,
  ALTAR_2 = 11,
  ALTAR_3 = 12,
  PVP = 13,
  EXCHANGE = 14,
  DAILY_DUNGEON = 15,
  BATTLE_SOUL = 16,
  INCUBATOR = 17,
  REFERRAL = 18,
};

std::string_view GetContentsConditionTypeName(eContentsConditionType eType);
// Exact, case-sensitive match of an enumerator name.
bool TryParseContentsConditionType(std::string_view strName, eContentsConditionType& eType);

// The data-driven feature switches ("CONTENTS_ON_OFF"); NONE is no switch.
enum class eContentsOnOffType : int32_t {
  NONE = 0,
  COUPON = 1,
  PET = 2,
  SECRET = 3,
  SOUL_STONE = 4,
  WHEEL = 5,
};
