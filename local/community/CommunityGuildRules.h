#pragma once
// The guild rules our community server runs on, read from the packed content the game gets:
// the level rows, the chest rules, the guild function rows, the guild artifact's stat sheet (for
// the member cap), the chest weapons' item package, and the raids: their rows, stages, bosses'
// hit points, missions and start conditions. The game's own readers live in the game,
// which this server cannot link; these read the same columns the same lenient way.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/StatGrowth.h"
#include "platform/json/Json.h"

namespace community {

// eGuildFunctionType
enum class eGuildRuleFunction : int32_t {
  ATTEND_1 = 0,
  ATTEND_2 = 1,
  ATTEND_3 = 2,
  MAKE_WEAPON = 3,
  SUPPORT_WEAPON = 4
};

struct stGuildLevelRule {
  int32_t m_nLevel = 0;
  int32_t m_nMaxMember = 0;
  int32_t m_nSubMaster = 0;
  int64_t m_lExp = 0;
  int32_t m_nAddDailyOpen = 0;
  int32_t m_nAddDailyTouch = 0;
};

struct stGuildFunctionRule {
  int64_t m_lExp = 0;
  int64_t m_lHonor = 0;
  int64_t m_lAncientTablet = 0;
  int64_t m_lGuildPoint = 0;
  // A time-of-day window in ticks since midnight; both 0 is no window.
  int64_t m_lStartTicks = 0;
  int64_t m_lEndTicks = 0;
};

struct stGuildChestRule {
  int32_t m_nDailyOpen = 0;
  int32_t m_nDailyTouch = 0;
  int32_t m_nDailyRefresh = 0;
  std::string m_strPackage;
  double m_dChestMinutes = 0;
  double m_dRewardMinutes = 0;
  double m_dRefreshMinutes = 0;
  double m_dSelectMinutes = 0;
  double m_dTouchMinutes = 0;
};

// One entry of an item package, by its position in the package's array (nulls counted).
struct stGuildPackageEntry {
  int32_t m_nIndex = 0;
  int32_t m_nType = 0;
  double m_dRate = 0;
};

// One raid row of "GUILD_RAID", by its raid index.
struct stGuildRaidRule {
  int32_t m_nIndex = 0;
  int32_t m_nEpisode = 0;
  int32_t m_nAct = 0;
  std::string m_strBoss;
  int64_t m_lClearExp = 0;
  std::string m_strCondition;
  // Minutes on the server's clock: the mission's time, the fight's time, and how long a killed
  // boss stays up before the raid ends.
  double m_dSpawnMinutes = 0;
  double m_dRaidMinutes = 0;
  double m_dCompleteMinutes = 0;
};

// A mission condition row ("MISSION_CONDITION"): its kind, the key it concerns ("" for any), and
// the amount, level and raid index the kinds use.
struct stGuildCondition {
  int32_t m_nType = 0;
  std::string m_strTarget;
  double m_dCount = 0;
  int32_t m_nLevel = 0;
  int32_t m_nIndex = 0;
};

// A raid mission: its template key and the condition of its first step.
struct stGuildRaidMission {
  std::string m_strKey;
  stGuildCondition m_Condition;
};

class CommunityGuildRules {
 public:
  // The artifact whose first stat raises the member cap, and that stat's name.
  static constexpr const char* kMemberArtifact = "GUILD_ARTIFACT_14";
  static constexpr const char* kMemberStat = "GUILD_MEMBER";
  // An item package entry that only holds a place in the draw.
  static constexpr int32_t kBlankEntry = 100;

  // The tables it reads (TableKeys); false for another key or a text that is not a JSON object.
  static const std::vector<std::string>& TableKeys();
  static bool Reads(std::string_view strKey);
  bool LoadTable(std::string_view strKey, std::string_view strText);

  // The highest level whose EXP threshold the guild has reached, or null.
  const stGuildLevelRule* Level(int64_t lGuildExp) const;
  const stGuildFunctionRule* Function(int32_t nType) const;
  const stGuildChestRule& Chest() const { return m_Chest; }
  // The level row's member count plus the floor of the member artifact's first stat at its level.
  int32_t MaxMember(int64_t lGuildExp, const std::vector<std::pair<std::string, int32_t>>& listArtifact) const;
  // The chest package's drawable entries (losing and weightless ones left out).
  std::vector<stGuildPackageEntry> ChestOffer() const;
  bool HasChestEntry(int32_t nIndex) const;
  // An item key the guild may own as an artifact.
  bool IsGuildArtifact(std::string_view strKey) const;

  // The raid row of an index, or null.
  const stGuildRaidRule* Raid(int32_t nIndex) const;
  bool HasStage(int32_t nEpisode, int32_t nAct) const;
  // The boss's full hit points as the game's fight gives them: the HP row of the boss template's
  // sheet at level 1, enhance = the raid's act and rank = its episode. 0 without the template,
  // its sheet or an HP row.
  double BossFullHP(const stGuildRaidRule& raid) const;
  // The missions a raid of this index may draw: the "MISSION_INFO" set RAID_1, RAID_2 or RAID_3
  // of its boss (indexes 1-99, 201-299, 301-399), each with a known condition and a count above 0.
  std::vector<stGuildRaidMission> RaidMissions(int32_t nIndex) const;
  const stGuildCondition* Condition(std::string_view strKey) const;

 private:
  struct stStatRow {
    std::string m_strStat;
    stStatGrowthRow m_Growth;
  };

  std::map<int32_t, stGuildLevelRule> m_dicLevel;
  std::map<int32_t, stGuildFunctionRule> m_dicFunction;
  stGuildChestRule m_Chest;
  // Item key → the first name of its sub stat sheet list; only artifacts (TYPE 2100) kept.
  std::map<std::string, std::string, std::less<>> m_dicArtifactSheet;
  std::map<std::string, stStatRow, std::less<>> m_dicSheetFirstRow;
  std::map<std::string, std::vector<stGuildPackageEntry>, std::less<>> m_dicPackage;
  std::map<int32_t, stGuildRaidRule> m_dicRaid;
  std::vector<std::pair<int32_t, int32_t>> m_listStage;
  // Character template key → its sheet; sheet → its HP row.
  std::map<std::string, std::string, std::less<>> m_dicCharacterSheet;
  std::map<std::string, stStatRow, std::less<>> m_dicSheetHP;
  // Mission set → its template keys; template key → its first step's condition key.
  std::map<std::string, std::vector<std::string>, std::less<>> m_dicMissionSet;
  std::map<std::string, std::string, std::less<>> m_dicMissionCondition;
  std::map<std::string, stGuildCondition, std::less<>> m_dicCondition;
};

}  // namespace community
