#include "platform/text/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace text {

namespace {

// OpenSSL's block decoder skips surrounding whitespace and keeps padding bytes in its output,
// so the text is checked here first; the library then only does the arithmetic.
constexpr std::array<bool, 256> MakeAlphabet() {
  std::array<bool, 256> arr{};
  for (int c = 'A'; c <= 'Z'; ++c) arr[static_cast<size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) arr[static_cast<size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) arr[static_cast<size_t>(c)] = true;
  arr[static_cast<size_t>('+')] = true;
  arr[static_cast<size_t>('/')] = true;
  return arr;
}
constexpr std::array<bool, 256> kAlphabet = MakeAlphabet();

// EVP's block functions take an int length; larger inputs go through in slices of whole quanta.
constexpr size_t kSliceQuanta = 1u << 24;  // 48 MiB of bytes, 64 MiB of text per call

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string strText;
  if (bytes.empty()) return strText;
  strText.resize((bytes.size() + 2) / 3 * 4 + 1);  // the encoder writes a terminating NUL
  size_t nIn = 0;
  size_t nOut = 0;
  while (nIn < bytes.size()) {
    const size_t nChunk = std::min(bytes.size() - nIn, kSliceQuanta * 3);
    const int nWritten =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(strText.data() + nOut),
                        reinterpret_cast<const unsigned char*>(bytes.data() + nIn), static_cast<int>(nChunk));
    nIn += nChunk;
    nOut += static_cast<size_t>(nWritten);
  }
  strText.resize(nOut);
  return strText;
}

bool Base64Decode(std::string_view strText, std::string& strBytes) {
  strBytes.clear();
  if (strText.empty()) return true;
  if (strText.size() % 4 != 0) return false;
  size_t nPadding = 0;
  if (strText.back() == '=') ++nPadding;
  if (strText[strText.size() - 2] == '=') {
    if (nPadding == 0) return false;  // "x=" followed by a letter
    ++nPadding;
  }
  const size_t nBody = strText.size() - nPadding;
  for (size_t i = 0; i < nBody; ++i) {
    if (!kAlphabet[static_cast<unsigned char>(strText[i])]) return false;
  }
  std::string strOut;
  strOut.resize(strText.size() / 4 * 3 + 1);
  size_t nIn = 0;
  size_t nOut = 0;
  while (nIn < strText.size()) {
    const size_t nChunk = std::min(strText.size() - nIn, kSliceQuanta * 4);
    const int nWritten =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(strOut.data() + nOut),
                        reinterpret_cast<const unsigned char*>(strText.data() + nIn), static_cast<int>(nChunk));
    if (nWritten < 0) return false;
    nIn += nChunk;
    nOut += static_cast<size_t>(nWritten);
  }
  // The decoder emits a zero byte for each padding character.
  strOut.resize(nOut - nPadding);
  strBytes = std::move(strOut);
  return true;
}

}  // namespace text
