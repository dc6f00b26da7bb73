/*
 * Turns the JSON rows of a string table into texts found by key and language, and answers lookups
 * from them in the language stored in the preferences. InitData fills two separate StringTexts,
 * built-in and game data, through the same ReadStringRows, and fills the word and letter lists
 * from the filter table. A row's key becomes a number in KeyIndex, and AddString files each
 * language's text under that number; lookups go the same way back through FindSlot. Only a
 * successful read of the game-data table sets the flag that waiting labels poll. The unit texts
 * cached in VornaGlobal are copies, so they are written again after that read and after a language
 * change.
 */
#include "core/ui/StringTableManager.h"

#include <algorithm>
#include <array>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace {

constexpr eStringCountry kDefaultCountry = eStringCountry::ENGLISH;
constexpr int kLanguageCount = static_cast<int>(eStringCountry::COUNT);

// Shared by the whole program rather than kept in the manager, so INIT_COMPLETE can be asked
// before a manager exists.
bool s_bInitComplete = false;
const engine::ResetHook s_resetStringTable{[] { s_bInitComplete = false; }};

// This list and the next are indexed by the value of eStringCountry, so their order must follow
// the enum: THAI is 4 and finds "th" and "THAI".
constexpr std::string_view kLanguageCodes[kLanguageCount] = {"ko", "en", "zh-CN", "zh-TW", "th", "ja", "vi"};
constexpr std::string_view kLanguageColumns[kLanguageCount] = {"KOREA", "ENGLISH", "CHINESE_S", "CHINESE_T",
                                                               "THAI",  "JAPAN",   "VIETNAM"};

// The value can come straight from a stored preference and be any int, so it is tested before it
// indexes an array.
bool IsLanguage(eStringCountry country) {
  const int n = static_cast<int>(country);
  return n >= 0 && n < kLanguageCount;
}

// Every occurrence of each letter, in list order; a letter is one character.
void RemoveLetters(std::string& strText, const std::vector<std::string>& listLetters) {
  for (const std::string& strLetter : listLetters) {
    if (strLetter.empty()) continue;
    // The search starts again at the front after each erase, so a letter whose bytes only come
    // together through an erase is found too. The length erased is that of the character found in
    // the text, not that of the list entry.
    for (size_t nPos = strText.find(strLetter); nPos != std::string::npos; nPos = strText.find(strLetter)) {
      strText.erase(nPos, text::Utf8SequenceLength(strText, nPos));
    }
  }
}

}  // namespace

std::string_view ToString(eStringCountry country) {
  return IsLanguage(country) ? kLanguageColumns[static_cast<int>(country)] : std::string_view();
}

// ---- StringTexts ----

std::string_view StringTexts::Keep(std::string_view str) {
  if (str.empty()) return {};
  // What is left of the old block stays unused. With 100 bytes left, a text of 300 opens a block
  // of 65536 and leaves 65236; a text of 70000 gets a block of exactly its size. Blocks are never
  // resized, so views handed out earlier stay valid while the list of blocks grows.
  if (str.size() > m_nBlockLeft) {
    const size_t nBytes = std::max(kBlockBytes, str.size());
    m_listBlocks.push_back(std::make_unique<char[]>(nBytes));
    m_pBlockNext = m_listBlocks.back().get();
    m_nBlockLeft = nBytes;
  }
  char* pKept = m_pBlockNext;
  std::copy(str.begin(), str.end(), pKept);
  m_pBlockNext += str.size();
  m_nBlockLeft -= str.size();
  return {pKept, str.size()};
}

// AddString also reads the capacity reserved here to size a language's list in one step.
void StringTexts::Reserve(size_t nKeys) {
  m_listKeys.reserve(nKeys);
  m_listKeyHashes.reserve(nKeys);
  GrowIndex(nKeys);
}

namespace {

// Packs the upper 32 bits of the hash over the key number + 1: hash 0x123456789abcdef0 with key 4
// gives 0x1234567800000005. The + 1 keeps key 0 from looking like an empty slot.
uint64_t SlotEntry(size_t nHash, size_t nKey) {
  return (static_cast<uint64_t>(nHash) >> 32 << 32) | static_cast<uint64_t>(nKey + 1);
}

}  // namespace

