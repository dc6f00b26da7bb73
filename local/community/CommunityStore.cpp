/*
 * Keeps one SQLite connection and the list of registered schema steps, and brings the database up
 * to date from two sides: opening runs the pending steps of the features registered so far, and
 * registering on an open store runs those of the new one. Versions live in a table of the same
 * database. Statements reach the connection only while it is open, and the engine's error text is
 * dropped, so callers see just false or an empty result. A flag follows the transaction that
 * callers open; migrations use the connection's own calls and leave the flag alone.
 */
#include "local/community/CommunityStore.h"

#include <utility>

#include "platform/device/Files.h"
#include "platform/device/SqlDatabase.h"

namespace community {

namespace {

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (feature TEXT PRIMARY KEY, version INTEGER NOT NULL)";

}  // namespace

CommunityStore::CommunityStore() = default;

CommunityStore::~CommunityStore() { Close(); }

bool CommunityStore::Open(const std::string& strPath, std::string& strError) {
  // A second Open drops the earlier connection first. The registered features stay in the list, so
  // they migrate the new database too.
  Close();
  auto pDb = std::make_unique<device::SqlConnection>();
  const std::string strFile = strPath.empty() ? std::string(":memory:") : strPath;
  // The connection opens only a file that exists, so a new store starts as an empty one.
  if (!strPath.empty() && !device::Exists(strPath) && !device::WriteText(strPath, "")) {
    strError = "cannot make " + strPath;
    return false;
  }
  if (!pDb->Open("URI=file:" + strFile, strError)) return false;
  if (!pDb->ExecuteScript(kVersionTable, strError)) return false;
  // The member is set before the loop because _Migrate reads versions through Query, which needs
  // an open store. A failure above leaves the store closed.
  m_pDb = std::move(pDb);
  for (const auto& [strFeature, listStep] : m_listFeature) {
    if (!_Migrate(strFeature, listStep, strError)) {
      Close();
      return false;
    }
  }
  return true;
}

bool CommunityStore::IsOpen() const { return m_pDb && m_pDb->IsOpen(); }

void CommunityStore::Close() {
  if (!m_pDb) return;
  // Rollback works through m_pDb, so it has to come before the connection is closed and released.
  if (m_bInTransaction) Rollback();
  m_pDb->Close();
  m_pDb.reset();
}

bool CommunityStore::Register(std::string_view strFeature, std::vector<std::string> listStep, std::string& strError) {
  for (const auto& entry : m_listFeature) {
    if (entry.first == strFeature) {
      strError = "the store already has a feature " + std::string(strFeature);
      return false;
    }
  }
  // Recorded even while the store is closed, so that a later Open runs the steps.
  m_listFeature.emplace_back(std::string(strFeature), std::move(listStep));
  return !IsOpen() || _Migrate(m_listFeature.back().first, m_listFeature.back().second, strError);
}

// Also 0 when the store is closed or the query fails: QueryLong gives its default for those as for
// a missing row.
int CommunityStore::Version(std::string_view strFeature) {
  return static_cast<int>(QueryLong("SELECT version FROM schema_version WHERE feature = ?", {std::string(strFeature)}));
}

bool CommunityStore::_Migrate(const std::string& strFeature, const std::vector<std::string>& listStep,
                              std::string& strError) {
  const int nVersion = Version(strFeature);
  if (nVersion > static_cast<int>(listStep.size())) {
    // A store written by a newer server: its tables may not be what this one reads.
    strError = "the store's " + strFeature + " tables are of a newer version (" + std::to_string(nVersion) + ")";
    return false;
  }
  // The version is the index of the first step to run: at version 2 with four steps, indexes 2 and
  // 3 run and record versions 3 and 4.
  for (size_t nStep = static_cast<size_t>(nVersion); nStep < listStep.size(); ++nStep) {
    if (!m_pDb->Begin(strError)) return false;
    const int64_t lNext = static_cast<int64_t>(nStep) + 1;
    // The step and its version row share one transaction, so a failure takes back both. Earlier
    // steps stay committed, and the next attempt resumes at the failed one.
    if (!m_pDb->ExecuteScript(listStep[nStep], strError) ||
        !m_pDb->Execute("INSERT OR REPLACE INTO schema_version (feature, version) VALUES (?, ?)", {strFeature, lNext},
                        strError) ||
        !m_pDb->Commit(strError)) {
      m_pDb->Rollback();
      strError = strFeature + " step " + std::to_string(lNext) + ": " + strError;
      return false;
    }
  }
  return true;
}

bool CommunityStore::Exec(const std::string& strSql, const std::vector<AnyValue>& listParams) {
  std::string strError;
  return IsOpen() && m_pDb->Execute(strSql, listParams, strError);
}

std::vector<std::vector<AnyValue>> CommunityStore::Query(const std::string& strSql,
                                                         const std::vector<AnyValue>& listParams) {
  std::vector<device::SqlRow> listRow;
  std::string strError;
  if (!IsOpen() || !m_pDb->Query(strSql, listParams, listRow, strError)) return {};
  return listRow;
}

int64_t CommunityStore::QueryLong(const std::string& strSql, const std::vector<AnyValue>& listParams,
                                  int64_t lDefault) {
  const auto listRow = Query(strSql, listParams);
  return listRow.empty() ? lDefault : device::SqlLong(listRow[0], 0);
}

bool CommunityStore::Begin() {
  std::string strError;
  // SQLite does not nest BEGIN, so a second call is refused before it reaches the engine.
  if (!IsOpen() || m_bInTransaction || !m_pDb->Begin(strError)) return false;
  m_bInTransaction = true;
  return true;
}

bool CommunityStore::Commit() {
  if (!m_bInTransaction) return false;
  // Cleared before the attempt, since the transaction ends either way: committed, or rolled back
  // below.
  m_bInTransaction = false;
  std::string strError;
  if (m_pDb->Commit(strError)) return true;
  m_pDb->Rollback();
  return false;
}

void CommunityStore::Rollback() {
  if (!m_bInTransaction) return;
  m_bInTransaction = false;
  m_pDb->Rollback();
}

}  // namespace community
