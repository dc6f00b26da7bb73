#pragma once
// Stat kinds and the insertion-ordered stat dictionary in which stat tables keep their values.
// Data files name stats by their enumerator names, never by number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

enum class eStatType : int32_t {
  DAMAGE_WEIGHT_PER = 0,
  GOLD_COST = 1,
  ATTACK = 2,
  ATTACK_PER = 3,
  ATTACK_SPEED = 4,
  ATTACK_SPEED_PER = 5,
  HP = 6,
  HP_PER = 7,
  ACCURACY_PER = 8,
  EVADE_PER = 9,
  CRITICAL_RATE_PER = 10,
  CRITICAL_DAMAGE_PER = 11,
  MOVE_SPEED = 12,
  MOVE_SPEED_PER = 13,
  DARKSPELL_MAX = 14,
  DARKSPELL_MAX_PER = 15,
  DARKSPELL_CONSUME = 16,
  DARKSPELL_RPS = 17,
  DARKSPELL_RPS_PER = 18,
  SIZE_1_DAMAGE_PER = 19,
  SIZE_2_DAMAGE_PER = 20,
  SIZE_3_DAMAGE_PER = 21,
  SIZE_4_DAMAGE_PER = 22,
  SIZE_5_DAMAGE_PER = 23,
  SIZE_6_DAMAGE_PER = 24,
  SIZE_7_DAMAGE_PER = 25,
  SIZE_8_DAMAGE_PER = 26,
  SIZE_9_DAMAGE_PER = 27,
  SIZE_10_DAMAGE_PER = 28,
  TEAM_ATTACK_PER = 29,
  TEAM_ATTACK_SPEED_PER = 30,
  TEAM_HP_PER = 31,
  TEAM_CRITICAL_RATE_PER = 32,
  TEAM_CRITICAL_DAMAGE_PER = 33,
  TEAM_ACCURACY_PER = 34,
  TEAM_EVADE_PER = 35,
  TEAM_MOVE_SPEED_PER = 36,
  CONTENT_BATTLE_GOLD_PER = 37,
  CONTENT_BATTLE_REBIRTH_STONE_PER = 38,
  CONTENT_WRAITH_MAGIC_STONE_PER = 39,
  CONTENT_WRAITH_BONE_PER = 40,
  CONTENT_TEAM_TOMB_TIME_PER = 41,
  CONTENT_TEAM_TOMB_WEAPON_PER = 42,
  CONTENT_TEAM_TOMB_BONE_PER = 43,
  CONTENT_ALTAR_DARK_STONE_PER = 44,
  CONTENT_ALTAR_STORAGE_SIZE_PER = 45,
  CONTENT_REBIRTH_STONE_QUANTITY_PER = 46,
  CONTENT_TEAM_LEVEL_ADD = 47,
  CONTENT_TEAM_LEVEL_COST_DECREASE_PER = 48,
  DARKSPELL_CONSUME_PER = 49,
  MIMIC_ENCOUNTER_RATE = 50,
  MIMIC_ENCOUNTER_RATE_PER = 51,
  MIMIC_GOLD_PER = 52,
  TEAM_LEVEL_LIMIT_ADD = 53,
  CONTENT_GAME_SPEED_ADD = 54,
  CONTENT_OFF_LINE_GAME_SPEED_PER = 55,
  CONTENT_STAGE_JUMP_PER = 56,
  CONTENT_STAGE_JUMP_REWARD_PER = 57,
  CONTENT_WARP_COOL_TIME = 58,
  CONTENT_WARP_MIN = 59,
  CONTENT_WARP_MAX = 60,
  CONTENT_REFINERY_DARK_STONE_COST_ADD = 61,
  CONTENT_REFINERY_SUPER_STONE_PER = 62,
  CONTENT_REFINERY_DARK_STONE_ENHANCED_PER = 63,
  CONTENT_BONE_MIMIC_COOL_TIME = 64,
  CONTENT_BONE_MIMIC_BONE_PER = 65,
  PVP_TEAM_ATTACK_PER = 66,
  PVP_TEAM_HP_PER = 67,
  CONTENT_REFINERY_TIME_PER = 68,
  CONTENT_PET_CONDITION_DECREASE_PER = 69,
  PVP_TEAM_CRITICAL_DAMAGE_PER = 70,
  RAID_TEAM_CRITICAL_DAMAGE_PER = 71,
  RAID_TEAM_ATTACK_PER = 72,
  RAID_TEAM_HP_PER = 73,
  CONTENT_TEAM_TOMB_PET_BONE_PER = 74,
  CONTENT_REFINERY_MAGIC_STONE_PET_PER = 75,
  MIMIC_REBIRTH_STONE_UNREFINED_PER = 76,
  CONTENT_WRAITH_SOUL_OF_DEATH_PER = 77,
  DSMR_S_2_ATTACK_PER = 78,
  DSMR_S_2_CRITICAL_DAMAGE_PER = 79,
  DSMR_S_2_CRITICAL_RATE_PER = 80,
  DSMR_S_2_ACCURACY_PER = 81,
  DSMR_S_1_MONSTER_DECREASE_HP_PER = 82,
  MONSTER_DECREASE_HP_PER = 83,
  MONSTER_DECREASE_EVADE_PER = 84,
  BOSS_DECREASE_HP_PER = 85,
  TEAM_STAT_LAST_INDEX = 86,
  CUTENESS = 87,
  HAPPINESS = 88,
  CHILLY = 89,
  POPULARITY = 90,
  QUESTION = 91,
  LUCKY_COIN = 92,
  CONTENT_TOMB_TIME_PER = 93,
  CONTENT_TOMB_WEAPON_PER = 94,
  CONTENT_TOMB_BONE_PER = 95,
  CONTENT_TOMB_PET_BONE_PER = 96,
  CONTENT_TOMB_PET_BONE_DECREASE_PER = 97,
  PVP_ATTACK_PER = 98,
  PVP_HP_PER = 99,
  PVP_CRITICAL_DAMAGE_PER = 100,
  RAID_ATTACK_PER = 101,
  RAID_HP_PER = 102,
  RAID_CRITICAL_DAMAGE_PER = 103,
  GUILD_MEMBER = 104
};

