#include "local/community/CommunityGuildRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/common/DateTime.h"

namespace community {

namespace {

constexpr int32_t kGuildArtifactItemType = 2100;
constexpr const char* kGuildFunctionNames[] = {"ATTEND_1", "ATTEND_2", "ATTEND_3", "MAKE_WEAPON", "SUPPORT_WEAPON"};

// A missing key, null or another kind reads as 0 or "", as the game's readers do.
double RuleNumber(const json::NodePtr& row, const char* pKey) {
  const json::NodePtr value = row->Get(pKey);
  const double dValue = value && (value->IsNumber() || value->IsString()) ? value->AsDouble() : 0;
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
  if (nColon == std::string::npos || strTime.find(':', nColon + 1) != std::string::npos) return 0;
  const auto readPart = [](const std::string& strPart) -> int64_t {
    long long lValue = 0;
    char cEnd = 0;
    return std::sscanf(strPart.c_str(), "%lld%c", &lValue, &cEnd) == 1 ? lValue : 0;
  };
  int64_t lHours = 0;
  int64_t lMinutes = 0;
  int64_t lTicks = 0;
  if (__builtin_mul_overflow(readPart(strTime.substr(0, nColon)), DateTime::kTicksPerHour, &lHours) ||
      __builtin_mul_overflow(readPart(strTime.substr(nColon + 1)), DateTime::kTicksPerMinute, &lMinutes) ||
      __builtin_add_overflow(lHours, lMinutes, &lTicks)) {
    return 0;
  }
  return lTicks;
}

}  // namespace

bool CommunityGuildRules::Reads(std::string_view strKey) {
  return strKey == "GUILD_TEMPLATE" || strKey == "ITEM_TEMPLATE" || strKey == "STAT_SHEET" ||
         strKey == "ITEM_PACKAGE_TEMPLATE";
}

bool CommunityGuildRules::LoadTable(std::string_view strKey, std::string_view strText) {
  if (!Reads(strKey)) return false;
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  const json::NodePtr& root = parsed.m_Node;
  if (strKey == "ITEM_TEMPLATE") {
    // Sheets of item rows keyed by item key.
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsObject()) continue;
      for (const auto& [strItem, row] : sheet->Members()) {
        if (!row || !row->IsObject() || RuleInt(row, "TYPE") != kGuildArtifactItemType) continue;
        const json::NodePtr listSheet = row->Get("SUB_SHEET");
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
      for (const json::NodePtr& row : sheet->Elements()) {
        if (!row || !row->IsObject()) continue;
        const json::NodePtr name = row->Get("STAT_NAME");
        if (!name || !name->IsString() || name->StringView().empty()) continue;
        stStatRow first;
        first.m_strStat = name->AsString();
        first.m_nType = RuleInt(row, "TYPE");
        first.m_dStat = RuleNumber(row, "STAT");
        first.m_fLevel = static_cast<float>(RuleNumber(row, "L_STAT_PER"));
        first.m_fEnhance = static_cast<float>(RuleNumber(row, "E_STAT_PER"));
        first.m_fRank = static_cast<float>(RuleNumber(row, "R_STAT_PER"));
        first.m_nRequireRank = RuleInt(row, "REQUIRE_RANK");
        first.m_nRequireEnhance = RuleInt(row, "REQUIRE_ENHANCE");
        m_dicSheetFirstRow.emplace(strSheet, std::move(first));
        break;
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
          listEntry.push_back({nIndex, RuleInt(row, "TYPE"), std::max(0.0, RuleNumber(row, "RATE"))});
        }
        ++nIndex;
      }
    }
    return true;
  }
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
      }
    }
  }
  return true;
}

const stGuildLevelRule* CommunityGuildRules::Level(int64_t lGuildExp) const {
  for (auto it = m_dicLevel.rbegin(); it != m_dicLevel.rend(); ++it) {
    if (it->second.m_lExp <= lGuildExp) return &it->second;
  }
  return nullptr;
}

const stGuildFunctionRule* CommunityGuildRules::Function(int32_t nType) const {
  const auto it = m_dicFunction.find(nType);
  return it == m_dicFunction.end() ? nullptr : &it->second;
}

double CommunityGuildRules::FirstStatValue(const stStatRow& row, int32_t nLevel) {
  // Enhance, rank and super level 0: the requirements of either fail when set above 0.
  if (row.m_nRequireRank > 0 || row.m_nRequireEnhance > 0) return 0;
  switch (row.m_nType) {
    case 0: {
      // Single precision as the sheets were tuned.
      const float fExponent = row.m_fRank * -1.f + static_cast<float>(nLevel);
      return row.m_dStat * std::pow(static_cast<double>(1.f + row.m_fLevel), static_cast<double>(fExponent));
    }
    case 1: {
      const double dPower = row.m_fLevel != 0.f ? std::pow(static_cast<double>(row.m_fLevel), nLevel) : 0.0;
      const double dLinear = static_cast<double>(row.m_fEnhance) * static_cast<double>(nLevel);
      const float fSteps = std::floor(static_cast<float>(nLevel) / 5.f);
      return row.m_dStat * (dPower + 1.0 + dLinear) + static_cast<double>(row.m_fRank * fSteps);
    }
    default:
      return row.m_dStat;
  }
}

int32_t CommunityGuildRules::MaxMember(int64_t lGuildExp,
                                       const std::vector<std::pair<std::string, int32_t>>& listArtifact) const {
  const stGuildLevelRule* pLevel = Level(lGuildExp);
  const int32_t nBase = pLevel ? pLevel->m_nMaxMember : 0;
  for (const auto& [strKey, nLevel] : listArtifact) {
    if (strKey != kMemberArtifact) continue;
    const auto itItem = m_dicArtifactSheet.find(strKey);
    if (itItem == m_dicArtifactSheet.end() || itItem->second.empty()) continue;
    const auto itSheet = m_dicSheetFirstRow.find(itItem->second);
    if (itSheet == m_dicSheetFirstRow.end() || itSheet->second.m_strStat != kMemberStat) continue;
    const double dAdd = std::floor(FirstStatValue(itSheet->second, nLevel));
    // A damaged sheet value adds nothing rather than an undefined count.
    if (!(dAdd > -1e9 && dAdd < 1e9)) return nBase;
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
    if (entry.m_nType != kBlankEntry && entry.m_dRate > 0) listOffer.push_back(entry);
  }
  return listOffer;
}

bool CommunityGuildRules::HasChestEntry(int32_t nIndex) const {
  const std::vector<stGuildPackageEntry> listOffer = ChestOffer();
  return std::any_of(listOffer.begin(), listOffer.end(),
                     [nIndex](const stGuildPackageEntry& entry) { return entry.m_nIndex == nIndex; });
}

bool CommunityGuildRules::IsGuildArtifact(std::string_view strKey) const {
  return strKey.starts_with("GUILD_ARTIFACT_") && m_dicArtifactSheet.contains(strKey);
}

}  // namespace community
