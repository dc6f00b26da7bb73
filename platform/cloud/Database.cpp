#include "platform/cloud/Database.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/cloud/App.h"
#include "platform/cloud/ChildIndex.h"
#include "platform/cloud/PgStore.h"
#include "platform/cloud/SqliteStore.h"
#include "platform/cloud/Tree.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace cloud {

namespace detail {

struct Access {
  static DataSnapshot MakeSnapshot(std::string strKey, TreePtr pNode) {
    DataSnapshot snapshot;
    snapshot.m_strKey = std::move(strKey);
    snapshot.m_pNode = std::move(pNode);
    return snapshot;
  }
  static DataSnapshot MakeQuerySnapshot(std::string strKey, TreePtr pNode,
                                        std::shared_ptr<stOrderedChildren> pOrdered) {
    DataSnapshot snapshot = MakeSnapshot(std::move(strKey), std::move(pNode));
    if (snapshot.m_pNode && pOrdered && !pOrdered->m_list.empty()) snapshot.m_pOrdered = std::move(pOrdered);
    return snapshot;
  }
  static const TreePtr& Node(const DataSnapshot& snapshot) { return snapshot.m_pNode; }
  static Database* MakeDatabase(std::string strUrl, bool bCommunityServer) {
    return new Database(std::move(strUrl), bCommunityServer);
  }
  static void RefreshAuthUser(Database& db) { db.RefreshAuthUser(); }
  static void ForgetWriters(Database& db) { db.ForgetWriters(); }
};

}  // namespace detail

namespace {

using detail::PathSegments;
using detail::TreePtr;

// Sync takes in what other processes sharing the store changed.
enum class eOpKind { Get, Write, Attach, Group, Sync };

struct stOp {
  eOpKind m_eKind = eOpKind::Get;
  const Database* m_pDb = nullptr;
  PathSegments m_listSegments;
  std::string m_strKey;
  std::string m_strError;  // set when the operation was refused at the call
  // A write's writer or a read's reader, taken at the call; m_bRulesPass for the community server
  // and the operators.
  std::string m_strWriter;
  bool m_bRulesPass = false;
  // The engine's UTC now at the call: the rules run on the worker, which must not read the
  // engine's clock while the main thread steps it.
  int64_t m_lNowTicks = 0;
  TreePtr m_pValue;
  bool m_bPurged = false;
  int m_nListenerId = 0;
  // A query's read: its children ordered by this path (by key when empty), the last m_nLimit.
  bool m_bQuery = false;
  PathSegments m_listOrderPath;
  size_t m_nLimit = 0;
  GetCallback m_fnGet;
  WriteCallback m_fnWrite;
  // A group's writes, applied in one transaction.
  std::vector<std::unique_ptr<stOp>> m_listGroup;
};

struct stListener {
  PathSegments m_listSegments;
  std::string m_strKey;
  TreePtr m_pLast;
  bool m_bAttached = false;
  bool m_bChildren = false;  // tells added, changed and removed children instead of the value
  size_t m_nLimit = 0;       // children only: the window of the last N keys; 0 for all
};

struct stEvent {
  int m_nListenerId = 0;
  eChildEvent m_eChild = eChildEvent::Added;
  stGetResult m_result;
};

using EventCallback = std::function<void(const stEvent&)>;

// The writes made on this thread while a WriteBatch is open.
struct stOpenBatch {
  int m_nDepth = 0;
  std::vector<std::unique_ptr<stOp>> m_listOps;
};
thread_local stOpenBatch t_batch;

std::string LastKey(const PathSegments& listSegments) { return listSegments.empty() ? "" : listSegments.back(); }

template <class F>
void RunCallback(const F& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log(std::string("[cloud] a completion threw: ") + e.what());
  } catch (...) {
    engine::Log("[cloud] a completion threw");
  }
}

// Whether the access rules let the write's writer make it, on the tree as it is.
bool WritePasses(const stOp& op, const TreePtr& pRoot);
// "permission denied", logged, when they do not; "" when they do.
std::string RuleRefusal(const stOp& op, const TreePtr& pRoot) {
  if (WritePasses(op, pRoot)) return {};
  const std::string strWriter = op.m_strWriter.empty() ? "nobody" : "user " + op.m_strWriter;
  engine::Log("[cloud] permission denied: a write to \"" +
              detail::JoinPath(op.m_listSegments, op.m_listSegments.size()) + "\" by " + strWriter + " was refused");
  return "permission denied";
}

class Backend {
 public:
  ~Backend() { CloseStore(); }

