// The leaderboards: the season caches and their windows, the top lists and own rows read from the
// community database, the rows the device writes, and the guild ranking answer.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "social/RankingSystemManager.h"
#include "support/CoreFixture.h"

namespace {

using Stage = stRankingTotalCombatData;
using Tower = stRankingWraithTowerData;

// A Thursday of week 7 of 2026.
constexpr int64_t kWeek7 = DateTime::FromDate(2026, 2, 12).Ticks();
// One second is also the MAX_STAGE list's window in the read tests below: a clock at kWeek7 +
// kSecond is still inside it, and one tick more is outside.
constexpr int64_t kSecond = DateTime::kTicksPerSecond;
// Tower scores carry the whole seconds left until this moment, so the tower tests write their
// clocks as a distance back from it and the expected remainder can be read off the case.
constexpr int64_t kTo2030 = DateTime::FromDate(2030, 1, 1).Ticks();

// Fixture that fixes the server clock and gives short ways to the manager, the database rows and
// the cached scores. The database answers on a worker, so a test that asks through the manager has
// to call cloud::WaitIdle before it looks at the result.
class RankingSystemTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The season number and the weekly board key both follow the clock, so it is set before any
    // test body runs. 12 February 2026 gives season 7 and the key "2026_7".
    SetClock(kWeek7);
  }
  static void SetClock(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }
  static RankingSystemManager& Ranking() { return *RankingSystemManager::Instance(); }
  // Below a board come the season key and then the player id, for example MAX_STAGE / 2026_7 / 9.
  // The tower board has the fixed season key "1" instead of a week.
  static cloud::DatabaseReference Board(const std::string& strBoard) {
    return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY").Child("RANKING").Child(strBoard);
  }
  // Reads a row straight from the database, past the caches, as JSON text; a row that does not
  // exist gives an empty string. The first wait lets writes still under way land, so a test can
  // call this right after a Send.
  static std::string Raw(const cloud::DatabaseReference& ref) {
    cloud::WaitIdle();
    std::string strValue;
    ref.GetValueAsync(
        [&strValue](const cloud::stGetResult& result) { strValue = result.m_Snapshot.GetRawJsonValue(); });
    // The callback writes into the local string by reference, so it must have run before the
    // function returns.
    cloud::WaitIdle();
    return strValue;
  }
  // Waits for the write, so a ranking request made next already finds the row.
  static void Put(const cloud::DatabaseReference& ref, const std::string& strJson) {
    ref.SetRawJsonValueAsync(strJson);
    cloud::WaitIdle();
  }
  // The year is plain text, so this suits clocks within 2026. The test that moves the clock to
  // 2030 works on the tower board, whose key does not depend on the week.
  static std::string Week() { return "2026_" + std::to_string(VornaGlobal::GetVornaSeason()); }
  static int Season() { return VornaGlobal::GetVornaSeason(); }
  // Sets the id in the manager first, because GetSelf is then asked for that player, and again in
  // the player's own instance. An empty nickname stands for a player who has not chosen one, for
  // whom GetMyRanking asks nothing and returns 0.
  static void Self(int64_t lUserID, const std::string& strNickName) {
    UserManager::Instance()->SELF_USER_ID(lUserID);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(lUserID);
    pSelf->USER_INSTANCE().NICK_NAME(strNickName);
  }
  // Gives -1 both without a cache and without an own row, so a real score of 0, as an empty tower
  // row has, stays distinguishable. It reads without taking the cache's lock, so callers let the
  // worker go idle first.
  static double OwnScore(eRankingType eType, int32_t nSeason) {
    double dScore = -1;
    IRankingSystemData* pCache = Ranking().GetRankingSystemData(eType);
    if (!pCache || !pCache->GetMyRankingScore(nSeason, dScore)) return -1;
    return dScore;
  }
  // The scores of a top list in its order; "none" without a list.
  template <class TRow>
  static std::string Scores(const RankingList& list) {
    // The rows come back null when the season has no list or when the list holds another row kind.
    // That is why "none" differs from "", which means a list without rows.
    const RankingRows<TRow> rows = GetRankingRows<TRow>(list);
    if (!rows) return "none";
    std::string str;
    // The cast cuts the fraction off, so a combat score of 5.5 appears as "5" in the expected
    // strings.
    for (const TRow& row : *rows) str += (str.empty() ? "" : " ") + std::to_string(static_cast<int64_t>(row.SCORE));
    return str;
  }
  template <class TRow>
  static std::string Scores(eRankingType eType, int32_t nSeason) {
    return Scores<TRow>(Ranking().GetCompleteRanking(eType, nSeason));
  }
};

// ---- the caches ----

