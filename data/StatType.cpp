/*
 * Translates between stat numbers and the names used in data files, and removes entries from the
 * insertion-ordered stat dictionary. One name table, ordered by stat number, serves both
 * directions: number to name is a direct array read, name to number goes through a hash index
 * built from the same table. Removal keeps two structures in step, the entry list and the array
 * that maps a stat to its position in that list.
 */
#include "data/StatType.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/text/TextHash.h"

namespace {

// Position is the stat number: index 2 holds "ATTACK" because eStatType::ATTACK is 2. A new
// enumerator needs its name at the same place and a larger STAT_TYPE_COUNT; a name left out would
// shift the later ones and leave an empty name at the end.
constexpr std::array<std::string_view, STAT_TYPE_COUNT> kStatNames = {
    "DAMAGE_WEIGHT_PER",
    "GOLD_COST",
    "ATTACK",
    "ATTACK_PER",
    "ATTACK_SPEED",
    "ATTACK_SPEED_PER",
    "HP",
    "HP_PER",
    "ACCURACY_PER",
    "EVADE_PER",
    "CRITICAL_RATE_PER",
    "CRITICAL_DAMAGE_PER",
    "MOVE_SPEED",
    "MOVE_SPEED_PER",
    "DARKSPELL_MAX",
    "DARKSPELL_MAX_PER",
    "DARKSPELL_CONSUME",
    "DARKSPELL_RPS",
    "DARKSPELL_RPS_PER",
    "SIZE_1_DAMAGE_PER",
    "SIZE_2_DAMAGE_PER",
    "SIZE_3_DAMAGE_PER",
    "SIZE_4_DAMAGE_PER",
    "SIZE_5_DAMAGE_PER",
    "SIZE_6_DAMAGE_PER",
    "SIZE_7_DAMAGE_PER",
    "SIZE_8_DAMAGE_PER",
    "SIZE_9_DAMAGE_PER",
    "SIZE_10_DAMAGE_PER",
    "TEAM_ATTACK_PER",
    "TEAM_ATTACK_SPEED_PER",
    "TEAM_HP_PER",
    "TEAM_CRITICAL_RATE_PER",
    "TEAM_CRITICAL_DAMAGE_PER",
    "TEAM_ACCURACY_PER",
    "TEAM_EVADE_PER",
    "TEAM_MOVE_SPEED_PER",
    "CONTENT_BATTLE_GOLD_PER",
    "CONTENT_BATTLE_REBIRTH_STONE_PER",
    "CONTENT_WRAITH_MAGIC_STONE_PER",
    "CONTENT_WRAITH_BONE_PER",
    "CONTENT_TEAM_TOMB_TIME_PER",
    "CONTENT_TEAM_TOMB_WEAPON_PER",
    "CONTENT_TEAM_TOMB_BONE_PER",
    "CONTENT_ALTAR_DARK_STONE_PER",
    "CONTENT_ALTAR_STORAGE_SIZE_PER",
    "CONTENT_REBIRTH_STONE_QUANTITY_PER",
    "CONTENT_TEAM_LEVEL_ADD",
    "CONTENT_TEAM_LEVEL_COST_DECREASE_PER",
    "DARKSPELL_CONSUME_PER",
    "MIMIC_ENCOUNTER_RATE",
    "MIMIC_ENCOUNTER_RATE_PER",
    "MIMIC_GOLD_PER",
    "TEAM_LEVEL_LIMIT_ADD",
    "CONTENT_GAME_SPEED_ADD",
    "CONTENT_OFF_LINE_GAME_SPEED_PER",
    "CONTENT_STAGE_JUMP_PER",
    "CONTENT_STAGE_JUMP_REWARD_PER",
    "CONTENT_WARP_COOL_TIME",
    "CONTENT_WARP_MIN",
    "CONTENT_WARP_MAX",
    "CONTENT_REFINERY_DARK_STONE_COST_ADD",
    "CONTENT_REFINERY_SUPER_STONE_PER",
    "CONTENT_REFINERY_DARK_STONE_ENHANCED_PER",
    "CONTENT_BONE_MIMIC_COOL_TIME",
    "CONTENT_BONE_MIMIC_BONE_PER",
    "PVP_TEAM_ATTACK_PER",
    "PVP_TEAM_HP_PER",
    "CONTENT_REFINERY_TIME_PER",
    "CONTENT_PET_CONDITION_DECREASE_PER",
    "PVP_TEAM_CRITICAL_DAMAGE_PER",
    "RAID_TEAM_CRITICAL_DAMAGE_PER",
    "RAID_TEAM_ATTACK_PER",
    "RAID_TEAM_HP_PER",
    "CONTENT_TEAM_TOMB_PET_BONE_PER",
    "CONTENT_REFINERY_MAGIC_STONE_PET_PER",
    "MIMIC_REBIRTH_STONE_UNREFINED_PER",
    "CONTENT_WRAITH_SOUL_OF_DEATH_PER",
    "DSMR_S_2_ATTACK_PER",
    "DSMR_S_2_CRITICAL_DAMAGE_PER",
    "DSMR_S_2_CRITICAL_RATE_PER",
    "DSMR_S_2_ACCURACY_PER",
    "DSMR_S_1_MONSTER_DECREASE_HP_PER",
    "MONSTER_DECREASE_HP_PER",
    "MONSTER_DECREASE_EVADE_PER",
    "BOSS_DECREASE_HP_PER",
    "TEAM_STAT_LAST_INDEX",
    "CUTENESS",
    "HAPPINESS",
    "CHILLY",
    "POPULARITY",
    "QUESTION",
    "LUCKY_COIN",
    "CONTENT_TOMB_TIME_PER",
    "CONTENT_TOMB_WEAPON_PER",
    "CONTENT_TOMB_BONE_PER",
    "CONTENT_TOMB_PET_BONE_PER",
    "CONTENT_TOMB_PET_BONE_DECREASE_PER",
    "PVP_ATTACK_PER",
    "PVP_HP_PER",
    "PVP_CRITICAL_DAMAGE_PER",
    "RAID_ATTACK_PER",
    "RAID_HP_PER",
    "RAID_CRITICAL_DAMAGE_PER",
    "GUILD_MEMBER",
};

// Built once, on the first call. The string_view keys point at string literals, which live as long
// as the program, so the map needs no copies.
const std::unordered_map<std::string_view, eStatType, text::TextHasher>& NameIndex() {
  static const std::unordered_map<std::string_view, eStatType, text::TextHasher> s_dicIndex = [] {
    std::unordered_map<std::string_view, eStatType, text::TextHasher> dic;
    for (int32_t i = 0; i < STAT_TYPE_COUNT; ++i)
      dic.emplace(kStatNames[static_cast<size_t>(i)], static_cast<eStatType>(i));
    return dic;
  }();
  return s_dicIndex;
}

}  // namespace

