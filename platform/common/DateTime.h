#pragma once
// A UTC instant in ticks (100 ns since 0001-01-01 00:00) with its calendar fields.

#include <cstdint>

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 600'000'000;
  static constexpr int64_t kTicksPerHour = 36'000'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;

  int64_t m_lTicks = 0;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t lTicks) : m_lTicks(lTicks) {}
  // Proleptic Gregorian date; month 1-12, day 1-31.
  static constexpr DateTime FromDate(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0) {
    return DateTime(DaysFromCivil(nYear, nMonth, nDay) * kTicksPerDay + nHour * kTicksPerHour +
                    nMinute * kTicksPerMinute + nSecond * kTicksPerSecond);
  }

  constexpr int64_t Ticks() const { return m_lTicks; }
  constexpr int64_t DayNumber() const { return m_lTicks / kTicksPerDay; }
  constexpr DateTime Date() const { return DateTime(DayNumber() * kTicksPerDay); }
  constexpr int Year() const { return Civil().m_nYear; }
  constexpr int Month() const { return Civil().m_nMonth; }
  constexpr int Day() const { return Civil().m_nDay; }
  constexpr int Hour() const { return static_cast<int>(m_lTicks % kTicksPerDay / kTicksPerHour); }
  constexpr int Minute() const { return static_cast<int>(m_lTicks % kTicksPerHour / kTicksPerMinute); }
  constexpr int Second() const { return static_cast<int>(m_lTicks % kTicksPerMinute / kTicksPerSecond); }
  // Sunday 0, Monday 1, ...; 0001-01-01 was a Monday.
  constexpr int DayOfWeek() const { return static_cast<int>((DayNumber() + 1) % 7); }
  // The week of the year, counted from 1 on 1 January, a new week starting on each nFirstDayOfWeek
  // (0 Sunday ... 6 Saturday) at 00:00.
  constexpr int WeekOfYear(int nFirstDayOfWeek) const {
    const DateTime firstOfYear = FromDate(Year(), 1, 1);
    const int64_t lDayOfYear = DayNumber() - firstOfYear.DayNumber();
    const int nOffset = ((firstOfYear.DayOfWeek() - nFirstDayOfWeek) % 7 + 7) % 7;
    return static_cast<int>((lDayOfYear + nOffset) / 7 + 1);
  }
  // The weekly season both the game and the community server count by: weeks start on Monday
  // 00:00 UTC and each year's week 1 at 1 January 00:00. A season is keyed by (Year(), SeasonWeek()).
  constexpr int SeasonWeek() const { return WeekOfYear(1); }

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  struct stCivil {
    int m_nYear, m_nMonth, m_nDay;
  };
  // Days since 0001-01-01 for a civil date.
  static constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 719162;  // shift from 1970-01-01 to 0001-01-01
  }
  constexpr stCivil Civil() const {
    const int64_t z = DayNumber() - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
  }
};

static_assert(DateTime::FromDate(1970, 1, 1).Ticks() == 621'355'968'000'000'000);
static_assert(DateTime::FromDate(1, 1, 1).Year() == 1 && DateTime(0).DayOfWeek() == 1);
// 2023-01-01 was a Sunday: a week of its own, and Monday the 2nd begins week 2.
static_assert(DateTime::FromDate(2023, 1, 1).SeasonWeek() == 1 && DateTime::FromDate(2023, 1, 2).SeasonWeek() == 2);
