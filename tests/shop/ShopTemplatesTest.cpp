/*
 * Feeds small JSON tables to the shop's template managers and checks what they answer about
 * wheels, costumes, products, shop layouts, the secret shop and exchanges. Tests usually load the
 * text first, then ask the manager's shared instance. Whatever depends on a date is judged against
 * the shared clock, so a test sets the clock before it asks which entry is in force. Complaints
 * about a table reach the test through the fixture's log. The last test uses the packed game data
 * instead and follows its references from layout to list to product to package.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "platform/engine/GameObject.h"
#include "shop/CostumeTemplateManager.h"
#include "shop/ExchangeTemplateManager.h"
#include "shop/RouletteTemplateManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopTemplateManager.h"
#include "shop/ui/UI_RedPoint_Roulette.h"
#include "support/PackedContent.h"

namespace {

class ShopTemplatesTest : public DataFixture {
 protected:
  // Sets the shared clock to a whole minute. Tests that need seconds or single ticks call
  // _RefreshTime themselves.
  static void SetNow(int nYear, int nMonth, int nDay, int nHour, int nMinute) {
    VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(nYear, nMonth, nDay, nHour, nMinute).Ticks());
  }
};

TEST_F(ShopTemplatesTest, WheelsAndTheScheduleThatPicksTheActiveOne) {
  // ROULETTE_LIST is the schedule, and the other sheets hold wheels under their keys. DEFAULT
  // appears in two of those sheets, with prices 100 and 9, to show which one is kept. The null row
  // in the schedule has to be passed over.
  LoadTables({{"ROULETTE_TEMPLATE", R"({
      "ROULETTE_LIST":[{"APPLY_TEMPLATE":"DEFAULT"},
                       {"APPLY_TEMPLATE":"NIGHT","START_TIME":"22:00","END_TIME":"23:59"},
                       {"APPLY_TEMPLATE":"NEW_YEAR","START_DATE":"2027-01-01","END_DATE":"2027-01-03"},
                       null],
      "WHEELS":{"DEFAULT":{"REQUIRE_ITEM_TKEY":"CASH","REQUIRE_ITEM_COUNT":100,"PREFAB":"Pf_Ui_Attendance_Wheel_Popup",
                           "PACKAGE_NAME":"IP_RANDOM_BOX_1"},
                "NIGHT":{"REQUIRE_ITEM_COUNT":1}},
      "MORE":{"DEFAULT":{"REQUIRE_ITEM_COUNT":9}}})"}});
  const RouletteTemplateManager* pManager = RouletteTemplateManager::Instance();
  const RouletteTemplateData* pWheel = pManager->GetTemplateData("DEFAULT");
  ASSERT_NE(pWheel, nullptr);
  EXPECT_EQ(pWheel->REQUIRE_ITEM_COUNT(), 100) << "a key listed twice keeps its first wheel";
  EXPECT_EQ(pWheel->PREFAB(), "Pf_Ui_Attendance_Wheel_Popup");
  EXPECT_TRUE(LoggedContaining("listed twice"));
  // NEW_YEAR is in the schedule but has no wheel. The two are read apart, so
  // GetCurrentRouletteData can name a template for which GetTemplateData answers null, and callers
  // need to check the second result too.
  EXPECT_EQ(pManager->GetTemplateData("NEW_YEAR"), nullptr);

  struct stCase {
    int m_nMonth, m_nDay, m_nHour, m_nMinute;
    const char* m_pExpected;
    bool m_bValidDate;
  };
  // The daily window still holds at its end minute, 23:59. A dated window ends at the midnight
  // that opens its END_DATE: 3 January 00:00 is NEW_YEAR and 00:01 is already DEFAULT. VALID_DATE
  // is true only for the dated entry, not for the daily or the undated one.
  for (const stCase& c : {stCase{12, 30, 23, 59, "NIGHT", false},
                          {12, 30, 12, 0, "DEFAULT", false},
                          {1, 3, 0, 0, "NEW_YEAR", true},
                          {1, 3, 0, 1, "DEFAULT", false}}) {
    // The cases carry no year: January stands for 2027, inside the dated window, and December for
    // 2026.
    SetNow(c.m_nMonth == 1 ? 2027 : 2026, c.m_nMonth, c.m_nDay, c.m_nHour, c.m_nMinute);
    const RouletteInfo* pInfo = pManager->GetCurrentRouletteData();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->APPLY_TEMPLATE, c.m_pExpected) << c.m_nDay << " " << c.m_nHour << ":" << c.m_nMinute;
    EXPECT_EQ(pInfo->VALID_DATE, c.m_bValidDate);
  }
}

TEST_F(ShopTemplatesTest, CostumesIncludeTheirEndDateWhole) {
  LoadTables({{"COSTUME_TEMPLATE", R"({"C":{
      "COSTUME_RACHEL_1":{"CHAR_TKEY":"CHAR_RACHEL","COSTUME_TYPE":1,"START_DATE":"2026-12-01","END_DATE":"2026-12-24",
                          "BADGE":2,"SKIN":"winter","REQUIRE_ITEM":"CASH","REQUIRE_ITEM_COUNT":300,"HIDE":1},
      "COSTUME_PLAIN":{"CHAR_TKEY":"CHAR_RAUL"}}})"}});
  const CostumeTemplateManager* pManager = CostumeTemplateManager::Instance();
  const CostumeTemplateData* pCostume = pManager->GetTemplateData("COSTUME_RACHEL_1");
  ASSERT_NE(pCostume, nullptr);
  EXPECT_EQ(pCostume->CHAR_TKEY(), "CHAR_RACHEL");
  EXPECT_EQ(pCostume->COSTUME_TYPE(), eCostumeType::SPECIAL);
  EXPECT_EQ(pCostume->BADGE(), eCostumeBadgeType::LIMITED);
  EXPECT_EQ(pCostume->START_TIME(), DateTime::FromDate(2026, 12, 1).Ticks());
  // The end is kept as the first instant after the window. END_DATE 24 December is stored as 25
  // December 00:00, which makes the whole 24th part of the sale.
  EXPECT_EQ(pCostume->END_TIME(), DateTime::FromDate(2026, 12, 25).Ticks());
  EXPECT_EQ(pCostume->REQUIRE_ITEM_COUNT(), 300);
  EXPECT_EQ(pCostume->HIDE(), eCostumeHideOption::ON);
  // The extra day is added even without an END_DATE: 0 plus one day gives kTicksPerDay. A check
  // for "no end" therefore cannot compare END_TIME with 0.
  EXPECT_EQ(pManager->GetTemplateData("COSTUME_PLAIN")->END_TIME(), DateTime::kTicksPerDay);
  EXPECT_EQ(pManager->GetTemplateData(""), nullptr);
}

TEST_F(ShopTemplatesTest, ALimitedCostumeIsOnSaleStrictlyInsideItsWindowWithTheEndDateWhole) {
  // Both costumes have the same dates and differ only in COSTUME_TYPE, so a difference between
  // their answers can come only from the type.
  LoadTables({{"COSTUME_TEMPLATE", R"({"C":{
      "WINDOW":{"COSTUME_TYPE":1,"START_DATE":"2024-03-01","END_DATE":"2024-03-10"},
      "PLAIN":{"COSTUME_TYPE":0,"START_DATE":"2024-03-01","END_DATE":"2024-03-10"}}})"}});
  const CostumeTemplateManager* pManager = CostumeTemplateManager::Instance();
  const CostumeTemplateData& window = *pManager->GetTemplateData("WINDOW");
  const int64_t lStart = DateTime::FromDate(2024, 3, 1).Ticks();
  // Both bounds are exclusive. The first tick of 1 March is still off sale and the next one is on.
  // At the other end 10 March 23:59 plus 59 seconds, written as 59 * 10,000,000 ticks, is on sale,
  // and 11 March 00:00 is not.
  const std::vector<std::pair<int64_t, bool>> listCase = {
      {lStart, false},
      {lStart + 1, true},
      {DateTime::FromDate(2024, 3, 10, 23, 59).Ticks() + 59 * 10'000'000LL, true},
      {DateTime::FromDate(2024, 3, 11).Ticks(), false}};
  for (const auto& [lNow, bOnSale] : listCase) {
    VornaTimeManager::Instance()->_RefreshTime(lNow);
    EXPECT_EQ(CostumeTemplateManager::IsAvailableCostume(window), bOnSale) << lNow;
    EXPECT_FALSE(CostumeTemplateManager::IsAvailableCostume(*pManager->GetTemplateData("PLAIN")))
        << "a costume that is not limited is never on sale";
  }
}

TEST_F(ShopTemplatesTest, AHerosCostumeListPutsTheSaleFirstAndNeedsOneCostumeOffSale) {
  // Rachel has one costume of each sort: plain, on sale, hidden and with a closed window. Raul has
  // only one on sale and one hidden, so his list depends on whether the hidden one counts.
  const std::string strTable = R"({"C":{
      "R_PLAIN":{"CHAR_TKEY":"CHAR_RACHEL"},
      "R_SALE":{"CHAR_TKEY":"CHAR_RACHEL","COSTUME_TYPE":1,"START_DATE":"2024-01-01","END_DATE":"2024-12-31"},
      "R_HIDDEN":{"CHAR_TKEY":"CHAR_RACHEL","HIDE":1},
      "R_OVER":{"CHAR_TKEY":"CHAR_RACHEL","COSTUME_TYPE":1,"START_DATE":"2023-01-01","END_DATE":"2023-01-31"},
      "U_SALE":{"CHAR_TKEY":"CHAR_RAUL","COSTUME_TYPE":1,"START_DATE":"2024-01-01","END_DATE":"2024-12-31"},
      "U_HIDDEN":{"CHAR_TKEY":"CHAR_RAUL","HIDE":1}}})";
  // The two hidden costumes are items as well, because the test gives them to the player through
  // the item manager.
  LoadTables({{"COSTUME_TEMPLATE", strTable},
              {"ITEM_TEMPLATE", R"({"S":{"R_HIDDEN":{"TYPE":2400},"U_HIDDEN":{"TYPE":2400}}})"}});
  ItemTemplateManager::Instance();
  // 1 June 2024 lies inside both windows of 2024 and after the one of R_OVER, which closed in
  // January 2023.
  VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2024, 6, 1).Ticks());
  // The player's own id has to be set before GetSelf, whose result is dereferenced at once.
  UserManager::Instance()->SELF_USER_ID(7);
  UserData& self = *UserManager::Instance()->GetSelf();
  auto* pItems = self.GetManager<ItemInstanceManager>();
  // Adds the item manager only if the user has none yet, so one that is already there keeps its
  // place.
  if (!pItems) pItems = self.AddManager<ItemInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  const CostumeTemplateManager* pManager = CostumeTemplateManager::Instance();
  // Asks the manager anew on each call, so the lists taken after IncreaseItem reflect what the
  // player owns by then.
  const auto Keys = [&](const char* szHero) {
    std::vector<std::string> listKey;
    for (const CostumeTemplateData* pCostume : pManager->GetCharacterCostume(szHero, self))
      listKey.push_back(pCostume->KEY());
    return listKey;
  };
  // R_SALE stands second in the table and comes first here. The others follow in table order,
  // which is not the alphabetical one.
  EXPECT_EQ(Keys("CHAR_RACHEL"), (std::vector<std::string>{"R_SALE", "R_PLAIN", "R_OVER"}))
      << "a hidden costume not owned is left out; one whose window closed is in the rest";
  // Raul's hidden costume is not owned and drops out, which leaves U_SALE alone. With nothing off
  // sale beside it the whole list is empty, not a list of one; once U_HIDDEN is owned, both
  // appear.
  EXPECT_TRUE(Keys("CHAR_RAUL").empty()) << "only costumes on sale: no list";
  EXPECT_TRUE(Keys("CHAR_NOBODY").empty());
  pItems->IncreaseItem("R_HIDDEN", 1);
  pItems->IncreaseItem("U_HIDDEN", 1);
  EXPECT_EQ(Keys("CHAR_RACHEL"), (std::vector<std::string>{"R_SALE", "R_PLAIN", "R_HIDDEN", "R_OVER"}));
  EXPECT_EQ(Keys("CHAR_RAUL"), (std::vector<std::string>{"U_SALE", "U_HIDDEN"})) << "owned, a hidden one is listed";
}

TEST_F(ShopTemplatesTest, ProductsReadTheirFieldsAndGoldTypesOnlyByExactName) {
  // P fills the fields with values that can be told apart where it matters, and BARE leaves them
  // all out to show the defaults.
  LoadTables({{"SHOP_TEMPLATE", R"({"A":{
      "P":{"BUY_TYPE":2,"BUY_COUNT":5,"COST_TYPE":0,"COST_ID":"CASH","COST_COUNT":50,"GOLD_TYPE":"GOLD_3",
           "DAILY_PASS_TKEY":["PASS_1"],"CHAR_TKEY":["CHAR_RACHEL","CHAR_RAUL"],"ACCOUNT_LEVEL":10,"SIZE":1,
           "CHAR_REWARD_TKEY":"SOUL_RAUL","CHAR_REWARD_COUNT":10,"RENEWAL_VERSION":2,"RENEWAL_REWARD_TKEY":"CASH",
           "RENEWAL_REWARD_COUNT":20,"INIT_COUNT":2,"INIT_REQUIRE_TKEY":"CASH","INIT_REQUIRE_COUNT":100,
           "MAX_ACCOUNT_LEVEL":50,"BADGE":1,"PACKAGE_NAME":"IP_BOX","PACKAGE_COUNT":3},
      "BARE":{}}})"}});
  const ShopTemplateManager* pManager = ShopTemplateManager::Instance();
  const ShopTemplateData* pProduct = pManager->GetTemplateData("P");
  ASSERT_NE(pProduct, nullptr);
  EXPECT_EQ(pProduct->SHOP_BUY_TYPE(), eShopBuyType::WEEKLY_COUNT);
  EXPECT_EQ(pProduct->BUY_COUNT(), 5);
  EXPECT_EQ(pProduct->COST_ID(), "CASH");
  // The text GOLD_3 becomes the enum value 3; the number is taken from the name.
  EXPECT_EQ(pProduct->GOLD_TYPE(), static_cast<eShopGoldType>(3));
  EXPECT_EQ(pProduct->LIST_DAILY_PASS_TKEY(), std::vector<std::string>{"PASS_1"});
  EXPECT_EQ(pProduct->LIST_CHAR_TKEY().size(), 2u);
  // Some accessors are named differently from their columns: ACCOUNT_LEVEL is read as
  // REQUIRE_ACCOUNT_LEVEL, MAX_ACCOUNT_LEVEL as REQUIRE_MAX_ACCOUNT_LEVEL, and the CHAR_REWARD
  // columns gain ITEM. Search for both names before renaming either.
  EXPECT_EQ(pProduct->REQUIRE_ACCOUNT_LEVEL(), 10);
  EXPECT_EQ(pProduct->REQUIRE_MAX_ACCOUNT_LEVEL(), 50);
  EXPECT_EQ(pProduct->CHAR_REWARD_ITEM_TKEY(), "SOUL_RAUL");
  EXPECT_EQ(pProduct->CHAR_REWARD_ITEM_COUNT(), 10);
  EXPECT_EQ(pProduct->RENEWAL_VERSION(), 2);
  EXPECT_EQ(pProduct->RENEWAL_REWARD_TKEY(), "CASH");
  EXPECT_EQ(pProduct->RENEWAL_REWARD_COUNT(), 20);
  EXPECT_EQ(pProduct->INIT_COUNT(), 2);
  EXPECT_EQ(pProduct->INIT_REQUIRE_TKEY(), "CASH");
  EXPECT_EQ(pProduct->INIT_REQUIRE_COUNT(), 100);
  EXPECT_EQ(pProduct->BADGE(), 1);
  EXPECT_EQ(pProduct->PACKAGE_NAME(), "IP_BOX");
  EXPECT_EQ(pProduct->PACKAGE_COUNT(), 3);
  const ShopTemplateData* pBare = pManager->GetTemplateData("BARE");
  // Missing lists read as empty and missing numbers as 0, so a product without a level cap has 0
  // there, not a large number.
  EXPECT_TRUE(pBare->LIST_DAILY_PASS_TKEY().empty());
  EXPECT_EQ(pBare->REQUIRE_MAX_ACCOUNT_LEVEL(), 0);
  EXPECT_EQ(pBare->BUY_COST_TYPE(), eShopBuyCostType::ITEM);

  // The match is exact: a leading zero, lower case, a missing number or a trailing letter all give
  // 0. The number is bounded as well, so GOLD_10 is accepted while GOLD_0 and GOLD_11 are not.
  // Unknown text falls back to 0 instead of failing.
  for (const auto& [strName, nExpected] : std::vector<std::pair<std::string, int>>{{"GOLD_1", 1},
                                                                                   {"GOLD_10", 10},
                                                                                   {"GOLD_11", 0},
                                                                                   {"GOLD_0", 0},
                                                                                   {"GOLD_03", 0},
                                                                                   {"gold_3", 0},
                                                                                   {"GOLD_", 0},
                                                                                   {"GOLD_3x", 0},
                                                                                   {"", 0},
                                                                                   {"NONE", 0}}) {
    EXPECT_EQ(static_cast<int>(ParseShopGoldType(strName)), nExpected) << strName;
  }
}

TEST_F(ShopTemplatesTest, ListsAndTheLayoutInForce) {
  // LIST_GOLD mixes one usable row with one that has no TAB_KEY and a null. NOT_A_LIST is an
  // object where the other sheets are arrays. SHOP_DATE holds two undated layouts and a dated one.
  LoadTables({{"SHOP_LIST", R"({
      "SHOP_DATE":[{"SHOP_TAB_GOLD":"LIST_OLD"},
                   {"SHOP_TAB_GOLD":"LIST_GOLD","SHOP_TAB_PACKAGE_1":"LIST_PACK"},
                   {"SHOP_TAB_GOLD":"LIST_SALE","START_DATE":"2026-12-24","END_DATE":"2026-12-26"}],
      "LIST_GOLD":[{"TAB_KEY":"SHOP_TAB_GOLD","TEMPLATE_KEY":"P1","TEMPLATE_KEY_2":"P2","TYPE":1},{"TEMPLATE_KEY":"NO_TAB"},null],
      "LIST_EMPTY":[{"TEMPLATE_KEY":"NO_TAB"}],
      "NOT_A_LIST":{"TAB_KEY":"SHOP_TAB_GOLD"}})"}});
  const ShopTemplateManager* pManager = ShopTemplateManager::Instance();
  const ShopListData* pList = pManager->GetShopListData("LIST_GOLD");
  ASSERT_NE(pList, nullptr);
  // Only the row with a TAB_KEY is kept, so one of three remains. The size is asserted because the
  // next checks index element 0.
  ASSERT_EQ(pList->LIST_SHOP_TEMPLATE_KEY.size(), 1u);
  EXPECT_EQ(pList->LIST_SHOP_TEMPLATE_KEY[0].SHOP_TEMPLATE_KEY_2, "P2");
  EXPECT_EQ(pList->LIST_SHOP_TEMPLATE_KEY[0].PACKAGE_TYPE, ePackageType::PACKAGE);
  ASSERT_NE(pManager->GetShopListData("LIST_EMPTY"), nullptr) << "a list is registered even when it keeps nothing";
  // A sheet that is no array is not registered and answers null, unlike LIST_EMPTY, which exists
  // with no rows.
  EXPECT_EQ(pManager->GetShopListData("NOT_A_LIST"), nullptr);
  EXPECT_EQ(pManager->GetShopListData(""), nullptr);

  // 20 December lies before the dated row begins, so the choice is between the two undated ones.
  SetNow(2026, 12, 20, 10, 0);
  const ShopDateData* pLayout = pManager->GetCurrentDateShopListData();
  ASSERT_NE(pLayout, nullptr);
  EXPECT_EQ(pLayout->GetTabList(eShopTabType::SHOP_TAB_GOLD), "LIST_GOLD") << "the later undated row is the default";
  EXPECT_EQ(pLayout->GetTabList("SHOP_TAB_PACKAGE_1"), "LIST_PACK");
  // A tab the layout does not mention and a name that is no tab both answer an empty string, so
  // the caller cannot tell the two apart by the result.
  EXPECT_EQ(pLayout->GetTabList(eShopTabType::SHOP_TAB_CASH), "");
  EXPECT_EQ(pLayout->GetTabList("NOT_A_TAB"), "");
  // Midnight of the END_DATE is the last instant of the dated layout and still belongs to it.
  SetNow(2026, 12, 26, 0, 0);
  EXPECT_EQ(pManager->GetCurrentDateShopListData()->GetTabList(eShopTabType::SHOP_TAB_GOLD), "LIST_SALE");
}

TEST_F(ShopTemplatesTest, DatedLayoutsWinOverDailyOnesAndEveryWindowHoldsAtBothEnds) {
  // The rows are mixed on purpose, with undated ones first and last, so the winner cannot come
  // from position alone. SALE and LATER_SALE overlap from 25 to 26 December.
  LoadTables({{"SHOP_LIST", R"({"SHOP_DATE":[
      {"SHOP_TAB_GOLD":"OLD_DEFAULT"},
      {"SHOP_TAB_GOLD":"NOON","START_TIME":"10:00","END_TIME":"12:00"},
      {"SHOP_TAB_GOLD":"NEVER","START_TIME":"22:00","END_TIME":"02:00"},
      {"SHOP_TAB_GOLD":"LATE","START_TIME":"23:00","END_TIME":"23:59"},
      {"SHOP_TAB_GOLD":"SALE","START_DATE":"2026-12-24","END_DATE":"2026-12-26"},
      {"SHOP_TAB_GOLD":"LATER_SALE","START_DATE":"2026-12-25","END_DATE":"2026-12-31"},
      {"SHOP_TAB_GOLD":"DEFAULT"}]})"}});
  const ShopTemplateManager* pManager = ShopTemplateManager::Instance();
  struct stCase {
    int m_nMonth, m_nDay, m_nHour, m_nMinute, m_nSecond;
    const char* m_szList;
  };
  // A dated row beats a daily one, which beats the undated default: on 25 December at 11:00 SALE
  // wins over NOON. Where two dated rows overlap the earlier row wins, until SALE ends at 26
  // December 00:00. On 31 December LATER_SALE holds at midnight only, so NOON applies at 11:00. A
  // window from 22:00 to 02:00 does not wrap round midnight and holds at neither 22:30 nor 01:00.
  for (const stCase& c : {stCase{12, 20, 10, 0, 0, "NOON"},
                          {12, 20, 12, 0, 59, "NOON"},
                          {12, 20, 12, 1, 0, "DEFAULT"},
                          {12, 20, 23, 59, 59, "LATE"},
                          {12, 20, 1, 0, 0, "DEFAULT"},
                          {12, 20, 22, 30, 0, "DEFAULT"},
                          {12, 24, 0, 0, 0, "SALE"},
                          {12, 25, 11, 0, 0, "SALE"},
                          {12, 26, 0, 0, 0, "SALE"},
                          {12, 26, 0, 1, 0, "LATER_SALE"},
                          {12, 31, 0, 0, 0, "LATER_SALE"},
                          {12, 31, 11, 0, 0, "NOON"}}) {
    // Seconds matter for the daily end: 12:00:59 still belongs to NOON and 12:01:00 does not, so
    // the end minute counts whole. SetNow stops at minutes, hence the direct call.
    VornaTimeManager::Instance()->_RefreshTime(
        DateTime::FromDate(2026, c.m_nMonth, c.m_nDay, c.m_nHour, c.m_nMinute).Ticks() +
        c.m_nSecond * DateTime::kTicksPerSecond);
    const ShopDateData* pLayout = pManager->GetCurrentDateShopListData();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetTabList(eShopTabType::SHOP_TAB_GOLD), c.m_szList)
        << c.m_nMonth << "-" << c.m_nDay << " " << c.m_nHour << ":" << c.m_nMinute << ":" << c.m_nSecond;
  }
}

TEST_F(ShopTemplatesTest, TheSecretShopInForceAndItsRefreshPrice) {
  // The undated row is the default and the dated one replaces it in its window. The PUBLIC sheet
  // holds the refresh price, which applies to the shop as a whole and not to one row.
  LoadTables({{"SECRET_SHOP_TEMPLATE", R"({
      "SECRET_SHOP_TEMPLATE":[{"PACKAGE_NAME":"IP_DEFAULT","PACKAGE_COUNT":3,"REQUIRE_CONDITION_VALUE":20,"DATA_TYPE":5},
                              {"PACKAGE_NAME":"IP_XMAS","START_DATE":"2026-12-24","END_DATE":"2026-12-26"}],
      "PUBLIC":[{"REFRESH_ITEM_TKEY":"CASH","REFRESH_ITEM_COUNT":20}]})"}});
  const SecretShopTemplateManager* pManager = SecretShopTemplateManager::Instance();
  EXPECT_EQ(pManager->SECRET_SHOP_PUBLIC_DATA().REFRESH_ITEM_TKEY, "CASH");
  EXPECT_EQ(pManager->SECRET_SHOP_PUBLIC_DATA().REFRESH_ITEM_COUNT, 20);
  SetNow(2026, 12, 1, 0, 0);
  const SecretShopTemplateData* pDefault = pManager->GetCurrentSecretShopTemplate();
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(pDefault->PACKAGE_NAME(), "IP_DEFAULT");
  // The column is called REQUIRE_CONDITION_VALUE in the table and REQUIRE_STAGE_CONDITION in code.
  EXPECT_EQ(pDefault->REQUIRE_STAGE_CONDITION(), 20);
  EXPECT_EQ(pDefault->DATA_TYPE(), eSecretShopDataType::ZOZIZ_SECRET);
  SetNow(2026, 12, 25, 0, 0);
  EXPECT_EQ(pManager->GetCurrentSecretShopTemplate()->PACKAGE_NAME(), "IP_XMAS");

  // A public sheet without its row ends the read there.
  SecretShopTemplateManager empty;
  // PUBLIC stands before the template sheet here, and sheets are read in the order of the text.
  // The read stops at the empty PUBLIC, so the row LATE behind it is not loaded and no secret shop
  // is in force.
  empty._LoadTextAsset(R"({"PUBLIC":[],"SECRET_SHOP_TEMPLATE":[{"PACKAGE_NAME":"LATE"}]})");
  EXPECT_EQ(empty.GetCurrentSecretShopTemplate(), nullptr);
  EXPECT_TRUE(LoggedContaining("no public row"));
}

TEST_F(ShopTemplatesTest, ExchangeRowsAreFoundPetFirstThenWeaponThenItem) {
  // SHARED is in all three item sheets, each with a different reward, so the reward tells which
  // sheet answered. The other keys are in one sheet each.
  LoadTables({{"EXCHANGE_TEMPLATE", R"({
      "EXCHANGE_TEMPLATE_PET":[{"ITEM_TKEY":"SHARED","ITEM_COUNT":1,"ITEM_REWARD_TKEY":"FROM_PET"}],
      "EXCHANGE_TEMPLATE_WEAPON":[{"ITEM_TKEY":"SHARED","ITEM_REWARD_TKEY":"FROM_WEAPON"},
                                  {"ITEM_TKEY":"WEAPON_RACHEL_1","ITEM_COUNT":3,"ITEM_REWARD_TKEY":"WEAPON_RACHEL_2","ITEM_REWARD_COUNT":1}],
      "EXCHANGE_TEMPLATE_ITEM":[{"ITEM_TKEY":"SHARED","ITEM_REWARD_TKEY":"FROM_ITEM"},null,
                                {"ITEM_TKEY":"ONLY_ITEM","ITEM_COUNT":10}],
      "EXCHANGE_SHOP_TEMPLATE":[{"DATA_TYPE":1,"PACKAGE_NAME":"IP_MAGIC"}]})"}});
  const ExchangeTemplateManager* pManager = ExchangeTemplateManager::Instance();
  // Without a page the sheets are searched in turn and the first hit wins; with a page only that
  // sheet is asked, as the next two lines show.
  EXPECT_EQ(pManager->GetExchangeData("SHARED")->ITEM_REWARD_TKEY, "FROM_PET");
  EXPECT_EQ(pManager->GetExchangeData(eExchangePageType::WEAPON, "SHARED")->ITEM_REWARD_TKEY, "FROM_WEAPON");
  EXPECT_EQ(pManager->GetExchangeData(eExchangePageType::ITEM, "SHARED")->ITEM_REWARD_TKEY, "FROM_ITEM");
  ASSERT_NE(pManager->GetExchangeData("WEAPON_RACHEL_1"), nullptr);
  EXPECT_EQ(pManager->GetExchangeData("WEAPON_RACHEL_1")->ITEM_COUNT, 3);
  EXPECT_EQ(pManager->GetExchangeData("ONLY_ITEM")->ITEM_COUNT, 10);
  EXPECT_EQ(pManager->GetExchangeData("UNKNOWN"), nullptr);
  // Naming a page turns off the search through the others: ONLY_ITEM exists, but not among the
  // pets.
  EXPECT_EQ(pManager->GetExchangeData(eExchangePageType::PET, "ONLY_ITEM"), nullptr);
  // For these two pages a null check does not tell whether a row was found, since the answer is
  // not null even for a key they do not have. An empty ITEM_TKEY is the sign to look for.
  for (const eExchangePageType eType : {eExchangePageType::SHOP, eExchangePageType::MAGIC_STONE}) {
    const ExchangeTemplateData* pEmpty = pManager->GetExchangeData(eType, "ONLY_ITEM");
    ASSERT_NE(pEmpty, nullptr) << "pages without a table answer an empty row";
    EXPECT_TRUE(pEmpty->ITEM_TKEY.empty());
    EXPECT_EQ(pEmpty->ITEM_COUNT, 0);
    EXPECT_EQ(pEmpty->ITEM_REWARD_COUNT, 0);
  }
  ASSERT_NE(pManager->GetExchangeShopData(eExchangeShopType::MAGIC_STONE), nullptr);
  EXPECT_EQ(pManager->GetExchangeShopData(eExchangeShopType::MAGIC_STONE)->PACKAGE_NAME, "IP_MAGIC");
  EXPECT_EQ(pManager->GetExchangeShopData(eExchangeShopType::NORMAL), nullptr);
  // Neither the null row nor a key shared between sheets is reported; a key counts as listed twice
  // only within its own sheet.
  EXPECT_TRUE(m_listLog.empty());
}

// A key listed twice ends the load at that row: every row before it stays, nothing after it loads.
TEST_F(ShopTemplatesTest, AnExchangeKeyListedTwiceEndsTheLoad) {
  // The manager is local and gets the text directly, so the shared instance keeps whatever it has
  // loaded.
  ExchangeTemplateManager manager;
  manager._LoadTextAsset(R"({
      "EXCHANGE_TEMPLATE_PET":[{"ITEM_TKEY":"P1"}],
      "EXCHANGE_TEMPLATE_WEAPON":[{"ITEM_TKEY":"W1","ITEM_COUNT":3},{"ITEM_TKEY":"W1","ITEM_COUNT":99},{"ITEM_TKEY":"W2"}],
      "EXCHANGE_TEMPLATE_ITEM":[{"ITEM_TKEY":"I1"}],
      "EXCHANGE_SHOP_TEMPLATE":[{"DATA_TYPE":0,"PACKAGE_NAME":"IP_NORMAL"}]})");
  ASSERT_NE(manager.GetExchangeData("P1"), nullptr);
  ASSERT_NE(manager.GetExchangeData("W1"), nullptr);
  // The first W1 has count 3 and the repeated one 99, so 3 shows that the second row did not
  // overwrite the first.
  EXPECT_EQ(manager.GetExchangeData("W1")->ITEM_COUNT, 3);
  EXPECT_EQ(manager.GetExchangeData("W2"), nullptr);
  // The stop is not limited to the weapon sheet: I1 and the shop row stand in later sheets and are
  // missing too.
  EXPECT_EQ(manager.GetExchangeData("I1"), nullptr);
  EXPECT_EQ(manager.GetExchangeShopData(eExchangeShopType::NORMAL), nullptr);
  EXPECT_TRUE(LoggedContaining("listed twice"));
}

TEST_F(ShopTemplatesTest, DatedWheelsWinAndDailyWindowsHoldOnlyInsideTheDay) {
  // HALF_DATED has a start date and an end time but no END_DATE, so it counts neither as a dated
  // nor as a daily window. WEEK joins date and time and begins on 7 December at 11:00. Only
  // DEFAULT has a wheel, which is enough because the test looks at the schedule entry alone.
  LoadTables({{"ROULETTE_TEMPLATE", R"({
      "ROULETTE_LIST":[{"APPLY_TEMPLATE":"MORNING","START_TIME":"10:00","END_TIME":"12:00"},
                       {"APPLY_TEMPLATE":"NIGHT","START_TIME":"22:00","END_TIME":"02:00"},
                       {"APPLY_TEMPLATE":"HALF_DATED","START_DATE":"2026-12-01","END_TIME":"23:59"},
                       {"APPLY_TEMPLATE":"WEEK","START_DATE":"2026-12-07","START_TIME":"11:00","END_DATE":"2026-12-08"},
                       {"APPLY_TEMPLATE":"DEFAULT"}],
      "WHEELS":{"DEFAULT":{}}})"}});
  const RouletteTemplateManager* pManager = RouletteTemplateManager::Instance();
  struct stCase {
    int m_nDay, m_nHour, m_nMinute;
    const char* m_szExpected;
  };
  // At 11:00 on the 7th WEEK and MORNING both hold and the dated one wins, though MORNING stands
  // first; a minute earlier WEEK has not begun. On the 2nd MORNING lasts through 12:00. At 23:00
  // NIGHT would hold if windows wrapped round midnight, and HALF_DATED if half a date were enough,
  // yet DEFAULT answers.
  for (const stCase& c : {stCase{7, 11, 0, "WEEK"},
                          {7, 10, 59, "MORNING"},
                          {2, 12, 0, "MORNING"},
                          {2, 12, 1, "DEFAULT"},
                          {2, 23, 0, "DEFAULT"},
                          {2, 1, 0, "DEFAULT"}}) {
    SetNow(2026, 12, c.m_nDay, c.m_nHour, c.m_nMinute);
    const RouletteInfo* pInfo = pManager->GetCurrentRouletteData();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->APPLY_TEMPLATE, c.m_szExpected) << c.m_nDay << " " << c.m_nHour << ":" << c.m_nMinute;
  }
}

TEST_F(ShopTemplatesTest, AWheelEntryReadsBackTheFormTheWheelRequestAnswers) {
  RouletteInfo info;
  info.START_TIME = 5;
  info.END_TIME = 9;
  info.APPLY_TEMPLATE = "NEW_YEAR";
  info.VALID_DATE = true;
  const json::NodePtr form = info.ToDictionary();
  // The member APPLY_TEMPLATE travels as TEMPLATE, while the table's column is APPLY_TEMPLATE. The
  // text is compared whole, so the order of the members is fixed as well.
  EXPECT_EQ(form->ToString(), R"({"START_TIME":5,"END_TIME":9,"TEMPLATE":"NEW_YEAR","VALID_DATE":true})");
  RouletteInfo read;
  read.Parse(form->ToString());
  // Comparing the two forms covers all four members at once.
  EXPECT_EQ(read.ToDictionary()->ToString(), form->ToString());

  // A null node and text that is not JSON must both leave the entry as it was, so a failed answer
  // does not wipe a good one.
  read.Parse(json::NodePtr());
  read.Parse(std::string("not json"));
  EXPECT_EQ(read.APPLY_TEMPLATE, "NEW_YEAR") << "no object changes nothing";
  // An object, on the other hand, replaces everything: the times and the flag from the earlier
  // parse go back to 0 and false because this text leaves them out.
  read.Parse(std::string(R"({"TEMPLATE":"ONLY"})"));
  EXPECT_EQ(read.ToDictionary()->ToString(), R"({"START_TIME":0,"END_TIME":0,"TEMPLATE":"ONLY","VALID_DATE":false})");

  // An end left out makes every instant valid; otherwise both ends are included.
  EXPECT_TRUE(read.IsEmptyTime());
  EXPECT_TRUE(read.IsValidCheckTime(123));
  EXPECT_FALSE(info.IsEmptyTime());
  // The window runs from 5 to 9 with both ends inside, so 4 and 10 are the nearest instants that
  // fail.
  for (const auto& [lTicks, bValid] : {std::pair{4, false}, {5, true}, {9, true}, {10, false}}) {
    EXPECT_EQ(info.IsValidCheckTime(lTicks), bValid) << lTicks;
  }
}

TEST_F(ShopTemplatesTest, TheWheelBadgeShowsWhileASpinIsAffordable) {
  // The badge component sits on one object and switches another, the marker below it, on or off.
  // The field is set by hand here because no prefab does it.
  engine::GameObject* pObject = engine::GameObject::Create("Badge");
  auto* pBadge = pObject->AddComponent<UI_RedPoint_Roulette>();
  engine::GameObject* pMarker = engine::GameObject::Create("Marker", pObject->GetTransform());
  pBadge->m_RedPointObject = pMarker;
  // Loads a wheel table, runs one check of the badge and answers whether the marker is still
  // active.
  const auto Shown = [&](const std::string& strTable) {
    LoadTables({{"ROULETTE_TEMPLATE", strTable}, {"ITEM_TEMPLATE", R"({"S":{"TICKET":{"TYPE":1404}}})"}});
    // New managers replace the shared ones on each call; an instance made for the previous table
    // would go on answering from it.
    ItemTemplateManager::SetInstance(std::make_unique<ItemTemplateManager>());
    RouletteTemplateManager::SetInstance(std::make_unique<RouletteTemplateManager>());
    // The marker is switched on first, so a false answer means that the routine itself turned it
    // off.
    pMarker->SetActive(true);
    engine::Routine check = pBadge->CheckRedPoint();
    // Begin has to carry the routine to its end, as nothing here resumes it; a wait added to
    // CheckRedPoint would fail the next line.
    check.Begin();
    EXPECT_TRUE(check.Done()) << "one step";
    return pMarker->ActiveSelf();
  };
  // The priced wheel asks for two tickets. The free one names the ticket but no count, which reads
  // as 0.
  const std::string strPriced =
      R"({"ROULETTE_LIST":[{"APPLY_TEMPLATE":"W"}],"S":{"W":{"REQUIRE_ITEM_TKEY":"TICKET","REQUIRE_ITEM_COUNT":2}}})";
  const std::string strFree = R"({"ROULETTE_LIST":[{"APPLY_TEMPLATE":"W"}],"S":{"W":{"REQUIRE_ITEM_TKEY":"TICKET"}}})";
  // This check has to stay before SELF_USER_ID is set below. Even a free spin shows no badge while
  // there is no player.
  EXPECT_FALSE(Shown(strFree)) << "no player";

  UserManager::Instance()->SELF_USER_ID(7);
  UserData& self = *UserManager::Instance()->GetSelf();
  auto* pItems = self.GetManager<ItemInstanceManager>();
  if (!pItems) pItems = self.AddManager<ItemInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  EXPECT_TRUE(Shown(strFree)) << "a free spin, holding none";
  // The wheel W exists here, but without a schedule nothing selects it. In the next line the
  // schedule selects a key that has no wheel. Both end with the marker off.
  EXPECT_FALSE(Shown(R"({"S":{"W":{}}})")) << "no entry in force";
  EXPECT_FALSE(Shown(R"({"ROULETTE_LIST":[{"APPLY_TEMPLATE":"GONE"}],"S":{"W":{}}})")) << "no such wheel";
  // One ticket against a price of two keeps the badge off; the second makes the holding equal to
  // the price, and equal is enough.
  pItems->IncreaseItem("TICKET", 1);
  EXPECT_FALSE(Shown(strPriced)) << "one short";
  pItems->IncreaseItem("TICKET", 1);
  EXPECT_TRUE(Shown(strPriced));
  engine::Destroy(pObject);
}

// The game's own tables, as the build packs them.
TEST_F(ShopTemplatesTest, ThePackedContentLoadsWithoutTableErrors) {
  // Everything below reads the packed tables, so the test stops here if they cannot be loaded.
  ASSERT_TRUE(LoadPackedGameData());
  const RouletteTemplateManager* pRoulette = RouletteTemplateManager::Instance();
  // Asked for only so that the manager exists before the log is read; its result is not needed.
  // The exchange manager is asked for in the same way.
  CostumeTemplateManager::Instance();
  const ShopTemplateManager* pShop = ShopTemplateManager::Instance();
  const SecretShopTemplateManager* pSecret = SecretShopTemplateManager::Instance();
  ExchangeTemplateManager::Instance();
  // Each logged line becomes a failure of its own, so one run shows every complaint. The loop
  // stands after all the managers have been asked for, or their messages would be missed.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;

  SetNow(2026, 12, 1, 12, 0);
  const RouletteInfo* pWheel = pRoulette->GetCurrentRouletteData();
  ASSERT_NE(pWheel, nullptr);
  const RouletteTemplateData* pWheelTemplate = pRoulette->GetTemplateData(pWheel->APPLY_TEMPLATE);
  ASSERT_NE(pWheelTemplate, nullptr);
  // A spin costs one wheel ticket, so many spins at once cost the same per spin.
  EXPECT_EQ(pWheelTemplate->REQUIRE_ITEM_TKEY(), "TICKET_ROULETTE");
  EXPECT_EQ(pWheelTemplate->REQUIRE_ITEM_COUNT(), 1);
  // The wheel names its ticket by key only, so the key is looked up among the items as well.
  EXPECT_NE(ItemTemplateManager::Instance()->GetItemTemplate(pWheelTemplate->REQUIRE_ITEM_TKEY()), nullptr);
  EXPECT_NE(pSecret->GetCurrentSecretShopTemplate(), nullptr);
  // The new-year week has a wheel of its own, paid the same way.
  SetNow(2027, 1, 3, 12, 0);
  const RouletteTemplateData* pNewYear =
      pRoulette->GetTemplateData(pRoulette->GetCurrentRouletteData()->APPLY_TEMPLATE);
  ASSERT_NE(pNewYear, nullptr);
  // Compares the pointers: the new-year schedule must lead to another template, not to the usual
  // wheel under a second entry.
  EXPECT_NE(pNewYear, pWheelTemplate);
  EXPECT_EQ(pNewYear->REQUIRE_ITEM_TKEY(), "TICKET_ROULETTE");
  SetNow(2026, 12, 1, 12, 0);
  // The magic-stone exchange lists products that each give one item.
  const ExchangeShopTemplateData* pMagic =
      ExchangeTemplateManager::Instance()->GetExchangeShopData(eExchangeShopType::MAGIC_STONE);
  ASSERT_NE(pMagic, nullptr);
  const ItemPackageTemplate* pMagicList =
      RewardPackageManager::Instance()->GetItemPackageTemplate(pMagic->PACKAGE_NAME);
  ASSERT_NE(pMagicList, nullptr);
  // The entries of the magic-stone package are keys of shop products, and each product names a
  // package of its own. The loop follows both steps, so a broken key at either one stops the test.
  for (const stItemPackageInfo* pEntry : pMagicList->LIST_TOTAL_PACKAGE_INFO()) {
    const ShopTemplateData* pProduct = pShop->GetTemplateData(pEntry->DATA_KEY);
    ASSERT_NE(pProduct, nullptr) << pEntry->DATA_KEY;
    const ItemPackageTemplate* pGives =
        RewardPackageManager::Instance()->GetItemPackageTemplate(pProduct->PACKAGE_NAME());
    ASSERT_NE(pGives, nullptr);
    EXPECT_EQ(pGives->LIST_TOTAL_PACKAGE_INFO().size(), 1u);
  }
  // Every list a layout names, the default and the dated one, exists and names products that exist.
  for (const int nMonth : {12, 6}) {
    SetNow(nMonth == 12 ? 2026 : 2027, nMonth, 3, 12, 0);
    const ShopDateData* pLayout = pShop->GetCurrentDateShopListData();
    ASSERT_NE(pLayout, nullptr);
    // Walks the tabs this layout names, so a tab added to the table is covered without a change
    // here.
    for (const auto& [eTab, strList] : pLayout->DIC_TAB_LIST) {
      const ShopListData* pList = pShop->GetShopListData(strList);
      ASSERT_NE(pList, nullptr) << strList;
      for (const stShopListData& entry : pList->LIST_SHOP_TEMPLATE_KEY) {
        EXPECT_NE(pShop->GetTemplateData(entry.SHOP_TEMPLATE_KEY), nullptr) << entry.SHOP_TEMPLATE_KEY;
      }
    }
  }
  // The clock still stands at 3 June 2027, where the gold tab must not be the list called
  // LIST_GOLD.
  EXPECT_NE(pShop->GetCurrentDateShopListData()->GetTabList(eShopTabType::SHOP_TAB_GOLD), "LIST_GOLD");
  EXPECT_EQ(pShop->GetTemplateData("SHOP_CHAR_RAUL")->CHAR_REWARD_ITEM_TKEY(), "ITEM_SOUL_RAUL_1");

  // Every secret shop, by day and by night, draws as many secret-shop products as it lists, each
  // a product sold once.
  const std::vector<stItemPackageInstance> listNone;
  // The evening hour comes last because the final check reads the shop that is in force at 21:00.
  for (const int nHour : {12, 21}) {
    SetNow(2026, 12, 1, nHour, 0);
    const SecretShopTemplateData* pTemplate = pSecret->GetCurrentSecretShopTemplate();
    ASSERT_NE(pTemplate, nullptr);
    ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(pTemplate->PACKAGE_NAME());
    ASSERT_NE(pPackage, nullptr) << pTemplate->PACKAGE_NAME();
    int nProducts = 0;
    for (const stItemPackageInstance& drawn : pPackage->GetPackageInstance(pTemplate->PACKAGE_COUNT(), 1, nullptr, 1)) {
      // A draw may hold entries of other kinds. They are passed over here, and the count after the
      // loop shows whether enough secret-shop products remain.
      if (drawn.ITEM_PACKAGE_TYPE != eItemPackageType::E_ITEM_PACKAGE_SECRET_SHOP) continue;
      ++nProducts;
      const ShopTemplateData* pProduct = pShop->GetTemplateData(drawn.DATA_KEY());
      ASSERT_NE(pProduct, nullptr) << drawn.DATA_KEY();
      // The limit kind matters as much as the count: these products must use the secret shop's own
      // limit, with one purchase each.
      EXPECT_EQ(pProduct->SHOP_BUY_TYPE(), eShopBuyType::SECRET_SHOP_COUNT);
      EXPECT_EQ(pProduct->BUY_COUNT(), 1);
    }
    // PACKAGE_COUNT is both what was asked of the draw and what must come back, so a package with
    // too few secret-shop products fails here under its name.
    EXPECT_EQ(nProducts, pTemplate->PACKAGE_COUNT()) << pTemplate->PACKAGE_NAME();
  }
  EXPECT_NE(pSecret->GetCurrentSecretShopTemplate()->PACKAGE_NAME(), "IP_SECRET_SHOP") << "the night has its own";
}

}  // namespace
