#pragma once
// The Korean legacy encoding's byte lengths of UTF-8 text: names are limited in those bytes, so
// a Hangul syllable (two bytes there, three in UTF-8) and a Latin letter (one byte) weigh as the
// player's other devices count them.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Bytes of the text in EUC-KR. A code point EUC-KR lacks (or a malformed byte) counts as one
// byte, the single substitute it would be written as.
size_t EucKrByteCount(std::string_view strUtf8);
// The longest start of the text whose EUC-KR form is at most nMaxBytes, cut between code points.
std::string CutToEucKrBytes(std::string_view strUtf8, size_t nMaxBytes);

}  // namespace text