constexpr int32_t STAT_TYPE_COUNT = 105;
// 29 to 85: stats that a side's characters pool into the side's team table.
constexpr int32_t TEAM_STAT_FIRST = 29;  // TEAM_ATTACK_PER
constexpr int32_t TEAM_STAT_LAST = 85;   // BOSS_DECREASE_HP_PER
// 29 to 92: what a pet's team preview shows (team stats and the pet-condition stats).
constexpr int32_t TEAM_PREVIEW_STAT_LAST = 92;  // LUCKY_COIN

// How a value added to a stat table combines with the value already there.
enum class eStatFormulaType : int32_t {
  PLUS = 0,      // current + added
  MULTIPLE = 1,  // current x (1 + added)
};

// The kind of stat table asking a sheet for a value: NORMAL grows by level, enhance, rank and
// super level by the row's formula; SKILL grows linearly with the skill level.
enum class eFactorTableType : int32_t {
  NORMAL = 0,
  SKILL = 1,
};

// The enumerator name; "" for a number outside 0 to 104.
std::string_view GetStatTypeName(eStatType eStat);
// Exact, case-sensitive match of an enumerator name.
bool TryParseStatType(std::string_view strName, eStatType& eStat);
constexpr bool IsStatType(int32_t nValue) { return nValue >= 0 && nValue < STAT_TYPE_COUNT; }
constexpr bool IsStatType(eStatType eStat) { return IsStatType(static_cast<int32_t>(eStat)); }
constexpr size_t StatIndex(eStatType eStat) { return static_cast<size_t>(eStat); }

// eStatType -> double in insertion order (enumerating it gives the order in which stats were
// first stored), with constant-time lookup.
class StatDictionary {
 public:
  using Entry = std::pair<eStatType, double>;

  StatDictionary() { m_arrIndex.fill(kAbsent); }

  bool Contains(eStatType eStat) const { return IsStatType(eStat) && m_arrIndex[StatIndex(eStat)] != kAbsent; }
  // 0 when absent.
  double Get(eStatType eStat) const {
    return Contains(eStat) ? m_listEntries[m_arrIndex[StatIndex(eStat)]].second : 0.0;
  }
  bool TryGet(eStatType eStat, double& dValue) const {
    if (!Contains(eStat)) return false;
    dValue = m_listEntries[m_arrIndex[StatIndex(eStat)]].second;
    return true;
  }
  // Stores the value, appending a stat that was absent. Numbers outside the enumeration are ignored.
  void Set(eStatType eStat, double dValue) {
    if (!IsStatType(eStat)) return;
    if (m_arrIndex[StatIndex(eStat)] != kAbsent) {
      m_listEntries[m_arrIndex[StatIndex(eStat)]].second = dValue;
      return;
    }
    m_arrIndex[StatIndex(eStat)] = static_cast<int16_t>(m_listEntries.size());
    m_listEntries.emplace_back(eStat, dValue);
  }
  bool Remove(eStatType eStat);
  void Clear() {
    for (const Entry& entry : m_listEntries) m_arrIndex[StatIndex(entry.first)] = kAbsent;
    m_listEntries.clear();
  }
  size_t Size() const { return m_listEntries.size(); }
  bool Empty() const { return m_listEntries.empty(); }
  std::vector<Entry>::const_iterator begin() const { return m_listEntries.begin(); }
  std::vector<Entry>::const_iterator end() const { return m_listEntries.end(); }

 private:
  static constexpr int16_t kAbsent = -1;
  std::vector<Entry> m_listEntries;
  std::array<int16_t, STAT_TYPE_COUNT> m_arrIndex{};
};
