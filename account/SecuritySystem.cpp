/*
 * Owns the process's one device RSA pair and wraps the RSA, AES and triple DES primitives for the
 * account protocol. The pair is loaded or made lazily by rSA(), and the overloads without a key
 * argument, the XML getters and the signature check all go through it. The text and XML-key
 * overloads add encoding and block splitting around single RSA blocks. The symmetric ciphers keep
 * no state and derive their key from the text passed to each call.
 */
#include "account/SecuritySystem.h"

#include <filesystem>
#include <memory>

#include "platform/Services.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/text/Base64.h"
#include "platform/text/Utf8.h"

namespace {

// Null until rSA() or GenerateRSAKeys() fills it. Once set it may still hold no key, if generation
// failed.
std::unique_ptr<device::RsaKey> s_pDeviceKey;

// .NET-style ASCII: one byte per character, '?' for every character outside it.
std::string ToAscii(std::string_view strText) {
  std::string strAscii;
  // Decoding first makes the count go by character and not by byte: "Aé" is three UTF-8 bytes but
  // gives "A?".
  for (const char32_t c : text::Utf8Decode(strText)) strAscii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return strAscii;
}

// Works on raw bytes, so each one from 0x80 up becomes its own '?'.
std::string BytesToAscii(std::span<const uint8_t> bytes) {
  std::string strText;
  for (const uint8_t b : bytes) strText.push_back(b < 0x80 ? static_cast<char>(b) : '?');
  return strText;
}

// A view without a copy: the text must outlive the span.
std::span<const uint8_t> AsBytes(std::string_view str) {
  return {reinterpret_cast<const uint8_t*>(str.data()), str.size()};
}

void LogCipherError(std::string_view strOperation, std::string_view strError) {
  engine::Log(std::string(strOperation) + " failed: " + std::string(strError));
}

// Writes the device pair's private form; the pair stays in use whether or not this works.
void SaveDeviceKey(const std::string& strPath) {
  if (!device::WriteTextPrivate(strPath, s_pDeviceKey->ToXml(true))) {
    engine::Log("Private Key Save Failed:" + strPath + " cannot be written; the key made now serves this run only");
  }
}

}  // namespace

// Drops the pair on an engine reset, so the next rSA() reads the key file again. References from
// earlier rSA() calls dangle after that.
const engine::ResetHook SecuritySystem::s_resetHook([] { s_pDeviceKey.reset(); });

// The reference holds until a reset or a successful GenerateRSAKeys() replaces the pair, so fetch
// it anew for each use.
const device::RsaKey& SecuritySystem::rSA() {
  // Tests the pointer, not the key: after a failed generation later calls return the same keyless
  // object without another try.
  if (s_pDeviceKey) return *s_pDeviceKey;
  const std::string strFolder = platform::Services::Device().PersistentDataPath();
  s_pDeviceKey = std::make_unique<device::RsaKey>();
  // Without a data folder the file would land in whatever folder the process runs in (a
  // checkout, a home folder): the pair made then serves this run only.
  if (strFolder.empty()) {
    std::string strGenerateError;
    if (device::RsaKey::Generate(*s_pDeviceKey, 2048, &strGenerateError) != device::eCryptoResult::Ok) {
      LogCipherError("Private Key Generation", strGenerateError);
    } else {
      engine::Log("Private Key: there is no data folder; the key made now serves this run only");
    }
    return *s_pDeviceKey;
  }
  const std::string strPath = (std::filesystem::path(strFolder) / PrivateKeyName).string();
  engine::Log("PrivateKeyPath:" + strPath);

  std::string strError;
  const std::optional<std::string> strText = device::ReadText(strPath);
  bool bFirstStart = false;
  if (!strText) {
    // An absent file and an unreadable one both lead to a new pair; this flag only decides which
    // message is logged.
    bFirstStart = !device::Exists(strPath);
    strError = "the key file cannot be read";
  } else if (device::RsaKey::FromXml(*strText, *s_pDeviceKey, &strError) == device::eCryptoResult::Ok &&
             !s_pDeviceKey->HasPrivateKey()) {
    // XML with only the public half parses well but cannot decrypt, so it is discarded and treated
    // like an unusable file.
    strError = "the key file holds no private key";
    *s_pDeviceKey = device::RsaKey();
  }
  if (s_pDeviceKey->HasPrivateKey()) return *s_pDeviceKey;

  std::string strGenerateError;
  // Returning here comes before the save, so a failed generation does not overwrite the key file.
  if (device::RsaKey::Generate(*s_pDeviceKey, 2048, &strGenerateError) != device::eCryptoResult::Ok) {
    LogCipherError("Private Key Generation", strGenerateError);
    return *s_pDeviceKey;
  }
  // No key file is what every first start finds; only a file that is there and unusable failed.
  engine::Log(bFirstStart ? "A new device key was made: " + strPath : "Private Key Load Failed:" + strError);
  SaveDeviceKey(strPath);
  return *s_pDeviceKey;
}