TEST_F(RankingSystemTest, ASeasonsListIsMadeByAnAnswerAndNeverBySeasonZero) {
  // Season 0 is refused for the top list and the own row alike, although the id and the JSON are
  // good.
  RankingSystemMaxStageData stage;
  stage.AddRankingData(0, "1", R"({"STAGE_SCORE":5})");
  stage.AddMyRankingData(0, "1", R"({"STAGE_SCORE":5})");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(stage.GetRankingData(0)));
  EXPECT_FALSE(stage.ValidMyRankingData(0));

  // An empty id adds no row but still creates the list. This is how "answered, nobody ranked" is
  // kept apart from "not answered yet", which stays a monostate.
  stage.AddRankingData(4, "", R"({"STAGE_SCORE":5})");
  const RankingRows<Stage> rows = GetRankingRows<Stage>(stage.GetRankingData(4));
  ASSERT_NE(rows, nullptr) << "an empty id makes the list";
  EXPECT_TRUE(rows->empty());
  EXPECT_EQ(GetRankingRows<Tower>(stage.GetRankingData(4)), nullptr) << "another row kind";
}

TEST_F(RankingSystemTest, AListIsValidUpToItsWindowAfterTheRequestAndNeverWithoutOne) {
  RankingSystemTotalCombatData combat;
  GuildRankingSystemData guild;
  struct stCase {
    IRankingSystemData* m_pCache;
    int64_t m_lWindow;
  };
  // The two windows differ by a factor of sixty, and both are counted from the request time, not
  // from the moment the rows were added.
  for (const stCase& c : {stCase{&combat, 10'000'000}, stCase{&guild, 600'000'000}}) {
    SetClock(kWeek7);
    c.m_pCache->AddRankingData(3, "7", R"({"EXP":1,"COMBAT_SCORE":1})");
    EXPECT_FALSE(c.m_pCache->ValidRankingData(3)) << "rows without a request time";
    c.m_pCache->SetRequestTime(3, kWeek7);
    // The window's last tick still counts: at exactly request time plus window the list is valid,
    // and one tick later it is not.
    SetClock(kWeek7 + c.m_lWindow);
    EXPECT_TRUE(c.m_pCache->ValidRankingData(3)) << c.m_lWindow;
    SetClock(kWeek7 + c.m_lWindow + 1);
    EXPECT_FALSE(c.m_pCache->ValidRankingData(3)) << c.m_lWindow;
  }
  // The guild cache holds no own row: adding one is ignored, so raising it finds nothing and
  // returns false.
  guild.AddMyRankingData(3, "7", R"({"EXP":1})");
  EXPECT_FALSE(guild.ValidMyRankingData(3));
  EXPECT_FALSE(guild.RefreshMyRankingData(3, 5));
}

TEST_F(RankingSystemTest, RaisingTheOwnRowKeepsTheBestAndTheStageRoundsHalvesToEven) {
  RankingSystemMaxStageData stage;
  EXPECT_FALSE(stage.RefreshMyRankingData(4, 10)) << "no own row";
  stage.AddMyRankingData(4, "1", R"({"STAGE_SCORE":10})");
  double dScore = 0;
  // The result tells whether an own row exists, not whether it changed: 5 against a held 10
  // returns true and the row keeps 10.
  EXPECT_TRUE(stage.RefreshMyRankingData(4, 5));
  ASSERT_TRUE(stage.GetMyRankingScore(4, dScore));
  EXPECT_EQ(dScore, 10) << "a lower score leaves the row";
  // The given scores rise, since a lower one would be ignored. 12.5 lies between 12 and 14's
  // neighbour 13 and goes to the even 12, while 13.5 goes to the even 14.
  for (const auto& [dGiven, dKept] : {std::pair{12.5, 12.0}, std::pair{13.5, 14.0}}) {
    stage.RefreshMyRankingData(4, dGiven);
    stage.GetMyRankingScore(4, dScore);
    EXPECT_EQ(dScore, dKept) << dGiven;
  }
  // The combat cache does not round, so 12.5 is kept as given.
  RankingSystemTotalCombatData combat;
  combat.AddMyRankingData(4, "1", R"({"COMBAT_SCORE":10})");
  combat.RefreshMyRankingData(4, 12.5);
  combat.GetMyRankingScore(4, dScore);
  EXPECT_EQ(dScore, 12.5);
}

TEST_F(RankingSystemTest, TheTowerFloorIsTheScoreWithoutItsLastTenDigits) {
  struct stCase {
    const char* m_szScore;
    const char* m_szTop;  // the top list's floors
    double m_dOwn;
  };
  // The floor is the score divided by 10'000'000'000 with the rest dropped: 250'094'608'000 gives
  // 25. 9'999'999'999 has just ten digits, so its floor is 0; the top list leaves such a row out,
  // while the own row is kept with 0. A null row behaves the same way.
  for (const stCase& c : {stCase{"10000000000", "1", 1}, stCase{"250094608000", "25", 25}, stCase{"9999999999", "", 0},
                          stCase{"null", "", 0}}) {
    RankingSystemWraithTowerData tower;
    const std::string strRow = std::string(R"({"NICK":"N","STAGE_SCORE":)") + c.m_szScore + "}";
    tower.AddRankingData(1, "7", strRow);
    tower.AddMyRankingData(1, "7", strRow);
    EXPECT_EQ(Scores<Tower>(tower.GetRankingData(1)), c.m_szTop) << c.m_szScore;
    double dScore = -1;
    ASSERT_TRUE(tower.GetMyRankingScore(1, dScore)) << c.m_szScore;
    EXPECT_EQ(dScore, c.m_dOwn) << c.m_szScore;
  }
  RankingSystemWraithTowerData tower;
  // "null" is what the database answers for a missing row. The tower turns it into an empty own
  // row, so later writes have a cached row to update.
  tower.AddMyRankingData(1, "7", "null");
  RankingRow row;
  ASSERT_TRUE(tower.GetMyRankingData(1, row)) << "a player without a tower row has an empty one";
  EXPECT_EQ(std::get<Tower>(row).NICK_NAME, "");

  int64_t lFloor = -1;
  EXPECT_TRUE(RankingSystemWraithTowerData::DecodeTowerScore("30000000000", lFloor));
  EXPECT_EQ(lFloor, 3);
  // Ten digits are too few, because nothing is left in front of them. "3x000000000" and
  // "-3000000000" have the eleven characters of a one-digit floor, so the length alone cannot
  // decide and every character has to be a digit. The run of nines does not fit the number type.
  for (const char* szBad : {"", "3000000000", "3x000000000", "-3000000000", "99999999999999999999999999999"})
    EXPECT_FALSE(RankingSystemWraithTowerData::DecodeTowerScore(szBad, lFloor)) << szBad;
}