  void Enqueue(std::unique_ptr<stOp> pOp) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(pOp));
    if (!m_thread.joinable()) {
      m_bStop = false;
      m_thread = std::thread([this] { Run(); });
    }
    m_cvWork.notify_one();
  }

  void Purge(const Database* pDb) {
    auto purge = [pDb](stOp& op) {
      if (op.m_eKind == eOpKind::Write && op.m_pDb == pDb) op.m_bPurged = true;
    };
    for (auto& pOp : t_batch.m_listOps) purge(*pOp);
    std::lock_guard lock(m_mutex);
    for (auto& pOp : m_queue) {
      purge(*pOp);
      for (auto& pMember : pOp->m_listGroup) purge(*pMember);
    }
  }

  void WaitIdle() {
    if (std::this_thread::get_id() == m_workerId.load()) return;  // a completion would wait for itself
    std::unique_lock lock(m_mutex);
    m_cvIdle.wait(lock, [this] { return m_queue.empty() && !m_bBusy; });
  }

  void StopWorker() {
    if (std::this_thread::get_id() == m_workerId.load()) {
      engine::Log("[cloud] the database cannot be shut down from its own completion");
      return;
    }
    WaitIdle();
    {
      std::lock_guard lock(m_mutex);
      m_bStop = true;
      m_cvWork.notify_all();
    }
    if (m_thread.joinable()) m_thread.join();
    m_thread = std::thread();
  }

  stOpenReport Open(const std::string& strFile, const std::string& strSeed, eDamagedFile eDamaged) {
    CloseStore();
    std::lock_guard lock(m_mutex);
    if (!strFile.empty()) {
      m_report.m_strFile = strFile;
      m_report.m_eState = eOpenState::Ready;
      OpenFile(strFile, eDamaged);
      if (m_report.IsClosed()) {
        // Nothing is kept in memory as if it were stored: a game playing on would lose it all.
        m_pStore.reset();
        m_pRoot = nullptr;
        engine::Log("[cloud] the database is closed: " + m_report.m_strProblem);
      }
    }
    if (!m_report.IsClosed() && !m_pRoot && !strSeed.empty() && device::Exists(strSeed)) LoadSeed(strSeed);
    for (auto& entry : m_mapListeners) NotifyIfChanged(entry.first, entry.second);
    return m_report;
  }

  // The same on a database server that other processes share: their changes come in as they
  // commit. A server that cannot be reached or used closes the database.
  stOpenReport OpenServer(const std::string& strConnection, const std::string& strPassword,
                          const std::string& strSeed) {
    CloseStore();
    TreePtr pSeed;
    if (!strSeed.empty() && device::Exists(strSeed)) pSeed = ReadSeed(strSeed);
    auto pStore = std::make_unique<detail::PgStore>([this] { WakeForChanges(); });
    TreePtr pRoot;
    std::string strProblem;
    const bool bOpen = pStore->Open(strConnection, strPassword, pSeed, pRoot, strProblem);
    if (!bOpen) pStore.reset();  // before the lock: it may still be telling of changes
    std::lock_guard lock(m_mutex);
    m_report.m_strFile = detail::PgStore::Describe(strConnection);
    m_report.m_eState = eOpenState::Ready;
    if (bOpen) {
      m_pStore = std::move(pStore);
      m_pRoot = std::move(pRoot);
    } else {
      m_report.m_eState = eOpenState::Closed;
      m_report.m_strProblem = strProblem;
      engine::Log("[cloud] the database is closed: " + strProblem);
    }
    for (auto& entry : m_mapListeners) NotifyIfChanged(entry.first, entry.second);
    return m_report;
  }

  stOpenReport Report() {
    std::lock_guard lock(m_mutex);
    return m_report;
  }

  void Shutdown() {
    CloseStore();
    {
      std::lock_guard lock(m_mutex);
      m_mapListeners.clear();
      m_listEvents.clear();
      m_bHasEvents = false;
    }
    m_mapCallbacks.clear();
  }

  int AddListener(const Database* pDb, PathSegments listSegments, bool bValid, bool bChildren, EventCallback fn,
                  size_t nLimit = 0, std::string strError = {}) {
    const int nId = m_nNextListenerId++;
    m_mapCallbacks[nId] = std::move(fn);
    auto pOp = std::make_unique<stOp>();
    pOp->m_eKind = eOpKind::Attach;
    pOp->m_pDb = pDb;
    pOp->m_nListenerId = nId;
    pOp->m_strKey = LastKey(listSegments);
    if (!bValid) {
      pOp->m_strError = "invalid path";
    } else if (!strError.empty()) {
      pOp->m_strError = std::move(strError);
    } else {
      std::lock_guard lock(m_mutex);
      m_mapListeners[nId] = stListener{listSegments, pOp->m_strKey, nullptr, false, bChildren, nLimit};
    }
    pOp->m_listSegments = std::move(listSegments);
    Enqueue(std::move(pOp));
    return nId;
  }

  void RemoveListener(int nId) {
    m_mapCallbacks.erase(nId);
    std::lock_guard lock(m_mutex);
    m_mapListeners.erase(nId);
  }

  // Called by a shared store when others' changes wait; one Sync queued at a time.
  void WakeForChanges() {
    if (m_bSyncQueued.exchange(true)) return;
    auto pOp = std::make_unique<stOp>();
    pOp->m_eKind = eOpKind::Sync;
    Enqueue(std::move(pOp));
  }

  void Poll() {
    if (!m_bHasEvents.load(std::memory_order_acquire)) return;
    std::vector<stEvent> listEvents;
    {
      std::lock_guard lock(m_mutex);
      listEvents.swap(m_listEvents);
      m_bHasEvents = false;
    }
    for (const stEvent& event : listEvents) {
      auto it = m_mapCallbacks.find(event.m_nListenerId);
      if (it == m_mapCallbacks.end() || !it->second) continue;  // removed meanwhile
      const EventCallback fn = it->second;                      // the listener may remove itself
      RunCallback([&] { fn(event); });
    }
  }

 private:
  // Runs what is queued and forgets the store, the tree and the report. The store stops telling of
  // changes first: it must not wait for a worker that waits for it.
  void CloseStore() {
    detail::Store* pStore = nullptr;
    {
      std::lock_guard lock(m_mutex);
      pStore = m_pStore.get();
    }
    if (pStore) pStore->StopNotifications();
    StopWorker();
    std::unique_ptr<detail::Store> pOld;
    std::lock_guard lock(m_mutex);
    pOld = std::move(m_pStore);
    m_pRoot = nullptr;
    m_listIndexes.clear();
    m_report = stOpenReport{};
  }

  void Run() {
    m_workerId = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_cvWork.wait(lock, [this] { return m_bStop || !m_queue.empty(); });
      if (m_queue.empty()) break;  // stop only once everything queued has run
      std::unique_ptr<stOp> pOp = std::move(m_queue.front());
      m_queue.pop_front();
      m_bBusy = true;
      Execute(*pOp, lock);
      m_bBusy = false;
      if (m_queue.empty()) m_cvIdle.notify_all();
    }
    m_workerId = std::thread::id();
  }

  // Entered and left with the lock held; completions run without it.
  void Execute(stOp& op, std::unique_lock<std::mutex>& lock) {
    switch (op.m_eKind) {
      case eOpKind::Get: {
        stGetResult result;
        if (!op.m_strError.empty() || m_report.IsClosed()) {
          result.m_bFaulted = true;
          result.m_strError = op.m_strError.empty() ? ClosedError() : op.m_strError;
        } else if (op.m_bQuery) {
          result.m_bCompleted = true;
          result.m_Snapshot = QuerySnapshot(op, detail::Find(m_pRoot, op.m_listSegments));
        } else {
          result.m_bCompleted = true;
          result.m_Snapshot =
              detail::Access::MakeSnapshot(op.m_strKey, detail::Freeze(detail::Find(m_pRoot, op.m_listSegments)));
        }
        lock.unlock();
        if (op.m_fnGet) RunCallback([&] { op.m_fnGet(result); });
        lock.lock();
        break;
      }
      case eOpKind::Write: {
        stWriteResult result;
        if (op.m_bPurged) {
          result.m_strError = "canceled: outstanding writes were purged";
        } else if (!op.m_strError.empty()) {
          result.m_strError = op.m_strError;
        } else if (result.m_strError = RuleRefusal(op, m_pRoot); result.m_strError.empty()) {
          ApplyWrites({&op}, lock, {&result.m_strError});
        }
        result.m_bCompleted = result.m_strError.empty();
        result.m_bFaulted = !result.m_bCompleted;
        lock.unlock();
        if (op.m_fnWrite) RunCallback([&] { op.m_fnWrite(result); });
        m_listReplaced.clear();
        lock.lock();
        break;
      }
      case eOpKind::Group: {
        std::vector<stOp*> listApplied;
        std::vector<std::string*> listErrors;
        std::vector<stWriteResult> listResults(op.m_listGroup.size());
        for (size_t i = 0; i < op.m_listGroup.size(); ++i) {
          stOp& member = *op.m_listGroup[i];
          if (member.m_bPurged) {
            listResults[i].m_strError = "canceled: outstanding writes were purged";
          } else if (!member.m_strError.empty()) {
            listResults[i].m_strError = member.m_strError;
          } else if (listResults[i].m_strError = RuleRefusal(member, m_pRoot); !listResults[i].m_strError.empty()) {
            // Refused: the batch's other writes go on without it.
          } else {
            listApplied.push_back(&member);
            listErrors.push_back(&listResults[i].m_strError);
          }
        }
        if (!listApplied.empty()) ApplyWrites(listApplied, lock, listErrors);
        lock.unlock();
        for (size_t i = 0; i < op.m_listGroup.size(); ++i) {
          stWriteResult& result = listResults[i];
          result.m_bCompleted = result.m_strError.empty();
          result.m_bFaulted = !result.m_bCompleted;
          const WriteCallback& fn = op.m_listGroup[i]->m_fnWrite;
          if (fn) RunCallback([&] { fn(result); });
        }
        // What the writes replaced is freed once they are acknowledged, not before.
        m_listReplaced.clear();
        lock.lock();
        break;
      }
      case eOpKind::Sync: {
        m_bSyncQueued = false;
        if (!m_pStore || m_report.IsClosed()) break;
        lock.unlock();
        std::vector<detail::Store::stChange> listChanges;
        std::string strError;
        if (!m_pStore->TakeChanges(listChanges, strError)) {
          engine::Log("[cloud] changes made elsewhere are not read yet: " + strError);
        }
        lock.lock();
        bool bChanged = false;
        for (const detail::Store::stChange& change : listChanges) {
          if (detail::Equal(detail::Find(m_pRoot, change.m_listSegments), change.m_pValue)) continue;
          detail::Assign(m_pRoot, change.m_listSegments, change.m_pValue, &m_listReplaced);
          UpdateIndexes(change.m_listSegments);
          bChanged = true;
        }
        if (bChanged) {
          for (auto& entry : m_mapListeners) NotifyIfChanged(entry.first, entry.second);
        }
        lock.unlock();
        m_listReplaced.clear();
        lock.lock();
        break;
      }
      case eOpKind::Attach: {
        if (!op.m_strError.empty() || m_report.IsClosed()) {
          stGetResult result;
          result.m_bFaulted = true;
          result.m_strError = op.m_strError.empty() ? ClosedError() : op.m_strError;
          PushEvent(op.m_nListenerId, std::move(result));
          break;
        }
        auto it = m_mapListeners.find(op.m_nListenerId);
        if (it == m_mapListeners.end()) break;  // removed before it was attached
        it->second.m_bAttached = true;
        if (it->second.m_bChildren) {
          TreePtr pNow = detail::Freeze(detail::Find(m_pRoot, it->second.m_listSegments));
          PushChildChanges(op.m_nListenerId, nullptr, pNow, it->second.m_nLimit);
          it->second.m_pLast = std::move(pNow);
        } else {
          it->second.m_pLast = detail::Freeze(detail::Find(m_pRoot, it->second.m_listSegments));
          PushValue(op.m_nListenerId, it->second);
        }
        break;
      }
    }
  }

  // The writes go to the file in one transaction, committed before the tree changes and before
  // any completion runs; when the file refuses them none is applied and each gets the error.
  void ApplyWrites(const std::vector<stOp*>& listOps, std::unique_lock<std::mutex>& lock,
                   const std::vector<std::string*>& listErrors) {
    if (m_report.IsClosed()) {
      for (std::string* pError : listErrors) *pError = ClosedError();
      return;
    }
    if (m_pStore) {
      // Only the worker uses the store while it runs; readers of the tree need not wait.
      lock.unlock();
      std::string strError;
      bool bStored = m_pStore->Begin(strError);
      // The tree tells what the file holds at a path not yet written in this transaction, so only
      // the leaves that change are touched there.
      stWritten written;
      for (size_t i = 0; bStored && i < listOps.size(); ++i) {
        const PathSegments& listSegments = listOps[i]->m_listSegments;
        TreePtr pOld;
        const bool bKnown = KnownRows(listSegments, written, pOld);
        bStored = bKnown ? m_pStore->WriteChangesInTransaction(listSegments, pOld, listOps[i]->m_pValue, strError)
                         : m_pStore->WriteInTransaction(listSegments, listOps[i]->m_pValue, strError);
      }
      if (bStored) bStored = m_pStore->Commit(strError);
      if (!bStored) m_pStore->Rollback();
      lock.lock();
      if (!bStored) {
        if (strError.empty()) strError = "not stored";
        engine::Log("[cloud] " + std::to_string(listOps.size()) + " write(s) from \"" +
                    detail::JoinPath(listOps.front()->m_listSegments, listOps.front()->m_listSegments.size()) +
                    "\" were not stored: " + strError);
        for (std::string* pError : listErrors) *pError = strError;
        return;
      }
    }
    bool bChanged = false;
    for (const stOp* pOp : listOps) {
      bChanged |= detail::Assign(m_pRoot, pOp->m_listSegments, pOp->m_pValue, &m_listReplaced);
    }
    if (!bChanged) return;
    for (const stOp* pOp : listOps) UpdateIndexes(pOp->m_listSegments);
    for (auto& entry : m_mapListeners) NotifyIfChanged(entry.first, entry.second);
  }

  // What a query holds of the live node its reference found. Only what it hands out is frozen: a
  // limited read of a large node leaves the node itself to change in place, so the next write
  // below it does not copy all its children. By key it reads the node's own map; by a child, the
  // index of that node and order, made at the first query and kept by every write after it.
  DataSnapshot QuerySnapshot(const stOp& op, const TreePtr& pNode) {
    auto pOrdered = std::make_shared<detail::stOrderedChildren>();
    TreePtr pHeld;
    if (op.m_listOrderPath.empty()) {
      pHeld = detail::SelectLastByKey(pNode, op.m_nLimit);
    } else {
      IndexFor(op.m_listSegments, op.m_listOrderPath, pNode).Last(op.m_nLimit, *pOrdered);
      if (pOrdered->m_list.empty()) {
        pHeld = nullptr;
      } else if (pOrdered->m_list.size() == pNode->m_mapChildren.size()) {
        pHeld = pNode;
      } else {
        auto pPart = std::make_shared<detail::stTree>();
        for (const auto& [strKey, pChild] : pOrdered->m_list) pPart->m_mapChildren.emplace(strKey, pChild);
        pHeld = std::move(pPart);
      }
    }
    // A part made here is not in the live tree; the children it shares are.
    if (pHeld && pHeld != pNode) {
      for (const auto& entry : pHeld->m_mapChildren) detail::Freeze(entry.second);
    }
    detail::Freeze(pHeld);
    return detail::Access::MakeQuerySnapshot(op.m_strKey, std::move(pHeld), std::move(pOrdered));
  }

  // Worker only. The least recently queried index goes when a new one would pass the limit.
  detail::ChildIndex& IndexFor(const PathSegments& listParent, const PathSegments& listOrderPath,
                               const TreePtr& pNode) {
    const uint64_t nUse = ++m_nIndexUses;
    for (stIndexSlot& slot : m_listIndexes) {
      if (slot.m_pIndex->Parent() != listParent || slot.m_pIndex->OrderPath() != listOrderPath) continue;
      if (slot.m_bStale) slot.m_pIndex->Rebuild(pNode);
      slot.m_bStale = false;
      slot.m_nLastUse = nUse;
      return *slot.m_pIndex;
    }
    if (m_listIndexes.size() >= kMaxIndexes) {
      auto itOldest =
          std::min_element(m_listIndexes.begin(), m_listIndexes.end(),
                           [](const stIndexSlot& a, const stIndexSlot& b) { return a.m_nLastUse < b.m_nLastUse; });
      m_listIndexes.erase(itOldest);
    }
    auto pIndex = std::make_unique<detail::ChildIndex>(listParent, listOrderPath);
    pIndex->Rebuild(pNode);
    m_listIndexes.push_back(stIndexSlot{std::move(pIndex), false, nUse});
    return *m_listIndexes.back().m_pIndex;
  }

  // After a write at the path: an index of a node above it takes the written child afresh; one of
  // the node itself or of a node below it is rebuilt at its next query.
  void UpdateIndexes(const PathSegments& listWrite) {
    for (stIndexSlot& slot : m_listIndexes) {
      const PathSegments& listParent = slot.m_pIndex->Parent();
      const size_t nCommon = std::min(listParent.size(), listWrite.size());
      if (!std::equal(listParent.begin(), listParent.begin() + static_cast<std::ptrdiff_t>(nCommon),
                      listWrite.begin())) {
        continue;
      }
      if (listWrite.size() <= listParent.size()) {
        slot.m_bStale = true;
        slot.m_pIndex->Rebuild(nullptr);  // what it holds is not kept alive meanwhile
        continue;
      }
      PathSegments listChild(listWrite.begin(), listWrite.begin() + static_cast<std::ptrdiff_t>(listParent.size() + 1));
      slot.m_pIndex->Update(listChild.back(), detail::Find(m_pRoot, listChild));
    }
  }

  // The paths the writes of one transaction touched, by segment: a node marked written, or one
  // with nodes below it, has had a write at or below its path.
  struct stWritten {
    bool m_bWritten = false;
    std::map<std::string, stWritten, std::less<>> m_mapChildren;
  };

  // False when an earlier write of the transaction touched the path, a path below it or above it,
  // or a leaf sits above it; otherwise pOld is what the file holds there. Adds the path. Walks
  // the path once, in the written paths and in the tree together.
  bool KnownRows(const PathSegments& listSegments, stWritten& written, TreePtr& pOld) const {
    bool bKnown = !listSegments.empty();
    stWritten* pWritten = &written;
    const TreePtr* pAt = &m_pRoot;
    for (const std::string& strKey : listSegments) {
      if (pWritten->m_bWritten) bKnown = false;
      pWritten = &pWritten->m_mapChildren[strKey];
      if (!pAt || !*pAt) {
        pAt = nullptr;
        continue;
      }
      if ((*pAt)->m_leaf) {
        bKnown = false;
        pAt = nullptr;
        continue;
      }
      auto it = (*pAt)->m_mapChildren.find(strKey);
      pAt = it == (*pAt)->m_mapChildren.end() ? nullptr : &it->second;
    }
    if (pWritten->m_bWritten || !pWritten->m_mapChildren.empty()) bKnown = false;
    pWritten->m_bWritten = true;
    if (bKnown) pOld = pAt ? *pAt : nullptr;
    return bKnown;
  }

  void NotifyIfChanged(int nId, stListener& listener) {
    if (!listener.m_bAttached) return;
    TreePtr pNow = detail::Find(m_pRoot, listener.m_listSegments);
    if (pNow == listener.m_pLast) return;
    if (listener.m_bChildren) {
      detail::Freeze(pNow);
      PushChildChanges(nId, listener.m_pLast, pNow, listener.m_nLimit);
      listener.m_pLast = std::move(pNow);
      return;
    }
    if (detail::Equal(pNow, listener.m_pLast)) return;
    listener.m_pLast = detail::Freeze(pNow);
    PushValue(nId, listener);
  }

  // Both nodes frozen. A leaf counts as a node without children. With a limit, only the last
  // nLimit keys of each side are compared, so a child pushed out of the window is told removed.
  void PushChildChanges(int nId, const TreePtr& pBefore, const TreePtr& pNow, size_t nLimit = 0) {
    static const std::map<std::string, TreePtr, detail::KeyLess> s_mapNone;
    const auto& mapBefore = pBefore && !pBefore->m_leaf ? pBefore->m_mapChildren : s_mapNone;
    const auto& mapNow = pNow && !pNow->m_leaf ? pNow->m_mapChildren : s_mapNone;
    auto windowStart = [nLimit](const auto& map) {
      if (nLimit == 0 || map.size() <= nLimit) return map.begin();
      return std::prev(map.end(), static_cast<std::ptrdiff_t>(nLimit));
    };
    auto push = [&](eChildEvent eKind, const std::string& strKey, const TreePtr& pChild) {
      stGetResult result;
      result.m_bCompleted = true;
      result.m_Snapshot = detail::Access::MakeSnapshot(strKey, pChild);
      m_listEvents.push_back(stEvent{nId, eKind, std::move(result)});
      m_bHasEvents.store(true, std::memory_order_release);
    };
    const detail::KeyLess less;
    auto itBefore = windowStart(mapBefore);
    auto itNow = windowStart(mapNow);
    while (itBefore != mapBefore.end() || itNow != mapNow.end()) {
      if (itNow == mapNow.end() || (itBefore != mapBefore.end() && less(itBefore->first, itNow->first))) {
        push(eChildEvent::Removed, itBefore->first, itBefore->second);
        ++itBefore;
      } else if (itBefore == mapBefore.end() || less(itNow->first, itBefore->first)) {
        push(eChildEvent::Added, itNow->first, itNow->second);
        ++itNow;
      } else {
        if (!detail::Equal(itBefore->second, itNow->second)) push(eChildEvent::Changed, itNow->first, itNow->second);
        ++itBefore;
        ++itNow;
      }
    }
  }

  void PushValue(int nId, const stListener& listener) {
    stGetResult result;
    result.m_bCompleted = true;
    result.m_Snapshot = detail::Access::MakeSnapshot(listener.m_strKey, listener.m_pLast);
    PushEvent(nId, std::move(result));
  }

  void PushEvent(int nId, stGetResult result) {
    m_listEvents.push_back(stEvent{nId, eChildEvent::Changed, std::move(result)});
    m_bHasEvents.store(true, std::memory_order_release);
  }

  std::string ClosedError() const { return "the database is closed: " + m_report.m_strProblem; }

  // Fills m_report: Closed with the problem when the file cannot be used, Recovered with where it
  // was kept when it was damaged and moved aside.
  void OpenFile(const std::string& strFile, eDamagedFile eDamaged) {
    auto close = [this](std::string strProblem) {
      m_report.m_eState = eOpenState::Closed;
      m_report.m_strProblem = std::move(strProblem);
    };
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(strFile).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto pStore = std::make_unique<detail::SqliteStore>();
    std::string strError;
    auto eResult = pStore->Open(strFile, strError);
    if (eResult == detail::SqliteStore::eOpenResult::Corrupt) {
      const std::string strDamage = "the database file " + strFile + " is " + strError;
      if (eDamaged == eDamagedFile::Refuse) {
        close(strDamage + "; it is left as it is");
        return;
      }
      const std::string strAside = MoveAside(strFile);
      if (strAside.empty()) {
        close(strDamage + " and it could not be moved aside");
        return;
      }
      engine::Log("[cloud] " + strDamage + "; kept as " + strAside + ", starting empty");
      m_report.m_eState = eOpenState::Recovered;
      m_report.m_strAside = strAside;
      m_report.m_strProblem = strDamage;
      strError.clear();
      eResult = pStore->Open(strFile, strError);
    }
    if (eResult != detail::SqliteStore::eOpenResult::Ok) {
      close("the database file " + strFile + " cannot be opened: " + strError);
      return;
    }
    size_t nUntaken = 0;
    if (!pStore->Load(m_pRoot, strError, &nUntaken)) {
      close("the database file " + strFile + " cannot be read: " + strError);  // and is left as it is
      return;
    }
    // Rows the tree does not hold would outlive the writes that replace or remove their paths and
    // come back at the next start, so the file is made to hold exactly the tree; a copy of it as
    // it was is kept first.
    if (nUntaken > 0) {
      const std::string strDamage =
          "the database file " + strFile + " holds " + std::to_string(nUntaken) + " unreadable row(s)";
      if (eDamaged == eDamagedFile::Refuse) {
        close(strDamage + "; it is left as it is");
        return;
      }
      const std::string strCopy = AsideName(strFile);
      if (strCopy.empty() || !pStore->CopyTo(strCopy, strError)) {
        close(strDamage + " and no copy of it could be kept (" + strError + "); it is left as it is");
        return;
      }
      if (!pStore->Write({}, m_pRoot, strError)) {
        close(strDamage + " and it could not be rewritten without them: " + strError);
        return;
      }
      engine::Log("[cloud] the database file " + strFile + " held " + std::to_string(nUntaken) +
                  " unreadable row(s); they are dropped and the file as it was is kept as " + strCopy);
      m_report.m_eState = eOpenState::Recovered;
      m_report.m_strAside = strCopy;
      m_report.m_strProblem = strDamage;
    }
    m_pStore = std::move(pStore);
  }

  // "<file>.corrupt", else the first free "<file>.corrupt-N"; "" when every name is taken.
  static std::string AsideName(const std::string& strFile) {
    std::error_code ec;
    std::string strAside = strFile + ".corrupt";
    for (int n = 2; std::filesystem::exists(strAside, ec); ++n) {
      if (n >= 1000) return "";  // a file kept from an earlier failure is never replaced
      strAside = strFile + ".corrupt-" + std::to_string(n);
    }
    return strAside;
  }

  // The unreadable file and its journal go to AsideName; "" when that failed.
  static std::string MoveAside(const std::string& strFile) {
    std::error_code ec;
    const std::string strAside = AsideName(strFile);
    if (strAside.empty()) return "";
    std::filesystem::rename(strFile, strAside, ec);
    if (ec) return "";
    for (const char* szSuffix : {"-wal", "-shm"}) {
      std::error_code ecSide;
      if (std::filesystem::exists(strFile + szSuffix, ecSide)) {
        std::filesystem::rename(strFile + szSuffix, strAside + szSuffix, ecSide);
      }
    }
    return strAside;
  }

  void LoadSeed(const std::string& strSeed) {
    TreePtr pSeed = ReadSeed(strSeed);
    if (!pSeed) return;
    std::string strError;
    if (m_pStore && !m_pStore->Write({}, pSeed, strError)) {
      engine::Log("[cloud] the seed could not be stored: " + strError);
      return;
    }
    m_pRoot = pSeed;
  }

  // The seed file's object as a tree; nullptr (logged) when it cannot be read as one.
  static TreePtr ReadSeed(const std::string& strSeed) {
    const auto text = device::ReadText(strSeed);
    json::stParseResult parsed = json::Parse(text ? *text : std::string_view());
    TreePtr pSeed;
    std::string strError;
    if (!text) {
      strError = "cannot be read";
    } else if (!parsed.Ok()) {
      strError = parsed.m_strError;
    } else if (!parsed.m_Node->IsObject()) {
      strError = "is not a JSON object";
    } else {
      detail::FromJson(parsed.m_Node, pSeed, strError);
    }
    if (!strError.empty()) {
      engine::Log("[cloud] the seed file " + strSeed + " " + strError + "; the database starts empty");
      return nullptr;
    }
    return pSeed;
  }

  std::mutex m_mutex;
  std::condition_variable m_cvWork;
  std::condition_variable m_cvIdle;
  std::deque<std::unique_ptr<stOp>> m_queue;
  bool m_bBusy = false;
  bool m_bStop = false;
  std::thread m_thread;
  std::atomic<std::thread::id> m_workerId{};
  TreePtr m_pRoot;
  std::vector<TreePtr> m_listReplaced;  // worker only
  struct stIndexSlot {
    std::unique_ptr<detail::ChildIndex> m_pIndex;
    bool m_bStale = false;
    uint64_t m_nLastUse = 0;
  };
  // Each costs a little at every write below its node, so only the boards in use keep one.
  static constexpr size_t kMaxIndexes = 16;
  std::vector<stIndexSlot> m_listIndexes;  // worker only
  uint64_t m_nIndexUses = 0;
  std::unique_ptr<detail::Store> m_pStore;
  std::atomic<bool> m_bSyncQueued{false};
  stOpenReport m_report;
  std::map<int, stListener> m_mapListeners;
  std::vector<stEvent> m_listEvents;
  std::atomic<bool> m_bHasEvents{false};
  // Main thread only.
  std::map<int, EventCallback> m_mapCallbacks;
  int m_nNextListenerId = 1;
};

