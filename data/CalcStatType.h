/*
 * Numbers the derived character values and gives each its name. The number is also the position in
 * the name table, so the enumerators, the count and the names must change together.
 */
#pragma once
// The values derived from a character's stat table: what battle, screens and rankings read of a
// character. The text operations of the core name this type ahead of its definition.

#include <array>
#include <cstdint>
#include <string_view>

// The underlying type is fixed to int32_t, which is what allows a declaration ahead of this
// definition; both must state the same type. The values run from 0 without gaps because they index
// kNames.
enum class eCalcStatType : int32_t {
  COMBAT = 0,
  HP = 1,
  DAMAGE = 2,
  DPS = 3,
  ATTACK_COOLTIME = 4,
  ATTACK_SPEED = 5,
  MOVE_SPEED = 6,
  ACCURACY_PER = 7,
  EVADE_PER = 8,
  CRITICAL_RATE_PER = 9,
  CRITICAL_DAMAGE_PER = 10,
  DARKSPELL_RPS = 11,
  DARKSPELL_MAX = 12,
  DARKSPELL_CONSUME = 13,
  DARKSPELL_RPS_TIME = 14,
  DARKSPELL_CONSUME_TIME = 15,
  MIMIC_ENCOUNTER_PER = 16,
  MIMIC_GOLD_PER = 17,
  MIMIC_REBIRTH_STONE_UNREFINED_PER = 18,
};

// One more than the last enumerator: 18 + 1.
constexpr int32_t CALC_STAT_TYPE_COUNT = 19;

// The value's name, which is also its string-table key; "" outside the values.
constexpr std::string_view GetCalcStatTypeName(eCalcStatType eType) {
  // Listed in enumerator order: position 4 must hold the name of ATTACK_COOLTIME. One name too
  // many does not compile, but one too few would leave an empty text at the end.
  constexpr std::array<std::string_view, CALC_STAT_TYPE_COUNT> kNames = {"COMBAT",
                                                                         "HP",
                                                                         "DAMAGE",
                                                                         "DPS",
                                                                         "ATTACK_COOLTIME",
                                                                         "ATTACK_SPEED",
                                                                         "MOVE_SPEED",
                                                                         "ACCURACY_PER",
                                                                         "EVADE_PER",
                                                                         "CRITICAL_RATE_PER",
                                                                         "CRITICAL_DAMAGE_PER",
                                                                         "DARKSPELL_RPS",
                                                                         "DARKSPELL_MAX",
                                                                         "DARKSPELL_CONSUME",
                                                                         "DARKSPELL_RPS_TIME",
                                                                         "DARKSPELL_CONSUME_TIME",
                                                                         "MIMIC_ENCOUNTER_PER",
                                                                         "MIMIC_GOLD_PER",
                                                                         "MIMIC_REBIRTH_STONE_UNREFINED_PER"};
  const auto n = static_cast<int32_t>(eType);
  // Tested on the signed number before the cast to size_t: -1 or 19 gives the empty name instead
  // of reading outside the array.
  return n >= 0 && n < CALC_STAT_TYPE_COUNT ? kNames[static_cast<size_t>(n)] : std::string_view();
}
