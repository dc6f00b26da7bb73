// The player's shop purchase records: the limit-period resets by calendar and their store and
// client forms; the exchange pair counters and their stored forms.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "platform/common/DateTime.h"
#include "shop/ExchangeInstanceManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"

namespace {

// FromDate takes the hour and the minutes are added as ticks, so At(2024, 3, 10, 23, 59) is 23:00
// of that day plus 59 * kTicksPerMinute. A date given alone is its midnight.
int64_t At(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0) {
  return DateTime::FromDate(nYear, nMonth, nDay, nHour).Ticks() + nMinute * DateTime::kTicksPerMinute;
}

class ShopRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // One product for each BUY_TYPE from 0 to 4. The keys are what the cases below pass to
    // ResetAt, so a new limit kind needs a product here first.
    LoadTables({{"SHOP_TEMPLATE", R"({"S": {"DAY": {"BUY_TYPE": 1}, "WEEK": {"BUY_TYPE": 2},
                                         "MONTH": {"BUY_TYPE": 3}, "FREE": {"BUY_TYPE": 0},
                                         "SECRET": {"BUY_TYPE": 4}}})"}});
    ShopTemplateManager::Instance();
  }
  // One purchase of the product at lLast, checked at lNow: was the period reset?
  static bool ResetAt(const char* szKey, int64_t lLast, int64_t lNow) {
    // A manager of its own for each call, so no case sees the purchase of the one before it.
    ShopInstanceManager shops;
    ShopInstanceData* pShop = shops.AddInstanceData(
        ShopInstanceManager::CreateInstanceData(ShopTemplateManager::Instance()->GetTemplateData(szKey)));
    pShop->BUY_COUNT(1);
    pShop->LAST_BUY_TICKS(lLast);
    // RefreshShop takes no time argument: it judges the purchase against the shared clock, which
    // therefore has to be moved before the call.
    VornaTimeManager::Instance()->_RefreshTime(lNow);
    const bool bReset = shops.RefreshShop();
    // A reset does two things at once: the count falls to 0 and the last purchase moves to the
    // current time. Without a reset both keep their values, so a half-done reset fails here
    // whichever way it went.
    EXPECT_EQ(pShop->BUY_COUNT(), bReset ? 0 : 1);
    EXPECT_EQ(pShop->LAST_BUY_TICKS(), bReset ? lNow : lLast);
    return bReset;
  }
};

TEST_F(ShopRecordsTest, LimitPeriodsEndByCalendarDayWeekAndMonth) {
  struct stCase {
    const char* m_szWhy;
    const char* m_szKey;
    int64_t m_lLast;
    int64_t m_lNow;
    bool m_bReset;
  };
  // Weeks turn on Monday: 10 March 2024 is a Sunday, so the next day resets, while Monday 4 to
  // Sunday 10 March does not. A new year also ends the week, as 30 December 2024 and 1 January
  // 2025 share a Monday-to-Sunday week and still reset. Sunday 1 January 2023 counts together with
  // Monday the 2nd. The "a year later" rows share a week or month of the year with the purchase,
  // so the year has to be compared too.
  for (const stCase& c : {
           stCase{"daily at midnight", "DAY", At(2024, 3, 10, 23, 59), At(2024, 3, 11), true},
           {"daily the same day", "DAY", At(2024, 3, 10), At(2024, 3, 10, 23, 59), false},
           {"weekly Sunday to Monday", "WEEK", At(2024, 3, 10), At(2024, 3, 11), true},
           {"weekly Monday to Sunday", "WEEK", At(2024, 3, 4), At(2024, 3, 10, 23), false},
           {"weekly into 1 January", "WEEK", At(2024, 12, 30), At(2025, 1, 1), true},
           {"weekly Sunday 1 January to Monday", "WEEK", At(2023, 1, 1), At(2023, 1, 2), false},
           {"weekly Sunday 8 January to Monday", "WEEK", At(2023, 1, 8), At(2023, 1, 9), true},
           {"weekly Monday 9 January to Sunday", "WEEK", At(2023, 1, 9), At(2023, 1, 15, 23, 59), false},
           {"weekly 30 December into 2023", "WEEK", At(2022, 12, 30), At(2023, 1, 1), true},
           {"weekly a year later", "WEEK", At(2024, 3, 5), At(2025, 3, 4), true},
           {"monthly 31 January to 1 February", "MONTH", At(2024, 1, 31), At(2024, 2, 1), true},
           {"monthly a year later", "MONTH", At(2024, 1, 5), At(2025, 1, 20), true},
           {"monthly the same month", "MONTH", At(2024, 1, 1), At(2024, 1, 31, 23), false},
           {"no limit", "FREE", At(2020, 1, 1), At(2024, 1, 1), false},
           {"secret shop counts", "SECRET", At(2020, 1, 1), At(2024, 1, 1), false},
       }) {
    EXPECT_EQ(ResetAt(c.m_szKey, c.m_lLast, c.m_lNow), c.m_bReset) << c.m_szWhy;
  }
}

