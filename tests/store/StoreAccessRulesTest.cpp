#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/cloud/Database.h"
#include "platform/engine/Engine.h"
#include "store/FirebaseDataBase.h"
#include "support/CoreFixture.h"

namespace {

// The game's community rules on the embedded backend, with two players' clients side by side.
class StoreAccessRulesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    cloud::Open("", "");
    cloud::SetAccessRules(FirebaseDataBase::COMMUNITY_ACCESS_RULES());
    Client("7").SetLoginUser("7");
    Client("8").SetLoginUser("8");
  }
  void TearDown() override {
    cloud::Shutdown();
    CoreFixture::TearDown();
  }
  static cloud::Database& Client(const std::string& strUser) {
    return cloud::Database::GetInstance("https://client-" + strUser + ".example");
  }
  static std::string Write(const std::string& strUser, const std::string& strPath, const std::string& strJson) {
    std::promise<cloud::stWriteResult> done;
    Client(strUser).GetReference(strPath).SetRawJsonValueAsync(
        strJson, [&done](const cloud::stWriteResult& r) { done.set_value(r); });
    const cloud::stWriteResult result = done.get_future().get();
    return result.m_bCompleted ? "ok" : result.m_strError;
  }
  static std::string Read(const std::string& strUser, const std::string& strPath) {
    std::promise<cloud::stGetResult> done;
    Client(strUser).GetReference(strPath).GetValueAsync([&done](const cloud::stGetResult& r) { done.set_value(r); });
    return done.get_future().get().m_Snapshot.GetRawJsonValue();
  }
};

