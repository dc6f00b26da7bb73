#pragma once
// Every text a player reads, looked up by key in the current language: the seven-language string
// table of the game data, the small built-in table the title screen needs before the game data is
// there, and the word lists of the slang filter and of the name checks.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ManagerBase.h"
#include "core/SlangFilter.h"
#include "core/ui/eVornaString.h"

// The languages; the names KOREA to VIETNAM are also the column names of the string tables.
enum class eStringCountry : int {
  KOREA = 0,
  ENGLISH = 1,
  CHINESE_S = 2,
  CHINESE_T = 3,
  THAI = 4,
  JAPAN = 5,
  VIETNAM = 6,
  COUNT = 7,
};

// The column name of a language; "" for COUNT and any value that is not a language.
std::string_view ToString(eStringCountry country);

// The texts of one string table in every language. Keys and texts are copied once into blocks
// of their own; one hashed index of the keys gives each key a number, and each language keeps its
// texts in a list by that number: the table has tens of thousands of rows in seven languages, and
// a tree node and two strings per text made it the start-up's slowest table.
class StringTexts {
 public:
  StringTexts() = default;
  StringTexts(StringTexts&&) = default;
  StringTexts& operator=(StringTexts&&) = default;

  // The key's number, made on its first use.
  uint32_t KeyIndex(std::string_view strKey);
  // False, changing nothing, when the key already has a text in that language: the first text of
  // a key stays. A text with a group key is also drawn from by GetParentRandomString. An empty
  // text is no text.
  bool AddString(eStringCountry country, uint32_t nKey, std::string_view strParentKey, std::string_view strText);
  // False until the language has a text.
  bool HasLanguage(eStringCountry country) const;
  // Null when the key has no text in the language; the view lives as long as the table.
  const std::string_view* FindString(eStringCountry country, std::string_view strKey) const;
  // Null when the group is unknown in the language.
  const std::vector<std::string_view>* FindParent(eStringCountry country, std::string_view strParentKey) const;
  void Reserve(size_t nKeys);
  void Clear() { *this = StringTexts(); }

 private:
  static constexpr size_t kLanguages = static_cast<size_t>(eStringCountry::COUNT);
  static bool IsLanguage(eStringCountry country) {
    return static_cast<int>(country) >= 0 && static_cast<size_t>(country) < kLanguages;
  }
  std::string_view Keep(std::string_view str);
  // The slot of the key in the index: its own, or the empty one where it belongs.
  size_t FindSlot(std::string_view strKey, size_t nHash) const;
  void GrowIndex(size_t nKeys);

  static constexpr size_t kBlockBytes = size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> m_listBlocks;
  size_t m_nBlockLeft = 0;
  char* m_pBlockNext = nullptr;
  // Open addressing over a power-of-two table kept at most half full. A slot holds the upper half
  // of the key's hash and the key number + 1 (0 marks an empty slot), so a probe reads nothing but
  // the slot unless the hashes agree; the whole hashes sit beside the keys for growing the table.
  std::vector<std::string_view> m_listKeys;
  std::vector<size_t> m_listKeyHashes;
  std::vector<uint64_t> m_listSlots;
  std::array<std::vector<std::string_view>, kLanguages> m_arrTexts;
  std::array<bool, kLanguages> m_arrHasLanguage{};
  std::array<std::unordered_map<std::string_view, std::vector<std::string_view>>, kLanguages> m_arrParents;
};

class StringTableManager : public BaseManager<StringTableManager> {
 public:
  static constexpr const char* DEFAULT_STRING_TABLE = "DEFAULT_STRING_TABLE";
  static constexpr const char* LANGUAGE_PREF_KEY = "LANGUAGE";
  static constexpr const char* KEY_COLUMN = "KEY";
  // An optional column: rows naming the same group form a list that GetParentRandomString draws from.
  static constexpr const char* GROUP_COLUMN = "GROUP";
  static constexpr const char* CHO_JUNG_JONG_SHEET = "CHO_JUNG_JONG";

  // Reads the built-in table, then the game-data string table and the filter table.
  void InitData() override;

  // The key's text in the current language; "" for an empty key and for a language without any
  // text; the key itself when the language has no text for it.
  std::string GetString(std::string_view strKey) const;
  std::string GetString(eVornaString stringType) const { return GetString(ToString(stringType)); }
  // The same lookup in the built-in table.
  std::string GetDefaultString(std::string_view strKey) const;
  // A random text of the group in the current language; "" when there is none.
  std::string GetParentRandomString(std::string_view strParentKey) const;

  // The preference "LANGUAGE", read on every call; ENGLISH when unset.
  eStringCountry COUNTRY() const;
  // Stores the preference and refreshes the cached unit texts; shown labels keep their text until
  // they refresh.
  void COUNTRY(eStringCountry country);
  void _Change();
  // "ko", "en", "zh-CN", "zh-TW", "th", "ja", "vi"; "" for anything else.
  std::string GetLanguage() const;

  // True when at least one banned word was masked in strFiltered.
  bool GetStringFilter(std::string_view strText, std::string& strFiltered) const;
  // The text without the Korean letters of the three letter lists.
  std::string CheckHangul(std::string_view strText) const;

  // The game-data string table was read; goes true once and stays.
  static bool INIT_COMPLETE();

  // The readers; also used by tests and tools to read a table text directly.
  void _LoadStringTable(const std::string& strData);
  void _LoadDefaultStringTable();
  void _LoadFilterTable(const std::string& strData);

  const std::vector<std::string>& CHO_LIST() const { return m_listCho; }
  const std::vector<std::string>& JUNG_LIST() const { return m_listJung; }
  const std::vector<std::string>& JONG_LIST() const { return m_listJong; }

 private:
  // Reads rows into packs (a root array of rows, or an object whose sheets are arrays of rows);
  // false, touching nothing, for any other text.
  static bool ReadStringRows(const std::string& strData, StringTexts& texts, bool bCountLog,
                             std::string_view strTableName);
  static std::string Lookup(const StringTexts& texts, eStringCountry country, std::string_view strKey);
  void RefreshUnitTexts() const;

  std::vector<std::string> m_listCho;
  std::vector<std::string> m_listJung;
  std::vector<std::string> m_listJong;
  StringTexts m_LanguageTexts;
  StringTexts m_DefaultLanguageTexts;
  SlangFilter m_Filter;
};

// Makes the built-in "DEFAULT_STRING_TABLE" text resource known (the app does this at start).
void RegisterDefaultStringTable();
