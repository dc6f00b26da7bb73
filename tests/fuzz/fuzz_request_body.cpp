// The local game server's reader of request bodies on any text: never a crash, a refused body
// stores nothing, and whatever is stored is a well-formed argument of a request slot.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "server/VirtualServerBodyProcess.h"

namespace {

// A single user object lives for the whole process, and each input that parses as JSON is handed
// to ProcessBody under one fixed packet type. The outcome is judged by the result code together
// with what landed in that user's packet data for the type. Clearing that data before each read
// keeps arguments of an earlier input from being taken for this one's. An accepted body is then
// read a second time.
constexpr ePacketMessageType kType = ePacketMessageType::SHOP_BUY;

// The static pointer is filled on the first call and never deleted, so both InitData calls run
// once and later inputs reuse the same user.
BaseDataBase& _User() {
  static BaseDataBase* pUser = [] {
    auto* p = new BaseDataBase("fuzz-user");
    p->InitData();
    VirtualServerBodyProcess::InitData();
    return p;
  }();
  return *pUser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  BaseDataBase& user = _User();
  json::stParseResult parsed = json::Parse(fuzz::AsText(pData, nSize));
  // Text that is not JSON stops here, before the user is touched.
  if (!parsed.Ok()) return 0;
  user.ClearPacketData(kType);
  const ePacketResult eResult = VirtualServerBodyProcess::ProcessBody(kType, parsed.m_Node, &user);
  const ServerDataSet& set = *user.GetPacketData(kType);
  // A null body is accepted just as an object is, while an array such as [1], a string or a number
  // must be refused.
  if (!parsed.m_Node->IsObject() && !parsed.m_Node->IsNull()) {
    FUZZ_CHECK(eResult == ePacketResult::CONDITION_FAILED);
    FUZZ_CHECK(set.IsEmpty());
    return 0;
  }
  FUZZ_CHECK(eResult == ePacketResult::SUCCESS);
  for (const auto& [eKey, strValue] : set.DIC_STRING()) {
    FUZZ_CHECK(eKey <= ePacketBodyType::STRING_DATA_5);
    FUZZ_CHECK(!strValue.empty());
  }
  for (const auto& [eKey, lValue] : set.DIC_LONG()) {
    FUZZ_CHECK(eKey >= ePacketBodyType::LONG_DATA_1 && eKey <= ePacketBodyType::LONG_DATA_5);
  }
  for (const auto& [eKey, nValue] : set.DIC_INTEGER()) {
    FUZZ_CHECK(eKey >= ePacketBodyType::INT_DATA_1 && eKey <= ePacketBodyType::INT_DATA_5);
  }
  for (const auto& [eKey, dValue] : set.DIC_DOUBLE()) {
    FUZZ_CHECK(eKey >= ePacketBodyType::DOUBLE_DATA_1 && eKey <= ePacketBodyType::DOUBLE_DATA_5);
  }
  for (const auto& [eKey, dicValue] : set.DIC_DIC_DATA()) {
    FUZZ_CHECK(eKey == ePacketBodyType::TO_DICTIONARY_1 || eKey == ePacketBodyType::TO_DICTIONARY_2);
    FUZZ_CHECK(dicValue && dicValue->IsObject());
  }
  for (const auto& [eKey, arrValue] : set.DIC_ARR_DATA()) {
    FUZZ_CHECK(eKey == ePacketBodyType::TO_ARRAY_1 || eKey == ePacketBodyType::TO_ARRAY_2);
    FUZZ_CHECK(arrValue && arrValue->IsArray());
  }
  // Reading again from a cleared set gives the same arguments: no duplicate-key failure.
  const size_t nLongs = set.DIC_LONG().size();
  // The count is taken before this clear because set is a reference to the user's own data, not a
  // copy.
  user.ClearPacketData(kType);
  FUZZ_CHECK(VirtualServerBodyProcess::ProcessBody(kType, parsed.m_Node, &user) == ePacketResult::SUCCESS);
  FUZZ_CHECK(user.GetPacketData(kType)->DIC_LONG().size() == nLongs);
  return 0;
}
