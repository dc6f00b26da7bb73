/*
 * Checks how reward packages are loaded, drawn and turned into counted results. JSON entries are
 * loaded into a package, GetPackage draws from it pass by pass, and the instance calls merge the
 * drawn entries by data key. Further tests cover count growth by level, the wire form, the reward
 * curves and the manager that reads both tables. The draws share the generator behind
 * VornaGlobal::Random(), so it has to be seeded before any test that asserts frequencies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/DataFixture.h"
#include "data/RewardPackageManager.h"

namespace {

// Returns void because ASSERT_TRUE leaves a function with a bare return. A parse failure therefore
// marks the test as failed and ends this helper, while the calling test goes on.
void Load(ItemPackageTemplate& package, const std::string& strArray) {
  json::stParseResult parsed = json::Parse(strArray);
  ASSERT_TRUE(parsed.Ok());
  package.Load("IP_TEST", parsed.m_Node);
}

// Keeps draw order and duplicates, so a test can compare a whole sequence. Entries must not be
// null, as each pointer is dereferenced.
std::vector<std::string> Keys(const ItemPackageInfoList& listPackage) {
  std::vector<std::string> listKeys;
  for (const stItemPackageInfo* pInfo : listPackage) listKeys.push_back(pInfo->DATA_KEY);
  return listKeys;
}

int CountOf(const std::vector<std::string>& listKeys, const std::string& strKey) {
  return static_cast<int>(std::count(listKeys.begin(), listKeys.end(), strKey));
}

class RewardPackageTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The fixed seed is set again before each test, so the frequency bounds below see the same
    // draws on each run, whichever tests ran before.
    VornaGlobal::Random().seed(20261226);
  }
};

TEST_F(RewardPackageTest, FilesEntriesByGroupAndDropsOtherGroupIds) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "A", "GROUP_ID": 0},
    null,
    {"TYPE": 1, "DATA_ID": "B", "GROUP_ID": 50},
    {"TYPE": 1, "DATA_ID": "C", "GROUP_ID": 100, "RATE": 1},
    {"TYPE": 1, "DATA_ID": "D", "GROUP_ID": 2001},
    {"TYPE": 1, "DATA_ID": "E", "GROUP_ID": 1000, "RATE": 2},
    {"TYPE": 1, "DATA_ID": "F", "GROUP_ID": -5}
  ])");
  // Group ids 0, 100 and 1000 are kept, while 50, 2001 and -5 are dropped.
  EXPECT_EQ(Keys(package.LIST_TOTAL_PACKAGE_INFO()), (std::vector<std::string>{"A", "C", "E"}));
  ASSERT_EQ(package.DIC_TOTAL_PACKAGE_INFO().size(), 3u);
  // Null elements still use up their position.
  EXPECT_EQ(package.DIC_TOTAL_PACKAGE_INFO().at(3)->DATA_KEY, "C");
  // Dropped entries use up a position as well. Counting from 0, B holds 2 and D holds 4, which
  // puts E at 5.
  EXPECT_EQ(package.DIC_TOTAL_PACKAGE_INFO().at(5)->DATA_KEY, "E");
  EXPECT_TRUE(LoggedContaining("group 50"));
}

TEST_F(RewardPackageTest, GroupRatesSumBySubListAndAnswerZeroForUnknownKeys) {
  stItemPackageInfo a, b, c;
  a.RATE = 1.5f;
  b.RATE = 2.0f;
  b.CHAR_TKEY = "CHAR_RACHEL";
  c.RATE = 0.5f;
  ItemCharacterGroupPackageData group(100);
  group.AddItemPackageInfo(&a);
  group.AddItemPackageInfo(&b);
  group.AddItemPackageInfo(&c);
  // Adding null must leave the lists and their sums as they are.
  group.AddItemPackageInfo(nullptr);
  // Entries without a character key are summed apart from the keyed ones: a and c give 1.5 + 0.5 =
  // 2.0, and b alone makes up the 2.0 of CHAR_RACHEL.
  EXPECT_FLOAT_EQ(group.GetNotKeyPackageRate(), 2.0f);
  EXPECT_FLOAT_EQ(group.GetPackageRate("CHAR_RACHEL"), 2.0f);
  // The empty key does not stand for the keyless list, which has its own GetNotKey calls.
  EXPECT_EQ(group.GetPackageRate(""), 0);
  EXPECT_EQ(group.GetPackageRate("CHAR_RAUL"), 0);
  EXPECT_EQ(group.GetPackageList(""), nullptr);
  ASSERT_NE(group.GetNotKeyPackageList(), nullptr);
  // Comparing addresses shows that the group holds the caller's pointers, so a, b and c must stay
  // alive while it is used.
  EXPECT_EQ(*group.GetNotKeyPackageList(), (ItemPackageInfoList{&a, &c}));
}

TEST_F(RewardPackageTest, UngroupedEntriesComeFirstUpToTheCount) {
  ItemPackageTemplate package;
  Load(package, R"([{"TYPE": 1, "DATA_ID": "A"}, {"TYPE": 1, "DATA_ID": "B"}, {"TYPE": 1, "DATA_ID": "C"}])");
  // The first argument is the number of draws per pass, the second the number of passes. Zero or a
  // negative number in either gives an empty list.
  EXPECT_TRUE(package.GetPackage(2, 0, nullptr).empty());
  EXPECT_TRUE(package.GetPackage(2, -1, nullptr).empty());
  EXPECT_TRUE(package.GetPackage(0, 3, nullptr).empty());
  EXPECT_TRUE(package.GetPackage(-2, 3, nullptr).empty());
  // Each pass starts again at the first entry, so 2 draws in 2 passes give A, B, A, B, and C is
  // not reached.
  EXPECT_EQ(Keys(package.GetPackage(2, 2, nullptr)), (std::vector<std::string>{"A", "B", "A", "B"}));
  // The three draws beyond the ungrouped entries find no group and add nothing.
  EXPECT_EQ(Keys(package.GetPackage(5, 1, nullptr)), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(RewardPackageTest, PickOnceGroupGivesOneEntryPerPass) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "X1", "GROUP_ID": 100, "RATE": 1},
    {"TYPE": 1, "DATA_ID": "X2", "GROUP_ID": 100, "RATE": 1},
    {"TYPE": 1, "DATA_ID": "Y", "GROUP_ID": 101, "RATE": 3}
  ])");
  // Group 100 weighs 1 + 1 = 2 and group 101 weighs 3, so Y should come first in 3 / 5 of 400
  // passes, about 240. The standard deviation is near 10, which puts the bounds 200 and 300 about
  // four and six deviations away.
  int nYFirst = 0;
  for (int i = 0; i < 400; ++i) {
    // Once an entry of a pick-once group is drawn, the whole group is out for the rest of the
    // pass. Five draws therefore yield two keys: Y and one of X1 and X2.
    const std::vector<std::string> listKeys = Keys(package.GetPackage(5, 1, nullptr));
    ASSERT_EQ(listKeys.size(), 2u);
    EXPECT_EQ(CountOf(listKeys, "Y"), 1);
    EXPECT_EQ(CountOf(listKeys, "X1") + CountOf(listKeys, "X2"), 1);
    if (listKeys[0] == "Y") ++nYFirst;
  }
  // The heavier group (3 of 5) is drawn first more often.
  EXPECT_GT(nYFirst, 200);
  EXPECT_LT(nYFirst, 300);

  // Each pass is drawn afresh: the one pick-once group gives an entry in every pass.
  ItemPackageTemplate single;
  Load(single, R"([{"TYPE": 1, "DATA_ID": "S", "GROUP_ID": 200, "RATE": 1}])");
  EXPECT_EQ(Keys(single.GetPackage(1, 3, nullptr)), (std::vector<std::string>{"S", "S", "S"}));
}

TEST_F(RewardPackageTest, NoRepeatGroupGivesEachEntryOncePerPass) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "X", "GROUP_ID": 1000, "RATE": 1},
    {"TYPE": 1, "DATA_ID": "Y", "GROUP_ID": 1000, "RATE": 1}
  ])");
  for (int i = 0; i < 50; ++i) {
    // Here a drawn entry leaves the pool but its group stays until it is empty. Three draws from
    // two entries thus give two keys, and two passes give four.
    const std::vector<std::string> listKeys = Keys(package.GetPackage(3, 2, nullptr));
    ASSERT_EQ(listKeys.size(), 4u);
    for (size_t nPass = 0; nPass < 2; ++nPass) {
      // Pass 0 covers keys 0 and 1, pass 1 covers keys 2 and 3. Checking each slice alone catches
      // a sequence such as X, X, Y, Y, whose totals would look right.
      const std::vector<std::string> listPass(listKeys.begin() + 2 * nPass, listKeys.begin() + 2 * nPass + 2);
      EXPECT_EQ(CountOf(listPass, "X"), 1);
      EXPECT_EQ(CountOf(listPass, "Y"), 1);
    }
  }
}

TEST_F(RewardPackageTest, CharacterEntriesNeedTheCharacter) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "RACHEL_ONLY", "GROUP_ID": 100, "RATE": 100, "CHAR_TKEY": "CHAR_RACHEL"},
    {"TYPE": 1, "DATA_ID": "ANYONE", "GROUP_ID": 100, "RATE": 1}
  ])");
  const std::vector<std::string> listRaul{"CHAR_RAUL"};
  const std::vector<std::string> listRachel{"CHAR_RACHEL"};
  int nRachelOnly = 0;
  for (int i = 0; i < 100; ++i) {
    // Without a character list, or with one that lacks CHAR_RACHEL, the entry of rate 100 is no
    // candidate, so ANYONE is drawn despite its rate of 1.
    EXPECT_EQ(Keys(package.GetPackage(1, 1, nullptr)), (std::vector<std::string>{"ANYONE"}));
    EXPECT_EQ(Keys(package.GetPackage(1, 1, &listRaul)), (std::vector<std::string>{"ANYONE"}));
    if (Keys(package.GetPackage(1, 1, &listRachel)) == std::vector<std::string>{"RACHEL_ONLY"}) ++nRachelOnly;
  }
  // With the character present, RACHEL_ONLY has 100 of 101 parts of the weight, about 99 hits in
  // 100 draws. Ten or more misses would fail the test.
  EXPECT_GT(nRachelOnly, 90);

  ItemPackageTemplate::TempRate dicRate;
  ItemPackageTemplate::TempData dicData;
  // The start value of -1 shows that _CalcRate resets the total. ANYONE gives 1 and each of the
  // two listings gives 100, so 201 is expected; adding to the old value would give 200.
  float fTotal = -1;
  // A key listed twice counts twice.
  const std::vector<std::string> listTwice{"CHAR_RACHEL", "CHAR_RACHEL"};
  package._CalcRate(&listTwice, dicRate, dicData, fTotal);
  EXPECT_FLOAT_EQ(fTotal, 201.0f);
  ASSERT_NE(dicData.Find(100), nullptr);
  EXPECT_EQ(dicData.Find(100)->size(), 3u);
}

TEST_F(RewardPackageTest, GroupsOfNoWeightAreNotDrawn) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "ZERO", "GROUP_ID": 100, "RATE": 0},
    {"TYPE": 1, "DATA_ID": "ONE", "GROUP_ID": 101, "RATE": 1}
  ])");
  ItemPackageTemplate::TempRate dicRate;
  ItemPackageTemplate::TempData dicData;
  float fTotal = 0;
  package._CalcRate(nullptr, dicRate, dicData, fTotal);
  // A group whose rates add up to 0 gets no place in the rate table, so the draw sees group 101
  // alone. The first of the three draws below uses that group up, which leaves one key.
  EXPECT_EQ(dicRate.Size(), 1u);
  EXPECT_EQ(dicRate.Find(100), nullptr);
  EXPECT_EQ(Keys(package.GetPackage(3, 1, nullptr)), (std::vector<std::string>{"ONE"}));
}

TEST_F(RewardPackageTest, BlanksTakeAPlaceButYieldNoResult) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 100, "DATA_ID": "NOTHING", "MIN": 1, "MAX": 1},
    {"TYPE": 1, "DATA_ID": "GOLD", "MIN": 2, "MAX": 2},
    {"TYPE": 3, "DATA_ID": "GOLD", "MIN": 3, "MAX": 3}
  ])");
  // The entry of type 100 counts as one of the three draws here and drops out only when results
  // are made.
  EXPECT_EQ(package.GetPackage(3, 1, nullptr).size(), 3u);
  const std::vector<stItemPackageInstance> listInstance = package.GetPackageInstance(3, 1, nullptr, 2);
  ASSERT_EQ(listInstance.size(), 1u);
  // Merged by data key; the kind stays that of the first result.
  EXPECT_EQ(listInstance[0].ITEM_PACKAGE_TYPE, eItemPackageType::E_ITEM_PACKAGE_ITEM);
  // GOLD is drawn with counts 2 and 3; the sum of 5 is doubled to 10 by the last argument of 2.
  EXPECT_EQ(listInstance[0].COUNT(), 10);

  const stRoulettePackageInfo roulette = package.GetRoulettePackageInstance(3, 1, nullptr, 1);
  // The first draw is the blank, so the first-item fields stay empty although the list holds GOLD.
  // An empty key here does not mean that nothing was won.
  EXPECT_EQ(roulette.FIRST_ITEM_TKEY, "");
  EXPECT_EQ(roulette.FIRST_ITEM_COUNT, 0);
  EXPECT_EQ(roulette.LIST_PACKAGE_INSTANCE.size(), 1u);
}

TEST_F(RewardPackageTest, RouletteAnswersTheFirstResultAsAppended) {
  ItemPackageTemplate package;
  Load(package, R"([
    {"TYPE": 1, "DATA_ID": "GEM", "MIN": 2, "MAX": 2},
    {"TYPE": 1, "DATA_ID": "GEM", "MIN": 5, "MAX": 5}
  ])");
  const stRoulettePackageInfo roulette = package.GetRoulettePackageInstance(2, 1, nullptr, 1);
  EXPECT_EQ(roulette.FIRST_ITEM_TKEY, "GEM");
  // Taken before merging: the first GEM result has 2, while the merged list entry has 2 + 5 = 7.
  EXPECT_EQ(roulette.FIRST_ITEM_COUNT, 2);
  ASSERT_EQ(roulette.LIST_PACKAGE_INSTANCE.size(), 1u);
  EXPECT_EQ(roulette.LIST_PACKAGE_INSTANCE[0].COUNT(), 7);
}

TEST(ItemPackageCount, RoundsHalvesToEvenAndGrowsWithTheAccount) {
  stItemPackageInfo info;
  info.PACKAGE_TYPE = eItemPackageType::E_ITEM_PACKAGE_ITEM;
  info.MIN_COUNT = 3;
  info.MAX_COUNT = 3;
  // ACCOUNT_ADD has not been set yet, and the count stays 3 even at level 7.
  EXPECT_EQ(info.GetMaxCount(7), 3);

  // ACCOUNT_ADD counts once for each level above 1 and is added before rounding. A bound of 2 with
  // 0.25 at level 3 becomes 2 + 0.25 * 2 = 2.5 and rounds to 2; a bound of 3 becomes 3.5 and
  // rounds to 4.
  struct stCase {
    double dMin;
    double dMax;
    double dAdd;
    int32_t nLevel;
    double dExpected;
  };
  // Equal bounds make the draw exact, so the half cases are reachable.
  for (const stCase& c : {stCase{2.5, 2.5, 0, 1, 2}, stCase{3.5, 3.5, 0, 1, 4}, stCase{-2.5, -2.5, 0, 1, -2},
                          stCase{2, 2, 0.25, 3, 2}, stCase{3, 3, 0.25, 3, 4}}) {
    info.MIN_COUNT = c.dMin;
    info.MAX_COUNT = c.dMax;
    info.ACCOUNT_ADD = c.dAdd;
    EXPECT_EQ(info.GetMaxCount(c.nLevel), c.dExpected) << c.dMin << " at level " << c.nLevel;
  }

  info.MIN_COUNT = 10;
  info.MAX_COUNT = 20;
  info.ACCOUNT_ADD = 0.5;
  EXPECT_EQ(info.GetCalcMin(1), 10);
  EXPECT_EQ(info.GetCalcMax(1), 20);
  // Level 5 adds 0.5 * 4 = 2 to the minimum. The maximum grows in proportion, 20 * 12 / 10 = 24.
  EXPECT_EQ(info.GetCalcMin(5), 12);
  EXPECT_EQ(info.GetCalcMax(5), 24);
  VornaGlobal::Random().seed(7);
  for (int i = 0; i < 200; ++i) {
    const double dCount = info.GetMaxCount(5);
    // These limits are the base range of 10 to 20 moved up by 4, the growth of the maximum, so the
    // 12 from GetCalcMin is not expected as a draw.
    EXPECT_GE(dCount, 14);
    EXPECT_LE(dCount, 24);
  }

  // Without a minimum the growth is that of the shown minimum, not a division by zero.
  info.MIN_COUNT = 0;
  info.MAX_COUNT = 0;
  info.ACCOUNT_ADD = 1;
  EXPECT_EQ(info.GetMaxCount(1), 0);
  EXPECT_EQ(info.GetMaxCount(4), 3);
  EXPECT_EQ(info.GetCalcMax(4), 3);

  stItemPackageInstance instance;
  info.PACKAGE_TYPE = eItemPackageType::E_ITEM_PACKAGE_LOSING;
  // Old contents make the reset visible: when MakeInstance fails it still clears the key and the
  // kind, so a reused instance does not show an earlier result.
  instance.m_DataKey = "stale";
  EXPECT_FALSE(info.MakeInstance(instance, 1));
  EXPECT_EQ(instance.m_DataKey, "");
  EXPECT_EQ(static_cast<int>(instance.ITEM_PACKAGE_TYPE), 0);
}

TEST(ItemPackageInstance, WireFormWritesTheCountOrTheMultiple) {
  stItemPackageInstance instance;
  instance.ITEM_PACKAGE_TYPE = eItemPackageType::E_ITEM_PACKAGE_ITEM;
  instance.DATA_KEY("k");
  instance.COUNT(5);
  const json::NodePtr dicPlain = instance.ToDictionary(0);
  EXPECT_EQ(VornaGlobal::GetInteger(dicPlain, "TYPE"), 1);
  EXPECT_EQ(VornaGlobal::GetString(dicPlain, "TEMPLATE"), "k");
  EXPECT_EQ(VornaGlobal::GetDouble(dicPlain, "COUNT"), 5);
  // A nonzero argument is divided by the count, 15 / 5 = 3, and the quotient goes into the same
  // COUNT field.
  EXPECT_EQ(VornaGlobal::GetDouble(instance.ToDictionary(15), "COUNT"), 3);

  const stItemPackageInstance parsed = stItemPackageInstance::Parse(dicPlain);
  EXPECT_EQ(parsed.ITEM_PACKAGE_TYPE, eItemPackageType::E_ITEM_PACKAGE_ITEM);
  EXPECT_EQ(parsed.DATA_KEY(), "k");
  EXPECT_EQ(parsed.COUNT(), 5);
  // An object without fields parses to empty values instead of failing.
  const stItemPackageInstance empty = stItemPackageInstance::Parse(json::Node::MakeObject());
  EXPECT_EQ(empty.DATA_KEY(), "");
  EXPECT_EQ(empty.COUNT(), 0);

  // A result without a count has no multiple to write.
  instance.COUNT(0);
  EXPECT_EQ(VornaGlobal::GetDouble(instance.ToDictionary(15), "COUNT"), 0);
}

TEST(RewardCurve, GrowsGeometricallyAndRoundsUp) {
  RewardPackageTemplate curve;
  curve.SEED_GOLD(100);
  curve.GOLD_PER(0.05f);
  // The exponent is the level minus 1: 100 * 1.05^10 = 162.89, rounded up to 163.
  EXPECT_EQ(curve.GetMonsterGold(11), 163);
  curve.SEED_GOLD(10.2);
  EXPECT_EQ(curve.GetMonsterGold(1), 11);

  curve.SEED(3);
  curve.PER(0.1f);
  // 3 * 1.1^20 = 20.18 becomes 21. No spread is set yet, so the result is exact.
  EXPECT_EQ(curve.GetItemCount(21), 21);
  curve.RANDOM_PER(0.2f);
  // The spread applies before rounding: 20.18 * 0.8 = 16.15 gives 17 and 20.18 * 1.2 = 24.22 gives
  // 25. Spreading the rounded 21 would give 26 at the top.
  EXPECT_EQ(curve.GetStaticMinItemCount(21), 17);
  EXPECT_EQ(curve.GetStaticMaxItemCount(21), 25);
  for (int i = 0; i < 100; ++i) {
    const double dCount = curve.GetItemCount(21);
    EXPECT_GE(dCount, 17);
    EXPECT_LE(dCount, 25);
  }

  curve.SEED_REBIRTH_STONE_UNREFINED(2);
  curve.REBIRTH_STONE_UNREFINED_PER(0.5);
  // 2 * 1.5^2 = 4.5, rounded up to 5.
  EXPECT_EQ(curve.GetMimicReward(3), 5);

  VornaGlobal::Random().seed(3);
  curve.SEED_GOLD(1000);
  curve.GOLD_PER(0);
  curve.GOLD_RANDOM_RAGE_PER(0.1f);
  for (int i = 0; i < 100; ++i) {
    const double dGold = curve.GetMonsterGold(1);
    EXPECT_GE(dGold, 900);
    EXPECT_LE(dGold, 1100);
  }
}

// Reward draws must replay from a seed: the item-count spread draws from the shared generator.
TEST(RewardCurve, SeededSpreadDrawsRepeatAndMoveTheSharedGenerator) {
  RewardPackageTemplate curve;
  curve.SEED(1000);
  curve.PER(0);
  curve.RANDOM_PER(0.5f);
  const auto Draws = [&] {
    std::vector<double> listCounts;
    for (int i = 0; i < 20; ++i) listCounts.push_back(curve.GetItemCount(1));
    return listCounts;
  };
  VornaGlobal::SeedRandom(42);
  const std::vector<double> listFirst = Draws();
  // The copy keeps the whole generator state. Equal counts show that the draws follow the seed,
  // and equal states show that both runs advance the shared generator alike.
  const std::mt19937_64 after = VornaGlobal::Random();
  VornaGlobal::SeedRandom(42);
  EXPECT_EQ(Draws(), listFirst);
  EXPECT_TRUE(after == VornaGlobal::Random());
  // Guards against a spread that yields one constant, with which the replay check would pass
  // without proving anything.
  EXPECT_GT(std::set<double>(listFirst.begin(), listFirst.end()).size(), 1u);
  // Ids too: a seeded run saves the same records.
  VornaGlobal::SeedRandom(42);
  const int64_t lId = VornaGlobal::GenerateID();
  VornaGlobal::SeedRandom(42);
  EXPECT_EQ(VornaGlobal::GenerateID(), lId);
}

TEST_F(RewardPackageTest, ManagerReadsBothTablesAndStopsAtARepeatedKey) {
  // In the first table GOLD_NORMAL repeats across two groups. Reading ends there, so CLEAR, which
  // stands before it, is kept and AFTER is not read. In the second table IP_A repeats and IP_B is
  // lost the same way. The number under "skip", the object under IP_NOT_ARRAY and the empty key
  // are merely stepped over.
  LoadTables({{VornaString::REWARD_PACKAGE, R"({
      "MONSTER": {"GOLD_NORMAL": {"TYPE": 1, "SEED_GOLD": 10, "GOLD_PER": 0.05, "TARGET_MON_TYPE": 100,
                                  "GOLD_RANDOM_RANGE_PER": 0.1}},
      "skip": 3,
      "STAGE": {"CLEAR": {"TYPE": 3, "ITEM_TKEY": "MATERIAL_FEED", "SEED": 2}, "GOLD_NORMAL": {"TYPE": 2},
                "AFTER": {"TYPE": 1}}})"},
              {VornaString::ITEM_PACKAGE_TEMPLATE, R"({
      "IP_A": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 1, "MAX": 1}],
      "IP_NOT_ARRAY": {},
      "": [{"TYPE": 1}],
      "IP_A": [],
      "IP_B": []})"}});
  RewardPackageManager* pManager = RewardPackageManager::Instance();
  const RewardPackageTemplate* pGold = pManager->GetPackageTemplate("GOLD_NORMAL");
  ASSERT_NE(pGold, nullptr);
  EXPECT_EQ(pGold->PACKAGE_TYPE(), eRewardPackageType::MONSTER_GOLD_REWARD);
  EXPECT_EQ(pGold->TARGET_MONSTER_TYPE(), eCharacterType::MON_NORMAL);
  // Filled from the JSON field GOLD_RANDOM_RANGE_PER, which is spelled differently from the
  // accessor.
  EXPECT_FLOAT_EQ(pGold->GOLD_RANDOM_RAGE_PER(), 0.1f);
  ASSERT_NE(pManager->GetPackageTemplate("CLEAR"), nullptr);
  EXPECT_EQ(pManager->GetPackageTemplate("CLEAR")->ITEM_TKEY(), "MATERIAL_FEED");
  EXPECT_EQ(pManager->GetPackageTemplate("AFTER"), nullptr);
  EXPECT_EQ(pManager->GetPackageTemplate(""), nullptr);

  ASSERT_NE(pManager->GetItemPackageTemplate("IP_A"), nullptr);
  // One entry means that the first IP_A stands; the repeat has an empty array and would have left
  // none.
  EXPECT_EQ(pManager->GetItemPackageTemplate("IP_A")->LIST_TOTAL_PACKAGE_INFO().size(), 1u);
  EXPECT_EQ(pManager->GetItemPackageTemplate("IP_NOT_ARRAY"), nullptr);
  EXPECT_EQ(pManager->GetItemPackageTemplate("IP_B"), nullptr);
  EXPECT_EQ(pManager->GetItemPackageTemplate(""), nullptr);
  EXPECT_TRUE(LoggedContaining("GOLD_NORMAL"));
  EXPECT_TRUE(LoggedContaining("IP_A"));
}

}  // namespace