Backend& TheBackend() {
  static Backend s_backend;
  return s_backend;
}

struct stInstances {
  std::mutex m_mutex;
  std::map<std::string, std::unique_ptr<Database>> m_map;
  std::map<std::string, std::unique_ptr<Database>> m_mapCommunityServer;
};

stInstances& Instances() {
  static stInstances s_instances;
  return s_instances;
}

std::vector<Database*> AllInstances() {
  std::lock_guard lock(Instances().m_mutex);
  std::vector<Database*> listAll;
  for (auto* pMap : {&Instances().m_map, &Instances().m_mapCommunityServer}) {
    for (auto& entry : *pMap) listAll.push_back(entry.second.get());
  }
  return listAll;
}

const engine::ResetHook s_resetDatabase{[] { Shutdown(); }};

struct stAccess {
  std::mutex m_mutex;
  std::vector<std::pair<PathSegments, stAccessRule>> m_listRules;
};

stAccess& Access() {
  static stAccess s_access;
  return s_access;
}

thread_local int t_nOperatorWrites = 0;
// The thread that polls the database, where the sign-in the auth sources read lives.
std::atomic<std::thread::id> g_pollThread{};

bool IsLeafOfKind(const detail::stTree* pNode, eAccessKind eKind) {
  if (!pNode || !pNode->m_leaf) return false;
  return eKind == eAccessKind::TEXT ? pNode->m_leaf->IsString() : pNode->m_leaf->IsNumber();
}

