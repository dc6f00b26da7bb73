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

bool s_bInitComplete = false;
const engine::ResetHook s_resetHook{[] { s_bInitComplete = false; }};

constexpr std::string_view kLanguageCodes[kLanguageCount] = {"ko", "en", "zh-CN", "zh-TW", "th", "ja", "vi"};
constexpr std::string_view kLanguageColumns[kLanguageCount] = {"KOREA", "ENGLISH", "CHINESE_S", "CHINESE_T",
                                                               "THAI",  "JAPAN",   "VIETNAM"};

bool IsLanguage(eStringCountry country) {
  const int n = static_cast<int>(country);
  return n >= 0 && n < kLanguageCount;
}

// Every occurrence of each letter, in list order; a letter is one character.
void RemoveLetters(std::string& strText, const std::vector<std::string>& listLetters) {
  for (const std::string& strLetter : listLetters) {
    if (strLetter.empty()) continue;
    for (size_t nPos = strText.find(strLetter); nPos != std::string::npos; nPos = strText.find(strLetter)) {
      strText.erase(nPos, text::Utf8SequenceLength(strText, nPos));
    }
  }
}

}  // namespace

std::string_view ToString(eStringCountry country) {
  return IsLanguage(country) ? kLanguageColumns[static_cast<int>(country)] : std::string_view();
}

// ---- StringLanguagePack ----

std::string_view StringLanguagePack::Keep(std::string_view str) {
  if (str.empty()) return {};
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

bool StringLanguagePack::AddString(std::string_view strParentKey, std::string_view strKey, std::string_view strText) {
  // The key is kept before the one hashed insert; a repeated key takes its copy back.
  char* pBefore = m_pBlockNext;
  const size_t nBlocksBefore = m_listBlocks.size();
  const std::string_view strKeptKey = Keep(strKey);
  auto [itText, bAdded] = m_dicStringData.try_emplace(strKeptKey);
  if (!bAdded) {
    if (m_listBlocks.size() == nBlocksBefore) {
      m_pBlockNext = pBefore;
      m_nBlockLeft += strKeptKey.size();
    }
    return false;
  }
  const std::string_view strKeptText = Keep(strText);
  itText->second = strKeptText;
  if (!strParentKey.empty()) {
    auto it = m_dicParentStringData.find(strParentKey);
    if (it == m_dicParentStringData.end())
      it = m_dicParentStringData.emplace(Keep(strParentKey), std::vector<std::string_view>()).first;
    it->second.push_back(strKeptText);
  }
  return true;
}

const std::string_view* StringLanguagePack::FindString(std::string_view strKey) const {
  auto it = m_dicStringData.find(strKey);
  return it == m_dicStringData.end() ? nullptr : &it->second;
}

const std::vector<std::string_view>* StringLanguagePack::FindParent(std::string_view strParentKey) const {
  auto it = m_dicParentStringData.find(strParentKey);
  return it == m_dicParentStringData.end() ? nullptr : &it->second;
}

// ---- StringTableManager ----

bool StringTableManager::INIT_COMPLETE() { return s_bInitComplete; }

void StringTableManager::InitData() {
  _LoadDefaultStringTable();
  LoadDataFile(VornaString::STRING_TABLE, DataFileLoaderFunc::Bind(this, &StringTableManager::_LoadStringTable));
  LoadDataFile(VornaString::STRING_FILTER_TABLE, DataFileLoaderFunc::Bind(this, &StringTableManager::_LoadFilterTable));
}

bool StringTableManager::ReadStringRows(const std::string& strData,
                                        std::map<eStringCountry, StringLanguagePack>& dicPack, bool bCountLog,
                                        std::string_view strTableName) {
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
  dicPack.clear();
  if (bCountLog) engine::Log("STRING COUNT --- " + std::to_string(listRows.size()));

  // One pass over each row's members picks the columns, the last of a repeated name winning as in
  // a lookup by name; texts are read where they lie, and only other kinds are converted.
  constexpr int kKey = kLanguageCount;
  constexpr int kGroup = kLanguageCount + 1;
  std::array<std::string_view, kLanguageCount + 2> arrColumns;
  std::array<std::string, kLanguageCount + 2> arrConverted;
  for (const json::NodePtr* pRow : listRows) {
    const json::NodePtr& row = *pRow;
    if (!row || !row->IsObject()) continue;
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
      if (!value || value->IsString()) {
        arrColumns[nIndex] = value ? value->StringView() : std::string_view();
      } else {
        arrConverted[nIndex] = value->AsString();
        arrColumns[nIndex] = arrConverted[nIndex];
      }
    }
    const std::string_view strKey = arrColumns[kKey];
    if (strKey.empty()) continue;
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
      const std::string_view strText = arrColumns[static_cast<size_t>(nLanguage)];
      if (strText.empty()) continue;
      // A language gets its pack with its first text: one without any stays absent.
      auto [itPack, bNewPack] = dicPack.try_emplace(static_cast<eStringCountry>(nLanguage));
      if (bNewPack) itPack->second.Reserve(listRows.size());
      if (!itPack->second.AddString(arrColumns[kGroup], strKey, strText)) {
        engine::Log("Same Key Already -- " + std::string(strKey));
      }
    }
  }
  return true;
}

