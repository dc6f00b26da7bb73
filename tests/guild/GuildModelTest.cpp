/*
 * Feeds JSON as the server sends it to a guild manager that belongs to a test user, and checks the
 * guilds and member records that come out, with no connection involved. The manager keeps one
 * record per member and the guilds refer to those same records, so much of the checking reads
 * through one side what was written through the other. A guild update either rebuilds the guild or
 * merges into it, depending on a flag, and deletions arrive separately. The last tests cover the
 * member limit, the player's own guild and guilds made on the device.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataFixture.h"
#include "data/UserData.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildRegistration.h"
#include "server/ClientNetworkManager.h"

namespace {

json::NodePtr ModelJson(std::string_view strText) { return json::Parse(strText).m_Node; }

// A guild with one of each record; the player (77) is its master.
constexpr const char* kModelGuild = R"({"ID":8,"NAME":"Owls","EXP":0,
    "HISTORY":[{"ID":1,"TYPE":4}],"CHEST":[{"ID":10,"USER_ID":77}],
    "REQUEST":[{"ID":500,"TARGET_UNIQUE_ID":90}],"ARTIFACT":[{"ID":20,"ITEM_TKEY":"A","LEVEL":1}],
    "RAID":[{"ID":30,"INDEX":1},{"ID":31,"INDEX":2,"END":true}],
    "MEMBER":[{"ID":77,"STATUS":1000,"GUILD_ID":8,"ACCOUNT_DATA":{"NICK_NAME":"Ana"}},{"ID":78,"STATUS":2,"GUILD_ID":8},3]})";

class GuildModelTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Done before AddManager, which is asked for the manager by its name.
    RegisterGuildInstanceTypes();
    // The same id as the master in kModelGuild, which is how the user's own member record is
    // found.
    m_User.USER_INSTANCE().USER_ID(77);
    m_pModel = static_cast<GuildInstanceManager*>(
        m_User.AddManager("GuildInstanceManager", eInstanceManagerUseTarget::CLIENT));
    ASSERT_NE(m_pModel, nullptr);
  }
  // Looks the guild up on each call instead of keeping a pointer, because a login answer rebuilds
  // the guild.
  GuildInstanceData* Owls() const { return m_pModel->GetGuildData(int64_t{8}); }

  UserData m_User;
  GuildInstanceManager* m_pModel = nullptr;
};

// The second argument of ParseGuildUpdate marks a login answer. The same bare JSON is parsed first
// without it and then with it: the first time the lists it leaves out are kept, the second time
// they are emptied.
TEST_F(GuildModelTest, TheLoginAnswerRebuildsTheGuildAndOtherAnswersMerge) {
  m_pModel->ParseGuildUpdate(ModelJson(kModelGuild), true);
  ASSERT_NE(Owls(), nullptr);
  EXPECT_EQ(Owls()->GetMemberCount(), 2) << "a member that is no object is skipped";
  EXPECT_EQ(Owls()->GetMasterName(), "Ana");
  const char* szBare = R"({"ID":8,"NAME":"Owls","MEMBER":[{"ID":78,"STATUS":3,"GUILD_ID":8}]})";

  m_pModel->ParseGuildUpdate(ModelJson(szBare), false);
  EXPECT_EQ(Owls()->LIST_HISTORY().size(), 1u);
  EXPECT_EQ(Owls()->DIC_GUILD_CHEST().Size(), 1u);
  EXPECT_EQ(Owls()->DIC_GUILD_REQUEST().Size(), 1u);
  EXPECT_EQ(Owls()->DIC_ARTIFACT().Size(), 1u);
  // Raid 31 has ended and raid 30 hasn't, so they may lie in different tables. The sum checks that
  // neither was lost.
  EXPECT_EQ(Owls()->DIC_GUILD_RAID().Size() + Owls()->DIC_GUILD_RAID_COMPLETE().Size(), 2u);
  EXPECT_EQ(Owls()->GetMemberCount(), 2) << "members missing from the array stay";
  EXPECT_EQ(m_pModel->GetMemberData(78)->MEMBER_STATUS(), eGuildMemberStatus::SENIOR);

  m_pModel->ParseGuildUpdate(ModelJson(szBare), true);
  EXPECT_TRUE(Owls()->LIST_HISTORY().empty());
  EXPECT_TRUE(Owls()->DIC_GUILD_CHEST().Empty());
  EXPECT_TRUE(Owls()->DIC_GUILD_REQUEST().Empty());
  EXPECT_TRUE(Owls()->DIC_ARTIFACT().Empty());
  EXPECT_TRUE(Owls()->DIC_GUILD_RAID().Empty());
  EXPECT_TRUE(Owls()->DIC_GUILD_RAID_COMPLETE().Empty());
  EXPECT_EQ(Owls()->GetMemberCount(), 1);
  EXPECT_EQ(Owls()->GetMasterName(), "") << "no master";
  EXPECT_NE(m_pModel->GetMemberData(77), nullptr) << "member records outlive the guild's table";
  // The rebuild notes the replaced guild's id among the deleted data, once, although two login
  // answers were parsed.
  ASSERT_EQ(m_pModel->DIC_DELETE_DATA().size(), 1u);
  EXPECT_EQ(m_pModel->DIC_DELETE_DATA()[0].first, 8);
}

TEST_F(GuildModelTest, OneMemberRecordPerUserIsSharedByTheGuildAndTheModel) {
  m_pModel->ParseGuildUpdate(ModelJson(kModelGuild), false);
  GuildMemberInstanceData* pMember = m_pModel->GetMemberData(78);
  ASSERT_NE(pMember, nullptr);
  EXPECT_EQ(Owls()->GetGuildMember(78), pMember);
  // The keys "a" and "b" play no part, as records are stored by their ID. The entry "c" is a
  // number and is passed over.
  m_pModel->ParseMemberInfoList(
      ModelJson(R"({"a":{"ID":78,"STATUS":100,"GUILD_ID":8},"b":{"ID":91,"STATUS":1},"c":5})"));
  EXPECT_EQ(Owls()->GetGuildMember(78)->MEMBER_STATUS(), eGuildMemberStatus::SUB_MASTER);
  EXPECT_NE(m_pModel->GetMemberData(91), nullptr);
  EXPECT_EQ(Owls()->GetGuildMember(91), nullptr) << "a member-info row joins no guild";
  EXPECT_GT(m_pModel->LAST_REFRESH_GUILD_MEMBER_REQUEST_TICKS(), 0);

  GuildMemberInstanceData* pSelf = m_pModel->ParseSelfMember(ModelJson(R"({"ID":78,"STATUS":3,"GUILD_ID":8})"));
  EXPECT_EQ(pSelf, pMember);
  EXPECT_EQ(Owls()->GetGuildMember(78)->MEMBER_STATUS(), eGuildMemberStatus::SENIOR);
  EXPECT_EQ(m_pModel->ParseSelfMember(nullptr), nullptr);
  // A user not seen before gets a record, but naming guild 8 in it doesn't put that user in the
  // guild's member table.
  EXPECT_NE(m_pModel->ParseSelfMember(ModelJson(R"({"ID":95,"STATUS":1,"GUILD_ID":8})")), nullptr);
  EXPECT_EQ(Owls()->GetGuildMember(95), nullptr);
}

TEST_F(GuildModelTest, DeletionsTouchOnlyWhatTheyName) {
  m_pModel->ParseGuildUpdate(ModelJson(kModelGuild), false);
  // Mixes ids that match with ones that don't: 0 and "x" name no member, 90 is the asking user
  // while the request's own id is 500, and no history entry has id 2.
  m_pModel->ParseGuildDelete(ModelJson(R"({"ID":8,"DELETE_MEMBER":[77,0,"x"],"DELETE_REQUEST":[90],
      "DELETE_RAID":[30,31],"DELETE_HISTORY":[2],"DELETE_CHEST":{"10":1}})"));
  EXPECT_EQ(Owls()->GetGuildMember(77), nullptr);
  ASSERT_NE(m_pModel->GetMemberData(77), nullptr);
  EXPECT_EQ(m_pModel->GetMemberData(77)->MEMBER_STATUS(), eGuildMemberStatus::MASTER) << "until its own update";
  EXPECT_EQ(Owls()->DIC_GUILD_REQUEST().Size(), 1u) << "the asking user's id is not the request's";
  EXPECT_NE(Owls()->GetRaidInstanceData(30), nullptr) << "a current raid stays";
  EXPECT_EQ(Owls()->GetRaidInstanceData(31), nullptr);
  EXPECT_EQ(Owls()->LIST_HISTORY().size(), 1u);
  EXPECT_EQ(Owls()->DIC_GUILD_CHEST().Size(), 1u) << "a deletion list that is no array";

  // Now the ids match. The request's id comes as the string "500" and is still understood.
  m_pModel->ParseGuildDelete(
      ModelJson(R"({"ID":8,"DELETE_REQUEST":["500"],"DELETE_CHEST":[10],"DELETE_HISTORY":[1]})"));
  EXPECT_TRUE(Owls()->DIC_GUILD_REQUEST().Empty());
  EXPECT_TRUE(Owls()->DIC_GUILD_CHEST().Empty());
  EXPECT_TRUE(Owls()->LIST_HISTORY().empty());
  m_pModel->ParseGuildDelete(ModelJson(R"({"ID":9,"DELETE_MEMBER":[78]})"));
  m_pModel->ParseGuildDelete(nullptr);
  EXPECT_NE(Owls()->GetGuildMember(78), nullptr) << "another guild's deletion";
}

// Four entries are sent, but the null and the string are skipped, so "C" is the second of two.
TEST_F(GuildModelTest, TheRecommendListIsReplacedAndANullListKeepsItsTime) {
  m_pModel->ParseRecommend(ModelJson(R"({"1":{"ID":1,"NAME":"A"},"2":null,"3":{"ID":3,"NAME":"C"},"4":"x"})"));
  ASSERT_EQ(m_pModel->LIST_RECOMMEND_INSTANCE_DATA().size(), 2u);
  EXPECT_EQ(m_pModel->LIST_RECOMMEND_INSTANCE_DATA()[1]->GUILD_NAME, "C");
  const int64_t lTicks = m_pModel->LAST_REFRESH_RECOMMEND_TICKS();
  EXPECT_GT(lTicks, 0);
  // Set to a recognisable 5 so that the check below can tell an untouched time from a new one.
  m_pModel->LAST_REFRESH_RECOMMEND_TICKS(5);
  m_pModel->ParseRecommend(nullptr);
  EXPECT_TRUE(m_pModel->LIST_RECOMMEND_INSTANCE_DATA().empty());
  EXPECT_EQ(m_pModel->LAST_REFRESH_RECOMMEND_TICKS(), 5);
}

// The limit is the members from the level rows reached plus the member artifact's stat. With 100
// experience the row gives 20, and the stat 5.9 is cut to 5, so the fourth guild gets 25. Its
// artifact is level 3 but adds no more than a level 1 one. "OTHER" has the same stat sheet and
// adds nothing, so the item's key decides.
TEST_F(GuildModelTest, TheMemberLimitIsTheLevelRowsPlusTheMemberArtifact) {
  LoadTables({{"GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":20,"EXP":100}]})"},
              {"ITEM_TEMPLATE", R"({"GUILD":{"GUILD_ARTIFACT_14":{"TYPE":2100,"SUB_SHEET":["SHEET_MEMBERS"]},
                  "OTHER":{"TYPE":2100,"SUB_SHEET":["SHEET_MEMBERS"]}}})"},
              {"STAT_SHEET", R"({"SHEET_MEMBERS":[{"STAT_NAME":"GUILD_MEMBER","TYPE":0,"STAT":5.9}]})"}});
  struct stCase {
    const char* m_szGuild;
    int32_t m_nMax;
  };
  for (const stCase& c : {stCase{R"({"ID":1,"EXP":0})", 0},
                          {R"({"ID":2,"EXP":100})", 20},
                          {R"({"ID":3,"EXP":0,"ARTIFACT":[{"ID":1,"ITEM_TKEY":"OTHER","LEVEL":3}]})", 0},
                          {R"({"ID":4,"EXP":100,"ARTIFACT":[{"ID":1,"ITEM_TKEY":"GUILD_ARTIFACT_14","LEVEL":3}]})", 25},
                          {R"({"ID":5,"EXP":0,"ARTIFACT":[{"ID":1,"ITEM_TKEY":"GUILD_ARTIFACT_14","LEVEL":1}]})", 5}}) {
    GuildInstanceData guild;
    ASSERT_TRUE(guild.Parse(ModelJson(c.m_szGuild)));
    EXPECT_EQ(guild.GetMaxMember(), c.m_nMax) << c.m_szGuild;
  }
}

// Two things are needed: a joined status, and a guild the model holds. Status 1 fails the first,
// and guild 9 fails the second even though status 2 is a joined one.
TEST_F(GuildModelTest, ThePlayersGuildIsKnownOnlyWhileAMember) {
  EXPECT_EQ(m_User.GetMyGuildMemberData(), nullptr);
  m_pModel->ParseGuildUpdate(ModelJson(kModelGuild), true);
  EXPECT_EQ(m_User.GetMyGuildMemberData(), m_pModel->GetMemberData(77));
  EXPECT_EQ(m_User.GetMyGuildData(), Owls());
  m_pModel->ParseSelfMember(ModelJson(R"({"ID":77,"STATUS":1,"GUILD_ID":8})"));
  EXPECT_EQ(m_User.GetMyGuildData(), nullptr) << "an applicant";
  m_pModel->ParseSelfMember(ModelJson(R"({"ID":77,"STATUS":2,"GUILD_ID":9})"));
  EXPECT_EQ(m_User.GetMyGuildData(), nullptr) << "a guild that never came";
}

TEST_F(GuildModelTest, GuildsMadeOnTheDeviceAreKnownByName) {
  // The third value is the symbol index, 2, and the last is the required level, 20.
  GuildInstanceData* pMade = m_pModel->MakeGuildData(stGuildMakeData{"Hawks", 1, 2, 3, 1, 20});
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->JOIN_CONDITION().REQUIRE_LEVEL(), 20);
  EXPECT_EQ(pMade->SYMBOL_INDEX(), 2);
  EXPECT_EQ(m_pModel->GetGuildData(std::string("Hawks")), pMade);
  EXPECT_EQ(m_pModel->MakeGuildData(stGuildMakeData{"Hawks", 0, 0, 0, 0, 0}), nullptr) << "a name taken";
  EXPECT_EQ(m_pModel->MakeGuildData(stGuildMakeData{}), nullptr);
  // Still one guild, so neither the repeated name nor the empty data left anything behind.
  EXPECT_EQ(m_pModel->GetGuildRecommend().size(), 1u);

  // The test keeps its own shared pointer, so the record can still be read after the guild has let
  // the member go.
  auto pMember = std::make_shared<GuildMemberInstanceData>(55);
  pMade->AddJoinUser(pMember, eGuildMemberStatus::JUNIOR);
  EXPECT_EQ(pMember->GUILD_ID(), pMade->UNIQUE_ID());
  pMade->RemoveJoinuser(55);
  EXPECT_EQ(pMember->MEMBER_STATUS(), eGuildMemberStatus::NONE);
  EXPECT_EQ(pMade->GetMemberCount(), 0);

  // Read before the removal, since pMade may not be used afterwards.
  const int64_t lMadeID = pMade->UNIQUE_ID();
  m_pModel->RemoveInstanceData(std::string("Hawks"));
  EXPECT_FALSE(m_pModel->IsGuildName("Hawks"));
  EXPECT_EQ(m_pModel->GetGuildData(lMadeID), nullptr);
}

}  // namespace
