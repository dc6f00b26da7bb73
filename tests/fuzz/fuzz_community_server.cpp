// The local community server's dispatcher on any input, on an in-memory store with a logged-in
// user: a packet type and its body (every frame type the server reads: the login, the
// withdrawal, the summary, the acknowledgement, the reports, the rankings, the guild and raid
// frames, the arena frames, and any other), a packed table's text (read by the competitions, the
// guild rules and the arena), or a whole packed content. Never a crash; every answer is JSON with
// a result; a frame that is refused changes no row of the store.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "FuzzSupport.h"
#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityArena.h"
#include "local/community/CommunityBattleSoul.h"
#include "local/community/CommunityChatFeature.h"
#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityDispatcher.h"
#include "local/community/CommunityGuildFeature.h"
#include "local/partner/CommunityToken.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"

namespace {

constexpr int64_t kFuzzContestNow = DateTime::FromDate(2026, 6, 1).Ticks();

struct stFuzzCommunity {
  community::CommunityDispatcher m_Server;
  community::CommunityCompetitions* m_pContest = nullptr;
};

stFuzzCommunity& FuzzCommunity() {
  static stFuzzCommunity* s_pCommunity = [] {
    auto* pCommunity = new stFuzzCommunity();
    community::CommunityDispatcher& server = pCommunity->m_Server;
    server.SetClock([] { return kFuzzContestNow; });
    auto pContest = std::make_unique<community::CommunityCompetitions>(server.Env());
    pCommunity->m_pContest = pContest.get();
    auto pAccounts = std::make_unique<community::CommunityAccounts>(server.Env());
    auto pGuilds = std::make_unique<community::CommunityGuildFeature>(server.Env(), *pAccounts, 5489);
    community::CommunityGuilds& guilds = pGuilds->Guilds();
    // The arena with its seed profiles, and user 1 enrolled with them offered, so the start, end
    // and revenge frames reach their matches.
    auto pArena = std::make_unique<community::CommunityArena>(server.Env(), *pContest);
    pArena->SetSeed(std::string(community::ArenaSeedText()));
    pArena->LoadTable("ARENA_TEMPLATE", R"({"PUBLIC":[{"DEFAULT_SCORE":1000,"INCREASE_WIN_SCORE":20,
        "DECREASE_LOSE_SCORE":10}],"LEAGUE_TYPE":[{"LEAGUE_TYPE":0,"MIN_ACCOUNT_LEVEL":1,"MAX_ACCOUNT_LEVEL":99}],
        "RANKING_REWARD":[{"ARENA_REWARD_TYPE":1,"LEAGUE_TYPE":0,"MIN_PER":0,"MAX_PER":1,"REWARD_PACKAGE":"P",
        "REWARD_PACKAGE_COUNT":1}]})");
    auto pChat = std::make_unique<community::CommunityChatFeature>(server.Env(), *pAccounts);
    // Blocks from the second report on, so the reports reach the cloud writes.
    pChat->LoadTable("CHAT_INFO", R"({"CHAT_INFO":[{"MAX_REPORT_COUNT":3,"RETRY_REPORT_HOUR":1,"MAX_BLOCK_COUNT":2,
        "GM":["GM"]}],"BLOCK":[{"START_BLOCK_NUM":2,"END_BLOCK_NUM":9,"BLOCK_MINUTE":5}]})");
    std::string strError;
    FUZZ_CHECK(server.AddFeature(std::move(pAccounts), strError));
    FUZZ_CHECK(server.AddFeature(std::move(pContest), strError));
    FUZZ_CHECK(server.AddFeature(std::move(pGuilds), strError));
    auto pBattleSoul = std::make_unique<community::CommunityBattleSoul>(server.Env(), *pArena);
    FUZZ_CHECK(server.AddFeature(std::move(pArena), strError));
    FUZZ_CHECK(server.AddFeature(std::move(pBattleSoul), strError));
    FUZZ_CHECK(server.AddFeature(std::move(pChat), strError));
    FUZZ_CHECK(server.OpenStore("", strError));
    guilds.LoadTable("GUILD_TEMPLATE", R"({"GUILD_TEMPLATE":[{"LEVEL":1,"MEMBER":5,"EXP":0,"SUB_MASTER":1}],
        "GUILD_FUNCTION_EXP":[{"TYPE":"ATTEND_1","EXP":10,"GUILD_POINT":1}],
        "GUILD_CHEST_PUBLIC":[{"KEY":"DAILY_OPEN_COUNT","VALUE":1},{"KEY":"DAILY_TOUCH_COUNT","VALUE":1},
          {"KEY":"DAILY_REFRESH_COUNT","VALUE":2},{"KEY":"ITEM_LIST_PACKAGE","VALUE":"P"},{"KEY":"REWARD_TIME","VALUE":60}]})");
    guilds.LoadTable("ITEM_TEMPLATE", R"({"G":{"GUILD_ARTIFACT_14":{"TYPE":2100,"SUB_SHEET":["S"]}}})");
    // Raid 1 of a boss with 1000 HP and a ten-kill mission, so the raid frames reach every phase.
    guilds.LoadTable("GUILD_TEMPLATE", R"({"GUILD_RAID":[{"INDEX":1,"EPISODE_ID":8000,"ACT_ID":1,"BOSS_TEMPLATE":"B",
        "CLEAR_GXP":10,"CONDITION_KEY":"LV","SPAWN_TIME_LIMIT":10,"RAID_TIME_LIMIT":120,"COMPLETE_TIME_LIMIT":60}]})");
    guilds.LoadTable("STAGE_TEMPLATE", R"({"R":[{"EPISODE_ID":8000,"ACT_ID":1}]})");
    guilds.LoadTable("CHARACTER_TEMPLATE", R"({"MONSTER":{"B":{"SHEET":"SB"}}})");
    guilds.LoadTable("STAT_SHEET", R"({"SB":[{"STAT_NAME":"HP","TYPE":0,"STAT":1000}]})");
    guilds.LoadTable("MISSION_INFO", R"({"RAID_1":[{"MISSION_TKEY":"M"}]})");
    guilds.LoadTable("MISSION_TEMPLATE", R"({"M":[{"CONDITION_KEY":"K"}]})");
    guilds.LoadTable("MISSION_CONDITION", R"({"C":{"K":{"TYPE":202,"COUNT":10},"LV":{"TYPE":7000,"LEVEL":1}}})");
    // A guild of user 1 with user 2's join request, so the officer frames have targets.
    for (const auto& [lUser, nPacket, pBody] :
         {std::tuple<int64_t, int, const char*>{1, 13, R"({"GUILD_NAME":"Fuzz","JOIN_CONDITION":1})"},
          {2, 20, R"({"GUILD_ID":1})"},
          {1, 53, R"({"ARENA_CHARACTER":[{"CHAR_TKEY":"CHAR_RAUL"}],"ACCOUNT_DATA":{"ACCOUNT_LEVEL":2}})"},
          {1, 51, "{}"}}) {
      community::stCommunitySession session{true, lUser};
      const json::stParseResult body = json::Parse(pBody);
      (void)server.Handle(session, {nPacket, pBody, body.m_Node});
    }
    community::CommunityCompetitions& contest = *pCommunity->m_pContest;
    contest.LoadTable("MISSION_CONDITION", R"({"A":{"KILLS":{"TYPE":202},"GOLD":{"TYPE":1,"ITEM_TKEY":"GOLD"}}})");
    contest.LoadTable("ITEM_PACKAGE_TEMPLATE", R"({"P":[{"TYPE":1,"DATA_ID":"GEM","MIN":1,"MAX":3}]})");
    contest.LoadTable("BREEZE_MISSION_TEMPLATE", R"({"BREEZE_MISSION_TEMPLATE":[
        {"TEMPLATE_KEY":"KILL","CONDITION_KEY":"KILLS","START_DATE":"2026-01-01","END_DATE":"2026-12-30","REWARD_TKEY":"R"},
        {"TEMPLATE_KEY":"GOLD","CONDITION_KEY":"GOLD","START_DATE":"2026-01-01","END_DATE":"2026-12-30"}],
        "R":[{"REWARD_TYPE":1,"MIN_PER":0,"MAX_PER":1,"REWARD_PACKAGE":"P","REWARD_PACKAGE_COUNT":2}]})");
    return pCommunity;
  }();
  return *s_pCommunity;
}

