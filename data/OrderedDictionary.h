#pragma once
// A text-keyed dictionary that enumerates in the order entries were added: data tables are read
// in text order and several callers rely on walking records in that order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/TextHash.h"

template <class TValue>
class OrderedDictionary {
 public:
  using Entry = std::pair<const std::string, TValue>;

  OrderedDictionary() = default;
  // A table's records belong to the one manager that read them; copying them is never meant.
  OrderedDictionary(const OrderedDictionary&) = delete;
  OrderedDictionary& operator=(const OrderedDictionary&) = delete;

  // Stores the value under a new key; false, storing nothing, when the key is already there.
  bool Add(std::string strKey, TValue value) {
    const uint64_t lHash = text::HashText(strKey);
    if (_Find(strKey, lHash) != kNotFound) return false;
    _Reserve(m_listEntries.size() + 1);
    // Entries first: should storing throw, the index still names only entries that exist.
    m_listEntries.emplace_back(std::move(strKey), std::move(value));
    _Place(_Slot(lHash, m_listEntries.size() - 1));
    return true;
  }
  TValue* Find(std::string_view strKey) {
    const size_t nPos = _Find(strKey, text::HashText(strKey));
    return nPos == kNotFound ? nullptr : &m_listEntries[nPos].second;
  }
  const TValue* Find(std::string_view strKey) const {
    const size_t nPos = _Find(strKey, text::HashText(strKey));
    return nPos == kNotFound ? nullptr : &m_listEntries[nPos].second;
  }
  bool Contains(std::string_view strKey) const { return _Find(strKey, text::HashText(strKey)) != kNotFound; }
  size_t Size() const { return m_listEntries.size(); }
  bool Empty() const { return m_listEntries.empty(); }
  void Reserve(size_t nCount) { _Reserve(nCount); }
  void Clear() {
    m_listSlots.clear();
    m_listEntries.clear();
  }

  auto begin() const { return m_listEntries.begin(); }
  auto end() const { return m_listEntries.end(); }
  auto begin() { return m_listEntries.begin(); }
  auto end() { return m_listEntries.end(); }

 private:
  static constexpr size_t kNotFound = static_cast<size_t>(-1);
  static constexpr size_t kMinSlots = 16;

  // Open addressing in one flat array instead of a node per entry: a table of many thousand rows
  // is read with one cache line touched per lookup, and dropped with one free. A slot holds the
  // upper half of the key's hash, which also picks the slot, and the entry's position + 1 (0 is
  // an empty slot); so growing never reads a key again. At most half the slots are used.
  static uint64_t _Slot(uint64_t lHash, size_t nPos) {
    return (lHash & 0xffffffff00000000ull) | static_cast<uint64_t>(nPos + 1);
  }
  static size_t _Home(uint64_t lSlot) { return static_cast<size_t>(lSlot >> 32); }
  static size_t _Position(uint64_t lSlot) { return static_cast<size_t>(lSlot & 0xffffffffu) - 1; }

  size_t _Find(std::string_view strKey, uint64_t lHash) const {
    if (m_listSlots.empty()) return kNotFound;
    const uint64_t lTag = lHash >> 32;
    const size_t nMask = m_listSlots.size() - 1;
    for (size_t nSlot = _Home(lHash) & nMask;; nSlot = (nSlot + 1) & nMask) {
      const uint64_t lSlot = m_listSlots[nSlot];
      if (lSlot == 0) return kNotFound;
      if ((lSlot >> 32) == lTag && text::SameText(m_listEntries[_Position(lSlot)].first, strKey)) {
        return _Position(lSlot);
      }
    }
  }

  void _Place(uint64_t lSlot) {
    const size_t nMask = m_listSlots.size() - 1;
    size_t nSlot = _Home(lSlot) & nMask;
    while (m_listSlots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_listSlots[nSlot] = lSlot;
  }

  void _Reserve(size_t nCount) {
    if (nCount * 2 <= m_listSlots.size()) return;
    size_t nSlots = kMinSlots;
    while (nSlots < nCount * 2) nSlots *= 2;
    std::vector<uint64_t> listOld(nSlots, 0);
    listOld.swap(m_listSlots);
    for (const uint64_t lSlot : listOld) {
      if (lSlot != 0) _Place(lSlot);
    }
  }

  std::deque<Entry> m_listEntries;  // never moved when appending: Find's pointers stay valid
  std::vector<uint64_t> m_listSlots;
};
