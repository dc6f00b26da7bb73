/*
 * Makes RSA keys, converts them to and from an XML form with Base64 elements, and uses them to
 * encrypt, decrypt and verify. Generate and FromXml fill a key only after their last check, so a
 * failed call leaves the old one in place. The part table kParts drives both XML directions and
 * links each element to the OpenSSL parameter that holds it. Operations clear OpenSSL's per-thread
 * error queue before they start, so the text they report comes from their own calls. The flag
 * m_bPrivate, set along with the key, decides whether DecryptBlock and a private ToXml may run.
 */
#include "platform/device/RsaKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <array>
#include <exception>
#include <pugixml.hpp>

#include "platform/device/OpenSslErrors.h"
#include "platform/text/Base64.h"

namespace device {
namespace {

using BigNum = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// The element names in the order the private form lists them, with OpenSSL's name of each part.
struct stPart {
  const char* m_pszElement;
  const char* m_pszParam;
  // Private parts come as a full set or not at all, and ToXml leaves them out unless asked.
  bool m_bPrivate;
};
// The order matters: FromXml takes entries 0 and 1 as the required public parts and counts all the
// others as private, and ToXml writes the elements in this order.
constexpr std::array<stPart, 8> kParts{{
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, false},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, true},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, true},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, true},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, true},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, true},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},
}};

// Keys outside these sizes are not RSA keys anyone means.
constexpr int kMinBits = 512;
constexpr int kMaxBits = 16384;

// Callers pass TakeOpenSslErrors() as an argument, so the queue is emptied even when pstrError is
// null and the text is dropped.
eCryptoResult Fail(eCryptoResult eResult, std::string* pstrError, std::string strWhy) {
  if (pstrError) *pstrError = std::move(strWhy);
  return eResult;
}

// Lets the Base64 text of an element stand on its own indented line; text of nothing but spaces
// becomes empty, which FromXml refuses.
std::string_view Trim(std::string_view str) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t nFirst = str.find_first_not_of(kSpace);
  if (nFirst == std::string_view::npos) return {};
  return str.substr(nFirst, str.find_last_not_of(kSpace) - nFirst + 1);
}

}  // namespace

eCryptoResult RsaKey::Generate(RsaKey& key, int nBits, std::string* pstrError) {
  // The bounds are inclusive and are the same ones FromXml applies to a modulus, so a key made
  // here also passes its size check.
  if (nBits < kMinBits || nBits > kMaxBits) return Fail(eCryptoResult::InvalidInput, pstrError, "unusable key size");
  ERR_clear_error();
  KeyContext ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  EVP_PKEY* pKey = nullptr;
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), nBits) != 1 ||
      EVP_PKEY_generate(ctx.get(), &pKey) != 1) {
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  // The shared pointer takes over the raw key here and needs OpenSSL's own free function; a plain
  // delete would be wrong for it.
  key.m_pKey.reset(pKey, &EVP_PKEY_free);
  key.m_bPrivate = true;
  return eCryptoResult::Ok;
}

