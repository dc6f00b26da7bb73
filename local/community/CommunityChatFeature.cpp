/*
 * Turns player reports into timed chat blocks. A report is checked against the reporter's own
 * record, raises the target's count and may lengthen the target's block by the minutes of the
 * BLOCK rows; both records are saved before a new block is written to the cloud database. Each
 * record is one JSON text in chat_standing, read by _Load and written whole by _Save, so a change
 * lives only in the node until it is saved. The limits start at zero, which refuses reports until
 * LoadTable has read a positive MAX_REPORT_COUNT.
 */
#include "local/community/CommunityChatFeature.h"

#include <algorithm>
#include <utility>

#include "local/community/CommunityAccounts.h"
#include "local/community/CommunityStore.h"
#include "platform/cloud/Database.h"
#include "platform/device/SqlDatabase.h"
#include "platform/text/NumberFormat.h"

namespace community {

namespace {

int64_t ReadLong(const json::NodePtr& node, std::string_view strKey) {
  const json::Node* pValue = node ? node->Find(strKey) : nullptr;
  return pValue ? pValue->AsLong() : 0;
}

// Values outside 32 bits stop at the limit instead of wrapping: 3000000000 reads as 2147483647.
int32_t ReadInt(const json::NodePtr& node, std::string_view strKey) {
  return static_cast<int32_t>(std::clamp<int64_t>(ReadLong(node, strKey), INT32_MIN, INT32_MAX));
}

void SetText(const json::NodePtr& record, const char* szKey, int64_t lValue) {
  record->Set(szKey, json::Node::MakeString(std::to_string(lValue)));
}

// 00:00 UTC of the day of the ticks.
int64_t DayOf(int64_t lTicks) { return lTicks - lTicks % CommunityChatFeature::kTicksPerDay; }

}  // namespace

CommunityChatFeature::CommunityChatFeature(const stCommunityEnv& env, const CommunityAccounts& accounts,
                                           std::string strCloudUrl)
    : m_Env(env), m_Accounts(accounts), m_strCloudUrl(std::move(strCloudUrl)) {}

std::vector<std::string> CommunityChatFeature::Migrations() const {
  return {"CREATE TABLE IF NOT EXISTS chat_standing (user_id INTEGER PRIMARY KEY, body TEXT NOT NULL);"};
}

// Only the first object row of the CHAT_INFO sheet sets the limits and replaces the GM list; later
// rows of that sheet are ignored. A sheet that is no array ends the reading, and the result is
// still true.
bool CommunityChatFeature::LoadTable(std::string_view strKey, std::string_view strText) {
  if (strKey != "CHAT_INFO") return false;
  const json::stParseResult parsed = json::Parse(strText);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  bool bInfoRead = false;
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) break;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      if (strSheet == "CHAT_INFO" && !bInfoRead) {
        bInfoRead = true;
        m_nMaxReportCount = ReadInt(row, "MAX_REPORT_COUNT");
        m_nRetryReportHour = ReadInt(row, "RETRY_REPORT_HOUR");
        m_nMaxBlockCount = ReadInt(row, "MAX_BLOCK_COUNT");
        m_nGMAddReportCount = ReadInt(row, "GM_ADD_REPORT_COUNT");
        m_listGM.clear();
        if (const json::NodePtr arrGM = row->Get("GM"); arrGM && arrGM->IsArray()) {
          for (const json::NodePtr& name : arrGM->Elements()) {
            if (name && name->IsString()) m_listGM.push_back(name->AsString());
          }
        }
      } else if (strSheet == "BLOCK") {
        m_listBlock.push_back(
            {ReadInt(row, "START_BLOCK_NUM"), ReadInt(row, "END_BLOCK_NUM"), ReadInt(row, "BLOCK_MINUTE")});
      }
    }
  }
  return true;
}

// Adds up the minutes of each count walked, so a report that raises the count by several steps
// collects every row it passes. With rows 3..3 for 10 minutes and 5..5 for 30, going from 2 to 5
// gives 40. A count without a row adds nothing.
int32_t CommunityChatFeature::GetBlockMinute(int32_t nPrev, int32_t nNext) const {
  if (nPrev >= nNext) return 0;
  int64_t lMinute = 0;
  // The counter is 64-bit because nNext can be INT32_MAX, where a 32-bit one would overflow on the
  // last step.
  for (int64_t n = nPrev; n <= nNext; ++n) {
    auto it = std::find_if(m_listBlock.begin(), m_listBlock.end(),
                           [n](const stBlockRow& row) { return row.m_nStart <= n && n <= row.m_nEnd; });
    if (it != m_listBlock.end()) lMinute = std::clamp<int64_t>(lMinute + it->m_nMinute, 0, INT32_MAX);
  }
  return static_cast<int32_t>(lMinute);
}

