#include "platform/device/SqlDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/text/NumberFormat.h"

namespace device {
namespace {

constexpr std::string_view kConnectionPrefix = "URI=file:";

// Finalises the statement however the caller leaves.
struct stStatement {
  sqlite3_stmt* m_pStmt = nullptr;
  ~stStatement() { sqlite3_finalize(m_pStmt); }
};

bool Bind(sqlite3_stmt* pStmt, int nIndex, const AnyValue& value) {
  return std::visit(
             [&](const auto& v) -> int {
               using T = std::decay_t<decltype(v)>;
               if constexpr (std::is_same_v<T, std::monostate>) {
                 return sqlite3_bind_null(pStmt, nIndex);
               } else if constexpr (std::is_same_v<T, std::string>) {
                 return sqlite3_bind_text64(pStmt, nIndex, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
               } else if constexpr (std::is_same_v<T, bool>) {
                 return sqlite3_bind_int(pStmt, nIndex, v ? 1 : 0);
               } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                 return sqlite3_bind_double(pStmt, nIndex, static_cast<double>(v));
               } else {
                 return sqlite3_bind_int64(pStmt, nIndex, static_cast<sqlite3_int64>(v));
               }
             },
             value) == SQLITE_OK;
}

AnyValue Column(sqlite3_stmt* pStmt, int nColumn) {
  switch (sqlite3_column_type(pStmt, nColumn)) {
    case SQLITE_INTEGER:
      return AnyValue(static_cast<int64_t>(sqlite3_column_int64(pStmt, nColumn)));
    case SQLITE_FLOAT:
      return AnyValue(sqlite3_column_double(pStmt, nColumn));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* pBytes = sqlite3_column_blob(pStmt, nColumn);
      const int nSize = sqlite3_column_bytes(pStmt, nColumn);
      if (!pBytes || nSize <= 0) return AnyValue(std::string());
      return AnyValue(std::string(static_cast<const char*>(pBytes), static_cast<size_t>(nSize)));
    }
    default:
      return AnyValue();
  }
}

const AnyValue* At(const SqlRow& row, size_t nColumn) { return nColumn < row.size() ? &row[nColumn] : nullptr; }

}  // namespace

SqlConnection::~SqlConnection() { Close(); }

std::string SqlConnection::_LastError() const { return m_pDb ? sqlite3_errmsg(m_pDb) : "the database is not open"; }

bool SqlConnection::Open(std::string_view strConnection, std::string& strError) {
  Close();
  if (strConnection.substr(0, kConnectionPrefix.size()) != kConnectionPrefix) {
    strError = "the connection text does not name a file";
    return false;
  }
  const std::string strPath(strConnection.substr(kConnectionPrefix.size()));
  if (sqlite3_open_v2(strPath.c_str(), &m_pDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    strError = _LastError();
    sqlite3_close(m_pDb);
    m_pDb = nullptr;
    return false;
  }
  sqlite3_extended_result_codes(m_pDb, 1);
  if (m_fnStateChanged) m_fnStateChanged(eState::Open);
  return true;
}

void SqlConnection::Close() {
  if (!m_pDb) return;
  sqlite3_close_v2(m_pDb);
  m_pDb = nullptr;
  if (m_fnStateChanged) m_fnStateChanged(eState::Closed);
}

bool SqlConnection::ExecuteScript(const std::string& strSql, std::string& strError) {
  if (!m_pDb) {
    strError = _LastError();
    return false;
  }
  char* szError = nullptr;
  if (sqlite3_exec(m_pDb, strSql.c_str(), nullptr, nullptr, &szError) == SQLITE_OK) return true;
  strError = szError ? szError : _LastError();
  sqlite3_free(szError);
  return false;
}

bool SqlConnection::Query(const std::string& strSql, const std::vector<AnyValue>& listParams,
                          std::vector<SqlRow>& outRows, std::string& strError) {
  outRows.clear();
  if (!m_pDb) {
    strError = _LastError();
    return false;
  }
  stStatement statement;
  const char* szTail = nullptr;
  if (sqlite3_prepare_v2(m_pDb, strSql.c_str(), static_cast<int>(strSql.size()), &statement.m_pStmt, &szTail) !=
      SQLITE_OK) {
    strError = _LastError();
    return false;
  }
  if (!statement.m_pStmt) {
    strError = "no statement in the text";
    return false;
  }
  if (static_cast<size_t>(sqlite3_bind_parameter_count(statement.m_pStmt)) != listParams.size()) {
    strError = "the statement has another number of parameters";
    return false;
  }
  for (size_t n = 0; n < listParams.size(); ++n) {
    if (!Bind(statement.m_pStmt, static_cast<int>(n + 1), listParams[n])) {
      strError = _LastError();
      return false;
    }
  }
  const int nColumns = sqlite3_column_count(statement.m_pStmt);
  for (;;) {
    const int nStep = sqlite3_step(statement.m_pStmt);
    if (nStep == SQLITE_DONE) return true;
    if (nStep != SQLITE_ROW) {
      strError = _LastError();
      outRows.clear();
      return false;
    }
    SqlRow row;
    row.reserve(static_cast<size_t>(nColumns));
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) row.push_back(Column(statement.m_pStmt, nColumn));
    outRows.push_back(std::move(row));
  }
}