// Every row of every table, as text: what a refused frame must leave as it was.
std::string StoreRows(community::CommunityStore& store) {
  std::string strRows;
  for (const auto& table : store.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const std::string strTable = device::SqlText(table, 0);
    strRows += strTable + ":";
    // The names come from the store itself, never from the input.
    for (const auto& row : store.Query("SELECT * FROM \"" + strTable + "\" ORDER BY rowid")) {
      for (size_t nColumn = 0; nColumn < row.size(); ++nColumn) {
        strRows += device::SqlText(row, nColumn) + "|" + std::to_string(device::SqlReal(row, nColumn)) + ",";
      }
      strRows += ";";
    }
  }
  return strRows;
}

bool IsWholePacket(std::string_view strPart, int& nPacket) {
  if (strPart.empty() || strPart.size() > 6) return false;
  nPacket = 0;
  for (const char c : strPart) {
    if (c < '0' || c > '9') return false;
    nPacket = nPacket * 10 + (c - '0');
  }
  return true;
}

// The partner-token login check on a login body, and on the same text signed as a token's payload
// by the service's key: no body made without the key is taken, and a signed payload is taken only
// for the id it names and while it is good.
void FuzzPartnerToken(std::string_view strText) {
  static const auto s_pKey = std::make_shared<const partner::RsaKey>(*partner::RsaKey::Generate());
  static const community::LoginCheck s_check =
      community::PartnerTokenLoginCheck(s_pKey, [] { return kFuzzContestNow; });
  const json::stParseResult parsed = json::Parse(strText);
  int64_t lUserId = 0;
  FUZZ_CHECK(!s_check(parsed.Ok() ? parsed.m_Node : nullptr, lUserId));
  const auto signature = s_pKey->Sign(strText);
  FUZZ_CHECK(signature.has_value());
  const std::string strToken = text::Base64Encode(strText) + "." + text::Base64Encode(*signature);
  const auto token = partner::ReadCommunityToken(strToken, *s_pKey);
  if (!token) return;
  FUZZ_CHECK(token->m_lUserId >= 1);
  json::NodePtr body = json::Node::MakeObject();
  body->Set("ID", json::Node::MakeInt(token->m_lUserId));
  body->Set("TOKEN", json::Node::MakeString(strToken));
  FUZZ_CHECK(s_check(body, lUserId) ==
             (strToken.size() <= partner::kMaxCommunityTokenBytes && token->m_lExpiresTicks > kFuzzContestNow));
}

}  // namespace