TEST_F(RankingSystemTest, RowsOtherDevicesSpoiledAreSkippedAndTheRestRead) {
  struct stBad {
    const char* m_szID;
    const char* m_szJson;
    bool m_bGuildToo;  // the guild ranking reads only the id and "EXP"
  };
  // The rows go wrong in three ways: the JSON is no object, a field has the wrong type, or the id
  // is not a number in its plain printed form. "07", "+7" and "-0" could be parsed as numbers but
  // would not print back the same, so they are refused; "-8" below is accepted.
  const std::vector<stBad> listBad = {
      {"7", "5", true},
      {"7", R"("text")", true},
      {"7", "[1]", true},
      {"7", "not json", true},
      {"7", R"({"NICK":"N","DATA":"{oops"})", false},
      {"7", R"({"NICK":"N","DATA":7})", false},
      {"7", R"({"NICK":5})", false},
      {"7", R"({"STAGE_SCORE":"12","COMBAT_SCORE":"12","EXP":"12"})", true},
      {"7", R"({"STAGE_SCORE":true,"COMBAT_SCORE":true,"EXP":true})", true},
      {"7", R"({"STAGE_SCORE":{},"COMBAT_SCORE":[],"EXP":{}})", true},
      {"abc", R"({"NICK":"N"})", true},
      {"07", R"({"NICK":"N"})", true},
      {"1.5", R"({"NICK":"N"})", true},
      {"99999999999999999999", R"({"NICK":"N"})", true},
      {"-0", R"({"NICK":"N"})", true},
      {"+7", R"({"NICK":"N"})", true},
  };
  // A score of 30'000'000'000 exceeds an int and is worth tower floor 3, so this one row shows how
  // each cache reads it: the stage stops at 2147483647, combat and guild keep it whole, and the
  // tower gives 3.
  const std::string strGood =
      R"({"NICK":"Good","STAGE_SCORE":30000000000,"COMBAT_SCORE":30000000000,"EXP":30000000000,)"
      R"("DATA":"{\"LEVEL\":3}"})";
  RankingSystemMaxStageData stage;
  RankingSystemTotalCombatData combat;
  RankingSystemWraithTowerData tower;
  GuildRankingSystemData guild;
  for (IRankingSystemData* pCache : std::initializer_list<IRankingSystemData*>{&stage, &combat, &tower, &guild}) {
    // One good row goes in before the spoiled ones and one after, so exactly two scores per list
    // prove that skipping a row neither ends the reading nor harms what is held.
    pCache->AddRankingData(2, "-8", strGood);
    pCache->AddMyRankingData(2, "8", strGood);
    for (const stBad& bad : listBad) {
      // The guild cache would accept these rows, because it does not look at "NICK" or "DATA";
      // adding them would put extra rows in its list.
      if (pCache == &guild && !bad.m_bGuildToo) continue;
      pCache->AddRankingData(2, bad.m_szID, bad.m_szJson);
      pCache->AddMyRankingData(2, bad.m_szID, bad.m_szJson);
    }
    pCache->AddRankingData(2, "9", strGood);
  }
  EXPECT_EQ(Scores<Stage>(stage.GetRankingData(2)), "2147483647 2147483647") << "the stage reads as an int";
  EXPECT_EQ(Scores<Stage>(combat.GetRankingData(2)), "30000000000 30000000000");
  EXPECT_EQ(Scores<Tower>(tower.GetRankingData(2)), "3 3");
  EXPECT_EQ(Scores<stGuildRankingData>(guild.GetRankingData(2)), "30000000000 30000000000");
  RankingRow row;
  ASSERT_TRUE(stage.GetMyRankingData(2, row));
  EXPECT_EQ(std::get<Stage>(row).USER_ID, "8") << "a spoiled own row leaves the one held";
  EXPECT_EQ(std::get<Stage>(row).USER_DATA, R"({"LEVEL":3})");
  ASSERT_TRUE(tower.GetMyRankingData(2, row));
  EXPECT_EQ(std::get<Tower>(row).NICK_NAME, "Good");
  const RankingRows<stGuildRankingData> guilds = GetRankingRows<stGuildRankingData>(guild.GetRankingData(2));
  // A guild row keeps its parsed object, so fields the cache itself does not read, such as "NICK",
  // stay reachable through GUILD_DATA.
  EXPECT_EQ(guilds->at(0).GUILD_ID, "-8");
  EXPECT_EQ(guilds->at(0).GUILD_DATA->Get("NICK")->AsString(), "Good");
}

