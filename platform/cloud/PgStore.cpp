/*
 * Keeps a tree in PostgreSQL, one table row per leaf with the leaf's path as key. Writes gather in
 * memory and reach the server when Commit sends them in one transaction, which also notifies the
 * changed paths under a new version number. A second connection, owned by the listener thread,
 * queues incoming notices under m_mutex and calls the wake function. TakeChanges then empties that
 * queue, leaves out this process's own commits and re-reads the other paths over the main
 * connection. That main connection and the table of own versions have no lock, so Open, Commit and
 * TakeChanges must not run at the same time.
 */
#include "platform/cloud/PgStore.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <memory>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace cloud::detail {
namespace {

// LISTEN gets this name unquoted, which the server folds to lower case, while pg_notify takes it
// as it is written. It must stay a plain lower-case identifier for the two to meet.
constexpr const char* kChannel = "cloud_changes";
// Stored when the tables are made and compared exactly at each later open, so changing it makes
// existing databases be refused.
constexpr const char* kSchemaMark = "cloud-tree 1";
// A notice's payload must stay below the server's 8000 bytes; a transaction that wrote many paths
// notifies their top-level nodes instead, or the root.
constexpr size_t kMaxNoticeBytes = 7000;
// With 64 separate paths each is still told by itself; the 65th makes NoticePaths shorten them.
constexpr size_t kMaxNoticesPerCommit = 64;

// Text got from PQgetvalue belongs to the result and dies with it, so whatever must outlive the
// ResultPtr has to be copied.
struct ResultFree {
  void operator()(PGresult* p) const { PQclear(p); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultFree>;

// libpq's messages may run over several lines and end in a newline, while these texts go into
// one-line problems and log entries. Null or blank input gives a fixed phrase, so the result is
// never empty.
std::string FirstLine(const char* sz) {
  std::string str = sz ? sz : "";
  str = str.substr(0, str.find('\n'));
  while (!str.empty() && (str.back() == ' ' || str.back() == '\r')) str.pop_back();
  return str.empty() ? "no reason given" : str;
}

// Every value goes as a bound parameter, in text form.
ResultPtr Exec(pg_conn* pConn, const char* szSql, const std::vector<std::string>& listParams, std::string& strError) {
  // These pointers borrow from listParams, which is enough because PQexecParams returns only once
  // the statement is done.
  std::vector<const char*> listValues;
  listValues.reserve(listParams.size());
  for (const std::string& str : listParams) listValues.push_back(str.c_str());
  // No parameter types are passed, so the server infers them; that is why the statements cast with
  // ::json or ::bigint where the type matters. The last 0 asks for results as text, so a boolean
  // comes back as "t" or "f".
  ResultPtr pResult(
      PQexecParams(pConn, szSql, static_cast<int>(listValues.size()), nullptr, listValues.data(), nullptr, nullptr, 0));
  // libpq returns no result at all when it runs out of memory or cannot send; that counts as a
  // fatal error and its message is taken from the connection.
  const ExecStatusType eStatus = pResult ? PQresultStatus(pResult.get()) : PGRES_FATAL_ERROR;
  if (eStatus == PGRES_COMMAND_OK || eStatus == PGRES_TUPLES_OK) return pResult;
  strError = FirstLine(pResult ? PQresultErrorMessage(pResult.get()) : PQerrorMessage(pConn));
  if (PQstatus(pConn) == CONNECTION_BAD) strError = "the connection to the database server was lost: " + strError;
  return nullptr;
}

// A statement (or several) without parameters.
bool ExecOk(pg_conn* pConn, const char* szSql, std::string& strError) {
  // PQexec accepts several statements separated by semicolons, which PQexecParams does not. The
  // table creation relies on this.
  ResultPtr pResult(PQexec(pConn, szSql));
  const ExecStatusType eStatus = pResult ? PQresultStatus(pResult.get()) : PGRES_FATAL_ERROR;
  if (eStatus == PGRES_COMMAND_OK || eStatus == PGRES_TUPLES_OK) return true;
  strError = FirstLine(pResult ? PQresultErrorMessage(pResult.get()) : PQerrorMessage(pConn));
  if (PQstatus(pConn) == CONNECTION_BAD) strError = "the connection to the database server was lost: " + strError;
  return false;
}

std::string Quoted(const std::string& str) { return json::Node::MakeString(str)->ToString(); }

// Lets one bound parameter carry any number of paths, which the statements unpack with
// json_array_elements_text. The set {a, b/c} becomes ["a","b/c"]; a size above 1 means that
// something already follows the bracket.
std::string JsonArray(const std::set<std::string>& setTexts) {
  std::string str = "[";
  for (const std::string& strText : setTexts) {
    if (str.size() > 1) str += ',';
    str += Quoted(strText);
  }
  return str + "]";
}

// Names are not resolved: apart from "localhost", a host name counts as remote even if it points
// to this machine.
bool IsLoopbackHost(const std::string& strHost) {
  if (strHost.empty() || strHost.front() == '/' || strHost.front() == '@') return true;  // a local socket
  if (strHost == "localhost") return true;
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, strHost.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return inet_pton(AF_INET6, strHost.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Either m_strError is set and the map is empty, or the map holds the options that have a
// non-empty value.
struct stConnInfo {
  std::map<std::string, std::string> m_map;
  std::string m_strError;
};

stConnInfo ParseConnInfo(const std::string& strConnection) {
  stConnInfo info;
  char* szError = nullptr;
  PQconninfoOption* pOptions = PQconninfoParse(strConnection.c_str(), &szError);
  if (!pOptions) {
    info.m_strError = FirstLine(szError ? szError : "not a connection string");
    PQfreemem(szError);
    return info;
  }
  // The array ends with an entry whose keyword is null. Options the string does not give, or gives
  // as empty, are left out, so a lookup that fails means "not set".
  for (PQconninfoOption* p = pOptions; p->keyword; ++p) {
    if (p->val && *p->val) info.m_map[p->keyword] = p->val;
  }
  PQconninfoFree(pOptions);
  return info;
}

// The path's first nCount segments (all of them for npos).
std::string FirstSegments(const std::string& strPath, size_t nCount) {
  // For "a/b/c" and 2, nEnd goes from 1 to 3 and the result is "a/b". A path with fewer segments
  // runs nEnd to npos and comes back whole.
  size_t nEnd = strPath.find('/');
  for (size_t n = 1; n < nCount && nEnd != std::string::npos; ++n) nEnd = strPath.find('/', nEnd + 1);
  return strPath.substr(0, nEnd);
}

// The paths that lie neither at nor below another of them.
std::vector<std::string> Outermost(const std::set<std::string>& setPaths) {
  // The empty path is the root and covers everything else.
  if (setPaths.count("")) return {""};
  std::vector<std::string> listPaths;
  for (const std::string& strPath : setPaths) {
    bool bBelow = false;
    // Looks up each proper ancestor, cut at a slash, so a shared beginning is not enough: {a, a/b,
    // ab} gives {a, ab}.
    for (size_t n = strPath.find('/'); n != std::string::npos && !bBelow; n = strPath.find('/', n + 1)) {
      bBelow = setPaths.count(strPath.substr(0, n)) > 0;
    }
    if (!bBelow) listPaths.push_back(strPath);
  }
  return listPaths;
}

}  // namespace

// Accepts exactly the text that ChangeNoticeText writes, since any client of the database can
// notify on the channel. "12 a/b" gives version 12 and the segments a and b. On false, out is left
// untouched.
bool ReadChangeNotice(std::string_view strPayload, stChangeNotice& out) {
  const size_t nSpace = strPayload.find(' ');
  // The version in its one written form: digits, no leading zero.
  if (nSpace == 0 || nSpace == std::string_view::npos || nSpace > 20 || strPayload.front() == '0') return false;
  uint64_t nVersion = 0;
  const char* pEnd = strPayload.data() + nSpace;
  const auto [pAt, ec] = std::from_chars(strPayload.data(), pEnd, nVersion);
  // The largest 64-bit value has 20 digits, but not every 20-digit number fits; from_chars reports
  // those as out of range. Stopping before pEnd means that something other than a digit came
  // first, as in "12x".
  if (ec != std::errc() || pAt != pEnd || nVersion == 0) return false;
  const std::string_view strPath = strPayload.substr(nSpace + 1);
  PathSegments listSegments;
  // Joining the segments again must give the same text, so a path has one accepted spelling.
  if (!SplitPath(strPath, listSegments) || JoinPath(listSegments, listSegments.size()) != strPath) return false;
  out.m_nVersion = nVersion;
  out.m_listSegments = std::move(listSegments);
  return true;
}

// Commit builds the same form in SQL, so a change here must be made there and in ReadChangeNotice
// too.
std::string ChangeNoticeText(uint64_t nVersion, const std::string& strPath) {
  return std::to_string(nVersion) + " " + strPath;
}

// fnWake is called on the listener thread with m_mutex not held, so it may take its own locks but
// must not assume the caller's thread.
PgStore::PgStore(std::function<void()> fnWake) : m_fnWake(std::move(fnWake)) {}

// The thread is joined first because it polls the pipe that is closed below.
PgStore::~PgStore() {
  StopNotifications();
  if (m_pConn) PQfinish(m_pConn);
  for (int& nFd : m_aStopPipe) {
    if (nFd >= 0) close(nFd);
    nFd = -1;
  }
}

// Names the server in messages and logs from user, host, port and database only, such as
// "app@db1:5433/main". An unreadable string is not echoed, because it might contain a password.
std::string PgStore::Describe(const std::string& strConnection) {
  const stConnInfo info = ParseConnInfo(strConnection);
  if (!info.m_strError.empty()) return "(an unreadable connection string)";
  auto value = [&info](const char* szKey) {
    auto it = info.m_map.find(szKey);
    return it == info.m_map.end() ? std::string() : it->second;
  };
  std::string str = value("user");
  if (!str.empty()) str += '@';
  str += value("host").empty() ? "localhost" : value("host");
  if (!value("port").empty()) str += ":" + value("port");
  return str + "/" + value("dbname");
}

// Used by the caller's thread and the listener alike. It only reads m_listKeys and m_listValues,
// which Open completes before the thread starts. The caller owns the connection it returns.
pg_conn* PgStore::Connect(std::string& strError) const {
  std::vector<const char*> listKeys;
  std::vector<const char*> listValues;
  for (size_t i = 0; i < m_listKeys.size(); ++i) {
    listKeys.push_back(m_listKeys[i].c_str());
    listValues.push_back(m_listValues[i].c_str());
  }
  listKeys.push_back(nullptr);
  listValues.push_back(nullptr);
  // The 1 makes libpq expand the dbname value as a full connection string.
  pg_conn* pConn = PQconnectdbParams(listKeys.data(), listValues.data(), 1);
  if (pConn && PQstatus(pConn) == CONNECTION_OK) {
    // The server's notices would go to stderr; what matters of them comes back as an error.
    PQsetNoticeProcessor(
        pConn, [](void*, const char*) {}, nullptr);
    return pConn;
  }
  strError = FirstLine(pConn ? PQerrorMessage(pConn) : "out of memory");
  if (pConn) PQfinish(pConn);
  return nullptr;
}

// The status is what libpq last saw, with no round trip: a connection the server has closed still
// looks good until a statement fails on it. After a failed attempt m_pConn is null and the next
// call tries again.
bool PgStore::EnsureConnected(std::string& strError) {
  if (m_pConn && PQstatus(m_pConn) == CONNECTION_OK) return true;
  if (m_pConn) PQfinish(m_pConn);
  m_pConn = Connect(strError);
  if (m_pConn) return true;
  strError = "the database server " + m_strDescription + " cannot be reached: " + strError;
  return false;
}

bool PgStore::Open(const std::string& strConnection, const std::string& strPassword, const TreePtr& pSeed,
                   TreePtr& pRoot, std::string& strProblem) {
  m_strDescription = Describe(strConnection);
  const stConnInfo info = ParseConnInfo(strConnection);
  if (!info.m_strError.empty()) {
    strProblem = "the database address cannot be read: " + info.m_strError;
    return false;
  }
  if (info.m_map.count("password")) {
    strProblem = "the database address " + m_strDescription + " holds a password; give it apart from the address";
    return false;
  }
  // Order matters: libpq lets later non-empty entries override earlier ones, so the entries after
  // dbname win over the same options inside the connection string. The sslmode added below depends
  // on that.
  m_listKeys = {"dbname", "password", "connect_timeout", "application_name"};
  m_listValues = {strConnection, strPassword, "10", "cloud"};
  // A server on another machine is reached over TLS only, its certificate checked against the name.
  const auto itHost = info.m_map.find("host");
  const auto itAddr = info.m_map.find("hostaddr");
  bool bLocal = true;
  // Both options may hold comma-separated lists, and one remote entry is enough to ask for TLS on
  // the whole connection.
  for (const auto& it : {itHost, itAddr}) {
    if (it == info.m_map.end()) continue;
    std::string_view strHosts = it->second;
    for (size_t nStart = 0; nStart <= strHosts.size();) {
      size_t nEnd = std::min(strHosts.find(',', nStart), strHosts.size());
      if (!IsLoopbackHost(std::string(strHosts.substr(nStart, nEnd - nStart)))) bLocal = false;
      nStart = nEnd + 1;
    }
  }
  if (!bLocal) {
    m_listKeys.emplace_back("sslmode");
    m_listValues.emplace_back("verify-full");
  }
  std::string strError;
  if (!EnsureConnected(strError)) {
    strProblem = strError;
    return false;
  }
  if (!CheckSchemaAndSeed(pSeed, strProblem)) return false;
  // Listening starts before the tree is read, so no change made meanwhile goes untold.
  pg_conn* pListen = Connect(strError);
  if (pListen && !ExecOk(pListen, (std::string("LISTEN ") + kChannel).c_str(), strError)) {
    PQfinish(pListen);
    pListen = nullptr;
  }
  if (!pListen) {
    strProblem = "the database server " + m_strDescription + " does not tell its changes: " + strError;
    return false;
  }
  if (!ReadRows("", pRoot, strError)) {
    PQfinish(pListen);
    strProblem = "the database on " + m_strDescription + " cannot be read: " + strError;
    return false;
  }
  // Listen blocks in poll without a timeout; a byte in this pipe is what gets it out.
  if (pipe2(m_aStopPipe, O_CLOEXEC) != 0) {
    PQfinish(pListen);
    strProblem = "no pipe for the database's change notices";
    return false;
  }
  // Ownership of pListen passes to Listen, which closes it; the failures above had to close it
  // themselves. The thread starts last, once the fields it reads are set.
  m_pListenStart = pListen;
  m_listenThread = std::thread([this] { Listen(); });
  return true;
}

// Checking, creating and seeding share one transaction, so a failure leaves the database as it
// was. The advisory lock taken in it ends with the commit or rollback.
bool PgStore::CheckSchemaAndSeed(const TreePtr& pSeed, std::string& strProblem) {
  std::string strError;
  // The reason is already in strWhat, so the rollback's own error is dropped and does not hide it.
  auto fail = [&](std::string strWhat) {
    strProblem = "the database on " + m_strDescription + " " + strWhat;
    std::string strIgnored;
    ExecOk(m_pConn, "ROLLBACK", strIgnored);
    return false;
  };
  if (!ExecOk(m_pConn, "BEGIN", strError)) return fail("cannot be used: " + strError);
  // Two processes opening an empty database make the schema once.
  if (!ExecOk(m_pConn, "SELECT pg_advisory_xact_lock(hashtext('cloud-tree schema'))", strError))
    return fail("cannot be used: " + strError);
  // Asks whether our meta table exists and how many tables, views, sequences and the like the
  // current schema holds. New tables are made only where that count is zero.
  ResultPtr pState = Exec(m_pConn,
                          "SELECT to_regclass('cloud_meta') IS NOT NULL, (SELECT count(*) FROM pg_catalog.pg_class c "
                          "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                          "AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S'))",
                          {}, strError);
  if (!pState) return fail("cannot be read: " + strError);
  const bool bOurs = std::string_view(PQgetvalue(pState.get(), 0, 0)) == "t";
  const std::string strRelations = PQgetvalue(pState.get(), 0, 1);
  if (bOurs) {
    ResultPtr pMark = Exec(m_pConn, "SELECT value FROM cloud_meta WHERE key = 'schema'", {}, strError);
    ResultPtr pColumns = Exec(m_pConn,
                              "SELECT string_agg(column_name || ' ' || data_type, ', ' ORDER BY ordinal_position) "
                              "FROM information_schema.columns WHERE table_schema = current_schema() AND "
                              "table_name = 'cloud_rows'",
                              {}, strError);
    if (!pMark || !pColumns) return fail("cannot be read: " + strError);
    // A missing cloud_rows makes string_agg return null, which PQgetvalue gives as an empty
    // string, so that case fails the comparison as well.
    if (PQntuples(pMark.get()) != 1 || std::string_view(PQgetvalue(pMark.get(), 0, 0)) != kSchemaMark ||
        std::string_view(PQgetvalue(pColumns.get(), 0, 0)) != "path text, value json, version bigint") {
      return fail("holds a schema that is not ours");
    }
  } else if (strRelations != "0") {
    return fail("holds " + strRelations + " table(s) that are not ours");
  } else if (!ExecOk(m_pConn,
                     "CREATE TABLE cloud_meta (key text PRIMARY KEY, value text NOT NULL);"
                     "CREATE TABLE cloud_rows (path text COLLATE \"C\" PRIMARY KEY, value json NOT NULL, "
                     "version bigint NOT NULL);"
                     "CREATE SEQUENCE cloud_version;",
                     strError) ||
             !Exec(m_pConn, "INSERT INTO cloud_meta (key, value) VALUES ('schema', $1)", {kSchemaMark}, strError)) {
    return fail("cannot be given its tables: " + strError);
  }
  // The seed is used only while the table has no rows; stored data wins over it.
  if (pSeed) {
    ResultPtr pEmpty = Exec(m_pConn, "SELECT NOT EXISTS (SELECT 1 FROM cloud_rows)", {}, strError);
    if (!pEmpty) return fail("cannot be read: " + strError);
    if (std::string_view(PQgetvalue(pEmpty.get(), 0, 0)) == "t") {
      // The seed goes in this transaction, still under the lock: a second opener sees it stored.
      std::string strRows = "{";
      ForEachLeaf(pSeed, [&strRows](const std::string& strPath, const json::NodePtr& leaf) {
        if (strRows.size() > 1) strRows += ',';
        strRows += Quoted(strPath) + ":" + leaf->ToString();
      });
      strRows += "}";
      // nextval runs once per row here, so each seeded leaf gets its own version, while the rows
      // of one Commit share theirs.
      if (!Exec(m_pConn,
                "INSERT INTO cloud_rows (path, value, version) SELECT key, value, nextval('cloud_version') "
                "FROM json_each($1::json)",
                {strRows}, strError)) {
        return fail("cannot take the seed: " + strError);
      }
    }
  }
  if (!ExecOk(m_pConn, "COMMIT", strError)) return fail("cannot be used: " + strError);
  return true;
}

// Reads the row at strPath and all rows below it into a tree whose root is strPath. Success with a
// null pOut means that nothing is stored there.
bool PgStore::ReadRows(const std::string& strPath, TreePtr& pOut, std::string& strError) {
  auto read = [&] {
    if (strPath.empty()) return Exec(m_pConn, "SELECT path, value FROM cloud_rows", {}, strError);
    // '0' is the character right after '/', so the range from "a/b/" up to "a/b0" holds just the
    // paths that begin with "a/b/"; "a/bc" and "a/b0" stay out. This needs byte order, hence the
    // "C" collation here and on the column.
    return Exec(m_pConn,
                "SELECT path, value FROM cloud_rows WHERE path = $1 OR (path >= $2 COLLATE \"C\" AND path < $3 "
                "COLLATE \"C\")",
                {strPath, strPath + "/", strPath + "0"}, strError);
  };
  if (!EnsureConnected(strError)) return false;
  ResultPtr pRows = read();
  // A read is asked again on a connection made anew.
  if (!pRows && PQstatus(m_pConn) == CONNECTION_BAD && EnsureConnected(strError)) pRows = read();
  if (!pRows) return false;
  TreeBuilder builder;
  // Cuts off the path and its slash: for "a/b" the prefix is 4, so row "a/b/c" becomes "c", and
  // row "a/b" itself becomes the empty path.
  const size_t nPrefix = strPath.empty() ? 0 : strPath.size() + 1;
  const int nRows = PQntuples(pRows.get());
  for (int i = 0; i < nRows; ++i) {
    const std::string strRow = PQgetvalue(pRows.get(), i, 0);
    const std::string_view strRelative = strRow.size() > nPrefix ? std::string_view(strRow).substr(nPrefix) : "";
    // A bad row is logged and passed over, so it does not keep the rest of the tree from loading.
    switch (builder.AddRow(strRelative, PQgetvalue(pRows.get(), i, 1))) {
      case TreeBuilder::eRow::Added:
        break;
      case TreeBuilder::eRow::Unreadable:
        engine::Log("[cloud] skipped an unreadable stored row at \"" + strRow + "\"");
        break;
      case TreeBuilder::eRow::Hidden:
        engine::Log("[cloud] a stored leaf at or above \"" + strRow + "\" is hidden by a deeper row");
        break;
    }
  }
  pOut = nRows > 0 ? builder.Build() : nullptr;
  return true;
}

// Nothing is sent to the server yet, so an unreachable one shows only at Commit.
bool PgStore::Begin(std::string& /*strError*/) {
  m_pending = stPending{};
  return true;
}

// The writes of a transaction are gathered here and sent at the commit: each later write takes
// back what it replaces of the earlier ones, so the deletes can all go before the inserts.
bool PgStore::WriteInTransaction(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) {
  const std::string strPath = JoinPath(listSegments, listSegments.size());
  // Each key is checked before m_pending is touched, so a refused write leaves the earlier ones as
  // they were.
  bool bText = text::IsValidUtf8(strPath);
  if (pValue) {
    ForEachLeaf(pValue, [&bText](const std::string& strRelative, const json::NodePtr&) {
      bText = bText && text::IsValidUtf8(strRelative);
    });
  }
  if (!bText) {
    strError = "a key is not valid UTF-8 text";
    return false;
  }
  stPending& pending = m_pending;
  // A write at the root replaces everything, so whatever was gathered before it is dropped and
  // Commit empties the table first.
  if (listSegments.empty()) {
    pending = stPending{};
    pending.m_bRoot = true;
  } else {
    auto& mapInsert = pending.m_mapInsert;
    mapInsert.erase(strPath);
    // std::string also compares bytewise, so the '/' to '0' range that ReadRows uses selects the
    // gathered leaves below strPath.
    mapInsert.erase(mapInsert.lower_bound(strPath + "/"), mapInsert.lower_bound(strPath + "0"));
    pending.m_setExact.insert(strPath);
    pending.m_setBelow.insert(strPath);
    // For "a/b/c" this covers "a" and "a/b". A null value is a plain delete and leaves the
    // ancestors' rows alone.
    if (pValue) {
      // A leaf on the way down turns into an object: its row goes.
      for (size_t i = 1; i < listSegments.size(); ++i) {
        std::string strAncestor = JoinPath(listSegments, i);
        mapInsert.erase(strAncestor);
        pending.m_setExact.insert(std::move(strAncestor));
      }
    }
  }
  // Deletes are recorded too: Commit sends nothing when this set is empty, and the notices are
  // made from it.
  pending.m_setWritten.insert(strPath);
  if (pValue) {
    ForEachLeaf(pValue, [&](const std::string& strRelative, const json::NodePtr& leaf) {
      std::string strLeaf = strRelative.empty() ? strPath : strPath.empty() ? strRelative : strPath + "/" + strRelative;
      pending.m_mapInsert[std::move(strLeaf)] = leaf->ToString();
    });
  }
  return true;
}

// pOld is this process's view, which may lag rows other processes committed since: a write of
// only the leaves that differ from it would leave theirs standing. The whole subtree is written,
// so the server ends up holding what this process holds.
bool PgStore::WriteChangesInTransaction(const PathSegments& listSegments, const TreePtr& /*pOld*/,
                                        const TreePtr& pValue, std::string& strError) {
  return WriteInTransaction(listSegments, pValue, strError);
}

// What a transaction notifies: its written paths, one below another told by the one above it. A
// transaction that wrote many is told by their nodes a few levels down (a save by its records'
// users), so a listener re-reads no more than it must.
std::vector<std::string> PgStore::NoticePaths(const stPending& pending) {
  if (pending.m_bRoot) return {""};
  // Tries full paths, then 3, 2 and 1 segments. A hundred writes to users/7/records/N are too many
  // at full length, but at depth 3 they all become "users/7/records", which is one notice.
  // Shortening can tell more than was written, never less.
  for (const size_t nDepth : {std::string::npos, size_t{3}, size_t{2}, size_t{1}}) {
    std::set<std::string> setPaths;
    for (const std::string& strPath : pending.m_setWritten) setPaths.insert(FirstSegments(strPath, nDepth));
    std::vector<std::string> listPaths = Outermost(setPaths);
    bool bFits = listPaths.size() <= kMaxNoticesPerCommit;
    for (const std::string& strPath : listPaths) bFits = bFits && strPath.size() < kMaxNoticeBytes;
    if (bFits) return listPaths;
  }
  return {""};
}

bool PgStore::Commit(std::string& strError) {
  // Taken out before anything can fail, so after a false return nothing is pending and the writes
  // must be made again.
  const stPending pending = std::move(m_pending);
  m_pending = stPending{};
  if (pending.m_setWritten.empty()) return true;
  if (!EnsureConnected(strError)) return false;
  std::string strIgnored;
  auto fail = [&]() {
    if (PQstatus(m_pConn) == CONNECTION_OK) ExecOk(m_pConn, "ROLLBACK", strIgnored);
    return false;
  };
  // A connection the server dropped while it was idle is made again: nothing was sent on it yet.
  if (!ExecOk(m_pConn, "BEGIN", strError) &&
      (PQstatus(m_pConn) != CONNECTION_BAD || !EnsureConnected(strError) || !ExecOk(m_pConn, "BEGIN", strError))) {
    return fail();
  }
  // A sequence does not go back on rollback, so a failed commit leaves a gap; versions are unique
  // but not consecutive.
  ResultPtr pVersion = Exec(m_pConn, "SELECT nextval('cloud_version')", {}, strError);
  if (!pVersion) return fail();
  const std::string strVersion = PQgetvalue(pVersion.get(), 0, 0);
  if (pending.m_bRoot && !ExecOk(m_pConn, "DELETE FROM cloud_rows", strError)) return fail();
  if (!pending.m_setExact.empty() &&
      !Exec(m_pConn, "DELETE FROM cloud_rows WHERE path IN (SELECT json_array_elements_text($1::json))",
            {JsonArray(pending.m_setExact)}, strError)) {
    return fail();
  }
  // Each pre stands for one written path, and the join applies the same '/' to '0' range to all of
  // them in one statement.
  if (!pending.m_setBelow.empty() &&
      !Exec(m_pConn,
            "DELETE FROM cloud_rows r USING json_array_elements_text($1::json) AS p(pre) "
            "WHERE r.path >= (p.pre || '/') COLLATE \"C\" AND r.path < (p.pre || '0') COLLATE \"C\"",
            {JsonArray(pending.m_setBelow)}, strError)) {
    return fail();
  }
  if (!pending.m_mapInsert.empty()) {
    // The leaves are JSON text already and go in as they are; only the paths need quoting.
    std::string strRows = "{";
    for (const auto& [strPath, strLeaf] : pending.m_mapInsert) {
      if (strRows.size() > 1) strRows += ',';
      strRows += Quoted(strPath) + ":" + strLeaf;
    }
    strRows += "}";
    if (!Exec(m_pConn,
              "INSERT INTO cloud_rows (path, value, version) SELECT key, value, $2::bigint FROM json_each($1::json)",
              {strRows, strVersion}, strError)) {
      return fail();
    }
  }
  const std::vector<std::string> listNotices = NoticePaths(pending);
  // The server delivers notices only once the transaction commits, so a listener that re-reads on
  // one finds the new rows. Each payload reads like "42 a/b".
  if (!Exec(m_pConn, "SELECT pg_notify($1, $2 || ' ' || p) FROM json_array_elements_text($3::json) AS p",
            {kChannel, strVersion, JsonArray({listNotices.begin(), listNotices.end()})}, strError)) {
    return fail();
  }
  if (!ExecOk(m_pConn, "COMMIT", strError)) {
    // Committed or not, the server's notice (if any) brings the change in later.
    strError = "the commit was not confirmed: " + strError;
    return fail();
  }
  uint64_t nVersion = 0;
  std::from_chars(strVersion.data(), strVersion.data() + strVersion.size(), nVersion);
  // This process's own listener receives these notices as well, and TakeChanges counts them down.
  // The server merges equal payloads within a transaction, so the count is right only because
  // NoticePaths returns no path twice.
  m_mapOwnVersions[nVersion] += listNotices.size();
  return true;
}

void PgStore::Rollback() { m_pending = stPending{}; }

bool PgStore::TakeChanges(std::vector<stChange>& listOut, std::string& strError) {
  std::vector<stChangeNotice> listNotices;
  bool bReload = false;
  {
    // The lock covers only the hand-over, so the listener can go on queuing while the rows below
    // are read.
    std::lock_guard lock(m_mutex);
    listNotices.swap(m_listNotices);
    bReload = m_bReload;
    m_bReload = false;
  }
  std::set<std::string> setPaths;
  // Notices may have been lost, so the own-version counts can no longer be relied on to reach
  // zero. Reading the root covers the queued notices too.
  if (bReload) {
    m_mapOwnVersions.clear();
    setPaths.insert("");
  } else {
    for (const stChangeNotice& notice : listNotices) {
      // A commit that sent three notices has its version skipped three times, and the third erases
      // the entry.
      auto it = m_mapOwnVersions.find(notice.m_nVersion);
      if (it != m_mapOwnVersions.end()) {
        if (--it->second == 0) m_mapOwnVersions.erase(it);
        continue;
      }
      setPaths.insert(JoinPath(notice.m_listSegments, notice.m_listSegments.size()));
    }
  }
  // A path below another is read with it.
  for (const std::string& strPath : Outermost(setPaths)) {
    stChange change;
    // Changes read before the failure stay in listOut; the reload at the next call covers them
    // again.
    if (!ReadRows(strPath, change.m_pValue, strError)) {
      // What was not read is read whole at the next call.
      std::lock_guard lock(m_mutex);
      m_bReload = true;
      return false;
    }
    SplitPath(strPath, change.m_listSegments);
    listOut.push_back(std::move(change));
  }
  return true;
}

// The listener waits in one of two places: the flag and condition variable end its pause between
// connection attempts, the pipe byte ends its poll. After the join no further wake call comes.
void PgStore::StopNotifications() {
  {
    std::lock_guard lock(m_mutex);
    m_bStop = true;
  }
  m_cvStop.notify_all();
  if (m_aStopPipe[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = write(m_aStopPipe[1], &c, 1);
  }
  if (m_listenThread.joinable()) m_listenThread.join();
}

// Runs on its own thread and owns pListen from here on; a null pListen means that the connection
// has to be made again.
void PgStore::Listen() {
  pg_conn* pListen = m_pListenStart;
  int nFailures = 0;
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      if (m_bStop) break;
    }
    if (!pListen) {
      std::string strError;
      pListen = Connect(strError);
      if (pListen && !ExecOk(pListen, (std::string("LISTEN ") + kChannel).c_str(), strError)) {
        PQfinish(pListen);
        pListen = nullptr;
      }
      if (!pListen) {
        // Logged for the first failure only, so a long outage gives one line rather than one per
        // attempt.
        if (nFailures == 0) {
          engine::Log("[cloud] the change notices of " + m_strDescription + " stopped: " + strError + "; trying again");
        }
        ++nFailures;
        std::unique_lock lock(m_mutex);
        // The pause grows by 100 ms per failure and stays at 2000 ms from the 20th on; a stop
        // request ends it early.
        m_cvStop.wait_for(lock, std::chrono::milliseconds(std::min(2000, 100 * nFailures)), [this] { return m_bStop; });
        continue;
      }
      if (nFailures > 0) engine::Log("[cloud] the change notices of " + m_strDescription + " go on");
      nFailures = 0;
      {
        std::lock_guard lock(m_mutex);
        // Set after LISTEN has succeeded: earlier changes come in with the reload, later ones as
        // notices, and none falls between.
        m_bReload = true;  // whatever changed meanwhile is read whole
      }
      m_fnWake();
    }
    pollfd aFds[2] = {{PQsocket(pListen), POLLIN, 0}, {m_aStopPipe[0], POLLIN, 0}};
    if (poll(aFds, 2, -1) < 0 && errno != EINTR) break;
    if (aFds[1].revents != 0) break;
    if (PQconsumeInput(pListen) == 0 || PQstatus(pListen) == CONNECTION_BAD) {
      engine::Log("[cloud] lost the change notices of " + m_strDescription + ": " + FirstLine(PQerrorMessage(pListen)));
      PQfinish(pListen);
      pListen = nullptr;
      continue;
    }
    bool bAny = false;
    // One read may bring several notices. They are all queued before a single wake call, and each
    // must be freed with PQfreemem.
    while (PGnotify* pNotify = PQnotifies(pListen)) {
      stChangeNotice notice;
      if (ReadChangeNotice(pNotify->extra ? pNotify->extra : "", notice)) {
        std::lock_guard lock(m_mutex);
        m_listNotices.push_back(std::move(notice));
        bAny = true;
      } else {
        engine::Log("[cloud] ignored a change notice that is not ours");
      }
      PQfreemem(pNotify);
    }
    if (bAny) m_fnWake();
  }
  if (pListen) PQfinish(pListen);
}

}  // namespace cloud::detail