std::string SecuritySystem::GetPublicKey() { return rSA().ToXml(false); }
std::string SecuritySystem::GetPrivateKey() { return rSA().ToXml(true); }

// Builds the pair in a local object, so a failed generation leaves the current device pair in use.
void SecuritySystem::GenerateRSAKeys() {
  auto pKey = std::make_unique<device::RsaKey>();
  std::string strError;
  if (device::RsaKey::Generate(*pKey, 2048, &strError) != device::eCryptoResult::Ok) {
    LogCipherError("GenerateRSAKeys", strError);
    return;
  }
  // The pair has to be installed before the save, because SaveDeviceKey writes whatever
  // s_pDeviceKey holds.
  s_pDeviceKey = std::move(pKey);
  SaveDeviceKey((std::filesystem::path(KeyPath) / PrivateKeyName).string());
}

// The four overloads without a key take the device pair from rSA(), so the first call in a run may
// read or create the key file.
device::eCryptoResult SecuritySystem::EncryptData(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) const {
  return EncryptData(bytes, rSA(), out);
}

device::eCryptoResult SecuritySystem::DecryptData(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) const {
  return DecryptData(bytes, rSA(), out);
}

device::eCryptoResult SecuritySystem::EncryptData(std::string_view strText, std::string& strBase64) const {
  return EncryptData(strText, rSA(), strBase64);
}

device::eCryptoResult SecuritySystem::DecryptData(std::string_view strBase64, std::string& strText) const {
  return DecryptData(strBase64, rSA(), strText);
}

device::eCryptoResult SecuritySystem::EncryptData(std::span<const uint8_t> bytes, const device::RsaKey& key,
                                                  std::vector<uint8_t>& out) {
  return key.EncryptBlock(bytes, out);
}

device::eCryptoResult SecuritySystem::DecryptData(std::span<const uint8_t> bytes, const device::RsaKey& key,
                                                  std::vector<uint8_t>& out) {
  return key.DecryptBlock(bytes, out);
}

