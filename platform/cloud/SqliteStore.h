#pragma once
// The database's file: one row per leaf, (path, compact JSON of the leaf), in an SQLite file with
// a write-ahead journal synced on every commit. Writes go in transactions, committed before any
// of them counts as done.

#include <set>
#include <string>

#include "platform/cloud/Store.h"
#include "platform/cloud/Tree.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cloud::detail {

class SqliteStore final : public Store {
 public:
  enum class eOpenResult { Ok, Corrupt, Failed };

  SqliteStore() = default;
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Corrupt: the file exists but is not a readable database of ours; it is left untouched. Every
  // row is read while the file is checked, before anything is written to it: pages the read cannot
  // take, or rows out of key order, make the file damaged. The next Load hands out what was read.
  eOpenResult Open(const std::string& strFile, std::string& strError);
  void Close();
  // Rows whose path or value cannot be read are logged and skipped, and so are leaves hidden by a
  // deeper row. pnUntaken, when given, counts them: while it is not 0 the file holds rows that
  // writes through the tree do not replace, and a reopen would bring them back.
  bool Load(TreePtr& pRoot, std::string& strError, size_t* pnUntaken = nullptr);
  // A copy of the whole database, as it stands, into a new file.
  bool CopyTo(const std::string& strFile, std::string& strError);
  bool Begin(std::string& strError) override;
  bool WriteInTransaction(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) override;
  // Only the leaves that differ are touched.
  bool WriteChangesInTransaction(const PathSegments& listSegments, const TreePtr& pOld, const TreePtr& pValue,
                                 std::string& strError) override;
  bool Commit(std::string& strError) override;
  void Rollback() override;

 private:
  bool Exec(const char* szSql, std::string& strError);
  bool _DeleteBelow(const std::string& strPath, std::string& strError);
  bool _InsertLeaves(const std::string& strPath, const TreePtr& pValue, std::string& strError);
  bool _WriteDiff(std::string& strPath, const TreePtr& pOld, const TreePtr& pValue, std::string& strError);
  enum class eReadResult { Ok, Damaged, Failed };
  eReadResult _ReadRows(TreePtr& pRoot, size_t& nUntaken, std::string& strError);
  bool Prepare();
  bool Step(sqlite3_stmt* pStmt, std::string& strError);
  std::string LastError() const;

  sqlite3* m_pDb = nullptr;
  // What Open read, until Load hands it out.
  bool m_bRead = false;
  TreePtr m_pRead;
  size_t m_nReadUntaken = 0;
  // Paths whose own row this transaction already deleted on the way down to a write below them.
  std::set<std::string> m_setClearedAncestors;
  sqlite3_stmt* m_pDeleteOne = nullptr;
  sqlite3_stmt* m_pDeleteRange = nullptr;
  sqlite3_stmt* m_pDeleteAll = nullptr;
  sqlite3_stmt* m_pInsert = nullptr;
};

}  // namespace cloud::detail
