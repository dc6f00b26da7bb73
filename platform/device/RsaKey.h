#pragma once
// RSA keys on OpenSSL's EVP interface, kept in the XML key form: one "RSAKeyValue" element
// holding "Modulus", "Exponent" and, with the private parts, "P", "Q", "DP", "DQ", "InverseQ" and
// "D", each the Base64 of a big-endian unsigned integer. Error texts never hold key material.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Crypto.h"

struct evp_pkey_st;

namespace device {

class RsaKey {
 public:
  // A key object without a key: every operation on it answers InvalidKey.
  RsaKey() = default;

  static eCryptoResult Generate(RsaKey& key, int nBits = 2048, std::string* pstrError = nullptr);
  // Parts are found by element name; surrounding whitespace is allowed. A key with any private
  // part must have all of them, consistent with the modulus. On failure key is left as it was.
  static eCryptoResult FromXml(std::string_view strXml, RsaKey& key, std::string* pstrError = nullptr);

  bool IsValid() const { return m_pKey != nullptr; }
  bool HasPrivateKey() const { return m_bPrivate; }
  // The modulus length in bytes (256 for a 2048-bit key); 0 without a key.
  size_t SizeBytes() const;
  // "" without a key, or when the private form is asked of a public key. The private parts are
  // padded the usual way: D to the modulus length, the others to half of it.
  std::string ToXml(bool bIncludePrivate) const;

  // PKCS#1 v1.5 encryption padding, one block: at most SizeBytes() - 11 bytes in, SizeBytes() out.
  eCryptoResult EncryptBlock(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                             std::string* pstrError = nullptr) const;
  // Needs the private parts; input is one SizeBytes() block.
  eCryptoResult DecryptBlock(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                             std::string* pstrError = nullptr) const;
  // A PKCS#1 v1.5 signature over the SHA-256 of data: Ok when it matches, BadSignature when not.
  eCryptoResult VerifySha256(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                             std::string* pstrError = nullptr) const;

 private:
  std::shared_ptr<evp_pkey_st> m_pKey;  // never changed once made, so copies share it
  bool m_bPrivate = false;
};

}  // namespace device
