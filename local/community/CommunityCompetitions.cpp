/*
 * Runs timed competitions: reported values add up to standings, standings give ranks, and ranks
 * are paid out as mail once the running time is over. LoadTable fills the competitions,
 * conditions, packages and reward rows in memory, while values, paid marks and mail live in the
 * store and survive a restart. Requests change the store and mark players in m_dicDirty and
 * m_dicMailDue; Tick later turns those marks into pushes for the players online, and Login sends
 * the full picture at once and clears them. A competition's state is worked out from the clock and
 * is not kept in the store.
 */
#include "local/community/CommunityCompetitions.h"

#include <algorithm>
#include <cmath>

#include "local/community/CommunityContent.h"
#include "local/community/CommunityStore.h"
#include "platform/common/DateTime.h"
#include "platform/device/SqlDatabase.h"

namespace community {

struct CommunityCompetitions::stCondition {
  int32_t m_nType = 0;
  std::string m_strTID;
};

// m_lEnd is the start of the END_DATE day, and that day still counts: with kDayTicks as one day,
// an END_DATE of the 10th runs until 00:00 on the 11th, when CalcStart is reached.
struct CommunityCompetitions::stCompetition {
  std::string m_strKey;
  std::string m_strCondition;
  std::string m_strReward;
  int64_t m_lStart = 0;
  int64_t m_lEnd = 0;
  int64_t CalcStart() const { return m_lEnd + kDayTicks; }
  int64_t CalcEnd() const { return m_lEnd + kCalcEndTicks; }
};

// One possible content of a package. Group 0 is given on every pass; entries sharing another group
// compete by m_dRate for a single pick.
struct CommunityCompetitions::stPackageEntry {
  int32_t m_nType = 0;
  int32_t m_nGroup = 0;
  std::string m_strData;
  double m_dMin = 0;
  double m_dMax = 0;
  double m_dRate = 0;
};

// Which bounds apply depends on m_nType: m_lRanking for an exact rank, the Per pair for rank
// divided by entrants, the Score pair for the value itself. m_nCount is the number of passes _Draw
// makes over m_strPackage.
struct CommunityCompetitions::stRewardRow {
  int32_t m_nType = 0;
  int64_t m_lRanking = 0;
  // Float, because _PostRewards compares these with a float share. Rank 1 of 10 and a limit of 0.1
  // round to the same float, whereas a double 0.1 lies slightly below 0.1f and would shut that
  // player out.
  float m_fMinPer = 0;
  float m_fMaxPer = 0;
  double m_dMinScore = 0;
  double m_dMaxScore = 0;
  std::string m_strPackage;
  int32_t m_nCount = 0;
  std::string m_strTitle;
  std::string m_strDesc;
};

namespace {

// eBreezeReward
constexpr int32_t kRewardRanking = 0;
constexpr int32_t kRewardPer = 1;
constexpr int32_t kRewardScore = 2;
// A package entry that only holds a place in the draw.
constexpr int32_t kPackageBlank = 100;

// The trailing %c catches leftovers: "1-2-3" fills three fields and passes, "1-2-3x" fills four
// and is refused. Refused text gives 0, which _State takes as a time long past, so a competition
// with such a start counts as begun.
int64_t CompetitionDate(const std::string& strDate) {
  int nYear = 0;
  int nMonth = 0;
  int nDay = 0;
  char cEnd = 0;
  if (std::sscanf(strDate.c_str(), "%d-%d-%d%c", &nYear, &nMonth, &nDay, &cEnd) != 3) return 0;
  if (nYear < 1 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31) return 0;
  return DateTime::FromDate(nYear, nMonth, nDay).Ticks();
}

}  // namespace

CommunityCompetitions::CommunityCompetitions(const stCommunityEnv& env) : m_Env(env) {}

// Defined here because the nested structs are complete only in this file, and unique_ptr needs the
// complete type to delete it.
CommunityCompetitions::~CommunityCompetitions() = default;

// The reached column is a running number, not a time, and the lowest wins a tie. The paid column
// marks the rows _PostRewards has dealt with, also across a restart. AUTOINCREMENT never hands out
// a mail id again, which matters because Acknowledge deletes everything up to an id.
std::vector<std::string> CommunityCompetitions::Migrations() const {
  // "IF NOT EXISTS": stores made before the schema was versioned already hold the tables.
  return {R"(
CREATE TABLE IF NOT EXISTS standing (tkey TEXT NOT NULL, user_id INTEGER NOT NULL, value REAL NOT NULL DEFAULT 0,
  reached INTEGER NOT NULL DEFAULT 0, paid INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (tkey, user_id));
CREATE TABLE IF NOT EXISTS mail (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL,
  item TEXT NOT NULL, count REAL NOT NULL, title TEXT NOT NULL, desc TEXT NOT NULL);
)"};
}

// The tables may arrive in any order, since the keys that link them are looked up only when a
// value is counted or a reward is drawn.
std::vector<std::string> CommunityCompetitions::TableKeys() const {
  return {"BREEZE_MISSION_TEMPLATE", "MISSION_CONDITION", "ITEM_PACKAGE_TEMPLATE"};
}

void CommunityCompetitions::AddHandlers(ICommunityHandlers& handlers) {
  handlers.AddHandler(kPostResultPacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    answer.m_bAnswer = false;  // an acknowledgement is not answered
    Acknowledge(request.m_lUserId, request.m_Body);
  });
  handlers.AddHandler(kBreezeMissionValuePacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    answer.m_bAnswer = false;  // a report is not answered
    if (!AddValue(request.m_lUserId, request.m_Body, request.m_lNowTicks)) answer.m_nResult = kUnreadableBodyResult;
  });
  handlers.AddHandler(kBreezeRankingPacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    answer.m_strBody = Ranking(request.m_Body);
  });
}