// Works in stages: decode the elements into big numbers, check that the set is complete and in
// range, build the OpenSSL key, and for a private key test that its parts fit together. Unknown
// elements are ignored, and of a repeated element the first one counts.
eCryptoResult RsaKey::FromXml(std::string_view strXml, RsaKey& key, std::string* pstrError) {
  // One slot per kParts entry, at the same index. Each needs its own initializer because a
  // unique_ptr with a function pointer as deleter has no default constructor.
  std::array<BigNum, kParts.size()> arrParts{
      BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free),
      BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free), BigNum(nullptr, &BN_free)};
  size_t nPrivateParts = 0;
  try {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(strXml.data(), strXml.size());
    if (!parsed) return Fail(eCryptoResult::InvalidKey, pstrError, std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.child("RSAKeyValue");
    if (!root) return Fail(eCryptoResult::InvalidKey, pstrError, "no RSAKeyValue element");
    for (size_t i = 0; i < kParts.size(); ++i) {
      const pugi::xml_node node = root.child(kParts[i].m_pszElement);
      // An absent element is no error yet; its slot stays null and the checks after the loop
      // decide.
      if (!node) continue;
      const std::string_view strText = Trim(node.text().get());
      std::string strBytes;
      if (strText.empty() || !text::Base64Decode(strText, strBytes)) {
        return Fail(eCryptoResult::InvalidKey, pstrError,
                    std::string("element ") + kParts[i].m_pszElement + " is not Base64");
      }
      // The bytes are read as a big-endian number, so leading zero bytes, such as the padding
      // ToXml writes, do not change the value.
      arrParts[i].reset(BN_bin2bn(reinterpret_cast<const unsigned char*>(strBytes.data()),
                                  static_cast<int>(strBytes.size()), nullptr));
      if (!arrParts[i]) return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
      if (kParts[i].m_bPrivate) ++nPrivateParts;
    }
  } catch (const std::exception& error) {
    return Fail(eCryptoResult::InvalidKey, pstrError, std::string("XML reader failed: ") + error.what());
  }
  for (size_t i = 0; i < 2; ++i) {
    if (!arrParts[i]) {
      return Fail(eCryptoResult::InvalidKey, pstrError, std::string("element ") + kParts[i].m_pszElement + " missing");
    }
  }
  const bool bPrivate = nPrivateParts > 0;
  // Six private parts exist, so the count must be 0 or 6; a file with only P and Q gives 2 and is
  // refused.
  if (bPrivate && nPrivateParts != kParts.size() - 2) {
    return Fail(eCryptoResult::InvalidKey, pstrError, "the private parts are incomplete");
  }
  const BIGNUM* pN = arrParts[0].get();
  const BIGNUM* pE = arrParts[1].get();
  const int nBits = BN_num_bits(pN);
  // A product of odd primes is odd, and a usable exponent is odd too. An exponent of 1 would leave
  // a message unchanged, and one not below the modulus is out of range.
  if (nBits < kMinBits || nBits > kMaxBits || !BN_is_odd(pN) || !BN_is_odd(pE) || BN_is_one(pE) ||
      BN_cmp(pE, pN) >= 0) {
    return Fail(eCryptoResult::InvalidKey, pstrError, "modulus or exponent out of range");
  }

  ERR_clear_error();
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  if (!builder) return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  for (size_t i = 0; i < kParts.size(); ++i) {
    // The builder keeps a reference to each number rather than a copy, so arrParts must live until
    // OSSL_PARAM_BLD_to_param has run.
    if (arrParts[i] && OSSL_PARAM_BLD_push_BN(builder.get(), kParts[i].m_pszParam, arrParts[i].get()) != 1)
      return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                 &OSSL_PARAM_free);
  KeyContext ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  EVP_PKEY* pKey = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &pKey, bPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    return Fail(eCryptoResult::InvalidKey, pstrError, TakeOpenSslErrors());
  }
  // Takes ownership before the pair check, so that a refused key is freed on return.
  std::shared_ptr<EVP_PKEY> pMade(pKey, &EVP_PKEY_free);
  if (bPrivate) {
    // Parts that do not belong together would decrypt to garbage; refuse them here instead.
    KeyContext check(EVP_PKEY_CTX_new_from_pkey(nullptr, pKey, nullptr), &EVP_PKEY_CTX_free);
    if (!check || EVP_PKEY_pairwise_check(check.get()) != 1) {
      // The caller gets a fixed text here, so OpenSSL's queued errors are dropped rather than left
      // for a later call.
      ERR_clear_error();
      return Fail(eCryptoResult::InvalidKey, pstrError, "the private parts do not match the modulus");
    }
  }
  key.m_pKey = std::move(pMade);
  key.m_bPrivate = bPrivate;
  return eCryptoResult::Ok;
}

// The modulus length in bytes, which is also the size of one encrypted block: 256 for a 2048-bit
// key, 0 without a key.
size_t RsaKey::SizeBytes() const {
  if (!m_pKey) return 0;
  const int nSize = EVP_PKEY_get_size(m_pKey.get());
  return nSize > 0 ? static_cast<size_t>(nSize) : 0;
}

// Returns an empty string when there is no key, when private parts are asked of a public key, or
// when OpenSSL cannot supply a part; a partial document is never returned.
std::string RsaKey::ToXml(bool bIncludePrivate) const {
  if (!m_pKey || (bIncludePrivate && !m_bPrivate)) return {};
  const size_t nModulus = SizeBytes();
  std::string strXml = "<RSAKeyValue>";
  for (const stPart& part : kParts) {
    if (part.m_bPrivate && !bIncludePrivate) continue;
    BIGNUM* pValue = nullptr;
    // With a null pointer passed in, OpenSSL allocates the number, and the caller must free it.
    if (EVP_PKEY_get_bn_param(m_pKey.get(), part.m_pszParam, &pValue) != 1) {
      ERR_clear_error();
      return {};
    }
    BigNum value(pValue, &BN_free);
    const size_t nNatural = static_cast<size_t>(BN_num_bytes(pValue));
    size_t nLength = nNatural;
    // Private parts get fixed widths: for a 2048-bit key, D takes 256 bytes and the other five 128
    // each, with zeros in front of shorter values. Public parts keep their natural length, so an
    // exponent of 65537 is the three bytes 01 00 01, "AQAB" in Base64.
    if (part.m_bPrivate) nLength = std::string_view(part.m_pszElement) == "D" ? nModulus : (nModulus + 1) / 2;
    // A factor may be longer than half the modulus; the width then grows to fit, as BN_bn2binpad
    // fails on a buffer that is too short.
    if (nLength < nNatural) nLength = nNatural;
    std::string strBytes(nLength, '\0');
    BN_bn2binpad(pValue, reinterpret_cast<unsigned char*>(strBytes.data()), static_cast<int>(nLength));
    strXml += "<";
    strXml += part.m_pszElement;
    strXml += ">" + text::Base64Encode(strBytes) + "</";
    strXml += part.m_pszElement;
    strXml += ">";
  }
  return strXml + "</RSAKeyValue>";
}

