#pragma once
// The kinds of per-user records and of their managers. The value names are written verbatim as
// cloud-store path segments and local-file table names, so they must never be renamed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/AnyValue.h"

// Declared opaque in core (rewards name a record kind), so its underlying type stays int.
enum class eInstanceDataType : int {
  NONE = 0,
  USER_DATA = 1,
  CHARACTER_DATA = 2,
  ITEM_DATA = 3,
  MISSION_DATA = 4,
  POSTBOX_DATA = 5,
  SKILL_DATA = 6,
  STAGE_DATA = 7,
  TEAM_DATA = 8,
  WRAITH_DATA = 9,
  SPEED_DATA = 10,
  ALTAR_DATA = 11,
  TOMB_DATA = 12,
  INFO_DATA = 13,
  SHOP_DATA = 14,
  DAILY_PASS_DATA = 15,
  AUTO_DATA = 16,
  EQUIP_DATA = 17,
  REFINERY_DATA = 18,
  SECRET_SHOP_DATA = 19,
  ATTENDANCE_DATA = 20,
  PET_INCUBATOR_DATA = 21,
  BREEZE_MISSION_DATA = 22,
  CHAT_INFO_DATA = 23,
  QUIZ_DATA = 24,
  WRAITH_TOWER_DATA = 25,
  EXCHANGE_DATA = 26,
  DAILY_DUNGEON_DATA = 27,
  BATTLE_SOUL_DATA = 28,
};

// Numbered apart from the record kinds: items are record kind 3 but manager kind 1.
enum class eInstanceManagerType : int {
  NONE = 0,
  ITEM_MANAGER = 1,
  CHARACTER_MANAGER = 2,
  STAGE_MANAGER = 3,
  SKILL_MANAGER = 4,
  TEAM_MANAGER = 5,
  MISSION_MANAGER = 6,
  POSTBOX_MANAGER = 7,
  WRAITH_MANAGER = 8,
  SPEED_MANAGER = 9,
  ALTAR_MANAGER = 10,
  TOMB_MANAGER = 11,
  INFO_MANAGER = 12,
  SHOP_MANAGER = 13,
  DAILY_PASS_MANAGER = 14,
  AUTO_MANAGER = 15,
  EQUIP_MANAGER = 16,
  REFINERY_MANAGER = 17,
  SECRET_SHOP_MANAGER = 18,
  ATTENDANCE_MANAGER = 19,
  PET_INCUBATOR_MANAGER = 20,
  BREEZE_MISSION_MANAGER = 21,
  CHAT_INFO_MANAGER = 22,
  QUIZ_MANAGER = 23,
  WRAITH_TOWER_MANAGER = 24,
  EXCHANGE_MANAGER = 25,
  DAILY_DUNGEON_MANAGER = 26,
  BATTLE_SOUL_MANAGER = 27,
};

// The value names are the keys of a record's component object and the first part of a
// component entry ("CHARACTER_LEVEL#UC_HERO_LEVEL").
enum class eInstanceComponentType : int {
  NONE = 0,
  CHARACTER_LEVEL = 1,
  CHARACTER_ENHANCE = 2,
  CHARACTER_RANK = 3,
  STAGE_WRAITH_INFO = 4,
};

// The side a user's managers are made for. Nothing behaves differently by it.
enum class eInstanceManagerUseTarget : int {
  NONE = 0,
  CLIENT = 1,
  SERVER = 2,
};

// Value names; a value outside the enumeration is written as its decimal number.
std::string GetInstanceDataTypeName(eInstanceDataType eType);
std::string GetInstanceManagerTypeName(eInstanceManagerType eType);
std::string GetInstanceComponentTypeName(eInstanceComponentType eType);
// Exact, case-sensitive value names only; numbers written as text do not match.
bool TryParseInstanceComponentType(std::string_view strName, eInstanceComponentType& eType);

// A statement for the local file store with its values kept apart from the text: every value
// that comes from a record is bound as a parameter, never spliced into the SQL.
struct stDBStatement {
  std::string QUERY;
  std::vector<AnyValue> PARAMS;
};