const stAccessField* FindField(const std::vector<stAccessField>& listFields, const std::string& strKey) {
  for (const stAccessField& field : listFields) {
    if (field.m_strKey == strKey) return &field;
  }
  return nullptr;
}

// Whether every node at the rule's depth below pNode (at depth nDepth of the pattern) holds only
// the rule's fields.
bool RowsHoldFields(const detail::stTree* pNode, const PathSegments& listRule, size_t nDepth,
                    const std::vector<stAccessField>& listFields) {
  if (!pNode) return true;
  if (nDepth == listRule.size()) {
    if (pNode->m_leaf) return false;
    for (const auto& [strKey, pChild] : pNode->m_mapChildren) {
      const stAccessField* pField = FindField(listFields, strKey);
      if (!pField || !IsLeafOfKind(pChild.get(), pField->m_eKind)) return false;
    }
    return true;
  }
  if (pNode->m_leaf) return true;  // no row lies below a leaf
  if (listRule[nDepth].front() != '$') {
    auto it = pNode->m_mapChildren.find(listRule[nDepth]);
    return it == pNode->m_mapChildren.end() || RowsHoldFields(it->second.get(), listRule, nDepth + 1, listFields);
  }
  for (const auto& entry : pNode->m_mapChildren) {
    if (!RowsHoldFields(entry.second.get(), listRule, nDepth + 1, listFields)) return false;
  }
  return true;
}

