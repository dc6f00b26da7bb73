#pragma once
// Hashes and random identifiers, on OpenSSL.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace device
