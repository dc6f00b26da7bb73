/*
 * Runs a weekly arena on SQL tables: profiles with a stored rank, open matches, fight history and
 * the final ranks of ended seasons. Each packet passes through _Handle, which puts the seeds in
 * place and settles an ended season before the packet's own method runs. A fight goes from
 * _GetEnemys, which saves the offered opponents, through _Start or _Revenge, which open a match,
 * to _End, which closes it, moves the score and writes both sides' history. Ranks are stored
 * values, so a change of score or league must be followed by _Rerank. Tick does the same
 * settlement by the clock and tells the online players.
 */
#include "local/community/CommunityArena.h"

#include <algorithm>
#include <cmath>

#include "local/community/CommunityCompetitions.h"
#include "local/community/CommunityContent.h"
#include "local/community/CommunityStore.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"

namespace community {

// The rules read from the table, held as one value so that LoadTable can build a new set aside and
// swap it in whole. A default set has zero scores, no leagues and no rewards, and the rest of the
// code works with it.
struct CommunityArena::stRules {
  // A league covers the account levels from the minimum to the maximum, both included.
  struct stLeague {
    int32_t m_nLeague = 0;
    int64_t m_lMinLevel = 0;
    int64_t m_lMaxLevel = 0;
  };
  // m_nType decides which condition counts: m_lRanking for an exact rank, the Per pair for a share
  // of the league, the Score pair for a score range. The other conditions are ignored for that
  // row.
  struct stReward {
    int32_t m_nType = 0;
    int32_t m_nLeague = 0;
    int64_t m_lRanking = 0;
    // Kept as float because _Settle rounds the share it compares with them to float as well.
    float m_fMinPer = 0;
    float m_fMaxPer = 0;
    int64_t m_lMinScore = 0;
    int64_t m_lMaxScore = 0;
    std::string m_strPackage;
    int32_t m_nCount = 0;
    std::string m_strTitle;
    std::string m_strDesc;
  };
  int64_t m_lDefaultScore = 0;
  int64_t m_lWinScore = 0;
  int64_t m_lLoseScore = 0;
  std::vector<stLeague> m_listLeague;
  std::vector<stReward> m_listReward;
};

namespace {

// eArenaReward
constexpr int32_t kArenaRewardRanking = 0;
// The share is the rank divided by the league's size, so a smaller value is a better place.
constexpr int32_t kArenaRewardPer = 1;
constexpr int32_t kArenaRewardScore = 2;
// The reported results, from the attacker's side.
constexpr int32_t kArenaDraw = 0;
constexpr int32_t kArenaLose = 1;
constexpr int32_t kArenaWin = 2;
// Tells which side of the fight the history row's self was on. _Revenge accepts only rows with the
// defending side.
constexpr int32_t kCombatAttack = 0;
constexpr int32_t kCombatDefend = 1;

// The profile's columns in the order ArenaProfileObject reads them.
constexpr const char* kProfileColumns =
    "user_id, league, score, ranking, season, prev_ranking, prev_season, prev_league, prev_score, t_w, t_d, t_l, "
    "w_w, w_d, w_l, team, account, pet, match_list, level, seed";

// The result is not null: text that does not parse, or holds the wrong kind of value, becomes an
// empty array or object, so callers can read from it without a check.
json::NodePtr ArenaParsed(const std::string& strText, bool bArray) {
  const json::stParseResult parsed = json::Parse(strText);
  if (parsed.Ok() && (bArray ? parsed.m_Node->IsArray() : parsed.m_Node->IsObject())) return parsed.m_Node;
  return bArray ? json::Node::MakeArray() : json::Node::MakeObject();
}

// Ids go out as text because a JSON reader that holds numbers as doubles is exact only up to 2^53.
json::NodePtr ArenaId(int64_t lId) { return json::Node::MakeString(std::to_string(lId)); }

// A body's id member: a whole number, or its decimal text (ids use all 64 bits); 0 otherwise.
int64_t ArenaBodyId(const json::NodePtr& body, const char* pKey) {
  const json::NodePtr value = body && body->IsObject() ? body->Get(pKey) : nullptr;
  if (!value) return 0;
  if (value->IsInt()) return value->AsLong();
  return value->IsString() ? RowWhole(body, pKey) : 0;
}

}  // namespace

CommunityArena::CommunityArena(const stCommunityEnv& env, CommunityCompetitions& mail)
    : m_Env(env), m_Mail(mail), m_pRules(std::make_unique<stRules>()) {}

// Defined here, where stRules is complete: unique_ptr needs the full type to delete it.
CommunityArena::~CommunityArena() = default;

// Some columns carry rules. reached is a growing counter that says who got to a score first and
// breaks ties in _Rerank. heroes repeats the team's size so that queries can leave out empty teams
// without reading JSON. The key of arena_match allows one match opened per user, and the CHECK on
// arena_season allows a single row, the season last settled into.
std::vector<std::string> CommunityArena::Migrations() const {
  return {R"(
CREATE TABLE arena_profile (user_id INTEGER PRIMARY KEY, seed INTEGER NOT NULL DEFAULT 0,
  league INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0, ranking INTEGER NOT NULL DEFAULT 0,
  reached INTEGER NOT NULL DEFAULT 0, season INTEGER NOT NULL DEFAULT 0, prev_ranking INTEGER NOT NULL DEFAULT 0,
  prev_season INTEGER NOT NULL DEFAULT 0, prev_league INTEGER NOT NULL DEFAULT 0, prev_score INTEGER NOT NULL DEFAULT 0,
  t_w INTEGER NOT NULL DEFAULT 0, t_d INTEGER NOT NULL DEFAULT 0, t_l INTEGER NOT NULL DEFAULT 0,
  w_w INTEGER NOT NULL DEFAULT 0, w_d INTEGER NOT NULL DEFAULT 0, w_l INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 0, heroes INTEGER NOT NULL DEFAULT 0, team TEXT NOT NULL DEFAULT '[]',
  pet TEXT NOT NULL DEFAULT '{}', account TEXT NOT NULL DEFAULT '{}', match_list TEXT NOT NULL DEFAULT '[]');
CREATE TABLE arena_match (user_id INTEGER PRIMARY KEY, target_id INTEGER NOT NULL, opened INTEGER NOT NULL,
  history_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE arena_history (id INTEGER PRIMARY KEY AUTOINCREMENT, self_id INTEGER NOT NULL,
  target_id INTEGER NOT NULL, prev_score INTEGER NOT NULL, prev_ranking INTEGER NOT NULL, next_score INTEGER NOT NULL,
  next_ranking INTEGER NOT NULL, target_score INTEGER NOT NULL, target_ranking INTEGER NOT NULL,
  league INTEGER NOT NULL, season INTEGER NOT NULL, result INTEGER NOT NULL, combat INTEGER NOT NULL,
  time INTEGER NOT NULL, s_p TEXT NOT NULL, s_n TEXT NOT NULL, s_g TEXT NOT NULL, s_a_l INTEGER NOT NULL,
  t_p TEXT NOT NULL, t_n TEXT NOT NULL, t_g TEXT NOT NULL, t_a_l INTEGER NOT NULL, revenge INTEGER NOT NULL DEFAULT 0);
CREATE TABLE arena_season (id INTEGER PRIMARY KEY CHECK (id = 1), year INTEGER NOT NULL, week INTEGER NOT NULL);
CREATE TABLE arena_final (year INTEGER NOT NULL, week INTEGER NOT NULL, league INTEGER NOT NULL,
  user_id INTEGER NOT NULL, ranking INTEGER NOT NULL, score INTEGER NOT NULL, prev_ranking INTEGER NOT NULL,
  PRIMARY KEY (year, week, user_id));
)"};
}

// The new rules replace the old ones only at the end, so another key or unreadable text returns
// false and leaves the rules in force untouched.
bool CommunityArena::LoadTable(std::string_view strKey, std::string_view strText) {
  if (strKey != "ARENA_TEMPLATE") return false;
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  // A sheet that is absent or no array reads as having no rows, and the other sheets still load.
  const auto rows = [&](const char* pKey) {
    const json::NodePtr sheet = parsed.m_Node->Get(pKey);
    return sheet && sheet->IsArray() ? sheet->Elements() : std::vector<json::NodePtr>{};
  };
  stRules rules;
  for (const json::NodePtr& row : rows("PUBLIC")) {
    // Negative amounts are cut to 0, so a win cannot lower a score and a loss cannot raise one.
    rules.m_lDefaultScore = std::max<int64_t>(0, RowWhole(row, "DEFAULT_SCORE"));
    rules.m_lWinScore = std::max<int64_t>(0, RowWhole(row, "INCREASE_WIN_SCORE"));
    rules.m_lLoseScore = std::max<int64_t>(0, RowWhole(row, "DECREASE_LOSE_SCORE"));
    break;  // only the first row counts
  }
  for (const json::NodePtr& row : rows("LEAGUE_TYPE")) {
    // The rows keep their order, which matters when level ranges overlap: _LeagueOf takes the
    // first that fits.
    if (row && row->IsObject())
      rules.m_listLeague.push_back(
          {RowInt(row, "LEAGUE_TYPE"), RowWhole(row, "MIN_ACCOUNT_LEVEL"), RowWhole(row, "MAX_ACCOUNT_LEVEL")});
  }
  for (const json::NodePtr& row : rows("RANKING_REWARD")) {
    if (!row || !row->IsObject()) continue;
    stRules::stReward reward;
    reward.m_nType = RowInt(row, "ARENA_REWARD_TYPE");
    reward.m_nLeague = RowInt(row, "LEAGUE_TYPE");
    reward.m_lRanking = RowWhole(row, "RANKING");
    reward.m_fMinPer = static_cast<float>(RowNumber(row, "MIN_PER"));
    reward.m_fMaxPer = static_cast<float>(RowNumber(row, "MAX_PER"));
    reward.m_lMinScore = RowWhole(row, "MIN_SCORE");
    reward.m_lMaxScore = RowWhole(row, "MAX_SCORE");
    reward.m_strPackage = RowText(row, "REWARD_PACKAGE");
    // A table may say 1e99 draws: a mail holds at most a hundred.
    reward.m_nCount = static_cast<int32_t>(std::clamp<int64_t>(RowWhole(row, "REWARD_PACKAGE_COUNT"), 0, 100));
    reward.m_strTitle = RowText(row, "POST_TITLE");
    reward.m_strDesc = RowText(row, "POST_DESC");
    rules.m_listReward.push_back(std::move(reward));
  }
  *m_pRules = std::move(rules);
  return true;
}

void CommunityArena::AddHandlers(ICommunityHandlers& handlers) {
  // Every packet gets the same entry point. The number is captured by value because the loop
  // variable is gone by the time a request arrives.
  for (const int nPacket : {kStartPacket, kEndPacket, kGetEnemysPacket, kRankingPacket, kSetTeamPacket, kHistoryPacket,
                            kGetInfoPacket, kLeagueStatePacket, kRevengeStartPacket}) {
    (void)handlers.AddHandler(nPacket, [this, nPacket](const stCommunityRequest& request, stCommunityAnswer& answer) {
      _Handle(nPacket, request, answer);
    });
  }
}

void CommunityArena::_Handle(int nPacket, const stCommunityRequest& frame, stCommunityAnswer& answer) {
  // Seeds go in before the settlement, so they are part of the ranks it closes and of the leagues
  // it opens.
  _EnsureSeed();
  (void)_Settle(frame.m_lNowTicks);
  // A body that is no object names nothing: each frame refuses it with its own code (an unknown
  // user, a missing history row) or reads its defaults.
  stCommunityRequest request = frame;
  // The packet methods call Get on the body without a null check and rely on this. The request is
  // copied for it, since the frame is const.
  if (!request.m_Body) request.m_Body = json::Node::MakeObject();
  json::NodePtr out = ResultObject(kSuccessResult);
  int32_t nResult = kSuccessResult;
  switch (nPacket) {
    case kSetTeamPacket:
      nResult = _SetTeam(request, out);
      break;
    case kGetEnemysPacket:
      nResult = _GetEnemys(request, out);
      break;
    case kStartPacket:
      nResult = _Start(request, 0, out);
      break;
    case kRevengeStartPacket:
      nResult = _Revenge(request, out);
      break;
    case kEndPacket:
      nResult = _End(request, out);
      break;
    case kRankingPacket:
      nResult = _Ranking(request, out);
      break;
    case kHistoryPacket:
      nResult = _History(request, out);
      break;
    case kGetInfoPacket:
      nResult = _GetInfo(request, out);
      break;
    case kLeagueStatePacket:
      // The league state needs no profile: a user who has not enrolled still gets it, just without
      // an update section.
      out->Set("ARENA_LEAGUE_STATE", _LeagueState(request.m_lNowTicks));
      _AddUpdate(*out, request.m_lUserId);
      break;
    default:
      nResult = kUnservedResult;
  }
  answer.m_nResult = nResult;
  // A refusal carries only its code. Whatever the method had already put into out is dropped.
  if (nResult == kSuccessResult) answer.m_strBody = out->ToString();
}

// Carries a new name, portrait or level from an account sync into the arena's own copy of the
// account. Users without an arena profile are skipped, as _SetTeam is what enrols them. The league
// stays as it is even if the new level lies outside its range, until _Settle picks leagues again.
void CommunityArena::Touch(const stCommunityRequest& request) {
  if (request.m_nPacket != kSyncAccountDataPacket || !request.m_Body) return;
  const auto listRow = m_Env.m_Store.Query("SELECT account FROM arena_profile WHERE user_id = ?", {request.m_lUserId});
  if (listRow.empty()) return;
  json::NodePtr account = ArenaParsed(device::SqlText(listRow[0], 0), false);
  for (const char* pKey : {"NICK_NAME", "PORTRAIT"}) {
    // A member that is missing or no string leaves the stored value alone, so a partial body does
    // not blank the name.
    if (const json::NodePtr value = request.m_Body->Get(pKey); value && value->IsString()) account->Set(pKey, value);
  }
  const json::NodePtr level = request.m_Body->Get("ACCOUNT_LEVEL");
  // The level column below is read back from this account object, so the column and the JSON agree
  // even when the body brought no level.
  if (level && level->IsNumber()) account->Set("ACCOUNT_LEVEL", json::Node::MakeInt(level->AsLong()));
  (void)m_Env.m_Store.Exec("UPDATE arena_profile SET account = ?, level = ? WHERE user_id = ?",
                           {account->ToString(), RowWhole(account, "ACCOUNT_LEVEL"), request.m_lUserId});
}

// Matches opened against the user go as well as the user's own, so none stays open on a profile
// that is gone. The chain stops at the first statement that fails and returns false.
bool CommunityArena::Withdraw(int64_t lUserId) {
  CommunityStore& store = m_Env.m_Store;
  // The opponents' history rows stay: they name the user as they fought.
  return store.Exec("DELETE FROM arena_profile WHERE user_id = ?", {lUserId}) &&
         store.Exec("DELETE FROM arena_match WHERE user_id = ? OR target_id = ?", {lUserId, lUserId}) &&
         store.Exec("DELETE FROM arena_history WHERE self_id = ?", {lUserId}) &&
         store.Exec("DELETE FROM arena_final WHERE user_id = ?", {lUserId});
}

void CommunityArena::Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline,
                          std::vector<stCommunityPush>& listPush) {
  _EnsureSeed();
  // Nothing is pushed unless this very call closed a season. The first run on an empty store only
  // records the season and also returns false.
  if (!_Settle(lNowTicks)) return;
  // The new season and each online player's moved profile.
  for (const int64_t lUserId : listOnline) {
    json::NodePtr body = json::Node::MakeObject();
    body->Set("ARENA_LEAGUE_STATE", _LeagueState(lNowTicks));
    _AddUpdate(*body, lUserId);
    listPush.push_back({lUserId, kEchoPacket, body->ToString()});
  }
}

// Only remembers the text and its ids; the profiles are written later by _EnsureSeed. Unreadable
// text leaves the id list empty, which turns _EnsureSeed into a no-op.
void CommunityArena::SetSeed(std::string strText) {
  m_strSeed = std::move(strText);
  m_listSeedId.clear();
  const json::stParseResult parsed = json::Parse(m_strSeed);
  const json::NodePtr list = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node->Get("PROFILES") : nullptr;
  if (!list || !list->IsArray()) return;
  for (const json::NodePtr& seed : list->Elements()) {
    // LoadSeed skips ids below 1 too. Listing one here would keep the count in _EnsureSeed short
    // of the list's size and reload the seeds at each call.
    if (const int64_t lUserId = ArenaBodyId(seed, "ID"); lUserId > 0) m_listSeedId.push_back(lUserId);
  }
}

// Adds the seed profiles that are missing. INSERT OR IGNORE leaves an existing row as it is,
// including that of a player who took over a seed's id. League and starting score come from the
// rules, so the table has to be loaded first. True means the text was readable, not that rows were
// added.
bool CommunityArena::LoadSeed(std::string_view strText) {
  const json::stParseResult parsed = json::Parse(strText);
  const json::NodePtr list = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node->Get("PROFILES") : nullptr;
  if (!list || !list->IsArray()) return false;
  const stSeason season = SeasonAt(m_Env.Now());
  for (const json::NodePtr& seed : list->Elements()) {
    const int64_t lUserId = ArenaBodyId(seed, "ID");
    const json::NodePtr account = seed && seed->IsObject() ? seed->Get("ACCOUNT_DATA") : nullptr;
    if (lUserId < 1 || !account || !account->IsObject()) continue;
    const json::NodePtr team = ArenaTeam(seed->Get("ARENA_CHARACTER"));
    const json::NodePtr pet = seed->Get("ARENA_PET");
    const int64_t lLevel = RowWhole(account, "ACCOUNT_LEVEL");
    const int32_t nLeague = _LeagueOf(lLevel);
    (void)m_Env.m_Store.Exec(
        "INSERT OR IGNORE INTO arena_profile (user_id, seed, league, score, season, level, heroes, team, pet, account, "
        "reached) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(reached), 0) + 1 FROM arena_profile))",
        {lUserId, nLeague, m_pRules->m_lDefaultScore, season.m_nWeek, lLevel, static_cast<int64_t>(team->Size()),
         team->ToString(), pet && pet->IsObject() ? pet->ToString() : std::string("{}"), account->ToString()});
    // Done per seed because each may fall into a different league, and a new row's ranking is 0
    // until its league is ranked.
    _Rerank(nLeague);
  }
  return true;
}

void CommunityArena::_EnsureSeed() {
  // Asked in every transaction: one that added them may have been rolled back.
  if (m_listSeedId.empty() || !m_Env.m_Store.IsOpen()) return;
  std::string strIn;
  std::vector<AnyValue> listParam;
  for (const int64_t lUserId : m_listSeedId) {
    // Builds one placeholder per id: three ids give "?, ?, ?", bound in the order of listParam.
    strIn += strIn.empty() ? "?" : ", ?";
    listParam.emplace_back(lUserId);
  }
  const int64_t lHeld =
      m_Env.m_Store.QueryLong("SELECT COUNT(*) FROM arena_profile WHERE user_id IN (" + strIn + ")", listParam, 0);
  // Any shortfall reloads the whole text, which is harmless for the seeds still held, as their
  // inserts are ignored.
  if (lHeld < static_cast<int64_t>(m_listSeedId.size())) (void)LoadSeed(m_strSeed);
}

// The result is not null; anything but an array gives an empty team. An empty team is stored with
// heroes = 0, which keeps its owner out of _GetEnemys and Opponents.
json::NodePtr CommunityArena::ArenaTeam(const json::NodePtr& team) {
  // Only hero objects are kept: the client reads each element as a saved hero.
  json::NodePtr listHero = json::Node::MakeArray();
  if (!team || !team->IsArray()) return listHero;
  for (const json::NodePtr& hero : team->Elements()) {
    if (hero && hero->IsObject() && !RowText(hero, "CHAR_TKEY").empty()) listHero->Add(hero);
  }
  return listHero;
}

// The season that holds the given time. It runs from m_lStart up to but not including m_lEnd,
// which is the next season's start.
CommunityArena::stSeason CommunityArena::SeasonAt(int64_t lNowTicks) {
  const DateTime now(lNowTicks);
  stSeason season;
  season.m_nYear = now.Year();
  season.m_nWeek = now.SeasonWeek();
  // Weeks start on Mondays, and week 1 on 1 January whatever its day.
  const int64_t lToday = lNowTicks - lNowTicks % DateTime::kTicksPerDay;
  // With Sunday as 0, the shift turns Monday into 0 and Sunday into 6, so a Sunday goes back six
  // days to the Monday of its own week.
  const int64_t lMonday = lToday - static_cast<int64_t>((now.DayOfWeek() + 6) % 7) * DateTime::kTicksPerDay;
  // If 1 January is a Wednesday, lMonday is 30 December and the start moves up to 1 January. Week
  // 1 then lasts five days, Wednesday to Sunday.
  season.m_lStart = std::max(lMonday, DateTime::FromDate(season.m_nYear, 1, 1).Ticks());
  // The year's last week is cut in the same way: a week that begins on Monday 30 December ends at
  // the new year after two days, so no season spans two years.
  season.m_lEnd = std::min(lMonday + 7 * DateTime::kTicksPerDay, DateTime::FromDate(season.m_nYear + 1, 1, 1).Ticks());
  return season;
}

json::NodePtr CommunityArena::_LeagueState(int64_t lNowTicks) {
  const stSeason season = SeasonAt(lNowTicks);
  // The first m_lCalcTicks of a season count as calculation time. _Start refuses matches with
  // kWaitResult during the same span, so the two conditions must change together.
  const bool bCalc = lNowTicks < season.m_lStart + m_lCalcTicks;
  json::NodePtr state = json::Node::MakeObject();
  state->Set("SEASON", json::Node::MakeInt(season.m_nWeek));
  // The moment the reported state ends: the end of the calculation while it lasts, otherwise the
  // end of the season. A client can wait for it and ask again.
  state->Set("CHECK_TICKS", json::Node::MakeInt(bCalc ? season.m_lStart + m_lCalcTicks : season.m_lEnd));
  state->Set("STATE", json::Node::MakeInt(bCalc ? kStateCalc : kStateIng));
  return state;
}

// Both ends of a range count and the first fitting row wins. A level outside every range, or a
// missing table, gives league 0.
int32_t CommunityArena::_LeagueOf(int64_t lAccountLevel) const {
  for (const stRules::stLeague& league : m_pRules->m_listLeague) {
    if (league.m_lMinLevel <= lAccountLevel && lAccountLevel <= league.m_lMaxLevel) return league.m_nLeague;
  }
  return 0;
}

// Gives the league the ranks 1 to n without gaps or shared places. With equal scores the one who
// reached it earlier stands higher, then the lower id. Scores 1200, 1000 and 1000 with reached 9,
// 7 and 4 become ranks 1, 3 and 2.
void CommunityArena::_Rerank(int32_t nLeague) {
  CommunityStore& store = m_Env.m_Store;
  const auto listRow = store.Query(
      "SELECT user_id FROM arena_profile WHERE league = ? ORDER BY score DESC, reached ASC, user_id ASC", {nLeague});
  int64_t lRank = 0;
  for (const device::SqlRow& row : listRow) {
    (void)store.Exec("UPDATE arena_profile SET ranking = ? WHERE user_id = ?", {++lRank, device::SqlLong(row, 0)});
  }
}

// Null for a user without a profile, which _Start and _GetInfo use as their test that the target
// exists.
json::NodePtr CommunityArena::Profile(int64_t lUserId) {
  CommunityStore& store = m_Env.m_Store;
  const auto listRow =
      store.Query(std::string("SELECT ") + kProfileColumns + " FROM arena_profile WHERE user_id = ?", {lUserId});
  if (listRow.empty()) return nullptr;
  const device::SqlRow& row = listRow[0];
  json::NodePtr profile = json::Node::MakeObject();
  profile->Set("ID", ArenaId(lUserId));
  // Listed in the order of kProfileColumns after user_id, so entry i is read from column i + 1:
  // T_W is entry 8 and comes from column 9. A column added in between shifts this and the fixed
  // indexes 15 to 18 below.
  const char* const arrKey[] = {"LEAGUE",      "SCORE",       "RANKING",    "SEASON", "PREV_RANKING",
                                "PREV_SEASON", "PREV_LEAGUE", "PREV_SCORE", "T_W",    "T_D",
                                "T_L",         "W_W",         "W_D",        "W_L"};
  for (size_t i = 0; i < std::size(arrKey); ++i)
    profile->Set(arrKey[i], json::Node::MakeInt(device::SqlLong(row, i + 1)));
  const int64_t lSize =
      store.QueryLong("SELECT COUNT(*) FROM arena_profile WHERE league = ?", {device::SqlLong(row, 1)}, 1);
  // Rank 3 in a league of 60 gives 0.05. The lower bound of 1 keeps the division from meeting a
  // zero.
  profile->Set("PER", json::Node::MakeDouble(static_cast<double>(device::SqlLong(row, 3)) /
                                             static_cast<double>(std::max<int64_t>(1, lSize))));
  profile->Set("CHAR", ArenaParsed(device::SqlText(row, 15), true));
  profile->Set("ACCOUNT_DATA", ArenaParsed(device::SqlText(row, 16), false));
  profile->Set("PET", ArenaParsed(device::SqlText(row, 17), false));
  profile->Set("MATCH_LIST", ArenaParsed(device::SqlText(row, 18), true));
  return profile;
}

// A user without a profile gets no ARENA_UPDATE member at all. Otherwise the section is an object
// with the user's id as its key.
void CommunityArena::_AddUpdate(json::Node& out, int64_t lUserId) {
  json::NodePtr profile = Profile(lUserId);
  if (!profile) return;
  json::NodePtr update = json::Node::MakeObject();
  update->Set(std::to_string(lUserId), profile);
  out.Set("ARENA_UPDATE", update);
}

// Reads the guild tables directly and gives an empty name for a user in no guild. The name is
// looked up at each call, so ranking rows show the present guild.
std::string CommunityArena::_GuildName(int64_t lUserId) {
  const auto listRow = m_Env.m_Store.Query(
      "SELECT g.name FROM guild_member m JOIN guild g ON g.id = m.guild_id WHERE m.user_id = ?", {lUserId});
  return listRow.empty() ? std::string() : device::SqlText(listRow[0], 0);
}

// Profiles with an empty team are left out, and sorting by id makes the order repeatable. It is
// not reached through _Handle, so it puts the seeds in place itself.
std::vector<stArenaOpponent> CommunityArena::Opponents() {
  _EnsureSeed();
  std::vector<stArenaOpponent> listOpponent;
  for (const device::SqlRow& row :
       m_Env.m_Store.Query("SELECT user_id, level, league, score, seed, team, pet, account FROM arena_profile "
                           "WHERE heroes > 0 ORDER BY user_id",
                           {})) {
    stArenaOpponent opponent;
    opponent.m_lUserId = device::SqlLong(row, 0);
    opponent.m_nAccountLevel = device::SqlInt(row, 1);
    opponent.m_nLeague = device::SqlInt(row, 2);
    opponent.m_lScore = device::SqlLong(row, 3);
    opponent.m_bSeed = device::SqlLong(row, 4) != 0;
    opponent.m_Team = ArenaParsed(device::SqlText(row, 5), true);
    opponent.m_Pet = ArenaParsed(device::SqlText(row, 6), false);
    opponent.m_Account = ArenaParsed(device::SqlText(row, 7), false);
    listOpponent.push_back(std::move(opponent));
  }
  return listOpponent;
}

// The first call creates the player's profile and later ones change only the team, pet, account
// and level. Score, league and fight counts stay as they were, so a new team does not affect the
// standing.
int32_t CommunityArena::_SetTeam(const stCommunityRequest& request, json::NodePtr& out) {
  const json::NodePtr account = request.m_Body->Get("ACCOUNT_DATA");
  if (!account || !account->IsObject()) return kInvalidUserResult;
  const json::NodePtr team = ArenaTeam(request.m_Body->Get("ARENA_CHARACTER"));
  const json::NodePtr pet = request.m_Body->Get("ARENA_PET");
  const std::string strPet = pet && pet->IsObject() ? pet->ToString() : std::string("{}");
  const int64_t lLevel = RowWhole(account, "ACCOUNT_LEVEL");
  CommunityStore& store = m_Env.m_Store;
  const auto listRow = store.Query("SELECT league FROM arena_profile WHERE user_id = ?", {request.m_lUserId});
  int32_t nLeague = 0;
  bool bDone = false;
  if (listRow.empty()) {
    // The first team enrols the player in the league of its level, in the running season.
    nLeague = _LeagueOf(lLevel);
    // The new row's reached is one above the highest in the table, so a newcomer ranks behind
    // those who already hold the default score.
    bDone = store.Exec(
        "INSERT INTO arena_profile (user_id, league, score, season, level, heroes, team, pet, account, reached) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(reached), 0) + 1 FROM arena_profile))",
        {request.m_lUserId, nLeague, m_pRules->m_lDefaultScore, SeasonAt(request.m_lNowTicks).m_nWeek, lLevel,
         static_cast<int64_t>(team->Size()), team->ToString(), strPet, account->ToString()});
  } else {
    // The stored league stands even if the sent level belongs to another. Only _Settle moves a
    // player between leagues.
    nLeague = device::SqlInt(listRow[0], 0);
    // A player who takes over a seed's id is a player from now on.
    bDone = store.Exec(
        "UPDATE arena_profile SET seed = 0, level = ?, heroes = ?, team = ?, pet = ?, account = ? WHERE user_id = ?",
        {lLevel, static_cast<int64_t>(team->Size()), team->ToString(), strPet, account->ToString(), request.m_lUserId});
  }
  if (!bDone) return kUnservedResult;
  // A new row needs this to get a rank at all, and its answer below already shows it.
  _Rerank(nLeague);
  _AddUpdate(*out, request.m_lUserId);
  return kSuccessResult;
}

// Shared by _GetEnemys and _Ranking, so both must select their columns in this order. For a
// settled season the second column is the week of arena_final, and it goes out as SEASON.
json::NodePtr CommunityArena::_RankingRow(const std::vector<AnyValue>& row) {
  // Columns: user_id, season, league, score, ranking, prev_ranking, account.
  const int64_t lUserId = device::SqlLong(row, 0);
  const json::NodePtr account = ArenaParsed(device::SqlText(row, 6), false);
  json::NodePtr line = json::Node::MakeObject();
  line->Set("ID", ArenaId(lUserId));
  line->Set("SEASON", json::Node::MakeInt(device::SqlLong(row, 1)));
  line->Set("LEAGUE_TYPE", json::Node::MakeInt(device::SqlLong(row, 2)));
  line->Set("SCORE", json::Node::MakeInt(device::SqlLong(row, 3)));
  line->Set("RANKING", json::Node::MakeInt(device::SqlLong(row, 4)));
  line->Set("PREV_RANKING", json::Node::MakeInt(device::SqlLong(row, 5)));
  line->Set("PORTRAIT", json::Node::MakeString(RowText(account, "PORTRAIT")));
  line->Set("A_L", json::Node::MakeInt(RowWhole(account, "ACCOUNT_LEVEL")));
  line->Set("NICKNAME", json::Node::MakeString(RowText(account, "NICK_NAME")));
  line->Set("GUILD_NAME", json::Node::MakeString(_GuildName(lUserId)));
  return line;
}

int32_t CommunityArena::_GetEnemys(const stCommunityRequest& request, json::NodePtr& out) {
  CommunityStore& store = m_Env.m_Store;
  // The league and the score to match against come from the stored profile, so a player who has
  // not sent a team is refused.
  const auto listMine = store.Query("SELECT league, score FROM arena_profile WHERE user_id = ?", {request.m_lUserId});
  if (listMine.empty()) return kInvalidUserResult;
  const int64_t lLeague = device::SqlLong(listMine[0], 0);
  const int64_t lScore = device::SqlLong(listMine[0], 1);
  // Closeness counts in both directions. With a score of 1000, opponents at 1030, 990 and 1000
  // come back as 1000, 990 and 1030, and LIMIT cuts off the far end.
  const auto listRow = store.Query(
      "SELECT user_id, season, league, score, ranking, prev_ranking, account FROM arena_profile WHERE league = ? AND "
      "user_id <> ? AND heroes > 0 ORDER BY ABS(score - ?) ASC, user_id ASC LIMIT ?",
      {lLeague, request.m_lUserId, lScore, static_cast<int64_t>(kEnemyCount)});
  // The client fights the last row: the nearest goes last.
  json::NodePtr listEnemy = json::Node::MakeArray();
  // The ids offered here are what _Start accepts as targets. Each call replaces the earlier offer,
  // and a new season empties it.
  json::NodePtr listMatch = json::Node::MakeArray();
  for (auto it = listRow.rbegin(); it != listRow.rend(); ++it) {
    listEnemy->Add(_RankingRow(*it));
    listMatch->Add(json::Node::MakeInt(device::SqlLong(*it, 0)));
  }
  if (!store.Exec("UPDATE arena_profile SET match_list = ? WHERE user_id = ?",
                  {listMatch->ToString(), request.m_lUserId}))
    return kUnservedResult;
  out->Set("ENEMY_LIST", listEnemy);
  _AddUpdate(*out, request.m_lUserId);
  return kSuccessResult;
}

// Opens a match against the target once all checks have passed; nothing is written before that.
// lHistoryId is 0 for an ordinary start. For a revenge it is the history row, kept with the match
// so that _End can mark it.
int32_t CommunityArena::_Start(const stCommunityRequest& request, int64_t lHistoryId, json::NodePtr& out) {
  CommunityStore& store = m_Env.m_Store;
  const int64_t lTarget = ArenaBodyId(request.m_Body, "TARGET_UNIQUE_ID");
  const auto listMine = store.Query("SELECT match_list FROM arena_profile WHERE user_id = ?", {request.m_lUserId});
  // The target must be someone else and must have a profile, whichever way the match is started.
  if (listMine.empty() || lTarget == request.m_lUserId || !Profile(lTarget)) return kInvalidUserResult;
  // A revenge names its target through the history row; a start through the offered list.
  if (lHistoryId == 0) {
    const json::NodePtr listMatch = ArenaParsed(device::SqlText(listMine[0], 0), true);
    const auto& list = listMatch->Elements();
    if (std::none_of(list.begin(), list.end(), [&](const json::NodePtr& id) { return id && id->AsLong() == lTarget; }))
      return kInvalidUserResult;
  }
  // A match that was opened longer ago than the timeout counts as abandoned. The checks below look
  // past such rows, so a player who never reported a result is not blocked for good.
  const int64_t lOpenSince = request.m_lNowTicks - kMatchTimeoutTicks;
  // The player may have only one running match.
  if (store.QueryLong("SELECT COUNT(*) FROM arena_match WHERE user_id = ? AND opened > ?",
                      {request.m_lUserId, lOpenSince}) > 0)
    return kAlreadyMatchResult;
  // The target must be in no running match on either side, neither attacking nor being attacked.
  if (store.QueryLong("SELECT COUNT(*) FROM arena_match WHERE opened > ? AND (user_id = ? OR target_id = ?)",
                      {lOpenSince, lTarget, lTarget}) > 0)
    return kLockUserResult;
  if (request.m_lNowTicks < SeasonAt(request.m_lNowTicks).m_lStart + m_lCalcTicks) return kWaitResult;
  // REPLACE is needed because an abandoned match of the same user still holds the primary key, and
  // a plain INSERT would fail on it.
  if (!store.Exec("INSERT OR REPLACE INTO arena_match (user_id, target_id, opened, history_id) VALUES (?, ?, ?, ?)",
                  {request.m_lUserId, lTarget, request.m_lNowTicks, lHistoryId}))
    return kUnservedResult;
  // The target's profile goes out with its team and pet, which the client needs for the fight.
  out->Set("ENEMY_INFO", Profile(lTarget));
  return kSuccessResult;
}

// A revenge needs a history row in which the player was attacked by this same target. The rest is
// an ordinary start, except that the offered list does not matter.
int32_t CommunityArena::_Revenge(const stCommunityRequest& request, json::NodePtr& out) {
  const int64_t lTarget = ArenaBodyId(request.m_Body, "TARGET_UNIQUE_ID");
  const int64_t lHistoryId = ArenaBodyId(request.m_Body, "HISTORY_ID");
  const auto listRow = m_Env.m_Store.Query(
      "SELECT revenge FROM arena_history WHERE id = ? AND self_id = ? AND target_id = ? AND combat = ?",
      {lHistoryId, request.m_lUserId, lTarget, kCombatDefend});
  // The id has to be above 0 because _Start takes 0 to mean an ordinary start.
  if (lHistoryId < 1 || listRow.empty()) return kInvalidHistoryResult;
  // The count is raised in _End, and only for a win or a loss. Opening a revenge does not use it
  // up, so one that ended in a draw or was abandoned can be tried again.
  if (device::SqlLong(listRow[0], 0) > 0) return kAlreadyRevengeResult;
  return _Start(request, lHistoryId, out);
}

// Books a reported fight. The order matters: both profiles are read, the score is moved and the
// match deleted, the ranks are renewed, and the profiles are read again. The history rows need the
// values from before and after.
int32_t CommunityArena::_End(const stCommunityRequest& request, json::NodePtr& out) {
  CommunityStore& store = m_Env.m_Store;
  const int64_t lTarget = ArenaBodyId(request.m_Body, "TARGET_UNIQUE_ID");
  const json::NodePtr result = request.m_Body->Get("RESULT");
  // Only a result the fight can have, for the match this server opened.
  if (!result || !result->IsInt() || result->AsLong() < kArenaDraw || result->AsLong() > kArenaWin)
    return kInvalidUserResult;
  const int32_t nResult = static_cast<int32_t>(result->AsLong());
  // The report must name the target of a match that has not timed out. The row is deleted further
  // down, so a repeated report finds nothing and the fight counts once.
  const auto listMatch =
      store.Query("SELECT history_id FROM arena_match WHERE user_id = ? AND target_id = ? AND opened > ?",
                  {request.m_lUserId, lTarget, request.m_lNowTicks - kMatchTimeoutTicks});
  if (listMatch.empty()) return kInvalidUserResult;
  const int64_t lHistoryId = device::SqlLong(listMatch[0], 0);
  const auto read = [&](int64_t lUserId) {
    return store.Query("SELECT score, ranking, league, season, account FROM arena_profile WHERE user_id = ?",
                       {lUserId});
  };
  // Read before the update, as these rows supply the previous scores and ranks.
  const auto listSelf = read(request.m_lUserId);
  const auto listTarget = read(lTarget);
  if (listSelf.empty() || listTarget.empty()) return kInvalidUserResult;
  const int64_t lPrevScore = device::SqlLong(listSelf[0], 0);
  const int64_t lPrevRanking = device::SqlLong(listSelf[0], 1);
  const int64_t lTargetPrevRanking = device::SqlLong(listTarget[0], 1);
  const int32_t nLeague = device::SqlInt(listSelf[0], 2);
  int64_t lNextScore = lPrevScore;
  if (nResult == kArenaWin) lNextScore = lPrevScore + m_pRules->m_lWinScore;
  // A score stops at 0: with 5 points left and a loss worth 10, the next score is 0 and not -5.
  if (nResult == kArenaLose) lNextScore = std::max<int64_t>(0, lPrevScore - m_pRules->m_lLoseScore);
  // Picks the columns to count in: a win raises t_w and w_w. The t_ counts run on across seasons,
  // while _Settle sets the w_ counts back to 0. Only these three fixed letters enter the SQL text;
  // the values are bound.
  const char* pCount = nResult == kArenaWin ? "w" : nResult == kArenaLose ? "l" : "d";
  // Within an UPDATE the right-hand sides see the old row, so the CASE compares the old score with
  // the new one. An unchanged score, after a draw or a loss at 0, keeps its place among equals. A
  // changed one takes the next counter value and stands behind those already there.
  const std::string strSql = std::string("UPDATE arena_profile SET t_") + pCount + " = t_" + pCount + " + 1, w_" +
                             pCount + " = w_" + pCount +
                             " + 1, score = ?, reached = CASE WHEN score = ? THEN reached ELSE "
                             "(SELECT COALESCE(MAX(reached), 0) + 1 FROM arena_profile) END WHERE user_id = ?";
  if (!store.Exec(strSql, {lNextScore, lNextScore, request.m_lUserId}) ||
      !store.Exec("DELETE FROM arena_match WHERE user_id = ?", {request.m_lUserId}))
    return kUnservedResult;
  // Only the attacker's score moves. The target's score stays, though its rank may shift when the
  // attacker passes it or falls behind it.
  _Rerank(nLeague);
  // A revenge can cross leagues, since a new season may have sorted the two apart after the first
  // fight.
  if (device::SqlInt(listTarget[0], 2) != nLeague) _Rerank(device::SqlInt(listTarget[0], 2));
  // A draw does not settle the revenge, so the history row stays open for another try.
  if (lHistoryId > 0 && nResult != kArenaDraw)
    (void)store.Exec("UPDATE arena_history SET revenge = revenge + 1 WHERE id = ?", {lHistoryId});
  // Read again because _Rerank has just rewritten the ranks; the rows read earlier still hold the
  // old ones.
  const auto listSelfNow = read(request.m_lUserId);
  const auto listTargetNow = read(lTarget);
  if (listSelfNow.empty() || listTargetNow.empty()) return kUnservedResult;
  const int64_t lNextRanking = device::SqlLong(listSelfNow[0], 1);
  const json::NodePtr selfAccount = ArenaParsed(device::SqlText(listSelfNow[0], 4), false);
  const json::NodePtr targetAccount = ArenaParsed(device::SqlText(listTargetNow[0], 4), false);
  const std::string strSelfGuild = _GuildName(request.m_lUserId);
  const std::string strTargetGuild = _GuildName(lTarget);
  const int64_t lSeason = device::SqlLong(listSelfNow[0], 3);
  // Writes one side's history row, with that side as self. Names, portraits, levels and guilds are
  // stored as values, so the row still shows them as they were if the users change or leave.
  // League and season are the attacker's in both rows.
  const auto write = [&](int64_t lSelf, int64_t lOther, int64_t lSelfPrevScore, int64_t lSelfPrevRank,
                         const device::SqlRow& selfNow, const device::SqlRow& otherNow, const json::NodePtr& selfAcc,
                         const json::NodePtr& otherAcc, const std::string& strSelfG, const std::string& strOtherG,
                         int32_t nSideResult, int32_t nCombat) {
    return store.Exec(
        "INSERT INTO arena_history (self_id, target_id, prev_score, prev_ranking, next_score, next_ranking, "
        "target_score, target_ranking, league, season, result, combat, time, s_p, s_n, s_g, s_a_l, t_p, t_n, t_g, "
        "t_a_l) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {lSelf,
         lOther,
         lSelfPrevScore,
         lSelfPrevRank,
         device::SqlLong(selfNow, 0),
         device::SqlLong(selfNow, 1),
         device::SqlLong(otherNow, 0),
         device::SqlLong(otherNow, 1),
         static_cast<int64_t>(nLeague),
         lSeason,
         nSideResult,
         nCombat,
         request.m_lNowTicks,
         RowText(selfAcc, "PORTRAIT"),
         RowText(selfAcc, "NICK_NAME"),
         strSelfG,
         RowWhole(selfAcc, "ACCOUNT_LEVEL"),
         RowText(otherAcc, "PORTRAIT"),
         RowText(otherAcc, "NICK_NAME"),
         strOtherG,
         RowWhole(otherAcc, "ACCOUNT_LEVEL")});
  };
  // The defender's row tells the fight from its side.
  const int32_t nDefenderResult = nResult == kArenaWin ? kArenaLose : nResult == kArenaLose ? kArenaWin : kArenaDraw;
  if (!write(request.m_lUserId, lTarget, lPrevScore, lPrevRanking, listSelfNow[0], listTargetNow[0], selfAccount,
             targetAccount, strSelfGuild, strTargetGuild, nResult, kCombatAttack) ||
      !write(lTarget, request.m_lUserId, device::SqlLong(listTarget[0], 0), lTargetPrevRanking, listTargetNow[0],
             listSelfNow[0], targetAccount, selfAccount, strTargetGuild, strSelfGuild, nDefenderResult, kCombatDefend))
    return kUnservedResult;
  // The answer shows the fight from the attacker's side only. The defender sees it in its own
  // history row.
  json::NodePtr arenaResult = json::Node::MakeObject();
  arenaResult->Set("PREV_SCORE", json::Node::MakeInt(lPrevScore));
  arenaResult->Set("NEXT_SCORE", json::Node::MakeInt(lNextScore));
  arenaResult->Set("PREV_RANKING", json::Node::MakeInt(lPrevRanking));
  arenaResult->Set("NEXT_RANKING", json::Node::MakeInt(lNextRanking));
  arenaResult->Set("RESULT_DATA", json::Node::MakeInt(nResult));
  out->Set("ARENA_RESULT", arenaResult);
  _AddUpdate(*out, request.m_lUserId);
  return kSuccessResult;
}