void CommunityCompetitions::Login(const stCommunityRequest& request, stCommunityLogin& login) {
  // The competitions and the player's standings follow the login answer, then the mail still
  // unacknowledged.
  if (std::string strLogin = Login(request.m_lUserId, request.m_lNowTicks); !strLogin.empty())
    login.m_listPush.push_back({request.m_lUserId, kEchoPacket, std::move(strLogin)});
  if (std::string strMail = PendingMail(request.m_lUserId); !strMail.empty())
    login.m_listPush.push_back({request.m_lUserId, kEchoPacket, std::move(strMail)});
}

// The marks in memory go first, so Tick has nothing left to push for this user. If the first
// delete fails, the second is not tried and the result is false.
bool CommunityCompetitions::Withdraw(int64_t lUserId) {
  m_dicDirty.erase(lUserId);
  m_dicLastPush.erase(lUserId);
  m_dicMailDue.erase(lUserId);
  return _Exec("DELETE FROM standing WHERE user_id = ?", {lUserId}) &&
         _Exec("DELETE FROM mail WHERE user_id = ?", {lUserId});
}

void CommunityCompetitions::Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline,
                                 std::vector<stCommunityPush>& listPush) {
  for (stCommunityPush& push : Tick(lNowTicks, listOnline)) listPush.push_back(std::move(push));
}

bool CommunityCompetitions::_Exec(const char* pSql, const std::vector<AnyValue>& listParams) {
  return m_Env.m_Store.Exec(pSql, listParams);
}

std::vector<std::vector<AnyValue>> CommunityCompetitions::_Query(const char* pSql,
                                                                 const std::vector<AnyValue>& listParams) {
  return m_Env.m_Store.Query(pSql, listParams);
}

