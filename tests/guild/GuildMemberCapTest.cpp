// The community server's guild rules against the client's: the member cap on the content rows
// both read, and the name limit.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/DataFixture.h"
#include "guild/GuildInstanceData.h"
#include "local/community/CommunityGuildRules.h"
#include "local/community/CommunityGuilds.h"

namespace {

// Reads a whole content table as text from the source content directory given at build time. A
// file that can't be opened gives an empty string and no error, which the caller has to check for.
std::string ContentTable(const std::string& strKey) {
  std::ifstream file(std::string(VORNA_SOURCE_CONTENT_DIR) + "/tables/" + strKey + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class GuildMemberCapTest : public DataFixture {};

// Loads the same table texts into the server's rules and the client's templates, then compares the
// two caps over 7 experience values and 8 artifact levels, 56 cases in all. The values include
// negative and very large ones, where both sides must still agree.
TEST_F(GuildMemberCapTest, TheServersCapIsTheClientsOnTheContentRows) {
  community::CommunityGuildRules rules;
  std::vector<std::pair<std::string, std::string>> listTables;
  for (const char* szKey : {"GUILD_TEMPLATE", "ITEM_TEMPLATE", "STAT_SHEET"}) {
    listTables.emplace_back(szKey, ContentTable(szKey));
    ASSERT_FALSE(listTables.back().second.empty()) << szKey;
    ASSERT_TRUE(rules.LoadTable(szKey, listTables.back().second)) << szKey;
  }
  LoadTables(listTables);
  int nChecked = 0;
  for (const int64_t lExp : {int64_t{-1}, int64_t{0}, int64_t{999}, int64_t{1000}, int64_t{2999}, int64_t{3000},
                             int64_t{1'000'000'000'000}}) {
    for (const int32_t nLevel : {-1, 0, 1, 2, 5, 10, 50, 1000}) {
      std::string strGuild = R"({"ID":1,"EXP":)" + std::to_string(lExp);
      std::vector<std::pair<std::string, int32_t>> listArtifact;
      // A level of -1 stands for a guild without the artifact, while 0 is an artifact at level 0.
      // The JSON and the list must describe the same guild, or the comparison means nothing.
      if (nLevel >= 0) {
        strGuild += R"(,"ARTIFACT":[{"ID":5,"ITEM_TKEY":"GUILD_ARTIFACT_14","LEVEL":)" + std::to_string(nLevel) + "}]";
        listArtifact.emplace_back("GUILD_ARTIFACT_14", nLevel);
      }
      strGuild += "}";
      GuildInstanceData guild;
      ASSERT_TRUE(guild.Parse(json::Parse(strGuild).m_Node));
      EXPECT_EQ(rules.MaxMember(lExp, listArtifact), guild.GetMaxMember()) << strGuild;
      ++nChecked;
    }
  }
  // The content's rows do raise the cap: a level-3 guild with the artifact holds more than 30.
  EXPECT_GT(rules.MaxMember(3000, {{"GUILD_ARTIFACT_14", 10}}), 30);
  EXPECT_GT(nChecked, 0);
}

TEST(GuildNameLimitTest, TheServerRefusesNamesByTheClientsLimit) {
  EXPECT_EQ(community::CommunityGuilds::kMaxNameLength, GuildInstanceData::kMaxNameLength);
  // The cast is there because the two constants differ in type.
  EXPECT_EQ(community::CommunityGuilds::kHistoryKept, static_cast<size_t>(GuildInstanceData::HISTORY_COUNT));
}

}  // namespace
