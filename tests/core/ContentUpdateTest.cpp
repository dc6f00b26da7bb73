#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/TitleDownloadPopup.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "peers/HttpPeer.h"
#include "platform/assets/Assets.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/net/Http.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace {

class RecordingPopup : public ITitleDownloadPopup {
 public:
  void SetDownLoadPopup(int64_t lSize, int64_t lTotalSize) override {
    m_listShown.push_back(std::to_string(lSize) + " / " + std::to_string(lTotalSize));
  }
  void SetDownLoadPopup(const std::string& strDownload) override { m_listShown.push_back(strDownload); }
  void HideDownLoadPopup() override { ++m_nHidden; }

  std::vector<std::string> m_listShown;
  int m_nHidden = 0;
};

engine::Routine RunMarked(engine::Routine routine, bool* pDone) {
  co_await std::move(routine);
  *pDone = true;
}

std::string GameDataFile(const std::map<std::string, std::string>& dicTables) {
  json::NodePtr file = json::Node::MakeObject();
  for (const auto& [strKey, strTable] : dicTables) {
    file->Set(GameDataManager::PackText(strKey), json::Node::MakeString(GameDataManager::PackText(strTable)));
  }
  return file->ToString();
}

std::string Crc(const std::string& strFile) {
  return VornaGlobal::CalculateStringMD5(strFile) + "@" + std::to_string(strFile.size());
}

// A bundle listing of exactly nBytes (blank-padded), as the packer serves it.
std::string Bundle(const std::string& strName, size_t nBytes = 600) {
  std::string strText =
      "{\"name\":\"" + strName + "\",\"assets\":[{\"name\":\"Pf_" + strName + "\",\"type\":\"text\"}]}";
  if (strText.size() < nBytes) strText.append(nBytes - strText.size(), ' ');
  return strText;
}

std::string Manifest(const std::vector<std::string>& listBundles) {
  json::NodePtr list = json::Node::MakeArray();
  for (const std::string& strName : listBundles) list->Add(json::Node::MakeString(strName));
  json::NodePtr manifest = json::Node::MakeObject();
  manifest->Set("bundles", list);
  std::string strText = manifest->ToString();
  strText.append(600, ' ');
  return strText;
}

struct stListed {
  std::string m_strFile;
  std::string m_strHash;
  int64_t m_lSize = 600;
};

std::string HashList(const std::vector<stListed>& listEntries) {
  json::NodePtr list = json::Node::MakeObject();
  for (const stListed& entry : listEntries) {
    json::NodePtr value = json::Node::MakeObject();
    value->Set("h", json::Node::MakeString(GameDataManager::PackText(entry.m_strHash)));
    value->Set("s", json::Node::MakeInt(entry.m_lSize));
    list->Set(GameDataManager::PackText(entry.m_strFile), value);
  }
  return list->ToString();
}

