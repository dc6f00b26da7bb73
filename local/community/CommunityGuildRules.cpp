/*
 * Reads the guild tables out of JSON text into lookup maps and answers rule questions from them.
 * LoadTable takes one table per call and skips rows of the wrong shape instead of failing the
 * table. Values that span tables, such as a boss's hit points or a raid's missions, are joined
 * only when asked for, so the tables may be loaded in any order. What is missing shows up as null,
 * 0, false or an empty list. Loading adds to what is there and clears nothing.
 */
#include "local/community/CommunityGuildRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/common/DateTime.h"

namespace community {

namespace {

constexpr int32_t kGuildArtifactItemType = 2100;
// The position of a name is its function type: MAKE_WEAPON at position 3 is
// eGuildRuleFunction::MAKE_WEAPON. Reordering the list would file rows under the wrong type.
constexpr const char* kGuildFunctionNames[] = {"ATTEND_1", "ATTEND_2", "ATTEND_3", "MAKE_WEAPON", "SUPPORT_WEAPON"};

// A missing key, null or another kind reads as 0 or "", as the game's readers do.
double RuleNumber(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row->Get(pKey);
  const double dValue = value && (value->IsNumber() || value->IsString()) ? value->AsDouble() : 0;
  // An infinite or NaN value becomes 0 here, so the minutes, rates and counts read through this
  // function are finite.
  return std::isfinite(dValue) ? dValue : 0;
}

int64_t RuleLong(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row->Get(pKey);
  return value && (value->IsNumber() || value->IsString()) ? value->AsLong() : 0;
}

int32_t RuleInt(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row->Get(pKey);
  return value && (value->IsNumber() || value->IsString()) ? value->AsInt() : 0;
}

std::string RuleText(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row->Get(pKey);
  return value && (value->IsString() || value->IsNumber()) ? value->AsString() : std::string();
}

// "H:M" as ticks since midnight; anything else, and ticks beyond 64 bits, 0.
int64_t RuleTimeOfDay(const std::string& strTime) {
  const size_t nColon = strTime.find(':');
  // Exactly one colon is accepted, so "9:30" passes while "930" and "9:30:00" give 0.
  if (nColon == std::string::npos || strTime.find(':', nColon + 1) != std::string::npos) return 0;
  const auto readPart = [](const std::string& strPart) -> int64_t {
    long long lValue = 0;
    char cEnd = 0;
    // The extra %c catches trailing characters: "30" converts one item and is taken, "30x"
    // converts two and counts as 0. Each part is judged alone, so "x:30" still yields the 30
    // minutes.
    return std::sscanf(strPart.c_str(), "%lld%c", &lValue, &cEnd) == 1 ? lValue : 0;
  };
  int64_t lHours = 0;
  int64_t lMinutes = 0;
  int64_t lTicks = 0;
  // Signed overflow is undefined in C++, so each product and the sum are checked. "9:30" gives 9 *
  // kTicksPerHour + 30 * kTicksPerMinute.
  if (__builtin_mul_overflow(readPart(strTime.substr(0, nColon)), DateTime::kTicksPerHour, &lHours) ||
      __builtin_mul_overflow(readPart(strTime.substr(nColon + 1)), DateTime::kTicksPerMinute, &lMinutes) ||
      __builtin_add_overflow(lHours, lMinutes, &lTicks)) {
    return 0;
  }
  return lTicks;
}

// The growth coefficients of a sheet row, read as the game's sheets read them.
stStatGrowthRow RuleGrowth(const json::NodePtr& row) {
  stStatGrowthRow growth;
  growth.m_nCurve = RuleInt(row, "TYPE");
  growth.m_dSeed = RuleNumber(row, "STAT");
  growth.m_fLevelPer = static_cast<float>(RuleNumber(row, "L_STAT_PER"));
  growth.m_fEnhancePer = static_cast<float>(RuleNumber(row, "E_STAT_PER"));
  growth.m_fRankPer = static_cast<float>(RuleNumber(row, "R_STAT_PER"));
  growth.m_fSuperPer = static_cast<float>(RuleNumber(row, "S_STAT_PER"));
  growth.m_nRequireRank = RuleInt(row, "REQUIRE_RANK");
  growth.m_nRequireEnhance = RuleInt(row, "REQUIRE_ENHANCE");
  growth.m_fAddEnhancePer = static_cast<float>(RuleNumber(row, "ADD_E_STAT_PER"));
  return growth;
}

}  // namespace

const std::vector<std::string>& CommunityGuildRules::TableKeys() {
  // This list is also the gate of LoadTable through Reads. A key added here without a branch of
  // its own there would fall through to the loop that reads the guild sheets.
  static const std::vector<std::string> s_listKey = {"GUILD_TEMPLATE",        "ITEM_TEMPLATE",    "STAT_SHEET",
                                                     "ITEM_PACKAGE_TEMPLATE", "STAGE_TEMPLATE",   "CHARACTER_TEMPLATE",
                                                     "MISSION_INFO",          "MISSION_TEMPLATE", "MISSION_CONDITION"};
  return s_listKey;
}

bool CommunityGuildRules::Reads(std::string_view strKey) {
  const std::vector<std::string>& listKey = TableKeys();
  return std::find(listKey.begin(), listKey.end(), strKey) != listKey.end();
}

bool CommunityGuildRules::LoadTable(std::string_view strKey, std::string_view strText) {
  if (!Reads(strKey)) return false;
  const json::stParseResult parsed = json::Parse(strText);
  // False is returned only up to this point, before anything is stored, so a refused text leaves
  // the rules as they were.
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  const json::NodePtr& root = parsed.m_Node;
  if (strKey == "ITEM_TEMPLATE") {
    // Sheets of item rows keyed by item key.
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsObject()) continue;
      for (const auto& [strItem, row] : sheet->Members()) {
        if (!row || !row->IsObject() || RuleInt(row, "TYPE") != kGuildArtifactItemType) continue;
        const json::NodePtr listSheet = row->Get("SUB_SHEET");
        // An artifact without a usable sheet name is kept with an empty one: IsGuildArtifact still
        // accepts it, but MaxMember gets no bonus from it.
        std::string strFirst;
        if (listSheet && listSheet->IsArray() && listSheet->Size() > 0 && listSheet->At(0)->IsString()) {
          strFirst = listSheet->At(0)->AsString();
        }
        m_dicArtifactSheet.emplace(strItem, std::move(strFirst));
      }
    }
    return true;
  }
  if (strKey == "STAT_SHEET") {
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsArray() || m_dicSheetFirstRow.contains(strSheet)) continue;
      // The first row means the first one with a non-empty STAT_NAME; nameless rows before it do
      // not count. With rows ATK and HP, ATK becomes the sheet's first row and HP is stored apart
      // for BossFullHP.
      bool bFirst = true;
      for (const json::NodePtr& row : sheet->Elements()) {
        if (!row || !row->IsObject()) continue;
        const json::NodePtr name = row->Get("STAT_NAME");
        if (!name || !name->IsString() || name->StringView().empty()) continue;
        stStatRow read{name->AsString(), RuleGrowth(row)};
        // The HP copy has to come before the next line, which moves the row away when HP is itself
        // the first stat.
        if (read.m_strStat == "HP") m_dicSheetHP.emplace(strSheet, read);
        if (bFirst) m_dicSheetFirstRow.emplace(strSheet, std::move(read));
        bFirst = false;
      }
    }
    return true;
  }
  if (strKey == "STAGE_TEMPLATE") {
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsArray()) continue;
      for (const json::NodePtr& row : sheet->Elements()) {
        // Repeated pairs are harmless, since HasStage only asks whether a pair occurs.
        if (row && row->IsObject()) m_listStage.emplace_back(RuleInt(row, "EPISODE_ID"), RuleInt(row, "ACT_ID"));
      }
    }
    return true;
  }
  if (strKey == "CHARACTER_TEMPLATE") {
    // Sheets of character rows keyed by template key.
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsObject()) continue;
      for (const auto& [strCharacter, row] : sheet->Members()) {
        if (row && row->IsObject()) m_dicCharacterSheet.emplace(strCharacter, RuleText(row, "SHEET"));
      }
    }
    return true;
  }
  if (strKey == "MISSION_INFO") {
    for (const auto& [strSet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsArray() || m_dicMissionSet.contains(strSet)) continue;
      // The set is created even if no row names a mission. RaidMissions then finds it empty, the
      // same result as for an absent set.
      std::vector<std::string>& listKey = m_dicMissionSet[strSet];
      for (const json::NodePtr& row : sheet->Elements()) {
        if (row && row->IsObject() && !RuleText(row, "MISSION_TKEY").empty()) {
          listKey.push_back(RuleText(row, "MISSION_TKEY"));
        }
      }
    }
    return true;
  }
  if (strKey == "MISSION_TEMPLATE") {
    for (const auto& [strMission, steps] : root->Members()) {
      if (!steps || !steps->IsArray() || steps->Size() == 0 || !steps->At(0)->IsObject()) continue;
      m_dicMissionCondition.emplace(strMission, RuleText(steps->At(0), "CONDITION_KEY"));
    }
    return true;
  }
  if (strKey == "MISSION_CONDITION") {
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsObject()) continue;
      for (const auto& [strCondition, row] : sheet->Members()) {
        if (!row || !row->IsObject()) continue;
        stGuildCondition condition;
        condition.m_nType = RuleInt(row, "TYPE");
        // The first non-empty column in this order wins: a row with both EQUIP_TKEY and CHAR_TKEY
        // targets the EQUIP_TKEY value. If all are empty, the target stays "", which means any.
        for (const char* pField : {"ITEM_TKEY", "EQUIP_TKEY", "CHAR_TKEY", "SKILL_DATA", "ALTAR_TKEY"}) {
          if (condition.m_strTarget.empty()) condition.m_strTarget = RuleText(row, pField);
        }
        condition.m_dCount = RuleNumber(row, "COUNT");
        condition.m_nLevel = RuleInt(row, "LEVEL");
        condition.m_nIndex = RuleInt(row, "INDEX");
        m_dicCondition.emplace(strCondition, std::move(condition));
      }
    }
    return true;
  }
  if (strKey == "ITEM_PACKAGE_TEMPLATE") {
    for (const auto& [strPackage, sheet] : root->Members()) {
      if (!sheet || !sheet->IsArray() || m_dicPackage.contains(strPackage)) continue;
      std::vector<stGuildPackageEntry>& listEntry = m_dicPackage[strPackage];
      int32_t nIndex = 0;
      for (const json::NodePtr& row : sheet->Elements()) {
        if (row && row->IsObject()) {
          // A negative rate is raised to 0, which ChestOffer then leaves out of the draw.
          listEntry.push_back({nIndex, RuleInt(row, "TYPE"), std::max(0.0, RuleNumber(row, "RATE"))});
        }
        // This counts skipped elements too, so an index stays the array position: for [row, null,
        // row] the stored indexes are 0 and 2.
        ++nIndex;
      }
    }
    return true;
  }
  // Only GUILD_TEMPLATE gets here. Its text holds several sheets, told apart by sheet name; other
  // sheet names are ignored.
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      if (strSheet == "GUILD_TEMPLATE") {
        stGuildLevelRule level;
        level.m_nLevel = RuleInt(row, "LEVEL");
        level.m_nMaxMember = RuleInt(row, "MEMBER");
        level.m_nSubMaster = RuleInt(row, "SUB_MASTER");
        level.m_lExp = RuleLong(row, "EXP");
        level.m_nAddDailyOpen = RuleInt(row, "ADD_DAILY_OPEN_COUNT");
        level.m_nAddDailyTouch = RuleInt(row, "ADD_DAILY_TOUCH_COUNT");
        // Emplace keeps the first row of a level; a later row with the same LEVEL is dropped.
        m_dicLevel.emplace(level.m_nLevel, level);
      } else if (strSheet == "GUILD_FUNCTION_EXP") {
        const std::string strType = RuleText(row, "TYPE");
        for (int32_t nType = 0; nType < static_cast<int32_t>(std::size(kGuildFunctionNames)); ++nType) {
          if (strType != kGuildFunctionNames[nType]) continue;
          stGuildFunctionRule function;
          function.m_lExp = RuleLong(row, "EXP");
          function.m_lHonor = RuleLong(row, "HONOR");
          function.m_lAncientTablet = RuleLong(row, "ANCIENT_TABLET");
          function.m_lGuildPoint = RuleLong(row, "GUILD_POINT");
          function.m_lStartTicks = RuleTimeOfDay(RuleText(row, "START_TIME"));
          function.m_lEndTicks = RuleTimeOfDay(RuleText(row, "END_TIME"));
          m_dicFunction.emplace(nType, function);
        }
      } else if (strSheet == "GUILD_CHEST_PUBLIC") {
        // This sheet is a list of KEY and VALUE rows, each filling one field of the chest rule.
        // These are plain assignments, so the last row of a key wins, unlike the maps, where the
        // first one does.
        const std::string strName = RuleText(row, "KEY");
        if (strName == "DAILY_OPEN_COUNT") m_Chest.m_nDailyOpen = RuleInt(row, "VALUE");
        if (strName == "DAILY_TOUCH_COUNT") m_Chest.m_nDailyTouch = RuleInt(row, "VALUE");
        if (strName == "DAILY_REFRESH_COUNT") m_Chest.m_nDailyRefresh = RuleInt(row, "VALUE");
        if (strName == "ITEM_LIST_PACKAGE") m_Chest.m_strPackage = RuleText(row, "VALUE");
        if (strName == "CHEST_TIME") m_Chest.m_dChestMinutes = RuleNumber(row, "VALUE");
        if (strName == "REWARD_TIME") m_Chest.m_dRewardMinutes = RuleNumber(row, "VALUE");
        if (strName == "REFRESH_MINUTE") m_Chest.m_dRefreshMinutes = RuleNumber(row, "VALUE");
        if (strName == "SELECT_MINUTE") m_Chest.m_dSelectMinutes = RuleNumber(row, "VALUE");
        if (strName == "TOUCH_MINUTE") m_Chest.m_dTouchMinutes = RuleNumber(row, "VALUE");
      } else if (strSheet == "GUILD_RAID") {
        stGuildRaidRule raid;
        raid.m_nIndex = RuleInt(row, "INDEX");
        raid.m_nEpisode = RuleInt(row, "EPISODE_ID");
        raid.m_nAct = RuleInt(row, "ACT_ID");
        raid.m_strBoss = RuleText(row, "BOSS_TEMPLATE");
        raid.m_lClearExp = RuleLong(row, "CLEAR_GXP");
        raid.m_strCondition = RuleText(row, "CONDITION_KEY");
        raid.m_dSpawnMinutes = RuleNumber(row, "SPAWN_TIME_LIMIT");
        raid.m_dRaidMinutes = RuleNumber(row, "RAID_TIME_LIMIT");
        raid.m_dCompleteMinutes = RuleNumber(row, "COMPLETE_TIME_LIMIT");
        // The first row of an index counts, as in the game.
        m_dicRaid.emplace(raid.m_nIndex, std::move(raid));
      }
    }
  }
  return true;
}

