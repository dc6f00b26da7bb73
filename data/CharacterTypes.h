#pragma once
// The kinds that describe a character to the data model: what it is, how big, how it behaves,
// which side it fights on and whether it is alive. The battle engine acts on them; templates and
// stat tables read them.

#include <cstdint>
#include <string_view>

// Read from data as a number, so values outside the named ones are kept as they are.
enum class eCharacterType : int32_t {
  NONE = 0,
  DARK_MAGE = 1,
  RACHEL = 2,
  RAUL = 3,
  HARACE = 4,
  EMILY = 5,
  JULIA = 6,
  DINGA = 7,
  GOD_G = 8,
  ZOMBIE_GIRL = 9,
  DARK_KNIGHT = 10,
  DARK_STALKER = 11,
  DARK_SAMURAI = 12,
  DARK_MUMMY = 13,
  TOLVANE = 14,
  CAPTAIN_RUSKEL = 15,
  IMBREL = 16,
  CORVIK = 17,
  FENWYN = 18,
  QUESSA = 19,
  BRANN = 20,
  VARNOK = 21,
  PET_BABY_PHOENIX = 50,
  PET_PIERROT_G_GOLL = 51,
  PET_ICE_BAT = 52,
  PET_YOUNG_HELLHOUND = 53,
  PET_SLIME_BLUE = 54,
  PET_SLIME_PURPLE = 55,
  PET_CUTE_DEVIL = 56,
  PET_SAD_GHOST = 57,
  PET_DARK_CAT = 58,
  PET_HALLOWEEN_GHOST = 59,
  PET_FIRE_DOG = 60,
  PET_CHICK = 61,
  PET_BUNNY_GIRL = 62,
  PET_CARD_SOLDIER = 63,
  PET_TRUMPET_TEDDY = 64,
  PET_CYMBALS_MONKEY = 65,
  PET_DRUM_RABBIT = 66,
  PET_CHRISTMAS_RUDOLF_G_GOLL = 67,
  PET_DR_CROW = 68,
  PET_GRIM_G_GOLL = 69,
  PET_FIRE_MASK = 70,
  PET_SLIME_GREEN = 71,
  PET_SLIME_RED = 72,
  PET_NEW_YEAR_PIG = 73,
  PET_BABY_WOLF = 74,
  PET_DRAGON = 75,
  MON_NORMAL = 100,
  MON_ELITE = 200,
  MON_SUPER_ELITE = 300,
  MON_BOSS = 400,
  MON_MIMIC = 500,
  MON_BONE_MIMIC = 600,
  MON_REBIRTH_STONE_UNREFINED_MIMIC = 700,
  TOMB_PILLAGER = 1000,
  ACOLYTE = 1001,
};

// In the battle rules every type up to 49 is a hero, the dark mage included.
constexpr bool IsHeroType(eCharacterType eType) { return static_cast<int32_t>(eType) < 50; }
constexpr bool IsPetType(eCharacterType eType) {
  return static_cast<int32_t>(eType) >= 50 && static_cast<int32_t>(eType) <= 99;
}

enum class eCharacterSizeType : int32_t {
  NONE = 0,
  SMALL_3 = 1,
  SMALL_2 = 2,
  SMALL_1 = 3,
  NORMAL = 4,
  BIG_1 = 5,
  BIG_2 = 6,
  BIG_3 = 7,
  BIG_4 = 8,
  BIG_5 = 9,
  BIG_6 = 10,
};

// Named in data by its enumerator name.
enum class eAIType : int32_t {
  NONE = 0,
  DARK_MAGE_AI = 1,
  DEATH_KNIGHT_AI = 2,
  DEATH_HALBERD_AI = 3,
  DEATH_CLAW_AI = 4,
  DEATH_PISTOL_AI = 5,
  DEATH_JAVELIN_AI = 6,
  DEATH_UKULELE_AI = 7,
  DEATH_SPELLBOOK_AI = 8,
  DEATH_MACE_AI = 9,
  DEATH_LANCE_AI = 10,
  DARK_STALKER_AI = 11,
  DARK_SAMURAI_AI = 12,
  DARK_MUMMY_AI = 13,
  TOLVANE_AI = 14,
  CAPTAIN_RUSKEL_AI = 15,
  IMBREL_AI = 16,
  CORVIK_AI = 17,
  FENWYN_AI = 18,
  QUESSA_AI = 19,
  BRANN_AI = 20,
  VARNOK_AI = 21,
  PET_AI = 22,
  MON_NORMAL = 23,
  DRAGON_AI = 24,
  RATTON_AI = 25,
  PILLAGER_AI = 26,
  RAID_AI = 27,
  COMBAT_TOOL_AI = 28,
};

constexpr int32_t AI_TYPE_COUNT = 29;
std::string_view GetAITypeName(eAIType eType);
// Exact, case-sensitive match of an enumerator name; numbers written as text do not match.
bool TryParseAIType(std::string_view strName, eAIType& eType);

enum class eTeamType : int32_t {
  TEAM_1 = 0,  // the player's side
  TEAM_2 = 1,
  TEAM_3 = 2,
  TEAM_4 = 3,
  TEAM_5 = 4,
  ARENA_SELF = 5,
  ARENA_ENEMY = 6,
  BATTLE_SOUL_SELF = 7,
  BATTLE_SOUL_ENEMY = 8,
  OTHER = 9,
};

enum class eBaseObjectState : int32_t {
  STATE_NORMAL = 0,
  STATE_DIE = 1,
};