// The first definition of a key wins: a condition, package, reward sheet or competition already
// known is skipped, also when a table is loaded again. False means text that is no JSON object or
// a key not handled here; unusable rows are passed over without failing the table.
bool CommunityCompetitions::LoadTable(std::string_view strKey, std::string_view strText) {
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  const json::NodePtr& root = parsed.m_Node;
  if (strKey == "MISSION_CONDITION") {
    for (const auto& [strSheet, sheet] : root->Members()) {
      if (!sheet || !sheet->IsObject()) continue;
      for (const auto& [strCondition, row] : sheet->Members()) {
        if (!row || !row->IsObject() || m_dicCondition.contains(strCondition)) continue;
        auto pCondition = std::make_unique<stCondition>();
        pCondition->m_nType = RowInt(row, "TYPE");
        // The first of these fields that holds text becomes the target, and the later ones are
        // ignored. With all of them empty, the condition takes any target.
        for (const char* pField : {"ITEM_TKEY", "EQUIP_TKEY", "CHAR_TKEY", "SKILL_DATA"}) {
          if (pCondition->m_strTID.empty()) pCondition->m_strTID = RowText(row, pField);
        }
        m_dicCondition.emplace(strCondition, std::move(pCondition));
      }
    }
    return true;
  }
  if (strKey == "ITEM_PACKAGE_TEMPLATE") {
    for (const auto& [strPackage, sheet] : root->Members()) {
      if (!sheet || !sheet->IsArray() || m_dicPackage.contains(strPackage)) continue;
      std::vector<stPackageEntry>& listEntry = m_dicPackage[strPackage];
      for (const json::NodePtr& row : sheet->Elements()) {
        if (!row || !row->IsObject()) continue;
        // Entries that need an owned character are for the game's own draws.
        if (!RowText(row, "CHAR_TKEY").empty()) continue;
        stPackageEntry entry;
        entry.m_nType = RowInt(row, "TYPE");
        entry.m_nGroup = RowInt(row, "GROUP_ID");
        entry.m_strData = RowText(row, "DATA_ID");
        entry.m_dMin = RowNumber(row, "MIN");
        entry.m_dMax = RowNumber(row, "MAX");
        entry.m_dRate = std::max(0.0, RowNumber(row, "RATE"));
        listEntry.push_back(std::move(entry));
      }
    }
    return true;
  }
  if (strKey != "BREEZE_MISSION_TEMPLATE") return false;
  for (const auto& [strSheet, sheet] : root->Members()) {
    if (strSheet.empty() || !sheet || !sheet->IsArray()) continue;
    // This sheet lists the competitions; each other array sheet is a reward list, found later by
    // the competition's REWARD_TKEY.
    if (strSheet == "BREEZE_MISSION_TEMPLATE") {
      for (const json::NodePtr& row : sheet->Elements()) {
        if (!row || !row->IsObject()) continue;
        auto pCompetition = std::make_unique<stCompetition>();
        pCompetition->m_strKey = RowText(row, "TEMPLATE_KEY");
        const bool bKnown = std::any_of(m_listCompetition.begin(), m_listCompetition.end(),
                                        [&](const auto& p) { return p->m_strKey == pCompetition->m_strKey; });
        if (pCompetition->m_strKey.empty() || bKnown) continue;
        pCompetition->m_strCondition = RowText(row, "CONDITION_KEY");
        pCompetition->m_strReward = RowText(row, "REWARD_TKEY");
        pCompetition->m_lStart = CompetitionDate(RowText(row, "START_DATE"));
        pCompetition->m_lEnd = CompetitionDate(RowText(row, "END_DATE"));
        m_listCompetition.push_back(std::move(pCompetition));
      }
      continue;
    }
    if (m_dicReward.contains(strSheet)) continue;
    std::vector<stRewardRow>& listRow = m_dicReward[strSheet];
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      stRewardRow reward;
      reward.m_nType = RowInt(row, "REWARD_TYPE");
      reward.m_lRanking = RowWhole(row, "RANKING");
      reward.m_fMinPer = static_cast<float>(RowNumber(row, "MIN_PER"));
      reward.m_fMaxPer = static_cast<float>(RowNumber(row, "MAX_PER"));
      reward.m_dMinScore = RowNumber(row, "MIN_SCORE");
      reward.m_dMaxScore = RowNumber(row, "MAX_SCORE");
      reward.m_strPackage = RowText(row, "REWARD_PACKAGE");
      // Limited before the cast, which also drops fractions: 250 becomes 100, 2.7 becomes 2 and -1
      // becomes 0.
      reward.m_nCount = static_cast<int32_t>(std::clamp(RowNumber(row, "REWARD_PACKAGE_COUNT"), 0.0, 100.0));
      reward.m_strTitle = RowText(row, "POST_TITLE");
      reward.m_strDesc = RowText(row, "POST_DESC");
      listRow.push_back(std::move(reward));
    }
  }
  return true;
}

// Each phase includes its first tick and ends just before the first tick of the next. 0 means not
// yet begun and -1 gone; Login and Tick send a state object only for values above 0.
int32_t CommunityCompetitions::_State(const stCompetition& competition, int64_t lNowTicks) const {
  if (lNowTicks < competition.m_lStart) return 0;
  if (lNowTicks < competition.CalcStart()) return kStateRunning;
  if (lNowTicks < competition.CalcEnd()) return kStateCalcStart;
  if (lNowTicks < competition.CalcEnd() + 7 * kDayTicks) return kStateEnd;
  return -1;  // gone
}

