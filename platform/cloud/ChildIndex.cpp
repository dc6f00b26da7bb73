/*
 * Keeps one node's children sorted in a set, with a hash map from child key to set position.
 * Rebuild fills both and Update changes both together, so a child's old entry is found without
 * knowing its former order value, and Last walks the set's tail.
 */
#include "platform/cloud/ChildIndex.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace cloud::detail {

void ChildIndex::Rebuild(const TreePtr& pParent) {
  m_setEntries.clear();
  m_mapByKey.clear();
  if (!pParent || pParent->m_leaf) return;
  // Sorted first, then put in at the end one after another: no descent of the set per child.
  std::vector<stEntry> listEntries;
  listEntries.reserve(pParent->m_mapChildren.size());
  for (const auto& [strKey, pChild] : pParent->m_mapChildren) {
    listEntries.push_back(stEntry{OrderValueOf(pChild, m_listOrderPath), strKey, pChild});
  }
  std::sort(listEntries.begin(), listEntries.end(), EntryLess());
  m_mapByKey.reserve(listEntries.size());
  for (stEntry& entry : listEntries) {
    const auto it = m_setEntries.emplace_hint(m_setEntries.end(), std::move(entry));
    // Reads the key from the stored entry, as the local one has been moved from.
    m_mapByKey.emplace(it->m_strKey, it);
  }
}

void ChildIndex::Update(const std::string& strKey, const TreePtr& pChild) {
  auto it = m_mapByKey.find(strKey);
  if (it != m_mapByKey.end()) {
    // The order value is part of the sort key, so a changed child is erased and inserted anew;
    // until then its map iterator dangles.
    m_setEntries.erase(it->second);
    if (!pChild) {
      m_mapByKey.erase(it);
      return;
    }
  } else if (!pChild) {
    return;
  }
  const auto itEntry = m_setEntries.insert(stEntry{OrderValueOf(pChild, m_listOrderPath), strKey, pChild}).first;
  if (it != m_mapByKey.end()) {
    it->second = itEntry;
  } else {
    m_mapByKey.emplace(strKey, itEntry);
  }
}

void ChildIndex::Last(size_t nLimit, stOrderedChildren& listOut) const {
  listOut.m_list.clear();
  // Capping keeps std::prev within the set: limit 3 with 2 held starts at the first.
  const size_t nHeld = nLimit == 0 ? m_setEntries.size() : std::min(nLimit, m_setEntries.size());
  listOut.m_list.reserve(nHeld);
  auto it = std::prev(m_setEntries.end(), static_cast<std::ptrdiff_t>(nHeld));
  for (; it != m_setEntries.end(); ++it) listOut.m_list.emplace_back(it->m_strKey, it->m_pChild);
}

}  // namespace cloud::detail