int32_t CommunityArena::_Ranking(const stCommunityRequest& request, json::NodePtr& out) {
  const int64_t lLeague = RowWhole(request.m_Body, "LEAGUE_TYPE");
  const int64_t lSeason = RowWhole(request.m_Body, "SEASON");
  CommunityStore& store = m_Env.m_Store;
  const stSeason running = SeasonAt(request.m_lNowTicks);
  std::vector<device::SqlRow> listRow;
  // The request names a week but no year, so the running week's number means the live table, even
  // if an earlier year had that week too.
  if (lSeason == running.m_nWeek) {
    // Live ranks are read as stored, without sorting by score again, so they agree with the
    // RANKING in the profiles.
    listRow = store.Query(
        "SELECT user_id, season, league, score, ranking, prev_ranking, account FROM arena_profile WHERE league = ? "
        "ORDER BY ranking ASC LIMIT ?",
        {lLeague, static_cast<int64_t>(kRankingRows)});
  } else {
    // A settled season: its final ranks, of the latest year that had that week.
    listRow = store.Query(
        "SELECT f.user_id, f.week, f.league, f.score, f.ranking, f.prev_ranking, COALESCE(p.account, '{}') FROM "
        "arena_final f LEFT JOIN arena_profile p ON p.user_id = f.user_id WHERE f.league = ? AND f.week = ? AND "
        "f.year = (SELECT MAX(year) FROM arena_final WHERE week = ?) ORDER BY f.ranking ASC LIMIT ?",
        {lLeague, lSeason, lSeason, static_cast<int64_t>(kRankingRows)});
  }
  // The client shows the last row on top.
  json::NodePtr listRanking = json::Node::MakeArray();
  for (auto it = listRow.rbegin(); it != listRow.rend(); ++it) listRanking->Add(_RankingRow(*it));
  json::NodePtr section = json::Node::MakeObject();
  section->Set("LEAGUE", json::Node::MakeInt(lLeague));
  section->Set("SEASON", json::Node::MakeInt(lSeason));
  section->Set("RANKING", listRanking);
  out->Set("ARENA_RANKING", section);
  return kSuccessResult;
}

