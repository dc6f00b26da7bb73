// The MessagePack reader on any bytes: a frame either opens or fails with a reason; an opened
// value reads whole, skips whole, and writes back to bytes that read and write as the same bytes
// (compared as bytes: a NaN is not equal to itself).

#include "FuzzSupport.h"
#include "platform/msgpack/MsgPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::span<const uint8_t> bytes(pData, nSize);
  msgpk::Reader reader;
  const msgpk::eReadResult eOpened = reader.Open(bytes, {.m_nMaxDepth = 16});
  if (eOpened != msgpk::eReadResult::Ok) {
    FUZZ_CHECK(reader.AtEnd());
    return 0;
  }
  FUZZ_CHECK(reader.ConsumedBytes() > 0 && reader.ConsumedBytes() <= nSize);

  msgpk::Reader skipper;
  FUZZ_CHECK(skipper.Open(bytes, {.m_nMaxDepth = 16}) == msgpk::eReadResult::Ok);
  FUZZ_CHECK(skipper.Skip() == msgpk::eReadResult::Ok && skipper.AtEnd());

  msgpk::Value value;
  FUZZ_CHECK(reader.ReadValue(value) == msgpk::eReadResult::Ok);
  FUZZ_CHECK(reader.AtEnd());
  (void)value.ToText();

  msgpk::Writer writer;
  writer.WriteValue(value);
  FUZZ_CHECK(!writer.Failed());
  msgpk::Reader again;
  FUZZ_CHECK(again.Open(writer.Bytes(), {.m_nMaxDepth = 16}) == msgpk::eReadResult::Ok);
  msgpk::Value valueAgain;
  FUZZ_CHECK(again.ReadValue(valueAgain) == msgpk::eReadResult::Ok);
  msgpk::Writer writerAgain;
  writerAgain.WriteValue(valueAgain);
  FUZZ_CHECK(writerAgain.Bytes() == writer.Bytes());
  return 0;
}
