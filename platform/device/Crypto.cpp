/*
 * Wraps OpenSSL for MD5 digests, block ciphers and random bytes, and adds a random number source
 * of its own. The four cipher functions check the input length where their mode needs it, then
 * share one routine that sets up the context, runs it and trims the output. Cipher failures pass
 * through one helper, so the output is empty and the reason is available as text. Random bytes
 * feed both the ids and the generator's seed, each with a fallback when OpenSSL cannot supply
 * them.
 */
#include "platform/device/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <exception>
#include <memory>
#include <random>

#include "platform/device/OpenSslErrors.h"
#include "platform/engine/Log.h"

namespace device {

std::string HexLower(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

// Any failed step gives an empty string, which cannot be mistaken for a digest because a real one
// has 32 digits.
std::string Md5Hex(const uint8_t* data, size_t size) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) return {};
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int nLength = 0;
  if (EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
  // Empty input skips the update, so data may be null when size is 0; the result is then the
  // digest of no bytes.
  if (size > 0 && EVP_DigestUpdate(ctx.get(), data, size) != 1) return {};
  if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &nLength) != 1 || nLength != 16) return {};
  return HexLower(std::span<const uint8_t>(digest.data(), nLength));
}

std::string Md5Hex(std::string_view text) { return Md5Hex(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

std::array<uint8_t, 16> NewGuidBytes() {
  std::array<uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    // Ids must stay unique even when OpenSSL's generator is unavailable, so fall back
    // rather than hand out a fixed value.
    engine::Log("crypto: RAND_bytes failed; using the system random device for a GUID");
    // Both creating and reading a random_device can throw; the clock-seeded generator is the last
    // resort and overwrites whatever bytes were already filled.
    try {
      std::random_device source;
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(source());
    } catch (const std::exception&) {
      std::mt19937_64 source(
          static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(source());
    }
  }
  // Sets the version nibble to 4, for a random GUID. It sits in byte 7 because this layout stores
  // the third field low byte first; 0xAB becomes 0x4B.
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
  // The top two bits become 10, the standard variant: 0xFF turns into 0xBF and 0x05 into 0x85.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return bytes;
}

const char* CryptoResultText(eCryptoResult eResult) {
  switch (eResult) {
    case eCryptoResult::Ok:
      return "ok";
    case eCryptoResult::InvalidKey:
      return "invalid key";
    case eCryptoResult::InvalidInput:
      return "invalid input length";
    case eCryptoResult::CipherError:
      return "cipher error";
    case eCryptoResult::BadSignature:
      return "signature does not match";
  }
  return "unknown";
}

Md5Digest Md5Bytes(std::span<const uint8_t> data) {
  Md5Digest digest{};
  unsigned int nLength = 0;
  // EVP_Digest only fails when the library cannot allocate; the zero digest then stands out.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &nLength, EVP_md5(), nullptr) != 1) digest.fill(0);
  return digest;
}

Md5Digest Md5Bytes(std::string_view text) {
  return Md5Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Empties the calling thread's OpenSSL error queue, oldest entry first, and joins the entries with
// "; ". Reading removes them, so a second call in a row gives the fallback text.
std::string TakeOpenSslErrors() {
  std::string strText;
  char buffer[256];
  while (const unsigned long nError = ERR_get_error()) {
    ERR_error_string_n(nError, buffer, sizeof buffer);
    if (!strText.empty()) strText += "; ";
    strText += buffer;
  }
  return strText.empty() ? "unknown OpenSSL error" : strText;
}

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Clears the output so that a caller never sees a partly processed buffer, and hands the code back
// so that callers can fail in one return statement. pstrError may be null.
eCryptoResult Fail(eCryptoResult eResult, std::vector<uint8_t>& out, std::string* pstrError, std::string strWhy) {
  out.clear();
  if (pstrError) *pstrError = std::move(strWhy);
  return eResult;
}

eCryptoResult RunCipher(const EVP_CIPHER* pCipher, bool bEncrypt, bool bPadding, const uint8_t* pKey,
                        const uint8_t* pIv, std::span<const uint8_t> input, std::vector<uint8_t>& out,
                        std::string* pstrError) {
  // Errors left by earlier OpenSSL calls on this thread would otherwise appear in this call's
  // message.
  ERR_clear_error();
  out.clear();
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), pCipher, nullptr, pKey, pIv, bEncrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), bPadding ? 1 : 0) != 1) {
    return Fail(eCryptoResult::CipherError, out, pstrError, TakeOpenSslErrors());
  }
  const size_t nBlock = static_cast<size_t>(EVP_CIPHER_CTX_get_block_size(ctx.get()));
  // EVP lengths are int, and the output can exceed the input by a block, so the sum of both must
  // still fit.
  if (input.size() > static_cast<size_t>(INT32_MAX) - nBlock) {
    return Fail(eCryptoResult::InvalidInput, out, pstrError, "input too long");
  }
  // Padding can add up to one whole block: 16 bytes of input under 3DES become 24.
  out.resize(input.size() + nBlock);
  int nWritten = 0;
  int nFinal = 0;
  // The final step writes right behind what the update produced. With padding on it adds or checks
  // the padding; with padding off it fails if a partial block is left over.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &nWritten, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + nWritten, &nFinal) != 1) {
    return Fail(eCryptoResult::CipherError, out, pstrError, TakeOpenSslErrors());
  }
  // Drops the spare room, and when decrypting also the padding, which the written counts leave
  // out.
  out.resize(static_cast<size_t>(nWritten + nFinal));
  return eCryptoResult::Ok;
}

}  // namespace

