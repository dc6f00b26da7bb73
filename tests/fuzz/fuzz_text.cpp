// Base64, zlib, UTF-8 and the legacy Korean byte count on any bytes: strict decoders fail cleanly, and every decode
// that succeeds encodes back to the same bytes.

#include <string>

#include "FuzzSupport.h"
#include "platform/text/Base64.h"
#include "platform/text/EucKr.h"
#include "platform/text/Utf8.h"
#include "platform/text/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view strInput = fuzz::AsText(pData, nSize);

  std::string strBytes;
  if (text::Base64Decode(strInput, strBytes)) {
    // The bits below the last whole byte are not checked, so only the length must match.
    FUZZ_CHECK(text::Base64Encode(strBytes).size() == strInput.size());
  } else {
    FUZZ_CHECK(strBytes.empty());
  }
  FUZZ_CHECK(text::Base64Decode(text::Base64Encode(strInput), strBytes) && strBytes == strInput);

  // A small bound, so a hostile stream stops early and the run stays fast.
  constexpr size_t kLimit = size_t{1} << 20;
  std::string strInflated;
  const text::eZlibResult eResult = text::Inflate(strInput, strInflated, kLimit);
  FUZZ_CHECK(text::ZlibResultText(eResult) != nullptr);
  if (eResult == text::eZlibResult::Ok) {
    FUZZ_CHECK(strInflated.size() <= kLimit);
  } else {
    FUZZ_CHECK(strInflated.empty());
  }
  std::string strDeflated;
  FUZZ_CHECK(text::Deflate(strInput, strDeflated, 1) == text::eZlibResult::Ok);
  FUZZ_CHECK(text::Inflate(strDeflated, strInflated) == text::eZlibResult::Ok && strInflated == strInput);

  const std::string strValid = text::ToValidUtf8(strInput);
  FUZZ_CHECK(text::IsValidUtf8(strValid));
  FUZZ_CHECK(text::IsValidUtf8(strInput) == (strValid == strInput));
  const std::u32string strCodes = text::Utf8Decode(strInput);
  FUZZ_CHECK(strCodes.size() <= nSize);
  const std::string strEncoded = text::Utf8Encode(strCodes);
  FUZZ_CHECK(text::IsValidUtf8(strEncoded));
  if (text::IsValidUtf8(strInput)) FUZZ_CHECK(strEncoded == strInput);
  FUZZ_CHECK(text::Utf8Decode(strValid) == text::Utf8Decode(text::Utf8Encode(text::Utf8Decode(strValid))));
  for (size_t i = 0; i < strInput.size();) {
    const size_t nLength = text::Utf8SequenceLength(strInput, i);
    FUZZ_CHECK(nLength >= 1 && nLength <= 4 && i + nLength <= strInput.size());
    i += nLength;
  }
  for (const char32_t c : strCodes) (void)text::ToUpperInvariant(c);

  // A cut is a start of the text, within the limit, and never splits a code point.
  const size_t nLimit = nSize % 24;
  const std::string strCut = text::CutToEucKrBytes(strInput, nLimit);
  FUZZ_CHECK(strInput.substr(0, strCut.size()) == strCut);
  FUZZ_CHECK(text::EucKrByteCount(strCut) <= nLimit);
  FUZZ_CHECK(text::EucKrByteCount(strInput) <= strInput.size());
  if (text::IsValidUtf8(strInput)) FUZZ_CHECK(text::IsValidUtf8(strCut));
  return 0;
}