// The text has to fit one block: with a 2048-bit key that is 256 - 11 = 245 characters, counted
// after the ASCII conversion.
device::eCryptoResult SecuritySystem::EncryptData(std::string_view strText, const device::RsaKey& key,
                                                  std::string& strBase64) {
  // Cleared first, so a failure leaves an empty string and no earlier result.
  strBase64.clear();
  const std::string strAscii = ToAscii(strText);
  std::vector<uint8_t> cipher;
  const device::eCryptoResult eResult = key.EncryptBlock(AsBytes(strAscii), cipher);
  if (eResult == device::eCryptoResult::Ok) {
    strBase64 = text::Base64Encode(std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
  }
  return eResult;
}

device::eCryptoResult SecuritySystem::DecryptData(std::string_view strBase64, const device::RsaKey& key,
                                                  std::string& strText) {
  strText.clear();
  std::string strCipher;
  // Text that is not Base64 is reported as InvalidInput, before the key is used.
  if (!text::Base64Decode(strBase64, strCipher)) return device::eCryptoResult::InvalidInput;
  std::vector<uint8_t> plain;
  const device::eCryptoResult eResult = key.DecryptBlock(AsBytes(strCipher), plain);
  if (eResult == device::eCryptoResult::Ok) strText = BytesToAscii(plain);
  return eResult;
}

device::eCryptoResult SecuritySystem::EncryptData(std::span<const uint8_t> bytes, std::string_view strKeyXml,
                                                  std::vector<uint8_t>& out) {
  out.clear();
  device::RsaKey key;
  std::string strError;
  if (device::RsaKey::FromXml(strKeyXml, key, &strError) != device::eCryptoResult::Ok) {
    LogCipherError("EncryptData", strError);
    return device::eCryptoResult::InvalidKey;
  }
  // PKCS#1 v1.5 padding takes at least 11 bytes of a block. With a 2048-bit key, 500 bytes are
  // split into 245, 245 and 10 and come out as 3 * 256 = 768 bytes.
  const size_t nBlock = key.SizeBytes() - 11;
  std::vector<uint8_t> block;
  // Empty input runs no round and returns Ok with no output.
  for (size_t nStart = 0; nStart < bytes.size(); nStart += nBlock) {
    const device::eCryptoResult eResult =
        key.EncryptBlock(bytes.subspan(nStart, std::min(nBlock, bytes.size() - nStart)), block, &strError);
    if (eResult != device::eCryptoResult::Ok) {
      LogCipherError("EncryptData", strError);
      return eResult;
    }
    out.insert(out.end(), block.begin(), block.end());
  }
  return device::eCryptoResult::Ok;
}

device::eCryptoResult SecuritySystem::DecryptData(std::span<const uint8_t> bytes, std::string_view strKeyXml,
                                                  std::vector<uint8_t>& out) {
  out.clear();
  device::RsaKey key;
  if (device::RsaKey::FromXml(strKeyXml, key) != device::eCryptoResult::Ok) return device::eCryptoResult::InvalidKey;
  const size_t nBlock = key.SizeBytes();
  // Plaintext is gathered here and moved to out only after the last block, which is what keeps out
  // empty on failure. The 768 bytes above are read as three blocks of 256 and give back the 500.
  std::vector<uint8_t> joined;
  std::vector<uint8_t> block;
  for (size_t nStart = 0; nStart < bytes.size(); nStart += nBlock) {
    const device::eCryptoResult eResult =
        key.DecryptBlock(bytes.subspan(nStart, std::min(nBlock, bytes.size() - nStart)), block);
    if (eResult != device::eCryptoResult::Ok) return eResult;
    joined.insert(joined.end(), block.begin(), block.end());
  }
  out = std::move(joined);
  return device::eCryptoResult::Ok;
}

std::vector<uint8_t> SecuritySystem::EncryptAES(std::span<const uint8_t> bytes, std::string_view strKey) {
  // Worked out on every call: the session secret can change with a new handshake.
  const device::Md5Digest key = device::Md5Bytes(strKey);
  std::vector<uint8_t> padded(bytes.begin(), bytes.end());
  // Rounds up to a multiple of 16: 20 bytes become 35 / 16 * 16 = 32, while 16 stay 16. The
  // original length is not recorded.
  padded.resize((padded.size() + 15) / 16 * 16, 0);
  std::vector<uint8_t> out;
  std::string strError;
  // The 16-byte digest is passed twice, as key and as IV, and DecryptAES has to do the same to get
  // the text back.
  if (device::Aes128CbcEncrypt(key, key, padded, out, &strError) != device::eCryptoResult::Ok) {
    LogCipherError("EncryptAES", strError);
  }
  return out;
}

std::vector<uint8_t> SecuritySystem::DecryptAES(std::span<const uint8_t> bytes, std::string_view strKey) {
  const device::Md5Digest key = device::Md5Bytes(strKey);
  std::vector<uint8_t> out;
  std::string strError;
  if (device::Aes128CbcDecrypt(key, key, bytes, out, &strError) != device::eCryptoResult::Ok) {
    // The size is logged because CBC input must be a whole number of 16-byte blocks, so a cut-off
    // message shows up at once.
    LogCipherError("DecryptAES", strError + " (" + std::to_string(bytes.size()) + " bytes)");
  }
  return out;
}

// The MD5 digest's 16 bytes are the two 8-byte DES keys; the third DES step uses the first again.
std::vector<uint8_t> SecuritySystem::Encrypt3DES(std::span<const uint8_t> bytes, std::string_view strKey) {
  const device::Md5Digest key = device::Md5Bytes(strKey);
  std::vector<uint8_t> out;
  std::string strError;
  if (device::TripleDesEcbEncrypt(key, bytes, out, &strError) != device::eCryptoResult::Ok) {
    LogCipherError("Encrypt3DES", strError);
  }
  return out;
}

std::vector<uint8_t> SecuritySystem::Decrypt3DES(std::span<const uint8_t> bytes, std::string_view strKey) {
  const device::Md5Digest key = device::Md5Bytes(strKey);
  std::vector<uint8_t> out;
  std::string strError;
  if (device::TripleDesEcbDecrypt(key, bytes, out, &strError) != device::eCryptoResult::Ok) {
    LogCipherError("Decrypt3DES", strError);
  }
  return out;
}

bool SecuritySystem::VerifySignedHash(std::string_view strData, std::string_view strSignature) {
  std::string strSignatureBytes;
  if (!text::Base64Decode(strSignature, strSignatureBytes)) {
    LogCipherError("VerifySignedHash", "the signature is not Base64");
    return false;
  }
  std::string strError;
  const device::eCryptoResult eResult = rSA().VerifySha256(AsBytes(strData), AsBytes(strSignatureBytes), &strError);
  // BadSignature is an ordinary "no" and is not logged; other failures mean that the check itself
  // could not be done.
  if (eResult != device::eCryptoResult::Ok && eResult != device::eCryptoResult::BadSignature) {
    LogCipherError("VerifySignedHash", strError);
  }
  return eResult == device::eCryptoResult::Ok;
}
