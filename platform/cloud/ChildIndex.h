#pragma once
// The children of one node in an order by one of their values, kept up to date by the writes
// below the node, so a query reads its last N children without going over all of them.

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/cloud/Tree.h"

namespace cloud::detail {

class ChildIndex {
 public:
  ChildIndex(PathSegments listParent, PathSegments listOrderPath)
      : m_listParent(std::move(listParent)), m_listOrderPath(std::move(listOrderPath)) {}

  const PathSegments& Parent() const { return m_listParent; }
  const PathSegments& OrderPath() const { return m_listOrderPath; }
  // Every child of pParent afresh (none for a missing node or a leaf).
  void Rebuild(const TreePtr& pParent);
  // The child under strKey is now pChild; nullptr when it is gone.
  void Update(const std::string& strKey, const TreePtr& pChild);
  // The last nLimit children in order (every child for 0), first to last.
  void Last(size_t nLimit, stOrderedChildren& listOut) const;
  size_t Size() const { return m_setEntries.size(); }

 private:
  struct stEntry {
    stOrderValue m_value;
    std::string m_strKey;
    TreePtr m_pChild;
  };
  struct EntryLess {
    bool operator()(const stEntry& a, const stEntry& b) const {
      return OrderLess(a.m_value, a.m_strKey, b.m_value, b.m_strKey);
    }
  };
  using EntrySet = std::set<stEntry, EntryLess>;

  PathSegments m_listParent;
  PathSegments m_listOrderPath;
  EntrySet m_setEntries;
  std::unordered_map<std::string, EntrySet::iterator> m_mapByKey;
};

}  // namespace cloud::detail