// Takes the smallest power of two, from 16 up, that holds twice the keys: 100 keys give 256 slots.
// A power of two lets a mask stand in for the remainder.
void StringTexts::GrowIndex(size_t nKeys) {
  size_t nSlots = 16;
  while (nSlots < nKeys * 2) nSlots *= 2;
  if (nSlots <= m_listSlots.size()) return;
  m_listSlots.assign(nSlots, 0);
  const size_t nMask = nSlots - 1;
  // A key's slot depends on the table size, so the keys are placed anew from their stored hashes.
  // They are known to differ, so the first empty slot will do and no key is compared.
  for (size_t nKey = 0; nKey < m_listKeys.size(); ++nKey) {
    size_t nSlot = m_listKeyHashes[nKey] & nMask;
    while (m_listSlots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_listSlots[nSlot] = SlotEntry(m_listKeyHashes[nKey], nKey);
  }
}

// Needs a table that is not empty, as the mask would wrap around otherwise; KeyIndex grows it
// first and FindString tests for it. The loop ends because at least half of the slots are empty.
size_t StringTexts::FindSlot(std::string_view strKey, size_t nHash) const {
  const size_t nMask = m_listSlots.size() - 1;
  const uint64_t lTag = static_cast<uint64_t>(nHash) >> 32;
  size_t nSlot = nHash & nMask;
  for (;;) {
    const uint64_t lEntry = m_listSlots[nSlot];
    if (lEntry == 0) return nSlot;
    if ((lEntry >> 32) == lTag) {
      const size_t nKey = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
      // Equal upper halves do not prove equal keys, so the whole hash and then the key itself
      // decide.
      if (m_listKeyHashes[nKey] == nHash && m_listKeys[nKey] == strKey) return nSlot;
    }
    nSlot = (nSlot + 1) & nMask;
  }
}

uint32_t StringTexts::KeyIndex(std::string_view strKey) {
  // Growing comes before FindSlot because it moves the entries and would make a slot found earlier
  // wrong. With 8 keys in 16 slots, the ninth makes 18 > 16 and the table goes to 32.
  if ((m_listKeys.size() + 1) * 2 > m_listSlots.size()) GrowIndex(m_listKeys.size() + 1);
  const size_t nHash = std::hash<std::string_view>{}(strKey);
  const size_t nSlot = FindSlot(strKey, nHash);
  if (m_listSlots[nSlot] != 0) return static_cast<uint32_t>(m_listSlots[nSlot] & 0xffffffffu) - 1;
  // The number is the key's position in both lists, so the two must be appended together.
  const uint32_t nKey = static_cast<uint32_t>(m_listKeys.size());
  m_listKeys.push_back(Keep(strKey));
  m_listKeyHashes.push_back(nHash);
  m_listSlots[nSlot] = SlotEntry(nHash, nKey);
  return nKey;
}

bool StringTexts::AddString(eStringCountry country, uint32_t nKey, std::string_view strParentKey,
                            std::string_view strText) {
  if (!IsLanguage(country) || strText.empty()) return false;
  const size_t nLanguage = static_cast<size_t>(country);
  std::vector<std::string_view>& listTexts = m_arrTexts[nLanguage];
  if (nKey < listTexts.size() && !listTexts[nKey].empty()) return false;
  // Sized to the reserved key count at once, so a language's list need not grow row by row: after
  // Reserve(20000) its first text makes at least 20000 entries, empty ones meaning no text.
  if (nKey >= listTexts.size()) listTexts.resize(std::max<size_t>(nKey + 1, m_listKeys.capacity()));
  const std::string_view strKeptText = Keep(strText);
  listTexts[nKey] = strKeptText;
  m_arrHasLanguage[nLanguage] = true;
  if (!strParentKey.empty()) {
    auto& dicParents = m_arrParents[nLanguage];
    auto it = dicParents.find(strParentKey);
    // The map holds only a view of the group name, so the name is copied into the blocks first;
    // the caller's view may end with the parsed JSON.
    if (it == dicParents.end()) it = dicParents.emplace(Keep(strParentKey), std::vector<std::string_view>()).first;
    it->second.push_back(strKeptText);
  }
  return true;
}

bool StringTexts::HasLanguage(eStringCountry country) const {
  return IsLanguage(country) && m_arrHasLanguage[static_cast<size_t>(country)];
}

// The returned pointer leads into the language's list, so it ends when AddString resizes that list
// or Clear empties the table. Copy the view to keep it longer.
const std::string_view* StringTexts::FindString(eStringCountry country, std::string_view strKey) const {
  if (!IsLanguage(country) || m_listSlots.empty()) return nullptr;
  const uint64_t lEntry = m_listSlots[FindSlot(strKey, std::hash<std::string_view>{}(strKey))];
  if (lEntry == 0) return nullptr;
  const size_t nKey = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
  const std::vector<std::string_view>& listTexts = m_arrTexts[static_cast<size_t>(country)];
  // A key known from another language may lie past the end of this list or have an empty entry;
  // both read as no text.
  return nKey < listTexts.size() && !listTexts[nKey].empty() ? &listTexts[nKey] : nullptr;
}

const std::vector<std::string_view>* StringTexts::FindParent(eStringCountry country,
                                                             std::string_view strParentKey) const {
  if (!IsLanguage(country)) return nullptr;
  const auto& dicParents = m_arrParents[static_cast<size_t>(country)];
  const auto it = dicParents.find(strParentKey);
  return it == dicParents.end() ? nullptr : &it->second;
}

// ---- StringTableManager ----

bool StringTableManager::INIT_COMPLETE() { return s_bInitComplete; }

void StringTableManager::InitData() {
  _LoadDefaultStringTable();
  LoadDataFile(VornaString::STRING_TABLE, DataFileLoaderFunc::Bind(this, &StringTableManager::_LoadStringTable));
  LoadDataFile(VornaString::STRING_FILTER_TABLE, DataFileLoaderFunc::Bind(this, &StringTableManager::_LoadFilterTable));
}

bool StringTableManager::ReadStringRows(const std::string& strData, StringTexts& texts, bool bCountLog,
                                        std::string_view strTableName) {
  // Must live to the end of the method: listRows points to its nodes and arrColumns views its
  // strings. What the table keeps is copied by KeyIndex and AddString.
  const json::stParseResult parsed = json::Parse(strData);
  // The rows are the root array; the game-data file keeps every table as an object of sheets, so
  // there the rows are those of every sheet, in order.
  std::vector<const json::NodePtr*> listRows;
  if (parsed.Ok() && parsed.m_Node->IsArray()) {
    for (const json::NodePtr& row : parsed.m_Node->Elements()) listRows.push_back(&row);
  } else if (parsed.Ok() && parsed.m_Node->IsObject()) {
    for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
      if (!sheet || !sheet->IsArray()) continue;
      for (const json::NodePtr& row : sheet->Elements()) listRows.push_back(&row);
    }
  } else {
    // The texts read before stay: a damaged table must not blank every label.
    engine::Log(std::string(strTableName) + ": not a JSON array of rows" +
                (parsed.Ok() ? std::string()
                             : " (" + parsed.m_strError + " at byte " + std::to_string(parsed.m_nOffset) + ")"));
    return false;
  }
  // Reached only after a good parse, so a read replaces the whole table or leaves it alone. Clear
  // goes first because it would also drop the reserved space.
  texts.Clear();
  texts.Reserve(listRows.size());
  if (bCountLog) engine::Log("STRING COUNT --- " + std::to_string(listRows.size()));

  // One pass over each row's members picks the columns, the last of a repeated name winning as in
  // a lookup by name; texts are read where they lie, and only other kinds are converted.
  constexpr int kKey = kLanguageCount;
  // Columns 0 to 6 are the languages, 7 is the key and 8 the group.
  constexpr int kGroup = kLanguageCount + 1;
  std::array<std::string_view, kLanguageCount + 2> arrColumns;
  std::array<std::string, kLanguageCount + 2> arrConverted;
  for (const json::NodePtr* pRow : listRows) {
    const json::NodePtr& row = *pRow;
    if (!row || !row->IsObject()) continue;
    // A column the row lacks must read as empty, not as the value of the row before.
    arrColumns.fill({});
    for (const auto& [strName, value] : row->Members()) {
      int nColumn = -1;
      if (strName == KEY_COLUMN) {
        nColumn = kKey;
      } else if (strName == GROUP_COLUMN) {
        nColumn = kGroup;
      } else {
        for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
          if (strName == kLanguageColumns[nLanguage]) {
            nColumn = nLanguage;
            break;
          }
        }
      }
      if (nColumn < 0) continue;
      const size_t nIndex = static_cast<size_t>(nColumn);
      // A null value counts as an empty text, which is skipped below.
      if (!value || value->IsString()) {
        arrColumns[nIndex] = value ? value->StringView() : std::string_view();
      } else {
        // The converted text needs an owner while arrColumns views it; one string per column is
        // enough, as the views are reset for each row.
        arrConverted[nIndex] = value->AsString();
        arrColumns[nIndex] = arrConverted[nIndex];
      }
    }
    const std::string_view strKey = arrColumns[kKey];
    if (strKey.empty()) continue;
    const uint32_t nKey = texts.KeyIndex(strKey);
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
      const std::string_view strText = arrColumns[static_cast<size_t>(nLanguage)];
      if (strText.empty()) continue;
      // Language and text are valid here, so false can only mean that the key already has a text.
      // The test is per language: a later row with the same key can still fill in a language the
      // first one left empty.
      if (!texts.AddString(static_cast<eStringCountry>(nLanguage), nKey, arrColumns[kGroup], strText)) {
        engine::Log("Same Key Already -- " + std::string(strKey));
      }
    }
  }
  return true;
}

