#pragma once
// Where the database's tree is kept: one row per leaf, (path, compact JSON of the leaf). The
// client's worker is the only caller. Writes go in transactions, committed before any of them
// counts as done.

#include <string>
#include <vector>

#include "platform/cloud/Tree.h"

namespace cloud::detail {

class Store {
 public:
  virtual ~Store() = default;

  // Replaces what is stored at the path with the leaves of pValue (nullptr removes), in a
  // transaction of its own.
  bool Write(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) {
    if (!Begin(strError)) return false;
    if (WriteInTransaction(listSegments, pValue, strError) && Commit(strError)) return true;
    Rollback();
    return false;
  }
  // The same for several writes, between Begin and Commit; Rollback after any failure.
  virtual bool Begin(std::string& strError) = 0;
  virtual bool WriteInTransaction(const PathSegments& listSegments, const TreePtr& pValue, std::string& strError) = 0;
  // The same when the stored rows at and above the path are known to be those of pOld (no leaf on
  // an ancestor): a store may then touch only the leaves that differ.
  virtual bool WriteChangesInTransaction(const PathSegments& listSegments, const TreePtr& pOld, const TreePtr& pValue,
                                         std::string& strError) = 0;
  virtual bool Commit(std::string& strError) = 0;
  virtual void Rollback() = 0;

  // What others sharing the store changed since the last call: each subtree as it now stands at
  // its path (nullptr where it went), in the order they committed. A store only this process
  // writes has none.
  struct stChange {
    PathSegments m_listSegments;
    TreePtr m_pValue;
  };
  virtual bool TakeChanges(std::vector<stChange>& /*listOut*/, std::string& /*strError*/) { return true; }
  // Stops telling the client of changes; the store stays usable for the operations still queued.
  virtual void StopNotifications() {}
};

}  // namespace cloud::detail
