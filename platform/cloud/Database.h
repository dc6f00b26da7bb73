#pragma once
// The realtime JSON database client. The process holds the database's JSON tree, kept in an
// SQLite file when Open was called (memory only otherwise), or on a PostgreSQL server that other
// processes share when OpenServer was (their changes come in as they commit). Operations run in
// the order they were made on one worker thread, which also runs their completions; value
// listeners are told on the main thread, from PollMainThread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace cloud {

namespace detail {
struct stTree;
struct stOrderedChildren;
struct Access;
}  // namespace detail

// An immutable copy of a value at a path: holding one never sees later writes.
class DataSnapshot {
 public:
  DataSnapshot() = default;

  bool Exists() const { return m_pNode != nullptr; }
  std::string Key() const { return m_strKey; }  // last path segment ("" for the root)
  // Compact JSON text of the value; "" when it does not exist.
  std::string GetRawJsonValue() const;
  // "a/b" paths allowed; a path with a refused key gives a snapshot that does not exist.
  DataSnapshot Child(const std::string& path) const;
  bool HasChild(const std::string& path) const { return Child(path).Exists(); }
  // In key order: keys that read as 32-bit integers first, by number, then the rest by bytes. A
  // query's snapshot gives them in the query's order instead.
  std::vector<DataSnapshot> Children() const;
  size_t ChildrenCount() const;
  // The value as a fresh JSON tree (maps, texts, int64, doubles, bools); a null node when absent.
  // Objects whose keys are mostly the indices 0..n-1 come back as arrays, as they were written.
  json::NodePtr Value() const;

 private:
  friend struct detail::Access;
  std::string m_strKey;
  std::shared_ptr<const detail::stTree> m_pNode;
  // Set for a query's snapshot: its children in the query's order.
  std::shared_ptr<const detail::stOrderedChildren> m_pOrdered;
};

// m_bCompleted is true only for an operation that succeeded; a faulted one has m_bFaulted and
// an error text, a canceled one m_bCanceled.
struct stGetResult {
  bool m_bCompleted = false;
  bool m_bFaulted = false;
  bool m_bCanceled = false;
  std::string m_strError;
  DataSnapshot m_Snapshot;
};

struct stWriteResult {
  bool m_bCompleted = false;
  bool m_bFaulted = false;
  std::string m_strError;
};

using GetCallback = std::function<void(const stGetResult&)>;
enum class eChildEvent { Added, Changed, Removed };
// The snapshot is the child (its key the child's key); for a removal, its last value.
using ChildCallback = std::function<void(eChildEvent, const stGetResult&)>;
using WriteCallback = std::function<void(const stWriteResult&)>;

class Database;
class Query;

// A path in one database instance. Cheap to copy. A path with "." "#" "$" "[" "]" or a control
// character in a segment is refused: every operation on it is faulted and nothing changes.
class DatabaseReference {
 public:
  // The root of the default instance.
  DatabaseReference();

  DatabaseReference Child(const std::string& path) const;
  const std::string& Path() const { return m_strPath; }  // "" for root, else "a/b"
  std::string Key() const;
  bool IsValid() const { return m_bValid; }
  Database& GetDatabase() const { return *m_pDb; }

  // Completions run on the database's worker thread, in the order the operations were made.
  void GetValueAsync(GetCallback onDone) const;
  // Replaces the value (set merges nothing); null or an empty object removes it. Malformed
  // JSON, a refused key inside it, or a non-finite number → faulted, nothing changes.
  void SetRawJsonValueAsync(std::string strJson, WriteCallback onDone = {}) const;
  void SetValueAsync(const std::string& strValue, WriteCallback onDone = {}) const;
  void SetValueAsync(int64_t lValue, WriteCallback onDone = {}) const;
  void SetValueAsync(int nValue, WriteCallback onDone = {}) const;
  void SetValueAsync(double dValue, WriteCallback onDone = {}) const;
  // Writes a JSON tree (copied at the call) as SetRawJsonValueAsync writes its compact text, without
  // making the text: a number that is not finite is null, ill-formed UTF-8 is U+FFFD.
  void SetJsonValueAsync(const json::NodePtr& value, WriteCallback onDone = {}) const;
  void RemoveValueAsync(WriteCallback onDone = {}) const;
  // The embedded backend holds everything locally; kept so callers can ask for it.
  void KeepSynced(bool bKeep) const;

  // A query on this reference's children; without an order it goes by key.
  Query OrderByChild(const std::string& strPath) const;
  Query OrderByKey() const;
  Query LimitToLast(int nCount) const;

  // Main thread only. The current value on attach, then every change; a removed node comes as
  // not existing. Events are delivered from PollMainThread.
  int AddValueListener(GetCallback listener) const;
  void RemoveValueListener(int nId) const;
  // Main thread only. Added for every child there on attach, then one event per child that
  // appeared, changed or went, in key order; a refused path gets one faulted event.
  int AddChildListener(ChildCallback listener) const;
  void RemoveChildListener(int nId) const;

