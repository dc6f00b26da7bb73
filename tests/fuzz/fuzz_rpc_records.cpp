// The partner protocol's record decoders on any bytes, as a peer's frame: every record type
// either decodes or fails with a reason, and what decodes writes bytes that decode and write
// back to the same bytes.

#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "account/GeneratedResolver.h"
#include "account/MessagePackSerializer.h"
#include "account/RpcMessages.h"

namespace {

template <class T>
void Check(std::span<const uint8_t> bytes, const MessagePackSerializerOptions& options) {
  std::optional<T> value;
  if (MessagePackSerializer::Deserialize(bytes, value, options) != msgpk::eReadResult::Ok) return;
  const std::vector<uint8_t> arrFirst = MessagePackSerializer::SerializeOptional(value ? &*value : nullptr, options);
  FUZZ_CHECK(!arrFirst.empty());
  std::optional<T> again;
  FUZZ_CHECK(MessagePackSerializer::Deserialize(arrFirst, again, options) == msgpk::eReadResult::Ok);
  FUZZ_CHECK(again.has_value() == value.has_value());
  FUZZ_CHECK(MessagePackSerializer::SerializeOptional(again ? &*again : nullptr, options) == arrFirst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  MessagePackSerializerOptions options;
  options.Resolver = &GeneratedResolver::Instance();
  const std::span<const uint8_t> bytes(pData, nSize);
  Check<ResponseMessage>(bytes, options);
  Check<HandShakeMessage>(bytes, options);
  Check<PingMessage>(bytes, options);
  Check<RequestMessage>(bytes, options);
  Check<AckMessage>(bytes, options);
  Check<BaseMessage>(bytes, options);
  Check<ParameterMap>(bytes, options);
  return 0;
}
