/*
 * Translates statistics kinds and change rules between enumerator and text through two constant
 * tables. Both tables share one pair of search templates, so a lookup behaves alike for either
 * enumeration.
 */
#include "data/InfoTypes.h"

#include <array>
#include <utility>

namespace {

// Searched by value and not indexed, since the numbers jump from 7 to 100. The count must match
// the rows: a larger one adds a filler of NONE with an empty name, and empty text would then parse
// as NONE.
constexpr std::array<std::pair<eInfoDataType, std::string_view>, 11> kInfoTypeNames = {{
    {eInfoDataType::NONE, "NONE"},
    {eInfoDataType::INFO_MAX_STAGE, "INFO_MAX_STAGE"},
    {eInfoDataType::INFO_JOIN_TIME, "INFO_JOIN_TIME"},
    {eInfoDataType::INFO_TOTAL_GOLD, "INFO_TOTAL_GOLD"},
    {eInfoDataType::INFO_TOTAL_PLAY_TIME, "INFO_TOTAL_PLAY_TIME"},
    {eInfoDataType::INFO_TOTAL_REBIRTH_COUNT, "INFO_TOTAL_REBIRTH_COUNT"},
    {eInfoDataType::INFO_TOTAL_REBIRTH_STONE_COUNT, "INFO_TOTAL_REBIRTH_STONE_COUNT"},
    {eInfoDataType::INFO_MAX_WRAITH_TOWER, "INFO_MAX_WRAITH_TOWER"},
    {eInfoDataType::INFO_EQUIP_COUNT, "INFO_EQUIP_COUNT"},
    {eInfoDataType::INFO_GET_COUNT, "INFO_GET_COUNT"},
    {eInfoDataType::INFO_USE_COUNT, "INFO_USE_COUNT"},
}};

constexpr std::array<std::pair<eInfoValueType, std::string_view>, 3> kValueTypeNames = {{
    {eInfoValueType::NONE, "NONE"},
    {eInfoValueType::ADD, "ADD"},
    {eInfoValueType::MAX, "MAX"},
}};

template <class E, size_t N>
std::string_view InfoNameOf(const std::array<std::pair<E, std::string_view>, N>& arrNames, E eType) {
  // The returned view points at a string literal, so it stays valid for the whole run.
  for (const auto& [eNamed, strName] : arrNames) {
    if (eNamed == eType) return strName;
  }
  return {};
}

// Writes eType only on a match; callers may preset a fallback.
template <class E, size_t N>
bool ParseInfoName(const std::array<std::pair<E, std::string_view>, N>& arrNames, std::string_view strName, E& eType) {
  for (const auto& [eNamed, strNamed] : arrNames) {
    if (strNamed == strName) {
      eType = eNamed;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string_view GetInfoDataTypeName(eInfoDataType eType) { return InfoNameOf(kInfoTypeNames, eType); }
std::string_view GetInfoValueTypeName(eInfoValueType eType) { return InfoNameOf(kValueTypeNames, eType); }
bool TryParseInfoDataType(std::string_view strName, eInfoDataType& eType) {
  return ParseInfoName(kInfoTypeNames, strName, eType);
}
bool TryParseInfoValueType(std::string_view strName, eInfoValueType& eType) {
  return ParseInfoName(kValueTypeNames, strName, eType);
}