eCryptoResult Aes128CbcEncrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t, 16> iv,
                               std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* pstrError) {
  // Padding is off, so the caller must bring whole blocks: 32 bytes pass and 33 are refused.
  if (input.size() % 16 != 0) {
    return Fail(eCryptoResult::InvalidInput, out, pstrError, "AES input length is not a multiple of 16");
  }
  return RunCipher(EVP_aes_128_cbc(), true, false, key.data(), iv.data(), input, out, pstrError);
}

eCryptoResult Aes128CbcDecrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t, 16> iv,
                               std::span<const uint8_t> input, std::vector<uint8_t>& out, std::string* pstrError) {
  if (input.size() % 16 != 0) {
    return Fail(eCryptoResult::InvalidInput, out, pstrError, "AES input length is not a multiple of 16");
  }
  // Padding bytes the sender added stay in the output for the caller to strip.
  return RunCipher(EVP_aes_128_cbc(), false, false, key.data(), iv.data(), input, out, pstrError);
}

eCryptoResult TripleDesEcbEncrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t> input,
                                  std::vector<uint8_t>& out, std::string* pstrError) {
  // ECB takes no IV, hence the null. The 16-byte key holds two DES keys, the first of which also
  // serves the third pass.
  return RunCipher(EVP_des_ede_ecb(), true, true, key.data(), nullptr, input, out, pstrError);
}

eCryptoResult TripleDesEcbDecrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t> input,
                                  std::vector<uint8_t>& out, std::string* pstrError) {
  // Padded encryption yields at least one block even for empty text, so empty input cannot be
  // valid here.
  if (input.empty() || input.size() % 8 != 0) {
    return Fail(eCryptoResult::InvalidInput, out, pstrError, "3DES input length is not a whole number of blocks");
  }
  return RunCipher(EVP_des_ede_ecb(), false, true, key.data(), nullptr, input, out, pstrError);
}

SeededRandom::SeededRandom() {
  uint32_t nSeed = 0;
  // The clock takes over when OpenSSL gives no bytes, so construction does not fail for want of a
  // seed.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&nSeed), sizeof nSeed) != 1) {
    nSeed = static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  }
  m_engine.seed(nSeed);
}

double SeededRandom::NextDouble() {
  // The usual 53-bit construction from two 32-bit draws; std::generate_canonical's result is
  // not fixed across standard libraries.
  const uint64_t lHigh = static_cast<uint64_t>(m_engine()) >> 5;
  // The draws are separate statements because their order fixes the result for a given seed. The
  // first keeps 27 bits and this one 26; multiplying the first by 2^26 makes room for the second,
  // and dividing by 2^53 gives a value from 0 up to but not including 1.
  const uint64_t lLow = static_cast<uint64_t>(m_engine()) >> 6;
  return static_cast<double>(lHigh * 67108864ULL + lLow) / 9007199254740992.0;
}

}  // namespace device
