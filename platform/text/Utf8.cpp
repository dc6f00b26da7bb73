/*
 * Converts between UTF-8 bytes and code points, checks and repairs UTF-8, and upper-cases single
 * code points without a locale. Two scanners do the reading and differ on bad input: DecodeAt,
 * behind Utf8Decode and Utf8SequenceLength, steps over one byte, while ScanSequence, behind
 * IsValidUtf8 and ToValidUtf8, steps over a whole maximal subpart. A cut-off E2 82 therefore
 * decodes to two U+FFFD but is repaired to one. Both advance by at least one byte, so the loops
 * over them end.
 */
#include "platform/text/Utf8.h"

namespace text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at nOffset; nLength is 1 for anything malformed.
char32_t DecodeAt(std::string_view str, size_t nOffset, size_t& nLength) {
  // nOffset must lie below str.size(): the lead byte is read unchecked, and the callers test for
  // the end first.
  const auto c0 = static_cast<unsigned char>(str[nOffset]);
  nLength = 1;
  if (c0 < 0x80) return c0;
  size_t nNeed = 0;
  char32_t cp = 0;
  char32_t cMin = 0;
  if ((c0 & 0xE0) == 0xC0) {
    nNeed = 1, cp = c0 & 0x1F, cMin = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    nNeed = 2, cp = c0 & 0x0F, cMin = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    nNeed = 3, cp = c0 & 0x07, cMin = 0x10000;
  } else {
    return kReplacement;
  }
  if (nOffset + nNeed >= str.size()) return kReplacement;
  for (size_t i = 1; i <= nNeed; ++i) {
    const auto c = static_cast<unsigned char>(str[nOffset + i]);
    if (!IsContinuation(c)) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The shifts accept more than UTF-8 allows, so the value is checked last: C0 80 gives 0, below
  // the two-byte minimum 0x80, and ED A0 80 gives the surrogate 0xD800. nLength is still 1 here,
  // so the continuation bytes are read again as errors of their own.
  if (cp < cMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  nLength = nNeed + 1;
  return cp;
}

// The bytes of a well-formed sequence that starts at nOffset, or the length of its maximal
// subpart (at least 1) with bValid false.
size_t ScanSequence(std::string_view str, size_t nOffset, bool& bValid) {
  const auto c0 = static_cast<unsigned char>(str[nOffset]);
  bValid = true;
  if (c0 < 0x80) return 1;
  size_t nNeed = 0;
  unsigned char cLow = 0x80;  // the range of the second byte; later bytes are always 80..BF
  unsigned char cHigh = 0xBF;
  // C0 and C1 could only start overlong forms and F5 to FF start nothing valid, so they end in the
  // last branch together with stray continuation bytes.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    nNeed = 1;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    nNeed = 2;
    if (c0 == 0xE0) cLow = 0xA0;   // overlong
    if (c0 == 0xED) cHigh = 0x9F;  // surrogates
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    nNeed = 3;
    if (c0 == 0xF0) cLow = 0x90;   // overlong
    if (c0 == 0xF4) cHigh = 0x8F;  // beyond U+10FFFF
  } else {
    bValid = false;
    return 1;
  }
  for (size_t i = 1; i <= nNeed; ++i) {
    if (nOffset + i >= str.size()) {
      bValid = false;
      return i;
    }
    const auto c = static_cast<unsigned char>(str[nOffset + i]);
    // The offending byte is not counted: E2 41 returns 1, and 41 is then read as a letter of its
    // own.
    if (c < cLow || c > cHigh) {
      bValid = false;
      return i;
    }
    cLow = 0x80;
    cHigh = 0xBF;
  }
  return nNeed + 1;
}

// Moves nOffset past ASCII and tells whether that reached the end. On false it stands on a byte of
// 0x80 or more, ready for ScanSequence.
bool IsAsciiRun(std::string_view str, size_t& nOffset) {
  while (nOffset < str.size() && static_cast<unsigned char>(str[nOffset]) < 0x80) ++nOffset;
  return nOffset == str.size();
}

}  // namespace

bool IsValidUtf8(std::string_view strText) {
  size_t nOffset = 0;
  while (!IsAsciiRun(strText, nOffset)) {
    bool bValid = true;
    nOffset += ScanSequence(strText, nOffset, bValid);
    if (!bValid) return false;
  }
  return true;
}

std::string ToValidUtf8(std::string_view strText) {
  std::string strOut;
  strOut.reserve(strText.size() + 8);
  size_t nOffset = 0;
  while (nOffset < strText.size()) {
    bool bValid = true;
    const size_t nLength = ScanSequence(strText, nOffset, bValid);
    if (bValid) {
      strOut.append(strText.substr(nOffset, nLength));
    } else {
      strOut.append("\xEF\xBF\xBD");
    }
    nOffset += nLength;
  }
  return strOut;
}

std::u32string Utf8Decode(std::string_view strText) {
  std::u32string strOut;
  strOut.reserve(strText.size());
  size_t nOffset = 0;
  while (nOffset < strText.size()) {
    size_t nLength = 1;
    strOut.push_back(DecodeAt(strText, nOffset, nLength));
    nOffset += nLength;
  }
  return strOut;
}

std::string Utf8Encode(std::u32string_view strCodePoints) {
  std::string strOut;
  strOut.reserve(strCodePoints.size());
  for (char32_t cp : strCodePoints) {
    // Replacing first keeps the output well-formed whatever comes in. A three-byte example: 0x20AC
    // splits into 2, 0x02 and 0x2C and is written as E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      strOut.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      strOut.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      strOut.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      strOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      strOut.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      strOut.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      strOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return strOut;
}

size_t Utf8SequenceLength(std::string_view strText, size_t nOffset) {
  if (nOffset >= strText.size()) return 0;
  size_t nLength = 1;
  DecodeAt(strText, nOffset, nLength);
  return nLength;
}

char32_t ToUpperInvariant(char32_t c) {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs its letters upper then lower, except in two runs that start odd.
    const bool bOddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // The special cases must come before the parity rule, which would turn 0x131 into 0x130, 0x17F
    // into 0x17E and 0x149 into 0x148.
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    if (c == 0x138 || c == 0x149) return c;
    if (bOddUpper) return (c % 2 == 0) ? c - 1 : c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  if (c == 0x1A1 || c == 0x1B0) return c - 1;  // the two horned Vietnamese vowels
  if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return (c % 2 == 1) ? c - 1 : c;
  // Final sigma 0x3C2 shares the capital of 0x3C3; subtracting 0x20 would give 0x3A2, which is no
  // letter.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

}  // namespace text