void StringTableManager::_LoadStringTable(const std::string& strData) {
  if (!ReadStringRows(strData, m_LanguageTexts, true, VornaString::STRING_TABLE)) return;
  // Set after the texts are in place, since waiting labels read them once it is true. A failed
  // read returns above and leaves the flag as it was.
  s_bInitComplete = true;
  RefreshUnitTexts();
}

void StringTableManager::_LoadDefaultStringTable() {
  const std::shared_ptr<assets::TextAsset> pText = assets::Resources::LoadText(DEFAULT_STRING_TABLE);
  if (!pText) return;
  ReadStringRows(pText->m_strText, m_DefaultLanguageTexts, false, DEFAULT_STRING_TABLE);
}

void StringTableManager::_LoadFilterTable(const std::string& strData) {
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    engine::Log(std::string(VornaString::STRING_FILTER_TABLE) + ": not a JSON object of sheets");
    return;
  }
  // The letters are appended to the lists, not replaced as the string tables are.
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    const bool bLetters = strSheet == CHO_JUNG_JONG_SHEET;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      if (!bLetters) {
        m_Filter.AddSlang(VornaGlobal::GetString(row, "FILTER"));
        continue;
      }
      // The three columns are independent: a row may fill any number of them.
      if (std::string str = VornaGlobal::GetString(row, "CHO"); !str.empty()) m_listCho.push_back(std::move(str));
      if (std::string str = VornaGlobal::GetString(row, "JUNG"); !str.empty()) m_listJung.push_back(std::move(str));
      if (std::string str = VornaGlobal::GetString(row, "JONG"); !str.empty()) m_listJong.push_back(std::move(str));
    }
  }
}

