// What the account screen's rows print and how the stored preset is read.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "account/ui/UI_Account.h"
#include "core/VornaGlobal.h"
#include "platform/Services.h"
#include "platform/common/DateTime.h"
#include "support/CoreFixture.h"

namespace {

class AccountTextsTest : public CoreFixture {};

// Each expected text is twelve-hour time with a leading zero: 15:30 gives 03:30, and both 00:05
// and 12:00 print 12 as the hour. With no AM or PM marker, five past midnight reads the same as
// five past noon.
TEST_F(AccountTextsTest, TheJoinTimeIsWrittenWithTwelveHourHoursAndNoMarker) {
  struct stCase {
    int m_nHour;
    int m_nMinute;
    const char* m_szText;
  };
  for (const stCase& c : {stCase{15, 30, "2026-03-07 03:30"}, stCase{0, 5, "2026-03-07 12:05"},
                          stCase{12, 0, "2026-03-07 12:00"}, stCase{11, 59, "2026-03-07 11:59"}}) {
    EXPECT_EQ(AccountJoinTimeText(DateTime::FromDate(2026, 3, 7, c.m_nHour, c.m_nMinute).Ticks()), c.m_szText);
  }
}

// The expected number comes from the same converter, so the test pins the suffix and the source of
// the decimals, not the number format. COMBAT shows the other branch: no suffix and zero decimals.
TEST_F(AccountTextsTest, StatsNamedPerGetAPercentRightAfterTheNumber) {
  EXPECT_EQ(AccountStatText(eStatType::TEAM_ATTACK_PER, 12.5),
            VornaGlobal::ConvertVornaNumber(12.5, VornaGlobal::GetDecimalPoint(eStatType::TEAM_ATTACK_PER)) + "%");
  EXPECT_EQ(AccountStatText(eCalcStatType::MIMIC_GOLD_PER, 3),
            VornaGlobal::ConvertVornaNumber(3, VornaGlobal::GetDecimalPoint(eCalcStatType::MIMIC_GOLD_PER)) + "%");
  EXPECT_EQ(AccountStatText(eCalcStatType::COMBAT, 1500), VornaGlobal::ConvertVornaNumber(1500, 0));
}

TEST_F(AccountTextsTest, AGaugeThatNeverMovesShowsNoTime) {
  // The time is the amount divided by the rate: 100 / 4 = 25.0.
  EXPECT_EQ(AccountGaugeTimeText(100, 4), VornaGlobal::ConvertVornaTime(25.0, 4));
  // NaN is listed apart from zero and negative rates because it compares false with everything, so
  // a plain "rate <= 0" test would let it through.
  for (const double dRate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(AccountGaugeTimeText(100, dRate), "") << dRate;
  }
  EXPECT_EQ(AccountGaugeTimeText(std::numeric_limits<double>::infinity(), 1), "");
  // Both inputs are finite here, but their quotient overflows to infinity, so checking the
  // arguments alone is not enough.
  EXPECT_EQ(AccountGaugeTimeText(1e300, 1e-300), "");
}

TEST_F(AccountTextsTest, AStoredPresetThatIsNoPresetFlagReadsAsTheFirst) {
  device::IPreferences& prefs = platform::Services::Prefs();
  EXPECT_EQ(UI_Account_Main::ACCOUNT_STORAGE_TYPE(), eItemStorageType::EQUIP_1) << "nothing stored";
  // A valid value is one known flag bit. 3 sets two bits, -1 sets all of them, and 1024 is the bit
  // just past 512, which reads as EQUIP_10 below.
  for (const int nStored : {0, 3, 1024, -1, 1 << 12}) {
    prefs.SetInt(UI_Account_Main::kStorageKey, nStored);
    EXPECT_EQ(UI_Account_Main::ACCOUNT_STORAGE_TYPE(), eItemStorageType::EQUIP_1) << nStored;
  }
  prefs.SetString(UI_Account_Main::kStorageKey, "garbage");
  EXPECT_EQ(UI_Account_Main::ACCOUNT_STORAGE_TYPE(), eItemStorageType::EQUIP_1);
  prefs.SetInt(UI_Account_Main::kStorageKey, 512);
  EXPECT_EQ(UI_Account_Main::ACCOUNT_STORAGE_TYPE(), eItemStorageType::EQUIP_10);
}

}  // namespace
