#pragma once
// The values derived from a character's stat table: what battle, screens and rankings read of a
// character. The text operations of the core name this type ahead of its definition.

#include <cstdint>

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

constexpr int32_t CALC_STAT_TYPE_COUNT = 19;