std::string StringTableManager::Lookup(const StringTexts& texts, eStringCountry country, std::string_view strKey) {
  if (strKey.empty() || !texts.HasLanguage(country)) return {};
  const std::string_view* pText = texts.FindString(country, strKey);
  return std::string(pText ? *pText : strKey);
}

std::string StringTableManager::GetString(std::string_view strKey) const {
  return Lookup(m_LanguageTexts, COUNTRY(), strKey);
}

std::string StringTableManager::GetDefaultString(std::string_view strKey) const {
  return Lookup(m_DefaultLanguageTexts, COUNTRY(), strKey);
}

std::string StringTableManager::GetParentRandomString(std::string_view strParentKey) const {
  const std::vector<std::string_view>* pList = m_LanguageTexts.FindParent(COUNTRY(), strParentKey);
  if (!pList || pList->empty()) return {};
  const int nCount = static_cast<int>(pList->size());
  // The clamp keeps the index inside the list whatever is drawn: with 3 texts, a 3 becomes 2.
  const int nIndex = std::clamp(VornaGlobal::IntRandom(0, nCount), 0, nCount - 1);
  return std::string((*pList)[static_cast<size_t>(nIndex)]);
}

// The stored number is not checked here. A value such as 9 passes through, and the lookups then
// find no language and return "".
eStringCountry StringTableManager::COUNTRY() const {
  return static_cast<eStringCountry>(
      platform::Services::Prefs().GetInt(LANGUAGE_PREF_KEY, static_cast<int>(kDefaultCountry)));
}

void StringTableManager::COUNTRY(eStringCountry country) {
  // Stored before the refresh, which reads the language back from the preference.
  platform::Services::Prefs().SetInt(LANGUAGE_PREF_KEY, static_cast<int>(country));
  RefreshUnitTexts();
}

void StringTableManager::_Change() { RefreshUnitTexts(); }

std::string StringTableManager::GetLanguage() const {
  const eStringCountry country = COUNTRY();
  return IsLanguage(country) ? std::string(kLanguageCodes[static_cast<int>(country)]) : std::string();
}

bool StringTableManager::GetStringFilter(std::string_view strText, std::string& strFiltered) const {
  return m_Filter.Filter(strText, strFiltered);
}

std::string StringTableManager::CheckHangul(std::string_view strText) const {
  std::string strOut(strText);
  RemoveLetters(strOut, m_listCho);
  RemoveLetters(strOut, m_listJung);
  RemoveLetters(strOut, m_listJong);
  return strOut;
}

void StringTableManager::RefreshUnitTexts() const {
  VornaGlobal::STR_DAY = GetString(eVornaString::STRING_DAY);
  VornaGlobal::STR_HOUR = GetString(eVornaString::STRING_HOUR);
  VornaGlobal::STR_MIN = GetString(eVornaString::STRING_MINUTE);
  VornaGlobal::STR_SECOND = GetString(eVornaString::STRING_SECOND);
}
