/*
 * Checks the texts and calendar numbers that VornaGlobal derives for display and for data tables,
 * from shortened numbers and durations to season numbers and player names. Where a function
 * depends on its arguments alone, the cases are lists of input and expected result. Weekday names
 * depend on the table loaded into StringTableManager and the season on the clock held by
 * VornaTimeManager, so those cases set that state first. Names are checked by passing the built
 * row through the terminal's rich-text reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "platform/common/DateTime.h"
#include "platform/text/RichText.h"
#include "support/CoreFixture.h"

// The stat kinds are defined by the stat tables; these tests name the ones they need by value.
enum class eStatType : int32_t {
  // These values must agree with the real stat tables; a wrong number would still compile and
  // quietly ask about another stat.
  ATTACK = 2,
  ATTACK_PER = 3,
  ATTACK_SPEED_PER = 5,
  CONTENT_WRAITH_SOUL_OF_DEATH_PER = 77,
  DSMR_S_2_ATTACK_PER = 78
};
enum class eCalcStatType : int32_t {
  COMBAT = 0,
  DPS = 3,
  ATTACK_COOLTIME = 4,
  ACCURACY_PER = 7,
  MIMIC_REBIRTH_STONE_UNREFINED_PER = 18
};

namespace {

class VornaTextTest : public CoreFixture {};

TEST_F(VornaTextTest, BigNumbersGetFourDigitsAndALetterPerThousand) {
  struct stCase {
    double m_dNumber;
    int m_nDecimals;
    const char* m_szText;
  };
  const double kInf = std::numeric_limits<double>::infinity();
  // From 1000 up a letter stands for a power of 1000 and four digits are shown, whatever decimals
  // were asked for; below it the decimals apply, so 999.96 stays "1000.0". 999999 is 999.999
  // thousand, rounds to 1000 and so moves on to "1.000b". z is the 26th power (1e78), so 1e81
  // starts the pairs with aa; 1e159 is power 53 = 2 x 26 + 1, hence ba; the largest double is
  // power 102 = 3 x 26 + 24, hence cx. Negative numbers are not shortened, and NaN and plus
  // infinity read as 0.
  const std::vector<stCase> listCases = {
      {123.456, 1, "123.5"},   {999, 0, "999"},          {999.96, 1, "1000.0"},
      {1000, 0, "1.000a"},     {1000, 2, "1.000a"},      {1234, 0, "1.234a"},
      {56789, 0, "56.79a"},    {123456, 0, "123.5a"},    {999999, 0, "1.000b"},
      {1234567, 0, "1.235b"},  {123456789, 0, "123.5b"}, {2.5e12, 0, "2.500d"},
      {5e80, 0, "500.0z"},     {1e81, 0, "1.000aa"},     {1e159, 0, "1.000ba"},
      {-25000, 0, "-25000"},   {std::nan(""), 0, "0"},   {kInf, 0, "0"},
      {-kInf, 0, "-Infinity"}, {0, 3, "0.000"},          {std::numeric_limits<double>::max(), 0, "179.8cx"},
  };
  for (const stCase& c : listCases) {
    EXPECT_EQ(VornaGlobal::ConvertVornaNumber(c.m_dNumber, c.m_nDecimals), c.m_szText) << c.m_dNumber;
  }
}

TEST_F(VornaTextTest, DecimalsFollowTheStatKind) {
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eStatType::ATTACK_SPEED_PER), 2);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eStatType::ATTACK_PER), 1);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eStatType::CONTENT_WRAITH_SOUL_OF_DEATH_PER), 1);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eStatType::ATTACK), 0);
  // The ending _PER does not decide: this stat has no decimals although ATTACK_PER has one.
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eStatType::DSMR_S_2_ATTACK_PER), 0);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eCalcStatType::ACCURACY_PER), 2);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eCalcStatType::DPS), 1);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eCalcStatType::MIMIC_REBIRTH_STONE_UNREFINED_PER), 1);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eCalcStatType::ATTACK_COOLTIME), 0);
  EXPECT_EQ(VornaGlobal::GetDecimalPoint(eCalcStatType::COMBAT), 0);
}

TEST_F(VornaTextTest, DurationsShowTheLargestNonZeroParts) {
  VornaGlobal::STR_DAY = "D";
  VornaGlobal::STR_HOUR = "H";
  VornaGlobal::STR_MIN = "M";
  VornaGlobal::STR_SECOND = "S";
  // 3725 s is 1 h, 2 min and 5 s; a count of 2 drops the seconds. Units above the second carry a
  // trailing space, kept even when they come last.
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(3725.0, 2), "1H 2M ");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(3725.0, 3), "1H 2M 5S");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(90061.0, 2), "1D 1H ");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(90061.0, 4), "1D 1H 1M 1S");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(86405.0, 2), "1D 5S");  // zero parts do not use the count
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(59.9996, 1), "1M ");    // rounded to the millisecond first
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(0.4, 3), "");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(0.0, 3), "");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(-5.0, 3), "");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(std::nan(""), 3), "");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(3725.0, 0), "");
  // The int64_t overload takes ticks where the double one takes seconds, so the type of the
  // argument picks the unit.
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(int64_t{3725} * DateTime::kTicksPerSecond, 3), "1H 2M 5S");
  EXPECT_EQ(VornaGlobal::ConvertVornaTime(int64_t{-1}, 3), "");
  // Far more seconds than 64-bit ticks can hold; the check asks for some text, not for a given
  // one.
  EXPECT_FALSE(VornaGlobal::ConvertVornaTime(1e300, 1).empty());
}

TEST_F(VornaTextTest, RanksColoursAndSizes) {
  const std::vector<std::string> listRanks = {"", "D", "C", "B", "A", "S", "SS", "SSS", "R", ""};
  for (int n = 0; n < static_cast<int>(listRanks.size()); ++n)
    EXPECT_EQ(VornaGlobal::ConvertVornaRank(n), listRanks[n]);
  EXPECT_EQ(VornaGlobal::GetRankColor(2), (engine::Color{64 / 255.f, 197 / 255.f, 46 / 255.f, 1}));
  EXPECT_EQ(VornaGlobal::GetRankColor(9), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(8)), "#E600FF");
  EXPECT_EQ(VornaGlobal::GetColorToHexString(VornaGlobal::GetSuccessYellowColor()), "#FFF28B");
  // Channels are clamped to 0..1 first, and 0.5 x 255 = 127.5 is cut to 127, which is 7F.
  EXPECT_EQ(VornaGlobal::GetColorToHexString({-1, 2, 0.5f, 1}), "#00FF7F");

  EXPECT_EQ(VornaGlobal::GetSize(0), "0 B");
  EXPECT_EQ(VornaGlobal::GetSize(1023), "1023 B");
  EXPECT_EQ(VornaGlobal::GetSize(1536), "1.5 KB");
  EXPECT_EQ(VornaGlobal::GetSize(5.25 * 1024 * 1024), "5.25 MB");
  // 2^50 bytes is 1024 TB: the units end at TB, so the number grows instead.
  EXPECT_EQ(VornaGlobal::GetSize(std::pow(2.0, 50)), "1024 TB");
}

TEST_F(VornaTextTest, WeekdaysComeFromTheStringTable) {
  EXPECT_EQ(VornaGlobal::GetDayString(0, true), "");  // no string table read: no texts
  StringTableManager::Instance()->_LoadStringTable(
      R"([{"KEY":"STRING_DAY_SUN","ENGLISH":"Sun"},{"KEY":"STRING_DAY_SAT","ENGLISH":"Sat"}])");
  EXPECT_EQ(VornaGlobal::GetDayString(0, false), "Sun");
  EXPECT_EQ(VornaGlobal::GetDayString(6, true), "Sat");
  // A key absent from the table comes back as its own text; days outside 0 to 6 give an empty text
  // instead.
  EXPECT_EQ(VornaGlobal::GetDayString(1, true), "STRING_DAY_MON");
  EXPECT_EQ(VornaGlobal::GetDayString(7, true), "");
  EXPECT_EQ(VornaGlobal::GetDayString(-1, true), "");
}

TEST_F(VornaTextTest, WeeksStartOnSundayAndSeasonsRunMondayToSunday) {
  // 2023-01-01 was a Sunday, 2022-01-01 a Saturday.
  EXPECT_EQ(VornaGlobal::GetWeekOfYear(DateTime::FromDate(2022, 1, 1)), 1);
  // In 2022 week 1 is a single day, since the week holding 1 January counts as 1 and Sunday starts
  // a new one.
  EXPECT_EQ(VornaGlobal::GetWeekOfYear(DateTime::FromDate(2022, 1, 2)), 2);
  EXPECT_EQ(VornaGlobal::GetWeekOfYear(DateTime::FromDate(2022, 12, 31)), 53);
  const stWeekCulture korean = stWeekCulture::Korean();
  EXPECT_EQ(VornaGlobal::GetWeekOfYear(DateTime::FromDate(2023, 1, 7, 23, 59), &korean), 1);
  EXPECT_EQ(VornaGlobal::GetWeekOfYear(DateTime::FromDate(2023, 1, 8), &korean), 2);

  struct stCase {
    DateTime m_date;
    int m_nSeason;
  };
  // Season numbers do not follow from the Sunday-based week by a fixed offset. 9 January 2022 lies
  // in week 3 but season 2, while 2 January 2023 lies in week 1 but season 2. They fit a count of
  // Monday-based weeks in which the one holding 1 January, however short, is number 1.
  const std::vector<stCase> listCases = {
      {DateTime::FromDate(2022, 1, 1), 1},          // Saturday of week 1
      {DateTime::FromDate(2022, 1, 2, 12), 1},      // Sunday of week 2
      {DateTime::FromDate(2022, 1, 3), 2},          // Monday of week 2
      {DateTime::FromDate(2022, 1, 9, 23, 59), 2},  // Sunday of week 3
      {DateTime::FromDate(2023, 1, 1), 1},          // Sunday of week 1
      {DateTime::FromDate(2023, 1, 1, 23, 59), 1},  // a Sunday on 1 January is a week of its own
      {DateTime::FromDate(2023, 1, 2), 2},          // the first Monday begins week 2
      {DateTime::FromDate(2023, 1, 8), 2},          // Sunday of week 2
      {DateTime::FromDate(2022, 12, 31, 23, 59), 53},
  };
  for (const stCase& c : listCases) {
    VornaTimeManager::Instance()->_RefreshTime(c.m_date.Ticks());
    EXPECT_EQ(VornaGlobal::GetVornaSeason(), c.m_nSeason)
        << c.m_date.Year() << "-" << c.m_date.Month() << "-" << c.m_date.Day();
  }
}

TEST_F(VornaTextTest, TimeAndDateTextsOfDataTables) {
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("10:30"), 10 * DateTime::kTicksPerHour + 30 * DateTime::kTicksPerMinute);
  // The parts are not range-checked but added up: 25 h + 70 min = 26 h 10 min. An unreadable part
  // counts as 0, while a text without exactly one colon gives 0 as a whole.
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("25:70"), 26 * DateTime::kTicksPerHour + 10 * DateTime::kTicksPerMinute);
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("x:30"), 30 * DateTime::kTicksPerMinute);
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("1030"), 0);
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("1:2:3"), 0);
  EXPECT_EQ(VornaGlobal::StringTimeToTicks(""), 0);
  // Hours whose ticks pass 64 bits are no time, not an overflow.
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("2147483647:0"), 0);
  EXPECT_EQ(VornaGlobal::StringTimeToTicks("-2147483648:-5"), 0);

  EXPECT_EQ(VornaGlobal::StringDateToTicks("2019-03-14"), DateTime::FromDate(2019, 3, 14).Ticks());
  EXPECT_EQ(VornaGlobal::StringDateToTicks("2019-03"), 0);
  EXPECT_EQ(VornaGlobal::StringDateToTicks(""), 0);
  for (const char* szDate : {"2019-13-01", "2019-02-29", "0-1-1", "2019-1-0", "x-1-1"}) {
    m_listLog.clear();
    EXPECT_EQ(VornaGlobal::StringDateToTicks(szDate), 0) << szDate;
    EXPECT_TRUE(Logged(std::string("Not a calendar date: ") + szDate)) << szDate;
  }
  EXPECT_EQ(VornaGlobal::StringDateToTicks("2020-02-29"), DateTime::FromDate(2020, 2, 29).Ticks());
}

// Other players' names are shown as typed: the terminal's rich-text reading of a row keeps every
// character of a name and reads none of it as markup, while the row's own guild colour still applies.
TEST_F(VornaTextTest, NamesAreShownAsTypedInsideTheRowsOwnMarkup) {
  EXPECT_EQ(VornaGlobal::NameWithGuild("Bo", ""), "Bo");
  EXPECT_EQ(VornaGlobal::NameWithGuild("Bo", "Ace"), "Bo <color=#FFD95E> <Ace></color>");
  struct stCase {
    const char* m_szNick;
    const char* m_szGuild;
    const char* m_szPlain;
  };
  // The plain text has two spaces before the guild: one precedes the colour tag and one stands
  // inside it. The last case types a closing noparse tag itself, which must come out as text like
  // the rest of the name.
  for (const stCase& c : {stCase{"<b>Bo</b>", "", "<b>Bo</b>"},
                          {"<color=red>Bo", "Ace", "<color=red>Bo  <Ace>"},
                          {"Bo</color>x", "Ace", "Bo</color>x  <Ace>"},
                          {"Bo", "color=red", "Bo  <color=red>"},
                          {"a</noparse><color=red>", "</noparse>", "a</noparse><color=red>  <</noparse>>"}}) {
    const std::string strRow = VornaGlobal::NameWithGuild(c.m_szNick, c.m_szGuild);
    EXPECT_EQ(text::TerminalText(strRow, false), c.m_szPlain) << strRow;
    // The row's own colour still opens before the guild and closes at the end.
    if (*c.m_szGuild) {
      const std::string strColoured = text::TerminalText(strRow, true);
      // 255;217;94 is #FFD95E in decimal.
      EXPECT_NE(strColoured.find("\x1b[38;2;255;217;94m <"), std::string::npos) << strColoured;
      EXPECT_TRUE(strColoured.ends_with(">\x1b[0m")) << strColoured;
    }
  }
}

}  // namespace