eCryptoResult RsaKey::EncryptBlock(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                                   std::string* pstrError) const {
  out.clear();
  if (!m_pKey) return Fail(eCryptoResult::InvalidKey, pstrError, "no key");
  // PKCS#1 v1.5 padding takes at least 11 bytes, so a 2048-bit key carries at most 256 - 11 = 245
  // bytes per block. Longer data is refused, not split.
  if (input.size() + 11 > SizeBytes()) return Fail(eCryptoResult::InvalidInput, pstrError, "block too long");
  ERR_clear_error();
  KeyContext ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, m_pKey.get(), nullptr), &EVP_PKEY_CTX_free);
  size_t nLength = 0;
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_encrypt(ctx.get(), nullptr, &nLength, input.data(), input.size()) != 1) {
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  out.resize(nLength);
  if (EVP_PKEY_encrypt(ctx.get(), out.data(), &nLength, input.data(), input.size()) != 1) {
    out.clear();
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  out.resize(nLength);
  return eCryptoResult::Ok;
}

eCryptoResult RsaKey::DecryptBlock(std::span<const uint8_t> input, std::vector<uint8_t>& out,
                                   std::string* pstrError) const {
  out.clear();
  if (!m_pKey || !m_bPrivate) return Fail(eCryptoResult::InvalidKey, pstrError, "no private key");
  // The input must be exactly one block; several blocks in a row have to be cut up by the caller.
  if (input.size() != SizeBytes()) return Fail(eCryptoResult::InvalidInput, pstrError, "not one whole block");
  ERR_clear_error();
  KeyContext ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, m_pKey.get(), nullptr), &EVP_PKEY_CTX_free);
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  // Newer OpenSSL releases hand back random bytes for bad padding unless told not to; a caller
  // here must see the failure. Releases that do not know the setting ignore it.
  unsigned int nImplicitRejection = 0;
  // The array holds a pointer to nImplicitRejection, not its value, and ends with the terminator
  // OpenSSL looks for.
  const OSSL_PARAM arrParams[] = {OSSL_PARAM_construct_uint("implicit-rejection", &nImplicitRejection),
                                  OSSL_PARAM_construct_end()};
  EVP_PKEY_CTX_set_params(ctx.get(), arrParams);
  // The result of setting the parameter is ignored, so an error it may have queued must not show
  // up in the text of a later failure.
  ERR_clear_error();
  size_t nLength = SizeBytes();
  // The plain text is shorter than the block but its length is unknown until the padding is
  // removed, so the buffer starts at full size and is cut afterwards.
  out.resize(nLength);
  if (EVP_PKEY_decrypt(ctx.get(), out.data(), &nLength, input.data(), input.size()) != 1) {
    out.clear();
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  out.resize(nLength);
  return eCryptoResult::Ok;
}

eCryptoResult RsaKey::VerifySha256(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                                   std::string* pstrError) const {
  if (!m_pKey) return Fail(eCryptoResult::InvalidKey, pstrError, "no key");
  ERR_clear_error();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Hashes the data with SHA-256 itself, so callers pass the message and not its digest. No
  // padding is set, which for a plain RSA key means PKCS#1 v1.5.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, m_pKey.get()) != 1) {
    return Fail(eCryptoResult::CipherError, pstrError, TakeOpenSslErrors());
  }
  const int nVerified = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size());
  // Only 1 means a match. OpenSSL returns 0 or a negative number otherwise, so a test for non-zero
  // would accept failures.
  if (nVerified == 1) return eCryptoResult::Ok;
  ERR_clear_error();
  return Fail(eCryptoResult::BadSignature, pstrError, "signature does not match");
}

}  // namespace device
