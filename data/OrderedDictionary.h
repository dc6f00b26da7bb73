#pragma once
// A text-keyed dictionary that enumerates in the order entries were added: data tables are read
// in text order and several callers rely on walking records in that order.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

template <class TValue>
class OrderedDictionary {
 public:
  using Entry = std::pair<const std::string, TValue>;

  OrderedDictionary() = default;
  // The index points into the entries, so copies would point into the wrong object.
  OrderedDictionary(const OrderedDictionary&) = delete;
  OrderedDictionary& operator=(const OrderedDictionary&) = delete;

  // Stores the value under a new key; false, storing nothing, when the key is already there.
  bool Add(std::string strKey, TValue value) {
    if (m_dicIndex.contains(std::string_view(strKey))) return false;
    Entry& entry = m_listEntries.emplace_back(std::move(strKey), std::move(value));
    // Deque elements never move when appending, so the view stays valid.
    m_dicIndex.emplace(std::string_view(entry.first), m_listEntries.size() - 1);
    return true;
  }
  TValue* Find(std::string_view strKey) {
    const auto it = m_dicIndex.find(strKey);
    return it == m_dicIndex.end() ? nullptr : &m_listEntries[it->second].second;
  }
  const TValue* Find(std::string_view strKey) const {
    const auto it = m_dicIndex.find(strKey);
    return it == m_dicIndex.end() ? nullptr : &m_listEntries[it->second].second;
  }
  bool Contains(std::string_view strKey) const { return m_dicIndex.contains(strKey); }
  size_t Size() const { return m_listEntries.size(); }
  bool Empty() const { return m_listEntries.empty(); }
  void Reserve(size_t nCount) { m_dicIndex.reserve(nCount); }
  void Clear() {
    m_dicIndex.clear();
    m_listEntries.clear();
  }

  auto begin() const { return m_listEntries.begin(); }
  auto end() const { return m_listEntries.end(); }
  auto begin() { return m_listEntries.begin(); }
  auto end() { return m_listEntries.end(); }

 private:
  std::deque<Entry> m_listEntries;
  std::unordered_map<std::string_view, size_t> m_dicIndex;
};
