// The partner protocol's record decoders on any bytes, as a peer's frame or an answer's result:
// every record type, list and wrapper either decodes or fails with a reason, and what decodes
// writes bytes that decode and write back to the same bytes.

#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "account/GeneratedResolver.h"
#include "account/MessagePackSerializer.h"
#include "account/PartnerRecords.h"
#include "account/RpcMessages.h"

namespace {

// Feeds the same bytes to the decoder of one record type after another, each attempt independent
// of the rest. Bytes that decode are written, decoded again and written again, and the two written
// forms must match. The input itself is not compared, since MessagePack allows several encodings
// of one value: the integer 1 fits in one byte but may also arrive in a wider form.
template <class T>
void Check(std::span<const uint8_t> bytes, const MessagePackSerializerOptions& options) {
  // Decoding can succeed and still leave this empty; such a result is written through a null
  // pointer and must still produce bytes.
  std::optional<T> value;
  if (MessagePackSerializer::Deserialize(bytes, value, options) != msgpk::eReadResult::Ok) return;
  const std::vector<uint8_t> arrFirst = MessagePackSerializer::SerializeOptional(value ? &*value : nullptr, options);
  FUZZ_CHECK(!arrFirst.empty());
  std::optional<T> again;
  FUZZ_CHECK(MessagePackSerializer::Deserialize(arrFirst, again, options) == msgpk::eReadResult::Ok);
  // An absent record has to come back absent, not as a default-built one.
  FUZZ_CHECK(again.has_value() == value.has_value());
  // Comparing bytes covers whatever the writer emits and needs no equality operator on T.
  FUZZ_CHECK(MessagePackSerializer::SerializeOptional(again ? &*again : nullptr, options) == arrFirst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  MessagePackSerializerOptions options;
  // The resolver is set before the first Check, and the same options then serve every decode and
  // write.
  options.Resolver = &GeneratedResolver::Instance();
  // The span only views the fuzzer's buffer and is passed by value, so each Check starts at the
  // first byte.
  const std::span<const uint8_t> bytes(pData, nSize);
  Check<ResponseMessage>(bytes, options);
  Check<HandShakeMessage>(bytes, options);
  Check<PingMessage>(bytes, options);
  Check<RequestMessage>(bytes, options);
  Check<AckMessage>(bytes, options);
  Check<BaseMessage>(bytes, options);
  Check<ParameterMap>(bytes, options);
  Check<UserDataModel>(bytes, options);
  Check<UserInfo>(bytes, options);
  Check<PlayerDataModel>(bytes, options);
  Check<StageDataModel>(bytes, options);
  Check<CharacterDataClient>(bytes, options);
  Check<CharacterNFTData>(bytes, options);
  Check<SkillDataModel>(bytes, options);
  Check<ItemDataModel>(bytes, options);
  Check<RewardInfo>(bytes, options);
  Check<RecordList<CharacterDataClient>>(bytes, options);
  Check<RecordList<CharacterNFTData>>(bytes, options);
  Check<RecordList<ItemDataModel>>(bytes, options);
  Check<RecordList<RewardInfo>>(bytes, options);
  Check<RecordList<SkillDataModel>>(bytes, options);
  Check<RecordList<StageDataModel>>(bytes, options);
  Check<CharacterDataClientArray>(bytes, options);
  Check<CharacterNFTDataArray>(bytes, options);
  Check<SkillDataClientArray>(bytes, options);
  Check<ItemDataModelArray>(bytes, options);
  Check<StageDataModelArray>(bytes, options);
  Check<RewardInfoModelArray>(bytes, options);
  return 0;
}