TEST_F(RankingSystemTest, AListHandedOutIsNeverChangedAfterwards) {
  RankingSystemMaxStageData stage;
  stage.AddRankingData(4, "1", R"({"STAGE_SCORE":1})");
  // The test keeps this list while the cache moves on. Adding row "2" must therefore build a new
  // list instead of appending in place, since readers walk a handed-out list without holding the
  // cache's lock.
  const RankingRows<Stage> handed = GetRankingRows<Stage>(stage.GetRankingData(4));
  stage.AddRankingData(4, "2", R"({"STAGE_SCORE":2})");
  EXPECT_EQ(handed->size(), 1u);
  EXPECT_EQ(Scores<Stage>(stage.GetRankingData(4)), "1 2");

  stage.AddMyRankingData(4, "1", R"({"STAGE_SCORE":1})");
  stage.SetRequestTime(4, kWeek7);
  // Restarting swaps in an empty list and keeps the own row and the request time. Clearing drops
  // all three, so the season then reads as if it had not been asked for.
  stage.RestartRankingData(4);
  EXPECT_EQ(Scores<Stage>(stage.GetRankingData(4)), "");
  EXPECT_TRUE(stage.ValidMyRankingData(4) && stage.ValidRankingData(4)) << "a fresh list keeps the rest";
  stage.ClearRankingData(4);
  EXPECT_EQ(Scores<Stage>(stage.GetRankingData(4)), "none");
  EXPECT_FALSE(stage.ValidMyRankingData(4) || stage.ValidRankingData(4));
  EXPECT_EQ(handed->size(), 1u);
}

// ---- reads ----

TEST_F(RankingSystemTest, InsideTheWindowASecondAskGives2AndAsksNothing) {
  Put(Board("MAX_STAGE").Child(Week()), R"({"7":{"NICK":"A","STAGE_SCORE":20},"8":{"NICK":"B","STAGE_SCORE":10}})");
  // GetRanking returns 1 when a request goes out and 2 when the held list is still inside its
  // window.
  EXPECT_EQ(Ranking().GetRanking(eRankingType::MAX_STAGE, Season()), 1);
  cloud::WaitIdle();
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "10 20") << "lowest score first";
  // The first round leaves no request time behind, so the list is not yet valid and a second
  // request goes out. From the third ask on the window holds and the result is 2.
  EXPECT_EQ(Ranking().GetRanking(eRankingType::MAX_STAGE, Season()), 1) << "the first answer set no request time";
  cloud::WaitIdle();
  EXPECT_EQ(Ranking().GetRanking(eRankingType::MAX_STAGE, Season()), 2);

  // Nothing is asked inside the window, even when the board changed.
  Put(Board("MAX_STAGE").Child(Week()).Child("9"), R"({"NICK":"C","STAGE_SCORE":30})");
  // Exactly one second after the request is the last tick inside the window, so row "9", already
  // in the database, must not show up yet.
  SetClock(kWeek7 + kSecond);
  EXPECT_EQ(Ranking().GetRanking(eRankingType::MAX_STAGE, Season()), 2);
  cloud::WaitIdle();
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "10 20");

  // Past it the season is dropped, own row too, and asked again.
  Ranking().GetRankingSystemData(eRankingType::MAX_STAGE)->AddMyRankingData(Season(), "7", R"({"STAGE_SCORE":20})");
  SetClock(kWeek7 + kSecond + 1);
  EXPECT_EQ(Ranking().GetRanking(eRankingType::MAX_STAGE, Season()), 1);
  // Checked before the wait, because the season is dropped when the request is made, not when its
  // answer arrives.
  EXPECT_FALSE(Ranking().GetRankingSystemData(eRankingType::MAX_STAGE)->ValidMyRankingData(Season()));
  cloud::WaitIdle();
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "10 20 30");
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season() + 1)), "none");
}

