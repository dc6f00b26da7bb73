/*
 * Answers guild packets from a SQL store: founding, joining, ranks, attendance, chests, artifacts
 * and raids. Handle opens a transaction when the store is its own, clears what has lapsed, loads
 * the actor's row and passes a stContext through _Dispatch to one handler. Handlers load rows into
 * structs, check the rules, save the changes and build JSON answer sections. _Exec notes a failed
 * write in m_bFailed, which turns success into a refusal. m_lNow, m_bFailed and m_listPush are
 * shared by these steps, so calls must not overlap. AddLogin, Touch and Withdraw reach the same
 * rows outside the packet path.
 */
#include "local/community/CommunityGuilds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "local/community/CommunityContent.h"
#include "platform/common/AnyValue.h"
#include "platform/common/DateTime.h"
#include "platform/device/Files.h"
#include "platform/device/SqlDatabase.h"

namespace community {

// One guild row.
struct CommunityGuilds::stGuild {
  // Comes from an AUTOINCREMENT key, so SQLite does not give the id of a broken guild to a later
  // one. 0 stands for no guild, which _LoadGuild refuses without asking the store.
  int64_t m_lId = 0;
  std::string m_strName;
  // The guild's level is not stored: m_Rules.Level derives it from this total. _Attend and
  // _RaidJoinEnd therefore look the level up before and after adding, to find out whether a
  // level-up line is due.
  int64_t m_lExp = 0;
  int64_t m_lPoint = 0;
  double m_dTablet = 0;
  int32_t m_nFrame = 0;
  int32_t m_nSymbol = 0;
  int32_t m_nColor = 0;
  // 0 lets a newcomer in at once, 1 makes _Join file a request that a sub-master or the master
  // answers. _Make and _Officer refuse other numbers.
  int32_t m_nJoinCondition = 0;
  // Compared with the account level from the summary, which reads 0 when there is no summary. Such
  // an account passes only where this is 0.
  int32_t m_nRequireLevel = 0;
  std::string m_strNotice;
  // Time and writer are set together with the text in the notice change, and the three travel
  // together in the NOTICE object of the guild form.
  int64_t m_lNoticeTicks = 0;
  int64_t m_lNoticeWriter = 0;
  int64_t m_lMakeTicks = 0;
};

// One user's member row; every user who logged in has one, with status NONE outside a guild.
struct CommunityGuilds::stMember {
  int64_t m_lUserId = 0;
  // Also set while a join request is open, so this field alone does not make the user a member.
  // Read it through HasGuild or HasRequest.
  int64_t m_lGuildId = 0;
  // An eGuildRank as a number. Comparisons here take a higher number for a higher rank, with
  // REQUEST and NONE below JUNIOR; a new rank has to keep that order.
  int32_t m_nStatus = 0;
  int64_t m_lJoinedTicks = 0;
  int64_t m_lHonor = 0;
  // Counts only for the season week named by the two fields below. GuildAddWeekPoints starts it
  // again when the week has changed, and _MemberForm shows 0 for an older week without changing
  // the row.
  int64_t m_lWeekPoint = 0;
  int32_t m_nWeekYear = 0;
  int32_t m_nWeek = 0;
  // Moved by AddLogin and Touch. It is not the time of a join request, which is kept in
  // guild_request.ticks.
  int64_t m_lLastRequest = 0;
  // Holds the first tick at which the user may join again, not the moment of leaving: _DropMember
  // stores the leave time plus m_lRejoinWait. Leaving at 1000 with a wait of 500 gives 1500, and
  // _Join refuses while the clock is below that.
  int64_t m_lLastLeave = 0;
  // One flag per attendance type 0 to 2, valid for the day in m_lAttendDate. On a later day
  // _Attend clears the three before it reads them.
  int32_t m_arrAttend[3] = {0, 0, 0};
  int64_t m_lAttendDate = 0;
  // These three counters belong to the day in m_lChestDate. They are set back when _Chest runs on
  // another day, so until then the row still carries the old day's numbers.
  int32_t m_nTouchCount = 0;
  int32_t m_nOpenCount = 0;
  int32_t m_nRefreshCount = 0;
  int64_t m_lChestDate = 0;
  // This and the next two are the ends of cool-downs: the tick from which the next refresh,
  // selection or support is allowed again, not the tick of the last one.
  int64_t m_lRefreshTicks = 0;
  int64_t m_lSelectTicks = 0;
  int64_t m_lTouchTicks = 0;
  // Chest indexes the member may select from. _DrawOffer fills it and may put the same index in
  // twice; a selection takes one entry out. The store keeps it as comma-separated text.
  std::vector<int32_t> m_listOffer;
  // Both the status and the id must agree. A status left without a guild, or a guild id held by a
  // mere asker, does not count as membership.
  bool HasGuild() const { return m_nStatus >= static_cast<int32_t>(eGuildRank::JUNIOR) && m_lGuildId != 0; }
  bool HasRequest() const { return m_nStatus == static_cast<int32_t>(eGuildRank::REQUEST) && m_lGuildId != 0; }
};

// One frame in work: what it read, and the answer it builds.
struct CommunityGuilds::stContext {
  int32_t m_nPacket = 0;
  // The same moment as the object's m_lNow. Handlers read either one, so whoever builds a context
  // by hand has to set m_lNow on the object too.
  int64_t m_lNow = 0;
  json::NodePtr m_Body;
  // Sent only when the packet succeeds; Handle replaces it with an empty object on a refusal.
  // Handlers may therefore fill sections before their last check.
  json::NodePtr m_Answer = json::Node::MakeObject();
  // A working copy of the actor's row. Handlers change it in place, because the push steps look at
  // its status and guild after the dispatch.
  stMember m_Actor;
  // The GUILD_DELETE section, made when first needed.
  json::NodePtr m_Delete;
  // A body slot of the wrong kind.
  bool m_bBadSlot = false;
};

// One raid row.
struct CommunityGuilds::stRaid {
  int64_t m_lId = 0;
  int64_t m_lGuildId = 0;
  // The key for the rule row, the clear counter and the INDEX slot of the raid packets.
  // _CurrentRaid takes 0 as a request for whichever raid is open.
  int32_t m_nIndex = 0;
  int32_t m_nStatus = 0;
  // The boss's hit points left, as a fraction of its full hit points.
  double m_dRestHP = 1;
  int64_t m_lStartTicks = 0;
  // Its meaning moves with the status: the end of the mission time, then of the fight time, then
  // of the time after a kill. When it passes, _RaidLapse closes the raid.
  int64_t m_lEndTicks = 0;
  // The mission drawn at the start, with its condition as it was then.
  std::string m_strMission;
  int32_t m_nMissionType = 0;
  std::string m_strMissionTarget;
  // The count the guild has to reach together, and below it the count reached so far. The fight
  // phase begins once the second is at least the first.
  double m_dMissionCount = 0;
  double m_dMissionValue = 0;
  int32_t m_nJoinCount = 0;
  // An ended raid keeps its row, which the history list shows; _CurrentRaid and the open raids in
  // the guild form pass it over.
  bool m_bEnded = false;
};

namespace {

// The store and the JSON forms hold ranks as plain integers, so comparisons are made on this
// number.
constexpr int32_t GuildRankOf(eGuildRank eValue) { return static_cast<int32_t>(eValue); }

// eGuildHistoryType
enum class eGuildHistory : int32_t {
  // These numbers are written to guild_history.type and sent as TYPE. Renumbering one would change
  // the meaning of lines already stored.
  JOIN_REQUEST = 1,
  JOIN_PERMIT = 2,
  JOIN_REJECT = 3,
  JOIN_COMPLETE = 4,
  MEMBER_FORCE_LEAVE = 5,
  MEMBER_LEAVE = 6,
  MEMBER_RANK_CHANGE = 7,
  EMBLEM_CHANGE = 8,
  JOIN_CONDITION_CHANGE = 9,
  NOTICE_CHANGE = 10,
  GUILD_LEVEL_UP = 12,
  CHEST_SELECT = 14,
  CHEST_TOUCH = 15,
  GUILD_ARTIFACT_BUY = 16,
  GUILD_ARTIFACT_UPGRADE = 17,
  GUILD_RAID_START = 18,
  GUILD_RAID_FAIL = 19,
  GUILD_RAID_COMPLETE = 20,
  GUILD_LEADER_CHANGE = 21,
};

// Open runs these steps in order at each start, so they must be harmless to repeat. CREATE TABLE
// IF NOT EXISTS leaves an existing table as it is: a column added to an old step would not reach a
// store made before, so a schema change needs a step of its own at the end. The UNIQUE marks hold
// rules the handlers rely on: one guild per name, one open request per user, and one row per
// artifact key in a guild.
const std::vector<std::string> kGuildMigrations = {
    R"(
CREATE TABLE IF NOT EXISTS guild (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
  exp INTEGER NOT NULL DEFAULT 0, point INTEGER NOT NULL DEFAULT 0, tablet REAL NOT NULL DEFAULT 0,
  frame INTEGER NOT NULL DEFAULT 0, symbol INTEGER NOT NULL DEFAULT 0, color INTEGER NOT NULL DEFAULT 0,
  join_condition INTEGER NOT NULL DEFAULT 0, require_level INTEGER NOT NULL DEFAULT 0,
  notice TEXT NOT NULL DEFAULT '', notice_ticks INTEGER NOT NULL DEFAULT 0, notice_writer INTEGER NOT NULL DEFAULT 0,
  make_ticks INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS guild_member (user_id INTEGER PRIMARY KEY, guild_id INTEGER NOT NULL DEFAULT 0,
  status INTEGER NOT NULL DEFAULT 0, joined_ticks INTEGER NOT NULL DEFAULT 0, honor INTEGER NOT NULL DEFAULT 0,
  week_point INTEGER NOT NULL DEFAULT 0, week_year INTEGER NOT NULL DEFAULT 0, week INTEGER NOT NULL DEFAULT 0,
  last_request_ticks INTEGER NOT NULL DEFAULT 0, last_leave_ticks INTEGER NOT NULL DEFAULT 0,
  attend_1 INTEGER NOT NULL DEFAULT 0, attend_2 INTEGER NOT NULL DEFAULT 0, attend_3 INTEGER NOT NULL DEFAULT 0,
  attend_date INTEGER NOT NULL DEFAULT 0, touch_count INTEGER NOT NULL DEFAULT 0, open_count INTEGER NOT NULL DEFAULT 0,
  refresh_count INTEGER NOT NULL DEFAULT 0, chest_date INTEGER NOT NULL DEFAULT 0,
  refresh_ticks INTEGER NOT NULL DEFAULT 0, select_ticks INTEGER NOT NULL DEFAULT 0,
  touch_ticks INTEGER NOT NULL DEFAULT 0, offer TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS guild_member_by_guild ON guild_member (guild_id);
CREATE TABLE IF NOT EXISTS guild_chest (id INTEGER PRIMARY KEY AUTOINCREMENT, guild_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL, touch_user_id INTEGER NOT NULL DEFAULT 0, select_index INTEGER NOT NULL,
  end_ticks INTEGER NOT NULL, self_recv INTEGER NOT NULL DEFAULT 0, touch_recv INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS guild_history (id INTEGER PRIMARY KEY AUTOINCREMENT, guild_id INTEGER NOT NULL,
  type INTEGER NOT NULL, text_1 TEXT NOT NULL DEFAULT '', text_2 TEXT NOT NULL DEFAULT '',
  value_1 REAL NOT NULL DEFAULT 0, value_2 REAL NOT NULL DEFAULT 0, time_ticks INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS guild_request (id INTEGER PRIMARY KEY AUTOINCREMENT, guild_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL UNIQUE, ticks INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS guild_artifact (id INTEGER PRIMARY KEY AUTOINCREMENT, guild_id INTEGER NOT NULL,
  tkey TEXT NOT NULL, level INTEGER NOT NULL DEFAULT 1, UNIQUE (guild_id, tkey));
)",
    // The raids: one row per raid (an ended one stays for the history), the members' counts,
    // damage and open fight per raid, their daily join counts, and the guild's clears per index.
    R"(
CREATE TABLE IF NOT EXISTS guild_raid (id INTEGER PRIMARY KEY AUTOINCREMENT, guild_id INTEGER NOT NULL,
  raid_index INTEGER NOT NULL, status INTEGER NOT NULL, rest_hp REAL NOT NULL DEFAULT 1,
  start_ticks INTEGER NOT NULL, end_ticks INTEGER NOT NULL, mission TEXT NOT NULL DEFAULT '',
  mission_type INTEGER NOT NULL DEFAULT 0, mission_target TEXT NOT NULL DEFAULT '',
  mission_count REAL NOT NULL DEFAULT 0, mission_value REAL NOT NULL DEFAULT 0,
  join_count INTEGER NOT NULL DEFAULT 0, ended INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS guild_raid_by_guild ON guild_raid (guild_id, ended);
CREATE TABLE IF NOT EXISTS guild_raid_user (raid_id INTEGER NOT NULL, user_id INTEGER NOT NULL,
  damage_per REAL NOT NULL DEFAULT 0, join_count INTEGER NOT NULL DEFAULT 0, mission_value REAL NOT NULL DEFAULT 0,
  open_fight INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (raid_id, user_id));
CREATE TABLE IF NOT EXISTS guild_raid_member (user_id INTEGER PRIMARY KEY, date_ticks INTEGER NOT NULL DEFAULT 0,
  join_count INTEGER NOT NULL DEFAULT 0, total_join_count INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS guild_raid_clear (guild_id INTEGER NOT NULL, raid_index INTEGER NOT NULL,
  clear_count INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (guild_id, raid_index));
)",
};

// _LoadMember reads these by position and _SaveMember binds its 22 values in the same order. A
// column added or moved here has to be added or moved in both.
constexpr const char* kMemberColumns =
    "user_id, guild_id, status, joined_ticks, honor, week_point, week_year, week, last_request_ticks, "
    "last_leave_ticks, attend_1, attend_2, attend_3, attend_date, touch_count, open_count, refresh_count, "
    "chest_date, refresh_ticks, select_ticks, touch_ticks, offer";
// The order _LoadGuild reads by position. _SaveGuild has its own column list, because the name and
// the founding time are not updated.
constexpr const char* kGuildColumns =
    "id, name, exp, point, tablet, frame, symbol, color, join_condition, require_level, notice, notice_ticks, "
    "notice_writer, make_ticks";

// Table values add up without wrapping: a row of absurd numbers holds the total at the end.
void GuildAdd(int64_t& lTotal, int64_t lAdd) {
  // The builtin reports the overflow, and the wrapped sum it stored is then overwritten. Overflow
  // needs both operands of the same sign, so the sign of lAdd tells which end was passed:
  // INT64_MAX - 5 plus 10 gives INT64_MAX.
  if (__builtin_add_overflow(lTotal, lAdd, &lTotal)) lTotal = lAdd > 0 ? INT64_MAX : INT64_MIN;
}

// Weekly points belong to the season they were earned in, keyed by (year, week).
void GuildAddWeekPoints(CommunityGuilds::stMember& member, int64_t lNowTicks, int64_t lPoint) {
  // Changes only the struct; the caller saves it. Points left from another week are dropped before
  // the new ones are added, so 40 old points and 10 new ones in a new week give 10.
  const DateTime now(lNowTicks);
  // The week number repeats each year, so the year is compared too. Without it, points from the
  // same week a year ago would be carried on.
  if (member.m_nWeekYear != now.Year() || member.m_nWeek != now.SeasonWeek()) {
    member.m_nWeekYear = now.Year();
    member.m_nWeek = now.SeasonWeek();
    member.m_lWeekPoint = 0;
  }
  GuildAdd(member.m_lWeekPoint, lPoint);
}

json::NodePtr GuildLong(int64_t lValue) { return json::Node::MakeInt(lValue); }

// A body slot: a missing one reads 0 or ""; one of another kind is refused by the caller.
bool GuildSlotLong(const json::NodePtr& body, const char* pKey, int64_t& lOut, bool bText = true) {
  // Set before the first check, so the caller finds 0 after a missing, null or refused slot.
  lOut = 0;
  const json::NodePtr value = body ? body->Get(pKey) : nullptr;
  if (!value || value->IsNull()) return true;
  if (value->IsInt()) {
    lOut = value->AsLong();
    return true;
  }
  if (value->IsDouble()) {
    const double dValue = value->AsDouble();
    // Takes a number written as a double only if it is whole: 3.0 gives 3 and 2.5 is refused. The
    // bound lies just under 2^53, below which a double holds whole numbers exactly, and it keeps
    // the cast in range. NaN and infinities fail the first test.
    if (!std::isfinite(dValue) || dValue != std::floor(dValue) || std::fabs(dValue) > 9.0e15) return false;
    lOut = static_cast<int64_t>(dValue);
    return true;
  }
  // Ids may come as decimal text, as the records write them.
  if (bText && value->IsString()) {
    const std::string_view strText = value->StringView();
    // Nineteen characters are as many digits as INT64_MAX has. Longer text is refused before it is
    // converted.
    if (strText.empty() || strText.size() > 19) return false;
    for (size_t i = 0; i < strText.size(); ++i) {
      // Digits, and a minus in first place if something follows it: "-12" passes, while "-", "1-2"
      // and "12a" are refused. Spaces and a plus sign are refused as well.
      if (!(strText[i] >= '0' && strText[i] <= '9') && !(i == 0 && strText[i] == '-' && strText.size() > 1)) {
        return false;
      }
    }
    lOut = value->AsLong();
    return true;
  }
  return false;
}

bool GuildSlotInt(const json::NodePtr& body, const char* pKey, int32_t& nOut) {
  int64_t lValue = 0;
  nOut = 0;
  // Passes false for bText, so small numbers such as ranks and indexes must be JSON numbers; the
  // text "5" is refused here though an id slot would take it. A value outside 32 bits is refused
  // rather than cut.
  if (!GuildSlotLong(body, pKey, lValue, false) || lValue < INT32_MIN || lValue > INT32_MAX) return false;
  nOut = static_cast<int32_t>(lValue);
  return true;
}

bool GuildSlotText(const json::NodePtr& body, const char* pKey, std::string& strOut) {
  // Missing and null read as an empty string. Callers that need text check for it themselves, as
  // _Make does through GuildNameAllowed.
  strOut.clear();
  const json::NodePtr value = body ? body->Get(pKey) : nullptr;
  if (!value || value->IsNull()) return true;
  if (!value->IsString()) return false;
  strOut = value->AsString();
  return true;
}

// Letters, digits and Hangul syllables only, 1 to 16 characters; the text must be UTF-8.
bool GuildNameAllowed(std::string_view strName) {
  // Counts characters, not bytes, since a syllable takes three bytes: 16 syllables are 48 bytes
  // and still pass. An empty name fails at the end because the count is 0.
  size_t nCount = 0;
  for (size_t i = 0; i < strName.size();) {
    const auto c = static_cast<unsigned char>(strName[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      ++i;
    } else if (c == 0xEA || c == 0xEB || c == 0xEC || c == 0xED) {
      // U+AC00..U+D7A3 are three bytes, EA B0 80 .. ED 9E A3.
      if (i + 2 >= strName.size()) return false;
      const auto c1 = static_cast<unsigned char>(strName[i + 1]);
      const auto c2 = static_cast<unsigned char>(strName[i + 2]);
      if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
      // Puts the code point together from 4, 6 and 6 bits. EA B0 80 gives 0xA000 + 0xC00 + 0 =
      // 0xAC00, the first syllable.
      const uint32_t uCode = ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
      // The four lead bytes cover U+A000 to U+DFFF, which is wider than the syllable block. This
      // check removes the rest, surrogates included.
      if (uCode < 0xAC00 || uCode > 0xD7A3) return false;
      i += 3;
    } else {
      return false;
    }
    ++nCount;
  }
  return nCount >= 1 && nCount <= CommunityGuilds::kMaxNameLength;
}

// Joins the indexes with commas and keeps their order and duplicates: {3, 7, 7} becomes "3,7,7".
// An empty offer becomes an empty string, which GuildOfferList reads back as an empty list.
std::string GuildOfferText(const std::vector<int32_t>& listOffer) {
  std::string strText;
  for (const int32_t nIndex : listOffer) {
    if (!strText.empty()) strText += ',';
    strText += std::to_string(nIndex);
  }
  return strText;
}

std::vector<int32_t> GuildOfferList(const std::string& strText) {
  std::vector<int32_t> listOffer;
  size_t nStart = 0;
  while (nStart < strText.size()) {
    size_t nEnd = strText.find(',', nStart);
    if (nEnd == std::string::npos) nEnd = strText.size();
    // atoi gives 0 for a piece without digits, so odd text yields an index 0 rather than an error.
    // A comma at the very end adds no entry, because the loop stops when nStart reaches the size.
    listOffer.push_back(static_cast<int32_t>(std::atoi(strText.substr(nStart, nEnd - nStart).c_str())));
    nStart = nEnd + 1;
  }
  return listOffer;
}

// Adds a value to the array under pKey and makes the array on first use. A slot holding something
// other than an array is replaced.
void GuildAppend(const json::NodePtr& section, const char* pKey, json::NodePtr value) {
  json::NodePtr array = section->Get(pKey);
  if (!array || !array->IsArray()) {
    array = json::Node::MakeArray();
    section->Set(pKey, array);
  }
  // The array is already in the section when the value is added, so this relies on Set keeping the
  // node itself and not a copy.
  array->Add(std::move(value));
}

// Expects a row of id, tkey and level in that order; the queries that feed it have to keep it. The
// artifact's own id goes out as text, the guild's id as a number.
json::NodePtr GuildArtifactForm(int64_t lGuildId, const device::SqlRow& row) {
  json::NodePtr artifact = json::Node::MakeObject();
  artifact->Set("ID", json::Node::MakeString(std::to_string(device::SqlLong(row, 0))));
  artifact->Set("GUILD_ID", GuildLong(lGuildId));
  artifact->Set("ITEM_TKEY", json::Node::MakeString(device::SqlText(row, 1)));
  artifact->Set("LEVEL", GuildLong(device::SqlInt(row, 2)));
  return artifact;
}

// The first tick of the day lNowTicks falls in, used as the key for daily counters. With a day of
// D ticks, 5D + 3 gives 5D, so two moments of one day compare equal.
int64_t GuildToday(int64_t lNowTicks) { return lNowTicks - lNowTicks % CommunityGuilds::kDayTicks; }

}  // namespace

CommunityGuilds::CommunityGuilds(uint64_t uSeed) : m_Random(uSeed) {}

CommunityGuilds::~CommunityGuilds() {
  // Only a connection made by Open is closed here. Functions handed in through SetStore belong to
  // the caller.
  if (m_pOwnDb) m_pOwnDb->Close();
}

const std::vector<std::string>& CommunityGuilds::Migrations() { return kGuildMigrations; }

std::vector<std::string> CommunityGuilds::TableKeys() { return CommunityGuildRules::TableKeys(); }

// Puts the guilds on a store the caller owns. Handle then opens no transaction and makes no commit
// or rollback, so undoing a refused packet is up to that caller.
void CommunityGuilds::SetStore(fnExec fnStoreExec, fnQuery fnStoreQuery) {
  // The functions made by Open hold a raw pointer to this connection, so both are replaced right
  // after it goes.
  if (m_pOwnDb) m_pOwnDb->Close();
  m_pOwnDb.reset();
  m_fnExec = std::move(fnStoreExec);
  m_fnQuery = std::move(fnStoreQuery);
}

bool CommunityGuilds::Open(const std::string& strPath, std::string& strError) {
  // The former store is let go first. If a later step fails, the object stays without a store and
  // Handle answers CONDITION_FAILED until another one is set.
  SetStore({}, {});
  auto pDb = std::make_unique<device::SqlConnection>();
  // The connection opens only a file that exists, so a new store starts as an empty one.
  if (!strPath.empty() && !device::Exists(strPath) && !device::WriteText(strPath, "")) {
    strError = "cannot make " + strPath;
    return false;
  }
  // An empty path opens an in-memory database, which is gone when the connection closes.
  if (!pDb->Open("URI=file:" + (strPath.empty() ? std::string(":memory:") : strPath), strError)) return false;
  for (const std::string& strStep : kGuildMigrations) {
    if (!pDb->ExecuteScript(strStep, strError)) return false;
  }
  device::SqlConnection* pRaw = pDb.get();
  // The closure keeps a raw pointer, which stays valid because moving the unique_ptr below does
  // not move the connection. SetStore drops the closures and the connection together.
  m_fnExec = [pRaw](const std::string& strSql, const std::vector<AnyValue>& listParams) {
    std::string strIgnored;
    return pRaw->Execute(strSql, listParams, strIgnored);
  };
  m_fnQuery = [pRaw](const std::string& strSql, const std::vector<AnyValue>& listParams) {
    std::vector<device::SqlRow> listRow;
    std::string strIgnored;
    // A failed query gives an empty list, so callers see it as no rows.
    if (!pRaw->Query(strSql, listParams, listRow, strIgnored)) return std::vector<device::SqlRow>{};
    return listRow;
  };
  m_pOwnDb = std::move(pDb);
  return true;
}

bool CommunityGuilds::LoadGameData(std::string_view strGameData, std::string& strError) {
  std::map<std::string, std::string, std::less<>> dicTable;
  // TableKeys names the tables the rules want, and the other entries of the packed data are not
  // asked for. If the read fails, nothing is loaded and the former rules stay.
  if (!ReadPackedTables(strGameData, TableKeys(), dicTable, strError)) return false;
  // A table that LoadTable turns down does not stop the others, and the result is still true.
  for (const auto& [strKey, strText] : dicTable) (void)LoadTable(strKey, strText);
  return true;
}

bool CommunityGuilds::_Exec(const std::string& strSql, const std::vector<AnyValue>& listParams) {
  // Runs a writing statement. A missing store or a failed statement sets m_bFailed, which Handle
  // and Withdraw look at before they commit. This is why many callers ignore the return value;
  // those that test it need the new row at once.
  if (m_fnExec && m_fnExec(strSql, listParams)) return true;
  m_bFailed = true;
  return false;
}

// A failed query and one without rows look alike to the store's shape; a failed one is caught by
// the statement after it, or by the commit.
std::vector<std::vector<AnyValue>> CommunityGuilds::_Query(const std::string& strSql,
                                                           const std::vector<AnyValue>& listParams) {
  // Without a store the call counts as a failure, like in _Exec, so an answer built from empty
  // lists is not passed off as a success.
  if (!m_fnQuery) {
    m_bFailed = true;
    return {};
  }
  return m_fnQuery(strSql, listParams);
}

int64_t CommunityGuilds::_LastId() {
  // SQLite keeps one last row id per connection, so this has to follow its INSERT directly.
  // _SaveMember also inserts, with the user id as row id; run in between, it would make this
  // return a user id instead of the new guild or chest.
  const auto listRow = _Query("SELECT last_insert_rowid()", {});
  return listRow.empty() ? 0 : device::SqlLong(listRow[0], 0);
}

const std::vector<int32_t>& CommunityGuilds::Packets() {
  // The packets Handle accepts. Adding one here is not enough: _Dispatch sends a packet without a
  // case to _Officer, whose last branch takes anything but a force-leave for a rank change.
  static const std::vector<int32_t> s_listPacket = {GUILD_MEMBER_LIST,
                                                    GUILD_ARTIFACT_LIST,
                                                    GUILD_MEMBER_DETAIL_INFO,
                                                    GUILD_SEARCH,
                                                    GUILD_RECOMMEND,
                                                    GUILD_MAKE,
                                                    GUILD_REQUEST_MEMBER_INFO_LIST,
                                                    GUILD_JOIN_REQUEST,
                                                    GUILD_JOIN_CANCEL_REQUEST,
                                                    GUILD_JOIN_PERMIT,
                                                    GUILD_JOIN_REJECT,
                                                    GUILD_ATTEND,
                                                    GUILD_MEMBER_LEAVE,
                                                    GUILD_MEMBER_FORCE_LEAVE,
                                                    GUILD_EMBLEM_CHANGE,
                                                    GUILD_NOTICE_CHANGE,
                                                    GUILD_CONDITION_CHANGE,
                                                    GUILD_BREAK,
                                                    GUILD_RANK_CHANGE,
                                                    GUILD_CHEST_SELECT,
                                                    GUILD_CHEST_SUPPORT,
                                                    GUILD_CHEST_OPEN,
                                                    GUILD_CHEST_REFRESH,
                                                    GUILD_RAID_START,
                                                    GUILD_RAID_JOIN,
                                                    GUILD_RAID_JOIN_END,
                                                    GUILD_RAID_REWARD,
                                                    GUILD_RAID_MISSION,
                                                    GUILD_RAID_HISTORY_LIST,
                                                    GUILD_RAID_DETAIL_HISTORY,
                                                    GUILD_RAID_RANKING,
                                                    GUILD_ARTIFACT_BUY_UPGRADE,
                                                    GUILD_RAID_REFRESH,
                                                    GUILD_RANKING_ALL};
  return s_listPacket;
}

bool CommunityGuilds::Serves(int32_t nPacket) {
  // A linear search is enough for a list this short.
  const std::vector<int32_t>& listPacket = Packets();
  return std::find(listPacket.begin(), listPacket.end(), nPacket) != listPacket.end();
}

// ---- rows ----

bool CommunityGuilds::_LoadGuild(int64_t lGuildId, stGuild& guild) {
  // Members outside a guild carry 0, so 0 means not found without a query. On false the struct is
  // left unchanged.
  if (lGuildId == 0) return false;
  const auto listRow = _Query(std::string("SELECT ") + kGuildColumns + " FROM guild WHERE id = ?", {lGuildId});
  if (listRow.empty()) return false;
  const device::SqlRow& row = listRow[0];
  guild.m_lId = device::SqlLong(row, 0);
  guild.m_strName = device::SqlText(row, 1);
  guild.m_lExp = device::SqlLong(row, 2);
  guild.m_lPoint = device::SqlLong(row, 3);
  guild.m_dTablet = device::SqlReal(row, 4);
  guild.m_nFrame = device::SqlInt(row, 5);
  guild.m_nSymbol = device::SqlInt(row, 6);
  guild.m_nColor = device::SqlInt(row, 7);
  guild.m_nJoinCondition = device::SqlInt(row, 8);
  guild.m_nRequireLevel = device::SqlInt(row, 9);
  guild.m_strNotice = device::SqlText(row, 10);
  guild.m_lNoticeTicks = device::SqlLong(row, 11);
  guild.m_lNoticeWriter = device::SqlLong(row, 12);
  guild.m_lMakeTicks = device::SqlLong(row, 13);
  return true;
}

// Writes back what may change after the founding; name and make_ticks are not in the list. The
// whole set is written from the struct, so save the newest copy.
bool CommunityGuilds::_SaveGuild(const stGuild& guild) {
  return _Exec(
      "UPDATE guild SET exp = ?, point = ?, tablet = ?, frame = ?, symbol = ?, color = ?, join_condition = ?, "
      "require_level = ?, notice = ?, notice_ticks = ?, notice_writer = ? WHERE id = ?",
      {guild.m_lExp, guild.m_lPoint, guild.m_dTablet, int64_t{guild.m_nFrame}, int64_t{guild.m_nSymbol},
       int64_t{guild.m_nColor}, int64_t{guild.m_nJoinCondition}, int64_t{guild.m_nRequireLevel}, guild.m_strNotice,
       guild.m_lNoticeTicks, guild.m_lNoticeWriter, guild.m_lId});
}

CommunityGuilds::stMember CommunityGuilds::_LoadMember(int64_t lUserId) {
  stMember member;
  // A user without a row still gets a usable struct: the id is set and the other fields have their
  // defaults, which means no guild. Nothing is stored until _SaveMember. Callers that must know
  // whether the user exists have to query for the row first.
  member.m_lUserId = lUserId;
  const auto listRow =
      _Query(std::string("SELECT ") + kMemberColumns + " FROM guild_member WHERE user_id = ?", {lUserId});
  if (listRow.empty()) return member;
  const device::SqlRow& row = listRow[0];
  member.m_lGuildId = device::SqlLong(row, 1);
  member.m_nStatus = device::SqlInt(row, 2);
  member.m_lJoinedTicks = device::SqlLong(row, 3);
  member.m_lHonor = device::SqlLong(row, 4);
  member.m_lWeekPoint = device::SqlLong(row, 5);
  member.m_nWeekYear = device::SqlInt(row, 6);
  member.m_nWeek = device::SqlInt(row, 7);
  member.m_lLastRequest = device::SqlLong(row, 8);
  member.m_lLastLeave = device::SqlLong(row, 9);
  // The three attendance flags are columns 10 to 12, so the reads go on at 13.
  for (size_t i = 0; i < 3; ++i) member.m_arrAttend[i] = device::SqlInt(row, 10 + i);
  member.m_lAttendDate = device::SqlLong(row, 13);
  member.m_nTouchCount = device::SqlInt(row, 14);
  member.m_nOpenCount = device::SqlInt(row, 15);
  member.m_nRefreshCount = device::SqlInt(row, 16);
  member.m_lChestDate = device::SqlLong(row, 17);
  member.m_lRefreshTicks = device::SqlLong(row, 18);
  member.m_lSelectTicks = device::SqlLong(row, 19);
  member.m_lTouchTicks = device::SqlLong(row, 20);
  member.m_listOffer = GuildOfferList(device::SqlText(row, 21));
  return member;
}

// Replaces the whole row. A struct loaded before some other step saved the same user would write
// the old values back, so steps that change a member take the struct by reference or are followed
// by a reload.
bool CommunityGuilds::_SaveMember(const stMember& member) {
  const std::string strSql = std::string("INSERT OR REPLACE INTO guild_member (") + kMemberColumns +
                             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  return _Exec(strSql, {member.m_lUserId,
                        member.m_lGuildId,
                        int64_t{member.m_nStatus},
                        member.m_lJoinedTicks,
                        member.m_lHonor,
                        member.m_lWeekPoint,
                        int64_t{member.m_nWeekYear},
                        int64_t{member.m_nWeek},
                        member.m_lLastRequest,
                        member.m_lLastLeave,
                        int64_t{member.m_arrAttend[0]},
                        int64_t{member.m_arrAttend[1]},
                        int64_t{member.m_arrAttend[2]},
                        member.m_lAttendDate,
                        int64_t{member.m_nTouchCount},
                        int64_t{member.m_nOpenCount},
                        int64_t{member.m_nRefreshCount},
                        member.m_lChestDate,
                        member.m_lRefreshTicks,
                        member.m_lSelectTicks,
                        member.m_lTouchTicks,
                        GuildOfferText(member.m_listOffer)});
}

// ---- account summaries ----

json::NodePtr CommunityGuilds::_Summary(int64_t lUserId) {
  // Asks the account side for the user's summary and returns null when no source is set, the text
  // does not parse or it is not an object. Callers treat null as unknown.
  if (!m_fnSummary) return nullptr;
  const json::stParseResult parsed = json::Parse(m_fnSummary(lUserId));
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return nullptr;
  // The sync frame carries the summary in its dictionary slot.
  if (json::NodePtr inner = parsed.m_Node->Get("TO_DICTIONARY_1"); inner && inner->IsObject()) return inner;
  return parsed.m_Node;
}

std::string CommunityGuilds::_Nickname(int64_t lUserId) {
  // Reads and parses the whole summary for one name. An unknown name is an empty string, and
  // history lines are written with it all the same.
  const json::NodePtr summary = _Summary(lUserId);
  const json::NodePtr name = summary ? summary->Get("NICK_NAME") : nullptr;
  return name && name->IsString() ? name->AsString() : std::string();
}

int32_t CommunityGuilds::_AccountLevel(int64_t lUserId) {
  const json::NodePtr summary = _Summary(lUserId);
  const json::NodePtr level = summary ? summary->Get("ACCOUNT_LEVEL") : nullptr;
  // An account without a numeric level counts as level 0, which shuts it out of guilds that ask
  // for a level and lets it into those that ask for 0.
  return level && level->IsNumber() ? level->AsInt() : 0;
}

// ---- forms ----

json::NodePtr CommunityGuilds::_MemberForm(const stMember& member) {
  // Builds the full member record from the struct, apart from the account summary and the raid
  // counts, which are fetched here. Changes to guild_raid_member must therefore be written before
  // this is called, as _RaidJoin does.
  json::NodePtr form = json::Node::MakeObject();
  form->Set("ID", GuildLong(member.m_lUserId));
  form->Set("LAST_REQUEST_TICKS", GuildLong(member.m_lLastRequest));
  form->Set("LAST_LEAVE_TICKS", GuildLong(member.m_lLastLeave));
  form->Set("STATUS", GuildLong(member.m_nStatus));
  form->Set("GUILD_ID", GuildLong(member.m_lGuildId));
  form->Set("HONOR", GuildLong(member.m_lHonor));
  // Points of another season count as none; the week number alone would repeat every year.
  const DateTime now(m_lNow);
  const bool bThisWeek = member.m_nWeekYear == now.Year() && member.m_nWeek == now.SeasonWeek();
  form->Set("W_G_P", GuildLong(bThisWeek ? member.m_lWeekPoint : 0));
  form->Set("W_G_P_S", GuildLong(now.SeasonWeek()));
  // Left out altogether when there is no summary, rather than sent as null.
  if (json::NodePtr summary = _Summary(member.m_lUserId)) form->Set("ACCOUNT_DATA", summary);
  json::NodePtr attend = json::Node::MakeObject();
  attend->Set("A_1", GuildLong(member.m_arrAttend[0]));
  attend->Set("A_2", GuildLong(member.m_arrAttend[1]));
  attend->Set("A_3", GuildLong(member.m_arrAttend[2]));
  attend->Set("A_DATE", GuildLong(member.m_lAttendDate));
  form->Set("ATTEND_DATA", attend);
  json::NodePtr chest = json::Node::MakeObject();
  chest->Set("D_T_C", GuildLong(member.m_nTouchCount));
  chest->Set("D_O_C", GuildLong(member.m_nOpenCount));
  chest->Set("D_R_C", GuildLong(member.m_nRefreshCount));
  chest->Set("D_C_TICKS", GuildLong(member.m_lChestDate));
  chest->Set("REFRESH_TICKS", GuildLong(member.m_lRefreshTicks));
  chest->Set("S_TICKS", GuildLong(member.m_lSelectTicks));
  chest->Set("T_TICKS", GuildLong(member.m_lTouchTicks));
  json::NodePtr listItem = json::Node::MakeArray();
  // Sent in the stored order, duplicates included, because GUILD_CHEST_SELECT names an index and
  // not a position.
  for (const int32_t nIndex : member.m_listOffer) listItem->Add(GuildLong(nIndex));
  chest->Set("ITEM_LIST", listItem);
  form->Set("CHEST_DATA", chest);
  form->Set("RAID_DATA", _MemberRaidForm(member.m_lUserId));
  return form;
}

// Builds a guild record. With bArrays false it holds the scalars, condition, notice and raid
// clears but no lists, so an update can append just the changed members, chests or lines. With
// true it also carries the full lists, for the founder, a new member, a login and the push about a
// new request.
json::NodePtr CommunityGuilds::_GuildForm(const stGuild& guild, bool bArrays) {
  json::NodePtr form = json::Node::MakeObject();
  form->Set("ID", GuildLong(guild.m_lId));
  form->Set("NAME", json::Node::MakeString(guild.m_strName));
  form->Set("EXP", GuildLong(guild.m_lExp));
  form->Set("POINT", GuildLong(guild.m_lPoint));
  form->Set("G_A_T", json::Node::MakeDouble(guild.m_dTablet));
  form->Set("F_I", GuildLong(guild.m_nFrame));
  form->Set("S_I", GuildLong(guild.m_nSymbol));
  form->Set("C_I", GuildLong(guild.m_nColor));
  json::NodePtr condition = json::Node::MakeObject();
  condition->Set("CONDITION", GuildLong(guild.m_nJoinCondition));
  condition->Set("REQUIRE_LEVEL", GuildLong(guild.m_nRequireLevel));
  form->Set("CONDITION", condition);
  // Always written: a guild form without it clears the notice.
  json::NodePtr notice = json::Node::MakeObject();
  notice->Set("TICKS", GuildLong(guild.m_lNoticeTicks));
  notice->Set("WRITER", GuildLong(guild.m_lNoticeWriter));
  notice->Set("NOTICE", json::Node::MakeString(guild.m_strNotice));
  form->Set("NOTICE", notice);
  // Always written too: the client reads a guild form without clears as a guild without them.
  form->Set("R_C", _RaidClearForm(guild.m_lId));
  // The lists below are read from the store, not from the struct. Rows such as a new member's have
  // to be saved before this form is made, or they are missing from it.
  if (!bArrays) return form;
  json::NodePtr listRaid = json::Node::MakeArray();
  for (const auto& row :
       _Query("SELECT id FROM guild_raid WHERE guild_id = ? AND ended = 0 ORDER BY id", {guild.m_lId})) {
    stRaid raid;
    if (_LoadRaid(device::SqlLong(row, 0), raid)) listRaid->Add(_RaidForm(raid));
  }
  form->Set("RAID", listRaid);
  json::NodePtr listMember = json::Node::MakeArray();
  // MemberIds leaves out askers; they appear under REQUEST instead.
  for (const int64_t lUserId : MemberIds(guild.m_lId)) listMember->Add(_MemberForm(_LoadMember(lUserId)));
  form->Set("MEMBER", listMember);
  json::NodePtr listHistory = json::Node::MakeArray();
  for (const auto& row :
       _Query("SELECT id, type, text_1, text_2, value_1, value_2, time_ticks FROM guild_history WHERE guild_id = ? "
              "ORDER BY id",
              {guild.m_lId})) {
    // Has the same keys as the line _History builds for a single event, so a change to one form
    // belongs in both.
    json::NodePtr line = json::Node::MakeObject();
    line->Set("ID", GuildLong(device::SqlLong(row, 0)));
    line->Set("GUILD_ID", GuildLong(guild.m_lId));
    line->Set("TYPE", GuildLong(device::SqlInt(row, 1)));
    line->Set("T_S_1", json::Node::MakeString(device::SqlText(row, 2)));
    line->Set("T_S_2", json::Node::MakeString(device::SqlText(row, 3)));
    line->Set("T_D_1", json::Node::MakeDouble(device::SqlReal(row, 4)));
    line->Set("T_D_2", json::Node::MakeDouble(device::SqlReal(row, 5)));
    line->Set("TIME_TICKS", GuildLong(device::SqlLong(row, 6)));
    listHistory->Add(line);
  }
  form->Set("HISTORY", listHistory);
  json::NodePtr listChest = json::Node::MakeArray();
  for (const auto& row : _Query("SELECT id FROM guild_chest WHERE guild_id = ? ORDER BY id", {guild.m_lId})) {
    listChest->Add(_ChestForm(device::SqlLong(row, 0)));
  }
  form->Set("CHEST", listChest);
  json::NodePtr listRequest = json::Node::MakeArray();
  for (const auto& row :
       _Query("SELECT id, user_id, ticks FROM guild_request WHERE guild_id = ? ORDER BY id", {guild.m_lId})) {
    json::NodePtr request = json::Node::MakeObject();
    request->Set("ID", GuildLong(device::SqlLong(row, 0)));
    request->Set("GUILD_ID", GuildLong(guild.m_lId));
    request->Set("TARGET_UNIQUE_ID", GuildLong(device::SqlLong(row, 1)));
    request->Set("JOIN_REQUEST_TICKS", GuildLong(device::SqlLong(row, 2)));
    listRequest->Add(request);
  }
  form->Set("REQUEST", listRequest);
  json::NodePtr listArtifact = json::Node::MakeArray();
  for (const auto& row :
       _Query("SELECT id, tkey, level FROM guild_artifact WHERE guild_id = ? ORDER BY id", {guild.m_lId})) {
    listArtifact->Add(GuildArtifactForm(guild.m_lId, row));
  }
  form->Set("ARTIFACT", listArtifact);
  return form;
}

// Reads the chest afresh, so call it after the update it should show. It gives null when the row
// is gone; _Chest therefore uses it only where the chest still exists.
json::NodePtr CommunityGuilds::_ChestForm(int64_t lChestId) {
  const auto listRow = _Query(
      "SELECT id, guild_id, user_id, touch_user_id, select_index, end_ticks, self_recv, touch_recv FROM guild_chest "
      "WHERE id = ?",
      {lChestId});
  if (listRow.empty()) return nullptr;
  const device::SqlRow& row = listRow[0];
  json::NodePtr chest = json::Node::MakeObject();
  chest->Set("ID", GuildLong(device::SqlLong(row, 0)));
  chest->Set("GUILD_ID", GuildLong(device::SqlLong(row, 1)));
  chest->Set("USER_ID", GuildLong(device::SqlLong(row, 2)));
  chest->Set("TOUCH_USER_ID", GuildLong(device::SqlLong(row, 3)));
  chest->Set("SELECT_INDEX", GuildLong(device::SqlInt(row, 4)));
  chest->Set("END_TICKS", GuildLong(device::SqlLong(row, 5)));
  // One flag for the owner and one for the supporter, as each of them collects a reward.
  chest->Set("SELF_RECV", json::Node::MakeBool(device::SqlInt(row, 6) != 0));
  chest->Set("TOUCH_RECV", json::Node::MakeBool(device::SqlInt(row, 7) != 0));
  return chest;
}

json::NodePtr CommunityGuilds::_SimpleForm(const stGuild& guild) {
  // The short record for search, recommendation and ranking: the form without lists, plus the
  // member numbers and the master's name. It costs several queries and a summary, so callers limit
  // how many they build.
  json::NodePtr form = _GuildForm(guild, false);
  form->Set("MAX_MEMBER", GuildLong(_MaxMember(guild)));
  form->Set("MEMBER_COUNT", GuildLong(_MemberCount(guild.m_lId)));
  const auto listMaster = _Query("SELECT user_id FROM guild_member WHERE guild_id = ? AND status = ? LIMIT 1",
                                 {guild.m_lId, int64_t{GuildRankOf(eGuildRank::MASTER)}});
  form->Set("MASTER",
            json::Node::MakeString(listMaster.empty() ? std::string() : _Nickname(device::SqlLong(listMaster[0], 0))));
  return form;
}

std::vector<int64_t> CommunityGuilds::MemberIds(int64_t lGuildId) {
  std::vector<int64_t> listId;
  // Members proper, highest rank first, then earliest joined; the user id settles ties so the
  // order is stable. Status below JUNIOR keeps out users who only asked to join.
  for (const auto& row : _Query("SELECT user_id FROM guild_member WHERE guild_id = ? AND status >= ? "
                                "ORDER BY status DESC, joined_ticks, user_id",
                                {lGuildId, int64_t{GuildRankOf(eGuildRank::JUNIOR)}})) {
    listId.push_back(device::SqlLong(row, 0));
  }
  return listId;
}

int32_t CommunityGuilds::_MemberCount(int64_t lGuildId) {
  // Uses the same status bound as MemberIds, so open requests take no place in the guild.
  const auto listRow = _Query("SELECT COUNT(*) FROM guild_member WHERE guild_id = ? AND status >= ?",
                              {lGuildId, int64_t{GuildRankOf(eGuildRank::JUNIOR)}});
  return listRow.empty() ? 0 : device::SqlInt(listRow[0], 0);
}

int32_t CommunityGuilds::_MaxMember(const stGuild& guild) {
  std::vector<std::pair<std::string, int32_t>> listArtifact;
  for (const auto& row :
       _Query("SELECT tkey, level FROM guild_artifact WHERE guild_id = ? ORDER BY id", {guild.m_lId})) {
    // The artifacts a guild owns are handed to the rules together with its exp, since both go into
    // the limit. It is worked out at each call, so a new artifact counts at once.
    listArtifact.emplace_back(device::SqlText(row, 0), device::SqlInt(row, 1));
  }
  return m_Rules.MaxMember(guild.m_lExp, listArtifact);
}

// ---- answer sections ----

namespace {

// Gives the answer's GUILD_UPDATE section and makes it from guildForm if there is none yet. When a
// section exists, the form passed in is dropped and later entries are appended to the first one.
json::NodePtr GuildUpdateSection(CommunityGuilds::stContext& context, const json::NodePtr& guildForm) {
  json::NodePtr section = context.m_Answer->Get("GUILD_UPDATE");
  if (!section) {
    section = guildForm;
    context.m_Answer->Set("GUILD_UPDATE", section);
  }
  return section;
}

// Collects ids that the client should remove. The section carries the guild's ID and one array per
// key, for example DELETE_CHEST: [4, 9], and starts with the first removal. _PushJoinChange later
// reads the guild id back from it.
void GuildDeleteSection(CommunityGuilds::stContext& context, int64_t lGuildId, const char* pKey, int64_t lId) {
  if (!context.m_Delete) {
    context.m_Delete = json::Node::MakeObject();
    context.m_Delete->Set("ID", GuildLong(lGuildId));
    // The section is put into the answer once, while still empty; the appends that follow reach it
    // through m_Delete.
    context.m_Answer->Set("GUILD_DELETE", context.m_Delete);
  }
  GuildAppend(context.m_Delete, pKey, GuildLong(lId));
}

}  // namespace

void CommunityGuilds::_History(stContext& context, int64_t lGuildId, int32_t nType, const std::string& strText1,
                               const std::string& strText2, double dValue) {
  // Writes one history line, adds it to the answer and trims the old ones. Callers build a full
  // guild form before this step, never after, so the new line is appended once and not listed
  // twice.
  if (!_Exec(
          "INSERT INTO guild_history (guild_id, type, text_1, text_2, value_1, time_ticks) VALUES (?, ?, ?, ?, ?, ?)",
          {lGuildId, int64_t{nType}, strText1, strText2, dValue, m_lNow})) {
    return;
  }
  json::NodePtr line = json::Node::MakeObject();
  // Has to come right after the insert above, before another row is inserted on the connection.
  line->Set("ID", GuildLong(_LastId()));
  line->Set("GUILD_ID", GuildLong(lGuildId));
  line->Set("TYPE", GuildLong(nType));
  line->Set("T_S_1", json::Node::MakeString(strText1));
  line->Set("T_S_2", json::Node::MakeString(strText2));
  line->Set("T_D_1", json::Node::MakeDouble(dValue));
  line->Set("T_D_2", json::Node::MakeDouble(0));
  line->Set("TIME_TICKS", GuildLong(m_lNow));
  stGuild guild;
  // An existing section gets the line. Otherwise a list-free form is made to carry it, so a packet
  // that only leaves a history line still sends the guild's scalars.
  if (json::NodePtr section = context.m_Answer->Get("GUILD_UPDATE")) {
    GuildAppend(section, "HISTORY", line);
  } else if (_LoadGuild(lGuildId, guild)) {
    GuildAppend(GuildUpdateSection(context, _GuildForm(guild, false)), "HISTORY", line);
  }
  // The oldest lines beyond the kept ones go, and the answer says so.
  for (const auto& row : _Query("SELECT id FROM guild_history WHERE guild_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?",
                                {lGuildId, static_cast<int64_t>(kHistoryKept)})) {
    // In the query, LIMIT -1 means no limit and OFFSET skips the newest lines to be kept. With 3
    // kept and ids 1 to 5, it skips 5, 4 and 3 and gives 2 and 1 for deletion.
    const int64_t lId = device::SqlLong(row, 0);
    if (_Exec("DELETE FROM guild_history WHERE id = ?", {lId}))
      GuildDeleteSection(context, lGuildId, "DELETE_HISTORY", lId);
  }
}

// ---- shared steps ----

void CommunityGuilds::_Lapse(int64_t lNowTicks) {
  // Requests run out at their own tick plus the lapse: filed at 100 with a lapse of 50, a request
  // is gone from 150 on. This runs before the packet is handled, so an asker whose request has
  // lapsed can ask again in the same call.
  for (const auto& row :
       _Query("SELECT user_id FROM guild_request WHERE ticks + ? <= ?", {m_lRequestLapse, lNowTicks})) {
    // Goes through the member row as well, because the request row and the REQUEST status have to
    // end together.
    stMember member = _LoadMember(device::SqlLong(row, 0));
    _DropRequest(member);
  }
  // Chests whose reward time is over can never be opened again.
  const int64_t lRewardTicks =
      static_cast<int64_t>(std::clamp(m_Rules.Chest().m_dRewardMinutes, 0.0, 1.0e9) * kMinuteTicks);
  (void)_Exec("DELETE FROM guild_chest WHERE end_ticks + ? < ?", {lRewardTicks, lNowTicks});
}

void CommunityGuilds::_DropRequest(stMember& member) {
  (void)_Exec("DELETE FROM guild_request WHERE user_id = ?", {member.m_lUserId});
  // The status is touched only while it is REQUEST, so a call for someone without an open request
  // changes nothing in the member row. The struct is changed too, which lets the caller go on with
  // it; _Join sets the guild id anew after this has cleared it.
  if (member.m_nStatus == GuildRankOf(eGuildRank::REQUEST)) {
    member.m_nStatus = GuildRankOf(eGuildRank::NONE);
    member.m_lGuildId = 0;
    (void)_SaveMember(member);
  }
}

void CommunityGuilds::_DrawOffer(stMember& member) {
  // Replaces the offer in the struct only; the caller saves it. Each draw is independent, so an
  // index can come up more than once.
  member.m_listOffer.clear();
  const std::vector<stGuildPackageEntry> listEntry = m_Rules.ChestOffer();
  std::vector<double> listRate;
  for (const stGuildPackageEntry& entry : listEntry) listRate.push_back(entry.m_dRate);
  // Needed before the draw: a distribution over an empty range still returns 0, which would read
  // past the empty entry list. Without chest entries the member simply has no offer.
  if (listRate.empty()) return;
  // The rates are weights and need not add up to 1 or 100: rates 1 and 3 give chances of 25 and 75
  // percent.
  std::discrete_distribution<size_t> draw(listRate.begin(), listRate.end());
  for (size_t i = 0; i < kChestOfferCount; ++i) member.m_listOffer.push_back(listEntry[draw(m_Random)].m_nIndex);
}

void CommunityGuilds::_DropMember(stMember& member, int64_t lNowTicks, bool bRejoinWait) {
  (void)_Exec("DELETE FROM guild_chest WHERE user_id = ? AND guild_id = ?", {member.m_lUserId, member.m_lGuildId});
  // The chests are deleted above while the struct still names the guild; clearing the guild id
  // first would make that statement match nothing.
  member.m_nStatus = GuildRankOf(eGuildRank::NONE);
  member.m_lGuildId = 0;
  member.m_lJoinedTicks = 0;
  // Attendance goes with the membership. Honor, weekly points and the chest counters stay, so
  // leaving does not give back the day's chest openings.
  std::fill(std::begin(member.m_arrAttend), std::end(member.m_arrAttend), 0);
  member.m_lAttendDate = 0;
  // Stores the end of the wait. A broken guild passes false, and an older wait already in the
  // field is then kept.
  if (bRejoinWait) member.m_lLastLeave = lNowTicks + m_lRejoinWait;
  (void)_SaveMember(member);
}

void CommunityGuilds::_BreakGuild(int64_t lGuildId) {
  // Members and askers alike are let go, with no rejoin wait: they did not leave.
  for (const auto& row : _Query("SELECT user_id FROM guild_member WHERE guild_id = ?", {lGuildId})) {
    stMember member = _LoadMember(device::SqlLong(row, 0));
    // Takes the members out one by one because their rows stay in use after the guild is gone;
    // only their tie to it is cut.
    _DropMember(member, m_lNow, false);
  }
  // The raid users are found through guild_raid, so they must go before it. The guild row itself
  // goes last.
  for (const char* pSql :
       {"DELETE FROM guild_request WHERE guild_id = ?", "DELETE FROM guild_chest WHERE guild_id = ?",
        "DELETE FROM guild_history WHERE guild_id = ?", "DELETE FROM guild_artifact WHERE guild_id = ?",
        "DELETE FROM guild_raid_user WHERE raid_id IN (SELECT id FROM guild_raid WHERE guild_id = ?)",
        "DELETE FROM guild_raid WHERE guild_id = ?", "DELETE FROM guild_raid_clear WHERE guild_id = ?",
        "DELETE FROM guild WHERE id = ?"}) {
    (void)_Exec(pSql, {lGuildId});
  }
}

// ---- the frame ----

std::string CommunityGuilds::Handle(int32_t nPacket, int64_t lActor, const json::NodePtr& body, int64_t lNowTicks) {
  // Runs one packet and returns the answer as JSON text holding at least PACKET_RESULT. A refusal
  // carries nothing else. The checks are ordered so that nothing is read or written before the
  // packet, store, actor and body have passed.
  stContext context;
  context.m_nPacket = nPacket;
  context.m_lNow = lNowTicks;
  context.m_Body = body;
  m_lNow = lNowTicks;
  // Cleared for each packet, otherwise one failed statement would refuse all later ones.
  m_bFailed = false;
  std::string strError;
  int32_t nResult = SUCCESS;
  if (!Serves(nPacket) || !m_fnExec) {
    nResult = CONDITION_FAILED;
  } else if (lActor <= 0) {
    nResult = INVALID_USER;
  } else if (!body || !body->IsObject()) {
    // A body that is no object, or none that could be read, names nothing the frame could act on.
    nResult = CONDITION_FAILED;
  } else if (m_pOwnDb && !m_pOwnDb->Begin(strError)) {
    nResult = CONDITION_FAILED;
  } else {
    // The lapses run inside the transaction, so a refused packet undoes them with the rest. That
    // loses nothing, as the next packet finds the same rows due again.
    _Lapse(lNowTicks);
    // Loaded after _Lapse, which may just have ended the actor's own request. A copy taken earlier
    // would still show it and could be saved back.
    context.m_Actor = _LoadMember(lActor);
    // Closes overdue raids before the handler looks at them, so a late fight report finds no open
    // raid. Its history lines land in this same answer.
    if (context.m_Actor.HasGuild()) _RaidLapse(context, context.m_Actor.m_lGuildId);
    nResult = _Dispatch(context);
    if (nResult == SUCCESS && context.m_bBadSlot) nResult = CONDITION_FAILED;
    // Handlers ignore many write results; here a failed one still turns the whole packet into a
    // refusal.
    if (nResult == SUCCESS && m_bFailed) nResult = CONDITION_FAILED;
    // A commit that fails leaves nothing done either.
    if (m_pOwnDb && (nResult != SUCCESS || !m_pOwnDb->Commit(strError))) {
      m_pOwnDb->Rollback();
      if (nResult == SUCCESS) nResult = CONDITION_FAILED;
    }
  }
  m_nLastResult = nResult;
  // Starts over with an empty object after a refusal, since sections already filled in would
  // describe changes that were rolled back.
  json::NodePtr answer = nResult == SUCCESS ? context.m_Answer : json::Node::MakeObject();
  json::NodePtr result = json::Node::MakeObject();
  result->Set("RESULT", GuildLong(nResult));
  answer->Set("PACKET_RESULT", result);
  // Holds the pushes of the latest packet only; the caller has to fetch them before the next call
  // of Handle.
  m_listPush.clear();
  if (nResult == SUCCESS) {
    // The pushes are built after the commit, so other members do not hear of changes that were
    // undone.
    _PushChestChange(context, answer);
    _PushJoinChange(context, answer);
  }
  return answer->ToString();
}

void CommunityGuilds::_PushChestChange(const stContext& context, const json::NodePtr& answer) {
  // A refresh is not in this list: it changes the actor's own offer and no chest that others see.
  const bool bChest = context.m_nPacket == GUILD_CHEST_SELECT || context.m_nPacket == GUILD_CHEST_SUPPORT ||
                      context.m_nPacket == GUILD_CHEST_OPEN;
  if (!bChest || !context.m_Actor.HasGuild()) return;
  // The other members' screens list this guild's chests: they get the changed records as they are
  // sent to the actor, without the actor's own member section.
  json::NodePtr push = json::Node::MakeObject();
  push->Set("PACKET_RESULT", answer->Get("PACKET_RESULT"));
  for (const char* szSection : {"GUILD_UPDATE", "GUILD_DELETE"}) {
    if (json::NodePtr section = answer->Get(szSection)) push->Set(szSection, section);
  }
  // The text is made once and shared by the receivers, as it holds nothing that belongs to one of
  // them.
  const std::string strPush = push->ToString();
  for (const int64_t lUserId : MemberIds(context.m_Actor.m_lGuildId)) {
    if (lUserId != context.m_Actor.m_lUserId) m_listPush.push_back({lUserId, strPush});
  }
}

void CommunityGuilds::_PushJoinChange(const stContext& context, const json::NodePtr& answer) {
  // Those who may accept a request see it arrive or go on their guild home, and its badge,
  // without waiting for their next login.
  json::NodePtr push = json::Node::MakeObject();
  push->Set("PACKET_RESULT", answer->Get("PACKET_RESULT"));
  int64_t lGuildId = 0;
  stGuild guild;
  // HasRequest is true only if the packet left an open request. Joining a guild with free entry
  // makes the actor a member instead, and nothing is pushed here.
  if (context.m_nPacket == GUILD_JOIN_REQUEST && context.m_Actor.HasRequest()) {
    lGuildId = context.m_Actor.m_lGuildId;
    if (!_LoadGuild(lGuildId, guild)) return;
    // Built in full after the handler, so it already contains the new request and its history
    // line.
    push->Set("GUILD_UPDATE", _GuildForm(guild, true));
  } else if (context.m_nPacket == GUILD_JOIN_CANCEL_REQUEST && context.m_Delete) {
    lGuildId = context.m_Delete->Get("ID")->AsLong();
    push->Set("GUILD_DELETE", context.m_Delete);
  } else {
    return;
  }
  const std::string strPush = push->ToString();
  // The same bound that _Join sets for permitting and rejecting: sub-masters and the master.
  for (const auto& row : _Query("SELECT user_id FROM guild_member WHERE guild_id = ? AND status >= ? ORDER BY user_id",
                                {lGuildId, int64_t{GuildRankOf(eGuildRank::SUB_MASTER)}})) {
    m_listPush.push_back({device::SqlLong(row, 0), strPush});
  }
}

int32_t CommunityGuilds::_Dispatch(stContext& context) {
  switch (context.m_nPacket) {
    case GUILD_MAKE:
      return _Make(context);
    case GUILD_MEMBER_LIST:
    case GUILD_ARTIFACT_LIST:
    case GUILD_MEMBER_DETAIL_INFO:
    case GUILD_SEARCH:
    case GUILD_RECOMMEND:
    case GUILD_REQUEST_MEMBER_INFO_LIST:
    case GUILD_RANKING_ALL:
      return _Lists(context);
    case GUILD_JOIN_REQUEST:
    case GUILD_JOIN_CANCEL_REQUEST:
    case GUILD_JOIN_PERMIT:
    case GUILD_JOIN_REJECT:
      return _Join(context);
    case GUILD_ATTEND:
      return _Attend(context);
    case GUILD_MEMBER_LEAVE:
      return _Leave(context);
    case GUILD_CHEST_SELECT:
    case GUILD_CHEST_SUPPORT:
    case GUILD_CHEST_OPEN:
    case GUILD_CHEST_REFRESH:
      return _Chest(context);
    case GUILD_ARTIFACT_BUY_UPGRADE:
      return _Artifact(context);
    case GUILD_RAID_START:
    case GUILD_RAID_JOIN:
    case GUILD_RAID_JOIN_END:
    case GUILD_RAID_REWARD:
    case GUILD_RAID_MISSION:
    case GUILD_RAID_HISTORY_LIST:
    case GUILD_RAID_DETAIL_HISTORY:
    case GUILD_RAID_RANKING:
    case GUILD_RAID_REFRESH:
      return _Raid(context);
    default:
      // Reached by emblem, notice, condition, break, force-leave and rank change, which share
      // their guild lookup and rank checks.
      return _Officer(context);
  }
}

int32_t CommunityGuilds::_Make(stContext& context) {
  stMember& actor = context.m_Actor;
  std::string strName;
  int32_t nFrame = 0;
  int32_t nSymbol = 0;
  int32_t nColor = 0;
  int32_t nCondition = 0;
  int32_t nLevel = 0;
  const json::NodePtr& body = context.m_Body;
  // The slots are read before the rules are checked, so a slot of the wrong kind is refused first.
  // Missing ones read as 0 or an empty text, and the empty name then fails GuildNameAllowed.
  if (!GuildSlotText(body, "GUILD_NAME", strName) || !GuildSlotInt(body, "FRAME", nFrame) ||
      !GuildSlotInt(body, "SYMBOL", nSymbol) || !GuildSlotInt(body, "COLOR", nColor) ||
      !GuildSlotInt(body, "JOIN_CONDITION", nCondition) || !GuildSlotInt(body, "JOIN_LEVEL", nLevel)) {
    return CONDITION_FAILED;
  }
  if (actor.HasGuild()) return ALREADY_GUILD_MEMBER;
  if (!GuildNameAllowed(strName) || (nCondition != 0 && nCondition != 1) || nLevel < 0) return CONDITION_FAILED;
  // Looked up first so that the client gets its own result for a taken name. The UNIQUE column
  // would also stop a second guild, but only as a general failure.
  if (!_Query("SELECT id FROM guild WHERE name = ?", {strName}).empty()) return DUPLICATE_GUILD_NAME;
  if (!_Exec("INSERT INTO guild (name, frame, symbol, color, join_condition, require_level, make_ticks) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {strName, int64_t{nFrame}, int64_t{nSymbol}, int64_t{nColor}, int64_t{nCondition}, int64_t{nLevel},
              context.m_lNow})) {
    return CONDITION_FAILED;
  }
  // Taken before the founder is touched: _DropRequest and _SaveMember can insert a member row,
  // which would change the last row id.
  const int64_t lGuildId = _LastId();
  // A founder's open request elsewhere ends with the founding.
  _DropRequest(actor);
  // Set after _DropRequest, which clears guild and status while a request is open.
  actor.m_lGuildId = lGuildId;
  actor.m_nStatus = GuildRankOf(eGuildRank::MASTER);
  actor.m_lJoinedTicks = context.m_lNow;
  _DrawOffer(actor);
  (void)_SaveMember(actor);
  stGuild guild;
  // Reads the row back to get the defaults of the columns the INSERT left out. The full form then
  // lists the founder, whose row was saved just before.
  if (!_LoadGuild(lGuildId, guild)) return CONDITION_FAILED;
  context.m_Answer->Set("GUILD_UPDATE", _GuildForm(guild, true));
  context.m_Answer->Set("SELF_MEMBER", _MemberForm(actor));
  return SUCCESS;
}

int32_t CommunityGuilds::_Lists(stContext& context) {
  const json::NodePtr& body = context.m_Body;
  const json::NodePtr& answer = context.m_Answer;
  stGuild guild;
  switch (context.m_nPacket) {
    case GUILD_MEMBER_LIST:
    case GUILD_ARTIFACT_LIST: {
      int64_t lGuildId = 0;
      if (!GuildSlotLong(body, "GUILD_ID", lGuildId)) return CONDITION_FAILED;
      if (!_LoadGuild(lGuildId, guild)) return INVALID_GUILD;
      json::NodePtr list = json::Node::MakeArray();
      if (context.m_nPacket == GUILD_MEMBER_LIST) {
        for (const int64_t lUserId : MemberIds(lGuildId)) list->Add(_MemberForm(_LoadMember(lUserId)));
        answer->Set("GUILD_MEMBER_MANY", list);
      } else {
        for (const auto& row :
             _Query("SELECT id, tkey, level FROM guild_artifact WHERE guild_id = ? ORDER BY id", {lGuildId})) {
          list->Add(GuildArtifactForm(lGuildId, row));
        }
        answer->Set("GUILD_ARTIFACT_MANY", list);
      }
      return SUCCESS;
    }
    case GUILD_MEMBER_DETAIL_INFO: {
      int64_t lUserId = 0;
      if (!GuildSlotLong(body, "USER_ID", lUserId)) return CONDITION_FAILED;
      // _LoadMember would give an unknown user an empty record, so the row is looked for first and
      // its absence is answered as INVALID_USER.
      if (lUserId <= 0 || _Query("SELECT user_id FROM guild_member WHERE user_id = ?", {lUserId}).empty()) {
        return INVALID_USER;
      }
      const stMember member = _LoadMember(lUserId);
      answer->Set("GUILD_MEMBER", _MemberForm(member));
      answer->Set("GUILD_NAME",
                  json::Node::MakeString(member.HasGuild() && _LoadGuild(member.m_lGuildId, guild) ? guild.m_strName
                                                                                                   : std::string()));
      return SUCCESS;
    }
    case GUILD_SEARCH:
    case GUILD_RECOMMEND: {
      std::string strName;
      // A recommendation skips the name slot and leaves the text empty, and the query lets an
      // empty text match every name. One query thus serves both packets; a search with an empty
      // name acts like a recommendation.
      if (context.m_nPacket == GUILD_SEARCH && !GuildSlotText(body, "GUILD_NAME", strName)) return CONDITION_FAILED;
      json::NodePtr section = json::Node::MakeObject();
      size_t nFound = 0;
      // A search matches names holding the text; a recommendation leaves out the actor's own guild.
      for (const auto& row :
           _Query("SELECT id FROM guild WHERE (? = '' OR instr(name, ?) > 0) AND id != ? ORDER BY exp DESC, id",
                  {strName, strName, context.m_Actor.HasGuild() ? context.m_Actor.m_lGuildId : int64_t{0}})) {
        // The query has no LIMIT because full guilds are passed over below; the count is of guilds
        // really listed.
        if (nFound == kRecommendCount) break;
        if (!_LoadGuild(device::SqlLong(row, 0), guild) || _MemberCount(guild.m_lId) >= _MaxMember(guild)) continue;
        // The keys count up from "0" in order of exp, without gaps for the guilds passed over.
        section->Set(std::to_string(nFound++), _SimpleForm(guild));
      }
      answer->Set("GUILD_RECOMMEND", section);
      return SUCCESS;
    }
    case GUILD_REQUEST_MEMBER_INFO_LIST: {
      // Works on the actor's own guild and asks for membership, not for a rank.
      if (!context.m_Actor.HasGuild()) return INVALID_GUILD;
      json::NodePtr section = json::Node::MakeObject();
      for (const auto& row :
           _Query("SELECT user_id FROM guild_request WHERE guild_id = ? ORDER BY id", {context.m_Actor.m_lGuildId})) {
        const int64_t lUserId = device::SqlLong(row, 0);
        // An object keyed by user id, unlike the member list, which is an array.
        section->Set(std::to_string(lUserId), _MemberForm(_LoadMember(lUserId)));
      }
      answer->Set("MEMBER_INFO_LIST", section);
      return SUCCESS;
    }
    default: {
      // Only GUILD_RANKING_ALL gets here, as _Dispatch sends no other packet to this default.
      json::NodePtr list = json::Node::MakeArray();
      for (const auto& row :
           _Query("SELECT id FROM guild ORDER BY exp DESC, id LIMIT ?", {static_cast<int64_t>(kRankingCount)})) {
        if (_LoadGuild(device::SqlLong(row, 0), guild))
          list->Add(json::Node::MakeString(_SimpleForm(guild)->ToString()));
      }
      answer->Set("GUILD_RANKING", list);
      return SUCCESS;
    }
  }
}

int32_t CommunityGuilds::_Join(stContext& context) {
  stMember& actor = context.m_Actor;
  const json::NodePtr& answer = context.m_Answer;
  stGuild guild;
  if (context.m_nPacket == GUILD_JOIN_REQUEST) {
    int64_t lGuildId = 0;
    if (!GuildSlotLong(context.m_Body, "GUILD_ID", lGuildId)) return CONDITION_FAILED;
    // The checks run from the guild to the actor to the room left, and the first that fails names
    // the result. The order decides what a client is told when several apply.
    if (!_LoadGuild(lGuildId, guild)) return INVALID_GUILD;
    if (actor.HasGuild()) return ALREADY_GUILD_MEMBER;
    if (actor.HasRequest()) return ALREADY_GUILD_REQUEST;
    // m_lLastLeave already includes the wait, so it is compared with the clock directly; at the
    // exact tick the user may join.
    if (context.m_lNow < actor.m_lLastLeave) return GUILD_REJOIN_TIME;
    if (_AccountLevel(actor.m_lUserId) < guild.m_nRequireLevel) return CONDITION_FAILED;
    if (_MemberCount(lGuildId) >= _MaxMember(guild)) return FULL_GUILD_MEMBER;
    actor.m_lGuildId = lGuildId;
    // Free entry. The member is saved before the full guild form is built, so the actor is in its
    // member list, and the history line is appended to that form afterwards.
    if (guild.m_nJoinCondition == 0) {
      actor.m_nStatus = GuildRankOf(eGuildRank::JUNIOR);
      actor.m_lJoinedTicks = context.m_lNow;
      _DrawOffer(actor);
      (void)_SaveMember(actor);
      answer->Set("GUILD_UPDATE", _GuildForm(guild, true));
      _History(context, lGuildId, static_cast<int32_t>(eGuildHistory::JOIN_COMPLETE), _Nickname(actor.m_lUserId));
    } else {
      actor.m_nStatus = GuildRankOf(eGuildRank::REQUEST);
      (void)_SaveMember(actor);
      (void)_Exec("INSERT INTO guild_request (guild_id, user_id, ticks) VALUES (?, ?, ?)",
                  {lGuildId, actor.m_lUserId, context.m_lNow});
      // The asker's answer gets the form without lists; the full one goes to the guild's officers
      // through _PushJoinChange.
      _History(context, lGuildId, static_cast<int32_t>(eGuildHistory::JOIN_REQUEST), _Nickname(actor.m_lUserId));
    }
    answer->Set("SELF_MEMBER", _MemberForm(actor));
    return SUCCESS;
  }
  if (context.m_nPacket == GUILD_JOIN_CANCEL_REQUEST) {
    if (!actor.HasRequest()) return NOT_REQUEST_STATUS;
    // Guild and request id are read before _DropRequest, which clears the one and deletes the
    // other. Both are needed to tell the clients what to remove.
    const int64_t lGuildId = actor.m_lGuildId;
    const auto listRequest = _Query("SELECT id FROM guild_request WHERE user_id = ?", {actor.m_lUserId});
    _DropRequest(actor);
    if (!listRequest.empty())
      GuildDeleteSection(context, lGuildId, "DELETE_REQUEST", device::SqlLong(listRequest[0], 0));
    answer->Set("SELF_MEMBER", _MemberForm(actor));
    return SUCCESS;
  }
  // Permit and reject: an officer's answer to a request at the officer's guild.
  int64_t lUserId = 0;
  if (!GuildSlotLong(context.m_Body, "USER_ID", lUserId)) return CONDITION_FAILED;
  if (!actor.HasGuild() || !_LoadGuild(actor.m_lGuildId, guild)) return INVALID_GUILD;
  if (actor.m_nStatus < GuildRankOf(eGuildRank::SUB_MASTER)) return NOT_ENOUGH_RANK;
  stMember target = _LoadMember(lUserId);
  const auto listRequest =
      _Query("SELECT id FROM guild_request WHERE user_id = ? AND guild_id = ?", {lUserId, guild.m_lId});
  // The request row and the target's member row must both point to this guild. A request that was
  // cancelled, has lapsed or belongs to another guild is refused here.
  if (listRequest.empty() || !target.HasRequest() || target.m_lGuildId != guild.m_lId) return NOT_REQUEST_STATUS;
  const bool bPermit = context.m_nPacket == GUILD_JOIN_PERMIT;
  // Checked for a permit only: a full guild can still reject. The count is taken anew, as the
  // guild may have filled up since the request was made.
  if (bPermit && _MemberCount(guild.m_lId) >= _MaxMember(guild)) return FULL_GUILD_MEMBER;
  // Resets the target to no guild. For a reject that is the whole change; for a permit the
  // membership is set from there.
  _DropRequest(target);
  GuildDeleteSection(context, guild.m_lId, "DELETE_REQUEST", device::SqlLong(listRequest[0], 0));
  json::NodePtr section = GuildUpdateSection(context, _GuildForm(guild, false));
  if (bPermit) {
    target.m_lGuildId = guild.m_lId;
    target.m_nStatus = GuildRankOf(eGuildRank::JUNIOR);
    target.m_lJoinedTicks = context.m_lNow;
    // A new member needs an offer to select from, here as in the two other ways into a guild.
    _DrawOffer(target);
    (void)_SaveMember(target);
    GuildAppend(section, "MEMBER", _MemberForm(target));
  }
  _History(context, guild.m_lId,
           static_cast<int32_t>(bPermit ? eGuildHistory::JOIN_PERMIT : eGuildHistory::JOIN_REJECT), _Nickname(lUserId));
  return SUCCESS;
}

int32_t CommunityGuilds::_Leave(stContext& context) {
  stMember& actor = context.m_Actor;
  if (!actor.HasGuild()) return INVALID_GUILD;
  // A master has to hand over the rank or break the guild first, so leaving cannot leave a guild
  // without a master.
  if (actor.m_nStatus == GuildRankOf(eGuildRank::MASTER)) return MASTER_LEAVE_FAILED;
  const int64_t lGuildId = actor.m_lGuildId;
  // The chest ids are collected before _DropMember deletes the rows; afterwards they could not be
  // reported.
  for (const auto& row :
       _Query("SELECT id FROM guild_chest WHERE user_id = ? AND guild_id = ?", {actor.m_lUserId, lGuildId})) {
    GuildDeleteSection(context, lGuildId, "DELETE_CHEST", device::SqlLong(row, 0));
  }
  _DropMember(actor, context.m_lNow, true);
  GuildDeleteSection(context, lGuildId, "DELETE_MEMBER", actor.m_lUserId);
  _History(context, lGuildId, static_cast<int32_t>(eGuildHistory::MEMBER_LEAVE), _Nickname(actor.m_lUserId));
  // Shows the member already outside the guild, with the rejoin time set.
  context.m_Answer->Set("SELF_MEMBER", _MemberForm(actor));
  return SUCCESS;
}

int32_t CommunityGuilds::_Officer(stContext& context) {
  stMember& actor = context.m_Actor;
  const json::NodePtr& body = context.m_Body;
  stGuild guild;
  // Loaded once for the packets below. The rank is tested in each branch, after its slots have
  // been read, so a malformed body is refused before a low rank is.
  if (!actor.HasGuild() || !_LoadGuild(actor.m_lGuildId, guild)) return INVALID_GUILD;
  const bool bMaster = actor.m_nStatus == GuildRankOf(eGuildRank::MASTER);
  const bool bOfficer = actor.m_nStatus >= GuildRankOf(eGuildRank::SUB_MASTER);
  // Binds the context and the guild's id, so the branches state only the type, the texts and the
  // value.
  const auto history = [&](eGuildHistory eType, const std::string& strText1, const std::string& strText2 = {},
                           double dValue = 0) {
    _History(context, guild.m_lId, static_cast<int32_t>(eType), strText1, strText2, dValue);
  };
  switch (context.m_nPacket) {
    case GUILD_EMBLEM_CHANGE: {
      int32_t nFrame = 0;
      int32_t nSymbol = 0;
      int32_t nColor = 0;
      if (!GuildSlotInt(body, "FRAME", nFrame) || !GuildSlotInt(body, "SYMBOL", nSymbol) ||
          !GuildSlotInt(body, "COLOR", nColor)) {
        return CONDITION_FAILED;
      }
      if (!bOfficer) return NOT_ENOUGH_RANK;
      guild.m_nFrame = nFrame;
      guild.m_nSymbol = nSymbol;
      guild.m_nColor = nColor;
      (void)_SaveGuild(guild);
      GuildUpdateSection(context, _GuildForm(guild, false));
      history(eGuildHistory::EMBLEM_CHANGE, _Nickname(actor.m_lUserId));
      return SUCCESS;
    }
    case GUILD_NOTICE_CHANGE: {
      std::string strNotice;
      if (!GuildSlotText(body, "NOTICE", strNotice)) return CONDITION_FAILED;
      if (!bOfficer) return NOT_ENOUGH_RANK;
      // Measured in bytes, so text in Hangul reaches the limit with about a third of the letters
      // that ASCII text does.
      if (strNotice.size() > kMaxNoticeBytes) return CONDITION_FAILED;
      guild.m_strNotice = strNotice;
      guild.m_lNoticeTicks = context.m_lNow;
      guild.m_lNoticeWriter = actor.m_lUserId;
      (void)_SaveGuild(guild);
      // Made after the guild struct has been changed, as the form is taken from the struct.
      GuildUpdateSection(context, _GuildForm(guild, false));
      history(eGuildHistory::NOTICE_CHANGE, _Nickname(actor.m_lUserId));
      return SUCCESS;
    }
    case GUILD_CONDITION_CHANGE: {
      int32_t nCondition = 0;
      int32_t nLevel = 0;
      if (!GuildSlotInt(body, "CONDITION_TYPE", nCondition) || !GuildSlotInt(body, "REQUIRE_LEVEL", nLevel)) {
        return CONDITION_FAILED;
      }
      if (!bOfficer) return NOT_ENOUGH_RANK;
      if ((nCondition != 0 && nCondition != 1) || nLevel < 0) return CONDITION_FAILED;
      guild.m_nJoinCondition = nCondition;
      guild.m_nRequireLevel = nLevel;
      (void)_SaveGuild(guild);
      GuildUpdateSection(context, _GuildForm(guild, false));
      // The history value holds the new condition, 0 or 1; the required level is not recorded in
      // the line.
      history(eGuildHistory::JOIN_CONDITION_CHANGE, _Nickname(actor.m_lUserId), {}, nCondition);
      return SUCCESS;
    }
    case GUILD_BREAK: {
      if (!bMaster) return NOT_ENOUGH_RANK;
      // The ids are read while the rows still name the guild. After _BreakGuild the list would be
      // empty.
      for (const int64_t lUserId : MemberIds(guild.m_lId))
        GuildDeleteSection(context, guild.m_lId, "DELETE_MEMBER", lUserId);
      _BreakGuild(guild.m_lId);
      // _BreakGuild saved the actor's row through a copy of its own, so this one is out of date
      // and is loaded again before it is shown.
      actor = _LoadMember(actor.m_lUserId);
      context.m_Answer->Set("SELF_MEMBER", _MemberForm(actor));
      return SUCCESS;
    }
    default:
      break;
  }
  // Force-leave and rank change name a member of the actor's guild.
  int64_t lUserId = 0;
  int32_t nRank = 0;
  if (!GuildSlotLong(body, "USER_ID", lUserId)) return CONDITION_FAILED;
  if (context.m_nPacket == GUILD_RANK_CHANGE && !GuildSlotInt(body, "MEMBER", nRank)) return CONDITION_FAILED;
  if (!bOfficer) return NOT_ENOUGH_RANK;
  stMember target = _LoadMember(lUserId);
  // Nobody can name themselves here. That rules out a master demoting themselves and leaves the
  // hand-over as the way to give up the rank.
  if (lUserId == actor.m_lUserId || !target.HasGuild() || target.m_lGuildId != guild.m_lId) {
    return INVALID_GUILD_MEMBER;
  }
  if (context.m_nPacket == GUILD_MEMBER_FORCE_LEAVE) {
    if (target.m_nStatus == GuildRankOf(eGuildRank::MASTER)) return MASTER_MEMBER;
    // Only someone of lower rank can be put out, so one sub-master cannot remove another.
    if (target.m_nStatus >= actor.m_nStatus) return NOT_ENOUGH_RANK;
    for (const auto& row :
         _Query("SELECT id FROM guild_chest WHERE user_id = ? AND guild_id = ?", {lUserId, guild.m_lId})) {
      GuildDeleteSection(context, guild.m_lId, "DELETE_CHEST", device::SqlLong(row, 0));
    }
    _DropMember(target, context.m_lNow, true);
    GuildDeleteSection(context, guild.m_lId, "DELETE_MEMBER", lUserId);
    history(eGuildHistory::MEMBER_FORCE_LEAVE, _Nickname(lUserId));
    return SUCCESS;
  }
  // A list of the ranks a member may have. Without it, the numbers of NONE or REQUEST would turn a
  // member into someone who no longer counts as one while the row still names the guild.
  const bool bKnownRank = nRank == GuildRankOf(eGuildRank::JUNIOR) || nRank == GuildRankOf(eGuildRank::SENIOR) ||
                          nRank == GuildRankOf(eGuildRank::SUB_MASTER) || nRank == GuildRankOf(eGuildRank::MASTER);
  if (!bKnownRank) return CONDITION_FAILED;
  // Made before the last checks, which does no harm: a refusal discards the answer.
  json::NodePtr section = GuildUpdateSection(context, _GuildForm(guild, false));
  if (nRank == GuildRankOf(eGuildRank::MASTER)) {
    // The hand-over: the former master takes the new master's former rank.
    if (!bMaster) return NOT_ENOUGH_RANK;
    // The two ranks are swapped: if the target was SENIOR, the old master becomes SENIOR. The
    // number of sub-masters does not grow by this, so the limit further down is not consulted.
    actor.m_nStatus = target.m_nStatus;
    target.m_nStatus = GuildRankOf(eGuildRank::MASTER);
    (void)_SaveMember(actor);
    (void)_SaveMember(target);
    GuildAppend(section, "MEMBER", _MemberForm(target));
    GuildAppend(section, "MEMBER", _MemberForm(actor));
    context.m_Answer->Set("SELF_MEMBER", _MemberForm(actor));
    history(eGuildHistory::GUILD_LEADER_CHANGE, _Nickname(actor.m_lUserId), _Nickname(lUserId));
    return SUCCESS;
  }
  // Both the target's present rank and the new one must lie below the actor's. A sub-master can
  // therefore move members up to SENIOR but cannot name or demote a sub-master.
  if (target.m_nStatus >= actor.m_nStatus || nRank >= actor.m_nStatus) return NOT_ENOUGH_RANK;
  // The limit applies to a real promotion; naming a sub-master again would otherwise count that
  // person twice.
  if (nRank == GuildRankOf(eGuildRank::SUB_MASTER) && target.m_nStatus != nRank) {
    const stGuildLevelRule* pLevel = m_Rules.Level(guild.m_lExp);
    const auto listCount = _Query("SELECT COUNT(*) FROM guild_member WHERE guild_id = ? AND status = ?",
                                  {guild.m_lId, int64_t{GuildRankOf(eGuildRank::SUB_MASTER)}});
    const int32_t nCount = listCount.empty() ? 0 : device::SqlInt(listCount[0], 0);
    // The count is taken before the change, so equality means full: with a limit of 2, two
    // existing sub-masters refuse a third. Without a level row there is no limit.
    if (pLevel && nCount >= pLevel->m_nSubMaster) return CONDITION_FAILED;
  }
  target.m_nStatus = nRank;
  (void)_SaveMember(target);
  GuildAppend(section, "MEMBER", _MemberForm(target));
  history(eGuildHistory::MEMBER_RANK_CHANGE, _Nickname(lUserId), {}, nRank);
  return SUCCESS;
}

int32_t CommunityGuilds::_Attend(stContext& context) {
  stMember& actor = context.m_Actor;
  int32_t nType = 0;
  if (!GuildSlotInt(context.m_Body, "ATTEND", nType)) return CONDITION_FAILED;
  stGuild guild;
  if (!actor.HasGuild() || !_LoadGuild(actor.m_lGuildId, guild)) return INVALID_GUILD;
  // The type is also the index into m_arrAttend, which has three places, so the range is checked
  // before either use.
  const stGuildFunctionRule* pRow = nType >= 0 && nType <= 2 ? m_Rules.Function(nType) : nullptr;
  if (!pRow) return INVALID_GUILD_ATTEND;
  // The time of day cut to whole seconds, so that the closing second counts in full: with a second
  // of 10 units, 37 becomes 30 and still passes an end of 30.
  const int64_t lTimeOfDay = context.m_lNow % kDayTicks / DateTime::kTicksPerSecond * DateTime::kTicksPerSecond;
  // A row with both times at 0 has no window. Otherwise both ends are included.
  if ((pRow->m_lStartTicks > 0 || pRow->m_lEndTicks > 0) &&
      (lTimeOfDay < pRow->m_lStartTicks || lTimeOfDay > pRow->m_lEndTicks)) {
    return ATTEND_TIME_OVER;
  }
  const int64_t lToday = GuildToday(context.m_lNow);
  // The first attendance of a new day clears the three flags together, then marks the day. The day
  // is stored with the member, so no job is needed at midnight.
  if (actor.m_lAttendDate != lToday) {
    std::fill(std::begin(actor.m_arrAttend), std::end(actor.m_arrAttend), 0);
    actor.m_lAttendDate = lToday;
  }
  // The three types are separate: having taken one today does not block the others.
  if (actor.m_arrAttend[nType] != 0) return ALREADY_GUILD_ATTEND;
  actor.m_arrAttend[nType] = 1;
  GuildAdd(actor.m_lHonor, pRow->m_lHonor);
  const stGuildLevelRule* pBefore = m_Rules.Level(guild.m_lExp);
  // Kept as a number before the exp is added, to be compared with the level the new total gives.
  const int32_t nLevelBefore = pBefore ? pBefore->m_nLevel : 0;
  GuildAdd(guild.m_lExp, pRow->m_lExp);
  guild.m_dTablet += static_cast<double>(pRow->m_lAncientTablet);
  GuildAdd(guild.m_lPoint, pRow->m_lGuildPoint);
  // The same points go to the guild's total and to the member's weekly count.
  GuildAddWeekPoints(actor, context.m_lNow, pRow->m_lGuildPoint);
  (void)_SaveMember(actor);
  (void)_SaveGuild(guild);
  const json::NodePtr& answer = context.m_Answer;
  // These are the gains of this call, not the new totals; the totals are in the guild form.
  answer->Set("G_EXP", GuildLong(pRow->m_lExp));
  answer->Set("A_T", GuildLong(pRow->m_lAncientTablet));
  answer->Set("G_P", GuildLong(pRow->m_lGuildPoint));
  answer->Set("ATTEND", GuildLong(nType));
  answer->Set("SELF_MEMBER", _MemberForm(actor));
  GuildAppend(GuildUpdateSection(context, _GuildForm(guild, false)), "MEMBER", _MemberForm(actor));
  const stGuildLevelRule* pAfter = m_Rules.Level(guild.m_lExp);
  if (pAfter && pAfter->m_nLevel > nLevelBefore) {
    // One line with the level reached, even if the gain passes several levels at once.
    _History(context, guild.m_lId, static_cast<int32_t>(eGuildHistory::GUILD_LEVEL_UP), {}, {}, pAfter->m_nLevel);
  }
  return SUCCESS;
}

int32_t CommunityGuilds::_Chest(stContext& context) {
  stMember& actor = context.m_Actor;
  const json::NodePtr& body = context.m_Body;
  const json::NodePtr& answer = context.m_Answer;
  int32_t nValue = 0;
  int64_t lChestId = 0;
  const bool bByChest = context.m_nPacket == GUILD_CHEST_SUPPORT || context.m_nPacket == GUILD_CHEST_OPEN;
  // The four packets carry one number each, under a different key. Supporting and opening name a
  // chest by id, which may come as text; selecting and refreshing take a plain integer.
  if (bByChest ? !GuildSlotLong(body, "CHEST_ID", lChestId)
               : !GuildSlotInt(body, context.m_nPacket == GUILD_CHEST_SELECT ? "INDEX" : "FORCE", nValue)) {
    return CONDITION_FAILED;
  }
  stGuild guild;
  if (!actor.HasGuild() || !_LoadGuild(actor.m_lGuildId, guild)) return INVALID_GUILD;
  const stGuildChestRule& rule = m_Rules.Chest();
  const stGuildLevelRule* pLevel = m_Rules.Level(guild.m_lExp);
  const int64_t lNow = context.m_lNow;
  const auto minutes = [](double dMinutes) {
    // Clamped before the cast, since turning a double beyond the range of int64_t into one is
    // undefined. A negative time in the table counts as 0.
    return static_cast<int64_t>(std::clamp(dMinutes, 0.0, 1.0e9) * static_cast<double>(kMinuteTicks));
  };
  // Counters belong to the day they were counted on.
  if (actor.m_lChestDate != GuildToday(lNow)) {
    // Changes the struct only. Opening a chest or being refused does not store it, which is
    // harmless: the old date stays in the row and the counters are set back again next time.
    actor.m_lChestDate = GuildToday(lNow);
    actor.m_nTouchCount = 0;
    actor.m_nOpenCount = 0;
    actor.m_nRefreshCount = 0;
  }
  const auto grant = [&](int32_t nFunction) {
    // What making or supporting a chest yields, by its function row.
    const stGuildFunctionRule* pRow = m_Rules.Function(nFunction);
    // A missing function row yields nothing but does not refuse the chest. The gains go into the
    // structs, which the shared end of this method saves.
    const int64_t lPoint = pRow ? pRow->m_lGuildPoint : 0;
    GuildAdd(guild.m_lExp, pRow ? pRow->m_lExp : 0);
    GuildAdd(guild.m_lPoint, lPoint);
    GuildAddWeekPoints(actor, lNow, lPoint);
    answer->Set("G_P", GuildLong(lPoint));
  };
  if (context.m_nPacket == GUILD_CHEST_REFRESH) {
    if (nValue != 0 && nValue != 1) return CONDITION_FAILED;
    const bool bCooling = lNow < actor.m_lRefreshTicks;
    // The daily limit holds even for a forced refresh; forcing lifts only the cool-down.
    if (actor.m_nRefreshCount >= rule.m_nDailyRefresh || (bCooling && nValue == 0)) return INVALID_CHEST_SELECT;
    _DrawOffer(actor);
    ++actor.m_nRefreshCount;
    // Counted from now, also after a forced refresh, so the time left of the old cool-down is not
    // added.
    actor.m_lRefreshTicks = lNow + minutes(rule.m_dRefreshMinutes);
    (void)_SaveMember(actor);
    // Forcing is what the player pays for, so it is only reported when it skipped a cool-down.
    answer->Set("FORCE", GuildLong(bCooling ? 1 : 0));
    answer->Set("SELF_MEMBER", _MemberForm(actor));
    return SUCCESS;
  }
  if (context.m_nPacket == GUILD_CHEST_SELECT) {
    // The base limit from the chest rule plus what the guild's level adds: 3 and 2 allow five
    // selections a day.
    const int32_t nLimit = rule.m_nDailyOpen + (pLevel ? pLevel->m_nAddDailyOpen : 0);
    // Finds the first entry with this index. An index outside the member's own offer is refused,
    // and only this one entry is taken out, so a second copy stays selectable.
    const auto it = std::find(actor.m_listOffer.begin(), actor.m_listOffer.end(), nValue);
    if (actor.m_nOpenCount >= nLimit || lNow < actor.m_lSelectTicks || it == actor.m_listOffer.end()) {
      return INVALID_CHEST_SELECT;
    }
    actor.m_listOffer.erase(it);
    ++actor.m_nOpenCount;
    actor.m_lSelectTicks = lNow + minutes(rule.m_dSelectMinutes);
    if (!_Exec("INSERT INTO guild_chest (guild_id, user_id, select_index, end_ticks) VALUES (?, ?, ?, ?)",
               {guild.m_lId, actor.m_lUserId, int64_t{nValue}, lNow + minutes(rule.m_dChestMinutes)})) {
      return CONDITION_FAILED;
    }
    // Read straight after the insert; the later steps then find the new chest by this id, like one
    // named in the body.
    lChestId = _LastId();
    grant(static_cast<int32_t>(eGuildRuleFunction::MAKE_WEAPON));
  }
  // The guild is part of the search, so a chest of another guild looks the same as one that does
  // not exist.
  const auto listChest = _Query(
      "SELECT user_id, touch_user_id, end_ticks, self_recv, touch_recv FROM guild_chest WHERE id = ? AND guild_id = ?",
      {lChestId, guild.m_lId});
  const int32_t nRefusal = context.m_nPacket == GUILD_CHEST_SUPPORT ? INVALID_CHEST_SUPPORT : INVALID_CHEST_OPEN;
  if (listChest.empty()) return nRefusal;
  const int64_t lOwner = device::SqlLong(listChest[0], 0);
  const int64_t lToucher = device::SqlLong(listChest[0], 1);
  const int64_t lEnd = device::SqlLong(listChest[0], 2);
  if (context.m_nPacket == GUILD_CHEST_SUPPORT) {
    const int32_t nLimit = rule.m_nDailyTouch + (pLevel ? pLevel->m_nAddDailyTouch : 0);
    // Support needs somebody else's chest, not yet supported and still running, plus a free count
    // and no cool-down. One chest takes one supporter. As owners are refused here, owner and
    // supporter are different users when the chest is opened.
    if (lOwner == actor.m_lUserId || lToucher != 0 || lNow >= lEnd || actor.m_nTouchCount >= nLimit ||
        lNow < actor.m_lTouchTicks) {
      return INVALID_CHEST_SUPPORT;
    }
    ++actor.m_nTouchCount;
    actor.m_lTouchTicks = lNow + minutes(rule.m_dTouchMinutes);
    (void)_Exec("UPDATE guild_chest SET touch_user_id = ? WHERE id = ?", {actor.m_lUserId, lChestId});
    grant(static_cast<int32_t>(eGuildRuleFunction::SUPPORT_WEAPON));
  } else if (context.m_nPacket == GUILD_CHEST_OPEN) {
    const bool bOwner = lOwner == actor.m_lUserId;
    const bool bToucher = lToucher == actor.m_lUserId;
    // The owner looks at self_recv and the supporter at touch_recv, so each can collect once
    // without regard to the other.
    const bool bTaken = bOwner ? device::SqlInt(listChest[0], 3) != 0 : device::SqlInt(listChest[0], 4) != 0;
    // A chest can be opened only if someone supported it, from its end tick up to the end of the
    // reward time, both included. _Lapse deletes it one tick later, by the same bound.
    if ((!bOwner && !bToucher) || lToucher == 0 || lNow < lEnd || lNow > lEnd + minutes(rule.m_dRewardMinutes) ||
        bTaken) {
      return INVALID_CHEST_OPEN;
    }
    (void)_Exec(bOwner ? "UPDATE guild_chest SET self_recv = 1 WHERE id = ?"
                       : "UPDATE guild_chest SET touch_recv = 1 WHERE id = ?",
                {lChestId});
    const auto listIndex =
        _Query("SELECT select_index, self_recv, touch_recv FROM guild_chest WHERE id = ?", {lChestId});
    answer->Set("W_INDEX", GuildLong(listIndex.empty() ? -1 : device::SqlInt(listIndex[0], 0)));
    // Read after the update, so the second of the two to collect sees both flags set. The row then
    // goes and the clients are told to drop it, where the first collector gets an updated chest.
    if (!listIndex.empty() && device::SqlInt(listIndex[0], 1) != 0 && device::SqlInt(listIndex[0], 2) != 0) {
      // Both rewards taken: the chest is done.
      (void)_Exec("DELETE FROM guild_chest WHERE id = ?", {lChestId});
      GuildDeleteSection(context, guild.m_lId, "DELETE_CHEST", lChestId);
      return SUCCESS;
    }
    GuildAppend(GuildUpdateSection(context, _GuildForm(guild, false)), "CHEST", _ChestForm(lChestId));
    return SUCCESS;
  }
  (void)_SaveMember(actor);
  (void)_SaveGuild(guild);
  // Shared end of selecting and supporting. The member, the guild and the chest have been written
  // by now, so the forms below show the new state.
  json::NodePtr section = GuildUpdateSection(context, _GuildForm(guild, false));
  GuildAppend(section, "CHEST", _ChestForm(lChestId));
  GuildAppend(section, "MEMBER", _MemberForm(actor));
  answer->Set("SELF_MEMBER", _MemberForm(actor));
  _History(context, guild.m_lId,
           static_cast<int32_t>(context.m_nPacket == GUILD_CHEST_SELECT ? eGuildHistory::CHEST_SELECT
                                                                        : eGuildHistory::CHEST_TOUCH),
           _Nickname(actor.m_lUserId));
  return SUCCESS;
}

int32_t CommunityGuilds::_Artifact(stContext& context) {
  stMember& actor = context.m_Actor;
  std::string strKey;
  if (!GuildSlotText(context.m_Body, "ITEM_TKEY", strKey)) return CONDITION_FAILED;
  stGuild guild;
  if (!actor.HasGuild() || !_LoadGuild(actor.m_lGuildId, guild)) return INVALID_GUILD;
  if (actor.m_nStatus < GuildRankOf(eGuildRank::SUB_MASTER)) return NOT_ENOUGH_RANK;
  // Keeps keys of other items out of guild_artifact; the text comes from the body and is otherwise
  // stored as it is.
  if (!m_Rules.IsGuildArtifact(strKey)) return CONDITION_FAILED;
  const auto listRow = _Query("SELECT id FROM guild_artifact WHERE guild_id = ? AND tkey = ?", {guild.m_lId, strKey});
  // One packet serves both cases: a guild without the artifact gets it at level 1, one that has it
  // goes up a level. A level of 4 becomes 5.
  const bool bBuy = listRow.empty();
  if (bBuy) {
    (void)_Exec("INSERT INTO guild_artifact (guild_id, tkey, level) VALUES (?, ?, 1)", {guild.m_lId, strKey});
  } else {
    (void)_Exec("UPDATE guild_artifact SET level = level + 1 WHERE id = ?", {device::SqlLong(listRow[0], 0)});
  }
  // Read back because the insert does not give the id and the update raises the level inside SQL;
  // the answer needs both.
  const auto listArtifact =
      _Query("SELECT id, tkey, level FROM guild_artifact WHERE guild_id = ? AND tkey = ?", {guild.m_lId, strKey});
  if (listArtifact.empty()) return CONDITION_FAILED;
  GuildAppend(GuildUpdateSection(context, _GuildForm(guild, false)), "ARTIFACT",
              GuildArtifactForm(guild.m_lId, listArtifact[0]));
  _History(context, guild.m_lId,
           static_cast<int32_t>(bBuy ? eGuildHistory::GUILD_ARTIFACT_BUY : eGuildHistory::GUILD_ARTIFACT_UPGRADE),
           _Nickname(actor.m_lUserId), strKey, device::SqlInt(listArtifact[0], 2));
  return SUCCESS;
}

// ---- login, stamp, withdrawal ----

void CommunityGuilds::AddLogin(int64_t lActor, json::Node& answer, int64_t lNowTicks) {
  // Adds the member record and, for a member of a guild, the whole guild to a login answer. The
  // order matters: lapses first, then the raid check, then the forms, so the login does not show
  // requests or raids that are already over.
  if (lActor <= 0 || !m_fnExec) return;
  m_lNow = lNowTicks;
  m_bFailed = false;
  _Lapse(lNowTicks);
  stMember member = _LoadMember(lActor);
  // Saving here also makes the row for a user who logs in for the first time.
  member.m_lLastRequest = lNowTicks;
  (void)_SaveMember(member);
  if (member.HasGuild()) {
    // Its history lines reach the login in the whole guild below.
    stContext context;
    // A throwaway context: _History needs one to write to, but its answer is not sent.
    context.m_lNow = lNowTicks;
    _RaidLapse(context, member.m_lGuildId);
  }
  answer.Set("SELF_MEMBER", _MemberForm(member));
  stGuild guild;
  if (member.HasGuild() && _LoadGuild(member.m_lGuildId, guild)) answer.Set("GUILD_UPDATE", _GuildForm(guild, true));
}

void CommunityGuilds::Touch(int64_t lActor, int64_t lNowTicks) {
  // A user without a member row gets one at the login.
  if (lActor > 0 && m_fnExec)
    (void)_Exec("UPDATE guild_member SET last_request_ticks = ? WHERE user_id = ?", {lNowTicks, lActor});
}

bool CommunityGuilds::Withdraw(int64_t lUserId, int64_t lNowTicks) {
  // No rows are kept for such ids, so there is nothing to remove and the call counts as done.
  if (lUserId <= 0) return true;
  if (!m_fnExec) return false;
  m_lNow = lNowTicks;
  m_bFailed = false;
  std::string strError;
  // With a store handed in by the caller this stays false, and the commit or rollback is left to
  // that caller; the result still tells whether a statement failed.
  const bool bTransaction = m_pOwnDb && m_pOwnDb->Begin(strError);
  const stMember member = _LoadMember(lUserId);
  // Has to be settled before the member row is deleted below, as the row is what ties the master
  // to the guild.
  if (member.HasGuild() && member.m_nStatus == GuildRankOf(eGuildRank::MASTER)) {
    // The guild goes to the member of highest status, earliest joined; alone, the master breaks it.
    const auto listHeir = _Query(
        "SELECT user_id FROM guild_member WHERE guild_id = ? AND status >= ? AND user_id != ? "
        "ORDER BY status DESC, joined_ticks, user_id LIMIT 1",
        {member.m_lGuildId, int64_t{GuildRankOf(eGuildRank::JUNIOR)}, lUserId});
    // Open requests do not make an heir; _BreakGuild releases those askers.
    if (listHeir.empty()) {
      _BreakGuild(member.m_lGuildId);
    } else {
      (void)_Exec("UPDATE guild_member SET status = ? WHERE user_id = ?",
                  {int64_t{GuildRankOf(eGuildRank::MASTER)}, device::SqlLong(listHeir[0], 0)});
      // The context only takes the line that _History would send; what counts here is the stored
      // row.
      stContext context;
      _History(context, member.m_lGuildId, static_cast<int32_t>(eGuildHistory::GUILD_LEADER_CHANGE), _Nickname(lUserId),
               _Nickname(device::SqlLong(listHeir[0], 0)));
    }
  }
  // Chests the user owned go, while chests the user only supported stay with the supporter set
  // back to 0, which lets another member support them.
  for (const char* pSql :
       {"DELETE FROM guild_member WHERE user_id = ?", "DELETE FROM guild_request WHERE user_id = ?",
        "DELETE FROM guild_chest WHERE user_id = ?", "UPDATE guild_chest SET touch_user_id = 0 WHERE touch_user_id = ?",
        "DELETE FROM guild_raid_user WHERE user_id = ?", "DELETE FROM guild_raid_member WHERE user_id = ?"}) {
    (void)_Exec(pSql, {lUserId});
  }
  if (bTransaction && (m_bFailed || !m_pOwnDb->Commit(strError))) {
    m_pOwnDb->Rollback();
    return false;
  }
  return !m_bFailed;
}

int64_t CommunityGuilds::CountRowsOf(int64_t lUserId) {
  // Adds up what the store still holds for a user, over the same tables that Withdraw clears. A
  // chest is counted once, whether the user owns it or supported it.
  int64_t lCount = 0;
  for (const char* pSql :
       {"SELECT COUNT(*) FROM guild_member WHERE user_id = ?", "SELECT COUNT(*) FROM guild_request WHERE user_id = ?",
        "SELECT COUNT(*) FROM guild_chest WHERE user_id = ? OR touch_user_id = ?",
        "SELECT COUNT(*) FROM guild_raid_user WHERE user_id = ?",
        "SELECT COUNT(*) FROM guild_raid_member WHERE user_id = ?"}) {
    const std::string strSql = pSql;
    // The one statement with two places for the user id is told apart by its OR, in capitals. A
    // statement added to the list has to keep to this, or it is bound with the wrong number of
    // values.
    const bool bTwo = strSql.find("OR") != std::string::npos;
    const auto listRow = bTwo ? _Query(pSql, {lUserId, lUserId}) : _Query(pSql, {lUserId});
    lCount += listRow.empty() ? 0 : device::SqlLong(listRow[0], 0);
  }
  return lCount;
}

// ---- raids ----

namespace {

// eGuildRaidStatus
enum class eGuildRaidPhase : int32_t { NONE = 0, MISSION = 1, RAID = 2, RAID_COMPLETE = 3, MISSION_COMPLETE = 4 };

// In this code a raid goes from MISSION to RAID to RAID_COMPLETE. MISSION_COMPLETE is not stored,
// since a finished mission moves on to RAID in the same call.
constexpr int32_t RaidPhaseOf(eGuildRaidPhase ePhase) { return static_cast<int32_t>(ePhase); }

// eMissionConditionType kinds a raid's start condition may be.
constexpr int32_t kGuildLevelCondition = 7000;
// _RaidStart tests these two kinds of condition; a condition of another kind puts no bar on the
// start.
constexpr int32_t kGuildRaidClearCondition = 7001;

// _LoadRaid reads these by position, and the INSERT in _RaidStart lists its values in the same
// order, starting with NULL so that SQLite assigns the id.
constexpr const char* kRaidColumns =
    "id, guild_id, raid_index, status, rest_hp, start_ticks, end_ticks, mission, mission_type, mission_target, "
    "mission_count, mission_value, join_count, ended";

// Minutes of a table as ticks after lFrom, held inside the clock's range.
int64_t RaidDeadline(int64_t lFrom, double dMinutes) {
  const double dTicks = std::clamp(dMinutes, 0.0, 1.0e9) * static_cast<double>(CommunityGuilds::kMinuteTicks);
  int64_t lEnd = 0;
  // Saturates instead of wrapping, because a wrapped deadline would be negative and the raid would
  // lapse at once. Zero minutes give lFrom itself, which counts as passed at the next check.
  return __builtin_add_overflow(lFrom, static_cast<int64_t>(dTicks), &lEnd) ? INT64_MAX : lEnd;
}

int32_t RaidIndexOf(const json::NodePtr& body) {
  // Held at the ends of the 32-bit range rather than refused. A plain cast could fold a huge
  // number onto an index that exists.
  return static_cast<int32_t>(std::clamp<int64_t>(RowWhole(body, "INDEX"), INT32_MIN, INT32_MAX));
}

}  // namespace

bool CommunityGuilds::_LoadRaid(int64_t lRaidId, stRaid& raid) {
  if (lRaidId <= 0) return false;
  const auto listRow = _Query(std::string("SELECT ") + kRaidColumns + " FROM guild_raid WHERE id = ?", {lRaidId});
  if (listRow.empty()) return false;
  const device::SqlRow& row = listRow[0];
  raid.m_lId = device::SqlLong(row, 0);
  raid.m_lGuildId = device::SqlLong(row, 1);
  raid.m_nIndex = device::SqlInt(row, 2);
  raid.m_nStatus = device::SqlInt(row, 3);
  raid.m_dRestHP = device::SqlReal(row, 4);
  raid.m_lStartTicks = device::SqlLong(row, 5);
  raid.m_lEndTicks = device::SqlLong(row, 6);
  raid.m_strMission = device::SqlText(row, 7);
  raid.m_nMissionType = device::SqlInt(row, 8);
  raid.m_strMissionTarget = device::SqlText(row, 9);
  raid.m_dMissionCount = device::SqlReal(row, 10);
  raid.m_dMissionValue = device::SqlReal(row, 11);
  raid.m_nJoinCount = device::SqlInt(row, 12);
  raid.m_bEnded = device::SqlInt(row, 13) != 0;
  return true;
}

// Writes the fields that move during a raid. Guild, index, start and mission are fixed by the
// INSERT, so changes to them in the struct would not be stored.
bool CommunityGuilds::_SaveRaid(const stRaid& raid) {
  return _Exec(
      "UPDATE guild_raid SET status = ?, rest_hp = ?, end_ticks = ?, mission_value = ?, join_count = ?, ended = ? "
      "WHERE id = ?",
      {int64_t{raid.m_nStatus}, raid.m_dRestHP, raid.m_lEndTicks, raid.m_dMissionValue, int64_t{raid.m_nJoinCount},
       int64_t{raid.m_bEnded ? 1 : 0}, raid.m_lId});
}

// Finds the raid that has not ended, with nIndex 0 matching whichever index it has. _RaidStart
// refuses while one is open, so a guild has at most one.
bool CommunityGuilds::_CurrentRaid(int64_t lGuildId, int32_t nIndex, stRaid& raid) {
  const auto listRow =
      nIndex == 0
          ? _Query("SELECT id FROM guild_raid WHERE guild_id = ? AND ended = 0 ORDER BY id LIMIT 1", {lGuildId})
          : _Query("SELECT id FROM guild_raid WHERE guild_id = ? AND ended = 0 AND raid_index = ? ORDER BY id LIMIT 1",
                   {lGuildId, int64_t{nIndex}});
  return !listRow.empty() && _LoadRaid(device::SqlLong(listRow[0], 0), raid);
}

void CommunityGuilds::_RaidLapse(stContext& context, int64_t lGuildId) {
  for (const auto& row :
       _Query("SELECT id FROM guild_raid WHERE guild_id = ? AND ended = 0 AND end_ticks <= ? ORDER BY id",
              {lGuildId, m_lNow})) {
    stRaid raid;
    if (!_LoadRaid(device::SqlLong(row, 0), raid)) continue;
    raid.m_bEnded = true;
    // Open fights of an ended raid can no longer be reported.
    (void)_Exec("UPDATE guild_raid_user SET open_fight = 0 WHERE raid_id = ?", {raid.m_lId});
    (void)_SaveRaid(raid);
    // A raid past its kill just closes when its last period is over; one still in the mission or
    // the fight has failed and gets a line with its index.
    if (raid.m_nStatus != RaidPhaseOf(eGuildRaidPhase::RAID_COMPLETE)) {
      _History(context, lGuildId, static_cast<int32_t>(eGuildHistory::GUILD_RAID_FAIL), {}, {}, raid.m_nIndex);
    }
  }
}

json::NodePtr CommunityGuilds::_RaidUserForm(int64_t lRaidId, int64_t lUserId) {
  const auto listRow =
      _Query("SELECT damage_per, join_count, mission_value FROM guild_raid_user WHERE raid_id = ? AND user_id = ?",
             {lRaidId, lUserId});
  json::NodePtr form = json::Node::MakeObject();
  form->Set("USER_ID", json::Node::MakeString(std::to_string(lUserId)));
  // A user without a row in this raid is shown with zeros, so callers need not check first. The
  // damage is a share of the boss's full hit points, not a number of points.
  form->Set("T_D_P", json::Node::MakeDouble(listRow.empty() ? 0 : device::SqlReal(listRow[0], 0)));
  form->Set("T_J_C", GuildLong(listRow.empty() ? 0 : device::SqlInt(listRow[0], 1)));
  form->Set("T_M_V", json::Node::MakeDouble(listRow.empty() ? 0 : device::SqlReal(listRow[0], 2)));
  return form;
}

json::NodePtr CommunityGuilds::_RaidForm(const stRaid& raid) {
  json::NodePtr form = json::Node::MakeObject();
  form->Set("ID", json::Node::MakeString(std::to_string(raid.m_lId)));
  form->Set("INDEX", GuildLong(raid.m_nIndex));
  form->Set("REST_HP", json::Node::MakeDouble(raid.m_dRestHP));
  form->Set("STATUS", GuildLong(raid.m_nStatus));
  form->Set("START_TICKS", GuildLong(raid.m_lStartTicks));
  form->Set("END_TICKS", GuildLong(raid.m_lEndTicks));
  form->Set("M_D", json::Node::MakeString(raid.m_strMission));
  form->Set("M_V", json::Node::MakeDouble(raid.m_dMissionValue));
  form->Set("END", json::Node::MakeBool(raid.m_bEnded));
  json::NodePtr listUser = json::Node::MakeArray();
  // Highest damage first, so the list can serve as the ranking. Users are read from the store, the
  // raid's own values from the struct: the user rows must be written before this is called.
  for (const auto& row : _Query(
           "SELECT user_id FROM guild_raid_user WHERE raid_id = ? ORDER BY damage_per DESC, user_id", {raid.m_lId})) {
    listUser->Add(_RaidUserForm(raid.m_lId, device::SqlLong(row, 0)));
  }
  // Counts users with a row, which includes those who only added to the mission. JOIN_COUNT counts
  // fights, so one user who joined three times adds 1 here and 3 there.
  form->Set("MEMBER_COUNT", GuildLong(static_cast<int64_t>(listUser->Size())));
  form->Set("JOIN_COUNT", GuildLong(raid.m_nJoinCount));
  form->Set("RAID_USERS", listUser);
  return form;
}

json::NodePtr CommunityGuilds::_MemberRaidForm(int64_t lUserId) {
  const auto listRow =
      _Query("SELECT date_ticks, join_count, total_join_count FROM guild_raid_member WHERE user_id = ?", {lUserId});
  json::NodePtr form = json::Node::MakeObject();
  form->Set("DATE", GuildLong(listRow.empty() ? 0 : device::SqlLong(listRow[0], 0)));
  // Belongs to the day in DATE and is not set back here on a later day; read the two together. The
  // reset happens in _RaidJoin.
  form->Set("J_C", GuildLong(listRow.empty() ? 0 : device::SqlInt(listRow[0], 1)));
  form->Set("T_J_C", GuildLong(listRow.empty() ? 0 : device::SqlInt(listRow[0], 2)));
  return form;
}

json::NodePtr CommunityGuilds::_RaidClearForm(int64_t lGuildId) {
  json::NodePtr dicCount = json::Node::MakeObject();
  for (const auto& row : _Query("SELECT raid_index, clear_count FROM guild_raid_clear WHERE guild_id = ? ORDER BY "
                                "raid_index",
                                {lGuildId})) {
    // Keyed by raid index as text. Indexes never cleared are absent, and a guild without clears
    // gets an empty object.
    dicCount->Set(std::to_string(device::SqlInt(row, 0)), GuildLong(device::SqlInt(row, 1)));
  }
  json::NodePtr form = json::Node::MakeObject();
  form->Set("C_C", dicCount);
  return form;
}

int32_t CommunityGuilds::_Raid(stContext& context) {
  stGuild guild;
  // The raid packets share this check, so the methods below can rely on the actor having a guild.
  if (!context.m_Actor.HasGuild() || !_LoadGuild(context.m_Actor.m_lGuildId, guild)) return INVALID_GUILD;
  switch (context.m_nPacket) {
    case GUILD_RAID_START:
      return _RaidStart(context, guild);
    case GUILD_RAID_MISSION:
      return _RaidMission(context);
    case GUILD_RAID_JOIN:
      return _RaidJoin(context);
    case GUILD_RAID_JOIN_END:
      return _RaidJoinEnd(context, guild);
    case GUILD_RAID_REWARD:
      // The participation rewards are the game server's; nothing is kept here.
      return SUCCESS;
    default:
      return _RaidLists(context);
  }
}

int32_t CommunityGuilds::_RaidStart(stContext& context, const stGuild& guild) {
  const stMember& actor = context.m_Actor;
  if (actor.m_nStatus < GuildRankOf(eGuildRank::SUB_MASTER)) return NOT_ENOUGH_RANK;
  const int32_t nIndex = RaidIndexOf(context.m_Body);
  const stGuildRaidRule* pRule = m_Rules.Raid(nIndex);
  // A raid nobody could fight (no stage, a boss without hit points, no mission to draw) never starts.
  if (!pRule || !m_Rules.HasStage(pRule->m_nEpisode, pRule->m_nAct) || m_Rules.BossFullHP(*pRule) <= 0) {
    return INVALID_RAID;
  }
  if (const stGuildCondition* pCondition = m_Rules.Condition(pRule->m_strCondition)) {
    if (pCondition->m_nType == kGuildLevelCondition) {
      const stGuildLevelRule* pLevel = m_Rules.Level(guild.m_lExp);
      // A missing level row counts as level 0, which fails a condition that asks for 1 or more.
      if ((pLevel ? pLevel->m_nLevel : 0) < pCondition->m_nLevel) return INVALID_RAID;
    } else if (pCondition->m_nType == kGuildRaidClearCondition) {
      const auto listClear = _Query("SELECT clear_count FROM guild_raid_clear WHERE guild_id = ? AND raid_index = ?",
                                    {guild.m_lId, int64_t{pCondition->m_nIndex}});
      // Asks how often this guild has cleared another raid: a condition of 2 on index 1 refuses a
      // guild that has cleared it once. No row counts as 0.
      if ((listClear.empty() ? 0 : device::SqlReal(listClear[0], 0)) < pCondition->m_dCount) return INVALID_RAID;
    }
  }
  const std::vector<stGuildRaidMission> listMission = m_Rules.RaidMissions(nIndex);
  if (listMission.empty()) return INVALID_RAID;
  stRaid current;
  // Looks for a raid of any index, so a second one cannot start beside the first, not even at
  // another index.
  if (_CurrentRaid(guild.m_lId, 0, current)) return ALREADY_RAID_START;

  // Each mission has the same chance. The empty list was refused above; with size 0 the upper
  // bound size() - 1 would wrap to the largest number.
  const stGuildRaidMission& mission =
      listMission[std::uniform_int_distribution<size_t>(0, listMission.size() - 1)(m_Random)];
  stRaid raid;
  raid.m_lGuildId = guild.m_lId;
  raid.m_nIndex = nIndex;
  raid.m_nStatus = RaidPhaseOf(eGuildRaidPhase::MISSION);
  raid.m_lStartTicks = m_lNow;
  raid.m_lEndTicks = RaidDeadline(m_lNow, pRule->m_dSpawnMinutes);
  // The mission is copied into the raid row, so reports are measured against the condition as
  // drawn even if the tables change while the raid runs.
  raid.m_strMission = mission.m_strKey;
  raid.m_nMissionType = mission.m_Condition.m_nType;
  raid.m_strMissionTarget = mission.m_Condition.m_strTarget;
  raid.m_dMissionCount = mission.m_Condition.m_dCount;
  if (!_Exec(std::string("INSERT INTO guild_raid (") + kRaidColumns +
                 ") VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
             {raid.m_lGuildId, int64_t{raid.m_nIndex}, int64_t{raid.m_nStatus}, raid.m_dRestHP, raid.m_lStartTicks,
              raid.m_lEndTicks, raid.m_strMission, int64_t{raid.m_nMissionType}, raid.m_strMissionTarget,
              raid.m_dMissionCount})) {
    return CONDITION_FAILED;
  }
  // Needed before the answer is built, since _RaidForm looks up users by raid id, and before
  // _History makes its own insert.
  raid.m_lId = _LastId();
  context.m_Answer->Set("INDEX", GuildLong(nIndex));
  context.m_Answer->Set("REFRESH_RAID", _RaidForm(raid));
  _History(context, guild.m_lId, static_cast<int32_t>(eGuildHistory::GUILD_RAID_START), _Nickname(actor.m_lUserId), {},
           nIndex);
  return SUCCESS;
}

// A report of mission progress: counted when it matches the current raid's mission, else ignored.
int32_t CommunityGuilds::_RaidMission(stContext& context) {
  stRaid raid;
  if (!_CurrentRaid(context.m_Actor.m_lGuildId, 0, raid) || raid.m_nStatus != RaidPhaseOf(eGuildRaidPhase::MISSION)) {
    // Progress that cannot be used is no error: the packet succeeds and changes nothing, so
    // clients may report without knowing the raid's state.
    return SUCCESS;
  }
  const json::NodePtr data = context.m_Body->Get("DATA");
  const double dCount = RowNumber(data, "COUNT");
  // Written as a negation so that NaN, for which every comparison is false, is turned away along
  // with zero and negative counts.
  if (RowInt(context.m_Body, "MISSION_CONDITION") != raid.m_nMissionType || !(dCount > 0)) return SUCCESS;
  // An empty target accepts reports for whatever target; otherwise the text has to match exactly.
  if (!raid.m_strMissionTarget.empty() && RowText(data, "STRING") != raid.m_strMissionTarget) return SUCCESS;
  raid.m_dMissionValue += dCount;
  (void)_Exec("INSERT OR IGNORE INTO guild_raid_user (raid_id, user_id) VALUES (?, ?)",
              {raid.m_lId, context.m_Actor.m_lUserId});
  (void)_Exec("UPDATE guild_raid_user SET mission_value = mission_value + ? WHERE raid_id = ? AND user_id = ?",
              {dCount, raid.m_lId, context.m_Actor.m_lUserId});
  // The whole guild's reports add up. With 95 of 100 reached, a report of 10 gives 105: the
  // surplus stays in the value and the fight begins.
  if (raid.m_dMissionValue >= raid.m_dMissionCount) {
    // The mission is done (MISSION_COMPLETE): the boss is up at once, for the raid's time.
    const stGuildRaidRule* pRule = m_Rules.Raid(raid.m_nIndex);
    raid.m_nStatus = RaidPhaseOf(eGuildRaidPhase::RAID);
    // The deadline is counted anew from this moment, so mission time left over is not added to the
    // fight.
    raid.m_lEndTicks = RaidDeadline(m_lNow, pRule ? pRule->m_dRaidMinutes : 0);
  }
  (void)_SaveRaid(raid);
  return SUCCESS;
}

int32_t CommunityGuilds::_RaidJoin(stContext& context) {
  const stMember& actor = context.m_Actor;
  const int32_t nIndex = RaidIndexOf(context.m_Body);
  stRaid raid;
  // Only the fight phase can be joined. During the mission and after the kill the raid is still
  // open, which is why its status is tested as well.
  if (!_CurrentRaid(actor.m_lGuildId, nIndex, raid) || raid.m_nStatus != RaidPhaseOf(eGuildRaidPhase::RAID)) {
    return INVALID_RAID;
  }
  // The daily count starts again on a new day; the total goes on.
  const int64_t lToday = GuildToday(m_lNow);
  (void)_Exec("INSERT OR IGNORE INTO guild_raid_member (user_id) VALUES (?)", {actor.m_lUserId});
  (void)_Exec(
      "UPDATE guild_raid_member SET join_count = CASE WHEN date_ticks = ? THEN join_count + 1 ELSE 1 END, "
      "date_ticks = ?, total_join_count = total_join_count + 1 WHERE user_id = ?",
      {lToday, lToday, actor.m_lUserId});
  (void)_Exec("INSERT OR IGNORE INTO guild_raid_user (raid_id, user_id) VALUES (?, ?)", {raid.m_lId, actor.m_lUserId});
  // One open fight per user: a join whose fight was never reported is replaced by this one.
  (void)_Exec(
      "UPDATE guild_raid_user SET join_count = join_count + 1, open_fight = 1 WHERE raid_id = ? AND user_id = ?",
      {raid.m_lId, actor.m_lUserId});
  // Counts joins over the raid's whole life and is not lowered if the fight is never reported.
  ++raid.m_nJoinCount;
  (void)_SaveRaid(raid);
  context.m_Answer->Set("INDEX", GuildLong(nIndex));
  // Built after the updates above, because the member form reads the daily raid count from the
  // store.
  context.m_Answer->Set("SELF_MEMBER", _MemberForm(actor));
  context.m_Answer->Set("REFRESH_RAID", _RaidForm(raid));
  return SUCCESS;
}

int32_t CommunityGuilds::_RaidJoinEnd(stContext& context, stGuild& guild) {
  const stMember& actor = context.m_Actor;
  const int32_t nIndex = RaidIndexOf(context.m_Body);
  stRaid raid;
  const stGuildRaidRule* pRule = m_Rules.Raid(nIndex);
  if (!pRule || !_CurrentRaid(actor.m_lGuildId, nIndex, raid)) return INVALID_RAID;
  const auto listOpen =
      _Query("SELECT open_fight FROM guild_raid_user WHERE raid_id = ? AND user_id = ?", {raid.m_lId, actor.m_lUserId});
  // A report needs a fight opened by _RaidJoin and uses it up below, so the same fight cannot be
  // reported twice.
  if (listOpen.empty() || device::SqlInt(listOpen[0], 0) == 0) return INVALID_RAID;

  // The damage is the client's word: it counts only up to what the boss has left.
  const double dFullHP = m_Rules.BossFullHP(*pRule);
  // Held at 0, since std::clamp below needs an upper bound that is not under its lower one.
  const double dRest = std::max(0.0, raid.m_dRestHP);
  // With 1000 full hit points and half of them left, a report of 700 counts as 500. A negative one
  // counts as 0.
  const double dDamage = std::clamp(RowNumber(context.m_Body, "DAMAGE"), 0.0, dRest * dFullHP);
  // Compares with the same product that set the upper bound, so a capped report meets it exactly.
  // When the boss is already down this is false, and a late report adds no damage.
  const bool bKill = dFullHP > 0 && dRest > 0 && dDamage >= dRest * dFullHP;
  // On a kill the remaining share is credited as it stands, because dividing could leave a
  // rounding trace of health. Otherwise it is a plain share: 250 of 1000 gives 0.25, and a rest of
  // 0.5 drops to 0.25.
  const double dDamagePer = dFullHP > 0 ? (bKill ? dRest : dDamage / dFullHP) : 0;
  raid.m_dRestHP = bKill ? 0 : std::max(0.0, raid.m_dRestHP - dDamagePer);
  (void)_Exec(
      "UPDATE guild_raid_user SET damage_per = damage_per + ?, open_fight = 0 WHERE raid_id = ? AND user_id = ?",
      {dDamagePer, raid.m_lId, actor.m_lUserId});
  // The status test lets the clear count once. Fights still open at the kill may be reported
  // afterwards, but they find RAID_COMPLETE and add no second clear or exp.
  if (raid.m_nStatus == RaidPhaseOf(eGuildRaidPhase::RAID) && raid.m_dRestHP <= 0) {
    raid.m_nStatus = RaidPhaseOf(eGuildRaidPhase::RAID_COMPLETE);
    // Starts the last period, during which the raid stays open and visible; _RaidLapse closes it
    // without a failure line.
    raid.m_lEndTicks = RaidDeadline(m_lNow, pRule->m_dCompleteMinutes);
    (void)_Exec("INSERT OR IGNORE INTO guild_raid_clear (guild_id, raid_index) VALUES (?, ?)",
                {guild.m_lId, int64_t{nIndex}});
    (void)_Exec("UPDATE guild_raid_clear SET clear_count = clear_count + 1 WHERE guild_id = ? AND raid_index = ?",
                {guild.m_lId, int64_t{nIndex}});
    const stGuildLevelRule* pBefore = m_Rules.Level(guild.m_lExp);
    // Kept before the clear exp is added, as in _Attend, so that a level-up gets its own history
    // line.
    const int32_t nLevelBefore = pBefore ? pBefore->m_nLevel : 0;
    GuildAdd(guild.m_lExp, pRule->m_lClearExp);
    (void)_SaveGuild(guild);
    GuildUpdateSection(context, _GuildForm(guild, false));
    _History(context, guild.m_lId, static_cast<int32_t>(eGuildHistory::GUILD_RAID_COMPLETE), _Nickname(actor.m_lUserId),
             {}, nIndex);
    const stGuildLevelRule* pAfter = m_Rules.Level(guild.m_lExp);
    if (pAfter && pAfter->m_nLevel > nLevelBefore) {
      _History(context, guild.m_lId, static_cast<int32_t>(eGuildHistory::GUILD_LEVEL_UP), {}, {}, pAfter->m_nLevel);
    }
  }
  (void)_SaveRaid(raid);
  context.m_Answer->Set("INDEX", GuildLong(nIndex));
  // Read from the store after the damage was added, so it shows the user's total for this raid,
  // not just this fight.
  context.m_Answer->Set("SELF_RAID_USER", _RaidUserForm(raid.m_lId, actor.m_lUserId));
  context.m_Answer->Set("REFRESH_RAID", _RaidForm(raid));
  return SUCCESS;
}

int32_t CommunityGuilds::_RaidLists(stContext& context) {
  const int64_t lGuildId = context.m_Actor.m_lGuildId;
  if (context.m_nPacket == GUILD_RAID_HISTORY_LIST) {
    // Only the own guild's raids: their rows name its members.
    if (RowWhole(context.m_Body, "GUILD_ID") != lGuildId) return INVALID_GUILD;
    json::NodePtr listRaid = json::Node::MakeArray();
    // Newest first and ended raids only; the open one travels in the guild form.
    for (const auto& row : _Query("SELECT id FROM guild_raid WHERE guild_id = ? AND ended = 1 ORDER BY id DESC LIMIT ?",
                                  {lGuildId, static_cast<int64_t>(kRaidHistoryCount)})) {
      stRaid raid;
      if (_LoadRaid(device::SqlLong(row, 0), raid)) listRaid->Add(_RaidForm(raid));
    }
    context.m_Answer->Set("RAID_HISTORY", listRaid);
    return SUCCESS;
  }
  stRaid raid;
  // Ended raids can be looked up too. A raid of another guild is answered exactly like one that
  // does not exist.
  if (!_LoadRaid(RowWhole(context.m_Body, "ID"), raid) || raid.m_lGuildId != lGuildId) return INVALID_RAID;
  // The three packets that reach this send the same record; only the key differs, with detail and
  // ranking sharing DETAIL_RAID.
  context.m_Answer->Set(context.m_nPacket == GUILD_RAID_REFRESH ? "REFRESH_RAID" : "DETAIL_RAID", _RaidForm(raid));
  return SUCCESS;
}

}  // namespace community