json::NodePtr CommunityCompetitions::_StateObject(const stCompetition& competition, int32_t nState, int64_t lNowTicks) {
  (void)lNowTicks;
  const auto listCount = _Query("SELECT COUNT(*) FROM standing WHERE tkey = ?", {competition.m_strKey});
  json::NodePtr state = json::Node::MakeObject();
  // The ID is the position in m_listCompetition plus 1, found by address. The competition must
  // therefore be an element of that list, and reordering the list would change the IDs sent.
  const auto nIndex = std::find_if(m_listCompetition.begin(), m_listCompetition.end(),
                                   [&](const auto& p) { return p.get() == &competition; }) -
                      m_listCompetition.begin();
  state->Set("ID", json::Node::MakeString(std::to_string(nIndex + 1)));
  state->Set("TKEY", json::Node::MakeString(competition.m_strKey));
  state->Set("STATE", json::Node::MakeInt(nState));
  state->Set("START_TICKS", json::Node::MakeInt(competition.CalcStart()));
  state->Set("NEXT_TICKS", json::Node::MakeInt(competition.CalcEnd()));
  state->Set("END_TICKS", json::Node::MakeInt(competition.CalcEnd()));
  // Rows with value 0 count too, as Login enters a player before any report.
  state->Set("TOTAL_USER", json::Node::MakeInt(listCount.empty() ? 0 : device::SqlLong(listCount[0], 0)));
  return state;
}

// IGNORE leaves an existing row as it is, so a repeated call loses no value, order or paid mark.
void CommunityCompetitions::_EnsureStanding(const std::string& strKey, int64_t lUserId) {
  (void)_Exec("INSERT OR IGNORE INTO standing (tkey, user_id, value, reached) VALUES (?, ?, 0, 0)", {strKey, lUserId});
}

// Gives one entry for each competition the player has a row in, whatever its state. The rank is 1
// plus the rows ahead by value, then reached, then user_id: values 50, 50 and 20 with reached 3, 5
// and 1 give ranks 1, 2 and 3. Ranking and _PostRewards sort by the same three keys; changing one
// alone would pay a rank other than the one shown.
json::NodePtr CommunityCompetitions::_Standings(int64_t lUserId) {
  json::NodePtr listStanding = json::Node::MakeArray();
  for (const auto& pCompetition : m_listCompetition) {
    // Ranks by value, ties to whoever reached it first.
    const auto listRow = _Query(
        "SELECT value, paid, (SELECT COUNT(*) FROM standing o WHERE o.tkey = s.tkey AND (o.value > s.value OR "
        "(o.value = s.value AND o.reached < s.reached) OR (o.value = s.value AND o.reached = s.reached AND "
        "o.user_id < s.user_id))) + 1, (SELECT COUNT(*) FROM standing t WHERE t.tkey = s.tkey) FROM standing s "
        "WHERE s.tkey = ? AND s.user_id = ?",
        {pCompetition->m_strKey, lUserId});
    if (listRow.empty()) continue;
    const int64_t lRank = device::SqlLong(listRow[0], 2);
    const int64_t lTotal = std::max<int64_t>(1, device::SqlLong(listRow[0], 3));
    json::NodePtr standing = json::Node::MakeObject();
    standing->Set("USER_ID", json::Node::MakeString(std::to_string(lUserId)));
    standing->Set("TKEY", json::Node::MakeString(pCompetition->m_strKey));
    standing->Set("VALUE", json::Node::MakeDouble(device::SqlReal(listRow[0], 0)));
    standing->Set("STATE", json::Node::MakeInt(device::SqlLong(listRow[0], 1) ? kStandingComplete : kStateRunning));
    // Rank over entrants: 1 of 4 gives 0.25, the last gives 1, and 0 cannot occur.
    standing->Set("PER", json::Node::MakeDouble(static_cast<double>(lRank) / static_cast<double>(lTotal)));
    standing->Set("RANKING", json::Node::MakeInt(lRank));
    listStanding->Add(standing);
  }
  return listStanding;
}

std::string CommunityCompetitions::Login(int64_t lUserId, int64_t lNowTicks) {
  if (m_listCompetition.empty()) return {};
  json::NodePtr listState = json::Node::MakeArray();
  for (const auto& pCompetition : m_listCompetition) {
    const int32_t nState = _State(*pCompetition, lNowTicks);
    // The player is entered before _StateObject counts the rows, so TOTAL_USER includes them.
    if (nState == kStateRunning) _EnsureStanding(pCompetition->m_strKey, lUserId);
    if (nState > 0) listState->Add(_StateObject(*pCompetition, nState, lNowTicks));
  }
  json::NodePtr body = json::Node::MakeObject();
  json::NodePtr stateNew = json::Node::MakeObject();
  stateNew->Set("NEW", listState);
  body->Set("BREEZE_STATE_UPDATE", stateNew);
  json::NodePtr missionNew = json::Node::MakeObject();
  missionNew->Set("NEW", _Standings(lUserId));
  body->Set("BREEZE_MISSION_UPDATE", missionNew);
  // The body already holds the current standings, so a waiting update is dropped, and the time
  // noted below makes Tick hold back the next one for kTicksPerSecond.
  m_dicDirty.erase(lUserId);
  m_dicMailDue.erase(lUserId);  // the login resends it
  m_dicLastPush[lUserId] = lNowTicks;
  return body->ToString();
}