TEST_F(RankingSystemTest, TheTopListsAreTheLastHundredByTheirScore) {
  std::string strRows = "{";
  // 101 is prime, so (i * 37) % 101 takes each value from 0 to 100 once and the scores are 1 to
  // 101 without repeats; i = 1 gives key 999 the score 38. One row more than the limit of 100
  // means that just the score 1 falls out.
  for (int i = 1; i <= 101; ++i) {
    // Keys in another order than the scores.
    strRows += (i > 1 ? "," : "") + std::string("\"") + std::to_string(1000 - i) + R"(":{"STAGE_SCORE":)" +
               std::to_string((i * 37) % 101 + 1) + "}";
  }
  Put(Board("MAX_STAGE").Child(Week()), strRows + "}");
  // In key order the scores would read "5 2"; the expected "2 5" shows that the list is sorted by
  // score, with 5.5 cut to 5.
  Put(Board("TOTAL_COMBAT").Child(Week()),
      R"({"1":{"COMBAT_SCORE":5.5,"STAGE_SCORE":9},"2":{"COMBAT_SCORE":2,"STAGE_SCORE":1}})");
  // The order comes from the full number, not from the floor or the text: as text "90000000000"
  // would come last, as a number it is lowest. Players 1 and 3 share floor 25 and differ by one
  // second.
  Put(Board("MAX_WRAITH_TOWER").Child("1"),
      R"({"1":{"STAGE_SCORE":250000000000},"2":{"STAGE_SCORE":90000000000},"3":{"STAGE_SCORE":250000000001}})");
  Ranking().GetRanking(eRankingType::MAX_STAGE, Season());
  Ranking().GetRanking(eRankingType::TOTAL_COMBAT, Season());
  Ranking().GetRanking(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON);
  cloud::WaitIdle();
  const RankingRows<Stage> stage =
      GetRankingRows<Stage>(Ranking().GetCompleteRanking(eRankingType::MAX_STAGE, Season()));
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->size(), 100u);
  EXPECT_EQ(stage->front().SCORE, 2);
  EXPECT_EQ(stage->back().SCORE, 101);
  EXPECT_EQ((Scores<Stage>(eRankingType::TOTAL_COMBAT, Season())), "2 5") << "by the combat score";
  const RankingRows<Tower> tower =
      GetRankingRows<Tower>(Ranking().GetCompleteRanking(eRankingType::MAX_WRAITH_TOWER, 1));
  ASSERT_NE(tower, nullptr);
  ASSERT_EQ(tower->size(), 3u);
  EXPECT_EQ(tower->at(0).USER_ID, "2");
  EXPECT_EQ(tower->at(2).USER_ID, "3") << "on one floor, more seconds left ranks higher";
}

TEST_F(RankingSystemTest, AnAnswerStartsTheListAfreshAndAFailedReadChangesNothing) {
  Put(Board("MAX_STAGE").Child(Week()), R"({"7":{"STAGE_SCORE":20}})");
  Ranking().GetRanking(eRankingType::MAX_STAGE, Season());
  cloud::WaitIdle();
  Ranking().GetRankingSystemData(eRankingType::MAX_STAGE)->AddMyRankingData(Season(), "7", R"({"STAGE_SCORE":20})");
  // The answer handlers are called directly, since this is the way to hand them a failed result.
  // Faulted and canceled are tried apart, and each must leave both the list and the own row alone.
  for (const bool bFaulted : {true, false}) {
    cloud::stGetResult failed;
    failed.m_bFaulted = bFaulted;
    failed.m_bCanceled = !bFaulted;
    Ranking()._TopRankingQuery(eRankingType::MAX_STAGE, Season(), failed);
    Ranking()._MyRankingQuery(eRankingType::MAX_STAGE, Season(), "7", failed);
  }
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "20");
  EXPECT_EQ(OwnScore(eRankingType::MAX_STAGE, Season()), 20);

  // An empty week: an empty list, not the rows before.
  cloud::stGetResult empty;
  // The completed flag is what separates an empty answer from a failed one: the same result
  // without rows now replaces the list "20" by an empty list.
  empty.m_bCompleted = true;
  Ranking()._TopRankingQuery(eRankingType::MAX_STAGE, Season(), empty);
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "");
  EXPECT_EQ(OwnScore(eRankingType::MAX_STAGE, Season()), 20) << "the own row stays";
}