// The persistent folder, a file:// content server and the packaged assets, each a fresh folder.
class ContentUpdateTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // One level down, so that a name that climbs out of it still lands in the test's own folder.
    m_strData = m_root / "persistent";
    ASSERT_TRUE(device::CreateDirectories(m_strData));
    m_pDevice->m_strDataPath = m_strData;
    m_strServer = m_server / "quellmarch_assest_bundle/1.0.0";
    ASSERT_TRUE(device::CreateDirectories(m_strServer));
    ASSERT_TRUE(device::CreateDirectories(m_packaged / "Linux"));
    VornaString::CDN_ADDRESS = GameDataManager::FileAddress(m_server.Path() + "/");
    GameDataManager::STREAM_ASSET_PATH(m_packaged.Path());
    platform::Services::SetHttp(std::make_unique<net::CurlHttpClient>());
  }
  void TearDown() override {
    VornaString::ResetSettings();
    CoreFixture::TearDown();
  }

  void Run(engine::Routine routine) {
    bool bDone = false;
    GameDataManager::StartRoutine(RunMarked(std::move(routine), &bDone));
    for (int i = 0; i < 400 && !bDone; ++i) {
      platform::Services::Http().WaitForActivity(50);
      world.Tick(0.1);
    }
    ASSERT_TRUE(bDone);
  }
  void UpdateGameData(ITitleDownloadPopup* pPopup = nullptr) {
    Run(GameDataManager::Instance()->CheckNewVersionGameData(pPopup));
  }
  void UpdateAssets(ITitleDownloadPopup* pPopup = nullptr) { Run(GameDataManager::Instance()->CheckAssetData(pPopup)); }

  static void Write(const std::string& strPath, const std::string& strText) {
    ASSERT_TRUE(device::CreateDirectories(std::filesystem::path(strPath).parent_path().string()));
    ASSERT_TRUE(device::WriteText(strPath, strText));
  }
  std::string Server(const std::string& strName) const { return m_strServer + "/" + strName; }
  std::string Stored(const std::string& strName) const { return m_strData + "/" + strName; }
  std::string StoredText(const std::string& strName) const {
    return device::ReadText(Stored(strName)).value_or("<none>");
  }

  // The content server's game data, announced by a matching CRC.txt.
  void Serve(const std::string& strFile) {
    Write(Server("GAME_DATA.json"), strFile);
    Write(Server("CRC.txt"), Crc(strFile));
  }

  TempFolder m_root;
  std::string m_strData;
  TempFolder m_server;
  TempFolder m_packaged;
  std::string m_strServer;
  const std::string m_strLocal = GameDataFile({{"ITEM_TEMPLATE", "{\"local\":1}"}});
  const std::string m_strNew = GameDataFile({{"ITEM_TEMPLATE", "{\"new\":1}"}});
};

// ---- Game-data file ----

TEST_F(ContentUpdateTest, MatchingChecksumLoadsTheLocalFileWithoutDownloading) {
  Write(Stored("vorna.vorna"), m_strLocal);
  Write(Server("GAME_DATA.json"), m_strNew);  // would be loaded if it were downloaded
  Write(Server("CRC.txt"), Crc(m_strLocal));
  RecordingPopup popup;
  UpdateGameData(&popup);
  EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"local\":1}");
  EXPECT_EQ(GameDataManager::Instance()->NEW_CRC(), VornaGlobal::CalculateStringMD5(m_strLocal));
  EXPECT_EQ(StoredText("vorna.vorna"), m_strLocal);
  EXPECT_TRUE(popup.m_listShown.empty());
}

TEST_F(ContentUpdateTest, MissingLocalFileComparesThePackagedCopyAndWritesNothing) {
  Write(m_packaged / "GAME_DATA.json", m_strLocal);
  Write(Server("CRC.txt"), Crc(m_strLocal));
  UpdateGameData();
  EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"local\":1}");
  EXPECT_FALSE(device::Exists(Stored("vorna.vorna")));
}

TEST_F(ContentUpdateTest, ChangedChecksumDownloadsStoresAndLoadsTheFile) {
  // The byte count is optional; when given it must match, and may end the line.
  for (const std::string& strCrc : {Crc(m_strNew), VornaGlobal::CalculateStringMD5(m_strNew), Crc(m_strNew) + "\n"}) {
    SCOPED_TRACE(strCrc);
    Write(Stored("vorna.vorna"), m_strLocal);
    Write(Server("GAME_DATA.json"), m_strNew);
    Write(Server("CRC.txt"), strCrc);
    RecordingPopup popup;
    UpdateGameData(&popup);
    EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"new\":1}");
    EXPECT_EQ(StoredText("vorna.vorna"), m_strNew);
    ASSERT_FALSE(popup.m_listShown.empty());
    EXPECT_EQ(popup.m_listShown.back(), "100%");
    for (const std::string& strShown : popup.m_listShown) EXPECT_EQ(strShown.back(), '%') << strShown;
  }
}

TEST_F(ContentUpdateTest, UpperCaseChecksumDownloadsAtEveryStart) {
  Write(Server("GAME_DATA.json"), m_strNew);
  std::string strCrc = Crc(m_strNew);
  for (char& c : strCrc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Write(Server("CRC.txt"), strCrc);
  // The first start stores the download; the second finds that copy and still cannot match it.
  for (int nStart = 0; nStart < 2; ++nStart) {
    RecordingPopup popup;
    UpdateGameData(&popup);
    EXPECT_FALSE(popup.m_listShown.empty()) << "start " << nStart;
    EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"new\":1}");
    EXPECT_EQ(StoredText("vorna.vorna"), m_strNew);
  }
}