// The user's newest fights first, by the growing row id, up to kHistoryRows. Fights as attacker
// and as defender both appear, because _End writes a row for each side.
int32_t CommunityArena::_History(const stCommunityRequest& request, json::NodePtr& out) {
  const auto listRow = m_Env.m_Store.Query(
      "SELECT id, self_id, target_id, prev_score, prev_ranking, next_score, next_ranking, target_score, "
      "target_ranking, league, season, result, combat, time, s_p, s_n, s_g, s_a_l, t_p, t_n, t_g, t_a_l, revenge "
      "FROM arena_history WHERE self_id = ? ORDER BY id DESC LIMIT ?",
      {request.m_lUserId, static_cast<int64_t>(kHistoryRows)});
  // Listed in the order of the SELECT above. The index ranges in the loop depend on it too, so a
  // new column has to be added in all three places.
  const char* const arrKey[] = {"ID",           "SELF_ID",      "TARGET_ID",
                                "PREV_SCORE",   "PREV_RANKING", "NEXT_SCORE",
                                "NEXT_RANKING", "TARGET_SCORE", "TARGET_RANKING",
                                "LEAGUE",       "SEASON",       "RESULT",
                                "COMBAT",       "TIME",         "S_P",
                                "S_N",          "S_G",          "S_A_L",
                                "T_P",          "T_N",          "T_G",
                                "T_A_L",        "REVENGE"};
  json::NodePtr listHistory = json::Node::MakeArray();
  for (const device::SqlRow& row : listRow) {
    json::NodePtr history = json::Node::MakeObject();
    for (size_t i = 0; i < std::size(arrKey); ++i) {
      const bool bId = i < 3;
      // Entries 14 to 16 are S_P, S_N and S_G, and 18 to 20 are T_P, T_N and T_G. The levels at 17
      // and 21 lie right behind each group and are numbers.
      const bool bText = (i >= 14 && i <= 16) || (i >= 18 && i <= 20);
      if (bId) {
        history->Set(arrKey[i], ArenaId(device::SqlLong(row, i)));
      } else if (bText) {
        history->Set(arrKey[i], json::Node::MakeString(device::SqlText(row, i)));
      } else {
        history->Set(arrKey[i], json::Node::MakeInt(device::SqlLong(row, i)));
      }
    }
    listHistory->Add(history);
  }
  out->Set("ARENA_HISTORY", listHistory);
  return kSuccessResult;
}

