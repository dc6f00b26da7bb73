#pragma once
// The guild records' tables: keyed by a 64-bit id and walked in the order the records came. A
// guild holds tens of records of a kind, so a list searched in order serves better than a tree
// beside a second list for the order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class TValue>
class GuildRecordTable {
 public:
  using Entry = std::pair<int64_t, TValue>;

  TValue* Find(int64_t lID) {
    for (Entry& entry : m_listEntry) {
      if (entry.first == lID) return &entry.second;
    }
    return nullptr;
  }
  const TValue* Find(int64_t lID) const { return const_cast<GuildRecordTable*>(this)->Find(lID); }
  bool Contains(int64_t lID) const { return Find(lID) != nullptr; }
  // Appends under a new id; false, storing nothing, when the id is there already.
  bool Add(int64_t lID, TValue value) {
    if (Contains(lID)) return false;
    m_listEntry.emplace_back(lID, std::move(value));
    return true;
  }
  // The value taken out, the others keeping their order; false when the id is not there.
  bool Take(int64_t lID, TValue& value) {
    const auto it =
        std::find_if(m_listEntry.begin(), m_listEntry.end(), [&](const Entry& e) { return e.first == lID; });
    if (it == m_listEntry.end()) return false;
    value = std::move(it->second);
    m_listEntry.erase(it);
    return true;
  }
  bool Remove(int64_t lID) {
    TValue value;
    return Take(lID, value);
  }
  void Clear() { m_listEntry.clear(); }
  size_t Size() const { return m_listEntry.size(); }
  bool Empty() const { return m_listEntry.empty(); }

  auto begin() const { return m_listEntry.begin(); }
  auto end() const { return m_listEntry.end(); }
  auto begin() { return m_listEntry.begin(); }
  auto end() { return m_listEntry.end(); }

 private:
  std::vector<Entry> m_listEntry;
};
