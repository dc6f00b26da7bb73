/*
 * Checks the digest, cipher, seeded random and RSA wrappers of the device layer against fixed
 * vectors, round trips and refused input. Small helpers turn hex, Base64 and text into the byte
 * vectors those calls take, and digests and ciphertexts are compared as lower-case hex. Most calls
 * return a result code and fill an output argument, so the cases look at both, and use ASSERT
 * where later lines need the output. The RSA cases import or generate a full key, derive a
 * public-only key from its XML, and play the two against each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/TestRsaKey.h"
#include "platform/device/Crypto.h"
#include "platform/device/RsaKey.h"
#include "platform/text/Base64.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e. The bound i + 1 < size
// drops a lone last digit instead of reading past the end, and an empty string gives no bytes.
Bytes FromHex(std::string_view strHex) {
  Bytes arr;
  for (size_t i = 0; i + 1 < strHex.size(); i += 2)
    arr.push_back(static_cast<uint8_t>(std::stoi(std::string(strHex.substr(i, 2)), nullptr, 16)));
  return arr;
}

// A failed decode is recorded without stopping the test, and the caller goes on with whatever
// strBytes holds. ASSERT_TRUE would not compile here, because it returns without a value.
Bytes FromBase64(std::string_view str) {
  std::string strBytes;
  EXPECT_TRUE(text::Base64Decode(str, strBytes));
  return Bytes(strBytes.begin(), strBytes.end());
}

Bytes FromText(std::string_view str) { return Bytes(str.begin(), str.end()); }

TEST(CipherTest, Md5BytesIsTheRawDigest) {
  EXPECT_EQ(device::HexLower(device::Md5Bytes(std::string_view(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(device::HexLower(device::Md5Bytes(FromText("abc"))), device::Md5Hex("abc"));
}

TEST(CipherTest, Aes128CbcMatchesThePublishedVectorAndTakesOnlyWholeBlocks) {
  // NIST SP 800-38A, F.2.1 and F.2.2, first two blocks.
  const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  // The fixed extent of 16 makes the length part of the type. A shorter vector would be undefined
  // behaviour, so the hex strings above need their full 32 digits. Both spans point into key and
  // iv, which must outlive every call.
  const std::span<const uint8_t, 16> keySpan(key.data(), 16);
  const std::span<const uint8_t, 16> ivSpan(iv.data(), 16);
  Bytes cipher;
  ASSERT_EQ(device::Aes128CbcEncrypt(keySpan, ivSpan, plain, cipher), device::eCryptoResult::Ok);
  // Two blocks go in and two come out, 32 bytes each: this mode adds no padding, unlike the
  // triple-DES calls below.
  EXPECT_EQ(device::HexLower(cipher), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
  Bytes back;
  ASSERT_EQ(device::Aes128CbcDecrypt(keySpan, ivSpan, cipher, back), device::eCryptoResult::Ok);
  EXPECT_EQ(back, plain);

  // The vector starts with one byte in it, so finding it empty afterwards shows that the call
  // cleared its output. Zero bytes count as whole blocks.
  Bytes empty = {1};
  EXPECT_EQ(device::Aes128CbcEncrypt(keySpan, ivSpan, Bytes{}, empty), device::eCryptoResult::Ok);
  EXPECT_TRUE(empty.empty());
  std::string strError;
  Bytes out = {1};
  // 20 is one block and 4 bytes, and 17 below is one block and 1 byte, so neither length divides
  // by 16.
  EXPECT_EQ(device::Aes128CbcDecrypt(keySpan, ivSpan, Bytes(20), out, &strError), device::eCryptoResult::InvalidInput);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(strError.empty());
  EXPECT_EQ(device::Aes128CbcEncrypt(keySpan, ivSpan, Bytes(17), out), device::eCryptoResult::InvalidInput);
}

TEST(CipherTest, TwoKeyTripleDesEcbWithPkcs7Padding) {
  const Bytes key = FromHex("00112233445566778899aabbccddeeff");
  const std::span<const uint8_t, 16> keySpan(key.data(), 16);
  Bytes cipher;
  ASSERT_EQ(device::TripleDesEcbEncrypt(keySpan, FromText("hello world 1234"), cipher), device::eCryptoResult::Ok);
  // 16 bytes of text and a whole block of padding.
  EXPECT_EQ(device::HexLower(cipher), "e1e5b73537977cdf925ef781ac0f6183de5167551d7ba60f");
  Bytes back;
  ASSERT_EQ(device::TripleDesEcbDecrypt(keySpan, cipher, back), device::eCryptoResult::Ok);
  EXPECT_EQ(back, FromText("hello world 1234"));
  // In ECB each 8-byte block decrypts on its own, so this flip spoils only the last block, which
  // is padding alone. The text blocks would still come out right, yet the call has to fail and
  // hand back nothing.
  cipher.back() ^= 1;  // the padding no longer checks out
  EXPECT_EQ(device::TripleDesEcbDecrypt(keySpan, cipher, back), device::eCryptoResult::CipherError);
  EXPECT_TRUE(back.empty());
}

TEST(CipherTest, SeededRandomRepeatsItsSequenceAndStaysBelowOne) {
  device::SeededRandom first(7);
  device::SeededRandom second(7);
  device::SeededRandom other(8);
  bool bDiffers = false;
  for (int i = 0; i < 1000; ++i) {
    const double d = first.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    EXPECT_EQ(d, second.NextDouble());
    // Single values of two seeds may coincide, so one difference in 1000 draws is enough here,
    // while the equal seeds must agree at every draw.
    bDiffers = bDiffers || d != other.NextDouble();
  }
  EXPECT_TRUE(bDiffers);
  // The engine is the standard Mersenne twister, fixed across compilers.
  device::SeededRandom standard(5489);
  // 5489 is the default seed of std::mt19937 and this is the first value it then gives, so another
  // engine or another way of seeding would show.
  EXPECT_EQ(standard.NextUInt32(), 3499211612u);
}

TEST(RsaKeyTest, KnownKeyImportsDecryptsTheOutsideBlockAndChecksTheSignature) {
  device::RsaKey key;
  std::string strError;
  ASSERT_EQ(device::RsaKey::FromXml(test_rsa::kPrivateXml, key, &strError), device::eCryptoResult::Ok) << strError;
  EXPECT_TRUE(key.HasPrivateKey());
  EXPECT_EQ(key.SizeBytes(), 256u);
  // The export must equal the imported text character for character, so element order and spacing
  // count too.
  EXPECT_EQ(key.ToXml(true), test_rsa::kPrivateXml);

  Bytes plain;
  ASSERT_EQ(key.DecryptBlock(FromBase64(test_rsa::kCipherBase64), plain), device::eCryptoResult::Ok);
  EXPECT_EQ(plain, FromText(test_rsa::kCipherPlaintext));

  device::RsaKey publicKey;
  // ToXml(false) leaves the private part out, so the key read back can verify but not decrypt; the
  // last check of this test expects InvalidKey for that reason.
  ASSERT_EQ(device::RsaKey::FromXml(key.ToXml(false), publicKey), device::eCryptoResult::Ok);
  EXPECT_FALSE(publicKey.HasPrivateKey());
  Bytes signature = FromBase64(test_rsa::kSignatureBase64);
  EXPECT_EQ(publicKey.VerifySha256(FromText(test_rsa::kSignedText), signature), device::eCryptoResult::Ok);
  EXPECT_EQ(publicKey.VerifySha256(FromText("vorna signed text."), signature), device::eCryptoResult::BadSignature);
  signature[10] ^= 0x40;
  EXPECT_EQ(publicKey.VerifySha256(FromText(test_rsa::kSignedText), signature), device::eCryptoResult::BadSignature);
  EXPECT_EQ(publicKey.DecryptBlock(FromBase64(test_rsa::kCipherBase64), plain), device::eCryptoResult::InvalidKey);
}

TEST(RsaKeyTest, GeneratedKeyRoundTripsThroughItsXmlAndBlocks) {
  device::RsaKey key;
  ASSERT_EQ(device::RsaKey::Generate(key), device::eCryptoResult::Ok);
  EXPECT_EQ(key.SizeBytes(), 256u);
  const std::string strPublic = key.ToXml(false);
  EXPECT_EQ(strPublic.find("<D>"), std::string::npos);
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(strPublic.rfind("<RSAKeyValue><Modulus>", 0), 0u);
  EXPECT_NE(strPublic.find("</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"), std::string::npos);

  device::RsaKey copy;
  ASSERT_EQ(device::RsaKey::FromXml(key.ToXml(true), copy), device::eCryptoResult::Ok);
  EXPECT_EQ(copy.ToXml(true), key.ToXml(true));

  device::RsaKey publicKey;
  ASSERT_EQ(device::RsaKey::FromXml(strPublic, publicKey), device::eCryptoResult::Ok);
  EXPECT_EQ(publicKey.ToXml(true), "");
  // 245 bytes is the most one block takes.
  for (size_t nLength : {size_t{0}, size_t{1}, size_t{245}}) {
    // The padding takes at least 11 of the 256 bytes, and 256 - 11 = 245. The lengths are
    // therefore both ends of the range and one near the lower end, and 246 below is the first one
    // refused.
    const Bytes plain(nLength, 0x5a);
    Bytes cipher;
    ASSERT_EQ(publicKey.EncryptBlock(plain, cipher), device::eCryptoResult::Ok) << nLength;
    EXPECT_EQ(cipher.size(), 256u);
    Bytes back;
    // The public key encrypts and the key rebuilt from XML decrypts, so each round also proves
    // both exports usable.
    ASSERT_EQ(copy.DecryptBlock(cipher, back), device::eCryptoResult::Ok) << nLength;
    EXPECT_EQ(back, plain);
  }
  Bytes cipher;
  EXPECT_EQ(publicKey.EncryptBlock(Bytes(246), cipher), device::eCryptoResult::InvalidInput);
  // This block has the right length and fails only in decryption, hence CipherError; 255 bytes is
  // a wrong length and gives InvalidInput.
  Bytes garbage(256, 0x11);
  Bytes back;
  EXPECT_EQ(copy.DecryptBlock(garbage, back), device::eCryptoResult::CipherError);
  EXPECT_EQ(copy.DecryptBlock(Bytes(255, 1), back), device::eCryptoResult::InvalidInput);
}

TEST(RsaKeyTest, TextThatIsNotAKeyIsRefusedWithAReasonAndNoKeyMaterial) {
  device::RsaKey key;
  ASSERT_EQ(device::RsaKey::FromXml(test_rsa::kPrivateXml, key), device::eCryptoResult::Ok);
  const std::string strPrivate = key.ToXml(true);
  const std::string strPublic = key.ToXml(false);
  // Cuts one element out together with its tags. The added 3 stands for the characters <, / and >
  // of the closing tag. The key's XML must contain the element.
  auto without = [&](const std::string& strElement) {
    const size_t nStart = strPrivate.find("<" + strElement + ">");
    const size_t nEnd = strPrivate.find("</" + strElement + ">") + strElement.size() + 3;
    return strPrivate.substr(0, nStart) + strPrivate.substr(nEnd);
  };
  std::string strOtherP = strPrivate;
  // Adding 3 skips the tag itself. Four characters are swapped for four, so the text stays valid
  // Base64 of the same length and only the fit between P and the other parts is broken.
  strOtherP.replace(strOtherP.find("<P>") + 3, 4, "AAAA");

  // The two opening tags are 22 characters long and 256 bytes make 344 in Base64, so substr(22,
  // 344) is exactly the modulus. The tiny modulus has four characters, which carry just three
  // bytes.
  const std::vector<std::pair<const char*, std::string>> listCases = {
      {"empty", ""},
      {"not XML", "this is not a key"},
      {"another root", "<KeyValue><Modulus>AQAB</Modulus></KeyValue>"},
      {"no modulus", without("Modulus")},
      {"no exponent", "<RSAKeyValue><Modulus>" + strPublic.substr(22, 344) + "</Modulus></RSAKeyValue>"},
      {"not Base64", "<RSAKeyValue><Modulus>@@@@</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"},
      {"tiny modulus", "<RSAKeyValue><Modulus>AQAB</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"},
      {"private parts incomplete", without("DQ")},
      {"private parts that do not belong", strOtherP},
  };
  for (const auto& [szWhat, strXml] : listCases) {
    // Each import starts from a copy of a good key, so a failed one that had already overwritten
    // part of its target would be seen in the last check.
    device::RsaKey kept = key;
    std::string strError;
    EXPECT_EQ(device::RsaKey::FromXml(strXml, kept, &strError), device::eCryptoResult::InvalidKey) << szWhat;
    EXPECT_FALSE(strError.empty()) << szWhat;
    // The first 40 characters of the modulus serve as a probe: the error may say what is wrong but
    // must not quote the key.
    EXPECT_EQ(strError.find(strPublic.substr(22, 40)), std::string::npos) << szWhat;
    EXPECT_EQ(kept.ToXml(true), strPrivate) << szWhat;  // the old key stays
  }
  // Whitespace around the parts, as an indented file has it, is fine.
  std::string strIndented = strPublic;
  strIndented.insert(strIndented.find("<Modulus>") + 9, "\n   ");
  EXPECT_EQ(device::RsaKey::FromXml("  " + strIndented + "\n", key), device::eCryptoResult::Ok);

  device::RsaKey none;
  Bytes out;
  EXPECT_EQ(none.EncryptBlock(Bytes{1}, out), device::eCryptoResult::InvalidKey);
  EXPECT_EQ(none.ToXml(false), "");
}

}  // namespace
