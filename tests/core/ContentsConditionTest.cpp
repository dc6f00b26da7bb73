#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ContentsConditionManager.h"
#include "support/ContentsConditionFixture.h"

namespace {

TEST_F(ContentsConditionTest, AllRowsOfAContentsMustBeCompleteAndTheFirstMissingOneIsHandedOut) {
  const ContentsConditionManager* pGate = Make(R"({
      "A": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K1", "CONDITION_DESC": "D1"},
            null,
            {"CONDITION_TYPE": "shop", "MISSION_CONDITION_KEY": "LOWER"},
            {"CONDITION_TYPE": "NOT_A_TYPE", "MISSION_CONDITION_KEY": "ODD"},
            {"MISSION_CONDITION_KEY": "NO_TYPE"}],
      "NOT_A_SHEET": {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "SKIPPED"},
      "B": [{"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K2", "CONDITION_DESC": "D2"},
            {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": ""}]})");

  struct stCase {
    std::set<std::string> m_setComplete;
    bool m_bOpen;
    const char* m_pMissingDesc;
  };
  for (const stCase& c :
       {stCase{{}, false, "D1"}, {{"K2"}, false, "D1"}, {{"K1"}, false, "D2"}, {{"K1", "K2"}, true, ""}}) {
    m_setComplete = c.m_setComplete;
    const ContentsConditionData* pMissing = nullptr;
    EXPECT_EQ(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, User(0), pMissing), c.m_bOpen);
    EXPECT_EQ(pMissing ? pMissing->DESC() : "", c.m_pMissingDesc);
  }
  // Rows of unknown (or lower-case) type and sheets that are not arrays are dropped.
  ASSERT_NE(pGate->GetContentsConditionList(eContentsConditionType::SHOP), nullptr);
  EXPECT_EQ(pGate->GetContentsConditionList(eContentsConditionType::SHOP)->size(), 2u);

  m_setComplete.clear();
  const ContentsConditionData* pMissing = nullptr;
  // No rows, an empty condition key, or no one logged in: open.
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::TOMB, User(0), pMissing));
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::ALTAR, User(0), pMissing));
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, nullptr, pMissing));
  EXPECT_EQ(pMissing, nullptr);
  // The gate never counts progress events.
  for (double dCount : m_listAskedCount) EXPECT_EQ(dCount, 0);
}

TEST_F(ContentsConditionTest, HintsFollowPriorityThenTableOrderAndSkipOwnedHeroes) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "KM1", "HINT": "H_M1", "HINT_PRIORITY": -1},
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "K0", "HINT": "H_0", "HINT_PRIORITY": 0},
      {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K5", "HINT": "H_5", "HINT_PRIORITY": 5},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K2A", "TEMPLATE_KEY": "HERO", "HINT": "H_2A",
       "HINT_PRIORITY": 2},
      {"CONDITION_TYPE": "ALTAR", "MISSION_CONDITION_KEY": "K2B", "HINT": "H_2B", "HINT_PRIORITY": 2}]})");

  auto Hint = [&](const UserData* pUser) {
    const ContentsConditionData* pRow = pGate->ContentsPriorityGetData(pUser);
    return pRow ? pRow->HINT() : std::string("none");
  };
  EXPECT_EQ(Hint(User(0)), "H_M1");
  m_setComplete = {"KM1"};
  EXPECT_EQ(Hint(User(0)), "H_2A");
  // An owned hero is passed over though its condition is not complete.
  m_setOwned = {"HERO"};
  EXPECT_EQ(Hint(User(0)), "H_2B");
  m_setComplete = {"KM1", "K2B"};
  EXPECT_EQ(Hint(User(0)), "H_5");
  // Priority 0 is never a hint.
  m_setComplete = {"KM1", "K2B", "K5"};
  EXPECT_EQ(Hint(User(0)), "none");
  EXPECT_EQ(Hint(nullptr), "none");
}

TEST_F(ContentsConditionTest, NoHintWithoutAnyHeroRow) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "HINT_MESSAGE", "MISSION_CONDITION_KEY": "K1", "HINT": "H1", "HINT_PRIORITY": 1}]})");
  EXPECT_EQ(pGate->ContentsPriorityGetData(User(0)), nullptr);
}

