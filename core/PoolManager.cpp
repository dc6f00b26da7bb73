/*
 * Builds the four rings in InitData, which BaseManager runs before Instance returns a new manager.
 * Elements are emptied when handed out, not when the caller is done.
 */
#include "core/PoolManager.h"

void PoolManager::InitData() {
  m_dictionaryPool = std::make_unique<CyclePool<AnyDictionary>>(kDictionaryCount);
  m_arrListPool = std::make_unique<CyclePool<std::vector<AnyValue>>>(kArrayListCount);
  m_listLongPool = std::make_unique<CyclePool<std::vector<int64_t>>>(kListLongCount);
  m_listStringBuilder = std::make_unique<CyclePool<std::string>>(kStringBuilderCount);
}

AnyDictionary& PoolManager::GetDictionary() {
  AnyDictionary& dic = m_dictionaryPool->GetPoolData();
  dic.clear();
  return dic;
}

std::vector<AnyValue>& PoolManager::GetArrayList() {
  std::vector<AnyValue>& list = m_arrListPool->GetPoolData();
  list.clear();
  return list;
}

// With 30 lists, the first call gives element 1, the 30th element 0 and the 31st element 1 again,
// cleared under anyone still holding it.
std::vector<int64_t>& PoolManager::GetListLong() {
  std::vector<int64_t>& list = m_listLongPool->GetPoolData();
  list.clear();
  return list;
}

std::string& PoolManager::GetStringBuilder() {
  std::string& str = m_listStringBuilder->GetPoolData();
  str.clear();
  return str;
}