void StringTableManager::_LoadStringTable(const std::string& strData) {
  if (!ReadStringRows(strData, m_dicLanguagePack, true, VornaString::STRING_TABLE)) return;
  s_bInitComplete = true;
  RefreshUnitTexts();
}

void StringTableManager::_LoadDefaultStringTable() {
  const std::shared_ptr<assets::TextAsset> pText = assets::Resources::LoadText(DEFAULT_STRING_TABLE);
  if (!pText) return;
  ReadStringRows(pText->m_strText, m_dicDefaultLanguagePack, false, DEFAULT_STRING_TABLE);
}

void StringTableManager::_LoadFilterTable(const std::string& strData) {
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    engine::Log(std::string(VornaString::STRING_FILTER_TABLE) + ": not a JSON object of sheets");
    return;
  }
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    const bool bLetters = strSheet == CHO_JUNG_JONG_SHEET;
    for (const json::NodePtr& row : sheet->Elements()) {
      if (!row || !row->IsObject()) continue;
      if (!bLetters) {
        m_Filter.AddSlang(VornaGlobal::GetString(row, "FILTER"));
        continue;
      }
      if (std::string str = VornaGlobal::GetString(row, "CHO"); !str.empty()) m_listCho.push_back(std::move(str));
      if (std::string str = VornaGlobal::GetString(row, "JUNG"); !str.empty()) m_listJung.push_back(std::move(str));
      if (std::string str = VornaGlobal::GetString(row, "JONG"); !str.empty()) m_listJong.push_back(std::move(str));
    }
  }
}

std::string StringTableManager::Lookup(const std::map<eStringCountry, StringLanguagePack>& dicPack,
                                       eStringCountry country, std::string_view strKey) {
  if (strKey.empty()) return {};
  auto it = dicPack.find(country);
  if (it == dicPack.end()) return {};
  const std::string_view* pText = it->second.FindString(strKey);
  return std::string(pText && !pText->empty() ? *pText : strKey);
}

std::string StringTableManager::GetString(std::string_view strKey) const {
  return Lookup(m_dicLanguagePack, COUNTRY(), strKey);
}

std::string StringTableManager::GetDefaultString(std::string_view strKey) const {
  return Lookup(m_dicDefaultLanguagePack, COUNTRY(), strKey);
}

std::string StringTableManager::GetParentRandomString(std::string_view strParentKey) const {
  auto it = m_dicLanguagePack.find(COUNTRY());
  if (it == m_dicLanguagePack.end()) return {};
  const std::vector<std::string_view>* pList = it->second.FindParent(strParentKey);
  if (!pList || pList->empty()) return {};
  const int nCount = static_cast<int>(pList->size());
  const int nIndex = std::clamp(VornaGlobal::IntRandom(0, nCount), 0, nCount - 1);
  return std::string((*pList)[static_cast<size_t>(nIndex)]);
}

eStringCountry StringTableManager::COUNTRY() const {
  return static_cast<eStringCountry>(
      platform::Services::Prefs().GetInt(LANGUAGE_PREF_KEY, static_cast<int>(kDefaultCountry)));
}

void StringTableManager::COUNTRY(eStringCountry country) {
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