TEST_F(ShopRecordsTest, AResetOfAnUnusedLimitStillCountsAsOneAndNeverBoughtSendsNoTime) {
  ShopInstanceManager shops;
  ShopInstanceData* pShop = shops.AddInstanceData(
      ShopInstanceManager::CreateInstanceData(ShopTemplateManager::Instance()->GetTemplateData("DAY")));
  // Only the date is set and the count stays 0. The reset is decided by the date alone, so 10
  // March seen from 11 March 08:00 still answers true and moves the time to 08:00; the second call
  // then finds the same day and answers false.
  pShop->LAST_BUY_TICKS(At(2024, 3, 10));
  VornaTimeManager::Instance()->_RefreshTime(At(2024, 3, 11, 8));
  EXPECT_TRUE(shops.RefreshShop()) << "BUY_COUNT 0";
  EXPECT_EQ(pShop->LAST_BUY_TICKS(), At(2024, 3, 11, 8));
  EXPECT_FALSE(shops.RefreshShop());

  const ShopInstanceData never;
  EXPECT_EQ(never.ToClientDictionary()->Get("LAST_BUY_TICKS")->AsLong(), 0);
}

TEST_F(ShopRecordsTest, TheStoreFormRoundTripsAndAMissingStepReadsZero) {
  ShopInstanceManager shops;
  auto pShop = ShopInstanceManager::CreateInstanceData(ShopTemplateManager::Instance()->GetTemplateData("DAY"));
  // A record made from a template starts at step 1, unlike a stored record without the member,
  // which reads 0 further down.
  EXPECT_EQ(pShop->REWARD_STEP(), 1);
  // The three counters differ, so one read into another's place would change the text compared
  // below.
  pShop->BUY_COUNT(2);
  pShop->TOTAL_BUY_COUNT(7);
  pShop->INIT_COUNT(1);
  pShop->LAST_BUY_TICKS(At(2024, 3, 10));
  const std::string strStored = pShop->ToString();
  ASSERT_TRUE(shops.ReadStoreRecord(strStored));
  // The explicit string_view selects the lookup by template key; the int64_t calls below look up
  // by unique id.
  const ShopInstanceData* pRead = shops.GetInstanceData(std::string_view("DAY"));
  ASSERT_TRUE(pRead);
  EXPECT_EQ(pRead->ToString(), strStored);
  // Reading links the record to its template again and leaves it unmarked as fresh, so it is not
  // taken for a newly made one.
  EXPECT_TRUE(pRead->SHOP_TEMPLATE());
  EXPECT_FALSE(pRead->FRESH_DATA());
  ShopInstanceManager fromFile;
  // The parameters of the save query serve as the row, and the record read from them must print
  // the same text as the one read from the store form.
  ASSERT_TRUE(fromFile.ReadRowRecord(pShop->GetSaveQuery(7).PARAMS));
  ASSERT_TRUE(fromFile.GetInstanceData(pShop->UNIQUE_ID()));
  EXPECT_EQ(fromFile.GetInstanceData(pShop->UNIQUE_ID())->ToString(), strStored);

  // No product is called GONE. The record is still filed under id 77, with a null template, so
  // code that walks the records has to expect SHOP_TEMPLATE() to be null.
  ASSERT_TRUE(shops.ReadStoreRecord(R"({"ID": "77", "TEMPLATE": "GONE", "BUY_COUNT": 3})"));
  const ShopInstanceData* pOld = shops.GetInstanceData(int64_t{77});
  ASSERT_TRUE(pOld);
  EXPECT_EQ(pOld->REWARD_STEP(), 0);
  EXPECT_EQ(pOld->SHOP_TEMPLATE(), nullptr);
  EXPECT_FALSE(shops.ReadStoreRecord("[1]"));

  // The client form carries the time since the purchase, which the client turns back into its
  // own clock's instant.
  VornaTimeManager::Instance()->_RefreshTime(At(2024, 3, 10, 1));
  // The purchase was at 00:00 and the clock stands at 01:00, so one hour of ticks is sent.
  // ParseFromServer takes that hour off the current time and lands on 00:00 again.
  const json::NodePtr client = pRead->ToClientDictionary();
  EXPECT_EQ(client->Get("LAST_BUY_TICKS")->AsLong(), DateTime::kTicksPerHour);
  ShopInstanceData copy;
  copy.ParseFromServer(client);
  EXPECT_EQ(copy.LAST_BUY_TICKS(), At(2024, 3, 10));

  // Times at the ends of the range, from a damaged store or answer, are held there.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Now minus the smallest int64_t does not fit in an int64_t, so both directions must stop at the
  // largest value instead of wrapping round to a negative time.
  ShopInstanceData extreme;
  extreme.LAST_BUY_TICKS(kMin);
  EXPECT_EQ(extreme.ToClientDictionary()->Get("LAST_BUY_TICKS")->AsLong(), kMax);
  extreme.ParseFromServer(json::Parse(R"({"LAST_BUY_TICKS": -9223372036854775808})").m_Node);
  EXPECT_EQ(extreme.LAST_BUY_TICKS(), kMax);
  // Subtracting the largest value from the current time gives a negative number that still fits,
  // so here the exact difference is expected and nothing is held.
  extreme.ParseFromServer(json::Parse(R"({"LAST_BUY_TICKS": 9223372036854775807})").m_Node);
  EXPECT_EQ(extreme.LAST_BUY_TICKS(), At(2024, 3, 10, 1) - kMax);
}

