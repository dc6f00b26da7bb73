/*
 * Wraps OpenSSL's key, cipher, hash and random calls so that callers handle only strings. An RSA
 * key is generated or built from its XML text and held with a flag for the private parts, which
 * decrypting, signing and writing the private form check first. One table of part names serves
 * both reading and writing that XML. The session cipher runs both directions through one helper,
 * which leaves the padding to its callers. RSA failures come back as nullopt, false or an empty
 * string.
 */
#include "local/partner/Cipher.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <array>
#include <vector>

#include "platform/text/Base64.h"

namespace partner {

namespace {

// These deleters let unique_ptr free OpenSSL's objects on every early return below.
struct stPkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct stCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
// BN_clear_free wipes the number before freeing it, since it may be a private part of a key.
struct stBnFree {
  void operator()(BIGNUM* p) const { BN_clear_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, stPkeyFree>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, stCtxFree>;
using BnPtr = std::unique_ptr<BIGNUM, stBnFree>;

// Element name and OpenSSL parameter, in the key form's order.
constexpr std::array<std::pair<const char*, const char*>, 8> kParts = {{
    {"Modulus", OSSL_PKEY_PARAM_RSA_N},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    {"D", OSSL_PKEY_PARAM_RSA_D},
}};

// Finds text instead of parsing XML: the value lies between the first opening tag and the first
// closing tag after it. The brackets belong to the search, so "<P>" does not match inside "<DP>".
// A missing tag, bad Base64 and an empty value all give nullopt.
std::optional<std::string> Element(std::string_view strXml, std::string_view strName) {
  const std::string strOpen = "<" + std::string(strName) + ">";
  const std::string strClose = "</" + std::string(strName) + ">";
  const size_t nStart = strXml.find(strOpen);
  if (nStart == std::string_view::npos) return std::nullopt;
  const size_t nBegin = nStart + strOpen.size();
  const size_t nEnd = strXml.find(strClose, nBegin);
  if (nEnd == std::string_view::npos) return std::nullopt;
  std::string strBytes;
  if (!text::Base64Decode(strXml.substr(nBegin, nEnd - nBegin), strBytes) || strBytes.empty()) return std::nullopt;
  return strBytes;
}

// Writes the first nParts rows of kParts: 2 for the public form, all 8 for the private one. A part
// the key does not have gives an empty string, not a shortened document.
std::string KeyXml(EVP_PKEY* pKey, size_t nParts) {
  std::string strXml = "<RSAKeyValue>";
  for (size_t i = 0; i < nParts; ++i) {
    BIGNUM* pRaw = nullptr;
    if (EVP_PKEY_get_bn_param(pKey, kParts[i].second, &pRaw) != 1) return {};
    BnPtr pBn(pRaw);
    // BN_bn2bin writes the shortest big-endian form, without leading zeros, and BN_num_bytes gives
    // exactly that length.
    std::string strBytes(static_cast<size_t>(BN_num_bytes(pBn.get())), '\0');
    BN_bn2bin(pBn.get(), reinterpret_cast<unsigned char*>(strBytes.data()));
    strXml += "<" + std::string(kParts[i].first) + ">" + text::Base64Encode(strBytes) + "</" + kParts[i].first + ">";
    // The bytes may be those of a private part. An ordinary fill just before the string is
    // destroyed could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(strBytes.data(), strBytes.size());
  }
  return strXml + "</RSAKeyValue>";
}

// Turns a key text of any length into 16 bytes, the size of both an AES-128 key and a CBC vector.
std::array<unsigned char, 16> Md5(std::string_view strKey) {
  std::array<unsigned char, 16> arrDigest{};
  unsigned int nLength = 0;
  EVP_Digest(strKey.data(), strKey.size(), arrDigest.data(), &nLength, EVP_md5(), nullptr);
  return arrDigest;
}

std::optional<std::string> Aes(std::string_view bytes, std::string_view strKey, bool bEncrypt) {
  const auto arrKey = Md5(strKey);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> pCtx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!pCtx ||
      EVP_CipherInit_ex(pCtx.get(), EVP_aes_128_cbc(), nullptr, arrKey.data(), arrKey.data(), bEncrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // With padding off, the final call fails unless the input is a whole number of 16-byte blocks.
  // SessionEncrypt fills up to that and SessionDecrypt checks it before calling.
  EVP_CIPHER_CTX_set_padding(pCtx.get(), 0);
  // OpenSSL may ask for up to one block of room beyond the input. The final call writes behind the
  // first nOut bytes, and the resize then cuts the string to what was written.
  std::string strOut(bytes.size() + 16, '\0');
  int nOut = 0;
  int nFinal = 0;
  if (EVP_CipherUpdate(pCtx.get(), reinterpret_cast<unsigned char*>(strOut.data()), &nOut,
                       reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1 ||
      EVP_CipherFinal_ex(pCtx.get(), reinterpret_cast<unsigned char*>(strOut.data()) + nOut, &nFinal) != 1) {
    return std::nullopt;
  }
  strOut.resize(static_cast<size_t>(nOut + nFinal));
  return strOut;
}

}  // namespace

// Defined here so that the header needs no OpenSSL types. m_bPrivate is set when the key is made
// and must match the parts it really holds.
struct RsaKey::stKey {
  PkeyPtr m_pKey;
  bool m_bPrivate = false;
};

// Defaulted in this file because unique_ptr needs the complete stKey to delete it. A key built
// this way or moved from has a null m_pKey: its size is 0, its XML empty, and its cipher and
// signature methods fail.
RsaKey::RsaKey() = default;
RsaKey::~RsaKey() = default;
RsaKey::RsaKey(RsaKey&&) noexcept = default;
RsaKey& RsaKey::operator=(RsaKey&&) noexcept = default;

std::optional<RsaKey> RsaKey::Generate() {
  // 2048 bits make a size of 256 bytes.
  EVP_PKEY* pRaw = EVP_RSA_gen(2048);
  if (!pRaw) return std::nullopt;
  RsaKey key;
  key.m_pKey = std::make_unique<stKey>();
  key.m_pKey->m_pKey.reset(pRaw);
  key.m_pKey->m_bPrivate = true;
  return key;
}

std::optional<RsaKey> RsaKey::FromXml(std::string_view strXml) {
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> pBuild(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  if (!pBuild) return std::nullopt;
  std::vector<BnPtr> listNumbers;
  size_t nFound = 0;
  for (const auto& [szName, szParam] : kParts) {
    const auto strBytes = Element(strXml, szName);
    // Reading stops at the first part that is missing, so nFound counts an unbroken run from the
    // top of kParts.
    if (!strBytes) break;
    BnPtr pBn(BN_bin2bn(reinterpret_cast<const unsigned char*>(strBytes->data()), static_cast<int>(strBytes->size()),
                        nullptr));
    if (!pBn || OSSL_PARAM_BLD_push_BN(pBuild.get(), szParam, pBn.get()) != 1) return std::nullopt;
    // The builder keeps only a pointer to each number until OSSL_PARAM_BLD_to_param runs, so the
    // list has to hold them until then.
    listNumbers.push_back(std::move(pBn));
    ++nFound;
  }
  const bool bPrivate = nFound == kParts.size();
  // Modulus and Exponent alone make a public key, all eight parts a full one. A run of 3 to 7, a
  // private key cut short, is refused, as is 0 or 1.
  if (nFound < 2 || (!bPrivate && nFound != 2)) return std::nullopt;
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> pParams(OSSL_PARAM_BLD_to_param(pBuild.get()),
                                                                  &OSSL_PARAM_free);
  CtxPtr pCtx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* pRaw = nullptr;
  if (!pParams || !pCtx || EVP_PKEY_fromdata_init(pCtx.get()) != 1 ||
      EVP_PKEY_fromdata(pCtx.get(), &pRaw, bPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, pParams.get()) != 1) {
    return std::nullopt;
  }
  RsaKey key;
  key.m_pKey = std::make_unique<stKey>();
  key.m_pKey->m_pKey.reset(pRaw);
  key.m_pKey->m_bPrivate = bPrivate;
  // A key far too small for the protocol's blocks, or one OpenSSL cannot use, is no key.
  if (key.SizeBytes() < 64) return std::nullopt;
  return key;
}

// Gives just the public parts even when the key is a full one, so the result can be handed to
// others.
std::string RsaKey::PublicXml() const { return m_pKey ? KeyXml(m_pKey->m_pKey.get(), 2) : std::string(); }
std::string RsaKey::PrivateXml() const {
  return m_pKey && m_pKey->m_bPrivate ? KeyXml(m_pKey->m_pKey.get(), kParts.size()) : std::string();
}
int RsaKey::SizeBytes() const { return m_pKey ? EVP_PKEY_get_size(m_pKey->m_pKey.get()) : 0; }

std::optional<std::string> RsaKey::EncryptBlocks(std::string_view bytes) const {
  if (!m_pKey) return std::nullopt;
  // The padding takes at least 11 bytes of each block. A 256-byte key carries 245, so 300 bytes
  // become blocks of 245 and 55 and come out as 512 bytes. The minimum size in FromXml keeps this
  // subtraction above zero.
  const size_t nBlock = static_cast<size_t>(SizeBytes()) - 11;
  CtxPtr pCtx(EVP_PKEY_CTX_new(m_pKey->m_pKey.get(), nullptr));
  if (!pCtx || EVP_PKEY_encrypt_init(pCtx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(pCtx.get(), RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  std::string strOut;
  // An empty input makes no block and gives an empty string, not nullopt.
  for (size_t nAt = 0; nAt < bytes.size(); nAt += nBlock) {
    const std::string_view block = bytes.substr(nAt, nBlock);
    // Goes in as the room in the buffer and comes back as the bytes written, so it is set anew for
    // each block.
    size_t nLength = static_cast<size_t>(SizeBytes());
    std::string strBlock(nLength, '\0');
    if (EVP_PKEY_encrypt(pCtx.get(), reinterpret_cast<unsigned char*>(strBlock.data()), &nLength,
                         reinterpret_cast<const unsigned char*>(block.data()), block.size()) != 1) {
      return std::nullopt;
    }
    strBlock.resize(nLength);
    strOut += strBlock;
  }
  return strOut;
}

std::optional<std::string> RsaKey::DecryptBlocks(std::string_view bytes) const {
  if (!m_pKey || !m_pKey->m_bPrivate) return std::nullopt;
  const auto nBlock = static_cast<size_t>(SizeBytes());
  CtxPtr pCtx(EVP_PKEY_CTX_new(m_pKey->m_pKey.get(), nullptr));
  if (!pCtx || EVP_PKEY_decrypt_init(pCtx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(pCtx.get(), RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  std::string strOut;
  for (size_t nAt = 0; nAt < bytes.size(); nAt += nBlock) {
    const std::string_view block = bytes.substr(nAt, nBlock);
    // Room for a whole block, though the plain text is at least 11 bytes shorter; the resize below
    // cuts it to its real length.
    size_t nLength = nBlock;
    std::string strBlock(nLength, '\0');
    if (EVP_PKEY_decrypt(pCtx.get(), reinterpret_cast<unsigned char*>(strBlock.data()), &nLength,
                         reinterpret_cast<const unsigned char*>(block.data()), block.size()) != 1) {
      return std::nullopt;
    }
    strBlock.resize(nLength);
    strOut += strBlock;
  }
  return strOut;
}

std::optional<std::string> RsaKey::Sign(std::string_view bytes) const {
  if (!m_pKey || !m_pKey->m_bPrivate) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pCtx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Belongs to the digest context and is freed with it, so it has no owner of its own.
  EVP_PKEY_CTX* pKeyCtx = nullptr;
  if (!pCtx || EVP_DigestSignInit(pCtx.get(), &pKeyCtx, EVP_sha256(), nullptr, m_pKey->m_pKey.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(pKeyCtx, RSA_PKCS1_PADDING) != 1) {
    return std::nullopt;
  }
  // A signature is as long as the key, 256 bytes for a generated one.
  size_t nLength = static_cast<size_t>(SizeBytes());
  std::string strSignature(nLength, '\0');
  if (EVP_DigestSign(pCtx.get(), reinterpret_cast<unsigned char*>(strSignature.data()), &nLength,
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
    return std::nullopt;
  }
  strSignature.resize(nLength);
  return strSignature;
}

bool RsaKey::Verify(std::string_view bytes, std::string_view signature) const {
  // A signature of any other length than the key's cannot be valid and is refused before OpenSSL
  // is asked.
  if (!m_pKey || signature.size() != static_cast<size_t>(SizeBytes())) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pCtx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_PKEY_CTX* pKeyCtx = nullptr;
  if (!pCtx || EVP_DigestVerifyInit(pCtx.get(), &pKeyCtx, EVP_sha256(), nullptr, m_pKey->m_pKey.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(pKeyCtx, RSA_PKCS1_PADDING) != 1) {
    return false;
  }
  // Compared with 1 because the call can also give a negative value on an error, which a plain
  // truth test would take for a valid signature.
  return EVP_DigestVerify(pCtx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

std::string SessionEncrypt(std::string_view bytes, std::string_view strKey) {
  std::string strPadded(bytes);
  // 20 bytes grow to (20 / 16 + 1) * 16 = 32, while 16 stay 16: no extra block is added to a text
  // that already fits.
  if (strPadded.size() % 16 != 0) strPadded.resize((strPadded.size() / 16 + 1) * 16, '\0');
  return Aes(strPadded, strKey, true).value_or(std::string());
}

std::optional<std::string> SessionDecrypt(std::string_view bytes, std::string_view strKey) {
  if (bytes.size() % 16 != 0) return std::nullopt;
  return Aes(bytes, strKey, false);
}

std::string RandomId(size_t nLength) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string strBytes(nLength, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(strBytes.data()), static_cast<int>(nLength)) != 1) return {};
  // 248 = 4 * 62: bytes above it are drawn again so that every letter is equally likely.
  for (char& c : strBytes) {
    // A plain char may be signed: bytes from 128 up would then be negative, pass the limit below
    // and index before the alphabet.
    auto u = static_cast<unsigned char>(c);
    // Byte 247 gives index 61, the "9". A 248 let through would give index 0 and "A" a fifth
    // chance, and so on up to 255 and "H".
    while (u >= 248) {
      if (RAND_bytes(&u, 1) != 1) return {};
    }
    c = kAlphabet[u % 62];
  }
  return strBytes;
}

// The same password and salt give the same 64 digits, so a password is checked by hashing it again
// and comparing. The 10000 rounds and the hash function shape the result: changing either means
// that hashes kept from before no longer match.
std::string PasswordHash(std::string_view strPassword, std::string_view strSalt) {
  std::array<unsigned char, 32> arrHash{};
  PKCS5_PBKDF2_HMAC(strPassword.data(), static_cast<int>(strPassword.size()),
                    reinterpret_cast<const unsigned char*>(strSalt.data()), static_cast<int>(strSalt.size()), 10000,
                    EVP_sha256(), static_cast<int>(arrHash.size()), arrHash.data());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string strHex;
  for (unsigned char u : arrHash) {
    // High half first, so the byte 0xa7 becomes "a7".
    strHex.push_back(kHex[u >> 4]);
    strHex.push_back(kHex[u & 15]);
  }
  return strHex;
}

// Gives 64 lower-case digits whatever the input's length, so equal inputs can be told by comparing
// the texts.
std::string Digest(std::string_view bytes) {
  std::array<unsigned char, 32> arrHash{};
  unsigned int nLength = 0;
  EVP_Digest(bytes.data(), bytes.size(), arrHash.data(), &nLength, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string strHex;
  for (unsigned char u : arrHash) {
    strHex.push_back(kHex[u >> 4]);
    strHex.push_back(kHex[u & 15]);
  }
  return strHex;
}

bool SameText(std::string_view a, std::string_view b) {
  // Lengths come first because CRYPTO_memcmp reads a.size() bytes from both. It does not stop at
  // the first difference, so its time does not show how much of the text matched.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace partner