// Nothing is removed here; mail stays until Acknowledge. COMMUNITY_POST_LT carries the highest id
// of the batch: with ids 4, 7 and 9, an acknowledgement of 9 deletes those three, while a mail 10
// added meanwhile stays.
std::string CommunityCompetitions::PendingMail(int64_t lUserId) {
  const auto listRow = _Query("SELECT id, item, count, title, desc FROM mail WHERE user_id = ? ORDER BY id", {lUserId});
  if (listRow.empty()) return {};
  json::NodePtr listPost = json::Node::MakeArray();
  int64_t lLast = 0;
  for (const device::SqlRow& row : listRow) {
    json::NodePtr post = json::Node::MakeObject();
    post->Set("TKEY", json::Node::MakeString(device::SqlText(row, 1)));
    post->Set("COUNT", json::Node::MakeDouble(device::SqlReal(row, 2)));
    post->Set("TITLE", json::Node::MakeString(device::SqlText(row, 3)));
    post->Set("DESC", json::Node::MakeString(device::SqlText(row, 4)));
    listPost->Add(post);
    lLast = std::max(lLast, device::SqlLong(row, 0));
  }
  json::NodePtr body = json::Node::MakeObject();
  body->Set("COMMUNITY_POST", listPost);
  body->Set("COMMUNITY_POST_LT", json::Node::MakeInt(lLast));
  return body->ToString();
}

// The user_id condition limits the delete to the sender's own mail, and a body without a number
// deletes nothing.
void CommunityCompetitions::Acknowledge(int64_t lUserId, const json::NodePtr& body) {
  const json::NodePtr last = body && body->IsObject() ? body->Get("COMMUNITY_POST_LT") : nullptr;
  if (!last || !last->IsNumber()) return;
  (void)_Exec("DELETE FROM mail WHERE user_id = ? AND id <= ?", {lUserId, last->AsLong()});
}

// Adds one report to each running competition whose condition matches it. The result is true only
// if at least one standing was updated, so a well-formed report that matches no competition also
// gives false.
bool CommunityCompetitions::AddValue(int64_t lUserId, const json::NodePtr& body, int64_t lNowTicks) {
  if (!body || !body->IsObject()) return false;
  const json::NodePtr type = body->Get("MISSION_CONDITION");
  const json::NodePtr data = body->Get("DATA");
  if (!type || !type->IsNumber() || !data || !data->IsObject()) return false;
  const json::NodePtr count = data->Get("COUNT");
  const double dCount = count && count->IsNumber() ? count->AsDouble() : 0;
  // Standings only grow through reports: zero, negative and non-finite counts stop here, before
  // they can reach a stored sum.
  if (!std::isfinite(dCount) || !(dCount > 0)) return false;
  const std::string strTarget = RowText(data, "STRING");
  // The next running number, read once so that all competitions counted by this report share it.
  // Each increase takes a newer number, so of two equal values the one reached earlier ranks
  // higher.
  const auto listReached = _Query("SELECT COALESCE(MAX(reached), 0) + 1 FROM standing", {});
  const int64_t lReached = listReached.empty() ? 1 : device::SqlLong(listReached[0], 0);
  bool bCounted = false;
  for (const auto& pCompetition : m_listCompetition) {
    if (_State(*pCompetition, lNowTicks) != kStateRunning) continue;
    const auto itCondition = m_dicCondition.find(pCompetition->m_strCondition);
    if (itCondition == m_dicCondition.end() || itCondition->second->m_nType != type->AsLong()) continue;
    if (!itCondition->second->m_strTID.empty() && itCondition->second->m_strTID != strTarget) continue;
    _EnsureStanding(pCompetition->m_strKey, lUserId);
    // _Exec must stand left of the ||: the other way round, a first success would short-circuit
    // the updates of the remaining competitions.
    bCounted = _Exec("UPDATE standing SET value = value + ?, reached = ? WHERE tkey = ? AND user_id = ?",
                     {dCount, lReached, pCompetition->m_strKey, lUserId}) ||
               bCounted;
    // Everyone's rank and share may move.
    for (const auto& row : _Query("SELECT user_id FROM standing WHERE tkey = ?", {pCompetition->m_strKey})) {
      m_dicDirty[device::SqlLong(row, 0)] = true;
    }
  }
  return bCounted;
}