 private:
  friend class Database;
  DatabaseReference(Database* pDb, std::string strPath, bool bValid);
  Database* m_pDb;
  std::string m_strPath;
  bool m_bValid = true;
};

// A read of a reference's children in an order. Cheap to copy.
// Order by a child: children without a value at that path first, then false, true, numbers
// ascending, texts by bytes, then objects; ties (and objects among themselves) go by key. A
// limited query holds the last N children of that order. Ordering twice, limiting twice, an
// order path with a refused key and a limit below 1 fault the read.
class Query {
 public:
  Query OrderByChild(const std::string& strPath) const;
  Query OrderByKey() const;
  Query LimitToLast(int nCount) const;
  // One read, run on the worker thread in the order of the database's other operations: the
  // snapshot is the reference's value holding only the query's children, and its Children() come
  // in the query's order (not key order). It does not exist when no child is held.
  void GetValueAsync(GetCallback onDone) const;
  const DatabaseReference& Reference() const { return m_Reference; }
  // Main thread only; a query by key (limited or not). Added for every child in the window on
  // attach, oldest key first, then one event per child that came into the window, changed in it
  // or left it (pushed out by a newer key, or removed), delivered from PollMainThread. A query by
  // a child or a misused one gets one faulted event.
  int AddChildListener(ChildCallback listener) const;
  void RemoveChildListener(int nId) const;

 private:
  enum class eOrder { KEY, CHILD };
  friend class DatabaseReference;
  explicit Query(DatabaseReference ref) : m_Reference(std::move(ref)) {}
  Query Failed(std::string strError) const;
  DatabaseReference m_Reference;
  eOrder m_eOrder = eOrder::KEY;
  bool m_bOrdered = false;
  std::string m_strOrderPath;
  int m_nLimit = 0;
  std::string m_strError;  // the first misuse; the read faults with it
};

class Database {
 public:
  static Database& DefaultInstance();
  // One instance per URL, kept for the whole process; all share the one backend store.
  static Database& GetInstance(const std::string& strUrl);

  const std::string& Url() const { return m_strUrl; }
  // The client's offline cache; the embedded backend keeps its own file either way.
  void SetPersistenceEnabled(bool bEnabled) { m_bPersistence = bEnabled; }
  bool PersistenceEnabled() const { return m_bPersistence; }
  // Writes of this instance not yet applied by the worker are dropped; their completions still
  // run, in order, reporting faulted.
  void PurgeOutstandingWrites();
  DatabaseReference RootReference();
  DatabaseReference GetReference(const std::string& path);

  // ---- Who writes ----
  // The community server's own instance of the URL (not the one GetInstance gives): its writes
  // come from the community server, which may write every path the access rules name. In the
  // embedded default it writes the one embedded store every instance shares.
  static Database& CommunityServerInstance(const std::string& strUrl);
  bool IsCommunityServer() const { return m_bCommunityServer; }
  // Each write carries its writer, taken when the write is made, and the backend checks the
  // access rules against it: the cloud-auth user while one is signed in, else the account the
  // game's login completed with; "" for nobody.
  // fnCurrentUid gives the cloud-auth user's uid ("" while signed out), asked only on the thread
  // that polls (PollMainThread; before any poll, the first to set a source), where the sign-in
  // lives: when set there, at each poll, and for each write made on that thread.
  void SetAuthUserSource(std::function<std::string()> fnCurrentUid);
  void SetLoginUser(std::string strUserID);
  std::string WriterID() const;

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

 private:
  Database(std::string strUrl, bool bCommunityServer)
      : m_strUrl(std::move(strUrl)), m_bCommunityServer(bCommunityServer) {}
  friend struct detail::Access;
  // Asks the auth source again; on the polling thread only.
  void RefreshAuthUser();
  void ForgetWriters();
  std::string m_strUrl;
  const bool m_bCommunityServer;
  std::atomic<bool> m_bPersistence{true};
  mutable std::mutex m_writerMutex;
  std::function<std::string()> m_fnAuthUser;  // the polling thread only
  std::string m_strAuthUser;
  std::string m_strLoginUser;
};

// While one is alive, the writes this thread makes are held and then applied together: one
// transaction in the file, committed (and synced) before any of their completions runs, all
// applied or, when the file refuses them, all faulted. Nested batches join the outermost. A read
// or listener made meanwhile first sends the writes held so far, so it sees them.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
};

// What to do with a database file that is damaged (not a readable database of ours, or holding
// rows the tree cannot hold).
enum class eDamagedFile {
  // Keep it under "<file>.corrupt" (or "<file>.corrupt-N"), never overwritten, and go on with a
  // fresh file or one that holds exactly the readable rows.
  MoveAside,
  // Leave it exactly as it is and refuse every operation until it is dealt with: for a caller
  // that would otherwise take the fresh start for an empty account.
  Refuse,
};

// What Open made of the file. While the database is closed, every read, write and listener is
// faulted with the problem text and nothing is held in memory as if it were stored.
enum class eOpenState {
  Memory,     // no file was asked for
  Ready,      // the file was read whole
  Recovered,  // the file was damaged; it is kept under m_strAside and the database goes on
  Closed,     // the file is damaged and refused, or cannot be opened, read or moved aside
};

