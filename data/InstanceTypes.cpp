/*
 * Turns the record, manager and component kinds into their names, and component names back into
 * kinds. Each table is indexed by the numeric value of its enumeration, so its order must follow
 * the enumerators in the header exactly. The same lookup serves all three tables and falls back to
 * the number when a value has no entry.
 */
#include "data/InstanceTypes.h"

#include <array>

namespace {

// Position is the value: ITEM_DATA is 3 and so stands fourth. A new kind needs its name at the
// matching position and a larger array size; with the size raised but a name left out, the last
// entry would be an empty text and still compile.
constexpr std::array<std::string_view, 29> kDataTypeNames = {
    "NONE",
    "USER_DATA",
    "CHARACTER_DATA",
    "ITEM_DATA",
    "MISSION_DATA",
    "POSTBOX_DATA",
    "SKILL_DATA",
    "STAGE_DATA",
    "TEAM_DATA",
    "WRAITH_DATA",
    "SPEED_DATA",
    "ALTAR_DATA",
    "TOMB_DATA",
    "INFO_DATA",
    "SHOP_DATA",
    "DAILY_PASS_DATA",
    "AUTO_DATA",
    "EQUIP_DATA",
    "REFINERY_DATA",
    "SECRET_SHOP_DATA",
    "ATTENDANCE_DATA",
    "PET_INCUBATOR_DATA",
    "BREEZE_MISSION_DATA",
    "CHAT_INFO_DATA",
    "QUIZ_DATA",
    "WRAITH_TOWER_DATA",
    "EXCHANGE_DATA",
    "DAILY_DUNGEON_DATA",
    "BATTLE_SOUL_DATA",
};

// Follows the manager numbering, not the record numbering: index 1 is ITEM_MANAGER here, while
// index 1 above is USER_DATA.
constexpr std::array<std::string_view, 28> kManagerTypeNames = {
    "NONE",
    "ITEM_MANAGER",
    "CHARACTER_MANAGER",
    "STAGE_MANAGER",
    "SKILL_MANAGER",
    "TEAM_MANAGER",
    "MISSION_MANAGER",
    "POSTBOX_MANAGER",
    "WRAITH_MANAGER",
    "SPEED_MANAGER",
    "ALTAR_MANAGER",
    "TOMB_MANAGER",
    "INFO_MANAGER",
    "SHOP_MANAGER",
    "DAILY_PASS_MANAGER",
    "AUTO_MANAGER",
    "EQUIP_MANAGER",
    "REFINERY_MANAGER",
    "SECRET_SHOP_MANAGER",
    "ATTENDANCE_MANAGER",
    "PET_INCUBATOR_MANAGER",
    "BREEZE_MISSION_MANAGER",
    "CHAT_INFO_MANAGER",
    "QUIZ_MANAGER",
    "WRAITH_TOWER_MANAGER",
    "EXCHANGE_MANAGER",
    "DAILY_DUNGEON_MANAGER",
    "BATTLE_SOUL_MANAGER",
};

constexpr std::array<std::string_view, 5> kComponentTypeNames = {
    "NONE", "CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK", "STAGE_WRAITH_INFO",
};

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& arrNames, int nValue) {
  // Both bounds are checked before indexing, as a cast can give an enumeration any int. With the 5
  // component names, 4 gives "STAGE_WRAITH_INFO", while 5 gives "5" and -1 gives "-1".
  if (nValue >= 0 && static_cast<size_t>(nValue) < N) return std::string(arrNames[static_cast<size_t>(nValue)]);
  return std::to_string(nValue);
}

}  // namespace

std::string GetInstanceDataTypeName(eInstanceDataType eType) { return NameOf(kDataTypeNames, static_cast<int>(eType)); }

std::string GetInstanceManagerTypeName(eInstanceManagerType eType) {
  return NameOf(kManagerTypeNames, static_cast<int>(eType));
}

std::string GetInstanceComponentTypeName(eInstanceComponentType eType) {
  return NameOf(kComponentTypeNames, static_cast<int>(eType));
}

bool TryParseInstanceComponentType(std::string_view strName, eInstanceComponentType& eType) {
  for (size_t i = 0; i < kComponentTypeNames.size(); ++i) {
    if (kComponentTypeNames[i] == strName) {
      // The index found is the enumeration value, which holds only while the table keeps the
      // enumerators' order. "NONE" matches too and returns true.
      eType = static_cast<eInstanceComponentType>(i);
      return true;
    }
  }
  // eType is left as the caller had it.
  return false;
}