TEST_F(ContentUpdateTest, FailedOrUnfitDownloadKeepsAndLoadsTheLocalFile) {
  struct stCase {
    const char* m_strName;
    std::string m_strCrc;   // "" = no CRC.txt
    std::string m_strData;  // "" = no GAME_DATA.json
  };
  const std::string strTruncated = m_strNew.substr(0, m_strNew.size() / 2);
  const std::string strOther = GameDataFile({{"ITEM_TEMPLATE", "{\"other\":1}"}});
  const std::string strMd5 = VornaGlobal::CalculateStringMD5(m_strNew);
  // One good table beside one damaged in each layer of its packing.
  auto WithDamagedTable = [](const std::string& strPackedValue) {
    json::NodePtr file = json::Node::MakeObject();
    file->Set(GameDataManager::PackText("ITEM_TEMPLATE"), json::Node::MakeString(GameDataManager::PackText("{}")));
    file->Set(GameDataManager::PackText("STAGE"), json::Node::MakeString(strPackedValue));
    return file->ToString();
  };
  const std::string strNotBase64 = WithDamagedTable("%%%");
  const std::string strNotZlib = WithDamagedTable("AAAAAAAA");
  const std::string strNotJson = WithDamagedTable(GameDataManager::PackText("{\"rows\":["));
  const std::vector<stCase> listCases = {
      {"no CRC.txt", "", m_strNew},
      {"no GAME_DATA.json", Crc(m_strNew), ""},
      {"truncated download", Crc(m_strNew), strTruncated},
      {"game-data file that does not match CRC.txt", Crc(m_strNew), strOther},
      {"matching download that is no game-data file", Crc("not json"), "not json"},
      {"byte count of CRC.txt above the download's", strMd5 + "@" + std::to_string(m_strNew.size() + 1), m_strNew},
      {"byte count of CRC.txt below the download's", strMd5 + "@" + std::to_string(m_strNew.size() - 1), m_strNew},
      {"byte count of CRC.txt that is no count", strMd5 + "@12kb", m_strNew},
      {"matching download without tables", Crc("{}"), "{}"},
      {"matching download with a table that is not Base64", Crc(strNotBase64), strNotBase64},
      {"matching download with a table that is not zlib", Crc(strNotZlib), strNotZlib},
      {"matching download with a table that is not JSON", Crc(strNotJson), strNotJson},
  };
  for (const stCase& test : listCases) {
    SCOPED_TRACE(test.m_strName);
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData("{}"));
    std::filesystem::remove_all(m_strServer);
    ASSERT_TRUE(device::CreateDirectories(m_strServer));
    Write(Stored("vorna.vorna"), m_strLocal);
    if (!test.m_strCrc.empty()) Write(Server("CRC.txt"), test.m_strCrc);
    if (!test.m_strData.empty()) Write(Server("GAME_DATA.json"), test.m_strData);
    UpdateGameData();
    EXPECT_EQ(StoredText("vorna.vorna"), m_strLocal);
    EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"local\":1}");
  }
}

TEST_F(ContentUpdateTest, DataFolderIsCheckedAndClearedOfCutShortWritesAtStart) {
  // Left by a writer that cannot be running (no process id goes this high).
  Write(Stored("vorna.vorna.tmp2147483647-0"), "half a file");
  Write(Stored("sub/ui.bundle.tmp2147483647-4"), "half a bundle");
  Write(Stored("notes.tmp"), "not ours");
  std::string strError;
  EXPECT_TRUE(GameDataManager::PrepareDataFolder(m_strData, strError)) << strError;
  EXPECT_FALSE(device::Exists(Stored("vorna.vorna.tmp2147483647-0")));
  EXPECT_FALSE(device::Exists(Stored("sub/ui.bundle.tmp2147483647-4")));
  EXPECT_TRUE(device::Exists(Stored("notes.tmp")));
  EXPECT_TRUE(std::filesystem::is_empty(m_strData + "/sub"));

  EXPECT_TRUE(GameDataManager::PrepareDataFolder(m_strData + "/new", strError)) << strError;
  EXPECT_TRUE(std::filesystem::is_directory(m_strData + "/new"));
  for (const std::string& strFolder : {Stored("notes.tmp"), std::string()}) {
    EXPECT_FALSE(GameDataManager::PrepareDataFolder(strFolder, strError)) << strFolder;
    EXPECT_FALSE(strError.empty());
  }
}

