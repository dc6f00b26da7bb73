#pragma once
// The partner service's side of the protocol's ciphers (OpenSSL): its RSA key pair, encryption
// to a device's public key, the session cipher, password hashes and random ids.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace partner {

// An RSA key; the XML key form has the Base64 big-endian parts by element name.
class RsaKey {
 public:
  RsaKey();
  ~RsaKey();
  RsaKey(RsaKey&&) noexcept;
  RsaKey& operator=(RsaKey&&) noexcept;

  static std::optional<RsaKey> Generate();
  // Public ("Modulus", "Exponent") or full; nullopt when the parts do not make a key.
  static std::optional<RsaKey> FromXml(std::string_view strXml);
  std::string PublicXml() const;
  std::string PrivateXml() const;
  int SizeBytes() const;

  // PKCS#1 v1.5, in blocks of the key size less 11; nullopt on a cipher error.
  std::optional<std::string> EncryptBlocks(std::string_view bytes) const;
  // Blocks of the key size (needs the private parts).
  std::optional<std::string> DecryptBlocks(std::string_view bytes) const;
  // PKCS#1 v1.5 over SHA-256 (needs the private parts); nullopt on a cipher error.
  std::optional<std::string> Sign(std::string_view bytes) const;
  // False for any signature this key did not make over these bytes.
  bool Verify(std::string_view bytes, std::string_view signature) const;

 private:
  struct stKey;
  std::unique_ptr<stKey> m_pKey;
};

// AES-128-CBC under MD5(key text), the same 16 bytes as vector; zero padding up to the block.
std::string SessionEncrypt(std::string_view bytes, std::string_view strKey);
// nullopt when the length is not a whole number of blocks; the padding zeros stay.
std::optional<std::string> SessionDecrypt(std::string_view bytes, std::string_view strKey);

// Letters and digits from the system's random source.
std::string RandomId(size_t nLength);
// PBKDF2-HMAC-SHA256 of the password under the salt, hex.
std::string PasswordHash(std::string_view strPassword, std::string_view strSalt);
// SHA-256 of the bytes, hex.
std::string Digest(std::string_view bytes);
bool SameText(std::string_view a, std::string_view b);  // constant time for equal lengths

}  // namespace partner