void CommunityChatFeature::AddHandlers(ICommunityHandlers& handlers) {
  (void)handlers.AddHandler(kReportPacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    _ReportUser(request, answer);
  });
}

// A missing row or a body that does not parse to an object gives a fresh record. An object under
// REPORT_USER is put in place here, and _ReportUser relies on it without a check.
json::NodePtr CommunityChatFeature::_Load(int64_t lUserId) const {
  const auto listRow = m_Env.m_Store.Query("SELECT body FROM chat_standing WHERE user_id = ?", {lUserId});
  json::stParseResult parsed = json::Parse(listRow.empty() ? std::string() : device::SqlText(listRow[0], 0));
  json::NodePtr record = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : json::Node::MakeObject();
  SetText(record, "ID", lUserId);
  if (!record->Get("REPORT_USER") || !record->Get("REPORT_USER")->IsObject())
    record->Set("REPORT_USER", json::Node::MakeObject());
  return record;
}

bool CommunityChatFeature::_Save(int64_t lUserId, const json::NodePtr& record) {
  return m_Env.m_Store.Exec("INSERT OR REPLACE INTO chat_standing (user_id, body) VALUES (?, ?)",
                            {lUserId, record->ToString()});
}

std::string CommunityChatFeature::_NickName(int64_t lUserId) const {
  const json::NodePtr summary = m_Accounts.Summary(lUserId);
  const json::NodePtr name = summary ? summary->Get("NICK_NAME") : nullptr;
  return name && name->IsString() ? name->AsString() : std::string();
}

// Every refusal for a rule comes before the first change to a record, so a refused report uses up
// none of the sender's daily count.
void CommunityChatFeature::_ReportUser(const stCommunityRequest& request, stCommunityAnswer& answer) {
  int64_t lTarget = 0;
  const json::Node* pTarget = request.m_Body ? request.m_Body->Find("TARGET_UNIQUE_ID") : nullptr;
  const bool bRead =
      pTarget && (pTarget->IsNumber() ? (lTarget = pTarget->AsLong(), true)
                                      : pTarget->IsString() && text::TryParseLong(pTarget->AsString(), lTarget));
  if (!bRead || lTarget == 0 || lTarget == request.m_lUserId) {
    answer.m_nResult = kUnreadableBodyResult;
    return;
  }
  const std::string strTarget = _NickName(lTarget);
  const std::string strReporter = _NickName(request.m_lUserId);
  // GMs are recognised by nickname. An empty name, as _NickName gives for an account without a
  // summary, never matches, even if the list holds one.
  auto isGM = [this](const std::string& strName) {
    return !strName.empty() && std::find(m_listGM.begin(), m_listGM.end(), strName) != m_listGM.end();
  };
  if (isGM(strTarget)) {
    answer.m_nResult = kNotReportGM;
    return;
  }
  const int64_t lNow = request.m_lNowTicks;
  json::NodePtr reporter = _Load(request.m_lUserId);
  const int64_t lToday = DayOf(lNow);
  // The daily count is reset by comparison, not by a timer: a count stored under another day reads
  // as 0, and the new day is written with the next accepted report.
  int32_t nSent = ReadLong(reporter, "SEND_INIT_DATE") == lToday ? ReadInt(reporter, "SEND_REPORT_COUNT") : 0;
  if (nSent >= m_nMaxReportCount) {
    answer.m_nResult = kSendReportExceed;
    return;
  }
  const json::NodePtr dicReported = reporter->Get("REPORT_USER");
  const std::string strTargetKey = std::to_string(lTarget);
  // The wait ends exactly at the stored time plus the hours: with RETRY_REPORT_HOUR 24, a report
  // at 10:00 bars another against the same target until 10:00 the next day, when it passes again.
  if (const json::Node* pLast = dicReported->Find(strTargetKey);
      pLast && pLast->AsLong() + m_nRetryReportHour * kTicksPerHour > lNow) {
    answer.m_nResult = kAlreadySendReportUser;
    return;
  }
  reporter->Set("SEND_REPORT_COUNT", json::Node::MakeInt(nSent + 1));
  SetText(reporter, "SEND_INIT_DATE", lToday);
  dicReported->Set(strTargetKey, json::Node::MakeInt(lNow));

  json::NodePtr target = _Load(lTarget);
  const int32_t nPrev = ReadInt(target, "RECEIVE_REPORT_COUNT");
  // A GM's report weighs GM_ADD_REPORT_COUNT but at least 1, so a missing or zero setting still
  // counts as one report.
  const int32_t nAdd = isGM(strReporter) ? std::max(1, m_nGMAddReportCount) : 1;
  const int32_t nNext = static_cast<int32_t>(std::min<int64_t>(int64_t{nPrev} + nAdd, INT32_MAX));
  target->Set("RECEIVE_REPORT_COUNT", json::Node::MakeInt(nNext));
  SetText(target, "RECEIVE_INIT_DATE", lToday);
  const int32_t nBlocks = ReadInt(target, "BLOCK_COUNT");
  const int32_t nMinute = GetBlockMinute(nPrev, nNext);
  json::NodePtr dicBlockInfo;
  if (nMinute > 0 && nBlocks < m_nMaxBlockCount) {
    const int64_t lBlockTicks = nMinute * kTicksPerMinute;
    // A block still running is extended from its end, not from now: with 20 minutes left and 30
    // added, it ends in 50. A past or missing BLOCK_TICKS loses to lNow.
    const int64_t lEnd = std::max(lNow, ReadLong(target, "BLOCK_TICKS")) + lBlockTicks;
    SetText(target, "BLOCK_TICKS", lEnd);
    target->Set("BLOCK_COUNT", json::Node::MakeInt(nBlocks + 1));
    dicBlockInfo = json::Node::MakeObject();
    dicBlockInfo->Set("ADD_BLOCK_TICKS", json::Node::MakeInt(lBlockTicks));
    dicBlockInfo->Set("TARGET_NICKNAME", json::Node::MakeString(strTarget));
  }
  // Saving precedes the cloud write, so a failed save puts up neither block nor notice.
  if (!_Save(request.m_lUserId, reporter) || !_Save(lTarget, target)) {
    answer.m_nResult = kUnreadableBodyResult;
    return;
  }
  if (dicBlockInfo) {
    const int64_t lBlockTicks = ReadLong(dicBlockInfo, "ADD_BLOCK_TICKS");
    _PostBlock(lTarget, strTarget, ReadLong(target, "BLOCK_TICKS"), lBlockTicks, lNow);
  }
  json::NodePtr body = ResultObject(kSuccessResult);
  body->Set("TARGET", json::Node::MakeString(strTarget));
  json::NodePtr section = reporter;
  // The removal must follow _Save: the stored record keeps BLOCK_COUNT, which limits later blocks
  // of this user, and only the answer goes without it.
  section->Remove("BLOCK_COUNT");
  if (dicBlockInfo) section->Set("BLOCK_INFO", dicBlockInfo);
  body->Set("CHAT_INFO_UPDATE", section);
  answer.m_strBody = body->ToString();
}

