/*
 * Measures UTF-8 text in EUC-KR bytes by converting one code point at a time. ForEachCodePoint
 * hands each code point's offset, UTF-8 length and EUC-KR length to a callback, which ends the
 * walk by returning false.
 */
#include "platform/text/EucKr.h"

#include <iconv.h>

#include <cerrno>

#include "platform/text/Utf8.h"

namespace text {

namespace {

// One converter per call: iconv keeps shift state, and a name is short.
class EucKrConverter {
 public:
  EucKrConverter() : m_cd(iconv_open("EUC-KR", "UTF-8")) {}
  ~EucKrConverter() {
    if (m_cd != kInvalid) iconv_close(m_cd);
  }
  // A copy would close the same descriptor twice.
  EucKrConverter(const EucKrConverter&) = delete;
  EucKrConverter& operator=(const EucKrConverter&) = delete;

  // Bytes of one code point's UTF-8 sequence in EUC-KR; 1 when it has none there.
  size_t Length(std::string_view strSequence) {
    // Without a converter the UTF-8 length stands in, so a Hangul syllable then counts as three.
    if (m_cd == kInvalid) return strSequence.size();
    char arrOut[8];
    std::string strIn(strSequence);
    char* pIn = strIn.data();
    size_t nIn = strIn.size();
    char* pOut = arrOut;
    size_t nOut = sizeof(arrOut);
    // Null buffers return the descriptor to its initial state, so a failed conversion cannot
    // affect the next one.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(m_cd, &pIn, &nIn, &pOut, &nOut) == static_cast<size_t>(-1) || nIn != 0) return 1;
    return sizeof(arrOut) - nOut;
  }

 private:
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
  iconv_t m_cd;
};

template <class F>
void ForEachCodePoint(std::string_view strUtf8, F&& fn) {
  EucKrConverter converter;
  size_t nOffset = 0;
  while (nOffset < strUtf8.size()) {
    const size_t nLength = Utf8SequenceLength(strUtf8, nOffset);
    const std::string_view strSequence = strUtf8.substr(nOffset, nLength);
    const size_t nBytes =
        nLength == 1 && static_cast<unsigned char>(strSequence[0]) >= 0x80 ? 1 : converter.Length(strSequence);
    if (!fn(nOffset, nLength, nBytes)) return;
    nOffset += nLength;
  }
}

}  // namespace

size_t EucKrByteCount(std::string_view strUtf8) {
  size_t nTotal = 0;
  ForEachCodePoint(strUtf8, [&](size_t, size_t, size_t nBytes) {
    nTotal += nBytes;
    return true;
  });
  return nTotal;
}

std::string CutToEucKrBytes(std::string_view strUtf8, size_t nMaxBytes) {
  size_t nTotal = 0;
  size_t nEnd = 0;
  ForEachCodePoint(strUtf8, [&](size_t nOffset, size_t nLength, size_t nBytes) {
    // nTotal counts EUC-KR bytes while nEnd is a UTF-8 offset. With a limit of 3, two Hangul
    // syllables need 2 and then 4, so only the first is kept, which is three UTF-8 bytes.
    if (nTotal + nBytes > nMaxBytes) return false;
    nTotal += nBytes;
    nEnd = nOffset + nLength;
    return true;
  });
  return std::string(strUtf8.substr(0, nEnd));
}

}  // namespace text