// ---- Update list ----

TEST_F(ContentUpdateTest, UpdateListTakesNewAndChangedBundlesThenTheManifest) {
  const std::string strLocal = HashList({{"ui.bundle", "a", 10}, {"icon.bundle", "b", 20}, {"gone.bundle", "c", 30}});
  const std::string strServer =
      HashList({{"sound.bundle", "d", 40}, {"icon.bundle", "b", 20}, {"ui.bundle", "a2", 50}, {"../x.bundle", "e", 1}});
  using Info = GameDataManager::stAssetUpdateInfo;
  struct stCase {
    const char* m_strName;
    std::string m_strOriginal;
    bool m_bStreamingAsset;
    bool m_bSameServer;
    std::vector<Info> m_listExpected;
    int64_t m_lTotal;
  };
  const std::vector<stCase> listCases = {
      {"changed, from the server",
       strLocal,
       false,
       false,
       {{40, "d", "sound.bundle", false, false}, {50, "a2", "ui.bundle", false, false}, {0, "", "Linux", false, true}},
       90},
      {"changed, packaged list equals the server's",
       strLocal,
       false,
       true,
       {{40, "d", "sound.bundle", true, false}, {50, "a2", "ui.bundle", true, false}, {0, "", "Linux", true, true}},
       90},
      {"local list is the packaged one",
       strServer,
       true,
       true,
       {{40, "d", "sound.bundle", true, false},
        {20, "b", "icon.bundle", true, false},
        {50, "a2", "ui.bundle", true, false},
        {0, "", "Linux", true, true}},
       110},
      {"nothing changed", strServer, false, false, {}, 0},
      {"local list unreadable",
       "not json",
       false,
       false,
       {{40, "d", "sound.bundle", false, false},
        {20, "b", "icon.bundle", false, false},
        {50, "a2", "ui.bundle", false, false},
        {0, "", "Linux", false, true}},
       110},
  };
  for (const stCase& test : listCases) {
    SCOPED_TRACE(test.m_strName);
    int64_t lTotal = -1;
    EXPECT_EQ(GameDataManager::_GetAssetUpdateList(test.m_strOriginal, strServer, test.m_bStreamingAsset,
                                                   test.m_bSameServer, lTotal),
              test.m_listExpected);
    EXPECT_EQ(lTotal, test.m_lTotal);
  }
}

TEST_F(ContentUpdateTest, OnlySafeBundleFileNamesAreAccepted) {
  for (const char* strName : {"ui.bundle", "sub/ui.bundle", "a-b_c.1.bundle"}) {
    EXPECT_TRUE(GameDataManager::IsBundleFileName(strName)) << strName;
  }
  for (const char* strName :
       {"", ".bundle", "ui", "vorna.vorna", "hash.vorna", "../ui.bundle", "/ui.bundle", "sub//ui.bundle",
        "sub/../ui.bundle", ".hidden.bundle", "a\\b.bundle", "a b.bundle", "sub/.bundle", "C:ui.bundle"}) {
    EXPECT_FALSE(GameDataManager::IsBundleFileName(strName)) << strName;
  }
}

// ---- Asset bundles ----

