#include "platform/device/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <exception>
#include <memory>
#include <random>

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

std::string Md5Hex(const uint8_t* data, size_t size) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) return {};
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int nLength = 0;
  if (EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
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
    try {
      std::random_device source;
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(source());
    } catch (const std::exception&) {
      std::mt19937_64 source(
          static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(source());
    }
  }
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return bytes;
}

}  // namespace device
