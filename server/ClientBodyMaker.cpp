/*
 * Writes typed arguments into a request body, each under the name of its packet body type.
 * Strings, numbers and arrays pass through _SetSlot, which wraps the value in a small object whose
 * single inner key tells its type; dictionaries are set on the body directly. The number in a
 * setter's name picks the slot, so a body carries at most five values of each scalar type, two
 * dictionaries and two arrays. A null body makes a call do nothing.
 */
#include "server/ClientBodyMaker.h"

#include <utility>

// Builds the wrapped form: SetIntData_1 with 7 puts {"INT": 7} under the name of INT_DATA_1. The
// inner key has to match the slot's type, and nothing here checks that the two agree, so a new
// setter must pair them itself.
void ClientBodyMaker::_SetSlot(const json::NodePtr& body, ePacketBodyType eKey, const char* pInnerKey,
                               json::NodePtr value) {
  if (!body) return;
  // A new object for each call, so a slot never gathers inner keys from earlier calls.
  json::NodePtr slot = json::Node::MakeObject();
  slot->Set(pInnerKey, std::move(value));
  body->Set(GetPacketBodyTypeName(eKey), std::move(slot));
}

// The text is stored as it comes; an empty string still makes a slot, which differs from not
// calling the setter at all.
void ClientBodyMaker::SetStringData_1(const json::NodePtr& body, const std::string& strValue) {
  _SetSlot(body, ePacketBodyType::STRING_DATA_1, "STRING", json::Node::MakeString(strValue));
}
void ClientBodyMaker::SetStringData_2(const json::NodePtr& body, const std::string& strValue) {
  _SetSlot(body, ePacketBodyType::STRING_DATA_2, "STRING", json::Node::MakeString(strValue));
}
void ClientBodyMaker::SetStringData_3(const json::NodePtr& body, const std::string& strValue) {
  _SetSlot(body, ePacketBodyType::STRING_DATA_3, "STRING", json::Node::MakeString(strValue));
}
void ClientBodyMaker::SetStringData_4(const json::NodePtr& body, const std::string& strValue) {
  _SetSlot(body, ePacketBodyType::STRING_DATA_4, "STRING", json::Node::MakeString(strValue));
}
void ClientBodyMaker::SetStringData_5(const json::NodePtr& body, const std::string& strValue) {
  _SetSlot(body, ePacketBodyType::STRING_DATA_5, "STRING", json::Node::MakeString(strValue));
}
// Long and int slots both hold nodes from MakeInt, so the slot name and the inner key are what
// tell a 64-bit argument from a 32-bit one.
void ClientBodyMaker::SetLongData_1(const json::NodePtr& body, int64_t lValue) {
  _SetSlot(body, ePacketBodyType::LONG_DATA_1, "LONG", json::Node::MakeInt(lValue));
}
void ClientBodyMaker::SetLongData_2(const json::NodePtr& body, int64_t lValue) {
  _SetSlot(body, ePacketBodyType::LONG_DATA_2, "LONG", json::Node::MakeInt(lValue));
}
void ClientBodyMaker::SetLongData_3(const json::NodePtr& body, int64_t lValue) {
  _SetSlot(body, ePacketBodyType::LONG_DATA_3, "LONG", json::Node::MakeInt(lValue));
}
void ClientBodyMaker::SetLongData_4(const json::NodePtr& body, int64_t lValue) {
  _SetSlot(body, ePacketBodyType::LONG_DATA_4, "LONG", json::Node::MakeInt(lValue));
}
void ClientBodyMaker::SetLongData_5(const json::NodePtr& body, int64_t lValue) {
  _SetSlot(body, ePacketBodyType::LONG_DATA_5, "LONG", json::Node::MakeInt(lValue));
}
void ClientBodyMaker::SetIntData_1(const json::NodePtr& body, int32_t nValue) {
  _SetSlot(body, ePacketBodyType::INT_DATA_1, "INT", json::Node::MakeInt(nValue));
}
void ClientBodyMaker::SetIntData_2(const json::NodePtr& body, int32_t nValue) {
  _SetSlot(body, ePacketBodyType::INT_DATA_2, "INT", json::Node::MakeInt(nValue));
}
void ClientBodyMaker::SetIntData_3(const json::NodePtr& body, int32_t nValue) {
  _SetSlot(body, ePacketBodyType::INT_DATA_3, "INT", json::Node::MakeInt(nValue));
}
void ClientBodyMaker::SetIntData_4(const json::NodePtr& body, int32_t nValue) {
  _SetSlot(body, ePacketBodyType::INT_DATA_4, "INT", json::Node::MakeInt(nValue));
}
void ClientBodyMaker::SetIntData_5(const json::NodePtr& body, int32_t nValue) {
  _SetSlot(body, ePacketBodyType::INT_DATA_5, "INT", json::Node::MakeInt(nValue));
}
// A whole number such as 3.0 still goes in through MakeDouble under "DOUBLE"; the slot follows the
// argument's declared type, not its value.
void ClientBodyMaker::SetDoubleData_1(const json::NodePtr& body, double dValue) {
  _SetSlot(body, ePacketBodyType::DOUBLE_DATA_1, "DOUBLE", json::Node::MakeDouble(dValue));
}
void ClientBodyMaker::SetDoubleData_2(const json::NodePtr& body, double dValue) {
  _SetSlot(body, ePacketBodyType::DOUBLE_DATA_2, "DOUBLE", json::Node::MakeDouble(dValue));
}
void ClientBodyMaker::SetDoubleData_3(const json::NodePtr& body, double dValue) {
  _SetSlot(body, ePacketBodyType::DOUBLE_DATA_3, "DOUBLE", json::Node::MakeDouble(dValue));
}
void ClientBodyMaker::SetDoubleData_4(const json::NodePtr& body, double dValue) {
  _SetSlot(body, ePacketBodyType::DOUBLE_DATA_4, "DOUBLE", json::Node::MakeDouble(dValue));
}
void ClientBodyMaker::SetDoubleData_5(const json::NodePtr& body, double dValue) {
  _SetSlot(body, ePacketBodyType::DOUBLE_DATA_5, "DOUBLE", json::Node::MakeDouble(dValue));
}
// Bypasses _SetSlot, hence its own null check. The entries sit right under the slot name: {"12":
// x} is stored as that object, with no inner key between.
void ClientBodyMaker::SetToDictionary_1(const json::NodePtr& body, const json::NodePtr& dicValue) {
  if (body) body->Set(GetPacketBodyTypeName(ePacketBodyType::TO_DICTIONARY_1), dicValue);
}
void ClientBodyMaker::SetToDictionary_2(const json::NodePtr& body, const json::NodePtr& dicValue) {
  if (body) body->Set(GetPacketBodyTypeName(ePacketBodyType::TO_DICTIONARY_2), dicValue);
}
// Unlike a dictionary, an array is wrapped: [1, 2] becomes {"ARRAY": [1, 2]} under the slot name.
void ClientBodyMaker::SetToArray_1(const json::NodePtr& body, const json::NodePtr& arrValue) {
  _SetSlot(body, ePacketBodyType::TO_ARRAY_1, "ARRAY", arrValue);
}
void ClientBodyMaker::SetToArray_2(const json::NodePtr& body, const json::NodePtr& arrValue) {
  _SetSlot(body, ePacketBodyType::TO_ARRAY_2, "ARRAY", arrValue);
}