TEST_F(RankingSystemTest, TheGuildAnswerKeepsTheServersOrderAndWithoutRowsChangesNothing) {
  // Each entry of GUILD_RANKING is a string that holds JSON itself, so it is parsed a second time
  // and its inner quotes are escaped.
  const auto Answer = [](const std::string& strList) {
    return json::Parse(R"({"GUILD_RANKING":)" + strList + "}").m_Node;
  };
  // An answer without rows makes the cache but no list in it, so the season reads "none" and not
  // "".
  Ranking()._GuildRankingAll(5, Answer("[]"));
  ASSERT_NE(Ranking().GetRankingSystemData(eRankingType::GUILD), nullptr) << "made by the first answer";
  EXPECT_EQ(Scores<stGuildRankingData>(eRankingType::GUILD, 5), "none");

  // Four entries are skipped: a number, text that is no JSON, a guild without an id, and one whose
  // id is a string. B and C are tied at 200, so their order can come from nowhere but the answer.
  Ranking()._GuildRankingAll(5, Answer(R"(["{\"ID\":11,\"NAME\":\"A\",\"EXP\":300}", 7, "not json", "{\"NAME\":\"X\"}",
                   "{\"ID\":\"12\",\"NAME\":\"Y\"}", "{\"ID\":12,\"NAME\":\"B\",\"EXP\":200}",
                   "{\"ID\":13,\"NAME\":\"C\",\"EXP\":200}"])"));
  const RankingRows<stGuildRankingData> rows =
      GetRankingRows<stGuildRankingData>(Ranking().GetCompleteRanking(eRankingType::GUILD, 5));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(0).GUILD_ID, "11");
  EXPECT_EQ(rows->at(0).GUILD_DATA->Get("NAME")->AsString(), "A") << "A ranks first";
  EXPECT_EQ(rows->at(2).GUILD_DATA->Get("NAME")->AsString(), "C");
  EXPECT_EQ(rows->at(1).SCORE, 200);

  // Unlike an empty week on the player boards, a guild answer without rows leaves the rows before
  // it in place; so do an answer of the wrong shape and a null node.
  for (const char* szEmpty : {R"({"GUILD_RANKING":[]})", R"({"PACKET_RESULT":{"RESULT":1001}})", "[]"})
    Ranking()._GuildRankingAll(5, json::Parse(szEmpty).m_Node);
  Ranking()._GuildRankingAll(5, nullptr);
  EXPECT_EQ(Scores<stGuildRankingData>(eRankingType::GUILD, 5), "300 200 200");
  // An id is enough for an entry to be read, and it is handed on as text.
  EXPECT_EQ(RankingSystemManager::ReadGuildRanking(Answer(R"(["{\"ID\":9}"])")).at(0).first, "9");
}

TEST_F(RankingSystemTest, TheOwnRowsAreTheRowsUnderThePlayersIdForEachBoard) {
  Self(42, "");
  EXPECT_EQ(Ranking().GetMyRanking(eRankingType::MAX_STAGE, Season()), 0) << "no nickname yet";

  Self(42, "Same");
  // Another player with the same nickname has the better row; it is not the player's.
  Put(Board("MAX_STAGE").Child(Week()),
      R"({"7":{"NICK":"Same","STAGE_SCORE":50},"42":{"NICK":"Same","STAGE_SCORE":30}})");
  Put(Board("TOTAL_COMBAT").Child(Week()).Child("42"), R"({"NICK":"Same","COMBAT_SCORE":1234.5})");
  Put(Board("MAX_WRAITH_TOWER").Child("1").Child("42"), R"({"NICK":"Same","STAGE_SCORE":250094608000})");
  // One call asks for the own row on all three player boards, each under its own season key. The
  // row is found by id, so the better score of player 7, who has the same nickname, is not taken.
  Ranking().RequestMyRanking();
  cloud::WaitIdle();
  EXPECT_EQ(OwnScore(eRankingType::MAX_STAGE, Season()), 30);
  EXPECT_EQ(OwnScore(eRankingType::TOTAL_COMBAT, Season()), 1234.5);
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON), 25);
  RankingRow row;
  ASSERT_TRUE(Ranking().GetCompleteMyRanking(eRankingType::TOTAL_COMBAT, Season(), row));
  EXPECT_EQ(std::get<Stage>(row).USER_ID, "42");
  EXPECT_FALSE(Ranking().GetCompleteMyRanking(eRankingType::GUILD, Season(), row));

  // A player without rows: no weekly own row, an empty tower row.
  Self(43, "Fresh");
  // The next season is asked for because the current one still holds player 42's combat row, which
  // would hide that player 43 has none.
  Ranking().GetMyRanking(eRankingType::TOTAL_COMBAT, Season() + 1);
  Ranking().GetMyRanking(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON);
  cloud::WaitIdle();
  EXPECT_FALSE(Ranking().GetCompleteMyRanking(eRankingType::TOTAL_COMBAT, Season() + 1, row));
  ASSERT_TRUE(Ranking().GetCompleteMyRanking(eRankingType::MAX_WRAITH_TOWER, 1, row));
  // The empty tower answer took the place of player 42's row and carries the id that was asked
  // for, so no score of the former player remains.
  EXPECT_EQ(std::get<Tower>(row).USER_ID, "43");
  EXPECT_EQ(std::get<Tower>(row).SCORE, 0);
}

// Answers land on the cloud worker while the main thread reads the lists they replace (a
// ThreadSanitizer build checks the locking).
TEST_F(RankingSystemTest, AnswersOnTheWorkerAndReadsOnTheMainThreadShareTheCaches) {
  Self(7, "A");
  Put(Board("MAX_STAGE").Child(Week()), R"({"7":{"STAGE_SCORE":20},"8":{"STAGE_SCORE":10}})");
  Ranking().GetRanking(eRankingType::MAX_STAGE, Season());
  cloud::WaitIdle();
  size_t nRead = 0;
  for (int i = 0; i < 200; ++i) {
    // Two seconds per pass leave the one-second window behind each time, so every pass drops the
    // season and sends a new request while earlier answers may still be landing.
    SetClock(kWeek7 + (i + 1) * 2 * kSecond);
    Ranking().GetRanking(eRankingType::MAX_STAGE, Season());
    Ranking().GetMyRanking(eRankingType::MAX_STAGE, Season());
    if (const RankingRows<Stage> rows =
            GetRankingRows<Stage>(Ranking().GetCompleteRanking(eRankingType::MAX_STAGE, Season()))) {
      // The rows are walked without a lock. That works because a handed-out list is not changed;
      // the cache puts a new one in its place.
      for (const Stage& row : *rows) nRead += row.USER_ID.size();
    }
    double dScore = 0;
    if (IRankingSystemData* pCache = Ranking().GetRankingSystemData(eRankingType::MAX_STAGE)) {
      // This reads the cache directly while answers may be landing, so it holds the cache's lock;
      // without it the worker could replace the own row in the middle of the read.
      std::lock_guard<std::mutex> lock(pCache->LOCK());
      pCache->GetMyRankingScore(Season(), dScore);
    }
  }
  cloud::WaitIdle();
  EXPECT_EQ((Scores<Stage>(eRankingType::MAX_STAGE, Season())), "10 20");
  // Guards against an empty success: at least one pass must have seen rows for the loop to have
  // tested shared reading.
  EXPECT_GT(nRead, 0u);
}

