#pragma once
// The device's RSA key pair, kept in "private.key" from run to run, and the ciphers of the partner
// account protocol: RSA on the service's first handshake answer, AES under the session secret for
// everything after it. Main thread only.
//
// Two things are as the service needs them and are kept on purpose: the AES initialisation vector
// equals the key (both are the MD5 of the session secret), and nothing authenticates the cipher
// text. The key file keeps the plain XML form the protocol uses; it is written atomically and
// readable by its owner only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Crypto.h"
#include "platform/device/RsaKey.h"

namespace engine {
struct ResetHook;
}  // namespace engine

class SecuritySystem {
 public:
  static constexpr const char* PrivateKeyName = "private.key";

  // Only GenerateRSAKeys writes here; empty is the working folder.
  std::string KeyPath;

  // The device key pair: on first use read from "private.key" in the data folder, or made and
  // written there when the file is missing or holds no key. A failed write is logged and the pair
  // made serves the rest of the run. Invalid only if OpenSSL cannot make a key at all.
  static const device::RsaKey& rSA();
  // The XML forms: public (what the handshake sends) and with the private parts.
  static std::string GetPublicKey();
  static std::string GetPrivateKey();
  // A new pair becomes the device pair and is written to KeyPath/"private.key".
  void GenerateRSAKeys();

  // One RSA block (PKCS#1 v1.5) with the device key pair.
  device::eCryptoResult EncryptData(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) const;
  device::eCryptoResult DecryptData(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) const;
  // The ASCII bytes of a text (other characters become '?') to Base64 text, and back.
  device::eCryptoResult EncryptData(std::string_view strText, std::string& strBase64) const;
  device::eCryptoResult DecryptData(std::string_view strBase64, std::string& strText) const;

  // The same with a given key.
  static device::eCryptoResult EncryptData(std::span<const uint8_t> bytes, const device::RsaKey& key,
                                           std::vector<uint8_t>& out);
  static device::eCryptoResult DecryptData(std::span<const uint8_t> bytes, const device::RsaKey& key,
                                           std::vector<uint8_t>& out);
  static device::eCryptoResult EncryptData(std::string_view strText, const device::RsaKey& key, std::string& strBase64);
  static device::eCryptoResult DecryptData(std::string_view strBase64, const device::RsaKey& key, std::string& strText);

  // Any length, block by block, with a key in XML form parsed for this call: blocks of the key
  // size - 11 bytes become key-size blocks. A failing block is logged and out keeps the blocks
  // done before it.
  static device::eCryptoResult EncryptData(std::span<const uint8_t> bytes, std::string_view strKeyXml,
                                           std::vector<uint8_t>& out);
  // Key-size blocks back to their plaintexts, joined. Any failure reaches the caller, out empty.
  static device::eCryptoResult DecryptData(std::span<const uint8_t> bytes, std::string_view strKeyXml,
                                           std::vector<uint8_t>& out);

  // AES-128-CBC with key and IV the MD5 of the UTF-8 key text. Encryption zero-pads to a whole
  // block (none for a whole-block input, so 0 bytes give 0); decryption keeps the zeros, which the
  // MessagePack reader ignores. Input that cannot be decrypted is logged and gives no bytes.
  static std::vector<uint8_t> EncryptAES(std::span<const uint8_t> bytes, std::string_view strKey);
  static std::vector<uint8_t> DecryptAES(std::span<const uint8_t> bytes, std::string_view strKey);

  // Two-key triple DES, ECB, PKCS#7, keyed by the MD5 of the UTF-8 key text. Failures are logged
  // and give no bytes. Kept for the protocol; the game does not call them.
  static std::vector<uint8_t> Encrypt3DES(std::span<const uint8_t> bytes, std::string_view strKey);
  static std::vector<uint8_t> Decrypt3DES(std::span<const uint8_t> bytes, std::string_view strKey);

  // Whether strSignature (Base64) is the device key's SHA-256 signature of the text's UTF-8 bytes.
  // A signature that cannot be checked is logged and gives false. Not called by the game.
  static bool VerifySignedHash(std::string_view strData, std::string_view strSignature);

 private:
  static const engine::ResetHook s_resetHook;
};
