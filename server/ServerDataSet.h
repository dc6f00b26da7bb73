#pragma once
// One parsed request: the arguments of a request body by slot, kept until its handler has
// answered. Absent arguments read as fixed defaults, so a handler never has to ask first.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class ServerDataSet {
 public:
  void Clear();
  bool IsEmpty() const;

  // False, keeping the first value, when the slot is already filled: each parse starts from a
  // cleared set and a body holds each key once, so that only happens through a coding fault.
  bool AddString(ePacketBodyType eKey, std::string strValue);
  // bExact false: the body held no whole 32-bit number there, and nValue is what it read as.
  bool AddInteger(ePacketBodyType eKey, int32_t nValue, bool bExact = true);
  bool AddLong(ePacketBodyType eKey, int64_t lValue);
  bool AddFloat(ePacketBodyType eKey, float fValue);
  bool AddDouble(ePacketBodyType eKey, double dValue);
  bool AddDictionary(ePacketBodyType eKey, json::NodePtr dicValue);
  bool AddArray(ePacketBodyType eKey, json::NodePtr arrValue);

  std::string GetString(ePacketBodyType eKey) const;
  int32_t GetInteger(ePacketBodyType eKey) const;
  // The slot was sent and held a whole 32-bit number: for a handler that must tell a value of
  // 0 from a missing or garbled one.
  bool IsExactInteger(ePacketBodyType eKey) const;
  int64_t GetLong(ePacketBodyType eKey) const;
  float GetFloat(ePacketBodyType eKey) const;
  double GetDouble(ePacketBodyType eKey) const;
  // A new empty object or array when absent, so the caller may fill it without touching the set.
  json::NodePtr GetDictionary(ePacketBodyType eKey) const;
  json::NodePtr GetArray(ePacketBodyType eKey) const;

  const std::map<ePacketBodyType, std::string>& DIC_STRING() const { return m_dicString; }
  const std::map<ePacketBodyType, int32_t>& DIC_INTEGER() const { return m_dicInteger; }
  const std::map<ePacketBodyType, int64_t>& DIC_LONG() const { return m_dicLong; }
  const std::map<ePacketBodyType, double>& DIC_DOUBLE() const { return m_dicDouble; }
  const std::map<ePacketBodyType, json::NodePtr>& DIC_DIC_DATA() const { return m_dicDicData; }
  const std::map<ePacketBodyType, json::NodePtr>& DIC_ARR_DATA() const { return m_dicArrData; }

 private:
  std::map<ePacketBodyType, std::string> m_dicString;
  std::map<ePacketBodyType, int32_t> m_dicInteger;
  std::set<ePacketBodyType> m_setInexactInteger;
  std::map<ePacketBodyType, int64_t> m_dicLong;
  // No request slot fills it; kept for handlers that want a float argument of their own.
  std::map<ePacketBodyType, float> m_dicFloat;
  std::map<ePacketBodyType, double> m_dicDouble;
  std::map<ePacketBodyType, json::NodePtr> m_dicDicData;
  std::map<ePacketBodyType, json::NodePtr> m_dicArrData;
};
