/*
 * Turns the members of a request body into typed arguments on the server-side user, filed under
 * message type and slot key. ProcessBody parses each member's name into a key, finds the slot's
 * reader in a constant table and passes the member to it. The reader takes out the value its slot
 * type calls for and hands it to the user's AddPacket method. The readers use pUser unchecked, so
 * ProcessBody tests it first.
 */
#include "server/VirtualServerBodyProcess.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/VornaGlobal.h"
#include "server/BaseDataBase.h"

namespace {

// The table is indexed by the enum value itself, so TO_ARRAY_2 has to stay the highest request
// slot; a higher one would index past the end.
constexpr size_t kRequestSlotCount = static_cast<size_t>(ePacketBodyType::TO_ARRAY_2) + 1;

using HandlerTable = std::array<PacketBodyProcessHandler, kRequestSlotCount>;

// Built on the first call and constant afterwards. Entries that no fill covers stay null, which
// ProcessBody takes as nothing to read.
const HandlerTable& _Table() {
  static const HandlerTable arrTable = [] {
    HandlerTable arr{};
    // Both ends are included, so STRING_DATA_1 to STRING_DATA_5 must be numbered consecutively for
    // the loop to set exactly those entries.
    auto fill = [&arr](ePacketBodyType eFirst, ePacketBodyType eLast, PacketBodyProcessHandler fnHandler) {
      for (int n = static_cast<int>(eFirst); n <= static_cast<int>(eLast); ++n) arr[static_cast<size_t>(n)] = fnHandler;
    };
    fill(ePacketBodyType::STRING_DATA_1, ePacketBodyType::STRING_DATA_5, &VirtualServerBodyProcess::OnStringData);
    fill(ePacketBodyType::LONG_DATA_1, ePacketBodyType::LONG_DATA_5, &VirtualServerBodyProcess::OnLongData);
    fill(ePacketBodyType::INT_DATA_1, ePacketBodyType::INT_DATA_5, &VirtualServerBodyProcess::OnIntData);
    fill(ePacketBodyType::DOUBLE_DATA_1, ePacketBodyType::DOUBLE_DATA_5, &VirtualServerBodyProcess::OnDoubleData);
    fill(ePacketBodyType::TO_DICTIONARY_1, ePacketBodyType::TO_DICTIONARY_2,
         &VirtualServerBodyProcess::OnDictionaryData);
    fill(ePacketBodyType::TO_ARRAY_1, ePacketBodyType::TO_ARRAY_2, &VirtualServerBodyProcess::OnArrayData);
    return arr;
  }();
  return arrTable;
}

// A 64-bit argument must be an integer: a fractional number reads as 0 rather than as a
// truncated id that could name another record.
int64_t _ReadLong(const json::NodePtr& dicValue) {
  const json::NodePtr node = dicValue ? dicValue->Get("LONG") : nullptr;
  if (!node) return 0;
  // A whole number held as a double, such as 7.0, passes; 7.5 truncates to 7, differs from itself
  // and gives 0.
  if (node->IsDouble()) {
    const double dValue = node->AsDouble();
    return std::trunc(dValue) == dValue ? node->AsLong() : 0;
  }
  return node->AsLong();
}

}  // namespace

void VirtualServerBodyProcess::InitData() { (void)_Table(); }

PacketBodyProcessHandler VirtualServerBodyProcess::GetHandler(ePacketBodyType eKey) {
  return IsRequestSlot(eKey) ? _Table()[static_cast<size_t>(eKey)] : nullptr;
}

ePacketResult VirtualServerBodyProcess::ProcessBody(ePacketMessageType eType, const json::NodePtr& nodeBody,
                                                    BaseDataBase* pUser) {
  if (!pUser) return ePacketResult::UNKNOWN_USER;
  if (!nodeBody || nodeBody->IsNull()) return ePacketResult::SUCCESS;
  if (!nodeBody->IsObject()) return ePacketResult::CONDITION_FAILED;
  for (const auto& [strKey, value] : nodeBody->Members()) {
    // Only a starting value: the key is used after a successful parse has replaced it.
    ePacketBodyType eKey = ePacketBodyType::PACKET_RESULT;
    if (!TryParsePacketBodyType(strKey, eKey)) continue;
    const PacketBodyProcessHandler fnHandler = GetHandler(eKey);
    if (!fnHandler) continue;
    // A member that is not an object reaches the reader as null: a long slot then stores 0, while
    // a dictionary slot stores nothing.
    fnHandler(eType, eKey, pUser, value && value->IsObject() ? value : nullptr);
  }
  return ePacketResult::SUCCESS;
}

void VirtualServerBodyProcess::OnStringData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                            const json::NodePtr& dicValue) {
  std::string strValue = VornaGlobal::GetString(dicValue, "STRING");
  if (!strValue.empty()) pUser->AddPacketString(eType, eKey, std::move(strValue));
}

void VirtualServerBodyProcess::OnLongData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                          const json::NodePtr& dicValue) {
  pUser->AddPacketLong(eType, eKey, _ReadLong(dicValue));
}

void VirtualServerBodyProcess::OnIntData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                         const json::NodePtr& dicValue) {
  const json::Node* pMember = dicValue ? dicValue->Find("INT") : nullptr;
  // Read as the other slots are; a handler that must refuse a garbled value asks IsExactInteger.
  bool bExact = false;
  // 3.0 is exact; 3.5 fails the truncation test and 2147483648 the range test. The comparison is
  // made in double, which holds every int32_t value without rounding.
  if (pMember && pMember->IsNumber()) {
    const double dValue = pMember->AsDouble();
    bExact = std::trunc(dValue) == dValue && dValue >= std::numeric_limits<int32_t>::min() &&
             dValue <= std::numeric_limits<int32_t>::max();
  }
  pUser->AddPacketInt(eType, eKey, VornaGlobal::GetInteger(dicValue, "INT"), bExact);
}

void VirtualServerBodyProcess::OnDoubleData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                            const json::NodePtr& dicValue) {
  pUser->AddPacketDouble(eType, eKey, VornaGlobal::GetDouble(dicValue, "DOUBLE"));
}

void VirtualServerBodyProcess::OnDictionaryData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                                const json::NodePtr& dicValue) {
  // The slot's whole object is the argument; there is no inner key as in the other slots.
  if (dicValue) pUser->AddPacketDictionary(eType, eKey, dicValue);
}

void VirtualServerBodyProcess::OnArrayData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                           const json::NodePtr& dicValue) {
  if (json::NodePtr arrValue = VornaGlobal::GetArray(dicValue, "ARRAY")) pUser->AddPacketArray(eType, eKey, arrValue);
}
