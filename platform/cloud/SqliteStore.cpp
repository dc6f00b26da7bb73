#include "platform/cloud/SqliteStore.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace cloud::detail {
namespace {

// The file keeps the table's text as "CREATE TABLE " and this.
constexpr std::string_view kTable = "cloud_nodes (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

bool BindText(sqlite3_stmt* pStmt, int nIndex, const std::string& str) {
  return sqlite3_bind_text(pStmt, nIndex, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

SqliteStore::~SqliteStore() { Close(); }

std::string SqliteStore::LastError() const { return m_pDb ? sqlite3_errmsg(m_pDb) : "no database"; }

bool SqliteStore::Exec(const char* szSql, std::string& strError) {
  char* szError = nullptr;
  if (sqlite3_exec(m_pDb, szSql, nullptr, nullptr, &szError) == SQLITE_OK) return true;
  strError = szError ? szError : LastError();
  sqlite3_free(szError);
  return false;
}

SqliteStore::eOpenResult SqliteStore::Open(const std::string& strFile, std::string& strError) {
  Close();
  if (sqlite3_open_v2(strFile.c_str(), &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    strError = LastError();
    Close();
    return eOpenResult::Failed;
  }
  sqlite3_busy_timeout(m_pDb, 2000);
  // Read-only checks first: nothing is written to a file that turns out not to be ours.
  // Exactly our table and nothing else: another column type would turn the texts written into
  // numbers, and a trigger or an index of the file's own could change or hide what is written.
  sqlite3_stmt* pSchema = nullptr;
  std::string strOther;
  std::string strUnread;
  bool bOurs = false;  // our table is there (a new file has none yet)
  if (sqlite3_prepare_v2(m_pDb, "SELECT type, name, sql FROM sqlite_master", -1, &pSchema, nullptr) == SQLITE_OK) {
    int nStep = SQLITE_ROW;
    while (strOther.empty() && (nStep = sqlite3_step(pSchema)) == SQLITE_ROW) {
      auto text = [pSchema](int nColumn) {
        const unsigned char* sz = sqlite3_column_text(pSchema, nColumn);
        return std::string(sz ? reinterpret_cast<const char*>(sz) : "");
      };
      if (text(0) != "table" || text(1) != "cloud_nodes" || text(2) != "CREATE TABLE " + std::string(kTable)) {
        strOther = text(0) + " " + text(1);
      } else {
        bOurs = true;
      }
    }
    if (strOther.empty() && nStep != SQLITE_DONE) strUnread = LastError();
  } else {
    strUnread = LastError();
  }
  sqlite3_finalize(pSchema);
  if (!strUnread.empty()) {
    // Bytes that are no database, or a damaged first page: the file is damaged. Anything else
    // (a lock held by another program, a read the device refused) says nothing about the file.
    const int nCode = sqlite3_errcode(m_pDb) & 0xFF;
    const bool bDamaged = nCode == SQLITE_CORRUPT || nCode == SQLITE_NOTADB;
    strError = bDamaged ? "not a readable database (" + strUnread + ")" : strUnread;
    Close();
    return bDamaged ? eOpenResult::Corrupt : eOpenResult::Failed;
  }
  if (!strOther.empty()) {
    strError = "not a database of ours (it holds the " + strOther + ")";
    Close();
    return eOpenResult::Corrupt;
  }
  // The rows are read whole here rather than after a check of the whole file, which would read
  // every page once more (integrity_check took a third of a second for a file of 100 MB). The read
  // goes through every page of the table, so a damaged page fails it, and it compares each path
  // with the one before, so rows out of key order (which would make a write's range delete miss
  // rows below the written path) are found as well.
  if (bOurs) {
    std::string strRead;
    const eReadResult eRead = _ReadRows(m_pRead, m_nReadUntaken, strRead);
    if (eRead != eReadResult::Ok) {
      strError = eRead == eReadResult::Damaged ? "not a readable database (" + strRead + ")" : strRead;
      Close();
      return eRead == eReadResult::Damaged ? eOpenResult::Corrupt : eOpenResult::Failed;
    }
    m_bRead = true;
  }
  // WAL with synchronous=FULL: a commit is on the disk before it returns, so an acknowledged
  // write survives the process dying and the power going.
  if (!Exec("PRAGMA journal_mode=WAL", strError) || !Exec("PRAGMA synchronous=FULL", strError) ||
      !Exec(("CREATE TABLE IF NOT EXISTS " + std::string(kTable)).c_str(), strError) || !Prepare()) {
    if (strError.empty()) strError = LastError();
    Close();
    return eOpenResult::Failed;
  }
  return eOpenResult::Ok;
}

bool SqliteStore::Prepare() {
  auto prepare = [this](const char* szSql, sqlite3_stmt** ppStmt) {
    return sqlite3_prepare_v3(m_pDb, szSql, -1, SQLITE_PREPARE_PERSISTENT, ppStmt, nullptr) == SQLITE_OK;
  };
  return prepare("DELETE FROM cloud_nodes WHERE path = ?1", &m_pDeleteOne) &&
         // Below "p": every path starting "p/", i.e. from "p/" up to but not including "p0".
         prepare("DELETE FROM cloud_nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)", &m_pDeleteRange) &&
         prepare("DELETE FROM cloud_nodes", &m_pDeleteAll) &&
         prepare("INSERT OR REPLACE INTO cloud_nodes (path, value) VALUES (?1, ?2)", &m_pInsert);
}

void SqliteStore::Close() {
  for (sqlite3_stmt** ppStmt : {&m_pDeleteOne, &m_pDeleteRange, &m_pDeleteAll, &m_pInsert}) {
    sqlite3_finalize(*ppStmt);
    *ppStmt = nullptr;
  }
  if (m_pDb) sqlite3_close_v2(m_pDb);
  m_pDb = nullptr;
  m_bRead = false;
  m_pRead = nullptr;
  m_nReadUntaken = 0;
}

bool SqliteStore::Step(sqlite3_stmt* pStmt, std::string& strError) {
  const int nResult = sqlite3_step(pStmt);
  sqlite3_reset(pStmt);
  sqlite3_clear_bindings(pStmt);
  if (nResult == SQLITE_DONE || nResult == SQLITE_ROW) return true;
  strError = LastError();
  return false;
}

bool SqliteStore::Load(TreePtr& pRoot, std::string& strError, size_t* pnUntaken) {
  pRoot = nullptr;
  if (pnUntaken) *pnUntaken = 0;
  if (!m_pDb) {
    strError = "no database";
    return false;
  }
  size_t nUntaken = 0;
  if (m_bRead) {
    pRoot = std::move(m_pRead);
    nUntaken = m_nReadUntaken;
    m_bRead = false;
    m_pRead = nullptr;
    m_nReadUntaken = 0;
  } else if (_ReadRows(pRoot, nUntaken, strError) != eReadResult::Ok) {
    pRoot = nullptr;
    return false;
  }
  if (pnUntaken) *pnUntaken = nUntaken;
  return true;
}

SqliteStore::eReadResult SqliteStore::_ReadRows(TreePtr& pRoot, size_t& nUntaken, std::string& strError) {
  pRoot = nullptr;
  nUntaken = 0;
  sqlite3_stmt* pSelect = nullptr;
  if (sqlite3_prepare_v2(m_pDb, "SELECT path, value FROM cloud_nodes", -1, &pSelect, nullptr) != SQLITE_OK) {
    strError = LastError();
    const int nCode = sqlite3_errcode(m_pDb) & 0xFF;
    return nCode == SQLITE_CORRUPT || nCode == SQLITE_NOTADB ? eReadResult::Damaged : eReadResult::Failed;
  }
  // Read with their lengths: a text cut at a NUL byte would read as another row's path.
  auto columnText = [pSelect](int nColumn) {
    const auto* sz = reinterpret_cast<const char*>(sqlite3_column_text(pSelect, nColumn));
    return std::string(sz ? sz : "", sz ? static_cast<size_t>(sqlite3_column_bytes(pSelect, nColumn)) : 0);
  };
  TreeBuilder builder;
  // The table is read in key order; text paths sort by their bytes (then by length) among themselves.
  std::string strLastPath;
  bool bHasLast = false;
  bool bOutOfOrder = false;
  int nResult = SQLITE_ROW;
  while ((nResult = sqlite3_step(pSelect)) == SQLITE_ROW) {
    // Only a text path in its one written form is found again by the deletes of later writes.
    const bool bTextPath = sqlite3_column_type(pSelect, 0) == SQLITE_TEXT;
    const bool bText = bTextPath && sqlite3_column_type(pSelect, 1) == SQLITE_TEXT;
    std::string strPath = columnText(0);
    if (bTextPath) {
      if (bHasLast && std::string_view(strPath) <= std::string_view(strLastPath)) {
        bOutOfOrder = true;
        break;
      }
      strLastPath = strPath;
      bHasLast = true;
    }
    const TreeBuilder::eRow eRow = bText ? builder.AddRow(strPath, columnText(1)) : TreeBuilder::eRow::Unreadable;
    if (eRow == TreeBuilder::eRow::Unreadable) {
      engine::Log("[cloud] skipped an unreadable stored row at \"" + strPath.substr(0, strPath.find('\0')) + "\"");
      ++nUntaken;
      continue;
    }
    if (eRow == TreeBuilder::eRow::Hidden) {
      engine::Log("[cloud] a stored leaf at or above \"" + strPath + "\" is hidden by a deeper row");
      ++nUntaken;
    }
  }
  eReadResult eResult = eReadResult::Ok;
  if (bOutOfOrder) {
    strError = "rows out of key order";
    eResult = eReadResult::Damaged;
  } else if (nResult != SQLITE_DONE) {
    strError = LastError();
    const int nCode = sqlite3_errcode(m_pDb) & 0xFF;
    eResult = nCode == SQLITE_CORRUPT || nCode == SQLITE_NOTADB ? eReadResult::Damaged : eReadResult::Failed;
  }
  sqlite3_finalize(pSelect);
  if (eResult == eReadResult::Ok) pRoot = builder.Build();
  return eResult;
}

bool SqliteStore::CopyTo(const std::string& strFile, std::string& strError) {
  if (!m_pDb) {
    strError = "no database";
    return false;
  }
  sqlite3* pCopy = nullptr;
  bool bOk = sqlite3_open_v2(strFile.c_str(), &pCopy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (bOk) {
    sqlite3_backup* pBackup = sqlite3_backup_init(pCopy, "main", m_pDb, "main");
    bOk = pBackup && sqlite3_backup_step(pBackup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(pBackup) != SQLITE_OK) bOk = false;
  }
  if (!bOk) strError = pCopy ? sqlite3_errmsg(pCopy) : "cannot create the copy";
  sqlite3_close_v2(pCopy);
  return bOk;
}

bool SqliteStore::Begin(std::string& strError) {
  if (!m_pDb) {
    strError = "no database";
    return false;
  }
  m_setClearedAncestors.clear();
  return Exec("BEGIN IMMEDIATE", strError);
}

bool SqliteStore::Commit(std::string& strError) {
  m_setClearedAncestors.clear();
  if (Exec("COMMIT", strError)) return true;
  if (strError.empty()) strError = LastError();
  return false;
}

void SqliteStore::Rollback() {
  m_setClearedAncestors.clear();
  std::string strIgnored;
  if (m_pDb) Exec("ROLLBACK", strIgnored);
}

bool SqliteStore::WriteInTransaction(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) {
  if (!m_pDb) {
    strError = "no database";
    return false;
  }
  bool bOk = true;
  const std::string strPath = JoinPath(listSegments, listSegments.size());
  // What this write replaces may hold a row at an ancestor path the set believes cleared.
  if (listSegments.empty()) {
    m_setClearedAncestors.clear();
  } else {
    m_setClearedAncestors.erase(strPath);
    const std::string strBelow = strPath + "/";
    m_setClearedAncestors.erase(m_setClearedAncestors.lower_bound(strBelow),
                                m_setClearedAncestors.lower_bound(strPath + "0"));
  }
  if (pValue) {
    // A leaf on the way down turns into an object: its row goes.
    for (size_t i = 0; bOk && i < listSegments.size(); ++i) {
      std::string strAncestor = JoinPath(listSegments, i);
      if (m_setClearedAncestors.count(strAncestor)) continue;
      bOk = BindText(m_pDeleteOne, 1, strAncestor) && Step(m_pDeleteOne, strError);
      if (bOk) m_setClearedAncestors.insert(std::move(strAncestor));
    }
  }
  if (bOk && listSegments.empty()) {
    bOk = Step(m_pDeleteAll, strError);
  } else if (bOk) {
    bOk = BindText(m_pDeleteRange, 1, strPath) && BindText(m_pDeleteRange, 2, strPath + "/") &&
          BindText(m_pDeleteRange, 3, strPath + "0") && Step(m_pDeleteRange, strError);
  }
  if (bOk && pValue) {
    ForEachLeaf(pValue, [&](const std::string& strRelative, const json::NodePtr& leaf) {
      if (!bOk) return;
      std::string strLeafPath = strPath;
      if (!strLeafPath.empty() && !strRelative.empty()) strLeafPath += '/';
      strLeafPath += strRelative;
      bOk =
          BindText(m_pInsert, 1, strLeafPath) && BindText(m_pInsert, 2, leaf->ToString()) && Step(m_pInsert, strError);
    });
  }
  if (!bOk && strError.empty()) strError = LastError();
  return bOk;
}

bool SqliteStore::_DeleteBelow(const std::string& strPath, std::string& strError) {
  return BindText(m_pDeleteRange, 1, strPath) && BindText(m_pDeleteRange, 2, strPath + "/") &&
         BindText(m_pDeleteRange, 3, strPath + "0") && Step(m_pDeleteRange, strError);
}

bool SqliteStore::_InsertLeaves(const std::string& strPath, const TreePtr& pValue, std::string& strError) {
  bool bOk = true;
  ForEachLeaf(pValue, [&](const std::string& strRelative, const json::NodePtr& leaf) {
    if (!bOk) return;
    std::string strLeafPath = strPath;
    if (!strLeafPath.empty() && !strRelative.empty()) strLeafPath += '/';
    strLeafPath += strRelative;
    bOk = BindText(m_pInsert, 1, strLeafPath) && BindText(m_pInsert, 2, leaf->ToString()) && Step(m_pInsert, strError);
  });
  return bOk;
}

bool SqliteStore::_WriteDiff(std::string& strPath, const TreePtr& pOld, const TreePtr& pValue, std::string& strError) {
  if (pOld == pValue) return true;
  const bool bOldInner = pOld && !pOld->m_leaf;
  const bool bNewInner = pValue && !pValue->m_leaf;
  // Two inner nodes are compared child by child below, once; only leaves are compared here.
  if (!(bOldInner && bNewInner) && Equal(pOld, pValue)) return true;
  if (!bOldInner || !bNewInner) {
    // A leaf on either side: its row (or the rows below) go and the new leaves come.
    if (pOld && !bOldInner) {
      // A leaf replaced by a leaf is one upsert.
      if (pValue && !bNewInner) return _InsertLeaves(strPath, pValue, strError);
      if (!(BindText(m_pDeleteOne, 1, strPath) && Step(m_pDeleteOne, strError))) return false;
    } else if (bOldInner && !_DeleteBelow(strPath, strError)) {
      return false;
    }
    return _InsertLeaves(strPath, pValue, strError);
  }
  const size_t nLength = strPath.size();
  auto visit = [&](const std::string& strKey, const TreePtr& pBefore, const TreePtr& pAfter) {
    if (nLength) strPath += '/';
    strPath += strKey;
    const bool bOk = _WriteDiff(strPath, pBefore, pAfter, strError);
    strPath.resize(nLength);
    return bOk;
  };
  const KeyLess less;
  auto itOld = pOld->m_mapChildren.begin();
  auto itNew = pValue->m_mapChildren.begin();
  const auto endOld = pOld->m_mapChildren.end();
  const auto endNew = pValue->m_mapChildren.end();
  while (itOld != endOld || itNew != endNew) {
    bool bOk = true;
    if (itNew == endNew || (itOld != endOld && less(itOld->first, itNew->first))) {
      bOk = visit(itOld->first, itOld->second, nullptr);
      ++itOld;
    } else if (itOld == endOld || less(itNew->first, itOld->first)) {
      bOk = visit(itNew->first, nullptr, itNew->second);
      ++itNew;
    } else {
      bOk = visit(itNew->first, itOld->second, itNew->second);
      ++itOld;
      ++itNew;
    }
    if (!bOk) return false;
  }
  return true;
}

bool SqliteStore::WriteChangesInTransaction(const PathSegments& listSegments, const TreePtr& pOld,
                                            const TreePtr& pValue, std::string& strError) {
  if (!m_pDb) {
    strError = "no database";
    return false;
  }
  std::string strPath = JoinPath(listSegments, listSegments.size());
  const bool bOk = _WriteDiff(strPath, pOld, pValue, strError);
  if (!bOk && strError.empty()) strError = LastError();
  return bOk;
}

}  // namespace cloud::detail
