/*
 * Checks that the community server's own database instance may write where the access rules stop a
 * signed-in player, and that the player can read the result. Both instances use the same URL, so
 * they share data but not rights. Writes and reads are asynchronous, and promises turn them into
 * blocking steps.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "local/community/CommunityServer.h"
#include "platform/cloud/Database.h"
#include "platform/engine/Engine.h"

namespace {

class CommunityCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetRuntime();
    cloud::Open("", "");
    using Who = cloud::eAccessWho;
    // Parts that begin with $ match any key. A ranking entry is writable only by the user named in
    // its last part, and PUSH/EVENT by no player.
    cloud::SetAccessRules(
        {{"COMMUNITY/RANKING/$type/$season/$uid", Who::ANYONE, Who::OWNER, {{"NICK", cloud::eAccessKind::TEXT}}},
         {"PUSH/EVENT", Who::SIGNED_IN, Who::NOBODY}});
  }
  void TearDown() override {
    cloud::Shutdown();
    engine::ResetRuntime();
  }
  static std::string Write(cloud::Database& db, const std::string& strPath, const std::string& strJson) {
    std::promise<cloud::stWriteResult> done;
    db.GetReference(strPath).SetRawJsonValueAsync(strJson,
                                                  [&done](const cloud::stWriteResult& r) { done.set_value(r); });
    // Waiting here also keeps the promise alive until the callback has used it.
    const cloud::stWriteResult result = done.get_future().get();
    return result.m_bCompleted ? "ok" : result.m_strError;
  }
};

TEST_F(CommunityCloudTest, TheServersInstanceWritesEveryCommunityPathAndPlayersReadIt) {
  community::CommunityServer server;
  server.SetCloudUrl("https://community.example");
  cloud::Database& client = cloud::Database::GetInstance("https://community.example");
  client.SetLoginUser("7");
  EXPECT_TRUE(server.Cloud().IsCommunityServer());
  EXPECT_NE(&server.Cloud(), &client);

  EXPECT_EQ(Write(server.Cloud(), "COMMUNITY/RANKING/MAX_STAGE/2026_7/8", R"({"ANY":{"deep":1}})"), "ok");
  EXPECT_EQ(Write(server.Cloud(), "PUSH/EVENT/E1", R"({"A":1})"), "ok");
  // User 7 is signed in but the entry belongs to user 8, so the owner rule refuses it.
  EXPECT_EQ(Write(client, "COMMUNITY/RANKING/MAX_STAGE/2026_7/8/NICK", R"("x")"), "permission denied");
  EXPECT_EQ(Write(client, "PUSH/EVENT/E1", "null"), "permission denied");

  std::promise<std::string> read;
  client.GetReference("COMMUNITY/RANKING/MAX_STAGE/2026_7").GetValueAsync([&read](const cloud::stGetResult& r) {
    read.set_value(r.m_Snapshot.GetRawJsonValue());
  });
  EXPECT_EQ(read.get_future().get(), R"({"8":{"ANY":{"deep":1}}})");
}

}  // namespace