TEST_F(StoreAccessRulesTest, OnlyItsPlayerWritesALeaderboardRowAndOnlyItsFields) {
  const std::string strRow = "COMMUNITY/RANKING/MAX_STAGE/2026_7/7";
  // The row as the stage clear writes it, one value each.
  ASSERT_EQ(Write("7", strRow + "/NICK", R"("Ann")"), "ok");
  ASSERT_EQ(Write("7", strRow + "/STAGE_SCORE", "1234"), "ok");
  ASSERT_EQ(Write("7", strRow + "/DATA", R"("{\"LEVEL\":3,\"PORTRAIT\":\"P\"}")"), "ok");
  const std::string strStored = Read("7", strRow);

  struct stCase {
    const char* m_szUser;
    std::string m_strPath;
    const char* m_szJson;
    const char* m_szResult;
  };
  const std::vector<stCase> listCase = {
      // Another client identity cannot overwrite the row, a key of it, or the season around it.
      {"8", strRow, R"({"NICK":"Bo","STAGE_SCORE":99999})", "permission denied"},
      {"8", strRow + "/STAGE_SCORE", "99999", "permission denied"},
      {"8", "COMMUNITY/RANKING/MAX_STAGE/2026_7", R"({"8":{"NICK":"Bo"}})", "permission denied"},
      {"8", "COMMUNITY/RANKING", "null", "permission denied"},
      // The owner writes only the listed keys, of their kinds.
      {"7", strRow + "/GOLD", "1", "permission denied"},
      {"7", strRow + "/STAGE_SCORE", R"("1234")", "permission denied"},
      {"7", strRow + "/NICK", "7", "permission denied"},
      {"7", strRow + "/DATA", R"({"LEVEL":3})", "permission denied"},
      {"7", strRow, R"({"NICK":"Ann","STAGE_SCORE":1234,"EXTRA":"x"})", "permission denied"},
      // The other boards' rows take their own keys; a player's own row elsewhere is the player's.
      {"8", "COMMUNITY/RANKING/TOTAL_COMBAT/2026_7/8", R"({"NICK":"Bo","COMBAT_SCORE":5000.5,"DATA":"{}"})", "ok"},
      {"8", "COMMUNITY/RANKING/MAX_WRAITH_TOWER/1/8/GUILD_NAME", R"("")", "ok"},
      {"8", "COMMUNITY/RANKING/MAX_WRAITH_TOWER/1/8/STAGE_SCORE", "250094608000", "ok"},
      // Paths no rule names are as they were.
      {"8", "COMMUNITY/OTHER/7", R"({"ANY":1})", "ok"},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(std::string(c.m_szUser) + " " + c.m_strPath + " " + c.m_szJson);
    EXPECT_EQ(Write(c.m_szUser, c.m_strPath, c.m_szJson), c.m_szResult);
    EXPECT_EQ(Read("7", strRow), strStored) << "the row is unchanged";
  }
  // Everyone reads the row.
  EXPECT_EQ(Read("8", strRow), R"({"DATA":"{\"LEVEL\":3,\"PORTRAIT\":\"P\"}","NICK":"Ann","STAGE_SCORE":1234})");
}

// Chat lines are made once, in the writer's own name, never as the police and not while a block
// runs; blocks are the community server's, black lists their player's.
TEST_F(StoreAccessRulesTest, AChatLineIsMadeOnceInItsWritersNameAndNotDuringABlock) {
  auto line = [](const char* szSender, const char* szID) {
    return std::string(R"({"SENDER":")") + szSender + R"(","ID":")" + szID +
           R"(","MESSAGE":"hi","PORTRAIT":"","GUILD_NAME":"","LEAGUE_TYPE":-1,"SCORE":0})";
  };
  const std::string strWorld = "COMMUNITY/CHAT/NORMAL/";
  ASSERT_EQ(Write("7", strWorld + "100", line("Ann", "7")), "ok");
  ASSERT_EQ(Write("8", "COMMUNITY/CHAT/GUILD/5/100", line("Bo", "8")), "ok");
  const std::string strStored = Read("8", strWorld + "100");

  struct stCase {
    const char* m_szUser;
    std::string m_strPath;
    std::string m_strJson;
  };
  const std::vector<stCase> listRefused = {
      {"8", strWorld + "101", line("Ann", "7")},           // another user's id
      {"8", strWorld + "102", line("VORNA_POLICE", "8")},  // the police
      {"8", strWorld + "103", line("Bo", "0")},
      {"7", strWorld + "100", line("Ann", "7")},  // over an existing line, or removing it
      {"7", strWorld + "100", "null"},
      {"7", strWorld + "100/MESSAGE", R"("changed")"},
      {"7", "COMMUNITY/CHAT/NORMAL", "null"},
      {"7", strWorld + "104", R"({"SENDER":"Ann","ID":"7","EXTRA":1})"},
      {"8", "COMMUNITY/CHAT/BLOCK/8", "0"},
      {"8", "COMMUNITY/CHAT/BLACK_LIST/7", R"({"BLACK_USER_ID":["Bo"]})"},
      {"8", "COMMUNITY/CHAT/BAD_USER/7/9", "1"},
  };
  for (const stCase& c : listRefused) {
    SCOPED_TRACE(std::string(c.m_szUser) + " " + c.m_strPath + " " + c.m_strJson);
    EXPECT_EQ(Write(c.m_szUser, c.m_strPath, c.m_strJson), "permission denied");
  }
  EXPECT_EQ(Read("8", strWorld + "100"), strStored);
  EXPECT_EQ(Read("8", strWorld + "101"), "");
  EXPECT_EQ(Write("8", "COMMUNITY/CHAT/BLACK_LIST/8", R"({"BLACK_USER_ID":["Ann"]})"), "ok");
  EXPECT_EQ(Write("8", "COMMUNITY/CHAT/BAD_USER/7/8", "1"), "ok");

  // A block of the community server stops the player's lines until it ends.
  const int64_t lNow = engine::Engine::Instance().UtcNowTicks();
  cloud::Database& server = cloud::Database::CommunityServerInstance("https://community.example");
  server.GetReference("COMMUNITY/CHAT/BLOCK/7").SetValueAsync(lNow + 600'000'000);
  cloud::WaitIdle();
  EXPECT_EQ(Write("7", strWorld + "105", line("Ann", "7")), "permission denied");
  EXPECT_EQ(Write("8", strWorld + "105", line("Bo", "8")), "ok");
  server.GetReference("COMMUNITY/CHAT/BLOCK/7").SetValueAsync(lNow - 1);
  cloud::WaitIdle();
  EXPECT_EQ(Write("7", strWorld + "106", line("Ann", "7")), "ok");
  server.GetReference(strWorld + "107").SetRawJsonValueAsync(line("VORNA_POLICE", "0"));
  cloud::WaitIdle();
  EXPECT_NE(Read("7", strWorld + "107"), "") << "the police line is the community server's";
}

}  // namespace