// Whether the write passes one rule; true when its path and the rule's do not overlap.
// The create-only, writer and block parts of a rule, for a write that reaches the rule's nodes.
bool PassesRowRule(const stOp& op, const TreePtr& pRoot, const PathSegments& listRule, const stAccessRule& rule) {
  const PathSegments& listWrite = op.m_listSegments;
  const bool bAtRow = listWrite.size() == listRule.size();
  if (rule.m_bCreateOnly && (!bAtRow || !op.m_pValue || detail::Find(pRoot, listWrite))) return false;
  if (!rule.m_strBlockPath.empty()) {
    // "$" is no key character, so the writer goes in before the path is split.
    std::string strBlock = rule.m_strBlockPath;
    if (const size_t nAt = strBlock.find("$writer"); nAt != std::string::npos) strBlock.replace(nAt, 7, op.m_strWriter);
    PathSegments listBlock;
    const bool bBlockPath = !op.m_strWriter.empty() && detail::SplitPath(strBlock, listBlock);
    const TreePtr pEnd = bBlockPath ? detail::Find(pRoot, listBlock) : nullptr;
    if (pEnd && pEnd->m_leaf && pEnd->m_leaf->IsNumber() && pEnd->m_leaf->AsLong() > op.m_lNowTicks) {
      return false;
    }
  }
  if (!op.m_pValue || !bAtRow) return rule.m_strWriterKey.empty() && rule.m_listReservedTexts.empty();
  auto text = [&op](const std::string& strKey) -> const json::Node* {
    auto it = op.m_pValue->m_mapChildren.find(strKey);
    if (it == op.m_pValue->m_mapChildren.end() || !it->second->m_leaf || !it->second->m_leaf->IsString())
      return nullptr;
    return it->second->m_leaf.get();
  };
  if (!rule.m_strWriterKey.empty()) {
    const json::Node* pWriter = text(rule.m_strWriterKey);
    if (op.m_strWriter.empty() || !pWriter || pWriter->AsString() != op.m_strWriter) return false;
  }
  for (const auto& [strKey, strReserved] : rule.m_listReservedTexts) {
    if (const json::Node* pText = text(strKey); pText && pText->AsString() == strReserved) return false;
  }
  return true;
}