class AssetUpdateTest : public ContentUpdateTest {
 protected:
  // Three bundles and their list, served by the content server and, when bPackaged, packaged too.
  void ServeBundles(bool bPackaged) {
    for (const char* strName : {"ui", "icon", "sound"}) {
      Write(Server(std::string(strName) + ".bundle"), Bundle(strName));
      if (bPackaged) Write(m_packaged / ("Linux/" + std::string(strName) + ".bundle"), Bundle(strName));
    }
    Write(Server("Linux"), Manifest({"ui", "icon", "sound"}));
    if (bPackaged) Write(m_packaged / "Linux/Linux", Manifest({"ui", "icon", "sound"}));
    Write(Server("DATA_HASH.json"), m_strList);
    if (bPackaged) Write(m_packaged / "DATA_HASH.json", m_strList);
  }
  // Everything of ServeBundles already stored by an earlier start.
  void StoreBundles(const std::string& strList) {
    for (const char* strName : {"ui", "icon", "sound"})
      Write(Stored(std::string(strName) + ".bundle"), Bundle(strName));
    Write(Stored("Linux"), Manifest({"ui", "icon", "sound"}));
    Write(Stored("hash.vorna"), strList);
  }

  const std::string m_strList =
      HashList({{"ui.bundle", "ui-1"}, {"icon.bundle", "icon-1"}, {"sound.bundle", "sound-1"}});
};

TEST_F(AssetUpdateTest, FirstStartCopiesThePackagedBundlesAndTheLoaderReadsThem) {
  ServeBundles(true);
  Write(Server("ui.bundle"), "would be wrong to download");
  UpdateAssets();
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_EQ(StoredText("sound.bundle"), Bundle("sound"));
  EXPECT_EQ(StoredText("hash.vorna"), m_strList);
  ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(m_strData, "Linux"));
  EXPECT_EQ(assets::AssetBundleManager::BundleNames(), (std::vector<std::string>{"ui", "icon", "sound"}));
  const auto load = assets::AssetBundleManager::LoadAssetAsync("icon", "Pf_icon");
  ASSERT_NE(load->Bundle(), nullptr);
  EXPECT_NE(load->Bundle()->LoadText("Pf_icon"), nullptr);
}

TEST_F(AssetUpdateTest, ChangedBundleIsDownloadedWhenThePackagedListDiffers) {
  ServeBundles(false);
  StoreBundles(HashList({{"ui.bundle", "ui-0"}, {"icon.bundle", "icon-1"}, {"sound.bundle", "sound-1"}}));
  Write(Stored("ui.bundle"), Bundle("ui", 700));  // the old copy
  Write(Stored("Linux"), Manifest({"ui"}));
  Write(Stored("icon.bundle"), "untouched");
  RecordingPopup popup;
  UpdateAssets(&popup);
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_EQ(StoredText("Linux"), Manifest({"ui", "icon", "sound"}));
  EXPECT_EQ(StoredText("icon.bundle"), "untouched");
  EXPECT_EQ(StoredText("hash.vorna"), m_strList);
  ASSERT_FALSE(popup.m_listShown.empty());
  // The manifest adds to the bytes shown but not to the total.
  EXPECT_EQ(popup.m_listShown.back(), std::to_string(600 + Manifest({"ui", "icon", "sound"}).size()) + " / 600");
  EXPECT_EQ(popup.m_nHidden, 1);
}

TEST_F(AssetUpdateTest, NothingChangedStoresNothing) {
  ServeBundles(false);
  const std::string strSameListOtherText = m_strList + "\n";
  StoreBundles(strSameListOtherText);
  Write(Server("ui.bundle"), Bundle("ui", 900));
  RecordingPopup popup;
  UpdateAssets(&popup);
  EXPECT_EQ(StoredText("hash.vorna"), strSameListOtherText);
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_TRUE(popup.m_listShown.empty());
  EXPECT_EQ(popup.m_nHidden, 1);
}

TEST_F(AssetUpdateTest, ServerAnswersOf512BytesOrFewerAreSkippedAndTriedAgainNextStart) {
  const std::string strList = HashList({{"small.bundle", "s-1", 512}, {"big.bundle", "b-1", 513}});
  Write(Server("DATA_HASH.json"), strList);
  Write(Server("small.bundle"), Bundle("small", 512));
  Write(Server("big.bundle"), Bundle("big", 513));
  Write(Server("Linux"), Manifest({"small", "big"}));
  UpdateAssets();
  EXPECT_FALSE(device::Exists(Stored("small.bundle")));
  EXPECT_EQ(StoredText("big.bundle"), Bundle("big", 513));
  EXPECT_EQ(StoredText("hash.vorna"), HashList({{"big.bundle", "b-1", 513}}));  // only what is stored

  // The bundle grows past the limit, and its entry with it.
  const std::string strGrown = HashList({{"small.bundle", "s-1", 513}, {"big.bundle", "b-1", 513}});
  Write(Server("DATA_HASH.json"), strGrown);
  Write(Server("small.bundle"), Bundle("small", 513));
  Write(Server("big.bundle"), "must not be asked for again");
  UpdateAssets();
  EXPECT_EQ(StoredText("small.bundle"), Bundle("small", 513));
  EXPECT_EQ(StoredText("big.bundle"), Bundle("big", 513));
  EXPECT_EQ(StoredText("hash.vorna"), strGrown);
}

