/*
 * Reads guild, member, raid and chest records from small JSON texts and checks what they keep,
 * replace, refuse and write back. Most tests parse a first text into a record and then a second,
 * partial one into the same record, so later checks depend on the steps before them. What belongs
 * to a day or a week is judged by the game's clock, which all records share and which the tests
 * set by hand. Each test starts at 10:00 on one fixed day; a test that moves the clock does so
 * before the call that reads it. The tables for attendance and chests are loaded inside the tests
 * that need them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildMemberInstanceData.h"
#include "guild/GuildRaidInstanceData.h"
#include "platform/common/DateTime.h"

namespace {

// A Wednesday, so the week number of yesterday and today is the same.
constexpr int64_t kRecordsDay = DateTime::FromDate(2026, 6, 10).Ticks();
// Exactly one day earlier, used wherever a counter or mark must count as out of date.
constexpr int64_t kRecordsYesterday = kRecordsDay - DateTime::kTicksPerDay;

json::NodePtr RecordsJson(std::string_view strText) { return json::Parse(strText).m_Node; }

// Moves the shared clock; every record asked afterwards sees this time until the next call.
void RecordsAt(int64_t lTicks) { VornaTimeManager::Instance()->_RefreshTime(lTicks); }

// A time on the fixed day in ticks: RecordsTime(10, 10, 0) is its midnight plus ten hours and ten
// minutes.
int64_t RecordsTime(int nHour, int nMinute, int nSecond) {
  return kRecordsDay + nHour * DateTime::kTicksPerHour + nMinute * DateTime::kTicksPerMinute +
         nSecond * DateTime::kTicksPerSecond;
}

class GuildRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Comes after the base set-up and puts the clock back for each test, so no test inherits a
    // time another one has set.
    RecordsAt(RecordsTime(10, 0, 0));
  }
};

// ---- Raids ----

TEST_F(GuildRecordsTest, ARaidKeepsItsRowsUnlessAnUpdateListsThem) {
  GuildRaidInstanceData raid;
  // Ids are accepted as text and as numbers: raid "5", users "11" and 12. The null and the 7 in
  // the user list are passed over without failing the parse.
  ASSERT_TRUE(raid.Parse(RecordsJson(R"({"ID":"5","INDEX":201,"REST_HP":0.1,"STATUS":2,"END":true,"M_D":"MISSION_KILL",
      "RAID_USERS":[{"USER_ID":"11","T_D_P":0.25,"T_J_C":2},{"USER_ID":12,"T_D_P":0.5},null,7]})")));
  EXPECT_EQ(raid.UNIQUE_ID(), 5);
  EXPECT_EQ(raid.REST_HP(), 0.10000000149011612) << "the share is a 32-bit float widened";
  EXPECT_EQ(raid.RAID_STATUS(), eGuildRaidStatus::RAID);
  EXPECT_TRUE(raid.RAID_END());
  EXPECT_EQ(raid.DIC_RAID_USER_INFO().Size(), 2u) << "elements that are no object are skipped";

  // No list, an empty list and something that is not a list all leave the two rows alone. An
  // update therefore cannot remove users.
  for (const char* szUpdate :
       {R"({"ID":5,"INDEX":201})", R"({"ID":5,"RAID_USERS":[]})", R"({"ID":5,"RAID_USERS":4})"}) {
    ASSERT_TRUE(raid.Parse(RecordsJson(szUpdate))) << szUpdate;
    EXPECT_EQ(raid.DIC_RAID_USER_INFO().Size(), 2u) << szUpdate;
  }
  EXPECT_EQ(raid.MISSION_DATA(), "") << "every scalar is overwritten";
  EXPECT_FALSE(raid.RAID_END());

  // A list is merged by user: 12 is replaced, 13 is new and 11 is kept, which makes three rows.
  ASSERT_TRUE(raid.Parse(RecordsJson(R"({"ID":5,"RAID_USERS":[{"USER_ID":12,"T_J_C":9},{"USER_ID":13}]})")));
  stRaidUserInfo row;
  ASSERT_TRUE(raid.GetRaidUser(12, row));
  EXPECT_EQ(row.TOTAL_JOIN_COUNT, 9);
  // The row is replaced as a whole, so the earlier share of 0.5 is gone because the new row does
  // not name one.
  EXPECT_EQ(row.TOTAL_DAMAGE_PER, 0) << "a listed user's row is replaced";
  EXPECT_TRUE(raid.GetRaidUser(11, row)) << "an unlisted user's row stays";
  EXPECT_EQ(raid.DIC_RAID_USER_INFO().Size(), 3u);
  EXPECT_FALSE(raid.GetRaidUser(99, row));
  EXPECT_FALSE(raid.Parse(json::NodePtr()));
}

// Both writers cut the list to three rows, yet the member count gives all five. They differ in
// which three: the full one takes the first of the table, the simple one sorts by damage, here
// 0.75, 0.5 and 0.25 for users 4, 2 and 3.
TEST_F(GuildRecordsTest, TheRaidWritersCountEveryRowAndWriteThree) {
  GuildRaidInstanceData raid;
  ASSERT_TRUE(raid.Parse(RecordsJson(R"({"ID":5,"RAID_USERS":[{"USER_ID":1,"T_D_P":0.125},{"USER_ID":2,"T_D_P":0.5},
      {"USER_ID":3,"T_D_P":0.25},{"USER_ID":4,"T_D_P":0.75},{"USER_ID":5,"T_D_P":0.0625}]})")));
  // Joins the ids into one string. That stays unambiguous because every id in this test is a
  // single digit.
  auto UserIDs = [](const json::NodePtr& dic) {
    std::string strIDs;
    for (const json::NodePtr& row : dic->Get("RAID_USERS")->Elements()) strIDs += row->Get("USER_ID")->AsString();
    return strIDs;
  };
  const json::NodePtr dicFull = raid.ToDictionary();
  EXPECT_EQ(dicFull->Get("MEMBER_COUNT")->AsInt(), 5);
  EXPECT_EQ(dicFull->Get("ID")->AsString(), "5");
  EXPECT_EQ(UserIDs(dicFull), "123") << "table order";
  EXPECT_EQ(UserIDs(raid.ToSimpleDictionary()), "423") << "highest damage first";
  EXPECT_TRUE(dicFull->Get("RAID_USERS")->At(0)->Get("USER_ID")->IsString());

  GuildRaidInstanceData empty;
  // With no users the key is left out altogether, so a reader must not expect an empty array.
  EXPECT_FALSE(empty.ToDictionary()->Has("RAID_USERS"));
}

TEST_F(GuildRecordsTest, ClearCountsStartOverAndJoinCountsBelongToTheirDay) {
  GuildRaidClearData clear;
  // Only keys that are whole numbers count: "2.5" is not taken as raid 2, which reads 0 below. A
  // count given as text, like "4", is accepted.
  clear.Parse(RecordsJson(R"({"C_C":{"1":3,"x":5,"2.5":1,"201":"4","":2}})"));
  EXPECT_EQ(clear.GetClearRaid(1), 3);
  EXPECT_EQ(clear.GetClearRaid(201), 4);
  EXPECT_EQ(clear.GetClearRaid(2), 0);
  clear.Parse(nullptr);
  EXPECT_EQ(clear.GetClearRaid(1), 0) << "a guild without clear counts has none";
  // Counts of the same raid add up, 2 + 1 = 3. The exact text below also shows that nothing is
  // left of the counts parsed earlier.
  clear.AddClearRaid(7, 2);
  clear.AddClearRaid(7, 1);
  EXPECT_EQ(clear.ToDictionary()->ToString(), R"({"C_C":{"7":3}})");

  GuildMemberRaidData joins;
  joins.Parse(RecordsJson(std::string(R"({"J_C":5,"T_J_C":20,"DATE":)") + std::to_string(kRecordsYesterday) + "}"));
  // The count is stored with its date and read for the day asked about, so yesterday's five are 0
  // today while the record itself still holds them.
  EXPECT_EQ(joins.GetCurrentJoinCount(kRecordsDay), 0);
  EXPECT_EQ(joins.GetCurrentJoinCount(kRecordsYesterday), 5);
  joins.IncreaseJoin();
  EXPECT_EQ(joins.TOTAL_JOIN_COUNT(), 21);
  joins.Reset();
  EXPECT_EQ(joins.JOIN_COUNT(), 0);
  EXPECT_EQ(joins.TOTAL_JOIN_COUNT(), 21) << "the total stays";
  // The opposite of the clear counts above: a null node leaves the join counts as they were.
  joins.Parse(nullptr);
  EXPECT_EQ(joins.TOTAL_JOIN_COUNT(), 21);
}

// ---- Members ----

TEST_F(GuildRecordsTest, OnlyRanksFromJuniorUpHaveAGuildAndAnApplicantNeedsOne) {
  struct stCase {
    const char* m_szMember;
    bool m_bHasGuild;
    bool m_bHasRequest;
  };
  // A status of 1 is an applicant, who has a request only with a guild id. From 2 up the member
  // has a guild, and a status of 0 or none at all means neither, even with a guild id.
  for (const stCase& c : {stCase{R"({"STATUS":1,"GUILD_ID":0})", false, false},
                          {R"({"STATUS":1,"GUILD_ID":8})", false, true},
                          {R"({"STATUS":0,"GUILD_ID":8})", false, false},
                          {R"({"STATUS":2,"GUILD_ID":8})", true, false},
                          {R"({"STATUS":1000,"GUILD_ID":"8"})", true, false},
                          {R"({"GUILD_ID":8})", false, false}}) {
    const auto pMember = GuildMemberInstanceData::CreateInstanceData(RecordsJson(c.m_szMember));
    EXPECT_EQ(pMember->HasGuild(), c.m_bHasGuild) << c.m_szMember;
    EXPECT_EQ(pMember->HasRequest(), c.m_bHasRequest) << c.m_szMember;
  }
}

TEST_F(GuildRecordsTest, WeeklyPointsOfAnotherWeekCountAsNone) {
  // Taken from the game's clock, so the test compares with whatever week number the fixed day has.
  const int nWeek = VornaGlobal::GetVornaSeason();
  GuildMemberInstanceData member;
  // The points are stored with the number of their week; 500 from the week before read as 0.
  ASSERT_TRUE(member.Parse(RecordsJson(R"({"W_G_P":500,"W_G_P_S":)" + std::to_string(nWeek - 1) + "}")));
  EXPECT_EQ(member.GetWeekGuildPoint(), 0);
  ASSERT_TRUE(member.Parse(RecordsJson(R"({"W_G_P":500,"W_G_P_S":)" + std::to_string(nWeek) + "}")));
  EXPECT_EQ(member.GetWeekGuildPoint(), 500);
}

TEST_F(GuildRecordsTest, AnAttendanceWindowIncludesBothEndsAndIsUsedOnceADay) {
  // An empty start reads as midnight, so ATTEND_2 runs from 0:00 to 6:00. ATTEND_3 and MAKE_WEAPON
  // both have a row without times, to tell an attendance with no window from a function that is no
  // attendance.
  LoadTables({{"GUILD_TEMPLATE", R"({"GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","START_TIME":"9:00","END_TIME":"12:00"},
      {"TYPE":"ATTEND_2","START_TIME":"","END_TIME":"6:00"},{"TYPE":"ATTEND_3"},{"TYPE":"MAKE_WEAPON"}]})"}});
  // ATTEND_3's row has no window.
  GuildMemberAttendData attend;
  using Type = eGuildFunctionType;
  struct stCase {
    Type m_eType;
    int64_t m_lNow;
    bool m_bValid;
  };
  // The end counts to its full second: 12:00:00 plus all but one tick of a second is still inside,
  // 12:00:01 is not. A row without times is open all day for an attendance type, while MAKE_WEAPON
  // is refused at any time for its type and JOIN_RAID has no row.
  for (const stCase& c : {stCase{Type::ATTEND_1, RecordsTime(12, 0, 0), true},
                          {Type::ATTEND_1, RecordsTime(12, 0, 1), false},
                          {Type::ATTEND_1, RecordsTime(8, 59, 59), false},
                          {Type::ATTEND_1, RecordsTime(9, 0, 0), true},
                          {Type::ATTEND_1, RecordsTime(12, 0, 0) + DateTime::kTicksPerSecond - 1, true},
                          {Type::ATTEND_2, RecordsTime(0, 0, 0), true},
                          {Type::ATTEND_2, RecordsTime(6, 0, 0), true},
                          {Type::ATTEND_2, RecordsTime(6, 0, 1), false},
                          {Type::ATTEND_3, RecordsTime(23, 59, 59), true},
                          {Type::MAKE_WEAPON, RecordsTime(10, 0, 0), false},
                          {Type::JOIN_RAID, RecordsTime(10, 0, 0), false}}) {
    RecordsAt(c.m_lNow);
    EXPECT_EQ(attend.ValidAttendCheck(c.m_eType), c.m_bValid)
        << static_cast<int>(c.m_eType) << " at " << DateTime(c.m_lNow).Hour() << ":" << DateTime(c.m_lNow).Minute();
  }

  // Back inside the window of ATTEND_1, so that only the marks decide the checks below.
  RecordsAt(RecordsTime(10, 0, 0));
  // The marks carry one common date. With yesterday's date none of them counts, and the attendance
  // can be taken again.
  attend.Parse(RecordsJson(R"({"A_1":1,"A_2":0,"A_3":1,"A_DATE":)" + std::to_string(kRecordsYesterday) + "}"));
  EXPECT_FALSE(attend.IsCompleteAttend(Type::ATTEND_1));
  EXPECT_TRUE(attend.ValidAttendCheck(Type::ATTEND_1)) << "yesterday's mark is not today's";
  attend.Parse(RecordsJson(R"({"A_1":1,"A_2":0,"A_3":1,"A_DATE":)" + std::to_string(kRecordsDay) + "}"));
  EXPECT_TRUE(attend.IsCompleteAttend(Type::ATTEND_1));
  EXPECT_FALSE(attend.ValidAttendCheck(Type::ATTEND_1));
  EXPECT_FALSE(attend.IsCompleteAttend(Type::ATTEND_2));
  EXPECT_FALSE(attend.IsCompleteAttend(Type::MAKE_WEAPON));
}

TEST_F(GuildRecordsTest, ChestCountersStartEachDayAndOffersAreTakenOneByOne) {
  // The daily limits are one make, three supports and one refresh, with waits of ten minutes after
  // a make and five after a support. The package has six weapons, one more than a refresh draws,
  // so the offers are a real choice.
  LoadTables({{"GUILD_TEMPLATE", R"({"GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":1},
      {"KEY":"DAILY_TOUCH_COUNT","VALUE":3},{"KEY":"DAILY_REFRESH_COUNT","VALUE":1},{"KEY":"SELECT_MINUTE","VALUE":10},
      {"KEY":"TOUCH_MINUTE","VALUE":5},{"KEY":"ITEM_LIST_PACKAGE","VALUE":"IP_CHEST_WEAPONS"}]})"},
              {"ITEM_PACKAGE_TEMPLATE", R"({"IP_CHEST_WEAPONS":[
      {"TYPE":1,"GROUP_ID":101,"DATA_ID":"W1","MIN":1,"MAX":1,"UNIT":1,"RATE":10},
      {"TYPE":1,"GROUP_ID":102,"DATA_ID":"W2","MIN":1,"MAX":1,"UNIT":1,"RATE":10},
      {"TYPE":1,"GROUP_ID":103,"DATA_ID":"W3","MIN":1,"MAX":1,"UNIT":1,"RATE":10},
      {"TYPE":1,"GROUP_ID":104,"DATA_ID":"W4","MIN":1,"MAX":1,"UNIT":1,"RATE":10},
      {"TYPE":1,"GROUP_ID":105,"DATA_ID":"W5","MIN":1,"MAX":1,"UNIT":1,"RATE":10},
      {"TYPE":1,"GROUP_ID":106,"DATA_ID":"W6","MIN":1,"MAX":1,"UNIT":1,"RATE":10}]})"}});
  EXPECT_FALSE(GuildMemberAttendData().ValidAttendCheck(eGuildFunctionType::ATTEND_1)) << "an attendance without a row";
  GuildMemberChestData chest;
  // The "8" is dropped from the offers: unlike ids, their elements must be numbers.
  chest.Parse(RecordsJson(R"({"D_T_C":3,"D_O_C":0,"D_C_TICKS":)" + std::to_string(kRecordsYesterday) +
                          R"(,"ITEM_LIST":[3,7,"8",9]})"));
  EXPECT_EQ(chest.LIST_ITEM(), (std::vector<int32_t>{3, 7, 9}));
  // Asking on a new day is what starts the counters over: afterwards the support count is 0 and
  // the date is today's. The offers are not touched by this. The null stands for a guild level
  // that adds nothing to the limits.
  EXPECT_TRUE(chest.IsValidSupport(nullptr)) << "yesterday's three supports do not count today";
  EXPECT_EQ(chest.DAILY_TOUCH_COUNT(), 0);
  EXPECT_EQ(chest.DAILY_CHEST_DATE_TICKS(), kRecordsDay);

  EXPECT_FALSE(chest.SelectChest(4, nullptr)) << "not on offer";
  // A weapon is chosen by its value in the list, not its position, and leaves the list. The make
  // is counted and the wait set to 10:00 + 10 minutes.
  ASSERT_TRUE(chest.SelectChest(7, nullptr));
  EXPECT_EQ(chest.LIST_ITEM(), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(chest.DAILY_OPEN_COUNT(), 1);
  EXPECT_EQ(chest.END_SELECT_TICKS(), RecordsTime(10, 10, 0));
  EXPECT_FALSE(chest.SelectChest(3, nullptr)) << "one make a day";
  GuildTemplateData level;
  // One extra make lifts the limit from one to two, so at this point only the wait still refuses
  // weapon 3.
  level.ADD_DAILY_OPEN_COUNT = 1;
  EXPECT_FALSE(chest.IsValidSelect(3, &level)) << "the cool-down runs";
  // The wait is over at the exact tick it ends, not one later.
  RecordsAt(RecordsTime(10, 10, 0));
  EXPECT_TRUE(chest.IsValidSelect(3, &level)) << "the level adds a make";

  ASSERT_TRUE(chest.TouchChest(nullptr));
  // Only one of the three supports is used, so it is the five-minute wait that refuses this one.
  EXPECT_FALSE(chest.TouchChest(nullptr));
  EXPECT_EQ(chest.END_TOUCH_TICKS(), RecordsTime(10, 15, 0));

  // The drawn offers replace the two that were left. They are positions in the package, hence 0 to
  // 5 for its six weapons.
  ASSERT_TRUE(chest.RefreshChest(true));
  ASSERT_EQ(chest.LIST_ITEM().size(), 5u) << "five weapons are drawn";
  for (const int32_t nIndex : chest.LIST_ITEM()) EXPECT_TRUE(nIndex >= 0 && nIndex < 6) << nIndex;
  EXPECT_FALSE(chest.RefreshChest(true)) << "one refresh a day";

  // Unlike the users of a raid, the offers are not kept when the part arrives without them.
  chest.Parse(RecordsJson(R"({"D_T_C":1})"));
  EXPECT_TRUE(chest.LIST_ITEM().empty()) << "a chest part without offers has none";
}

TEST_F(GuildRecordsTest, AMemberKeepsThePartsAnUpdateLeavesOut) {
  GuildMemberInstanceData member;
  ASSERT_TRUE(member.Parse(RecordsJson(R"({"ID":"77","STATUS":3,"GUILD_ID":8,"HONOR":40,
      "ACCOUNT_DATA":{"NICK_NAME":"Ana","ACCOUNT_LEVEL":9},"ATTEND_DATA":{"A_1":1},"CHEST_DATA":{"D_O_C":2,"ITEM_LIST":[1]},
      "RAID_DATA":{"J_C":4}})")));
  EXPECT_EQ(member.UNIQUE_ID(), 77);
  EXPECT_TRUE(member.MODIFIER());
  // Two rules in one update: plain values left out fall back to their defaults, while a part that
  // is left out, null or no object keeps its earlier content.
  ASSERT_TRUE(member.Parse(RecordsJson(R"({"ID":77,"GUILD_ID":8,"ATTEND_DATA":7,"CHEST_DATA":null})")));
  EXPECT_EQ(member.MEMBER_STATUS(), eGuildMemberStatus::NONE) << "a missing status reads as NONE";
  EXPECT_EQ(member.HONOR(), 0);
  EXPECT_EQ(member.ACCOUNT_DATA().NICKNAME(), "Ana");
  EXPECT_EQ(member.ATTEND_DATA().ATTEND_1(), 1);
  EXPECT_EQ(member.CHEST_DATA().DAILY_OPEN_COUNT(), 2);
  EXPECT_EQ(member.CHEST_DATA().LIST_ITEM().size(), 1u);
  EXPECT_EQ(member.RAID_DATA().JOIN_COUNT(), 4);

  // Raid data is kept by the record but not written. The copy made from this text must write the
  // same text again, so nothing that is written gets lost on reading.
  const json::NodePtr dic = member.ToDictionary();
  EXPECT_FALSE(dic->Has("RAID_DATA"));
  EXPECT_EQ(dic->Get("ACCOUNT_DATA")->Get("NICK_NAME")->AsString(), "Ana");
  const auto pCopy = GuildMemberInstanceData::CreateInstanceData(dic);
  EXPECT_EQ(pCopy->ToDictionary()->ToString(), dic->ToString());

  ASSERT_TRUE(
      member.Parse(RecordsJson(R"({"ID":77,"STATUS":2,"GUILD_ID":8,"RAID_DATA":{"J_C":4,"T_J_C":6,"DATE":1}})")));
  // Leaving a guild clears the guild id, the attendance marks and the current join count. The
  // total of six joins belongs to the player and stays.
  member.ResetStatus();
  EXPECT_EQ(member.GUILD_ID(), 0);
  EXPECT_EQ(member.ATTEND_DATA().ATTEND_1(), 0);
  EXPECT_EQ(member.RAID_DATA().JOIN_COUNT(), 0);
  EXPECT_EQ(member.RAID_DATA().TOTAL_JOIN_COUNT(), 6);
}

// ---- Guilds ----

TEST_F(GuildRecordsTest, AGuildMergesItsArraysAndSkipsWhatIsNoRecord) {
  GuildInstanceData guild;
  // Each array holds an element that is no object, and they do not all react alike: history,
  // requests and raids skip it and read on, while the chests stop there, so chest 11 is never
  // read.
  ASSERT_TRUE(guild.Parse(RecordsJson(R"({"ID":8,"NAME":"Owls","CONDITION":{"CONDITION":1,"REQUIRE_LEVEL":30},
      "NOTICE":{"TICKS":5,"WRITER":77,"NOTICE":"hi"},
      "HISTORY":[{"ID":1,"TYPE":4,"T_S_1":"Ana"},7,{"ID":2,"TYPE":6}],
      "CHEST":[{"ID":10,"USER_ID":77},7,{"ID":11}],
      "REQUEST":[{"ID":500,"TARGET_UNIQUE_ID":90,"JOIN_REQUEST_TICKS":3},"x",{"ID":501,"TARGET_UNIQUE_ID":91}],
      "ARTIFACT":[{"ID":"9007199254740993","ITEM_TKEY":"GUILD_ARTIFACT_14","LEVEL":2},{"ID":21,"LEVEL":1}],
      "RAID":[{"ID":30,"INDEX":1,"STATUS":1},{"ID":31,"INDEX":201,"END":true},5]})")));
  EXPECT_EQ(guild.NOTICE_DATA().NOTICE(), "hi");
  ASSERT_EQ(guild.LIST_HISTORY().size(), 2u) << "a history line that is no object is skipped";
  EXPECT_EQ(guild.DIC_GUILD_CHEST().Size(), 1u) << "the chest list ends at its first non-object";
  EXPECT_EQ(guild.DIC_GUILD_REQUEST().Size(), 2u);
  // This id is 2^53 + 1, which a double cannot hold; it is found only if the text is read as an
  // integer.
  EXPECT_NE(guild.GetArtifact(9007199254740993), nullptr) << "an id as decimal text is the same id";
  // A raid marked as ended goes into the completed table at once. Lookups by row index see the
  // current ones alone, while a lookup by raid id finds both.
  EXPECT_EQ(guild.DIC_GUILD_RAID().Size(), 1u);
  EXPECT_EQ(guild.DIC_GUILD_RAID_COMPLETE().Size(), 1u);
  EXPECT_EQ(guild.GetCurrentRaid()->UNIQUE_ID(), 30);
  EXPECT_EQ(guild.GetRaidByIndex(1)->UNIQUE_ID(), 30);
  EXPECT_EQ(guild.GetRaidByIndex(201), nullptr) << "ended raids are not searched";
  EXPECT_EQ(guild.GetRaidInstanceData(31)->GUILD_RAID_INDEX(), 201);

  // History lines are matched by their id, requests by the user they concern. User 90's request is
  // replaced and 91's stays, so there are still two. Raid 30 moves from the current to the
  // completed raids, which then number two.
  ASSERT_TRUE(guild.Parse(RecordsJson(R"({"ID":8,"NAME":"Owls",
      "HISTORY":[{"ID":2,"TYPE":7},{"ID":3,"TYPE":8}],
      "REQUEST":[{"ID":600,"TARGET_UNIQUE_ID":90,"JOIN_REQUEST_TICKS":9}],
      "RAID":[{"ID":30,"INDEX":1,"END":true}]})")));
  EXPECT_EQ(guild.JOIN_CONDITION().JOIN_CONDITION(), eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM)
      << "no condition keeps the condition";
  EXPECT_EQ(guild.JOIN_CONDITION().REQUIRE_LEVEL(), 30);
  EXPECT_EQ(guild.NOTICE_DATA().NOTICE(), "");
  EXPECT_EQ(guild.NOTICE_DATA().WRITER_UNIQUE_ID(), 0) << "no notice empties it";
  ASSERT_EQ(guild.LIST_HISTORY().size(), 3u);
  EXPECT_EQ(guild.LIST_HISTORY()[1]->HISTORY_TYPE(), eGuildHistoryType::MEMBER_RANK_CHANGE) << "updated in place";
  EXPECT_EQ(guild.LIST_HISTORY()[2]->UNIQUE_ID(), 3) << "a new line goes last";
  const GuildRequestInstanceData* pRequest = guild.GetRequestData(90);
  ASSERT_NE(pRequest, nullptr);
  EXPECT_EQ(pRequest->UNIQUE_ID(), 600) << "a second request of the user replaces the first, its id too";
  EXPECT_EQ(pRequest->JOIN_REQUEST_TICKS(), 9);
  EXPECT_EQ(guild.DIC_GUILD_REQUEST().Size(), 2u);
  EXPECT_EQ(guild.GetCurrentRaid(), nullptr) << "an ended raid leaves the current raids";
  EXPECT_EQ(guild.DIC_GUILD_RAID_COMPLETE().Size(), 2u);
  EXPECT_EQ(guild.DIC_GUILD_CHEST().Size(), 1u) << "a missing array changes nothing";

  // An answer that arrives late must not bring an ended raid back.
  guild.RefreshRaid(RecordsJson(R"({"ID":30,"INDEX":1,"END":false})"));
  EXPECT_EQ(guild.GetCurrentRaid(), nullptr) << "an ended raid stays ended";
  guild.RefreshRaid(RecordsJson(R"({"ID":32,"INDEX":2})"));
  // A null node is ignored and leaves raid 32 in place.
  guild.RefreshRaid(nullptr);
  EXPECT_EQ(guild.GetRaidByIndex(2)->UNIQUE_ID(), 32);
}

// The chest was finished at 9:00 and the clock stands at 10:00, so at first only the supporter is
// lacking. Later the clock goes back to 8:00 to take away the other condition.
TEST_F(GuildRecordsTest, AChestIsRewardedOnlyOnceFinishedAndSupported) {
  GuildChestInstanceData chest;
  const std::string strEnd = std::to_string(RecordsTime(9, 0, 0));
  ASSERT_TRUE(chest.Parse(RecordsJson(R"({"ID":10,"USER_ID":77,"END_TICKS":)" + strEnd + "}")));
  EXPECT_FALSE(chest.IsRewardMode()) << "nobody supported it";
  // One of the two shares is taken, the owner's; the supporter's is still open, so not everything
  // is received.
  ASSERT_TRUE(chest.Parse(
      RecordsJson(R"({"ID":10,"USER_ID":77,"TOUCH_USER_ID":78,"SELF_RECV":true,"END_TICKS":)" + strEnd + "}")));
  EXPECT_TRUE(chest.IsRewardMode());
  EXPECT_FALSE(chest.IsAllRecv());
  RecordsAt(RecordsTime(8, 0, 0));
  EXPECT_FALSE(chest.IsRewardMode()) << "not finished yet";
  EXPECT_EQ(chest.ToDictionary()->Get("TOUCH_RECV")->AsBool(), false);
}

TEST_F(GuildRecordsTest, TheShortRecordReadsItsCountsAndNeedsANode) {
  const auto pSimple = GuildSimpleInstanceData::CreateSimpleInstance(RecordsJson(
      R"({"ID":8,"NAME":"Owls","MAX_MEMBER":30,"MEMBER_COUNT":12,"MASTER":"Ana","CONDITION":{"CONDITION":1}})"));
  ASSERT_NE(pSimple, nullptr);
  EXPECT_EQ(pSimple->MAX_MEMBER_COUNT, 30);
  EXPECT_EQ(pSimple->MEMBER_COUNT, 12);
  EXPECT_EQ(pSimple->GUILD_MASTER_NICKNAME, "Ana");
  EXPECT_EQ(pSimple->JOIN_CONDITION.JOIN_CONDITION(), eGuildJoinCondition::GUILD_JOIN_CONDITION_CONFIRM);
  EXPECT_EQ(GuildSimpleInstanceData::CreateSimpleInstance(nullptr), nullptr);
  // A node that is not an object gives no record, just like a null one.
  EXPECT_EQ(GuildSimpleInstanceData::CreateSimpleInstance(json::Node::MakeInt(3)), nullptr);
}

TEST_F(GuildRecordsTest, TheChangedOnlyWritersCountArtifactsAndRaidsAsSent) {
  GuildInstanceData guild;
  ASSERT_TRUE(guild.Parse(RecordsJson(R"({"ID":8,"ARTIFACT":[{"ID":20,"ITEM_TKEY":"A"}],"RAID":[{"ID":30}],
      "CHEST":[{"ID":10}]})")));
  // Records are marked as changed when parsed, and writing with true clears the mark of each one
  // written. That makes the order of these calls matter: the same call finds nothing the second
  // time. Writing with false ignores the marks and gives everything.
  EXPECT_EQ(guild.ToArrayArtifact(true)->Size(), 1u);
  EXPECT_EQ(guild.ToArrayArtifact(true)->Size(), 0u);
  EXPECT_EQ(guild.ToArrayArtifact(false)->At(0)->Get("ID")->AsString(), "20");
  EXPECT_EQ(guild.ToArrayRaid(true)->Size(), 1u);
  EXPECT_EQ(guild.ToArrayRaid(true)->Size(), 0u);
  EXPECT_EQ(guild.ToArrayChest(true)->Size(), 1u);
  EXPECT_EQ(guild.ToArrayChest(true)->Size(), 1u) << "chests stay marked";
  EXPECT_EQ(guild.ToSimpleDictionary()->Get("MEMBER_COUNT")->AsInt(), 0);
  EXPECT_FALSE(guild.ToDictionary()->Has("MEMBER_COUNT"));
}

}  // namespace
