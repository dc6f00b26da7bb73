#pragma once
// The database's file: one row per leaf, (path, compact JSON of the leaf), in an SQLite file with
// a write-ahead journal. A write is one transaction, committed before it counts as done.

#include <string>

#include "platform/cloud/Tree.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cloud::detail {

class SqliteStore {
 public:
  enum class eOpenResult { Ok, Corrupt, Failed };

  SqliteStore() = default;
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Corrupt: the file exists but is not a readable database of ours; it is left untouched.
  eOpenResult Open(const std::string& strFile, std::string& strError);
  void Close();
  // Rows whose path or value cannot be read are logged and skipped.
  bool Load(TreePtr& pRoot, std::string& strError);
  // Replaces what is stored at the path with the leaves of pValue (nullptr removes).
  bool Write(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError);

 private:
  bool Exec(const char* szSql, std::string& strError);
  bool Prepare();
  bool Step(sqlite3_stmt* pStmt, std::string& strError);
  std::string LastError() const;

  sqlite3* m_pDb = nullptr;
  sqlite3_stmt* m_pDeleteOne = nullptr;
  sqlite3_stmt* m_pDeleteRange = nullptr;
  sqlite3_stmt* m_pDeleteAll = nullptr;
  sqlite3_stmt* m_pInsert = nullptr;
};

}  // namespace cloud::detail
