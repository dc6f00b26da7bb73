#pragma once
// zlib streams (RFC 1950) over the zlib library, with results instead of exceptions and a bound
// on what a stream may inflate to, so a small hostile input cannot claim unbounded memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class eZlibResult {
  Ok,
  NotZlib,    // no valid zlib header
  Corrupt,    // invalid deflate data, a checksum mismatch or bytes after the stream's end
  Truncated,  // the input ends before the stream does
  TooLarge,   // the output would exceed the caller's bound
  OutOfMemory,
};

const char* ZlibResultText(eZlibResult eResult);

constexpr size_t kDefaultInflateLimit = size_t{256} << 20;

// On any result but Ok, strOut is empty.
eZlibResult Inflate(std::string_view compressed, std::string& strOut, size_t nMaxOutput = kDefaultInflateLimit);

// nLevel 0 (store) to 9 (smallest); -1 is zlib's default.
eZlibResult Deflate(std::string_view data, std::string& strOut, int nLevel = 9);

}  // namespace text
