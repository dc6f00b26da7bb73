#pragma once
// Base64 (RFC 4648, standard alphabet, '=' padding) of byte strings held in std::string.

#include <string>
#include <string_view>

namespace text {

std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, every character from the standard alphabet, and
// '=' only as one or two final padding characters; whitespace is not skipped. On failure
// strBytes is empty and the function returns false.
bool Base64Decode(std::string_view strText, std::string& strBytes);

}  // namespace text