// ---- writes ----

TEST_F(RankingSystemTest, TheWeeklyRowsGoUnderTheYearAndWeekAndLeaveOtherKeys) {
  // The paths below spell out "2026_7", so the test stops here if the clock gives another week.
  ASSERT_EQ(VornaGlobal::GetVornaSeason(), 7);
  // The row exists beforehand with a key the game does not write. Finding EXTRA afterwards proves
  // that a send updates single keys and does not replace the row.
  Put(Board("MAX_STAGE").Child("2026_7").Child("9"), R"({"EXTRA":1,"STAGE_SCORE":3})");
  Ranking().SendStageRanking("9", "Nick", 1234, R"({"LEVEL":3,"PORTRAIT":"P"})");
  Ranking().SendCombatRanking("9", "Nick", 55.5, "{}");
  EXPECT_EQ(Raw(Board("MAX_STAGE").Child("2026_7").Child("9")),
            R"({"DATA":"{\"LEVEL\":3,\"PORTRAIT\":\"P\"}","EXTRA":1,"NICK":"Nick","STAGE_SCORE":1234})");
  EXPECT_EQ(Raw(Board("TOTAL_COMBAT").Child("2026_7").Child("9")),
            R"({"COMBAT_SCORE":55.5,"DATA":"{}","NICK":"Nick"})");

  // Each refused write has an id of its own, so a row that slips through can be told by its key.
  // An empty id, an empty nickname and a score or floor of zero or less must write nothing.
  Ranking().SendStageRanking("", "Nick", 5, "{}");
  Ranking().SendStageRanking("1", "", 5, "{}");
  Ranking().SendStageRanking("2", "Nick", 0, "{}");
  Ranking().SendCombatRanking("3", "Nick", 0, "{}");
  Ranking().SendCombatRanking("4", "Nick", -5, "{}");
  Ranking().SendWraithTowerRanking("5", "Nick", 0, "{}");
  Ranking().SendWraithTowerRanking("6", "", 3, "{}");
  EXPECT_EQ(Raw(Board("MAX_STAGE").Child("2026_7")),
            R"({"9":{"DATA":"{\"LEVEL\":3,\"PORTRAIT\":\"P\"}","EXTRA":1,"NICK":"Nick","STAGE_SCORE":1234}})");
  EXPECT_EQ(Raw(Board("TOTAL_COMBAT").Child("2026_7")).find("\"3\""), std::string::npos);
  EXPECT_EQ(Raw(Board("MAX_WRAITH_TOWER")), "");
}

