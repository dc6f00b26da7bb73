// The local community server's readers on any input, on an in-memory store: a packet type and
// body (the reported events and ranking requests, with a login first; the guild frames of user 1
// in a guild with user 2), or a packed table's text. Never a crash; a ranking answer is always
// JSON with a result; a frame the server drops changes no standing; a refused guild frame changes
// no row.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityGuilds.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"
#include "platform/json/Json.h"

namespace {

constexpr int64_t kFuzzContestNow = DateTime::FromDate(2026, 6, 1).Ticks();

community::CommunityCompetitions& FuzzContest() {
  static community::CommunityCompetitions* s_pContest = [] {
    auto* pContest = new community::CommunityCompetitions();
    std::string strError;
    FUZZ_CHECK(pContest->Open("", strError));
    pContest->LoadTable("MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202},"GOLD":{"TYPE":1,"ITEM_TKEY":"GOLD"}}})");
    pContest->LoadTable("ITEM_PACKAGE_TEMPLATE", R"({"P":[{"TYPE":1,"DATA_ID":"GEM","MIN":1,"MAX":3}]})");
    pContest->LoadTable("BREEZE_MISSION_TEMPLATE", R"({"BREEZE_MISSION_TEMPLATE":[
        {"TEMPLATE_KEY":"KILL","CONDITION_KEY":"KILLS","START_DATE":"2026-01-01","END_DATE":"2026-12-30","REWARD_TKEY":"R"},
        {"TEMPLATE_KEY":"GOLD","CONDITION_KEY":"GOLD","START_DATE":"2026-01-01","END_DATE":"2026-12-30"}],
        "R":[{"REWARD_TYPE":1,"MIN_PER":0,"MAX_PER":1,"REWARD_PACKAGE":"P","REWARD_PACKAGE_COUNT":2}]})");
    pContest->Login(1, kFuzzContestNow);
    return pContest;
  }();
  return *s_pContest;
}

// The guilds on a store of the fuzzer's own, which runs each frame in a transaction as the server does.
struct stFuzzGuilds {
  device::SqlConnection m_Db;
  community::CommunityGuilds m_Guilds;
};

stFuzzGuilds& FuzzGuilds() {
  static stFuzzGuilds* s_pGuilds = [] {
    auto* pGuilds = new stFuzzGuilds();
    std::string strError;
    FUZZ_CHECK(pGuilds->m_Db.Open("URI=file::memory:", strError));
    for (const std::string& strStep : community::CommunityGuilds::Migrations()) {
      FUZZ_CHECK(pGuilds->m_Db.ExecuteScript(strStep, strError));
    }
    device::SqlConnection& db = pGuilds->m_Db;
    pGuilds->m_Guilds.SetStore(
        [&db](const std::string& strSql, const std::vector<AnyValue>& listParams) {
          std::string strIgnored;
          return db.Execute(strSql, listParams, strIgnored);
        },
        [&db](const std::string& strSql, const std::vector<AnyValue>& listParams) {
          std::vector<device::SqlRow> listRow;
          std::string strIgnored;
          (void)db.Query(strSql, listParams, listRow, strIgnored);
          return listRow;
        });
    community::CommunityGuilds& guilds = pGuilds->m_Guilds;
    guilds.LoadTable("GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5,"EXP":0,"SUB_MASTER":1}],
        "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","EXP":10,"GUILD_POINT":1}],
        "GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":1},{"KEY":"DAILY_TOUCH_COUNT","VALUE":1},
          {"KEY":"DAILY_REFRESH_COUNT","VALUE":2},{"KEY":"ITEM_LIST_PACKAGE","VALUE":"P"},{"KEY":"REWARD_TIME","VALUE":60}]})");
    guilds.LoadTable("ITEM_PACKAGE_TEMPLATE", R"({"P":[{"TYPE":1,"RATE":1}]})");
    guilds.LoadTable("ITEM_TEMPLATE", R"({"G":{"GUILD_ARTIFACT_14":{"TYPE":2100,"SUB_SHEET":["S"]}}})");
    for (const int64_t lUser : {1, 2}) {
      json::NodePtr login = json::Node::MakeObject();
      guilds.AddLogin(lUser, *login, kFuzzContestNow);
    }
    (void)guilds.Handle(13, 1, json::Parse(R"({"GUILD_NAME":"Fuzz","JOIN_CONDITION":1})").m_Node, kFuzzContestNow);
    (void)guilds.Handle(20, 2, json::Parse(R"({"GUILD_ID":1})").m_Node, kFuzzContestNow);
    return pGuilds;
  }();
  return *s_pGuilds;
}

std::string GuildRows(device::SqlConnection& db) {
  std::string strRows;
  for (const char* pTable :
       {"guild", "guild_member", "guild_chest", "guild_history", "guild_request", "guild_artifact"}) {
    std::vector<device::SqlRow> listRow;
    std::string strError;
    FUZZ_CHECK(db.Query(std::string("SELECT * FROM ") + pTable + " ORDER BY rowid", {}, listRow, strError));
    for (const auto& row : listRow) {
      for (size_t nColumn = 0; nColumn < row.size(); ++nColumn) strRows += device::SqlText(row, nColumn) + ",";
      strRows += ";";
    }
  }
  return strRows;
}

}  // namespace

// The first part names what the rest is: "59" or "60" a frame body, any other text a table key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  community::CommunityCompetitions& contest = FuzzContest();
  const json::stParseResult parsed = json::Parse(listPart[1]);
  const json::NodePtr body = parsed.Ok() ? parsed.m_Node : nullptr;
  if (listPart[0] == "59") {
    double dBefore = 0;
    int64_t lRank = 0;
    FUZZ_CHECK(contest.Standing("KILL", 1, dBefore, lRank));
    const bool bCounted = contest.AddValue(1, body, kFuzzContestNow);
    double dAfter = 0;
    FUZZ_CHECK(contest.Standing("KILL", 1, dAfter, lRank));
    FUZZ_CHECK(bCounted || dAfter == dBefore);
  } else if (listPart[0] == "60") {
    const json::stParseResult answer = json::Parse(contest.Ranking(body));
    FUZZ_CHECK(answer.Ok() && answer.m_Node->Get("PACKET_RESULT") != nullptr);
  } else if (const int nPacket = std::atoi(std::string(listPart[0]).c_str());
             community::CommunityGuilds::Serves(nPacket) && listPart[0] == std::to_string(nPacket)) {
    stFuzzGuilds& guilds = FuzzGuilds();
    const std::string strBefore = GuildRows(guilds.m_Db);
    std::string strError;
    FUZZ_CHECK(guilds.m_Db.Begin(strError));
    const json::stParseResult answer = json::Parse(guilds.m_Guilds.Handle(nPacket, 1, body, kFuzzContestNow));
    FUZZ_CHECK(answer.Ok() && answer.m_Node->Get("PACKET_RESULT") != nullptr);
    if (guilds.m_Guilds.LastResult() == 0) {
      FUZZ_CHECK(guilds.m_Db.Commit(strError));
    } else {
      guilds.m_Db.Rollback();
      FUZZ_CHECK(GuildRows(guilds.m_Db) == strBefore);
    }
  } else {
    community::CommunityCompetitions tables;
    (void)tables.LoadTable(listPart[0], listPart[1]);
    std::string strError;
    (void)tables.LoadGameData(listPart[1], strError);
    community::CommunityGuilds guildTables;
    (void)guildTables.LoadTable(listPart[0], listPart[1]);
  }
  (void)contest.Tick(kFuzzContestNow, {1});
  return 0;
}