TEST_F(ShopRecordsTest, AnExchangeCounterIsFoundByItsPairAndReadsBackFromBothStores) {
  ExchangeInstanceManager exchanges;
  ExchangeInstanceData* pCounter = exchanges.AddInstanceData(ExchangeInstanceManager::CreateInstanceData());
  ASSERT_TRUE(pCounter);
  // The key is set after the counter was filed, so the lookup by pair has to follow a key that
  // changes later.
  pCounter->ADD_KEY(ExchangeInstanceData::MakeAddKey("SOUL_A", "SOUL_B"));
  // The count can hold fractions; 2.5 would come back as 2 or 3 if a store form kept whole numbers
  // only.
  pCounter->EXCHANGE_COUNT(2.5);
  pCounter->LAST_EXCHANGE_TICKS(At(2024, 3, 10));
  EXPECT_EQ(exchanges.GetInstanceData("SOUL_A", "SOUL_B"), pCounter);
  // The order of the pair matters: A to B and B to A are separate counters.
  EXPECT_EQ(exchanges.GetInstanceData("SOUL_B", "SOUL_A"), nullptr);

  // The cloud store keeps the store form's text; the local file a row of the same members.
  const std::string strStored = pCounter->ToString();
  ExchangeInstanceManager fromCloud;
  ASSERT_TRUE(fromCloud.ReadStoreRecord(strStored));
  const ExchangeInstanceData* pRead = fromCloud.GetInstanceData("SOUL_A", "SOUL_B");
  ASSERT_TRUE(pRead);
  EXPECT_EQ(pRead->ToString(), strStored);
  EXPECT_FALSE(pRead->FRESH_DATA());
  ExchangeInstanceManager fromFile;
  ASSERT_TRUE(fromFile.ReadRowRecord(pCounter->GetSaveQuery(7).PARAMS));
  ASSERT_TRUE(fromFile.GetInstanceData(pCounter->UNIQUE_ID()));
  EXPECT_EQ(fromFile.GetInstanceData(pCounter->UNIQUE_ID())->ToString(), strStored);

  // A missing member reads as none; text that is no record files nothing.
  ASSERT_TRUE(fromCloud.ReadStoreRecord(R"({"ID": "77", "ADD_KEY": "X_Y"})"));
  EXPECT_EQ(fromCloud.GetInstanceData(int64_t{77})->EXCHANGE_COUNT(), 0);
  EXPECT_FALSE(fromCloud.ReadStoreRecord("[1]"));
  EXPECT_FALSE(fromCloud.ReadStoreRecord(strStored)) << "an id held already";
  // The counter read first and record 77 make two; neither refused text added an entry.
  EXPECT_EQ(fromCloud.GetInstanceDataList().size(), 2u);
}

}  // namespace

