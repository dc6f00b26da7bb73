/*
 * Stores request arguments in one map per value type and reads them back by slot with a fixed
 * fallback. The Add methods use emplace, so the first value for a slot stays and a second is
 * refused. The Get methods never insert, so reading an absent slot cannot make the set non-empty.
 * Integers have a side set that marks the slots whose value was not exact.
 */
#include "server/ServerDataSet.h"

#include <utility>

namespace {

template <class T>
T _Find(const std::map<ePacketBodyType, T>& dicTable, ePacketBodyType eKey, T defaultValue) {
  // Uses find because operator[] would insert the key and does not compile on a const map.
  const auto it = dicTable.find(eKey);
  return it == dicTable.end() ? defaultValue : it->second;
}

}  // namespace

void ServerDataSet::Clear() {
  m_dicString.clear();
  m_dicInteger.clear();
  m_setInexactInteger.clear();
  m_dicLong.clear();
  m_dicFloat.clear();
  m_dicDouble.clear();
  m_dicDicData.clear();
  m_dicArrData.clear();
}

bool ServerDataSet::IsEmpty() const {
  // The inexact marks need no test, since a mark is only set beside an entry in m_dicInteger.
  return m_dicString.empty() && m_dicInteger.empty() && m_dicLong.empty() && m_dicFloat.empty() &&
         m_dicDouble.empty() && m_dicDicData.empty() && m_dicArrData.empty();
}

bool ServerDataSet::AddString(ePacketBodyType eKey, std::string strValue) {
  return m_dicString.emplace(eKey, std::move(strValue)).second;
}
bool ServerDataSet::AddInteger(ePacketBodyType eKey, int32_t nValue, bool bExact) {
  if (!m_dicInteger.emplace(eKey, nValue).second) return false;
  // Reached only once the value went in, so a refused duplicate cannot mark the first value as
  // inexact.
  if (!bExact) m_setInexactInteger.insert(eKey);
  return true;
}
bool ServerDataSet::AddLong(ePacketBodyType eKey, int64_t lValue) { return m_dicLong.emplace(eKey, lValue).second; }
bool ServerDataSet::AddFloat(ePacketBodyType eKey, float fValue) { return m_dicFloat.emplace(eKey, fValue).second; }
bool ServerDataSet::AddDouble(ePacketBodyType eKey, double dValue) { return m_dicDouble.emplace(eKey, dValue).second; }
bool ServerDataSet::AddDictionary(ePacketBodyType eKey, json::NodePtr dicValue) {
  // Only non-null objects get in, so GetDictionary can hand out a stored node untested.
  if (!dicValue || !dicValue->IsObject()) return false;
  return m_dicDicData.emplace(eKey, std::move(dicValue)).second;
}
bool ServerDataSet::AddArray(ePacketBodyType eKey, json::NodePtr arrValue) {
  if (!arrValue || !arrValue->IsArray()) return false;
  return m_dicArrData.emplace(eKey, std::move(arrValue)).second;
}

std::string ServerDataSet::GetString(ePacketBodyType eKey) const { return _Find(m_dicString, eKey, std::string()); }
int32_t ServerDataSet::GetInteger(ePacketBodyType eKey) const { return _Find(m_dicInteger, eKey, 0); }
bool ServerDataSet::IsExactInteger(ePacketBodyType eKey) const {
  return m_dicInteger.count(eKey) != 0 && m_setInexactInteger.count(eKey) == 0;
}
// The template argument is spelled out because the literal 0 would deduce int against the map's
// int64_t.
int64_t ServerDataSet::GetLong(ePacketBodyType eKey) const { return _Find<int64_t>(m_dicLong, eKey, 0); }
float ServerDataSet::GetFloat(ePacketBodyType eKey) const { return _Find(m_dicFloat, eKey, 0.f); }
double ServerDataSet::GetDouble(ePacketBodyType eKey) const { return _Find(m_dicDouble, eKey, 0.0); }

json::NodePtr ServerDataSet::GetDictionary(ePacketBodyType eKey) const {
  const auto it = m_dicDicData.find(eKey);
  return it == m_dicDicData.end() ? json::Node::MakeObject() : it->second;
}

json::NodePtr ServerDataSet::GetArray(ePacketBodyType eKey) const {
  const auto it = m_dicArrData.find(eKey);
  return it == m_dicArrData.end() ? json::Node::MakeArray() : it->second;
}