TEST_F(AssetUpdateTest, BundleOfAnotherByteCountThanListedIsNotStored) {
  for (const bool bPackaged : {false, true}) {
    SCOPED_TRACE(bPackaged ? "packaged copy" : "download");
    std::filesystem::remove_all(m_strData);
    ASSERT_TRUE(device::CreateDirectories(m_strData));
    ServeBundles(bPackaged);
    // A whole, readable bundle, only longer than its entry says.
    const std::string strLonger = Bundle("ui", 700);
    Write(bPackaged ? m_packaged / "Linux/ui.bundle" : Server("ui.bundle"), strLonger);
    if (!bPackaged)
      StoreBundles(HashList({{"ui.bundle", "ui-0"}, {"icon.bundle", "icon-1"}, {"sound.bundle", "sound-1"}}));
    UpdateAssets();
    EXPECT_NE(StoredText("ui.bundle"), strLonger);
    EXPECT_EQ(StoredText("hash.vorna").find(GameDataManager::PackText("ui-1")), std::string::npos);
    EXPECT_EQ(StoredText("sound.bundle"), Bundle("sound"));
  }
}

TEST_F(AssetUpdateTest, AnswerThatIsNotTheBundleLeavesTheStoredCopy) {
  ServeBundles(false);
  const std::string strOld = HashList({{"ui.bundle", "ui-0"}, {"icon.bundle", "icon-1"}, {"sound.bundle", "sound-1"}});
  StoreBundles(strOld);
  Write(Server("ui.bundle"), "<html>" + std::string(600, 'x') + "</html>");
  UpdateAssets();
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_EQ(StoredText("hash.vorna"), strOld);
}

TEST_F(AssetUpdateTest, ListNamesThatLeaveTheBundleFilesAreNeverWritten) {
  Write(Stored("vorna.vorna"), m_strLocal);
  const std::string strList = HashList({{"../escape.bundle", "x"},
                                        {"vorna.vorna", "x"},
                                        {"/abs.bundle", "x"},
                                        {"sub/../hash.bundle", "x"},
                                        {"sub/ok.bundle", "ok-1"}});
  Write(Server("DATA_HASH.json"), strList);
  Write(m_server / "quellmarch_assest_bundle/escape.bundle", Bundle("../escape"));
  Write(Server("vorna.vorna"), Bundle("vorna"));
  Write(Server("sub/ok.bundle"), Bundle("sub/ok"));
  Write(Server("Linux"), Manifest({"sub/ok"}));
  UpdateAssets();
  EXPECT_EQ(StoredText("sub/ok.bundle"), Bundle("sub/ok"));
  EXPECT_EQ(StoredText("vorna.vorna"), m_strLocal);
  EXPECT_FALSE(device::Exists(m_root / "escape.bundle"));
  EXPECT_FALSE(device::Exists(Stored("hash.bundle")));
}

TEST_F(AssetUpdateTest, FailedPackagedCopyIsNotRecordedAndIsCopiedNextStart) {
  ServeBundles(true);
  ASSERT_TRUE(device::RemoveFile(m_packaged / "Linux/sound.bundle"));
  UpdateAssets();
  EXPECT_FALSE(device::Exists(Stored("sound.bundle")));
  EXPECT_EQ(StoredText("hash.vorna"), HashList({{"ui.bundle", "ui-1"}, {"icon.bundle", "icon-1"}}));

  Write(m_packaged / "Linux/sound.bundle", Bundle("sound"));
  UpdateAssets();
  EXPECT_EQ(StoredText("sound.bundle"), Bundle("sound"));
  EXPECT_EQ(StoredText("hash.vorna"), m_strList);
}

