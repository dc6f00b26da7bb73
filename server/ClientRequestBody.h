#pragma once
// A request body written slot by slot in the order the calls are made; the catalogue's sends read
// as their slot lists.

#include <cstdint>
#include <string>

#include "platform/json/Json.h"
#include "server/ClientBodyMaker.h"

class ClientRequestBody {
 public:
  ClientRequestBody() : m_Body(json::Node::MakeObject()) {}

  ClientRequestBody& String1(const std::string& strValue) { return _Do(&ClientBodyMaker::SetStringData_1, strValue); }
  ClientRequestBody& String2(const std::string& strValue) { return _Do(&ClientBodyMaker::SetStringData_2, strValue); }
  ClientRequestBody& Long1(int64_t lValue) { return _Do(&ClientBodyMaker::SetLongData_1, lValue); }
  ClientRequestBody& Long2(int64_t lValue) { return _Do(&ClientBodyMaker::SetLongData_2, lValue); }
  ClientRequestBody& Int1(int32_t nValue) { return _Do(&ClientBodyMaker::SetIntData_1, nValue); }
  ClientRequestBody& Int2(int32_t nValue) { return _Do(&ClientBodyMaker::SetIntData_2, nValue); }
  ClientRequestBody& Int3(int32_t nValue) { return _Do(&ClientBodyMaker::SetIntData_3, nValue); }
  ClientRequestBody& Double1(double dValue) { return _Do(&ClientBodyMaker::SetDoubleData_1, dValue); }
  // A value that is no object (or array) is sent as an empty one: the handler reads the slot's kind.
  ClientRequestBody& Dictionary1(const json::NodePtr& dicValue) {
    ClientBodyMaker::SetToDictionary_1(m_Body, dicValue && dicValue->IsObject() ? dicValue : json::Node::MakeObject());
    return *this;
  }
  ClientRequestBody& Array1(const json::NodePtr& arrValue) {
    ClientBodyMaker::SetToArray_1(m_Body, arrValue && arrValue->IsArray() ? arrValue : json::Node::MakeArray());
    return *this;
  }

  const json::NodePtr& BODY() const { return m_Body; }

 private:
  template <class TSetter, class TValue>
  ClientRequestBody& _Do(TSetter fnSet, const TValue& value) {
    fnSet(m_Body, value);
    return *this;
  }

  json::NodePtr m_Body;
};