// The rank sent is the line's position, which agrees with _Standings because the sort order is the
// same. The LEFT JOIN keeps players without a summary row in the list; dropping them would move
// everyone below up a rank.
std::string CommunityCompetitions::Ranking(const json::NodePtr& body) {
  const std::string strKey = RowText(body, "TKEY");
  const bool bKnown = std::any_of(m_listCompetition.begin(), m_listCompetition.end(),
                                  [&](const auto& p) { return p->m_strKey == strKey; });
  if (strKey.empty() || !bKnown) {
    return R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(kUnknownCompetitionResult) + "}}";
  }
  const auto listRow = _Query(
      "SELECT s.user_id, s.value, m.body FROM standing s LEFT JOIN summary m ON m.user_id = s.user_id WHERE s.tkey = ? "
      "ORDER BY s.value DESC, s.reached ASC, s.user_id ASC LIMIT ?",
      {strKey, static_cast<int64_t>(kRankingRows)});
  json::NodePtr listRanking = json::Node::MakeArray();
  int64_t lRank = 0;
  for (const device::SqlRow& row : listRow) {
    const json::stParseResult summary = json::Parse(device::SqlText(row, 2));
    const json::NodePtr account = summary.Ok() ? summary.m_Node : nullptr;
    json::NodePtr line = json::Node::MakeObject();
    line->Set("USER_ID", json::Node::MakeString(std::to_string(device::SqlLong(row, 0))));
    line->Set("RANKING", json::Node::MakeInt(++lRank));
    line->Set("VALUE", json::Node::MakeDouble(device::SqlReal(row, 1)));
    line->Set("PORTRAIT", json::Node::MakeString(RowText(account, "PORTRAIT")));
    line->Set("A_L", json::Node::MakeInt(RowWhole(account, "ACCOUNT_LEVEL")));
    line->Set("NICKNAME", json::Node::MakeString(RowText(account, "NICK_NAME")));
    line->Set("GUILD_NAME", json::Node::MakeString(RowText(account, "GUILD_NAME")));
    listRanking->Add(line);
  }
  json::NodePtr section = json::Node::MakeObject();
  section->Set("TKEY", json::Node::MakeString(strKey));
  section->Set("RANKING", listRanking);
  json::NodePtr answer = json::Node::MakeObject();
  json::NodePtr result = json::Node::MakeObject();
  result->Set("RESULT", json::Node::MakeInt(0));
  answer->Set("PACKET_RESULT", result);
  answer->Set("BREEZE_RANKING", section);
  return answer->ToString();
}

// Lists the items won in nCount independent passes; an unknown package gives an empty list.
// Repeats are not merged, so an item won in two passes appears twice and _PostRewards sends two
// mails.
std::vector<std::pair<std::string, double>> CommunityCompetitions::_Draw(const std::string& strPackage,
                                                                         int32_t nCount) {
  std::vector<std::pair<std::string, double>> listDrawn;
  const auto it = m_dicPackage.find(strPackage);
  if (it == m_dicPackage.end()) return listDrawn;
  const std::vector<stPackageEntry>& listEntry = it->second;
  // The amount is floor(MIN + r * (MAX - MIN)) with r drawn between 0 and 1: MIN 2, MAX 5 and r
  // 0.4 give floor(3.2) = 3. A MAX below MIN counts as MIN, and an amount of 0 is not given.
  const auto give = [&](const stPackageEntry& entry) {
    if (entry.m_nType == kPackageBlank || entry.m_strData.empty()) return;
    const double dSpan = std::max(0.0, entry.m_dMax - entry.m_dMin);
    const double dCount =
        std::floor(entry.m_dMin + std::uniform_real_distribution<double>(0, 1)(m_Env.m_Random) * dSpan);
    if (dCount > 0) listDrawn.emplace_back(entry.m_strData, dCount);
  };
  for (int32_t nPass = 0; nPass < nCount; ++nPass) {
    std::vector<int32_t> listGroup;
    for (const stPackageEntry& entry : listEntry) {
      if (entry.m_nGroup == 0) {
        give(entry);
      } else if (std::find(listGroup.begin(), listGroup.end(), entry.m_nGroup) == listGroup.end()) {
        listGroup.push_back(entry.m_nGroup);
      }
    }
    // One weighted pick per group.
    for (const int32_t nGroup : listGroup) {
      double dSum = 0;
      for (const stPackageEntry& entry : listEntry) dSum += entry.m_nGroup == nGroup ? entry.m_dRate : 0;
      // A group whose rates are all 0 has nothing to pick from and gives nothing.
      if (!(dSum > 0)) continue;
      // The pick walks along the rates until it falls inside one: with rates 1 and 3, a pick of
      // 2.5 passes the first, leaves 1.5 and takes the second. A blank entry has its share like
      // the others, and then nothing is given.
      double dPick = std::uniform_real_distribution<double>(0, dSum)(m_Env.m_Random);
      for (const stPackageEntry& entry : listEntry) {
        if (entry.m_nGroup != nGroup || !(entry.m_dRate > 0)) continue;
        if (dPick < entry.m_dRate) {
          give(entry);
          break;
        }
        dPick -= entry.m_dRate;
      }
    }
  }
  return listDrawn;
}

