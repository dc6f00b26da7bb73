#pragma once
// The guild rules our community server runs on, read from the packed content the game gets:
// the level rows, the chest rules, the guild function rows, the guild artifact's stat sheet (for
// the member cap) and the chest weapons' item package. The game's own readers live in the game,
// which this server cannot link; these read the same columns the same lenient way.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

class CommunityGuildRules {
 public:
  // The artifact whose first stat raises the member cap, and that stat's name.
  static constexpr const char* kMemberArtifact = "GUILD_ARTIFACT_14";
  static constexpr const char* kMemberStat = "GUILD_MEMBER";
  // An item package entry that only holds a place in the draw.
  static constexpr int32_t kBlankEntry = 100;

  // GUILD_TEMPLATE, ITEM_TEMPLATE, STAT_SHEET or ITEM_PACKAGE_TEMPLATE; false for another key or a
  // text that is not a JSON object.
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

  struct stStatRow {
    std::string m_strStat;
    int32_t m_nType = 0;
    double m_dStat = 0;
    float m_fLevel = 0;
    float m_fEnhance = 0;
    float m_fRank = 0;
    int32_t m_nRequireRank = 0;
    int32_t m_nRequireEnhance = 0;
  };
  // The sheet's first stat at a level with enhance, rank and super level 0.
  static double FirstStatValue(const stStatRow& row, int32_t nLevel);

 private:
  std::map<int32_t, stGuildLevelRule> m_dicLevel;
  std::map<int32_t, stGuildFunctionRule> m_dicFunction;
  stGuildChestRule m_Chest;
  // Item key → the first name of its sub stat sheet list; only artifacts (TYPE 2100) kept.
  std::map<std::string, std::string, std::less<>> m_dicArtifactSheet;
  std::map<std::string, stStatRow, std::less<>> m_dicSheetFirstRow;
  std::map<std::string, std::vector<stGuildPackageEntry>, std::less<>> m_dicPackage;
};

}  // namespace community
