#pragma once
// Records of one manager by unique id, enumerated in the order they were added. The dictionary
// owns its records; removing one destroys it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
class InstanceDictionary {
 public:
  using Entry = std::pair<const int64_t, std::unique_ptr<T>>;

  InstanceDictionary() = default;
  InstanceDictionary(const InstanceDictionary&) = delete;
  InstanceDictionary& operator=(const InstanceDictionary&) = delete;

  // False, keeping nothing, for null or an id already held.
  bool Add(int64_t lUniqueID, std::unique_ptr<T> pData) {
    if (!pData || m_dicIndex.contains(lUniqueID)) return false;
    m_listEntries.emplace_back(lUniqueID, std::move(pData));
    m_dicIndex.emplace(lUniqueID, stIndex{std::prev(m_listEntries.end()), m_nNextOrder++});
    return true;
  }
  T* Find(int64_t lUniqueID) const {
    const auto it = m_dicIndex.find(lUniqueID);
    return it == m_dicIndex.end() ? nullptr : it->second.m_itEntry->second.get();
  }
  bool Contains(int64_t lUniqueID) const { return m_dicIndex.contains(lUniqueID); }
  // The record taken out, or null when the id was not held.
  std::unique_ptr<T> Take(int64_t lUniqueID) {
    const auto it = m_dicIndex.find(lUniqueID);
    if (it == m_dicIndex.end()) return nullptr;
    std::unique_ptr<T> pData = std::move(it->second.m_itEntry->second);
    m_listEntries.erase(it->second.m_itEntry);
    m_dicIndex.erase(it);
    return pData;
  }
  bool Remove(int64_t lUniqueID) { return Take(lUniqueID) != nullptr; }
  size_t Size() const { return m_listEntries.size(); }
  bool Empty() const { return m_listEntries.empty(); }
  void Clear() {
    m_dicIndex.clear();
    m_listEntries.clear();
  }

  // The records as pointers to one of their bases, in enumeration order.
  template <class B>
  std::vector<B*> ToList() const {
    std::vector<B*> list;
    list.reserve(m_listEntries.size());
    for (const Entry& entry : m_listEntries) list.push_back(entry.second.get());
    return list;
  }
  // The records of the list held here under their own id, in enumeration order, each once: the
  // cost grows with the list, not with the dictionary. The records must be alive.
  template <class B>
  std::vector<B*> HeldInOrder(const std::vector<B*>& listData) const {
    std::vector<std::pair<uint64_t, B*>> listHeld;
    for (B* pData : listData) {
      const auto it = pData ? m_dicIndex.find(pData->UNIQUE_ID()) : m_dicIndex.end();
      if (it != m_dicIndex.end() && static_cast<const B*>(it->second.m_itEntry->second.get()) == pData)
        listHeld.emplace_back(it->second.m_nOrder, pData);
    }
    std::sort(listHeld.begin(), listHeld.end());
    listHeld.erase(std::unique(listHeld.begin(), listHeld.end()), listHeld.end());
    std::vector<B*> list;
    list.reserve(listHeld.size());
    for (const auto& [nOrder, pData] : listHeld) list.push_back(pData);
    return list;
  }

  auto begin() const { return m_listEntries.begin(); }
  auto end() const { return m_listEntries.end(); }

 private:
  // Enumeration order is the order of adding, so an entry's count of adds orders it.
  struct stIndex {
    typename std::list<Entry>::iterator m_itEntry;
    uint64_t m_nOrder = 0;
  };
  std::list<Entry> m_listEntries;
  std::unordered_map<int64_t, stIndex> m_dicIndex;
  uint64_t m_nNextOrder = 0;
};