// The first part names what the rest is: a packet number, a frame body; "DATA", a whole packed
// content; "TOKEN", a login body or a community token's payload; any other text, a table key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  stFuzzCommunity& community = FuzzCommunity();
  community::CommunityDispatcher& server = community.m_Server;
  int nPacket = 0;
  if (IsWholePacket(listPart[0], nPacket)) {
    const json::stParseResult parsed = json::Parse(listPart[1]);
    community::stCommunityFrame frame{nPacket, std::string(listPart[1]),
                                      parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr};
    // Each input comes from user 1's connection, logged in; a login frame may change that.
    community::stCommunitySession session{true, 1};
    const std::string strBefore = StoreRows(server.Store());
    const community::stCommunityOutgoing outgoing = server.Handle(session, frame);
    if (outgoing.m_nResult != 0) FUZZ_CHECK(StoreRows(server.Store()) == strBefore);
    FUZZ_CHECK(outgoing.m_bClose == (nPacket == community::CommunityDispatcher::kLoginPacket && !session.m_bLoggedIn));
    for (const auto& answer : outgoing.m_listAnswer) {
      const json::stParseResult body = json::Parse(answer.m_strBody);
      FUZZ_CHECK(body.Ok() && body.m_Node->IsObject() && body.m_Node->Get("PACKET_RESULT") != nullptr);
    }
  } else if (listPart[0] == "TOKEN") {
    FuzzPartnerToken(listPart[1]);
  } else if (listPart[0] == "DATA") {
    community::CommunityDispatcher tables;
    std::string strError;
    FUZZ_CHECK(tables.AddFeature(std::make_unique<community::CommunityCompetitions>(tables.Env()), strError));
    (void)tables.LoadGameData(listPart[1], strError);
  } else {
    community::CommunityDispatcher tables;
    auto pContest = std::make_unique<community::CommunityCompetitions>(tables.Env());
    (void)pContest->LoadTable(listPart[0], listPart[1]);
    community::CommunityArena arena(tables.Env(), *pContest);
    (void)arena.LoadTable(listPart[0], listPart[1]);
    community::CommunityGuildRules rules;
    (void)rules.LoadTable(listPart[0], listPart[1]);
    for (const int32_t nIndex : {0, 1, 99, 201, 301}) {
      if (const community::stGuildRaidRule* pRaid = rules.Raid(nIndex)) (void)rules.BossFullHP(*pRaid);
      (void)rules.RaidMissions(nIndex);
    }
  }
  (void)server.Tick({1});
  return 0;
}
