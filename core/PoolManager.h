#pragma once
// Fixed rings of reusable collections and text builders, so loops that need a scratch container
// do not allocate one. A handed-out element comes round again, emptied, after a full turn of its
// ring: use it at once and keep no reference. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/common/AnyValue.h"

template <class T>
class CyclePool {
 public:
  // A ring needs at least one element to hand out.
  explicit CyclePool(int nSize) : m_listData(static_cast<size_t>(nSize > 0 ? nSize : 1)) {}

  // Steps first, so the first call gives element 1 (element 0 when the ring has one element).
  T& GetPoolData() {
    ++m_nIndex;
    if (m_nIndex >= static_cast<int>(m_listData.size())) m_nIndex = 0;
    return m_listData[static_cast<size_t>(m_nIndex)];
  }

  // The element handed out last.
  int INDEX() const { return m_nIndex; }

 private:
  std::vector<T> m_listData;
  int m_nIndex = 0;
};

class PoolManager : public BaseManager<PoolManager> {
 public:
  static constexpr int kDictionaryCount = 200;
  static constexpr int kArrayListCount = 200;
  static constexpr int kListLongCount = 30;
  static constexpr int kStringBuilderCount = 300;

  void InitData() override;

  AnyDictionary& GetDictionary();
  std::vector<AnyValue>& GetArrayList();
  std::vector<int64_t>& GetListLong();
  std::string& GetStringBuilder();

 private:
  std::unique_ptr<CyclePool<AnyDictionary>> m_dictionaryPool;
  std::unique_ptr<CyclePool<std::vector<AnyValue>>> m_arrListPool;
  std::unique_ptr<CyclePool<std::vector<int64_t>>> m_listLongPool;
  std::unique_ptr<CyclePool<std::string>> m_listStringBuilder;
};
