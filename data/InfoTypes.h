#pragma once
// The kinds of a player's statistics values and the rule by which a reported value changes the
// stored one. Data tables name both by their value names.

#include <cstdint>
#include <string_view>

enum class eInfoDataType : int32_t {
  NONE = 0,
  INFO_MAX_STAGE = 1,
  INFO_JOIN_TIME = 2,
  INFO_TOTAL_GOLD = 3,
  INFO_TOTAL_PLAY_TIME = 4,
  INFO_TOTAL_REBIRTH_COUNT = 5,
  INFO_TOTAL_REBIRTH_STONE_COUNT = 6,
  INFO_MAX_WRAITH_TOWER = 7,
  INFO_EQUIP_COUNT = 100,
  INFO_GET_COUNT = 101,
  INFO_USE_COUNT = 102,
};

enum class eInfoValueType : int32_t {
  NONE = 0,  // the value never changes once made
  ADD = 1,   // reported amounts are added
  MAX = 2,   // the larger of the stored and the reported value stays
};

// "" for a value outside the enumeration.
std::string_view GetInfoDataTypeName(eInfoDataType eType);
std::string_view GetInfoValueTypeName(eInfoValueType eType);
// Exact, case-sensitive value names only; numbers written as text do not match.
bool TryParseInfoDataType(std::string_view strName, eInfoDataType& eType);
bool TryParseInfoValueType(std::string_view strName, eInfoValueType& eType);