TEST_F(RankingSystemTest, TheTowerScoreCountsTheServerClocksSecondsTo2030) {
  struct stCase {
    int64_t m_lNow;
    double m_dFloor;
    int64_t m_lScore;  // 0: none
  };
  // The score is floor * 10'000'000'000 plus the whole seconds left: 25 with 94'608'000 seconds
  // gives 250'094'608'000. Half a second left counts as 0 seconds and still gives a score, but
  // exactly 2030 gives none, and neither do a clock of 0 and a floor below 1.
  for (const stCase& c :
       {stCase{kTo2030 - 94'608'000 * kSecond, 25, 250'094'608'000}, stCase{kTo2030 - kSecond / 2, 3, 30'000'000'000},
        stCase{kTo2030 - kSecond, 3, 30'000'000'001}, stCase{kTo2030, 3, 0}, stCase{kTo2030 + kSecond, 3, 0},
        stCase{0, 3, 0}, stCase{kWeek7, 0.5, 0}}) {
    int64_t lScore = 0;
    EXPECT_EQ(RankingSystemManager::GetStageTimeScore(c.m_dFloor, c.m_lNow, lScore), c.m_lScore != 0) << c.m_lNow;
    EXPECT_EQ(lScore, c.m_lScore) << c.m_lNow;
  }
  EXPECT_EQ(RankingSystemManager::_GetStageTimeString(25, kTo2030 - 94'608'000 * kSecond), "250094608000");

  // The write reads the server clock; the row reads back as the floor.
  Self(42, "Nick");
  // The clock goes first, since the send takes no time argument and works out the remainder from
  // the server clock.
  SetClock(kTo2030 - 94'608'000 * kSecond);
  Ranking().SendWraithTowerRanking("42", "Nick", 25, "{}");
  EXPECT_EQ(Raw(Board("MAX_WRAITH_TOWER").Child("1").Child("42")),
            R"({"DATA":"{}","GUILD_NAME":"","NICK":"Nick","STAGE_SCORE":250094608000})");
  Ranking().GetRanking(eRankingType::MAX_WRAITH_TOWER, 1);
  cloud::WaitIdle();
  EXPECT_EQ(Scores<Tower>(eRankingType::MAX_WRAITH_TOWER, 1), "25");

  // From 2030 on the row is left as it was, and that is logged once.
  SetClock(kTo2030);
  // Cleared so that the count below covers this one write.
  m_listLog.clear();
  // Floor and DATA both differ from the stored row, so an unchanged row shows that the whole write
  // was dropped and not just its score.
  Ranking().SendWraithTowerRanking("42", "Nick", 26, "{\"LEVEL\":2}");
  EXPECT_EQ(Raw(Board("MAX_WRAITH_TOWER").Child("1").Child("42")),
            R"({"DATA":"{}","GUILD_NAME":"","NICK":"Nick","STAGE_SCORE":250094608000})");
  EXPECT_EQ(m_listLog.size(), 1u);
}

TEST_F(RankingSystemTest, ATowerWriteWithoutACachedRowReadsItBackLater) {
  // Made before the player has a nickname, the manager asks for no own row at its start.
  Ranking();
  Self(42, "Nick");
  Ranking().SendWraithTowerRanking("42", "Nick", 7, "{}");
  cloud::WaitIdle();
  EXPECT_EQ(Ranking().GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER), nullptr);
  // The read-back waits 2.5 seconds. Ticks of 2 and 1 second put one check before that point and
  // one after it.
  world.Tick(2.0);
  cloud::WaitIdle();
  EXPECT_EQ(Ranking().GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER), nullptr) << "not before 2.5 s";
  world.Tick(1.0);
  cloud::WaitIdle();
  // The 7 has gone the whole way round: written as floor plus seconds, read from the database and
  // decoded again.
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON), 7)
      << "the row just written became the own row";

  // With the own row cached, the next write replaces it at once, with the floor itself.
  Ranking().SendWraithTowerRanking("42", "Nick2", 9, "{\"PORTRAIT\":\"P\"}");
  // Read without a tick or a wait, so the values come from the cached row that the send itself
  // changed, where 9 is held as the plain floor and not as the encoded score.
  RankingRow row;
  ASSERT_TRUE(Ranking().GetCompleteMyRanking(eRankingType::MAX_WRAITH_TOWER, 1, row));
  EXPECT_EQ(std::get<Tower>(row).SCORE, 9);
  EXPECT_EQ(std::get<Tower>(row).NICK_NAME, "Nick2");
  EXPECT_EQ(std::get<Tower>(row).USER_ID, "42");
}

TEST_F(RankingSystemTest, TheSingleKeyTowerWritesFollowTheCachedRow) {
  EXPECT_FALSE(Ranking().ChangeWraithNickname("Nick"));
  EXPECT_TRUE(Logged(" ------------ RANNKING DATA NULL ------------"));
  // Makes the cache without an own row, so the next call gets past the missing cache and stops at
  // the missing row, with a different log line.
  Ranking()._GetOrMakeRankingSystemData(eRankingType::MAX_WRAITH_TOWER);
  EXPECT_FALSE(Ranking().ChangeWraithGuildInfo("Owls"));
  EXPECT_TRUE(Logged(" ------------ VALID RANNKING DATA NULL ------------"));

  Ranking()
      .GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER)
      ->AddMyRankingData(1, "42", R"({"NICK":"Old","DATA":"{\"PORTRAIT\":\"P1\"}","STAGE_SCORE":30000000000})");
  EXPECT_TRUE(Ranking().ChangeWraithNickname("New"));
  // "Old" still counts as unchanged after "New" was answered with true: these calls just compare
  // with the cached row and store nothing. The cache follows when the matching send is made.
  EXPECT_FALSE(Ranking().ChangeWraithNickname("Old"));
  EXPECT_TRUE(Ranking().ChangeWraithPortrait("P2"));
  EXPECT_FALSE(Ranking().ChangeWraithPortrait("P1"));
  EXPECT_TRUE(Ranking().ChangeWraithGuildInfo("Owls"));

  // Each send writes one key, so the stored row ends up with these three and no STAGE_SCORE. The
  // last two, with an empty nickname and an empty id, are refused; otherwise NICK would be blank.
  Ranking().SendWraithTowerNickName("42", "New");
  Ranking().SendWraithTowerUserData("42", R"({"PORTRAIT":"P2"})");
  Ranking().SendWraithTowerGuildData("42", "Owls");
  Ranking().SendWraithTowerNickName("42", "");
  Ranking().SendWraithTowerUserData("", "{}");
  EXPECT_EQ(Raw(Board("MAX_WRAITH_TOWER").Child("1").Child("42")),
            R"({"DATA":"{\"PORTRAIT\":\"P2\"}","GUILD_NAME":"Owls","NICK":"New"})");
  // The same values that were new before the sends are now unchanged, so the sends also brought
  // the cached row up to date.
  EXPECT_FALSE(Ranking().ChangeWraithNickname("New"));
  EXPECT_FALSE(Ranking().ChangeWraithPortrait("P2"));
  EXPECT_FALSE(Ranking().ChangeWraithGuildInfo("Owls"));
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, 1), 3) << "the floor stays";
}

}  // namespace