TEST_F(ContentsConditionTest, HeroRowsAreFoundByTemplateAndOfferedOnceCompleteAndNotOwned) {
  const ContentsConditionManager* pGate = Make(R"({"S": [
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_EMPTY", "TEMPLATE_KEY": ""},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_A", "TEMPLATE_KEY": "HERO_A",
       "CONDITION_DESC": "D_A", "SHOP_TKEY": "PKG_A", "PURCHASE_ITEM_TKEY": "CASH", "PURCHASE_ITEM_COST": 12.5},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_B", "TEMPLATE_KEY": "HERO_B"},
      {"CONDITION_TYPE": "CHARACTER_GET", "MISSION_CONDITION_KEY": "K_A2", "TEMPLATE_KEY": "HERO_A"}]})");

  const ContentsConditionData* pA = pGate->ContentsCharacterGetData("HERO_A");
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pA->MISSION_CONDITION_KEY(), "K_A");  // the first row of the hero
  EXPECT_EQ(pA->DESC(), "D_A");
  EXPECT_EQ(pA->LINK_PACKAGE_NAME(), "PKG_A");
  EXPECT_EQ(pA->PURCHASE_ITEM_TKEY(), "CASH");
  EXPECT_EQ(pA->PURCHASE_ITEM_COUNT(), 12.5);
  EXPECT_EQ(pA->HINT(), "");
  EXPECT_EQ(pA->HINT_PRIORITY(), 0);
  EXPECT_EQ(pGate->ContentsCharacterGetData(""), nullptr);
  EXPECT_EQ(pGate->ContentsCharacterGetData("hero_a"), nullptr);

  struct stCase {
    std::set<std::string> m_setComplete;
    std::set<std::string> m_setOwned;
    const char* m_pOffered;
  };
  for (const stCase& c : {stCase{{"K_EMPTY"}, {}, ""},
                          {{"K_B"}, {}, "HERO_B"},
                          {{"K_A", "K_B"}, {}, "HERO_A"},
                          {{"K_A", "K_B"}, {"HERO_A"}, "HERO_B"},
                          {{"K_B"}, {"HERO_B"}, ""}}) {
    m_setComplete = c.m_setComplete;
    m_setOwned = c.m_setOwned;
    EXPECT_EQ(pGate->ContentsCharacterGetCheck(User(0)), c.m_pOffered);
  }
  EXPECT_EQ(pGate->ContentsCharacterGetCheck(nullptr), "");
}

TEST_F(ContentsConditionTest, AnEmptyTableOpensEverythingAndOffersNothing) {
  const ContentsConditionManager* pGate = Make("");
  EXPECT_TRUE(pGate->ContentsConditionCheck(eContentsConditionType::SHOP, User(0)));
  EXPECT_EQ(pGate->ContentsPriorityGetData(User(0)), nullptr);
  EXPECT_EQ(pGate->ContentsCharacterGetCheck(User(0)), "");
}

TEST_F(ContentsConditionTest, DamagedRowsAndSheetsAreLoggedAndSkipped) {
  const ContentsConditionManager* pGate = Make(R"({
      "A": [{"CONDITION_TYPE": "SHOPS", "MISSION_CONDITION_KEY": "K1"}, 7,
            {"CONDITION_TYPE": "SHOP", "MISSION_CONDITION_KEY": "K2"}],
      "B": {"CONDITION_TYPE": "TOMB"}})");
  const auto* pShop = pGate->GetContentsConditionList(eContentsConditionType::SHOP);
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(pShop->size(), 1u);
  EXPECT_EQ(pShop->front()->MISSION_CONDITION_KEY(), "K2");
  EXPECT_EQ(pGate->GetContentsConditionList(eContentsConditionType::TOMB), nullptr);
  EXPECT_EQ(std::count(m_listLog.begin(), m_listLog.end(),
                       "Data table CONTENTS_CONDITION: a row without a known CONDITION_TYPE was skipped"),
            2);
  EXPECT_TRUE(Logged("Data table CONTENTS_CONDITION: sheet B is not an array of rows; skipped"));
}

}  // namespace