void CommunityChatFeature::_PostBlock(int64_t lTarget, const std::string& strNickName, int64_t lEndTicks,
                                      int64_t lBlockTicks, int64_t lNowTicks) {
  cloud::Database& db = cloud::Database::CommunityServerInstance(m_strCloudUrl);
  const cloud::DatabaseReference chat = db.RootReference().Child("COMMUNITY").Child("CHAT");
  chat.Child("BLOCK").Child(std::to_string(lTarget)).SetValueAsync(lEndTicks);
  json::NodePtr line = json::Node::MakeObject();
  line->Set("SENDER", json::Node::MakeString("VORNA_POLICE"));
  line->Set("ID", json::Node::MakeString("0"));
  line->Set("MESSAGE", json::Node::MakeString(strNickName + " may not chat for " +
                                              std::to_string(lBlockTicks / kTicksPerMinute) + " min."));
  line->Set("PORTRAIT", json::Node::MakeString(""));
  line->Set("GUILD_NAME", json::Node::MakeString(""));
  line->Set("LEAGUE_TYPE", json::Node::MakeInt(-1));
  line->Set("SCORE", json::Node::MakeInt(0));
  // Keys strictly increase: two blocks at tick 1000 get the keys 1000 and 1001.
  m_lLastNoticeTicks = std::max(lNowTicks, m_lLastNoticeTicks + 1);
  chat.Child("NORMAL").Child(std::to_string(m_lLastNoticeTicks)).SetJsonValueAsync(line);
}

// The record is loaded afresh and not saved back, so the stored BLOCK_COUNT survives the removal
// here.
void CommunityChatFeature::Login(const stCommunityRequest& request, stCommunityLogin& login) {
  json::NodePtr record = _Load(request.m_lUserId);
  record->Remove("BLOCK_COUNT");
  login.m_Answer->Set("CHAT_INFO_UPDATE", record);
}

bool CommunityChatFeature::Withdraw(int64_t lUserId) {
  return m_Env.m_Store.Exec("DELETE FROM chat_standing WHERE user_id = ?", {lUserId});
}

}  // namespace community
