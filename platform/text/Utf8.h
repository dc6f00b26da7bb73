#pragma once
// UTF-8 text as code points. Malformed bytes never stop a caller: each bad byte reads as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

std::u32string Utf8Decode(std::string_view strText);
std::string Utf8Encode(std::u32string_view strCodePoints);
// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF (what the JSON reader accepts).
bool IsValidUtf8(std::string_view strText);
// The text with every ill-formed part replaced by U+FFFD, one for each maximal subpart (the
// longest start of a well-formed sequence, or else a single byte), as Unicode recommends.
// Well-formed text comes back unchanged.
std::string ToValidUtf8(std::string_view strText);
// Bytes of the code point that starts at nOffset (1 for a malformed or cut-off sequence, 0 at the end).
size_t Utf8SequenceLength(std::string_view strText, size_t nOffset);
// Invariant upper-casing, one code point to one: the Latin, Vietnamese, Greek and Cyrillic letters;
// every other code point (Hangul, Han, Thai, digits) stays as it is.
char32_t ToUpperInvariant(char32_t c);

}  // namespace text