// Where a path stands to a rule's pattern: apart from it (they share no node), or at, below or
// above it, with the user id the path gives "$uid".
struct stRuleReach {
  bool m_bApart = false;
  bool m_bAbove = false;
  std::string m_strOwner;
};

stRuleReach ReachOf(const PathSegments& listPath, const PathSegments& listRule) {
  stRuleReach reach;
  const size_t nCommon = std::min(listPath.size(), listRule.size());
  for (size_t n = 0; n < nCommon; ++n) {
    if (listRule[n].front() == '$') {
      if (listRule[n] == "$uid") reach.m_strOwner = listPath[n];
    } else if (listRule[n] != listPath[n]) {
      reach.m_bApart = true;
      return reach;
    }
  }
  reach.m_bAbove = listPath.size() < listRule.size();
  return reach;
}

// Whether the user ("" for nobody signed in) is who the rule names, at that reach.
bool IsWho(eAccessWho eWho, const stRuleReach& reach, const std::string& strUser) {
  switch (eWho) {
    case eAccessWho::ANYONE:
      return true;
    case eAccessWho::SIGNED_IN:
      return !strUser.empty();
    case eAccessWho::OWNER:
      // Above the user's node the access would reach other users' data too.
      return !reach.m_bAbove && !strUser.empty() && reach.m_strOwner == strUser;
    case eAccessWho::NOBODY:
      return false;
  }
  return false;
}

bool PassesRule(const stOp& op, const TreePtr& pRoot, const PathSegments& listRule, const stAccessRule& rule) {
  const PathSegments& listWrite = op.m_listSegments;
  const stRuleReach reach = ReachOf(listWrite, listRule);
  if (reach.m_bApart) return true;
  const bool bWho = IsWho(rule.m_eWrite, reach, op.m_strWriter);
  const bool bRowRule = rule.m_bCreateOnly || !rule.m_strWriterKey.empty() || !rule.m_listReservedTexts.empty() ||
                        !rule.m_strBlockPath.empty();
  if (bWho && bRowRule && !PassesRowRule(op, pRoot, listRule, rule)) return false;
  if (!bWho || rule.m_listFields.empty() || !op.m_pValue) return bWho;
  if (listWrite.size() <= listRule.size()) {
    return RowsHoldFields(op.m_pValue.get(), listRule, listWrite.size(), rule.m_listFields);
  }
  // Inside a row: one of its fields, whole.
  const stAccessField* pField = FindField(rule.m_listFields, listWrite[listRule.size()]);
  return listWrite.size() == listRule.size() + 1 && pField && IsLeafOfKind(op.m_pValue.get(), pField->m_eKind);
}

bool WritePasses(const stOp& op, const TreePtr& pRoot) {
  if (op.m_bRulesPass) return true;
  std::lock_guard lock(Access().m_mutex);
  for (const auto& [listRule, rule] : Access().m_listRules) {
    if (!PassesRule(op, pRoot, listRule, rule)) return false;
  }
  return true;
}

// Who makes an access through the instance from this thread: the community server and the
// operators pass every rule; anyone else is the instance's signed-in user, "" for nobody.
void TakeAccessor(Database& db, stOp& op) {
  op.m_bRulesPass = t_nOperatorWrites > 0 || db.IsCommunityServer();
  if (op.m_bRulesPass) return;
  if (std::this_thread::get_id() == g_pollThread.load()) detail::Access::RefreshAuthUser(db);
  op.m_strWriter = db.WriterID();
}

// "permission denied", logged, when the rules do not let the op's reader read at its path; ""
// when they do. What the tree holds plays no part.
std::string ReadRefusal(const stOp& op) {
  if (op.m_bRulesPass) return {};
  bool bPasses = true;
  {
    std::lock_guard lock(Access().m_mutex);
    for (const auto& [listRule, rule] : Access().m_listRules) {
      const stRuleReach reach = ReachOf(op.m_listSegments, listRule);
      if (!reach.m_bApart && !IsWho(rule.m_eRead, reach, op.m_strWriter)) {
        bPasses = false;
        break;
      }
    }
  }
  if (bPasses) return {};
  const std::string strReader = op.m_strWriter.empty() ? "nobody" : "user " + op.m_strWriter;
  engine::Log("[cloud] permission denied: a read of \"" +
              detail::JoinPath(op.m_listSegments, op.m_listSegments.size()) + "\" by " + strReader + " was refused");
  return "permission denied";
}

void EnqueueWrite(const DatabaseReference& ref, TreePtr pValue, std::string strError, WriteCallback onDone) {
  auto pOp = std::make_unique<stOp>();
  pOp->m_eKind = eOpKind::Write;
  Database& db = ref.GetDatabase();
  pOp->m_pDb = &db;
  TakeAccessor(db, *pOp);
  if (!pOp->m_bRulesPass) pOp->m_lNowTicks = engine::Engine::Instance().UtcNowTicks();
  if (!ref.IsValid()) {
    pOp->m_strError = "invalid path \"" + ref.Path() + "\"";
  } else {
    detail::SplitPath(ref.Path(), pOp->m_listSegments);
    pOp->m_strError = std::move(strError);
  }
  pOp->m_pValue = std::move(pValue);
  pOp->m_fnWrite = std::move(onDone);
  if (t_batch.m_nDepth > 0) {
    t_batch.m_listOps.push_back(std::move(pOp));
    return;
  }
  TheBackend().Enqueue(std::move(pOp));
}

// The batch so far goes ahead of an operation that is not a write, which must see its writes.
void FlushBatch() {
  if (t_batch.m_listOps.empty()) return;
  auto pGroup = std::make_unique<stOp>();
  pGroup->m_eKind = eOpKind::Group;
  pGroup->m_listGroup = std::move(t_batch.m_listOps);
  t_batch.m_listOps.clear();
  TheBackend().Enqueue(std::move(pGroup));
}

