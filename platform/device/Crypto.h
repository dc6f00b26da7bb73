#pragma once
// Hashes, ciphers and random numbers, on OpenSSL's EVP interface. Failures come back as results;
// the error text, when asked for, is OpenSSL's own and never holds key material.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// 32 lower-case hex digits; "" if the hash could not be computed.
std::string Md5Hex(const uint8_t* data, size_t size);
std::string Md5Hex(std::string_view text);

// A random version-4 GUID as its usual 16 bytes: the first three fields little-endian, so the
// version sits in byte 7's high nibble and the variant in byte 8's top bits. The first 8 bytes
// read as one little-endian integer make a 64-bit id.
std::array<uint8_t, 16> NewGuidBytes();

// Two lower-case hex digits per byte.
std::string HexLower(std::span<const uint8_t> bytes);

enum class eCryptoResult : uint8_t {
  Ok,
  InvalidKey,    // no key, a key of the wrong size, or a key without the private parts asked for
  InvalidInput,  // a length the operation cannot take
  CipherError,   // the library refused: bad padding, a block that does not decrypt, no memory
  BadSignature,  // a well-formed signature that does not match
};

const char* CryptoResultText(eCryptoResult eResult);

using Md5Digest = std::array<uint8_t, 16>;
Md5Digest Md5Bytes(std::span<const uint8_t> data);
Md5Digest Md5Bytes(std::string_view text);

// AES-128 in CBC mode without padding: the input length must be a multiple of 16 (0 included).
// On any result but Ok, out is empty.
eCryptoResult Aes128CbcEncrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t, 16> iv,
                               std::span<const uint8_t> input, std::vector<uint8_t>& out,
                               std::string* pstrError = nullptr);
eCryptoResult Aes128CbcDecrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t, 16> iv,
                               std::span<const uint8_t> input, std::vector<uint8_t>& out,
                               std::string* pstrError = nullptr);

// Two-key triple DES (EDE: the first 8 key bytes, then the second 8, then the first again) in ECB
// mode with PKCS#7 padding. On any result but Ok, out is empty.
eCryptoResult TripleDesEcbEncrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t> input,
                                  std::vector<uint8_t>& out, std::string* pstrError = nullptr);
eCryptoResult TripleDesEcbDecrypt(std::span<const uint8_t, 16> key, std::span<const uint8_t> input,
                                  std::vector<uint8_t>& out, std::string* pstrError = nullptr);

// A pseudo-random sequence that a seed fixes, the same on every machine and compiler. Not for
// secrets: it makes nonces unique, not unguessable.
class SeededRandom {
 public:
  // Seeded from the system's random source.
  SeededRandom();
  explicit SeededRandom(uint32_t nSeed) : m_engine(nSeed) {}

  // In [0, 1), with 53 random bits.
  double NextDouble();
  uint32_t NextUInt32() { return static_cast<uint32_t>(m_engine()); }

 private:
  std::mt19937 m_engine;
};

}  // namespace device
