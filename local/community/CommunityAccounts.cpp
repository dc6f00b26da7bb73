/*
 * Keeps one row per user with the body of the last account sync and gives it back as text or as a
 * parsed object. The packet handler writes the row, Summary reads it through SummaryText, and
 * Withdraw deletes it.
 */
#include "local/community/CommunityAccounts.h"

#include "local/community/CommunityStore.h"
#include "platform/device/SqlDatabase.h"

namespace community {

std::vector<std::string> CommunityAccounts::Migrations() const {
  // "IF NOT EXISTS": stores made before the schema was versioned already hold the table.
  return {"CREATE TABLE IF NOT EXISTS summary (user_id INTEGER PRIMARY KEY, body TEXT NOT NULL);"};
}

void CommunityAccounts::AddHandlers(ICommunityHandlers& handlers) {
  handlers.AddHandler(kSyncAccountDataPacket, [this](const stCommunityRequest& request, stCommunityAnswer& answer) {
    if (!request.m_Body) {
      answer.m_nResult = kUnreadableBodyResult;
      return;
    }
    // user_id is the primary key, so REPLACE overwrites the user's earlier summary instead of
    // failing on it or adding a second row.
    if (!m_Env.m_Store.Exec("INSERT OR REPLACE INTO summary (user_id, body) VALUES (?, ?)",
                            {request.m_lUserId, request.m_Body->ToString()})) {
      answer.m_nResult = kUnservedResult;
    }
  });
}

bool CommunityAccounts::Withdraw(int64_t lUserId) {
  return m_Env.m_Store.Exec("DELETE FROM summary WHERE user_id = ?", {lUserId});
}

std::string CommunityAccounts::SummaryText(int64_t lUserId) const {
  const auto listRow = m_Env.m_Store.Query("SELECT body FROM summary WHERE user_id = ?", {lUserId});
  return listRow.empty() ? std::string() : device::SqlText(listRow[0], 0);
}

json::NodePtr CommunityAccounts::Summary(int64_t lUserId) const {
  // Text that does not parse and text that parses to something other than an object both end as
  // null, so callers have one case to check.
  const json::stParseResult parsed = json::Parse(SummaryText(lUserId));
  return parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node : nullptr;
}

}  // namespace community