void EnqueueJson(const DatabaseReference& ref, const json::NodePtr& value, WriteCallback onDone, bool bAsText = false) {
  TreePtr pValue;
  std::string strError;
  detail::FromJson(value, pValue, strError, bAsText);
  EnqueueWrite(ref, strError.empty() ? std::move(pValue) : nullptr, std::move(strError), std::move(onDone));
}

}  // namespace

// ---- DataSnapshot ----

std::string DataSnapshot::GetRawJsonValue() const { return m_pNode ? detail::ToJson(m_pNode)->ToString() : ""; }

DataSnapshot DataSnapshot::Child(const std::string& path) const {
  PathSegments listSegments;
  if (!detail::SplitPath(path, listSegments)) return {};
  if (listSegments.empty()) return *this;
  return detail::Access::MakeSnapshot(listSegments.back(), detail::Find(m_pNode, listSegments));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> listChildren;
  if (!m_pNode || m_pNode->m_leaf) return listChildren;
  if (m_pOrdered) {
    listChildren.reserve(m_pOrdered->m_list.size());
    for (const auto& [strKey, pChild] : m_pOrdered->m_list) {
      listChildren.push_back(detail::Access::MakeSnapshot(strKey, pChild));
    }
    return listChildren;
  }
  listChildren.reserve(m_pNode->m_mapChildren.size());
  for (const auto& [strKey, pChild] : m_pNode->m_mapChildren) {
    listChildren.push_back(detail::Access::MakeSnapshot(strKey, pChild));
  }
  return listChildren;
}

size_t DataSnapshot::ChildrenCount() const { return m_pNode && !m_pNode->m_leaf ? m_pNode->m_mapChildren.size() : 0; }

json::NodePtr DataSnapshot::Value() const { return detail::ToJson(m_pNode); }

// ---- DatabaseReference ----

DatabaseReference::DatabaseReference() : m_pDb(&Database::DefaultInstance()) {}

DatabaseReference::DatabaseReference(Database* pDb, std::string strPath, bool bValid)
    : m_pDb(pDb), m_strPath(std::move(strPath)), m_bValid(bValid) {}

DatabaseReference DatabaseReference::Child(const std::string& path) const {
  PathSegments listSegments;
  const bool bValid = detail::SplitPath(path, listSegments);
  std::string strPath = m_strPath;
  if (!bValid) {
    strPath += (strPath.empty() ? "" : "/") + path;  // kept for the error text
  } else if (!listSegments.empty()) {
    if (!strPath.empty()) strPath += '/';
    strPath += detail::JoinPath(listSegments, listSegments.size());
  }
  return DatabaseReference(m_pDb, std::move(strPath), m_bValid && bValid);
}

std::string DatabaseReference::Key() const {
  const size_t nSlash = m_strPath.rfind('/');
  return nSlash == std::string::npos ? m_strPath : m_strPath.substr(nSlash + 1);
}

namespace {

std::unique_ptr<stOp> MakeGet(Database* pDb, const DatabaseReference& ref, GetCallback onDone) {
  auto pOp = std::make_unique<stOp>();
  pOp->m_eKind = eOpKind::Get;
  pOp->m_pDb = pDb;
  TakeAccessor(*pDb, *pOp);
  if (!ref.IsValid() || !detail::SplitPath(ref.Path(), pOp->m_listSegments)) {
    pOp->m_strError = "invalid path \"" + ref.Path() + "\"";
  } else {
    pOp->m_strError = ReadRefusal(*pOp);
  }
  pOp->m_strKey = LastKey(pOp->m_listSegments);
  pOp->m_fnGet = std::move(onDone);
  return pOp;
}

// A listener is refused as a read at its path is, once, when it is added: it then gets the
// refusal as its one event.
std::string ListenRefusal(Database& db, const PathSegments& listSegments) {
  stOp op;
  op.m_listSegments = listSegments;
  TakeAccessor(db, op);
  return ReadRefusal(op);
}

void EnqueueGet(std::unique_ptr<stOp> pOp) {
  FlushBatch();
  TheBackend().Enqueue(std::move(pOp));
}

}  // namespace

void DatabaseReference::GetValueAsync(GetCallback onDone) const {
  EnqueueGet(MakeGet(m_pDb, *this, std::move(onDone)));
}

Query DatabaseReference::OrderByChild(const std::string& strPath) const { return Query(*this).OrderByChild(strPath); }

Query DatabaseReference::OrderByKey() const { return Query(*this).OrderByKey(); }

Query DatabaseReference::LimitToLast(int nCount) const { return Query(*this).LimitToLast(nCount); }

// ---- Query ----

Query Query::Failed(std::string strError) const {
  Query query = *this;
  if (query.m_strError.empty()) query.m_strError = std::move(strError);
  return query;
}

Query Query::OrderByChild(const std::string& strPath) const {
  if (m_bOrdered) return Failed("a query is ordered once");
  PathSegments listSegments;
  if (!detail::SplitPath(strPath, listSegments) || listSegments.empty()) {
    return Failed("invalid order path \"" + strPath + "\"");
  }
  Query query = *this;
  query.m_bOrdered = true;
  query.m_eOrder = eOrder::CHILD;
  query.m_strOrderPath = detail::JoinPath(listSegments, listSegments.size());
  return query;
}

Query Query::OrderByKey() const {
  if (m_bOrdered) return Failed("a query is ordered once");
  Query query = *this;
  query.m_bOrdered = true;
  query.m_eOrder = eOrder::KEY;
  return query;
}

Query Query::LimitToLast(int nCount) const {
  if (m_nLimit > 0) return Failed("a query is limited once");
  if (nCount < 1) return Failed("invalid limit " + std::to_string(nCount));
  Query query = *this;
  query.m_nLimit = nCount;
  return query;
}

void Query::GetValueAsync(GetCallback onDone) const {
  std::unique_ptr<stOp> pOp = MakeGet(&m_Reference.GetDatabase(), m_Reference, std::move(onDone));
  pOp->m_bQuery = true;
  if (pOp->m_strError.empty()) pOp->m_strError = m_strError;
  if (m_eOrder == eOrder::CHILD) detail::SplitPath(m_strOrderPath, pOp->m_listOrderPath);
  pOp->m_nLimit = static_cast<size_t>(m_nLimit);
  EnqueueGet(std::move(pOp));
}

void DatabaseReference::SetRawJsonValueAsync(std::string strJson, WriteCallback onDone) const {
  json::stParseResult parsed = json::Parse(strJson);
  if (!parsed.Ok()) {
    EnqueueWrite(*this, nullptr, "malformed JSON: " + parsed.m_strError, std::move(onDone));
    return;
  }
  EnqueueJson(*this, parsed.m_Node, std::move(onDone));
}

void DatabaseReference::SetValueAsync(const std::string& strValue, WriteCallback onDone) const {
  EnqueueJson(*this, json::Node::MakeString(strValue), std::move(onDone));
}

void DatabaseReference::SetValueAsync(int64_t lValue, WriteCallback onDone) const {
  EnqueueJson(*this, json::Node::MakeInt(lValue), std::move(onDone));
}

void DatabaseReference::SetValueAsync(int nValue, WriteCallback onDone) const {
  SetValueAsync(static_cast<int64_t>(nValue), std::move(onDone));
}

void DatabaseReference::SetValueAsync(double dValue, WriteCallback onDone) const {
  EnqueueJson(*this, json::Node::MakeDouble(dValue), std::move(onDone));
}

