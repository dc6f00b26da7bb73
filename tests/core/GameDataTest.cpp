/*
 * Follows a game-data table from packed text to the manager that reads it: Base64 around a zlib
 * stream, the tables GameDataManager holds, and the callback that hands a table to a BaseManager.
 * The first tests check the two codecs alone, including damaged input. The later ones use the
 * fixture's helpers to build small JSON files from packed keys and values and feed them to
 * _LoadData, whose last successful call decides what GetData returns. Loads from an asset bundle
 * run as routines, so that test ticks the world before it checks the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/ManagerBase.h"
#include "core/VornaGlobal.h"
#include "platform/assets/Assets.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"
#include "support/CoreFixture.h"

namespace {

// A failed Deflate is only recorded and the string is still returned, because a fatal gtest
// assertion cannot be used in a function that returns a value.
std::string Deflated(std::string_view str) {
  std::string strOut;
  EXPECT_EQ(text::Deflate(str, strOut), text::eZlibResult::Ok);
  return strOut;
}

// ---- Base64 ----

TEST(Base64Test, EncodesTheStandardVectorsAndReadsThemBack) {
  // The prefixes of "foobar" end in zero, one or two padding characters. The last case gives its
  // length because of the embedded NUL; its bytes 00 FF FE split into the six-bit values 0, 15, 63
  // and 62, which are A, P, / and +, so both symbols of the alphabet occur.
  const std::vector<std::pair<std::string, std::string>> listCases = {{"", ""},
                                                                      {"f", "Zg=="},
                                                                      {"fo", "Zm8="},
                                                                      {"foo", "Zm9v"},
                                                                      {"foob", "Zm9vYg=="},
                                                                      {"fooba", "Zm9vYmE="},
                                                                      {"foobar", "Zm9vYmFy"},
                                                                      {std::string("\0\xff\xfe", 3), "AP/+"}};
  for (const auto& [strBytes, strText] : listCases) {
    EXPECT_EQ(text::Base64Encode(strBytes), strText);
    // The old content shows that decoding replaces the output instead of appending, also for the
    // empty text.
    std::string strDecoded = "stale";
    EXPECT_TRUE(text::Base64Decode(strText, strDecoded)) << strText;
    EXPECT_EQ(strDecoded, strBytes);
  }
  std::string strAll;
  // Covers each byte value once. 256 bytes are 85 groups of three and one byte over, so the text
  // also ends in padding.
  for (int i = 0; i < 256; ++i) strAll.push_back(static_cast<char>(i));
  std::string strBack;
  ASSERT_TRUE(text::Base64Decode(text::Base64Encode(strAll), strBack));
  EXPECT_EQ(strBack, strAll);
}

TEST(Base64Test, RejectsTextThatIsNotCanonicalBase64) {
  // In order: two lengths that are not a multiple of four, data after padding, a lone character
  // that carries only six bits, a space, a line break, the URL alphabet, a surplus padding group
  // and leading padding.
  for (const char* strText : {"Zg=", "Zm9", "Zg=a", "Z===", "Zm 9v", "Zm9v\n", "Zm-_", "Zm9v====", "=Zm9"}) {
    std::string strOut = "stale";
    EXPECT_FALSE(text::Base64Decode(strText, strOut)) << strText;
    // A refused text must also clear the output, so that a caller who ignores the result does not
    // go on with old bytes.
    EXPECT_TRUE(strOut.empty());
  }
}

// ---- zlib ----

TEST(ZlibTest, DeflateAndInflateRoundTrip) {
  std::string strLarge;
  for (int i = 0; i < 20000; ++i) strLarge += "{\"STAT_NAME\":\"ATTACK\",\"STAT\":" + std::to_string(i) + "},";
  for (const std::string& str : {std::string(), std::string("x"), strLarge}) {
    const std::string strPacked = Deflated(str);
    // Even the empty text packs to a stream with a header, so byte 0 exists in each case.
    EXPECT_EQ(static_cast<unsigned char>(strPacked[0]), 0x78);  // RFC 1950 header
    std::string strOut;
    EXPECT_EQ(text::Inflate(strPacked, strOut), text::eZlibResult::Ok);
    EXPECT_EQ(strOut, str);
  }
}

TEST(ZlibTest, DamagedStreamsGiveTheirReason) {
  std::string strText;
  // 7919 and 10007 share no factor, so the 5000 numbers are all different (0, 7919, 5831, ...).
  // The stream stays long enough to be cut or damaged in its middle.
  for (int i = 0; i < 5000; ++i) strText += std::to_string(i * 7919 % 10007) + ",";
  const std::string strPacked = Deflated(strText);
  std::string strCorrupt = strPacked;
  strCorrupt[strCorrupt.size() / 2] = static_cast<char>(strCorrupt[strCorrupt.size() / 2] ^ 0x55);
  std::string strBadChecksum = strPacked;
  // The stream ends in its four-byte Adler-32 checksum. One flipped bit there leaves the packed
  // data intact, so only the checksum comparison can notice it.
  strBadChecksum.back() = static_cast<char>(strBadChecksum.back() ^ 1);

  struct stCase {
    std::string m_strName;
    std::string m_strInput;
    text::eZlibResult m_eExpected;
  };
  // The cuts follow the zlib layout: two header bytes, the deflate data, four checksum bytes.
  // "hello world" comes close to a header, since the low half of 'h' (0x68) names deflate, but
  // 0x6865 is 26725, which leaves 3 when divided by 31 where a header must leave 0. A valid header
  // with nothing behind it counts as truncated, not as foreign data.
  const std::vector<stCase> listCases = {
      {"empty", "", text::eZlibResult::NotZlib},
      {"plain text", "hello world", text::eZlibResult::NotZlib},
      {"raw deflate without header", strPacked.substr(2), text::eZlibResult::NotZlib},
      {"header only", strPacked.substr(0, 2), text::eZlibResult::Truncated},
      {"cut in the middle", strPacked.substr(0, strPacked.size() / 2), text::eZlibResult::Truncated},
      {"checksum missing", strPacked.substr(0, strPacked.size() - 4), text::eZlibResult::Truncated},
      {"checksum wrong", strBadChecksum, text::eZlibResult::Corrupt},
      {"bytes after the end", strPacked + "xx", text::eZlibResult::Corrupt},
  };
  for (const stCase& testCase : listCases) {
    std::string strOut = "stale";
    EXPECT_EQ(text::Inflate(testCase.m_strInput, strOut), testCase.m_eExpected) << testCase.m_strName;
    EXPECT_TRUE(strOut.empty()) << testCase.m_strName;
  }
  std::string strOut;
  const text::eZlibResult eFlipped = text::Inflate(strCorrupt, strOut);
  // Which error a flipped byte causes depends on where it lands: it may break a code at once or
  // make the decoder run past the end of the input. Both answers are accepted.
  EXPECT_TRUE(eFlipped == text::eZlibResult::Corrupt || eFlipped == text::eZlibResult::Truncated);
}

TEST(ZlibTest, OutputBeyondTheBoundIsRefused) {
  // 64 MiB of zeros squeeze into about 64 KiB: a bomb for a reader without a bound.
  const std::string strBomb = Deflated(std::string(size_t{64} << 20, '\0'));
  // Makes sure that the input is small, so the refusal below can only come from the size of the
  // output, 64 times the 1 MiB bound.
  ASSERT_LT(strBomb.size(), size_t{128} << 10);
  std::string strOut;
  EXPECT_EQ(text::Inflate(strBomb, strOut, size_t{1} << 20), text::eZlibResult::TooLarge);
  EXPECT_TRUE(strOut.empty());

  const std::string strText(1000, 'a');
  // The bound is inclusive: 1000 bytes fit a bound of 1000 and fail with 999.
  EXPECT_EQ(text::Inflate(Deflated(strText), strOut, 1000), text::eZlibResult::Ok);
  EXPECT_EQ(strOut, strText);
  EXPECT_EQ(text::Inflate(Deflated(strText), strOut, 999), text::eZlibResult::TooLarge);
}

// ---- the game-data file ----

class GameDataTest : public CoreFixture {
 protected:
  // Packs the key but takes the value as it is, so a test can put a damaged value under a readable
  // key.
  static std::string Entry(std::string_view strKey, std::string_view strPackedValue) {
    return "\"" + GameDataManager::PackText(strKey) + "\":\"" + std::string(strPackedValue) + "\"";
  }
  // The comma depends on the length: only the opening brace has length 1, so the first entry gets
  // none. Entries a and b give {a,b}, and an empty list gives {}.
  static std::string File(const std::vector<std::string>& listEntries) {
    std::string str = "{";
    for (const std::string& strEntry : listEntries) str += (str.size() > 1 ? "," : "") + strEntry;
    return str + "}";
  }
  GameDataManager* Data() { return GameDataManager::Instance(); }
};

TEST_F(GameDataTest, TablesStayPackedAndUnpackAtEveryRequest) {
  const std::string strTable = "{\"SHEET\":{\"K1\":{\"NAME\":\"\xea\xb0\x80\"}}}";  // UTF-8 kept as is
  ASSERT_TRUE(Data()->_LoadData(File({Entry("ITEM_TEMPLATE", GameDataManager::PackText(strTable))})));
  EXPECT_EQ(Data()->GetData("ITEM_TEMPLATE"), strTable);
  // The second request shows that reading a table does not use it up.
  EXPECT_EQ(Data()->GetData("ITEM_TEMPLATE"), strTable);
  EXPECT_EQ(Data()->GetData("MISSING"), "");

  // A successful load replaces the whole set; tables of the file before are not merged in.
  ASSERT_TRUE(Data()->_LoadData(File({Entry("OTHER", GameDataManager::PackText("{}"))})));
  EXPECT_EQ(Data()->GetData("ITEM_TEMPLATE"), "");
  EXPECT_EQ(Data()->GetData("OTHER"), "{}");
}

TEST_F(GameDataTest, ADamagedEntryLoadsNothingAndTheOthersStillLoad) {
  const std::string strPacked = GameDataManager::PackText("{\"A\":{}}");
  // Each entry fails at a different step: key, value text, zlib header, stream end, value type,
  // doubled key. TRUNCATED loses eight Base64 characters, two whole groups, so it is still valid
  // Base64 and the damage only appears when it is inflated.
  const std::string strFile = File({
      Entry("GOOD_1", strPacked),
      "\"not base64!\":\"" + strPacked + "\"",
      Entry("NOT_BASE64", "%%%%"),
      Entry("NOT_ZLIB", text::Base64Encode("plain text, not a zlib stream")),
      Entry("TRUNCATED", strPacked.substr(0, strPacked.size() - 8)),
      "\"" + GameDataManager::PackText("NOT_TEXT") + "\":42",
      Entry("GOOD_1", GameDataManager::PackText("{\"second\":{}}")),
      Entry("GOOD_2", strPacked),
  });
  ASSERT_TRUE(Data()->_LoadData(strFile));
  EXPECT_EQ(Data()->GetData("GOOD_1"), "{\"A\":{}}");  // the first of a doubled key
  EXPECT_EQ(Data()->GetData("GOOD_2"), "{\"A\":{}}");
  EXPECT_FALSE(Data()->HasData("NOT_TEXT"));
  EXPECT_TRUE(Logged("Game data: table GOOD_1 listed twice; the first is kept"));
  EXPECT_TRUE(Logged("Game data: table NOT_TEXT skipped, its value is not a text"));
  // The values are requested before their messages are looked for. A table that cannot be unpacked
  // reads as an empty text, just like an unknown key, so only the log tells the two apart.
  for (const char* pKey : {"NOT_BASE64", "NOT_ZLIB", "TRUNCATED"}) {
    EXPECT_EQ(Data()->GetData(pKey), "") << pKey;
  }
  EXPECT_TRUE(Logged("Game data: table NOT_BASE64 cannot be read, not Base64"));
  EXPECT_TRUE(Logged("Game data: table NOT_ZLIB cannot be read, not a zlib stream"));
  EXPECT_TRUE(Logged("Game data: table TRUNCATED cannot be read, truncated zlib stream"));
}

TEST_F(GameDataTest, AFileThatIsNotAnObjectKeepsTheTablesLoadedBefore) {
  const std::string strGood = File({Entry("KEEP", GameDataManager::PackText("{}"))});
  ASSERT_TRUE(Data()->_LoadData(strGood));
  // Half a file, an array and an empty text are all refused as a whole, and a refused file must
  // not touch the tables in use.
  for (const std::string& strBad : {strGood.substr(0, strGood.size() / 2), std::string("[1,2]"), std::string("")}) {
    EXPECT_FALSE(Data()->_LoadData(strBad));
    EXPECT_EQ(Data()->GetData("KEEP"), "{}");
  }
}

TEST_F(GameDataTest, FilePathsFollowTheirFolders) {
  m_pDevice->m_strDataPath = "/data";
  EXPECT_EQ(GameDataManager::_GetFileDataPath(), platform::Services::Device().PersistentDataPath() + "/vorna.vorna");
  GameDataManager::STREAM_ASSET_PATH("/app/assets");
  EXPECT_EQ(GameDataManager::_GetStreamAssetFileDataPath(), "/app/assets/GAME_DATA.json");
}

class TableReader : public BaseManager<TableReader> {
 public:
  // Notes the table name at the moment of the call, because LOADING_TABLE is empty again once the
  // load is over. The two lists run in parallel.
  void Read(const std::string& strText) {
    m_listText.push_back(strText);
    m_listTable.push_back(LOADING_TABLE());
  }
  std::vector<std::string> m_listText;
  std::vector<std::string> m_listTable;
};

TEST_F(GameDataTest, LoadDataFileHandsTheTableOverBeforeItReturns) {
  ASSERT_TRUE(GameDataManager::Instance()->_LoadData(
      File({Entry("FULL", GameDataManager::PackText("{\"a\":1}")), Entry("EMPTY", GameDataManager::PackText(""))})));
  TableReader* pReader = TableReader::Instance();
  const DataFileLoaderFunc fnRead = DataFileLoaderFunc::Bind(pReader, &TableReader::Read);
  // An unknown table, a table with an empty text and an unbound callback all end without a call.
  // The reader's lists therefore stay empty until the last load.
  pReader->LoadDataFile("MISSING", fnRead);
  pReader->LoadDataFile("EMPTY", fnRead);
  pReader->LoadDataFile("FULL", {});
  EXPECT_TRUE(pReader->m_listText.empty());
  pReader->LoadDataFile("FULL", fnRead);
  EXPECT_EQ(pReader->m_listText, std::vector<std::string>{"{\"a\":1}"});
  EXPECT_EQ(pReader->m_listTable, std::vector<std::string>{"FULL"});
  EXPECT_EQ(pReader->LOADING_TABLE(), "");
  EXPECT_EQ(pReader->LOAD_COUNT(), 0);
}

TEST_F(GameDataTest, BundleFormReadsATextAssetAndUncountsTheLoad) {
  assets::AssetBundleManager::SetManifest({VornaGlobal::ASSET_BUNDLE_DATA});
  assets::stAssetEntry entry;
  entry.m_strName = "TABLE";
  entry.m_eType = assets::eAssetType::Text;
  entry.m_strText = "{\"b\":2}";
  assets::AssetBundleManager::AddBundle(VornaGlobal::ASSET_BUNDLE_DATA, {entry});

  TableReader* pReader = TableReader::Instance();
  const DataFileLoaderFunc fnRead = DataFileLoaderFunc::Bind(pReader, &TableReader::Read);
  // _LoadDataFile is called directly here, so the count is set by hand to the two loads that
  // follow. Each of them takes one off when it ends.
  pReader->LOAD_COUNT(2);
  VornaGlobal::StartRoutine(pReader->_LoadDataFile(
      "TABLE", assets::AssetBundleManager::LoadAssetAsync(VornaGlobal::ASSET_BUNDLE_DATA, "TABLE"), fnRead));
  VornaGlobal::StartRoutine(pReader->_LoadDataFile(
      "ABSENT", assets::AssetBundleManager::LoadAssetAsync(VornaGlobal::ASSET_BUNDLE_DATA, "ABSENT"), fnRead));
  for (int i = 0; i < 3; ++i) world.Tick(0.02);
  // Unlike LoadDataFile, the bundle form also calls back for an absent asset, with an empty text.
  // That load must be uncounted too, or IsInitDataComplete would stay false.
  EXPECT_EQ(pReader->m_listText, (std::vector<std::string>{"{\"b\":2}", ""}));
  EXPECT_EQ(pReader->m_listTable, (std::vector<std::string>{"TABLE", "ABSENT"}));
  EXPECT_EQ(pReader->LOAD_COUNT(), 0);
  EXPECT_EQ(assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_DATA), nullptr);
  EXPECT_TRUE(ManagerController::IsInitDataComplete());
}

}  // namespace
