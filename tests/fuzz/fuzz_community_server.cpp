// The local community server's readers on any input, on an in-memory store: a packet type and
// body (the reported events and ranking requests, with a login first), or a packed table's text.
// Never a crash; a ranking answer is always JSON with a result; a frame the server drops changes
// no standing.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "local/community/CommunityCompetitions.h"
#include "platform/common/DateTime.h"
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
  } else {
    community::CommunityCompetitions tables;
    (void)tables.LoadTable(listPart[0], listPart[1]);
    std::string strError;
    (void)tables.LoadGameData(listPart[1], strError);
  }
  (void)contest.Tick(kFuzzContestNow, {1});
  return 0;
}