int32_t CommunityArena::_GetInfo(const stCommunityRequest& request, json::NodePtr& out) {
  const int64_t lTarget = ArenaBodyId(request.m_Body, "TARGET_UNIQUE_ID");
  // Any user with a profile can be looked up, seeds included, whatever the league.
  json::NodePtr profile = Profile(lTarget);
  if (!profile) return kInvalidUserResult;
  out->Set("ARENA_INFO", profile);
  out->Set("GUILD_NAME", json::Node::MakeString(_GuildName(lTarget)));
  return kSuccessResult;
}

// Closes the stored season if the given time lies in another one, and returns true only then. The
// order matters: the final ranks are saved and the rewards drawn from the old standings, then the
// profiles are reset and ranked anew, and last the season row is moved on. However many weeks have
// passed, the stored season is settled once and the running one opened.
bool CommunityArena::_Settle(int64_t lNowTicks) {
  CommunityStore& store = m_Env.m_Store;
  const stSeason season = SeasonAt(lNowTicks);
  const auto listStored = store.Query("SELECT year, week FROM arena_season WHERE id = 1", {});
  // On the first run no season has ended yet, so the running one is only recorded.
  if (listStored.empty()) {
    (void)store.Exec("INSERT INTO arena_season (id, year, week) VALUES (1, ?, ?)", {season.m_nYear, season.m_nWeek});
    return false;
  }
  const int64_t lYear = device::SqlLong(listStored[0], 0);
  const int64_t lWeek = device::SqlLong(listStored[0], 1);
  // The year is compared as well, because the same week number comes round again a year later.
  if (season.m_nYear == lYear && season.m_nWeek == lWeek) return false;
  // The ended season's final ranks and previous-season values.
  (void)store.Exec(
      "INSERT OR REPLACE INTO arena_final (year, week, league, user_id, ranking, score, prev_ranking) SELECT ?, ?, "
      "league, user_id, ranking, score, prev_ranking FROM arena_profile",
      {lYear, lWeek});
  (void)store.Exec(
      "UPDATE arena_profile SET prev_ranking = ranking, prev_season = ?, prev_league = league, prev_score = score",
      {lWeek});
  // One rank reward and one score reward to each player who fought; seeds get nothing.
  const auto listFought = store.Query(
      "SELECT user_id, league, ranking, score, (SELECT COUNT(*) FROM arena_profile o WHERE o.league = p.league) FROM "
      "arena_profile p WHERE seed = 0 AND w_w + w_d + w_l > 0 ORDER BY user_id",
      {});
  for (const device::SqlRow& row : listFought) {
    const int64_t lUserId = device::SqlLong(row, 0);
    const int32_t nLeague = device::SqlInt(row, 1);
    const int64_t lRank = device::SqlLong(row, 2);
    const int64_t lScore = device::SqlLong(row, 3);
    // The league's size counts seeds, as the ranks do. Rank 7 of 10 gives 0.7, rounded to float
    // like the table's bounds. As a double it would lie just above a float bound of 0.7, which is
    // about 0.69999999, and miss that range.
    const float fPer = static_cast<float>(static_cast<double>(lRank) /
                                          static_cast<double>(std::max<int64_t>(1, device::SqlLong(row, 4))));
    const stRules::stReward* pRank = nullptr;
    const stRules::stReward* pPer = nullptr;
    const stRules::stReward* pScore = nullptr;
    // Only rows of the player's league count. Where several rows fit, the first one wins for an
    // exact rank and for a score, and the last one for a share.
    for (const stRules::stReward& reward : m_pRules->m_listReward) {
      if (reward.m_nLeague != nLeague) continue;
      if (reward.m_nType == kArenaRewardRanking && reward.m_lRanking == lRank && !pRank) pRank = &reward;
      if (reward.m_nType == kArenaRewardPer && reward.m_fMinPer <= fPer && fPer <= reward.m_fMaxPer) pPer = &reward;
      if (reward.m_nType == kArenaRewardScore && reward.m_lMinScore <= lScore && lScore <= reward.m_lMaxScore &&
          !pScore)
        pScore = &reward;
    }
    // A reward for the exact rank takes the place of the one for the share; the score reward comes
    // on top. A player at rank 1 who fits all three kinds gets the exact rank's and the score's.
    for (const stRules::stReward* pReward : {pRank ? pRank : pPer, pScore}) {
      if (!pReward) continue;
      // A package is drawn m_nCount times, and each item drawn is mailed separately under the
      // reward's title and text.
      for (const auto& [strItem, dCount] : m_Mail.Draw(pReward->m_strPackage, pReward->m_nCount))
        m_Mail.PostMail(lUserId, strItem, dCount, pReward->m_strTitle, pReward->m_strDesc);
    }
  }
  // The new season: weekly counts zeroed, scores back to the default, leagues picked again.
  for (const device::SqlRow& row : store.Query("SELECT user_id, level FROM arena_profile", {})) {
    (void)store.Exec(
        "UPDATE arena_profile SET w_w = 0, w_d = 0, w_l = 0, score = ?, league = ?, season = ?, match_list = '[]' "
        "WHERE user_id = ?",
        {m_pRules->m_lDefaultScore, _LeagueOf(device::SqlLong(row, 1)), season.m_nWeek, device::SqlLong(row, 0)});
  }
  (void)store.Exec("DELETE FROM arena_match", {});
  // Leagues and scores have both changed, so each league that still has a profile is ranked again.
  // All scores are now equal, and reached, which is carried over, decides the opening order.
  for (const device::SqlRow& row : store.Query("SELECT DISTINCT league FROM arena_profile", {}))
    _Rerank(device::SqlInt(row, 0));
  (void)store.Exec("UPDATE arena_season SET year = ?, week = ? WHERE id = 1", {season.m_nYear, season.m_nWeek});
  // Tells Tick that a season has changed, so that it pushes the new state; _Handle ignores it.
  return true;
}

}  // namespace community
