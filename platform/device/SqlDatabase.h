#pragma once
// A connection to one SQL database file: open from a "URI=file:" connection text, state-change
// notification, scripts of several statements, statements with bound parameters, rows read by
// column position, and transactions. Every failure is a false result with the engine's message;
// nothing here throws.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/AnyValue.h"

struct sqlite3;

namespace device {

// A row as read: an integer column is int64_t, a real one double, text and blobs std::string,
// null nothing.
using SqlRow = std::vector<AnyValue>;

class SqlConnection {
 public:
  enum class eState { Closed = 0, Open = 1 };

  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // "URI=file:" followed by the file's path. The file must exist: a missing file is a failure,
  // never a new database made by accident.
  bool Open(std::string_view strConnection, std::string& strError);
  void Close();
  bool IsOpen() const { return m_pDb != nullptr; }
  // Called with each change between Closed and Open.
  void SetStateChanged(std::function<void(eState)> fnChanged) { m_fnStateChanged = std::move(fnChanged); }

  // Runs every statement of the text in turn, binding nothing.
  bool ExecuteScript(const std::string& strSql, std::string& strError);
  // One statement; listParams bound in order to its "?" marks.
  bool Execute(const std::string& strSql, const std::vector<AnyValue>& listParams, std::string& strError);
  // One statement's rows, every column of each.
  bool Query(const std::string& strSql, const std::vector<AnyValue>& listParams, std::vector<SqlRow>& outRows,
             std::string& strError);

  bool Begin(std::string& strError);
  bool Commit(std::string& strError);
  void Rollback();

 private:
  std::string _LastError() const;

  sqlite3* m_pDb = nullptr;
  std::function<void(eState)> m_fnStateChanged;
};

// Readers of a column that tolerate a value of another kind or a missing column: text that is no
// number, and nothing at all, read as 0 or empty text.
int64_t SqlLong(const SqlRow& row, size_t nColumn);
int32_t SqlInt(const SqlRow& row, size_t nColumn);
double SqlReal(const SqlRow& row, size_t nColumn);
std::string SqlText(const SqlRow& row, size_t nColumn);

}  // namespace device