const stGuildLevelRule* CommunityGuildRules::Level(int64_t lGuildExp) const {
  // Walks from the highest level down and stops at the first threshold reached. With thresholds 0,
  // 100 and 300 for levels 1 to 3, 250 experience fails 300, passes 100 and gives level 2. Below
  // every threshold the result is null.
  for (auto it = m_dicLevel.rbegin(); it != m_dicLevel.rend(); ++it) {
    if (it->second.m_lExp <= lGuildExp) return &it->second;
  }
  return nullptr;
}

const stGuildFunctionRule* CommunityGuildRules::Function(int32_t nType) const {
  const auto it = m_dicFunction.find(nType);
  return it == m_dicFunction.end() ? nullptr : &it->second;
}

int32_t CommunityGuildRules::MaxMember(int64_t lGuildExp,
                                       const std::vector<std::pair<std::string, int32_t>>& listArtifact) const {
  // Without a reached level the base is 0, but an artifact bonus is still added to it.
  const stGuildLevelRule* pLevel = Level(lGuildExp);
  const int32_t nBase = pLevel ? pLevel->m_nMaxMember : 0;
  for (const auto& [strKey, nLevel] : listArtifact) {
    // Only the member artifact matters, and the first entry with a usable sheet decides the
    // result. With a base of 20 and a stat value of 3.7, the floor adds 3 and the cap is 23.
    if (strKey != kMemberArtifact) continue;
    const auto itItem = m_dicArtifactSheet.find(strKey);
    if (itItem == m_dicArtifactSheet.end() || itItem->second.empty()) continue;
    const auto itSheet = m_dicSheetFirstRow.find(itItem->second);
    if (itSheet == m_dicSheetFirstRow.end() || itSheet->second.m_strStat != kMemberStat) continue;
    // Enhance, rank and super level 0: a row that requires either adds nothing.
    const double dAdd = std::floor(StatGrowthValue(itSheet->second.m_Growth, nLevel, 0, 0, 0, true));
    // A damaged sheet value adds nothing rather than an undefined count.
    if (!(dAdd > -1e9 && dAdd < 1e9)) return nBase;
    // The sum is made in 64 bits, so it cannot overflow before it is clamped to 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{nBase} + static_cast<int64_t>(dAdd),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  return nBase;
}

std::vector<stGuildPackageEntry> CommunityGuildRules::ChestOffer() const {
  std::vector<stGuildPackageEntry> listOffer;
  const auto it = m_dicPackage.find(m_Chest.m_strPackage);
  if (it == m_dicPackage.end()) return listOffer;
  for (const stGuildPackageEntry& entry : it->second) {
    // Entries keep their package index when others are dropped. Types 1, 100 and 1 with rates 5,
    // 10 and 0 leave only index 0: the second is blank and the third has no weight.
    if (entry.m_nType != kBlankEntry && entry.m_dRate > 0) listOffer.push_back(entry);
  }
  return listOffer;
}

// The index is a position in the package, not in the filtered offer. Searching the offer means the
// index of a blank or weightless entry is refused as well.
bool CommunityGuildRules::HasChestEntry(int32_t nIndex) const {
  const std::vector<stGuildPackageEntry> listOffer = ChestOffer();
  return std::any_of(listOffer.begin(), listOffer.end(),
                     [nIndex](const stGuildPackageEntry& entry) { return entry.m_nIndex == nIndex; });
}

const stGuildRaidRule* CommunityGuildRules::Raid(int32_t nIndex) const {
  // The pointer handed out leads into the map. Loading more tables does not invalidate it, since
  // std::map keeps its nodes in place on insertion, but it must not outlive this object.
  const auto it = m_dicRaid.find(nIndex);
  return it == m_dicRaid.end() ? nullptr : &it->second;
}

bool CommunityGuildRules::HasStage(int32_t nEpisode, int32_t nAct) const {
  return std::find(m_listStage.begin(), m_listStage.end(), std::make_pair(nEpisode, nAct)) != m_listStage.end();
}

double CommunityGuildRules::BossFullHP(const stGuildRaidRule& raid) const {
  // Two lookups lead to the row: boss template key to sheet name, then sheet name to its HP row.
  // Either one failing gives 0.
  const auto itCharacter = m_dicCharacterSheet.find(raid.m_strBoss);
  if (itCharacter == m_dicCharacterSheet.end()) return 0;
  const auto itSheet = m_dicSheetHP.find(itCharacter->second);
  if (itSheet == m_dicSheetHP.end()) return 0;
  const double dHP = StatGrowthValue(itSheet->second.m_Growth, 1, raid.m_nAct, raid.m_nEpisode, 0, true);
  // A zero, negative or non-finite result is returned as 0 too, so callers have a single value to
  // test for no usable hit points.
  return std::isfinite(dHP) && dHP > 0 ? dHP : 0;
}

const stGuildCondition* CommunityGuildRules::Condition(std::string_view strKey) const {
  // The map's std::less<> lets it search by string_view without building a std::string; with the
  // default comparator this would not compile.
  const auto it = m_dicCondition.find(strKey);
  return it == m_dicCondition.end() ? nullptr : &it->second;
}

std::vector<stGuildRaidMission> CommunityGuildRules::RaidMissions(int32_t nIndex) const {
  std::vector<stGuildRaidMission> listMission;
  // Index 205 falls in the second range and draws from RAID_2. Index 150 lies in no range, so the
  // boss is 0 and the list stays empty, whatever a set named RAID_0 might hold.
  const int32_t nBoss = nIndex >= 1 && nIndex <= 99      ? 1
                        : nIndex >= 201 && nIndex <= 299 ? 2
                        : nIndex >= 301 && nIndex <= 399 ? 3
                                                         : 0;
  const auto itSet = m_dicMissionSet.find("RAID_" + std::to_string(nBoss));
  if (nBoss == 0 || itSet == m_dicMissionSet.end()) return listMission;
  for (const std::string& strMission : itSet->second) {
    const auto itKey = m_dicMissionCondition.find(strMission);
    // A mission whose template or condition was not loaded resolves to null and is left out, as is
    // one with a count of 0 or less. The others keep the order of the set.
    const stGuildCondition* pCondition = itKey == m_dicMissionCondition.end() ? nullptr : Condition(itKey->second);
    if (pCondition && pCondition->m_dCount > 0) listMission.push_back({strMission, *pCondition});
  }
  return listMission;
}

bool CommunityGuildRules::IsGuildArtifact(std::string_view strKey) const {
  // Both tests are needed: the prefix alone would accept keys absent from the content, and the map
  // alone would accept items of the artifact type under other names.
  return strKey.starts_with("GUILD_ARTIFACT_") && m_dicArtifactSheet.contains(strKey);
}

}  // namespace community
