// The leaderboards the device writes: the rows, the tower's composite score and the own rows read
// back into the caches.

#include <gtest/gtest.h>

#include <string>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "social/RankingSystemManager.h"
#include "support/CoreFixture.h"

namespace {

class RankingSystemTest : public CoreFixture {
 protected:
  static cloud::DatabaseReference Board(const std::string& strBoard) {
    return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY").Child("RANKING").Child(strBoard);
  }
  static std::string Raw(const cloud::DatabaseReference& ref) {
    cloud::WaitIdle();
    std::string strValue;
    ref.GetValueAsync(
        [&strValue](const cloud::stGetResult& result) { strValue = result.m_Snapshot.GetRawJsonValue(); });
    cloud::WaitIdle();
    return strValue;
  }
  static void Put(const cloud::DatabaseReference& ref, const std::string& strJson) {
    ref.SetRawJsonValueAsync(strJson);
    cloud::WaitIdle();
  }
  static std::string Week() {
    return std::to_string(VornaTimeManager::Instance()->NOW().Year()) + "_" +
           std::to_string(VornaGlobal::GetVornaSeason());
  }
  static void Self(int64_t lUserID, const std::string& strNickName) {
    UserManager::Instance()->SELF_USER_ID(lUserID);
    UserData* pSelf = UserManager::Instance()->GetSelf();
    pSelf->USER_INSTANCE().USER_ID(lUserID);
    pSelf->USER_INSTANCE().NICK_NAME(strNickName);
  }
  static double OwnScore(eRankingType eType, int32_t nSeason) {
    IRankingSystemData* pCache = RankingSystemManager::Instance()->GetRankingSystemData(eType);
    double dScore = -1;
    if (pCache && !pCache->GetMyRankingScore(nSeason, dScore)) return -1;
    return dScore;
  }
};

TEST_F(RankingSystemTest, TheTowerScoreIsTheFloorFollowedByTenDigitsOfSecondsLeft) {
  const int64_t lTo2030 = DateTime::FromDate(2030, 1, 1).Ticks();
  int64_t lScore = 0;
  ASSERT_TRUE(RankingSystemManager::GetStageTimeScore(25, lTo2030 - 94'608'000 * DateTime::kTicksPerSecond, lScore));
  EXPECT_EQ(lScore, 250'094'608'000);
  ASSERT_TRUE(RankingSystemManager::GetStageTimeScore(3, lTo2030, lScore));
  EXPECT_EQ(lScore, 30'000'000'000);
  EXPECT_FALSE(RankingSystemManager::GetStageTimeScore(3, lTo2030 + DateTime::kTicksPerSecond, lScore))
      << "past the reference instant the digits would not sort";
}

TEST_F(RankingSystemTest, TheWritesSkipEmptyNamesAndZeroScores) {
  RankingSystemManager& ranking = *RankingSystemManager::Instance();
  ranking.SendStageRanking("", "Nick", 5, "{}");
  ranking.SendStageRanking("1", "", 5, "{}");
  ranking.SendStageRanking("2", "Nick", 0, "{}");
  ranking.SendWraithTowerRanking("3", "Nick", 0, "{}");
  EXPECT_EQ(Raw(Board("MAX_STAGE")), "");
  EXPECT_EQ(Raw(Board("MAX_WRAITH_TOWER")), "");

  ranking.SendStageRanking("9", "Nick", 1234, "{\"LEVEL\":3}");
  const json::NodePtr row = json::Parse(Raw(Board("MAX_STAGE").Child(Week()).Child("9"))).m_Node;
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Get("NICK")->AsString(), "Nick");
  EXPECT_EQ(row->Get("STAGE_SCORE")->AsLong(), 1234);
  EXPECT_EQ(row->Get("DATA")->AsString(), "{\"LEVEL\":3}");
}

TEST_F(RankingSystemTest, OwnRowsAreReadByNicknameForTheWeekAndByIdForTheTower) {
  // No nickname yet: nothing is asked.
  Self(42, "");
  EXPECT_EQ(RankingSystemManager::Instance()->GetMyRanking(eRankingType::MAX_STAGE, 3), 0);

  Self(42, "Same");
  Put(Board("MAX_STAGE").Child(Week()),
      R"({"7":{"NICK":"Same","STAGE_SCORE":10},"8":{"NICK":"Other","STAGE_SCORE":99},"9":{"NICK":"Same","STAGE_SCORE":30}})");
  Put(Board("MAX_WRAITH_TOWER").Child("1").Child("42"), R"({"NICK":"Same","STAGE_SCORE":250094608000})");
  RankingSystemManager::Instance()->RequestMyRanking();
  cloud::WaitIdle();
  EXPECT_EQ(OwnScore(eRankingType::MAX_STAGE, VornaGlobal::GetVornaSeason()), 30) << "the last row of the nickname";
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON), 25);
}

TEST_F(RankingSystemTest, ATowerWriteWithoutACachedRowReadsItBackLater) {
  RankingSystemManager& ranking = *RankingSystemManager::Instance();
  Self(42, "Nick");
  ranking.SendWraithTowerRanking("42", "Nick", 7, "{}");
  cloud::WaitIdle();
  EXPECT_EQ(ranking.GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER), nullptr);
  for (int i = 0; i < 3; ++i) world.Tick(1.0);
  cloud::WaitIdle();
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON), 7)
      << "the row just written became the own row";

  // With the own row cached, the next write replaces it at once.
  ranking.SendWraithTowerRanking("42", "Nick", 9, "{}");
  EXPECT_EQ(OwnScore(eRankingType::MAX_WRAITH_TOWER, RankingSystemManager::WRAITH_TOWER_SEASON), 9);
}

TEST_F(RankingSystemTest, TheCachesKeepTheBestScoreAndReadTheTowerFloor) {
  RankingSystemMaxStageData stage;
  EXPECT_FALSE(stage.RefreshMyRankingData(4, 10)) << "no own row";
  stage.AddMyRankingData(0, "1", R"({"STAGE_SCORE":5})");
  EXPECT_FALSE(stage.ValidMyRankingData(0)) << "season 0 is ignored";
  stage.AddMyRankingData(4, "1", R"({"STAGE_SCORE":50})");
  EXPECT_TRUE(stage.RefreshMyRankingData(4, 20));
  double dScore = 0;
  ASSERT_TRUE(stage.GetMyRankingScore(4, dScore));
  EXPECT_EQ(dScore, 50) << "a lower score leaves the row";
  stage.RefreshMyRankingData(4, 60.5);
  stage.GetMyRankingScore(4, dScore);
  EXPECT_EQ(dScore, 60) << "halves to even";

  RankingSystemWraithTowerData tower;
  struct stCase {
    const char* m_szJson;
    double m_dFloor;
  };
  for (const stCase& c : {stCase{R"({"STAGE_SCORE":10000000000})", 1}, stCase{R"({"STAGE_SCORE":9999999999})", 0},
                          stCase{"null", 0}, stCase{"not json", 0}}) {
    tower.AddMyRankingData(1, "7", c.m_szJson);
    ASSERT_TRUE(tower.GetMyRankingScore(1, dScore)) << c.m_szJson;
    EXPECT_EQ(dScore, c.m_dFloor) << c.m_szJson;
  }
}

}  // namespace