// Tick can call this in more than one state of the same competition; the paid column limits the
// later calls to rows not yet dealt with. The order no longer moves by then, because AddValue
// counts only in kStateRunning.
void CommunityCompetitions::_PostRewards(const stCompetition& competition) {
  const auto itReward = m_dicReward.find(competition.m_strReward);
  const auto listRow =
      _Query("SELECT user_id, value, paid FROM standing WHERE tkey = ? ORDER BY value DESC, reached ASC, user_id ASC",
             {competition.m_strKey});
  const int64_t lTotal = static_cast<int64_t>(listRow.size());
  int64_t lRank = 0;
  for (const device::SqlRow& row : listRow) {
    // Counted before the paid check, so players already dealt with still hold their rank: if ranks
    // 1 and 2 were paid before a restart, the next player is paid as rank 3, not as rank 1.
    ++lRank;
    const int64_t lUserId = device::SqlLong(row, 0);
    if (device::SqlLong(row, 2) != 0) continue;  // paid before a restart
    const double dValue = device::SqlReal(row, 1);
    const float fPer = static_cast<float>(static_cast<double>(lRank) / static_cast<double>(lTotal));
    const stRewardRow* pReward = nullptr;
    if (itReward != m_dicReward.end()) {
      const std::vector<stRewardRow>& listReward = itReward->second;
      for (const stRewardRow& reward : listReward) {
        if (reward.m_nType == kRewardRanking && reward.m_lRanking == lRank) {
          pReward = &reward;
          break;
        }
      }
      // An exact rank beats a share, and a share beats a score. This loop does not stop at a
      // match, so the last fitting share row wins: with bands 0 to 0.1 and 0.1 to 0.5, rank 1 of
      // 10 takes the second. Of the score rows below, the first match wins.
      for (const stRewardRow& reward : listReward) {
        if (!pReward || pReward->m_nType != kRewardRanking) {
          if (reward.m_nType == kRewardPer && reward.m_fMinPer <= fPer && fPer <= reward.m_fMaxPer) pReward = &reward;
        }
      }
      for (const stRewardRow& reward : listReward) {
        if (pReward) break;
        if (reward.m_nType == kRewardScore && reward.m_dMinScore <= dValue && dValue <= reward.m_dMaxScore) {
          pReward = &reward;
        }
      }
    }
    // A player no reward row fits gets no mail but is marked as paid all the same, and is not
    // looked at again.
    if (pReward) {
      for (const auto& [strItem, dCount] : _Draw(pReward->m_strPackage, pReward->m_nCount)) {
        (void)PostMail(lUserId, strItem, dCount, pReward->m_strTitle, pReward->m_strDesc);
      }
    }
    (void)_Exec("UPDATE standing SET paid = 1 WHERE tkey = ? AND user_id = ?", {competition.m_strKey, lUserId});
    m_dicDirty[lUserId] = true;
    m_dicMailDue[lUserId] = true;
  }
}