TEST_F(AssetUpdateTest, MissingManifestIsAskedForAgainWhenEveryBundleIsCurrent) {
  ServeBundles(false);
  StoreBundles(m_strList);
  ASSERT_TRUE(device::RemoveFile(Stored("Linux")));
  UpdateAssets();
  EXPECT_EQ(StoredText("Linux"), Manifest({"ui", "icon", "sound"}));
  EXPECT_EQ(StoredText("hash.vorna"), m_strList);
}

TEST_F(AssetUpdateTest, UnreachableServerOnTheFirstStartStillInstallsThePackagedBundles) {
  ServeBundles(true);
  std::filesystem::remove_all(m_strServer);
  UpdateAssets();
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_EQ(StoredText("Linux"), Manifest({"ui", "icon", "sound"}));
  EXPECT_EQ(StoredText("hash.vorna"), m_strList);
}

TEST_F(AssetUpdateTest, ErrorStatusAnswersReplaceNothing) {
  // A server that lists a changed bundle, then answers every file with an error page.
  const std::string strList = HashList({{"ui.bundle", "ui-2"}});
  const std::string strData = m_strNew;
  HttpPeer peer([&](const stHttpPeerRequest& request) {
    stHttpPeerResponse response;
    if (request.m_strPath.ends_with("/DATA_HASH.json")) {
      response.m_strBody = strList;
    } else if (request.m_strPath.ends_with("/CRC.txt")) {
      response.m_strBody = Crc(strData);
    } else {
      response.m_nStatus = 503;
      response.m_strBody = Bundle("ui", 2000);
    }
    return response;
  });
  ASSERT_NE(peer.Port(), 0);
  VornaString::CDN_ADDRESS = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/";
  Write(Stored("vorna.vorna"), m_strLocal);
  StoreBundles(HashList({{"ui.bundle", "ui-1"}}));
  UpdateGameData();
  UpdateAssets();
  EXPECT_EQ(StoredText("vorna.vorna"), m_strLocal);
  EXPECT_EQ(GameDataManager::Instance()->GetData("ITEM_TEMPLATE"), "{\"local\":1}");
  EXPECT_EQ(StoredText("ui.bundle"), Bundle("ui"));
  EXPECT_EQ(StoredText("hash.vorna"), HashList({{"ui.bundle", "ui-1"}}));
  bool bAskedForGameData = false;
  for (const auto& request : peer.Requests())
    bAskedForGameData |= request.m_strPath == "/quellmarch_assest_bundle/1.0.0/GAME_DATA.json";
  EXPECT_TRUE(bAskedForGameData);
}

#ifdef VORNA_CONTENT_ROOT_DIR
// The content the build packs, served from its folder as the game is by default.
TEST_F(ContentUpdateTest, TheBuildsContentInstallsAndLoads) {
  VornaString::CDN_ADDRESS = GameDataManager::FileAddress(std::string(VORNA_CONTENT_ROOT_DIR) + "/");
  m_pDevice->m_strAppVersion = VORNA_CONTENT_VERSION;
  UpdateGameData();
  UpdateAssets();
  EXPECT_GT(GameDataManager::Instance()->GetDataCount(), 0u);
  EXPECT_TRUE(device::Exists(Stored("vorna.vorna")));
  ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(m_strData, "Linux"));
  ASSERT_FALSE(assets::AssetBundleManager::BundleNames().empty());
  for (const std::string& strBundle : assets::AssetBundleManager::BundleNames()) {
    const auto load = assets::AssetBundleManager::LoadAssetAsync(strBundle, "");
    EXPECT_NE(load->Bundle(), nullptr) << strBundle;
  }
  const std::string strList = StoredText("hash.vorna");
  EXPECT_EQ(strList, device::ReadText(std::string(VORNA_CONTENT_ROOT_DIR) + "/quellmarch_assest_bundle/" +
                                      VORNA_CONTENT_VERSION + "/DATA_HASH.json"));
}
#endif

}  // namespace