struct stOpenReport {
  eOpenState m_eState = eOpenState::Memory;
  std::string m_strFile;
  std::string m_strAside;    // Recovered: the copy of the file as it was
  std::string m_strProblem;  // one line on what is wrong with the file; "" for Memory and Ready
  bool IsClosed() const { return m_eState == eOpenState::Closed; }
};

// Process-wide set-up. strDatabaseFile "" keeps the tree in memory only. When the stored tree is
// empty and strSeedFile names a file holding a JSON object, that object becomes the tree. A damaged
// file is logged and dealt with as eDamaged says; a file that cannot be opened or read at all (or
// a damaged one that cannot be moved aside) closes the database. A readable file with rows the
// tree cannot hold (a damaged path or value, a leaf under which other rows sit) is, when moved
// aside, copied to that name first and then made to hold exactly the tree, so no write is undone
// by a row it could not reach.
stOpenReport Open(const std::string& strDatabaseFile, const std::string& strSeedFile,
                  eDamagedFile eDamaged = eDamagedFile::MoveAside);
// The same on a PostgreSQL server shared by many processes: strConnection a libpq address
// ("postgresql://user@host:port/database", holding no password), strPassword apart from it. A
// host not on this machine is reached over TLS with its certificate checked. An empty database
// gets our tables and then the seed; one holding other tables, or a server that cannot be
// reached, gives Closed with one line that names no secret. Every write and batch is committed on
// the server before its completion runs; other processes' commits reach the listeners here.
stOpenReport OpenServer(const std::string& strConnection, const std::string& strPassword,
                        const std::string& strSeedFile);
// The report of the last Open or OpenServer; Memory before it and after Shutdown.
stOpenReport OpenReport();
// Blocks until the worker has run every queued operation and completion (tests, shutdown).
// Does nothing when called from a completion.
void WaitIdle();
// Delivers listener events; main thread. Cheap when there is nothing to deliver.
void PollMainThread();
// Runs what is queued, joins the worker, closes the file and forgets the tree, the listeners and
// the access rules. The runtime reset runs it as well; call it before leaving main.
void Shutdown();

// ---- Access rules ----
// Who may read or write at a path. A pattern is a path whose segments starting with "$" stand for
// any one segment; "$uid" is the user id of the user whose data lies below it.
enum class eAccessWho { ANYONE, SIGNED_IN, OWNER, NOBODY };
enum class eAccessKind { TEXT, NUMBER };
struct stAccessField {
  std::string m_strKey;
  eAccessKind m_eKind = eAccessKind::TEXT;
};
struct stAccessRule {
  stAccessRule(std::string strPattern, eAccessWho eRead, eAccessWho eWrite, std::vector<stAccessField> listFields = {})
      : m_strPattern(std::move(strPattern)), m_eRead(eRead), m_eWrite(eWrite), m_listFields(std::move(listFields)) {}
  std::string m_strPattern;
  eAccessWho m_eRead = eAccessWho::ANYONE;
  eAccessWho m_eWrite = eAccessWho::ANYONE;
  // When not empty, a node at the pattern holds only these keys, each a value of its kind: a
  // write there, at one of its keys or above it is refused when it would store anything else.
  // Removing passes.
  std::vector<stAccessField> m_listFields;
  // A node at the pattern is only ever made whole by a write at its own path where none is: a
  // write above it or inside it, over one or removing one, is refused.
  bool m_bCreateOnly = false;
  // When set, a node written at the pattern holds the writer's user id as text at this key.
  std::string m_strWriterKey;
  // Key and text pairs that only the community server (and the operators) may write in a node at
  // the pattern: a system sender, the id of nobody.
  std::vector<std::pair<std::string, std::string>> m_listReservedTexts;
  // When set, a path in which "$writer" stands for the writer's user id: while it holds a number
  // of ticks (100 ns since 0001-01-01 UTC) after the engine clock's now, the writer's writes at
  // the pattern are refused.
  std::string m_strBlockPath;
};
// The rules of the process, for every instance (they share one tree); none at the start. The
// backend applies the write side before it accepts a write: a write at or below a rule's path
// passes when the writer is who the rule names, a write above it (replacing it whole) only when
// anyone or every signed-in user may write it. A refused write completes faulted with
// "permission denied", changes nothing and is logged once. Reads go by the read side the same
// way, the reader taken when the read or the listener is made: a refused read completes faulted
// with "permission denied", and a refused listener gets that as its one event and nothing after
// it. Accesses the rules name nowhere pass, and so do the community server's and the operators';
// the seed of Open is the operators'.
void SetAccessRules(std::vector<stAccessRule> listRules);
// While one is alive, the writes and reads this thread makes are the operators' (a developer
// tool, a test playing one): no rule applies to them.
class OperatorWrites {
 public:
  OperatorWrites();
  ~OperatorWrites();
  OperatorWrites(const OperatorWrites&) = delete;
  OperatorWrites& operator=(const OperatorWrites&) = delete;
};

}  // namespace cloud
