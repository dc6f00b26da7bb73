#pragma once
// The database kept on a PostgreSQL server that many processes share: one row per leaf (path,
// JSON value, the version of the transaction that wrote it). Each committed transaction notifies
// every listening client of the paths it wrote, so each process keeps its tree current.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cloud/Store.h"
#include "platform/cloud/Tree.h"

struct pg_conn;

namespace cloud::detail {

// What one notification says: a transaction of this version wrote at this path.
struct stChangeNotice {
  uint64_t m_nVersion = 0;
  PathSegments m_listSegments;
};
// "<version> <path>"; false for anything else (the path "" is the root).
bool ReadChangeNotice(std::string_view strPayload, stChangeNotice& out);
std::string ChangeNoticeText(uint64_t nVersion, const std::string& strPath);

class PgStore final : public Store {
 public:
  // fnWake is called on the store's listening thread when changes wait to be taken.
  explicit PgStore(std::function<void()> fnWake);
  ~PgStore() override;
  PgStore(const PgStore&) = delete;
  PgStore& operator=(const PgStore&) = delete;

  // Connects, checks the schema (an empty database gets ours), stores pSeed when no row is stored,
  // starts listening and reads the whole tree into pRoot. False with one line in strProblem.
  bool Open(const std::string& strConnection, const std::string& strPassword, const TreePtr& pSeed, TreePtr& pRoot,
            std::string& strProblem);
  // "user@host:port/database" for log lines and problems: never a secret.
  static std::string Describe(const std::string& strConnection);

  bool Begin(std::string& strError) override;
  bool WriteInTransaction(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) override;
  bool WriteChangesInTransaction(const PathSegments& listSegments, const TreePtr& pOld, const TreePtr& pValue,
                                 std::string& strError) override;
  bool Commit(std::string& strError) override;
  void Rollback() override;
  bool TakeChanges(std::vector<stChange>& listOut, std::string& strError) override;
  void StopNotifications() override;

 private:
  struct stPending {
    bool m_bRoot = false;
    std::set<std::string> m_setExact;                // rows deleted by their own path
    std::set<std::string> m_setBelow;                // paths whose rows below go
    std::map<std::string, std::string> m_mapInsert;  // path -> compact JSON of the leaf
    std::set<std::string> m_setWritten;
  };
  pg_conn* Connect(std::string& strError) const;
  bool EnsureConnected(std::string& strError);
  bool CheckSchemaAndSeed(const TreePtr& pSeed, std::string& strProblem);
  bool ReadRows(const std::string& strPath, TreePtr& pOut, std::string& strError);
  static std::vector<std::string> NoticePaths(const stPending& pending);
  void Listen();

  // The connection's parameters, kept to connect again; the password is among them and never logged.
  std::vector<std::string> m_listKeys;
  std::vector<std::string> m_listValues;
  std::string m_strDescription;
  std::function<void()> m_fnWake;
  pg_conn* m_pConn = nullptr;  // the worker's
  stPending m_pending;
  // Versions this process committed: their notices bring nothing new.
  std::map<uint64_t, size_t> m_mapOwnVersions;  // version -> notices still to come

  std::thread m_listenThread;
  pg_conn* m_pListenStart = nullptr;  // the listening connection Open made, handed to the thread
  int m_aStopPipe[2] = {-1, -1};
  std::mutex m_mutex;
  std::condition_variable m_cvStop;
  bool m_bStop = false;
  bool m_bReload = false;  // the listening connection was (re)made: everything is read again
  std::vector<stChangeNotice> m_listNotices;
};

}  // namespace cloud::detail