std::string_view GetStatTypeName(eStatType eStat) {
  return IsStatType(eStat) ? kStatNames[StatIndex(eStat)] : std::string_view{};
}

bool TryParseStatType(std::string_view strName, eStatType& eStat) {
  const auto& dic = NameIndex();
  const auto it = dic.find(strName);
  // An unknown name leaves eStat as it was, so the result must be tested first.
  if (it == dic.end()) return false;
  eStat = it->second;
  return true;
}

bool StatDictionary::Remove(eStatType eStat) {
  if (!Contains(eStat)) return false;
  // Taken before the slot is reset to kAbsent below, which would lose the position.
  const auto nPos = static_cast<size_t>(m_arrIndex[StatIndex(eStat)]);
  m_listEntries.erase(m_listEntries.begin() + static_cast<std::ptrdiff_t>(nPos));
  m_arrIndex[StatIndex(eStat)] = kAbsent;
  // Erasing moved each later entry one place forward, so the stored positions must follow. With
  // HP, ATTACK, GOLD_COST at 0, 1, 2, removing HP leaves ATTACK at 0 and GOLD_COST at 1; with a
  // stale position Get would read another stat's value.
  for (size_t i = nPos; i < m_listEntries.size(); ++i)
    m_arrIndex[StatIndex(m_listEntries[i].first)] = static_cast<int16_t>(i);
  return true;
}
