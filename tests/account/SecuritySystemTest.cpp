/*
 * Exercises SecuritySystem and the nonce maker in Helpers against a fake device whose data folder
 * is a fresh temporary one. The device key pair is loaded or made on its first use and then kept
 * in memory, so each test arranges the folder and key file before its first key call, and Restart
 * stands in for a new process. The key tests cover loading, replacing and failing to save the key
 * file. The cipher tests compare results with fixed values or round trips and check which error or
 * log line a bad input gives. The nonce tests share Helpers' generator and its list of issued
 * texts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "account/Helpers.h"
#include "account/SecuritySystem.h"
#include "platform/TestRsaKey.h"
#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/engine/Clock.h"
#include "platform/text/Base64.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(std::string_view str) { return Bytes(str.begin(), str.end()); }

class SecuritySystemTest : public CoreFixture {
 protected:
  // The data path has to be in place before a test first asks for a key, because that first call
  // decides which file is read or written.
  void SetUp() override {
    CoreFixture::SetUp();
    m_pDevice->m_strDataPath = m_folder.Path();
  }
  std::string KeyFile() const { return m_folder / SecuritySystem::PrivateKeyName; }
  bool LoggedStartingWith(std::string_view strPrefix) const {
    for (const std::string& str : m_listLog) {
      // Searching backwards from position 0 can only match at the very start, so a prefix deeper
      // in the line does not count.
      if (str.rfind(strPrefix, 0) == 0) return true;
    }
    return false;
  }
  // What a new process sees: the key pair is read again on first use.
  void Restart() {
    engine::ResetRuntime();
    // Without this, lines from the earlier start could satisfy or break the checks made on the
    // next one.
    m_listLog.clear();
  }
  // Call this before the first key access; a pair already in memory would hide the file. A failed
  // ASSERT leaves only this helper, though the test is still marked as failed.
  void UseKnownDeviceKey() { ASSERT_TRUE(device::WriteText(KeyFile(), test_rsa::kPrivateXml)); }

  TempFolder m_folder;
};

TEST_F(SecuritySystemTest, FirstRunMakesAndProtectsTheKeyFileAndTheNextRunLoadsIt) {
  const std::string strPublic = SecuritySystem::GetPublicKey();
  EXPECT_NE(strPublic.find("<Modulus>"), std::string::npos);
  EXPECT_TRUE(Logged("PrivateKeyPath:" + KeyFile()));
  // A first start finds no key file: that is no failure.
  EXPECT_TRUE(Logged("A new device key was made: " + KeyFile()));
  EXPECT_FALSE(LoggedStartingWith("Private Key Load Failed:"));
  // The key text opens with "<RSAKeyValue><Modulus>", 13 + 9 = 22 characters, so this takes the
  // first 40 characters of the modulus itself. The private form holds the same modulus, so finding
  // it in a log line would reveal that either form was logged.
  const std::string strModulus = strPublic.substr(22, 40);
  for (const std::string& str : m_listLog) EXPECT_EQ(str.find(strModulus), std::string::npos) << str;

  const std::optional<std::string> strFile = device::ReadText(KeyFile());
  ASSERT_TRUE(strFile.has_value());
  EXPECT_EQ(*strFile, SecuritySystem::GetPrivateKey());
  struct stat info {};
  ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  Restart();
  EXPECT_EQ(SecuritySystem::GetPublicKey(), strPublic);
  EXPECT_TRUE(Logged("PrivateKeyPath:" + KeyFile()));
  EXPECT_FALSE(LoggedStartingWith("Private Key Load Failed:"));
  // Unchanged content shows that the second start loaded the pair and did not write another.
  EXPECT_EQ(device::ReadText(KeyFile()), strFile);
}

// A device without a data folder (a tool, a harness) gets a pair for the run and nothing is
// written to the working folder the process happens to run in.
TEST_F(SecuritySystemTest, WithoutADataFolderThePairServesTheRunAndNoFileIsWritten) {
  class NoFolderDevice final : public FakeDevice {
   public:
    std::string PersistentDataPath() override { return ""; }
  };
  platform::Services::SetDevice(std::make_unique<NoFolderDevice>());
  const std::filesystem::path workingFile = std::filesystem::current_path() / SecuritySystem::PrivateKeyName;
  // The working folder may already hold a file of this name, so the test compares before and after
  // instead of demanding that none exists.
  const bool bThereBefore = std::filesystem::exists(workingFile);
  ASSERT_TRUE(SecuritySystem::rSA().HasPrivateKey());
  EXPECT_EQ(std::filesystem::exists(workingFile), bThereBefore);
  EXPECT_TRUE(LoggedStartingWith("Private Key: there is no data folder"));
  EXPECT_FALSE(LoggedStartingWith("PrivateKeyPath:"));
}

// The two cases fail at different stages: the first text does not parse, while the second is a
// well-formed key that lacks its private half.
TEST_F(SecuritySystemTest, AFileWithoutAUsableKeyIsReplacedByANewPair) {
  device::RsaKey known;
  ASSERT_EQ(device::RsaKey::FromXml(test_rsa::kPrivateXml, known), device::eCryptoResult::Ok);
  const std::vector<std::pair<std::string, std::string>> listCases = {
      {"this is not a key", "Private Key Load Failed:not XML"},
      {known.ToXml(false), "Private Key Load Failed:the key file holds no private key"},
  };
  for (const auto& [strContent, strLogged] : listCases) {
    // Each case needs a fresh start, or the pair made in the previous round would still be in
    // memory and the new file would never be read.
    Restart();
    ASSERT_TRUE(device::WriteText(KeyFile(), strContent));
    const std::string strPrivate = SecuritySystem::GetPrivateKey();
    EXPECT_TRUE(LoggedStartingWith(strLogged)) << strContent;
    EXPECT_EQ(device::ReadText(KeyFile()), strPrivate);
    EXPECT_NE(strPrivate, test_rsa::kPrivateXml);
  }
}

TEST_F(SecuritySystemTest, AKeyFileThatCannotBeWrittenLeavesTheNewPairInUseForTheRun) {
  // The folder is never created, so there is no key to load and the save that follows fails too.
  m_pDevice->m_strDataPath = m_folder / "missing-folder";
  const device::RsaKey& key = SecuritySystem::rSA();
  ASSERT_TRUE(key.HasPrivateKey());
  EXPECT_TRUE(LoggedStartingWith("A new device key was made: "));
  EXPECT_TRUE(LoggedStartingWith("Private Key Save Failed:"));
  const std::string strPublic = SecuritySystem::GetPublicKey();
  // The same address means the failed save does not make later calls generate another pair.
  EXPECT_EQ(&SecuritySystem::rSA(), &key);
  EXPECT_EQ(SecuritySystem::GetPublicKey(), strPublic);
  // The pair still works for the handshake's block decryption.
  Bytes cipher;
  ASSERT_EQ(SecuritySystem::EncryptData(FromText("hello"), strPublic, cipher), device::eCryptoResult::Ok);
  Bytes plain;
  EXPECT_EQ(SecuritySystem::DecryptData(cipher, SecuritySystem::GetPrivateKey(), plain), device::eCryptoResult::Ok);
  EXPECT_EQ(plain, FromText("hello"));
}

TEST_F(SecuritySystemTest, BlockWiseRsaCutsAndJoinsBlocksAndPassesDecryptionErrorsOn) {
  device::RsaKey key;
  ASSERT_EQ(device::RsaKey::FromXml(test_rsa::kPrivateXml, key), device::eCryptoResult::Ok);
  const std::string strPublic = key.ToXml(false);
  struct stCase {
    size_t m_nPlain, m_nCipher;
  };
  // The 2048-bit key gives 256-byte blocks, of which PKCS#1 padding takes 11, leaving 245 for
  // text. So 245 bytes fit one block, 246 need two (512), and 600 split into 245 + 245 + 110,
  // three blocks (768). Empty input makes no block at all.
  for (const stCase& c : {stCase{0, 0}, stCase{1, 256}, stCase{245, 256}, stCase{246, 512}, stCase{600, 768}}) {
    Bytes plain(c.m_nPlain);
    // The pattern makes the blocks differ: they begin with 0, 179 (245 * 7 mod 256) and 102 (490 *
    // 7 mod 256), so swapped or repeated blocks would show.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    Bytes cipher;
    ASSERT_EQ(SecuritySystem::EncryptData(plain, strPublic, cipher), device::eCryptoResult::Ok);
    EXPECT_EQ(cipher.size(), c.m_nCipher);
    Bytes back;
    ASSERT_EQ(SecuritySystem::DecryptData(cipher, test_rsa::kPrivateXml, back), device::eCryptoResult::Ok);
    EXPECT_EQ(back, plain);
  }

  // Two messages encrypted on their own, sent as one 512-byte answer.
  Bytes first, second;
  // Both messages are 11 bytes, far below a full block. Joining must therefore use each block's
  // own decrypted length and not assume 245.
  ASSERT_EQ(SecuritySystem::EncryptData(FromText("first part;"), strPublic, first), device::eCryptoResult::Ok);
  ASSERT_EQ(SecuritySystem::EncryptData(FromText("second part"), strPublic, second), device::eCryptoResult::Ok);
  Bytes joined = first;
  joined.insert(joined.end(), second.begin(), second.end());
  Bytes plain;
  ASSERT_EQ(SecuritySystem::DecryptData(joined, test_rsa::kPrivateXml, plain), device::eCryptoResult::Ok);
  EXPECT_EQ(plain, FromText("first part;second part"));

  // Byte 300 lies in the second block (256 to 511). The first block still decrypts, yet the output
  // must end up empty and not hold half a message. Flipping the same bits again restores the data.
  joined[300] ^= 0xff;
  EXPECT_EQ(SecuritySystem::DecryptData(joined, test_rsa::kPrivateXml, plain), device::eCryptoResult::CipherError);
  EXPECT_TRUE(plain.empty());
  joined[300] ^= 0xff;
  joined.pop_back();  // the last block falls short
  // 511 bytes are no multiple of 256, which is reported as bad input and not as a cipher error.
  EXPECT_EQ(SecuritySystem::DecryptData(joined, test_rsa::kPrivateXml, plain), device::eCryptoResult::InvalidInput);
  EXPECT_EQ(SecuritySystem::DecryptData(first, strPublic, plain), device::eCryptoResult::InvalidKey);
  EXPECT_EQ(SecuritySystem::DecryptData(first, "not a key", plain), device::eCryptoResult::InvalidKey);
  EXPECT_EQ(SecuritySystem::EncryptData(FromText("x"), "not a key", plain), device::eCryptoResult::InvalidKey);
  EXPECT_TRUE(LoggedStartingWith("EncryptData failed:"));
}

TEST_F(SecuritySystemTest, DeviceKeyFormsSignaturesAndAsciiText) {
  UseKnownDeviceKey();
  EXPECT_EQ(SecuritySystem::GetPrivateKey(), test_rsa::kPrivateXml);
  EXPECT_FALSE(LoggedStartingWith("Private Key Load Failed:"));

  SecuritySystem security;
  Bytes plain;
  std::string strCipher;
  ASSERT_TRUE(text::Base64Decode(test_rsa::kCipherBase64, strCipher));
  // The ciphertext belongs to the known key, so success shows that the instance overload takes its
  // key from the device file.
  ASSERT_EQ(security.DecryptData(FromText(strCipher), plain), device::eCryptoResult::Ok);
  EXPECT_EQ(plain, FromText(test_rsa::kCipherPlaintext));
  std::string strBase64, strBack;
  // The accented letter is two UTF-8 bytes but one character, so the ASCII conversion turns it
  // into a single question mark and five characters come back.
  ASSERT_EQ(security.EncryptData(std::string_view("h\xc3\xa9llo"), strBase64), device::eCryptoResult::Ok);
  ASSERT_EQ(security.DecryptData(std::string_view(strBase64), strBack), device::eCryptoResult::Ok);
  EXPECT_EQ(strBack, "h?llo");
  EXPECT_EQ(security.DecryptData(std::string_view("@@"), strBack), device::eCryptoResult::InvalidInput);

  EXPECT_TRUE(SecuritySystem::VerifySignedHash(test_rsa::kSignedText, test_rsa::kSignatureBase64));
  EXPECT_FALSE(SecuritySystem::VerifySignedHash("another text", test_rsa::kSignatureBase64));
  EXPECT_FALSE(SecuritySystem::VerifySignedHash(test_rsa::kSignedText, "not base64!"));
  EXPECT_TRUE(LoggedStartingWith("VerifySignedHash failed:"));
}

TEST_F(SecuritySystemTest, GenerateRSAKeysReplacesTheDevicePairAndWritesItUnderKeyPath) {
  UseKnownDeviceKey();
  // This first read brings the known pair into memory, so the inequality below proves that
  // generating replaces the pair in use, not just a file.
  ASSERT_EQ(SecuritySystem::GetPrivateKey(), test_rsa::kPrivateXml);
  TempFolder other;
  SecuritySystem security;
  security.KeyPath = other.Path();
  security.GenerateRSAKeys();
  EXPECT_NE(SecuritySystem::GetPrivateKey(), test_rsa::kPrivateXml);
  EXPECT_EQ(device::ReadText(other / SecuritySystem::PrivateKeyName), SecuritySystem::GetPrivateKey());
  // KeyPath redirects the write; the file in the data folder keeps the old pair.
  EXPECT_EQ(device::ReadText(KeyFile()), test_rsa::kPrivateXml);
}

struct stAesCase {
  size_t m_nPlain, m_nCipher;
};

// The IV comes from the secret as well, so the same text and secret give the same bytes and can be
// compared with fixed hex. Decryption leaves the padding in place: a caller has to know the real
// length.
TEST_F(SecuritySystemTest, SessionCipherIsAesUnderTheMd5OfTheSecretWithZeroPadding) {
  // Made outside with key = IV = MD5("session-secret").
  const Bytes plain17 = FromText("sixteen byte msg!");
  EXPECT_EQ(device::HexLower(SecuritySystem::EncryptAES(FromText("sixteen byte msg"), "session-secret")),
            "f3afca9cbc8bea4dd3c2ca1d2f668ca6");
  const Bytes cipher17 = SecuritySystem::EncryptAES(plain17, "session-secret");
  // The first 16 bytes equal the previous result, because both texts share their first block; the
  // second block holds "!" and 15 zeros.
  EXPECT_EQ(device::HexLower(cipher17), "f3afca9cbc8bea4dd3c2ca1d2f668ca6450bae38ff98ae36fc718ba63e265181");
  Bytes expected = plain17;
  expected.resize(32, 0);
  EXPECT_EQ(SecuritySystem::DecryptAES(cipher17, "session-secret"), expected);

  // Lengths round up to a multiple of 16, and a full block gets no extra one: 16 stays 16, 17
  // becomes 32, 33 becomes 48.
  for (const stAesCase& c : {stAesCase{0, 0}, stAesCase{16, 16}, stAesCase{17, 32}, stAesCase{33, 48}}) {
    const Bytes plain(c.m_nPlain, 0x41);
    const Bytes cipher = SecuritySystem::EncryptAES(plain, "k");
    EXPECT_EQ(cipher.size(), c.m_nCipher) << c.m_nPlain;
    Bytes back = SecuritySystem::DecryptAES(cipher, "k");
    ASSERT_EQ(back.size(), c.m_nCipher);
    EXPECT_TRUE(std::all_of(back.begin() + static_cast<std::ptrdiff_t>(c.m_nPlain), back.end(),
                            [](uint8_t b) { return b == 0; }));
    back.resize(c.m_nPlain);
    EXPECT_EQ(back, plain);
  }

  // 20 bytes are not whole blocks. Empty input also decrypts to an empty result, so only the log
  // line marks this as a failure.
  EXPECT_TRUE(SecuritySystem::DecryptAES(Bytes(20, 1), "k").empty());
  EXPECT_TRUE(LoggedStartingWith("DecryptAES failed:"));
}

TEST_F(SecuritySystemTest, TripleDesUnderTheMd5OfTheKeyText) {
  // Made outside with the two-key EDE cipher keyed by MD5("key").
  const Bytes cipher = SecuritySystem::Encrypt3DES(FromText("triple des text"), "key");
  EXPECT_EQ(device::HexLower(cipher), "ff4df74782fbd0ab6d4d2ae6b65bd7eb");
  // The 15-byte text fills a 16-byte cipher and returns at its own length, so unlike the AES pair
  // this one strips its padding.
  EXPECT_EQ(SecuritySystem::Decrypt3DES(cipher, "key"), FromText("triple des text"));
  EXPECT_TRUE(SecuritySystem::Decrypt3DES(cipher, "other key").empty());
  EXPECT_TRUE(LoggedStartingWith("Decrypt3DES failed:"));
}

TEST_F(SecuritySystemTest, NoncesAreCapitalsBelowZAndNeverRepeat) {
  std::set<std::string> setSeen;
  for (int i = 0; i < 2000; ++i) {
    const std::string strNonce = Helpers::RandomString(32);
    ASSERT_EQ(strNonce.size(), 32u);
    // Each letter is 'A' plus the whole part of 25 times a fraction below 1, so the offset ends at
    // 24, which is 'Y'.
    for (const char c : strNonce) ASSERT_TRUE(c >= 'A' && c <= 'Y') << strNonce;
    EXPECT_TRUE(setSeen.insert(strNonce).second);
  }
  EXPECT_EQ(Helpers::ListRandom.size(), 2000u);
  EXPECT_EQ(Helpers::RandomString(0), "");
}

TEST_F(SecuritySystemTest, ARepeatedNonceReseedsFromTheUtcSecondAndDrawsAgain) {
  Helpers::random = device::SeededRandom(11);
  const std::string strFirst = Helpers::RandomString(32);
  Helpers::random = device::SeededRandom(11);  // the same letters would come again
  const std::string strSecond = Helpers::RandomString(32);
  EXPECT_NE(strSecond, strFirst);
  ASSERT_EQ(Helpers::ListRandom, (std::vector<std::string>{strFirst, strSecond}));

  // Evaluated left to right: ticks become whole seconds, then the remainder gives 0 to 59. The
  // world is not ticked in this test, so the second is the one the redraw used.
  const int64_t lSecond = world.UtcNowTicks() / engine::kTicksPerSecond % 60;
  Helpers::random = device::SeededRandom(static_cast<uint32_t>(lSecond));
  std::string strFromSecond;
  // This repeats the nonce's own draw, one number per letter in the same order; any other use of
  // the generator would shift the letters.
  for (int i = 0; i < 32; ++i) strFromSecond.push_back(static_cast<char>('A' + int(25 * Helpers::random.NextDouble())));
  EXPECT_EQ(strSecond, strFromSecond);

  // A short length runs out of texts; the call then gives up instead of looping.
  for (int i = 0; i < 40; ++i) Helpers::RandomString(1);
  // One-letter texts have 25 possibilities, so 40 calls must run out. With the two long nonces,
  // the list holds at most 27.
  EXPECT_LE(Helpers::ListRandom.size(), 2u + 25u);
  EXPECT_TRUE(LoggedStartingWith("RandomString: no unused text of 1 letters"));
}

}  // namespace
