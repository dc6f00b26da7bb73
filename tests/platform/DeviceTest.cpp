/*
 * Exercises the device layer and the service registry against the real file system: preferences,
 * file helpers, hashing and ids, the local device, and last the registry that hands them out.
 * Tests that touch files work in a temporary folder of their own, and persistence is checked by
 * writing through one object and reading through a fresh one, so the result comes from disk and
 * not from memory. The log sink and the registry are shared by the whole process, so a test that
 * changes either must put it back before it ends, or later tests would run with its leftovers.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "fakes/FakeDevice.h"
#include "platform/Services.h"
#include "platform/device/Crypto.h"
#include "platform/device/Device.h"
#include "platform/device/Files.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

namespace {

// The names are sorted because a directory iterator gives no fixed order. With the error code
// overload, a folder that can't be opened yields an empty list instead of an exception. Callers
// compare the whole list, so a single leftover temporary file fails them.
std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class PreferencesFileTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs with an empty folder
  // path.
  void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

  TempFolder m_folder;
  // Built from m_folder, so it must stay declared after it. Only the path is made here: each test
  // starts with no file.
  std::string m_strPath = m_folder / "preferences.txt";
};

TEST_F(PreferencesFileTest, ValuesSurviveAReloadWithTheirTypesAndExactBits) {
  // Each value breaks a careless text format: 0.1f has no exact binary form and needs enough
  // digits, -0.0f can lose its sign, the smallest denormal and the maximum sit at the ends of the
  // range, and infinity has no digits at all.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     3.14159274f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity()};
  // Tab, line break and backslash have a meaning in the file format itself, so they come back only
  // if they are escaped. The rest are three-byte and four-byte UTF-8 sequences, which must pass
  // through unchanged.
  const std::string strOdd = "tab\there\nnew line\r\\back\\slash \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\xAE";
  {
    device::FilePreferences prefs(m_strPath);
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating that literal
    // would give a wider type.
    prefs.SetInt("int", -2147483647 - 1);
    for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("float" + std::to_string(i), floats[i]);
    prefs.SetString("odd", strOdd);
    // Here the key needs escaping too. Its value is empty, so the reload asks HasKey, which tells
    // a stored empty string from a missing key.
    prefs.SetString("key\twith\nbreaks", "");
    EXPECT_TRUE(prefs.Save());
  }
  device::FilePreferences reloaded(m_strPath);
  EXPECT_EQ(reloaded.GetInt("int"), -2147483647 - 1);
  for (size_t i = 0; i < floats.size(); ++i) {
    // Bits are compared because == treats -0.0f and 0.0f as equal. The default 7.0f is not in the
    // list, so a lost key can't pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(reloaded.GetFloat("float" + std::to_string(i), 7.0f)),
              std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_EQ(reloaded.GetString("odd"), strOdd);
  EXPECT_TRUE(reloaded.HasKey("key\twith\nbreaks"));
  // Types are kept: reading a key as another type gives the default.
  EXPECT_EQ(reloaded.GetInt("odd", 5), 5);
  EXPECT_EQ(reloaded.GetString("int", "none"), "none");
  EXPECT_EQ(reloaded.GetFloat("int", 2.5f), 2.5f);
}

TEST_F(PreferencesFileTest, DeletionsAreSavedAndWritesLeaveNoTempFile) {
  {
    device::FilePreferences prefs(m_strPath);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "x");
    prefs.DeleteKey("b");
    // Deleting a key that was never set must do no harm: the save after it still succeeds.
    prefs.DeleteKey("missing");
    EXPECT_TRUE(prefs.Save());
  }
  EXPECT_EQ(FolderEntries(m_folder.Path()), std::vector<std::string>{"preferences.txt"});
  {
    device::FilePreferences prefs(m_strPath);
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    // Clears a table that was loaded from disk, so the save has to write the empty table over the
    // old entries.
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Save());
  }
  device::FilePreferences prefs(m_strPath);
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesFileTest, AFailedWriteKeepsTheValueForALaterSave) {
  std::string strPath = m_folder / "gone/preferences.txt";
  device::FilePreferences prefs(strPath);
  prefs.SetInt("level", 12);
  EXPECT_EQ(prefs.GetInt("level"), 12);
  // Swallows what the expected failure may log. The sink is cleared right after, so later messages
  // are not hidden.
  engine::SetLogSink([](std::string_view) {});
  EXPECT_FALSE(prefs.Save());  // the folder does not exist
  engine::SetLogSink({});
  ASSERT_TRUE(device::CreateDirectories(m_folder / "gone"));
  // Nothing is set between the two saves. A save without changes leaves the file alone, so reading
  // 12 back shows that the failed save kept the change pending.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(device::FilePreferences(strPath).GetInt("level"), 12);
}

// The parameter is a C string, so a sample ends at its first zero byte and can't contain one.
class CorruptPreferencesTest : public PreferencesFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferencesTest, IsMovedAsideAndPreferencesStartEmpty) {
  const std::string strContent = GetParam();
  ASSERT_TRUE(device::WriteText(m_strPath, strContent));
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it must be removed before the vector goes
  // away. Removing it straight after the constructor also limits the count below to lines logged
  // while loading.
  engine::SetLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  device::FilePreferences prefs(m_strPath);
  engine::SetLogSink({});

  // Some samples hold a well-formed entry for "a" before the damage. It must be missing as well: a
  // file is taken whole or not at all.
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(device::ReadText(m_strPath + ".bad"), strContent);  // nothing is lost
  EXPECT_EQ(lines.size(), 1u);
  prefs.SetInt("b", 3);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(device::FilePreferences(m_strPath).GetInt("b"), 3);
}

// A good file is a header line, then one line per entry with type, key and value split by tabs, so
// "i\ta\t1\n" stores the int 1 under "a". Each sample breaks one rule. The one cut short lacks
// only its last line break, but a final "2" could be the start of "25", so it can't be trusted.
// 99999999999 is above the int maximum of 2147483647, and 1e99 is above the float maximum of about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPreferencesTest,
                         ::testing::Values("",                                           // empty
                                           "garbage\n",                                  // no header
                                           "i\ta\t1\n",                                  // header missing
                                           "vorna-preferences 1\ni\ta\t1\ni\tb\t2",      // cut short
                                           "vorna-preferences 1\ni\ta\t12x\n",           // bad int
                                           "vorna-preferences 1\ni\ta\t99999999999\n",   // int out of range
                                           "vorna-preferences 1\nf\ta\t1e99\n",          // float out of range
                                           "vorna-preferences 1\ns\ta\tbad\\q\n",        // unknown escape
                                           "vorna-preferences 1\nx\ta\t1\n",             // unknown type
                                           "vorna-preferences 1\ni\ta\n",                // missing value
                                           "vorna-preferences 1\ns\ta\tx\ty\n",          // extra field
                                           "vorna-preferences 1\ni\ta\t1\ni\ta\t2\n"));  // duplicate key

TEST_F(PreferencesFileTest, AnUnreadablePathIsMovedAside) {
  ASSERT_TRUE(device::CreateDirectories(m_strPath));  // a folder where the file should be
  device::FilePreferences prefs(m_strPath);
  EXPECT_FALSE(prefs.HasKey("a"));
  // The folder itself was renamed, which frees the path for the save below.
  EXPECT_TRUE(std::filesystem::is_directory(m_strPath + ".bad"));
  prefs.SetString("a", "b");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(device::FilePreferences(m_strPath).GetString("a"), "b");
}

// Keys set one by one are written once, at the save: before it the file keeps the last saved table.
TEST_F(PreferencesFileTest, ChangesReachTheFileOnlyWhenSaved) {
  device::FilePreferences prefs(m_strPath);
  prefs.SetInt("a", 1);
  EXPECT_FALSE(device::Exists(m_strPath));
  EXPECT_TRUE(prefs.Save());
  prefs.SetInt("a", 2);
  prefs.SetString("b", "x");
  prefs.DeleteKey("a");
  // A fresh object sees only the file: "a" is still 1 there, although prefs has since changed it
  // to 2 and then deleted it.
  EXPECT_EQ(device::FilePreferences(m_strPath).GetInt("a"), 1);
  EXPECT_FALSE(device::FilePreferences(m_strPath).HasKey("b"));
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(device::FilePreferences(m_strPath).HasKey("a"));
  EXPECT_EQ(device::FilePreferences(m_strPath).GetString("b"), "x");
  // With nothing changed a save leaves the file alone, even one replaced behind its back.
  ASSERT_TRUE(device::WriteText(m_strPath, "vorna-preferences 1\ni\tz\t5\n"));
  EXPECT_TRUE(prefs.Save());
  // prefs never held "z", so finding it shows that the save wrote nothing.
  EXPECT_EQ(device::FilePreferences(m_strPath).GetInt("z"), 5);
}

// A key holds one value of one type, so the int pushes out the string, and reading it as a string
// gives the default.
TEST(MemoryPreferencesTest, SetReplacesAcrossTypes) {
  device::MemoryPreferences prefs;
  prefs.SetString("k", "text");
  prefs.SetInt("k", 4);
  EXPECT_EQ(prefs.GetInt("k"), 4);
  EXPECT_EQ(prefs.GetString("k", "def"), "def");
  EXPECT_TRUE(prefs.Save());
}

TEST(FilesTest, BytesRoundTripAndReplaceAtomically) {
  TempFolder folder;
  std::string strPath = folder / "data.bin";
  // The zero bytes show that the length is counted and not taken from a terminator. 0x0A and 0x0D
  // would change under any line-end translation.
  const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x0A, 0x0D, 0x00};
  // At 11 bytes the old content is longer than the 5 that replace it, so a leftover tail would
  // show.
  ASSERT_TRUE(device::WriteText(strPath, "old content"));
  ASSERT_TRUE(device::WriteBytes(strPath, bytes));
  EXPECT_EQ(device::ReadBytes(strPath), bytes);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"data.bin"});

  // A missing file gives no value, which differs from the empty string read from an empty file.
  EXPECT_FALSE(device::ReadText(folder / "missing").has_value());
  EXPECT_FALSE(device::WriteText(folder / "no/such/folder/file", "x"));
}

// The file is first opened up to 0644, so the private write has to end with 0600 and not keep the
// mode it finds.
TEST(FilesTest, PrivateWritesAreOwnerOnlyEvenOverAnOpenFile) {
  TempFolder folder;
  const std::string strPath = folder / "secret.txt";
  ASSERT_TRUE(device::WriteText(strPath, "was readable by all"));
  ::chmod(strPath.c_str(), 0644);
  ASSERT_TRUE(device::WriteTextPrivate(strPath, "secret"));
  EXPECT_EQ(device::ReadText(strPath), "secret");
  struct stat info {};
  ASSERT_EQ(::stat(strPath.c_str(), &info), 0);
  // The mask drops the file type bits: a regular file reports 0100600, and 0100600 & 0777 is 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"secret.txt"});
  EXPECT_FALSE(device::WriteTextPrivate(folder / "no/such/folder/file", "x"));
}

TEST(FilesTest, FoldersEmptyFilesAndRemoval) {
  TempFolder folder;
  std::string strNested = folder / "a/b/c";
  EXPECT_TRUE(device::CreateDirectories(strNested));
  EXPECT_TRUE(device::CreateDirectories(strNested));  // already there
  std::string strFile = strNested + "/marker";
  ASSERT_TRUE(device::WriteText(strFile, "not empty"));
  EXPECT_FALSE(device::CreateDirectories(strFile));  // a file is in the way

  // The file already holds text, so this also shows that creating an empty file over an existing
  // one clears it.
  EXPECT_TRUE(device::CreateEmptyFile(strFile));
  EXPECT_EQ(device::ReadText(strFile), "");
  EXPECT_TRUE(device::Exists(strFile));
  EXPECT_TRUE(device::RemoveFile(strFile));
  EXPECT_FALSE(device::Exists(strFile));
  EXPECT_TRUE(device::RemoveFile(strFile));  // nothing left to remove
}

TEST(FilesTest, StaleTempFilesOfDeadWritersAreRemovedAndNothingElse) {
  // A writer that cannot be running: no process id goes this high (pid_max is at most 2^22).
  const std::string strDead = "2147483647";
  const std::string strSelf = std::to_string(::getpid());
  TempFolder folder;
  ASSERT_TRUE(device::CreateDirectories(folder / "sub"));
  // The form is a name, ".tmp", the writer's process id, a dash and a number. One of the two lies
  // in a subfolder, so the cleanup has to descend.
  const std::vector<std::string> listStale = {"vorna.vorna.tmp" + strDead + "-3", "sub/ui.bundle.tmp" + strDead + "-0"};
  // The entries without a remark don't fit the form: they lack the process id, the number or the
  // name in front, or carry extra text. ".tmp2147483647-1" names a dead writer and still stays,
  // because nothing stands before ".tmp".
  const std::vector<std::string> listKept = {
      "vorna.vorna",      "hash.vorna.tmp" + strSelf + "-7",  // our own write may be in flight
      "prefs.txt.tmp1-0",                                     // its writer still runs
      "notes.tmp",        "x.tmp12",
      "a.tmp1-2b",        ".tmp" + strDead + "-1",
      "cloud.db-journal",
  };
  for (const std::string& strName : listStale) ASSERT_TRUE(device::CreateEmptyFile(folder / strName));
  for (const std::string& strName : listKept) ASSERT_TRUE(device::CreateEmptyFile(folder / strName));
  int nRemoved = -1;
  EXPECT_TRUE(device::RemoveStaleTempFiles(folder.Path(), &nRemoved));
  EXPECT_EQ(nRemoved, 2);
  for (const std::string& strName : listStale) EXPECT_FALSE(device::Exists(folder / strName)) << strName;
  for (const std::string& strName : listKept) EXPECT_TRUE(device::Exists(folder / strName)) << strName;

  EXPECT_FALSE(device::RemoveStaleTempFiles(folder / "vorna.vorna"));  // not a folder
  EXPECT_FALSE(device::RemoveStaleTempFiles(folder / "missing"));
}

TEST(CryptoTest, Md5HexOfKnownInputs) {
  struct stCase {
    // A std::string and not a C string, because one input has a zero byte inside. That input is
    // built with an explicit length of 3; without it the text would end after "a".
    std::string m_strInput;
    const char* m_szExpected;
  };
  const stCase cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const stCase& c : cases) {
    EXPECT_EQ(device::Md5Hex(c.m_strInput), c.m_szExpected) << c.m_strInput;
    EXPECT_EQ(device::Md5Hex(reinterpret_cast<const uint8_t*>(c.m_strInput.data()), c.m_strInput.size()),
              c.m_szExpected);
  }
}

TEST(CryptoTest, GuidsAreRandomVersion4) {
  std::set<std::array<uint8_t, 16>> seen;
  for (int i = 0; i < 64; ++i) {
    std::array<uint8_t, 16> guid = device::NewGuidBytes();
    // The high half of byte 7 holds the version, as in the GUID layout that stores its third group
    // low byte first. The top two bits of byte 8 hold the variant, binary 10. For example, 0x4A &
    // 0xF0 is 0x40 and 0xB7 & 0xC0 is 0x80.
    EXPECT_EQ(guid[7] & 0xF0, 0x40);
    EXPECT_EQ(guid[8] & 0xC0, 0x80);
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(LocalDeviceTest, UniqueIdIsKeptPerDataFolder) {
  TempFolder folder;
  std::string strData = folder / "data";
  std::string strId;
  {
    device::LocalDevice localDevice(strData);
    EXPECT_TRUE(std::filesystem::is_directory(strData));
    strId = localDevice.DeviceUniqueId();
    // 16 bytes written as lowercase hex, two digits each.
    EXPECT_EQ(strId.size(), 32u);
    EXPECT_EQ(strId.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_EQ(device::LocalDevice(strData).DeviceUniqueId(), strId);
  EXPECT_NE(device::LocalDevice(folder / "other").DeviceUniqueId(), strId);

  ASSERT_TRUE(device::WriteText(strData + "/device-id.txt", "tampered"));
  // The stored text doesn't have the form of an id, so it is replaced by a new id and not handed
  // out.
  std::string strNew = device::LocalDevice(strData).DeviceUniqueId();
  EXPECT_EQ(strNew.size(), 32u);
  EXPECT_NE(strNew, strId);
}

TEST(LocalDeviceTest, ReportsItsSettingsAndAddress) {
  TempFolder folder;
  device::LocalDevice localDevice(folder.Path());
  EXPECT_EQ(localDevice.PersistentDataPath(), folder.Path());
  EXPECT_EQ(localDevice.PlatformName(), "Linux");
  EXPECT_EQ(localDevice.AppVersion(), "1.0.0");
  localDevice.SetAppVersion("2.3.4");
  EXPECT_EQ(localDevice.AppVersion(), "2.3.4");
  EXPECT_TRUE(localDevice.IsInternetReachable());
  localDevice.SetInternetReachable(false);
  EXPECT_FALSE(localDevice.IsInternetReachable());

  // The host may have no IPv4 address; when it has one it is dotted text.
  std::string strAddress = localDevice.LocalIPv4Address();
  in_addr parsed{};
  EXPECT_TRUE(strAddress.empty() || ::inet_pton(AF_INET, strAddress.c_str(), &parsed) == 1) << strAddress;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from an empty registry whatever ran before. The data folder comes after the reset,
    // which would clear it, and before the first use of a default that needs it.
    platform::Services::Reset();
    platform::Services::SetDataFolder(m_folder.Path());
  }
  // Runs before the fixture's members are destroyed, so the registry lets go of its services while
  // m_folder still exists.
  void TearDown() override { platform::Services::Reset(); }

  TempFolder m_folder;
};

TEST_F(ServicesTest, DefaultsLiveInTheDataFolder) {
  EXPECT_EQ(platform::Services::Device().PersistentDataPath(), m_folder.Path());
  platform::Services::Prefs().SetInt("x", 9);
  EXPECT_TRUE(platform::Services::Prefs().Save());
  EXPECT_EQ(device::FilePreferences(m_folder / "preferences.txt").GetInt("x"), 9);
  // The game's own default, which tests mode keeps out of every other test.
  platform::Services::SetTestMode(false);
  EXPECT_NE(dynamic_cast<net::CurlHttpClient*>(&platform::Services::Http()), nullptr);
  // Has to be turned back on here: the reset in TearDown keeps the mode, so later tests would get
  // the real HTTP client.
  platform::Services::SetTestMode(true);
}

using ServicesTestModeDeathTest = ServicesTest;

// A test that forgot a fake stops with the name of what is missing, and never reaches the
// network or writes beside the test program.
TEST_F(ServicesTestModeDeathTest, AServiceNobodySetStopsTheTest) {
  ASSERT_TRUE(platform::Services::IsTestMode());
  // In this style the child process starts the test program again and runs this test from its
  // beginning up to the dying statement, so it repeats SetUp and the resets above that statement.
  // It doesn't depend on forking a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // SetUp did set a data folder, so only the client is missing here.
  EXPECT_DEATH(platform::Services::Http(), "no HTTP client was set");
  platform::Services::Reset();  // and no data folder either
  EXPECT_DEATH(platform::Services::Device(), "no data folder was set");
  EXPECT_DEATH(platform::Services::Prefs(), "no data folder was set");
  EXPECT_DEATH(platform::Services::CrashReporter(), "no data folder was set");
  EXPECT_DEATH(platform::Services::StorePurchases(), "no store purchases were set");
  // The in-memory stand-ins need neither.
  platform::Services::Notifications();
  platform::Services::RewardedAds();
  platform::Services::Reset();
  EXPECT_TRUE(platform::Services::IsTestMode());  // a reset keeps the mode
}

TEST_F(ServicesTest, FakesReplaceDefaultsUntilReset) {
  auto pFake = std::make_unique<FakeDevice>();
  pFake->m_bInternetReachable = false;
  // Ownership moves to the registry below, so this pointer serves only to compare addresses and
  // must not be used after the reset.
  FakeDevice* pRaw = pFake.get();
  platform::Services::SetDevice(std::move(pFake));
  platform::Services::SetPrefs(std::make_unique<device::MemoryPreferences>());
  EXPECT_EQ(&platform::Services::Device(), pRaw);
  EXPECT_FALSE(platform::Services::Device().IsInternetReachable());
  platform::Services::Prefs().SetInt("x", 1);
  EXPECT_TRUE(platform::Services::Prefs().Save());
  // The in-memory preferences report a successful save without creating a file.
  EXPECT_FALSE(device::Exists(m_folder / "preferences.txt"));

  platform::Services::Reset();
  // The reset dropped the data folder too, and the default device and preferences can't be made
  // without one.
  platform::Services::SetDataFolder(m_folder.Path());
  EXPECT_NE(dynamic_cast<device::LocalDevice*>(&platform::Services::Device()), nullptr);
  // "x" lived only in the replaced in-memory object, and the new default finds no file to load.
  EXPECT_FALSE(platform::Services::Prefs().HasKey("x"));
}

}  // namespace