// Stores the mail and leaves the sending to others: Tick delivers it to a player online, Login to
// one who comes back later. The mark alone sends nothing, as Tick pushes only if PendingMail finds
// rows.
bool CommunityCompetitions::PostMail(int64_t lUserId, const std::string& strItem, double dCount,
                                     const std::string& strTitle, const std::string& strDesc) {
  m_dicMailDue[lUserId] = true;
  return _Exec("INSERT INTO mail (user_id, item, count, title, desc) VALUES (?, ?, ?, ?, ?)",
               {lUserId, strItem, dCount, strTitle, strDesc});
}

// The order of the steps matters: paying rewards in the first loop sets the marks that the two
// later loops turn into pushes, so a player online can get the new state, the finished standing
// and the mail from one call, in that order.
std::vector<stCompetitionPush> CommunityCompetitions::Tick(int64_t lNowTicks, const std::vector<int64_t>& listOnline) {
  std::vector<stCompetitionPush> listPush;
  json::NodePtr listChange = json::Node::MakeArray();
  json::NodePtr listDelete = json::Node::MakeArray();
  std::vector<int64_t> listMailed;
  for (const auto& pCompetition : m_listCompetition) {
    const int32_t nState = _State(*pCompetition, lNowTicks);
    const auto it = m_dicAnnounced.find(pCompetition->m_strKey);
    if (it != m_dicAnnounced.end() && it->second == nState) continue;
    // Copied before the next line overwrites the remembered state. A competition not yet in
    // m_dicAnnounced counts as 0, and if it is first met in its calculation or end state it still
    // goes through _PostRewards, which picks up rows left unpaid.
    const int32_t nBefore = it != m_dicAnnounced.end() ? it->second : 0;
    m_dicAnnounced[pCompetition->m_strKey] = nState;
    // Ranks freeze and rewards go out as the calculation starts; it calculates at once.
    if (nState == kStateCalcStart || nState == kStateEnd || (nState < 0 && nBefore != 0)) _PostRewards(*pCompetition);
    if (it == m_dicAnnounced.end() && nState <= 0) continue;
    if (nState < 0) {
      listDelete->Add(json::Node::MakeString(pCompetition->m_strKey));
    } else if (nState > 0) {
      listChange->Add(_StateObject(*pCompetition, nState, lNowTicks));
    }
  }
  if (listChange->Size() > 0 || listDelete->Size() > 0) {
    json::NodePtr section = json::Node::MakeObject();
    section->Set("CHANGE", listChange);
    section->Set("DELETE", listDelete);
    json::NodePtr body = json::Node::MakeObject();
    body->Set("BREEZE_STATE_UPDATE", section);
    for (const int64_t lUserId : listOnline) listPush.push_back({lUserId, kEchoPacket, body->ToString()});
  }
  for (const int64_t lUserId : listOnline) {
    const auto itDirty = m_dicDirty.find(lUserId);
    if (itDirty == m_dicDirty.end()) continue;
    const auto itLast = m_dicLastPush.find(lUserId);
    // The mark stays when the push is held back, so no change is lost: with a limit of one second,
    // changes 0.3 and 0.6 seconds after a push go out together once the full second has passed.
    if (itLast != m_dicLastPush.end() && lNowTicks - itLast->second < kTicksPerSecond) continue;
    m_dicDirty.erase(itDirty);
    m_dicLastPush[lUserId] = lNowTicks;
    json::NodePtr section = json::Node::MakeObject();
    section->Set("CHANGE", _Standings(lUserId));
    json::NodePtr body = json::Node::MakeObject();
    body->Set("BREEZE_MISSION_UPDATE", section);
    listPush.push_back({lUserId, kEchoPacket, body->ToString()});
  }
  // New mail goes out once; what is still unacknowledged comes again at the next login, never
  // while an acknowledgement may be on its way.
  for (const int64_t lUserId : listOnline) {
    if (m_dicMailDue.erase(lUserId) == 0) continue;
    if (std::string strMail = PendingMail(lUserId); !strMail.empty())
      listPush.push_back({lUserId, kEchoPacket, std::move(strMail)});
  }
  return listPush;
}

// Reads the value and rank from the same _Standings list the players are sent. Without a row in
// that competition the result is false and both outputs keep what they held.
bool CommunityCompetitions::Standing(std::string_view strKey, int64_t lUserId, double& dValue, int64_t& lRank) {
  const json::NodePtr listStanding = _Standings(lUserId);
  for (const json::NodePtr& standing : listStanding->Elements()) {
    if (RowText(standing, "TKEY") != strKey) continue;
    dValue = RowNumber(standing, "VALUE");
    lRank = RowWhole(standing, "RANKING");
    return true;
  }
  return false;
}

}  // namespace community