bool SqlConnection::Execute(const std::string& strSql, const std::vector<AnyValue>& listParams, std::string& strError) {
  std::vector<SqlRow> listRows;
  return Query(strSql, listParams, listRows, strError);
}

bool SqlConnection::Begin(std::string& strError) { return ExecuteScript("BEGIN IMMEDIATE", strError); }

bool SqlConnection::Commit(std::string& strError) { return ExecuteScript("COMMIT", strError); }

void SqlConnection::Rollback() {
  // Some failures roll the transaction back by themselves; then there is nothing left to undo.
  if (m_pDb && !sqlite3_get_autocommit(m_pDb)) {
    std::string strIgnored;
    ExecuteScript("ROLLBACK", strIgnored);
  }
}

int64_t SqlLong(const SqlRow& row, size_t nColumn) {
  const AnyValue* pValue = At(row, nColumn);
  if (!pValue) return 0;
  if (const auto* p = std::get_if<int64_t>(pValue)) return *p;
  if (const auto* p = std::get_if<double>(pValue)) {
    // Out of range or not a number reads as 0 rather than as undefined behaviour.
    if (!std::isfinite(*p) || *p < -9.2e18 || *p > 9.2e18) return 0;
    return static_cast<int64_t>(*p);
  }
  if (const auto* p = std::get_if<std::string>(pValue)) {
    int64_t lValue = 0;
    return text::TryParseLong(*p, lValue) ? lValue : 0;
  }
  return 0;
}

int32_t SqlInt(const SqlRow& row, size_t nColumn) {
  const int64_t lValue = SqlLong(row, nColumn);
  if (lValue < std::numeric_limits<int32_t>::min() || lValue > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(lValue);
}

double SqlReal(const SqlRow& row, size_t nColumn) {
  const AnyValue* pValue = At(row, nColumn);
  if (!pValue) return 0;
  if (const auto* p = std::get_if<double>(pValue)) return *p;
  if (const auto* p = std::get_if<int64_t>(pValue)) return static_cast<double>(*p);
  if (const auto* p = std::get_if<std::string>(pValue)) {
    double dValue = 0;
    return text::TryParseDouble(*p, dValue) ? dValue : 0;
  }
  return 0;
}

std::string SqlText(const SqlRow& row, size_t nColumn) {
  const AnyValue* pValue = At(row, nColumn);
  if (!pValue) return {};
  if (const auto* p = std::get_if<std::string>(pValue)) return *p;
  if (const auto* p = std::get_if<int64_t>(pValue)) return std::to_string(*p);
  if (const auto* p = std::get_if<double>(pValue)) return text::FormatGeneral(*p);
  return {};
}

}  // namespace device