TEST_F(ShopRecordsTest, AnExchangeCounterTravelsWithTheTimeSinceItsLastExchange) {
  VornaTimeManager::Instance()->_RefreshTime(At(2024, 3, 10, 1));
  ExchangeInstanceManager server;
  // The id is given here instead of being drawn, so the client form can be checked for it; it
  // travels as the text "41".
  ExchangeInstanceData* pCounter = server.AddInstanceData(ExchangeInstanceManager::CreateInstanceData(int64_t{41}));
  ASSERT_TRUE(pCounter);
  pCounter->ADD_KEY(ExchangeInstanceData::MakeAddKey("STONE", "SOUL"));
  pCounter->EXCHANGE_COUNT(6);
  pCounter->LAST_EXCHANGE_TICKS(At(2024, 3, 10, 1) - 90 * DateTime::kTicksPerSecond);
  const json::NodePtr client = pCounter->ToClientDictionary();
  // 90 seconds at 10,000,000 ticks each make 900,000,000.
  EXPECT_EQ(client->Get("LAST_EXCHANGE_TICKS")->AsLong(), 900'000'000);
  EXPECT_EQ(client->Get("ID")->AsString(), "41");

  // The client's clock runs an hour ahead: the last exchange lies 90 s before its own now.
  VornaTimeManager::Instance()->_RefreshTime(At(2024, 3, 10, 2));
  ExchangeInstanceManager copy;
  // The id comes from the argument, and the answer supplies the other members. The result is cast
  // down to the exchange type, which holds because this manager files exchange counters; an answer
  // that is no object gives null instead.
  ExchangeInstanceData* pCopy = static_cast<ExchangeInstanceData*>(copy.AddAnswerRecord(41, client));
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(pCopy->ADD_KEY(), "STONE_SOUL");
  EXPECT_EQ(pCopy->EXCHANGE_COUNT(), 6);
  EXPECT_EQ(pCopy->LAST_EXCHANGE_TICKS(), At(2024, 3, 10, 2) - 900'000'000);
  EXPECT_EQ(copy.GetInstanceData("STONE", "SOUL"), pCopy);
  EXPECT_EQ(copy.AddAnswerRecord(42, json::Node::MakeInt(1)), nullptr) << "no object";

  // Never exchanged travels as 0; removing owes the deletion only for a held id.
  ExchangeInstanceData fresh;
  EXPECT_EQ(fresh.ToClientDictionary()->Get("LAST_EXCHANGE_TICKS")->AsLong(), 0);
  server.RemoveInstanceData(int64_t{99});
  EXPECT_TRUE(server.DIC_DELETE_DATA().empty());
  server.RemoveInstanceData(pCounter);
  EXPECT_EQ(server.GetInstanceData(int64_t{41}), nullptr);
  EXPECT_EQ(server.DIC_DELETE_DATA().size(), 1u);
}
