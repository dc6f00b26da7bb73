/*
 * Checks how texts are found by key and language, how slang is masked and how labels pick up their
 * text. Most tests pack JSON tables into the game data through Make, which then hands out the
 * StringTableManager; some feed the manager directly to try damaged input. The language is a
 * stored preference shared by lookups, unit texts and labels, but they notice a change at
 * different moments. The last test runs the shipped table files through the same path and checks
 * that the keys used by code have texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/eMessageBoxType.h"
#include "platform/assets/Assets.h"
#include "platform/device/Files.h"
#include "platform/ui/Graphic.h"
#include "support/CoreFixture.h"

namespace {

class StringTableTest : public CoreFixture {
 protected:
  // Puts the tables into the game-data file, as the content server delivers them.
  static void LoadGameData(const std::vector<std::pair<std::string, std::string>>& listTables) {
    // Builds one JSON object of packed keys and packed tables. The text starts as "{" with length
    // 1, so a longer one means that a pair is already there and a comma is due. Without tables the
    // result is "{}".
    std::string strData = "{";
    for (const auto& [strKey, strTable] : listTables) {
      if (strData.size() > 1) strData += ",";
      strData += "\"" + GameDataManager::PackText(strKey) + "\":\"" + GameDataManager::PackText(strTable) + "\"";
    }
    strData += "}";
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData(strData));
  }
  // An empty argument leaves that table out of the game data altogether, which is how tests get a
  // manager without texts. The data goes in before the manager is fetched, so the table is ready
  // when Make returns.
  static StringTableManager* Make(const std::string& strStringTable, const std::string& strFilterTable = "") {
    std::vector<std::pair<std::string, std::string>> listTables;
    if (!strStringTable.empty()) listTables.emplace_back(VornaString::STRING_TABLE, strStringTable);
    if (!strFilterTable.empty()) listTables.emplace_back(VornaString::STRING_FILTER_TABLE, strFilterTable);
    LoadGameData(listTables);
    return StringTableManager::Instance();
  }
  // Writes only the preference and tells the manager nothing. GetString follows at once, but the
  // unit texts stay as they are until _Change.
  static void SetLanguage(int nLanguage) { platform::Services::Prefs().SetInt("LANGUAGE", nLanguage); }
};

// Mixes good rows with a repeated key, an empty key, a missing key and an entry that is no object.
// Japanese has only an empty text, so it counts as a language without any.
constexpr const char* kTable = R"([
  {"KEY":"HELLO","KOREA":"annyeong","ENGLISH":"Hello","JAPAN":""},
  {"KEY":"ONLY_KO","KOREA":"hangul only"},
  {"KEY":"HELLO","KOREA":"second","ENGLISH":"Hello again","CHINESE_S":"ni hao"},
  {"KEY":"","ENGLISH":"no key"},
  "not a row",
  {"ENGLISH":"no key either"},
  {"KEY":"STRING_DAY","ENGLISH":"d","KOREA":"il"},
  {"KEY":"STRING_HOUR","ENGLISH":"h"},
  {"KEY":"NOT_ENOUGH_MATERIAL","ENGLISH":"Not enough"}
])";

TEST_F(StringTableTest, LooksUpTheCurrentLanguageWithoutFallingBack) {
  StringTableManager* pTable = Make(kTable);
  EXPECT_TRUE(StringTableManager::INIT_COMPLETE());
  // All nine array entries are counted, including the three that give no text because they have no
  // usable key or are no row.
  EXPECT_TRUE(Logged("STRING COUNT --- 9"));
  EXPECT_TRUE(Logged("Same Key Already -- HELLO"));

  // Preference unset: English.
  EXPECT_EQ(pTable->COUNTRY(), eStringCountry::ENGLISH);
  EXPECT_EQ(pTable->GetString("HELLO"), "Hello");
  // English has other texts, so a key without an English one comes back as itself; the Korean text
  // is not used instead.
  EXPECT_EQ(pTable->GetString("ONLY_KO"), "ONLY_KO");
  EXPECT_EQ(pTable->GetString("MISSING"), "MISSING");
  EXPECT_EQ(pTable->GetString(""), "");
  EXPECT_EQ(pTable->GetString(eVornaString::NOT_ENOUGH_MATERIAL), "Not enough");

  // Per language the first row wins; a later row may still fill a language the first left empty.
  SetLanguage(0);
  EXPECT_EQ(pTable->GetString("HELLO"), "annyeong");
  EXPECT_EQ(pTable->GetString("ONLY_KO"), "hangul only");
  SetLanguage(2);
  EXPECT_EQ(pTable->GetString("HELLO"), "ni hao");
  // A language without any text shows every label empty, even for keys other languages have.
  SetLanguage(5);
  EXPECT_EQ(pTable->GetString("HELLO"), "");
  // A number outside the known languages behaves like a language without texts: the result is
  // empty, not the key.
  SetLanguage(9);
  EXPECT_EQ(pTable->GetString("HELLO"), "");
}

TEST_F(StringTableTest, UnitTextsFollowTheLanguage) {
  StringTableManager* pTable = Make(kTable);
  EXPECT_EQ(VornaGlobal::STR_DAY, "d");
  EXPECT_EQ(VornaGlobal::STR_HOUR, "h");
  // The table has no STRING_MINUTE row, so the unit shows its key.
  EXPECT_EQ(VornaGlobal::STR_MIN, "STRING_MINUTE");
  // The setter stores the preference and refreshes the unit texts in one go. The hour has no
  // Korean text and therefore falls back to its key.
  pTable->COUNTRY(eStringCountry::KOREA);
  EXPECT_EQ(platform::Services::Prefs().GetInt("LANGUAGE"), 0);
  EXPECT_EQ(VornaGlobal::STR_DAY, "il");
  EXPECT_EQ(VornaGlobal::STR_HOUR, "STRING_HOUR");
  // A change made behind the manager's back shows after _Change.
  SetLanguage(1);
  EXPECT_EQ(VornaGlobal::STR_DAY, "il");
  pTable->_Change();
  EXPECT_EQ(VornaGlobal::STR_DAY, "d");
}

TEST_F(StringTableTest, LanguageCodes) {
  StringTableManager* pTable = Make("");
  // The code depends on the preference alone, so no table is needed. Values on either side of the
  // range 0 to 6 give an empty code.
  const std::vector<std::pair<int, std::string>> listCases = {
      {0, "ko"}, {1, "en"}, {2, "zh-CN"}, {3, "zh-TW"}, {4, "th"}, {5, "ja"}, {6, "vi"}, {7, ""}, {-1, ""}};
  for (const auto& [nLanguage, strCode] : listCases) {
    SetLanguage(nLanguage);
    EXPECT_EQ(pTable->GetLanguage(), strCode) << nLanguage;
  }
}

TEST_F(StringTableTest, MissingOrDamagedTablesLeaveWhatWasThere) {
  StringTableManager* pTable = Make("");
  EXPECT_FALSE(StringTableManager::INIT_COMPLETE());
  EXPECT_EQ(pTable->GetString("HELLO"), "");
  std::string strFiltered;
  // Even when it finds nothing, the filter fills the output with the unchanged text, so callers
  // can use it whatever the result.
  EXPECT_FALSE(pTable->GetStringFilter("anything", strFiltered));
  EXPECT_EQ(strFiltered, "anything");
  EXPECT_EQ(pTable->CheckHangul("abc"), "abc");

  // Cut-off JSON leaves the manager unready but does not block it: the good table on the next call
  // still loads.
  pTable->_LoadStringTable("{\"KEY\":");
  EXPECT_FALSE(StringTableManager::INIT_COMPLETE());
  pTable->_LoadStringTable(kTable);
  // Valid JSON, but a string instead of rows. It is logged and dropped, and the table read before
  // it stays in use.
  pTable->_LoadStringTable(R"("just text")");
  EXPECT_EQ(pTable->GetString("HELLO"), "Hello");
  EXPECT_TRUE(Logged("STRING_TABLE: not a JSON array of rows"));
  pTable->_LoadFilterTable("[1,2]");
  EXPECT_TRUE(Logged("STRING_FILTER_TABLE: not a JSON object of sheets"));
}

TEST_F(StringTableTest, SheetsOfTheGameDataFileReadAsOneListOfRows) {
  // Sheets A and B are joined in that order, so K1 keeps "one" from A over "dup" from B. The value
  // of "skip" is an object, not an array of rows, so K3 is not found.
  StringTableManager* pTable = Make(
      R"({"A":[{"KEY":"K1","ENGLISH":"one"}],"skip":{"KEY":"K3"},"B":[{"KEY":"K2","ENGLISH":"two"},{"KEY":"K1","ENGLISH":"dup"}]})");
  EXPECT_TRUE(StringTableManager::INIT_COMPLETE());
  EXPECT_EQ(pTable->GetString("K1"), "one");
  EXPECT_EQ(pTable->GetString("K2"), "two");
  EXPECT_EQ(pTable->GetString("K3"), "K3");
}

TEST_F(StringTableTest, TheBuiltInTableServesTheTitleScreen) {
  RegisterDefaultStringTable();
  StringTableManager* pTable = Make("");
  EXPECT_EQ(pTable->GetDefaultString("STRING_MSG_TITLE_FAIL"), "Notice");
  // With start position 0, rfind can match only at the very beginning, so this tests the prefix.
  EXPECT_EQ(pTable->GetDefaultString("URL_STORE_ANDROID").rfind("market://details?id=", 0), 0u);
  // No fall-back from one table to the other.
  EXPECT_EQ(pTable->GetString("STRING_MSG_TITLE_FAIL"), "");
  SetLanguage(0);
  EXPECT_EQ(pTable->GetDefaultString("STRING_MSG_TITLE_FAIL"), "");
}

TEST_F(StringTableTest, RandomTextsOfAGroup) {
  StringTableManager* pTable = Make(R"([{"KEY":"T1","GROUP":"TIPS","ENGLISH":"first"},
    {"KEY":"T2","GROUP":"TIPS","ENGLISH":"second","KOREA":"dul"},{"KEY":"T3","ENGLISH":"alone"}])");
  std::set<std::string> setSeen;
  // Were both texts equally likely, 64 draws would miss one of them with a chance of 2 to the
  // power of -63, so the test is steady in practice. T3 has no group and must not turn up.
  for (int i = 0; i < 64; ++i) setSeen.insert(pTable->GetParentRandomString("TIPS"));
  EXPECT_EQ(setSeen, (std::set<std::string>{"first", "second"}));
  EXPECT_EQ(pTable->GetParentRandomString("OTHER"), "");
  EXPECT_EQ(pTable->GetParentRandomString(""), "");
  SetLanguage(0);
  // Only T2 has a Korean text. T1 is left out of the draw instead of showing its key, so a single
  // call is enough.
  EXPECT_EQ(pTable->GetParentRandomString("TIPS"), "dul");
  SetLanguage(4);
  EXPECT_EQ(pTable->GetParentRandomString("TIPS"), "");
}

TEST_F(StringTableTest, SlangFilterMasksTheLongestWordAndNameChecksDropLetters) {
  // The CHO_JUNG_JONG sheet fills the three letter lists, skipping empty cells; the FILTER column
  // of the other sheets supplies the slang. Empty words and entries that are no rows are passed
  // over.
  StringTableManager* pTable = Make(kTable, R"({
    "CHO_JUNG_JONG":[{"CHO":"ㄱ","JUNG":"ㅏ","JONG":""},{"CHO":"ㄴ","JUNG":"","JONG":"ㅎ"}],
    "WORDS":[{"FILTER":"bad"},{"FILTER":"BADDER"},{"FILTER":""},{"FILTER":"나쁜"}],
    "MORE":[{"FILTER":"ugly"}, "not a row"]})");
  std::string strFiltered;
  EXPECT_TRUE(pTable->GetStringFilter("so Badder than bad!", strFiltered));
  // BADDER beats the shorter "bad" at the same position and gives six stars, the later "bad"
  // three. Case does not matter for the match.
  EXPECT_EQ(strFiltered, "so ****** than ***!");
  EXPECT_TRUE(pTable->GetStringFilter("UglyBaD", strFiltered));
  EXPECT_EQ(strFiltered, "*******");
  EXPECT_TRUE(pTable->GetStringFilter("넌 나쁜 놈", strFiltered));
  // One star per character, not per byte: the word has two syllables but six bytes in UTF-8.
  EXPECT_EQ(strFiltered, "넌 ** 놈");
  EXPECT_FALSE(pTable->GetStringFilter("fine words", strFiltered));
  EXPECT_EQ(strFiltered, "fine words");

  EXPECT_EQ(pTable->CHO_LIST(), (std::vector<std::string>{"ㄱ", "ㄴ"}));
  EXPECT_EQ(pTable->JUNG_LIST(), (std::vector<std::string>{"ㅏ"}));
  EXPECT_EQ(pTable->JONG_LIST(), (std::vector<std::string>{"ㅎ"}));
  // Only single letters from the three lists are dropped. The finished syllable at the end stays,
  // although it is composed of two of them.
  EXPECT_EQ(pTable->CheckHangul("aㄱbㄱcㅏㅎ가"), "abc가");
  EXPECT_EQ(pTable->CheckHangul("plain"), "plain");
}

// The filter alone: the longest word at a position wins, and the scan resumes behind a mask.
TEST(SlangFilterTest, MasksLongestWordsByCharacterAndKeepsTheCaseAround) {
  struct stCase {
    std::vector<std::string> listWords;
    std::string strText;
    bool bFound;
    std::string strFiltered;
  };
  // In the first case ABCD fails at the last "x", so the match falls back to AB. In the second,
  // masking AB uses up the "b", so BC can no longer match. The fifth needs the exact spacing: two
  // blanks do not match "two words", while the later match gets nine stars, blank included.
  const std::vector<stCase> listCases = {
      {{"AB", "ABCD"}, "xabcx", true, "x**cx"},
      {{"AB", "BC"}, "abc", true, "**c"},
      {{"bad"}, "xBaDy bAd", true, "x***y ***"},
      {{"나쁜"}, "a나쁜b", true, "a**b"},
      {{"", "two words"}, "two  words two words", true, "two  words *********"},
      {{"AB"}, "", false, ""},
      {{"AB"}, "clean", false, "clean"},
      {{}, "ab", false, "ab"},
  };
  for (const stCase& c : listCases) {
    // A new filter for each case, so that words from earlier cases cannot match.
    SlangFilter filter;
    for (const std::string& strWord : c.listWords) filter.AddSlang(strWord);
    // The old content must be gone even where nothing is found.
    std::string strFiltered = "stale";
    EXPECT_EQ(filter.Filter(c.strText, strFiltered), c.bFound) << c.strText;
    EXPECT_EQ(strFiltered, c.strFiltered) << c.strText;
  }
}

// ---- Labels ----

class StringLabelTest : public StringTableTest {
 protected:
  // A label with its converter, built inactive the way templates are.
  static StringLanguageConverter* MakeLabel(const std::string& strKey, bool bPreLoad,
                                            const std::string& strTemplateText) {
    engine::GameObject* pObject = engine::GameObject::Create("Label_Title");
    // Inactive until the label, the preload flag and the key are all set, so the converter is
    // first shown with its complete setup. The key is assigned with refreshing off, because
    // otherwise it would write to the label at once.
    pObject->SetActive(false);
    pObject->AddComponent<ui::Label>()->SetText(strTemplateText);
    auto* pConverter = pObject->AddComponent<StringLanguageConverter>();
    pConverter->USE_PRELOAD_STRING(bPreLoad);
    pConverter->ENABLE_REFRESH(false);
    pConverter->STRING_KEY(strKey);
    pConverter->ENABLE_REFRESH(true);
    pObject->SetActive(true);
    return pConverter;
  }
  // Goes through the converter, so it reads whichever label the converter currently writes to,
  // even after TEXT_LABEL has named another.
  static const std::string& Text(StringLanguageConverter* pConverter) { return pConverter->TEXT_LABEL()->Text(); }
};

TEST_F(StringLabelTest, ALabelShowsItsKeysTextAndFollowsTheLanguageWhenShownAgain) {
  // Before any manager exists the key shows.
  StringLanguageConverter* pEarly = MakeLabel("HELLO", false, "template");
  EXPECT_EQ(Text(pEarly), "HELLO");

  StringTableManager* pTable = Make(kTable);
  StringLanguageConverter* pLabel = MakeLabel("HELLO", false, "template");
  EXPECT_EQ(Text(pLabel), "Hello");
  pTable->COUNTRY(eStringCountry::KOREA);
  EXPECT_EQ(Text(pLabel), "Hello");  // shown labels keep their text
  pLabel->GetGameObject()->SetActive(false);
  pLabel->GetGameObject()->SetActive(true);
  EXPECT_EQ(Text(pLabel), "annyeong");

  pLabel->ENABLE_REFRESH(false);
  pLabel->STRING_KEY("ONLY_KO");
  EXPECT_EQ(Text(pLabel), "annyeong");
  pLabel->ENABLE_REFRESH(true);
  // The key was changed while refreshing was off, so the label needs this call to catch up.
  pLabel->Refresh();
  EXPECT_EQ(Text(pLabel), "hangul only");

  // A label elsewhere can be named; an empty key writes nothing.
  auto* pOther = engine::GameObject::Create("Other")->AddComponent<ui::Label>();
  pLabel->TEXT_LABEL(pOther);
  pLabel->STRING_KEY("");
  EXPECT_EQ(pOther->Text(), "");
  pLabel->STRING_KEY("HELLO");
  EXPECT_EQ(pOther->Text(), "annyeong");
}

TEST_F(StringLabelTest, APreloadLabelKeepsItsTemplateTextUntilTheTableIsRead) {
  StringTableManager* pTable = Make("");
  // Without the preload flag the label would show the key or an empty text here; with it the
  // template text stays through any number of ticks without a table.
  StringLanguageConverter* pLabel = MakeLabel("HELLO", true, "template");
  world.Tick(0.02);
  world.Tick(0.02);
  EXPECT_EQ(Text(pLabel), "template");

  pTable->_LoadStringTable(kTable);
  // Loading the table does not write to waiting labels itself; the converter notices it on the
  // next tick.
  EXPECT_EQ(Text(pLabel), "template");
  world.Tick(0.02);
  EXPECT_EQ(Text(pLabel), "Hello");

  // Once the table is there a preload label writes at once.
  EXPECT_EQ(Text(MakeLabel("HELLO", true, "template")), "Hello");
}

// ---- The shipped tables ----

std::string ContentTable(const std::string& strKey) {
  // The file is named after the key its table has in the game data. An unreadable file gives an
  // empty string, which the calling test rejects before using it.
  const auto path = std::filesystem::path(VORNA_SOURCE_CONTENT_DIR) / "tables" / (strKey + ".json");
  return device::ReadText(path.string()).value_or(std::string());
}

TEST_F(StringTableTest, TheShippedTablesHaveAnEnglishTextForEveryKeyCodeAsksFor) {
  RegisterDefaultStringTable();  // built-in resources are taken as registered when first used
  const std::string strStrings = ContentTable(VornaString::STRING_TABLE);
  const std::string strFilter = ContentTable(VornaString::STRING_FILTER_TABLE);
  ASSERT_FALSE(strStrings.empty());
  ASSERT_FALSE(strFilter.empty());
  StringTableManager* pTable = Make(strStrings, strFilter);
  ASSERT_TRUE(StringTableManager::INIT_COMPLETE());
  // The log is filled while Make reads the tables, so a key used twice in the shipped strings
  // shows up here.
  for (const std::string& strLine : m_listLog)
    EXPECT_EQ(strLine.rfind("Same Key Already", 0), std::string::npos) << strLine;

  std::vector<std::string_view> listKeys(kVornaStringNames.begin(), kVornaStringNames.end());
  listKeys.insert(listKeys.end(), kMessageBoxTitleNames.begin(), kMessageBoxTitleNames.end());
  listKeys.insert(listKeys.end(), kMessageBoxDescNames.begin(), kMessageBoxDescNames.end());
  listKeys.push_back("STRING_BUTTON_CANCEL");
  for (std::string_view strKey : listKeys) {
    const std::string strText = pTable->GetString(strKey);
    // A missing text can appear in two ways, empty or as the key itself, and both count as a
    // failure. The preference is not set, so the texts are the English ones.
    EXPECT_FALSE(strText.empty() || strText == strKey) << strKey;
  }
  // Modern Hangul has 19 leading consonants, 21 vowels and 27 trailing consonants; a syllable
  // without a trailing one needs no entry.
  EXPECT_EQ(pTable->CHO_LIST().size(), 19u);
  EXPECT_EQ(pTable->JUNG_LIST().size(), 21u);
  EXPECT_EQ(pTable->JONG_LIST().size(), 27u);
  std::string strFiltered;
  EXPECT_TRUE(pTable->GetStringFilter("what the SHIT", strFiltered));

  // The message box titles exist in both the built-in and the shipped table, and neither falls
  // back to the other, so a title changed in one has to be changed in the other too.
  for (std::string_view strKey : kMessageBoxTitleNames) {
    EXPECT_EQ(pTable->GetDefaultString(strKey), pTable->GetString(strKey)) << strKey;
  }
}

}  // namespace