void DatabaseReference::SetJsonValueAsync(const json::NodePtr& value, WriteCallback onDone) const {
  EnqueueJson(*this, value, std::move(onDone), true);
}

void DatabaseReference::RemoveValueAsync(WriteCallback onDone) const {
  EnqueueWrite(*this, nullptr, "", std::move(onDone));
}

void DatabaseReference::KeepSynced(bool /*bKeep*/) const {}

int DatabaseReference::AddValueListener(GetCallback listener) const {
  PathSegments listSegments;
  const bool bValid = m_bValid && detail::SplitPath(m_strPath, listSegments);
  std::string strError = bValid ? ListenRefusal(*m_pDb, listSegments) : std::string();
  FlushBatch();
  return TheBackend().AddListener(
      m_pDb, std::move(listSegments), bValid, false,
      [fn = std::move(listener)](const stEvent& event) {
        if (fn) fn(event.m_result);
      },
      0, std::move(strError));
}

void DatabaseReference::RemoveValueListener(int nId) const { TheBackend().RemoveListener(nId); }

int DatabaseReference::AddChildListener(ChildCallback listener) const {
  PathSegments listSegments;
  const bool bValid = m_bValid && detail::SplitPath(m_strPath, listSegments);
  std::string strError = bValid ? ListenRefusal(*m_pDb, listSegments) : std::string();
  FlushBatch();
  return TheBackend().AddListener(
      m_pDb, std::move(listSegments), bValid, true,
      [fn = std::move(listener)](const stEvent& event) {
        if (fn) fn(event.m_eChild, event.m_result);
      },
      0, std::move(strError));
}

void DatabaseReference::RemoveChildListener(int nId) const { TheBackend().RemoveListener(nId); }

int Query::AddChildListener(ChildCallback listener) const {
  PathSegments listSegments;
  const bool bValid = m_Reference.IsValid() && detail::SplitPath(m_Reference.Path(), listSegments);
  std::string strError = m_strError;
  if (strError.empty() && m_eOrder == eOrder::CHILD) strError = "child listeners on a query go by key only";
  if (strError.empty() && bValid) strError = ListenRefusal(m_Reference.GetDatabase(), listSegments);
  FlushBatch();
  return TheBackend().AddListener(
      &m_Reference.GetDatabase(), std::move(listSegments), bValid, true,
      [fn = std::move(listener)](const stEvent& event) {
        if (fn) fn(event.m_eChild, event.m_result);
      },
      static_cast<size_t>(m_nLimit), std::move(strError));
}

void Query::RemoveChildListener(int nId) const { TheBackend().RemoveListener(nId); }

// ---- WriteBatch ----

WriteBatch::WriteBatch() { ++t_batch.m_nDepth; }

WriteBatch::~WriteBatch() {
  if (--t_batch.m_nDepth == 0) FlushBatch();
}

// ---- Database ----

Database& Database::DefaultInstance() { return GetInstance(""); }

Database& Database::GetInstance(const std::string& strUrl) {
  stInstances& instances = Instances();
  std::lock_guard lock(instances.m_mutex);
  auto& pDb = instances.m_map[strUrl];
  if (!pDb) pDb.reset(detail::Access::MakeDatabase(strUrl, false));
  return *pDb;
}

Database& Database::CommunityServerInstance(const std::string& strUrl) {
  stInstances& instances = Instances();
  std::lock_guard lock(instances.m_mutex);
  auto& pDb = instances.m_mapCommunityServer[strUrl];
  if (!pDb) pDb.reset(detail::Access::MakeDatabase(strUrl, true));
  return *pDb;
}

void Database::SetAuthUserSource(std::function<std::string()> fnCurrentUid) {
  // Before the first poll the thread setting the source is taken for the polling one.
  std::thread::id none;
  g_pollThread.compare_exchange_strong(none, std::this_thread::get_id());
  {
    std::lock_guard lock(m_writerMutex);
    m_fnAuthUser = std::move(fnCurrentUid);
    m_strAuthUser.clear();
  }
  if (std::this_thread::get_id() == g_pollThread.load()) RefreshAuthUser();
}

void Database::SetLoginUser(std::string strUserID) {
  std::lock_guard lock(m_writerMutex);
  m_strLoginUser = std::move(strUserID);
}

std::string Database::WriterID() const {
  std::lock_guard lock(m_writerMutex);
  return m_strAuthUser.empty() ? m_strLoginUser : m_strAuthUser;
}

void Database::RefreshAuthUser() {
  std::function<std::string()> fnSource;
  {
    std::lock_guard lock(m_writerMutex);
    fnSource = m_fnAuthUser;
  }
  // Asked without the lock: the source may reach anything on its thread.
  std::string strUid = fnSource ? fnSource() : std::string();
  std::lock_guard lock(m_writerMutex);
  m_strAuthUser = std::move(strUid);
}

void Database::ForgetWriters() {
  std::lock_guard lock(m_writerMutex);
  m_fnAuthUser = nullptr;
  m_strAuthUser.clear();
  m_strLoginUser.clear();
}

void Database::PurgeOutstandingWrites() { TheBackend().Purge(this); }

DatabaseReference Database::RootReference() { return DatabaseReference(this, "", true); }

DatabaseReference Database::GetReference(const std::string& path) { return RootReference().Child(path); }

// ---- Process-wide ----

stOpenReport Open(const std::string& strDatabaseFile, const std::string& strSeedFile, eDamagedFile eDamaged) {
  return TheBackend().Open(strDatabaseFile, strSeedFile, eDamaged);
}

stOpenReport OpenServer(const std::string& strConnection, const std::string& strPassword,
                        const std::string& strSeedFile) {
  return TheBackend().OpenServer(strConnection, strPassword, strSeedFile);
}

stOpenReport OpenReport() { return TheBackend().Report(); }

void WaitIdle() {
  FlushBatch();
  TheBackend().WaitIdle();
}

void PollMainThread() {
  g_pollThread = std::this_thread::get_id();
  for (Database* pDb : AllInstances()) detail::Access::RefreshAuthUser(*pDb);
  TheBackend().Poll();
}

App& App::DefaultInstance() {
  static App s_app;
  return s_app;
}

void SetAccessRules(std::vector<stAccessRule> listRules) {
  std::vector<std::pair<PathSegments, stAccessRule>> listParsed;
  for (stAccessRule& rule : listRules) {
    // Split by hand: "$uid" is no key a path may hold.
    PathSegments listSegments;
    const std::string_view strPattern = rule.m_strPattern;
    for (size_t nStart = 0; nStart <= strPattern.size();) {
      size_t nEnd = strPattern.find('/', nStart);
      if (nEnd == std::string_view::npos) nEnd = strPattern.size();
      if (nEnd > nStart) listSegments.emplace_back(strPattern.substr(nStart, nEnd - nStart));
      nStart = nEnd + 1;
    }
    listParsed.emplace_back(std::move(listSegments), std::move(rule));
  }
  std::lock_guard lock(Access().m_mutex);
  Access().m_listRules = std::move(listParsed);
}

OperatorWrites::OperatorWrites() { ++t_nOperatorWrites; }
OperatorWrites::~OperatorWrites() { --t_nOperatorWrites; }

void Shutdown() {
  TheBackend().Shutdown();
  SetAccessRules({});
  App::DefaultInstance().SetAnalyticsCollectionEnabled(false);
  for (Database* pDb : AllInstances()) {
    pDb->SetPersistenceEnabled(true);
    detail::Access::ForgetWriters(*pDb);
  }
}

}  // namespace cloud
