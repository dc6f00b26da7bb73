// The text operations of VornaGlobal: big numbers, durations, ranks, colours, sizes, weekdays,
// weeks, seasons and the time and date texts of data tables.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"

namespace {

const engine::ResetHook s_resetText{[] {
  VornaGlobal::STR_DAY.clear();
  VornaGlobal::STR_HOUR.clear();
  VornaGlobal::STR_MIN.clear();
  VornaGlobal::STR_SECOND.clear();
}};

// A number format accepts 0 to 99 decimals.
int ClampDecimals(int nDecimals) { return std::clamp(nDecimals, 0, 99); }

std::vector<std::string_view> Split(std::string_view str, char cSeparator) {
  std::vector<std::string_view> listParts;
  size_t nStart = 0;
  for (;;) {
    const size_t nPos = str.find(cSeparator, nStart);
    listParts.push_back(str.substr(nStart, nPos == std::string_view::npos ? std::string_view::npos : nPos - nStart));
    if (nPos == std::string_view::npos) return listParts;
    nStart = nPos + 1;
  }
}

// A whole number that fits 32 bits; anything unreadable counts as 0.
int ReadInt(std::string_view str) {
  int64_t lValue = 0;
  if (!text::TryParseLong(str, lValue)) return 0;
  if (lValue < std::numeric_limits<int32_t>::min() || lValue > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int>(lValue);
}

bool IsLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

int DaysInMonth(int nYear, int nMonth) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return nMonth == 2 && IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

struct stRankText {
  const char* m_szLetters;
  int m_nRed, m_nGreen, m_nBlue;
};

constexpr stRankText kRanks[] = {
    {"D", 203, 203, 203}, {"C", 64, 197, 46},  {"B", 68, 185, 255},  {"A", 165, 92, 255},
    {"S", 255, 226, 62},  {"SS", 255, 58, 58}, {"SSS", 255, 138, 0}, {"R", 230, 0, 255},
};

const stRankText* FindRank(int nRank) {
  return nRank >= 1 && nRank <= static_cast<int>(std::size(kRanks)) ? &kRanks[nRank - 1] : nullptr;
}

// Stat kinds shown with two and with one decimal; every other kind shows none. Numbers are the
// enumeration values (the stat tables that define the names sit above this library).
constexpr int kCalcTwoDecimals[] = {7, 8, 9, 16};  // ACCURACY_PER, EVADE_PER, CRITICAL_RATE_PER, MIMIC_ENCOUNTER_PER
// DPS, MOVE_SPEED, CRITICAL_DAMAGE_PER, DARKSPELL_RPS, DARKSPELL_MAX, DARKSPELL_CONSUME,
// DARKSPELL_RPS_TIME, DARKSPELL_CONSUME_TIME, MIMIC_GOLD_PER, MIMIC_REBIRTH_STONE_UNREFINED_PER
constexpr int kCalcOneDecimal[] = {3, 6, 10, 11, 12, 13, 14, 15, 17, 18};
// ATTACK_SPEED_PER, ACCURACY_PER, EVADE_PER, CRITICAL_RATE_PER, MOVE_SPEED_PER, DARKSPELL_RPS_PER,
// TEAM_ATTACK_SPEED_PER, TEAM_CRITICAL_RATE_PER, TEAM_ACCURACY_PER, TEAM_EVADE_PER,
// TEAM_MOVE_SPEED_PER, CONTENT_TEAM_TOMB_TIME_PER, CONTENT_ALTAR_DARK_STONE_PER,
// CONTENT_ALTAR_STORAGE_SIZE_PER, CONTENT_TEAM_LEVEL_COST_DECREASE_PER, DARKSPELL_CONSUME_PER,
// MIMIC_ENCOUNTER_RATE_PER, CONTENT_STAGE_JUMP_PER, CONTENT_STAGE_JUMP_REWARD_PER,
// CONTENT_REFINERY_SUPER_STONE_PER, CONTENT_REFINERY_DARK_STONE_ENHANCED_PER,
// CONTENT_REFINERY_MAGIC_STONE_PET_PER
constexpr int kStatTwoDecimals[] = {5,  8,  9,  10, 13, 18, 30, 32, 34, 35, 36,
                                    41, 44, 45, 48, 49, 51, 56, 57, 62, 63, 75};
// ATTACK_PER, CRITICAL_DAMAGE_PER, TEAM_ATTACK_PER, TEAM_HP_PER, TEAM_CRITICAL_DAMAGE_PER,
// CONTENT_BATTLE_GOLD_PER, CONTENT_BATTLE_REBIRTH_STONE_PER, CONTENT_WRAITH_MAGIC_STONE_PER,
// CONTENT_WRAITH_BONE_PER, CONTENT_TEAM_TOMB_WEAPON_PER, CONTENT_TEAM_TOMB_BONE_PER, MIMIC_GOLD_PER,
// CONTENT_PET_CONDITION_DECREASE_PER, CONTENT_TEAM_TOMB_PET_BONE_PER,
// MIMIC_REBIRTH_STONE_UNREFINED_PER, CONTENT_WRAITH_SOUL_OF_DEATH_PER
constexpr int kStatOneDecimal[] = {3, 11, 29, 31, 33, 37, 38, 39, 40, 42, 43, 52, 69, 74, 76, 77};

template <size_t N2, size_t N1>
int DecimalsOf(int nKind, const int (&arrTwo)[N2], const int (&arrOne)[N1]) {
  if (std::find(std::begin(arrTwo), std::end(arrTwo), nKind) != std::end(arrTwo)) return 2;
  if (std::find(std::begin(arrOne), std::end(arrOne), nKind) != std::end(arrOne)) return 1;
  return 0;
}

}  // namespace

std::string VornaGlobal::ConvertVornaNumber(double number, int nDecimalPoint) {
  if (number < 1000) return text::FormatFixed(number, ClampDecimals(nDecimalPoint));

  // The scientific text's rounding carries into the exponent: 999,999 is 1.000E+006.
  const std::string strScientific = text::FormatScientific(number, 3);
  const size_t nSeparator = strScientific.find(s_Separators);
  if (nSeparator == std::string::npos) return "0";  // NaN and infinity have no exponent

  int nExponent = 0;
  const std::string_view strExponent = std::string_view(strScientific).substr(nSeparator + s_Separators.size());
  if (std::from_chars(strExponent.data(), strExponent.data() + strExponent.size(), nExponent).ec != std::errc()) {
    nExponent = 0;
  }
  const int k = std::max(nExponent - 3, 0);

  // The mantissa is kept in single precision, as the shown digits always were.
  float fMantissa = 0;
  std::from_chars(strScientific.data(), strScientific.data() + nSeparator, fMantissa);
  for (int i = 0; i < (k % 78) % 3; ++i) fMantissa *= 10.f;
  const int nDecimals = fMantissa >= 100.f ? 1 : (fMantissa >= 10.f ? 2 : 3);

  std::string strOut = text::FormatNumber(fMantissa, nDecimals, 7);
  if (k >= 78) strOut.push_back(static_cast<char>(96 + k / 78));
  strOut.push_back(static_cast<char>(97 + (k % 78) / 3));
  return strOut;
}

int VornaGlobal::GetDecimalPoint(eCalcStatType calcStatType) {
  return DecimalsOf(static_cast<int>(calcStatType), kCalcTwoDecimals, kCalcOneDecimal);
}

int VornaGlobal::GetDecimalPoint(eStatType statType) {
  return DecimalsOf(static_cast<int>(statType), kStatTwoDecimals, kStatOneDecimal);
}

std::string VornaGlobal::ConvertVornaTime(double fSecond, int nCount) {
  if (!std::isfinite(fSecond) || fSecond <= 0) return {};
  // Rounded to the millisecond, halves away from zero, as a span made from seconds is.
  constexpr double kMaxMilliseconds = static_cast<double>(std::numeric_limits<int64_t>::max() / 10'000);
  const double dMilliseconds = std::min(fSecond * 1000.0 + 0.5, kMaxMilliseconds);
  return ConvertVornaTime(static_cast<int64_t>(dMilliseconds) * 10'000, nCount);
}

std::string VornaGlobal::ConvertVornaTime(int64_t lTicks, int nCount) {
  if (lTicks <= 0) return {};
  const int64_t lDays = lTicks / DateTime::kTicksPerDay;
  const int64_t lHours = lTicks / DateTime::kTicksPerHour % 24;
  const int64_t lMinutes = lTicks / DateTime::kTicksPerMinute % 60;
  const int64_t lSeconds = lTicks / DateTime::kTicksPerSecond % 60;

  std::string strOut;
  auto append = [&](int64_t lValue, const std::string& strUnit) {
    if (nCount <= 0 || lValue <= 0) return;
    strOut.append(std::to_string(lValue)).append(strUnit).push_back(' ');
    --nCount;
  };
  append(lDays, STR_DAY);
  append(lHours, STR_HOUR);
  append(lMinutes, STR_MIN);
  if (nCount >= 1 && lSeconds >= 1) strOut.append(std::to_string(lSeconds)).append(STR_SECOND);
  return strOut;
}

std::string VornaGlobal::ConvertVornaRank(int nRank) {
  const stRankText* pRank = FindRank(nRank);
  return pRank ? pRank->m_szLetters : "";
}

engine::Color VornaGlobal::GetRankColor(int nRank) {
  const stRankText* pRank = FindRank(nRank);
  if (!pRank) return {1, 1, 1, 1};
  return {static_cast<float>(pRank->m_nRed) / 255.f, static_cast<float>(pRank->m_nGreen) / 255.f,
          static_cast<float>(pRank->m_nBlue) / 255.f, 1};
}

std::string VornaGlobal::GetColorToHexString(engine::Color color) {
  // Components outside 0..1 are held to the two digits a colour text has room for.
  auto component = [](float fValue) {
    const float fScaled = fValue * 255.f;
    const int nValue = std::isnan(fScaled) ? 0 : static_cast<int>(std::clamp(fScaled, 0.f, 255.f));
    char arrHex[3];
    std::snprintf(arrHex, sizeof(arrHex), "%02X", static_cast<unsigned>(nValue));
    return std::string(arrHex);
  };
  return "#" + component(color.r) + component(color.g) + component(color.b);
}

std::string VornaGlobal::GetSize(double byteCount) {
  size_t i = 0;
  while (byteCount >= 1024 && i < sizes.size() - 1) {
    byteCount /= 1024;
    ++i;
  }
  return text::FormatMaxDecimals(byteCount, 2) + " " + sizes[i];
}

std::string VornaGlobal::GetDayString(int dayOfWeek, bool /*bAppendString*/) {
  static constexpr eVornaString kDays[] = {eVornaString::STRING_DAY_SUN, eVornaString::STRING_DAY_MON,
                                           eVornaString::STRING_DAY_TUE, eVornaString::STRING_DAY_WED,
                                           eVornaString::STRING_DAY_THU, eVornaString::STRING_DAY_FRI,
                                           eVornaString::STRING_DAY_SAT};
  if (dayOfWeek < 0 || dayOfWeek >= static_cast<int>(std::size(kDays))) return {};
  // Before the string table is made there are no texts.
  if (!StringTableManager::HasInstance()) return {};
  return StringTableManager::Instance()->GetString(kDays[dayOfWeek]);
}

int VornaGlobal::GetWeekOfYear(DateTime sourceDate, const stWeekCulture* cultureInfo) {
  const stWeekCulture culture = cultureInfo ? *cultureInfo : stWeekCulture::Invariant();
  return sourceDate.WeekOfYear(culture.m_nFirstDayOfWeek);
}

// The community server counts the same seasons by its own clock.
int VornaGlobal::GetVornaSeason() { return VornaTimeManager::Instance()->NOW().SeasonWeek(); }

int64_t VornaGlobal::StringTimeToTicks(std::string_view strTime) {
  if (strTime.empty()) return 0;
  const std::vector<std::string_view> listParts = Split(strTime, ':');
  if (listParts.size() != 2) return 0;
  // Hours and minutes so large that their ticks do not fit read as no time, like any bad text.
  int64_t lHours = 0;
  int64_t lMinutes = 0;
  int64_t lTicks = 0;
  if (__builtin_mul_overflow(int64_t{ReadInt(listParts[0])}, DateTime::kTicksPerHour, &lHours) ||
      __builtin_mul_overflow(int64_t{ReadInt(listParts[1])}, DateTime::kTicksPerMinute, &lMinutes) ||
      __builtin_add_overflow(lHours, lMinutes, &lTicks)) {
    return 0;
  }
  return lTicks;
}

int64_t VornaGlobal::StringDateToTicks(std::string_view strDate) {
  if (strDate.empty()) return 0;
  const std::vector<std::string_view> listParts = Split(strDate, '-');
  if (listParts.size() != 3) return 0;
  const int nYear = ReadInt(listParts[0]);
  const int nMonth = ReadInt(listParts[1]);
  const int nDay = ReadInt(listParts[2]);
  if (nYear < 1 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth)) {
    engine::Log("Not a calendar date: " + std::string(strDate));
    return 0;
  }
  return DateTime::FromDate(nYear, nMonth, nDay).Ticks();
}

std::string VornaGlobal::MarkupSafeName(std::string_view strName) {
  std::string strOut;
  strOut.reserve(strName.size());
  // Each '<' is a literal span of its own; a run between them that could close or complete a tag
  // the row builds around it ('>' or '=') is one too. Spans hold no '<', so none can end early.
  size_t nPos = 0;
  while (nPos <= strName.size()) {
    const size_t nLess = strName.find('<', nPos);
    const std::string_view strRun =
        strName.substr(nPos, nLess == std::string_view::npos ? std::string_view::npos : nLess - nPos);
    if (strRun.find_first_of(">=") != std::string_view::npos) {
      strOut.append("<noparse>").append(strRun).append("</noparse>");
    } else {
      strOut.append(strRun);
    }
    if (nLess == std::string_view::npos) break;
    strOut.append("<noparse><</noparse>");
    nPos = nLess + 1;
  }
  return strOut;
}

std::string VornaGlobal::NameWithGuild(std::string_view strNickName, std::string_view strGuildName) {
  std::string strText = MarkupSafeName(strNickName);
  if (strGuildName.empty()) return strText;
  return strText + " <color=" + GetColorToHexString(GetGuildColor()) + "> <" + MarkupSafeName(strGuildName) +
         "></color>";
}
